#pragma once

#include "invoicesearch.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {
struct LoginContext;
struct Rights;
}  // namespace nor::shell

namespace nor::invoicing {

struct InvoiceSettings;

/// Which invoices the window's list holds.
struct InvoiceListFilter {
    QString company;
    bool first20 = false;        ///< parameter 100 "E": the first 20 in key order
    bool withVatOnly = false;    ///< parameter 27 "1": only invoices with VAT
    QString ownUser;             ///< `KENDIKAYDINIGOR`: only the user's own invoices; empty: everyone's
    std::optional<QDate> onDay;  ///< parameter 92 "E": only invoices dated today

    /// The window's filter from its parameters, the user's rights and today.
    [[nodiscard]] static InvoiceListFilter of(const InvoiceSettings& settings, const shell::Rights& rights,
                                              const shell::LoginContext& login, const QDate& today);
};

/// @brief The invoice list the window moves through ("İlk", "Geri", "İleri",
/// "Son") and finds invoices in: the keys of the company's invoices in key
/// order, with the current one. The list is closed until it is loaded.
///
/// The whole list is read from its end, a page at a time, as the window
/// moves back through it: it opens on the last invoice, and a company with a
/// million invoices shows it as soon as one page is read. "İlk" and a key
/// before the pages read so far read the rest.
class InvoiceBrowseList {
public:
    /// The list's select, every value bound.
    [[nodiscard]] static InvoiceSearchStatement statement(const InvoiceListFilter& filter);

    /// Loads the list and stands on its last invoice.
    void load(Database& db, Transaction& tr, const InvoiceListFilter& filter);
    /// The number of keys a page reads (500).
    void setPageSize(int keys) { m_pageSize = qMax(1, keys); }
    /// The list reduced to one invoice (the search with a short list).
    void openOn(qint64 key);
    void close();

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool hasRows() const { return m_open && !m_keys.isEmpty(); }
    /// The keys read so far (the whole list once it is complete).
    [[nodiscard]] const QList<qint64>& keys() const { return m_keys; }
    [[nodiscard]] bool isComplete() const { return m_complete; }
    [[nodiscard]] std::optional<qint64> current() const;

    /// Moves within the open list; none when the list is closed, empty or already at that end.
    std::optional<qint64> first();
    std::optional<qint64> previous();
    std::optional<qint64> next();
    std::optional<qint64> last();
    /// Stands on `key` when the list holds it.
    bool locate(qint64 key);
    /// A newly stored invoice joins the open list and becomes current.
    void add(qint64 key);
    /// Takes a deleted invoice out of the list; the one before it becomes current.
    void remove(qint64 key);

private:
    std::optional<qint64> moveTo(qsizetype index);
    /// Reads the page before the keys read so far (all of them with `all`);
    /// returns how many keys came.
    qsizetype readBefore(bool all);

    QList<qint64> m_keys;  ///< the end of the list, in key order
    qsizetype m_current = -1;
    bool m_open = false;
    bool m_complete = true;
    Database* m_db = nullptr;
    Transaction* m_tr = nullptr;
    InvoiceListFilter m_filter;
    int m_pageSize = 500;
};

}  // namespace nor::invoicing
