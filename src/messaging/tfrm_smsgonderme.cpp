/*
 * Builds the dialog that sends one SMS text to the numbers typed into it, and runs its buttons.
 * The constructor loads the operators, lays out the widgets, fills the account fields from the
 * settings file and shows the first count; a caller may then pass numbers and text through fill().
 * Sending and the balance query both take a fresh SmsAccount from the fields, so what stands on
 * screen counts, not what the file holds. The balance answer ends in Memo4, in an error message or
 * as a page opened through openAddress.
 */
#include "tfrm_smsgonderme.h"

#include "logincontext.h"
#include "messages.h"
#include "messaginglog.h"
#include "messagingwindowparts.h"
#include "offthread.h"
#include "requests/messagingrequests.h"
#include "smsrequests.h"
#include "urlopener.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::messaging {

// m_client is built before the body runs because the operator box takes its entries from
// m_client.operators().
Tfrm_smsgonderme::Tfrm_smsgonderme(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_client(SmsOperators::load(session.ctx.programyolu), session.ctx.sirketunvani)
{
    setObjectName(QStringLiteral("Tfrm_smsgonderme"));
    setWindowTitle(QStringLiteral("SMS Gönder"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* accountForm = new QFormLayout;
    // The edt_ pointers assigned below are the same widgets that m_accountBoxes holds, so an edit
    // in any of them shows up in account(). Pointing one at another widget would break that link.
    m_accountBoxes = SmsAccountBoxes::make(this, m_client.operators().names(), "edt_operator", true);
    edt_operator = m_accountBoxes.provider;
    edt_kullanici = m_accountBoxes.user;
    edt_sifre = m_accountBoxes.password;
    edt_clientkodu = m_accountBoxes.clientCode;
    edt_imza = m_accountBoxes.signature;
    edt_clientkodu->setToolTip(QStringLiteral("Zorunlu Değildir. Size verilmiş ise giriniz."));
    accountForm->addRow(QStringLiteral("Operatör :"), edt_operator);
    accountForm->addRow(QStringLiteral("Kullanıcı Adı :"), edt_kullanici);
    accountForm->addRow(QStringLiteral("Şifre :"), edt_sifre);
    accountForm->addRow(QStringLiteral("Client Kodu :"), edt_clientkodu);
    top->addLayout(accountForm, 1);
    Memo4 = new QPlainTextEdit(QStringLiteral("Hesap Durumu"), this);
    Memo4->setObjectName(QStringLiteral("Memo4"));
    Memo4->setReadOnly(true);
    Memo4->setMaximumHeight(110);
    top->addWidget(Memo4, 1);
    layout->addLayout(top);

    auto* tools = new QHBoxLayout;
    btn_kaydet = button(this, "btn_kaydet", QStringLiteral("Ayarlar"), QStringLiteral("Ayarları Kaydet"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("Şablonlar"), QStringLiteral("Sms Şablonları"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("Kalan Sms"), QStringLiteral("Kalan Sms Göster"));
    for (QPushButton* b : {btn_kaydet, BitBtn1, BitBtn2}) tools->addWidget(b);
    tools->addStretch();
    layout->addLayout(tools);

    auto* message = new QFormLayout;
    edt_cepnolari = lineEdit(this, "edt_cepnolari");
    edt_cepnolari->setToolTip(QStringLiteral("Birden fazla ise numaralar arasında ; kullanın"));
    message->addRow(QStringLiteral("Cep Telefonu :"), edt_cepnolari);
    layout->addLayout(message);
    layout->addWidget(new QLabel(QStringLiteral("Mesaj İçeriği"), this));
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    layout->addWidget(Memo3, 1);
    auto* counter = new QHBoxLayout;
    Label11 = new QLabel(QStringLiteral("0"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label8 = new QLabel(QStringLiteral("/"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label6 = new QLabel(QString::number(SmsText::kLimit), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    counter->addStretch();
    for (QLabel* l : {Label11, Label8, Label6}) counter->addWidget(l);
    layout->addLayout(counter);
    auto* signature = new QFormLayout;
    edt_imza->setToolTip(QStringLiteral("Mesaj İceriginin sonuna eklenir."));
    signature->addRow(QStringLiteral("Gönderen :"), edt_imza);
    layout->addLayout(signature);
    btn_gonder = button(this, "btn_gonder", QStringLiteral("&Mesajı Gönder"));
    layout->addWidget(btn_gonder, 0, Qt::AlignRight);

    connect(btn_gonder, &QPushButton::clicked, this, [this] { btn_gonderClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Memo3, &QPlainTextEdit::textChanged, this, [this] { updateCounter(); });
    connect(edt_imza, &QLineEdit::editingFinished, this, [this] { updateCounter(); });

    SmsAccount a;
    a.applySettingsFile(m_session.ctx.programyolu);
    m_accountBoxes.show(a);
    // The connection to textChanged has not fired for the empty Memo3, so the first count needs
    // this direct call.
    updateCounter();

    // A public function object, so a caller can put its own opener in place. The test looks only
    // at the start of the text, in any letter case: one starting with "HTTPS:" goes to the
    // browser, a path such as "C:/prog/smsbilgisi.txt" to the desktop.
    openAddress = [](const QString& address) {
        return address.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? shell::openWebAddress(address)
                                                                              : shell::openDocument(address);
    };
    resize(560, 520);
}

// Replaces both fields rather than adding to them. The signature is taken from edt_imza as it
// stands at this call, and the constructor has already filled that field; the change to Memo3
// refreshes the counter through textChanged.
void Tfrm_smsgonderme::fill(const shell::SmsWindowRequest& request)
{
    edt_cepnolari->setText(request.edt_cepnolari);
    Memo3->setPlainText(SmsText::withSignature(request.Memo3, edt_imza->text()));
}

SmsAccount Tfrm_smsgonderme::account() const
{
    return m_accountBoxes.account();
}

void Tfrm_smsgonderme::updateCounter()
{
    showSmsCount(Memo3->toPlainText(), Label11, Label8, Label6);
}

// Account, numbers and text are read once, before the send starts. When sendOneSms returns false
// the dialog stays open with its fields, so the user can correct them and try again.
bool Tfrm_smsgonderme::btn_gonderClick()
{
    const SmsAccount a = account();
    const QString numbers = edt_cepnolari->text();
    const QString text = Memo3->toPlainText();
    if (!sendOneSms(m_client, m_session.ctx, m_messages, a, numbers, text, btn_gonder, Memo4)) return false;
    accept();
    return true;
}

// The file is created empty when missing, so that the editor has something to open. The
// constructor is the one place here that reads the settings, so edits made in the editor reach the
// fields when the dialog is next created.
void Tfrm_smsgonderme::btn_kaydetClick()
{
    const QString path = SmsAccount::settingsFilePath(m_session.ctx.programyolu);
    if (!QFile::exists(path)) {
        // A new settings file holds a password: only its owner reads it.
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.close();
    }
    // Stands outside the test above, so a file that already existed is narrowed to its owner too,
    // before it is opened.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (openAddress) openAddress(path);
}

void Tfrm_smsgonderme::BitBtn1Click()
{
    showTemplates(m_session, m_messages, this, QStringLiteral("SMS"));
}

void Tfrm_smsgonderme::BitBtn2Click()
{
    // Widgets may be read only on the window's thread, so the account is taken here and copied
    // into the task. The client goes by reference and must outlive the task.
    const SmsAccount a = account();
    const SmsGatewayClient& client = m_client;
    const SmsReportResult r = runOffThread([&client, a] { return client.accountStatus(a); });
    // A report page wins over the ok flag: when one is given, neither the error nor the text is
    // shown.
    if (!r.reportPage.isEmpty()) {
        if (openAddress) openAddress(r.reportPage);
        return;
    }
    if (!r.ok) {
        m_messages.error(r.text);
        return;
    }
    Memo4->setPlainText(r.text);
}

}  // namespace nor::messaging
