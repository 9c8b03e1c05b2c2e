/*
 * Times one window action against a hand-written SQL equivalent and keeps a digest of each side
 * for comparison. operations() hands out a BenchOperation whose callbacks capture this, so the
 * SiteLedgerOperations object must outlive it. The window side needs beforeOurs, ours and
 * afterOurs in that order, since they create, use and drop the shared m_window. The bare side
 * needs no window and works through m_bare alone.
 */
#include "siteledgeroperations.h"

#include "benchdocuments.h"
#include "benchmeasure.h"
#include "reportfirstscreen.h"

#include "decimal.h"
#include "messages.h"
#include "requests/contractrequests.h"
#include "tfrm_santiyehareket.h"

#include <QApplication>

#include <cstdlib>

namespace nor::bench {

// The window is constructed from session and messages, so it is declared after them: members are
// built in this order and destroyed in reverse.
struct SiteLedgerOperations::OpenWindow {
    shell::Session session;
    RecordedMessages messages;
    std::unique_ptr<contracts::Tfrm_santiyehareket> window;
    OpenWindow(Database& db, const shell::LoginContext& ctx, const QString& site)
        : session{db, ctx},
          window(std::make_unique<contracts::Tfrm_santiyehareket>(
              session, messages, shell::SiteLedgerRequest{site, QStringLiteral("Şantiye ") + site}))
    {
        window->show();
        // As maximised on the 1280x900 screen the bare side paints for.
        window->setWindowState(Qt::WindowNoState);
        window->resize(kReportScreen);
        QApplication::processEvents();
    }
};

SiteLedgerOperations::SiteLedgerOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                           shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

// Defined here, where OpenWindow is complete, because unique_ptr cannot delete an incomplete type.
SiteLedgerOperations::~SiteLedgerOperations() = default;

QList<BenchOperation> SiteLedgerOperations::operations()
{
    return {firstScreen()};
}

BenchOperation SiteLedgerOperations::firstScreen()
{
    BenchOperation op;
    op.name = QStringLiteral("site_ledger_first_screen");
    op.caption = QStringLiteral("site ledger first screen with totals and running balance, the busy site");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Listele\" on \"Proje-Şantiye Cari Hareketleri\" of the busy site (a tenth of the site rows; opened "
        "outside the time, as its card opens it) with its TL rows, to the painting of the list with each row's "
        "running balance, its count and its three totals; bare: the site's TL rows in date order with the balance "
        "run over the first screen, and one statement for the count and the sums, the visible cells, balances, "
        "count and sums drawn as plain text");
    op.beforeOurs = [this] { m_window = std::make_unique<OpenWindow>(m_db, m_ctx, m_landmarks.busySite); };
    op.afterOurs = [this] { m_window.reset(); };
    op.ours = [this] {
        contracts::Tfrm_santiyehareket& w = *m_window->window;
        require(w.listele(), QStringLiteral("site ledger: not listed (%1)").arg(m_window->messages.last()));
        QApplication::processEvents();
        // Marked after processEvents has handled the pending paint events and before the digest is
        // built.
        BenchMeasure::markDone();
        m_oursResult = reportShown(w, {QStringLiteral("YURUYENBAKIYE")});
    };
    op.bare = [this] {
        const QVariantList v{m_landmarks.company, m_landmarks.busySite, QStringLiteral("TL")};
        const QString where =
            QStringLiteral(" from santiyehareket where sirketkodu = ? and projeno = ? and parabirimi = ?");
        // The running balance depends on row order, so kayitno settles the order of rows sharing a
        // date.
        BareStatement& rows =
            m_bare.run(QStringLiteral("select *") + where + QStringLiteral(" order by islemtarihi, kayitno"), v);
        // The coalesce keeps the difference usable when one column is entirely null: a single row
        // with borc 100 and alacak null gives a null sum(alacak) but a difference of 100. With no
        // rows, the count is 0 and the sums are null.
        BareStatement& sums = m_bare.single(
            QStringLiteral(
                "select count(*), sum(borc), sum(alacak), sum(coalesce(borc, 0)) - sum(coalesce(alacak, 0))") +
                where,
            v);
        static const QStringList fields = contracts::siteLedgerDefinition(m_ctx, {}).gridFields();
        const int borc = rows.columnIndex(QStringLiteral("BORC")), alacak = rows.columnIndex(QStringLiteral("ALACAK"));
        double balance = 0.0;
        m_bareResult = bareReportShown(rows, QStringLiteral("KAYITNO"), sums, fields, [&](BareStatement& r) {
            // Accumulates across calls, so rows must arrive in query order: a debit of 100.00 then
            // a credit of 30.00 gives 100.00, then 70.00.
            balance += r.number(borc) - r.number(alacak);
            // Signed, debit less credit, with its side word beside it in the window.
            return QStringList{QString::number(toKurus(balance))};
        });
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
