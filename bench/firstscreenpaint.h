#pragma once

#include <QList>
#include <QSize>
#include <QStringList>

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

}  // namespace nor::bench
