#pragma once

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

/// What a save makes besides the posting, as the user asked for it.
struct FollowUpChoices {
    bool paymentPlan = false;  ///< "Ödeme Planına İşle"
    bool reminder = false;     ///< "Genel Hatırlatmaya İşle"
    QString reminderText;      ///< the subject the user typed for the reminder
    /// The account's waiting work-programme row the user marked done with this invoice.
    std::optional<qint64> completedJob;

    [[nodiscard]] bool any() const { return paymentPlan || reminder || completedJob; }
};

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

/// @brief The follow-ups an invoice's save writes into other modules' tables:
/// one payment-plan row (`ODEMEPLANI`), one general reminder
/// (`GENELHATIRLATMA`, kind "FATURADAN") and the completion of the account's
/// earliest waiting work-programme row (`ISPROGRAMI`). Each is written at most
/// once per invoice; a second request only reports that it exists. They run
/// inside the save's unit of work and go with it, or not at all. Plan and
/// reminder hang on the invoice's key: they follow its later saves and go
/// with its cancellation.
class InvoiceFollowUps {
public:
    static const QString kPlanExists;       ///< "UYARI: Bu Fatura İçin Ödeme Planı Yapılmış. …"
    static const QString kPlanDone;         ///< "Ödeme Planına Başarıyla İşlenmiştir."
    static const QString kReminderExists;   ///< "UYARI: Bu Fatura Genel Hatırlatmaya İşlenmiş. …"
    static const QString kReminderDone;     ///< "Genel Hatırlatma Başarıyla İşlenmiştir."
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

    /// Writes what `choices` asks for the saved invoice `h`, inside the
    /// caller's unit of work; returns the texts for the status bar.
    QStringList write(const InvoiceHeader& h, const FollowUpChoices& choices);

    /// Brings the invoice's waiting plan row and open reminder in line with
    /// the saved invoice `h` (amount, side, account, due date); settled rows stay.
    void followTheInvoice(const InvoiceHeader& h);
    /// Removes the waiting plan row and the open reminder of an invoice that
    /// is cancelled or deleted.
    void removeFor(const InvoiceHeader& h);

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
    void writePaymentPlan(const InvoiceHeader& h);
    void writeReminder(const InvoiceHeader& h, const QString& text);
    void completeJob(const InvoiceHeader& h, qint64 job);

    Database& m_db;
    Transaction& m_tr;
    InvoiceContext m_context;
};

}  // namespace nor::invoicing
