#pragma once

#include "logincontext.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// What the movement picker returns on confirmation.
enum class MovementPickerMode {
    None,     ///< any other `stokhareketi_mod`: the caller's result stays as it was
    Account,  ///< "CARI": the movement's `CARIKODU`
    Row,      ///< "STOK": the movement's `KAYIT_NO`
    Link,     ///< the second picker: the movement's `STOKHAREKETKODU`
};

/// The caller's inputs of `Tfrm_stokhareketi_arama`.
struct MovementPickerInputs {
    QString stokhareketi_mod;       ///< "CARI" or "STOK"; cleared when the picker closes
    QString stokhareketi_carikodu;  ///< when set, the first list shows only this account's movements
};

/// @brief The rules of the two stock movement pickers: the company's ledger
/// rows, a typed search over one column (case-sensitive, begins-with or
/// anywhere) and the key a confirmed row gives. Values are bound; column
/// names come from a fixed list of ledger columns.
class StockMovementPickerQuery {
public:
    StockMovementPickerQuery(Database& db, Transaction& tr, shell::LoginContext ctx);
    ~StockMovementPickerQuery();

    [[nodiscard]] Dataset& qry_stokhareketi() { return *m_list; }

    /// The first list: every movement of the company, or of the account when one is given.
    void openFirstList(const QString& carikodu = {});
    /// A typed search over the company's movements (no account condition).
    /// Returns false, list unchanged, for an empty text or a column that is
    /// not a searchable ledger column.
    bool search(const QString& text, const QString& column, bool contains);
    /// A header click: every movement of the company ordered by that column.
    bool sortBy(const QString& column);

    /// The key of the current row for the mode; nullopt for `None` or no row.
    [[nodiscard]] std::optional<QString> key(MovementPickerMode mode) const;
    [[nodiscard]] static MovementPickerMode modeFromText(const QString& stokhareketiMod);
    [[nodiscard]] bool currentMatches(const QString& column, const QString& text) const;

    /// The names `cbx_aranacak` offers, the empty entry last.
    [[nodiscard]] static const QStringList& searchColumnNames();
    /// The ledger column a name stands for; empty when it names none.
    [[nodiscard]] static QString ledgerColumn(const QString& name);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    std::unique_ptr<Dataset> m_list;
};

}  // namespace nor::stock
