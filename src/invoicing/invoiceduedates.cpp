/*
 * Works out due dates for an invoice and splits its total into monthly instalments.
 * `DueDateComputation` is used in a fixed order: construct it, call `addLine` for the lines of a
 * side, then `finish` for that side, and `end` once both are done. Its weights travel through the
 * `vade` table, and the averages land in the invoice header. Apart from that, two functions turn a
 * typed number of days into a date, and `InvoiceInstalments` writes payment-plan rows after
 * checking that none exist for the invoice.
 */
#include "invoiceduedates.h"

#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "invoicemath.h"
#include "invoicevocabulary.h"
#include "paymentplans.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::invoicing {
namespace {

using math::dayAfter;
using math::daysBetween;
using math::midnight;

// A missing due date gives 0 days, so such a line counts as due today: it adds nothing to the
// weighted sum, but its total still counts in the divisor.
double daysFrom(const QDate& today, const QDateTime& when)
{
    return when.isValid() ? daysBetween(when, midnight(today)) : 0.0;
}

}  // namespace

DueDateComputation::DueDateComputation(Database& db, Transaction& tr, QDate today, const QList<InvoiceLine>& lines)
    : m_db(db), m_tr(tr), m_today(today)
{
    double sum = 0.0;
    for (const InvoiceLine& l : lines) sum += l.TOPLAMTUTAR;
    // Only the divisor is rounded; the weights in `addLine` use the exact line totals. A sum of
    // 399.6 divides as 400, and 0.4 becomes 0, which `finish` treats as an invoice without a
    // total.
    m_lineTotal = roundHalfAway(sum, 0);
    m_key = m_db.genId(m_tr, QStringLiteral("AUTOINCVADE"));
}

// With the generator value 57 the sales rows are filed under "100-57" and the purchase rows under
// "200-57", so one number keeps both sides apart.
QString DueDateComputation::key(Side side) const
{
    return (side == Side::Sales ? QStringLiteral("100-") : QStringLiteral("200-")) + QString::number(m_key);
}

// The weight is stored in `toplam_alacak`. A line of 100 due in 30 days stores 3000, and one of
// 300 due in 60 days stores 18000. The row's own key comes from the same generator as the
// computation's key.
void DueDateComputation::addLine(Side side, const InvoiceLine& line)
{
    const double days = daysFrom(m_today, side == Side::Sales ? line.VADETARIHI : line.ALIMVADETARIHI);
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into vade (kayit_no, cari_no, gun_farki, toplam_borc, toplam_alacak) "
                               "values (:kayit_no, :cari_no, :gun_farki, 0, :toplam_alacak)"),
                {{QStringLiteral("kayit_no"), m_db.genId(m_tr, QStringLiteral("AUTOINCVADE"))},
                 {QStringLiteral("cari_no"), key(side)},
                 {QStringLiteral("gun_farki"), days},
                 {QStringLiteral("toplam_alacak"), days * line.TOPLAMTUTAR}});
}

// Call it after the side's lines have been added. For the weights 3000 and 18000 over a line total
// of 400 the average is 21000 / 400 = 52.5 days. Without rows the sum is null and reads as 0,
// which gives today.
DueDateAverage DueDateComputation::finish(Side side, InvoiceHeader& h)
{
    DueDateAverage out;
    const double weighted =
        Query::scalar(m_db, m_tr, QStringLiteral("select sum(toplam_alacak) from vade where cari_no = :cari_no"),
                      {{QStringLiteral("cari_no"), key(side)}})
            .toDouble();
    // Guards the division below. The sales side returns with the header untouched; the purchase
    // side falls back to today and refreshes the difference.
    if (m_lineTotal == 0.0) {
        if (side == Side::Purchase) {
            h.ALIMVADETARIHI = midnight(m_today);
            h.VADEGUNFARKI = daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
        }
        return out;
    }
    const double days = weighted / m_lineTotal;
    const QDate due = dayAfter(m_today, days);
    out.days = days;
    out.gunSayisi = displayformat::formatNumber(days, QStringLiteral("#,###.00"));
    // `ortalamaVade` is filled for the sales side alone; the purchase side leaves its text at "0"
    // and reports through the header.
    if (side == Side::Sales) {
        out.ortalamaVade = displayformat::formatDate(due);
        h.VADETARIHI = midnight(due);
    } else {
        h.ALIMVADETARIHI = midnight(due);
    }
    // Uses both header dates, so the difference is final once the second side has finished.
    h.VADEGUNFARKI = daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
    return out;
}

// Removes the rows of both sides, so call it after the last `finish`. A second call does nothing,
// and the flag is set only after the delete has gone through.
void DueDateComputation::end()
{
    if (m_ended) return;
    Query::exec(m_db, m_tr, QStringLiteral("delete from vade where cari_no in (:satis, :alim)"),
                {{QStringLiteral("satis"), key(Side::Sales)}, {QStringLiteral("alim"), key(Side::Purchase)}});
    m_ended = true;
}

// Spaces around the number are ignored and a negative one gives a past date. Text such as "30,5"
// or a number too large for an int is refused, and `due` then keeps its value.
std::optional<QString> dueDateFromDays(QDateTime& due, const QString& days, const QDate& today)
{
    if (days.trimmed().isEmpty()) return QStringLiteral("Gün Sayısı Boş Olamaz");
    bool ok = false;
    const int n = days.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("'%1' geçerli bir tam sayı değil").arg(days.trimmed());
    due = midnight(today.addDays(n));
    return std::nullopt;
}

std::optional<QString> vadeTarihiOlustur(InvoiceLine& line, const QString& days, const QDate& today)
{
    std::optional<QString> refusal = dueDateFromDays(line.VADETARIHI, days, today);
    // The line's recompute dates it today + its sales days: they say the same.
    if (!refusal) line.SATISVADEGUN = days.trimmed().toInt();
    return refusal;
}

const QString InvoiceInstalments::kPlanExists = QStringLiteral(
    "U Y A R I   :  Bu Fatura İçin Taksitlendirme Yapılmış. İ K İ N C İ   B İ R   T A K S İ T L E N D İ R M E  "
    "Yapılamaz.");
const QString InvoiceInstalments::kDone = QStringLiteral("Taksitlendirme Başarıyla Tamamlandı.  ");

InvoiceInstalments::InvoiceInstalments(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Key, company, document kind and account must all match, so a plan stored under another `CARIKOD`
// does not count.
bool InvoiceInstalments::hasPlan(const InvoiceHeader& h)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from odemeplani where evrakkayitno = :evrakkayitno and "
                                        "sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi and carikod = :carikod"),
                         {{QStringLiteral("evrakkayitno"), static_cast<double>(h.KAYITNO)},
                          {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                          {QStringLiteral("evrakcinsi"), kDocumentKind},
                          {QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD)}})
               .toLongLong() > 0;
}

// The plan check comes before the check of `n`, so an existing plan is reported even for `n` = 0.
// An empty result means either that the rows were written or that `n` was below 1.
std::optional<QString> InvoiceInstalments::taksitlendirme(const InvoiceHeader& h, int n, const InstalmentBank& bank,
                                                          const QString& currency)
{
    if (hasPlan(h)) return kPlanExists;
    if (n < 1) return std::nullopt;
    // Holds the inserts together, so that a failure part-way does not leave a plan with some
    // instalments missing.
    UnitOfWork unit(m_tr);
    cashbank::PaymentPlans plans(m_db, m_tr, {m_context.sirketkodu, m_context.kullanici, m_context.today});
    const double amount = h.GENELTOPLAM / n;
    // An invoice without a due date counts its months from its own date.
    QDateTime due = h.VADETARIHI.isValid() ? h.VADETARIHI : h.FATURATARIHI;
    for (int i = 1; i <= n; ++i) {
        // Moved on before the row is filled, so the first instalment falls one month after the
        // start: from 15 March, 15 April and then 15 May.
        due = due.addMonths(1);
        cashbank::PlanRow row;
        row.carikod = h.CARIKOD;
        row.cariunvan = h.CARIUNVAN;
        row.borculusu = h.CARIUNVAN;
        row.parabirimi = currency;
        row.aciklama = h.ACIKLAMA;
        row.ozelkod = h.OZELKOD;
        row.islemtarihi = QDateTime(m_context.today, QTime(0, 0));
        row.borc = 0.0;
        row.alacak = amount;
        row.vadetarihi = due;
        // With three instalments the rows read "3-1", "3-2" and "3-3".
        row.evraksirano = QStringLiteral("%1-%2").arg(n).arg(i);
        row.evrakno = h.FATURANO;
        row.evrakturu = QStringLiteral("B");
        row.islemturu = QStringLiteral("Giriş");
        row.islemcinsi = QStringLiteral("Nakit");
        row.islemsekli = QStringLiteral("Manuel");
        row.karsihesapdurumu = QStringLiteral("H");
        row.bankakodu = bank.BANKAKODU;
        row.bankaadi = bank.BANKAADI;
        row.hesapno = bank.HESAPNO;
        row.subeadi = bank.SUBEADI;
        row.alinanvadefarki = 0.0;
        row.verilenvadefarki = 0.0;
        row.onaydurumu = QStringLiteral("H");
        row.kilitdurumu = QStringLiteral("H");
        row.sonuc = cashbank::plan::kPending;
        // Together with the document kind and the account, this is what `hasPlan` looks for;
        // without it a second split would not be refused.
        row.evrakkayitno = static_cast<double>(h.KAYITNO);
        row.evrakcinsi = kDocumentKind;
        row.kullanici = m_context.kullanici;
        row.degistirmetarihi = QDateTime(m_context.today, QTime(0, 0));
        plans.insert(row);
    }
    unit.commit();
    return std::nullopt;
}

}  // namespace nor::invoicing
