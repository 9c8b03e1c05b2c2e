/*
 * Builds the password window and carries a change through from the three boxes to the database.
 * The typed texts go to PasswordChange together with the signed-in user's code from the session,
 * and its Result decides what follows. A refusal shows the message and keeps the window open,
 * while a success empties the boxes and accepts the dialog.
 */
#include "tfrm_sifredegistirme.h"

#include "adminwindowparts.h"
#include "database.h"
#include "logincontext.h"
#include "messages.h"
#include "passwordchange.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nor::admin {

Tfrm_sifredegistirme::Tfrm_sifredegistirme(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("Tfrm_sifredegistirme"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    auto* form = new QFormLayout(this);
    // Every password box is masked, the old one too. The old box takes any
    // length: a password set at the first start may be longer than ten.
    edt_eskisifre = passwordBox(this, "edt_eskisifre", 32767);
    edt_yenisifre = passwordBox(this, "edt_yenisifre");
    edt_yenisifre2 = passwordBox(this, "edt_yenisifre2");
    form->addRow(QStringLiteral("  Eski Şifreniz"), edt_eskisifre);
    form->addRow(QStringLiteral("  Yeni Şifre"), edt_yenisifre);
    form->addRow(QStringLiteral("  Yeni Şifre (Tekrar)"), edt_yenisifre2);
    form->addRow(new QLabel(QStringLiteral("En Fazla 10 Karekter"), this));
    btn_tamam = okCancelRow(this, form);
    connect(btn_tamam, &QPushButton::clicked, this, [this] { btn_tamamClick(); });
    enterMovesOn(this);
}

bool Tfrm_sifredegistirme::btn_tamamClick()
{
    PasswordChange::Result r;
    // The lambda fills r by reference, so r may be read only after a true return; on false the
    // window stays open with the typed texts intact.
    if (!runReportingErrors(m_messages, [&] {
            r = PasswordChange(m_session.db, m_session.db.defaultTransaction())
                    .change(m_session.ctx.kullanicikodu, edt_eskisifre->text(), edt_yenisifre->text(),
                            edt_yenisifre2->text());
        }))
        return false;
    if (!r.changed()) {
        m_messages.warning(r.message);
        // Repeat and New have their own boxes, and any other focus value lands on the old
        // password.
        QLineEdit* box = r.focus == PasswordChange::Box::Repeat ? edt_yenisifre2
                         : r.focus == PasswordChange::Box::New  ? edt_yenisifre
                                                                : edt_eskisifre;
        box->setFocus();
        return false;
    }
    // Cleared before the message appears, so no password stays in the boxes while it is shown or
    // after the window closes.
    for (QLineEdit* box : {edt_eskisifre, edt_yenisifre, edt_yenisifre2}) box->clear();
    m_messages.information(r.message);
    accept();
    return true;
}

}  // namespace nor::admin
