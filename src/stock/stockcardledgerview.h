#pragma once

#include "stockcardmovements.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {
struct Session;
}

namespace nor::stock {

/// @brief The stock card's ledger beside its fields: the in grid (`DBGrid2`
/// in `Panel5`) and the out grid (`DBGrid3` in `Panel6`) with their pop-up
/// commands, and the card's "Depo Durumu" and "Analiz" tabs. Its tabs stay
/// usable while the card's entry boxes are locked.
///
/// It shows one card at a time (showCard) and reads everything through
/// StockCardMovements; the commands that need the card window (delete
/// rights, the source document) are handed in by the card.
class StockCardLedgerView : public QWidget {
    Q_OBJECT
public:
    StockCardLedgerView(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~StockCardLedgerView() override;

    /// Refreshes every grid, the warehouse tab and, when showing, the analysis.
    /// An empty code empties them all.
    void showCard(const QString& code, const QVariantHash& cardTotals);
    [[nodiscard]] const QString& code() const { return m_code; }

    /// The monthly analysis (also each time the tab is shown).
    void showAnalysis();

    [[nodiscard]] Dataset& rows(Direction side);
    /// The card's stock by warehouse ("Depo Durumu"): read when its tab is
    /// first shown for the card, or here when asked before.
    [[nodiscard]] Dataset& warehouseRows();
    /// The bars of the three charts: sales amount, purchase quantity, sales quantity.
    [[nodiscard]] QList<QList<std::pair<int, double>>> chartBars() const { return m_bars; }

    /// One grid of all the card's rows with their running balance
    /// (`cxGrid2`, window parameter 47 "E") in place of the in and out grids
    /// and their pop-up commands.
    void setCombined(bool on);
    [[nodiscard]] bool isCombined() const { return m_combined; }
    /// The combined grid (`cxGrid2`), built when first combined or asked for.
    [[nodiscard]] DataGrid* cxGrid2();
    /// The warehouse grid of "Depo Durumu" (`cxGridDepo`), built when the tab is first shown or asked for.
    [[nodiscard]] DataGrid* warehouseGrid();
    [[nodiscard]] Dataset& allRows() { return *m_all; }

    /// "Gizle" of a grid; both hidden hides the whole view.
    void hidePanel(Direction side);
    /// "Stok Hareketlerini Kapat": both panels.
    void hideBoth();

    /// Called by the grids' "Sil" and "İşlem Kaydına Git" with the row's key.
    std::function<void(Direction side, qint64 kayitNo)> deleteRow;
    std::function<void(Direction side)> goToDocument;
    /// Double-click on a grid: the movement list of that side.
    std::function<void(Direction side)> openList;

    DataGrid* DBGrid2;  ///< in
    DataGrid* DBGrid3;  ///< out
    QWidget* Panel5;
    QWidget* Panel6;
    QTabWidget* tabs;     ///< "Stok Hareketleri", "Depo Durumu", "Analiz"
    QWidget* depoDurumu;  ///< "Depo Durumu" tab
    QWidget* analiz;      ///< "Analiz" tab
    QLabel *lbl_toplamgiris, *lbl_toplamcikis, *lbl_kalan, *lbl_bekleyen;

private:
    QWidget* buildPanel(Direction side, DataGrid*& grid);
    void refreshRows();
    /// Reads the warehouse rows of the shown card when they are not yet read.
    void readWarehouses();
    void rebuildCharts();

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_in;
    std::unique_ptr<Dataset> m_out;
    std::unique_ptr<Dataset> m_warehouses;
    std::unique_ptr<Dataset> m_all;
    bool m_combined = false;
    QString m_code;
    QList<QList<std::pair<int, double>>> m_bars;
    QWidget* m_chartBox = nullptr;
    DataGrid* m_combinedGrid = nullptr;
    DataGrid* m_warehouseGrid = nullptr;
    bool m_warehousesRead = false;
};

}  // namespace nor::stock
