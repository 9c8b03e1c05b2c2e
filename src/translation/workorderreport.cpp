/*
 * Describes the work-order report and the work-order search window as data for the shared shell
 * windows, and settles the order of the report's rows. Both definitions read ISPROGRAMI by KAYITNO
 * and take their columns from WorkOrderLists::stateColumns(), so a change to that list shows in
 * both. WorkOrderReportQuery lets the base class build the statement and then only completes its
 * ordering. A static object at the end registers the report definition under its window name.
 */
#include "workorderreport.h"

#include "reportmoneyrules.h"

#include "workorderlists.h"

namespace nor::translation {

shell::ReportDefinition workOrderReportDefinition()
{
    namespace c = shell::criteria;
    shell::ReportDefinition d;
    d.title = QStringLiteral("İş Programı Raporu");
    // The registration at the end of the file repeats this name as a literal, so a rename has to
    // change both.
    d.objectName = QStringLiteral("Tfrm_isprogramiraporu");
    d.table = QStringLiteral("ISPROGRAMI");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << c::dates("edt_baslamatarihi1", "edt_baslamatarihi2", "Baş.Tarihi", "BASLAMATARIHI")
               << c::dates("edt_bitistarihi1", "edt_bitistarihi2", "Bit.Tarihi", "BITISTARIHI")
               << c::dates("edt_islemtarihi1", "edt_islemtarihi2", "Kayıt Tarihi", "ISLEMTARIHI");
    // These three criteria also carry a distinctColumn, which goes with the distinctTable set
    // further down; the staff name and customer criteria have none.
    for (const auto& [name, caption, column] : {std::tuple{"edt_personeltanimi", "Personel Tanımı", "PERSONELTANIMI"},
                                                std::tuple{"edt_isturu", "İş Tanımı", "ISTURU"},
                                                std::tuple{"edt_evrakkayitturu", "Ref.Türü", "EVRAKKAYITTURU"}}) {
        shell::Criterion t = c::text(name, caption, column);
        t.distinctColumn = QString::fromLatin1(column);
        d.criteria << t;
    }
    shell::Criterion result = c::of(shell::CriterionKind::Choice, "cmb_sonuc", "Sonuc", "SONUC");
    result.items = {QString(), QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLIYOR"), QStringLiteral("ERTELENDI"),
                    QStringLiteral("İPTAL")};
    d.criteria << result << c::text("edt_personeladi", "Personel Adı", "PERSONELADI")
               << c::text("edt_cariunvan", "Müşteri Adı", "CARIUNVAN");
    // Only HAKEDIS gets a number format; the other columns pass an empty one.
    for (const auto& [field, caption] : WorkOrderLists::stateColumns())
        d.columns.append({field, caption, field == QLatin1String("HAKEDIS") ? QStringLiteral("#,###.00") : QString()});
    d.countCaption = QStringLiteral("Kayıt :");
    d.countText = QStringLiteral("%1 Adet");
    d.distinctTable = QStringLiteral("ISPROGRAMI");
    return d;
}

// Puts the key column first, then the shared columns without the two time columns. Search names
// and captions contain Turkish letters such as ü and İ, so they go through fromUtf8; reading them
// as Latin-1 would garble them.
shell::PickerDefinition workOrderPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("İş Programı Ara");
    d.table = QStringLiteral("ISPROGRAMI");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("K.No")}};
    for (const auto& [field, caption] : WorkOrderLists::stateColumns()) {
        // The picker shows the start and end times beside the days.
        if (field == QLatin1String("BASLAMASAATI") || field == QLatin1String("BITISSAATI")) continue;
        d.columns.append({field, caption, {}});
    }
    // The search columns as the box offers them ("Günsayisi", "İsturu" and
    // "İslemtarihi" search GUNSAYISI, ISTURU and ISLEMTARIHI).
    for (const char* c :
         {"Kayitno",       "Carikod",       "Cariunvan",     "Evrakno",        "Evraktarihi",   "SIKAYET",
          "URUNDURUMU",    "COZUM",         "DEGERLENDIRME", "SERINO",         "MARKA",         "MODEL",
          "GARANTIDURUMU", "SIGORTADURUMU", "BOLGEKODU",     "SERVISSEKLI",    "Baslamatarihi", "Baslamasaati",
          "Bitistarihi",   "Bitissaati",    "Personelkodu",  "Personeladi",    "Hakedis",       "Hakedischatsinmi",
          "Adres",         "Tel1",          "Ceptel",        "Fisno",          "Günsayisi",     "Sonuc",
          "Aciklama",      "Evrakkayitno",  "İsturu",        "Personeltanimi", "İslemtarihi",   "Evrakkayitturu"})
        d.searchColumns << QString::fromUtf8(c);
    // Spelled exactly as in searchColumns, since the strings differ in case from the column names
    // of the table.
    d.searchColumn = QStringLiteral("Cariunvan");
    // Beside the list: what the current work order is about and how it ended.
    for (const auto& [field, caption, format] :
         {std::tuple{"KAYITNO", "İş Emri No", ""}, std::tuple{"ISLEMTARIHI", "İşlem Tarihi", ""},
          std::tuple{"ISTURU", "İş Tanımı", ""}, std::tuple{"SIKAYET", "Sorun Tanımı", ""},
          std::tuple{"ACIKLAMA", "Acıklama", ""}, std::tuple{"MARKA", "Marka", ""}, std::tuple{"MODEL", "Model", ""},
          std::tuple{"COZUM", "Cözüm", ""}, std::tuple{"HAKEDIS", "Tutar", "#,##0.00"},
          std::tuple{"SONUC", "Sonuc", ""}})
        d.detailColumns.append({QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format)});
    // This is a copy, so it has to come after the loop that fills searchColumns.
    d.moreSortable = d.searchColumns;
    d.order = QStringLiteral("ISPROGRAMI.KAYITNO");
    return d;
}

columns::ListStatement WorkOrderReportQuery::listele(const shell::CriteriaValues& values)
{
    columns::ListStatement s = shell::ReportQuery::listele(values);
    // The key order is added only when the base statement has no ordering of its own, because a
    // second "order by" would make the SQL invalid. The test is case-sensitive and looks for the
    // lower-case words with a space on each side.
    if (!s.sql.contains(QLatin1String(" order by "))) s.sql += QStringLiteral(" order by ISPROGRAMI.KAYITNO");
    return s;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_isprogramiraporu", [] { return workOrderReportDefinition(); }};
}  // namespace

}  // namespace nor::translation
