#pragma once

#include "personnelcards.h"
#include "personnelrecordwindow.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace nor::personnel {

/// @brief "PERSONEL MODÜLÜ": the personnel cards of the company, or of one
/// account when the account card opens it: identity, family, education and
/// health notes, salary and bank, the payroll settings every payroll starts
/// from, the account the payrolls post to, the photo and the notes. It opens
/// the account's ledger ("C.H") and its payrolls ("BODRO") and writes the
/// payroll window's parameter rows.
class Tfrm_ekbilgiler : public PersonnelRecordWindow {
    Q_OBJECT
public:
    Tfrm_ekbilgiler(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_ekbilgiler() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// Set by the opener before the window shows; cleared when it closes.
    PersonnelCardInputs inputs;

    /// The account picker; the program's own unless a test puts its own.
    std::function<std::optional<AccountChoice>()> pickAccount;
    /// The personnel picker: the chosen card's key.
    std::function<std::optional<qint64>()> pickCard;

    // Commands, as the buttons and menu items call them.
    void btn_cariaraClick();
    void btn_chClick();
    void btn_bodroClick();
    void btn_resimClick();
    void PersonelBul1Click();
    void BodroEkranParametreleriniYukle1Click();
    /// "Personel Kartı Bas", "Çalışan Vizite Kağıdı", "Eş ve Çocuk Vizite Kağıdı".
    bool yazdir(const QString& layoutFile);

    QTabWidget* PageControl1;
    QLabel* img_resim;
    QPushButton *btn_ch, *btn_bodro, *btn_cariara, *btn_resim, *btn_personelbul;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void loadData() override;
    void clearCallerInputs() override;
    shell::RecordOutcome removeStored(qint64 key) override { return cards().remove(key); }
    void rowChanged() override;

private:
    void buildPages();
    void buildMenus();
    void applyPageLock();
    void openList(qint64 key = 0);
    void showPicture();
    [[nodiscard]] PersonnelCards cards();
};

}  // namespace nor::personnel
