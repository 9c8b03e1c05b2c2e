/*
 * Fills two analysis tables from the stock movements and gives the statements that read them back.
 * The month analyses share monthRows(), which reads the exits in one grouped query and writes
 * twelve month cells and a total per name to ANALIZ1. pivot() writes a row per account to ANALIZ2,
 * with one cell query for each value. Both write under a run number, which the caller passes to
 * customerRows() or pivotRows() to see that run alone. Names of columns chosen by the user go
 * through valueColumn(), so that only listed names enter the SQL text.
 */
#include "stockmovementanalyses.h"

#include "analysisruns.h"
#include "database.h"
#include "dataset.h"
#include "documentsums.h"
#include "query.h"
#include "reportdefinition.h"
#include "sqltext.h"
#include "stockrowsintl.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>

#include <array>

namespace nor::stock {

const QString StockMovementAnalyses::kBrandEmpty = QStringLiteral("MARKA Boş Olamaz");
const QString StockMovementAnalyses::kFieldNeeded = QStringLiteral("Öncelikle Bir Alan Secmelisiniz");
const QString StockMovementAnalyses::kAllAccounts = QStringLiteral("TÜM CARILERDE");
const QString StockMovementAnalyses::kAllValues = QStringLiteral("TÜM STOKLARDA");
const QString StockMovementAnalyses::kTooManyValues = QStringLiteral("En Fazla 60 Değer Secilebilir");

// Two flags choose one of four columns: giris the direction, tutar the amount instead of the
// quantity. With giris false and tutar true it is CIKISTUTAR.
QString PivotMeasure::column() const
{
    if (giris) return tutar ? QStringLiteral("GIRISTUTAR") : QStringLiteral("GIRISMIKTAR");
    return tutar ? QStringLiteral("CIKISTUTAR") : QStringLiteral("CIKISMIKTAR");
}

// Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 becomes "0,3". No
// thousands separators are added, so the one comma is the decimal one: 1973.84 becomes "1973,84".
QString analysisNumberText(double value)
{
    // A Turkish reader takes a point for the thousands: "1973.84" read as
    // nearly two million.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

StockMovementAnalyses::StockMovementAnalyses(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

const QList<std::pair<QString, QString>>& StockMovementAnalyses::valueColumns()
{
    // Each pair is a caption and its column in stokhareketi. The list is built once and lives
    // until the program ends, so the returned reference stays valid.
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("Marka"), QStringLiteral("MARKA")},
        {QStringLiteral("Grupkodu"), QStringLiteral("GRUPKODU")},
        {QStringLiteral("Uretici"), QStringLiteral("URETICI")},
        {QStringLiteral("Stokno"), QStringLiteral("STOKNO")},
        {QStringLiteral("Malzemeadi"), QStringLiteral("MALZEMEADI")},
        {QStringLiteral("Islemtarihi"), QStringLiteral("ISLEMTARIHI")},
        {QStringLiteral("Islemturu"), QStringLiteral("ISLEMTURU")},
        {QStringLiteral("Islemcinsi"), QStringLiteral("ISLEMCINSI")},
        {QStringLiteral("Carikodu"), QStringLiteral("CARIKODU")},
        {QStringLiteral("Firmaadi"), QStringLiteral("FIRMAADI")}};
    return list;
}

// Accepts a caption or a column name, in any case and with blanks around it: " marka " gives
// "MARKA". Anything else gives an empty string, which callers must test before they build SQL with
// it.
QString StockMovementAnalyses::valueColumn(const QString& text)
{
    // QString::toUpper() does not follow the system's language, so "islemturu" becomes "ISLEMTURU"
    // with plain I's on a Turkish system too.
    const QString wanted = text.trimmed().toUpper();
    for (const auto& [caption, column] : valueColumns())
        if (caption.toUpper() == wanted || column == wanted) return column;
    return {};
}

// With an empty brand monthRows() leaves the brand condition out and the figures cover all brands,
// so a caller that wants one brand must see that it is set.
qint64 StockMovementAnalyses::customerBrandMonths(const QStringList& customers, const QString& brand,
                                                  qint64 previousRun, bool amounts)
{
    return monthRows(QStringLiteral("firmaadi"), customers, brand, previousRun, amounts);
}

qint64 StockMovementAnalyses::brandMonths(const QStringList& brands, qint64 previousRun, bool amounts)
{
    return monthRows(QStringLiteral("marka"), brands, QString(), previousRun, amounts);
}

// Reads first, into three hashes by name, and opens the unit of work only for writing. The order
// of the result follows names, not the query, and a name without movement still gets its row.
qint64 StockMovementAnalyses::monthRows(const QString& byColumn, const QStringList& names, const QString& brand,
                                        qint64 previousRun, bool amounts)
{
    // The exits of the company per name and month, every year: one grouped
    // read in place of thirteen sums per name.
    QHash<QString, std::array<double, 12>> months;
    QHash<QString, double> totals;
    QHash<QString, bool> moved;
    {
        // Amounts in TL: the TL rows as they stand, each foreign row to the
        // kuruş at its document's rate (never a month's sum times the rate),
        // a foreign row without a rate in no figure; quantities as they stand.
        const columns::ListStatement rows{
            QStringLiteral("select * from stokhareketi where sirketkodu = :s") +
                (brand.isEmpty() ? QString() : QStringLiteral(" and marka = :m")),
            {{QStringLiteral("s"), shell::sqlValue(m_company)}, {QStringLiteral("m"), shell::sqlValue(brand)}}};
        const shell::GroupedTlSums tl{
            kStockRowSums, amounts ? QList<shell::GroupTlSum>{{QStringLiteral("TOPLAM"), QStringLiteral("CIKISTUTAR")}}
                                   : QList<shell::GroupTlSum>{}};
        // Groups by name and calendar month, so the same month of different years falls together:
        // 4 in one January and 6 in the next give 10. Both forms call their sum TOPLAM, so the
        // loop below need not know which was asked for.
        const shell::GroupedStatement g = shell::GroupedStatement::over(
            rows,
            {{byColumn, QStringLiteral("AD")},
             {QStringLiteral("extract(month from islemtarihi)"), QStringLiteral("AY")}},
            amounts ? tl.select() : QStringList{QStringLiteral("sum(cikismiktar) as TOPLAM")}, tl);
        Dataset grouped(m_db, m_tr);
        g.openIn(grouped);
        for (int r = 0; r < grouped.rowCount(); ++r) {
            grouped.setCurrentRow(r);
            const QVariant sum = grouped.value(QStringLiteral("TOPLAM"));
            // A group whose rows hold no figure at all sums to NULL and does not make its name
            // count as moved.
            if (sum.isNull()) continue;
            const QString name = grouped.value(QStringLiteral("AD")).toString();
            const double quantity = sum.toDouble();
            auto& row = months[name];
            // A name returns once for each of its months, so its cells are cleared only the first
            // time; clearing them again would lose the months already read.
            if (!moved.value(name)) row.fill(0.0);
            moved.insert(name, true);
            // Movements without a date have no month. They stay out of the twelve cells but count
            // in the total: 10 in January and 5 undated give a January cell of 10 and a total of
            // 15.
            if (const QVariant month = grouped.value(QStringLiteral("AY")); !month.isNull()) {
                const int m = month.toInt();
                if (m >= 1 && m <= 12) row[static_cast<size_t>(m - 1)] += quantity;
            }
            totals[name] += quantity;
        }
    }
    UnitOfWork unit(m_tr);
    const qint64 run = data::newAnalysisRun(m_db, m_tr, QStringLiteral("ANALIZ1"), previousRun);
    QList<data::MonthAnalysisRow> rows;
    for (const QString& name : names) {
        // A blank name gets no row, so the run may hold fewer rows than there are names.
        if (name.trimmed().isEmpty()) continue;
        const bool has = moved.value(name);
        QList<double> cells(12, 0.0);
        if (has)
            for (int m = 0; m < 12; ++m) cells[m] = months.value(name)[static_cast<size_t>(m)];
        // The figures were looked up with the full name; only the stored text is cut to 60
        // characters. A name without movement gets the total "0" and twelve zeros.
        rows << data::MonthAnalysisRow{shell::sqlValue(name, 60), analysisNumberText(totals.value(name)), cells};
    }
    data::writeMonthRows(m_db, m_tr, run, rows);
    unit.commit();
    return run;
}

// Each account becomes one row and each value one cell of it, so three accounts and four values
// take twelve sums, and further reads for amounts. The fixed filters hold for every cell.
qint64 StockMovementAnalyses::pivot(const QStringList& accounts, const QString& column, const QList<QVariant>& values,
                                    const PivotMeasure& measure, const PivotFilters& filters, qint64 previousRun)
{
    const QString field = valueColumn(column);
    // Thrown before the unit of work opens, so no run is created for an unknown column.
    if (field.isEmpty()) throw shell::CriteriaError(kFieldNeeded);
    // The fixed filters, bound; then the account and the value of each cell.
    shell::SqlConditions fixed;
    fixed.compare(QStringLiteral("sirketkodu"), "=", m_company);
    // Both ends of the date and stock ranges are included, and a filter left empty adds no
    // condition.
    if (filters.from.isValid()) fixed.compare(QStringLiteral("islemtarihi"), ">=", filters.from);
    if (filters.to.isValid()) fixed.compare(QStringLiteral("islemtarihi"), "<=", filters.to);
    if (!filters.stokFrom.isEmpty()) fixed.compare(QStringLiteral("stokno"), ">=", filters.stokFrom);
    if (!filters.stokTo.isEmpty()) fixed.compare(QStringLiteral("stokno"), "<=", filters.stokTo);
    if (!filters.islemturu.isEmpty()) fixed.compare(QStringLiteral("islemturu"), "=", filters.islemturu);
    if (!filters.islemcinsi.isEmpty()) fixed.compare(QStringLiteral("islemcinsi"), "=", filters.islemcinsi);
    // A null, a blank or the given word means "no restriction", so a row or a cell can show the
    // total over all accounts or all values.
    const auto isAll = [](const QVariant& v, const QString& word) {
        return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == word;
    };

    UnitOfWork unit(m_tr);
    const qint64 run = data::newAnalysisRun(m_db, m_tr, QStringLiteral("ANALIZ2"), previousRun);
    for (const QString& account : accounts) {
        // The keys are drawn in the order of the accounts, which is the order pivotRows() later
        // sorts by.
        QVariantHash row{{QStringLiteral("KAYITNO"), m_db.genId(m_tr, QStringLiteral("AUTOINCAANALIZ2"))},
                         {QStringLiteral("CALISMA"), run},
                         {QStringLiteral("ACIKLAMA1"), shell::sqlValue(account, 60)}};
        for (int k = 0; k < values.size(); ++k) {
            // Starts from a fresh copy of the fixed filters; without it the conditions of one cell
            // would pile up in the next.
            shell::SqlConditions cell = fixed;
            if (!isAll(account, kAllAccounts)) cell.compare(QStringLiteral("firmaadi"), "=", account);
            const QVariant& value = values.at(k);
            if (!isAll(value, kAllValues)) {
                // A value that is not text, such as a date for ISLEMTARIHI, is bound with its own
                // type instead of being turned into a string. The column name comes from
                // valueColumn(), never from the caller's text.
                if (value.typeId() == QMetaType::QString)
                    cell.compare(field, "=", value.toString());
                else
                    cell.text += QStringLiteral(" and %1 = %2").arg(field, cell.bind(value));
            }
            const QString rows = QStringLiteral("select * from stokhareketi where 1=1") + cell.text;
            QVariant sum = Query::scalar(
                m_db, m_tr,
                QStringLiteral("select sum(%1) from stokhareketi where 1=1").arg(measure.column()) + cell.text,
                cell.params);
            // An amount in TL: the sum of its rows' TL figures, each to the
            // kuruş at its document's rate (a cell without movement stays empty).
            if (measure.tutar && !sum.isNull())
                sum = kStockRowSums.figures(m_db, m_tr, {rows, cell.params}, {measure.column()}).at(0).tl;
            // The value at index 0 goes to ALAN1, so ANALIZ2 must have a column for each value
            // passed. An empty sum stays NULL, which tells "no movement" from a sum of 0.
            row.insert(QStringLiteral("ALAN%1").arg(k + 1), sum.isNull() ? QVariant() : QVariant(sum.toDouble()));
        }
        // A hash has no fixed order, so names and parameters are taken in one pass to keep them
        // paired.
        QStringList names, marks;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << it.key();
            marks << QLatin1Char(':') + it.key();
        }
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into ANALIZ2 (%1) values (%2)")
                        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    row);
    }
    unit.commit();
    return run;
}

// Serves the brand analysis as well, since both month analyses write to ANALIZ1; the run number
// keeps them apart.
columns::ListStatement StockMovementAnalyses::customerRows(qint64 run)
{
    return {QStringLiteral("select * from ANALIZ1 where calisma = :run order by kayitno"),
            {{QStringLiteral("run"), run}}};
}

columns::ListStatement StockMovementAnalyses::pivotRows(qint64 run)
{
    return {QStringLiteral("select * from ANALIZ2 where calisma = :run order by kayitno"),
            {{QStringLiteral("run"), run}}};
}

// Lists the different values a column has in the rows of a given statement, in ascending order. An
// unknown column gives an empty list and no query.
QList<QVariant> StockMovementAnalyses::distinctValues(const QString& column, const columns::ListStatement& rows)
{
    QList<QVariant> out;
    const QString field = valueColumn(column);
    if (field.isEmpty()) return out;
    QString sql = rows.sql;
    // Replaces the first characters by length, without looking at them, so the statement must
    // begin with exactly "select *". It must also have no order by of its own, as one is added
    // below.
    sql.replace(0, QStringLiteral("select *").size(), QStringLiteral("select distinct %1").arg(field));
    Query q(m_db, m_tr);
    q.prepare(sql + QStringLiteral(" order by 1"));
    QVariantHash values;  // the statement names its parameters in capitals
    for (auto it = rows.params.cbegin(); it != rows.params.cend(); ++it) values.insert(it.key().toUpper(), it.value());
    // Binds the names the statement really has, so parameters in rows.params that it does not use
    // do no harm.
    for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
    q.execute();
    while (q.next()) out << q.value(0);
    return out;
}

// Only builds the statement for the company's accounts; the caller runs it. Empty arguments add no
// condition. The code range compares text, so an upper end of "130" leaves out "130.01", which
// sorts after it.
columns::ListStatement StockMovementAnalyses::accounts(const QString& codeFrom, const QString& codeTo,
                                                       const QString& customerType, const QString& contact,
                                                       const QString& ozelKod3) const
{
    shell::SqlConditions k;
    k.compare(QStringLiteral("sirketkodu"), "=", m_company);
    if (!codeFrom.isEmpty()) k.compare(QStringLiteral("carikod"), ">=", codeFrom);
    if (!codeTo.isEmpty()) k.compare(QStringLiteral("carikod"), "<=", codeTo);
    if (!customerType.isEmpty()) k.compare(QStringLiteral("musteritipi"), "=", customerType);
    if (!contact.isEmpty()) k.compare(QStringLiteral("ilgili"), "=", contact);
    if (!ozelKod3.isEmpty()) k.compare(QStringLiteral("ozelkod3"), "=", ozelKod3);
    return {
        QStringLiteral("select * from firmalar where 1=1") + k.text + QStringLiteral(" order by firmalar.firma_adi"),
        k.params};
}

}  // namespace nor::stock
