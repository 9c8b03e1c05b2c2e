#pragma once

#include "tablerecords.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor::contracts {

/// One quick status command of the contract list: the step's flag set to
/// "E", its date to today and the contract's state (`SONUC`) moved on.
struct QuickStep {
    QString caption;  ///< the pop-up item ("Rolevesi Alındı", …)
    QString flag;     ///< flag column; empty for a step without one
    QString date;     ///< date column
    QString state;    ///< the new `SONUC`; empty: unchanged
};

/// How the contract list draws a cell: its background, and its text colour when it has one.
struct CellStyle {
    QColor background;
    std::optional<QColor> text;
    bool operator==(const CellStyle&) const = default;
};

/// @brief The states a contract passes through on its way to the gas
/// supply: the ten quick status commands, and the colours the contract list
/// gives a state and an ordered work item.
class ContractStates {
public:
    /// The ten commands in the pop-up's order.
    [[nodiscard]] static const QList<QuickStep>& quickSteps();
    /// The step of a caption; none for any other text.
    [[nodiscard]] static std::optional<QuickStep> step(const QString& caption);
    /// Records the step on the contract: its flag, its date and the state.
    static void apply(columns::RecordValues& contract, const QuickStep& step, const QDate& today);
    /// A step already recorded (its flag "E") is no longer offered; one without a flag always is.
    [[nodiscard]] static bool offered(const columns::RecordValues& contract, const QuickStep& step);

    /// The style of a state cell, by the numbered value or its bare words; none for an empty or unknown state.
    [[nodiscard]] static std::optional<CellStyle> stateStyle(const QString& state);
    /// The style of an "E" cell of a work-item, craftsman-finished or balance column; none otherwise.
    [[nodiscard]] static std::optional<CellStyle> flagStyle(const QString& column, const QString& value);
    /// The fifteen work-item flags of a contract.
    [[nodiscard]] static const QStringList& workItems();
};

}  // namespace nor::contracts
