/*
 * Creates a read-only table for per-currency sums and refills it on demand. Headings and cells are
 * matched by position alone: the currency, five amounts, then the total in the row's currency. A
 * new column therefore has to go into both lists and into the column count.
 */
#include "currencytotalsgrid.h"

#include "displayformat.h"

#include <QTableWidget>

namespace nor::invoicing {
namespace {

// The headings of the amounts kept in the document's currency.
const QStringList kDocumentAmounts{QStringLiteral("Brüt"), QStringLiteral("İskonto"), QStringLiteral("Net"),
                                   QStringLiteral("KDV"), QStringLiteral("Toplam")};

// With "USD" the second heading becomes "Brüt (USD)"; an empty currency leaves the plain words.
// The first and last headings never carry the document's currency.
void setHeadings(QTableWidget& grid, const QString& documentCurrency)
{
    QStringList headings{QStringLiteral("Para Birimi")};
    for (const QString& h : kDocumentAmounts)
        headings << (documentCurrency.isEmpty() ? h : h + QStringLiteral(" (") + documentCurrency + QLatin1Char(')'));
    headings << QStringLiteral("Dövizli Toplam");
    grid.setHorizontalHeaderLabels(headings);
}

}  // namespace

QTableWidget* currencyTotalsGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 7, parent);
    grid->setObjectName(QStringLiteral("cxGridTtutarlari"));
    setHeadings(*grid, {});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void showCurrencyTotals(QTableWidget& grid, const QList<CurrencyTotals>& totals, const QString& documentCurrency)
{
    // A USD invoice of TL-priced cards has a row "TL" whose gross is dollars: the headings say so.
    setHeadings(grid, totals.isEmpty() ? QString() : documentCurrency.trimmed());
    const auto shown = [](double v) { return displayformat::formatNumber(v, QStringLiteral("#,##0.00")); };
    // Rows must exist before setItem can fill them; this also drops rows left from a longer
    // earlier list.
    grid.setRowCount(static_cast<int>(totals.size()));
    for (int r = 0; r < totals.size(); ++r) {
        const CurrencyTotals& t = totals[r];
        const QStringList cells{t.PARABIRIMI,  shown(t.TBURUT), shown(t.TISKONTO),     shown(t.TNET),
                                shown(t.TKDV), shown(t.TTUTAR), shown(t.TDOVIZLITUTAR)};
        for (int c = 0; c < cells.size(); ++c) {
            // The grid takes ownership of the item and deletes the one it replaces.
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid.setItem(r, c, item);
        }
    }
}

}  // namespace nor::invoicing
