#include "invoiceoperations.h"

#include "bareinvoice.h"
#include "barestatement.h"
#include "database.h"
#include "dberror.h"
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

namespace nor::bench {

using invoicing::InvoiceDocument;

namespace {

// The number of every invoice the runs save; the rows of a run stopped
// halfway are found by it.
const QString kNumberPrefix = QStringLiteral("BENCH");

const QString kPostingNote = QStringLiteral(
    "invoice save/change/cancel, bare: the rows inserted and deleted, each stock's card recounted from its ledger "
    "rows with the average prices and the account's balance summed from its rows, as the posting rules require");

void require(bool ok, const QString& what)
{
    if (!ok) throw DbError(what);
}

}  // namespace

InvoiceOperations::InvoiceOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks))
{
    m_context.sirketkodu = m_landmarks.company;
    m_context.kullanici = QStringLiteral("BENCH");
    m_settings = invoicing::InvoiceSettings::load(m_db, m_tr, m_landmarks.company);
    const std::optional<InvoiceDocument> big =
        invoicing::InvoiceRepository(m_db, m_tr).document(m_landmarks.company, m_landmarks.bigInvoice);
    require(big && !big->lines.isEmpty(), QStringLiteral("the thousand-line invoice is missing"));
    m_big = *big;
    m_edited = m_big;
    removeLeftovers();
}

void InvoiceOperations::removeLeftovers()
{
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
        m_current.header.KAYITNO = key;
        eraseCurrent(status != invoicing::status::kIptal);
    }
}

QList<BenchOperation> InvoiceOperations::operations()
{
    return {lineChange(), barcodeLine(), save(50), change(50), cancel(50), save(1000), change(1000), cancel(1000)};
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
        line.MIKTAR = line.MIKTAR == 7.0 ? 8.0 : 7.0;
        invoicing::topla(line, m_settings.arithmetic, m_context.today);
        invoicing::toplama1(m_edited.header, m_edited.lines);
        require(m_edited.header.GENELTOPLAM > 0.0, QStringLiteral("line change"));
    };
    op.bare = [this] {
        double total = 0.0;
        for (const invoicing::InvoiceLine& l : m_edited.lines) total += l.TOPLAMTUTAR;
        require(total > 0.0, QStringLiteral("line change"));
    };
    return op;
}

BenchOperation InvoiceOperations::barcodeLine()
{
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
        options.barcodeMode = true;
        options.searchColumn = QStringLiteral("BARKODKODU");
        options.invoiceKind = m_twoHundred.header.FATURATURU;
        const QList<stock::RecordValues> cards =
            invoicing::InvoiceLineEntry(m_db, m_tr, m_landmarks.company).findByCode(barcode, options);
        require(cards.size() == 1, QStringLiteral("barcode line: %1 cards for %2").arg(cards.size()).arg(barcode));
        invoicing::InvoiceLine& line = m_twoHundred.lines[100];
        invoicing::InvoiceLineEntry::fillFromCard(line, cards.constFirst(), options, invoicing::FillPath::TypedCode);
        invoicing::topla(line, m_settings.arithmetic, m_context.today);
        invoicing::toplama1(m_twoHundred.header, m_twoHundred.lines);
        require(m_twoHundred.header.GENELTOPLAM > 0.0, QStringLiteral("barcode line"));
    };
    op.bare = [this, barcode] {
        require(BareStatement::select(m_db, m_tr,
                                      QStringLiteral("select * from stok where sirketkodu = ? and barkodkodu = ?"),
                                      {m_landmarks.company, barcode}) == 1,
                QStringLiteral("barcode line"));
        double total = 0.0;
        for (const invoicing::InvoiceLine& l : m_twoHundred.lines) total += l.TOPLAMTUTAR;
        require(total > 0.0, QStringLiteral("barcode line"));
    };
    return op;
}

InvoiceDocument InvoiceOperations::newInvoice(int lines) const
{
    InvoiceDocument doc;
    doc.header = m_big.header;
    invoicing::InvoiceHeader& h = doc.header;
    h.KAYITNO = 0;
    h.FATURANO = kNumberPrefix + QString::number(lines);
    h.FATURADURUMU = invoicing::status::kYeni;
    h.FATURATARIHI = QDateTime(m_context.today, QTime(0, 0));
    h.VADETARIHI = h.FATURATARIHI;
    h.DEGISTIRMETARIHI = h.FATURATARIHI;
    for (int i = 0; i < lines && i < m_big.lines.size(); ++i) {
        invoicing::InvoiceLine l = m_big.lines.at(i);
        l.KAYITNO = 0;
        l.FATURAKAYITNO = 0.0;
        l.FATURANO = h.FATURANO;
        l.FATURATARIHI = h.FATURATARIHI;
        doc.lines << l;
    }
    invoicing::toplama1(h, doc.lines);
    return doc;
}

void InvoiceOperations::saveCurrent()
{
    // The save command after the user's Yes: every check, then the posting.
    invoicing::SaveRequest request;
    request.checks.rights = shell::Rights::full();
    const invoicing::SaveOutcome out =
        invoicing::InvoiceSave(m_db, m_tr, m_context, m_settings).save(m_current, request);
    require(out.saved() && m_current.header.KAYITNO > 0, QStringLiteral("invoice save: %1").arg(out.message()));
}

void InvoiceOperations::postNew(int lines)
{
    m_current = newInvoice(lines);
    saveCurrent();
}

void InvoiceOperations::changeCurrent()
{
    invoicing::ChangeInput input;
    input.rights = shell::Rights::full();
    const invoicing::LifecycleResult r =
        invoicing::InvoiceLifecycle(m_db, m_tr, m_context, m_settings).degistir(m_current.header.KAYITNO, input);
    require(r.done(), QStringLiteral("invoice change: %1").arg(r.message()));
    m_current.header.FATURADURUMU = invoicing::status::kEski;
    invoicing::InvoiceLine& line = m_current.lines[m_current.lines.size() / 2];
    line.MIKTAR += 1.0;
    saveCurrent();
}

void InvoiceOperations::eraseCurrent(bool cancelFirst)
{
    const qint64 key = m_current.header.KAYITNO;
    if (key == 0) return;
    if (cancelFirst) {
        const invoicing::LifecycleResult r =
            invoicing::InvoiceLifecycle(m_db, m_tr, m_context, m_settings).faturaiptali(key, shell::Rights::full());
        require(r.done(), QStringLiteral("invoice cancel: %1").arg(r.message()));
    }
    invoicing::InvoiceRepository repository(m_db, m_tr);
    repository.deleteLines(m_landmarks.company, key);
    repository.deleteCurrencyTotals(m_landmarks.company, key);
    repository.deleteHeader(m_landmarks.company, key);
    m_tr.commitRetaining();
    m_current = {};
}

void InvoiceOperations::bareNew(int lines)
{
    m_current = newInvoice(lines);
    BareInvoice(m_db, m_tr).save(m_current);
}

void InvoiceOperations::bareErase(bool cancelFirst)
{
    if (m_current.header.KAYITNO == 0) return;
    BareInvoice bare(m_db, m_tr);
    if (cancelFirst) bare.cancel(m_current);
    bare.erase(m_current);
    m_current = {};
}

BenchOperation InvoiceOperations::save(int lines)
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_save_%1").arg(lines);
    op.caption = QStringLiteral("save, %1-line sales invoice").arg(lines);
    if (lines == 50) op.note = kPostingNote;
    op.goalRatio = 2.0;
    if (lines >= 1000) op.largeLimitMs = 2000;
    op.ours = [this, lines] { postNew(lines); };
    op.afterOurs = [this] { eraseCurrent(true); };
    op.bare = [this, lines] { bareNew(lines); };
    op.afterBare = [this] { bareErase(true); };
    return op;
}

BenchOperation InvoiceOperations::change(int lines)
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_change_%1").arg(lines);
    op.caption = QStringLiteral("change (one line), %1-line invoice").arg(lines);
    op.goalRatio = 2.0;
    op.beforeOurs = [this, lines] { postNew(lines); };
    op.ours = [this] { changeCurrent(); };
    op.afterOurs = [this] { eraseCurrent(true); };
    op.beforeBare = [this, lines] { bareNew(lines); };
    op.bare = [this] {
        invoicing::InvoiceLine& line = m_current.lines[m_current.lines.size() / 2];
        line.MIKTAR += 1.0;
        invoicing::topla(line, m_settings.arithmetic, m_context.today);
        invoicing::toplama1(m_current.header, m_current.lines);
        BareInvoice(m_db, m_tr).change(m_current, static_cast<int>(m_current.lines.size() / 2));
    };
    op.afterBare = [this] { bareErase(true); };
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
    op.afterOurs = [this] { eraseCurrent(false); };
    op.beforeBare = [this, lines] { bareNew(lines); };
    op.bare = [this] { BareInvoice(m_db, m_tr).cancel(m_current); };
    op.afterBare = [this] { bareErase(false); };
    return op;
}

}  // namespace nor::bench
