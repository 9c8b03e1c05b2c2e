#pragma once

#include "cashposting.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "requests/translationrequests.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDateTime>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

class WorkOrderPosting;

/// @brief Work orders (`ISPROGRAMI`): a service job, installation or task
/// for a customer given to staff members, with its dates and state. The
/// lists a window opens, a new order's values, the save with its completion
/// and on-time steps, the state commands and the delete. Every write is one
/// unit of work; values bound, columns and orders fixed.
class WorkOrders {
public:
    static const QString kWaiting;             ///< "BEKLIYOR"
    static const QString kDone;                ///< "TAMAMLANDI"
    static const QString kCancelled;           ///< "İPTAL"
    static const QString kPostponed;           ///< "ERTELENDI"
    static const QString kNoRegistrationDate;  ///< "İşlem Tarihi Boş Olamaz"
    static const QString kRowLocked;           ///< a row whose `KILIT` is "E", without full rights

    WorkOrders(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The states `SONUC` offers, in the entry box's order.
    [[nodiscard]] static QStringList states();
    /// The progress words `DURUMU` offers.
    [[nodiscard]] static QStringList progress();
    /// The words an entry box of that column offers (`SERVISSEKLI`,
    /// `ONEMSEVIYESI`, `BOLUM`, `ODEMESEKLI`, `ISLEMSONUCUEVRAKTURU`,
    /// `MODULADI`); empty for another column.
    [[nodiscard]] static QStringList entryList(const QString& column);
    /// The voucher stamp of a row started at `now`: "yyMMdd-hhmmss".
    [[nodiscard]] static QString voucherStamp(const QDateTime& now);
    /// A completed row gets its end date (today) and time (now) when empty and
    /// its working days, both ends counted; then the on-time step.
    static void complete(columns::RecordValues& row, const QDateTime& now);
    /// Days taken against days allowed: as many "E", more "H", fewer unchanged.
    static void onTime(columns::RecordValues& row);
    /// "Zamanında Tesim Alınmadı": a row still to be delivered ("TESLİM
    /// EDİLCEK", no delivery date) more than 30 days after its start.
    [[nodiscard]] static bool deliveryLate(const columns::RecordValues& row, const QDate& today);

    /// The list a request asks for (the company's rows only).
    [[nodiscard]] columns::ListStatement list(const shell::WorkOrderRequest& request) const;
    /// How many work orders a list holds, counted by the database.
    [[nodiscard]] qint64 count(const columns::ListStatement& list) const;
    /// The next work-order number (a cancelled new row keeps its number used).
    [[nodiscard]] qint64 nextKey() const;
    /// A new row's values, with the request's presets.
    [[nodiscard]] columns::RecordValues newWorkOrder(const shell::WorkOrderRequest& request, qint64 key,
                                                     const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The registration-date check, the completion and on-time steps, the
    /// user stamp, then the row written (inserted under its key when new)
    /// with its postings replaced, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row, bool isNew,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// "Tamamlandı", "İptal", "Ertelendi" on a stored row: its state (and for
    /// a completion its end and working days) written. Needs `DEGISTIRME`,
    /// and `TAMYETKI` for a row whose `KILIT` is "E".
    [[nodiscard]] shell::RecordOutcome setState(qint64 key, const QString& state,
                                                const QDateTime& now = QDateTime::currentDateTime());
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// The company's work orders booked for another module's document (its
    /// kind `EVRAKKAYITTURU` and key) marked done, on the caller's
    /// transaction and inside its unit of work; how many.
    static qint64 completeDocumentJobs(Database& db, Transaction& tr, const QString& company, const QString& kind,
                                       qint64 key);
    /// Deletes the company's work orders booked for another module's document
    /// (its kind `EVRAKKAYITTURU` and key), on the caller's transaction; how many.
    static qint64 removeDocumentJobs(Database& db, Transaction& tr, const QString& company, const QString& kind,
                                     qint64 key);
    /// Deletes work orders by their keys (`KAYITNO`), on the caller's transaction;
    /// a job another document's save replaces.
    static void removeJobs(Database& db, Transaction& tr, const QList<qint64>& keys);
    /// The posting of this company's work orders, by this user on `today`.
    [[nodiscard]] WorkOrderPosting posting(const QDate& today) const;

    /// The cash box the user chose for the cash the save writes; none chosen:
    /// the box its rows already name, else the default box. Without either a
    /// save that writes cash is refused with CashBoxes::kChooseBox.
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::translation
