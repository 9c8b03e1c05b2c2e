#include "modulewindow.h"

#include "captionfiles.h"
#include "commandbar.h"
#include "database.h"
#include "datagrid.h"
#include "datagriddelegate.h"
#include "datagridgroupmodel.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datasettabletools.h"
#include "dberror.h"
#include "documentlinegrid.h"
#include "elidingstatusbar.h"
#include "entrylock.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "formkeys.h"
#include "gridlayoutfiles.h"
#include "listrows.h"
#include "measuredheader.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "quickmenubox.h"
#include "sharedcommands.h"
#include "tabletools.h"
#include "tfrm_hesapmakinesi.h"
#include "tfrm_notlar.h"
#include "windowcommand.h"

#include "windowrules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace nor::shell {

ModuleWindow::ModuleWindow(Session& session, Messages& messages, ModuleWindowDefinition definition, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_definition(std::move(definition)),
      m_dataset(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    m_frame = std::make_unique<RecordFrame>(m_session, m_messages, *m_dataset, Rights{}, m_definition.texts);
    m_model = std::make_unique<DatasetModel>(m_dataset.get());

    menuBar = new QMenuBar(this);
    lbl_kilit = new QLabel(this);
    lbl_kilit->setObjectName(QStringLiteral("lbl_kilit"));
    QFont bold = lbl_kilit->font();
    bold.setBold(true);
    lbl_kilit->setFont(bold);
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_giris"));
    // A locked record stays readable: the locked panel's texts keep their colour.
    QPalette readable = panel->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        readable.setColor(QPalette::Disabled, role, readable.color(QPalette::Active, role));
    panel->setPalette(readable);
    // A long message ends before the texts a window keeps in its status bar.
    statusBar = new ElidingStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(lbl_kilit);
    layout->addWidget(panel);
    // A window with a body of its own pays nothing for a grid it never shows.
    if (m_definition.showsGrid) layout->addWidget(buildGrid(), 1);
    layout->addWidget(statusBar);

    buildCommands();
    buildShared(layout);
    connect(m_frame.get(), &RecordFrame::lockChanged, this, &ModuleWindow::applyLock);
    connect(m_frame.get(), &RecordFrame::statusMessage, this, [this](const QString& t) { statusBar->showMessage(t); });
    installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { paintFocus(now); });
    resize(900, 600);
}

ModuleWindow::~ModuleWindow()
{
    // The dialog's own destructor hides the window, which moves the focus: the
    // focus painting would run on a window that is no ModuleWindow any more.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QTableView* ModuleWindow::buildGrid()
{
    // A plain table until its tools are opened; then it paints their group rows.
    grid = new DataGridView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeader(MeasuredHeader::forTable(Qt::Horizontal, grid));
    // The row numbers too: the table asks for the header's width at every
    // reset, fetch and selection, and Qt measures up to two hundred rows again each time.
    grid->setVerticalHeader(MeasuredHeader::forTable(Qt::Vertical, grid));
    grid->setModel(m_model.get());
    // A cell of one line that fits is laid out once, not five times as the style does.
    grid->setItemDelegate(new PlainTextDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    // Qt gives every new column the same width; a heading longer than that
    // widens its column to show it whole ("Şantiye Carikodu", not "antiye Carikodu").
    QHeaderView* columns = grid->horizontalHeader();
    auto fit = [columns](int from, int to) {
        for (int logical = from; logical < to; ++logical) {
            if (columns->isSectionHidden(logical)) continue;
            const int wanted = columns->sectionSizeHint(logical);
            if (columns->sectionSize(logical) < wanted) columns->resizeSection(logical, wanted);
        }
    };
    connect(columns, &QHeaderView::sectionCountChanged, grid, fit);
    // A list opened again keeps its columns; its headings may have been given since.
    connect(m_model.get(), &QAbstractItemModel::modelReset, grid, [columns, fit] { fit(0, columns->count()); });
    connect(m_model.get(), &QAbstractItemModel::headerDataChanged, grid, [fit](Qt::Orientation o, int first, int last) {
        if (o == Qt::Horizontal) fit(first, last + 1);
    });
    // The grid's tools may put their order and groups between the dataset and the grid: rows are mapped both ways.
    connect(m_dataset.get(), &Dataset::currentRowChanged, grid, [this](int row) {
        const int shown = DataGridGroupModel::viewRowIn(grid->model(), row);
        if (shown >= 0 && grid->currentIndex().row() != shown) grid->selectRow(shown);
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid() || !m_frame->isLocked()) return;
        const int row = DataGridGroupModel::datasetRowIn(grid->model(), current.row());
        if (row < 0) return;  // a group's heading row
        try {
            m_dataset->setCurrentRow(row);
        } catch (const DbError& e) {
            // Leaving a row whose typed values cannot be saved: the user is
            // told why, and the values are dropped rather than kept unsaved.
            m_messages.error(e.message());
            m_dataset->cancel();
            m_dataset->setCurrentRow(row);
        }
    });
    return grid;
}

void ModuleWindow::buildShared(QVBoxLayout* layout)
{
    SharedCommandHost host;
    host.window = this;
    host.menuBar = menuBar;
    host.defaultMenu = Diger1;
    // The navigator and the quick menu of a declaration that names no bar of
    // the window go in a row of their own above the panel.
    for (const SharedCommand& c : m_definition.shared)
        if ((c.kind == SharedKind::Navigator || c.kind == SharedKind::QuickMenu) && c.bar.isEmpty() &&
            !host.defaultBar) {
            auto* bar = new CommandBar(this);
            bar->setObjectName(QStringLiteral("bar_ortak"));
            layout->insertWidget(layout->indexOf(lbl_kilit) + 1, bar);
            host.defaultBar = bar;
        }
    host.require = [this](Right right, const QString& note) { return m_frame->require(right, note); };
    host.open = [this](const WindowRequest& request) { return openWindow(request); };
    host.link = [this](QObject* command, const QString& windowClass) { linkWindow(command, windowClass); };
    host.move = [this](int where, const QString& list) {
        if (!list.isEmpty() || mayNavigate()) navigateList(where, list);
    };
    host.mayPickValue = [this] { return offersPickedValue(); };
    host.openForValue = [this] { return openForPickedValue(); };
    host.attachments = [this] { return attachmentTarget(); };
    host.rows = [this] { return reportRows(); };
    host.tableTools = [this](const QString& list) { openTableToolsOf(list); };
    host.quickMenu = [this](const QString& key) { openQuickMenu(key); };
    m_shared = new SharedCommands(m_session, m_messages, std::move(host), m_definition.shared);
}

void ModuleWindow::refreshNavigator()
{
    if (m_shared) m_shared->enable(SharedKind::Navigator, mayNavigate());
}

void ModuleWindow::navigateList(int where, const QString& list)
{
    if (!list.isEmpty()) {
        auto* view = findChild<QTableView*>(list);
        if (!view || !view->model()) return;
        // A document's line grid moves over its lines, not the empty row that takes the next one.
        const auto* lines = qobject_cast<DocumentLineGrid*>(view);
        const int count = lines && lines->lineCount ? lines->lineCount() : view->model()->rowCount();
        if (count <= 0) return;
        const int last = count - 1;
        const int now = view->currentIndex().isValid() ? qMin(view->currentIndex().row(), last) : 0;
        const int row = where == 0 ? 0 : where == 1 ? qMax(0, now - 1) : where == 2 ? qMin(last, now + 1) : last;
        view->selectRow(row);
        return;
    }
    if (!m_dataset->isOpen() || m_dataset->isEmpty()) return;
    try {
        switch (where) {
            case 0:
                m_dataset->first();
                break;
            case 1:
                m_dataset->prior();
                break;
            case 2:
                m_dataset->next();
                break;
            default:
                m_dataset->last();
        }
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

bool ModuleWindow::openForPickedValue()
{
    return !m_frame->isLocked();
}

std::optional<AttachmentTarget> ModuleWindow::attachmentTarget()
{
    return std::nullopt;
}

void ModuleWindow::openTableToolsOf(const QString& list)
{
    if (list.isEmpty()) {
        openListTools(*this);
        return;
    }
    if (auto* grid = findChild<DataGrid*>(list)) {
        try {
            openTableTools(*grid);
        } catch (const DbError& e) {
            m_messages.error(e.message());
        }
    }
}

int ModuleWindow::bodyPosition() const
{
    return layout()->indexOf(statusBar);
}

void ModuleWindow::buildCommands()
{
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        return addWindowCommand(this, menu ? static_cast<QWidget*>(menu) : menuBar, text, key, slot);
    };
    Kaydet1 = add(nullptr, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F5), [this] {
        finishEditing(this);
        btn_kaydetClick();
    });
    Yeni1 = add(nullptr, QStringLiteral("Yeni"), QKeySequence(Qt::Key_F2), [this] { btn_yeniClick(); });
    Sil1 = add(nullptr, QStringLiteral("Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_silClick(); });
    ptal1 = add(nullptr, QStringLiteral("İptal"), QKeySequence(Qt::Key_F3), [this] { btn_iptalClick(); });
    Degistir1 = add(nullptr, QStringLiteral("Değiştir"), QKeySequence(Qt::Key_F4), [this] { btn_degistirClick(); });
    Arama1 = add(nullptr, QStringLiteral("Arama"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        if (grid) grid->setFocus();
    });
    Diger1 = menuBar->addMenu(QStringLiteral("Diğer"));
    ExceleAktar1 = add(Diger1, QStringLiteral("Excele Aktar"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        if (!m_frame->require(Right::VERIVER, m_frame->texts().exportRefusalSuffix)) return;
        ExportDialog::saveAsWorkbook(
            this, m_messages, [this] { return exportRows(); }, titleText());
    });
    HesapMakinesi1 = add(Diger1, QStringLiteral("Hesap Makinesi"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] {
        Tfrm_hesapmakinesi calculator(this);
        calculator.exec();
    });
    Notlar1 = add(Diger1, QStringLiteral("Acıklama-Notlar"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        if (const auto target = notesTarget())
            Tfrm_notlar::openForRecord(m_session, m_messages, rights(), *target, this, m_opener);
    });
    add(Diger1, QStringLiteral("Ekran Parametrelerini Yükle"), QKeySequence(),
        [this] { EkranParametreleriniYkle1Click(); });
    add(Diger1, QStringLiteral("Tablo Ayarlarını Kaydet"), QKeySequence(), [this] { saveGridLayout(); });
    add(Diger1, QStringLiteral("Tablo Ayarlarını Yükle"), QKeySequence(), [this] { restoreGridLayout(true); });
    add(Diger1, ExportDialog::kCaption, QKeySequence(), [this] {
        if (!m_frame->require(Right::VERIVER, m_frame->texts().exportRefusalSuffix)) return;
        ExportDialog dialog([this] { return exportRows(); }, titleText(), m_messages, this);
        dialog.exec();
    })->setObjectName(QStringLiteral("TabloBilgileriniDisariyaVer1"));
    Kapat1 = add(nullptr, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });
}

void ModuleWindow::showsOwnList(QTableView* list)
{
    m_ownList = list;
}

GridExport ModuleWindow::exportRows()
{
    if (m_ownList) return ExportTable::fromView(*m_ownList);
    return ExportTable::fromDataset(*m_dataset, grid ? grid->horizontalHeader() : nullptr);
}

QString ModuleWindow::titleText() const
{
    return m_definition.caption + QStringLiteral("              N O R E L S A             ŞİRKET : ") +
           m_session.ctx.aktifsirketkodu;
}

QString ModuleWindow::parameter(int position) const
{
    return position >= 1 && position <= m_parameters.size() ? m_parameters[position - 1] : QString();
}

void ModuleWindow::FormShow()
{
    if (m_shown) return;
    m_shown = true;
    // Unlocked for entry, the first box takes the keyboard: followed after the window's own
    // handlers of the lock, which open the pages a window keeps in the panel's place.
    connect(m_frame.get(), &RecordFrame::lockChanged, this, [this](bool locked) {
        if (!locked) focusFirstEntry();
    });
    try {
        Transaction& tr = m_session.db.defaultTransaction();
        m_frame->setRights(RightsService(m_session.db, tr).load(m_session.ctx, m_definition.moduleKey));
        setWindowTitle(titleText());
        m_parameters = WindowParameters(m_session.db, tr)
                           .load(m_definition.windowKey, static_cast<int>(m_definition.parameters.size()),
                                 m_definition.longParameterPositions,
                                 m_definition.parametersCompanyFirst ? m_session.ctx.aktifsirketkodu : QString());
        // Empty parameters take their defaults.
        for (int i = 0; i < m_parameters.size(); ++i)
            if (m_parameters[i].isEmpty())
                m_parameters[i] = m_definition.emptyValues.value(i + 1, m_definition.parameters[i].defaultValue);
        applyLanguage();
        loadData();
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    m_frame->ekranikilitle();
    m_shared->build();
    refreshNavigator();
    applyLinks();
    restoreGridLayout(false);
}

bool ModuleWindow::opensInLoginLanguage()
{
    if (CaptionFiles::folderFor(m_session.ctx.dil).isEmpty()) return false;
    try {
        return MenuParameters::load(m_session.db, m_session.db.defaultTransaction()).otherLanguage();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
}

void ModuleWindow::applyLanguage()
{
    // Captions of another language only when the main menu works in other languages.
    if (m_definition.captionFile.isEmpty() || !opensInLoginLanguage()) return;
    const QStringList lines =
        CaptionFiles::read(CaptionFiles::path(m_session.ctx.programyolu, m_session.ctx.dil, m_definition.captionFile));
    const QList<QWidget*> controls = captionControls();
    for (int i = 0; i < lines.size() && i < controls.size(); ++i) {
        if (auto* l = qobject_cast<QLabel*>(controls[i]))
            l->setText(lines[i]);
        else if (auto* b = qobject_cast<QAbstractButton*>(controls[i]))
            b->setText(lines[i]);
    }
}

void ModuleWindow::applyLock(bool locked)
{
    lbl_kilit->setText(m_frame->lockCaption());
    lbl_kilit->setStyleSheet(locked ? QStringLiteral("color: #b00020;") : QStringLiteral("color: #1d4e89;"));
    lockForEntry(panel, locked);
    if (grid) grid->setEnabled(locked);
    Yeni1->setEnabled(locked);
    Sil1->setEnabled(locked);
    Arama1->setEnabled(locked);
    refreshNavigator();
}

bool ModuleWindow::isEntryBox(QWidget* w) const
{
    if (!w || w->window() != this || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (!isInputControl(w) || qobject_cast<QAbstractItemView*>(w)) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isReadOnly()) return false;
    // The lists, the command bars and the quick menu's box take no entry.
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p) || dynamic_cast<CommandBar*>(p)) return false;
        const QVariant shared = p->property("sharedCommand");
        if (shared.isValid() && m_shared && m_shared->declared().value(shared.toInt()).kind == SharedKind::QuickMenu)
            return false;
    }
    return true;
}

void ModuleWindow::focusFirstEntry()
{
    // The panel, or the pages a window put in its place.
    QWidget* area = panel->isHidden() ? static_cast<QWidget*>(this) : panel;
    QWidget* now = focusWidget();
    if (now && area->isAncestorOf(now) && isEntryBox(now)) return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (area->isAncestorOf(w) && isEntryBox(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void ModuleWindow::EkranParametreleriniYkle1Click()
{
    try {
        WindowParameters(m_session.db, m_session.db.defaultTransaction())
            .seed(m_definition.windowKey, m_definition.parameters, m_messages);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
}

bool ModuleWindow::saveGridLayout()
{
    if (m_definition.gridLayoutFile.isEmpty() || !layoutGrid()) return false;
    if (m_definition.gridLayoutNeedsFullRights && !m_frame->require(Right::TAMYETKI, QStringLiteral(".(Yetki.Tam)")))
        return false;
    const bool ok = GridLayoutFiles::save(*layoutGrid(), m_session.ctx.programyolu, m_definition.gridLayoutFile);
    m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    return ok;
}

bool ModuleWindow::restoreGridLayout(bool announce)
{
    if (m_definition.gridLayoutFile.isEmpty() || !layoutGrid()) return false;
    const bool ok = GridLayoutFiles::restore(*layoutGrid(), m_session.ctx.programyolu, m_definition.gridLayoutFile);
    if (!ok && !QFile::exists(QDir(m_session.ctx.programyolu).filePath(m_definition.gridLayoutFile))) return false;
    if (announce) m_messages.information(QStringLiteral("Ayarlar Başarıyla Yüklendi."));
    return ok;
}

void ModuleWindow::showEvent(QShowEvent* event)
{
    // No button of the window is pressed by Enter (it walks the boxes), nor
    // becomes the dialog's default that Enter would press: a picker's "…"
    // once did, after it had the focus.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->window() == this) b->setAutoDefault(false);
    // The typing lists show the dots and accents of Turkish capitals whole.
    giveListRowsRoom(this);
    QDialog::showEvent(event);
    FormShow();
    applyWindowRules(this);
    if (grid) keepRowsInSight(grid);
    // A window that lists its records in a view of its own (the stock card's
    // card list) gives it the same room: it opened showing one row.
    if (m_ownList) keepRowsInSight(m_ownList);
}

const QString ModuleWindow::kCloseWithEntryQuestion =
    QStringLiteral("Kaydedilmemiş Bilgiler Var. Kaydetmeden Çıkmak İstiyormusunuz ? ");

bool ModuleWindow::mayCloseWithEntry()
{
    if (!m_messages.confirmLoss(kCloseWithEntryQuestion)) return false;
    m_frame->btn_iptalClick();
    return true;
}

void ModuleWindow::done(int result)
{
    // A cancel run by the closing below that closes the window itself: the outer close goes on.
    if (m_closing) return;
    if (!m_frame->isLocked()) {
        m_closing = true;
        const bool closes = mayCloseWithEntry();
        m_closing = false;
        if (!closes) return;
    }
    // Nothing half-entered survives the window; its datasets close with it.
    if (m_dataset->state() == Dataset::State::Insert || m_dataset->state() == Dataset::State::Edit) m_dataset->cancel();
    m_dataset->close();
    clearCallerInputs();
    QDialog::done(result);
}

bool ModuleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == this && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && leaveCellEdit()) {
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            QWidget* focus = QApplication::focusWidget();
            // A push button with the focus is passed like a box: Enter presses no button.
            const bool box = focus && (isInputControl(focus) || qobject_cast<QPushButton*>(focus) ||
                                       qobject_cast<QToolButton*>(focus));
            if (box && isAncestorOf(focus) && !qobject_cast<QPlainTextEdit*>(focus) &&
                !qobject_cast<QTextEdit*>(focus)) {
                focusNextEntry(focus);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ModuleWindow::leaveCellEdit()
{
    // Esc that reached the window from a box inside a list (a cell's editor,
    // a box placed in a cell) leaves the cell, the window stays open.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) return false;
    for (QWidget* p = focus->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) {
            view->setFocus();
            return true;
        }
    }
    return false;
}

void ModuleWindow::paintFocus(QWidget* now)
{
    paintFocusColours(this, now);
}

void ModuleWindow::focusBox(QWidget* box)
{
    if (!box) return;
    box->setFocus();
    paintFocus(box);
}

bool ModuleWindow::openWindow(const WindowRequest& request)
{
    return m_opener && m_opener->open(request, this) == ModuleOpener::Outcome::Opened;
}

void ModuleWindow::openQuickMenu(const QString& key)
{
    if (m_opener && !key.trimmed().isEmpty()) m_opener->OpenQuickMenuModule(key, this);
}

QComboBox* ModuleWindow::addQuickMenuBox(QWidget* parent)
{
    return quickMenuBox(parent, [this](const QString& key) { openQuickMenu(key); });
}

void ModuleWindow::linkWindow(QObject* command, const QString& windowClass, std::function<WindowRequest()> request)
{
    linkWindow(command, windowClass);
    const auto run = [this, request = std::move(request)] { openWindow(request()); };
    if (auto* action = qobject_cast<QAction*>(command))
        connect(action, &QAction::triggered, this, run);
    else if (auto* button = qobject_cast<QAbstractButton*>(command))
        connect(button, &QAbstractButton::clicked, this, run);
}

void ModuleWindow::linkWindow(QObject* command, const QString& windowClass)
{
    command->setProperty("opensWindow", windowClass);
    m_links.append({QPointer<QObject>(command), windowClass});
    applyLinks();
}

void ModuleWindow::applyLinks()
{
    for (const auto& [command, windowClass] : m_links) {
        if (!command) continue;
        const bool live = m_opener && m_opener->isRegistered(windowClass);
        if (auto* action = qobject_cast<QAction*>(command))
            action->setEnabled(live);
        else if (auto* widget = qobject_cast<QWidget*>(command))
            widget->setEnabled(live);
    }
}

void ModuleWindow::takeCommand(QAction* action, std::function<void()> slot)
{
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, std::move(slot));
}

}  // namespace nor::shell
