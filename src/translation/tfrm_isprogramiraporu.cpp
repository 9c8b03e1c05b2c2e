/*
 * Sets up a report window over a work order query and adds what this report has of its own: a menu
 * that prints either of two fixed layouts, and two search buttons beside criterion boxes. Both
 * buttons share one picker, whose title goes into the box the button belongs to.
 */
#include "tfrm_isprogramiraporu.h"

#include "accountpicker.h"
#include "database.h"
#include "workorderreport.h"

#include <QMenuBar>

namespace nor::translation {

Tfrm_isprogramiraporu::Tfrm_isprogramiraporu(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<WorkOrderReportQuery>(session.db, session.db.defaultTransaction(),
                                                                 session.ctx, workOrderReportDefinition()),
                          parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    mnu_ozel = menuBar->addMenu(QStringLiteral("Özel Raporlar"));
    addCommand(mnu_ozel, QStringLiteral("İş Raporu 1"), [this] { yazdir(kWorkReportLayout1); });
    addCommand(mnu_ozel, QStringLiteral("İş Raporu 2"), [this] { yazdir(kWorkReportLayout2); });
    // Reads pickTitle at click time, so it may be set after construction. An empty optional means
    // nothing was chosen.
    const auto title = [this]() -> std::optional<QString> {
        if (pickTitle) return pickTitle();
        // The this-> is needed because the constructor's parameters hide the accessors of the same
        // names.
        const auto card = accounts::pickAccountCodeAndTitle(this->session(), this->messages(), this);
        if (!card) return std::nullopt;
        return card->second;
    };
    addPickerButton(QStringLiteral("edt_cariunvan"), QStringLiteral("btn_musteriara"),
                    QStringLiteral("Müşteri Arama Yap"), [this, title] {
                        if (const auto t = title()) setCriterionText(QStringLiteral("edt_cariunvan"), *t);
                    });
    addPickerButton(QStringLiteral("edt_personeladi"), QStringLiteral("btn_personelara"),
                    QStringLiteral("Personel Arama Yap"), [this, title] {
                        if (const auto t = title()) setCriterionText(QStringLiteral("edt_personeladi"), *t);
                    });
}

}  // namespace nor::translation
