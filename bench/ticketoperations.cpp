/*
 * Times the transfer of one counter day's income into the cash book against bare SQL that writes
 * equivalent cash rows. The prepare step fills a fixed day with ticket lines and stores its
 * exchange rates. Each side then starts from a day without transfer rows, because removeTransfer
 * runs before and after it. The after hooks first read the rows back through written() and keep
 * that text as the side's result, then delete them. CounterTicketSale is given the database but
 * not m_tr, so work done through m_tr must be committed before it starts.
 */
#include "ticketoperations.h"

#include "benchdocuments.h"

#include "counterticketsale.h"
#include "database.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"

#include <utility>

namespace nor::bench {
namespace {

/// The counter's busy day: no generated document falls on it.
const QDate kDay(2019, 6, 14);
/// Its USD and EURO rates in the rate table: the foreign cash rows are valued at them.
constexpr double kUsdRate = 5.75;
// The bare side multiplies by these constants, while ours relies on the rates that prepare stores
// for the day, so the two must agree. 100 EURO gives a TL value of 645.00.
constexpr double kEuroRate = 6.45;

/// The day's quick lines: 100,000 on the large size, fewer on the others.
int linesFor(const QString& size)
{
    // Any size text other than "large" and "medium", an empty one included, gets the 2,000 lines
    // of the last return.
    if (size == QLatin1String("large")) return 100000;
    if (size == QLatin1String("medium")) return 20000;
    return 2000;
}

// The generated lines, the bare sum and the transfer all use this one text. It must match the
// stored bileturu exactly, dotted capital İ included, or the bare sum finds no lines.
const QString kIncome = QStringLiteral("GELİR");

}  // namespace

// The bare statements share m_tr with written() and removeTransfer(), so one commitWrites() covers
// their inserts as well.
TicketOperations::TicketOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

QList<BenchOperation> TicketOperations::operations()
{
    return {counterTransfer()};
}

// Amounts are rounded to whole hundredths in SQL, so 1150.0000001 and 1150 both read as 115000.
// The row keys are left out because each run draws new ones, but the rows are ordered by them, so
// both sides must insert the currencies in the same order.
QString TicketOperations::written()
{
    return rowsText(m_db, m_tr,
                    QStringLiteral("select parabirimi, carikod, islemturu, round(tutar * 100), round(tltutari * 100) "
                                   "from kasa where sirketkodu = :s and islemtarihi = "
                                   ":d and carikod in ('TLALINAN', 'USDALINAN', 'EUROALINAN', 'POUDALINAN') order by "
                                   "kayitno"),
                    {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("d"), kDay}}, true);
}

// Deletes by the four account codes, so other cash rows of the same day stay. Running it on a day
// without a transfer deletes nothing.
void TicketOperations::removeTransfer()
{
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from kasa where sirketkodu = :s and islemtarihi = :d and carikod in "
                               "('TLALINAN', 'USDALINAN', 'EUROALINAN', 'POUDALINAN')"),
                {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("d"), kDay}});
    // Without this commit, ours, which does not work through m_tr, could still meet the earlier
    // transfer or wait on its deleted rows.
    m_tr.commitWrites();
}

BenchOperation TicketOperations::counterTransfer()
{
    BenchOperation op;
    op.name = QStringLiteral("counter_cash_transfer");
    op.caption = QStringLiteral("quick tickets: the day's income into the cash book");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Gelirleri Kasaya Aktar\" over a day of 100,000 quick lines (large size): the day's income read again "
        "per "
        "currency, the day's earlier transfer looked for and one cash row per currency written through the cash "
        "book's writer in one unit of work; bare: the four sums in one statement through the (company, day) "
        "index, the keys in one call and the cash rows inserted");
    op.prepare = [this] {
        const QString s = m_landmarks.company;
        const int kLines = linesFor(m_landmarks.size);
        const qint64 present = Query::scalar(m_db, m_tr,
                                             QStringLiteral("select count(*) from biletsatis where sirketkodu = :s "
                                                            "and kayittarihi = :d"),
                                             {{QStringLiteral("s"), s}, {QStringLiteral("d"), kDay}})
                                   .toLongLong();
        // The day's rates, once: a foreign row of the transfer is refused without them.
        ensureDayRates(m_db, m_tr, kDay, kUsdRate, kEuroRate);
        // Committed before the early return below, so newly stored rates are not left pending when
        // the day already has its lines.
        m_tr.commitWrites();
        // A day that already holds enough lines is left alone, which lets prepare run again
        // without adding to it.
        if (present >= kLines) return;
        // Income and expense lines, most in TL, some in each foreign currency.
        const qint64 first = m_db.genId(m_tr, QStringLiteral("AUTOINCABILETSATIS"), kLines) - kLines + 1;
        BareStatement& insert = m_bare.get(QStringLiteral(
            "insert into biletsatis (kayitno, sirketkodu, bileturu, biletno, biletadi, toplamyolcu, kayittarihi, "
            "tltutar, usdtutar, eurotutar, poundtutar, kullanici) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kLines; ++i) {
            // One line in five is an expense, so 2,000 lines hold 1,600 of income. The expense
            // lines make a sum that forgets the bileturu filter show up as a difference.
            const bool income = i % 5 != 0;
            const QVariantList v{first + i,
                                 s,
                                 income ? kIncome : QStringLiteral("GİDER"),
                                 QStringLiteral("B%1").arg(i),
                                 QStringLiteral("OTOBÜS %1").arg(i % 40),
                                 1.0,
                                 kDay,
                                 i % 4 == 0 ? 0.0 : 100.0 + i % 97,
                                 i % 7 == 0 ? 20.0 + i % 13 : 0.0,
                                 i % 11 == 0 ? 15.0 : 0.0,
                                 i % 53 == 0 ? 10.0 : 0.0,
                                 m_ctx.kullanici};
            // Binding is by position from 0, so the order of v must stay that of the column list
            // in the insert.
            for (int c = 0; c < v.size(); ++c) insert.bind(c, v.at(c));
            insert.execute();
        }
        m_tr.commitWrites();
    };
    op.beforeOurs = [this] { removeTransfer(); };
    op.ours = [this] {
        realestate::CounterTicketSale counter(m_db, m_ctx, shell::Rights::full());
        realestate::CounterDayTotals selected;
        // Only the kind is filled in. The amounts keep their defaults, because the transfer reads
        // the day's income again for itself.
        selected.kind = kIncome;
        const shell::RecordOutcome done = counter.transfer(selected, kIncome, kDay);
        require(done.done(), QStringLiteral("counter_cash_transfer: %1").arg(done.message));
    };
    // The rows must be read before removeTransfer() deletes them. Both steps stand outside the
    // timed call.
    op.afterOurs = [this] {
        m_oursResult = written();
        removeTransfer();
    };
    op.beforeBare = [this] { removeTransfer(); };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        BareStatement& sums = m_bare.single(
            QStringLiteral("select sum(tltutar), sum(usdtutar), sum(eurotutar), sum(poundtutar) from biletsatis where "
                           "sirketkodu = ? and kayittarihi = ? and bileturu = ?"),
            {s, kDay, kIncome});
        // The sums are copied out before the statement is closed, and their order is the index
        // order of the arrays below.
        const double values[] = {sums.number(0), sums.number(1), sums.number(2), sums.number(3)};
        sums.close();
        BareStatement& keys = m_bare.single(QStringLiteral("select gen_id(autoinckasa, 4) from rdb$database"), {});
        // Firebird's gen_id returns the value after the increase, so 1004 means that the keys 1001
        // to 1004 are reserved. Four are taken however many rows follow, and unused ones remain as
        // gaps.
        qint64 key = static_cast<qint64>(keys.number(0)) - 3;
        keys.close();
        const char* codes[] = {"TL", "USD", "EURO", "POUND"};
        // Each row's rate and TL value: TL as it is, USD and EURO at the day's rate, the pound without one.
        const QVariant usdRates[] = {QVariant(), kUsdRate, QVariant(), QVariant()};
        const QVariant euroRates[] = {QVariant(), QVariant(), kEuroRate, QVariant()};
        // A null entry leaves tltutari null, which is the pound's case. TL is multiplied by 1.0,
        // and 200 USD becomes 1150.00.
        const QVariant tlRates[] = {1.0, kUsdRate, kEuroRate, QVariant()};
        // These must be the codes that written() and removeTransfer() filter on. A row under
        // another code would be missing from the digest and stay in the table.
        const char* accounts[] = {"TLALINAN", "USDALINAN", "EUROALINAN", "POUDALINAN"};
        const QString dayText = kDay.toString(QStringLiteral("dd.MM.yyyy"));
        BareStatement& cash = m_bare.get(QStringLiteral(
            "insert into kasa (kayitno, sirketkodu, kasaadi, parabirimi, carikod, cariunvan, islemcinsi, islemturu, "
            "islemtarihi, tutar, tltutari, usdkuru, eurokuru, gelir, gider, aciklama, evrakturu, evrakkayitno, "
            "kullanici, degistirmetarihi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < 4; ++i) {
            // A currency without a positive sum gets no row. Written as a negation, the test skips
            // NaN too, and since key++ comes later a skipped currency uses up no key.
            if (!(values[i] > 0)) continue;
            const QString code = QString::fromLatin1(codes[i]);
            // The document key comes from the same transferKey() the program's class offers, so
            // the bare rows carry the key of this day and kind.
            const QVariantList v{key++,
                                 s,
                                 QStringLiteral("KASA"),
                                 code,
                                 QString::fromLatin1(accounts[i]),
                                 code + QStringLiteral(" ALINAN"),
                                 QStringLiteral("Nakit"),
                                 QStringLiteral("Gelir"),
                                 kDay,
                                 values[i],
                                 tlRates[i].isNull() ? QVariant() : QVariant(values[i] * tlRates[i].toDouble()),
                                 usdRates[i],
                                 euroRates[i],
                                 values[i],
                                 0.0,
                                 dayText + QStringLiteral(" Tarihli ") + code + QStringLiteral(" TAHSILATI"),
                                 QStringLiteral("KASA"),
                                 static_cast<double>(realestate::CounterTicketSale::transferKey(kDay, kIncome)),
                                 m_ctx.kullanici,
                                 QDate::currentDate()};
            for (int c = 0; c < v.size(); ++c) cash.bind(c, v.at(c));
            cash.execute();
        }
        // The commit belongs to the timed call, since making the rows permanent is part of the
        // work compared. It also has to precede the reading in afterBare.
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written();
        removeTransfer();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
