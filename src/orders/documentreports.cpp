/*
 * Describes the reports on orders, delivery notes and their lines, and runs them. Each definition
 * function fills a `ReportDefinition` with filter boxes, columns, sort names, sums and a row
 * source; `DocumentReports` takes one, lets `ReportQuery` build the list statement, and adds a
 * sort check and the lines of a document. Header reports read their table through
 * `withTlAmountCurrency`, line reports read the join that `linesWithDocument` writes. Column names
 * tie the parts together, so a name used by a criterion, sum or footer must exist in the row
 * source. The constants must stay above the registration objects at the end, whose builders use
 * them.
 */
#include "documentreports.h"

#include "reportmoneyrules.h"

#include "documentsums.h"
#include "listmoney.h"
#include "ordersvocabulary.h"
#include "requests/orderrequests.h"
#include "sqltext.h"

namespace nor::orders {
namespace {

using shell::Criterion;
using shell::CriterionKind;
using shell::PrintChoice;
using shell::ReportDefinition;
using shell::ReportTotal;
namespace criteria = shell::criteria;

// Means that no sort column is chosen. The definitions hand it on as `noSort`, and
// `DocumentReports::listele` lets exactly this text pass without looking for a column of that
// name.
const QString kNoSort = QStringLiteral("SIRALAMA SECIN");
const QString kAmount = QStringLiteral("#,###.00");
const QString kQuantity = QStringLiteral("#,###.##");

// For field, box and parameter names, which are plain ASCII. Turkish captions must go through
// `utf8` instead: read as Latin-1, the two bytes of a letter such as "Ş" would become two wrong
// characters.
QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Takes C string literals so that the lists below can be written as they appear on screen; each
// item is decoded as UTF-8 and the order is kept.
QStringList utf8List(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items) out << utf8(i);
    return out;
}

// Takes the criterion by value and returns the changed copy, so it can wrap a `criteria::` call in
// the middle of a `<<` chain. The column named here is the one whose distinct values belong to the
// box; in the calls below it is the same column the criterion filters on.
Criterion withDistinct(Criterion c, const char* column)
{
    c.distinctColumn = latin(column);
    return c;
}

Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items,
                 const char* distinct = "")
{
    Criterion c = criteria::of(CriterionKind::Choice, name, caption, column);
    // An empty entry goes ahead of the given items, so a box can stand on no choice. `{"Tamam",
    // "Beklemede"}` therefore becomes three entries, and an index into `items` is one higher than
    // in the list passed in.
    c.items = QStringList{QString()} + items;
    // Without the last argument this stays an empty name: the box then has its fixed items only,
    // as the payment form of the order report does.
    c.distinctColumn = latin(distinct);
    return c;
}

using criteria::dates;
using criteria::numbers;
using criteria::texts;

// An order's and a delivery note's amounts, its lines' too, are in TL
// whatever its currency (`DOVIZPARABIRIMI`, the account's): its lines are
// priced at TL rates. The reports read them with their amounts' currency as
// a column (`shell::kTlAmountCurrency`), which their sums, footers and prints
// name, and never value them at the document's rate again.
shell::DocumentSums documentSums(const char* status)
{
    // The two empty members are positional, so the status column must stay fourth. It is the only
    // part that differs between orders and notes, and it lets the sums tell cancelled documents
    // from the others.
    return {shell::kTlAmountCurrency, {}, {}, latin(status)};
}

// The totals line: the amounts are TL as they stand.
const QString kTotalsNote = QStringLiteral(
    "Tutarlar TL'dir (belgenin carisi hangi para biriminde olursa olsun); iptal edilen belgeler "
    "toplamlara katılmaz.");

// The money columns of an order's and a note's header.
const QStringList kHeaderAmounts{"GENELTOPLAM", "MALZEMETUTARI", "KDVTUTARI",        "ISKONTOTUTARI", "ISKONTO1",
                                 "ISKONTO2",    "VADELITUTAR",   "ALISTOPLAMTUTARI", "KARTUTARI",     "DOVIZLITURAR"};

ReportTotal total(const char* name, const char* caption, const QString& expression)
{
    return {latin(name), utf8(caption), expression};
}

// A total in TL at each document's own rate, naming what it leaves out for want of one.
ReportTotal total(const char* name, const char* caption, const shell::DocumentSums& sums, const char* column)
{
    return shell::tlTotal(latin(name), utf8(caption), sums, latin(column));
}

/// "… Kesilmemişler" / "… Kesilmişler": neither or both of the invoice number and date.
QList<Criterion> invoicedTicks(const char* notInvoiced, const char* notCaption, const char* invoiced,
                               const char* invCaption)
{
    // Both columns are tested together, so a document with an invoice number but no invoice date,
    // or the reverse, meets neither condition. The conditions carry no parameters.
    return {criteria::flag(notInvoiced, notCaption, "faturano is null and faturatarihi is null"),
            criteria::flag(invoiced, invCaption, "faturano is not null and faturatarihi is not null")};
}

const QStringList& paymentForms()
{
    // Shared by the order and the note report, so a payment form added here appears in both. The
    // list is built on the first call and the reference stays valid afterwards.
    static const QStringList items = utf8List({"NAKIT", "ÇEK", "SENET", "ÇEK SENET", "HAVALE", "KREDI KARTI", "ACIK"});
    return items;
}

const QStringList& noteTypeItems()
{
    // These texts are compared with the stored `IRSALIYETURU`, so they must be spelled as the
    // notes store them, dotted capital İ included. Both the note report and the note-line report
    // offer them.
    static const QStringList items =
        utf8List({"ALIM İRSALİYESİ", "ALIM İADE İRSALİYESİ", "SATIŞ İRSALİYESİ", "SATIŞ İADE İRSALİYESİ"});
    return items;
}

const QStringList& orderTypes()
{
    // Offered by the order report and the order-line report, each filtering its own table's
    // `SIPARISTURU`; the spelling has to match what is stored there.
    static const QStringList items = utf8List({"ALIM SİPARİŞİ", "SATIŞ SİPARİŞİ", "İŞ PROGRAMI"});
    return items;
}

// Leaving out `format` gives the column an empty pattern. Amounts pass `kAmount` and quantities
// `kQuantity`, while rates and multipliers pass none, so they are not rounded to two decimals by a
// pattern given here.
shell::PickerColumn col(const char* field, const char* caption, const QString& format = {})
{
    return {latin(field), utf8(caption), format};
}

/// The detail grid's columns of a line table.
/// The lines of one document as the list reports' detail grid shows them:
/// every column of the window's list, in its order.
QList<shell::PickerColumn> detailColumns(bool order)
{
    // Returns a new list on each call, so the line reports can insert, prepend and rename columns
    // without changing what `documentLineColumns` gives the detail grid.
    if (!order)
        return {
            // `lineColumns` looks for `TOPLAMTUTAR` and `noteLineReportDefinition` for `TUTAR` by
            // field name, so captions and positions in this list may change freely, but those two
            // fields must remain.
            col("STOKKODU", "Stok Kodu"),
            col("STOKADI", "Stok Adı"),
            col("MARKA", "Marka"),
            col("GRUPKODU", "Grup Kodu"),
            col("URETICI", "Üretici"),
            col("MIKTAR", "Miktar", kQuantity),
            col("BIRIM", "Birim"),
            col("TUTAR", "Tutar", kAmount),
            col("PARABIRIMI", "P.B"),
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
            col("IRSALIYETURU", "İrsaliye Türü"),
            col("IRSALIYENO", "İrsaliye No"),
            col("IRSALIYETARIHI", "İrsaliye Tarihi"),
            col("CARIKOD", "Cari Kod"),
            col("KULLANICI", "Kullanıcı"),
            col("DEGISTIRMETARIHI", "Deg.Tarihi"),
            col("IRSALIYEKAYITNO", "İrs.Kayıt No"),
        };
    // The order's number, date, account and user are left out here; `lineColumns` appends them for
    // the line report. A column added to this list appears in both the detail grid and the
    // order-line report.
    return {
        col("STOKKODU", "Stok Kodu"),
        col("STOKADI", "Stok Adı"),
        col("MIKTAR", "Miktar", kQuantity),
        col("TUTAR", "Tutar", kAmount),
        col("OZELCARPAN1", "Özel Carpan 1"),
        col("OZELCARPAN2", "Özel Carpan 2"),
        col("OZELCARPAN3", "Özel Carpan 3"),
        col("OZELALAN", "Özel Alan"),
        col("BIRIM", "Birim"),
        col("ISKONTOORANI", "İsk1 %"),
        col("ISKONTOORANI2", "İsk 2  %"),
        col("KDVORANI", "Kdv %"),
        col("DOVIZKURU", "Doviz Kuru"),
        col("BIRIMFIYATI", "Birim Fiyatı", kAmount),
        col("PARABIRIMI", "P.B"),
        col("KDVTUTARI", "Kdv Tutarı", kAmount),
        col("ISKONTOTUTARI", "İsk. Tutarı 1", kAmount),
        col("ISKONTOTUTARI2", "İsk.Tutarı 2", kAmount),
        col("NETTUTAR", "Net Tutar", kAmount),
        col("BURUTTUTAR", "Bürüt Tutar", kAmount),
        col("TOPLAMTUTAR", "Toplam Tutar", kAmount),
        col("MARKA", "Marka"),
        col("GRUPKODU", "Grup Kodu"),
        col("URETICI", "Üretici"),
        col("SIPARISTURU", "Sipariş Türü"),
        col("TEMINTARIHI", "Temin Tarihi"),
        col("TESLIMTARIHI", "Teslim Tarihi"),
        col("TESLIMMIKTARI", "Teslim Miktarı", kQuantity),
        col("KALANMIKTAR", "Kalan Miktar", kQuantity),
        col("MIKTAR2", "Miktar 2", kQuantity),
        col("BIRIMCARPANI", "B.Carpanı"),
        col("IKINCIBIRIM", "2.Birim"),
        col("SONUC", "Sonuc"),
        col("DOVIZLITUTAR", "Dövizli Tutar", kAmount),
        col("SATISVADEGUN", "Satış Vade Gün"),
        col("VADETARIHI", "Vade Tarihi"),
        col("GUNVADEORANI", "Gün Vade Oranı"),
        col("ALISVADEGUN", "Alış Vade Gün"),
        col("ALIMVADETARIHI", "Alım Vade Tarihi"),
        col("VADEGUNFARKI", "Vade Gün Farkı"),
        col("VADELITUTAR", "Vadeli Tutar", kAmount),
        col("ALISISKONTOOARANI", "Alış İsk %"),
        col("ALISBIRIMFIYATI", "Alış Birim Fiyatı", kAmount),
        col("ALISDOVIZKURU", "Alış Döviz Kuru"),
        col("ALISTOPLAMTUTARI", "Alış Toplam Tutarı", kAmount),
        col("KARTUTARI", "Kar Tutarı", kAmount),
        col("KARORANI", "Kar %"),
        col("MUHASEBEKODU", "Muhasebe Kodu"),
        col("DEPOKODU", "Depo Kodu"),
    };
}

/// The line reports list every column of the detail grid; an order line
/// also names its order, account and user (a note line's columns do).
QList<shell::PickerColumn> lineColumns(bool order)
{
    QList<shell::PickerColumn> c = detailColumns(order);
    // Beside the line's total: the document's account currency (the total is
    // in TL whatever it is), and the document's state.
    for (qsizetype i = 0; i < c.size(); ++i)
        if (c[i].field == QLatin1String("TOPLAMTUTAR")) {
            // Both columns are inserted at the same index, so the one inserted last ends up first:
            // total, then `BELGEPARABIRIMI`, then `BELGEDURUMU`. In the note list `TOPLAMTUTAR`
            // stands at index 9, which puts the two at 10 and 11. They exist only in the rows of
            // `linesWithDocument`, which is why `detailColumns` itself does not have them.
            c.insert(i + 1, col("BELGEDURUMU", "Belge Durumu"));
            c.insert(i + 1, col("BELGEPARABIRIMI", "Cari P.B"));
            // One insertion is enough, and stopping here also keeps the loop from walking over the
            // columns it has just added.
            break;
        }
    // Appended after the insertion, at the end of the list. Notes need no such step, since their
    // detail columns already hold number, date, account and user.
    if (order)
        c << col("SIPARISNO", "Sipariş No") << col("SIPARISTARIHI", "Sipariş Tarihi") << col("CARIKOD", "Cari Kod")
          << col("KULLANICI", "Kullanıcı");
    return c;
}

}  // namespace

// Describes the list of order headers. The table name and the `sums` object are set up before the
// steps that read them; apart from that, the assignments do not depend on each other. Layouts,
// sort names and columns are this report's own, while the payment forms, order types, amount
// columns and totals note are shared with other reports.
ReportDefinition orderReportDefinition()
{
    ReportDefinition d;
    d.title = QStringLiteral("Sipariş Raporu");
    d.objectName = reportwindows::kOrders;
    d.table = QStringLiteral("SIPARIS");
    d.keyField = QStringLiteral("KAYITNO");
    // `texts`, `dates` and `numbers` take two box names for one column, a range; the other helpers
    // take one box. The result and heading choices pair a fixed list with a distinct column. The
    // last condition binds its text as `:olumlu` instead of writing it into the SQL.
    d.criteria << dates("edt_siparistarihi1", "edt_siparistarihi2", "Sipariş Tarihi", "SIPARISTARIHI", true)
               << texts("edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO")
               << texts("edt_irsaliyeo1", "edt_irsaliyeo2", "İrsaliye No", "IRSALIYEO")
               << texts("edt_faturano1", "edt_faturano2", "Fatura No", "FATURANO")
               << dates("edt_faturatarihi1", "edt_faturatarihi2", "Fatura Tarihi", "FATURATARIHI")
               << dates("edt_irsaliyetarihi1", "edt_irsaliyetarihi2", "İrsaliyeTarihi", "IRSALIYETARIHI")
               << texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << choice("edt_sonuc", "Sonuc", "SONUC",
                         utf8List({"Beklemede", "Tedarikte", "Olumlu", "Olumsuz", "İptal"}), "SONUC")
               << withDistinct(criteria::text("edt_konu", "Konu", "KONU"), "KONU")
               << choice("edt_baslik", "Teklif / Sipariş", "BASLIK", utf8List({"SİPARİŞ", "TEKLİF"}), "BASLIK")
               << withDistinct(criteria::text("edt_ozelkod1", "Özel Kod", "OZELKOD"), "OZELKOD")
               << withDistinct(criteria::text("edt_SOZELGRUBU", "S.Grup Kod", "SOZELGRUBU"), "SOZELGRUBU")
               << withDistinct(criteria::text("edt_SATISTEMSILCISI", "Satış Temsilcisi", "SATISTEMSILCISI"),
                               "SATISTEMSILCISI")
               << choice("edt_ODEMESEKLI", "Ödeme Şekli", "ODEMESEKLI", paymentForms())
               << choice("cmb_siparisturu", "Sipariş Türü", "SIPARISTURU", orderTypes(), "SIPARISTURU")
               << withDistinct(criteria::text("edt_aciklama", "Acıklama", "ACIKLAMA"), "ACIKLAMA")
               << withDistinct(criteria::text("edt_aciklama1", "Aciklama 1", "ACIKLAMA1"), "ACIKLAMA1")
               << withDistinct(criteria::text("edt_aciklama2", "Aciklama 2", "ACIKLAMA2"), "ACIKLAMA2")
               << numbers("edt_tutar1", "edt_tutar2", "Sipariş Tutar", "GENELTOPLAM")
               << withDistinct(criteria::text("edt_kullanici", "Kullanıcı", "KULLANICI"), "KULLANICI")
               << withDistinct(criteria::text("edt_sevksekli", "Sevk Şekli", "SEVKSEKLI"), "SEVKSEKLI")
               << withDistinct(criteria::text("edt_olmamasebebi", "Olmama Sebebi", "OLMAMASEBEBI"), "OLMAMASEBEBI")
               << withDistinct(criteria::text("edt_onay", "Onay", "ONAY"), "ONAY")
               << withDistinct(criteria::text("edt_depokodu", "Depo", "DEPOKODU"), "DEPOKODU")
               << criteria::text("edt_uyarivarmi", "Uyarı Var mı ?", "UYARIVARMI")
               << withDistinct(criteria::text("edt_onayveren", "Onay Veren", "ONAYVEREN"), "ONAYVEREN")
               << dates("edt_temintarihi1", "edt_temintarihi2", "Temin Tarihi", "TEMINTARIHI")
               << dates("edt_sevktarihi1", "edt_sevktarihi2", "SevkTarihi", "SEVKTARIHI")
               << invoicedTicks("chk_faturakesilmemis", "Faturası Kesilmemişler", "chk_faturakesilmis",
                                "Faturası Kesilmişler")
               << criteria::flag("chk_olumludanfarkli", "Olumlu Olandan Farklılar", "sonuc <> :olumlu",
                                 {{QStringLiteral("olumlu"), QStringLiteral("Olumlu")}});
    // `DOVIZPARABIRIMI` is the currency of the account and does not describe the amounts beside
    // it. An order of a USD account with `GENELTOPLAM` 1000 is an order of 1000 TL, and must not
    // be multiplied by a rate again.
    d.columns = {
        col("KAYITNO", "Kayıt No"),
        col("SIPARISNO", "Sipariş No"),
        col("SIPARISTARIHI", "Sipariş Tarihi"),
        col("CARIKOD", "Cari Kod"),
        col("CARIUNVAN", "Cari Ünvan"),
        col("BASLIK", "Teklif / Sipariş"),
        col("SIPARISTURU", "Sipariş Türü"),
        col("SONUC", "Sonuc"),
        col("MALZEMETUTARI", "Malzeme Tutarı", kAmount),
        col("ISKONTOTUTARI", "İskonto Tutarı", kAmount),
        col("KDVTUTARI", "Kdv Tutarı", kAmount),
        col("GENELTOPLAM", "Genel Toplam", kAmount),
        col("DOVIZPARABIRIMI", "Cari P.B"),
        col("SIPARISDURUMU", "Sip.Durumu"),
        col("ALISTOPLAMTUTARI", "Alış Tutarı", kAmount),
        col("KARTUTARI", "Kar Tutarı", kAmount),
        col("FATURANO", "Fatura No"),
        col("IRSALIYEO", "İrsaliye No"),
        col("ONAY", "Onay"),
        col("ONAYVEREN", "Onay Veren"),
        col("SATISTEMSILCISI", "Satış Temsilcisi"),
        col("KULLANICI", "Kullanıcı"),
    };
    d.noSort = kNoSort;
    // The user may sort by more columns than the list shows, for instance `Cariadres` or `Vno`.
    // That works because the row source is the whole table and not just the displayed columns.
    d.sortColumns =
        QStringList{"Siparistarihi",    "Siparisno",  "Cariunvan",     "Carikod",       "Siparisturu", "ODEMESEKLI",
                    "SATISTEMSILCISI",  "SOZELGRUBU", "Faturatarihi",  "Faturano",      "Irsaliyeo",   "Irsaliyetarihi",
                    "Kayitno",          "Aciklama",   "Siparisdurumu", "Ozelkod",       "Geneltoplam", "Iskontoorani",
                    "Iskontotutari",    "Kdvorani",   "Kdvtutari",     "Malzemetutari", "Cariadres",   "Kullanici",
                    "Degistirmetarihi", "Vdairesi",   "Vno",           "Evrakkayitno",  "Evrakcinsi"};
    // One object supplies the group sums, the totals, the money columns and the parameters, so all
    // of them treat currency and cancelled orders in the same way. Writing one of these by hand
    // would let the group figures and the grand totals drift apart.
    const shell::DocumentSums sums = documentSums("SIPARISDURUMU");
    const auto sum = [&sums](const char* column) { return sums.sum(latin(column)); };
    // The blank before `tGeneltoplam` separates the sum from its alias; without it the expression
    // and the name would run together into invalid SQL. The alias is how the result column is
    // addressed, so it must stay in step with the group layout.
    d.groupSums = {sum("GENELTOPLAM") + QStringLiteral(" tGeneltoplam"),
                   sum("KDVTUTARI") + QStringLiteral(" tkdvtutari")};
    d.groupLayout = QStringLiteral("siparisgrupraporu1.frf");
    // Each entry gives a result name, a caption and the column to add up. The column has to be one
    // of `kHeaderAmounts`, where the money columns are declared; the profit and purchase totals
    // use the figures stored on the header and are not worked out again from the lines.
    d.totals = {
        total("toplamtutar1", "Toplam Fatura Tutarı", sums, "GENELTOPLAM"),
        total("toplamtutar2", "Toplam Malz. Tutarı", sums, "MALZEMETUTARI"),
        total("toplamtutar3", "Toplam KDV Tutarı", sums, "KDVTUTARI"),
        total("toplamtutar4", "Toplam İsk. Tutarı", sums, "ISKONTOTUTARI"),
        total("toplamALISTOPLAMTUTARI", "Toplam Alış Tutarı", sums, "ALISTOPLAMTUTARI"),
        total("toplamKARTUTARI", "Toplam Kar Tutarı", sums, "KARTUTARI"),
        total("tVTUTAR", "Toplam Vadeli Tutarı", sums, "VADELITUTAR"),
    };
    d.totalsNote = kTotalsNote;
    // Declares which columns hold money. A new amount column needs an entry in `kHeaderAmounts`
    // besides its `kAmount` pattern, because the pattern only affects how the number is written.
    d.money = sums.money(kHeaderAmounts);
    // Reads `d.table`, so the table must have been set before. The source adds the currency column
    // that `documentSums` names; with the bare table the sums would refer to a column that is not
    // there.
    d.source = shell::withTlAmountCurrency(d.table);
    // The values belonging to the sums travel with the source, so a change to `documentSums` that
    // needs another parameter takes effect here without further edits.
    d.sourceParams = sums.params();
    d.layouts = {{QStringLiteral("Sipariş Listesi 1"), QStringLiteral("siparisrapor1.frf")},
                 {QStringLiteral("Sipariş Listesi 2"), QStringLiteral("siparisrapor2.frf")}};
    d.layoutFile = QStringLiteral("SIPARISRAPTABLOAYAR.ini");
    // A company keeps its documents and lines by the hundred thousand: the list is fetched as it is scrolled.
    d.listOnDemand = true;
    return d;
}

// Describes the list of delivery-note headers, built like the order report but with the note's own
// state column, `IRSALIYEDURUMU`. The note table names its number `IRSALIYEO`, whereas the note
// lines call theirs `IRSALIYENO`; the two must not be swapped when a criterion is copied between
// the reports.
ReportDefinition noteReportDefinition()
{
    ReportDefinition d;
    d.title = QStringLiteral("İrsaliye Raporu");
    d.objectName = reportwindows::kNotes;
    d.table = QStringLiteral("IRSALIYE");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << dates("edt_faturatarihi1", "edt_faturatarihi2", "F. Tarihi", "FATURATARIHI")
               << dates("edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "VADETARIHI")
               << texts("edt_faturano1", "edt_faturano2", "Fatura No", "FATURANO")
               << texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << criteria::text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN")
               << choice("cmb_irsaliyeturu", "İrsaliye Türü", "IRSALIYETURU", noteTypeItems(), "IRSALIYETURU")
               << choice("cmb_irsaliyedurumu", "İrs.Durumu", "IRSALIYEDURUMU", utf8List({"ESKİ İRSALİYE", "İPTAL"}),
                         "IRSALIYEDURUMU")
               << withDistinct(criteria::text("edt_aciklama", "Acıklama", "ACIKLAMA"), "ACIKLAMA")
               << dates("edt_irsaliyetarihi1", "edt_irsaliyetarihi2", "İrs.Tarihi", "IRSALIYETARIHI", true)
               << texts("edt_irsaliyeno1", "edt_irsaliyeno2", "İrsaliye No", "IRSALIYEO");
    QList<Criterion> special = texts("edt_ozelkod1", "edt_ozelkod2", "Özel Kod", "OZELKOD");
    // `texts` returns a list of criteria and `withDistinct` takes a single one, so the distinct
    // column is set in a loop. This gives every special-code box the same values to choose from.
    for (Criterion& c : special) c.distinctColumn = QStringLiteral("OZELKOD");
    // A separate statement is needed because `special` had to be changed first. Appending
    // continues where the first chain stopped, so the boxes keep the order in which they are
    // written.
    d.criteria << special << choice("cmb_acikkapali", "Kapalı/Acık", "ACIKKAPALI", utf8List({"Kapalı", "Acık"}))
               << withDistinct(criteria::text("edt_kaynak", "Kaynak", "EVRAKCINSI"), "EVRAKCINSI")
               << texts("edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO")
               << criteria::number("edt_kdvorani", "Kdv Oranı", "KDVORANI")
               << invoicedTicks("chk_faturalandirilmamis", "Faturalandırılmamış İrsaliyeler", "chk_faturalandirilmis",
                                "Faturalandırılmış İrsaliyeler")
               << numbers("edt_tutar1", "edt_tutar2", "Tutar", "GENELTOPLAM")
               << withDistinct(criteria::text("edt_kullanici", "Kullanıcı", "KULLANICI"), "KULLANICI")
               << choice("edt_kilit", "Kilit Durumu", "KILIT", QStringList{QStringLiteral("E"), QStringLiteral("H")})
               << choice("edt_ODEMESEKLI", "Ödeme Şekli", "ODEMESEKLI", paymentForms(), "ODEMESEKLI")
               << withDistinct(criteria::text("edt_IOZELGRUBU", "Özel Grup Kodu", "IOZELGRUBU"), "IOZELGRUBU")
               << withDistinct(criteria::text("edt_SATISTEMSILCISI", "Satış Temsilcisi", "SATISTEMSILCISI"),
                               "SATISTEMSILCISI")
               << withDistinct(criteria::text("edt_depokodu", "Depo Kodu", "DEPOKODU"), "DEPOKODU");
    d.columns = {
        col("KAYITNO", "Kayıt No"),
        col("IRSALIYEO", "IRSALIYE NO"),
        col("IRSALIYETARIHI", "İrsaliye Tarihi"),
        col("IRSALIYETURU", "İrsaliye Türü"),
        col("CARIKOD", "Cari Kod"),
        col("CARIUNVAN", "Cari Ünvan"),
        col("MALZEMETUTARI", "Malzeme Tutarı", kAmount),
        col("ISKONTOTUTARI", "İskonto Tutarı", kAmount),
        col("KDVTUTARI", "Kdv Tutarı", kAmount),
        col("GENELTOPLAM", "Genel Toplam", kAmount),
        col("DOVIZPARABIRIMI", "Cari P.B"),
        col("FATURANO", "Fatura No"),
        col("FATURATARIHI", "Fatura Tarihi"),
        col("IRSALIYEDURUMU", "İrs.Durumu"),
        col("SIPARISNO", "Sipariş No"),
        col("KULLANICI", "Kullanıcı"),
    };
    d.noSort = kNoSort;
    d.sortColumns = QStringList{"Kayitno",          "Irsaliyeturu", "Irsaliyeo", "Irsaliyetarihi", "Faturano",
                                "Faturatarihi",     "Carikod",      "Aciklama",  "Ozelkod",        "Iskontoorani",
                                "Iskontotutari",    "Kdvorani",     "Kdvtutari", "Malzemetutari",  "Geneltoplam",
                                "Acikkapali",       "Cariunvan",    "Cariadres", "Irsaliyedurumu", "Kullanici",
                                "Degistirmetarihi", "Vdairesi",     "Vno",       "Evrakkayitno",   "Evrakcinsi"};
    // Differs from the order report only in the state column. A note's cancelled state is in
    // `IRSALIYEDURUMU`, and naming the order's column here would make every sum fail on the
    // `IRSALIYE` table.
    const shell::DocumentSums sums = documentSums("IRSALIYEDURUMU");
    const auto sum = [&sums](const char* column) { return sums.sum(latin(column)); };
    d.groupSums = {sum("GENELTOPLAM") + QStringLiteral(" tGeneltoplam"),
                   sum("KDVTUTARI") + QStringLiteral(" tkdvtutari")};
    d.groupLayout = QStringLiteral("irsaliyegrupraporu1.frf");
    // The numbers in the names are not positions: `toplamtutar6` is the purchase total and comes
    // before `toplamtutar5`, the profit. Renumbering them to match the order would attach each
    // figure to the other's name. Unlike the order report, this one has no total of `VADELITUTAR`.
    d.totals = {
        total("toplamtutar1", "Toplam Fatura Tutarı", sums, "GENELTOPLAM"),
        total("toplamtutar2", "Toplam Malz. Tutarı", sums, "MALZEMETUTARI"),
        total("toplamtutar3", "Toplam KDV Tutarı", sums, "KDVTUTARI"),
        total("toplamtutar4", "Toplam İsk. Tutarı", sums, "ISKONTOTUTARI"),
        total("toplamtutar6", "Toplam Alış Tutarı", sums, "ALISTOPLAMTUTARI"),
        total("toplamtutar5", "Toplam Kar Tutarı", sums, "KARTUTARI"),
    };
    d.totalsNote = kTotalsNote;
    d.money = sums.money(kHeaderAmounts);
    d.source = shell::withTlAmountCurrency(d.table);
    d.sourceParams = sums.params();
    d.layouts = {{QStringLiteral("İrsaliye Listesi 1"), QStringLiteral("irsaliyerapor1.frf")},
                 {QStringLiteral("İrsaliye Listesi 2"), QStringLiteral("irsaliyerapor2.frf")}};
    d.listOnDemand = true;
    return d;
}

namespace {

/// What the two line reports share: the line columns both filter on, in the
/// order the conditions take them after the document's own.
QList<Criterion> lineItemCriteria(bool withDistinct)
{
    // The parameter `withDistinct` hides the function of that name inside this body, so the lambda
    // sets `distinctColumn` itself. With `false`, as for order lines, the boxes get no distinct
    // column; with `true`, as for note lines, each takes the one it filters on.
    const auto text = [withDistinct](const char* name, const char* caption, const char* column) {
        Criterion c = criteria::text(name, caption, column);
        if (withDistinct) c.distinctColumn = latin(column);
        return c;
    };
    QList<Criterion> c;
    // The two rates, the stock code range and the stock name bypass the lambda, so they have no
    // distinct column in either report.
    c << criteria::number("edt_iskontoorani", "Isk %", "ISKONTOORANI")
      << criteria::number("edt_kdvorani", "Kdv %", "KDVORANI")
      << texts("edt_stokkodu1", "edt_stokkodu2", "Stok Kodu 1", "STOKKODU")
      << criteria::text("edt_stokadi", "Malzeme Adı", "STOKADI") << text("edt_marka", "Marka", "MARKA")
      << text("edt_parabirimi", "Para Birimi", "PARABIRIMI") << text("edt_kullanici", "Kullanıcı", "KULLANICI")
      << text("edt_birim", "Birim", "BIRIM") << text("edt_ikincibirim", "2.Birim", "IKINCIBIRIM")
      << text("edt_grupkodu", "Grup Kodu", "GRUPKODU") << text("edt_uretici", "Üretici", "URETICI");
    return c;
}

/// Which lines a line report reads besides their document's figures.
enum class LineDocuments {
    Any,         ///< every line, its document's figures empty where it has none
    OwnAccount,  ///< only lines of a document of the line's own account, with `BELGECARIKOD`
};

/// A line report's rows: the lines with their document's account currency
/// and state (`BELGEPARABIRIMI`, `BELGEDURUMU`) and their amounts' currency,
/// TL (`shell::kTlAmountCurrency`), which its sums go by; `where` narrows the
/// documents.
/// With LineDocuments::OwnAccount each line is of its document's account (as
/// every save writes it) and carries that account as `BELGECARIKOD`: a
/// listing of one account by that column reads the account's documents
/// through their account index and then their lines, where one by the
/// line's `CARIKOD` reads every line of the account with a look-up of its
/// document for each. The line's account is matched without its index,
/// which would be walked again for each document.
QString linesWithDocument(bool order, const QString& where = {}, LineDocuments documents = LineDocuments::Any)
{
    // All names are derived from the one flag: `SIPARIS` gives the line table `SIPARISHAREKETI`,
    // and `IRSALIYE` gives `IRSALIYEHAREKETI`. The state and link columns are spelled out, as they
    // follow the same prefix but are easier to search for in full.
    const QString header = order ? QStringLiteral("SIPARIS") : QStringLiteral("IRSALIYE");
    const QString lines = header + QStringLiteral("HAREKETI");
    const QString state = order ? QStringLiteral("SIPARISDURUMU") : QStringLiteral("IRSALIYEDURUMU");
    const QString link = order ? QStringLiteral("SIPARISKAYITNO") : QStringLiteral("IRSALIYEKAYITNO");
    // This one switch changes three places of the statement together: the extra column
    // `BELGECARIKOD`, the kind of join, and the account condition. An inner join is possible here
    // because a line without a document has no account to be listed under.
    const bool own = documents == LineDocuments::OwnAccount;
    // All nine markers are filled by a single `arg` call, so a percent sign inside `where` or
    // another inserted text is not taken for a marker. For order lines the result reads `(select
    // h.*, …, b.SIPARISDURUMU as BELGEDURUMU from SIPARISHAREKETI h left join SIPARIS b on
    // b.KAYITNO = h.SIPARISKAYITNO …) SIPARISHAREKETI`. The closing `%2` names the subquery after
    // the line table, so expressions qualified with that table name, like the one in `listele`,
    // still resolve.
    return QStringLiteral(
               "(select h.*, b.DOVIZPARABIRIMI as BELGEPARABIRIMI, %9, b.%1 as "
               "BELGEDURUMU%6 from %2 h %7 %3 b on b.KAYITNO = h.%4 and b.SIRKETKODU = h.SIRKETKODU%8%5) %2")
        .arg(state, lines, header, link, where, own ? QStringLiteral(", b.CARIKOD as BELGECARIKOD") : QString(),
             own ? QStringLiteral("join") : QStringLiteral("left join"),
             own ? QStringLiteral(" and b.CARIKOD = h.CARIKOD || ''") : QString(), shell::kTlAmountCurrencyItem);
}

// A line's amounts (but its own-currency `TUTAR` and `DOVIZLITUTAR`) are in TL, as its document's; the
// lines carry their document's state.
const shell::DocumentSums kLineSums{shell::kTlAmountCurrency, {}, {}, QStringLiteral("BELGEDURUMU")};

/// The group sums, group layout and totals both line reports have; order
/// lines group their delivered and remaining quantities too. Amounts are
/// in TL as they stand, cancelled documents left out.
void lineGroupsAndTotals(ReportDefinition& d, bool order)
{
    // Two kinds of sum are kept apart: `sum` is for TL amounts, and `quantity` uses `sumAsIs`,
    // because a count of pieces or metres has no currency to take into account.
    const auto sum = [](const char* column) { return kLineSums.sum(latin(column)); };
    const auto quantity = [](const char* column) { return kLineSums.sumAsIs(latin(column)); };
    // Overwrites the source and its parameters, so a caller that wants other rows must replace
    // `d.source` after this call, as `noteLinesForInvoiceDefinition` does.
    d.source = linesWithDocument(order);
    d.sourceParams = kLineSums.params();
    // The list is built in three steps so that an order's delivered and remaining quantities come
    // right after `tMIKTAR` and the later sums follow for both reports. For an order line of 10
    // with 4 delivered, the three quantities add 10, 4 and 6 to their group.
    d.groupSums = {sum("ALISTOPLAMTUTARI") + QStringLiteral(" tALISTOPLAMTUTARI"),
                   quantity("MIKTAR") + QStringLiteral(" tMIKTAR")};
    if (order)
        d.groupSums << quantity("TESLIMMIKTARI") + QStringLiteral(" tTESLIMMIKTARI")
                    << quantity("KALANMIKTAR") + QStringLiteral(" tKALANMIKTAR");
    d.groupSums << quantity("MIKTAR2") + QStringLiteral(" tMIKTAR2")
                << sum("TOPLAMTUTAR") + QStringLiteral(" tGeneltoplam")
                << sum("NETTUTAR") + QStringLiteral(" tnettutar") << sum("KDVTUTARI") + QStringLiteral(" tkdvtutari");
    // The shipped "hareketgrupraporu1.frf" prints one invoice's header; the line reports group many documents.
    d.groupLayout = QStringLiteral("dokumanhareketgrupraporu1.frf");
    // The quantity totals are written as plain triples, since they are no TL amounts; only the
    // first entry goes through the overload that works with `kLineSums`. Quantities of different
    // units are added together as they stand.
    d.totals = {
        total("toplamtutar", "Toplam Tutar", kLineSums, "TOPLAMTUTAR"),
        {QStringLiteral("toplammiktar1"), QStringLiteral("Toplam Miktar"), quantity("MIKTAR")},
        {QStringLiteral("toplammiktar2"), QStringLiteral("Toplam 2.Miktar"), quantity("MIKTAR2")},
    };
    d.totalsNote = kTotalsNote;
    // Lists the TL columns of a line. `TUTAR` and `DOVIZLITUTAR` are absent on purpose: they are
    // in the line's own currency, which `kTlAmountCurrency` would state wrongly.
    d.money = kLineSums.money({"TOPLAMTUTAR", "NETTUTAR", "KDVTUTARI", "BURUTTUTAR", "ISKONTOTUTARI", "ISKONTOTUTARI2",
                               "BIRIMFIYATI", "ALISTOPLAMTUTARI", "KARTUTARI", "VADELITUTAR"});
}

}  // namespace

// Describes the list of order lines. The columns come from `lineColumns` and the sums and row
// source from `lineGroupsAndTotals`, both told by `true` that these are order lines; the flag has
// to be the same in both calls, or columns and rows would belong to different tables.
ReportDefinition orderLineReportDefinition()
{
    ReportDefinition d;
    d.title = QStringLiteral("Sipariş Hareket Raporu");
    d.objectName = reportwindows::kOrderLines;
    d.table = QStringLiteral("SIPARISHAREKETI");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << dates("edt_siparistarihi1", "edt_siparistarihi2", "Sipariş Tarihi", "SIPARISTARIHI", true)
               << dates("edt_teslimtarihi1", "edt_teslimtarihi2", "Teslim Tarihi", "TESLIMTARIHI")
               << dates("edt_temintarihi1", "edt_temintarihi2", "Teimin Tarihi", "TEMINTARIHI")
               << texts("edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO")
               << texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << choice("edt_sonuc", "Sonuc", "SONUC", utf8List({"Tamam", "Beklemede"}))
               << choice("cmb_siparisturu", "Sipariş Türü", "SIPARISTURU", orderTypes());
    QList<Criterion> items = lineItemCriteria(false);
    // The shared line criteria go between the order's own conditions and the order-only ones, such
    // as the special field, the multipliers and the remaining quantity.
    d.criteria << items << criteria::text("edt_ozelalan", "Özel Alan", "OZELALAN")
               << numbers("edt_miktar1", "edt_miktar2", "Miktar", "MIKTAR")
               << numbers("edt_kalanmiktar1", "edt_kalanmiktar2", "Kalan Miktar", "KALANMIKTAR")
               << numbers("edt_tutar1", "edt_tutar2", "Toplam Tutar", "TOPLAMTUTAR")
               << numbers("edt_birimfiyati1", "edt_birimfiyati2", "Birim Fiyat", "BIRIMFIYATI")
               << criteria::number("edt_ozelcarpan1", "Özel Carpan 1", "OZELCARPAN1")
               << criteria::number("edt_ozelcarpan2", "Özel Carpan 2", "OZELCARPAN2")
               << criteria::number("edt_ozelcarpan3", "Özel Carpan 3", "OZELCARPAN3")
               << criteria::text("edt_depokodu", "Depo Kodu", "DEPOKODU")
               << criteria::text("edt_model", "Model", "MODEL") << criteria::text("edt_renk", "Renk", "RENK");
    d.columns = lineColumns(true);
    d.noSort = kNoSort;
    d.sortColumns = QStringList{
        "Kayitno",     "siparisno",    "siparistarihi", "Temintarihi",      "Teslimtarihi",   "Carikod",   "Cariunvan",
        "Stokkodu",    "Stokadi",      "Marka",         "Uretici",          "Grupkodu",       "Ozelalan",  "Miktar",
        "Birimfiyati", "Birim",        "Iskontoorani",  "Iskontotutari",    "Kdvorani",       "Kdvtutari", "Buruttutar",
        "Toplamtutar", "Nettutar",     "Parabirimi",    "Degistirmetarihi", "siparisturu",    "Tutar",     "Dovizkuru",
        "Ikincibirim", "Birimcarpani", "Miktar2",       "Kullanici",        "sipariskayitno", "Sirketkodu"};
    // A multiplier or a unit price has no total: the sum of the lines'
    // "Özel Carpan" or "Tutar" (the unit price) means nothing, and over
    // several currencies it mixes them. The lines' totals are the
    // document's own, per currency or in TL at each document's rate.
    lineGroupsAndTotals(d, true);
    d.layouts = {{QStringLiteral("Sipariş Hareket Raporu 1"), QStringLiteral("siparishareketraporu1.frf")},
                 {QStringLiteral("Sipariş Hareket Raporu 2"), QStringLiteral("siparishareketraporu2.frf")}};
    // The footer counts lines by their key and adds up the total and the ordered and remaining
    // quantities. Prices are left out because unit prices do not add up to anything.
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count},
                {QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, kAmount},
                {QStringLiteral("MIKTAR"), SummaryKind::Sum, kQuantity},
                {QStringLiteral("KALANMIKTAR"), SummaryKind::Sum, kQuantity}};
    // The key column goes in front after `lineColumns` has done its work, so the footer's count
    // has a column in this report; the detail grid shows no key.
    d.columns.prepend(col("KAYITNO", "Kayıt No"));
    // A file of its own, apart from the order report's `SIPARISRAPTABLOAYAR.ini`, since the two
    // lists have different columns.
    d.layoutFile = QStringLiteral("SIPARISHRAPTABLOAYAR.ini");
    d.listOnDemand = true;
    return d;
}

// Describes the list of note lines, and is also the starting point of the picker that
// `noteLinesForInvoiceDefinition` offers to an invoice. A criterion, column or sort name added
// here therefore appears there as well, while changes meant for one of them alone belong after the
// copy is taken.
ReportDefinition noteLineReportDefinition()
{
    ReportDefinition d;
    d.title = QStringLiteral("İrsaliye Hareket Raporu");
    d.objectName = reportwindows::kNoteLines;
    d.table = QStringLiteral("IRSALIYEHAREKETI");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << dates("edt_irsaliyetarihi1", "edt_irsaliyetarihi2", "İrsaliye Tarihi", "IRSALIYETARIHI", true)
               << texts("edt_irsaliyeno1", "edt_irsaliyeno2", "İrsaliye No", "IRSALIYENO")
               << texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD")
               << criteria::text("edt_cariunvan", "Carı Ünvan", "CARIUNVAN")
               << choice("cmb_irsaliyeturu", "İrsaliye Türü", "IRSALIYETURU", noteTypeItems(), "IRSALIYETURU");
    // `true` gives the shared boxes their distinct columns, in contrast to the order-line report.
    // The criteria after them repeat the same choice one by one with `withDistinct`.
    d.criteria << lineItemCriteria(true) << numbers("edt_miktar1", "edt_miktar2", "Miktar", "MIKTAR")
               << numbers("edt_tutar1", "edt_tutar2", "Tutar", "TOPLAMTUTAR")
               << numbers("edt_birimfiyati1", "edt_birimfiyati2", "Birim Fiyat", "BIRIMFIYATI")
               << withDistinct(criteria::text("edt_model", "Model", "MODEL"), "MODEL")
               << withDistinct(criteria::text("edt_renk", "Renk", "RENK"), "RENK")
               << withDistinct(criteria::text("edt_depokodu", "Depo Kodu", "DEPOKODU"), "DEPOKODU")
               << withDistinct(criteria::text("edt_ozelalan", "Özel Alan", "OZELALAN"), "OZELALAN")
               << criteria::text("edt_siparisno", "Sipariş No", "SIPARISNO")
               << criteria::number("edt_otv", "Ötv", "OTV");
    d.columns = lineColumns(false);
    // Renames `TUTAR` in this report's copy only, since in a line it holds the unit price; the
    // detail grid keeps the caption "Tutar". The loop must come after `d.columns` is filled.
    for (shell::PickerColumn& c : d.columns)
        if (c.field == QLatin1String("TUTAR")) c.caption = QStringLiteral("FIYAT");
    d.columns.prepend(col("KAYITNO", "Kayıt No"));
    d.noSort = kNoSort;
    d.sortColumns = QStringList{"Kayitno",    "irsaliyeno",       "Irsaliyetarihi", "Carikod",
                                "Cariunvan",  "Stokkodu",         "Stokadi",        "Marka",
                                "Uretici",    "GrupKodu",         "Model",          "Renk",
                                "Depokodu",   "Ozelalan",         "Miktar",         "Birimfiyati",
                                "Birim",      "Iskontoorani",     "Iskontotutari",  "Kdvorani",
                                "Kdvtutari",  "Buruttutar",       "Toplamtutar",    "Nettutar",
                                "Parabirimi", "Degistirmetarihi", "irsaliyeturu",   "Tutar",
                                "Dovizkuru",  "Ikincibirim",      "Birimcarpani",   "Miktar2",
                                "Kullanici",  "irsaliyekayitno",  "Sirketkodu"};
    lineGroupsAndTotals(d, false);
    d.layouts = {{QStringLiteral("İrsaliye Hareket Raporu 1"), QStringLiteral("irsaliyehareketraporu1.frf")},
                 {QStringLiteral("İrsaliye Hareket Raporu 2"), QStringLiteral("irsaliyehareketraporu2.frf")}};
    // `TUTAR` is a unit price, so a group shows its average instead of a sum: two lines at 10 and
    // 20 give 15. The average counts each line once, whatever its quantity.
    d.groupFooter = {{QStringLiteral("KAYITNO"), SummaryKind::Count},
                     {QStringLiteral("MIKTAR"), SummaryKind::Sum, kQuantity},
                     {QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, kAmount},
                     {QStringLiteral("TUTAR"), SummaryKind::Average, kAmount}};
    d.listOnDemand = true;
    return d;
}

ReportDefinition noteLinesForInvoiceDefinition()
{
    // Starts from the complete note-line report and changes only what differs, so sums, totals,
    // money columns and the bound values of `lineGroupsAndTotals` are already in place. Everything
    // below has to follow this line, or it would be overwritten.
    ReportDefinition d = noteLineReportDefinition();
    d.title = QStringLiteral("İrsaliyeler");
    d.objectName = NoteLinesRequest::kWindowClass;
    // Makes sure this window has no layout file, even if the note-line report is given one.
    d.layoutFile.clear();
    // Only what an invoice may take: the lines of saved notes without an
    // invoice, whatever the boxes say, each of its note's account. The
    // account is the boxes' (the window opens on the invoice's): a note of
    // another account is found once they name it.
    d.source = linesWithDocument(false,
                                 QStringLiteral(" where b.SIRKETKODU = :sirketkodu and b.IRSALIYEDURUMU = "
                                                ":faturadurum and b.FATURANO is null and b.FATURATARIHI is null"),
                                 LineDocuments::OwnAccount);
    // The account boxes name the note's account, which is its lines'.
    for (Criterion& c : d.criteria)
        if (c.column == QLatin1String("CARIKOD")) c.column = QStringLiteral("BELGECARIKOD");
    // Binds the `:faturadurum` of the condition above. `insert` adds to the parameters the sums
    // already brought along, where an assignment would drop them. Since only this one state
    // matches, cancelled notes are never offered to an invoice.
    d.sourceParams.insert(QStringLiteral("faturadurum"), notestatus::kEski);
    return d;
}

// Gives callers outside this file the plain detail columns, without the document currency and
// state that `lineColumns` inserts. Those two fit here as well as they would in
// `DocumentReports::lines`: not at all, since that statement reads the line table alone.
QList<shell::PickerColumn> documentLineColumns(bool order)
{
    return detailColumns(order);
}

// A class name other than the three tested gives the order report, so a new report needs its own
// test here. The picker for an invoice is not among them; its definition comes from
// `noteLinesForInvoiceDefinition` directly.
ReportDefinition documentReportDefinition(const QString& windowClass)
{
    if (windowClass == reportwindows::kNotes) return noteReportDefinition();
    if (windowClass == reportwindows::kOrderLines) return orderLineReportDefinition();
    if (windowClass == reportwindows::kNoteLines) return noteLineReportDefinition();
    return orderReportDefinition();
}

DocumentReports::DocumentReports(Database& db, Transaction& tr, shell::LoginContext ctx,
                                 shell::ReportDefinition definition)
    : shell::ReportQuery(db, tr, std::move(ctx), std::move(definition))
{
    // `this->` is needed because the parameter `definition` hides the member function, and the
    // parameter has already been moved from. For a report whose table is itself a line table both
    // names stay empty, which `lines` and `linesOfKeys` take as having no details.
    if (this->definition().table == QLatin1String("SIPARIS")) {
        m_lineTable = QStringLiteral("SIPARISHAREKETI");
        m_lineLink = QStringLiteral("SIPARISKAYITNO");
    } else if (this->definition().table == QLatin1String("IRSALIYE")) {
        m_lineTable = QStringLiteral("IRSALIYEHAREKETI");
        m_lineLink = QStringLiteral("IRSALIYEKAYITNO");
    }
}

columns::ListStatement DocumentReports::listele(const shell::CriteriaValues& values)
{
    // Trims the chosen sort name and checks it before the base class builds the statement. Empty
    // text and the `noSort` text pass; another name that `sortColumn` cannot resolve throws a
    // `CriteriaError`, so a wrong name is reported instead of being silently ignored.
    const QString sort = values.text(QStringLiteral("cmb_index1")).trimmed();
    if (!sort.isEmpty() && sort != definition().noSort && sortColumn(sort).isEmpty())
        throw shell::CriteriaError(kUnknownSort.arg(sort));
    columns::ListStatement list = shell::ReportQuery::listele(values);
    // "İrsaliyeler" lists by note date unless a column is chosen.
    if (definition().objectName == NoteLinesRequest::kWindowClass && sortColumn(sort).isEmpty())
        list.sql += QStringLiteral(" order by IRSALIYEHAREKETI.IRSALIYETARIHI, IRSALIYEHAREKETI.KAYITNO");
    return list;
}

// Gives the statement for the lines of one document, sorted by key. The table and link names come
// from the literals set in the constructor, while key and company are bound. Callers must be ready
// for an empty statement, which is returned for the line reports.
columns::ListStatement DocumentReports::lines(qint64 kayitno) const
{
    if (m_lineTable.isEmpty()) return {};
    return {QStringLiteral("select * from %1 where %2 = :k and SIRKETKODU = :s order by KAYITNO")
                .arg(m_lineTable, m_lineLink),
            {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu)}}};
}

// Reads the lines of many documents with one statement instead of one per document. Both ends
// count: keys 10 to 12 bring the lines of documents 10, 11 and 12. The range also takes in
// documents that the report's filter left out, so the caller has to match each line to its
// document by the link column. Sorting by link and then by key keeps a document's lines together
// and in the same order as `lines` gives them.
columns::ListStatement DocumentReports::linesOfKeys(qint64 fromKey, qint64 toKey) const
{
    if (m_lineTable.isEmpty()) return {};
    return {QStringLiteral("select * from %1 where SIRKETKODU = :s and %2 between :a and :b order by %2, KAYITNO")
                .arg(m_lineTable, m_lineLink),
            {{QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu)},
             {QStringLiteral("a"), fromKey},
             {QStringLiteral("b"), toKey}}};
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{reportwindows::kOrders, [] { return orderReportDefinition(); }};
// The definition is wrapped in a lambda, so passing it does not build it yet. The object's name is
// not used elsewhere; its constructor does the work. A new report function needs an entry of its
// own in this group.
const shell::reportmoney::Registered kRegistered2{reportwindows::kNotes, [] { return noteReportDefinition(); }};
const shell::reportmoney::Registered kRegistered3{reportwindows::kOrderLines,
                                                  [] { return orderLineReportDefinition(); }};
const shell::reportmoney::Registered kRegistered4{reportwindows::kNoteLines, [] { return noteLineReportDefinition(); }};
// Registered apart from the note-line report although it is derived from it, because it has
// another row source and filters the account by another column.
const shell::reportmoney::Registered kRegistered5{NoteLinesRequest::kWindowClass,
                                                  [] { return noteLinesForInvoiceDefinition(); }};
}  // namespace

}  // namespace nor::orders
