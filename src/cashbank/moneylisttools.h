#pragma once

#include "datagriddelegate.h"
#include "moneylists.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::cashbank {

class MoneyListFilter;
class MoneyWindow;

/// @brief The list tools of the cash and bank windows: the quick search on
/// the account title, the quick filters ("Bu Cariye Ait Tüm …", "Bu Günün …",
/// "Secilenleri Getir", "Listeyi Güncelle"), the movement search, the colours
/// of the kind and date cells, the grid's pop-up menu and the analysis tab
/// with its quick looks and groups. None of them writes a row.
class MoneyListTools : public QObject {
    Q_OBJECT
public:
    /// `lists` gives the window's list statements as they stand (its sort and
    /// its user's rows).
    MoneyListTools(MoneyWindow& window, MoneyLists::Book book, std::function<MoneyLists()> lists);
    ~MoneyListTools() override;

    /// The colours of a list cell: the kind column by income or expense, the
    /// date column when the row is dated today at midnight.
    [[nodiscard]] static CellColours colours(const QString& field, const QVariant& value, const QDate& today);

    // Commands, as the controls call them.
    void typeAhead(const QString& text);
    void accountRows();
    void todayRows();
    /// "Secilenleri Getir": false, with a message, when no row is selected.
    bool selectedRows();
    void refresh();
    /// The analysis tab: a quick look of the item, or a group of the list.
    void quickLook(const QString& item);
    void group(int index);
    /// A double-click on the analysis grid: a summary's line (a currency of
    /// the cash book, a bank account) opens its months; a movement, while
    /// the window is locked, becomes the window's current row. False when
    /// the line leads nowhere.
    bool analysisDoubleClick(int row);

    QLineEdit* edt_ara;
    QPushButton* btn_bul;
    QTabWidget* tabs;
    QComboBox* ComboBox3;             ///< the quick-look items
    QComboBox* cmb_analizparabirimi;  ///< the analysis currency; empty: every currency
    QComboBox* cmb_gruplar;           ///< the analysis groups
    DataGrid* grd_analiz;
    QLabel* lbl_analizbaslik;  ///< the caption of the analysis grid's months
    /// The window's own list filter above the list.
    MoneyListFilter* filter;
    QMenu* Listele1;
    QMenu* gridMenu;  ///< the list grid's pop-up menu

    /// "İçeriye Veri Al" in the grid's menu (the bank window's import); set before the menu is used.
    void addImport(std::function<void()> run);

private:
    void showAnalysis();
    /// Lists a statement in the analysis grid with its footer sums; false when it failed (said why).
    bool showInAnalysis(const columns::ListStatement& statement, bool moneySums);

    MoneyWindow& m_window;
    MoneyLists::Book m_book;
    std::function<MoneyLists()> m_lists;
    std::unique_ptr<Dataset> m_analysis;
    bool m_months = false;  ///< the grid shows a summary line's months
};

}  // namespace nor::cashbank
