/*
 * Turns the plan window's single list into a row of tabs: the full list, one tab for each kind of
 * instalment and a report page with a search form. The full list and the report grid both show the
 * window's own dataset, so a report listed on the last tab also replaces the rows of the first.
 * The kind tabs share one grid with a separate dataset, which is moved to the tab being opened and
 * filled again each time. Typed filters become a PlanReportCriteria, PlanReports turns it into a
 * statement, and the window or the kind dataset opens that. The tabs must be built before the tab
 * signal is connected, since its handler reads the report page's boxes.
 */
#include "planlisttabs.h"

#include "accountpicker.h"
#include "cashbankpickers.h"
#include "columnchoices.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "listmoney.h"
#include "messages.h"
#include "reportoutputs.h"
#include "reportpreviewwindow.h"
#include "tabletools.h"
#include "tfrm_odemeplani.h"
#include "windowrules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::cashbank {
namespace {

// The colours of the plan lists.
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
// The caption and tooltip shades are fixed RGB values rather than palette lookups, so a change of
// desktop theme does not alter them.
const QColor kInactiveCaption(0xBF, 0xCD, 0xDB);
const QColor kActiveCaption(0x99, 0xB4, 0xD1);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kTooltip(0xFF, 0xFF, 0xE1);
const QColor kOverdue(253, 228, 225);

const QString kNothingSelectedPlanTabs = QStringLiteral("Listeden Kayıt Seciniz.");

// Puts an empty entry ahead of the given items, so the box starts without a choice and the user
// can return to that state; criteria() then passes on an empty text.
QComboBox* choice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(QStringList{QString()} + items);
    return c;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

// The order here is binding: the constructor adds the tabs and pages in this order, and showKind()
// uses the same index to find the kind of the tab opened. The list is built once and lives until
// the program ends, so the returned reference stays valid.
const QList<std::pair<QString, QString>>& PlanListTabs::kindTabs()
{
    static const QList<std::pair<QString, QString>> tabs{{QStringLiteral("Senet Ödeme Planı"), plan::kNote},
                                                         {QStringLiteral("Çek Ödeme Planı"), plan::kCheque},
                                                         {QStringLiteral("Banka Ödeme Planı"), plan::kBank},
                                                         {QStringLiteral("Kasa Ödeme Planı"), plan::kCash}};
    return tabs;
}

// Chooses a cell's colours from its field and value; the first matching branch wins. kindGrid
// selects the strong approval colours of the kind tabs and switches off the kind and due date
// marks. The row's result, sonuc, matters only to the overdue mark, so callers that pass dueDates
// as false may leave it empty.
CellColours PlanListTabs::colours(const QString& field, const QVariant& value, const QString& sonuc, const QDate& today,
                                  bool kindGrid, bool dueDates)
{
    CellColours c;
    const QString text = value.toString().trimmed();
    if (field == QLatin1String("SONUC") && text == plan::kDone) {
        c.background = Qt::red;
    } else if (field == QLatin1String("ONAYDURUMU") && text == QLatin1String("E")) {
        // In the kind grid the approval mark is blue and needs white text; it is the one case that
        // sets its own foreground.
        c.background = kindGrid ? QColor(Qt::blue) : kActiveCaption;
        if (kindGrid) c.foreground = Qt::white;
    } else if (!kindGrid && field == QLatin1String("EVRAKTURU")) {
        if (text == plan::kCash)
            c.background = kMoneyGreen;
        else if (text == plan::kBank)
            c.background = kInactiveCaption;
        else if (text == plan::kCheque)
            c.background = kTooltip;
        else if (text == plan::kNote)
            c.background = kSilver;
    } else if (!kindGrid && dueDates && field == QLatin1String("VADETARIHI")) {
        // Each row by its own due date and result.
        const QDate due = value.toDateTime().date();
        // A due date of today is marked whatever the result, but a past one only while the row is
        // still pending. With today at 15 March, a pending row due on 14 March gets kOverdue,
        // while a completed one due that day gets no colour. An empty due date is invalid and
        // matches neither test.
        if (due.isValid() && due == today)
            c.background = Qt::red;
        else if (due.isValid() && due < today && sonuc.trimmed() == plan::kPending)
            c.background = kOverdue;
    }
    // A background without its own text colour gets black text, so the cell does not depend on the
    // palette's text colour. A cell that matched nothing keeps both colours unset.
    if (c.background.isValid() && !c.foreground.isValid()) c.foreground = Qt::black;
    return c;
}

// Builds the tabs as a child object of the window. The kind rows get a dataset of their own on the
// window's database, so opening a kind tab leaves the window's list and its current row alone.
PlanListTabs::PlanListTabs(Tfrm_odemeplani& window)
    : QObject(&window),
      m_window(window),
      m_kindRows(std::make_unique<Dataset>(window.session().db, window.session().db.defaultTransaction())),
      m_outputs(std::make_unique<shell::ReportOutputs>(window.session(), window.messages(), &window))
{
    m_outputs->preview = [this](shell::LayoutPrint& print) {
        ReportPreviewWindow preview(print.report.prepare(), &print.report, m_window.messages(), &m_window);
        preview.exec();
    };
    tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The swap has to come before the grid is given its new parent below: replaceWidget finds the
    // place to fill only while the window's layout still holds the grid.
    if (auto* main = qobject_cast<QBoxLayout*>(window.layout())) main->replaceWidget(window.grid, tabs);
    auto* listPage = new QWidget(tabs);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    window.grid->setParent(listPage);
    listLayout->addWidget(window.grid, 1);
    tabs->addTab(listPage, QStringLiteral("Tüm Ödeme Planı "));

    // One grid serves the kind tabs: it moves to the tab shown.
    grd_tur = new DataGrid(tabs);
    grd_tur->setObjectName(QStringLiteral("grd_tur"));
    grd_tur->setMessages(&window.messages());
    grd_tur->setDataset(m_kindRows.get());
    grd_tur->setVisibleColumns(
        {QStringLiteral("KAYITNO"),          QStringLiteral("ONAYDURUMU"),       QStringLiteral("SONUC"),
         QStringLiteral("CARIKOD"),          QStringLiteral("CARIUNVAN"),        QStringLiteral("ISLEMTARIHI"),
         QStringLiteral("VADETARIHI"),       QStringLiteral("EVRAKTURU"),        QStringLiteral("BORC"),
         QStringLiteral("ALACAK"),           QStringLiteral("EVRAKNO"),          QStringLiteral("EVRAKSIRANO"),
         QStringLiteral("BANKAKODU"),        QStringLiteral("BANKAADI"),         QStringLiteral("SUBEADI"),
         QStringLiteral("BORCULUSU"),        QStringLiteral("HESAPNO"),          QStringLiteral("ISLEMTURU"),
         QStringLiteral("ISLEMCINSI"),       QStringLiteral("PARABIRIMI"),       QStringLiteral("ACIKLAMA"),
         QStringLiteral("OZELKOD"),          QStringLiteral("EVRAKKAYITNO"),     QStringLiteral("EVRAKCINSI"),
         QStringLiteral("ALINANVADEFARKI"),  QStringLiteral("VERILENVADEFARKI"), QStringLiteral("ISLEMSEKLI"),
         QStringLiteral("KARSIHESAPDURUMU"), QStringLiteral("KILITDURUMU"),      QStringLiteral("MUHASEBEKODU")});
    // A colour rule gets only the cell's value, so the result is passed empty; with kindGrid true
    // the due date branch that would need it is never reached. The field name is captured by value
    // because the rule outlives the loop.
    for (const char* field : {"SONUC", "ONAYDURUMU"}) {
        const QString f = QString::fromLatin1(field);
        grd_tur->addColourRule(
            f, [f](const QVariant& v, int) { return colours(f, v, {}, QDate::currentDate(), true, false); });
    }
    // The pages are stored in the order of kindTabs(), and since the full list is tab 0, page k is
    // tab k + 1. showKind() relies on that offset.
    for (const auto& [caption, kind] : kindTabs()) {
        auto* page = new QWidget(tabs);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        m_kindPages << page;
        tabs->addTab(page, caption);
    }
    // Until a kind tab is shown the grid waits on the first one.
    m_kindPages.first()->layout()->addWidget(grd_tur);
    // This call also creates grd_rapor and the filter boxes. It must run before the colour rules
    // are added to that grid further down, and before showKind() can read the boxes.
    tabs->addTab(buildReportPage(), QStringLiteral("Raporlar"));
    // Connected only after the tabs are in place, because QTabWidget already emits currentChanged
    // when its first tab is added.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) { showKind(tab); });

    // The colours of the two list grids; the first also marks the due dates.
    auto* delegate = new DataGridDelegate(
        [this](const QModelIndex& index) {
            // The model's column number doubles as the dataset's field index. The window can open
            // lists with other fields, so a column outside the current dataset gets no colours
            // instead of being looked up.
            const Dataset& ds = m_window.dataset();
            if (!index.isValid() || index.column() >= ds.fieldCount()) return CellColours{};
            const int sonuc = ds.fieldIndex(QStringLiteral("SONUC"));
            // The overdue mark on the due date cell depends on another cell of the same row, so
            // the result is fetched through the sibling index. If the list has no SONUC field, the
            // text is empty and no row counts as overdue.
            const QString result =
                sonuc < 0 ? QString() : index.sibling(index.row(), sonuc).data(Qt::EditRole).toString();
            return colours(ds.fieldInfo(index.column()).name, index.data(Qt::EditRole), result, QDate::currentDate(),
                           false, true);
        },
        window.grid);
    window.grid->setItemDelegate(delegate);
    // The report grid marks result, approval and kind only. Its rules see one value and not the
    // row, so due dates are switched off with the last argument.
    for (const char* field : {"SONUC", "ONAYDURUMU", "EVRAKTURU"}) {
        const QString f = QString::fromLatin1(field);
        grd_rapor->addColourRule(
            f, [f](const QVariant& v, int) { return colours(f, v, {}, QDate::currentDate(), false, false); });
    }

    // The list's pop-up commands beside "Tamamlandı".
    const auto popup = [&window](const QString& text, const char* name, std::function<void()> slot) {
        auto* a = new QAction(text, window.grid);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, &window, std::move(slot));
        window.grid->addAction(a);
    };
    popup(QStringLiteral("Tablo Özelliklerini Aç"), "TabloOzellikleriniAc1",
          [this] { shell::openListTools(m_window); });
    popup(QStringLiteral("Secilenleri Getir"), "SecilenleriGetir1", [this] { secilenleriGetirClick(); });
    popup(QStringLiteral("Tablo Ayarlarını Kaydet"), "TabloAyarlariniKaydet1", [this] { m_window.saveGridLayout(); });
    popup(QStringLiteral("Tablo Ayarlarını Yükle"), "TabloAyarlariniYukle1", [this] {
        if (m_window.frame().require(shell::Right::VERIVER, QStringLiteral(".(Yetki.VeriVer)")))
            m_window.restoreGridLayout(true);
    });
    // The copy in the pop-up menu takes its caption from the window's export action and triggers
    // that action, so both run the same code. If the window has no action of that name, the entry
    // is left out.
    if (auto* exportAction = window.findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
        popup(exportAction->text(), "TabloBilgileriniDisariyaVer2", [exportAction] { exportAction->trigger(); });
    // With this policy Qt builds the context menu from the grid's own list of actions, so whatever
    // is added with addAction appears there in the order it was added.
    window.grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// The grids belong to the widget tree and can still exist when this object goes, whereas
// m_kindRows is destroyed right after this body. Detaching first keeps a grid from using a dataset
// that is gone.
PlanListTabs::~PlanListTabs()
{
    grd_tur->setDataset(nullptr);
    grd_rapor->setDataset(nullptr);
}

// Creates the filter form, the command row and the result grid, and stores the boxes in the
// members that criteria(), showKind() and the pickers read. The page is returned without being
// added to the tabs; the constructor does that.
QWidget* PlanListTabs::buildReportPage()
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("tab_raporlar"));
    auto* outer = new QVBoxLayout(page);
    auto* form = new QGridLayout;
    int row = 0;
    int col = 0;
    // Each box keeps room for a date: squeezed into the window's width, the
    // boxes of a pair shrank to slivers that showed no typed text.
    const QFontMetrics metrics = page->fontMetrics();
    const int boxWidth =
        metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    // Lays the filters out three to a form row, each taking four grid columns: caption, up to two
    // boxes and a button. The sixth call, "Onay Durumu", lands in row 1 with its caption in column
    // 8 and its box in column 9. The position follows from the order of the calls, so a new filter
    // put in between shifts those after it.
    const auto place = [&](const QString& caption, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        // Only line edits and combo boxes get the minimum width; a check box or button passed as
        // the second widget keeps its natural size.
        for (QWidget* box : {a, b})
            if (qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)) box->setMinimumWidth(boxWidth);
        form->addWidget(new QLabel(caption, page), row, col * 4);
        form->addWidget(a, row, col * 4 + 1);
        if (b) form->addWidget(b, row, col * 4 + 2);
        if (c) form->addWidget(c, row, col * 4 + 3);
        if (++col == 3) {
            col = 0;
            ++row;
        }
    };
    edt_islemtarihi1 = edit(page, "edt_islemtarihi1");
    edt_islemtarihi2 = edit(page, "edt_islemtarihi2");
    edt_vadetarihi1 = edit(page, "edt_vadetarihi1");
    edt_vadetarihi2 = edit(page, "edt_vadetarihi2");
    edt_dtarihi1 = edit(page, "edt_dtarihi1");
    edt_dtarihi2 = edit(page, "edt_dtarihi2");
    for (QLineEdit* date :
         {edt_islemtarihi1, edt_islemtarihi2, edt_vadetarihi1, edt_vadetarihi2, edt_dtarihi1, edt_dtarihi2})
        makeTypedBox(date);
    for (QLineEdit* first : {edt_islemtarihi1, edt_vadetarihi1, edt_dtarihi1}) first->installEventFilter(this);
    place(QStringLiteral("İşlem Tarihi"), edt_islemtarihi1, edt_islemtarihi2);
    place(QStringLiteral("Vade Tarihi"), edt_vadetarihi1, edt_vadetarihi2);
    place(QStringLiteral("D.Tarihi"), edt_dtarihi1, edt_dtarihi2);
    cmb_evrakturu = choice(page, "cmb_evrakturu", {plan::kCash, plan::kBank, plan::kCheque, plan::kNote});
    cmb_sonuc = choice(page, "cmb_sonuc", {plan::kDone, plan::kPending, plan::kCancelled});
    cmb_onaydurumu = choice(page, "cmb_onaydurumu", {QStringLiteral("E"), QStringLiteral("H")});
    cmb_islemsekli = choice(page, "cmb_islemsekli", {QStringLiteral("OTOMATIK"), QStringLiteral("MANUEL")});
    place(QStringLiteral("Evrak Türü"), cmb_evrakturu);
    place(QStringLiteral("Sonuc"), cmb_sonuc);
    place(QStringLiteral("Onay Durumu"), cmb_onaydurumu);
    place(QStringLiteral("İşlem Şekli"), cmb_islemsekli);
    edt_carikod1 = edit(page, "edt_carikod1");
    edt_carikod2 = edit(page, "edt_carikod2");
    auto* cariAra = new QPushButton(QStringLiteral("..."), page);
    cariAra->setObjectName(QStringLiteral("btn_carikodara"));
    connect(cariAra, &QPushButton::clicked, this, [this] { pickAccount(); });
    place(QStringLiteral("Carı Kod"), edt_carikod1, edt_carikod2, cariAra);
    edt_bankakodu = edit(page, "edt_bankakodu");
    auto* bankaAra = new QPushButton(QStringLiteral("..."), page);
    bankaAra->setObjectName(QStringLiteral("btn_bankaara"));
    connect(bankaAra, &QPushButton::clicked, this, [this] { pickBank(); });
    place(QStringLiteral("Banka Kodu"), edt_bankakodu, bankaAra);
    cmb_parabirimi =
        choice(page, "cmb_parabirimi", {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    place(QStringLiteral("Para Birimi"), cmb_parabirimi);
    edt_aciklama = edit(page, "edt_aciklama");
    chk_icinde = new QCheckBox(QStringLiteral("İçindeki Kelime İle Ara"), page);
    chk_icinde->setObjectName(QStringLiteral("chk_icinde"));
    place(QStringLiteral("Acıklama"), edt_aciklama, chk_icinde);
    edt_ozelkod = edit(page, "edt_ozelkod");
    place(QStringLiteral("Özel Kod"), edt_ozelkod);
    edt_evrakno1 = edit(page, "edt_evrakno1");
    edt_evrakno2 = edit(page, "edt_evrakno2");
    place(QStringLiteral("Evrak No"), edt_evrakno1, edt_evrakno2);
    edt_borc1 = edit(page, "edt_borc1");
    edt_borc2 = edit(page, "edt_borc2");
    place(QStringLiteral("Borc"), edt_borc1, edt_borc2);
    edt_alacak1 = edit(page, "edt_alacak1");
    edt_alacak2 = edit(page, "edt_alacak2");
    place(QStringLiteral("Alacak"), edt_alacak1, edt_alacak2);
    cmb_islemturu = choice(page, "cmb_islemturu",
                           {QStringLiteral("Banka İşlemleri İçin"), QStringLiteral("Giriş"), QStringLiteral("Çıkış"),
                            QStringLiteral("Kasa İşlemleri İçin"), QStringLiteral("Gelir"), QStringLiteral("Gider"),
                            QStringLiteral("Çek İşlemleri İçin"), QStringLiteral("FİRMA"), QStringLiteral("MÜŞTERİ")});
    place(QStringLiteral("İşlem Türü"), cmb_islemturu);
    edt_kullanici = edit(page, "edt_kullanici");
    place(QStringLiteral("Kullanıcı"), edt_kullanici);
    chk_tamamlanmamis = new QCheckBox(QStringLiteral("Tamamlanmamışlar  Getir"), page);
    chk_tamamlanmamis->setObjectName(QStringLiteral("chk_tamamlanmamis"));
    // The calls above end in row 5 with two of its three places filled, so raising the row first
    // puts the check box on a free row 6, under the caption and first box columns.
    form->addWidget(chk_tamamlanmamis, ++row, 0, 1, 2);
    outer->addLayout(form);

    auto* commands = new QHBoxLayout;
    cmb_siralama = new QComboBox(page);
    cmb_siralama->setObjectName(QStringLiteral("cmb_siralama"));
    // The entry for no order comes first, so it is what the box shows until the user picks a
    // column.
    cmb_siralama->addItem(PlanReports::kNoOrder);
    addColumnChoices(cmb_siralama, PlanReports::orderColumns());
    cmb_rapor = new QComboBox(page);
    cmb_rapor->setObjectName(QStringLiteral("cmb_rapor"));
    cmb_rapor->addItems(PlanReports::layouts());
    btn_listele = new QPushButton(QStringLiteral("Listele"), page);
    btn_listele->setObjectName(QStringLiteral("btn_listele"));
    btn_aktar = new QPushButton(QStringLiteral("Aktar"), page);
    btn_aktar->setObjectName(QStringLiteral("btn_aktar"));
    btn_yazdir = new QPushButton(QStringLiteral("Yazdır"), page);
    btn_yazdir->setObjectName(QStringLiteral("btn_yazdir"));
    commands->addWidget(cmb_siralama);
    commands->addWidget(btn_listele);
    commands->addStretch(1);
    commands->addWidget(new QLabel(QStringLiteral("Rapor Seçiniz"), page));
    commands->addWidget(cmb_rapor);
    commands->addWidget(btn_yazdir);
    commands->addWidget(btn_aktar);
    outer->addLayout(commands);
    connect(btn_listele, &QPushButton::clicked, this, [this] { listeleClick(); });
    connect(btn_aktar, &QPushButton::clicked, this, [this] { aktarClick(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { yazdirClick(); });

    grd_rapor = new DataGrid(page);
    grd_rapor->setObjectName(QStringLiteral("grd_rapor"));
    grd_rapor->setMessages(&m_window.messages());
    grd_rapor->setMultiSelect(true);
    grd_rapor->setDataset(&m_window.dataset());
    grd_rapor->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    grd_rapor->addFooterSummary(QStringLiteral("BORC"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    grd_rapor->addFooterSummary(QStringLiteral("ALACAK"), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    grd_rapor->setMoneyColumns(shell::tableMoney(QStringLiteral("ODEMEPLANI")));
    outer->addWidget(grd_rapor, 1);
    return page;
}

// Only the first box of each date pair has this filter installed. The event is passed on after the
// month is filled in, so the box still handles the double click itself.
bool PlanListTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* first = qobject_cast<QLineEdit*>(watched)) fillMonth(first);
    return QObject::eventFilter(watched, event);
}

// Writes the first and last day of the current month into a date pair, replacing what was typed
// there. The end is found as the first of next month less one day, which gets the month's length
// right: in February 2024 that is 1 March minus a day, so 29 February. A box that does not start a
// pair is ignored.
void PlanListTabs::fillMonth(QLineEdit* first)
{
    QLineEdit* second = first == edt_islemtarihi1  ? edt_islemtarihi2
                        : first == edt_vadetarihi1 ? edt_vadetarihi2
                        : first == edt_dtarihi1    ? edt_dtarihi2
                                                   : nullptr;
    if (!second) return;
    const QDate today = QDate::currentDate();
    const QDate start(today.year(), today.month(), 1);
    first->setText(displayformat::formatDate(start));
    second->setText(displayformat::formatDate(start.addMonths(1).addDays(-1)));
}

// Reads the whole form, dates first and then amounts. The first unreadable entry stops it with a
// warning, puts the focus in that box and returns nothing, so callers never work with half-read
// criteria.
std::optional<PlanReportCriteria> PlanListTabs::criteria()
{
    PlanReportCriteria c;
    // The pairs hold pointers into c, so the loop writes each parsed date straight into the
    // criteria. A new date filter needs only another pair here.
    const std::pair<QLineEdit*, QDate*> dates[] = {
        {edt_islemtarihi1, &c.islemtarihi1},  {edt_islemtarihi2, &c.islemtarihi2},
        {edt_vadetarihi1, &c.vadetarihi1},    {edt_vadetarihi2, &c.vadetarihi2},
        {edt_dtarihi1, &c.degistirmetarihi1}, {edt_dtarihi2, &c.degistirmetarihi2}};
    for (const auto& [box, date] : dates) {
        const shell::DateInput d = shell::DateInput::parse(box->text().trimmed());
        if (d.kind == shell::DateInput::Kind::Invalid) {
            m_window.messages().warning(displayformat::kInvalidDate);
            box->setFocus();
            return std::nullopt;
        }
        // Input that is neither invalid nor a date leaves the member as it was constructed,
        // without a warning.
        if (d.kind == shell::DateInput::Kind::Date) *date = d.date;
    }
    const std::pair<QLineEdit*, std::optional<double>*> amounts[] = {
        {edt_borc1, &c.borc1}, {edt_borc2, &c.borc2}, {edt_alacak1, &c.alacak1}, {edt_alacak2, &c.alacak2}};
    for (const auto& [box, amount] : amounts) {
        // A blank box must leave the optional unset, because a typed 0 is a real limit and has to
        // stay distinct from no limit at all.
        if (box->text().trimmed().isEmpty()) continue;
        bool ok = false;
        const double v = displayformat::parseNumber(box->text(), &ok);
        if (!ok) {
            m_window.messages().warning(displayformat::kInvalidNumber);
            box->setFocus();
            return std::nullopt;
        }
        *amount = v;
    }
    // The texts go over as they stand in the boxes, neither trimmed nor checked; a combo box left
    // on its first entry gives an empty text.
    c.evrakturu = cmb_evrakturu->currentText();
    c.sonuc = cmb_sonuc->currentText();
    c.onaydurumu = cmb_onaydurumu->currentText();
    c.islemsekli = cmb_islemsekli->currentText();
    c.islemturu = cmb_islemturu->currentText();
    c.parabirimi = cmb_parabirimi->currentText();
    c.carikod1 = edt_carikod1->text();
    c.carikod2 = edt_carikod2->text();
    c.bankakodu = edt_bankakodu->text();
    c.aciklama = edt_aciklama->text();
    c.aciklamaContains = chk_icinde->isChecked();
    c.ozelkod = edt_ozelkod->text();
    c.evrakno1 = edt_evrakno1->text();
    c.evrakno2 = edt_evrakno2->text();
    c.kullanici = edt_kullanici->text();
    c.incompleteOnly = chk_tamamlanmamis->isChecked();
    c.order = chosenColumn(cmb_siralama);
    return c;
}

// The criteria are read before the list is touched, so a mistyped date or amount leaves the rows
// on show as they were. Returns true only once the new rows have been fetched completely.
bool PlanListTabs::listeleClick()
{
    const std::optional<PlanReportCriteria> c = criteria();
    if (!c) return false;
    m_window.openList(PlanReports::report(m_window.context().company, *c));
    // This runs from a button's slot, and Qt does not support exceptions leaving a slot, so a
    // database error while fetching is shown and turned into false.
    try {
        m_window.dataset().fetchAll();
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
        return false;
    }
    return true;
}

// Exports what the window's dataset holds now. Filters typed since the last listing have no effect
// until the list is opened again. An empty result from the export counts as failure.
bool PlanListTabs::aktarClick()
{
    try {
        return !m_outputs->excelAktar2(m_window.dataset(), m_window.windowTitle()).isEmpty();
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
    }
    return false;
}

// Prints from the statement the window reports as shown and does not read the filter boxes, so
// changed filters need a new listing first. With no layout chosen it returns false without a
// message.
bool PlanListTabs::yazdirClick()
{
    const QString layout = cmb_rapor->currentText().trimmed();
    if (layout.isEmpty()) return false;
    return m_outputs->printLayout(layout, m_window.shownStatement());
}

// Narrows the window's list to the rows selected in it. The keys must all be collected before
// openList() runs, because the selected row numbers refer to the dataset that call replaces.
bool PlanListTabs::secilenleriGetirClick()
{
    QList<qint64> keys;
    const Dataset& ds = m_window.dataset();
    const int key = ds.fieldIndex(QStringLiteral("KAYITNO"));
    // A list without the KAYITNO field leaves the keys empty instead of reading from a wrong
    // column.
    if (key >= 0)
        for (const int row : shell::selectedDatasetRows(m_window.grid)) keys << ds.value(row, key).toLongLong();
    const std::optional<columns::ListStatement> rows = PlanReports::selected(m_window.context().company, keys);
    if (!rows) {
        m_window.messages().warning(kNothingSelectedPlanTabs);
        return false;
    }
    m_window.openList(*rows);
    return true;
}

// Moves the shared grid to the opened kind tab and loads that kind's rows. Of the report page's
// filters it uses only the entry and due date periods, result, approval and "İşlem Şekli";
// accounts, amounts and the rest play no part. Returns false for a tab that is not a kind tab and
// for a failed query.
bool PlanListTabs::showKind(int tab)
{
    // Tab 2 gives k = 1, the cheque plans. The full list gives -1 and the report page 4, which
    // equals the number of pages, so both are turned away and the grid stays where it was last.
    const int k = tab - 1;
    if (k < 0 || k >= m_kindPages.size()) return false;
    m_kindPages[k]->layout()->addWidget(grd_tur);
    // Qt hides a widget when its parent changes, so the grid has to be shown again after the move.
    grd_tur->show();
    PlanReportCriteria c;
    // The report tab's periods and states narrow the kind lists too; unreadable ones are left out.
    const std::pair<QLineEdit*, QDate*> dates[] = {{edt_islemtarihi1, &c.islemtarihi1},
                                                   {edt_islemtarihi2, &c.islemtarihi2},
                                                   {edt_vadetarihi1, &c.vadetarihi1},
                                                   {edt_vadetarihi2, &c.vadetarihi2}};
    for (const auto& [box, date] : dates) {
        const shell::DateInput d = shell::DateInput::parse(box->text().trimmed());
        if (d.kind == shell::DateInput::Kind::Date) *date = d.date;
    }
    c.sonuc = cmb_sonuc->currentText();
    c.onaydurumu = cmb_onaydurumu->currentText();
    c.islemsekli = cmb_islemsekli->currentText();
    // The query runs on each opening of a kind tab, so filters changed on the report page take
    // effect the next time one is opened.
    try {
        PlanReports::ofKind(m_window.context().company, kindTabs()[k].second, c).openIn(*m_kindRows);
        m_kindRows->fetchAll();
        // Moves to the last row, after fetchAll() so that the move covers the complete list.
        m_kindRows->last();
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
        return false;
    }
    return true;
}

// Puts the chosen code in both boxes, so the range starts and ends at that one account; the user
// can then widen it by hand. Cancelling leaves both boxes unchanged.
void PlanListTabs::pickAccount()
{
    const std::optional<accounts::AccountPick> card =
        accounts::pickAccount(m_window.session(), m_window.messages(), &m_window, {});
    if (!card) return;
    edt_carikod1->setText(card->carikod);
    edt_carikod2->setText(card->carikod);
}

void PlanListTabs::pickBank()
{
    const std::optional<MoneyCardPick> bank = pickBankAccount(m_window.session(), m_window.messages(), &m_window);
    if (!bank) return;
    edt_bankakodu->setText(bank->code);
    // The currency filter follows the chosen bank only if the bank names a currency. The box is
    // not editable, so a currency outside its list changes nothing and the earlier choice stays.
    if (!bank->currency.isEmpty()) cmb_parabirimi->setCurrentText(bank->currency);
}

}  // namespace nor::cashbank
