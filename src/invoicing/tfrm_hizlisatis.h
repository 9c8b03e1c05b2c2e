#pragma once

#include "invoiceprints.h"
#include "logincontext.h"
#include "quicksale.h"
#include "quicksalecounter.h"
#include "rights.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTabWidget;
class QTimer;

namespace nor {
class Messages;
}

namespace nor::shell {
class ModuleOpener;
class ReportOutputs;
}  // namespace nor::shell

namespace nor::invoicing {

/// @brief "HIZLI SATIŞ": the shop counter. The cashier scans barcodes or
/// presses the quick-product buttons, takes the money with the banknote
/// buttons and saves; the window only reads its controls into QuickSale and
/// shows what it holds.
class Tfrm_hizlisatis : public QDialog {
    Q_OBJECT
public:
    static const QString kWindowClass;  ///< "Tfrm_hizlisatis"
    static const QString kModuleKey;    ///< "hizlisatis"
    static const QString kLockedText;   ///< "FATURA KİLİTLİ"
    static const QString kOpenText;     ///< "FATURAYI DÜZENLE"

    Tfrm_hizlisatis(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_hizlisatis() override;

    /// The program's opener: pickers, detail views, the all-prices window, the quick menu.
    shell::ModuleOpener* opener = nullptr;
    /// The bank picker ("K.Kartı- Banka Arama"); unset, the bank button is off.
    std::function<std::optional<QuickSaleBank>()> pickBank;

    [[nodiscard]] QuickSale& sale() { return m_ctl.sale(); }
    [[nodiscard]] const QuickSale& sale() const { return m_ctl.sale(); }
    /// The counter's cycle (the document frame's state and commands).
    [[nodiscard]] QuickSaleCounter& counter() { return m_ctl; }
    [[nodiscard]] bool isLocked() const { return !m_ctl.isOpenForEntry(); }
    [[nodiscard]] const shell::Rights& rights() const { return m_ctl.rights(); }

    /// Rights, parameters, title, an empty locked counter; runs once at the first show.
    void FormShow();

    // Commands, as the buttons, menu items and keys call them.
    bool Yeni1Click();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    void btn_iptalClick();
    bool btn_silClick();
    void btn_bulClick();
    void btn_cariClick();
    void btn_bankaClick();
    /// The barcode field's Enter (or leaving it): one line of the "Adet Ekle" quantity.
    bool barkodbul();
    bool Hizliurunbul(int n);
    bool pickStock(bool byName);
    void addMoney(int amount);
    void wantedTotal();
    void paymentDialog();
    /// Double-click on the "ÖDENEN" panel: no money handed over.
    void clearMoney();
    void KdvDus1Click();
    void TutarMiktarBol1Click();
    void FiyatlariArtir1Click();
    void applyTool(const QString& tool);
    void printLayout(InvoiceLayout layout);
    /// "Raporlama" (Ctrl+Alt+W): the report chooser, behind `OZELYETKI2`;
    /// true when a layout is chosen. The choice stays until the window closes.
    bool Raporlama1Click();
    /// "Rapor" (Ctrl+Alt+R): with a sale on screen and `RAPOR`, "Raporlama",
    /// then the chosen layout over the sale in the preview, titled with its path.
    bool Rapor1Click();
    /// The report chooser and its choice (replaceable by tests).
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    void showDetails(int which);
    void TumFiyatlar1Click();
    void EkranParametreleriniYukle1Click();
    void mergeClick();
    void removeAllClick();
    void removeLineClick();
    /// "Yeni Ürün Ac": the empty last row, its stock code cell open for typing.
    void newLineClick();
    /// The grid menu's "Kaydet": the cell being typed goes into its line; on an open sale only.
    void saveCellClick();
    /// "İşlemi İptal [F3] ": the cell being edited closes without storing.
    void cancelLineClick();

    QLabel* lbl_kilit;
    QLineEdit* edt_faturano;
    QLineEdit* edt_cari;
    QComboBox* cmb_odeme;
    QLineEdit* edt_banka;
    QLineEdit* edt_aciklama;
    QCheckBox* chk_kdvsiz;
    QLineEdit* edt_barkod;
    QLineEdit* edt_adet;
    QTableWidget* grid;
    QLabel* lbl_kalem;
    QLineEdit* edt_toplam;
    QLineEdit* edt_iskonto;
    QLabel* lbl_odenen;  ///< the "ÖDENEN" panel: a double-click clears the money handed over
    QLineEdit* edt_odenen;
    QLineEdit* edt_paraustu;
    QLabel* lbl_saat;
    QLabel* lbl_tutaryazisi;
    QStatusBar* statusBar;
    QList<QLabel*> panels;
    QList<QPushButton*> banknoteButtons;
    QList<QPushButton*> quickButtons;
    QList<QLineEdit*> extraTotals;  ///< "Ek Bilgiler": the header's totals
    QPushButton *btn_kaydet, *btn_yeni, *btn_sil, *btn_iptal, *btn_degistir, *btn_bul, *btn_yazdir, *btn_kapat;
    QPushButton *btn_cari, *btn_bankabtn;
    QPushButton *btn_yeniurun, *btn_islemiptal;
    QComboBox* cmb_hizlimenu;
    QTabWidget* tabs;
    QAction *Kaydet1, *Yeni1, *Sil1, *Iptal1, *Degistir1, *FaturaArama1, *MalzemeAdiArama1, *MalzemeKoduArama1;
    QAction *Dizayn1, *Dizayn2, *Dizayn4, *EskiFatura1, *TumFiyatlar1, *KdvDus1, *Raporlama1, *Rapor1;
    QAction *TopluIskonto1, *TutarMiktarBol1, *FaturaBas1, *Kapat1, *EkranParametreleri1;
    /// The grid pop-up's "Tüm Fiyatlar": the current line's card prices, read
    /// as it opens; its items (Ctrl+1 … Ctrl+5, Shift+1 … Shift+5) put one on
    /// the line while the sale is open for entry.
    QMenu* mFiyatlar1;

    /// Grid columns.
    enum Column {
        ColBarkod,
        ColStokNo,
        ColStokAdi,
        ColMiktar,
        ColTutar,
        ColFiyat,
        ColBirim,
        ColIskonto,
        ColKdv,
        ColSatirTutari,
        ColParaBirimi,
        ColumnCount
    };

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildMenu(QWidget* host);
    /// The lock as the counter holds it: the caption and which controls take entry.
    void showLock();
    void refresh();
    void showBalance(const accounts::CardBalance& balance);
    void showStock(const QuickSaleLineOutcome& outcome);
    bool report(const QuickSaleLineOutcome& outcome);
    [[nodiscard]] int currentLine() const;
    void gridEdited(int row, int column);
    [[nodiscard]] std::optional<double> askNumber(const QString& prompt, const QString& label, const QString& preset);
    [[nodiscard]] bool run(const std::function<void()>& work);
    [[nodiscard]] bool needsUnlocked();
    /// The current line takes the card's price of "Tüm Fiyatlar" item `choice`.
    void takeCardPrice(int choice);
    /// "Tüm Fiyatlar" opening: its items show the current line's card prices.
    void showCardPrices();

    shell::Session& m_session;
    Messages& m_messages;
    QuickSaleCounter m_ctl;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    bool m_shown = false;
    bool m_filling = false;
    QString m_balanceText;
    QTimer* m_clock;
    QList<QAction*> m_gridActions;
    QList<QAction*> m_priceActions;  ///< the items of "Tüm Fiyatlar", in its order
};

/// Registers the quick-sale counter with the program's opener.
void registerQuickSaleWindows(shell::ModuleOpener& opener);

}  // namespace nor::invoicing
