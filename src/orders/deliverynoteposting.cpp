/*
 * Saves a delivery note and carries it into stock, order lines, per-currency totals, the invoice
 * and account balances, and takes those effects back when the note is deleted or cancelled.
 * Postings are found again by the note's key, so a save first makes sure of the key, then removes
 * or replaces what was posted before. Balances come last because they depend on the ledger rows
 * the earlier steps left. The larger operations run in a UnitOfWork on the shared transaction, so
 * an exception on the way undoes the whole operation.
 */
#include "deliverynoteposting.h"

#include "booklink.h"
#include "currencytotalstable.h"
#include "database.h"
#include "dayrate.h"
#include "deliverynoteerror.h"
#include "deliverynoterepository.h"
#include "documentarithmetic.h"
#include "ledgerpostingerror.h"
#include "notedues.h"
#include "orderlinelinks.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "stockledgererror.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {
namespace {

// Identifies a note's stock rows to the stock ledger. Saving, deleting and cancelling must build
// the same link, or the rows of an earlier save would not be found and would stay.
stock::StockDocumentLink stockLink(const QString& company, qint64 key)
{
    return stock::StockDocumentLink{company, kNoteStockKind, key};
}

// Collects accounts in order of first appearance. One without a code is dropped and one already
// listed is not added again, so its balance is computed once however many rows touched it.
void addUnique(QList<accounts::AccountRef>& list, const accounts::AccountRef& account)
{
    if (!account.code.isEmpty() && !list.contains(account)) list << account;
}

}  // namespace

// The database and transaction are held by reference and must outlive this object. The context's
// day stays fixed, so an object kept past midnight goes on stamping rows with the earlier day.
DeliveryNotePosting::DeliveryNotePosting(Database& db, Transaction& tr, DocumentContext context,
                                         DeliveryNoteSettings settings)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings))
{}

void DeliveryNotePosting::storeNew(DeliveryNoteHeader& h)
{
    UnitOfWork unit(m_tr);
    h.SIRKETKODU = m_context.sirketkodu;
    h.IRSALIYEDURUMU = notestatus::kYeni;
    DeliveryNoteRepository(m_db, m_tr).writeHeader(h);
    unit.commit();
}

// Rebuilds the lines first, then the header totals from the finished lines. The header must
// already have its key, because the lines take it as their link; a new note therefore needs a
// first writeHeader before this.
void DeliveryNotePosting::recomputeLines(DeliveryNote& note) const
{
    DeliveryNoteHeader& h = note.header;
    const QDateTime today(m_context.today, QTime(0, 0));
    for (DeliveryNoteLine& l : note.lines) {
        topla(l, m_settings.arithmetic, m_context.today);
        // The lines carry copies of the header's number, date, type and account.
        l.IRSALIYENO = h.IRSALIYEO;
        l.IRSALIYETARIHI = h.IRSALIYETARIHI;
        l.IRSALIYETURU = h.IRSALIYETURU;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        l.IRSALIYEKAYITNO = static_cast<double>(h.KAYITNO);
        // Fills a gap only: a line without a due date gets the note's date, while a line due 15
        // days later keeps its own.
        if (!l.VADETARIHI.isValid()) l.VADETARIHI = h.IRSALIYETARIHI;
        l.KULLANICI = m_context.kullanici;
        l.DEGISTIRMETARIHI = today;
    }
    toplama1(h, note.lines, DocumentKind::DeliveryNote);
}

// Builds the movements in line order; a note without lines gives an empty list. The header's type
// must already be canonical and the lines' amounts final. The document identity is not set here
// but passed to the ledger as a stockLink.
QList<stock::StockMovement> DeliveryNotePosting::stockRows(const DeliveryNote& note)
{
    const DeliveryNoteHeader& h = note.header;
    const bool outgoing = direction(h.IRSALIYETURU) == NoteDirection::Outgoing;
    QList<stock::StockMovement> rows;
    rows.reserve(note.lines.size());
    for (const DeliveryNoteLine& l : note.lines) {
        stock::StockMovement m;
        // The quantity goes in as it stands on the line, with no change of sign: 5 pieces sold are
        // Out with 5, 5 pieces bought are In with 5.
        m.setMovement(outgoing ? stock::Direction::Out : stock::Direction::In, l.MIKTAR, l.BIRIMFIYATI, l.TOPLAMTUTAR);
        m.STOKNO = l.STOKKODU;
        m.MALZEMEADI = l.STOKADI;
        m.CARIKODU = h.CARIKOD;
        m.FIRMAADI = h.CARIUNVAN;
        m.EVRAKNO = h.IRSALIYEO;
        m.MARKA = l.MARKA;
        m.ISKONTOORANI = l.ISKONTOORANI;
        m.ISKONTOTUTARI = l.ISKONTOTUTARI;
        m.KDVORANI = l.KDVORANI;
        m.KDVTUTARI = l.KDVTUTARI;
        m.ISLEMTARIHI = h.IRSALIYETARIHI;
        m.ACIKLAMA = h.IRSALIYETURU;
        m.TUTAR = l.TUTAR;
        m.DOVIZKURU = l.DOVIZKURU;
        m.MIKTAR2 = l.MIKTAR2;
        m.IKINCIBIRIM = l.IKINCIBIRIM;
        m.BIRIMCARPANI = l.BIRIMCARPANI;
        m.PARABIRIMI = l.PARABIRIMI;
        m.GRUPKODU = l.GRUPKODU;
        m.URETICI = l.URETICI;
        m.OZELALAN = l.OZELALAN;
        m.DEPOKODU = l.DEPOKODU;
        // A note's lines are priced in TL (each at its currency's TL rate), whatever the note's currency.
        m.setDocumentCurrency(QStringLiteral("TL"), std::nullopt, std::nullopt);
        // For an incoming note these fields keep the defaults of StockMovement, even when the line
        // has values in them.
        if (outgoing) {
            m.RENK = l.RENK;
            m.MODEL = l.MODEL;
            m.BARKODKODU = l.BARKODKODU;
            m.STOKTURU = l.STOKTURU;
            m.SIPARISNO = l.SIPARISNO;
            m.ILI = l.ILI;
            m.ILCE = l.ILCE;
            m.OTV = l.OTV;
            m.SATISTEMSILCISI = l.SATISTEMSILCISI;
            m.BIRIMAGIRLIK = l.BIRIMAGIRLIK;
        }
        rows << m;
    }
    return rows;
}

// Replaces what the note posted before instead of adding to it, working on a copy inside one unit.
// Refusals and errors from the stock, account and cash ledgers reach the caller as
// DeliveryNoteError; other exceptions pass through unchanged.
NoteSaveResult DeliveryNotePosting::irsaliyekaydi(DeliveryNote& given, const NoteSaveOptions& options)
{
    const std::optional<QString> type = canonicalNoteType(given.header.IRSALIYETURU);
    if (!type) throw DeliveryNoteError({notetext::kWrongType});
    // The caller's note changes only with a committed save: a failed one
    // leaves it as it was, still new if it was new.
    DeliveryNote note = given;
    DeliveryNoteHeader& h = note.header;
    h.IRSALIYETURU = *type;

    NoteSaveResult result;
    try {
        UnitOfWork unit(m_tr);
        DeliveryNoteRepository repository(m_db, m_tr);
        h.SIRKETKODU = m_context.sirketkodu;
        // Key 0 means the note was never stored. The invoice lookup, totals, lines, order links
        // and stock rows below all need a key, so the header is stored now and written again once
        // its totals are known.
        if (h.KAYITNO == 0) repository.writeHeader(h);

        // What the note posted before goes; an invoice made from it is made
        // again by this save.
        NoteInvoice invoice(m_db, m_tr, m_context);
        QList<accounts::AccountRef> accountsTouched;
        // Has to be asked before removeFromNote, after which there is no invoice to find. Setting
        // E makes the invoice step below run even if the note came in with another value.
        if (invoice.invoiceOfNote(h.KAYITNO)) {
            result.invoiceReplaced = true;
            h.FATURAOLUSTUR = QStringLiteral("E");
        }
        // If the note moves from account A to account B, A loses its rows and B gains new ones.
        // Keeping the accounts of the removed rows lets the balance step refresh A as well.
        for (const accounts::AccountRef& a : invoice.removeFromNote(h.KAYITNO)) addUnique(accountsTouched, a);

        recomputeLines(note);
        // A foreign currency is priced at its day's rate, never at 1; what the
        // columns cannot keep is refused, never stored cut; the unit rolls back.
        QStringList currencies{h.DOVIZPARABIRIMI};
        for (const DeliveryNoteLine& l : note.lines) currencies << l.PARABIRIMI;
        QStringList refused =
            shell::DayRate(m_db, m_tr).takeDocumentRates(currencies, h.USDKURU, h.EUROKURU, h.IRSALIYETARIHI.date());
        // A line priced while the window had no rate of its currency (at 1) is refused, not stored at 1.
        QList<shell::DayRate::PricedLine> priced;
        for (const DeliveryNoteLine& l : note.lines) priced.append({l.STOKKODU, l.PARABIRIMI, l.DOVIZKURU});
        refused << shell::DayRate::unpricedLines(h.DOVIZPARABIRIMI, priced, false);
        refused << DeliveryNoteRepository::limitProblems(note);
        // The checks share one list, so the user sees their problems together. By now a first
        // header may be written and the old invoice removed; both are undone because the unit is
        // left uncommitted.
        if (!refused.isEmpty()) throw DeliveryNoteError(refused);
        h.IRSALIYEDURUMU = notestatus::kEski;
        h.EVRAKCINSI = kNoteKind;
        h.EVRAKKAYITNO = static_cast<double>(h.KAYITNO);
        h.KULLANICI = m_context.kullanici;
        h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));

        // Average due dates, unless typed by hand: an outgoing note under
        // parameter 40 (its purchase side under 41), an incoming one always.
        const bool outgoing = direction(h.IRSALIYETURU) == NoteDirection::Outgoing;
        if (!options.vadeManuel && (!outgoing || m_settings.kalemOrtalamaVade()))
            result.salesDue = averageDueDate(note.lines, DueSide::Sales, m_context.today, h);
        if (outgoing && m_settings.alimOrtalamaVade())
            result.purchaseDue = averageDueDate(note.lines, DueSide::Purchase, m_context.today, h);

        result.currencyTotals = parabiriminegoretoplam(note.lines);
        invoicing::CurrencyTotalsTable(m_db, m_tr)
            .write(m_context.sirketkodu, kNoteTotalsKind, h.KAYITNO, result.currencyTotals);
        repository.writeHeader(h);
        repository.writeLines(h, note.lines);
        // The order lines the note's lines were taken from are delivered with this save.
        QList<LinkedLine> linked;
        // Built after writeLines because a link names the stored line by KAYITNO, which a new line
        // lacks until it is stored.
        for (const DeliveryNoteLine& l : note.lines) linked << LinkedLine{l.KAYITNO, l.orderLineKey, l.MIKTAR};
        if (const std::optional<QString> refused =
                OrderLineLinks(m_db, m_tr, m_context).settle(kNoteKind, h.KAYITNO, linked))
            throw DeliveryNoteError({*refused});

        // Stock: the earlier rows always go and their stocks are recounted,
        // whatever the stock box says.
        stock::StockLedger stockLedger(m_db, m_tr, m_context.today);
        // Runs after writeLines, which rounds the amounts in note.lines, so the stock rows carry
        // the same figures as the stored lines.
        result.stockCards = stockLedger.replaceDocument(
            stockLink(m_context.sirketkodu, h.KAYITNO),
            options.stokHareketi ? stockRows(note) : QList<stock::StockMovement>{}, stock::RecountShape::OneQuery);

        // Stays empty unless an invoice was made. A refused invoice is reported in the result
        // without stopping the save, and the account then gets no new last invoice date.
        std::optional<QDateTime> invoiceDate;
        if (h.FATURAOLUSTUR == QLatin1String("E")) {
            result.invoice =
                invoice.faturaolustur(note, options.rates, m_settings.dovizliCariHareket(), options.rights);
            for (const accounts::AccountRef& a : result.invoice.accounts) addUnique(accountsTouched, a);
            if (result.invoice.invoiceKey) invoiceDate = h.FATURATARIHI;
        }
        result.balances = refreshBalances(h.CARIKOD, accountsTouched, invoiceDate);
        unit.commit();
        // Comes after the commit, so if that throws, the caller still holds the note with its old
        // key and status.
        given = note;
    } catch (const stock::StockLedgerError& e) {
        throw DeliveryNoteError(e.problems());
    } catch (const accounts::LedgerPostingError& e) {
        throw DeliveryNoteError(e.problems());
    } catch (const cashbank::BookPostingError& e) {
        throw DeliveryNoteError(e.problems());
    }
    return result;
}

// Recomputes each account once, the note's own first when it takes part: own account A with
// touched accounts K, A, K gives A, K. With nothing touched and no invoice date the result is
// empty. The invoice date goes to the own account alone.
QList<accounts::CardBalance> DeliveryNotePosting::refreshBalances(const QString& carikod,
                                                                  const QList<accounts::AccountRef>& others,
                                                                  const std::optional<QDateTime>& lastInvoiceDate)
{
    const accounts::AccountRef own{shell::sqlValue(m_context.sirketkodu).toString(),
                                   shell::sqlValue(carikod).toString()};
    QList<accounts::AccountRef> refreshed;
    // The note's own account only when its ledger rows changed or an invoice dated it.
    if (lastInvoiceDate || others.contains(own)) addUnique(refreshed, own);
    for (const accounts::AccountRef& a : others) addUnique(refreshed, a);
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    for (const accounts::AccountRef& account : refreshed) {
        accounts::BalanceRequest request(account);
        if (account == own && lastInvoiceDate) request.lastInvoiceDate = *lastInvoiceDate;
        out << balance.bakiye_hesabi(request);
    }
    return out;
}

// Leaves the note's header and lines in place; deleteNote removes them afterwards. hadInvoice is
// read before the invoice is removed, since it would be false afterwards.
NoteRemoval DeliveryNotePosting::removePostings(const DeliveryNoteHeader& h)
{
    NoteRemoval removal;
    UnitOfWork unit(m_tr);
    stock::StockLedger stockLedger(m_db, m_tr, m_context.today);
    removal.stockCards =
        stockLedger.removeDocument(stockLink(m_context.sirketkodu, h.KAYITNO), stock::RecountShape::TwoQuery);
    NoteInvoice invoice(m_db, m_tr, m_context);
    removal.hadInvoice = invoice.invoiceOfNote(h.KAYITNO).has_value();
    const QList<accounts::AccountRef> accountsTouched = invoice.removeFromNote(h.KAYITNO);
    invoicing::CurrencyTotalsTable(m_db, m_tr).remove(m_context.sirketkodu, kNoteTotalsKind, h.KAYITNO);
    // What the note's lines delivered of orders is given back.
    OrderLineLinks(m_db, m_tr, m_context).release(kNoteKind, h.KAYITNO);
    removal.balances = refreshBalances(h.CARIKOD, accountsTouched, std::nullopt);
    unit.commit();
    return removal;
}

NoteInvoiceOutcome DeliveryNotePosting::faturaolustur(const DeliveryNote& note, const NoteSaveOptions& options)
{
    try {
        UnitOfWork unit(m_tr);
        NoteInvoiceOutcome out =
            NoteInvoice(m_db, m_tr, m_context)
                .faturaolustur(note, options.rates, m_settings.dovizliCariHareket(), options.rights);
        // Passing the date brings the note's own account into the refresh even when the invoice's
        // rows did not touch it. The returned list is dropped; the call is made for its effect on
        // the cached balances.
        if (out.invoiceKey) refreshBalances(note.header.CARIKOD, out.accounts, note.header.FATURATARIHI);
        unit.commit();
        return out;
    } catch (const accounts::LedgerPostingError& e) {
        throw DeliveryNoteError(e.problems());
    } catch (const cashbank::BookPostingError& e) {
        throw DeliveryNoteError(e.problems());
    }
}

// Differs from removePostings in what stays: the invoice is cancelled instead of removed and the
// per-currency totals remain. The header passed in is not changed, so a caller showing the status
// must reload it or set it.
NoteRemoval DeliveryNotePosting::cancelNote(const DeliveryNoteHeader& h)
{
    NoteRemoval removal;
    UnitOfWork unit(m_tr);
    stock::StockLedger stockLedger(m_db, m_tr, m_context.today);
    removal.stockCards =
        stockLedger.removeDocument(stockLink(m_context.sirketkodu, h.KAYITNO), stock::RecountShape::TwoQuery);
    NoteInvoice invoice(m_db, m_tr, m_context);
    removal.hadInvoice = invoice.invoiceOfNote(h.KAYITNO).has_value();
    const QList<accounts::AccountRef> accountsTouched = invoice.cancelFromNote(h.KAYITNO);
    // The goods are back in stock, so the orders they were delivered from wait for them again.
    OrderLineLinks(m_db, m_tr, m_context).release(kNoteKind, h.KAYITNO);
    // Updates the status and the change stamp alone, so the other columns keep their stored values
    // even if the header passed in is out of date.
    Query::exec(m_db, m_tr,
                QStringLiteral("update irsaliye set irsaliyedurumu = :durum, degistirmetarihi = :today, kullanici = "
                               ":user where sirketkodu = :sirketkodu and kayitno = :kayitno"),
                {{QStringLiteral("durum"), notestatus::kIptal},
                 {QStringLiteral("today"), QDateTime(m_context.today, QTime(0, 0))},
                 {QStringLiteral("user"), m_context.kullanici},
                 {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                 {QStringLiteral("kayitno"), h.KAYITNO}});
    removal.balances = refreshBalances(h.CARIKOD, accountsTouched, std::nullopt);
    unit.commit();
    return removal;
}

// Reads the source from this object's own database and takes its amounts over as stored, without
// recomputing them. Giving only one of the two target pointers has no effect: the copy then goes
// into the note's own database.
std::optional<qint64> DeliveryNotePosting::copyNote(qint64 key, const NoteCopy& how)
{
    std::optional<DeliveryNote> source = DeliveryNoteRepository(m_db, m_tr).document(m_context.sirketkodu, key);
    if (!source) return std::nullopt;
    // The copy is one unit of work in the database it goes to.
    const bool elsewhere = how.targetDb && how.targetTr;
    Transaction& tr = elsewhere ? *how.targetTr : m_tr;
    UnitOfWork unit(tr);
    DeliveryNoteRepository repo(elsewhere ? *how.targetDb : m_db, tr);
    DeliveryNoteHeader h = source->header;
    const QString reversedType = h.IRSALIYETURU == notetype::kSatis ? notetype::kAlim : notetype::kSatis;
    // Key 0 makes this a new note for writeHeader, which hands back the new key. The line keys are
    // cleared below for the same reason, so the source's rows are not the ones written.
    h.KAYITNO = 0;
    h.SIRKETKODU = how.company;
    if (how.company == m_context.sirketkodu) h.IRSALIYEO = QStringLiteral("K-") + source->header.IRSALIYEO;
    if (how.reverse) h.IRSALIYETURU = reversedType;
    h.IRSALIYEDURUMU = notestatus::kYeni;
    // A note of its own: no invoice, no source document, open for its save.
    h.FATURANO.clear();
    h.FATURATARIHI = {};
    h.FATURAOLUSTUR = QStringLiteral("H");
    h.EVRAKCINSI = kNoteKind;
    h.EVRAKKAYITNO = 0;
    h.KILIT = QStringLiteral("H");
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    repo.writeHeader(h);
    QList<DeliveryNoteLine> lines = source->lines;
    for (DeliveryNoteLine& l : lines) {
        l.KAYITNO = 0;
        l.IRSALIYENO = h.IRSALIYEO;
        if (how.reverse) l.IRSALIYETURU = reversedType;
        l.KULLANICI = m_context.kullanici;
        l.DEGISTIRMETARIHI = h.DEGISTIRMETARIHI;
    }
    repo.writeLines(h, lines);
    unit.commit();
    return h.KAYITNO;
}

// The coalesce, nullif and trim chain treats null, empty and blank text alike: two spaces are
// trimmed to an empty text, become null and give the default, while a filled value is kept in
// trimmed form.
void DeliveryNotePosting::markOld(qint64 key)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("update irsaliye set irsaliyedurumu = :durum, acikkapali = coalesce(nullif(trim("
                               "acikkapali), ''), :acik), irsaliyeturu = coalesce(nullif(trim(irsaliyeturu), ''), "
                               ":tur), degistirmetarihi = :today, kullanici = :user where sirketkodu = :sirketkodu "
                               "and kayitno = :kayitno"),
                {{QStringLiteral("durum"), notestatus::kEski},
                 {QStringLiteral("acik"), notepayment::kAcik},
                 {QStringLiteral("tur"), notetype::kSatis},
                 {QStringLiteral("today"), QDateTime(m_context.today, QTime(0, 0))},
                 {QStringLiteral("user"), m_context.kullanici},
                 {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                 {QStringLiteral("kayitno"), key}});
    m_tr.commitWrites();
}

// Counts first, because after the update no row meets the condition. Both statements must keep the
// same condition, or the number returned would not be the number locked. A null lock counts as H,
// and a second call straight after returns 0.
qint64 DeliveryNotePosting::lockAll()
{
    const QVariantHash company{{QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)}};
    const qint64 count = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select count(*) from irsaliye where sirketkodu = :sirketkodu "
                                                      "and coalesce(kilit, 'H') <> 'E'"),
                                       company)
                             .toLongLong();
    Query::exec(m_db, m_tr,
                QStringLiteral(
                    "update irsaliye set kilit = 'E' where sirketkodu = :sirketkodu and coalesce(kilit, 'H') <> 'E'"),
                company);
    m_tr.commitWrites();
    return count;
}

// The postings go first, then the rows they belong to. The outer unit holds both steps together:
// if removing the rows fails, the postings are back as well.
NoteRemoval DeliveryNotePosting::deleteNote(const DeliveryNoteHeader& h)
{
    UnitOfWork unit(m_tr);
    NoteRemoval removal = removePostings(h);
    DeliveryNoteRepository(m_db, m_tr).remove(m_context.sirketkodu, h.KAYITNO);
    unit.commit();
    return removal;
}

}  // namespace nor::orders
