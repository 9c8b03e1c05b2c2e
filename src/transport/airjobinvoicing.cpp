/*
 * Turns one stored cargo job into a posted sales invoice. The small readers at the top take texts,
 * dates and the currency out of the job's record, and the public queries read the job anew through
 * AirJobBook at each call. invoice() first settles the refusals and the rate, then fills the
 * document's header and its single line in memory. Only after that does it open a unit of work, in
 * which the currency, the number, the totals, the ledger, the job's row and the customer's balance
 * follow in an order where each step builds on the earlier ones.
 */
#include "airjobinvoicing.h"

#include "accountbalance.h"
#include "airjobbook.h"
#include "database.h"
#include "documenttotals.h"
#include "invoicedocument.h"
#include "invoiceheaderlookups.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "linearithmetic.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::RecordValues;

const QString AirJobInvoicing::kAgain = QStringLiteral("UYARI... Bu İşin Daha Önceden Faturası Oluşturulmuş.");
const QString AirJobInvoicing::kQuestion = QStringLiteral("Bu İşi Faturalaştırmak İstiyormusunuz ? ");
const QString AirJobInvoicing::kDone = QStringLiteral("Faturalaştırıldı.");
const QString AirJobInvoicing::kLineText = QStringLiteral("HAVA NAKLİYE TAŞIMA BEDELİ");
// %1 takes the currency's code, so a missing dollar rate reads "USD Kuru Girilmeden Fatura
// Kesilemez."
const QString AirJobInvoicing::kNoRate = QStringLiteral("%1 Kuru Girilmeden Fatura Kesilemez.");

namespace {

// Trimming lets a column holding nothing but blanks pass for empty, which the fallbacks on
// currency, invoice number and line text depend on.
QString textAirInvoice(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

// A null column gives an invalid QDateTime, which invoiceDate() reads as "no date stored". A plain
// date becomes midnight of that day.
QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString currencyOf(const RecordValues& job)
{
    const QString currency = textAirInvoice(job, "NAVLUNPARABIRIMI");
    return currency.isEmpty() ? QStringLiteral("TL") : currency;
}

// The comparison is exact, in capitals. A currency that is neither of the two needs no rate:
// dayRate() answers 1.0 for it and invoice() does not ask for one.
bool foreign(const QString& currency)
{
    return currency == QLatin1String("USD") || currency == QLatin1String("EURO");
}

}  // namespace

// The day is fixed here and not read again, so an object kept past midnight goes on using the day
// it was made. The database is held by reference and must outlive the object.
AirJobInvoicing::AirJobInvoicing(Database& db, shell::LoginContext ctx, QDate today)
    : m_db(db), m_ctx(std::move(ctx)), m_today(today)
{}

bool AirJobInvoicing::invoiced(qint64 key) const
{
    return textAirInvoice(AirJobBook(m_db, m_ctx).read(key), "FATKESILDIMI") == QLatin1String("E");
}

QString AirJobInvoicing::currency(qint64 key) const
{
    return currencyOf(AirJobBook(m_db, m_ctx).read(key));
}

QDate AirJobInvoicing::invoiceDate(qint64 key) const
{
    const QDateTime stored = dateOf(AirJobBook(m_db, m_ctx).read(key), "FATURATARIHI");
    return stored.isValid() ? stored.date() : m_today;
}

// The rate is looked up for the day the invoice will carry, not for today, so a job with an older
// invoice date takes that day's rate.
std::optional<double> AirJobInvoicing::dayRate(qint64 key) const
{
    const QString c = currency(key);
    if (!foreign(c)) return 1.0;
    return invoicing::InvoiceHeaderLookups(m_db, m_db.defaultTransaction()).dayRate(invoiceDate(key), c);
}

qint64 AirJobInvoicing::invoice(qint64 key, std::optional<double> rate)
{
    const RecordValues job = AirJobBook(m_db, m_ctx).read(key);
    // An unknown job is not an error: the caller gets 0, and nothing has been written yet.
    if (job.key == 0) return 0;
    // A second invoice of the same freight would put it in the books twice.
    if (textAirInvoice(job, "FATKESILDIMI") == QLatin1String("E")) throw invoicing::InvoicePostingError({kAgain});
    const QString currency = currencyOf(job);
    // A rate given by the caller wins; the day's rate is looked up only without one.
    if (!rate) rate = dayRate(key);
    // Zero and negative rates are refused like a missing one. Past this check a USD or EURO job is
    // sure to have a value in rate, which the dereferences further down rely on.
    if (foreign(currency) && !(rate && *rate > 0.0)) throw invoicing::InvoicePostingError({kNoRate.arg(currency)});
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime today(m_today, QTime(0, 0));
    const double freight = job.number(QStringLiteral("NAVLUNBEDELI"));
    const double vatRate = job.number(QStringLiteral("KDVORANI"));
    const double vat = AirJobBook::vatOf(job);

    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    h.SIRKETKODU = company;
    h.FATURATARIHI = QDateTime(invoiceDate(key), QTime(0, 0));
    // A job without a number of its own takes the invoices' next free one.
    h.FATURANO = textAirInvoice(job, "FATURANO");
    // Must follow the job's own number: only an empty FATURANO leaves the numbering to the claim
    // below.
    d.autoNumber = h.FATURANO.isEmpty();
    h.CARIKOD = textAirInvoice(job, "MUSTERICARIKOD");
    h.CARIUNVAN = textAirInvoice(job, "MUSTERICARIUNVAN");
    h.CARIADRES = textAirInvoice(job, "MUSTERIADRES");
    h.VDAIRESI = textAirInvoice(job, "MUSTERIVDAIRESI");
    h.VNO = textAirInvoice(job, "MUSTERIVNO");
    h.VADETARIHI = today;
    h.FATURATURU = invoicing::kind::kSatis;
    // New until the posting stores it as "ESKİ FATURA", as the invoice window's save has it.
    h.FATURADURUMU = invoicing::status::kYeni;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.ACIKLAMA = textAirInvoice(job, "MALINCINSI");
    h.OZELKOD = textAirInvoice(job, "POZISYONNO");
    h.FOZELGRUBU = AirJobBook::kKind;
    h.EVRAKCINSI = QStringLiteral("FTR");
    h.KDVORANI = vatRate;
    h.KULLANICI = m_ctx.kullanici;
    h.DEPOKODU = textAirInvoice(job, "HAVAYOLUCARIKOD");
    h.SEVKADRESI = AirJobBook::route(job);
    h.DEGISTIRMETARIHI = today;
    h.SIPARISNO = textAirInvoice(job, "UCUSSEFERNO");
    h.DOVIZPARABIRIMI = currency;

    invoicing::InvoiceLine l;
    l.SIRKETKODU = company;
    l.STOKKODU = QStringLiteral("H001");
    // The line is named after the goods; the fixed freight text stands in only when the job names
    // none.
    l.STOKADI = textAirInvoice(job, "MALINCINSI").isEmpty() ? kLineText : textAirInvoice(job, "MALINCINSI");
    l.MIKTAR = 1.0;
    l.MIKTAR2 = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.BIRIM = QStringLiteral("ADET");
    l.IKINCIBIRIM = QStringLiteral("Adet");
    // With a quantity of 1 the unit price, the gross, the total and the net are one figure: a
    // freight of 1000 puts 1000 in all five fields. The VAT is kept apart in KDVTUTARI.
    l.BIRIMFIYATI = freight;
    l.BURUTTUTAR = freight;
    l.TOPLAMTUTAR = freight;
    l.TUTAR = freight;
    l.NETTUTAR = freight;
    l.KDVORANI = vatRate;
    l.KDVTUTARI = vat;
    l.PARABIRIMI = currency;
    l.FATURATURU = h.FATURATURU;
    l.GRUPKODU = textAirInvoice(job, "UCUSSEFERNO");
    l.BARKODKODU = textAirInvoice(job, "POZISYONNO");
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.KULLANICI = m_ctx.kullanici;
    l.DEGISTIRMETARIHI = today;
    l.ALIMVADETARIHI = today;
    l.VADETARIHI = today;
    // Done before the line joins the document, so that the document holds the fitted texts.
    invoicing::InvoiceRepository::fitLineTexts(l);
    d.lines << l;

    // The refusals above come before the unit of work opens; the writes below stand or fall
    // together with its commit.
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The invoice goes to the customer's account in the currency its balance
    // is kept in. The other currency takes the day's rate (the login's
    // without one); the freight's own currency the rate given.
    invoicing::InvoiceHeaderLookups lookups(m_db, tr);
    h.DOVIZPARABIRIMI = lookups.accountCurrency(company, h.CARIKOD, currency);
    (void)lookups.takeDayRates(h, h.FATURATARIHI.date(), m_ctx.dolarkuru, m_ctx.eurokuru);
    // Set after takeDayRates, so that the rate the caller gave or dayRate() found is the one left
    // in the header for the freight's own currency. It also has to stand before the line is valued
    // just below.
    if (currency == QLatin1String("USD")) h.USDKURU = *rate;
    if (currency == QLatin1String("EURO")) h.EUROKURU = *rate;
    // The freight valued in the account's currency; a rate it needs and the day lacks refuses it, never 1.
    invoicing::fromLineCurrencies(h, d.lines);
    invoicing::InvoiceNumbers(m_db, tr, company, invoicing::InvoiceSettings::load(m_db, tr, company)).claim(d);
    // Net, VAT, total and their TL, USD and EURO values, as every invoice has them.
    invoicing::toplama1(h, d.lines);
    // The freight the job posted is the invoice's now.
    accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, m_today})
        .removeDocument({company, AirJobBook::kKind, job.key, AirJobBook::kMovement});
    // The posting gets the settings of an empty parameter set, while the number above was claimed
    // under the company's loaded settings.
    invoicing::InvoicePosting posting(m_db, tr, {company, m_ctx.kullanici, m_today},
                                      invoicing::InvoiceSettings::fromParameters({}));
    invoicing::PostingOptions options;
    // The line "H001" is a service, so the posting is told to make no stock movement for it.
    options.stokHareketi = false;
    // The posting has to come before the job's update, which copies number and date from the
    // document's header; the job keeps at most the first 15 characters of the number.
    const qint64 invoiceKey = posting.faturakaydi(d, options).KAYITNO;
    // The job shows the invoice it has: number, date and VAT.
    Query::exec(m_db, tr,
                QStringLiteral("update havatasimaciligi set fatkesildimi = 'E', musterich = 'H', faturano = :n, "
                               "faturatarihi = :t, kdvtutari = :v where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("n"), shell::sqlValue(d.header.FATURANO.left(15))},
                 {QStringLiteral("t"), d.header.FATURATARIHI},
                 {QStringLiteral("v"), vat},
                 {QStringLiteral("k"), job.key},
                 {QStringLiteral("s"), shell::sqlValue(company)}});
    // Comes after the freight row is removed and the invoice posted, so that the customer's
    // balance is worked out from the ledger as both leave it, within the same unit of work.
    accounts::AccountBalance(m_db, tr).bakiye_hesabi(
        accounts::BalanceRequest(accounts::AccountRef{company, h.CARIKOD}));
    unit.commit();
    return invoiceKey;
}

}  // namespace nor::transport
