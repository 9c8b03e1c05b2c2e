#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nor::admin {

/// A password box: masked, at most `maxLength` characters.
QLineEdit* passwordBox(QDialog* window, const char* name, int maxLength = 10);
/// A box of a form: named, at most `maxLength` characters, under its caption.
QLineEdit* formEdit(QWidget* owner, QFormLayout* form, const char* name, const QString& caption, int maxLength);
/// "&Tamam" and "&Vazgeç" under a form; "&Vazgeç" closes the window. Returns "&Tamam".
QPushButton* okCancelRow(QDialog* window, QFormLayout* form);
/// Enter in a box of the window moves the focus to the next control.
void enterMovesOn(QDialog* window);

}  // namespace nor::admin
