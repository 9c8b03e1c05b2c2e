/*
 * Adds to the report window a picker for the personnel number and a panel that posts account
 * movements for the listed cards. The base window holds the report query and the list it shows;
 * this class adds the widgets and the commands behind them. The panel stays hidden until its menu
 * command shows it. A posting takes the list on screen and the panel's values, gathered by
 * postingRequest(), and hands both to PersonnelAccountPosting, so the report has to be run before
 * anything can be posted.
 */
#include "tfrm_personelrapor.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "personnelpicker.h"
#include "rights.h"
#include "transaction.h"
#include "windowrules.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QKeySequence>

namespace nor::personnel {

// The base class gets its query ready built on the session's default transaction, the same one
// btn_cariyeisleClick() posts on.
Tfrm_personelrapor::Tfrm_personelrapor(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<shell::ReportQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                               personnelReportDefinition()),
                          parent)
{
    setObjectName(QStringLiteral("Tfrm_personelrapor"));
    addPickerButton(QStringLiteral("edt_perkodu2"), QStringLiteral("btn_personelara"),
                    QStringLiteral("Carı Kart Arama"), [this] { btn_personelaraClick(); });

    grp_carihareket = new QGroupBox(QStringLiteral("Secilen Personele Cari Hareket İşle"), this);
    grp_carihareket->setObjectName(QStringLiteral("grp_carihareket"));
    auto* g = new QGridLayout(grp_carihareket);
    rb_borc = new QRadioButton(QStringLiteral("B"), grp_carihareket);
    rb_alacak = new QRadioButton(QStringLiteral("A"), grp_carihareket);
    rb_alacak->setChecked(true);
    // Radio buttons with one parent exclude each other, and all four here sit in grp_carihareket.
    // The two button groups split them into independent pairs; without them, choosing B would also
    // clear the choice between pay and fixed amount.
    auto* side = new QButtonGroup(grp_carihareket);
    side->addButton(rb_borc);
    side->addButton(rb_alacak);
    rb_maas = new QRadioButton(QStringLiteral("Maaş Tutarını Carı Hareket Olarak At"), grp_carihareket);
    rb_tutar = new QRadioButton(QStringLiteral("Belirlenen Tutarı Carı Hareket Olarak At"), grp_carihareket);
    rb_maas->setChecked(true);
    auto* amount = new QButtonGroup(grp_carihareket);
    amount->addButton(rb_maas);
    amount->addButton(rb_tutar);
    edt_tutar = new QLineEdit(grp_carihareket);
    edt_tutar->setObjectName(QStringLiteral("edt_tutar"));
    edt_tarih = new QLineEdit(grp_carihareket);
    edt_tarih->setObjectName(QStringLiteral("edt_tarih"));
    makeTypedBox(edt_tarih);
    edt_not = new QLineEdit(grp_carihareket);
    edt_not->setObjectName(QStringLiteral("edt_not"));
    btn_cariyeisle = new QPushButton(QStringLiteral("Cari Harekete İşle"), grp_carihareket);
    btn_cariyeisle->setObjectName(QStringLiteral("btn_cariyeisle"));
    g->addWidget(rb_borc, 0, 0);
    g->addWidget(rb_alacak, 0, 1);
    g->addWidget(rb_maas, 0, 2);
    g->addWidget(rb_tutar, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tutar"), grp_carihareket), 1, 0);
    g->addWidget(edt_tutar, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tarih"), grp_carihareket), 1, 2);
    g->addWidget(edt_tarih, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Not"), grp_carihareket), 2, 0);
    g->addWidget(edt_not, 2, 1, 1, 3);
    g->addWidget(btn_cariyeisle, 2, 4);
    body()->addWidget(grp_carihareket);
    grp_carihareket->hide();
    connect(btn_cariyeisle, &QPushButton::clicked, this, [this] { btn_cariyeisleClick(); });

    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(tools, QStringLiteral("Secilen Personele Cari Hareket İşleme Özelliğini Ac"),
               [this] { CariHareketIslemeAc1Click(); });
}

void Tfrm_personelrapor::btn_personelaraClick()
{
    const auto pick = pickPersonnel(session(), messages(), this);
    if (!pick) return;
    const QString code = pick->card.text(QStringLiteral("UYENO"));
    // The one picked number goes into both criteria, so picking card 15 leaves 15 in each box and
    // replaces whatever was typed there.
    setCriterionText(QStringLiteral("edt_perkodu1"), code);
    setCriterionText(QStringLiteral("edt_perkodu2"), code);
}

void Tfrm_personelrapor::CariHareketIslemeAc1Click()
{
    grp_carihareket->show();
}

// Passes the boxes on as typed, without parsing or checking them; a bad amount or date comes back
// from the posting as a refused outcome. A false credit means B is chosen, and a false monthlyPay
// means the typed amount is the one chosen.
BulkPostingRequest Tfrm_personelrapor::postingRequest() const
{
    BulkPostingRequest r;
    r.credit = rb_alacak->isChecked();
    r.monthlyPay = rb_maas->isChecked();
    r.amount = edt_tutar->text();
    r.date = edt_tarih->text();
    r.note = edt_not->text();
    return r;
}

// Returns true only when the posting reports itself done. An empty list, a declined question, a
// refusal and a database error all give false.
bool Tfrm_personelrapor::btn_cariyeisleClick()
{
    // Empty SQL text means no report has been run yet; an empty dataset means it found no card.
    // Either way the click ends before the question is put.
    if (shownList().sql.isEmpty() || listDataset().isEmpty()) return false;
    if (!messages().question(PersonnelAccountPosting::kQuestion)) return false;
    Database& db = session().db;
    Transaction& tr = db.defaultTransaction();
    try {
        // Loaded under the posting's own module key and inside the try, so a database error while
        // reading the rights is shown like one from the posting itself.
        const shell::Rights rights =
            shell::RightsService(db, tr).load(session().ctx, PersonnelAccountPosting::kRightsModule);
        const shell::RecordOutcome posted =
            PersonnelAccountPosting(db, tr, session().ctx, rights).post(shownList(), postingRequest());
        if (!posted.done()) {
            if (!posted.message.isEmpty()) messages().warning(posted.message);
            // A refusal names the box at fault by its object name, which is why these strings must
            // stay equal to the names set in the constructor.
            if (posted.field == QLatin1String("edt_tutar")) edt_tutar->setFocus();
            if (posted.field == QLatin1String("edt_tarih")) edt_tarih->setFocus();
            return false;
        }
        messages().information(posted.message);
        if (!posted.notice.isEmpty()) messages().information(posted.notice);
        return true;
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    return false;
}

}  // namespace nor::personnel
