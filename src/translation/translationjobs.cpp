/*
 * Keeps the translation jobs of the active company in the table TERCUME: it describes the columns,
 * builds the list queries, prepares new and copied jobs, and stores, reposts or deletes them along
 * with their account postings. The list methods only return SQL with its parameters and share
 * companyJobs, which limits them to the company and, under KENDIKAYDINIGOR, to the user's own
 * jobs. newJob, copyOf, takeCustomer and takeIntermediary fill a record in memory; save checks it,
 * completes it and writes it. save, repost and remove each wrap row changes and postings in one
 * UnitOfWork on the default transaction, so the ledgers and the jobs change together or not at
 * all.
 */
#include "translationjobs.h"

#include "booklink.h"
#include "cashboxes.h"
#include "database.h"
#include "displayformat.h"
#include "ledgerpostingerror.h"
#include "query.h"
#include "transaction.h"
#include "translationlists.h"
#include "unitofwork.h"

namespace nor::translation {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// The state names are data kept in SONUC, not mere captions: newJob writes kWaiting and complete
// compares with kDone. Rewording one would leave the rows already stored unmatched.
const QString TranslationJobs::kWaiting = QStringLiteral("BEKLEMEDE");
const QString TranslationJobs::kWithTranslator = QStringLiteral("ÇEVİRMENDE");
const QString TranslationJobs::kDone = QStringLiteral("TAMAMLANDI");
const QString TranslationJobs::kNoFileNumber = QStringLiteral("Dosya no Boş Olamaz");
const QString TranslationJobs::kNoCustomer = QStringLiteral("Müşteri Boş Olamaz");
const QString TranslationJobs::kReposted = QStringLiteral("İşlem Tamamlandı");
const QString TranslationJobs::kSaved = QStringLiteral("TERCÜME BİLGİLERİ BAŞARIYLA KAYDEDİLDİ.");

namespace {

// Both nextKey and save draw from this one generator, so a key handed out early cannot clash with
// one drawn at insert.
const QString kGenerator = QStringLiteral("AUTOINCTERCUME");
const QString kTable = QStringLiteral("TERCUME");
// Gives midnight for a plain date and an invalid value for null; complete and elapsedDays rely on
// that to spot a missing date.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

/// The card's texts of these columns joined: parts the card leaves empty leave no separator behind.
QString joinedParts(const QVariantHash& card, std::initializer_list<const char*> columns, QChar separator)
{
    QStringList parts;
    for (const char* column : columns) {
        const QString part = card.value(QString::fromLatin1(column)).toString().trimmed();
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(separator);
}

// The literals are UTF-8, so they must go through fromUtf8; fromLatin1, as used for the plain
// column names, would garble words such as "KELİME".
QStringList words(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* w : list) out << QString::fromUtf8(w);
    return out;
}

}  // namespace

// Only the database is held by reference, and it has to outlive this object; context, rights and
// settings are moved in.
TranslationJobs::TranslationJobs(Database& db, shell::LoginContext ctx, shell::Rights rights,
                                 TranslationSettings settings)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights)), m_settings(std::move(settings))
{}

// The one description of the table, with KAYITNO as its key. TranslationInvoicing reads and
// updates jobs through it as well, so a change to a column here reaches invoicing too.
const columns::TableRecords& TranslationJobs::records()
{
    // Built on the first call and shared from then on. GECENSURE is a date column although it
    // stands for a number of days; elapsedValue and elapsedDays convert between the two.
    static const columns::TableRecords r(kTable, QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             dateColumn("ALIMTARIHI", "A.TARIHI"),
                                             dateColumn("ALIMSAATI", "Alım Saati"),
                                             dateColumn("TESLIMTARIHI", "T.TARIHI"),
                                             dateColumn("TESLIMSAATI", "Teslim Saati"),
                                             dateColumn("GECENSURE", "Teslim Süresi"),
                                             textColumn("DOSYANO", 25, "DOSYA NO"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("REFERANSNO", 20, "REF.NO"),
                                             textColumn("MUSTERICARIKOD", 20, "Cari Kodu"),
                                             textColumn("MUSTERICARIUNVAN", 60, "MUSTERI"),
                                             textColumn("MUSTERICARIADRES", 100, "Cari Adres"),
                                             textColumn("MUSTERIVDAIRESI", 20, "V.Dairesi"),
                                             textColumn("MUSTERIVERGINO", 20, "V.No"),
                                             textColumn("MUSTERITEL", 40, "Tel"),
                                             textColumn("MUSTERIYETKILISI", 30, "Müşteri Yetkilisi"),
                                             numberColumn("MUSTERIBIRIMFIYAT", "M.Birim Fiyat"),
                                             numberColumn("MUSTERIGENELTOPLAM", "M.TUTARI"),
                                             numberColumn("MUSTERITUTARI", "Fatura Tutarı"),
                                             numberColumn("MUSTERIKDVTUTARI", "Kdv Tutarı"),
                                             textColumn("MUSTERITEMSILCISI", 20, "Satış Temsilcisi"),
                                             numberColumn("KARTUTARI", "Karlılık"),
                                             textColumn("ODEMESEKLI", 10, "Ödeme Şekli"),
                                             textColumn("ARACICARIKOD", 20, "C.Kod"),
                                             textColumn("ARACICARIUNVAN", 60, "C.Ünvan"),
                                             textColumn("ARACITEL", 40, "Aracı Tel"),
                                             numberColumn("ARACIBIRIMFIYAT", "A.Birim Fiyat"),
                                             numberColumn("ARACITUTARI", "Aracı Tutarı"),
                                             textColumn("CEVIRMENCARIKOD", 20, "Tercüman Kodu"),
                                             textColumn("CEVIRMENCARIUNVAN", 60, "TERCÜMAN"),
                                             textColumn("CEVIRMENTEL", 40, "Tercüman Tel"),
                                             numberColumn("CEVIRMENBIRIMFIYAT", "T.Birim Fiyat"),
                                             numberColumn("CEVIRMENTUTARI", "T.TUTAR"),
                                             dateColumn("FATURATARIHI", "Fatura Tarihi"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             dateColumn("VADETARIHI", "Vade Tarihi"),
                                             textColumn("OZELKOD", 30, "Özel Kod"),
                                             textColumn("TERCUMEGRUBU", 50, "T.GRUBU"),
                                             textColumn("GENELACIKLAMA", 100, "Genel Açıklama"),
                                             textColumn("ACIKLAMA", 100, "Acıklama"),
                                             textColumn("ISTANIMI", 50, "DOSYA ADI"),
                                             textColumn("ORJINALDIL", 20, "ORJINAL DIL"),
                                             textColumn("CEVRILECEKDIL", 20, "CEVRILECEK DIL"),
                                             numberColumn("GELENSAYFASAYISI", "G.S.SAYISI"),
                                             numberColumn("CIKANSAYFASAYISI", "C.S.SAYISI"),
                                             numberColumn("KARAKTERSAYISI", "KARAKTER"),
                                             textColumn("NOTERADI", 30, "Noter Adı"),
                                             textColumn("YEVMIYENO", 20, "Yevmiye No"),
                                             textColumn("MAKBUZNO", 30, "Makbuz No"),
                                             dateColumn("MAKBUZTARIHI", "Makbuz Tarihi"),
                                             numberColumn("MAKBUZTUTARI", "Makbuz Tutarı"),
                                             numberColumn("NUSHASAYISI", "Nusha Sayısı"),
                                             textColumn("SONUC", 30, "SONUC"),
                                             textColumn("KAYNAKDOSYAYOLU", 200, "Kaynak Dosya"),
                                             textColumn("CIKANDOSYAYOLU", 200, "Çıkan Dosya"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("EVRAKTURU", 5, "Evrak Türü"),
                                             numberColumn("EVRAKKAYITNO", "Evrak Kayıt No"),
                                             textColumn("FATURASIKESILDIMI", 1, "Faturası Kesildimi ?"),
                                             textColumn("MODEMESIYAPILDIMI", 1, "ÖDM"),
                                             textColumn("CODEMESIYAPILDIMI", 1, "Çevirmene Ödeme Yapıldı"),
                                             textColumn("CARIYEISLESINMI", 1, "Tutarlar Cariye İşlesin mi ?"),
                                             numberColumn("GELENKAREKTERSAYISI", "Gelen K.Sayısı"),
                                             textColumn("MUSTERIFIYATTURU", 10, "Müş.F.Türü"),
                                             textColumn("CEVIRMENFIYATTURU", 10, "Çev.F.Türü"),
                                             textColumn("ZAMANINDATESLIMMI", 1, "Zamanında Teslim"),
                                             textColumn("ISDUZGUNMU", 1, "İş Düzgün"),
                                             textColumn("ILETISIMKURULUYORMU", 1, "İletişim"),
                                             dateColumn("TAHMINITESLIMGUNU", "Tahmini T.Günü"),
                                             textColumn("DEGERLENDIRMENOTU", 100, "Değerlendirme Açıklaması"),
                                             textColumn("MUSTERIEMAIL", 65, "Müşteri E-Mail"),
                                             textColumn("CEVIRMENEMAIL", 65, "Tercüman E-Mail"),
                                             numberColumn("ALINANAVANS", "Alınan Avans Tutarı"),
                                             numberColumn("VERILENAVANS", "Verilen Avans Tutarı"),
                                             textColumn("TEKLIFNO", 15, "Teklif No"),
                                             numberColumn("KDVORANI", "Kdv %"),
                                             textColumn("STOKKODU", 20, "Stok Kodu"),
                                             textColumn("STOKADI", 40, "Stok Adı"),
                                             numberColumn("CEVKAREKTERSAYISI", "Tercüman K. Sayısı"),
                                             textColumn("ARACITURU", 20, "Ek Cari Türü"),
                                             numberColumn("TERCUMANKDV", "Terc.Kdv%"),
                                             textColumn("TESLIM", 1, "TESLIM"),
                                             textColumn("MIZANPAJ", 1, "MIZANPAJ"),
                                             textColumn("DURUM", 1, "DURUM"),
                                             textColumn("MUSTERICH", 1, "Müşteri Tutarı C.H"),
                                             textColumn("TERCUMANCH", 1, "Tercüman Tutarı C.H"),
                                             textColumn("ARACICH", 1, "Aracı Tutarı C.H"),
                                             textColumn("MPARABIRIMI", 1, "Müş.Para Birimi"),
                                             textColumn("TPARABIRIMI", 1, "Terc.Para Birimi"),
                                             textColumn("MIZANPAJIYAPAN", 25, "Sayfa Düzenini Yapan"),
                                             textColumn("TESLIMEDEN", 25, "Teslim Eden"),
                                             textColumn("FIRMAYETKILISI", 30, "Yetkili"),
                                             textColumn("CEVRILECEKDIL2", 20, "2.Çevrilecek Dil"),
                                             numberColumn("PERPUAN", "Performans Puanı"),
                                             textColumn("TESLIMALAN", 25, "Teslim Alan"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             numberColumn("STOPAJORANI", "Stopaj %"),
                                             numberColumn("STOPAJTUTARI", "Stopaj Tutarı"),
                                             numberColumn("STOPAJBURUTU", "Stopaj Bürüt"),
                                         });
    return r;
}

// Texts for SONUC. Within this class only two carry a rule: a new job starts as kWaiting, and
// kDone makes complete work out the elapsed days.
QStringList TranslationJobs::states()
{
    return {kWaiting,
            kWithTranslator,
            kDone,
            QStringLiteral("İPTAL"),
            QStringLiteral("ERTELENDİ"),
            QStringLiteral("DİĞER")};
}

// TranslationInvoicing::unitPriceFromTotal compares the stored basis with "KARAKTER" and "KELİME"
// letter by letter, so these spellings must stay in step with it.
QStringList TranslationJobs::priceBases()
{
    return words({"KELİME", "KARAKTER", "SAYFA"});
}

// A job stores just the first letter, so a currency added here needs an initial of its own and a
// case in TranslationInvoicing::currencyWord.
QStringList TranslationJobs::currencies()
{
    return {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
}

// Reduces the shown word to the one character MPARABIRIMI and TPARABIRIMI can hold: "USD" gives
// "U", "tl" gives "T". An empty text stays empty, which currencyWord reads as TL.
QString TranslationJobs::currencyLetter(const QString& shown)
{
    return shown.trimmed().left(1).toUpper();
}

QStringList TranslationJobs::paymentMeans()
{
    return words({"NAKIT", "ÇEK", "SENET", "ÇEK SENET", "HAVALE", "KREDI KARTI", "ACIK"});
}

// A name added here has to fit the 20 characters of ORJINALDIL and CEVRILECEKDIL.
QStringList TranslationJobs::languages()
{
    return words({"İNGİLİZCE",     "ALMANCA",    "FRANSIZCA", "İTALYANCA", "İSPANYOLCA",   "RUSÇA",      "ARAPÇA",
                  "AZERİCE",       "BALKARCA",   "BELARUSÇA", "BOŞNAKÇA",  "BULGARCA",     "ÇEKÇE",      "ÇİNCE",
                  "DANİMARKACA",   "FARSÇA",     "FİNCE",     "GÜRCÜCE",   "HIRVATÇA",     "HOLLANDACA", "FELEMENKÇE",
                  "İBRANİCE",      "İSVEÇÇE",    "JAPONCA",   "KAZAKÇA",   "KIRGIZCA",     "KORECE",     "LATİNCE",
                  "MACARCA",       "MAKEDONCA",  "MOLDOVACA", "NORVEÇÇE",  "OSMANLICA",    "ÖZBEKÇE",    "POLONYACA",
                  "LEHÇE",         "PORTEKİZCE", "ROMENCE",   "SIRPÇA",    "SLAV DİLLERİ", "SLOVAKÇA",   "SLOVENCE",
                  "TÜRKİ DİLLERİ", "TÜRKÇE",     "TÜRKMENCE", "UKRAYNACA", "URDUCA",       "YUNANCA"});
}

QStringList TranslationJobs::intermediaryKinds()
{
    return {QStringLiteral("ARACI"), QStringLiteral("TERCUMAN"), QStringLiteral("NOTER")};
}

// Year first, two digits each: 5 March 2024 gives "240305", so stamps of one century sort by date
// as plain text.
QString TranslationJobs::dateStamp(const QDate& day)
{
    return day.toString(QStringLiteral("yyMMdd"));
}

// Stores a count of days as a date, day zero plus that many days at midnight: 3 days become the
// third day after kDayZero. elapsedDays turns it back, so both must use the same day zero.
QDateTime TranslationJobs::elapsedValue(qint64 days)
{
    return QDateTime(displayformat::kDayZero.addDays(days), QTime(0, 0));
}

// An empty or unreadable value gives none, to be told apart from a stored 0, which is day zero
// itself. The time of day plays no part.
std::optional<qint64> TranslationJobs::elapsedDays(const QVariant& stored)
{
    const QDateTime when = dateOf(stored);
    if (!when.isValid()) return std::nullopt;
    return displayformat::kDayZero.daysTo(when.date());
}

// Both the day of receipt and the day of delivery count: received on 1 March and delivered on 3
// March makes 2 + 1 = 3 days, and delivery on the same day makes 1.
void TranslationJobs::complete(RecordValues& job)
{
    // In any other state GECENSURE is left as it stands, including a value from an earlier
    // completion.
    if (job.text(QStringLiteral("SONUC")) != kDone) return;
    const QDateTime received = dateOf(job.values.value(QStringLiteral("ALIMTARIHI")));
    const QDateTime delivered = dateOf(job.values.value(QStringLiteral("TESLIMTARIHI")));
    // With either date missing there is nothing to count, and the job may still be saved as done
    // without a duration.
    if (!received.isValid() || !delivered.isValid()) return;
    job.set(QStringLiteral("GECENSURE"), elapsedValue(received.date().daysTo(delivered.date()) + 1));
}

// The text passed in goes straight into the SQL, so it must be a fixed literal, never user input.
// Callers append further conditions with "and" and put their "order by" last, which works because
// the where clause is already open here.
columns::ListStatement TranslationJobs::companyJobs(const QString& select) const
{
    columns::ListStatement s;
    s.sql = select + QStringLiteral(" from TERCUME where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // The user limit sits here so that the lists and totals built on this statement obey it alike;
    // a query written without companyJobs has to repeat it, as one() does.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    return s;
}

// Highest key first, which puts the jobs created last at the top.
columns::ListStatement TranslationJobs::list() const
{
    columns::ListStatement s = companyJobs(QStringLiteral("select *"));
    s.sql += QStringLiteral(" order by KAYITNO desc");
    return s;
}

// The code is trimmed because takeCustomer stores it trimmed; a trailing blank in the caller's
// text would otherwise risk finding no job.
columns::ListStatement TranslationJobs::ofCustomer(const QString& code) const
{
    columns::ListStatement s = companyJobs(QStringLiteral("select *"));
    s.sql += QStringLiteral(" and MUSTERICARIKOD = :customer order by TESLIMTARIHI");
    s.params.insert(QStringLiteral("customer"), code.trimmed());
    return s;
}

// The index is a position in TranslationLists::statusLists(), so the order of that list decides
// which state a tab shows. An index outside it gives none instead of a statement.
std::optional<columns::ListStatement> TranslationJobs::ofStatus(int index) const
{
    const QList<StatusList>& lists = TranslationLists::statusLists();
    if (index < 0 || index >= lists.size()) return std::nullopt;
    const StatusList& tab = lists.at(index);
    // The column and the order come from the fixed list of the tabs.
    columns::ListStatement s = companyJobs(QStringLiteral("select *"));
    // Column and order are names and cannot be bound as parameters, so they are put into the text;
    // the state is a value and is bound.
    s.sql += QStringLiteral(" and %1 = :state order by %2").arg(tab.column, tab.order);
    s.params.insert(QStringLiteral("state"), tab.value);
    return s;
}

// Same shape as ofCustomer, by the translator's code: earliest delivery date first and still
// within the limits of companyJobs.
columns::ListStatement TranslationJobs::ofTranslator(const QString& code) const
{
    columns::ListStatement s = companyJobs(QStringLiteral("select *"));
    s.sql += QStringLiteral(" and CEVIRMENCARIKOD = :translator order by TESLIMTARIHI");
    s.params.insert(QStringLiteral("translator"), code.trimmed());
    return s;
}

// Sums over the same jobs that list() returns, whatever their state, so the figures match the
// unfiltered list and not a status, customer or translator tab.
TranslationJobs::ListTotals TranslationJobs::totals() const
{
    const columns::ListStatement s =
        companyJobs(QStringLiteral("select count(*), sum(MUSTERIGENELTOPLAM), sum(KARAKTERSAYISI), "
                                   "sum(CEVIRMENTUTARI), sum(GELENSAYFASAYISI)"));
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(s.sql);
    // Bound from the map and not by name, because :user is present only when the user is limited
    // to his own jobs.
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it) q.bind(it.key(), it.value());
    q.execute();
    ListTotals t;
    if (!q.next()) return t;
    t.count = q.value(0).toLongLong();
    t.customerTotal = q.value(1).toDouble();
    t.characters = q.value(2).toDouble();
    t.fees = q.value(3).toDouble();
    t.pagesIn = q.value(4).toDouble();
    return t;
}

// Applies the same limits as the lists, so a user held to his own jobs gets an empty result for
// another's key instead of the row.
columns::ListStatement TranslationJobs::one(qint64 key) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from TERCUME where SIRKETKODU = :company and KAYITNO = :key");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("key"), key);
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    return s;
}

// Lets a form know the key before the job is stored; save keeps such a key. One that is never
// saved leaves a gap in the numbering.
qint64 TranslationJobs::nextKey() const
{
    return m_db.genId(kGenerator);
}

// For customer "M001" with 4 other jobs, on 5 March 2024: "M001-5" by default, "M001-5-240305"
// with fileWithDate, "240305" with fileDateOnly. The result is only returned; the caller puts it
// on the job.
QString TranslationJobs::fileNumber(qint64 key, const QString& customer, const QDate& today) const
{
    const QString code = customer.trimmed();
    // The key serves as file number when numbering by customer is off and also while no customer
    // is chosen yet, as there is nothing to count then.
    if (!m_settings.fileFromCustomer || code.isEmpty()) return QString::number(key);
    // Every job of the customer counts, whatever its state; the new one is not among them yet.
    const qint64 jobs = Query::scalar(m_db, m_db.defaultTransaction(),
                                      QStringLiteral("select count(*) from TERCUME where SIRKETKODU = :company and "
                                                     "MUSTERICARIKOD = :customer and KAYITNO <> :key"),
                                      {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
                                       {QStringLiteral("customer"), code},
                                       {QStringLiteral("key"), key}})
                            .toLongLong();
    // The count leaves out the job's own key, so asking again for a job that is already stored
    // does not count it twice.
    QString number = code + QLatin1Char('-') + QString::number(jobs + 1);
    if (m_settings.fileWithDate) number += QLatin1Char('-') + dateStamp(today);
    // Comes last because it replaces whatever was built before: with both date settings on, only
    // the date remains.
    if (m_settings.fileDateOnly) number = dateStamp(today);
    return number;
}

// Fills a record in memory and writes nothing. The key has to be drawn beforehand, as it also
// serves as the first file number; fileNumber can supply another once the customer is known.
RecordValues TranslationJobs::newJob(qint64 key, const QDate& today) const
{
    RecordValues r;
    r.key = key;
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("DOSYANO"), QString::number(key));
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    for (const char* date : {"ALIMTARIHI", "KAYITTARIHI", "VADETARIHI"}) r.set(QString::fromLatin1(date), day);
    // Amounts and counts start at 0 instead of null. KDVORANI is left out on purpose of the rules
    // elsewhere: a blank VAT rate is refused by TranslationInvoicing::withholding, while a 0 would
    // be accepted as a rate.
    for (const char* zero : {"MUSTERIBIRIMFIYAT", "MUSTERITUTARI", "MUSTERIGENELTOPLAM", "MUSTERIKDVTUTARI",
                             "GELENSAYFASAYISI", "GELENKAREKTERSAYISI", "CIKANSAYFASAYISI", "KARAKTERSAYISI",
                             "KARTUTARI", "CEVIRMENBIRIMFIYAT", "CEVIRMENTUTARI", "ARACIBIRIMFIYAT", "ARACITUTARI",
                             "ALINANAVANS", "VERILENAVANS", "CEVKAREKTERSAYISI", "TERCUMANKDV", "PERPUAN"})
        r.set(QString::fromLatin1(zero), 0.0);
    for (const char* no :
         {"KILIT", "FATURASIKESILDIMI", "CODEMESIYAPILDIMI", "MODEMESIYAPILDIMI", "TESLIM", "MIZANPAJ"})
        r.set(QString::fromLatin1(no), QStringLiteral("H"));
    // The customer's charge starts at "E" and stays so until TranslationInvoicing::markInvoiced
    // sets MUSTERICH to "H", when the invoice takes the charge over.
    for (const char* yes : {"MUSTERICH", "TERCUMANCH", "ARACICH", "CARIYEISLESINMI"})
        r.set(QString::fromLatin1(yes), QStringLiteral("E"));
    r.set(QStringLiteral("DURUM"), QStringLiteral("A"));
    r.set(QStringLiteral("SONUC"), kWaiting);
    r.set(QStringLiteral("MUSTERIFIYATTURU"), m_settings.customerBasis);
    r.set(QStringLiteral("CEVIRMENFIYATTURU"), m_settings.translatorBasis);
    if (!m_settings.withholdingRate.isEmpty()) {
        bool ok = false;
        const double rate =
            QString(m_settings.withholdingRate).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) r.set(QStringLiteral("STOPAJORANI"), rate);
    }
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("DEGISTIRMETARIHI"), day);
    // Defaults that are not set leave their columns null, so that an empty setting does not store
    // an empty text.
    if (!m_settings.group.isEmpty()) r.set(QStringLiteral("TERCUMEGRUBU"), m_settings.group);
    if (!m_settings.sourceLanguage.isEmpty()) r.set(QStringLiteral("ORJINALDIL"), m_settings.sourceLanguage);
    if (!m_settings.targetLanguage.isEmpty()) r.set(QStringLiteral("CEVRILECEKDIL"), m_settings.targetLanguage);
    return r;
}

RecordValues TranslationJobs::copyOf(const RecordValues& source, qint64 key, const QDate& today) const
{
    // Starts from the full source, so whatever the steps below do not replace is carried over,
    // amounts and languages included. The source itself stays unchanged.
    RecordValues copy = source;
    copy.key = key;
    copy.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // A file number of its own: two jobs under one number would share their papers and folders.
    copy.set(QStringLiteral("DOSYANO"), fileNumber(key, source.text(QStringLiteral("MUSTERICARIKOD")), today));
    // Nor does it carry the source's invoice: it is charged and invoiced as any new job.
    copy.resetToNew(newJob(key, today), {"FATURANO", "FATURATARIHI", "FATURASIKESILDIMI", "MUSTERICH"});
    return copy;
}

// Overwrites all the customer columns, also with empty texts where the card has none, so nothing
// of a customer chosen earlier remains. The job's amounts are not touched, even if the new card
// brings another VAT rate.
void TranslationJobs::takeCustomer(RecordValues& job, const QVariantHash& card)
{
    const auto at = [&card](const char* column) {
        return card.value(QString::fromLatin1(column)).toString().trimmed();
    };
    job.set(QStringLiteral("MUSTERICARIUNVAN"), at("FIRMA_ADI"));
    job.set(QStringLiteral("MUSTERICARIKOD"), at("CARIKOD"));
    job.set(QStringLiteral("MUSTERICARIADRES"), joinedParts(card, {"ADRES", "ILCE", "IL"}, QLatin1Char(' ')));
    job.set(QStringLiteral("MUSTERIVDAIRESI"), at("V_DAIRESI"));
    job.set(QStringLiteral("MUSTERIVERGINO"), at("V_NO"));
    job.set(QStringLiteral("MUSTERITEL"), joinedParts(card, {"TEL1", "CEP_TEL"}, QLatin1Char('-')));
    job.set(QStringLiteral("MUSTERITEMSILCISI"), at("ILGILI"));
    job.set(QStringLiteral("MUSTERIEMAIL"), at("E_MAIL"));
    const QVariant vat = card.value(QStringLiteral("KDVORANI"));
    // A card without a rate leaves the column null. Turned into 0, it would pass for a real rate
    // and escape the check for a blank one.
    job.set(QStringLiteral("KDVORANI"), vat.isNull() ? QVariant() : QVariant(vat.toDouble()));
    job.set(QStringLiteral("FIRMAYETKILISI"), at("YETKILI1"));
    const QString currency = at("HESAPPARABIRIMI");
    // A card without an account currency counts as TL; otherwise the first letter is kept, so
    // "EURO" is stored as "E".
    job.set(QStringLiteral("MPARABIRIMI"), currency.isEmpty() ? QStringLiteral("T") : currencyLetter(currency));
}

// Sets name, code and telephone only; the intermediary's kind, unit price and amount keep what the
// job already has.
void TranslationJobs::takeIntermediary(RecordValues& job, const QVariantHash& card)
{
    const auto at = [&card](const char* column) {
        return card.value(QString::fromLatin1(column)).toString().trimmed();
    };
    job.set(QStringLiteral("ARACICARIUNVAN"), at("FIRMA_ADI"));
    job.set(QStringLiteral("ARACICARIKOD"), at("CARIKOD"));
    job.set(QStringLiteral("ARACITEL"), joinedParts(card, {"TEL1", "CEP_TEL"}, QLatin1Char('-')));
}

// Collects all problems instead of stopping at the first, so save can show them in one message.
// The order counts: save points the user to the field of the first entry, and the file number and
// the customer come before the posting's own checks.
QList<TranslationPosting::Problem> TranslationJobs::problems(const RecordValues& job) const
{
    QList<TranslationPosting::Problem> out;
    if (job.isBlank(QStringLiteral("DOSYANO")))
        out << TranslationPosting::Problem{kNoFileNumber, QStringLiteral("DOSYANO")};
    if (job.isBlank(QStringLiteral("MUSTERICARIKOD")))
        out << TranslationPosting::Problem{kNoCustomer, QStringLiteral("MUSTERICARIKOD")};
    out << TranslationPosting::problems(job, postingContext(QDate::currentDate()));
    return out;
}

// The values are matched by position, so their order must follow the members of
// TranslationPostingContext; company and user exchanged would be hard to notice.
TranslationPostingContext TranslationJobs::postingContext(const QDate& today) const
{
    return {m_ctx.aktifsirketkodu, m_ctx.kullanici, m_ctx.adsoyad, today, m_settings.cashSettlements, m_box};
}

// Bound to the default transaction, the same one on which save, repost and remove open their unit
// of work. On another transaction the postings would fall outside that unit.
TranslationPosting TranslationJobs::posting(const QDate& today) const
{
    return TranslationPosting(m_db, m_db.defaultTransaction(), postingContext(today));
}

// Takes the job by value, so the key, user and date set here do not reach the caller's record; the
// key comes back in the outcome.
RecordOutcome TranslationJobs::save(RecordValues job, bool isNew, const QDate& today)
{
    // Checked before anything is written, so a refusal here needs no undoing.
    const QList<TranslationPosting::Problem> found = problems(job);
    if (!found.isEmpty()) {
        QStringList texts;
        for (const TranslationPosting::Problem& p : found) texts << p.message;
        return RecordOutcome::refused(texts.join(QLatin1Char('\n')), found.first().field);
    }
    complete(job);
    // KULLANICI names whoever saved last. As companyJobs and one() filter on it, a job saved by a
    // second user moves from the first user's own list to his.
    job.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    job.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(today, QTime(0, 0)));
    Transaction& tr = m_db.defaultTransaction();
    // The row, its postings and the balances are one unit: a refused or
    // failed posting leaves the job, the ledgers and the cards as they were.
    try {
        UnitOfWork unit(tr);
        if (isNew) {
            // A key from nextKey is kept, since the file number may already contain it; only a job
            // without one draws a key now, within the transaction.
            if (job.key <= 0) job.key = m_db.genId(tr, kGenerator);
            job.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
            records().insert(m_db, tr, job.key, job);
        } else {
            RecordValues change = job;
            // The company is the condition of the update, passed separately, so it is taken out of
            // the values and an update cannot move a job to another company.
            change.values.remove(QStringLiteral("SIRKETKODU"));
            // No row changed means the job was deleted or belongs to another company. Returning
            // here leaves the unit uncommitted, and nothing is posted for a missing job.
            if (records().update(m_db, tr, change, m_ctx.aktifsirketkodu) == 0)
                return RecordOutcome::refused(QStringLiteral("Tercüme Kaydı Bulunamadı"));
        }
        // Follows the insert or update and gets the full job, which by now has its final key.
        // Refusals thrown here become outcomes below; other exceptions, such as a database error,
        // go on to the caller.
        posting(today).post(job);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    return RecordOutcome::ok(kSaved, job.key);
}

// Rebuilds only the postings, from the records as passed in: the job rows are not written, and
// neither problems() nor complete() runs. An empty list succeeds without posting anything.
RecordOutcome TranslationJobs::repost(const QList<RecordValues>& jobs, const QDate& today)
{
    // One posting for all: a refused job leaves every job's rows as they were.
    try {
        UnitOfWork unit(m_db.defaultTransaction());
        // The local variable hides the method of the same name, hence the "this->".
        TranslationPosting posting = this->posting(today);
        for (const RecordValues& job : jobs) posting.post(job);
        unit.commit();
    } catch (const accounts::LedgerPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::BookPostingError& e) {
        return RecordOutcome::refused(e.message());
    } catch (const cashbank::MoneyRefusal& e) {
        return cashbank::CashBoxes::refused(e);
    }
    return RecordOutcome::ok(kReposted);
}

// Unlike save and repost, this turns no exception into a refusal; whatever the posting or the
// delete throws reaches the caller, with the unit uncommitted.
RecordOutcome TranslationJobs::remove(qint64 key, const QDate& today)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // A deleted job takes its postings with it.
    posting(today).remove(key);
    Query::exec(m_db, tr, QStringLiteral("delete from TERCUME where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    // The number of deleted rows is not looked at, so a key that no longer exists also ends in
    // success.
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::translation
