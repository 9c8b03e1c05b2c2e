/*
 * Times three steps in the life of a 50-line delivery note, each once through the posting rules
 * and once as bare statements. The constructor takes the account and the lines from a large
 * invoice and deletes what an earlier run left. Every operation is a set of lambdas over the one
 * current note: the before step fills it, the timed step works on it, the after step deletes it.
 * The steps must therefore run in that order, and two runs must not overlap.
 */
#include "noteoperations.h"

#include "benchdocuments.h"

#include "barenote.h"
#include "database.h"
#include "dberror.h"
#include "deliverynoteposting.h"
#include "deliverynoterepository.h"
#include "documentarithmetic.h"
#include "invoicerepository.h"
#include "noteinvoice.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"

namespace nor::bench {
namespace {

// The number of every note the runs save; the rows of a run stopped halfway are found by it.
const QString kNumberPrefix = QStringLiteral("BENCH");
constexpr int kLines = 50;

const QString kNote = QStringLiteral(
    "delivery-note save/re-save/invoice, bare: the note's rows, one stock row a line with each stock's card "
    "recounted from its ledger rows, the per-currency totals; the invoice's rows, its account row and the account's "
    "balance summed from its rows, as the posting rules require");

}  // namespace

NoteOperations::NoteOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{
    m_context.sirketkodu = m_landmarks.company;
    m_context.kullanici = QStringLiteral("BENCH");
    m_settings = orders::DeliveryNoteSettings::load(m_db, m_tr, m_landmarks.company);
    const invoicing::InvoiceDocument big = bigInvoice(m_db, m_tr, m_landmarks, kLines);
    copyAccount(big.header, m_account);
    m_template = templateLines<orders::DeliveryNoteLine>(big, kLines);
    // Comes last, because deleting needs the context, the settings and the account code set above.
    removeLeftovers();
}

void NoteOperations::removeLeftovers()
{
    // The keys are gathered and the query ends with its block before the first delete, so no
    // cursor stays open on the rows being removed.
    QList<qint64> keys;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral(
            "select kayitno from irsaliye where sirketkodu = :sirketkodu and irsaliyeo starting with :no"));
        q.bind(QStringLiteral("sirketkodu"), m_landmarks.company);
        q.bind(QStringLiteral("no"), kNumberPrefix);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    for (qint64 key : keys) {
        m_current.header.KAYITNO = key;
        m_current.header.SIRKETKODU = m_landmarks.company;
        m_current.header.CARIKOD = m_account.CARIKOD;
        eraseCurrent();
    }
}

QList<BenchOperation> NoteOperations::operations()
{
    return {save(), resave(), invoice()};
}

orders::DeliveryNote NoteOperations::newNote() const
{
    orders::DeliveryNote note =
        salesNote(m_account, m_context, kNumberPrefix + QString::number(kLines), m_template, m_settings.arithmetic);
    // The invoice number, BENCHF, and its date are on the note from the start, so both invoice
    // steps receive them with the note.
    note.header.FATURANO = kNumberPrefix + QStringLiteral("F");
    note.header.FATURATARIHI = note.header.IRSALIYETARIHI;
    return note;
}

void NoteOperations::startNew()
{
    m_current = newNote();
    orders::DeliveryNotePosting(m_db, m_tr, m_context, m_settings).storeNew(m_current.header);
}

void NoteOperations::saveCurrent()
{
    orders::NoteSaveOptions options;
    options.rights = shell::Rights::full();
    orders::DeliveryNotePosting(m_db, m_tr, m_context, m_settings).irsaliyekaydi(m_current, options);
    // The status is what tells a finished save; without this check a refused one would be timed as
    // if it had worked.
    require(m_current.header.IRSALIYEDURUMU == orders::notestatus::kEski, QStringLiteral("note save"));
}

void NoteOperations::changeLine()
{
    // The middle line, index 25 of 50. Only the quantity changes here; the amounts that follow
    // from it are stale until the line is calculated again.
    orders::DeliveryNoteLine& line = m_current.lines[m_current.lines.size() / 2];
    line.MIKTAR += 1.0;
}

void NoteOperations::eraseCurrent()
{
    orders::DeliveryNotePosting(m_db, m_tr, m_context, m_settings).deleteNote(m_current.header);
}

void NoteOperations::bareStart()
{
    m_current = newNote();
    BareNote(m_tr, m_bare).storeNew(m_current);
}

void NoteOperations::bareSave()
{
    BareNote(m_tr, m_bare).save(m_current);
}

void NoteOperations::bareErase()
{
    BareNote(m_tr, m_bare).erase(m_current);
}

BenchOperation NoteOperations::save()
{
    BenchOperation op;
    op.name = QStringLiteral("note_save_50");
    op.caption = QStringLiteral("save, 50-line sales delivery note");
    op.note = kNote;
    op.goalRatio = 2.0;
    // The header is stored before the clock starts, so the timed part is the save of a note that
    // already has its header row.
    op.beforeOurs = [this] { startNew(); };
    op.ours = [this] { saveCurrent(); };
    op.afterOurs = [this] { eraseCurrent(); };
    op.beforeBare = [this] { bareStart(); };
    op.bare = [this] { bareSave(); };
    op.afterBare = [this] { bareErase(); };
    return op;
}

BenchOperation NoteOperations::resave()
{
    BenchOperation op;
    op.name = QStringLiteral("note_resave_50");
    op.caption = QStringLiteral("change (one line) and save again, 50-line delivery note");
    op.goalRatio = 2.0;
    // Each run starts from a freshly saved note, so the timed save finds 50 stored lines and
    // exactly one changed quantity.
    op.beforeOurs = [this] {
        startNew();
        saveCurrent();
    };
    op.ours = [this] {
        changeLine();
        saveCurrent();
    };
    op.afterOurs = [this] { eraseCurrent(); };
    op.beforeBare = [this] {
        bareStart();
        bareSave();
    };
    op.bare = [this] {
        changeLine();
        // Must be the index changeLine() used, since only this line is calculated again and handed
        // on as changed.
        const int changed = static_cast<int>(m_current.lines.size() / 2);
        orders::topla(m_current.lines[changed], m_settings.arithmetic, m_context.today);
        orders::toplama1(m_current.header, m_current.lines, orders::DocumentKind::DeliveryNote);
        BareNote(m_tr, m_bare).resave(m_current, changed);
    };
    op.afterBare = [this] { bareErase(); };
    return op;
}

BenchOperation NoteOperations::invoice()
{
    BenchOperation op;
    op.name = QStringLiteral("note_invoice_50");
    op.caption = QStringLiteral("invoice made from a 50-line delivery note");
    op.goalRatio = 2.0;
    op.beforeOurs = [this] {
        startNew();
        saveCurrent();
    };
    op.ours = [this] {
        orders::NoteSaveOptions options;
        options.rights = shell::Rights::full();
        const orders::NoteInvoiceOutcome out =
            orders::DeliveryNotePosting(m_db, m_tr, m_context, m_settings).faturaolustur(m_current, options);
        require(out.invoiceKey.has_value(), QStringLiteral("note invoice: %1").arg(out.refusal));
    };
    op.afterOurs = [this] { eraseCurrent(); };
    op.beforeBare = [this] {
        bareStart();
        bareSave();
        // Puts the note in memory into the saved state that saveCurrent() checks for on the other
        // side, before the invoice rows are built from it.
        m_current.header.IRSALIYEDURUMU = orders::notestatus::kEski;
    };
    op.bare = [this] {
        const orders::NoteInvoiceRows rows = orders::noteInvoiceRows(m_current, {}, {}, false, m_context);
        BareNote(m_tr, m_bare).invoice(rows.invoice, m_current.header.KAYITNO);
    };
    op.afterBare = [this] { bareErase(); };
    return op;
}

}  // namespace nor::bench
