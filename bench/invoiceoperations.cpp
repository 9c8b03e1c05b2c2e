/*
 * Times the work behind an invoice window: a line changed, a barcode entered, and invoices saved,
 * changed and cancelled, once through the program's invoicing classes and once through bare
 * statements. The invoices are cut from one big invoice loaded at construction. The saved invoice
 * lives in m_current, shared by both sides: a before step or the timed step fills it, then the
 * after step reads the stored rows back as text with written() and erases them. So the steps of
 * one run must finish, in that order, before another run starts. The kept texts are handed out
 * through oursResult and bareResult.
 */
#include "invoiceoperations.h"

#include "benchdocuments.h"

#include "bareinvoice.h"
#include "barestatement.h"
#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "documenttotals.h"
#include "invoicelifecycle.h"
#include "invoicelineentry.h"
#include "invoiceposting.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"

#include <cmath>

namespace nor::bench {

using invoicing::InvoiceDocument;

namespace {

// The number of every invoice the runs save; the rows of a run stopped
// halfway are found by it.
const QString kNumberPrefix = QStringLiteral("BENCH");

const QString kPostingNote = QStringLiteral(
    "invoice save/change/cancel, bare: the rows inserted and deleted, each stock's card recounted from its ledger "
    "rows with the average prices and the account's balance summed from its rows, as the posting rules require");

// The rows a query gives, cells joined: amounts and quantities to four
// places as whole numbers, days in ISO form.
QStringList rowTexts(Query& q)
{
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i) {
            // Doubles become whole numbers of ten-thousandths, so 12.5 reads 125000. Whole-number
            // columns are not doubles and keep their plain text, unscaled.
            const QVariant v = q.value(i);
            // Quantities and prices to four places. A card's average price is
            // a quotient whose sums the two sides add in their own order (and a
            // fold between them regroups): brought to nine places first, so the
            // noise in its last bits cannot move an exact half at the fourth.
            if (v.metaType().id() == QMetaType::Double)
                cells << QString::number(std::llround(roundHalfAway(roundHalfAway(v.toDouble(), 9), 4) * 10000.0));
            else if (v.metaType().id() == QMetaType::QDateTime)
                cells << v.toDateTime().date().toString(Qt::ISODate);
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// Loads what the operations share. The settings must be in place before removeLeftovers runs,
// because cancelling a leftover invoice goes through InvoiceLifecycle with them.
InvoiceOperations::InvoiceOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{
    m_context.sirketkodu = m_landmarks.company;
    m_context.kullanici = QStringLiteral("BENCH");
    m_settings = invoicing::InvoiceSettings::load(m_db, m_tr, m_landmarks.company);
    const std::optional<InvoiceDocument> big =
        invoicing::InvoiceRepository(m_db, m_tr).document(m_landmarks.company, m_landmarks.bigInvoice);
    require(big && !big->lines.isEmpty(), QStringLiteral("the thousand-line invoice is missing"));
    m_big = *big;
    // The line change works on its own copy, so m_big stays as loaded and can go on serving as the
    // pattern for newInvoice.
    m_edited = m_big;
    removeLeftovers();
}

// Clears invoices that an interrupted run left behind, so that their numbers and postings do not
// meet those of the new runs. It replaces m_current, so it belongs before the first run.
void InvoiceOperations::removeLeftovers()
{
    // The keys are gathered first and the query ends with its scope, because eraseCurrent deletes
    // from the same table and commits.
    QList<std::pair<qint64, QString>> found;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral(
            "select kayitno, faturadurumu from fatura where sirketkodu = :sirketkodu and faturano starting with :no"));
        q.bind(QStringLiteral("sirketkodu"), m_landmarks.company);
        q.bind(QStringLiteral("no"), kNumberPrefix);
        q.execute();
        while (q.next()) found << std::pair{q.value(0).toLongLong(), q.value(1).toString()};
    }
    for (const auto& [key, status] : found) {
        // The key is enough here: eraseCurrent finds the stored invoice by it and empties
        // m_current afterwards.
        m_current.header.KAYITNO = key;
        // An invoice that already has the cancelled status is not cancelled a second time; just
        // its rows are deleted.
        eraseCurrent(status != invoicing::status::kIptal);
    }
}

// Building the list already works on the database: barcodeLine looks up a barcode, and
// saveForLongLedger commits a credit limit and picks its lines. The operations capture this
// object, so it must outlive them.
QList<BenchOperation> InvoiceOperations::operations()
{
    return {lineChange(), barcodeLine(), save(50),   saveForLongLedger(), saveRecordingConditions(),
            change(50),   cancel(50),    save(1000), change(1000),        cancel(1000)};
}

BenchOperation InvoiceOperations::lineChange()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_line_change_1000");
    op.caption = QStringLiteral("one line change, 1,000-line invoice");
    op.largeLimitMs = 100;
    op.note =
        QStringLiteral("ours: topla on the line + toplama1 over %1 lines; bare: one pass adding up the lines' totals")
            .arg(m_edited.lines.size());
    op.ours = [this] {
        invoicing::InvoiceLine& line = m_edited.lines[m_edited.lines.size() / 2];
        // Switches between two quantities so that every run really changes the line: a line
        // starting at 3 goes to 7, then 8, then 7 again.
        line.MIKTAR = line.MIKTAR == 7.0 ? 8.0 : 7.0;
        // The line's own totals come first, since toplama1 then adds up the lines into the header.
        invoicing::topla(line, m_settings.arithmetic, m_context.today);
        invoicing::toplama1(m_edited.header, m_edited.lines);
        require(m_edited.header.GENELTOPLAM > 0.0, QStringLiteral("line change"));
    };
    // Changes no quantity: it adds up the line totals as the last run of the other side left them,
    // or as loaded.
    op.bare = [this] {
        double total = 0.0;
        for (const invoicing::InvoiceLine& l : m_edited.lines) total += l.TOPLAMTUTAR;
        require(total > 0.0, QStringLiteral("line change"));
    };
    return op;
}

BenchOperation InvoiceOperations::barcodeLine()
{
    // A member and not a local, because the operation works on it after this function has
    // returned. The barcode below comes from the middle line of the big invoice; with 1,000 lines
    // that is index 500, outside the 200 lines copied here.
    m_twoHundred = m_big;
    m_twoHundred.lines = m_big.lines.mid(0, 200);
    // A barcode of a card of the company, typed into the middle line.
    const QString barcode =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 barkodkodu from stok where sirketkodu = :s and stokno = :c"),
                      {{QStringLiteral("s"), m_landmarks.company},
                       {QStringLiteral("c"), m_big.lines.at(m_big.lines.size() / 2).STOKKODU}})
            .toString();
    BenchOperation op;
    op.name = QStringLiteral("invoice_barcode_line_200");
    op.caption = QStringLiteral("barcode typed into a line, 200-line invoice");
    op.largeLimitMs = 100;
    op.note = QStringLiteral(
        "ours: the card found by its barcode, copied into the line, topla on it + toplama1 over 200 lines; bare: "
        "the barcode select and one pass adding up the lines' totals");
    op.ours = [this, barcode] {
        invoicing::LineEntryOptions options;
        options.takeParameters(m_settings);
        // Set after takeParameters, so these values hold whatever the company's settings say.
        options.barcodeMode = true;
        options.searchColumn = QStringLiteral("BARKODKODU");
        options.invoiceKind = m_twoHundred.header.FATURATURU;
        const QList<stock::RecordValues> cards =
            invoicing::InvoiceLineEntry(m_db, m_tr, m_landmarks.company).findByCode(barcode, options);
        // Exactly one card must answer. None, or two cards sharing the barcode, would make this a
        // different piece of work from the one measured, so the run fails.
        require(cards.size() == 1, QStringLiteral("barcode line: %1 cards for %2").arg(cards.size()).arg(barcode));
        // Index 100 is the middle of the 200 lines, so the big invoice has to supply at least 101.
        invoicing::InvoiceLine& line = m_twoHundred.lines[100];
        // The card's values must be in the line before topla, which calculates from them.
        invoicing::InvoiceLineEntry::fillFromCard(line, cards.constFirst(), options, invoicing::FillPath::TypedCode);
        invoicing::topla(line, m_settings.arithmetic, m_context.today);
        invoicing::toplama1(m_twoHundred.header, m_twoHundred.lines);
        require(m_twoHundred.header.GENELTOPLAM > 0.0, QStringLiteral("barcode line"));
    };
    op.bare = [this, barcode] {
        // Prepared once, as the program keeps its statements.
        require(m_bare.select(QStringLiteral("select * from stok where sirketkodu = ? and barkodkodu = ?"),
                              {m_landmarks.company, barcode}) == 1,
                QStringLiteral("barcode line"));
        double total = 0.0;
        for (const invoicing::InvoiceLine& l : m_twoHundred.lines) total += l.TOPLAMTUTAR;
        require(total > 0.0, QStringLiteral("barcode line"));
    };
    return op;
}

// Makes an unsaved invoice from the header and the first lines of the big one. It gives fewer
// lines than asked for when the big invoice has fewer, and newInvoice(0) gives a header without
// lines, which saveForLongLedger fills itself.
InvoiceDocument InvoiceOperations::newInvoice(int lines) const
{
    InvoiceDocument doc;
    doc.header = m_big.header;
    invoicing::InvoiceHeader& h = doc.header;
    // The copied key would point at the big invoice itself. With 0 and the new status this is an
    // invoice not yet stored.
    h.KAYITNO = 0;
    // 50 lines give the number BENCH50. The prefix is what removeLeftovers searches for.
    h.FATURANO = kNumberPrefix + QString::number(lines);
    h.FATURADURUMU = invoicing::status::kYeni;
    h.FATURATARIHI = QDateTime(m_context.today, QTime(0, 0));
    h.VADETARIHI = h.FATURATARIHI;
    h.DEGISTIRMETARIHI = h.FATURATARIHI;
    for (int i = 0; i < lines && i < m_big.lines.size(); ++i) {
        invoicing::InvoiceLine l = m_big.lines.at(i);
        // The lines must not keep the keys of the big invoice's stored lines either, nor its
        // number and date.
        l.KAYITNO = 0;
        l.FATURAKAYITNO = 0.0;
        l.FATURANO = h.FATURANO;
        l.FATURATARIHI = h.FATURATARIHI;
        doc.lines << l;
    }
    // The header came with the totals of the whole big invoice; they are worked out again for the
    // lines copied.
    invoicing::toplama1(h, doc.lines);
    return doc;
}

// Saves m_current with the given settings, which lets the conditions run and the long-ledger run
// switch on parameters of their own without touching m_settings.
void InvoiceOperations::saveCurrent(const invoicing::InvoiceSettings& settings)
{
    // The save command after the user's Yes: every check, then the posting.
    invoicing::SaveRequest request;
    request.checks.rights = shell::Rights::full();
    const invoicing::SaveOutcome out = invoicing::InvoiceSave(m_db, m_tr, m_context, settings).save(m_current, request);
    // The key is checked too, because written() and eraseCurrent() find the stored invoice by it.
    require(out.saved() && m_current.header.KAYITNO > 0, QStringLiteral("invoice save: %1").arg(out.message()));
}

void InvoiceOperations::postNew(int lines)
{
    m_current = newInvoice(lines);
    saveCurrent();
}

// The program's way of changing a stored invoice: degistir opens it by its key, and the altered
// m_current is then saved again. It needs an invoice posted before, as postNew does in the untimed
// step.
void InvoiceOperations::changeCurrent()
{
    invoicing::ChangeInput input;
    input.rights = shell::Rights::full();
    const invoicing::LifecycleResult r =
        invoicing::InvoiceLifecycle(m_db, m_tr, m_context, m_settings).degistir(m_current.header.KAYITNO, input);
    require(r.done(), QStringLiteral("invoice change: %1").arg(r.message()));
    // m_current still has the status it was given in memory, so it is set by hand to make the
    // second save treat the invoice as an existing one.
    m_current.header.FATURADURUMU = invoicing::status::kEski;
    // The middle line, index 25 of 50. The bare change takes the same line and the same step of 1,
    // or the two results would differ.
    invoicing::InvoiceLine& line = m_current.lines[m_current.lines.size() / 2];
    line.MIKTAR += 1.0;
    saveCurrent();
}

// Takes the invoice in m_current out of the database through the program's own classes. Pass false
// when it is cancelled already.
void InvoiceOperations::eraseCurrent(bool cancelFirst)
{
    const qint64 key = m_current.header.KAYITNO;
    // A key of 0 means nothing was stored, so there is nothing to remove.
    if (key == 0) return;
    // The deletes below cover the invoice's lines, currency totals and header but not its stock
    // and account postings, so an invoice still in force has to be cancelled first.
    if (cancelFirst) {
        const invoicing::LifecycleResult r =
            invoicing::InvoiceLifecycle(m_db, m_tr, m_context, m_settings).faturaiptali(key, shell::Rights::full());
        require(r.done(), QStringLiteral("invoice cancel: %1").arg(r.message()));
    }
    invoicing::InvoiceRepository repository(m_db, m_tr);
    repository.deleteLines(m_landmarks.company, key);
    repository.deleteCurrencyTotals(m_landmarks.company, key);
    repository.deleteHeader(m_landmarks.company, key);
    m_tr.commitWrites();
    // Emptied so that nothing of the erased invoice reaches the next run.
    m_current = {};
}

// newInvoice is called within the timed step here as in postNew, so both sides pay for building
// the document. It leaves the key at 0, and bareErase does nothing while it stays so; save has to
// put the new key into m_current.
void InvoiceOperations::bareNew(int lines)
{
    m_current = newInvoice(lines);
    BareInvoice(m_tr, m_bare).save(m_current);
}

// The counterpart of eraseCurrent with bare statements, following the same rule: cancel first
// unless that has been done, then remove the rows.
void InvoiceOperations::bareErase(bool cancelFirst)
{
    if (m_current.header.KAYITNO == 0) return;
    BareInvoice bare(m_tr, m_bare);
    if (cancelFirst) bare.cancel(m_current);
    bare.erase(m_current);
    m_current = {};
}

BenchOperation InvoiceOperations::save(int lines)
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_save_%1").arg(lines);
    op.caption = QStringLiteral("save, %1-line sales invoice").arg(lines);
    // The explanation holds for all the saves, changes and cancels, so it is given once, with the
    // smallest save.
    if (lines == 50) op.note = kPostingNote;
    op.goalRatio = 2.0;
    if (lines >= 1000) op.largeLimitMs = 2000;
    op.ours = [this, lines] { postNew(lines); };
    op.afterOurs = [this] {
        // Read before erasing, since written() looks up the very rows that eraseCurrent deletes.
        m_oursResult = written();
        eraseCurrent(true);
    };
    op.bare = [this, lines] { bareNew(lines); };
    op.afterBare = [this] {
        m_bareResult = written();
        bareErase(true);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// The invoice is stored in the before steps, so the time covers the change alone and not the first
// save.
BenchOperation InvoiceOperations::change(int lines)
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_change_%1").arg(lines);
    op.caption = QStringLiteral("change (one line), %1-line invoice").arg(lines);
    op.goalRatio = 2.0;
    op.beforeOurs = [this, lines] { postNew(lines); };
    op.ours = [this] { changeCurrent(); };
    op.afterOurs = [this] {
        m_oursResult = written();
        eraseCurrent(true);
    };
    op.beforeBare = [this, lines] { bareNew(lines); };
    op.bare = [this] {
        invoicing::InvoiceLine& line = m_current.lines[m_current.lines.size() / 2];
        line.MIKTAR += 1.0;
        // The line's totals and then the header's are brought up to date in memory, because the
        // changed document is what gets written. The index passed along tells which line differs.
        invoicing::topla(line, m_settings.arithmetic, m_context.today);
        invoicing::toplama1(m_current.header, m_current.lines);
        BareInvoice(m_tr, m_bare).change(m_current, static_cast<int>(m_current.lines.size() / 2));
    };
    op.afterBare = [this] {
        m_bareResult = written();
        bareErase(true);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

BenchOperation InvoiceOperations::cancel(int lines)
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_cancel_%1").arg(lines);
    op.caption = QStringLiteral("cancel, %1-line invoice").arg(lines);
    op.goalRatio = 2.0;
    op.beforeOurs = [this, lines] { postNew(lines); };
    op.ours = [this] {
        const invoicing::LifecycleResult r = invoicing::InvoiceLifecycle(m_db, m_tr, m_context, m_settings)
                                                 .faturaiptali(m_current.header.KAYITNO, shell::Rights::full());
        require(r.done(), QStringLiteral("invoice cancel: %1").arg(r.message()));
    };
    op.afterOurs = [this] {
        m_oursResult = written();
        // The timed step has cancelled the invoice already, so false: cancelling is not repeated
        // and the rows are just removed. The bare side does the same.
        eraseCurrent(false);
    };
    op.beforeBare = [this, lines] { bareNew(lines); };
    op.bare = [this] { BareInvoice(m_tr, m_bare).cancel(m_current); };
    op.afterBare = [this] {
        m_bareResult = written();
        bareErase(false);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// ---- the save that records the account's conditions -------------------------

QStringList InvoiceOperations::conditionStocks() const
{
    // The distinct, non-blank stock codes of the first 50 lines, in line order. These are the
    // lines newInvoice(50) copies, so seeding, saving and clearing all speak of the same stocks. A
    // stock on two lines counts once: 50 lines with one repeat give 49 codes.
    QStringList codes;
    for (int i = 0; i < 50 && i < m_big.lines.size(); ++i)
        if (const QString& code = m_big.lines.at(i).STOKKODU; !code.trimmed().isEmpty() && !codes.contains(code))
            codes << code;
    return codes;
}

// Removes the account's condition rows for the invoice's stocks, whoever wrote them; its rows for
// other stocks stay. The commit makes the deletion stand before the next step begins.
void InvoiceOperations::clearConditions()
{
    for (const QString& code : conditionStocks())
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from caribazlisartlar where sirketkodu = :s and carikod = :c and stokkodu = "
                                   ":k"),
                    {{QStringLiteral("s"), m_landmarks.company},
                     {QStringLiteral("c"), m_big.header.CARIKOD},
                     {QStringLiteral("k"), code}});
    m_tr.commitWrites();
}

void InvoiceOperations::seedConditions()
{
    // Every second stock of the invoice has a row already: half the writes
    // update, half insert.
    clearConditions();
    const QStringList codes = conditionStocks();
    // Takes codes 0, 2, 4 and so on: of 50 codes 25 get a row and 25 do not, of 49 it is 25 and
    // 24. The seeded rows carry a price of 1 and no stock name, so an update by the save can be
    // told from a row left alone.
    for (int i = 0; i < codes.size(); i += 2)
        Query::exec(
            m_db, m_tr,
            QStringLiteral("insert into caribazlisartlar (kayitno, sirketkodu, carikod, cariunvan, stokkodu, "
                           "satisfiyati1, satisiskontoorani1, satisparabirimi, satiskdvorani, alisfiyati1, "
                           "alisparabirimi, satisdovizkuru, alisdovizkuru) values (gen_id(AUTOINCCARIBAZLISARTLAR, "
                           "1), :s, :c, :u, :k, 1, 0, 'TL', 18, 0, 'TL', 1, 1)"),
            {{QStringLiteral("s"), m_landmarks.company},
             {QStringLiteral("c"), m_big.header.CARIKOD},
             {QStringLiteral("u"), m_big.header.CARIUNVAN},
             {QStringLiteral("k"), codes.at(i)}});
    m_tr.commitWrites();
}

// The account's condition rows as text, one row a line. The key takes part in the ordering but not
// in the columns, because the two sides draw different keys for the rows they insert.
QString InvoiceOperations::conditionsWritten() const
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select stokkodu, stokadi, satisfiyati1, satisiskontoorani1, satisparabirimi, "
                       "satiskdvorani, alisfiyati1, alisparabirimi, satisdovizkuru from caribazlisartlar where "
                       "sirketkodu = :s and carikod = :c order by stokkodu, kayitno"));
    q.bind(QStringLiteral("s"), m_landmarks.company);
    q.bind(QStringLiteral("c"), m_big.header.CARIKOD);
    q.execute();
    return rowTexts(q).join(QLatin1Char('\n'));
}

BenchOperation InvoiceOperations::saveRecordingConditions()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_save_50_conditions");
    op.caption = QStringLiteral("save, 50 lines, conditions recorded");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "invoice window parameter 91 \"E\": each stock of the saved sales invoice writes the account's condition "
        "row (half of them there already, half new) in the save's unit of work; bare: the invoice's rows and "
        "postings as for invoice_save_50, the account's condition rows read once and each written by its key "
        "or inserted, one commit");
    // Both sides seed anew before each run. Without it, the rows that one run inserted would turn
    // the next run's inserts into updates.
    op.beforeOurs = [this] { seedConditions(); };
    op.ours = [this] {
        // Works on a copy, so the other operations go on with the parameters as loaded.
        invoicing::InvoiceSettings recording = m_settings;
        while (recording.values.size() < 91) recording.values << QString();
        // Parameters are counted from 1 and the list from 0, so parameter 91 is at index 90. The
        // list is lengthened first in case it is shorter.
        recording.values[90] = QStringLiteral("E");
        m_current = newInvoice(50);
        saveCurrent(recording);
    };
    op.afterOurs = [this] {
        // The invoice and the condition rows are both read before either is removed.
        m_oursResult = written() + QLatin1Char('\n') + conditionsWritten();
        eraseCurrent(true);
        clearConditions();
    };
    op.beforeBare = [this] { seedConditions(); };
    op.bare = [this] {
        m_current = newInvoice(50);
        const invoicing::InvoiceHeader& h = m_current.header;
        // The purchase currency of an inserted row: the company's own, or TL when the setting is
        // blank.
        const QString home =
            m_settings.paraBirimi().trimmed().isEmpty() ? QStringLiteral("TL") : m_settings.paraBirimi().trimmed();
        // The account's rows by stock, then one write a stock: its last line.
        QHash<QString, qint64> existing;
        {
            BareStatement& rows = m_bare.run(
                QStringLiteral("select stokkodu, kayitno from caribazlisartlar where sirketkodu = ? and carikod = ?"),
                {m_landmarks.company, h.CARIKOD});
            // If a stock has several rows, the first one fetched is kept and is the one updated.
            while (rows.fetchOne())
                if (!existing.contains(rows.text(0)))
                    existing.insert(rows.text(0), static_cast<qint64>(rows.number(1)));
            // Closed before the writes to the same table begin.
            rows.close();
        }
        QHash<QString, int> last;
        for (int i = 0; i < m_current.lines.size(); ++i) last.insert(m_current.lines.at(i).STOKKODU, i);
        const QDateTime day(m_context.today, QTime(0, 0));
        for (const QString& code : conditionStocks()) {
            const invoicing::InvoiceLine& l = m_current.lines.at(last.value(code));
            if (const auto it = existing.constFind(code); it != existing.cend()) {
                // Found through the (account, stock) index; the key alone has none.
                m_bare.run(QStringLiteral("update caribazlisartlar set stokadi = ?, satisfiyati1 = ?, "
                                          "satisiskontoorani1 = ?, satisparabirimi = ?, satiskdvorani = ?, "
                                          "degistirmetarihi = ?, kullanici = ? where carikod = ? and stokkodu = ? "
                                          "and kayitno = ?"),
                           {l.STOKADI, l.TUTAR, l.ISKONTOORANI, l.PARABIRIMI, l.KDVORANI, day, m_context.kullanici,
                            h.CARIKOD, code, *it});
            } else {
                // Values are bound by position. The tax rate comes before the sales currency here,
                // the reverse of the update above, so the two lists cannot be exchanged.
                m_bare.run(QStringLiteral(
                               "insert into caribazlisartlar (kayitno, sirketkodu, carikod, cariunvan, stokkodu, "
                               "stokadi, satisfiyati1, satisfiyati2, satisfiyati3, satisfiyati4, satisfiyati5, "
                               "alisfiyati1, alisfiyati2, alisfiyati3, alisfiyati4, alisfiyati5, "
                               "satisiskontoorani1, satisiskontoorani2, satisiskontoorani3, alisiskontoorani1, "
                               "alisiskontoorani2, alisiskontoorani3, satisvadegunsayisi, alisvadegunsayisi, "
                               "satiskdvorani, aliskdvorani, satisparabirimi, alisparabirimi, satisdovizkuru, "
                               "alisdovizkuru, degistirmetarihi, kullanici) values (gen_id(AUTOINCCARIBAZLISARTLAR, "
                               "1), ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, ?, 0, ?, "
                               "?, 1, 1, ?, ?)"),
                           {m_landmarks.company, h.CARIKOD, h.CARIUNVAN, code, l.STOKADI, l.TUTAR, l.ISKONTOORANI,
                            l.KDVORANI, l.PARABIRIMI, home, day, m_context.kullanici});
            }
        }
        // The invoice's own rows and postings; its commit takes the conditions too.
        BareInvoice(m_tr, m_bare).save(m_current);
    };
    op.afterBare = [this] {
        // The same composition as on the other side, invoice first and conditions after it, so the
        // texts can be compared as they are.
        m_bareResult = written() + QLatin1Char('\n') + conditionsWritten();
        bareErase(true);
        clearConditions();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// Describes what the invoice in m_current has left in the database: its header, lines, stock
// movements, account movements and currency totals, then the cards of its stocks and the account's
// balance. It needs the stored key, so it must run before the erase. The card and account figures
// are running sums, so the two sides can agree only if each erase has brought them back to where
// they were.
QString InvoiceOperations::written() const
{
    // Rows in a fixed order, amounts in kuruş and quantities to four places,
    // keys and the stamps of who and when left out.
    const QVariantHash link{{QStringLiteral("s"), m_landmarks.company},
                            {QStringLiteral("k"), m_current.header.KAYITNO},
                            {QStringLiteral("t"), QString::number(m_current.header.KAYITNO)}};
    // Runs one statement with the shared values: :s is the company, :k the invoice's key as a
    // number and :t the same key as text, for the stock movements' link column.
    const auto rows = [&](const QString& sql) {
        Query q(m_db, m_tr);
        q.prepare(sql);
        // Binds just the names the statement contains; lower case matches the keys of link.
        for (const QString& name : q.parameterNames()) q.bind(name, link.value(name.toLower()));
        q.execute();
        QStringList out = rowTexts(q);
        // Most of the statements have no order of their own, so the finished texts are sorted.
        // Text order puts 10 before 9, which does no harm as both sides are sorted alike.
        out.sort();
        return out.join(QLatin1Char('\n'));
    };
    QStringList parts;
    parts << rows(QStringLiteral(
        "select faturano, faturatarihi, faturaturu, faturadurumu, carikod, acikkapali, dovizparabirimi, nettutar, "
        "malzemetutari, kdvtutari, geneltoplam from fatura where sirketkodu = :s and kayitno = :k"));
    parts << rows(QStringLiteral(
        "select stokkodu, miktar, birimfiyati, toplamtutar, kdvtutari, parabirimi from faturahareketi where "
        "sirketkodu = :s and faturakayitno = :k"));
    parts << rows(QStringLiteral(
        "select stokno, islemturu, islemcinsi, girismiktar, cikismiktar, girisibirimfiyat, cikisbirimfiyat, "
        "giristutar, cikistutar, carikodu, evrakno from stokhareketi where sirketkodu = :s and stokhareketkodu = :t"));
    // The document kind is part of the condition, so that a movement of another kind of document
    // with the same key number is not taken in.
    parts << rows(QStringLiteral(
        "select carikod, islemturu, aciklama, borc, alacak, parabirimi, evrakcinsi, evrakno from cari_hareket where "
        "sirketkodu = :s and evrakkayitno = :k and evrakcinsi = 'FTR'"));
    parts << rows(QStringLiteral(
        "select parabirimi, tnet, tkdv, ttutar from ttutarlari where sirketkodu = :s and evrakkayitno = :k"));
    // From the invoice's lines to their cards: the cards' company index walked
    // with a sub-select for each card read every line of every card at the large size.
    parts << rows(QStringLiteral(
        "select distinct s.stokno, s.toplamgirismiktari, s.toplamcikismiktari, s.kalanstokmiktari, s.ortalistutari, "
        "s.ortsatistutari from faturahareketi h join stok s on s.sirketkodu = h.sirketkodu and s.stokno = h.stokkodu "
        "where h.sirketkodu = :s and h.faturakayitno = :k"));
    // The account is taken from the stored header, so this part too depends on the invoice still
    // being there.
    parts << rows(QStringLiteral(
        "select f.carikod, f.borc, f.alacak, f.bakiye, f.durum from firmalar f where f.sirketkodu = :s and "
        "f.carikod = (select first 1 carikod from fatura where sirketkodu = :s and kayitno = :k)"));
    // The separator keeps the parts apart, so a row missing from one table cannot be made up for
    // by a row in the next.
    return parts.join(QStringLiteral("\n--\n"));
}

invoicing::InvoiceSettings InvoiceOperations::allChecks() const
{
    // A copy of the loaded settings, lengthened with empty values so that every position set below
    // exists.
    invoicing::InvoiceSettings s = m_settings;
    while (s.values.size() < 103) s.values << QString();
    // Positions are counted from 1, as parameter numbers are: set(8, ...) writes index 7.
    const auto set = [&](int position, const QString& value) { s.values[position - 1] = value; };
    set(8, QStringLiteral("1"));   // the negative-stock rule
    set(13, QStringLiteral("1"));  // no invoice number twice
    set(32, QStringLiteral("1"));  // the balance rule ...
    set(34, QStringLiteral("1"));  // ... as a notice, so the save goes on
    set(40, QStringLiteral("E"));  // the credit limit, checked and rechecked at the posting
    set(86, QStringLiteral("E"));  // the black list
    return s;
}

BenchOperation InvoiceOperations::saveForLongLedger()
{
    // The long-ledger TL customer, with a credit limit as such a customer has.
    const QString customer = m_landmarks.heavyAccount;
    const QString title =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 firma_adi from firmalar where sirketkodu = :s and carikod = :c"),
                      {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("c"), customer}})
            .toString();
    // The limit is committed before any run, so both sides work against the same customer row.
    Query::exec(
        m_db, m_tr, QStringLiteral("update firmalar set kreditutari = :l where sirketkodu = :s and carikod = :c"),
        {{QStringLiteral("l"), 1e12}, {QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("c"), customer}});
    m_tr.commitWrites();
    // Fifty lines the negative-stock rule lets through: stocks with enough
    // left, or already below zero.
    InvoiceDocument invoice = newInvoice(0);
    {
        Query q(m_db, m_tr);
        // Prepared once and run again with other values for each candidate line.
        q.prepare(QStringLiteral("select first 1 kalanstokmiktari from stok where stokno = :c and sirketkodu = :s"));
        for (const invoicing::InvoiceLine& l : m_big.lines) {
            if (invoice.lines.size() == 50) break;
            // The values are bound anew for every line, since the stock changes from one to the
            // next.
            q.bind(QStringLiteral("c"), l.STOKKODU);
            q.bind(QStringLiteral("s"), m_landmarks.company);
            q.execute();
            // The rule refuses only a line that takes a stock below zero.
            const double left = q.next() ? q.value(0).toDouble() : 0.0;
            // With 10 left, a line of 4 is taken; with 3 left it is passed over; with -2 left it
            // is taken. A stock without a card counts as 0 left, so a line with a positive
            // quantity is passed over.
            const bool enough = left < 0 || left >= l.MIKTAR;
            // Closed before the continue, so the query is ready for the next line whether or not
            // this one is taken.
            q.close();
            if (!enough) continue;
            invoicing::InvoiceLine copy = l;
            // The same resetting of keys, number and date as in newInvoice, which was asked for no
            // lines here. The customer is replaced as well.
            copy.KAYITNO = 0;
            copy.FATURAKAYITNO = 0.0;
            copy.FATURANO = invoice.header.FATURANO;
            copy.FATURATARIHI = invoice.header.FATURATARIHI;
            copy.CARIKOD = customer;
            copy.CARIUNVAN = title;
            invoice.lines << copy;
        }
    }
    // The header still names the big invoice's customer, so it is brought into line with the
    // copied lines.
    invoice.header.CARIKOD = customer;
    invoice.header.CARIUNVAN = title;
    // Gives BENCHU50, a number different from the BENCH50 of the plain save, which matters with
    // the check for repeated numbers on; it still starts with the prefix removeLeftovers looks
    // for.
    invoice.header.FATURANO = kNumberPrefix + QStringLiteral("U50");
    // The lines were given the number of the empty invoice, BENCH0, while they were collected.
    for (invoicing::InvoiceLine& l : invoice.lines) l.FATURANO = invoice.header.FATURANO;
    // The totals so far are those of an invoice without lines.
    invoicing::toplama1(invoice.header, invoice.lines);
    // Fails while the list is being built, before anything is timed, and not as a refused save in
    // the middle of a run.
    require(invoice.lines.size() == 50, QStringLiteral("fewer than 50 stocks the negative-stock rule lets through"));

    BenchOperation op;
    op.name = QStringLiteral("invoice_save_50_long_ledger");
    op.caption = QStringLiteral("save, 50 lines, 100,000-row customer, all checks");
    op.goalRatio = 2.0;
    op.largeLimitMs = 250;
    op.note = QStringLiteral(
        "the customer with a 100,000-row ledger and a credit limit; the negative-stock, number, balance, credit and "
        "black-list checks on. Bare: the checks' reads (the lines' stocks, the number, the black list, the limit "
        "and the account's balance summed once), the rows written, each stock recounted as the rules require, "
        "and the balance after the posting taken from that sum and the invoice's own row");
    // Prepared outside the time and captured by value, as the invoice is.
    const invoicing::InvoiceSettings checks = allChecks();
    op.ours = [this, invoice, checks] {
        // Each run starts from a fresh copy. The save works on m_current, so the captured invoice
        // keeps its key of 0 and can be saved again.
        m_current = invoice;
        saveCurrent(checks);
    };
    op.afterOurs = [this] {
        m_oursResult = written();
        eraseCurrent(true);
    };
    op.bare = [this, invoice] {
        m_current = invoice;
        // One object for both calls, checks first: the balance it sums there is what the posting
        // goes on from, as the note says.
        BareInvoice bare(m_tr, m_bare);
        bare.checks(m_current);
        bare.save(m_current);
    };
    op.afterBare = [this] {
        m_bareResult = written();
        // The invoice is still in force after the timed step, so it is cancelled before its rows
        // go.
        bareErase(true);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
