#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

/// Small pieces the messaging windows share.
namespace nor::messaging {

QLineEdit* lineEdit(QWidget* parent, const char* name);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});
/// A label that reacts to a click like a link.
QLabel* linkLabel(QWidget* parent, const char* name, const QString& caption);
/// A template library of the notes window ("SMS", "EMAIL"), shown modally.
void showTemplates(shell::Session& session, Messages& messages, QWidget* parent, const QString& word);

}  // namespace nor::messaging
