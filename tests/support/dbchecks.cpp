/*
 * Gives tests two measurements on a live Firebird database: how many records a piece of work reads
 * from a table, and whether an account card's stored totals agree with its ledger. Neither asserts
 * anything; the caller judges the counts or the text returned.
 */
#include "dbchecks.h"

#include "database.h"
#include "decimal.h"
#include "query.h"
#include "transaction.h"

namespace nor::test {

// The counters add up over the life of the connection, so the cost of the work is the difference
// between two snapshots. The work must use this same connection, as the query looks at
// current_connection alone, and the table name must be spelled as the catalogue stores it.
TableReads readsOf(Database& db, const QString& table, const std::function<void()>& work)
{
    const auto snapshot = [&db, &table] {
        // A monitoring snapshot lives as long as its transaction: read each in a new one.
        Transaction mon(db);
        mon.start();
        Query q(db, mon);
        q.prepare(
            QStringLiteral("select r.mon$record_seq_reads, r.mon$record_idx_reads from mon$attachments a "
                           "join mon$table_stats t on t.mon$stat_id = a.mon$stat_id "
                           "join mon$record_stats r on r.mon$stat_id = t.mon$record_stat_id "
                           "where a.mon$attachment_id = current_connection and t.mon$table_name = :t"));
        q.bind(QStringLiteral("t"), table);
        q.execute();
        TableReads reads;
        if (q.next()) reads = {q.value(0).toLongLong(), q.value(1).toLongLong()};
        q.close();
        mon.commit();
        return reads;
    };
    const TableReads before = snapshot();
    work();
    const TableReads after = snapshot();
    return {after.sequential - before.sequential, after.indexed - before.indexed};
}

// Returns an empty string when card and ledger agree, otherwise a text with both sets of figures.
// The currency narrows the ledger rows but not the card.
QString cacheMismatch(Database& db, const QString& company, const QString& code, const QString& currency)
{
    qint64 debit = 0, credit = 0;
    {
        Query rows(db, db.defaultTransaction());
        rows.prepare(
            QStringLiteral("select borc, alacak from cari_hareket where sirketkodu = :s and carikod = :c "
                           "and parabirimi = :p"));
        rows.bind(QStringLiteral("s"), company);
        rows.bind(QStringLiteral("c"), code);
        rows.bind(QStringLiteral("p"), currency);
        rows.execute();
        while (rows.next()) {
            // Summing whole kuruş keeps floating-point error out of the totals.
            debit += toKurus(rows.value(0).toDouble());
            credit += toKurus(rows.value(1).toDouble());
        }
    }
    const qint64 balance = debit - credit;
    // Debits of 150.00 and credits of 50.00 leave 10000 kuruş, side B; a negative balance is A and
    // zero is S.
    const QString side = balance > 0 ? QStringLiteral("B") : balance < 0 ? QStringLiteral("A") : QStringLiteral("S");
    Query card(db, db.defaultTransaction());
    card.prepare(
        QStringLiteral("select borc, alacak, bakiye, durum from firmalar where sirketkodu = :s and "
                       "carikod = :c"));
    card.bind(QStringLiteral("s"), company);
    card.bind(QStringLiteral("c"), code);
    card.execute();
    int cards = 0;
    while (card.next()) {
        ++cards;
        const qint64 b = toKurus(card.value(0).toDouble());
        const qint64 a = toKurus(card.value(1).toDouble());
        const qint64 k = toKurus(card.value(2).toDouble());
        const QString d = card.value(3).toString();
        // A NULL total would read as 0 and match an empty ledger, so it is tested separately.
        if (card.isNull(0) || b != debit || a != credit || k != balance || d != side)
            return QStringLiteral("%1/%2: card %3 %4 %5 %6, ledger %7 %8 %9 %10")
                .arg(company, code)
                .arg(b)
                .arg(a)
                .arg(k)
                .arg(d)
                .arg(debit)
                .arg(credit)
                .arg(balance)
                .arg(side);
    }
    // Without this count a missing card would pass as a match.
    return cards == 0 ? QStringLiteral("%1/%2: no card").arg(company, code) : QString();
}

}  // namespace nor::test
