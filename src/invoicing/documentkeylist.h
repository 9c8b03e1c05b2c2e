#pragma once

#include <QList>
#include <QString>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// Which rows a key list holds: "select kayitno from <table> where <where>"
/// with every value bound. The table and the condition text come from the
/// caller's fixed lists.
struct KeyListSource {
    QString table;
    QString where;
    QVariantHash params;
    bool first20 = false;  ///< only the first 20 in key order, read at once
};

/// @brief The list a document window moves through ("İlk", "Geri", "İleri",
/// "Son") and finds documents in: the keys of the listed rows in key order,
/// with the current one. The list is closed until it is loaded.
///
/// The whole list is read from its end, a page at a time, as the window
/// moves back through it: it opens on the last document, and a company with
/// a million documents shows it as soon as one page is read. "İlk" and a key
/// before the pages read so far read the rest.
class DocumentKeyList {
public:
    /// Loads the list and stands on its last row.
    void load(Database& db, Transaction& tr, KeyListSource source);
    /// The number of keys a page reads (500).
    void setPageSize(int keys) { m_pageSize = qMax(1, keys); }
    /// The list reduced to one document (a search with a short list).
    void openOn(qint64 key);
    /// Reads a loaded list again from its source, staying on the current
    /// key while the list still holds it, else on the last; false (nothing
    /// read) for a closed list or one reduced to one document.
    bool reload();
    void close();

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool hasRows() const { return m_open && !m_keys.isEmpty(); }
    /// The keys read so far (the whole list once it is complete).
    [[nodiscard]] const QList<qint64>& keys() const { return m_keys; }
    [[nodiscard]] bool isComplete() const { return m_complete; }
    /// How many documents the list holds: the keys of a complete list, else
    /// a count over its source (no key is read for it); 0 while closed.
    [[nodiscard]] qint64 count() const;
    [[nodiscard]] std::optional<qint64> current() const;
    /// The keys from the current one to the last; empty when there is no current key.
    [[nodiscard]] QList<qint64> fromCurrent() const;

    /// Moves within the open list; none when the list is closed, empty or already at that end.
    std::optional<qint64> first();
    std::optional<qint64> previous();
    std::optional<qint64> next();
    std::optional<qint64> last();
    /// Stands on `key` when the list holds it.
    bool locate(qint64 key);
    /// A newly stored document joins the open list and becomes current.
    void add(qint64 key);
    /// Takes a deleted document out of the list; the one before it becomes current.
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
    bool m_single = false;  ///< reduced to one document by openOn()
    Database* m_db = nullptr;
    Transaction* m_tr = nullptr;
    KeyListSource m_source;
    int m_pageSize = 500;
};

}  // namespace nor::invoicing
