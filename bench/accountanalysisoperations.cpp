/*
 * Builds the benchmark operation that sets the program's monthly account analysis beside a
 * hand-written equivalent. The operation is a set of lambdas that run after the building method
 * has returned, so what they share (year, run numbers, month sums) lives in shared pointers, while
 * the database, transaction and prepared statements are reached through this object, which must
 * outlive the operation. A hook run before either side finds the year, both sides then write an
 * analysis run into ANALIZ1, and their twelve month sums come out as text in one format so that
 * they can be compared.
 */
#include "accountanalysisoperations.h"

#include "accountanalyses.h"
#include "barestatement.h"
#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <memory>

namespace nor::bench {
namespace {

// Rounds to the nearest whole kuruş, halves away from zero. Truncating would lose a kuruş to
// binary fractions: 0.29 * 100 is slightly below 29 and would give 28.
qint64 kurus(double v)
{
    return std::llround(v * 100.0);
}

// Gives the months as whole kuruş separated by spaces, so 12.5 and 3 become "1250 300". An empty
// list gives an empty text, which differs from twelve zeros.
QString monthsText(const QList<double>& months)
{
    QStringList parts;
    for (double m : months) parts << QString::number(kurus(m));
    return parts.join(QLatin1Char(' '));
}

}  // namespace

AccountAnalysisOperations::AccountAnalysisOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{}

QList<BenchOperation> AccountAnalysisOperations::operations()
{
    return {monthlyAnalysis()};
}

BenchOperation AccountAnalysisOperations::monthlyAnalysis()
{
    BenchOperation op;
    op.name = QStringLiteral("account_monthly_analysis");
    op.caption = QStringLiteral("monthly analysis of the busy account (account reports, \"Aylık Analiz Oluştur\")");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    const QString company = m_landmarks.company;
    const QString account = m_landmarks.heavyAccount;
    // The year of the account's latest movement, found once outside the timing.
    auto year = std::make_shared<int>(0);
    // Number of our last run. It goes into the next call of monthly and is replaced by the number
    // that call returns.
    auto run = std::make_shared<qint64>(0);
    auto oursMonths = std::make_shared<QList<double>>(), bareMonths = std::make_shared<QList<double>>();
    // Zero means the year is not known yet, so whichever side starts first does the lookup and
    // later runs return at once. An account without movements has a null maximum and falls back to
    // the current year.
    const auto findYear = [this, year, company, account] {
        if (*year) return;
        const QVariant last = Query::scalar(
            m_db, m_tr,
            QStringLiteral("select max(islemtarihi) from stokhareketi where sirketkodu = :s and carikodu = :c"),
            {{QStringLiteral("s"), company}, {QStringLiteral("c"), account}});
        *year = last.isNull() ? QDate::currentDate().year() : last.toDate().year();
    };
    op.beforeOurs = findYear;
    op.beforeBare = findYear;
    op.ours = [this, year, run, company, account] {
        accounts::AccountAnalyses analyses(m_db, m_tr, company, *year);
        accounts::AnalysisChoice choice;  // "Stok", "Giriş", "Tutar"
        *run = analyses.monthly({{account, account}}, choice, *run);
    };
    // Reads back the row with the lowest kayitno of this run. The list is cleared before the row
    // is fetched, so a run that wrote nothing leaves it empty instead of showing the previous
    // run's months.
    op.afterOurs = [this, run, oursMonths] {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select %1 from ANALIZ1 where calisma = :run order by kayitno")
                      .arg(accounts::AccountAnalyses::valueColumns().join(QStringLiteral(", "))));
        q.bind(QStringLiteral("run"), *run);
        q.execute();
        oursMonths->clear();
        if (q.next())
            for (int m = 0; m < 12; ++m) *oursMonths << q.value(m).toDouble();
    };
    op.note = QStringLiteral(
        "ours: the analysis into ANALIZ1 as the window lists it (the account's row and the totals row, the previous "
        "run's rows deleted), committed; bare: one grouped read, the same two rows written under a run number of "
        "their own, the previous bare run's rows deleted, committed");
    // Kept apart from our run number, so each side replaces its own rows and leaves the other's in
    // place.
    auto bareRun = std::make_shared<qint64>(0);
    op.bare = [this, year, company, account, bareMonths, bareRun] {
        BareStatement& sums = m_bare.get(QStringLiteral(
            "select extract(month from ISLEMTARIHI), sum(GIRISTUTAR) from STOKHAREKETI where SIRKETKODU = ? and "
            "CARIKODU = ? and ISLEMTARIHI >= ? and ISLEMTARIHI < ? group by 1"));
        sums.bind(0, company);
        sums.bind(1, account);
        // The range is half open: for 2024 it runs from 1 January 2024 00:00 up to, but not
        // including, 1 January 2025 00:00, so a movement late on 31 December still counts.
        sums.bind(2, QDateTime(QDate(*year, 1, 1), QTime(0, 0)));
        sums.bind(3, QDateTime(QDate(*year + 1, 1, 1), QTime(0, 0)));
        sums.execute();
        *bareMonths = QList<double>(12, 0.0);
        // The grouped read returns no row for a month without movements, hence the twelve zeros
        // set beforehand. Month 3 goes to index 2, and a null sum leaves the zero standing.
        while (sums.fetchOne()) {
            const int month = static_cast<int>(sums.number(0));
            if (month >= 1 && month <= 12 && !sums.isNull(1))
                (*bareMonths)[month - 1] = std::round(sums.number(1) * 100.0) / 100.0;
        }
        sums.close();
        // The window lists the analysis from ANALIZ1: the rows are the result.
        if (*bareRun) m_bare.run(QStringLiteral("delete from ANALIZ1 where CALISMA = ?"), {*bareRun});
        // The run number comes from a Firebird generator, which is not rolled back with the
        // transaction: numbers may be skipped but are not handed out twice.
        BareStatement& runKey =
            m_bare.single(QStringLiteral("select gen_id(AUTOINCANALIZCALISMA, 1) from rdb$database"), {});
        *bareRun = static_cast<qint64>(runKey.number(0));
        runKey.close();
        // KAYITNO is drawn inside the statement, so the parameters start at CALISMA: 0 is the run,
        // 1 and 2 the two texts, and 3 to 14 January to December.
        BareStatement& insert = m_bare.get(
            QStringLiteral("insert into ANALIZ1 (KAYITNO, CALISMA, ACIKLAMA1, ACIKLAMA2, OCAK, SUBAT, MART, NISAN, "
                           "MAYIS, HAZIRAN, TEMMUZ, AGUSTOS, EYLUL, EKIM, KASIM, ARALIK) values "
                           "(gen_id(AUTOINCANALIZ1, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        double total = 0.0;
        for (double m : *bareMonths) total += m;
        // With a single account the totals row has the same sums as the account's row, so the two
        // rows differ in their title alone.
        for (const QString& title : {account, accounts::AccountAnalyses::kTotalsTitle}) {
            insert.bind(0, *bareRun);
            insert.bind(1, title);
            insert.bind(2, QString::number(total, 'f', 2));
            for (int m = 0; m < 12; ++m) insert.bind(3 + m, bareMonths->at(m));
            insert.execute();
        }
        // The commit is part of the bare run, as the program's side is committed too.
        m_tr.commitWrites();
    };
    op.oursResult = [oursMonths] { return monthsText(*oursMonths); };
    op.bareResult = [bareMonths] { return monthsText(*bareMonths); };
    return op;
}

}  // namespace nor::bench
