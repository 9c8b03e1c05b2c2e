/*
 * Turns a delivery note into an invoice with its account and cash postings, and takes them back
 * again. Creation first looks for a reason to refuse, then builds the rows in memory, picks a cash
 * box if the note is a cash one, and finally writes everything in one unit of work. The postings
 * are filed under the note's key and `kNoteKind`, not under the invoice's key, and cancelling or
 * removing finds them by that same link. The invoice points back to its note through
 * `EVRAKKAYITNO` and `EVRAKCINSI`.
 */
#include "noteinvoice.h"

#include "cashbook.h"
#include "cashboxes.h"
#include "currencytotalstable.h"
#include "database.h"
#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "linearithmetic.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {

using invoicing::CurrencyTotals;
using invoicing::InvoiceHeader;
using invoicing::InvoiceLine;

// For a note that an invoice already points to by its key.
const QString NoteInvoice::kSecondByLink =
    QStringLiteral("U Y A R I  1:  Bu İrsaliyenin Bir Faturası Var. İ K İ N C İ   B İ R   F A T U R A   Kesilemez.");
// For an invoice that has the same number, date and account but no link to this note.
const QString NoteInvoice::kSecondByNumber =
    QStringLiteral("U Y A R I  2 :  Bu İrsaliyenin Bir Faturası Var. İ K İ N C İ   B İ R   F A T U R A   Kesilemez.");
const QString NoteInvoice::kNoPrice =
    QStringLiteral("U Y A R I  3 :  İrsaliyeyi Faturalaştırmak İçin Malzemelere  F İ Y A T  Girmelisiniz.");
const QString NoteInvoice::kSaveFirst =
    QStringLiteral("Öncelikle İrsaliyeyi Kaydetmelisiniz.Kaydetme İşleminden Sonra İrsaliyeyi Faturalaştırabilirsiniz");
const QString NoteInvoice::kDateRequired =
    QStringLiteral("Fatura Tarihini Boş Gecemezsiniz.Fatura Tarihi Vermelisiniz");
const QString NoteInvoice::kNumberRequired = QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz");
const QString NoteInvoice::kQuestion = QStringLiteral("Bu İrsaliyeyi Faturalaştırmak İstiyor musunuz ? ");

namespace {

// Starts with a space because it is appended directly to the invoice type.
const QString kClosedSuffix = QStringLiteral(" ve Kapalı Fatura");

// Passes the text through the same conversion as the query values, so the check for a missing
// number judges what would be bound, not what was typed.
QString storedTextNoteInvoice(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// Blank counts as TL, so a note without a currency and a total row marked TL compare as equal in
// noteInvoiceRows().
QString currencyOr(const QString& currency)
{
    const QString c = currency.trimmed();
    return c.isEmpty() ? accounts::currency::kTl : c;
}

// Copies the note's header with its amounts still as the note holds them; noteInvoiceRows()
// converts them afterwards. `KAYITNO` is left unset, since the invoice gets its own key when the
// header is written. `type` is expected in its canonical form, from which the invoice type is
// derived.
InvoiceHeader invoiceHeader(const DeliveryNoteHeader& n, const QString& type, const DocumentContext& context)
{
    InvoiceHeader h;
    h.SIRKETKODU = context.sirketkodu;
    h.FATURANO = n.FATURANO;
    h.FATURATARIHI = n.FATURATARIHI;
    h.FATURATURU = invoiceTypeOf(type);
    h.FATURADURUMU = invoicing::status::kEski;
    h.CARIKOD = n.CARIKOD;
    h.CARIUNVAN = n.CARIUNVAN;
    h.CARIADRES = n.CARIADRES;
    h.VDAIRESI = n.VDAIRESI;
    h.VNO = n.VNO;
    h.VADETARIHI = n.VADETARIHI;
    h.IRSALIYEO = n.IRSALIYEO;
    h.IRSALIYETARIHI = n.IRSALIYETARIHI;
    h.ACIKLAMA = n.ACIKLAMA;
    h.OZELKOD = n.OZELKOD;
    // The link back to the note, kept as a double; removeFromNote() casts the key in the same way
    // to find the invoice. A double holds whole numbers exactly up to 2^53.
    h.EVRAKKAYITNO = static_cast<double>(n.KAYITNO);
    h.EVRAKCINSI = kNoteKind;
    h.ACIKKAPALI = n.ACIKKAPALI;
    h.ISKONTOORANI = n.ISKONTOORANI;
    h.ISKONTOTUTARI = n.ISKONTOTUTARI;
    h.KDVORANI = n.KDVORANI;
    h.KDVTUTARI = n.KDVTUTARI;
    h.MALZEMETUTARI = n.MALZEMETUTARI;
    h.GENELTOPLAM = n.GENELTOPLAM;
    h.ISKONTO1 = n.ISKONTO1;
    h.ISKONTO2 = n.ISKONTO2;
    h.ALISTOPLAMTUTARI = n.ALISTOPLAMTUTARI;
    h.KARTUTARI = n.KARTUTARI;
    h.KARORANI = n.KARORANI;
    h.ALIMVADETARIHI = n.ALIMVADETARIHI;
    h.VADELITUTAR = n.VADELITUTAR;
    h.VADEGUNFARKI = n.VADEGUNFARKI;
    h.VADETUTARFARKI = n.VADETUTARFARKI;
    h.MUHASEBEKODU = n.MUHASEBEKODU;
    h.DOVIZPARABIRIMI = n.DOVIZPARABIRIMI;
    h.DOVIZLITURAR = n.DOVIZLITURAR;
    h.SATISTEMSILCISI = n.SATISTEMSILCISI;
    h.ODEMESEKLI = n.ODEMESEKLI;
    h.KILIT = n.KILIT;  // a locked note gives a locked invoice
    h.SIPARISNO = n.SIPARISNO;
    h.SEVKADRESI = n.SEVKADRESI;
    h.USDKURU = n.USDKURU;
    h.EUROKURU = n.EUROKURU;
    h.DEPOKODU = n.DEPOKODU;
    h.FOZELGRUBU = n.IOZELGRUBU;
    h.KULLANICI = context.kullanici;
    // Midnight of the context's day, not the clock, so all rows of one run carry the same change
    // date.
    h.DEGISTIRMETARIHI = QDateTime(context.today, QTime(0, 0));
    return h;
}

// Number, date, type and account code come from the finished invoice header, so the lines cannot
// differ from it; the remaining business values come from the note's line. Amounts are copied
// unconverted, as in invoiceHeader().
InvoiceLine invoiceLine(const DeliveryNoteLine& l, const InvoiceHeader& h, const DocumentContext& context)
{
    InvoiceLine i;
    i.SIRKETKODU = context.sirketkodu;
    i.FATURANO = h.FATURANO;
    i.FATURATARIHI = h.FATURATARIHI;
    i.FATURATURU = h.FATURATURU;
    i.CARIKOD = h.CARIKOD;
    i.CARIUNVAN = l.CARIUNVAN;
    i.STOKKODU = l.STOKKODU;
    i.STOKADI = l.STOKADI;
    i.STOKTURU = l.STOKTURU;
    i.BARKODKODU = l.BARKODKODU;
    i.MARKA = l.MARKA;
    i.MODEL = l.MODEL;
    i.RENK = l.RENK;
    i.URETICI = l.URETICI;
    i.GRUPKODU = l.GRUPKODU;
    i.BIRIM = l.BIRIM;
    i.IKINCIBIRIM = l.IKINCIBIRIM;
    i.MIKTAR = l.MIKTAR;
    i.MIKTAR2 = l.MIKTAR2;
    i.BIRIMCARPANI = l.BIRIMCARPANI;
    i.TUTAR = l.TUTAR;
    i.PARABIRIMI = l.PARABIRIMI;
    i.DOVIZKURU = l.DOVIZKURU;
    i.BIRIMFIYATI = l.BIRIMFIYATI;
    i.BURUTTUTAR = l.BURUTTUTAR;
    i.ISKONTOORANI = l.ISKONTOORANI;
    i.ISKONTOTUTARI = l.ISKONTOTUTARI;
    i.ISKONTOORANI2 = l.ISKONTOORANI2;
    i.ISKONTOTUTARI2 = l.ISKONTOTUTARI2;
    i.NETTUTAR = l.NETTUTAR;
    i.OTV = l.OTV;
    i.KDVORANI = l.KDVORANI;
    i.KDVTUTARI = l.KDVTUTARI;
    i.TOPLAMTUTAR = l.TOPLAMTUTAR;
    i.DOVIZLITUTAR = l.DOVIZLITUTAR;
    i.OZELCARPAN1 = l.OZELCARPAN1;
    i.OZELCARPAN2 = l.OZELCARPAN2;
    i.OZELCARPAN3 = l.OZELCARPAN3;
    i.OZELTOPLAM = l.OZELTOPLAM;
    i.OZELALAN = l.OZELALAN;
    i.BIRIMAGIRLIK = l.BIRIMAGIRLIK;
    i.ALISBIRIMFIYATI = l.ALISBIRIMFIYATI;
    i.ALISDOVIZKURU = l.ALISDOVIZKURU;
    i.ALISISKONTOOARANI = l.ALISISKONTOOARANI;
    i.ALISTOPLAMTUTARI = l.ALISTOPLAMTUTARI;
    i.KARTUTARI = l.KARTUTARI;
    i.KARORANI = l.KARORANI;
    i.SATISVADEGUN = l.SATISVADEGUN;
    i.ALISVADEGUN = l.ALISVADEGUN;
    i.VADEGUNFARKI = l.VADEGUNFARKI;
    i.VADETARIHI = l.VADETARIHI;
    i.ALIMVADETARIHI = l.ALIMVADETARIHI;
    i.GUNVADEORANI = l.GUNVADEORANI;
    i.VADELITUTAR = l.VADELITUTAR;
    i.DEPOKODU = l.DEPOKODU;
    i.SIPARISNO = l.SIPARISNO;
    i.SATISTEMSILCISI = l.SATISTEMSILCISI;
    i.ILI = l.ILI;
    i.ILCE = l.ILCE;
    i.MUHASEBEKODU = l.MUHASEBEKODU;
    i.KULLANICI = context.kullanici;
    i.DEGISTIRMETARIHI = QDateTime(context.today, QTime(0, 0));
    return i;
}

/// One amount of the invoice in one currency: an account row's and, for a
/// cash note, its cash row's and opposite row's.
struct Posting {
    // Always filled as a positive or negative figure without a side; the loop in noteInvoiceRows()
    // decides whether it is a debit or a credit.
    double amount = 0.0;
    QString currency;
    QString equivalentCurrency;  ///< the per-currency total row it stands for
};

}  // namespace

// Builds the invoice and its postings without touching the database. The order matters: header,
// lines, conversion to the note's currency, totals, and then the postings, which read the finished
// grand total. The cash rows leave here without a cash box, which faturaolustur() fills in.
NoteInvoiceRows noteInvoiceRows(const DeliveryNote& note, const QList<CurrencyTotals>& totals, const NoteRates& rates,
                                bool perCurrency, const DocumentContext& context)
{
    const DeliveryNoteHeader& n = note.header;
    // An unknown type passes through as it stands; refusal() turns such a note away before
    // faturaolustur() gets this far.
    const QString type = canonicalNoteType(n.IRSALIYETURU).value_or(n.IRSALIYETURU);
    NoteInvoiceRows out;
    out.invoice.header = invoiceHeader(n, type, context);
    InvoiceHeader& h = out.invoice.header;
    for (const DeliveryNoteLine& l : note.lines) out.invoice.lines << invoiceLine(l, h, context);

    // The note's lines and totals are valued in TL whatever its currency;
    // the invoice is kept in the note's currency at the window's rates, and
    // its totals are the invoice window's own (net, TL, USD and EURO values
    // included), so the invoice shows and reports what it posts.
    const QString noteCurrency = currencyOr(n.DOVIZPARABIRIMI);
    // The window's rates where it had them; else the note's own, which its
    // save took from the day (a USD or EURO note has its rate or was refused).
    // Never the stand-in 1: a USD note would become a USD invoice of TL amounts.
    const auto taken = [](double window, double own) {
        // 0.0 means that neither source has a rate, and inTl below then leaves the TL equivalent
        // empty.
        return shell::DayRate::isGiven(window) ? window : shell::DayRate::isGiven(own) ? own : 0.0;
    };
    const double usd = taken(rates.usd, n.USDKURU);
    const double euro = taken(rates.euro, n.EUROKURU);
    // The rates must be in the header before the conversion, which receives just the header and
    // the lines.
    h.USDKURU = usd;
    h.EUROKURU = euro;
    // Convert first, total second: the totals have to be summed from lines already in the
    // invoice's currency.
    invoicing::inInvoiceCurrency(h, out.invoice.lines);
    invoicing::toplama1(h, out.invoice.lines);

    QList<Posting> postings;
    if (perCurrency) {
        // Each total row is posted in its own currency with no conversion, so 100 USD and 500 TL
        // give two account rows. An empty list gives no postings at all, and so no cash rows
        // either.
        for (const CurrencyTotals& t : totals)
            postings << Posting{t.TDOVIZLITUTAR, currencyOr(t.PARABIRIMI), currencyOr(t.PARABIRIMI)};
    } else {
        // One row of the invoice's grand total in its currency.
        const double amount = h.GENELTOPLAM;
        // The equivalent follows the total row of the note's currency, else the first one.
        QString standing = totals.isEmpty() ? noteCurrency : currencyOr(totals.constFirst().PARABIRIMI);
        // With total rows TL and USD on a USD note, the choice starts at TL and ends at USD, so
        // the row below gets its TL equivalent.
        for (const CurrencyTotals& t : totals)
            if (currencyOr(t.PARABIRIMI) == noteCurrency) standing = noteCurrency;
        postings << Posting{amount, noteCurrency, standing};
    }

    // An outgoing note charges the account, so the amount goes to `borc`; otherwise it goes to
    // `alacak`.
    const bool debit = direction(type) == NoteDirection::Outgoing;
    const bool cash = n.ACIKKAPALI == notepayment::kKapali;
    const QString description = h.FATURATURU + (cash ? kClosedSuffix : QString());
    for (const Posting& p : postings) {
        accounts::PostingRow r;
        r.evrakno = h.FATURANO;
        r.islemtarihi = h.FATURATARIHI;
        r.carikod = h.CARIKOD;
        r.cariunvan = h.CARIUNVAN;
        r.vadetarihi = h.VADETARIHI;
        r.islemturu = QStringLiteral("Fatura");
        r.aciklama = description;
        r.borc = debit ? p.amount : 0.0;
        r.alacak = debit ? 0.0 : p.amount;
        r.parabirimi = p.currency;
        r.ozelkod2 = n.OZELKOD;
        // The equivalent starts as the posting's own amount; inTl replaces it for a USD or EURO
        // note.
        r.dBorc = r.borc;
        r.dAlacak = r.alacak;
        r.dParabirimi = p.equivalentCurrency;
        // True when the posting stands for the note's own currency. In per-currency mode a EURO
        // row on a USD note fails this test and keeps its own amount as the equivalent.
        const bool both = p.equivalentCurrency == noteCurrency;
        // The TL value beside the note's own currency, at the rate the invoice
        // took; a note without one keeps it empty rather than valued at 1.
        const auto inTl = [&r](double rate, const QString& label) {
            if (rate > 0.0) {
                // 100 USD at a rate of 32.5 keeps `borc` at 100 and sets `dBorc` to 3250.00 in TL.
                // The side that is zero stays zero.
                r.dBorc = roundHalfAway(r.borc * rate, 2);
                r.dAlacak = roundHalfAway(r.alacak * rate, 2);
                r.dParabirimi = accounts::currency::kTl;
                r.ekaciklama = label + displayformat::formatNumber(rate, {});
            } else {
                r.dBorc = r.dAlacak = std::nullopt;
                r.dParabirimi.clear();
            }
        };
        if (both && noteCurrency == accounts::currency::kUsd)
            inTl(usd, QStringLiteral("USD KURU :"));
        else if (both && noteCurrency == accounts::currency::kEuro)
            inTl(euro, QStringLiteral("EURO KURU :"));
        out.accountRows << r;
        // An open note is done here: it owes the amount, and nothing has been paid.
        if (!cash) continue;

        cashbank::CashBookRow k;
        k.evrakno = h.FATURANO;
        k.islemtarihi = h.FATURATARIHI;
        k.carikod = h.CARIKOD;
        k.cariunvan = h.CARIUNVAN;
        k.islemcinsi = QStringLiteral("Nakit");
        k.tutar = p.amount;
        k.parabirimi = p.currency;  // the account row's currency: the account nets to zero
        // The cash direction follows the account side: an outgoing note brings money in, an
        // incoming one pays it out.
        k.islemturu = debit ? QStringLiteral("Gelir") : QStringLiteral("Gider");
        if (debit)
            k.gelir = p.amount;
        else
            k.gider = p.amount;
        k.aciklama = h.ACIKLAMA;
        k.ozelkod1 = h.OZELKOD;
        k.kilit = QStringLiteral("H");
        k.kullanici = context.kullanici;
        k.degistirmetarihi = QDateTime(context.today, QTime(0, 0));
        // The box is still empty because choosing it needs the database.
        out.cashRows << k;

        accounts::PostingRow o;
        o.evrakno = h.FATURANO;
        o.islemtarihi = h.FATURATARIHI;
        o.carikod = h.CARIKOD;
        o.cariunvan = h.CARIUNVAN;
        o.islemturu = QStringLiteral("Nakit");
        o.aciklama = h.FATURATURU + kClosedSuffix;
        // The sides are swapped against the account row: a sale of 100 debits 100 there and
        // credits 100 here, so the two cancel out in the same currency.
        o.borc = r.alacak;
        o.alacak = r.borc;
        o.parabirimi = p.currency;
        o.ozelkod2 = n.OZELKOD;
        // Falls back to the invoice date, which refusal() has already required to be valid; the
        // account row above takes the due date as it is.
        o.vadetarihi = h.VADETARIHI.isValid() ? h.VADETARIHI : h.FATURATARIHI;
        out.cashOpposite << o;
    }
    return out;
}

NoteInvoice::NoteInvoice(Database& db, Transaction& tr, DocumentContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

std::optional<qint64> NoteInvoice::invoiceOfNote(qint64 noteKey)
{
    return invoicing::InvoiceRepository(m_db, m_tr).madeFrom(m_context.sirketkodu, kNoteKind, noteKey);
}

// The first failing test decides, so a user without the right learns nothing about the note. Date
// and number are tested before the duplicate query, which needs both. `field` is filled for those
// two alone, naming the input to correct. An empty `refusal` in the result means that the invoice
// may be made.
NoteInvoiceOutcome NoteInvoice::refusal(const DeliveryNote& note, const shell::Rights& rights)
{
    const DeliveryNoteHeader& n = note.header;
    NoteInvoiceOutcome out;
    if (!rights.has(shell::Right::OZELYETKI2)) {
        out.refusal = shell::refusal::kNotAuthorised;
    } else if (!n.FATURATARIHI.isValid()) {
        out.refusal = kDateRequired;
        out.field = QStringLiteral("FATURATARIHI");
    } else if (storedTextNoteInvoice(n.FATURANO).isEmpty()) {
        out.refusal = kNumberRequired;
        out.field = QStringLiteral("FATURANO");
    } else if (invoiceOfNote(n.KAYITNO)) {
        // Tested before the number, so a second attempt on the same note gets this message even if
        // its invoice number was changed meanwhile.
        out.refusal = kSecondByLink;
    } else if (Query::scalar(m_db, m_tr,
                             QStringLiteral("select count(*) from fatura where sirketkodu = :sirketkodu and faturano = "
                                            ":faturano and faturatarihi = :faturatarihi and carikod = :carikod"),
                             {{QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                              {QStringLiteral("faturano"), shell::sqlValue(n.FATURANO)},
                              {QStringLiteral("faturatarihi"), n.FATURATARIHI},
                              {QStringLiteral("carikod"), shell::sqlValue(n.CARIKOD)}})
                   .toLongLong() > 0) {
        // The link test above found nothing, so this invoice came about in some other way but
        // would share number, date and account with the new one.
        out.refusal = kSecondByNumber;
    } else if (n.GENELTOPLAM == 0.0) {
        // Compares with exactly zero: a negative total passes.
        out.refusal = kNoPrice;
    } else if (n.IRSALIYEDURUMU != notestatus::kEski) {
        // Invoice and postings are tied to the note by its `KAYITNO`, so the note has to be a
        // stored one.
        out.refusal = kSaveFirst;
    } else if (!canonicalNoteType(n.IRSALIYETURU)) {
        // Every invoice made from a note has one of the four invoice types.
        out.refusal = notetext::kWrongType;
    }
    return out;
}

// Expected obstacles come back as `refusal` in the result with nothing written by this method;
// other errors leave as exceptions before the commit is reached. On success the result holds the
// new invoice's key and what the ledger returned for the posted accounts.
NoteInvoiceOutcome NoteInvoice::faturaolustur(const DeliveryNote& note, const NoteRates& rates, bool perCurrency,
                                              const shell::Rights& rights)
{
    NoteInvoiceOutcome out = refusal(note, rights);
    if (!out.refusal.isEmpty()) return out;

    const qint64 noteKey = note.header.KAYITNO;
    // The note's currency totals are stored under a kind of their own, not under the `kNoteKind`
    // that links invoice and postings.
    const QList<CurrencyTotals> totals =
        invoicing::CurrencyTotalsTable(m_db, m_tr).read(m_context.sirketkodu, kNoteTotalsKind, noteKey);
    NoteInvoiceRows rows = noteInvoiceRows(note, totals, rates, perCurrency, m_context);
    if (!rows.cashRows.isEmpty()) {
        // A cash note pays into a box the company defined: the one its cash
        // went into before, else the default box; without either no invoice is made.
        try {
            // Resolved before the unit of work opens, so a missing box ends the run with no
            // invoice written. A `MoneyRefusal` becomes an ordinary refusal; any other exception
            // passes on to the caller.
            const cashbank::BoxChoice box =
                cashbank::CashBoxes(m_db, m_tr, m_context.sirketkodu).resolve({}, kNoteKind, noteKey);
            // One box takes all the rows, even when per-currency posting produced several.
            for (cashbank::CashBookRow& k : rows.cashRows) {
                k.kasakodu = box.kasakodu;
                k.kasaadi = box.kasaadi;
            }
        } catch (const cashbank::MoneyRefusal& e) {
            out.refusal = e.message();
            return out;
        }
    }

    UnitOfWork unit(m_tr);

    invoicing::InvoiceRepository invoices(m_db, m_tr);
    // The header goes first because it receives its `KAYITNO` in this call; the currency totals
    // and the returned key read it from there.
    invoices.writeHeader(rows.invoice.header);
    invoices.writeLines(rows.invoice.header, rows.invoice.lines);
    // Summed afresh from the converted invoice lines, not copied from the note's totals, which
    // would still be in the note's values.
    invoices.writeCurrencyTotals(m_context.sirketkodu, rows.invoice.header.KAYITNO,
                                 invoicing::parabiriminegoretoplam(rows.invoice.lines));

    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
    const accounts::DocumentLink link{m_context.sirketkodu, kNoteKind, noteKey, {}};
    // Replaces instead of adding, so rows left under this note's link do not pile up beside the
    // new ones.
    out.accounts = ledger.replaceDocument(link, rows.accountRows);
    // The cash rows of a cash note, each with its opposite account row.
    cashbank::CashBook(m_db, m_tr).replaceDocument({m_context.sirketkodu, kNoteKind, noteKey}, rows.cashRows);
    // The opposite rows share the account rows' link, so they are added one at a time once those
    // are in place. The list is empty for an open note.
    for (const accounts::PostingRow& opposite : rows.cashOpposite) ledger.insertRow(link, opposite);
    unit.commit();
    out.invoiceKey = rows.invoice.header.KAYITNO;
    return out;
}

// The invoice is cancelled through the repository, with the user and day recorded, while its
// account and cash rows are removed outright. All of it commits together, so a cancelled invoice
// is not left with live postings. The returned accounts are those the ledger reports for the
// removed rows.
QList<accounts::AccountRef> NoteInvoice::cancelFromNote(qint64 noteKey)
{
    UnitOfWork unit(m_tr);
    invoicing::InvoiceRepository(m_db, m_tr)
        .cancelMadeFrom(m_context.sirketkodu, kNoteKind, noteKey, QDateTime(m_context.today, QTime(0, 0)),
                        m_context.kullanici);
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
    // One call covers the account rows and the opposite cash rows, since both were filed under the
    // same link.
    const QList<accounts::AccountRef> accounts = ledger.removeDocument({m_context.sirketkodu, kNoteKind, noteKey, {}});
    cashbank::CashBook(m_db, m_tr).removeDocument({m_context.sirketkodu, kNoteKind, noteKey});
    unit.commit();
    return accounts;
}

// Unlike cancelFromNote(), this deletes the invoice itself with its lines and currency totals. It
// copes with none, one or several invoices linked to the note; the postings are removed in every
// case.
QList<accounts::AccountRef> NoteInvoice::removeFromNote(qint64 noteKey)
{
    UnitOfWork unit(m_tr);
    // Cast to double to match how invoiceHeader() stored the link.
    const QVariantHash link{{QStringLiteral("evrakkayitno"), static_cast<double>(noteKey)},
                            {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                            {QStringLiteral("kind"), kNoteKind}};
    // The invoices' keys first: each one's lines go by their own index.
    QList<qint64> invoices;
    {
        // The inner block ends this query before the deletes begin on the same transaction.
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select kayitno from fatura where sirketkodu = :sirketkodu and evrakkayitno = "
                           ":evrakkayitno and evrakcinsi = :kind"));
        q.bindAll(link);
        q.execute();
        while (q.next()) invoices << q.value(0).toLongLong();
    }
    for (qint64 invoice : invoices) {
        invoicing::InvoiceRepository repository(m_db, m_tr);
        // Lines and currency totals go before the header they belong to.
        repository.deleteLines(m_context.sirketkodu, invoice);
        repository.deleteCurrencyTotals(m_context.sirketkodu, invoice);
        repository.deleteHeader(m_context.sirketkodu, invoice);
    }
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
    // Outside the loop because the postings hang on the note's key: one removal is enough however
    // many invoices were found.
    const QList<accounts::AccountRef> accounts = ledger.removeDocument({m_context.sirketkodu, kNoteKind, noteKey, {}});
    cashbank::CashBook(m_db, m_tr).removeDocument({m_context.sirketkodu, kNoteKind, noteKey});
    unit.commit();
    return accounts;
}

}  // namespace nor::orders
