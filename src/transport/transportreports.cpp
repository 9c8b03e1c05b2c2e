/*
 * Describes three reports, on transport jobs, carnets and expenses, as data for a common report
 * window. Each builder fills a definition step by step: table and key, filter criteria, grid
 * columns, sort orders, then the totals, groupings and print layouts it needs. Small helpers make
 * the recurring kinds of criteria, and captions come partly from the record books of the same
 * tables. Nothing is queried here; the definitions carry column names, SQL expressions and
 * callbacks for later use. At the end each builder is registered with the money rules under its
 * window's object name.
 */
#include "transportreports.h"

#include "reportmoneyrules.h"

#include "intljobprints.h"

#include "carnetbook.h"
#include "expensebook.h"
#include "expenserecords.h"
#include "jobbook.h"

#include "documentsums.h"
#include "listmoney.h"

namespace nor::transport {

namespace c = shell::criteria;
using shell::Criterion;
using shell::CriterionKind;

namespace {

// Adds to a criterion the column whose distinct values go with it. It takes and returns the
// criterion by value, so it can wrap c::text() or choice() inside a criteria chain.
Criterion picked(Criterion criterion, const char* column)
{
    criterion.distinctColumn = QString::fromLatin1(column);
    return criterion;
}

// Makes a choice box over fixed items. An empty item is put in front, so the box can also stand on
// no value: for kYesNo the entries are empty, E and H.
Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    Criterion k = c::of(CriterionKind::Choice, name, caption, column);
    k.items = QStringList{QString()} + items;
    return k;
}

// Stands above the registrations at the end of the file on purpose: objects of one source file are
// initialised in order of definition, so the list is ready whenever a registered builder runs.
const QStringList kYesNo = {QStringLiteral("E"), QStringLiteral("H")};

/// The upper end of a date range of a column holding days with times: the whole day counts.
QList<Criterion> wholeDays(const char* name1, const char* name2, const char* caption, const char* column)
{
    // The lower end needs no special care: a day without a time means its midnight, which is the
    // earliest moment of that day.
    Criterion from = c::date(name1, caption, column, ">=");
    // The day typed up to is a date box; the condition below reads it.
    Criterion to = c::date(name2, "", "", "");
    // This criterion has neither box nor caption; it exists to add the upper condition. The three
    // parts belong together, since the second one alone shows a box that filters nothing.
    Criterion upTo = c::of(CriterionKind::Custom, "", "");
    const QString box = QString::fromLatin1(name2);
    const QString col = QString::fromLatin1(column);
    // The names are captured by value because the callback is stored in the definition and runs
    // long after this function has returned.
    upTo.build = [box, col](const shell::CriteriaValues& values, shell::SqlConditions& k) {
        const QDate day = values.date(box);
        // The bound is the next midnight, excluded. With the 15th typed, the condition is column <
        // 16th 00:00, so a row of the 15th at 17:45 counts and one of the 16th at 00:00 does not.
        // An empty or invalid box adds no condition.
        if (day.isValid()) k.compare(col, "<", day.addDays(1));
    };
    return {from, to, upTo};
}

}  // namespace

// Builds the largest of the three reports, over NAKLIYE. The order of some steps counts: the table
// is set before tableMoney() reads it, the headed columns come before the remaining ones, and the
// sum expressions and their parameters are taken from one DocumentSums object.
shell::ReportDefinition transportReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Nakliye Raporu");
    d.objectName = QStringLiteral("Tfrm_nakliyerapor");
    d.table = QStringLiteral("NAKLIYE");
    d.keyField = QStringLiteral("KAYITNO");
    // These are the values offered for SONUC. The spelling of "İPTAL" matters beyond the filter,
    // because the totals leave cancelled jobs out by this same column.
    const QStringList results = {QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLEMEDE"), QStringLiteral("İPTAL"),
                                 QStringLiteral("ERTELENDİ"), QStringLiteral("DİĞER")};
    // The toggle refers by name to the option "chk_icinde", which is added as a criterion right
    // after this one. Both names have to stay equal, otherwise the text box loses its switch for
    // searching inside the text.
    Criterion description = c::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA");
    description.toggle = QStringLiteral("chk_icinde");
    description.distinctColumn = QStringLiteral("ACIKLAMA");
    // The first arguments are the names of the boxes and the last text is the column they filter;
    // ranges take two boxes for one column. Wrapping in picked() repeats the column name as the
    // source of the values to pick from, so both places change together.
    d.criteria << picked(c::text("edt_teslimadresi", "Boşaltma Yeri", "TESLIMADRESI"), "TESLIMADRESI")
               << picked(c::text("edt_odemesekli", "Ödeme Şekli", "ODEMEKIMEAIT"), "ODEMEKIMEAIT")
               << c::texts("edt_alicikodu1", "edt_alicikodu2", "Alıcı Kodu", "ALICICARIKODU")
               << c::dates("edt_baslamatarihi1", "edt_baslamatarihi2", "Başlama Tarihi", "BASLAMATARIHI", true)
               << c::dates("edt_bitistarihi1", "edt_bitistarihi2", "Bitiş Tarihi", "BITISTARIHI", true)
               << c::text("edt_malinkodu", "Malın Kodu", "MALINKODU")
               << c::text("edt_malincinsi", "Malın Adı", "MALINCINSI")
               << c::numbers("edt_kayitno1", "edt_kayitno2", "Kayıt No", "KAYITNO")
               << c::texts("edt_seferno1", "edt_seferno2", "Sefer No", "SEFERNO")
               << c::texts("edt_musterikodu1", "edt_musterikodu2", "Müşteri Kodu", "MSUTERICARIKOD")
               << c::texts("edt_gonderenkodu1", "edt_gonderenkodu2", "Gönderen Kodu", "GONDERENCARIKODU")
               << c::texts("edt_soforkodu1", "edt_soforkodu2", "Şoför Kodu", "SOFORCARIKOD")
               << c::texts("edt_isno1", "edt_isno2", "İş No", "ISNO")
               << picked(choice("cmb_sonuc", "Sonuc", "SONUC", results), "SONUC") << description
               << c::of(CriterionKind::Option, "chk_icinde", "İçindeki Kelimeden Ara")
               << picked(c::text("edt_nakliyeturu", "Nakliye Türü", "NAKLIYETURU"), "NAKLIYETURU")
               << picked(c::text("edt_ozelkod", "Özel Kod", "OZELKOD"), "OZELKOD")
               << picked(c::text("edt_araccinsi", "Arac Adı", "ARACCINSI"), "ARACCINSI")
               << picked(c::text("edt_plaka", "Plaka", "PLAKASI"), "PLAKASI")
               << choice("cmb_fkesildimi", "Fatura Kesildi mi?", "FKESILDIMI", kYesNo)
               << choice("cmb_kontrolonay", "Kontrol Onay", "KONTROLONAY", kYesNo)
               << choice("cmb_zamaninda", "Zamanında İşi Yapıldı mi?", "ISZAMANINDAYAPILDIMI", kYesNo)
               << choice("cmb_duzgun", "İşi Düzgün Yapıldı mi ?", "ISDUZGUNYAPILDIMI", kYesNo)
               << choice("cmb_memnun", "Müşteri Memun Oldu mu?", "MUSTERIMEMNUNOLDUMU", kYesNo)
               << c::texts("edt_irsaliyeno1", "edt_irsaliyeno2", "İrsaliye No", "IRSALIYENO")
               << picked(c::text("edt_banka", "Banka", "BANKAADI"), "BANKAADI")
               << picked(c::text("edt_gemi", "Gemi", "GEMIADI"), "GEMIADI")
               << picked(c::text("edt_depo", "Depo", "DEPOADI"), "DEPOADI")
               << picked(c::text("edt_benzinci", "Benzinci", "BENZINCICRIUNVAN"), "BENZINCICRIUNVAN")
               << picked(choice("cmb_nakliyesekli", "Nakliye Şekli", "NAKLIYESEKLI",
                                {QStringLiteral("KENDİ"), QStringLiteral("KOOPARATİF"), QStringLiteral("LİMAN"),
                                 QStringLiteral("ULUSLARARASI")}),
                         "NAKLIYESEKLI")
               << picked(choice("cmb_nakliyetipi", "Nakliye Tipi", "NAKLIYETIPI",
                                {QStringLiteral("TONAJ"), QStringLiteral("KM"), QStringLiteral("KOMPLE")}),
                         "NAKLIYETIPI")
               << choice("cmb_komisyon", "Komisyon Tahsil Edildi mi?", "KOMISYONTAHSILDURUMU", kYesNo)
               << picked(c::text("edt_yukulke", "Yük.Ülke", "YUKLEMEULKE"), "YUKLEMEULKE")
               << picked(c::text("edt_yuksehir", "Yük.Şehir", "YUKLEMESEHIR"), "YUKLEMESEHIR")
               << picked(c::text("edt_bosulke", "Boş.Ülke", "BOSALTMAULKE"), "BOSALTMAULKE")
               << picked(c::text("edt_bossehir", "Boş.Şehir", "BOSALTMASEHIR"), "BOSALTMASEHIR")
               << c::dates("edt_yuktarihi1", "edt_yuktarihi2", "Yük.Tarihi", "YUKLEMETARIHI")
               << c::dates("edt_bostarihi1", "edt_bostarihi2", "Boş.Tarihi", "BOSALTMATARIHI");
    // The order here is the order of the grid's first columns, with headings written for this
    // report. A column left out is not lost: the loop after the next adds it with the caption of
    // the job records.
    const QList<std::pair<const char*, const char*>> heads = {{"KAYITNO", "K.NO"},
                                                              {"POZISYONNO", "POZİSYON NO"},
                                                              {"PLAKASI", "PLAKA"},
                                                              {"BASLAMATARIHI", "SEVK TARİHİ"},
                                                              {"SONUC", "SONUÇ"},
                                                              {"MUSTERICARIUNVAN", "MÜŞTERİ"},
                                                              {"GONDERENCARIUNVAN", "GÖNDEREN"},
                                                              {"ALICICARIUNVAN", "ALICI"},
                                                              {"SOFORCARIUNVAN", "ŞOFÖR"},
                                                              {"YUKLEMEULKE", "YÜK.ÜLKE"},
                                                              {"YUKLEMESEHIR", "YÜK.ŞEHİR"},
                                                              {"YUKLEMETARIHI", "YÜK.TARİHİ"},
                                                              {"BOSALTMAULKE", "BOŞ.ÜLKE"},
                                                              {"BOSALTMASEHIR", "BOŞ.ŞEHİR"},
                                                              {"BOSALTMATARIHI", "BOŞ.TARİHİ"},
                                                              {"MALINCINSI", "MALIN CINSI"},
                                                              {"TESLIMADRESI", "BOŞATMA YERİ"},
                                                              {"NAKLIYEMMIKTARI", "TONAJ"},
                                                              {"NAKLIYEMIKTARBIRIMI", "BRM"},
                                                              {"NAKLIYEBIRIMFIYATI", "G.B.FIYAT"},
                                                              {"MUSTERINAKLIYETUTARI", "G.NAK.TUTARI"},
                                                              {"PARABIRIMI", "P.B"},
                                                              {"SOFORKOMISYONTUTARI", "KOMISYON"},
                                                              {"BENZINTUTAR", "Ş.MAZOT"},
                                                              {"SOFOREVERILENAVANS", "Ş.NAKIT"},
                                                              {"BITISTARIHI", "BIT.TARIHI"}};
    // Remembers the headed columns, so that the second loop does not add any of them again.
    QSet<QString> listed;
    for (const auto& [field, caption] : heads) {
        const QString name = QString::fromLatin1(field);
        // Amounts are recognised by their names: BENZINTUTAR and NAKLIYEBIRIMFIYATI match by a
        // part of the name, while the driver's advance and the tonnage contain neither part and
        // are listed singly. A new amount column with another kind of name has to be added here to
        // get its two decimals.
        const bool money = name.contains(QLatin1String("TUTAR")) || name.contains(QLatin1String("FIYAT")) ||
                           name == QLatin1String("SOFOREVERILENAVANS") || name == QLatin1String("NAKLIYEMMIKTARI");
        d.columns.append({name, QString::fromUtf8(caption), money ? QStringLiteral("#,##0.00") : QString()});
        listed.insert(name);
    }
    // The other job columns follow under their own headings.
    for (const columns::TableColumn& col : JobBook::records().columns())
        if (!listed.contains(col.name) && col.name != QLatin1String("SIRKETKODU"))
            d.columns.append({col.name, col.caption, {}});
    // This caption is the sort box's entry for no chosen order; it is not a column name and must
    // not appear among the sort columns.
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    d.sortColumns = {
        QStringLiteral("SEFERNO"),        QStringLiteral("BASLAMATARIHI"),    QStringLiteral("BITISTARIHI"),
        QStringLiteral("ISNO"),           QStringLiteral("MUSTERICARIUNVAN"), QStringLiteral("ALICICARIUNVAN"),
        QStringLiteral("SOFORCARIUNVAN"), QStringLiteral("PLAKASI"),          QStringLiteral("DEPOADI"),
        QStringLiteral("TESLIMADRESI"),   QStringLiteral("NAKLIYETURU"),      QStringLiteral("ODEMEKIMEAIT"),
        QStringLiteral("NAKLIYESEKLI"),   QStringLiteral("NAKLIYETIPI")};
    // A job's amounts are in its own currency and it keeps no rate of its
    // own: the group report gives a line per currency, the money boxes add
    // the TL jobs (the footer and the lists every currency apart), and a
    // cancelled job ("İPTAL") counts in none of them.
    const shell::DocumentSums jobs{QStringLiteral("PARABIRIMI"), {}, {}, QStringLiteral("SONUC")};
    // The sum expressions below are made by the same object and rely on these parameters, so an
    // expression from a differently built DocumentSums would not fit them.
    d.sourceParams = jobs.params();
    // Looks the money columns up by table name, hence after d.table has been set.
    d.money = shell::tableMoney(d.table);
    // Each entry is an expression followed by a blank and the column's own name as its alias, so
    // the group report finds the sum of BENZINTUTAR under BENZINTUTAR. Distances, litres and
    // tonnage are in the same list, as they add up in the same way.
    for (const char* column :
         {"NAKLIYEMMIKTARI", "SOFORNAKLIYETUTARI", "MUSTERINAKLIYETUTARI", "ALICITUTAR", "SOFORKOMISYONTUTARI",
          "BENZINTUTAR", "SOFOREVERILENAVANS", "BANKATUTAR", "MASRAFTUTARI", "YAPILANKM", "BENZINLITRE"})
        d.groupSums << jobs.sumAsIs(QString::fromLatin1(column)) + QLatin1Char(' ') + QString::fromLatin1(column);
    // Needed with the unconverted sums above: grouping by PARABIRIMI as well keeps a group with TL
    // and EUR jobs on two lines and stops the amounts from being added together.
    d.groupCurrency = QStringLiteral("PARABIRIMI");
    d.groupLayout = QStringLiteral("nakliyegrupraporu1.frf");
    // Tonnage and litres have no currency and are summed over the jobs of all currencies, while
    // the money boxes take TL jobs only. With a TL job of 20 tons and 1000, and a EUR job of 15
    // tons and 200, edt_tonaj gives 35 and edt_tutar gives 1000; the 200 is neither added nor
    // converted. If the EUR job is cancelled, the tonnage falls to 20.
    d.totals = {
        {QStringLiteral("edt_tonaj"), QStringLiteral("Tonaj"), jobs.sumAsIs(QStringLiteral("NAKLIYEMMIKTARI"))},
        {QStringLiteral("edt_tutar"), QStringLiteral("Tutar"), jobs.sumOfTl(QStringLiteral("MUSTERINAKLIYETUTARI"))},
        {QStringLiteral("edt_komisyon"), QStringLiteral("Komisyon"),
         jobs.sumOfTl(QStringLiteral("SOFORKOMISYONTUTARI"))},
        {QStringLiteral("edt_sofortutar"), QStringLiteral("Şöför Tutar"),
         jobs.sumOfTl(QStringLiteral("SOFORNAKLIYETUTARI"))},
        {QStringLiteral("edt_yakitt"), QStringLiteral("Yakıt(T)"), jobs.sumOfTl(QStringLiteral("BENZINTUTAR"))},
        {QStringLiteral("edt_yakitm"), QStringLiteral("Yakıt(M)"), jobs.sumAsIs(QStringLiteral("BENZINLITRE"))}};
    // Tells the user why the boxes can be lower than the listed amounts suggest. It describes the
    // expressions above in words, so a change to sumOfTl() or to the treatment of cancelled jobs
    // has to be carried over here.
    d.totalsNote = QStringLiteral(
        "Tutarlar TL işlerin toplamıdır; döviz işler listenin alt satırında kendi para birimiyle toplanır. "
        "İptal edilen işler toplamlara katılmaz.");
    d.bareZeroTotals = true;
    d.countCaption = QStringLiteral("Kayıt :");
    // std::pair turns each literal into a plain character pointer, which gives the elements one
    // common type in spite of their different lengths; the loop needs that. Captions are read as
    // UTF-8, file names as Latin-1.
    for (const auto& [caption, file] :
         {std::pair{"Nakliye Raporu 1", "nakliyeraporu1.frf"}, std::pair{"Nakliye Raporu 2", "nakliyeraporu2.frf"},
          std::pair{"Nakliye Kazanc Raporu", "nakliyearackazancraporu1.frf"},
          std::pair{"Nakliye Sevkiyat Raporu", "nakliyesevkiyatraporu1.frf"},
          std::pair{"Müşteri Sevkiyat Raporu", "nakliyemusterisevkiyatraporu1.frf"},
          std::pair{"Müşteri Listesi", "nakliyemusteriraporu1.frf"},
          std::pair{"Şöför Listesi", "nakliyesoforraporu1.frf"},
          std::pair{"Komisyon Raporu", "nakliyekomisyonraporu1.frf"},
          std::pair{"Arac Listesi", "nakliyearacraporu1.frf"}, std::pair{"Sabit Rapor", "rp_nakliye1.frf"}})
        d.layouts.append({QString::fromUtf8(caption), QString::fromLatin1(file)});
    // The same five columns are summed under the list and under each group, so the two always
    // agree in columns and format. All five are among the headed columns and already shown with
    // two decimals.
    for (const char* f :
         {"NAKLIYEMMIKTARI", "MUSTERINAKLIYETUTARI", "SOFORKOMISYONTUTARI", "BENZINTUTAR", "SOFOREVERILENAVANS"}) {
        d.footer.append({QString::fromLatin1(f), SummaryKind::Sum, QStringLiteral("#,##0.00")});
        d.groupFooter.append({QString::fromLatin1(f), SummaryKind::Sum, QStringLiteral("#,##0.00")});
    }
    // A million jobs list as the user scrolls; the count and footer come from the server.
    d.listOnDemand = true;
    d.layoutFile = QStringLiteral("NAKLIYETABLOAYAR.ini");
    // The columns named by picked() are columns of this table.
    d.distinctTable = QStringLiteral("NAKLIYE");
    // Starts from the shared report command and changes three things: its own caption, no shortcut
    // key, and no separate right.
    d.chooseCommand =
        shell::shared::report().withCaption(QStringLiteral("Rapor Sec")).withKey({}).withRight(shell::kNoRight);
    // The job slips of "Yazdır › FİŞLER", over the listed jobs; the window's gate is their right.
    const QStringList slips = {QStringLiteral("Taşima İrsaliyesi"), QStringLiteral("Araç Yükleme Fişi"),
                               QStringLiteral("Sevk Tesellüm Fişi"), QStringLiteral("Nakliye Fişi")};
    // Caption and layout are paired by position: index 2, "Sevk Tesellüm Fişi", takes the third
    // entry of kDocumentLayouts. Inserting or moving a caption without the same change in that
    // list would print the wrong slip, and a caption beyond its end has no layout to take.
    for (int i = 0; i < slips.size(); ++i)
        d.shared.append(shell::shared::print(slips.at(i), IntlJobPrints::kDocumentLayouts.at(i))
                            .withRight(shell::kNoRight)
                            .inMenu(QStringLiteral("Yazdır"))
                            .inGroup(QStringLiteral("FİŞLER")));
    return d;
}

// Builds the carnet report over NAKLIYEKARNE. Its listed columns hold no amounts, so unlike the
// other two it sets no money columns, totals or group sums.
shell::ReportDefinition carnetReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Nakliye Karne Raporları");
    d.objectName = QStringLiteral("Tfrm_nakliyeintkarnerapor");
    d.table = QStringLiteral("NAKLIYEKARNE");
    d.keyField = QStringLiteral("KAYITNO");
    // The running number is text; it is compared as the number it holds.
    const char* runningNumber =
        "(case when NAKLIYEKARNE.SIRANO similar to '[0-9]+' then "
        "cast(NAKLIYEKARNE.SIRANO as integer) end)";
    // The first criterion filters an SQL expression where the others name a column. As text '9' is
    // greater than '10'; as numbers the range 5 to 10 finds 9. The pattern is tested before the
    // cast, so a number like 'A-7' yields null instead of a conversion error, and null meets
    // neither bound. Both date filters use wholeDays(), which adds three criteria to the list at
    // once, not one.
    d.criteria << c::numbers("edt_sirano1", "edt_sirano2", "Sıra No", runningNumber)
               << c::texts("edt_karneno1", "edt_karneno2", "Karne No", "KARNENO")
               << choice("cmb_konumu", "Konumu", "KONUMU", {QStringLiteral("IMPORT"), QStringLiteral("EXPORT")})
               << c::text("edt_plaka", "Plaka", "PLAKA")
               << wholeDays("edt_alindigitarih1", "edt_alindigitarih2", "Alındığı Tarih", "ALINDIGITARIH")
               << wholeDays("edt_iadetarihi1", "edt_iadetarihi2", "İade Tarihi", "IADETARIHI")
               << c::texts("edt_iadeno1", "edt_iadeno2", "İade No", "IADENO")
               << c::texts("edt_volet1", "edt_volet2", "Volet", "VOLET");
    // Works as a pair with the option "chk_icinde" added two lines below; the toggle finds it by
    // that name. No distinct column is set, so this text has no list of values to pick from.
    Criterion description = c::of(CriterionKind::TextOrContains, "edt_aciklama", "Açıklama", "ACIKLAMA");
    description.toggle = QStringLiteral("chk_icinde");
    d.criteria << description << c::of(CriterionKind::Option, "chk_icinde", "İçindeki Kelimeyi Ara");
    // The order of the names is the order of the grid. Headings come from the carnet records, so a
    // caption changed there changes here too.
    for (const char* field :
         {"KARNENO", "KONUMU", "PLAKA", "POZISYONNO", "KARNEDURUMU", "ALINDIGITARIH", "IADETARIHI", "IADENO", "VOLET",
          "ACIKLAMA", "KULLANICI", "SIRANO", "KAYITTARIHI", "DEGISTIRMETARIHI", "KAYITNO"}) {
        const QString name = QString::fromLatin1(field);
        const columns::TableColumn* col = CarnetBook::records().column(name);
        // The lookup gives a null pointer for a name the records do not hold, and such a column
        // gets the heading "Kayıt No". That suits the key field KAYITNO at the end of the list;
        // another name added here should exist in the records or it will bear the same heading.
        d.columns.append({name, col ? col->caption : QStringLiteral("Kayıt No"), {}});
    }
    d.noSort = QString();
    d.sortColumns = {QStringLiteral("SIRANO"), QStringLiteral("KARNENO"),       QStringLiteral("KONUMU"),
                     QStringLiteral("PLAKA"),  QStringLiteral("ALINDIGITARIH"), QStringLiteral("IADETARIHI"),
                     QStringLiteral("IADENO"), QStringLiteral("VOLET"),         QStringLiteral("ACIKLAMA")};
    // Gives the list a fixed order by key as long as the user has chosen none of the sort columns.
    d.defaultOrder = QStringLiteral("KAYITNO");
    d.countCaption = QStringLiteral("Kayıt Sayısı");
    d.closeCommand = shell::shared::close();
    d.layouts << shell::PrintChoice{QStringLiteral("Karne Raporu 1"), QStringLiteral("nakliyeintkarneraporu1.frf")}
              << shell::PrintChoice{QStringLiteral("Karne Raporu 2"), QStringLiteral("nakliyeintkarneraporu2.frf")}
              << shell::PrintChoice{QStringLiteral("Karne Raporu 3"), QStringLiteral("nakliyeintkarneraporu3.frf")};
    return d;
}

// Builds the expense report over MASRAFLAR. Amounts are kept apart by currency throughout, and one
// MoneyColumns value feeds the list, the totals and the grouping, so the three cannot drift apart.
shell::ReportDefinition expenseReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Masraf Raporu");
    d.objectName = QStringLiteral("Tfrm_masrafraporu");
    d.table = QStringLiteral("MASRAFLAR");
    d.keyField = QStringLiteral("KAYITNO");
    // Takes the items from the expense book's vocabulary for the same column that is filtered, so
    // the column name is given once and a word added to the vocabulary appears in the filter as
    // well.
    const auto list = [](const char* name, const char* caption, const char* column) {
        return choice(name, caption, column, ExpenseBook::vocabulary(QString::fromLatin1(column)));
    };
    // Number, date and text ranges take two boxes each, and the three calls of list() become
    // choice boxes with an empty first item. The amount filters compare the bare number: a range
    // of 100 to 200 finds 150 in any currency unless PARABIRIMI is chosen too.
    d.criteria << c::numbers("edt_aracno1", "edt_aracno2", "Arac No", "ARACNO")
               << c::dates("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI", true)
               << c::texts("edt_carikod1", "edt_carikod2", "Cari Kod", "CARIKOD")
               << picked(c::text("edt_aracsahibi", "Arac Sahıbı", "ARACSAHIBIADI"), "ARACSAHIBIADI")
               << picked(c::text("edt_plakasi", "Plakası", "ARACPLAKASI"), "ARACPLAKASI")
               << picked(c::text("edt_aciklama", "Acıklama", "ACIKLAMA1"), "ACIKLAMA1")
               << c::numbers("edt_tutar1", "edt_tutar2", "Masraf Tutarı", "TUTAR")
               << c::numbers("edt_musteritutari1", "edt_musteritutari2", "Müşteri Tutarı", "MUSTERIFIYATI")
               << list("cmb_masrafturu", "Masraf Türü", "MASRAFTURU")
               << list("cmb_odemeturu", "Ödeme Türü", "ODEMETURU")
               << list("cmb_parabirimi", "Para Birimi", "PARABIRIMI")
               << c::texts("edt_evrakno1", "edt_evrakno2", "Evrak No", "EVRAKNO")
               << picked(c::text("edt_ozelkod", "Özel Kod", "OZELKOD1"), "OZELKOD1");
    // Bound once and used for the captions in the loop below.
    const columns::TableRecords& records = expenseRecords();
    for (const char* name : {"CARIKOD", "CARIUNVAN", "ISLEMTARIHI", "TUTAR", "PARABIRIMI", "MUSTERIFIYATI",
                             "MASRAFTURU", "ARACSAHIBIADI", "ARACPLAKASI", "ARACNO", "ODEMETURU", "ODEMESEKLI",
                             "ACIKLAMA1", "OZELKOD1", "ILKKM", "SONKM", "YAPILANKM", "EVRAKKAYITNO", "EVRAKTURU"}) {
        const QString column = QString::fromLatin1(name);
        const bool money = column == QLatin1String("TUTAR") || column == QLatin1String("MUSTERIFIYATI");
        // The pointer is used without a test, so each name in the list above must exist in the
        // expense records; a misspelled one would crash while the definition is being built. The
        // carnet report differs here by having a fallback heading.
        d.columns.append({column, records.column(column)->caption, money ? QStringLiteral("#,##0.00") : QString()});
    }
    d.noSort = QStringLiteral("Sırasız");
    // Sorting is not tied to the visible grid: KAYITNO and EVRAKNO can be chosen here although
    // neither is among the listed columns.
    d.sortColumns = {QStringLiteral("KAYITNO"),       QStringLiteral("CARIKOD"),       QStringLiteral("CARIUNVAN"),
                     QStringLiteral("ARACNO"),        QStringLiteral("ARACSAHIBIADI"), QStringLiteral("ARACPLAKASI"),
                     QStringLiteral("ISLEMTARIHI"),   QStringLiteral("TUTAR"),         QStringLiteral("MASRAFTURU"),
                     QStringLiteral("ACIKLAMA1"),     QStringLiteral("ODEMETURU"),     QStringLiteral("PARABIRIMI"),
                     QStringLiteral("MUSTERIFIYATI"), QStringLiteral("EVRAKNO"),       QStringLiteral("OZELKOD1")};
    d.defaultOrder = QStringLiteral("KAYITNO");
    // An expense is in its own currency and keeps no rate: every total, the
    // group report and the lists add up per currency.
    const MoneyColumns money{
        QStringLiteral("PARABIRIMI"), {}, {QStringLiteral("TUTAR"), QStringLiteral("MUSTERIFIYATI")}};
    // Names the currency column and the two amounts that depend on it. The middle member is left
    // empty, as an expense has no rate to convert with.
    d.money = money;
    // The fourth member makes each box add up per currency: expenses of 100 TL, 40 TL and 50 EUR
    // give 140 TL and 50 EUR, never 190. Without it the plain sum() would mix them.
    d.totals = {
        {QStringLiteral("edt_masraftoplami"), QStringLiteral("MASRAF TOPLAMI"), QStringLiteral("sum(TUTAR)"), money},
        {QStringLiteral("edt_musteritoplami"), QStringLiteral("MUSTERI M. TOPLAMI"),
         QStringLiteral("sum(MUSTERIFIYATI)"), money}};
    // The word after each expression is the name of the resulting column, by which the sum is read
    // later; it differs from the source column, unlike in the transport report. The sums are plain
    // because expenses have no cancelled state to leave out here.
    d.groupSums = {QStringLiteral("sum(TUTAR) MASRAFTOPLAMI"),
                   QStringLiteral("sum(MUSTERIFIYATI) TOPLAMMUSTERITUTARI")};
    // Taken from the same value as the totals. It splits each group by currency, which the plain
    // sums above depend on.
    d.groupCurrency = money.currency;
    d.groupLayout = QStringLiteral("masrafgrupraporu1.frf");
    // Each entry pairs a caption with the column to group by. All six columns are also in the
    // grid, so the grouping value can be seen in the rows.
    d.groupLists = {{QStringLiteral("Masraf Türüne Göre Liste"), QStringLiteral("MASRAFTURU")},
                    {QStringLiteral("Plakaya Göre Liste"), QStringLiteral("ARACPLAKASI")},
                    {QStringLiteral("Arac Sahıbıne Göre Liste"), QStringLiteral("ARACSAHIBIADI")},
                    {QStringLiteral("Cari Ünvana Göre Liste"), QStringLiteral("CARIUNVAN")},
                    {QStringLiteral("Ödeme Türüne Göre Liste"), QStringLiteral("ODEMETURU")},
                    {QStringLiteral("Özel Koda Göre Liste"), QStringLiteral("OZELKOD1")}};
    // A single printed list, against ten in the transport report; the group report has its own
    // layout in groupLayout.
    d.layouts.append({QStringLiteral("Genel Masraf Listesi"), QStringLiteral("masrafraporu1.frf")});
    d.layoutFile = QStringLiteral("MASRAFRAPORUTABLOAYAR.ini");
    return d;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_nakliyerapor", [] { return transportReportDefinition(); }};
// The name repeats the objectName set inside the builder, and the two must stay equal. What is
// handed over is a function and not a finished definition, so each call builds a fresh one.
const shell::reportmoney::Registered kRegistered2{"Tfrm_nakliyeintkarnerapor", [] { return carnetReportDefinition(); }};
// A further report in this file needs a line of its own here, with a distinct variable name,
// because nothing collects the builders by itself.
const shell::reportmoney::Registered kRegistered3{"Tfrm_masrafraporu", [] { return expenseReportDefinition(); }};
}  // namespace

}  // namespace nor::transport
