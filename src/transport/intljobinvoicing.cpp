#include "intljobinvoicing.h"

#include "accountbalance.h"
#include "database.h"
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

const QString IntlJobInvoicing::kAgain = QStringLiteral("UYARI... Bu İşin Daha Önceden Faturası Oluşturulmuş.");
const QString IntlJobInvoicing::kQuestion = QStringLiteral("Bu İşi Faturalaştırmak İstiyormusunuz ? ");
const QString IntlJobInvoicing::kDone = QStringLiteral("Faturalaştırıldı.");
const QString IntlJobInvoicing::kLineText = QStringLiteral("NAKLİYE TAŞIMA BEDELİ");

namespace {

QString textIntlInvoice(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

}  // namespace

IntlJobInvoicing::IntlJobInvoicing(Database& db, shell::LoginContext ctx, const IntlJobBook& book, QDate today)
    : m_db(db), m_ctx(std::move(ctx)), m_book(book), m_today(today)
{}

bool IntlJobInvoicing::invoiced(qint64 key) const
{
    return textIntlInvoice(m_book.read(key), "FKESILDIMI") == QLatin1String("E");
}

qint64 IntlJobInvoicing::invoice(qint64 key)
{
    const RecordValues job = m_book.read(key);
    if (job.key == 0) return 0;
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime today(m_today, QTime(0, 0));
    const IntlInvoiceFigures figures = m_book.invoiceFigures(job);
    const double rate = job.number(QStringLiteral("KDVORANI"));
    // The job's figures stay in its own currency; the invoice is in its customer's.
    const QString currency =
        textIntlInvoice(job, "PARABIRIMI").isEmpty() ? QStringLiteral("TL") : textIntlInvoice(job, "PARABIRIMI");
    const QString route = textIntlInvoice(job, "YUKLEMEULKE") + QLatin1Char(' ') +
                          textIntlInvoice(job, "YUKLEMESEHIR") + QLatin1Char('-') +
                          textIntlInvoice(job, "BOSALTMAULKE") + textIntlInvoice(job, "BOSALTMASEHIR");

    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    h.SIRKETKODU = company;
    h.FATURATARIHI = dateOf(job, "FATURATARIHI").isValid() ? dateOf(job, "FATURATARIHI") : today;
    // An empty number takes the series' next free one when the invoice is claimed below.
    h.FATURANO = textIntlInvoice(job, "FATURANO");
    h.CARIKOD = textIntlInvoice(job, "MSUTERICARIKOD");
    h.CARIUNVAN = textIntlInvoice(job, "MUSTERICARIUNVAN");
    h.CARIADRES = textIntlInvoice(job, "MUSTERIADRESI");
    h.VDAIRESI = textIntlInvoice(job, "VDAIRESI");
    h.VNO = textIntlInvoice(job, "VNO");
    h.VADETARIHI = dateOf(job, "VADETARIHI");
    h.FATURATURU = invoicing::kind::kSatis;
    h.FATURADURUMU = invoicing::status::kEski;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.ACIKLAMA = textIntlInvoice(job, "ACIKLAMA");
    h.OZELKOD = textIntlInvoice(job, "POZISYONNO");
    h.FOZELGRUBU = textIntlInvoice(job, "STOKADI");
    h.KDVORANI = rate;
    h.KDVTUTARI = figures.vat;
    h.MALZEMETUTARI = figures.net;
    h.GENELTOPLAM = figures.total;
    h.DEPOKODU = textIntlInvoice(job, "PLAKASI");
    h.SEVKADRESI = route;
    h.SIPARISNO = textIntlInvoice(job, "SEFERNO");
    h.DOVIZPARABIRIMI = currency;

    // One line priced in the job's currency: its unit price is the net, so the
    // posting's line arithmetic gives back the net, the VAT on it and the total.
    invoicing::InvoiceLine l;
    l.SIRKETKODU = company;
    l.STOKKODU = textIntlInvoice(job, "STOKKODU").isEmpty() ? QStringLiteral("N001") : textIntlInvoice(job, "STOKKODU");
    l.STOKADI = !textIntlInvoice(job, "STOKADI").isEmpty()  ? textIntlInvoice(job, "STOKADI")
                : !m_book.parameter(27).trimmed().isEmpty() ? m_book.parameter(27).trimmed()
                                                            : kLineText;
    l.MIKTAR = 1.0;
    l.BIRIM = textIntlInvoice(job, "NAKLIYEMIKTARBIRIMI");
    l.BIRIMFIYATI = figures.net;
    l.BURUTTUTAR = figures.net;
    l.TUTAR = figures.net;
    l.NETTUTAR = figures.net;
    l.TOPLAMTUTAR = figures.total;
    l.KDVORANI = rate;
    l.KDVTUTARI = figures.vat;
    l.DOVIZKURU = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.OZELCARPAN1 = 1.0;
    l.OZELCARPAN2 = 1.0;
    l.OZELCARPAN3 = 1.0;
    l.PARABIRIMI = currency;
    l.GRUPKODU = textIntlInvoice(job, "NAKLIYETURU");
    l.OZELALAN = textIntlInvoice(job, "YUKLEMEULKE") + QLatin1Char('-') + textIntlInvoice(job, "BOSALTMAULKE");
    l.BARKODKODU = textIntlInvoice(job, "POZISYONNO");
    l.MIKTAR2 = job.number(QStringLiteral("NAKLIYEMMIKTARI"));
    l.IKINCIBIRIM = QStringLiteral("Adet");
    l.ALIMVADETARIHI = h.VADETARIHI;
    l.VADETARIHI = h.VADETARIHI;
    invoicing::InvoiceRepository::fitLineTexts(l);
    d.lines << l;

    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The invoice goes to the account in the currency its balance is kept in,
    // the job's amounts valued at the invoice day's rates; a USD or EURO rate
    // it needs and the day lacks refuses it, never 1.
    invoicing::InvoiceHeaderLookups lookups(m_db, tr);
    h.DOVIZPARABIRIMI = lookups.accountCurrency(company, h.CARIKOD, currency);
    lookups.requireDayRates(h, h.FATURATARIHI.date(), m_ctx.dolarkuru, m_ctx.eurokuru);
    invoicing::fromLineCurrencies(h, d.lines);
    // The rows a posting of the job as a transport document left are the invoice's now.
    accounts::LedgerPosting ledger(m_db, tr, {m_ctx.kullanici, m_today});
    const QList<accounts::AccountRef> released =
        ledger.removeDocument({company, QStringLiteral("NAK"), job.key, QStringLiteral("C.Hareket")});
    // The number by the invoices' rule, under their lock: one in use on another invoice is refused.
    invoicing::InvoiceNumbers(m_db, tr, company, invoicing::InvoiceSettings::load(m_db, tr, company)).claim(d);
    invoicing::InvoicePosting posting(m_db, tr, {company, m_ctx.kullanici, m_today},
                                      invoicing::InvoiceSettings::fromParameters({}));
    const qint64 invoiceKey = posting.faturakaydi(d, {}).KAYITNO;
    // The job shows the invoice it has: its number and date, which its invoice forms print.
    Query::exec(m_db, tr,
                QStringLiteral("update nakliye set fkesildimi = 'E', msuterich = 'H', stokkodu = 'N001', faturano = "
                               ":n, faturatarihi = :t where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("n"), shell::sqlValue(d.header.FATURANO)},
                 {QStringLiteral("t"), d.header.FATURATARIHI},
                 {QStringLiteral("k"), job.key},
                 {QStringLiteral("s"), shell::sqlValue(company)}});
    // The accounts whose sector rows went; the customer's the posting counted already.
    accounts::AccountBalance balance(m_db, tr);
    for (const accounts::AccountRef& account : released)
        if (account.code != h.CARIKOD) balance.bakiye_hesabi(accounts::BalanceRequest(account));
    unit.commit();
    return invoiceKey;
}

}  // namespace nor::transport
