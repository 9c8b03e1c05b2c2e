/*
 * Builds two benchmark operations for cash vouchers, a save and a first screen, each pairing the
 * program's own path with hand-written statements for the same work. Nothing is measured here:
 * operations() returns lambdas that the runner calls later, and they capture this object, which
 * therefore has to outlive them. The save passes the key of its voucher from the run to the step
 * after it, where the voucher is deleted again so that the table does not grow from run to run.
 * Both sides share one transaction.
 */
#include "cashoperations.h"

#include "barekept.h"

#include "barestatement.h"
#include "cashposting.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "moneylists.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>

#include <memory>

namespace nor::bench {
namespace {

// Rows of a first screen: the dataset's first batch.
constexpr qint64 kFirstScreen = 200;

// Stops the benchmark with a DbError when a step gives no usable result, so that a run that did
// nothing is not reported as a quick one.
void expect(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected result").arg(QString::fromLatin1(what)));
}

// Turns a statement with named parameters into one with positional markers plus its values, in the
// order in which the parser lists the names. A name that is missing from the hash gets an invalid
// QVariant, without an error.
std::pair<QString, QVariantList> positional(const QString& sql, const QVariantHash& params)
{
    // The parser gives the names in capitals; the statement's own are in any case.
    QVariantHash byName;
    for (auto it = params.cbegin(); it != params.cend(); ++it) byName.insert(it.key().toUpper(), it.value());
    QStringList names;
    const QString text = Query::parseParameters(sql, names);
    QVariantList values;
    for (const QString& name : names) values << byName.value(name);
    return {text, values};
}

/// A cash receipt of the heavy account: 150 TL in, with its opposite row.
cashbank::CashBookRow receipt(const QString& account)
{
    cashbank::CashBookRow r;
    r.kasaadi = QStringLiteral("MERKEZ KASA");
    r.kasakodu = QStringLiteral("01");
    r.evrakno = QStringLiteral("BENCH-1");
    r.carikod = account;
    r.cariunvan = QStringLiteral("BENCH");
    r.islemturu = QStringLiteral("Gelir");
    r.islemcinsi = QStringLiteral("Nakit");
    r.parabirimi = QStringLiteral("TL");
    r.tutar = 150.0;
    r.karsihesap = QStringLiteral("E");
    // Midnight of the current day, the same form the bare side writes, so both store equal dates.
    r.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    return r;
}

}  // namespace

CashOperations::CashOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{}

QList<BenchOperation> CashOperations::operations()
{
    return {cashSave(), cashFirstScreen()};
}

BenchOperation CashOperations::cashSave()
{
    BenchOperation op;
    op.name = QStringLiteral("cash_save");
    op.caption = QStringLiteral("cash receipt save with its account and opposite rows");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: the cash posting in one unit of work; bare: the cash row, the document's account rows "
        "deleted and its two rows inserted, its bank rows deleted, the account's balance summed from its rows "
        "and written");
    const QString company = m_landmarks.company;
    const QString account = m_landmarks.heavyAccount;
    const cashbank::MoneyContext context{company, QStringLiteral("bench"), QDate::currentDate()};
    // Shared by the four lambdas below, which outlive this function. Zero means that there is no
    // voucher to clean up.
    auto saved = std::make_shared<qint64>(0);
    op.ours = [this, context, account, saved] {
        // The record goes in with key 0, and the key of the stored voucher is read from what
        // save() returns.
        cashbank::CashRecord record{0, {}, receipt(account)};
        *saved = cashbank::CashPosting(m_db, m_tr, context).save(record).kayitno;
        expect(*saved > 0, "cash_save");
    };
    // Takes the voucher back through the posting class as well, so its removal follows the same
    // code as its save. The test for zero skips this when no key was recorded.
    op.afterOurs = [this, context, saved] {
        if (*saved != 0) cashbank::CashPosting(m_db, m_tr, context).remove(*saved);
        *saved = 0;
        m_tr.commitWrites();
    };
    op.bare = [this, company, account, saved] {
        // One select draws all the keys: one for the cash row and two for the account rows. gen_id
        // returns the value after the step, so a ledger generator at 500 gives 502, and the rows
        // below take 501 and 502.
        BareStatement& keys = m_bare.get(
            QStringLiteral("select gen_id(autoinckasa, 1), gen_id(autoinccarihareket, 2) from rdb$database"));
        keys.execute();
        expect(keys.fetch() == 1, "cash_save keys");
        const qint64 key = static_cast<qint64>(keys.number(0));
        const qint64 ledgerKey = static_cast<qint64>(keys.number(1));
        *saved = key;
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        BareStatement& cash = m_bare.get(QStringLiteral(
            "insert into kasa (kayitno, kasaadi, kasakodu, evrakno, carikod, cariunvan, islemturu, islemtarihi, "
            "tutar, gelir, gider, islemcinsi, sirketkodu, evrakturu, parabirimi, kullanici, degistirmetarihi, kilit, "
            "karsihesap, usdkuru, eurokuru, tltutari, dolartutari, eurotutari) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Bound by position, so this list and the column list above have to change together. The
        // amount stands in both tutar and gelir with gider at 0, as it is money coming in; with
        // both rates at 1.0, the TL, dollar and euro amounts are all 150.
        const QVariantList cashValues{key,
                                      QStringLiteral("MERKEZ KASA"),
                                      QStringLiteral("01"),
                                      QStringLiteral("BENCH-1"),
                                      account,
                                      QStringLiteral("BENCH"),
                                      QStringLiteral("Gelir"),
                                      today,
                                      150.0,
                                      150.0,
                                      0.0,
                                      QStringLiteral("Nakit"),
                                      company,
                                      QStringLiteral("KASA"),
                                      QStringLiteral("TL"),
                                      QStringLiteral("bench"),
                                      today,
                                      QStringLiteral("H"),
                                      QStringLiteral("E"),
                                      1.0,
                                      1.0,
                                      150.0,
                                      150.0,
                                      150.0};
        for (int i = 0; i < cashValues.size(); ++i) cash.bind(i, cashValues.at(i));
        cash.execute();

        // The key is fresh from the generator, so there are normally no rows to find. The delete
        // is run all the same because it is one of the steps the note counts as the bare save.
        BareStatement& clear = m_bare.get(
            QStringLiteral("delete from cari_hareket where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?"));
        // The document key is bound as a double wherever evrakkayitno is compared or filled, while
        // kayitno itself gets the integer.
        clear.bind(0, static_cast<double>(key));
        clear.bind(1, company);
        clear.bind(2, QStringLiteral("KASA"));
        clear.execute();
        BareStatement& ledger = m_bare.get(QStringLiteral(
            "insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, cariunvan, islemturu, "
            "borc, alacak, parabirimi, evrakkayitno, evrakcinsi, vadetarihi, degistirmetarihi, kullanici, kilit) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Side 0 credits the account with 150 and side 1, the opposite row, debits it with 150.
        // Both sums rise by 150 and the balance, borc minus alacak, stays where it was.
        for (int side = 0; side < 2; ++side) {
            const QVariantList values{ledgerKey - 1 + side,
                                      company,
                                      QStringLiteral("BENCH-1"),
                                      today,
                                      account,
                                      QStringLiteral("BENCH"),
                                      side == 0 ? QStringLiteral("Nakit") : QStringLiteral("C.Hareket"),
                                      side == 0 ? 0.0 : 150.0,
                                      side == 0 ? 150.0 : 0.0,
                                      QStringLiteral("TL"),
                                      static_cast<double>(key),
                                      QStringLiteral("KASA"),
                                      today,
                                      today,
                                      QStringLiteral("bench"),
                                      QStringLiteral("H")};
            for (int i = 0; i < values.size(); ++i) ledger.bind(i, values.at(i));
            ledger.execute();
        }
        BareStatement& bank = m_bare.get(
            QStringLiteral("delete from banka where evrakkayitno = ? and sirketkodu = ? and evrakcinsi = ?"));
        bank.bind(0, static_cast<double>(key));
        bank.bind(1, company);
        bank.bind(2, QStringLiteral("KASA"));
        bank.execute();

        // Has to follow the two inserts, or the sums would lack the new rows.
        BareStatement& sums = m_bare.get(kept::kAccountSums);
        const QVariantList values = kept::twice({company, account, QStringLiteral("TL")});
        for (int i = 0; i < values.size(); ++i) sums.bind(i, values.at(i));
        sums.execute();
        expect(sums.fetch() == 1, "cash_save balance");
        const double borc = sums.number(0);
        const double alacak = sums.number(1);
        // The account is bound before the company here, the reverse of their order in the sums
        // above.
        BareStatement& balance = m_bare.get(QStringLiteral(
            "update firmalar set borc = ?, alacak = ?, bakiye = ? where carikod = ? and sirketkodu = ?"));
        balance.bind(0, borc);
        balance.bind(1, alacak);
        balance.bind(2, borc - alacak);
        balance.bind(3, account);
        balance.bind(4, company);
        balance.execute();
        m_tr.commitWrites();
    };
    // Removes the bare voucher with plain deletes: first the account rows, found by document key,
    // company and kind, then the cash row by its own key. The commit makes the table ready for the
    // next run.
    op.afterBare = [this, company, saved] {
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from cari_hareket where evrakkayitno = :k and sirketkodu = :s and "
                                   "evrakcinsi = 'KASA'"),
                    {{QStringLiteral("k"), static_cast<double>(*saved)}, {QStringLiteral("s"), company}});
        Query::exec(m_db, m_tr, QStringLiteral("delete from kasa where kayitno = :k"), {{QStringLiteral("k"), *saved}});
        m_tr.commitWrites();
        *saved = 0;
    };
    return op;
}

BenchOperation CashOperations::cashFirstScreen()
{
    BenchOperation op;
    op.name = QStringLiteral("cash_first_screen");
    op.caption = QStringLiteral("cash window first screen");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    // The list object is needed just to produce the statement, which the lambdas copy; both sides
    // thus run the same select with the same parameters.
    const cashbank::MoneyLists lists(cashbank::MoneyLists::Book::Cash,
                                     {m_landmarks.company, QStringLiteral("bench"), QDate::currentDate()}, false);
    const columns::ListStatement statement = lists.first(false);
    op.ours = [this, statement] {
        Dataset list(m_db, m_tr);
        statement.openIn(list);
        expect(list.rowCount() > 0, "cash_first_screen (ours)");
    };
    // Converted once here and not inside the lambda, so the bare runs do not pay for parsing the
    // names.
    const auto [text, values] = positional(statement.sql, statement.params);
    op.bare = [this, text, values] {
        // Fetches at most one first batch, 200 rows, to match what the dataset loads on opening.
        // An empty list counts as a failure, since there would be nothing to compare.
        expect(m_bare.select(text, values, kFirstScreen) > 0, "cash_first_screen (bare)");
    };
    return op;
}

}  // namespace nor::bench
