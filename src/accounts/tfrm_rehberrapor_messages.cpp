// The account reports window's "Sms Gönder" and "E-mail Gönderme" pages:
// one text message or one e-mail to every listed account.

#include "dataset.h"
#include "messages.h"
#include "messaginglog.h"
#include "offthread.h"
#include "rights.h"
#include "settingsfiles.h"
#include "smsrequests.h"
#include "tfrm_rehberrapor.h"
#include "urlopener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <QThread>

#include <algorithm>
#include <stdexcept>

namespace nor::accounts {

namespace {

// Shown by the SMS send and the one-by-one mail when messageAccounts() comes back empty, which
// covers both a list that was never run and one that ran without finding a card.
const QString kNothingListed = QStringLiteral("Listede Cari Yok. Önce Listeleyiniz.");

// The parent widget owns the box. The name becomes its Qt object name, so findChild and style
// sheet selectors can reach the control by it.
QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

// Needs the frame's tabs and menuBar to exist already, with the "İşlemler" menu on the bar. The
// signal connections are made before the stored account is loaded, so filling the boxes already
// runs the counter.
void Tfrm_rehberrapor::buildSmsPage()
{
    smsPage = new QWidget(tabs);
    smsPage->setObjectName(QStringLiteral("TabSheet4"));
    auto* layout = new QHBoxLayout(smsPage);
    auto* left = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Gönderilecek SMS Metni"), smsPage), 1);
    heading->addWidget(new QLabel(QStringLiteral("Toplam 160 Karekter"), smsPage));
    Label83 = new QLabel(smsPage);
    Label83->setObjectName(QStringLiteral("Label83"));
    Label84 = new QLabel(QStringLiteral("/"), smsPage);
    Label84->setObjectName(QStringLiteral("Label84"));
    Label85 = new QLabel(smsPage);
    Label85->setObjectName(QStringLiteral("Label85"));
    for (QLabel* l : {Label83, Label84, Label85}) heading->addWidget(l);
    left->addLayout(heading);
    Memo2 = new QPlainTextEdit(smsPage);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    left->addWidget(Memo2, 1);
    CheckBox14 = new QCheckBox(QStringLiteral("Mesaja Bakiye Bilgisi Ekle"), smsPage);
    CheckBox14->setObjectName(QStringLiteral("CheckBox14"));
    CheckBox16 = new QCheckBox(QStringLiteral("Cari Ünvan yada İsim kullanma. Direk Mesajı Gönder."), smsPage);
    CheckBox16->setObjectName(QStringLiteral("CheckBox16"));
    left->addWidget(CheckBox14);
    left->addWidget(CheckBox16);
    ProgressBar1 = new QProgressBar(smsPage);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    left->addWidget(ProgressBar1);
    btn_unvansms =
        namedButton(smsPage, "btn_unvansms", QStringLiteral("C A R I   U N V A N A    S M S     G Ö N D E R"));
    btn_yetkilisms =
        namedButton(smsPage, "btn_yetkilisms", QStringLiteral("Y E T KI L I   I S M I N E    S M S     G Ö N D E R"));
    left->addWidget(btn_unvansms);
    left->addWidget(btn_yetkilisms);
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    edt_kullanici = namedEdit(smsPage, "edt_kullanici");
    edt_sifre = namedEdit(smsPage, "edt_sifre");
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_clientkodu = namedEdit(smsPage, "edt_clientkodu");
    ComboBox2 = new QComboBox(smsPage);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The blank entry holds index 0, the one loadSmsAccount() falls back to when the stored
    // operator is not in the box.
    ComboBox2->addItem(QString());
    // The names come from the same operator table that sendListSms() later asks for the kind, so
    // the text of the box can serve as the key.
    ComboBox2->addItems(smsClient.operators().names());
    edt_imza = namedEdit(smsPage, "edt_imza");
    edt_imza->setToolTip(QStringLiteral("Mesaj İceriginin sonuna eklenir."));
    form->addRow(QStringLiteral("Kullanıcı Adı :"), edt_kullanici);
    form->addRow(QStringLiteral("Şifre :"), edt_sifre);
    form->addRow(QStringLiteral("Client Kodu :"), edt_clientkodu);
    form->addRow(QStringLiteral("Operatör :"), ComboBox2);
    form->addRow(QStringLiteral("İmza:"), edt_imza);
    right->addLayout(form);
    BitBtn8 = namedButton(smsPage, "BitBtn8", QStringLiteral("Tamam"));
    right->addWidget(BitBtn8);
    right->addStretch(1);
    layout->addLayout(right, 1);
    tabs->addTab(smsPage, QStringLiteral("Sms Gönder"));

    // The menu is found by its exact caption. Changing that caption in the frame means changing it
    // here too, because the submenu below is added to whatever this search finds.
    QMenu* islemler = nullptr;
    for (QAction* a : menuBar->actions())
        if (a->menu() && a->text() == QStringLiteral("İşlemler")) islemler = a->menu();
    QMenu* smsMenu = islemler->addMenu(QStringLiteral("SMS Uygulamaları Tüm Listeye"));
    addCommand(smsMenu, QStringLiteral("Cari Ünvana Bakiye Mesajı Gönder"), [this] { sendListSms(Greeting::Title); });
    addCommand(smsMenu, QStringLiteral("Yetkili İsme Bakiye Mesajı Gönder"),
               [this] { sendListSms(Greeting::Contact); });
    connect(btn_unvansms, &QPushButton::clicked, this, [this] { sendListSms(Greeting::Title); });
    connect(btn_yetkilisms, &QPushButton::clicked, this, [this] { sendListSms(Greeting::Contact); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] { Memo2Change(); });
    // The signature takes characters away from the room for the message, so typing in it has to
    // recount just as typing in the message does.
    connect(edt_imza, &QLineEdit::textChanged, this, [this] { Memo2Change(); });
    // Assigned while the page is built, so a replacement opener must be put in afterwards or this
    // line overwrites it.
    openAddress = [](const QString& address) { return shell::openWebAddress(address); };
    loadSmsAccount();
    // Qt's textChanged fires only when a text really changes. With no stored signature neither box
    // may have signalled, and the labels would stay blank without this call.
    Memo2Change();
}

// Fills the boxes from the account stored under the program folder. From then on the boxes are
// what counts: smsAccount() reads them and not the stored settings.
void Tfrm_rehberrapor::loadSmsAccount()
{
    const messaging::SmsAccount a = messaging::SmsAccount::stored(session().ctx.programyolu);
    // findText gives -1 for an operator the box does not have; max(0, -1) then selects the blank
    // entry at index 0.
    ComboBox2->setCurrentIndex(std::max(0, ComboBox2->findText(a.provider)));
    edt_kullanici->setText(a.userName);
    edt_sifre->setText(a.password);
    edt_clientkodu->setText(a.clientCode);
    edt_imza->setText(a.signature);
    // Without a signature the message text is left untouched.
    if (!a.signature.isEmpty())
        Memo2->setPlainText(messaging::SmsText::withSignature(Memo2->toPlainText(), a.signature));
}

// Takes a plain copy of the boxes as they stand, so edits count at once without being saved. The
// copy can go to a worker thread, which must not read the widgets itself.
messaging::SmsAccount Tfrm_rehberrapor::smsAccount() const
{
    messaging::SmsAccount a;
    a.provider = ComboBox2->currentText();
    a.userName = edt_kullanici->text();
    a.password = edt_sifre->text();
    a.clientCode = edt_clientkodu->text();
    a.signature = edt_imza->text();
    return a;
}

// The room is the limit less the length of the signature, and the labels turn red once the message
// reaches it. If kLimit is 160 and the signature has 10 characters, the room is 150: a length of
// 149 stays black, 150 is red. The counter only colours the labels; it does not stop a send.
void Tfrm_rehberrapor::Memo2Change()
{
    const int length = messaging::SmsText::count(Memo2->toPlainText());
    const int room = messaging::SmsText::kLimit - static_cast<int>(edt_imza->text().size());
    Label85->setText(QString::number(length));
    Label83->setText(QString::number(room));
    const QString colour = length >= room ? QStringLiteral("color: red") : QStringLiteral("color: black");
    for (QLabel* l : {Label83, Label84, Label85}) l->setStyleSheet(colour);
}

// Reads the list dataset by column name, so it works with whatever columns the list was run with.
// A dataset that is not open gives an empty result, the same as a list without rows, and the
// callers need only one check.
QList<ListedAccount> Tfrm_rehberrapor::messageAccounts()
{
    QList<ListedAccount> accounts;
    Dataset& list = listDataset();
    if (!list.isOpen()) return accounts;
    // Loads the remaining rows first, so that the loop over rowCount() covers the whole list and
    // not just the part fetched for the grid.
    list.fetchAll();
    const auto column = [&list](const char* name) { return list.fieldIndex(QString::fromLatin1(name)); };
    // The columns are looked up once, ahead of the loop. A negative index stands for a column the
    // list does not carry: its text becomes empty and a missing balance becomes 0.
    const int title = column("FIRMA_ADI"), contact = column("YETKILI1"), mobile = column("CEP_TEL"),
              email = column("E_MAIL"), balance = column("BAKIYE"), side = column("DURUM");
    const auto text = [&list](int row, int field) { return field < 0 ? QString() : list.value(row, field).toString(); };
    // The values are matched to ListedAccount by position: title, contact, mobile, e-mail,
    // balance, side. Reordering that struct's fields means reordering them here. Only the side is
    // trimmed.
    for (int row = 0; row < list.rowCount(); ++row)
        accounts.append({text(row, title), text(row, contact), text(row, mobile), text(row, email),
                         balance < 0 ? 0.0 : list.value(row, balance).toDouble(), text(row, side).trimmed()});
    return accounts;
}

// Called as the first step of the sends, before any question or list reading, so a user without
// the right sees just the refusal.
bool Tfrm_rehberrapor::mayUseNetwork()
{
    if (m_rights.has(shell::Right::NETUYGULAMA)) return true;
    messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

// Checks the right, the operator and the list in that order; each failing check warns and returns
// an empty text. Otherwise the listed accounts go through AccountListMessages::sendSms with a
// posting callback and a progress callback, and the summary that was shown is returned, also when
// some messages failed.
QString Tfrm_rehberrapor::sendListSms(Greeting greeting)
{
    if (!mayUseNetwork()) return {};
    const messaging::SmsAccount a = smsAccount();
    const messaging::SmsOperators& ops = smsClient.operators();
    const messaging::SmsOperators::Kind kind = ops.kind(a.provider);
    if (kind == messaging::SmsOperators::Kind::None) {
        messages().warning(messaging::SmsGatewayClient::kNoOperator);
        return {};
    }
    const QList<ListedAccount> accounts = messageAccounts();
    if (accounts.isEmpty()) {
        messages().warning(kNothingListed);
        return {};
    }
    // Besides being passed on to sendSms, this decides the pause between posts, the operator name
    // in the summary and whether a report page is opened afterwards.
    const bool relay = kind == messaging::SmsOperators::Kind::Relay;
    ListSmsOptions options;
    options.greeting = greeting;
    options.balance = CheckBox14->isChecked();
    options.noGreeting = CheckBox16->isChecked();
    // Only the title send paces a relay operator.
    const int pause = relay && greeting == Greeting::Title ? relayPauseMs : 0;

    // Both buttons start this same method, so both are off until the run is over; otherwise a
    // click on either could start a second run over the same list.
    for (QPushButton* b : {btn_unvansms, btn_yetkilisms}) b->setEnabled(false);
    // One step per account, advanced by the last callback given to sendSms.
    ProgressBar1->setRange(0, static_cast<int>(accounts.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const messaging::SmsGatewayClient& client = smsClient;
    const shell::LoginContext& ctx = session().ctx;
    // Each post waits for its reply off the window's thread; the accounts go one after another.
    const messaging::BulkSmsOutcome outcome = AccountListMessages::sendSms(
        accounts, Memo2->toPlainText(), options, relay,
        [&](const QString& numbers, const QString& text) {
            // Post and pause both happen on the worker, as sleeping in the window's thread would
            // freeze the window. The account and texts are captured by value, the client by
            // reference. With the default 2000 ms, 30 paced posts add a full minute to the run.
            const messaging::SmsSendResult r = messaging::runOffThread([&client, a, numbers, text, pause] {
                messaging::SmsSendResult sent = client.send(a, numbers, text);
                if (pause > 0) QThread::msleep(static_cast<unsigned long>(pause));
                return sent;
            });
            // Runs after the worker has returned. Posts that were attempted but failed are logged
            // too, with r.sent telling them apart; a post that was not attempted leaves no entry.
            if (r.attempted) messaging::MessagingLog::sms(ctx, numbers, text, a.userName, r.sent);
            return r;
        },
        [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
    ProgressBar1->hide();
    for (QPushButton* b : {btn_unvansms, btn_yetkilisms}) b->setEnabled(true);
    // Only the reply of the last post is kept, and it replaces what an earlier send or status
    // request left there.
    m_smsReply = QString::fromUtf8(outcome.lastReply);

    const QString name = relay ? ops.relayNames[0] : a.provider;
    const QString summary =
        outcome.summary(name + QStringLiteral(" Operatöründen Mesajlarınız Başarıyla Gönderilmiştir"));
    // A single failure is enough for the error box: 9 sent and 1 failed is reported as an error,
    // with the same summary text that is returned.
    if (outcome.failed == 0)
        messages().information(summary);
    else
        messages().error(summary);
    // The report page is worth opening only if at least one message went out. An operator without
    // a report address gives an empty page, and nothing is opened.
    if (relay && outcome.sent > 0 && openAddress) {
        const QString page = ops.reportUrl(ops.relayIndex(a.provider), a.userName);
        if (!page.isEmpty()) openAddress(page);
    }
    return summary;
}

// Asks with the account typed in the boxes, not the stored one. For any other kind of operator,
// the blank entry included, it returns early and the previous reply stays in m_smsReply.
void Tfrm_rehberrapor::BitBtn8Click()
{
    const messaging::SmsAccount a = smsAccount();
    const messaging::SmsOperators::Kind kind = smsClient.operators().kind(a.provider);
    // The relay operators have no status request.
    if (kind != messaging::SmsOperators::Kind::Mobildev && kind != messaging::SmsOperators::Kind::Ekomesaj) return;
    const messaging::SmsGatewayClient& client = smsClient;
    // The worker only returns the result; the member is assigned back on the calling thread, so
    // smsReply() is not read while it is being written.
    m_smsReply = messaging::runOffThread([&client, a] { return client.accountStatus(a); }).text;
}

// Only builds and connects the page. The recipients box stays empty here and is filled by
// TabSheet5Show(), when a list may exist.
void Tfrm_rehberrapor::buildMailPage()
{
    mailPage = new QWidget(tabs);
    mailPage->setObjectName(QStringLiteral("TabSheet5"));
    auto* form = new QGridLayout(mailPage);
    edt_kime = new QPlainTextEdit(mailPage);
    edt_kime->setObjectName(QStringLiteral("edt_kime"));
    edt_kime->setMaximumHeight(80);
    edt_mailkonusu = namedEdit(mailPage, "edt_mailkonusu");
    EDT_EK = namedEdit(mailPage, "EDT_EK");
    btn_dosyabul = namedButton(mailPage, "btn_dosyabul", QStringLiteral("Dosyayı Bul"));
    edt_mailaciklama = new QTextEdit(mailPage);
    edt_mailaciklama->setObjectName(QStringLiteral("edt_mailaciklama"));
    ComboBox8 = new QComboBox(mailPage);
    ComboBox8->setObjectName(QStringLiteral("ComboBox8"));
    // The entry's text itself is put between the addresses, so an entry must be nothing but the
    // separator. The comma comes first and is therefore the default.
    ComboBox8->addItems({QStringLiteral(","), QStringLiteral(";")});
    BitBtn10 = namedButton(mailPage, "BitBtn10", QStringLiteral("Cari İsimle Tek Tek E-mail Gönder"));
    Button1 = namedButton(mailPage, "Button1", QStringLiteral("Tüm Listeye Tek Seferde Aynı Mail Gönder"));
    // r is the current grid row and is advanced only by the last widget placed in a row, so a
    // label and its box share one.
    int r = 0;
    form->addWidget(new QLabel(QStringLiteral("Kime"), mailPage), r, 0);
    form->addWidget(edt_kime, r++, 1, 1, 3);
    auto* separator = new QHBoxLayout;
    separator->addWidget(new QLabel(QStringLiteral("Mailler Arasında "), mailPage));
    separator->addWidget(ComboBox8);
    separator->addWidget(new QLabel(QStringLiteral("İşareti Koy."), mailPage));
    separator->addStretch(1);
    form->addLayout(separator, r++, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Konu"), mailPage), r, 0);
    form->addWidget(edt_mailkonusu, r++, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Ek"), mailPage), r, 0);
    form->addWidget(EDT_EK, r, 1, 1, 2);
    form->addWidget(btn_dosyabul, r++, 3);
    form->addWidget(new QLabel(QStringLiteral("Acıklama"), mailPage), r, 0, Qt::AlignTop);
    form->addWidget(edt_mailaciklama, r++, 1, 1, 3);
    // r has already moved on: the body text sits in row 4 and r is 5, so r - 1 gives the spare
    // height to the body and not to the progress bar that follows.
    form->setRowStretch(r - 1, 1);
    ProgressBar2 = new QProgressBar(mailPage);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->hide();
    form->addWidget(ProgressBar2, r++, 1, 1, 3);
    form->addWidget(BitBtn10, r, 1);
    form->addWidget(Button1, r, 2, 1, 2);
    tabs->addTab(mailPage, QStringLiteral("E-mail Gönderme"));

    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btn_dosyabul, &QPushButton::clicked, this, [this] { btn_dosyabulClick(); });
    // getOpenFileName returns an empty string on cancel, which btn_dosyabulClick() relies on. As
    // with openAddress, another chooser has to be set after the page is built.
    chooseFile = [](QWidget* parent) { return QFileDialog::getOpenFileName(parent, QStringLiteral("Dosyayı Bul")); };
}

void Tfrm_rehberrapor::TabSheet5Show()
{
    // What the user typed stays.
    if (!edt_kime->toPlainText().isEmpty()) return;
    // The separator is applied only here. Choosing another one, or listing other accounts, changes
    // the box only once it has been cleared and the page is shown again.
    edt_kime->setPlainText(AccountListMessages::recipients(messageAccounts(), ComboBox8->currentText()));
}

void Tfrm_rehberrapor::btn_dosyabulClick()
{
    // A cancelled or unset chooser gives an empty path, and the attachment chosen before is kept.
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (!path.isEmpty()) EDT_EK->setText(path);
}

// Sends one mail after another through a Mailer: the one in sendMail if set, else one built here
// from the stored e-mail settings. Missing right, empty list and a declined question all return an
// empty text; a run that took place returns its summary, failures included.
QString Tfrm_rehberrapor::BitBtn10Click()
{
    if (!mayUseNetwork()) return {};
    const QList<ListedAccount> accounts = messageAccounts();
    if (accounts.isEmpty()) {
        messages().warning(kNothingListed);
        return {};
    }
    // The flag picks the wording: true for one mail per account, false for the single mail to the
    // whole list in Button1Click().
    if (!messages().question(AccountListMessages::mailQuestion(static_cast<int>(accounts.size()), true))) return {};
    AccountListMessages::Mailer mailer = sendMail;
    if (!mailer) {
        // The settings file is read once per run, and the lambda keeps its own copies of settings
        // and login context for all the mails.
        messaging::EmailDialogSettings settings;
        settings.applySettingsFile(session().ctx.programyolu);
        const shell::LoginContext ctx = session().ctx;
        mailer = [settings, ctx](const messaging::EmailHandOver& mail) {
            const messaging::EmailSettings sending = settings.sending();
            // The wait for the server happens off the window's thread.
            const QString failure = messaging::runOffThread([&]() -> QString {
                // The failure leaves the worker as text, an empty one meaning success, so no
                // exception has to cross from one thread to the other.
                try {
                    mail.send(sending);
                } catch (const SmtpError& e) {
                    return e.message();
                } catch (const std::exception& e) {
                    return QString::fromUtf8(e.what());
                }
                return {};
            });
            // Logged before the throw below, so a failed mail gets its entry as well.
            messaging::MessagingLog::mail(ctx, mail.Edit5, mail.Edit6, mail.Memo2, sending.account.user,
                                          failure.isEmpty());
            // A Mailer reports failure by throwing the reason, so the text from the worker is
            // turned back into an exception here, on the calling side.
            if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
        };
    }
    const QString attachment = EDT_EK->text().trimmed();
    // Wraps whichever mailer was chosen, so a replaced sendMail gets the attachment too. It works
    // on a copy because the mail arrives const. The captured references point at locals of this
    // method, so the wrapper must not be kept beyond this call.
    const AccountListMessages::Mailer withAttachment = [&mailer, &attachment](const messaging::EmailHandOver& m) {
        messaging::EmailHandOver mail = m;
        mail.attachmentPath = attachment;
        mailer(mail);
    };
    ProgressBar2->setRange(0, static_cast<int>(accounts.size()));
    ProgressBar2->setValue(0);
    ProgressBar2->show();
    BitBtn10->setEnabled(false);
    // The body is passed as plain text, so formatting made in the rich text box is not sent.
    const ListMailOutcome outcome = AccountListMessages::sendMails(
        accounts, edt_mailkonusu->text(), edt_mailaciklama->toPlainText(), session().ctx.sirketunvani,
        session().ctx.sirketadresi, withAttachment, [this] { ProgressBar2->setValue(ProgressBar2->value() + 1); });
    BitBtn10->setEnabled(true);
    ProgressBar2->hide();
    const QString summary = AccountListMessages::mailSummary(outcome);
    if (outcome.failed == 0)
        messages().information(summary);
    else
        messages().error(summary);
    return summary;
}

// True means the e-mail window was handed the mail, not that it was sent. A missing right, a
// declined question and an unset showMail give false.
bool Tfrm_rehberrapor::Button1Click()
{
    if (!mayUseNetwork()) return false;
    const QList<ListedAccount> accounts = messageAccounts();
    if (!messages().question(AccountListMessages::mailQuestion(static_cast<int>(accounts.size()), false))) return false;
    if (!showMail) return false;
    // The recipients are the text of "Kime" as the user left it; the listed accounts only supply
    // the number in the question.
    showMail(edt_kime->toPlainText(), edt_mailkonusu->text(), EDT_EK->text().trimmed(),
             edt_mailaciklama->toPlainText());
    return true;
}

}  // namespace nor::accounts
