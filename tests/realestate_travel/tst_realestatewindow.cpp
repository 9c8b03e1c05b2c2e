// The real-estate window as the main menu opens it, with every window of
// the program registered: a sale entered, refused, saved with its postings,
// changed and cancelled; the rights of its commands; a ledger row of a deal
// opening the window on its record.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dayrate.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "pickerquery.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "propertypicker.h"
#include "query.h"
#include "realestateprints.h"
#include "realestatereport.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_emlaklar.h"
#include "tfrm_emlakraporlari.h"
#include "transaction.h"
#include "urlopener.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_realestatewindow {

using namespace nor;
using realestate::TFRM_EMLAKLAR;

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. Apart from the map-link and picker tests, which ask their
// functions directly, a test builds a Program, hands the opener a callback with setShower, and
// opens a window by command or request. The checks run inside that callback while the window
// exists. A failed QVERIFY or QCOMPARE there leaves only the callback, so a flag or list filled in
// it is checked again after open returns.
class TestRealEstateWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void aSaleIsEnteredSavedChangedAndCancelled();
    void aUsdDownPaymentIsCashedAtItsDaysRateOrRefused_data();
    void aUsdDownPaymentIsCashedAtItsDaysRateOrRefused();
    void theCommandsAskTheirRights();
    void aLedgerRowOfADealOpensItsRecord();
    void picturesAreFilesNamedAfterTheRecord();
    void theParametersAndTheExportAskTheirRights();
    void theReportListsTheCompanysRecordsByItsFilters();
    void theReportsTicksGridFilterAndLockStayWithinTheCompany();
    void aMissingOrBrokenLayout_isSaidInTurkishAndTheProgramGoesOn_data();
    void aMissingOrBrokenLayout_isSaidInTurkishAndTheProgramGoesOn();
    void theFormsPrintTheRecordWithItsPartysCardUnderTheReportRight_data();
    void theFormsPrintTheRecordWithItsPartysCardUnderTheReportRight();
    void theMapLinkIsAnEncodedHttpsSearchOfTheAddress();
    void theChosenRecordsAndTheToolsOfTheRecord();
    void thePropertyPickerListsTheCompanysRecordsWithEveryColumn();
    void theListBoxesCutTheDotsOfTurkishCapitals_data();
    void theListBoxesCutTheDotsOfTurkishCapitals();
};

namespace {

// The accounts of Program belong to this company. Tests that store rows under another code, such
// as 02 or BASKA, do it to prove that lists, locks and searches leave those rows out.
const QString& kCompany = test::kTestCompany;

/// The program's opener over a fresh database with seller S1, buyer B1 and staff P1, P2.
struct Program {
    // The order of these members matters. C++ initialises them from top to bottom, so db and tr
    // need t, session needs db and folder, and opener needs session and messages. Destruction runs
    // the other way, which takes the opener and the session down while the database is still
    // there.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    // The login gets the temporary folder as its path. That is why the tests put report layouts
    // and the RESIMLER picture folder under p.folder and expect the windows to find them there.
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Adds the accounts before any window is opened, so that a picked code such as B1 has a card
    // behind it. Windows are registered with the opener last. The codes are plain ASCII and go
    // through fromLatin1, while the titles hold letters such as İ and have to be read as UTF-8.
    Program()
    {
        for (const auto& [code, title] : {std::pair{"S1", "Satan Ahmet"}, std::pair{"B1", "Alan Mehmet"},
                                          std::pair{"P1", "Personel Bir"}, std::pair{"P2", "Personel İki"}}) {
            // Each card starts from the helper's hash and is given TL as its account currency. A
            // test that needs another currency on a deal, such as the USD down payment, types it
            // into the window itself.
            QVariantHash card = test::noBalance();
            card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
            test::addAccount(db, {QString::fromLatin1(code), QString::fromUtf8(title), kCompany, card});
        }
        shell::registerProgramWindows(opener, documents);
    }

    // Reads the posted account movements as text, one row each with the cells joined by a bar.
    // S1|17700.00|0.00|<null>|KOMISYON is account S1 with a debit of 17700, no credit, no
    // evrakcinsi and KOMISYON in ozelkod2. Sorting by account, then ozelkod2, then key makes the
    // result independent of the order in which a save writes its rows.
    QStringList ledger()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, borc, alacak, evrakcinsi, ozelkod2 from cari_hareket "
                                             "order by carikod, ozelkod2, kayitno"),
                              {}, test::CellText::Days);
    }
};

// Enters a value the way a user would. Setting text from code does not emit editingFinished, and
// setting a combo box from code does not emit activated, so both are emitted by hand; otherwise
// handlers tied to them would not run. A column without an editor fails the test, but QVERIFY2
// returns only from this helper and the caller goes on.
void type(TFRM_EMLAKLAR& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        // An editable box takes free text, but a fixed list needs an entry that exists. If
        // findText finds nothing it gives -1, which clears the choice without failing here, so the
        // mistake shows up only in a later check.
        if (c->isEditable())
            c->setCurrentText(text);
        else
            c->setCurrentIndex(c->findText(text));
        emit c->activated(c->currentIndex());
    }
}

QString shown(TFRM_EMLAKLAR& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

}  // namespace

// Opens the same command twice on one opener, before and after the rights row is written. The list
// seen ends with a single entry, which proves that the refused attempt did not reach the callback
// and that the new right counts without a new session.
void TestRealEstateWindow::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    Program p;
    QStringList seen;
    // The callback takes the place of showing the dialog to a user. It gets the finished window,
    // must show and close it itself, and is called again for each further window opened while it
    // is set.
    p.opener.setShower([&](QDialog& w) {
        w.show();
        seen << QString::fromLatin1(w.metaObject()->className()) + QLatin1Char('|') + w.windowTitle();
        // The district box offers the districts of Turkey with their Turkish letters.
        auto* district = w.findChild<QComboBox*>(QStringLiteral("ILCE"));
        QVERIFY(district);
        for (const char* name : {"ACIGÖL", "ADANA MERKEZ", "ALTINYAYLA/SİVAS"})
            QVERIFY2(district->findText(QString::fromUtf8(name)) >= 0, name);
        w.close();
    });
    const QString command = QStringLiteral("[Sektörel]/Emlak");
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:emlak)")});
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    // The title is compared to the last space, so the padding is part of the expectation. It ends
    // right after the colon because no property is stored yet; the sale test checks the same title
    // with a record name behind it.
    QCOMPARE(seen, QStringList{QStringLiteral("nor::realestate::TFRM_EMLAKLAR|EMLAK ALIM-SATIM              N O R E "
                                              "L S A             ŞİRKET : 01           EMLAK ADI :")});
}

void TestRealEstateWindow::aUsdDownPaymentIsCashedAtItsDaysRateOrRefused_data()
{
    QTest::addColumn<bool>("dayHasRate");
    QTest::addColumn<QStringList>("cash");  ///< the cash rows stored: currency, amount, rate, TL value
    // The TL value is the amount times the day's rate: 1000.00 × 42.50 = 42500.00.
    QTest::newRow("the day's rate") << true << QStringList{"USD|1000.00|42.50|42500.00"};
    // The buyer's USD down payment went into the cash book without a rate or TL value.
    QTest::newRow("a day without rates") << false << QStringList{};
}

// Enters a property with a USD down payment and saves it on a day with or without a rate. With a
// rate the save succeeds and one cash row is stored. Without one the save must fail, name the
// currency and the day, and leave the cash table empty.
void TestRealEstateWindow::aUsdDownPaymentIsCashedAtItsDaysRateOrRefused()
{
    QFETCH(bool, dayHasRate);
    QFETCH(QStringList, cash);
    Program p;
    test::addCashBox(p.db);
    // The rate row carries today's date at midnight, because today is the day the expected refusal
    // names. When dayHasRate is false nothing is inserted, and the database holds no USD rate from
    // this test.
    if (dayHasRate)
        test::insertRow(p.db, QStringLiteral("KURTAKIBI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCKURTAKIBI"),
                        {{QStringLiteral("DOVIZ_BIRIMI"), QStringLiteral("USD")},
                         {QStringLiteral("DOVIZ_TURU"), QStringLiteral("NORMAL")},
                         {QStringLiteral("SATISTUTARI"), 42.5},
                         {QStringLiteral("TARIH"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickAccount = []() -> std::optional<realestate::PickedAccount> {
            return realestate::PickedAccount{QStringLiteral("B1"), QStringLiteral("Alan Mehmet"), QStringLiteral("TL")};
        };
        QVERIFY(w->btn_yeniClick());
        type(*w, "EMLAKADI", QStringLiteral("Deniz Manzaralı Daire"));
        type(*w, "EMLAKTURU", QStringLiteral("DAİRE"));
        QVERIFY(w->pickParty(realestate::Party::Buyer));
        // The currency is typed after the buyer is picked. The picked account brings its own
        // currency, TL, so the USD entered here has to be the later of the two.
        type(*w, "ALANPARABIRIMI", QStringLiteral("USD"));
        type(*w, "ALANPESINAT", QStringLiteral("1000"));
        type(*w, "ALANPESINATATMA", QStringLiteral("E"));
        // Cleared just before the save, so that the message compared below can only come from the
        // save itself.
        p.messages.shown.clear();
        QCOMPARE(w->btn_kaydetClick(), dayHasRate);
        if (!dayHasRate) {
            QCOMPARE(p.messages.last(), shell::DayRate::missing(QStringLiteral("USD"), QDate::currentDate()));
            // A refused save leaves the record open for editing, so it is cancelled before the
            // window closes.
            QVERIFY(w->btn_iptalClick());
        }
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    // Read from the table after the window has closed, so it shows what was really stored. In the
    // refused case the expected list is empty: a record that is not saved must not leave a cash
    // row behind.
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select parabirimi, tutar, usdkuru, tltutari from kasa"), {},
                            test::CellText::Days),
             cash);
}

// Takes one sale through its life in a single window: refused without a name, saved, opened and
// cancelled, changed to another staff member, and found again from a second record. After each
// step that may post, the whole ledger is compared, so a row too many fails as surely as a missing
// one. The account ledger window is then opened to check that it lists the seller's rows with the
// same amounts.
void TestRealEstateWindow::aSaleIsEnteredSavedChangedAndCancelled()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        // Holds the account code the next pick will return, and an empty text means the user
        // cancelled. The picker captures it by reference, so changing it between steps changes the
        // answer without setting pickAccount again.
        QString next;
        // The return type is spelled out because the branches return std::nullopt and a
        // PickedAccount, and a lambda cannot deduce one type from both.
        w->pickAccount = [&next]() -> std::optional<realestate::PickedAccount> {
            if (next.isEmpty()) return std::nullopt;
            return realestate::PickedAccount{next,
                                             next == QLatin1String("S1")   ? QStringLiteral("Satan Ahmet")
                                             : next == QLatin1String("B1") ? QStringLiteral("Alan Mehmet")
                                                                           : QStringLiteral("Personel"),
                                             QStringLiteral("TL")};
        };

        // A new record without a name is refused and stays open.
        QVERIFY(w->btn_yeniClick());
        QVERIFY(w->isNewRecord());
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Emlak Adı Boş Olamaz.Lütfen Emlak Adı Giriniz"));
        QVERIFY(w->isNewRecord());

        // The sale: the parties picked, the amounts typed, the commission as the margin.
        type(*w, "EMLAKADI", QStringLiteral("Bahçeli Müstakil Ev"));
        type(*w, "EMLAKTURU", QStringLiteral("MÜSTAKİL"));
        next = QStringLiteral("S1");
        QVERIFY(w->pickParty(realestate::Party::Seller));
        next = QStringLiteral("B1");
        QVERIFY(w->pickParty(realestate::Party::Buyer));
        next = QStringLiteral("P1");
        QVERIFY(w->pickStaff(1));
        next.clear();
        QVERIFY(!w->pickStaff(2));  // cancelled: nothing changes
        QCOMPARE(shown(*w, "SATICIPERSONELKODU2"), QString());
        // With TUTAR the commission is what remains between the two prices after the expense:
        // 250000 − 230000 − 5000 = 15000. VAT at 18 percent adds 2700, which gives the total of
        // 17700. The staff bonus is 10 percent of the commission before VAT, so 1500.
        type(*w, "KOMISYONHESAPLAMASEKLI", QStringLiteral("TUTAR"));
        type(*w, "SATANTUTAR", QStringLiteral("230000"));
        type(*w, "ALANTUTAR", QStringLiteral("250000"));
        type(*w, "MASRAFTUTARI", QStringLiteral("5000"));
        type(*w, "KOMKDVORANI", QStringLiteral("18"));
        type(*w, "PERSONELPRIMSEKLI", QStringLiteral("KOMISYON"));
        type(*w, "SATICIPERSONELPRIMORANI", QStringLiteral("10"));
        // Only the seller's switch is set to E here. The seller therefore gets the 230000 credit
        // row, while the buyer's price is not posted and B1 appears only with its service row of
        // 0.
        type(*w, "SATANCH", QStringLiteral("E"));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(shown(*w, "KOMISYONTUTARI"), QStringLiteral("15.000,00"));
        QCOMPARE(shown(*w, "KOMSGENELTOPLAM"), QStringLiteral("17.700,00"));
        // The status was not typed in any step above, yet the saved record has to show the
        // property as sold.
        QCOMPARE(shown(*w, "EMLAKDURUMU"), QStringLiteral("SATILDI"));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("EMLAK ADI :Bahçeli Müstakil Ev")));
        // The fee and service bonus switches start on, so their rows of 0 are written too.
        const QStringList posted{
            QStringLiteral("B1|0.00|0.00|<null>|HİZMET"), QStringLiteral("P1|0.00|0.00|<null>|HIZMET"),
            QStringLiteral("P1|0.00|1500.00|<null>|SATIS"), QStringLiteral("S1|0.00|230000.00|EMLAK|<null>"),
            QStringLiteral("S1|17700.00|0.00|<null>|KOMISYON")};
        // The seller is credited with the price of 230000 and debited with 17700, the commission
        // including VAT. P1 is credited with the bonus of 1500. The buyer's row says HİZMET and
        // the staff row HIZMET; these are two different texts and both are compared letter by
        // letter.
        QCOMPARE(p.ledger(), posted);

        // "Değiştir" writes nothing and "İptal" keeps every row.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(!w->isRecordLocked());
        QCOMPARE(p.ledger(), posted);
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(p.ledger(), posted);

        // Another staff member, saved by the second press: nothing stays on the former one.
        QVERIFY(w->btn_degistirClick());
        next = QStringLiteral("P2");
        QVERIFY(w->pickStaff(1));
        // On an unlocked record the same command saves. The two staff rows must move from P1 to P2
        // while the rows of B1 and S1 stay as they were, so a change has to replace the earlier
        // postings and not add to them.
        QVERIFY(w->btn_degistirClick());
        QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("EMLAK KAYDI BAŞARIYLA KAYDEDİLDİ."));
        QCOMPARE(p.ledger(), (QStringList{posted.at(0), QStringLiteral("P2|0.00|0.00|<null>|HIZMET"),
                                          QStringLiteral("P2|0.00|1500.00|<null>|SATIS"), posted.at(3), posted.at(4)}));

        // The find command moves the list to the chosen record.
        const qint64 key = w->dataset().asInteger(QStringLiteral("KAYITNO"));
        QVERIFY(w->btn_yeniClick());
        type(*w, "EMLAKADI", QStringLiteral("Arsa"));
        type(*w, "EMLAKTURU", QStringLiteral("ARSA"));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->dataset().asInteger(QStringLiteral("KAYITNO")) != key);
        // Stands in for the search window and answers with the kept key.
        w->pickRecord = [key] { return std::optional<qint64>(key); };
        QVERIFY(w->findRecord());
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), key);
        QCOMPARE(shown(*w, "EMLAKADI"), QStringLiteral("Bahçeli Müstakil Ev"));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);

    // The seller's commission as the account ledger window lists it.
    test::grantRights(p.db, QStringLiteral("cari hareket"), shell::Rights::full());
    QStringList listed;
    // Replaces the callback used for the sale. The window is reached through its base class
    // ModuleWindow, which is enough here because only its dataset is read.
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::ModuleWindow*>(&dialog);
        QVERIFY(w);
        w->show();
        Dataset& rows = w->dataset();
        // All rows are fetched before they are counted, so that the loop covers the full list.
        // Each row is made current first because value with only a field name reads the current
        // row.
        rows.fetchAll();
        for (int i = 0; i < rows.rowCount(); ++i) {
            rows.setCurrentRow(i);
            // QString::number writes a double with six significant digits by default. That is
            // enough for 230000 and 17700, but an amount of 1000000 would come out as 1e+06, so
            // larger test amounts need an explicit format.
            listed << QString::number(rows.value(QStringLiteral("BORC")).toDouble()) + QLatin1Char('|') +
                          QString::number(rows.value(QStringLiteral("ALACAK")).toDouble()) + QLatin1Char('|') +
                          rows.value(QStringLiteral("OZELKOD2")).toString();
        }
        w->close();
    });
    accounts::LedgerWindowRequest seller;
    // The request narrows the ledger to the seller. The rows of B1 and P2 from the same sale must
    // not be listed, which leaves the price and the commission.
    seller.carikod = QStringLiteral("S1");
    QCOMPARE(p.opener.open(seller), shell::ModuleOpener::Outcome::Opened);
    // The window's own order is not part of this check. Sorted as text, 0|230000| comes before
    // 17700|0|KOMISYON.
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("0|230000|"), QStringLiteral("17700|0|KOMISYON")}));
}

// Separates the right to change from the right to save. The first press of the change command is
// allowed because it only unlocks the record; the second would save, so it meets the same refusal
// as the save button.
void TestRealEstateWindow::theCommandsAskTheirRights()
{
    Program p;
    // A user who may change but not save: "Kaydet" is refused, and so is the second "Değiştir".
    test::grantRights(p.db, QStringLiteral("emlak"), test::rightsWithout({shell::Right::KAYIT}));
    // The record is written straight into the table because this user has no right to save one
    // through the window. The helper takes the table, its key column and the name of the key's
    // generator, and returns the new key, which other tests keep.
    test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCEMLAKLAR"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("EMLAKADI"), QStringLiteral("Dükkan")},
                     {QStringLiteral("EMLAKTURU"), QStringLiteral("İŞYERİ")}});
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_degistirClick());
        type(*w, "EMLAKADI", QStringLiteral("Büyük Dükkan"));
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        QVERIFY(!w->btn_degistirClick());
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        // Cancelling has to bring back the stored name on screen. The query after the window
        // closes then confirms that neither refused save reached the table.
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(shown(*w, "EMLAKADI"), QStringLiteral("Dükkan"));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select emlakadi from emlaklar")).toString(),
             QStringLiteral("Dükkan"));
}

// Stores three properties through the book, lists the account movements in the report, and
// double-clicks the row of the deal. The real-estate window must then open on that deal's record.
void TestRealEstateWindow::aLedgerRowOfADealOpensItsRecord()
{
    Program p;
    for (const char* module : {"emlak", "cari hareket rapor"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    realestate::RealEstateBook book(p.db, p.session.ctx, shell::Rights::full());
    qint64 sold = 0;
    // Only the middle record gets a buyer and a posted price, so it alone gives a ledger row.
    // Being neither the first nor the last, it also exposes a window that ignores the requested
    // key and simply opens at one end of its list.
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = book.newRecord(book.nextKey());
        r.set(QStringLiteral("EMLAKADI"), QStringLiteral("Daire %1").arg(i));
        r.set(QStringLiteral("EMLAKTURU"), QStringLiteral("APARTMAN"));
        if (i == 1) {
            realestate::RealEstateBook::takeParty(r, realestate::Party::Buyer, QStringLiteral("B1"),
                                                  QStringLiteral("Alan Mehmet"), QStringLiteral("TL"));
            r.set(QStringLiteral("ALANTUTAR"), 1000.0);
            r.set(QStringLiteral("ALANCH"), QStringLiteral("E"));
        }
        const shell::RecordOutcome saved = book.save(r, true);
        QVERIFY(saved.done());
        if (i == 1) sold = saved.key;
    }
    QStringList opened;
    // The callback runs inside itself here. The double click on the report opens the real-estate
    // window through the same opener, so the second call comes while the first is still in
    // gridDblClick, and the casts tell the two windows apart.
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* report = qobject_cast<accounts::Tfrm_carihareketrapor*>(&dialog)) {
            Dataset& rows = report->qry_cari_hareket();
            rows.fetchAll();
            // Makes the deal's row the current one, since the double click is called without
            // saying which row is meant.
            QVERIFY(rows.locate(QStringLiteral("EVRAKCINSI"), QStringLiteral("EMLAK")));
            report->gridDblClick();
        } else if (auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog)) {
            opened << QStringLiteral("record %1").arg(w->dataset().asInteger(QStringLiteral("KAYITNO")));
        }
        dialog.close();
    });
    accounts::MovementReportsRequest request;
    // Asks the report to list its rows on opening; the callback reads them without giving a list
    // command first.
    request.listAtOnce = true;
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, QStringList{QStringLiteral("record %1").arg(sold)});
}

// Checks where picture files go and what they are called, for a record not yet saved and for a
// saved one. The picture boxes are checked through the path in their file property, so the test
// files can hold plain text and need not be real images.
void TestRealEstateWindow::picturesAreFilesNamedAfterTheRecord()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    const QDir pictures(p.folder.filePath(QStringLiteral("RESIMLER")));
    QVERIFY(QDir().mkpath(pictures.path()));
    // The file is closed when f goes out of scope, so the bytes are on disk before the window
    // looks for them.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // This is the file the boxes show while a record has no picture of that number.
    write(pictures.filePath(QStringLiteral("bos.jpg")), "placeholder");
    const QString chosen = p.folder.filePath(QStringLiteral("salon.png"));
    write(chosen, "any picture, copied as it is");
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        // Every page, pictures included, fits a 1280-pixel screen without a sideways scroll.
        for (int i = 0; i < w->PageControl1->count(); ++i) {
            auto* page = qobject_cast<QScrollArea*>(w->PageControl1->widget(i));
            QVERIFY(page);
            // The limit is 1280 − 60 = 1220 pixels. The message of a failure names the tab and its
            // width, so the page that has grown too wide is found at once.
            QVERIFY2(page->widget()->minimumSizeHint().width() <= 1280 - 60,
                     qPrintable(w->PageControl1->tabText(i) +
                                QStringLiteral(" %1").arg(page->widget()->minimumSizeHint().width())));
        }
        const auto fileOf = [](QLabel* box) { return box->property("file").toString(); };
        w->choosePicture = [&chosen](int) { return chosen; };

        // A new record not saved yet: picture 2 is stored under the key it already has.
        QVERIFY(w->btn_yeniClick());
        // Pictures are numbered from 1 but the boxes are indexed from 0, so picture 2 belongs to
        // Image.at(1).
        QCOMPARE(fileOf(w->Image.at(1)), pictures.filePath(QStringLiteral("bos.jpg")));
        QVERIFY(w->addPicture(2));
        const QStringList stored = pictures.entryList({QStringLiteral("EMLAK-*")}, QDir::Files);
        QCOMPARE(stored.size(), 1);
        // The chosen file is a PNG, yet the stored name ends in .jpg. The name follows the record
        // and the picture number, not the source, and the bytes are copied without conversion.
        QVERIFY(stored.first().endsWith(QStringLiteral("-2.jpg")));
        QCOMPARE(fileOf(w->Image.at(1)), pictures.filePath(stored.first()));
        QCOMPARE(fileOf(w->Image.at(0)), pictures.filePath(QStringLiteral("bos.jpg")));
        // Cancelling the record leaves the file behind.
        QVERIFY(w->btn_iptalClick());
        QVERIFY(QFile::exists(pictures.filePath(stored.first())));

        // A saved record: picture 1 shows on its page and large on "Emlak Bilgisi", again after a move.
        QVERIFY(w->btn_yeniClick());
        type(*w, "EMLAKADI", QStringLiteral("Dükkan"));
        type(*w, "EMLAKTURU", QStringLiteral("İŞYERİ"));
        QVERIFY(w->btn_kaydetClick());
        const qint64 key = w->dataset().asInteger(QStringLiteral("KAYITNO"));
        QVERIFY(w->addPicture(1));
        const QString first = pictures.filePath(QStringLiteral("EMLAK-%1-1.jpg").arg(key));
        QFile copy(first);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("any picture, copied as it is"));
        QCOMPARE(fileOf(w->img_buyuk), first);
        // Locating the record by its key makes the window load its pictures again. The box must
        // then still point at the stored file, which shows that the path is found from the record
        // and not merely left over from adding it.
        w->dataset().locate(QStringLiteral("KAYITNO"), QVariant(key));
        QCOMPARE(fileOf(w->Image.at(0)), first);
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

// Opens the window twice, first without the full and export rights and then with every right. Each
// refusal names the right it lacks, so the two messages differ, and the parameter table must still
// be empty after the first round.
void TestRealEstateWindow::theParametersAndTheExportAskTheirRights()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"),
                      test::rightsWithout({shell::Right::TAMYETKI, shell::Right::VERIVER}));
    // Reads the parameters in the order they were written. They are stored for the form emlak
    // under the company code SISTEM, not under the company of the login.
    const auto rows = [&p] {
        return test::rowTexts(p.db, p.tr,
                              QStringLiteral("select parametreadi, parametredegeri from formparemetreleri where "
                                             "formadi = 'emlak' and sirketkodu = 'SISTEM' order by kayitno"),
                              {}, test::CellText::Days);
    };
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(!w->seedParameters());
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Tam)"));
        QVERIFY(!w->exportList());
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.VeriVer)"));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    QCOMPARE(rows(), QStringList());

    // With full rights: the 13 rows, and seeding again asks before it replaces them.
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->seedParameters());
        QCOMPARE(p.messages.last(), QStringLiteral("Parametreler Başarıyla Yüklendi."));
        // Queues a no for the next question. The second seeding must then return false and leave
        // the first set alone.
        p.messages.answers = {false};
        QVERIFY(!w->seedParameters());
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Ekran Parametreleri zaten Yüklü.Yeniden Yüklemek İstiyormusunuz ? "));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
    const QStringList seeded = rows();
    // The count of 13 is read after the declined second seeding, so it also shows that the rows
    // were not written twice. The list counts from 0, which puts parameter 05 at index 4 and 06 at
    // index 5.
    QCOMPARE(seeded.size(), 13);
    QCOMPARE(seeded.first(), QStringLiteral("01-Parabirim|TL"));
    QCOMPARE(seeded.at(4), QStringLiteral("05-OTOMATIK İLÇE|<null>"));
    QCOMPARE(seeded.at(5), QStringLiteral("06-ARAMA ALANI|EMLAKADI"));
    QCOMPARE(seeded.last(), QStringLiteral("13-UYARI SİSTEMİ|E"));
}

// "Emlak Raporları" from the real-estate window: every record of the company
// by record number without a filter, a typed title matched as typed (an
// apostrophe included), a picked code filling both ends of its range, the
// chosen order column and direction.
void TestRealEstateWindow::theReportListsTheCompanysRecordsByItsFilters()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), test::rightsWithout({}));
    // Stores one property and returns its key. The four records differ in the points the filters
    // must tell apart: an apostrophe against a space in the title, two seller codes, different
    // BANYO1M1 values, and one record of company 02 that must not be listed at all.
    const auto add = [&](const char* name, const char* sellerCode, const char* seller, double bath,
                         const QString& company) {
        return test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCEMLAKLAR"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("EMLAKADI"), QString::fromUtf8(name)},
                                {QStringLiteral("SATANCARIKODU"), QString::fromLatin1(sellerCode)},
                                {QStringLiteral("SATANCARIUNVAN"), QString::fromUtf8(seller)},
                                {QStringLiteral("BANYO1M1"), bath}});
    };
    // Titles are stored as every writer stores them: the apostrophe as a back-quote.
    const qint64 a = add("Daire", "S1", "O`Brien Ltd", 6, kCompany);
    const qint64 b = add("Dükkan", "S2", "O Brien Ltd", 4, kCompany);
    add("Arsa", "S1", "O`Brien Ltd", 5, QStringLiteral("02"));
    const qint64 c = add("Villa", "S1", "Satan Ahmet", 5, kCompany);
    // Collects the keys in the order the list shows them, so one comparison checks both the filter
    // and the sorting. Cells are read by row index and the current row stays where it is.
    const auto keys = [](realestate::Tfrm_emlakraporlari& r) {
        QStringList out;
        Dataset& rows = r.listDataset();
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, rows.fieldIndex(QStringLiteral("KAYITNO"))).toString();
        return out;
    };
    const auto n = [](qint64 k) { return QString::number(k); };
    bool reported = false;
    p.opener.setShower([&](QDialog& dialog) {
        // The first call gets the real-estate window and triggers its report command. The report
        // arrives as a nested call and is tested completely before trigger returns; only then does
        // the real-estate window close.
        if (auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog)) {
            w->show();
            QVERIFY(w->EmlakRaporlari1->isEnabled());
            w->EmlakRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<realestate::Tfrm_emlakraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        QCOMPARE(r->windowTitle().left(15), QStringLiteral("Emlak Raporları"));
        QVERIFY(r->listele());
        QCOMPARE(keys(*r), (QStringList{n(a), n(b), n(c)}));
        QCOMPARE(r->lbl_kayit->text(), QStringLiteral("Kayıt Sayısı = 3"));
        r->ticks.value(realestate::RealEstateReportQuery::kDescending)->setChecked(true);
        QVERIFY(r->listele());
        QCOMPARE(keys(*r), (QStringList{n(c), n(b), n(a)}));

        // The typed apostrophe must find the title stored with a back-quote, which is record a
        // alone. Record b has a space in that place and would slip in if the character were
        // treated as a wildcard.
        r->edits.value(QStringLiteral("edt_satancariunvan"))->setText(QStringLiteral("O'Brien Ltd"));
        QVERIFY(r->listele());
        QCOMPARE(keys(*r), QStringList{n(a)});
        // The title filter is emptied before the next step, because the filters of a listing add
        // up.
        r->edits.value(QStringLiteral("edt_satancariunvan"))->clear();

        // A seller picked through "..." fills both code boxes: that seller alone.
        r->pickAccount = [] { return std::pair{QStringLiteral("S1"), QStringLiteral("Satan Ahmet")}; };
        auto* sellerButton = r->findChild<QAbstractButton*>(QStringLiteral("btn_satancarikod"));
        QVERIFY(sellerButton);
        sellerButton->click();
        QCOMPARE(r->edits.value(QStringLiteral("edt_satancarikod2"))->text(), QStringLiteral("S1"));
        r->ticks.value(realestate::RealEstateReportQuery::kDescending)->setChecked(false);
        r->cmb_index1->setCurrentText(QStringLiteral("BANYO1M1"));
        QVERIFY(r->listele());
        // Seller S1 leaves records a and c with BANYO1M1 values of 6 and 5, so ascending order
        // gives c before a. Key order would give a first, and without the seller filter b with its
        // 4 would lead the list.
        QCOMPARE(keys(*r), (QStringList{n(c), n(a)}));
        QCOMPARE(r->lbl_kayit->text(), QStringLiteral("Kayıt Sayısı = 2"));

        r->grid().setColumnVisible(QStringLiteral("KAYITNO"), false);
        r->KayitnoGoster1Click();
        QVERIFY(r->grid().isColumnVisible(QStringLiteral("KAYITNO")));
        reported = true;
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reported);
}

// The report's list: the tick column "Seçim" (hidden at first, ticked by a
// press, kept through a new listing); "Grid Sql Uygula" reading the column
// filter again from the database with its values bound, within the company;
// "Listelenen Kayitlari Kilitle" locking only what the list shows;
// "Seçilenleri Getir" the selected rows.
void TestRealEstateWindow::theReportsTicksGridFilterAndLockStayWithinTheCompany()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), test::rightsWithout({}));
    const auto add = [&](const char* name, const char* sellerCode, const QString& company) {
        return test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCEMLAKLAR"),
                               {{QStringLiteral("SIRKETKODU"), company},
                                {QStringLiteral("EMLAKADI"), QString::fromUtf8(name)},
                                {QStringLiteral("SATANCARIKODU"), QString::fromLatin1(sellerCode)}});
    };
    const qint64 a = add("Daire", "S1", kCompany);
    const qint64 b = add("Dükkan", "S2", kCompany);
    // Has the same name and seller as record a but belongs to company 02. It would match the
    // filters used below, so only the company condition keeps it out.
    const qint64 other = add("Daire", "S1", QStringLiteral("02"));
    const qint64 c = add("Villa", "S1", kCompany);
    const auto n = [](qint64 k) { return QString::number(k); };
    const auto keys = [](realestate::Tfrm_emlakraporlari& r) {
        QStringList out;
        Dataset& rows = r.listDataset();
        for (int i = 0; i < rows.rowCount(); ++i)
            out << rows.value(i, rows.fieldIndex(QStringLiteral("KAYITNO"))).toString();
        return out;
    };
    bool reported = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog)) {
            w->show();
            w->EmlakRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<realestate::Tfrm_emlakraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        QVERIFY(r->listele());
        QCOMPARE(keys(*r), (QStringList{n(a), n(b), n(c)}));
        DataGrid& grid = r->grid();
        const QString mark = realestate::Tfrm_emlakraporlari::kMarkField;
        QVERIFY(!grid.isColumnVisible(mark));
        grid.setColumnVisible(mark, true);
        QTableView* view = grid.view();
        // The column order gives a position on screen, while the model needs the column's own
        // index. The header translates between them; using the position directly would press the
        // wrong cell once columns are moved.
        const int column = view->horizontalHeader()->logicalIndex(grid.columnOrder().indexOf(mark));
        QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Seçim"));
        // Presses the real cell with the mouse. The row is scrolled into view first, and the event
        // goes to the viewport because an item view takes its mouse input there and visualRect is
        // measured in its coordinates.
        const auto press = [&](int row) {
            const QModelIndex cell = view->model()->index(row, column);
            view->scrollTo(cell);
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        };
        press(1);
        QCOMPARE(grid.markedRows(), QList<int>{1});
        QCOMPARE(view->model()->index(1, column).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The list is read again between the two presses. The tick on row 1 must survive that, and
        // the second press must then remove it.
        QVERIFY(r->listele());
        QCOMPARE(grid.markedRows(), QList<int>{1});
        press(1);
        QCOMPARE(grid.markedRows(), QList<int>{});

        // The column filter read again from the database: the other company's
        // record of the same seller stays out, and a typed apostrophe is a value.
        grid.setColumnFilter({QStringLiteral("SATANCARIKODU"), {}, GridFilter::Op::Equals, QStringLiteral("S1")});
        QAction* gridSql = nullptr;
        QAction* chosen = nullptr;
        for (QAction* item : r->pm_grid->actions()) {
            if (item->text() == QStringLiteral("Grid Sql Uygula")) gridSql = item;
            if (item->text() == QStringLiteral("Seçilenleri Getir")) chosen = item;
        }
        QVERIFY(gridSql && chosen);
        // Cleared so that the SQL text shown by the command is the only message. It has to contain
        // the names :company and :f1 in place of the values, which proves that company and filter
        // are bound and not written into the statement.
        p.messages.shown.clear();
        gridSql->trigger();
        QCOMPARE(keys(*r), (QStringList{n(a), n(c)}));
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY2(p.messages.shown.first().startsWith(
                     QStringLiteral("select * from EMLAKLAR where SIRKETKODU = :company and SATANCARIKODU = :f1")),
                 qPrintable(p.messages.shown.first()));
        // Bound as a value, this text is a name no property has, so the list comes back empty.
        // Written into the statement between quotes it would close the text early and add a
        // condition that is true for every row.
        grid.setColumnFilter({QStringLiteral("EMLAKADI"), {}, GridFilter::Op::Equals, QStringLiteral("x' or '1'='1")});
        QVERIFY(r->GridSqlUygula1Click());
        QCOMPARE(keys(*r), QStringList{});
        grid.clearColumnFilter();

        // The lock: the rows the list lets through, of this company only.
        QVERIFY(r->listele());
        // Names beginning with D leave Daire and Dükkan in the list, records a and b. The lock
        // must reach those two: Villa is filtered out, and the Daire of company 02 was not listed
        // to begin with.
        grid.setColumnFilter({QStringLiteral("EMLAKADI"), {}, GridFilter::Op::BeginsWith, QStringLiteral("D")});
        p.messages.shown.clear();
        QVERIFY(r->ListelenenKayitlariKilitle1Click());
        QCOMPARE(p.messages.shown, QStringList{realestate::Tfrm_emlakraporlari::kLocked});
        QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select kayitno, kilit from emlaklar order by kayitno")),
                 (QStringList{n(a) + QStringLiteral("|E"), n(b) + QStringLiteral("|E"),
                              n(other) + QStringLiteral("|<null>"), n(c) + QStringLiteral("|<null>")}));
        grid.clearColumnFilter();

        // "Seçilenleri Getir": the selected rows alone.
        QVERIFY(r->listele());
        // Row 2 is the third row listed, record c. The selection is replaced and covers the whole
        // row, since the command works on selected rows.
        view->selectionModel()->select(view->model()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        chosen->trigger();
        QCOMPARE(keys(*r), QStringList{n(c)});

        // "Excele Ver" writes the file chosen for it without asking.
        QAction* toExcel = nullptr;
        for (QAction* item : r->pm_grid->actions())
            if (item->text() == QStringLiteral("Excele Ver")) toExcel = item;
        QVERIFY(toExcel);
        r->excelFile = QDir(p.folder.path()).filePath(QStringLiteral("emlak.xlsx"));
        toExcel->trigger();
        // QFileInfo gives a size of 0 for a file that does not exist, so this check covers a
        // missing file as well as an empty one.
        QVERIFY(QFileInfo(r->excelFile).size() > 0);
        reported = true;
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(reported);
}

// "Dizayn Et" › "Dizayn 1" ended the program when its layout was missing:
// the design and the print commands say what is wrong with the file, in
// Turkish, and the report window stays open for the next command.
void TestRealEstateWindow::aMissingOrBrokenLayout_isSaidInTurkishAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("content");  ///< the layout file's text; empty: no file
    QTest::addColumn<QString>("message");     ///< %1: the file's path
    // Both texts keep %1 as a place for the path, because the temporary folder is known only when
    // the test runs.
    const QString missing = QStringLiteral("Rapor dosyası bulunamadı: %1");
    const QString broken = QStringLiteral("Rapor dosyası okunamadı: %1 (satır 2: metin bozuk ya da yarıda kesilmiş)");
    const QByteArray cut("{\"format\": \"norelsa-rapor\",\n \"bands\": [");
    QTest::newRow("design, missing") << "Dizayn Et"
                                     << "Dizayn 1" << QByteArray() << missing;
    QTest::newRow("design, broken") << "Dizayn Et"
                                    << "Dizayn 1" << cut << broken;
    QTest::newRow("print, missing") << "Yazdır"
                                    << "Emlak Raporu 1" << QByteArray() << missing;
    QTest::newRow("print, broken") << "Yazdır"
                                   << "Emlak Raporu 1" << cut << broken;
}

// Gives a design or print command to the report window while its layout is missing or cut short.
// Exactly one message with the file's path must appear, neither the designer nor the preview may
// start, and the window must still be visible afterwards.
void TestRealEstateWindow::aMissingOrBrokenLayout_isSaidInTurkishAndTheProgramGoesOn()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    const QString path = QDir(p.folder.path()).filePath(QStringLiteral("emlakraporu1.frf"));
    // For the rows without content the file is not created at all, which is different from an
    // empty file.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    int designed = 0;
    int previewed = 0;
    bool stillOpen = false;
    p.opener.setShower([&](QDialog& dialog) {
        if (auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog)) {
            w->show();
            w->EmlakRaporlari1->trigger();
            w->close();
            return;
        }
        auto* r = qobject_cast<realestate::Tfrm_emlakraporlari*>(&dialog);
        QVERIFY(r);
        r->show();
        // Both outputs are replaced by counters. A layout that cannot be read must not reach
        // either of them, so their sum is expected to be 0.
        r->openDesigner = [&](Report&) { ++designed; };
        r->outputs().preview = [&](shell::LayoutPrint&) { ++previewed; };
        QAction* command = nullptr;
        // The command is looked up by menu title and item text together, as the user would find
        // it. A renamed menu or item leaves command null and fails the check that follows.
        for (QMenu* m : r->menuBar->findChildren<QMenu*>())
            if (m->title() == menu)
                for (QAction* a : m->actions())
                    if (a->text() == item) command = a;
        QVERIFY(command);
        p.messages.shown.clear();
        command->trigger();
        // Noted before the test closes the window itself, because afterwards the window would be
        // hidden in any case.
        stillOpen = r->isVisible();
        r->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(designed + previewed, 0);
    QCOMPARE(p.messages.shown, QStringList{message.arg(path)});
    QVERIFY(stillOpen);
}

void TestRealEstateWindow::theFormsPrintTheRecordWithItsPartysCardUnderTheReportRight_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("seller");   ///< the record's seller code
    QTest::addColumn<QString>("buyer");    ///< the record's buyer code
    QTest::addColumn<QString>("message");  ///< the refusal; empty: printed
    QTest::addColumn<QString>("card");     ///< the party whose card the form shows; empty: none
    using F = realestate::RealEstateForm;
    // The sale and the rental need the buyer's code and show the buyer's card, while the purchase
    // needs the seller and shows the seller's. In the rental rows the buyer's code therefore
    // stands for the tenant.
    QTest::newRow("sale") << int(F::SaleContract) << "S1"
                          << "B1"
                          << ""
                          << "Alan Mehmet";
    QTest::newRow("sale without a buyer") << int(F::SaleContract) << "S1"
                                          << ""
                                          << "Emlak Alan Cari Kodu Boş. Alıcı Girmeden Sözleşme Basamazsınız"
                                          << "";
    QTest::newRow("purchase") << int(F::PurchaseContract) << "S1"
                              << "B1"
                              << ""
                              << "Satan Ahmet";
    QTest::newRow("purchase without a seller") << int(F::PurchaseContract) << ""
                                               << "B1"
                                               << "Emlak Satan Cari Kodu Boş. Satıcı Girmeden Sözleşme Basamazsınız"
                                               << "";
    QTest::newRow("rental without a tenant")
        << int(F::RentalContract) << "S1"
        << ""
        << "Emlak Kiralayan Cari Kodu Boş. Kiralayan Girmeden Sözleşme Basamazsınız"
        << "";
    QTest::newRow("rental") << int(F::RentalContract) << ""
                            << "B1"
                            << ""
                            << "Alan Mehmet";
    // The information card needs no party: without a seller it prints with no card.
    QTest::newRow("card without a seller") << int(F::InformationCard) << ""
                                           << ""
                                           << ""
                                           << "";
}

// Opens the window twice with the same callback, first without the report right and then with full
// rights. In the first round every form must be refused, whatever its parties are; the second
// round checks what the data row expects.
void TestRealEstateWindow::theFormsPrintTheRecordWithItsPartysCardUnderTheReportRight()
{
    QFETCH(int, form);
    QFETCH(QString, seller);
    QFETCH(QString, buyer);
    QFETCH(QString, message);
    QFETCH(QString, card);
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), test::rightsWithout({shell::Right::RAPOR}));
    const auto f = static_cast<realestate::RealEstateForm>(form);
    const QString layout = realestate::RealEstatePrints::layout(f);
    // The program's own layout is copied into the session's folder, so the test prints the real
    // form. QFile::copy does not overwrite, which is no problem in a folder made anew for each
    // row.
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(layout),
                        QDir(p.folder.path()).filePath(layout)));
    // The record stores only the codes of its parties, not their titles. A name found in the
    // printed texts must therefore come from the party's account card.
    test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCEMLAKLAR"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("EMLAKADI"), QStringLiteral("Deniz Manzaralı Daire")},
                     {QStringLiteral("SATANCARIKODU"), seller},
                     {QStringLiteral("ALANCARIKODU"), buyer}});
    int walked = 0;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QStringList printed;
        QString title;
        // Takes the print in place of a preview and keeps its texts and title. The list stays
        // empty when a form is refused, which is how the test knows that nothing was printed.
        w->previewPrint = [&](shell::LayoutPrint& print) {
            printed = test::printedTexts(print.report);
            title = print.report.title();
        };
        p.messages.shown.clear();
        const bool done = w->printForm(f);
        if (walked == 0) {
            QVERIFY(!done);
            // The report chooser ("Raporlama", Ctrl+Alt+W) asks the same right.
            auto* chooser = w->findChild<QAction*>(QStringLiteral("Raporlama1"));
            QVERIFY(chooser);
            QCOMPARE(chooser->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
            chooser->trigger();
            // Two identical refusals are expected, one from printing the form and one from the
            // report chooser.
            QCOMPARE(p.messages.shown, QStringList(2, shell::refusal::kNotAuthorised));
        } else if (!message.isEmpty()) {
            QVERIFY(!done);
            QCOMPARE(p.messages.shown, QStringList{message});
            QVERIFY(printed.isEmpty());
        } else {
            QVERIFY2(done, qPrintable(p.messages.shown.join('|')));
            QCOMPARE(title, layout);
            QVERIFY2(printed.contains(QStringLiteral("Deniz Manzaralı Daire")), qPrintable(printed.join('|')));
            if (!card.isEmpty()) QVERIFY2(printed.contains(card), qPrintable(printed.join('|')));
            // The party whose card is not asked for must not appear in the print. With an empty
            // card both names are ruled out.
            for (const char* other : {"Alan Mehmet", "Satan Ahmet"})
                if (card != QString::fromUtf8(other)) QVERIFY(!printed.contains(QString::fromUtf8(other)));
        }
        ++walked;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(walked, 2);
}

// The address goes to the map over https with every part of it encoded: an
// "&" or "#" in it stays in the search, Turkish letters travel as UTF-8.
void TestRealEstateWindow::theMapLinkIsAnEncodedHttpsSearchOfTheAddress()
{
    // The record is built by hand and needs neither a database nor a window. SEMT is left empty on
    // purpose: the parts are joined by single spaces, and an empty one must not leave a double
    // space before the street.
    columns::RecordValues r;
    r.values = {{QStringLiteral("ILI"), QStringLiteral("İSTANBUL")},
                {QStringLiteral("ILCE"), QStringLiteral("Kadıköy")},
                {QStringLiteral("SEMT"), QString()},
                {QStringLiteral("ADRESI"), QStringLiteral("A&B Sok. #5")}};
    const QUrl url = realestate::RealEstatePrints::mapLink(r);
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    // toEncoded is compared because toString could show some of the codes as letters again. In
    // UTF-8 the letter İ is the bytes C4 B0, so it travels as %C4%B0, while & becomes %26 and #
    // becomes %23.
    QCOMPARE(QString::fromLatin1(url.toEncoded()),
             QStringLiteral("https://www.google.com/maps?q=%C4%B0STANBUL%20Kad%C4%B1k%C3%B6y%20A%26B%20Sok.%20%235"
                            "&hl=tr&z=16"));
    // The same address must also pass the check for web addresses, or the map could not be opened
    // with it.
    QVERIFY(shell::isSafeWebAddress(QString::fromLatin1(url.toEncoded())));
}

// "Secilenleri Getir" keeps the selected records of the company only and
// does nothing without a selection; the window's tools open through the
// opener: the money modules on the record's buyer through their gates, the
// files under EKVERIGIR, the mail to the buyer's address, the map.
void TestRealEstateWindow::theChosenRecordsAndTheToolsOfTheRecord()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    // The account cards are created without a mail address, so the buyer's is added here and later
    // looked for in the mail window.
    Query::exec(p.db, p.tr, QStringLiteral("update firmalar set e_mail = :m where carikod = 'B1'"),
                {{QStringLiteral("m"), QStringLiteral("mehmet@example.com")}});
    QList<qint64> keys;
    for (const char* name : {"Bir", "İki", "Üç"})
        keys << test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"),
                                QStringLiteral("AUTOINCEMLAKLAR"),
                                {{QStringLiteral("SIRKETKODU"), kCompany},
                                 {QStringLiteral("EMLAKADI"), QString::fromUtf8(name)},
                                 {QStringLiteral("ILI"), QStringLiteral("İZMİR")},
                                 {QStringLiteral("SATANCARIKODU"), QStringLiteral("S1")},
                                 {QStringLiteral("ALANCARIKODU"), QStringLiteral("B1")},
                                 {QStringLiteral("ALANCARIUNVAN"), QStringLiteral("Alan Mehmet")}});
    // Another company's record never joins the list.
    const qint64 foreign =
        test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCEMLAKLAR"),
                        {{QStringLiteral("SIRKETKODU"), QStringLiteral("BASKA")},
                         {QStringLiteral("EMLAKADI"), QStringLiteral("Yabancı")}});
    // No keys give no query at all. That lets the window's command tell an empty selection from a
    // query that finds nothing.
    QVERIFY(!realestate::RealEstatePrints::selected(kCompany, {}));
    // The keys are passed out of order with the foreign one in the middle. The result must hold
    // the two own records in key order.
    const auto chosen = realestate::RealEstatePrints::selected(kCompany, {keys.at(2), foreign, keys.at(0)});
    QVERIFY(chosen);
    QCOMPARE(test::rowTexts(p.db, p.tr, QStringLiteral("select kayitno from (%1)").arg(chosen->sql), chosen->params),
             (QStringList{QString::number(keys.at(0)), QString::number(keys.at(2))}));

    QStringList opened;
    bool walked = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        // Each window other than the real-estate one is noted by its class name and closed at
        // once. For the mail window the recipient text is noted too, so the list opened shows in
        // order what the tools have started.
        if (!w) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            if (auto* mail = qobject_cast<messaging::Tfrm_emailgonderme*>(&dialog))
                opened << mail->Edit5->toPlainText();
            dialog.close();
            return;
        }
        w->show();
        const auto names = [&] {
            QStringList out;
            for (int i = 0; i < w->dataset().rowCount(); ++i)
                out << w->dataset().value(i, w->dataset().fieldIndex(QStringLiteral("EMLAKADI"))).toString();
            out.sort();
            return out;
        };
        QCOMPARE(names().size(), 3);
        w->grid->clearSelection();
        QVERIFY(!w->SecilenleriGetirClick());
        QCOMPARE(names().size(), 3);
        // Adds rows 0 and 2 to the selection one after the other. Without the Rows flag only the
        // single cell would be selected.
        w->grid->selectionModel()->select(w->grid->model()->index(0, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->grid->selectionModel()->select(w->grid->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(w->SecilenleriGetirClick());
        QCOMPARE(names().size(), 2);

        // The money modules open on the buyer, each through its own gate.
        p.messages.shown.clear();
        // The first click comes before the cash rights are granted and must end in the refusal of
        // that module. The comparison after the grants also shows that this click opened nothing,
        // since a window opened then would be an extra entry.
        w->btn_kasa->click();
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz")});
        test::grantRights(p.db, QStringLiteral("kasa"), shell::Rights::full());
        test::grantRights(p.db, QStringLiteral("banka"), shell::Rights::full());
        w->btn_kasa->click();
        w->btn_banka->click();
        QCOMPARE(opened, (QStringList{"nor::cashbank::Tfrm_kasa", "nor::cashbank::Tfrm_banka"}));
        opened.clear();
        // The expense, cheque and note buttons are not clicked. Being enabled, and for the expense
        // button carrying the opensWindow property, is all that is checked of them.
        QVERIFY(w->btn_masraf->property("opensWindow").isValid());
        QVERIFY(w->btn_cek->isEnabled() && w->btn_senet->isEnabled() && w->btn_masraf->isEnabled());

        // The mail goes to the buyer's address; the files are the record's.
        QVERIFY(w->MailGonderClick());
        QVERIFY(w->DosyaYonetimiClick());
        QCOMPARE(opened, (QStringList{"nor::messaging::Tfrm_emailgonderme", "mehmet@example.com",
                                      "nor::shell::Tfrm_dosyayonetimi"}));
        QString address;
        // Keeps the address and reports success, so no browser is started. Only the beginning is
        // compared; the map-link test covers the full form of the address.
        w->openAddress = [&](const QString& a) {
            address = a;
            return true;
        };
        QVERIFY(w->openMap());
        QVERIFY2(address.startsWith(QStringLiteral("https://www.google.com/maps?q=%C4%B0ZM%C4%B0R")),
                 qPrintable(address));
        walked = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// Tests the picker without its window, through its definition and its query. The first list must
// show the two records of the company, and a search inside the address must find one.
void TestRealEstateWindow::thePropertyPickerListsTheCompanysRecordsWithEveryColumn()
{
    Program p;
    // The tuples in the braced list must all have the same type. A copy of kCompany and a
    // QStringLiteral are both QString, and the texts become const char pointers, which the loop
    // converts from UTF-8.
    for (const auto& [company, name, address] :
         {std::tuple{kCompany, "DAİRE", "GÜL SOKAK 5"}, std::tuple{kCompany, "ARSA", "ÇAM CADDESİ"},
          std::tuple{QStringLiteral("BASKA"), "GÜL EVİ", "GÜL SOKAK 9"}})
        test::insertRow(p.db, QStringLiteral("EMLAKLAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCEMLAKLAR"),
                        {{QStringLiteral("SIRKETKODU"), company},
                         {QStringLiteral("EMLAKADI"), QString::fromUtf8(name)},
                         {QStringLiteral("ADRESI"), QString::fromUtf8(address)}});
    const shell::PickerDefinition d = realestate::propertyPickerDefinition();
    QCOMPARE(d.title, QStringLiteral("Emlak Ara"));
    QCOMPARE(d.gridFields().mid(0, 4), (QStringList{QStringLiteral("KAYITNO"), QStringLiteral("EMLAKKODU"),
                                                    QStringLiteral("EMLAKADI"), QStringLiteral("EMLAKTURU")}));
    QVERIFY(d.gridFields().contains(QStringLiteral("ULKE")));
    shell::PickerQuery picker(p.db, p.tr, p.session.ctx, d);
    picker.openFirstList();
    QCOMPARE(picker.list().rowCount(), 2);
    // A street anywhere in the address, in key order, of the company only.
    shell::PickerSearch search;
    search.text = QStringLiteral("SOKAK");
    search.column = QStringLiteral("ADRESI");
    search.contains = true;
    QVERIFY(picker.search(search) > 0);
    // Two of the three addresses contain SOKAK, but one belongs to the company BASKA. With
    // contains set the word may stand in the middle, as in GÜL SOKAK 5.
    QCOMPARE(picker.list().rowCount(), 1);
    QCOMPARE(picker.list().value(QStringLiteral("EMLAKADI")).toString(), QString::fromUtf8("DAİRE"));
}

// Each row names a box, one of its entries, and the same entry written without the dots on its
// capitals.
void TestRealEstateWindow::theListBoxesCutTheDotsOfTurkishCapitals_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("withoutDots");
    QTest::newRow("province") << QStringLiteral("ILI") << QStringLiteral("BINGÖL") << QStringLiteral("BINGOL");
    QTest::newRow("first province") << QStringLiteral("ILI") << QStringLiteral("İSTANBUL")
                                    << QStringLiteral("ISTANBUL");
    QTest::newRow("district") << QStringLiteral("ILCE") << QStringLiteral("ACIGÖL") << QStringLiteral("ACIGOL");
    QTest::newRow("country") << QStringLiteral("ULKE") << QStringLiteral("TÜRKİYE") << QStringLiteral("TURKIYE");
}

// A row of a box's open list is drawn as it is shown; the same row written
// without the dots of its capitals must look different.
void TestRealEstateWindow::theListBoxesCutTheDotsOfTurkishCapitals()
{
    QFETCH(QString, column);
    QFETCH(QString, item);
    QFETCH(QString, withoutDots);
    Program p;
    test::grantRights(p.db, QStringLiteral("emlak"), shell::Rights::full());
    bool ran = false;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<TFRM_EMLAKLAR*>(&dialog);
        QVERIFY(w);
        w->show();
        QVERIFY(w->btn_yeniClick());
        auto* box = qobject_cast<QComboBox*>(w->editor(column));
        QVERIFY(box);
        const int row = box->findText(item);
        QVERIFY2(row >= 0, qPrintable(item));
        box->setCurrentIndex(row);
        // The row can only be grabbed from an open list, so the list is opened first and checked
        // to be visible.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        const QModelIndex index = box->model()->index(row, box->modelColumn());
        // Another row is the current one: this one is drawn in the list's own colours.
        list->selectionModel()->setCurrentIndex(box->model()->index(row == 0 ? 1 : 0, box->modelColumn()),
                                                QItemSelectionModel::ClearAndSelect);
        list->scrollTo(index);
        const auto drawn = [&] {
            list->viewport()->repaint();
            return list->viewport()->grab(list->visualRect(index)).toImage();
        };
        const QImage shown = drawn();
        // The text is exchanged in place, so position, size and colours of the row stay the same
        // and only the dots can make the two pictures differ. The real text is put back before the
        // list closes.
        box->setItemText(row, withoutDots);
        const QImage plain = drawn();
        box->setItemText(row, item);
        box->hidePopup();
        QVERIFY(!shown.isNull());
        // The dots drawn whole: the row differs from its dotless twin as much
        // as the two texts differ when drawn with room to spare.
        const auto difference = [](const QImage& a, const QImage& b) {
            qint64 sum = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            return sum;
        };
        const QFontMetrics metrics = list->fontMetrics();
        const auto withRoom = [&](const QString& text) {
            // Draws the text on a strip four lines high with its baseline at two, so nothing above
            // the capitals can be cut off. It has the row's width and the list's font and colours,
            // which keeps the result comparable with the real row.
            QImage room(list->visualRect(index).width(), 4 * metrics.height(), QImage::Format_RGB32);
            room.fill(list->palette().color(QPalette::Base));
            QPainter painter(&room);
            painter.setFont(list->font());
            painter.setPen(list->palette().color(QPalette::Text));
            painter.drawText(4, 2 * metrics.height(), text);
            painter.end();
            return room;
        };
        const qint64 dots = difference(withRoom(item), withRoom(withoutDots));
        const qint64 drawnDots = difference(shown, plain);
        // At least nine tenths of the expected difference must be visible in the list, worked out
        // in whole numbers. If the dots alone make a difference of 1000, the row must show 900. A
        // row that cuts them off looks almost like its dotless twin and falls far below that.
        QVERIFY2(drawnDots * 10 >= dots * 9,
                 qPrintable(item + QStringLiteral(" is drawn as ") + withoutDots + QStringLiteral(": ") +
                            QString::number(drawnDots) + QStringLiteral(" of ") + QString::number(dots)));
        ran = true;
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Emlak")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

}  // namespace tst_realestatewindow

// The moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same translation unit. Without it the test slots could not be found
// and the program would not link.
NORELSA_TEST_MAIN(tst_realestatewindow, TestRealEstateWindow)

#include "tst_realestatewindow.moc"
