#pragma once

#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::data {

/// One numbering of a kind of document in a company: the documents' table
/// and number column, the rows that count, and the lowest number it gives.
/// Table, column and condition are fixed texts of the program, never typed.
struct NumberSeries {
    QString company;
    QString name;       ///< the series' row in EVRAKNUMARALARI ("FATURA")
    QString table;      ///< "FATURA"
    QString column;     ///< "FATURANO"
    QString condition;  ///< an extra condition with named values, or empty
    QVariantHash values;
    qint64 first = 1;
};

/// @brief Numbers of new documents that two users never share.
///
/// A series keeps the highest number in use in EVRAKNUMARALARI, seeded the
/// first time from the documents themselves (numbers of digits alone). A
/// save takes the series' row lock inside its own unit of work, takes the
/// next number not in use or keeps a higher one typed by hand, and commits
/// the row with the document, so a rolled-back save gives its number back.
/// Another user's save of the same series waits until this one ends. A
/// deleted document's number is not given again.
class DocumentNumbers {
public:
    DocumentNumbers(Database& db, Transaction& tr);

    /// Takes the series' lock until the caller's unit of work ends, waiting
    /// for another user's save up to `waitMs`; then the lock conflict is thrown.
    void lock(const NumberSeries& series, int waitMs = 10000);
    /// The next free number, kept as the series' last: call under lock().
    [[nodiscard]] QString take(const NumberSeries& series);
    /// A number typed by hand: when it is all digits and above the series'
    /// last, it becomes the last, so the series goes on after the highest
    /// number in use. Call under lock().
    void keepTyped(const NumberSeries& series, const QString& number);
    /// The number take() would give now, for a new document's screen;
    /// neither locks nor writes.
    [[nodiscard]] QString peek(const NumberSeries& series);
    /// The highest number in use that is all digits, 0 without one.
    [[nodiscard]] qint64 highestInUse(const NumberSeries& series);

private:
    [[nodiscard]] bool inUse(const NumberSeries& series, qint64 number);
    [[nodiscard]] qint64 nextFree(const NumberSeries& series, qint64 last);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::data
