/*
 * Extends the shared picker frame into a two-tab stock window and hands selected cards to an open
 * document. The constructor wires a colour rule on the list's remaining column, a movement grid
 * loaded when its tab comes forward, and the transfer button. A transfer resolves
 * stokaktarimhedefi to a document kind and an open target, lets m_stock turn row numbers into
 * lines, and passes those to the target, so callers set the key and openDocuments before the
 * button is used.
 */
#include "stockpickerwindow.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "opendocuments.h"
#include "stockcard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <exception>

namespace nor::stock {
namespace {

// None ends in an invalid QColor, which the grid's colour rule takes as "leave the background
// alone". GreyText and DarkShadow come from the given palette and vary with it; the other colours
// are fixed.
QColor remainingBackground(RemainingColour c, const QPalette& palette)
{
    switch (c) {
        case RemainingColour::Pink:
            return {251, 179, 189};
        case RemainingColour::LightGrey:
            return {230, 230, 230};
        case RemainingColour::Lavender:
            return {205, 208, 235};
        case RemainingColour::GreyText:
            return palette.color(QPalette::Disabled, QPalette::Text);
        case RemainingColour::Red:
            return Qt::red;
        case RemainingColour::Olive:
            return {128, 128, 0};
        case RemainingColour::Blue:
            return Qt::blue;
        case RemainingColour::DarkShadow:
            return palette.color(QPalette::Dark);
        case RemainingColour::None:
            break;
    }
    return {};
}

const QString kNotANumber = QStringLiteral("'%1' Geçerli Bir Miktar Değil");

}  // namespace

StockPickerWindow::StockPickerWindow(shell::Session& session, Messages& messages, StockPickerKind kind, QWidget* parent)
    : PickerWindow(session, messages, stockPickerDefinition(kind), parent),
      m_stock(query(), kind),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    CheckBox1 = chk_icinde;
    grid->setMultiSelect(true);
    // The colour is chosen from the remaining quantity, the picker kind and the minimum in the
    // same row, hence the lookup by row. List and palette are read at call time, not captured.
    grid->addColourRule(stokcol::kKalan, [this, kind](const QVariant& value, int row) {
        const Dataset& ds = t_stok();
        const QVariant minimum = ds.value(row, ds.fieldIndex(stokcol::kMinTutar));
        CellColours c;
        const QColor colour = remainingBackground(StockPickerQuery::remainingColour(kind, value, minimum), palette());
        if (colour.isValid()) c.background = colour;
        return c;
    });
    grid_hareket = new DataGrid(this);
    grid_hareket->setDataset(m_movements.get());

    // The list and the card's movements share the place of the frame's grid.
    PageControl1 = new QTabWidget(this);
    replaceGrid(PageControl1);
    // The list has to be the first tab: edt_araChange brings it forward as index 0.
    addTab(grid, QStringLiteral("Stok Listesi"));
    addTab(grid_hareket, QStringLiteral("Stok Hareketi"));

    SpeedButton2 = new QPushButton(QStringLiteral("Secilenleri Aktar"), this);
    SpeedButton2->setToolTip(QStringLiteral("Yanlızca Fatura Modülü İçin Birden Fazla Stok Secip Aktarıabilirsiniz"));
    buttonRow()->insertWidget(0, SpeedButton2);

    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    // Connected after both pages are in, so the currentChanged emitted for the first added page
    // does not reach the handler.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == grid_hareket) showMovements();
    });
}

// Defined here, where dataset.h is included, because deleting m_movements needs the complete
// Dataset type.
StockPickerWindow::~StockPickerWindow() = default;

QColor StockPickerWindow::colour(RemainingColour c, const QPalette& palette)
{
    return remainingBackground(c, palette);
}

void StockPickerWindow::addTab(QWidget* page, const QString& caption)
{
    PageControl1->addTab(page, caption);
}

void StockPickerWindow::edt_araChange(const QString& text)
{
    PageControl1->setCurrentIndex(0);
    PickerWindow::edt_araChange(text);
}

void StockPickerWindow::showMovements()
{
    guarded([this] {
        const Dataset& ds = t_stok();
        // Without a current card the old rows are closed, so the movements of an earlier card do
        // not linger in the tab.
        if (!ds.isOpen() || ds.isEmpty()) {
            m_movements->close();
            return;
        }
        StockPickerQuery::movements(m_session.ctx.aktifsirketkodu, ds.asString(stokcol::kStokNo)).openIn(*m_movements);
        m_movements->fetchAll();
        grid_hareket->setDataset(m_movements.get());
    });
}

void StockPickerWindow::SpeedButton2Click()
{
    const std::optional<DocumentKind> kind = documentKindFromKey(stokaktarimhedefi);
    DocumentLineTarget* target = openDocuments ? openDocuments->find(stokaktarimhedefi) : nullptr;
    const bool byName = m_stock.kind() == StockPickerKind::ByName;
    guarded([&] {
        QList<int> rows;
        if (byName) {
            // The name picker narrows the list to the selected cards and adds
            // them in ascending key, whatever the order of the selection.
            QList<qint64> keys;
            for (const QVariant& k : grid->selectedKeys(stokcol::kKayitNo)) keys << k.toLongLong();
            if (keys.isEmpty()) return;
            const std::optional<qint64> remembered = m_stock.currentKey();
            // Keys and the current card are read beforehand, since narrowing changes which rows
            // the list holds. Afterwards the list is the selection: three cards give rows 0, 1 and
            // 2. The target is tested later, so the list narrows even when no document can take
            // lines.
            if (!m_stock.narrowTo(keys)) return;
            listChanged();
            for (int r = 0; r < m_stock.t_stok().rowCount(); ++r) rows << r;
            if (target && kind) {
                const PickedLines picked = m_stock.linesFor(rows, *kind, quantityQuestion());
                // An exception from the target becomes a warning here, so the quantity message and
                // the return to the remembered card still follow.
                try {
                    if (!picked.lines.empty()) target->addLines(picked.lines);
                } catch (const std::exception& e) {
                    m_messages.warning(QString::fromUtf8(e.what()));
                }
                if (!picked.refusedQuantity.isNull()) m_messages.error(kNotANumber.arg(picked.refusedQuantity));
            }
            if (remembered) m_stock.t_stok().locate(stokcol::kKayitNo, QVariant(*remembered));
            return;
        }
        // The code picker adds the selected rows in the list's order and leaves the list as it is.
        if (!target || !kind) return;
        rows = grid->selectedDatasetRows();
        if (rows.isEmpty()) return;
        // Sorting also makes rows.last() the selected row furthest down: 7, 2, 5 becomes 2, 5, 7,
        // and the list ends up on row 7.
        std::sort(rows.begin(), rows.end());
        const PickedLines picked = m_stock.linesFor(rows, *kind);
        try {
            if (!picked.lines.empty()) target->addLines(picked.lines);
        } catch (const std::exception& e) {
            m_messages.warning(QString::fromUtf8(e.what()));
        }
        m_stock.t_stok().setCurrentRow(rows.last());
    });
}

}  // namespace nor::stock
