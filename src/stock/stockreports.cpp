/*
 * Defines the stock card report and the actions on its listed cards. `definition` describes the
 * criteria, columns, sort choices, totals and print layouts as plain data, and the constructor
 * adds the company criterion, which depends on the login. The generic report query works from that
 * definition; `setValuedColumn` picks the price that `listingSums` multiplies by the remaining
 * quantity, and `cardMovements` joins the ledger to a listing's cards. `recount` and
 * `changeCurrency` write to the cards, each inside one unit of work.
 */
#include "stockreports.h"

#include "reportmoneyrules.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "recordoutcome.h"
#include "sqltext.h"
#include "stockquantities.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {
namespace {

using shell::CriterionKind;
using shell::criteria::flag;
using shell::criteria::number;
using shell::criteria::text;

// Takes the criterion by value and returns the changed copy, so it can wrap a `text(...)` call
// inside the criteria list.
shell::Criterion distinct(shell::Criterion c, const char* column)
{
    c.distinctColumn = QString::fromLatin1(column);
    return c;
}

// A tick box with no SQL condition of its own; another criterion reads it by name.
// `chk_tumsirketler` is read by `company`, `chk_icinde` is the toggle of the description
// criterion.
shell::Criterion option(const char* name, const char* caption)
{
    shell::Criterion c = flag(name, caption, "");
    c.kind = CriterionKind::Option;
    return c;
}

// The company: a typed range, else the current company; nothing while
// "Tüm Şirketlerde Ara" is ticked.
shell::Criterion company(const QString& current)
{
    shell::Criterion c;
    c.kind = CriterionKind::Custom;
    c.name = QStringLiteral("sirketkodu");
    // `current` is captured by value because the function outlives this call. One typed end is
    // enough to replace the current company: with only "05" in the first box the condition is
    // `SIRKETKODU >= '05'` with no upper end, and the current company is not added.
    c.build = [current](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        if (v.ticked(QStringLiteral("chk_tumsirketler"))) return;
        const QString from = v.text(QStringLiteral("edt_sirketkodu1"));
        const QString to = v.text(QStringLiteral("edt_sirketkodu2"));
        if (!from.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), ">=", from);
        if (!to.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "<=", to);
        if (from.isEmpty() && to.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "=", current);
    };
    return c;
}

}  // namespace

const QString StockReports::kNoCurrency = QStringLiteral("Para Birimi Boş Olamaz");
const QString StockReports::kCurrencyAsk =
    QStringLiteral("Secili Kartların Para Birimini Değiştirmek İstiyor musunuz ? ");
const QString StockReports::kCurrencyPreset = QStringLiteral("PARA BİRİMİ");
const QString StockReports::kRecounted = QStringLiteral("Bakıye Güncelleme İslemi Başarı ile Bitirildi");

// The base class needs the finished definition, so it is put together in a lambda that runs inside
// the initializer. The company criterion goes first in the list and is added here rather than in
// `definition`, which has to work without a login for the check at program start.
StockReports::StockReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, ctx, [&ctx] {
          shell::ReportDefinition d = definition();
          d.criteria.prepend(company(ctx.aktifsirketkodu));
          return d;
      }())
{}

// Also the list of names allowed into the SQL of `listingSums`, where the column is inserted as
// text and cannot be a bound parameter. Entries have to be upper case, since `setValuedColumn`
// compares the upper-cased name.
const QStringList& StockReports::priceColumns()
{
    static const QStringList list = {QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"),
                                     QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"),
                                     QStringLiteral("SATISFIYATI5"), QStringLiteral("ALISFIYATI1"),
                                     QStringLiteral("ALISFIYATI2"),  QStringLiteral("ALISFIYATI3"),
                                     QStringLiteral("ALISFIYATI4"),  QStringLiteral("ALISFIYATI5")};
    return list;
}

// Static and free of database and login, because the registration at the end calls it on its own.
// Whoever uses it directly gets no company condition; the constructor supplies that.
shell::ReportDefinition StockReports::definition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Stok Raporu");
    d.objectName = QStringLiteral("Tfrm_stokrapor");
    d.table = QStringLiteral("STOK");
    d.keyField = QStringLiteral("KAYIT_NO");
    d.companyField.clear();  // the company criterion decides
    shell::Criterion aciklama =
        shell::criteria::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA");
    aciklama.toggle = QStringLiteral("chk_icinde");
    aciklama.distinctColumn = QStringLiteral("aciklama");
    // The two company boxes are plain inputs read by `company`, so their names must match the ones
    // used there. Other ranges are two criteria on one column, `>=` then `<=`, the second without
    // a caption. The minimum quantity is held in `MINTUTAR`, which both the range and `chk_min`
    // use. The `chk_min` condition skips cards with no minimum: minimum 10 with 7 left is listed,
    // minimum 0 with -3 left is not. A card whose remaining quantity is NULL meets none of the
    // plus, minus and zero conditions.
    d.criteria = {
        shell::criteria::input("edt_sirketkodu1", "Şirket Kodu"),
        shell::criteria::input("edt_sirketkodu2", ""),
        option("chk_tumsirketler", "Tüm Şirketlerde Ara"),
        text("edt_stokno1", "Stok Kodu", "STOKNO", ">="),
        text("edt_stokno2", "", "STOKNO", "<="),
        text("edt_malzemeadi", "Malzeme Adı", "MALZEMEADI"),
        text("edt_kodno", "Kod No", "KODNO"),
        distinct(text("edt_renk", "Renk", "RENK"), "renk"),
        distinct(text("edt_model", "Model", "MODEL"), "model"),
        distinct(text("edt_marka", "Marka", "MARKA"), "marka"),
        distinct(text("edt_depokodu", "Depo", "DEPOKODU"), "depokodu"),
        aciklama,
        option("chk_icinde", "İçindeki Kelimeye Göre"),
        distinct(text("edt_ambalajsekli", "Amb.Şekli", "AMBALAJSEKLI"), "ambalajsekli"),
        distinct(text("edt_stokturu", "Stok Türü", "STOKTURU"), "stokturu"),
        distinct(text("edt_depolamayeri", "Depolama Yeri", "DEPOLAMAYERI"), "depolamayeri"),
        distinct(text("edt_birim", "Birim", "BIRIM"), "birim"),
        number("edt_kdv", "Kdv", "KDV"),
        distinct(text("edt_uretici", "Üretici", "URETICI"), "uretici"),
        // The unit weight box compares the unit weight.
        number("edt_birimagirlik", "Birim Ağırlık", "BIRIMAGIRLIK"),
        distinct(text("edt_parabirimi", "Para Birimi", "PARABIRIMI"), "parabirimi"),
        number("edt_fiyat1", "Satiş Fiyati1", "SATISFIYATI1", ">="),
        number("edt_fiyat2", "", "SATISFIYATI1", "<="),
        distinct(text("edt_ozelkod1", "Özel Kod 1", "OZELKOD1"), "ozelkod1"),
        distinct(text("edt_ozelkod2", "Özel Kod 2", "OZELKOD2"), "ozelkod2"),
        distinct(text("edt_grupkodu", "Grup Kodu", "GRUPKODU"), "grupkodu"),
        text("edt_barkodkodu", "Barkod Kodu", "BARKODKODU"),
        number("edt_maxmiktar1", "Max Miktar", "MAXMIKTAR", ">="),
        number("edt_maxmiktar2", "", "MAXMIKTAR", "<="),
        number("edt_minmiktar1", "Min Miktar", "MINTUTAR", ">="),
        number("edt_minmiktar2", "", "MINTUTAR", "<="),
        number("edt_STOKACILISMIKTARI", "Acılıl Miktarı", "STOKACILISMIKTARI"),
        number("EDT_ALISISKONTOORANI", "Alış İsk", "ALISISKONTOORANI"),
        number("edt_SATISISKONTOORANI", "Satış İsk.%", "SATISISKONTOORANI"),
        number("edt_SATISKARORANI", "Kar Oranı", "SATISKARORANI"),
        number("edt_TOPLAMCIKISMIKTARI1", "Çıkış Mıktarı", "TOPLAMCIKISMIKTARI", ">="),
        number("edt_TOPLAMCIKISMIKTARI2", "", "TOPLAMCIKISMIKTARI", "<="),
        number("edt_en", "En", "EN"),
        number("edt_boy", "Boy", "BOY"),
        number("edt_yukseklik", "Yükseklik", "YUKSEKLIK"),
        number("edt_kalanmiktar1", "Kalan Miktar", "KALANSTOKMIKTARI", ">="),
        number("edt_kalanmiktar2", "", "KALANSTOKMIKTARI", "<="),
        flag("chk_arti", "Artı Bakiye Listesi", "kalanstokmiktari > 0"),
        flag("chk_eksi", "Eksi Bakiye Listesi", "kalanstokmiktari < 0"),
        flag("chk_sifir", "0 Bakiye Listesi", "kalanstokmiktari = 0"),
        // A card never recounted has empty totals and no movement either.
        flag("chk_haraketgormemis", "Hareket Görmemiş Stoklar",
             "coalesce(toplamcikismiktari, 0) = 0 and coalesce(toplamgirismiktari, 0) = 0"),
        flag("chk_min", "Min. Stoklar", "mintutar <> 0 and kalanstokmiktari < mintutar"),
        flag("chk_max", "Max. Stoklar", "maxmiktar <> 0 and kalanstokmiktari > maxmiktar"),
        flag("chk_haraketgormus", "Hareket Görmüş Stoklar", "(toplamcikismiktari > 0 or toplamgirismiktari > 0)"),
    };
    const QString quantity = QStringLiteral("#,###.00");
    const QString price = QStringLiteral("#,##0.00##");
    // Each entry is field, heading and number format. A heading equal to its field is a
    // placeholder that the loop below replaces, so a heading meant to stay has to differ from the
    // field name.
    d.columns = {
        {QStringLiteral("STOKNO"), QStringLiteral("STOKNO"), QString()},
        {QStringLiteral("MALZEMEADI"), QStringLiteral("MALZEMEADI"), QString()},
        {QStringLiteral("MARKA"), QStringLiteral("MARKA"), QString()},
        {QStringLiteral("GRUPKODU"), QStringLiteral("GRUPKODU"), QString()},
        {QStringLiteral("BIRIM"), QStringLiteral("BIRIM"), QString()},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B"), QString()},
        {QStringLiteral("STOKACILISMIKTARI"), QStringLiteral("STOKACILISMIKTARI"), quantity},
        {QStringLiteral("TOPLAMGIRISMIKTARI"), QStringLiteral("GİREN"), quantity},
        {QStringLiteral("TOPLAMCIKISMIKTARI"), QStringLiteral("ÇIKAN"), quantity},
        {QStringLiteral("KALANSTOKMIKTARI"), QStringLiteral("KALAN"), quantity},
        {QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI1"), price},
        {QStringLiteral("ALISFIYATI1"), QStringLiteral("ALISFIYATI1"), price},
        {QStringLiteral("KDV"), QStringLiteral("KDV"), QString()},
        {QStringLiteral("URETICI"), QStringLiteral("URETICI"), QString()},
        {QStringLiteral("DEPOKODU"), QStringLiteral("DEPOKODU"), QString()},
        {QStringLiteral("SIRKETKODU"), QStringLiteral("SIRKETKODU"), QString()},
        {QStringLiteral("KAYIT_NO"), QStringLiteral("KAYIT_NO"), QString()},
    };
    // Apart from the four headings of their own, a column is headed by its name in words ("Stok Açılış Miktarı").
    for (shell::PickerColumn& c : d.columns)
        if (c.caption == c.field) c.caption = displayformat::columnCaption(c.field);
    d.noSort = QString();
    // A sort column need not be a listed one: `Ikincibirim`, `Ozelkod1` and `Guncellemetarihi` are
    // offered here but are not in `d.columns`.
    d.sortColumns = {"Kayit_no",
                     "Stokno",
                     "Malzemeadi",
                     "Birim",
                     "Grupkodu",
                     "Marka",
                     "Uretici",
                     "Stokacilismiktari",
                     "Parabirimi",
                     "Kdv",
                     "Ikincibirim",
                     "Birimcarpani",
                     "Kodno",
                     "Ambalajsekli",
                     "Depolamayeri",
                     "Ozelkod1",
                     "Ozelkod2",
                     "Toplamgirismiktari",
                     "Toplamcikismiktari",
                     "Kalanstokmiktari",
                     "Satisfiyati1",
                     "Satisfiyati2",
                     "Satisfiyati3",
                     "Alisfiyati1",
                     "Alisfiyati2",
                     "Alisfiyati3",
                     "Aciklama",
                     "Guncellemetarihi"};
    // Grouping sums the in, out and remaining quantities only; the opening quantity is summed just
    // in the totals below. SQL `sum` skips NULL, so cards never recounted do not disturb the
    // figures.
    d.groupSums = {QStringLiteral("sum(toplamgirismiktari) TGIRISMIKTARI"),
                   QStringLiteral("sum(toplamcikismiktari) TCIKISMIKTARI"),
                   QStringLiteral("sum(kalanstokmiktari) TKALANMIKTARI")};
    d.groupLayout = QStringLiteral("stokgrupraporu1.frf");
    // The sums are taken from the quantities cached on the cards, not from the ledger. For
    // recounted cards they agree with each other: opening 100, in 40 and out 30 give 110
    // remaining. After ledger rows or an opening quantity change without a recount they no longer
    // do.
    d.totals = {{QStringLiteral("edt_toplamgiris"), QStringLiteral("Toplam Giriş Mıktarı"),
                 QStringLiteral("sum(TOPLAMGIRISMIKTARI)")},
                {QStringLiteral("edt_toplamcikis"), QStringLiteral("Toplam Çıkış Mıktarı"),
                 QStringLiteral("sum(TOPLAMCIKISMIKTARI)")},
                {QStringLiteral("edt_toplamkalan"), QStringLiteral("Toplam Kalan Mıktar"),
                 QStringLiteral("sum(KALANSTOKMIKTARI)")},
                {QStringLiteral("edt_toplamacilis"), QStringLiteral("Toplam Açılış Mıktarı"),
                 QStringLiteral("sum(STOKACILISMIKTARI)")}};
    d.layouts = {
        {QStringLiteral("Fiyat Listesi"), QStringLiteral("stokfiyatlistesi.frf")},
        {QStringLiteral("Stok Raporu 1"), QStringLiteral("stokraporu1.frf")},
        {QStringLiteral("Stok Raporu 2"), QStringLiteral("stokraporu2.frf")},
        {QStringLiteral("Stok Envanter Raporu 1 (Alış Fıyatı 3 Üzerinden)"), QStringLiteral("stokenvanteri1.frf")},
        {QStringLiteral("Stok Envanter Raporu 2 (Alış Fıyatı 1 Üzerinden)"), QStringLiteral("stokenvanteri2.frf")},
        {QStringLiteral("Stok Envanter Raporu 3 (Satış Fıyatı 1 Üzerinden)"), QStringLiteral("stokenvanteri3.frf")},
    };
    d.layoutFile = QStringLiteral("STOKRAPTABLOAYAR.ini");
    d.fastReportAlias = QStringLiteral("stok");
    d.distinctTable = QStringLiteral("stok");
    // Counts cards by their key.
    d.footer = {{QStringLiteral("KAYIT_NO"), SummaryKind::Count, QString()}};
    // A company's cards run to the hundred thousand: the list is fetched as it is scrolled.
    d.listOnDemand = true;
    return d;
}

// Accepts any letter case, "satisfiyati1" becoming `SATISFIYATI1`. A name outside `priceColumns`
// clears the choice instead of keeping the former one, and `listingSums` then returns nothing.
void StockReports::setValuedColumn(const QString& priceColumn)
{
    const QString column = priceColumn.toUpper();
    m_valuedColumn = priceColumns().contains(column) ? column : QString();
}

QStringList StockReports::listingSums() const
{
    if (m_valuedColumn.isEmpty()) return {};
    // A card's prices are in its own currency: the value is summed per
    // currency (TL, the cards without a currency among them, then USD and
    // EURO), never one figure over dollars and lira.
    const QString value = QStringLiteral("%1 * KALANSTOKMIKTARI").arg(m_valuedColumn);
    // The order of the three sums is fixed: TL, USD, EURO. A NULL currency makes the `in` test
    // unknown, so the card falls to the `else` branch and counts as TL, as does any currency other
    // than the two named. Cards of 3 pieces at 10 TL, 5 at 2 USD and 4 at 1 without a currency
    // give 34, 10 and 0. A card with a NULL price or quantity adds nothing.
    return {QStringLiteral("sum(case when PARABIRIMI in ('USD', 'EURO') then 0 else %1 end)").arg(value),
            QStringLiteral("sum(case when PARABIRIMI = 'USD' then %1 else 0 end)").arg(value),
            QStringLiteral("sum(case when PARABIRIMI = 'EURO' then %1 else 0 end)").arg(value)};
}

// Uses the listing's own selection as the derived table `s`, so the movements belong to exactly
// the cards its criteria choose. The text added around it has no parameters, which is why the
// listing's parameters are passed on unchanged. The left join keeps a card without movements as
// one row with empty `h` columns. A card with three movements appears three times, its card
// quantities repeated on each row, so those must not be summed over the rows. The join needs the
// company too, as a code can occur in several companies. Movements of the same date follow their
// record number.
columns::ListStatement StockReports::cardMovements(const shell::ReportQuery& listing)
{
    return {QStringLiteral("select s.SIRKETKODU, s.STOKNO, s.MALZEMEADI, s.MARKA, s.GRUPKODU, s.BIRIM, s.PARABIRIMI, "
                           "s.TOPLAMGIRISMIKTARI, s.TOPLAMCIKISMIKTARI, s.KALANSTOKMIKTARI, h.KAYIT_NO HAREKETNO, "
                           "h.ISLEMTURU, h.ISLEMTARIHI, h.EVRAKNO, h.ISLEMCINSI, h.CARIKODU, h.FIRMAADI, "
                           "h.GIRISMIKTAR, h.GIRISIBIRIMFIYAT, h.ISKONTOORANI, h.KDVORANI, h.GIRISTUTAR, "
                           "h.CIKISMIKTAR, h.CIKISBIRIMFIYAT, h.CIKISTUTAR from (") +
                listing.fromWhere() +
                QStringLiteral(") s left join STOKHAREKETI h on h.SIRKETKODU = s.SIRKETKODU and h.STOKNO = s.STOKNO "
                               "order by s.SIRKETKODU, s.STOKNO, h.ISLEMTARIHI, h.KAYIT_NO"),
            listing.params()};
}

void StockReports::recount(const QList<std::pair<QString, QString>>& cards)
{
    QList<RecountRequest> requests;
    for (const auto& [code, company] : cards) {
        // `kalanstok` checks all requests before writing and throws if one lacks its code or
        // company, so a single blank card would stop the whole batch. Such cards are skipped: of
        // three cards, one without a code, two are recounted.
        if (shell::sqlValue(code).isNull() || company.isEmpty()) continue;
        RecountRequest r;
        // The pairs come as code then company, while `StockRef` takes the company first; both are
        // strings, so the compiler would not notice a swap.
        r.stock = {company, code};
        r.shape = RecountShape::TwoQuery;
        requests.append(r);
    }
    UnitOfWork unit(m_tr);
    // All cards go in one call within one unit of work, so an exception leaves before the commit
    // for the whole batch. An empty list does nothing.
    if (!requests.isEmpty()) StockQuantities(m_db, m_tr).kalanstok(requests);
    unit.commit();
}

// Changes the currency label only; the price columns keep their numbers, so a card priced 100 in
// TL is then priced 100 in USD, and its value moves to the other sum of `listingSums`. The
// question `kCurrencyAsk` is not asked here, so a caller has to put it first.
shell::RecordOutcome StockReports::changeCurrency(const QList<qint64>& keys, const QString& currency)
{
    const QVariant value = shell::sqlValue(currency, 5);
    // The preset text stands for no choice made and is refused like an empty one, before any card
    // is touched.
    if (value.isNull() || value.toString().isEmpty() || currency.trimmed() == kCurrencyPreset)
        return shell::RecordOutcome::refused(kNoCurrency);
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    // Selects by key alone, without a company, as the listing can cover several companies. The
    // statement is prepared once and bound anew for each key.
    q.prepare(QStringLiteral("update stok set parabirimi = :p where kayit_no = :k"));
    for (qint64 key : keys) {
        q.bind(QStringLiteral("p"), value);
        q.bind(QStringLiteral("k"), key);
        // The number of updated rows is not looked at: a key whose card is gone changes nothing
        // and the outcome is still ok, as it is for an empty key list.
        q.execute();
    }
    unit.commit();
    return shell::RecordOutcome::ok();
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_stokrapor", [] { return StockReports::definition(); }};
}  // namespace

}  // namespace nor::stock
