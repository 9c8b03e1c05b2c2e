/*
 * Describes the property report as data and builds the statements that fill it.
 * realEstateReportDefinition() puts together the criteria, the list columns, the sort choices, the
 * totals and the print layouts, taking headings and column types from RealEstateBook::records().
 * RealEstateReportQuery adds the sort direction to the common listing and builds a second listing
 * for the grid's own filter. The same definition is also handed to a registration object at the
 * end, so a change to a total or its currency column concerns the money rules as well.
 */
#include "realestatereport.h"

#include "reportmoneyrules.h"

#include "realestatebook.h"

namespace nor::realestate {

namespace {

// The columns the list shows from the start, in their order.
const char* const kShownColumns[] = {
    "KAYITNO",
    "EMLAKKODU",
    "SATANTARIH",
    "SATANCARIUNVAN",
    "SATANTUTAR",
    "PARABIRIMI",
    "EMLAKADI",
    "EMLAKTURU",
    "EMLAKDURUMU",
    "SATISIYAPAN",
    "KOMISYONTUTARI",
    "ILI",
    "ILCE",
    "ODEMESEKLI",
    "EMLAKFIYATI",
    "PAZARLIKFIYATI",
    "AIDATTUTARI",
    "DEPOZITO",
    "DEPOZITOPARABIRIMI",
    "MASRAFTUTARI",
    "MASRAFACIKLAMA",
    "SATANCARIKODU",
    "SATANPESINAT",
    "SATANKALAN",
    "ALANCARIKODU",
    "ALANCARIUNVAN",
    "ALANTUTAR",
    "ALANBANKA",
    "ALANPESINAT",
    "ALANCEK",
    "ALANSENET",
    "ALANKALAN",
    "ALANTARIH",
    "NOTERSATISIYAPILDIMI",
    "TAPUSATISIYAPILDIMI",
    "NOTERADI",
    "NOTERYEVMIYENO",
    "NOTERTARIHI",
    "TAPUDAIRESIADI",
    "TAPUSATISTARIHI",
    "ACIKLAMA",
    "OZELKODU1",
    "OZELKODU2",
    "OZELKODU3",
    "KAYDIALAN",
    "SONDEGISTIREN",
    "DEGISTIRMETARIHI",
    "KOMORANI",
    "KOMKDVORANI",
    "KOMKDVTUTARI",
    "HIZMETKDVORANI",
    "HIZMETKDVTUTARI",
    "HIZMETGENELTOPLAM",
    "SATICIPERSONELKODU",
    "SATICIPERSONELADI",
    "SATICIPERSONELPRIMI",
    "SATICIPERSONELHIZMETPRIMI",
    "SATICIPERSONELPRIMORANI",
    "SATICIPERSONELHIZMETPORANI",
    "PERSONELPRIMSEKLI",
    "PERSONELHIZMETPRIMSEKLI",
    "PERSONELPRIMISLE",
    "PERSONELHIZMETPRIMIISLE",
    "ALICIHIZMETCARIYEISLE",
    "HIZMETTUTARI",
    "KOMSGENELTOPLAM",
    "KOMISYONHESAPLAMASEKLI",
};

// The columns "Sıralama Seçin" offers, in its order.
const char* const kSortColumns[] = {
    "EMLAKKODU",
    "EMLAKADI",
    "EMLAKTURU",
    "EMLAKDURUMU",
    "EMLAKISLEMTURU",
    "KAYITTURU",
    "KAYITTARIHI",
    "APARTMANADI",
    "KAPINO",
    "ADRESI",
    "SEMT",
    "CADDE",
    "MAHALLE",
    "SOKAGI",
    "ILI",
    "ILCE",
    "ULKE",
    "ADA",
    "PAFTA",
    "PARSEL",
    "NIZAM",
    "CARPANI",
    "ODASAYISI",
    "KATI",
    "KATSAYISI",
    "SINIFI",
    "ULASIMSEKLI",
    "IMARDURUMU",
    "BINANINYASI",
    "BINANINNEVI",
    "ISINMASEKLI",
    "BOSMU",
    "DUVARLAR",
    "ZEMIN",
    "CEPHE",
    "DOGRAMASI",
    "PENCERE",
    "BUYUKLUGU",
    "MERKEZEUZAKLIK",
    "OKULUZAKLIK",
    "AVMUZAKLIK",
    "HAVAALANIUZAKLIK",
    "HASTANEUZAKLIK",
    "DENIZEUZAKLIK",
    "YOL1UZAKLIK",
    "YOL2UZAKLIK",
    "ASANSOR",
    "CATIKATI",
    "KOMURLUK",
    "KILER",
    "DIAFON",
    "KAMERASISTEMI",
    "UYDUSISTEMI",
    "KABLOLUTV",
    "INTERNET",
    "OTOPARKSEKLI",
    "GUVENLIK",
    "KAPICI",
    "GUNESENERJISI",
    "SUDEPOSU",
    "KOMBI",
    "SPORSALONU",
    "HAVUZ",
    "REZIDANS",
    "REZIDANSADI",
    "VITRIN",
    "AVIZE",
    "VESTIYER",
    "LANBIRI",
    "TAVANDURUMU",
    "CATIDURUMU",
    "ANAHTARDURUMU",
    "BAHCE",
    "HIRAFOR",
    "ISIYALITIM",
    "PVCDOGRAMA",
    "SIDING",
    "SITEICINDE",
    "KREDIDURUMU",
    "KEFILISTENIYORMU",
    "ODEMESEKLI",
    "EMLAKFIYATI",
    "PAZARLIKFIYATI",
    "PARABIRIMI",
    "AIDATTUTARI",
    "DEPOZITO",
    "DEPOZITOPARABIRIMI",
    "KOMISYONTUTARI",
    "MASRAFTUTARI",
    "MASRAFACIKLAMA",
    "SATANCARIKODU",
    "SATANCARIUNVAN",
    "SATANTUTAR",
    "SATANPESINAT",
    "SATANBANKA",
    "SATANCEK",
    "SATANSENET",
    "SATANKALAN",
    "SATANTARIH",
    "ALANCARIKODU",
    "ALANCARIUNVAN",
    "ALANTUTAR",
    "ALANBANKA",
    "ALANPESINAT",
    "ALANCEK",
    "ALANSENET",
    "ALANKALAN",
    "ALANTARIH",
    "NOTERSATISIYAPILDIMI",
    "TAPUSATISIYAPILDIMI",
    "NOTERADI",
    "NOTERYEVMIYENO",
    "NOTERTARIHI",
    "TAPUDAIRESIADI",
    "TAPUSATISTARIHI",
    "KREDIBORCUVARMI",
    "KREDIBORCTUTARI",
    "IPOTEKVARMI",
    "IPOTEKKOYAN",
    "VEKALETVARMI",
    "VEKALETTARIHI",
    "VEKALETNOTERADI",
    "VEKALETNOTERNO",
    "ORTAKSAYISI",
    "ORTAKACIKLAMA",
    "EMLAKTOPLAMM2",
    "SALONSALONSAYISI",
    "SALON1M2",
    "SALON2M2",
    "EBEVEYINODASIM2",
    "OTURMAODASIM2",
    "ODA1M2",
    "ODA2M2",
    "ODA3M2",
    "COCUKODASIM2",
    "MUTFAKM2",
    "BANYO1M1",
    "BANYO2M2",
    "BALKON1M2",
    "BALKON2M2",
    "EMLAKDETAYLARI",
    "ACIKLAMA",
    "OZELKODU1",
    "OZELKODU2",
    "OZELKODU3",
    "KAYDIALAN",
    "SATISIYAPAN",
    "SONDEGISTIREN",
    "DEGISTIRMETARIHI",
    "SATANCH",
    "SATANPESINATATMA",
    "ALANCH",
    "ALANPESINATATMA",
    "DEPOZITOKASAATMA",
    "KOMORANI",
    "KOMKDVORANI",
    "KOMKDVTUTARI",
    "HIZMETKDVORANI",
    "HIZMETKDVTUTARI",
    "HIZMETGENELTOPLAM",
    "SATICIPERSONELKODU",
    "SATICIPERSONELADI",
    "SATICIPERSONELPRIMI",
    "SATICIPERSONELHIZMETPRIMI",
    "SATICIPERSONELPRIMORANI",
    "SATICIPERSONELHIZMETPORANI",
    "PERSONELPRIMSEKLI",
    "PERSONELHIZMETPRIMSEKLI",
    "PERSONELPRIMISLE",
    "PERSONELHIZMETPRIMIISLE",
    "ALICIHIZMETCARIYEISLE",
    "AVUKATADI",
    "HIZMETTUTARI",
    "KOMSGENELTOPLAM",
    "KOMISYONHESAPLAMASEKLI",
};

// Finds the heading of a list column in the table description, so a caption changed there changes
// here too. A column that is unknown there, or has no caption, shows its raw name instead of an
// empty heading.
QString headingEstateReport(const QString& column)
{
    // Tested before the lookup, so the key column has this heading whatever the table description
    // says.
    if (column == QLatin1String("KAYITNO")) return QStringLiteral("Kayıt No");
    const columns::TableColumn* c = RealEstateBook::records().column(column);
    return c && !c->caption.isEmpty() ? c->caption : column;
}

}  // namespace

// Builds a new definition on every call and keeps no state. The statements further down rely on
// parts of it, above all the table and the default order.
shell::ReportDefinition realEstateReportDefinition()
{
    namespace c = shell::criteria;
    using shell::CriterionKind;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Emlak Raporları ");
    d.objectName = QStringLiteral("Tfrm_emlakraporlari");
    d.table = QStringLiteral("EMLAKLAR");
    d.keyField = QStringLiteral("KAYITNO");
    // Marks a criterion as one with a list of values to pick from, by naming its own column as the
    // source of the distinct values; distinctTable below names the table they belong to. Plain
    // c::text criteria leave that source unset here.
    const auto picked = [](shell::Criterion k) {
        k.distinctColumn = k.column;
        return k;
    };
    const auto yesNo = [](const char* name, const char* caption, const char* column) {
        shell::Criterion k = c::of(CriterionKind::Choice, name, caption, column);
        // The empty first item lets the user choose neither answer; "E" and "H" are the yes and no
        // values.
        k.items = {QString(), QStringLiteral("E"), QStringLiteral("H")};
        return k;
    };
    // The order here is the order in which the criteria are added. The five staff groups each have
    // their own pair of fields and their own column, plain for the first and with the suffixes 2
    // to 5 for the others, so a search by staff code looks only at the group it is typed in. The
    // last criterion names no column, as it concerns the order of the list and not a field.
    d.criteria << c::texts("edt_satancarikod1", "edt_satancarikod2", "Satıcı Kodu", "SATANCARIKODU")
               << c::text("edt_satancariunvan", "Satıcı Adı", "SATANCARIUNVAN")
               << c::texts("edt_alancarikod1", "edt_alancarikod2", "Alıcı Kodu", "ALANCARIKODU")
               << c::text("edt_alancariunvan", "Alıcı Adı", "ALANCARIUNVAN")
               << yesNo("cmb_notersatisi", "Noter Satışı ?", "NOTERSATISIYAPILDIMI")
               << picked(c::text("edt_noteradi", "Noter Adı", "NOTERADI"))
               << c::dates("edt_notertarihi1", "edt_notertarihi2", "Noter Tarihi", "NOTERTARIHI")
               << picked(c::text("edt_tapusatisi", "Tapu Satışı ?", "TAPUSATISIYAPILDIMI"))
               << picked(c::text("edt_tapudairesi", "Tapu Dairesi", "TAPUDAIRESIADI"))
               << picked(c::text("edt_emlakkodu", "Emlak Kodu", "EMLAKKODU"))
               << picked(c::text("edt_emlakadi", "Emlak Adı", "EMLAKADI"))
               << picked(c::text("edt_emlakturu", "Emlak Türü", "EMLAKTURU"))
               << c::texts("edt_personelkod1", "edt_personelkod2", "Satıcı P Kodu", "SATICIPERSONELKODU")
               << c::texts("edt_personelkod21", "edt_personelkod22", "Satıcı P Kodu 2", "SATICIPERSONELKODU2")
               << c::texts("edt_personelkod31", "edt_personelkod32", "Satıcı P Kodu 3", "SATICIPERSONELKODU3")
               << c::texts("edt_personelkod41", "edt_personelkod42", "Satıcı P Kodu 4", "SATICIPERSONELKODU4")
               << c::texts("edt_personelkod51", "edt_personelkod52", "Satıcı P Kodu 5", "SATICIPERSONELKODU5")
               << c::text("edt_personeladi", "Satıcı P Adı", "SATICIPERSONELADI")
               << yesNo("cmb_komtahsil", "Kom. Tahsil Edildimi", "KOMTAHSILEDILDIMI")
               << yesNo("cmb_hizbedelitahsil", "Hiz. Bedeli Tahsil Edildimi", "HIZBEDELITAHSILEDILDIMI")
               << c::dates("edt_satantarih1", "edt_satantarih2", "Satan Tarih", "SATANTARIH")
               << c::dates("edt_alantarih1", "edt_alantarih2", "Alan Tarih", "ALANTARIH")
               << c::of(CriterionKind::Option, "chk_artanazalan", "Artan - Azalan");
    const QString amount = QStringLiteral("#,###.00");
    for (const char* column : kShownColumns) {
        const QString name = QString::fromLatin1(column);
        // Null when the table description lacks the column; the column is then still listed, under
        // its raw name and without a number format.
        const columns::TableColumn* t = RealEstateBook::records().column(name);
        // The amount format is for numeric columns that are neither a rate nor the key. A numeric
        // SATANTUTAR gets it, KOMKDVORANI is left out by its ending "ORANI", and KAYITNO is
        // excluded by name because a record number must not be shown with decimals. A new rate
        // column needs a name ending in "ORANI", or it is formatted as money.
        const bool money = t && t->type == columns::ColumnType::Number && !name.endsWith(QLatin1String("ORANI")) &&
                           name != QLatin1String("KAYITNO");
        d.columns.append({name, headingEstateReport(name), money ? amount : QString()});
    }
    d.noSort = QString();
    // The sort list is much longer than the shown list, so the report can be ordered by a column
    // that is not visible at the start.
    for (const char* column : kSortColumns) d.sortColumns << QString::fromLatin1(column);
    // Gives the listing an order when the user picks none, which matters because listele() puts a
    // direction after it.
    d.defaultOrder = QStringLiteral("KAYITNO");
    d.countCaption = QString();
    // The %1 is the place for the number of records and must stay in the text.
    d.countText = QStringLiteral("Kayıt Sayısı = %1");
    d.layouts = {{QStringLiteral("Emlak Raporu 1"), kPropertyReportLayout1},
                 {QStringLiteral("Emlak Raporu 2"), kPropertyReportLayout2},
                 {QStringLiteral("Emlak Raporu 3"), kPropertyReportLayout3}};
    // Three sums and one count. Every column summed here also has an entry in summaryRules below;
    // a further money sum needs one too, or amounts in different currencies would be added as if
    // they were one.
    d.footer = {{QStringLiteral("SATANTUTAR"), SummaryKind::Sum, amount},
                {QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("KOMISYONTUTARI"), SummaryKind::Sum, amount},
                {QStringLiteral("EMLAKFIYATI"), SummaryKind::Sum, amount}};
    // Copied after the footer is complete, so each group shows the same totals as the whole list.
    d.groupFooter = d.footer;
    // A property keeps its price, its sale and its commission each in a currency of its own.
    for (const auto& [field, currency] :
         {std::pair{"SATANTUTAR", "SATANPARABIRIMI"}, std::pair{"KOMISYONTUTARI", "KOMISYONPARABIRIMI"},
          std::pair{"EMLAKFIYATI", "PARABIRIMI"}})
        d.summaryRules.insert(QString::fromLatin1(field),
                              sumInOwnCurrency(QString::fromLatin1(field), QString::fromLatin1(currency)));
    d.layoutFile = QStringLiteral("EMLAKRAPTABLOAYAR.ini");
    d.distinctTable = QStringLiteral("EMLAKLAR");
    d.exportCaption = QStringLiteral("Dışarıya Aktar");
    d.reportMenu = QStringLiteral("Rapor");
    d.closeCommand = shell::shared::close();
    return d;
}

// Takes the common report statement and changes nothing but its direction.
columns::ListStatement RealEstateReportQuery::listele(const shell::CriteriaValues& values)
{
    columns::ListStatement s = shell::ReportQuery::listele(values);
    // Added at the very end of the text, so the base statement has to finish with its order by
    // column. Anything appended after that column, a row limit for instance, would break the SQL.
    // With several sort columns the direction would apply to the last one alone.
    s.sql += values.ticked(kDescending) ? QStringLiteral(" desc") : QStringLiteral(" asc");
    return s;
}

// Lists the records that match the filter set in the grid. It starts from the whole table of the
// company and does not take the report's criteria, and it sets no order of its own.
columns::ListStatement RealEstateReportQuery::gridFilterListing(const GridFilter::Sql& filter) const
{
    columns::ListStatement s;
    // All columns are selected, so the currency columns needed by the totals come along.
    s.sql = QStringLiteral("select * from EMLAKLAR where SIRKETKODU = :company");
    s.params = filter.params;
    // Inserted after the filter's own parameters were copied, so the company always comes from the
    // context: a filter parameter with the same name would be overwritten.
    s.params.insert(QStringLiteral("company"), context().aktifsirketkodu);
    // The company condition is already in place, so the filter is joined with "and"; an empty
    // filter adds nothing and lists every record of the company.
    if (!filter.sql.isEmpty()) s.sql += QStringLiteral(" and ") + filter.sql;
    return s;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_emlakraporlari", [] { return realEstateReportDefinition(); }};
}  // namespace

}  // namespace nor::realestate
