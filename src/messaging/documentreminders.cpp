/*
 * Keeps reminders in genelhatirlatma in step with the documents they were made for. subscribe()
 * registers a handler for invoice events, which builds a DocumentReminders on the event's database
 * and transaction and calls follow(). That method updates, inserts or deletes the reminder and
 * returns a note for the user. A reminder is tied to its document by company, reminder kind and
 * the document key stored as text in ozelkod1. Nothing here commits, so the changes take effect
 * only with the transaction that was passed in.
 */
#include "documentreminders.h"

#include "database.h"
#include "documentevents.h"
#include "generalreminders.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"

namespace nor::messaging {
namespace {

// update() and remove() look for this text in sonuc, while write() has it spelled out inside its
// SQL, and GeneralReminders::kOngoing holds it too. All of them must change together, or new
// reminders stop following their documents.
const QString kOngoing = QStringLiteral("DEVAM EDİYOR");

/// A text cut to its column as the reminders' column list declares it.
QVariant reminderText(const QString& text, const char* column)
{
    // The column must be one that GeneralReminders::records() lists, since the result of the
    // lookup is used directly. TEL, for instance, allows 15 characters and KONU 100.
    return storedText(text, GeneralReminders::records().column(QLatin1String(column))->width);
}

// A document without a valid due date yields an empty value instead of an invalid date.
QVariant day(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

const QString DocumentReminders::kReminderExists =
    QStringLiteral("UYARI: Bu Fatura Genel Hatırlatmaya İşlenmiş. İKİNCİ BİR HATIRLATMA İşlenmez.");
const QString DocumentReminders::kReminderDone = QStringLiteral("Genel Hatırlatma Başarıyla İşlenmiştir.");
const QString DocumentReminders::kInvoiceKind = QStringLiteral("FATURADAN");

DocumentReminders::DocumentReminders(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

bool DocumentReminders::hasReminder(const QString& company, const QString& reminderKind, qint64 key,
                                    const QString& account)
{
    // Key 0 is a document not stored yet, so no reminder can be linked to it.
    if (key == 0) return false;
    // The result in sonuc is not part of the condition: a reminder already dealt with counts as
    // well and prevents a second one for the same account. The key is compared as text, because
    // ozelkod1 is a text column.
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from genelhatirlatma where sirketkodu = :s and ozelkod1 = :k "
                                        "and hatirlatmaturu = :t and carikodu = :c"),
                         {{QStringLiteral("s"), shell::sqlValue(company)},
                          {QStringLiteral("k"), QString::number(key)},
                          {QStringLiteral("t"), reminderKind},
                          {QStringLiteral("c"), shell::sqlValue(account)}})
               .toLongLong() > 0;
}

// An empty return value means there is nothing to tell the user, as after a deletion or a save
// that asked for no reminder.
QString DocumentReminders::follow(const shell::DocumentEvent& e, const QString& reminderKind)
{
    if (!e.isSave()) {
        remove(e, reminderKind);
        return {};
    }
    // Must come before hasReminder(), which searches by the document's present account. If an
    // invoice moves from account A to B, this step first carries the ongoing reminder over to B,
    // where the check finds it. In the reverse order the check would miss it and a second reminder
    // would be written.
    if (e.change == shell::DocumentChange::Changed) update(e, reminderKind);
    if (!e.followUps.reminder) return {};
    if (hasReminder(e.company, reminderKind, e.key, e.document.account)) return kReminderExists;
    write(e, reminderKind);
    return kReminderDone;
}

void DocumentReminders::write(const shell::DocumentEvent& e, const QString& reminderKind)
{
    const shell::DocumentSummary& d = e.document;
    // The account card's contact data, as the card holds it now.
    Query card(m_db, m_tr);
    // Several cards may share one account code; the order by firma_kodu makes the choice among
    // them repeatable.
    card.prepare(
        QStringLiteral("select first 1 tel1, cep_tel, e_mail, yetkili1 from firmalar where carikod = :c and "
                       "sirketkodu = :s order by firma_kodu"));
    card.bind(QStringLiteral("c"), shell::sqlValue(d.account));
    card.bind(QStringLiteral("s"), shell::sqlValue(e.company));
    card.execute();
    const bool found = card.next();
    // Without a card the contact fields stay empty and the reminder is still written. The indexes
    // follow the select list: 0 tel1, 1 cep_tel, 2 e_mail, 3 yetkili1.
    const auto cardText = [&](int i) { return found ? card.value(i).toString() : QString(); };
    // Both result columns start as ongoing, but sonuc is the one that decides later whether
    // update() and remove() still touch the row.
    Query::exec(
        m_db, m_tr,
        QStringLiteral("insert into genelhatirlatma (kayitno, sirketkodu, carikodu, cariunvan, "
                       "hatirlatmatarihi, aciklama, konu, kayittarihi, ilgiliadi, hatirlatmasonucu, sonuc, tel, "
                       "ceptel, email, hatirlatmaturu, yetkiliadi, ozelkod1) values (:kayitno, :sirketkodu, "
                       ":carikodu, :cariunvan, :hatirlatmatarihi, :aciklama, :konu, :kayittarihi, :ilgiliadi, "
                       "'DEVAM EDİYOR', 'DEVAM EDİYOR', :tel, :ceptel, :email, :tur, :yetkiliadi, :ozelkod1)"),
        {{QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCGENELHATIRLATMA"))},
         {QStringLiteral("sirketkodu"), reminderText(e.company, "SIRKETKODU")},
         {QStringLiteral("carikodu"), reminderText(d.account, "CARIKODU")},
         {QStringLiteral("cariunvan"), reminderText(d.accountTitle, "CARIUNVAN")},
         // The reminder falls due on the document's due date.
         {QStringLiteral("hatirlatmatarihi"), day(d.dueDate)},
         {QStringLiteral("aciklama"), reminderText(e.followUps.reminderText, "ACIKLAMA")},
         {QStringLiteral("konu"), reminderText(d.description, "KONU")},
         {QStringLiteral("kayittarihi"), e.today},
         {QStringLiteral("ilgiliadi"), reminderText(e.user, "ILGILIADI")},
         {QStringLiteral("tel"), reminderText(cardText(0), "TEL")},
         {QStringLiteral("ceptel"), reminderText(cardText(1), "CEPTEL")},
         {QStringLiteral("email"), reminderText(cardText(2), "EMAIL")},
         {QStringLiteral("tur"), reminderKind},
         {QStringLiteral("yetkiliadi"), reminderText(cardText(3), "YETKILIADI")},
         {QStringLiteral("ozelkod1"), QString::number(e.key)}});
}

// Finds the row without using the account, since the account may be the very thing that changed. A
// document that has no reminder simply matches no row. The user's own text in aciklama is left
// alone.
void DocumentReminders::update(const shell::DocumentEvent& e, const QString& reminderKind)
{
    // Only an ongoing reminder follows: one that was dealt with stays as it was.
    const shell::DocumentSummary& d = e.document;
    Query::exec(m_db, m_tr,
                QStringLiteral("update genelhatirlatma set carikodu = :carikodu, cariunvan = :cariunvan, konu = "
                               ":konu, hatirlatmatarihi = :tarih where sirketkodu = :s and ozelkod1 = :k and "
                               "hatirlatmaturu = :t and sonuc = :o"),
                {{QStringLiteral("s"), shell::sqlValue(e.company)},
                 {QStringLiteral("k"), QString::number(e.key)},
                 {QStringLiteral("t"), reminderKind},
                 {QStringLiteral("o"), kOngoing},
                 {QStringLiteral("carikodu"), reminderText(d.account, "CARIKODU")},
                 {QStringLiteral("cariunvan"), reminderText(d.accountTitle, "CARIUNVAN")},
                 {QStringLiteral("konu"), reminderText(d.description, "KONU")},
                 {QStringLiteral("tarih"), day(d.dueDate)}});
}

// Takes away only a reminder that is still ongoing; one with another result stays in the list
// after its document is cancelled or removed.
void DocumentReminders::remove(const shell::DocumentEvent& e, const QString& reminderKind)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from genelhatirlatma where sirketkodu = :s and ozelkod1 = :k and "
                               "hatirlatmaturu = :t and sonuc = :o"),
                {{QStringLiteral("s"), shell::sqlValue(e.company)},
                 {QStringLiteral("k"), QString::number(e.key)},
                 {QStringLiteral("t"), reminderKind},
                 {QStringLiteral("o"), kOngoing}});
}

void DocumentReminders::subscribe(shell::DocumentEvents& events)
{
    // The handler captures nothing and creates its object anew for each event, so no reference to
    // a database or transaction outlives the call.
    events.subscribe(shell::documentkind::kInvoice, QStringLiteral("general reminders"),
                     [](Database& db, Transaction& tr, const shell::DocumentEvent& e) {
                         shell::DocumentEventAnswer answer;
                         // An empty note is not added, which keeps blank entries out of the
                         // answer.
                         if (const QString note = DocumentReminders(db, tr).follow(e, kInvoiceKind); !note.isEmpty())
                             answer.notes << note;
                         return answer;
                     });
}

}  // namespace nor::messaging
