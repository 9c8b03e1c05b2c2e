/*
 * Sets up the production report window on top of the general report window, which gets its query
 * from the report definition. The constructor ties three picker buttons to range criteria, one for
 * order numbers and two for account codes. Each picker writes its choice into both ends of a
 * range, so the report narrows to a single order or account.
 */
#include "tfrm_uretimrapor.h"

#include "accountpicker.h"
#include "database.h"
#include "pickerwindow.h"
#include "productionreports.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace nor::production {

Tfrm_uretimrapor::Tfrm_uretimrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                               productionReportDefinition()),
                          parent)
{
    setObjectName(kWindowClass);
    mnu_yazdir->setTitle(QStringLiteral("Özel Raporlar"));
    // Two layouts the installation does not ship: listed, not usable.
    for (const QString& caption :
         {QStringLiteral("Sipariş Bilgili Üretim Raporu"), QStringLiteral("Geniş Alanlı Üretim Raporu")})
        mnu_yazdir->addAction(caption)->setEnabled(false);
    addPickerButton(QStringLiteral("edt_uretimfisno2"), QStringLiteral("btn_uretimara"),
                    QStringLiteral("Üretim Emri Arama"), [this] { btn_uretimaraClick(); });
    addPickerButton(QStringLiteral("edt_uretenkodu2"), QStringLiteral("btn_uretenara"),
                    QStringLiteral("Numune Arama Yap"),
                    [this] { pickAccountInto(QStringLiteral("edt_uretenkodu1"), QStringLiteral("edt_uretenkodu2")); });
    addPickerButton(
        QStringLiteral("edt_sipverenkodu2"), QStringLiteral("btn_sipverenara"), QStringLiteral("Numune Arama Yap"),
        [this] { pickAccountInto(QStringLiteral("edt_sipverenkodu1"), QStringLiteral("edt_sipverenkodu2")); });
}

// A cancelled pick returns before either criterion is touched, so a range typed earlier stays as
// it was.
void Tfrm_uretimrapor::btn_uretimaraClick()
{
    shell::PickerWindow picker(session(), messages(), orderPickerDefinition(), this);
    picker.setObjectName(QStringLiteral("Tfrm_uretimara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return;
    const QString number = row->text(QStringLiteral("URETIMFISNO"));
    // Both ends get the same text: choosing order 120 gives the range 120 to 120.
    setCriterionText(QStringLiteral("edt_uretimfisno1"), number);
    setCriterionText(QStringLiteral("edt_uretimfisno2"), number);
}

// Serves both account ranges; the caller names the two criteria to fill. Without a chosen account
// neither one changes.
void Tfrm_uretimrapor::pickAccountInto(const QString& from, const QString& to)
{
    const auto card = accounts::pickAccount(session(), messages(), this, accounts::AccountPickRequest{});
    if (!card) return;
    setCriterionText(from, card->carikod);
    setCriterionText(to, card->carikod);
}

}  // namespace nor::production
