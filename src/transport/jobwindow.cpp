/*
 * Supplies the common parts of a window for transport jobs: the hooks of the record cycle, the
 * pickers for accounts, goods, vehicles and earlier values, the list's columns and pages, and the
 * builders of the command bar and menus. A picked value goes through edit(), which reads the boxes
 * into a record, changes it and fills the boxes again, so it is not yet saved. The commands check
 * the record lock, the shown record or the user's rights before they act. startCommandBar() has to
 * come before finishCommandBar(), which places the bar in the layout.
 */
#include "jobwindow.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "distinctvaluequery.h"
#include "intljobprints.h"
#include "messages.h"
#include "recordframe.h"
#include "requests/accountrequests.h"
#include "sharedcommands.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stokadi_arama.h"
#include "windowcommand.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kNoAccountJobWindow = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
const QString kFinishFirst = QStringLiteral("Öncelikle Yeni veya Kayit Düzenleme-Değiştirme işlemini Tamamlayınız ");

}  // namespace

QString PickedParty::cardText(const char* column) const
{
    return card.text(QString::fromLatin1(column)).trimmed();
}

// Joined with blanks; an empty part still leaves its blank, so the text can begin, end or run on
// with extra spaces.
QString PickedParty::address() const
{
    return QStringList{cardText("ADRES"), cardText("ILCE"), cardText("IL")}.join(QLatin1Char(' '));
}

// Empty when no card was chosen. Otherwise the card's whole row is kept beside code and title,
// because cardText() and address() read further columns from it later.
std::optional<PickedParty> pickParty(shell::Session& session, Messages& messages, QWidget* parent,
                                     const QString& caption, const QString& kind)
{
    accounts::AccountPickRequest request;
    request.caption = caption;
    request.kayitturu = kind;
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(session, messages, parent, request);
    if (!card) return std::nullopt;
    return PickedParty{card->carikod, card->firmaAdi, card->row};
}

// Opens no data itself: the start key is only remembered here.
JobWindow::JobWindow(shell::Session& session, Messages& messages, const shell::ModuleWindowDefinition& definition,
                     const columns::TableRecords& jobs, Customer customer, qint64 key, QWidget* parent)
    : RecordWindow(session, messages, definition, parent),
      m_session(session),
      m_startKey(key),
      m_boxes(jobs),
      m_jobs(jobs),
      m_customer(std::move(customer)),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    // Each move in the list runs rowChanged(); afterCancel() calls the same handler directly.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
}

JobWindow::~JobWindow() = default;

// The record cycle.

RecordOutcome JobWindow::removeRecord()
{
    return removeJob(currentKey());
}

// isOpen() is asked first so that a dataset not yet opened is never asked for its rows.
bool JobWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool JobWindow::mayRun(Command command)
{
    // A window that sets this flag asks for the save right as well before a new record; the usual
    // check of the base class still follows.
    if (command == Command::New && m_newNeedsSaveRight && !frame().require(Right::KAYIT)) return false;
    return RecordWindow::mayRun(command);
}

void JobWindow::afterSave(const RecordOutcome& outcome)
{
    reopen(outcome.key);
}

void JobWindow::afterRemove(const RecordOutcome&)
{
    // 0 stands for no particular job, the value currentKey() also returns when none is shown.
    reopen(0);
}

void JobWindow::afterCancel()
{
    // Cancelling need not move the current row, so the handler is run here without waiting for the
    // dataset's signal.
    rowChanged();
}

std::optional<shell::NotesTarget> JobWindow::notesTarget()
{
    if (!hasRecord()) return std::nullopt;
    // m_customer holds column names, not values, so a window decides through it which party of the
    // job the notes belong to.
    const RecordValues& r = m_boxes.shown();
    return shell::NotesTarget{currentKey(), m_customer.notesKind, r.text(m_customer.code), r.text(m_customer.title)};
}

qint64 JobWindow::currentKey()
{
    return hasRecord() ? dataset().value(QStringLiteral("KAYITNO")).toLongLong() : 0;
}

std::optional<RecordValues> JobWindow::readControls()
{
    return m_boxes.read(messages());
}

// Starts from what the boxes hold now, so entries typed but not yet saved survive a pick. If the
// boxes cannot be read, nothing is changed and the result is false.
bool JobWindow::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = readControls();
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

// The pickers.

std::optional<PickedParty> JobWindow::chooseAccount(const QString& caption, const QString& kind)
{
    // A hook, when set, takes the place of the dialog. It receives the caption only, not the kind
    // of account.
    if (pickAccount) return pickAccount(caption);
    return pickParty(m_session, messages(), this, caption, kind);
}

bool JobWindow::takeParty(const QString& caption, const std::function<void(RecordValues&, const PickedParty&)>& put,
                          const QString& kind)
{
    // Asked before the dialog opens, so nobody picks a party for a job that is not open for entry.
    // The result is also false when the dialog is cancelled or the boxes cannot be read.
    if (isRecordLocked()) return false;
    const std::optional<PickedParty> p = chooseAccount(caption, kind);
    if (!p) return false;
    return edit([&](RecordValues& r) { put(r, *p); });
}

bool JobWindow::takeRow(const std::optional<shell::PickedRow>& row,
                        const std::function<void(RecordValues&, const shell::PickedRow&)>& put)
{
    // The caller has already run the picker; an empty row means nothing was chosen and the boxes
    // stay untouched.
    if (!row) return false;
    return edit([&](RecordValues& r) { put(r, *row); });
}

std::optional<shell::PickedRow> JobWindow::chooseGoods(const std::function<std::optional<shell::PickedRow>()>& hook,
                                                       const QString& target)
{
    // As with accounts, a hook replaces the dialog. A target is handed over only when one is
    // given, so the dialog otherwise keeps its own default.
    if (hook) return hook();
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    if (!target.isEmpty()) picker.stokaktarimhedefi = target;
    if (!picker.pick()) return std::nullopt;
    return shell::PickedRow(picker.t_stok());
}

bool JobWindow::takeEarlierValueOf(const QString& table, const QString& column, const QHash<QString, QString>& filterBy)
{
    return takeEarlierValue(column, [&] {
        shell::DistinctValueRequest request;
        request.tablo = table;
        request.alan = column;
        // The map leads from a column to the one that narrows its list. If goods names were mapped
        // to the goods code, only names stored with the code now in the boxes would be offered.
        // When the boxes cannot be read, the shown record's value is used.
        if (const auto by = filterBy.constFind(column); by != filterBy.constEnd()) {
            request.filtrealan1 = *by;
            request.filtredeger1 = readControls().value_or(m_boxes.shown()).text(*by);
        }
        return request;
    });
}

bool JobWindow::takeEarlierValue(const QString& column, const std::function<shell::DistinctValueRequest()>& request)
{
    // A value taken changes the job: only while it is open for entry.
    if (isRecordLocked()) return false;
    // The request is built only here, after the lock check and only without a hook, because
    // building it may read the boxes.
    const std::optional<QString> value =
        pickValue ? pickValue(column) : shell::pickDistinctValue(m_session, messages(), this, request());
    if (!value) return false;
    return edit([&](RecordValues& r) {
        const columns::TableColumn* c = m_jobs.column(column);
        // The picked value is a text. For a number column it passes through a throwaway one-value
        // record, so number() converts it by the same rules as any other job value.
        if (c && c->type == columns::ColumnType::Number)
            r.set(column, RecordValues{0, {{column, *value}}}.number(column));
        else
            r.set(column, *value);
    });
}

void JobWindow::putVehicle(RecordValues& r, const shell::PickedRow& vehicle)
{
    // The vehicle's own key becomes the job's `ARACNO`. The columns below have the same name on
    // both sides; they include the driver's account, so choosing a vehicle also replaces the
    // driver.
    r.set(QStringLiteral("ARACNO"), static_cast<double>(vehicle.integer(QStringLiteral("KAYITNO"))));
    for (const char* c : {"MARKASI", "PLAKASI", "ARACCINSI", "MODEL", "SOFORCARIUNVAN", "SOFORCARIKOD"})
        r.set(QString::fromLatin1(c), vehicle.text(QString::fromLatin1(c)).trimmed());
}

// Each column is written even when the card has nothing for it, so no phone number or address of
// the previous customer stays behind. The code goes under the spelling JobPosting reads.
void JobWindow::putCustomer(RecordValues& r, const PickedParty& p)
{
    const auto set = [&](const char* column, const QString& value) { r.set(QString::fromLatin1(column), value); };
    set("MUSTERICARIUNVAN", p.title);
    set("MSUTERICARIKOD", p.code);
    set("MUSTERIADRESI", p.address());
    set("MUSTERIIL", p.cardText("IL"));
    set("MUSTERIILCE", p.cardText("ILCE"));
    set("MUSTERITEL", p.cardText("TEL1"));
    set("MUSTERICEP", p.cardText("CEP_TEL"));
    set("MUSTERIEMAIL", p.cardText("E_MAIL"));
    set("MUSTERIYETKILIADI", p.cardText("ILGILI"));
}

// The receiver's columns follow the same rule, under their own names.
void JobWindow::putReceiver(RecordValues& r, const PickedParty& p)
{
    const auto set = [&](const char* column, const QString& value) { r.set(QString::fromLatin1(column), value); };
    set("ALICICARIUNVAN", p.title);
    set("ALICICARIKODU", p.code);
    set("ALICIADRESI", p.address());
    set("ALICIILI", p.cardText("IL"));
    set("ALICIILCESI", p.cardText("ILCE"));
    set("ALICITEL", p.cardText("TEL1"));
    set("ALICICEP", p.cardText("CEP_TEL"));
    set("ALICIYETKILIADI", p.cardText("ILGILI"));
}

void JobWindow::putDriver(RecordValues& r, const PickedParty& p)
{
    r.set(QStringLiteral("SOFORCARIUNVAN"), p.title);
    r.set(QStringLiteral("SOFORCARIKOD"), p.code);
}

// Makes an empty row with the horizontal layout attachPicker() relies on.
QWidget* JobWindow::pickerRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    return row;
}

QPushButton* JobWindow::attachPicker(QWidget* row, QWidget* box, const QString& buttonName,
                                     const std::function<void()>& run)
{
    // The cast is unchecked, so the row has to come from pickerRow() or have a QHBoxLayout of its
    // own.
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    if (box->parentWidget() != row) box->setParent(row);
    h->addWidget(box, 1);
    auto* b = new QPushButton(QStringLiteral("..."), row);
    b->setObjectName(buttonName);
    // In a dialog an auto-default button could be pressed by Enter while the user types in a box.
    b->setAutoDefault(false);
    b->setMaximumWidth(32);
    h->addWidget(b);
    // The action is captured by value: the parameter is only a reference, while the button
    // outlives this call.
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    return b;
}

// The list.

bool JobWindow::showFound(std::optional<qint64> key)
{
    if (!key) return false;
    if (!dataset().isOpen()) reopen(0);
    // A job in the present list is simply made current. One the list does not hold needs a
    // reopening at its key, and the result then tells whether it really became the current job.
    if (dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) return true;
    reopen(*key);
    return currentKey() == *key;
}

JobWindow::Heads JobWindow::heads(const QList<std::pair<const char*, const char*>>& list)
{
    Heads out;
    // Column names are plain Latin-1, but captions hold Turkish letters and are read as UTF-8.
    for (const auto& [column, caption] : list) out.append({QString::fromLatin1(column), QString::fromUtf8(caption)});
    return out;
}

void JobWindow::captionList(const Heads& heads)
{
    if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
        for (const auto& [column, caption] : heads) model->setCaption(column, caption);
}

// Moves the named columns to the front in the given order and returns their logical indexes for
// showOnly(). The place advances only for a column the dataset has: with A, an unknown one and B,
// A goes to 0 and B to 1.
QSet<int> JobWindow::orderList(const Heads& heads)
{
    QHeaderView* header = grid->horizontalHeader();
    QSet<int> listed;
    int place = 0;
    for (const auto& [column, caption] : heads) {
        const int logical = dataset().fieldIndex(column);
        if (logical < 0) continue;
        header->moveSection(header->visualIndex(logical), place++);
        listed.insert(logical);
    }
    return listed;
}

// Works with logical indexes, which stay the same when orderList() moves the sections.
void JobWindow::showOnly(const QSet<int>& columns)
{
    // Headings in words only: the list shows its own columns.
    for (int i = 0; i < grid->horizontalHeader()->count(); ++i) grid->setColumnHidden(i, !columns.contains(i));
}

// The commands.

bool JobWindow::copyShown(const QString& saveFirst)
{
    // A copy is made from the stored job, so an entry in progress has to be finished first. The
    // caller supplies the wording of that warning.
    if (!isRecordLocked()) {
        messages().warning(saveFirst);
        return false;
    }
    if (!hasRecord() || !frame().require(Right::YENIKAYIT)) return false;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = copyJob(currentKey()); })) return false;
    if (!outcome.done()) return report(outcome);
    // Moves to the copy before the message appears, so the new job is already on screen when the
    // user reads it.
    reopen(outcome.key);
    messages().information(outcome.message);
    return true;
}

bool JobWindow::openCustomerLedger()
{
    // Without the right, or without a job, the call ends quietly; only a job with no account code
    // gets a warning.
    if (!hasRecord() || !rights().has(Right::OZELYETKI1)) return false;
    const RecordValues& r = m_boxes.shown();
    const QString code = r.text(m_customer.code).trimmed();
    if (code.isEmpty()) {
        messages().warning(kNoAccountJobWindow);
        return false;
    }
    return openWindow(accounts::LedgerWindowRequest{code, r.text(m_customer.title), {}, false});
}

bool JobWindow::mayPrint()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // A new record has no stored job yet, so there is no key to print by.
    if (isNewRecord()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    return hasRecord();
}

bool JobWindow::printDocument(const QString& layout)
{
    if (!mayPrint()) return false;
    const qint64 key = currentKey();
    // The document is asked for by the job's key, not taken from the boxes.
    return preview<IntlJobPrint>([&] { return IntlJobPrints(m_session.db, m_session.ctx).document(key, layout); });
}

// The order of the add() calls is the order on the bar. The bar is returned unfinished so that a
// window can add its own buttons before finishCommandBar() closes it.
shell::CommandBar* JobWindow::startCommandBar(const CycleTexts& texts, const std::function<void()>& find)
{
    auto* bar = new shell::CommandBar(this);
    btn_kaydet = bar->add("btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5"));
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    btn_yeni = bar->add("btn_yeni", texts.newText, texts.newHint);
    connect(btn_yeni, &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    btn_sil = bar->add("btn_sil", texts.removeText, texts.removeHint);
    connect(btn_sil, &QPushButton::clicked, this, [this] { btn_silClick(); });
    btn_iptal = bar->add("btn_iptal", QStringLiteral("İptal"), texts.cancelHint);
    connect(btn_iptal, &QPushButton::clicked, this, [this] { btn_iptalClick(); });
    btn_degistir = bar->add("btn_degistir", QStringLiteral("Değiştir"), texts.changeHint);
    connect(btn_degistir, &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    // The window's definition declares the navigator on this place; its frame fills it at the first show.
    auto* navigator = new QWidget(bar);
    navigator->setObjectName(kNavigatorBar);
    bar->addControl(navigator);
    // The window keeps its report outputs (its layouts' names): the shared report commands print through them.
    sharedCommands().setOutputs(m_outputs.get());
    btn_ara = bar->add("btn_ara", texts.findText, texts.findHint);
    // Captured by value, since the search has to remain callable after this function has returned.
    connect(btn_ara, &QPushButton::clicked, this, [find] { find(); });
    // The frame's "Arama" (Ctrl+F) is the job search.
    takeCommand(Arama1, find);
    return bar;
}

QPushButton* JobWindow::addLedgerButton(shell::CommandBar* bar, const char* name, const QString& hint,
                                        const std::function<void()>& click)
{
    QPushButton* b = bar->add(name, QStringLiteral("C.H"), hint);
    // Only the window's class is linked; which account to open depends on the shown job, so the
    // click handler decides that.
    linkWindow(b, accounts::LedgerWindowRequest::kWindowClass);
    connect(b, &QPushButton::clicked, this, [click] { click(); });
    return b;
}

QPushButton* JobWindow::addAccountCardsButton(shell::CommandBar* bar)
{
    QPushButton* b = bar->add("btn_carikart", QStringLiteral("Cari Kartlar"),
                              QStringLiteral("Cari Kartlar- Yeni Cari Kart Açma- Düzenleme"));
    // The account cards need no account from the job, so the link can carry a ready request and no
    // click handler is needed.
    linkWindow(b, accounts::AccountCardsRequest::kWindowClass,
               [] { return shell::WindowRequest(accounts::AccountCardsRequest{}); });
    return b;
}

QComboBox* JobWindow::finishCommandBar(shell::CommandBar* bar)
{
    QComboBox* quick = addQuickMenuBox(bar);
    bar->addControl(quick);
    btn_kapat = bar->add("btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K"));
    connect(btn_kapat, &QPushButton::clicked, this, [this] { close(); });
    // Index 0 puts the bar above everything else. The cast needs the window's layout to be
    // vertical.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    return quick;
}

// Builds the menu without placing it; insertMenus() puts it on the menu bar.
QMenu* JobWindow::addListMenu(const QList<std::pair<const char*, std::function<void()>>>& filters)
{
    auto* lists = new QMenu(QStringLiteral("Listeler"), this);
    for (const auto& [caption, show] : filters)
        shell::addWindowCommand(this, lists, QString::fromUtf8(caption), QKeySequence(), show);
    return lists;
}

void JobWindow::insertMenus(const QList<QMenu*>& menus)
{
    // Each menu goes directly before the same fixed one, so the list keeps its order: A and B end
    // up as A, B, then Diger1.
    for (QMenu* m : menus) menuBar->insertMenu(Diger1->menuAction(), m);
}

QTabBar* JobWindow::addListPages(const QStringList& titles, const std::function<void(int page)>& show)
{
    auto* tabs = new QTabBar(this);
    tabs->setObjectName(QStringLiteral("tab_listeler"));
    for (const QString& t : titles) tabs->addTab(t);
    // Placed directly above the grid, which must itself be an item of the main layout for its
    // position to be found.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->insertWidget(main->indexOf(grid), tabs);
    // Connected after the pages are added: the first addTab() already makes page 0 current and
    // would otherwise run show() while the window is being built.
    connect(tabs, &QTabBar::currentChanged, this, [this, tabs, show](int page) {
        // A locked record means no entry is in progress, so the list may change. During an entry
        // the bar goes back to page 0 and the user is warned; choosing page 0 itself needs
        // neither.
        if (isRecordLocked()) {
            show(page);
            return;
        }
        if (page == 0) return;
        showListPage(tabs, 0);
        messages().warning(kFinishFirst);
    });
    return tabs;
}

void JobWindow::showListPage(QTabBar* tabs, int page)
{
    if (!tabs) return;
    // Without the blocker a page set from code would run the handler above as if the user had
    // clicked it.
    const QSignalBlocker block(tabs);
    tabs->setCurrentIndex(page);
}

void JobWindow::addSlipMenu(QMenu* reports)
{
    QMenu* slips = reports->addMenu(QStringLiteral("FİŞLER"));
    const QStringList captions = {QStringLiteral("Taşıma İrsaliyesi"), QStringLiteral("Araç Yükleme Fişi"),
                                  QStringLiteral("Sevk ve Tesellum Fişi"), QStringLiteral("Nakliye Sevkiyat Raporu")};
    for (int i = 0; i < captions.size(); ++i) {
        // Captions and layouts are paired by position, so kDocumentLayouts needs at least as many
        // entries, in the same order. The layout is copied for the command, which runs long after
        // the loop.
        const QString layout = IntlJobPrints::kDocumentLayouts.at(i);
        // Only the first slip gets Ctrl+P; the same shortcut on several commands would be
        // ambiguous.
        shell::addWindowCommand(this, slips, captions.at(i),
                                i == 0 ? QKeySequence(Qt::CTRL | Qt::Key_P) : QKeySequence(),
                                [this, layout] { printDocument(layout); });
    }
}

}  // namespace nor::transport
