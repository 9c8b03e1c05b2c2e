/*
 * Turns a stored translation job into a one-line sales invoice and works the money figures of the
 * invoice tab. The static functions deal with the job they are handed: invoiceOf maps it to header
 * and line, markInvoiced writes the result back, withholding and unitPriceFromTotal rework amounts
 * or answer with a Refusal. invoice() ties them to the database: it reads the job, builds the
 * document and settles rates and currency values, then within one UnitOfWork claims the number,
 * posts the invoice, annotates the account row, updates the job and posts it again. That order
 * matters, since the job can only record a number and date that the invoice already has.
 */
#include "translationinvoicing.h"

#include "amountinwords.h"
#include "database.h"
#include "decimal.h"
#include "documenttotals.h"
#include "invoiceheaderlookups.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "query.h"
#include "recordreads.h"
#include "translationjobs.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::translation {

using columns::RecordValues;

const QString TranslationInvoicing::kAlreadyInvoiced =
    QStringLiteral("Daha Önce Faturası Kesilmiş.Yeniden Kesemezsiniz.");
const QString TranslationInvoicing::kRepriceQuestion = QStringLiteral("Birim Fiyat Yeniden Hesaplansın mı ? ");
const QString TranslationInvoicing::kQuestion = QStringLiteral("Bu Tercüme İşini Faturalaştırmak İstiyormusunuz ? ");
const QString TranslationInvoicing::kDone = QStringLiteral("Faturalaştırıldı.");
const QString TranslationInvoicing::kNoJob = QStringLiteral("Faturalaştırılacak Tercüme Kaydı Yok.");
// invoiceOf and markInvoiced fall back to code and name separately, so a job with a stock code but
// no stock name keeps its code and takes only this name.
const QString TranslationInvoicing::kServiceCode = QStringLiteral("T001");
const QString TranslationInvoicing::kServiceName = QStringLiteral("CEVİRİ HİZMET BEDELİ");
const QString TranslationInvoicing::kNoWithholdingRate = QStringLiteral("Stopaj Oranı Boş Olamaz");
const QString TranslationInvoicing::kNoVatRate = QStringLiteral("Kdv Oranı Boş Olamaz");
const QString TranslationInvoicing::kBadWithholdingRate =
    QStringLiteral("Stopaj Oranı ile Bürüt Tutar Hesaplanamaz.Lütfen Stopaj Oranını Kontrol Ediniz");
const QString TranslationInvoicing::kNoCharacters = QStringLiteral("Karakter Sayısı Boş Olamaz");
const QString TranslationInvoicing::kNoPages = QStringLiteral("Çıkan Sayfa Sayısı Boş Olamaz");

namespace {

// A bare date becomes midnight of that day. A null value comes out invalid, which is what the
// callers test before they fall back to another date.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

/// The languages as the invoice and the account row name them: "İNGİLİZCE-TÜRKÇE".
QString languagesOf(const RecordValues& job)
{
    return job.text(QStringLiteral("ORJINALDIL")).trimmed() + QLatin1Char('-') +
           job.text(QStringLiteral("CEVRILECEKDIL")).trimmed();
}

// Fifteen significant digits keep whole counts plain: 1234567 prints as "1234567", where Qt's
// default of six would give "1.23457e+06".
QString countText(double v)
{
    return QString::number(v, 'g', 15);
}

/// The customer's net, VAT and total as the invoice takes them, to the kuruş
/// and adding up: the job's own when they do; else its total (one typed by
/// hand, the price not worked anew) split at the VAT rate; without a total,
/// its net taxed at the rate.
invoicing::VatSplit customerFigures(const RecordValues& job)
{
    const auto kurus = [&](const char* column) { return roundHalfAway(job.number(QString::fromLatin1(column)), 2); };
    const double net = kurus("MUSTERITUTARI");
    const double vat = kurus("MUSTERIKDVTUTARI");
    const double total = kurus("MUSTERIGENELTOPLAM");
    // Compared in whole kuruş, because sums of doubles are seldom exact. 100.00 + 20.00 against
    // 120.00 gives 0 and the stored split stands; a total typed over as 150.00 gives -3000 and is
    // split anew.
    if (std::llround((net + vat - total) * 100.0) == 0) return {net, vat, total};
    const double rate = job.number(QStringLiteral("KDVORANI"));
    // At 20 % a total of 150.00 splits into 125.00 net and 25.00 VAT, and the stored net and VAT
    // are dropped. A total of zero counts as none, so the net is taxed instead.
    return total != 0.0 ? invoicing::splitVatIncluded(total, rate) : invoicing::addVat(net, rate);
}

}  // namespace

// The database and the transaction are held by reference and must outlive this object.
TranslationInvoicing::TranslationInvoicing(Database& db, Transaction& tr, shell::LoginContext ctx,
                                           TranslationPostingContext posting)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_posting(std::move(posting))
{}

// Only capital letters are matched. A value that is already a word, such as "USD", passes through
// unchanged, so converting twice does no harm.
QString TranslationInvoicing::currencyWord(const QString& letter)
{
    const QString l = letter.trimmed();
    if (l.isEmpty() || l == QLatin1String("T")) return QStringLiteral("TL");
    if (l == QLatin1String("U")) return QStringLiteral("USD");
    if (l == QLatin1String("E")) return QStringLiteral("EURO");
    return l;
}

// Works from the job alone. The company code is not set here; invoice() adds it to the header
// together with the day's rates.
invoicing::InvoiceDocument TranslationInvoicing::invoiceOf(const RecordValues& job, const QDate& today)
{
    const QDateTime day(today, QTime(0, 0));
    const auto text = [&](const char* column) { return job.text(QString::fromLatin1(column)).trimmed(); };
    const auto number = [&](const char* column) { return job.number(QString::fromLatin1(column)); };
    invoicing::InvoiceDocument d;
    invoicing::InvoiceHeader& h = d.header;
    const QDateTime jobDate = dateOf(job.values.value(QStringLiteral("FATURATARIHI")));
    h.FATURATARIHI = jobDate.isValid() ? jobDate : day;
    // A job without an invoice number proposes its own key, so job.key has to be set before this
    // call, as invoice() does.
    h.FATURANO = text("FATURANO").isEmpty() ? QString::number(job.key) : text("FATURANO");
    h.CARIKOD = text("MUSTERICARIKOD");
    h.CARIUNVAN = text("MUSTERICARIUNVAN");
    h.CARIADRES = text("MUSTERICARIADRES");
    h.VDAIRESI = text("MUSTERIVDAIRESI");
    h.VNO = text("MUSTERIVERGINO");
    // Must come after FATURATARIHI is settled, because a job without a due date falls due on the
    // invoice date.
    const QDateTime due = dateOf(job.values.value(QStringLiteral("VADETARIHI")));
    h.VADETARIHI = due.isValid() ? due : h.FATURATARIHI;
    h.FATURATURU = invoicing::kind::kSatis;
    h.FATURADURUMU = invoicing::status::kEski;
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    h.KILIT = QStringLiteral("H");
    h.ACIKKAPALI = invoicing::payment::kAcik;
    // Without a text of its own the job is described by languages and size, for example
    // "İNGİLİZCE-TÜRKÇE 12500 K."; either text is cut at 40 characters.
    h.ACIKLAMA = (text("ACIKLAMA").isEmpty() ? languagesOf(job) + QLatin1Char(' ') +
                                                   countText(number("KARAKTERSAYISI")) + QStringLiteral(" K.")
                                             : text("ACIKLAMA"))
                     .left(40);
    h.OZELKOD = text("OZELKOD");
    h.FOZELGRUBU = text("DOSYANO");
    h.SATISTEMSILCISI = text("MUSTERITEMSILCISI").left(15);
    h.EVRAKCINSI = QStringLiteral("FTR");
    h.USDKURU = 1.0;
    h.EUROKURU = 1.0;
    h.KDVORANI = number("KDVORANI");
    // One split feeds both header and line, so the two cannot differ by a kuruş.
    const invoicing::VatSplit customer = customerFigures(job);
    h.KDVTUTARI = customer.vat;
    h.MALZEMETUTARI = customer.net;
    h.NETTUTAR = h.MALZEMETUTARI;
    h.GENELTOPLAM = customer.total;
    h.ALISTOPLAMTUTARI = roundHalfAway(number("CEVIRMENTUTARI"), 2);
    // Profit is worked on the net, without VAT: 1000.00 charged and 600.00 for the translator
    // leave 400.00.
    h.KARTUTARI = h.MALZEMETUTARI - h.ALISTOPLAMTUTARI;
    h.SIPARISNO = text("TEKLIFNO");
    h.DOVIZPARABIRIMI = currencyWord(text("MPARABIRIMI"));

    invoicing::InvoiceLine l;
    l.STOKKODU = text("STOKKODU").isEmpty() ? kServiceCode : text("STOKKODU");
    l.STOKADI = text("STOKADI").isEmpty() ? kServiceName : text("STOKADI");
    // The whole job is sold as one piece, so unit price, amount and net are all the same figure.
    // The size of the job survives only as a factor, in OZELCARPAN1.
    l.MIKTAR = 1.0;
    l.MIKTAR2 = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.BIRIM = QStringLiteral("Adet");
    l.BIRIMFIYATI = customer.net;
    l.TUTAR = customer.net;
    l.BURUTTUTAR = customer.net;
    l.NETTUTAR = customer.net;
    l.TOPLAMTUTAR = customer.total;
    l.DOVIZLITUTAR = customer.total;
    l.KDVORANI = number("KDVORANI");
    l.KDVTUTARI = customer.vat;
    l.PARABIRIMI = h.DOVIZPARABIRIMI;
    // The line carries the header's number and date, not the offer number of the job.
    l.FATURANO = h.FATURANO;
    l.FATURATARIHI = h.FATURATARIHI;
    l.FATURATURU = h.FATURATURU;
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.SATISTEMSILCISI = h.SATISTEMSILCISI;
    // Five characters are kept of the price basis, so "KARAKTER" arrives as "KARAK"; do not
    // compare this field with the full word.
    l.IKINCIBIRIM = text("MUSTERIFIYATTURU").left(5);
    l.OZELCARPAN1 = number("KARAKTERSAYISI");
    l.OZELCARPAN2 = 1.0;
    l.OZELCARPAN3 = 1.0;
    l.ALISBIRIMFIYATI = number("CEVIRMENBIRIMFIYAT");
    l.ALISTOPLAMTUTARI = number("CEVIRMENTUTARI");
    l.ALIMVADETARIHI = h.VADETARIHI;
    l.VADETARIHI = h.VADETARIHI;
    l.GRUPKODU = text("TERCUMEGRUBU");
    l.OZELALAN = languagesOf(job).left(30);
    l.KARTUTARI = h.KARTUTARI;
    // The job's texts are wider than some of the invoice's columns: they are kept as far as they fit.
    invoicing::InvoiceRepository::fitLineTexts(l);
    // The repository lists the widths of several tables; only the FATURA list applies to the
    // header. The pairs of member and column name let one loop cut the texts, so a further header
    // text needs just another pair.
    for (const columns::ColumnList& list : invoicing::InvoiceRepository::columnWidths()) {
        if (list.table.compare(QLatin1String("FATURA"), Qt::CaseInsensitive) != 0) continue;
        for (const auto& [member, column] : {std::pair{&invoicing::InvoiceHeader::CARIKOD, "CARIKOD"},
                                             std::pair{&invoicing::InvoiceHeader::CARIUNVAN, "CARIUNVAN"},
                                             std::pair{&invoicing::InvoiceHeader::CARIADRES, "CARIADRES"},
                                             std::pair{&invoicing::InvoiceHeader::VDAIRESI, "VDAIRESI"},
                                             std::pair{&invoicing::InvoiceHeader::VNO, "VNO"},
                                             std::pair{&invoicing::InvoiceHeader::OZELKOD, "OZELKOD"},
                                             std::pair{&invoicing::InvoiceHeader::FOZELGRUBU, "FOZELGRUBU"},
                                             std::pair{&invoicing::InvoiceHeader::SIPARISNO, "SIPARISNO"}}) {
            const int width = list.widthOf(QString::fromLatin1(column));
            // Only a positive width cuts, since left(0) would empty the text.
            if (width > 0) h.*member = (h.*member).left(width);
        }
    }
    d.lines << l;
    return d;
}

// Changes the record in memory only; invoice() stores it. The stock columns are filled just where
// they are blank, with the same defaults invoiceOf gives the line.
void TranslationInvoicing::markInvoiced(RecordValues& job, const TranslationInvoice& invoice)
{
    job.set(QStringLiteral("FATURASIKESILDIMI"), QStringLiteral("E"));
    // The invoice has already debited the customer. Left at "E", the job's own posting would
    // charge the same amount a second time.
    job.set(QStringLiteral("MUSTERICH"), QStringLiteral("H"));
    job.set(QStringLiteral("FATURANO"), invoice.FATURANO);
    job.set(QStringLiteral("FATURATARIHI"), invoice.FATURATARIHI);
    if (job.text(QStringLiteral("STOKKODU")).trimmed().isEmpty()) job.set(QStringLiteral("STOKKODU"), kServiceCode);
    if (job.text(QStringLiteral("STOKADI")).trimmed().isEmpty()) job.set(QStringLiteral("STOKADI"), kServiceName);
}

TranslationInvoice TranslationInvoicing::invoice(qint64 key, const std::optional<RecordValues>& edited)
{
    const QString company = m_ctx.aktifsirketkodu;
    // The stored row is read even when an edited job is passed in, because its flag decides
    // whether the job was invoiced meanwhile; the copy in the user's hands may be older. Both
    // refusals come before the unit of work opens.
    std::optional<RecordValues> stored = columns::readRecord(m_db, TranslationJobs::records(), key, company);
    if (!stored) throw invoicing::InvoicePostingError({kNoJob});
    if (stored->text(QStringLiteral("FATURASIKESILDIMI")).trimmed() == QLatin1String("E"))
        throw invoicing::InvoicePostingError({kAlreadyInvoiced});
    // A job being changed is invoiced as the user sees it (his invoice
    // number included) and stored with his changes.
    RecordValues job = edited ? *edited : *stored;
    // The key of the call wins over the one in the edited record, as it names the row to update
    // and may become the invoice number.
    job.key = key;

    invoicing::InvoiceDocument d = invoiceOf(job, m_posting.today);
    d.header.SIRKETKODU = company;
    // A USD or EURO job is invoiced at its day's rate, or refused; never at 1.
    invoicing::InvoiceHeaderLookups(m_db, m_tr)
        .requireDayRates(d.header, m_posting.today, m_ctx.dolarkuru, m_ctx.eurokuru);

    // The job gives the totals: its TL, USD and EURO values at the day's rates.
    invoicing::takeEquivalents(d.header);

    TranslationInvoice out;
    // Opened only after the job checks and the rates have passed. An exception between here and
    // commit() undoes number, invoice, account row and job together.
    UnitOfWork unit(m_tr);
    // The number by the invoices' rule, under their lock: one in use on another invoice is refused.
    invoicing::InvoiceNumbers(m_db, m_tr, company, invoicing::InvoiceSettings::load(m_db, m_tr, company)).claim(d);
    // The settings passed here are built from an empty parameter list, not the ones loaded above
    // for claiming the number.
    invoicing::InvoicePosting posting(m_db, m_tr, {company, m_ctx.kullanici, m_posting.today},
                                      invoicing::InvoiceSettings::fromParameters({}));
    invoicing::PostingOptions options;
    options.stokHareketi = false;  // a service: no stock card moves
    const invoicing::PostingResult posted = posting.faturakaydi(d, options);
    out.invoiceKey = posted.KAYITNO;
    // Read from the document after claiming and posting, so the job records the number the invoice
    // really carries and not the one first proposed.
    out.FATURANO = d.header.FATURANO;
    out.FATURATARIHI = d.header.FATURATARIHI;
    // The account row names the job it came from.
    const auto orNull = [](const QString& v, int width) { return v.isEmpty() ? QVariant() : QVariant(v.left(width)); };
    // Empty texts go in as null, longer ones are cut: a 50-character ISTANIMI keeps its first 40.
    // The language text holds at least its hyphen and so is never null.
    accounts::LedgerPosting::RowNotes notes;
    notes.ekaciklama = orNull(languagesOf(job), 40);
    notes.ozelkod1 = orNull(job.text(QStringLiteral("TERCUMEGRUBU")).trimmed(), 40);
    notes.ozelkod2 = orNull(job.text(QStringLiteral("ISTANIMI")).trimmed(), 40);
    notes.muhasebekodu = orNull(job.text(QStringLiteral("DOSYANO")).trimmed(), 15);
    accounts::LedgerPosting(m_db, m_tr, {m_ctx.kullanici, m_posting.today})
        .noteDocument({company, QStringLiteral("FTR"), posted.KAYITNO}, notes);

    // The job is invoiced: its own charge of the customer goes, the
    // translator's and intermediary's rows stay.
    markInvoiced(job, out);
    // Without an edited job only the columns that markInvoiced can set are written, which leaves
    // the rest of the row alone. With one, the full record goes in, so the user's changes are
    // stored too.
    RecordValues change;
    change.key = job.key;
    if (edited) {
        change = job;
    } else {
        for (const char* column : {"FATURASIKESILDIMI", "MUSTERICH", "FATURANO", "FATURATARIHI", "STOKKODU", "STOKADI"})
            change.set(QString::fromLatin1(column), job.values.value(QString::fromLatin1(column)));
    }
    TranslationJobs::records().update(m_db, m_tr, change, company);
    // Takes the full job, not the partial change, and has to follow markInvoiced, whose MUSTERICH
    // "H" takes the customer's charge back.
    TranslationPosting(m_db, m_tr, m_posting).post(job);
    unit.commit();
    return out;
}

std::optional<QString> TranslationInvoicing::amountInWords(const RecordValues& job)
{
    // The raw value is handed on instead of number(), so an empty total stays distinct from zero.
    return shell::AmountInWords::tutariyaziyadonustur(job.values.value(QStringLiteral("MUSTERIGENELTOPLAM")),
                                                      shell::AmountInWords::Shape::Document,
                                                      currencyWord(job.text(QStringLiteral("MPARABIRIMI"))));
}

// Total = gross - withholding + VAT, both taken from the gross. With s = 20 and k = 10 a total of
// 900.00 gives a gross of 900 * 100 / 90 = 1000.00 and a withholding of 200.00. On a refusal the
// job is unchanged.
std::optional<TranslationInvoicing::Refusal> TranslationInvoicing::withholding(RecordValues& job, bool byNet)
{
    // A blank rate is refused, but a rate of 0 is valid and makes the gross equal to the net.
    if (job.isBlank(QStringLiteral("STOPAJORANI"))) return Refusal{kNoWithholdingRate, QStringLiteral("STOPAJORANI")};
    if (job.isBlank(QStringLiteral("KDVORANI"))) return Refusal{kNoVatRate, QStringLiteral("KDVORANI")};
    const double s = job.number(QStringLiteral("STOPAJORANI"));
    const double k = job.number(QStringLiteral("KDVORANI"));
    // A rate that leaves no gross amount would divide by zero or turn the sign.
    if ((byNet ? 100.0 - s : 100.0 - s + k) <= 0.0) return Refusal{kBadWithholdingRate, QStringLiteral("STOPAJORANI")};
    // Every amount to the kuruş: the stoppage of the rounded gross, the VAT likewise, the total their sum with the net.
    const auto kurus = [](double v) { return roundHalfAway(v, 2); };
    // Working from the total sets only the two withholding amounts; net, VAT and total stay as
    // they are.
    if (!byNet) {
        const double gross = kurus(job.number(QStringLiteral("MUSTERIGENELTOPLAM")) * 100.0 / (100.0 - s + k));
        job.set(QStringLiteral("STOPAJBURUTU"), gross);
        job.set(QStringLiteral("STOPAJTUTARI"), kurus(gross * s / 100.0));
        return std::nullopt;
    }
    const double net = kurus(job.number(QStringLiteral("MUSTERITUTARI")));
    // The same rates from the other side: a net of 800.00 gives 800 * 100 / 80 = 1000.00 gross,
    // 100.00 VAT and a new total of 900.00.
    const double gross = kurus(net * 100.0 / (100.0 - s));
    const double vat = kurus(k * gross / 100.0);
    job.set(QStringLiteral("STOPAJBURUTU"), gross);
    job.set(QStringLiteral("STOPAJTUTARI"), kurus(gross * s / 100.0));
    job.set(QStringLiteral("MUSTERIGENELTOPLAM"), vat + net);
    job.set(QStringLiteral("MUSTERIKDVTUTARI"), vat);
    return std::nullopt;
}

std::optional<TranslationInvoicing::Refusal> TranslationInvoicing::unitPriceFromTotal(RecordValues& job,
                                                                                      double wordsPerPage)
{
    const QString basis = job.text(QStringLiteral("MUSTERIFIYATTURU")).trimmed();
    // Takes the VAT out of the total: 1200.00 at 20 % leaves 1000.00. By characters, 50000 of them
    // then give a unit price of 20.00 per 1000.
    const double net =
        job.number(QStringLiteral("MUSTERIGENELTOPLAM")) / (job.number(QStringLiteral("KDVORANI")) / 100.0 + 1.0);
    if (basis == QLatin1String("KARAKTER")) {
        const double characters = job.number(QStringLiteral("KARAKTERSAYISI"));
        if (characters == 0.0) return Refusal{kNoCharacters, QStringLiteral("KARAKTERSAYISI")};
        job.set(QStringLiteral("MUSTERIBIRIMFIYAT"), net / characters * 1000.0);
    } else if (basis == QStringLiteral("KELİME")) {
        const double pages = job.number(QStringLiteral("CIKANSAYFASAYISI"));
        if (pages == 0.0) return Refusal{kNoPages, QStringLiteral("CIKANSAYFASAYISI")};
        job.set(QStringLiteral("MUSTERIBIRIMFIYAT"), net / pages * wordsPerPage);
    }
    // Also reached for any other price basis, so an empty result means that nothing was refused,
    // not that a price was set.
    return std::nullopt;
}

}  // namespace nor::translation
