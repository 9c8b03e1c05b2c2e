#include "hotelinvoicing.h"

#include <algorithm>

#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "hotelbook.h"
#include "hotelposting.h"
#include "hotelprices.h"
#include "invoiceheaderlookups.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::RecordValues;

const QString HotelInvoicing::kQuestion = QStringLiteral("Bu Rezervasyonu Faturalaştırmak İstiyormusunuz ? ");
const QString HotelInvoicing::kAgain =
    QStringLiteral("Bu Rezervasyonun Faturası Daha Önceden Kesilmiş. Tekrardan Faturalaştırmak İstiyormusunuz ? ");
const QString HotelInvoicing::kDone = QStringLiteral("Faturalaştırma Başarıyla Tamamlandı.");
const QString HotelInvoicing::kNoTlPrice = QStringLiteral(
    "Rezervasyonun TL Fiyatı Yok. %1 %2 Tutarındaki Rezervasyon TL Fatura İle Faturalaştırılamaz. "
    "Önce Oda Fiyatı TL Giriniz.");

namespace {

const QString kNight = QStringLiteral("Gece");

QString textHotelInvoice(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column)).trimmed();
}

double value(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

QDateTime dateOf(const RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

}  // namespace

HotelInvoicing::HotelInvoicing(Database& db, Transaction& tr, shell::LoginContext ctx,
                               std::shared_ptr<const shell::DocumentEvents> events, QDate today)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_events(std::move(events)), m_today(today)
{}

bool HotelInvoicing::invoiced(const RecordValues& booking)
{
    return textHotelInvoice(booking, "MUSTERIFKESILDIMI") == QLatin1String("E");
}

invoicing::InvoiceDocument HotelInvoicing::document(const RecordValues& b, const QString& company, const QDate& today)
{
    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    h.SIRKETKODU = company;
    h.FATURATARIHI = QDateTime(today, QTime(0, 0));
    // A booking without a number of its own takes the invoices' next free one.
    h.FATURANO = textHotelInvoice(b, "FATURANO");
    d.autoNumber = h.FATURANO.isEmpty();
    h.CARIKOD = textHotelInvoice(b, "CARIKOD");
    h.CARIUNVAN = textHotelInvoice(b, "CARIUNVAN");
    h.CARIADRES = textHotelInvoice(b, "CARIADRES");
    h.VDAIRESI = textHotelInvoice(b, "CARIVDAIRESI");
    h.VNO = textHotelInvoice(b, "CARIVNO");
    h.VADETARIHI = dateOf(b, "VADETARIHI");
    h.FATURATURU = invoicing::kind::kSatis;
    // New until the posting stores it as "ESKİ FATURA", as the invoice window's save has it.
    h.FATURADURUMU = invoicing::status::kYeni;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    h.ACIKLAMA = textHotelInvoice(b, "ACIKLAMA");
    h.OZELKOD = textHotelInvoice(b, "OZELKOD");
    h.SIPARISNO = textHotelInvoice(b, "VOUCHERNO");
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    // The day's rates are taken when it is invoiced (invoice()); none is a stand-in 1.
    h.USDKURU = 0.0;
    h.EUROKURU = 0.0;

    // The booking's prices include VAT; the invoice adds VAT to its line,
    // so the line sells at the price without it.
    const double divisor = HotelPrices::vatDivisor(b);
    invoicing::InvoiceLine l;
    l.SIRKETKODU = company;
    l.STOKKODU = textHotelInvoice(b, "STOKKODU");
    l.STOKADI = textHotelInvoice(b, "STOKADI");
    l.MARKA = textHotelInvoice(b, "ODATURU");
    l.GRUPKODU = textHotelInvoice(b, "ODATIPI");
    l.URETICI = textHotelInvoice(b, "PANSIYONTIPI");
    l.OZELALAN = textHotelInvoice(b, "REZERVASYONTURU");
    // Every room is sold for every night.
    l.MIKTAR = std::max(value(b, "KALINANGUN"), 0.0) * value(b, "ODASAYISI");
    l.BIRIM = kNight;
    l.IKINCIBIRIM = kNight;
    l.MIKTAR2 = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.PARABIRIMI = QStringLiteral("TL");
    // The line's net is the kuruş the invoice's header takes: the price per
    // night is that net shared over the nights, so the line's VAT and total,
    // computed from it as on every invoice line, round to the header's.
    const double net = roundHalfAway(value(b, "ODAFIYATITL") * l.MIKTAR / divisor, 2);
    l.TUTAR = l.MIKTAR > 0.0 ? net / l.MIKTAR : value(b, "ODAFIYATITL") / divisor;
    l.KDVORANI = value(b, "KDVORANI");
    l.ALISBIRIMFIYATI = value(b, "OTELBIRIMFIYATITL") / divisor;
    l.VADETARIHI = dateOf(b, "VADETARIHI");
    l.OZELCARPAN1 = 1.0;
    l.OZELCARPAN2 = 1.0;
    l.OZELCARPAN3 = 1.0;
    d.lines << l;
    return d;
}

HotelInvoicing::Invoiced HotelInvoicing::invoice(const RecordValues& booking)
{
    // The invoice is a TL invoice at the booking's TL prices and takes over the
    // customer's charge: a booking charging its customer in USD or EURO with
    // no TL price would leave the customer owing nothing.
    const QString currency = textHotelInvoice(booking, "PARABIRIMI");
    const double charged = HotelPrices::customerTotal(booking, currency).value_or(0.0);
    if (currency != QLatin1String("TL") && charged > 0.0 &&
        HotelPrices::customerTotal(booking, QStringLiteral("TL")).value_or(0.0) <= 0.0)
        throw invoicing::InvoicePostingError(
            {kNoTlPrice.arg(displayformat::formatNumber(charged, QStringLiteral("#,##0.00")), currency)});
    invoicing::InvoiceDocument d = document(booking, m_ctx.aktifsirketkodu, m_today);
    // A TL invoice: the day's rates where the day has them, else none; nothing to refuse.
    (void)invoicing::InvoiceHeaderLookups(m_db, m_tr).takeDayRates(d.header, m_today, m_ctx.dolarkuru, m_ctx.eurokuru);
    UnitOfWork unit(m_tr);
    const invoicing::InvoiceSettings settings = invoicing::InvoiceSettings::load(m_db, m_tr, m_ctx.aktifsirketkodu);
    // The number under the invoices' lock: the next free one for a booking
    // without one; a typed one refused when another invoice holds it.
    invoicing::InvoiceNumbers(m_db, m_tr, m_ctx.aktifsirketkodu, settings).claim(d);
    invoicing::InvoicePosting posting(m_db, m_tr, {m_ctx.aktifsirketkodu, m_ctx.kullanici, m_today, m_events},
                                      settings);
    const invoicing::PostingResult posted = posting.faturakaydi(d, {});
    // The booking is invoiced and shows its invoice: the customer's debit is
    // the invoice's now, so the booking's own charge of the customer goes;
    // the hotel's row stays.
    const qint64 marked =
        Query::exec(m_db, m_tr,
                    QStringLiteral("update OTELREZERVASYON set MUSTERIFKESILDIMI = :invoiced, MCHATSINMI = :posted, "
                                   "FATURANO = :number, FATURATARIHI = :day "
                                   "where KAYITNO = :key and SIRKETKODU = :company"),
                    {{QStringLiteral("invoiced"), QStringLiteral("E")},
                     {QStringLiteral("posted"), QStringLiteral("H")},
                     {QStringLiteral("number"), d.header.FATURANO},
                     {QStringLiteral("day"), d.header.FATURATARIHI},
                     {QStringLiteral("key"), static_cast<double>(booking.key)},
                     {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    // A booking not stored yet has nothing to mark: the invoice goes with it.
    if (marked != 1) throw invoicing::InvoicePostingError({HotelBook::kNotFound});
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from OTELREZERVASYON where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), static_cast<double>(booking.key));
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) throw invoicing::InvoicePostingError({HotelBook::kNotFound});
    RecordValues stored = HotelBook::records().fromQuery(q);
    stored.key = booking.key;
    try {
        HotelPosting(m_db, m_tr, m_ctx.aktifsirketkodu, {m_ctx.kullanici, m_today}).post(stored);
    } catch (const accounts::LedgerPostingError& e) {
        throw invoicing::InvoicePostingError(e.problems());
    }
    unit.commit();
    return {posted.KAYITNO, d.header.FATURANO, d.header.FATURATARIHI};
}

}  // namespace nor::realestate
