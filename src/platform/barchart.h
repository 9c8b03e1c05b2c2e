#pragma once

#include <QString>
#include <QStringList>

class QWidget;

QT_BEGIN_NAMESPACE
class QBarSet;
class QChartView;
QT_END_NAMESPACE

namespace nor {

/// How far the value axis reaches past the tallest bar (and the lowest), so
/// that the figure standing above it stays inside the chart.
inline constexpr double kBarLabelRoom = 1.15;

/// A chart of one bar set over named categories (the months of the analysis
/// pages): each bar labelled with its value above it in the axis figures'
/// colour, the categories along the bottom, the values on the left with room
/// for the figures, no legend. The view takes the set.
QChartView* barChart(const QString& title, QBarSet* set, const QStringList& categories, QWidget* parent);

}  // namespace nor
