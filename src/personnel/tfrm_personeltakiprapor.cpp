/*
 * Opens the attendance report window on the session's default transaction and fills its number
 * criteria from a card picker. The base window runs the report; the code here supplies its query
 * and the "..." button, whose click ends in setCriterionText() for both boxes.
 */
#include "tfrm_personeltakiprapor.h"

#include "database.h"
#include "personnelpicker.h"
#include "personnelreports.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

namespace nor::personnel {

// The menu loop relies on the base constructor having built the actions already. It matches the
// whole caption, so an action worded otherwise keeps its text.
Tfrm_personeltakiprapor::Tfrm_personeltakiprapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                               attendanceReportDefinition()),
                          parent)
{
    setObjectName(QStringLiteral("Tfrm_personeltakiprapor"));
    addPickerButton(QStringLiteral("edt_perkodu2"), QStringLiteral("btn_personelara"),
                    QStringLiteral("Personel Kart Arama"), [this] { btn_personelaraClick(); });
    // The frame's list command keeps its key under this report's caption.
    for (QAction* a : menuBar->actions())
        if (a->text() == QStringLiteral("Listele [F7]")) a->setText(QStringLiteral("Listele -F7 "));
}

void Tfrm_personeltakiprapor::btn_personelaraClick()
{
    const auto pick = pickPersonnel(session(), messages(), this);
    // A cancelled pick leaves both boxes as they were.
    if (!pick) return;
    const QString code = pick->card.text(QStringLiteral("UYENO"));
    setCriterionText(QStringLiteral("edt_perkodu1"), code);
    setCriterionText(QStringLiteral("edt_perkodu2"), code);
}

}  // namespace nor::personnel
