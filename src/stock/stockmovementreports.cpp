/*
 * Defines the stock movement report and works out the figures around its list: the carry-over
 * before the first date, entry and exit totals, grouped summaries, monthly sums and the balance
 * print. definition() describes criteria, columns and sums without a login; the constructor adds
 * the company condition and hands the result to shell::ReportQuery, whose conditions and
 * parameters the other methods build on. Quantities are summed in SQL, while amounts are worked
 * out in TL from each row at its own document's rate. balancePrint takes a carry-over as the
 * starting point of its running balances.
 */
#include "stockmovementreports.h"

#include "reportmoneyrules.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "documentsums.h"
#include "query.h"
#include "report.h"
#include "sqltext.h"
#include "stockledger.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {
namespace {

using shell::CriterionKind;
using shell::criteria::number;
using shell::criteria::text;

// Takes the criterion by value and gives the copy back with distinctColumn set, so it can wrap
// text() or choice() inside the lists of definition().
shell::Criterion distinct(shell::Criterion c, const char* column)
{
    c.distinctColumn = QString::fromLatin1(column);
    return c;
}

shell::Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    shell::Criterion c = shell::criteria::of(CriterionKind::Choice, name, caption, column);
    c.items = items;
    return c;
}

// A company range, else the current company.
shell::Criterion company(const QString& current)
{
    shell::Criterion c;
    c.kind = CriterionKind::Custom;
    c.name = QStringLiteral("sirketkodu");
    // The closure keeps its own copy of the current company, since it runs after this function has
    // returned. It reads the two company boxes by name, so the names must match the input criteria
    // in definition().
    c.build = [current](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        const QString from = v.text(QStringLiteral("edt_sirketkodu1"));
        const QString to = v.text(QStringLiteral("edt_sirketkodu2"));
        // Each end stands by itself: with 02 in the first box and the second empty, the condition
        // is SIRKETKODU >= 02 and the current company is not used.
        if (!from.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), ">=", from);
        if (!to.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "<=", to);
        if (from.isEmpty() && to.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "=", current);
    };
    return c;
}

QList<shell::Criterion> range(CriterionKind kind, const char* n1, const char* n2, const char* caption,
                              const char* column)
{
    return shell::criteria::range(kind, n1, n2, caption, column);
}

// Criteria the carry-over leaves out: the date range and the place, seller
// and stock type that follow it.
const QString kPeriod = QStringLiteral("period");

// Marks the criteria with the period group, which carryOverOf leaves out when it rebuilds the
// conditions. A criterion added to the report without this mark also narrows the carry-over.
QList<shell::Criterion> period(QList<shell::Criterion> list)
{
    for (shell::Criterion& c : list) c.group = kPeriod;
    return list;
}

const QString kAmountPattern = QStringLiteral("#,###.00");

}  // namespace

QString MovementCarryOver::text(double value) const
{
    // An empty text tells a carry-over that was not worked out from one that came to 0.
    if (!taken) return {};
    // Zero bypasses the pattern and is written as a plain 0, which differenceText does not do.
    return value == 0.0 ? QStringLiteral("0") : displayformat::formatNumber(value, kAmountPattern);
}

QString MovementCarryOver::differenceText(double value) const
{
    return taken ? displayformat::formatNumber(value, kAmountPattern) : QString();
}

// Statics of one source file are initialised from top to bottom, so this text exists before the
// registration at the end of the file can ask for definition(), which reads it.
const QString StockMovementReports::kTotalsNote =
    QStringLiteral("Tutar toplamları TL karşılığıdır (her hareket kendi belgesinin kuruyla).");
const QString StockMovementReports::kEmptyZeroed = QStringLiteral("Stok Harekette Boş Tutarlar 0 Yapıldı.");
const QString StockMovementReports::kCarryOverTick = QStringLiteral("İşlem Tarihinden Önceki Kaytları Birleştir");
const QString StockMovementReports::kStartDateNeeded =
    QStringLiteral("Bu Raporu Almak İçin İşlem Tarihinin İlkine Başlangıc Tarihini Girmeniz Gerekmekte");
const QString StockMovementReports::kBalanceLayout = QStringLiteral("stokhareketbakiyeli.frf");
const QString StockMovementReports::kFixedForm = QStringLiteral("rp_stokhareket.frf");
const QString StockMovementReports::kSummaryLayout = QStringLiteral("stokhareket3.frf");
const QString StockMovementReports::kCodeNameLayout = QStringLiteral("stokhareketgrupraporu2.frf");

// The lambda runs at once and reads ctx by reference, while ctx is also an argument of the base
// constructor. It is passed on without a move, because arguments have no fixed order of evaluation
// and the lambda could find it emptied.
StockMovementReports::StockMovementReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, ctx, [&ctx] {
          shell::ReportDefinition d = definition();
          // Added here and not in definition(), which is static and knows no current company.
          d.criteria.prepend(company(ctx.aktifsirketkodu));
          return d;
      }())
{}

// Has to work without a session, since the registration at the end of the file calls it with no
// login. codeNameSummary also builds a fresh copy to take its sums from, so that copy lacks the
// company criterion the constructor adds.
shell::ReportDefinition StockMovementReports::definition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Stok Hareket Raporu");
    d.objectName = QStringLiteral("Tfrm_stokhareketrapor");
    d.table = QStringLiteral("STOKHAREKETI");
    d.keyField = QStringLiteral("KAYIT_NO");
    // Left empty because the company condition comes from the criterion the constructor prepends,
    // which can span a range of companies.
    d.companyField.clear();
    const QStringList documentTypes = {QStringLiteral("SATIŞ FATURASI"),   QStringLiteral("SATIŞ İADE FATURASI"),
                                       QStringLiteral("ALIM FATURASI"),    QStringLiteral("ALIM İADE FATURASI"),
                                       QStringLiteral("GELİR FATURASI"),   QStringLiteral("GİDER FATURASI"),
                                       QStringLiteral("ALIM İRSALİYESİ"),  QStringLiteral("ALIM İADE İRSALİYESİ"),
                                       QStringLiteral("SATIŞ İRSALİYESİ"), QStringLiteral("SATIŞ İADE İRSALİYESİ")};
    // These two boxes name no ledger column; the company criterion reads them by name.
    d.criteria = {shell::criteria::input("edt_sirketkodu1", "Şirket Kodu"),
                  shell::criteria::input("edt_sirketkodu2", "")};
    d.criteria += range(CriterionKind::Text, "edt_evrakno1", "edt_evrakno2", "Evrak No", "EVRAKNO");
    d.criteria += range(CriterionKind::Text, "edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKODU");
    d.criteria += {
        text("edt_cariunvan", "Carı Ünvan", "FIRMAADI"),
        choice("cmb_islemturu", "İslem Türü", "ISLEMTURU",
               {QString(), directionText(Direction::In), directionText(Direction::Out)}),
        choice("cmb_islemcinsi", "İslem Cinsi", "ISLEMCINSI",
               {QString(), sourceKindText(SourceKind::Invoice), sourceKindText(SourceKind::DeliveryNote),
                sourceKindText(SourceKind::CarriedOver)}),
        distinct(text("edt_marka", "Marka", "MARKA"), "marka"),
        choice("edt_aciklama", "Acıklama", "ACIKLAMA", QStringList{QString()} + documentTypes),
    };
    d.criteria += range(CriterionKind::Text, "edt_stokno1", "edt_stokno2", "Stok Kodu", "STOKNO");
    d.criteria += {
        distinct(text("edt_malzemeadi", "Malzeme Adı", "MALZEMEADI"), "malzemeadi"),
        number("edt_iskontoorani", "Isk %", "ISKONTOORANI"),
        number("edt_kdvorani", "Kdv %", "KDVORANI"),
        text("edt_ikincibirim", "İkinci Birim", "IKINCIBIRIM"),
        distinct(text("edt_parabirimi", "P.B", "PARABIRIMI"), "PARABIRIMI"),
        distinct(text("edt_grupkodu", "Grup Kodu", "GRUPKODU"), "grupkodu"),
        distinct(text("edt_uretici", "Üretici", "URETICI"), "uretici"),
        distinct(text("edt_model", "Model", "MODEL"), "MODEL"),
        distinct(text("edt_renk", "Renk", "RENK"), "RENK"),
        distinct(text("edt_ozelalan", "Özel Alan", "OZELALAN"), "OZELALAN"),
    };
    d.criteria += range(CriterionKind::Number, "edt_girismiktar1", "edt_girismiktar2", "Giriş Miktarı", "GIRISMIKTAR");
    d.criteria += range(CriterionKind::Number, "edt_cikismiktar1", "edt_cikismiktar2", "Çıkış Miktarı", "CIKISMIKTAR");
    d.criteria += range(CriterionKind::Number, "edt_giristutar1", "edt_giristutar2", "Giriş Tutar", "GIRISTUTAR");
    d.criteria += range(CriterionKind::Number, "edt_cikistutar1", "edt_cikistutar2", "Çıkış Tutar", "CIKISTUTAR");
    d.criteria += range(CriterionKind::Number, "edt_girisbirimfiyat1", "edt_girisbirimfiyat2", "Giriş Birim Fiyat",
                        "GIRISIBIRIMFIYAT");
    d.criteria += range(CriterionKind::Number, "edt_cikisbirimfiyat1", "edt_cikisbirimfiyat2", "Çıkış Birim Fiyat",
                        "CIKISBIRIMFIYAT");
    d.criteria += shell::criteria::dates("edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "VADETARIHI");
    d.criteria += range(CriterionKind::Number, "edt_ALISISKONTOOARANI1", "edt_ALISISKONTOOARANI2", "Alış İsk.%",
                        "ALISISKONTOOARANI");
    d.criteria += range(CriterionKind::Number, "edt_KARORANI1", "edt_KARORANI2", "Kar %", "KARORANI");
    d.criteria += range(CriterionKind::Number, "edt_KARTUTARI1", "edt_KARTUTARI2", "Kar Tutarı", "KARTUTARI");
    QList<shell::Criterion> depots =
        range(CriterionKind::Text, "edt_depokodu1", "edt_depokodu2", "Depo Kodu", "DEPOKODU");
    QList<shell::Criterion> orders =
        range(CriterionKind::Text, "edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO");
    // range() has no place for a distinct column, so both ends get theirs here, before the lists
    // are added.
    for (shell::Criterion& c : depots) c.distinctColumn = QStringLiteral("DEPOKODU");
    for (shell::Criterion& c : orders) c.distinctColumn = QStringLiteral("SIPARISNO");
    d.criteria += depots + orders;
    // carryOverOf drops these dates and puts its own limit, before the first date, in their place.
    // Without the mark both conditions would apply and the carry-over would miss the earlier rows.
    d.criteria +=
        period(shell::criteria::dates("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI", true));
    // These carry the same mark, so with one İl chosen the carry-over still counts the rows of
    // every İl.
    d.criteria +=
        period({distinct(choice("edt_ili", "İl", "ILI", {QString()}), "ILI"),
                distinct(choice("edt_ilce", "İlçe", "ILCE", {QString()}), "ILCE"),
                distinct(text("edt_SATISTEMSILCISI", "Satış Temsilcisi", "SATISTEMSILCISI"), "SATISTEMSILCISI"),
                distinct(text("edt_stokturu", "Stok Türü", "STOKTURU"), "STOKTURU")});
    // listele looks this option up by name, and a tick makes it work out the carry-over as well.
    d.criteria += shell::criteria::of(CriterionKind::Option, "chk_devir", "İşlem Tarihinden Önceki Kaytları Birleştir");
    d.criteria += shell::criteria::of(CriterionKind::Option, "chk_sqlgoster", "SQL Göster");
    const QString quantity = QStringLiteral("#,###.##");
    const QString amount = QStringLiteral("#,###.00");
    d.columns = {
        {QStringLiteral("EVRAKNO"), QStringLiteral("EVRAKNO"), QString()},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("ISLEM TURU"), QString()},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("ISLEM TARIHI"), QString()},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("ISLEM CINSI"), QString()},
        {QStringLiteral("CARIKODU"), QStringLiteral("CARIKODU"), QString()},
        {QStringLiteral("FIRMAADI"), QStringLiteral("CARI UNVAN"), QString()},
        {QStringLiteral("STOKNO"), QStringLiteral("STOK NO"), QString()},
        {QStringLiteral("MALZEMEADI"), QStringLiteral("STOK ADI"), QString()},
        {QStringLiteral("GIRISMIKTAR"), QStringLiteral("GIRISMIKTAR"), quantity},
        {QStringLiteral("GIRISTUTAR"), QStringLiteral("GIRISTUTAR"), amount},
        {QStringLiteral("CIKISMIKTAR"), QStringLiteral("CIKISMIKTAR"), quantity},
        {QStringLiteral("CIKISTUTAR"), QStringLiteral("CIKISTUTAR"), amount},
        {QStringLiteral("EVRAKPARABIRIMI"), QStringLiteral("EVRAK P.B"), QString()},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B"), QString()},
        {QStringLiteral("DOVIZKURU"), QStringLiteral("D.KURU"), QString()},
        {QStringLiteral("DEPOKODU"), QStringLiteral("DEPOKODU"), QString()},
        {QStringLiteral("MARKA"), QStringLiteral("MARKA"), QString()},
        {QStringLiteral("KAYIT_NO"), QStringLiteral("KAYIT_NO"), QString()},
    };
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    d.sortColumns = {"Kayit_no",        "Evrakno",    "Islemtarihi", "Islemturu",   "Islemcinsi",  "Carikodu",
                     "Firmaadi",        "Stokno",     "Malzemeadi",  "Marka",       "Grupkodu",    "Uretici",
                     "CikisBirimfiyat", "Giristutar", "Cikistutar",  "Girismiktar", "Cikismiktar", "Iskontoorani",
                     "Iskontotutari",   "Kdvorani",   "Kdvtutari",   "Tutar",       "Dovizkuru",   "Birimcarpani",
                     "Miktar2",         "Sirketkodu"};
    // The group report's amounts in TL: each row's own TL figure (its amount
    // to the kuruş at its document's rate), summed per group.
    const auto groupTl = [&d](const char* alias, const char* column, const char* less = nullptr) {
        shell::addGroupTl(d, kStockRowSums, QString::fromLatin1(alias), QString::fromLatin1(column),
                          less ? QString::fromLatin1(less) : QString());
    };
    // Amounts go through groupTl, while quantities are written straight into groupSums.
    // codeNameSummary takes both from here, so a change to either also changes that summary.
    groupTl("TALISTOPLAMTUTARI", "ALISTOPLAMTUTARI");
    // Both sums are coalesced for the remainder: a group with entries of 10 and only empty exits
    // would otherwise give null and not 10.
    d.groupSums << QStringLiteral("sum(girismiktar) TGIRISMIKTAR")
                << QStringLiteral("coalesce(sum(girismiktar), 0) - coalesce(sum(cikismiktar), 0) TKALAN");
    // TKAR is exits less entries: exits of 150 against entries of 100 give 50. TUTARFARKI in
    // summary() runs the other way, entries less exits.
    groupTl("TKAR", "CIKISTUTAR", "GIRISTUTAR");
    d.groupSums << QStringLiteral("sum(cikismiktar) TCIKISMIKTAR") << QStringLiteral("sum(miktar2) TMIKTAR2");
    groupTl("TGIRISTUTAR", "GIRISTUTAR");
    groupTl("TCIKISTUTAR", "CIKISTUTAR");
    groupTl("TKDVTUTARI", "KDVTUTARI");
    // The amounts of a row are in its document's currency ("EVRAK P.B"; a row
    // without one is TL): the footers add them per currency, the totals in TL.
    d.money = MoneyColumns{QStringLiteral("EVRAKPARABIRIMI"), {}, {"GIRISTUTAR", "CIKISTUTAR"}};
    d.totalsNote = kTotalsNote;
    d.groupLayout = QStringLiteral("stokhareketgrupraporu1.frf");
    d.layoutFile = QStringLiteral("STOKHRAPTABLOAYAR.ini");
    d.fastReportAlias = QStringLiteral("stokhareketi");
    d.distinctTable = QStringLiteral("STOKHAREKETI");
    d.groupPanel = true;
    d.footer = {{QStringLiteral("KAYIT_NO"), SummaryKind::Count, QString()}};
    d.groupFooter = {{QStringLiteral("KAYIT_NO"), SummaryKind::Count, QString()},
                     {QStringLiteral("GIRISMIKTAR"), SummaryKind::Sum, quantity},
                     {QStringLiteral("CIKISMIKTAR"), SummaryKind::Sum, quantity},
                     {QStringLiteral("GIRISTUTAR"), SummaryKind::Sum, amount},
                     {QStringLiteral("CIKISTUTAR"), SummaryKind::Sum, amount}};
    return d;
}

columns::ListStatement StockMovementReports::listele(const shell::CriteriaValues& values)
{
    // The base class makes the list first. The carry-over is extra work for a ticked box and does
    // not change the statement returned.
    const columns::ListStatement list = shell::ReportQuery::listele(values);
    if (values.ticked(QStringLiteral("chk_devir"))) m_carryOver = carryOverOf(values);
    return list;
}

// Sums what the other criteria match before the period begins. With a first date of 1 February, an
// entry of 10 on 31 January is counted and one on 1 February is not.
MovementCarryOver StockMovementReports::carryOverOf(const shell::CriteriaValues& values)
{
    // Every criterion but the period, before the first date (all dates without one).
    shell::SqlConditions before = conditions(values, [](const shell::Criterion& c) { return c.group != kPeriod; });
    const QDate start = values.date(QStringLiteral("edt_islemtarihi1"));
    if (start.isValid()) before.compare(QStringLiteral("ISLEMTARIHI"), "<", start);
    // The same condition and parameters serve the quantity query below and the TL figures, so both
    // cover the same rows.
    const columns::ListStatement rows{QStringLiteral("select * from stokhareketi where 1=1") + before.text,
                                      before.params};
    MovementCarryOver c;
    // Set even when no row matches, so such a carry-over prints as 0 and not as empty text.
    c.taken = true;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select sum(girismiktar), sum(cikismiktar) from stokhareketi where 1=1") + before.text);
    q.bindAll(before.params);
    q.execute();
    if (q.next()) {
        c.girisMiktar = q.value(0).toDouble();
        c.cikisMiktar = q.value(1).toDouble();
    }
    q.close();
    // The amounts in TL, each row at its own rate as the balance print's rows
    // are, so that the running balance goes on from the carry-over exactly.
    const QList<TlFigure> amounts =
        kStockRowSums.figures(m_db, m_tr, rows, {QStringLiteral("giristutar"), QStringLiteral("cikistutar")});
    // The figures follow the order of the columns asked for: index 0 is giristutar and 1 is
    // cikistutar. value() gives a default figure if the list is shorter.
    c.girisTutar = amounts.value(0).tl;
    c.cikisTutar = amounts.value(1).tl;
    c.girisWithoutRate = amounts.value(0).withoutRate;
    c.cikisWithoutRate = amounts.value(1).withoutRate;
    return c;
}

std::optional<MovementCarryOver> StockMovementReports::listedCarryOver()
{
    // carryOverOf would take all dates without a start, so a missing first date is stopped here
    // and the caller gets nullopt.
    if (!values().date(QStringLiteral("edt_islemtarihi1")).isValid()) return std::nullopt;
    return carryOverOf(values());
}

// Repeats the same steps for each direction, because entries and exits stand in separate columns.
// The quantities and the TL amount come from two statements, both limited to the side by the bound
// :yon.
MovementReportTotals StockMovementReports::movementTotals()
{
    MovementReportTotals t;
    for (Direction side : {Direction::In, Direction::Out}) {
        const bool in = side == Direction::In;
        const QList<double> v =
            sums({in ? QStringLiteral("sum(girismiktar)") : QStringLiteral("sum(cikismiktar)"),
                  QStringLiteral("sum(miktar2)")},
                 QStringLiteral(" and islemturu = :yon"), {{QStringLiteral("yon"), directionText(side)}});
        // Without both sums this side is skipped and keeps its initial figures; the other side is
        // still worked out.
        if (v.size() < 2) continue;
        // The TL amount, and what it leaves out: foreign rows of documents without a rate.
        QVariantHash values = params();
        // values is a copy, so the added :yon stays out of the report's own parameters. Inside
        // this loop the name also hides the base's values().
        values.insert(QStringLiteral("yon"), directionText(side));
        const TlFigure amount =
            kStockRowSums
                .figures(m_db, m_tr, {fromWhere(true) + QStringLiteral(" and islemturu = :yon"), values},
                         {in ? QStringLiteral("giristutar") : QStringLiteral("cikistutar")})
                .value(0);
        (in ? t.girisWithoutRate : t.cikisWithoutRate) = amount.withoutRate;
        (in ? t.girisTutar : t.cikisTutar) = amount.tl;
        (in ? t.girisMiktar : t.cikisMiktar) = v[0];
        (in ? t.girisMiktar2 : t.cikisMiktar2) = v[1];
    }
    return t;
}

// The returned object owns both the report and the TL view of the rows, as the report draws its
// lines from that view. The two have to stay together until the print is over.
std::unique_ptr<MovementBalancePrint> StockMovementReports::balancePrint(const QString& layoutPath, Dataset& listed,
                                                                         const MovementCarryOver& carried,
                                                                         const QDate& start)
{
    auto print = std::make_unique<MovementBalancePrint>();
    Report& r = print->report;
    // The layout is loaded first, because the texts below are set on objects it names.
    r.load(layoutPath);
    print->rowsInTl = std::make_unique<StockRowsInTl>(listed);
    r.setDataSource(shell::kListAlias, *print->rowsInTl);
    r.setObjectText(QStringLiteral("MTCMIKTARI"), carried.text(carried.cikisMiktar));
    r.setObjectText(QStringLiteral("MTCTUTARI"), carried.text(carried.cikisTutar));
    r.setObjectText(QStringLiteral("MTGMIKTARI"), carried.text(carried.girisMiktar));
    r.setObjectText(QStringLiteral("MTGTUTARI"), carried.text(carried.girisTutar));
    r.setObjectText(QStringLiteral("MISLEMTARIHI"), displayformat::formatDate(start));
    // What the carry-over leaves out for want of a rate stands beside it.
    r.setObjectText(QStringLiteral("MKURYOK"),
                    TlFigure::noRateNote(carried.girisWithoutRate - carried.cikisWithoutRate));
    // The running balances start from the carry-over; the amounts, a row's
    // TL figure each, as the header shows them.
    r.setVariable(QStringLiteral("DEVIRMIKTAR"), carried.miktarFarki());
    // Each side is rounded before the subtraction: 10.004 and 5.006 give 10.00 - 5.01 = 4.99, in
    // step with the header, while rounding the plain difference of 4.998 would give 5.00.
    r.setVariable(QStringLiteral("DEVIRTUTAR"), roundMoney(carried.girisTutar) - roundMoney(carried.cikisTutar));
    return print;
}

// Pairs a caption with the ledger column it groups by. summary() accepts the columns of this list
// and no others, so an entry added here also becomes a permitted grouping.
const QList<std::pair<QString, QString>>& StockMovementReports::summaryColumns()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("Stok Koduna Göre Rapor Al"), QStringLiteral("STOKNO")},
        {QStringLiteral("Malzeme Adına Göre Rapor Al"), QStringLiteral("MALZEMEADI")},
        {QStringLiteral("Markaya Göre Rapor Al"), QStringLiteral("MARKA")},
        {QStringLiteral("Grup Koduna Göre Rapor Al"), QStringLiteral("GRUPKODU")},
        {QStringLiteral("Üreticisine Göre Rapor Al"), QStringLiteral("URETICI")},
        {QStringLiteral("İşlem Tarihine Göre Rapor Al"), QStringLiteral("ISLEMTARIHI")},
        {QStringLiteral("İşlem Türüne Göre Rapor Al"), QStringLiteral("ISLEMTURU")},
        {QStringLiteral("Para Birimine Göre Rapor Al"), QStringLiteral("PARABIRIMI")},
        {QStringLiteral("İşlem Cinsine Göre Rapor Al"), QStringLiteral("ISLEMCINSI")},
        {QStringLiteral("Müşteri Adına Göre Rapor Al"), QStringLiteral("FIRMAADI")},
        {QStringLiteral("Aciklamaya Göre Rapor Al"), QStringLiteral("ACIKLAMA")}};
    return list;
}

// The column becomes part of the SQL text, where it cannot be bound as a value, so it has to equal
// a listed name, case included: MARKA is accepted, marka gives nullopt.
std::optional<shell::GroupedStatement> StockMovementReports::summary(const QString& column) const
{
    // The column comes from the fixed list only.
    bool known = false;
    for (const auto& entry : summaryColumns()) known = known || entry.second == column;
    if (!known) return std::nullopt;
    // The entry and exit sums of a group; an empty amount counts as 0, so a
    // row with only an entry still adds its entry to the difference.
    const shell::GroupedTlSums tl{
        kStockRowSums,
        {{QStringLiteral("GIRISTUTARI"), QStringLiteral("GIRISTUTAR")},
         {QStringLiteral("CIKISTUTARI"), QStringLiteral("CIKISTUTAR")},
         {QStringLiteral("TUTARFARKI"), QStringLiteral("GIRISTUTAR"), QStringLiteral("CIKISTUTAR")}}};
    QStringList sums = tl.select();
    // Each side is coalesced within the row: an entry of 10 with an empty exit adds 10 to
    // MIKTARFARKI, where 10 minus null would be null and drop out of the sum.
    sums << QStringLiteral("sum(girismiktar) GIRISMIKTAR") << QStringLiteral("sum(cikismiktar) CIKISMIKTAR")
         << QStringLiteral("sum(coalesce(girismiktar, 0) - coalesce(cikismiktar, 0)) MIKTARFARKI");
    // Whatever column is chosen, it comes out under the name ACIKLAMA, so the result has the same
    // columns for every choice.
    return shell::GroupedStatement::over({fromWhere(), params()}, {{column, QStringLiteral("ACIKLAMA")}}, sums, tl);
}

// Groups by code and name together, so one code with two names gives two lines. Dereferencing
// groupTl relies on the groupTl calls in definition() having set it.
shell::GroupedStatement StockMovementReports::codeNameSummary() const
{
    // The group report's sums, in its order; its amounts each row's TL figure.
    return shell::GroupedStatement::over({fromWhere(), params()},
                                         {{QStringLiteral("STOKNO"), QStringLiteral("STOKNO")},
                                          {QStringLiteral("MALZEMEADI"), QStringLiteral("MALZEMEADI")}},
                                         definition().groupSums, *definition().groupTl);
}

// The direction comes from side, so the one chosen in the panel is left out; a panel set to exits
// would otherwise leave the monthly entries empty.
QList<MonthTotals> StockMovementReports::monthly(const shell::CriteriaValues& values, Direction side)
{
    shell::SqlConditions k = conditions(values, [](const shell::Criterion& c) {
        return c.name != QLatin1String("sirketkodu") && c.name != QLatin1String("cmb_islemturu");
    });
    // The company criterion was dropped above, so the login's company is set here: with a range of
    // 01 to 03 typed and 02 current, only 02 is summed.
    k.compare(QStringLiteral("SIRKETKODU"), "=", context().aktifsirketkodu);
    // A month's VAT and amount are the sums of its rows' TL figures.
    return monthlyInTl(m_db, m_tr, {QStringLiteral("select * from stokhareketi where 1=1") + k.text, k.params}, side);
}

// Hands the work to StockLedger on the report's own database and transaction. No criterion is
// passed along, so what is typed in the panel does not limit it.
void StockMovementReports::zeroEmptyAmounts()
{
    StockLedger(m_db, m_tr).zeroEmptyAmounts();
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_stokhareketrapor",
                                                  [] { return StockMovementReports::definition(); }};
}  // namespace

}  // namespace nor::stock
