#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace nor::shell {
class ReportWindow;
}

namespace nor::bench {

class BareStatement;

/// The rows of a first screen: the dataset's first batch.
inline constexpr qint64 kReportFirstScreen = 200;
/// The screen both sides show a first screen on: a report window maximised
/// on a 1280x900 screen shows about twenty rows of its list.
inline const QSize kReportScreen(1280, 870);
inline constexpr int kReportScreenRows = 20;

/// What a report window shows after "Listele": its count, its totals in
/// kuruş and the keys of its first screen, each followed by the values of
/// `extra` (a number in kuruş) when any are named.
[[nodiscard]] QString reportShown(shell::ReportWindow& w, const QStringList& extra = {});

/// The same from the bare statements: the first screen's rows, then the row
/// of count and sums; the visible cells of `fields` (the columns the report's
/// list shows), the count and the sums painted. `extra` gives what a row adds
/// after its key (in kuruş, as reportShown writes it), painted after its
/// cells; it is called for every row of the first screen in turn. `captions`,
/// when given, are the headings of `fields`, painted above the cells as the
/// list's header shows them.
[[nodiscard]] QString bareReportShown(BareStatement& rows, const QString& keyField, BareStatement& sums,
                                      const QStringList& fields,
                                      const std::function<QStringList(BareStatement&)>& extra = {},
                                      const QStringList& captions = {});

/// The same with the count and sums read already (a statement grouped by currency adds its groups up):
/// `totals` in the report's order, `footer` the figures the list's footer shows, painted after them.
[[nodiscard]] QString bareReportShown(BareStatement& rows, const QString& keyField, qint64 count,
                                      const QList<double>& totals, const QStringList& footer,
                                      const QStringList& fields);

}  // namespace nor::bench
