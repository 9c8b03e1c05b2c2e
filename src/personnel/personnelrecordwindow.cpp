/*
 * Carries the behaviour the personnel windows share. A derived window builds its tool row, pages
 * and list grid with the add functions, then calls open(), which fills the dataset and ends in the
 * window's own rowChanged(). A new row's values live in m_new until they are saved, and shownRow()
 * reads the boxes over m_new or over the stored row's key. After a save or a removal the list kept
 * in m_list is opened again; a cancel only drops m_new. addListGrid() has to run before open(),
 * lockPages() and showListColumns(), since these use cxGrid1.
 */
#include "personnelrecordwindow.h"

#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "doubleclickaction.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "messages.h"
#include "personnelpages.h"
#include "picturefiles.h"
#include "requests/accountrequests.h"
#include "requests/shellrequests.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::personnel {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

const QString kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

}  // namespace

// The window keeps only a reference to the table's column list, so that list has to outlive the
// window.
PersonnelRecordWindow::PersonnelRecordWindow(shell::Session& session, Messages& messages,
                                             const shell::ModuleWindowDefinition& definition,
                                             const columns::TableRecords& table, QWidget* parent)
    : RecordWindow(session, messages, definition, parent),
      m_table(table),
      m_fields(table),
      m_outputs(std::make_unique<shell::ReportOutputs>(session, messages, this))
{}

PersonnelRecordWindow::~PersonnelRecordWindow() = default;

// The window's parts.

void PersonnelRecordWindow::lockPages(QTabWidget* pages, int entryPages, const QList<QWidget*>& whenLocked)
{
    const bool locked = isRecordLocked();
    // The panel stays enabled whatever the lock, because a disabled parent would disable its pages
    // with it; the lock is applied page by page instead.
    panel->setEnabled(true);
    // With two entry pages on a locked row, pages 0 and 1 are disabled and page 2 onwards stays
    // usable. On an open row each page is enabled.
    for (int i = 0; i < pages->count(); ++i) pages->widget(i)->setEnabled(i >= entryPages || !locked);
    // The grid is off during entry, so the user can't move to another row in it while the boxes
    // hold unsaved values.
    cxGrid1->setEnabled(locked);
    for (QWidget* w : whenLocked) w->setEnabled(locked);
    // Comes after the enabling above, since focusFirstBox() passes over disabled boxes.
    if (!locked) focusFirstBox(pages->currentWidget());
}

void PersonnelRecordWindow::addExportAction(QMenu* menu)
{
    connect(menu->addAction(QStringLiteral("Dışarıya Ver")), &QAction::triggered, this, [this] {
        ExportDialog dialog([this] { return ExportTable::fromDataset(dataset(), nullptr); }, windowTitle(), messages(),
                            this);
        dialog.exec();
    });
}

bool PersonnelRecordWindow::askSave()
{
    return messages().question(QStringLiteral("Bu Bilgileri Kaydetmek İstiyormusunuz ? "));
}

// The window's main layout has to be a QVBoxLayout that already holds the panel: the tools go in
// at the panel's index and so end up just above it.
QHBoxLayout* PersonnelRecordWindow::addToolRow()
{
    auto* tools = new QWidget(this);
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    main->insertWidget(main->indexOf(panel), tools);
    return row;
}

QPushButton* PersonnelRecordWindow::toolButton(QHBoxLayout* row, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, row->parentWidget());
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

// Called once the row's buttons are in place: the stretch pushes the quick menu to the right end,
// and a button added later would land behind it.
QLabel* PersonnelRecordWindow::finishToolRow(QHBoxLayout* row, bool withPicture)
{
    QWidget* tools = row->parentWidget();
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Hızlı Menu"), tools));
    row->addWidget(addQuickMenuBox(tools));
    if (!withPicture) return nullptr;
    auto* picture = new QLabel(tools);
    picture->setObjectName(QStringLiteral("img_resim"));
    // showPictureFile() scales to the label's size, so a picture of 900 by 600 pixels is shown
    // here as 90 by 60.
    picture->setFixedSize(90, 90);
    picture->setFrameShape(QFrame::Box);
    picture->setAlignment(Qt::AlignCenter);
    row->addWidget(picture);
    return picture;
}

QTabWidget* PersonnelRecordWindow::addPageControl()
{
    // This gives the panel its layout, so the function is called once, on a panel that has none
    // yet.
    auto* pageLayout = new QVBoxLayout(panel);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(panel);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pageLayout->addWidget(pages);
    return pages;
}

QGridLayout* PersonnelRecordWindow::addFieldPage(QTabWidget* pages, const QString& title,
                                                 const QList<PageField>& fields, int perRow, bool stretch)
{
    auto* w = new QWidget(pages);
    auto* grid = new QGridLayout(w);
    for (int i = 0; i < fields.size(); ++i) {
        const PageField& f = fields.at(i);
        const QString column = QString::fromLatin1(f.column);
        // Boxes fill the page row by row: with three a row, the fifth field (i = 4) goes to row 1,
        // position 1.
        QWidget* box = m_fields.add(grid, i / perRow, i % perRow, column, f.items, !f.items.isEmpty());
        if (!box) continue;
        auto* combo = qobject_cast<QComboBox*>(box);
        // A long pick list opens tall enough to choose from.
        if (combo && combo->lineEdit() && combo->count() > 20) combo->setMaxVisibleItems(20);
        if (!f.pick) continue;
        // In an editable combo the mouse clicks land on its inner line edit, so the double-click
        // is watched there.
        QWidget* target = combo && combo->lineEdit() ? combo->lineEdit() : box;
        // The column name is captured by value, as the loop's variable is gone by the time of the
        // click.
        new accounts::DoubleClickAction(target, [this, column] { valueDblClick(column); });
    }
    if (stretch) grid->setRowStretch(grid->rowCount(), 1);
    pages->addTab(w, title);
    return grid;
}

void PersonnelRecordWindow::addListGrid(bool multiSelect)
{
    // The frame's own grid is hidden but stays in the layout, where it marks the place for the new
    // one.
    grid->hide();
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setMessages(&messages());
    cxGrid1->setMultiSelect(multiSelect);
    cxGrid1->setDataset(&dataset());
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    main->insertWidget(main->indexOf(grid), cxGrid1, 1);
    // Moves of the dataset's current row reach the boxes through the derived window's
    // rowChanged().
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

void PersonnelRecordWindow::showListColumns(const QList<std::pair<const char*, const char*>>& columns)
{
    QStringList visible;
    for (const auto& [column, caption] : columns) {
        visible << QString::fromLatin1(column);
        cxGrid1->setCaption(QString::fromLatin1(column), QString::fromUtf8(caption));
    }
    cxGrid1->setVisibleColumns(visible);
}

// The list and the record cycle.

void PersonnelRecordWindow::open(const columns::ListStatement& list, qint64 key)
{
    try {
        // Kept for the next reopening; afterSave() and afterRemove() pass m_list itself, so this
        // can be a self-assignment.
        m_list = list;
        list.openIn(dataset());
        listOpened(key);
        cxGrid1->setDataset(&dataset());
        if (key > 0) dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        // Called outright, so the boxes are refreshed even when opening and locating signalled no
        // change of row.
        rowChanged();
    } catch (const DbError& e) {
        // A database error ends here as a message and the steps after the failing one are skipped;
        // the caller gets no sign of it.
        messages().error(e.message());
    }
}

qint64 PersonnelRecordWindow::storedKey() const
{
    // The cast lets this and shownRow() stay const. The whole row is converted just to take its
    // key.
    return m_table.fromDataset(const_cast<PersonnelRecordWindow*>(this)->dataset()).key;
}

RecordValues PersonnelRecordWindow::shownRow() const
{
    if (isNewRecord()) return m_fields.read(m_new);
    // For a stored row the base holds nothing but the key; the other values come from the boxes.
    RecordValues base;
    base.key = storedKey();
    return m_fields.read(base);
}

RecordOutcome PersonnelRecordWindow::showNew(const RecordOutcome& started, QTabWidget* pages)
{
    if (!started.done()) return started;
    // Cleared first, so nothing of the row shown before stays in the boxes. The caller has already
    // put the new row's values in m_new.
    m_fields.clear();
    m_fields.fill(m_new);
    pages->setCurrentIndex(0);
    return RecordOutcome::ok();
}

RecordOutcome PersonnelRecordWindow::removeRecord()
{
    return removeStored(storedKey());
}

bool PersonnelRecordWindow::hasRecord()
{
    return dataset().isOpen() && !dataset().isEmpty();
}

QWidget* PersonnelRecordWindow::fieldControl(const QString& field)
{
    return field.isEmpty() ? nullptr : m_fields.field(field);
}

void PersonnelRecordWindow::afterSave(const RecordOutcome& outcome)
{
    // The values are stored by now, so the copy is dropped before the list is reopened; the
    // outcome's key then puts the list on the saved row.
    m_new = {};
    open(m_list, outcome.key);
}

void PersonnelRecordWindow::afterRemove(const RecordOutcome&)
{
    open(m_list);
}

void PersonnelRecordWindow::afterCancel()
{
    m_new = {};
    rowChanged();
}

std::optional<shell::NotesTarget> PersonnelRecordWindow::notesTarget()
{
    // Notes are kept under a stored row's key, so a new row or an empty list has no target, and
    // neither has a window that left m_notes unset.
    if (!m_notes || isNewRecord() || !hasRecord()) return std::nullopt;
    const RecordValues row = m_table.fromDataset(dataset());
    return shell::NotesTarget{row.key, m_notes->kind, m_notes->code.isEmpty() ? QString() : row.text(m_notes->code),
                              row.text(m_notes->title)};
}

// The commands.

void PersonnelRecordWindow::valueDblClick(const QString& column)
{
    if (isRecordLocked() || !pickValue) return;
    const std::optional<QString> value = pickValue(column);
    if (!value) return;
    m_fields.setText(column, *value);
}

std::optional<QString> PersonnelRecordWindow::accountOfShown()
{
    // The boxes are read, not the dataset, so an account entered but not yet saved counts. A code
    // of blanks is turned away or trimmed before use.
    const RecordValues row = shownRow();
    if (row.isBlank(QStringLiteral("CARIKODU"))) {
        messages().warning(kNoAccount);
        if (QWidget* w = fieldControl(QStringLiteral("CARIKODU"))) w->setFocus();
        return std::nullopt;
    }
    return row.text(QStringLiteral("CARIKODU")).trimmed();
}

void PersonnelRecordWindow::openAccountLedger(const QString& titleColumn)
{
    // Without a row or the right this ends silently; a missing account code does bring a warning,
    // from accountOfShown().
    if (!hasRecord() || !rights().has(Right::OZELYETKI1)) return;
    const std::optional<QString> code = accountOfShown();
    if (!code) return;
    accounts::LedgerWindowRequest request;
    request.carikod = *code;
    request.cariunvan = shownRow().text(titleColumn);
    openWindow(request);
}

void PersonnelRecordWindow::showRowPicture(QLabel* label, const QString& prefix, const QString& emptyText)
{
    const shell::PictureFiles files(session().ctx.programyolu);
    // Key 0 stands for a row that has no picture of its own yet and leads to the placeholder. With
    // prefix "PER" and key 42, the file is looked up from "PER", "42" and ".jpg".
    const qint64 key = isNewRecord() ? 0 : storedKey();
    showPictureFile(
        label,
        key > 0 ? files.shown(files.file(prefix, QString::number(key), QStringLiteral(".jpg"))) : files.placeholder(),
        emptyText);
}

void PersonnelRecordWindow::showPictureFile(QLabel* label, const QString& file, const QString& emptyText)
{
    const QPixmap picture(file);
    // A missing or unreadable file gives a null pixmap. In a QLabel text and pixmap replace each
    // other, so neither has to be cleared first.
    if (picture.isNull())
        label->setText(emptyText);
    else
        label->setPixmap(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool PersonnelRecordWindow::choosePicture(const QString& prefix)
{
    if (!frame().require(Right::OZELYETKI1)) return false;
    // A new row has no stored key yet, and the picture's name is made from that key.
    if (isNewRecord()) {
        messages().warning(QStringLiteral("Öncelikle Genel Bilgileri Kaydedin "));
        return false;
    }
    if (!hasRecord()) return false;
    // The picture is named by the row's number, never by a typed code.
    openWindow(shell::PictureBrowserRequest{prefix, QString::number(storedKey()), {}});
    // True means that the browser was opened, not that a picture was chosen.
    return true;
}

}  // namespace nor::personnel
