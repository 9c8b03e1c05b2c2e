/*
 * Keeps the positions of the menu's movable controls in an INI file and lets the user drag them.
 * The menulayoutfile functions read and write the file and detach controls from their layouts;
 * MenuDesigner maps section names to controls and calls them. Controls are registered first, then
 * load places them, setDesignMode(true) frees them for dragging through the event filter, and save
 * writes the places and ends the mode.
 */
#include "menulayoutdesigner.h"
#include "fileerrortext.h"

#include <QDir>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QSaveFile>
#include <QSettings>
#include <QWidget>

#include <stdexcept>

namespace nor::shell {

namespace menulayoutfile {

QString path(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("ControlsPos.Ini"));
}

// Both loading and saving in MenuDesigner walk this list, so a control registered under a name
// that is not here is neither placed nor written.
const QStringList& sections()
{
    static const QStringList names = {
        QStringLiteral("cxButton1"),
        QStringLiteral("cxButton2"),
        QStringLiteral("cxButton3"),
        QStringLiteral("cxButton4"),
        QStringLiteral("cxButton5"),
        QStringLiteral("cxButton6"),
        QStringLiteral("cxButton7"),
        QStringLiteral("cxButton8"),
        QStringLiteral("cxButton9"),
        QStringLiteral("BitBtn1"),
        QStringLiteral("BitBtn3"),
        QStringLiteral("cxButton10"),
        QStringLiteral("BitBtn53"),
        QStringLiteral("BitBtn54"),
        QStringLiteral("BitBtn55"),
        QStringLiteral("BitBtn56"),
        QStringLiteral("BitBtn58"),
        QStringLiteral("BitBtn59"),
        QStringLiteral("BitBtn60"),
        QStringLiteral("BitBtn12"),
        QStringLiteral("btn_uretim"),
        QStringLiteral("btn_ambalaj"),
        QStringLiteral("btn_santiye"),
        QStringLiteral("btn_matbaa"),
        QStringLiteral("btn_otel"),
        QStringLiteral("btn_arackiralama"),
        QStringLiteral("btn_nakliye"),
        QStringLiteral("btn_tercume"),
        QStringLiteral("btn_sozlesme"),
        QStringLiteral("btn_muhasebe"),
        QStringLiteral("btn_hava"),
        QStringLiteral("btn_gumruk"),
        QStringLiteral("btn_emlak"),
        QStringLiteral("GroupBox3"),
        QStringLiteral("GroupBox2"),
        QStringLiteral("GroupBox1"),
        QStringLiteral("GroupBox4"),
        QStringLiteral("GroupBox5"),
        QStringLiteral("AdvSmoothExpanderPanel1"),
        QStringLiteral("AdvSmoothExpanderPanel7"),
    };
    return names;
}

// Takes a control out of the layout that places it, so that it keeps the
// place it is given; a control never laid out yet takes its preferred size.
void freeFromLayout(QWidget* control)
{
    // Without a parent layout nothing would move the control back, so there is nothing to undo.
    QWidget* parent = control->parentWidget();
    if (!parent || !parent->layout()) return;
    const QRect placed = control->geometry();
    // The geometry is worth keeping only if the control was sized before or its parent is on
    // screen; otherwise it is still a default and sizeHint is used below.
    const bool laidOut = control->testAttribute(Qt::WA_Resized) || parent->isVisible();
    if (laidOut && !control->isHidden()) {
        // An empty place of the same size stands in for it, so that nothing
        // else on the panel moves.
        auto* hole = new QWidget(parent);
        hole->setFixedSize(placed.size());
        hole->setAttribute(Qt::WA_TransparentForMouseEvents);
        hole->lower();
        // replaceWidget hands the control's old layout item to the caller, which has to delete it;
        // the control itself is not deleted.
        if (QLayoutItem* item = parent->layout()->replaceWidget(control, hole)) delete item;
    } else {
        parent->layout()->removeWidget(control);
    }
    if (laidOut)
        control->setGeometry(placed);
    else
        control->resize(control->sizeHint());
}

bool loadControlPosition(QWidget* control, const QString& section, const QString& file)
{
    if (!control || !QFile::exists(file)) return false;
    const QSettings ini(file, QSettings::IniFormat);
    // This check comes before the control is freed, so one without a section stays under its
    // layout.
    if (!ini.childGroups().contains(section)) return false;
    // Text that is not a whole number falls back to the current coordinate: for a control at x 10,
    // y 25, "Left=40" with "Top=abc" moves it to 40, 25.
    const auto coordinate = [&](const char* key, int current) {
        bool ok = false;
        const int value = ini.value(section + QLatin1Char('/') + QLatin1String(key)).toString().trimmed().toInt(&ok);
        return ok ? value : current;
    };
    // Has to happen before the move, or the next layout run would put the control back.
    freeFromLayout(control);
    const int top = coordinate("Top", control->y());
    const int left = coordinate("Left", control->x());
    control->move(left, top);
    return true;
}

void save(const QString& file, const QList<std::pair<QString, QPoint>>& positions)
{
    // The text is built by hand, which fixes the order of sections and keys. Section names pass
    // through Latin-1, so they must stay within that character set.
    QByteArray text;
    for (const auto& [section, place] : positions) {
        text += '[' + section.toLatin1() + "]\r\n";
        text += "Top=" + QByteArray::number(place.y()) + "\r\n";
        text += "Left=" + QByteArray::number(place.x()) + "\r\n\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the real one in commit; if a step before
    // that fails, the old file stays as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw std::runtime_error(fileErrorText(out).toStdString());
}

}  // namespace menulayoutfile

MenuDesigner::MenuDesigner(QObject* parent) : QObject(parent) {}

// A second control under the same section replaces the first one in the map.
void MenuDesigner::addControl(const QString& section, QWidget* control)
{
    if (!control) return;
    m_controls.insert(section, control);
    watch(control);
}

void MenuDesigner::addDraggable(QWidget* control)
{
    if (!control) return;
    m_draggable << control;
    watch(control);
}

// Routes the control's events through eventFilter and forgets the control when it dies. At the
// destroyed signal only the QObject part is left, so the pointer is compared and never used.
void MenuDesigner::watch(QWidget* control)
{
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this, control] {
        m_draggable.removeAll(control);
        // erase returns the next iterator, which lets the loop remove entries while it walks the
        // hash.
        for (auto it = m_controls.begin(); it != m_controls.end();)
            it = it.value() == control ? m_controls.erase(it) : std::next(it);
        if (m_dragged == control) m_dragged = nullptr;
    });
}

void MenuDesigner::load(const QString& file, QWidget* window)
{
    if (!QFile::exists(file)) return;
    if (window) {
        // Parents first: each layout places its children before theirs run.
        QList<QWidget*> pending{window};
        while (!pending.isEmpty()) {
            // Taking from the front and appending the children at the back visits the tree level
            // by level.
            QWidget* w = pending.takeFirst();
            if (w->layout()) w->layout()->activate();
            pending.append(w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        }
    }
    for (const QString& section : menulayoutfile::sections())
        if (QWidget* c = m_controls.value(section)) menulayoutfile::loadControlPosition(c, section, file);
}

void MenuDesigner::setDesignMode(bool on)
{
    // Only the change from off to on frees the controls; a repeated call does nothing more, and
    // switching off does not return them to their layouts.
    if (on && !m_designMode) {
        for (QWidget* c : std::as_const(m_controls)) menulayoutfile::freeFromLayout(c);
        for (QWidget* c : std::as_const(m_draggable)) menulayoutfile::freeFromLayout(c);
    }
    m_designMode = on;
}

void MenuDesigner::save(const QString& file)
{
    QList<std::pair<QString, QPoint>> places;
    // The file is rebuilt from the registered controls alone, so a section without a control is
    // not carried over.
    for (const QString& section : menulayoutfile::sections())
        if (QWidget* c = m_controls.value(section)) places.append({section, c->pos()});
    menulayoutfile::save(file, places);
    // Comes after the write because an exception there must leave the mode on.
    m_designMode = false;
}

// Outside design mode events pass through untouched. Inside it the handled mouse events return
// true, so the control never sees them and a button does not fire while it is dragged.
bool MenuDesigner::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!m_designMode || !control) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) return true;
            m_dragged = control;
            m_grip = press->position().toPoint();
            control->raise();
            // The grab keeps moves and the release coming to this control even when the pointer
            // runs ahead of it.
            control->grabMouse();
            return true;
        }
        case QEvent::MouseMove: {
            if (m_dragged != control) return true;
            QWidget* parent = control->parentWidget();
            const auto* move = static_cast<QMouseEvent*>(event);
            // The pointer is turned into parent coordinates and the grip subtracted, so the
            // grabbed point stays under the mouse: control at x 100, grip 10, pointer at 35 inside
            // it gives 100 + 35 - 10 = 125.
            QPoint to = control->mapToParent(move->position().toPoint()) - m_grip;
            if (parent) {
                // Keeps the control wholly inside its parent: width 300 and control width 80 allow
                // x from 0 to 220. The inner max covers a control wider than its parent, since
                // std::clamp needs an upper bound not below the lower one.
                to.setX(std::clamp(to.x(), 0, std::max(0, parent->width() - control->width())));
                to.setY(std::clamp(to.y(), 0, std::max(0, parent->height() - control->height())));
            }
            control->move(to);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (m_dragged == control) {
                control->releaseMouse();
                m_dragged = nullptr;
            }
            return true;
        // Qt sends this in place of the second press of a double-click, so it is swallowed as
        // well.
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace nor::shell
