/*
 * Describes two screens over the hotel booking table as plain data: a report with its criteria,
 * columns, sort list and layouts, and a picker that finds one booking. Both functions fill a
 * definition and return it without running a query. Their columns come from the column list of
 * HotelBook, so a column added there appears in both, with the record number placed in front and
 * the company code left out. A static object at the end registers the report's definition for the
 * money rules under the report's object name.
 */
#include "bookingreport.h"

#include "reportmoneyrules.h"

#include "hotelbook.h"

namespace nor::realestate {

namespace {

// The record number has its heading fixed here and is answered before the book is asked. Other
// columns take the book's caption, or their own name when the book does not know them or has no
// caption for them, so a heading is not left blank.
QString heading(const QString& column)
{
    if (column == QLatin1String("KAYITNO")) return QStringLiteral("Kayıt No");
    const columns::TableColumn* c = HotelBook::records().column(column);
    return c && !c->caption.isEmpty() ? c->caption : column;
}

}  // namespace

shell::ReportDefinition bookingReportDefinition()
{
    namespace c = shell::criteria;
    using shell::CriterionKind;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Rezervasyon Raporları");
    // The same text is given to kRegistered1 at the end of the file; change both together.
    d.objectName = QStringLiteral("Tfrm_rezervasyonraporlari");
    d.table = QStringLiteral("OTELREZERVASYON");
    d.keyField = QStringLiteral("KAYITNO");
    // Builds a criterion with a fixed list. An empty entry is put in front of the given items, so
    // the two items of yesNo become three entries, the first of them blank.
    const auto choice = [](const char* name, const char* caption, const char* column, const QStringList& items) {
        shell::Criterion k = c::of(CriterionKind::Choice, name, caption, column);
        k.items = QStringList{QString()} + items;
        return k;
    };
    // Lets a text criterion offer the values already stored in its own column. The criterion comes
    // in by value, so the changed copy has to be used, as the list below does.
    const auto picked = [](shell::Criterion k) {
        k.distinctColumn = k.column;
        return k;
    };
    const QStringList yesNo{QStringLiteral("E"), QStringLiteral("H")};
    // The toggle names another criterion by its object name: CheckBox1 is the option added to the
    // list right after this one. Renaming one without the other breaks the link.
    shell::Criterion description = c::of(CriterionKind::TextOrContains, "edt_aciklama", "Acıklama", "ACIKLAMA");
    description.toggle = QStringLiteral("CheckBox1");
    // The last text of an entry is the table column it filters, and it decides the meaning; the
    // box names do not follow it. For example edt_cevirmen1 and edt_cevirmen2 bound OTELKOD, and
    // edt_musteriodemeyaptimi selects PARABIRIMI. Go by the column when changing a criterion.
    d.criteria << c::dates("edt_alimtarihi1", "edt_alimtarihi2", "Giriş Tarihi", "GIRISTARIHI", true)
               << c::dates("edt_teslimtarihi1", "edt_teslimtarihi2", "Çikiş Tarihi", "CIKISTARIHI", true)
               << c::numbers("edt_kayitno1", "edt_kayitno2", "Kayıt No", "KAYITNO")
               << c::dates("edt_faturatarihi1", "edt_faturatarihi2", "Fatura Tarihi", "FATURATARIHI", true)
               << c::dates("edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "VADETARIHI", true)
               << c::texts("edt_faturano1", "edt_faturano2", "Fatura No", "FATURANO")
               << c::texts("edt_carikod1", "edt_carikod2", "Müşteri Kodu", "CARIKOD")
               << c::texts("edt_cevirmen1", "edt_cevirmen2", "Otel Kodu", "OTELKOD")
               << c::texts("edt_dosyano1", "edt_dosyano2", "Voucher No", "VOUCHERNO")
               << choice("edt_sonuc", "Sonuc", "SONUC",
                         {QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLEMEDE"), QStringLiteral("İPTAL"),
                          QStringLiteral("ERTELENDİ"), QStringLiteral("DİĞER")})
               << picked(c::text("edt_turoperatoru1", "Tur Operatorü", "TUROPERATORU"))
               << picked(c::text("edt_rezturu", "Rez.Türü", "REZERVASYONTURU")) << description
               << c::of(CriterionKind::Option, "CheckBox1", "İçindeki Kelimeden Ara")
               << picked(c::text("cmd_odaturu", "Oda Türü", "ODATURU"))
               << picked(c::text("edt_ozelkod", "Özel Kod", "OZELKOD"))
               << picked(c::text("edt_musteritemsilcisi", "Müşteri Temsilcisi", "SATISTEMSILCISI"))
               << picked(c::text("cmd_odatipi", "Oda Tipi", "ODATIPI"))
               << picked(c::text("cmd_pansiyontipi", "Pansiyon Tipi", "PANSIYONTIPI"))
               << c::texts("edt_cikankarekter1", "edt_cikankarekter2", "Oda No", "ODANO")
               << c::numbers("edt_gelenkarekter1", "edt_gelenkarekter2", "Kalınan Gün", "KALINANGUN")
               << picked(c::text("edt_cariuyrugu", "Müşteri Uyruğu", "CARIUYRUGU"))
               << choice("Cmb_odemesekli", "Ödeme Şekli", "ODEMESEKLI",
                         {QStringLiteral("NAKIT"), QStringLiteral("ÇEK"), QStringLiteral("SENET"),
                          QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
                          QStringLiteral("ACIK")})
               << picked(c::text("cmb_carigelisyeri", "Geliş Yeri", "CARIGELISYERI"))
               << picked(c::text("cmb_caridonusyeri", "Dönüş Yeri", "CARIDONUSYERI"))
               << picked(c::text("cmd_otelili", "Otel İli", "OTELIL"))
               << choice("edt_faturakesildimi", "Müşteriye Fatura Kesildi mi ?", "MUSTERIFKESILDIMI", yesNo)
               << choice("edt_musteriodemeyaptimi", "Para Birimi", "PARABIRIMI",
                         {QStringLiteral("TL"), QStringLiteral("EURO"), QStringLiteral("USD")})
               << choice("edt_zamanindaisteslimmi", "Otele Ödeme Yapıldı mı?", "OTELEODEMEYAPILDIMI", yesNo)
               << choice("edt_isduzgunmu", "Otel Faturası Geldi mi?", "OTELFGELDIMI", yesNo)
               << choice("edt_iletisimkuruldumu", "Otel Faturası İşlendi mi?", "OTELFISLENDIMI", yesNo);
    // The key is appended by hand so that it comes first. The loop below does not test for it, so
    // it would show twice if the book's columns ever included KAYITNO.
    d.columns.append({QStringLiteral("KAYITNO"), heading(QStringLiteral("KAYITNO")), {}});
    const QString amount = QStringLiteral("#,##0.00");
    for (const columns::TableColumn& col : HotelBook::records().columns()) {
        if (col.name == QLatin1String("SIRKETKODU")) continue;
        // Amounts are recognised by type and by a part of their name, in upper case. A numeric
        // GENELTOPLAMTL contains TOPLAM and gets two decimals, while ODASAYISI matches none of the
        // three parts and stays unformatted. A new amount column needs one of these parts in its
        // name to be shown as money.
        const bool money = col.type == columns::ColumnType::Number &&
                           (col.name.contains(QLatin1String("TUTAR")) || col.name.contains(QLatin1String("TOPLAM")) ||
                            col.name.contains(QLatin1String("FIYATI")));
        d.columns.append({col.name, col.caption, money ? amount : QString()});
    }
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    // These names are in mixed case, unlike the upper-case names used for the criteria. A
    // case-sensitive comparison would not match "Cariunvan" with "CARIUNVAN".
    for (const char* column : {"Cariunvan",   "Carikod",    "OTELKOD",          "OTELADI",      "giristarihi",
                               "cikistarihi", "vadetarihi", "voucherno",        "Faturatarihi", "Faturano",
                               "Kayitno",     "GRUPNO",     "Aciklama",         "Ozelkod",      "GeneltoplamTL",
                               "Kdvorani",    "Kullanici",  "Degistirmetarihi", "ODEMESEKLI",   "SATISTEMSILCISI"})
        d.sortColumns << QString::fromLatin1(column);
    // Each entry is an SQL sum followed by the alias its result is returned under.
    d.groupSums = {QStringLiteral("sum(GENELTOPLAMTL) TMUSTERI"), QStringLiteral("sum(OTELGENELTOPLAMTL) TOTEL"),
                   QStringLiteral("sum(ODASAYISI) TODASAYISI")};
    d.groupLayout = kBookingGroupLayout;
    d.groupCaption = QStringLiteral("İndexe Göre Grup Rapor");
    d.countCaption = QStringLiteral("Kayıt :");
    d.countText = QStringLiteral("%1 Adet");
    d.layouts = {{QStringLiteral("Rezervasyon Raporu 1"), kBookingReportLayout1},
                 {QStringLiteral("Rezervasyon Raporu 2"), kBookingReportLayout2},
                 {QStringLiteral("Otel Müşteri Listesi"), kBookingCustomersLayout},
                 {QStringLiteral("Rezervasyon Otel Listesi"), kBookingHotelsLayout}};
    // The amount sums reuse the format of the money columns, so a total reads like the figures
    // above it; the count carries no format.
    d.footer = {{QStringLiteral("KAYITNO"), SummaryKind::Count, {}},
                {QStringLiteral("GENELTOPLAMTL"), SummaryKind::Sum, amount},
                {QStringLiteral("OTELGENELTOPLAMTL"), SummaryKind::Sum, amount}};
    // The criteria made by picked() name only a column; this is the table their values are looked
    // up in, the same one the report reads.
    d.distinctTable = QStringLiteral("OTELREZERVASYON");
    d.reportMenu = QStringLiteral("Raporlar");
    d.excelCaption = QStringLiteral("Ecxele Aktar");
    d.closeCommand = shell::shared::close();
    return d;
}

shell::PickerDefinition bookingPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Rezervasyon Kayıt Arama");
    d.table = QStringLiteral("OTELREZERVASYON");
    d.keyField = QStringLiteral("KAYITNO");
    // Keeps the leading columns in display order and also serves as the test that keeps the second
    // loop from adding them again.
    QStringList first;
    for (const char* column :
         {"KAYITNO", "VOUCHERNO", "CARIKOD", "CARIUNVAN", "OTELKOD", "OTELADI", "ODATURU", "ODATIPI", "PANSIYONTIPI",
          "GIRISTARIHI", "CIKISTARIHI", "URUNGRUPNO", "GRUPNO", "VOUCHERACIKLAMASI", "REZERVASYONTURU"}) {
        first << QString::fromLatin1(column);
        // The caption goes through heading() because KAYITNO has its own text there.
        d.columns.append({first.last(), heading(first.last()), {}});
    }
    // The remaining columns follow in the book's order. The name test is case-sensitive, so the
    // leading names must be spelled exactly as the book spells them.
    for (const columns::TableColumn& col : HotelBook::records().columns())
        if (!first.contains(col.name) && col.name != QLatin1String("SIRKETKODU"))
            d.columns.append({col.name, col.caption, {}});
    for (const char* column :
         {"turoperatoru", "rezervasyonturu", "otelkod",          "oteladi",    "odaturu",        "odatipi",
          "odano",        "odasayisi",       "pansiyontipi",     "Faturano",   "Faturatarihi",   "Carikod",
          "Cariunvan",    "Cariadres",       "Kayitno",          "Aciklama",   "Ozelkod",        "Kdvorani",
          "Kdvtutari",    "Geneltoplamtl",   "Degistirmetarihi", "Odemesekli", "Satistemsilcisi"})
        d.searchColumns << QString::fromLatin1(column);
    d.searchColumn = QStringLiteral("CARIUNVAN");
    d.anyColumnSortable = true;
    // Asked of this same definition, so it has to stay below the loops that fill its columns.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.containsOption = true;
    return d;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_rezervasyonraporlari",
                                                  [] { return bookingReportDefinition(); }};
}  // namespace

}  // namespace nor::realestate
