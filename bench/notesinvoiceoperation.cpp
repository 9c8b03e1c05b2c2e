/*
 * Times turning 20 delivery notes of ten lines into one sales invoice, once through the listing
 * and invoice windows and once by direct statements. operation() ties the steps together: before
 * each run makeNotes() saves fresh notes, the timed step makes the invoice and leaves its key in
 * m_invoice, and the after step reads the result with written() before deleting invoice and notes.
 * The first makeNotes() also loads the account, lines and header that the other methods use, so it
 * must come before them.
 */
#include "notesinvoiceoperation.h"

#include "barekept.h"

#include "benchdocuments.h"
#include "invoicerowvalues.h"

#include "database.h"
#include "datagrid.h"
#include "decimal.h"
#include "deliverynoteposting.h"
#include "deliverynotesettings.h"
#include "documentarithmetic.h"
#include "documenttotals.h"
#include "invoicelifecycle.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "invoicewindows.h"
#include "ledgervocabulary.h"
#include "linearithmetic.h"
#include "messages.h"
#include "opendocuments.h"
#include "orderlinelinks.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "requests/orderrequests.h"
#include "rights.h"
#include "tfrm_fatura.h"
#include "tfrm_irsaliyeler.h"
#include "transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace nor::bench {
namespace {

// The numbers of the runs' notes and of the bare side's invoice; what a run stopped halfway left is found by them.
const QString kNotePrefix = QStringLiteral("BENCHT");
const QString kBareInvoice = QStringLiteral("BENCHTF");
constexpr int kNotes = 20;
constexpr int kLinesEach = 10;

QString noteNumber(int i)
{
    // Index 0 gives BENCHT01 and 19 gives BENCHT20; the padding to two digits keeps text order
    // equal to number order, which the listing's from-to range relies on.
    return kNotePrefix + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// The first of `n` keys taken from a generator in one step.
qint64 firstKeys(BarePrepared& bare, const char* generator, int n)
{
    BareStatement& s =
        bare.single(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(QLatin1String(generator)).arg(n), {});
    const auto last = static_cast<qint64>(s.number(0));
    s.close();
    // gen_id returns the counter after the step: with n = 10 and a result of 130, the keys 121 to
    // 130 are reserved and 121 is returned.
    return last - n + 1;
}

orders::DocumentContext documentContext(const BenchLandmarks& landmarks)
{
    return {landmarks.company, QStringLiteral("BENCH"), QDate::currentDate()};
}

}  // namespace

// What one run of the window side keeps open. Members are destroyed in reverse order, so the two
// windows go before the session, messages and documents they were built on; keep them declared
// last.
struct NotesInvoiceOperation::OpenWindows {
    shell::Session session;
    RecordedMessages messages;
    stock::OpenDocuments documents;
    std::unique_ptr<invoicing::Tfrm_fatura> invoice;
    std::unique_ptr<orders::Tfrm_irsaliyeler> notes;
    OpenWindows(Database& db, const shell::LoginContext& ctx) : session{db, ctx} {}
};

NotesInvoiceOperation::NotesInvoiceOperation(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                             shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

// Defined here because OpenWindows is a complete type at this point, which deleting it through its
// owner needs.
NotesInvoiceOperation::~NotesInvoiceOperation() = default;

void NotesInvoiceOperation::makeNotes()
{
    // Empty lines mark the first call. The subscription must happen just once, and removeNotes()
    // needs m_account, so it follows copyAccount().
    if (m_lines.isEmpty()) {
        // As the program does at its start: an invoice's save marks the notes its lines came from.
        orders::OrderLineLinks::subscribe(*m_events);
        const invoicing::InvoiceDocument big = bigInvoice(m_db, m_tr, m_landmarks, kNotes * kLinesEach);
        m_bigHeader = big.header;
        copyAccount(big.header, m_account);
        m_lines = templateLines<orders::DeliveryNoteLine>(big, kNotes * kLinesEach);
        removeNotes();
    }
    const orders::DocumentContext context = documentContext(m_landmarks);
    const orders::DeliveryNoteSettings settings = orders::DeliveryNoteSettings::load(m_db, m_tr, m_landmarks.company);
    orders::NoteSaveOptions options;
    options.rights = shell::Rights::full();
    m_notes.clear();
    for (int n = 0; n < kNotes; ++n) {
        orders::DeliveryNote note =
            salesNote(m_account, context, noteNumber(n), m_lines.mid(n * kLinesEach, kLinesEach), settings.arithmetic);
        orders::DeliveryNoteHeader& h = note.header;
        orders::DeliveryNotePosting posting(m_db, m_tr, context, settings);
        posting.storeNew(h);
        posting.irsaliyekaydi(note, options);
        require(h.IRSALIYEDURUMU == orders::notestatus::kEski, QStringLiteral("notes into one invoice: note save"));
        // The keys are collected in saving order; bare() selects and marks the notes by them.
        m_notes << h.KAYITNO;
    }
}

void NotesInvoiceOperation::removeNotes()
{
    const orders::DocumentContext context = documentContext(m_landmarks);
    const orders::DeliveryNoteSettings settings = orders::DeliveryNoteSettings::load(m_db, m_tr, m_landmarks.company);
    QList<qint64> keys;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno from irsaliye where sirketkodu = :s and irsaliyeo starting with :no"));
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.bind(QStringLiteral("no"), kNotePrefix);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    // An invoice a stopped run left marks its notes: it goes first.
    QList<qint64> invoices;
    {
        // Distinct, because one invoice joins to each of its notes and would otherwise come back
        // up to 20 times, and a second removal of the same key would be attempted.
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select distinct f.kayitno from fatura f join irsaliye i on i.faturano = f.faturano "
                           "and i.sirketkodu = f.sirketkodu where i.sirketkodu = :s and i.irsaliyeo starting "
                           "with :no and f.carikod = i.carikod"));
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.bind(QStringLiteral("no"), kNotePrefix);
        q.execute();
        while (q.next()) invoices << q.value(0).toLongLong();
    }
    for (qint64 invoice : invoices) removeInvoice(invoice);
    for (qint64 key : keys) {
        orders::DeliveryNoteHeader h = m_account;
        h.KAYITNO = key;
        h.SIRKETKODU = m_landmarks.company;
        orders::DeliveryNotePosting(m_db, m_tr, context, settings).deleteNote(h);
    }
    m_notes.clear();
}

void NotesInvoiceOperation::removeInvoice(qint64 key)
{
    // Zero stands for no invoice, so a cleanup without one does nothing.
    if (key == 0) return;
    const invoicing::InvoiceContext context{m_landmarks.company, QStringLiteral("BENCH"), QDate::currentDate(),
                                            m_events};
    const invoicing::InvoiceSettings settings = invoicing::InvoiceSettings::load(m_db, m_tr, m_landmarks.company);
    // The cancel runs while the invoice's rows are still there; only when it has succeeded are the
    // lines, totals and header deleted, header last, and the whole committed.
    const invoicing::LifecycleResult r =
        invoicing::InvoiceLifecycle(m_db, m_tr, context, settings).faturaiptali(key, shell::Rights::full());
    require(r.done(), QStringLiteral("notes into one invoice: cancel: %1").arg(r.message()));
    invoicing::InvoiceRepository repository(m_db, m_tr);
    repository.deleteLines(m_landmarks.company, key);
    repository.deleteCurrencyTotals(m_landmarks.company, key);
    repository.deleteHeader(m_landmarks.company, key);
    m_tr.commitWrites();
}

// Describes a finished invoice as text, one entry a query: kinds, counts and sums, and not the
// keys or the invoice number, which are each side's own. Must be called before the invoice is
// removed.
QString NotesInvoiceOperation::written(qint64 key)
{
    const QVariantHash k{{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("k"), key}};
    QStringList out;
    const auto row = [&](const QString& sql) { out << rowsText(m_db, m_tr, sql, k, true); };
    row(
        QStringLiteral("select faturaturu, faturadurumu, aciklama, irsaliyeo, malzemetutari, kdvtutari, geneltoplam "
                       "from fatura where sirketkodu = :s and kayitno = :k"));
    row(
        QStringLiteral("select count(*), sum(miktar), sum(toplamtutar), count(distinct stokkodu) from faturahareketi "
                       "where sirketkodu = :s and faturakayitno = :k"));
    row(
        QStringLiteral("select count(*), sum(ttutar) from ttutarlari where sirketkodu = :s and evrakkayitno = :k and "
                       "evrakcinsi = 'FTR'"));
    row(
        QStringLiteral("select count(*), sum(borc) from cari_hareket where sirketkodu = :s and evrakkayitno = :k and "
                       "evrakcinsi = 'FTR'"));
    // bare() writes no stock rows, so the two texts agree only if the windows' save adds none for
    // the invoice either.
    row(
        QStringLiteral("select count(*) from stokhareketi where sirketkodu = :s and stokhareketkodu = "
                       "cast(:k as varchar(20)) and islemcinsi = 'FATURA'"));
    // Counts the marked notes by number, date and description together; bare() marks all 20.
    row(
        QStringLiteral("select count(*) from irsaliye i join fatura f on f.faturano = i.faturano and f.sirketkodu = "
                       "i.sirketkodu and f.faturatarihi = i.faturatarihi where f.sirketkodu = :s and f.kayitno = :k "
                       "and i.aciklama = 'TOPLU İRSALİYE'"));
    // The list of note numbers is compared by length, which leaves its order open: 20 numbers of 8
    // characters with a comma after each make 180.
    row(
        QStringLiteral("select char_length(aciklama1) from aciklamalar where evrakkayitno = :k and evrakturu = "
                       "'Fatura'"));
    row(
        QStringLiteral("select f.borc, f.alacak, f.bakiye from firmalar f join fatura i on i.carikod = f.carikod and "
                       "i.sirketkodu = f.sirketkodu where i.sirketkodu = :s and i.kayitno = :k"));
    return out.join(QLatin1Char('\n'));
}

// The notes' lines with their cards read in one statement, the invoice's
// lines computed from them, then the header, lines, per-currency totals and
// account row inserted, the account's balance summed and written, the notes
// marked and the invoice's note row inserted; one commit.
void NotesInvoiceOperation::bare()
{
    const QString s = m_landmarks.company;
    const QDate today = QDate::currentDate();
    const QDateTime day(today, QTime(0, 0));
    // Filled by the beforeBare step, outside the time; without it this would dereference an empty
    // value.
    const invoicing::InvoiceSettings& settings = *m_settings;
    QStringList marks;
    // The company comes first and the note keys after it, the order of the placeholders both here
    // and in the statement that marks the notes. With no notes the in-list would be empty and the
    // SQL invalid.
    QVariantList noteKeys{s};
    for (qint64 n : m_notes) {
        marks << QStringLiteral("?");
        noteKeys << static_cast<double>(n);
    }
    // The inner join supplies MARKA and GRUPKODU from the stock card; a line whose stock has no
    // card would drop out of the invoice.
    BareStatement& rows = m_bare.run(
        QStringLiteral("select h.irsaliyekayitno, h.irsaliyeno, h.stokkodu, h.stokadi, h.birim, h.miktar, h.tutar, "
                       "h.parabirimi, h.kdvorani, h.iskontoorani, h.iskontoorani2, c.marka, c.grupkodu from "
                       "irsaliyehareketi h join stok c on c.sirketkodu = h.sirketkodu and c.stokno = h.stokkodu where "
                       "h.sirketkodu = ? and h.irsaliyekayitno in (%1) order by h.kayitno")
            .arg(marks.join(QStringLiteral(", "))),
        noteKeys);
    invoicing::InvoiceDocument doc;
    invoicing::InvoiceHeader& h = doc.header;
    // The copy supplies the account fields, so it has to come before the assignments below;
    // whatever belongs to this invoice alone is overwritten after it.
    h = m_bigHeader;
    h.KAYITNO = firstKeys(m_bare, "autoincfatura", 1);
    h.SIRKETKODU = s;
    h.FATURANO = kBareInvoice;
    h.FATURATARIHI = day;
    h.FATURATURU = invoicing::kind::kSatis;
    h.FATURADURUMU = invoicing::status::kEski;
    // Open payment, as the window side chooses too, so both sides make the same kind of invoice.
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.ACIKLAMA = invoicing::kTopluIrsaliye;
    h.IRSALIYEO = noteNumber(0);
    h.IRSALIYETARIHI = day;
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    h.USDKURU = h.EUROKURU = 1.0;
    h.ISKONTOORANI = h.ISKONTO1 = h.ISKONTO2 = 0.0;
    h.KULLANICI = QStringLiteral("BENCH");
    h.DEGISTIRMETARIHI = day;
    QStringList numbers;
    while (rows.fetchOne()) {
        invoicing::InvoiceLine l;
        l.SIRKETKODU = s;
        l.FATURANO = h.FATURANO;
        l.FATURATARIHI = day;
        l.FATURATURU = h.FATURATURU;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        l.STOKKODU = rows.text(2);
        l.STOKADI = rows.text(3);
        l.BIRIM = rows.text(4);
        l.MIKTAR = rows.number(5);
        l.TUTAR = rows.number(6);
        l.PARABIRIMI = rows.text(7);
        l.KDVORANI = rows.number(8);
        l.ISKONTOORANI = rows.number(9);
        l.ISKONTOORANI2 = rows.number(10);
        l.MARKA = rows.text(11);
        l.GRUPKODU = rows.text(12);
        l.BIRIMCARPANI = l.DOVIZKURU = l.ALISDOVIZKURU = 1.0;
        l.OZELCARPAN1 = l.OZELCARPAN2 = l.OZELCARPAN3 = 1.0;
        l.KULLANICI = h.KULLANICI;
        invoicing::topla(l, settings.arithmetic, today);
        doc.lines << l;
        const QString number = rows.text(1).trimmed();
        // One entry a note although ten lines carry its number, and later notes in front: 01, 02,
        // 03 end up as 03, 02, 01.
        if (!numbers.contains(number)) numbers.prepend(number);
    }
    rows.close();
    // Fills the header's totals from the lines; the header insert and the account row below both
    // need them.
    invoicing::toplama1(h, doc.lines);
    // The header as every invoice has it, with the notes' description and first note.
    m_bare.run(InvoiceRowValues::insertSql(QStringLiteral("FATURA"),
                                           InvoiceRowValues::headerColumns() + QStringLiteral(",ACIKLAMA,IRSALIYEO,"
                                                                                              "IRSALIYETARIHI")),
               InvoiceRowValues::header(h) << h.ACIKLAMA << h.IRSALIYEO << h.IRSALIYETARIHI);
    // One generator step reserves a key for each line, 200 here, instead of a round trip a line.
    qint64 lineKey = firstKeys(m_bare, "autoincfaturahareketi", static_cast<int>(doc.lines.size()));
    const QString lineSql =
        InvoiceRowValues::insertSql(QStringLiteral("FATURAHAREKETI"), InvoiceRowValues::lineColumns());
    for (invoicing::InvoiceLine& l : doc.lines) {
        l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
        m_bare.run(lineSql, InvoiceRowValues::line(lineKey++, l));
    }
    const QList<invoicing::CurrencyTotals> totals = invoicing::parabiriminegoretoplam(doc.lines);
    qint64 totalsKey = firstKeys(m_bare, "autoincttutarlari", static_cast<int>(totals.size()));
    for (const invoicing::CurrencyTotals& t : totals)
        m_bare.run(InvoiceRowValues::insertSql(QStringLiteral("TTUTARLARI"), InvoiceRowValues::totalsColumns()),
                   InvoiceRowValues::totals(totalsKey++, h, t));
    // The grand total goes to the debit side (borc) and credit is zero; the account's sums read
    // next must find this row already there.
    m_bare.run(QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, "
                              "cariunvan, islemturu, aciklama, borc, alacak, parabirimi, evrakkayitno, evrakcinsi, "
                              "kullanici, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {firstKeys(m_bare, "autoinccarihareket", 1), s, h.FATURANO, h.FATURATARIHI, h.CARIKOD, h.CARIUNVAN,
                accounts::movementKindText(accounts::MovementKind::Fatura), h.FATURATURU, h.GENELTOPLAM, 0.0,
                accounts::currency::kTl, static_cast<double>(h.KAYITNO), invoicing::kDocumentKind, h.KULLANICI,
                accounts::lock::kOpen});
    BareStatement& sums = m_bare.single(kept::kAccountSums, kept::twice({s, h.CARIKOD, accounts::currency::kTl}));
    const double debit = sums.number(0), credit = sums.number(1);
    sums.close();
    // The balance is debit less credit: 1500 and 400 give 1100.
    m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ? where sirketkodu = ? and "
                              "carikod = ?"),
               {debit, credit, debit - credit, s, h.CARIKOD});
    // Five values for the set list, then the company and the note keys for the condition, 26 in
    // all with 20 notes. The date must be the invoice's own, since written() matches on it.
    QVariantList stamp{h.FATURANO, h.FATURATARIHI, invoicing::kTopluIrsaliye, h.KULLANICI, day};
    stamp << noteKeys;
    m_bare.run(QStringLiteral("update irsaliye set faturano = ?, faturatarihi = ?, aciklama = ?, kullanici = ?, "
                              "degistirmetarihi = ? where sirketkodu = ? and kayitno in (%1)")
                   .arg(marks.join(QStringLiteral(", "))),
               stamp);
    m_bare.run(
        QStringLiteral("insert into aciklamalar (kayitno, evrakkayitno, evrakturu, aciklama1, tarih1, kullanici) "
                       "values (?, ?, ?, ?, ?, ?)"),
        {firstKeys(m_bare, "autoincaciklamalar", 1), static_cast<double>(h.KAYITNO), QStringLiteral("Fatura"),
         numbers.join(QLatin1Char(',')) + QLatin1Char(','), h.FATURATARIHI, QStringLiteral("TOPLU İRSALİYE")});
    // The one commit comes after the last write, so a run stopped earlier leaves no half-made
    // invoice.
    m_tr.commitWrites();
    m_invoice = h.KAYITNO;
}

BenchOperation NotesInvoiceOperation::operation()
{
    BenchOperation op;
    op.name = QStringLiteral("notes_invoice_20x10");
    op.caption = QStringLiteral("20 delivery notes of 10 lines into one invoice");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: on \"İrsaliyeler\" listing the 20 notes' 200 lines, all selected, for the new sales invoice open in "
        "its window (both opened outside the time): \"Secilenleri Aktar\", then the invoice's \"Kaydet\" with its "
        "postings and the notes marked; bare: the lines with their cards in one statement, the invoice's header, "
        "lines, totals and account row inserted, the balance summed and written, the notes marked in one "
        "statement and the note row inserted");
    op.beforeOurs = [this] {
        makeNotes();
        m_windows = std::make_unique<OpenWindows>(m_db, m_ctx);
        OpenWindows& w = *m_windows;
        w.invoice = std::make_unique<invoicing::Tfrm_fatura>(w.session, w.messages, nullptr, m_events);
        // Both windows get the same documents object and the listing also gets the invoice's
        // number, which is how the transfer is tied to this invoice.
        w.invoice->setOpenDocuments(&w.documents);
        w.invoice->firmaadi_ara = invoicing::accountPicker(w.session, w.messages, w.invoice.get());
        // The presets must be in place before show(), which opens the new invoice from them.
        w.invoice->presetKind = invoicing::kind::kSatis;
        w.invoice->presetAccount = m_account.CARIKOD;
        w.invoice->show();  // a new sales invoice of the account
        // Lets the work queued by show() run, so the check below sees the opened invoice.
        QApplication::processEvents();
        const invoicing::InvoiceHeader& h = w.invoice->controller().header();
        require(w.invoice->controller().isOpenForEntry() && h.CARIKOD == m_account.CARIKOD,
                QStringLiteral("notes into one invoice: no new invoice (%1)").arg(w.messages.last()));
        w.invoice->edt_acikkapali->setCurrentText(invoicing::payment::kAcik);
        // setCurrentText() does not emit activated, which QComboBox keeps for the user's choice,
        // so the handler is called by hand.
        w.invoice->edt_acikkapaliActivated();
        orders::NoteLinesRequest request;
        request.carikod = m_account.CARIKOD;
        request.faturano = h.FATURANO;
        w.notes = std::make_unique<orders::Tfrm_irsaliyeler>(w.session, w.messages, w.documents, request);
        w.notes->show();
        w.notes->edits.value(QStringLiteral("edt_irsaliyeno1"))->setText(noteNumber(0));
        w.notes->edits.value(QStringLiteral("edt_irsaliyeno2"))->setText(noteNumber(kNotes - 1));
        require(w.notes->listele(), QStringLiteral("notes into one invoice: not listed"));
        // All rows must be in the dataset before the check and the selection, or both could miss
        // lines not yet fetched.
        w.notes->listDataset().fetchAll();
        require(w.notes->listDataset().rowCount() == kNotes * kLinesEach,
                QStringLiteral("notes into one invoice: %1 lines listed").arg(w.notes->listDataset().rowCount()));
        // The selection and its events are finished here, so that the timed step starts with the
        // transfer alone.
        w.notes->grid().findChild<QTableView*>()->selectAll();
        QApplication::processEvents();
    };
    op.ours = [this] {
        OpenWindows& w = *m_windows;
        // The order is fixed: the save can only post lines the transfer has put into the invoice.
        // The key is noted last, once a save has gone through.
        require(w.notes->SecilenleriAktar1Click(),
                QStringLiteral("notes into one invoice: not taken (%1)").arg(w.messages.last()));
        require(w.invoice->btn_kaydetClick(),
                QStringLiteral("notes into one invoice: not saved (%1)").arg(w.messages.last()));
        m_invoice = w.invoice->controller().header().KAYITNO;
    };
    op.afterOurs = [this] {
        // The result is read while the rows exist, then the windows close, then the invoice goes
        // before the notes it marks. The exchange zeroes m_invoice, so a later cleanup cannot
        // remove the same invoice twice.
        m_oursResult = written(m_invoice);
        m_windows.reset();
        removeInvoice(std::exchange(m_invoice, 0));
        removeNotes();
    };
    op.beforeBare = [this] {
        makeNotes();
        if (!m_settings) m_settings = invoicing::InvoiceSettings::load(m_db, m_tr, m_landmarks.company);
    };
    op.bare = [this] { bare(); };
    op.afterBare = [this] {
        m_bareResult = written(m_invoice);
        removeInvoice(std::exchange(m_invoice, 0));
        removeNotes();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
