/*
 * Defines two reports, one over air cargo jobs and one over customs expense lines, and the window
 * that shows such a report with layout design commands and search buttons. The definition
 * functions fill a ReportDefinition with criteria, columns, sorting, totals and layouts.
 * layoutDesigns and accountPickerButtons answer for a window class, which is the same text as the
 * definition's objectName. DesignableReport takes all three, turns them into menus and buttons,
 * and writes a picked account or stock code back into the criterion boxes. The box names tie these
 * tables together, so a renamed criterion must be renamed in the button table too.
 */
#include "cargoreports.h"

#include "reportmoneyrules.h"

#include "accountpicker.h"
#include "airjobbook.h"
#include "customsbook.h"
#include "database.h"
#include "documentsums.h"
#include "listmoney.h"
#include "tfrm_stokadi_arama.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace nor::transport {

namespace c = shell::criteria;
using shell::Criterion;
using shell::CriterionKind;

namespace {

// Takes the criterion by value and returns the changed copy, so it can be wrapped around c::text,
// c::number or choice inside a << chain.
Criterion picked(Criterion criterion, const char* column)
{
    criterion.distinctColumn = QString::fromLatin1(column);
    return criterion;
}

// A blank entry is put ahead of the given items, so the user can go back to no choice. The items
// move down by one: the first word of the vocabulary sits at index 1.
Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    Criterion k = c::of(CriterionKind::Choice, name, caption, column);
    k.items = QStringList{QString()} + items;
    return k;
}

// Builds the column list with the names in first leading, in their given order, and the table's
// other columns after them in table order. With first {B} and a table of A, B, SIRKETKODU, C the
// result is B, A, C. The names in first must be spelled exactly as in the table, because the
// comparison is case-sensitive and each name is looked up again below.
QList<shell::PickerColumn> columnsOf(const columns::TableRecords& table, const QStringList& first)
{
    QList<shell::PickerColumn> out;
    QStringList order = first;
    // The company code is left out of the added columns only; it would still appear if first named
    // it.
    for (const columns::TableColumn& col : table.columns())
        if (!order.contains(col.name) && col.name != QLatin1String("SIRKETKODU")) order << col.name;
    for (const QString& name : order) {
        // The result is used without a null check, so every name in first has to be a column of
        // this table.
        const columns::TableColumn* col = table.column(name);
        // The flag follows the column type alone: any Number column gets two decimals and
        // thousands separators, whether it holds an amount or not, and the others get an empty
        // format.
        const bool money = col->type == columns::ColumnType::Number;
        out.append({name, col->caption, money ? QStringLiteral("#,##0.00") : QString()});
    }
    return out;
}

}  // namespace

// Describes the cargo job report. The criteria made by c::texts and c::dates carry two boxes for
// one column, and the account search buttons refer to those boxes by name.
shell::ReportDefinition cargoReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral(".:: Taşıma Raporları ::.");
    // layoutDesigns, accountPickerButtons and the registration at the end of the file use this
    // same text; they find the window by it, so all of them change together.
    d.objectName = QStringLiteral("Tfrm_tasimaraporlari");
    d.table = QStringLiteral("HAVATASIMACILIGI");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << c::texts("edt_pozisyonno1", "edt_pozisyonno2", "Poz.No", "POZISYONNO")
               << c::texts("edt_carikod1", "edt_carikod2", "Cari Kod", "MUSTERICARIKOD")
               << picked(c::text("edt_cariunvan", "Ünvan", "MUSTERICARIUNVAN"), "MUSTERICARIUNVAN")
               << picked(choice("edt_konumu", "Konumu", "KONUMU", AirJobBook::vocabulary(QStringLiteral("KONUMU"))),
                         "KONUMU")
               << picked(c::text("edt_yuklemeulke", "Yük. Ülke", "YUKLEMEULKE"), "YUKLEMEULKE")
               << picked(c::text("edt_yuklemesehir", "Yük. Şehir", "YUKLEMESEHIR"), "YUKLEMESEHIR")
               << picked(c::text("edt_bosaltmaulke", "Boş. Ülke", "BOSALTMAULKE"), "BOSALTMAULKE")
               << picked(c::text("edt_bosaltmasehir", "Boş. Şehir", "BOSALTMASEHIR"), "BOSALTMASEHIR")
               << c::dates("edt_yuklemetarihi1", "edt_yuklemetarihi2", "Yükleme Tarihi", "YUKLEMETARIHI")
               << c::dates("edt_bosaltmatarihi1", "edt_bosaltmatarihi2", "Boşaltma Tarihi", "BOSALTMATARIHI")
               << c::texts("edt_alicicarikod1", "edt_alicicarikod2", "Alıcı Cari Kod", "ALICICARIKOD")
               << picked(c::text("edt_alicicariunvan", "Ünvan", "ALICICARIUNVAN"), "ALICICARIUNVAN")
               << c::texts("edt_tasiyicicarikod1", "edt_tasiyicicarikod2", "Taş. Cari Kod", "TASIYICIKODU")
               << picked(c::text("edt_tasiyicicariunvan", "Ünvan", "TASIYICICARIUNVAN"), "TASIYICICARIUNVAN")
               << picked(choice("edt_navlunparabirimi", "Para Birimi", "NAVLUNPARABIRIMI",
                                AirJobBook::vocabulary(QStringLiteral("NAVLUNPARABIRIMI"))),
                         "NAVLUNPARABIRIMI")
               << picked(choice("edt_sonuc", "Sonuç", "SONUC", AirJobBook::vocabulary(QStringLiteral("SONUC"))),
                         "SONUC");
    // Position number and customer lead the list; columnsOf adds the remaining job columns behind
    // them, so a column added to the records shows up here without a change.
    d.columns = columnsOf(AirJobBook::records(), {QStringLiteral("POZISYONNO"), QStringLiteral("MUSTERICARIKOD"),
                                                  QStringLiteral("MUSTERICARIUNVAN")});
    d.noSort = QStringLiteral("Sırasız");
    d.sortColumns = {QStringLiteral("YUKLEMETARIHI"),    QStringLiteral("BOSALTMATARIHI"),
                     QStringLiteral("POZISYONNO"),       QStringLiteral("MUSTERICARIUNVAN"),
                     QStringLiteral("ALICICARIUNVAN"),   QStringLiteral("TASIYICICARIUNVAN"),
                     QStringLiteral("YUKLEMEULKE"),      QStringLiteral("BOSALTMAULKE"),
                     QStringLiteral("TASIMASEKLI"),      QStringLiteral("SONUC"),
                     QStringLiteral("NAVLUNPARABIRIMI"), QStringLiteral("KAYITNO")};
    d.defaultOrder = QStringLiteral("KAYITNO DESC");
    d.countCaption = QStringLiteral("Kayıt Sayısı = ");
    // Freight and commission each in their own currency, cancelled jobs left out.
    const auto byCurrency = [](const char* name, const char* caption, const char* amount, const char* currency) {
        shell::ReportTotal t{QString::fromLatin1(name), QString::fromUtf8(caption),
                             QStringLiteral("sum(%1)").arg(QLatin1String(amount))};
        t.money = {QString::fromLatin1(currency), QStringLiteral("SONUC"), {QString::fromLatin1(amount)}};
        return t;
    };
    // Each amount has its own currency column, so one job may count under two currencies: a
    // freight of 1,000 USD with a commission of 50 TL adds to USD in the first total and to TL in
    // the second.
    d.totals = {byCurrency("edt_navluntoplami", "Navlun Toplamı", "NAVLUNBEDELI", "NAVLUNPARABIRIMI"),
                byCurrency("edt_komisyontoplami", "Komisyon Toplamı", "KOMISYONTUTARI", "KOMISYONPARABIRIMI")};
    d.totalsNote = QStringLiteral("Toplamlar her para birimi için ayrıdır; iptal edilen işler toplamlara katılmaz.");
    // layoutDesigns lists these same three files for editing; a layout added here needs its entry
    // there to be editable from the menu.
    d.layouts = {{QStringLiteral("Tasıma Rapor 1"), QStringLiteral("tasimarapor1.frf")},
                 {QStringLiteral("Tasıma Rapor 2"), QStringLiteral("tasimarapor2.frf")},
                 {QStringLiteral("Tasıma Rapor 3"), QStringLiteral("tasimarapor3.frf")}};
    d.layoutFile = QStringLiteral("TASIMARAPORTABLOAYAR.ini");
    d.closeCommand = shell::shared::close();
    d.reportMenu = QStringLiteral("Genel Rapor");
    d.chooseCommand = shell::shared::report().withRight(shell::kNoRight).withCaption(QStringLiteral("Rapor Seç"));
    return d;
}

// Describes the customs expense report, whose rows are the single expense lines of declarations
// rather than the declarations themselves.
shell::ReportDefinition customsExpenseReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral(".::Gümrük Masraf Raporlari ::.");
    d.objectName = QStringLiteral("Tfrm_gumrukraporlari");
    d.table = QStringLiteral("BEYANAMEHAREKET");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << c::dates("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI")
               << picked(c::text("edt_masrafturu", "Masraf Türü", "MASRAFTURU"), "MASRAFTURU")
               << c::texts("edt_carikod1", "edt_carikod2", "Cari Kod", "CARIKOD")
               << picked(c::text("edt_cariunvan", "Ünvan", "CARIUNVAN"), "CARIUNVAN")
               << picked(choice("edt_sonuc", "Sonuç", "SONUC", CustomsBook::vocabulary(QStringLiteral("SONUC"))),
                         "SONUC")
               << picked(c::text("edt_yapan", "Yapan", "YAPAN"), "YAPAN")
               << picked(c::text("edt_gumrugu", "Gümrüğü", "GUMRUGU"), "GUMRUGU")
               << picked(c::number("edt_kdvorani", "Kdv Oranı", "KDVORANI"), "KDVORANI")
               << choice("edt_parabirimi", "Parabirimi", "PARABIRIMI",
                         CustomsBook::vocabulary(QStringLiteral("PARABIRIMI")));
    // The nine named columns lead the list in the order given; the line's other columns follow
    // through columnsOf.
    d.columns = columnsOf(CustomsBook::lineRecords(),
                          {QStringLiteral("ISLEMTARIHI"), QStringLiteral("ISNO"), QStringLiteral("CARIUNVAN"),
                           QStringLiteral("GUMRUGU"), QStringLiteral("MASRAFTURU"), QStringLiteral("MASRAFTUTARI"),
                           QStringLiteral("KDVTUTARI"), QStringLiteral("TOPLAMTUTAR"), QStringLiteral("PARABIRIMI")});
    d.noSort = QStringLiteral("Sırasız");
    d.sortColumns = {QStringLiteral("ISLEMTARIHI"),  QStringLiteral("ISNO"),
                     QStringLiteral("MASRAFTURU"),   QStringLiteral("CARIKOD"),
                     QStringLiteral("CARIUNVAN"),    QStringLiteral("GUMRUGU"),
                     QStringLiteral("MASRAFTUTARI"), QStringLiteral("KDVORANI"),
                     QStringLiteral("KDVTUTARI"),    QStringLiteral("PARABIRIMI"),
                     QStringLiteral("SONUC"),        QStringLiteral("YAPAN"),
                     QStringLiteral("TOPLAMTUTAR"),  QStringLiteral("BEYANAMEKAYITNO"),
                     QStringLiteral("KAYITNO"),      QStringLiteral("KAYITTARIHI")};
    d.defaultOrder = QStringLiteral("KAYITNO");
    d.countCaption = QStringLiteral("Bulunan Kayıt Sayısı= ");
    // A line's amounts are in its own currency and it keeps no rate of its
    // own: the boxes add the TL lines (the printed lists every currency
    // apart), and a cancelled line ("İPTAL") counts in none of them.
    const shell::DocumentSums lines{QStringLiteral("PARABIRIMI"), {}, {}, QStringLiteral("SONUC")};
    d.sourceParams = lines.params();
    // Reads d.table, so the table name has to be set before this line.
    d.money = shell::tableMoney(d.table);
    // Lines of 100 TL, 50 USD and a cancelled 30 TL give 100 in the Tutar box: the USD line is not
    // converted and the cancelled one is skipped.
    d.totals = {
        {QStringLiteral("edt_ttutar"), QStringLiteral("Tutar"), lines.sumOfTl(QStringLiteral("MASRAFTUTARI"))},
        {QStringLiteral("edt_tkdv"), QStringLiteral("Kdv"), lines.sumOfTl(QStringLiteral("KDVTUTARI"))},
        {QStringLiteral("edt_ttoplam"), QStringLiteral("Toplam"), lines.sumOfTl(QStringLiteral("TOPLAMTUTAR"))}};
    d.totalsNote = QStringLiteral("Tutarlar TL masrafların toplamıdır; iptal edilen masraflar toplamlara katılmaz.");
    d.layouts.append({QStringLiteral("Rapor 1"), QStringLiteral("gumrukraporu1.frf")});
    d.layouts.append({QStringLiteral("Rapor 2"), QStringLiteral("gumrukraporu2.frf")});
    d.layoutFile = QStringLiteral("GUMRUKRAPORLARITABLOAYAR.ini");
    d.closeCommand = shell::shared::close();
    d.reportMenu = QStringLiteral("Genel Rapor");
    return d;
}

// Gives the layouts a window offers for editing, or nullopt for a window class it does not know;
// DesignableReport then adds no design menu.
std::optional<LayoutDesigns> layoutDesigns(const QString& windowClass)
{
    LayoutDesigns designs;
    if (windowClass == QLatin1String("Tfrm_tasimaraporlari")) {
        designs.menu = QStringLiteral("Duzenle");
        designs.items = {{QStringLiteral("Rapor 1 duzenle"), QStringLiteral("tasimarapor1.frf")},
                         {QStringLiteral("Rapor 2 duzenle"), QStringLiteral("tasimarapor2.frf")},
                         {QStringLiteral("Rapor 3 duzenle"), QStringLiteral("tasimarapor3.frf")}};
        return designs;
    }
    if (windowClass == QLatin1String("Tfrm_gumrukraporlari")) {
        designs.menu = QStringLiteral("Düzenle");
        // Puts the menu inside the report menu instead of on the menu bar.
        designs.underReportMenu = true;
        // Makes the entries "Rapor 1" for gumrukraporu1.frf and "Rapor 2" for gumrukraporu2.frf;
        // the upper bound matches the two layouts in the report's definition.
        for (int i = 1; i <= 2; ++i)
            designs.items.append({QStringLiteral("Rapor %1").arg(i), QStringLiteral("gumrukraporu%1.frf").arg(i)});
        return designs;
    }
    return std::nullopt;
}

// Lists the search buttons of a window class; an unknown class gets an empty list and so no
// buttons. Each entry names the box to fill, the second box of a range if there is one, and the
// caption of the search window.
QList<AccountPickerButton> accountPickerButtons(const QString& windowClass)
{
    // An empty otherEnd means a single box is filled. With title set, the box takes the account's
    // name instead of its code, which is why the buttons beside the "Ünvan" boxes pass true.
    const auto button = [](const char* box, const char* otherEnd, const char* name, const char* hint,
                           const char* caption, bool title = false) {
        return AccountPickerButton{QString::fromLatin1(box), QString::fromLatin1(otherEnd), QString::fromLatin1(name),
                                   QString::fromUtf8(hint),  QString::fromUtf8(caption),    title};
    };
    // A stock button has neither a second box nor a caption; the stock flag sends its click to the
    // stock search instead of the account search.
    const auto stock = [](const char* box, const char* name, const char* hint) {
        AccountPickerButton b{QString::fromLatin1(box), {}, QString::fromLatin1(name), QString::fromUtf8(hint), {}};
        b.stock = true;
        return b;
    };
    if (windowClass == QLatin1String("Tfrm_tasimaraporlari"))
        return {button("edt_carikod1", "edt_carikod2", "btn_musterikodara", "Müşteri Ara", "M Ü Ş T E R İ"),
                button("edt_cariunvan", "", "btn_musteriunvanara", "Müşteri Ara", "M Ü Ş T E R İ", true),
                button("edt_alicicarikod1", "edt_alicicarikod2", "btn_alicikodara", "Alıcı Ara", "A L I C I"),
                button("edt_alicicariunvan", "", "btn_aliciunvanara", "Alıcı Ara", "A L I C I", true),
                button("edt_tasiyicicarikod1", "edt_tasiyicicarikod2", "btn_tasiyicikodara", "Taşıyıcı Ara",
                       "T A Ş I Y I C I"),
                button("edt_tasiyicicariunvan", "", "btn_tasiyiciunvanara", "Taşıyıcı Ara", "T A Ş I Y I C I", true)};
    if (windowClass == QLatin1String("Tfrm_gumrukraporlari"))
        return {button("edt_carikod1", "edt_carikod2", "btn_cariara", "Cari Ara", "M Ü Ş T E R İ")};
    if (windowClass == QLatin1String("Tfrm_nakliyerapor"))
        return {button("edt_musterikodu1", "edt_musterikodu2", "btn_musteriara", "Müşteri Ara", "Müşteri  Seciniz"),
                button("edt_gonderenkodu1", "edt_gonderenkodu2", "btn_gonderenara", "Müşteri Ara", "Gönderen  Seciniz"),
                button("edt_soforkodu1", "edt_soforkodu2", "btn_soforara", "Şoför Ara", "Şoför Seciniz"),
                button("edt_alicikodu1", "edt_alicikodu2", "btn_aliciara", "Alıcı Ara", "ALICI Seciniz"),
                stock("edt_malinkodu", "btn_stokara", "Stok kodu Arama")};
    return {};
}

// Hands the base window a query built from the definition, then adds the buttons and the design
// menu. Both additions need the base constructor to have run, since the menus and the helper
// methods come from it.
DesignableReport::DesignableReport(shell::Session& session, Messages& messages,
                                   const shell::ReportDefinition& definition,
                                   const std::optional<LayoutDesigns>& designs,
                                   const QList<AccountPickerButton>& pickers, QWidget* parent)
    : shell::ReportWindow(
          session, messages,
          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx, definition),
          parent),
      m_pickers(pickers)
{
    setObjectName(definition.objectName);
    for (const AccountPickerButton& b : m_pickers) {
        // The handler keeps a copy of the name, not a reference to the loop's entry, and
        // pickAccountClick finds the entry again in m_pickers when the button is pressed.
        const QString name = b.name;
        addPickerButton(b.box, b.name, b.hint, [this, name] { pickAccountClick(name); });
    }
    // The buttons are wired before this return, so a window without designs still gets its
    // searches.
    if (!designs) return;
    mnu_duzenle = designs->underReportMenu ? mnu_rapor->addMenu(designs->menu) : menuBar->addMenu(designs->menu);
    mnu_duzenle->setObjectName(QStringLiteral("mnu_duzenle"));
    for (const shell::PrintChoice& item : designs->items) {
        // Copied so that the menu command owns its file name after the designs argument is gone.
        const QString file = item.file;
        addCommand(mnu_duzenle, item.caption, [this, file] { design(file); });
    }
}

// Runs the search behind the named button and writes the result into its boxes. It returns false,
// with the boxes untouched, for an unknown name or when nothing was chosen. For a range, both ends
// get the same value, so picking account 120 narrows the range to that one account.
bool DesignableReport::pickAccountClick(const QString& name)
{
    const auto b = std::find_if(m_pickers.cbegin(), m_pickers.cend(),
                                [&](const AccountPickerButton& p) { return p.name == name; });
    if (b == m_pickers.cend()) return false;
    if (b->stock) {
        std::optional<QString> code;
        // When the pickStock function is set, it supplies the code and no search window is opened;
        // pickAccount does the same for accounts below.
        if (pickStock) {
            code = pickStock();
        } else {
            stock::Tfrm_stokadi_arama picker(session(), messages(), this);
            // The code is copied out of the picker's dataset here because the picker is destroyed
            // at the end of this block.
            if (picker.pick()) code = picker.t_stok().asString(QStringLiteral("STOKNO"));
        }
        // Only a missing result stops here; a chosen row with an empty code still overwrites the
        // boxes.
        if (!code) return false;
        setCriterionText(b->box, *code);
        if (!b->otherEnd.isEmpty()) setCriterionText(b->otherEnd, *code);
        return true;
    }
    // The pair holds the account code first and the firm's name second; the choice between them is
    // made once, from title, after either source has filled it.
    std::optional<std::pair<QString, QString>> card;
    if (pickAccount) {
        card = pickAccount(b->caption);
    } else {
        accounts::AccountPickRequest request;
        request.caption = b->caption;
        if (const auto chosen = accounts::pickAccount(session(), messages(), this, request))
            card = std::pair{chosen->carikod, chosen->firmaAdi};
    }
    if (!card) return false;
    const QString value = b->title ? card->second : card->first;
    setCriterionText(b->box, value);
    if (!b->otherEnd.isEmpty()) setCriterionText(b->otherEnd, value);
    return true;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_tasimaraporlari", [] { return cargoReportDefinition(); }};
const shell::reportmoney::Registered kRegistered2{"Tfrm_gumrukraporlari",
                                                  [] { return customsExpenseReportDefinition(); }};
}  // namespace

}  // namespace nor::transport
