/*
 * Sets up the survey report window and the pickers beside its criteria. The base class receives
 * the query built from surveyReportDefinition; the constructor then attaches a button to a
 * criterion by the box's name. A click opens a picker, and the handler writes the chosen card's
 * code or name back through setCriterionText.
 */
#include "tfrm_kesifraporu.h"

#include "accountpicker.h"
#include "database.h"
#include "reportquery.h"
#include "tfrm_stokadi_arama.h"
#include "userpicker.h"

namespace nor::contracts {

Tfrm_kesifraporu::Tfrm_kesifraporu(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                               surveyReportDefinition()),
                          parent)
{
    setObjectName(kWindowClass);
    // The button sits beside the second customer box, but its handler fills both.
    addPickerButton(QStringLiteral("edt_musterino2"), QStringLiteral("btn_musteriara"),
                    QStringLiteral("Müşteri No Arama"), [this] { btn_musteriaraClick(); });
    addPickerButton(QStringLiteral("edt_kesfegiden"), QStringLiteral("btn_kesfegidenara"),
                    QStringLiteral("Keşfe Giden Arama"), [this] { btn_kesfegidenaraClick(); });
    addPickerButton(QStringLiteral("edt_kombi"), QStringLiteral("btn_stokara"), QStringLiteral("Stok Arama"),
                    [this] { btn_stokaraClick(); });
    addPickerButton(QStringLiteral("edt_kaydialan"), QStringLiteral("btn_yetkiliara"), QStringLiteral("Yetkili Arama"),
                    [this] { btn_yetkiliaraClick(); });
}

void Tfrm_kesifraporu::btn_musteriaraClick()
{
    const auto card = accounts::pickAccount(session(), messages(), this, accounts::AccountPickRequest{});
    if (!card) return;
    // One pick goes into both boxes: choosing code C1 leaves C1 in each, replacing whatever was
    // typed there.
    setCriterionText(QStringLiteral("edt_musterino1"), card->carikod);
    setCriterionText(QStringLiteral("edt_musterino2"), card->carikod);
}

void Tfrm_kesifraporu::btn_kesfegidenaraClick()
{
    const auto card = accounts::pickAccount(session(), messages(), this, accounts::AccountPickRequest{});
    if (!card) return;
    // The same account picker as for the customer, but this criterion takes the account's name and
    // not its code.
    setCriterionText(QStringLiteral("edt_kesfegiden"), card->firmaAdi);
}

void Tfrm_kesifraporu::btn_stokaraClick()
{
    std::optional<QString> name;
    // A set pickStockName replaces the picker window entirely. Either way an empty result leaves
    // name unset, and the box keeps its text.
    if (pickStockName) {
        name = pickStockName();
    } else {
        stock::Tfrm_stokadi_arama picker(session(), messages(), this);
        if (const std::optional<shell::PickedRow> row = picker.pick()) name = row->text(QStringLiteral("MALZEMEADI"));
    }
    if (!name) return;
    setCriterionText(QStringLiteral("edt_kombi"), *name);
}

void Tfrm_kesifraporu::btn_yetkiliaraClick()
{
    const auto user = personnel::pickUser(session(), messages(), this);
    if (!user) return;
    // The criterion is filled with the user's full name, so no user key reaches the report from
    // here.
    setCriterionText(QStringLiteral("edt_kaydialan"), user->fullName());
}

}  // namespace nor::contracts
