/*
 * Defines the transport list from which jobs are picked for an invoice, and turns the listed jobs
 * into invoice lines. The definition supplies criteria and columns to the report base class;
 * listele builds the filtered statement, and listedJobs and listedGroups run that same filter
 * again to read the rows, one by job and the other summed by group. transferJobs then copies those
 * rows into lines of the open invoice through fillJobLine or fillGroupLine. The record numbers
 * stored on each line link it to its jobs and keep a job from being taken twice. listele has to
 * run first, as both readers return nothing before it.
 */
#include "transporttransfer.h"

#include "reportmoneyrules.h"

#include "database.h"
#include "invoicerepository.h"
#include "invoicewindowcontroller.h"
#include "query.h"

#include <QSet>

#include <algorithm>

namespace nor::transport {
namespace {

using shell::Criterion;
using shell::CriterionKind;
namespace criteria = shell::criteria;

const QString kTable = QStringLiteral("NAKLIYE");
// The money mask keeps two decimals, while the tonnage column below has its own mask with up to
// three optional ones: 12.5 reads as 12.50 in a price and as 12.5 in a quantity.
const QString kMoney = QStringLiteral("#,##0.00");

/// The lists of the panel's choice boxes; the empty first item adds no condition.
const QStringList kYesNoTransfer{QString(), QStringLiteral("E"), QStringLiteral("H")};

Criterion choiceTransfer(const char* name, const char* caption, const char* column, const QStringList& items)
{
    Criterion c = criteria::of(CriterionKind::Choice, name, caption, column);
    c.items = items;
    return c;
}

// Takes the criterion by value and hands it back, so it can wrap a criterion inside the chain that
// fills the panel. The column given here is set beside the one the condition compares, which stays
// as it was.
Criterion distinct(Criterion c, const char* column)
{
    c.distinctColumn = QString::fromLatin1(column);
    return c;
}

// Trimming matters beyond looks: lineCode and the SQL line code both treat a blank goods code as
// absent, and padded text would otherwise differ from the same text typed without padding.
QString textTransfer(const Query& q, const char* column)
{
    return q.value(QString::fromLatin1(column)).toString().trimmed();
}

// A value that cannot be read as a number becomes 0.0 without any error, so a caller cannot tell
// it from a stored zero.
double numberTransfer(const Query& q, const char* column)
{
    return q.value(QString::fromLatin1(column)).toDouble();
}

}  // namespace

shell::ReportDefinition transportTransferDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Nakliye Kayıt Aktarma");
    d.objectName = QStringLiteral("Tfrm_nakliyeaktarma");
    d.table = kTable;
    d.distinctTable = QStringLiteral("nakliye");
    d.keyField = QStringLiteral("KAYITNO");
    // The panel's fields in the order their conditions are added.
    d.criteria << criteria::dates("edt_baslamatarihi1", "edt_baslamatarihi2", "Başlama Tarihi", "BASLAMATARIHI")
               << criteria::dates("edt_bitistarihi1", "edt_bitistarihi2", "Bitiş Tarihi", "BITISTARIHI")
               << criteria::texts("edt_alicikodu1", "edt_alicikodu2", "Alıcı Kodu", "ALICICARIKODU")
               << distinct(criteria::text("edt_depo", "Depo", "DEPOADI"), "depoadi")
               << distinct(criteria::text("edt_bosaltmayeri", "Boşaltma Yeri", "TESLIMADRESI"), "TESLIMADRESI")
               << criteria::numbers("edt_kayitno1", "edt_kayitno2", "Kayıt No", "KAYITNO")
               << criteria::texts("edt_seferno1", "edt_seferno2", "Sefer No", "SEFERNO")
               << criteria::texts("edt_carikod1", "edt_carikod2", "Gönderen Kodu", "MSUTERICARIKOD")
               << criteria::texts("edt_soforkodu1", "edt_soforkodu2", "Şöför Kodu", "SOFORCARIKOD")
               << criteria::texts("edt_isno1", "edt_isno2", "İş No", "ISNO")
               << choiceTransfer("cmb_sonuc", "Sonuc", "SONUC",
                                 {QString(), QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLEMEDE"),
                                  QStringLiteral("İPTAL"), QStringLiteral("ERTELENDİ"), QStringLiteral("DİĞER")})
               << criteria::text("edt_malinkodu", "Malın Kodu", "MALINKODU")
               << distinct(criteria::text("edt_malinadi", "Malın Adı", "MALINCINSI"), "malincinsi");
    Criterion description = criteria::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA");
    // The toggle refers to the option by its name, so this text and the name of the option added
    // in the next statement must stay equal.
    description.toggle = QStringLiteral("chk_icindeki");
    d.criteria << description << criteria::of(CriterionKind::Option, "chk_icindeki", "İçindeki Kelimeden Ara")
               << distinct(criteria::text("edt_nakliyeturu", "Nakliye Türü", "NAKLIYETURU"), "nakliyeturu")
               << criteria::text("edt_ozelkod", "Özel Kod", "OZELKOD")
               << criteria::text("edt_aracadi", "Arac Adı", "ARACCINSI")
               << distinct(criteria::text("edt_plaka", "Plaka", "PLAKASI"), "plakasi")
               << choiceTransfer("cmb_kontrolonay", "Kontrol Onay", "KONTROLONAY", kYesNoTransfer)
               << choiceTransfer("cmb_iszamaninda", "Zamanında İşi Yapıldı mi?", "ISZAMANINDAYAPILDIMI", kYesNoTransfer)
               << choiceTransfer("cmb_isduzgun", "İşi Düzgün Yapıldı mi ?", "ISDUZGUNYAPILDIMI", kYesNoTransfer)
               << choiceTransfer("cmb_memnun", "Müşteri Memun Oldu mu?", "MUSTERIMEMNUNOLDUMU", kYesNoTransfer)
               << choiceTransfer("edt_fkesildimi", "Fatura Kesildi mi?", "FKESILDIMI", kYesNoTransfer)
               << criteria::of(CriterionKind::Option, "chk_grupla", "Nakliyeleri Gruplayarak İşle")
               << criteria::of(CriterionKind::Option, "chk_uluslararasi", "Uluslararası Nakliyat");
    // These columns come first, with their own captions; the loop after them appends further
    // fields under their raw names.
    d.columns = {
        {QStringLiteral("KAYITNO"), QStringLiteral("NO"), {}},
        {QStringLiteral("PLAKASI"), QStringLiteral("PLAKASI"), {}},
        {QStringLiteral("BASLAMATARIHI"), QStringLiteral("SEVK TARİHİ"), {}},
        {QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("GÖNDEREN"), {}},
        {QStringLiteral("ALICICARIUNVAN"), QStringLiteral("ALICI"), {}},
        {QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("ŞOFÖR"), {}},
        {QStringLiteral("MALINCINSI"), QStringLiteral("MALINCINSI"), {}},
        {QStringLiteral("NAKLIYEMMIKTARI"), QStringLiteral("TONAJ"), QStringLiteral("#,##0.###")},
        {QStringLiteral("NAKLIYEMIKTARBIRIMI"), QStringLiteral("BIRIM"), {}},
        {QStringLiteral("NAKLIYEBIRIMFIYATI"), QStringLiteral("BIRIM FIYAT"), kMoney},
        {QStringLiteral("MUSTERINAKLIYETUTARI"), QStringLiteral("TUTAR"), kMoney},
        {QStringLiteral("DEPOADI"), QStringLiteral("DEPO ADI"), {}},
        {QStringLiteral("TESLIMADRESI"), QStringLiteral("BOŞALTMA YERİ"), {}},
    };
    // The other columns the transfer reads or the filter names, after the leading ones.
    for (const char* field : {"POZISYONNO",
                              "ISNO",
                              "SEFERNO",
                              "IRSALIYENO",
                              "MALINKODU",
                              "STOKADI",
                              "ARACCINSI",
                              "MODEL",
                              "GUZARGAH",
                              "YUKLEMESEHIR",
                              "BOSALTMASEHIR",
                              "ALICIMIKTARI",
                              "ALINANLTBIRIMFIYATI",
                              "KDVORANI",
                              "PARABIRIMI",
                              "SOFORBIRIMFIYAT",
                              "SOFORNAKLIYETUTARI",
                              "MSUTERICARIKOD",
                              "ALICICARIKODU",
                              "SOFORCARIKOD",
                              "BITISTARIHI",
                              "NAKLIYETURU",
                              "OZELKOD",
                              "SONUC",
                              "FKESILDIMI",
                              "FATURANO",
                              "FATURATARIHI",
                              "ACIKLAMA"})
        d.columns << shell::PickerColumn{QString::fromLatin1(field), QString::fromLatin1(field), {}};
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    // The columns of the table among the sort box's historic items.
    d.sortColumns = {QStringLiteral("musteriCariunvan"), QStringLiteral("vadetarihi"), QStringLiteral("Faturatarihi"),
                     QStringLiteral("Faturano"),         QStringLiteral("Kayitno"),    QStringLiteral("Aciklama"),
                     QStringLiteral("Ozelkod"),          QStringLiteral("Kdvorani"),   QStringLiteral("ODEMESEKLI")};
    d.countCaption = QStringLiteral("Kayıt :");
    d.layoutFile = QStringLiteral("NAKLIYEAKTARMATABLOAYAR.ini");
    return d;
}

TransportTransferQuery::TransportTransferQuery(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, std::move(ctx), transportTransferDefinition())
{}

// Lets the base class build and keep the statement, then marks the query as listed. The flag is
// set after the base call, so if that call throws the flag keeps its earlier value.
columns::ListStatement TransportTransferQuery::listele(const shell::CriteriaValues& values)
{
    columns::ListStatement list = shell::ReportQuery::listele(values);
    m_listed = true;
    return list;
}

namespace {

/// The stock code of a job's invoice line: the goods code, else the job's
/// invoice stock code (a job whose goods were typed has no goods code).
const QString kLineCode = QStringLiteral("coalesce(nullif(trim(malinkodu), ''), stokkodu)");

// The same rule as kLineCode, applied to a job already read: a blank goods code gives way to the
// invoice stock code. Change both together, or a job would get one code on its own line and
// another on a group line.
QString lineCode(const TransportJob& job)
{
    return job.MALINKODU.trimmed().isEmpty() ? job.STOKKODU : job.MALINKODU;
}

}  // namespace

// Rewrites the list's statement into a summary under the same filter. Jobs fall together when
// recipient, goods, line code, unloading address, unit price, unit, VAT rate and currency all
// agree, because one invoice line has room for a single value of each. For example, jobs 10 and 12
// with 20 and 25 units at 40 give one row with count 2, total 45 and keys 10 and 12; job 11 at 42
// gets a row of its own.
columns::ListStatement TransportTransferQuery::groupSummary() const
{
    QString sql = fromWhere();
    // Replaces the head by position and length without looking at it, so the base statement must
    // begin with exactly "select *". It must also end before any order clause, since grouping and
    // ordering are appended below.
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select alicicariunvan as alici, ") + kLineCode +
                    QStringLiteral(" as malinkodu, malincinsi, teslimadresi as bosaltma, count(*) as seferadeti, "
                                   "sum(nakliyemmiktari) as toplamtonaj, nakliyebirimfiyati, nakliyemiktarbirimi, "
                                   "kdvorani, parabirimi, list(kayitno) as kayitnolar"));
    // The line code expression is written out again here because the alias malinkodu is also the
    // name of the raw column, which would group jobs differently.
    sql += QStringLiteral(" group by alicicariunvan, malincinsi, ") + kLineCode +
           QStringLiteral(
               ", teslimadresi, nakliyebirimfiyati, nakliyemiktarbirimi, kdvorani, parabirimi"
               " order by alicicariunvan, malincinsi, ") +
           kLineCode + QStringLiteral(", teslimadresi, nakliyebirimfiyati, nakliyemiktarbirimi, kdvorani, parabirimi");
    // The new select list and the grouping add no placeholders, so the parameters of the original
    // filter still match in number and order.
    return {sql, params()};
}

// Runs the kept list statement again and copies each row into a plain structure, so the result no
// longer depends on the query. Before the first listele there is no statement to run, and the
// result is empty.
QList<TransportJob> TransportTransferQuery::listedJobs()
{
    QList<TransportJob> jobs;
    if (!m_listed) return jobs;
    Query q(m_db, m_tr);
    q.prepare(list().sql);
    q.bindAll(list().params);
    q.execute();
    while (q.next()) {
        TransportJob j;
        // The key is read as a 64-bit integer and not through numberTransfer, because a double
        // cannot hold every large integer exactly.
        j.KAYITNO = q.value(QStringLiteral("KAYITNO")).toLongLong();
        j.POZISYONNO = textTransfer(q, "POZISYONNO");
        j.MALINKODU = textTransfer(q, "MALINKODU");
        j.MALINCINSI = textTransfer(q, "MALINCINSI");
        j.STOKKODU = textTransfer(q, "STOKKODU");
        j.STOKADI = textTransfer(q, "STOKADI");
        j.PLAKASI = textTransfer(q, "PLAKASI");
        j.ISNO = textTransfer(q, "ISNO");
        j.ARACCINSI = textTransfer(q, "ARACCINSI");
        j.MODEL = textTransfer(q, "MODEL");
        j.SEFERNO = textTransfer(q, "SEFERNO");
        j.YUKLEMESEHIR = textTransfer(q, "YUKLEMESEHIR");
        j.BOSALTMASEHIR = textTransfer(q, "BOSALTMASEHIR");
        j.GUZARGAH = textTransfer(q, "GUZARGAH");
        j.NAKLIYEMIKTARBIRIMI = textTransfer(q, "NAKLIYEMIKTARBIRIMI");
        j.PARABIRIMI = textTransfer(q, "PARABIRIMI");
        j.MUSTERICARIUNVAN = textTransfer(q, "MUSTERICARIUNVAN");
        j.NAKLIYEMMIKTARI = numberTransfer(q, "NAKLIYEMMIKTARI");
        j.ALICIMIKTARI = numberTransfer(q, "ALICIMIKTARI");
        j.ALINANLTBIRIMFIYATI = numberTransfer(q, "ALINANLTBIRIMFIYATI");
        j.NAKLIYEBIRIMFIYATI = numberTransfer(q, "NAKLIYEBIRIMFIYATI");
        j.MUSTERINAKLIYETUTARI = numberTransfer(q, "MUSTERINAKLIYETUTARI");
        j.KDVORANI = numberTransfer(q, "KDVORANI");
        j.SOFORBIRIMFIYAT = numberTransfer(q, "SOFORBIRIMFIYAT");
        j.SOFORNAKLIYETUTARI = numberTransfer(q, "SOFORNAKLIYETUTARI");
        jobs << j;
    }
    return jobs;
}

// Runs groupSummary and reads its rows by the aliases given there, so renaming an alias means
// changing both methods. Like listedJobs, it gives an empty list before the first listele.
QList<TransportGroup> TransportTransferQuery::listedGroups()
{
    QList<TransportGroup> groups;
    if (!m_listed) return groups;
    const columns::ListStatement summary = groupSummary();
    Query q(m_db, m_tr);
    q.prepare(summary.sql);
    q.bindAll(summary.params);
    q.execute();
    while (q.next()) {
        TransportGroup g;
        g.ALICI = textTransfer(q, "ALICI");
        g.MALINKODU = textTransfer(q, "MALINKODU");
        g.MALINCINSI = textTransfer(q, "MALINCINSI");
        g.BOSALTMA = textTransfer(q, "BOSALTMA");
        g.SEFERADETI = q.value(QStringLiteral("SEFERADETI")).toLongLong();
        g.TOPLAMTONAJ = numberTransfer(q, "TOPLAMTONAJ");
        g.NAKLIYEBIRIMFIYATI = numberTransfer(q, "NAKLIYEBIRIMFIYATI");
        g.NAKLIYEMIKTARBIRIMI = textTransfer(q, "NAKLIYEMIKTARBIRIMI");
        g.KDVORANI = numberTransfer(q, "KDVORANI");
        g.PARABIRIMI = textTransfer(q, "PARABIRIMI");
        // The keys arrive as one comma-separated text. Empty parts are dropped, so an empty text
        // yields no keys instead of a false key 0.
        for (const QString& key : textTransfer(q, "KAYITNOLAR").split(QLatin1Char(','), Qt::SkipEmptyParts))
            g.jobs << key.trimmed().toLongLong();
        // The database's list aggregate promises no order, so "18,12,15" is sorted to 12, 15, 18
        // to give the same result on every run.
        std::sort(g.jobs.begin(), g.jobs.end());
        groups << g;
    }
    return groups;
}

// Copies one job into an invoice line in one of two shapes. A domestic job is billed by quantity
// and unit price, an international one as a single unit at the full customer price. With 25 units
// at 40 and a customer total of 1000, the domestic line gets quantity 25 and price 40, the
// international line quantity 1 and price 1000; the total is 1000 in both.
void fillJobLine(invoicing::InvoiceLine& l, const TransportJob& job, bool international)
{
    l.STOKKODU = lineCode(job);
    l.STOKADI = international ? job.STOKADI : job.MALINCINSI;
    // The two names swap places between the shapes: whichever does not serve as the stock name
    // goes into the group code, cut to 20 characters.
    l.GRUPKODU = (international ? job.MALINCINSI : job.STOKADI).left(20);
    l.MARKA = job.PLAKASI;
    l.MODEL = job.ISNO;
    l.URETICI = job.ARACCINSI;
    l.RENK = job.MODEL;
    l.SIPARISNO = job.SEFERNO;
    l.OZELALAN = international ? job.YUKLEMESEHIR + QLatin1Char('-') + job.BOSALTMASEHIR : job.GUZARGAH;
    l.MIKTAR = international ? 1.0 : job.NAKLIYEMMIKTARI;
    // Keeps the carried quantity on the line even when the international shape has set MIKTAR to
    // 1.
    l.OZELCARPAN1 = job.NAKLIYEMMIKTARI;
    l.OZELCARPAN2 = job.ALICIMIKTARI;
    l.OZELCARPAN3 = job.ALINANLTBIRIMFIYATI;
    l.BIRIM = job.NAKLIYEMIKTARBIRIMI;
    const double price = international ? job.MUSTERINAKLIYETUTARI : job.NAKLIYEBIRIMFIYATI;
    l.BIRIMFIYATI = price;
    l.TUTAR = price;
    l.KDVORANI = job.KDVORANI;
    l.PARABIRIMI = job.PARABIRIMI;
    l.TOPLAMTUTAR = job.MUSTERINAKLIYETUTARI;
    l.ALISBIRIMFIYATI = job.SOFORBIRIMFIYAT;
    l.ALISTOPLAMTUTARI = job.SOFORNAKLIYETUTARI;
    // Profit is the customer's price less the driver's: 1000 charged and 800 paid leave 200. A
    // driver price above the customer's gives a negative figure.
    l.KARTUTARI = job.MUSTERINAKLIYETUTARI - job.SOFORNAKLIYETUTARI;
    l.CARIUNVAN = job.MUSTERICARIUNVAN;
    l.BARKODKODU = job.POZISYONNO;
    l.BURUTTUTAR = 0.0;
    l.NETTUTAR = 0.0;
    l.DOVIZLITUTAR = 0.0;
    l.ALISVADEGUN = 0.0;
    // 1.0 is the neutral value for a rate or factor, as multiplying by it changes nothing, whereas
    // the amounts above start from zero.
    l.DOVIZKURU = 1.0;
    l.BIRIMCARPANI = 1.0;
    // Ties the line to its job; transferJobs reads these keys back to recognise jobs the invoice
    // already holds.
    l.transportJobKeys = {job.KAYITNO};
}

// Fills a line for a whole group, with the summed tonnage as quantity and the shared unit price.
// Unlike fillJobLine, it leaves the line's total, purchase and profit fields as they came.
void fillGroupLine(invoicing::InvoiceLine& l, const TransportGroup& group)
{
    l.STOKKODU = group.MALINKODU;
    l.STOKADI = group.MALINCINSI;
    l.GRUPKODU = QStringLiteral("NAKLİYE");
    l.OZELALAN = group.ALICI + QLatin1Char('-') + group.BOSALTMA;
    l.MIKTAR = group.TOPLAMTONAJ;
    // The group's own unit, rate and currency: its jobs share them.
    l.BIRIM = group.NAKLIYEMIKTARBIRIMI;
    l.BIRIMFIYATI = group.NAKLIYEBIRIMFIYATI;
    l.TUTAR = group.NAKLIYEBIRIMFIYATI;
    l.KDVORANI = group.KDVORANI;
    l.PARABIRIMI = group.PARABIRIMI;
    l.BURUTTUTAR = 0.0;
    l.NETTUTAR = 0.0;
    l.DOVIZLITUTAR = 0.0;
    l.ALISVADEGUN = 0.0;
    l.DOVIZKURU = 1.0;
    l.BIRIMCARPANI = 1.0;
    // Every job in the sum is recorded, so each of them counts as carried in a later transfer.
    l.transportJobKeys = group.jobs;
}

// Works in three steps: collect the keys the invoice already carries, prepare one fill function
// per new line, then hand them all to the controller at once. It returns the number of lines the
// controller reports as added, and 0 without touching the invoice when there is no invoice, it is
// not open for entry, or no jobs are given. An empty job list stops a grouped transfer too,
// whatever the groups hold.
int transferJobs(invoicing::InvoiceWindowController& invoice, const QList<TransportJob>& jobs,
                 const QList<TransportGroup>& groups, const TransferChoice& choice)
{
    if (!invoice.hasInvoice() || !invoice.isOpenForEntry() || jobs.isEmpty()) return 0;
    // A job already on a line of this invoice (an earlier "AKTAR" not saved yet) is not taken twice.
    QSet<qint64> carried;
    for (const invoicing::InvoiceLine& l : invoice.invoice().lines)
        for (const qint64 key : l.transportJobKeys) carried.insert(key);

    QList<std::function<void(invoicing::InvoiceLine&)>> fills;
    // The international choice affects the ungrouped branch alone; group lines have one shape.
    if (choice.grouped) {
        for (TransportGroup g : groups) {
            // One carried job excludes the whole group, because its tonnage is a sum that cannot
            // be split here. If job 15 is already on a line, a group of 12, 15 and 18 is left out
            // entirely, and 12 and 18 with it.
            if (std::any_of(g.jobs.cbegin(), g.jobs.cend(), [&](qint64 k) { return carried.contains(k); })) continue;
            // The group is captured by value, since the function runs after this loop variable is
            // gone. The text fitting comes last so that it works on the texts just filled in.
            fills << [g](invoicing::InvoiceLine& l) {
                fillGroupLine(l, g);
                invoicing::InvoiceRepository::fitLineTexts(l);
            };
        }
    } else {
        for (const TransportJob& j : jobs) {
            if (carried.contains(j.KAYITNO)) continue;
            fills << [j, international = choice.international](invoicing::InvoiceLine& l) {
                fillJobLine(l, j, international);
                invoicing::InvoiceRepository::fitLineTexts(l);
            };
        }
    }
    // When every job or group was skipped, this returns before the controller is called, so
    // neither the lines nor the header change.
    if (fills.isEmpty()) return 0;
    const int added = invoice.addFilledLines(fills);
    const QString position = jobs.first().POZISYONNO;
    // The header's special code takes the position number of the first job in the given list, in
    // grouped mode as well. It is written only after lines were really added, so a transfer that
    // adds nothing leaves the earlier code in place.
    if (added > 0) invoice.changeHeader([&position](invoicing::InvoiceHeader& h) { h.OZELKOD = position; });
    return added;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_nakliyeaktarma", [] { return transportTransferDefinition(); }};
}  // namespace

}  // namespace nor::transport
