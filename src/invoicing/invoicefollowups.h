#pragma once

#include "documentevents.h"
#include "invoicedocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What a save makes besides the posting, as the user asked for it: the
/// payment plan ("Ödeme Planına İşle"), the general reminder ("Genel
/// Hatırlatmaya İşle") with its subject, the waiting work-programme row
/// marked done; the modules that own them hear of it with the save's event.
using FollowUpChoices = shell::DocumentFollowUps;

/// One waiting work-programme task of the invoice module, as the window's
/// opening warns of it.
struct WaitingTask {
    QString cariunvan;
    QDate baslamatarihi;
    QString gorevverenadi;
    double verilengunsayisi = 0.0;
    QString isturu;
    QString aciklama;
    QString sikayet;
};

/// @brief What the invoice window asks of the modules that follow its
/// saves, before the save: whether the invoice has its payment plan or its
/// general reminder already, the account's waiting work-programme row, the
/// waiting tasks of the invoice module, the serial check of an outgoing
/// line. The rows themselves are written by their owners (payment plans,
/// reminders, work orders), which hear of the save through the session's
/// document events inside its unit of work.
class InvoiceFollowUps {
public:
    static const QString kReminderCaption;  ///< "Hatitlarma Konusu"
    static const QString kReminderPrompt;   ///< " KONU "
    static const QString kJobQuestion;      ///< "Bu Cariye Ait İş Programı Var. …"
    static const QString kSerialMissing;    ///< "Serino Kaydedilmemiş. …"

    InvoiceFollowUps(Database& db, Transaction& tr, InvoiceContext context);

    [[nodiscard]] bool hasPaymentPlan(const InvoiceHeader& h);
    [[nodiscard]] bool hasReminder(const InvoiceHeader& h);
    /// The account's waiting work-programme row started today or earlier,
    /// the earliest first; none without one.
    [[nodiscard]] std::optional<qint64> firstWaitingJob(const QString& carikod);

    /// Whether lines of `kind` leave the stock with their serials (sales,
    /// purchase return, income): only those are checked for serials.
    [[nodiscard]] static bool issuesSerials(const QString& kind);
    /// A line of `stokkodu` on the invoice `h` of an outgoing kind leaves
    /// without a serial although serials of the stock were received: no
    /// "ÇIKIŞ" serial of the stock carries the invoice's number, account and
    /// date. False for the other kinds and for a stock never received with serials.
    [[nodiscard]] bool serialMissing(const InvoiceHeader& h, const QString& stokkodu);

    /// The waiting invoice-module tasks given to the user `title`
    /// (`PERSONELKODU`), started today or earlier, the earliest first.
    [[nodiscard]] QList<WaitingTask> waitingTasks(const QString& title);
    /// The warning shown for one task on opening the window.
    [[nodiscard]] static QString taskWarning(const WaitingTask& task);

private:
    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
