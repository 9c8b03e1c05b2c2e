// The work-order window's list shortcuts, its page "Analiz" and the
// commands around one work order (messages, tasks, cards, copies).

#include "tfrm_isprogrami.h"

#include "columnchoices.h"
#include "companypicker.h"
#include "connectionsettings.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "exportdialog.h"
#include "messages.h"
#include "recordframe.h"
#include "requests/accountrequests.h"
#include "requests/stockrequests.h"
#include "secondconnection.h"
#include "tabletools.h"
#include "transaction.h"
#include "wrappingrow.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::translation {

using columns::RecordValues;

namespace {

// Serves twice: as the first entry of cmb_index and as the text IndexeGoreListele1Click compares
// with to learn that no column was picked. Both uses must share this constant, since the
// comparison is on the exact text, double space included.
const QString kIndexPrompt = QStringLiteral("İndexleme  Seç");

// The grid belongs to parent and the model to the grid, but the dataset stays the caller's: the
// model is handed only its address. The dataset must therefore stay at one place in memory for as
// long as the grid is in use.
QTableView* readOnlyGrid(QWidget* parent, Dataset& rows)
{
    auto* grid = new QTableView(parent);
    grid->setModel(new DatasetModel(&rows, grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

}  // namespace

// Expects the rest of the window to be built already: lists, grid, pages, panel, pm_liste,
// Raporlar1 and btn_yazdir are used here without a null check, and the "Görevler" page is placed
// relative to pnl_resimler. Call it once per window, as each call would add the widgets, menu
// entries and connections again.
void Tfrm_isprogrami::buildShortcuts(QMenu* tools)
{
    Database& db = m_session.db;
    // The quick search above the list, its column chosen from its pop-up.
    edt_ara = new QLineEdit(this);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setPlaceholderText(QStringLiteral("ARA"));
    edt_ara->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_ara = new QMenu(this);
    // The column is copied into each lambda by the init-capture, because the loop's binding is
    // gone by the time a menu entry is clicked. The other loops that connect lambdas here do the
    // same.
    for (const auto& [column, item] : WorkOrderShortcuts::searchColumns())
        connect(pm_ara->addAction(item), &QAction::triggered, this, [this, c = column] { chooseSearchColumn(c); });
    connect(edt_ara, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_ara->popup(edt_ara->mapToGlobal(at)); });
    // Parameter 23 is read on every signal, and the two handlers test opposite conditions, so one
    // of them searches and the other stays idle. Unless it is "E", each keystroke searches.
    // textEdited reports only the user's typing, so setting the text from code starts no search.
    connect(edt_ara, &QLineEdit::textEdited, this, [this] {
        if (parameter(23) != QLatin1String("E")) edt_araChange(false);
    });
    // With parameter 23 at "E" the search waits until the box is left or Enter is pressed, and
    // passes true so that edt_araChange also moves to the matching work order.
    connect(edt_ara, &QLineEdit::editingFinished, this, [this] {
        if (parameter(23) == QLatin1String("E")) edt_araChange(true);
    });
    // Takes the place of lists in its layout and pushes lists one position on. If the parent's
    // layout is not a box layout, the search box is left out of any layout.
    if (auto* box = qobject_cast<QBoxLayout*>(lists->parentWidget()->layout()))
        box->insertWidget(box->indexOf(lists), edt_ara);

    // The list's pop-up: the lists of the current work order's customer,
    // technician, product and serial number, the chosen rows, the grid.
    pm_liste->addAction(Yeni1);
    pm_liste->addAction(Kaydet1);
    pm_liste->addSeparator();
    MusterininTumIsleri1 = pm_liste->addAction(QStringLiteral("Bu Müşteriye Ait Tüm İşler"));
    PersonelinTumIsleri1 = pm_liste->addAction(QStringLiteral("Bu Personele  Ait Tüm  İşler"));
    UrununTumIsleri1 = pm_liste->addAction(QStringLiteral("Bu Ürünün Tüm İşleri"));
    SeriNoTumIsleri1 = pm_liste->addAction(QStringLiteral("Bu SeriNoya Ait Tüm  İşleri"));
    MusteriTumSirketler1 = pm_liste->addAction(QStringLiteral("Bu Müşteriye Ait Tüm Şirketlerdeki İşler"));
    SecilenleriGetir1 = pm_liste->addAction(QStringLiteral("Secilenleri Getir"));
    connect(MusterininTumIsleri1, &QAction::triggered, this, [this] { MusterininTumIsleri1Click(); });
    connect(PersonelinTumIsleri1, &QAction::triggered, this, [this] { PersonelinTumIsleri1Click(); });
    connect(UrununTumIsleri1, &QAction::triggered, this, [this] { UrununTumIsleri1Click(); });
    connect(SeriNoTumIsleri1, &QAction::triggered, this, [this] { SeriNoTumIsleri1Click(); });
    connect(MusteriTumSirketler1, &QAction::triggered, this, [this] { MusteriTumSirketler1Click(); });
    connect(SecilenleriGetir1, &QAction::triggered, this, [this] { SecilenleriGetir1Click(); });
    // SecilenleriGetir1Click reads several selected rows, which needs a selection mode that allows
    // Ctrl and Shift picking.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QMenu* table = pm_liste->addMenu(QStringLiteral("TABLO"));
    TabloKaydet1 = table->addAction(QStringLiteral("Tablo Ayarlarını Kaydet"));
    TabloYukle1 = table->addAction(QStringLiteral("Tablo Ayarlarını Yükle"));
    TabloDisariya1 = table->addAction(QStringLiteral("Tablo Bilgilerini Dışarıya Ver"));
    TabloTamEkran1 = table->addAction(QStringLiteral("Tabloyu Tam Ekran Aç"));
    TabloNormalEkran1 = table->addAction(QStringLiteral("Tabloyu Normal Ekran Aç"));
    TabloOzellikleriniAc1 = table->addAction(QStringLiteral("Tablo Özeliklerini Aç"));
    TabloOzellikleriniAc1->setObjectName(QStringLiteral("TabloOzellikleriniAc1"));
    connect(TabloOzellikleriniAc1, &QAction::triggered, this, [this] { shell::openListTools(*this); });
    connect(TabloKaydet1, &QAction::triggered, this, [this] { saveGridLayout(); });
    connect(TabloYukle1, &QAction::triggered, this, [this] { restoreGridLayout(true); });
    // The export action is looked up by its object name at the moment of the click, so it need not
    // exist yet while this menu is built. Renaming that object would make the entry do nothing,
    // without a message.
    connect(TabloDisariya1, &QAction::triggered, this, [this] {
        if (QAction* frameExport = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
            frameExport->trigger();
    });
    connect(TabloTamEkran1, &QAction::triggered, this, [this] { setListFullScreen(true); });
    connect(TabloNormalEkran1, &QAction::triggered, this, [this] { setListFullScreen(false); });

    // "Analiz": the four summaries, the analysis buttons, the calendar and the index order.
    pnl_analiz = new QWidget(pages);
    pnl_analiz->setObjectName(QStringLiteral("pnl_analiz"));
    auto* analysisLayout = new QGridLayout(pnl_analiz);
    // Dataset, group and grid share one index across m_analysisRows, grp_analiz and grd_analiz,
    // and isprogramiANALIZLERI relies on that. The cells fill a two by two block: i = 2 gives row
    // 1, column 0, and i = 3 gives row 1, column 1.
    for (int i = 0; i < 4; ++i) {
        // Held through a pointer so that the dataset keeps its address when the container grows;
        // the model made for it below holds on to that address.
        m_analysisRows.push_back(std::make_unique<Dataset>(db, db.defaultTransaction()));
        auto* group = new QGroupBox(pnl_analiz);
        auto* inner = new QVBoxLayout(group);
        auto* view = readOnlyGrid(group, *m_analysisRows.back());
        view->setObjectName(QStringLiteral("grd_analiz%1").arg(i + 1));
        inner->addWidget(view);
        grp_analiz << group;
        grd_analiz << view;
        analysisLayout->addWidget(group, i / 2, i % 2);
    }
    // The memo sits in the first group because runAnalysis loads its results into the first
    // dataset. It stays hidden until an analysis with joined texts is run.
    memo_analiz = new QPlainTextEdit(grp_analiz.first());
    memo_analiz->setObjectName(QStringLiteral("memo_analiz"));
    memo_analiz->setReadOnly(true);
    memo_analiz->setMaximumHeight(90);
    grp_analiz.first()->layout()->addWidget(memo_analiz);
    memo_analiz->hide();
    // A view gets a new selection model whenever its model is set. This connection works because
    // readOnlyGrid has already set the model; setting another one later would silently cut it off.
    connect(grd_analiz.first()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (!memo_analiz->isVisible() || !index.isValid()) return;
                // asString reads from the dataset's own current row, which does not follow the
                // grid's selection by itself, so it is moved first.
                m_analysisRows.front()->setCurrentRow(index.row());
                memo_analiz->setPlainText(m_analysisRows.front()->asString(QStringLiteral("LIST")));
            });
    auto* side = new QVBoxLayout;
    const QList<std::pair<WorkOrderAnalysis, QString>> buttons{
        {WorkOrderAnalysis::Month, QStringLiteral("Aylara Göre  Rapor")},
        {WorkOrderAnalysis::Week, QStringLiteral("Haftalara Göre  Rapor")},
        {WorkOrderAnalysis::Day, QStringLiteral("Günlere Göre  Rapor")},
        {WorkOrderAnalysis::WaitingCustomers, QStringLiteral("Peronel Göre Müşteriler (Bekleyen)")},
        {WorkOrderAnalysis::WaitingProducts, QStringLiteral("Peronel Göre Ürünler (Bekleyen)")}};
    for (const auto& [analysis, caption] : buttons) {
        auto* button = new QPushButton(caption, pnl_analiz);
        btn_analiz << button;
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, a = analysis] { runAnalysis(a); });
    }
    cmb_tarihalani = new QComboBox(pnl_analiz);
    cmb_tarihalani->setObjectName(QStringLiteral("cmb_tarihalani"));
    addColumnChoices(cmb_tarihalani, WorkOrderShortcuts::calendarColumns());
    takvim = new QCalendarWidget(pnl_analiz);
    takvim->setObjectName(QStringLiteral("takvim"));
    takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    connect(takvim, &QCalendarWidget::clicked, this, [this](const QDate& day) { takvimClick(day); });
    cmb_index = new QComboBox(pnl_analiz);
    cmb_index->setObjectName(QStringLiteral("cmb_index"));
    // Added before the real columns, so it becomes the combo box's initial choice and an untouched
    // box means no index order.
    cmb_index->addItem(kIndexPrompt);
    addColumnChoices(cmb_index, WorkOrderShortcuts::indexColumns());
    auto* byIndex = new QPushButton(QStringLiteral("İndexe Göre Listele"), pnl_analiz);
    byIndex->setObjectName(QStringLiteral("btn_indexegore"));
    connect(byIndex, &QPushButton::clicked, this, [this] { IndexeGoreListele1Click(); });
    side->addWidget(cmb_tarihalani);
    side->addWidget(takvim);
    side->addWidget(cmb_index);
    side->addWidget(byIndex);
    side->addStretch(1);
    // The side column stands to the right of the four groups, in column 2, and spans both of their
    // rows.
    analysisLayout->addLayout(side, 0, 2, 2, 1);
    pages->addTab(pnl_analiz, QStringLiteral("Analiz"));

    // "Görevler": the tasks handed out for the work order.
    m_taskRows = std::make_unique<Dataset>(db, db.defaultTransaction());
    pnl_gorevler = new QWidget(pages);
    pnl_gorevler->setObjectName(QStringLiteral("pnl_gorevler"));
    auto* taskLayout = new QVBoxLayout(pnl_gorevler);
    grd_gorevler = readOnlyGrid(pnl_gorevler, *m_taskRows);
    grd_gorevler->setObjectName(QStringLiteral("grd_gorevler"));
    taskLayout->addWidget(grd_gorevler);
    pages->insertTab(pages->indexOf(pnl_resimler), pnl_gorevler, QStringLiteral("Görevler"));
    // Connected only after both pages have been added, so that adding them does not run their
    // queries. From then on the summaries and tasks are loaded each time their page is opened.
    connect(pages, &QTabWidget::currentChanged, this, [this] {
        if (pages->currentWidget() == pnl_analiz) isprogramiANALIZLERI();
        if (pages->currentWidget() == pnl_gorevler) gorevlerShown();
    });
    // Returning to the main list's tab by hand loads the full list again. showList also switches
    // to this tab, and blocks this signal while doing so.
    connect(lists, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) TumIsler1Click();
    });

    // "İşlemler".
    tools->addSeparator();
    SeriNoTakibi1 = tools->addAction(QStringLiteral("SeriNo Takibi"));
    linkWindow(SeriNoTakibi1, stock::SerialWindowRequest::kWindowClass);
    connect(SeriNoTakibi1, &QAction::triggered, this, [this] { SeriNoTakibi1Click(); });
    GorevAta1 = tools->addAction(QStringLiteral("Görev Ata"));
    GorevAta1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    linkWindow(GorevAta1, shell::TaskWindowRequest::kWindowClass);
    connect(GorevAta1, &QAction::triggered, this, [this] { GorevAta1Click(); });
    ListeyiGuncelle1 = tools->addAction(QStringLiteral("Listeyi Güncelle"));
    ListeyiGuncelle1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(ListeyiGuncelle1, &QAction::triggered, this, [this] { ListeyiGuncelle1Click(); });
    TumIsEmirleriniKilitle1 = tools->addAction(QStringLiteral("Tüm İş Emirlerini Kilitle"));
    connect(TumIsEmirleriniKilitle1, &QAction::triggered, this, [this] { TumIsEmirleriniKilitle1Click(); });
    KopyasiniOlustur1 = tools->addAction(QStringLiteral("Kopyasını Oluştur"));
    connect(KopyasiniOlustur1, &QAction::triggered, this, [this] { KopyasiniOlustur1Click(); });
    FarkliSirketeKopyala1 = tools->addAction(QStringLiteral("Farklı Şirkete Kopyala"));
    connect(FarkliSirketeKopyala1, &QAction::triggered, this, [this] { FarkliSirketeKopyala1Click(); });
    YeniCariKart1 = tools->addAction(QStringLiteral("Yeni Cari Kart  Oluştur"));
    linkWindow(YeniCariKart1, accounts::QuickAccountEntryRequest::kWindowClass);
    connect(YeniCariKart1, &QAction::triggered, this, [this] { YeniCariKart1Click(); });

    // "Raporlar".
    Raporlar1->addSeparator();
    TumKayitlariGetir1 = Raporlar1->addAction(QStringLiteral("Tüm Kayıtlatı Getir"));
    DisariyaVer1 = Raporlar1->addAction(QStringLiteral("Dışarıya Ver"));
    connect(TumKayitlariGetir1, &QAction::triggered, this, [this] { TumKayitlariGetir1Click(); });
    connect(DisariyaVer1, &QAction::triggered, this, [this] { DisariyaVer1Click(); });

    // The top bar: "SMS Gönder" with its texts, "Görev Ata"; beside the customer "+" and "Yeni Cari Kart Aç".
    auto* toolbarLayout = static_cast<WrappingRow*>(btn_yazdir->parentWidget()->layout());
    btn_sms = new QPushButton(QStringLiteral("SMS Gönder"), btn_yazdir->parentWidget());
    btn_sms->setObjectName(QStringLiteral("btn_sms"));
    pm_sms = new QMenu(btn_sms);
    for (const auto& [kind, caption] : WorkOrderFollowUps::smsCommands())
        connect(pm_sms->addAction(caption), &QAction::triggered, this, [this, k = kind] { smsClick(k); });
    btn_sms->setMenu(pm_sms);
    linkWindow(btn_sms, shell::SmsWindowRequest::kWindowClass);
    btn_gorevata = new QPushButton(QStringLiteral("Görev Ata"), btn_yazdir->parentWidget());
    btn_gorevata->setObjectName(QStringLiteral("btn_gorevata"));
    connect(btn_gorevata, &QPushButton::clicked, this, [this] { GorevAta1Click(); });
    toolbarLayout->insertWidget(0, btn_sms);
    toolbarLayout->insertWidget(1, btn_gorevata);
    btn_musterikart = new QPushButton(QStringLiteral("+"), panel);
    btn_musterikart->setObjectName(QStringLiteral("btn_musterikart"));
    btn_musterikart->setToolTip(QStringLiteral("Müşteri Cari Kart Oluştur"));
    btn_musterikart->setMaximumWidth(30);
    connect(btn_musterikart, &QPushButton::clicked, this, [this] { MusteriCariKartOlustur1Click(); });
    btn_yenicarikart = new QPushButton(QStringLiteral("Yeni Cari Kart Aç"), btn_yazdir->parentWidget());
    btn_yenicarikart->setObjectName(QStringLiteral("btn_yenicarikart"));
    linkWindow(btn_yenicarikart, accounts::QuickAccountEntryRequest::kWindowClass);
    connect(btn_yenicarikart, &QPushButton::clicked, this, [this] { YeniCariKart1Click(); });
    toolbarLayout->insertWidget(2, btn_yenicarikart);
    btn_altmusteri = new QPushButton(QStringLiteral("..."), panel);
    btn_altmusteri->setObjectName(QStringLiteral("btn_altmusteri"));
    btn_altmusteri->setToolTip(QStringLiteral("Alt Müşteri Arama"));
    btn_altmusteri->setMaximumWidth(30);
    connect(btn_altmusteri, &QPushButton::clicked, this, [this] { AltMusteriAra1Click(); });
    if (auto* layout = qobject_cast<QGridLayout*>(panel->layout())) {
        // The row count is read once, before either button is added, so both land side by side in
        // one new row. Reading it again for the second button would put that one a row lower.
        const int row = layout->rowCount();
        layout->addWidget(btn_musterikart, row, 0);
        layout->addWidget(btn_altmusteri, row, 1);
    }
}

// True when the request carried any one of a list account, a customer code or a customer name.
// Several list commands use it to refuse, so that a window opened for one customer is not switched
// to a list that ignores that customer.
bool Tfrm_isprogrami::openedForAccount() const
{
    return !m_request.listAccount.isEmpty() || !m_request.carikod.isEmpty() || !m_request.cariunvan.isEmpty();
}

// Built anew on each call from the user's rights and the numbered parameters, so nothing here has
// to be refreshed when one of them changes. Apart from parameter 24, a switch is on only when its
// parameter is exactly "E"; an empty one counts as off.
WorkOrderListOptions Tfrm_isprogrami::listOptions() const
{
    WorkOrderListOptions o;
    // An empty parameter 24 counts as "E".
    o.newestFirst =
        parameter(24) != QLatin1String("H") && (parameter(24).isEmpty() || parameter(24) == QLatin1String("E"));
    o.ownOnly = ownRecordsOnly();
    o.user = m_session.ctx.kullanici;
    o.aroundNow = parameter(12) == QLatin1String("E");
    o.waitingOnly = parameter(13) == QLatin1String("E");
    o.startEmpty = parameter(21) == QLatin1String("E");
    return o;
}

WorkOrderShortcuts Tfrm_isprogrami::shortcuts() const
{
    return WorkOrderShortcuts(m_session.ctx.aktifsirketkodu, listOptions());
}

WorkOrderFollowUps Tfrm_isprogrami::followUps() const
{
    return WorkOrderFollowUps(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
}

// The common way in for the list shortcuts: it checks that the list may be replaced, shows the
// main tab, opens the statement and then updates the row and the count. False means either that
// the list was refused or that the statement failed; a failure is reported here, a refusal is
// silent.
bool Tfrm_isprogrami::showList(const columns::ListStatement& statement)
{
    // An unlocked form with a record is being edited. Reopening the dataset then would take the
    // row away from under the unsaved input.
    if (!isRecordLocked() && hasRecord()) return false;
    if (lists->currentIndex() != 0) {
        // The main list's tab, without the tab's own list.
        const QSignalBlocker quiet(lists);
        lists->setCurrentIndex(0);
    }
    if (!runReportingErrors(messages(), [&] {
            statement.openIn(dataset());
            // All rows are read at once, because the status bar shows rowCount as the number of
            // records and edt_araChange walks through the whole list.
            dataset().fetchAll();
        }))
        return false;
    // Remembered only once the statement has opened, so after a failure m_listStatement still
    // holds the previous one.
    m_listStatement = statement;
    rowChanged();
    statusBar->showMessage(QStringLiteral("Kayıt Sayısı: ") + QString::number(dataset().rowCount()));
    return true;
}

// Searches by the text in the box, in the column picked from its pop-up or set by parameter 15.
// When the box is being left, it also makes a matching work order the current one.
bool Tfrm_isprogrami::edt_araChange(bool leaving)
{
    const QString text = edt_ara->text();
    const QString column = WorkOrderShortcuts::searchColumn(parameter(15), m_searchColumn);
    const bool shown = showList(shortcuts().quickSearch(column, text, leaving ? 100 : 0));
    if (shown && leaving && !text.isEmpty())
        // The first work order whose number starts with the text, where there is one.
        for (int i = 0; i < dataset().rowCount(); ++i) {
            dataset().setCurrentRow(i);
            if (dataset().asString(QStringLiteral("KAYITNO")).startsWith(text)) break;
            if (i == dataset().rowCount() - 1) dataset().setCurrentRow(0);
        }
    // An empty result puts the cursor back in the box, so that the user can correct the text at
    // once.
    if (shown && dataset().isEmpty()) edt_ara->setFocus();
    return shown;
}

bool Tfrm_isprogrami::takvimClick(const QDate& day)
{
    return showList(shortcuts().onDay(chosenColumn(cmb_tarihalani), day));
}

bool Tfrm_isprogrami::IndexeGoreListele1Click()
{
    if (openedForAccount()) return false;
    // The prompt has no column behind it, so it is turned into an empty name here instead of being
    // passed to chosenColumn.
    const QString column = cmb_index->currentText() == kIndexPrompt ? QString() : chosenColumn(cmb_index);
    return showList(shortcuts().byIndex(column));
}

bool Tfrm_isprogrami::MusterininTumIsleri1Click()
{
    if (openedForAccount() || !hasRecord()) return false;
    // The customer comes from the list's current row, not from the form's boxes as the product and
    // serial number do below.
    return showList(shortcuts().ofCustomer(dataset().asString(QStringLiteral("CARIKOD"))));
}

bool Tfrm_isprogrami::PersonelinTumIsleri1Click()
{
    if (openedForAccount() || !hasRecord()) return false;
    const QString staff = dataset().asString(QStringLiteral("PERSONELKODU"));
    // A work order need not have a technician. Without one there is nothing to list by, and the
    // current list stays.
    if (staff.isEmpty()) return false;
    return showList(shortcuts().ofTechnician(staff));
}

bool Tfrm_isprogrami::UrununTumIsleri1Click()
{
    if (!hasRecord()) return false;
    // The product and the serial number as their boxes on "Ürün Bilgisi" show them.
    const QString product = readControls().text(QStringLiteral("URUNKODU"));
    if (product.isEmpty()) return false;
    return showList(shortcuts().ofProduct(product));
}

bool Tfrm_isprogrami::SeriNoTumIsleri1Click()
{
    if (!hasRecord()) return false;
    const QString serial = readControls().text(QStringLiteral("SERINO"));
    if (serial.isEmpty()) return false;
    return showList(shortcuts().ofSerial(serial));
}

bool Tfrm_isprogrami::MusteriTumSirketler1Click()
{
    if (openedForAccount() || !hasRecord()) return false;
    return showList(shortcuts().ofCustomerEverywhere(dataset().asString(QStringLiteral("CARIKOD"))));
}

// The view's row numbers are used directly as dataset rows, which holds only while the grid shows
// the rows in the dataset's own order. All the keys are collected before showList, because
// reopening the dataset replaces the rows they are read from.
bool Tfrm_isprogrami::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows()) {
        dataset().setCurrentRow(index.row());
        keys << dataset().asInteger(QStringLiteral("KAYITNO"));
    }
    // Nothing chosen: the list stays as it is.
    if (keys.isEmpty()) return false;
    return showList(shortcuts().chosen(keys));
}

// Unlike TumIsler1Click, this passes false as the first argument and also runs in a window opened
// for an account.
bool Tfrm_isprogrami::TumKayitlariGetir1Click()
{
    return showList(shortcuts().all(false, false, QDateTime::currentDateTime()));
}

bool Tfrm_isprogrami::TumIsler1Click()
{
    if (openedForAccount()) return false;
    return showList(shortcuts().all(true, false, QDateTime::currentDateTime()));
}

// Fills the four grids each time the "Analiz" page is opened. The first grid goes back to the
// customer summary, replacing whatever runAnalysis had put there, which is why the memo is hidden
// first.
void Tfrm_isprogrami::isprogramiANALIZLERI()
{
    memo_analiz->hide();
    // The position in this list picks the dataset, group and grid, so it must not grow beyond the
    // four that buildShortcuts creates.
    const QList<WorkOrderAnalysis> shown{WorkOrderAnalysis::Customer, WorkOrderAnalysis::Result,
                                         WorkOrderAnalysis::Technician, WorkOrderAnalysis::Product};
    const WorkOrderAnalyses analyses(m_session.ctx.aktifsirketkodu);
    // One guard covers the whole loop: an error in the second summary, for example, leaves the
    // third and fourth unloaded, with their former titles.
    runReportingErrors(messages(), [&] {
        for (int i = 0; i < shown.size(); ++i) {
            analyses.statement(shown.at(i)).openIn(*m_analysisRows.at(i));
            m_analysisRows.at(i)->fetchAll();
            grp_analiz.at(i)->setTitle(WorkOrderAnalyses::caption(shown.at(i)));
            if (auto* model = qobject_cast<DatasetModel*>(grd_analiz.at(i)->model())) {
                model->setCaption(QStringLiteral("TOPLAMTUTAR"), QStringLiteral("TUTAR"));
                model->setCaption(QStringLiteral("PERSONELADI"), QStringLiteral("PERSONEL ADI"));
                model->setCaption(QStringLiteral("URUNADI"), QStringLiteral("URUN ADI"));
            }
        }
    });
}

// Loads the chosen analysis into the first grid only; the other three keep their summaries. Title
// and memo are changed after the load succeeds, so an error does not put the new title over old
// data.
bool Tfrm_isprogrami::runAnalysis(WorkOrderAnalysis analysis)
{
    if (!runReportingErrors(messages(), [&] {
            WorkOrderAnalyses(m_session.ctx.aktifsirketkodu).statement(analysis).openIn(*m_analysisRows.front());
            m_analysisRows.front()->fetchAll();
        }))
        return false;
    grp_analiz.first()->setTitle(WorkOrderAnalyses::caption(analysis));
    memo_analiz->setVisible(WorkOrderAnalyses::joinsTexts(analysis));
    // Cleared before the check below, so that an analysis without rows does not keep the text of
    // the one before.
    memo_analiz->clear();
    if (memo_analiz->isVisible() && !m_analysisRows.front()->isEmpty()) {
        // The first row's text is set directly, so the memo has content before the user selects a
        // row; later rows come through the currentRowChanged connection.
        m_analysisRows.front()->setCurrentRow(0);
        memo_analiz->setPlainText(m_analysisRows.front()->asString(QStringLiteral("LIST")));
    }
    return true;
}

bool Tfrm_isprogrami::SeriNoTakibi1Click()
{
    if (!hasRecord()) return false;
    if (!rights().has(shell::Right::EKISLEMYAP)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    stock::SerialWindowRequest request;
    request.accountCode = dataset().asString(QStringLiteral("CARIKOD"));
    request.newestFirst = true;
    // A work order without a customer code opens no window, as the request is made for one
    // account.
    if (request.accountCode.isEmpty()) return false;
    return openWindow(request);
}

bool Tfrm_isprogrami::ListeyiGuncelle1Click()
{
    if (!isRecordLocked() && hasRecord()) return false;
    // Pending writes are committed before the list is read again, and the list is not reopened if
    // that fails. Passing m_row.key to openList asks for the same work order again.
    if (!runReportingErrors(messages(), [&] { m_session.db.defaultTransaction().commitWrites(); })) return false;
    openList(m_row.key);
    return true;
}

bool Tfrm_isprogrami::TumIsEmirleriniKilitle1Click()
{
    if (!runReportingErrors(messages(), [&] { followUps().lockAll(); })) return false;
    messages().information(WorkOrderFollowUps::kAllLocked);
    // Reopened after the locking, so that the list and the current work order are read again in
    // their new state.
    openList(m_row.key);
    return true;
}

bool Tfrm_isprogrami::DisariyaVer1Click()
{
    if (!rights().has(shell::Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (QAction* frameExport = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1"))) {
        frameExport->trigger();
        return true;
    }
    return false;
}

// The request is built from the loaded row m_row, not from the input boxes. An error while
// building it is reported and no window opens.
bool Tfrm_isprogrami::smsClick(WorkOrderSms kind)
{
    if (!hasRecord()) return false;
    shell::SmsWindowRequest request;
    if (!runReportingErrors(messages(), [&] { request = followUps().sms(kind, m_row); })) return false;
    return openWindow(request);
}

bool Tfrm_isprogrami::GorevAta1Click()
{
    if (!rights().has(shell::Right::EKVERIGIR)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"));
        return false;
    }
    // A task is tied to a work order by its key, so a new record that has not been saved yet
    // cannot be given one.
    if (m_row.key <= 0 || isNewRecord()) return false;
    return openWindow(WorkOrderFollowUps::task(m_row));
}

void Tfrm_isprogrami::gorevlerShown()
{
    runReportingErrors(messages(), [&] {
        // A new record asks with key 0 instead of whatever m_row.key holds; the customer code is
        // passed along in both cases.
        followUps().tasks(isNewRecord() ? 0 : m_row.key, m_row.text(QStringLiteral("CARIKOD"))).openIn(*m_taskRows);
        m_taskRows->fetchAll();
    });
}

// Creates a customer card from what is typed in the form, then puts the card's code into the work
// order. It distinguishes an error, which the guard reports, from a refusal, whose reason comes
// back in outcome.message.
bool Tfrm_isprogrami::MusteriCariKartOlustur1Click()
{
    const RecordValues typed = readControls();
    shell::RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = followUps().createCustomer(typed); })) return false;
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    // The work order takes the new code; the user saves it.
    if (isRecordLocked() && !btn_degistirClick()) return false;
    // Read again after unlocking, so that fill writes back the boxes as they stand now, with only
    // CARIKOD changed.
    RecordValues r = readControls();
    // The code is "S" followed by the new card's key: key 57 gives "S57".
    r.set(QStringLiteral("CARIKOD"), QStringLiteral("S") + QString::number(outcome.key));
    fill(r);
    messages().information(outcome.message);
    return true;
}

bool Tfrm_isprogrami::YeniCariKart1Click()
{
    if (!rights().has(shell::Right::EKISLEMYAP)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)"));
        return false;
    }
    return openWindow(accounts::QuickAccountEntryRequest{});
}

bool Tfrm_isprogrami::KopyasiniOlustur1Click()
{
    if (!rights().has(shell::Right::YENIKAYIT)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The copy is made from the stored record by its key, so the form must be locked: input still
    // being edited would not be part of it.
    if (!isRecordLocked() || !hasRecord()) return false;
    qint64 copy = 0;
    if (!runReportingErrors(messages(), [&] { copy = followUps().copy(m_row.key); })) return false;
    // Stays 0 unless followUps returns a key. Only a real key is passed to openList, which then
    // moves to the copy.
    if (copy <= 0) return false;
    openList(copy);
    return true;
}

// Copies the saved work order to a company the user picks, which may be in the same database or in
// another one. This window stays on the original; only a message reports the copy.
bool Tfrm_isprogrami::FarkliSirketeKopyala1Click()
{
    if (!rights().has(shell::Right::YENIKAYIT)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!isRecordLocked() || !hasRecord()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    std::optional<shell::CompanyRecord> company;
    // If a pickCompany function has been set on the window, it supplies the company and the dialog
    // with its list of companies is skipped.
    if (pickCompany) {
        company = pickCompany();
    } else {
        QList<shell::CompanyRecord> offered;
        Database& db = m_session.db;
        if (!runReportingErrors(messages(),
                                [&] { offered = shell::LoginService(db, db.defaultTransaction()).companies(); }))
            return false;
        company = shell::pickCompany(m_session, messages(), this, offered);
    }
    // No company means the choice was cancelled, so it ends without a message.
    if (!company) return false;
    qint64 copy = 0;
    const qint64 key = m_row.key;
    if (!runReportingErrors(messages(), [&] {
            // A company kept in another database is written through the second connection.
            Database& db = m_session.db;
            // The second connection lives only inside this lambda, and target may refer to it, so
            // the whole copy has to be finished before the lambda ends.
            shell::SecondConnection second(shell::ConnectionSettings::load(m_session.ctx.programyolu).params);
            Database& target = second.targetFor(db, company->databasePath, db.path());
            QString code = company->code;
            // Only a copy into another database asks for the company code, with the picked one
            // filled in. Spaces around the input are dropped, so " 02 " becomes "02", and a blank
            // input keeps the picked code.
            if (second.usesSecond()) {
                bool ok = false;
                const QString typed = QInputDialog::getText(this, QStringLiteral("Şirket Kodu"), QStringLiteral("Kod"),
                                                            QLineEdit::Normal, code, &ok);
                // This leaves only the lambda, which the guard counts as success. copy is still 0,
                // so the check after it ends the command without a message.
                if (!ok) return;
                if (!typed.trimmed().isEmpty()) code = typed.trimmed();
            }
            copy = followUps().copyToCompany(key, code, target, target.defaultTransaction());
        }))
        return false;
    if (copy <= 0) return false;
    messages().information(QStringLiteral("Kaydın Kopyası ") + company->code +
                           QStringLiteral(" Şirketinde Oluşturuldu."));
    return true;
}

// Gives the list the room of pnl_ust and the search box, or gives it back. The flag is stored
// first, so it is already false when followPage runs on the way back to the normal view.
void Tfrm_isprogrami::setListFullScreen(bool full)
{
    m_listFullScreen = full;
    pnl_ust->setVisible(!full);
    edt_ara->setVisible(!full);
    if (!full) followPage();
}

}  // namespace nor::translation
