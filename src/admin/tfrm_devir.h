#pragma once

#include "accounttransfer.h"
#include "modulewindow.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

namespace nor::admin {

/// @brief "Devir İşlemleri": carries account cards and their balances from
/// one company of the database into another. Each step is numbered on the
/// page: the source and its filters, the target, the options, the preview,
/// the transfer.
class Tfrm_devir : public shell::ModuleWindow {
    Q_OBJECT
public:
    static const QString kBackupNotice;  ///< shown when the window opens

    Tfrm_devir(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_devir() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The company picker of the "Şirket Kodu Ara " buttons.
    std::function<std::optional<QString>()> chooseCompany;

    /// "Aktarılacakları Görüntüle" of the "Cari" page.
    bool BitBtn2Click();
    /// "CARI KARTLARI Transfer ET".
    bool BitBtn4Click();
    [[nodiscard]] AccountTransferFilter accountFilter() const;

    QTabWidget* pages;
    QLineEdit *edt_sirketkodu1, *edt_Sirketkodu2, *edt_carikod1, *edt_carikod2, *edt_il, *edt_ilgili, *edt_cozelkod1,
        *edt_cozelkod2;
    QComboBox *ComboBox7, *cmb_index1, *edt_Caridurumu, *edt_KAYITTURU, *EDT_PARABIRIMI, *EDT_MUSTERITIPI;
    QCheckBox* CheckBox1;  ///< "Bakiyeleri Aktar"
    QCheckBox* CheckBox2;  ///< "Hedef Şirketteki Tüm Kayıtları Sil"
    QLabel* lbl_kayit_sayisi;
    QTableView* DBGrid1;
    [[nodiscard]] Dataset& Query4() { return *m_preview; }

protected:
    void loadData() override;

private:
    QWidget* buildAccountPage();
    std::unique_ptr<Dataset> m_preview;
    std::unique_ptr<DatasetModel> m_previewModel;
    bool m_noticeShown = false;
};

}  // namespace nor::admin
