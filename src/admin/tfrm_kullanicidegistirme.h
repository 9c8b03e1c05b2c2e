#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::admin {

/// "Kullanıcı Değiştirme": another user signs in without a restart. The rules are UserChange's.
class Tfrm_kullanicidegistirme : public QDialog {
    Q_OBJECT
public:
    Tfrm_kullanicidegistirme(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "&Tamam": true when the other user signed in (the window then closes).
    bool btn_tamamClick();
    /// A double-click on the name box: the users' names to pick from.
    void edt_kullaniciDblClick();

    /// The distinct-value picker over a column; the program's picker unless a test puts its own.
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;

    QLineEdit* edt_kullanici;
    QLineEdit* edt_sifre;
    QPushButton* btn_tamam;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shell::Session& m_session;
    Messages& m_messages;
};

}  // namespace nor::admin
