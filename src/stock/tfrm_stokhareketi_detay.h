#pragma once

#include "logincontext.h"
#include "stockmovementwindowservice.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

/// @brief "Stok Hareket Detayı": one stock's ledger rows, entered, changed
/// and deleted by hand (opening quantities "DEVİR" above all), with the
/// card recounted after each save or delete and the in/out statistics.
///
/// Opener protocol: fill `inputs` from the stock card's current row (the
/// main menu sets only the code), then exec().
class Tfrm_stok_detay : public QDialog {
    Q_OBJECT
public:
    Tfrm_stok_detay(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stok_detay() override;

    StockMovementInputs inputs;

    void FormShow();
    void btn_yeniClick();      ///< "Yeni" F2
    void btn_degistirClick();  ///< "Değiştir" F4
    void btn_kaydetClick();    ///< "Kaydet" F5
    void btn_iptalClick();     ///< "İptal" F3
    void btn_silClick();       ///< "Sil" Ctrl+Del
    void btn_listeleClick();   ///< "Stok Hareketleri  Listele"
    void btn_yazdirClick();    ///< "Stok Hareketleri  Yazdır"
    void btn_araClick();       ///< "Stok Hareketi Ara" Ctrl+F
    void quantityExit();       ///< leaving a quantity or unit price
    void directionExit();      ///< leaving the movement kind

    [[nodiscard]] Dataset& qry_stokhareketi() { return *m_list; }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] const MovementStatistics& statistics() const { return m_statistics; }

    DataGrid* grid;
    QWidget* panel;
    QComboBox* cmb_islemturu_kayit;  ///< `ISLEMTURU` of the row
    QComboBox* cmb_islemcinsi;       ///< `ISLEMCINSI`
    QDateEdit* edt_islemtarihi;
    QDoubleSpinBox* edt_girismiktar;
    QDoubleSpinBox* edt_girisbirimfiyat;
    QDoubleSpinBox* edt_giristutar;
    QDoubleSpinBox* edt_cikismiktar;
    QDoubleSpinBox* edt_cikisbirimfiyat;
    QDoubleSpinBox* edt_cikistutar;
    QLineEdit* edt_evrakno;
    QLineEdit* edt_depokodu;
    QLineEdit* edt_aciklama;
    QLineEdit* edt_ozelalan;
    QComboBox* cmb_ikincibirim;
    QComboBox* cmb_parabirimi;
    /// The currency the row's amounts are in: its document's, which may not
    /// be the price's ("Para Birimi") on a row a foreign invoice posted.
    QLineEdit* edt_evrakparabirimi;
    QLineEdit* edt_islemtarihi1;
    QLineEdit* edt_islemtarihi2;
    QComboBox* cmb_islemturu;
    QLabel* lbl_kilit;
    QLabel* lbl_istatistik;
    QPushButton* btn_yeni;
    QPushButton* btn_degistir;
    QPushButton* btn_kaydet;
    QPushButton* btn_iptal;
    QPushButton* btn_sil;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void lock(bool locked);
    void openList();
    void showPanel(const ManualMovement& row);
    void showDocumentCurrency();
    /// While locked, the entry panel shows the list's current row (empty without one).
    void showCurrentRow();
    [[nodiscard]] ManualMovement readPanel() const;
    void showStatistics();
    [[nodiscard]] QString currentStockCode() const;
    void guarded(const std::function<void()>& work);

    shell::Session& m_session;
    Messages& m_messages;
    StockMovementWindowService m_service;
    std::unique_ptr<Dataset> m_list;
    ManualMovement m_editing;
    MovementStatistics m_statistics;
    bool m_locked = true;
    bool m_shown = false;
};

}  // namespace nor::stock
