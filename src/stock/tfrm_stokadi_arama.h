#pragma once

#include "stockpickerwindow.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace nor::stock {

/// @brief "Malzeme Adı  Ara": the stock picker by name (or any card column)
/// with the three-attempt search, the six attribute filters, the first-50
/// limit ("İlk 50 Stok Kartını Getir.", the frame's `chk_ilk50`), the
/// stock's movements, warehouses and pending orders, and "Secilenleri Aktar"
/// with an optional quantity per stock.
class Tfrm_stokadi_arama : public StockPickerWindow {
    Q_OBJECT
public:
    Tfrm_stokadi_arama(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stokadi_arama() override;

    /// A change of any filter edit.
    void filterChange();
    /// "Çok Satana Göre Listeye".
    void Label8Click();
    void showWarehouses();
    void showPendingOrders();

    /// "Miktar Sor": asks the quantity of a stock; unset: an input box
    /// ("Stok Mıktarı Giriniz", default "1", cancel gives "1").
    std::function<QString(const RecordValues& card)> askQuantity;

    QCheckBox* CheckBox2;  ///< "Miktar Sor"
    QLineEdit *edt_stokturu, *edt_marka, *edt_grupkodu, *edt_renk, *edt_model, *edt_uretici;
    QLabel* Label8;
    DataGrid* grid_depo;
    DataGrid* grid_siparis;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    [[nodiscard]] shell::PickerSearch currentSearch() const override;
    [[nodiscard]] QuantityQuestion quantityQuestion() override;

private:
    [[nodiscard]] StockFilters filters() const;
    std::unique_ptr<Dataset> m_warehouses;
    std::unique_ptr<Dataset> m_orders;
};

}  // namespace nor::stock
