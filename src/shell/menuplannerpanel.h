#pragma once

#include "logincontext.h"
#include "menuplanner.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::shell {

class PlannerWeekModel;

/// The main menu's folding planner panel: a week of the chosen source's
/// dated items from today, day by day, on the time scale the source asks for. The items are MenuPlanner's; this
/// wires the controls. It reads through the menu's own connection.
class MenuPlannerPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr QSize kFolded{30, 32};

    MenuPlannerPanel(Session& session, Database& own, Messages& messages, QWidget* parent = nullptr);

    /// The unfold button: after the rights check the panel takes the
    /// desktop's size less 200 wide and 30 high. Pressing it again keeps it
    /// unfolded; only a double click on the planner's header folds it.
    void AdvSmoothExpanderPanel1ExpandPanel();
    [[nodiscard]] bool isUnfolded() const { return m_unfolded; }
    /// Lists the chosen source's items from today.
    void ComboBox6Change();
    /// A double click on the planner's day header folds the panel.
    void DBPlanner1HeaderDblClick();

    QToolButton* btn_ac;
    QComboBox* ComboBox6;    ///< the source
    QLabel* lbl_baslik;      ///< the source's title
    QPushButton* btn_geri;   ///< the week before ("Gerş")
    QPushButton* btn_ileri;  ///< the week after ("İleri")
    QTableView* DBPlanner1;
    [[nodiscard]] PlannerWeekModel& model() { return *m_model; }
    [[nodiscard]] const QList<PlannerItem>& items() const { return m_items; }
    [[nodiscard]] const PlannerDisplay& display() const { return m_display; }

private:
    Session& m_session;
    Database& m_own;
    Messages& m_messages;
    PlannerWeekModel* m_model;
    QWidget* m_body = nullptr;
    QList<PlannerItem> m_items;
    PlannerDisplay m_display;
    bool m_unfolded = false;
};

}  // namespace nor::shell
