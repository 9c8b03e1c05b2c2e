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
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "invoicewindowstock.h"
#include "jobbook.h"
#include "jobposting.h"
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

columns::RecordValues JobInvoicing::marks(qint64 key, qint64 invoiceKey) const
{
    RecordValues out;
    out.key = key;
    out.set(QStringLiteral("FKESILDIMI"), QStringLiteral("E"));
    out.set(QStringLiteral("SONUC"), JobBook::kFinished);
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(
        QStringLiteral("select fkesildimi, sonuc, faturano, faturatarihi from nakliye where kayitno = :k and "
                       "sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    if (q.next()) {
        out.set(QStringLiteral("FKESILDIMI"), q.value(0));
        out.set(QStringLiteral("SONUC"), q.value(1));
        out.set(QStringLiteral("FATURANO"), q.value(2));
        out.set(QStringLiteral("FATURATARIHI"), q.value(3));
    }
    // What was invoiced, read from the invoice itself: a job not stored yet shows it too.
    Query f(m_db, m_db.defaultTransaction());
    f.prepare(
        QStringLiteral("select first 1 h.faturano, h.faturatarihi, l.stokkodu, l.stokadi, h.malzemetutari, "
                       "h.kdvtutari, h.geneltoplam from fatura h left join faturahareketi l on l.faturakayitno = "
                       "h.kayitno and l.sirketkodu = h.sirketkodu where h.kayitno = :f and h.sirketkodu = :s "
                       "order by l.kayitno"));
    f.bind(QStringLiteral("f"), invoiceKey);
    f.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    f.execute();
    if (!f.next()) return out;
    int i = 0;
    for (const char* column : {"FATURANO", "FATURATARIHI", "STOKKODU", "STOKADI"})
        out.set(QString::fromLatin1(column), f.value(i++));
    for (const char* column : {"TOPLAMTUTAR", "KDVTUTARI", "GENELTOPLAM"})
        out.set(QString::fromLatin1(column), f.value(i++).toDouble());
    return out;
}

qint64 JobInvoicing::invoice(const RecordValues& job)
{
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime today(m_today, QTime(0, 0));
    const double quantity = job.number(QStringLiteral("NAKLIYEMMIKTARI"));
    const double price = job.number(QStringLiteral("NAKLIYEBIRIMFIYATI"));
    const double rate = job.number(QStringLiteral("KDVORANI"));
    const double net = cents(quantity * price);
    const double vat = cents(net * rate / 100.0);
    const double total = net + vat;
    // The invoice is in the job's currency, its amounts the job's own.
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
    // A USD or EURO invoice is never stored at 1.
    invoicing::InvoiceHeaderLookups(m_db, tr).requireDayRates(h, m_today, m_ctx.dolarkuru, m_ctx.eurokuru);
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
