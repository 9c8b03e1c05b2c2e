/*
 * Builds the tabbed information dialog and answers double-clicks on three of its labels. QLabel
 * has no double-click signal, so the dialog installs itself as their event filter, and
 * eventFilter() calls the handler of the label that was hit. The web and mail labels end in
 * openWebAddress(); lbl_yonetici looks at the user's rights, then if need be at a typed code, and
 * then calls openDataControlPanel. The constructor fills askCode with an input box, while
 * openDataControlPanel is left for the owner to set.
 */
#include "tfrm_about.h"

#include "aboutadmincode.h"
#include "connectionsettings.h"
#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "rights.h"
#include "urlopener.h"

#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::shell {

const QString Tfrm_about::kMakerName = QStringLiteral("Norelsa Yazılım");
const QString Tfrm_about::kWebAddress = QStringLiteral("https://www.norelsa.com.tr");
const QString Tfrm_about::kMailAddress = QStringLiteral("destek@norelsa.com.tr");

namespace {

// The label and the layout belong to the returned widget and that widget to its parent, so nothing
// here needs deleting by hand.
QWidget* page(QWidget* parent, const QString& text)
{
    auto* w = new QWidget(parent);
    auto* label = new QLabel(text, w);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(label, 1);
    return w;
}

}  // namespace

Tfrm_about::Tfrm_about(Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setWindowTitle(kMakerName);
    // A cancelled box gives the preset text, the same as accepting it untouched, so
    // lbl_yoneticiDoubleClick() needs no path of its own for a cancel: the text goes to verify()
    // like any other.
    askCode = [](QWidget* owner) {
        bool ok = false;
        const QString code = QInputDialog::getText(owner, AboutAdminCode::kInputCaption, AboutAdminCode::kInputPrompt,
                                                   QLineEdit::Password, AboutAdminCode::kInputPreset, &ok);
        return ok ? code : AboutAdminCode::kInputPreset;
    };

    tabs = new QTabWidget(this);
    tabs->setDocumentMode(true);
    tabs->addTab(page(tabs, kMakerName + QStringLiteral("\nMuhasebe, ticari ve üretim yazılımları.")),
                 QStringLiteral("Firma"));
    auto* contact = new QWidget(tabs);
    lbl_web = new QLabel(kWebAddress, contact);
    lbl_mail = new QLabel(kMailAddress, contact);
    // Plain labels made to look like links; the event filter is what makes them respond.
    for (QLabel* l : {lbl_web, lbl_mail}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        l->installEventFilter(this);
    }
    auto* contactLayout = new QVBoxLayout(contact);
    contactLayout->addWidget(new QLabel(QStringLiteral("Web adresi ve e-posta (çift tıklayın):"), contact));
    contactLayout->addWidget(lbl_web);
    contactLayout->addWidget(lbl_mail);
    contactLayout->addStretch(1);
    tabs->addTab(contact, QStringLiteral("İletişim"));
    tabs->addTab(page(tabs, QStringLiteral("Banka hesap bilgileri için lütfen bizimle iletişime geçin.")),
                 QStringLiteral("Banka Bilgileri"));
    tabs->addTab(page(tabs, QStringLiteral("Bu program lisans sözleşmesinin koşullarına göre kullanılır.")),
                 QStringLiteral("Sözleşme"));

    // A child of the dialog and not of a tab page, so it stays at the lower right whichever tab is
    // open.
    lbl_yonetici = new QLabel(QStringLiteral(" . "), this);
    lbl_yonetici->setObjectName(QStringLiteral("lbl_yonetici"));
    lbl_yonetici->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(lbl_yonetici, 0, Qt::AlignRight);
    resize(520, 360);
}

bool Tfrm_about::lbl_yoneticiDoubleClick()
{
    Rights users;
    try {
        // The rights are read at each double-click, not kept from an earlier one, so a change made
        // while the dialog is open counts at the next try.
        users = RightsService(m_session.db, m_session.db.defaultTransaction())
                    .load(m_session.ctx, AboutAdminCode::kUsersModule);
    } catch (const DbError& e) {
        // A failed read is not treated as a lack of rights: the error is told and no code is asked
        // for.
        m_messages.error(e.message());
        return false;
    }
    if (!AboutAdminCode::opensWithoutCode(users)) {
        // With askCode emptied, the preset text is checked in place of a typed one.
        const QString typed = askCode ? askCode(this) : AboutAdminCode::kInputPreset;
        if (!AboutAdminCode(ConnectionSettings::iniPath(m_session.ctx.programyolu)).verify(typed)) {
            m_messages.warning(AboutAdminCode::kWrongCode);
            return false;
        }
    }
    // The panel callback is optional: left unset, the call is skipped and the result is still
    // true.
    if (openDataControlPanel) openDataControlPanel();
    return true;
}

bool Tfrm_about::lbl_webDoubleClick()
{
    return openWebAddress(kWebAddress);
}

bool Tfrm_about::lbl_mailDoubleClick()
{
    // The "mailto:" scheme lets the same opener serve a mail address.
    return openWebAddress(QStringLiteral("mailto:") + kMailAddress);
}

bool Tfrm_about::eventFilter(QObject* watched, QEvent* event)
{
    // The handlers' results are dropped here; returning true keeps the double-click from reaching
    // the label. Other events, and double-clicks on other objects, go on to QDialog.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == lbl_yonetici) {
            lbl_yoneticiDoubleClick();
            return true;
        }
        if (watched == lbl_web) {
            lbl_webDoubleClick();
            return true;
        }
        if (watched == lbl_mail) {
            lbl_mailDoubleClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::shell
