/*
 * Measures turning one work order's 50-line material list into an invoice, once through
 * WorkOrderInvoicing and once as bare statements that write the same kinds of rows. The
 * constructor takes an account and template lines from a large invoice. Before each run of either
 * side a fresh work order and list are made; after it the written rows are read back as text and
 * then erased. Both sides share m_workOrder, m_material and m_lines, so a run makes sense only
 * between makeWorkOrder and eraseWorkOrder.
 */
#include "workorderinvoiceoperation.h"

#include "bareinvoice.h"
#include "benchdocuments.h"

#include "database.h"
#include "dayrate.h"
#include "documenttotals.h"
#include "invoiceposting.h"
#include "invoicerepository.h"
#include "linearithmetic.h"
#include "materiallist.h"
#include "orderrepository.h"
#include "query.h"
#include "transaction.h"
#include "workorderinvoicing.h"

namespace nor::bench {
namespace {

// The template is cut to this count and makeWorkOrder requires as many stored lines. The
// operation's name, caption and error texts spell the 50 out, so they have to change with it.
constexpr int kLines = 50;
// The complaint of every work order the runs make; those a stopped run left are found by it.
const QString kMarker = QStringLiteral("BENCH İŞ EMRİ FATURASI");

}  // namespace

// The body reads m_landmarks and m_ctx, because the parameters have been moved from by then. The
// invoice context and settings are filled before removeLeftovers, since erasing an old invoice
// takes its postings back with both.
WorkOrderInvoiceOperation::WorkOrderInvoiceOperation(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                                     shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{
    m_invoiceContext.sirketkodu = m_landmarks.company;
    m_invoiceContext.kullanici = m_ctx.kullanici;
    // The company's stored settings serve the taking back of postings in eraseWorkOrder; the bare
    // side totals its lines with m_arithmetic instead.
    m_settings = invoicing::InvoiceSettings::load(m_db, m_tr, m_landmarks.company);
    // The arithmetic the work orders' invoice is posted with: no window parameters.
    m_arithmetic = invoicing::InvoiceSettings::fromParameters({}).arithmetic;
    // From this document only the account code, its title and the first lines are kept; the
    // invoice itself is not changed here.
    const invoicing::InvoiceDocument big = bigInvoice(m_db, m_tr, m_landmarks, kLines);
    m_account = big.header.CARIKOD;
    m_title = big.header.CARIUNVAN;
    m_template = templateLines<orders::OrderLine>(big, kLines);
    // Comes last and before any run, so that work orders of an earlier, stopped process do not
    // weigh on the stock and account figures that written() reads.
    removeLeftovers();
}

QList<BenchOperation> WorkOrderInvoiceOperation::operations()
{
    return {invoice()};
}

// Finds old work orders by their complaint text, because the keys an earlier process drew are not
// known here. The keys are collected first and the query ends with its block, so no cursor is open
// on isprogrami while eraseWorkOrder deletes from it and commits.
void WorkOrderInvoiceOperation::removeLeftovers()
{
    QList<qint64> keys;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno from isprogrami where sirketkodu = :s and sikayet = :m"));
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.bind(QStringLiteral("m"), kMarker);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    for (qint64 key : keys) eraseWorkOrder(key);
}

// Inserts the work order row itself, then lets MaterialList create the list from its key and store
// the lines one by one. It leaves the new key in m_workOrder and the stored list in m_material and
// m_lines, replacing those of the run before.
void WorkOrderInvoiceOperation::makeWorkOrder()
{
    const QString s = m_landmarks.company;
    const QDate today = m_invoiceContext.today;
    // The key is drawn before the insert because everything later hangs on it: the list's number
    // is the key as text, and the invoice's number is SRV and the key. Work order 1234 has list
    // 1234 and invoice SRV1234.
    m_workOrder = Query::scalar(m_db, m_tr, QStringLiteral("select gen_id(autoincisprogrami, 1) from rdb$database"), {})
                      .toLongLong();
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into isprogrami (kayitno, sirketkodu, carikod, cariunvan, islemtarihi, cozum, "
                               "ozelkod1, sikayet) values (:k, :s, :c, :u, :d, :cozum, :ozel, :sikayet)"),
                {{QStringLiteral("k"), m_workOrder},
                 {QStringLiteral("s"), s},
                 {QStringLiteral("c"), m_account},
                 {QStringLiteral("u"), m_title},
                 {QStringLiteral("d"), QDateTime(today, QTime(0, 0))},
                 {QStringLiteral("cozum"), QStringLiteral("PARÇA DEĞİŞTİ")},
                 {QStringLiteral("ozel"), QStringLiteral("SERVİS")},
                 {QStringLiteral("sikayet"), kMarker}});
    m_tr.commitWrites();
    translation::MaterialList list(m_db, m_tr, m_ctx, today);
    m_material = list.create(m_workOrder);
    // Each line is taken by value, so the template stays unchanged for the next run while the copy
    // gets this list's number, date and account and the waiting state.
    for (orders::OrderLine l : m_template) {
        l.SIPARISNO = m_material.SIPARISNO;
        l.SIPARISTARIHI = m_material.SIPARISTARIHI;
        l.CARIKOD = m_material.CARIKOD;
        l.SONUC = translation::MaterialList::kWaiting;
        list.storeLine(m_material, l);
    }
    // The list is read back so that m_material and m_lines hold what the database holds, keys
    // included. The bare side builds its invoice from these two, and written() finds the list by
    // m_material.KAYITNO.
    const std::optional<orders::OrderHeader> stored = list.header(m_workOrder);
    require(stored.has_value(), QStringLiteral("work_order_invoice_50: the material list"));
    m_material = *stored;
    m_lines = list.lines(m_material.KAYITNO);
    // A short list would make a run cheaper than its name promises, so a differing count stops the
    // benchmark instead of giving a figure.
    require(m_lines.size() == kLines, QStringLiteral("work_order_invoice_50: the material lines"));
}

// Works from the key alone and finds the invoice and the list by their numbers, so it serves a
// finished run, a run stopped halfway and leftovers alike; where no invoice or list exists, its
// loop simply has nothing to do. Dependent rows go first and the work order last, so that a work
// order which still has rows can be found again by its complaint.
void WorkOrderInvoiceOperation::eraseWorkOrder(qint64 workOrder)
{
    // Zero is the starting value of m_workOrder, before any work order has been made.
    if (workOrder == 0) return;
    const QString s = m_landmarks.company;
    const QString number = QStringLiteral("SRV") + QString::number(workOrder);
    QList<qint64> invoices;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno, faturadurumu from fatura where sirketkodu = :s and faturano = :n"));
        q.bind(QStringLiteral("s"), s);
        q.bind(QStringLiteral("n"), number);
        q.execute();
        while (q.next()) invoices << q.value(0).toLongLong();
    }
    // The invoice is the work order's, not the invoice window's: its postings
    // are taken back by the posting itself, then its rows deleted.
    for (qint64 key : invoices) {
        // The order matters: removePostings needs the stored header, so the document is loaded
        // first and its rows are deleted after the postings are back. Without the header there
        // would be nothing to say which postings belong to it.
        invoicing::InvoiceRepository repository(m_db, m_tr);
        const std::optional<invoicing::InvoiceDocument> stored = repository.document(s, key);
        require(stored.has_value(), QStringLiteral("work_order_invoice_50: the invoice to remove"));
        invoicing::InvoicePosting(m_db, m_tr, m_invoiceContext, m_settings)
            .removePostings(stored->header, invoicing::RemovalScope{});
        repository.deleteLines(s, key);
        repository.deleteCurrencyTotals(s, key);
        repository.deleteHeader(s, key);
    }
    QList<qint64> lists;
    {
        Query q(m_db, m_tr);
        // The list's siparisno is the work order's key as text. The kind is asked for too, since
        // another kind of order may bear the same number.
        q.prepare(
            QStringLiteral("select kayitno from siparis where sirketkodu = :s and siparisno = :n and "
                           "siparisturu = :t"));
        q.bind(QStringLiteral("s"), s);
        q.bind(QStringLiteral("n"), QString::number(workOrder));
        q.bind(QStringLiteral("t"), translation::MaterialList::kKind);
        q.execute();
        while (q.next()) lists << q.value(0).toLongLong();
    }
    for (qint64 key : lists) orders::OrderRepository(m_db, m_tr).remove(s, key);
    Query::exec(m_db, m_tr, QStringLiteral("delete from isprogrami where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), workOrder}, {QStringLiteral("s"), s}});
    m_tr.commitWrites();
}

// Runs eight queries with one shared set of parameters and joins their texts by line breaks. Keys
// and invoice numbers serve to find the rows but are not selected, because they differ from run to
// run and would make equal results look different. It has to run before eraseWorkOrder.
QString WorkOrderInvoiceOperation::written()
{
    const QString number = QStringLiteral("SRV") + QString::number(m_workOrder);
    const QVariantHash k{{QStringLiteral("s"), m_landmarks.company},
                         {QStringLiteral("n"), number},
                         {QStringLiteral("w"), m_workOrder},
                         {QStringLiteral("l"), m_material.KAYITNO},
                         {QStringLiteral("c"), m_account}};
    QStringList out;
    const auto row = [&](const QString& sql) { out << rowsText(m_db, m_tr, sql, k, true); };
    // The invoice found by its number: the number is right when it is found at all.
    row(
        QStringLiteral("select faturatarihi, faturaturu, faturadurumu, carikod, acikkapali, dovizparabirimi, usdkuru, "
                       "eurokuru, malzemetutari, kdvtutari, geneltoplam from fatura where sirketkodu = :s and "
                       "faturano = :n"));
    // The lines counted only where they carry the invoice's number.
    row(
        QStringLiteral("select count(*), sum(l.miktar), sum(l.toplamtutar), sum(l.kdvtutari) from faturahareketi l "
                       "join fatura f on f.kayitno = l.faturakayitno and f.sirketkodu = l.sirketkodu where "
                       "f.sirketkodu = :s and f.faturano = :n and l.faturano = :n"));
    // Stock rows refer to their invoice by its key written as text in stokhareketkodu, hence the
    // cast. Count and sums are compared rather than single rows, so the order of insertion has no
    // effect.
    row(
        QStringLiteral("select count(*), sum(h.cikismiktar), sum(h.cikistutar) from stokhareketi h join fatura f on "
                       "h.stokhareketkodu = cast(f.kayitno as varchar(20)) and h.sirketkodu = f.sirketkodu where "
                       "f.sirketkodu = :s and f.faturano = :n"));
    row(
        QStringLiteral("select c.carikod, c.borc, c.alacak, c.parabirimi, c.evrakdurumu, c.ekaciklama, c.ozelkod1, "
                       "c.ozelkod2 from cari_hareket c join fatura f on c.evrakkayitno = f.kayitno and c.sirketkodu = "
                       "f.sirketkodu where f.sirketkodu = :s and f.faturano = :n and c.evrakcinsi = 'FTR'"));
    // These are running figures of the cards, as are the account's below. The two sides can agree
    // only if the erasing after the previous run brought them back to where they stood. A stock
    // named on several lines is summed once, because the list's stocks are matched with "in".
    row(
        QStringLiteral("select sum(s.kalanstokmiktari), sum(s.toplamcikismiktari) from stok s where s.sirketkodu = "
                       ":s and s.stokno in (select stokkodu from siparishareketi where sirketkodu = :s and "
                       "sipariskayitno = :l)"));
    row(QStringLiteral("select borc, alacak, bakiye from firmalar where sirketkodu = :s and carikod = :c"));
    row(QStringLiteral("select sonuc from siparis where sirketkodu = :s and kayitno = :l"));
    // The invoice number is part of the condition, so a work order that was not given its number
    // yields no row here.
    row(
        QStringLiteral("select faturatarihi, faturakesildimi, durumu from isprogrami where sirketkodu = :s and "
                       "kayitno = :w and faturano = :n"));
    return out.join(QLatin1Char('\n'));
}

// Only fills in the operation; nothing runs until the runner calls the hooks. Each hook holds this
// object's address, so the object must outlive the operation it returns.
BenchOperation WorkOrderInvoiceOperation::invoice()
{
    BenchOperation op;
    op.name = QStringLiteral("work_order_invoice_50");
    op.caption = QStringLiteral(
        "invoice of a work order's 50-line material list (\"Malzeme Listesini "
        "Faturalaştır\")");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "work order into invoice, bare: the work order, its list, lines and customer's card read, the day's rates "
        "read, the invoice's header, lines, stock rows and account row inserted, each stock card recounted and the "
        "account's balance summed from its rows, the account row, the list and the work order updated, one commit");
    op.beforeOurs = [this] { makeWorkOrder(); };
    op.ours = [this] {
        const translation::WorkOrderInvoice out =
            translation::WorkOrderInvoicing(m_db, m_tr, m_ctx, m_invoiceContext.today).invoice(m_workOrder);
        // Without this check a call that made no invoice would pass as a very fast run.
        require(out.invoiceKey > 0, QStringLiteral("work_order_invoice_50: no invoice"));
    };
    // The text is taken before the erasing, which removes the rows it describes.
    op.afterOurs = [this] {
        m_oursResult = written();
        eraseWorkOrder(m_workOrder);
    };
    op.beforeBare = [this] { makeWorkOrder(); };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        const QDate today = m_invoiceContext.today;
        translation::WorkOrderParty party;
        // Columns are read by position, so the select list and the indices below have to change
        // together.
        BareStatement& job = m_bare.single(
            QStringLiteral("select faturano, faturatarihi, carikod, cariunvan, cozum, ozelkod1, sikayet from "
                           "isprogrami where kayitno = ? and sirketkodu = ?"),
            {m_workOrder, s});
        party.FATURANO = job.text(0).trimmed();
        // Date and time are read apart and joined; a NULL leaves FATURATARIHI as it was
        // constructed.
        if (!job.isNull(1)) party.FATURATARIHI = QDateTime(job.date(1), job.time(1));
        party.CARIKOD = job.text(2);
        party.CARIUNVAN = job.text(3);
        party.COZUM = job.text(4);
        party.OZELKOD1 = job.text(5);
        party.SIKAYET = job.text(6);
        job.close();
        // The list and its lines, as stored.
        m_bare.select(QStringLiteral("select * from siparis where siparisno = ? and sirketkodu = ? and siparisturu = "
                                     "? and evrakcinsi = ? order by kayitno"),
                      {QString::number(m_workOrder), s, translation::MaterialList::kKind,
                       translation::MaterialList::kDocumentKind});
        // The key is bound as a double, which holds whole numbers exactly up to 2^53.
        m_bare.select(QStringLiteral("select * from siparishareketi where sirketkodu = ? and sipariskayitno = ? "
                                     "order by kayitno"),
                      {s, static_cast<double>(m_material.KAYITNO)});
        BareStatement& card = m_bare.get(
            QStringLiteral("select first 1 carikod, firma_adi, adres, il, ilce, v_dairesi, v_no, sevkadresi from "
                           "firmalar where carikod = ? and sirketkodu = ? order by firma_kodu"));
        card.bind(0, party.CARIKOD);
        card.bind(1, s);
        card.execute();
        // The customer's card, where there is one, overrides the code and title copied from the
        // work order and adds address and tax details. Without a card the work order's own code
        // and title stand.
        if (card.fetchOne()) {
            party.CARIKOD = card.text(0);
            party.CARIUNVAN = card.text(1);
            party.CARIADRES = card.text(2);
            party.ILI = card.text(3);
            party.ILCE = card.text(4);
            party.VDAIRESI = card.text(5);
            party.VNO = card.text(6);
            party.SEVKADRESI = card.text(7);
        }
        card.close();
        invoicing::InvoiceDocument doc = translation::WorkOrderInvoicing::document(m_material, m_lines, party, today);
        // Both rates of the day in one read, the newest row of each.
        // The login's rate where it is one; its stand-in 1 is none.
        doc.header.USDKURU = shell::DayRate::isGiven(m_ctx.dolarkuru) ? m_ctx.dolarkuru : 0.0;
        doc.header.EUROKURU = shell::DayRate::isGiven(m_ctx.eurokuru) ? m_ctx.eurokuru : 0.0;
        // The range runs from midnight to before the next midnight, so a rate entered at any hour
        // of the day is found and tarih is compared without a function around it.
        BareStatement& rates = m_bare.run(
            QStringLiteral("select doviz_birimi, satistutari from kurtakibi where tarih >= ? and tarih < ? and "
                           "doviz_turu = ? and doviz_birimi in ('USD', 'EURO') order by kayit_no"),
            {QDateTime(today, QTime(0, 0)), QDateTime(today.addDays(1), QTime(0, 0)), QStringLiteral("NORMAL")});
        while (rates.fetchOne()) {
            // Rows come in ascending key order and each usable one overwrites the last, so the
            // highest key wins. A NULL or zero is passed over: USD rows of 32.10, 32.40 and 0
            // leave 32.40, and with no usable row the login's rate stays.
            if (rates.isNull(1) || rates.number(1) == 0.0) continue;
            (rates.text(0).trimmed() == QLatin1String("USD") ? doc.header.USDKURU : doc.header.EUROKURU) =
                rates.number(1);
        }
        rates.close();
        // The lines carry the header's number, date and account, each line and the header totalled.
        invoicing::InvoiceHeader& h = doc.header;
        h.KULLANICI = m_ctx.kullanici;
        h.DEGISTIRMETARIHI = QDateTime(today, QTime(0, 0));
        for (invoicing::InvoiceLine& l : doc.lines) {
            invoicing::topla(l, m_arithmetic, today);
            l.SIRKETKODU = s;
            l.FATURANO = h.FATURANO;
            l.FATURATARIHI = h.FATURATARIHI;
            l.CARIKOD = h.CARIKOD;
            l.CARIUNVAN = h.CARIUNVAN;
            l.FATURATURU = h.FATURATURU;
            l.ILI = h.ILI;
            l.ILCE = h.ILCE;
            l.KULLANICI = h.KULLANICI;
            l.DEGISTIRMETARIHI = h.DEGISTIRMETARIHI;
        }
        // Follows the loop because the header is totalled from lines that topla has already worked
        // out.
        invoicing::toplama1(h, doc.lines);
        // The returned key is needed at once: the update below finds the invoice's account row by
        // it.
        const qint64 key = BareInvoice(m_tr, m_bare).save(doc, false);
        // Empty text becomes NULL and longer text is cut to 40 characters. The marker complaint
        // has 22, so it is stored whole.
        const auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text.left(40)); };
        m_bare.run(QStringLiteral("update cari_hareket set evrakdurumu = ?, ekaciklama = ?, ozelkod1 = ?, ozelkod2 = "
                                  "? where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?"),
                   {QStringLiteral("İŞ EMRİ"), orNull(party.COZUM), orNull(party.OZELKOD1), orNull(party.SIKAYET),
                    static_cast<double>(key), s, QStringLiteral("FTR")});
        m_bare.run(QStringLiteral("update siparis set sonuc = ? where kayitno = ? and sirketkodu = ?"),
                   {translation::MaterialList::kInvoiced, m_material.KAYITNO, s});
        // Writes the invoice's number into the work order, by which written() looks the row up.
        m_bare.run(QStringLiteral("update isprogrami set faturano = ?, faturatarihi = ?, faturakesildimi = ?, durumu = "
                                  "? where kayitno = ? and sirketkodu = ?"),
                   {doc.header.FATURANO, doc.header.FATURATARIHI, QStringLiteral("E"),
                    translation::WorkOrderInvoicing::kInvoiced, m_workOrder, s});
        // The one commit of the bare side belongs to the measured work, so it stands inside the
        // run and not in afterBare.
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written();
        eraseWorkOrder(m_workOrder);
    };
    // Hand out the texts kept from the latest run of each side, as the rows themselves are gone by
    // then.
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
