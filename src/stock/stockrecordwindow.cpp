#include "stockrecordwindow.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "recordframe.h"

#include <QAction>
#include <QGridLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::stock {

StockRecordWindow::StockRecordWindow(shell::Session& session, Messages& messages,
                                     shell::ModuleWindowDefinition definition, const TableRecords& table,
                                     QWidget* parent)
    : ModuleWindow(session, messages, std::move(definition), parent),
      m_session(session),
      m_table(table),
      m_fields(table)
{
    grid->hide();
    cxGrid1 = new DataGrid(this);
    cxGrid1->setMessages(&messages);
    cxGrid1->setMultiSelect(false);
    cxGrid1->setDataset(&dataset());
    for (const TableColumn& c : table.columns()) cxGrid1->setCaption(c.name, c.caption);
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    main->insertWidget(main->indexOf(grid), cxGrid1, 1);
    m_formLayout = new QGridLayout(panel);
    connect(cxGrid1, &DataGrid::headerFieldClicked, this, [this](const QString& f) { headerClick(f); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
    takeCommands();
}

StockRecordWindow::~StockRecordWindow() = default;

void StockRecordWindow::takeCommands()
{
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
}

void StockRecordWindow::loadData()
{
    openList(listStatement());
}

void StockRecordWindow::openList(const ListStatement& list, qint64 key)
{
    try {
        m_current = list;
        list.openIn(dataset());
        cxGrid1->setDataset(&dataset());
        if (key > 0) dataset().locate(m_table.keyColumn(), QVariant(key));
        rowChanged();
    } catch (const DbError& e) {
        messages().error(e.message());
    }
}

void StockRecordWindow::rowChanged()
{
    if (m_mode != Mode::Locked) return;
    m_fields.fill(m_table.fromDataset(dataset()));
}

void StockRecordWindow::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Locked)
        frame().ekranikilitle();
    else
        frame().ekraniac();
}

RecordValues StockRecordWindow::readControls() const
{
    RecordValues base = m_mode == Mode::New ? m_newRow : RecordValues{};
    if (m_mode != Mode::New) base.key = m_table.fromDataset(const_cast<StockRecordWindow*>(this)->dataset()).key;
    return m_fields.read(base);
}

bool StockRecordWindow::btn_yeniClick()
{
    if (m_mode != Mode::Locked) return false;
    RecordValues row;
    const StockOutcome outcome = newRecord(row);
    if (!outcome.done()) {
        if (!outcome.message.isEmpty()) messages().warning(outcome.message);
        return false;
    }
    m_newRow = row;
    setMode(Mode::New);
    m_fields.fill(m_newRow);
    afterNew();
    return true;
}

bool StockRecordWindow::btn_degistirClick()
{
    if (m_mode == Mode::New) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    if (m_mode == Mode::Change) return btn_kaydetClick();
    if (!dataset().isOpen() || dataset().isEmpty()) return false;
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    setMode(Mode::Change);
    return true;
}

bool StockRecordWindow::btn_kaydetClick()
{
    if (m_mode == Mode::Locked) {
        messages().warning(frame().texts().saveWhileLocked);
        return false;
    }
    StockOutcome outcome;
    try {
        outcome = saveRecord(readControls(), m_mode == Mode::New);
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    setMode(Mode::Locked);
    openList(m_current, outcome.key);
    return true;
}

bool StockRecordWindow::btn_iptalClick()
{
    setMode(Mode::Locked);
    rowChanged();
    return true;
}

bool StockRecordWindow::btn_silClick()
{
    if (m_mode != Mode::Locked || !dataset().isOpen() || dataset().isEmpty()) return false;
    if (!messages().question(shell::RecordFrame::kDeleteQuestion)) return false;
    try {
        const StockOutcome outcome = removeRecord(m_table.fromDataset(dataset()).key);
        if (!outcome.done()) {
            messages().warning(outcome.message);
            return false;
        }
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    openList(m_current);
    return true;
}

void StockRecordWindow::headerClick(const QString& field)
{
    if (m_mode != Mode::Locked) return;
    if (const auto list = sortedList(field)) openList(*list);
}

}  // namespace nor::stock
