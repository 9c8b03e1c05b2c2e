/*
 * Keeps packaging orders in the database: a header in SIPARIS and its lines in AMBALAJHAREKET,
 * tied together by SIPARISKAYITNO. An order starts from newOrder and newLine, its lines are priced
 * by takeStock and computeLine, and save then checks the whole, recomputes the totals and replaces
 * the stored lines in one unit of work. toInvoice and toDeliveryNote read a stored order back,
 * build the other document from it, post it and mark the order in the same unit. The queries run
 * in the database's default transaction and are limited to the company of the login context.
 */
#include "packagingorders.h"

#include "accountcard.h"
#include "blacklist.h"
#include "currencytotals.h"
#include "currencytotalstable.h"
#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "deliverynoteerror.h"
#include "deliverynoteposting.h"
#include "deliverynotesettings.h"
#include "explosion.h"
#include "frameparameters.h"
#include "invoiceheaderlookups.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "linearithmetic.h"
#include "moneycolumns.h"
#include "orderbook.h"
#include "orderconversion.h"
#include "ordersettings.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "recipebook.h"
#include "sqltext.h"
#include "stockledgererror.h"
#include "storedtext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::production {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::TableColumn;
using columns::textColumn;
using shell::RecordOutcome;

const QString PackagingOrders::kSaved = QStringLiteral("SİPARİŞ BAŞARIYLA KAYDEDİLDİ.");
const QString PackagingOrders::kNoLines =
    QStringLiteral("Siparişe Hiç Stok Girişi Yapmamışsınız. Boş Sipariş Giremessiniz ! ");
const QString PackagingOrders::kSecondInvoice = orders::ordertext::kSecondInvoice;
const QString PackagingOrders::kConverted = QStringLiteral(
    "Sipariş Faturalaştırıldı. Kaydı Tamamlamak İçin Fatura Modülünde Değiştire (F4) Basın ve  Kaydete (F5) "
    "Tıklayın.  ");
const QString PackagingOrders::kNoted =
    QStringLiteral("Sipariş İrsaliyeleştirildi. İrsaliye Stok Hareketleriyle Birlikte Kaydedildi.");
const QString PackagingOrders::kCopied =
    QStringLiteral("Kaydın Kopyası Oluşturuldu.Siparişi Değiştirip sonrasında Kaydete Basarak İşlemi Tamamlayınız");
const QString PackagingOrders::kAllLocked = QStringLiteral("Tüm Kayıtlar Kilitlendi.");
const QString PackagingOrders::kNewOrder = QStringLiteral("YENİ SİPARİŞ");
const QString PackagingOrders::kSavedOrder = QStringLiteral("ESKİ SİPARİŞ");
const QString PackagingOrders::kSalesOrder = QStringLiteral("SATIŞ SİPARİŞİ");
const QString PackagingOrders::kPurchaseOrder = QStringLiteral("ALIM SİPARİŞİ");
const QString PackagingOrders::kSalesQuote = QStringLiteral("SATIŞ TEKLİFİ");

namespace {

// Header keys and line keys come from two separate generators. A save draws one header key, and
// only if the header has none, but a fresh block of line keys each time.
const QString kGeneratorPackaging = QStringLiteral("AUTOINCSIPARIS");
const QString kLineGeneratorPackaging = QStringLiteral("AUTOINCAMBALAJHAREKET");
// Written to EVRAKCINSI by newOrder and again by save. changeRefusal turns away an order whose
// kind is filled with any other text.
const QString kKind = QStringLiteral("SPRS");
// The per-currency totals are filed under this kind, not under kKind. The write in save, the read
// in currencyTotals and the delete in remove must all use it, or the totals of an order are no
// longer found.
const QString kTotalsKind = QStringLiteral("SPR");
const QString kNumberTaken = QStringLiteral("Bu Sipariş No Daha Önce Kullanılmış. Başka Bir Sipariş No Veriniz");
const QString kNotAllowed = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");

TableColumn keyColumnPackaging()
{
    return {QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("KAYITNO")};
}

double numberPackaging(const RecordValues& r, const char* column)
{
    return r.number(QLatin1String(column));
}

// Midnight of the day. The statements compare dates for equality, as in SIPARISTARIHI = :today, so
// a time of day left in a value would make them miss the row.
QDateTime dayOfPackaging(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// The header fields every line carries.
const char* const kFromHeaderPackaging[] = {"SIPARISNO", "SIPARISTARIHI", "SIPARISTURU", "CARIKOD", "CARIUNVAN"};

// A line is empty when its stock code, stock name, quantity and price are all blank. Other filled
// columns do not count, because newLine already presets some of them, such as the rate and the
// result, and an untouched grid row would otherwise be saved as a line.
bool isEmptyLinePackaging(const RecordValues& line)
{
    for (auto it = line.values.cbegin(); it != line.values.cend(); ++it) {
        if (it.key() == QLatin1String("STOKKODU") || it.key() == QLatin1String("STOKADI") ||
            it.key() == QLatin1String("MIKTAR") || it.key() == QLatin1String("TUTAR"))
            if (!line.isBlank(it.key())) return false;
    }
    return true;
}

// What one unit of the line's currency is worth in TL: 1 for a TL line, a
// USD or EURO line's own rate, none while it has none (empty, 0 or the new
// line's 1 is no rate).
std::optional<double> tlRateOf(const RecordValues& l)
{
    if (!shell::DayRate::isForeign(l.text(QStringLiteral("PARABIRIMI")))) return 1.0;
    const double rate = numberPackaging(l, "DOVIZKURU");
    if (!shell::DayRate::isGiven(rate)) return std::nullopt;
    return rate;
}

// A line's price in its own currency: a line typed with its TL unit price
// only keeps that price, at the line's rate, so an invoice or a note made
// from it is not priced at 0. A foreign line without a rate has none.
double linePrice(const RecordValues& l)
{
    // A TUTAR other than 0 is taken as it stands. Otherwise a TL price of 350 at a rate of 35
    // gives 10, and a TL line gives its BIRIMFIYATI unchanged, since its rate is 1.
    if (numberPackaging(l, "TUTAR") != 0.0) return numberPackaging(l, "TUTAR");
    const std::optional<double> rate = tlRateOf(l);
    return rate ? numberPackaging(l, "BIRIMFIYATI") / *rate : 0.0;
}

// A packaging line in the shape the invoice and the per-currency sums take.
invoicing::InvoiceLine invoiceLineOf(const RecordValues& l)
{
    // Copies only what the line itself knows. The fields that tie it to a document, such as the
    // invoice number, date and account, are left at their defaults here and filled in by
    // toInvoice; the currency sums in save do without them.
    invoicing::InvoiceLine i;
    i.STOKKODU = l.text(QStringLiteral("STOKKODU"));
    i.STOKADI = l.text(QStringLiteral("STOKADI"));
    i.MARKA = l.text(QStringLiteral("MARKA"));
    i.GRUPKODU = l.text(QStringLiteral("GRUPKODU"));
    i.MIKTAR = numberPackaging(l, "MIKTAR");
    i.BIRIM = l.text(QStringLiteral("BIRIM"));
    i.BIRIMFIYATI = numberPackaging(l, "BIRIMFIYATI");
    i.KDVORANI = numberPackaging(l, "KDVORANI");
    i.KDVTUTARI = numberPackaging(l, "KDVTUTARI");
    i.ISKONTOORANI = numberPackaging(l, "ISKONTOORANI");
    i.ISKONTOTUTARI = numberPackaging(l, "ISKONTOTUTARI");
    i.ISKONTOORANI2 = numberPackaging(l, "ISKONTOORANI2");
    i.ISKONTOTUTARI2 = numberPackaging(l, "ISKONTOTUTARI2");
    // A line without a currency is named TL, so that it is not handed on to the invoice or the
    // sums with an empty one.
    i.PARABIRIMI =
        l.text(QStringLiteral("PARABIRIMI")).isEmpty() ? QStringLiteral("TL") : l.text(QStringLiteral("PARABIRIMI"));
    // 0 tells the receiver that the rate is missing. A 1 in its place would value a foreign line
    // as if its price were in TL.
    i.DOVIZKURU = tlRateOf(l).value_or(0.0);
    i.TUTAR = linePrice(l);
    i.BURUTTUTAR = numberPackaging(l, "BURUTTUTAR");
    i.TOPLAMTUTAR = numberPackaging(l, "TOPLAMTUTAR");
    i.NETTUTAR = numberPackaging(l, "NETTUTAR");
    return i;
}

QList<invoicing::InvoiceLine> invoiceLinesOf(const QList<RecordValues>& lines)
{
    QList<invoicing::InvoiceLine> out;
    for (const RecordValues& l : lines) out << invoiceLineOf(l);
    return out;
}

}  // namespace

QList<shell::ParameterDef> PackagingSettings::definitions()
{
    // Takes over the order window's definitions and changes a single default. The list counts from
    // 0 and the parameters from 1, so index 14 is parameter 15; the list taken over must hold at
    // least that many entries.
    QList<shell::ParameterDef> defs = orders::OrderSettings::definitions();
    defs[14].defaultValue = QStringLiteral("E");  // 15 "Birimcarpani x miktar"
    return defs;
}

// What a parameter is worth when its stored text is blank. A position not listed here stays empty,
// and the comparison in fromParameters decides: a test for not "H" then reads as on, a test for
// "E" as off. A new position therefore needs an entry only when that outcome is not the wanted
// one.
QHash<int, QString> PackagingSettings::emptyValues()
{
    return {{34, QStringLiteral("0")}, {44, QStringLiteral("H")},       {45, QStringLiteral("H")},
            {50, QStringLiteral("H")}, {51, QStringLiteral("SİPARİŞ")}, {52, QStringLiteral("E")},
            {53, QStringLiteral("E")}};
}

// Turns the stored texts into named settings. Positions count from 1 and the list from 0, and a
// position beyond the end of the list reads as empty, so a short or empty list gives the defaults
// instead of failing.
PackagingSettings PackagingSettings::fromParameters(const QStringList& v)
{
    const QHash<int, QString> empty = emptyValues();
    const auto at = [&](int position) {
        const QString value = v.value(position - 1).trimmed();
        return value.isEmpty() ? empty.value(position) : value;
    };
    PackagingSettings s;
    // A blank takes "H" from emptyValues, so numbering by count is the default. Any other text
    // switches nextNumber to numbers made from the date and time.
    s.numberByCount = at(50) == QLatin1String("H");
    s.creditCheck = at(56) == QLatin1String("E");
    s.blackListCheck = at(57) == QLatin1String("E");
    s.zeroPriceAllowed = at(18) != QLatin1String("H");
    s.todayOnly = at(45) == QLatin1String("E");
    // The empty case is spelled out because position 55 has no entry in emptyValues; without it a
    // blank would list the oldest order first.
    s.newestFirst = at(55).isEmpty() || at(55) == QLatin1String("E");
    s.ownOnly = at(44) == QLatin1String("E");
    s.maximized = at(4) != QLatin1String("0");
    s.purchaseTotals = at(26) != QLatin1String("H");
    s.stockWordSearch = at(35) == QLatin1String("E");
    s.priceFormat = at(3);
    s.searchColumn = at(36);
    s.vatRate = at(14);
    s.title = at(51);
    // The line columns each "0" switch hides.
    const std::pair<int, QStringList> switches[] = {
        {5, {QStringLiteral("ISKONTOORANI2")}},
        {6, {QStringLiteral("ISKONTOORANI")}},
        {7, {QStringLiteral("KDVORANI")}},
        {8, {QStringLiteral("BIRIMFIYATI")}},
        {9, {QStringLiteral("DOVIZKURU")}},
        {10, {QStringLiteral("PARABIRIMI")}},
        {11,
         {QStringLiteral("TOPLAMTUTAR"), QStringLiteral("BURUTTUTAR"), QStringLiteral("NETTUTAR"),
          QStringLiteral("KDVTUTARI"), QStringLiteral("ISKONTOTUTARI"), QStringLiteral("ISKONTOTUTARI2")}},
        {13, {QStringLiteral("MARKA")}},
    };
    // Only a stored "0" hides columns; a blank or any other text leaves them shown. Position 11
    // takes six amount columns away together, the others one each.
    for (const auto& [position, columns] : switches)
        if (at(position) == QLatin1String("0")) s.hiddenLineColumns << columns;
    return s;
}

// The settings of the "ambalaj" window are loaded once, at construction. Parameters changed later
// are not seen until a new object is made.
PackagingOrders::PackagingOrders(Database& db, shell::LoginContext ctx)
    : m_db(db),
      m_ctx(std::move(ctx)),
      m_settings(PackagingSettings::fromParameters(
          shell::WindowParameters(db, db.defaultTransaction())
              .load(QStringLiteral("ambalaj"), PackagingSettings::kCount, PackagingSettings::longPositions())))
{}

// Takes settings that are already made and reads nothing from the database, so the caller decides
// them in full.
PackagingOrders::PackagingOrders(Database& db, shell::LoginContext ctx, PackagingSettings settings)
    : m_db(db), m_ctx(std::move(ctx)), m_settings(std::move(settings))
{}

// The header's column list belongs to OrderBook, and the header rows are inserted, changed, locked
// and deleted through it as well. Of the order's two tables, only the lines are written directly
// by this class.
const columns::TableRecords& PackagingOrders::headers()
{
    return orders::OrderBook::packagingHeaders();
}

const columns::TableRecords& PackagingOrders::lines()
{
    // Built on the first call and shared by all later ones. linesOf reads rows through this list
    // and save inserts through it, so reading and writing follow the same columns.
    static const columns::TableRecords r(QStringLiteral("AMBALAJHAREKET"), QStringLiteral("KAYITNO"),
                                         {
                                             keyColumnPackaging(),
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("SIPARISNO", 15, "Sipariş No"),
                                             numberColumn("SIPARISKAYITNO", "Sipariş Kayıt No"),
                                             dateColumn("SIPARISTARIHI", "Sipariş Tarihi"),
                                             textColumn("SIPARISTURU", 30, "Sipariş Türü"),
                                             textColumn("CARIKOD", 10, "Cari Kod"),
                                             textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                             textColumn("STOKKODU", 25, "Stok Kodu"),
                                             textColumn("STOKADI", 50, "Stok Adı"),
                                             textColumn("STOKTURU", 25, "Stok Türü"),
                                             textColumn("GRUPKODU", 20, "Grup Kodu"),
                                             textColumn("MARKA", 20, "Marka"),
                                             textColumn("RENK", 15, "Renk"),
                                             textColumn("MODEL", 20, "Model"),
                                             textColumn("EBAT", 15, "Ebat"),
                                             numberColumn("ADET", "Adet"),
                                             numberColumn("PAKETICIADET", "Pak. İçi Adet"),
                                             numberColumn("PAKET", "Paket"),
                                             numberColumn("KUTU", "Kutu"),
                                             numberColumn("KOLI", "Koli"),
                                             numberColumn("TOPLAMADET", "Toplam Adet"),
                                             numberColumn("TOPLAMPAKET", "Toplam Paket"),
                                             numberColumn("TOPLAMKUTU", "Toplam Kutu"),
                                             numberColumn("KG1", "Kg"),
                                             numberColumn("FIYAT1", "Fiyat"),
                                             numberColumn("BOBINADETI", "Bobin Adet"),
                                             numberColumn("BOBINENI", "Bobin Eni"),
                                             numberColumn("KG2", "Kg 2"),
                                             numberColumn("TOPLAMBOBIN", "Toplam Bobin"),
                                             numberColumn("FIYAT2", "Fiyat 2"),
                                             numberColumn("MIKTAR", "Miktar"),
                                             numberColumn("BIRIMFIYATI", "Birim Fiyatı"),
                                             textColumn("BIRIM", 10, "Birim"),
                                             numberColumn("ISKONTOORANI", "İsk.%"),
                                             numberColumn("ISKONTOTUTARI", "İsk.Tutarı"),
                                             numberColumn("ISKONTOORANI2", "İsk.2 %"),
                                             numberColumn("ISKONTOTUTARI2", "İsk.2 Tutarı"),
                                             numberColumn("KDVORANI", "Kdv %"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("BURUTTUTAR", "Bürüt Tutar"),
                                             numberColumn("TOPLAMTUTAR", "Toplam Tutar"),
                                             numberColumn("NETTUTAR", "Net Tutar"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             numberColumn("TUTAR", "Fiyat (Stok Kartı)"),
                                             numberColumn("DOVIZKURU", "Doviz Kuru"),
                                             textColumn("ILI", 20, "İli"),
                                             textColumn("ILCE", 20, "İlçe"),
                                             textColumn("SATISTEMSILCISI", 15, "Satış Temsilcisi"),
                                             dateColumn("TEMINTARIHI", "Temin Tarihi"),
                                             dateColumn("TESLIMTARIHI", "Teslim Tarihi"),
                                             textColumn("SONUC", 10, "Sonuc"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("KILIT", 1, "Kilit"),
                                         });
    return r;
}

// The order is the list's own and differs from that of lines(): TUTAR, for instance, stands before
// BIRIMFIYATI. The key, the company, the link to the order and the fields that save copies from
// the header are left out, as nothing typed there would survive a save.
QStringList PackagingOrders::lineGridColumns()
{
    QStringList out;
    for (const char* c :
         {"STOKKODU",   "STOKADI",     "EBAT",         "RENK",          "ADET",       "PAKETICIADET", "PAKET",
          "KUTU",       "KOLI",        "TOPLAMADET",   "TOPLAMPAKET",   "TOPLAMKUTU", "KG1",          "FIYAT1",
          "BOBINADETI", "BOBINENI",    "KG2",          "TOPLAMBOBIN",   "FIYAT2",     "MIKTAR",       "BIRIM",
          "TUTAR",      "BIRIMFIYATI", "ISKONTOORANI", "ISKONTOTUTARI", "KDVORANI",   "KDVTUTARI",    "BURUTTUTAR",
          "NETTUTAR",   "TOPLAMTUTAR", "PARABIRIMI",   "DOVIZKURU",     "MARKA",      "GRUPKODU",     "SONUC"})
        out << QLatin1String(c);
    return out;
}

// These texts are stored in SIPARISTURU as they stand and compared whole in takeAccount's callers
// and the checks here, so changing the wording of one would leave the orders already stored
// without a match.
QStringList PackagingOrders::orderTypes()
{
    return {kPurchaseOrder, kSalesOrder, kSalesQuote, QStringLiteral("ALIM TEKLİFİ")};
}

// newOrder and newLine start with the first of these. A conversion to an invoice or a delivery
// note later overwrites the header's result, not that of the lines.
QStringList PackagingOrders::results()
{
    return {QStringLiteral("Beklemede"), QStringLiteral("Tedarikte"), QStringLiteral("Olumlu"),
            QStringLiteral("Olumsuz"), QStringLiteral("İptal")};
}

// Fourteen names: five selling prices with two further selling columns, then the same for
// purchases. stockCard reads each of them from the card and takeStock accepts no others as a
// price, so a name added here must exist as a column of STOK.
QStringList PackagingOrders::priceColumns()
{
    QStringList out;
    for (int i = 1; i <= 5; ++i) out << QStringLiteral("SATISFIYATI%1").arg(i);
    out << QStringLiteral("ORTSATISTUTARI") << QStringLiteral("SATISNETTUTAR");
    for (int i = 1; i <= 5; ++i) out << QStringLiteral("ALISFIYATI%1").arg(i);
    out << QStringLiteral("ORTALISTUTARI") << QStringLiteral("ALISNETTUTAR");
    return out;
}

// Builds the statement and its parameters without running it. The caller decides about ownOnly,
// and the setting of that name is not looked at here, while todayOnly and newestFirst do come from
// the settings. Conditions are appended one after another, so the ordering has to be added last.
columns::ListStatement PackagingOrders::list(bool ownOnly) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from SIPARIS where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (ownOnly) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), storedText(m_ctx.kullanici));
    }
    if (m_settings.todayOnly) {
        s.sql += QStringLiteral(" and SIPARISTARIHI = :today");
        // The day is fixed when the statement is built. A list kept open past midnight has to be
        // built again to move to the new day.
        s.params.insert(QStringLiteral("today"), dayOfPackaging(QDate::currentDate()));
    }
    s.sql += m_settings.newestFirst ? QStringLiteral(" order by KAYITNO desc") : QStringLiteral(" order by KAYITNO");
    return s;
}

// One long text split at its blanks. Each piece of the literal but the last ends with a blank,
// because the compiler joins the pieces directly; without that blank two column names would merge
// into one.
QStringList PackagingOrders::allOrdersColumns()
{
    return QStringLiteral(
               "KAYITNO SIPARISNO SIPARISTARIHI SIPARISTURU CARIKOD CARIUNVAN SONUC BASLIK KONU "
               "SATISTEMSILCISI SOZELGRUBU ODEMESEKLI GENELTOPLAM DOVIZPARABIRIMI OZELKOD SIPARISDURUMU "
               "ONAY SEVKSEKLI DEPOKODU ACIKLAMA TEMINTARIHI SEVKTARIHI ISKONTOORANI ISKONTOTUTARI "
               "ISKONTO1 ISKONTO2 KDVORANI KDVTUTARI MALZEMETUTARI IRSALIYEO IRSALIYETARIHI FATURANO "
               "FATURATARIHI VADETARIHI KULLANICI DEGISTIRMETARIHI KILIT")
        .split(QLatin1Char(' '));
}

// Names its columns instead of selecting all, and follows neither todayOnly nor newestFirst: the
// rows come in rising key order whatever the settings say. The columns are those of
// allOrdersColumns, so the result has them in that order.
columns::ListStatement PackagingOrders::allOrders(bool ownOnly) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select ") + allOrdersColumns().join(QStringLiteral(", ")) +
            QStringLiteral(" from SIPARIS where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    if (ownOnly) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), storedText(m_ctx.kullanici));
    }
    s.sql += QStringLiteral(" order by KAYITNO");
    return s;
}

// Gives the same columns as list for a single order. A key that belongs to another company gives
// no row.
columns::ListStatement PackagingOrders::one(qint64 key) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from SIPARIS where SIRKETKODU = :company and KAYITNO = :key order by KAYITNO");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("key"), key);
    return s;
}

QString PackagingOrders::nextNumber(const QDateTime& now) const
{
    // Without numbering by count the number comes from the clock alone and the table is not asked.
    // Whether it is free is tested only in save.
    if (!m_settings.numberByCount) return productionNumber(now);
    Transaction& tr = m_db.defaultTransaction();
    const QVariantHash company{{QStringLiteral("company"), m_ctx.aktifsirketkodu}};
    qint64 next =
        Query::scalar(m_db, tr, QStringLiteral("select count(*) from SIPARIS where SIRKETKODU = :company"), company)
            .toLongLong() +
        1;
    // The count repeats a number once an order was deleted: the next free one is taken.
    for (;; ++next) {
        // Suppose orders 1, 2 and 3 were made and 2 was deleted. The count of 2 gives 3 as the
        // first candidate, which is taken, so the loop moves on and returns 4; the gap at 2 is not
        // filled. The number is not reserved, and save tests it again when the order is stored.
        const QVariant taken = Query::scalar(
            m_db, tr, QStringLiteral("select count(*) from SIPARIS where SIRKETKODU = :company and SIPARISNO = :n"),
            {{QStringLiteral("company"), m_ctx.aktifsirketkodu}, {QStringLiteral("n"), QString::number(next)}});
        if (taken.toLongLong() == 0) return QString::number(next);
    }
}

// Prepares a header in memory and writes nothing. The key is left for save to draw, so an order
// that is begun and given up uses no key.
RecordValues PackagingOrders::newOrder(const QDateTime& now) const
{
    RecordValues r;
    const QDateTime today = dayOfPackaging(now.date());
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("SIPARISTARIHI"), today);
    // save reads this status to decide whether the credit and black-list checks apply, and
    // replaces it with kSavedOrder once they are passed.
    r.set(QStringLiteral("SIPARISDURUMU"), kNewOrder);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), today);
    r.set(QStringLiteral("SIPARISTURU"), kSalesOrder);
    r.set(QStringLiteral("SIPARISNO"), nextNumber(now));
    r.set(QStringLiteral("EVRAKCINSI"), kKind);
    r.set(QStringLiteral("SONUC"), QStringLiteral("Beklemede"));
    r.set(QStringLiteral("ONAY"), QStringLiteral("H"));
    r.set(QStringLiteral("KILIT"), QStringLiteral("H"));
    r.set(QStringLiteral("BASLIK"), m_settings.title);
    // Of these amounts ISKONTO1 is an input of totals and keeps what is typed into it. The other
    // five are results, overwritten each time totals runs.
    for (const char* c : {"MALZEMETUTARI", "GENELTOPLAM", "ISKONTOTUTARI", "ISKONTO1", "ISKONTO2", "KDVTUTARI"})
        r.set(QLatin1String(c), 0.0);
    r.set(QStringLiteral("ALIMVADETARIHI"), today);
    r.set(QStringLiteral("VADETARIHI"), today);
    bool ok = false;
    const double rate = m_settings.vatRate.toDouble(&ok);
    r.set(QStringLiteral("KDVORANI"), ok ? rate : 0.0);
    return r;
}

RecordValues PackagingOrders::newLine(const RecordValues& header, const QDate& today)
{
    RecordValues line;
    // These copies serve the line while it is being edited. save copies the same fields once more,
    // so a header changed afterwards still reaches its lines.
    for (const char* c : kFromHeaderPackaging) line.set(QLatin1String(c), header.values.value(QLatin1String(c)));
    // An order not yet saved has no key, so the link stays blank until save sets it.
    // SIPARISKAYITNO is a number column, hence the double in place of the integer key.
    line.set(QStringLiteral("SIPARISKAYITNO"), header.key > 0 ? QVariant(static_cast<double>(header.key)) : QVariant());
    line.set(QStringLiteral("TESLIMTARIHI"), dayOfPackaging(today));
    line.set(QStringLiteral("ISKONTOORANI"), header.values.value(QStringLiteral("ISKONTOORANI")));
    line.set(QStringLiteral("KDVORANI"), header.values.value(QStringLiteral("KDVORANI")));
    // Fits a TL line. Once a card with a foreign currency is chosen, takeStock puts the day's rate
    // in its place, or leaves it blank if there is none.
    line.set(QStringLiteral("DOVIZKURU"), 1.0);
    line.set(QStringLiteral("ISKONTOORANI2"), 0.0);
    line.set(QStringLiteral("ISKONTOTUTARI2"), 0.0);
    line.set(QStringLiteral("SONUC"), QStringLiteral("Beklemede"));
    return line;
}

// Gives no order both when the key is unknown and when the order belongs to another company; a
// caller cannot tell the two apart.
std::optional<RecordValues> PackagingOrders::order(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from SIPARIS where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    return headers().fromQuery(q);
}

// A key of 0 or below means an order not yet saved, which has no lines, so the database is not
// asked. The lines come in key order, the order in which save numbered them and so the order they
// had on the screen that was saved.
QList<RecordValues> PackagingOrders::linesOf(qint64 key) const
{
    QList<RecordValues> out;
    if (key <= 0) return out;
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(
        QStringLiteral("select * from AMBALAJHAREKET where SIPARISKAYITNO = :key and SIRKETKODU = :company "
                       "order by KAYITNO"));
    q.bind(QStringLiteral("key"), static_cast<double>(key));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    while (q.next()) out << lines().fromQuery(q);
    return out;
}

// Recomputes the header's amounts from the lines and from two header inputs, ISKONTO1 and
// KDVORANI. It trusts the amounts it finds in the lines and does not derive them, so computeLine
// has to have run before it.
void PackagingOrders::totals(RecordValues& header, const QList<RecordValues>& orderLines)
{
    double discount = 0.0;
    double secondDiscount = 0.0;
    double gross = 0.0;
    double vat = 0.0;
    for (const RecordValues& l : orderLines) {
        discount += numberPackaging(l, "ISKONTOTUTARI");
        secondDiscount += numberPackaging(l, "ISKONTOTUTARI2");
        gross += numberPackaging(l, "BURUTTUTAR");
        vat += numberPackaging(l, "KDVTUTARI");
    }
    // Every amount the header stores to the kuruş, the grand total the sum of the rounded parts.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    const double lineDiscounts = kurus(discount + secondDiscount);
    const double totalDiscount = kurus(lineDiscounts + numberPackaging(header, "ISKONTO1"));
    // A gross of 1000 with line discounts of 50 and an ISKONTO1 of 50 leaves a material total of
    // 900. At a header rate of 20 the VAT is 180 and the grand total 1080. At a header rate of 0
    // the lines' own VAT counts, which was computed on 950 before ISKONTO1: 190, for a grand total
    // of 1090.
    const double material = kurus(kurus(gross) - totalDiscount);
    const double rate = numberPackaging(header, "KDVORANI");
    // A header rate of 0 takes the lines' own VAT; any other rate taxes the material total.
    const double vatAmount = kurus(rate != 0.0 ? rate / 100.0 * material : vat);
    // ISKONTOTUTARI holds the line discounts alone and ISKONTO2 those plus ISKONTO1. ISKONTO1
    // itself is never written here, so running totals again on the same lines gives the same
    // figures.
    header.set(QStringLiteral("ISKONTOTUTARI"), lineDiscounts);
    header.set(QStringLiteral("ISKONTO2"), totalDiscount);
    header.set(QStringLiteral("MALZEMETUTARI"), material);
    header.set(QStringLiteral("KDVTUTARI"), vatAmount);
    // Packaging lines carry no purchase price: no purchase total and no profit.
    header.set(QStringLiteral("ALISTOPLAMTUTARI"), 0.0);
    header.set(QStringLiteral("KARTUTARI"), 0.0);
    header.set(QStringLiteral("KARORANI"), 0.0);
    header.set(QStringLiteral("GENELTOPLAM"), kurus(material + vatAmount));
}

// Names columns that computeLine takes as input, so a caller knows after which edits to run it.
// The amounts it derives are not listed, which keeps an edit of a result from setting off a
// computation that would overwrite it.
bool PackagingOrders::pricesLine(const QString& column)
{
    static const QStringList columns{QStringLiteral("MIKTAR"),       QStringLiteral("TUTAR"),
                                     QStringLiteral("BIRIMFIYATI"),  QStringLiteral("DOVIZKURU"),
                                     QStringLiteral("ISKONTOORANI"), QStringLiteral("ISKONTOORANI2"),
                                     QStringLiteral("KDVORANI")};
    return columns.contains(column);
}

// Keeps a line's two prices in step, TUTAR in its own currency and BIRIMFIYATI in TL, and then
// derives the amounts from the TL price. `typed` names the column just edited and decides the
// direction: after BIRIMFIYATI the own price is derived from it, after any other column the TL
// price is derived from TUTAR, provided TUTAR is not 0.
void PackagingOrders::computeLine(RecordValues& line, const QString& typed)
{
    // A foreign line without its rate has no TL unit price from its own price,
    // nor its own price from a typed TL one: its save is refused until it has one.
    const std::optional<double> rate = tlRateOf(line);
    if (typed == QLatin1String("BIRIMFIYATI")) {
        // A typed TL price of 350 at a rate of 35 sets TUTAR to 10. Without a rate TUTAR keeps its
        // earlier value, as there is nothing to divide by.
        if (rate) line.set(QStringLiteral("TUTAR"), numberPackaging(line, "BIRIMFIYATI") / *rate);
    } else if (numberPackaging(line, "TUTAR") != 0.0) {
        // A TUTAR of 10 at a rate of 35 gives 350 TL. Without a rate the TL price is blanked, so
        // that an old one does not stay beside a foreign price it no longer belongs to.
        line.set(QStringLiteral("BIRIMFIYATI"), rate ? QVariant(numberPackaging(line, "TUTAR") * *rate) : QVariant());
    }
    const double price = numberPackaging(line, "BIRIMFIYATI");
    // With no price, the amounts already in the line are left alone, so a line that holds amounts
    // only does not lose them when its quantity changes. When a price itself was typed the
    // computation goes on, and an emptied price takes the amounts to 0.
    if (price == 0.0 && typed != QLatin1String("TUTAR") && typed != QLatin1String("BIRIMFIYATI")) return;
    // Each amount to the kuruş as it is computed, as an invoice line keeps it.
    const double gross = roundMoney(numberPackaging(line, "MIKTAR") * price);
    const double discount = roundMoney(numberPackaging(line, "ISKONTOORANI") * gross / 100.0);
    // The second discount is taken from what the first one left. A quantity of 3 at 350 is 1050
    // gross; 10 percent takes 105, 5 percent of the remaining 945 takes 47.25, the net is 897.75,
    // VAT at 20 percent is 179.55 and the line total 1077.30.
    const double secondDiscount = roundMoney(numberPackaging(line, "ISKONTOORANI2") * (gross - discount) / 100.0);
    const double net = roundMoney(gross - discount - secondDiscount);
    const double vat = roundMoney(net * numberPackaging(line, "KDVORANI") / 100.0);
    line.set(QStringLiteral("BURUTTUTAR"), gross);
    line.set(QStringLiteral("ISKONTOTUTARI"), discount);
    line.set(QStringLiteral("ISKONTOTUTARI2"), secondDiscount);
    line.set(QStringLiteral("NETTUTAR"), net);
    line.set(QStringLiteral("KDVTUTARI"), vat);
    line.set(QStringLiteral("TOPLAMTUTAR"), roundMoney(net + vat));
}

// Fills a line from a card as stockCard returns it and prices it at once. The quantity goes back
// to 1 and the first discount to 0 even on a line already filled, while the second discount and a
// rate already given on a foreign line stay.
void PackagingOrders::takeStock(RecordValues& line, const RecordValues& card, const QString& priceColumn,
                                std::optional<double> dayRate)
{
    line.set(QStringLiteral("STOKKODU"), card.text(QStringLiteral("STOKNO")));
    line.set(QStringLiteral("STOKADI"), card.text(QStringLiteral("MALZEMEADI")));
    line.set(QStringLiteral("BIRIM"), card.values.value(QStringLiteral("BIRIM")));
    line.set(QStringLiteral("MARKA"), card.values.value(QStringLiteral("MARKA")));
    line.set(QStringLiteral("GRUPKODU"), card.values.value(QStringLiteral("GRUPKODU")));
    // The card's rate replaces the one newLine took from the header, so lines of one order can
    // carry different VAT rates. They count in the totals when the header's own rate is 0.
    line.set(QStringLiteral("KDVORANI"), card.values.value(QStringLiteral("KDV")));
    const QString currency = card.text(QStringLiteral("PARABIRIMI"));
    line.set(QStringLiteral("PARABIRIMI"), currency);
    line.set(QStringLiteral("MIKTAR"), 1.0);
    line.set(QStringLiteral("ISKONTOORANI"), 0.0);
    // A USD or EURO line is priced at its typed rate or the day's, never at the new line's 1.
    if (!shell::DayRate::isForeign(currency))
        line.set(QStringLiteral("DOVIZKURU"), 1.0);
    else if (!shell::DayRate::isGiven(numberPackaging(line, "DOVIZKURU")))
        line.set(QStringLiteral("DOVIZKURU"), shell::DayRate::isGiven(dayRate) ? QVariant(*dayRate) : QVariant());
    // The price column is matched without regard to case; an unknown one gives no price.
    const QString column = priceColumn.toUpper();
    // The card holds more than prices. Without the test against priceColumns a name such as KDV
    // would be found in it and the VAT rate would become the price.
    line.set(QStringLiteral("TUTAR"), priceColumns().contains(column) ? card.values.value(column) : QVariant());
    // Has to come last, as it reads the currency, rate, VAT rate, quantity and price set above.
    computeLine(line);
}

// Copies an account's data into the header and has three outcomes. None means the account was not
// found and the header is untouched. An empty text means the data was taken but the account is
// neither ALICI nor SATICI, so the order type stays as it was. Otherwise the order type is set and
// the result is the price column that goes with it.
std::optional<QString> PackagingOrders::takeAccount(RecordValues& header, qint64 firmaKodu) const
{
    const auto card = accountCard(m_db, m_ctx.aktifsirketkodu, firmaKodu);
    if (!card) return std::nullopt;
    const auto text = [&card](const char* c) { return card->value(QLatin1String(c)); };
    header.set(QStringLiteral("CARIUNVAN"), text("FIRMA_ADI"));
    header.set(QStringLiteral("CARIKOD"), text("CARIKOD"));
    header.set(QStringLiteral("CARIADRES"),
               QStringList{text("ADRES"), text("ILCE"), text("IL")}.join(QLatin1Char(' ')));
    header.set(QStringLiteral("VDAIRESI"), text("V_DAIRESI"));
    header.set(QStringLiteral("VNO"), text("V_NO"));
    header.set(QStringLiteral("FIRMAYETKILISI"), text("YETKILI1"));
    header.set(QStringLiteral("FIRMATEL"), text("TEL1"));
    header.set(QStringLiteral("FIRMAFAX"), text("FAX_TEL"));
    header.set(QStringLiteral("FIRMEMAIL"), text("E_MAIL"));
    header.set(QStringLiteral("OZELKOD"), text("OZELKOD1"));
    header.set(QStringLiteral("SATISTEMSILCISI"), text("ILGILI"));
    // The account's currency becomes that of the order. save hands it to the rate check of the
    // lines, and both conversions pass it on to the invoice or the note.
    header.set(QStringLiteral("DOVIZPARABIRIMI"), text("HESAPPARABIRIMI"));
    header.set(QStringLiteral("SEVKADRESI"), text("SEVKADRESI"));
    const QString type = text("MUSTERITIPI");
    if (type == QLatin1String("ALICI"))
        header.set(QStringLiteral("SIPARISTURU"), kSalesOrder);
    else if (type == QLatin1String("SATICI"))
        header.set(QStringLiteral("SIPARISTURU"), kPurchaseOrder);
    else
        return QString();
    return priceColumnFor(header.text(QStringLiteral("SIPARISTURU")));
}

// Both answers are names from priceColumns, so takeStock accepts either of them as its price
// column.
QString PackagingOrders::priceColumnFor(const QString& orderType)
{
    return orderType == kSalesOrder ? QStringLiteral("SATISFIYATI1") : QStringLiteral("ALISFIYATI1");
}

// Reads one stock card of the company, or none when the key is not there. The key column of STOK
// is KAYIT_NO, with an underscore, unlike the KAYITNO of the order tables.
std::optional<RecordValues> PackagingOrders::stockCard(qint64 stockKey) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from STOK where KAYIT_NO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), stockKey);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    RecordValues card;
    card.key = stockKey;
    // Only what takeStock uses is carried over, although the statement selects all columns. A
    // further column needed in a line has to be added here as well, or it reads as missing there.
    QStringList wanted{QStringLiteral("STOKNO"),  QStringLiteral("MALZEMEADI"), QStringLiteral("KDV"),
                       QStringLiteral("MARKA"),   QStringLiteral("PARABIRIMI"), QStringLiteral("BIRIM"),
                       QStringLiteral("GRUPKODU")};
    wanted << priceColumns();
    for (const QString& c : wanted) card.set(c, q.value(c));
    return card;
}

// Gives the text of the refusal, or none when the order may be saved. It takes the order's total
// from GENELTOPLAM, so totals must have run on the header before.
std::optional<QString> PackagingOrders::creditRefusal(const RecordValues& header) const
{
    Query q(m_db, m_db.defaultTransaction());
    // Should several accounts share the code, the ordering makes the choice definite: the one with
    // the lowest FIRMA_KODU decides.
    q.prepare(
        QStringLiteral("select first 1 KREDITUTARI, BAKIYE from FIRMALAR where CARIKOD = :code and SIRKETKODU = "
                       ":company order by FIRMA_KODU"));
    q.bind(QStringLiteral("code"), storedText(header.text(QStringLiteral("CARIKOD"))));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    // An account that is not found has no limit to exceed, so the order is let through.
    if (!q.next()) return std::nullopt;
    const double limit = q.value(0).toDouble();
    const double balance = q.value(1).toDouble();
    const double total = numberPackaging(header, "GENELTOPLAM");
    // A limit of 0 or below means no limit. With a limit of 10000 and a balance of 9000, an order
    // of 1000 just reaches the limit and passes, while 1000.01 is refused.
    if (limit <= 0.0 || total + balance <= limit) return std::nullopt;
    return QStringLiteral("Girmiş Olduğunuz Sipariş Tutarı  (") + accounts::BlackList::limitText(total) +
           QStringLiteral(")  ile Birlikte Toplam Kredi Tutarını  (") + accounts::BlackList::limitText(limit) +
           QStringLiteral(") Geçtiğinden Kaydetme işlemi Başarısız.");
}

// Sales orders and sales quotes are checked, each by its own method of the list; other types
// return at once, before the list is even made. Like creditRefusal it reads GENELTOPLAM, so it too
// has to run after totals.
std::optional<QString> PackagingOrders::blackListRefusal(const RecordValues& header) const
{
    const QString type = header.text(QStringLiteral("SIPARISTURU"));
    if (type != kSalesOrder && type != kSalesQuote) return std::nullopt;
    accounts::BlackList list(m_db, m_db.defaultTransaction());
    const accounts::AccountRef account{m_ctx.aktifsirketkodu, header.text(QStringLiteral("CARIKOD"))};
    const double total = numberPackaging(header, "GENELTOPLAM");
    const accounts::BlackListVerdict v =
        type == kSalesOrder ? list.checkOrder(account, total) : list.checkQuotation(account, total);
    if (v.refused()) return v.message;
    return std::nullopt;
}

// Checks first and writes last: apart from an order that is gone when it is updated, the refusals
// all come before the unit of work opens. Header and lines are taken by value, so the amounts,
// keys and status set here do not reach the caller's copies; the outcome carries the key with
// which to read the order again.
RecordOutcome PackagingOrders::save(RecordValues header, QList<RecordValues> orderLines, const QDateTime& now)
{
    QList<RecordValues> kept;
    for (const RecordValues& l : orderLines)
        if (!isEmptyLinePackaging(l)) kept << l;
    if (kept.isEmpty()) return RecordOutcome::refused(kNoLines);

    // Tested in this order, and the first blank field ends the save. The outcome names its column
    // beside the message, so the caller knows which field is meant.
    const struct {
        const char* column;
        const char* message;
    } required[] = {{"SIPARISTARIHI", "Sipariş Tarihi Boş Gecemezsiniz.Sipariş Tarihi Girmelisiniz"},
                    {"SIPARISNO", "Sipariş No Boş Gecemezsiniz.Sipariş Numarası Vermelisiniz"},
                    {"CARIKOD", "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"}};
    for (const auto& r : required)
        if (header.isBlank(QLatin1String(r.column)))
            return RecordOutcome::refused(QString::fromUtf8(r.message), QLatin1String(r.column));

    // Problems of the lines are gathered instead of ending the save at the first one, so a single
    // refusal lists them all, one to a row.
    QStringList problems;
    for (int i = 0; i < kept.size(); ++i) {
        const RecordValues& l = kept.at(i);
        // The number counts the kept lines. Empty rows were dropped above, so with an empty second
        // row the third row on the screen is reported as 2.
        const QString prefix = QStringLiteral("Satır %1: ").arg(i + 1);
        if (l.isBlank(QStringLiteral("STOKKODU"))) problems << prefix + QStringLiteral("Stok Kodu Boş Olmaz");
        if (!m_settings.zeroPriceAllowed && numberPackaging(l, "TUTAR") == 0.0)
            problems << prefix + QStringLiteral("Birim Fiyatı Boş Gecemezsiniz.");
    }
    // A USD or EURO line is stored at its rate, never at 1.
    QList<shell::DayRate::PricedLine> priced;
    // The rates are tested before any amount is derived, because computeLine leaves a foreign line
    // without a rate with no TL price and its amounts would come out wrong or not at all.
    for (const RecordValues& l : kept)
        priced.append({l.text(QStringLiteral("STOKKODU")), l.text(QStringLiteral("PARABIRIMI")),
                       numberPackaging(l, "DOVIZKURU")});
    problems << shell::DayRate::unpricedLines(header.text(QStringLiteral("DOVIZPARABIRIMI")), priced, false);
    if (!problems.isEmpty()) return RecordOutcome::refused(problems.join(QLatin1Char('\n')));
    // A priced line stored without its amounts takes them from its quantity and price.
    for (RecordValues& l : kept)
        if (numberPackaging(l, "BURUTTUTAR") == 0.0 && numberPackaging(l, "TOPLAMTUTAR") == 0.0) computeLine(l);
    // Every line's money to the kuruş, however it was filled: the totals are the sums of the stored lines.
    for (RecordValues& l : kept)
        for (const char* c : {"BURUTTUTAR", "ISKONTOTUTARI", "ISKONTOTUTARI2", "NETTUTAR", "KDVTUTARI", "TOPLAMTUTAR"})
            if (!l.isBlank(QLatin1String(c))) l.set(QLatin1String(c), roundMoney(numberPackaging(l, c)));

    Transaction& tr = m_db.defaultTransaction();
    // A key alone does not prove that a row exists: headerCopy hands out a header whose key is
    // already drawn but not stored. Such an order must be inserted, and an update would find
    // nothing to change.
    const bool stored = header.key > 0 && order(header.key).has_value();
    // Not the opposite of `stored`. A row that exists but still has the status kNewOrder counts as
    // new for the checks below, yet is updated and not inserted. A copy counts as new because it
    // has no row, whatever status it took over.
    const bool isNew = !stored || header.text(QStringLiteral("SIPARISDURUMU")) == kNewOrder;
    // The order's own row is left out of the count, so saving it again under the same number is
    // not refused.
    const QVariant taken = Query::scalar(
        m_db, tr,
        QStringLiteral("select count(*) from SIPARIS where SIRKETKODU = :company and SIPARISNO = :number and "
                       "KAYITNO <> :key"),
        {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
         {QStringLiteral("number"), storedText(header.text(QStringLiteral("SIPARISNO")))},
         {QStringLiteral("key"), header.key}});
    if (taken.toLongLong() > 0) return RecordOutcome::refused(kNumberTaken, QStringLiteral("SIPARISNO"));

    // Stands after the last change to the lines' amounts and before the credit and black-list
    // checks, which both judge the total it puts in the header.
    totals(header, kept);
    // A saved order changed again passes neither the credit nor the black-list check.
    if (isNew) {
        if (m_settings.creditCheck)
            if (const auto refusal = creditRefusal(header)) return RecordOutcome::refused(*refusal);
        if (m_settings.blackListCheck)
            if (const auto refusal = blackListRefusal(header)) return RecordOutcome::refused(*refusal);
    }

    // From here on the header, the lines, the currency totals and the account rows belong to one
    // unit and are committed together at the end. A return or an exception on the way skips that
    // commit.
    UnitOfWork unit(tr);
    // Drawn only after all the checks above, so a refused order uses up no key. A header that
    // already has one, such as a copy, keeps it.
    if (header.key <= 0) header.key = m_db.genId(tr, kGeneratorPackaging);
    const QDateTime today = dayOfPackaging(now.date());
    header.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // Ends the order's time as a new one: when it is read back and saved again, isNew is false.
    header.set(QStringLiteral("SIPARISDURUMU"), kSavedOrder);
    header.set(QStringLiteral("EVRAKCINSI"), kKind);
    // Repeats the header's own key as a number, so it can be set only once the key is drawn.
    header.set(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(header.key));
    header.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    header.set(QStringLiteral("DEGISTIRMETARIHI"), today);
    if (!stored) {
        orders::OrderBook(m_db, tr).insertPackagingHeader(header.key, header);
    } else {
        // The row to change is named by the record's key and the company argument. Both are taken
        // out of the values so that they are not written as ordinary columns too.
        RecordValues changed = header;
        changed.values.remove(QStringLiteral("KAYITNO"));
        changed.values.remove(QStringLiteral("SIRKETKODU"));
        // No row changed means that the order seen when `stored` was read is not there for this
        // company any more. Returning here leaves the unit uncommitted, and the lines have not
        // been touched yet.
        if (orders::OrderBook(m_db, tr).updatePackagingHeader(changed, m_ctx.aktifsirketkodu) == 0)
            return RecordOutcome::refused(QStringLiteral("Bu Sipariş Bu Şirkete Ait Değil"));
    }

    const QVariantHash link{{QStringLiteral("key"), static_cast<double>(header.key)},
                            {QStringLiteral("company"), m_ctx.aktifsirketkodu}};
    // The lines are replaced as a whole rather than compared one by one: the old ones go and the
    // kept ones are inserted. A line removed on the screen thus needs no record of its own, but
    // line keys do not survive a save, so nothing should hold on to them.
    Query::exec(m_db, tr,
                QStringLiteral("delete from AMBALAJHAREKET where SIPARISKAYITNO = :key and SIRKETKODU = :company"),
                link);
    // The generator is moved on by the number of lines and gives the last key of the block. With 3
    // lines and a result of 103 the first key is 103 - 3 + 1 = 101, and the lines take 101 to 103.
    // `kept` is not empty here, as that was refused at the start.
    qint64 next = m_db.genId(tr, kLineGeneratorPackaging, static_cast<int>(kept.size())) - kept.size() + 1;
    for (RecordValues& line : kept) {
        // A line read from the database still has its old key among its values. It must not be
        // written beside the new one in line.key.
        line.values.remove(QStringLiteral("KAYITNO"));
        line.key = next++;
        // The number, date, type or account may have been changed after newLine copied them, so
        // the lines take the header's final values here.
        for (const char* c : kFromHeaderPackaging) line.set(QLatin1String(c), header.values.value(QLatin1String(c)));
        line.set(QStringLiteral("SIPARISKAYITNO"), static_cast<double>(header.key));
        line.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        line.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        line.set(QStringLiteral("DEGISTIRMETARIHI"), today);
        lines().insert(m_db, tr, line.key, line);
    }

    // The per-currency totals of the packaging lines, replacing those of an earlier save.
    invoicing::CurrencyTotalsTable(m_db, tr).write(m_ctx.aktifsirketkodu, kTotalsKind, header.key,
                                                   invoicing::sumByCurrency(invoiceLinesOf(kept)));
    // The order's sector account rows go; account rows of any other kind stay.
    accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, today.date()})
        .removeDocument({m_ctx.aktifsirketkodu, accounts::documentKindCode(accounts::DocumentKind::Order), header.key,
                         accounts::movementKindText(accounts::MovementKind::CHareket)});
    unit.commit();
    return RecordOutcome::ok(kSaved, header.key);
}

// Reads the sums that the last save wrote. Changes still being edited do not show in them, and an
// order without stored sums has none to give.
QList<invoicing::CurrencyTotals> PackagingOrders::currencyTotals(qint64 key) const
{
    return invoicing::CurrencyTotalsTable(m_db, m_db.defaultTransaction())
        .read(m_ctx.aktifsirketkodu, kTotalsKind, key);
}

// Deletes the lines, the currency totals and then the header in one unit, so no lines are left
// without their order. It asks neither for a right nor for the order's status; a caller that wants
// changeRefusal respected has to ask it first. The number of deleted rows does not enter into the
// outcome.
RecordOutcome PackagingOrders::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const QVariantHash link{{QStringLiteral("key"), static_cast<double>(key)},
                            {QStringLiteral("company"), m_ctx.aktifsirketkodu}};
    Query::exec(m_db, tr,
                QStringLiteral("delete from AMBALAJHAREKET where SIPARISKAYITNO = :key and SIRKETKODU = :company"),
                link);
    invoicing::CurrencyTotalsTable(m_db, tr).remove(m_ctx.aktifsirketkodu, kTotalsKind, key);
    orders::OrderBook(m_db, tr).removePackagingHeader(key, m_ctx.aktifsirketkodu);
    unit.commit();
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), key);
}

// An empty text means that the order may be changed. An order without a kind passes the first
// test, and one of another kind is refused before its status is looked at. save does not call
// this, so the caller has to ask before it lets the user edit.
QString PackagingOrders::changeRefusal(const RecordValues& order)
{
    const QString kind = order.text(QStringLiteral("EVRAKCINSI")).trimmed();
    if (!kind.isEmpty() && kind != kKind) return orders::ordertext::kOtherKind;
    if (order.text(QStringLiteral("SIPARISDURUMU")) == orders::orderstatus::kIptal)
        return orders::ordertext::kCancelled;
    return {};
}

// Makes an invoice from the order as stored, so changes on the screen have to be saved first. The
// refusals come in order: no such order, no invoice number or date, no right, an invoice already
// made, a missing rate. Only then is the invoice posted and the order marked, both in one unit.
RecordOutcome PackagingOrders::toInvoice(qint64 key, bool mayChange, const QDateTime& now)
{
    const std::optional<RecordValues> found = order(key);
    if (!found) return RecordOutcome::nothing();
    const RecordValues& o = *found;
    if (o.isBlank(QStringLiteral("FATURANO")))
        return RecordOutcome::refused(QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz"),
                                      QStringLiteral("FATURANO"));
    if (o.isBlank(QStringLiteral("FATURATARIHI")))
        return RecordOutcome::refused(QStringLiteral("Fatura Tarihini Boş Gecemezsiniz.Fatura Tarihi Vermelisiniz"),
                                      QStringLiteral("FATURATARIHI"));
    // Marking the order needs the change right: asked before anything is written.
    if (!mayChange) return RecordOutcome::refused(kNotAllowed);

    Transaction& tr = m_db.defaultTransaction();
    const QDateTime invoiceDate = o.values.value(QStringLiteral("FATURATARIHI")).toDateTime();
    const QString account = o.text(QStringLiteral("CARIKOD"));
    // An invoice counts as already made in two cases: the same number, day and account, or the
    // same order number and account on a row of kind FTR. The second still holds when the first no
    // longer does, because the user has typed another invoice number.
    const QVariant same = Query::scalar(
        m_db, tr,
        QStringLiteral("select count(*) from FATURA where SIRKETKODU = :company and ((FATURANO = :number and "
                       "FATURATARIHI = :day and CARIKOD = :account) or (SIPARISNO = :order and CARIKOD = :account "
                       "and EVRAKCINSI = 'FTR'))"),
        {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
         {QStringLiteral("number"), storedText(o.text(QStringLiteral("FATURANO")))},
         {QStringLiteral("day"), dayOfPackaging(invoiceDate.date())},
         {QStringLiteral("account"), storedText(account)},
         {QStringLiteral("order"), storedText(o.text(QStringLiteral("SIPARISNO")))}});
    // The invoice keeps the order's number: a changed invoice number or date makes no second invoice.
    if (same.toLongLong() > 0) return RecordOutcome::refused(kSecondInvoice);

    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    const auto text = [&o](const char* c) { return o.text(QLatin1String(c)); };
    const auto date = [&o](const char* c) { return o.values.value(QLatin1String(c)).toDateTime(); };
    h.SIRKETKODU = m_ctx.aktifsirketkodu;
    h.CARIKOD = account;
    h.CARIUNVAN = text("CARIUNVAN");
    h.CARIADRES = text("CARIADRES");
    h.SEVKADRESI = text("SEVKADRESI");
    h.VDAIRESI = text("VDAIRESI");
    h.VNO = text("VNO");
    h.FATURANO = text("FATURANO");
    h.FATURATARIHI = invoiceDate;
    // An order without a valid due date is due on the day of the invoice.
    h.VADETARIHI = date("VADETARIHI").isValid() ? date("VADETARIHI") : invoiceDate;
    h.FATURATURU = orders::invoiceTypeOfOrder(text("SIPARISTURU"));
    h.FATURADURUMU = invoicing::status::kEski;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.IRSALIYEO = text("IRSALIYEO");
    h.IRSALIYETARIHI = date("IRSALIYETARIHI");
    h.ACIKLAMA = text("ACIKLAMA");
    h.OZELKOD = text("OZELKOD");
    h.FOZELGRUBU = text("SOZELGRUBU");
    h.EVRAKCINSI = invoicing::kDocumentKind;
    // Of the header's figures only the inputs are copied, the discount and VAT rates and the typed
    // discount. The order's own totals stay behind, as the posting works them out anew.
    h.ISKONTOORANI = numberPackaging(o, "ISKONTOORANI");
    h.ISKONTO1 = numberPackaging(o, "ISKONTO1");
    h.KDVORANI = numberPackaging(o, "KDVORANI");
    // The day's rates, as every invoice made from another document takes
    // them; a rate the day lacks stays empty (0), never a stand-in 1.
    const invoicing::InvoiceHeaderLookups rates(m_db, tr);
    h.USDKURU = rates.dayRate(now.date(), QStringLiteral("USD")).value_or(0.0);
    h.EUROKURU = rates.dayRate(now.date(), QStringLiteral("EURO")).value_or(0.0);
    h.KULLANICI = m_ctx.kullanici;
    h.DEGISTIRMETARIHI = dayOfPackaging(now.date());
    h.SIPARISNO = text("SIPARISNO");
    h.DOVIZPARABIRIMI = text("DOVIZPARABIRIMI").isEmpty() ? QStringLiteral("TL") : text("DOVIZPARABIRIMI");
    for (const RecordValues& l : linesOf(key)) {
        // The same mapping that save uses for the currency totals, so the invoice starts from the
        // same prices and rates as the sums stored with the order.
        invoicing::InvoiceLine i = invoiceLineOf(l);
        invoicing::InvoiceRepository::fitLineTexts(i);
        // Each line repeats the header's company, number, date, type and account. They are taken
        // from `h`, which therefore has to be complete before this loop.
        i.SIRKETKODU = h.SIRKETKODU;
        i.FATURANO = h.FATURANO;
        i.FATURATARIHI = h.FATURATARIHI;
        i.FATURATURU = h.FATURATURU;
        i.CARIKOD = h.CARIKOD;
        i.CARIUNVAN = h.CARIUNVAN;
        i.KULLANICI = h.KULLANICI;
        i.DEGISTIRMETARIHI = h.DEGISTIRMETARIHI;
        // A packaging line keeps no purchase rate: its cost is in TL.
        i.ALISDOVIZKURU = 1.0;
        d.lines << i;
    }
    // A USD or EURO invoice or line is priced at the invoice day's rate, or
    // the conversion is refused, as every invoice is; a line kept without
    // its rate (an older order) is refused, not invoiced at 1.
    if (const QStringList refused = invoicing::InvoiceSave::takeRates(m_db, tr, d); !refused.isEmpty())
        return RecordOutcome::refused(refused.join(QLatin1Char('\n')));
    // The lines are valued in TL; an invoice kept in USD or EURO (the account's
    // currency) holds them in its own currency at its rate, as a note's invoice does.
    invoicing::inInvoiceCurrency(h, d.lines);

    // The unit is opened inside the try block, so an error thrown by the posting leaves it
    // uncommitted before a handler turns the error into a refusal. Errors of other types go on to
    // the caller.
    try {
        UnitOfWork unit(tr);
        const invoicing::InvoiceSettings settings = invoicing::InvoiceSettings::load(m_db, tr, m_ctx.aktifsirketkodu);
        // The number by the invoices' rule, under their lock: one in use on another invoice is refused.
        invoicing::InvoiceNumbers(m_db, tr, m_ctx.aktifsirketkodu, settings).claim(d);
        // The invoice posting computes the header's totals from the lines it writes.
        invoicing::InvoicePosting posting(m_db, tr, {m_ctx.aktifsirketkodu, m_ctx.kullanici, now.date(), {}}, settings);
        const invoicing::PostingResult posted = posting.faturakaydi(d, {});
        // Carries only the columns that change in the order, and its key says which row. Values of
        // the order that are not set here are not part of the update.
        RecordValues mark;
        mark.key = key;
        mark.set(QStringLiteral("SONUC"), orders::orderresult::kOlumlu);
        // The shipping date and manner are filled only where the order has none, so what the user
        // typed or a delivery note set earlier is kept.
        if (o.isBlank(QStringLiteral("SEVKTARIHI"))) mark.set(QStringLiteral("SEVKTARIHI"), invoiceDate);
        if (o.isBlank(QStringLiteral("SEVKSEKLI"))) mark.set(QStringLiteral("SEVKSEKLI"), QStringLiteral("FATURA"));
        mark.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        mark.set(QStringLiteral("DEGISTIRMETARIHI"), dayOfPackaging(now.date()));
        // Stands before the commit, so the new invoice and the mark on its order are stored
        // together or not at all.
        orders::OrderBook(m_db, tr).updatePackagingHeader(mark, m_ctx.aktifsirketkodu);
        unit.commit();
        // The key handed back is that of the new invoice, not of the order the caller passed in.
        return RecordOutcome::ok(kConverted, posted.KAYITNO);
    } catch (const invoicing::InvoicePostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const stock::StockLedgerError& e) {
        return RecordOutcome::refused(e.message());
    }
}

// Order number 125 gives "SIP125". The text is only put together here; it is neither stored in the
// order nor tested for being in use.
QString PackagingOrders::deliveryNumber(const RecordValues& header)
{
    return QStringLiteral("SIP") + header.text(QStringLiteral("SIPARISNO"));
}

// Follows the same course as toInvoice for a delivery note: read the stored order, refuse what is
// missing, look for an earlier note, build, post and mark. It differs in the rates, which are
// handed to the posting as the order holds them instead of being settled here, and in the number,
// which is used as typed without being claimed first.
RecordOutcome PackagingOrders::toDeliveryNote(qint64 key, bool mayChange, const QDateTime& now)
{
    const std::optional<RecordValues> found = order(key);
    if (!found) return RecordOutcome::nothing();
    const RecordValues& o = *found;
    if (o.isBlank(QStringLiteral("IRSALIYEO")))
        return RecordOutcome::refused(orders::ordertext::kNoteNumberRequired, QStringLiteral("IRSALIYEO"));
    if (o.isBlank(QStringLiteral("IRSALIYETARIHI")))
        return RecordOutcome::refused(orders::ordertext::kNoteDateRequired, QStringLiteral("IRSALIYETARIHI"));
    if (!mayChange) return RecordOutcome::refused(kNotAllowed);

    Transaction& tr = m_db.defaultTransaction();
    // The time of day is dropped once, here, so that the search for an earlier note and the header
    // of the new one use the same midnight value.
    const QDateTime noteDate = dayOfPackaging(o.values.value(QStringLiteral("IRSALIYETARIHI")).toDateTime().date());
    const QString account = o.text(QStringLiteral("CARIKOD"));
    // As with invoices, either the same number, day and account or the same order number and
    // account count as an earlier note; the second case looks only at rows of the note's own kind.
    const QVariant same = Query::scalar(
        m_db, tr,
        QStringLiteral("select count(*) from IRSALIYE where SIRKETKODU = :company and ((IRSALIYEO = :number and "
                       "IRSALIYETARIHI = :day and CARIKOD = :account) or (SIPARISNO = :order and CARIKOD = :account "
                       "and EVRAKCINSI = :kind))"),
        {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
         {QStringLiteral("number"), storedText(o.text(QStringLiteral("IRSALIYEO")))},
         {QStringLiteral("day"), noteDate},
         {QStringLiteral("account"), storedText(account)},
         {QStringLiteral("order"), storedText(o.text(QStringLiteral("SIPARISNO")))},
         {QStringLiteral("kind"), orders::kNoteKind}});
    // The note keeps the order's number: a changed note number or date makes no second note.
    if (same.toLongLong() > 0) return RecordOutcome::refused(orders::ordertext::kSecondNote);

    orders::DeliveryNote note;
    orders::DeliveryNoteHeader& h = note.header;
    const auto text = [&o](const char* c) { return o.text(QLatin1String(c)); };
    const QDateTime due = o.values.value(QStringLiteral("VADETARIHI")).toDateTime();
    h.SIRKETKODU = m_ctx.aktifsirketkodu;
    h.IRSALIYEO = text("IRSALIYEO");
    h.IRSALIYETARIHI = noteDate;
    h.CARIKOD = account;
    h.CARIUNVAN = text("CARIUNVAN");
    h.CARIADRES = text("CARIADRES");
    h.SEVKADRESI = text("SEVKADRESI");
    h.VDAIRESI = text("VDAIRESI");
    h.VNO = text("VNO");
    // Falls back to the day of the note when the order has no valid due date.
    h.VADETARIHI = due.isValid() ? due : noteDate;
    h.IRSALIYETURU = orders::noteTypeOfOrder(text("SIPARISTURU"));
    h.IRSALIYEDURUMU = orders::notestatus::kYeni;
    h.FATURAOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = orders::notepayment::kAcik;
    h.EVRAKCINSI = orders::kNoteKind;
    h.ACIKLAMA = text("ACIKLAMA");
    h.OZELKOD = text("OZELKOD");
    h.IOZELGRUBU = text("SOZELGRUBU");
    h.ISKONTOORANI = numberPackaging(o, "ISKONTOORANI");
    h.ISKONTO1 = numberPackaging(o, "ISKONTO1");
    h.KDVORANI = numberPackaging(o, "KDVORANI");
    // The order's rates as they are: the note's save takes a missing foreign rate from the day or refuses.
    h.USDKURU = numberPackaging(o, "USDKURU");
    h.EUROKURU = numberPackaging(o, "EUROKURU");
    h.SIPARISNO = text("SIPARISNO");
    h.SATISTEMSILCISI = text("SATISTEMSILCISI");
    h.DEPOKODU = text("DEPOKODU");
    h.ODEMESEKLI = text("ODEMESEKLI");
    h.DOVIZPARABIRIMI = text("DOVIZPARABIRIMI").isEmpty() ? QStringLiteral("TL") : text("DOVIZPARABIRIMI");
    // The lines are mapped here and not through invoiceLineOf, because a note line also takes the
    // stock type, colour, model and depot. Only quantity, prices, rates and discounts are passed
    // on, not the amounts computed for the order.
    for (const RecordValues& l : linesOf(key)) {
        orders::DeliveryNoteLine n;
        const auto lineText = [&l](const char* c) { return l.text(QLatin1String(c)); };
        n.SIRKETKODU = h.SIRKETKODU;
        n.STOKKODU = lineText("STOKKODU");
        n.STOKADI = lineText("STOKADI");
        n.MARKA = lineText("MARKA");
        n.GRUPKODU = lineText("GRUPKODU");
        n.STOKTURU = lineText("STOKTURU");
        n.RENK = lineText("RENK");
        n.MODEL = lineText("MODEL");
        n.BIRIM = lineText("BIRIM");
        n.MIKTAR = numberPackaging(l, "MIKTAR");
        // Packaging lines have no column for this factor, and 1 leaves the quantity as it is.
        n.BIRIMCARPANI = 1.0;
        n.PARABIRIMI = lineText("PARABIRIMI").isEmpty() ? QStringLiteral("TL") : lineText("PARABIRIMI");
        // As in the invoice line, 0 hands a missing foreign rate on as missing, so the posting
        // does not take it for a rate of 1.
        n.DOVIZKURU = tlRateOf(l).value_or(0.0);
        n.TUTAR = linePrice(l);
        n.BIRIMFIYATI = numberPackaging(l, "BIRIMFIYATI");
        n.ISKONTOORANI = numberPackaging(l, "ISKONTOORANI");
        n.ISKONTOORANI2 = numberPackaging(l, "ISKONTOORANI2");
        n.KDVORANI = numberPackaging(l, "KDVORANI");
        n.SIPARISNO = h.SIPARISNO;
        // Packaging lines hold no depot of their own, so each note line takes that of the order.
        n.DEPOKODU = h.DEPOKODU;
        note.lines << n;
    }

    const orders::DocumentContext context{m_ctx.aktifsirketkodu, m_ctx.kullanici, now.date()};
    try {
        UnitOfWork unit(tr);
        orders::DeliveryNotePosting posting(m_db, tr, context,
                                            orders::DeliveryNoteSettings::load(m_db, tr, m_ctx.aktifsirketkodu));
        // The key reported at the end is read from note.header after this call, so the posting has
        // to be given this very object and not a copy.
        posting.irsaliyekaydi(note, orders::NoteSaveOptions{});
        RecordValues mark;
        mark.key = key;
        mark.set(QStringLiteral("SONUC"), orders::orderresult::kOlumlu);
        // What the order already holds is kept, as in toInvoice. When an order goes through both
        // conversions with these fields blank, the first one settles them, and SEVKSEKLI then says
        // which it was.
        if (o.isBlank(QStringLiteral("SEVKTARIHI"))) mark.set(QStringLiteral("SEVKTARIHI"), noteDate);
        if (o.isBlank(QStringLiteral("SEVKSEKLI"))) mark.set(QStringLiteral("SEVKSEKLI"), QStringLiteral("İRSALİYE"));
        mark.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        mark.set(QStringLiteral("DEGISTIRMETARIHI"), dayOfPackaging(now.date()));
        orders::OrderBook(m_db, tr).updatePackagingHeader(mark, m_ctx.aktifsirketkodu);
        unit.commit();
        return RecordOutcome::ok(kNoted, note.header.KAYITNO);
    } catch (const orders::DeliveryNoteError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const stock::StockLedgerError& e) {
        return RecordOutcome::refused(e.message());
    }
}

// Appends a running number to the typed text. With A1 and A2 stored, typing A counts two orders
// and gives A3. The text may stand anywhere in a number to be counted, so XA5 would count as well.
// The result is a proposal, and save still tests whether it is free.
QString PackagingOrders::nextNumberAfter(const QString& typed) const
{
    const QVariant count = Query::scalar(
        m_db, m_db.defaultTransaction(),
        QStringLiteral("select count(*) from SIPARIS where SIRKETKODU = :company and SIPARISNO like :p escape '\\'"),
        {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
         {QStringLiteral("p"), shell::likePattern(typed, shell::Match::Contains)}});
    return typed + QString::number(count.toLongLong() + 1);
}

// Gives a copy of the header that exists only in memory; the lines are left to the caller. Its key
// is drawn at once, since the number is made from it: key 812 gives the order number 812. save
// finds no row under that key and so inserts the copy and runs the checks for a new order,
// although its status is still that of the original.
std::optional<RecordValues> PackagingOrders::headerCopy(qint64 key, const QDate& today) const
{
    std::optional<RecordValues> copy = order(key);
    if (!copy) return std::nullopt;
    // The original's key must not stay among the values once copy->key holds the new one.
    copy->values.remove(QStringLiteral("KAYITNO"));
    copy->key = m_db.genId(m_db.defaultTransaction(), kGeneratorPackaging);
    copy->set(QStringLiteral("SIPARISNO"), QString::number(copy->key));
    copy->set(QStringLiteral("SIPARISTARIHI"), dayOfPackaging(today));
    // The copy of a locked order starts with the same lock value as a new order.
    copy->set(QStringLiteral("KILIT"), QStringLiteral("H"));
    return copy;
}

// Changes nothing but the status, without the checks that save makes. When no row of this company
// has the key, it returns before the commit and reports that nothing was done.
RecordOutcome PackagingOrders::markSaved(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    RecordValues mark;
    mark.key = key;
    mark.set(QStringLiteral("SIPARISDURUMU"), kSavedOrder);
    if (orders::OrderBook(m_db, tr).updatePackagingHeader(mark, m_ctx.aktifsirketkodu) == 0)
        return RecordOutcome::nothing();
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Only the company is passed on, so the lock is not narrowed by user, by day or by what a list
// currently shows. The result is the number that OrderBook reports.
qint64 PackagingOrders::lockAll()
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 locked = orders::OrderBook(m_db, tr).lockAll(m_ctx.aktifsirketkodu);
    unit.commit();
    return locked;
}

}  // namespace nor::production
