#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::messaging {

/// @brief The reminder board's rules: for the current company, which of its
/// rows have something due, and the list each row's "Ayrıntılar" prints.
///
/// How far ahead a record counts as due is set by the first ten
/// `FORMPAREMETRELERI` rows of the form "uyari" (company "SISTEM"), read in
/// `KAYITNO` order, each a whole number of days (negative: into the past).
/// Dates are compared as whole days: "up to" a limit takes everything before
/// the next day, "on" a limit the limit's whole day.
class ReminderBoard {
public:
    static constexpr int kRows = 22;
    static constexpr int kPositions = 10;
    static constexpr int kAnnouncements = 21;
    static constexpr int kTasks = 22;

    /// Who looks: the company, the user's code and department.
    struct Viewer {
        QString company;
        QString userCode;
        QString department;
    };

    /// What an opening came to.
    struct Evaluation {
        std::array<bool, kRows + 1> shown{};  ///< by row number, 1 to 22
        QStringList problems;                 ///< a day count or a query that failed
    };

    ReminderBoard(Database& db, Transaction& tr, Viewer viewer, QDate today);

    /// The caption of a row (1 to 22).
    [[nodiscard]] static QString caption(int row);
    /// The layout file a row's details print with; empty for rows 21 and 22.
    [[nodiscard]] static QString layoutFile(int row);

    /// Reads the ten day counts. A missing row counts 0 days; a value that is
    /// no whole number leaves its position unset (its rows stay hidden).
    void loadDayCounts();
    [[nodiscard]] const std::array<std::optional<int>, kPositions + 1>& dayCounts() const { return m_days; }
    void setDayCount(int position, std::optional<int> days) { m_days.at(position) = days; }

    /// Runs every row's indicator query; a row shows when its query returns a record.
    [[nodiscard]] Evaluation evaluate();
    /// Whether one row's indicator query returns a record; throws on a database error
    /// or when a day count the row needs is unset (std::runtime_error naming it).
    [[nodiscard]] bool indicator(int row);
    /// The list a row's "Ayrıntılar" prints (rows 1 to 20).
    [[nodiscard]] columns::ListStatement details(int row) const;

    /// One condition of a row's query (defined with the rows).
    struct Condition;

private:
    [[nodiscard]] columns::ListStatement statement(int row, bool forDetails, const QString& columns) const;

    Database& m_db;
    Transaction& m_tr;
    Viewer m_viewer;
    QDate m_today;
    std::array<std::optional<int>, kPositions + 1> m_days{};
};

}  // namespace nor::messaging
