/*
 * Enters and lists cargo records for ships and for depots in two windows that share the base
 * CargoWindow; CargoBook::Kind picks the table, captions and prints. The base builds the commands,
 * and the derived constructors add the pages whose boxes all belong to m_boxes. The frame's lock
 * steers the data: while locked, a row change fills the boxes from the dataset; while unlocked,
 * the boxes hold the user's edit and the pickers may write into them. Saving reads the boxes,
 * hands them to the book and reopens the list at the saved key.
 */
#include "tfrm_gemibilgisi.h"

#include "accountpicker.h"
#include "commandbar.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "notesfieldbinding.h"
#include "notesservice.h"
#include "sharedcommand.h"
#include "tfrm_stokadi_arama.h"
#include "tjxdbdateedit.h"
#include "transportpickers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

// These titles are used both for the commands in the definition and for the menus the constructor
// sets up, so the two places have to stay equal.
const QString kReportMenu = QStringLiteral("Rapor");
const QString kToolsMenu = QStringLiteral("İşlemler");

// Goes by the column's name: MUSTERIBIRIMFIYATI matches by its ending, GIRENTONAJ does not match.
// A new money column has to follow one of these two patterns to get a money box in page().
bool isMoney(const QString& column)
{
    return column.endsWith(QLatin1String("FIYATI")) || column.startsWith(QLatin1String("TUTAR"));
}

// A free function, because its result is an argument to the base constructor, when the members of
// CargoWindow do not exist yet.
shell::ModuleWindowDefinition cargoDefinition(CargoBook::Kind kind, const QString& caption)
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = CargoBook::kModule;
    d.windowKey = kind == CargoBook::Kind::Ship ? QStringLiteral("gemibilgisi") : QStringLiteral("depobilgisi");
    d.caption = caption;
    d.texts.saved = QStringLiteral("KAYIT BAŞARIYLA KAYDEDİLDİ.");
    // Only the depot window words its own question; for ships the frame's text stays.
    if (kind == CargoBook::Kind::Depot)
        d.texts.deleteQuestion = QStringLiteral("Bu Depo Kaydını Silmek İstiyormusunuz ? ");
    // "Rapor": the list layouts over the company's records; "İşlemler": the report chooser.
    const QList<std::pair<QString, QString>> prints =
        kind == CargoBook::Kind::Ship
            ? QList<std::pair<QString, QString>>{{QStringLiteral("Gemi Listesi"), QStringLiteral("gemilistesi1.frf")},
                                                 {QStringLiteral("Gemi Raporu 1"), QStringLiteral("gemiraporu1.frf")}}
            : QList<std::pair<QString, QString>>{{QStringLiteral("Depo Listesi"), QStringLiteral("depolistesi1.frf")},
                                                 {QStringLiteral("Depo Raporu 1"), QStringLiteral("depobilgisi1.frf")}};
    // Inside the loop caption is the print's title and hides the window's caption, which was
    // already stored above.
    for (const auto& [caption, layout] : prints)
        d.shared.append(shell::shared::print(caption, layout).withKey({}).inMenu(kReportMenu));
    // The second report has no layout of its own: shown under the first, disabled.
    const QString second =
        kind == CargoBook::Kind::Ship ? QStringLiteral("Gemi Raporu 2") : QStringLiteral("Depo Raporu 2");
    d.shared.append(shell::shared::print(second, {}).withKey({}).inMenu(kReportMenu).inert());
    // A double-click on the ship's name or its depot offers the names the voyages hold; one on a
    // unit price offers the depots and fills the depot's name.
    if (kind == CargoBook::Kind::Ship) {
        for (const char* column : {"GEMIADI", "DEPOADI"})
            d.shared.append(shell::shared::valuePicker(QString::fromLatin1(column), QStringLiteral("gemibilgisi"),
                                                       QString::fromLatin1(column)));
        for (const char* price : {"MUSTERIBIRIMFIYATI", "KOOPBIRIMFIYATI", "LIMANBIRIMFIYATI", "BIZIMBIRIMFIYATI"})
            d.shared.append(shell::shared::valuePicker(QString::fromLatin1(price), QStringLiteral("gemibilgisi"),
                                                       QStringLiteral("DEPOADI"), QStringLiteral("DEPOADI")));
    }
    d.shared.append(shell::shared::reporting().withRight(shell::kNoRight).inMenu(kToolsMenu));
    d.shared.append(shell::shared::report().withKey({}).inMenu(kToolsMenu));
    return d;
}

}  // namespace

// Sets up what both windows share and leaves the tab control empty; the derived constructors fill
// it afterwards. The signals are connected here, but the boxes get their first values when
// loadData opens the list.
CargoWindow::CargoWindow(shell::Session& session, Messages& messages, CargoBook::Kind kind, const QString& caption,
                         QWidget* parent)
    : RecordWindow(session, messages, cargoDefinition(kind, caption), parent),
      m_session(session),
      m_kind(kind),
      m_boxes(CargoBook::records(kind))
{
    setDoneMessages(DoneMessages::StatusBar);
    resize(1260, 860);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs take over the panel's place in its layout. replaceWidget does not delete or hide
    // the old widget, so the panel has to be hidden separately.
    panel->parentWidget()->layout()->replaceWidget(panel, PageControl1);
    panel->hide();
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->setStretchFactor(PageControl1, 1);

    auto* bar = new shell::CommandBar(this);
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
        return b = bar->add(name, text, hint);
    };
    const bool ship = kind == CargoBook::Kind::Ship;
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni Kayit"), QStringLiteral("Yeni F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Kayit Sil"), QStringLiteral("Sil Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir")), &QPushButton::clicked, this,
            [this] { btn_degistirClick(); });
    connect(button(btn_ara, "btn_ara", ship ? QStringLiteral("Gemi Bul  Ctrl+F") : QStringLiteral("Depo Bul  Ctrl+F")),
            &QPushButton::clicked, this, [this] { findRecord(); });
    // Made for ships only, which is why followLock tests btn_kopya before using it.
    if (ship)
        connect(
            button(btn_kopya, "btn_kopya", QStringLiteral("Kopyasını Oluştur"), QStringLiteral("Kopyasını Oluştur")),
            &QPushButton::clicked, this, [this] { copyRecord(); });
    bar->addControl(addQuickMenuBox(bar));
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat Ctrl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    // The frame's tools are this window's "İşlemler", after its "Rapor".
    Diger1->setTitle(kToolsMenu);
    auto* reports = new QMenu(kReportMenu, this);
    reports->setObjectName(QStringLiteral("mnu_rapor"));
    // insertMenu puts the new menu in front of the given action, so the reports stand to the left
    // of the tools.
    menuBar->insertMenu(Diger1->menuAction(), reports);
    Arama1->setText(ship ? QStringLiteral("Gemi Kaydı Bul") : QStringLiteral("Depo Kaydı Bul"));
    takeCommand(Arama1, [this] { findRecord(); });

    // A move in the list, a search hit and a reopened list reach the boxes through this signal.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) { followLock(locked); });
}

// Child widgets are deleted by the base destructor, after this class's members, so ties between
// the two are cut here while both still exist.
CargoWindow::~CargoWindow()
{
    // The bound note boxes and the report grid go before the lists they show.
    delete m_notesBinding;
    if (grd_rapor) grd_rapor->setDataset(nullptr);
}

// Builds the notes tab over a NotesService of its own, with the note's fields bound to the
// service's dataset. The notes themselves are opened later by showNotes. It must be called at most
// once per window, since it replaces m_notes and m_notesBinding.
void CargoWindow::notesPage(const QString& kind)
{
    m_notes = std::make_unique<shell::NotesService>(m_session, messages());
    // The record key is 0 for now; showNotes puts in the real key and keeps the kind given here.
    m_notes->setTarget({0, kind, {}, {}});
    Dataset& rows = m_notes->dataset();
    m_notesBinding = new shell::NotesFieldBinding(
        rows, [this] { return m_notes->beginEdit(); }, this);
    auto* body = new QWidget(PageControl1);
    auto* column = new QVBoxLayout(body);
    auto* navigator = new QHBoxLayout;
    const QList<std::pair<const char*, QString>> moves = {
        {"btn_notilk", QStringLiteral("İlk")},     {"btn_notgeri", QStringLiteral("Geri")},
        {"btn_notileri", QStringLiteral("İleri")}, {"btn_notson", QStringLiteral("Son")},
        {"btn_notyeni", QStringLiteral("Yeni")},   {"btn_notkaydet", QStringLiteral("Kaydet")},
        {"btn_notiptal", QStringLiteral("İptal")}, {"btn_notsil", QStringLiteral("Sil")}};
    // The position in moves is the command number in the switch below: 0 to 3 move, 4 adds, 5
    // saves, 6 cancels and 7 falls to default and deletes. Reordering the list without the cases
    // would change what a button does.
    for (int i = 0; i < moves.size(); ++i) {
        auto* b = new QPushButton(moves[i].second, body);
        b->setObjectName(QString::fromLatin1(moves[i].first));
        b->setAutoDefault(false);
        navigator->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            shell::NotesService& n = *m_notes;
            // showNotes closes the dataset when the record has no key yet, and then none of these
            // buttons may act.
            if (!n.dataset().isOpen()) return;
            switch (i) {
                case 0:
                    n.dataset().first();
                    break;
                case 1:
                    n.dataset().prior();
                    break;
                case 2:
                    n.dataset().next();
                    break;
                case 3:
                    n.dataset().last();
                    break;
                case 4:
                    n.yeni();
                    break;
                case 5:
                    // Text still in the boxes must reach the dataset before it is stored; if the
                    // flush fails, nothing is saved and the user can correct it.
                    if (m_notesBinding->flushForSave(messages())) n.kaydet();
                    break;
                case 6:
                    n.iptal();
                    break;
                default:
                    n.sil();
                    break;
            }
            // Done after whichever command ran, so the boxes show the note that is current now.
            m_notesBinding->refresh();
        });
    }
    navigator->addStretch(1);
    column->addLayout(navigator);
    auto* form = new QFormLayout;
    const auto dateEdit = [&](const char* name, const QString& field) {
        auto* e = new shell::TJXDBDateEdit(body);
        e->setObjectName(QString::fromLatin1(name));
        e->setMessages(&messages());
        e->setHataGoster(true);
        m_notesBinding->bind(e, field);
        return e;
    };
    form->addRow(QStringLiteral("Tarih 1"), dateEdit("edt_nottarih1", QStringLiteral("TARIH1")));
    form->addRow(QStringLiteral("Tarih 2"), dateEdit("edt_nottarih2", QStringLiteral("TARIH2")));
    auto* first = new shell::TJXDBEdit(body);
    first->setObjectName(QStringLiteral("edt_notaciklama1"));
    first->setMessages(&messages());
    m_notesBinding->bind(first, QStringLiteral("ACIKLAMA1"));
    form->addRow(QStringLiteral("Acıklama 1"), first);
    auto* second = new QPlainTextEdit(body);
    second->setObjectName(QStringLiteral("mem_notaciklama2"));
    m_notesBinding->bind(second, QStringLiteral("ACIKLAMA2"));
    form->addRow(QStringLiteral("Acıklama 2"), second);
    column->addLayout(form, 1);
    PageControl1->addTab(body, QStringLiteral("Notlar"));
    // As one of m_pages, the notes tab is enabled and disabled with the record's lock like the
    // entry pages.
    m_pages << body;
    m_notesPage = body;
    // Notes are read only when their tab comes to the front, which spares a query for each row
    // passed in the list. While the tab is open, rowChanged keeps them in step.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == m_notesPage) showNotes();
    });
}

// Points the notes at the current record. A new record gives key 0, so the dataset is closed
// rather than left on the notes of the previous record; a saved one, say KAYITNO 42, becomes
// evrakkayitno 42 in the target and its notes are opened.
void CargoWindow::showNotes()
{
    if (!m_notes) return;
    // A record not saved yet has no key, so no notes.
    const qint64 key = hasRecord() && !isNewRecord() ? dataset().value(QStringLiteral("KAYITNO")).toLongLong() : 0;
    if (key <= 0) {
        m_notes->dataset().close();
    } else {
        shell::NotesTarget target = m_notes->target();
        target.evrakkayitno = key;
        m_notes->setTarget(target);
        m_notes->openRecord();
    }
    m_notesBinding->refresh();
}

// The grid shares the frame's dataset, so selecting a row here also changes the record on the
// entry pages. The tab is not put into m_pages and therefore stays usable while a record is being
// edited; rowChanged then leaves the boxes alone.
void CargoWindow::reportPage()
{
    grd_rapor = new DataGrid(PageControl1);
    grd_rapor->setObjectName(QStringLiteral("grd_rapor"));
    grd_rapor->setMessages(&messages());
    grd_rapor->setDataset(&dataset());
    for (const columns::TableColumn& c : CargoBook::records(m_kind).columns()) grd_rapor->setCaption(c.name, c.caption);
    // Comes after the loop because it replaces the table's caption for this one column.
    grd_rapor->setCaption(QStringLiteral("MALINBIRIMI"), QStringLiteral("BIRIM"));
    grd_rapor->setColumnVisible(QStringLiteral("SIRKETKODU"), false);
    grd_rapor->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    // The cargo is in its own unit, so it adds up per unit; the tonnage is all in tons.
    grd_rapor->setSummaryRule(QStringLiteral("MALINAGIRLIGI"), &CargoBook::quantitiesByUnit);
    grd_rapor->addFooterSummary(QStringLiteral("MALINAGIRLIGI"), SummaryKind::Sum);
    for (const char* tonnage : {"GIRENTONAJ", "CIKANTONAJ", "KALANTONAJ"})
        grd_rapor->addFooterSummary(QString::fromLatin1(tonnage), SummaryKind::Sum, QStringLiteral("#,##0.00"));
    PageControl1->addTab(grd_rapor, QStringLiteral("Rapor"));
}

// Makes one scrolling tab with the boxes in up to three form columns and returns the inner body,
// which pickerButton needs. The boxes join m_boxes, so one read or fill covers the pages together.
QWidget* CargoWindow::page(const QString& title, const QStringList& columns)
{
    auto* scroll = new QScrollArea(PageControl1);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    // Rounds up to a third: 12 names give 14 / 3 = 4 per column, 19 give 21 / 3 = 7, laid out as
    // 7, 7 and 5. An empty list gives 0, but the loop with the modulo does not run then.
    const int perColumn = (columns.size() + 2) / 3;
    QFormLayout* form = nullptr;
    for (int i = 0; i < columns.size(); ++i) {
        if (i % perColumn == 0) {
            form = new QFormLayout;
            form->setVerticalSpacing(3);
            row->addLayout(form, 1);
        }
        const QString& column = columns.at(i);
        const columns::TableColumn* c = CargoBook::records(m_kind).column(column);
        // A name the table does not know is shown as its own label.
        form->addRow(c ? c->caption : column,
                     m_boxes.add(body, column, CargoBook::vocabulary(column), isMoney(column)));
    }
    // Codes and titles of accounts are set by pickPartyClick, so that the two always come from the
    // same card.
    for (const char* code : {"ALICICARIKOD", "ALICICARIUNVAN", "GONDERENCARIKOD", "GONDERENCARIUNVAN",
                             "GEMISAHIBICARIKOD", "GEMISAHIBICARIUNVAN"})
        if (auto* e = qobject_cast<QLineEdit*>(m_boxes.box(QString::fromLatin1(code)))) e->setReadOnly(true);
    scroll->setWidget(body);
    PageControl1->addTab(scroll, title);
    m_pages << scroll;
    return body;
}

// The page must be a body returned by page(), since its layout is cast to QHBoxLayout without a
// check. The button lands to the right of the fields and is disabled together with its page.
QPushButton* CargoWindow::pickerButton(QWidget* page, const char* name, const QString& text, std::function<void()> run)
{
    auto* b = new QPushButton(text, page);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    static_cast<QHBoxLayout*>(page->layout())->addWidget(b, 0, Qt::AlignTop);
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    return b;
}

std::optional<columns::ListStatement> CargoWindow::reportRows()
{
    return book().list();
}

// Created for each call and not kept; what lasts between calls is in the dataset and the boxes.
CargoBook CargoWindow::book() const
{
    return CargoBook(m_session.db, m_session.ctx, m_kind);
}

void CargoWindow::loadData()
{
    openList();
    // Puts pages and buttons into the locked state at the start, without waiting for a lockChanged
    // signal.
    followLock(true);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Reopens the company's records and moves to the given key if it is above 0. Captions and the
// hidden company column are set again after each opening. A database error is shown to the user
// and skips the remaining steps, including the refill of the boxes.
void CargoWindow::openList(qint64 key)
{
    try {
        book().list().openIn(dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model()))
            for (const columns::TableColumn& c : CargoBook::records(m_kind).columns())
                model->setCaption(c.name, c.caption);
        const int company = dataset().fieldIndex(QStringLiteral("SIRKETKODU"));
        // The index is negative if the field is not in the result, and setColumnHidden must not
        // get that.
        if (company >= 0) grid->setColumnHidden(company, true);
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void CargoWindow::rowChanged()
{
    if (m_notes && PageControl1->currentWidget() == m_notesPage) showNotes();
    // While the record is unlocked the boxes hold the user's unsaved input, and a row change must
    // not overwrite it. The notes above are updated in either state.
    if (!isRecordLocked()) return;
    // With an empty list a blank record is used, which clears the boxes.
    RecordValues r = hasRecord() ? CargoBook::records(m_kind).fromDataset(dataset()) : RecordValues{};
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
}

// Editing and moving between records exclude each other: the pages open only when unlocked, while
// the list and the new, delete, find and copy buttons work only when locked.
void CargoWindow::followLock(bool locked)
{
    for (QWidget* p : m_pages) p->setEnabled(!locked);
    for (QPushButton* b : {btn_yeni, btn_sil, btn_ara}) b->setEnabled(locked);
    if (btn_kopya) btn_kopya->setEnabled(locked);
    grid->setEnabled(locked);
}

// The way the pickers write: read the boxes, change the values, fill the boxes again. Other input
// typed so far is kept, and false means the boxes could not be read and nothing changed.
bool CargoWindow::edit(const std::function<void(RecordValues&)>& change)
{
    std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

// Starts a new record from the saved row shown. It asks for the right to add records first, then
// refuses while another edit is open, because filling the boxes would destroy that input.
bool CargoWindow::copyRecord()
{
    if (!frame().require(shell::Right::YENIKAYIT)) return false;
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return false;
    }
    if (!hasRecord()) return false;
    const RecordValues source = CargoBook::records(m_kind).fromDataset(dataset());
    RecordValues copy;
    // The copy gets a key of its own, so saving it cannot touch the source record.
    if (!runReportingErrors(messages(), [&] { copy = book().copyOf(source, book().nextKey()); })) return false;
    // A new record to be saved: its checks come with its first save.
    frame().startInserting();
    // Filled after startInserting: with the record unlocked, rowChanged no longer replaces the
    // boxes with the source row.
    m_boxes.fill(copy);
    PageControl1->setCurrentIndex(0);
    messages().information(QStringLiteral("Kaydın Kopyası Oluşturuldu."));
    return true;
}

// Gets a fresh key and the book's starting values. On a database error the boxes stay unchanged
// and the outcome tells the frame that nothing was done.
RecordOutcome CargoWindow::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] { r = book().newRecord(book().nextKey()); }))
        return RecordOutcome::nothing();
    m_boxes.fill(r);
    PageControl1->setCurrentIndex(0);
    return RecordOutcome::ok();
}

// Input is checked before the question, so the user is not asked to confirm values that cannot be
// read. The question is left out when savingByChange() holds. A refusal and unreadable boxes both
// give nothing(), without a call to the book.
RecordOutcome CargoWindow::saveRecord(bool isNew)
{
    const std::optional<RecordValues> r = m_boxes.read(messages());
    if (!r) return RecordOutcome::nothing();
    if (!savingByChange() && !messages().question(QStringLiteral("Bu Bilgileri Kaydetmek İstiyormusunuz ? ")))
        return RecordOutcome::nothing();
    return book().save(*r, isNew);
}

// Takes the key from the current row, not from the boxes, so a row has to be there when the frame
// calls it.
RecordOutcome CargoWindow::removeRecord()
{
    return book().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

bool CargoWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

void CargoWindow::afterSave(const RecordOutcome& outcome)
{
    // The reopened list would otherwise lose its place; the key brings it back to the record just
    // saved, also for a new one.
    openList(outcome.key);
}

void CargoWindow::afterRemove(const RecordOutcome&)
{
    openList();
}

// Drops the cancelled input by filling the boxes from the current row again. This works only if
// the record is locked again by now, since rowChanged leaves the boxes alone otherwise.
void CargoWindow::afterCancel()
{
    rowChanged();
}

// The prefix selects the group of columns: "GONDEREN" writes GONDERENCARIKOD and
// GONDERENCARIUNVAN. A prefix other than ALICI or GONDEREN gets the ship owner's caption. Works
// only during an edit and changes just the boxes; closing the picker without a choice returns
// false.
bool CargoWindow::pickPartyClick(const QString& prefix)
{
    if (isRecordLocked()) return false;
    const QString caption = prefix == QLatin1String("ALICI")      ? QStringLiteral("ALICI Müşteri-Firma Seciniz")
                            : prefix == QLatin1String("GONDEREN") ? QStringLiteral("Gönderen Müşteri-Firma Seciniz")
                                                                  : QStringLiteral("Gemi Sahibi Müşteri-Firma Seciniz");
    std::optional<shell::PickedRow> card;
    if (pickAccount) {
        card = pickAccount(caption);
    } else {
        accounts::AccountPickRequest request;
        request.caption = caption;
        if (const auto picked = accounts::pickAccount(m_session, messages(), this, request)) card = picked->row;
    }
    if (!card) return false;
    const auto t = [&](const char* c) { return card->text(QString::fromLatin1(c)).trimmed(); };
    return edit([&](RecordValues& r) {
        r.set(prefix + QStringLiteral("CARIUNVAN"), t("FIRMA_ADI"));
        r.set(prefix + QStringLiteral("CARIKOD"), t("CARIKOD"));
        // Address, phone and e-mail columns are filled for ALICI only; for the other prefixes code
        // and title are enough.
        if (prefix != QLatin1String("ALICI")) return;
        // Joined with blanks in the order address, district, province: "Liman Cad. 5", "Konak" and
        // "İzmir" become "Liman Cad. 5 Konak İzmir".
        r.set(QStringLiteral("ALICIADRES"), QStringList{t("ADRES"), t("ILCE"), t("IL")}.join(QLatin1Char(' ')));
        r.set(QStringLiteral("ALICIIL"), t("IL"));
        r.set(QStringLiteral("ALICIILCE"), t("ILCE"));
        r.set(QStringLiteral("ALICITEL"), t("TEL1"));
        r.set(QStringLiteral("ALICIEMAIL"), t("E_MAIL"));
    });
}

// Copies code, name and unit of a stock card into the goods fields, under other column names:
// STOKNO becomes MALINKODU, MALZEMEADI becomes MALINCINSI and BIRIM becomes MALINBIRIMI. The
// quantity is left to the user.
bool CargoWindow::pickStockClick()
{
    if (isRecordLocked()) return false;
    std::optional<shell::PickedRow> s;
    if (pickStock) {
        s = pickStock();
    } else {
        stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
        picker.stokaktarimhedefi = QStringLiteral("otel");
        if (picker.pick()) s = shell::PickedRow(picker.t_stok());
    }
    if (!s) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("MALINKODU"), s->text(QStringLiteral("STOKNO")).trimmed());
        r.set(QStringLiteral("MALINCINSI"), s->text(QStringLiteral("MALZEMEADI")).trimmed());
        r.set(QStringLiteral("MALINBIRIMI"), s->text(QStringLiteral("BIRIM")).trimmed());
    });
}

// Takes ship, voyage and goods from a ship record. The column names are the same on both sides, so
// one list serves for reading and writing; goods already entered are replaced.
bool CargoWindow::pickShipClick()
{
    if (isRecordLocked()) return false;
    const std::optional<shell::PickedRow> v = pickShip ? pickShip() : pickShipRow(m_session, messages(), this);
    if (!v) return false;
    return edit([&](RecordValues& r) {
        for (const char* c : {"GEMIADI", "SEFERNO", "GEMIIMONO", "MALINKODU", "MALINCINSI"})
            r.set(QString::fromLatin1(c), v->text(QString::fromLatin1(c)).trimmed());
    });
}

// Allowed only while locked, because moving to another row would leave an edit behind. The boxes
// follow through the dataset's row change, and the result is false if the chosen key is not in the
// opened list.
bool CargoWindow::findRecord()
{
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickRecord) {
        key = pickRecord();
    } else if (const auto row = m_kind == CargoBook::Kind::Ship ? pickShipRow(m_session, messages(), this)
                                                                : pickDepotRow(m_session, messages(), this)) {
        key = row->integer(QStringLiteral("KAYITNO"));
    }
    if (!key) return false;
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key));
}

// The order of the page calls is the order of the tabs. Quick entry must stay first, since
// newRecord and copyRecord go to tab 0.
Tfrm_gemibilgisi::Tfrm_gemibilgisi(shell::Session& session, Messages& messages, QWidget* parent)
    : CargoWindow(session, messages, CargoBook::Kind::Ship, QStringLiteral("GEMİ BİLGİSİ"), parent)
{
    setObjectName(kWindowClass);
    QWidget* quick =
        page(QStringLiteral("Hızlı Giriş"),
             names({"ALICICARIKOD", "ALICICARIUNVAN", "GEMIADI", "SEFERNO", "MALINKODU", "MALINCINSI", "MALINAGIRLIGI",
                    "MALINBIRIMI", "MUSTERIBIRIMFIYATI", "KOOPBIRIMFIYATI", "LIMANBIRIMFIYATI", "BIZIMBIRIMFIYATI"}));
    pickerButton(quick, "btn_aliciara", QStringLiteral("Alıcı Carı Kart Arama"),
                 [this] { pickPartyClick(QStringLiteral("ALICI")); });
    pickerButton(quick, "btn_stokara", QStringLiteral("Stok Ara"), [this] { pickStockClick(); });
    QWidget* general =
        page(QStringLiteral("Genel Bilgiler"),
             names({"GEMIIMONO", "BAYRAKULKESI", "GEMITIPI", "BAGLAMALIMANI", "TLNO", "CAGRIISARETI", "YUKLEMELIMANI",
                    "TAHLIYELIMANI", "YUKLEMETARIHI", "ACIKLAMA", "MALINADETI", "GIRENTONAJ", "CIKANTONAJ",
                    "KALANTONAJ", "TAHLIYESEKLI", "DEPOADI", "GONDERENCARIKOD", "GONDERENCARIUNVAN"}));
    pickerButton(general, "btn_gonderenara", QStringLiteral("Gönderen Firma Carı Kart Arama"),
                 [this] { pickPartyClick(QStringLiteral("GONDEREN")); });
    QWidget* more = page(QStringLiteral("Ek Bilgiler"),
                         names({"ALICIADRES", "ALICIILCE", "ALICIIL", "ALICITEL", "ALICIEMAIL", "GEMISAHIBICARIKOD",
                                "GEMISAHIBICARIUNVAN", "OZELKOD1", "OZELKOD2"}));
    pickerButton(more, "btn_gemisahibiara", QStringLiteral("Gemi  Sahibi Carı Kart Arama"),
                 [this] { pickPartyClick(QStringLiteral("GEMISAHIBI")); });
    // The same kind is given in notesTarget, so the tab and the frame's notes command refer to the
    // same notes; change both together.
    notesPage(QStringLiteral("GEMİ"));
    reportPage();
}

std::optional<shell::NotesTarget> Tfrm_gemibilgisi::notesTarget()
{
    // Without a row there is no key to attach notes to.
    if (!hasRecord()) return std::nullopt;
    return shell::NotesTarget{dataset().value(QStringLiteral("KAYITNO")).toLongLong(), QStringLiteral("GEMİ"), {}, {}};
}

// Has neither a notes nor a report tab, so the shared methods test m_notes and grd_rapor before
// they use them. Here the general page is tab 0 and opens for a new record.
Tfrm_depobilgisi::Tfrm_depobilgisi(shell::Session& session, Messages& messages, QWidget* parent)
    : CargoWindow(session, messages, CargoBook::Kind::Depot, QStringLiteral("DEPOLAR"), parent)
{
    setObjectName(kWindowClass);
    QWidget* general =
        page(QStringLiteral("Genel Bilgiler"),
             names({"DEPOADI", "GEMIIMONO", "GEMIADI", "SEFERNO", "ISLEMTURU", "NAKLIYETURU", "ISLEMTARIHI",
                    "YUKLEMETARIHI", "MALINKODU", "MALINCINSI", "MALINAGIRLIGI", "MALINBIRIMI", "MALINADETI",
                    "GIRENTONAJ", "CIKANTONAJ", "KALANTONAJ", "ACIKLAMA", "ALICICARIKOD", "ALICICARIUNVAN"}));
    pickerButton(general, "btn_gemibul", QStringLiteral("Gemi Bul"), [this] { pickShipClick(); });
    pickerButton(general, "btn_stokara", QStringLiteral("Stok Ara"), [this] { pickStockClick(); });
    pickerButton(general, "btn_aliciara", QStringLiteral("Alıcı Carı Kart Arama"),
                 [this] { pickPartyClick(QStringLiteral("ALICI")); });
    page(QStringLiteral("Ek Bilgiler"),
         names({"ALICIADRES", "ALICIILCE", "ALICIIL", "ALICITEL", "ALICIEMAIL", "OZELKOD1", "OZELKOD2"}));
}

}  // namespace nor::transport
