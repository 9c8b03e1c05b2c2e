// The windows the account card and the ledger window open: the card's
// "C.H" opens the ledger of its current card behind the rights row of
// "cari hareket", and the ledger's print commands reach the statements.

#include "accountwindows.h"
#include "cari_hareket.h"
#include "database.h"
#include "datagridgrouppanel.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasettabletools.h"
#include "firma_girisi.h"
#include "ledgerposting.h"
#include "messages.h"
#include "moduleopener.h"
#include "pickerwindow.h"
#include "printedtexts.h"
#include "query.h"
#include "reportdocument.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "statementprints.h"
#include "tabletools.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace tst_accountwiring {

using namespace nor;
using nor::test::printedTexts;
using namespace nor::accounts;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// addCard, addMovement and the ledger code insert all write under this company, so the rows of one
// test belong together.
const QString kCompany = QStringLiteral("01");
const QString kUser = QStringLiteral("mehmet");

// NORELSA_LAYOUTS_DIR must be defined by the build as a string literal, because QStringLiteral
// accepts nothing else.
shell::LoginContext login()
{
    return test::login(kUser, QStringLiteral(NORELSA_LAYOUTS_DIR));
}

// The currency goes into `hesapparabirimi`; a card added with USD is expected to open its ledger
// with USD as `parabirimi`.
void addCard(Database& db, const QString& code, const QString& currency)
{
    test::addAccount(
        db, {code,
             {},
             kCompany,
             {{QStringLiteral("kayitturu"), QStringLiteral("CARİ")}, {QStringLiteral("hesapparabirimi"), currency}}});
}

// Posts one row through LedgerPosting, commits it and returns its key, which a test can later use
// to find the row by `KAYITNO`. `dayOffset` counts from today, so -2 is the day before yesterday.
// The currency belongs to the row and may differ from the card's.
qint64 addMovement(Database& db, const QString& code, double borc, double alacak, int dayOffset,
                   const QString& currency = QStringLiteral("TL"))
{
    PostingRow row;
    row.carikod = code;
    row.cariunvan = QStringLiteral("Ünvan ") + code;
    row.islemtarihi = QDateTime(QDate::currentDate().addDays(dayOffset), QTime(0, 0));
    row.vadetarihi = row.islemtarihi;
    row.islemturu = QStringLiteral("C.Hareket");
    row.borc = borc;
    row.alacak = alacak;
    row.parabirimi = currency;
    const qint64 key = LedgerPosting(db, db.defaultTransaction(), PostingContext{kUser, QDate::currentDate()})
                           .insertRow({kCompany, QString(), std::nullopt, {}}, row);
    db.defaultTransaction().commitWrites();
    return key;
}

/// The user's rights row of a module; none when `rights` is nullopt.
void grant(Database& db, const QString& module, const std::optional<Rights>& rights)
{
    test::grantRights(db, module, rights);
}

using test::fullWith;

/// What the ledger window the card opened showed.
struct OpenedLedger {
    // Copied before the window is shown, so it holds what the opener passed in and not what the
    // window made of it.
    LedgerOpenInputs inputs;
    QStringList accounts;  ///< `CARIKOD` of every listed row
};

/// Two cards with rows, the card window shown on them and wired like the
/// program wires it; the windows it opens are recorded instead of run.
struct Fixture {
    // Members are built in this order and destroyed in reverse: the session needs the database,
    // the opener needs the session and the messages, and the card goes away before all of them.
    // Keep the order when adding members.
    TestDatabase t;
    shell::Session session{t.db(), login()};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    // Null until openCard() runs; tests that build the ledger window themselves leave it so.
    std::unique_ptr<Tfrm_firma_girisi> card;
    QStringList opened;  ///< classes of the windows opened
    std::optional<OpenedLedger> ledger;

    Database& db() { return t.db(); }

    // Takes the place of the modal run. Every window leaves its class name in `opened`, but only a
    // ledger window is shown, read and closed again; for another class `ledger` stays as it was.
    void record(QDialog& window)
    {
        opened << window.metaObject()->className();
        auto* w = qobject_cast<Tfrm_cari_hareket*>(&window);
        if (!w) return;
        OpenedLedger seen{w->inputs, {}};
        w->show();  // lists the account as the modal run would
        Dataset& rows = w->dataset();
        // Without fetching everything first, the row count could cover only the part read so far
        // and the loop would miss rows.
        rows.fetchAll();
        for (int i = 0; i < rows.rowCount(); ++i) {
            rows.setCurrentRow(i);
            seen.accounts << rows.asString(QStringLiteral("CARIKOD"));
        }
        w->close();
        ledger = seen;
    }

    // Tests add their cards, movements and rights before calling this, since FormShow is its last
    // step. The shower is set before anything can be clicked, so a window opened from the card
    // lands in record() and does not wait for a user.
    void openCard()
    {
        card = std::make_unique<Tfrm_firma_girisi>(session, messages);
        registerAccountWindows(opener);
        opener.setShower([this](QDialog& w) { record(w); });
        wireAccountCard(*card, opener);
        card->FormShow();
    }
};

}  // namespace

}  // namespace tst_accountwiring

// The macro has to stand in the global namespace, which is why the test namespace is closed and
// reopened around it. It lets the optional rights travel through the addColumn and QFETCH of the
// refusal test.
Q_DECLARE_METATYPE(std::optional<nor::shell::Rights>)

namespace tst_accountwiring {

// Qt Test runs the private slots in order and feeds each test from the slot of the same name
// ending in `_data`, if there is one. Each test builds its own Fixture, so none depends on rows or
// rights left by another. Q_OBJECT in a .cpp is the reason the moc file is included at the end.
class TestAccountWiring : public QObject {
    Q_OBJECT
private slots:
    void cariHareket_opensTheLedgerOfTheCurrentCard();
    void cariHareket_refusedWithoutTheLedgerRightsRow_data();
    void cariHareket_refusedWithoutTheLedgerRightsRow();
    void cariHareket_withoutCardsDoesNothing();
    void dekontBas_fromTheLedgerPrintsTheRowsReceipt_data();
    void dekontBas_fromTheLedgerPrintsTheRowsReceipt();
    void ledgerStatement_needsTheReportRight();
    void muhasebeKoduArama_putsThePickedLedgerCodeIntoTheCard();
    void cardList_emptyTextAndGroupBandHint();
};

// C1 has one row and C2 has three, so a ledger opened for the wrong card, or one without an
// account filter, would show in the list of accounts.
void TestAccountWiring::cariHareket_opensTheLedgerOfTheCurrentCard()
{
    Fixture f;
    addCard(f.db(), QStringLiteral("C1"), QStringLiteral("TL"));
    addCard(f.db(), QStringLiteral("C2"), QStringLiteral("USD"));
    addMovement(f.db(), QStringLiteral("C1"), 100, 0, -2);
    addMovement(f.db(), QStringLiteral("C2"), 40, 0, -2);
    addMovement(f.db(), QStringLiteral("C2"), 0, 15, -1);
    addMovement(f.db(), QStringLiteral("C2"), 5, 0, 0);
    grant(f.db(), QStringLiteral("cari"), Rights::full());
    grant(f.db(), QStringLiteral("cari hareket"), Rights::full());
    f.openCard();
    QVERIFY(f.card->btn_carihareket->isEnabled());
    // Moves off C1, so the inputs checked below must come from the current card and not simply
    // from the first one.
    QVERIFY(f.card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")));

    f.card->btn_carihareket->click();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(f.opened, QStringList{QStringLiteral("nor::accounts::Tfrm_cari_hareket")});
    QVERIFY(f.ledger);
    QCOMPARE(f.ledger->inputs.carikod, QStringLiteral("C2"));
    QCOMPARE(f.ledger->inputs.cariunvan, QStringLiteral("Ünvan C2"));
    QCOMPARE(f.ledger->inputs.parabirimi, QStringLiteral("USD"));
    QCOMPARE(f.ledger->accounts, (QStringList{QStringLiteral("C2"), QStringLiteral("C2"), QStringLiteral("C2")}));

    // The menu item opens the same window.
    f.ledger.reset();
    // `ledger` was emptied just before, so finding it filled again proves that the menu item
    // itself opened a window.
    f.card->CariHareket1->trigger();
    QVERIFY(f.ledger);
    QCOMPARE(f.ledger->inputs.carikod, QStringLiteral("C2"));
}

// Three ways of lacking the entry right: no rights row at all, a row that says H, and a row whose
// value is empty. All three must end in the same refusal.
void TestAccountWiring::cariHareket_refusedWithoutTheLedgerRightsRow_data()
{
    QTest::addColumn<std::optional<Rights>>("ledgerRights");
    QTest::newRow("no row") << std::optional<Rights>();
    QTest::newRow("FORMGIRISI H") << std::optional<Rights>(fullWith(Right::FORMGIRISI, QStringLiteral("H")));
    QTest::newRow("FORMGIRISI empty") << std::optional<Rights>(fullWith(Right::FORMGIRISI, QString()));
}

void TestAccountWiring::cariHareket_refusedWithoutTheLedgerRightsRow()
{
    QFETCH(std::optional<Rights>, ledgerRights);
    Fixture f;
    addCard(f.db(), QStringLiteral("C1"), QStringLiteral("TL"));
    addMovement(f.db(), QStringLiteral("C1"), 100, 0, 0);
    // The card keeps full rights, so the refusal can come only from the ledger's own rights row.
    grant(f.db(), QStringLiteral("cari"), Rights::full());
    grant(f.db(), QStringLiteral("cari hareket"), ledgerRights);
    f.openCard();

    f.card->btn_carihareket->click();

    QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz")});
    // Nothing recorded means the refusal came before the window reached the shower.
    QCOMPARE(f.opened, QStringList());
}

// The ledger rights row is missing here too, yet no refusal may appear: with no current card the
// command has to stop before it asks for rights. Swapping those two checks would put a message on
// the screen and fail this test.
void TestAccountWiring::cariHareket_withoutCardsDoesNothing()
{
    Fixture f;
    grant(f.db(), QStringLiteral("cari"), Rights::full());
    grant(f.db(), QStringLiteral("cari hareket"), std::nullopt);
    f.openCard();

    f.card->btn_carihareket->click();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(f.opened, QStringList());
}

void TestAccountWiring::dekontBas_fromTheLedgerPrintsTheRowsReceipt_data()
{
    QTest::addColumn<double>("borc");
    QTest::addColumn<double>("alacak");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("words");
    // The amount's side picks the title: 1234.50 in `borc` gives a debit receipt, 1000 in `alacak`
    // a credit one. The words must match a printed text exactly, including the double spaces and
    // the two trailing spaces left when there are no kurus.
    QTest::newRow("debit") << 1234.50 << 0.0 << QStringLiteral("TL") << QStringLiteral("BORC DEKONTU")
                           << QStringLiteral("BinIkiYüzOtuzDört TL  Elli  Kr");
    QTest::newRow("credit") << 0.0 << 1000.0 << QStringLiteral("TL") << QStringLiteral("ALACAK DEKONTU")
                            << QStringLiteral("Bin TL  ");
    // A foreign row is read out in its own currency, never in lira.
    QTest::newRow("USD credit") << 0.0 << 50.0 << QStringLiteral("USD") << QStringLiteral("ALACAK DEKONTU")
                                << QStringLiteral("Elli ABD Doları  ");
    // The 59 cents have to survive the split of the amount; losing one would read ElliSekiz.
    QTest::newRow("EURO debit with cents") << 1000.59 << 0.0 << QStringLiteral("EURO") << QStringLiteral("BORC DEKONTU")
                                           << QStringLiteral("Bin Euro  ElliDokuz  Cent");
}

// Builds the ledger window directly, without the card, so only the rights of "cari hareket" are
// granted. The preview is replaced by a callback that collects the report's title and texts.
void TestAccountWiring::dekontBas_fromTheLedgerPrintsTheRowsReceipt()
{
    QFETCH(double, borc);
    QFETCH(double, alacak);
    QFETCH(QString, currency);
    QFETCH(QString, title);
    QFETCH(QString, words);
    Fixture f;
    addCard(f.db(), QStringLiteral("C1"), QStringLiteral("TL"));
    // A second row that must stay off the receipt; the last check looks for its 77,00.
    addMovement(f.db(), QStringLiteral("C1"), 77, 0, -3);
    const qint64 key = addMovement(f.db(), QStringLiteral("C1"), borc, alacak, -1, currency);
    grant(f.db(), QStringLiteral("cari hareket"), Rights::full());

    Tfrm_cari_hareket ledger(f.session, f.messages);
    wireLedgerWindow(ledger, f.opener);
    // Set before FormShow, as the window lists the account named here.
    ledger.inputs = {QStringLiteral("C1"), QStringLiteral("Ünvan C1"), QStringLiteral("TL")};
    QStringList texts;
    QString reportTitle;
    ledger.previewStatement = [&](shell::LayoutPrint& print) {
        reportTitle = print.report.title();
        // The report is prepared and read inside the callback, while the print object passed by
        // reference is still there.
        auto doc = print.report.prepare();
        texts = printedTexts(*doc);
    };
    ledger.FormShow();
    // Makes the row under test current; the receipt is printed for the current row.
    QVERIFY(ledger.dataset().locate(QStringLiteral("KAYITNO"), key));
    // Drops anything reported while the window opened, so the check below sees only what printing
    // reports.
    f.messages.shown.clear();

    ledger.DekontBas1->trigger();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(reportTitle, QStringLiteral("DEKONT"));  // the report's name, not its file
    // On failure the message lists every printed text, which shows whether the title is missing or
    // just different.
    QVERIFY2(texts.contains(title), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(words), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(QStringLiteral("77,00")));
}

// Entry is allowed and only RAPOR is H, so the window opens and lists its row while both print
// commands are refused, each with its own message.
void TestAccountWiring::ledgerStatement_needsTheReportRight()
{
    Fixture f;
    addCard(f.db(), QStringLiteral("C1"), QStringLiteral("TL"));
    addMovement(f.db(), QStringLiteral("C1"), 10, 0, 0);
    grant(f.db(), QStringLiteral("cari hareket"), fullWith(Right::RAPOR, QStringLiteral("H")));

    Tfrm_cari_hareket ledger(f.session, f.messages);
    wireLedgerWindow(ledger, f.opener);
    ledger.inputs = {QStringLiteral("C1"), QStringLiteral("Ünvan C1"), QStringLiteral("TL")};
    bool shown = false;
    ledger.previewStatement = [&](shell::LayoutPrint&) { shown = true; };
    ledger.FormShow();
    // With a row present, the refusals cannot be put down to an empty ledger.
    QVERIFY(ledger.dataset().rowCount() > 0);
    f.messages.shown.clear();

    ledger.DekontBas1->trigger();
    ledger.BitBtn7->click();

    QVERIFY(!shown);
    QCOMPARE(f.messages.shown, (QStringList{shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised}));
}

void TestAccountWiring::muhasebeKoduArama_putsThePickedLedgerCodeIntoTheCard()
{
    Fixture f;
    addCard(f.db(), QStringLiteral("C1"), QStringLiteral("TL"));
    // Two codes, so that choosing the second can be told apart from taking the first row by
    // default.
    for (const char* code : {"120.01.001", "120.01.002"})
        Query::exec(f.db(), f.db().defaultTransaction(),
                    QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi) values "
                                   "(gen_id(AUTOINCHESAPPLANI, 1), :s, :c, 'ALICILAR')"),
                    {{QStringLiteral("s"), kCompany}, {QStringLiteral("c"), QString::fromLatin1(code)}});
    f.db().defaultTransaction().commitWrites();
    grant(f.db(), QStringLiteral("cari"), Rights::full());
    f.openCard();
    // The card is put into editing first; the picker button is then expected to be enabled.
    QVERIFY(f.card->btn_degistirClick());
    QVERIFY(f.card->BitBtn4()->isEnabled());
    // The program's picker: the second account chosen, then cancelled once.
    bool cancel = false;
    // The click on the picker button returns only after the picker has closed, so the answer must
    // come from a timer that fires inside the picker's own event loop.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&cancel] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        // A tick that finds no picker does nothing, and the next one 20 ms later tries again.
        if (!picker) return;
        if (cancel) {
            picker->reject();
            return;
        }
        picker->list().locate(QStringLiteral("MUHASEBEKODU"), QStringLiteral("120.01.002"));
        picker->OKBtnClick();
    });
    answer.start();
    f.card->BitBtn4()->click();
    auto* code = qobject_cast<QLineEdit*>(f.card->field(QStringLiteral("MUHASEBEKODU")));
    QVERIFY(code);
    QCOMPARE(code->text(), QStringLiteral("120.01.002"));
    // The handler holds `cancel` by reference, so the next picker is rejected. The code chosen
    // before must then stay in the field.
    cancel = true;
    f.card->BitBtn4()->click();
    QCOMPARE(code->text(), QStringLiteral("120.01.002"));
}

void TestAccountWiring::cardList_emptyTextAndGroupBandHint()
{
    // The account cards, opened through the opener on a company without
    // cards: the list tells how to open one, and the group band of its table
    // tools names the column to drag.
    Fixture f;
    grant(f.db(), QStringLiteral("cari"), Rights::full());
    registerAccountWindows(f.opener);
    // A failed QVERIFY or QCOMPARE inside the lambda leaves only the lambda, not the test. This
    // flag is set after the last check, so the test also notices when the shower was never called.
    bool walked = false;
    f.opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<Tfrm_firma_girisi*>(&window);
        QVERIFY(card);
        card->show();
        auto* list = card->findChild<DataGridView*>(QStringLiteral("grid"));
        QVERIFY(list);
        QCOMPARE(list->emptyText(),
                 QStringLiteral("<Kayıt Yok. Yeni Cari Kart Acmak için üst menüden Yeni ikonuna basınız. .>"));
        card->abloAyarlarnAc1->trigger();
        DatasetTableTools* tools = shell::listToolsOf(list);
        QVERIFY(tools && tools->groupBand);
        QCOMPARE(tools->groupBand->hint(), QStringLiteral("Gruplamak istediğiniz sutunu buraya sürükleyin"));
        // "Raporlar" / "Tablo Bilgilerini Dişarıya Ver": the export dialog over the list.
        QString exportTitle;
        // Queued before the export is triggered, because the trigger blocks while the dialog is
        // open. The dialog's event loop runs this, which notes the title and closes it; with no
        // dialog the title stays empty and the comparison fails.
        QTimer::singleShot(0, [&exportTitle] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                exportTitle = dialog->windowTitle();
                dialog->close();
            }
        });
        auto* exportList = card->findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer2"));
        QVERIFY(exportList);
        // The menu text and the dialog title differ in one letter (Dişarıya, Dışarıya). Each is
        // compared as shown, so do not merge them into one constant.
        QCOMPARE(exportList->text(), QStringLiteral("Tablo Bilgilerini Dişarıya Ver"));
        exportList->trigger();
        QCOMPARE(exportTitle, QStringLiteral("Tablo Bilgilerini Dışarıya Ver"));
        walked = true;
        card->close();
    });
    QCOMPARE(f.opener.open(AccountCardsRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

}  // namespace tst_accountwiring

NORELSA_TEST_MAIN(tst_accountwiring, TestAccountWiring)

#include "tst_accountwiring.moc"
