/*
 * Pairs what a user waits for when opening lists, pickers, balances and reports with a bare run
 * that does the least work for it. Each method fills a BenchOperation whose lambdas run later, so
 * they capture this and keep their own copies of SQL text and values. The pickers and the report's
 * first page also leave the keys or rows each side produced in shared strings, which oursResult
 * and bareResult hand back for comparison. expectRows throws when a run finds nothing, so an empty
 * result cannot pass for a fast one. The program's folder and the row count of the report's first
 * page are worked out once and reused.
 */
#include "readoperations.h"

#include "barekept.h"

#include "benchdocuments.h"
#include "firstscreenpaint.h"

#include "accountbalance.h"
#include "accountpicker.h"
#include "barestatement.h"
#include "benchmeasure.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "fbstatus.h"
#include "invoicebrowselist.h"
#include "invoicerepository.h"
#include "ledgerbalances.h"
#include "ledgerwindowlist.h"
#include "orderpicker.h"
#include "query.h"
#include "report.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportpainter.h"
#include "stockpickerquery.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSettings>

#include <ibase.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

namespace nor::bench {
namespace {

// Rows of a first screen: the dataset's first batch.
constexpr qint64 kFirstScreen = 200;
// Rows of a picker's first list ("İlk 50 Stok Kartını Getir.").
constexpr qint64 kPickerRows = 50;
// Goes into the report's SQL as its row limit, so both sides of the PDF operation read at most
// this many cards.
constexpr int kReportRows = 10000;

// Has no parameters and no order, so the program and the bare run can use the text unchanged.
const QString kDatasetSql = QStringLiteral("select first 100000 * from cari_hareket");
// The debit-credit report over the cached balances of the company's cards, one card a row.
const QString kReportSql =
    QStringLiteral(
        "select first %1 firma_adi as aciklama, 1 as adet, borc as toplam_borc, alacak as toplam_alacak, bakiye,"
        " cast('TL' as varchar(5)) as parabirimi from firmalar where sirketkodu = :sirketkodu order by firma_adi")
        .arg(kReportRows);
// A file name only; reportDocument() looks for it in the layouts folder.
const QString kReportLayout = QStringLiteral("carihareket.frf");
// The name under which reportDocument() hands the rows to the report.
const QString kReportAlias = QStringLiteral("frDBDataSet1");

// Typed in a picker: the start of a common title and a common stock name.
const QString kAccountText = QStringLiteral("ÖZTÜRK");
// Kept in capitals: the lower-case operations derive the typed text from it, and the bare runs
// search with the capitals.
const QString kStockText = QStringLiteral("ŞEKER");
// Typed in the order picker: the start of order numbers (its first search
// column) and of a common customer title.
const QString kOrderNumberText = QStringLiteral("12");
// The titles searched here belong to customers too, so the account picker's text serves again.
const QString kOrderTitleText = kAccountText;

// A named statement's text with "?" marks and its values in mark order.
std::pair<QString, QVariantList> positional(const QString& sql, const QVariantHash& params)
{
    // Values follow the order in which the parser returns the names: for names b, a and b they are
    // b's, a's and b's again. A name missing from params gets an invalid QVariant rather than an
    // error.
    QStringList names;
    const QString text = Query::parseParameters(sql, names);
    QVariantList values;
    for (const QString& name : names) {
        QVariant v;
        // Compared by hand because a QVariantHash lookup is case-sensitive, while the SQL may
        // spell a parameter in another case than the caller.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) v = it.value();
        values << v;
    }
    return {text, values};
}

// The text and the parameters have to be in place before open(), which runs the statement.
void openDataset(Dataset& ds, const QString& sql, const QVariantHash& params)
{
    ds.setSql(sql);
    ds.setParams(params);
    ds.open();
}

// Throwing ends the run, so a wrong result is not taken for a measured one. The text is read as
// Latin-1, so the names passed in should stay plain ASCII.
void expectRows(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected row count").arg(QString::fromLatin1(what)));
}

// The Turkish locale matters for the letter i: "ipek" becomes "İPEK" here, where the default rules
// would give "IPEK" and a begins-with on stored capitals would miss.
QString turkishUpper(const QString& text)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(text);
}

}  // namespace

ReadOperations::ReadOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, RunnerFolders folders)
    : m_db(db),
      m_tr(tr),
      m_landmarks(std::move(landmarks)),
      m_folders(std::move(folders)),
      m_bare(std::make_unique<BarePrepared>(db, tr))
{}

// Defaulted in this file, where BarePrepared is a complete type, as its deletion through m_bare
// requires.
ReadOperations::~ReadOperations() = default;

// The three pickers appear twice, once for each value of their flag. The lambdas use this object's
// members, so it must outlive the list.
QList<BenchOperation> ReadOperations::operations()
{
    return {datasetFetch(),       programStart(),           ledgerFirstScreen(), ledgerAllRows(),   cachedBalance(),
            accountPicker(false), accountPicker(true),      stockPicker(false),  stockPicker(true), orderPicker(false),
            orderPicker(true),    invoiceListFirstScreen(), reportFirstPage(),   reportPdf()};
}

// The program's side opens the dataset and then fetches to the end, since open() alone need not
// read every row. The bare side reads the same statement to its end without keeping a Dataset.
BenchOperation ReadOperations::datasetFetch()
{
    BenchOperation op;
    op.name = QStringLiteral("dataset_fetch");
    op.caption = QStringLiteral("dataset open + fetch (≤100,000 rows)");
    op.goalRatio = 1.3;
    op.ours = [this] {
        Dataset ds(m_db, m_tr);
        openDataset(ds, kDatasetSql, {});
        ds.fetchAll();
        expectRows(ds.rowCount() > 0, "dataset_fetch");
    };
    op.bare = [this] { expectRows(m_bare->select(kDatasetSql, {}) > 0, "dataset_fetch"); };
    return op;
}

// Called by all three lambdas of programStart(), whichever runs first; later calls return at once.
// The folder is a QTemporaryDir, so the copy and its settings go when the member is destroyed.
void ReadOperations::prepareProgramFolder()
{
    if (m_programFolder) return;
    m_programFolder = std::make_unique<QTemporaryDir>();
    const QDir dir(m_programFolder->path());
    // The program folder is the executable's own folder: the program goes
    // into a folder of its own, whose settings name the database.
    m_programCopy = dir.filePath(QStringLiteral("norelsa"));
    // Holds the path of the landmarks' database itself; no database file is copied. The settings
    // below and the bare attach both use it, so the two sides open the same database.
    m_databaseCopy = m_landmarks.databasePath;
    if (!QFile::copy(m_folders.program, m_programCopy))
        throw DbError(QStringLiteral("cannot copy the program to %1").arg(dir.path()));
    // Gives the copy the original's permissions, the right to execute among them, so that it can
    // be started.
    QFile::setPermissions(m_programCopy, QFile::permissions(m_folders.program));
    QSettings ini(dir.filePath(QStringLiteral("norelsa.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Veritabani/Yol"), m_databaseCopy);
    ini.setValue(QStringLiteral("Veritabani/Sifre"), m_db.params().password);
    // Writes the settings out now, because the program that reads them is a separate process.
    ini.sync();
}

BenchOperation ReadOperations::programStart()
{
    BenchOperation op;
    op.name = QStringLiteral("program_start");
    op.caption = QStringLiteral("program start to login window");
    // Starts the program with the same argument as the timed run, but to learn the memory peak of
    // the child process rather than its time.
    op.childPeak = [this] {
        prepareProgramFolder();
        return BenchMeasure::programPeakMib(m_programCopy, {QStringLiteral("--exit-at-login")});
    };
    op.coldOnly = true;
    op.note = QStringLiteral(
        "ours: a new process to its login window and out (wall); bare: attach, the company "
        "list, detach in this process");
    // Succeeds only when the process ends within 300000 ms, which is five minutes, returns 0 and
    // has printed the expected text. A process that cannot be started fails as well, because
    // waitForFinished() then returns false.
    op.ours = [this] {
        prepareProgramFolder();
        QProcess p;
        // Puts standard error into the same stream, so readAll() finds the text whichever channel
        // it was written to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(m_programCopy, {QStringLiteral("--exit-at-login")});
        if (!p.waitForFinished(300000) || p.exitCode() != 0 || !p.readAll().contains("login window shown"))
            throw DbError(QStringLiteral("the program did not reach its login window"));
    };
    op.bare = [this] {
        prepareProgramFolder();
        // The attach parameters are one byte string: a version byte, then for each entry a tag, a
        // length byte and the value. "WIN1254" thus takes nine bytes: its tag, 7 and seven
        // letters. One length byte means a value can have at most 255 bytes.
        QByteArray dpb;
        dpb.append(static_cast<char>(isc_dpb_version1));
        const auto add = [&dpb](char tag, const QByteArray& value) {
            dpb.append(tag);
            dpb.append(static_cast<char>(value.size()));
            dpb.append(value);
        };
        // User and password go in as Windows-1254 bytes, the character set the connection names in
        // its last entry.
        add(isc_dpb_user_name, cp1254::encode(m_db.params().user));
        add(isc_dpb_password, cp1254::encode(m_db.params().password));
        add(isc_dpb_lc_ctype, QByteArrayLiteral("WIN1254"));
        const QByteArray name = m_databaseCopy.toLocal8Bit();
        ISC_STATUS_ARRAY st;
        // The API expects a handle to be zero before the call that fills it, which holds for the
        // transaction and the statement below as well.
        isc_db_handle db = 0;
        isc_attach_database(st, static_cast<short>(name.size()), name.constData(), &db, static_cast<short>(dpb.size()),
                            dpb.constData());
        fb::check(st);
        isc_tr_handle tr = 0;
        // A read-only, read-committed transaction; rec_version lets it read the latest committed
        // version of a row even while another transaction has a newer, uncommitted one.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        isc_start_transaction(st, &tr, 1, &db, static_cast<short>(sizeof tpb), tpb);
        fb::check(st);
        isc_stmt_handle stmt = 0;
        isc_dsql_allocate_statement(st, &db, &stmt);
        // XSQLDA ends in an array of column descriptors, so its size depends on their number: two,
        // for the two columns selected. calloc clears it, and sqln tells prepare how many
        // descriptors it may fill.
        auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(2)));
        da->version = SQLDA_VERSION1;
        da->sqln = 2;
        // Length 0 tells the API that the text ends at its null character. The statement is
        // prepared and described in one call, as da is passed along.
        isc_dsql_prepare(st, &tr, &stmt, 0, "select sirketkodu, sirketadi from sirketler", 1, da);
        fb::check(st);
        char buffers[2][64];
        short nulls[2];
        for (int i = 0; i < 2; ++i) {
            da->sqlvar[i].sqldata = buffers[i];
            da->sqlvar[i].sqlind = &nulls[i];
        }
        isc_dsql_execute(st, &tr, &stmt, 1, nullptr);
        // The rows are read and dropped, since the floor is only the cost of getting them. The
        // loop stops at the first non-zero return, which is 100 at the end of the rows.
        while (isc_dsql_fetch(st, &stmt, 1, da) == 0) {
        }
        // The order matters: the statement is dropped first, then the transaction is ended,
        // because a database cannot be detached while a transaction on it is still active.
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        std::free(da);
        isc_commit_transaction(st, &tr);
        isc_detach_database(st, &db);
        fb::check(st);
    };
    return op;
}

// The SQL comes from the ledger window's own LedgerList and is built here, once, so neither run
// includes building it.
BenchOperation ReadOperations::ledgerFirstScreen()
{
    BenchOperation op;
    op.name = QStringLiteral("ledger_first_screen");
    op.caption = QStringLiteral("ledger window first screen");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    accounts::LedgerListRequest request;
    request.company = m_landmarks.company;
    request.carikod = m_landmarks.heavyAccount;
    const accounts::LedgerStatement statement = accounts::LedgerList::statement(request);
    // Only opens the list and leaves out fetchAll(), so what is timed is the first batch.
    op.ours = [this, statement] {
        Dataset list(m_db, m_tr);
        openDataset(list, statement.sql, statement.params);
        expectRows(list.rowCount() > 0, "ledger_first_screen");
    };
    // The same statement in the form the client API takes, so both sides put identical work to the
    // server. The bare run stops after kFirstScreen rows.
    const auto [sql, values] = positional(statement.sql, statement.params);
    op.bare = [this, sql, values] { expectRows(m_bare->select(sql, values, kFirstScreen) > 0, "ledger_first_screen"); };
    return op;
}

// Uses the same request as ledgerFirstScreen(), but goes through the whole account. The bare side
// reads all the rows and computes no balances, so the ratio includes the cost of the running
// balances.
BenchOperation ReadOperations::ledgerAllRows()
{
    BenchOperation op;
    op.name = QStringLiteral("ledger_all_row_balances");
    op.caption = QStringLiteral("ledger window all rows + balances");
    op.goalRatio = 2.0;
    accounts::LedgerListRequest request;
    request.company = m_landmarks.company;
    request.carikod = m_landmarks.heavyAccount;
    const accounts::LedgerStatement statement = accounts::LedgerList::statement(request);
    op.note = QStringLiteral(
        "ours: the list, then \"Bakiye Güncelle\" (every row's running balance; rows already "
        "current are not written)");
    op.ours = [this, statement] {
        Dataset list(m_db, m_tr);
        openDataset(list, statement.sql, statement.params);
        // Works on the list just opened and needs it open; its result is kept in
        // m_balancesWritten.
        m_balancesWritten = accounts::LedgerBalances(m_db, m_tr).bakiyeborcalacak(list);
        expectRows(list.rowCount() > 0, "ledger_all_row_balances");
    };
    const auto [sql, values] = positional(statement.sql, statement.params);
    op.bare = [this, sql, values] { expectRows(m_bare->select(sql, values) > 0, "ledger_all_row_balances"); };
    return op;
}

// Unlike its neighbours this operation writes: both sides sum the account and store the result on
// its card. Repeating it on unchanged entries stores the same figures again.
BenchOperation ReadOperations::cachedBalance()
{
    BenchOperation op;
    op.name = QStringLiteral("cached_balance");
    op.caption = QStringLiteral("cached balance of the long account");
    op.goalRatio = 1.2;
    op.note = QStringLiteral(
        "ours: sums the account and writes the card's cached balance, committed; bare: the SUM, the card's "
        "four balance columns written, committed");
    op.ours = [this] {
        const accounts::CardBalance b = accounts::AccountBalance(m_db, m_tr)
                                            .bakiye_hesabi(accounts::BalanceRequest(
                                                accounts::AccountRef{m_landmarks.company, m_landmarks.heavyAccount}));
        // An account without entries, or anything but exactly one card written, counts as a failed
        // run.
        expectRows(b.figures.rowCount > 0 && b.cardsWritten == 1, "cached_balance");
    };
    op.bare = [this] {
        // The result is the card written, so the floor writes it too.
        BareStatement& sums = m_bare->single(
            kept::kAccountSums, kept::twice({m_landmarks.company, m_landmarks.heavyAccount, QStringLiteral("TL")}));
        // The sums have to be taken out before close(), as they are read from the statement's
        // current row.
        const double debit = sums.number(0), credit = sums.number(1);
        expectRows(sums.number(2) > 0, "cached_balance");
        sums.close();
        // The sign is judged on whole kuruş, so a floating-point remainder does not count as a
        // debt. Debit 0.3 and credit 0.1 + 0.2 differ by about -0.00000000000000006, which rounds
        // to 0 and gives "S". Debit 1250.50 and credit 1000.25 give 25025 and "B"; swapped, they
        // give -25025 and "A".
        const qint64 owed = std::llround((debit - credit) * 100.0);
        m_bare->run(
            QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ? where sirketkodu = ? and "
                           "carikod = ?"),
            {debit, credit, debit - credit,
             owed > 0   ? QStringLiteral("B")
             : owed < 0 ? QStringLiteral("A")
                        : QStringLiteral("S"),
             m_landmarks.company, m_landmarks.heavyAccount});
        // Part of the timed work, because the program's side commits its card too.
        m_tr.commitWrites();
    };
    return op;
}

// Builds two operations over the same cards. With capitals the first attempt already matches; with
// lower case the picker has to go on to its folded search.
BenchOperation ReadOperations::accountPicker(bool typedLowerCase)
{
    BenchOperation op;
    op.name = typedLowerCase ? QStringLiteral("account_picker_lowercase") : QStringLiteral("account_picker");
    op.caption = typedLowerCase ? QStringLiteral("account picker, typed in lower case")
                                : QStringLiteral("account picker begins-with");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    // Lowered by Turkish rules, the counterpart of turkishUpper(): "ÖZTÜRK" becomes "öztürk".
    const QString typed = typedLowerCase ? QLocale(QLocale::Turkish).toLower(kAccountText) : kAccountText;
    if (typedLowerCase)
        op.note = QStringLiteral(
            "titles are stored in capitals: the first attempt finds nothing, the folded second one "
            "is served by the index over company and folded title; bare: the indexed "
            "begins-with on the text put in capitals");
    // The first 50 cards' keys in the order shown: both sides must give the same.
    const auto oursKeys = std::make_shared<QString>(), bareKeys = std::make_shared<QString>();
    // The result goes into a shared string, because the lambda that fills it and the one that
    // later returns it outlive this method. Making the picker is part of the timed run.
    op.ours = [this, typed, typedLowerCase, oursKeys] {
        shell::LoginContext ctx;
        ctx.aktifsirketkodu = m_landmarks.company;
        shell::PickerQuery picker(m_db, m_tr, ctx, accounts::accountPickerDefinition());
        shell::PickerSearch search;
        search.column = QStringLiteral("FIRMA_ADI");
        search.firstFifty = true;
        search.text = typed;
        // Decides which letter case the picker tries first, and with it whether one search is
        // enough or a second has to follow.
        search.firstAttempt = typedLowerCase ? shell::LetterCase::Lower : shell::LetterCase::Upper;
        picker.search(search);
        expectRows(!picker.list().isEmpty(), "account_picker");
        *oursKeys = keysOf(picker.list(), QStringLiteral("FIRMA_KODU"), kPickerRows);
    };
    // The picker lists a search in its own order (newest card first) and the
    // folded one that follows a fruitless first attempt in code order.
    const QString sql = QStringLiteral(
                            "select first 50 * from firmalar where firma_adi starting with ? and "
                            "sirketkodu = ? order by firmalar.firma_kodu%1")
                            .arg(typedLowerCase ? QString() : QStringLiteral(" desc"));
    // Searches with the capitals in both variants: the floor for a lower-case search is one
    // indexed select, without the fruitless attempt before it.
    op.bare = [this, sql, bareKeys] {
        *bareKeys = nor::bench::bareKeys(m_bare->run(sql, {turkishUpper(kAccountText), m_landmarks.company}),
                                         QStringLiteral("FIRMA_KODU"), kPickerRows);
        expectRows(!bareKeys->isEmpty(), "account_picker");
    };
    op.oursResult = [oursKeys] { return *oursKeys; };
    op.bareResult = [bareKeys] { return *bareKeys; };
    return op;
}

// Built like accountPicker(), over stock names and with the record number as key.
BenchOperation ReadOperations::stockPicker(bool typedLowerCase)
{
    BenchOperation op;
    op.name = typedLowerCase ? QStringLiteral("stock_picker_lowercase") : QStringLiteral("stock_picker");
    op.caption = typedLowerCase ? QStringLiteral("stock picker, typed in lower case")
                                : QStringLiteral("stock picker begins-with");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    const QString typed = typedLowerCase ? QLocale(QLocale::Turkish).toLower(kStockText) : kStockText;
    if (typedLowerCase)
        op.note = QStringLiteral(
            "names are stored in capitals: the first attempt finds nothing, the folded second one "
            "is served by the index over company and folded name; bare: the indexed "
            "begins-with on the text put in capitals");
    // The first 50 cards' keys in the order shown: both sides must give the same.
    const auto oursKeys = std::make_shared<QString>(), bareKeys = std::make_shared<QString>();
    op.ours = [this, typed, typedLowerCase, oursKeys] {
        shell::LoginContext ctx;
        ctx.aktifsirketkodu = m_landmarks.company;
        // ByName makes it a search over stock names, the column the bare select compares and sorts
        // by.
        stock::StockPickerQuery picker(m_db, m_tr, ctx, stock::StockPickerKind::ByName);
        stock::StockSearch search;
        search.text = typed;
        search.firstAttempt = typedLowerCase ? stock::LetterCase::Lower : stock::LetterCase::Upper;
        picker.search(search);
        expectRows(!picker.t_stok().isEmpty(), "stock_picker");
        *oursKeys = keysOf(picker.t_stok(), QStringLiteral("KAYIT_NO"), kPickerRows);
    };
    // One statement serves both variants, as the order by name is the same whichever attempt found
    // the cards. This differs from the account picker, whose order changes.
    op.bare = [this, bareKeys] {
        *bareKeys = nor::bench::bareKeys(
            m_bare->run(QStringLiteral("select first 50 * from stok where malzemeadi starting with ? and "
                                       "sirketkodu = ? order by stok.malzemeadi"),
                        {turkishUpper(kStockText), m_landmarks.company}),
            QStringLiteral("KAYIT_NO"), kPickerRows);
        expectRows(!bareKeys->isEmpty(), "stock_picker");
    };
    op.oursResult = [oursKeys] { return *oursKeys; };
    op.bareResult = [bareKeys] { return *bareKeys; };
    return op;
}

// The flag chooses the searched column together with the text typed for it. Both sides compare up
// to the first 200 keys, where the other pickers compare 50.
BenchOperation ReadOperations::orderPicker(bool byTitle)
{
    BenchOperation op;
    op.name = byTitle ? QStringLiteral("order_picker_title") : QStringLiteral("order_picker");
    op.caption = byTitle ? QStringLiteral("order picker begins-with, customer title")
                         : QStringLiteral("order picker begins-with, order number");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Sipariş Arama\" through its picker rules, the list's first batch; bare: the same "
        "begins-with on the text in capitals, the first screen's rows");
    const QString column = byTitle ? QStringLiteral("CARIUNVAN") : QStringLiteral("SIPARISNO");
    const QString typed = byTitle ? kOrderTitleText : kOrderNumberText;
    // The keys of the first screen, in the order shown: both sides must give the same.
    const auto oursKeys = std::make_shared<QString>();
    const auto bareKeys = std::make_shared<QString>();
    op.ours = [this, column, typed, oursKeys] {
        shell::LoginContext ctx;
        ctx.aktifsirketkodu = m_landmarks.company;
        shell::PickerQuery picker(m_db, m_tr, ctx, orders::orderPickerDefinition());
        shell::PickerSearch search;
        search.column = column;
        search.text = typed;
        picker.search(search);
        Dataset& list = picker.list();
        expectRows(!list.isEmpty(), "order_picker");
        QStringList keys;
        const int key = list.fieldIndex(QStringLiteral("KAYITNO"));
        // A search may find fewer orders than fill a screen: with 37 rows 37 keys are compared,
        // with 5000 only the first 200.
        const int shown = static_cast<int>(qMin<qint64>(list.rowCount(), kFirstScreen));
        for (int row = 0; row < shown; ++row) keys << QString::number(list.value(row, key).toLongLong());
        *oursKeys = keys.join(QLatin1Char(','));
    };
    // The one arg() call fills both %1 marks, so the column searched is also the column sorted by.
    const QString sql = QStringLiteral(
                            "select * from siparis where %1 starting with ? and sirketkodu = ? "
                            "order by siparis.%1")
                            .arg(column);
    // Prepared once, as the program keeps its prepared statements.
    const auto prepared = std::make_shared<std::unique_ptr<BareStatement>>();
    // The statement is made at the first bare run, since prepared starts out holding a null
    // pointer. The shared pointer lets copies of the lambda use one statement, which lives as long
    // as they do.
    op.bare = [this, sql, typed, bareKeys, prepared] {
        if (!*prepared) {
            *prepared = std::make_unique<BareStatement>(m_db, m_tr);
            (*prepared)->prepare(sql);
        }
        BareStatement& st = **prepared;
        // Putting the text in capitals leaves an order number such as "12" as it is, so one line
        // serves both columns.
        st.bind(0, turkishUpper(typed));
        st.bind(1, m_landmarks.company);
        st.execute();
        const int key = st.columnIndex(QStringLiteral("KAYITNO"));
        QStringList keys;
        // The size is tested before fetchOne(), so the loop ends at 200 keys without fetching a
        // 201st row.
        while (keys.size() < kFirstScreen && st.fetchOne())
            keys << QString::number(static_cast<qint64>(st.number(key)));
        // Ends the reading but keeps the statement, which the next run binds and executes again.
        st.close();
        expectRows(!keys.isEmpty(), "order_picker");
        *bareKeys = keys.join(QLatin1Char(','));
    };
    op.oursResult = [oursKeys] { return *oursKeys; };
    op.bareResult = [bareKeys] { return *bareKeys; };
    return op;
}

// Covers what the window needs to show itself: the list of keys, then the header and lines of the
// invoice it stands on.
BenchOperation ReadOperations::invoiceListFirstScreen()
{
    BenchOperation op;
    op.name = QStringLiteral("invoice_list_first_screen");
    op.caption = QStringLiteral("invoice list first screen");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: the invoice window's list of the company (its last page of keys) and its last invoice with its "
        "lines; bare: the same three selects");
    op.ours = [this] {
        invoicing::InvoiceListFilter filter;
        filter.company = m_landmarks.company;
        invoicing::InvoiceBrowseList list;
        list.load(m_db, m_tr, filter);
        // The invoice the list stands on after loading; there is none when the company has no
        // invoices, which fails the run before the value is used.
        const std::optional<qint64> last = list.current();
        expectRows(last.has_value(), "invoice_list_first_screen");
        const auto shown = invoicing::InvoiceRepository(m_db, m_tr).document(m_landmarks.company, *last);
        expectRows(shown && !shown->lines.isEmpty(), "invoice_list_first_screen");
    };
    op.bare = [this] {
        const QString company = m_landmarks.company;
        expectRows(m_bare->select(QStringLiteral("select first 500 kayitno from fatura where sirketkodu = ? "
                                                 "order by fatura.kayitno desc"),
                                  {company}) > 0,
                   "invoice_list_first_screen");
        // The key list above is only counted, so the last invoice's key is asked for separately.
        // It is the largest key, the one the descending list begins with.
        const QVariant last =
            Query::scalar(m_db, m_tr, QStringLiteral("select max(kayitno) from fatura where sirketkodu = :s"),
                          {{QStringLiteral("s"), company}});
        expectRows(m_bare->select(QStringLiteral("select * from fatura where kayitno = ? and sirketkodu = ?"),
                                  {last, company}) == 1,
                   "invoice_list_first_screen");
        expectRows(m_bare->select(QStringLiteral("select * from faturahareketi where faturakayitno = ? "
                                                 "and sirketkodu = ? order by faturahareketi.kayitno"),
                                  {last, company}) > 0,
                   "invoice_list_first_screen");
    };
    return op;
}

namespace {

// The master rows a page printed, in order (each instance of the data band is one line).
int masterLines(const ReportPage& page)
{
    std::set<int> lines;
    for (const ReportItem& it : page.items)
        if (it.band == ReportBand::Type::MasterData) lines.insert(it.line);
    return static_cast<int>(lines.size());
}

// One printed row of the report: the title and its amounts in kuruş.
QString reportRowDigest(const QString& title, double debit, double credit, double balance)
{
    // Both sides build their rows here, so the texts differ only if the data does. Amounts are
    // compared through toKurus() rather than as printed doubles.
    return QStringLiteral("%1|%2|%3|%4").arg(title).arg(toKurus(debit)).arg(toKurus(credit)).arg(toKurus(balance));
}

const QString kReportMoney = QStringLiteral("#,##0.00");

}  // namespace

// The report and the rows belong to the caller, who declares them before the document so that they
// outlive it. The dataset is opened before it is given to the report, and both layout and data are
// set before prepare().
std::shared_ptr<ReportDocument> ReadOperations::reportDocument(Report& report, Dataset& rows)
{
    openDataset(rows, kReportSql, {{QStringLiteral("sirketkodu"), m_landmarks.company}});
    report.load(QDir(m_folders.layouts).filePath(kReportLayout));
    report.setDataset(kReportAlias, rows);
    return report.prepare();
}

// Times one page out of the 10,000-row report, laid out and drawn; compare reportPdf(), which
// writes out the whole document.
BenchOperation ReadOperations::reportFirstPage()
{
    BenchOperation op;
    op.name = QStringLiteral("report_first_page");
    op.caption = QStringLiteral("report preview first page (10,000 rows)");
    op.goalRatio = 1.5;
    op.largeLimitMs = 500;
    op.note = QStringLiteral(
        "carihareket.frf over the company's first 10,000 cards, page 1 laid out and drawn; bare: the rows page 1 "
        "prints, in title order through the (company, title) index, drawn as plain text");
    auto oursRows = std::make_shared<QString>(), bareRows = std::make_shared<QString>();
    op.ours = [this, oursRows] {
        Dataset rows(m_db, m_tr);
        Report report;
        const auto document = reportDocument(report, rows);
        const auto page = document->page(1);
        // The page is also drawn to an image, as a preview would show it; a null image means the
        // drawing failed.
        expectRows(page && !ReportPainter::image(*page, kPreviewDpi, document->totalPagesForText()).isNull(),
                   "report_first_page");
        // The page does not hand back its data, so the digest takes as many rows from the start of
        // the dataset as the page has lines. Columns 0, 2, 3 and 4 are title, debit, credit and
        // balance; column 1 is the constant count.
        const int printed = masterLines(*page);
        QStringList digest;
        for (int r = 0; r < printed; ++r)
            digest << reportRowDigest(rows.value(r, 0).toString(), rows.value(r, 2).toDouble(),
                                      rows.value(r, 3).toDouble(), rows.value(r, 4).toDouble());
        *oursRows = digest.join(QLatin1Char('\n'));
    };
    // How many rows page 1 prints: the layout's geometry, taken once from the program's page.
    op.beforeBare = [this] {
        // The layout and the number of cards stay the same between runs, so one count is enough.
        // It has to be known before the bare run, whose SQL uses it as the row limit.
        if (m_reportPageRows > 0) return;
        Dataset rows(m_db, m_tr);
        Report report;
        const auto page = reportDocument(report, rows)->page(1);
        expectRows(page != nullptr, "report_first_page");
        m_reportPageRows = masterLines(*page);
    };
    op.bare = [this, bareRows] {
        // Page 1 prints its rows and "Sayfa 1 / " with the total left open, as the
        // preview does until it has laid out the last page: the count is not needed.
        BareStatement& s = m_bare->run(
            QStringLiteral("select first %1 firma_adi, borc, alacak, bakiye from firmalar where sirketkodu = ? "
                           "order by firma_adi")
                .arg(m_reportPageRows),
            {m_landmarks.company});
        QStringList digest;
        std::vector<QStringList> lines;
        // Each row is used twice: its raw values go into the digest, and its formatted texts into
        // the lines to be drawn.
        while (s.fetchOne()) {
            const QString title = s.text(0);
            const double debit = s.number(1), credit = s.number(2), balance = s.number(3);
            digest << reportRowDigest(title, debit, credit, balance);
            lines.push_back({title, QStringLiteral("1"), displayformat::formatNumber(debit, kReportMoney),
                             displayformat::formatNumber(credit, kReportMoney),
                             displayformat::formatNumber(balance, kReportMoney), QStringLiteral("TL")});
        }
        s.close();
        expectRows(!lines.empty(), "report_first_page");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // The footer is added as one more line with a single cell, after the check that rows were
        // read, so it cannot hide an empty result.
        lines.push_back({QStringLiteral("Sayfa 1 / ")});
        // 210 by 297 is an A4 page in millimetres.
        expectRows(paintPage(QSizeF(210, 297),
                             {QStringLiteral("BORÇ ALACAK RAPORU"), QStringLiteral("Tarih: ") + today,
                              QStringLiteral("Cari Ünvan  Adet  Toplam Borç  Toplam Alacak  Bakiye")},
                             lines, {0, 70, 85, 120, 155}),
                   "report_first_page");
        *bareRows = digest.join(QLatin1Char('\n'));
    };
    op.oursResult = [oursRows] { return *oursRows; };
    op.bareResult = [bareRows] { return *bareRows; };
    return op;
}

// Runs the report through to a finished file. The bare side only reads the same rows, so the
// difference is the cost of layout and PDF writing.
BenchOperation ReadOperations::reportPdf()
{
    BenchOperation op;
    op.name = QStringLiteral("report_pdf_export");
    op.caption = QStringLiteral("report PDF export (10,000 rows)");
    op.ours = [this] {
        Dataset rows(m_db, m_tr);
        Report report;
        const auto document = reportDocument(report, rows);
        // The name is the same for each run, so the scratch folder holds one PDF rather than one a
        // run.
        const QString pdf = QDir(m_scratch.path()).filePath(QStringLiteral("rapor.pdf"));
        ReportExporter::pdf(*document, pdf);
        // Checks the file on disk as well as the page count, so an export that wrote nothing does
        // not pass.
        expectRows(document->pageCount() > 0 && QFile(pdf).size() > 0, "report_pdf_export");
    };
    const auto [sql, values] = positional(kReportSql, {{QStringLiteral("sirketkodu"), m_landmarks.company}});
    op.bare = [this, sql, values] { expectRows(m_bare->select(sql, values) > 0, "report"); };
    return op;
}

}  // namespace nor::bench
