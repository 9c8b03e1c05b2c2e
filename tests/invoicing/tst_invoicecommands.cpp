// The invoice window's commands over a real Firebird database, driven
// offscreen through the window and its controller: the windows opened for
// the invoice, its account and line, the manager code, the serial numbers of
// a replaced stock, the line prices, the header lookups, the invoice list and
// search, the prints, mail and SMS, the voucher after a save and the
// spreadsheet import.

#include "connectionsettings.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "decimal.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "frameparameters.h"
#include "invoicebrowselist.h"
#include "invoiceheaderlookups.h"
#include "invoicelinecommands.h"
#include "invoiceparameters.h"
#include "invoicepricetools.h"
#include "invoicevocabulary.h"
#include "invoicevoucher.h"
#include "invoicewindowcommands.h"
#include "invoicewindowcontroller.h"
#include "invoicewindowoutputs.h"
#include "invoicewindowparameters.h"
#include "invoicewindows.h"
#include "managercode.h"
#include "messages.h"
#include "moduleopener.h"
#include "query.h"
#include "report.h"
#include "reportdocument.h"
#include "reportexporter.h"
#include "reportlayout.h"
#include "requests/accountrequests.h"
#include "requests/ledgerrequests.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "sheetreader.h"
#include "stockquantities.h"
#include "stocksheet.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "tfrm_tumfiyatlar.h"
#include "transaction.h"
#include "voucherwriter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <zip.h>

namespace tst_invoicecommands {

using namespace nor;
using namespace nor::invoicing;
using nor::test::TestDatabase;

namespace {

// The company code the fixtures store their rows under. Some SQL texts below spell '01'
// themselves, so a change here has to be made there too. Tests that want rows to be passed over
// give them another code, such as 99 or 02.
const QString kCompany = QStringLiteral("01");

// Turns a PDF into text with the external pdftotext program: "-layout" keeps the columns side by
// side and the final "-" sends the text to standard output. A failure comes back as a marker text
// instead of an empty string, so a check for expected words fails and a printed message shows the
// reason.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished is false both when the program could not be started and when it runs longer
    // than 60 seconds. The exit code is looked at after that, once the process has ended.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// The printed lines of a page's text, trimmed, without blank ones.
QStringList textLines(const QString& text)
{
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // pdftotext marks the end of a page with a form feed. It is taken out before trimming so
        // that a page break cannot become part of a line that a test compares exactly.
        line = line.remove(QLatin1Char('\f')).trimmed();
        if (!line.isEmpty()) out << line;
    }
    return out;
}

/// A fresh database with a customer, stock cards and the user's rights, and
/// a program folder with the shipped layouts.
struct Books {
    // The order of these members matters: db is a reference into t, and tr one into db, so t has
    // to be built first and destroyed after them. The temporary folder plays the program folder
    // and is deleted with the struct.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;

    // Builds the data the tests do their sums with. One S1 costs 110 + 18 % = 129.80, one S2 50 +
    // 18 % = 59.00 and one S3 200 + 8 % = 216.00, so an invoice of S1 and S2 comes to 188.80.
    // Changing a price or a rate here moves the expected totals of many tests.
    Books()
    {
        QVariantHash customer{{QStringLiteral("adres"), QStringLiteral("Adres")},
                              {QStringLiteral("v_dairesi"), QStringLiteral("Merkez")},
                              {QStringLiteral("v_no"), QStringLiteral("123")},
                              {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")},
                              {QStringLiteral("e_mail"), QStringLiteral("musteri@example.com")},
                              {QStringLiteral("cep_tel"), QStringLiteral("05551112233")}};
        // The helper's columns are merged into the hash before the account is stored. The mail
        // address and mobile number set above are what the mail and SMS hand-over test expects to
        // find again.
        customer.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, customer});
        addStock(QStringLiteral("S1"), 110, 18);
        addStock(QStringLiteral("S2"), 50, 18);
        addStock(QStringLiteral("S3"), 200, 8);
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari"), QStringLiteral("stok")})
            grant(module);
        // The prints look for their layouts in the program folder, so the ones used by the invoice
        // commands are copied there. The stock sheet's layout is not among them; its test copies
        // that file itself.
        for (const char* file : {"fatura.frf", "fatura.fr3", "fatura2.frf", "fatura3.frf", "fatura4.frf",
                                 "hareketgrupraporu1.frf", "rp_fatura2.frf"})
            QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(file)),
                        QDir(folder.path()).filePath(QString::fromLatin1(file)));
    }

    // Runs one statement and commits it at once. Fixture rows and direct updates are therefore
    // already stored when the window reads them, and other connections can see them too.
    void exec(const QString& sql, const QVariantHash& params = {})
    {
        Query::exec(db, tr, sql, params);
        tr.commitWrites();
    }

    // The other prices are derived from one: S1 at 110 gets sale price 2 = 120, sale price 5 = 160
    // and purchase price 2 = 100. Prices not listed, such as purchase price 3, stay unset, which
    // the price menu and the all-prices window are tested with. The ledger codes 600 and 391 are
    // the sales and VAT accounts the voucher tests put in the chart.
    void addStock(const QString& code, double price, double vat)
    {
        QVariantHash columns{{QStringLiteral("kdv"), vat},
                             {QStringLiteral("satisfiyati1"), price},
                             {QStringLiteral("satisfiyati2"), price + 10},
                             {QStringLiteral("satisfiyati5"), price + 50},
                             {QStringLiteral("alisfiyati1"), price},
                             {QStringLiteral("alisfiyati2"), price - 10},
                             {QStringLiteral("ortsatistutari"), 1234.5},
                             {QStringLiteral("grupkodu"), QStringLiteral("GRP")},
                             {QStringLiteral("satismuhasebekodu"), QStringLiteral("600")},
                             {QStringLiteral("satiskdvmuhasebekodu"), QStringLiteral("391")}};
        columns.insert(test::openingStock(100));
        test::addStock(db, {code, {}, kCompany, columns});
    }

    // Stores the user's rights for a module: full rights, with those in off set to "H", the value
    // the tests use throughout to take a right away.
    void grant(const QString& module, const QList<shell::Right>& off = {})
    {
        shell::Rights rights = shell::Rights::full();
        for (const shell::Right r : off) rights.set(r, QStringLiteral("H"));
        test::grantRights(db, module, rights);
    }

    // Table and condition are pasted into the statement, since names cannot be bound; values
    // belong in params. The condition must not be empty, because the text ends in "where".
    qint64 count(const QString& table, const QString& condition, const QVariantHash& params = {})
    {
        return Query::scalar(db, tr,
                             QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + condition,
                             params)
            .toLongLong();
    }

    // Stores a serial number on an invoice. The direction is "ÇIKIŞ" for goods leaving and "GİRİŞ"
    // for goods coming in. A row names the stock and the invoice but not a line, which is why the
    // window has to look at the other lines before it drops a stock's numbers.
    void serial(qint64 invoiceKey, const QString& direction, const QString& stock, const QString& no)
    {
        exec(QStringLiteral("insert into serinolar (kayit_no, sirketkodu, stokno, serino, evrakturu, evrakkayitno, "
                            "islemturu) values (gen_id(AUTOINCSERINOLAR, 1), :s, :k, :n, 'FATURA', :e, :d)"),
             {{QStringLiteral("s"), kCompany},
              {QStringLiteral("k"), stock},
              {QStringLiteral("n"), no},
              {QStringLiteral("e"), static_cast<double>(invoiceKey)},
              {QStringLiteral("d"), direction}});
    }

    // Returns the serial numbers of one invoice in both directions and for whatever stock. They
    // are sorted, so a test can compare the whole list without depending on the order of
    // insertion.
    QStringList serials(qint64 invoiceKey)
    {
        Query q(db, tr);
        q.prepare(QStringLiteral("select serino from serinolar where evrakkayitno = :e order by serino"));
        q.bind(QStringLiteral("e"), static_cast<double>(invoiceKey));
        q.execute();
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    /// The seeded "fatura" rows with some values changed, as the window reads them at show.
    void seedParameters(const QStringList& changes)
    {
        RecordedMessages messages;
        // QVERIFY returns from this helper, not from the test that called it. A failed seeding
        // marks the test as failed, but its remaining lines still run.
        QVERIFY(test::seedInvoiceParameters(db, messages, changes));
    }
};

// The account the faked lookup returns. The five values in braces repeat the C1 row that Books
// stores, so a change there belongs here too. The ledger code 120 is added on top; the voucher
// test expects it on the voucher's first line.
AccountChoice customer()
{
    AccountChoice c{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("Adres"),
                    QStringLiteral("Merkez"), QStringLiteral("123")};
    c.MUHASEBEKODU = QStringLiteral("120");
    return c;
}

/// The invoice window over the books, with every way out recorded.
struct Screen {
    // The order of the members matters here as well: the opener and the window are built from
    // session and messages, so both must be declared before them.
    Books& books;
    RecordedMessages messages;
    shell::Session session;
    QList<shell::WindowRequest> opened;
    /// The program's opener, for the shared commands ("C.H", "Firma"): their windows record what they were asked.
    shell::ModuleOpener opener{session, messages};
    Tfrm_fatura w;
    // The paths the window asked to have opened, such as pictures, pick-list files and workbooks.
    // Nothing is really opened.
    QStringList documents;
    QStringList printed;  // the layouts' file names, "direct:" for the printer, each followed by its text
    QStringList titles;   // the previews' titles
    QList<messaging::EmailHandOver> mails;
    QList<messaging::SmsHandOver> texts;
    // The answers are used up from the front, one for each box. A std::nullopt stands for a
    // cancelled box, and so does an empty list, while an empty string is an answer the user
    // confirmed.
    QList<std::optional<QString>> answers;  // the input box's answers
    QStringList asked;                      // the input box's captions
    QString workbook;
    // Serves two purposes: each call of the fake picker appends the column it was asked for, and
    // the entry at index 1 is the invoice key it returns. A test that wants a choice presets
    // {empty, key}; starting from an empty list the call leaves one entry and counts as cancelled.
    QStringList pickedInvoices;
    // The document key and document type of the stock movement the user picks. A first value of
    // "-1" means the picker was closed without a choice.
    std::pair<QString, QString> pickedMovement;
    QStringList chooserOpenedAt;  // the report chooser's start paths
    QString chosenLayout;         // what the user picks there; empty: closed without a choice
    // The answer to the window's question whether another window exists. Set to false, it imitates
    // a program in which those windows are not available.
    bool available = true;

    // Builds the window with each outward call replaced by a recorder. The links are set before
    // FormShow, so the window is already wired when it is shown. Rights and parameters are set
    // after it and so replace in memory what the window read from the database while being shown.
    explicit Screen(Books& b, const QStringList& changes = {}, const shell::Rights& rights = shell::Rights::full())
        : books(b), session{b.db, login(b.folder.path())}, w(session, messages)
    {
        // The account's ledger and summary are opened through the program's opener and not through
        // the links. Both window classes get a factory that records the request and returns an
        // empty dialog, so all requests end up in the same list.
        for (const QString& windowClass :
             {accounts::LedgerWindowRequest::kWindowClass, accounts::AccountSummaryRequest::kWindowClass})
            opener.registerWindow(windowClass, [this](const shell::ModuleRequest& r) -> QDialog* {
                opened << r.request;
                return new QDialog(r.parent);
            });
        // The dialogs made above are never shown, so no test waits for a user to close one.
        opener.setShower([](QDialog&) {});
        w.setOpener(&opener);
        // The typed text is ignored and C1 is returned each time. This is why a new invoice has
        // its account at once, without a picker.
        w.firmaadi_ara = [](const QString&) { return std::optional(customer()); };
        InvoiceWindowLinks l;
        l.openWindow = [this](const shell::WindowRequest& r) {
            // The request is only recorded, but true is returned as if the window had opened, so
            // the command under test reports success.
            opened << r;
            return true;
        };
        l.windowAvailable = [this](const shell::WindowRequest&) { return available; };
        // Prepares the report, writes it as a PDF and reads its text back, so tests see what would
        // be on paper. Each print adds two entries to printed, the layout's name and then the
        // text, which is why tests read index 0 for the layout and index 1 for the content.
        l.showReport = [this](InvoicePrint& p, bool direct) {
            printed << (direct ? QStringLiteral("direct:") : QString()) + QFileInfo(p.report.fileName()).fileName();
            titles << p.report.title();
            // Each print overwrites the same file. The text has to be read right after the export,
            // before a later print replaces it.
            const QString pdf = QDir(books.folder.path()).filePath(QStringLiteral("son.pdf"));
            ReportExporter::pdf(*p.report.prepare(), pdf);
            printed << pdfText(pdf);
        };
        l.showMail = [this](messaging::EmailHandOver& m) { mails << m; };
        l.showSms = [this](messaging::SmsHandOver& s) { texts << s; };
        l.openDocument = [this](const QString& path) {
            documents << path;
            nor::test::removeAtExit(path);  // a workbook the window wrote to the temp folder
            return true;
        };
        // An empty path stands for a file dialog the user cancelled.
        l.chooseWorkbook = [this] { return workbook; };
        l.inputText = [this](const QString& caption, const QString&, const QString&) -> std::optional<QString> {
            // The caption is recorded before the answer is looked up, so a cancelled box also
            // counts as asked. Tests for refusals rely on that to prove that no box came up at
            // all.
            asked << caption;
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
        // The fake pickers' "-1": the user chose nothing.
        l.pickInvoice = [this](const QString& column) -> std::optional<qint64> {
            // The column is appended before the size is checked. With a list preset to {empty,
            // key} the size becomes 3 and index 1 gives the key; with an empty list it becomes 1
            // and nothing is chosen.
            pickedInvoices << column;
            if (pickedInvoices.size() < 2) return std::nullopt;
            return pickedInvoices.at(1).toLongLong();
        };
        l.pickMovement = [this]() -> std::optional<std::pair<QString, QString>> {
            if (pickedMovement.first == QLatin1String("-1")) return std::nullopt;
            return pickedMovement;
        };
        l.chooseReport = [this](const QString& location) {
            chooserOpenedAt << location;
            return chosenLayout;
        };
        w.setLinks(l);
        w.FormShow();
        setRights(rights);
        // Puts the test's parameter set straight into the controller, after FormShow. Behaviour
        // that depends on the parameters while the window is being shown needs the stored rows as
        // well, see seedParameters.
        w.controller().setParameters(test::invoiceParameters(changes));
    }

    // Static, because the constructor needs it before the Screen exists and some tests build their
    // own window or command object with the same login.
    static shell::LoginContext login(const QString& folder) { return test::login(QStringLiteral("ali"), folder); }

    /// The user's rights, as the window and its controller both read them.
    void setRights(const shell::Rights& rights)
    {
        w.controller().setRights(rights);
        w.frame().setRights(rights);
    }

    /// Runs the window's shared command of a kind: true when it did its work.
    bool runShared(shell::SharedKind kind)
    {
        // Commands are declared by kind but run by their position in the list, so the position is
        // looked up first. A kind the window does not declare gives false, the same result as a
        // refused command.
        const QList<shell::SharedCommand>& declared = w.sharedCommands().declared();
        for (int i = 0; i < declared.size(); ++i)
            if (declared[i].kind == kind) return w.sharedCommands().run(i);
        return false;
    }

    InvoiceWindowController& ctl() { return w.controller(); }

    /// A saved sales invoice of C1 with lines of the given stocks (quantity 1 each).
    qint64 saved(const QStringList& stocks)
    {
        // Presses New, adds the lines and saves. Any refusal gives 0 instead of a key, so callers
        // check for a result above 0. After the save the invoice is locked; a test that goes on
        // editing has to press the change button first.
        if (!w.btn_yeniClick()) return 0;
        for (const QString& s : stocks)
            if (!ctl().addLine(s)) return 0;
        if (!w.btn_kaydetClick()) return 0;
        return ctl().header().KAYITNO;
    }

    // Makes a row the current line, which the line commands work on. The column only has to be a
    // valid one.
    void selectLine(int row) { w.cxGrid1->setCurrentCell(row, Tfrm_fatura::ColStokKodu); }
};

/// A workbook whose first sheet holds the rows given as XML.
QString workbook(const QString& folder, const QByteArray& rows)
{
    // The file name is fixed and an existing archive is truncated, so a second workbook in the
    // same folder replaces the first. A test that needs two at once must use two folders.
    const QString path = QDir(folder).filePath(QStringLiteral("satirlar.xlsx"));
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The parts needed for a workbook with one sheet: the workbook names the sheet by rId1, and
    // the relations part leads from rId1 to the sheet's file. The names in these parts have to
    // agree, or the reader cannot get from one to the next.
    const QList<std::pair<const char*, QByteArray>> parts{
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Sayfa1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" Type=\"ws\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
             rows + "</sheetData></worksheet>"}};
    // libzip does not copy a buffer handed over with a last argument of 0; it reads it when the
    // archive is closed. The arrays therefore have to stay alive until zip_close, and this list
    // holds them.
    QList<QByteArray> keep;
    for (const auto& [name, data] : parts) {
        keep << data;
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), keep.last().size(), 0);
        zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
    }
    // The archive is written here, not when the parts are added, so the path is of use only after
    // this call.
    zip_close(z);
    return path;
}

// Builds one sheet row with the company in A, the stock code in F, its name in G, 9 in I, the VAT
// rate 18 in P, the currency in U and the price in Y. Texts are inline strings, so the workbook
// needs no shared string part. The 9 differs on purpose from the quantity 1 the import test
// expects on the lines.
QByteArray sheetRow(int r, const QByteArray& code, const QByteArray& price)
{
    const QByteArray n = QByteArray::number(r);
    return "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>01</t></is></c><c r=\"F" + n +
           "\" t=\"inlineStr\"><is><t>" + code + "</t></is></c><c r=\"G" + n + "\" t=\"inlineStr\"><is><t>Ürün " +
           code + "</t></is></c><c r=\"I" + n + "\"><v>9</v></c><c r=\"P" + n + "\"><v>18</v></c><c r=\"U" + n +
           "\" t=\"inlineStr\"><is><t>TL</t></is></c><c r=\"Y" + n + "\"><v>" + price + "</v></c></row>";
}

}  // namespace

// Each test builds its own Books, and a test with a data function builds one for each data row. No
// test depends on what another left behind, so they can be run alone or in any order.
class TestInvoiceCommands : public QObject {
    Q_OBJECT

private slots:
    void invoiceListReadsPagesFromItsEnd();
    void conditionsRecordedFromSavedLines_data();
    void conditionsRecordedFromSavedLines();
    void conditionAppliedToANewLine_data();
    void conditionAppliedToANewLine();
    void priceToolsOnTheLines();
    void pricesFromTheAccountsLastInvoice();
    void linesOfOneStockMerged_data();
    void linesOfOneStockMerged();
    void windowCommandRefusals_data();
    void windowCommandRefusals();
    void windowCommandsHandTheirInputs();
    void lineCommandsWithoutStockOpenNothing();
    void managerCodeOpensOnlyWithTheRightCode();
    void replacedStockLosesItsSerialsOnThisInvoice_data();
    void replacedStockLosesItsSerialsOnThisInvoice();
    void replacingOneOfTwoLinesOfAStockKeepsItsSerials();
    void priceMenuCaptionsAndChoice();
    void lineAmountCommands_data();
    void lineAmountCommands();
    void repricingALockedInvoiceChangesNothing();
    void wantedGrandTotalIsTheRecomputedTotal_data();
    void wantedGrandTotalIsTheRecomputedTotal();
    void accountChoiceFillsTheHeader_data();
    void accountChoiceFillsTheHeader();
    void accountWarnings_data();
    void accountWarnings();
    void deliveryNoteChoiceAndSaveQuestion();
    void postalBarcodeAndPickLists();
    void invoiceListAndSearch_data();
    void invoiceListAndSearch();
    void invoiceFromStockMovementOnlyForInvoiceMovements();
    void faturaBasPrintsTheStoredInvoiceAndLogsIt();
    void otherPrintsRefuseWithoutRight_data();
    void otherPrintsRefuseWithoutRight();
    void raporRefusals_data();
    void raporRefusals();
    void raporPrintsBankRowsThoughTheBankTableHasNoGiriscarikodu_data();
    void raporPrintsBankRowsThoughTheBankTableHasNoGiriscarikodu();
    void mailAndSmsHandOver();
    void linesExportAndCurrencyTotalsOfTheShownInvoice();
    void voucherFollowsTheSaveWhenTheLedgerLinkIsOn();
    void ledgerWindowFollowsTheSaveUnderItsParameter_data();
    void ledgerWindowFollowsTheSaveUnderItsParameter();
    void refusedVoucherLeavesTheInvoiceSavedOnce();
    void spreadsheetLinesJoinAnOpenInvoiceOnly();
    void commandsOfUnbuiltWindowsStayDisabled();
    void allPricesWindowShowsTheCard();
    void bulkLineChanges_data();
    void bulkLineChanges();
    void lineCellButtonsWriteTheChosenValue_data();
    void lineCellButtonsWriteTheChosenValue();
    void stockSheetOfTheCurrentLine_data();
    void stockSheetOfTheCurrentLine();
    void valuesUsedMoreThanOnceIntoAWorkbook_data();
    void valuesUsedMoreThanOnceIntoAWorkbook();
};

namespace {

// The window commands checked for a refusal. They travel through the test's data table as int,
// because QTest columns need a type known to the meta-object system.
enum class Command {
    CariHareket,
    FirmaBilgisi,
    Kurlar,
    StokHareketleri,
    SeriNo,
    Notlar,
    Aktarma,
    Coklu,
    Vade,
    Siparisler,
    GenelMuhasebe,
    SatisSartlari,
    TumFiyatlar,
    CokluSecenek
};

// Maps a command to the call a user's click would make. The account's ledger and the company
// information run through the window's shared commands, the rest through the window's own
// handlers. A new enumerator needs a case here, since otherwise the function falls through to
// false and looks like a refusal.
bool run(Screen& s, Command c)
{
    Tfrm_fatura& w = s.w;
    switch (c) {
        case Command::CariHareket:
            return s.runShared(shell::SharedKind::AccountLedger);
        case Command::FirmaBilgisi:
            return s.runShared(shell::SharedKind::CompanyInfo);
        case Command::Kurlar:
            return w.Kurlar1Click();
        case Command::StokHareketleri:
            return w.StokHareketleri1Click();
        case Command::SeriNo:
            return w.SeriNo1Click();
        case Command::Notlar:
            return w.AcklamaNotlar1Click();
        case Command::Aktarma:
            return w.Aktarma1Click();
        case Command::Coklu:
            return w.CokluIrsaliyeFaturalastirma1Click();
        case Command::Vade:
            return w.VadeHesapla1Click();
        case Command::Siparisler:
            return w.Sipariler1Click();
        case Command::GenelMuhasebe:
            return w.GenelMuhasebeBilgileri1Click();
        case Command::SatisSartlari:
            return w.Satisartlar1Click();
        case Command::TumFiyatlar:
            return w.StokKartnnTmFiyatlar1Click();
        case Command::CokluSecenek:
            return w.CokluSecenekDuzenle(HeaderPickList::OdemeSekli);
    }
    return false;
}

}  // namespace

// Each row names a command, the one right it needs and the full text of its refusal. The endings
// differ from command to command in their dots, spaces and spelling, and the test compares the
// whole message, so they cannot be made uniform here alone.
void TestInvoiceCommands::windowCommandRefusals_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("refusal");
    const QString no = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
    // Both enums are stored as int and cast back in the test. The common beginning of the message
    // is joined with the command's own ending here.
    const auto row = [&](const char* name, Command c, shell::Right r, const QString& suffix) {
        QTest::newRow(name) << int(c) << int(r) << no + suffix;
    };
    row("C.H", Command::CariHareket, shell::Right::CARITUTARGOR, QStringLiteral(".(Yetki:CariTutarGör)"));
    row("account summary", Command::FirmaBilgisi, shell::Right::CARIBILGIGOR, QStringLiteral(".(Yetki:CariBilgiGör)"));
    row("Kurlar", Command::Kurlar, shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİşlemYap)"));
    row("Stok Hareketleri", Command::StokHareketleri, shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİşemYap)"));
    row("Seri No", Command::SeriNo, shell::Right::EKVERIGIR, QStringLiteral(".(Yetki:EkVeriGir)"));
    row("Acıklama-Notlar", Command::Notlar, shell::Right::EKVERIGIR, QStringLiteral(".(Yetki:EkVeriGir)"));
    row("Aktarma", Command::Aktarma, shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİşemYap)"));
    row("Çoklu İrsaliye Faturalaştırma", Command::Coklu, shell::Right::EKISLEMYAP,
        QStringLiteral(".(Yetki:EkİşlemYap)"));
    row("Vade Hesapla", Command::Vade, shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİşemYap)"));
    row("Siparişler", Command::Siparisler, shell::Right::EKISLEMYAP, QStringLiteral(" (Yetki:EkİşlemYap)"));
    row("Genel Muhasebe Bilgileri", Command::GenelMuhasebe, shell::Right::EKVERIGIR,
        QStringLiteral("..(Yetki:EkVeriGir)"));
    // This message gives two possible reasons, the right or a missing group code. The fixture's
    // stock cards carry the group code GRP, so in this test only the right can be the cause.
    row("Satis Şartları", Command::SatisSartlari, shell::Right::EKISLEMYAP,
        QStringLiteral(" (Yetki:EkİşemYap) Yada Seçili ürünün Grup Kodu Tanımlı Değil"));
    row("Stok Kartının Tüm Fiyatları", Command::TumFiyatlar, shell::Right::EKISLEMYAP,
        QStringLiteral(".(Yetki:EkİşemYap)"));
    row("Çoklu Secenekleri Düzenle", Command::CokluSecenek, shell::Right::EKISLEMYAP,
        QStringLiteral(".(Yetki:EkİşemYap)"));
}

void TestInvoiceCommands::windowCommandRefusals()
{
    QFETCH(int, command);
    QFETCH(int, right);
    QFETCH(QString, refusal);
    Books b;
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1")});
    QVERIFY(key > 0);
    // The "Çoklu" command needs the delivery-note choice of the stored invoice.
    b.exec(QStringLiteral("update fatura set irsaliyeolustur = 'E' where kayitno = :k"), {{QStringLiteral("k"), key}});
    // The row was changed directly in the database, so the invoice is opened again to bring the
    // new value into the window.
    QVERIFY(s.w.openInvoice(key));
    s.selectLine(0);
    // With every right the command opens its window.
    QVERIFY(run(s, Command(command)) || Command(command) == Command::CokluSecenek);
    // Checks that something was handed out, either a window request or a document path. The
    // pick-list command's return value is left open above, so this line is what proves that it did
    // its work.
    QVERIFY(!s.opened.isEmpty() || !s.documents.isEmpty());

    // Takes away exactly one right and leaves the others full, so the command can only stop at the
    // right named in the data row. Screen::setRights is used because the commands reach both the
    // window's and the controller's rights.
    shell::Rights less = shell::Rights::full();
    less.set(shell::Right(right), QStringLiteral("H"));
    s.setRights(less);
    // The recorders are emptied so that the checks below see the refused attempt alone. Without
    // this, the window opened by the permitted run would still be in the list.
    s.opened.clear();
    s.documents.clear();
    s.messages.shown.clear();
    QVERIFY(!run(s, Command(command)));
    QCOMPARE(s.messages.shown, QStringList{refusal});
    QVERIFY(s.opened.isEmpty());
    QVERIFY(s.documents.isEmpty());
}

// Runs a series of commands on the second line of a saved invoice and then checks what each
// request carries. It covers the values handed over, not the windows that would receive them.
void TestInvoiceCommands::windowCommandsHandTheirInputs()
{
    Books b;
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1"), QStringLiteral("S2")});
    QVERIFY(key > 0);
    s.selectLine(1);
    // The checks below find the requests by position, 0 to 7 in the order of these calls. A
    // command added in between shifts the later indexes.
    QVERIFY(s.w.StokHareketleri1Click());
    QVERIFY(s.w.CariTumStokHareketleri1Click());
    QVERIFY(s.w.StokCariHareketleri1Click());
    QVERIFY(s.w.SeriNo1Click());
    QVERIFY(s.runShared(shell::SharedKind::AccountLedger));
    QVERIFY(s.w.AcklamaNotlar1Click());
    QVERIFY(s.w.StokAcklamaNotlar2Click());
    QVERIFY(s.w.Aktarma1Click());
    QCOMPARE(s.opened.size(), 8);
    // as<T>() is tested as a pointer before use: it is null when the request carries another type,
    // so a wrong request fails a check instead of crashing the test.
    const auto movements = [&](int i) { return s.opened[i].as<stock::StockMovementsRequest>(); };

    // F7: the line's stock, transferring into this locked invoice; F8: the
    // account's stocks; F9: both, transferring nowhere.
    QCOMPARE(s.opened[0].windowClass(), QStringLiteral("Tfrm_stokdetayi"));
    QVERIFY(movements(0) && movements(1) && movements(2));
    QCOMPARE(movements(0)->stokno, QStringLiteral("S2"));
    QVERIFY(movements(0)->carikodu.isEmpty());
    QCOMPARE(movements(0)->aktarimhedefi, QStringLiteral("fatura"));
    // The save locked the invoice, so the stock movements window is told that its transfer target
    // accepts no changes.
    QCOMPARE(movements(0)->hedefKilitli, true);
    QVERIFY(movements(1)->stokno.isEmpty());
    QCOMPARE(movements(1)->carikodu, QStringLiteral("C1"));
    QCOMPARE(movements(2)->stokno, QStringLiteral("S2"));
    QCOMPARE(movements(2)->carikodu, QStringLiteral("C1"));
    QVERIFY(movements(2)->aktarimhedefi.isEmpty());

    // The serial numbers of the line on this invoice, leaving the stock.
    QCOMPARE(s.opened[3].windowClass(), QStringLiteral("Tfrm_serino"));
    const auto* serial = s.opened[3].as<stock::SerialWindowRequest>();
    QVERIFY(serial);
    // The invoice is a sales invoice, so its serial numbers leave the stock. The request's
    // direction and description both follow from the kind of invoice.
    QCOMPARE(serial->line.serino_islemturu, QStringLiteral("ÇIKIŞ"));
    QCOMPARE(serial->line.serino_evrakturu, QStringLiteral("FATURA"));
    // The serial number request carries the invoice key as text, while the notes request further
    // down carries it as a number.
    QCOMPARE(serial->line.serino_evrakkayitno, QString::number(key));
    QCOMPARE(serial->line.serino_stokno, QStringLiteral("S2"));
    QCOMPARE(serial->line.serino_aciklama, kind::kSatis);
    QCOMPARE(serial->line.serino_miktar, 1);

    QCOMPARE(s.opened[4].windowClass(), QStringLiteral("Tfrm_cari_hareket"));
    const auto* ledger = s.opened[4].as<accounts::LedgerWindowRequest>();
    QVERIFY(ledger);
    QCOMPARE(ledger->carikod, QStringLiteral("C1"));
    QCOMPARE(ledger->cariunvan, QStringLiteral("Müşteri A.Ş."));
    const auto* notes = s.opened[5].as<shell::NotesWindowRequest>();
    QVERIFY(notes);
    QCOMPARE(notes->record.evrakkayitno, key);
    // The document type is spelled "Fatura" for notes but "FATURA" for serial numbers. Both are
    // compared exactly, because they are the values records are found by.
    QCOMPARE(notes->record.evrakturu, QStringLiteral("Fatura"));
    // The stock's notes hang on its card's key.
    const qint64 card =
        Query::scalar(b.db, b.tr, QStringLiteral("select kayit_no from stok where stokno = 'S2'")).toLongLong();
    const auto* stockNotes = s.opened[6].as<shell::NotesWindowRequest>();
    QVERIFY(stockNotes);
    QCOMPARE(stockNotes->record.evrakkayitno, card);
    QCOMPARE(stockNotes->record.evrakturu, QStringLiteral("Stok"));
    const auto* transfer = s.opened[7].as<orders::DocumentTransferRequest>();
    QVERIFY(transfer);
    QCOMPARE(transfer->kaynak, QStringLiteral("Fatura"));
    QCOMPARE(transfer->kaynakSecimi, 0);

    // The expenses of the stored invoice, told that it is locked.
    QVERIFY(s.w.FaturaGiderleri1Click());
    // The request is read with last(), since the eight requests above have already been checked by
    // position.
    QCOMPARE(s.opened.last().windowClass(), QStringLiteral("Tfrm_faturagiderleri"));
    const auto* expenses = s.opened.last().as<InvoiceExpensesRequest>();
    QVERIFY(expenses);
    QCOMPARE(expenses->faturakayitno, key);
    QCOMPARE(expenses->faturaKilitli, true);
    // "Çoklu İrsaliye Faturalaştırma" on a locked invoice without the choice is refused.
    s.messages.shown.clear();
    QVERIFY(!s.w.CokluIrsaliyeFaturalastirma1Click());
    QCOMPARE(s.messages.last(), QStringLiteral("Faturanın İrsaliyeştirilmesi E Olarak Secilmeli"));
    // The stock picture falls back to the placeholder.
    QVERIFY(s.w.StokResminiGoster1Click());
    // The placeholder's path is handed over even though neither the file nor its folder exists
    // yet; the folder is made only a few lines below.
    QCOMPARE(s.documents.last(), QDir(b.folder.path()).filePath(QStringLiteral("RESIMLER/bos.jpg")));
    // A stock's picture is named "Stok", then its code, then ".jpg", here StokS2.jpg for the
    // current line. An empty file is enough, because only its presence decides between picture and
    // placeholder.
    QFile picture(QDir(b.folder.path()).filePath(QStringLiteral("RESIMLER/StokS2.jpg")));
    QVERIFY(QDir(b.folder.path()).mkpath(QStringLiteral("RESIMLER")) && picture.open(QIODevice::WriteOnly));
    picture.close();
    QVERIFY(s.w.StokResminiGoster1Click());
    QCOMPARE(s.documents.last(), picture.fileName());
    // The line menu's "Stok Resmi Göster" shows the same picture.
    QAction* linePicture = s.w.action(QStringLiteral("StokResmiGoster2"));
    QVERIFY(s.w.lineMenu->actions().contains(linePicture));
    QCOMPARE(linePicture->text(), QStringLiteral("Stok Resmi Göster"));
    // The list is emptied so that the comparison proves the menu action opened the picture once
    // and nothing else.
    s.documents.clear();
    linePicture->trigger();
    QCOMPARE(s.documents, QStringList{picture.fileName()});
}

void TestInvoiceCommands::lineCommandsWithoutStockOpenNothing()
{
    Books b;
    Screen s(b);
    // No invoice at all: the list is empty and nothing opens, nothing is said.
    QVERIFY(!s.w.StokCariHareketleri1Click());
    QVERIFY(!s.w.SeriNo1Click());
    QVERIFY(!s.w.Aktarma1Click());
    QVERIFY(s.messages.shown.isEmpty());
    QVERIFY(s.opened.isEmpty());
    // A stored invoice, but the current line has no stock: nothing either.
    QVERIFY(s.saved({QStringLiteral("S1")}) > 0);
    // Row and column -1 leave the grid without a current cell. The invoice still has its line, so
    // the commands must go by the current line and not simply take the first one.
    s.w.cxGrid1->setCurrentCell(-1, -1);
    QVERIFY(!s.w.StokCariHareketleri1Click());
    QVERIFY(!s.w.StokHareketleri1Click());
    QVERIFY(!s.w.StokAcklamaNotlar2Click());
    QVERIFY(s.opened.isEmpty());
}

void TestInvoiceCommands::managerCodeOpensOnlyWithTheRightCode()
{
    Books b;
    Screen s(b);
    // The second answer differs from the first only in the case of its letter and must be refused,
    // so the comparison is case-sensitive. The third answer stands for a cancelled box.
    s.answers = {QStringLiteral("K507314"), QStringLiteral("k507314"), std::nullopt};
    QVERIFY(s.w.YoneticiKodu1Click());
    QVERIFY(s.ctl().managerOverride());
    QCOMPARE(s.asked, QStringList{QStringLiteral("Yönetici Kodu Girin")});
    // A wrong code after a right one takes the override back; so does a cancelled box.
    QVERIFY(!s.w.YoneticiKodu1Click());
    QVERIFY(!s.ctl().managerOverride());
    QCOMPARE(s.messages.last(), QStringLiteral("Yönetici Kodunu Yanlış Girdiniz"));
    QVERIFY(!s.w.YoneticiKodu1Click());
    QVERIFY(!s.ctl().managerOverride());

    // Without both rights nothing is asked.
    shell::Rights less = shell::Rights::full();
    // Taking away one of the two rights is enough. The refusal has to come before the input box,
    // which the empty list of captions shows.
    less.set(shell::Right::SILME, QStringLiteral("H"));
    s.ctl().setRights(less);
    s.asked.clear();
    s.answers = {QStringLiteral("K507314")};
    QVERIFY(!s.w.YoneticiKodu1Click());
    QVERIFY(s.asked.isEmpty());
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));

    // A code the manager sets replaces the historic one; only its hash is kept.
    const QString ini = shell::ConnectionSettings::iniPath(b.folder.path());
    shell::ManagerCode(ini, InvoiceWindowCommands::kManagerSetting, QString()).setCode(QStringLiteral("Yeni-42"));
    // The new code is checked through a freshly built command object for the same folder. It can
    // know the code only from the settings file, so this also proves that the change was written
    // there.
    InvoiceWindowCommands commands(b.db, s.messages, Screen::login(b.folder.path()), s.ctl());
    QVERIFY(commands.isManagerCode(QStringLiteral("Yeni-42")));
    QVERIFY(!commands.isManagerCode(QStringLiteral("K507314")));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is searched for the code in plain text, which must not be there.
    QVERIFY(!file.readAll().contains("Yeni-42"));
}

// A line's stock can be replaced by typing a code or by taking a result of the detailed search.
// Both ways must treat the old stock's serial numbers alike, so one test runs over both.
void TestInvoiceCommands::replacedStockLosesItsSerialsOnThisInvoice_data()
{
    QTest::addColumn<bool>("bySearch");
    QTest::newRow("typed stock code") << false;
    QTest::newRow("detailed material search") << true;
}

void TestInvoiceCommands::replacedStockLosesItsSerialsOnThisInvoice()
{
    QFETCH(bool, bySearch);
    Books b;
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1"), QStringLiteral("S2")});
    QVERIFY(key > 0);
    // Each serial number tests one condition. A1 and A2 are outgoing numbers of S1 on this invoice
    // and must go. B1 belongs to another stock, C1 came in instead of going out, and D1 hangs on
    // another invoice; those three must stay.
    b.serial(key, QStringLiteral("ÇIKIŞ"), QStringLiteral("S1"), QStringLiteral("A1"));
    b.serial(key, QStringLiteral("ÇIKIŞ"), QStringLiteral("S1"), QStringLiteral("A2"));
    b.serial(key, QStringLiteral("ÇIKIŞ"), QStringLiteral("S2"), QStringLiteral("B1"));
    b.serial(key, QStringLiteral("GİRİŞ"), QStringLiteral("S1"), QStringLiteral("C1"));
    b.serial(key + 100, QStringLiteral("ÇIKIŞ"), QStringLiteral("S1"), QStringLiteral("D1"));
    // Opens the saved, locked invoice for change. Without it the controller would not accept a new
    // stock on the line.
    QVERIFY(s.w.btn_degistirClick());

    if (bySearch) {
        s.selectLine(0);
        // Fills in by hand what the search would hand back for S3. Price 200 and VAT 8 equal the
        // stock card's values, so both ways end at the same line total.
        stock::DetailedSearchFill fill;
        fill.line.set(QStringLiteral("STOKKODU"), QStringLiteral("S3"));
        fill.line.set(QStringLiteral("STOKADI"), QStringLiteral("Malzeme S3"));
        fill.line.set(QStringLiteral("TUTAR"), 200.0);
        fill.line.set(QStringLiteral("KDVORANI"), 8.0);
        fill.line.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
        fill.line.set(QStringLiteral("DOVIZKURU"), 1.0);
        // The search itself removes nothing: the window does once the stock is known.
        QVERIFY(s.w.detailedSearchTarget().currentStockCode.isEmpty());
        s.w.fillCurrentLine(fill);
    } else {
        QVERIFY(s.ctl().setStockCode(0, QStringLiteral("S3")));
    }
    QCOMPARE(s.ctl().invoice().lines.at(0).STOKKODU, QStringLiteral("S3"));
    // 200 plus 8 % VAT is 216, so the line took over the new stock's price and rate and not only
    // its code.
    QCOMPARE(s.ctl().invoice().lines.at(0).TOPLAMTUTAR, 216.0);
    // Only the outgoing serials of S1 on this invoice went, and at once.
    QCOMPARE(b.serials(key), (QStringList{QStringLiteral("B1"), QStringLiteral("C1")}));
    QCOMPARE(b.serials(key + 100), QStringList{QStringLiteral("D1")});
    // A second connection sees only committed rows. Finding three left, B1, C1 and D1, proves that
    // the removal was committed when the stock was replaced, without waiting for the invoice to be
    // saved.
    auto again = b.t.connectAgain();
    QCOMPARE(Query::scalar(*again, again->defaultTransaction(), QStringLiteral("select count(*) from serinolar"))
                 .toLongLong(),
             3);
}

// Serial numbers belong to a stock on an invoice, not to one of its lines. Replacing a line's
// stock may therefore remove them only when no other line still holds that stock.
void TestInvoiceCommands::replacingOneOfTwoLinesOfAStockKeepsItsSerials()
{
    Books b;
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1"), QStringLiteral("S1")});
    QVERIFY(key > 0);
    b.serial(key, QStringLiteral("ÇIKIŞ"), QStringLiteral("S1"), QStringLiteral("A1"));
    b.serial(key, QStringLiteral("ÇIKIŞ"), QStringLiteral("S1"), QStringLiteral("A2"));
    QVERIFY(s.w.btn_degistirClick());
    // S1 stays on the invoice in the other line: its serials stay too.
    QVERIFY(s.ctl().setStockCode(0, QStringLiteral("S2")));
    QCOMPARE(b.serials(key), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    // Retyping the stock a line already holds removes nothing.
    QVERIFY(s.ctl().setStockCode(1, QStringLiteral("S1")));
    QCOMPARE(b.serials(key).size(), 2);
    // The last line of S1 giving it up takes them along.
    QVERIFY(s.ctl().setStockCode(1, QStringLiteral("S3")));
    QVERIFY(b.serials(key).isEmpty());
}

void TestInvoiceCommands::priceMenuCaptionsAndChoice()
{
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().addLine(QStringLiteral("S1"), 2));
    s.selectLine(0);
    // Opening the price menu fills the captions from the current line's stock card. The texts are
    // compared with their exact spacing.
    s.w.mFiyatlar1Click();
    QCOMPARE(s.w.action(QStringLiteral("SatFyat11"))->text(), QStringLiteral("Satış Fıyatı 1 :  110,00  "));
    QCOMPARE(s.w.action(QStringLiteral("SatFyat51"))->text(), QStringLiteral("Satış Fıyatı 5 :  160,00  "));
    // The average price 1234.5 is shown as 1.234,50, with a dot for thousands, a comma for
    // decimals and two decimal places.
    QCOMPARE(s.w.action(QStringLiteral("SatFyat61"))->text(), QStringLiteral("Ort.S Fıyatı   :  1.234,50  "));
    QCOMPARE(s.w.action(QStringLiteral("AlmFiyat21"))->text(), QStringLiteral("Alım Fıyatı  2 :  100,00  "));
    // An empty price of the card shows as 0.
    QCOMPARE(s.w.action(QStringLiteral("AlmFiyat31"))->text(), QStringLiteral("Alım Fıyatı  3 :  0,00  "));
    QCOMPARE(s.w.action(QStringLiteral("SatFyat21"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));

    // Choosing an item writes that price of the card into the line and recomputes it: price 2 of
    // S1 is 120, two pieces make 240, and 18 % VAT brings it to 283.20.
    QVERIFY(s.w.priceItemClick(QStringLiteral("SATISFIYATI2")));
    const InvoiceLine& l = s.ctl().invoice().lines.at(0);
    QCOMPARE(l.TUTAR, 120.0);
    QCOMPARE(l.TOPLAMTUTAR, 283.2);
    QCOMPARE(s.ctl().header().GENELTOPLAM, 283.2);
    // Checks that the grid shows the new total too, not only the controller's data.
    QCOMPARE(s.w.cxGrid1->item(0, Tfrm_fatura::ColToplam)->text(), QStringLiteral("283,20"));

    // On a saved, locked invoice the items change nothing.
    QVERIFY(s.w.btn_kaydetClick());
    // The save has locked the invoice, so the menu choice is refused and the line stays at 120,
    // not 160.
    QVERIFY(!s.w.priceItemClick(QStringLiteral("SATISFIYATI5")));
    QCOMPARE(s.ctl().invoice().lines.at(0).TUTAR, 120.0);
}

// Each row gives a command, a price and quantity to start from, the price wanted afterwards and
// the message expected. An empty message means that the command must succeed.
void TestInvoiceCommands::lineAmountCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("message");
    QTest::newRow("Kdv Düş: 118 at 18 % is 100") << QStringLiteral("kdv") << 118.0 << 1.0 << 100.0 << QString();
    // Here the price field first holds the amount for the whole line. The command divides it by
    // the quantity: 300 over 3 gives a unit price of 100.
    QTest::newRow("amount 300 over 3 is 100") << QStringLiteral("bol") << 300.0 << 3.0 << 100.0 << QString();
    QTest::newRow("zero quantity keeps the price")
        << QStringLiteral("bol") << 300.0 << 0.0 << 300.0 << InvoiceLineCommands::kZeroQuantity;
}

void TestInvoiceCommands::lineAmountCommands()
{
    QFETCH(QString, command);
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, expected);
    QFETCH(QString, message);
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    QVERIFY(s.ctl().setPrice(0, price));
    // A quantity of 0 is accepted on the line. It is the division command that has to refuse it,
    // leaving the price at 300 and giving its message.
    QVERIFY(s.ctl().setQuantity(0, quantity));
    s.selectLine(0);
    s.messages.shown.clear();
    const bool ok = command == QLatin1String("kdv") ? s.w.KdvD1Click() : s.w.utarMiktaraBlBirimFiyatBul1Click();
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(s.ctl().invoice().lines.at(0).TUTAR, expected);
    if (!message.isEmpty()) QCOMPARE(s.messages.last(), message);
    // The line is recomputed with its new price.
    QCOMPARE(s.ctl().invoice().lines.at(0).BURUTTUTAR, expected * quantity);
}

void TestInvoiceCommands::repricingALockedInvoiceChangesNothing()
{
    Books b;
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1")});
    QVERIFY(key > 0);
    // The card's price is changed behind the window's back. If a locked invoice were repriced
    // after all, the line would show 500 instead of 110.
    b.exec(QStringLiteral("update stok set satisfiyati1 = 500 where stokno = 'S1'"));
    s.selectLine(0);
    QVERIFY(!s.w.Fiyatllandr1Click());
    QCOMPARE(s.messages.last(), text::kLocked);
    QCOMPARE(s.ctl().invoice().lines.at(0).TUTAR, 110.0);
    // The stored line is checked as well as the one in memory, so a change written past the lock
    // would also be noticed.
    QCOMPARE(b.count(QStringLiteral("faturahareketi"), QStringLiteral("faturakayitno = :k and tutar = 110"),
                     {{QStringLiteral("k"), key}}),
             1);
    // Open for change, the line takes the card's price again, and the save posts it.
    QVERIFY(s.w.btn_degistirClick());
    QVERIFY(s.w.Fiyatllandr1Click());
    QCOMPARE(s.ctl().invoice().lines.at(0).TUTAR, 500.0);
    QVERIFY(s.w.btn_kaydetClick());
    // The account is debited with 500 plus 18 % VAT, which is 590, so the save posted the new
    // price and not the earlier 129.80.
    QCOMPARE(b.count(QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno = :k and borc = 590"),
                     {{QStringLiteral("k"), key}}),
             1);
}

// Each row gives the lines, a discount already on the invoice, the total typed by the user and the
// total expected. The lines come to 129.80 for S1 alone and to 345.80 for S1 with S3. The second
// row is typed with a decimal comma.
void TestInvoiceCommands::wantedGrandTotalIsTheRecomputedTotal_data()
{
    QTest::addColumn<QStringList>("stocks");
    QTest::addColumn<double>("discountBefore");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("total");
    QTest::newRow("one rate 18") << QStringList{QStringLiteral("S1")} << 0.0 << QStringLiteral("118") << 118.0;
    QTest::newRow("one rate 18, a discount already")
        << QStringList{QStringLiteral("S1")} << 10.0 << QStringLiteral("100,50") << 100.5;
    QTest::newRow("two rates: the lines' VAT stands")
        << QStringList{QStringLiteral("S1"), QStringLiteral("S3")} << 0.0 << QStringLiteral("300") << 300.0;
}

void TestInvoiceCommands::wantedGrandTotalIsTheRecomputedTotal()
{
    QFETCH(QStringList, stocks);
    QFETCH(double, discountBefore);
    QFETCH(QString, answer);
    QFETCH(double, total);
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    for (const QString& code : stocks) QVERIFY(s.ctl().addLine(code));
    QVERIFY(s.ctl().setHeaderDiscount(discountBefore));
    s.answers = {answer};
    // A double click on the grand total asks for the wanted amount and changes the discount so
    // that the totals arrive at it. For 118 at one rate of 18 % the net has to fall from 110 to
    // 100.
    QVERIFY(s.w.DBEdit15DblClick());
    QCOMPARE(s.asked, QStringList{QStringLiteral("TUTAR")});
    // The grand total is what the totals give with the new discount, and it is the wanted amount.
    InvoiceHeader h = s.ctl().header();
    QCOMPARE(h.GENELTOPLAM, total);
    toplama1(h, s.ctl().invoice().lines, Stoppage::Kept);
    QCOMPARE(h.GENELTOPLAM, total);
    // Saved, the account is debited with it.
    QVERIFY(s.w.btn_kaydetClick());
    QCOMPARE(b.count(QStringLiteral("cari_hareket"), QStringLiteral("evrakkayitno = :k and borc = :t"),
                     {{QStringLiteral("k"), s.ctl().header().KAYITNO}, {QStringLiteral("t"), total}}),
             1);
    // "0" or an empty answer changes nothing.
    QVERIFY(s.w.btn_degistirClick());
    // An answer of "0" is refused instead of being taken as a wanted total of nothing, so the
    // invoice keeps its amount.
    s.answers = {QStringLiteral("0")};
    QVERIFY(!s.w.DBEdit15DblClick());
    QCOMPARE(s.ctl().header().GENELTOPLAM, total);
}

// The account's type decides the kind of invoice, the ledger code and the price column. The stored
// account is otherwise the same in each row, so the differences come from the type. An expense
// account mixes the two sides: the purchase ledger code with the sales price column.
void TestInvoiceCommands::accountChoiceFillsTheHeader_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ledgerCode");
    QTest::addColumn<QString>("priceLevel");
    QTest::newRow("buyer: sales invoice at its price column")
        << QStringLiteral("ALICI") << kind::kSatis << QStringLiteral("120.01") << QStringLiteral("SATISFIYATI2");
    // The account itself names sale price 2, but a seller starts at purchase price 1: the
    // account's price column counts for a buyer only.
    QTest::newRow("seller: purchase invoice, purchase ledger code")
        << QStringLiteral("SATICI") << kind::kAlim << QStringLiteral("320.01") << QStringLiteral("ALISFIYATI1");
    // The account type is stored with a Turkish capital İ.
    QTest::newRow("expense account: expense invoice at the sales column, purchase ledger code")
        << QStringLiteral("GİDER") << kind::kGider << QStringLiteral("320.01") << QStringLiteral("SATISFIYATI1");
}

void TestInvoiceCommands::accountChoiceFillsTheHeader()
{
    QFETCH(QString, type);
    QFETCH(QString, kind);
    QFETCH(QString, ledgerCode);
    QFETCH(QString, priceLevel);
    Books b;
    // Stores account C2 with a ledger code for each side, 120.01 for sales and 320.01 for
    // purchases, and with defaults of its own: discount 5, VAT 8, 30 days and a closed payment.
    // Each of these is looked for on the invoice below.
    b.exec(QStringLiteral("insert into firmalar (firma_kodu, sirketkodu, carikod, firma_adi, musteritipi, "
                          "fkapaliacik, chesapturu, ilgili, ozelkod1, muhasebekodu, alimmuhasebekodu, "
                          "satisfiyatituru, iskontoorani, kdvorani, vadegunsayisi, hesapparabirimi) values "
                          "(gen_id(AUTOINCFIRMALAR, 1), '01', 'C2', 'Tedarik Ltd.', :t, 'KAPALI', 'HAVALE', 'AYŞE', "
                          "'OK1', '120.01', '320.01', 'SATISFIYATI2', 5, 8, 30, 'TL')"),
           {{QStringLiteral("t"), type}});
    Screen s(b);
    // Puts the program's real account lookup in place of the fake one, because this test is about
    // what is read from the stored account.
    s.w.firmaadi_ara = accountPicker(s.session, s.messages, &s.w);
    // Wraps the lookup so that it searches for C2 whatever text it is given. The lambda keeps its
    // own copy of the earlier function; reading the member at call time would make it call itself
    // without end.
    s.w.firmaadi_ara = [&s, picker = s.w.firmaadi_ara](const QString&) { return picker(QStringLiteral("C2")); };
    QVERIFY(s.w.btn_yeniClick());
    const InvoiceHeader& h = s.ctl().header();
    QCOMPARE(h.CARIKOD, QStringLiteral("C2"));
    QCOMPARE(h.FATURATURU, kind);
    QCOMPARE(h.MUHASEBEKODU, ledgerCode);
    QCOMPARE(h.ACIKKAPALI, payment::kKapali);
    QCOMPARE(h.ODEMESEKLI, QStringLiteral("HAVALE"));
    QCOMPARE(h.SATISTEMSILCISI, QStringLiteral("AYŞE"));
    QCOMPARE(h.OZELKOD, QStringLiteral("OK1"));
    QCOMPARE(h.ISTENENISKONTOORANI, 5.0);
    // The due date is the invoice date plus the account's 30 days.
    QCOMPARE(h.VADETARIHI, h.FATURATARIHI.addDays(30));
    QCOMPARE(s.w.ComboBox1->currentText(), priceLevel);
    // A line takes the account's discount and, with parameter 65, its VAT rate.
    s.ctl().setParameters(test::invoiceParameters({QStringLiteral("65=E")}));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    QCOMPARE(s.ctl().invoice().lines.at(0).ISKONTOORANI, 5.0);
    // The stock card of S1 says 18 %, so a rate of 8 can only come from the account, which
    // parameter 65 allows.
    QCOMPARE(s.ctl().invoice().lines.at(0).KDVORANI, 8.0);
    // Changing the kind takes the account's ledger code of that side.
    QVERIFY(s.ctl().setKind(kind::kAlim));
    QCOMPARE(s.ctl().header().MUHASEBEKODU, QStringLiteral("320.01"));
    QVERIFY(s.ctl().setKind(kind::kSatis));
    QCOMPARE(s.ctl().header().MUHASEBEKODU, QStringLiteral("120.01"));
}

// Each row stores one record that may call for a warning, together with the number of the label
// expected to light up. A 0 means that no label may show, because the record belongs to another
// account or lies in the future.
void TestInvoiceCommands::accountWarnings_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<int>("label");
    // A date long past, put into the statements through %1. The last row writes a date in 2099
    // itself, to stand for a note that is not due.
    const QString due = QStringLiteral("'01.01.2020'");
    QTest::newRow("note in portfolio") << QStringLiteral(
                                              "insert into senetler (kayitno, sirketkodu, tarihi, "
                                              "giriscarikodu, odemedurumu) values (1, '01', %1, 'C1', "
                                              "'PORTFÖY')")
                                              .arg(due)
                                       << 146;
    QTest::newRow("cheque in portfolio") << QStringLiteral(
                                                "insert into cekler (kayitno, sirketkodu, tarihi, "
                                                "giriscarikodu, odemedurumu) values (1, '01', %1, 'C1', "
                                                "'PORTFÖY')")
                                                .arg(due)
                                         << 147;
    QTest::newRow("waiting job") << QStringLiteral(
                                        "insert into isprogrami (kayitno, sirketkodu, baslamatarihi, "
                                        "carikod, sonuc) values (1, '01', %1, 'C1', 'BEKLIYOR')")
                                        .arg(due)
                                 << 148;
    QTest::newRow("open payment plan") << QStringLiteral(
                                              "insert into odemeplani (kayitno, sirketkodu, vadetarihi, "
                                              "carikod, sonuc) values (1, '01', %1, 'C1', 'BEKLEMEDE')")
                                              .arg(due)
                                       << 149;
    QTest::newRow("reminder") << QStringLiteral(
                                     "insert into aciklamalar (kayitno, sirketkodu, tarih2, carikodu, "
                                     "uyarsinmi) values (1, '01', %1, 'C1', 'EVET')")
                                     .arg(due)
                              << 150;
    QTest::newRow("another account's note") << QStringLiteral(
                                                   "insert into senetler (kayitno, sirketkodu, tarihi, "
                                                   "giriscarikodu, odemedurumu) values (1, '01', %1, "
                                                   "'C2', 'PORTFÖY')")
                                                   .arg(due)
                                            << 0;
    QTest::newRow("a note not due yet") << QStringLiteral(
                                               "insert into senetler (kayitno, sirketkodu, tarihi, "
                                               "giriscarikodu, odemedurumu) values (1, '01', "
                                               "'01.01.2099', 'C1', 'PORTFÖY')")
                                        << 0;
}

void TestInvoiceCommands::accountWarnings()
{
    QFETCH(QString, insert);
    QFETCH(int, label);
    Books b;
    b.exec(insert);
    Screen s(b);
    // isVisible() is false for any child of a hidden window, so the window has to be shown before
    // the labels can be checked.
    s.w.show();
    QVERIFY(s.w.btn_yeniClick());  // picks C1 at once
    const QList<QLabel*> labels{s.w.Label146, s.w.Label147, s.w.Label148, s.w.Label149, s.w.Label150};
    // The labels are numbered 146 to 150 in the order of the list, so index i stands for label 146
    // + i. Exactly the expected one may be visible; with 0 none of them matches.
    for (int i = 0; i < labels.size(); ++i) QCOMPARE(labels[i]->isVisible(), 146 + i == label);
    // The box around the labels appears only when there is something to warn about.
    QCOMPARE(s.w.GroupBox33->isVisible(), label != 0);
}

void TestInvoiceCommands::deliveryNoteChoiceAndSaveQuestion()
{
    Books b;
    // A delivery note of the same account that is already stored. Its number I-9 and its date are
    // typed into the invoice below to provoke the refusal.
    b.exec(
        QStringLiteral("insert into irsaliye (kayitno, sirketkodu, carikod, irsaliyeo, irsaliyetarihi) values "
                       "(gen_id(AUTOINCIRSALIYE, 1), '01', 'C1', 'I-9', '14.03.2026')"));
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    // "E" needs the number and date.
    QVERIFY(!s.ctl().setDeliveryNoteChoice(QStringLiteral("E")));
    QCOMPARE(s.messages.last(), InvoiceWindowController::kDeliveryNoteNeedsNumber);
    QCOMPARE(s.ctl().header().IRSALIYEOLUSTUR, QStringLiteral("H"));
    // The account's note with that number and date exists already: no second one.
    s.w.edt_irsaliyeno->setText(QStringLiteral("I-9"));
    s.w.headerTextEditingFinished(HeaderText::IrsaliyeNo);
    s.w.edt_irsaliyetarihi->setText(QStringLiteral("14.03.2026"));
    s.w.edt_irsaliyetarihiEditingFinished();
    QVERIFY(!s.ctl().setDeliveryNoteChoice(QStringLiteral("E")));
    // The existing note is reported in the status text, while the missing number above was
    // reported as a message.
    QCOMPARE(s.ctl().statusText(), InvoiceWindowController::kDeliveryNoteExists);
    QCOMPARE(s.ctl().header().IRSALIYEOLUSTUR, QStringLiteral("H"));

    // Another number: the save asks, and Yes makes the note from the invoice.
    s.w.edt_irsaliyeno->setText(QStringLiteral("I-10"));
    s.w.headerTextEditingFinished(HeaderText::IrsaliyeNo);
    s.messages.shown.clear();
    // The answers are used in the order the save asks its questions. The delivery note's question
    // is therefore the second message shown, at index 1.
    s.messages.answers = {true, true};  // the summary, the delivery note
    QVERIFY(s.w.btn_kaydetClick());
    QCOMPARE(s.messages.shown.value(1), InvoiceWindowController::kDeliveryNoteQuestion);
    const qint64 key = s.ctl().header().KAYITNO;
    // The new note is tied to the invoice through the invoice's key and the document kind 'FTR',
    // and it carries the number typed on the invoice.
    QCOMPARE(b.count(QStringLiteral("irsaliye"),
                     QStringLiteral("evrakkayitno = :k and evrakcinsi = 'FTR' and irsaliyeo = 'I-10'"),
                     {{QStringLiteral("k"), key}}),
             1);
    // Answering Yes also sets the choice on the invoice, which was "H" until now.
    QCOMPARE(s.ctl().header().IRSALIYEOLUSTUR, QStringLiteral("E"));
}

void TestInvoiceCommands::postalBarcodeAndPickLists()
{
    Books b;
    QFile list(QDir(b.folder.path()).filePath(QStringLiteral("ILGILI.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The list is written in the Turkish Windows code page with Windows line ends. The letters Ş
    // and İ show whether it is decoded that way. The file has to exist before the Screen is built,
    // because the boxes are filled while the window is being set up.
    list.write(cp1254::encode(QStringLiteral("AYŞE\r\nİSMAİL\r\n")));
    list.close();
    Screen s(b);
    QCOMPARE(InvoiceHeaderLookups::pickList(b.folder.path(), HeaderPickList::Ilgili),
             (QStringList{QStringLiteral("AYŞE"), QStringLiteral("İSMAİL")}));
    QCOMPARE(s.w.edt_ilgili->count(), 2);
    // No file was written for the payment methods, so these entries do not come from the folder.
    QCOMPARE(s.w.edt_odemesekli->itemText(6), QStringLiteral("MAIL ORDER"));

    QVERIFY(s.w.btn_yeniClick());
    // The description "PTT" makes the window put a postal barcode into the special code. In a
    // fresh database it is the one for number 1, which is also what the saved invoice must carry
    // further down.
    s.w.edt_aciklama->setCurrentText(QStringLiteral("PTT"));
    s.w.headerTextEditingFinished(HeaderText::Aciklama);
    QCOMPARE(s.ctl().header().OZELKOD, InvoiceHeaderLookups::postalBarcode(1));
    // The representative keeps its value when the box is left empty.
    s.w.edt_ilgili->setCurrentText(QStringLiteral("AYŞE"));
    s.w.headerTextEditingFinished(HeaderText::SatisTemsilcisi);
    s.w.edt_ilgili->setCurrentText(QString());
    s.w.headerTextEditingFinished(HeaderText::SatisTemsilcisi);
    QCOMPARE(s.ctl().header().SATISTEMSILCISI, QStringLiteral("AYŞE"));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    QVERIFY(s.w.btn_kaydetClick());
    QCOMPARE(b.count(QStringLiteral("fatura"), QStringLiteral("ozelkod = :o and satistemsilcisi = 'AYŞE'"),
                     {{QStringLiteral("o"), InvoiceHeaderLookups::postalBarcode(1)}}),
             1);
    // "Çoklu Secenekleri Düzenle" opens the list's file.
    QVERIFY(s.w.CokluSecenekDuzenle(HeaderPickList::Ilgili));
    // What is handed over is the path of the file written at the start of the test.
    QCOMPARE(s.documents.last(), list.fileName());
}

void TestInvoiceCommands::invoiceListAndSearch_data()
{
    QTest::addColumn<QString>("parameter100");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("full list: the search moves within it") << QStringLiteral("H") << false;
    QTest::newRow("parameter 100: the list becomes the chosen invoice") << QStringLiteral("E") << true;
}

void TestInvoiceCommands::invoiceListAndSearch()
{
    QFETCH(QString, parameter100);
    QFETCH(bool, reduced);
    Books b;
    QList<qint64> keys;
    {
        // A first window stores three invoices and is closed at the end of this block. The second
        // window then opens on a list that already exists, as it would at a normal start.
        Screen s(b);
        for (const char* code : {"S1", "S2", "S3"}) keys << s.saved({QString::fromLatin1(code)});
    }
    QVERIFY(keys.last() > 0);
    // The parameters are needed in two places: the stored rows are read while the window is being
    // shown, and the set given to Screen is put into the controller afterwards. If they differed,
    // the list and the search could follow different values.
    b.seedParameters({QStringLiteral("100=") + parameter100, QStringLiteral("59=Carikod")});
    Screen s(b, {QStringLiteral("100=") + parameter100, QStringLiteral("59=Carikod")});
    // The window opens on the list's last invoice, locked.
    QCOMPARE(s.w.invoiceList().keys(), keys);
    QCOMPARE(s.ctl().header().KAYITNO, keys.last());
    QCOMPARE(s.ctl().lockCaption(), QStringLiteral("FATURA KİLİTLİ"));
    QVERIFY(s.w.btn_ilkClick());
    QCOMPARE(s.ctl().header().KAYITNO, keys.first());
    // On the first invoice there is nothing before it, so going back is refused.
    QVERIFY(!s.w.btn_geriClick());
    QVERIFY(s.w.btn_ileriClick());
    QCOMPARE(s.ctl().invoice().lines.at(0).STOKKODU, QStringLiteral("S2"));

    // Cancelled: nothing changes.
    s.pickedInvoices = {};
    QVERIFY(!s.w.btn_araClick());
    // The search is told which column to start with, and that column comes from parameter 59.
    QCOMPARE(s.pickedInvoices, QStringList{QStringLiteral("Carikod")});
    QCOMPARE(s.ctl().header().KAYITNO, keys.at(1));
    // The first entry is a filler: the fake picker returns the entry at index 1 as the chosen
    // invoice.
    s.pickedInvoices = {QString(), QString::number(keys.last())};
    QVERIFY(s.w.btn_araClick());
    QCOMPARE(s.ctl().header().KAYITNO, keys.last());
    // With parameter 100 the list shrinks to the chosen invoice; without it the three stay and
    // only the position moves.
    QCOMPARE(s.w.invoiceList().keys().size(), reduced ? 1 : 3);
    // Navigation is for a locked invoice.
    QVERIFY(s.w.btn_degistirClick());
    // Moving to another invoice while this one is open for change is refused, and the button is
    // disabled as well.
    QVERIFY(!s.w.btn_ilkClick());
    const auto* first = s.w.findChild<QPushButton*>(QStringLiteral("btn_ilk"));
    QVERIFY(first && !first->isEnabled());
}

void TestInvoiceCommands::invoiceFromStockMovementOnlyForInvoiceMovements()
{
    Books b;
    Screen s(b);
    const qint64 first = s.saved({QStringLiteral("S1")});
    const qint64 second = s.saved({QStringLiteral("S2")});
    QVERIFY(second > 0);
    // A delivery note's movement names another table's key: no invoice is found by it.
    s.pickedMovement = {QString::number(first), QStringLiteral("İRSALİYE")};
    QVERIFY(!s.w.StokHakeketindenFaturaBulma1Click());
    QCOMPARE(s.ctl().header().KAYITNO, second);
    s.pickedMovement = {QString::number(first), QStringLiteral("FATURA")};
    QVERIFY(s.w.StokHakeketindenFaturaBulma1Click());
    QCOMPARE(s.ctl().header().KAYITNO, first);
    s.pickedMovement = {QStringLiteral("-1"), QString()};
    QVERIFY(!s.w.StokHakeketindenFaturaBulma1Click());
}

void TestInvoiceCommands::faturaBasPrintsTheStoredInvoiceAndLogsIt()
{
    Books b;
    // The log starts as an empty file. Its size still being 0 after the refused print proves that
    // only a real print is logged.
    QFile log(QDir(b.folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    shell::Rights noPrint = shell::Rights::full();
    noPrint.set(shell::Right::RAPOR, QStringLiteral("H"));
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1"), QStringLiteral("S2")});
    QVERIFY(key > 0);

    // Only the controller's rights are changed here, since the print asks the controller.
    s.ctl().setRights(noPrint);
    QVERIFY(!s.w.Raporla1Click());
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Yazdır)"));
    QVERIFY(s.printed.isEmpty());
    QVERIFY(QFile(log.fileName()).size() == 0);

    s.ctl().setRights(shell::Rights::full());
    QVERIFY(s.w.Raporla1Click());
    QCOMPARE(s.printed.value(0), QStringLiteral("fatura.frf"));
    QCOMPARE(s.titles.value(0), QStringLiteral("FATURA"));  // the report's name, not its file's
    // The expected total is 129.80 for S1 plus 59.00 for S2, that is 188.80, in figures and in
    // words. Runs of spaces are collapsed before comparing, because pdftotext spreads text out to
    // imitate the page's columns.
    const QString text = s.printed.value(1);
    for (const QString& expected : {QStringLiteral("Malzeme S1"), QStringLiteral("Malzeme S2"),
                                    QStringLiteral("188,80"), QStringLiteral("YüzSeksenSekiz TL Seksen  Kr")})
        QVERIFY2(text.simplified().contains(expected.simplified()),
                 qPrintable(expected + QStringLiteral(" missing in:\n") + text));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log is written in the Turkish Windows code page and has to be decoded before it is
    // compared, or the account's name would not match.
    const QString line = cp1254::decode(log.readAll());
    QVERIFY2(line.startsWith(QStringLiteral("FATURA YAZILDI----ali----")), qPrintable(line));
    QVERIFY(line.contains(QStringLiteral("Müşteri A.Ş.----1----")));
    // The status bar keeps a note after the print, so its text is compared with the constant
    // instead of a spelled-out copy.
    QCOMPARE(s.w.statusBar->currentMessage(), InvoicePrints::kBalanceNote);

    // While the invoice is open for change nothing stored is printed.
    QVERIFY(s.w.btn_degistirClick());
    s.printed.clear();
    QVERIFY(!s.w.Raporla1Click());
    QVERIFY(s.printed.isEmpty());
    QVERIFY(!s.w.action(QStringLiteral("Raporla1"))->isEnabled());
}

// Each row pairs a print command, by its number in the test's switch, with the layout file it must
// use.
void TestInvoiceCommands::otherPrintsRefuseWithoutRight_data()
{
    QTest::addColumn<int>("print");
    QTest::addColumn<QString>("title");
    QTest::newRow("Dizayn 1  A5") << 0 << QStringLiteral("fatura3.frf");
    QTest::newRow("Dizayn 2  A4") << 1 << QStringLiteral("fatura2.frf");
    QTest::newRow("2.Fatura Dizaynı") << 2 << QStringLiteral("fatura4.frf");
    QTest::newRow("Gruplandırmış Dizayn") << 3 << QStringLiteral("hareketgrupraporu1.frf");
}

void TestInvoiceCommands::otherPrintsRefuseWithoutRight()
{
    QFETCH(int, print);
    QFETCH(QString, title);
    Books b;
    Screen s(b);
    QVERIFY(s.saved({QStringLiteral("S1")}) > 0);
    // Calls the print of the current data row, so the same call can be made without the right,
    // without a chosen column and finally with both.
    const auto run = [&] {
        switch (print) {
            case 0:
                return s.w.Dizayn1A51Click();
            case 1:
                return s.w.Dizayn2A41Click();
            case 2:
                return s.w.N2FaturaDizayn1Click();
            default:
                return s.w.GruplandrmDizayn1Click();
        }
    };
    shell::Rights noPrint = shell::Rights::full();
    noPrint.set(shell::Right::RAPOR, QStringLiteral("H"));
    s.ctl().setRights(noPrint);
    QVERIFY(!run());
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    s.ctl().setRights(shell::Rights::full());
    if (print == 3) {
        // The grouped print needs its column first.
        QVERIFY(!run());
        QCOMPARE(s.messages.last(), QStringLiteral("Öncelikle İndex Secmelisiniz"));
        // The entry is found by the column name stored with it, not by the text the user sees.
        s.w.cmb_index1->setCurrentIndex(s.w.cmb_index1->findData(QStringLiteral("Kdvorani")));
    }
    QVERIFY(run());
    QCOMPARE(s.printed.value(0), title);
    // The grouped print lists the VAT rates instead of the stock names, so it is checked for the
    // 18 of S1's rate.
    QVERIFY(s.printed.value(1).contains(print == 3 ? QStringLiteral("18") : QStringLiteral("Malzeme S1")));
}

void TestInvoiceCommands::raporRefusals_data()
{
    QTest::addColumn<bool>("rapor");  // false: "Raporlama"
    QTest::addColumn<int>("right");   // the right taken away
    QTest::newRow("Rapor without RAPOR") << true << static_cast<int>(shell::Right::RAPOR);
    QTest::newRow("Rapor without EKISLEMYAP") << true << static_cast<int>(shell::Right::EKISLEMYAP);
    QTest::newRow("Raporlama without EKISLEMYAP") << false << static_cast<int>(shell::Right::EKISLEMYAP);
}

void TestInvoiceCommands::raporRefusals()
{
    QFETCH(bool, rapor);
    QFETCH(int, right);
    Books b;
    Screen s(b);
    // The layout is chosen in advance. When nothing is printed, the cause is then the missing
    // right and not an empty choice.
    s.chosenLayout = QDir(b.folder.path()).filePath(QStringLiteral("fatura.frf"));
    const auto run = [&] { return rapor ? s.w.Rapor1Click() : s.w.Raporlama1Click(); };
    if (rapor) {
        // No invoice shown: "Rapor" stops without a word.
        QVERIFY(!s.w.action(QStringLiteral("Rapor1"))->isEnabled());
        QVERIFY(!run());
        QVERIFY(s.messages.shown.isEmpty());
        QVERIFY(s.chooserOpenedAt.isEmpty());
    }
    QVERIFY(s.saved({QStringLiteral("S1")}) > 0);
    QVERIFY(s.w.action(QStringLiteral("Rapor1"))->isEnabled());
    QVERIFY(s.w.action(QStringLiteral("Raporlama1"))->isEnabled());
    QCOMPARE(s.w.action(QStringLiteral("Raporlama1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+W")));

    shell::Rights less = shell::Rights::full();
    less.set(static_cast<shell::Right>(right), QStringLiteral("H"));
    s.ctl().setRights(less);
    QVERIFY(!run());
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    // The refusal has to come before the chooser opens, not after the user has already picked a
    // layout.
    QVERIFY(s.chooserOpenedAt.isEmpty());
    QVERIFY(s.printed.isEmpty());

    s.ctl().setRights(shell::Rights::full());
    QVERIFY(run());
    // The chooser starts at the invoice's own layout in the program folder.
    QCOMPARE(s.chooserOpenedAt, QStringList{QDir(b.folder.path()).filePath(QStringLiteral("fatura.frf"))});
    // "Raporlama" only stores the choice, so nothing is printed and value(0) gives an empty
    // string.
    QCOMPARE(s.printed.value(0), rapor ? QStringLiteral("fatura.frf") : QString());
}

// The two rows run the same test over the cash and the bank movements. They differ in the dataset
// the layout prints from and in the texts expected, listed from the older date to the newer.
void TestInvoiceCommands::raporPrintsBankRowsThoughTheBankTableHasNoGiriscarikodu_data()
{
    QTest::addColumn<QString>("rows");  // the alias the chosen layout prints
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cash rows") << QStringLiteral("frDBDataSet4")
                               << QStringList{QStringLiteral("Tahsilat 1"), QStringLiteral("Tahsilat 2")};
    QTest::newRow("bank rows") << QStringLiteral("frDBDataSet5")
                               << QStringList{QStringLiteral("Havale 1"), QStringLiteral("Havale 2")};
}

void TestInvoiceCommands::raporPrintsBankRowsThoughTheBankTableHasNoGiriscarikodu()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, expected);
    Books b;
    // The bank and cash rows name the account in CARIKOD; C2's rows must not print.
    const std::tuple<const char*, const char*, const char*, QDate> fixture[] = {
        {"kasa", "C1", "Tahsilat 2", QDate(2026, 3, 10)}, {"kasa", "C1", "Tahsilat 1", QDate(2026, 3, 1)},
        {"kasa", "C2", "Tahsilat C2", QDate(2026, 3, 5)}, {"banka", "C1", "Havale 2", QDate(2026, 2, 20)},
        {"banka", "C1", "Havale 1", QDate(2026, 2, 2)},   {"banka", "C2", "Havale C2", QDate(2026, 2, 10)}};
    // Table and number generator share one name: "kasa" uses AUTOINCKASA and "banka" AUTOINCBANKA.
    // Within each table the later date is stored first, so the expected order shows that the rows
    // are sorted by date and not by key.
    for (const auto& [table, account, text, date] : fixture)
        b.exec(QStringLiteral("insert into %1 (kayitno, sirketkodu, carikod, islemtarihi, aciklama) values "
                              "(gen_id(AUTOINC%2, 1), :s, :c, :d, :a)")
                   .arg(QString::fromLatin1(table), QString::fromLatin1(table).toUpper()),
               {{QStringLiteral("s"), kCompany},
                {QStringLiteral("c"), QString::fromLatin1(account)},
                {QStringLiteral("d"), date},
                {QStringLiteral("a"), QString::fromLatin1(text)}});
    // A layout with one band and one text field prints nothing but the descriptions. That makes it
    // possible to compare the page's lines exactly, and a row of C2 would show up as an extra
    // line.
    ReportLayout layout;
    ReportBand band;
    band.name = QStringLiteral("MasterData1");
    band.dataset = rows;
    ReportObject text;
    text.name = QStringLiteral("Msatir");
    text.rect = QRectF(0, 0, 190, 5);
    text.field = rows + QStringLiteral(".ACIKLAMA");
    band.objects.push_back(text);
    layout.bands.push_back(band);
    const QString path = QDir(b.folder.path()).filePath(QStringLiteral("hesaplar.frf"));
    // The layout has to be written to disk, because the command receives a path from the chooser
    // and loads the file from there.
    layout.save(path);

    Screen s(b);
    QVERIFY(s.saved({QStringLiteral("S1")}) > 0);
    s.messages.shown.clear();
    s.chosenLayout = path;
    QVERIFY(s.w.Rapor1Click());
    QCOMPARE(s.printed.value(0), QStringLiteral("hesaplar.frf"));
    QCOMPARE(textLines(s.printed.value(1)), expected);
    QVERIFY(s.messages.shown.isEmpty());

    // The choice is used up: closing the chooser without one prints nothing.
    s.printed.clear();
    s.chosenLayout.clear();
    QVERIFY(!s.w.Rapor1Click());
    QVERIFY(s.printed.isEmpty());
    QVERIFY(s.messages.shown.isEmpty());

    // "Raporlama" chooses ahead; "Rapor" prints that choice when the chooser is then closed.
    s.chosenLayout = path;
    QVERIFY(s.w.Raporlama1Click());
    QVERIFY(s.printed.isEmpty());
    s.chosenLayout.clear();
    QVERIFY(s.w.Rapor1Click());
    QCOMPARE(s.printed.value(0), QStringLiteral("hesaplar.frf"));
    // Each of the four presses opened the chooser, including the one that was then closed and
    // still printed the stored choice.
    QCOMPARE(s.chooserOpenedAt.size(), 4);
}

void TestInvoiceCommands::mailAndSmsHandOver()
{
    Books b;
    Screen s(b);
    const qint64 key = s.saved({QStringLiteral("S1")});
    QVERIFY(key > 0);
    shell::Rights noNet = shell::Rights::full();
    noNet.set(shell::Right::NETUYGULAMA, QStringLiteral("H"));
    s.ctl().setRights(noNet);
    QVERIFY(!s.w.FaturaBilgileriniMailOlarakGnder1Click());
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama)"));
    // The argument true selects the command's second form, whose refusal ends without the closing
    // bracket. The text is compared as it is shown.
    QVERIFY(!s.w.FaturaBilgileriniMailOlarakGnder1Click(true));
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama"));
    QVERIFY(!s.w.FaturaBilgileriniSMSOlarakGnder1Click());
    QVERIFY(s.mails.isEmpty() && s.texts.isEmpty());

    s.ctl().setRights(shell::Rights::full());
    QVERIFY(s.w.FaturaBilgileriniMailOlarakGnder1Click());
    QCOMPARE(s.mails.size(), 1);
    const messaging::EmailHandOver& mail = s.mails.first();
    // The address comes from the stored account; the account returned by the fake lookup sets
    // none.
    QCOMPARE(mail.Edit5, QStringLiteral("musteri@example.com"));
    QCOMPARE(mail.Edit6, QStringLiteral("Fatura Bilgisi"));
    QVERIFY(mail.Memo2.startsWith(QStringLiteral("Sayın Müşteri A.Ş.")));
    // The attachment still exists after the hand-over, because whoever sends the mail has yet to
    // read it. The test has no sender, so it deletes the file itself once its text has been
    // checked.
    QVERIFY(QFile::exists(mail.attachmentPath));
    QVERIFY(pdfText(mail.attachmentPath).contains(QStringLiteral("Malzeme S1")));
    QFile::remove(mail.attachmentPath);

    QVERIFY(s.w.FaturaBilgileriniSMSOlarakGnder1Click());
    QCOMPARE(s.texts.size(), 1);
    QCOMPARE(s.texts.first().numbers(), QStringList{QStringLiteral("05551112233")});
    QVERIFY(s.texts.first().Memo3.contains(QStringLiteral("faturaniz islendi.")));
}

void TestInvoiceCommands::linesExportAndCurrencyTotalsOfTheShownInvoice()
{
    Books b;
    Screen s(b);
    QVERIFY(s.saved({QStringLiteral("S1"), QStringLiteral("S2")}) > 0);
    // The stored per-currency totals show under the locked invoice.
    QCOMPARE(s.w.cxGridTtutarlari->rowCount(), 1);
    QCOMPARE(s.w.cxGridTtutarlari->item(0, 0)->text(), QStringLiteral("TL"));
    QCOMPARE(s.w.cxGridTtutarlari->item(0, 5)->text(), QStringLiteral("188,80"));

    shell::Rights noExport = shell::Rights::full();
    noExport.set(shell::Right::VERIVER, QStringLiteral("H"));
    s.ctl().setRights(noExport);
    // A separate outputs object over the same controller gives direct access to the exported rows,
    // without a file having to be chosen and written.
    InvoiceWindowOutputs outputs(b.db, s.messages, Screen::login(b.folder.path()), s.ctl());
    QVERIFY(!outputs.linesForExport({}));
    QCOMPARE(s.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:VeriVer"));
    s.ctl().setRights(shell::Rights::full());
    const std::optional<GridExport> rows = outputs.linesForExport({});
    QVERIFY(rows);
    QCOMPARE(rows->rows.size(), 2);
    // The values are code, name, quantity, unit price, VAT rate and line total, and 50 plus 18 %
    // makes 59. The numbers stay numbers and are not formatted as text.
    QCOMPARE(rows->rows.at(1).values,
             (QVariantList{QStringLiteral("S2"), QStringLiteral("Malzeme S2"), 1.0, 50.0, 18.0, 59.0}));
}

void TestInvoiceCommands::voucherFollowsTheSaveWhenTheLedgerLinkIsOn()
{
    Books b;
    // The voucher needs its accounts in the chart: 120 from the chosen customer, 600 and 391 from
    // the stock cards.
    for (const auto& [code, name] : {std::pair{"120", "ALICILAR"}, {"600", "SATIŞLAR"}, {"391", "KDV"}})
        b.exec(QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi) values "
                              "(gen_id(AUTOINCHESAPPLANI, 1), '01', :c, :a)"),
               {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("a"), QString::fromUtf8(name)}});
    Screen s(b, {QStringLiteral("58=E")});
    // The first answer confirms the save's summary, the second the question whether to make the
    // voucher.
    s.messages.answers = {true, true};  // the summary, the voucher
    const qint64 key = s.saved({QStringLiteral("S1"), QStringLiteral("S2")});
    QVERIFY(key > 0);
    QVERIFY(s.messages.shown.contains(InvoiceVoucher::kAsk));
    const QList<ledger::StoredVoucherLine> rows =
        ledger::VoucherWriter(b.db, b.tr, {QStringLiteral("ali"), QDate::currentDate()})
            .documentLines({kCompany, InvoiceVoucher::kEvrakTuru, key});
    // Two invoice lines still make three voucher lines, because both stocks share their ledger
    // accounts: 188.80 debit on 120, and 160.00 and 28.80 credit on the sales and VAT accounts.
    QCOMPARE(rows.size(), 3);
    // The sums are kept in whole kuruş, so both sides can be compared exactly without rounding
    // differences of doubles. 188.80 becomes 18880.
    qint64 borc = 0, alacak = 0;
    for (const ledger::StoredVoucherLine& r : rows) {
        borc += toKurus(r.borc);
        alacak += toKurus(r.alacak);
    }
    QCOMPARE(borc, alacak);
    QCOMPARE(borc, qint64(18880));
    QCOMPARE(rows.first().hesapkodu, QStringLiteral("120"));
    // The invoice keeps the voucher's number and mark.
    QCOMPARE(s.ctl().header().GM, QStringLiteral("E"));
    QVERIFY(!s.ctl().header().GMFISNO.isEmpty());

    // The change's save takes the voucher back and makes it again (the
    // change alone keeps it), and clears "Yeni Yevmiye No Ver" once the
    // voucher has run.
    const QString firstNumber = s.ctl().header().GMFISNO;
    QVERIFY(s.w.btn_degistirClick());
    // Opening the invoice for change leaves the voucher's three lines in place; they are replaced
    // only by the save.
    QCOMPARE(b.count(QStringLiteral("gmuhasebe1"), QStringLiteral("evrakkayitno = :k"),
                     {{QStringLiteral("k"), static_cast<double>(key)}}),
             3);
    s.w.CheckBox12->setChecked(true);
    s.messages.shown.clear();
    s.messages.answers = {true, true};
    QVERIFY(s.w.btn_kaydetClick());
    // The save replaces the voucher without the separate replacement question. Three lines
    // afterwards, and not six, show that the former voucher was taken back.
    QVERIFY(!s.messages.shown.contains(InvoiceVoucher::kAskReplace));
    QCOMPARE(b.count(QStringLiteral("gmuhasebe1"), QStringLiteral("evrakkayitno = :k"),
                     {{QStringLiteral("k"), static_cast<double>(key)}}),
             3);
    QCOMPARE(s.ctl().header().GMFISNO, firstNumber);
    QVERIFY(!s.w.CheckBox12->isChecked());
    QVERIFY(!s.ctl().newVoucherNumber());
}

// Parameter 58 switches the ledger link on and parameter 88 the window that follows it. The window
// may open only with both, because without the link there is no voucher to show.
void TestInvoiceCommands::ledgerWindowFollowsTheSaveUnderItsParameter_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("ledger link alone") << QStringList{QStringLiteral("58=E")} << false;
    QTest::newRow("ledger link and its window") << QStringList{QStringLiteral("58=E"), QStringLiteral("88=E")} << true;
    QTest::newRow("the window without the link") << QStringList{QStringLiteral("88=E")} << false;
}

void TestInvoiceCommands::ledgerWindowFollowsTheSaveUnderItsParameter()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, opens);
    Books b;
    for (const auto& [code, name] : {std::pair{"120", "ALICILAR"}, {"600", "SATIŞLAR"}, {"391", "KDV"}})
        b.exec(QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi) values "
                              "(gen_id(AUTOINCHESAPPLANI, 1), '01', :c, :a)"),
               {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("a"), QString::fromUtf8(name)}});
    Screen s(b, changes);
    s.messages.answers = {true, true};  // the summary, the voucher
    QVERIFY(s.saved({QStringLiteral("S1")}) > 0);
    QStringList statements;
    // Other requests may be in the list, so only those for the statement window are collected.
    // Comparing the collected list also catches a statement opened twice.
    for (const shell::WindowRequest& r : s.opened)
        if (r.windowClass() == QLatin1String("Tfrm_gmuhasebe2"))
            statements << r.as<ledger::StatementRequest>()->yevmiyeno;
    // The statement opens on the saved invoice's ledger voucher.
    QCOMPARE(statements, opens ? QStringList{s.ctl().header().GMFISNO} : QStringList{});
    if (opens) QVERIFY(!statements.first().isEmpty());
}

void TestInvoiceCommands::refusedVoucherLeavesTheInvoiceSavedOnce()
{
    Books b;
    // The VAT account is missing from the chart: the voucher is refused.
    for (const auto& [code, name] : {std::pair{"120", "ALICILAR"}, {"600", "SATIŞLAR"}})
        b.exec(QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi) values "
                              "(gen_id(AUTOINCHESAPPLANI, 1), '01', :c, :a)"),
               {{QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("a"), QString::fromUtf8(name)}});
    Screen s(b, {QStringLiteral("58=E")});
    // Takes a picture of the tables a save writes to, as one list of row texts. The rows are
    // sorted so that two pictures can be compared. The voucher count has to stay the last entry
    // and the invoice row the first, since the checks below take them off by position.
    const auto tables = [&b] {
        QStringList out;
        for (const char* sql :
             {"select kayitno, faturano, faturadurumu, geneltoplam, gm, gmfisno from fatura order by kayitno",
              "select kayitno, faturakayitno, stokkodu, miktar, toplamtutar from faturahareketi order by kayitno",
              "select carikod, borc, alacak, evrakcinsi, evrakkayitno from cari_hareket order by carikod, borc",
              "select stokno, girismiktar, cikismiktar, stokhareketkodu from stokhareketi where stokhareketkodu > 0 "
              "order by stokno",
              "select count(*) from gmuhasebe1"})
            out << test::rowTexts(b.db, b.tr, QString::fromLatin1(sql));
        return out;
    };
    s.messages.answers = {true, true};  // the summary, the voucher
    const qint64 key = s.saved({QStringLiteral("S1"), QStringLiteral("S2")});
    QVERIFY(key > 0);
    // The refusal is told; the invoice stays saved, without a voucher or its mark.
    QVERIFY(s.messages.shown.contains(InvoiceVoucher::kAsk));
    // The message names the missing account, so the user can see which one has to be added.
    QVERIFY(s.messages.last().contains(QStringLiteral("391")));
    // The invoice counts as stored and is locked even though its voucher failed: the two are not
    // undone together.
    QCOMPARE(s.ctl().header().FATURADURUMU, status::kEski);
    QVERIFY(!s.ctl().isOpenForEntry());
    const QStringList afterFirst = tables();
    QCOMPARE(afterFirst.last(), QStringLiteral("0"));

    // Saving again (locked: refused) and through the change's second press
    // stores the invoice once: every table as after the first save.
    s.messages.answers = {true, true};
    QVERIFY(!s.w.btn_kaydetClick());
    QCOMPARE(tables(), afterFirst);
    // The change button works in two steps: the first press opens the invoice and the second one
    // saves it.
    QVERIFY(s.w.btn_degistirClick());
    s.messages.answers = {true};  // the voucher, refused again
    QVERIFY(s.w.btn_degistirClick());
    QCOMPARE(tables(), afterFirst);

    // With the account in the chart the next save's voucher is written, once.
    b.exec(
        QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi) values "
                       "(gen_id(AUTOINCHESAPPLANI, 1), '01', '391', 'KDV')"));
    // A full round of opening and saving is needed again, since the voucher is attempted by the
    // save and not when the account is added.
    QVERIFY(s.w.btn_degistirClick());
    s.messages.answers = {true};
    QVERIFY(s.w.btn_degistirClick());
    QCOMPARE(b.count(QStringLiteral("gmuhasebe1"), QStringLiteral("evrakkayitno = :k"),
                     {{QStringLiteral("k"), static_cast<double>(key)}}),
             3);
    QCOMPARE(s.ctl().header().GM, QStringLiteral("E"));
    QStringList voucherless = tables();
    QCOMPARE(voucherless.takeLast(), QStringLiteral("3"));
    // The invoice row at the front now carries the voucher mark and number, and the count at the
    // end has changed, so both are left out. The entries in between, the lines and the account and
    // stock movements, must equal those after the first save.
    QCOMPARE(voucherless.mid(1), afterFirst.mid(1, afterFirst.size() - 2));
}

void TestInvoiceCommands::spreadsheetLinesJoinAnOpenInvoiceOnly()
{
    Books b;
    Screen s(b);
    // The sheet has three rows, but the middle one holds only a number in column B and no stock
    // code. Two invoice lines are expected, so such a row has to be passed over without ending the
    // import.
    s.workbook = workbook(b.folder.path(), sheetRow(1, "S1", "100") + "<row r=\"2\"><c r=\"B2\"><v>5</v></c></row>" +
                                               sheetRow(3, "S2", "40"));
    // Locked (no invoice): nothing is read.
    QVERIFY(!s.w.BitBtn5Click());
    QCOMPARE(s.messages.last(), text::kLocked);
    QVERIFY(s.w.btn_yeniClick());
    // The file dialog cancelled, a file that is gone, a sheet without lines:
    // no line joins and no success is told.
    const QString sheet = s.workbook;
    // The empty workbook goes into a folder of its own, because workbook() uses a fixed file name
    // and would otherwise overwrite the sheet still needed below.
    QVERIFY(QDir(b.folder.path()).mkpath(QStringLiteral("bos")));
    const QString empty = workbook(QDir(b.folder.path()).filePath(QStringLiteral("bos")), QByteArray());
    for (const QString& chosen : {QString(), b.folder.filePath(QStringLiteral("yok.xlsx")), empty}) {
        s.workbook = chosen;
        s.messages.shown.clear();
        QVERIFY(!s.w.BitBtn5Click());
        QVERIFY(s.ctl().invoice().lines.isEmpty());
        QVERIFY(!s.w.statusBar->currentMessage().contains(QStringLiteral("Başarı")));
        // Only the missing file is worth a message. A cancelled dialog and an empty sheet end
        // silently.
        QCOMPARE(s.messages.shown.size(), chosen.endsWith(QStringLiteral("yok.xlsx")) ? 1 : 0);
    }
    s.workbook = sheet;
    QVERIFY(s.w.BitBtn5Click());
    QCOMPARE(s.w.statusBar->currentMessage(), QStringLiteral(" Excel den Veri Alma İşlemi Başarı ile Tamamlandı "));
    const QList<InvoiceLine>& lines = s.ctl().invoice().lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).STOKKODU, QStringLiteral("S1"));
    QCOMPARE(lines.at(0).MIKTAR, 1.0);  // whatever the sheet says
    // The price comes from the sheet: 40 plus 18 % is 47.20, and with 118.00 for the first line
    // the invoice comes to 165.20. The prices on the stock cards, 50 and 110, would give other
    // totals.
    QCOMPARE(lines.at(1).TOPLAMTUTAR, 47.2);
    QCOMPARE(s.ctl().header().GENELTOPLAM, 165.2);
    QVERIFY(s.w.btn_kaydetClick());
    const qint64 key = s.ctl().header().KAYITNO;
    // One stock movement for each imported line, tied to the invoice by its key, which is bound as
    // text for this column.
    QCOMPARE(b.count(QStringLiteral("stokhareketi"), QStringLiteral("stokhareketkodu = :k and islemcinsi = 'FATURA'"),
                     {{QStringLiteral("k"), QString::number(key)}}),
             2);
    // The stock cards' totals are their movements.
    for (const char* code : {"S1", "S2"}) {
        // The sum of the outgoing movements is worked out here and compared with the total kept on
        // the card, so neither figure is taken for granted. With no movements the sum is 0 instead
        // of null.
        const double out = Query::scalar(b.db, b.tr,
                                         QStringLiteral("select coalesce(sum(cikismiktar), 0) from stokhareketi where "
                                                        "stokno = :s"),
                                         {{QStringLiteral("s"), QString::fromLatin1(code)}})
                               .toDouble();
        QCOMPARE(Query::scalar(b.db, b.tr, QStringLiteral("select toplamcikismiktari from stok where stokno = :s"),
                               {{QStringLiteral("s"), QString::fromLatin1(code)}})
                     .toDouble(),
                 out);
    }
}

void TestInvoiceCommands::commandsOfUnbuiltWindowsStayDisabled()
{
    Books b;
    Screen s(b);
    QVERIFY(s.saved({QStringLiteral("S1")}) > 0);
    QVERIFY(s.w.action(QStringLiteral("Aktarma1"))->isEnabled());
    s.available = false;
    // Opening the invoice again makes the window work out its commands afresh, this time with the
    // answer that no other window is available.
    s.w.openInvoice(s.ctl().header().KAYITNO);
    for (const char* name :
         {"Aktarma1", "Kurlar1", "Sipariler1", "VadeHesapla1", "GenelMuhasebeBilgileri1", "FaturaRaporlari1"})
        QVERIFY2(!s.w.action(QString::fromLatin1(name))->isEnabled(), name);
    // Printing needs no other window.
    QVERIFY(s.w.action(QStringLiteral("Raporla1"))->isEnabled());
    // A window without links offers none of them.
    shell::Session session{b.db, Screen::login(b.folder.path())};
    RecordedMessages messages;
    // A window without the links and the opener that Screen provides. Commands that depend on them
    // must be disabled instead of failing when used.
    Tfrm_fatura bare(session, messages);
    QVERIFY(!bare.action(QStringLiteral("SeriNo1"))->isEnabled());
    // Nor the account's ledger, without the program's opener.
    bare.FormShow();
    QVERIFY(!bare.findChild<QPushButton*>(QStringLiteral("btn_carihareket"))->isEnabled());
    QVERIFY(!bare.action(QStringLiteral("FaturaBilgileriniMailOlarakGnder1"))->isEnabled());
}

void TestInvoiceCommands::allPricesWindowShowsTheCard()
{
    Books b;
    shell::Session session{b.db, Screen::login(b.folder.path())};
    RecordedMessages messages;
    Tfrm_tumfiyatlar w(session, messages);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tüm Fiyatlar"));
    w.stokkodu = QStringLiteral("S1");
    w.FormShow();
    QCOMPARE(w.boxText(QStringLiteral("MALZEMEADI")), QStringLiteral("Malzeme S1"));
    // The boxes show a price without trailing zeros, 120 and 1.234,5, unlike the price menu with
    // its two decimal places.
    QCOMPARE(w.boxText(QStringLiteral("SATISFIYATI2")), QStringLiteral("120"));
    QCOMPARE(w.boxText(QStringLiteral("ORTSATISTUTARI")), QStringLiteral("1.234,5"));
    QVERIFY(w.boxText(QStringLiteral("ALISFIYATI3")).isEmpty());
    // An unknown stock code has to clear the boxes filled before and does so without a message.
    // Otherwise the prices of S1 would stay on view under another code.
    w.stokkodu = QStringLiteral("YOK");
    w.FormShow();
    QVERIFY(w.boxText(QStringLiteral("STOKNO")).isEmpty());
    QVERIFY(messages.shown.isEmpty());
}

void TestInvoiceCommands::invoiceListReadsPagesFromItsEnd()
{
    // Ten invoices of the company and a few of another; pages of three keys.
    Books b;
    QList<qint64> keys;
    // Every fourth invoice, numbers 4, 8 and 12, goes to company 99. That leaves ten keys for
    // company 01, at positions 0 to 9, with gaps in between that the list must pass over.
    for (int i = 1; i <= 13; ++i) {
        const qint64 key = b.db.genId(b.tr, QStringLiteral("AUTOINCFATURA"));
        Query::exec(b.db, b.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano) values (:k, :s, :n)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), i % 4 == 0 ? QStringLiteral("99") : QStringLiteral("01")},
                     {QStringLiteral("n"), QString::number(i)}});
        if (i % 4 != 0) keys << key;
    }
    b.tr.commitWrites();
    InvoiceListFilter filter;
    filter.company = QStringLiteral("01");
    InvoiceBrowseList list;
    list.setPageSize(3);
    list.load(b.db, b.tr, filter);
    // Loading reads just the last page, positions 7 to 9, and stands on the newest invoice.
    QCOMPARE(list.keys(), keys.mid(keys.size() - 3));
    QVERIFY(!list.isComplete());
    QCOMPARE(*list.current(), keys.last());
    // Moving back reads the page before when it reaches the first key read.
    QList<qint64> back;
    // Starting from position 9, four steps back lead to 8, 7, 6 and 5. Position 6 lies outside the
    // first page, so positions 4 to 6 are read on the way and six keys are then held.
    for (int i = 0; i < 4; ++i) back << *list.previous();
    QCOMPARE(back, (QList<qint64>{keys.at(8), keys.at(7), keys.at(6), keys.at(5)}));
    QCOMPARE(list.keys(), keys.mid(keys.size() - 6));
    // Going forward again from position 5 gives position 6, from the keys already read.
    QCOMPARE(*list.next(), keys.at(6));
    // A key before the pages read, then the first: the rest is read.
    QVERIFY(list.locate(keys.at(1)));
    QVERIFY(list.isComplete());
    QCOMPARE(list.keys(), keys);
    QCOMPARE(*list.first(), keys.first());
    QCOMPARE(*list.last(), keys.last());

    // Deleting the first key read makes the one before it current.
    InvoiceBrowseList fresh;
    fresh.setPageSize(3);
    fresh.load(b.db, b.tr, filter);
    const qint64 deleted = keys.at(keys.size() - 3);
    QVERIFY(fresh.locate(deleted));
    // The row is deleted from the database before the list is told, the order in which the
    // window's delete would meet it.
    Query::exec(b.db, b.tr, QStringLiteral("delete from fatura where kayitno = :k"), {{QStringLiteral("k"), deleted}});
    fresh.remove(deleted);
    // The deleted key was position 7, the first one read. The page before it has to be fetched to
    // find position 6, which is why positions 4 to 6 now stand in the list beside 8 and 9.
    QCOMPARE(*fresh.current(), keys.at(keys.size() - 4));
    QCOMPARE(fresh.keys(), (QList<qint64>{keys.at(4), keys.at(5), keys.at(6), keys.at(8), keys.at(9)}));
}

// Each row gives the kind of invoice and the side of the conditions it must record, with an empty
// side for kinds that record nothing. The home currency is varied once, to see what the unused
// side of a new row receives.
void TestInvoiceCommands::conditionsRecordedFromSavedLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("side");  ///< the recorded side's column prefix; empty: nothing recorded
    QTest::addColumn<QString>("home");  ///< "98-Para Birimi": the other side's currency of a new row
    QTest::newRow("sales invoice: sale side") << kind::kSatis << QStringLiteral("SATIS") << QStringLiteral("TL");
    QTest::newRow("purchase invoice: purchase side") << kind::kAlim << QStringLiteral("ALIS") << QStringLiteral("TL");
    QTest::newRow("new row's other side in the home currency")
        << kind::kSatis << QStringLiteral("SATIS") << QStringLiteral("EURO");
    QTest::newRow("expense invoice: nothing") << kind::kGider << QString() << QStringLiteral("TL");
    QTest::newRow("sales return: nothing") << kind::kSatisIade << QString() << QStringLiteral("TL");
}

void TestInvoiceCommands::conditionsRecordedFromSavedLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, side);
    QFETCH(QString, home);
    Books b;
    // The USD lines, and an invoice in EURO, are priced at the day's rates.
    for (const auto& [currency, rate] : {std::pair{"USD", 38.5}, std::pair{"EURO", 41.25}})
        b.exec(QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                              "values (gen_id(AUTOINCKURTAKIBI, 1), :c, 'NORMAL', :r, :t)"),
               {{QStringLiteral("c"), QString::fromLatin1(currency)},
                {QStringLiteral("r"), rate},
                {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // Parameter 91 switches the recording of conditions on, and parameter 98 sets the home
    // currency.
    Screen s(b, {QStringLiteral("91=E"), QStringLiteral("98=") + home});
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setKind(kind));
    QVERIFY(s.ctl().addLine(QStringLiteral("S2")));
    // The line in USD at the day's rate (to the invoice's currency); a USD line left at 1 is refused at the save.
    const std::optional<double> usd = s.ctl().lineRate(QStringLiteral("USD"));
    QVERIFY(usd && *usd != 1.0);
    // Writes the agreed terms into the line in one change. It is used twice, at 12.5 and at 13, so
    // that the price is the only thing that differs between the two saves.
    const auto terms = [&s, &usd](double price) {
        return s.ctl().changeLine(0, [price, &usd](InvoiceLine& l) {
            l.TUTAR = price;
            l.ISKONTOORANI = 5;
            l.PARABIRIMI = QStringLiteral("USD");
            l.DOVIZKURU = *usd;
            l.KDVORANI = 18;
        });
    };
    QVERIFY(terms(12.5));
    QVERIFY(s.w.btn_kaydetClick());
    // The order of these columns is the order of the expected text below. A column added here
    // needs its value at the same place there.
    const QString columns = QStringLiteral(
        "select carikod, stokkodu, satisfiyati1, satisiskontoorani1, satisparabirimi, satiskdvorani, alisfiyati1, "
        "alisiskontoorani1, alisparabirimi, aliskdvorani, satisdovizkuru, alisdovizkuru, satisfiyati2, "
        "alisfiyati5 from caribazlisartlar");
    const auto rows = [&b, &columns] { return test::rowTexts(b.db, b.tr, columns, {}); };
    // Nothing may be recorded for this kind of invoice, so the test ends here, before the expected
    // row is put together.
    if (side.isEmpty()) {
        QVERIFY(rows().isEmpty());
        return;
    }
    // The USD side keeps the day's USD rate in TL, the other side 1 for TL and
    // no rate for EURO: neither is a stand-in 1 (the USD side was stored at 1).
    const auto expected = [&side, &home](const QString& price) {
        // For a sale with TL as home currency the whole row reads
        // C1|S2|12.5|5|USD|18|0|0|TL|0|38.5|1|0|0. For a purchase the two groups of four values
        // and the two rates change places.
        const QString own = price + QStringLiteral("|5|USD|18");
        const QString other = QStringLiteral("0|0|") + home + QStringLiteral("|0");
        const QString otherRate = home == QLatin1String("TL") ? QStringLiteral("1") : QStringLiteral("<null>");
        const QString rates =
            side == QLatin1String("SATIS") ? QStringLiteral("38.5|") + otherRate : otherRate + QStringLiteral("|38.5");
        return QStringList{QStringLiteral("C1|S2|") +
                           (side == QLatin1String("SATIS") ? own + "|" + other : other + "|" + own) + QLatin1Char('|') +
                           rates + QStringLiteral("|0|0")};
    };
    QCOMPARE(rows(), expected(QStringLiteral("12.5")));
    // The change's save at 13 updates the one row.
    QVERIFY(s.w.btn_degistirClick());
    QVERIFY(terms(13));
    QVERIFY(s.w.btn_kaydetClick());
    // The list still has a single row, now at 13, so the second save updated the recorded
    // conditions instead of adding another row.
    QCOMPARE(rows(), expected(QStringLiteral("13")));
}

// The expected line is written as one text. A sale takes the sale side of the stored conditions,
// an expense invoice the purchase side, and a return ignores them and takes the stock card's 110
// at 18 %.
void TestInvoiceCommands::conditionAppliedToANewLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");  ///< price|discount 1|discount 2|currency|VAT
    QTest::newRow("sales: the first row's sale side") << kind::kSatis << QStringLiteral("77|3|2|EURO|8");
    QTest::newRow("expense: the first row's purchase side") << kind::kGider << QStringLiteral("66|4|1|USD|1");
    QTest::newRow("sales return: the card's values") << kind::kSatisIade << QStringLiteral("110|0|0|TL|18");
}

void TestInvoiceCommands::conditionAppliedToANewLine()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    Books b;
    // Two rows for C1 and S1: the lower key holds.
    for (const auto& [key, sale] : {std::pair{7, 77.0}, std::pair{9, 99.0}}) {
        // The two rows differ only in key and sale price, 77 under key 7 and 99 under key 9, so
        // the price on the line shows which one was used. Both store an exchange rate of 1, which
        // the line must not take over.
        b.exec(QStringLiteral("insert into caribazlisartlar (kayitno, sirketkodu, carikod, stokkodu, satisfiyati1, "
                              "satisiskontoorani1, satisiskontoorani2, satisparabirimi, satiskdvorani, "
                              "satisdovizkuru, alisfiyati1, alisiskontoorani1, alisiskontoorani2, alisparabirimi, "
                              "aliskdvorani, alisdovizkuru) values (:k, '01', 'C1', 'S1', :p, 3, 2, 'EURO', 8, 1, "
                              "66, 4, 1, 'USD', 1, 1)"),
               {{QStringLiteral("k"), key}, {QStringLiteral("p"), sale}});
    }
    Screen s(b, {QStringLiteral("90=E")});
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setKind(kind));
    // Sets the invoice's rates, 30 for USD and 32 for EURO. The line's rate must come from here.
    QVERIFY(s.ctl().setCurrency(QStringLiteral("TL"), 30, 32));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1"), 4));
    const InvoiceLine& l = s.ctl().invoice().lines.at(0);
    QCOMPARE(QStringList({QString::number(l.TUTAR), QString::number(l.ISKONTOORANI), QString::number(l.ISKONTOORANI2),
                          l.PARABIRIMI, QString::number(l.KDVORANI)})
                 .join(QLatin1Char('|')),
             line);
    // The quantity stays as entered; the rate is the currency's in this invoice.
    QCOMPARE(l.MIKTAR, 4.0);
    // The fallback of -1 makes the comparison fail when the invoice knows no rate for the
    // currency, instead of letting a missing value pass.
    QCOMPARE(l.DOVIZKURU, s.ctl().lineRate(l.PARABIRIMI).value_or(-1));
}

void TestInvoiceCommands::priceToolsOnTheLines()
{
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setCurrency(QStringLiteral("TL"), 30, 32));
    QVERIFY(s.ctl().addLine(QStringLiteral("S1"), 2));
    s.selectLine(0);

    // One line of 2 at VAT 18: a grand total of 236 makes its price 100.
    s.answers = {QStringLiteral("236")};
    // The wanted total is worked back to a unit price: 236 without 18 % VAT is 200, and over two
    // pieces that is 100.
    QVERIFY(s.w.GenelToplamaGoreFiyat1Click());
    QCOMPARE(s.ctl().invoice().lines.at(0).TUTAR, 100.0);
    QCOMPARE(toKurus(s.ctl().header().GENELTOPLAM), qint64(23600));
    // With a second line the current one takes what the other leaves of the total.
    QVERIFY(s.ctl().addLine(QStringLiteral("S2")));  // 50 + 18 % = 59
    s.selectLine(1);
    s.answers = {QStringLiteral("300")};
    // The first line keeps its 236, so 64 is left for the current one, or about 54.24 without VAT.
    // The total is compared in kuruş, because that price is not a round number.
    QVERIFY(s.w.GenelToplamaGoreFiyat1Click());
    QCOMPARE(toKurus(s.ctl().header().GENELTOPLAM), qint64(30000));
    QCOMPARE(s.ctl().invoice().lines.at(0).TUTAR, 100.0);

    // The first discount from its amount: 10 of a gross 200 is 5 %.
    s.selectLine(0);
    s.answers = {QStringLiteral("10")};
    QVERIFY(s.w.IskOraniBul1Click());
    QCOMPARE(s.ctl().invoice().lines.at(0).ISKONTOORANI, 5.0);
    QCOMPARE(toKurus(s.ctl().invoice().lines.at(0).ISKONTOTUTARI), qint64(1000));

    // The second discount for every line; a cancelled box changes nothing, an empty answer is 0.
    s.answers = {QStringLiteral("7")};
    QVERIFY(s.w.Iskonto2Uygula1Click());
    for (const InvoiceLine& l : s.ctl().invoice().lines) QCOMPARE(l.ISKONTOORANI2, 7.0);
    s.answers = {std::nullopt};
    QVERIFY(!s.w.Iskonto2Uygula1Click());
    for (const InvoiceLine& l : s.ctl().invoice().lines) QCOMPARE(l.ISKONTOORANI2, 7.0);
    s.answers = {QString()};
    QVERIFY(s.w.Iskonto2Uygula1Click());
    for (const InvoiceLine& l : s.ctl().invoice().lines) QCOMPARE(l.ISKONTOORANI2, 0.0);

    // One currency for every line, at its rate in the invoice; only TL, USD, EURO.
    s.answers = {QStringLiteral("usd")};
    // The currency was typed in small letters and is stored as USD.
    QVERIFY(s.w.ParaBiriminiDegistir1Click());
    for (const InvoiceLine& l : s.ctl().invoice().lines) {
        QCOMPARE(l.PARABIRIMI, QStringLiteral("USD"));
        // 30 is the USD rate given to setCurrency at the start of the test.
        QCOMPARE(l.DOVIZKURU, 30.0);
    }
    // An unsupported currency, an empty answer and a cancelled box must all leave the lines in
    // USD.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(QStringLiteral("GBP")), std::optional<QString>(QString()), std::optional<QString>()}) {
        s.answers = {answer};
        QVERIFY(!s.w.ParaBiriminiDegistir1Click());
        for (const InvoiceLine& l : s.ctl().invoice().lines) QCOMPARE(l.PARABIRIMI, QStringLiteral("USD"));
    }
    QCOMPARE(s.messages.last(), InvoicePriceTools::kCurrencyRefused);

    // A zero gross refuses with a message; nothing works on a locked invoice.
    QVERIFY(s.ctl().changeLine(0, [](InvoiceLine& l) { l.MIKTAR = 0; }));
    s.answers = {QStringLiteral("10")};
    QVERIFY(!s.w.IskOraniBul1Click());
    QCOMPARE(s.messages.last(), InvoicePriceTools::kNoAmount);
    QVERIFY(s.ctl().changeLine(0, [](InvoiceLine& l) { l.MIKTAR = 2; }));
    QVERIFY(s.w.btn_kaydetClick());
    // A copy taken before the refused commands, to compare the total with afterwards.
    const InvoiceDocument saved = s.ctl().invoice();
    const qsizetype askedBefore = s.asked.size();
    // Four answers are held ready that would all change something. If a command did ask, it would
    // find an answer and the change would be noticed.
    s.answers = {QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("TL"), QStringLiteral("500")};
    QVERIFY(!s.w.Iskonto2Uygula1Click());
    QVERIFY(!s.w.IskOraniBul1Click());
    QVERIFY(!s.w.ParaBiriminiDegistir1Click());
    QVERIFY(!s.w.GenelToplamaGoreFiyat1Click());
    QCOMPARE(s.ctl().header().GENELTOPLAM, saved.header.GENELTOPLAM);
    QCOMPARE(s.asked.size(), askedBefore);  // nothing asked on the locked invoice
}

void TestInvoiceCommands::pricesFromTheAccountsLastInvoice()
{
    Books b;
    // C1 bought S1 on 01.02 at 10 and on 15.02 at 11 (and S1 went to another account at 12).
    const QList<std::tuple<int, QString, QDate, double>> history{{9001, QStringLiteral("C1"), QDate(2026, 2, 1), 10.0},
                                                                 {9002, QStringLiteral("C1"), QDate(2026, 2, 15), 11.0},
                                                                 {9003, QStringLiteral("C9"), QDate(2026, 3, 1), 12.0}};
    // Each row is an invoice line whose own key also serves as its invoice key. No invoice headers
    // are stored, so the account and the date have to be found on the line itself.
    for (const auto& [key, account, day, price] : history)
        b.exec(QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, faturakayitno, carikod, stokkodu, "
                              "faturatarihi, tutar, iskontoorani, iskontoorani2, kdvorani) values (:k, '01', :k, :c, "
                              "'S1', :d, :p, 2, 1, 8)"),
               {{QStringLiteral("k"), key},
                {QStringLiteral("c"), account},
                {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
                {QStringLiteral("p"), price}});
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().addLine(QStringLiteral("S1"), 3));
    QVERIFY(s.ctl().addLine(QStringLiteral("S3")));
    QVERIFY(s.w.SonFaturadanFiyatlandir1Click());
    const InvoiceLine& s1 = s.ctl().invoice().lines.at(0);
    // The price 11 shows that the later of C1's two invoices was used: 10 would be the older one
    // and 12 the newer one of another account. Discounts and VAT come along, while the quantity of
    // 3 stays as entered.
    QCOMPARE(QStringList({QString::number(s1.TUTAR), QString::number(s1.ISKONTOORANI),
                          QString::number(s1.ISKONTOORANI2), QString::number(s1.KDVORANI), QString::number(s1.MIKTAR)}),
             QStringList({"11", "2", "1", "8", "3"}));
    QCOMPARE(s.ctl().invoice().lines.at(1).TUTAR, 200.0);  // never invoiced to C1: as it was
}

void TestInvoiceCommands::linesOfOneStockMerged_data()
{
    QTest::addColumn<QStringList>("stocks");  ///< the lines' stocks, quantities 1, 2, 3, … in order
    QTest::addColumn<QStringList>("merged");  ///< stock:quantity after the merge
    QTest::newRow("A, A, B") << QStringList{"S1", "S1", "S2"} << QStringList{"S1:3", "S2:3"};
    // Any order: the later lines of a stock join its first line.
    QTest::newRow("B, B, A") << QStringList{"S2", "S2", "S1"} << QStringList{"S2:3", "S1:3"};
    QTest::newRow("A, B, A, B") << QStringList{"S1", "S2", "S1", "S2"} << QStringList{"S1:4", "S2:6"};
    QTest::newRow("nothing to join") << QStringList{"S1", "S2"} << QStringList{"S1:1", "S2:2"};
}

// Quantities follow the position of the line, so a sum shows which lines were joined: for S1, S2,
// S1, S2 it is 1 + 3 = 4 and 2 + 4 = 6.
void TestInvoiceCommands::linesOfOneStockMerged()
{
    QFETCH(QStringList, stocks);
    QFETCH(QStringList, merged);
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    for (int i = 0; i < stocks.size(); ++i) QVERIFY(s.ctl().addLine(stocks.at(i), i + 1));
    const double before = s.ctl().header().GENELTOPLAM;
    // The command reports success only when it joined something, that is, when fewer lines are
    // expected than were entered.
    QCOMPARE(s.w.MiktarBirlestir1Click(), merged.size() < stocks.size());
    QStringList lines;
    for (const InvoiceLine& l : s.ctl().invoice().lines) lines << l.STOKKODU + ":" + QString::number(l.MIKTAR);
    QCOMPARE(lines, merged);
    // Joining lines of equal price and rate must leave the invoice's total as it was. It is
    // compared in kuruş, so differences in the last digits of a double do not matter.
    QCOMPARE(toKurus(s.ctl().header().GENELTOPLAM), toKurus(before));
}

// Each row gives one bulk command, the user's answer, the field to look at and that field's value
// on the three lines, joined by "|". Answers of empty text, std::nullopt and "on" tell apart a
// confirmed empty box, a cancelled one and a text that is no number.
void TestInvoiceCommands::bulkLineChanges_data()
{
    using Bulk = InvoicePriceTools::BulkChange;
    QTest::addColumn<int>("change");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");  ///< the field of the three lines
    // Lines: brand A group G1 USD at 200, brand A group G2 TL at 100, brand B group G1 EURO at 50; line 1 is current.
    const auto row = [](const char* name, Bulk change, std::optional<QString> answer, const char* field,
                        const char* expected) {
        QTest::newRow(name) << static_cast<int>(change) << answer << QString::fromLatin1(field)
                            << QString::fromLatin1(expected);
    };
    row("first discount of every line", Bulk::Iskonto1, QStringLiteral("5"), "ISKONTOORANI", "5|5|5");
    row("VAT of every line, empty answer is 0", Bulk::Kdv, QString(), "KDVORANI", "0|0|0");
    row("USD rate, empty answer is 1, other currencies untouched", Bulk::UsdKuru, QString(), "DOVIZKURU", "1|1|35");
    row("EURO rate of the EURO lines", Bulk::EuroKuru, QStringLiteral("38,5"), "DOVIZKURU", "32|1|38.5");
    row("discount of the current line's brand", Bulk::MarkaIskonto, QStringLiteral("4"), "ISKONTOORANI", "4|4|0");
    row("discount of the current line's group", Bulk::GrupIskonto, QStringLiteral("3"), "ISKONTOORANI", "3|0|3");
    row("discount of brand and group", Bulk::MarkaGrupIskonto, QStringLiteral("2"), "ISKONTOORANI", "2|0|0");
    row("prices raised by 10 %", Bulk::FiyatArtir, QStringLiteral("10"), "TUTAR", "220|110|55");
    row("prices lowered by 10 %", Bulk::FiyatArtir, QStringLiteral("-10"), "TUTAR", "180|90|45");
    row("a cancelled box changes nothing", Bulk::FiyatArtir, std::nullopt, "TUTAR", "200|100|50");
    row("a text that is no number changes nothing", Bulk::Iskonto1, QStringLiteral("on"), "ISKONTOORANI", "0|0|0");
}

void TestInvoiceCommands::bulkLineChanges()
{
    QFETCH(int, change);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    Books b;
    Screen s(b);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().setCurrency(QStringLiteral("TL"), 32, 35));
    const std::tuple<const char*, const char*, const char*, double, double> lines[] = {
        {"A", "G1", "USD", 200, 32}, {"A", "G2", "TL", 100, 1}, {"B", "G1", "EURO", 50, 35}};
    // The three lines start from the same stock, and brand, group, currency, price and rate are
    // then overwritten on each. The combinations are chosen so that a change by brand, by group or
    // by both reaches a different set of lines.
    for (const auto& [brand, group, currency, price, rate] : lines) {
        QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
        QVERIFY(s.ctl().changeLine(static_cast<int>(s.ctl().invoice().lines.size()) - 1, [&](InvoiceLine& l) {
            l.MARKA = QString::fromLatin1(brand);
            l.GRUPKODU = QString::fromLatin1(group);
            l.PARABIRIMI = QString::fromLatin1(currency);
            l.TUTAR = price;
            l.DOVIZKURU = rate;
            l.ISKONTOORANI = 0;
        }));
    }
    // The first line is the current one, so brand A and group G1 are what the brand and group
    // commands go by.
    s.selectLine(0);
    s.answers = {answer};
    const int changed = s.w.bulkLineChange(static_cast<InvoicePriceTools::BulkChange>(change));
    QStringList values;
    for (const InvoiceLine& l : s.ctl().invoice().lines) {
        const double v = field == QLatin1String("ISKONTOORANI") ? l.ISKONTOORANI
                         : field == QLatin1String("KDVORANI")   ? l.KDVORANI
                         : field == QLatin1String("DOVIZKURU")  ? l.DOVIZKURU
                                                                : l.TUTAR;
        values << QString::number(v);
    }
    QCOMPARE(values.join(QLatin1Char('|')), expected);
    // The command returns how many lines it changed. That is above 0 for an answer it can use,
    // including an empty one, and 0 for a cancelled box or the text "on".
    QCOMPARE(changed > 0, answer.has_value() && answer != QStringLiteral("on"));
}

void TestInvoiceCommands::lineCellButtonsWriteTheChosenValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("answer");  // what the user picks; "-1": the picker closed
    QTest::addColumn<QString>("listed");  // the column the picker lists, and its stock filter
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("VAT rate") << int(Tfrm_fatura::ColKdv) << "8"
                              << "Kdvorani|"
                              << "KDVORANI" << QVariant(8.0);
    QTest::newRow("currency") << int(Tfrm_fatura::ColParaBirimi) << "USD"
                              << "parabirimi|"
                              << "PARABIRIMI" << QVariant(QStringLiteral("USD"));
    QTest::newRow("price of this stock") << int(Tfrm_fatura::ColTutar) << "75"
                                         << "TUTAR|S1"
                                         << "TUTAR" << QVariant(75.0);
    QTest::newRow("warehouse") << int(Tfrm_fatura::ColDepoKodu) << "D2"
                               << "DEPOKODU|"
                               << "DEPOKODU" << QVariant(QStringLiteral("D2"));
    QTest::newRow("closed") << int(Tfrm_fatura::ColKdv) << "-1"
                            << "Kdvorani|"
                            << "KDVORANI" << QVariant(18.0);
}

// Clicks the small button in a grid cell and checks which column the picker is asked to list and
// where the chosen value ends up.
void TestInvoiceCommands::lineCellButtonsWriteTheChosenValue()
{
    QFETCH(int, column);
    QFETCH(QString, answer);
    QFETCH(QString, listed);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Books b;
    Screen s(b);
    QStringList asked;
    // The links already set are copied and only the value picker is added, so the window keeps its
    // other recorders.
    InvoiceWindowLinks l = s.w.links();
    l.pickValue = [&](const shell::DistinctValueRequest& r) -> std::optional<QString> {
        // Records the column together with the stock filter. Only the price cell fills in the
        // filter: its list is limited to the line's stock, while VAT rates, currencies and
        // warehouses are listed for all.
        asked << r.alan + QLatin1Char('|') + r.filtredeger1;
        if (answer == QLatin1String("-1")) return std::nullopt;
        return answer;
    };
    s.w.setLinks(l);
    QVERIFY(s.w.btn_yeniClick());
    QVERIFY(s.ctl().addLine(QStringLiteral("S1")));
    // The button's visibility is checked, and a child of a hidden window is never visible, so the
    // window is shown first.
    s.w.show();
    // Moving to a cell places the button there; the column decides what its click will offer.
    s.w.cxGrid1->setCurrentCell(0, column);
    QVERIFY(s.w.btn_hucre->isVisible());
    QTest::mouseClick(s.w.btn_hucre, Qt::LeftButton);
    QCOMPARE(asked, QStringList{listed});
    const InvoiceLine& line = s.ctl().invoice().lines.at(0);
    if (field == QLatin1String("KDVORANI")) QCOMPARE(line.KDVORANI, value.toDouble());
    if (field == QLatin1String("PARABIRIMI")) QCOMPARE(line.PARABIRIMI, value.toString());
    if (field == QLatin1String("TUTAR")) QCOMPARE(line.TUTAR, value.toDouble());
    if (field == QLatin1String("DEPOKODU")) QCOMPARE(line.DEPOKODU, value.toString());
    // The line's arithmetic follows the new value.
    QCOMPARE(s.w.cxGrid1->item(0, Tfrm_fatura::ColKdv)->text(),
             displayformat::formatNumber(line.KDVORANI, QStringLiteral("#,##0.00")));
}

void TestInvoiceCommands::stockSheetOfTheCurrentLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::newRow("stock with its picture") << 1 << QStringLiteral("Malzeme S2") << QStringLiteral("StokS2.jpg");
    QTest::newRow("stock without one") << 0 << QStringLiteral("Malzeme S1") << QStringLiteral("bos.jpg");
}

void TestInvoiceCommands::stockSheetOfTheCurrentLine()
{
    QFETCH(int, line);
    QFETCH(QString, name);
    QFETCH(QString, picture);
    Books b;
    const QDir folder(b.folder.path());
    // QFile::copy does not overwrite, so this also fails if the layout is already in the folder.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(stock::kStockSheetLayout),
                        folder.filePath(stock::kStockSheetLayout)));
    QVERIFY(folder.mkpath(QStringLiteral("RESIMLER")));
    // The pictures have to be real images, since the report is actually printed here. Their
    // content does not matter.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (const char* file : {"RESIMLER/StokS2.jpg", "RESIMLER/bos.jpg"})
        QVERIFY(image.save(folder.filePath(QString::fromLatin1(file)), "JPG"));
    // A note on each card and one under the number no card has.
    const auto note = [&b](const QString& key, const QString& text) {
        b.exec(QStringLiteral("insert into aciklamalar (kayitno, sirketkodu, evrakkayitno, evrakturu, aciklama1) "
                              "values (gen_id(AUTOINCACIKLAMALAR, 1), :s, ") +
                   key + QStringLiteral(", 'Stok', :a)"),
               {{QStringLiteral("s"), kCompany}, {QStringLiteral("a"), text}});
    };
    note(QStringLiteral("(select kayit_no from stok where stokno = 'S1')"), QStringLiteral("Not S1"));
    note(QStringLiteral("(select kayit_no from stok where stokno = 'S2')"), QStringLiteral("Not S2"));
    note(QStringLiteral("99999997654321"), QStringLiteral("Not hiçbiri"));
    Screen s(b);
    QVERIFY(s.saved({QStringLiteral("S1"), QStringLiteral("S2")}) > 0);
    s.selectLine(line);
    s.w.action(QStringLiteral("StokBilgileriniGoster1"))->trigger();
    // One print leaves two entries, the layout's name and its text, so a size of 2 means that the
    // sheet was printed once.
    QCOMPARE(s.printed.size(), 2);
    QCOMPARE(s.printed.at(0), stock::kStockSheetLayout);
    const QString text = s.printed.at(1);
    QVERIFY2(text.contains(name), qPrintable(text));
    // The sheet shows the card's own notes, none of another card or of no card.
    const QString own = line == 1 ? QStringLiteral("Not S2") : QStringLiteral("Not S1");
    const QString other = line == 1 ? QStringLiteral("Not S1") : QStringLiteral("Not S2");
    QVERIFY(text.contains(own));
    QVERIFY(!text.contains(other));
    QVERIFY(!text.contains(QStringLiteral("Not hiçbiri")));
    // The product picture, or the placeholder.
    Report report;
    std::vector<std::unique_ptr<Dataset>> datasets;
    // The text taken from a PDF says nothing about pictures. The sheet is therefore prepared a
    // second time without the window, and the picture's file is read from its layout.
    stock::prepareStockSheet(report, datasets, b.db, b.tr, kCompany, b.folder.path(),
                             line == 1 ? QStringLiteral("S2") : QStringLiteral("S1"));
    ReportLayout layout = report.layout();
    QCOMPARE(QFileInfo(layout.findObject(QStringLiteral("QRImage1"))->file).fileName(), picture);
}

// The expected rows hold the count first and then the value. In company 01 A-1 occurs twice and
// B-7 three times, C1 three times and C2 twice. Z-9 and C3 occur once there and must not appear;
// counting company 02 as well would bring them in.
void TestInvoiceCommands::valuesUsedMoreThanOnceIntoAWorkbook_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QList<QVariantList>>("sheet");  // the workbook's rows under its heading row; empty: refused
    QTest::newRow("invoice numbers") << QStringLiteral("Faturano")
                                     << QList<QVariantList>{{2.0, QStringLiteral("A-1")}, {3.0, QStringLiteral("B-7")}};
    QTest::newRow("accounts") << QStringLiteral("Carikod")
                              << QList<QVariantList>{{3.0, QStringLiteral("C1")}, {2.0, QStringLiteral("C2")}};
    QTest::newRow("no column chosen") << QStringLiteral("SIRALAMA SECIN") << QList<QVariantList>{};
}

void TestInvoiceCommands::valuesUsedMoreThanOnceIntoAWorkbook()
{
    QFETCH(QString, column);
    QFETCH(QList<QVariantList>, sheet);
    Books b;
    // A-1 twice, B-7 three times, Z-9 once in this company; A-1 once more and Z-9 again in another.
    const std::tuple<const char*, const char*, const char*> invoices[] = {
        {"01", "A-1", "C1"}, {"01", "A-1", "C2"}, {"01", "B-7", "C1"}, {"01", "B-7", "C1"},
        {"01", "B-7", "C2"}, {"01", "Z-9", "C3"}, {"02", "A-1", "C1"}, {"02", "Z-9", "C3"}};
    for (const auto& [company, number, account] : invoices)
        b.exec(QStringLiteral("insert into fatura (kayitno, sirketkodu, faturano, carikod) "
                              "values (gen_id(AUTOINCFATURA, 1), :s, :n, :c)"),
               {{QStringLiteral("s"), QString::fromLatin1(company)},
                {QStringLiteral("n"), QString::fromLatin1(number)},
                {QStringLiteral("c"), QString::fromLatin1(account)}});
    Screen s(b);
    // The box shows each column by its heading in words and keeps the column with it.
    const int at = s.w.cmb_index1->findData(column);
    // A column that is not among the box's data leaves the first entry selected, which stands for
    // no choice. The last data row uses this to reach the refusal.
    s.w.cmb_index1->setCurrentIndex(at >= 0 ? at : 0);
    if (at >= 0) QVERIFY(!s.w.cmb_index1->currentText().contains(column, Qt::CaseInsensitive));
    QTest::mouseClick(s.w.BitBtn2, Qt::LeftButton);
    if (sheet.isEmpty()) {
        QCOMPARE(s.messages.last(), InvoicePrints::kNoIndex);
        QVERIFY(s.documents.isEmpty());
        return;
    }
    QCOMPARE(s.documents.size(), 1);
    // Reads at most 100 rows of two columns and drops the heading row before comparing.
    QCOMPARE(SheetReader::readFirstSheet(s.documents.first(), 100, 2).mid(1), sheet);
}

}  // namespace tst_invoicecommands

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// file has to be included after it; without that the test slots would be missing at link time.
NORELSA_TEST_MAIN(tst_invoicecommands, TestInvoiceCommands)

#include "tst_invoicecommands.moc"
