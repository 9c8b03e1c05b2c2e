#pragma once

#include "craftsmanschedule.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QListWidget;
class QTableWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::contracts {

/// @brief The craftsman schedule as a window shows it: the day grid (the
/// craftsman's name, then the 30 days, a filled day teal), the customers of
/// the period and the two lists of jobs waiting for a craftsman. With its
/// commands (the contract window's panel) a double-click on a list, or a
/// click on a filled day, chooses that row's contract; the pop-ups hide the
/// panel or its waiting lists, export the day grid and ask for a
/// craftsman for the chosen waiting job.
class SchedulePanel : public QWidget {
    Q_OBJECT
public:
    SchedulePanel(bool withCommands, QWidget* parent = nullptr);

    /// The schedule from the date typed into `date`, less `offset` days
    /// (parameter row 18's text); none, with its message, for an empty or
    /// unreadable date (the box takes the focus), an offset that is no
    /// whole number or a database error.
    [[nodiscard]] static std::optional<Schedule> build(shell::Session& session, Messages& messages, QLineEdit* date,
                                                       const QString& offset);

    void showSchedule(const Schedule& schedule);
    [[nodiscard]] const Schedule& schedule() const { return m_schedule; }

    /// A click on a cell of the day grid: a day switches the grid to single
    /// cells and chooses its contract; the name switches it back to rows.
    void cellClicked(int row, int column);
    /// A double-click on a list's item: its contract.
    void itemChosen(QListWidget* list, int row);
    /// "Secili Müşteriye Usta Programı Yap" on a waiting list's item.
    void craftsmanFor(QListWidget* list, int row);

    QTableWidget* tbl_program;  ///< one row per craftsman, one column per day
    QListWidget *lst_musteriler, *lst_dogalgaz, *lst_kolon;
    QWidget* pnl_bekleyenler;  ///< the two waiting lists

signals:
    void contractChosen(qint64 key);
    void craftsmanWanted(qint64 key);
    /// "Excele Aktar" on the grids.
    void exportWanted();

private:
    [[nodiscard]] qint64 keyOf(QListWidget* list, int row) const;

    Schedule m_schedule;
    bool m_commands;
};

}  // namespace nor::contracts
