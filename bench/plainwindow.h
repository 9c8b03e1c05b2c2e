#pragma once

#include "benchoperation.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace nor::bench {

/// @brief What a window shows on its first screen, as plain Qt controls: each
/// visible control's kind, place in the window, texts and, for a list, the
/// cells it shows. Recorded once from the program's own window; building it
/// again takes no program logic, only Qt's own work for the same screen.
class PlainWindowShape {
public:
    /// Walks the window's visible controls (a tab widget's current page only).
    void record(const QWidget& window);
    [[nodiscard]] bool empty() const { return m_controls.empty(); }
    /// The size and the controls by kind, for the runner's progress output.
    [[nodiscard]] QString summary() const;

    /// A plain dialog of the window's size holding the same controls. `cells`
    /// (rows of texts, as a fetch gives them) fill the largest list in place
    /// of the recorded ones.
    [[nodiscard]] std::unique_ptr<QDialog> build(const QList<QStringList>& cells) const;
    /// Builds the dialog, shows it modally until its first painting and closes it.
    void showOnce(const QList<QStringList>& cells) const;
    /// Puts `rows` into a built dialog's largest list in place of the
    /// recorded ones, as many as given, at the recorded row height, the
    /// current row highlighted whole: the rows a record window's list holds
    /// while the window moves among them.
    void holdRows(QDialog& dialog, const QList<QStringList>& rows) const;
    /// Shows a move to another record in a built dialog, as a record window
    /// does: the largest list's `row` becomes its current row (the list
    /// scrolls to it), and each text goes into the control of its name (a
    /// line edit, a text edit, a box, a label) where it differs; then lets Qt
    /// paint what changed.
    static void showRecord(QDialog& dialog, int row, const QHash<QString, QString>& texts);

    struct Control {
        enum class Kind {
            Label,
            LineEdit,
            ComboBox,
            DateEdit,
            SpinBox,
            DoubleSpinBox,
            CheckBox,
            RadioButton,
            PushButton,
            ToolButton,
            GroupBox,
            TabWidget,
            TabBar,
            Table,
            Tree,
            TextEdit,
            MenuBar,
            StatusBar,
            ProgressBar,
            Frame
        };
        Kind kind = Kind::Frame;
        QString name;    ///< the program's object name, given to the plain control
        QRect geometry;  ///< in the window's coordinates
        QString text;
        QStringList items;  ///< a box's list, the tabs, the menus, a list's headings
        QList<int> widths;  ///< a list's column widths
        QList<QStringList> cells;
        int current = 0;
        int rowHeight = 0;  ///< a table's row height
        bool checked = false, readOnly = false, rowHeader = true;
    };

private:
    void walk(const QWidget& window, const QWidget& parent);
    [[nodiscard]] const Control* largestList() const;
    void visit(const QWidget& window, QWidget& widget);
    QSize m_size;
    QString m_title;
    std::vector<Control> m_controls;
};

/// Runs on the first painting of every window the runner measures to its first
/// painting, before the window closes (unset: nothing runs).
std::function<void(QWidget&)>& firstPaintHook();

/// @brief Gives a window-open operation its Qt floor: the bare side's reading
/// with a plain Qt window of the same visible controls built and painted in
/// place of the drawn image. The controls are recorded from the program's
/// window at its first (warm-up) opening.
BenchOperation withQtFloor(BenchOperation op);

}  // namespace nor::bench
