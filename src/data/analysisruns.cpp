/*
 * Manages rows of shared scratch tables by run key: one function clears a caller's previous run
 * and draws a new key, the other inserts month rows under such a key. Both work on the caller's
 * transaction and leave the commit to it.
 */
#include "analysisruns.h"

#include "database.h"
#include "query.h"

#include <QStringList>

namespace nor::data {

// Any other table name returns 0 and touches nothing; a previousRun of 0 or less skips the delete.
qint64 newAnalysisRun(Database& db, Transaction& tr, const QString& table, qint64 previousRun)
{
    // The name becomes part of the SQL text, where a parameter cannot stand, so it must match one
    // of the two constants.
    const QString name = table.toUpper();
    if (name != QLatin1String("ANALIZ1") && name != QLatin1String("ANALIZ2")) return 0;
    if (previousRun > 0)
        Query::exec(db, tr, QStringLiteral("delete from %1 where calisma = :run").arg(name),
                    {{QStringLiteral("run"), previousRun}});
    return db.genId(tr, QStringLiteral("AUTOINCANALIZCALISMA"));
}

void writeMonthRows(Database& db, Transaction& tr, qint64 run, const QList<MonthAnalysisRow>& rows)
{
    // The order is January to December, matching the index into row.months; each name serves as
    // both column and parameter.
    static const char* const months[] = {"OCAK",   "SUBAT",   "MART",  "NISAN", "MAYIS", "HAZIRAN",
                                         "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM",  "KASIM", "ARALIK"};
    QStringList columns{QStringLiteral("KAYITNO"), QStringLiteral("CALISMA"), QStringLiteral("ACIKLAMA1"),
                        QStringLiteral("ACIKLAMA2")};
    for (const char* m : months) columns << QString::fromLatin1(m);
    // The key comes from the generator inside the statement: no round trip a row.
    QStringList marks{QStringLiteral("gen_id(AUTOINCANALIZ1, 1)")};
    // Starts at 1 because KAYITNO, column 0, already has its generator call; column 1 becomes
    // :CALISMA.
    for (qsizetype i = 1; i < columns.size(); ++i) marks << QLatin1Char(':') + columns.at(i);
    Query insert(db, tr);
    insert.prepare(QStringLiteral("insert into ANALIZ1 (%1) values (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const MonthAnalysisRow& row : rows) {
        insert.bind(QStringLiteral("CALISMA"), run);
        insert.bind(QStringLiteral("ACIKLAMA1"), row.aciklama1);
        insert.bind(QStringLiteral("ACIKLAMA2"), row.aciklama2);
        // value(m) gives 0 past the end, so a list of 10 months stores 0 in KASIM and ARALIK.
        for (int m = 0; m < 12; ++m) insert.bind(QString::fromLatin1(months[m]), row.months.value(m));
        insert.execute();
    }
}

}  // namespace nor::data
