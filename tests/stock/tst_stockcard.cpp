// The stock card, the stock and movement pickers, the transfer of picked
// stocks into an open document, serial numbers, customer-based conditions
// and sales terms, over a real Firebird database, with the windows driven
// offscreen as a user would.

#include "conditionpicker.h"
#include "connectionsettings.h"
#include "customerconditions.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dbchecks.h"
#include "messages.h"
#include "opendocuments.h"
#include "passwordhash.h"
#include "pickerwindow.h"
#include "query.h"
#include "rowbuilders.h"
#include "salesterms.h"
#include "serialnumbers.h"
#include "stockcardlinks.h"
#include "stockcardparameters.h"
#include "stockcardservice.h"
#include "stockformfields.h"
#include "stockmanagercodes.h"
#include "stockmovementpicker.h"
#include "stockpickerquery.h"
#include "stockpictures.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_serino.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokkodu_arama.h"
#include "transaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace tst_stockcard {

using namespace nor;
using namespace nor::stock;
using nor::test::TestDatabase;

namespace {

// The company the fixture's login works in. Cards and movements go to it unless a test passes
// another, and tests compare saved rows with it, so it has to stay equal to the company that
// test::login puts into the context.
const QString kCompany = QStringLiteral("01");
// Rows of this company are decoys. A query without its company condition picks them up and the
// expected value shifts: with ABC9 counted, nextCode("ABC") would give ABC6 instead of ABC5.
const QString kOther = QStringLiteral("02");

/// One card as a test writes it.
struct Card {
    // The arguments are positional, so a test writes only the leading ones and passes {} for a
    // value it has to step over, as the barcode cards do for remaining and minimum.
    Card(QString c, QString n, double p = 0.0, QString s = kCompany, QVariant r = {}, QVariant m = {}, QString b = {})
        : code(std::move(c)),
          name(std::move(n)),
          price1(p),
          company(std::move(s)),
          remaining(std::move(r)),
          minimum(std::move(m)),
          barcode(std::move(b))
    {}
    QString code;
    QString name;
    // Goes into satisfiyati1 as it stands and into alisfiyati1 halved. A card written with 10.0 *
    // key therefore has the purchase price 5.0 * key, which the transfer test relies on.
    double price1 = 0.0;
    QString company = kCompany;
    // Written straight into the cached kalanstokmiktari, with no movement behind it. A test can
    // plant a figure that contradicts the ledger, such as 999, and see whether a save counts it
    // again.
    QVariant remaining;
    QVariant minimum;
    // addCard passes an empty text on as an invalid QVariant, so cards made without a barcode do
    // not all carry the same empty text.
    QString barcode;
};

/// A fresh database and a login in company "01" as user "ZUL" (code 3).
struct Fixture {
    // Has to stay the first member: db, tr and session below are initialised from it, in
    // declaration order. Destruction runs the other way round, so the session is gone before the
    // database it refers to.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    // Its ctx stays open to change after construction. Tests point ctx.programyolu at a temporary
    // folder to catch the files that a deletion log or a saved layout writes.
    shell::Session session{db, context(t.folder())};
    // Given to the windows as their way of showing messages. Tests read what was said from shown
    // and last(), and preset the replies to questions in answers before a step that asks.
    RecordedMessages messages;

    // Static, so that a test can build the context of a service without going through the session,
    // and can then change its own copy, for instance the active company.
    static shell::LoginContext context(const QString& folder) { return test::login(QStringLiteral("ZUL"), folder); }

    /// Inserts a card with the given key (0: from the generator); returns the key.
    qint64 addCard(const Card& c, qint64 key = 0)
    {
        // The fixed values here are expected by tests further down: MRK and URT in quick entry, 5,
        // 25 and 2 in the transferred lines, and VAT 18, which turns a price of 3 into the 3,54
        // shown on the card window. Changing one means changing those tests too.
        return test::addStock(db,
                              {c.code,
                               c.name,
                               c.company,
                               {{QStringLiteral("birim"), QStringLiteral("Adet")},
                                {QStringLiteral("parabirimi"), QStringLiteral("TL")},
                                {QStringLiteral("kdv"), 18},
                                {QStringLiteral("birimcarpani"), 1},
                                {QStringLiteral("satisfiyati1"), c.price1},
                                {QStringLiteral("alisfiyati1"), c.price1 / 2},
                                {QStringLiteral("kalanstokmiktari"), c.remaining},
                                {QStringLiteral("mintutar"), c.minimum},
                                {QStringLiteral("barkodkodu"), c.barcode.isEmpty() ? QVariant() : QVariant(c.barcode)},
                                {QStringLiteral("marka"), QStringLiteral("MRK")},
                                {QStringLiteral("grupkodu"), QStringLiteral("GRP")},
                                {QStringLiteral("model"), QStringLiteral("MDL")},
                                {QStringLiteral("renk"), QStringLiteral("KIRMIZI")},
                                {QStringLiteral("stokturu"), QStringLiteral("HAMMADDE")},
                                {QStringLiteral("otv"), 2},
                                {QStringLiteral("satisiskontoorani"), 5},
                                {QStringLiteral("alisiskontoorani"), 3},
                                {QStringLiteral("satiskarorani"), 25},
                                {QStringLiteral("ikincibirim"), QStringLiteral("Kg")},
                                {QStringLiteral("uretici"), QStringLiteral("URT")}},
                               key});
    }

    /// The user's rights row for a module with these flags "E" (every other of the nine "H").
    void grant(const QString& module, const QStringList& granted)
    {
        // The nine names are spelt out here, and kAllButFull is the same list less TAMYETKI.
        // Window tests that use it run on the single rights, so a check that looks at one flag is
        // really exercised instead of being passed over by full rights.
        test::grantRights(db, module,
                          test::rightsAmong({"KAYIT", "YENIKAYIT", "DEGISTIRME", "SILME", "FORMGIRISI", "RAPOR",
                                             "OZELYETKI1", "OZELYETKI2", "TAMYETKI"},
                                            granted));
    }

    /// Window parameter rows of a window key for company "SISTEM", by position.
    void parameters(const QString& window, const QStringList& values)
    {
        // A list index is one below the position it fills: params[34] is position 35. The list may
        // stop early, as {"1"} does for the serial rules, where the single-exit switch is then
        // expected to be off.
        test::addWindowParameterRows(db, window, QStringLiteral("SISTEM"), values);
    }

    // Writes a ledger row directly, past the services. Only the text GİRİŞ counts as an entry;
    // with any other direction the quantity goes to cikismiktar.
    void movement(const QString& code, const QString& direction, double quantity, const QVariant& depot,
                  const QString& company = kCompany)
    {
        const bool in = direction == QStringLiteral("GİRİŞ");
        // The side that does not apply is left null, not 0, which is what the test on null sums
        // needs. An entry also gets twice its quantity in ozelcarpan1, so entries of 10, 7 and 1
        // add up to 36 there, while exits leave that column null.
        Query::exec(db, tr,
                    QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, islemturu, girismiktar, "
                                   "cikismiktar, depokodu, carikodu, islemcinsi, stokhareketkodu, ozelcarpan1) values "
                                   "(gen_id(AUTOINCSTOKHAREKETI, 1), :s, :c, :t, :g, :k, :d, 'C1', 'FATURA', '9', :o)"),
                    {{QStringLiteral("s"), company},
                     {QStringLiteral("c"), code},
                     {QStringLiteral("t"), direction},
                     {QStringLiteral("g"), in ? QVariant(quantity) : QVariant()},
                     {QStringLiteral("k"), in ? QVariant() : QVariant(quantity)},
                     {QStringLiteral("d"), depot},
                     {QStringLiteral("o"), in ? QVariant(quantity * 2) : QVariant()}});
        tr.commitWrites();
    }

    // Reads in the same transaction that services built on f.tr write in. It therefore shows what
    // such a service has written so far, whether or not that has been committed.
    QVariant scalar(const QString& sql, const QVariantHash& params = {}) { return Query::scalar(db, tr, sql, params); }
};

/// Every rights flag but full rights.
const QStringList kAllButFull = {"KAYIT",      "YENIKAYIT", "DEGISTIRME", "SILME",
                                 "FORMGIRISI", "RAPOR",     "OZELYETKI1", "OZELYETKI2"};

// A dataset loads its rows in batches and rowCount covers the loaded ones, so the rest is fetched
// first. A test about batching has to look at rowCount and isAllFetched before it calls this. A
// null value comes back as an empty string.
QStringList column(Dataset& ds, const QString& field)
{
    ds.fetchAll();
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) out << ds.value(r, ds.fieldIndex(field)).toString();
    return out;
}

/// A document window that records the lines it is given.
class RecordingDocument : public DocumentLineTarget {
public:
    // The kind given here decides which target key finds the window: the picker's "fatura" reaches
    // the Invoice kind, "siparis" the Order kind and "irsaliye" the DeliveryNote kind.
    explicit RecordingDocument(DocumentKind kind) : m_kind(kind) {}
    DocumentKind documentKind() const override { return m_kind; }
    void addLines(const std::vector<PickedStock>& lines) override
    {
        // Lines are appended, so a second transfer would follow the first in received, and the
        // order in the vector is the order of arrival that the tests check.
        for (const PickedStock& l : lines) received.push_back(l);
    }
    std::vector<PickedStock> received;

private:
    DocumentKind m_kind;
};

/// Selects dataset rows of a data grid one after the other, as Ctrl+click does.
void selectInOrder(DataGrid* grid, const QList<int>& rows)
{
    // Starts from an empty selection because the loop only adds to it. Rows left over from an
    // earlier step would otherwise be transferred as well.
    QItemSelectionModel* selection = grid->view()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        // Callers give dataset rows, and the view may show them at other places, so viewRowOf
        // translates each row before an index is built.
        const QModelIndex index = grid->view()->model()->index(grid->viewRowOf(row), 0);
        // Select without Clear keeps the rows chosen before, and Rows widens the choice to the
        // whole line. QItemSelectionModel::select does not move the current index, so a test can
        // set the current row and the selection independently.
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Turns a KAYIT_NO into its row in the list as now sorted and filtered, and gives -1 when the key
// is not there. The answer is out of date as soon as the list is opened again, so tests ask for it
// just before use.
int rowOfKey(Dataset& ds, qint64 key)
{
    ds.fetchAll();
    for (int r = 0; r < ds.rowCount(); ++r)
        if (ds.value(r, ds.fieldIndex(QStringLiteral("KAYIT_NO"))).toLongLong() == key) return r;
    return -1;
}

}  // namespace

}  // namespace tst_stockcard

// These stand at global scope because the macro specialises a Qt template there, which is why the
// namespace closes and opens again around them. They must come before the first addColumn or
// QFETCH of the three enums. The names resolve through tst_stockcard because of its using
// directive for nor::stock.
Q_DECLARE_METATYPE(tst_stockcard::LetterCase)
Q_DECLARE_METATYPE(tst_stockcard::StockPickerKind)
Q_DECLARE_METATYPE(tst_stockcard::RemainingColour)

namespace tst_stockcard {

// Qt Test runs the private slots in the order declared here. A slot with the suffix _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once per row.
// Tests that need a database build their own Fixture in each run, so rows do not pass from one
// test to the next.
class TestStockCard : public QObject {
    Q_OBJECT
private slots:
    // Stock card.
    void newCard_openingQuantity25_savesRemaining25();
    void saveChecks_data();
    void saveChecks();
    void newCardDefaults_fromParametersAutoCodeAndQuickEntry();
    void newCard_withoutStoredParametersStartsUsableAndShowsNothingOfThePreviousCard();
    void nextCode_countsCodesContainingTheText_data();
    void nextCode_countsCodesContainingTheText();
    void newCardCopiedIntoOtherCompany_data();
    void newCardCopiedIntoOtherCompany();
    void failedCopy_leavesNoCardAtAll();
    void changedCard_keepsCodeAndCacheAndIsRecounted();
    void cardBoxes_showFiguresByKindAndKeepWhatNobodyTyped_data();
    void cardBoxes_showFiguresByKindAndKeepWhatNobodyTyped();
    void deleteCard_refusedWhileLedgerRowsRemain();
    void listOrder_comesFromAFixedColumnList_data();
    void listOrder_comesFromAFixedColumnList();
    void cardWindow_lockedSaveRefusedAndChangeNeedsRight();
    void pictureNames_neverLeaveThePictureFolder_data();
    void pictureNames_neverLeaveThePictureFolder();
    void storedAddress_opensOnlyAsWebPage_data();
    void storedAddress_opensOnlyAsWebPage();
    void oneSidedMovements_nullSumsCountAsZero();

    // Pickers.
    void nameSearchAttempts_data();
    void nameSearchAttempts();
    void nameSearch_foldedEqualsCapitalsWhenAllStoredInCapitals();
    void codeSearch_upperCasesTheTextOnly();
    void searchText_isBoundAndColumnsFromFixedList_data();
    void searchText_isBoundAndColumnsFromFixedList();
    void filters_includeTypeAndIgnoreSearchText();
    void beginsWithSearch_over50000Cards_readsByIndexAndFetchesOneBatch();
    void remainingColours_data();
    void remainingColours();
    void transferByName_addsLinesInKeyOrder_records30_7_12();
    void transferByName_askedQuantitiesAndANonNumberStops();
    void transfer_neverReachesAClosedOrUnservedDocument();
    void transferByCode_listOrderShortFieldsAndStays();
    void stockPickerWindows_searchTabsFiltersAndColoursOnThePickerFrame();
    void movementPicker_accountFirstListSearchAndKeys();

    // Serial numbers.
    void lineLimit_roundsHalfToEven_data();
    void lineLimit_roundsHalfToEven();
    void serialRule1_quantityLimit_data();
    void serialRule1_quantityLimit();
    void serialRuleCounts_excludeTheRowBeingEdited();
    void serialRules2to4_data();
    void serialRules2to4();
    void serialDeletion_managerCodeFromHashedSettingOrFullRights();
    void serialWindow_refusalKeepsRowInEditAndInputsClearOnClose();

    // Conditions and terms.
    void customerConditions_defaultsSaveDateAndAccountPrice();
    void conditionPickerSearch_unknownColumnKeepsList();
    void salesTerms_sharedByCompaniesAndDatedOnSave();
};

// ---------------------------------------------------------------- stock card

void TestStockCard::newCard_openingQuantity25_savesRemaining25()
{
    // Walks the card window as a user would: btn_yeniClick opens the boxes, the values are typed,
    // btn_kaydetClick saves and locks again. The remaining quantity is opening plus entries minus
    // exits, here 25 + 0 - 0 = 25.
    Fixture f;
    f.grant(QStringLiteral("stok"), kAllButFull);
    Tfrm_stok_girisi w(f.session, f.messages);
    w.FormShow();
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    StockFormFields& fields = w.fields();
    fields.setText(QStringLiteral("STOKNO"), QStringLiteral("VİDA-10"));
    fields.setText(QStringLiteral("MALZEMEADI"), QStringLiteral("Vida 10 mm"));
    fields.setText(QStringLiteral("BIRIM"), QStringLiteral("Adet"));
    fields.setText(QStringLiteral("BIRIMCARPANI"), QStringLiteral("1"));
    fields.setText(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    fields.setText(QStringLiteral("STOKACILISMIKTARI"), QStringLiteral("25"));
    fields.setText(QStringLiteral("SATISFIYATI3"), QString());  // an empty price becomes 0 by the recount
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(w.statusText(), QStringLiteral("STOK KAYDI BAŞARIYLA TAMAMLANDI"));
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT KİLİTLİ"));
    // Success is told in the status line, so a message box at this point would mean that a check
    // had objected. The list of messages is printed when the test fails.
    QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join('\n')));

    // The result is read from the table and not from the window, since the boxes could still show
    // what was typed.
    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select kalanstokmiktari, toplamgirismiktari, toplamcikismiktari, satisfiyati3, "
                       "sirketkodu, guncellemetarihi from stok where stokno = 'VİDA-10'"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 25.0);
    QCOMPARE(q.value(1).toDouble(), 0.0);
    QCOMPARE(q.value(2).toDouble(), 0.0);
    QVERIFY(!q.isNull(3));
    QCOMPARE(q.value(4).toString(), kCompany);
    // Only the day is compared, because the moment of saving is not known to the test.
    QCOMPARE(q.value(5).toDateTime().date(), QDate::currentDate());
    // One row and no more: with no stored parameters the save must not have made a second card
    // under another company.
    QVERIFY(!q.next());
    q.close();
    // The list shows the saved card.
    QCOMPARE(w.dataset().asString(QStringLiteral("STOKNO")), QStringLiteral("VİDA-10"));

    // A second card with the same code is refused, and nothing is written.
    QVERIFY(w.btn_yeniClick());
    fields.setText(QStringLiteral("STOKNO"), QStringLiteral("VİDA-10"));
    fields.setText(QStringLiteral("MALZEMEADI"), QStringLiteral("Başka"));
    fields.setText(QStringLiteral("BIRIM"), QStringLiteral("Adet"));
    fields.setText(QStringLiteral("BIRIMCARPANI"), QStringLiteral("1"));
    fields.setText(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(f.messages.last(),
             QStringLiteral("Bu  Kod ile Kayıtlı Stok Kart Var. Lütfen Farklı Bir Stok Kodu Kullanınız"));
    // A refused save leaves the form open for editing with its text in place, so the user can
    // correct the code and press save again.
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from stok")).toInt(), 1);
}

// Apart from the two-problem row, the rows start from a card that saves as it is and change the
// boxes or switches that the row title names. A failing row therefore points at one check of the
// save.
void TestStockCard::saveChecks_data()
{
    QTest::addColumn<QStringList>("params");  // positions 40, 41, 42, 46 as "E"/"H"
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QString>("message");  // empty: saved

    const QVariantHash full{
        {"STOKNO", "K1"}, {"MALZEMEADI", "Kalem"}, {"BIRIM", "Adet"}, {"BIRIMCARPANI", "1"}, {"PARABIRIMI", "TL"}};
    // A box the user left empty (a new card fills some boxes from its defaults).
    const auto without = [&full](const char* c) {
        // Sets the box to an empty text instead of dropping the key. newCard has already filled
        // the factor with 1 and the currency with TL, and without the key those defaults would
        // stay and the card would save.
        QVariantHash v = full;
        v.insert(QString::fromLatin1(c), QString());
        return v;
    };
    const auto with = [&full](const char* c, const QVariant& value) {
        QVariantHash v = full;
        v.insert(QString::fromLatin1(c), value);
        return v;
    };
    // In this order the switches ask for sale price 1 (position 40), purchase price 1 (41), a
    // barcode (42) and a barcode no other card holds (46). With the four off, the five boxes in
    // full are still required.
    const QStringList none{"H", "H", "H", "H"};
    QTest::newRow("complete") << none << full << QString();
    QTest::newRow("no code") << none << without("STOKNO") << "Stok Kodu Boş Olamaz.Lütfen Stok Kodu Giriniz";
    QTest::newRow("no name") << none << without("MALZEMEADI") << "Malzeme Adı Boş Olamaz.Lütfen Malzeme Adı Giriniz";
    QTest::newRow("no unit") << none << without("BIRIM") << "Birim Boş Olamaz.Lütfen Birim Giriniz";
    QTest::newRow("no factor") << none << without("BIRIMCARPANI")
                               << "Birim Carpanı Boş Olamaz.Lütfen Birim Carpanı Giriniz";
    QTest::newRow("no currency") << none << without("PARABIRIMI")
                                 << "Para Birimi Boş Olamaz.Lütfen Para Birimi Giriniz";
    QTest::newRow("barcode required") << QStringList{"H", "H", "E", "H"} << full
                                      << "Barkod Kodu Boş Olamaz.Lütfen Kod Giriniz";
    QTest::newRow("sale price required") << QStringList{"E", "H", "H", "H"} << full
                                         << "Satış Fiyatı-1  0 Olamaz.Lütfen Tutar Giriniz";
    // A sale price is given as well, so that the purchase price is the one price still at 0 when
    // the message is built.
    QTest::newRow("purchase price required") << QStringList{"H", "E", "H", "H"} << with("SATISFIYATI1", "5")
                                             << "Alış Fiyatı-1  0 Olamaz.Lütfen Tutar Giriniz";
    // The unit is left out together with the name and is reported too, so newCard does not fill it
    // under these parameters. The two texts come in one message, joined by a line break, the name
    // first.
    QTest::newRow("two problems in one message")
        << none << QVariantHash{{"STOKNO", "K1"}, {"BIRIMCARPANI", "1"}, {"PARABIRIMI", "TL"}}
        << "Malzeme Adı Boş Olamaz.Lütfen Malzeme Adı Giriniz\nBirim Boş Olamaz.Lütfen Birim Giriniz";
    // saveChecks plants one card with barcode 869 and two with 870. With switch 46 on, a single
    // holder is enough for a refusal.
    QTest::newRow("barcode of another card, unique asked")
        << QStringList{"H", "H", "H", "E"} << with("BARKODKODU", "869")
        << "Bu Barkod Kodu ile Kayıtlı Stok Kart Var. Lütfen "
           "Farklı Bir Barkod Kodu Kullanınız";
    QTest::newRow("barcode of another card, not asked: one holder may share")
        << none << with("BARKODKODU", "869") << QString();
    // Two holders are refused even with the switch off. This text has two spaces after its first
    // word where the one for switch 46 has one, which is how the table tells the two checks apart.
    QTest::newRow("barcode of two other cards") << none << with("BARKODKODU", "870")
                                                << "Bu  Barkod Kodu ile Kayıtlı Stok Kart Var. Lütfen Farklı Bir "
                                                   "Barkod Kodu Kullanınız";
    // A price that cannot be read as a number stops the save and names its box; it is not taken as
    // 0.
    QTest::newRow("price that is no number")
        << none << with("SATISFIYATI2", "on iki") << "Satış Fiyatı 2: Geçerli bir sayı giriniz";
}

// Drives the service without a window. The parameters are set by hand at the positions of the
// table, newCard gives the card its key and defaults, the row's values go over them, and the
// second argument of save tells a new card (true) from a changed one (false).
void TestStockCard::saveChecks()
{
    QFETCH(QStringList, params);
    QFETCH(QVariantHash, values);
    QFETCH(QString, message);
    Fixture f;
    f.addCard({"B1", "Barkodlu 1", 1.0, kCompany, {}, {}, "869"});
    f.addCard({"B2", "Barkodlu 2", 1.0, kCompany, {}, {}, "870"});
    f.addCard({"B3", "Barkodlu 3", 1.0, kCompany, {}, {}, "870"});
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    ctx.rights = shell::Rights::full();
    ctx.params.setValue(40, params[0]);
    ctx.params.setValue(41, params[1]);
    ctx.params.setValue(42, params[2]);
    ctx.params.setValue(46, params[3]);
    StockCardService service(f.db, f.tr, ctx);
    StockCard card;
    QVERIFY(service.newCard({}, card).done());
    for (auto it = values.cbegin(); it != values.cend(); ++it) card.set(it.key(), it.value());
    const shell::RecordOutcome outcome = service.save(card, true);
    QCOMPARE(outcome.done(), message.isEmpty());
    // A successful save also carries a text, kSaved, so the outcome message is compared in both
    // cases.
    QCOMPARE(outcome.message, message.isEmpty() ? stocktext::kSaved : message);
    // Three cards are planted above, so a saved card makes four and a refused one leaves three.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from stok")).toInt(), message.isEmpty() ? 4 : 3);
}

// No parameter rows are written here, so the window has to work from its built-in defaults: factor
// 1, currency TL and VAT 18.
void TestStockCard::newCard_withoutStoredParametersStartsUsableAndShowsNothingOfThePreviousCard()
{
    Fixture f;
    f.grant(QStringLiteral("stok"), kAllButFull);
    f.addCard({"ONCEKI", "Önceki Kart", 120.0});  // a price, a VAT rate and a picture label on screen
    Tfrm_stok_girisi w(f.session, f.messages);
    w.FormShow();
    // The label has to show something first; otherwise finding it empty after btn_yeniClick would
    // prove nothing. The card shown has a price of 120 and VAT 18.
    QVERIFY(!w.lbl_kdvlifiyat->text().isEmpty());
    QVERIFY(w.btn_yeniClick());
    // readControls gives what the boxes hold now, which is what a save would start from, and not
    // the card stored in the table.
    const StockCard typed = w.readControls();
    QCOMPARE(typed.number(QStringLiteral("BIRIMCARPANI")), 1.0);
    QCOMPARE(typed.text(QStringLiteral("PARABIRIMI")), QStringLiteral("TL"));
    QCOMPARE(typed.number(QStringLiteral("KDV")), 18.0);
    QCOMPARE(typed.number(QStringLiteral("SATISFIYATI1")), 0.0);
    QVERIFY(w.lbl_kdvlifiyat->text().isEmpty());
    QVERIFY(w.lbl_kalan2miktar->text().isEmpty());
}

// Covers two ways to start a new card: with the automatic code, where the code is the card's own
// key, and with quick entry, where the boxes are taken over from the card that is current in the
// list.
void TestStockCard::newCardDefaults_fromParametersAutoCodeAndQuickEntry()
{
    Fixture f;
    f.grant(QStringLiteral("stok"), kAllButFull);
    QStringList params;
    // Starts from the defined default of each position, so that the window differs from its normal
    // state in the one value changed below.
    for (const auto& d : StockCardParameters::definitions()) params << d.defaultValue;
    params[34] = QStringLiteral("E");  // 35: "Oto. Kod" starts ticked
    f.parameters(QStringLiteral("stok"), params);
    const qint64 source = f.addCard({"KAYNAK", "Kaynak Kart", 9.0});

    Tfrm_stok_girisi w(f.session, f.messages);
    w.FormShow();
    QVERIFY(w.CheckBox_otokod->isChecked());
    QVERIFY(w.btn_yeniClick());
    const StockCard typed = w.readControls();
    // The key is already drawn when the new card opens, so it can serve as the code before
    // anything is saved. The stored code is checked against the same key after the save.
    QCOMPARE(typed.text(QStringLiteral("STOKNO")), QString::number(typed.key));
    QCOMPARE(typed.text(QStringLiteral("BIRIM")), QStringLiteral("Adet"));
    QCOMPARE(typed.text(QStringLiteral("PARABIRIMI")), QStringLiteral("TL"));
    QCOMPARE(typed.number(QStringLiteral("KDV")), 18.0);
    QCOMPARE(typed.number(QStringLiteral("SATISFIYATI1")), 0.0);
    w.fields().setText(QStringLiteral("MALZEMEADI"), QStringLiteral("Otomatik Kodlu"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(f.scalar(QStringLiteral("select stokno from stok where kayit_no = :k"), {{"k", typed.key}}).toString(),
             QString::number(typed.key));

    // Quick entry repeats the current card's code, so the save refuses it until it is changed.
    w.dataset().locate(QStringLiteral("KAYIT_NO"), source);
    // Quick entry copies from the current row, so the list was placed on the source card first.
    // After the earlier save the current row may be another card.
    w.CheckBox_hizli->setChecked(true);
    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.fields().text(QStringLiteral("STOKNO")), QStringLiteral("KAYNAK"));
    QCOMPARE(w.fields().text(QStringLiteral("MARKA")), QStringLiteral("MRK"));
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(f.messages.last(), stocktext::kCodeUsed);
    w.fields().setText(QStringLiteral("STOKNO"), QStringLiteral("KAYNAK-2"));
    QVERIFY(w.btn_kaydetClick());
    // The maker was not typed, so finding URT on the new card shows that the copied boxes were
    // saved too, and not merely shown.
    QCOMPARE(f.scalar(QStringLiteral("select uretici from stok where stokno = 'KAYNAK-2'")).toString(),
             QStringLiteral("URT"));
}

// The number added is the count of the company's codes that contain the text, plus one; it is not
// the highest ending in use. ABC1, ABC2, XABC and ABC contain ABC, and AB-C does not, so the
// answer is ABC5.
void TestStockCard::nextCode_countsCodesContainingTheText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four cards contain ABC") << "ABC"
                                            << "ABC5";
    QTest::newRow("none") << "XYZ"
                          << "XYZ1";
    // Taken as a wildcard, the percent sign would match the six codes of the company and give %7.
    QTest::newRow("percent is no wildcard") << "%"
                                            << "%1";
    // As a wildcard the underscore would stand for the B in four of the codes and give A_C5.
    QTest::newRow("underscore is no wildcard") << "A_C"
                                               << "A_C1";
    // The typed apostrophe becomes the back-quote used in stored texts. One card, O`1, contains
    // the result, so 2 is appended to O`1 and gives O`12.
    QTest::newRow("apostrophe as stored") << "O'1"
                                          << "O`12";
    QTest::newRow("empty") << ""
                           << "";
}

void TestStockCard::nextCode_countsCodesContainingTheText()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Fixture f;
    for (const char* c : {"ABC1", "ABC2", "XABC", "ABC", "AB-C"}) f.addCard({QString::fromLatin1(c), "x"});
    f.addCard({"O`1", "x"});
    f.addCard({"ABC9", "x", 0.0, kOther});
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    ctx.rights = shell::Rights::full();
    QCOMPARE(StockCardService(f.db, f.tr, ctx).nextCode(typed), expected);
}

// Position 12 switches copying on and position 13 names the company that is copied into. A card
// saved in that very company gets no second row.
void TestStockCard::newCardCopiedIntoOtherCompany_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QStringList>("copyParams");  // 12, 13, 14
    QTest::addColumn<int>("copies");
    QTest::newRow("A with 1, B, A: copied into B") << "A" << QStringList{"1", "B", "A"} << 1;
    QTest::newRow("saving in B copies nothing") << "B" << QStringList{"1", "B", "A"} << 0;
    QTest::newRow("switch off") << "A" << QStringList{"0", "B", "A"} << 0;
    QTest::newRow("target is the company itself") << "A" << QStringList{"1", "A", "A"} << 0;
}

void TestStockCard::newCardCopiedIntoOtherCompany()
{
    QFETCH(QString, company);
    QFETCH(QStringList, copyParams);
    QFETCH(int, copies);
    Fixture f;
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    // The service takes the company of a card from the login context, so changing this copy of it
    // is enough to save as company A or B.
    ctx.login.aktifsirketkodu = company;
    ctx.rights = shell::Rights::full();
    ctx.params.setValue(12, copyParams[0]);
    ctx.params.setValue(13, copyParams[1]);
    ctx.params.setValue(14, copyParams[2]);
    StockCardService service(f.db, f.tr, ctx);
    StockCard card;
    QVERIFY(service.newCard({}, card).done());
    // Values are set as a user types them: "12,50" has a decimal comma and has to arrive in the
    // table as 12.5.
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{{"STOKNO", "K1"},
                                                                                      {"MALZEMEADI", "Kalem"},
                                                                                      {"BIRIM", "Adet"},
                                                                                      {"BIRIMCARPANI", "1"},
                                                                                      {"PARABIRIMI", "TL"},
                                                                                      {"SATISFIYATI1", "12,50"},
                                                                                      {"ALISFIYATI2", "7"},
                                                                                      {"STOKACILISMIKTARI", "3"}})
        card.set(QString::fromLatin1(c), v);
    QVERIFY(service.save(card, true).done());
    // The company the card was not saved in. For a card saved in A it is the place where the copy
    // should appear; for one saved in B it is A, which has to stay empty.
    const QString other = company == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from stok where sirketkodu = :s"), {{"s", other}}).toInt(),
             copies);
    if (copies) {
        Query q(f.db, f.tr);
        q.prepare(
            QStringLiteral("select stokno, satisfiyati1, alisfiyati2, kalanstokmiktari, kayit_no from stok "
                           "where sirketkodu = 'B'"));
        q.execute();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("K1"));
        QCOMPARE(q.value(1).toDouble(), 12.5);
        QCOMPARE(q.value(2).toDouble(), 7.0);
        // The opening quantity of 3 has no movements behind it, so the copy has gone through the
        // same count as the first card: 3 + 0 - 0 = 3.
        QCOMPARE(q.value(3).toDouble(), 3.0);
        // The copy needs a key of its own; code and prices are shared between the two rows, the
        // key is not.
        QVERIFY(q.value(4).toLongLong() != card.key);
        q.close();
    }
}

// The card and its copy stand or fall together: when the copy cannot be written, the card of
// company A has to go as well.
void TestStockCard::failedCopy_leavesNoCardAtAll()
{
    Fixture f;
    // The copy into company B fails halfway through the save.
    f.db.executeImmediate(f.tr, QStringLiteral("create exception copy_failed 'copy failed'"));
    // The trigger lets rows of company A through and raises an error for company B, so the first
    // insert of the save works and the second one fails.
    f.db.executeImmediate(f.tr, QStringLiteral("create trigger stok_fail for stok before insert as begin if "
                                               "(new.sirketkodu = 'B') then exception copy_failed; end"));
    // Firebird puts a new exception or trigger into force when its transaction commits, so without
    // this the save below would run with no trigger in place.
    f.tr.commitWrites();
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    ctx.login.aktifsirketkodu = QStringLiteral("A");
    ctx.rights = shell::Rights::full();
    ctx.params.setValue(12, QStringLiteral("1"));
    ctx.params.setValue(13, QStringLiteral("B"));
    ctx.params.setValue(14, QStringLiteral("A"));
    StockCardService service(f.db, f.tr, ctx);
    StockCard card;
    QVERIFY(service.newCard({}, card).done());
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"STOKNO", "K1"}, {"MALZEMEADI", "Kalem"}, {"BIRIM", "Adet"}, {"BIRIMCARPANI", "1"}, {"PARABIRIMI", "TL"}})
        card.set(QString::fromLatin1(c), v);
    // The flag makes the test fail when save returns normally. The handler takes std::exception
    // because the kind of error is not the point here; that it reaches the caller is.
    bool failed = false;
    try {
        service.save(card, true);
    } catch (const std::exception&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from stok")).toInt(), 0);
}

// A changed card needs its key and the columns to change, with no newCard before it. The save
// ignores the code and the remaining quantity handed to it and counts the totals from the ledger
// again.
void TestStockCard::changedCard_keepsCodeAndCacheAndIsRecounted()
{
    Fixture f;
    // The planted 999 contradicts the ledger on purpose. If it were still there after the save,
    // the recount would not have run.
    const qint64 key = f.addCard({"K1", "Kalem", 10.0, kCompany, 999.0});
    f.movement(QStringLiteral("K1"), QStringLiteral("GİRİŞ"), 5.0, QStringLiteral("D1"));
    f.movement(QStringLiteral("K1"), QStringLiteral("ÇIKIŞ"), 2.0, QStringLiteral("D1"));
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    ctx.rights = shell::Rights::full();
    StockCard card;
    card.key = key;
    card.set(QStringLiteral("STOKNO"), QStringLiteral("BAŞKA"));        // the code box is closed while changing
    card.set(QStringLiteral("KALANSTOKMIKTARI"), QStringLiteral("1"));  // shown, not written
    card.set(QStringLiteral("MALZEMEADI"), QStringLiteral("Kurşun Kalem"));
    card.set(QStringLiteral("BARKODKODU"), QStringLiteral("111"));
    QVERIFY(StockCardService(f.db, f.tr, ctx).save(card, false).done());
    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select stokno, malzemeadi, kalanstokmiktari, toplamgirismiktari, toplamcikismiktari "
                       "from stok where kayit_no = :k"));
    q.bind(QStringLiteral("k"), key);
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("K1"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Kurşun Kalem"));
    // Entries of 5 less exits of 2. The result is neither the planted 999 nor the 1 set in the
    // card.
    QCOMPARE(q.value(2).toDouble(), 3.0);
    QCOMPARE(q.value(3).toDouble(), 5.0);
    QCOMPARE(q.value(4).toDouble(), 2.0);
    q.close();

    // A changed card may not take the barcode another card holds.
    const qint64 other = f.addCard({"K2", "Silgi", 1.0});
    StockCard second;
    second.key = other;
    // K1 has just taken 111, and this one holder is enough for the change to be refused.
    second.set(QStringLiteral("BARKODKODU"), QStringLiteral("111"));
    const shell::RecordOutcome refused = StockCardService(f.db, f.tr, ctx).save(second, false);
    QVERIFY(!refused.done());
    QCOMPARE(refused.message, stocktext::kBarcodeUsed);
}

// The card's boxes showed every figure but prices in its plain form: a VAT
// rate "39,8", a weight "0,2352941176", an average "4250". Each shows by what
// its column holds now; a box nobody typed in gives back the stored value,
// never the places it was shown with.
void TestStockCard::cardBoxes_showFiguresByKindAndKeepWhatNobodyTyped_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a VAT rate") << "KDV" << 39.8 << "39,80";
    // 0.2352941176 rounds to 0,2353. Reading the shown text back would make the weight about
    // 0.0000059 larger on a save in which nobody touched it.
    QTest::newRow("a weight past four places") << "BIRIMAGIRLIK" << 0.2352941176 << "0,2353";
    QTest::newRow("a count of days") << "ALISVADEGUN" << 30.0 << "30";
    // Amounts get a dot between the thousands and a comma before two decimals.
    QTest::newRow("an amount") << "ORTSATISTUTARI" << 4250.0 << "4.250,00";
}

// Works on the form fields alone, on a bare page without a database. fill puts a stored row into
// the boxes and read collects them again.
void TestStockCard::cardBoxes_showFiguresByKindAndKeepWhatNobodyTyped()
{
    QFETCH(QString, column);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QWidget page;
    // The layout is a child of the page, which owns it, and fields is declared after the page and
    // so is destroyed before it.
    auto* grid = new QGridLayout(&page);
    StockFormFields fields(stockCards());
    QVERIFY(fields.add(grid, 0, 0, column));
    RecordValues row;
    row.set(column, stored);
    fields.fill(row);
    QCOMPARE(fields.text(column), shown);
    // An untouched box gives back the QVariant it was filled with, still a double with its full
    // precision.
    QCOMPARE(fields.read({}).values.value(column), QVariant(stored));
    // What the user typed is what is read.
    fields.setText(column, QStringLiteral("7,5"));
    // A typed value comes back as the text itself. It is turned into a number later, at the save,
    // which is where "on iki" is refused.
    QCOMPARE(fields.read({}).values.value(column), QVariant(QStringLiteral("7,5")));
}

void TestStockCard::deleteCard_refusedWhileLedgerRowsRemain()
{
    // Declared before the fixture, so the folder outlives the session that is pointed at it.
    QTemporaryDir folder;
    Fixture f;
    f.session.ctx.programyolu = folder.path();
    // The log file is made empty beforehand, so that what it holds at the end can only come from
    // the deletion below.
    QFile log(QDir(folder.path()).filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    const qint64 moved = f.addCard({"K1", "Kalem", 1.0});
    const qint64 plain = f.addCard({"K2", "Silgi", 1.0});
    // A single ledger row with no warehouse is enough to keep K1 from being deleted.
    f.movement(QStringLiteral("K1"), QStringLiteral("GİRİŞ"), 1.0, {});
    StockCardContext ctx;
    ctx.login = f.session.ctx;
    ctx.rights = shell::Rights::full();
    StockCardService service(f.db, f.tr, ctx);
    QCOMPARE(service.remove(moved).message, stocktext::kHasMovements);
    QVERIFY(service.remove(plain).done());
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from stok")).toInt(), 1);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The pieces looked for, user, code, name, brand and group, are plain ASCII, so Latin-1
    // decoding is enough here.
    const QString line = QString::fromLatin1(log.readAll());
    QVERIFY2(line.contains(QStringLiteral("----ZUL----")) && line.contains(QStringLiteral("K2----Silgi----MRK----GRP")),
             qPrintable(line));
    ctx.rights = shell::Rights{};
    // The card still has its movement, yet the answer is the refusal for rights, so rights are
    // checked before the ledger.
    QCOMPARE(StockCardService(f.db, f.tr, ctx).remove(moved).message, shell::refusal::kNotAuthorised);
}

// Position 32 holds the column and 34 the direction. A text that is not in the column list falls
// back to KAYIT_NO, but the direction is kept: "upper(stokno)" with H gives stok.KAYIT_NO without
// desc. An empty direction counts as descending.
void TestStockCard::listOrder_comesFromAFixedColumnList_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("descending");
    QTest::addColumn<QString>("order");
    QTest::newRow("defaults") << ""
                              << ""
                              << "stok.KAYIT_NO desc";
    QTest::newRow("name ascending") << "malzemeadi"
                                    << "H"
                                    << "stok.MALZEMEADI";
    QTest::newRow("statement text") << "kayit_no; delete from stok"
                                    << "E"
                                    << "stok.KAYIT_NO desc";
    QTest::newRow("expression") << "upper(stokno)"
                                << "H"
                                << "stok.KAYIT_NO";
}

void TestStockCard::listOrder_comesFromAFixedColumnList()
{
    QFETCH(QString, column);
    QFETCH(QString, descending);
    QFETCH(QString, order);
    StockCardParameters p;
    p.setValue(32, column);
    p.setValue(34, descending);
    // The clause is checked as text first; opening the list further down shows that the database
    // accepts it and that both cards are still there.
    QCOMPARE(p.orderBy(), order);
    Fixture f;
    f.addCard({"A", "Bir"});
    f.addCard({"B", "Ayna"});
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    ctx.params = p;
    Dataset ds(f.db, f.tr);
    StockCardService::cardList(ctx).openIn(ds);
    QCOMPARE(ds.rowCount(), 2);
}

// The rights leave out DEGISTIRME on purpose: the user may open, create and save, but may not
// change a stored card.
void TestStockCard::cardWindow_lockedSaveRefusedAndChangeNeedsRight()
{
    Fixture f;
    f.grant(QStringLiteral("stok"), {"KAYIT", "YENIKAYIT", "FORMGIRISI"});
    f.addCard({"K1", "Kalem", 3.0});
    Tfrm_stok_girisi w(f.session, f.messages);
    w.FormShow();
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(f.messages.last(), stocktext::kSaveWhileLocked);
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);
    QVERIFY(w.btn_yeniClick());
    QCOMPARE(w.statusText(), stocktext::kNewText);
    // The user still has no right to change cards, yet the message is about the unsaved card, so
    // an open edit is looked at before the rights.
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(f.messages.last(), QStringLiteral("Önce İşlemi Kaydetmelisiniz ! "));
    QVERIFY(w.btn_iptalClick());
    // Cancelling throws the new card away and fills the boxes from the current row of the list
    // again.
    QCOMPARE(w.fields().text(QStringLiteral("STOKNO")), QStringLiteral("K1"));
    // Price with VAT: 3 x 1.18 = 3.54, shown with a decimal comma.
    QCOMPARE(w.lbl_kdvlifiyat->text(), QStringLiteral("3,54"));
}

// The stock code becomes part of a file name. A code with a slash, a backslash, a colon or two
// dots in a row gets no name at all, where stripping the signs would let two codes end up at the
// same file.
void TestStockCard::pictureNames_neverLeaveThePictureFolder_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("named");
    QTest::newRow("plain code") << "VİDA-10" << true;
    QTest::newRow("parent folder") << "/../../escape" << false;
    QTest::newRow("dots inside") << "A..B" << false;
    QTest::newRow("backslash parent") << "\\..\\..\\x" << false;
    QTest::newRow("sub folder") << "a/b" << false;
    QTest::newRow("drive") << "C:x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestStockCard::pictureNames_neverLeaveThePictureFolder()
{
    QFETCH(QString, code);
    QFETCH(bool, named);
    QTemporaryDir program;
    const StockPictures pictures(program.path());
    const QString card = pictures.cardPicture(code);
    const QString product = pictures.productPicture(code);
    QCOMPARE(!card.isEmpty(), named);
    QCOMPARE(!product.isEmpty(), named);
    if (named) {
        // Both sides are compared as absolute folders. The added /x is a dummy file name, so that
        // the folder itself, and not its parent, is taken on the right side.
        QCOMPARE(QFileInfo(card).absolutePath(), QFileInfo(pictures.folder() + QStringLiteral("/x")).absolutePath());
        // The name is the code between a fixed beginning and end: VİDA-10 gives StokVİDA-10-1.jpg.
        QVERIFY(card.endsWith(QStringLiteral("Stok") + code + QStringLiteral("-1.jpg")));
    }
    QTemporaryDir source;
    // The picture to copy lies in a folder of its own, so that it does not show up among the files
    // counted under the program folder.
    const QString picture = QDir(source.path()).filePath(QStringLiteral("p.jpg"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three letters and no real image, so the replacement has to work without decoding what it
    // copies.
    file.write("jpg");
    file.close();
    QCOMPARE(pictures.replaceCardPicture(code, picture), named);
    // Nothing was written anywhere but into the picture folder.
    QStringList written;
    // Searches the whole tree below the program folder, so a file put into the wrong subfolder
    // would be counted as well.
    QDirIterator it(program.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) written << it.next();
    QCOMPARE(written.size(), named ? 1 : 0);
    // A code without a picture name shows the placeholder. For the plain code, shown has to find
    // the file that was just copied.
    QCOMPARE(pictures.shown(pictures.cardPicture(code)), named ? card : pictures.placeholder());
}

// Only http and https addresses are opened. File addresses, plain paths, mail and script schemes
// and an empty address are left alone.
void TestStockCard::storedAddress_opensOnlyAsWebPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.ornek.com.tr/urun/10" << true;
    QTest::newRow("http") << "http://ornek.com" << true;
    QTest::newRow("file url") << "file:///etc/passwd" << false;
    QTest::newRow("plain path") << "/usr/bin/xterm" << false;
    QTest::newRow("windows program") << "C:\\Windows\\system32\\cmd.exe" << false;
    QTest::newRow("mail") << "mailto:a@b.c" << false;
    QTest::newRow("script scheme") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
}

// Checks the rule twice: as a plain function on the address, and then through the window, where
// the address is read from the card's url2 column.
void TestStockCard::storedAddress_opensOnlyAsWebPage()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QCOMPARE(StockCardLinks::mayOpen(address), opened);
    Fixture f;
    f.grant(QStringLiteral("stok"), kAllButFull);
    const qint64 key = f.addCard({"K1", "Kalem"});
    Query::exec(f.db, f.tr, QStringLiteral("update stok set url2 = :u where kayit_no = :k"),
                {{"u", address.isEmpty() ? QVariant() : QVariant(address)}, {"k", key}});
    f.tr.commitWrites();
    Tfrm_stok_girisi w(f.session, f.messages);
    QStringList reached;
    // Takes the place of the real opening, so no browser starts, and notes what would have been
    // opened. For a refused address it must not be called at all, which the empty list at the end
    // shows.
    w.openAddress = [&reached](const QString& a) {
        reached << a;
        return true;
    };
    w.FormShow();
    QCOMPARE(w.urlDblClick(2), opened);
    QCOMPARE(reached, opened ? QStringList{address} : QStringList());
}

// In SQL a sum over nothing but nulls is null, and so is a difference with a null in it. Warehouse
// B has entries only and C exits only, so without zero in place of null both would lose their
// balance.
void TestStockCard::oneSidedMovements_nullSumsCountAsZero()
{
    Fixture f;
    f.addCard({"K1", "Kalem"});
    f.movement(QStringLiteral("K1"), QStringLiteral("GİRİŞ"), 10.0, QStringLiteral("A"));
    f.movement(QStringLiteral("K1"), QStringLiteral("ÇIKIŞ"), 4.0, QStringLiteral("A"));
    f.movement(QStringLiteral("K1"), QStringLiteral("GİRİŞ"), 7.0, QStringLiteral("B"));  // in only
    f.movement(QStringLiteral("K1"), QStringLiteral("ÇIKIŞ"), 2.0, QStringLiteral("C"));  // out only
    f.movement(QStringLiteral("K1"), QStringLiteral("GİRİŞ"), 1.0, {});                   // no warehouse
    f.movement(QStringLiteral("K1"), QStringLiteral("GİRİŞ"), 50.0, QStringLiteral("A"), kOther);
    Dataset ds(f.db, f.tr);
    StockPickerQuery::warehouses(kCompany, QStringLiteral("K1")).openIn(ds);
    QMap<QString, QList<double>> rows;
    // The key is the warehouse as text, so the movement without a warehouse is found under the
    // empty string. The three figures are entries, exits and their difference.
    for (int r = 0; r < ds.rowCount(); ++r)
        rows[ds.value(r, 0).toString()] = {ds.value(r, 1).toDouble(), ds.value(r, 2).toDouble(),
                                           ds.value(r, 3).toDouble()};
    QCOMPARE(rows.size(), 4);
    // Entries 10, exits 4, balance 6. The entry of 50 belongs to the other company; if it were
    // counted, the line would read 60, 4, 56.
    QCOMPARE(rows.value("A"), (QList<double>{10, 4, 6}));
    QCOMPARE(rows.value("B"), (QList<double>{7, 0, 7}));
    QCOMPARE(rows.value("C"), (QList<double>{0, 2, -2}));
    QCOMPARE(rows.value(""), (QList<double>{1, 0, 1}));

    // KALAN2MIKTAR over a ledger column filled only on the in rows.
    StockCardContext ctx;
    ctx.login = Fixture::context(f.t.folder());
    // Names the ledger column that is summed. Here it holds twice the quantity of each entry of
    // the company: 20 + 14 + 2 = 36.
    ctx.params.setValue(44, QStringLiteral("Ozelcarpan1"));
    ctx.params.setValue(45, QStringLiteral("E"));
    QCOMPARE(StockCardService(f.db, f.tr, ctx).kalan2Miktar(QStringLiteral("K1")).value_or(-1), 36.0);
    // A text that is no ledger column gives no value at all, so the caller gets an empty optional
    // instead of a statement built from the setting.
    ctx.params.setValue(44, QStringLiteral("girismiktar) from stok --"));
    QVERIFY(!StockCardService(f.db, f.tr, ctx).kalan2Miktar(QStringLiteral("K1")));
}

// ---------------------------------------------------------------- pickers

void TestStockCard::nameSearchAttempts_data()
{
    // A search makes up to three attempts and stops at the first that finds rows: the text in the
    // given case against the name as stored, then both folded to one case, then the folded text
    // anywhere in the name. The statements column counts the attempts that ran.
    QTest::addColumn<QString>("text");
    QTest::addColumn<LetterCase>("letterCase");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<int>("statements");
    QTest::addColumn<QStringList>("codes");  // in list order

    // Cards: K1 "VIDA UZUN", K2 "vida kısa", K3 "Vidalı somun", K4 "ÇELİK VİDA".
    QTest::newRow("caps off: names stored in lower case")
        << "vid" << LetterCase::Lower << false << 1 << QStringList{"K2"};
    // The search stops after K1, so K2 and K3 are not listed, although the folded comparison would
    // find them too.
    QTest::newRow("caps on: capitals as stored") << "VID" << LetterCase::Upper << false << 1 << QStringList{"K1"};
    // Vidalı begins with a capital, so "vidal" misses it at first; folded, both begin with VIDAL.
    QTest::newRow("caps off, only capitals and mixed: second attempt")
        << "vidal" << LetterCase::Lower << false << 2 << QStringList{"K3"};
    // Folding joins upper and lower case and the dotted and dotless capital I, but not Ç and C. So
    // "celik" does not find ÇELİK even in the third attempt, and the list ends empty.
    QTest::newRow("only inside a name: third attempt") << "celik" << LetterCase::Lower << false << 3 << QStringList();
    QTest::newRow("inside, dotted capital i: third attempt")
        << "lik v" << LetterCase::Lower << false << 3 << QStringList{"K4"};
    // Looking anywhere already in the first attempt finds "ida" in the two names that have it in
    // small letters, and the search ends there. VIDA UZUN would need folding.
    QTest::newRow("contains ticked") << "ida" << LetterCase::Lower << true << 1 << QStringList{"K3", "K2"};
}

void TestStockCard::nameSearchAttempts()
{
    QFETCH(QString, text);
    QFETCH(LetterCase, letterCase);
    QFETCH(bool, contains);
    QFETCH(int, statements);
    QFETCH(QStringList, codes);
    Fixture f;
    f.addCard({"K1", "VIDA UZUN"});
    f.addCard({"K2", "vida kısa"});
    f.addCard({"K3", "Vidalı somun"});
    f.addCard({"K4", "ÇELİK VİDA"});
    // Begins with "vid" in small letters, so it would appear in the first row of the table if the
    // search left its company.
    f.addCard({"X1", "vida dış", 0.0, kOther});
    StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), StockPickerKind::ByName);
    q.openFirstList();
    StockSearch s;
    s.text = text;
    s.firstAttempt = letterCase;
    s.contains = contains;
    QCOMPARE(q.search(s), statements);
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), codes);
    // Clearing the search text queries nothing and leaves the list.
    s.text.clear();
    // An empty text returns 0 attempts and leaves the dataset alone, so the rows of the search
    // before are still listed.
    QCOMPARE(q.search(s), 0);
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), codes);
}

void TestStockCard::nameSearch_foldedEqualsCapitalsWhenAllStoredInCapitals()
{
    // Typed in lower case, the folded search takes the plain begins-with on
    // the name when every name it could find is stored in capitals; the list
    // must be the folded comparison's, row for row, either way.
    Fixture f;
    f.addCard({"K1", "ŞEKER TOZ"});
    f.addCard({"K2", "Şeker küp"});
    f.addCard({"K3", "ŞEKERLEME"});
    f.addCard({"K4", "ÇAY RİZE"});
    f.addCard({"K5", "ÇAYDANLIK"});
    f.addCard({"K6", "ŞİŞE"});
    f.addCard({"X1", "ŞEKER KÜP", 0.0, kOther});
    // The yardstick: the folded comparison written out as one plain statement, in the order of the
    // name. The picker may take a shorter way, but its rows and their order have to equal these.
    const auto folded = [&f](const QString& text) {
        Query q(f.db, f.tr);
        q.prepare(
            QStringLiteral("select stokno from stok where sirketkodu = :s and replace(upper(malzemeadi), 'İ', "
                           "'I') starting with replace(upper(cast(:t as varchar(250))), 'İ', 'I') order by "
                           "malzemeadi"));
        q.bind(QStringLiteral("s"), kCompany);
        q.bind(QStringLiteral("t"), text);
        q.execute();
        QStringList codes;
        while (q.next()) codes << q.value(0).toString();
        return codes;
    };
    // Uses a new picker for each text, so that no list of an earlier search plays a part, and
    // returns the number of attempts together with the codes found.
    const auto search = [&f](const QString& text) {
        StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), StockPickerKind::ByName);
        StockSearch s;
        s.text = text;
        s.firstAttempt = LetterCase::Lower;
        const int statements = q.search(s);
        return std::pair{statements, column(q.t_stok(), QStringLiteral("STOKNO"))};
    };
    // A mixed-case name among those found, then every name in capitals.
    for (const bool allCapitals : {false, true}) {
        if (allCapitals) {
            Query::exec(f.db, f.tr, QStringLiteral("update stok set malzemeadi = 'ŞEKER KÜP' where stokno = 'K2'"));
            f.tr.commitWrites();
        }
        for (const QString& text : {QStringLiteral("şeker"), QStringLiteral("şekerl"), QStringLiteral("çay"),
                                    QStringLiteral("şi"), QStringLiteral("ŞEKER T"), QStringLiteral("zz")}) {
            const auto [statements, codes] = search(text);
            QCOMPARE(codes, folded(text));
            // None of the company's names begins with a small letter, so the first attempt, made
            // in lower case, finds nothing. Two attempts mean that the folded one found rows; "zz"
            // matches nowhere and runs all three.
            QCOMPARE(statements, codes.isEmpty() ? 3 : 2);
        }
    }
    // The order is that of the names: ŞEKER KÜP, ŞEKER TOZ, ŞEKERLEME, a blank coming before a
    // letter.
    QCOMPARE(search(QStringLiteral("şeker")).second, (QStringList{"K2", "K1", "K3"}));
}

// In the code picker "ab" is compared as AB with the codes as stored. The card ab-2 is therefore
// not found, and there is no second, folded attempt to bring it in.
void TestStockCard::codeSearch_upperCasesTheTextOnly()
{
    Fixture f;
    f.addCard({"AB-1", "x"});
    f.addCard({"ab-2", "x"});
    f.addCard({"XAB", "x"});
    StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), StockPickerKind::ByCode);
    StockSearch s;
    s.column = QStringLiteral("Stokno");
    s.text = QStringLiteral("ab");
    QCOMPARE(q.search(s), 1);
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), QStringList{"AB-1"});
    s.contains = true;
    q.search(s);
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), (QStringList{"AB-1", "XAB"}));
    // currentMatches wants the whole value of the current row, not its beginning: AB does not
    // match AB-1.
    QVERIFY(!q.currentMatches(QStringLiteral("Stokno"), QStringLiteral("AB")));
    QVERIFY(q.currentMatches(QStringLiteral("Stokno"), QStringLiteral("AB-1")));
}

// The search text is a value and the column a name from a fixed list. A text with quotes or SQL in
// it simply matches no name and uses up its attempts, while a column that is not on the list runs
// no statement.
void TestStockCard::searchText_isBoundAndColumnsFromFixedList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<int>("statements");
    QTest::addColumn<QStringList>("codes");
    // The apostrophe is changed to the back-quote that stored names use, so O'R finds O`REILLY.
    QTest::newRow("apostrophe finds the stored back-quote") << "O'R"
                                                            << "Malzemeadi" << false << 1 << QStringList{"K2"};
    QTest::newRow("injection begins with") << "' or 1=1 --"
                                           << "Malzemeadi" << false << 3 << QStringList();
    // Looking anywhere, the folded second attempt is the last (a third would repeat it).
    QTest::newRow("injection contains") << "%' or ''='"
                                        << "Malzemeadi" << true << 2 << QStringList();
    QTest::newRow("percent is a character") << "50%"
                                            << "Malzemeadi" << true << 1 << QStringList{"K1"};
    QTest::newRow("double quote") << "\""
                                  << "Malzemeadi" << true << 2 << QStringList();
    // A number column is searched by its text, so 18 finds the two cards by their VAT rate.
    QTest::newRow("number column as text") << "18"
                                           << "Kdv" << false << 1 << QStringList{"K1", "K2"};
    QTest::newRow("statement as column") << "A"
                                         << "malzemeadi; delete from stok" << false << 0 << QStringList();
    QTest::newRow("empty column entry") << "A"
                                        << "" << false << 0 << QStringList();
    QTest::newRow("no column of the card") << "A"
                                           << "Miktar" << false << 0 << QStringList();
}

void TestStockCard::searchText_isBoundAndColumnsFromFixedList()
{
    QFETCH(QString, text);
    // This local hides the helper function of the same name, so the call further down has to be
    // written as tst_stockcard::column.
    QFETCH(QString, column);
    QFETCH(bool, contains);
    QFETCH(int, statements);
    QFETCH(QStringList, codes);
    Fixture f;
    f.addCard({"K1", "KAMPANYA 50% İNDİRİM"});
    f.addCard({"K2", "O`REILLY KİTAP"});
    StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), StockPickerKind::ByName);
    q.openFirstList();
    // Kept to show that a search with an unknown column leaves the list's statement exactly as it
    // was, and not just its rows.
    const QString sql = q.t_stok().sql();
    StockSearch s;
    s.text = text;
    s.column = column;
    s.contains = contains;
    s.firstAttempt = LetterCase::Upper;
    QCOMPARE(q.search(s), statements);
    if (statements == 0)
        QCOMPARE(q.t_stok().sql(), sql);
    else
        QCOMPARE(tst_stockcard::column(q.t_stok(), QStringLiteral("STOKNO")), codes);
    // Sorting and filtering take their column from a fixed list too, and report an unknown one by
    // returning false.
    QVERIFY(!q.sortBy(QStringLiteral("stokno desc")));
    QVERIFY(!q.filter({}, QStringLiteral("1; drop table stok")));
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from stok")).toInt(), 2);
}

// A filter and a typed search treat the stock type differently: the filter narrows by it, the
// search passes over it but still keeps to the brand.
void TestStockCard::filters_includeTypeAndIgnoreSearchText()
{
    Fixture f;
    f.addCard({"K1", "A"});
    f.addCard({"K2", "B"});
    // K2 now differs from K1 in both type and brand, so each filter can be seen to act on its own.
    Query::exec(f.db, f.tr, QStringLiteral("update stok set stokturu = 'MAMÜL', marka = 'Y' where stokno = 'K2'"));
    f.tr.commitWrites();
    StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), StockPickerKind::ByName);
    StockFilters filters;
    filters.stokturu = QStringLiteral("HAMMADDE");
    QVERIFY(q.filter(filters, QStringLiteral("Malzemeadi")));
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), QStringList{"K1"});
    // The typed search ignores the type but keeps the brand.
    StockSearch s;
    s.text = QStringLiteral("B");
    s.firstAttempt = LetterCase::Upper;
    s.filters = filters;
    QCOMPARE(q.search(s), 1);
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), QStringList{"K2"});
    // K2 carries the brand Y, so the same text finds nothing once the search is held to MRK.
    s.filters.marka = QStringLiteral("MRK");
    q.search(s);
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), QStringList());
    // Neither card has a ledger row, and both are still listed, so cards without sales are not
    // dropped from the best sellers.
    q.bestSellers();
    QCOMPARE(q.t_stok().rowCount(), 2);
}

// Measures how the search reads the table, because a list of three cards would look right even if
// the server went through the whole table for each key pressed.
void TestStockCard::beginsWithSearch_over50000Cards_readsByIndexAndFetchesOneBatch()
{
    Fixture f;
    // One block runs on the server, which spares 50000 separate inserts over the connection. The
    // codes are S00000 to S49999 and the names carry the same number, padded to five digits.
    f.db.executeImmediate(
        f.tr, QStringLiteral("execute block as declare i integer = 0; begin while (i < 50000) do begin "
                             "insert into stok (kayit_no, sirketkodu, stokno, malzemeadi) values "
                             "(gen_id(AUTOINCSTOK, 1), '01', 'S' || lpad(:i, 5, '0'), 'CIVATA ' || lpad(:i, 5, '0')); "
                             "i = i + 1; end end"));
    f.tr.commitWrites();
    for (const StockPickerKind kind : {StockPickerKind::ByName, StockPickerKind::ByCode}) {
        StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), kind);
        StockSearch s;
        s.column = kind == StockPickerKind::ByName ? QStringLiteral("Malzemeadi") : QStringLiteral("Stokno");
        s.text = kind == StockPickerKind::ByName ? QStringLiteral("CIVATA 1") : QStringLiteral("S1");
        s.firstAttempt = LetterCase::Upper;
        s.firstFifty = false;  // the whole result, fetched as the grid scrolls
        int statements = 0;
        // Counts the reads of STOK made while the search runs. Opening the picker and reading the
        // result stay outside the measured part.
        const test::TableReads reads = test::readsOf(f.db, QStringLiteral("STOK"), [&] { statements = q.search(s); });
        QCOMPARE(statements, 1);
        // A sequential read would mean that the server walked through the table instead of using
        // an index.
        QCOMPARE(reads.sequential, 0);
        // CIVATA 1 and S1 each match the numbers 10000 to 19999, which is 10000 cards, so more
        // indexed reads than that would mean touching cards that do not match.
        QVERIFY2(reads.indexed <= 10000, qPrintable(QString::number(reads.indexed)));
        QVERIFY(!q.t_stok().isAllFetched());
        // Far more rows match than are loaded: the first batch has some rows but at most 200, and
        // the rest waits until the grid asks for it. This must be checked before a call to
        // column(), which fetches everything.
        QVERIFY2(q.t_stok().rowCount() > 0 && q.t_stok().rowCount() <= 200,
                 qPrintable(QString::number(q.t_stok().rowCount())));
    }
    // Typed in lower case (Caps Lock off) the first attempt finds nothing and
    // the folded second one is served by the folded-name index too.
    StockPickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), StockPickerKind::ByName);
    StockSearch s;
    s.column = QStringLiteral("Malzemeadi");
    s.text = QStringLiteral("civata 49999");
    s.firstAttempt = LetterCase::Lower;
    int statements = 0;
    const test::TableReads reads = test::readsOf(f.db, QStringLiteral("STOK"), [&] { statements = q.search(s); });
    QCOMPARE(statements, 2);
    QCOMPARE(reads.sequential, 0);
    // One card matches this text, so a small number of reads shows that the folded attempt goes
    // straight to it as well.
    QVERIFY2(reads.indexed <= 100, qPrintable(QString::number(reads.indexed)));
    QCOMPARE(column(q.t_stok(), QStringLiteral("STOKNO")), QStringList{QStringLiteral("S49999")});
}

// A minimum above 0 decides before the sign does: -2 with a minimum of 10 is LightGrey, not Pink.
// Without a minimum, be it 0 or null, the sign chooses the colour. An empty quantity is not
// coloured, although it would read as 0.
void TestStockCard::remainingColours_data()
{
    QTest::addColumn<StockPickerKind>("kind");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<RemainingColour>("colour");
    const auto n = StockPickerKind::ByName;
    const auto c = StockPickerKind::ByCode;
    QTest::newRow("name: below minimum") << n << QVariant(4.0) << QVariant(10.0) << RemainingColour::LightGrey;
    QTest::newRow("name: above minimum") << n << QVariant(15.0) << QVariant(10.0) << RemainingColour::Lavender;
    QTest::newRow("name: negative under a minimum")
        << n << QVariant(-2.0) << QVariant(10.0) << RemainingColour::LightGrey;
    QTest::newRow("name: zero, no minimum") << n << QVariant(0.0) << QVariant(0.0) << RemainingColour::GreyText;
    QTest::newRow("name: negative, no minimum") << n << QVariant(-2.0) << QVariant() << RemainingColour::Pink;
    // Exactly at the minimum is neither below nor above it and stays uncoloured.
    QTest::newRow("name: at the minimum") << n << QVariant(10.0) << QVariant(10.0) << RemainingColour::None;
    QTest::newRow("name: empty cell") << n << QVariant() << QVariant(10.0) << RemainingColour::None;
    QTest::newRow("code: below minimum") << c << QVariant(3.0) << QVariant(5.0) << RemainingColour::Olive;
    QTest::newRow("code: negative under a minimum") << c << QVariant(-1.0) << QVariant(5.0) << RemainingColour::Olive;
    QTest::newRow("code: positive, no minimum") << c << QVariant(7.0) << QVariant(0.0) << RemainingColour::Blue;
    QTest::newRow("code: zero, empty minimum") << c << QVariant(0.0) << QVariant() << RemainingColour::DarkShadow;
    // Here the two pickers differ: a quantity above its minimum is Lavender in the name picker and
    // has no colour in the code picker.
    QTest::newRow("code: above minimum") << c << QVariant(9.0) << QVariant(5.0) << RemainingColour::None;
    QTest::newRow("code: negative, no minimum") << c << QVariant(-1.0) << QVariant() << RemainingColour::Red;
}

void TestStockCard::remainingColours()
{
    QFETCH(StockPickerKind, kind);
    QFETCH(QVariant, quantity);
    QFETCH(QVariant, minimum);
    QFETCH(RemainingColour, colour);
    QCOMPARE(StockPickerQuery::remainingColour(kind, quantity, minimum), colour);
}

// The lines reach the document in key order, whatever order the rows were clicked in. The keys are
// given explicitly, so the expected lines are known in advance.
void TestStockCard::transferByName_addsLinesInKeyOrder_records30_7_12()
{
    Fixture f;
    for (qint64 key = 1; key <= 40; ++key)
        f.addCard({QStringLiteral("S%1").arg(key), QStringLiteral("Stok %1").arg(key), 10.0 * key}, key);
    OpenDocuments open;
    RecordingDocument invoice(DocumentKind::Invoice);
    open.registerWindow(&invoice);

    Tfrm_stokadi_arama picker(f.session, f.messages);
    picker.openDocuments = &open;
    picker.stokaktarimhedefi = QStringLiteral("fatura");
    picker.FormShow();
    Dataset& list = picker.t_stok();
    // The current row is set apart from the selection. It is the row the picker has to return to
    // once the list has been narrowed to the transferred cards.
    list.setCurrentRow(rowOfKey(list, 12));
    selectInOrder(picker.grid, {rowOfKey(list, 30), rowOfKey(list, 7), rowOfKey(list, 12)});
    picker.SpeedButton2Click();

    QCOMPARE(invoice.received.size(), size_t(3));
    // The rows were selected as 30, 7, 12 and have to arrive as 7, 12, 30. Names, codes and prices
    // are derived from the key, so a mix-up between lines would show.
    const QList<qint64> keys{7, 12, 30};
    for (int i = 0; i < 3; ++i) {
        const PickedStock& line = invoice.received.at(i);
        QCOMPARE(line.kayitNo, keys[i]);
        QCOMPARE(line.STOKKODU, QStringLiteral("S%1").arg(keys[i]));
        QCOMPARE(line.STOKADI, QStringLiteral("Stok %1").arg(keys[i]));
        QCOMPARE(line.MIKTAR, 1.0);
        QCOMPARE(line.TUTAR, 10.0 * keys[i]);  // SATISFIYATI1
        QCOMPARE(line.KDVORANI, 18.0);
        // addCard stores half of the sale price as the purchase price, so 10 x key becomes 5 x
        // key. value_or(-1) makes an absent value fail the comparison instead of raising an error.
        QCOMPARE(line.ALISBIRIMFIYATI.value_or(-1), 5.0 * keys[i]);
        QCOMPARE(line.ISKONTOORANI.value_or(-1), 5.0);
        QCOMPARE(line.KARORANI.value_or(-1), 25.0);
        QCOMPARE(line.MODEL.value_or(QString()), QStringLiteral("MDL"));
        QCOMPARE(line.STOKTURU.value_or(QString()), QStringLiteral("HAMMADDE"));
        QCOMPARE(line.OTV.value_or(-1), 2.0);
    }
    // The list now shows only the three, and stays on the remembered row.
    QCOMPARE(column(list, QStringLiteral("KAYIT_NO")), (QStringList{"7", "12", "30"}));
    QCOMPARE(list.asInteger(QStringLiteral("KAYIT_NO")), qint64(12));
    QVERIFY(f.messages.shown.isEmpty());
    // "&Evet" still returns the current row as a single choice.
    QCOMPARE(picker.resultFor(QDialog::Accepted), QStringLiteral("12"));
    // A closed picker returns "-1", which cannot be taken for the key of a card.
    QCOMPARE(picker.resultFor(QDialog::Rejected), QStringLiteral("-1"));
}

// With CheckBox2 ticked the quantity is asked for line by line, and the lines handed over before a
// wrong answer are kept.
void TestStockCard::transferByName_askedQuantitiesAndANonNumberStops()
{
    Fixture f;
    for (qint64 key = 1; key <= 4; ++key) f.addCard({QStringLiteral("S%1").arg(key), QStringLiteral("Stok"), 1.0}, key);
    OpenDocuments open;
    RecordingDocument order(DocumentKind::Order);
    RecordingDocument materials(DocumentKind::MaterialList);
    open.registerWindow(&order);
    open.registerWindow(&materials);

    Tfrm_stokadi_arama picker(f.session, f.messages);
    picker.openDocuments = &open;
    picker.CheckBox2->setChecked(true);
    QStringList answers{"3", "2,5", "iki", "7"};
    // Takes the place of the question to the user. Each call uses up one answer, so the length of
    // the list shows afterwards how often it was asked.
    picker.askQuantity = [&answers](const RecordValues&) { return answers.takeFirst(); };
    picker.FormShow();
    // The target is set after the window has opened, so it has to be read at the moment of the
    // transfer.
    picker.stokaktarimhedefi = QStringLiteral("siparis");
    selectInOrder(picker.grid, {0, 1, 2, 3});
    picker.SpeedButton2Click();
    // The third quantity is no number: the transfer stops there, the two before stay.
    QCOMPARE(order.received.size(), size_t(2));
    QCOMPARE(order.received[0].MIKTAR, 3.0);
    // The answer "2,5" is read with a decimal comma.
    QCOMPARE(order.received[1].MIKTAR, 2.5);
    QVERIFY(!order.received[0].MODEL.has_value());  // the order takes no model, colour or type
    QVERIFY(order.received[0].BARKODKODU.has_value());
    QVERIFY(f.messages.last().contains(QStringLiteral("iki")));

    // The material list is never asked and always takes 1.
    picker.stokaktarimhedefi = QStringLiteral("MALZEME LİSTESİ");
    // Filled with nines so that a question would show twice: the quantity would be 9 and the list
    // shorter than 4.
    answers = QStringList{"9", "9", "9", "9"};
    selectInOrder(picker.grid, {0, 1});
    picker.SpeedButton2Click();
    QCOMPARE(materials.received.size(), size_t(2));
    QCOMPARE(materials.received[0].MIKTAR, 1.0);
    QVERIFY(!materials.received[0].OTV.has_value());
    QCOMPARE(answers.size(), 4);
}

// The target is looked up by its key when the transfer runs. If no open window belongs to the key,
// the list is narrowed to the selected cards and no line is sent.
void TestStockCard::transfer_neverReachesAClosedOrUnservedDocument()
{
    Fixture f;
    for (qint64 key = 1; key <= 3; ++key) f.addCard({QStringLiteral("S%1").arg(key), QStringLiteral("Stok"), 1.0}, key);
    OpenDocuments open;
    RecordingDocument invoice(DocumentKind::Invoice);
    open.registerWindow(&invoice);
    open.unregisterWindow(&invoice);  // the invoice window has closed since the key was set
    QVERIFY(!open.find(QStringLiteral("fatura")));

    Tfrm_stokadi_arama picker(f.session, f.messages);
    picker.openDocuments = &open;
    picker.stokaktarimhedefi = QStringLiteral("fatura");
    picker.FormShow();
    selectInOrder(picker.grid, {2, 0});
    picker.SpeedButton2Click();
    QVERIFY(invoice.received.empty());
    // Rows 2 and 0 were chosen, which are the keys 3 and 1, and the narrowed list shows them in
    // key order.
    QCOMPARE(column(picker.t_stok(), QStringLiteral("KAYIT_NO")), (QStringList{"1", "3"}));

    // An unserved key only narrows the list.
    RecordingDocument note(DocumentKind::DeliveryNote);
    open.registerWindow(&note);
    picker.stokaktarimhedefi = QStringLiteral("otel");
    // Row 1 of the list already narrowed to the keys 1 and 3, hence key 3 below.
    selectInOrder(picker.grid, {1});
    picker.SpeedButton2Click();
    QVERIFY(note.received.empty());
    QCOMPARE(column(picker.t_stok(), QStringLiteral("KAYIT_NO")), QStringList{"3"});
    // No selection: nothing at all.
    picker.stokaktarimhedefi = QStringLiteral("irsaliye");
    // A matching window is open for this key, so the empty selection is the one reason why nothing
    // arrives.
    picker.grid->view()->selectionModel()->clearSelection();
    picker.SpeedButton2Click();
    QVERIFY(note.received.empty());
}

// The code picker differs from the name picker in three ways seen here: lines go in list order
// instead of key order, the optional fields stay empty, and the list is not narrowed afterwards.
void TestStockCard::transferByCode_listOrderShortFieldsAndStays()
{
    Fixture f;
    for (qint64 key = 1; key <= 5; ++key)
        f.addCard({QStringLiteral("S%1").arg(key), QStringLiteral("Stok %1").arg(key), 2.0 * key}, key);
    OpenDocuments open;
    RecordingDocument note(DocumentKind::DeliveryNote);
    open.registerWindow(&note);
    Tfrm_stokkodu_arama picker(f.session, f.messages);
    picker.openDocuments = &open;
    picker.stokaktarimhedefi = QStringLiteral("irsaliye");
    picker.FormShow();
    // The list reads under the code picker's own short headings.
    QStringList headings;
    const QAbstractItemModel* model = picker.grid->view()->model();
    for (int c = 0; c < model->columnCount(); ++c) headings << model->headerData(c, Qt::Horizontal).toString();
    for (const char* h :
         {"Stok No", "Malzeme Adı", "K.S.Mik.", "Satış Fıyatı 1", "P.B", "Top.Giriş Mik.", "Top.Çıkış Mik.",
          "B.Carpanı", "Kdv %", "Günc.Tarihi", "Sat.Kar %", "Alıs.İsk %", "Sat.İsk.%", "A.Vade Gün", "S.Vade Gün"})
        QVERIFY2(headings.contains(QString::fromUtf8(h)), h);
    Dataset& list = picker.t_stok();
    selectInOrder(picker.grid, {rowOfKey(list, 4), rowOfKey(list, 1), rowOfKey(list, 3)});
    picker.SpeedButton2Click();
    QCOMPARE(note.received.size(), size_t(3));
    QStringList codes;
    for (const PickedStock& l : note.received) {
        codes << l.STOKKODU;
        QCOMPARE(l.MIKTAR, 1.0);
        // The optional fields have to be unset, not 0 or empty text, so that the document can tell
        // "not given" from a value.
        QVERIFY(!l.ALISBIRIMFIYATI && !l.MODEL && !l.BARKODKODU && !l.OTV && !l.KARORANI);
    }
    QStringList inList;
    for (int r : {rowOfKey(list, 4), rowOfKey(list, 1), rowOfKey(list, 3)})
        inList << QStringLiteral("S%1").arg(list.value(r, list.fieldIndex("KAYIT_NO")).toInt());
    // The expected order is taken from the list itself, by sorting the three chosen codes by their
    // rows, so the test does not depend on how the picker sorts. The key is the number after the
    // S.
    std::sort(inList.begin(), inList.end(), [&](const QString& a, const QString& b) {
        return rowOfKey(list, a.mid(1).toInt()) < rowOfKey(list, b.mid(1).toInt());
    });
    QCOMPARE(codes, inList);
    QCOMPARE(list.rowCount(), 5);  // not narrowed
    // The current row ends on the card that was transferred last.
    QCOMPARE(list.asString(QStringLiteral("STOKNO")), inList.last());
}

// Runs both picker windows over the same three cards. The keys are fixed to the number in the
// code, because the colour helper below takes the key from the code.
void TestStockCard::stockPickerWindows_searchTabsFiltersAndColoursOnThePickerFrame()
{
    Fixture f;
    f.addCard({"K1", "VIDA UZUN", 1.0, kCompany, -2.0}, 1);
    f.addCard({"K2", "vida kısa", 1.0, kCompany, 5.0}, 2);
    f.addCard({"K3", "SOMUN", 1.0, kCompany, 0.0}, 3);
    Query::exec(f.db, f.tr, QStringLiteral("update stok set marka = 'XYZ' where stokno = 'K3'"));
    f.tr.commitWrites();

    Tfrm_stokadi_arama names(f.session, f.messages);
    // Replaces the look at the Caps Lock key, so that the result does not hang on the keyboard of
    // the machine running the test.
    names.capsLock = [](const QString&) { return LetterCase::Lower; };
    QCOMPARE(names.windowTitle(), QStringLiteral("Malzeme Adı  Ara"));
    QVERIFY(names.chk_ilk50 && names.chk_ilk50->isChecked());
    QCOMPARE(names.chk_ilk50->text(), QStringLiteral("İlk 50 Stok Kartını Getir."));
    QCOMPARE(names.searchColumn(), QStringLiteral("Malzemeadi"));
    // Two names for one widget: ticking either means the same box.
    QVERIFY(names.CheckBox1 && names.CheckBox1 == names.chk_icinde);
    names.FormShow();
    QCOMPARE(names.t_stok().rowCount(), 3);
    // The remaining quantity painted by the name picker's rules.
    const auto background = [](StockPickerWindow& w, const QString& code) {
        return w.grid->cellColours(rowOfKey(w.t_stok(), code.mid(1).toInt()), QStringLiteral("KALANSTOKMIKTARI"))
            .background;
    };
    // K1 has -2 and no minimum, the case the name picker paints pink.
    QCOMPARE(background(names, QStringLiteral("K1")), QColor(251, 179, 189));
    QCOMPARE(background(names, QStringLiteral("K2")), QColor(205, 208, 235));
    // A typed search brings the list tab back and runs the frame's attempts.
    names.PageControl1->setCurrentWidget(names.grid_hareket);
    // Setting the text is enough to start the search, which also has to leave the movement tab,
    // since its results are in the list.
    names.edt_ara->setText(QStringLiteral("vid"));
    QCOMPARE(names.PageControl1->currentWidget(), static_cast<QWidget*>(names.grid));
    QCOMPARE(column(names.t_stok(), QStringLiteral("STOKNO")), QStringList{"K2"});
    // The movement tab follows the current card.
    f.movement(QStringLiteral("K2"), QStringLiteral("GİRİŞ"), 4.0, QStringLiteral("D1"));
    // The ledger row was added after the window had opened, so the tab has to query when it is
    // shown and not when the window starts.
    names.PageControl1->setCurrentWidget(names.grid_hareket);
    QCOMPARE(names.grid_hareket->dataset()->rowCount(), 1);
    // A filter edit lists by the filters alone; a typed search keeps the brand.
    QTest::keyClicks(names.edt_marka, QStringLiteral("XYZ"));
    // The search box still holds "vid", which SOMUN does not match, so the filter edit did not use
    // the text.
    QCOMPARE(column(names.t_stok(), QStringLiteral("STOKNO")), QStringList{"K3"});
    // Now text and brand both apply: the two vida cards have another brand and the XYZ card
    // another name, so nothing is left.
    names.edt_ara->setText(QStringLiteral("vida"));
    QVERIFY(names.t_stok().isEmpty());
    // A header click sorts the company's cards by the column and makes it the search column.
    names.edt_marka->clear();
    names.headerClick(QStringLiteral("STOKNO"));
    // The three cards appear although "vida" is still in the search box: a header click lists by
    // company and order, not by the text.
    QCOMPARE(column(names.t_stok(), QStringLiteral("STOKNO")), (QStringList{"K1", "K2", "K3"}));
    QCOMPARE(names.searchColumn().toUpper(), QStringLiteral("STOKNO"));
    QCOMPARE(names.resultFor(QDialog::Accepted), QStringLiteral("1"));

    // The code picker: the text upper-cased, no first-50 box, its own colours.
    Tfrm_stokkodu_arama codes(f.session, f.messages);
    QCOMPARE(codes.windowTitle(), QStringLiteral("Stok Kodu  Ara"));
    // The code picker has no such box, and the pointer is null, so shared code has to test it
    // before use.
    QVERIFY(!codes.chk_ilk50);
    QCOMPARE(codes.searchColumn(), QStringLiteral("Stokno"));
    codes.FormShow();
    // The same -2 that is pink in the name picker is red here, and 5 without a minimum is blue.
    QCOMPARE(background(codes, QStringLiteral("K1")), QColor(Qt::red));
    QCOMPARE(background(codes, QStringLiteral("K2")), QColor(Qt::blue));
    codes.edt_ara->setText(QStringLiteral("k2"));
    QCOMPARE(column(codes.t_stok(), QStringLiteral("STOKNO")), QStringList{"K2"});
    QCOMPARE(codes.resultFor(QDialog::Accepted), QStringLiteral("2"));
    QVERIFY(f.messages.shown.isEmpty());

    // The name picker keeps its column layout in its own file; the code picker has none.
    QVERIFY(!codes.lbl_tabloayar);
    QVERIFY(names.lbl_tabloayar);
    QTemporaryDir folder;
    // The folder is changed only now, with the windows already built, and the file still lands
    // there, so the path is read when the layout is saved.
    f.session.ctx.programyolu = folder.path();
    names.saveLayout();
    QCOMPARE(f.messages.shown, QStringList{QStringLiteral("Ayarlar Başarıyla Kaydedildi.")});
    QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("STOKARAMATABLOAYAR.ini"))));
}

// The ledger picker starts with the rows of one account, but a typed search goes over the company.
// A pick gives back the account and the link of the chosen row.
void TestStockCard::movementPicker_accountFirstListSearchAndKeys()
{
    Fixture f;
    const auto add = [&f](const QString& account, const QString& evrak, const QString& link) {
        Query::exec(f.db, f.tr,
                    QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, stokno, carikodu, evrakno, "
                                   "stokhareketkodu, islemturu) values (gen_id(AUTOINCSTOKHAREKETI, 1), '01', 'K1', "
                                   ":c, :e, :l, 'GİRİŞ')"),
                    {{"c", account}, {"e", evrak}, {"l", link}});
    };
    add(QStringLiteral("120"), QStringLiteral("A-120"), QStringLiteral("77"));
    add(QStringLiteral("320"), QStringLiteral("B-12"), QStringLiteral("78"));
    add(QStringLiteral("320"), QStringLiteral("C-9"), QStringLiteral("79"));
    f.tr.commitWrites();

    // The first list holds the caller's account only; a typed search covers the company.
    shell::PickerWindow picker(f.session, f.messages, stockMovementPickerDefinition());
    QCOMPARE(picker.windowTitle(), QStringLiteral("Stok Hareketi Ara"));
    // Must come before FormShow, which opens the first list. It limits that list to account 120.
    applyStockMovementRequest(picker.query(), {QStringLiteral("120")});
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 1);
    picker.cbx_aranacak->setCurrentText(QStringLiteral("Evrakno"));
    picker.chk_icinde->setChecked(true);
    picker.edt_ara->setText(QStringLiteral("12"));
    // B-12 belongs to account 320 and is found all the same, since its number contains 12.
    QCOMPARE(column(picker.list(), QStringLiteral("EVRAKNO")), (QStringList{"A-120", "B-12"}));
    picker.list().setCurrentRow(1);
    QCOMPARE(picker.resultFor(QDialog::Accepted), QString::number(picker.list().asInteger(QStringLiteral("KAYIT_NO"))));
    QCOMPARE(picker.resultFor(QDialog::Rejected), QStringLiteral("-1"));
    // current() may be empty, so it is dereferenced here only because row 1 was made current just
    // before.
    const StockMovementPick picked = stockMovementPick(*picker.query().current());
    QCOMPARE(picked.cariKodu, QStringLiteral("320"));
    QCOMPARE(picked.link, QStringLiteral("78"));

    // Names that are no ledger column query nothing (a listed name's Turkish
    // letters read as the column's own, so "İkincibirim" would be IKINCIBIRIM).
    shell::PickerQuery q(f.db, f.tr, Fixture::context(f.t.folder()), stockMovementPickerDefinition());
    q.openFirstList();
    // No account was requested for this query, so its first list holds the three rows.
    QCOMPARE(q.list().rowCount(), 3);
    const QString sql = q.list().sql();
    for (const char* bad : {"Miktar", "Kayitno", "İkincibirimi", "Birim", "", "evrakno; delete from stokhareketi"}) {
        shell::PickerSearch search;
        search.text = QStringLiteral("1");
        search.column = QString::fromUtf8(bad);
        QCOMPARE(q.search(search), 0);
    }
    // None of the refused columns may have touched the list, so its statement is still that of the
    // first list.
    QCOMPARE(q.list().sql(), sql);
    shell::PickerSearch search;
    search.text = QStringLiteral("C-");
    search.column = QStringLiteral("Evrakno");
    // How many attempts it takes is left open; above 0 means that the column was accepted and a
    // statement ran.
    QVERIFY(q.search(search) > 0);
    QCOMPARE(stockMovementPick(*q.current()).link, QStringLiteral("79"));
    // The text is compared as typed.
    search.text = QStringLiteral("c-");
    QVERIFY(q.search(search) > 0);
    QVERIFY(q.list().isEmpty());
    // On an empty list there is no current row, and callers have to test for that before they read
    // a pick from it.
    QVERIFY(!q.current());
    QVERIFY(f.messages.shown.isEmpty());
}

// ---------------------------------------------------------------- serial numbers

namespace {

// A fixture with one document line ready for serial numbers: card TV in document 501. The rights
// are full and the rules stay off until a test turns them on, so a refusal comes from the rule
// under test.
struct SerialFixture : Fixture {
    SerialContext ctx;
    // quantity is the whole number of serials the line allows, already rounded. The direction is
    // an exit unless a test says otherwise.
    SerialFixture(int quantity, const QString& direction = QStringLiteral("ÇIKIŞ"))
    {
        ctx.login = Fixture::context(t.folder());
        ctx.rights = shell::Rights::full();
        ctx.inputs.serino_islemturu = direction;
        // Day, month, year as text; the service has to store it as 14 March 2026.
        ctx.inputs.serino_tarih = QStringLiteral("14.03.2026");
        ctx.inputs.serino_carikod = QStringLiteral("120");
        ctx.inputs.serino_cariunvan = QStringLiteral("Müşteri");
        ctx.inputs.serino_evrakno = QStringLiteral("F-1");
        ctx.inputs.serino_evrakturu = QStringLiteral("FATURA");
        ctx.inputs.serino_aciklama = QStringLiteral("SATIŞ FATURASI");
        ctx.inputs.serino_sirketkodu = kCompany;
        ctx.inputs.serino_stokno = QStringLiteral("TV");
        ctx.inputs.serino_malzemeadi = QStringLiteral("Televizyon");
        ctx.inputs.serino_evrakkayitno = QStringLiteral("501");
        ctx.inputs.serino_miktar = quantity;
    }
    // Built anew from the ctx of the moment. Tests call it again after changing ctx, for example
    // when moving on to another document.
    SerialNumberService service() { return SerialNumberService(db, tr, ctx); }
};

}  // namespace

// A half goes to the even neighbour: 2.5 gives 2, but 3.5 gives 4, and 0.5 gives 0. Anything else
// goes to the nearest whole number, so 2.6 gives 3.
void TestStockCard::lineLimit_roundsHalfToEven_data()
{
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("limit");
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("0.5") << 0.5 << 0;
}

void TestStockCard::lineLimit_roundsHalfToEven()
{
    QFETCH(double, miktar);
    QFETCH(int, limit);
    QCOMPARE(SerialInputs::lineLimit(miktar), limit);
}

void TestStockCard::serialRule1_quantityLimit_data()
{
    QTest::addColumn<double>("lineQuantity");
    QTest::addColumn<int>("accepted");
    QTest::newRow("quantity 2") << 2.0 << 2;
    QTest::newRow("quantity 2.6 allows 3") << 2.6 << 3;
    QTest::newRow("quantity 2.5 allows 2") << 2.5 << 2;
}

// Follows a quantity through the chain: 2.6 is rounded to 3, the fixture puts it on the line,
// three serials are accepted and the fourth is refused.
void TestStockCard::serialRule1_quantityLimit()
{
    QFETCH(double, lineQuantity);
    QFETCH(int, accepted);
    SerialFixture f(SerialInputs::lineLimit(lineQuantity));
    // The positions switch on, in order, the quantity limit, once per document, entry before exit,
    // and single exit.
    f.parameters(QStringLiteral("serino"), {"1", "0", "0", "0"});
    f.ctx.rules = SerialRules::load(f.db, f.tr);
    QVERIFY(f.ctx.rules.quantityLimit && !f.ctx.rules.oncePerDocument);
    SerialNumberService s = f.service();
    for (int i = 1; i <= accepted; ++i) QVERIFY(s.add(QStringLiteral("SN-%1").arg(i)).done());
    // SN-X is new and would pass the other rules, so the count of the line is what refuses it.
    const shell::RecordOutcome refused = s.add(QStringLiteral("SN-X"));
    QVERIFY(!refused.done());
    QCOMPARE(refused.message, QStringLiteral("H A T A ! Evraktaki Miktardan Daha Fazla Seri No İşlemi Yapılamaz"));
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from serinolar")).toInt(), accepted);
    // Another document's line has its own limit.
    f.ctx.inputs.serino_evrakkayitno = QStringLiteral("502");
    QVERIFY(f.service().add(QStringLiteral("SN-Y")).done());
    // The written row carries the line.
    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select evrakkayitno, islemturu, islemtarihi, firmaadi, aciklama from serinolar where "
                       "serino = 'SN-1'"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 501.0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("ÇIKIŞ"));
    QCOMPARE(q.value(2).toDateTime().date(), QDate(2026, 3, 14));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Müşteri"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("SATIŞ FATURASI"));
    q.close();
}

// When a row is changed, both counts have to leave that row out; otherwise a full line could not
// be corrected and an unchanged row would collide with itself.
void TestStockCard::serialRuleCounts_excludeTheRowBeingEdited()
{
    SerialFixture f(2);
    // The rules are set directly on the context, without parameter rows, since loading them is not
    // what is tested here.
    f.ctx.rules.quantityLimit = true;
    f.ctx.rules.oncePerDocument = true;
    SerialNumberService s = f.service();
    const qint64 first = s.add(QStringLiteral("SN-1")).key;
    QVERIFY(s.add(QStringLiteral("SN-2")).done());
    // Correcting a serial of a full line is a change, not a third serial.
    QVERIFY(s.change(first, QStringLiteral("SN-1A")).done());
    // Saving a row unchanged does not collide with itself.
    QVERIFY(s.change(first, QStringLiteral("SN-1A")).done());
    // It still may not take the serial another row of the document holds.
    QCOMPARE(s.change(first, QStringLiteral("SN-2")).message,
             QStringLiteral("H A T A ! Bu Seri No ile ÇIKIŞ olduğundan Yeni Bir ÇIKIŞ yapılamaz"));
    // The refused change has left the row with its last accepted serial.
    QCOMPARE(f.scalar(QStringLiteral("select serino from serinolar where kayit_no = :k"), {{"k", first}}).toString(),
             QStringLiteral("SN-1A"));
}

// The line being saved belongs to document 501. Rule 2 looks for the serial in that document
// alone, while rules 3 and 4 look for it in whichever document it was moved.
void TestStockCard::serialRules2to4_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("existing");  // "serial/direction/document"
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("message");
    QTest::newRow("all off: duplicates accepted")
        << QStringList{"0", "0", "0", "0"} << "ÇIKIŞ" << QStringList{"X/ÇIKIŞ/501"} << "X" << QString();
    QTest::newRow("rule 2: twice in the document")
        << QStringList{"0", "1", "0", "0"} << "GİRİŞ" << QStringList{"X/GİRİŞ/501"} << "X"
        << "H A T A ! Bu Seri No ile GİRİŞ olduğundan Yeni Bir GİRİŞ yapılamaz";
    QTest::newRow("rule 2: other document is fine")
        << QStringList{"0", "1", "0", "0"} << "GİRİŞ" << QStringList{"X/GİRİŞ/900"} << "X" << QString();
    QTest::newRow("rule 3: exit without entry") << QStringList{"0", "0", "1", "0"} << "ÇIKIŞ" << QStringList() << "X"
                                                << "Bu Seri No ile Herhangi Bir GİRİŞ olmadığından ÇIKIŞ yapılamaz";
    QTest::newRow("rule 3: entry in an opening")
        << QStringList{"0", "0", "1", "0"} << "ÇIKIŞ" << QStringList{"X/GİRİŞ/999999"} << "X" << QString();
    QTest::newRow("rule 3: entries are not checked")
        << QStringList{"0", "0", "1", "0"} << "GİRİŞ" << QStringList() << "X" << QString();
    // The earlier exit is in document 900, not 501, and still counts. The planted entry shows that
    // having come in once does not allow a second exit.
    QTest::newRow("rule 4: second exit anywhere")
        << QStringList{"0", "0", "0", "1"} << "ÇIKIŞ" << QStringList{"X/GİRİŞ/1", "X/ÇIKIŞ/900"} << "X"
        << "Bu Seri No ile Daha Önceden ÇIKIŞ Yapıldığından Tekrardan ÇIKIŞ "
           "yapılamaz";
}

void TestStockCard::serialRules2to4()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, direction);
    QFETCH(QStringList, existing);
    QFETCH(QString, serial);
    QFETCH(QString, message);
    // A quantity of 10 is well above the few serials used, so the limit on the line plays no part.
    SerialFixture f(10, direction);
    f.parameters(QStringLiteral("serino"), switches);
    f.ctx.rules = SerialRules::load(f.db, f.tr);
    for (const QString& e : existing) {
        const QStringList p = e.split('/');
        SerialContext other = f.ctx;
        // The existing rows are written by the service itself with the rules off, so that even
        // combinations the rules forbid can be planted.
        other.rules = {};
        other.inputs.serino_islemturu = p[1];
        other.inputs.serino_evrakkayitno = p[2];
        QVERIFY(SerialNumberService(f.db, f.tr, other).add(p[0]).done());
    }
    const shell::RecordOutcome outcome = f.service().add(serial);
    QCOMPARE(outcome.done(), message.isEmpty());
    // On success the message is empty here, unlike the stock card service, which returns a text
    // for a saved card too.
    QCOMPARE(outcome.message, message);
}

// Deleting a serial needs either full rights, or SILME and OZELYETKI2 together with the manager
// code. This test goes through the ways in and out of that rule, and then through how the code is
// stored.
void TestStockCard::serialDeletion_managerCodeFromHashedSettingOrFullRights()
{
    SerialFixture f(5);
    // The rights row has SILME and OZELYETKI2 but not TAMYETKI, so the window depends on the code.
    // The fixture's own ctx keeps full rights and is used for planting rows.
    f.grant(QStringLiteral("serino"), {"KAYIT", "YENIKAYIT", "SILME", "OZELYETKI2", "FORMGIRISI"});
    ManagerCodeState program;  // lives as long as the program
    const qint64 key = SerialNumberService(f.db, f.tr, f.ctx).add(QStringLiteral("SN-1")).key;
    QVERIFY(key > 0);
    {
        Tfrm_serino w(f.session, f.messages);
        // The window keeps a pointer to the state, so the state is declared outside both window
        // blocks and outlives them.
        w.managerCodes = &program;
        w.inputs = f.ctx.inputs;
        QString answer;
        // Takes the place of the input box. The answer is captured by reference, so changing the
        // variable changes what the next question gets.
        w.inputText = [&answer](const QString&, const QString&, const QString&) {
            return std::optional<QString>(answer);
        };
        w.FormShow();
        QCOMPARE(w.dataset().rowCount(), 1);
        // The questions are answered with yes, so that the refusal comes from the rights and not
        // from a user who said no.
        f.messages.answers = {true, true, true};
        QVERIFY(!w.btn_silClick());
        QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);
        // The wrong entries include one that differs only in letter case and an empty one, so the
        // comparison is exact and no input does not count as a code.
        for (const QString& wrong : {QStringLiteral("rp150743"), QStringLiteral("######"), QString()}) {
            answer = wrong;
            QVERIFY(!w.YoneticiKodu1Click());
            QCOMPARE(f.messages.last(), QStringLiteral("Yönetici Kodunu Yanlış Girdiniz"));
        }
        answer = QStringLiteral("RP150743");  // the historic code still opens
        QVERIFY(w.YoneticiKodu1Click());
    }
    {
        // A later serial window of the same run may delete at once.
        Tfrm_serino w(f.session, f.messages);
        w.managerCodes = &program;
        w.inputs = f.ctx.inputs;
        w.FormShow();
        f.messages.answers = {true};
        // No code is entered in this window: the shared state remembers it from the first one.
        QVERIFY(w.btn_silClick());
        QCOMPARE(f.scalar(QStringLiteral("select count(*) from serinolar")).toInt(), 0);
    }
    // The code moves to the settings only as a hash; the old one stops opening.
    const StockManagerCodes codes(f.t.folder());
    codes.setCode(StockManagerCodes::Code::SerialDeletion, QStringLiteral("Yeni-Kod.7"));
    // Reads the settings file on its own, past StockManagerCodes, to see what was really written.
    const QString stored = QSettings(shell::ConnectionSettings::iniPath(f.t.folder()), QSettings::IniFormat)
                               .value(StockManagerCodes::settingKey(StockManagerCodes::Code::SerialDeletion))
                               .toString();
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("Yeni-Kod.7")));
    QVERIFY(!codes.verify(StockManagerCodes::Code::SerialDeletion, QStringLiteral("RP150743")));
    QVERIFY(codes.verify(StockManagerCodes::Code::SerialDeletion, QStringLiteral("Yeni-Kod.7")));
    // The stock card's code is its own, with its own default.
    QVERIFY(codes.verify(StockManagerCodes::Code::LedgerDeletion, QStringLiteral("MQV702418")));
    // The two codes are kept apart: a new one for serial deletion does not open ledger deletion.
    QVERIFY(!codes.verify(StockManagerCodes::Code::LedgerDeletion, QStringLiteral("Yeni-Kod.7")));
    // A code typed into the file in clear opens once and is kept as a hash from then on.
    QSettings(shell::ConnectionSettings::iniPath(f.t.folder()), QSettings::IniFormat)
        .setValue(StockManagerCodes::settingKey(StockManagerCodes::Code::LedgerDeletion), QStringLiteral("Elle"));
    // The temporary QSettings above is destroyed at the end of its statement, which writes the
    // file, so verify already finds the clear text.
    QVERIFY(codes.verify(StockManagerCodes::Code::LedgerDeletion, QStringLiteral("Elle")));
    QVERIFY(PasswordHash::isHash(QSettings(shell::ConnectionSettings::iniPath(f.t.folder()), QSettings::IniFormat)
                                     .value(StockManagerCodes::settingKey(StockManagerCodes::Code::LedgerDeletion))
                                     .toString()));

    // Full rights delete without any code; without OZELYETKI2 the code alone is not enough.
    SerialContext full = f.ctx;
    full.rights = shell::Rights::full();
    const qint64 again = SerialNumberService(f.db, f.tr, full).add(QStringLiteral("SN-2")).key;
    // managerCodeEntered was not set on this context, so the permission comes from the full rights
    // alone.
    QVERIFY(SerialNumberService(f.db, f.tr, full).mayDelete());
    // The copied context has full rights, so both TAMYETKI and OZELYETKI2 are taken away; with
    // full rights left in place the code would not be put to the test.
    SerialContext noSpecial = f.ctx;
    noSpecial.rights.set(shell::Right::TAMYETKI, QStringLiteral("H"));
    noSpecial.rights.set(shell::Right::OZELYETKI2, QStringLiteral("H"));
    noSpecial.managerCodeEntered = true;
    QCOMPARE(SerialNumberService(f.db, f.tr, noSpecial).remove(again).message, shell::refusal::kNotAuthorised);
    QVERIFY(SerialNumberService(f.db, f.tr, full).remove(again).done());
}

// The line allows one serial, so the second save in the window is refused. The window has to stay
// in edit with the typed text, and closing it has to forget the stock item but not the document.
void TestStockCard::serialWindow_refusalKeepsRowInEditAndInputsClearOnClose()
{
    SerialFixture f(1);
    f.grant(QStringLiteral("serino"), {"KAYIT", "YENIKAYIT", "DEGISTIRME", "FORMGIRISI"});
    f.parameters(QStringLiteral("serino"), {"1"});
    Tfrm_serino w(f.session, f.messages);
    w.inputs = f.ctx.inputs;
    w.FormShow();
    // The window loads the rules itself from the stored parameters; the test does not hand them
    // over.
    QVERIFY(w.rules().quantityLimit && !w.rules().singleExit);
    QVERIFY(w.btn_yeniClick());
    w.edt_serino->setText(QStringLiteral("A1"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(w.dataset().asString(QStringLiteral("SERINO")), QStringLiteral("A1"));
    QVERIFY(w.btn_yeniClick());
    w.edt_serino->setText(QStringLiteral("A2"));
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(f.messages.last(), serialtext::kQuantityExceeded);
    QCOMPARE(w.lbl_kilit->text(), QStringLiteral("KAYIT DÜZENLE"));
    QCOMPARE(w.edt_serino->text(), QStringLiteral("A2"));
    QVERIFY(w.btn_iptalClick());
    // The serial history of the account covers every company.
    Query::exec(f.db, f.tr,
                QStringLiteral("insert into serinolar (kayit_no, sirketkodu, carikodu, serino, stokno) values "
                               "(gen_id(AUTOINCSERINOLAR, 1), '99', '120', 'ESKİ', 'TV')"));
    f.tr.commitWrites();
    w.BuCariyeAit1Click();
    // The old serial was written under company 99 by a direct insert and is listed beside the one
    // of the current company, as both belong to account 120.
    QCOMPARE(column(w.dataset(), QStringLiteral("SERINO")), (QStringList{"ESKİ", "A1"}));
    // Called through the base class; done is virtual in QDialog, so the window's own handling
    // still runs.
    static_cast<QDialog&>(w).done(QDialog::Accepted);
    QVERIFY(w.inputs.serino_stokno.isEmpty());
    QCOMPARE(w.inputs.serino_miktar, 0);
    // The document key stays after closing, while the stock code and the quantity are cleared.
    QCOMPARE(w.inputs.serino_evrakkayitno, QStringLiteral("501"));
}

// ---------------------------------------------------------------- conditions and terms

void TestStockCard::customerConditions_defaultsSaveDateAndAccountPrice()
{
    Fixture f;
    // The date is handed in, so the expected value does not depend on the day the test runs.
    ConditionContext ctx{Fixture::context(f.t.folder()), shell::Rights::full(), QDate(2026, 3, 14)};
    CustomerConditions conditions(f.db, f.tr, ctx);
    RecordValues row;
    QVERIFY(conditions.newCondition(QStringLiteral("120"), QStringLiteral("Müşteri"), row).done());
    QCOMPARE(row.text(QStringLiteral("SATISPARABIRIMI")), QStringLiteral("TL"));
    QCOMPARE(row.number(QStringLiteral("ALISDOVIZKURU")), 1.0);
    QCOMPARE(row.number(QStringLiteral("SATISFIYATI3")), 0.0);
    row.set(QStringLiteral("STOKKODU"), QStringLiteral("K1"));
    row.set(QStringLiteral("SATISFIYATI1"), QStringLiteral("12,5"));
    row.set(QStringLiteral("BASLAMATARIHI"), QStringLiteral("01.01.2020"));
    row.set(QStringLiteral("BITISTARIHI"), QStringLiteral("01.01.2021"));  // passed: still used
    const shell::RecordOutcome first = conditions.save(row, true);
    QVERIFY(first.done());
    row.set(QStringLiteral("SATISFIYATI1"), QStringLiteral("99"));
    // The same row is saved as new once more with another price, so the account now has two
    // conditions for K1 and the lookup below has to choose between them.
    QVERIFY(conditions.save(row, true).done());
    // The start date typed was 01.01.2020, but the save stamps the date of the context over it.
    QCOMPARE(
        f.scalar(QStringLiteral("select baslamatarihi from caribazlisartlar where kayitno = :k"), {{"k", first.key}})
            .toDateTime()
            .date(),
        QDate(2026, 3, 14));
    const std::optional<AccountPrice> price =
        conditions.accountPrice(QStringLiteral("120"), QStringLiteral("K1"), ConditionSide::Sale);
    QVERIFY(price);
    // The first condition wins: its price is 12.5, not the 99 of the later one.
    QCOMPARE(price->kayitNo, first.key);
    QCOMPARE(price->fiyat, 12.5);
    QCOMPARE(price->parabirimi, QStringLiteral("TL"));
    // An account without a condition gives an empty optional, not a price of 0.
    QVERIFY(!conditions.accountPrice(QStringLiteral("121"), QStringLiteral("K1"), ConditionSide::Sale));

    // The write-back changes the first row's side and stamps the user.
    conditions.writeBack(QStringLiteral("120"), QStringLiteral("Müşteri"), QStringLiteral("K1"),
                         QStringLiteral("Kalem"), ConditionSide::Purchase,
                         {0, 7.0, 10.0, 0.0, QStringLiteral("USD"), 8.0, 0.0});
    Query q(f.db, f.tr);
    q.prepare(
        QStringLiteral("select alisfiyati1, alisiskontoorani1, alisparabirimi, aliskdvorani, kullanici, "
                       "satisfiyati1 from caribazlisartlar where kayitno = :k"));
    q.bind(QStringLiteral("k"), first.key);
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 7.0);
    QCOMPARE(q.value(1).toDouble(), 10.0);
    QCOMPARE(q.value(2).toString(), QStringLiteral("USD"));
    QCOMPARE(q.value(3).toDouble(), 8.0);
    QCOMPARE(q.value(4).toString(), QStringLiteral("ZUL"));
    // The purchase side was written back, so the sale price of the same row has to be as before.
    QCOMPARE(q.value(5).toDouble(), 12.5);
    q.close();
    // Without rights nothing is written.
    ConditionContext none{Fixture::context(f.t.folder()), shell::Rights{}, QDate(2026, 3, 14)};
    QCOMPARE(CustomerConditions(f.db, f.tr, none).save(row, true).message, shell::refusal::kNotAuthorised);
    // Still the two rows saved above: the write-back changed a row instead of adding one, and the
    // refused save added none.
    QCOMPARE(f.scalar(QStringLiteral("select count(*) from caribazlisartlar")).toInt(), 2);
}

// The picker over the conditions compares the upper-cased text with the title as stored, and takes
// its search column from a fixed list.
void TestStockCard::conditionPickerSearch_unknownColumnKeepsList()
{
    Fixture f;
    ConditionContext ctx{Fixture::context(f.t.folder()), shell::Rights::full(), QDate(2026, 3, 14)};
    CustomerConditions conditions(f.db, f.tr, ctx);
    for (const char* title : {"ALFA LTD", "alfa ltd", "BETA"}) {
        RecordValues row;
        QVERIFY(conditions.newCondition(QStringLiteral("120"), QString::fromUtf8(title), row).done());
        QVERIFY(conditions.save(row, true).done());
    }
    // The text upper-cased against the column as stored.
    shell::PickerQuery picker(f.db, f.tr, ctx.login, conditionPickerDefinition());
    picker.openFirstList();
    QCOMPARE(picker.list().rowCount(), 3);
    shell::PickerSearch search;
    search.text = QStringLiteral("alf");
    search.column = QStringLiteral("Cariunvan");
    // "alf" becomes ALF, which ALFA LTD begins with and alfa ltd does not. One attempt is made.
    QCOMPARE(picker.search(search), 1);
    QCOMPARE(column(picker.list(), QStringLiteral("CARIUNVAN")), QStringList{"ALFA LTD"});
    const QString sql = picker.list().sql();
    search.text = QStringLiteral("x");
    for (const char* name : {"Aciklama", "Ozelkod", "cariunvan desc"}) {
        search.column = QString::fromLatin1(name);
        QCOMPARE(picker.search(search), 0);
    }
    QCOMPARE(picker.list().sql(), sql);
    // The rows of the last good search are still listed after the three refused columns.
    QCOMPARE(column(picker.list(), QStringLiteral("CARIUNVAN")), QStringList{"ALFA LTD"});
    // Sorting refuses a column with a direction attached, since the whole text has to be a known
    // name.
    QVERIFY(!conditions.sortedBy(QStringLiteral("carikod desc")));
}

void TestStockCard::salesTerms_sharedByCompaniesAndDatedOnSave()
{
    Fixture f;
    // No company is passed in here or set in the row below; the terms are looked up by product
    // group.
    SalesTerms terms(f.db, f.tr, shell::Rights::full(), QDate(2026, 3, 14));
    RecordValues row;
    row.set(QStringLiteral("URUNGRUBU"), QStringLiteral("GRP"));
    row.set(QStringLiteral("NAKIT"), QStringLiteral("%5 iskonto"));
    row.set(QStringLiteral("DUZENLEMETARIHI"), QStringLiteral("01.01.2000"));
    const shell::RecordOutcome saved = terms.save(row, true);
    QVERIFY(saved.done());
    // The date set in the row is replaced by the one given to the service, as with the conditions.
    QCOMPARE(f.scalar(QStringLiteral("select duzenlemetarihi from satissarti")).toDateTime().date(),
             QDate(2026, 3, 14));
    Dataset ds(f.db, f.tr);
    SalesTerms::ofGroup(QStringLiteral("GRP")).openIn(ds);
    QCOMPARE(ds.rowCount(), 1);
    // Put into the statement as text, this group would match each row; bound as a value, it
    // matches none.
    SalesTerms::ofGroup(QStringLiteral("' or ''='")).openIn(ds);
    QCOMPARE(ds.rowCount(), 0);
    SalesTerms::all(SalesTerms::Order::Author).openIn(ds);
    QCOMPARE(ds.rowCount(), 1);
    // The refusal has to leave the row in place, which the successful removal of the same key
    // right after it confirms.
    QCOMPARE(SalesTerms(f.db, f.tr, shell::Rights{}).remove(saved.key).message, shell::refusal::kNotAuthorised);
    QVERIFY(terms.remove(saved.key).done());
}

}  // namespace tst_stockcard

// The test class has Q_OBJECT and is defined in this source file, not in a header, so its
// generated meta-object code has to be included after it. Without that include the slots would not
// be known to Qt Test and the program would not link.
NORELSA_TEST_MAIN(tst_stockcard, TestStockCard)

#include "tst_stockcard.moc"
