/*
 * Defines the cheque and note reports as data and works out the figures shown around their lists.
 * Small builders make the criteria, commonPaperReport() fills what both reports share, and the two
 * definition functions add filters, columns, footers and layouts. PaperReports hands the
 * definition of its type to shell::ReportQuery; its own queries reuse fromWhere() and the bound
 * parameters, so totals, due average and posting check cover the papers the filters choose.
 * Foreign amounts are brought to TL at the paper's own rate before they are added or weighted.
 */
#include "paperreports.h"

#include "reportmoneyrules.h"

#include "amountformat.h"
#include "dataset.h"
#include "displayformat.h"
#include "documentsums.h"
#include "duedateaverage.h"
#include "portfoliowords.h"
#include "query.h"
#include "sqltext.h"

#include <cmath>

namespace nor::portfolio {

// Stands above the registered definitions at the end of the file: objects of one source file are
// initialised in the order they are written, so a definition built from there finds this text set.
const QString PaperReports::kNoSort = QStringLiteral("SIRALAMA SECIN");

namespace {

using shell::Criterion;
using shell::CriterionKind;

// The other box builders go through here. `distinct` is kept apart from `column` because a box may
// filter on a column without naming one for its distinct values, as the account code ranges do.
Criterion box(CriterionKind kind, const char* name, const char* caption, const char* column, const char* distinct = "",
              const char* op = "=")
{
    Criterion c = shell::criteria::of(kind, name, caption, column, op);
    c.distinctColumn = QString::fromLatin1(distinct);
    return c;
}

Criterion text(const char* name, const char* caption, const char* column, const char* distinct = "")
{
    return box(CriterionKind::Text, name, caption, column, distinct);
}

// The list starts with an empty entry, so the box can be set back to no choice: the items E and H
// are offered as "", "E", "H".
Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items,
                 const char* distinct = "")
{
    Criterion c = box(CriterionKind::Choice, name, caption, column, distinct);
    c.items = QStringList{QString()} + items;
    return c;
}

/// From and to boxes of one column; a date range fills with the current month on a double click.
QList<Criterion> between(CriterionKind kind, const char* first, const char* second, const char* caption,
                         const char* column)
{
    // Both ends are inclusive (">=" and "<="). The second box gets an empty caption because the
    // pair shares the first one's, and for dates the from box alone names its partner in rangeTo.
    Criterion from = box(kind, first, caption, column, "", ">=");
    Criterion to = box(kind, second, "", column, "", "<=");
    if (kind == CriterionKind::Date) from.rangeTo = QString::fromLatin1(second);
    return {from, to};
}

/// A tick that lists the papers in one of `statesPaperReport` (a bracketed alternative,
/// so every other criterion still holds for each state).
Criterion statesPaperReport(const char* name, const char* caption, const QStringList& words)
{
    QStringList names;
    QVariantHash params;
    for (const QString& w : words) {
        // Parameter names are the tick's name plus the word's position, so several such ticks can
        // be on in one statement. "chk_tahsil" with two words gives ODEMEDURUMU in (:chk_tahsil_0,
        // :chk_tahsil_1); the hash keys go without the colon.
        const QString n = QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(names.size());
        names << QLatin1Char(':') + n;
        params.insert(n, w);
    }
    Criterion c = shell::criteria::flag(name, caption, "", params);
    c.condition = QStringLiteral("ODEMEDURUMU in (%1)").arg(names.join(QStringLiteral(", ")));
    return c;
}

/// A box compared with "=", or with "<>" while the tick `negate` is on.
QList<Criterion> negatable(Criterion c, const char* negate, const char* tickCaption)
{
    // Set before the lambda below copies it as `tick`. The plain "=" box steps back while this
    // tick is on, and the custom criterion takes over with "<>", so the two never contradict each
    // other in one statement.
    c.unless = QString::fromLatin1(negate);
    Criterion other;
    other.kind = CriterionKind::Custom;
    other.name = c.name + QStringLiteral("_farkli");
    // Name, column and tick are captured by value because `c` and `other` are locals, while the
    // function is kept in the definition and runs later. The suffix keeps the two criteria's names
    // apart.
    other.build = [name = c.name, column = c.column, tick = c.unless](const shell::CriteriaValues& v,
                                                                      shell::SqlConditions& k) {
        const QString typed = v.text(name);
        // An empty or blank box adds no condition even with the tick on; otherwise the report
        // would look for papers that differ from nothing.
        if (v.ticked(tick) && !typed.trimmed().isEmpty()) k.compare(column, "<>", typed);
    };
    return {c, other, shell::criteria::of(CriterionKind::Option, negate, tickCaption)};
}

/// A text box compared whole, or anywhere in the column while its own tick is on.
QList<Criterion> containing(const char* name, const char* caption, const char* column, const char* distinct,
                            const char* tick)
{
    Criterion c = box(CriterionKind::TextOrContains, name, caption, column, distinct);
    // The toggle must carry the same name as the option returned beside it. Two such boxes in one
    // report need two ticks, as the note report does with CheckBox1 for the description and
    // CheckBox2 for the address.
    c.toggle = QString::fromLatin1(tick);
    return {c, shell::criteria::of(CriterionKind::Option, tick, "İçindeki Kelime İle Ara")};
}

// YTL and TL are separate choices: the box compares PARABIRIMI with the chosen word itself, so
// picking one does not bring the papers stored under the other.
QStringList currencies()
{
    return {QStringLiteral("YTL"), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
}

// Appends the columns in the order given and picks the number format from the field name:
// GIRISDOVIZTUTARI gets two decimals, USDKURU four, BANKA none. A new amount or rate field whose
// name fits neither test needs adding here, or it is listed without a format.
void addColumns(shell::ReportDefinition& d, const QList<std::pair<const char*, const char*>>& columns)
{
    for (const auto& [field, caption] : columns) {
        const QString f = QString::fromLatin1(field);
        QString format;
        if (f == QLatin1String("VADELITUTAR") || f == QLatin1String("TUTAR") ||
            f.endsWith(QLatin1String("DOVIZTUTARI")) || f == QLatin1String("KALANSENETTUTARI") ||
            f == QLatin1String("ESKISENETTUTARI"))
            format = QStringLiteral("#,###.00");
        else if (f.endsWith(QLatin1String("KURU")))
            format = QStringLiteral("#,###.0000");
        // An empty caption falls back to the field name. Captions are read as UTF-8 because they
        // hold Turkish letters such as those in "İŞLEM TARIHI"; field names are plain ASCII, so
        // Latin-1 is enough for them.
        d.columns.append({f, *caption ? QString::fromUtf8(caption) : f, format});
    }
}

/// "ORT:" under the list and each group: the listed papers' average due date
/// by the one amount-weighted rule, as the status bar and the paper windows give it.
QVariant weightedDueDate(const Dataset& rows, const QList<int>& datasetRows)
{
    const int due = rows.fieldIndex(QStringLiteral("TARIHI"));
    const int amount = rows.fieldIndex(QStringLiteral("VADELITUTAR"));
    // Without a due date or an amount column there is nothing to weigh, so the summary gets an
    // empty value.
    if (due < 0 || amount < 0) return {};
    const int currency = rows.fieldIndex(QStringLiteral("PARABIRIMI"));
    const int usd = rows.fieldIndex(QStringLiteral("USDKURU"));
    const int euro = rows.fieldIndex(QStringLiteral("EUROKURU"));
    QList<DuePaper> papers;
    papers.reserve(datasetRows.size());
    for (int row : datasetRows)
        papers << DuePaper::of(rows.value(row, due).toDate(), rows.value(row, amount).toDouble(),
                               rows.value(row, currency), rows.value(row, usd), rows.value(row, euro));
    // Today is only the origin of the count: each due date is measured in days from it, and the
    // average is turned back into a date from the same day. An invalid date, from papers that
    // weigh nothing, becomes an empty value.
    const QDate date = dueAverageOf(papers, QDate::currentDate()).date;
    return date.isValid() ? QVariant(date) : QVariant();
}

// A paper's amount is in its own currency (`PARABIRIMI`) at its own rates.
const shell::DocumentSums kPaperSums{
    QStringLiteral("PARABIRIMI"), QStringLiteral("USDKURU"), QStringLiteral("EUROKURU"), {}};

// The start of both definitions. The callers append to its criteria, so the company boxes come
// first, and they must not replace the money settings made here: the group total, its parameters
// and the TL sums all rest on the same kPaperSums.
shell::ReportDefinition commonPaperReport(const shell::LoginContext& ctx, const cashbank::ReportReader& reader)
{
    shell::ReportDefinition d;
    d.keyField = QStringLiteral("KAYITNO");
    d.companyField.clear();  // the company criterion decides
    d.criteria = cashbank::reportCompanyCriteria(ctx, reader);
    d.noSort = PaperReports::kNoSort;
    // The group report in TL through each paper's rate; the grid and the lists per currency.
    shell::addGroupTl(d, kPaperSums, QStringLiteral("TGENELTOPLAM"), QStringLiteral("VADELITUTAR"));
    d.sourceParams = kPaperSums.params();
    // One list serves both reports. TUTAR and KALANSENETTUTARI are columns of the note report; the
    // cheque report has neither and uses VADELITUTAR alone.
    d.money = kPaperSums.money({"VADELITUTAR", "TUTAR", "KALANSENETTUTARI"});
    d.totalsNote = shell::DocumentSums::kNote;
    // Keyed by the field name that the Average items in the footers use, so those items show the
    // weighted date.
    d.summaryRules.insert(QStringLiteral("TARIHI"), weightedDueDate);
    return d;
}

}  // namespace

// Builds plain data and runs no query of its own. It is called for a real report and also with an
// empty context and an empty reader by the registration at the end of the file, so nothing added
// here may need a logged-in company.
shell::ReportDefinition chequeReportDefinition(const shell::LoginContext& ctx, const cashbank::ReportReader& reader)
{
    shell::ReportDefinition d = commonPaperReport(ctx, reader);
    d.title = QStringLiteral("Çek Raporu");
    d.objectName = QStringLiteral("Tfrm_cekrapor");
    d.table = QStringLiteral("CEKLER");
    d.distinctTable = QStringLiteral("cekler");
    d.criteria
        << between(CriterionKind::Date, "edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "TARIHI")
        << between(CriterionKind::Date, "edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI")
        << between(CriterionKind::Date, "edt_cikistarihi1", "edt_cikistarihi2", "Çıkış Tarihi", "CIKISTARIHI")
        << between(CriterionKind::Text, "edt_giriscarikod1", "edt_giriscarikod2", "Giriş Carı Kod", "GIRISCARIKODU")
        << between(CriterionKind::Text, "edt_cikiscarikod1", "edt_cikiscarikod2", "Çıkış Carı Kod", "CIKISCARIKODU")
        << choice("cmb_cekturu", "Çek Türü", "CEKTURU", {words::kMusteri, words::kFirma}, "cekturu")
        << choice("cmb_parabirimi", "Para Birimi", "PARABIRIMI", currencies())
        << text("edt_borclusu", "Borclusu", "BORCLUSU", "borclusu")
        << containing("edt_aciklama", "Acıklama", "ACIKLAMA", "aciklama", "CheckBox1")
        << text("edt_ozelkod", "Özel Kod", "OZELKOD1", "ozelkod1") << text("edt_sube", "Şube", "SUBE", "sube")
        << choice("cmb_odemedurumu", "Ödeme Durumu", "ODEMEDURUMU",
                  {words::kPortfoy, words::kMusteri, words::kFirma, words::kTahsil, words::kBanka, words::kBankaTah,
                   words::kKredi, words::kIade, words::kBankaIade},
                  "odemedurumu")
        << text("edt_banka", "Banka ", "BANKA", "banka") << text("edt_hesapno", "Hesap No", "HESAPNO")
        << text("edt_cekno", "Çek No", "CEKNO")
        << choice("cmb_kendiciro", "Kendi / Ciro", "KENDICIRO", {QStringLiteral("Kendi"), QStringLiteral("Ciro")})
        << choice("cmb_cikisturu", "Çıkış Türü", "CIKISTURU",
                  {words::kCiro, words::kBanka, words::kKredi, words::kMusteri}, "cikisturu")
        << text("edt_oncekidurum", "Önceki Durumu", "BIRONCEKICEKDURUMU", "BIRONCEKICEKDURUMU")
        << text("edt_evrakkturu", "Evrak K.Türü", "CEKEVRAKTURU", "CEKEVRAKTURU")
        << choice("cmb_kilit", "Kilit", "KILIT", {QStringLiteral("E"), QStringLiteral("H")})
        << text("edt_kullanici", "Kullanıcı", "KULLANICI", "kullanici")
        << between(CriterionKind::Date, "edt_degistirmetarihi1", "edt_degistirmetarihi2", "Değ.Tarihi",
                   "DEGISTIRMETARIHI")
        << between(CriterionKind::Number, "edt_tutar1", "edt_tutar2", "Çek Tutarı", "VADELITUTAR")
        << shell::criteria::flag("chk_cikisyok", "Çıkış İşlemi Yapılmamış Çekler", "CIKISTURU is null")
        << shell::criteria::flag("chk_cikisvar", "Çıkış İşlemi Yapılmış Çekler", "CIKISTURU is not null")
        << text("edt_cikisaciklama", "Cıkış Acıklama", "CIKISACIKLAMA", "cikisaciklama")
        << between(CriterionKind::Number, "edt_kayitno1", "edt_kayitno2", "Kayit No", "KAYITNO")
        << text("edt_satistemsilcisi", "S.Temsilcisi", "SATISTEMSILCISI", "satistemsilcisi")
        << statesPaperReport("chk_tahsil", "Tahsilatı Yapılmış Çekler", {words::kTahsil, words::kBankaTah})
        << statesPaperReport("chk_tahsilyok", "Tahsilatı Yapılmamış Çekler", {words::kPortfoy, words::kIade})
        << statesPaperReport("chk_portfoy", "Portföy - Bankadan İade - İade Çekler",
                             {words::kPortfoy, words::kIade, words::kBankaIade});
    d.sortColumns = {QStringLiteral("kayitno"),     QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
                     QStringLiteral("islemtarihi"), QStringLiteral("kendiciro"),     QStringLiteral("borclusu"),
                     QStringLiteral("tarihi"),      QStringLiteral("banka"),         QStringLiteral("sube"),
                     QStringLiteral("hesapno"),     QStringLiteral("cekno"),         QStringLiteral("vadelitutar"),
                     QStringLiteral("cikistarihi"), QStringLiteral("cikiscarikodu"), QStringLiteral("cikiscariunvan"),
                     QStringLiteral("aciklama"),    QStringLiteral("ozelkod1"),      QStringLiteral("cekturu"),
                     QStringLiteral("cikisturu"),   QStringLiteral("odemedurumu"),   QStringLiteral("parabirimi")};
    // The order here is the order of the columns. Field names must match those of CEKLER, while an
    // empty caption shows the field name itself.
    addColumns(d, {{"KAYITNO", "K.NO"},
                   {"ISLEMTARIHI", "İŞLEM TARIHI"},
                   {"CEKTURU", ""},
                   {"TARIHI", "VADE TARIHI"},
                   {"VADELITUTAR", "TUTAR"},
                   {"PARABIRIMI", "P.B"},
                   {"GIRISCARIKODU", "G.C.KODU"},
                   {"GIRISCARIUNVAN", "G.CARI UNVAN"},
                   {"ODEMEDURUMU", "ODEME DURUMU"},
                   {"BANKA", ""},
                   {"SUBE", ""},
                   {"HESAPNO", ""},
                   {"CEKNO", ""},
                   {"CIKISTURU", "CIKIS TURU"},
                   {"CIKISCARIKODU", "C.C.KODU"},
                   {"CIKISCARIUNVAN", "C.CARI UNVAN"},
                   {"CIKISTARIHI", ""},
                   {"ACIKLAMA", ""},
                   {"CEKDURUMU", ""},
                   {"OZELKOD1", ""},
                   {"KENDICIRO", ""},
                   {"BORCLUSU", ""},
                   {"GIRISDOVIZTUTARI", ""},
                   {"GIRISDOVIZKURU", ""},
                   {"GIRISPARABIRIMI", ""},
                   {"CIKISDOVIZTUTARI", ""},
                   {"CIKISDOVIZKURU", ""},
                   {"CIKISPARABIRIMI", ""},
                   {"MUHASEBEKODU", ""},
                   {"MUHASEBEKODU2", ""},
                   {"SATISTEMSILCISI", ""},
                   {"TCKIMLIKNO", ""},
                   {"BIRONCEKICIRO", ""},
                   {"BIRONCEKICEKDURUMU", ""},
                   {"KILIT", ""},
                   {"CEPTEL", ""},
                   {"CEKEVRAKNO", ""},
                   {"CEKKAYITNO", ""},
                   {"CEKEVRAKTURU", ""},
                   {"DURUMTARIHI", ""},
                   {"USDKURU", ""},
                   {"EUROKURU", ""},
                   {"KULLANICI", ""},
                   {"DEGISTIRMETARIHI", ""}});
    // The footers also show the average due date of their papers (weighted by their amounts).
    const SummaryItem averageDue{QStringLiteral("TARIHI"), SummaryKind::Average, QStringLiteral("ORT:")};
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("VADELITUTAR"), SummaryKind::Sum, QStringLiteral("#,##0.00")},
                averageDue};
    // The same three figures for each group, with another pattern for the sum than in the list's
    // footer; a change to one does not reach the other.
    d.groupFooter = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                     {QStringLiteral("VADELITUTAR"), SummaryKind::Sum, QStringLiteral("#,###.00")},
                     averageDue};
    d.groupLayout = QStringLiteral("cekgrupraporu1.frf");
    d.groupCaption = QStringLiteral("İndexe Göre Grup Rapor");
    // The last entry names the same layout file as PaperPrints::kChequeAdvice, so an edit to that
    // layout shows in the single cheque's advice as well as in this report.
    d.layouts = {{QStringLiteral("Cek Raporu 1"), QStringLiteral("cekrapor1.frf")},
                 {QStringLiteral("Cek Raporu 2"), QStringLiteral("cekrapor2.frf")},
                 {QStringLiteral("Cek Raporu 3"), QStringLiteral("cekrapor3.frf")},
                 {QStringLiteral("Cek Dökümü"), QStringLiteral("cekrapor4.frf")},
                 {QStringLiteral("Dekont Bas"), QStringLiteral("cekdekontu1.frf")}};
    d.layoutFile = QStringLiteral("CEKRAPTABLOAYAR.ini");
    return d;
}

// The note counterpart of chequeReportDefinition(). Notes can be paid in part, so this report adds
// the paid and remaining amounts, a tick for partly paid notes (TUTAR > 0) and two boxes that can
// be turned to "different from": the special code and the state.
shell::ReportDefinition noteReportDefinition(const shell::LoginContext& ctx, const cashbank::ReportReader& reader)
{
    shell::ReportDefinition d = commonPaperReport(ctx, reader);
    d.title = QStringLiteral("Senet Raporu");
    d.objectName = QStringLiteral("Tfrm_senetrapor");
    d.table = QStringLiteral("SENETLER");
    d.distinctTable = QStringLiteral("SENETLER");
    d.exportCaption = QStringLiteral("Dışarıya Ver");
    // Builders that return one criterion and those that return a list are chained alike, since
    // QList's << takes both. Names must stay unique within the report: typed values and ticks are
    // looked up by them.
    d.criteria << between(CriterionKind::Date, "edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "TARIHI")
               << between(CriterionKind::Date, "edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI")
               << between(CriterionKind::Date, "edt_cikistarihi1", "edt_cikistarihi2", "Çıkış Tarihi", "CIKISTARIHI")
               << between(CriterionKind::Date, "edt_degistirmetarihi1", "edt_degistirmetarihi2", "Değ.Tarihi",
                          "DEGISTIRMETARIHI")
               << between(CriterionKind::Text, "edt_giriscarikod1", "edt_giriscarikod2", "Giriş Carı Kod",
                          "GIRISCARIKODU")
               << between(CriterionKind::Text, "edt_cikiscarikod1", "edt_cikiscarikod2", "Çıkış Carı Kod",
                          "CIKISCARIKODU")
               << choice("cmb_senetturu", "Senet Türü", "SENETTURU", {words::kFirma, words::kMusteri})
               << choice("cmb_parabirimi", "Para Birimi", "PARABIRIMI", currencies())
               << text("edt_borclusu", "Borclusu", "BORCLUSU")
               << text("edt_cikisaciklama", "Cıkış Acıklama", "CIKISACIKLAMA", "cikisaciklama")
               << between(CriterionKind::Number, "edt_kayitno1", "edt_kayitno2", "Kayit No", "KAYITNO")
               << containing("edt_aciklama", "Acıklama", "ACIKLAMA", "aciklama", "CheckBox1")
               << negatable(text("edt_ozelkod", "Özel Kod", "OZELKOD1", "ozelkod1"), "chk_ozelkodfarkli",
                            "Özel Koda Yazılandan Farklı Olanlar")
               << containing("edt_adres", "Adres", "ADRES", "", "CheckBox2")
               << text("edt_tahsildar", "Tahsıldar", "TAHSILDAR", "tahsildar")
               << text("edt_satistemsilcisi", "S.Temsilcisi", "SATISTEMSILCISI", "satistemsilcisi")
               << text("edt_oncekidurum", "Önceki Durumu", "BIRONCEKISENETDURUMU", "BIRONCEKISENETDURUMU")
               << text("edt_evrakkturu", "Evrak K.Türü", "SENETEVRAKTURU", "SENETEVRAKTURU")
               << choice("cmb_kilit", "Kilit", "KILIT", {QStringLiteral("E"), QStringLiteral("H")})
               << text("edt_kullanici", "Kullanıcı", "KULLANICI", "kullanici")
               << negatable(choice("cmb_senetdurumu", "Senet Durumu", "ODEMEDURUMU",
                                   {words::kPortfoy, words::kCiro, words::kMusteri, words::kFirma, words::kTahsil,
                                    words::kBanka, words::kBankaTah, words::kTeminat, words::kIade, words::kProtesto,
                                    words::kAvukat, words::kBankaIade, words::kFksizIade},
                                   "odemedurumu"),
                            "chk_durumfarkli", "Senet Durumuna yazılandan farklı olanlar")
               << choice("cmb_cikisturu", "Çıkış Türü", "CIKISTURU",
                         {words::kCiro, words::kBanka, words::kTeminat, words::kMusteri}, "cikisturu")
               << between(CriterionKind::Number, "edt_tutar1", "edt_tutar2", "Senet Tutarı", "VADELITUTAR")
               << shell::criteria::flag("chk_cikisyok", "Çıkış İşlemi Yapılmamış Senetler", "CIKISTURU is null")
               << shell::criteria::flag("chk_cikisvar", "Çıkış İşlemi Yapılmış Senetler", "CIKISTURU is not null")
               << shell::criteria::flag("chk_ceptel", "Cep No Dolu Olanları Getir", "CEPTEL is not null")
               << shell::criteria::flag("chk_kismi", "Kısmı Tahsilat Yapılmışları", "TUTAR > 0")
               << statesPaperReport("chk_tahsil", "Tahsilatı Yapılmış Senetler", {words::kTahsil, words::kBankaTah})
               << statesPaperReport("chk_tahsilyok", "Tahsilatı Yapılmamış Senetler", {words::kPortfoy, words::kIade})
               << statesPaperReport("chk_portfoy", "Portföy - Bankadan İade -İade - Firmadan Karşılıksız İade Senetler",
                                    {words::kPortfoy, words::kIade, words::kBankaIade, words::kFksizIade});
    d.sortColumns = {
        QStringLiteral("kayitno"),        QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
        QStringLiteral("islemtarihi"),    QStringLiteral("borclusu"),      QStringLiteral("tarihi"),
        QStringLiteral("vadelitutar"),    QStringLiteral("cikistarihi"),   QStringLiteral("cikiscarikodu"),
        QStringLiteral("cikiscariunvan"), QStringLiteral("aciklama"),      QStringLiteral("ozelkod1"),
        QStringLiteral("senetturu"),      QStringLiteral("odemedurumu"),   QStringLiteral("parabirimi")};
    // Mind the captions: "TUTAR" is the heading of VADELITUTAR, the face amount, while the field
    // TUTAR holds the part already paid and is headed "KISMI ÖDEME". Filters, sums and formats go
    // by field name.
    addColumns(d, {{"KAYITNO", ""},
                   {"SENETTURU", ""},
                   {"TARIHI", "VADE TARIHI"},
                   {"VADELITUTAR", "TUTAR"},
                   {"PARABIRIMI", "P.B"},
                   {"GIRISCARIKODU", "G.C.KODU"},
                   {"GIRISCARIUNVAN", "G.CARIUNVAN"},
                   {"BORCLUSU", ""},
                   {"ODEMEDURUMU", ""},
                   {"ISLEMTARIHI", ""},
                   {"CIKISTURU", ""},
                   {"CIKISTARIHI", ""},
                   {"CIKISCARIKODU", "C.C.KODU"},
                   {"CIKISCARIUNVAN", "C.CARIUNVAN"},
                   {"CIKISACIKLAMA", ""},
                   {"SENETSAYISI", ""},
                   {"OZELKOD1", ""},
                   {"ACIKLAMA", ""},
                   {"TUTAR", "KISMI ÖDEME"},
                   {"KISMIODEMETARIHI", ""},
                   {"KALANSENETTUTARI", ""},
                   {"TEL", ""},
                   {"ADRES", ""},
                   {"TAHSILDAR", ""},
                   {"TCKIMLIKNO", ""},
                   {"CEPTEL", ""},
                   {"KEFILADI", ""},
                   {"SATISTEMSILCISI", ""},
                   {"KULLANICI", ""},
                   {"DEGISTIRMETARIHI", ""},
                   {"KILIT", ""},
                   {"SENETNO", ""},
                   {"SENETEVRAKNO", ""},
                   {"SENETKAYITNO", ""},
                   {"SENETEVRAKTURU", ""},
                   {"DURUMTARIHI", ""},
                   {"USDKURU", ""},
                   {"EUROKURU", ""},
                   {"GIRISDOVIZTUTARI", ""},
                   {"CIKISDOVIZKURU", ""},
                   {"CIKISPARABIRIMI", ""},
                   {"CIKISDOVIZTUTARI", ""},
                   {"GIRISPARABIRIMI", ""},
                   {"GIRISDOVIZKURU", ""},
                   {"MUHASEBEKODU", ""},
                   {"MUHASEBEKODU2", ""},
                   {"ESKISENETTUTARI", ""},
                   {"BIRONCEKISENETDURUMU", ""}});
    const QString amounts = QStringLiteral("#,##0.00");
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("VADELITUTAR"), SummaryKind::Sum, amounts},
                {QStringLiteral("TUTAR"), SummaryKind::Sum, amounts},
                {QStringLiteral("KALANSENETTUTARI"), SummaryKind::Sum, amounts},
                {QStringLiteral("TARIHI"), SummaryKind::Average, QStringLiteral("ORT:")}};
    // A copy taken at this point: items added to d.footer further down would not appear under the
    // groups.
    d.groupFooter = d.footer;
    d.groupLayout = QStringLiteral("senetgrupraporu1.frf");
    d.groupCaption = QStringLiteral("İndexe Göre Grup Raporları");
    d.layouts = {{QStringLiteral("Senet Raporu 1"), QStringLiteral("senetrapor1.frf")},
                 {QStringLiteral("Senet Raporu 2"), QStringLiteral("senetrapor2.frf")},
                 {QStringLiteral("Senet Döküm"), QStringLiteral("senetrapor3.frf")}};
    d.layoutFile = QStringLiteral("SENETRAPTABLOAYAR.ini");
    d.shared << shell::shared::tableTools().inMenu(QStringLiteral("Diğer"));
    return d;
}

// `ctx` is copied into the base, not moved, because the definition in the same argument list reads
// it too and the order in which arguments are evaluated is not fixed. The parameter `type` decides
// here, since m_type is set only after the base is built.
PaperReports::PaperReports(Database& db, Transaction& tr, shell::LoginContext ctx, PaperType type,
                           const cashbank::ReportReader& reader)
    : shell::ReportQuery(
          db, tr, ctx,
          type == PaperType::Cheque ? chequeReportDefinition(ctx, reader) : noteReportDefinition(ctx, reader)),
      m_type(type)
{}

// Copies the report's parameters under capital keys, chk_tahsil_0 becoming CHK_TAHSIL_0, so that
// callers can look a name up with toUpper() however the statement spells it. QString::toUpper
// ignores the system locale, so a Turkish setting does not turn "i" into a dotted capital. Keys
// that differ only in case would fall together.
QVariantHash PaperReports::boundParams() const
{
    QVariantHash values;  // the statements name their parameters in capitals
    for (auto it = params().cbegin(); it != params().cend(); ++it) values.insert(it.key().toUpper(), it.value());
    return values;
}

// Asks for four sums over the listing's own from and where part and reads them back by position.
// The first two are the same for both types; the last two are returned and carried-over cheques,
// or the paid and remaining parts of customers' notes.
PaperReportTotals PaperReports::paperTotals()
{
    const bool cheque = m_type == PaperType::Cheque;
    // One pass over the listing's papers for every box; each sum at full
    // precision, in TL at the paper's own rate of its currency: papers of
    // several currencies are never added as they stand, and a paper without
    // a rate is named beside the box rather than left out unseen.
    const QString kind = cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU");
    // There is no else branch, so papers outside the condition give null, which an SQL sum skips.
    // For customers' cheques the text is: case when CEKTURU = :T_MUSTERI then VADELITUTAR end.
    const auto when = [](const QString& condition, const char* amount) {
        return QStringLiteral("case when %1 then %2 end").arg(condition, QString::fromLatin1(amount));
    };
    const QString customers = kind + QStringLiteral(" = :T_MUSTERI");
    // The order of this list is a contract with the f[0] to f[3] reads below: customers' papers
    // first, the firm's own second, then the two that depend on the type.
    QStringList amounts{when(customers, "VADELITUTAR"), when(kind + QStringLiteral(" = :T_FIRMA"), "VADELITUTAR")};
    // The boxes are not shares of one whole. The returned box tests the state, not the kind, so a
    // customer's cheque that came back counts in both the first and the third sum.
    if (cheque)
        amounts << when(QStringLiteral("ODEMEDURUMU = :T_IADE"), "VADELITUTAR")
                << when(kind + QStringLiteral(" = :T_DEVIR"), "VADELITUTAR");
    else
        amounts << when(customers, "TUTAR") << when(customers, "KALANSENETTUTARI");
    QVariantHash values = boundParams();
    // Added to the filter parameters under capital names like the rest. The T_ prefix sets them
    // apart from the names derived from the boxes, such as CHK_TAHSIL_0.
    values.insert(QStringLiteral("T_MUSTERI"), words::kMusteri);
    values.insert(QStringLiteral("T_FIRMA"), words::kFirma);
    values.insert(QStringLiteral("T_IADE"), words::kIade);
    values.insert(QStringLiteral("T_DEVIR"), words::kDevir);
    const QList<TlFigure> f = kPaperSums.figures(m_db, m_tr, {fromWhere(), values}, amounts);
    PaperReportTotals t;
    t.giris = f[0].tl;
    t.firma = f[1].tl;
    // These names match f by position and are the keys that text() is later asked with. For notes
    // the list stops after two, so the paid and remaining sums pass on no rateless papers of their
    // own.
    const QStringList boxes = cheque ? QStringList{QStringLiteral("giris"), QStringLiteral("firma"),
                                                   QStringLiteral("iade"), QStringLiteral("devir")}
                                     : QStringList{QStringLiteral("giris"), QStringLiteral("firma")};
    if (cheque) {
        t.iade = f[2].tl;
        t.devir = f[3].tl;
    } else {
        t.kismi = f[2].tl;
        t.kalan = f[3].tl;
    }
    // Only boxes with papers lacking a rate get an entry; a missing key therefore means that the
    // sum is complete.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        if (!f[i].withoutRate.isEmpty()) t.withoutRate.insert(boxes[i], f[i].withoutRate);
    return t;
}

// A box without an entry in withoutRate yields an empty default, so the figure is then written
// with no rateless papers beside it.
QString PaperReportTotals::text(const QString& box, double value) const
{
    return TlFigure{value, withoutRate.value(box)}.text(QStringLiteral("#,###.00"));
}

// Picks the one rate that belongs to the paper's currency. A TL paper keeps no rate, which
// dueAverageOf() reads as 1; any currency other than TL, USD and EURO also keeps none and so has
// no weight there.
DuePaper DuePaper::of(const QDate& due, double amount, const QVariant& currency, const QVariant& usd,
                      const QVariant& euro)
{
    DuePaper p{due, amount, MoneyColumns::currencyOf(currency), std::nullopt};
    // A null rate stays unset instead of turning into 0.0, and a USD paper never borrows the euro
    // rate or the other way round.
    if (p.currency == QLatin1String("USD") && !usd.isNull()) p.rate = usd.toDouble();
    if (p.currency == QLatin1String("EURO") && !euro.isNull()) p.rate = euro.toDouble();
    return p;
}

// Averages due dates weighted by TL worth. With 1 January as reference, 100 TL due in 10 days and
// 300 TL due in 30 give 100*10 + 300*30 = 10000, divided by 400 is 25 days, so 26 January. A paper
// of 100 USD at a rate of 30 would weigh 3000.
PaperDueAverage dueAverageOf(const QList<DuePaper>& papers, const QDate& reference)
{
    PaperDueAverage a;
    double weighted = 0.0;
    for (const DuePaper& p : papers) {
        // A paper without a due date adds to neither the sums nor the weight, yet it is still in
        // the count at the end, which takes the whole list.
        if (!p.due.isValid()) continue;
        const QString currency = MoneyColumns::currencyOf(p.currency);
        // Added before the rate is looked at, so a foreign paper without a rate still shows in the
        // sum of its currency although it is absent from the TL total.
        a.amounts.add(currency, p.amount);
        // A foreign paper weighs by what it is worth in TL; without a rate it weighs nothing.
        std::optional<double> rate = 1.0;
        if (currency != QLatin1String("TL")) rate = p.rate && *p.rate > 0.0 ? p.rate : std::nullopt;
        if (!rate) continue;
        a.total += p.amount * *rate;
        // daysTo() is negative for a due date before the reference, so overdue papers pull the
        // average back.
        weighted += p.amount * *rate * static_cast<double>(reference.daysTo(p.due));
    }
    // Guards the division: with no weighted papers, or with amounts that cancel out, the total is
    // about zero and the date stays invalid. averageTexts() uses the same limit of 0.005 to leave
    // its texts empty, so change both together.
    if (std::abs(a.total) >= 0.005) {
        a.days = DueDateAverage::wholeDays(weighted / a.total);
        a.date = DueDateAverage::dateAfter(reference, a.days);
    }
    a.count = papers.size();
    return a;
}

// Reads the filtered papers with just the five fields the average needs and leaves the arithmetic
// to dueAverageOf(), which the list's footers use too, so both follow one rule.
PaperDueAverage PaperReports::dueAverage(const QDate& reference)
{
    QString sql = fromWhere();
    // Swaps the first eight characters, so fromWhere() has to begin with exactly "select *". The
    // new field order is the one read by position as q.value(0) to q.value(4) below.
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select TARIHI, VADELITUTAR, PARABIRIMI, USDKURU, EUROKURU"));
    const QVariantHash values = boundParams();
    Query q(m_db, m_tr);
    q.prepare(sql);
    // Goes by the names the statement really contains, so parameters it does not use are left
    // aside; toUpper() meets the capital keys of boundParams().
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    QList<DuePaper> papers;
    while (q.next())
        papers << DuePaper::of(q.value(0).toDate(), q.value(1).toDouble(), q.value(2), q.value(3), q.value(4));
    q.close();
    return dueAverageOf(papers, reference);
}

// Returns four ready lines in a fixed order: sum, average date, day difference, number of papers.
// The labels stay even when there is no average; only the date and the day count after them are
// left empty.
QStringList PaperReports::averageTexts(const PaperDueAverage& average)
{
    // Papers of one currency show their sum; of several, each currency's own.
    QString total = displayformat::formatAmount(average.total);
    // As soon as another currency is among the papers, the TL total gives way to the sums per
    // currency; it still served as the weight for the average.
    if (!average.amounts.onlyTl()) total = average.amounts.text(QStringLiteral("#,##0.00"), QStringLiteral("; "));
    // Without papers there is no average: no day count, no date.
    const bool none = std::abs(average.total) < 0.005;
    const QString days = none ? QString() : displayformat::formatNumber(average.days, QStringLiteral("#,##0.00"));
    const QString date = !none && average.date.isValid() ? displayformat::formatDate(average.date) : QString();
    return {QStringLiteral("Toplam Tutar: ") + total, QStringLiteral("Ortalama Vade: ") + date,
            QStringLiteral("Gün Farkı: ") + days, QStringLiteral("Evrak Sayısı: ") + QString::number(average.count)};
}

// Looks up the ledger row of every listed paper on the entry or the exit side and returns a
// message for each mismatch, or an empty list when all agree. A paper should have exactly one row
// under its account, movement type and document number, with the paper's amount. It changes no
// data.
QStringList PaperReports::postingCheck(bool exitSide)
{
    const bool cheque = m_type == PaperType::Cheque;
    const QString code = exitSide ? QStringLiteral("CIKISCARIKODU") : QStringLiteral("GIRISCARIKODU");
    const QString title = exitSide ? QStringLiteral("CIKISCARIUNVAN") : QStringLiteral("GIRISCARIUNVAN");
    struct Listed {
        qint64 key;
        QDateTime due, entered;
        QString code, title;
        double amount;
    };
    // The papers are read to the end and their query is closed before the ledger is asked paper by
    // paper, so the two queries are never open together.
    QList<Listed> papers;
    {
        QString sql = fromWhere();
        // As in dueAverage(), the statement must begin with "select *". The account code and title
        // columns are filled in for the chosen side, and the six fields are read back in this
        // order.
        sql.replace(0, QStringLiteral("select *").size(),
                    QStringLiteral("select KAYITNO, TARIHI, ISLEMTARIHI, %1, %2, VADELITUTAR").arg(code, title));
        // Messages follow the order chosen in the report, or the key when none is chosen. This
        // call to the inherited values() has to stay above the local variable `values`, which
        // hides it for the rest of the block.
        const QString order = sortColumn(values().text(QStringLiteral("cmb_index1")));
        sql += order.isEmpty() ? QStringLiteral(" order by KAYITNO") : QStringLiteral(" order by ") + order;
        const QVariantHash values = boundParams();
        Query q(m_db, m_tr);
        q.prepare(sql);
        for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
        q.execute();
        while (q.next())
            papers.append({q.value(0).toLongLong(), q.value(1).toDateTime(), q.value(2).toDateTime(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toDouble()});
        q.close();
    }
    // A customer note's row is dated on its entry day as well.
    const bool byEntryDay = !cheque && !exitSide;
    // The key is ordered as an expression: ordered by the key's index, the
    // engine walked every row's key of the table to find the paper's one or
    // two rows; now the document number's index finds them and they are sorted.
    Query rows(m_db, m_tr);
    // The amount may stand on the debit or the credit side, so both are added; coalesce is needed
    // because null plus a number is null. BORC null and ALACAK 250 give 250. Prepared once and run
    // again for each paper.
    rows.prepare(QStringLiteral("select coalesce(BORC, 0) + coalesce(ALACAK, 0) from CARI_HAREKET where SIRKETKODU = "
                                ":sirketkodu and CARIKOD = :carikod and ISLEMTURU = :islemturu and EVRAKNO = "
                                ":evrakno") +
                 (byEntryDay ? QStringLiteral(" and ISLEMTARIHI = :islemtarihi") : QString()) +
                 QStringLiteral(" order by KAYITNO + 0"));
    const QString noun = cheque ? QStringLiteral("ÇEK") : QStringLiteral("SENET");
    const QString amountFormat = QStringLiteral("#,###.00");
    QStringList messages;
    for (const Listed& p : papers) {
        rows.bind(QStringLiteral("carikod"), shell::sqlValue(p.code));
        rows.bind(QStringLiteral("islemturu"), cheque ? words::kChequeMovement : words::kNoteMovement);
        rows.bind(QStringLiteral("sirketkodu"), shell::sqlValue(context().aktifsirketkodu));
        // The ledger knows the paper by a word prefix for its type followed by its key, so a
        // cheque and a note with the same key are told apart.
        rows.bind(QStringLiteral("evrakno"),
                  (cheque ? words::kChequePrefix : words::kNotePrefix) + QString::number(p.key));
        // The parameter exists only when the date condition was added to the statement, so it is
        // bound under the same test.
        if (byEntryDay) rows.bind(QStringLiteral("islemtarihi"), p.entered);
        rows.execute();
        qint64 count = 0;
        double ledger = 0.0;  // the amount of the first row
        // Reads on to the last row because the count matters, but keeps the amount of the first
        // one, which is the row with the lowest key.
        while (rows.next())
            if (count++ == 0) ledger = rows.value(0).toDouble();
        rows.close();
        const QString head = QStringLiteral("KAYIT NO=%1 VADE TARIHI=%2")
                                 .arg(p.key)
                                 .arg(p.due.isValid() ? displayformat::formatDate(p.due.date()) : QString());
        // The flag changes just the spacing before the account title, one blank or two; the
        // wording is the same.
        const auto titled = [&](bool wide) {
            return head + (wide ? QStringLiteral("  CARI ÜNVAN =") : QStringLiteral(" CARI ÜNVAN =")) + p.title;
        };
        // Both no row and several rows are reported. With no row the ledger amount is still 0, so
        // a paper of 500 also gets the amount message below; with two rows only the first one's
        // amount is compared.
        if (count != 1)
            messages << titled(exitSide || cheque) +
                            QStringLiteral(
                                "  Cari Hareketteki %1 İşlem Adeti [ %2 ]  İle %1 Modülündeki İşlem Adeti "
                                "[ 1 ] Aynı Değil")
                                .arg(noun)
                                .arg(count);
        // Formatted up front because the texts serve the test as well as the message: a ledger of
        // 1000.00 against a paper of 1000.60 differs by 0.60 and passes, while 1001.50 is
        // reported.
        const QString ledgerText = displayformat::formatNumber(ledger, amountFormat);
        const QString paperText = displayformat::formatNumber(p.amount, amountFormat);
        // A difference below 1 is taken as rounding.
        if (std::abs(ledger - p.amount) >= 1.0 && ledgerText != paperText)
            messages << titled(exitSide) +
                            QStringLiteral(
                                "  Cari Hareketteki %1 Tutarı [ %2 ]  İle %1 Modülündeki  Tutar [ %3 ] Aynı "
                                "Değil")
                                .arg(noun, ledgerText, paperText);
    }
    return messages;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_cekrapor", [] { return chequeReportDefinition({}, {}); }};
// Registered under the same name as the definition's objectName. It is built with an empty context
// and an empty reader, so noteReportDefinition() has to work without a login, just like the cheque
// definition above.
const shell::reportmoney::Registered kRegistered2{"Tfrm_senetrapor", [] { return noteReportDefinition({}, {}); }};
}  // namespace

}  // namespace nor::portfolio
