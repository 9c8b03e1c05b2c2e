/*
 * Keeps the priced lines of a contract, which are stored as order lines tied to it by its key and
 * a fixed mark. Lines come from the contract's own fields through syncAutomatic(), or from a stock
 * card the user picks; stockValues() supplies the card's prices and computeLine() derives the
 * amounts. Automatic lines carry a second mark, so they can be replaced without touching the
 * user's own. On a save repost() recomputes the lines, totals() adds them up and applyTotals()
 * writes the sums into the contract. Lines can be stored before the contract is, which is why
 * dropUnsaved() exists.
 */
#include "contractpricing.h"

#include "database.h"
#include "dayrate.h"
#include "dberror.h"
#include "decimal.h"
#include "orderbook.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDateTime>

#include <algorithm>

namespace nor::contracts {

using columns::RecordValues;

const QString ContractPricing::kOrderKind = QStringLiteral("ÜCRETLENDİRME");
// Stored in OZELALAN. Reading and bulk removal both filter on it, so order lines without the mark
// are left alone even if they share the record number.
const QString ContractPricing::kMark = QStringLiteral("SZLŞMUCRT");
const QString ContractPricing::kWaiting = QStringLiteral("Beklemede");
const QString ContractPricing::kNoStock =
    QStringLiteral("Bu Kodu İle Herhangi Bir Stok Kartı Yok. Lütfen Kontrol Edeniz...");

namespace {

const QString kAnyCode = QStringLiteral("*");  // a craftsman trigger: any code orders the line

double num(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

void put(RecordValues& r, const char* column, const QVariant& v)
{
    r.set(QString::fromLatin1(column), v);
}

QDateTime day(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

// Links a contract field to the parameter row that holds its stock code. The row number also forms
// the mark of the line, so it must be unique in this list: two triggers on one row would remove
// each other's lines. Renumbering a row would leave stored lines under a mark nobody looks for.
const QList<ContractPricing::Trigger>& ContractPricing::triggers()
{
    const QString yes;  // the work items' yes word of row 19
    // An entry gives the field, the parameter row, the word that orders, the word that cancels and
    // the field with the count. Without a cancelling word, any other filled-in value cancels;
    // without a count field the quantity is 1.
    static const QList<Trigger> list = {
        {QStringLiteral("KOLONTESISATI"), 25, yes, {}, QStringLiteral("KOLANMT")},
        {QStringLiteral("KATKALORIFERI"), 26, yes, {}, QStringLiteral("KATKALORIFERISAYISI")},
        {QStringLiteral("DAIREICI"), 27, yes, {}, QStringLiteral("DAIREICISAYISI")},
        {QStringLiteral("TADILAT"), 28, yes, {}, {}},
        {QStringLiteral("KOMBIMONTAJ"), 29, yes, {}, QStringLiteral("KOMBIMONTAJSAYISI")},
        {QStringLiteral("RADYATORMONTAJI"), 30, yes, {}, QStringLiteral("RADYATORMONTAJISAYISI")},
        {QStringLiteral("SUTESISATI"), 32, yes, {}, {}},
        {QStringLiteral("PLASTIKTESISATDURUMU"), 33, yes, {}, {}},
        {QStringLiteral("SOBATESISATI"), 34, yes, {}, {}},
        {QStringLiteral("PROJECIZIMI"), 35, yes, {}, {}},
        {QStringLiteral("MONTAJ"), 45, yes, {}, {}},
        {QStringLiteral("SAYACDURUMU"), 37, QStringLiteral("Firma"), {}, {}},
        {QStringLiteral("ALARMCIHAZDURUMU"), 38, QStringLiteral("Evet"), QStringLiteral("Hayır"), {}},
        {QStringLiteral("SELONOITVANADURUMU"), 39, QStringLiteral("Evet"), QStringLiteral("Hayır"), {}},
        {QStringLiteral("REGULATORDURUMU"), 40, QStringLiteral("Evet"), QStringLiteral("Hayır"), {}},
        {QStringLiteral("DEPREMSENSORU"), 41, QStringLiteral("Evet"), QStringLiteral("Hayır"), {}},
        {QStringLiteral("USTAKODU"), 42, kAnyCode, {}, {}},
        {QStringLiteral("KOLONUSTAKODU"), 43, kAnyCode, {}, {}},
        {QStringLiteral("EKUSTAKODU"), 44, kAnyCode, {}, {}},
    };
    return list;
}

// Row 25 gives "OTO-25". The mark is kept in the line's MUHASEBEKODU, where an empty value means a
// line of the user's own.
QString ContractPricing::automaticMark(int row)
{
    return QStringLiteral("OTO-%1").arg(row);
}

// Besides describing the grid, this is the list of columns changeLine() accepts. The results of
// computeLine() shown here, such as TOPLAMTUTAR and KARORANI, are closed to typing because the
// next computation would overwrite them. The stock code is closed too: it changes with the whole
// card, through fillLine().
const QList<ContractPricing::GridColumn>& ContractPricing::gridColumns()
{
    static const QList<GridColumn> list = {
        {QStringLiteral("STOKKODU"), QStringLiteral("Kodu"), false, false},
        {QStringLiteral("STOKADI"), QStringLiteral("Sözleşme Kalemi"), true, false},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), true, false},
        {QStringLiteral("TUTAR"), QStringLiteral("Birim Fiyat"), true, false},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B"), true, false},
        {QStringLiteral("BIRIM"), QStringLiteral("Birim"), true, false},
        {QStringLiteral("DOVIZKURU"), QStringLiteral("Döviz kuru"), true, true},
        {QStringLiteral("ISKONTOORANI"), QStringLiteral("Isk%"), true, false},
        {QStringLiteral("KDVORANI"), QStringLiteral("Kdv %"), true, false},
        {QStringLiteral("MARKA"), QStringLiteral("Marka"), true, false},
        {QStringLiteral("URETICI"), QStringLiteral("Üretici"), true, false},
        {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu"), true, false},
        {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("Toplam tutar"), false, false},
        {QStringLiteral("ALISISKONTOOARANI"), QStringLiteral("A.İsk %"), true, false},
        {QStringLiteral("ALISBIRIMFIYATI"), QStringLiteral("A.Birim Fiyat"), true, false},
        {QStringLiteral("ALISDOVIZKURU"), QStringLiteral("A.Doviz Kuru"), true, true},
        {QStringLiteral("ALISTOPLAMTUTARI"), QStringLiteral("A.Toplam Tutar"), false, false},
        {QStringLiteral("KARTUTARI"), QStringLiteral("Kar Tutarı"), false, false},
        {QStringLiteral("KARORANI"), QStringLiteral("Kar %"), false, false},
    };
    return list;
}

// Wider than triggers(): SATISISI, KLIMAMONTAJI, SOHBENMONTAJI and FULLTESISAT have no trigger, so
// ticking them does not add a line.
const QStringList& ContractPricing::workItemBoxes()
{
    static const QStringList list = {
        QStringLiteral("KOLONTESISATI"), QStringLiteral("KATKALORIFERI"),
        QStringLiteral("DAIREICI"),      QStringLiteral("TADILAT"),
        QStringLiteral("KOMBIMONTAJ"),   QStringLiteral("RADYATORMONTAJI"),
        QStringLiteral("SUTESISATI"),    QStringLiteral("PLASTIKTESISATDURUMU"),
        QStringLiteral("SOBATESISATI"),  QStringLiteral("PROJECIZIMI"),
        QStringLiteral("MONTAJ"),        QStringLiteral("SATISISI"),
        QStringLiteral("KLIMAMONTAJI"),  QStringLiteral("SOHBENMONTAJI"),
        QStringLiteral("FULLTESISAT"),
    };
    return list;
}

// An unset yes word matches nothing. Without that test a blank field would equal a blank parameter
// and count as ordered.
bool ContractPricing::ordered(const QString& text, const QString& yesWord)
{
    const QString yes = yesWord.trimmed();
    return !yes.isEmpty() && text.trimmed() == yes;
}

// Swaps between the two words and gives no value when it cannot decide: a word is not set, or the
// text is neither of them. With "E" and "H", "E " becomes "H", while a text such as "X" is left
// for the caller to deal with.
std::optional<QString> ContractPricing::toggled(const QString& text, const QString& yesWord, const QString& noWord)
{
    const QString yes = yesWord.trimmed(), no = noWord.trimmed(), now = text.trimmed();
    if (yes.isEmpty() || no.isEmpty()) return std::nullopt;
    if (now == yes) return no;
    if (now == no) return yes;
    return std::nullopt;
}

const columns::TableRecords& ContractPricing::records()
{
    return orders::OrderBook::contractLines();
}

// Derives the amounts of one line and returns an empty text, or a message for the user when the
// line cannot be computed. Both refusals come before the first value is written, so a refused line
// keeps its former amounts. Example: quantity 2, price 100, rate 30, discounts of 10 and 5 percent
// and VAT of 20 percent give gross 6000, net 5130, VAT 1026 and total 6156.
QString ContractPricing::computeLine(RecordValues& line, const QDate& today)
{
    const double rate = num(line, "DOVIZKURU");
    // The total is divided by the rate further down to get the amount in the line's own currency.
    if (rate == 0.0) return QStringLiteral("Döviz kuru 0 olamaz: ") + line.text(QStringLiteral("STOKKODU"));
    const double quantity = num(line, "MIKTAR");
    // TUTAR is the price in the line's currency; from here on the amounts are in local money.
    const double unitPrice = num(line, "TUTAR") * rate;
    const double gross = quantity * unitPrice;
    const double discount = num(line, "ISKONTOORANI") / 100.0 * gross;
    // The second discount is taken from what the first one left: 5 percent of 5400 is 270, not 5
    // percent of 6000.
    const double discount2 = num(line, "ISKONTOORANI2") / 100.0 * (gross - discount);
    const double net = gross - (discount2 + discount);
    const double vat = num(line, "KDVORANI") / 100.0 * net;
    const double total = vat + net;
    const double saleDays = num(line, "SATISVADEGUN");
    const double purchaseDays = num(line, "ALISVADEGUN");
    const double dayDifference = saleDays - purchaseDays;
    // Without a purchase price the cost is set equal to the sale, so the line shows neither profit
    // nor loss.
    double purchaseTotal = total;
    double profit = 0.0;
    double profitRate = 0.0;
    if (const double purchasePrice = num(line, "ALISBIRIMFIYATI"); purchasePrice > 0.0) {
        // The purchase side includes VAT as the sale total does, so the two can be compared. At a
        // purchase price of 80, a discount of 25 percent and a rate of 30, the example costs 1.2 *
        // 0.75 * 2 * 80 * 30 = 4320.
        purchaseTotal = (num(line, "KDVORANI") / 100.0 + 1.0) * (1.0 - num(line, "ALISISKONTOOARANI") / 100.0) *
                        quantity * purchasePrice * num(line, "ALISDOVIZKURU");
        // A quantity of 0, a purchase rate of 0 or a purchase discount of 100 percent leads here;
        // the margin below divides by this total.
        if (purchaseTotal == 0.0)
            return QStringLiteral("Alış toplamı 0 olamaz: ") + line.text(QStringLiteral("STOKKODU"));
        profit = total - purchaseTotal;
        // The margin is measured on the cost, not on the sale: 6156 / 4320 is 1.425, hence 42.5
        // percent.
        profitRate = total / purchaseTotal * 100.0 - 100.0;
    }
    put(line, "BIRIMFIYATI", unitPrice);
    put(line, "BURUTTUTAR", gross);
    put(line, "ISKONTOTUTARI", discount);
    put(line, "ISKONTOTUTARI2", discount2);
    put(line, "NETTUTAR", net);
    put(line, "KDVTUTARI", vat);
    put(line, "TOPLAMTUTAR", total);
    put(line, "DOVIZLITUTAR", total / rate);
    put(line, "KALANMIKTAR", quantity);
    put(line, "TESLIMMIKTARI", 0.0);
    put(line, "VADEGUNFARKI", dayDifference);
    // Due dates count from the day passed in, not from a date stored on the line, so recomputing
    // on a later day moves them. A fraction of a day is cut off.
    put(line, "VADETARIHI", day(today.addDays(static_cast<qint64>(saleDays))));
    put(line, "ALIMVADETARIHI", day(today.addDays(static_cast<qint64>(purchaseDays))));
    // The percentage applies to each 30 days between the sale and purchase terms. With 3 percent,
    // 60 days and a total of 6156 the surcharge is 369.36, which gives 6525.36; a purchase term
    // longer than the sale term lowers the amount instead.
    put(line, "VADELITUTAR", num(line, "GUNVADEORANI") / 100.0 * total * (dayDifference / 30.0) + total);
    put(line, "MIKTAR2", num(line, "BIRIMCARPANI") * quantity);
    put(line, "ALISTOPLAMTUTARI", purchaseTotal);
    put(line, "KARTUTARI", profit);
    put(line, "KARORANI", profitRate);
    return {};
}

// Local money, or a blank currency, has the rate 1 and does not ask for a day's rate. For other
// currencies a refusal is thrown as DbError, which also stops the line or the sync that needed the
// price.
double ContractPricing::rateFor(const QString& currency, double current)
{
    const QString c = currency.trimmed();
    if (c == QLatin1String("TL") || c == QLatin1String("YTL") || c.isEmpty()) return 1.0;
    // A foreign price is turned into local money at the day's rate, taken by
    // the caller (dayRate); a line never takes a stand-in 1.
    const shell::DayRate::Outcome taken = shell::DayRate(m_db, m_tr).rateFor(c, m_today, std::nullopt);
    if (!taken.refusal.isEmpty()) throw DbError(taken.refusal);
    // The passed rate is used only when the lookup neither refused nor returned a value.
    return taken.rate.value_or(current);
}

// Adds up the stored results of computeLine() and does not recompute, so the lines must be up to
// date. Cost and profit include VAT, because the line totals behind them do.
PricingTotals ContractPricing::totals(const QList<RecordValues>& lines)
{
    PricingTotals t;
    t.hasLines = !lines.isEmpty();
    for (const RecordValues& l : lines) {
        t.gross += num(l, "BURUTTUTAR");
        t.discount += num(l, "ISKONTOTUTARI") + num(l, "ISKONTOTUTARI2");
        t.vat += num(l, "KDVTUTARI");
        t.cost += num(l, "ALISTOPLAMTUTARI");
        t.profit += num(l, "KARTUTARI");
    }
    t.net = t.gross - t.discount;
    return t;
}

// Writes the sums into the contract. A net of 5130 and VAT of 1026 give GENELTOPLAM 6156; a
// contract discount of 156 makes TOPLAMBEDEL 6000 and lowers a profit of 1836 to 1680, which again
// is 6000 less the cost of 4320.
void ContractPricing::applyTotals(RecordValues& contract, const PricingTotals& t)
{
    // A contract without lines keeps the price typed into it; going on would set it to zero less
    // the discount.
    if (!t.hasLines) return;
    // The contract's amounts to the kuruş as stored, each total the sum of its rounded parts.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    // The discount given on the contract as a whole. The lines have a column of the same name,
    // already taken off in the net.
    const double contractDiscount = kurus(num(contract, "ISKONTOTUTARI"));
    // Rounding the parts first makes the total agree with the figures shown beside it: 0.004 and
    // 0.004 add up to 0.00 here, where rounding their sum would give 0.01.
    const double total = kurus(kurus(t.net) + kurus(t.vat));
    put(contract, "GENELTOPLAM", total);
    put(contract, "TOPLAMBEDEL", kurus(total - contractDiscount));
    put(contract, "SOZLESMEMALIYETI", kurus(t.cost));
    put(contract, "SOZLESMEKARTUTARI", kurus(kurus(t.profit) - contractDiscount));
}

// The day is fixed for the life of the object, so the rates it asks for and the dates it writes
// agree even if midnight passes.
ContractPricing::ContractPricing(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_today(today)
{}

// Reads the contract's marked lines, oldest key first. A contract without a key or without a
// customer has none, and the database is not asked.
QList<RecordValues> ContractPricing::lines(const RecordValues& contract)
{
    QList<RecordValues> out;
    if (contract.key <= 0 || contract.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) return out;
    Query q(m_db, m_tr);
    // "KAYITNO + 0": the few lines of one contract are sorted after the
    // SIPARISKAYITNO index finds them; ordered by KAYITNO itself the engine
    // walks the company's whole order-line key index instead.
    q.prepare(
        QStringLiteral("select * from SIPARISHAREKETI where SIPARISKAYITNO = :key and SIRKETKODU = :company "
                       "and OZELALAN = :mark order by KAYITNO + 0"));
    q.bind(QStringLiteral("key"), static_cast<double>(contract.key));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.bind(QStringLiteral("mark"), kMark);
    q.execute();
    while (q.next()) out << records().fromQuery(q);
    return out;
}

// Gives a line with its defaults, not yet stored and without a key. Callers lay the stock card's
// values over it and then set the quantity.
RecordValues ContractPricing::newLine(const RecordValues& contract) const
{
    RecordValues l;
    const QDateTime today = day(m_today);
    for (const char* d : {"TESLIMTARIHI", "SIPARISTARIHI", "DEGISTIRMETARIHI", "VADETARIHI", "ALIMVADETARIHI"})
        put(l, d, today);
    put(l, "SIPARISNO", QString::number(contract.key));
    put(l, "SIPARISKAYITNO", static_cast<double>(contract.key));
    put(l, "CARIKOD", contract.text(QStringLiteral("CARIKOD")));
    put(l, "KULLANICI", m_ctx.kullanici);
    put(l, "SIPARISTURU", kOrderKind);
    put(l, "SIRKETKODU", m_ctx.aktifsirketkodu);
    // These must not start at 0: computeLine() refuses a rate of 0, and a quantity or purchase
    // rate of 0 would bring the purchase total to 0.
    for (const char* one : {"DOVIZKURU", "MIKTAR", "ALISDOVIZKURU", "OZELCARPAN1", "OZELCARPAN2", "OZELCARPAN3"})
        put(l, one, 1.0);
    for (const char* zero : {"ISKONTOORANI2", "ISKONTOTUTARI2", "ALISVADEGUN", "SATISVADEGUN", "VADEGUNFARKI",
                             "GUNVADEORANI", "VADELITUTAR"})
        put(l, zero, 0.0);
    put(l, "OZELALAN", kMark);
    put(l, "SONUC", kWaiting);
    return l;
}

// Looks up one stock card and returns its values under the names of the line's columns, so that
// callers can copy them over a line as they are. Quantity is not among them.
std::optional<RecordValues> ContractPricing::stockValues(const QString& byColumn, const QVariant& value)
{
    // The column is one of two fixed names, never the caller's text.
    const QString where = byColumn == QLatin1String("KAYIT_NO") ? QStringLiteral("KAYIT_NO") : QStringLiteral("STOKNO");
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral(
            "select STOKNO, BIRIM, SATISFIYATI1, MALZEMEADI, MARKA, KDV, PARABIRIMI, BIRIMCARPANI, IKINCIBIRIM, "
            "GRUPKODU, URETICI, SATISISKONTOORANI, ALISFIYATI1, ALISISKONTOORANI, SATISKARORANI from STOK where ") +
        where + QStringLiteral(" = :v and SIRKETKODU = :company"));
    q.bind(QStringLiteral("v"), value);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    QList<QVariantList> found;
    while (q.next()) {
        QVariantList row;
        // The positions follow the select list above; a column added there shifts the numbers used
        // below and this count of 15.
        for (int i = 0; i < 15; ++i) row << q.value(i);
        found << row;
    }
    q.close();
    // A code no card holds, or several cards hold, prices nothing.
    if (found.size() != 1) return std::nullopt;
    const QVariantList& s = found.first();
    // A missing price or percentage on the card counts as 0, so the line gets a number instead of
    // a null.
    const auto amount = [&s](int i) { return s.at(i).isNull() ? 0.0 : s.at(i).toDouble(); };
    RecordValues l;
    put(l, "STOKKODU", s.at(0));
    put(l, "BIRIM", s.at(1));
    put(l, "TUTAR", amount(2));
    put(l, "STOKADI", s.at(3));
    put(l, "MARKA", s.at(4));
    put(l, "KDVORANI", amount(5));
    put(l, "PARABIRIMI", s.at(6));
    put(l, "BIRIMCARPANI", s.at(7));
    put(l, "IKINCIBIRIM", s.at(8));
    put(l, "GRUPKODU", s.at(9));
    put(l, "URETICI", s.at(10));
    put(l, "ISKONTOORANI", amount(11));
    put(l, "ALISBIRIMFIYATI", amount(12));
    put(l, "ALISISKONTOOARANI", amount(13));
    // A starting value only: computeLine() replaces it with the margin worked out from the line's
    // own totals.
    put(l, "KARORANI", amount(14));
    // The sale price is turned into local money at the rate of the object's day. A foreign
    // currency with a refused rate throws here, before anything is stored.
    put(l, "DOVIZKURU", rateFor(s.at(6).toString(), 1.0));
    return l;
}

// Takes the line by value, since computing it changes it and the caller's copy should stay as it
// was. Returns the new line's key.
qint64 ContractPricing::insertLine(RecordValues l)
{
    (void)computeLine(l, m_today);
    UnitOfWork unit(m_tr);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCSIPARISHAREKETI"));
    orders::OrderBook(m_db, m_tr).insertContractLine(key, l);
    unit.commit();
    return key;
}

// Adds a line for a stock code; false means that not exactly one card has the code, and nothing
// was stored. With a mark the line belongs to a trigger, without one to the user.
bool ContractPricing::addLine(const RecordValues& contract, const QString& stockCode, double quantity,
                              const QString& mark)
{
    const std::optional<RecordValues> stock = stockValues(QStringLiteral("STOKNO"), stockCode);
    if (!stock) return false;
    RecordValues l = newLine(contract);
    // The card goes over the defaults, not under them: otherwise the rate of 1 from newLine()
    // would replace the day's rate.
    for (auto it = stock->values.cbegin(); it != stock->values.cend(); ++it) l.set(it.key(), it.value());
    put(l, "MIKTAR", quantity);
    if (!mark.isEmpty()) put(l, "MUHASEBEKODU", mark);
    (void)insertLine(l);
    return true;
}

// For a card picked from a list, found by its record key instead of its code. No mark is set, so
// syncAutomatic() leaves the line alone.
std::optional<qint64> ContractPricing::addPickedLine(const RecordValues& contract, qint64 stockKey, double quantity)
{
    const std::optional<RecordValues> stock = stockValues(QStringLiteral("KAYIT_NO"), stockKey);
    if (!stock) return std::nullopt;
    RecordValues l = newLine(contract);
    for (auto it = stock->values.cbegin(); it != stock->values.cend(); ++it) l.set(it.key(), it.value());
    put(l, "MIKTAR", quantity);
    return insertLine(l);
}

// Searches the contract's own lines rather than asking by key alone, so a key from another
// contract or company, or of an unmarked order line, is not found.
std::optional<RecordValues> ContractPricing::line(const RecordValues& contract, qint64 lineKey)
{
    for (const RecordValues& l : lines(contract))
        if (l.key == lineKey) return l;
    return std::nullopt;
}

// Puts another stock card on an existing line. The card's values replace the line's, while the
// quantity and anything else the card does not supply stay. Returns false, with nothing changed,
// if the line or the card is not found.
bool ContractPricing::fillLine(const RecordValues& contract, qint64 lineKey, qint64 stockKey)
{
    std::optional<RecordValues> l = line(contract, lineKey);
    const std::optional<RecordValues> stock = stockValues(QStringLiteral("KAYIT_NO"), stockKey);
    if (!l || !stock) return false;
    for (auto it = stock->values.cbegin(); it != stock->values.cend(); ++it) l->set(it.key(), it.value());
    // A card picked over a line makes it the user's own line.
    l->set(QStringLiteral("MUHASEBEKODU"), QVariant());
    (void)computeLine(*l, m_today);
    UnitOfWork unit(m_tr);
    RecordValues change = *l;
    // The company is handed over as an argument of its own, so it is taken out of the values to be
    // written.
    change.values.remove(QStringLiteral("SIRKETKODU"));
    orders::OrderBook(m_db, m_tr).updateContractLine(change, m_ctx.aktifsirketkodu);
    unit.commit();
    return true;
}

// Stores one value typed into the grid and recomputes the line. An empty result means it was
// stored; otherwise the text is a message for the user and the stored line is unchanged.
QString ContractPricing::changeLine(const RecordValues& contract, qint64 lineKey, const QString& column,
                                    const QVariant& value)
{
    // The column name comes from the caller, so it must be one the grid offers as editable before
    // it is used.
    const auto shown = std::find_if(gridColumns().cbegin(), gridColumns().cend(),
                                    [&column](const GridColumn& c) { return c.column == column; });
    if (shown == gridColumns().cend() || !shown->editable) return QStringLiteral("Bu alan değiştirilemez: ") + column;
    // A column unknown to the table description, or one without a width, passes without a length
    // check.
    const columns::TableColumn* c = records().column(column);
    if (c && c->type == columns::ColumnType::Text && c->width > 0 && value.toString().size() > c->width)
        return shown->caption + QStringLiteral(" en çok %1 karakter olabilir.").arg(c->width);
    std::optional<RecordValues> l = line(contract, lineKey);
    if (!l) return QStringLiteral("Satır bulunamadı: başka bir kullanıcı silmiş olabilir.");
    l->set(column, value);
    // The value is tried on a copy read from the database. A rate of 0, for instance, is refused
    // here, before the update is reached.
    if (const QString refused = computeLine(*l, m_today); !refused.isEmpty()) return refused;
    UnitOfWork unit(m_tr);
    RecordValues change = *l;
    change.values.remove(QStringLiteral("SIRKETKODU"));
    orders::OrderBook(m_db, m_tr).updateContractLine(change, m_ctx.aktifsirketkodu);
    unit.commit();
    return {};
}

// Replaces a trigger's line outright, with quantity 1, whatever the user changed on it. True also
// covers the cases with nothing to do: no code set for the row, or a contract without key or
// customer. False means the code has no single card; the old line is removed all the same.
bool ContractPricing::replaceAutomatic(const RecordValues& contract, const QStringList& parameters, int row)
{
    const QString code = parameters.value(row - 1).trimmed();
    if (code.isEmpty() || contract.key <= 0 || contract.text(QStringLiteral("CARIKOD")).trimmed().isEmpty())
        return true;
    UnitOfWork unit(m_tr);
    removeAutomatic(contract, automaticMark(row));
    const bool added = addLine(contract, code, 1.0, automaticMark(row));
    unit.commit();
    return added;
}

// Reads a card's code, name and brand only. No price is involved, so this works even when the
// day's rate for the card's currency is missing.
std::optional<ApplianceChoice> ContractPricing::stockCard(qint64 stockKey)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select STOKNO, MALZEMEADI, MARKA from STOK where KAYIT_NO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), stockKey);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    return ApplianceChoice{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void ContractPricing::removeLine(const RecordValues& contract, qint64 lineKey)
{
    UnitOfWork unit(m_tr);
    // The contract key and the mark go along with the line key, which ties the removal to a priced
    // line of this contract.
    orders::OrderBook(m_db, m_tr).removeMarkedLine(m_ctx.aktifsirketkodu, contract.key, lineKey, kMark);
    unit.commit();
}

// Clears up after a contract window closed without saving. The lines are stored as they are added,
// so they would otherwise stay behind under a key that has no contract.
void ContractPricing::dropUnsaved(qint64 contractKey)
{
    if (contractKey <= 0) return;
    UnitOfWork unit(m_tr);
    // Only the lines of a contract that was never saved.
    if (Query::scalar(
            m_db, m_tr,
            QStringLiteral("select count(*) from SOZLESME where KAYITNO = :contract and SIRKETKODU = :company"),
            {{QStringLiteral("contract"), contractKey}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}})
            .toLongLong() == 0)
        orders::OrderBook(m_db, m_tr).removeMarkedLines(m_ctx.aktifsirketkodu, contractKey, kMark);
    unit.commit();
}

// Opens no unit of work itself; both callers have one open, so that the removal and the new line
// that may follow are committed together.
void ContractPricing::removeAutomatic(const RecordValues& contract, const QString& mark)
{
    orders::OrderBook(m_db, m_tr).removeMarkedLines(m_ctx.aktifsirketkodu, contract.key, kMark, mark);
}

// Brings the automatic lines into step with the contract's fields and returns the codes that could
// not be added, so the user can be told. A missing card does not stop the other triggers. Example:
// if KOLONTESISATI holds the yes word, row 25 holds a stock code and KOLANMT is 12, a line of
// quantity 12 marked "OTO-25" is added.
QStringList ContractPricing::syncAutomatic(const RecordValues& contract, const QStringList& parameters)
{
    QStringList missing;
    if (contract.key <= 0 || contract.text(QStringLiteral("CARIKOD")).trimmed().isEmpty()) return missing;
    // Rows count from 1 and the list from 0. A row beyond the end of the list reads as empty, the
    // same as one not filled in.
    const auto parameter = [&parameters](int row) { return parameters.value(row - 1).trimmed(); };
    const QString yes = parameter(19);
    UnitOfWork unit(m_tr);
    // Read once before the loop. That is enough because each trigger has its own mark, so what one
    // of them adds or removes does not matter to the next.
    const QList<RecordValues> stored = lines(contract);
    for (const Trigger& t : triggers()) {
        const QString code = parameter(t.row);
        const QString value = contract.text(t.column).trimmed();
        // An empty field or an unset code decides nothing: no line is added, and one already there
        // stays.
        if (code.isEmpty() || value.isEmpty()) continue;
        const QString mark = automaticMark(t.row);
        const QString orders = t.add.isEmpty() ? yes : t.add;
        // The test for an empty word matters when row 19 is not set: the triggers that depend on
        // it then order nothing.
        const bool wanted = orders == kAnyCode || (!orders.isEmpty() && value == orders);
        if (!wanted) {
            // A trigger with a cancelling word removes its line on that word alone; SAYACDURUMU,
            // which has none, loses its line on any filled-in value other than "Firma".
            if (t.remove.isEmpty() || value == t.remove) removeAutomatic(contract, mark);
            continue;
        }
        double quantity = t.quantity.isEmpty() ? 1.0 : contract.number(t.quantity);
        // A count left empty or typed as 0 still means the work was ordered, so one unit is
        // priced.
        if (quantity <= 0.0) quantity = 1.0;
        const RecordValues* own = nullptr;
        for (const RecordValues& l : stored)
            if (l.text(QStringLiteral("MUHASEBEKODU")) == mark && l.text(QStringLiteral("STOKKODU")) == code) own = &l;
        // The line is there: it keeps its quantity, which the user may have
        // typed on it; the count only sets the quantity of a new line.
        if (own) continue;
        // Another stock code for the trigger: its old line goes first.
        removeAutomatic(contract, mark);
        if (!addLine(contract, code, quantity, mark)) missing << code;
    }
    unit.commit();
    return missing;
}

// Rewrites the lines for a contract being saved, so that a customer changed since they were added
// reaches them too, and returns them recomputed, ready for totals(). An empty list can mean a
// refusal or a contract without lines; the caller tells them apart by the problem text.
QList<RecordValues> ContractPricing::repost(const RecordValues& contract, QString* problem)
{
    UnitOfWork unit(m_tr);
    QList<RecordValues> out = lines(contract);
    for (RecordValues& l : out) {
        put(l, "SIPARISNO", QString::number(contract.key));
        // The lines are dated anew on each save, on the same day from which computeLine() counts
        // the due dates.
        put(l, "SIPARISTARIHI", day(m_today));
        put(l, "CARIKOD", contract.text(QStringLiteral("CARIKOD")));
        put(l, "SIPARISKAYITNO", static_cast<double>(contract.key));
        put(l, "SIPARISTURU", kOrderKind);
        put(l, "OZELALAN", kMark);
        put(l, "SONUC", kWaiting);
        put(l, "KULLANICI", m_ctx.kullanici);
        put(l, "DEGISTIRMETARIHI", day(m_today));
        put(l, "SIRKETKODU", m_ctx.aktifsirketkodu);
        // A line that cannot be computed leaves the whole save undone.
        if (const QString refused = computeLine(l, m_today); !refused.isEmpty()) {
            if (problem) *problem = refused;
            return {};
        }
        // The company is dropped from the copy only; the returned line keeps it.
        RecordValues change = l;
        change.values.remove(QStringLiteral("SIRKETKODU"));
        orders::OrderBook(m_db, m_tr).updateContractLine(change, m_ctx.aktifsirketkodu);
    }
    unit.commit();
    return out;
}

}  // namespace nor::contracts
