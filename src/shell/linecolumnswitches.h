#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class QTableWidget;
class QWidget;

namespace nor::shell {

/// How a window parameter shows its line columns. Values are compared
/// exactly: a switch that hides on "0" or "H" hides nothing when it is empty
/// or holds another text.
enum class ShownUnless {
    Zero,  ///< hidden on "0"
    H,     ///< hidden on "H"
    NotE,  ///< shown only on "E"
};

/// Whether a switch of this rule hides what it switches under this value.
[[nodiscard]] bool hides(ShownUnless rule, const QString& value);

/// A window parameter that shows or hides a group of line columns.
struct LineColumnSwitch {
    int position;
    ShownUnless rule;
    QList<int> columns;
};

/// A window parameter whose text, when not empty, is a line column's
/// caption; with `onlyWhen`, only while that parameter reads "E".
struct LineColumnCaption {
    int position;
    int column;
    int onlyWhen = 0;
};

/// @brief The parameter-driven columns of the document line grids (invoice,
/// delivery note, order): which columns the parameters hide and which
/// captions they give, written once for the three windows.
class LineColumnSwitches {
public:
    using Parameter = std::function<QString(int position)>;

    LineColumnSwitches(QList<LineColumnSwitch> switches, QList<LineColumnCaption> captions);

    /// The columns hidden: a column any of its switches hides.
    [[nodiscard]] QSet<int> hidden(const Parameter& parameter) const;
    /// The captions the parameters give, by column.
    [[nodiscard]] QList<std::pair<int, QString>> captions(const Parameter& parameter) const;

    /// Shows every column of the grid but the hidden ones and puts the given
    /// captions over theirs (the others keep their own).
    void apply(QTableWidget& grid, const Parameter& parameter) const;

private:
    QList<LineColumnSwitch> m_switches;
    QList<LineColumnCaption> m_captions;
};

/// A window parameter that shows or hides header boxes together with their
/// labels.
struct HeaderBoxSwitch {
    int position;
    ShownUnless rule;
    QList<QWidget*> boxes;
};

/// Shows every box of the switches but those any of its switches hides, the
/// same rule the line columns follow.
void applyHeaderBoxSwitches(const QList<HeaderBoxSwitch>& switches, const LineColumnSwitches::Parameter& parameter);

}  // namespace nor::shell
