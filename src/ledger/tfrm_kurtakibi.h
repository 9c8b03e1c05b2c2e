#pragma once

#include "layoutprint.h"
#include "modulewindow.h"
#include "ratetable.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor::shell {
class ReportOutputs;
}  // namespace nor::shell

namespace nor::ledger {

/// "Kur Takibi": the rate table `KURTAKIBI` (shared by every company), hand
/// entry and the central bank's daily import. Module key "kurlar".
class Tfrm_kurtakibi : public shell::ModuleWindow {
    Q_OBJECT
public:
    static const QString kAskImport;  ///< the question when the window is shown

    Tfrm_kurtakibi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_kurtakibi() override;

    static const QString kRateListLayout;  ///< the fixed rate list of "Grafikli Rapor"

    /// Opens an address in the browser; the desktop's unless a test puts its own.
    std::function<bool(const QString&)> openAddress;
    /// The detailed search window; "Kur Arama" unless a test puts its own.
    std::function<std::optional<RateSearch>()> askSearch;
    /// Shows a prepared print: the preview unless a test puts its own.
    std::function<void(shell::LayoutPrint&)> preview;
    /// The report chooser and the prints over the listed rows.
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    // Handlers, as the menu and the buttons call them.
    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    void btn_iptalClick();
    bool btn_silClick();
    /// "Merkez Bankasından Kurları Programa Aktar".
    bool btn_kuraktarClick();
    /// "Merkez Bankasından Kurları Dosya Olarak İndir": the bank's page in the browser.
    bool btn_dosyaindirClick();
    /// "Kur Bul": the rate picker, then the chosen row.
    void KurBul1Click();
    /// "Detaylı Arama": the detailed search, then its rows listed, the last one current.
    bool DetayliArama1Click();
    /// "Rapor": needs `RAPOR`; the report chooser, then its layout over the listed rows.
    bool Rapor1Click();
    /// "Grafikli Rapor": the fixed rate list of the listed rows, in their order.
    bool GrafikliRapor1Click();

    QLineEdit* edt_tarih;
    QLineEdit* edt_saat;
    QComboBox* cmb_aciklama;
    QComboBox* cmb_birim;
    QComboBox* cmb_turu;
    QLineEdit* edt_alis;
    QLineEdit* edt_satis;
    QComboBox* ComboBox1;  ///< "DÖVİZ" / "EFEKTİF"
    QComboBox* ComboBox2;  ///< "ALIŞ" / "SATIŞ"
    QLineEdit* edt_kayitsayisi;
    QPushButton* btn_kuraktar;
    QPushButton* btn_dosyaindir;

protected:
    void loadData() override;
    void showEvent(QShowEvent* event) override;

private:
    void list(const RateList& rows);
    void showRow();
    [[nodiscard]] std::optional<RateRow> readPanel();
    [[nodiscard]] RateTable table();

    std::unique_ptr<shell::ReportOutputs> m_outputs;
    RateList m_shown;  ///< the statement the list shows
    RateRow m_pending;
    bool m_inserting = false;
    bool m_asked = false;
};

}  // namespace nor::ledger
