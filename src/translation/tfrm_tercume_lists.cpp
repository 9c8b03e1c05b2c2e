// The translation window's lists: the entry list and the status tabs over
// the window's one job list, the colours of the entry list's state cells and
// the entry list's "TABLO" pop-up.

#include "cellcolourdelegate.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "messages.h"
#include "rights.h"
#include "tabletools.h"
#include "tfrm_tercume.h"
#include "translationlists.h"
#include "windowcommand.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::translation {

using shell::Right;

namespace {

// Plain leaves the switch and gives a default QColor, which is invalid; the colour callbacks in
// buildLists return the same value for a field the dataset does not have.
QColor backgroundOf(TranslationLists::CellStyle style)
{
    switch (style) {
        case TranslationLists::CellStyle::Pending:
            return QColor(251, 179, 189);
        case TranslationLists::CellStyle::Finished:
            return QColor(192, 220, 192);
        case TranslationLists::CellStyle::Cancelled:
            return QColor(Qt::yellow);
        case TranslationLists::CellStyle::Working:
            return QColor(166, 202, 240);
        case TranslationLists::CellStyle::Plain:
            break;
    }
    return {};
}

}  // namespace

// Runs once the grid, the totals label and the pm_durum menu exist, because it moves the first two
// onto the entry page and hangs a submenu on the third. One status grid is built for all the
// status tabs; showListTab later carries it from page to page.
void Tfrm_tercume::buildLists()
{
    // The entry list with its totals on the first tab, the status tabs after it.
    lists = new QTabWidget(this);
    lists->setObjectName(QStringLiteral("lists"));
    // The tabs take the grid's place in its layout first. Once entryLayout has the grid, its
    // parent is the entry page, and this lookup through parentWidget() would find the wrong
    // layout.
    grid->parentWidget()->layout()->replaceWidget(grid, lists);
    auto* entry = new QWidget(lists);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(grid);
    layout()->removeWidget(lbl_toplam);
    entryLayout->addWidget(lbl_toplam);
    lists->addTab(entry, QStringLiteral("Tercüme Kayıt Girişi"));

    grd_durum = new QTableView(lists);
    grd_durum->setObjectName(QStringLiteral("grd_durum"));
    // This model reads the window's own dataset, so the grid shows whatever statement was opened
    // there last and holds no rows of its own.
    grd_durum->setModel(new DatasetModel(&dataset(), grd_durum));
    grd_durum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_durum->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_durum->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grd_durum->verticalHeader()->setDefaultSectionSize(22);
    // One empty page per status, after the entry page at index 0. A tab index is therefore the
    // status index plus one: tab 3 belongs to status 2, which is why showListTab subtracts one.
    for (const StatusList& status : TranslationLists::statusLists()) {
        auto* place = new QWidget(lists);
        (new QVBoxLayout(place))->setContentsMargins(0, 0, 0, 0);
        lists->addTab(place, status.caption);
    }
    // The grid starts on the first status page, so the status list must have at least one entry.
    lists->widget(1)->layout()->addWidget(grd_durum);
    // Connected after the pages are added: a tab widget makes its first page current and signals
    // it, which would open a list while the window is still being built.
    connect(lists, &QTabWidget::currentChanged, this, [this](int index) { showListTab(index); });
    // The status grid shows the window's job list: its row is the current job.
    connect(grd_durum->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index arrives when the selection has no current row, and a job being
                // entered must not lose its row. The comparison of rows ends the exchange with the
                // connection below, where each side would otherwise answer the other.
                if (current.isValid() && isRecordLocked() && dataset().currentRow() != current.row())
                    dataset().setCurrentRow(current.row());
            });
    connect(&dataset(), &Dataset::currentRowChanged, grd_durum, [this](int row) {
        // A negative row means no current job and leaves the selection alone. Selecting only on a
        // difference also keeps an extended selection from shrinking to one row when the user has
        // just moved there.
        if (row >= 0 && grd_durum->currentIndex().row() != row) grd_durum->selectRow(row);
    });
    grd_durum->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal of a scroll area gives its point in viewport coordinates, so the viewport maps
    // it; the table itself would be off by its headers.
    connect(grd_durum, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_durum->popup(grd_durum->viewport()->mapToGlobal(at)); });

    // The entry list's state cells by their own value.
    grid->setItemDelegate(new shell::CellColourDelegate(
        [this](int row, const QString& field) {
            // The column is looked up by name at each call, since the open statement decides which
            // fields exist and where. A missing field gives -1 and no colour.
            const int column = dataset().fieldIndex(field);
            if (column < 0) return QColor();
            return backgroundOf(TranslationLists::cellStyle(field, dataset().value(row, column).toString()));
        },
        grid,
        [this](int row, const QString& field) {
            // Same lookup as the callback above, but only the Working state answers with a colour,
            // so a Working cell gets blue here beside its pale blue from backgroundOf.
            const int column = dataset().fieldIndex(field);
            if (column < 0) return QColor();
            return TranslationLists::cellStyle(field, dataset().value(row, column).toString()) ==
                           TranslationLists::CellStyle::Working
                       ? QColor(Qt::blue)
                       : QColor();
        }));

    // "TABLO": the entry list's layout, every row at once, the export.
    pm_tablo = pm_durum->addMenu(QStringLiteral("TABLO"));
    // Being a submenu of pm_durum, these commands are also reached from the status grid, which
    // pops up that same menu.
    pm_tablo->setObjectName(QStringLiteral("TABLO1"));
    shell::addWindowCommand(this, pm_tablo, QStringLiteral("Tablo Ayarlarını Kaydet"), QKeySequence(), [this] {
        saveGridLayout();
    })->setObjectName(QStringLiteral("TabloAyarlariniKaydet1"));
    shell::addWindowCommand(this, pm_tablo, QStringLiteral("Tablo Özelliklerini Aç"), QKeySequence(), [this] {
        TabloOzellikleriniAcClick();
    })->setObjectName(QStringLiteral("TabloOzellikleriniAc1"));
    shell::addWindowCommand(this, pm_tablo, QStringLiteral("Tablo Bilgilerini Dışarıya Ver"), QKeySequence(), [this] {
        TabloDisariyaVerClick();
    })->setObjectName(QStringLiteral("TabloBilgilerinDisariyaVer2"));
}

// Opens the list that belongs to a tab and returns whether it is now shown. For a status tab the
// order matters: find the statement, move the grid, open the dataset, then arrange columns, which
// needs the fields of the newly opened statement.
bool Tfrm_tercume::showListTab(int index)
{
    // A job being entered keeps the list it came from.
    if (!isRecordLocked()) return false;
    // Index 0 is the entry page, and -1 is what a tab widget reports when it has no page. The
    // result is read from the dataset's state after openList.
    if (index <= 0) {
        openList(m_row.key);
        return dataset().isOpen();
    }
    const std::optional<columns::ListStatement> statement = book().ofStatus(index - 1);
    if (!statement) return false;
    // Adding the grid to another page's layout also changes its parent, so it leaves the previous
    // page by itself. The move comes before the query, so after a failed open the grid is already
    // on the chosen page.
    if (QWidget* place = lists->widget(index)) place->layout()->addWidget(grd_durum);
    if (!runReportingErrors(messages(), [&] { statement->openIn(dataset()); })) return false;
    arrangeStatusGrid(index - 1);
    rowChanged();
    return true;
}

// Fits captions, order and visibility to the dataset as it is open now, so it must follow openIn.
// The argument is the zero-based status index, not the tab index, and must lie within
// statusLists().
void Tfrm_tercume::arrangeStatusGrid(int statusTab)
{
    const StatusList& status = TranslationLists::statusLists().at(statusTab);
    if (auto* model = qobject_cast<DatasetModel*>(grd_durum->model())) {
        model->setCaption(QStringLiteral("KAYITNO"), QStringLiteral("K.NO"));
        for (const columns::TableColumn& c : TranslationJobs::records().columns()) model->setCaption(c.name, c.caption);
    }
    QHeaderView* header = grd_durum->horizontalHeader();
    int place = 0;
    for (const QString& name : TranslationLists::leadingColumns(status)) {
        const int logical = dataset().fieldIndex(name);
        // moveSection takes visual positions, and each move shifts other sections, so the position
        // is asked anew each time. The counter advances only for fields found: with A, B, C wanted
        // and B absent, A goes to 0 and C to 1, leaving no gap.
        if (logical >= 0) header->moveSection(header->visualIndex(logical), place++);
    }
    const QStringList hidden = TranslationLists::hiddenColumns(status, rights());
    // Every column is set either way, so one hidden for the previous status comes back when this
    // status does not hide it.
    for (int c = 0; c < dataset().fieldCount(); ++c)
        grd_durum->setColumnHidden(c, hidden.contains(dataset().fieldInfo(c).name));
}

// Needs an open list; true means that openListTools returned a tool window.
bool Tfrm_tercume::TabloOzellikleriniAcClick()
{
    if (!dataset().isOpen()) return false;
    return shell::openListTools(*this) != nullptr;
}

// After the right is checked, the export is left to an existing action found by its object name,
// so renaming that action breaks this command. True says that the action was triggered, not that
// an export was completed.
bool Tfrm_tercume::TabloDisariyaVerClick()
{
    if (!rights().has(Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.VeriVer)"));
        return false;
    }
    auto* frameExport = findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1"));
    if (!frameExport) return false;
    frameExport->trigger();
    return true;
}

}  // namespace nor::translation
