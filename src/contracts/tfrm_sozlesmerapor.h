#pragma once

#include "contractreports.h"
#include "contractsms.h"
#include "reportwindow.h"
#include "rights.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::shell {
class ModuleOpener;
}

namespace nor::contracts {

/// @brief "Sözleşme Raporu": the company's installation contracts by some
/// hundred criteria, their count and totals (money only for users whose
/// rights grant it), the grouped reports of "Özel Raporlar", the printouts
/// of "Rapor Örnekleri", SMS to the listed customers and the contract of a
/// row opened by double-click.
class Tfrm_sozlesmerapor : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_sozlesmerapor");

    Tfrm_sozlesmerapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_sozlesmerapor() override;

    /// The opener the window opens contracts through (set by its factory).
    void setOpener(shell::ModuleOpener* opener) { m_opener = opener; }
    [[nodiscard]] ContractReports& reports() { return static_cast<ContractReports&>(query()); }
    [[nodiscard]] const shell::Rights& rights() const { return m_rights; }

    /// An item of "Özel Raporlar": lists, then prints the list grouped by the item's column.
    bool grupRaporu(const ContractGroupReport& report);
    /// An item of "Rapor Örnekleri": the layout over the list as it stands.
    bool raporOrnegi(const QString& layout);
    /// "Secilenleri Getir".
    void SecilenleriGetir1Click();
    /// Double-click on a row: the contract in the contract window (`OZELYETKI1`).
    bool openContract(int datasetRow);
    /// "Carı Kod Arama".
    void btn_cariaraClick();
    /// "Yetkili Arama", "Mühendis Arama": the chosen user's name and surname into the fields.
    void pickUserInto(const QStringList& fields);
    /// The craftsmen's "Arama": the chosen account's title into the field.
    void pickAccountTitleInto(const QString& field);
    /// "S M S     G Ö N D E R": one message to every listed contract.
    bool btn_smsgonderClick();
    /// "Tamam": the gateway account's status into the reply box.
    bool btn_tamamClick();
    /// The ticked additions of the SMS page.
    [[nodiscard]] ContractSmsExtras smsExtras() const;

    /// The group grid, hidden until a grouped report runs.
    DataGrid* grd_grup;
    QLineEdit *edt_smsmetni, *edt_kullaniciadi, *edt_sifre, *edt_clientkodu;
    QLabel* lbl_sayac;
    QCheckBox *chk_onay, *chk_randevu, *chk_gazacildi, *chk_ozet, *chk_odeme, *chk_isebaslama, *chk_usta, *chk_bakiye;
    QPushButton *btn_smsgonder, *btn_tamam;
    QPlainTextEdit* mmo_cevap;

private:
    Tfrm_sozlesmerapor(shell::Session& session, Messages& messages, const shell::Rights& rights, QWidget* parent);
    void buildSmsPage();
    void addSideChoice(const QString& amountBox, const QString& name);
    [[nodiscard]] messaging::SmsAccount smsAccount() const;

    shell::Rights m_rights;
    std::unique_ptr<Dataset> m_group;
    shell::ModuleOpener* m_opener = nullptr;
};

}  // namespace nor::contracts
