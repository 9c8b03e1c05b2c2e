/*
 * Describes the translation job report as data and derives its chart figures. The definition
 * gathers the search criteria, grid columns, sort and group choices, footer sums and money rules
 * into one object for the shared report code. The chart function starts from the query of a
 * listing and swaps its select list for a grouped one, so a chart covers the same jobs under the
 * same conditions. At program start a static registration hands the definition to the money rules,
 * built with an empty login context and without the own-jobs limit.
 */
#include "translationreport.h"

#include "reportmoneyrules.h"

#include "listmoney.h"
#include "translationjobs.h"

namespace nor::translation {

shell::ReportDefinition translationReportDefinition(const shell::LoginContext& ctx, bool ownOnly)
{
    namespace c = shell::criteria;
    using shell::CriterionKind;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Tercüme Raporları");
    // The registration at the end of the file uses the same name, so a rename has to be made in
    // both places.
    d.objectName = QStringLiteral("Tfrm_tercumeraporlari");
    d.table = QStringLiteral("TERCUME");
    d.keyField = QStringLiteral("KAYITNO");
    // Makes a criterion with a fixed list of words. The blank entry put first lets the field stand
    // at no choice, and the distinct column is the very column the criterion searches.
    const auto choice = [](const char* name, const char* caption, const char* column, const QStringList& items) {
        shell::Criterion k = c::of(CriterionKind::Choice, name, caption, column);
        k.items = QStringList{QString()} + items;
        k.distinctColumn = k.column;
        return k;
    };
    // Does the same for a text criterion without fixed words: it takes a copy, names the searched
    // column as its distinct column as well, and returns the copy.
    const auto picked = [](shell::Criterion k) {
        k.distinctColumn = k.column;
        return k;
    };
    // Shared by the criteria that ask a yes or no question; the job's state at the end of the list
    // has its own letters, "A" and "K".
    const QStringList yesNo{QStringLiteral("E"), QStringLiteral("H")};
    // One list serves both the source and the target language, so a language added here is offered
    // in both.
    const QStringList languages{QStringLiteral("İNGİLİZCE"), QStringLiteral("ALMANCA"),    QStringLiteral("FRANSIZCA"),
                                QStringLiteral("İTALYANCA"), QStringLiteral("FELEMENKÇE"), QStringLiteral("İSPANYOLCA"),
                                QStringLiteral("ARAPÇA"),    QStringLiteral("FARSÇA"),     QStringLiteral("RUSÇA"),
                                QStringLiteral("ÇİNCE"),     QStringLiteral("JAPONCA"),    QStringLiteral("TÜRKÇE"),
                                QStringLiteral("KÜRTÇE"),    QStringLiteral("İBRANİCE")};
    // The user's own jobs only, under his right to see nothing else.
    shell::Criterion own = c::of(CriterionKind::Custom, "own", "");
    // The flag and the user name are captured by value because the definition outlives this call
    // and its `ctx` reference. The values typed in the window are ignored, so nothing entered
    // there can lift the limit. The name is bound as a parameter, and the condition starts with "
    // and " because it is appended to the text already gathered.
    own.build = [ownOnly, user = ctx.kullanici](const shell::CriteriaValues&, shell::SqlConditions& k) {
        if (ownOnly) k.text += QStringLiteral(" and KULLANICI = ") + k.bind(user);
    };
    shell::Criterion description = c::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA");
    // Names the option criterion added further down the list; the two names have to stay the same
    // for the description to find its check box.
    description.toggle = QStringLiteral("CheckBox1");
    // Criteria given two input names cover one column with a pair of fields. The column is the
    // last text argument and often differs from the input's name: "edt_cevirmen1" and
    // "edt_cevirmen2" search `CEVIRMENCARIKOD`.
    d.criteria << own << c::dates("edt_alimtarihi1", "edt_alimtarihi2", "Alım Tarihi", "ALIMTARIHI", true)
               << c::dates("edt_teslimtarihi1", "edt_teslimtarihi2", "Teslim Tarihi", "TESLIMTARIHI", true)
               << c::numbers("edt_kayitno1", "edt_kayitno2", "Kayıt No", "KAYITNO")
               << c::dates("edt_faturatarihi1", "edt_faturatarihi2", "Fatura Tarihi", "FATURATARIHI", true)
               << c::dates("edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "VADETARIHI", true)
               << c::texts("edt_faturano1", "edt_faturano2", "Fatura No", "FATURANO")
               << c::texts("edt_carikod1", "edt_carikod2", "Müşteri Kodu", "MUSTERICARIKOD")
               << c::texts("edt_cevirmen1", "edt_cevirmen2", "Tercüman No", "CEVIRMENCARIKOD")
               << c::texts("edt_araci1", "edt_araci2", "Aracı Kodu", "ARACICARIKOD")
               << c::texts("edt_dosyano1", "edt_dosyano2", "Dosya No", "DOSYANO")
               << choice("edt_sonuc", "Sonuc", "SONUC",
                         {QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLEMEDE"), QStringLiteral("ÇEVİRMENDE"),
                          QStringLiteral("İPTAL"), QStringLiteral("ERTELENDİ"), QStringLiteral("DİĞER")})
               << choice("edt_orjinaldil", "Orjinal Dil", "ORJINALDIL", languages)
               << choice("edt_cevrilecekdil", "Çevilecek Dil", "CEVRILECEKDIL", languages) << description
               << c::of(CriterionKind::Option, "CheckBox1", "İçindeki Kelimeden Ara")
               << picked(c::text("edt_tercumegrubu", "Tercüme Grubu", "TERCUMEGRUBU"))
               << picked(c::text("edt_ozelkod", "Özel Kod", "OZELKOD"))
               << picked(c::text("edt_musteritemsilcisi", "Müşteri Temsilcisi", "MUSTERITEMSILCISI"))
               << c::numbers("edt_gelenkarekter1", "edt_gelenkarekter2", "G.Karekter Sayısı", "GELENKAREKTERSAYISI")
               << c::numbers("edt_cikankarekter1", "edt_cikankarekter2", "Ç.Karekter Sayısı", "KARAKTERSAYISI")
               << picked(c::text("edt_noteradi", "Noter Adı", "NOTERADI"))
               << choice("Cmb_odemesekli", "Ödeme Şekli", "ODEMESEKLI",
                         {QStringLiteral("NAKIT"), QStringLiteral("ÇEK"), QStringLiteral("SENET"),
                          QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
                          QStringLiteral("ACIK")})
               << choice("edt_faturakesildimi", "Fatura Kesildi mi?", "FATURASIKESILDIMI", yesNo)
               << choice("edt_musteriodeme", "Müşteri Ödeme Yaptı mı?", "MODEMESIYAPILDIMI", yesNo)
               << choice("edt_cevirmenodeme", "Çevirmene Ödeme Yapıldı mı?", "CODEMESIYAPILDIMI", yesNo)
               << choice("edt_zamanindateslim", "Zamanında İşi Teslim Etti mi?", "ZAMANINDATESLIMMI", yesNo)
               << choice("edt_isduzgunmu", "İşi Düzgün Teslim Etti mi ?", "ISDUZGUNMU", yesNo)
               << choice("edt_iletisim", "İletişim Kuralabilindi mi ?", "ILETISIMKURULUYORMU", yesNo)
               << choice("edt_mizanpaj", "Mizampaj Yapıldı mı?", "MIZANPAJ", yesNo)
               << choice("edt_teslim", "Teslim Edildi mi?", "TESLIM", yesNo)
               << choice("edt_durum", "İş Durumu", "DURUM", {QStringLiteral("A"), QStringLiteral("K")});
    // The list grid: its leading columns, then every other column of the job.
    const QStringList first{QStringLiteral("KAYITNO"),    QStringLiteral("DOSYANO"),     QStringLiteral("SONUC"),
                            QStringLiteral("MIZANPAJ"),   QStringLiteral("TESLIM"),      QStringLiteral("DURUM"),
                            QStringLiteral("ALIMTARIHI"), QStringLiteral("TESLIMTARIHI")};
    // `KAYITNO` gets its heading here; any other column takes its caption from the job's record
    // description, and its bare name when it is not described there or has no caption.
    const auto heading = [](const QString& column) {
        if (column == QLatin1String("KAYITNO")) return QStringLiteral("Kayıt No");
        const columns::TableColumn* t = TranslationJobs::records().column(column);
        return t && !t->caption.isEmpty() ? t->caption : column;
    };
    // These come first in exactly this order, whatever their place in the record description.
    for (const QString& column : first) d.columns.append({column, heading(column), {}});
    // The rest follow in the order of the record description, so a column added there appears in
    // the grid without a change here. Names already placed are skipped to avoid showing a column
    // twice, and the company code is left out. The comparison is case-sensitive, so the leading
    // names must be spelled as the description spells them.
    for (const columns::TableColumn& t : TranslationJobs::records().columns())
        if (!first.contains(t.name) && t.name != QLatin1String("SIRKETKODU")) d.columns.append({t.name, t.caption, {}});
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    // The outgoing character count is KARAKTERSAYISI and the representative
    // MUSTERITEMSILCISI; no typed text becomes an order or group column.
    for (const char* column :
         {"orjinaldil",       "cevrilecekdil",   "karaktersayisi",     "noteradi",     "musteriCariunvan",
          "musteriCarikod",   "cevirmencarikod", "cevirmencariunvan",  "aracicarikod", "aracicariunvan",
          "alimtarihi",       "teslimtarihi",    "vadetarihi",         "dosyano",      "referansno",
          "teklifno",         "Faturatarihi",    "Faturano",           "Kayitno",      "tercumegrubu",
          "Aciklama",         "Ozelkod",         "musteriGeneltoplam", "Kdvorani",     "Kullanici",
          "Degistirmetarihi", "ODEMESEKLI",      "MUSTERITEMSILCISI"})
        d.sortColumns << QString::fromLatin1(column);
    // The sums are formed per group line, which the currency column set below splits further: a
    // customer with 100 in one currency and 50 in another gets two lines, not one of 150.
    d.groupSums = {QStringLiteral("sum(MUSTERIGENELTOPLAM) TMUSTERI"), QStringLiteral("sum(CEVIRMENTUTARI) TCEVIRMEN"),
                   QStringLiteral("sum(KARAKTERSAYISI) TKAREKTER")};
    // A line per group and customer currency: the customer amounts never add up across currencies.
    d.groupCurrency = QStringLiteral("MPARABIRIMI");
    d.groupLayout = kTranslationGroupLayout;
    d.groupCaption = QStringLiteral("İndexe Göre Grup Rapor");
    d.countCaption = QStringLiteral("Kayıt :");
    d.countText = QStringLiteral("%1 Adet");
    // Groups thousands and always shows two decimals, as in 1,234.50; the counts in the footer are
    // given no format.
    const QString amount = QStringLiteral("#,##0.00");
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("MUSTERIGENELTOPLAM"), SummaryKind::Sum, amount},
                {QStringLiteral("KARAKTERSAYISI"), SummaryKind::Sum, {}},
                {QStringLiteral("CEVIRMENTUTARI"), SummaryKind::Sum, amount},
                {QStringLiteral("GELENSAYFASAYISI"), SummaryKind::Sum, {}}};
    // The customer's amounts are in the job's customer currency: the footer and the lists add up per currency.
    d.money = shell::tableMoney(QStringLiteral("TERCUME"));
    // The table that goes with the distinct columns named by the criteria above.
    d.distinctTable = QStringLiteral("tercume");
    d.reportMenu = QStringLiteral("Raporlar");
    d.excelCaption = QStringLiteral("Ecxele Aktar");
    d.closeCommand = shell::shared::close();
    return d;
}

// The query must be the one whose listing the chart is to show, since its conditions and
// parameters are taken over unchanged.
columns::ListStatement translationChart(const shell::ReportQuery& query, TranslationChart chart)
{
    QString group;
    // There is no default branch: a new chart kind needs its own case, or the group stays empty
    // and the statement begins with "select ,", which is not valid SQL.
    switch (chart) {
        case TranslationChart::ByMonth:
            // Only the month number is taken, so jobs received in March of two different years are
            // counted together in row 3.
            group = QStringLiteral("extract(month from ALIMTARIHI) as AYLAR");
            break;
        case TranslationChart::BySourceLanguage:
            // Both language charts name their group `DILLER`, so a reader of the rows needs one
            // column name for either.
            group = QStringLiteral("ORJINALDIL as DILLER");
            break;
        case TranslationChart::ByTargetLanguage:
            group = QStringLiteral("CEVRILECEKDIL as DILLER");
            break;
    }
    QString sql = query.fromWhere();
    // Cuts by length, not by search: the query's text has to begin with exactly "select *", eight
    // characters, or the wrong part would be replaced. The group is filled in before the new
    // select list is joined to the rest, so a percent sign in the conditions is not touched.
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select %1, count(*) as ADET, sum(MUSTERIGENELTOPLAM) as TGENEL").arg(group));
    // The 1 stands for the first selected column, so the group expression must stay ahead of the
    // count and the sum. The new select list adds no parameters, which is why the query's own
    // still fit.
    return {sql + QStringLiteral(" group by 1 order by 1"), query.params()};
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_tercumeraporlari",
                                                  [] { return translationReportDefinition({}, false); }};
}  // namespace

}  // namespace nor::translation
