#include "barchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

namespace nor {

QChartView* barChart(const QString& title, QBarSet* set, const QStringList& categories, QWidget* parent)
{
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    // Each figure stands above its bar in the axis figures' colour: inside a
    // narrow bar, "1.122,98" ran past its edges in white on the white plot
    // and read ".122,9".
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    auto* chart = new QChart;
    // The bars' figures and the value axis read as the program's figures
    // do: "1123,06", never "1123.06" (a thousands point to a Turkish reader).
    chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    chart->setLocalizeNumbers(true);
    chart->setTitle(title);
    chart->addSeries(series);
    auto* axis = new QBarCategoryAxis;
    axis->append(categories);
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    auto* values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    set->setLabelColor(values->labelsColor());
    // Room above the tallest bar (and below the lowest) for its figure.
    double top = 0.0;
    double bottom = 0.0;
    for (int i = 0; i < set->count(); ++i) {
        top = std::max(top, set->at(i));
        bottom = std::min(bottom, set->at(i));
    }
    if (top > bottom) {
        values->setRange(bottom * kBarLabelRoom, top * kBarLabelRoom);
        values->applyNiceNumbers();
    }
    chart->legend()->hide();
    return new QChartView(chart, parent);
}

}  // namespace nor
