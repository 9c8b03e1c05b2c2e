/*
 * Describes the survey report as data: which table it reads, by which criteria it can be narrowed,
 * which columns it lists, sorts and totals, and which layout prints it. Nothing is queried here;
 * the definition is returned by value, and a static registration at the end hands a function that
 * rebuilds it to the money rules under the window's name. The column names are plain text matched
 * to the table at run time, so a misspelt one is not caught when compiling.
 */
#include "surveyreports.h"

#include "reportmoneyrules.h"

#include "contractreports.h"

namespace nor::contracts {

namespace {

using shell::Criterion;
using shell::CriterionKind;
using shell::criteria::dates;
using shell::criteria::numbers;
using shell::criteria::of;
using shell::criteria::text;
using shell::criteria::texts;

// Builds on the general `of` helper and then adds the list of items, which that helper does not
// take. The items belong to the returned copy, so two criteria never share a list object that one
// could alter.
Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    Criterion c = of(CriterionKind::Choice, name, caption, column);
    c.items = items;
    return c;
}

// Shared by the alarm, valve, regulator and earthquake sensor criteria, so a change of wording
// here reaches all four at once.
QStringList yesNo()
{
    return {QString(), QStringLiteral("Evet"), QStringLiteral("Hayır")};
}

// `numbers`, `texts` and `dates` take two control names for one column, while `text` and `choice`
// take one. The control names must stay unique within the list, because `sidedAmount` refers to
// two of them by name.
QList<Criterion> surveyCriteria()
{
    QList<Criterion> c;
    c << numbers("edt_kesifno1", "edt_kesifno2", "Keşif No", "KAYITNO");
    // MUTERINO, like MAHAHALLE below, is spelled as the table spells it. The column list further
    // down uses the same spelling, and tidying it in one place would name a column that does not
    // exist.
    c << texts("edt_musterino1", "edt_musterino2", "Müşteri No", "MUTERINO");
    c << text("edt_mahalle", "Mahalle", "MAHAHALLE");
    c << text("edt_il", "İl", "IL");
    c << text("edt_ilce", "İlce", "ILCE");
    c << dates("edt_sozlesmetarihi1", "edt_sozlesmetarihi2", "Sözleşme Tarihi", "SOZLESMETARIHI", true);
    c << dates("edt_tekliftarihi1", "edt_tekliftarihi2", "Teklif Tarihi", "TEKLIFTARIHI", true);
    c << dates("edt_kayittarihi1", "edt_kayittarihi2", "Kayıt Tarihi", "KAYITTARIHI", true);
    c << dates("edt_kesiftarihi1", "edt_kesiftarihi2", "Keşif Tarihi", "KESIFTARIHI", true);
    c << dates("edt_gidilmetarihi1", "edt_gidilmetarihi2", "K.Gidilme Tarihi", "KESIFEGIDILENTARIH", true);
    c << choice("cmb_gelissekli", "Geliş Şekli", "GELISSEKLI",
                {QString(), QStringLiteral("REFERANS"), QStringLiteral("REKLAM"), QStringLiteral("ŞİRKET"),
                 QStringLiteral("TAVSİYE"), QStringLiteral("ESKİ MÜŞTERİ"), QStringLiteral("DİĞER")});
    c << text("edt_kesfegiden", "Keşfe Giden", "KESIFIYAPAN");
    c << text("edt_referans", "Referans", "REFERANS");
    c << text("edt_ozelkod", "Özel Kod", "OZELKOD1");
    c << text("edt_kombi", "Cihaz Adı", "KOMBI");
    c << text("edt_cihazmarkasi", "Cihaz Markası", "CIHAZMARKASI");
    c << text("edt_katkaloriferi", "KatKaloriferi", "KATKALORIFERI");
    c << text("edt_daireici", "Daire İçi", "DAIREICI");
    c << text("edt_kombimontaj", "Kombi Mon.", "KOMBIMONTAJ");
    c << text("edt_radyatormontaji", "Rad. Mon.", "RADYATORMONTAJI");
    c << text("edt_tadilat", "Tadilat", "TADILAT");
    c << text("edt_kolon", "Kolon", "KOLON");
    c << text("edt_sutesisati", "Su Tesisatı", "SUTESISATI");
    c << text("edt_daireiciagiz", "Daire İçi Ağız", "DAIREICIAGIZ");
    c << choice("cmb_sayac", "Sayac ", "SAYACDURUMU",
                {QString(), QStringLiteral("İgdaş"), QStringLiteral("Palgaz"), QStringLiteral("İzmirgaz"),
                 QStringLiteral("Bursagaz"), QStringLiteral("Samgaz"), QStringLiteral("Firma")});
    c << choice("cmb_alarm", "Alarm Cihazı", "ALARMCIHAZDURUMU", yesNo());
    c << choice("cmb_selonoit", "Selonoit Vana", "SELONOITVANADURUMU", yesNo());
    c << choice("cmb_regulator", "Regülatör", "REGULATORDURUMU", yesNo());
    c << text("edt_kaydialan", "Kaydı Alan", "KAYDIALAN");
    c << text("edt_sozlesmeyapildi", "Sözleşme Yapıldı mi?", "SOZLESMEYAPILDIMI");
    c << choice("cmb_deprem", "Deprem Sensörü", "DEPREMSENSORU", yesNo());
    c << text("edt_kesifistiyor", "Keşif İstiyor mu ?", "KESIFISTIYORMU");
    c << text("edt_kesifegidildi", "Keşif Gidildi mi?", "KESIFEGIDILMI");
    c << text("edt_teklifhazir", "Teklif Hazırlandı mi?", "TEKLIFHAZIRLANDIMI");
    // This input and the next name no column, so they add no condition by themselves; they only
    // hold the values that `sidedAmount` picks up.
    c << shell::criteria::input("edt_toplamtutar", "Top.Tutar");
    Criterion side = shell::criteria::input("edt_toplamtutaryonu", "Küçük / Eşit / Büyük (K, E, B)");
    // The comparison starts as "equal". With 5000 as the amount, "E" finds surveys priced at
    // exactly 5000, "K" those below it and "B" those above it.
    side.initial = QStringLiteral("E");
    c << side;
    // Joins the two inputs above into one condition on TOPLAMBEDEL. The first two arguments must
    // repeat their control names exactly.
    c << sidedAmount("edt_toplamtutar", "edt_toplamtutaryonu", "TOPLAMBEDEL");
    // These two flags carry a whole SQL condition between two columns and bind no value. SQL
    // treats a comparison with null as unknown, so a survey lacking either date meets neither
    // condition.
    c << shell::criteria::flag("chk_gec", "Keşfe Geç Gidilenler", "KESIFTARIHI <> KESIFEGIDILENTARIH");
    c << shell::criteria::flag("chk_zamaninda", "Keşfe Zamanında Gidilenler", "KESIFTARIHI = KESIFEGIDILENTARIH");
    return c;
}

}  // namespace

shell::ReportDefinition surveyReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Keşif Raporu");
    d.objectName = kSurveyReportWindow;
    d.table = QStringLiteral("KESIFBILGILERI");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria = surveyCriteria();
    // Field names and number formats are plain ASCII, so Latin-1 is enough for them. The captions
    // hold Turkish letters and must be read as UTF-8, or they would appear garbled.
    const auto col = [](const char* field, const char* caption, const char* format = "") {
        return shell::PickerColumn{QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format)};
    };
    d.columns = {col("KAYITNO", "Kayit No"),
                 col("MUTERINO", "Müşteri No"),
                 col("MUSTERIADI", "Müşteri Adı"),
                 col("KESIFTARIHI", "K.Tah."),
                 col("KESIFIYAPAN", "K.Yapan"),
                 col("KESIFEGIDILMI", "K.G ?"),
                 col("KESIFEGIDILENTARIH", "K.G.Tah."),
                 col("TEKLIFHAZIRLANDIMI", "Teklif H.?"),
                 col("TEKLIFTARIHI", "Teklif Tah."),
                 col("SOZLESMEYAPILDIMI", "Söz.Y.?"),
                 col("SOZLESMETARIHI", "Söz.Tarihi"),
                 col("TOPLAMBEDEL", "Teklif Tutarı", "#,##0.00"),
                 col("TOPLAMRADYOTOR", "Radyatör Miktarı"),
                 col("TEL1", "Telefon 1"),
                 col("TEL2", "Telefon 2"),
                 col("TEL3", "Telefon 3"),
                 col("CEPTEL", "Cep Telefonu"),
                 col("KAYITNOTU", "Kayıt Notu"),
                 col("KAYITTARIHI", "Kayıt Tarihi"),
                 col("DAIRENO", "Daire No"),
                 col("KAPINO", "Kapı No"),
                 col("SOKAK", "Sokak"),
                 col("CADDE", "Cadde"),
                 col("MAHAHALLE", "Mahalle"),
                 col("ILCE", "İlçe"),
                 col("IL", "İl"),
                 col("KAYDIALAN", "Kaydı Alan"),
                 col("OZELKOD1", "Özel Kod"),
                 col("GELISSEKLI", "Geliş Şekli"),
                 col("REFERANS", "Referans")};
    d.noSort = QString();
    // Sorting is not tied to the visible columns: SOZLESMENO and KOMBI can order the report
    // although the list above does not show them.
    d.sortColumns = {QStringLiteral("MUSTERIADI"),         QStringLiteral("KAYDIALAN"),
                     QStringLiteral("KAYITTARIHI"),        QStringLiteral("KESIFIYAPAN"),
                     QStringLiteral("KESIFTARIHI"),        QStringLiteral("TEKLIFTARIHI"),
                     QStringLiteral("KESIFEGIDILENTARIH"), QStringLiteral("SOZLESMETARIHI"),
                     QStringLiteral("SOZLESMENO"),         QStringLiteral("KAYITNO"),
                     QStringLiteral("TOPLAMBEDEL"),        QStringLiteral("KOMBI")};
    // Each total is a control name, a caption and an SQL aggregate. `sum` passes over nulls, so
    // prices of 1000, null and 2500 give 3500, while a selection with no rows gives null rather
    // than 0.
    d.totals = {{QStringLiteral("edt_toplamsozlesme"), QStringLiteral("Toplam Sözleşme Tutarı"),
                 QStringLiteral("sum(TOPLAMBEDEL)")},
                {QStringLiteral("edt_toplamradyator"), QStringLiteral("Toplam Radyatör Miktarı"),
                 QStringLiteral("sum(TOPLAMRADYOTOR)")}};
    d.layouts = {{QStringLiteral("Kesif Raporu"), kSurveyReportLayout}};
    d.layoutFile = QStringLiteral("KESIFRAPORTABLOAYAR.ini");
    return d;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{kSurveyReportWindow, [] { return surveyReportDefinition(); }};
}  // namespace

}  // namespace nor::contracts
