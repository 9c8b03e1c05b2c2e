/*
 * Fills the chart of accounts and the journal lines of a generated database in one pass. The chart
 * is built once in memory and written for each company; its lowest-level accounts then serve as
 * the pool the voucher lines draw from. Amounts are split in whole kuruş, so both sides of a
 * voucher agree exactly. Keys are counted here from 1, and the database's key generators are moved
 * on only at the end, after the rows are committed.
 */
#include "ledgergenerator.h"

#include "database.h"
#include "decimal.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

#include <algorithm>

namespace nor::bench {
namespace {

// Journal lines written between two commits, which bounds the work held in one transaction.
constexpr qint64 kCommitEvery = 50000;

struct MainAccount {
    const char* code;
    const char* name;
};

// Main accounts of the uniform chart the generated firms post to.
const MainAccount kMains[] = {
    {"100", "KASA"},
    {"101", "ALINAN ÇEKLER"},
    {"102", "BANKALAR"},
    {"120", "ALICILAR"},
    {"121", "ALACAK SENETLERİ"},
    {"153", "TİCARİ MALLAR"},
    {"191", "İNDİRİLECEK KDV"},
    {"255", "DEMİRBAŞLAR"},
    {"320", "SATICILAR"},
    {"321", "BORÇ SENETLERİ"},
    {"335", "PERSONELE BORÇLAR"},
    {"360", "ÖDENECEK VERGİ VE FONLAR"},
    {"391", "HESAPLANAN KDV"},
    {"500", "SERMAYE"},
    {"600", "YURT İÇİ SATIŞLAR"},
    {"610", "SATIŞTAN İADELER"},
    {"621", "SATILAN TİCARİ MALLAR MALİYETİ"},
    {"760", "PAZARLAMA SATIŞ VE DAĞITIM GİDERLERİ"},
    {"770", "GENEL YÖNETİM GİDERLERİ"},
    {"780", "FİNANSMAN GİDERLERİ"},
};
constexpr int kMainCount = static_cast<int>(std::size(kMains));
constexpr int kSubsPerMain = 5;

// One row of the chart. main is the code of the top account above it; a main account carries its
// own code there.
struct Account {
    QString code, name, main;
};

}  // namespace

// Keeps references to the database, the sizes and the random source, so all three must outlive the
// generator. Draws advance the caller's random sequence.
LedgerGenerator::LedgerGenerator(Database& db, const BenchSize& size, TurkishNames::Random& random, QDate firstDay,
                                 int days)
    : m_db(db), m_size(size), m_random(random), m_firstDay(firstDay), m_days(days)
{}

// The company and share lists are read by the same index, so each company needs a share. The first
// company is the busy one that gets the heavy account's lines.
qint64 LedgerGenerator::run()
{
    Transaction& tr = m_db.defaultTransaction();
    const QStringList& companies = BenchSize::companies();
    const QList<int>& shares = BenchSize::companyShares();

    // The chart: every company the same main accounts, five sub-accounts
    // each and the leaves below them; the lines post to the leaves.
    const int leavesPerSub =
        std::max(1, (m_size.chartAccounts - kMainCount * (1 + kSubsPerMain)) / (kMainCount * kSubsPerMain));
    // With chartAccounts at 1,120 the division above gives (1,120 - 120) / 100 = 10 leaves per
    // sub-account. A small setting still gives one leaf each, so the pool is never empty.
    QList<Account> leaves;
    QList<Account> chart;
    for (const MainAccount& m : kMains) {
        const QString main = QString::fromLatin1(m.code);
        // The names hold Turkish letters and are decoded as UTF-8; the codes are plain digits, for
        // which Latin-1 is enough.
        const QString name = QString::fromUtf8(m.name);
        chart.append({main, name, main});
        for (int s = 1; s <= kSubsPerMain; ++s) {
            const QString sub = main + QStringLiteral(".%1").arg(s, 2, 10, QLatin1Char('0'));
            chart.append({sub, name + QStringLiteral(" %1").arg(s), main});
            for (int l = 1; l <= leavesPerSub; ++l) {
                // Main 120, sub-account 1 and leaf 1 give "120.01.001", the form kHeavyAccount is
                // written in. Changing a field width here would break the search for it below.
                const Account leaf{sub + QStringLiteral(".%1").arg(l, 3, 10, QLatin1Char('0')),
                                   name + QStringLiteral(" %1.%2").arg(s).arg(l), main};
                chart.append(leaf);
                leaves.append(leaf);
            }
        }
    }
    qint64 chartKey = 0;
    {
        Query q(m_db, tr);
        q.prepare(
            QStringLiteral("insert into HESAPPLANI (KAYITNO, SIRKETKODU, MUHASEBEKODU, HESAPADI, ANAHESAPKODU, "
                           "HESAPTIPI) values (?, ?, ?, ?, ?, ?)"));
        for (const QString& company : companies)
            for (const Account& a : chart) {
                q.bind(0, ++chartKey);
                q.bind(1, company);
                q.bind(2, a.code);
                q.bind(3, a.name);
                q.bind(4, a.main);
                // Two dots in the code mark a leaf, as in "120.01.001"; main accounts and
                // sub-accounts have fewer.
                q.bind(5, a.code.count(QLatin1Char('.')) == 2 ? QStringLiteral("MUAVİN") : QStringLiteral("ANA"));
                q.execute();
            }
        tr.commitWrites();
    }
    // Index of the heavy account in the pool. It is always found, since each sub-account has a
    // leaf 001; a miss would give an index past the end.
    const int heavy = static_cast<int>(
        std::find_if(leaves.cbegin(), leaves.cend(), [](const Account& a) { return a.code == kHeavyAccount; }) -
        leaves.cbegin());

    // Vouchers per company in date order, two to six lines each, the debit
    // and credit sides equal to the kuruş. Every few vouchers of the busy
    // company post to the heavy account, until it has its lines.
    Query insert(m_db, tr);
    // Bind indexes count only the question marks, not the literals: EVRAKTURU is fixed text, so
    // index 12 is EVRAKNO.
    insert.prepare(QStringLiteral(
        "insert into GMUHASEBE1 (KAYITNO, SIRKETKODU, FISTARIHI, FISNO, YEVMIYENO, HESAPKODU, HESAPACIKLAMASI, "
        "ANAHESAPKODU, ACIKLAMA, BORC, ALACAK, FISTURU, EVRAKTURU, EVRAKNO, EVRAKSIRANO, KULLANICI, "
        "DEGISTIRMETARIHI, DONEMKILIDI, KILIT) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'GM', ?, ?, 'BENCH', ?, "
        "'H', 'H')"));
    // MAHSUP fills three of the five slots, so an even draw picks it about three times in five.
    static const char* const kinds[] = {"MAHSUP", "MAHSUP", "MAHSUP", "TAHSİL", "TEDİYE"};
    qint64 key = 0, sinceCommit = 0;
    for (int c = 0; c < companies.size(); ++c) {
        const qint64 lines = m_size.voucherLines * shares.at(c) / 100;
        // Vouchers average four lines. For 600,000 lines that makes 150,000 vouchers, and with
        // heavyVoucherLines at 10,000 every 15th of them posts to the heavy account.
        const qint64 vouchers = std::max<qint64>(1, lines / 4);
        const qint64 heavyEvery = c == 0 ? std::max<qint64>(1, vouchers / std::max(1, m_size.heavyVoucherLines)) : 0;
        qint64 written = 0, fisno = 0, heavyLeft = c == 0 ? m_size.heavyVoucherLines : 0;
        // The line limit is checked only between vouchers, so the last one is finished and may go
        // a few lines over.
        for (qint64 v = 0; v < vouchers && written < lines; ++v) {
            // Spreads the vouchers evenly and in ascending order over the days: with 3,650 days,
            // voucher 75,000 of 150,000 falls on day 1,825.
            const int day = static_cast<int>(v * m_days / vouchers);
            const QDateTime date(m_firstDay.addDays(day), QTime(0, 0));
            const QString journal = QString::number(v + 1).rightJustified(10, QLatin1Char('0'));
            const int count = 2 + TurkishNames::below(m_random, 5);
            const QString kind = QString::fromUtf8(kinds[TurkishNames::below(m_random, 5)]);
            // One side carries the total, the other its parts.
            const qint64 total = toKurus(TurkishNames::amount(m_random, 4000.0, 1.4));
            qint64 left = total;
            for (int i = 0; i < count; ++i) {
                // Drawn even when the heavy account replaces it, so the random sequence stays the
                // same whether or not it does.
                int a = TurkishNames::below(m_random, static_cast<int>(leaves.size()));
                if (i == 0 && heavyLeft > 0 && v % heavyEvery == 0) {
                    a = heavy;
                    --heavyLeft;
                }
                const Account& acc = leaves.at(a);
                qint64 part = 0;
                // A total of 10,000 over three lines: the first is the debit, the second takes
                // 10,000 / 2 plus a draw, say 5,040, and the last takes the remaining 4,960.
                if (i > 0)
                    part = i + 1 == count
                               ? left
                               : std::max<qint64>(1, left / (count - i) + TurkishNames::below(m_random, 100));
                // The added draw can exceed what is left of a small total; the cap keeps the
                // credits equal to the debit, and later lines may then get 0.
                part = std::min(part, left);
                if (i > 0) left -= part;
                const bool debit = i == 0;
                insert.bind(0, ++key);
                insert.bind(1, companies.at(c));
                insert.bind(2, date);
                // FISNO rises with each line, while the lines of a voucher share one journal
                // number.
                insert.bind(3, QString::number(++fisno));
                insert.bind(4, journal);
                insert.bind(5, acc.code);
                insert.bind(6, acc.name);
                insert.bind(7, acc.main);
                insert.bind(8, date.toString(QStringLiteral("dd.MM.yyyy ")) + journal + QLatin1Char(' ') + acc.name);
                insert.bind(9, debit ? fromKurus(total) : 0.0);
                insert.bind(10, debit ? 0.0 : fromKurus(part));
                insert.bind(11, kind);
                insert.bind(12, QString::number(key));
                insert.bind(13, double(i + 1));
                insert.bind(14, date);
                insert.execute();
                ++written;
                // The count runs on across vouchers and companies, so a commit can fall inside a
                // voucher. Progress is reported only here.
                if (++sinceCommit >= kCommitEvery) {
                    tr.commitWrites();
                    sinceCommit = 0;
                    if (m_progress) m_progress(QStringLiteral("muhasebe fişleri"), key, m_size.voucherLines);
                }
            }
        }
    }
    tr.commitWrites();
    // Moves each generator on by the number of rows written, so that keys drawn later follow
    // these. The step is an int, which limits the row count.
    if (chartKey > 0) m_db.genId(tr, QStringLiteral("AUTOINCHESAPPLANI"), static_cast<int>(chartKey));
    if (key > 0) m_db.genId(tr, QStringLiteral("AUTOINCGMUHASEBE1"), static_cast<int>(key));
    tr.commitWrites();
    return key;
}

}  // namespace nor::bench
