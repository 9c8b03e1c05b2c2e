#include "currencytotalsgrid.h"

#include "displayformat.h"

#include <QTableWidget>

namespace nor::invoicing {

QTableWidget* currencyTotalsGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 7, parent);
    grid->setObjectName(QStringLiteral("cxGridTtutarlari"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Para Birimi"), QStringLiteral("Brüt"), QStringLiteral("İskonto"),
                                     QStringLiteral("Net"), QStringLiteral("KDV"), QStringLiteral("Toplam"),
                                     QStringLiteral("Dövizli Toplam")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void showCurrencyTotals(QTableWidget& grid, const QList<CurrencyTotals>& totals)
{
    const auto shown = [](double v) { return displayformat::formatNumber(v, QStringLiteral("#,##0.00")); };
    grid.setRowCount(static_cast<int>(totals.size()));
    for (int r = 0; r < totals.size(); ++r) {
        const CurrencyTotals& t = totals[r];
        const QStringList cells{t.PARABIRIMI,  shown(t.TBURUT), shown(t.TISKONTO),     shown(t.TNET),
                                shown(t.TKDV), shown(t.TTUTAR), shown(t.TDOVIZLITUTAR)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid.setItem(r, c, item);
        }
    }
}

}  // namespace nor::invoicing
