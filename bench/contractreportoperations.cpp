/*
 * Times one listing in the contract report window against the same figures read and drawn by plain
 * statements. The window side runs in three steps: a fresh window is opened and its criteria
 * filled in, the listing is run and painted, and the window is destroyed. The bare side binds the
 * same company, dates, state and salesman to its own SQL. Both take the criteria from members that
 * choose() fills once, so their digests describe the same contracts. The timed step for the window
 * uses the pointer set in its preparation and can't run without it.
 */
#include "contractreportoperations.h"

#include "benchdocuments.h"
#include "benchmeasure.h"
#include "reportfirstscreen.h"

#include "contractbook.h"
#include "contractreports.h"
#include "displayformat.h"
#include "messages.h"
#include "query.h"
#include "tfrm_sozlesmerapor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace nor::bench {

namespace {

// One text serves the search for the salesman, the window's state box and the bare statement, so
// all three filter on the same state. It is set during static initialisation, so states() has to
// work that early.
const QString kState = contracts::ContractBook::states().last();  // "17 TAMAMLANDI"

// Shared by the row statement and the totals statement so that both cover the same contracts. The
// five marks are bound by position, both dates belong to the range, and the leading space
// separates it from the select list put in front.
const QString kWhere = QStringLiteral(
    " from sozlesme where sirketkodu = ? and sozlesmetarihi >= ? and sozlesmetarihi <= ? and sonuc = ? and "
    "yetkili = ?");

}  // namespace

// The window is built from the session and the message recorder, so they are declared first:
// members are created in this order and destroyed in reverse, and both outlive the window.
struct ContractReportOperations::OpenWindow {
    shell::Session session;
    RecordedMessages messages;
    std::unique_ptr<contracts::Tfrm_sozlesmerapor> window;
    OpenWindow(Database& db, const shell::LoginContext& ctx)
        : session{db, ctx}, window(std::make_unique<contracts::Tfrm_sozlesmerapor>(session, messages))
    {
        window->show();
        // As maximised on the 1280x900 screen the bare side paints for.
        window->setWindowState(Qt::WindowNoState);
        window->resize(kReportScreen);
        // Delivers the pending show, resize and layout events now, so that they don't fall into
        // the listing's time.
        QApplication::processEvents();
    }
};

ContractReportOperations::ContractReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                                   shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

// Defined here because deleting through the unique_ptr needs the complete OpenWindow, which the
// header only declares.
ContractReportOperations::~ContractReportOperations() = default;

QList<BenchOperation> ContractReportOperations::operations()
{
    return {filtered()};
}

// Both sides call this before their run. The first call fills the members and later ones return at
// once, with a valid m_to as the sign that the choice is made.
void ContractReportOperations::choose()
{
    if (m_to.isValid()) return;
    const QDate last =
        Query::scalar(m_db, m_tr, QStringLiteral("select max(sozlesmetarihi) from sozlesme where sirketkodu = :s"),
                      {{QStringLiteral("s"), m_landmarks.company}})
            .toDate();
    require(last.isValid(), QStringLiteral("Sözleşme Raporu: the company has no contract (bench_generate "
                                           "--add-contracts adds them)"));
    // With a last contract on 17 March 2024 this gives 17 March 2023, so the range runs from 1 to
    // 31 March 2023. Stepping a month on and a day back finds the month's end whatever its length.
    const QDate month = last.addYears(-1);
    m_from = QDate(month.year(), month.month(), 1);
    m_to = m_from.addMonths(1).addDays(-1);
    // The name as second sort key settles ties, so equal counts still give the same salesman on
    // every start.
    m_salesman = Query::scalar(m_db, m_tr,
                               QStringLiteral("select first 1 yetkili from sozlesme where sirketkodu = :s and "
                                              "sozlesmetarihi >= :a and sozlesmetarihi <= :b and sonuc = :d group by "
                                              "yetkili order by count(*) desc, yetkili"),
                               {{QStringLiteral("s"), m_landmarks.company},
                                {QStringLiteral("a"), QDateTime(m_from, QTime(0, 0))},
                                {QStringLiteral("b"), QDateTime(m_to, QTime(0, 0))},
                                {QStringLiteral("d"), kState}})
                     .toString()
                     .trimmed();
    require(!m_salesman.isEmpty(), QStringLiteral("Sözleşme Raporu: no finished contract in the month"));
}

BenchOperation ContractReportOperations::filtered()
{
    BenchOperation op;
    op.name = QStringLiteral("contract_report_filtered");
    op.caption = QStringLiteral("\"Sözleşme Raporu\" first screen, a month, a state and a salesman, with totals");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Listele\" on the open \"Sözleşme Raporu\" (opened outside the time) with a month of contract dates "
        "a year before the company's last contract, the state \"17 TAMAMLANDI\" and the month's busiest salesman, to "
        "the painting of the list, its count and its seven totals; bare: the first screen of those contracts through "
        "the (company, contract date) index and one statement for the count and the seven sums, the list's headings, "
        "the visible cells, count and sums drawn as plain text");
    op.beforeOurs = [this] {
        choose();
        m_window = std::make_unique<OpenWindow>(m_db, m_ctx);
        contracts::Tfrm_sozlesmerapor& w = *m_window->window;
        w.edits.value(QStringLiteral("edt_sozlesmetarihi1"))->setText(displayformat::formatDate(m_from));
        w.edits.value(QStringLiteral("edt_sozlesmetarihi2"))->setText(displayformat::formatDate(m_to));
        // The same name goes into both boxes, to match the single equality in the bare condition.
        w.edits.value(QStringLiteral("edt_yetkili1"))->setText(m_salesman);
        w.edits.value(QStringLiteral("edt_yetkili2"))->setText(m_salesman);
        QComboBox* state = w.combos.value(QStringLiteral("cmb_sonuc"));
        // findText() gives -1 for an unknown state, which clears the selection; the check below
        // then stops a listing without the state filter.
        state->setCurrentIndex(state->findText(kState));
        require(state->currentText() == kState, QStringLiteral("Sözleşme Raporu: no state %1").arg(kState));
        // The window as the user has it when clicking "Listele": the criteria typed in, laid out and
        // painted. The typing's layouts reach the panel's scroll area a pass later, and its scroll bars
        // are painted a pass after that: three passes, or their painting falls into the listing's time.
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    };
    op.afterOurs = [this] { m_window.reset(); };
    // The bare side makes the choice itself too, so it doesn't depend on the window side having
    // run first.
    op.beforeBare = [this] { choose(); };
    op.ours = [this] {
        contracts::Tfrm_sozlesmerapor& w = *m_window->window;
        require(w.listele(), QStringLiteral("Sözleşme Raporu: not listed (%1)").arg(m_window->messages.last()));
        // Painting waits in the event queue, so it is run here before the end is marked; the
        // digest is taken after the mark.
        QApplication::processEvents();
        BenchMeasure::markDone();
        m_oursResult = reportShown(w);
    };
    op.bare = [this] {
        // The order follows the marks in kWhere.
        const QVariantList v{m_landmarks.company, QDateTime(m_from, QTime(0, 0)), QDateTime(m_to, QTime(0, 0)), kState,
                             m_salesman};
        // The totals the window of a user with money rights shows, in its order.
        static const shell::ReportDefinition definition = contracts::ContractReports::definitionFor(true);
        // The count comes first and the sums follow in the definition's order, all in one row, so
        // a single statement answers them.
        QStringList sums{QStringLiteral("count(*)")};
        for (const shell::ReportTotal& t : definition.totals) sums << t.expression;
        BareStatement& rows = m_bare.run(QStringLiteral("select *") + kWhere, v);
        BareStatement& totals = m_bare.single(QStringLiteral("select ") + sums.join(QStringLiteral(", ")) + kWhere, v);
        // Static like the definition, so only the first bare run builds the names and headings.
        static const QStringList fields = definition.gridFields();
        // The list's headings as its header shows them.
        static const QStringList captions = [] {
            QStringList out;
            for (const shell::PickerColumn& c : definition.columns)
                out << displayformat::columnHeading(c.field, c.caption);
            return out;
        }();
        m_bareResult = bareReportShown(rows, QStringLiteral("KAYITNO"), totals, fields, {}, captions);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
