/*
 * Condenses a report's first screen into one text: row count, totals in kuruş, then the row keys.
 * One path reads it from the report window's label, total boxes and dataset; the other reads it
 * from open statements, painting the visible cells as it goes. Both end in the same format string,
 * so equal data gives equal text. The bare path consumes its statements and closes them, so a
 * caller runs them again for another screen.
 */
#include "reportfirstscreen.h"

#include "barestatement.h"
#include "firstscreenpaint.h"

#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "reportwindow.h"

#include <QLabel>
#include <QLineEdit>

namespace nor::bench {
namespace {

// A shown amount ("1.234,50", "0") in kuruş.
qint64 shownKurus(const QString& text)
{
    // Goes back from the formatted text to a whole number, so "1.234,50" becomes 123450.
    return toKurus(displayformat::parseNumber(text.trimmed()));
}

}  // namespace

QString reportShown(shell::ReportWindow& w, const QStringList& extra)
{
    QStringList totals;
    // The totals come from the boxes' text, not from a new sum, and each total in the definition
    // needs an entry in totalBoxes.
    for (const shell::ReportTotal& t : w.definition().totals)
        totals << QString::number(shownKurus(w.totalBoxes.value(t.name)->text()));
    QStringList keys;
    const Dataset& ds = w.listDataset();
    const int col = ds.fieldIndex(w.definition().keyField);
    QList<int> extraColumns;
    for (const QString& f : extra) extraColumns << ds.fieldIndex(f);
    for (int r = 0; r < ds.rowCount() && r < kReportFirstScreen; ++r) {
        QString key = ds.value(r, col).toString();
        // With one extra field worth 12.50, a row with key 7 reads "7:1250".
        for (int c : extraColumns) key += QLatin1Char(':') + QString::number(toKurus(ds.value(r, c).toDouble()));
        keys << key;
    }
    return QStringLiteral("%1 rows; totals %2\n%3")
        .arg(w.lbl_kayit->text().trimmed(), totals.join(QLatin1Char('/')), keys.join(QLatin1Char(',')));
}

namespace {

QString bareShown(BareStatement& rows, const QString& keyField, qint64 count, const QList<double>& totals,
                  const QStringList& footer, const QStringList& fields,
                  const std::function<QStringList(BareStatement&)>& extra, const QStringList& captions)
{
    const int column = rows.columnIndex(keyField);
    QList<int> shownColumns;
    QStringList heading;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int c = rows.columnIndex(fields[i]);
        // A field the statement lacks is skipped together with its caption, which keeps headings
        // above their own cells.
        if (c >= 0) {
            shownColumns << c;
            if (i < captions.size()) heading << captions[i];
        }
        // Checked after adding, so the column that crosses the right edge is still painted: with
        // cells 100 wide, 1280 stops at the 13th.
        if (shownColumns.size() * kPaintedCellWidth >= kReportScreen.width()) break;
    }
    QStringList keys;
    QList<QStringList> cells;
    if (!heading.isEmpty()) cells << heading;
    for (qint64 n = 0; n < kReportFirstScreen && rows.fetchOne(); ++n) {
        QString key = QString::number(static_cast<qint64>(rows.number(column)));
        const QStringList added = extra ? extra(rows) : QStringList();
        for (const QString& a : added) key += QLatin1Char(':') + a;
        keys << key;
        // Rows past the painted twenty still add their keys, and `extra` has already run for them.
        if (n >= kReportScreenRows) continue;
        QStringList row;
        for (int c : shownColumns) row << rows.text(c);
        cells << row + added;
    }
    rows.close();
    QStringList shownTotals;
    QStringList figures{QString::number(count)};
    for (double t : totals) {
        shownTotals << QString::number(toKurus(t));
        figures << QString::number(t, 'f', 2);
    }
    paintFirstScreen(kReportScreen, cells, figures + footer);
    return QStringLiteral("%1 rows; totals %2\n%3")
        .arg(QString::number(count), shownTotals.join(QLatin1Char('/')), keys.join(QLatin1Char(',')));
}

}  // namespace

QString bareReportShown(BareStatement& rows, const QString& keyField, BareStatement& sums, const QStringList& fields,
                        const std::function<QStringList(BareStatement&)>& extra, const QStringList& captions)
{
    // Column 0 is the count and the rest are totals; `sums` must already stand on its row, as
    // nothing here fetches it.
    const auto count = static_cast<qint64>(sums.number(0));
    QList<double> totals;
    for (int i = 1; i < sums.columnCount(); ++i) totals << sums.number(i);
    sums.close();
    return bareShown(rows, keyField, count, totals, {}, fields, extra, captions);
}

QString bareReportShown(BareStatement& rows, const QString& keyField, qint64 count, const QList<double>& totals,
                        const QStringList& footer, const QStringList& fields)
{
    return bareShown(rows, keyField, count, totals, footer, fields, {}, {});
}

}  // namespace nor::bench
