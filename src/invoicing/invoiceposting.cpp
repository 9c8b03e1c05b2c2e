#include "invoiceposting.h"

#include "accountpostings.h"
#include "bankbook.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "documentevents.h"
#include "invoicedeliverynote.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesavechecks.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "linearithmetic.h"
#include "query.h"
#include "serialnumbers.h"
#include "sqltext.h"
#include "stockledgererror.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::invoicing {
namespace {

QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

bool isTopluIrsaliye(const InvoiceHeader& h)
{
    return stored(h.ACIKLAMA) == kTopluIrsaliye;
}

accounts::DocumentLink ledgerLink(const QString& company, qint64 key)
{
    return accounts::DocumentLink{company, kDocumentKind, key, {}};
}

/// The invoice's rows in the cash book (`EVRAKTURU`) and the bank book (`EVRAKCINSI`) carry the same link.
cashbank::BookLink moneyBookLink(const QString& company, qint64 key)
{
    return cashbank::BookLink{company, kDocumentKind, key};
}

stock::StockDocumentLink stockLink(const QString& company, qint64 key)
{
    return stock::StockDocumentLink{company, kStockSourceKind, key};
}

void addUnique(QList<accounts::AccountRef>& list, const accounts::AccountRef& account)
{
    if (!account.code.isEmpty() && !list.contains(account)) list << account;
}

QDate dayOf(const QDateTime& when)
{
    return when.isValid() ? when.date() : QDate();
}

/// The invoice's header as the modules that keep rows on it copy it.
shell::DocumentSummary summaryOf(const InvoiceHeader& h)
{
    shell::DocumentSummary s;
    s.word = kStockSourceKind;
    s.type = h.FATURATURU;
    s.number = h.FATURANO;
    s.date = dayOf(h.FATURATARIHI);
    s.account = h.CARIKOD;
    s.accountTitle = h.CARIUNVAN;
    s.currency = h.DOVIZPARABIRIMI;
    s.total = h.GENELTOPLAM;
    if (isInvoiceKind(h.FATURATURU))
        s.flow = direction(h.FATURATURU) == InvoiceDirection::Outgoing ? shell::MoneyFlow::In : shell::MoneyFlow::Out;
    s.dueDate = dayOf(h.VADETARIHI);
    s.description = h.ACIKLAMA;
    s.specialCode = h.OZELKOD;
    s.bankCode = h.BANKAKODU;
    s.bankName = h.BANKAADI;
    return s;
}

}  // namespace

InvoicePosting::InvoicePosting(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings))
{}

bool InvoicePosting::postsStock(const InvoiceHeader& h, const PostingOptions& options) const
{
    return options.stokHareketi && !isTopluIrsaliye(h);
}

void InvoicePosting::recomputeLines(InvoiceDocument& invoice, const PostingOptions& options)
{
    InvoiceHeader& h = invoice.header;
    for (InvoiceLine& l : invoice.lines) {
        const bool hadDueDate = l.VADETARIHI.isValid();
        topla(l, m_settings.arithmetic, m_context.today);
        l.FATURANO = h.FATURANO;
        l.FATURATARIHI = h.FATURATARIHI;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
        l.FATURATURU = h.FATURATURU;
        l.SATISTEMSILCISI = h.SATISTEMSILCISI;
        l.ILI = h.ILI;
        l.ILCE = h.ILCE;
        // A line that came without a due date is due with the delivery note.
        if (!hadDueDate && h.IRSALIYETARIHI.isValid()) l.VADETARIHI = h.IRSALIYETARIHI;
        l.KULLANICI = m_context.kullanici;
        l.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    }
    // Storing a line recomputes the header totals.
    toplama1(h, invoice.lines, options.stopajDus ? Stoppage::Deducted : Stoppage::Kept);
}

QList<stock::StockMovement> InvoicePosting::stockRows(const InvoiceDocument& invoice) const
{
    const InvoiceHeader& h = invoice.header;
    QList<stock::StockMovement> rows;
    const bool outgoing = direction(h.FATURATURU) == InvoiceDirection::Outgoing;
    // A line's prices and amounts are in the invoice's currency, whatever the
    // card's: the rows carry that currency and its rate, so a USD invoice of
    // TL-priced cards is valued in TL at the invoice's rate.
    const QString currency = h.DOVIZPARABIRIMI.trimmed().isEmpty() ? m_settings.paraBirimi() : h.DOVIZPARABIRIMI;
    // Parameter 89: income and expense invoices keep out of the stock.
    if (m_settings.giderFaturasiStoksuz() && (h.FATURATURU == kind::kGelir || h.FATURATURU == kind::kGider))
        return rows;
    for (const InvoiceLine& l : invoice.lines) {
        stock::StockMovement m;
        m.setMovement(outgoing ? stock::Direction::Out : stock::Direction::In, l.MIKTAR, l.BIRIMFIYATI, l.TOPLAMTUTAR);
        m.STOKNO = l.STOKKODU;
        m.MALZEMEADI = l.STOKADI;
        m.CARIKODU = h.CARIKOD;
        m.FIRMAADI = h.CARIUNVAN;
        m.EVRAKNO = h.FATURANO;
        m.ISLEMTARIHI = h.FATURATARIHI;
        m.ACIKLAMA = h.FATURATURU;
        m.ISKONTOORANI = l.ISKONTOORANI;
        m.ISKONTOTUTARI = l.ISKONTOTUTARI;
        m.KDVORANI = l.KDVORANI;
        m.KDVTUTARI = l.KDVTUTARI;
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
        m.OZELCARPAN1 = l.OZELCARPAN1;
        m.OZELCARPAN2 = l.OZELCARPAN2;
        m.OZELCARPAN3 = l.OZELCARPAN3;
        m.OZELTOPLAM = l.OZELTOPLAM;
        m.MARKA = l.MARKA;
        m.BARKODKODU = l.BARKODKODU;
        m.MODEL = l.MODEL;
        m.RENK = l.RENK;
        m.OTV = l.OTV;
        m.SATISTEMSILCISI = l.SATISTEMSILCISI;
        m.ILI = l.ILI;
        m.ILCE = l.ILCE;
        m.STOKTURU = l.STOKTURU;
        m.BIRIMAGIRLIK = l.BIRIMAGIRLIK;
        m.SIPARISNO = l.SIPARISNO;
        m.setDocumentCurrency(currency, h.USDKURU, h.EUROKURU);
        rows << m;
    }
    return rows;
}

QList<stock::CardPrice> InvoicePosting::cardPrices(const InvoiceDocument& invoice) const
{
    // Parameters 28 and 29: a purchase or sales line's price goes to the
    // card's price level of that number.
    std::optional<int> level;
    stock::PriceLevelWrite::Side side = stock::PriceLevelWrite::Side::Purchase;
    if (invoice.header.FATURATURU == kind::kAlim) {
        level = m_settings.alisFiyatiSeviyesi();
    } else if (invoice.header.FATURATURU == kind::kSatis) {
        level = m_settings.satisFiyatiSeviyesi();
        side = stock::PriceLevelWrite::Side::Sale;
    }
    QList<stock::CardPrice> prices;
    if (!level) return prices;
    for (const InvoiceLine& l : invoice.lines) prices << stock::CardPrice{l.STOKKODU, {side, *level, l.BIRIMFIYATI}};
    return prices;
}

PostingResult InvoicePosting::faturakaydi(InvoiceDocument& given, const PostingOptions& options)
{
    if (!isInvoiceKind(given.header.FATURATURU)) throw InvoicePostingError({text::kWrongKind});
    // The caller's invoice changes only with a committed posting: a failed
    // one leaves it as it was, still new if it was new.
    InvoiceDocument invoice = given;
    InvoiceHeader& h = invoice.header;
    // A stored invoice saved again is a change; a new one (also one made
    // elsewhere as an old invoice) is a save.
    const bool wasSaved = h.KAYITNO != 0 && h.FATURADURUMU != status::kYeni;

    InvoiceRepository repository(m_db, m_tr);
    InvoiceSaveChecks checks(m_db, m_tr, m_context, m_settings);
    PostingResult result;
    try {
        UnitOfWork unit(m_tr);
        // The account card first, as the card's own postings take it: another
        // user posting to the account refuses this save before anything is written.
        accounts::AccountPostings::lockCards(m_db, m_tr, {m_context.sirketkodu, h.CARIKOD});
        h.SIRKETKODU = m_context.sirketkodu;
        if (h.KAYITNO == 0) h.KAYITNO = repository.newKey();
        result.KAYITNO = h.KAYITNO;

        const bool stockLoop = postsStock(h, options);
        if (stockLoop) recomputeLines(invoice, options);
        // Lines filled elsewhere are stored to the kuruş as the arithmetic keeps them.
        for (InvoiceLine& l : invoice.lines) roundAmounts(l);
        if (const QStringList refused = checks.lineProblems(invoice, false); !refused.isEmpty())
            throw InvoicePostingError(refused);
        if (m_settings.krediUyarisi())
            if (const auto refused = checks.creditProblem(h, options.managerOverride))
                throw InvoicePostingError({*refused});

        h.FATURADURUMU = status::kEski;
        h.EVRAKCINSI = kDocumentKind;
        h.EVRAKKAYITNO = static_cast<double>(h.KAYITNO);
        h.KULLANICI = m_context.kullanici;
        h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));

        // The delivery note made from the invoice: the earlier one goes, a
        // new one is made only when the invoice asks for it.
        InvoiceDeliveryNote deliveryNote(m_db, m_tr, m_context);
        if (!isTopluIrsaliye(h)) {
            deliveryNote.removeFromInvoice(h.KAYITNO);
            if (h.IRSALIYEOLUSTUR == QStringLiteral("E")) result.deliveryNote = deliveryNote.irsaliyeolustur(invoice);
        }

        result.currencyTotals = parabiriminegoretoplam(invoice.lines);
        repository.writeCurrencyTotals(m_context.sirketkodu, h.KAYITNO, result.currencyTotals);

        // What the other modules copied from the invoice as it was stored.
        std::optional<InvoiceHeader> before;
        if (wasSaved) before = repository.header(m_context.sirketkodu, h.KAYITNO);
        repository.writeHeader(h);
        repository.writeLines(h, invoice.lines);

        // Average due dates: the sales side unless typed by hand (outgoing
        // only under parameter 54), the purchase side of outgoing invoices
        // under parameter 55; the weights come from the lines the stock loop stores.
        const bool outgoing = direction(h.FATURATURU) == InvoiceDirection::Outgoing;
        const bool salesSide = !options.vadeManuel && (!outgoing || m_settings.kalemOrtalamaVade());
        const bool salesAverage = !options.vadeManuel && m_settings.kalemOrtalamaVade();
        const bool purchaseSide = outgoing && m_settings.alimOrtalamaVade();
        if (salesSide || purchaseSide) {
            DueDateComputation due(m_db, m_tr, m_context.today, invoice.lines);
            if (stockLoop)
                for (const InvoiceLine& l : invoice.lines) {
                    if (salesSide) due.addLine(DueDateComputation::Side::Sales, l);
                    if (purchaseSide) due.addLine(DueDateComputation::Side::Purchase, l);
                }
            if (salesAverage) result.salesDue = due.finish(DueDateComputation::Side::Sales, h);
            if (purchaseSide) result.purchaseDue = due.finish(DueDateComputation::Side::Purchase, h);
            due.end();
            repository.writeHeader(h);
        }

        // Stock: the earlier rows always go and their stocks are recounted,
        // whatever the stock box says.
        stock::StockLedger stockLedger(m_db, m_tr, m_context.today);
        result.stockCards = stockLedger.replaceDocument(
            stockLink(m_context.sirketkodu, h.KAYITNO), stockLoop ? stockRows(invoice) : QList<stock::StockMovement>{},
            stock::RecountShape::OneQueryWithAverages, stockLoop ? cardPrices(invoice) : QList<stock::CardPrice>{});

        QList<accounts::AccountRef> accountsTouched;
        if (options.cariHareket) {
            const InvoiceLedgerRows rows = ledgerRows(h, result.currencyTotals, m_settings, options.kasa);
            accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
            const accounts::DocumentLink link = ledgerLink(m_context.sirketkodu, h.KAYITNO);
            accountsTouched = ledger.replaceDocument(link, rows.invoiceRows);

            // The bank and cash rows go with the invoice's user and day; the
            // cash rows are open ("H"), the bank rows leave the lock empty.
            const cashbank::BookLink bookLink = moneyBookLink(m_context.sirketkodu, h.KAYITNO);
            const QDateTime today(m_context.today, QTime(0, 0));
            QList<cashbank::BankBookRow> bankRows;
            if (rows.bank) {
                cashbank::BankBookRow bank = *rows.bank;
                bank.kullanici = m_context.kullanici;
                bank.degistirmetarihi = today;
                bankRows << bank;
            }
            cashbank::BankBook(m_db, m_tr).replaceDocument(bookLink, bankRows);
            if (rows.bank) ledger.insertRow(link, *rows.bankOpposite);
            QList<cashbank::CashBookRow> cashRows = rows.cash;
            // Cash goes only into a box the company defined: the one picked, else
            // the header's, else the invoice's own, else the default box.
            std::optional<cashbank::BoxChoice> box;
            if (!cashRows.isEmpty()) {
                const cashbank::BoxChoice wanted = options.kasa
                                                       ? cashbank::BoxChoice{options.kasa->code, options.kasa->name, {}}
                                                       : cashbank::BoxChoice{h.KASAKODU, {}, {}};
                box = cashbank::CashBoxes(m_db, m_tr, m_context.sirketkodu).resolve(wanted, bookLink.kind, h.KAYITNO);
            }
            for (cashbank::CashBookRow& cash : cashRows) {
                cash.kasakodu = box->kasakodu;
                cash.kasaadi = box->kasaadi;
                cash.kilit = accounts::lock::kOpen;
                cash.kullanici = m_context.kullanici;
                cash.degistirmetarihi = today;
            }
            cashbank::CashBook(m_db, m_tr).replaceDocument(bookLink, cashRows);
            for (const accounts::PostingRow& opposite : rows.cashOpposite) ledger.insertRow(link, opposite);
        }

        // The other modules hear of the save with its stored lines: the order
        // lines, notes and jobs the lines were taken from, and the follow-ups
        // the user asked for, go with it. Before the balances: a job's
        // sender debit that goes with the save is out of the invoice
        // account's balance.
        shell::DocumentEvent event =
            eventOf(wasSaved ? shell::DocumentChange::Changed : shell::DocumentChange::Saved, h);
        if (before) event.previous = summaryOf(*before);
        event.followUps = options.followUps;
        for (const InvoiceLine& l : invoice.lines)
            event.lines << shell::DocumentEventLine{l.KAYITNO, l.MIKTAR, l.orderLineKey, l.deliveryNoteKeys,
                                                    l.transportJobKeys};
        result.followUpTexts = publish(event).notes;

        // The credit recheck summed the account under its card's lock: its
        // balance now is that sum with this invoice's rows as they stand.
        QHash<QString, accounts::BalanceFigures> ownSums;
        if (const std::optional<accounts::BalanceFigures> without = checks.summedWithoutInvoice(h)) {
            accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
            const accounts::BalanceFigures own = ledger.documentTotals(ledgerLink(m_context.sirketkodu, h.KAYITNO),
                                                                       stored(h.CARIKOD), without->currency);
            accounts::BalanceFigures now = *without;
            now.borc += own.borc;
            now.alacak += own.alacak;
            now.rowCount += own.rowCount;
            ownSums.insert(now.currency, now);
        }
        result.balances = refreshBalances(h, accountsTouched, true, ownSums);

        unit.commit();
        given = invoice;
    } catch (const stock::StockLedgerError& e) {
        throw InvoicePostingError(e.problems());
    } catch (const accounts::LedgerPostingError& e) {
        throw InvoicePostingError(e.problems());
    } catch (const cashbank::BookPostingError& e) {
        throw InvoicePostingError(e.problems());
    } catch (const cashbank::MoneyRefusal& e) {
        throw InvoicePostingError({e.message()});
    }
    return result;
}

QList<accounts::CardBalance> InvoicePosting::bakiye_hesabi(const InvoiceHeader& h,
                                                           const QList<accounts::AccountRef>& others)
{
    return refreshBalances(h, others, true);
}

QList<accounts::CardBalance> InvoicePosting::refreshBalances(const InvoiceHeader& h,
                                                             const QList<accounts::AccountRef>& others, bool dated,
                                                             const QHash<QString, accounts::BalanceFigures>& ownSums)
{
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    const accounts::AccountRef own{stored(m_context.sirketkodu), stored(h.CARIKOD)};
    QList<accounts::AccountRef> refreshed;
    addUnique(refreshed, own);
    for (const accounts::AccountRef& a : others) addUnique(refreshed, a);
    for (const accounts::AccountRef& account : refreshed) {
        accounts::BalanceRequest request(account);
        request.defaultCurrency = m_settings.paraBirimi();
        if (dated && account == own && h.FATURATARIHI.isValid()) {
            request.lastInvoiceDate = h.FATURATARIHI;
            if (h.ACIKKAPALI != payment::kAcik) request.lastPaymentDate = h.FATURATARIHI;
        }
        if (account == own) request.knownSums = ownSums;
        out << balance.bakiye_hesabi(request);
    }
    return out;
}

PostingRemoval InvoicePosting::removePostings(const InvoiceHeader& h, const RemovalScope& scope)
{
    PostingRemoval removal;
    UnitOfWork unit(m_tr);
    accounts::AccountPostings::lockCards(m_db, m_tr, {m_context.sirketkodu, h.CARIKOD});
    stock::StockLedger stockLedger(m_db, m_tr, m_context.today);
    removal.stockCards = stockLedger.removeDocument(stockLink(m_context.sirketkodu, h.KAYITNO),
                                                    stock::RecountShape::TwoQueryWithAverages);

    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
    const QList<accounts::AccountRef> accountsTouched =
        ledger.removeDocument(ledgerLink(m_context.sirketkodu, h.KAYITNO));

    cashbank::BankBook(m_db, m_tr).removeDocument(moneyBookLink(m_context.sirketkodu, h.KAYITNO));
    cashbank::CashBook(m_db, m_tr).removeDocument(moneyBookLink(m_context.sirketkodu, h.KAYITNO));

    if (scope.currencyTotals) InvoiceRepository(m_db, m_tr).deleteCurrencyTotals(m_context.sirketkodu, h.KAYITNO);
    if (scope.serialNumbers)
        stock::removeDocumentSerials(m_db, m_tr, {m_context.sirketkodu, kStockSourceKind, h.KAYITNO});

    InvoiceDeliveryNote deliveryNote(m_db, m_tr, m_context);
    if (scope.deliveryNote == DeliveryNoteAction::Remove)
        removal.deliveryNotes = deliveryNote.removeFromInvoice(h.KAYITNO);
    else if (scope.deliveryNote == DeliveryNoteAction::MarkCancelled)
        removal.deliveryNotes = deliveryNote.markCancelled(h.KAYITNO);
    // The other modules hear of it: what the invoice's lines delivered of
    // orders is given back, its waiting plan rows and open reminder go.
    (void)publish(eventOf(scope.change, h));

    removal.balances = refreshBalances(h, accountsTouched, false);
    unit.commit();
    return removal;
}

shell::DocumentEvent InvoicePosting::eventOf(shell::DocumentChange change, const InvoiceHeader& h) const
{
    shell::DocumentEvent event;
    event.change = change;
    event.company = m_context.sirketkodu;
    event.kind = kDocumentKind;
    event.key = h.KAYITNO;
    event.user = m_context.kullanici;
    event.today = m_context.today;
    event.document = summaryOf(h);
    return event;
}

shell::DocumentEventAnswer InvoicePosting::publish(const shell::DocumentEvent& event)
{
    if (!m_context.events) return {};
    shell::DocumentEventAnswer answer = m_context.events->publish(m_db, m_tr, event);
    if (answer.refused()) throw InvoicePostingError(answer.refusals);
    return answer;
}

}  // namespace nor::invoicing
