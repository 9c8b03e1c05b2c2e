/*
 * Carries the record cycle shared by windows that edit one record above a list of stored ones.
 * openList() opens the list and rowChanged() turns its current row into `m_record`, fills the
 * forms from it and calls recordShown(); saving reads the forms back over `m_record`, hands the
 * result to the window's own save and reopens the list on the returned key. The lock decides who
 * writes: while it is on, the list drives the forms, and while it is off, the pickers and line
 * cells change the record and rowChanged() stays out. A command row is built by startCommandRow(),
 * then the window's own buttons, then finishCommandRow().
 */
#include "productionwindow.h"

#include "attachmentsservice.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "messages.h"
#include "pickerwindow.h"
#include "recipebook.h"
#include "tfrm_stokadi_arama.h"
#include "wrappingrow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::production {

using columns::RecordValues;
using shell::RecordOutcome;

// Takes the definition by value and returns the changed copy. The settings made here replace what
// the caller put in the same members, so a different order or folding has to be set on the result.
shell::PickerDefinition ownRecordSearch(shell::PickerDefinition d, const QString& rightsModule)
{
    // Taken from the definition's own grid fields, so these must be complete before the call.
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.rightsModule = rightsModule;
    d.ownRecords = true;
    return d;
}

// The session and the table are kept as references, not copies: both must outlive the window. The
// forms created later read their columns from the same table.
ProductionWindow::ProductionWindow(shell::Session& session, Messages& messages,
                                   const shell::ModuleWindowDefinition& definition, const columns::TableRecords& table,
                                   QWidget* parent)
    : RecordWindow(session, messages, definition, parent), m_session(session), m_table(table)
{
    setDoneMessages(DoneMessages::StatusBar);
}

ProductionWindow::~ProductionWindow() = default;

const QString ProductionWindow::kRowLocked = QStringLiteral("KAYIT KİLİTLİ");
const QString ProductionWindow::kRowOpen = QStringLiteral("KAYIT DÜZENLE");

QString ProductionWindow::lineCellText(const QVariant& value, const QString& column, columns::ColumnType type,
                                       const QString& format)
{
    // A null stays an empty cell, so a value never entered can be told from a stored 0.
    if (value.isNull()) return {};
    // A given format wins; without one, the pattern is derived from the column's name, so a cell
    // matches the header box of that column.
    if (type == columns::ColumnType::Number)
        return displayformat::formatNumber(
            value.toDouble(), format.isEmpty() ? displayformat::fieldPattern(column, QMetaType::Double) : format);
    if (type == columns::ColumnType::Date) return displayformat::formatValue(value);
    return value.toString();
}

shell::ModuleWindowDefinition ProductionWindow::moduleDefinition(const QString& module, const QString& caption)
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = module;
    d.windowKey = module;
    d.caption = caption;
    return d;
}

// The header's forms.

HeaderForm& ProductionWindow::addForm(QWidget* parent, int pairsPerRow)
{
    m_forms.push_back(std::make_unique<HeaderForm>(m_table, parent, pairsPerRow));
    return *m_forms.back();
}

// Returns the pages in the order of `titles`, ready as parents for addForm(). Call it once per
// window and only while the entry panel has no layout: Qt refuses a second layout on the same
// widget.
QList<QWidget*> ProductionWindow::addPages(const QString& objectName, const QStringList& titles)
{
    auto* pages = new QTabWidget(panel);
    pages->setObjectName(objectName);
    QList<QWidget*> out;
    for (const QString& title : titles) {
        auto* page = new QWidget(pages);
        pages->addTab(page, title);
        out << page;
    }
    (new QVBoxLayout(panel))->addWidget(pages);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    return out;
}

// Asks the forms in the order they were added, so a column boxed on two forms yields the box of
// the earlier one.
QWidget* ProductionWindow::editor(const QString& column) const
{
    for (const auto& form : m_forms)
        if (QWidget* w = form->editor(column)) return w;
    return nullptr;
}

// Replaces `m_record` before the boxes are filled, so the values without a box also belong to the
// new record when the forms are read back. `m_filling` is true only while the boxes are being set,
// which lets change handlers tell a fill from typing.
void ProductionWindow::fill(const RecordValues& record)
{
    m_record = record;
    m_filling = true;
    for (const auto& form : m_forms) form->fill(record);
    m_filling = false;
}

RecordValues ProductionWindow::shownValues() const
{
    RecordValues r = m_record;
    // Each form writes over the result of the one before. Going from last to first, the first form
    // has the final word on a column boxed twice, the same box editor() returns.
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it) r = (*it)->readQuietly(r);
    return r;
}

// Starts from `m_record`, so columns without a box keep their values, and passes the record from
// form to form. It stops at the first form that does not read, so later forms report nothing in
// that round. `m_record` itself is not changed.
std::optional<RecordValues> ProductionWindow::readForms()
{
    std::optional<RecordValues> r = m_record;
    for (const auto& form : m_forms) {
        r = form->read(*r, messages());
        if (!r) return std::nullopt;
    }
    return r;
}

// The list and the record cycle.

RecordOutcome ProductionWindow::startNew(const std::function<RecordValues()>& make, const std::function<void()>& then)
{
    RecordValues record;
    // The record is made before anything on screen changes: if `make` fails, the error is reported
    // and the forms keep what they showed.
    if (!runReportingErrors(messages(), [&] { record = make(); })) return RecordOutcome::nothing();
    fill(record);
    // Runs after the fill because a picker writes into the record shown; run earlier, its choice
    // would be overwritten. Its result is not asked for, so a cancelled picker still leaves a new
    // record started.
    if (then) then();
    return RecordOutcome::ok();
}

RecordOutcome ProductionWindow::saveAsked(const QString& question,
                                          const std::function<RecordOutcome(RecordValues&)>& save)
{
    // The second press of "Değiştir" saves without asking.
    if (!savingByChange() && !messages().question(question)) return RecordOutcome::nothing();
    // Read only after the question is accepted. `save` receives this copy and may change it;
    // `m_record` follows when afterSave() reopens the list and shows the stored row.
    std::optional<RecordValues> record = readForms();
    if (!record) return RecordOutcome::nothing();
    return save(*record);
}

void ProductionWindow::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // `startKey` is read here, so whoever opens the window must set it before the data is loaded.
    openList(startKey);
}

void ProductionWindow::openList(qint64 key)
{
    try {
        listStatement().openIn(dataset());
        HeaderForm::captionList(grid, m_table, m_listHeadings, m_listColumns);
        // A time shows in the list as in its box, without the day it is stored with.
        for (const std::unique_ptr<HeaderForm>& form : m_forms)
            for (const QString& column : form->timeColumns())
                if (dataset().hasField(column)) dataset().setDisplayFormat(column, QStringLiteral("hh:nn"));
        // The cursor is moved before rowChanged(), so the forms are filled once, from the wanted
        // row.
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void ProductionWindow::rowChanged()
{
    // While a record is open for entry the list may move, but a refill would wipe what was typed.
    if (!isRecordLocked()) return;
    // An empty list fills the forms with an empty record, clearing the values of the row shown
    // before.
    fill(hasRecord() ? m_table.fromDataset(dataset()) : RecordValues{});
    recordShown();
}

bool ProductionWindow::showFound(std::optional<qint64> key)
{
    if (!key) return false;
    // The open list is tried first, which saves a query; it is read again only when it lacks the
    // key. The result is true for any key given and false only for a search without a choice.
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) openList(*key);
    return true;
}

std::optional<qint64> ProductionWindow::search(const shell::PickerDefinition& definition, const QString& objectName)
{
    shell::PickerWindow picker(m_session, messages(), definition, this);
    picker.setObjectName(objectName);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->key.toLongLong();
}

RecordOutcome ProductionWindow::removeRecord()
{
    return removeStored(m_record.key);
}

bool ProductionWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

bool ProductionWindow::recordLocked()
{
    // Both are needed: the window must have switched row locks on, and the column must hold
    // exactly "E". Any other text leaves the record open to changes.
    return m_rowLocks && m_record.text(QStringLiteral("KILIT")) == QLatin1String("E");
}

void ProductionWindow::afterSave(const RecordOutcome& outcome)
{
    openList(outcome.key);
}

void ProductionWindow::afterRemove(const RecordOutcome&)
{
    openList();
}

void ProductionWindow::afterCancel()
{
    // Puts the stored row back over the typed values. This needs the lock to be on again by now,
    // as rowChanged() does nothing while entry is open.
    rowChanged();
}

std::optional<shell::NotesTarget> ProductionWindow::notesTarget()
{
    // No target without notes settings, without a row in the list, or with a key of 0 or below. An
    // empty column name in the settings gives an empty code or title instead of a lookup.
    if (!m_notes || m_record.key <= 0 || !hasRecord()) return std::nullopt;
    return shell::NotesTarget{m_record.key, m_notes->kind,
                              m_notes->code.isEmpty() ? QString() : m_record.text(m_notes->code),
                              m_notes->title.isEmpty() ? QString() : m_record.text(m_notes->title)};
}

std::optional<shell::AttachmentTarget> ProductionWindow::attachmentTarget()
{
    if (!m_notes || m_record.key <= 0 || !hasRecord()) return std::nullopt;
    shell::AttachmentTarget record;
    record.evrakkayitno = m_record.key;
    record.evrakturu = m_notes->kind;
    record.carikod = m_notes->code.isEmpty() ? QString() : m_record.text(m_notes->code);
    record.cariunvan = m_notes->title.isEmpty() ? QString() : m_record.text(m_notes->title);
    record.aciklama = attachmentText();
    return record;
}

bool ProductionWindow::mayRun(Command command)
{
    // A command without an entry gets an empty note.
    const QString note = m_rightNotes.value(command);
    switch (command) {
        case Command::New:
            return frame().require(shell::Right::YENIKAYIT, note);
        case Command::Save:
            return frame().require(shell::Right::KAYIT, note);
        case Command::Change:
            return frame().require(shell::Right::DEGISTIRME, note);
        case Command::Remove:
            return frame().require(shell::Right::SILME, note);
    }
    // Reached only by a value outside the four commands, which is refused.
    return false;
}

// The commands.

std::optional<RecordOutcome> ProductionWindow::runCopy(const std::function<RecordOutcome(qint64)>& copy)
{
    // `copy` gets just the key and so works from the stored record; values still in the boxes
    // would be missing from the copy.
    if (!isRecordLocked()) {
        messages().warning(QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin."));
        return std::nullopt;
    }
    // A copy is a new record, so it asks for the right to create one, not the right to change.
    if (!hasRecord() || !mayRun(Command::New)) return std::nullopt;
    RecordOutcome copied;
    if (!runReportingErrors(messages(), [&] { copied = copy(m_record.key); })) return std::nullopt;
    return copied;
}

bool ProductionWindow::copyShown(const std::function<RecordOutcome(qint64)>& copy)
{
    const std::optional<RecordOutcome> copied = runCopy(copy);
    // The list is reopened only after a copy that ran and was reported as successful; otherwise it
    // stays where it stands.
    if (!copied || !report(*copied)) return false;
    openList(copied->key);
    return true;
}

bool ProductionWindow::pickAccountFor(const QString& caption,
                                      const std::function<bool(const accounts::AccountPick&)>& take)
{
    if (isRecordLocked()) return false;
    const std::optional<accounts::AccountPick> card = chooseAccount(caption);
    // `take` runs only for a real choice, and its own refusal makes the whole call false.
    return card && take(*card);
}

bool ProductionWindow::putAccount(const QString& codeColumn, const QString& titleColumn, const QString& code,
                                  const QString& title)
{
    if (isRecordLocked()) return false;
    // Begins with what the boxes show, not with `m_record`, so entries typed into other boxes
    // survive the fill() below. After it, `m_record` holds these unsaved values too.
    RecordValues record = shownValues();
    record.set(codeColumn, code);
    record.set(titleColumn, title);
    fill(record);
    return true;
}

bool ProductionWindow::pickStockFor(const std::function<bool(qint64)>& take, const QString& type)
{
    if (isRecordLocked()) return false;
    const std::optional<qint64> key = chooseStock(type);
    return key && take(*key);
}

// Does not look at the lock itself; pickStockFor() checks it before it hands over a key. A card
// that cannot be read leaves the forms untouched.
bool ProductionWindow::putStock(qint64 stockKey, const QString& codeColumn, const QString& nameColumn)
{
    const std::optional<RecordValues> card = stockCard(stockKey);
    if (!card) return false;
    RecordValues record = shownValues();
    record.set(codeColumn, card->text(QStringLiteral("STOKNO")));
    record.set(nameColumn, card->text(QStringLiteral("MALZEMEADI")));
    fill(record);
    return true;
}

std::optional<accounts::AccountPick> ProductionWindow::chooseAccount(const QString& caption)
{
    accounts::AccountPickRequest request;
    request.caption = caption;
    return accounts::pickAccount(m_session, messages(), this, request);
}

std::optional<qint64> ProductionWindow::chooseStock(const QString& type)
{
    stock::Tfrm_stokadi_arama picker(m_session, messages(), this);
    // Set before the picker opens; an empty type leaves the box as the picker made it.
    if (!type.isEmpty()) picker.edt_stokturu->setText(type);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->key.toLongLong();
}

std::optional<RecordValues> ProductionWindow::stockCard(qint64 stockKey)
{
    std::optional<RecordValues> card;
    if (!runReportingErrors(messages(), [&] { card = RecipeBook(m_session.db, m_session.ctx).stockCard(stockKey); }))
        return std::nullopt;
    return card;
}

// The row of command buttons.

WrappingRow* ProductionWindow::startCommandRow(const QString& newText, const QString& removeText)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_dugmeler"));
    // In a second line where the window is narrower than the bar (a 1280-pixel screen).
    auto* row = new WrappingRow(bar);
    row->setContentsMargins(0, 0, 0, 0);
    btn_yeni = rowButton(row, "btn_yeni", newText, [this] { btn_yeniClick(); });
    btn_kaydet = rowButton(row, "btn_kaydet", QStringLiteral("Kaydet"), [this] { btn_kaydetClick(); });
    btn_degistir = rowButton(row, "btn_degistir", QStringLiteral("Değiştir"), [this] { btn_degistirClick(); });
    btn_iptal = rowButton(row, "btn_iptal", QStringLiteral("İptal"), [this] { btn_iptalClick(); });
    btn_sil = rowButton(row, "btn_sil", removeText, [this] { btn_silClick(); });
    return row;
}

QPushButton* ProductionWindow::rowButton(WrappingRow* row, const char* name, const QString& text,
                                         const std::function<void()>& run)
{
    auto* b = new QPushButton(text, row->parentWidget());
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog, Enter pressed in a box would otherwise trigger an auto-default button.
    b->setAutoDefault(false);
    // `run` is copied into the connection, since the caller's function is gone by the time of a
    // click. Whatever it captures must live as long as the window.
    connect(b, &QPushButton::clicked, this, [run] { run(); });
    row->addWidget(b);
    return b;
}

void ProductionWindow::finishCommandRow(WrappingRow* row, const QString& lockedText)
{
    btn_kapat = rowButton(row, "btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    lbl_durum = new QLabel(lockedText, this);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    row->addWidget(lbl_durum);
    // The row's caption says the lock: the frame's own would say it a second time.
    lbl_kilit->hide();
    // Inserting at the panel's own index pushes the panel down one place, so the bar lands
    // directly above it.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout()))
        main->insertWidget(main->indexOf(panel), row->parentWidget());
}

// Nothing is applied at the call: caption and buttons keep their state until the next lock change.
void ProductionWindow::followLock(const QString& lockedText, const QString& openText, bool red,
                                  const QList<QWidget*>& whenLocked, const QList<QWidget*>& whenOpen)
{
    // Captions and lists are captured by copy because the signal comes after this function has
    // returned. `lbl_durum` is read through the window at that moment, so the caption may be
    // created after this call.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [=, this](bool locked) {
        if (lbl_durum) {
            lbl_durum->setText(locked ? lockedText : openText);
            if (red) lbl_durum->setStyleSheet(locked ? QStringLiteral("color: red;") : QString());
        }
        for (QWidget* w : whenLocked) w->setEnabled(locked);
        for (QWidget* w : whenOpen) w->setEnabled(!locked);
    });
}

// The lines.

shell::DocumentLineGrid* ProductionWindow::addLineGrid(const QStringList& columns, const QStringList& captions,
                                                       const columns::TableRecords& lines, const QString& quantity,
                                                       const QString& price, const std::function<int()>& lineCount,
                                                       const std::function<void(int row, int column)>& edited)
{
    // The positions are those in `columns`, with the code fixed at 0: if the quantity is third and
    // the price fourth, the grid gets 0, 2 and 3. A name not in the list gives -1.
    auto* grid = new shell::DocumentLineGrid(
        captions, {0, static_cast<int>(columns.indexOf(quantity)), static_cast<int>(columns.indexOf(price))}, this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // Names unknown to `lines` are passed over, so a column that is only displayed may stand in
    // the grid.
    for (int c = 0; c < columns.size(); ++c)
        if (const auto* column = lines.column(columns.at(c));
            column && column->type == nor::columns::ColumnType::Number)
            grid->figureColumns << c;
    grid->lineCount = lineCount;
    // Asked anew at each use, so the grid follows the lock without being told.
    grid->entryOpen = [this] { return !isRecordLocked(); };
    // QTableWidget sends this signal for cells set by code as well as for typing, so refilling the
    // grid reaches `edited` too unless its signals are blocked.
    connect(grid, &QTableWidget::cellChanged, this, [edited](int row, int column) { edited(row, column); });
    return grid;
}

std::optional<int> ProductionWindow::takeCell(shell::DocumentLineGrid* grid, const columns::TableRecords& table,
                                              int row, int column, const QString& field,
                                              const std::function<RecordValues()>& newLine)
{
    QList<RecordValues>& lines = m_lines;
    QTableWidgetItem* item = grid->item(row, column);
    const QString text = item ? item->text().trimmed() : QString();
    // With three lines, rows 0 to 2 exist and text in row 3 starts a fourth line. The index is
    // then set to the last line, so callers should go on with the returned row, not the one they
    // passed.
    if (row >= lines.size()) {
        if (text.isEmpty()) return std::nullopt;
        lines << newLine();
        row = static_cast<int>(lines.size()) - 1;
    }
    // Bound only after the append, which may move the list's storage and leave an earlier
    // reference dangling.
    RecordValues& line = lines[row];
    // `field` must be a column of `table`; the lookup is not checked for null.
    if (table.column(field)->type == columns::ColumnType::Number) {
        const std::optional<double> v = shell::DocumentLineGrid::typedNumber(item, messages());
        if (!v) {
            showLines();
            return std::nullopt;
        }
        // An emptied number cell is stored as null, not as 0.
        line.set(field, text.isEmpty() ? QVariant() : QVariant(*v));
    } else {
        line.set(field, text.isEmpty() ? QVariant() : QVariant(text));
    }
    return row;
}

// Uses the key in `m_record`, so the header must be filled first; rowChanged() keeps that order by
// calling recordShown() after fill().
void ProductionWindow::loadLines(const std::function<QList<RecordValues>(qint64 key)>& linesOf)
{
    if (!hasRecord())
        m_lines.clear();
    else
        runReportingErrors(messages(), [&] { m_lines = linesOf(m_record.key); });
    showLines();
}

bool ProductionWindow::removeCurrentLine(shell::DocumentLineGrid* grid)
{
    const int row = grid->currentRow();
    // The entry row lies one past the last line and is refused here, as is -1 for no current cell.
    // With three lines, only rows 0 to 2 can go.
    if (isRecordLocked() || row < 0 || row >= m_lines.size()) return false;
    // Only the list of lines changes; the caller has to show the lines again.
    m_lines.removeAt(row);
    return true;
}

}  // namespace nor::production
