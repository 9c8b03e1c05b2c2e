#include "jobinvoicing.h"

#include "accountbalance.h"
#include "database.h"
#include "dayrate.h"
#include "invoicedjobs.h"
#include "invoicedocument.h"
#include "invoiceheaderlookups.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "invoicewindowstock.h"
#include "jobbook.h"
#include "jobposting.h"
#include "linearithmetic.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::transport {

using columns::RecordValues;

const QString JobInvoicing::kQuestion = QStringLiteral("Bu Nakliye Bilgisini Faturalaştırmak İstiyormusunuz ? ");
const QString JobInvoicing::kAgainQuestion =
    QStringLiteral("Bu Nakliye Daha Önce Faturalaştırılmış. Tekrar Faturalaştırmak İstiyormusunuz ? ");
const QString JobInvoicing::kDone = QStringLiteral("Faturalaştırma Başarıyla Tamamlandı.");
const QString JobInvoicing::kUnit = QStringLiteral("Gece");

namespace {

QString textJobInvoice(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

/// Kuruş as the invoice keeps them.
double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

}  // namespace

JobInvoicing::JobInvoicing(Database& db, shell::LoginContext ctx, QDate today)
    : m_db(db), m_ctx(std::move(ctx)), m_today(today)
{}

bool JobInvoicing::invoiced(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select fkesildimi from nakliye where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    return q.next() && q.value(0).toString().trimmed() == QLatin1String("E");
}

JobInvoicing::Figures JobInvoicing::figures(const RecordValues& job)
{
    Figures f;
    f.quantity = job.number(QStringLiteral("NAKLIYEMMIKTARI"));
    f.price = job.number(QStringLiteral("NAKLIYEBIRIMFIYATI"));
    f.vatRate = job.number(QStringLiteral("KDVORANI"));
    f.net = cents(f.quantity * f.price);
    f.vat = cents(f.net * f.vatRate / 100.0);
    f.total = f.net + f.vat;
    return f;
}

columns::RecordValues JobInvoicing::marks(const RecordValues& job, qint64 invoiceKey) const
{
    RecordValues out;
    out.key = job.key;
    out.set(QStringLiteral("FKESILDIMI"), QStringLiteral("E"));
    out.set(QStringLiteral("SONUC"), JobBook::kFinished);
    Transaction& tr = m_db.defaultTransaction();
    Query q(m_db, tr);
    q.prepare(
        QStringLiteral("select fkesildimi, sonuc, faturano, faturatarihi from nakliye where kayitno = :k and "
                       "sirketkodu = :s"));
    q.bind(QStringLiteral("k"), job.key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    if (q.next()) {
        out.set(QStringLiteral("FKESILDIMI"), q.value(0));
        out.set(QStringLiteral("SONUC"), q.value(1));
        out.set(QStringLiteral("FATURANO"), q.value(2));
        out.set(QStringLiteral("FATURATARIHI"), q.value(3));
    }
    q.close();
    // What was invoiced, read from the invoice itself: a job not stored yet shows it too.
    invoicing::InvoiceRepository invoices(m_db, tr);
    const std::optional<invoicing::InvoiceHeader> h = invoices.header(m_ctx.aktifsirketkodu, invoiceKey);
    if (!h) return out;
    out.set(QStringLiteral("FATURANO"), h->FATURANO);
    out.set(QStringLiteral("FATURATARIHI"), h->FATURATARIHI);
    const QList<invoicing::InvoiceLine> lines = invoices.lines(m_ctx.aktifsirketkodu, invoiceKey);
    if (!lines.isEmpty()) {
        out.set(QStringLiteral("STOKKODU"), lines.first().STOKKODU);
        out.set(QStringLiteral("STOKADI"), lines.first().STOKADI);
    }
    // The job's own amounts, in its currency, whatever currency its customer's invoice is in.
    const Figures f = figures(job);
    out.set(QStringLiteral("TOPLAMTUTAR"), f.net);
    out.set(QStringLiteral("KDVTUTARI"), f.vat);
    out.set(QStringLiteral("GENELTOPLAM"), f.total);
    return out;
}

qint64 JobInvoicing::invoice(const RecordValues& job)
{
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime today(m_today, QTime(0, 0));
    const Figures figured = figures(job);
    const double quantity = figured.quantity;
    const double price = figured.price;
    const double rate = figured.vatRate;
    const double net = figured.net;
    const double vat = figured.vat;
    const double total = figured.total;
    // The job's amounts, in its own currency.
    const QString currency = JobPosting::currencyOf(job);

    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    h.SIRKETKODU = company;
    h.FATURATARIHI = today;
    h.FATURANO = textJobInvoice(job, "FATURANO");
    h.CARIKOD = textJobInvoice(job, "MSUTERICARIKOD");
    h.CARIUNVAN = textJobInvoice(job, "MUSTERICARIUNVAN");
    h.CARIADRES = QStringList{textJobInvoice(job, "MUSTERIADRESI"), textJobInvoice(job, "MUSTERIILCE"),
                              textJobInvoice(job, "MUSTERIIL")}
                      .join(QLatin1Char(' '));
    h.VDAIRESI = textJobInvoice(job, "VDAIRESI");
    h.VNO = textJobInvoice(job, "VNO");
    h.VADETARIHI = dateOf(job, "VADETARIHI").isValid() ? dateOf(job, "VADETARIHI") : today;
    h.FATURATURU = invoicing::kind::kSatis;
    h.FATURADURUMU = invoicing::status::kEski;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.ACIKLAMA = textJobInvoice(job, "ACIKLAMA");
    h.OZELKOD = textJobInvoice(job, "OZELKOD");
    h.KDVORANI = rate;
    h.KDVTUTARI = vat;
    h.MALZEMETUTARI = net;
    h.GENELTOPLAM = total;
    h.SIPARISNO = textJobInvoice(job, "SEFERNO");
    h.DOVIZPARABIRIMI = currency;

    invoicing::InvoiceLine l;
    l.SIRKETKODU = company;
    l.STOKKODU = textJobInvoice(job, "STOKKODU");
    l.STOKADI = textJobInvoice(job, "STOKADI");
    l.MIKTAR = quantity;
    l.MIKTAR2 = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.BIRIM = kUnit;
    l.BIRIMFIYATI = price;
    l.TUTAR = price;
    l.KDVORANI = rate;
    l.KDVTUTARI = vat;
    l.PARABIRIMI = currency;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.BURUTTUTAR = net;
    l.NETTUTAR = net;
    l.TOPLAMTUTAR = total;
    l.OZELALAN = textJobInvoice(job, "GEMIADI");
    l.VADETARIHI = h.VADETARIHI;
    l.OZELCARPAN1 = 1.0;
    l.OZELCARPAN2 = 1.0;
    l.OZELCARPAN3 = 1.0;
    d.lines << l;

    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The line's stock leaves the company's card: a code without one is refused, as the invoice window refuses it.
    if (invoicing::InvoiceLine card; !l.STOKKODU.isEmpty()) {
        if (!invoicing::InvoiceWindowStock(m_db, tr).fillLine(card, company, l.STOKKODU, false))
            throw invoicing::InvoicePostingError({invoicing::InvoiceWindowStock::kUnknownCode});
        // A code typed without its name: the line is named as the card names the stock.
        if (l.STOKADI.trimmed().isEmpty()) d.lines.first().STOKADI = card.STOKADI;
    }
    // The invoice goes to the sender's account in the currency its balance is
    // kept in, the job's amounts valued at the day's rates; a USD or EURO rate
    // it needs and the day lacks refuses it, never 1.
    invoicing::InvoiceHeaderLookups lookups(m_db, tr);
    h.DOVIZPARABIRIMI = lookups.accountCurrency(company, h.CARIKOD, currency);
    lookups.requireDayRates(h, m_today, m_ctx.dolarkuru, m_ctx.eurokuru);
    invoicing::fromLineCurrencies(h, d.lines);
    // The number by the invoices' rule, under their lock: a job without one
    // takes the next free number, one in use on another invoice is refused.
    invoicing::InvoiceNumbers(m_db, tr, company, invoicing::InvoiceSettings::load(m_db, tr, company)).claim(d);
    invoicing::InvoicePosting posting(m_db, tr, {company, m_ctx.kullanici, m_today},
                                      invoicing::InvoiceSettings::fromParameters({}));
    const qint64 key = posting.faturakaydi(d, {}).KAYITNO;
    // The job is invoiced: marked, and its sender's "NAK" debit is the invoice's now.
    (void)InvoicedJobs(m_db, tr, {company, m_ctx.kullanici, m_today}).stamp(key, {job.key});
    // The stored job keeps what was invoiced on its invoice page.
    Query amounts(m_db, tr);
    amounts.prepare(
        QStringLiteral("update nakliye set stokkodu = :c, stokadi = :n, toplamtutar = :net, kdvtutari = :vat, "
                       "geneltoplam = :total where kayitno = :k and sirketkodu = :s"));
    amounts.bind(QStringLiteral("c"), shell::sqlValue(d.lines.first().STOKKODU));
    amounts.bind(QStringLiteral("n"), shell::sqlValue(d.lines.first().STOKADI));
    amounts.bind(QStringLiteral("net"), net);
    amounts.bind(QStringLiteral("vat"), vat);
    amounts.bind(QStringLiteral("total"), total);
    amounts.bind(QStringLiteral("k"), job.key);
    amounts.bind(QStringLiteral("s"), shell::sqlValue(company));
    amounts.execute();
    // The invoice's posting counted the sender's balance before that debit went.
    accounts::AccountBalance(m_db, tr).bakiye_hesabi(
        accounts::BalanceRequest(accounts::AccountRef{company, h.CARIKOD}));
    unit.commit();
    return key;
}

}  // namespace nor::transport
