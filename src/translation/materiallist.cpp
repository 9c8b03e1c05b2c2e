/*
 * Keeps a work order's material list as an order of its own kind and carries its sums back to the
 * work order. A list is found or created by the work order's number; a line starts from defaults,
 * takes a stock card's figures, is computed and then written. Storing and deleting both end in the
 * same totalling step, which rereads the stored lines, rewrites the header and updates the work
 * order row before the unit of work is committed. The static functions take what they need as
 * arguments, so another material list can use them without an object of this class.
 */
#include "materiallist.h"

#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "documentarithmetic.h"
#include "orderrepository.h"
#include "query.h"
#include "unitofwork.h"

namespace nor::translation {

using orders::OrderHeader;
using orders::OrderLine;

const QString MaterialList::kKind = QStringLiteral("İŞ PROGRAMI");
const QString MaterialList::kDocumentKind = QStringLiteral("SPRS");
const QString MaterialList::kWaiting = QStringLiteral("Beklemede");
const QString MaterialList::kInvoiced = QStringLiteral("Olumlu");
const QString MaterialList::kNoList = QStringLiteral("Önce Malzeme Listesi Oluşturmalısınız");

namespace {

// A null column counts as 0, so a card with empty prices or rates still gives usable numbers.
double numberOf(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

/// The list's arithmetic: the order's, without the order's multiplier chain;
/// the plain list leaves the second quantity alone, the marked-up one divides.
orders::DocumentArithmetic listArithmetic(MaterialList::Pricing pricing)
{
    orders::DocumentArithmetic a;
    a.kind = orders::DocumentKind::Order;
    a.ikinciMiktar =
        pricing == MaterialList::Pricing::MarkedUp ? invoicing::Operation::Divide : invoicing::Operation::None;
    return a;
}

}  // namespace

MaterialList::MaterialList(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_today(today)
{}

// Matches number, company, kind and document kind together, because the number alone does not tell
// a material list from another order. The lowest key wins when several match, so repeated calls
// settle on the same list.
std::optional<OrderHeader> MaterialList::header(qint64 workOrder)
{
    const QVariant key = Query::scalar(
        m_db, m_tr,
        QStringLiteral("select first 1 kayitno from siparis where siparisno = :number and sirketkodu = :company and "
                       "siparisturu = :kind and evrakcinsi = :evrakcinsi order by kayitno"),
        {{QStringLiteral("number"), QString::number(workOrder)},
         {QStringLiteral("company"), m_ctx.aktifsirketkodu},
         {QStringLiteral("kind"), kKind},
         {QStringLiteral("evrakcinsi"), kDocumentKind}});
    if (key.isNull()) return std::nullopt;
    return orders::OrderRepository(m_db, m_tr).header(m_ctx.aktifsirketkodu, key.toLongLong());
}

QList<OrderLine> MaterialList::lines(qint64 headerKey)
{
    return orders::OrderRepository(m_db, m_tr).lines(m_ctx.aktifsirketkodu, headerKey);
}

// Fills the header in two reads: the work order gives the customer's code, name and date, then
// that code finds the account card. When either row is not found its fields keep their defaults,
// the VAT rate stays 0 and the header is still written.
OrderHeader MaterialList::create(qint64 workOrder)
{
    if (auto existing = header(workOrder)) return *existing;
    UnitOfWork unit(m_tr);
    OrderHeader h;
    {
        Query job(m_db, m_tr);
        job.prepare(
            QStringLiteral("select carikod, cariunvan, islemtarihi from isprogrami where kayitno = :key and "
                           "sirketkodu = :company"));
        job.bind(QStringLiteral("key"), workOrder);
        job.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        job.execute();
        if (job.next()) {
            h.CARIKOD = job.value(0).toString();
            h.CARIUNVAN = job.value(1).toString();
            h.SIPARISTARIHI = job.value(2).toDateTime();
        }
    }
    double vat = 0.0;
    {
        Query card(m_db, m_tr);
        card.prepare(
            QStringLiteral("select first 1 v_dairesi, v_no, sevkadresi, kdvorani, hesapparabirimi from "
                           "firmalar where carikod = :code and sirketkodu = :company order by firma_kodu"));
        // The code was read from the work order just above, so the two queries cannot change
        // places.
        card.bind(QStringLiteral("code"), h.CARIKOD);
        card.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        card.execute();
        if (card.next()) {
            h.VDAIRESI = card.value(0).toString();
            h.VNO = card.value(1).toString();
            h.SEVKADRESI = card.value(2).toString();
            vat = numberOf(card.value(3));
            h.DOVIZPARABIRIMI = card.value(4).toString();
        }
    }
    h.SIPARISNO = QString::number(workOrder);
    h.SIRKETKODU = m_ctx.aktifsirketkodu;
    h.SIPARISDURUMU = QStringLiteral("ESKİ SİPARİŞ");
    h.KULLANICI = m_ctx.kullanici;
    h.DEGISTIRMETARIHI = QDateTime(m_today, QTime(0, 0));
    h.SIPARISTURU = kKind;
    h.EVRAKCINSI = kDocumentKind;
    h.SONUC = kWaiting;
    h.KDVORANI = vat;
    orders::OrderRepository(m_db, m_tr).writeHeader(h);
    Query::exec(m_db, m_tr,
                QStringLiteral("update isprogrami set malzemekdvorani = :vat where kayitno = :key and sirketkodu = "
                               ":company"),
                {{QStringLiteral("vat"), vat},
                 {QStringLiteral("key"), workOrder},
                 {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return h;
}

OrderLine MaterialList::newLine(const OrderHeader& h) const
{
    OrderLine l;
    const QDateTime today(m_today, QTime(0, 0));
    l.TESLIMTARIHI = today;
    l.VADETARIHI = today;
    l.ALIMVADETARIHI = today;
    l.DEGISTIRMETARIHI = today;
    l.SIPARISNO = h.SIPARISNO;
    l.SIPARISTARIHI = h.SIPARISTARIHI;
    l.CARIKOD = h.CARIKOD;
    // The line record holds its header's key as a double, hence the cast from the integer key.
    l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
    l.KULLANICI = m_ctx.kullanici;
    l.SIPARISTURU = kKind;
    l.SIRKETKODU = m_ctx.aktifsirketkodu;
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.KDVORANI = h.KDVORANI;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.OZELCARPAN1 = 1.0;
    l.OZELCARPAN2 = 1.0;
    l.OZELCARPAN3 = 1.0;
    l.SONUC = kWaiting;
    return l;
}

bool MaterialList::putStock(OrderLine& line, qint64 stockKey, bool isNew)
{
    return stockIntoLine(m_db, m_tr, m_ctx.aktifsirketkodu, m_today, line, stockKey, isNew,
                         QStringLiteral("SATISFIYATI1"), false);
}

// Copies the card's columns into the line by position, so the select list and the value indexes
// must change together. An unknown key or another company's card returns false before the line is
// touched. The price column is joined into the statement text, since a column name cannot be bound
// as a value.
bool MaterialList::stockIntoLine(Database& db, Transaction& tr, const QString& company, const QDate& today,
                                 OrderLine& line, qint64 stockKey, bool isNew, const QString& priceColumn,
                                 bool purchaseDiscount)
{
    Query q(db, tr);
    q.prepare(QStringLiteral("select stokno, kdv, ") + priceColumn +
              QStringLiteral(", malzemeadi, marka, parabirimi, birim, birimcarpani, ikincibirim, grupkodu, "
                             "alisfiyati1, uretici, alisiskontoorani, satisiskontoorani, satiskarorani from stok "
                             "where kayit_no = :key and sirketkodu = :company"));
    q.bind(QStringLiteral("key"), stockKey);
    q.bind(QStringLiteral("company"), company);
    q.execute();
    if (!q.next()) return false;
    // A line that merely changes its stock keeps the quantity it already has.
    if (isNew) line.MIKTAR = 1.0;
    line.STOKKODU = q.value(0).toString();
    line.KDVORANI = numberOf(q.value(1));
    line.TUTAR = numberOf(q.value(2));
    line.STOKADI = q.value(3).toString();
    line.MARKA = q.value(4).toString();
    line.PARABIRIMI = q.value(5).toString();
    line.BIRIM = q.value(6).toString();
    line.BIRIMCARPANI = numberOf(q.value(7));
    line.IKINCIBIRIM = q.value(8).toString();
    line.GRUPKODU = q.value(9).toString();
    line.ALISBIRIMFIYATI = numberOf(q.value(10));
    line.URETICI = q.value(11).toString();
    line.ALISISKONTOOARANI = numberOf(q.value(12));
    // Index 12 is the purchase discount, which also has its own field above; index 13 is the sales
    // discount.
    line.ISKONTOORANI = purchaseDiscount ? numberOf(q.value(12)) : numberOf(q.value(13));
    line.KARORANI = numberOf(q.value(14));
    // A USD or EURO stock is priced at the line's typed rate or the day's, never at the new line's 1.
    line.DOVIZKURU = shell::DayRate(db, tr).lineRate(line.PARABIRIMI, today, line.DOVIZKURU);
    return true;
}

void MaterialList::topla(OrderLine& line, const QDate& today, Pricing pricing)
{
    if (pricing == Pricing::Plain) {
        orders::topla(line, listArithmetic(pricing), today);
    } else {
        // The three percentages raise the list price and the purchase price
        // alike: the order's arithmetic runs on the raised prices, and the
        // stored prices stay as the stock card gave them.
        const double markUp = (line.OZELCARPAN1 + 100.0) / 100.0 * (line.OZELCARPAN2 + 100.0) / 100.0 *
                              (line.OZELCARPAN3 + 100.0) / 100.0;
        // Percentages 10, 20 and 0 give 1.1 * 1.2 * 1.0 = 1.32, so a price of 100 is computed as
        // 132 and then put back to 100. Without the two saved values a second computation of the
        // same line would raise its prices again.
        const double price = line.TUTAR;
        const double cost = line.ALISBIRIMFIYATI;
        line.TUTAR = price * markUp;
        // A cost of zero or below is passed on unraised.
        line.ALISBIRIMFIYATI = cost > 0.0 ? cost * markUp : cost;
        orders::topla(line, listArithmetic(pricing), today);
        line.TUTAR = price;
        line.ALISBIRIMFIYATI = cost;
    }
    // Nothing counts as delivered here, so the remaining quantity follows the quantity at each
    // computation.
    line.KALANMIKTAR = line.MIKTAR;
    line.TESLIMMIKTARI = 0.0;
}

// The rate in the line may change here. An empty answer means it was accepted; otherwise the
// answer is the text the exception carries.
void MaterialList::takeLineRate(Database& db, Transaction& tr, OrderLine& line, const QDate& day)
{
    if (const QString refused = shell::DayRate(db, tr).takeLineRate(line.PARABIRIMI, day, line.DOVIZKURU);
        !refused.isEmpty())
        throw DbError(refused);
}

// The rate is settled before the unit of work opens, so a refusal comes before anything is
// written. The identifying fields are set again here whatever the caller put in them, and the
// caller's line keeps the computed values.
MaterialTotals MaterialList::storeLine(const OrderHeader& h, OrderLine& line)
{
    // A foreign line is written at its rate or the day's, or refused.
    takeLineRate(m_db, m_tr, line, m_today);
    UnitOfWork unit(m_tr);
    line.SIRKETKODU = m_ctx.aktifsirketkodu;
    line.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
    line.SIPARISTURU = kKind;
    line.KULLANICI = m_ctx.kullanici;
    line.DEGISTIRMETARIHI = QDateTime(m_today, QTime(0, 0));
    topla(line, m_today);
    orders::OrderRepository(m_db, m_tr).writeLine(line);
    // Has to follow writeLine, because the sums are taken from the stored lines and not from the
    // one in memory.
    const MaterialTotals t = totals(h.KAYITNO);
    unit.commit();
    return t;
}

MaterialTotals MaterialList::removeLine(const OrderHeader& h, qint64 lineKey)
{
    UnitOfWork unit(m_tr);
    orders::OrderRepository(m_db, m_tr).removeLine(m_ctx.aktifsirketkodu, h.KAYITNO, lineKey);
    const MaterialTotals t = totals(h.KAYITNO);
    unit.commit();
    return t;
}

// Runs inside the caller's unit of work and does not commit by itself. When the header cannot be
// found it returns zeros and writes nothing.
MaterialTotals MaterialList::totals(qint64 headerKey)
{
    orders::OrderRepository repository(m_db, m_tr);
    std::optional<OrderHeader> h = repository.header(m_ctx.aktifsirketkodu, headerKey);
    if (!h) return {};
    QList<OrderLine> lines = repository.lines(m_ctx.aktifsirketkodu, headerKey);
    // Lines of another kind under the same header key stay out of the sums.
    lines.removeIf([](const OrderLine& l) { return l.SIPARISTURU != kKind; });
    // Cleared so that no discount on the whole document enters the sums; the line discounts
    // remain.
    h->ISKONTO1 = 0.0;
    orders::toplama1(*h, lines, orders::DocumentKind::Order);
    repository.writeHeader(*h);
    MaterialTotals t{h->MALZEMETUTARI, h->KDVTUTARI, h->GENELTOPLAM};
    // The list's number is the work order's key, so the row to update is found through SIPARISNO.
    Query::exec(m_db, m_tr,
                QStringLiteral("update isprogrami set malzemetutari = :goods, malzemekdvtutari = :vat, "
                               "malzemegeneltutar = :total where kayitno = :key and sirketkodu = :company"),
                {{QStringLiteral("goods"), t.MALZEMETUTARI},
                 {QStringLiteral("vat"), t.MALZEMEKDVTUTARI},
                 {QStringLiteral("total"), t.MALZEMEGENELTUTAR},
                 {QStringLiteral("key"), h->SIPARISNO.toLongLong()},
                 {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    return t;
}

double MaterialList::workOrderTotal(double labour, double materials, double outside)
{
    return labour + materials + outside;
}

}  // namespace nor::translation
