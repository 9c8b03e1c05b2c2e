/*
 * Builds two timed comparisons, a payroll copied to another period and an attendance device
 * import, each with one side run through the program's own classes and one written as plain
 * statements. Each operation is a bundle of closures: the preparation fills or reuses source data,
 * the two sides write the same kind of rows, and the step after each side reads a result string
 * before deleting what that side wrote. Both sides share one database connection and one
 * transaction, and each commits its own writes. Rows are recognised by fixed marks, so cleaning up
 * also covers the leftovers of an interrupted run. The source payrolls and the device file are
 * kept and rebuilt only when their counts differ from the expected ones.
 */
#include "payrolloperations.h"

#include "accountbalance.h"
#include "database.h"
#include "dberror.h"
#include "deviceimport.h"
#include "payrollbook.h"
#include "payrollcalculation.h"
#include "personnelrecords.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <cmath>
#include <memory>

namespace nor::bench {
namespace {

// The two period marks separate the standing source payrolls from the copies. Cleaning up deletes
// by the target mark alone, so the two must stay different or the source would be deleted with the
// copies.
const QString kSource = QStringLiteral("BENCH-01");
const QString kTarget = QStringLiteral("BENCH-02");
// Serves twice: as the name of the event table in the device file and as the value of
// aktarmakaynagi by which the imported attendance rows are found and deleted.
const QString kEvents = QStringLiteral("PER_GIRISCIKIS");

// Turns a failed check into a DbError, so a side that did less than its full work ends in an error
// instead of a time. The text names the step that failed.
void expect(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected result").arg(QString::fromLatin1(what)));
}

// Sets just the company and the user. The plain payroll side writes the same "bench" user into its
// account rows.
shell::LoginContext login(const BenchLandmarks& landmarks)
{
    shell::LoginContext ctx;
    ctx.aktifsirketkodu = landmarks.company;
    ctx.kullanici = QStringLiteral("bench");
    return ctx;
}

}  // namespace

PayrollOperations::PayrollOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{}

QList<BenchOperation> PayrollOperations::operations()
{
    return {payrollCopy(), deviceImport()};
}

// Puts the device file in the folder of the benchmark database, where a later run finds it again
// and can reuse it.
QString PayrollOperations::devicePath() const
{
    return QFileInfo(m_landmarks.databasePath).dir().filePath(QStringLiteral("bench_attendance_events.fdb"));
}

// Leaves the source payrolls alone when their number is exactly kEmployees; with any other count
// it deletes them all and builds them anew. Only the count is compared, so after a change to the
// generated values the old rows must be deleted by hand to take effect.
void PayrollOperations::preparePayrolls()
{
    const QString company = m_landmarks.company;
    const qint64 have = Query::scalar(m_db, m_tr,
                                      QStringLiteral("select count(*) from bodro where sirketkodu = :c and "
                                                     "aitoldugudonem = :p"),
                                      {{QStringLiteral("c"), company}, {QStringLiteral("p"), kSource}})
                            .toLongLong();
    if (have == kEmployees) return;
    Query::exec(m_db, m_tr, QStringLiteral("delete from bodro where sirketkodu = :c and aitoldugudonem = :p"),
                {{QStringLiteral("c"), company}, {QStringLiteral("p"), kSource}});
    QStringList accounts;
    {
        // The order by firma_kodu makes the choice of accounts repeatable. Accounts without a
        // carikod are left out, as the account rows and the balance update go by that code.
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select first 2000 carikod from firmalar where sirketkodu = :c and carikod is not null "
                           "order by firma_kodu"));
        q.bind(QStringLiteral("c"), company);
        q.execute();
        while (q.next()) accounts << q.value(0).toString();
    }
    expect(!accounts.isEmpty(), "payroll accounts");
    personnel::PayrollBook book(m_db, m_tr, login(m_landmarks), shell::Rights::full(),
                                personnel::PayrollParameters::defaults());
    // The defaults are taken once and copied for each employee, so a value set for one does not
    // carry over to the next.
    columns::RecordValues base;
    expect(book.newRow(base).done(), "payroll defaults");
    for (int i = 0; i < kEmployees; ++i) {
        columns::RecordValues row = base;
        // Padded to four digits: i = 0 gives B0001 and i = 41 gives B0042.
        row.set(QStringLiteral("CALISANNO"), QStringLiteral("B%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        row.set(QStringLiteral("ADISOYADI"), QStringLiteral("PERSONEL %1").arg(i + 1));
        // Accounts are dealt out in turn and start again when there are fewer accounts than
        // employees. With 500 accounts, employees 0, 500 and 1000 share the first, so one account
        // can receive several payroll rows.
        row.set(QStringLiteral("CARIKODU"), accounts.at(i % accounts.size()));
        row.set(QStringLiteral("AITOLDUGUDONEM"), kSource);
        // The wage runs from 29.55 to 78.55 and the days from 24 to 30, on cycles of 50 and 7. For
        // i = 57 the wage is 29.55 + 7 = 36.55 and the days are 30 - 1 = 29.
        row.set(QStringLiteral("YEVMIYESI"), 29.55 + (i % 50));
        row.set(QStringLiteral("AYLIKCALISILANGUNSAYISI"), 30.0 - (i % 7));
        // The calculation has to come before the insert: the plain side of the copy does not
        // calculate, it takes the net pay from the stored row.
        expect(personnel::computePayrollRow(row, personnel::PayrollParameters::defaults(), false).ok(), "payroll");
        personnel::payrollRecords().insert(m_db, m_tr, m_db.genId(m_tr, QStringLiteral("AUTOINCBODRO")), row);
    }
    m_tr.commitWrites();
}

// Deletes the copied payrolls with their account rows and then refreshes the balances of the
// accounts concerned. The account codes must be collected first, because they are read from the
// very rows that the next statement deletes. When there are no copies the list is empty and the
// deletes match nothing.
void PayrollOperations::removeCopies()
{
    const QString company = m_landmarks.company;
    QStringList accounts;
    {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select distinct carikod from cari_hareket where sirketkodu = :c and evrakno = :p and "
                           "evrakcinsi = 'CH' and ozelkod1 = 'BODRO'"));
        q.bind(QStringLiteral("c"), company);
        q.bind(QStringLiteral("p"), kTarget);
        q.execute();
        while (q.next()) accounts << q.value(0).toString();
    }
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from cari_hareket where sirketkodu = :c and evrakno = :p and evrakcinsi = 'CH' "
                               "and ozelkod1 = 'BODRO'"),
                {{QStringLiteral("c"), company}, {QStringLiteral("p"), kTarget}});
    Query::exec(m_db, m_tr, QStringLiteral("delete from bodro where sirketkodu = :c and aitoldugudonem = :p"),
                {{QStringLiteral("c"), company}, {QStringLiteral("p"), kTarget}});
    // One pass over the company's unfolded deltas for all the accounts, as the payroll copy itself refreshes them.
    QList<accounts::AccountRef> refs;
    for (const QString& a : accounts) refs << accounts::AccountRef{company, a};
    accounts::AccountBalance(m_db, m_tr).refreshAll(refs);
    m_tr.commitWrites();
}

// Both sides start from the same source payrolls and write under the target period. The step after
// each side removes the copies, so the second side does not meet the rows or balances of the
// first.
BenchOperation PayrollOperations::payrollCopy()
{
    BenchOperation op;
    op.name = QStringLiteral("payroll_copy");
    op.caption = QStringLiteral("payroll of 2,000 employees copied to the next month with their account rows");
    op.goalRatio = 2.0;
    op.largeLimitMs = 10000;
    op.note = QStringLiteral(
        "ours: the copy to another period in one unit of work; bare: the listed payrolls read, each inserted with "
        "the new period and its account row, and each account's balance summed from its rows and written");
    const QString company = m_landmarks.company;
    op.prepare = [this] {
        // A run stopped part-way may have left its copies.
        removeCopies();
        preparePayrolls();
    };
    // Held by value in the closure, since it is used after this method has returned. The order by
    // kayitno is the same as in the plain side, so both go through the payrolls in one order.
    const columns::ListStatement listed{
        QStringLiteral("select * from bodro where sirketkodu = :c and aitoldugudonem = :p order by kayitno"),
        {{QStringLiteral("c"), company}, {QStringLiteral("p"), kSource}}};
    op.ours = [this, listed] {
        personnel::PayrollBook book(m_db, m_tr, login(m_landmarks), shell::Rights::full(),
                                    personnel::PayrollParameters::defaults());
        const shell::RecordOutcome copied =
            book.copyToPeriod(listed, {QStringLiteral("02"), QStringLiteral("2025"), kTarget, QStringLiteral("E")});
        // The outcome's key is checked against the number of employees, not against a record key,
        // so a copy that left some payrolls out fails here.
        expect(copied.done() && copied.key == kEmployees, "payroll_copy (ours)");
    };
    op.bare = [this, company] {
        // The payroll's columns but the key, in the list's order.
        const QList<columns::TableColumn>& all = personnel::payrollRecords().columns();
        QStringList names, marks;
        // Position in names is the position in the select list, in Copy::values and, moved up by
        // one for the key, in the insert's parameters. Every loop over the columns must therefore
        // skip the key column in the same way.
        for (const columns::TableColumn& c : all) {
            if (c.type == columns::ColumnType::Key) continue;
            names << c.name;
            marks << QStringLiteral("?");
        }
        BareStatement& source = m_bare.get(QStringLiteral("select %1 from bodro where sirketkodu = ? and "
                                                          "aitoldugudonem = ? order by kayitno")
                                               .arg(names.join(QStringLiteral(", "))));
        source.bind(0, company);
        source.bind(1, kSource);
        source.execute();
        struct Copy {
            QVariantList values;
            QString account, name;
            double net;
        };
        // The whole source is read into memory before the first insert. The number of rows is then
        // known for reserving keys, and the cursor is closed before the same table is written.
        QList<Copy> copies;
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        // Looked up once by name, as the position depends on the column list. The three columns
        // must be present there, for indexOf gives -1 for an unknown name and that is no valid
        // position in the values.
        const int account = int(names.indexOf(QStringLiteral("CARIKODU")));
        const int title = int(names.indexOf(QStringLiteral("ADISOYADI")));
        const int net = int(names.indexOf(QStringLiteral("TEDIYEEDILECEKUCRET")));
        while (source.fetchOne()) {
            Copy c;
            // Counts the selected columns only, so it is raised at the end of the loop and not for
            // the skipped key. Raising it for the key as well would shift every later value into
            // its neighbour's column.
            int i = 0;
            for (const columns::TableColumn& col : all) {
                if (col.type == columns::ColumnType::Key) continue;
                // Null is tested before the type, so an empty column is copied as null and not as
                // a zero or an empty text.
                if (source.isNull(i))
                    c.values << QVariant();
                else if (col.type == columns::ColumnType::Number)
                    c.values << source.number(i);
                else if (col.type == columns::ColumnType::Date)
                    c.values << QDateTime(source.date(i), QTime(0, 0));
                else
                    c.values << source.text(i);
                ++i;
            }
            // Overwrites a value in place, which keeps the order of the parameters. The column
            // must be among the selected names.
            const auto set = [&](const char* column, const QVariant& v) {
                c.values[names.indexOf(QString::fromLatin1(column))] = v;
            };
            set("BODROAYI", QStringLiteral("02"));
            set("BODROYILI", QStringLiteral("2025"));
            set("AITOLDUGUDONEM", kTarget);
            set("OZELKOD1", QStringLiteral("E"));
            set("ISLEMTARIHI", today);
            c.account = c.values.at(account).toString();
            c.name = c.values.at(title).toString();
            c.net = c.values.at(net).toDouble();
            copies << c;
        }
        source.close();
        const int n = int(copies.size());
        // The step of gen_id is no parameter the server can type: it goes into the text.
        BareStatement& keys = m_bare.get(
            QStringLiteral("select gen_id(autoincbodro, %1), gen_id(autoinccarihareket, %1) from rdb$database").arg(n));
        keys.execute();
        expect(keys.fetch() == 1, "payroll_copy keys");
        // gen_id adds its step and returns the new value, the last key of the reserved block. With
        // n = 2000 and 7000 returned, the counter starts at 5000 and the rows get 5001 to 7000. It
        // is raised before each use, so the first key is not one already given out.
        qint64 payrollKey = static_cast<qint64>(keys.number(0)) - n;
        qint64 ledgerKey = static_cast<qint64>(keys.number(1)) - n;
        // The key is the first parameter, which is why the copied values are bound from position
        // 1.
        BareStatement& insert =
            m_bare.get(QStringLiteral("insert into bodro (kayitno, %1) values (?, %2)")
                           .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        BareStatement& ledger = m_bare.get(QStringLiteral(
            "insert into cari_hareket (kayitno, sirketkodu, evrakkayitno, evrakcinsi, degistirmetarihi, kullanici, "
            "kilit, evrakno, carikod, cariunvan, islemturu, parabirimi, ekaciklama, ozelkod1, borc, alacak, "
            "islemtarihi, vadetarihi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QStringList touched;
        for (const Copy& c : copies) {
            ++payrollKey;
            insert.bind(0, payrollKey);
            for (int i = 0; i < c.values.size(); ++i) insert.bind(i + 1, c.values.at(i));
            insert.execute();
            // The values stand in the order of the ledger statement's columns. The payroll key has
            // already been raised for this row, so evrakkayitno points to the payroll just
            // inserted. The net pay goes to alacak and borc stays 0. The two marks, the target
            // period in evrakno and BODRO in ozelkod1, together with CH are what removeCopies
            // searches for.
            const QVariantList row{++ledgerKey,
                                   company,
                                   static_cast<double>(payrollKey),
                                   QStringLiteral("CH"),
                                   today,
                                   QStringLiteral("bench"),
                                   QStringLiteral("H"),
                                   kTarget,
                                   c.account,
                                   c.name,
                                   QStringLiteral("C.Hareket"),
                                   QStringLiteral("TL"),
                                   QStringLiteral("02-2025"),
                                   QStringLiteral("BODRO"),
                                   0.0,
                                   c.net,
                                   today,
                                   today};
            for (int i = 0; i < row.size(); ++i) ledger.bind(i, row.at(i));
            ledger.execute();
            // Keeps each account once, so that an account shared by several employees is summed a
            // single time, after all its rows are in.
            if (!touched.contains(c.account)) touched << c.account;
        }
        // Sums all the account's TL rows, not just the new ones, because the update below replaces
        // the stored balance instead of adding to it.
        BareStatement& sums = m_bare.get(QStringLiteral(
            "select sum(borc), sum(alacak) from cari_hareket where carikod = ? and sirketkodu = ? and parabirimi = ?"));
        BareStatement& balance = m_bare.get(QStringLiteral(
            "update firmalar set borc = ?, alacak = ?, bakiye = ? where carikod = ? and sirketkodu = ?"));
        for (const QString& a : touched) {
            sums.bind(0, a);
            sums.bind(1, company);
            sums.bind(2, QStringLiteral("TL"));
            sums.execute();
            expect(sums.fetch() == 1, "payroll_copy balance");
            // The account has at least the row inserted above, so the sums cover one row or more.
            // The balance is borc less alacak: 100 and 250 give -150.
            const double borc = sums.number(0), alacak = sums.number(1);
            sums.close();
            balance.bind(0, borc);
            balance.bind(1, alacak);
            balance.bind(2, borc - alacak);
            balance.bind(3, a);
            balance.bind(4, company);
            balance.execute();
        }
        // One commit for payrolls, account rows and balances together; the prepared statements run
        // in this same transaction.
        m_tr.commitWrites();
    };
    const auto result = [this, company] {
        return QStringList{Query::scalar(m_db, m_tr,
                                         QStringLiteral("select count(*) from bodro where sirketkodu = :c and "
                                                        "aitoldugudonem = :p"),
                                         {{QStringLiteral("c"), company}, {QStringLiteral("p"), kTarget}})
                               .toString(),
                           Query::scalar(m_db, m_tr,
                                         QStringLiteral("select count(*), sum(round(alacak * 100)) from cari_hareket "
                                                        "where sirketkodu = :c and evrakno = :p and ozelkod1 = "
                                                        "'BODRO'"),
                                         {{QStringLiteral("c"), company}, {QStringLiteral("p"), kTarget}})
                               .toString()}
            .join(QLatin1Char('|'));
    };
    // The closures outlive this method, so the result lives in a shared string: the step after the
    // side fills it and the reader returns it later. Until that step has run it is empty.
    auto oursResult = std::make_shared<QString>();
    auto bareResult = std::make_shared<QString>();
    // The result has to be read before the copies are removed, as it is taken from those rows.
    op.afterOurs = [this, result, oursResult] {
        *oursResult = result();
        removeCopies();
    };
    op.afterBare = [this, result, bareResult] {
        *bareResult = result();
        removeCopies();
    };
    op.oursResult = [oursResult] { return *oursResult; };
    op.bareResult = [bareResult] { return *bareResult; };
    return op;
}

// Prepares both ends of the import: the cards in the benchmark database and the file of events.
// Each is rebuilt only when its count is wrong, while imported attendance rows left from an
// earlier run are deleted every time.
void PayrollOperations::prepareDevice()
{
    const QString company = m_landmarks.company;
    // The cards the device's readings belong to.
    const qint64 cards = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select count(*) from ekbilgi where sirketkodu = :c and uyeno "
                                                      "starting with 'K'"),
                                       {{QStringLiteral("c"), company}})
                             .toLongLong();
    if (cards != kCards) {
        // The prefix K belongs to these cards: with a wrong count, every card of the company whose
        // number starts with it is deleted before the new ones go in.
        Query::exec(m_db, m_tr, QStringLiteral("delete from ekbilgi where sirketkodu = :c and uyeno starting with 'K'"),
                    {{QStringLiteral("c"), company}});
        Query ins(m_db, m_tr);
        ins.prepare(
            QStringLiteral("insert into ekbilgi (kayitno, sirketkodu, uyeno, adsoyad, yevmiyesi, departman) "
                           "values (gen_id(autoincekbilgi, 1), ?, ?, ?, ?, ?)"));
        // Card numbers are built as in the event rows further down, and the two must agree or the
        // readings find no card. For i = 41 the card is K0041 with a wage of 50 + 1 = 51; wages
        // run from 50 to 89.
        for (int i = 1; i <= kCards; ++i) {
            ins.bind(0, company);
            ins.bind(1, QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')));
            ins.bind(2, QStringLiteral("PERSONEL K%1").arg(i));
            ins.bind(3, 50.0 + i % 40);
            ins.bind(4, QStringLiteral("ÜRETİM"));
            ins.execute();
        }
    }
    Query::exec(m_db, m_tr, QStringLiteral("delete from personeltakip where sirketkodu = :c and aktarmakaynagi = :s"),
                {{QStringLiteral("c"), company}, {QStringLiteral("s"), kEvents}});
    m_tr.commitWrites();

    const QString path = devicePath();
    ConnectParams params = m_db.params();
    // The event table has a DATE column beside a TIMESTAMP. In dialect 3 DATE holds the day alone,
    // whereas in dialect 1 it would carry a time too.
    params.dialect = 3;
    params.pageBuffers = 0;
    if (QFileInfo::exists(path)) {
        Database device;
        device.attach(path, params);
        const qint64 events =
            Query::scalar(device, device.defaultTransaction(), QStringLiteral("select count(*) from PER_GIRISCIKIS"))
                .toLongLong();
        device.detach();
        // Two events for each card and day; 2LL makes the product 64 bits wide like the count. The
        // connection is already detached here, so that the file can be removed when the number
        // differs.
        if (events == 2LL * kCards * kEventDays) return;
        QFile::remove(path);
    }
    Database device;
    device.create(path, params);
    Transaction& tr = device.defaultTransaction();
    tr.ensureActive();
    device.executeImmediate(tr, QStringLiteral("CREATE TABLE PER_GIRISCIKIS (PGC_ID INTEGER NOT NULL, KARTID "
                                               "VARCHAR(50), TARIHSAAT TIMESTAMP, GUN DATE, GC CHAR(1))"));
    // The table must be committed before the insert is prepared, since Firebird makes a new table
    // usable only after the commit. The events are committed together at the end, so a fill that
    // stops part-way leaves no rows and the next run's count rejects the file.
    tr.commitWrites();
    Query ins(device, tr);
    ins.prepare(
        QStringLiteral("insert into PER_GIRISCIKIS (PGC_ID, KARTID, TARIHSAAT, GUN, GC) values (?, ?, ?, ?, ?)"));
    // The fixed seed makes a rebuilt file hold the same times as the one before.
    QRandomGenerator random(54);
    int id = 0;
    const QDate first(2025, 1, 1);
    for (int d = 0; d < kEventDays; ++d) {
        const QDate day = first.addDays(d);
        for (int c = 1; c <= kCards; ++c) {
            const QString card = QStringLiteral("K%1").arg(c, 4, 10, QLatin1Char('0'));
            for (int e = 0; e < 2; ++e) {
                // bounded(7200) gives 0 to 7199 seconds, so the entry falls between 07:00:00 and
                // 08:59:59 and the exit between 16:00:00 and 17:59:59. The entry thus precedes the
                // exit on the same day, which pairing by time relies on.
                const QTime at = QTime(e == 0 ? 7 : 16, 0).addSecs(random.bounded(7200));
                ins.bind(0, ++id);
                ins.bind(1, card);
                ins.bind(2, QDateTime(day, at));
                ins.bind(3, day);
                ins.bind(4, e == 0 ? QStringLiteral("G") : QStringLiteral("C"));
                ins.execute();
            }
        }
    }
    tr.commitWrites();
    device.detach();
}

// Both sides read the same device file and write attendance rows marked with the event table's
// name. The step after each side reads the totals and clears those rows.
BenchOperation PayrollOperations::deviceImport()
{
    BenchOperation op;
    op.name = QStringLiteral("device_import");
    op.caption = QStringLiteral("attendance device import of 100,000 card events");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: the import through its second connection in one unit of work; bare: the events read through a "
        "second attachment, paired into days in memory and each day's row inserted");
    const QString company = m_landmarks.company;
    op.prepare = [this] { prepareDevice(); };
    const auto clear = [this, company] {
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from personeltakip where sirketkodu = :c and aktarmakaynagi = :s"),
                    {{QStringLiteral("c"), company}, {QStringLiteral("s"), kEvents}});
        // The commit has to come before the count below: deleted versions can be cleared away only
        // once the delete is committed, and the count is run for its pass over the table, not for
        // its number.
        m_tr.commitWrites();
        // The deleted rows' versions go now, not in the next side's time.
        Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from personeltakip"));
    };
    op.ours = [this] {
        personnel::DeviceImportOptions options;
        options.database = devicePath();
        options.table = kEvents;
        const personnel::DeviceImportOutcome out =
            personnel::DeviceImport(m_db, m_tr, login(m_landmarks), m_db.params()).run(options);
        // The imported number is counted in events, not in days, hence the factor of two.
        expect(out.done && out.imported == 2 * kCards * kEventDays, "device_import (ours)");
    };
    op.bare = [this, company] {
        ConnectParams params = m_db.params();
        params.dialect = 3;
        params.pageBuffers = 0;
        Database device;
        device.attach(devicePath(), params);
        device.defaultTransaction().ensureActive();
        struct Day {
            QString card;
            QDate day;
            QDateTime in, out;
            qint64 inId = 0, outId = 0;
        };
        // Days are kept in the order of their first event, which is also the order of the inserts.
        QList<Day> days;
        // Maps a card and day to the position in days of an entry still waiting for its exit. A
        // position is kept and not a pointer, as the list may move its elements when it grows.
        QHash<QString, qsizetype> open;
        {
            BareStatement events(device, device.defaultTransaction());
            // Pairing depends on this order: the first reading of a card on a day becomes the
            // entry and the next one the exit. Readings at the same moment are ordered by PGC_ID.
            events.prepare(
                QStringLiteral("select PGC_ID, KARTID, TARIHSAAT, GUN from PER_GIRISCIKIS order by "
                               "TARIHSAAT, PGC_ID"));
            events.execute();
            while (events.fetchOne()) {
                const QString card = events.text(1);
                const QDate day = events.date(3);
                // The Julian day number keeps a card's days apart, so an exit cannot close an
                // entry of another day.
                const QString key = card + QLatin1Char('|') + QString::number(day.toJulianDay());
                const QDateTime at(events.date(2), events.time(2));
                const auto found = open.constFind(key);
                if (found == open.cend()) {
                    open.insert(key, days.size());
                    days << Day{card, day, at, {}, static_cast<qint64>(events.number(0)), 0};
                } else {
                    // The position is read before the key is removed, since the removal
                    // invalidates the iterator. With the key gone, a third reading on the same day
                    // would start a new entry.
                    Day& d = days[*found];
                    d.out = at;
                    d.outId = static_cast<qint64>(events.number(0));
                    open.remove(key);
                }
            }
        }
        device.detach();
        // The wages are loaded once into memory instead of being looked up for each day. A card
        // that is not in the table gets a wage of 0.
        QHash<QString, double> wages;
        {
            BareStatement cards(m_db, m_tr);
            cards.prepare(QStringLiteral("select uyeno, yevmiyesi from ekbilgi where sirketkodu = ?"));
            cards.bind(0, company);
            cards.execute();
            while (cards.fetchOne()) wages.insert(cards.text(0), cards.number(1));
        }
        BareStatement& insert = m_bare.get(QStringLiteral(
            "insert into personeltakip (kayitno, sirketkodu, perseonelkodu, gunlukyevmiye, tarih, gun, gunu, hafta, "
            "yil, ayi, girissaati, gdak, cikissaati, cdak, sdak, ssaat, sgun, sure, toplamtutar, durum, kilit, "
            "hesaplandi, aktarmasirano, aktarmacikisno, aktarmakaynagi) values (gen_id(autoincpersoneltakip, 1), ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'H', 'H', ?, ?, ?)"));
        // Begins with Monday, as dayOfWeek gives 1 for Monday to 7 for Sunday and the index is one
        // less.
        static const char* const names[] = {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"};
        for (const Day& d : days) {
            // Times are rounded to whole minutes before they are subtracted. An entry at 07:30:40
            // gives 451 and an exit at 17:10:10 gives 1030, so 579 minutes are worked; 579 / 600 =
            // 0.965 rounds to 1 day. The generated times give 420 to 660 minutes, which all round
            // to one day.
            const double in = std::nearbyint(d.in.time().msecsSinceStartOfDay() / 60000.0);
            const double out = std::nearbyint(d.out.time().msecsSinceStartOfDay() / 60000.0);
            const double worked = out - in;
            const double dayCount = std::nearbyint(worked / 600.0);
            const double wage = wages.value(d.card);
            // The order follows the insert's parameters; kilit and hesaplandi are literals in the
            // statement, so durum is followed directly by the two event numbers. The duration is a
            // time of day on 30 December 1899, counted from the exact seconds and not the rounded
            // minutes: 07:30:40 to 17:10:10 is stored as 09:39:30. The amount is the rounded day
            // count times the wage, so 1 day at 51 gives 51.
            const QVariantList values{company,
                                      d.card,
                                      wage,
                                      QDateTime(d.day, QTime(0, 0)),
                                      QString::fromLatin1(names[d.day.dayOfWeek() - 1]),
                                      d.day.day(),
                                      d.day.weekNumber(),
                                      d.day.year(),
                                      d.day.month(),
                                      d.in,
                                      in,
                                      d.out,
                                      out,
                                      worked,
                                      std::nearbyint(worked / 60.0),
                                      dayCount,
                                      QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(d.in.secsTo(d.out)),
                                      dayCount * wage,
                                      QStringLiteral("DIŞARDA"),
                                      static_cast<double>(d.inId),
                                      static_cast<double>(d.outId),
                                      kEvents};
            for (int i = 0; i < values.size(); ++i) insert.bind(i, values.at(i));
            insert.execute();
        }
        m_tr.commitWrites();
    };
    // Reduces the imported rows to a row count and three sums. Amounts are rounded to whole
    // hundredths row by row before they are added, so tiny differences in the stored fractions do
    // not show.
    const auto result = [this, company] {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select count(*), sum(sgun), sum(round(toplamtutar * 100)), sum(sdak) from "
                           "personeltakip where sirketkodu = :c and aktarmakaynagi = :s"));
        q.bind(QStringLiteral("c"), company);
        q.bind(QStringLiteral("s"), kEvents);
        q.execute();
        // An aggregate without grouping returns one row even when nothing matches, so there is a
        // row to read here.
        q.next();
        return QStringLiteral("%1|%2|%3|%4")
            .arg(q.value(0).toLongLong())
            .arg(q.value(1).toDouble())
            .arg(q.value(2).toDouble(), 0, 'f', 0)
            .arg(q.value(3).toDouble());
    };
    auto oursResult = std::make_shared<QString>();
    auto bareResult = std::make_shared<QString>();
    // The totals are read first, for clear deletes the rows they come from.
    op.afterOurs = [result, clear, oursResult] {
        *oursResult = result();
        clear();
    };
    op.afterBare = [result, clear, bareResult] {
        *bareResult = result();
        clear();
    };
    op.oursResult = [oursResult] { return *oursResult; };
    op.bareResult = [bareResult] { return *bareResult; };
    return op;
}

}  // namespace nor::bench
