/*
 * Drives a dialog that sends one mail. The constructor fills the account boxes from the settings
 * file, fill lays a caller's mail over the mail boxes, and btn_gonderClick copies the boxes into
 * plain values before the SMTP work starts on another thread. The widgets stay with the calling
 * thread, which reads them before the send and updates them once the result is back. That result
 * is a string, empty for a sent mail, and it decides the log entry, the progress window and the
 * label below the body.
 */
#include "tfrm_emailgonderme.h"

#include "emailhandover.h"
#include "logincontext.h"
#include "messages.h"
#include "messaginglog.h"
#include "messagingwindowparts.h"
#include "offthread.h"
#include "requests/messagingrequests.h"
#include "tfrm_maildurumu.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace nor::messaging {

const QString Tfrm_emailgonderme::kSent = QStringLiteral(" Email Başarıyla Gönderildi. ");

// m_progress is created before the body runs, so the button handlers can use it without a null
// test.
Tfrm_emailgonderme::Tfrm_emailgonderme(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_progress(new Tfrm_maildurumu(this))
{
    setObjectName(QStringLiteral("Tfrm_emailgonderme"));
    setWindowTitle(QStringLiteral("E-Mail Gönder"));
    auto* layout = new QVBoxLayout(this);
    auto* account = new QFormLayout;
    edt_mailserver = lineEdit(this, "edt_mailserver");
    edt_port = lineEdit(this, "edt_port");
    edt_kullanici = lineEdit(this, "edt_kullanici");
    edt_sifre = lineEdit(this, "edt_sifre");
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_gorunurisim = lineEdit(this, "edt_gorunurisim");
    account->addRow(QStringLiteral("Sunucu :"), edt_mailserver);
    account->addRow(QStringLiteral("Port :"), edt_port);
    account->addRow(QStringLiteral("Kullanıcı Adı :"), edt_kullanici);
    account->addRow(QStringLiteral("Parola :"), edt_sifre);
    account->addRow(QStringLiteral("Gönderen :"), edt_gorunurisim);
    layout->addLayout(account);

    auto* mail = new QFormLayout;
    Edit5 = new QPlainTextEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setMaximumHeight(60);
    Edit6 = lineEdit(this, "Edit6");
    Edit7 = lineEdit(this, "Edit7");
    Edit7->setReadOnly(true);
    lbl_ek = new QLabel(QStringLiteral("Ek :"), this);
    mail->addRow(QStringLiteral("E-mail :"), Edit5);
    mail->addRow(QStringLiteral("Konu :"), Edit6);
    mail->addRow(lbl_ek, Edit7);
    layout->addLayout(mail);
    auto* links = new QHBoxLayout;
    auto* Label8 = linkLabel(this, "Label8", QStringLiteral("( Dosya Eklemek için Tıklayın )"));
    auto* Label10 = linkLabel(this, "Label10", QStringLiteral("Mail Şablonları"));
    connect(Label8, &QLabel::linkActivated, this, [this] { Label8Click(); });
    connect(Label10, &QLabel::linkActivated, this, [this] { Label10Click(); });
    links->addWidget(Label8);
    links->addStretch();
    links->addWidget(Label10);
    layout->addLayout(links);
    layout->addWidget(new QLabel(QStringLiteral("Mesaj İçeriği"), this));
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    layout->addWidget(Memo2, 1);
    Label12 = new QLabel(kSent, this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->hide();
    layout->addWidget(Label12);
    auto* buttons = new QHBoxLayout;
    Button2 = button(this, "Button2", QStringLiteral("Durumu Görüntüle"));
    btn_gonder = button(this, "btn_gonder", QStringLiteral("Gönder"));
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(btn_gonder);
    layout->addLayout(buttons);
    connect(btn_gonder, &QPushButton::clicked, this, [this] { btn_gonderClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // The settings file gives the starting text of the boxes. The send reads the boxes again, so
    // what the user changes here counts for the mail.
    EmailDialogSettings s;
    s.applySettingsFile(m_session.ctx.programyolu);
    edt_mailserver->setText(s.host);
    edt_gorunurisim->setText(s.displayName);
    edt_kullanici->setText(s.user);
    edt_sifre->setText(s.password);
    edt_port->setText(s.port);
    Edit5->setPlainText(s.recipients);
    // This flag has no box of its own. It is kept so that btn_gonderClick can put it back into the
    // account it builds.
    m_allowPlainText = s.allowPlainText;
    showAttachment();

    // A cancelled file dialog returns an empty string, which Label8Click takes as no choice.
    chooseFile = [](QWidget* parent) { return QFileDialog::getOpenFileName(parent, QStringLiteral("Dosya Ekle")); };
    resize(560, 520);
}

// An empty field of the request keeps what its box holds. The recipients are the exception: with
// replacesRecipient set, an empty Edit5 clears the addresses that came from the settings.
void Tfrm_emailgonderme::fill(const shell::EmailWindowRequest& request)
{
    if (!request.Edit5.isEmpty() || request.replacesRecipient) Edit5->setPlainText(request.Edit5);
    if (!request.Edit6.isEmpty()) Edit6->setText(request.Edit6);
    if (!request.Edit7.isEmpty()) Edit7->setText(request.Edit7);
    if (!request.Memo2.isEmpty()) Memo2->setPlainText(request.Memo2);
    showAttachment();
}

void Tfrm_emailgonderme::showAttachment()
{
    const bool any = !Edit7->text().isEmpty();
    Edit7->setVisible(any);
    lbl_ek->setVisible(any);
}

// Returns false for a missing recipient, refused settings or a failed send. The first two return
// before anything is sent, so they leave no log entry.
bool Tfrm_emailgonderme::btn_gonderClick()
{
    EmailDialogSettings account;
    account.host = edt_mailserver->text();
    account.displayName = edt_gorunurisim->text();
    account.user = edt_kullanici->text();
    account.password = edt_sifre->text();
    account.port = edt_port->text();
    account.allowPlainText = m_allowPlainText;
    EmailHandOver mail;
    mail.Edit5 = Edit5->toPlainText();
    mail.Edit6 = Edit6->text();
    mail.Memo2 = Memo2->toPlainText();
    mail.attachmentPath = Edit7->text();

    // The label and the progress text of an earlier send are cleared first, so they cannot pass
    // for the result of this one.
    Label12->hide();
    m_progress->clear();
    if (mail.recipients().isEmpty()) {
        m_messages.warning(EmailHandOver::kNoRecipient);
        return false;
    }
    EmailSettings settings;
    // The settings are checked while the button is still enabled and the progress window
    // untouched, so a refusal has nothing to restore.
    try {
        settings = account.sending();
    } catch (const std::invalid_argument& e) {
        m_messages.error(QString::fromStdString(e.what()));
        return false;
    }

    m_progress->show();
    m_progress->status(QStringLiteral("%1 sunucusuna bağlanılıyor...").arg(settings.account.host));
    btn_gonder->setEnabled(false);
    // The lambda holds copies of mail and settings, so the worker reads no widget. Exceptions
    // become text inside it, and the empty string stands for success.
    const QString failure = runOffThread([mail, settings]() -> QString {
        try {
            mail.send(settings);
            return {};
        } catch (const SmtpError& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromStdString(e.what());
        }
    });
    btn_gonder->setEnabled(true);
    const bool sent = failure.isEmpty();
    // Logged before the branch, so a failed attempt is recorded too, with sent false.
    MessagingLog::mail(m_session.ctx, mail.Edit5, mail.Edit6, mail.Memo2, settings.account.user, sent);
    if (!sent) {
        // The progress window stays up with the reason until the user closes it.
        m_progress->failure(failure);
        m_messages.error(QStringLiteral("Hata : ") + failure);
        return false;
    }
    m_progress->status(QStringLiteral("Gönderildi, bağlantı kapatıldı."));
    Label12->show();
    // m_progress is the context of the timer: if the window is destroyed within the second, the
    // call is dropped.
    QTimer::singleShot(1000, m_progress, &QWidget::hide);
    return true;
}

void Tfrm_emailgonderme::Button2Click()
{
    m_progress->setVisible(!m_progress->isVisible());
}

// The chosen path replaces the earlier one, which keeps the mail at one attachment; a cancelled
// choice leaves it as it was.
void Tfrm_emailgonderme::Label8Click()
{
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (path.isEmpty()) return;
    Edit7->setText(path);
    showAttachment();
}

void Tfrm_emailgonderme::Label10Click()
{
    showTemplates(m_session, m_messages, this, QStringLiteral("EMAIL"));
}

void Tfrm_emailgonderme::closeEvent(QCloseEvent* event)
{
    // A closed dialog can be shown again, and the confirmation of the last mail must not be there
    // then.
    Label12->hide();
    QDialog::closeEvent(event);
}

}  // namespace nor::messaging
