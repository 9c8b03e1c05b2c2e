#pragma once

#include <QList>
#include <QSize>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <vector>

namespace nor::bench {

/// The width of a painted list cell: a screen shows as many columns as fit.
inline constexpr int kPaintedCellWidth = 100;

/// @brief The least painting of a first screen, for the bare side of an
/// operation whose user waits for a painted window or list: the texts the
/// screen shows drawn plainly on an image of the screen's size.
///
/// `cells` are the visible list rows, drawn cell by cell in fixed columns;
/// `figures` are the single values the screen shows beside the list (a
/// card's or a document's boxes, a count, totals), drawn after the rows,
/// several to a line. Nothing of the program's widgets, layouts or styles
/// takes part: only the text drawing no screen of values can do without.
void paintFirstScreen(const QSize& screen, const QList<QStringList>& cells, const QStringList& figures);

/// When set, paintFirstScreen hands its texts to this in place of drawing
/// them: a plain Qt window shows them instead.
using FirstScreenHook = std::function<void(const QSize&, const QList<QStringList>&, const QStringList&)>;
FirstScreenHook& firstScreenHook();

/// The resolution of a print preview's page, as the program draws it.
inline constexpr double kPreviewDpi = 96.0;

/// @brief The least laying out of a printed first page: the page's texts
/// drawn as plain text at fixed places (a line a row, a fixed place a
/// column, `columnsMm` from the left margin) into an image of the page at
/// the preview's resolution, as big as the one the program draws.
/// `heading` lines come first. False when no image could be made.
bool paintPage(const QSizeF& pageMm, const QStringList& heading, const std::vector<QStringList>& lines,
               const std::vector<double>& columnsMm);

}  // namespace nor::bench
