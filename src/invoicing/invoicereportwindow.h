#pragma once

#include "invoicereports.h"
#include "reportwindow.h"
#include "windowrequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QMenu;
class QSplitter;
class QTabWidget;

namespace nor {
class DataGrid;
}

namespace nor::invoicing {

/// @brief "Fatura Raporu" and "Fatura Hareket Raporu" on the report frame:
/// each is its definition, plus the account, invoice and stock pickers of
/// its ranges, the refusal of a sort text outside the list, the monthly and
/// weekly reports and "Kapat". The invoice list adds the lines of the
/// current invoice ("Fatura Detayı Getir", "Altta", "Sağda"), the fixed
/// forms, the BA-BS report, the charts of "Analiz" and the tools of "Diğer".
class InvoiceReportWindow : public shell::ReportWindow {
    Q_OBJECT
public:
    InvoiceReportWindow(shell::Session& session, Messages& messages, const QString& windowClass,
                        QWidget* parent = nullptr);
    ~InvoiceReportWindow() override;

    [[nodiscard]] InvoiceReports& rules() { return static_cast<InvoiceReports&>(query()); }
    [[nodiscard]] bool isLineReport() const;

    /// The pickers; the program's unless a test puts its own. Account: code
    /// and title; stock: code and name; invoice: its number.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;
    std::function<std::optional<std::pair<QString, QString>>()> pickStock;
    std::function<std::optional<QString>()> pickInvoiceNumber;
    /// The BA-BS threshold question ("Tutar Giriniz"); its default when cancelled.
    std::function<QString(const QString& preset)> askAmount;
    /// Opens another window through the program's opener (the account ledger); set by the registration.
    std::function<bool(const shell::WindowRequest&)> openWindow;
    /// Shows the messages of the ledger check, one after the other.
    std::function<void(const QString&)> showCheckMessage;

    /// An opener's entry on one account: the code in both range boxes, sorted by date, listed.
    void presetAccount(const QString& carikod);

    // Commands, as the menus and buttons call them.
    bool AylaraGoreRapor1Click();
    bool HaftalaraGoreRapor1Click();
    bool BaBsFormRaporu1Click();
    bool GenelRapor1Click();           ///< the fixed list form
    bool FaturaHareketRaporu1Click();  ///< the fixed form of each invoice with its lines
    bool KusuratDuzelt1Click();
    bool CariKontrol1Click();  ///< "Faturanın Cariye İşlemesini Kontrol Et"
    bool ListedekiFaturalariKapat1Click();
    bool CariHareketiniIncele1Click();
    /// "Analiz": the listed invoices of each kind by month, as bars.
    bool showCharts();

    QCheckBox* CheckBox4 = nullptr;  ///< "Fatura Detayı Getir"
    DataGrid* DBGrid1 = nullptr;     ///< the current invoice's lines
    QWidget* analiz = nullptr;       ///< the "Analiz" tab
    /// The chart rows of "Aylara Göre Satış / Alım / Gider Faturaları".
    [[nodiscard]] Dataset* chartRows(int chart) { return m_charts[chart].get(); }
    /// Rows of the monthly, weekly and BA-BS reports as last printed.
    [[nodiscard]] Dataset* summaryRows() { return m_summary.get(); }

protected:
    void afterListing() override;

private:
    void buildInvoiceCommands();
    void buildPickers();
    void showLines();
    void dockLines(Qt::Orientation side);
    bool printSummary(const shell::GroupedStatement& rows, const QString& layout);
    /// Lists, then prints a layout over the list and the lines of the listed invoices.
    bool printWithLines(const QString& layout, const QString& listAlias, const QString& linesAlias);
    /// The keys of the listed rows, in the list's order.
    [[nodiscard]] QList<qint64> listedKeys();
    void rebuildCharts();

    std::unique_ptr<Dataset> m_lines;
    std::unique_ptr<Dataset> m_summary;
    std::unique_ptr<Dataset> m_charts[3];
    QSplitter* m_split = nullptr;
    QMenu* m_special = nullptr;  ///< "Özel"
    bool m_lineColumnsSet = false;
    QWidget* m_chartBox = nullptr;
};

}  // namespace nor::invoicing
