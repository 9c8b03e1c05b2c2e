#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct LoginContext;
struct Session;
}  // namespace nor::shell

/// Small pieces the messaging windows share.
namespace nor::messaging {

class SmsGatewayClient;
struct SmsAccount;

QLineEdit* lineEdit(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});
/// A label that reacts to a click like a link.
QLabel* linkLabel(QWidget* parent, const char* name, const QString& caption);
/// A template library of the notes window ("SMS", "EMAIL"), shown modally.
void showTemplates(shell::Session& session, Messages& messages, QWidget* parent, const QString& word);

/// Sends one message from an SMS window: the operator and hand-over checks,
/// the send off the window's thread with `sendButton` resting meanwhile, the
/// operator's reply into `replyBox`, the log line and the user's message.
/// True when the operator took the message.
bool sendOneSms(const SmsGatewayClient& client, const shell::LoginContext& ctx, Messages& messages,
                const SmsAccount& account, const QString& numbers, const QString& text, QPushButton* sendButton,
                QPlainTextEdit* replyBox);

}  // namespace nor::messaging
