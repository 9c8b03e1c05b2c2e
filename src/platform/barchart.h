#pragma once

#include <QString>
#include <QStringList>

class QWidget;

QT_BEGIN_NAMESPACE
class QBarSet;
class QChartView;
QT_END_NAMESPACE

namespace nor {

/// A chart of one bar set over named categories (the months of the analysis
/// pages): each bar labelled with its value, the categories along the bottom,
/// the values on the left, no legend. The view takes the set.
QChartView* barChart(const QString& title, QBarSet* set, const QStringList& categories, QWidget* parent);

}  // namespace nor
