// The prints of the survey window: the survey sheet, the offer and the
// layout the user chooses over the listed surveys.

#include "tfrm_kesif.h"

#include "database.h"
#include "messages.h"
#include "reporterror.h"
#include "reportoutputs.h"
#include "rights.h"
#include "surveyprints.h"
#include "windowcommand.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace nor::contracts {

// Wires the buttons and the report menu to the print handlers. m_outputs is created before any
// handler is connected. The survey sheet has a button and a menu item that share KesifClick, so
// both behave alike.
void Tfrm_kesif::buildPrints(QMenu* reports)
{
    m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    connect(btn_kesif, &QPushButton::clicked, this, [this] { KesifClick(); });
    connect(btn_teklif, &QPushButton::clicked, this, [this] { TeklifClick(); });
    KesifFormuBas1 = reports->addAction(QStringLiteral("Keşif Formu Bas"));
    KesifFormuBas1->setObjectName(QStringLiteral("KesifFormuBas1"));
    connect(KesifFormuBas1, &QAction::triggered, this, [this] { KesifClick(); });
    Raporlama1 = reports->addAction(QStringLiteral("Raporlama"));
    Raporlama1->setObjectName(QStringLiteral("Raporlama1"));
    connect(Raporlama1, &QAction::triggered, this, [this] { outputs().raporlama(); });
    Rapor1 = shell::addWindowCommand(this, reports, QStringLiteral("Rapor"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                     [this] { Rapor1Click(); });
    Rapor1->setObjectName(QStringLiteral("Rapor1"));
}

bool Tfrm_kesif::KesifClick()
{
    return printSurvey(SurveyPrints::kSurveySheet);
}

bool Tfrm_kesif::TeklifClick()
{
    return printSurvey(SurveyPrints::kOffer);
}

// showPrint receives two callbacks: the second opens the layout for the survey's key, the first
// previews the print that came out of it.
bool Tfrm_kesif::printSurvey(const QString& layoutFile)
{
    // Without a record, or with a key of 0 or below, there is no survey to open; the call ends in
    // false without a message.
    if (!hasRecord() || m_row.key <= 0) return false;
    // Copied, so the loader works with the survey that was current at the click.
    const qint64 key = m_row.key;
    return shell::showPrint<SurveyPrint>(
        messages(), [this](SurveyPrint& print) { outputs().preview(print); },
        [this, key, &layoutFile] {
            Database& db = m_session.db;
            auto print =
                SurveyPrints(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu, m_session.ctx.programyolu)
                    .open(layoutFile, key);
            // Another user's change since the list was read.
            if (!print) throw ReportError(ReportError::Kind::Output, SurveyPrints::kGone);
            return print;
        });
}

// The right is checked before the list is read, so a refused user gets the warning and no query
// runs. The surveys come from the book by m_status, not from the rows on screen.
bool Tfrm_kesif::Rapor1Click()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return outputs().rapor(book().list(m_status));
}

}  // namespace nor::contracts
