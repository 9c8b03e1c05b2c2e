/*
 * Composes one e-mail on the first tab and sends it with the SMTP account held on the second. The
 * constructor fills the account boxes from the settings file once; after that BitBtn10Click reads
 * the boxes afresh at each attempt. An attempt passes through the checks, the conversion of the
 * account into sending settings, the SMTP work on another thread, a log entry and the message to
 * the user. A refused or failed attempt leaves the form open with what was typed, so the user can
 * correct it and try again.
 */
#include "tfrm_mailgonder.h"

#include "emailhandover.h"
#include "logincontext.h"
#include "messages.h"
#include "messaginglog.h"
#include "messagingwindowparts.h"
#include "offthread.h"
#include "smtpmail.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace nor::messaging {

const QString Tfrm_mailgonder::kNoRecipient = QStringLiteral("Alıcı E-maili Tanımlanmamış. E-Mailiniz Giriniz.");
const QString Tfrm_mailgonder::kNoBody = QStringLiteral("Mail Aciklaması Yazılmamış.Boş Gönderemezsiniz.");
const QString Tfrm_mailgonder::kSent = QStringLiteral("E-Mail İletilmiştir");

Tfrm_mailgonder::Tfrm_mailgonder(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("Tfrm_mailgonder"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    auto* mailPage = new QWidget(PageControl1);
    auto* mail = new QFormLayout(mailPage);
    edt_mailkonusu = lineEdit(mailPage, "edt_mailkonusu");
    edt_mailaciklama = new QPlainTextEdit(mailPage);
    edt_mailaciklama->setObjectName(QStringLiteral("edt_mailaciklama"));
    edt_alicimaili = lineEdit(mailPage, "edt_alicimaili");
    edt_aliciadi = lineEdit(mailPage, "edt_aliciadi");
    EDT_EK = lineEdit(mailPage, "EDT_EK");
    btn_carikod = button(mailPage, "btn_carikod", QStringLiteral("..."), QStringLiteral("Dosyayı Bul"));
    auto* attachment = new QHBoxLayout;
    attachment->addWidget(EDT_EK, 1);
    attachment->addWidget(btn_carikod);
    mail->addRow(QStringLiteral("Konu"), edt_mailkonusu);
    mail->addRow(QStringLiteral("Acıklama"), edt_mailaciklama);
    mail->addRow(QStringLiteral("E-Mail"), edt_alicimaili);
    mail->addRow(QStringLiteral("Alıcı Adı"), edt_aliciadi);
    mail->addRow(QStringLiteral("Ek"), attachment);
    BitBtn10 = button(mailPage, "BitBtn10", QStringLiteral("&Maili Gönder"));
    BitBtn10->setDefault(true);
    mail->addRow(QString(), BitBtn10);
    PageControl1->addTab(mailPage, QStringLiteral("Mail Gönder"));

    auto* settingsPage = new QWidget(PageControl1);
    auto* settings = new QFormLayout(settingsPage);
    edt_mailserver = lineEdit(settingsPage, "edt_mailserver");
    edt_gorunurisim = lineEdit(settingsPage, "edt_gorunurisim");
    edt_kullanici = lineEdit(settingsPage, "edt_kullanici");
    edt_sifre = lineEdit(settingsPage, "edt_sifre");
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_port = lineEdit(settingsPage, "edt_port");
    edt_kimlikdogrulama = lineEdit(settingsPage, "edt_kimlikdogrulama");
    settings->addRow(QStringLiteral("Mail Giden Sunucusu"), edt_mailserver);
    settings->addRow(QStringLiteral("Mailde Görünen Adınız"), edt_gorunurisim);
    settings->addRow(QStringLiteral("Kullanıcı Adı"), edt_kullanici);
    settings->addRow(QStringLiteral("Şifre"), edt_sifre);
    settings->addRow(QStringLiteral("Port"), edt_port);
    settings->addRow(QStringLiteral("AuthenticationType"), edt_kimlikdogrulama);
    // The mail always goes with what this tab holds; the file is never written,
    // so the button only takes the user back to the mail.
    Button1 = button(settingsPage, "Button1", QStringLiteral("Gecici Olarak Bu Ayarları Kullan"));
    settings->addRow(QString(), Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { PageControl1->setCurrentIndex(0); });
    PageControl1->addTab(settingsPage, QStringLiteral("Ayarlar"));

    // The account: line 6 of the file is the authentication type here.
    EmailDialogSettings account;
    // These two values go in before the file is applied, so that they serve as defaults which the
    // file's own values can replace.
    account.port = QStringLiteral("587");
    account.recipients = QStringLiteral("atNone");
    account.applySettingsFile(session.ctx.programyolu);
    // This switch has no box on the tab, so the member carries it from the file to BitBtn10Click,
    // which builds its account anew from the boxes.
    m_allowPlainText = account.allowPlainText;
    edt_mailserver->setText(account.host);
    edt_gorunurisim->setText(account.displayName);
    edt_kullanici->setText(account.user);
    edt_sifre->setText(account.password);
    edt_port->setText(account.port);
    edt_kimlikdogrulama->setText(account.recipients);

    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    chooseFile = [](QWidget* parent) { return QFileDialog::getOpenFileName(parent, QStringLiteral("Dosyayı Bul")); };
    resize(560, 460);
}

void Tfrm_mailgonder::btn_carikodClick()
{
    // An unset chooser counts like a cancelled dialog: both give an empty path, and EDT_EK then
    // keeps the attachment it had.
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (!path.isEmpty()) EDT_EK->setText(path);
}

bool Tfrm_mailgonder::BitBtn10Click()
{
    // Blanks alone count as empty, here and in the body check below. When both are missing, only
    // the recipient is reported.
    if (edt_alicimaili->text().trimmed().isEmpty()) {
        m_messages.warning(kNoRecipient);
        return false;
    }
    if (edt_mailaciklama->toPlainText().trimmed().isEmpty()) {
        m_messages.warning(kNoBody);
        return false;
    }
    EmailDialogSettings account;
    account.host = edt_mailserver->text();
    account.displayName = edt_gorunurisim->text();
    account.user = edt_kullanici->text();
    account.password = edt_sifre->text();
    account.port = edt_port->text();
    account.allowPlainText = m_allowPlainText;
    EmailSettings settings;
    try {
        // An account that cannot be turned into sending settings ends here with the exception's
        // text; nothing is sent and nothing is logged.
        settings = account.sending();
    } catch (const std::invalid_argument& e) {
        m_messages.error(QString::fromStdString(e.what()));
        return false;
    }
    // What the worker needs is copied out of the boxes here, on the window's thread, because Qt
    // widgets may only be used there. The address and the path lose their surrounding blanks; the
    // subject and the body go as typed.
    EmailHandOver mail;
    mail.Edit5 = edt_alicimaili->text().trimmed();
    mail.Edit6 = edt_mailkonusu->text();
    mail.Memo2 = edt_mailaciklama->toPlainText();
    mail.attachmentPath = EDT_EK->text().trimmed();
    // Disabled while the mail is under way, so that a second click cannot send it twice.
    BitBtn10->setEnabled(false);
    // The lambda holds its own copies of the mail and the settings and touches no widget.
    // Exceptions are turned into text inside it, and an empty text stands for success.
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
    BitBtn10->setEnabled(true);
    const bool sent = failure.isEmpty();
    // Both outcomes are logged, told apart by the last argument, and before the user sees a
    // message box. The account's user name goes into the log, not its password.
    MessagingLog::mail(m_session.ctx, mail.Edit5, mail.Edit6, mail.Memo2, settings.account.user, sent);
    if (!sent) {
        m_messages.error(QStringLiteral("Hata : ") + failure);
        return false;
    }
    m_messages.information(kSent);
    accept();
    return true;
}

}  // namespace nor::messaging
