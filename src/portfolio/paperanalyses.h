#pragma once

#include "paper.h"
#include "tablerecords.h"

#include <QList>
#include <QPair>
#include <QString>

namespace nor::portfolio {

/// One summary grid of the analysis page: its caption and its statement.
struct PaperAnalysis {
    QString caption;
    columns::ListStatement statement;
    QList<QPair<QString, QString>> headers;  ///< the grid's column captions by result column
};

/// @brief The analysis page of the cheque and note windows: the company's
/// papers of one currency counted and summed by entry kind, by exit kind,
/// by state, and the portfolio by month of the due date (months of
/// different years fall together, as the page has always shown them).
class PaperAnalyses {
public:
    /// The four grids, in the page's order.
    [[nodiscard]] static QList<PaperAnalysis> of(PaperType type, const QString& company, const QString& currency);
    /// The text a grid shows while it has no rows.
    [[nodiscard]] static QString emptyText(PaperType type);
};

}  // namespace nor::portfolio
