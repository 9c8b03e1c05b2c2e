/*
 * Runs the sign-in. The constructor builds the form, fills in the remembered user name and looks
 * up the default company; btn_faturaaraClick() can replace that company through m_picker.
 * btnOkeyClick() checks name and password through LoginService, and only on success puts the new
 * context into the session, saves the login settings, appends the audit line, emits loggedIn() and
 * closes the dialog. m_company holds the choice in between, so a cancelled or refused login leaves
 * the session's company untouched.
 */
#include "tfrmlogin.h"

#include "companypicker.h"

#include "auditlog.h"
#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "settingsfiles.h"
#include "tfrm_about.h"
#include "urlopener.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "connectionsettings.h"

namespace nor::shell {

TfrmLogin::TfrmLogin(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("N O R E L S A  -  Giriş"));

    auto* logo = new QLabel(QStringLiteral("N O R E L S A"), this);
    logo->setAlignment(Qt::AlignCenter);
    QFont f = logo->font();
    f.setPointSize(f.pointSize() + 10);
    f.setBold(true);
    logo->setFont(f);
    logo->setStyleSheet(QStringLiteral("color: #1d4e89; padding: 18px;"));

    // Read-only, because typed text would not change m_company; the picker sets both together in
    // btn_faturaaraClick().
    edt_sirket = new QLineEdit(m_session.ctx.aktifsirketkodu, this);
    edt_sirket->setReadOnly(true);
    btn_faturaara = new QToolButton(this);
    btn_faturaara->setText(QStringLiteral("..."));
    btn_faturaara->setToolTip(QStringLiteral("Şirket Seç"));
    auto* companyRow = new QHBoxLayout;
    companyRow->addWidget(edt_sirket);
    companyRow->addWidget(btn_faturaara);

    edt_kullanici_adi = new QLineEdit(this);
    edt_kullanici_adi->setMaxLength(20);
    edt_sifre = new QLineEdit(this);
    edt_sifre->setEchoMode(QLineEdit::Password);
    edt_sifre->setMaxLength(30);
    edt_sifre->setToolTip(QStringLiteral("Şifrenizi Giriniz"));
    edt_sifre->setPlaceholderText(QStringLiteral("Şifrenizi Giriniz"));

    lbl_dil = new QLabel(QStringLiteral("Dil"), this);
    // Read at login and on saving even while hidden: unless the user changes it, currentText() is
    // the first item, "Türkçe".
    cmd_dil = new QComboBox(this);
    cmd_dil->addItems(
        {QStringLiteral("Türkçe"), QStringLiteral("English"), QStringLiteral("Français"), QStringLiteral("Deutsch")});

    // The language list shows on request (pop-up menu), as the window always had it.
    lbl_dil->hide();
    cmd_dil->hide();

    btnOkey = new QPushButton(QStringLiteral("&Tamam"), this);
    btnOkey->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    lbl_datayeri = new QLabel(QStringLiteral("Veritabanı : ") + m_session.ctx.datayolu, this);
    lbl_datayeri->setStyleSheet(QStringLiteral("color: gray;"));
    // The maker's contact line: a click opens the about box.
    EsLabel1 = new QLabel(QStringLiteral("<a href='#'>İletişim için Tıkla</a>"), this);
    EsLabel1->setObjectName(QStringLiteral("EsLabel1"));
    EsLabel1->setAlignment(Qt::AlignRight);
    connect(EsLabel1, &QLabel::linkActivated, this, [this] { showAbout(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Şirket"), companyRow);
    form->addRow(QStringLiteral("Kullanıcı Adı"), edt_kullanici_adi);
    form->addRow(QStringLiteral("Şifre"), edt_sifre);
    form->addRow(lbl_dil, cmd_dil);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOkey);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logo);
    layout->addLayout(form);
    layout->addLayout(buttons);
    auto* foot = new QHBoxLayout;
    foot->addWidget(lbl_datayeri, 1);
    foot->addWidget(EsLabel1);
    layout->addLayout(foot);

    connect(btnOkey, &QPushButton::clicked, this, [this] { btnOkeyClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btn_faturaara, &QToolButton::clicked, this, [this] { btn_faturaaraClick(); });
    // Enter in these boxes goes to eventFilter() first, before the dialog's default button can
    // react to it.
    for (QWidget* w : {static_cast<QWidget*>(edt_sirket), static_cast<QWidget*>(edt_kullanici_adi),
                       static_cast<QWidget*>(edt_sifre)})
        w->installEventFilter(this);
    setTabOrder(edt_sirket, edt_kullanici_adi);
    setTabOrder(edt_kullanici_adi, edt_sifre);
    setTabOrder(edt_sifre, btnOkey);
    setTabOrder(btnOkey, btnCancel);
    buildPopupMenu();
    // The last user's name, remembered by the last successful login; the password is never kept.
    if (!m_session.ctx.programyolu.isEmpty())
        edt_kullanici_adi->setText(LoadLoginSettings(m_session.ctx.programyolu).userName);
    // With a remembered name only the password is left to type, so the cursor starts there;
    // otherwise it starts at the name.
    if (edt_kullanici_adi->text().isEmpty())
        edt_kullanici_adi->setFocus();
    else
        edt_sifre->setFocus();

    // The default company until the user picks another.
    try {
        LoginService service(m_session.db, m_session.db.defaultTransaction());
        if (auto c = service.company(m_session.ctx.aktifsirketkodu)) m_company = *c;
    } catch (const DbError&) {
        // The company could not be read: the record carries the code alone, and the window still
        // opens.
        m_company.code = m_session.ctx.aktifsirketkodu;
    }
    // The picker used unless setCompanyPicker() swaps it. btn_faturaaraClick() calls it without a
    // check, so it must not be set empty.
    m_picker = [this](const QList<CompanyRecord>& list) { return pickCompany(m_session, m_messages, this, list); };
}

// The items read the controls and the session when chosen, not when the menu is built, so they act
// on the present values.
void TfrmLogin::buildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Ayarları Kaydet"), this, [this] {
        // Saving can throw; it is caught here because an exception must not travel through Qt's
        // signal handling.
        try {
            SaveLoginSettings(edt_sirket->text(), QString(), edt_kullanici_adi->text(), m_session.ctx.menutipi,
                              cmd_dil->currentText(), m_session.ctx.programyolu);
        } catch (const std::exception& e) {
            m_messages.error(QString::fromStdString(e.what()));
        }
    });
    PopupMenu1->addAction(QStringLiteral("Şirket Sec"), QKeySequence(QStringLiteral("Ctrl+S")), this,
                          [this] { btn_faturaaraClick(); });
    PopupMenu1->addAction(QStringLiteral("Kısa Ana Menu"), QKeySequence(QStringLiteral("Ctrl+1")), this,
                          [this] { m_session.ctx.menutipi = QStringLiteral("MIN"); });
    PopupMenu1->addAction(QStringLiteral("Şifre Karekterlerini Göster"), this,
                          [this] { edt_sifre->setEchoMode(QLineEdit::Normal); });
    PopupMenu1->addAction(QStringLiteral("Dil Seceneklerini Göster"), this, [this] {
        lbl_dil->show();
        cmd_dil->show();
    });
    PopupMenu1->addAction(QStringLiteral("Datayeri dosyasını ac"), this,
                          [this] { openDocument(m_session.ctx.programyolu + QStringLiteral("/datayeri.txt")); });
    PopupMenu1->addAction(QStringLiteral("Hakkımızda"), this, [this] { showAbout(); });
    PopupMenu1->addAction(QStringLiteral("Web Sitemiz"), this, [this] {
        QSettings ini(ConnectionSettings::iniPath(m_session.ctx.programyolu), QSettings::IniFormat);
        openWebAddress(ini.value(QStringLiteral("Genel/WebSitesi")).toString());
    });
    // Every item works from the keyboard too, with the window focused.
    addActions(PopupMenu1->actions());
}

void TfrmLogin::showAbout()
{
    Tfrm_about about(m_session, m_messages, this);
    about.exec();
}

void TfrmLogin::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->exec(event->globalPos());
}

// Makes Enter walk through the form: from the company to the user name, from there to the
// password, and from the password to the login itself.
bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == edt_sifre) {
                btnOkeyClick();
            } else if (watched == edt_kullanici_adi) {
                edt_sifre->setFocus();
            } else {
                // Only edt_sirket is left here; the tab order set in the constructor makes the
                // user name next.
                focusNextChild();
            }
            // Swallows the key. Passed on, it would reach the dialog, whose default button btnOkey
            // would try a login from whichever box has the focus.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true only after the dialog was accepted. A database error or a refusal shows a message,
// returns false and leaves the session's context as it was, with the window open.
bool TfrmLogin::btnOkeyClick()
{
    const QString password = edt_sifre->text();
    // Emptied before the check, so the password does not stay in the box whichever way the login
    // ends; a new try needs it typed again.
    edt_sifre->clear();
    LoginService::Result result;
    try {
        LoginService service(m_session.db, m_session.db.defaultTransaction());
        result = service.authenticate(edt_kullanici_adi->text(), password);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    if (!result.ok()) {
        m_messages.warning(result.message());
        edt_sifre->setFocus();
        return false;
    }
    // The old context goes in as the last argument and the result replaces it. This must come
    // before the saving and the audit line, which read from m_session.ctx.
    m_session.ctx = LoginService::context(result.user, m_company, cmd_dil->currentText(), m_session.ctx);
    try {
        // Without a program folder there is nowhere to save, and the login goes on.
        if (!m_session.ctx.programyolu.isEmpty())
            SaveLoginSettings(edt_sirket->text(), QString(), edt_kullanici_adi->text(), m_session.ctx.menutipi,
                              cmd_dil->currentText(), m_session.ctx.programyolu);
    } catch (const std::exception&) {
        // A folder the user may not write to only means the name is not remembered.
    }
    // The sign-in's audit line; a log that cannot be written is reported, the user is in all the same.
    QString logError;
    if (!AuditLog::append(m_session.ctx.programyolu, AuditLog::kSignIn, m_session.ctx.kullanici,
                          m_session.ctx.aktifsirketkodu, {}, &logError))
        m_messages.error(logError);
    // Directly connected receivers run before the dialog closes and find the context already
    // filled.
    emit loggedIn();
    accept();
    return true;
}

void TfrmLogin::btnCancelClick()
{
    reject();
}

void TfrmLogin::btn_faturaaraClick()
{
    QList<CompanyRecord> list;
    try {
        // Asked for anew at each click; on a database error the earlier choice stays.
        list = LoginService(m_session.db, m_session.db.defaultTransaction()).companies();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    const std::optional<CompanyRecord> chosen = m_picker(list);
    if (!chosen) return;  // a cancelled picker changes nothing
    // Kept here for the login; m_session.ctx has the former company until btnOkeyClick() succeeds.
    m_company = *chosen;
    edt_sirket->setText(chosen->code);
    edt_kullanici_adi->setFocus();
}

}  // namespace nor::shell
