// The contract window's prints: the printed lists over the contracts their
// conditions describe, the list filters, the contract and work-order forms
// with their companion rows, and the commands as the program opens the
// window, with their rights and the list put back after a print. Its tools:
// the quick search, locking every contract, the copy, the contract's jobs
// in the work programme with the due reminders. The survey reports.

#include "contractbulkedit.h"
#include "contractprints.h"
#include "contracttools.h"
#include "database.h"
#include "dataset.h"
#include "frameparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportwindow.h"
#include "rowbuilders.h"
#include "surveyreports.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_isprogrami.h"
#include "tfrm_kesif.h"
#include "tfrm_sozlesme.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_contractprints {

using namespace nor;
using contracts::ContractBulkEdit;
using contracts::ContractListPrint;
using contracts::ContractPrints;
using contracts::ContractTools;
using contracts::Tfrm_sozlesme;

namespace {

// Contracts and their companion rows are filed under this company unless a test passes another
// code. The tests use "02" for the other company, whose rows a print or tool must leave out.
const QString& kCompany = test::kTestCompany;
// Desk grants its rights under this module name. A test that opens a further window grants that
// window's module itself, as done below with "isemri" and "kesif".
const char* const kRightsModule = "sozlesme";

using Values = QList<std::pair<const char*, QVariant>>;

// The program's surroundings for one test: a database, a layouts folder, a logged-in session and
// recorded messages. Members are initialised in the order written: the session needs the database
// reference and the folder's path, so folder, t and db must stay above it. Destruction runs the
// other way, so the session goes before the database and the folder it was built on.
struct Desk {
    QTemporaryDir folder;
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    RecordedMessages messages;
    // Record keys by contract number. A second contract with the same number replaces the first
    // one's entry, so a test that repeats a number keeps the key contract() returned instead.
    QHash<QString, qint64> keys;

    explicit Desk(const std::optional<shell::Rights>& rights = shell::Rights::full())
    {
        test::grantRights(db, QString::fromLatin1(kRightsModule), rights);
        // The layouts are copied into the temporary folder, so a test can remove one or add
        // another without touching the source folder. The rights test deletes ustatakip5.frf from
        // its copy, and the survey test adds its own layout.
        for (const char* file : {"sozlesme1.frf", "is_cikis_emri.frf", "istakibi1.frf", "ustatakip1.frf",
                                 "ustatakip5.frf", "ustatakip6.frf", "kolonsozlesme1.frf", "sozlesmeozelrapor1.frf"})
            QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(QString::fromLatin1(file)),
                                QDir(folder.path()).filePath(QString::fromLatin1(file))));
    }
    // Inserts one contract and returns its record key. Unless the values say otherwise it is
    // locked (KILIT "E") and its customer code is "C" plus the number, so "S7" gets "CS7".
    qint64 contract(const QString& name, const Values& values, const QString& company = kCompany)
    {
        test::Columns row{{QStringLiteral("SIRKETKODU"), company},
                          {QStringLiteral("SOZLESMENO"), name},
                          {QStringLiteral("CARIKOD"), QStringLiteral("C") + name},
                          {QStringLiteral("KILIT"), QStringLiteral("E")}};
        for (const auto& [column, value] : values) {
            // Inside the loop this column name hides the contract number, which is also called
            // name. The entry in keys further down is filed under the number again.
            const QString name = QString::fromLatin1(column);
            // The default of the same column is dropped first, so no column stands twice in the
            // insert. A null value works as an override too: {"KILIT", QVariant()} takes the place
            // of "E" and leaves the lock empty.
            row.removeIf([&](const auto& c) { return c.first == name; });
            row << std::pair{name, value};
        }
        const qint64 key = test::insertRow(db, QStringLiteral("SOZLESME"), QStringLiteral("KAYITNO"),
                                           QStringLiteral("AUTOINCSOZLESME"), row);
        // Contracts are committed here, so a test that adds nothing else needs no commit. Tests
        // that call insertRow for companion rows commit once more after them.
        tr.commitWrites();
        keys.insert(name, key);
        return key;
    }
    /// Contracts at every stage, and one of another company like the first.
    void stages()
    {
        const QVariant e = QStringLiteral("E"), h = QStringLiteral("H");
        // The order of the pairs matters: contract D is made from a copy by dropping the last
        // three, so DEVREYEALMADURUMU, DAIREICI and USTAISIBITTIMI must stay at the end. A new
        // flag belongs before them.
        const Values unstarted = {{"PROJECIZIMI", e},       {"ROLEVEDURUMU", h},     {"PROJECIZILDIMI", h},
                                  {"SIGORTADURUMU", h},     {"PROJEVERILDIMI", h},   {"PROJEONAYI", h},
                                  {"SOZLESMEDURUMU", h},    {"KONTROLYAPILDIMI", h}, {"GAZVERILDIMI", h},
                                  {"DEVREYEALMADURUMU", h}, {"DAIREICI", e},         {"USTAISIBITTIMI", h}};
        contract(QStringLiteral("A"), unstarted);
        // The counterpart of A: its flags are "E", its gas appointment date is set and a craftsman
        // is named. It is expected only on the lists of completed projects and of finished
        // craftsman work, and its absence elsewhere shows that the other lists look at the state.
        contract(QStringLiteral("B"), {{"PROJECIZIMI", e},
                                       {"ROLEVEDURUMU", e},
                                       {"PROJECIZILDIMI", e},
                                       {"SIGORTADURUMU", e},
                                       {"PROJEVERILDIMI", e},
                                       {"PROJEONAYI", e},
                                       {"SOZLESMEDURUMU", e},
                                       {"KONTROLYAPILDIMI", e},
                                       {"GAZACRANDTARIHI", QDateTime(QDate(2027, 2, 1), QTime(0, 0))},
                                       {"GAZVERILDIMI", e},
                                       {"DEVREYEALMADURUMU", e},
                                       {"DAIREICI", e},
                                       {"USTAISIBITTIMI", e},
                                       {"YAPANUSTA", QStringLiteral("Usta")}});
        // No drawing ordered: only the appliance list asks about it.
        contract(QStringLiteral("C"), {{"PROJECIZIMI", h}, {"ROLEVEDURUMU", h}, {"DEVREYEALMADURUMU", h}});
        // No appliance: "X" is never listed as not yet commissioned.
        Values noAppliance = unstarted;
        // Three removals take off USTAISIBITTIMI, DAIREICI and DEVREYEALMADURUMU, in that order,
        // and only the last comes back, as "X". Without the flat's work flag D stays off the
        // craftsman and natural gas lists; of the lists tested it is expected on two, the undrawn
        // surveys and the missing gas appointments.
        noAppliance.removeLast();
        noAppliance.removeLast();
        noAppliance.removeLast();
        noAppliance << std::pair{"DEVREYEALMADURUMU", QVariant(QStringLiteral("X"))};
        contract(QStringLiteral("D"), noAppliance);
        // E1 to E3 share open work inside the flat and on the column line and differ only in the
        // extra job: open with assembly, finished with a sale, finished without one. They say
        // nothing about a drawing, so the project lists pass over them.
        const Values openWork = {{"DAIREICI", e}, {"KOLONTESISATI", e}, {"KOLONISIBITTIMI", h}, {"USTAISIBITTIMI", h}};
        contract(QStringLiteral("E1"), openWork + Values{{"EKUSTAISIBITTIMI", h}, {"MONTAJ", e}});
        contract(QStringLiteral("E2"), openWork + Values{{"EKUSTAISIBITTIMI", e}, {"SATISISI", e}});
        contract(QStringLiteral("E3"), openWork + Values{{"EKUSTAISIBITTIMI", e}, {"SATISISI", h}});
        // X carries A's values plus the open column work and the open extra job with assembly of
        // E1. It would fit where they fit, so a list that lost its company condition would show
        // it; no expected result contains it.
        contract(
            QStringLiteral("X"),
            unstarted + Values{{"KOLONTESISATI", e}, {"KOLONISIBITTIMI", h}, {"EKUSTAISIBITTIMI", h}, {"MONTAJ", e}},
            QStringLiteral("02"));
    }
    // Runs a list statement in a dataset of its own and returns the contract numbers in the order
    // the rows came, so a comparison checks the sorting as well as the selection. All rows are
    // fetched before they are counted.
    [[nodiscard]] QStringList numbers(const columns::ListStatement& s)
    {
        Dataset rows(db, tr);
        s.openIn(rows);
        rows.fetchAll();
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, rows.fieldIndex(QStringLiteral("SOZLESMENO"))).toString();
        return out;
    }
};

// Finds a printed list by its caption, first among the ready reports and then among the special
// ones. The comparison is exact, down to the two spaces before "İşleri" in the longest caption
// used below. The result refers into the program's own lists and is not a copy.
const ContractListPrint& listNamed(const QString& caption)
{
    for (const QList<ContractListPrint>* lists : {&ContractPrints::readyReports(), &ContractPrints::specialReports()})
        for (const ContractListPrint& l : *lists)
            if (l.caption == caption) return l;
    // There is no list to return a reference to, so an unknown caption ends the whole test program
    // with its name. A misspelt caption therefore cannot pass for an empty list.
    qFatal("no list %s", qPrintable(caption));
}

// Builds the whole report and returns its text items page by page, leaving lines, pictures and
// other kinds out. It takes a print as the window hands it over; test::printedTexts, used for the
// special report, wants a document already prepared.
QStringList printedTexts(shell::LayoutPrint& print)
{
    QStringList printed;
    const std::shared_ptr<ReportDocument> doc = print.report.prepare();
    // Pages are numbered from 1, so the last one equals pageCount(). The total also goes to
    // finalText, since it is only known once every page has been built.
    for (int p = 1; p <= doc->pageCount(); ++p)
        for (const ReportItem& item : doc->page(p)->items)
            if (item.kind == ReportItem::Kind::Text) printed << item.finalText(doc->pageCount());
    return printed;
}

}  // namespace

// Qt Test runs each private slot as a test, and calls the slot with the _data suffix first to get
// the rows for its namesake. Every test builds its own Desk and inserts its own contracts, so the
// slots can be reordered or run singly.
class TestContractPrints : public QObject {
    Q_OBJECT
private slots:
    void printedLists_holdTheCompanysContractsTheirConditionsDescribe_data();
    void printedLists_holdTheCompanysContractsTheirConditionsDescribe();
    void listFilters_workItemsAndChosenKeys();
    void contractForm_allContractsOfTheNumberWithTheirCompanionRows();
    void layouts_headingNeedsItsPlaceAndParameterRowsNameOnlyAFile();
    void contractWindow_printsUnderTheirRightsAndPutTheListBack();
    void contractWindow_specialReportPrintsEachRowsTextsWhole();
    void contractWindow_contractPrintCarriesTheNotesAmountsAndThePriceInWords();
    void quickSearchAndLockAll_stayInTheCompany();
    void workProgramme_theContractsJobsTheirRemovalAndTheDueReminders();
    void contractWindow_toolsThroughTheProgramsOpener();
    void surveyReport_criteriaTotalsAndPrintFromTheSurveyWindow();
    void bulkEdit_readsEveryValueFirstAndWritesOnlyTheFilledBoxes();
};

// Each row pairs a list's caption with the numbers expected from the contracts of Desk::stages().
// A change to a flag there can move a contract on or off several lists at once, so all rows need
// checking again after it.
void TestContractPrints::printedLists_holdTheCompanysContractsTheirConditionsDescribe_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("numbers");
    // The caption serves twice: as the row's tag in the test output and as the key listNamed()
    // searches by. It is read as UTF-8 because many captions hold Turkish letters.
    const auto row = [](const char* caption, const QStringList& numbers) {
        QTest::newRow(caption) << QString::fromUtf8(caption) << numbers;
    };
    row("Rolevesi Cizilmeyenler", {"A", "D"});
    // D has no appliance ("X") and B's is commissioned, which leaves A and C. E1 to E3 hold no
    // value at all in DEVREYEALMADURUMU, and an empty flag does not put them here.
    row("Devreye Alınmayanlar", {"A", "C"});
    row("Başlanmamış Projeler", {"A"});
    row("Tümüyle Bitirilmiş Projeler", {"B"});
    // A missing date alone does not list a contract: C and E1 to E3 have none either, but no
    // drawing is ordered for them. B is ordered and has its date, so A and D remain.
    row("Gaz.Rand.Tarihi Alınmayanlar", {"A", "D"});
    row("Usta Çalışması Bitmişler", {"B"});
    row("Usta Çalışması Bitmemişler", {"A", "E1", "E2", "E3"});
    row("Program Yapılmamış Doğalgaz İşleri", {"A", "E1", "E2", "E3"});
    // The flag KOLONTESISATI with KOLONISIBITTIMI "H" is what E1 to E3 have in common. A has no
    // column work, and X has it but belongs to company "02".
    row("Program Yapılmamış Kolon İşleri", {"E1", "E2", "E3"});
    // Either group whole: the unfinished extra job with assembly, or the finished one with a sale.
    row("Programı Yapılmamış Tüm İşler", {"E1", "E2"});
    row("Kontrolu Yapılmamış Doğalgaz İşleri", {"A"});
    // Only E1 has its extra job still open, with EKUSTAISIBITTIMI "H" and MONTAJ "E". The extra
    // job of E2 and E3 is finished, so the sale recorded on E2 does not bring it here.
    row("Program Yapılmamış Satış ve Montaj İşleri", {"E1"});
    row("Program Yapılmamış Doğalgaz ve Satış-Montaj  İşleri", {"E1"});
}

void TestContractPrints::printedLists_holdTheCompanysContractsTheirConditionsDescribe()
{
    QFETCH(QString, list);
    QFETCH(QStringList, numbers);
    // The desk is built anew for every data row, so each list is asked against the same eight
    // contracts, seven of them in the session's company.
    Desk d;
    d.stages();
    QCOMPARE(d.numbers(ContractPrints(d.db, d.session.ctx).rows(listNamed(list))), numbers);
}

void TestContractPrints::listFilters_workItemsAndChosenKeys()
{
    Desk d;
    d.stages();
    ContractPrints prints(d.db, d.session.ctx);
    // No work item chosen means no restriction: the seven contracts of the company come back in
    // the order of their numbers, and X of company "02" stays out.
    QCOMPARE(d.numbers(prints.withWorkItems({})), (QStringList{"A", "B", "C", "D", "E1", "E2", "E3"}));
    // A work item is present when its flag is set and not "H"; an empty flag is not.
    QCOMPARE(d.numbers(prints.withWorkItems({QStringLiteral("DAIREICI"), QStringLiteral("KOLONTESISATI")})),
             (QStringList{"E1", "E2", "E3"}));
    // None of the contracts has a value in KOMBIMONTAJ. If empty flags counted as present, this
    // would return all seven instead of none.
    QCOMPARE(d.numbers(prints.withWorkItems({QStringLiteral("KOMBIMONTAJ")})), QStringList{});
    // A column outside the list of work items is not asked about.
    QCOMPARE(d.numbers(prints.withWorkItems({QStringLiteral("1=0) or (1")})).size(), 7);
    // The keys are given as C, X, A and come back as A, C. The order is the list's own and not
    // that of the keys, and knowing the key of another company's contract is not enough to list
    // it.
    QCOMPARE(d.numbers(prints.onlyKeys({d.keys.value(QStringLiteral("C")), d.keys.value(QStringLiteral("X")),
                                        d.keys.value(QStringLiteral("A"))})),
             (QStringList{"A", "C"}));
    // An empty choice of keys gives no rows, the opposite of an empty choice of work items above.
    // A caller that means "no restriction" must not come through onlyKeys().
    QCOMPARE(d.numbers(prints.onlyKeys({})), QStringList{});
}

// The form is asked for by one record key but prints the contracts sharing that contract's number
// within the company. The companion rows come through different links: the customer code, the
// record key with a document kind, or the customer code stored in a contract number column.
void TestContractPrints::contractForm_allContractsOfTheNumberWithTheirCompanionRows()
{
    Desk d;
    // Four contracts of the same customer, of which two belong on the form. S2 differs by its
    // number and the last S1 by its company, so each of the two conditions has a contract that
    // only it keeps out.
    const qint64 first = d.contract(QStringLiteral("S1"), {{"CARIKOD", QStringLiteral("CA")}});
    d.contract(QStringLiteral("S1"), {{"CARIKOD", QStringLiteral("CA")}});
    d.contract(QStringLiteral("S2"), {{"CARIKOD", QStringLiteral("CA")}});
    d.contract(QStringLiteral("S1"), {{"CARIKOD", QStringLiteral("CA")}}, QStringLiteral("02"));
    test::addAccount(d.db, {QStringLiteral("CA"), QStringLiteral("Ayşe Kaya"), kCompany, test::noBalance()});
    // The note is tied to the contract by two columns together, the record key and the document
    // kind "Sözleşme". The promissory note below has its own pair, with the kind written in
    // capitals.
    test::insertRow(
        d.db, QStringLiteral("ACIKLAMALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCACIKLAMALAR"),
        {{QStringLiteral("EVRAKKAYITNO"), first}, {QStringLiteral("EVRAKTURU"), QStringLiteral("Sözleşme")}});
    test::insertRow(d.db, QStringLiteral("SENETLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSENETLER"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("GIRISCARIKODU"), QStringLiteral("CA")},
                     {QStringLiteral("SENETKAYITNO"), first},
                     {QStringLiteral("SENETEVRAKTURU"), QStringLiteral("SÖZLEŞME")}});
    // Missing work is filed under the customer's code; a row under the contract's number is another customer's.
    for (const auto& [number, company] : {std::pair{"CA", kCompany}, {"S1", kCompany}, {"CA", QStringLiteral("02")}})
        test::insertRow(
            d.db, QStringLiteral("EKSIKISLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCAEKSIKISLER"),
            {{QStringLiteral("SIRKETKODU"), company}, {QStringLiteral("SOZLESMENO"), QString::fromLatin1(number)}});
    // The account, the notes and the missing work were put in after the last contract() call and
    // its commit, so they need one of their own before the form is read.
    d.tr.commitWrites();

    ContractPrints prints(d.db, d.session.ctx);
    // Gives the number of contracts first and then one count per companion dataset, in the order
    // the print holds them. It fetches the companions but not the main rows, so a caller must call
    // fetchAll() on rows beforehand or the first figure is not the full count.
    const auto counts = [](contracts::ContractPrint& p) {
        QStringList out{QString::number(p.rows->rowCount())};
        for (const auto& ds : p.datasets) {
            ds->fetchAll();
            out << QString::number(ds->rowCount());
        }
        return out;
    };
    auto contract = prints.contractForm(first, ContractPrints::kContractLayout, true);
    QVERIFY(contract);
    contract->rows->fetchAll();
    // Both contracts numbered S1; the card, the note, the promissory note, the missing work.
    QCOMPARE(counts(*contract), (QStringList{"2", "1", "1", "1", "1"}));
    QCOMPARE(contract->report.title(), ContractPrints::kContractLayout);
    // With false as the last argument the form carries one companion dataset fewer: three counts
    // after the two contracts instead of four.
    auto workOrder = prints.contractForm(first, ContractPrints::kWorkOrderLayout, false);
    workOrder->rows->fetchAll();
    QCOMPARE(counts(*workOrder), (QStringList{"2", "1", "1", "1"}));
    // A key without a contract gives an empty result, which callers must check before they use the
    // print. A missing layout, on the next line, is an exception instead, so the two cases can be
    // told apart.
    QVERIFY(!prints.contractForm(first + 100, ContractPrints::kContractLayout, true));
    QVERIFY_THROWS_EXCEPTION(ReportError, (void)prints.contractForm(first, QStringLiteral("yok.frf"), true));
}

void TestContractPrints::layouts_headingNeedsItsPlaceAndParameterRowsNameOnlyAFile()
{
    Desk d;
    d.stages();
    ContractPrints prints(d.db, d.session.ctx);
    // The second argument is the layout named in the parameter row; left empty, it falls back to
    // the standard list layout, as the title below shows. The heading looked for is not the menu
    // caption but a text of its own belonging to the list.
    auto ready = prints.listPrint(listNamed(QStringLiteral("Başlanmamış Projeler")), QString());
    QVERIFY(printedTexts(*ready).contains(QStringLiteral("Hiç İşlemi Başlamamışlara Göre")));
    QCOMPARE(ready->report.title(), ContractPrints::kListLayout);
    // Two ready reports keep the layout's own title.
    auto untitled = prints.listPrint(listNamed(QStringLiteral("Projesi Cizilmeyenler")), QString());
    QCOMPARE(untitled->report.title(), QStringLiteral("İŞ TAKİBİ"));
    // Row 10 names another layout for the lists that read it; this one has no place for the heading.
    try {
        (void)prints.listPrint(listNamed(QStringLiteral("Başlanmamış Projeler")), QStringLiteral("sozlesme1.frf"));
        // Reached only if listPrint() returned instead of throwing. The test must fail here,
        // because otherwise a list printed without its heading would go unnoticed.
        QFAIL("a heading without its place was printed");
    } catch (const ReportError& e) {
        QCOMPARE(e.message(), ContractPrints::kNoHeading);
    }
    // ... and no other list.
    QVERIFY(prints.listPrint(listNamed(QStringLiteral("Program Yapılmamış Doğalgaz İşleri")),
                             QStringLiteral("sozlesme1.frf")));
    // A parameter value of nothing but spaces counts as not filled in, so the fallback given as
    // the second argument is used.
    QCOMPARE(ContractPrints::layoutFile(QStringLiteral("  "), ContractPrints::kListLayout),
             ContractPrints::kListLayout);
    // Only the part after the last separator is kept, so folders in the parameter row have no
    // effect: "../../etc/rapor.frf" becomes "rapor.frf".
    QCOMPARE(ContractPrints::layoutFile(QStringLiteral("../../etc/rapor.frf"), ContractPrints::kListLayout),
             QStringLiteral("rapor.frf"));
    // Backslashes separate folders here as well, whatever system the program runs on, because
    // parameter rows may hold paths written in the Windows manner.
    QCOMPARE(ContractPrints::layoutFile(QStringLiteral("C:\\Raporlar\\ozel.frf"), ContractPrints::kListLayout),
             QStringLiteral("ozel.frf"));
}

// Opens the window twice, first with rights withdrawn and then with full ones. The first pass
// expects refusals and nothing printed; the second goes through the prints and checks after each
// which contracts the window lists.
void TestContractPrints::contractWindow_printsUnderTheirRightsAndPutTheListBack()
{
    shell::Rights noPrint = shell::Rights::full();
    noPrint.set(shell::Right::TAMYETKI, QStringLiteral("H"));
    for (const bool mayPrint : {false, true}) {
        // The contract print and the reports ask for different rights, and their refusals name
        // different ones. Both are withdrawn for the first pass so that both messages can be
        // checked; the second pass does not use noPrint at all.
        if (!mayPrint) noPrint.set(shell::Right::RAPOR, QStringLiteral("H"));
        Desk d(mayPrint ? shell::Rights::full() : noPrint);
        d.stages();
        shell::ModuleOpener opener(d.session, d.messages);
        stock::OpenDocuments documents;
        shell::registerProgramWindows(opener, documents);
        QStringList previews;
        // The opener hands the finished window to this function instead of showing it to a user,
        // so the whole session happens in here while open() below is still running. The function
        // has to close the dialog itself.
        opener.setShower([&](QDialog& dialog) {
            dialog.show();
            auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
            QVERIFY(w);
            // Stands in for the preview and notes the layout's title with the number of rows, as
            // in "istakibi1.frf|3". The rows are fetched first, because the count is wanted over
            // the full result.
            w->previewPrint = [&](shell::LayoutPrint& print) {
                print.rows->fetchAll();
                previews << print.report.title() + QLatin1Char('|') + QString::number(print.rows->rowCount());
            };
            // Seven of the eight contracts: X belongs to the other company and is not listed. The
            // same figure is used below to recognise the company's whole list.
            QCOMPARE(w->dataset().rowCount(), 7);
            if (!mayPrint) {
                QVERIFY(!w->SozlesmeBas1Click());
                QCOMPARE(d.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Yazdır)"));
                QVERIFY(!w->Raporlama1Click());
                QCOMPARE(d.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.TamYetki)"));
                QVERIFY(!w->SozlesmeListesi1Click());
                // The refusals must come before a print is built, so the preview hook may not have
                // run for any of the three calls.
                QVERIFY(previews.isEmpty());
                dialog.close();
                // Leaves only this function, not the test. open() then returns, its outcome is
                // checked as usual, and the loop goes on to the pass with full rights.
                return;
            }
            // "Listele F7" with "Kolon" and "Doğalgaz" ticked.
            for (QCheckBox* box : w->chk_isler)
                box->setChecked(box->text() == QLatin1String("Kolon") || box->text() == QStringLiteral("Doğalgaz"));
            w->btn_listele->click();
            // Only E1, E2 and E3 have both work items; A and B have work in the flat but no column
            // line. The list is now shorter than the company's, which the later checks on putting
            // it back depend on.
            QCOMPARE(w->dataset().rowCount(), 3);
            // "Sözleşme Listesi" prints the list as it stands.
            QVERIFY(w->SozlesmeListesi1->isEnabled());
            w->SozlesmeListesi1->trigger();
            // takeLast() removes the entry it checks. A print that nobody asked for would stay
            // behind and fail the isEmpty() check at the end.
            QCOMPARE(previews.takeLast(), QStringLiteral("istakibi1.frf|3"));
            // The contract print (Ctrl+P) from the second listed contract: afterwards the
            // company's whole list, on the printed contract.
            w->dataset().setCurrentRow(1);
            QVERIFY(w->SozlesmeBas1Click());
            // One row, although three contracts were listed: the form takes the contracts with the
            // current one's number, and only one is numbered E2.
            QCOMPARE(previews.takeLast(), QStringLiteral("sozlesme1.frf|1"));
            QCOMPARE(w->dataset().rowCount(), 7);
            // Row 1 of the filtered list E1, E2, E3 was E2. In the full list that position holds
            // B, so the window must look the printed contract up again and cannot simply keep the
            // row number.
            QCOMPARE(w->dataset().value(QStringLiteral("SOZLESMENO")).toString(), QStringLiteral("E2"));
            QVERIFY(w->IsEmriCikar1Click());
            QCOMPARE(previews.takeLast(), QStringLiteral("is_cikis_emri.frf|1"));
            // A ready report from its menu.
            QAction* ready = nullptr;
            // The menu's entries are made from the list of ready reports, so the action is looked
            // up by its caption. The check after the loop guards against triggering a null
            // pointer.
            for (QAction* a : w->HazirRaporlar1->actions())
                if (a->text() == QStringLiteral("Tümüyle Bitirilmiş Projeler")) ready = a;
            QVERIFY(ready);
            QVERIFY(w->HazirRaporlar1->isEnabled());
            ready->trigger();
            QCOMPARE(previews.takeLast(), QStringLiteral("istakibi1.frf|1"));
            // A missing layout is reported, and the list is the company's again all the same.
            for (QCheckBox* box : w->chk_isler) box->setChecked(box->text() == QLatin1String("Kolon"));
            w->Listele1->trigger();
            QCOMPARE(w->dataset().rowCount(), 3);
            // The file goes only from this desk's copy of the layouts. The messages are cleared
            // next so that exactly one can be expected from the failing print.
            QFile::remove(QDir(d.folder.path()).filePath(QStringLiteral("ustatakip5.frf")));
            d.messages.shown.clear();
            QVERIFY(!w->listPrint(listNamed(QStringLiteral("Program Yapılmamış Satış ve Montaj İşleri"))));
            QCOMPARE(d.messages.shown.size(), 1);
            // Before the failed print the list held three contracts. Seven here shows that the
            // window restores the company's list on the error path too, and not only after a
            // successful preview.
            QCOMPARE(w->dataset().rowCount(), 7);
            // "Sadece Secilenleri Getir": the rows selected in the grid; none selected changes nothing.
            w->grid->clearSelection();
            // With nothing selected the command must leave the list alone. It cannot pass the
            // empty selection on to onlyKeys(), which would answer with an empty list.
            w->SadeceSecilenleriGetir1->trigger();
            QCOMPARE(w->dataset().rowCount(), 7);
            w->grid->selectRow(0);
            // Select without a clearing flag adds the third line to the first one already
            // selected, and Rows takes the line's full width. Two contracts that are not
            // neighbours are then expected.
            w->grid->selectionModel()->select(w->grid->model()->index(2, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            w->SadeceSecilenleriGetir1->trigger();
            QCOMPARE(w->dataset().rowCount(), 2);
            QVERIFY(previews.isEmpty());
            dialog.close();
        });
        QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
                 shell::ModuleOpener::Outcome::Opened);
    }
}

void TestContractPrints::contractWindow_specialReportPrintsEachRowsTextsWhole()
{
    // The special report lays out the contract list as the work follow-up
    // print does, and cut the craftsman's name and the state at their
    // columns' edges the same way.
    Desk d;
    // The values are long on purpose, so that a column that is too narrow shows. The state ends in
    // "EKS" because it is stored that way, and printing it so counts as whole.
    d.contract(QStringLiteral("2026-0001"),
               {{"SONUC", QStringLiteral("09 MÜŞTERİDEN EKS")},
                {"YAPANUSTA", QStringLiteral("ABDURRAHMAN KARAOSMANOĞLU")},
                {"CARIUNVAN", QStringLiteral("ÖZGÜNDOĞDU İNŞAAT TAAHHÜT MÜHENDİSLİK SANAYİ VE TİCARET A.Ş.")},
                {"TEL1", QStringLiteral("0 212 444 88 99")},
                {"CEPTEL", QStringLiteral("0 532 888 44 00")}});
    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // Starts with an entry so that a report that never reaches the preview fails the last check.
    // Only the result of rowTextsNotWhole() can make the list empty.
    QStringList cut{QStringLiteral("not printed")};
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        w->previewPrint = [&](shell::LayoutPrint& print) {
            QCOMPARE(print.report.title(), QStringLiteral("sozlesmeozelrapor1.frf"));
            const std::shared_ptr<ReportDocument> doc = print.report.prepare();
            // Looks for the full name among the printed texts before asking what was cut. A report
            // without the craftsman's column would otherwise have nothing cut and seem right.
            QVERIFY(test::printedTexts(*doc).contains(QStringLiteral("ABDURRAHMAN KARAOSMANOĞLU")));
            cut = test::rowTextsNotWhole(*doc);
        };
        QVERIFY(w->OzelRapor11->isEnabled());
        w->OzelRapor11->trigger();
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    // The texts that were cut serve as the failure message, one to a line, so a layout fault can
    // be read straight from the test output.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestContractPrints::contractWindow_contractPrintCarriesTheNotesAmountsAndThePriceInWords()
{
    Desk d;
    // No customer code is given, so the default "C" + "S7" = "CS7" applies, the code the notes
    // below are filed under. The figures agree with each other: 12,000 less 3,000 paid down leaves
    // 9,000, which three notes of 3,000 cover.
    const qint64 key = d.contract(QStringLiteral("S7"), {{"CARIUNVAN", QStringLiteral("Ayşe Kaya")},
                                                         {"TOPLAMBEDEL", 12000.0},
                                                         {"PESINAT", 3000.0},
                                                         {"BAKIYE", 9000.0}});
    // The notes the contract's first save wrote: the amount due is the note's, its own amount stays 0.
    for (const char* number : {"3-1", "3-2", "3-3"})
        test::insertRow(d.db, QStringLiteral("SENETLER"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCSENETLER"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("GIRISCARIKODU"), QStringLiteral("CS7")},
                         {QStringLiteral("SENETKAYITNO"), key},
                         {QStringLiteral("SENETEVRAKTURU"), QStringLiteral("SÖZLEŞME")},
                         {QStringLiteral("SENETSAYISI"), QString::fromLatin1(number)},
                         {QStringLiteral("TARIHI"), QDateTime(QDate(2027, 2, 18), QTime(0, 0))},
                         {QStringLiteral("VADELITUTAR"), 3000.0},
                         {QStringLiteral("TUTAR"), 0.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")}});
    test::insertRow(d.db, QStringLiteral("ACIKLAMALAR"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCACIKLAMALAR"),
                    {{QStringLiteral("EVRAKKAYITNO"), key},
                     {QStringLiteral("EVRAKTURU"), QStringLiteral("Sözleşme")},
                     {QStringLiteral("ACIKLAMA1"), QStringLiteral("Kombi montajı")},
                     {QStringLiteral("ACIKLAMA2"), QStringLiteral("Montaj ocak ayında yapılacak.")}});
    d.tr.commitWrites();

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList printed;
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        // The texts are collected inside the hook, while the print still exists; the checks run on
        // the copied strings after the window has closed.
        w->previewPrint = [&](shell::LayoutPrint& print) { printed = printedTexts(print); };
        QVERIFY(w->SozlesmeBas1Click());
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    // Each note prints the amount it falls due for, in its currency.
    QCOMPARE(printed.count(QStringLiteral("3.000,00")), 4);  // the down payment and the three notes
    // count() compares whole texts, so "3.000,00" does not match here. Printing the notes' TUTAR
    // instead of VADELITUTAR would produce three texts "0,00".
    QCOMPARE(printed.count(QStringLiteral("0,00")), 0);
    // One currency for each note. The price in words, "OnIkiBin TL", is a single text and does not
    // add to the count.
    QCOMPARE(printed.count(QStringLiteral("TL")), 3);
    // The note with its text, and the price in words under the totals.
    for (const QString& text : {QStringLiteral("Kombi montajı"), QStringLiteral("Montaj ocak ayında yapılacak."),
                                QStringLiteral("12.000,00"), QStringLiteral("Yalnız :"), QStringLiteral("OnIkiBin TL")})
        QVERIFY2(printed.contains(text), qPrintable(text + QLatin1String(" | ") + printed.join(QLatin1Char('|'))));
}

void TestContractPrints::quickSearchAndLockAll_stayInTheCompany()
{
    Desk d;
    // The locks cover the three states a contract can be in: empty here, "H" on the second, and
    // the default "E" on the third. The fourth contract would match both the search and the
    // locking but for its company.
    d.contract(QStringLiteral("1"), {{"CARIUNVAN", QStringLiteral("ABACI LTD")}, {"KILIT", QVariant()}});
    d.contract(QStringLiteral("2"), {{"CARIUNVAN", QStringLiteral("AB%C İNŞAAT")}, {"KILIT", QStringLiteral("H")}});
    d.contract(QStringLiteral("3"), {{"CARIUNVAN", QStringLiteral("İLKER ABİ")}});
    d.contract(QStringLiteral("4"), {{"CARIUNVAN", QStringLiteral("ABACI BAŞKA")}, {"KILIT", QVariant()}},
               QStringLiteral("02"));
    ContractTools tools(d.db, d.session.ctx);
    // The typed text in capitals, Turkish letters too; its "%" is a letter like any other.
    QCOMPARE(d.numbers(tools.quickSearch(QStringLiteral("ab"))), (QStringList{"1", "2"}));
    // Were "%" passed on as a wildcard, this would find contract 1 as well. Taken as a letter it
    // fits only "AB%C İNŞAAT".
    QCOMPARE(d.numbers(tools.quickSearch(QStringLiteral("ab%"))), QStringList{"2"});
    // In Turkish the capital of "i" is "İ", so the search is for "İL"; a plain "IL" would miss
    // "İLKER ABİ". The name also shows that only its beginning is compared: "ab" above did not
    // find the "ABİ" in it.
    QCOMPARE(d.numbers(tools.quickSearch(QStringLiteral("il"))), QStringList{"3"});
    // An empty search text lifts the restriction and gives the company's three contracts again.
    QCOMPARE(d.numbers(tools.quickSearch(QString())), (QStringList{"1", "2", "3"}));
    // An empty lock is locked too; another company's contracts stay as they were.
    QCOMPARE(tools.lockAll(), qint64(2));
    QCOMPARE(test::rowTexts(d.db, d.tr, QStringLiteral("select sozlesmeno, kilit from sozlesme order by kayitno")),
             (QStringList{"1|E", "2|E", "3|E", "4|<null>"}));
    // lockAll() counts the contracts it changed and not those it found locked, so a second run
    // reports 0.
    QCOMPARE(tools.lockAll(), qint64(0));
}

void TestContractPrints::workProgramme_theContractsJobsTheirRemovalAndTheDueReminders()
{
    Desk d;
    const qint64 ours = d.contract(QStringLiteral("S1"), {{"CARIKOD", QStringLiteral("CA")}});
    const qint64 other = d.contract(QStringLiteral("S2"), {{"CARIKOD", QStringLiteral("CB")}});
    const QDate today = QDate::currentDate();
    // Inserts one job of the work programme. The parameters are the things that decide about a
    // reminder or the removal: contract, customer, start, module, reminder flag and staff member.
    // The other columns are the same for every job.
    const auto job = [&](qint64 contract, const char* customer, const QDate& start, const char* module,
                         const char* remind, const char* staff = "TEKNİK") {
        test::insertRow(d.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCISPROGRAMI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QString::fromLatin1(customer)},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri ") + QString::fromLatin1(customer)},
                         {QStringLiteral("EVRAKKAYITNO"), double(contract)},
                         {QStringLiteral("EVRAKKAYITTURU"), ContractTools::kJobKind},
                         {QStringLiteral("BASLAMATARIHI"), QDateTime(start, QTime(0, 0))},
                         {QStringLiteral("SONUC"), QStringLiteral("BEKLIYOR")},
                         {QStringLiteral("PERSONELKODU"), QString::fromUtf8(staff)},
                         {QStringLiteral("PERSONELSONUC1"), QStringLiteral("BEKLIYOR")},
                         {QStringLiteral("MODULADI"), QString::fromLatin1(module)},
                         {QStringLiteral("MODULUYARISI"), QString::fromLatin1(remind)},
                         {QStringLiteral("ISTURU"), QStringLiteral("Gaz Açma")}});
    };
    job(ours, "CA", today.addDays(-2), "SOZLESME", "E");            // reminded
    job(ours, "CX", today.addDays(1), "SOZLESME", "E");             // later than today; another customer code
    job(ours, "CA", today.addDays(-1), "SOZLESME", "H");            // not to be reminded
    job(other, "CB", today.addDays(-1), "CARI", "E");               // the accounts module's
    job(other, "CB", today.addDays(-1), "SOZLESME", "E", "BAŞKA");  // another user's
    d.tr.commitWrites();
    // The reminders are for the person logged in: this name must equal the job's PERSONELKODU.
    // "TEKNİK" is the default of the helper above, and only the last job is given to someone else.
    d.session.ctx.unvan = QStringLiteral("TEKNİK");
    ContractTools tools(d.db, d.session.ctx);
    const QStringList due = tools.reminders(today);
    // Each of the other four jobs fails for a single reason: it starts tomorrow, its flag is "H",
    // its module is another, or it belongs to another user. A second entry here would tell which
    // condition is gone.
    QCOMPARE(due.size(), 1);
    QVERIFY(due.first().startsWith(QStringLiteral("İ Ş     P R O G R A M I     U Y A R I      S İ S T E M İ\n")));
    QVERIFY(due.first().contains(QStringLiteral("\nMÜŞTERİ ADI = Müşteri CA\n")));
    QVERIFY(due.first().contains(QStringLiteral("\nİŞ TANIMI = Gaz Açma\n")));
    d.session.ctx.unvan.clear();
    // The tools are built anew after the name was cleared, so the result does not hang on whether
    // an earlier object had read it already. A user without a name gets no reminders.
    QVERIFY(ContractTools(d.db, d.session.ctx).reminders(today).isEmpty());
    // The removal takes every job of the contract, whatever its customer code, and no other.
    QCOMPARE(tools.deleteJobs(ours), qint64(3));
    // Both jobs left belong to S2. Their contract keys were stored as doubles and are still
    // expected to read back as plain whole numbers.
    QCOMPARE(test::rowTexts(d.db, d.tr, QStringLiteral("select evrakkayitno from isprogrami order by kayitno")),
             (QStringList{QString::number(other), QString::number(other)}));
}

void TestContractPrints::contractWindow_toolsThroughTheProgramsOpener()
{
    Desk d;
    // The parameter rows must exist before the update below, which changes only rows it finds.
    // Seeding from the window's own definition gives the names the program itself uses, and the
    // update then sets those starting with "57-" to "E".
    QVERIFY(shell::WindowParameters(d.db, d.tr)
                .seed(QStringLiteral("sozlesme"), Tfrm_sozlesme::windowDefinition().parameters, d.messages));
    Query::exec(d.db, d.tr,
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'sozlesme' and "
                               "PARAMETREADI starting with '57-'"));
    test::grantRights(d.db, QStringLiteral("isemri"), shell::Rights::full());
    // Set before the window opens, because the reminders appear during opening and are chosen by
    // this name.
    d.session.ctx.unvan = QStringLiteral("TEKNİK");
    // S1 is entered unlocked while S2 keeps the default lock. That gives the count of 1 after the
    // declined question and 2 after the accepted one.
    const qint64 first = d.contract(
        QStringLiteral("S1"),
        {{"CARIKOD", QStringLiteral("CA")}, {"CARIUNVAN", QStringLiteral("AYŞE KAYA")}, {"KILIT", QVariant()}});
    d.contract(QStringLiteral("S2"), {{"CARIKOD", QStringLiteral("CB")}, {"CARIUNVAN", QStringLiteral("BORA ER")}});
    // Two jobs of the same contract, the second under another customer code and without a
    // reminder. So one reminder shows and one job is listed for the customer, yet the removal has
    // to take both.
    for (const auto& [customer, remind] : {std::pair{"CA", "E"}, {"CX", "H"}})
        test::insertRow(d.db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCISPROGRAMI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QString::fromLatin1(customer)},
                         {QStringLiteral("EVRAKKAYITNO"), double(first)},
                         {QStringLiteral("EVRAKKAYITTURU"), ContractTools::kJobKind},
                         {QStringLiteral("BASLAMATARIHI"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))},
                         {QStringLiteral("SONUC"), QStringLiteral("BEKLIYOR")},
                         {QStringLiteral("PERSONELKODU"), QStringLiteral("TEKNİK")},
                         {QStringLiteral("PERSONELSONUC1"), QStringLiteral("BEKLIYOR")},
                         {QStringLiteral("MODULADI"), QStringLiteral("SOZLESME")},
                         {QStringLiteral("MODULUYARISI"), QString::fromLatin1(remind)}});
    d.tr.commitWrites();

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    int jobsListed = -1;
    QStringList notesAndFiles;
    QStringList addresses;
    // The windows opened from the contract window come through this same function, called again
    // while the first call is still running. It therefore tells them apart by class: the smaller
    // windows are noted and closed at once, and only the contract window goes on to the long part.
    opener.setShower([&](QDialog& dialog) {
        shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        // The class name comes with its namespaces; the section after the last colon leaves, for
        // example, "Tfrm_notlar".
        const QString shownClass = QString::fromLatin1(dialog.metaObject()->className()).section(QLatin1Char(':'), -1);
        if (shownClass == QLatin1String("Tfrm_notlar") || shownClass == QLatin1String("Tfrm_dosyayonetimi")) {
            notesAndFiles << shownClass;
            dialog.close();
            return;
        }
        if (auto* jobs = qobject_cast<translation::Tfrm_isprogrami*>(&dialog)) {
            jobsListed = jobs->dataset().rowCount();
            dialog.close();
            return;
        }
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        // The due reminder showed as the window opened.
        QCOMPARE(d.messages.shown.filter(QStringLiteral("MÜŞTERİ ADI")).size(), 1);
        // "İş Programı": the contract's jobs of its customer.
        QVERIFY(w->IsProgrami1->isEnabled() && w->btn_isprogrami->isEnabled());
        w->btn_isprogrami->click();
        QCOMPARE(jobsListed, 1);
        // The quick search as the user types.
        QTest::keyClicks(w->edt_hizliarama, QStringLiteral("bo"));
        // "bo" fits BORA ER and not AYŞE KAYA. The list follows the typing without a button being
        // pressed.
        QCOMPARE(w->dataset().rowCount(), 1);
        // The focus is moved to the grid so that the check after the typing means something: the
        // search itself has to return it to the box. The added "x" makes the text "box", which
        // neither name begins with, so this also covers an empty list.
        w->grid->setFocus();
        QTest::keyClicks(w->edt_hizliarama, QStringLiteral("x"));
        QCOMPARE(w->dataset().rowCount(), 0);
        QCOMPARE(w->focusWidget(), w->edt_hizliarama);
        w->edt_hizliarama->clear();
        QCOMPARE(w->dataset().rowCount(), 2);
        // Locking every contract asks first.
        d.messages.answers = {false};
        // The recorded messages answer the next question with the value set before the call. After
        // a "no" only S2 is locked, as it was from the start.
        QVERIFY(!w->TumSozlesmeleriKilitle1Click());
        QCOMPARE(test::rowTexts(d.db, d.tr, QStringLiteral("select count(*) from sozlesme where kilit = 'E'")),
                 QStringList{"1"});
        d.messages.answers = {true};
        w->TumSozlesmeleriKilitle1->trigger();
        QCOMPARE(d.messages.last(), ContractTools::kLocked);
        QCOMPARE(test::rowTexts(d.db, d.tr, QStringLiteral("select count(*) from sozlesme where kilit = 'E'")),
                 QStringList{"2"});
        // The copy: a new contract with the values of the current one, its own key.
        w->dataset().setCurrentRow(0);
        w->btn_kopya->click();
        QCOMPARE(d.messages.last(), ContractTools::kCopied);
        // The current contract was locked a moment ago with all the others, but the copy has to be
        // open for editing.
        QVERIFY(!w->isRecordLocked());
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("SOZLESMENO")))->text(), QStringLiteral("S1"));
        QCOMPARE(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("CARIUNVAN")))->text(), QStringLiteral("AYŞE KAYA"));
        // The first copy is not saved yet, so a second is refused with a message. Cancelling
        // afterwards drops the unsaved copy, and the steps below work on the stored contracts
        // again.
        QVERIFY(!w->KopyasiniOlustur1Click());
        QCOMPARE(d.messages.last(), ContractTools::kSaveFirst);
        QVERIFY(w->btn_iptalClick());
        // The jobs' removal, and the web pages handed to the desktop.
        QVERIFY(w->IsProgramiSil1Click());
        QCOMPARE(d.messages.last(), ContractTools::kJobsDeleted);
        // None left shows that the job under customer code "CX" went too. The list opened from the
        // button had shown only the one of the contract's own customer.
        QCOMPARE(test::rowTexts(d.db, d.tr, QStringLiteral("select count(*) from isprogrami")), QStringList{"0"});
        // Replaces the call to the desktop, so no browser opens during the test and the order of
        // the addresses can be checked.
        w->openAddress = [&](const QString& a) { addresses << a; };
        w->IgdasWeb1->trigger();
        w->BursaGazWeb1->trigger();
        QCOMPARE(addresses, (QStringList{Tfrm_sozlesme::kIgdasAddress, Tfrm_sozlesme::kBursaGazAddress}));
        // The project's notes and the contract's files open their windows.
        QVERIFY(w->ProjeNotlari1->isEnabled() && w->DosyaYonetimi1->isEnabled());
        w->dataset().setCurrentRow(0);
        w->btn_projenotlari->click();
        w->DosyaYonetimi1->trigger();
        w->YetkilendirmeNasil1->trigger();
        QCOMPARE(d.messages.last(), ContractTools::kRightsHelp);
        // The drawing of the chosen type; without one the placeholder; another type opens nothing.
        w->dataset().setCurrentRow(0);
        QDir(d.folder.path()).mkpath(QStringLiteral("RESIMLER"));
        // A drawing is found by its name: "Prj", the contract's record key, and the type as the
        // extension, in the folder RESIMLER. An empty file will do, as the openFile hook below
        // only notes the name.
        QFile drawing(QDir(d.folder.path()).filePath(QStringLiteral("RESIMLER/Prj%1.dwg").arg(first)));
        QVERIFY(drawing.open(QIODevice::WriteOnly));
        drawing.close();
        QStringList opened;
        w->openFile = [&](const QString& f) {
            opened << QFileInfo(f).fileName();
            return true;
        };
        for (const char* type : {"DWG", "PDF", "XYZ"}) {
            w->cmb_cizimturu->setCurrentText(QString::fromLatin1(type));
            w->btn_cizimgoster->click();
        }
        // Three types but two files: "DWG" finds the drawing, "PDF" has none and gets the
        // placeholder, and "XYZ" opens nothing and leaves no entry.
        QCOMPARE(opened, (QStringList{QStringLiteral("Prj%1.dwg").arg(first), QStringLiteral("bos.jpg")}));
        QVERIFY(w->btn_cizimekle->isEnabled());
        // Answers the choice of an account with nothing chosen, so starting a new contract cannot
        // stop at a window waiting for a user. The new contract is still unsaved, which is why
        // adding a drawing to it is refused.
        w->pickCard = [](const QString&, const QString&) { return std::optional<contracts::PickedAccount>(); };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(!w->CizimEkleClick());
        QCOMPARE(d.messages.last(), QStringLiteral("Öncelikle Sözleşme Bilgileri Girin ve Kaydedin "));
        QVERIFY(w->btn_iptalClick());
        w->close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(notesAndFiles, (QStringList{"Tfrm_notlar", "Tfrm_dosyayonetimi"}));
    // The contract window itself and the three opened from it: jobs, notes and files. A window
    // opened by the refused or cancelled steps would raise the count.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.mid(0, 2), (QStringList{"nor::contracts::Tfrm_sozlesme", "nor::translation::Tfrm_isprogrami"}));
}

void TestContractPrints::surveyReport_criteriaTotalsAndPrintFromTheSurveyWindow()
{
    Desk d;
    // This layout is not among those Desk copies, so the test brings it in before the report can
    // be printed.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(contracts::kSurveyReportLayout),
                        QDir(d.folder.path()).filePath(contracts::kSurveyReportLayout)));
    test::grantRights(d.db, QStringLiteral("kesif"), shell::Rights::full());
    const auto day = [](int m, int dd) { return QDateTime(QDate(2027, m, dd), QTime(0, 0)); };
    const auto survey = [&](const char* customer, double price, double radiators, const QDateTime& planned,
                            const QDateTime& visited, const QString& company = kCompany) {
        test::insertRow(d.db, QStringLiteral("KESIFBILGILERI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCKEFISBILGILERI"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("MUTERINO"), QString::fromLatin1(customer)},
                         {QStringLiteral("MUSTERIADI"), QStringLiteral("Müşteri ") + QString::fromLatin1(customer)},
                         {QStringLiteral("TOPLAMBEDEL"), price},
                         {QStringLiteral("TOPLAMRADYOTOR"), radiators},
                         {QStringLiteral("KESIFTARIHI"), planned},
                         {QStringLiteral("KESIFEGIDILENTARIH"), visited}});
    };
    // The three surveys differ in price, radiators and visit, so each criterion below picks out
    // different ones. M2 is the late one, planned for 1 March and visited on the 5th. The fourth
    // reuses the number M1 in the other company, where it would spoil both lists and totals.
    survey("M1", 800.0, 4.0, day(3, 1), day(3, 1));
    survey("M2", 1000.0, 6.0, day(3, 1), day(3, 5));
    survey("M3", 1500.0, 10.0, day(3, 2), day(3, 2));
    survey("M1", 1000.0, 1.0, day(3, 1), day(3, 1), QStringLiteral("02"));
    d.tr.commitWrites();

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList shown;
    QStringList printed;
    // Called twice, one call inside the other: the survey window's menu entry opens the report
    // window, which runs through all its checks before the first call closes the survey window.
    opener.setShower([&](QDialog& dialog) {
        shown << dialog.objectName();
        dialog.show();
        if (auto* surveys = qobject_cast<contracts::Tfrm_kesif*>(&dialog)) {
            QVERIFY(surveys->KesifRaporlari1->isEnabled());
            surveys->KesifRaporlari1->trigger();
            dialog.close();
            return;
        }
        auto* w = qobject_cast<shell::ReportWindow*>(&dialog);
        QVERIFY(w);
        // Lists the surveys for the given criteria and returns their customer numbers. Every box
        // and tick is cleared first, so no criterion is left over from the call before; only the
        // direction of the price comparison is set to "E" again.
        const auto listed = [&](const QList<std::pair<const char*, QString>>& values) {
            for (QLineEdit* e : w->edits) e->clear();
            w->edits.value(QStringLiteral("edt_toplamtutaryonu"))->setText(QStringLiteral("E"));
            for (QCheckBox* t : w->ticks) t->setChecked(false);
            for (const auto& [name, value] : values) {
                // A name not among the ticks gives a null pointer and is then taken for an edit
                // box. For a tick the text beside the name is ignored.
                if (QCheckBox* t = w->ticks.value(QString::fromLatin1(name)))
                    t->setChecked(true);
                else
                    w->edits.value(QString::fromLatin1(name))->setText(value);
            }
            // A listing that was refused returns a word of its own, so it cannot be mistaken for a
            // criterion that finds nothing.
            if (!w->listele()) return QStringList{QStringLiteral("refused")};
            QStringList out;
            for (int i = 0; i < w->listDataset().rowCount(); ++i)
                out << w->listDataset().value(i, w->listDataset().fieldIndex(QStringLiteral("MUTERINO"))).toString();
            return out;
        };
        QCOMPARE(listed({}), (QStringList{"M1", "M2", "M3"}));
        QCOMPARE(w->lbl_kayit->text(), QStringLiteral("3"));
        // 800 + 1,000 + 1,500 = 3,300, and below it 4 + 6 + 10 = 20 radiators. With the other
        // company's survey the figures would be 4,300 and 21.
        QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_toplamsozlesme"))->text(), QStringLiteral("3.300,00"));
        QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_toplamradyator"))->text(), QStringLiteral("20,00"));
        // The same 1,000 with three directions: "K" gives the cheaper M1 at 800, "B" the dearer M3
        // at 1,500, and "E", which listed() puts in by itself, the equal M2.
        QCOMPARE(listed({{"edt_toplamtutar", QStringLiteral("1000")}, {"edt_toplamtutaryonu", QStringLiteral("K")}}),
                 QStringList{"M1"});
        QCOMPARE(listed({{"edt_toplamtutar", QStringLiteral("1000")}, {"edt_toplamtutaryonu", QStringLiteral("B")}}),
                 QStringList{"M3"});
        QCOMPARE(listed({{"edt_toplamtutar", QStringLiteral("1000")}}), QStringList{"M2"});
        QCOMPARE(listed({{"chk_gec", QString()}}), QStringList{"M2"});
        // The visit date from above only; the survey date boxes play no part.
        QCOMPARE(listed({{"edt_gidilmetarihi2", QStringLiteral("02.03.2027")}}), (QStringList{"M1", "M3"}));
        // Late and on time at once: nothing, a count of 0 and zero totals.
        QCOMPARE(listed({{"chk_gec", QString()}, {"chk_zamaninda", QString()}}), QStringList{});
        QCOMPARE(w->lbl_kayit->text(), QStringLiteral("0"));
        // With no rows there is nothing to add up, and the box must still show "0,00" rather than
        // stay blank or keep the 3.300,00 of an earlier listing.
        QCOMPARE(w->totalBoxes.value(QStringLiteral("edt_toplamsozlesme"))->text(), QStringLiteral("0,00"));
        // "Kesif Raporu" prints the listed surveys.
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            print.rows->fetchAll();
            printed << QString::number(print.rows->rowCount());
        };
        // The result is not needed; the call leaves the window with M1 alone listed. The print
        // must then hold one row, which shows that it follows the list on the screen and not the
        // whole table.
        listed({{"edt_musterino1", QStringLiteral("M1")}, {"edt_musterino2", QStringLiteral("M1")}});
        QVERIFY(w->yazdir(contracts::kSurveyReportLayout));
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(contracts::Tfrm_kesif::kWindowClass)),
             shell::ModuleOpener::Outcome::Opened);
    // Each window is noted as it arrives, before anything is done in it, so the survey window
    // stands before the report it opens.
    QCOMPARE(shown, (QStringList{contracts::Tfrm_kesif::kWindowClass, contracts::kSurveyReportWindow}));
    QCOMPARE(printed, QStringList{"1"});
}

void TestContractPrints::bulkEdit_readsEveryValueFirstAndWritesOnlyTheFilledBoxes()
{
    Desk d;
    // Each contract carries something the run must not touch: S1 a region, S2 a building number,
    // and S3 its old state, because it belongs to the other company.
    d.contract(QStringLiteral("S1"), {{"SONUC", QStringLiteral("01 BEKLEMEDE")}, {"BOLGE", 3.0}});
    d.contract(QStringLiteral("S2"), {{"SONUC", QStringLiteral("01 BEKLEMEDE")}, {"BINANO", QStringLiteral("B7")}});
    d.contract(QStringLiteral("S3"), {{"SONUC", QStringLiteral("01 BEKLEMEDE")}}, QStringLiteral("02"));
    const QString rows =
        QStringLiteral("select sozlesmeno, sonuc, bolge, binano, rolevetarihi from sozlesme order by kayitno");
    const QStringList before = test::rowTexts(d.db, d.tr, rows, {}, test::CellText::Days);
    // check() returns one entry for each value that does not read. 31 February is no date and "üç"
    // is no number, while "B9" is accepted as text, so two of the three are reported.
    QCOMPARE(ContractBulkEdit::check({{QStringLiteral("ROLEVETARIHI"), QStringLiteral("31.02.2027")},
                                      {QStringLiteral("BOLGE"), QStringLiteral("üç")},
                                      {QStringLiteral("BINANO"), QStringLiteral("B9")}})
                 .size(),
             2);

    shell::ModuleOpener opener(d.session, d.messages);
    stock::OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    opener.setShower([&](QDialog& dialog) {
        dialog.show();
        auto* w = qobject_cast<Tfrm_sozlesme*>(&dialog);
        QVERIFY(w);
        QVERIFY(w->SecilenleriDegistir1->isEnabled());
        w->SecilenleriDegistir1->trigger();
        QCOMPARE(w->extras->tabText(w->extras->currentIndex()), QStringLiteral("Toplu Değiştir"));
        // A value that does not read stops the run before the first contract.
        qobject_cast<QComboBox*>(w->bulkBox(QStringLiteral("SONUC")))->setCurrentText(QStringLiteral("05 KONTROLDE"));
        qobject_cast<QLineEdit*>(w->bulkBox(QStringLiteral("ROLEVETARIHI")))->setText(QStringLiteral("31.02.2027"));
        QVERIFY(!w->DegisiklikleriUygulaClick());
        QVERIFY(d.messages.last().contains(QStringLiteral("Roleve Tarihi")));
        // The new "Sonuc" would have read correctly, but nothing may be written as long as another
        // box is wrong. Comparing all rows shows that no contract was changed before the date was
        // refused.
        QCOMPARE(test::rowTexts(d.db, d.tr, rows, {}, test::CellText::Days), before);
        // A question, then only "Sonuc" into every listed contract of the company.
        qobject_cast<QLineEdit*>(w->bulkBox(QStringLiteral("ROLEVETARIHI")))->clear();
        d.messages.answers = {false};
        // Passes when the button is disabled; when it is enabled the command runs and the answer
        // "no" must stop it. Either way the contracts have to be as before.
        QVERIFY(!w->btn_degisikleriuygula->isEnabled() || !w->DegisiklikleriUygulaClick());
        QCOMPARE(test::rowTexts(d.db, d.tr, rows, {}, test::CellText::Days), before);
        d.messages.answers = {true};
        w->btn_degisikleriuygula->click();
        QCOMPARE(d.messages.last(), ContractBulkEdit::kDone);
        dialog.close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_sozlesme"))),
             shell::ModuleOpener::Outcome::Opened);
    // The expected rows are the old ones with a single value replaced in the first two. Region 3
    // and building number "B7" must therefore survive: an empty box means "leave as it is" and not
    // "clear". S3, the third row, stays unchanged.
    QStringList after = before;
    after[0].replace(QStringLiteral("01 BEKLEMEDE"), QStringLiteral("05 KONTROLDE"));
    after[1].replace(QStringLiteral("01 BEKLEMEDE"), QStringLiteral("05 KONTROLDE"));
    QCOMPARE(test::rowTexts(d.db, d.tr, rows, {}, test::CellText::Days), after);
}

}  // namespace tst_contractprints

// The test class has Q_OBJECT but stands in a .cpp file, so the moc file is included at the very
// end, after the class is fully defined.
NORELSA_TEST_MAIN(tst_contractprints, TestContractPrints)

#include "tst_contractprints.moc"
