#pragma once

#include "menuplanner.h"

#include <QDate>
#include <QList>
#include <QString>

namespace nor {
class Dataset;
}

namespace nor::translation {

/// @brief The work orders a window lists as the items of its week planner:
/// each at its start (`BASLAMASAATI`, date and time), its complaint as the
/// subject and its customer as the note. Read only; the planner never
/// loads rows of its own.
class WorkOrderPlan {
public:
    static const QString kTitle;  ///< "NORELSA İş Emri Planı"

    /// The planner's day: half-hour cells 18 to 41 shown (09:00–20:30),
    /// cells 0 to 30 the working time.
    [[nodiscard]] static shell::PlannerDisplay display();
    /// The listed work orders with a start, in list order.
    [[nodiscard]] static QList<shell::PlannerItem> items(const Dataset& rows);
    /// The seven days from `firstDay` as an HTML page: a column a day, its
    /// items by time, every text escaped.
    [[nodiscard]] static QString html(const QList<shell::PlannerItem>& items, const QDate& firstDay);
};

}  // namespace nor::translation
