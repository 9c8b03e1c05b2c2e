#pragma once

#include "logincontext.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace nor {
class Dataset;
class DataGrid;
class Messages;
}  // namespace nor

namespace nor::shell {

/// The main menu's live panels: the sales totals ("Hedef Durumu"), the quick
/// search with its result grid, and the online monitor. The rules are
/// MenuDesktop's; this only wires the controls.
class MenuDesktopPanels : public QWidget {
    Q_OBJECT
public:
    MenuDesktopPanels(Session& session, Messages& messages, QWidget* parent = nullptr);
    ~MenuDesktopPanels() override;

    /// Fills the sales panel; without the invoice-report right it stays as it is.
    void hedefhesabi();
    /// Closes the search and monitor lists (before the connection moves).
    void closeLists();
    /// The search box's text changed: runs the selector's search.
    void edt_araChange();
    /// The search box lost the focus: an empty box hides the grid and stops the monitor.
    void edt_araExit();
    /// Another selector item: back to its default column, no search until the text changes.
    void ComboBox1Change();
    /// A result column's title was clicked: the next search compares that column.
    void DBGrid1TitleClick(const QString& field);
    /// "Online Hareketleri Gör" (and a double-click on the search box): today's online rows.
    void OnlineHareketleriGr1Click();
    /// Lists the monitor's rows again while it is shown.
    void Timer3Timer();

    QGroupBox* GroupBox1;
    QLabel* Label8;      ///< "Hedef Durumu"
    QLabel* Label13;     ///< today
    QLabel* Label16;     ///< this week
    QLabel* Label15;     ///< this month
    QLabel* Label14;     ///< this year
    QLabel* Label5;      ///< this month's purchases
    QWidget* GroupBox2;  ///< the quick search: box, selector and results
    QLineEdit* edt_ara;
    QComboBox* ComboBox1;
    DataGrid* DBGrid1;
    QTimer* Timer3;

    [[nodiscard]] Dataset& Query2() { return *m_search; }
    [[nodiscard]] Dataset& qry_aciklamalar() { return *m_monitor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool openMonitor();
    void showSearch();

    Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_search;
    std::unique_ptr<Dataset> m_monitor;
    QString m_clickedColumn;  ///< `tiklanansutun`
};

}  // namespace nor::shell
