#pragma once

#include "documentreports.h"
#include "reportwindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QSplitter;

namespace nor::orders {

/// @brief The report windows of orders and delivery notes ("Sipariş
/// Raporu", "İrsaliye Raporu", "Sipariş Hareket Raporu", "İrsaliye Hareket
/// Raporu") on the report frame: each is its definition, plus what the
/// document lists add to the frame: the account picker of the code range,
/// the refusal of a sort text outside the list, the lines of the current
/// document beside or under the list ("… Detayı Getir", "Sağda", "Altta")
/// and "Kapat". Nothing here writes to the database.
class DocumentReportWindow : public shell::ReportWindow {
    Q_OBJECT
public:
    DocumentReportWindow(shell::Session& session, Messages& messages, const QString& windowClass,
                         QWidget* parent = nullptr);
    /// A window of its own definition over the same tables (a list that copies lines, for one).
    DocumentReportWindow(shell::Session& session, Messages& messages, shell::ReportDefinition report,
                         QWidget* parent = nullptr);
    ~DocumentReportWindow() override;

    [[nodiscard]] DocumentReports& rules() { return static_cast<DocumentReports&>(query()); }
    /// The lines of the current document (reports with a detail grid).
    [[nodiscard]] Dataset* detailDataset() { return m_detail.get(); }
    [[nodiscard]] DataGrid* detailGrid() { return m_detailGrid; }

    /// The account picker: the chosen card's code and title, none when cancelled.
    /// The program's picker unless a test puts its own.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    /// The line reports' stock picker: the chosen card's code and name, none
    /// when cancelled; the document-number picker: the chosen number. The
    /// program's pickers unless a test puts its own.
    std::function<std::optional<std::pair<QString, QString>>()> pickStock;
    std::function<std::optional<QString>()> pickDocumentNumber;

    /// An opener's entry on one account: the code in both range boxes, the
    /// sort column (when given), then "Listele [F7]".
    void presetAccount(const QString& carikod, const QString& sort = {});
    /// The pending lines of one stock: the code in both stock-code boxes,
    /// the result "Beklemede", listed.
    void presetPendingStock(const QString& stokkodu);

    /// "..." beside "Carı Kod": the chosen card's code into both code boxes.
    void btn_carikodaraClick();
    /// "..." beside "Stok Kodu 1" (`which` 1) or "Stok Kodu 2" (2): the
    /// chosen code into that box; the order lines' first one fills both.
    void btn_stokkoduaraClick(int which);
    /// "..." "Stok Adı Arama": the chosen card's name into "Malzeme Adı".
    void btn_stokadiaraClick();
    /// "..." beside the document number: the chosen number into both boxes.
    void btn_evraknoaraClick();
    /// "..." "Carı Ünvan Arama" (delivery-note lines): the chosen title into "Carı Ünvan".
    void btn_cariunvanaraClick();

    /// "Genel Rapor" (delivery notes): lists, then the fixed list form over the list.
    bool GenelRapor1Click();
    /// "İrsaliye / Hareket Raporu": lists, then the fixed form of each listed note with its lines.
    bool IrsaliyeHareketRaporu1Click();

    /// The detail tick changed (or lost the focus): the detail grid shows exactly while it is ticked.
    void detailTickChanged();
    /// "Sağda" / "Altta": tick the detail box and dock the lines right of or under the list.
    void dockDetail(Qt::Orientation side);

    QCheckBox* chk_detay = nullptr;  ///< "Sipariş Detayı Getir" / "İrsaliye Detayı Getir"

protected:
    void afterListing() override;

private:
    void showLines();
    void buildLinePickers();

    std::unique_ptr<Dataset> m_detail;
    DataGrid* m_detailGrid = nullptr;
    QSplitter* m_split = nullptr;
    bool m_detailColumnsSet = false;
};

}  // namespace nor::orders
