#pragma once

#include "recordwindow.h"
#include "userregistry.h"

class QLineEdit;
class QRadioButton;

namespace nor::admin {

/// @brief "Kullanici Tanımları ": the users. A new user gets a complete
/// rights set in the current company (none or full), a deleted one loses
/// his rights rows in every company. Passwords are typed masked, stored as
/// salted hashes and never shown; an empty password box on a changed user
/// keeps his password.
class Tfrm_kullanici : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_kullanici(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_kullanici() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    bool btn_silClick() override;
    /// Leaving the first-name box: an empty "Kısa Adı" takes the first name.
    void edt_adiExit();

    QLineEdit *edt_kod = nullptr, *edt_adi = nullptr, *edt_soyadi, *edt_departman, *edt_gorevi, *edt_unvani,
              *edt_username, *edt_sifre;
    QRadioButton* rb_yetkisiz;  ///< "Tüm Modullerde Yetkisiz Kullanıcı"
    QRadioButton* rb_tamyetki;  ///< "Tam Yetkili Kullanıcı"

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void list(qint64 key = 0);
    void showCurrent();
    [[nodiscard]] UserRow rowFromControls() const;
    [[nodiscard]] UserRegistry registry();
};

}  // namespace nor::admin
