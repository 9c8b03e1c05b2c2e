/*
 * Turns a stored order into an invoice or a delivery note for the quantities still undelivered.
 * Both conversions read the order by key, stop at the first reason for refusal, and look for a
 * document with the same number, date and account. Inside one unit of work they then put the
 * number and date into the order's header, build the document from that order, write it, and
 * settle the links between its lines and the order's. The builders read number and date from the
 * order, so these must be set first. The invoice is converted into the order's currency, while the
 * note keeps the order's amounts as they are.
 */
#include "orderconversion.h"

#include "database.h"
#include "dayrate.h"
#include "deliverynoterepository.h"
#include "documentarithmetic.h"
#include "documenttotals.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "ledgervocabulary.h"
#include "linearithmetic.h"
#include "moneycolumns.h"
#include "noteinvoice.h"
#include "orderrepository.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {
namespace {

using invoicing::InvoiceHeader;
using invoicing::InvoiceLine;

// Passes text through the same conversion that query parameters get, so the emptiness checks here
// judge the value as it is bound for the database and not as it was typed.
QString storedConversion(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// Purchase orders and purchase offers count as purchases. Any other type, an empty one included,
// falls to the sales side in both type mappings below.
bool purchase(const QString& orderType)
{
    return orderType == ordertype::kAlimSiparisi || orderType == ordertype::kAlimTeklifi;
}

// An order without a currency is a TL order, so the result is never empty.
QString currencyOrConversion(const QString& currency)
{
    const QString c = storedConversion(currency);
    return c.isEmpty() ? QStringLiteral("TL") : c;
}

/// A line's quantity still to deliver.
double remaining(const OrderLine& l)
{
    // Negative when more was delivered than ordered; hasRemainder filters such lines out before a
    // document line is made.
    return l.MIKTAR - l.TESLIMMIKTARI;
}

bool hasRemainder(const OrderLine& l)
{
    return qRound64(remaining(l) * 1000.0) > 0;
}

/// The columns a document line takes from the order line, for the
/// quantity delivered now.
template <typename Target>
void copyLine(Target& t, const OrderLine& l, double quantity)
{
    t.STOKKODU = l.STOKKODU;
    t.STOKADI = l.STOKADI;
    t.MARKA = l.MARKA;
    t.BARKODKODU = l.BARKODKODU;
    t.BIRIM = l.BIRIM;
    t.BIRIMFIYATI = l.BIRIMFIYATI;
    t.PARABIRIMI = l.PARABIRIMI;
    t.DOVIZKURU = l.DOVIZKURU;
    t.MIKTAR = quantity;
    // A line without a unit multiplier has no second quantity.
    t.MIKTAR2 = l.BIRIMCARPANI == 0.0 ? 0.0 : quantity / l.BIRIMCARPANI;
    t.IKINCIBIRIM = l.IKINCIBIRIM;
    t.BIRIMCARPANI = l.BIRIMCARPANI;
    t.TUTAR = l.TUTAR;
    // Amounts for the quantity delivered now: the line's own when all of it goes.
    const double share = l.MIKTAR == 0.0 ? 1.0 : quantity / l.MIKTAR;
    t.KDVORANI = l.KDVORANI;
    // Each to the kuruş, the net and the total the sums of their rounded
    // parts, as the line arithmetic keeps them.
    t.KDVTUTARI = roundMoney(l.KDVTUTARI * share);
    t.ISKONTOORANI = l.ISKONTOORANI;
    t.ISKONTOTUTARI = roundMoney(l.ISKONTOTUTARI * share);
    t.ISKONTOORANI2 = l.ISKONTOORANI2;
    t.ISKONTOTUTARI2 = roundMoney(l.ISKONTOTUTARI2 * share);
    t.BURUTTUTAR = roundMoney(l.BURUTTUTAR * share);
    // For a part delivery the net is built from the rounded parts, not scaled itself. Take 3
    // pieces with gross 100 and first discount 5, 1 delivered now: gross 33.33 less 1.67 gives
    // 31.66, whereas 95 / 3 would give 31.67 and disagree with the amounts beside it. A share of
    // exactly 1 keeps the order line's own net.
    t.NETTUTAR =
        share == 1.0 ? roundMoney(l.NETTUTAR) : roundMoney(t.BURUTTUTAR - (t.ISKONTOTUTARI + t.ISKONTOTUTARI2));
    t.TOPLAMTUTAR = share == 1.0 ? roundMoney(l.TOPLAMTUTAR) : roundMoney(t.NETTUTAR + t.KDVTUTARI);
    // Worked out again from the rounded total at the line's own rate, so that the currency amount
    // follows the TL total of this part delivery.
    t.DOVIZLITUTAR = share == 1.0 ? roundMoney(l.DOVIZLITUTAR) : byRate(t.TOPLAMTUTAR, l.DOVIZKURU);
    t.ALISISKONTOOARANI = l.ALISISKONTOOARANI;
    t.ALISBIRIMFIYATI = l.ALISBIRIMFIYATI;
    t.ALISTOPLAMTUTARI = roundMoney(l.ALISTOPLAMTUTARI * share);
    t.ALISVADEGUN = l.ALISVADEGUN;
    t.ALIMVADETARIHI = l.ALIMVADETARIHI;
    t.SATISVADEGUN = l.SATISVADEGUN;
    t.VADEGUNFARKI = l.VADEGUNFARKI;
    t.GUNVADEORANI = l.GUNVADEORANI;
    t.VADETARIHI = l.VADETARIHI;
    t.KARTUTARI = roundMoney(l.KARTUTARI * share);
    t.KARORANI = l.KARORANI;
    t.GRUPKODU = l.GRUPKODU;
    t.URETICI = l.URETICI;
    t.OZELALAN = l.OZELALAN;
    t.OZELCARPAN1 = l.OZELCARPAN1;
    t.OZELCARPAN2 = l.OZELCARPAN2;
    t.OZELCARPAN3 = l.OZELCARPAN3;
    t.DEPOKODU = l.DEPOKODU;
    t.RENK = l.RENK;
    t.MODEL = l.MODEL;
    t.OTV = l.OTV;
    t.SIPARISNO = l.SIPARISNO;
    // The rate is filled in by the line's currency, because the order line may hold none.
    t.ALISDOVIZKURU = keptPurchaseRate(l.ALISDOVIZKURU, l.PARABIRIMI);
}

/// The order's own rate of the currency an invoice made from it is kept in
/// (its account's): 1 for TL, none (0) when the order keeps none.
double invoiceRate(const OrderHeader& o)
{
    const QString currency = currencyOrConversion(o.DOVIZPARABIRIMI);
    if (!shell::DayRate::isForeign(currency)) return 1.0;
    // Only USD and EURO have a rate in the order's header. Any other foreign currency ends as 0,
    // which invoiceRefusal takes as a missing rate.
    const double rate = currency == accounts::currency::kUsd    ? o.USDKURU
                        : currency == accounts::currency::kEuro ? o.EUROKURU
                                                                : 0.0;
    return shell::DayRate::isGiven(rate) ? rate : 0.0;
}

// The checks shared by both conversions. A new order has to be saved first, since the conversion
// works on the stored order. Only the completed result blocks a repeat, so a partly delivered
// order can be converted again for its remainder.
std::optional<QString> commonRefusal(const OrderHeader& h)
{
    if (h.SIPARISDURUMU == orderstatus::kYeni) return ordertext::kSaveFirst;
    if (h.SONUC == orderresult::kOlumlu) return ordertext::kAlreadyDone;
    return std::nullopt;
}

}  // namespace

// A positive rate is kept. Otherwise a foreign currency gets 0, meaning no rate is known, and any
// other currency gets 1: a rate of 0 on a TL line becomes 1, on a USD line it stays 0.
double keptPurchaseRate(double rate, const QString& currency)
{
    if (rate > 0.0) return rate;
    return shell::DayRate::isForeign(currency) ? 0.0 : 1.0;
}

QString invoiceTypeOfOrder(const QString& orderType)
{
    return purchase(orderType) ? invoicing::kind::kAlim : invoicing::kind::kSatis;
}

QString noteTypeOfOrder(const QString& orderType)
{
    return purchase(orderType) ? notetype::kAlim : notetype::kSatis;
}

OrderConversion::OrderConversion(Database& db, Transaction& tr, DocumentContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Returns the first reason that applies, or nothing when the invoice may be made. The order is
// number, date, rate, then the state of the order, so the user sees what is missing from the input
// before anything about the order itself.
std::optional<QString> OrderConversion::invoiceRefusal(const OrderHeader& h, const ConversionInput& input)
{
    if (storedConversion(input.number).isEmpty()) return ordertext::kInvoiceNumberRequired;
    if (!input.date.isValid()) return ordertext::kInvoiceDateRequired;
    // The order's TL amounts go into the invoice in its account's currency at
    // the order's rate; without one they would be TL amounts labelled USD.
    if (invoiceRate(h) == 0.0)
        return shell::DayRate::missing(currencyOrConversion(h.DOVIZPARABIRIMI), h.SIPARISTARIHI.date());
    return commonRefusal(h);
}

// Has no rate check, unlike invoiceRefusal: the note's amounts are not converted into the order's
// currency, so a missing rate does not stop it.
std::optional<QString> OrderConversion::noteRefusal(const OrderHeader& h, const ConversionInput& input)
{
    if (storedConversion(input.number).isEmpty()) return ordertext::kNoteNumberRequired;
    if (!input.date.isValid()) return ordertext::kNoteDateRequired;
    return commonRefusal(h);
}

// Builds the invoice in memory and writes nothing. The header is filled before the lines because
// each line copies its number, date, type and account. The currency conversion has to come before
// the totals, or the header would sum amounts that are not in the invoice's currency.
invoicing::InvoiceDocument OrderConversion::invoiceOf(const Order& order) const
{
    const OrderHeader& o = order.header;
    invoicing::InvoiceDocument doc;
    InvoiceHeader& h = doc.header;
    h.SIRKETKODU = m_context.sirketkodu;
    h.FATURANO = o.FATURANO;
    h.FATURATARIHI = o.FATURATARIHI;
    h.CARIKOD = o.CARIKOD;
    h.CARIUNVAN = o.CARIUNVAN;
    h.CARIADRES = o.CARIADRES;
    h.SEVKADRESI = o.SEVKADRESI;
    h.VDAIRESI = o.VDAIRESI;
    h.VNO = o.VNO;
    // An order without a due date makes the invoice due on its own date.
    h.VADETARIHI = o.VADETARIHI.isValid() ? o.VADETARIHI : o.FATURATARIHI;
    h.FATURATURU = invoiceTypeOfOrder(o.SIPARISTURU);
    h.FATURADURUMU = invoicing::status::kYeni;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.EVRAKCINSI = invoicing::kDocumentKind;
    h.IRSALIYETARIHI = o.IRSALIYETARIHI;
    h.IRSALIYEO = o.IRSALIYEO;
    h.ACIKLAMA = o.ACIKLAMA;
    h.OZELKOD = o.OZELKOD;
    h.FOZELGRUBU = o.SOZELGRUBU;
    h.ISKONTOORANI = o.ISKONTOORANI;
    h.ISKONTO1 = o.ISKONTO1;
    h.KDVORANI = o.KDVORANI;
    // The order's rates; one it lacks stays empty (the invoice's save takes the
    // day's or refuses), never a stand-in 1.
    h.USDKURU = o.USDKURU;
    h.EUROKURU = o.EUROKURU;
    h.KULLANICI = m_context.kullanici;
    // The change date is the context's day at midnight, not the clock time; the lines take the
    // same value.
    h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    h.SIPARISNO = o.SIPARISNO;
    h.DOVIZPARABIRIMI = currencyOrConversion(o.DOVIZPARABIRIMI);
    h.SATISTEMSILCISI = o.SATISTEMSILCISI;
    for (const OrderLine& l : order.lines) {
        // Delivered lines are left out and the rest carry only what is open: 10 ordered and 4
        // delivered gives an invoice line of 6.
        if (!hasRemainder(l)) continue;
        InvoiceLine i;
        copyLine(i, l, remaining(l));
        // Remembers the order line this one came from, so faturalastir can pair the two once the
        // invoice is written.
        i.orderLineKey = l.KAYITNO;
        i.SIRKETKODU = m_context.sirketkodu;
        i.FATURANO = h.FATURANO;
        i.FATURATARIHI = h.FATURATARIHI;
        i.FATURATURU = h.FATURATURU;
        i.CARIKOD = h.CARIKOD;
        i.CARIUNVAN = h.CARIUNVAN;
        i.KULLANICI = m_context.kullanici;
        i.DEGISTIRMETARIHI = h.DEGISTIRMETARIHI;
        doc.lines << i;
    }
    // The order's lines and totals are in TL whatever its currency; the
    // invoice is kept in the order's (its account's) currency at the order's
    // rate, as an invoice made from a delivery note is.
    invoicing::inInvoiceCurrency(h, doc.lines);
    // The invoice opens with the totals of the lines it was filled with.
    invoicing::toplama1(h, doc.lines);
    return doc;
}

// The counterpart of invoiceOf for delivery notes, with the same remainder rule and the same need
// for number and date on the order beforehand. There is no currency step: the order's currency and
// rates are copied to the header, but the line amounts stay as copyLine left them.
DeliveryNote OrderConversion::noteOf(const Order& order) const
{
    const OrderHeader& o = order.header;
    DeliveryNote note;
    DeliveryNoteHeader& h = note.header;
    h.SIRKETKODU = m_context.sirketkodu;
    h.IRSALIYEO = o.IRSALIYEO;
    h.IRSALIYETARIHI = o.IRSALIYETARIHI;
    h.CARIKOD = o.CARIKOD;
    h.CARIUNVAN = o.CARIUNVAN;
    h.CARIADRES = o.CARIADRES;
    h.SEVKADRESI = o.SEVKADRESI;
    h.VDAIRESI = o.VDAIRESI;
    h.VNO = o.VNO;
    // Without a due date on the order, the note's own date is used.
    h.VADETARIHI = o.VADETARIHI.isValid() ? o.VADETARIHI : o.IRSALIYETARIHI;
    h.IRSALIYETURU = noteTypeOfOrder(o.SIPARISTURU);
    h.IRSALIYEDURUMU = notestatus::kYeni;
    h.FATURAOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = notepayment::kAcik;
    h.EVRAKCINSI = kNoteKind;
    h.ACIKLAMA = o.ACIKLAMA;
    h.OZELKOD = o.OZELKOD;
    h.IOZELGRUBU = o.SOZELGRUBU;
    h.ISKONTOORANI = o.ISKONTOORANI;
    h.ISKONTO1 = o.ISKONTO1;
    h.KDVORANI = o.KDVORANI;
    h.USDKURU = o.USDKURU;
    h.EUROKURU = o.EUROKURU;
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    h.SIPARISNO = o.SIPARISNO;
    h.DOVIZPARABIRIMI = currencyOrConversion(o.DOVIZPARABIRIMI);
    h.SATISTEMSILCISI = o.SATISTEMSILCISI;
    for (const OrderLine& l : order.lines) {
        if (!hasRemainder(l)) continue;
        DeliveryNoteLine n;
        copyLine(n, l, remaining(l));
        n.orderLineKey = l.KAYITNO;
        n.SIRKETKODU = m_context.sirketkodu;
        n.IRSALIYENO = h.IRSALIYEO;
        n.IRSALIYETARIHI = h.IRSALIYETARIHI;
        n.IRSALIYETURU = h.IRSALIYETURU;
        n.CARIKOD = h.CARIKOD;
        n.CARIUNVAN = h.CARIUNVAN;
        n.KULLANICI = m_context.kullanici;
        n.DEGISTIRMETARIHI = h.DEGISTIRMETARIHI;
        note.lines << n;
    }
    // The note opens with the totals of the lines it was filled with.
    toplama1(h, note.lines, DocumentKind::DeliveryNote);
    return note;
}

// Stores the order's side of a conversion and returns the refusal of the link step, if there is
// one. The order header is already written by then, so the caller must hold an open unit of work
// and leave it uncommitted on a refusal.
std::optional<QString> OrderConversion::complete(Order& order, const QDateTime& documentDate, const QString& dispatch,
                                                 const QString& documentKind, qint64 documentKey,
                                                 const QList<LinkedLine>& lines)
{
    OrderHeader& h = order.header;
    // Dispatch date and dispatch kind are filled only when empty, so with part deliveries the
    // first document's values stay and later ones do not replace them.
    if (!h.SEVKTARIHI.isValid()) h.SEVKTARIHI = documentDate;
    if (storedConversion(h.SEVKSEKLI).isEmpty()) h.SEVKSEKLI = dispatch;
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    // This also stores the document number and date that the caller put into the header before
    // building the document.
    OrderRepository(m_db, m_tr).writeHeader(h);
    return OrderLineLinks(m_db, m_tr, m_context).settle(documentKind, documentKey, lines);
}

// Works on the order as stored, read again by key, so changes not yet saved play no part. An order
// that is not found returns the outcome untouched, without a refusal.
ConversionOutcome OrderConversion::faturalastir(qint64 orderKey, const ConversionInput& input)
{
    ConversionOutcome out;
    std::optional<Order> order = OrderRepository(m_db, m_tr).document(m_context.sirketkodu, orderKey);
    if (!order) return out;
    out.refusal = invoiceRefusal(order->header, input);
    if (out.refusal) return out;
    invoicing::InvoiceRepository invoices(m_db, m_tr);
    // The same number and date may be used for a different account; only the combination within
    // the company is refused. Checking before the unit of work means nothing has to be undone.
    if (invoices.keyOf(m_context.sirketkodu, input.number, input.date.date(), order->header.CARIKOD)) {
        out.refusal = ordertext::kSecondInvoice;
        return out;
    }
    // Invoice, order header and line links are committed together, so an invoice cannot remain
    // without its order being updated.
    UnitOfWork unit(m_tr);
    order->header.FATURANO = input.number;
    order->header.FATURATARIHI = input.date;
    invoicing::InvoiceDocument doc = invoiceOf(*order);
    invoices.writeHeader(doc.header);
    invoices.writeLines(doc.header, doc.lines);
    QList<LinkedLine> linked;
    // Collected after the writes because invoiceOf sets no KAYITNO on the header or the lines.
    // Each link pairs an invoice line with its order line and the quantity delivered now.
    for (const InvoiceLine& l : doc.lines) linked << LinkedLine{l.KAYITNO, l.orderLineKey, l.MIKTAR};
    out.refusal =
        complete(*order, input.date, QStringLiteral("FATURA"), invoicing::kDocumentKind, doc.header.KAYITNO, linked);
    if (out.refusal) return out;  // the unit rolls back
    unit.commit();
    // Set only after the commit, so a key in the outcome belongs to an invoice that was really
    // stored.
    out.key = doc.header.KAYITNO;
    return out;
}

// Follows the same steps as faturalastir, with the note's own refusals, number and date.
ConversionOutcome OrderConversion::irsaliyelestir(qint64 orderKey, const ConversionInput& input)
{
    ConversionOutcome out;
    std::optional<Order> order = OrderRepository(m_db, m_tr).document(m_context.sirketkodu, orderKey);
    if (!order) return out;
    out.refusal = noteRefusal(order->header, input);
    if (out.refusal) return out;
    // Counts notes of this company with the same number, date and account; the account comes from
    // the stored order, not from the input.
    const qint64 existing =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from irsaliye where sirketkodu = :s and irsaliyeo = :n and "
                                     "irsaliyetarihi = :d and carikod = :c"),
                      {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                       {QStringLiteral("n"), shell::sqlValue(input.number)},
                       {QStringLiteral("d"), QDateTime(input.date.date(), QTime(0, 0))},
                       {QStringLiteral("c"), shell::sqlValue(order->header.CARIKOD)}})
            .toLongLong();
    if (existing > 0) {
        out.refusal = ordertext::kSecondNote;
        return out;
    }
    UnitOfWork unit(m_tr);
    // Must precede noteOf, which copies both values into the note's header and from there into
    // each line.
    order->header.IRSALIYEO = input.number;
    order->header.IRSALIYETARIHI = input.date;
    DeliveryNote note = noteOf(*order);
    DeliveryNoteRepository notes(m_db, m_tr);
    notes.writeHeader(note.header);
    notes.writeLines(note.header, note.lines);
    QList<LinkedLine> linked;
    // As with the invoice, the keys are read only after the lines are written, since noteOf leaves
    // them unset.
    for (const DeliveryNoteLine& l : note.lines) linked << LinkedLine{l.KAYITNO, l.orderLineKey, l.MIKTAR};
    out.refusal = complete(*order, input.date, QStringLiteral("İRSALİYE"), kNoteKind, note.header.KAYITNO, linked);
    if (out.refusal) return out;  // the unit rolls back
    unit.commit();
    out.key = note.header.KAYITNO;
    return out;
}

}  // namespace nor::orders
