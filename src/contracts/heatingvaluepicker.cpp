/*
 * A modal dialog that shows places with their values and returns the chosen one. The grid holds
 * display text only; `pick` runs the dialog and `current` maps the grid's row back to the stored
 * `m_rows`.
 */
#include "heatingvaluepicker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::contracts {

HeatingValuePicker::HeatingValuePicker(const QString& objectName, const QString& title, const QList<PlaceValue>& rows,
                                       QWidget* parent)
    : QDialog(parent), m_rows(rows)
{
    setObjectName(objectName);
    setWindowTitle(title);
    grid = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Yer"), QStringLiteral("Miktar")});
    // Keeps the shown text equal to `m_rows` and leaves the double-click free for accepting.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Grid row i stands for `m_rows[i]`; sorting or filtering the grid would make `current` return
    // the wrong item.
    for (int i = 0; i < rows.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(rows[i].yer));
        grid->setItem(i, 1, new QTableWidgetItem(HeatingCalculators::plain(rows[i].miktar)));
    }
    // Starts on the first row, so "Evet" works without a click.
    if (!rows.isEmpty()) grid->setCurrentCell(0, 0);
    auto* yes = new QPushButton(QStringLiteral("Evet"), this);
    auto* no = new QPushButton(QStringLiteral("Hayır"), this);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    resize(480, 420);
}

// Returns the stored value, not the formatted text. With no current cell, as in an empty list, the
// row is -1 and the result none.
std::optional<PlaceValue> HeatingValuePicker::current() const
{
    const int row = grid->currentRow();
    if (row < 0 || row >= m_rows.size()) return std::nullopt;
    return m_rows.at(row);
}

std::optional<PlaceValue> HeatingValuePicker::pick()
{
    if (exec() != QDialog::Accepted) return std::nullopt;
    return current();
}

}  // namespace nor::contracts
