#pragma once

#include "blacklist.h"
#include "modulewindow.h"
#include "statementprints.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nor::accounts {

/// "KARA LİSTE": the black list of the company's accounts, entered per
/// operation group and word; the saving windows of the other subsystems ask
/// BlackList when they save. Module key "karaliste".
class Tfrm_karaliste : public shell::ModuleWindow {
    Q_OBJECT
public:
    /// The account chosen in the picker.
    struct PickedAccount {
        QString carikod;
        QString firmaAdi;
        QString ilgili;
    };

    Tfrm_karaliste(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_karaliste() override;

    /// The account picker; Tfrm_firmaadi_ara unless a test puts its own.
    std::function<std::optional<PickedAccount>()> pickAccount;
    /// Shows a prepared print; the preview window unless a test puts its own.
    std::function<void(StatementPrint&)> preview;

    // Handlers, as the menu and the buttons call them.
    bool btn_yeniClick();
    bool btn_kaydetClick();
    void btn_cariaraClick();
    void TumunuListele1Click();
    void BuCariKartaAit1Click();
    bool KaraListeRaporu1Click();

    QPushButton* btn_cariara;
    QLineEdit* edt_carikod;
    QLineEdit* edt_cariunvan;
    QComboBox* cmb_moduladi;
    QComboBox* cmb_listeturu;
    QComboBox* cmb_islemturu;
    QPlainTextEdit* mm_girisnedeni;
    QPlainTextEdit* mm_aciklama;
    QLineEdit* edt_islemtarihi;
    QLineEdit* edt_islemtutari;
    QLineEdit* edt_kullanici;

protected:
    void loadData() override;

private:
    void list(BlackList::Listing listing, const QString& carikod = {});
    void showRow();
    /// The panel as an entry; nothing after a date or amount was refused at its box.
    [[nodiscard]] std::optional<BlackListEntry> readPanel();

    StatementList m_list;
};

}  // namespace nor::accounts
