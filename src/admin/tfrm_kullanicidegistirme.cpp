/*
 * Takes a name and a password and passes them to UserChange::signIn together with the session's
 * context. An empty answer means success and closes the dialog as accepted; any other text is
 * shown as a warning and the dialog stays open for another try. The name can be typed, or picked
 * after a double-click.
 */
#include "tfrm_kullanicidegistirme.h"

#include "adminwindowparts.h"
#include "database.h"
#include "logincontext.h"
#include "messages.h"
#include "tfrm_farkliolan.h"
#include "userchange.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace nor::admin {

Tfrm_kullanicidegistirme::Tfrm_kullanicidegistirme(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("Tfrm_kullanicidegistirme"));
    setWindowTitle(QStringLiteral("Kullanıcı Değiştirme"));
    auto* form = new QFormLayout(this);
    edt_kullanici = new QLineEdit(this);
    edt_kullanici->setObjectName(QStringLiteral("edt_kullanici"));
    edt_kullanici->setToolTip(QStringLiteral("Kullanıcı Adını Yazınız"));
    edt_sifre = passwordBox(this, "edt_sifre");
    edt_sifre->setToolTip(QStringLiteral("Şifrenizi Giriniz"));
    form->addRow(QStringLiteral("  Kullanici"), edt_kullanici);
    form->addRow(QStringLiteral("  Sifre"), edt_sifre);
    btn_tamam = okCancelRow(this, form);
    connect(btn_tamam, &QPushButton::clicked, this, [this] { btn_tamamClick(); });
    enterMovesOn(this);
    edt_kullanici->installEventFilter(this);
    // The shell:: prefix matters: inside this lambda the plain name would mean the member being
    // assigned.
    pickDistinctValue = [this](const QString& table, const QString& column) {
        return shell::pickDistinctValue(m_session, m_messages, this, table, column);
    };
}

bool Tfrm_kullanicidegistirme::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the line edit does not also select a word on the
    // double-click.
    if (watched == edt_kullanici && event->type() == QEvent::MouseButtonDblClick) {
        edt_kullaniciDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_kullanicidegistirme::edt_kullaniciDblClick()
{
    if (!pickDistinctValue) return;
    if (const std::optional<QString> name =
            pickDistinctValue(QStringLiteral("elemanlar"), QStringLiteral("KULLANICI_ADI")))
        edt_kullanici->setText(*name);
}

bool Tfrm_kullanicidegistirme::btn_tamamClick()
{
    QString refusal;
    // A database error is reported by the helper and ends the attempt before refusal is looked at;
    // an empty refusal would otherwise pass for success.
    if (!runReportingErrors(m_messages, [&] {
            refusal = UserChange(m_session.db, m_session.db.defaultTransaction())
                          .signIn(edt_kullanici->text(), edt_sifre->text(), m_session.ctx);
        }))
        return false;
    if (!refusal.isEmpty()) {
        // Only the empty-name refusal sends the focus to the name box; the others go to the
        // password box.
        m_messages.warning(refusal);
        (refusal == UserChange::kEmptyName ? edt_kullanici : edt_sifre)->setFocus();
        return false;
    }
    edt_sifre->clear();
    accept();
    return true;
}

}  // namespace nor::admin
