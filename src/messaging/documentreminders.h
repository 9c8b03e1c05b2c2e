#pragma once

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {
class DocumentEvents;
struct DocumentEvent;
}  // namespace nor::shell

namespace nor::messaging {

/// @brief The general reminder another module's document asks for with its
/// save ("Genel Hatırlatmaya İşle"): one ongoing reminder about the
/// document's account, due on its due date, with the subject the user typed
/// and the account card's contact data, of the document's reminder kind
/// ("FATURADAN") and linked by its key. It is made at most once per
/// document; while it is ongoing it follows the document's later saves
/// (account, description, due date) and goes with its cancellation or removal.
///
/// The reminders hear of the documents through the session's document
/// events, inside the document's unit of work.
class DocumentReminders {
public:
    static const QString kReminderExists;  ///< "UYARI: Bu Fatura Genel Hatırlatmaya İşlenmiş. …"
    static const QString kReminderDone;    ///< "Genel Hatırlatma Başarıyla İşlenmiştir."
    static const QString kInvoiceKind;     ///< `HATIRLATMATURU` of an invoice's reminder: "FATURADAN"

    DocumentReminders(Database& db, Transaction& tr);

    /// Whether the company holds a reminder of that kind on the document for its account.
    [[nodiscard]] bool hasReminder(const QString& company, const QString& reminderKind, qint64 key,
                                   const QString& account);

    /// What the reminders of `reminderKind` do with a document's event;
    /// returns the status-bar note of a reminder asked for.
    QString follow(const shell::DocumentEvent& event, const QString& reminderKind);

    /// The general reminders hear of the session's invoices.
    static void subscribe(shell::DocumentEvents& events);

private:
    void write(const shell::DocumentEvent& event, const QString& reminderKind);
    void update(const shell::DocumentEvent& event, const QString& reminderKind);
    void remove(const shell::DocumentEvent& event, const QString& reminderKind);

    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::messaging
