/*
 * Builds twelve-column analyses of accounts: amounts or quantities summed by month of one year, or
 * by brand or group code, from stock movements or document lines. monthly and byValue take their
 * table and columns from tableOf, run one grouped query per account and hand the rows to store,
 * which writes them to ANALIZ1 under a run number. That number is returned, and rows lists the run
 * by it. With no accounts given, a single pass covers the whole company. invoiceSummary stands
 * apart: it only composes a statement over FATURA.
 */
#include "accountanalyses.h"

#include "analysisruns.h"
#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDateTime>
#include <QHash>

namespace nor::accounts {

namespace {

// In calendar order, matching the cells that monthly fills, where month 1 goes to index 0. The
// names are plain ASCII, so reading them as Latin-1 loses nothing.
const char* const kMonths[] = {"OCAK",   "SUBAT",   "MART",  "NISAN", "MAYIS", "HAZIRAN",
                               "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM",  "KASIM", "ARALIK"};

}  // namespace

// One source of the analyses: its table and columns, all fixed names.
struct AccountAnalyses::Table {
    const char* table;
    const char* date;
    // For stock movements the two sides are separate columns. The document tables name the same
    // column twice, and there the document type tells purchase from sale.
    const char* amountIn;
    const char* amountOut;
    const char* quantityIn;
    const char* quantityOut;
    const char* account;
    const char* stock;
    const char* typeColumn;  // nullptr: the source has no document type
    const char* typeIn;      // UTF-8
    const char* typeOut;     // UTF-8
};

// Titles two kinds of row: the closing sum of a listed analysis, and the single row of one made
// without accounts.
const QString AccountAnalyses::kTotalsTitle = QStringLiteral("AYLIK TOPLAMLAR");

AccountAnalyses::AccountAnalyses(Database& db, Transaction& tr, QString company, int year)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_year(year)
{}

// The source's number is the index into the array, so the entries must stay in the order of the
// enumeration and a new source needs its entry at the same place. The array is static, which keeps
// the returned reference valid after the call.
const AccountAnalyses::Table& AccountAnalyses::tableOf(const AnalysisChoice& choice)
{
    static const Table tables[] = {
        {"STOKHAREKETI", "ISLEMTARIHI", "GIRISTUTAR", "CIKISTUTAR", "GIRISMIKTAR", "CIKISMIKTAR", "CARIKODU", "STOKNO",
         nullptr, nullptr, nullptr},
        {"FATURAHAREKETI", "FATURATARIHI", "TOPLAMTUTAR", "TOPLAMTUTAR", "MIKTAR", "MIKTAR", "CARIKOD", "STOKKODU",
         "FATURATURU", "ALIM FATURASI", "SATIŞ FATURASI"},
        {"IRSALIYEHAREKETI", "IRSALIYETARIHI", "TOPLAMTUTAR", "TOPLAMTUTAR", "MIKTAR", "MIKTAR", "CARIKOD", "STOKKODU",
         "IRSALIYETURU", "ALIM İRSALİYESİ", "SATIŞ İRSALİYESİ"},
        {"SIPARISHAREKETI", "SIPARISTARIHI", "TOPLAMTUTAR", "TOPLAMTUTAR", "MIKTAR", "MIKTAR", "CARIKOD", "STOKKODU",
         "SIPARISTURU", "ALIM SİPARİŞİ", "SATIŞ SİPARİŞİ"},
    };
    return tables[static_cast<int>(choice.source)];
}

QStringList AccountAnalyses::valueColumns()
{
    QStringList list;
    for (const char* m : kMonths) list << QString::fromLatin1(m);
    return list;
}

// ANALIZ1 holds the rows of several runs side by side, told apart by calisma.
columns::ListStatement AccountAnalyses::rows(qint64 run)
{
    return {QStringLiteral("select * from ANALIZ1 where calisma = :run order by kayitno"),
            {{QStringLiteral("run"), run}}};
}

// Puts the caller's list statement inside a subquery, so that statement has to yield a carikod
// column. Its parameters are kept, and those added here begin with ozet_ so that they do not
// collide with names the list already uses.
columns::ListStatement AccountAnalyses::invoiceSummary(const columns::ListStatement& list) const
{
    // The list's own statement picks the accounts: its order does not matter inside.
    QString accounts = list.sql;
    // Searches from the end, so an earlier "order by" inside the statement survives and the last
    // one is cut together with all that follows it.
    if (const qsizetype order = accounts.lastIndexOf(QStringLiteral(" order by "), -1, Qt::CaseInsensitive); order > 0)
        accounts.truncate(order);
    columns::ListStatement s;
    // Grouping is by month and title, not by account code, so invoices of two accounts with the
    // same title fall into one row.
    s.sql = QStringLiteral(
                "select extract(month from faturatarihi) as AYLAR, CARIUNVAN, count(*) as ADET, sum(KDVTUTARI) as "
                "TKDV, sum(NETTUTAR) as TTUTAR, sum(GENELTOPLAM) as TGENEL from FATURA where sirketkodu = :ozet_s "
                "and faturatarihi >= :ozet_from and faturatarihi < :ozet_to and carikod in (select liste.carikod "
                "from (") +
            accounts + QStringLiteral(") liste) group by 1, 2 order by 1, 2");
    s.params = list.params;
    s.params.insert(QStringLiteral("ozet_s"), shell::sqlValue(m_company));
    // The year is a half-open range: for 2024 it runs from 1 January 2024 to before 1 January
    // 2025, so an invoice late on 31 December still counts.
    s.params.insert(QStringLiteral("ozet_from"), QDateTime(QDate(m_year, 1, 1), QTime(0, 0)));
    s.params.insert(QStringLiteral("ozet_to"), QDateTime(QDate(m_year + 1, 1, 1), QTime(0, 0)));
    return s;
}

// Composes one statement from the choice, prepares it once and executes it for each account with
// only the account code changing. Returns the number of the run that store wrote.
qint64 AccountAnalyses::monthly(const QList<AnalysedAccount>& accounts, const AnalysisChoice& choice,
                                qint64 previousRun)
{
    const Table& t = tableOf(choice);
    const QString date = QString::fromLatin1(t.date);
    const QString value = QString::fromLatin1(choice.tutar ? (choice.giris ? t.amountIn : t.amountOut)
                                                           : (choice.giris ? t.quantityIn : t.quantityOut));
    // One grouped read per account: the months of the analysis year (a
    // range on the date, so the date's index serves), never other years.
    QString sql = QStringLiteral(
                      "select extract(month from %1), sum(%2) from %3 where sirketkodu = :s "
                      "and %1 >= :from and %1 < :to")
                      .arg(date, value, QString::fromLatin1(t.table));
    QVariantHash params{{QStringLiteral("s"), shell::sqlValue(m_company)},
                        {QStringLiteral("from"), QDateTime(QDate(m_year, 1, 1), QTime(0, 0))},
                        {QStringLiteral("to"), QDateTime(QDate(m_year + 1, 1, 1), QTime(0, 0))}};
    // Adds a condition and its parameter together, so the text and the bindings cannot drift
    // apart. Empty text adds neither, which means no restriction. The text itself is bound; only
    // column names enter the SQL.
    const auto filter = [&](const QString& column, const char* op, const QString& text, const QString& name) {
        if (text.isEmpty()) return;
        sql += QStringLiteral(" and %1 %2 :%3").arg(column, QString::fromLatin1(op), name);
        params.insert(name, shell::sqlValue(text));
    };
    filter(QStringLiteral("MARKA"), "=", choice.marka, QStringLiteral("marka"));
    filter(QStringLiteral("GRUPKODU"), "=", choice.grupkodu, QStringLiteral("grupkodu"));
    filter(QStringLiteral("URETICI"), "=", choice.uretici, QStringLiteral("uretici"));
    // The two ends are independent: leaving one empty gives a range open on that side.
    filter(QString::fromLatin1(t.stock), ">=", choice.stoknoFrom, QStringLiteral("stok1"));
    filter(QString::fromLatin1(t.stock), "<=", choice.stoknoTo, QStringLiteral("stok2"));
    // Document lines keep both directions in one column, so without this condition purchases and
    // sales would be added together.
    if (t.typeColumn)
        filter(QString::fromLatin1(t.typeColumn), "=", QString::fromUtf8(choice.giris ? t.typeIn : t.typeOut),
               QStringLiteral("tur"));
    const bool listed = !accounts.isEmpty();
    if (listed) sql += QStringLiteral(" and %1 = :c").arg(QString::fromLatin1(t.account));
    sql += QStringLiteral(" group by 1");

    Query q(m_db, m_tr);
    q.prepare(sql);
    QList<std::pair<QString, QList<double>>> rows;
    QStringList totals;
    // Without accounts one nameless pass stands in for the list. Its code is not bound, because
    // the statement then has no account condition.
    const QList<AnalysedAccount> passes = listed ? accounts : QList<AnalysedAccount>{{QString(), kTotalsTitle}};
    for (const AnalysedAccount& account : passes) {
        q.bindAll(params);
        if (listed) q.bind(QStringLiteral("c"), shell::sqlValue(account.carikod));
        q.execute();
        // Months for which the query returns no row keep their zero.
        QList<double> months(12, 0.0);
        double total = 0;
        bool any = false;
        while (q.next()) {
            if (q.value(1).isNull()) continue;
            const double sum = q.value(1).toDouble();
            const int month = q.value(0).toInt();
            // The cell is rounded but the total adds the unrounded sum. Two months of 10.004 show
            // 10.00 each, while the total is 20.008 before it is formatted.
            if (month >= 1 && month <= 12) months[month - 1] = roundHalfAway(sum, 2);
            total += sum;
            any = true;
        }
        rows.append({account.firmaAdi, months});
        // An account without any figure gets a plain "0"; one whose figures cancel out still goes
        // through the number format.
        totals << (any ? displayformat::formatNumber(total, QStringLiteral("#.00")) : QStringLiteral("0"));
    }
    return store(rows, totals, listed, previousRun);
}

// Works in two steps: the first query picks the columns, up to twelve distinct values found in the
// whole company, and the second sums them per account. Since the columns do not depend on the
// account, all rows line up. Of the choice only source, tutar and giris are read.
qint64 AccountAnalyses::byValue(bool brands, const QList<AnalysedAccount>& accounts, const AnalysisChoice& choice,
                                qint64 previousRun, QStringList* titles)
{
    const Table& t = tableOf(choice);
    const QString table = QString::fromLatin1(t.table);
    const QString column = brands ? QStringLiteral("MARKA") : QStringLiteral("GRUPKODU");
    // Only the stock movements have a side of their own; document lines of every type count.
    const QString value = QString::fromLatin1(choice.tutar ? (choice.giris ? t.amountIn : t.amountOut)
                                                           : (choice.giris ? t.quantityIn : t.quantityOut));
    QList<QVariant> values;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select distinct %1 from %2 where sirketkodu = :s order by 1").arg(column, table));
        q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        q.execute();
        while (q.next() && values.size() < 12) values << q.value(0);
    }
    if (titles) {
        titles->clear();
        // The caller gets exactly twelve titles, with empty ones after the last value. Three
        // brands give three titles and nine empty strings.
        for (int k = 0; k < 12; ++k) *titles << (k < values.size() ? values.at(k).toString() : QString());
    }
    const bool listed = !accounts.isEmpty();
    QString sql = QStringLiteral("select %1, sum(%2) from %3 where sirketkodu = :s").arg(column, value, table);
    if (listed) sql += QStringLiteral(" and %1 = :c").arg(QString::fromLatin1(t.account));
    sql += QStringLiteral(" group by 1");
    Query q(m_db, m_tr);
    q.prepare(sql);
    QList<std::pair<QString, QList<double>>> rows;
    QStringList totals;
    const QList<AnalysedAccount> passes = listed ? accounts : QList<AnalysedAccount>{{QString(), kTotalsTitle}};
    for (const AnalysedAccount& account : passes) {
        q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
        if (listed) q.bind(QStringLiteral("c"), shell::sqlValue(account.carikod));
        q.execute();
        QHash<QString, double> sums;
        // The map may hold values beyond the twelve that have a column; those sums are not shown.
        while (q.next())
            if (!q.value(0).isNull() && !q.value(1).isNull()) sums.insert(q.value(0).toString(), q.value(1).toDouble());
        QList<double> cells(12, 0.0);
        for (int k = 0; k < values.size(); ++k) {
            const QVariant& v = values.at(k);
            // A value nobody typed (NULL or blank) names no column's figures.
            if (v.isNull() || v.toString().isEmpty()) continue;
            // An account without this value is not in the map, and value() then gives 0.
            cells[k] = roundHalfAway(sums.value(v.toString()), 2);
        }
        rows.append({account.firmaAdi, cells});
        totals << QStringLiteral("0");
    }
    return store(rows, totals, listed, previousRun);
}

// Creates the run, writes its rows and commits in one unit of work, so the run number is returned
// only after its rows are committed.
qint64 AccountAnalyses::store(const QList<std::pair<QString, QList<double>>>& rows, const QStringList& totals,
                              bool withTotals, qint64 previousRun)
{
    UnitOfWork unit(m_tr);
    const qint64 run = data::newAnalysisRun(m_db, m_tr, QStringLiteral("ANALIZ1"), previousRun);
    QList<data::MonthAnalysisRow> out;
    const auto write = [&](const QString& title, const QString& total, const QList<double>& cells) {
        out << data::MonthAnalysisRow{shell::sqlValue(title, 60), shell::sqlValue(total, 30), cells};
    };
    QList<double> sums(12, 0.0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        write(rows.at(i).first, totals.value(i), rows.at(i).second);
        // Adds the cells as already rounded, so the closing row agrees with the columns above it.
        for (int m = 0; m < 12; ++m) sums[m] += rows.at(i).second.value(m);
    }
    // Without listed accounts the only row is itself the total, and a second one would repeat it.
    if (withTotals) {
        double all = 0;
        for (int m = 0; m < 12; ++m) {
            // Rounded again because adding binary fractions leaves a residue: 0.1 and 0.2 give
            // 0.30000000000000004, which becomes 0.3. The grand total is the sum of these months,
            // so it can differ by small amounts from the sum of the rows' own totals.
            sums[m] = roundHalfAway(sums[m], 2);
            all += sums[m];
        }
        write(kTotalsTitle, displayformat::formatNumber(roundHalfAway(all, 2), QStringLiteral("0.##")), sums);
    }
    data::writeMonthRows(m_db, m_tr, run, out);
    unit.commit();
    return run;
}

}  // namespace nor::accounts
