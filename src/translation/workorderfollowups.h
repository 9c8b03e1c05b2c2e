#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "requests/messagingrequests.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::translation {

/// The ready-made SMS texts of a work order, in the menu's order.
enum class WorkOrderSms { Technician, Reminder, Result, Approval, Ready, NotCollected, General };

/// @brief What a work order hands to other windows and the commands around
/// it: the SMS texts, the quick task, its tasks, a card for its customer,
/// the lock of every work order and the two copies. Values bound; every
/// write one unit of work.
class WorkOrderFollowUps {
public:
    static const QString kDocumentWord;  ///< "İŞEMRİ"
    static const QString kAllLocked;     ///< "Tüm Kayıtlar Kilitlendi."

    WorkOrderFollowUps(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The items of "SMS Gönder", in menu order.
    [[nodiscard]] static QList<std::pair<WorkOrderSms, QString>> smsCommands();
    /// The SMS window's number and text for the work order: the technician's
    /// mobile from his card (the first of his code in the company), else the
    /// work order's own mobile.
    [[nodiscard]] shell::SmsWindowRequest sms(WorkOrderSms kind, const columns::RecordValues& row) const;
    /// "Görev Ata": the quick task's inputs.
    [[nodiscard]] static shell::TaskWindowRequest task(const columns::RecordValues& row);
    /// The tab "Görevler": the tasks made for this work order, newest first.
    [[nodiscard]] columns::ListStatement tasks(qint64 key, const QString& carikod) const;
    /// "Tüm İş Emirlerini Kilitle": every unlocked work order of the company; how many.
    qint64 lockAll();
    /// "+": a card for the work order's customer (refused when a card of that
    /// title exists in the company); the outcome's message names it, its key
    /// is the card's `FIRMA_KODU`, the new code is "S" + that key.
    [[nodiscard]] shell::RecordOutcome createCustomer(const columns::RecordValues& row,
                                                      const QDate& today = QDate::currentDate());
    /// "Kopyasını Oluştur": a new work order with every value of the stored
    /// one but its key and a voucher number of `now`; the new key.
    qint64 copy(qint64 key, const QDateTime& now = QDateTime::currentDateTime());
    /// "Farklı Şirkete Kopyala": a new work order of the other company, in
    /// the target database (this one or the company's own), with every value
    /// of the stored one but its key; the new key, 0 when the company is
    /// empty or this one (nothing written).
    qint64 copyToCompany(qint64 key, const QString& company, Database& target, Transaction& targetTr);

    /// The note of the main menu's online monitor for a new work order:
    /// customer, " Firmasının İş Emri ", technician, " için Girildi", under
    /// the key of its material list (0 without one); committed at once.
    void monitor(const columns::RecordValues& row, qint64 listKey);
    /// The deletion's line of the audit log "log.txt", where that file exists.
    static bool logDeletion(const shell::LoginContext& ctx, const columns::RecordValues& row);

private:
    /// The row's values but its key, as read from the table.
    [[nodiscard]] QVariantHash valuesOf(qint64 key) const;
    qint64 insertCopy(QVariantHash values, Database& db, Transaction& tr) const;

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::translation
