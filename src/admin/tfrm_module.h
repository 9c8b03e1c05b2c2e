#pragma once

#include "adminpickers.h"
#include "modulewindow.h"
#include "rightsadmin.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

namespace nor::admin {

/// @brief "Moduller": users' rights per module and company. Tab 1 gives a
/// user a complete rights set in a company, tab 2 lists, edits and copies a
/// user's rights rows, tab 3 keeps the module list. Writing rights rows
/// needs `TAMYETKI` here, so nobody raises his own rights.
class Tfrm_module : public shell::ModuleWindow {
    Q_OBJECT
public:
    Tfrm_module(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_module() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The user and company pickers; set to the program's pickers.
    std::function<std::optional<PickedUser>()> chooseUser;
    std::function<std::optional<QString>()> chooseCompany;

    // Tab 1.
    void btn_kullaniciaraClick();
    void btn_sirketaraClick();
    bool btn_haktanimlaClick();
    // Tab 2.
    void btn_kullaniciara2Click();
    void btn_sirketara2Click();
    bool btn_listeleClick();
    bool btn_kaydetClick2();
    bool btn_yenikayitClick();
    bool btn_kayitsilClick();
    void btn_vazgecClick();
    void btn_hedefsirketaraClick();
    bool btn_kopyalaClick();
    void sortRights(const QString& field);
    // Tab 3.
    bool btn_modulkaydetClick();
    bool btn_modulyeniClick();
    bool btn_modulsilClick();

    QTabWidget* tabs;
    QLineEdit *edt_kullanicikodu, *edt_adsoyad, *edt_sirketkodu;
    QRadioButton *rb_yetkisiz, *rb_yetkili, *rb_ozel;
    QList<QCheckBox*> chk_ozel;  ///< "Forma Giriş" … "Özel Yetki 2"
    QLineEdit *edt_kullanicikodu2, *edt_adsoyad2, *edt_sirketkodu2, *edt_hedefsirket;
    QComboBox* cmb_modul;
    QTableView* grid_haklar;
    QLineEdit* edt_satirmodul;     ///< module of the current rights row
    QList<QCheckBox*> chk_haklar;  ///< the 22 flags of the current rights row
    QTableView* grid_moduller;
    QLineEdit *edt_menusu, *edt_modulaciklama;

    [[nodiscard]] Dataset& rightsRows() { return *m_rights; }
    [[nodiscard]] Dataset& modules() { return *m_modules; }
    /// The filling tab 1's choice gives.
    [[nodiscard]] shell::RightsFilling filling() const;

protected:
    void loadData() override;

private:
    QWidget* buildGrantTab();
    QWidget* buildRightsTab();
    QWidget* buildModulesTab();
    [[nodiscard]] RightsAdmin admin();
    [[nodiscard]] RightsListing listing() const;
    void listRights(const QString& order = {});
    void showRightsRow();
    void listModules(const QString& order = {}, qint64 key = 0);
    void showModuleRow();
    bool report(const shell::RecordOutcome& outcome);

    std::unique_ptr<Dataset> m_rights;
    std::unique_ptr<Dataset> m_modules;
    std::unique_ptr<DatasetModel> m_rightsModel;
    std::unique_ptr<DatasetModel> m_modulesModel;
    bool m_newModule = false;
};

}  // namespace nor::admin
