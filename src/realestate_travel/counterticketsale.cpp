/*
 * Prepares, stores, lists and sums the ticket counter's income and expense lines, and carries a
 * day's sums into the cash book. A line starts in newLine, can take a stock item in takeStock and
 * goes through save, which checks it and hands the row to TicketBook. totals and transfer share
 * the query in sums, so both add up the lines the same way. transfer builds its cash rows in
 * memory first, then finds the box, values the rows and replaces the earlier document in one unit
 * of work. A box chosen with setCashBox counts for transfers run after it.
 */
#include "counterticketsale.h"

#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "displayformat.h"
#include "moneyrules.h"
#include "query.h"
#include "ticketbook.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::RecordValues;
using shell::RecordOutcome;

const QString CounterTicketSale::kIncome = QStringLiteral("GELİR");
const QString CounterTicketSale::kExpense = QStringLiteral("GİDER");

namespace {

// Ends inside its where clause, so the list methods can append further conditions with "and";
// kOrder has to come last.
const QString kSelect = QStringLiteral("select * from BILETSATIS where SIRKETKODU = :company");
const QString kOrder = QStringLiteral(" order by KAYITNO desc");

// Ties a currency to its two cash book accounts and, through a pointer to member, to its field in
// CounterDayTotals. This lets transfer handle the currencies in one loop; a further one needs a
// field there, a column in sums and a row in the table below.
struct Currency {
    const char* code;
    const char* incomeAccount;
    const char* expenseAccount;
    double CounterDayTotals::*sum;
};

/// In the order the rows are written; the pound's income code keeps to the column's ten characters.
const Currency kCurrencies[] = {
    {"TL", "TLALINAN", "TLCIKAN", &CounterDayTotals::tl},
    {"USD", "USDALINAN", "USDCIKAN", &CounterDayTotals::usd},
    {"EURO", "EUROALINAN", "EUROCIKAN", &CounterDayTotals::euro},
    {"POUND", "POUDALINAN", "POUNDCIKAN", &CounterDayTotals::pound},
};

}  // namespace

// The database is held by reference and must outlive this object; the login context and rights are
// its own copies.
CounterTicketSale::CounterTicketSale(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

RecordValues CounterTicketSale::newLine(qint64 key, const QString& kind, const QDate& day, const QDateTime& now) const
{
    RecordValues r;
    r.key = key;
    // Date columns get midnight and the time columns further down get the full moment, both from
    // the same `now`, so one line cannot straddle two clock readings.
    const QDateTime today(now.date(), QTime(0, 0));
    r.set(QStringLiteral("BILETURU"), kind);
    for (const char* zero :
         {"TLTUTAR", "EUROTUTAR", "POUNDTUTAR", "USDTUTAR", "TASIYANTUTAR", "ACENTETUTAR", "GELISFIYATI", "FIYAT",
          "INDIRIMTUTARI", "KDVORANI", "KDVTUTARI", "VERGILER", "TOPLAM", "GENELTOPLAM"})
        r.set(QString::fromLatin1(zero), 0.0);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // An invalid day leaves the date null instead of falling back to today; save tests this column
    // for new and existing lines alike.
    r.set(QStringLiteral("KAYITTARIHI"), day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant());
    for (const char* date : {"TARIHI1", "TARIHI2"}) r.set(QString::fromLatin1(date), today);
    for (const char* time : {"SAATI1", "SAATI2", "SAAT"}) r.set(QString::fromLatin1(time), now);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), today);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    // With quantity 1, takeStock fills in exactly one unit price.
    r.set(QStringLiteral("TOPLAMYOLCU"), 1.0);
    return r;
}

// Needs the kind and the quantity in the line beforehand, since they decide the price and the
// amount. An income line of 3 pieces with SATISFIYATI1 150 in USD gets USDTUTAR 450. Changing the
// quantity afterwards does not change the amount until the item is taken again.
void CounterTicketSale::takeStock(RecordValues& line, const QVariantHash& stock)
{
    // A column absent from the stock row yields an invalid variant, which reads as empty text or 0
    // below.
    const auto at = [&stock](const char* c) { return stock.value(QString::fromLatin1(c)); };
    line.set(QStringLiteral("BILETKODU"), at("STOKNO").toString().trimmed());
    line.set(QStringLiteral("BILETADI"), at("MALZEMEADI").toString().trimmed());
    // An empty price counts as 0.
    const double price =
        (line.text(QStringLiteral("BILETURU")) == kIncome ? at("SATISFIYATI1") : at("ALISFIYATI1")).toDouble();
    const QString currency = at("PARABIRIMI").toString().trimmed();
    const double value = line.number(QStringLiteral("TOPLAMYOLCU")) * price;
    if (currency == QLatin1String("TL")) line.set(QStringLiteral("TLTUTAR"), value);
    if (currency == QLatin1String("USD")) line.set(QStringLiteral("USDTUTAR"), value);
    if (currency == QLatin1String("EURO")) line.set(QStringLiteral("EUROTUTAR"), value);
    line.set(QStringLiteral("GELISFIYATI"), at("ALISFIYATI1").toDouble());
    line.set(QStringLiteral("KDVORANI"), at("KDV").toDouble());
}

// Each optional condition is added together with its parameter, so the statement names no
// parameter that lacks a value.
columns::ListStatement CounterTicketSale::dayList(const QString& kind, const QDate& day) const
{
    columns::ListStatement s{kSelect, {{QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
    if (!kind.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" and BILETURU = :kind");
        s.params.insert(QStringLiteral("kind"), kind.trimmed());
    }
    if (day.isValid()) {
        s.sql += QStringLiteral(" and KAYITTARIHI = :day");
        s.params.insert(QStringLiteral("day"), day);
    }
    s.sql += kOrder;
    return s;
}

// The filters are independent and both end days are included: from the 1st to the 3rd covers three
// days. A start after the end simply matches no row.
columns::ListStatement CounterTicketSale::rangeList(const QDate& from, const QDate& to, const QString& ticketName,
                                                    const QString& kind) const
{
    columns::ListStatement s{kSelect, {{QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
    if (!ticketName.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" and BILETADI = :name");
        s.params.insert(QStringLiteral("name"), ticketName.trimmed());
    }
    if (from.isValid()) {
        s.sql += QStringLiteral(" and KAYITTARIHI >= :from");
        s.params.insert(QStringLiteral("from"), from);
    }
    if (to.isValid()) {
        s.sql += QStringLiteral(" and KAYITTARIHI <= :to");
        s.params.insert(QStringLiteral("to"), to);
    }
    if (!kind.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" and BILETURU = :kind");
        s.params.insert(QStringLiteral("kind"), kind.trimmed());
    }
    s.sql += kOrder;
    return s;
}

// The checks stop at the first blank column and name it in the refusal. An existing line skips the
// first three but still needs its date.
RecordOutcome CounterTicketSale::save(RecordValues line, bool isNew)
{
    if (isNew) {
        if (line.isBlank(QStringLiteral("BILETNO")))
            return RecordOutcome::refused(QStringLiteral("Bilet no Boş olamaz"), QStringLiteral("BILETNO"));
        if (line.isBlank(QStringLiteral("TOPLAMYOLCU")))
            return RecordOutcome::refused(QStringLiteral("Adet Boş olamaz"), QStringLiteral("TOPLAMYOLCU"));
        if (line.isBlank(QStringLiteral("BILETURU")))
            return RecordOutcome::refused(QStringLiteral("İşlem türü Boş olamaz"), QStringLiteral("BILETURU"));
    }
    if (line.isBlank(QStringLiteral("KAYITTARIHI")))
        return RecordOutcome::refused(QStringLiteral("Tarih Boş olamaz"), QStringLiteral("KAYITTARIHI"));
    return TicketBook(m_db, m_ctx, m_rights).save(std::move(line), isNew, TicketBook::Form::CounterLine);
}

QList<CounterDayTotals> CounterTicketSale::totals(const QDate& day) const
{
    return sums(day, {});
}

// The statement has two shapes with the sums at positions 1 to 4 in both, so one loop reads them.
// Position 0 is the kind when grouping and the line count when a single kind is asked for.
QList<CounterDayTotals> CounterTicketSale::sums(const QDate& day, const QString& kind) const
{
    Query q(m_db, m_db.defaultTransaction());
    // One kind is summed without grouping: the engine groups by sorting every
    // line of the day, which a single kind does not need.
    QString sql = kind.isEmpty() ? QStringLiteral("select BILETURU, ") : QStringLiteral("select count(*), ");
    sql += QStringLiteral(
        "sum(TLTUTAR), sum(USDTUTAR), sum(EUROTUTAR), sum(POUNDTUTAR) from BILETSATIS where SIRKETKODU = :company");
    if (day.isValid()) sql += QStringLiteral(" and KAYITTARIHI = :day");
    if (!kind.isEmpty()) sql += QStringLiteral(" and BILETURU = :kind");
    if (kind.isEmpty()) sql += QStringLiteral(" group by 1 order by 1");
    q.prepare(sql);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (day.isValid()) q.bind(QStringLiteral("day"), day);
    if (!kind.isEmpty()) q.bind(QStringLiteral("kind"), kind);
    q.execute();
    QList<CounterDayTotals> out;
    while (q.next()) {
        // An aggregate without grouping returns one row even when nothing matches, so the count
        // tells an empty day from one whose sums are 0.
        if (!kind.isEmpty() && q.value(0).toLongLong() == 0) continue;  // no line of the kind
        out << CounterDayTotals{kind.isEmpty() ? q.value(0).toString() : kind, q.value(1).toDouble(),
                                q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
    }
    return out;
}

// Multiplying by ten frees the last digit for the kind, so neighbouring days and the two kinds
// cannot collide. Julian day 2460000 gives -24600001 for income and -24600002 for expense.
qint64 CounterTicketSale::transferKey(const QDate& day, const QString& kind)
{
    return -(day.toJulianDay() * 10 + (kind == kIncome ? 1 : 2));
}

RecordOutcome CounterTicketSale::transfer(const std::optional<CounterDayTotals>& selected, const QString& wanted,
                                          const QDate& day, const QDate& today)
{
    const bool income = wanted == kIncome;
    // The selected row only confirms which kind the user means; its amounts are not used.
    if (!selected || selected->kind != wanted)
        return RecordOutcome::refused(QStringLiteral("Yandaki Tablodan Önce %1 yazan satırı Secin.)").arg(wanted));
    if (!day.isValid()) return RecordOutcome::refused(displayformat::kInvalidDate);

    // The day's sums as the lines stand now, not as the totals grid showed them.
    CounterDayTotals found;
    // With a kind given, sums returns at most one entry; with none, `found` keeps its zeros and
    // the refusal below applies.
    for (const CounterDayTotals& t : sums(day, wanted)) found = t;
    const QString dayText = displayformat::formatDate(day);
    QList<cashbank::CashBookRow> rows;
    for (const Currency& c : kCurrencies) {
        const double value = found.*(c.sum);
        // Written as a negated comparison, so zero, negative and NaN sums are all skipped. Income
        // sums of TL 500, USD 0 and EURO 20 give two rows, TLALINAN with 500 and EUROALINAN with
        // 20.
        if (!(value > 0)) continue;
        const QString code = QString::fromLatin1(c.code);
        cashbank::CashBookRow row;
        row.parabirimi = code;
        row.carikod = QString::fromLatin1(income ? c.incomeAccount : c.expenseAccount);
        row.cariunvan = code + (income ? QStringLiteral(" ALINAN") : QStringLiteral(" VERİLEN"));
        row.islemcinsi = QStringLiteral("Nakit");
        row.islemturu = income ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        row.islemtarihi = QDateTime(day, QTime(0, 0));
        row.tutar = value;
        // The amount stands in `tutar` and in just one of `gelir` and `gider`; the other side is
        // 0.
        row.gelir = income ? value : 0.0;
        row.gider = income ? 0.0 : value;
        row.aciklama = dayText + QStringLiteral(" Tarihli ") + code +
                       (income ? QStringLiteral(" TAHSILATI") : QStringLiteral(" ÖDEME"));
        row.kullanici = m_ctx.kullanici;
        row.degistirmetarihi = QDateTime(today, QTime(0, 0));
        rows << row;
    }
    if (rows.isEmpty()) return RecordOutcome::refused(QStringLiteral("%1 Tarihli Aktarılacak Tutar Yok").arg(dayText));
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The same day and kind produce the same link, which is how resolve and replaceDocument are
    // pointed at the earlier transfer.
    const cashbank::BookLink link{m_ctx.aktifsirketkodu, QStringLiteral("KASA"), transferKey(day, wanted)};
    // A refusal over the box or a rate returns from here before replaceDocument and commit are
    // reached.
    try {
        // Only into a box the company defined.
        const cashbank::BoxChoice box =
            cashbank::CashBoxes(m_db, tr, m_ctx.aktifsirketkodu).resolve(m_box, link.kind, *link.key);
        // The rows are changed in place, so the box and the valuation are in them when the book is
        // written.
        for (cashbank::CashBookRow& row : rows) {
            row.kasakodu = box.kasakodu;
            row.kasaadi = box.kasaadi;
            // A USD or EURO row carries its day's rate and TL value, or the transfer is refused; never 1.
            cashbank::valueAtDayRate(m_db, tr, row);
        }
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    // A second transfer of the day and kind takes the place of the first.
    cashbank::CashBook(m_db, tr).replaceDocument(link, rows);
    unit.commit();
    return RecordOutcome::ok(dayText + (income ? QStringLiteral(" Tarihli Gelirler Kasaya Aktarıldı")
                                               : QStringLiteral(" Tarihli Giderler Kasaya Aktarıldı")));
}

}  // namespace nor::realestate
