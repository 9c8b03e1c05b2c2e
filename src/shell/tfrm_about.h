#pragma once

#include "logincontext.h"

#include <QDialog>

#include <functional>

class QLabel;
class QTabWidget;

namespace nor {
class Messages;
}

namespace nor::shell {

/// The information window: who makes the program, how to reach them, their
/// bank details and the agreement texts; and, behind a small label, the
/// administrator's door to the data control panel.
class Tfrm_about : public QDialog {
    Q_OBJECT
public:
    static const QString kMakerName;
    static const QString kWebAddress;
    static const QString kMailAddress;

    Tfrm_about(Session& session, Messages& messages, QWidget* parent = nullptr);

    /// Asks for the administrator code (a test answers instead); the preset
    /// text when cancelled.
    std::function<QString(QWidget* parent)> askCode;
    /// Opens the data control panel.
    std::function<void()> openDataControlPanel;

    /// The door: a user with full rights on the users module passes, anyone
    /// else is asked for the administrator code. True when the panel opened.
    bool lbl_yoneticiDoubleClick();
    /// Opens the maker's web address in the browser.
    bool lbl_webDoubleClick();
    /// Opens a new mail to the maker.
    bool lbl_mailDoubleClick();

    QTabWidget* tabs;
    QLabel* lbl_web;
    QLabel* lbl_mail;
    QLabel* lbl_yonetici;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    Messages& m_messages;
};

}  // namespace nor::shell
