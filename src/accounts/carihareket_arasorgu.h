#pragma once

#include "logincontext.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The rules of the account-movement picker `Tfrm_carihareket_ara`:
/// the current company's `CARI_HAREKET` rows, narrowed by a begins-with
/// search in one column of a fixed list, or sorted by a grid column.
///
/// The search text is bound as a parameter (`STARTING WITH`, as typed:
/// the search box upper-cases letters); column names come only from the
/// fixed lists. Lists are fetched in batches as the grid scrolls.
class CarihareketAraSorgu {
public:
    CarihareketAraSorgu(Database& db, Transaction& tr, shell::LoginContext ctx);
    ~CarihareketAraSorgu();
    CarihareketAraSorgu(const CarihareketAraSorgu&) = delete;
    CarihareketAraSorgu& operator=(const CarihareketAraSorgu&) = delete;

    [[nodiscard]] Dataset& t_cari_hareket() { return *m_list; }
    [[nodiscard]] const Dataset& t_cari_hareket() const { return *m_list; }

    /// Every movement of the current company.
    void openFirstList();
    /// Movements whose `column` begins with `text`, ordered by that column,
    /// with the first of them current. An empty text keeps the list and
    /// moves to its first row. False when the column is outside the
    /// searchable list (nothing changes).
    bool search(const QString& column, const QString& text);
    /// All the company's movements ordered by a grid column; false (list
    /// unchanged) for a column outside the grid.
    bool sortBy(const QString& column);

    /// `KAYITNO` of the current row as text, "-1" when there is none.
    [[nodiscard]] QString key() const;
    /// The current row's `column` equals `text` in the form texts are stored in.
    [[nodiscard]] bool currentMatches(const QString& column, const QString& text) const;

    /// Items of `cbx_aranacak`, as shown.
    [[nodiscard]] static const QStringList& searchColumns();
    /// Grid columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();
    /// The upper-case name of a searchable column, empty otherwise.
    [[nodiscard]] static QString searchableColumn(const QString& column);

private:
    void run(const QString& condition, const QString& pattern, const QString& order);

    shell::LoginContext m_ctx;
    std::unique_ptr<Dataset> m_list;
};

}  // namespace nor::accounts
