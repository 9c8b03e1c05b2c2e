/*
 * Describes, as plain data, the search picker for production orders and the production report,
 * both over URETIMEMRI with KAYITNO as the key. Each builder fills a fresh definition and returns
 * it by value, so a caller may change its copy without touching another's. Criteria, columns,
 * sorting, sums and layouts refer to table columns by name, so a renamed column has to be followed
 * through all of them. The registration at the end hands the report's builder to the money rules,
 * which thus work on the same definition that other callers get.
 */
#include "productionreports.h"

#include "reportmoneyrules.h"

namespace nor::production {

namespace {

using shell::Criterion;
using shell::CriterionKind;
using shell::criteria::dates;
using shell::criteria::numbers;
using shell::criteria::text;
using shell::criteria::texts;

// Works on its own copy and points distinctColumn at the criterion's own column, so the column
// must be set before the call: a criterion on RECETENO comes back with RECETENO as its distinct
// column too.
Criterion withDistinct(Criterion c)
{
    c.distinctColumn = c.column;
    return c;
}

// Two decimals with grouped thousands, so 1234.5 takes the form 1,234.50. Quantities and the
// exchange rate use it as well as amounts, so a change here reaches them too. It is defined above
// the registration at the end of the file, and statics in one source file are initialised in that
// order, so it is ready if the builder runs during start-up.
const QString kMoney = QStringLiteral("#,##0.00");

}  // namespace

// Fills the definition from top to bottom and returns it; the order of the assignments matters
// where a later one asks the definition about itself.
shell::PickerDefinition orderPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Üretim Emri Arama");
    d.table = QStringLiteral("URETIMEMRI");
    d.keyField = QStringLiteral("KAYITNO");
    // Each entry is a field, its caption and, for the requested quantity alone, a number format.
    // That pattern is a literal of its own, so changing kMoney does not change the picker.
    d.columns = {{QStringLiteral("URETIMFISNO"), QStringLiteral("Ü.FİŞ NO")},
                 {QStringLiteral("URUNKODU"), QStringLiteral("ÜRÜN KODU")},
                 {QStringLiteral("URUNADI"), QStringLiteral("ÜRÜN ADI")},
                 {QStringLiteral("URETIMACIKLAMA"), QStringLiteral("ÜRETİM ADI")},
                 {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İŞLEM TARİHİ")},
                 {QStringLiteral("ISTENENMIKTAR"), QStringLiteral("İSTENEN MİKTAR"), QStringLiteral("#,##0.00")},
                 {QStringLiteral("SONUC"), QStringLiteral("SONUÇ")}};
    // Each of these is also a grid column, so the text that matched a search can be seen in the
    // row. The date and the quantity are left out.
    d.searchColumns = {QStringLiteral("URETIMFISNO"), QStringLiteral("URUNADI"), QStringLiteral("URETIMACIKLAMA"),
                       QStringLiteral("URUNKODU"), QStringLiteral("SONUC")};
    d.searchColumn = QStringLiteral("URUNADI");
    // gridFields() is asked of the definition as filled so far, so this has to stay below the
    // assignment of the columns; moved above it, there would be no grid fields to give.
    d.moreSearchable = d.gridFields();
    // The highest record number comes first: 12, 11, 10.
    d.order = QStringLiteral("KAYITNO desc");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.rightsModule = QStringLiteral("uretimemri");
    return d;
}

// Criteria are appended in three batches to one list, so their order in the code is their order in
// the report; columns, sorting, sums and layouts follow as separate lists.
shell::ReportDefinition productionReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Üretim Raporu");
    // The registration at the end of the file repeats this name as its first argument; change the
    // two together.
    d.objectName = QStringLiteral("Tfrm_uretimrapor");
    d.table = QStringLiteral("URETIMEMRI");
    d.keyField = QStringLiteral("KAYITNO");
    // Names the same table as d.table but in lower case, so an exact text comparison of the two
    // would not match.
    d.distinctTable = QStringLiteral("uretimemri");
    // Built apart from the chain below because its items must be filled in first. The list stores
    // a copy when it is appended, so a change made to sonuc after that point would not reach the
    // report.
    Criterion sonuc = withDistinct(shell::criteria::of(CriterionKind::Choice, "cmb_sonuc", "Sonuc", "SONUC"));
    // ÜRETİMDE, ONAY BEKLİYOR, TAMAMLANDI and İPTAL are spelled as in the ProductionOrders status
    // constants, dotted capital İ included. Keep them identical, since a filter with another
    // spelling would not equal the SONUC that orders carry.
    sonuc.items = {QString(),
                   QStringLiteral("ÜRETİMDE"),
                   QStringLiteral("ONAY BEKLİYOR"),
                   QStringLiteral("TAMAMLANDI"),
                   QStringLiteral("İPTAL"),
                   QStringLiteral("ERTELENDİ"),
                   QStringLiteral("DİĞER")};
    d.criteria << withDistinct(text("edt_receteno", "Recete No", "RECETENO"))
               << withDistinct(text("edt_makinaadi", "Makina Adı", "MAKINAADI"));
    // Here two edit names share one column as the two ends of a range, so each name must be unique
    // while the column is given once.
    d.criteria << dates("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI", true)
               << dates("edt_baslamatarihi1", "edt_baslamatarihi2", "Başlama Tarihi", "BASLAMATARIHI", true)
               << dates("edt_bitistarihi1", "edt_bitistarihi2", "Bitiş Tarihi", "BITISTARIHI", true)
               << dates("edt_siparistarihi1", "edt_siparistarihi2", "Sipariş Tarihi", "SIPARISTARIHI", true)
               << texts("edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO")
               << numbers("edt_kayitno1", "edt_kayitno2", "Kayıt No", "KAYITNO")
               << numbers("edt_miktar1", "edt_miktar2", "Miktar", "ISTENENMIKTAR")
               << texts("edt_uretimfisno1", "edt_uretimfisno2", "Ü.Fiş No", "URETIMFISNO")
               << texts("edt_uretenkodu1", "edt_uretenkodu2", "Üreten Kodu", "URETENCARIKOD")
               << texts("edt_sipverenkodu1", "edt_sipverenkodu2", "Sip.Veren Kodu", "SIPARISCARIKOD");
    // The product code range is made of two separate criteria on URUNKODU with their own
    // operators, both ends included. With A100 and A200 filled in, A150 passes, and so does A1000,
    // because codes compare as text and not as numbers. Filling in one of them leaves the other
    // end open.
    d.criteria << withDistinct(text("edt_uretimadi", "Üretim Adı", "URETIMACIKLAMA"))
               << withDistinct(text("edt_uretimturu", "Üretim Türü", "URETIMTURU"))
               << text("edt_aciklama", "Acıklama", "ACIKLAMA") << shell::criteria::number("edt_kdv", "Kdv", "KDV")
               << text("edt_urunkodu1", "Ürün Kodu 1", "URUNKODU", ">=")
               << text("edt_urunkodu2", "Ürün Kodu 2", "URUNKODU", "<=") << text("edt_urunadi", "Ürün Adı", "URUNADI")
               << text("edt_marka", "Marka", "MARKA") << text("edt_parabirimi", "Para Birimi", "PARABIRIMI")
               << text("edt_sorumlu", "Ü.Sorumlusu", "URETIMSORUMLUSU") << text("edt_birim", "Birim", "BIRIM")
               << text("edt_urunturu", "Ürün Türü", "URUNTURU") << text("edt_grupkodu", "Grup Kodu", "GRUPKODU")
               << text("edt_emriveren", "Üretim Emri Veren", "URETIMEMRIVEREN") << sonuc
               << text("edt_asama", "Üretim Aşaması", "URETIMASAMASI")
               << text("edt_uretimyeri", "Üretim Yeri", "URETIMEYERI")
               << text("edt_uretimgrupkodu", "Üretim Grup Kodu", "URETIMGRUPKODU")
               << text("edt_uretimozelkod", "Üretim Özel Kodu", "URETIMOZELKOD")
               << shell::criteria::number("edt_tutar", "Tutar", "TUTAR")
               << shell::criteria::number("edt_birimfiyat", "Birim Fiyat", "BIRIMFIYAT");
    // Every column a criterion filters on is listed here too, so the value that let an order
    // through can be checked in its row. Keep that when adding a criterion, with the field spelled
    // alike in both places, as URETIMEYERI is. The third value is a format; entries without one,
    // such as the KDV rate and the machine counts, give none.
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
                 {QStringLiteral("URETIMFISNO"), QStringLiteral("Ü.Fiş No")},
                 {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
                 {QStringLiteral("SONUC"), QStringLiteral("Sonuç")},
                 {QStringLiteral("BASLAMATARIHI"), QStringLiteral("Başlama Tarihi")},
                 {QStringLiteral("BITISTARIHI"), QStringLiteral("Bitiş Tarihi")},
                 {QStringLiteral("URUNKODU"), QStringLiteral("Ürün Kodu")},
                 {QStringLiteral("URUNADI"), QStringLiteral("Ürün Adı")},
                 {QStringLiteral("URUNTURU"), QStringLiteral("Ürün Türü")},
                 {QStringLiteral("URETIMTURU"), QStringLiteral("Üretim Türü")},
                 {QStringLiteral("URETIMGRUPKODU"), QStringLiteral("Üretim Grup Kodu")},
                 {QStringLiteral("URETIMOZELKOD"), QStringLiteral("Üretim Özel Kodu")},
                 {QStringLiteral("URETIMASAMASI"), QStringLiteral("Üretim Aşaması")},
                 {QStringLiteral("MARKA"), QStringLiteral("Marka")},
                 {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu")},
                 {QStringLiteral("ISTENENMIKTAR"), QStringLiteral("İstenen Miktar"), kMoney},
                 {QStringLiteral("STOKKARSILANANMIKTAR"), QStringLiteral("Stoktan Karşılanan"), kMoney},
                 {QStringLiteral("EKSIKMIKTAR"), QStringLiteral("Eksik Miktar"), kMoney},
                 {QStringLiteral("URETIMMIKTARI"), QStringLiteral("Üretim Miktarı"), kMoney},
                 {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 {QStringLiteral("RECETENO"), QStringLiteral("Reçete No")},
                 {QStringLiteral("RECETEADI"), QStringLiteral("Reçete Adı")},
                 {QStringLiteral("SIPARISNO"), QStringLiteral("Sipariş No")},
                 {QStringLiteral("SIPARISTARIHI"), QStringLiteral("Sipariş Tarihi")},
                 {QStringLiteral("SIPARISCARIKOD"), QStringLiteral("Sipariş Veren Kodu")},
                 {QStringLiteral("SIPARISCARIUNVAN"), QStringLiteral("Sipariş Veren")},
                 {QStringLiteral("URETIMEMRIVEREN"), QStringLiteral("Üretim Emri Veren")},
                 {QStringLiteral("URETIMACIKLAMA"), QStringLiteral("Üretim Adı")},
                 {QStringLiteral("URETIMSORUMLUSU"), QStringLiteral("Üretim Sorumlusu")},
                 {QStringLiteral("URETIMEYERI"), QStringLiteral("Üretim Yeri")},
                 {QStringLiteral("URETENCARIKOD"), QStringLiteral("Üreten Kodu")},
                 {QStringLiteral("URETENCARIUNVAN"), QStringLiteral("Üreten")},
                 {QStringLiteral("BASLAMASAATI"), QStringLiteral("Başlama Saati")},
                 {QStringLiteral("BITISSAATI"), QStringLiteral("Bitiş Saati")},
                 {QStringLiteral("KDV"), QStringLiteral("KDV Oranı")},
                 {QStringLiteral("KDVTUTARI"), QStringLiteral("KDV Tutarı"), kMoney},
                 {QStringLiteral("BIRIMFIYAT"), QStringLiteral("Birim Fiyat"), kMoney},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kMoney},
                 {QStringLiteral("DOVIZKURU"), QStringLiteral("Döviz Kuru"), kMoney},
                 {QStringLiteral("DOVIZTUTARI"), QStringLiteral("Döviz Tutarı"), kMoney},
                 {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")},
                 {QStringLiteral("MAKINAADI"), QStringLiteral("Makina Adı")},
                 {QStringLiteral("MAKINAMIKTARI"), QStringLiteral("Makina Miktarı")},
                 {QStringLiteral("MAKINAADETI"), QStringLiteral("Makina Adedi")},
                 {QStringLiteral("TMAKINAMIKTARI"), QStringLiteral("Toplam Makina Miktarı")},
                 {QStringLiteral("AMBALAJSTOKKODU"), QStringLiteral("Ambalaj Stok Kodu")},
                 {QStringLiteral("AMBALAJSTOKADI"), QStringLiteral("Ambalaj Stok Adı")},
                 {QStringLiteral("AMBALAKBIRIMMIKTARI"), QStringLiteral("Ambalaj Birim Miktarı")},
                 {QStringLiteral("TAMBALAJMIKTARI"), QStringLiteral("Toplam Ambalaj Miktarı")}};
    // A caption and not a column name, so it is kept out of sortColumns and must not end up in an
    // order by.
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    // Only the items that name columns of the orders: the others could only be refused.
    d.sortColumns = {QStringLiteral("Kayitno"), QStringLiteral("Marka"),     QStringLiteral("GrupKodu"),
                     QStringLiteral("Birim"),   QStringLiteral("Kdvtutari"), QStringLiteral("Parabirimi"),
                     QStringLiteral("Tutar"),   QStringLiteral("Dovizkuru"), QStringLiteral("Sirketkodu")};
    // The alias is the name under which a group's sum comes back, so renaming one renames the
    // field offered to the group layout. Two orders of one group with TUTAR 100 and 250 give a
    // TTUTARI of 350; SQL's sum passes over nulls and is null itself if a group holds nothing
    // else.
    d.groupSums = {QStringLiteral("sum(TUTAR) as TTUTARI"), QStringLiteral("sum(ISTENENMIKTAR) as TMIKTAR")};
    d.groupLayout = QStringLiteral("uretimgrupraporu1.frf");
    d.groupCaption = QStringLiteral("İndexe Göre Grup Raporları");
    // The same expressions as in groupSums, without aliases, so group figures add up to the total:
    // groups of 350 and 50 against 400. Change both lists together. Over no rows SQL's sum gives
    // null, not 0.
    d.totals = {{QStringLiteral("edt_uretimtutari"), QStringLiteral("Üretim Tutarı"), QStringLiteral("sum(TUTAR)")},
                {QStringLiteral("edt_uretilenmiktar"), QStringLiteral("Üretilen Miktar"),
                 QStringLiteral("sum(ISTENENMIKTAR)")}};
    // Each pair is the caption and the layout file it stands for. The group layout is set apart in
    // groupLayout because it prints grouped sums and not single orders.
    d.layouts = {{QStringLiteral("Üretim Raporu 1"), QStringLiteral("uretimraporu1.frf")},
                 {QStringLiteral("Üretim Raporu 2"), QStringLiteral("uretimraporu2.frf")},
                 {QStringLiteral("Üretim Raporu 3"), QStringLiteral("uretimraporu3.frf")}};
    d.layoutFile = QStringLiteral("URETIMRAPORTABLOAYAR.ini");
    return d;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_uretimrapor", [] { return productionReportDefinition(); }};
}  // namespace

}  // namespace nor::production
