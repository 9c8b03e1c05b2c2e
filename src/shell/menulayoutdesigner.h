#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <utility>

class QWidget;

namespace nor::shell {

/// "ControlsPos.Ini" in the program folder: where the main menu's movable
/// controls stand. One section per control, named like the control, with
/// "Top" and "Left" in pixels within the control's parent.
namespace menulayoutfile {

/// The file's path in a program folder.
[[nodiscard]] QString path(const QString& programFolder);
/// The movable controls, in the order the file is written.
[[nodiscard]] const QStringList& sections();
/// Places a control from the file (`LoadControlPosition`): a missing file or
/// section leaves it where it is; a missing or non-numeric key keeps that
/// coordinate. True when the file has the control's section.
bool loadControlPosition(QWidget* control, const QString& section, const QString& file);
/// Takes a control out of the layout that places it, where it stands.
void freeFromLayout(QWidget* control);
/// Replaces the file with these sections, "Top" before "Left" in each, as a
/// whole or not at all. Throws std::runtime_error with the reason.
void save(const QString& file, const QList<std::pair<QString, QPoint>>& positions);

}  // namespace menulayoutfile

/// The main menu's design mode: while it is on, a press on a movable control
/// drags it inside its parent instead of pressing it; saving ends the mode
/// and writes every movable control's place to the layout file.
class MenuDesigner : public QObject {
    Q_OBJECT
public:
    explicit MenuDesigner(QObject* parent = nullptr);

    /// A control whose place the layout file keeps under `section`.
    void addControl(const QString& section, QWidget* control);
    /// A control that can be dragged but whose place is never kept.
    void addDraggable(QWidget* control);
    [[nodiscard]] QWidget* control(const QString& section) const { return m_controls.value(section); }

    /// Places every kept control from the file; `window`'s layouts are run
    /// first, so that a placed control keeps the size it was designed with.
    void load(const QString& file, QWidget* window = nullptr);
    /// Design mode off and the places of the kept controls written, in the
    /// file's order. Throws std::runtime_error when the file cannot be written
    /// (the mode stays on, so nothing moved is lost).
    void save(const QString& file);

    /// In design mode every movable control leaves its layout where it
    /// stands, so that moving one does not shift the others.
    void setDesignMode(bool on);
    [[nodiscard]] bool designMode() const { return m_designMode; }
    /// `dizaynmodu`: "E" in design mode, else "H".
    [[nodiscard]] QString dizaynmodu() const { return m_designMode ? QStringLiteral("E") : QStringLiteral("H"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* control);

    QHash<QString, QWidget*> m_controls;
    QList<QWidget*> m_draggable;
    QWidget* m_dragged = nullptr;
    QPoint m_grip;  ///< where in the dragged control the mouse took it
    bool m_designMode = false;
};

}  // namespace nor::shell
