/*
 * Lets the user turn the values of an opener's request into one stored task. The constructor fills
 * the boxes from that request, and m_task carries the state from created to saved. Creating has to
 * come first, since saving does nothing on a task that is not created. A staff choice goes into
 * the task at once, while the texts of the other boxes reach it only during the save.
 */
#include "tfrm_gorevatama.h"

#include "logincontext.h"
#include "messages.h"
#include "messagingwindowparts.h"
#include "taskrecords.h"
#include "userpicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::messaging {

Tfrm_gorevatama::Tfrm_gorevatama(shell::Session& session, Messages& messages, const shell::TaskWindowRequest& request,
                                 QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages), m_request(request), m_task(session.db, session.ctx)
{
    setObjectName(QStringLiteral("Tfrm_gorevatama"));
    setWindowTitle(QStringLiteral(".:: Görev Atama ::."));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* staff = new QHBoxLayout;
    edt_personeladi = lineEdit(this, "edt_personeladi");
    edt_personeladi->setReadOnly(true);
    btn_personelara = button(this, "btn_personelara", QStringLiteral("Personel Ara"));
    staff->addWidget(edt_personeladi, 1);
    staff->addWidget(btn_personelara);
    form->addRow(QStringLiteral("Personel :"), staff);
    cbx_evrakturu = new QComboBox(this);
    cbx_evrakturu->setObjectName(QStringLiteral("cbx_evrakturu"));
    cbx_evrakturu->setEditable(true);
    cbx_evrakturu->setEditText(request.gorev_evrakturu);
    form->addRow(QStringLiteral("Evrak Türü"), cbx_evrakturu);
    edt_isaciklama = lineEdit(this, "edt_isaciklama");
    edt_isaciklama->setMaxLength(150);
    edt_isaciklama->setText(request.gorev_isaciklama);
    form->addRow(QStringLiteral("İş Açıklama"), edt_isaciklama);
    cbx_onemseviyesi = new QComboBox(this);
    cbx_onemseviyesi->setObjectName(QStringLiteral("cbx_onemseviyesi"));
    cbx_onemseviyesi->setEditable(true);
    cbx_onemseviyesi->addItems(taskvalues::importance());
    cbx_onemseviyesi->setCurrentText(taskvalues::kNormal);
    form->addRow(QStringLiteral("Önem S."), cbx_onemseviyesi);
    edt_evrakno = lineEdit(this, "edt_evrakno");
    edt_evrakno->setText(request.gorev_evrakno);
    form->addRow(QStringLiteral("Evrak No"), edt_evrakno);
    layout->addLayout(form);
    lbl_sonuc = new QLabel(this);
    lbl_sonuc->setObjectName(QStringLiteral("lbl_sonuc"));
    layout->addWidget(lbl_sonuc);
    auto* buttons = new QHBoxLayout;
    btn_olustur = button(this, "btn_olustur", QStringLiteral("Görev &Oluştur"));
    btn_kaydet = button(this, "btn_kaydet", QStringLiteral("&Görevi Kaydet"));
    buttons->addWidget(btn_olustur);
    buttons->addStretch();
    buttons->addWidget(btn_kaydet);
    layout->addLayout(buttons);
    connect(btn_olustur, &QPushButton::clicked, this, [this] { btn_olusturClick(); });
    connect(btn_personelara, &QPushButton::clicked, this, [this] { btn_personelaraClick(); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { btn_kaydetClick(); });

    // Default picker, held in a public std::function so that a caller can put another in its
    // place. An empty result means nobody was chosen and leaves both the task and the box as they
    // were.
    pickStaff = [this](QWidget* parent) -> std::optional<StaffChoice> {
        const auto user = personnel::pickUser(m_session, m_messages, parent);
        if (!user) return std::nullopt;
        return StaffChoice{user->code, user->fullName()};
    };
    resize(480, 260);
}

void Tfrm_gorevatama::btn_olusturClick()
{
    if (m_task.isCreated()) return;
    // Built from the request as it arrived, not from the boxes; what the user typed there is taken
    // over in btn_kaydetClick.
    m_task.create(m_request);
    btn_olustur->setEnabled(false);
    // Cancelling this picker does not undo the creation; staff can still be chosen with "Personel
    // Ara".
    btn_personelaraClick();
}

void Tfrm_gorevatama::btn_personelaraClick()
{
    if (!pickStaff) return;
    const std::optional<StaffChoice> chosen = pickStaff(this);
    if (!chosen) return;
    m_task.setStaff(chosen->code, chosen->name);
    edt_personeladi->setText(chosen->name);
    edt_isaciklama->setFocus();
}

bool Tfrm_gorevatama::btn_kaydetClick()
{
    // Leaves without a message when there is nothing to store yet, or when the task is already
    // stored, so a second click cannot write it twice.
    if (!m_task.isCreated() || m_task.isSaved()) return false;
    m_task.setDescription(edt_isaciklama->text());
    m_task.setImportance(cbx_onemseviyesi->currentText());
    m_task.setDocumentKind(cbx_evrakturu->currentText());
    m_task.setDocumentNumber(edt_evrakno->text());
    QString refusal;
    // Two ways to fail: an error ends the run here, while a rule that forbids saving comes back as
    // text in refusal. Both keep the dialog open with its entries for another try.
    if (!runReportingErrors(m_messages, [&] { refusal = m_task.save(); })) return false;
    if (!refusal.isEmpty()) {
        m_messages.warning(refusal);
        return false;
    }
    lbl_sonuc->setText(QuickTask::kSaved);
    // Closes the dialog with the Accepted result, so a caller using exec() can tell a stored task
    // from a dismissed window.
    accept();
    return true;
}

}  // namespace nor::messaging
