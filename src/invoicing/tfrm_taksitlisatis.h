#pragma once

#include "instalmentsale.h"
#include "modulewindow.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::invoicing {

/// "Taksitli Satış": the instalment sales of the company with their down
/// payments and the plan of promissory notes. The rules are
/// InstalmentSales; the window reads its boxes into a row and shows it.
class Tfrm_taksitlisatis : public shell::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_taksitlisatis");
    static inline const QString kModule = QStringLiteral("taksitli satis");

    Tfrm_taksitlisatis(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_taksitlisatis() override;

    /// The account picker: code, title and "address/district/city"; none when cancelled.
    struct PickedAccount {
        QString carikod;
        QString cariunvan;
        QString cariadres;
        QString telefon;
    };
    std::function<std::optional<PickedAccount>()> pickAccount;

    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();  ///< toggles between locked and open, without saving
    bool btn_iptalClick();
    bool btn_silClick();
    bool btn_carikodClick();
    bool NakitOdemeClick();    ///< "Nakit Ödeme"
    bool SenetOlusturClick();  ///< "Senet Oluştur"
    /// "Raporlama": the report chooser; true when a layout is chosen.
    bool Raporlama1Click();
    /// "Rapor" (Ctrl+P): needs `RAPOR`; the chooser, then the chosen layout
    /// over the company's sales as the list holds them.
    bool Rapor1Click();
    /// The report chooser and the preview the two commands use.
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// The remaining debt and the instalment amount from the boxes (open window only).
    void recalculate();

    [[nodiscard]] const InstalmentSaleRow& row() const { return m_row; }
    [[nodiscard]] bool isOpen() const { return m_open; }
    /// "Fatura Oluştur": the invoice saved there hands back its grand total,
    /// number and date into the sale (the boxes of a sale being entered, or
    /// the stored sale shown).
    void invoiceSaved(double total, const QString& number, const QDateTime& date);

    QLineEdit *edt_islemtarihi, *edt_carikod, *edt_cariunvan, *edt_cariadres, *edt_caritelefon, *edt_ozelkod;
    QLineEdit *edt_faturano, *edt_faturatarihi, *edt_faturatutari, *edt_borcdekonttutari, *edt_nakittutari;
    QLineEdit *edt_cektutari, *edt_haveletutari, *edt_taksitadeti, *edt_tasittutari, *edt_taksitbaslamatarihi;
    QLineEdit *edt_satici, *edt_kefiladi, *edt_kefiltel, *edt_aciklama, *edt_senettutari;
    QLabel* lbl_kalanborc;
    QPushButton *btn_carikod, *BitBtn2, *BitBtn7, *BitBtn6, *BitBtn3, *BitBtn4, *BitBtn5;

protected:
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    [[nodiscard]] InstalmentSales sales();
    /// The boxes into the row; nothing when a box holds no number or date.
    bool readBoxes();
    void showRow();
    void lock(bool locked);
    void reloadList(qint64 current);
    /// Runs a rule, showing its refusal or database error; false when it did not run.
    bool guarded(const std::function<void()>& work);

    std::unique_ptr<shell::ReportOutputs> m_outputs;
    InstalmentSaleRow m_row;
    bool m_open = false;
    bool m_showing = false;
};

}  // namespace nor::invoicing
