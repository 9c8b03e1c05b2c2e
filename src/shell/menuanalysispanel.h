#pragma once

#include "logincontext.h"

#include <QFrame>

#include <memory>

class QComboBox;
class QTabWidget;
class QToolButton;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace nor {
class Database;
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {

/// The main menu's folding analysis panel: the chosen ranking of the
/// company's accounts, products, brands, groups or cash partners as a list
/// and a bar chart. The statements are MenuAnalysis's; this wires the
/// controls. It reads through the menu's own connection.
class MenuAnalysisPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr QSize kFolded{30, 32};
    static constexpr QSize kUnfolded{481, 250};

    MenuAnalysisPanel(Session& session, Database& own, Messages& messages, QWidget* parent = nullptr);
    ~MenuAnalysisPanel() override;

    /// The fold button: after the rights check, unfolds and runs the
    /// analysis, or folds and closes the list.
    void AdvSmoothExpanderPanel7ExpandPanel();
    [[nodiscard]] bool isUnfolded() const { return m_unfolded; }
    /// Runs the chosen analysis into the list and the chart; a kind that
    /// runs nothing leaves both as they are.
    void grafiklianaliz();
    /// Closes the list (before the connection moves).
    void closeList();

    QToolButton* btn_ac;   ///< the fold button, hint "Analizleri Gör" while folded
    QComboBox* ComboBox2;  ///< the analysis kind
    QComboBox* ComboBox3;  ///< the period
    QComboBox* ComboBox4;  ///< the ranking
    DataGrid* DBGrid2;
    QTabWidget* sayfalar;  ///< the list and the chart
    [[nodiscard]] Dataset& Query4() { return *m_query; }
    /// The chart of the last run, or nullptr before one.
    [[nodiscard]] QChartView* chart() const { return m_chart; }

private:
    void showChart();

    Session& m_session;
    Database& m_own;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_query;
    QWidget* m_body = nullptr;
    QChartView* m_chart = nullptr;
    bool m_unfolded = false;
};

}  // namespace nor::shell
