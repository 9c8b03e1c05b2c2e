#pragma once

#include "usermessages.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::messaging {

class Tfrm_mesajuyari;

/// "Mesajlarım": messages between the users. One window per program run,
/// shown modeless; closing it only hides it, and its poll goes on (every
/// 60 s, every 3 s while "Canlı Mesajlaşma" is ticked): every unread message
/// that arrived since the last poll pops up on its own (Tfrm_mesajuyari).
class Tfrm_mesajlar3 : public QDialog {
    Q_OBJECT
public:
    Tfrm_mesajlar3(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_mesajlar3() override;

    /// Choose a correspondent (a double-click in the users list).
    void chooseUser(const QString& code, const QString& name, bool unreadOnly = false);
    /// "G Ö N D E R": true when the message was sent.
    bool sendClick();
    /// The poll (`mesajkontrolet`); the pop-ups it opened.
    QList<Tfrm_mesajuyari*> mesajkontrolet();
    /// "Okundu" on the conversation's current message.
    bool markReadClick();
    /// "Sil" on the conversation's current message.
    bool deleteClick();
    /// "Listele" of the report panel.
    void listeleClick();
    /// "Canlı Mesajlaşma" left: the poll's pace.
    void liveChanged();
    /// After a change of user ("Kullanıcı Değiştir") the one window of the run
    /// shows the user now signed in: its title, the users' list, no
    /// correspondent chosen, the former user's pop-ups closed and the poll
    /// from now on. Nothing happens while the same user is signed in.
    void followUser();

    [[nodiscard]] const QList<UserMessage>& shownConversation() const { return m_conversation; }
    [[nodiscard]] const QDateTime& lastCheck() const { return m_lastCheck; }
    void setLastCheck(const QDateTime& when) { m_lastCheck = when; }
    [[nodiscard]] UserMessages rules() const;

    QMenuBar* menu;  ///< "Gönder" (F5), "Sil" (Ctrl+Del), "Kapat" (Ctrl+K)
    QListWidget* lst_kullanicilar;
    QTableWidget* grd_mesajlar;
    QLabel* lbl_kisi;
    QLabel* lbl_kontrol;
    QPlainTextEdit* Memo1;
    QPushButton* pnl_gonder;
    QCheckBox* chk_canli;
    QListWidget* lst_yenigonderenler;
    QWidget* pnl_rapor;
    QLineEdit* edt_tarih1;
    QLineEdit* edt_tarih2;
    QTableWidget* grd_rapor;
    QPushButton* btn_rapor;
    QTimer* Timer1;

    /// Where pop-ups are shown (non-modal in the program); tests take them.
    std::function<void(Tfrm_mesajuyari&)> showPopup;

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Escape and the like only hide the window too.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadUsers();
    void reload();
    void showList(QTableWidget* grid, const QList<UserMessage>& rows);
    void showSenders(bool shown);

    shell::Session& m_session;
    Messages& m_messages;
    QString m_userCode;  ///< the user whose messages the window shows
    QString m_otherCode, m_otherName;
    bool m_unreadOnly = false;
    bool m_listMode = false;
    bool m_red = false;
    QDateTime m_lastCheck;
    QList<UserMessage> m_conversation;
    QString m_stamp;  ///< the conversation's stamp when it was read
    QList<QPointer<Tfrm_mesajuyari>> m_popups;
    QWidget* m_sendersBox = nullptr;  ///< "Yeni Mesaj Gönderenler" with its list
};

}  // namespace nor::messaging
