/*
 * Handles the expenses entered under a cargo job. They are rows of the general expenses table
 * GMASRAFLAR, tied to the job by its key in EVRAKKAYITNO and its transport mode in KAYITMODULU.
 * The form works with RecordValues and the storage with ExpenseRow; values and row translate
 * between them. Saving checks the row, fills its currency equivalents and then leaves the writing
 * to GeneralExpenses, and total later sums those equivalents for the job's commission.
 */
#include "airjobexpenses.h"

#include "database.h"
#include "dayrate.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::transport {

using shell::RecordOutcome;

namespace {

// Drops any time of day. A null or absent column gives an invalid QDate, which dayValue turns back
// into an empty value.
QDate dayOf(const columns::RecordValues& r, const char* column)
{
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.isNull()) return {};
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

QVariant dayValue(const QDate& d)
{
    // An invalid date becomes an empty QVariant, so a missing day stays missing instead of being
    // stored as some date.
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

}  // namespace

const columns::TableRecords& AirJobExpenses::records()
{
    return admin::GeneralExpenses::records();
}

// Counterpart of row(const RecordValues&): a field added to one has to be added to the other, or
// it is lost on the way through the form. SIRKETKODU is carried by neither; save passes the
// login's company to GeneralExpenses instead.
columns::RecordValues AirJobExpenses::values(const admin::ExpenseRow& e)
{
    columns::RecordValues r;
    r.key = e.KAYITNO;
    const auto set = [&r](const char* c, const QVariant& v) { r.set(QString::fromLatin1(c), v); };
    set("ISLEMTARIHI", dayValue(e.ISLEMTARIHI));
    set("MASRAFTURU", e.MASRAFTURU);
    set("MASRAFACIKLAMA", e.MASRAFACIKLAMA);
    set("MASRAFTUTARI", e.MASRAFTUTARI);
    set("PARABIRIMI", e.PARABIRIMI);
    set("ODEMETURU", e.ODEMETURU);
    set("CARIKOD", e.CARIKOD);
    set("CARIUNVAN", e.CARIUNVAN);
    set("POZISYONNO", e.POZISYONNO);
    set("CHISLENSINMI", e.CHISLENSINMI);
    set("FATVARMI", e.FATVARMI);
    set("FATURANO", e.FATURANO);
    set("KILIT", e.KILIT);
    set("USDKURU", e.USDKURU);
    set("EUROKURU", e.EUROKURU);
    // An equivalent without its rate is stored empty, never as 0.
    const auto equivalent = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    set("TLTUTARI", equivalent(e.TLTUTARI));
    set("USDTUTARI", equivalent(e.USDTUTARI));
    set("EUROTUTARI", equivalent(e.EUROTUTARI));
    set("KARSIHESAP", e.KARSIHESAP);
    set("KULLANICI", e.KULLANICI);
    set("KAYITTARIHI", dayValue(e.KAYITTARIHI));
    set("DEGISTIRMETARIHI", dayValue(e.DEGISTIRMETARIHI));
    set("KAYITMODULU", e.KAYITMODULU);
    set("EVRAKKAYITNO", e.EVRAKKAYITNO);
    return r;
}

// Texts are trimmed on the way in, so the exact comparisons made later, such as the currency in
// convert, are not upset by padding.
admin::ExpenseRow AirJobExpenses::row(const columns::RecordValues& r)
{
    admin::ExpenseRow e;
    const auto t = [&r](const char* c) { return r.text(QString::fromLatin1(c)).trimmed(); };
    const auto n = [&r](const char* c) { return r.number(QString::fromLatin1(c)); };
    e.KAYITNO = r.key;
    e.ISLEMTARIHI = dayOf(r, "ISLEMTARIHI");
    e.MASRAFTURU = t("MASRAFTURU");
    e.MASRAFACIKLAMA = t("MASRAFACIKLAMA");
    e.MASRAFTUTARI = n("MASRAFTUTARI");
    e.PARABIRIMI = t("PARABIRIMI");
    e.ODEMETURU = t("ODEMETURU");
    e.CARIKOD = t("CARIKOD");
    e.CARIUNVAN = t("CARIUNVAN");
    e.POZISYONNO = t("POZISYONNO");
    e.CHISLENSINMI = t("CHISLENSINMI");
    e.FATVARMI = t("FATVARMI");
    e.FATURANO = t("FATURANO");
    e.KILIT = t("KILIT");
    e.USDKURU = n("USDKURU");
    e.EUROKURU = n("EUROKURU");
    // Keeps an empty equivalent apart from a real 0: null becomes nullopt, while a stored 0
    // becomes an optional holding 0.
    const auto equivalent = [&r](const char* c) {
        const QVariant v = r.values.value(QString::fromLatin1(c));
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    e.TLTUTARI = equivalent("TLTUTARI");
    e.USDTUTARI = equivalent("USDTUTARI");
    e.EUROTUTARI = equivalent("EUROTUTARI");
    e.KARSIHESAP = t("KARSIHESAP");
    e.KULLANICI = t("KULLANICI");
    e.KAYITTARIHI = dayOf(r, "KAYITTARIHI");
    e.DEGISTIRMETARIHI = dayOf(r, "DEGISTIRMETARIHI");
    e.KAYITMODULU = t("KAYITMODULU");
    e.EVRAKKAYITNO = t("EVRAKKAYITNO");
    return e;
}

AirJobExpenses::AirJobExpenses(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

columns::ListStatement AirJobExpenses::list(qint64 jobKey) const
{
    // EVRAKKAYITNO is handled as text, so the job's key is bound as a string: key 42 is searched
    // as "42". Ordering by KAYITNO lists the rows by their key.
    return {QStringLiteral("select * from gmasraflar where sirketkodu = :s and evrakkayitno = :j order by kayitno"),
            {{QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu)},
             {QStringLiteral("j"), QString::number(jobKey)}}};
}

admin::ExpenseRow AirJobExpenses::newRow(const columns::RecordValues& job, const QDate& today) const
{
    admin::ExpenseRow r;
    r.SIRKETKODU = m_ctx.aktifsirketkodu;
    // This key and the mode on the next line are what ties the row to its job; removeAll searches
    // by both. The job therefore needs its key before expenses are entered.
    r.EVRAKKAYITNO = QString::number(job.key);
    // The mode is taken as it stands when the expense is created; a later change of the job's mode
    // does not alter this row.
    r.KAYITMODULU = job.text(QStringLiteral("TASIMASEKLI")).trimmed();
    r.POZISYONNO = job.text(QStringLiteral("POZISYONNO")).trimmed();
    r.ISLEMTARIHI = today;
    r.KAYITTARIHI = today;
    r.MASRAFTUTARI = 0.0;
    r.PARABIRIMI = QStringLiteral("TL");
    r.ODEMETURU = QStringLiteral("Acık");
    r.CHISLENSINMI = QStringLiteral("H");
    r.FATVARMI = QStringLiteral("H");
    r.KILIT = QStringLiteral("H");
    r.KARSIHESAP = QStringLiteral("H");
    r.KULLANICI = m_ctx.kullanici;
    // The login's stand-in 1 of a day without rates is no rate.
    r.USDKURU = shell::DayRate::isGiven(m_ctx.dolarkuru) ? m_ctx.dolarkuru : 0.0;
    // A rate left at 0 makes convert refuse the row where that rate is needed, so the user has to
    // type one.
    r.EUROKURU = shell::DayRate::isGiven(m_ctx.eurokuru) ? m_ctx.eurokuru : 0.0;
    return r;
}

// Takes the row by value, so the source is untouched. Amount, currency, rates, movement date and
// the tie to the job are kept.
admin::ExpenseRow AirJobExpenses::copyOf(admin::ExpenseRow source, const QDate& today) const
{
    // Key 0 marks the row as new for save, which would otherwise treat it as a change of the
    // source.
    source.KAYITNO = 0;
    source.KAYITTARIHI = today;
    source.KULLANICI = m_ctx.kullanici;
    return source;
}

// Asks only for the rates the other two currencies need: a TL row needs both, a USD row the euro
// rate, a EURO row the dollar rate. A USD row with EUROKURU 0 is refused on that field, while its
// USDKURU may be 0. A refused row is left unchanged.
RecordOutcome AirJobExpenses::convert(admin::ExpenseRow& row)
{
    const QString currency = row.PARABIRIMI.trimmed();
    const bool needsUsd = currency == QLatin1String("TL") || currency == QLatin1String("EURO");
    const bool needsEuro = currency == QLatin1String("TL") || currency == QLatin1String("USD");
    if (needsUsd && row.USDKURU == 0.0)
        return RecordOutcome::refused(QStringLiteral("USD Kuru 0 Olamaz."), QStringLiteral("USDKURU"));
    if (needsEuro && row.EUROKURU == 0.0)
        return RecordOutcome::refused(QStringLiteral("EURO Kuru 0 Olamaz."), QStringLiteral("EUROKURU"));
    admin::GeneralExpenses::convert(row);
    return RecordOutcome::ok();
}

// The order matters: the checks run first, then the conversion, then the write, so that no row is
// stored with equivalents left over from an earlier amount or rate. The conversion works on the
// caller's row, which therefore holds the new equivalents afterwards.
RecordOutcome AirJobExpenses::save(admin::ExpenseRow& row)
{
    if (const auto problem = admin::GeneralExpenses::problem(row, row.KAYITNO == 0, admin::ExpenseSettings{}))
        return RecordOutcome::refused(problem->message, problem->field);
    // The outcome of convert is passed on as it is, so the form receives the name of the missing
    // rate's field.
    if (const RecordOutcome converted = convert(row); !converted.done()) return converted;
    Transaction& tr = m_db.defaultTransaction();
    const qint64 key = admin::GeneralExpenses(m_db, tr, m_ctx.aktifsirketkodu, m_ctx.kullanici).save(row);
    return RecordOutcome::ok({}, key);
}

void AirJobExpenses::remove(qint64 key)
{
    admin::GeneralExpenses(m_db, m_db.defaultTransaction(), m_ctx.aktifsirketkodu, m_ctx.kullanici).remove(key);
}

std::optional<admin::ExpenseRow> AirJobExpenses::row(qint64 key) const
{
    return admin::GeneralExpenses(m_db, m_db.defaultTransaction(), m_ctx.aktifsirketkodu, m_ctx.kullanici).row(key);
}

// Sums the equivalents in one currency, so expenses entered in different currencies can be added
// up. The currency is compared exactly and must come trimmed, as findCommission passes it.
std::optional<double> AirJobExpenses::total(qint64 jobKey, const QString& currency) const
{
    QString column;
    if (currency == QLatin1String("TL")) column = QStringLiteral("TLTUTARI");
    if (currency == QLatin1String("USD")) column = QStringLiteral("USDTUTARI");
    if (currency == QLatin1String("EURO")) column = QStringLiteral("EUROTUTARI");
    // Nullopt means the currency has no column of its own; a job without expenses gives 0 instead.
    if (column.isEmpty()) return std::nullopt;
    Query q(m_db, m_db.defaultTransaction());
    // A column name cannot be bound, so it is placed into the text; it comes from the three
    // literals above, while the values are bound.
    q.prepare(QStringLiteral("select sum(%1) from gmasraflar where sirketkodu = :s and evrakkayitno = :j").arg(column));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    q.bind(QStringLiteral("j"), QString::number(jobKey));
    q.execute();
    return q.next() ? q.value(0).toDouble() : 0.0;
}

// Runs on the caller's transaction and commits nothing itself, so that the expenses disappear
// together with the job in AirJobBook::remove.
void AirJobExpenses::removeAll(Transaction& tr, qint64 jobKey)
{
    // The keys are gathered first and the query goes out of scope before the first removal, so no
    // cursor is open on the table while its rows are being deleted.
    QList<qint64> keys;
    {
        Query q(m_db, tr);
        // Only the rows a cargo job entered: another module's rows may carry the same key.
        q.prepare(
            QStringLiteral("select kayitno from gmasraflar where sirketkodu = :s and evrakkayitno = :j and "
                           "kayitmodulu in (:m1, :m2, :m3)"));
        q.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        q.bind(QStringLiteral("j"), QString::number(jobKey));
        // These are the modes newRow copies from the job, and must match the list
        // AirJobBook::vocabulary offers for TASIMASEKLI.
        q.bind(QStringLiteral("m1"), QStringLiteral("GEMİ"));
        q.bind(QStringLiteral("m2"), QStringLiteral("HAVA"));
        q.bind(QStringLiteral("m3"), QStringLiteral("KARA"));
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    admin::GeneralExpenses expenses(m_db, tr, m_ctx.aktifsirketkodu, m_ctx.kullanici);
    // Removed one at a time through GeneralExpenses, not with a single delete, so that each
    // expense takes its account rows with it.
    for (const qint64 key : keys) expenses.remove(key);
}

}  // namespace nor::transport
