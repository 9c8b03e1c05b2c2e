#pragma once

#include "companyregistry.h"
#include "recordwindow.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor::admin {

/// @brief "Şirket Oluşturma": the companies of the database. A new company
/// may give its creator a full rights set in it; "Şirketin Tüm Kayıtlarını
/// Sil" deletes every record of the company (behind `OZELYETKI2`), after
/// which the company row itself can be deleted.
class Tfrm_sirketgirisi : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_sirketgirisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_sirketgirisi() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The file finder of "Dosyayı Bul"; empty: nothing chosen. Unset: the platform's file dialog.
    std::function<QString()> chooseFile;

    bool btn_silClick() override;
    /// "Özel İşlemler" > "Tüm Şirket Bilgilerini Sil": shows the data deletion's box and button.
    void TumSirketBilgileriniSil1Click();
    /// "Şirketin Tüm Kayıtlarını Sil".
    bool btn_tumkayitlarisilClick();
    /// "Tümünü Göster": the companies marked "GG" too.
    void TumunuGoster1Click();
    /// "Dosyayı Bul".
    void btn_dosyabulClick();

    QLineEdit *edt_sirketkodu, *edt_sirketadi, *edt_aciklama, *edt_unvan, *edt_adres, *edt_vdairesi, *edt_vno,
        *edt_datayolu;
    QCheckBox* chk_haktanimla;  ///< "Yeni Şirkete Tam Yetkili Olarak Hak Tanımla"
    QCheckBox* chk_haksilme;    ///< "Hak Tanımlarını Silme"
    QPushButton* btn_tumkayitlarisil;
    QPushButton* btn_dosyabul;
    QLabel* lbl_datanot;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;

private:
    void buildPanel();
    void list(qint64 key = 0);
    void showCurrent();
    void showNewCompanyControls(bool show);
    [[nodiscard]] CompanyRow rowFromControls() const;
    [[nodiscard]] CompanyRegistry registry();

    bool m_all = false;
};

}  // namespace nor::admin
