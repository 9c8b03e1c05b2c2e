#pragma once

#include "accountreports.h"
#include "reportwindow.h"
#include "rights.h"

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLineEdit;

namespace nor::accounts {

/// "Cari Hesap Raporları": the company's account cards by some sixty
/// criteria with their totals (the report frame), and what only it has:
/// the movements of the card under the cursor, the ledger of a card on a
/// double-click, the account pickers of the code and title boxes and the
/// re-listing of the selected cards. Module key "cari rapor".
class Tfrm_rehberrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    static const QString kLayoutFile;  ///< "CARIRAPTABLOAYAR.ini"

    Tfrm_rehberrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_rehberrapor() override;

    /// Opens the ledger window on an account (code, title); set by the application.
    std::function<void(const QString&, const QString&)> openLedger;
    /// The account picker: the chosen card's code and title, none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    [[nodiscard]] Dataset& movementDataset() { return *m_movements; }
    [[nodiscard]] AccountReports& rules() { return static_cast<AccountReports&>(query()); }
    [[nodiscard]] const shell::Rights& rights() const { return m_rights; }

    /// Rights, the frame's start-up. Once, at the first show.
    void FormShow();
    // Handlers, as the menus and controls call them.
    void SecilenCarileriGetir1Click();
    void SecilenleriGetir1Click();
    void CheckBox10Click();
    void gridDblClick();
    /// "..." beside "Carı Kod": the chosen card's code into both code boxes.
    void btn_carikodaraClick();
    /// "..." beside "C.Ünvan": the chosen card's title.
    void btn_firmaadiaraClick();
    /// "Genel Rapor": lists, then prints the account list form.
    bool GenelRapor1Click();
    /// "Etiket Bas": the address labels of the list as it stands, two side by side.
    bool EtiketBas1Click();
    /// "Cari Bilgi/Hareket Raporu (Fr3)": the listed cards, then the current card's movements.
    bool CariBilgiHareketRaporu1Click();
    static inline const QString kLabelLayout = QStringLiteral("rp_etiket.frf");
    static inline const QString kAccountMovementLayout = QStringLiteral("firmahareketraporu1.fr3");

    /// The layouts of the "Yazdır" menu: caption and file.
    [[nodiscard]] static QList<std::pair<QString, QString>> printLayouts();

    QCheckBox* CheckBox10;  ///< "Cari Hareketini Göster"
    QLineEdit* edt_tborc;
    QLineEdit* edt_talacak;
    QLineEdit* edt_bakiye;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMovements();
    /// The statement of the list as it stands.
    [[nodiscard]] columns::ListStatement listAsItStands();
    [[nodiscard]] std::optional<std::pair<QString, QString>> chooseAccount();

    shell::Rights m_rights;
    std::unique_ptr<Dataset> m_movements;
    DataGrid* m_movementGrid;
    bool m_rightsRead = false;
};

}  // namespace nor::accounts
