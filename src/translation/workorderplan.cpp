/*
 * Turns the work orders of a list into the items of a week planner and writes such items as an
 * HTML page of seven days. items() reads the rows, while html() needs only the item list and a
 * first day, so the page can be made without the dataset. display() gives the planner its fixed
 * day layout.
 */
#include "workorderplan.h"

#include "dataset.h"

#include <algorithm>

namespace nor::translation {

const QString WorkOrderPlan::kTitle = QStringLiteral("NORELSA İş Emri Planı");

shell::PlannerDisplay WorkOrderPlan::display()
{
    shell::PlannerDisplay d;
    // A cell is 30 minutes, counted from midnight: cell 18 is 540 minutes, 09:00, and cell 41 is
    // 1230 minutes, 20:30. The other numbers count in this unit and must change with it.
    d.unit = 30;
    d.start = 18;
    d.end = 41;
    d.activeStart = 0;
    d.activeEnd = 30;
    return d;
}

QList<shell::PlannerItem> WorkOrderPlan::items(const Dataset& rows)
{
    QList<shell::PlannerItem> out;
    const int key = rows.fieldIndex(QStringLiteral("KAYITNO"));
    const int start = rows.fieldIndex(QStringLiteral("BASLAMASAATI"));
    const int subject = rows.fieldIndex(QStringLiteral("SIKAYET"));
    const int notes = rows.fieldIndex(QStringLiteral("CARIUNVAN"));
    // Without a key or a start column no item can be made, so the list stays empty; a missing
    // subject or note column only leaves that text empty.
    if (key < 0 || start < 0) return out;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QDateTime when = rows.value(i, start).toDateTime();
        // Rows without a start are skipped, so an item's position is not its row number; the key
        // is what leads back to the work order.
        if (!when.isValid()) continue;
        out.append({rows.value(i, key).toLongLong(), when, subject < 0 ? QString() : rows.value(i, subject).toString(),
                    notes < 0 ? QString() : rows.value(i, notes).toString()});
    }
    return out;
}

QString WorkOrderPlan::html(const QList<shell::PlannerItem>& items, const QDate& firstDay)
{
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, and % 7 turns Sunday into 0, which is
    // why the list starts with "Paz.".
    static const char* const names[] = {"Paz.", "P.tesi", "Salı", "Çrşb", "Perş", "Cuma", "C.tesi"};
    QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + kTitle.toHtmlEscaped() +
                   QStringLiteral("</title></head><body><h2>") + kTitle.toHtmlEscaped() +
                   QStringLiteral("</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>");
    for (int d = 0; d < 7; ++d) {
        const QDate day = firstDay.addDays(d);
        page += QStringLiteral("<th>") + QString::fromUtf8(names[day.dayOfWeek() % 7]) + QStringLiteral("<br>") +
                day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("</th>");
    }
    page += QStringLiteral("</tr><tr>");
    for (int d = 0; d < 7; ++d) {
        const QDate day = firstDay.addDays(d);
        QList<shell::PlannerItem> ofDay;
        // Items are matched by calendar date, so those outside the seven days do not appear on the
        // page.
        for (const shell::PlannerItem& item : items)
            if (item.when.date() == day) ofDay << item;
        // The stable sort keeps two jobs of the same time in the order of the list.
        std::stable_sort(ofDay.begin(), ofDay.end(),
                         [](const auto& a, const auto& b) { return a.when.time() < b.when.time(); });
        page += QStringLiteral("<td valign=\"top\">");
        for (const shell::PlannerItem& item : ofDay)
            page += QStringLiteral("<p><b>") + item.when.toString(QStringLiteral("HH:mm")) + QStringLiteral("</b> ") +
                    item.subject.toHtmlEscaped() + QStringLiteral("<br><i>") + item.notes.toHtmlEscaped() +
                    QStringLiteral("</i></p>");
        page += QStringLiteral("</td>");
    }
    page += QStringLiteral("</tr></table></body></html>");
    return page;
}

}  // namespace nor::translation
