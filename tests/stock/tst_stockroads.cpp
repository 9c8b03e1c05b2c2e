// The stock windows' doors into the other subsystems, through the program's
// own opener with every window registered: the movement report's account
// pickers and its province and district lists.

#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "documentreportwindow.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "recordframe.h"
#include "rights.h"
#include "rowbuilders.h"
#include "stockcard.h"
#include "stockcardtools.h"
#include "stockmovementanalysispages.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_caribazlisartlar.h"
#include "tfrm_satissartlari.h"
#include "tfrm_serino.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokhareketrapor.h"
#include "tfrm_stokrapor.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <tuple>

namespace tst_stockroads {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

// Qt Test calls the private slots one by one, and a slot ending in _data runs before its namesake
// to supply the rows, so the two names must stay paired. The tests share no fixture: each path
// builds its own database, session and opener, and can run alone.
class TestStockRoads : public QObject {
    Q_OBJECT
private slots:
    void movementReportPicksAccountsAndPlaces();
    void cardOpensItsNeighbours();
    void conditionEditor_pickerButtonsAndReportMenu();
    void conditionEditor_usdSideKeepsItsRateNotOne_data();
    void conditionEditor_usdSideKeepsItsRateNotOne();
    void serialWindow_exportCommandsInItsMenu();
    void cardCommandsCarryTheirKeys_data();
    void cardCommandsCarryTheirKeys();
    void cardNavigatorMovesWhileLocked();
    void salesTermsWindow_menuAndPanelCaptions();
};

namespace {

/// The menu-bar item of that caption, looked up through its submenus.
QAction* menuItem(QWidget& window, const QString& menu, const QString& caption)
{
    // The window must have a menu bar, since the lookup result is used directly. Captions are
    // compared exactly, spaces included, and just the direct items of the named menu are searched,
    // so an item one submenu deeper is not found.
    for (QAction* top : window.findChild<QMenuBar*>()->actions()) {
        if (!top->menu() || top->text() != menu) continue;
        for (QAction* item : top->menu()->actions())
            if (item->text() == caption) return item;
    }
    // A null result lets the caller fail with the caption in its message, provided it checks
    // before using the action.
    return nullptr;
}

}  // namespace

/// The stock card as the program opens it, on cards A1 and B1; `drive` runs on the shown window.
void openStockCard(const std::function<void(Tfrm_stok_girisi&)>& drive)
{
    // Locals are destroyed in reverse order, so the opener goes before the messages and session it
    // was built on, and the database goes last. Keep this order when adding objects.
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    for (const char* code : {"A1", "B1"})
        test::addStock(db, {QLatin1String(code), QStringLiteral("KALEM"), test::kTestCompany, {}});
    // The rights are written before the opener exists, and the commit below makes them and the two
    // cards visible to other transactions as well.
    test::grantRights(db, QStringLiteral("stok"), shell::Rights::full());
    db.defaultTransaction().commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    // A failing QVERIFY inside the lambda returns from the lambda alone and the outer function
    // carries on. This flag is what shows, after open() returns, that the window really reached
    // the shower.
    bool shown = false;
    // The shower stands in for the normal display of a window: it receives the one the opener has
    // built, so the test can drive it and return without a user. It captures locals by reference,
    // which holds because it runs while open() is still on the stack.
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stok_girisi*>(&window);
        QVERIFY(w);
        shown = true;
        w->show();
        // Called by hand after show(), so drive starts on a window that is both visible and
        // through its FormShow step.
        w->FormShow();
        drive(*w);
        w->close();
    });
    // The flag is read straight after open(), so the helper relies on the shower being called
    // before open() returns.
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

// Works in two stages inside the shower: first the three picker buttons are answered by a timer,
// then a province filter is listed. The order matters because the pickers leave C7 in boxes that
// the listing would also filter by.
void TestStockRoads::movementReportPicksAccountsAndPlaces()
{
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    test::addAccount(db, {QStringLiteral("C7"), QStringLiteral("YEDİ LTD"), test::kTestCompany, test::noBalance()});
    // Two movements that differ in province and document number: E1 for ANKARA, E2 for İSTANBUL.
    // The number later tells which one passed the filter. The province goes through fromUtf8
    // because İ is outside Latin-1.
    for (const auto& [place, number] : {std::pair{"ANKARA", "E1"}, std::pair{"İSTANBUL", "E2"}})
        test::insertRow(db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("STOKNO"), QStringLiteral("S1")},
                         {QStringLiteral("EVRAKNO"), QLatin1String(number)},
                         {QStringLiteral("ILI"), QString::fromUtf8(place)},
                         {QStringLiteral("GIRISMIKTAR"), 1}});
    test::grantRights(db, QStringLiteral("stok hareket raporu"), shell::Rights::full());
    test::grantRights(db, QStringLiteral("cari"), shell::Rights::full());
    tr.commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);

    // The account picker answers with the card C7.
    QTimer answer;
    // A picker button's click() does not return until its modal window closes, so the answer has
    // to come from within that window's event loop. A repeating timer does this, and the same one
    // serves all three clicks.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [] {
        // A tick may come before the picker is up or while some other window is modal; the cast
        // then gives null and the next tick tries again.
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        if (!picker) return;
        // The row must be current before OK is pressed, since OK takes the chosen row. The result
        // of locate is not tested here; a wrong row shows up in the comparisons of the boxes.
        picker->list().locate(QStringLiteral("CARIKOD"), QStringLiteral("C7"));
        picker->OKBtnClick();
    });
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_stokhareketrapor*>(&window);
        QVERIFY(w);
        shown = true;
        w->FormShow();
        QComboBox* province = w->combos.value(QStringLiteral("edt_ili"));
        QComboBox* district = w->combos.value(QStringLiteral("edt_ilce"));
        // Stops the test before a null combo box is used.
        QVERIFY(province && district);
        QCOMPARE(province->currentText(), QString());
        // The first entry is blank and is the one selected at the start, so the report opens with
        // no province chosen.
        QCOMPARE(province->itemText(0), QString());
        // İSTANBUL comes ahead of ANKARA here, so the list is not in plain alphabetical order.
        QCOMPARE(province->itemText(1), QStringLiteral("İSTANBUL"));
        // findText gives -1 when the text is absent and 0 would be the blank entry, hence the test
        // for more than zero.
        QVERIFY(province->findText(QStringLiteral("ANKARA")) > 0);
        // The two movements inserted above set no district, so a list this long cannot come from
        // them.
        QVERIFY(district->count() > 200);

        // Started just before the first picker and stopped after the last, so that no other modal
        // window is examined by the timer.
        answer.start();
        w->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        // One pick fills both ends of the account range with the same code, which narrows the
        // report to that account.
        QCOMPARE(w->edits.value(QStringLiteral("edt_carikod1"))->text(), QStringLiteral("C7"));
        QCOMPARE(w->edits.value(QStringLiteral("edt_carikod2"))->text(), QStringLiteral("C7"));
        w->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        QCOMPARE(w->edits.value(QStringLiteral("edt_cariunvan"))->text(), QStringLiteral("YEDİ LTD"));
        // The analysis pages have account boxes of their own, separate from the report's boxes of
        // the same names, so this third button is checked against those.
        w->analyses().btn_numuneara->click();
        answer.stop();
        QCOMPARE(w->analyses().edt_carikod1->text(), QStringLiteral("C7"));
        QCOMPARE(w->analyses().edt_carikod2->text(), QStringLiteral("C7"));

        // A province picked from the list filters; the account boxes are emptied first.
        for (const char* box : {"edt_carikod1", "edt_carikod2", "edt_cariunvan"})
            w->edits.value(QLatin1String(box))->clear();
        // The movements were inserted without an account code, so a C7 left in the boxes would
        // match neither of them. With the boxes empty, the province is the filter under test.
        province->setCurrentIndex(province->findText(QStringLiteral("ANKARA")));
        QVERIFY(w->listele());
        Dataset& rows = w->listDataset();
        // All rows are fetched before counting, so that the count stands for the whole result. Of
        // E1 and E2, ANKARA leaves E1.
        rows.fetchAll();
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("EVRAKNO")), QStringLiteral("E1"));
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Stok/Stok Hareket")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

void TestStockRoads::cardOpensItsNeighbours()
{
    // From the stock card: "Bekleyen Siparişleri" lists the card's pending
    // order lines, "Stok Raporları" opens the stock report (both special rights).
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    test::addStock(db, {QStringLiteral("A1"), QStringLiteral("KALEM"), test::kTestCompany, {}});
    // The rows get explicit keys, counted up from here: 10, 11 and 12.
    qint64 key = 10;
    // One row per case: S1 is pending for A1 and must be listed, S2 is for A1 but has another
    // result, S3 is pending but for B1. A filter that drops either condition would let one of the
    // last two through.
    for (const auto& [code, result, number] :
         {std::tuple{"A1", "Beklemede", "S1"}, std::tuple{"A1", "Tamam", "S2"}, std::tuple{"B1", "Beklemede", "S3"}})
        test::insertRow(db, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("KAYITNO"), QString(),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("STOKKODU"), QLatin1String(code)},
                         {QStringLiteral("SONUC"), QString::fromUtf8(result)},
                         {QStringLiteral("SIPARISNO"), QLatin1String(number)}},
                        key++);
    // The card and both neighbours are opened through the same opener, so the user gets the rights
    // for all three modules.
    for (const char* module : {"stok", "siparis hareket raporu", "stok rapor"})
        test::grantRights(db, QLatin1String(module), shell::Rights::full());
    db.defaultTransaction().commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    QStringList pending;
    bool report = false;
    bool card = false;
    // This lambda is entered again while it is still running: the commands triggered on the card
    // open their windows through the same opener, which hands them to the same shower. The type of
    // the window picks the branch, and the neighbours return at once so that the card's branch can
    // go on.
    opener.setShower([&](QDialog& window) {
        if (auto* lines = qobject_cast<orders::DocumentReportWindow*>(&window)) {
            Dataset& rows = lines->listDataset();
            rows.fetchAll();
            // Reads by row number and field index, collecting all the listed order numbers so that
            // an extra line would also fail the final comparison.
            for (int r = 0; r < rows.rowCount(); ++r)
                pending << rows.value(r, rows.fieldIndex(QStringLiteral("SIPARISNO"))).toString();
            return;
        }
        if (qobject_cast<Tfrm_stokrapor*>(&window)) {
            report = true;
            return;
        }
        auto* stock = qobject_cast<Tfrm_stok_girisi*>(&window);
        // A window that is neither of the neighbours has to be the card itself; any other type
        // fails here.
        QVERIFY(stock);
        card = true;
        stock->FormShow();
        // QAction::trigger() does nothing on a disabled action, so this check makes a missing
        // right fail here rather than as an empty list later.
        QVERIFY(stock->tools().BekleyenSiparisleri1->isEnabled());
        stock->tools().BekleyenSiparisleri1->trigger();
        stock->tools().StokRaporlari1->trigger();
    });
    QCOMPARE(opener.open(QStringLiteral("Stok")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(card);
    // Comparing the whole list proves both that the report window opened and that S2 and S3 were
    // left out.
    QCOMPARE(pending, QStringList{QStringLiteral("S1")});
    QVERIFY(report);
}

void TestStockRoads::conditionEditor_pickerButtonsAndReportMenu()
{
    // "CARI BAZLI SATIŞ ŞARTLARI": the account and stock buttons fill the row,
    // "Rapor" holds the workbook, the export dialog and the price-list print.
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    test::grantRights(db, QStringLiteral("satis sarti"), shell::Rights::full());
    db.defaultTransaction().commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool walked = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_caribazlisartlar*>(&window);
        QVERIFY(w);
        w->show();
        // Checked before the next lines overwrite it, because afterwards the test's own function
        // would hide whether the opener had supplied one.
        QVERIFY(w->pickAccount);  // the account picker comes with the opener
        // The replacements answer at once with a fixed code and name, so no modal picker opens and
        // no timer is needed.
        w->pickAccount = [] { return std::optional<PickedCode>(PickedCode{"C7", "Müşteri Yedi"}); };
        w->pickStock = [] { return std::optional<PickedCode>(PickedCode{"A1", "KALEM"}); };
        // A new row asks for the account first: C7 is in the row without any button having been
        // pressed.
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(w->fields().text(QStringLiteral("CARIKOD")), QStringLiteral("C7"));
        // The answer changes to C8 so that the button's effect can be told from the C7 already
        // there. The comparison below then expects the code and name of the new account together
        // with those of the stock item.
        w->pickAccount = [] { return std::optional<PickedCode>(PickedCode{"C8", "Müşteri Sekiz"}); };
        w->BitBtn1->click();
        w->btn_numuneara->click();
        QCOMPARE(w->BitBtn1->toolTip(), QStringLiteral("Cari Kod Ara"));
        QCOMPARE(w->btn_numuneara->toolTip(), QStringLiteral("Stok Kodu Arama"));
        QCOMPARE(
            (QStringList{w->fields().text(QStringLiteral("CARIKOD")), w->fields().text(QStringLiteral("CARIUNVAN")),
                         w->fields().text(QStringLiteral("STOKKODU")), w->fields().text(QStringLiteral("STOKADI"))}),
            (QStringList{"C8", "Müşteri Sekiz", "A1", "KALEM"}));
        for (const auto& [caption, key] :
             {std::pair{"Excele Aktar", "Ctrl+E"}, std::pair{"Dışarıya Ver", ""}, std::pair{"Fiyat Listesi Bas", ""}}) {
            QAction* item = menuItem(*w, QStringLiteral("Rapor"), QString::fromUtf8(caption));
            // Must come before the shortcut is read, since menuItem gives null for a missing
            // caption; the message names the item that failed.
            QVERIFY2(item, caption);
            QCOMPARE(item->shortcut().toString(), QString::fromLatin1(key));
        }
        // The price list asks the report right.
        shell::Rights noReport = test::rightsWithout({shell::Right::RAPOR});
        // Replaces the rights held by the open window's frame, leaving the stored ones alone. All
        // but RAPOR stay, so a refusal can be put down to that one right.
        w->frame().setRights(noReport);
        // Emptied so that the comparison after the command sees what the command itself reported,
        // with no earlier message mixed in.
        messages.shown.clear();
        menuItem(*w, QStringLiteral("Rapor"), QStringLiteral("Fiyat Listesi Bas"))->trigger();
        QCOMPARE(messages.shown, QStringList{shell::refusal::kNotAuthorised});
        walked = true;
        w->close();
    });
    // This window is opened with a typed request instead of a menu path.
    QCOMPARE(opener.open(AccountPriceListRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// A condition in USD was stored at the new row's rate of 1 (and an invoice
// line taking it was priced at 1): its side keeps its rate in TL or is refused.
void TestStockRoads::conditionEditor_usdSideKeepsItsRateNotOne_data()
{
    QTest::addColumn<double>("tableRate");  // the rate table's USD rate of the day; 0: none
    QTest::addColumn<QString>("typed");     // the rate typed in the box
    QTest::addColumn<QString>("stored");    // currency|rate stored; empty: refused
    // With 1 typed and no rate for the day there is nothing to replace it with, so saving is
    // refused.
    QTest::newRow("the stand-in 1, no rate of the day") << 0.0 << "1"
                                                        << "";
    // The typed 1 gives way to the day's rate: 38.5 in the table is what must be stored.
    QTest::newRow("the stand-in 1, the day's rate taken") << 38.5 << "1"
                                                          << "USD|38.5";
    // A typed rate other than 1 stands on its own and needs no entry in the rate table.
    QTest::newRow("a typed rate kept") << 0.0 << "40"
                                       << "USD|40";
}

void TestStockRoads::conditionEditor_usdSideKeepsItsRateNotOne()
{
    QFETCH(double, tableRate);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    test::grantRights(db, QStringLiteral("satis sarti"), shell::Rights::full());
    // Only the row with 38.5 inserts a rate; for the two rows with 0 the table gets none from this
    // test. The date is today's at midnight, because QDateTime turns an invalid time into midnight
    // when the date is valid.
    if (tableRate > 0.0)
        Query::exec(
            db, db.defaultTransaction(),
            QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                           "values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', :r, :t)"),
            {{QStringLiteral("r"), tableRate}, {QStringLiteral("t"), QDateTime(QDate::currentDate(), QTime())}});
    db.defaultTransaction().commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool walked = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_caribazlisartlar*>(&window);
        QVERIFY(w);
        w->show();
        w->pickAccount = [] { return std::optional<PickedCode>(PickedCode{"C7", "Müşteri Yedi"}); };
        QVERIFY(w->btn_yeniClick());
        // Establishes the starting point: a new row already shows a rate of 1 before any currency
        // is chosen. The text uses a decimal comma, as does the price typed below.
        QCOMPARE(w->fields().text(QStringLiteral("SATISDOVIZKURU")).trimmed(), QStringLiteral("1,00"));
        w->fields().setText(QStringLiteral("STOKKODU"), QStringLiteral("A1"));
        w->fields().setText(QStringLiteral("SATISFIYATI1"), QStringLiteral("12,5"));
        w->fields().setText(QStringLiteral("SATISPARABIRIMI"), QStringLiteral("USD"));
        // Typed after the currency, so whatever choosing USD may do to this box, the save sees the
        // text from the data row.
        w->fields().setText(QStringLiteral("SATISDOVIZKURU"), typed);
        messages.shown.clear();
        // The expected return value follows from the data row: false where nothing is to be
        // stored, true for the other two. Messages were cleared just before, so a refusal must
        // give exactly the missing-rate text for USD and today.
        QCOMPARE(w->btn_kaydetClick(), !stored.isEmpty());
        if (stored.isEmpty())
            QCOMPARE(messages.shown, QStringList{shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate())});
        walked = true;
        w->close();
    });
    QCOMPARE(opener.open(AccountPriceListRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
    // Reads the table itself after the window has closed, since the return value alone does not
    // show which rate was written. A refused save must leave no row at all; otherwise there is
    // one, such as USD|38.5.
    QCOMPARE(test::rowTexts(db, db.defaultTransaction(),
                            QStringLiteral("select satisparabirimi, satisdovizkuru from caribazlisartlar")),
             stored.isEmpty() ? QStringList{} : QStringList{stored});
}

void TestStockRoads::serialWindow_exportCommandsInItsMenu()
{
    // "Seri No": "Excel Aktar" (Ctrl+E) and "Raporunu Kendin Hazırla" in "İşlemler".
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    test::grantRights(db, QStringLiteral("serino"), shell::Rights::full());
    db.defaultTransaction().commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool walked = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_serino*>(&window);
        QVERIFY(w);
        w->show();
        for (const auto& [caption, key] :
             {std::pair{"Excel Aktar", "Ctrl+E"}, std::pair{"Raporunu Kendin Hazırla", ""}}) {
            // The caption goes through UTF-8 because it holds Turkish letters, and the item is
            // checked for null before its shortcut is read.
            QAction* item = menuItem(*w, QStringLiteral("İşlemler"), QString::fromUtf8(caption));
            QVERIFY2(item, caption);
            QCOMPARE(item->shortcut().toString(), QString::fromLatin1(key));
        }
        // The export dialog opens over the list (closed as soon as it is up).
        QTimer::singleShot(0, [] {
            // The zero timer is set before the command because trigger() blocks while the dialog
            // is up. It fires from the dialog's own event loop, where the dialog is the active
            // modal widget.
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Tablo Bilgilerini Dışarıya Ver"));
            // Closing the dialog ends its loop and lets the trigger() below return; without it the
            // test would wait for a user.
            dialog->close();
        });
        menuItem(*w, QStringLiteral("İşlemler"), QStringLiteral("Raporunu Kendin Hazırla"))->trigger();
        walked = true;
        w->close();
    });
    // The request carries the stock code directly. This test stores no card for A1, so the window
    // must open from the code alone.
    SerialWindowRequest request;
    request.stockCode = QStringLiteral("A1");
    QCOMPARE(opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// The text before a slash is the menu and the text after it the item; an entry without a slash
// sits on the menu bar itself. The spaces around "Arama" belong to the caption, as the walk
// compares texts exactly.
void TestStockRoads::cardCommandsCarryTheirKeys_data()
{
    // A menu item by its path ("Menu/Item"), with the key it answers to.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    const QList<std::pair<const char*, const char*>> rows = {
        {"Kaydet", "F5"},
        {"Yeni", "F2"},
        {"Sil", "Ctrl+Del"},
        {"İptal", "F3"},
        {"Değiştir", "F4"},
        {" Arama /Malzeme Adı Ara", "F10"},
        {" Arama /Malzeme Kodu Ara", "F11"},
        {"Stok Kartı Arama", "Ctrl+F"},
        {"İşlemler/Stok Detayı", "F7"},
        {"İşlemler/Devir Gir", "Ctrl+D"},
        {"İşlemler/Seri No", "Ctrl+S"},
        {"Diğer/Excele Aktar", "Ctrl+E"},
        {"İşlemler/Raporlama", "Ctrl+Alt+W"},
        {"İşlemler/Rapor", "Ctrl+P"},
        {"Diğer/Kdv Düş (Kdvsız Fiyatı Bul)", "Ctrl+Q"},
        {"Diğer/Aciklama-Notlar", "Ctrl+N"},
        {"Kapat", "Ctrl+K"},
    };
    // The command doubles as the name of the data row, so a failure names the menu item.
    for (const auto& [command, key] : rows)
        QTest::newRow(command) << QString::fromUtf8(command) << QString::fromLatin1(key);
}

void TestStockRoads::cardCommandsCarryTheirKeys()
{
    // Each command of the stock card is in its menu, enabled on a locked
    // card, under the key the card names; the code box's pop-up gives the
    // next code under Ctrl+A.
    QFETCH(QString, command);
    QFETCH(QString, key);
    openStockCard([&](Tfrm_stok_girisi& w) {
        // The walk starts with the menu bar's actions and goes down one level per step. For
        // "İşlemler/Seri No" it finds "İşlemler" on the bar, takes that menu's actions as the next
        // level, and finds "Seri No" there.
        QList<QAction*> level = w.findChild<QMenuBar*>()->actions();
        QAction* at = nullptr;
        for (const QString& step : command.split(u'/')) {
            // Reset at each step, so that a caption that is not found fails instead of leaving the
            // action of the step before.
            at = nullptr;
            for (QAction* a : level)
                if (a->text() == step) at = a;
            QVERIFY2(at, qPrintable(step));
            // The last step is usually a plain command with no menu; the level then stays as it is
            // and the loop ends.
            if (at->menu()) level = at->menu()->actions();
        }
        QCOMPARE(at->shortcut().toString(), key);
        QVERIFY(at->isEnabled());
        // Fetched as a plain QWidget because just its attached actions are needed, whatever kind
        // of box it is.
        auto* code = w.findChild<QWidget*>(QStringLiteral("edt_stokno"));
        QVERIFY(code);
        QStringList popup;
        // Joins text and key into one string, so the check below demands the two together on the
        // same action. Other entries in the pop-up are allowed.
        for (QAction* a : code->actions()) popup << a->text() + u' ' + a->shortcut().toString();
        QVERIFY(popup.contains(QStringLiteral("Sonraki Stok Kodunu Ver Ctrl+A")));
    });
}

void TestStockRoads::cardNavigatorMovesWhileLocked()
{
    // "İlk", "Geri", "İleri", "Son" move over the card list while the card
    // is locked, and rest while a card is being changed.
    openStockCard([](Tfrm_stok_girisi& w) {
        QMap<QString, QPushButton*> buttons;
        for (const char* name : {"btn_ilk", "btn_geri", "btn_ileri", "btn_son"}) {
            auto* b = w.findChild<QPushButton*>(QLatin1String(name));
            // The buttons are looked up by object name; the check keeps null pointers out of the
            // map that the later clicks rely on.
            QVERIFY2(b, name);
            buttons.insert(QLatin1String(name), b);
        }
        QCOMPARE(buttons.value(QStringLiteral("btn_ilk"))->text(), QStringLiteral("İlk"));
        QCOMPARE(buttons.value(QStringLiteral("btn_son"))->text(), QStringLiteral("Son"));
        // Reads the dataset's current row afresh at each call, so every use gives the position
        // after the click just made.
        const auto current = [&w] { return w.dataset().asString(stokcol::kStokNo); };
        buttons.value(QStringLiteral("btn_ilk"))->click();
        const QString first = current();
        buttons.value(QStringLiteral("btn_son"))->click();
        const QString last = current();
        // Without two different cards the moves below would prove nothing. openStockCard stores
        // two, A1 and B1, so one step back from the last must land on the first and one step
        // forward must return to the last.
        QVERIFY(first != last);
        buttons.value(QStringLiteral("btn_geri"))->click();
        QCOMPARE(current(), first);
        buttons.value(QStringLiteral("btn_ileri"))->click();
        QCOMPARE(current(), last);
        // Unlocked for a change: the navigator rests.
        w.frame().btn_degistirClick();
        // Confirms that the change really began; otherwise the disabled button below could have
        // another cause.
        QVERIFY(!w.frame().isLocked());
        QVERIFY(!buttons.value(QStringLiteral("btn_ilk"))->isEnabled());
        // Cancelling brings the navigator back, and it also leaves no change open when
        // openStockCard closes the window.
        w.frame().btn_iptalClick();
        QVERIFY(buttons.value(QStringLiteral("btn_ilk"))->isEnabled());
    });
}

void TestStockRoads::salesTermsWindow_menuAndPanelCaptions()
{
    // "Satış Şartı": the list commands and the workbook export in
    // "İşlemler"; the panel names the dates in full.
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("ZUL"), t.folder())};
    RecordedMessages messages;
    test::grantRights(db, QStringLiteral("satis sarti"), shell::Rights::full());
    db.defaultTransaction().commitWrites();
    shell::ModuleOpener opener(session, messages);
    OpenDocuments documents;
    shell::registerProgramWindows(opener, documents);
    bool shown = false;
    opener.setShower([&](QDialog& window) {
        auto* w = qobject_cast<Tfrm_satissartlari*>(&window);
        QVERIFY(w);
        shown = true;
        w->show();
        // Gathers the menu's captions in order, so the comparison fails on a missing, added or
        // moved item as well as on a changed text.
        QStringList items;
        for (QAction* top : w->findChild<QMenuBar*>()->actions())
            if (top->text() == QStringLiteral("İşlemler"))
                for (QAction* a : top->menu()->actions()) items << a->text();
        QCOMPARE(items, (QStringList{"Bu Grubun Tüm Alım Şartları", "Tüm Alım Şartları", "Tarih ve Grup a Göre Sırala",
                                     "İlgili ye Göre Sırala", "Excel e Aktar"}));
        // The labels are found by the database field they belong to, so this checks that each
        // caption sits at the right field.
        QCOMPARE(w->fields().label(QStringLiteral("LISTETARIHI"))->text(), QStringLiteral("Liste Tarihi"));
        QCOMPARE(w->fields().label(QStringLiteral("DUZENLEMETARIHI"))->text(), QStringLiteral("Düzenleme Tarihi"));
        w->close();
    });
    // The menu path names the window, while the right granted above goes by "satis sarti", the
    // same right the condition editor's tests grant.
    QCOMPARE(opener.open(QStringLiteral("Diğer/Satış Şartları")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(shown);
}

}  // namespace tst_stockroads

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file:
// the generated code has to be compiled in this unit, after the class.
NORELSA_TEST_MAIN(tst_stockroads, TestStockRoads)

#include "tst_stockroads.moc"
