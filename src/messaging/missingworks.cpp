/*
 * Builds the bound selects and starting values for the jobs of EKSIKISLER, and passes writes on to
 * the company-row helpers. The list methods run nothing themselves: each returns a statement with
 * its parameters for the caller to execute. Those on EKSIKISLER extend one common select that
 * already holds the company condition. records() is the single description of the columns, which
 * the width check, the save and the delete all work from.
 */
#include "missingworks.h"

#include "companyrows.h"
#include "sqltext.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::ListStatement;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString MissingWorks::kWaiting = QStringLiteral("BEKLEMEDE");

namespace {

// Ends in the company condition, so a method adds its own with " and ..." and must bind "company"
// itself.
const QString kSelect = QStringLiteral("select * from EKSIKISLER where SIRKETKODU = :company");

}  // namespace

MissingWorks::MissingWorks(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& MissingWorks::records()
{
    // Built on the first call and shared from then on. The width given here is the limit
    // widthProblem enforces, and the caption is the name its message shows. KAYITNO is named as
    // the key and is not one of the listed columns.
    static const columns::TableRecords r(QStringLiteral("EKSIKISLER"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 15, "Şirket"),
                                             textColumn("USTAKODU", 15, "Usta Kodu"),
                                             dateColumn("GELISTARIHI", "Bildiriliş Tarihi"),
                                             textColumn("MUSTERIADI", 60, "Müşteri Adı"),
                                             textColumn("TEL", 15, "Tel"),
                                             textColumn("USTAADI", 40, "Personel Adı"),
                                             dateColumn("YAPMATARIHI", "Yapılış Tarihi"),
                                             textColumn("ACIKLAMA", 255, "Acıklama"),
                                             textColumn("SONUC", 20, "Sonuc"),
                                             textColumn("SOZLESMENO", 15, "Sözleşme No"),
                                         });
    return r;
}

QStringList MissingWorks::outcomes()
{
    // These words are stored as they stand. The reminder board compares SONUC with "YAPILDI", so a
    // change of spelling here would keep finished jobs on the board.
    return {kWaiting, QStringLiteral("YAPILDI"), QStringLiteral("YAPILMADI"), QStringLiteral("İPTAL")};
}

const QStringList& MissingWorks::gridColumns()
{
    // Exactly one space goes between names; a second one would give an empty column name after the
    // split.
    static const QStringList c =
        QStringLiteral("MUSTERIADI USTAADI GELISTARIHI ACIKLAMA SONUC TEL YAPMATARIHI SOZLESMENO")
            .split(QLatin1Char(' '));
    return c;
}

const QStringList& MissingWorks::orderColumns()
{
    // This is also the list of names filtered() accepts for its "order by", so a name added here
    // becomes part of the SQL text and must be a real column of the table.
    static const QStringList c =
        QStringLiteral("KAYITNO USTAKODU USTAADI GELISTARIHI MUSTERIADI SOZLESMENO TEL YAPMATARIHI ACIKLAMA SONUC")
            .split(QLatin1Char(' '));
    return c;
}

ListStatement MissingWorks::ofContract(const QString& contractCode) const
{
    ListStatement s;
    s.sql = kSelect + QStringLiteral(" and SOZLESMENO = :contract order by KAYITNO");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    // An empty contract code finds nothing, for the same reason as an empty craftsman code in
    // ofCraftsman.
    s.params.insert(QStringLiteral("contract"), shell::sqlValue(contractCode));
    return s;
}

ListStatement MissingWorks::ofCraftsman(const QString& craftsmanCode) const
{
    // An empty code is bound as null, which matches no job.
    ListStatement s;
    s.sql = kSelect + QStringLiteral(" and USTAKODU = :craftsman order by KAYITNO");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("craftsman"), shell::sqlValue(craftsmanCode));
    return s;
}

ListStatement MissingWorks::filtered(const Filter& f) const
{
    // Collects the optional conditions together with their parameters; the text is joined directly
    // to kSelect below.
    shell::SqlConditions c;
    const auto text = [&c](const char* column, const char* op, const QString& value) {
        // Trimming only decides whether the box counts as empty. The value is passed on as typed.
        if (!value.trimmed().isEmpty()) c.compare(QString::fromLatin1(column), op, value);
    };
    const auto day = [&c](const char* column, const char* op, const QDate& value) {
        // A default QDate is invalid, so a day that was never filled in drops out here.
        if (value.isValid()) c.compare(QString::fromLatin1(column), op, value);
    };
    // Each end of a range stands alone: with only the lower one filled, the list is open upwards.
    // Codes are text and compare as text, so "10" comes before "9".
    text("USTAKODU", ">=", f.craftsmanFrom);
    text("USTAKODU", "<=", f.craftsmanTo);
    text("SOZLESMENO", ">=", f.contractFrom);
    text("SOZLESMENO", "<=", f.contractTo);
    text("MUSTERIADI", "=", f.customer);
    text("SONUC", "=", f.outcome);
    day("GELISTARIHI", ">=", f.reportedFrom);
    day("GELISTARIHI", "<=", f.reportedTo);
    day("YAPMATARIHI", ">=", f.doneFrom);
    day("YAPMATARIHI", "<=", f.doneTo);
    ListStatement s;
    s.sql = kSelect + c.text;
    // A column name cannot be bound as a parameter, so it is added as text, and only after an
    // exact match in orderColumns().
    if (orderColumns().contains(f.order)) s.sql += QStringLiteral(" order by EKSIKISLER.") + f.order;
    s.params = c.params;
    // Must follow the assignment above, which replaces the whole set of parameters and would drop
    // the company.
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    return s;
}

ListStatement MissingWorks::oneJob(qint64 key) const
{
    ListStatement s;
    // The company condition stays beside the key, so the key of another company's job gives an
    // empty result.
    s.sql = kSelect + QStringLiteral(" and KAYITNO = :key");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("key"), key);
    return s;
}

ListStatement MissingWorks::contractsOf(const QString& contractCode) const
{
    ListStatement s;
    // The job's contract code is matched with CARIKOD, because a job's SOZLESMENO holds the
    // account code of the contract.
    s.sql = QStringLiteral("select * from SOZLESME where SIRKETKODU = :company and CARIKOD = :contract");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("contract"), shell::sqlValue(contractCode));
    return s;
}

QString MissingWorks::widthProblem(const QString& column, const QString& text)
{
    const columns::TableColumn* c = records().column(column);
    // An unknown column or a date column has no text width to exceed, so it reports no problem.
    if (!c || c->type != columns::ColumnType::Text) return {};
    // Measures the value as it would be bound, not the raw text. For TEL, 15 characters pass and
    // 16 give "Tel en çok 15 karakter olabilir."
    if (shell::sqlValue(text).toString().size() <= c->width) return {};
    return QStringLiteral("%1 en çok %2 karakter olabilir.").arg(c->caption).arg(c->width);
}

RecordValues MissingWorks::newJob(const QString& contractCode, const QString& customer, const QString& telephone,
                                  const QDate& today) const
{
    // Only fills values in memory; widths are checked later, in save(). The craftsman and the day
    // of completion stay unset.
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("SONUC"), kWaiting);
    r.set(QStringLiteral("SOZLESMENO"), contractCode);
    r.set(QStringLiteral("MUSTERIADI"), customer);
    r.set(QStringLiteral("TEL"), telephone);
    // Midnight of the day, so that a "<=" on the same day in filtered() still takes the job.
    r.set(QStringLiteral("GELISTARIHI"), QDateTime(today, QTime(0, 0)));
    return r;
}

RecordOutcome MissingWorks::save(RecordValues job)
{
    for (const columns::TableColumn& c : records().columns()) {
        // A column the record does not carry is skipped, so a partly filled job can be saved.
        if (!job.has(c.name)) continue;
        const QString problem = widthProblem(c.name, job.text(c.name));
        // Stops at the first text that is too long, in the order of records(), before anything
        // reaches the database. The column name goes along with the message.
        if (!problem.isEmpty()) return RecordOutcome::refused(problem, c.name);
    }
    return saveCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, QStringLiteral("AUTOINCAEKSIKISLER"), std::move(job));
}

RecordOutcome MissingWorks::remove(qint64 key)
{
    return removeCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, key, QStringLiteral(" Kayıt  Silindi "));
}

}  // namespace nor::messaging
