#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>

namespace nor {
class Database;
}

namespace nor::messaging {

/// The filter of the "TÜMÜ" page; empty values and invalid dates add nothing.
struct DocumentLogFilter {
    QDate enteredFrom, enteredTo;      ///< `ISLEMTARIHI`
    QDate receivedFrom, receivedTo;    ///< `GELISTARIHI`
    QDate sentFrom, sentTo;            ///< `GONDERMETARIHI`
    QDate processedFrom, processedTo;  ///< `ISLEMETARIHI`
    QDate deliveredFrom, deliveredTo;  ///< `TESLIMTARIHI`
    QString receiver, processor, processed, place, sender, addressee, company, logKind, documentKind, payment;
};

/// @brief The log of documents sent and received by fax, post and cargo
/// (`EVRAKTAKIBI`) of the current company: the pages' lists, the filter, a
/// new entry's values and its number, the save and the delete, each
/// committed at its end. Values bound, columns from the fixed list.
class DocumentLog {
public:
    static const QString kAll;  ///< "TÜMÜ"

    DocumentLog(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The pages: "FAX", "POSTA", "KARGO", "TÜMÜ".
    [[nodiscard]] static QStringList pages();
    [[nodiscard]] static QStringList documentKinds();
    [[nodiscard]] static QStringList payments();
    [[nodiscard]] static QStringList places();

    /// A page's rows: its kind by record number; "TÜMÜ" every kind by entry date.
    [[nodiscard]] columns::ListStatement list(const QString& page) const;
    [[nodiscard]] columns::ListStatement filtered(const DocumentLogFilter& filter) const;
    /// A new entry of a page: entered and received now, not processed.
    [[nodiscard]] columns::RecordValues newEntry(const QString& page,
                                                 const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The number a new entry of the page gets on `day`: the page's first
    /// letter, "-", ddMMyy, "-", the highest number of that prefix plus one.
    /// It takes the company's log numbering lock until the caller's unit of
    /// work ends: another user's save waits for it, then reads this number.
    [[nodiscard]] QString nextNumber(const QString& page, const QDate& day) const;
    /// Writes the entry (key 0: new, numbered here) in one unit of work.
    shell::RecordOutcome save(columns::RecordValues entry);
    shell::RecordOutcome remove(qint64 key);

    /// "Evrak Takibi Arama": the company's log by key; a typed search in
    /// Turkish capitals, the column compared as stored ("İçindeki Kelimeyi
    /// Ara": anywhere).
    [[nodiscard]] static shell::PickerDefinition pickerDefinition();

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
