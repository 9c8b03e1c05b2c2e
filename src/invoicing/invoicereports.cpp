/*
 * Describes two reports as data, one over `FATURA` and one over its lines in `FATURAHAREKETI`, and
 * turns either into statements. Each definition function fills a ReportDefinition with criteria,
 * columns, sums and layouts; an InvoiceReports object is constructed with one and keeps it. The
 * definition's table name then decides which currency and rate columns the sums use and whether
 * lines are first gathered per invoice. The period, threshold and chart reports all pass through
 * grouped(), which joins the definition's own conditions and parameters with those of the call.
 * The two readers of invoice lines stand apart: they use only the company and the keys they are
 * given.
 */
#include "invoicereports.h"

#include "reportmoneyrules.h"

#include "accountreports.h"
#include "documentsums.h"
#include "invoicevocabulary.h"
#include "sqltext.h"

namespace nor::invoicing {
namespace {

using shell::Criterion;
using shell::CriterionKind;
using shell::ReportDefinition;
using shell::ReportTotal;

namespace criteria = shell::criteria;

// Both definitions use this text as their noSort, and listele() compares the sort box with it
// exactly, case included. A box showing another wording would be taken for a column name and
// refused.
const QString kNoSort = QStringLiteral("SIRALAMA SECIN");
// In the usual reading of such masks, 1234.5 shows as 1,234.50 with this one and as 1,234.5 with
// kQuantity, whose decimals are optional.
const QString kAmount = QStringLiteral("#,###.00");
const QString kQuantity = QStringLiteral("#,###.##");
/// The "Yazdır" item of the group report in both invoice report windows.
const QString kGroupReports = QStringLiteral("İndexe Göre Grup Raporları");

// Turns each byte into one character, so it suits only plain ASCII names such as fields and
// control names. A Turkish letter takes two bytes in UTF-8 and would come out as two wrong
// characters; captions therefore go through QString::fromUtf8.
QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// The empty first entry stands for no choice. choice() sees it and does not put a second one in
// front.
QStringList yesNo()
{
    return {QString(), QStringLiteral("E"), QStringLiteral("H")};
}

// Works on a copy and takes the column from the criterion itself, so the column must already be
// set when this is called. It wraps a single criterion; the builders that return a list need a
// loop instead, as for `OZELKOD`.
Criterion distinct(Criterion c)
{
    c.distinctColumn = c.column;
    return c;
}

Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items,
                 bool withDistinct = false)
{
    Criterion c = criteria::of(CriterionKind::Choice, name, caption, column);
    // Puts an empty entry first unless there is one: {"TL", "YTL"} becomes {"", "TL", "YTL"},
    // while yesNo() passes unchanged. value(0) of an empty list is an empty string, so an empty
    // list is also left as it is and no index runs out of range.
    c.items = items.value(0).isEmpty() ? items : QStringList{QString()} + items;
    if (withDistinct) c.distinctColumn = c.column;
    return c;
}

using criteria::dates;
using criteria::numbers;
using criteria::texts;

/// A box compared whole, or anywhere in the column while its tick is on.
Criterion wordSearch(const char* name, const char* caption, const char* column, const char* tick)
{
    Criterion c = criteria::of(CriterionKind::TextOrContains, name, caption, column);
    // The tick is tied to the box by name alone. The same definition must also list an option() of
    // that name, as it does for "CheckBox3" and "CheckBox5"; renaming one side only breaks the
    // pair without a compile error.
    c.toggle = latin(tick);
    return c;
}

// Names no column, unlike the other criteria here: the option matters through the search box whose
// toggle holds its name.
Criterion option(const char* name, const char* caption)
{
    Criterion c = criteria::of(CriterionKind::Option, name, caption);
    return c;
}

// Without a caption the field's own name becomes the heading. A format can follow only when the
// caption argument is given, hence the nullptr in calls such as the one for `ISKONTO1`.
shell::PickerColumn col(const char* field, const char* caption = nullptr, const QString& format = {})
{
    return {latin(field), caption ? QString::fromUtf8(caption) : latin(field), format};
}

// An invoice's amounts are in its own currency (`DOVIZPARABIRIMI`) at its own rates.
const shell::DocumentSums kInvoiceSums{QStringLiteral("DOVIZPARABIRIMI"), QStringLiteral("USDKURU"),
                                       QStringLiteral("EUROKURU"), QStringLiteral("FATURADURUMU")};
// A line's amounts are in its invoice's currency; the line's own `PARABIRIMI`
// is that of its price. The lines carry their invoice's currency, rates and state.
const shell::DocumentSums kLineSums{QStringLiteral("FATURAPARABIRIMI"), QStringLiteral("FATURAUSDKURU"),
                                    QStringLiteral("FATURAEUROKURU"), QStringLiteral("FATURADURUMU")};
// The left join keeps a line that has no invoice, with null currency, rates and state. Matching
// the company as well as the key keeps a line from picking up another company's invoice with the
// same `KAYITNO`. The invoice's currency and rates get new names because the line brings its own
// columns through h.*; `FATURADURUMU` keeps its name. The subquery takes the table's name as its
// alias, so text written for `FATURAHAREKETI` still fits.
const QString kLinesWithInvoice = QStringLiteral(
    "(select h.*, f.DOVIZPARABIRIMI as FATURAPARABIRIMI, f.USDKURU as FATURAUSDKURU, f.EUROKURU as FATURAEUROKURU, "
    "f.FATURADURUMU from FATURAHAREKETI h left join FATURA f on f.KAYITNO = h.FATURAKAYITNO and f.SIRKETKODU = "
    "h.SIRKETKODU) FATURAHAREKETI");

// Takes a finished SQL expression and does no currency conversion, which suits quantities. The
// overload with four arguments builds a TL expression from a column instead, so the number of
// arguments decides between them.
ReportTotal total(const char* name, const char* caption, const QString& expression)
{
    return {latin(name), QString::fromUtf8(caption), expression};
}

// The column naming a line's invoice: the lines of one invoice share its rate.
const QString kLineInvoice = QStringLiteral("FATURAKAYITNO");

// A total in TL at each document's own rate, naming what it leaves out for want of one.
ReportTotal total(const char* name, const char* caption, const shell::DocumentSums& sums, const char* column)
{
    // No document column is passed here: a row of `FATURA` is itself one document with one rate.
    // Lines need lineTotal(), which names the invoice they belong to.
    return shell::tlTotal(latin(name), QString::fromUtf8(caption), sums, latin(column));
}

// A total of the lines in TL: the lines of one invoice add up first and are
// valued once at its rate, so that the box is the sum of the invoices' TL
// figures, as the group reports' figures are.
ReportTotal lineTotal(const char* name, const char* caption, const char* column)
{
    return shell::tlTotal(latin(name), QString::fromUtf8(caption), kLineSums, latin(column), kLineInvoice);
}

}  // namespace

// Builds a new definition on each call, so a caller may change its copy without touching
// another's. The strings are links as well as labels: criterion names are the keys by which values
// are read, and the column names go into SQL.
ReportDefinition invoiceReportDefinition()
{
    ReportDefinition d;
    d.title = QStringLiteral("Fatura Raporu");
    d.objectName = invoicereportwindows::kInvoices;
    // InvoiceReports tells the two reports apart by this name alone. Any value other than
    // "FATURAHAREKETI" selects the invoice sums.
    d.table = QStringLiteral("FATURA");
    d.distinctTable = QStringLiteral("Fatura");
    d.keyField = QStringLiteral("KAYITNO");
    // texts() gives a list of criteria, which distinct() cannot take, so the distinct column is
    // set on each in turn.
    QList<Criterion> special = texts("edt_ozelkod1", "edt_ozelkod2", "Özel Kod", "OZELKOD");
    for (Criterion& c : special) c.distinctColumn = c.column;
    // Two pairs need care. The boxes "edt_aciklama" and "edt_adres" refer to the options
    // "CheckBox3" and "CheckBox5" at the end of this chain. The flags "CheckBox1" and "CheckBox2"
    // test `IRSALIYEO` and `IRSALIYETARIHI` together: an invoice with a number but no date, or a
    // date but no number, meets neither condition, so the two flags do not divide the invoices
    // into complete halves.
    d.criteria << numbers("edt_kayitno1", "edt_kayitno2", "Kayıt No", "KAYITNO")
               << dates("edt_faturatarihi1", "edt_faturatarihi2", "Fatura Tarihi", "FATURATARIHI", true)
               << dates("edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "VADETARIHI")
               << texts("edt_faturano1", "edt_faturano2", "Fatura No", "FATURANO")
               << texts("edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO")
               << texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << dates("edt_irsaliyetarihi1", "edt_irsaliyetarihi2", "İrs.Tarihi", "IRSALIYETARIHI")
               << dates("edt_degistirmetarihi1", "edt_degistirmetarihi2", "Değ.Tarihi", "DEGISTIRMETARIHI")
               << texts("edt_irsaliyeno1", "edt_irsaliyeno2", "İrsaliye No", "IRSALIYEO") << special
               << numbers("edt_karorani1", "edt_karorani2", "Kar Orani", "KARORANI")
               << numbers("edt_tutar1", "edt_tutar2", "Fatura Tutarı", "GENELTOPLAM")
               << numbers("edt_MALZEMETUTARI1", "edt_MALZEMETUTARI2", "Kdvsız Tutar", "MALZEMETUTARI")
               << choice("cmb_faturadurumu", "Ftr.Durumu", "FATURADURUMU",
                         {QStringLiteral("ESKİ FATURA"), QStringLiteral("İPTAL"), QStringLiteral("YENİ FATURA")}, true)
               << criteria::text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN")
               << choice("cmb_faturaturu", "Fatura Türü", "FATURATURU", invoiceKinds(), true)
               << distinct(wordSearch("edt_aciklama", "Acıklama", "ACIKLAMA", "CheckBox3"))
               << choice("cmb_acikkapali", "Kapalı/Acık", "ACIKKAPALI",
                         {QStringLiteral("Kapalı"), QStringLiteral("Acık"), QStringLiteral("K.Kartı")})
               << distinct(criteria::text("edt_kaynak", "Kaynak", "EVRAKCINSI"))
               << distinct(criteria::number("edt_kdvorani", "Kdv Oranı", "KDVORANI"))
               << choice("edt_IRSALIYEOLUSTUR", "İrsaliye Olştur?", "IRSALIYEOLUSTUR", yesNo())
               << choice("edt_kilit", "Kilit Durumu", "KILIT", yesNo())
               << choice("edt_ODEMESEKLI", "Ödeme Şekli", "ODEMESEKLI",
                         {QStringLiteral("NAKIT"), QStringLiteral("ÇEK"), QStringLiteral("SENET"),
                          QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
                          QStringLiteral("ACIK")},
                         true)
               << distinct(criteria::text("edt_FOZELGRUBU", "Özel Grup Kodu", "FOZELGRUBU"))
               << distinct(criteria::text("edt_SATISTEMSILCISI", "Satış Temsilcisi", "SATISTEMSILCISI"))
               << choice("edt_FKAPANDIMI", "F.Kapatıldı mı?", "FKAPANDIMI", yesNo())
               << distinct(criteria::text("edt_kullanici", "Kullanıcı", "KULLANICI"))
               << distinct(criteria::text("edt_vdairesi", "Vergi Dairesi", "VDAIRESI"))
               << distinct(criteria::text("edt_depokodu", "Depo Kodu", "DEPOKODU"))
               << distinct(criteria::text("edt_bankakodu", "Banka Kodu", "BANKAKODU"))
               << wordSearch("edt_adres", "Adres", "CARIADRES", "CheckBox5")
               << choice("edt_ili", "İl", "ILI", accounts::AccountReports::provinces(), true)
               << distinct(criteria::text("edt_ilce", "İlçe", "ILCE"))
               << choice("edt_fyazildimi", "Yazıldı", "FYAZILDI", yesNo())
               << choice("edt_DOVIZPARABIRIMI", "Para Birimi", "DOVIZPARABIRIMI",
                         {QStringLiteral("TL"), QStringLiteral("YTL"), QStringLiteral("USD"), QStringLiteral("EURO")})
               << criteria::flag("CheckBox1", "İrsaliyesi Olmayanlar", "irsaliyeo is null and irsaliyetarihi is null")
               << criteria::flag("CheckBox2", "İrsaliyesi Olanlar",
                                 "irsaliyeo is not null and irsaliyetarihi is not null")
               << option("CheckBox3", "İçindeki Kelime İle Ara (Acıklama)")
               << option("CheckBox5", "İçindeki Kelime İle Ara (Adres)");
    // Each field of the footer and the group footer below is also a column here, so dropping a
    // column means looking at both. Weights have a mask of their own with up to five decimals, as
    // two would lose small values: 0.125 needs three.
    d.columns = {
        col("KAYITNO", "K.NO"),
        col("FATURATARIHI", "F.TARIHI"),
        col("FATURANO", "FATURA NO"),
        col("FATURATURU", "FATURA TURU"),
        col("CARIKOD", "C.KOD"),
        col("CARIUNVAN", "CARI UNVAN"),
        col("OZELKOD", "OZEL KOD"),
        col("GENELTOPLAM", "GENEL TOPLAM", kAmount),
        col("DOVIZPARABIRIMI", "P.B"),
        col("MALZEMETUTARI", "MALZEME T.", kAmount),
        col("NETTUTAR", "NET TUTAR", kAmount),
        col("KDVORANI", "KDV%"),
        col("KDVTUTARI", "KDV TUTARI", kAmount),
        col("ISKONTOORANI", "ISK%"),
        col("ISKONTOTUTARI", "ISK.TUTARI", kAmount),
        col("FATURADURUMU", "F.DURUMU"),
        col("ACIKLAMA"),
        col("ACIKKAPALI"),
        col("IRSALIYEO"),
        col("IRSALIYETARIHI"),
        col("VADETARIHI"),
        col("ALISTOPLAMTUTARI", nullptr, kAmount),
        col("KARTUTARI", "Kar Tutarı", kAmount),
        col("KARORANI", "Kar %", kAmount),
        col("ISKONTO1", nullptr, kAmount),
        col("ISKONTO2", nullptr, kAmount),
        col("FATURAAGIRLIGI", "Fatura Ağırlığı", QStringLiteral("#,###.00###")),
        col("ODEMESEKLI", "Ödeme Şekli"),
        col("SATISTEMSILCISI"),
        col("FOZELGRUBU", "Özel Grup"),
        col("FKAPANDIMI", "Kapandı"),
        col("KILIT"),
        col("VDAIRESI"),
        col("VNO"),
        col("CARIADRES"),
        col("ILCE"),
        col("ILI"),
        col("DEPOKODU"),
        col("BANKAKODU"),
        col("SIPARISNO"),
        col("EVRAKCINSI"),
        col("KULLANICI"),
        col("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
    };
    // `KARORANI` is averaged because percentages do not add up: margins of 10 and 20 give 15, not
    // 30. `KAYITNO` is a key, so it is counted rather than summed.
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count},
                {QStringLiteral("GENELTOPLAM"), SummaryKind::Sum, kAmount},
                {QStringLiteral("MALZEMETUTARI"), SummaryKind::Sum, kAmount},
                {QStringLiteral("KDVTUTARI"), SummaryKind::Sum, kAmount},
                {QStringLiteral("ALISTOPLAMTUTARI"), SummaryKind::Sum, kAmount},
                {QStringLiteral("KARTUTARI"), SummaryKind::Sum, kAmount},
                {QStringLiteral("ISKONTO1"), SummaryKind::Sum, kAmount},
                {QStringLiteral("ISKONTO2"), SummaryKind::Sum, kAmount},
                {QStringLiteral("NETTUTAR"), SummaryKind::Sum, kAmount},
                {QStringLiteral("FATURAAGIRLIGI"), SummaryKind::Sum, QStringLiteral("#,###.00###")},
                {QStringLiteral("KARORANI"), SummaryKind::Average, kAmount}};
    // Shorter than the footer of the whole list: purchase total, profit and weight have no figure
    // per group here.
    d.groupFooter = {{QStringLiteral("KAYITNO"), SummaryKind::Count},
                     {QStringLiteral("GENELTOPLAM"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("MALZEMETUTARI"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("KDVTUTARI"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("ISKONTO1"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("ISKONTO2"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("NETTUTAR"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("KARORANI"), SummaryKind::Average, kAmount}};
    d.noSort = kNoSort;
    // These are the names the sort box may hold; listele() refuses a name that cannot be resolved
    // to a column. They need not be shown in the grid: "Evrakkayitno" is here but is not among the
    // columns above. The mixed case does no harm in SQL, where unquoted names ignore case.
    d.sortColumns = QStringList{
        "Faturatarihi", "Faturano",  "Cariunvan",     "Carikod",    "Irsaliyeo",   "Irsaliyetarihi", "Kayitno",
        "Faturaturu",   "Aciklama",  "faturadurumu",  "Ozelkod",    "Geneltoplam", "Iskontoorani",   "Iskontotutari",
        "Kdvorani",     "Kdvtutari", "Malzemetutari", "Acikkapali", "Cariadres",   "Kullanici",      "Degistirmetarihi",
        "Vdairesi",     "Vno",       "Evrakkayitno",  "Evrakcinsi", "ODEMESEKLI",  "FOZELGRUBU",     "SATISTEMSILCISI"};
    d.groupLayout = QStringLiteral("faturagrupraporu1.frf");
    d.groupCaption = kGroupReports;
    // The result names "tGeneltoplam" and "tkdvtutari" are used again by the line definition,
    // periodReport() and babsReport(), though the column summed under "tGeneltoplam" differs. A
    // rename has to cover them all.
    shell::addGroupTl(d, kInvoiceSums, QStringLiteral("tGeneltoplam"), QStringLiteral("GENELTOPLAM"));
    shell::addGroupTl(d, kInvoiceSums, QStringLiteral("tkdvtutari"), QStringLiteral("KDVTUTARI"));
    // Every box is in TL at each invoice's own rate: a USD invoice of 100 with rate 30 and a TL
    // invoice of 500 add up to 3,500, not 600.
    d.totals = {
        total("edt_toplamtutar1", "Toplam Fatura Tutarı", kInvoiceSums, "GENELTOPLAM"),
        total("edt_toplamtutar2", "Toplam Malz. Tutarı", kInvoiceSums, "MALZEMETUTARI"),
        total("edt_toplamtutar3", "Toplam KDV Tutarı", kInvoiceSums, "KDVTUTARI"),
        total("edt_toplamtutar4", "Toplam İsk. Tutarı", kInvoiceSums, "ISKONTOTUTARI"),
        total("edt_toplamtutar5", "Toplam Kar Tutarı", kInvoiceSums, "KARTUTARI"),
        total("edt_toplamtutar6", "Toplam Alış Tutarı", kInvoiceSums, "ALISTOPLAMTUTARI"),
    };
    d.totalsNote = shell::DocumentSums::kNote;
    // Lists the columns whose values are in the invoice's currency. It is wider than the grid:
    // `TEVKIFATTUTARI`, `STOPAJTUTARI`, `OTVTUTARI` and `VADELITUTAR` are not among the columns
    // above. `KARORANI` has the amount mask but stays out, being a percentage, and
    // `FATURAAGIRLIGI` stays out as a weight. A new money column belongs here too.
    d.money = kInvoiceSums.money({"GENELTOPLAM", "MALZEMETUTARI", "KDVTUTARI", "ISKONTOTUTARI", "ISKONTO1", "ISKONTO2",
                                  "NETTUTAR", "ALISTOPLAMTUTARI", "KARTUTARI", "TEVKIFATTUTARI", "STOPAJTUTARI",
                                  "OTVTUTARI", "VADELITUTAR"});
    // Needed even though this report sets no source of its own: the values come from kInvoiceSums,
    // whose expressions the totals and group sums use.
    d.sourceParams = kInvoiceSums.params();
    // Each pair is a caption and a layout file. "fatura.frf" is also the default layout name in
    // InvoicePrintOptions, so a change to that file can touch the print of a single invoice as
    // well.
    d.layouts = {{QStringLiteral("Kdv Raporu"), QStringLiteral("faturarapor1.frf")},
                 {QStringLiteral("Fatura Listesi"), QStringLiteral("faturarapor2.frf")},
                 {QStringLiteral("Fatura"), QStringLiteral("fatura.frf")}};
    d.layoutFile = QStringLiteral("FATURARAPTABLOAYAR.ini");
    d.exportCaption = QStringLiteral("Dışarıya Aktar");
    d.fastReportAlias = QStringLiteral("fatura");
    // A company keeps its invoices and lines by the hundred thousand: the list is fetched as it is scrolled.
    d.listOnDemand = true;
    return d;
}

// Keeps to the line table's side and names neither `FATURAPARABIRIMI` nor `FATURADURUMU`: lines()
// and linesOfKeys() read `FATURAHAREKETI` without the join, so their rows do not get those two
// from the invoice.
QList<shell::PickerColumn> invoiceLineColumns()
{
    return {col("STOKKODU", "Stok Kodu"),
            col("STOKADI", "Stok Adı"),
            col("MIKTAR", "Miktar", kQuantity),
            col("BIRIM", "Birim"),
            col("TUTAR", "Tutar", kAmount),
            col("PARABIRIMI", "P.B"),
            col("MARKA", "Marka"),
            col("GRUPKODU", "Grup Kodu"),
            col("URETICI", "Üretici"),
            col("TOPLAMTUTAR", "Toplam Tutar", kAmount),
            col("DOVIZLITUTAR", "Dövizli Tutar", kAmount),
            col("BIRIMFIYATI", "Birim Fiyatı", kAmount),
            col("KDVORANI", "Kdv %"),
            col("KDVTUTARI", "Kdv Tutarı", kAmount),
            col("ISKONTOORANI", "İsk1 %"),
            col("ISKONTOTUTARI", "İsk. Tutarı 1", kAmount),
            col("ISKONTOORANI2", "İsk 2  %"),
            col("ISKONTOTUTARI2", "İsk.Tutarı 2", kAmount),
            col("BURUTTUTAR", "Bürüt Tutar", kAmount),
            col("NETTUTAR", "Net Tutar", kAmount),
            col("DOVIZKURU", "Doviz Kuru"),
            col("MIKTAR2", "Miktar 2", kQuantity),
            col("BIRIMCARPANI", "B.Carpanı"),
            col("IKINCIBIRIM", "2.Birim"),
            col("FATURATURU", "Fatura Türü"),
            col("FATURANO", "Fatura No"),
            col("FATURATARIHI", "Fatura Tarihi"),
            col("CARIKOD", "Cari Kod"),
            col("KULLANICI", "Kullanıcı"),
            col("DEGISTIRMETARIHI", "Deg.Tarihi"),
            col("FATURAKAYITNO", "Fat.Kayıt No"),
            col("ALISISKONTOOARANI", "A.İsk %"),
            col("ALISBIRIMFIYATI", "A.Birim Fiyat", kAmount),
            col("ALISDOVIZKURU", "A.Döviz Kuru"),
            col("ALISTOPLAMTUTARI", "A.Toplam Tutar", kAmount),
            col("KARTUTARI", "Kar Tutarı", kAmount),
            col("KARORANI", "Kar %", kAmount),
            col("VADETARIHI", "Vade Tarihi"),
            col("MUHASEBEKODU", "Muh.Kodu"),
            col("OZELALAN"),
            col("BIRIMAGIRLIK"),
            col("ILI"),
            col("ILCE"),
            col("SATISTEMSILCISI"),
            col("STOKTURU")};
}

// Reads the lines through a join with their invoice, because a line's amounts can be valued only
// with the invoice's currency and rates. Unlike the invoice report it sets no footer for the whole
// list, only one per group.
ReportDefinition invoiceLineReportDefinition()
{
    ReportDefinition d;
    d.title = QStringLiteral("Fatura Hareket Raporu");
    d.objectName = invoicereportwindows::kInvoiceLines;
    // Stays the plain table name although the rows come from the source below: isLineReport()
    // compares this very text, and the alias inside kLinesWithInvoice repeats it.
    d.table = QStringLiteral("FATURAHAREKETI");
    d.distinctTable = QStringLiteral("Faturahareketi");
    d.source = kLinesWithInvoice;
    // kLinesWithInvoice holds no placeholder; these values come from kLineSums, for the
    // expressions it builds.
    d.sourceParams = kLineSums.params();
    d.keyField = QStringLiteral("KAYITNO");
    // The box names do not follow the columns: "edt_tutar1" and "edt_tutar2" filter `TOPLAMTUTAR`,
    // the line total, while `TUTAR` is the unit price and belongs to "edt_birimfiyat1" and
    // "edt_birimfiyat2". "edt_parabirimi" likewise filters the currency of the price, not that of
    // the invoice.
    d.criteria << dates("edt_faturatarihi1", "edt_faturatarihi2", "Fatura Tarihi", "FATURATARIHI", true)
               << texts("edt_faturano1", "edt_faturano2", "Fatura No", "FATURANO")
               << texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << texts("edt_stokno1", "edt_stokno2", "Stok Kodu 1", "STOKKODU")
               << numbers("edt_miktar1", "edt_miktar2", "Miktar", "MIKTAR")
               << numbers("edt_tutar1", "edt_tutar2", "Tutar", "TOPLAMTUTAR")
               << numbers("edt_birimfiyat1", "edt_birimfiyat2", "Birim Fiyat", "TUTAR")
               << criteria::text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN")
               << choice("cmb_faturaturu", "Fatura Türü", "FATURATURU", invoiceKinds(), true)
               << criteria::number("edt_iskontoorani", "Isk %", "ISKONTOORANI")
               << criteria::number("edt_kdvorani", "Kdv %", "KDVORANI")
               << criteria::text("edt_malzemeadi", "Malzeme Adı", "STOKADI")
               << distinct(criteria::text("edt_marka", "Marka", "MARKA"))
               << criteria::text("edt_parabirimi", "Para Birimi", "PARABIRIMI")
               << distinct(criteria::text("edt_kullanici", "Kullanıcı", "KULLANICI"))
               << distinct(criteria::text("edt_birim", "Birim", "BIRIM"))
               << criteria::text("edt_ikincibirim", "İkinci Birim", "IKINCIBIRIM")
               << distinct(criteria::text("edt_grupkodu", "Grup Kodu", "GRUPKODU"))
               << distinct(criteria::text("edt_uretici", "Üretici", "URETICI"))
               << distinct(criteria::text("edt_model", "Model", "MODEL"))
               << distinct(criteria::text("edt_renk", "Renk", "RENK"))
               << criteria::text("edt_siparisno", "Sipariş No", "SIPARISNO")
               << choice("edt_ili", "İl", "ILI", accounts::AccountReports::provinces())
               << criteria::text("edt_ilce", "İlçe", "ILCE")
               << criteria::text("edt_SATISTEMSILCISI", "Satış Temsilcisi", "SATISTEMSILCISI")
               << distinct(criteria::text("edt_stokturu", "Stok Türü", "STOKTURU"))
               << distinct(criteria::text("edt_depokodu", "Depo Kodu", "DEPOKODU"))
               << distinct(criteria::text("edt_ozelalan", "Özel Alan", "OZELALAN"));
    // Two currencies stand side by side. `PARABIRIMI` goes with the unit price in `TUTAR`, and
    // `FATURAPARABIRIMI` with the line's total; a line priced in USD on a TL invoice shows both.
    // `FATURAPARABIRIMI` and `FATURADURUMU` exist only through the joined source, so these columns
    // fail if the report reads the bare table.
    d.columns = {col("KAYITNO"),
                 col("STOKKODU"),
                 col("STOKADI"),
                 col("MIKTAR", nullptr, kQuantity),
                 col("TUTAR", "BIRIM FIYAT", kAmount),
                 col("BIRIM"),
                 col("PARABIRIMI", "FIYAT P.B"),
                 col("TOPLAMTUTAR", "TOPLAM TUTAR", kAmount),
                 col("FATURAPARABIRIMI", "P.B"),
                 col("FATURADURUMU", "F.DURUMU"),
                 col("FATURANO"),
                 col("FATURATARIHI"),
                 col("FATURATURU", "FATURA TURU"),
                 col("CARIKOD"),
                 col("CARIUNVAN"),
                 col("MARKA"),
                 col("GRUPKODU", "GRUP KODU"),
                 col("URETICI"),
                 col("RENK"),
                 col("MODEL"),
                 col("OZELALAN", "ÖZEL ALAN"),
                 col("BARKODKODU"),
                 col("SIPARISNO", "SIPARIS NO"),
                 col("DEPOKODU", "DEPO KODU"),
                 col("OTV"),
                 col("DOVIZKURU", "DOVIZ KURU"),
                 col("ISKONTOORANI", "ISK1%"),
                 col("ISKONTOTUTARI", "ISK.TUTARI1", kAmount),
                 col("ISKONTOORANI2", "ISK2%"),
                 col("ISKONTOTUTARI2", "ISK.TUTARI2", kAmount),
                 col("KDVORANI", "KDV%"),
                 col("KDVTUTARI", "KDV TUTARI", kAmount),
                 col("BURUTTUTAR", "BURUT TUTAR", kAmount),
                 col("NETTUTAR", "NET TUTAR", kAmount),
                 col("BIRIMFIYATI", nullptr, kAmount),
                 col("ILCE"),
                 col("ILI"),
                 col("SATISTEMSILCISI"),
                 col("STOKTURU"),
                 col("IKINCIBIRIM"),
                 col("BIRIMCARPANI"),
                 col("MIKTAR2", nullptr, kQuantity),
                 col("BIRIMAGIRLIK"),
                 col("DOVIZLITUTAR", nullptr, kAmount),
                 col("ALISISKONTOOARANI"),
                 col("ALISBIRIMFIYATI", nullptr, kAmount),
                 col("ALISTOPLAMTUTARI", nullptr, kAmount),
                 col("ALISDOVIZKURU"),
                 col("KARTUTARI", nullptr, kAmount),
                 col("KARORANI"),
                 col("MUHASEBEKODU"),
                 col("VADETARIHI"),
                 col("ALISVADEGUN"),
                 col("SATISVADEGUN"),
                 col("VADEGUNFARKI"),
                 col("GUNVADEORANI"),
                 col("ALIMVADETARIHI"),
                 col("VADELITUTAR", nullptr, kAmount),
                 col("OZELCARPAN1"),
                 col("OZELCARPAN2"),
                 col("OZELCARPAN3"),
                 col("OZELTOPLAM"),
                 col("KULLANICI"),
                 col("DEGISTIRMETARIHI"),
                 col("FATURAKAYITNO")};
    // `TUTAR` is averaged because it is a unit price: prices of 10 and 20 give 15, and their sum
    // would mean nothing. The line totals beside it are summed.
    d.groupFooter = {{QStringLiteral("KAYITNO"), SummaryKind::Count},
                     {QStringLiteral("MIKTAR"), SummaryKind::Sum, kQuantity},
                     {QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("TUTAR"), SummaryKind::Average, kAmount}};
    d.noSort = kNoSort;
    // "İkincibirim" in Latin letters, so that it names the column.
    d.sortColumns = QStringList{
        "Kayitno",      "Faturano",         "Faturatarihi",  "Carikod",   "Cariunvan",  "Stokkodu",    "Stokadi",
        "Marka",        "Uretici",          "GrupKodu",      "Ozelalan",  "Miktar",     "Birimfiyati", "Birim",
        "Iskontoorani", "Iskontotutari",    "Kdvorani",      "Kdvtutari", "Buruttutar", "Toplamtutar", "Nettutar",
        "Parabirimi",   "Degistirmetarihi", "Faturaturu",    "Tutar",     "Dovizkuru",  "Ikincibirim", "Birimcarpani",
        "Miktar2",      "Kullanici",        "Faturakayitno", "Sirketkodu"};
    // Quantities are no money, so they are summed without a rate. Passing them to addGroupTl() or
    // lineTotal() would multiply pieces by an exchange rate.
    const auto quantity = [](const char* column) { return kLineSums.sumAsIs(latin(column)); };
    // At least one of these calls must come before groupTl is dereferenced further down, since
    // nothing else in this function sets it.
    shell::addGroupTl(d, kLineSums, QStringLiteral("tALISTOPLAMTUTARI"), QStringLiteral("ALISTOPLAMTUTARI"));
    // Plain sums go in as finished SQL text, so the alias is joined on by hand and its leading
    // blank is needed to part it from the expression.
    d.groupSums << quantity("MIKTAR") + QStringLiteral(" tMIKTAR") << quantity("MIKTAR2") + QStringLiteral(" tMIKTAR2");
    // The line total takes the name that the invoice report gives to `GENELTOPLAM`, so both
    // reports offer their main figure under one name.
    shell::addGroupTl(d, kLineSums, QStringLiteral("tGeneltoplam"), QStringLiteral("TOPLAMTUTAR"));
    shell::addGroupTl(d, kLineSums, QStringLiteral("tnettutar"), QStringLiteral("NETTUTAR"));
    shell::addGroupTl(d, kLineSums, QStringLiteral("tkdvtutari"), QStringLiteral("KDVTUTARI"));
    // Each invoice's lines of a group are valued together at its rate.
    d.groupTl->document = kLineInvoice;
    // The shipped "hareketgrupraporu1.frf" prints one invoice's header; the report groups many invoices.
    d.groupLayout = QStringLiteral("dokumanhareketgrupraporu1.frf");
    d.groupCaption = kGroupReports;
    // The numbers in the names follow neither order nor meaning: "edt_toplamtutar" is the main
    // total, while "edt_toplamtutar1" is the last entry and sums `VADELITUTAR`. Go by the column.
    // The profit is a difference of two TL totals, so a total of 1,200 and a purchase of 900 show
    // 300, in step with the boxes beside it.
    d.totals = {
        lineTotal("edt_toplamtutar", "Toplam Tutar", "TOPLAMTUTAR"),
        lineTotal("edt_toplamtutar2", "Toplam Malz. Tutarı", "BURUTTUTAR"),
        lineTotal("edt_toplamtutar3", "Toplam KDV Tutarı", "KDVTUTARI"),
        lineTotal("edt_toplamtutar4", "Toplam İsk. Tutarı", "ISKONTOTUTARI"),
        total("edt_toplammiktar1", "Toplam Miktar", quantity("MIKTAR")),
        total("edt_toplammiktar2", "Toplam 2.Miktar", quantity("MIKTAR2")),
        lineTotal("edt_toplamtutar6", "Toplam Alış Tutarı", "ALISTOPLAMTUTARI"),
        // A line's profit is its total less its purchase: in TL the "Toplam
        // Tutar" less the "Toplam Alış Tutarı" shown beside it.
        shell::tlDifference(QStringLiteral("edt_toplamtutar5"), QStringLiteral("Toplam Kar Tutarı"), kLineSums,
                            QStringLiteral("TOPLAMTUTAR"), QStringLiteral("ALISTOPLAMTUTARI"), kLineInvoice),
        lineTotal("edt_toplamtutar1", "T.Vadeli Tutar", "VADELITUTAR"),
    };
    d.totalsNote = shell::DocumentSums::kNote;
    // `TUTAR` has the amount mask but is left out on purpose of currency: it is in the line's own
    // `PARABIRIMI`, while everything listed here is taken at the invoice's. Adding it would value
    // a USD price as if it were in the invoice's currency.
    d.money = kLineSums.money({"TOPLAMTUTAR", "NETTUTAR", "KDVTUTARI", "BURUTTUTAR", "ISKONTOTUTARI", "ISKONTOTUTARI2",
                               "BIRIMFIYATI", "ALISTOPLAMTUTARI", "KARTUTARI", "OTVTUTARI", "VADELITUTAR"});
    d.layouts = {{QStringLiteral("Fatura Hareket Raporu 1"), QStringLiteral("faturahareketraporu1.frf")},
                 {QStringLiteral("Fatura Hareket Raporu 2"), QStringLiteral("faturahareketraporu2.frf")}};
    d.layoutFile = QStringLiteral("FATURAHRAPTABLOAYAR.ini");
    d.listOnDemand = true;
    return d;
}

// The definition is fixed at construction and decides what every method works on, so one object
// serves one report. The context and definition are taken by value and moved on to the base; the
// database and transaction are passed as references.
InvoiceReports::InvoiceReports(Database& db, Transaction& tr, shell::LoginContext ctx,
                               shell::ReportDefinition definition)
    : shell::ReportQuery(db, tr, std::move(ctx), std::move(definition))
{}

// Checks the sort box and then leaves the statement to the base class. Blank text and the noSort
// text pass, as does any name sortColumn() resolves; anything else throws CriteriaError with the
// name in its message, before a statement is built.
columns::ListStatement InvoiceReports::listele(const shell::CriteriaValues& values)
{
    const QString sort = values.text(QStringLiteral("cmb_index1")).trimmed();
    // The empty and noSort cases come first because neither is a column, so sortColumn() alone
    // would not tell them from a wrong name. The check matters because SQL cannot bind a column
    // name as a parameter.
    if (!sort.isEmpty() && sort != definition().noSort && sortColumn(sort).isEmpty())
        throw shell::CriteriaError(kUnknownSort.arg(sort));
    return shell::ReportQuery::listele(values);
}

bool InvoiceReports::isLineReport() const
{
    // Compares exactly, case included, so the definition must spell the table in capitals.
    return definition().table == QLatin1String("FATURAHAREKETI");
}

// Returns a reference to one of two constants that last as long as the program, so callers may
// hold on to it.
const shell::DocumentSums& InvoiceReports::sumsOf() const
{
    return isLineReport() ? kLineSums : kInvoiceSums;
}

// Each key pairs an SQL expression with its result name. `more` is ready select text and may be
// empty. `tail` is joined directly to the end of fromWhere(), so it must start with a blank and
// continue the condition, as " and ..." does in monthlyOfKind(). Values for placeholders in `tail`
// come through `extra`.
shell::GroupedStatement InvoiceReports::grouped(const QList<std::pair<QString, QString>>& keys, const QString& more,
                                                const QList<shell::GroupTlSum>& sums, const QString& tail,
                                                const QVariantHash& extra) const
{
    // A group's TL figure is the sum of its invoices' TL figures; the lines
    // of one invoice are valued together at its rate.
    const shell::GroupedTlSums tl{sumsOf(), sums, isLineReport() ? kLineInvoice : QString()};
    QStringList select;
    // An empty entry would leave a gap between commas in the select list, so it is skipped; the
    // invoice report's periodReport() and babsReport() rely on that.
    if (!more.isEmpty()) select << more;
    select << tl.select();
    QVariantHash p = params();
    // insert() replaces a value stored under the same name, so a name in `extra` that params()
    // already uses would change the report's own condition. New placeholders need names of their
    // own.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) p.insert(it.key(), it.value());
    return shell::GroupedStatement::over({fromWhere() + tail, p}, keys, select, tl);
}

// The key is the number of the month or week without the year: invoices of March in two years
// share group 3 unless the criteria limit the dates.
shell::GroupedStatement InvoiceReports::periodReport(Period period) const
{
    // Anything but Period::Month gives weeks, so a further period would need its own case here.
    // The word is put into the SQL text because extract() takes a keyword, not a bound value.
    const QString part = period == Period::Month ? QStringLiteral("month") : QStringLiteral("week");
    const shell::DocumentSums& d = sumsOf();
    using Sum = shell::GroupTlSum;
    // Only the line report has "tnettutar"; whoever reads the result must not expect it from the
    // invoice report.
    const QList<Sum> sums = isLineReport() ? QList<Sum>{{QStringLiteral("tGeneltoplam"), QStringLiteral("TOPLAMTUTAR")},
                                                        {QStringLiteral("tnettutar"), QStringLiteral("NETTUTAR")},
                                                        {QStringLiteral("tkdvtutari"), QStringLiteral("KDVTUTARI")}}
                                           : QList<Sum>{{QStringLiteral("tGeneltoplam"), QStringLiteral("GENELTOPLAM")},
                                                        {QStringLiteral("tkdvtutari"), QStringLiteral("KDVTUTARI")}};
    // Invoices carry no quantity, so the text is empty for them and grouped() leaves it out.
    const QString quantity =
        isLineReport() ? d.sumAsIs(QStringLiteral("MIKTAR")) + QStringLiteral(" tMIKTAR") : QString();
    return grouped({{QStringLiteral("extract(%1 from FATURATARIHI)").arg(part), QStringLiteral("ACIKLAMA")}}, quantity,
                   sums);
}

// Groups by title, tax office and tax number together, so one account whose invoices differ in any
// of the three gives separate groups, each measured against the threshold alone. It needs the
// invoice report: the line definition lists none of `MALZEMETUTARI`, `VDAIRESI` and `VNO`.
shell::GroupedStatement InvoiceReports::babsReport(double threshold) const
{
    // The threshold is on the goods' TL figure, which only the grouped
    // figures give: the groups under it are filtered out after them.
    shell::GroupedStatement g = grouped({{QStringLiteral("CARIUNVAN"), QStringLiteral("ACIKLAMA")},
                                         {QStringLiteral("VDAIRESI"), QStringLiteral("VDAIRESI")},
                                         {QStringLiteral("VNO"), QStringLiteral("VNO")}},
                                        {},
                                        {{QStringLiteral("tGeneltoplam"), QStringLiteral("MALZEMETUTARI")},
                                         {QStringLiteral("tkdvtutari"), QStringLiteral("KDVTUTARI")}});
    // The name must match one of the sums above. Despite that name the figure is `MALZEMETUTARI`,
    // not the grand total. With a threshold of 5,000, two invoices of 3,000 and 2,500 TL keep
    // their group, although neither reaches it alone.
    g.atLeast = std::pair{QStringLiteral("tGeneltoplam"), threshold};
    return g;
}

// Adds the kind and the exclusion of cancelled invoices to the report's own conditions, so the
// chart still follows the criteria. It uses kInvoiceSums directly and sums `GENELTOPLAM`, so it
// belongs to the invoice report. As in periodReport(), months of different years share a group.
shell::GroupedStatement InvoiceReports::monthlyOfKind(const QString& kind) const
{
    // A cancelled invoice is no bar of the chart; each month's figures are in TL.
    return grouped({{QStringLiteral("extract(month from FATURATARIHI)"), QStringLiteral("AYLAR")}}, {},
                   {{QStringLiteral("TKDV"), QStringLiteral("KDVTUTARI")},
                    {QStringLiteral("TTUTAR"), QStringLiteral("NETTUTAR")},
                    {QStringLiteral("TGENEL"), QStringLiteral("GENELTOPLAM")}},
                   QStringLiteral(" and FATURATURU = :grafikturu") + kInvoiceSums.notCancelled(),
                   {{QStringLiteral("grafikturu"), shell::sqlValue(kind)}});
}

// Both ends are included, and a first key above the last gives no rows. The report's criteria play
// no part, only the company and the range. Sorting by invoice first keeps the lines of one invoice
// together, with `KAYITNO` giving them a fixed order.
columns::ListStatement InvoiceReports::linesOfKeys(qint64 fromKey, qint64 toKey) const
{
    return {QStringLiteral("select * from FATURAHAREKETI where SIRKETKODU = :s and FATURAKAYITNO between :a and :b "
                           "order by FATURAKAYITNO, KAYITNO"),
            {{QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu)},
             {QStringLiteral("a"), fromKey},
             {QStringLiteral("b"), toKey}}};
}

// Gives the rows linesOfKeys() would give for a range with this key at both ends. An unknown key,
// or one of another company, gives an empty result rather than an error.
columns::ListStatement InvoiceReports::lines(qint64 faturakayitno) const
{
    return {
        QStringLiteral("select * from FATURAHAREKETI where FATURAKAYITNO = :k and SIRKETKODU = :s order by KAYITNO"),
        {{QStringLiteral("k"), faturakayitno}, {QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu)}}};
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{invoicereportwindows::kInvoices,
                                                  [] { return invoiceReportDefinition(); }};
// Stands after the constants because objects in one source file are initialised in the order they
// are written; moved above them, a definition built at start could read strings not yet set. A new
// report definition needs an entry like this one to be checked.
const shell::reportmoney::Registered kRegistered2{invoicereportwindows::kInvoiceLines,
                                                  [] { return invoiceLineReportDefinition(); }};
}  // namespace

}  // namespace nor::invoicing
