#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QHash>

namespace nor {
class Database;
}

namespace nor::messaging {

/// @brief The call log (`CALLARAMA`): single calls to a call-list entry or
/// an account, with their start, end and length. The lists (one entry's
/// calls, all of the company, sorted by a column of the fixed list), a new
/// call's values, the end of a call, the save and the delete, each
/// committed at its end; values bound, rows of the current company only.
class CallLog {
public:
    static const QString kRunning;  ///< "ARAMA SÜRÜYOR"

    CallLog(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The grid's columns, in order.
    [[nodiscard]] static const QStringList& gridColumns();
    /// "Arama Sonusu" offers.
    [[nodiscard]] static QStringList outcomes();
    /// "Sonuc" offers (the first one empty).
    [[nodiscard]] static QStringList results();

    /// The calls of a call-list entry, the latest first.
    [[nodiscard]] columns::ListStatement forEntry(qint64 entry) const;
    /// Every call of the company, by `orderColumn` when it is one of the
    /// log's columns, else in the order they were made.
    [[nodiscard]] columns::ListStatement all(const QString& orderColumn = {}) const;

    /// A call starting now: the customer entry number ("0" from the menu),
    /// the customer name and the user as caller.
    [[nodiscard]] columns::RecordValues start(qint64 entry, const QString& customer,
                                              const QDateTime& now = QDateTime::currentDateTime()) const;
    /// Ends the call now: end time and length in days, from the start's date
    /// and time to now (a call across midnight keeps its true length).
    static void finish(columns::RecordValues& call, const QDateTime& now = QDateTime::currentDateTime());
    /// The columns the call list's grid edits in place (the times and the
    /// length stay as the call's own start and end wrote them).
    [[nodiscard]] static const QStringList& cellColumns();
    /// One cell of a stored call of the company, typed in place: a day as
    /// "dd.MM.yyyy", a text within its width, an empty text as nothing;
    /// written at once in one unit of work. Refused with the reason otherwise.
    [[nodiscard]] shell::RecordOutcome changeCell(qint64 key, const QString& column, const QString& text);
    /// Writes the call (key 0: a new one); the key.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues call);
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// The account's values a call takes ("C"): code, title, mobile.
    static void takeAccount(columns::RecordValues& call, const QString& code, const QString& title,
                            const QString& mobile);
    /// The call-list entry's values a call takes ("L"): its number, the
    /// customer name of the entry and its mobile, else its work telephone.
    static void takeEntry(columns::RecordValues& call, const columns::RecordValues& entry);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
