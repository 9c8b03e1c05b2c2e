#pragma once

#include "ordercontrol.h"
#include "reportwindow.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nor::orders {

/// "Sipariş Kontrol Raporu": orders listed as in the order list report,
/// several taken at once with all their lines, scanned barcodes checked
/// against those lines, each item's stock compared with the quantity
/// ordered, the short lines collected ("Eksik Ürünler"), and pick lists,
/// vehicle lists and grouped lists printed. It writes nothing.
class Tfrm_sipariskontrol : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_sipariskontrol");

    Tfrm_sipariskontrol(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_sipariskontrol() override;

    [[nodiscard]] OrderControl& control() { return m_control; }
    [[nodiscard]] Dataset& linesDataset() { return *m_lines; }
    [[nodiscard]] DataGrid& linesGrid() { return *m_linesGrid; }

    // Commands, as the buttons and menus call them.
    /// The orders' "Secilenleri Getir".
    void SecilenleriGetirClick();
    /// The lines' "Secilenleri Getir".
    void SecilenHareketleriGetirClick();
    /// ">": the current order's lines, each checked against the stock.
    void btn_ileriClick();
    /// "Eksik Stok Bul".
    void EksikStokBulClick();
    /// The barcode box changed.
    void barcodeChanged(const QString& text);
    /// "Liste Bas", "Araç Listesi", "Sipariş Hareket Raporu 1/2": a layout over the lines.
    bool printLines(const QString& layout);
    /// "Sipariş Hareket Raporu 1/2": the orders listed first, then the lines printed.
    bool listAndPrintLines(const QString& layout);
    /// "Sipariş Grup Raporu": lists, then the lines grouped by the sort column.
    bool SiparisGrupRaporuClick();
    /// "Ürün Birleştir", "Stok Adına Göre Toplu Rapor".
    bool UrunBirlestirClick();

    QLineEdit* edt_stok;     ///< the stock of the current line ("0" at start), coloured
    QLabel* lbl_miktar;      ///< the quantity ordered ("0" at start)
    QLineEdit* edt_barkod;   ///< "Barkod Kodu: "
    QLabel* lbl_durum;       ///< "ÜRÜN DURUMU", then the barcode check's answer
    QListWidget* lst_eksik;  ///< "Eksik Ürünler"
    QTabWidget* pc_detay;    ///< "Sipariş Detay", "Eksik Ürünler"

    static inline const QString kPickList = QStringLiteral("sipariskontrolraporu1.frf");
    static inline const QString kVehicleList = QStringLiteral("siparisaracraporu1.frf");
    static inline const QString kLineGroups = QStringLiteral("sipariskontrolraporu2.frf");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLines(const columns::ListStatement& rows);
    void showLineColumns();
    void checkCurrentLine();
    void showCheck(const StockCheck& check);
    [[nodiscard]] QList<ControlLine> allLines();
    [[nodiscard]] qint64 currentOrder() const;

    OrderControl m_control;
    std::unique_ptr<Dataset> m_lines;
    DataGrid* m_linesGrid;
    columns::ListStatement m_linesShown;
    bool m_walking = false;
    bool m_lineColumnsSet = false;
};

}  // namespace nor::orders
