/*
 * Manages the international jobs of the nakliye table: it lists and numbers them, prepares new
 * ones, and saves, copies and deletes them. The table also holds jobs of another manner, so reads
 * and changes are narrowed to the company and to kManner, while the count behind new numbers
 * covers the whole company. newRecord() builds a row in memory from fixed defaults and then the
 * window's parameters; save() writes it together with its carnets, a possible return position and
 * the customer's balance in one unit of work. computeAmounts() and computeVat() change only the
 * values in memory, so they must run before save() for their results to be stored.
 */
#include "intljobbook.h"

#include "accountbalance.h"
#include "carnetbook.h"
#include "database.h"
#include "decimal.h"
#include "documenttotals.h"
#include "jobbook.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using columns::RecordValues;
using shell::RecordOutcome;

const QString IntlJobBook::kModule = QStringLiteral("nakliyeint");
// Stored in NAKLIYESEKLI and compared in the queries; changing the text would hide the jobs
// already saved under it.
const QString IntlJobBook::kManner = QStringLiteral("ULUSLARARASI");
const QString IntlJobBook::kNoCustomer = QStringLiteral("Müşteri Olamaz");
const QString IntlJobBook::kNoPosition = QStringLiteral("Pozisyon no Boş Olamaz");
const QString IntlJobBook::kCopied = QStringLiteral("Kaydın Kopyası Oluşturuldu.");
const QString IntlJobBook::kImport = QStringLiteral("IMPORT");
const QString IntlJobBook::kExport = QStringLiteral("EXPORT");

namespace {

const QString kGenerator = QStringLiteral("AUTOINCNAKLIYE");
// Shared by positionNumber(), which adds it, and importNumber(), which strips it; the two must
// agree for a pair of positions to carry the same number.
const QString kExportPrefix = QStringLiteral("EXP-");

/// The amounts, distances and quantities a new position starts at 0.
const char* const kZeroes[] = {"MUSTERINAKLIYETUTARI",
                               "MUSTERIDENALINANAVANS",
                               "MUSTERIKALANTUTAR",
                               "SOFORNAKLIYETUTARI",
                               "SOFOREVERILENAVANS",
                               "SOFORKALANTUTAR",
                               "BASLAMAKM",
                               "BITISKM",
                               "YAPILANKM",
                               "KMLTFIYATI",
                               "YAPILANKMTUTARI",
                               "YAPILANLTTUTARI",
                               "ALINANYAKITLT",
                               "ALINANLTBIRIMFIYATI",
                               "ALINANYAKITTUTARI",
                               "TAHMINIYAPILACAKKM",
                               "NAKLIYEMMIKTARI",
                               "TRAFIKCEZATUTARI",
                               "KONTROLFARKKM",
                               "KONTROLFARKLT",
                               "KONTROLFARKTUTAR",
                               "SOFORKOMISYONTUTARI",
                               "SOFORBIRIMFIYAT",
                               "MASRAFTUTARI",
                               "ALICIBIRIMFIYATI",
                               "ALICITUTAR",
                               "BENZINLITRE",
                               "BENZINTUTAR",
                               "BANKATUTAR",
                               "NAKLIYEMESAFESI",
                               "ALICIMIKTARI",
                               "SOFORMIKTARI"};

// The names s and m must match the placeholders in the base statement of list().
QVariantHash companyParams(const QString& company)
{
    return {{QStringLiteral("s"), shell::sqlValue(company)}, {QStringLiteral("m"), IntlJobBook::kManner}};
}

double n(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

void setN(RecordValues& r, const char* column, double value)
{
    r.set(QString::fromLatin1(column), value);
}

}  // namespace

// The order is part of the contract: parameter() reads by one-based position, so 15 is the VAT
// rate, 26 the calculation switch and 33 the EXP switch. Inserting an entry in the middle would
// shift all later ones; add new entries at the end.
QList<shell::ParameterDef> IntlJobBook::parameterDefinitions()
{
    // The labels hold Turkish letters, so they are decoded as UTF-8; the Latin-1 conversion used
    // for column names would garble them.
    const auto p = [](const char* label, const char* value, const char* hint = "") {
        return shell::ParameterDef{QString::fromUtf8(label), QString::fromUtf8(value), QString::fromUtf8(hint)};
    };
    return {p("parabirimi", "TL"),
            p("Ödeme Kime Ait", "GÖNDEREN"),
            p("ekran max", "E"),
            p("Nakliye Şekli", ""),
            p("Arama Alanı", "MUSTERICARIUNVAN"),
            p("Pozisyon No Uyarısı", "H"),
            p("Gönderen CH Atsınmı", "H"),
            p("Alıcıya CH Atsınmı", "H"),
            p("Aracı CH Atsınmı", "H"),
            p("Depo arama yapsınmı", "H"),
            p("Gemi arama yapsınmı", "H"),
            p("Boşaltma yeri arama yapsınmı", "H"),
            p("Stok arama yapsınmı", "H"),
            p("Stok birimi", "TON"),
            p("Kdv orani", "0"),
            p("Nakliye Türü", ""),
            p("Tutar Formatı", "#,###.00##"),
            p("Masrafa Atsınmı", "H"),
            p("Nakiye Tipi", ""),
            p("Açılışta Genel Bilgiler Gelsin", "H"),
            p("PozisyonNo Başlangıc No ", "0"),
            p("Tablo Özelliklerini Ac ", "H"),
            p("Tonaj Formatı ", "#,###.00##"),
            p("Kdv Gizle ", "E"),
            p("Birim Fiyatı Gizle ", "E"),
            p("Hesaplama Yapsınmı ", "H"),
            p("Fatura Stok Adı ", "FREIGHT CHARGE %90 "),
            p("Fatura No Sor ", "H"),
            p("Fatura Tarihi Sor ", "H"),
            p("Fatura Tutarı Sor ", "H"),
            p("Fatura Kime Kesilcek Sor ", "H", "M/G/A/T"),
            p("Yan İlk Tab Sırası ", "0"),
            p("Poz No ya EXP ekle ", "H")};
}

IntlJobBook::IntlJobBook(Database& db, shell::LoginContext ctx, shell::Rights rights, QStringList parameters)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights)), m_parameters(std::move(parameters))
{}

// Positions start at 1. One outside the stored list, such as 0 or a position beyond a shorter
// list, gives an empty text, which the callers treat as not set.
QString IntlJobBook::parameter(int position) const
{
    // Texts such as parameter 27's keep their stored blanks; switches are compared trimmed.
    return position >= 1 && position <= m_parameters.size() ? m_parameters.at(position - 1) : QString();
}

// `value` is used only by the customer, sender, receiver, carrier and plate filters, and `day`
// only by the day filter.
columns::ListStatement IntlJobBook::list(Filter filter, const QString& value, const QDate& day) const
{
    const QString base = QStringLiteral("select * from nakliye where sirketkodu = :s and nakliyesekli = :m");
    QVariantHash params = companyParams(m_ctx.aktifsirketkodu);
    // This also adds :v to the captured params. In the braced returns below it stands before
    // params, and braces evaluate left to right, so the value is already there when params is
    // passed on. Swapping the two would lose it.
    const auto by = [&](const char* column, const char* order) {
        params.insert(QStringLiteral("v"), shell::sqlValue(value));
        return base +
               QStringLiteral(" and %1 = :v order by %2").arg(QString::fromLatin1(column), QString::fromLatin1(order));
    };
    switch (filter) {
        case Filter::All:
            return {base + QStringLiteral(" order by kayitno desc"), params};
        case Filter::Waiting:
            params.insert(QStringLiteral("v"), JobBook::kWaiting);
            return {base + QStringLiteral(" and sonuc = :v order by baslamatarihi"), params};
        case Filter::Finished:
            params.insert(QStringLiteral("v"), JobBook::kFinished);
            return {base + QStringLiteral(" and sonuc = :v order by bitistarihi"), params};
        case Filter::Customer:
            return {by("msutericarikod", "baslamatarihi"), params};
        case Filter::Sender:
            return {by("gonderencarikodu", "baslamatarihi desc"), params};
        case Filter::Receiver:
            return {by("alicicarikodu", "baslamatarihi desc"), params};
        case Filter::Carrier:
            return {by("soforcarikod", "baslamatarihi desc"), params};
        case Filter::Plate:
            return {by("plakasi", "baslamatarihi desc"), params};
        case Filter::Day:
            // The day is compared as midnight, which is also how newRecord() stores the start
            // date.
            params.insert(QStringLiteral("d"), QDateTime(day, QTime(0, 0)));
            return {base + QStringLiteral(" and baslamatarihi = :d order by kayitno desc"), params};
    }
    // Reached only by a filter value that no case handles; it gives the whole list without an
    // order.
    return {base, params};
}

// New jobs, copies and return positions draw from this one generator, so their keys do not
// collide.
qint64 IntlJobBook::nextKey() const
{
    return m_db.genId(m_db.defaultTransaction(), kGenerator);
}

// The last part is the company's job count plus one, not a count within the day: with 41 jobs the
// result is yyMMdd-42, or EXP-yyMMdd-42 for an export position.
QString IntlJobBook::positionNumber(const QDate& today, qint64 companyJobs, bool exportPosition)
{
    const QString number =
        today.toString(QStringLiteral("yyMMdd")) + QLatin1Char('-') + QString::number(companyJobs + 1);
    return exportPosition ? kExportPrefix + number : number;
}

// EXP-yyMMdd-42 becomes IMP-yyMMdd-42. A number without the exact prefix is kept whole behind
// IMP-, and an empty one gives just IMP-.
QString IntlJobBook::importNumber(const QString& exportPosition)
{
    const QString p = exportPosition.trimmed();
    return QStringLiteral("IMP-") + (p.startsWith(kExportPrefix) ? p.mid(kExportPrefix.size()) : p);
}

// Nothing is stored here. The steps run from general to specific: fixed defaults first, then the
// parameters that override them, and last the values that depend on the outcome.
RecordValues IntlJobBook::newRecord(qint64 key, const QDate& today) const
{
    Query q(m_db, m_db.defaultTransaction());
    // Jobs of both manners count: the numbers of one day run on across the company.
    q.prepare(QStringLiteral("select count(*) from nakliye where sirketkodu = :s"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.execute();
    const qint64 count = q.next() ? q.value(0).toLongLong() : 0;

    RecordValues r;
    r.key = key;
    const bool exportPosition = parameter(33).trimmed() == QLatin1String("E");
    r.set(QStringLiteral("POZISYONNO"), positionNumber(today, count, exportPosition));
    if (exportPosition) r.set(QStringLiteral("POZISYONKONUMU"), kExport);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // An empty parameter 21 counts as 0, and 0 means no IRSALIYENO is proposed.
    const QString start = parameter(21).trimmed().isEmpty() ? QStringLiteral("0") : parameter(21).trimmed();
    if (start != QLatin1String("0")) {
        bool ok = false;
        const double offset = start.toDouble(&ok);
        // The offset is added to the count: 41 jobs and a start of 1000 give 1041. Fifteen
        // significant digits keep large numbers out of exponent form, which the default of six
        // would produce from 1000000 on. A text that is not a number leaves the column unset.
        if (ok) r.set(QStringLiteral("IRSALIYENO"), QString::number(double(count) + offset, 'g', 15));
    }
    const QDateTime day(today, QTime(0, 0));
    for (const char* c : {"BASLAMATARIHI", "BITISTARIHI", "VADETARIHI"}) r.set(QString::fromLatin1(c), day);
    r.set(QStringLiteral("ISNO"), QString::number(key));
    for (const char* c : kZeroes) setN(r, c, 0.0);
    setN(r, "NAKLIYEBIRIMFIYATI", 1.0);
    // This is the value for an empty or unreadable parameter 15; a readable one replaces all three
    // rates further down.
    setN(r, "KDVORANI", parameter(15).trimmed() == QLatin1String("0") ? 0.0 : 18.0);
    setN(r, "ALICIKDVORANI", 18.0);
    setN(r, "SOFORKDVORANI", 18.0);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("FKESILDIMI"), QStringLiteral("H"));
    // These switches start as E, but parameters 7, 8 and 9 overwrite them below when filled.
    for (const char* c : {"MSUTERICH", "SOFORCH", "ALICICH"}) r.set(QString::fromLatin1(c), QStringLiteral("E"));
    r.set(QStringLiteral("KONTROLONAY"), QStringLiteral("H"));
    r.set(QStringLiteral("KOMISYONTAHSILDURUMU"), QStringLiteral("H"));
    r.set(QStringLiteral("SONUC"), JobBook::kWaiting);
    r.set(QStringLiteral("ODEMEKIMEAIT"), QStringLiteral("GÖNDEREN"));
    r.set(QStringLiteral("NAKLIYETIPI"), QStringLiteral("TONAJ"));
    // Each pair names a parameter position and the column it fills. A blank parameter keeps the
    // default set above, so this loop has to come after the defaults.
    const QList<std::pair<int, const char*>> texts = {
        {1, "PARABIRIMI"},           {2, "ODEMEKIMEAIT"}, {7, "MSUTERICH"},    {8, "ALICICH"}, {9, "SOFORCH"},
        {14, "NAKLIYEMIKTARBIRIMI"}, {16, "NAKLIYETURU"}, {19, "NAKLIYETIPI"}, {27, "STOKADI"}};
    for (const auto& [position, column] : texts)
        if (!parameter(position).trimmed().isEmpty()) r.set(QString::fromLatin1(column), parameter(position).trimmed());
    if (!parameter(15).trimmed().isEmpty()) {
        bool ok = false;
        const double rate = parameter(15).trimmed().toDouble(&ok);
        if (ok)
            for (const char* c : {"KDVORANI", "ALICIKDVORANI", "SOFORKDVORANI"}) setN(r, c, rate);
    }
    r.set(QStringLiteral("NAKLIYESEKLI"), kManner);
    // Must follow the parameter loop, because parameter 1 may have changed the currency from TL.
    setN(r, "NAVLUNUCRETI", dayRateOf(r.text(QStringLiteral("PARABIRIMI"))));
    return r;
}

// TL counts as 1 and USD takes the session's dollar rate. Any other text, an empty one included,
// takes the euro rate, so a further currency needs a line of its own here.
double IntlJobBook::dayRateOf(const QString& currency) const
{
    const QString c = currency.trimmed();
    if (c == QLatin1String("TL")) return 1.0;
    if (c == QLatin1String("USD")) return m_ctx.dolarkuru;
    return m_ctx.eurokuru;
}

// The required texts are checked only for a new job, before anything is written. The key in the
// outcome is the saved job's, unless a return position was created, in which case it is that
// position's key.
RecordOutcome IntlJobBook::save(const RecordValues& given, bool isNew, const ImportCompanion& companion,
                                const QDate& today)
{
    RecordValues job = given;
    if (isNew) {
        if (parameter(6).trimmed() == QLatin1String("E") && job.text(QStringLiteral("POZISYONNO")).trimmed().isEmpty())
            return RecordOutcome::refused(kNoPosition, QStringLiteral("POZISYONNO"));
        if (job.text(QStringLiteral("MUSTERICARIUNVAN")).trimmed().isEmpty())
            return RecordOutcome::refused(kNoCustomer, QStringLiteral("MUSTERICARIUNVAN"));
    }
    // Company and manner are stamped on the copy whatever the caller passed, so a save cannot
    // place a job in another company or manner.
    job.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    job.set(QStringLiteral("NAKLIYESEKLI"), kManner);
    Transaction& tr = m_db.defaultTransaction();
    // The job, carnets, return position and balance share this transaction. A refusal further down
    // returns before commit(), so the unit ends uncommitted.
    UnitOfWork unit(tr);
    if (isNew) {
        JobBook::records().insert(m_db, tr, job.key, job);
    } else {
        // Only the company's international jobs are this window's to change.
        Query q(m_db, tr);
        // update() is given only the company, and the job already carries kManner. Without this
        // count, the key of a job of the other manner would pass and be turned into an
        // international one.
        q.prepare(
            QStringLiteral("select count(*) from nakliye where kayitno = :k and sirketkodu = :s and "
                           "nakliyesekli = :m"));
        q.bind(QStringLiteral("k"), job.key);
        q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        q.bind(QStringLiteral("m"), kManner);
        q.execute();
        // The update's own row count is tested as well, so a job that matches no row at that
        // moment is refused like one not found.
        if (!q.next() || q.value(0).toLongLong() == 0 ||
            JobBook::records().update(m_db, tr, job, m_ctx.aktifsirketkodu) == 0)
            return RecordOutcome::refused(
                QStringLiteral("Bu Nakliye Kaydı Bulunamadı. Başka Bir Kullanıcı Silmiş Olabilir."));
    }
    CarnetBook carnets(m_db, m_ctx);
    // Trimmed once here, because both carnets are assigned with the same plate and position
    // number.
    const QString plate = job.text(QStringLiteral("PLAKASI")).trimmed();
    const QString position = job.text(QStringLiteral("POZISYONNO")).trimmed();
    if (isNew) {
        // The carnets a new position names travel with it, each at its own place.
        const QString importCarnet = job.text(QStringLiteral("IMPORTKARNENO")).trimmed();
        const QString exportCarnet = job.text(QStringLiteral("EXPORTKARNENO")).trimmed();
        if (!importCarnet.isEmpty()) carnets.assign(tr, importCarnet, plate, position, kImport);
        if (!exportCarnet.isEmpty()) carnets.assign(tr, exportCarnet, plate, position, kExport);
    }
    qint64 shown = job.key;
    // Both conditions are needed: an armed companion does nothing when the job being saved is not
    // an export position.
    if (companion.armed && job.text(QStringLiteral("POZISYONKONUMU")).trimmed() == kExport) {
        // The first export carnet of an export position: the return trip's import position.
        RecordValues back = newRecord(m_db.genId(tr, kGenerator), today);
        // newRecord() may have marked the row as an export and given it a fresh number, depending
        // on parameter 33. These lines override that, so the return trip carries the export's
        // number with IMP- in front.
        back.set(QStringLiteral("POZISYONKONUMU"), kImport);
        back.set(QStringLiteral("PLAKASI"), companion.plate);
        back.set(QStringLiteral("POZISYONNO"), importNumber(companion.position));
        JobBook::records().insert(m_db, tr, back.key, back);
        shown = back.key;
    }
    // The balance is worked out on the same transaction, after the job's row is written and before
    // the commit. A job without a customer code has no account to work out, so the step is
    // skipped.
    const QString customer = job.text(QStringLiteral("MSUTERICARIKOD")).trimmed();
    if (!customer.isEmpty()) {
        accounts::BalanceRequest balance(accounts::AccountRef{m_ctx.aktifsirketkodu, customer});
        balance.currency = QStringLiteral("TL");
        accounts::AccountBalance(m_db, tr).bakiye_hesabi(balance);
    }
    unit.commit();
    return RecordOutcome::ok({}, shown);
}

// A key of another company or of the other manner is treated as not found and gives an empty
// record; copy() recognises that by its key of 0.
RecordValues IntlJobBook::read(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from nakliye where kayitno = :k and sirketkodu = :s and nakliyesekli = :m"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("m"), kManner);
    q.execute();
    if (!q.next()) return {};
    RecordValues r = JobBook::records().fromQuery(q);
    r.key = key;
    return r;
}

// The source is read before the unit opens, so a missing one ends the call with nothing started.
RecordOutcome IntlJobBook::copy(qint64 key)
{
    RecordValues job = read(key);
    if (job.key == 0) return RecordOutcome::nothing();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The new key must be set before the next step, since newRecord() is called with it. Only the
    // four columns named there are reset; the position number, for one, is not among them.
    job.key = m_db.genId(tr, kGenerator);
    // A job of its own, not invoiced: its source's invoice and charge switch stay with the source.
    job.resetToNew(newRecord(job.key), {"FKESILDIMI", "FATURANO", "FATURATARIHI", "MSUTERICH"});
    JobBook::records().insert(m_db, tr, job.key, job);
    unit.commit();
    return RecordOutcome::ok(kCopied, job.key);
}

// The outcome is ok even when no row matched, so it does not tell whether something was deleted.
RecordOutcome IntlJobBook::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr,
                QStringLiteral("delete from nakliye where kayitno = :k and sirketkodu = :s and nakliyesekli = :m"),
                {{QStringLiteral("k"), key},
                 {QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
                 {QStringLiteral("m"), kManner}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

// Besides switching the calculation, this tells invoiceFigures() whether the customer amount
// already contains VAT.
bool IntlJobBook::computesAmounts() const
{
    return parameter(26).trimmed() == QLatin1String("E");
}

// The order counts: missing quantities are filled first, then the amounts are priced from them,
// and the carrier's remainder is taken last from the final amount.
void IntlJobBook::computeAmounts(RecordValues& r)
{
    // Each amount to the kuruş as stored: the net, and the VAT of it.
    const auto withVat = [](double amount, double rate) {
        // Net and VAT are rounded separately, so the sum matches its printed parts: 1234.56 at 18
        // gives VAT 222.2208, rounded to 222.22, and a total of 1456.78.
        const double net = roundHalfAway(amount, 2);
        return net + roundHalfAway(rate * net / 100.0, 2);
    };
    // A quantity of 0 means not entered and takes the tonnage; the receiver's does so only when a
    // receiver account is named.
    if (n(r, "SOFORMIKTARI") == 0.0) setN(r, "SOFORMIKTARI", n(r, "NAKLIYEMMIKTARI"));
    if (!r.text(QStringLiteral("ALICICARIKODU")).trimmed().isEmpty() && n(r, "ALICIMIKTARI") == 0.0)
        setN(r, "ALICIMIKTARI", n(r, "NAKLIYEMMIKTARI"));
    setN(r, "MUSTERINAKLIYETUTARI", withVat(n(r, "NAKLIYEBIRIMFIYATI") * n(r, "NAKLIYEMMIKTARI"), n(r, "KDVORANI")));
    // Without a positive quantity the amount already in the row is left alone, not set to 0. The
    // receiver's amount below follows the same rule.
    if (n(r, "SOFORMIKTARI") > 0.0)
        setN(r, "SOFORNAKLIYETUTARI", withVat(n(r, "SOFORBIRIMFIYAT") * n(r, "SOFORMIKTARI"), n(r, "SOFORKDVORANI")));
    if (n(r, "ALICIMIKTARI") > 0.0)
        setN(r, "ALICITUTAR", withVat(n(r, "ALICIBIRIMFIYATI") * n(r, "ALICIMIKTARI"), n(r, "ALICIKDVORANI")));
    // A carrier's quantity other than the tonnage: each side is priced by the other's quantity.
    if (n(r, "SOFORMIKTARI") > 0.0 && n(r, "NAKLIYEMMIKTARI") > 0.0 &&
        n(r, "SOFORMIKTARI") != n(r, "NAKLIYEMMIKTARI")) {
        // This replaces the amounts set above. With tonnage 20, carrier quantity 22, carrier price
        // 8, customer price 10 and no VAT, the carrier's amount goes from 176 to 160 and the
        // customer's from 200 to 220.
        setN(r, "SOFORNAKLIYETUTARI",
             withVat(n(r, "SOFORBIRIMFIYAT") * n(r, "NAKLIYEMMIKTARI"), n(r, "SOFORKDVORANI")));
        setN(r, "MUSTERINAKLIYETUTARI", withVat(n(r, "NAKLIYEBIRIMFIYATI") * n(r, "SOFORMIKTARI"), n(r, "KDVORANI")));
    }
    // An amount of 1000 with an advance of 200, commission of 50 and fuel of 300 leaves 450. The
    // result is negative when the deductions exceed the amount.
    setN(r, "SOFORKALANTUTAR",
         roundHalfAway(n(r, "SOFORNAKLIYETUTARI") - (n(r, "SOFOREVERILENAVANS") + n(r, "SOFORKOMISYONTUTARI") +
                                                     n(r, "BENZINTUTAR") + n(r, "BANKATUTAR")),
                       2));
}

// For an amount of 118 at 18 percent, the included case gives net 100, VAT 18 and total 118;
// otherwise VAT is added on top, giving 21.24 and a total of 139.24.
IntlInvoiceFigures IntlJobBook::invoiceFigures(const RecordValues& job) const
{
    const double amount = n(job, "MUSTERINAKLIYETUTARI");
    const double rate = n(job, "KDVORANI");
    // The computed customer amount carries its VAT already.
    const invoicing::VatSplit s =
        computesAmounts() ? invoicing::splitVatIncluded(amount, rate) : invoicing::addVat(amount, rate);
    return {s.net, s.vat, s.total};
}

// Only KDVTUTARI is written. The customer amount and rate must be final by then, so run it after
// computeAmounts() when that applies.
void IntlJobBook::computeVat(RecordValues& job) const
{
    setN(job, "KDVTUTARI", invoiceFigures(job).vat);
}

}  // namespace nor::transport
