#pragma once

#include "quicktask.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::messaging {

/// A staff member chosen for a task: code and "name surname".
struct StaffChoice {
    QString code;
    QString name;
};

/// ".:: Görev Atama ::.": the quick task of a document or card (QuickTask).
class Tfrm_gorevatama : public QDialog {
    Q_OBJECT
public:
    Tfrm_gorevatama(shell::Session& session, Messages& messages, const shell::TaskWindowRequest& request,
                    QWidget* parent = nullptr);

    /// "Görev &Oluştur": the task from the opener's values, then the staff choice.
    void btn_olusturClick();
    /// "Personel Ara".
    void btn_personelaraClick();
    /// "&Görevi Kaydet": true when the task was stored.
    bool btn_kaydetClick();

    [[nodiscard]] const QuickTask& task() const { return m_task; }

    QLineEdit* edt_personeladi;
    QPushButton* btn_personelara;
    QComboBox* cbx_evrakturu;
    QLineEdit* edt_isaciklama;
    QComboBox* cbx_onemseviyesi;
    QLineEdit* edt_evrakno;
    QLabel* lbl_sonuc;
    QPushButton* btn_olustur;
    QPushButton* btn_kaydet;

    /// The user picker; none when the user chose nobody.
    std::function<std::optional<StaffChoice>(QWidget*)> pickStaff;

private:
    shell::Session& m_session;
    Messages& m_messages;
    shell::TaskWindowRequest m_request;
    QuickTask m_task;
};

}  // namespace nor::messaging
