/*
 * Keeps the payment-plan rows of a document in step with the events the document raises. The
 * handler registered by subscribe() hands an invoice's event to follow(). That deletes the waiting
 * rows when the event is no save, updates them when the document changed, and writes a new row
 * only when one is asked for and hasPlan() finds none. Update and delete reach only rows whose
 * sonuc is plan::kPending, while hasPlan() counts rows in whatever state. The statements run in
 * the transaction that came with the event, so the plan rows share the fate of the document's own
 * changes.
 */
#include "documentplans.h"

#include "database.h"
#include "documentevents.h"
#include "paymentplans.h"
#include "query.h"
#include "sqltext.h"
#include "storedtext.h"

namespace nor::cashbank {
namespace {

/// What the plan row books for the document: money to come in is a credit
/// ("Gelir"), money to go out a debit ("Gider"); a document that moves no
/// money books nothing.
struct PlanAmounts {
    double borc = 0.0;
    double alacak = 0.0;
    QVariant islemturu;
};

// At most one side takes the total. With a total of 250, a flow of In gives alacak 250 and borc 0,
// and a flow of Out gives borc 250 and alacak 0. Under another flow both amounts stay 0 and
// islemturu stays an empty QVariant.
PlanAmounts planAmounts(const shell::DocumentSummary& d)
{
    PlanAmounts a;
    if (d.flow == shell::MoneyFlow::In) {
        a.alacak = d.total;
        a.islemturu = QStringLiteral("Gelir");
    } else if (d.flow == shell::MoneyFlow::Out) {
        a.borc = d.total;
        a.islemturu = QStringLiteral("Gider");
    }
    return a;
}

/// A text cut to its column as the payment plans' column list declares it.
QVariant planText(const QString& text, const char* column)
{
    // The width list is built on the first call and shared by the later ones.
    static const columns::ColumnList widths = PaymentPlans::columnWidths();
    return storedText(text, widths.widthOf(QLatin1String(column)));
}

// An invalid date becomes an empty QVariant, so a document without a due date stores no
// vadetarihi.
QVariant day(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

// follow() returns this text as a note and does not throw it, so a refused second plan does not by
// itself stop the document's save.
const QString DocumentPlans::kPlanExists =
    QStringLiteral("UYARI: Bu Fatura İçin Ödeme Planı Yapılmış. İKİNCİ BİR ÖDEME PLANI Yapılamaz.");
const QString DocumentPlans::kPlanDone = QStringLiteral("Ödeme Planına Başarıyla İşlenmiştir.");

DocumentPlans::DocumentPlans(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

bool DocumentPlans::hasPlan(const QString& company, const QString& kind, qint64 key, const QString& account)
{
    // A document with key 0 has no row to be linked to, so the answer is given without a query.
    if (key == 0) return false;
    // sonuc is left out of the condition, so a settled instalment also stands in the way of a
    // second plan. The key is bound as a double, the same way write() stores it.
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from odemeplani where evrakkayitno = :evrakkayitno and "
                                        "sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi and carikod = :carikod"),
                         {{QStringLiteral("evrakkayitno"), static_cast<double>(key)},
                          {QStringLiteral("sirketkodu"), shell::sqlValue(company)},
                          {QStringLiteral("evrakcinsi"), kind},
                          {QStringLiteral("carikod"), shell::sqlValue(account)}})
               .toLongLong() > 0;
}

QString DocumentPlans::follow(const shell::DocumentEvent& e)
{
    if (!e.isSave()) {
        remove(e);
        return {};
    }
    // This must come before hasPlan(). A waiting row takes over the document's new account here,
    // and hasPlan() then looks for that account. In the other order, a document moved to another
    // account would seem to have no plan and would get a second row.
    if (e.change == shell::DocumentChange::Changed) update(e);
    // A plan made by an earlier save has been updated by now even when this save asks for none.
    if (!e.followUps.paymentPlan) return {};
    if (hasPlan(e.company, e.kind, e.key, e.document.account)) return kPlanExists;
    write(e);
    return kPlanDone;
}

void DocumentPlans::write(const shell::DocumentEvent& e)
{
    const shell::DocumentSummary& d = e.document;
    const PlanAmounts a = planAmounts(d);
    // The company, key and kind stored here, together with plan::kPending, are what update() and
    // remove() search by, so a change to one of them must be made in all three. islemtarihi takes
    // the event's day and not a date of the document, and the account title fills both cariunvan
    // and borculusu.
    Query::exec(
        m_db, m_tr,
        QStringLiteral(
            "insert into odemeplani (kayitno, sirketkodu, carikod, cariunvan, borculusu, parabirimi, aciklama, "
            "ozelkod, islemtarihi, borc, alacak, islemturu, vadetarihi, evraksirano, evrakno, evrakturu, islemcinsi, "
            "islemsekli, karsihesapdurumu, bankakodu, bankaadi, alinanvadefarki, verilenvadefarki, onaydurumu, "
            "kilitdurumu, sonuc, evrakkayitno, evrakcinsi) values (:kayitno, :sirketkodu, :carikod, :cariunvan, "
            ":borculusu, :parabirimi, :aciklama, :ozelkod, :islemtarihi, :borc, :alacak, :islemturu, :vadetarihi, "
            "'1', :evrakno, 'K', 'Nakit', 'Manuel', 'H', :bankakodu, :bankaadi, 0, 0, 'H', 'H', :sonuc, "
            ":evrakkayitno, :evrakcinsi)"),
        {{QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCODEMEPLANI"))},
         {QStringLiteral("sirketkodu"), shell::sqlValue(e.company)},
         {QStringLiteral("carikod"), planText(d.account, "CARIKOD")},
         {QStringLiteral("cariunvan"), planText(d.accountTitle, "CARIUNVAN")},
         {QStringLiteral("borculusu"), planText(d.accountTitle, "BORCULUSU")},
         {QStringLiteral("parabirimi"), planText(d.currency, "PARABIRIMI")},
         {QStringLiteral("aciklama"), planText(d.description, "ACIKLAMA")},
         {QStringLiteral("ozelkod"), planText(d.specialCode, "OZELKOD")},
         {QStringLiteral("islemtarihi"), e.today},
         {QStringLiteral("borc"), a.borc},
         {QStringLiteral("alacak"), a.alacak},
         {QStringLiteral("islemturu"), a.islemturu},
         {QStringLiteral("vadetarihi"), day(d.dueDate)},
         {QStringLiteral("evrakno"), planText(d.number, "EVRAKNO")},
         {QStringLiteral("bankakodu"), planText(d.bankCode, "BANKAKODU")},
         {QStringLiteral("bankaadi"), planText(d.bankName, "BANKAADI")},
         {QStringLiteral("sonuc"), plan::kPending},
         {QStringLiteral("evrakkayitno"), static_cast<double>(e.key)},
         {QStringLiteral("evrakcinsi"), e.kind}});
}

void DocumentPlans::update(const shell::DocumentEvent& e)
{
    // Only what still waits follows: a settled instalment stays as it was paid.
    const shell::DocumentSummary& d = e.document;
    const PlanAmounts a = planAmounts(d);
    // The account is missing from the condition because it is one of the values being changed.
    // Description, special code, bank and islemtarihi are not in the list, so they stay as write()
    // stored them. When no row is waiting, the statement changes nothing.
    Query::exec(m_db, m_tr,
                QStringLiteral("update odemeplani set borc = :borc, alacak = :alacak, islemturu = :islemturu, "
                               "carikod = :carikod, cariunvan = :cariunvan, borculusu = :borculusu, parabirimi = "
                               ":parabirimi, vadetarihi = :vadetarihi, evrakno = :evrakno where sirketkodu = :s and "
                               "evrakkayitno = :k and evrakcinsi = :c and sonuc = :w"),
                {{QStringLiteral("s"), shell::sqlValue(e.company)},
                 {QStringLiteral("k"), static_cast<double>(e.key)},
                 {QStringLiteral("c"), e.kind},
                 {QStringLiteral("w"), plan::kPending},
                 {QStringLiteral("borc"), a.borc},
                 {QStringLiteral("alacak"), a.alacak},
                 {QStringLiteral("islemturu"), a.islemturu},
                 {QStringLiteral("carikod"), planText(d.account, "CARIKOD")},
                 {QStringLiteral("cariunvan"), planText(d.accountTitle, "CARIUNVAN")},
                 {QStringLiteral("borculusu"), planText(d.accountTitle, "BORCULUSU")},
                 {QStringLiteral("parabirimi"), planText(d.currency, "PARABIRIMI")},
                 {QStringLiteral("vadetarihi"), day(d.dueDate)},
                 {QStringLiteral("evrakno"), planText(d.number, "EVRAKNO")}});
}

void DocumentPlans::remove(const shell::DocumentEvent& e)
{
    // A document without a waiting row is no error: the delete then finds nothing.
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from odemeplani where sirketkodu = :s and evrakkayitno = :k and evrakcinsi = "
                               ":c and sonuc = :w"),
                {{QStringLiteral("s"), shell::sqlValue(e.company)},
                 {QStringLiteral("k"), static_cast<double>(e.key)},
                 {QStringLiteral("c"), e.kind},
                 {QStringLiteral("w"), plan::kPending}});
}

void DocumentPlans::subscribe(shell::DocumentEvents& events)
{
    // The handler captures nothing. It builds a DocumentPlans for each event on the database and
    // transaction it is given, so no reference to them is kept after the event.
    events.subscribe(shell::documentkind::kInvoice, QStringLiteral("payment plans"),
                     [](Database& db, Transaction& tr, const shell::DocumentEvent& e) {
                         shell::DocumentEventAnswer answer;
                         // An empty note means there is nothing to report and is not passed on.
                         if (const QString note = DocumentPlans(db, tr).follow(e); !note.isEmpty())
                             answer.notes << note;
                         return answer;
                     });
}

}  // namespace nor::cashbank
