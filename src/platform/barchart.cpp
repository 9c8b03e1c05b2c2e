#include "barchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QValueAxis>

namespace nor {

QChartView* barChart(const QString& title, QBarSet* set, const QStringList& categories, QWidget* parent)
{
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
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
    chart->legend()->hide();
    return new QChartView(chart, parent);
}

}  // namespace nor
