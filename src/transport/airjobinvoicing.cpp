#include "airjobinvoicing.h"

#include "accountbalance.h"
#include "airjobbook.h"
#include "database.h"
#include "invoicedocument.h"
#include "invoiceposting.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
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

namespace {

QString text(const RecordValues& r, const char* column)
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

AirJobInvoicing::AirJobInvoicing(Database& db, shell::LoginContext ctx, QDate today)
    : m_db(db), m_ctx(std::move(ctx)), m_today(today)
{}

bool AirJobInvoicing::invoiced(qint64 key) const
{
    return text(AirJobBook(m_db, m_ctx).read(key), "FATKESILDIMI") == QLatin1String("E");
}

qint64 AirJobInvoicing::invoice(qint64 key)
{
    const RecordValues job = AirJobBook(m_db, m_ctx).read(key);
    if (job.key == 0) return 0;
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime today(m_today, QTime(0, 0));
    const double freight = job.number(QStringLiteral("NAVLUNBEDELI"));
    const double rate = job.number(QStringLiteral("KDVORANI"));
    // The VAT follows the rate, so that the invoice's net, VAT and total agree.
    const double vat = rate > 0.0 ? freight * rate / 100.0 : 0.0;
    const double total = freight + vat;
    const QString currency =
        text(job, "NAVLUNPARABIRIMI").isEmpty() ? QStringLiteral("TL") : text(job, "NAVLUNPARABIRIMI");

    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    h.SIRKETKODU = company;
    h.FATURATARIHI = dateOf(job, "FATURATARIHI").isValid() ? dateOf(job, "FATURATARIHI") : today;
    h.FATURANO = text(job, "FATURANO").isEmpty() ? QString::number(job.key) : text(job, "FATURANO");
    h.CARIKOD = text(job, "MUSTERICARIKOD");
    h.CARIUNVAN = text(job, "MUSTERICARIUNVAN");
    h.CARIADRES = text(job, "MUSTERIADRES");
    h.VDAIRESI = text(job, "MUSTERIVDAIRESI");
    h.VNO = text(job, "MUSTERIVNO");
    h.VADETARIHI = today;
    h.FATURATURU = invoicing::kind::kSatis;
    h.FATURADURUMU = invoicing::status::kEski;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.ACIKLAMA = text(job, "MALINCINSI");
    h.OZELKOD = text(job, "POZISYONNO");
    h.FOZELGRUBU = AirJobBook::kKind;
    h.EVRAKCINSI = QStringLiteral("FTR");
    h.USDKURU = 1.0;
    h.EUROKURU = 1.0;
    h.KDVORANI = rate;
    h.KDVTUTARI = vat;
    h.MALZEMETUTARI = freight;
    h.GENELTOPLAM = total;
    h.KULLANICI = m_ctx.kullanici;
    h.DEPOKODU = text(job, "HAVAYOLUCARIKOD");
    h.SEVKADRESI = AirJobBook::route(job);
    h.DEGISTIRMETARIHI = today;
    h.SIPARISNO = text(job, "UCUSSEFERNO");
    h.DOVIZPARABIRIMI = currency;

    invoicing::InvoiceLine l;
    l.SIRKETKODU = company;
    l.STOKKODU = QStringLiteral("H001");
    l.STOKADI = text(job, "MALINCINSI").isEmpty() ? kLineText : text(job, "MALINCINSI");
    l.MIKTAR = 1.0;
    l.MIKTAR2 = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.BIRIM = QStringLiteral("ADET");
    l.IKINCIBIRIM = QStringLiteral("Adet");
    l.BIRIMFIYATI = freight;
    l.BURUTTUTAR = freight;
    l.TOPLAMTUTAR = freight;
    l.TUTAR = freight;
    l.NETTUTAR = freight;
    l.KDVORANI = rate;
    l.KDVTUTARI = vat;
    l.PARABIRIMI = currency;
    l.FATURATURU = h.FATURATURU;
    l.GRUPKODU = text(job, "UCUSSEFERNO");
    l.BARKODKODU = text(job, "POZISYONNO");
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.KULLANICI = m_ctx.kullanici;
    l.DEGISTIRMETARIHI = today;
    l.ALIMVADETARIHI = today;
    l.VADETARIHI = today;
    invoicing::InvoiceRepository::fitLineTexts(l);
    d.lines << l;

    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The freight the job posted is the invoice's now.
    accounts::LedgerPosting(m_db, tr, {m_ctx.kullanici, m_today})
        .removeDocument({company, AirJobBook::kKind, job.key, AirJobBook::kMovement});
    invoicing::InvoicePosting posting(m_db, tr, {company, m_ctx.kullanici, m_today},
                                      invoicing::InvoiceSettings::fromParameters({}));
    invoicing::PostingOptions options;
    options.stokHareketi = false;
    const qint64 invoiceKey = posting.faturakaydi(d, options).KAYITNO;
    Query::exec(m_db, tr,
                QStringLiteral("update havatasimaciligi set fatkesildimi = 'E', musterich = 'H' where kayitno = :k and "
                               "sirketkodu = :s"),
                {{QStringLiteral("k"), job.key}, {QStringLiteral("s"), shell::sqlValue(company)}});
    accounts::AccountBalance(m_db, tr).bakiye_hesabi(
        accounts::BalanceRequest(accounts::AccountRef{company, h.CARIKOD}));
    unit.commit();
    return invoiceKey;
}

}  // namespace nor::transport
