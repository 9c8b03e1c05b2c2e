/*
 * Joins the record cycle of the base window to a CompanyRecords book. The list's current row fills
 * the boxes while the frame is locked; once it is open for entry the boxes own the data, and a
 * save reads the row back from them. After a save or a removal the list is opened again, which
 * refills the boxes. A copy either is stored at once by the book or travels through m_copy into
 * the next new record. Derived windows supply the pages and rules through virtual methods, so
 * their constructors must call buildPages().
 */
#include "companyrecordwindow.h"

#include "programfiles.h"

#include "commandbar.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "rights.h"
#include "tfrm_farkliolan.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

namespace {
const QString kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
}

CompanyRecordWindow::CompanyRecordWindow(shell::Session& session, Messages& messages,
                                         shell::ModuleWindowDefinition definition, const columns::TableRecords& records,
                                         QString generator, QWidget* parent)
    : RecordWindow(session, messages, std::move(definition), parent),
      m_session(session),
      m_boxes(records),
      m_records(records),
      m_generator(std::move(generator)),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{
    resize(1200, 820);
    PageControl1 = new QTabWidget(panel);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(PageControl1);

    auto* bar = new shell::CommandBar(this);
    // Stores the new button in its member and also returns it, so that each connect() below can
    // create and wire the button in one expression.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text, const QString& hint) {
        return b = bar->add(name, text, hint);
    };
    connect(button(btn_kaydet, "btn_kaydet", QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5")),
            &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(button(btn_yeni, "btn_yeni", QStringLiteral("Yeni"), QStringLiteral("Yeni Kayit F2")),
            &QPushButton::clicked, this, [this] { btn_yeniClick(); });
    connect(button(btn_sil, "btn_sil", QStringLiteral("Sil"), QStringLiteral("Kayit Sil  Ctrl+Del")),
            &QPushButton::clicked, this, [this] { btn_silClick(); });
    connect(button(btn_iptal, "btn_iptal", QStringLiteral("İptal"), QStringLiteral("İptal  F3")), &QPushButton::clicked,
            this, [this] { btn_iptalClick(); });
    connect(button(btn_degistir, "btn_degistir", QStringLiteral("Değiştir"), QStringLiteral("Değiştir  F4")),
            &QPushButton::clicked, this, [this] { btn_degistirClick(); });
    connect(button(btn_ara, "btn_ara", QStringLiteral("Arama"), QStringLiteral("Arama Ctrl+F")), &QPushButton::clicked,
            this, [this] { findRecord(); });
    connect(button(btn_kopya, "btn_kopya", QStringLiteral("Kopyala"), QStringLiteral("Kopyasını Oluştur")),
            &QPushButton::clicked, this, [this] { KopyasiniOlusturClick(); });
    connect(button(btn_yazdir, "btn_yazdir", QStringLiteral("Yazdır"), QStringLiteral("Yazdır  Ctrl+P")),
            &QPushButton::clicked, this, [this] { YazdirClick(); });
    connect(button(btn_kapat, "btn_kapat", QStringLiteral("Kapat"), QStringLiteral("Kapat   Crtl+K")),
            &QPushButton::clicked, this, [this] { close(); });
    // The cast needs the base window's outermost layout to be a QVBoxLayout; index 0 puts the bar
    // above everything else.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    takeCommand(Arama1, [this] { findRecord(); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] { rowChanged(); });
    // New, delete and search would leave the row being entered, so they work only while the frame
    // is locked.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        for (QPushButton* b : {btn_yeni, btn_sil, btn_ara}) b->setEnabled(locked);
    });
}

CompanyRecordWindow::~CompanyRecordWindow() = default;

// Calls the virtual layoutFile() and items(). In this class's own constructor they would not yet
// reach the derived window, and layoutFile() has no body here, so the call belongs in the derived
// constructor.
void CompanyRecordWindow::buildPages(const QList<EntryPage>& pages, const QList<EntryPicker>& pickers,
                                     const QStringList& earlierValues)
{
    // Called from the window's own constructor: its layout is known here.
    shell::ProgramFiles::declare(*btn_yazdir, {layoutFile()});
    for (const EntryPage& page : pages) {
        auto* scroll = new QScrollArea(PageControl1);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget(scroll);
        auto* row = new QHBoxLayout(body);
        // Rounds up to spread a page over at most three forms: 7 columns give 3 per form, so 3, 3
        // and 1. An empty page gives 0, but then the loop with the modulo does not run.
        const int perColumn = (page.columns.size() + 2) / 3;
        QFormLayout* form = nullptr;
        for (int i = 0; i < page.columns.size(); ++i) {
            if (i % perColumn == 0) {
                form = new QFormLayout;
                form->setVerticalSpacing(3);
                row->addLayout(form, 1);
            }
            const QString& column = page.columns.at(i);
            QWidget* box = m_boxes.add(body, column, items(column));
            QWidget* field = box;
            for (const EntryPicker& p : pickers) {
                if (p.column != column) continue;
                auto* line = new QWidget(body);
                auto* h = new QHBoxLayout(line);
                h->setContentsMargins(0, 0, 0, 0);
                // The box was created on the page body; it moves into a line of its own so that
                // the form shows box and picker button as one field.
                box->setParent(line);
                h->addWidget(box, 1);
                auto* b = new QPushButton(QStringLiteral("..."), line);
                b->setObjectName(p.name);
                b->setToolTip(p.hint);
                b->setAutoDefault(false);
                b->setMaximumWidth(32);
                h->addWidget(b);
                // Copied because `pickers` belongs to the caller and may be gone when the button
                // is clicked.
                const std::function<bool()> run = p.run;
                connect(b, &QPushButton::clicked, this, [run] { run(); });
                field = line;
            }
            form->addRow(m_boxes.caption(column), field);
        }
        scroll->setWidget(body);
        PageControl1->addTab(scroll, page.title);
    }
    if (!earlierValues.isEmpty())
        m_boxes.onDoubleClick(earlierValues, [this](const QString& column) { pickEarlierValue(column); });
}

bool CompanyRecordWindow::pickEarlierValue(const QString& column)
{
    // A value taken changes the row: only while it is open for entry.
    if (isRecordLocked()) return false;
    std::optional<QString> value;
    if (pickValue) {
        value = pickValue(column);
    } else {
        shell::DistinctValueRequest request;
        request.tablo = m_records.table();
        request.alan = column;
        value = shell::pickDistinctValue(m_session, messages(), this, request);
    }
    // Only a cancelled picker stops here; an empty string is a value and is written to the column.
    if (!value) return false;
    return edit([&](RecordValues& r) { r.set(column, *value); });
}

// Built anew for each use, so it takes the login context as the session holds it at that moment.
// It refers to the session's database and must not outlive it.
CompanyRecords CompanyRecordWindow::book() const
{
    return CompanyRecords(m_session.db, m_session.ctx, m_records, m_generator);
}

void CompanyRecordWindow::loadData()
{
    openList();
}

void CompanyRecordWindow::openList(qint64 key)
{
    // A database error ends as a message here, so callers such as afterSave() get no exception and
    // no sign of the failure.
    try {
        listStatement().openIn(dataset());
        // Generated keys are positive; the default 0 leaves the position as opening the list set
        // it.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        if (auto* model = qobject_cast<DatasetModel*>(grid->model())) {
            for (const columns::TableColumn& c : m_records.columns()) model->setCaption(c.name, c.caption);
            model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"));
        }
        const int company = dataset().fieldIndex(QStringLiteral("SIRKETKODU"));
        if (company >= 0) grid->setColumnHidden(company, true);
        // Fills the boxes directly instead of waiting for currentRowChanged.
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

bool CompanyRecordWindow::showRecord(qint64 key)
{
    if (!dataset().isOpen()) openList();
    return dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
}

void CompanyRecordWindow::rowChanged()
{
    // While the row is open for entry, a move in the list must not overwrite what the user has
    // typed.
    if (!isRecordLocked()) return;
    // With no current row an empty record clears the boxes.
    RecordValues r = hasRecord() ? m_records.fromDataset(dataset()) : RecordValues{};
    if (hasRecord()) r.key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    m_boxes.fill(r);
}

bool CompanyRecordWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

// Reads the boxes first so that entries typed but not saved survive, lets `change` alter that row
// and fills all boxes again. Nothing is stored. When the boxes cannot be read, `change` is not
// called.
bool CompanyRecordWindow::edit(const std::function<void(RecordValues&)>& change)
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> r = readControls();
    if (!r) return false;
    change(*r);
    m_boxes.fill(*r);
    return true;
}

RecordOutcome CompanyRecordWindow::newRecord()
{
    RecordValues r;
    if (!runReportingErrors(messages(), [&] {
            const CompanyRecords b = book();
            r = b.newRecord(b.nextKey());
        }))
        return RecordOutcome::nothing();
    // A waiting copy replaces the prepared row entirely, so company, user and day come from the
    // source row and newValues() is skipped. Only the freshly drawn key stays; with the old one
    // the insert would meet the source's own key.
    if (m_copy) {
        const qint64 key = r.key;
        r = *m_copy;
        r.key = key;
        // Used up here, or the next plain "Yeni" would start as a copy again.
        m_copy.reset();
    } else {
        newValues(r);
    }
    // The boxes must get the key along with the values, since saveRecord() takes its whole row
    // from them.
    m_boxes.fill(r);
    PageControl1->setCurrentIndex(0);
    return RecordOutcome::ok();
}

RecordOutcome CompanyRecordWindow::saveRecord(bool isNew)
{
    std::optional<RecordValues> row = readControls();
    if (!row) return RecordOutcome::nothing();
    // The order matters: derived values are set first, so both check() and the required columns
    // see them. check() speaks before the required columns do, as those are tested inside the
    // book's save.
    beforeSave(*row);
    if (RecordOutcome refused = check(*row); refused.status == RecordOutcome::Status::Refused) return refused;
    RecordOutcome outcome;
    if (!runReportingErrors(messages(), [&] { outcome = book().save(*row, isNew, required(isNew)); }))
        return RecordOutcome::nothing();
    return outcome;
}

RecordOutcome CompanyRecordWindow::removeRecord()
{
    // Takes the key from the list's current row, so it needs an open list that is not empty.
    return book().remove(dataset().value(QStringLiteral("KAYITNO")).toLongLong());
}

void CompanyRecordWindow::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void CompanyRecordWindow::afterRemove(const RecordOutcome&)
{
    openList();
}

void CompanyRecordWindow::afterCancel()
{
    // Puts the stored values back over the abandoned entry. This works only if the frame is locked
    // again by now, as rowChanged() otherwise returns at once.
    rowChanged();
}

// Follows one of two paths set by copySavedAtOnce(): the book stores the copy and the list moves
// to it, or the row waits in m_copy while the normal "Yeni" cycle opens it for entry. Both need
// the right to add records.
bool CompanyRecordWindow::KopyasiniOlusturClick()
{
    if (!isRecordLocked()) {
        messages().warning(kSaveFirst);
        return false;
    }
    if (!hasRecord() || !frame().require(shell::Right::YENIKAYIT)) return false;
    const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    if (copySavedAtOnce()) {
        RecordOutcome outcome;
        if (!runReportingErrors(messages(), [&] { outcome = book().copy(key, copyMessage()); })) return false;
        // For example, the source row was deleted after the list was read: the book then answers
        // nothing() and no copy exists.
        if (!outcome.done()) return report(outcome);
        openList(outcome.key);
        messages().information(outcome.message);
        if (copyOpensForChange()) btn_degistirClick();
        return true;
    }
    // Must be set before btn_yeniClick(), because newRecord() looks for it there. If that click
    // fails the copy is dropped, so it cannot turn up in a later new record.
    m_copy = m_records.fromDataset(dataset());
    if (!btn_yeniClick()) {
        m_copy.reset();
        return false;
    }
    messages().information(copyMessage());
    return true;
}

bool CompanyRecordWindow::YazdirClick()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // Prints from the statement the list is opened with, so a filter on the list holds for the
    // print as well.
    return outputs().printLayout(layoutFile(), listStatement(), layoutAlias());
}

}  // namespace nor::transport
