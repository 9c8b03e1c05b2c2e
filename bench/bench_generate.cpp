// Makes a benchmark database: a dialect-1 WIN1254 file made by the
// program's own schema, filled with ten years of a busy firm's documents,
// and a first user with full rights.
//
//   bench_generate <small|medium|large> <folder> [--seed N] [--force] [--cash-rows N]
//   bench_generate --add-contracts <small|medium|large> <folder> [--seed N]
//
// The file is <folder>/bench_<size>.gdb, with <folder>/bench_<size>.ini
// beside it describing what the runner measures on. --cash-rows sets the
// number of cash vouchers; every other count of the size stays (the
// ledger grows by the vouchers' own account rows only). --add-contracts puts
// only the installation contracts into a database made earlier at that size
// and seed (the schema brought up to date first, its contract indexes built
// from the rows); it refuses a database that holds them already.

#include "benchsize.h"
#include "bulkloadattachment.h"
#include "database.h"
#include "datagenerator.h"
#include "dberror.h"
#include "loadindexes.h"
#include "loginservice.h"
#include "newdatabase.h"
#include "query.h"
#include "rightsset.h"
#include "schemarunner.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStorageInfo>

#include <cstdio>

using namespace nor;
using namespace nor::bench;

namespace {

constexpr int kLoadCachePages = 65536;  // 512 MiB of 8 KiB pages while loading
// An estimate of 8 GiB asks for 10 GiB free.
constexpr double kDiskMargin = 1.25;

double gib(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0);
}

// The indexes are made on empty tables, so each keeps a selectivity of 0,
// which no database in use has (an index made on a filled table, or a
// restored file, has its real figure) and which steers the optimiser to
// other plans. Every index of the schema gets its figure from the rows;
// those the load built from the filled tables have theirs already.
void recountIndexStatistics(Database& db, Transaction& tr, const QStringList& fresh)
{
    QStringList names;
    Query list(db, tr);
    // The system flag may be NULL for a user's index, hence the coalesce. The catalogue pads names
    // with blanks, so they are trimmed before they are compared with the fresh list and the
    // pattern.
    list.prepare(QStringLiteral("select rdb$index_name from rdb$indices where coalesce(rdb$system_flag, 0) = 0"));
    list.execute();
    while (list.next()) names << list.value(0).toString().trimmed();
    // Names from the catalogue, and only plain ones: the statement takes no parameter.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // A name such as RDB$PRIMARY1 passes the pattern, so the indexes behind keys are counted too.
    // One with lower case letters or blanks would need quoting and is passed over.
    for (const QString& name : names)
        if (!fresh.contains(name) && plain.match(name).hasMatch())
            Query::exec(db, tr, QStringLiteral("set statistics index ") + name);
    // The new figures are catalogue changes and last only once committed.
    tr.commit();
}

// Returns 2, so a caller can tell a wrong command line from a refused or failed run, which ends
// with 1.
int usage()
{
    const QString sizes = BenchSize::names().join(QLatin1Char('|'));
    std::fprintf(stderr,
                 "usage: bench_generate <%s> <folder> [--seed N] [--force] [--cash-rows N]\n"
                 "       bench_generate --add-contracts <%s> <folder> [--seed N]\n",
                 qPrintable(sizes), qPrintable(sizes));
    return 2;
}

// Draws twelve characters from the system's random generator. The alphabet leaves out characters
// easily misread for one another, such as 0 and O or 1 and l. The size of the array counts its
// closing null byte, so one is taken off to keep that byte from being drawn.
QString newPassword()
{
    static const char alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    for (int i = 0; i < 12; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return out;
}

void writeDescription(const QString& path, const BenchSize& size, const GeneratedCounts& counts, const QString& user)
{
    QSettings ini(path, QSettings::IniFormat);
    // Keys left by an earlier file at this path would otherwise survive next to the new ones. The
    // part of a key before the slash becomes its section, and the file is written at the latest
    // when ini goes out of scope.
    ini.clear();
    ini.setValue(QStringLiteral("Veri/Boyut"), size.name);
    ini.setValue(QStringLiteral("Veri/Sirket"), BenchSize::companies().first());
    // The Veri keys name the particular records to measure on, taken from the same BenchSize
    // constants and functions the size is defined by, so no reader has to search the data for
    // them.
    ini.setValue(QStringLiteral("Veri/YogunCari"), BenchSize::accountCode(1));
    ini.setValue(QStringLiteral("Veri/YogunSantiye"), BenchSize::busySite());
    ini.setValue(QStringLiteral("Veri/BuyukFatura"), BenchSize::kBigInvoiceKey);
    ini.setValue(QStringLiteral("Veri/Kullanici"), user);
    ini.setValue(QStringLiteral("Satirlar/FIRMALAR"), counts.accounts);
    ini.setValue(QStringLiteral("Satirlar/STOK"), counts.stocks);
    ini.setValue(QStringLiteral("Satirlar/FATURA"), counts.invoices);
    ini.setValue(QStringLiteral("Satirlar/FATURAHAREKETI"), counts.lines);
    // Two counts have similar names: notes belongs to IRSALIYE, while notesPayable below goes to
    // SENETLER.
    ini.setValue(QStringLiteral("Satirlar/IRSALIYE"), counts.notes);
    ini.setValue(QStringLiteral("Satirlar/IRSALIYEHAREKETI"), counts.noteLines);
    ini.setValue(QStringLiteral("Satirlar/SIPARIS"), counts.orders);
    ini.setValue(QStringLiteral("Satirlar/SIPARISHAREKETI"), counts.orderLines);
    ini.setValue(QStringLiteral("Satirlar/CEKLER"), counts.cheques);
    ini.setValue(QStringLiteral("Satirlar/SENETLER"), counts.notesPayable);
    ini.setValue(QStringLiteral("Satirlar/TTUTARLARI"), counts.currencyTotals);
    ini.setValue(QStringLiteral("Satirlar/STOKHAREKETI"), counts.stockMovements);
    ini.setValue(QStringLiteral("Satirlar/CARI_HAREKET"), counts.ledgerRows);
    ini.setValue(QStringLiteral("Satirlar/KASA"), counts.cashRows);
    ini.setValue(QStringLiteral("Satirlar/BANKA"), counts.bankRows);
    ini.setValue(QStringLiteral("Satirlar/GMUHASEBE1"), counts.voucherLines);
    ini.setValue(QStringLiteral("Satirlar/ISPROGRAMI"), counts.workOrders);
    ini.setValue(QStringLiteral("Satirlar/NAKLIYE"), counts.transportJobs);
    ini.setValue(QStringLiteral("Satirlar/SANTIYEHAREKET"), counts.siteRows);
    ini.setValue(QStringLiteral("Satirlar/SOZLESME"), counts.contracts);
}

// The contracts alone, into the database of a size made earlier.
int addContracts(const BenchSize& size, const QString& path, const QString& description, quint64 seed)
{
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "refused: %s does not exist\n", qPrintable(path));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    ConnectParams params;
    params.password = QStringLiteral("bench");
    try {
        // The load attachment comes before the working connection and is finished after that one
        // has detached, the same order as in main. Because db is declared later, an early return
        // also destroys it first.
        BulkLoadAttachment load(path, params, kLoadCachePages);
        Database db;
        db.attach(path, params);
        Transaction& tr = db.defaultTransaction();
        tr.ensureActive();
        // The program's schema as it starts: the contract indexes it defines are made.
        const data::SchemaRunner::Result schema = data::SchemaRunner(db, tr).run();
        if (!schema.ok()) {
            // A single failed statement stops the run before any contract is added, since the rows
            // rely on the tables and indexes of the current schema.
            std::fprintf(stderr, "schema: %lld statements failed\n", static_cast<long long>(schema.failures.size()));
            return 1;
        }
        // Asked for again, so that the count below has an active transaction whatever the schema
        // run did with the earlier one.
        tr.ensureActive();
        // Only rows under the generator's own user are counted, so contracts with another
        // KULLANICI do not cause a refusal.
        const qint64 held = Query::scalar(db, tr, QStringLiteral("select count(*) from SOZLESME where KULLANICI = :u"),
                                          {{QStringLiteral("u"), DataGenerator::kUser}})
                                .toLongLong();
        if (held > 0) {
            std::fprintf(stderr, "refused: %s holds %lld generated contracts already\n", qPrintable(path),
                         static_cast<long long>(held));
            return 1;
        }
        // The generator gets today's date as well as the seed, so runs with the same seed on
        // different days do not start from the same input.
        DataGenerator generator(db, size, seed, QDate::currentDate());
        // The lambda holds clock by reference, so clock has to outlive the generator. Progress
        // goes to stderr, which leaves stdout to the result line.
        generator.setProgress([&clock](const QString& phase, qint64 done, qint64 total) {
            std::fprintf(stderr, "%-20s %10lld / %-10lld %6.0f s\n", qPrintable(phase), static_cast<long long>(done),
                         static_cast<long long>(total), clock.elapsed() / 1000.0);
        });
        const GeneratedCounts counts = generator.addContracts();
        // Checked while db is still attached, because the answer comes from the catalogue. An
        // index left off makes the run end with 1 even though the contracts have been generated.
        const QStringList inactive = LoadIndexes::inactive(db, tr);
        if (!inactive.isEmpty()) {
            std::fprintf(stderr, "indexes left inactive: %s\n", qPrintable(inactive.join(QStringLiteral(", "))));
            return 1;
        }
        db.detach();
        load.finish();
        // Only the contract count changes; the other keys keep what the full run wrote. Without a
        // description nothing is created, as one holding this single key would lack the rest.
        if (QFileInfo::exists(description))
            QSettings(description, QSettings::IniFormat)
                .setValue(QStringLiteral("Satirlar/SOZLESME"), counts.contracts);
        std::printf("added %lld contracts to %s in %.0f s\n", static_cast<long long>(counts.contracts),
                    qPrintable(path), clock.elapsed() / 1000.0);
    } catch (const DbError& e) {
        std::fprintf(stderr, "\nfailed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    quint64 seed = 20161001;
    bool force = false;
    bool contractsOnly = false;
    std::optional<int> cashRows;
    // Options may stand anywhere: each is removed as it is read, so only the size and the folder
    // remain. The index steps back after a removal because the next argument has moved into its
    // place. With "small --seed 7 out", the option at index 1 goes with its value, i drops to 0,
    // and the next pass looks at "out" at index 1. An unknown option stays in the list and counts
    // as a positional argument.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--force")) {
            force = true;
            args.removeAt(i--);
        } else if (args[i] == QLatin1String("--add-contracts")) {
            contractsOnly = true;
            args.removeAt(i--);
        } else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            seed = args[i + 1].toULongLong();
            args.remove(i, 2);
            --i;
        } else if (args[i] == QLatin1String("--cash-rows") && i + 1 < args.size()) {
            bool ok = false;
            const int n = args[i + 1].toInt(&ok);
            if (!ok || n < 1) return usage();
            cashRows = n;
            args.remove(i, 2);
            --i;
        }
    }
    if (args.size() != 2) return usage();
    std::optional<BenchSize> size = BenchSize::named(args[0]);
    if (!size) return usage();
    // Set before the row total and the disk estimate are asked for, so both are worked out after
    // the change.
    if (cashRows) size->setCashRows(*cashRows);
    // Neither option means anything when contracts are added to an existing file, so the
    // combination is refused rather than silently ignored.
    if (contractsOnly && (force || cashRows)) return usage();
    const QDir folder(args[1]);
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }
    // Both names come from the size, so databases of different sizes can share a folder, while a
    // second one of the same size meets the existence check below.
    const QString path = folder.absoluteFilePath(QStringLiteral("bench_%1.gdb").arg(size->name));
    const QString description = folder.absoluteFilePath(QStringLiteral("bench_%1.ini").arg(size->name));

    // Leaves before the space and existence checks, which are for making a new file; this mode
    // needs the file to be there already.
    if (contractsOnly) return addContracts(*size, path, description, seed);

    // The space is checked before anything is written.
    const qint64 needed = size->estimatedBytes();
    const qint64 available = QStorageInfo(folder.absolutePath()).bytesAvailable();
    std::printf("size %s: about %lld rows, needs about %.2f GiB of disk (free in %s: %.2f GiB)\n",
                qPrintable(size->name), static_cast<long long>(size->totalRows()), gib(needed),
                qPrintable(folder.absolutePath()), gib(available));
    // A negative figure means the free space could not be found out, and the run then goes ahead
    // without this check.
    if (available >= 0 && available < static_cast<qint64>(needed * kDiskMargin)) {
        std::fprintf(stderr, "refused: not enough free disk space (%.2f GiB needed with margin)\n",
                     gib(static_cast<qint64>(needed * kDiskMargin)));
        return 1;
    }
    if (QFileInfo::exists(path)) {
        if (!force) {
            std::fprintf(stderr, "refused: %s exists (use --force to replace it)\n", qPrintable(path));
            return 1;
        }
        // Comes after the space check, so a refusal for lack of space leaves the old database in
        // place. It also means the space the old file occupies was not counted as free.
        QFile::remove(path);
    }
    // Stdout may be buffered when redirected; without the flush, the size line could appear after
    // the progress written to stderr.
    std::fflush(stdout);

    QElapsedTimer clock;
    clock.start();
    ConnectParams params;
    params.password = QStringLiteral("bench");
    const QString password = newPassword();
    const QString user = QStringLiteral("bench");
    try {
        Database db;
        const data::SchemaRunner::Result schema = data::NewDatabase::create(db, path, params);
        // The rows are loaded only into a complete schema, so one failed statement ends the run
        // here.
        if (!schema.failures.isEmpty()) {
            std::fprintf(stderr, "schema: %lld statements failed\n", static_cast<long long>(schema.failures.size()));
            return 1;
        }
        // Creating the database left db connected. It lets go here so that the load attachment can
        // come first and db can join after it.
        db.detach();
        // Declared outside the block because the description and the summary use the counts after
        // the load attachment is gone.
        GeneratedCounts counts;
        {
            // The block limits the life of this attachment: it is finished and destroyed before
            // the file size is read below. As db outlives the block, it has to be detached by hand
            // before finish().
            BulkLoadAttachment load(path, params, kLoadCachePages);
            db.attach(path, params);
            DataGenerator generator(db, *size, seed, QDate::currentDate());
            generator.setProgress([&clock](const QString& phase, qint64 done, qint64 total) {
                std::fprintf(stderr, "%-20s %10lld / %-10lld %6.0f s\n", qPrintable(phase),
                             static_cast<long long>(done), static_cast<long long>(total), clock.elapsed() / 1000.0);
            });
            counts = generator.run();

            // The first user, with full rights in every company.
            Transaction& tr = db.defaultTransaction();
            shell::LoginService login(db, tr);
            shell::UserRecord admin;
            admin.name = user;
            // The same user name addContracts looks for in KULLANICI when it decides whether a
            // database already holds generated contracts.
            admin.userName = DataGenerator::kUser;
            admin.title = QStringLiteral("YÖNETİCİ");
            // The returned record replaces the one passed in, because the code it carries is what
            // the rights below are made for.
            admin = login.addUser(admin, password);
            shell::RightsSet rights(db, tr);
            // SISTEM gets its own set of rights besides the one made for each company in the loop.
            rights.generate(admin.code, QStringLiteral("SISTEM"), shell::RightsFilling::full());
            for (const QString& company : BenchSize::companies())
                rights.generate(admin.code, company, shell::RightsFilling::full());
            // Commits the user and the rights before the statistics begin, so a failure there does
            // not undo them.
            tr.commit();
            std::fprintf(stderr, "index statistics\n");
            // The indexes the generator rebuilt on filled tables are handed over to be skipped, as
            // their figures already come from the rows.
            recountIndexStatistics(db, tr, generator.rebuiltIndexes());
            // The schema's index list whole again: a load that stopped
            // halfway would leave indexes off, and the program would crawl.
            const QStringList inactive = LoadIndexes::inactive(db, tr);
            if (!inactive.isEmpty()) {
                std::fprintf(stderr, "indexes left inactive: %s\n", qPrintable(inactive.join(QStringLiteral(", "))));
                return 1;
            }
            db.detach();
            load.finish();
        }
        // Reached only after the load and the index check have succeeded, so a run that fails
        // earlier writes no description.
        writeDescription(description, *size, counts, user);
        const qint64 bytes = QFileInfo(path).size();
        // Adds up twelve of the counts; orders, cheques and contracts are among those left out.
        // The bytes per row printed below therefore spread the whole file over these twelve
        // tables.
        const qint64 rows = counts.accounts + counts.stocks + counts.invoices + counts.lines + counts.notes +
                            counts.noteLines + counts.currencyTotals + counts.stockMovements + counts.ledgerRows +
                            counts.cashRows + counts.bankRows + counts.voucherLines;
        std::printf("made %s in %.0f s: %.2f GiB, %lld rows (%.0f bytes a row)\n", qPrintable(path),
                    clock.elapsed() / 1000.0, gib(bytes), static_cast<long long>(rows),
                    static_cast<double>(bytes) / static_cast<double>(rows));
        std::printf(
            "  FIRMALAR %lld, STOK %lld, FATURA %lld, FATURAHAREKETI %lld, IRSALIYE %lld, IRSALIYEHAREKETI %lld,\n"
            "  TTUTARLARI %lld, STOKHAREKETI %lld, CARI_HAREKET %lld, KASA %lld, BANKA %lld; running balances "
            "written %lld\n",
            static_cast<long long>(counts.accounts), static_cast<long long>(counts.stocks),
            static_cast<long long>(counts.invoices), static_cast<long long>(counts.lines),
            static_cast<long long>(counts.notes), static_cast<long long>(counts.noteLines),
            static_cast<long long>(counts.currencyTotals), static_cast<long long>(counts.stockMovements),
            static_cast<long long>(counts.ledgerRows), static_cast<long long>(counts.cashRows),
            static_cast<long long>(counts.bankRows), static_cast<long long>(counts.runningBalancesWritten));
        // The password is not written to the description, so it has to be noted from this line.
        std::printf("login: user \"%s\", password \"%s\" (companies %s)\n", qPrintable(user), qPrintable(password),
                    qPrintable(BenchSize::companies().join(QStringLiteral(", "))));
    } catch (const DbError& e) {
        // Whatever file exists by now stays on disk, so another attempt at the same size needs
        // --force.
        std::fprintf(stderr, "\nfailed: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
