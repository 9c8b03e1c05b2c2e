/*
 * Describes a filterable report over the table SOZLESME and derives grouped statements from it.
 * definitionFor() assembles the criteria, grid columns, sort columns and totals, and the
 * constructor hands the result to the ReportQuery base, which holds the filter state. The money
 * flag passed in decides both the columns and the totals, and the object keeps it for later
 * questions. groupBy() rewrites the statement the base returns from fromWhere() and reuses its
 * params(), so the groups cover the same contracts as the listing. A static object at the end
 * registers the definition with money for the money rules at program start.
 */
#include "contractreports.h"

#include "reportmoneyrules.h"

#include "contractbook.h"
#include "sqltext.h"

namespace nor::contracts {

namespace {

using shell::Criterion;
using shell::CriterionKind;
using shell::criteria::dates;
using shell::criteria::number;
using shell::criteria::of;
using shell::criteria::text;
using shell::criteria::texts;

// Thousands separators and two decimals, for the amount columns of the grid. Counts such as
// SENETSAYISI are given no format.
const QString kMoney = QStringLiteral("#,##0.00");

// Takes the criterion by value and returns the changed copy, so it can wrap a builder call in
// place. `alsoFills` names a second box; where it is left out the criterion gets an empty name
// there.
Criterion withDistinct(Criterion c, const char* column, const char* alsoFills = "")
{
    c.distinctColumn = QString::fromLatin1(column);
    c.distinctAlsoFills = QString::fromLatin1(alsoFills);
    return c;
}

// A list box over one column. The lists passed in this code begin with an empty entry, so a user
// can go back to having chosen nothing.
Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    Criterion c = of(CriterionKind::Choice, name, caption, column);
    c.items = items;
    return c;
}

// For columns queried with the whole word. The columns queried with a single letter take eh()
// instead, and the two lists are not interchangeable because the item text itself is the value
// chosen.
QStringList yesNo()
{
    return {QString(), QStringLiteral("Evet"), QStringLiteral("Hayır")};
}

QStringList eh()
{
    return {QString(), QStringLiteral("E"), QStringLiteral("H")};
}

// A text compared as typed, or found anywhere in the column while its
// "İçindeki Kelime İle Ara" tick is on (an escaped pattern, bound).
QList<Criterion> containing(const char* name, const char* caption, const char* column, const char* tick)
{
    // The toggle holds the name of the tick box made below. The two are linked by that name alone,
    // so both must be built from the same `tick`.
    Criterion c = of(CriterionKind::TextOrContains, name, caption, column);
    c.toggle = QString::fromLatin1(tick);
    Criterion t = of(CriterionKind::Option, tick, "İçindeki Kelime İle Ara");
    // The text box comes first and its tick last. contractCriteria() counts on this order when it
    // adjusts the pair for ACIKLAMA by position.
    return {c, t};
}

// A tick box that brings a ready condition instead of a typed value. The condition is literal SQL
// from this code; values it needs are named in it with a colon and supplied through `params` under
// the same names, without the colon.
Criterion fixed(const char* tick, const char* caption, const char* condition, const QVariantHash& params = {})
{
    return shell::criteria::flag(tick, caption, condition, params);
}

// Collects the criteria in the order they are appended. The box names are more than labels: the
// toggles, the paired salesman boxes and sidedAmount() refer to other boxes by these names, so
// renaming one means renaming it everywhere it is mentioned.
QList<Criterion> contractCriteria()
{
    QList<Criterion> c;
    // Range and containment builders return several criteria at once and go through this helper,
    // while single criteria are appended directly.
    const auto add = [&c](const QList<Criterion>& more) { c << more; };
    // Genel Bilgiler
    add(texts("edt_sozlesmeno1", "edt_sozlesmeno2", "Sozlesme No", "SOZLESMENO"));
    add(texts("edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKOD"));
    QList<Criterion> salesman = texts("edt_yetkili1", "edt_yetkili2", "Satış Temsilcisi", "YETKILI");
    // A value picked for the first box is also meant for the second, so one pick gives a range
    // holding just that salesman. The second box names no partner and can be changed alone to
    // widen the range. The indexes rely on texts() returning the lower box first.
    salesman[0] = withDistinct(salesman[0], "YETKILI", "edt_yetkili2");
    salesman[1] = withDistinct(salesman[1], "YETKILI");
    add(salesman);
    c << withDistinct(number("edt_bolge", "Bölge", "BOLGE"), "BOLGE");
    add(containing("edt_adres", "Adres", "ADRES", "chk_adresicinde"));
    c << text("edt_servisadi", "Servis Adı", "SERVISADI");
    c << withDistinct(text("edt_muhendis", "Mühendis", "MUHENDISADI"), "MUHENDISADI");
    c << text("edt_rvana", "R.Vana", "RVANA");
    c << withDistinct(text("edt_il", "İl", "CARIIL"), "CARIIL");
    c << withDistinct(text("edt_ilce", "İlçe", "CARIILCE"), "CARIILCE");
    c << text("edt_dvana", "D.Vana", "DVANA");
    // The states come from ContractBook, with an empty entry in front, so a state added there
    // appears here without a second list to keep in step.
    c << withDistinct(choice("cmb_sonuc", "Sonuc", "SONUC", QStringList{QString()} + ContractBook::states()), "SONUC");
    add(dates("edt_sozlesmetarihi1", "edt_sozlesmetarihi2", "Sözleşme Tarihi", "SOZLESMETARIHI", true));
    add(dates("edt_isebaslama1", "edt_isebaslama2", "İşe Baş.Tarihi", "ISEBASLAMATARIHI", true));
    add(dates("edt_gazacma1", "edt_gazacma2", "Gaz Açma Tarihi", "GAZACMATARIHI", true));
    // Compared as a minimum: 8 finds contracts with 8 radiators or more. The other number boxes
    // pass no operator of their own.
    c << number("edt_toplamradyator", "Top.Radyatör", "TOPLAMRADYOTOR", ">=");
    c << text("edt_radyatormarkasi", "Rad.Markası", "RADYATORMARKASI");
    c << withDistinct(text("edt_kombi", "Cihaz Adı", "KOMBI"), "KOMBI");
    c << withDistinct(text("edt_cihazmarkasi", "Cihaz Markası", "CIHAZMARKASI"), "CIHAZMARKASI");
    c << text("edt_yapanusta", "Daireici Ustası", "YAPANUSTA");
    c << text("edt_kolonusta", "Kolon Ustası", "KOLONUSTAADI");
    c << text("edt_tesisatno", "Tesisat No", "TESISATNO");
    c << text("edt_katkaloriferi", "KatKaloriferi", "KATKALORIFERI");
    c << text("edt_daireici", "Daire İçi", "DAIREICI");
    c << text("edt_kombimontaj", "Kombi Mon.", "KOMBIMONTAJ");
    c << text("edt_radyatormontaji", "Rad. Mon.", "RADYATORMONTAJI");
    c << text("edt_tadilat", "Teknik Tadilat", "TADILAT");
    c << text("edt_kolon", "Kolon", "KOLON");
    c << text("edt_grupsayisi", "Grup Sayısı", "GRUPSAYISI");
    c << text("edt_sutesisati", "Su Tesisatı", "SUTESISATI");
    c << number("edt_senetsayisi", "Senet Sayısı", "SENETSAYISI");
    c << number("edt_daireiciagiz", "Daire İçi Ağız", "DAIREICIAGIZ");
    c << choice("cmb_sayac", "Sayac ", "SAYACDURUMU",
                {QString(), QStringLiteral("İgdaş"), QStringLiteral("Palgaz"), QStringLiteral("İzmirgaz"),
                 QStringLiteral("Bursagaz"), QStringLiteral("Samgaz"), QStringLiteral("Firma")});
    c << choice("cmb_alarm", "Alarm Cihazı", "ALARMCIHAZDURUMU", yesNo());
    c << choice("cmb_selonoit", "Selonoit Vana", "SELONOITVANADURUMU", yesNo());
    c << choice("cmb_regulator", "Regülatör", "REGULATORDURUMU", yesNo());
    c << text("edt_projeverildi", "Proje Verildi mı?", "PROJEVERILDIMI");
    c << text("edt_projeonayi", "Proje Onaylandı m?", "PROJEONAYI");
    c << text("edt_projecizildi", "Proje Cizildi mı?", "PROJECIZILDIMI");
    c << text("edt_roleve", "Roleve Çıkarıldı mı?", "ROLEVEDURUMU");
    c << text("edt_sozlesmedurumu", "Sözleşme Yapıldı mı?", "SOZLESMEDURUMU");
    c << text("edt_sigorta", "Sıgorta Yapıldı mı?", "SIGORTADURUMU");
    c << text("edt_gazverildi", "Gaz Verildi mı?", "GAZVERILDIMI");
    c << text("edt_devreyealma", "Devreye Alındı mı? ", "DEVREYEALMADURUMU");
    c << text("edt_fulltesisat", "Full Tesisat", "FULLTESISAT");
    c << text("edt_sohben", "Şohben", "SOHBENMONTAJI");
    c << text("edt_klima", "Klima", "KLIMAMONTAJI");
    c << text("edt_soba", "Soba Tes.", "SOBATESISATI");
    c << text("edt_projecizimi", "Proje Cizimi", "PROJECIZIMI");
    c << text("edt_plastik", "Plastik Tesisat", "PLASTIKTESISATDURUMU");
    c << text("edt_rezerve", "Proje / Rezerve", "BASLAMATARIHIDURUMU");
    c << text("edt_daireiciolcusu", "Daireici Parmak", "DAIREICIOLCUSU");
    c << text("edt_memnuniyet", "Müşteri Memnuniyeti", "MEMNUNIYETDURUMU");
    c << text("edt_memnuniyetaciklama", "Memnüniyetsizlik Nedeni", "MEMNUNIYETACIKLAMASI");
    c << text("edt_projesorumlusu", "Proje Sorumlusu", "PROJESORUMLUSU");
    c << text("edt_projeno", "Proje No", "PROJENO");
    c << withDistinct(choice("cmb_gelissekli", "İşin Geliş Şekli", "ISINALINISSEKLI",
                             {QString(), QStringLiteral("RIROVERID"), QStringLiteral("ŞİRKET"),
                              QStringLiteral("TAVSİYE"), QStringLiteral("REKLAM")}),
                      "ISINALINISSEKLI");
    add(dates("edt_gazacrand1", "edt_gazacrand2", "Gaz Ac. Rand. Tarihi", "GAZACRANDTARIHI", true));
    add(dates("edt_roleve1", "edt_roleve2", "Roleve Tarihi", "ROLEVETARIHI", true));
    add(dates("edt_prjciz1", "edt_prjciz2", "Proje Cizim Tarihi", "PRJCIZTARIHI", true));
    add(dates("edt_prjver1", "edt_prjver2", "Proje Verme Tarihi", "PRJVERTARIHI", true));
    add(dates("edt_prjonay1", "edt_prjonay2", "Proje Onay Tarihi", "PRJONAYTARIHI", true));
    add(dates("edt_sozyap1", "edt_sozyap2", "Söz. Yapma Tarihi", "SOZYAPTARIHI", true));
    add(dates("edt_sigyap1", "edt_sigyap2", "Sig. Yapma Tarihi", "SIGYAPTARIHI", true));
    add(dates("edt_devreye1", "edt_devreye2", "Devreye Alma Tarihi", "DEVREYEALMATARIHI", true));
    add(dates("edt_kontrol1", "edt_kontrol2", "Kontrol Tarihi", "KONTROLTARIHI", true));
    c << text("edt_kontrolyapildi", "Kontrol Yapıldı mı?", "KONTROLYAPILDIMI");
    c << choice("cmb_deprem", "Deprem Sensörü", "DEPREMSENSORU", yesNo());
    c << text("edt_kolontesisati", "Kolon Tesisatı", "KOLONTESISATI");
    add(dates("edt_isbitis1", "edt_isbitis2", "İş Bitiş Tarihi", "ISBITISTARIHI", true));
    add(dates("edt_kolonbas1", "edt_kolonbas2", "Kolon Baş.Tarih", "KOLANBASTARIHI", true));
    add(dates("edt_kolonbit1", "edt_kolonbit2", "Kolon Bit.Tarih", "KOLANBITTARIHI", true));
    c << text("edt_satis", "Satış", "SATISISI");
    c << text("edt_montaj", "Montaj", "MONTAJ");
    c << choice("cmb_bakiyedurumu", "B.Durumu", "BAKIYEDURUMU",
                {QString(), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("S")});
    add(containing("edt_projeaciklama", "Proje Acıklaması", "PROJEACIKLAMA", "chk_projeaciklamaicinde"));
    c << choice("cmb_ustalarbitti", "Ustaların İşi Bitiridi mi ?", "USTALARISIBITTIRDIMI", eh());
    c << choice("cmb_ustabitti", "Dogalgaz Ustası İşi Bitiridi mi ?", "USTAISIBITTIMI", eh());
    c << choice("cmb_kolonbitti", "KolonUstası İşi Bitiridi mi ?", "KOLONISIBITTIMI", eh());
    c << choice("cmb_ekustabitti", "3.Usta İşi Bitiridi mi ?", "EKUSTAISIBITTIMI", eh());
    c << text("edt_ekusta", "Ek Usta", "EKUSTAADI");
    c << text("edt_ekustaistanimi", "İş Tanımı", "EKUSTAISTANIMI");
    c << choice("cmb_fatura", "Fatura Kesildi mi ?", "FATURAKESILDIMI", eh());
    add(dates("edt_ekustabas1", "edt_ekustabas2", "Ek Usta Baş.Tarih", "EKUSTABASLAMATARIHI", true));
    add(dates("edt_ekustabit1", "edt_ekustabit2", "Ek Usta Bit.Tarih", "EKUSTABITISTARIHI", true));
    // This box only takes the amount. The condition comes from the sidedAmount() criterion after
    // it, which reads the box again by name, so the name must be the same in both calls. The
    // balance pair below works the same way.
    c << shell::criteria::input("edt_sozlesmetutari", "Sözleşme Tutarı");
    c << sidedAmount("edt_sozlesmetutari", "cmb_sozlesmetutari", "TOPLAMBEDEL");
    c << shell::criteria::input("edt_bakiye", "Bakiye");
    c << sidedAmount("edt_bakiye", "cmb_bakiye", "BAKIYE");
    c << fixed("chk_hakedis", "Hakedişi Girilmemiş Doğalgaz  Ustalarını Getir", "HAKEDIS = 0");
    c << fixed("chk_kolonhakedis", "Hakedişi Girilmemiş Kolon Ustalarını Getir", "KOLONHAKEDIS = 0");
    // Contracts without a result are not finished either: they stay in the list.
    c << fixed("chk_tamamlanmamis", "Sonucu Tamam Olanları Getirme",
               "(SONUC is null or SONUC not in (:tamam1, :tamam2))",
               {{QStringLiteral("tamam1"), QStringLiteral("TAMAMLANDI")},
                {QStringLiteral("tamam2"), QStringLiteral("17 TAMAMLANDI")}});
    // In SQL a null compared with <> is not true, so contracts with no answer stored are not found
    // by this tick. The next criterion asks for exactly those with "is null".
    c << fixed("chk_memnuniyetfarkli", "Memnuniyeti E 'den Farklı Olanlar", "MEMNUNIYETDURUMU <> :memnun",
               {{QStringLiteral("memnun"), QStringLiteral("E")}});
    c << fixed("chk_memnuniyetbos", "Memnuniyeti Boş Olanları Getir", "MEMNUNIYETDURUMU is null");
    add(containing("edt_aciklama", "Acıklama", "ACIKLAMA", "chk_aciklamaicinde"));
    // The last entry is now the tick box that containing() has just appended, and its caption is
    // replaced. This has to stay directly after that call, because another criterion appended in
    // between would receive the caption instead.
    c.last().caption = QStringLiteral("İçindeki Kelime İle Ara ");
    // Second from the end is the text box of the same pair, which gets the pick list of stored
    // ACIKLAMA values. It depends on the pair still being the last two entries.
    c[c.size() - 2] = withDistinct(c[c.size() - 2], "ACIKLAMA");
    return c;
}

}  // namespace

// An amount compared as its side box says: "K" below, "B" above, "E" (or
// nothing chosen) equal. The side comes from a fixed list; the amount is bound.
shell::Criterion sidedAmount(const char* amountBox, const char* sideBox, const char* column)
{
    // A custom criterion holds no comparison yet. Its condition is made by the `build` function
    // when the boxes have been filled in, because the operator depends on what the side box then
    // says.
    shell::Criterion c;
    c.kind = shell::CriterionKind::Custom;
    // The suffix keeps the name apart from the input criterion of the amount box itself:
    // "edt_bakiye" holds the typed value, "edt_bakiye_k" the comparison.
    c.name = QString::fromLatin1(amountBox) + QStringLiteral("_k");
    const QString amount = QString::fromLatin1(amountBox);
    const QString side = QString::fromLatin1(sideBox);
    const QString col = QString::fromLatin1(column);
    // The names are captured as QString copies, so the function does not depend on the caller's
    // character pointers when it runs later.
    c.build = [amount, side, col](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        const QString chosen = v.text(side).trimmed().toUpper();
        // The operator can be one of three literals, so nothing typed reaches the SQL as an
        // operator. With side "B" and amount 5000 on BAKIYE the comparison is BAKIYE > 5000; " k "
        // is trimmed and raised to "K" and gives "<"; an unknown letter falls through to "=".
        const char* op = chosen == QLatin1String("K") ? "<" : chosen == QLatin1String("B") ? ">" : "=";
        // compareNumber() reports with false that it cannot use the text as a number. The
        // exception then stops the query from being built, so the list is not shown as if the
        // amount had not been entered.
        if (!k.compareNumber(col, op, v.text(amount)))
            throw shell::CriteriaError(QStringLiteral("Geçerli bir sayı giriniz"));
    };
    return c;
}

// Matched against the grid's field names by exact, case-sensitive comparison, so each name must be
// spelled as in definitionFor(). The note count, the notes and the balance state are hidden along
// with the amounts. A new grid column with money in it has to be added here as well, or it shows
// to everyone.
const QStringList& ContractReports::moneyColumns()
{
    static const QStringList columns{QStringLiteral("TOPLAMBEDEL"),  QStringLiteral("PESINAT"),
                                     QStringLiteral("SENETSAYISI"),  QStringLiteral("SENETLER"),
                                     QStringLiteral("BAKIYEDURUMU"), QStringLiteral("BAKIYE"),
                                     QStringLiteral("HAKEDIS")};
    return columns;
}

bool ContractReports::moneyShown(const shell::Rights& rights)
{
    // Has to come before the next test, which grants by the absence of a restriction: without a
    // row there is no restriction to find, and the missing row would count as permission.
    if (!rights.rowExists) return false;
    // With a row present, only one combination hides the money: OZELYETKI2 set and OZELYETKI1 not
    // set. Neither right set shows it, and OZELYETKI1 wins when both are set.
    return rights.has(shell::Right::OZELYETKI1) || !rights.has(shell::Right::OZELYETKI2);
}

// Stricter than moneyShown(): a user whose row has neither special right sees the money columns
// but may not open a contract from the list.
bool ContractReports::mayOpenContract(const shell::Rights& rights)
{
    return rights.has(shell::Right::OZELYETKI1);
}

// Depends on nothing but the flag, which lets the constructor call it before the object exists and
// lets the registration at the end call it without a database.
shell::ReportDefinition ContractReports::definitionFor(bool moneyShown)
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Sözleşme Raporu");
    d.objectName = QStringLiteral("Tfrm_sozlesmerapor");
    d.table = QStringLiteral("SOZLESME");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria = contractCriteria();
    // The full set, with the money columns in their places. The loop below removes them when
    // needed, so both variants keep the same order.
    const QList<shell::PickerColumn> all{
        {QStringLiteral("SOZLESMENO"), QStringLiteral("Sözleşme No")},
        {QStringLiteral("SOZLESMETARIHI"), QStringLiteral("Sözleşme Tarihi")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri Adı")},
        {QStringLiteral("CEPTEL"), QStringLiteral("Cep Telefonu")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("YETKILI"), QStringLiteral("Satış Temsilcisi")},
        {QStringLiteral("MUHENDISADI"), QStringLiteral("Mühendis")},
        {QStringLiteral("YAPANUSTA"), QStringLiteral("Daireici Ustası")},
        {QStringLiteral("KOLONUSTAADI"), QStringLiteral("Kolon Ustası")},
        {QStringLiteral("KOMBI"), QStringLiteral("Cihaz Adı")},
        {QStringLiteral("CIHAZMARKASI"), QStringLiteral("Cihaz Markası")},
        {QStringLiteral("RADYATORMARKASI"), QStringLiteral("Radyatör Markası")},
        {QStringLiteral("TOPLAMRADYOTOR"), QStringLiteral("Toplam Radyatör")},
        {QStringLiteral("TOPLAMBEDEL"), QStringLiteral("Sözleşme Tutarı"), kMoney},
        {QStringLiteral("PESINAT"), QStringLiteral("Peşinat"), kMoney},
        {QStringLiteral("SENETSAYISI"), QStringLiteral("Senet Sayısı")},
        {QStringLiteral("SENETLER"), QStringLiteral("Senetler")},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), kMoney},
        {QStringLiteral("BAKIYEDURUMU"), QStringLiteral("Bakiye Durumu")},
        {QStringLiteral("HAKEDIS"), QStringLiteral("Usta Hakedişi"), kMoney},
        {QStringLiteral("GAZACMATARIHI"), QStringLiteral("Gaz Açma Tarihi")},
        {QStringLiteral("SONUC"), QStringLiteral("Sonuç")},
    };
    // With money all 23 columns pass. Without it the 7 names of moneyColumns() drop out and 16
    // remain.
    for (const shell::PickerColumn& col : all)
        if (moneyShown || !moneyColumns().contains(col.field)) d.columns << col;
    d.noSort = QString();
    // The literals are joined before the split, so each piece but the last must end with a space.
    // Without it "Bakiye" and "Toplamradyotor" would become one name.
    d.sortColumns = QStringLiteral(
                        "cariunvan Tesisatno Yetkili Isebaslamatarihi Sozlesmetarihi Sozlesmeno Bakiyedurumu Bakiye "
                        "Toplamradyotor Rvana Dvana Yapanusta Kombi Radyatormarkasi Kayitno Carikod Toplambedel "
                        "Gazacmatarihi sonuc")
                        .split(QLatin1Char(' '));
    // Without money the list of totals stays empty as a whole, so the radiator and working-day
    // sums, which are not amounts, go too.
    if (moneyShown)
        d.totals = {
            {QStringLiteral("edt_toplamtutar"), QStringLiteral("Toplam Sözleşme Tutarı"),
             QStringLiteral("sum(TOPLAMBEDEL)")},
            {QStringLiteral("edt_toplamhakedis"), QStringLiteral("T.D. Usta Hakediş Tutarı"),
             QStringLiteral("sum(HAKEDIS)")},
            {QStringLiteral("edt_toplamkolon"), QStringLiteral("T. Kolon Ustası Hak.Tutarı"),
             QStringLiteral("sum(KOLONHAKEDIS)")},
            {QStringLiteral("edt_toplamprim"), QStringLiteral("Toplam Satış Pers. Primi"),
             QStringLiteral("sum(SATISCIPRIMI)")},
            {QStringLiteral("edt_toplamradyator"), QStringLiteral("Toplam Radyatör Miktarı"),
             QStringLiteral("sum(TOPLAMRADYOTOR)")},
            {QStringLiteral("edt_toplamisgunu"), QStringLiteral("D.Ustası  Çal.Gün Top."),
             QStringLiteral("sum(USTAGUNSAYISI)")},
            {QStringLiteral("edt_toplambakiye"), QStringLiteral("Toplam Bakiye"), QStringLiteral("sum(BAKIYE)")},
        };
    d.layoutFile = QStringLiteral("SOZLESMERAPTABLOAYAR.ini");
    return d;
}

const QList<ContractGroupReport>& ContractReports::groupReports()
{
    // Built once, on the first call, and shared afterwards; callers get a reference to the same
    // list each time.
    static const QList<ContractGroupReport> reports = [] {
        // Captions and titles hold Turkish letters and are read as UTF-8. Columns and layout names
        // are plain ASCII, for which Latin-1 is enough.
        const auto r = [](const char* caption, const char* column, const char* layout, const char* title) {
            return ContractGroupReport{QString::fromUtf8(caption), QString::fromLatin1(column),
                                       QString::fromLatin1(layout), QString::fromUtf8(title)};
        };
        // The columns must be written in upper case, because groupBy() raises the requested name
        // before comparing. The four date columns print on "sozlesmerapor2.frf", the others on
        // "sozlesmerapor1.frf".
        return QList<ContractGroupReport>{
            r("Ustaya Göre Rapor", "YAPANUSTA", "sozlesmerapor1.frf", "Rapor Adı : Ustaya Göre"),
            r("Satış Elemanına Göre Rapor", "YETKILI", "sozlesmerapor1.frf", "Rapor Adı : Satış Elemanına Göre"),
            r("Mühendise Göre Rapor", "MUHENDISADI", "sozlesmerapor1.frf", "Rapor Adı : Sorumlu Mühendise Göre"),
            r("Kombi Cinsine Göre Rapor", "KOMBI", "sozlesmerapor1.frf", "Rapor Adı : Kombi Cinsine Göre"),
            r("Kombi Markasına Göre Rapor", "CIHAZMARKASI", "sozlesmerapor1.frf", "Rapor Adı : Cihaz Markasına Göre"),
            r("Sözleşme Tarihine Göre Rapor", "SOZLESMETARIHI", "sozlesmerapor2.frf",
              "Rapor Adı : Sözleşme Tarihine Göre"),
            r("İşe Başlama Tarihine Göre Rapor", "ISEBASLAMATARIHI", "sozlesmerapor2.frf",
              "Rapor Adı : İşe Başlama Tarihine Göre"),
            r("Gaz Acma Rand. Tarihine Göre Rapor", "GAZACRANDTARIHI", "sozlesmerapor2.frf",
              "Rapor Adı : Gaz Rand. Tarihine Göre"),
            r("Gaz Acma Tarihine Göre Rapor", "GAZACMATARIHI", "sozlesmerapor2.frf",
              "Rapor Adı : Gaz Acma Tarihine Göre"),
            r("Müşteri Geliş Şekline Göre", "ISINALINISSEKLI", "sozlesmerapor1.frf",
              "Rapor Adı : İşin Geliş Şekline Göre"),
            r("Radyatör Markasına Göre Rapor", "RADYATORMARKASI", "sozlesmerapor1.frf",
              "Rapor Adı : Radyatör Markasına Göre"),
            r("Gaz Acmama Nedenine Göre", "GAZACILMAMASEBEBI", "sozlesmerapor1.frf",
              "Rapor Adı : Gaz Acılmama Nedenine Göre"),
        };
    }();
    return reports;
}

const QList<shell::PrintChoice>& ContractReports::printouts()
{
    static const QList<shell::PrintChoice> prints = [] {
        const auto p = [](const char* caption, const char* file) {
            return shell::PrintChoice{QString::fromUtf8(caption), QString::fromLatin1(file)};
        };
        // A layout can stand under more than one caption: "projetakibi1.frf" serves both "Proje
        // Takip Raporu" and "Proje Raporu 1". The file name therefore does not identify a menu
        // item.
        return QList<shell::PrintChoice>{
            p("Proje Takip Raporu", "projetakibi1.frf"),
            p("İş Takip Raporu", "istakibi1.frf"),
            p("Satış Raporu", "sozlesmesatisraporu.frf"),
            p("Devreye Alma Paporu", "kombimontajraporu.frf"),
            p("Gaz Randevu Raporu", "gaztarihraporu1.frf"),
            p("Proje Raporu 1", "projetakibi1.frf"),
            p("Proje Raporu 2", "projetakibi2.frf"),
            p("Usta Raporu 1", "ustatakip1.frf"),
            p("Usta Raporu 2", "ustatakip2.frf"),
            p("Kolon Ustası Raporu", "ustatakip3.frf"),
            p("Kolon- Doğalgaz Ustası Raporu", "ustatakip4.frf"),
            p("Sözleşme", "sozlesme1.frf"),
            p("Genel Rapor", "sozlesmegenel1.frf"),
        };
    }();
    return prints;
}

// The base is initialised before the member, so the definition is made from the parameter and not
// from m_moneyShown, which has no value yet at that point.
ContractReports::ContractReports(Database& db, Transaction& tr, shell::LoginContext ctx, bool moneyShown)
    : shell::ReportQuery(db, tr, std::move(ctx), definitionFor(moneyShown)), m_moneyShown(moneyShown)
{}

std::optional<columns::ListStatement> ContractReports::groupBy(const QString& column) const
{
    // The column comes from the fixed list of group reports; every value stays bound.
    const QString wanted = column.trimmed().toUpper();
    // A column name cannot be a bound parameter and is pasted into the SQL text below, so it must
    // equal one of the listed columns. " yapanusta " becomes "YAPANUSTA" and passes; any other
    // name ends with no statement.
    bool known = false;
    for (const ContractGroupReport& r : groupReports()) known = known || r.column == wanted;
    if (!known) return std::nullopt;
    QString sql = fromWhere();
    // Replaces the first 8 characters without looking at them, so fromWhere() must begin with
    // exactly "select *". For YAPANUSTA the text then starts "select YAPANUSTA as ACIKLAMA,
    // count(*) as ADET" and keeps its conditions unchanged.
    sql.replace(0, QStringLiteral("select *").size(),
                QStringLiteral("select %1 as ACIKLAMA, count(*) as ADET, sum(TOPLAMBEDEL) as TUTAR1").arg(wanted));
    // Groups by the real column and not by the alias, since SOZLESME has an ACIKLAMA column of its
    // own. The clause is simply appended, so the text before it must not end in an order clause.
    // The parameters are those of the same conditions.
    return columns::ListStatement{sql + QStringLiteral(" group by ") + wanted, params()};
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_sozlesmerapor",
                                                  [] { return ContractReports::definitionFor(true); }};
}  // namespace

}  // namespace nor::contracts
