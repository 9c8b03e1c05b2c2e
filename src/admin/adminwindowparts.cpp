/*
 * Builds the pieces that small dialogs share: edit boxes, a button row and the handling of Enter.
 * The widgets are created under the given window or owner, which deletes them, so the returned
 * pointers serve for wiring and reading only.
 */
#include "adminwindowparts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace nor::admin {

QLineEdit* passwordBox(QDialog* window, const char* name, int maxLength)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(maxLength);
    return box;
}

QLineEdit* formEdit(QWidget* owner, QFormLayout* form, const char* name, const QString& caption, int maxLength)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    form->addRow(caption, e);
    return e;
}

QPushButton* okCancelRow(QDialog* window, QFormLayout* form)
{
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Tamam"), window);
    ok->setObjectName(QStringLiteral("btn_tamam"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a box would
    // then press it besides moving the focus.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), window);
    cancel->setObjectName(QStringLiteral("btn_vazgec"));
    cancel->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    form->addRow(row);
    // Only this button is wired here; the caller must connect the returned one to its own checks.
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    return ok;
}

void enterMovesOn(QDialog* window)
{
    // The boxes are looked up once, so call this after the last one is created.
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        QObject::connect(box, &QLineEdit::returnPressed, window, [box] {
            if (QWidget* next = box->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
        });
}

}  // namespace nor::admin
