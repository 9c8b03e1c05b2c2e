/*
 * Connects two commands to the job window's menu and one mail action to the vehicle window's
 * button. Each handler takes its input from the window at the moment of the call, so nothing is
 * kept between calls. The mail handlers pass that input to TransportMail and show the text it
 * returns, while the site handler fills a dialog and leaves the rest to it.
 */
#include "jobperiphery.h"

#include "database.h"
#include "dataset.h"
#include "jobsiteinputs.h"
#include "messages.h"
#include "rights.h"
#include "tfrm_araclar.h"
#include "tfrm_nakliye.h"
#include "tfrm_santiye_kaydi.h"
#include "transportmail.h"
#include "vehiclebook.h"
#include "windowcommand.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace nor::transport {

namespace {

// A null pointer or a widget of another class gives an empty string, because both casts then yield
// null.
QString boxText(QWidget* box)
{
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text().trimmed();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText().trimmed();
    return {};
}

// Shows the refusal itself, so a caller only has to return false.
bool allowed(shell::ModuleWindow& window, shell::Right right)
{
    if (window.rights().has(right)) return true;
    window.messages().warning(shell::refusal::kNotAuthorised);
    return false;
}

}  // namespace

void JobPeriphery::addCommands(Tfrm_nakliye& window, QMenu* tools)
{
    Tfrm_nakliye* w = &window;
    shell::addWindowCommand(w, tools, QStringLiteral("Müşteriye E-mail olarak Gönder"), QKeySequence(),
                            [w] { mailToCustomer(*w); });
    shell::addWindowCommand(w, tools, QStringLiteral("Şantiye-Projeye İşle"), QKeySequence(), [w] { postToSite(*w); });
}

bool JobPeriphery::mailToCustomer(Tfrm_nakliye& w)
{
    if (!allowed(w, shell::Right::NETUYGULAMA)) return false;
    const std::optional<columns::RecordValues> job = w.readControls();
    if (!job || !w.dataset().isOpen() || w.dataset().isEmpty()) return false;
    QString outcome;
    if (!runReportingErrors(w.messages(), [&] {
            TransportMail mail(w.session().db, w.session().db.defaultTransaction(), w.session().ctx);
            outcome = mail.sendJob(mail.jobSettings(), *job, boxText(w.editor(QStringLiteral("NAKLIYETURU"))),
                                   boxText(w.editor(QStringLiteral("BASLAMATARIHI"))),
                                   boxText(w.editor(QStringLiteral("BITISTARIHI"))));
        }))
        return false;
    // The result comes back as text, and only kJobSent counts as success; any other text is shown
    // as a warning.
    if (outcome != TransportMail::kJobSent) {
        w.messages().warning(outcome);
        return false;
    }
    w.messages().information(outcome);
    return true;
}

bool JobPeriphery::postToSite(Tfrm_nakliye& w)
{
    if (!w.dataset().isOpen() || w.dataset().isEmpty()) return false;
    const std::optional<columns::RecordValues> job = w.readControls();
    if (!job) return false;
    columns::RecordValues row = *job;
    // The key comes from the dataset's current row and replaces whatever key readControls left in
    // the copy.
    row.key = w.dataset().value(QStringLiteral("KAYITNO")).toLongLong();
    contracts::Tfrm_santiye_kaydi dialog(w.session(), w.messages(), &w);
    dialog.setObjectName(QStringLiteral("Tfrm_santiye_kaydi"));
    dialog.inputs = jobSiteInputs(row);
    // The dialog's result is not looked at, so true means that it was shown, not that anything was
    // booked.
    dialog.exec();
    return true;
}

void JobPeriphery::addVehicleMail(Tfrm_araclar& window)
{
    Tfrm_araclar* w = &window;
    // With the window as context object, Qt drops the connection when the window is destroyed. A
    // second call for the same window would connect again and run the handler twice per click.
    QObject::connect(w->btn_mail, &QPushButton::clicked, w, [w] { mailVehicle(*w); });
}

bool JobPeriphery::mailVehicle(Tfrm_araclar& w)
{
    if (!allowed(w, shell::Right::NETUYGULAMA)) return false;
    if (!w.dataset().isOpen() || w.dataset().isEmpty()) return false;
    TransportMail mail(w.session().db, w.session().db.defaultTransaction(), w.session().ctx);
    TransportMailSettings settings;
    // Settings are loaded and checked before the prompt, so the user isn't asked for an address
    // that could not be used.
    if (!runReportingErrors(w.messages(), [&] { settings = mail.vehicleSettings(); })) return false;
    if (!settings.complete()) {
        w.messages().warning(TransportMail::kSettingsMissing);
        return false;
    }
    // Cancelling returns an empty string, just like confirming an empty field, so both reach
    // sendVehicle as an empty address.
    const QString address =
        QInputDialog::getText(&w, TransportMail::kAddressCaption, kInputLabel, QLineEdit::Normal, {});
    const columns::RecordValues vehicle = VehicleBook::records().fromDataset(w.dataset());
    const QString outcome = mail.sendVehicle(settings, address, vehicle);
    if (outcome != TransportMail::kVehicleSent) {
        w.messages().warning(outcome);
        return false;
    }
    w.messages().information(outcome);
    return true;
}

}  // namespace nor::transport
