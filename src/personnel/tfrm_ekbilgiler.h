#pragma once

#include "personnelcards.h"
#include "recordwindow.h"
#include "reportoutputs.h"
#include "stockformfields.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
}

namespace nor::personnel {

/// @brief "PERSONEL MODÜLÜ": the personnel cards of the company, or of one
/// account when the account card opens it: identity, family, education and
/// health notes, salary and bank, the payroll settings every payroll starts
/// from, the account the payrolls post to, the photo and the notes. It opens
/// the account's ledger ("C.H") and its payrolls ("BODRO") and writes the
/// payroll window's parameter rows.
class Tfrm_ekbilgiler : public shell::RecordWindow {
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
    /// The distinct-value picker over a column of the cards: the value, or "-1".
    std::function<std::optional<QString>(const QString& column)> pickValue;

    // Commands, as the buttons and menu items call them.
    void btn_cariaraClick();
    void btn_chClick();
    void btn_bodroClick();
    void btn_resimClick();
    void PersonelBul1Click();
    void BodroEkranParametreleriniYukle1Click();
    /// "Personel Kartı Bas", "Çalışan Vizite Kağıdı", "Eş ve Çocuk Vizite Kağıdı".
    bool yazdir(const QString& layoutFile);
    /// A double-click on a pick-list box.
    void valueDblClick(const QString& column);

    [[nodiscard]] stock::StockFormFields& fields() { return m_fields; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    QTabWidget* PageControl1;
    DataGrid* cxGrid1;
    QLabel* img_resim;
    QPushButton *btn_ch, *btn_bodro, *btn_cariara, *btn_resim, *btn_personelbul;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    [[nodiscard]] std::optional<shell::NotesTarget> notesTarget() override;
    void clearCallerInputs() override;

private:
    void buildPages();
    void buildMenus();
    void applyPageLock();
    void openList(qint64 key = 0);
    void rowChanged();
    void showPicture();
    [[nodiscard]] PersonnelCards cards();
    [[nodiscard]] columns::RecordValues shownCard() const;

    stock::StockFormFields m_fields;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    columns::RecordValues m_new;  ///< the card being entered
};

}  // namespace nor::personnel
