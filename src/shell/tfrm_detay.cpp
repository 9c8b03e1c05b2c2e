/*
 * Shows a NoteCollection's list in a grid and confirms the collection on request. The current row
 * is kept the same on both sides: a move in the grid sets the dataset's row, and a move in the
 * dataset selects the grid's. prepare() opens the list and done() closes it, so one dialog can be
 * shown again and again.
 */
#include "tfrm_detay.h"

#include "dataset.h"
#include "datasetmodel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::shell {

Tfrm_detay::Tfrm_detay(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_collection(std::make_unique<NoteCollection>(session, messages))
{
    setWindowTitle(QStringLiteral("KAYIT DETAY"));
    // The model points into the collection's list. m_model is declared after m_collection, so it
    // is destroyed first.
    m_model = std::make_unique<DatasetModel>(&m_collection->list());

    menuBar = new QMenuBar(this);
    Onayla1 = menuBar->addAction(QStringLiteral("Onayla (F5)"));
    Onayla1->setShortcut(QKeySequence(Qt::Key_F5));
    Kapat1 = menuBar->addAction(QStringLiteral("    Kapat   "));
    Kapat1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    for (QAction* a : {Onayla1, Kapat1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Added to the dialog as well as to the menu bar, so the shortcuts belong to the window
        // itself.
        addAction(a);
    }
    connect(Onayla1, &QAction::triggered, this, &Tfrm_detay::Onayla1Click);
    connect(Kapat1, &QAction::triggered, this, &QDialog::close);

    grid = new QTableView(this);
    grid->setModel(m_model.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(22);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) m_collection->list().setCurrentRow(i.row());
    });
    connect(&m_collection->list(), &Dataset::currentRowChanged, this, [this](int row) {
        // The comparison ends the circle: when the grid started the move, its current row already
        // matches and nothing is selected again.
        if (row >= 0 && grid->currentIndex().row() != row) grid->selectRow(row);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(grid, 1);
    resize(760, 360);
}

Tfrm_detay::~Tfrm_detay()
{
    // Left to QWidget's destructor, the grid would outlive m_model; deleted here, it goes while
    // its model still exists.
    delete grid;
}

bool Tfrm_detay::prepare(const QString& accountCode, double cashAmount)
{
    const bool ok = m_collection->open(accountCode, cashAmount);
    setWindowTitle(NoteCollection::kCaption);
    return ok;
}

void Tfrm_detay::showFor(const QString& accountCode, double cashAmount)
{
    // The result is not looked at: the dialog is shown even when prepare() returns false.
    prepare(accountCode, cashAmount);
    exec();
}

bool Tfrm_detay::Onayla1Click()
{
    // A refused confirmation leaves the caption as it was. After a successful one the dialog stays
    // open under the new caption.
    if (!m_collection->confirm()) return false;
    setWindowTitle(NoteCollection::kDoneCaption);
    return true;
}

void Tfrm_detay::done(int result)
{
    // Kapat, Escape and the window's close button all lead here when the dialog is visible, so the
    // list is closed on each of these ways out.
    m_collection->list().close();
    QDialog::done(result);
}

}  // namespace nor::shell
