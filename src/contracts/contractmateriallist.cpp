/*
 * Keeps a contract's material list as an order header with its lines, and works out the
 * percentages and totals around it. The mark-up, term and discount arithmetic is static and needs
 * no database; the rest works through one borrowed database and transaction, for the company, user
 * and day given at construction. A new line starts from the header and the mark-ups, may take a
 * stock card, and is then stored. A change to lines keeps one order inside a unit of work: write
 * or delete the lines, read them back to total the header, write the header, commit.
 */
#include "contractmateriallist.h"

#include "database.h"
#include "displayformat.h"
#include "documentarithmetic.h"
#include "materiallist.h"
#include "orderbook.h"
#include "orderrepository.h"
#include "query.h"
#include "unitofwork.h"

namespace nor::contracts {

using orders::OrderHeader;
using orders::OrderLine;

const QString ContractMaterialList::kKind = QStringLiteral("SÖZLEŞME");
const QString ContractMaterialList::kNoNumber =
    QStringLiteral("Sipariş No Boş Gecemezsiniz.Sipariş Numarası Vermelisiniz");
const QString ContractMaterialList::kPrintLayout = QStringLiteral("siparis2.frf");
const QStringList ContractMaterialList::kPricings = {QStringLiteral("SatisFiyati1"), QStringLiteral("SatisFiyati2"),
                                                     QStringLiteral("SatisFiyati3"), QStringLiteral("SatisFiyati4"),
                                                     QStringLiteral("SatisFiyati5"), QStringLiteral("AlisFiyati1"),
                                                     QStringLiteral("AlisFiyati2"),  QStringLiteral("AlisFiyati3"),
                                                     QStringLiteral("AlisFiyati4"),  QStringLiteral("AlisFiyati5")};
const QStringList ContractMaterialList::kStates = {QStringLiteral("Beklemede"), QStringLiteral("Olumlu"),
                                                   QStringLiteral("Olumsuz"), QStringLiteral("İptal")};
const QStringList ContractMaterialList::kCurrencies = {QStringLiteral("YTL"), QStringLiteral("USD"),
                                                       QStringLiteral("EURO"), QStringLiteral("TL")};

namespace {

const QString kWaiting = QStringLiteral("Beklemede");

// Keeps an empty box apart from a typed zero: "0" gives 0, while blank or unreadable text gives no
// value, so each caller decides what a missing number means.
std::optional<double> typed(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    bool ok = false;
    const double n = displayformat::parseNumber(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return n;
}

// Fifteen significant digits hide binary rounding noise: 0.1 times 3 comes out as "0.3", not
// 0.30000000000000004.
QString plainNumber(double n)
{
    return QString::number(n, 'g', 15);
}

}  // namespace

// The database and transaction are held by reference and must outlive this object. The day is
// fixed here, so an object kept past midnight goes on stamping the day it was built with.
ContractMaterialList::ContractMaterialList(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_today(today)
{}

MaterialMarkups ContractMaterialList::markups(const QStringList& p)
{
    MaterialMarkups m;
    // Indexes count from 0 and rows from 1, so index 51 is row 52. A list that is too short gives
    // empty text here, which later adds nothing.
    m.karlilik = p.value(51).trimmed();
    m.faaliyet = p.value(52).trimmed();
    m.vadeFarki = p.value(53).trimmed();
    m.vadeSayisi = p.value(54).trimmed();
    if (const auto v = surcharge(m.vadeFarki, m.vadeSayisi)) m.vade = plainNumber(*v);
    return m;
}

std::optional<double> ContractMaterialList::surcharge(const QString& rate, const QString& count)
{
    const auto r = typed(rate);
    const auto c = typed(count);
    if (!r || !c) return std::nullopt;
    // The product is simple, not compound: a rate of 2 over 3 terms gives 6 percent.
    return *r * *c;
}

MaterialTermTotals ContractMaterialList::termTotals(double grandTotal, double surcharge)
{
    MaterialTermTotals t;
    t.term = grandTotal;
    // Takes the surcharge back out of a total that already contains it. With 1100 and a surcharge
    // of 10 the cash total is 1100 / 1.10 = 1000; subtracting 10 percent would wrongly give 990.
    t.cash = surcharge != 0.0 ? grandTotal / ((surcharge + 100.0) / 100.0) : grandTotal;
    return t;
}

double ContractMaterialList::withDownPayment(double cash, double downPayment, double surcharge)
{
    // Only the part left after the down payment bears the surcharge: cash 1000, 200 down and 10
    // percent give 200 + 800 + 80 = 1080.
    return downPayment + (cash - downPayment) + (cash - downPayment) * surcharge / 100.0;
}

std::optional<double> ContractMaterialList::discountFor(double termTotal, double agreed)
{
    // Nothing agreed, or nothing to take a share of.
    if (!(agreed > 0.0) || termTotal == 0.0) return std::nullopt;
    // The share is taken of the term total, not of the cash total: 1000 brought down to 900 gives
    // 10 percent.
    return (termTotal - agreed) / termTotal * 100.0;
}

QList<OrderHeader> ContractMaterialList::headers(const shell::MaterialListRequest& document)
{
    // One lookup serves both searches, with the account as an optional condition. It collects the
    // keys first, then reads each full header through the repository; a key that yields no header
    // is left out.
    const auto load = [this](const QString& number, const std::optional<QString>& account) {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno from siparis where sirketkodu = :company and siparisno = :number "
                                 "and siparisturu = :kind") +
                  (account ? QStringLiteral(" and carikod = :account") : QString()) +
                  // Sorted after the number finds the few headers, not by walking the key index.
                  QStringLiteral(" order by kayitno + 0"));
        q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
        q.bind(QStringLiteral("number"), number);
        q.bind(QStringLiteral("kind"), kKind);
        if (account) q.bind(QStringLiteral("account"), *account);
        q.execute();
        QList<qint64> keys;
        while (q.next()) keys << q.value(0).toLongLong();
        QList<OrderHeader> out;
        orders::OrderRepository repository(m_db, m_tr);
        for (qint64 key : keys)
            if (auto h = repository.header(m_ctx.aktifsirketkodu, key)) out << *h;
        return out;
    };
    QList<OrderHeader> out = load(document.number, document.account);
    if (!out.isEmpty()) return out;
    // A list begun from the customer's survey carries the survey's key as its number.
    const QVariant survey = Query::scalar(
        m_db, m_tr,
        QStringLiteral("select first 1 kayitno from kesifbilgileri where sirketkodu = :company and muterino = "
                       ":account order by kayitno"),
        {{QStringLiteral("company"), m_ctx.aktifsirketkodu}, {QStringLiteral("account"), document.account}});
    // Without a survey the empty result of the first search is returned, so the caller sees an
    // empty list and not an error.
    if (survey.isNull()) return out;
    // The account is left out of this second search: the survey was already chosen by the
    // customer, and its key as text is the number looked for.
    return load(QString::number(survey.toLongLong()), std::nullopt);
}

QList<OrderLine> ContractMaterialList::lines(qint64 headerKey)
{
    QList<OrderLine> out = orders::OrderRepository(m_db, m_tr).lines(m_ctx.aktifsirketkodu, headerKey);
    // The repository reads by company and header key alone, so the kind has to be filtered here.
    // Totals and repricing both go through this method and would otherwise take in lines of
    // another kind.
    out.removeIf([](const OrderLine& l) { return l.SIPARISTURU != kKind; });
    return out;
}

// Fills a header in memory only. The company and kind set here are the ones the lookup filters on,
// so a list stored without them would not be found again.
OrderHeader ContractMaterialList::newHeader(const shell::MaterialListRequest& document) const
{
    OrderHeader h;
    const QDateTime today(m_today, QTime(0, 0));
    h.SIPARISNO = document.number.trimmed();
    h.SIPARISTARIHI = today;
    h.SIRKETKODU = m_ctx.aktifsirketkodu;
    h.CARIKOD = document.account.trimmed();
    h.CARIUNVAN = document.title.trimmed();
    h.OZELKOD = document.specialCode.trimmed();
    h.SIPARISDURUMU = QStringLiteral("ESKİ SİPARİŞ");
    h.KULLANICI = m_ctx.kullanici;
    h.DEGISTIRMETARIHI = today;
    h.SIPARISTURU = kKind;
    h.EVRAKCINSI = translation::MaterialList::kDocumentKind;
    h.SONUC = kWaiting;
    return h;
}

OrderHeader ContractMaterialList::create(const shell::MaterialListRequest& document)
{
    UnitOfWork unit(m_tr);
    OrderHeader h = newHeader(document);
    orders::OrderRepository(m_db, m_tr).writeHeader(h);
    unit.commit();
    return h;
}

// Copies number, date, customer, discount and VAT rate from the header as it stands now; a later
// change to the header does not reach a line already made. The header should be stored first,
// because its key becomes the line's link.
OrderLine ContractMaterialList::newLine(const OrderHeader& h, const MaterialMarkups& m) const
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
    l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
    l.KULLANICI = m_ctx.kullanici;
    l.SIPARISTURU = kKind;
    l.SIRKETKODU = m_ctx.aktifsirketkodu;
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.KDVORANI = h.KDVORANI;
    // A rate of 1 leaves amounts unchanged until a currency with its own rate is chosen.
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.SONUC = kWaiting;
    // The three factors have fixed places: operating expense, profit, term surcharge. A box that
    // is blank or unreadable counts as 0 percent.
    l.OZELCARPAN1 = typed(m.faaliyet).value_or(0.0);
    l.OZELCARPAN2 = typed(m.karlilik).value_or(0.0);
    l.OZELCARPAN3 = typed(m.vade).value_or(0.0);
    return l;
}

// The pricing name must match the list exactly, case included, before it is turned into a column
// name, as "SatisFiyati2" becomes "SATISFIYATI2". QString::toUpper ignores the locale, so the
// Turkish dotted capital İ cannot slip into the name. The line is changed in memory only; storing
// it is a separate call.
bool ContractMaterialList::putStock(OrderLine& line, qint64 stockKey, const QString& pricing, bool isNew)
{
    // The price column comes from the fixed list only; anything else prices from the first sales price.
    const QString priceColumn = kPricings.contains(pricing) ? pricing.toUpper() : QStringLiteral("SATISFIYATI1");
    return translation::MaterialList::stockIntoLine(m_db, m_tr, m_ctx.aktifsirketkodu, m_today, line, stockKey, isNew,
                                                    priceColumn, pricing == QLatin1String("AlisFiyati1"));
}

// Reads the lines back through the same transaction, so pending line changes must be written
// before this call or the totals miss them. The header is changed in memory and still has to be
// written.
void ContractMaterialList::total(OrderHeader& h)
{
    orders::toplama1(h, lines(h.KAYITNO), orders::DocumentKind::Order);
}

OrderHeader ContractMaterialList::storeLine(const OrderHeader& header, OrderLine& line)
{
    // A foreign line is written at its rate or the day's, or refused.
    translation::MaterialList::takeLineRate(m_db, m_tr, line, m_today);
    UnitOfWork unit(m_tr);
    orders::OrderRepository repository(m_db, m_tr);
    // Starts from the stored header, so unsaved edits in the caller's copy are not written along
    // with a line. The caller's copy serves only when no stored header is found.
    OrderHeader h = repository.header(m_ctx.aktifsirketkodu, header.KAYITNO).value_or(header);
    line.SIRKETKODU = m_ctx.aktifsirketkodu;
    line.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
    line.SIPARISTURU = kKind;
    line.KULLANICI = m_ctx.kullanici;
    line.DEGISTIRMETARIHI = QDateTime(m_today, QTime(0, 0));
    // The line's own amounts must be computed before it is written, since the header totals are
    // then built from the written lines.
    translation::MaterialList::topla(line, m_today, translation::MaterialList::Pricing::MarkedUp);
    repository.writeLine(line);
    total(h);
    repository.writeHeader(h);
    unit.commit();
    return h;
}

OrderHeader ContractMaterialList::removeLine(const OrderHeader& header, qint64 lineKey)
{
    UnitOfWork unit(m_tr);
    orders::OrderRepository repository(m_db, m_tr);
    OrderHeader h = repository.header(m_ctx.aktifsirketkodu, header.KAYITNO).value_or(header);
    // Company, header key and kind go along with the line key, so the removal is bound to this
    // list. It comes before the totals so that the deleted line no longer counts.
    orders::OrderBook(m_db, m_tr).removeLineOfKind(m_ctx.aktifsirketkodu, h.KAYITNO, lineKey, kKind);
    total(h);
    repository.writeHeader(h);
    unit.commit();
    return h;
}

// Unlike storing a line, this writes the caller's header values as given. Company, kind, user and
// change date are overwritten first, so a header from elsewhere cannot keep another company or
// kind.
OrderHeader ContractMaterialList::saveHeader(OrderHeader header)
{
    UnitOfWork unit(m_tr);
    header.SIRKETKODU = m_ctx.aktifsirketkodu;
    header.SIPARISTURU = kKind;
    header.KULLANICI = m_ctx.kullanici;
    header.DEGISTIRMETARIHI = QDateTime(m_today, QTime(0, 0));
    total(header);
    orders::OrderRepository(m_db, m_tr).writeHeader(header);
    unit.commit();
    return header;
}

OrderHeader ContractMaterialList::applyPricing(OrderHeader header, std::optional<double> discount,
                                               double termWithDownPayment)
{
    UnitOfWork unit(m_tr);
    orders::OrderRepository repository(m_db, m_tr);
    // Without a discount the lines stay untouched and only the header is written. With one, it
    // replaces each line's first discount, it is not added to it, so running the tool twice with
    // 10 leaves 10.
    if (discount) {
        for (OrderLine& l : lines(header.KAYITNO)) {
            l.ISKONTOORANI = *discount;
            translation::MaterialList::topla(l, m_today, translation::MaterialList::Pricing::MarkedUp);
            repository.writeLine(l);
        }
    }
    header.VADELITUTAR = termWithDownPayment;
    // Comes after the loop because it reads the rewritten lines from the database.
    total(header);
    repository.writeHeader(header);
    unit.commit();
    return header;
}

}  // namespace nor::contracts
