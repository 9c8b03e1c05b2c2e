// The bulk commands of the account reports window over a real database:
// a manual row for every listed account, one card column changed for all,
// the cached balances recomputed, the list moved into the call list; its
// analyses, charts, text messages and e-mails; the window as the main menu
// opens it; and the seizure register.

#include "accountanalysispage.h"
#include "accountbulkoperations.h"
#include "accountlistmessages.h"
#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dbchecks.h"
#include "httplistener.h"
#include "layoutprint.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerquery.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportoutputs.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_haciztakip.h"
#include "tfrm_rehberrapor.h"
#include "transaction.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace tst_accountbulk {

using namespace nor;
using namespace nor::accounts;

// Qt Test runs the private slots in the order they are declared and calls a slot's _data partner
// first. The slots that need a database build their own Cards on entry, so none depends on rows
// left by another. Some drive AccountBulkOperations directly, others open the real window through
// ModuleOpener and press its buttons, and listSmsTexts needs neither.
class TestAccountBulk : public QObject {
    Q_OBJECT
private slots:
    void manualRows_data();
    void manualRows();
    void columnChangeWritesOnlyItsColumnAndSparesLockedCards();
    void balanceRefreshSumsTheCardsOwnCurrency();
    void callListGetsARowPerAccountEachTime();
    void reportsWindowPostsTheRowsOfTheListedAccounts();
    void reportsWindowAnalysesTheListedAccounts();
    void chartsCountTheListedCardsAndTheSalesByMonthOfTheYear();
    void listSmsTexts_data();
    void listSmsTexts();
    void listMessagesGoToEveryListedAccountAndCountTheFailures();
    void seizureRegisterSavesFindsAndGuardsItsCommands();
};

namespace {

const QString& kCompany = test::kTestCompany;

/// Three listed cards: A1 (balance 40, special code 1 "2,5"), A2 (balance -10), A3 (USD, locked).
struct Cards {
    // The order of these members matters: db is taken from t, and tr from db. Members are
    // initialised in declaration order and destroyed in reverse, so moving t below them would bind
    // the references to an object that does not exist yet.
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    // Filled in the order A1, A2, A3; the tests rely on it, for example when keys.first() has to
    // be A1.
    QList<qint64> keys;

    Cards()
    {
        // The balances are written straight into the cards with no ledger rows behind them, so a
        // test can tell a listed figure from a recomputed one. What is not inserted here, such as
        // the special code of A2 and A3, reads back as NULL. A1's code is text with a decimal
        // comma on purpose, for the multiplication case.
        QVariantHash a1 = test::noBalance();
        a1.insert(QStringLiteral("bakiye"), 40.0);
        a1.insert(QStringLiteral("ozelkod1"), QStringLiteral("2,5"));
        a1.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("TL"));
        QVariantHash a2 = test::noBalance();
        a2.insert(QStringLiteral("bakiye"), -10.0);
        a2.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("TL"));
        QVariantHash a3 = test::noBalance();
        a3.insert(QStringLiteral("hesapparabirimi"), QStringLiteral("USD"));
        a3.insert(QStringLiteral("kilit"), QStringLiteral("E"));
        keys << test::addAccount(db, {QStringLiteral("A1"), QStringLiteral("Birinci"), kCompany, a1});
        keys << test::addAccount(db, {QStringLiteral("A2"), QStringLiteral("İkinci"), kCompany, a2});
        keys << test::addAccount(db, {QStringLiteral("A3"), QStringLiteral("Üçüncü"), kCompany, a3});
    }
    // Makes a new object per call on the fixture's own transaction, so ledger() and cards() see
    // its writes without a commit. The fixed day makes the dates predictable: rows posted without
    // dates get this one.
    AccountBulkOperations bulk() { return AccountBulkOperations(db, tr, ctx, QDate(2026, 3, 5)); }
    QStringList ledger()
    {
        // Gives one text per row with the cells joined by "|", NULL as <null> and dates as
        // year-month-day. The rows are sorted by account code alone, so the order is settled only
        // while an account has a single row.
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, cariunvan, borc, alacak, parabirimi, islemturu, "
                                             "evrakcinsi, evrakno, islemtarihi, vadetarihi from cari_hareket order by "
                                             "carikod"),
                              {}, test::CellText::Days);
    }
    QStringList cards(const QString& columns)
    {
        // The column list is spliced into the SQL as it stands, because column names cannot be
        // bound as parameters; pass literals. The code comes first in each text, as in "A1|18.00".
        return test::rowTexts(db, tr, QStringLiteral("select carikod, %1 from firmalar order by carikod").arg(columns),
                              {}, test::CellText::Days);
    }
};

}  // namespace

void TestAccountBulk::manualRows_data()
{
    // A row's panel names just the fields that differ from the defaults manualRows() fills in, so
    // a missing key means "default" and an empty string means "left empty by the user".
    QTest::addColumn<QVariantHash>("panel");
    QTest::addColumn<QStringList>("rows");  ///< the ledger; one entry: the refusal
    const QStringList all{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    // Side A puts the amount into alacak and leaves borc at 0. No dates and no document number are
    // given, so the day of bulk() and NULL are expected. A3 gets its row in TL although its card
    // is kept in USD.
    QTest::newRow("credit 100 on every listed account, dated today")
        << QVariantHash{{"side", "A"}, {"tutar", "100"}, {"aciklama", "Kampanya"}}
        << QStringList{"A1|Birinci|0.00|100.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A2|İkinci|0.00|100.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A3|Üçüncü|0.00|100.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05"};
    // The amount is the product of the listed balance and the two other factors: 40 x 2 x 1 = 80
    // for A1 and -10 x 2 x 1 = -20 for A2. The negative result stays negative in borc and does not
    // move to alacak. A3 has balance 0 and still gets a row.
    QTest::newRow("the listed balance twice, a negative one included")
        << QVariantHash{{"fromResult", true}, {"carpan1", "BAKIYE"},        {"carpan2", "2"},
                        {"evrakno", "T-1"},   {"islem", QDate(2026, 1, 2)}, {"vade", QDate(2026, 2, 3)}}
        << QStringList{"A1|Birinci|80.00|0.00|TL|C.Hareket|CH|T-1|2026-01-02|2026-02-03",
                       "A2|İkinci|-20.00|0.00|TL|C.Hareket|CH|T-1|2026-01-02|2026-02-03",
                       "A3|Üçüncü|0.00|0.00|TL|C.Hareket|CH|T-1|2026-01-02|2026-02-03"};
    // The text "2,5" has to be read with a decimal comma: 2.5 x 2 x 3 = 15. A2 and A3 have a NULL
    // code, which counts as 0 and posts a row of 0 instead of refusing the run.
    QTest::newRow("a special code as a number; an empty one gives 0")
        << QVariantHash{{"fromResult", true}, {"carpan1", "OZELKOD1"}, {"carpan2", "2"}, {"carpan3", "3"}}
        << QStringList{"A1|Birinci|15.00|0.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A2|İkinci|0.00|0.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A3|Üçüncü|0.00|0.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05"};
    QTest::newRow("no amount") << QVariantHash{{"tutar", ""}} << QStringList{"Tutar Boş Olamaz"};
    // The amount is valid here so that the currency check is the one that refuses.
    QTest::newRow("no currency") << QVariantHash{{"tutar", "5"}, {"para", ""}} << QStringList{"Para Birimi Boş Olamaz"};
    // The middle character is a capital letter O, not a zero. The refusal repeats the typed text,
    // so the user can see what was not understood.
    QTest::newRow("an amount that is no number") << QVariantHash{{"tutar", "1O0"}} << QStringList{"Sayı Değil: 1O0"};
}

void TestAccountBulk::manualRows()
{
    QFETCH(QVariantHash, panel);
    QFETCH(QStringList, rows);
    Cards c;
    BulkRowInput in;
    // Defaults for keys a data row leaves out: side B, factors of "1" so that they do not change
    // the product, and TL. A missing date becomes a null QDate, which the expected rows show being
    // replaced by the day of bulk().
    in.side = panel.value(QStringLiteral("side"), QStringLiteral("B")).toString();
    in.tutar = panel.value(QStringLiteral("tutar")).toString();
    in.fromResult = panel.value(QStringLiteral("fromResult")).toBool();
    in.carpan1 = panel.value(QStringLiteral("carpan1")).toString();
    in.carpan2 = panel.value(QStringLiteral("carpan2"), QStringLiteral("1")).toString();
    in.carpan3 = panel.value(QStringLiteral("carpan3"), QStringLiteral("1")).toString();
    in.evrakNo = panel.value(QStringLiteral("evrakno")).toString();
    in.aciklama = panel.value(QStringLiteral("aciklama")).toString();
    in.islemTarihi = panel.value(QStringLiteral("islem")).toDate();
    in.vadeTarihi = panel.value(QStringLiteral("vade")).toDate();
    in.paraBirimi = panel.value(QStringLiteral("para"), QStringLiteral("TL")).toString();
    QString refusal;
    // A refusal arrives as an exception and skips the count check; a successful run leaves the
    // text empty. An exception of another type is not caught and fails the test.
    try {
        QCOMPARE(c.bulk().postRows(c.keys, in).done, 3);
    } catch (const LedgerPostingError& e) {
        refusal = e.message();
    }
    // Successful runs list three ledger rows, one per card, so a single entry can only be a
    // refusal. The ledger must then be empty, which shows that a refused run leaves nothing behind
    // for the accounts either.
    if (rows.size() == 1) {
        QCOMPARE(refusal, rows.first());
        QCOMPARE(c.ledger(), QStringList{});
        return;
    }
    // Compared before the ledger, so an unexpected refusal is reported with its own message and
    // not as a list of missing rows.
    QCOMPARE(refusal, QString());
    QCOMPARE(c.ledger(), rows);
    // The cards carry the sums of their rows at once.
    // A3 keeps its balance in its own currency (USD).
    for (const auto& [code, currency] : {std::pair{"A1", "TL"}, std::pair{"A2", "TL"}, std::pair{"A3", "USD"}})
        QCOMPARE(test::cacheMismatch(c.db, kCompany, QString::fromLatin1(code), QString::fromLatin1(currency)),
                 QString());
}

void TestAccountBulk::columnChangeWritesOnlyItsColumnAndSparesLockedCards()
{
    Cards c;
    // Taken before the refused calls and compared after them; it includes columns that no call
    // here addresses.
    const QStringList before = c.cards(QStringLiteral("firma_adi, bakiye, ozelkod1, kdvorani, ilgili"));
    // Turns the exception into its message. A call that goes through gives an empty string, so a
    // missing refusal fails the comparison with a readable difference.
    const auto refusal = [&](BulkColumn column, const QString& value, const shell::Rights& rights) {
        try {
            c.bulk().changeColumn(c.keys, column, value, rights);
        } catch (const LedgerPostingError& e) {
            return e.message();
        }
        return QString();
    };
    const shell::Rights full = shell::Rights::full();
    // This text is the preset the window offers in its input box, as the reports window test
    // shows. Confirming the box unchanged must therefore count as no currency; otherwise the
    // prompt itself would be written into the cards.
    QCOMPARE(refusal(BulkColumn::Currency, QStringLiteral("PARA BİRİMİ"), full),
             QStringLiteral("Para Birimi Boş Olamaz"));
    // Blanks alone count as empty.
    QCOMPARE(refusal(BulkColumn::Contact, QStringLiteral("  "), full), QStringLiteral("İlgili Adı Boş Olamaz"));
    QCOMPARE(refusal(BulkColumn::VatRate, QStringLiteral("yirmi"), full), QStringLiteral("Sayı Değil: yirmi"));
    // A missing right to change refuses the whole call by exception. This differs from a locked
    // card, which is skipped while the other cards are written.
    QCOMPARE(refusal(BulkColumn::Contact, QStringLiteral("Ayşe"), test::rightsWithout({shell::Right::DEGISTIRME})),
             QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(c.cards(QStringLiteral("firma_adi, bakiye, ozelkod1, kdvorani, ilgili")), before);

    // Without full rights the locked card keeps its value.
    const BulkOutcome partly = c.bulk().changeColumn(c.keys, BulkColumn::VatRate, QStringLiteral("18"),
                                                     test::rightsWithout({shell::Right::TAMYETKI}));
    // A1 and A2 are written; A3 has kilit "E" and is counted as skipped, with its rate still NULL
    // below.
    QCOMPARE(partly.done, 2);
    QCOMPARE(partly.skipped, 1);
    QCOMPARE(c.cards(QStringLiteral("kdvorani")),
             (QStringList{QStringLiteral("A1|18.00"), QStringLiteral("A2|18.00"), QStringLiteral("A3|<null>")}));
    // With full rights the lock does not hold, so A3 is written too and the count is 3. The
    // comparison after it shows that name, balance and special code keep their values.
    QCOMPARE(c.bulk().changeColumn(c.keys, BulkColumn::Contact, QStringLiteral("Ayşe Yılmaz"), full).done, 3);
    QCOMPARE(c.cards(QStringLiteral("ilgili, firma_adi, bakiye, ozelkod1")),
             (QStringList{QStringLiteral("A1|Ayşe Yılmaz|Birinci|40.00|2,5"),
                          QStringLiteral("A2|Ayşe Yılmaz|İkinci|-10.00|<null>"),
                          QStringLiteral("A3|Ayşe Yılmaz|Üçüncü|0.00|<null>")}));
}

void TestAccountBulk::balanceRefreshSumsTheCardsOwnCurrency()
{
    Cards c;
    // Leaves A2 without an account currency, so there is nothing to tell the refresh which rows to
    // sum. It is the card expected to be skipped later.
    Query::exec(c.db, c.tr, QStringLiteral("update firmalar set hesapparabirimi = null where carikod = 'A2'"), {});
    BulkRowInput tl;
    // Only the amount is set; the figures below show that the remaining defaults post a debit in
    // TL.
    tl.tutar = QStringLiteral("30");
    c.bulk().postRows(c.keys, tl);
    BulkRowInput usd = tl;
    usd.paraBirimi = QStringLiteral("USD");
    usd.tutar = QStringLiteral("7");
    // USD rows are kept at their day's rate.
    Query::exec(c.db, c.tr,
                QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, satistutari, tarih) "
                               "values (gen_id(AUTOINCKURTAKIBI, 1), 'USD', 'NORMAL', 40, :t)"),
                {{QStringLiteral("t"), QDateTime(QDate(2026, 3, 5), QTime(0, 0))}});
    // Posted after the rate row, which carries the same day as bulk(). Each account now has one
    // row of 30 TL and one of 7 USD, so a sum that mixes currencies would show at once.
    c.bulk().postRows(c.keys, usd);
    // Cached figures made stale on purpose.
    Query::exec(c.db, c.tr, QStringLiteral("update firmalar set borc = 1, alacak = 1, bakiye = 99, durum = 'B'"), {});
    const BulkOutcome o = c.bulk().refreshBalances(c.keys);
    // A1 and A3 are recomputed, A2 is the skipped one.
    QCOMPARE(o.done, 2);
    QCOMPARE(o.skipped, 1);
    // A1 sums its TL row alone and gives 30. A3 gives 7, the USD amount itself, neither 280 (7 at
    // the rate of 40) nor 37 with the TL row added. A2 keeps the stale 1, 1 and 99, which shows
    // that a skipped card is left as it was and not set to zero.
    QCOMPARE(c.cards(QStringLiteral("borc, alacak, bakiye, durum")),
             (QStringList{QStringLiteral("A1|30.00|0.00|30.00|B"), QStringLiteral("A2|1.00|1.00|99.00|B"),
                          QStringLiteral("A3|7.00|0.00|7.00|B")}));
}

void TestAccountBulk::callListGetsARowPerAccountEachTime()
{
    Cards c;
    CallListPanel panel;
    panel.listeTuru = QStringLiteral("2.LİSTE");
    panel.aramaNedeni = QStringLiteral("PAZARLAMA");
    panel.arayanAdi = QStringLiteral("Zeynep");
    panel.musteriTipi = QStringLiteral("ALICI");
    panel.aramaGrubu = QStringLiteral("BAHAR");
    panel.aciklama = QStringLiteral("Yeni katalog");
    QCOMPARE(c.bulk().addToCallList(c.keys, panel).done, 3);
    // A1 is already in the list; adding it again must append a fourth row and not update or drop
    // the first.
    c.bulk().addToCallList({c.keys.first()}, panel);
    // Sorted by record number, so the repeated A1 comes last. The result text GÖRÜŞÜLMEDİ and the
    // day are not in the panel: the operation supplies them, the day being that of bulk(). The
    // column durumu stays NULL.
    QCOMPARE(
        test::rowTexts(c.db, c.tr,
                       QStringLiteral("select firmaadi, listeturu, aramanedeni, arayanadi, musteritipi, "
                                      "aramagrubu1, aciklama, sonuc, kayittarihi, durumu from calllist order by "
                                      "kayitno"),
                       {}, test::CellText::Days),
        (QStringList{
            QStringLiteral("Birinci|2.LİSTE|PAZARLAMA|Zeynep|ALICI|BAHAR|Yeni katalog|GÖRÜŞÜLMEDİ|2026-03-05|<null>"),
            QStringLiteral("İkinci|2.LİSTE|PAZARLAMA|Zeynep|ALICI|BAHAR|Yeni katalog|GÖRÜŞÜLMEDİ|2026-03-05|<null>"),
            QStringLiteral("Üçüncü|2.LİSTE|PAZARLAMA|Zeynep|ALICI|BAHAR|Yeni katalog|GÖRÜŞÜLMEDİ|2026-03-05|<null>"),
            QStringLiteral("Birinci|2.LİSTE|PAZARLAMA|Zeynep|ALICI|BAHAR|Yeni katalog|GÖRÜŞÜLMEDİ|2026-03-05|<null>"),
        }));
}

void TestAccountBulk::reportsWindowPostsTheRowsOfTheListedAccounts()
{
    Cards c;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{c.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    for (const QString& module : {QStringLiteral("cari rapor"), QStringLiteral("cari")})
        test::grantRights(c.db, module, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    // Set inside the callback and checked at the end. Without it the test would pass if the window
    // were never shown, because the checks in the callback would simply not run.
    bool driven = false;
    // The opener hands the created dialog to this callback, which drives it like a user. A failing
    // QVERIFY or QCOMPARE in here returns from the callback alone; the failure is still recorded
    // for the test.
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_rehberrapor*>(&dialog);
        QVERIFY(w);
        w->show();
        driven = true;
        QVERIFY(w->listele());
        QCOMPARE(w->listedCards().size(), 3);
        // An empty amount is refused before anything is asked.
        w->edt_TUTAR->clear();
        QVERIFY(!w->BitBtn6Click());
        QCOMPARE(messages.last(), AccountBulkOperations::kNoAmount);
        // Selects the credit side, so the 100 is expected in alacak for the three accounts.
        w->rb_alacak->setChecked(true);
        w->edt_TUTAR->setText(QStringLiteral("100"));
        // Holds the "yes" for the question this click asks. It is loaded after the refused click
        // above, which has to end before a question comes up.
        messages.answers = {true};
        QVERIFY(w->BitBtn6Click());
        QCOMPARE(messages.last(), QStringLiteral(" İşlem Tamamlandı "));
        QCOMPARE(test::rowTexts(c.db, c.tr,
                                QStringLiteral("select carikod, borc, alacak, evrakcinsi from cari_hareket order by "
                                               "carikod"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("A1|0.00|100.00|CH"), QStringLiteral("A2|0.00|100.00|CH"),
                              QStringLiteral("A3|0.00|100.00|CH")}));
        for (const auto& [code, currency] : {std::pair{"A1", "TL"}, std::pair{"A2", "TL"}, std::pair{"A3", "USD"}})
            QCOMPARE(test::cacheMismatch(c.db, kCompany, QString::fromLatin1(code), QString::fromLatin1(currency)),
                     QString());
        // The currency of every listed card through the input box.
        w->inputText = [](const QString& title, const QString& preset) {
            return title == QStringLiteral("Yeni Para Birimi Girin") && preset == QStringLiteral("PARA BİRİMİ")
                       ? std::optional<QString>(QStringLiteral("EURO"))
                       : std::nullopt;
        };
        messages.answers = {true};
        QVERIFY(w->changeListedColumn(BulkColumn::Currency));
        // A3 is locked but changes as well, because the window was opened with full rights.
        QCOMPARE(c.cards(QStringLiteral("hesapparabirimi")),
                 (QStringList{QStringLiteral("A1|EURO"), QStringLiteral("A2|EURO"), QStringLiteral("A3|EURO")}));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cari/Cari")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(driven);
}

// "Analizler" of the listed accounts: the months of the analysis year only
// (last year's January and another company's rows stay out), kuruş
// rounding, the totals row; the brand columns with a NULL brand untitled;
// each run under its own key, so another user's rows stay; the print.
void TestAccountBulk::reportsWindowAnalysesTheListedAccounts()
{
    Cards c;
    const auto movement = [&](int key, const QString& company, const QString& account, const QDate& day, double in,
                              double out) {
        // Each call writes one stock movement with an incoming and an outgoing amount. The key is
        // given by the caller, so the calls need different numbers.
        Query::exec(c.db, c.tr,
                    QStringLiteral("insert into stokhareketi (kayit_no, sirketkodu, carikodu, islemtarihi, giristutar, "
                                   "cikistutar) values (:k, :s, :c, :d, :g, :o)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), account},
                     {QStringLiteral("d"), QDateTime(day, QTime(10, 0))},
                     {QStringLiteral("g"), in},
                     {QStringLiteral("o"), out}});
    };
    // The fraction is there for the rounding: 10.004 must appear as 10.00 in January.
    movement(1, kCompany, QStringLiteral("A1"), QDate(2026, 1, 5), 10.004, 0);
    // The last day of March has to fall into March. The expected 5.00 there shows that the
    // incoming amount alone is counted, not the outgoing 7 or the difference.
    movement(2, kCompany, QStringLiteral("A1"), QDate(2026, 3, 31), 5, 7);
    movement(3, kCompany, QStringLiteral("A1"), QDate(2025, 1, 5), 100, 0);
    movement(4, QStringLiteral("02"), QStringLiteral("A1"), QDate(2026, 1, 5), 1000, 0);
    const auto line = [&](int key, const QString& account, const QVariant& brand, double amount, const char* kind) {
        // The brand is a QVariant so that a caller can pass an empty one, which is stored as NULL.
        Query::exec(c.db, c.tr,
                    QStringLiteral("insert into faturahareketi (kayitno, sirketkodu, carikod, marka, toplamtutar, "
                                   "faturaturu) values (:k, :s, :c, :m, :t, :f)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), kCompany},
                     {QStringLiteral("c"), account},
                     {QStringLiteral("m"), brand},
                     {QStringLiteral("t"), amount},
                     {QStringLiteral("f"), QString::fromUtf8(kind)}});
    };
    // The three lines give the brands NULL, X and Y, which in brand order take the columns OCAK,
    // SUBAT and MART. One line is a purchase invoice, so the analysis must not be limited to
    // sales.
    line(1, QStringLiteral("A1"), QStringLiteral("X"), 20, "SATIŞ FATURASI");
    line(2, QStringLiteral("A2"), QStringLiteral("Y"), 30, "ALIM FATURASI");
    line(3, QStringLiteral("A2"), QVariant(), 40, "SATIŞ FATURASI");
    const auto invoice = [&](int key, const QString& account, const QDate& day, double total) {
        // The total is bound once and used for both nettutar and geneltoplam, with a VAT of 0, so
        // the net and overall sums in the summary have to agree.
        Query::exec(c.db, c.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, carikod, cariunvan, faturatarihi, "
                                   "kdvtutari, nettutar, geneltoplam) values (:k, :s, :c, 'Birinci', :d, 0, :t, :t)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), kCompany},
                     {QStringLiteral("c"), account},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("t"), total}});
    };
    invoice(1, QStringLiteral("A1"), QDate(2026, 2, 3), 100);
    invoice(2, QStringLiteral("A1"), QDate(2026, 2, 20), 50);
    invoice(3, QStringLiteral("A1"), QDate(2025, 2, 3), 999);  // last year
    invoice(4, QStringLiteral("B9"), QDate(2026, 2, 3), 999);  // not a listed account
    // Another user's analysis, under a run of its own.
    Query::exec(c.db, c.tr,
                QStringLiteral("insert into analiz1 (kayitno, calisma, aciklama1, ocak) values (-1, -5, 'BAŞKA', 1)"));
    // Committed, so that the rows can also be seen from a transaction other than this one while
    // the window works.
    c.tr.commitWrites();

    RecordedMessages messages;
    shell::Session session{c.db, test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    for (const QString& module : {QStringLiteral("cari rapor"), QStringLiteral("cari")})
        test::grantRights(c.db, module, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    const QString columns = QStringLiteral("select aciklama1, aciklama2, ocak, subat, mart from analiz1 ");
    // The results are gathered while the window is open and compared after it has closed. That way
    // the comparisons run in the test function itself, where a failure ends the test.
    QStringList monthly, brands, titles, printed, summary;
    int rowsAfterTwoRuns = 0;
    bool stockPicker = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_rehberrapor*>(&dialog);
        QVERIFY(w);
        w->show();
        // Closes the window on every way out of the callback, including the early return of a
        // failed check. It stands after the check of w because it uses the pointer.
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        stockPicker = static_cast<bool>(w->analysisPage->stokkodu_arama);
        // Pins the analysis year, which would otherwise let the expected figures change with the
        // calendar. It has to be set before the first analysis runs.
        w->analysisPage->year = [] { return 2026; };
        // Receives the finished print in place of a preview on screen and keeps its texts.
        // AnaliziBas1Click() below has to reach it, or the later search for the totals row finds
        // nothing.
        w->outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        QVERIFY(w->listele());
        QVERIFY(w->Musterianalizleri1());
        QVERIFY(w->Musterianalizleri1());  // the window's earlier run goes
        rowsAfterTwoRuns = Query::scalar(c.db, c.tr, QStringLiteral("select count(*) from analiz1"), {}).toInt();
        // A positive calisma selects the window's own run and leaves out the other user's, stored
        // under -5. By record number the accounts come first and the totals row last.
        monthly = test::rowTexts(c.db, c.tr, columns + QStringLiteral("where calisma > 0 order by kayitno"), {},
                                 test::CellText::Days);
        QVERIFY(w->AnaliziBas1Click());
        // ACIKLAMA2 holds the row's total, so it is shown behind the months although the table has
        // it near the front.
        QCOMPARE(w->analysisPage->grid->columnOrder().last(), QStringLiteral("ACIKLAMA2"));
        w->analysisPage->rb_fatura->setChecked(true);
        QVERIFY(w->Markaanalizleri1());
        brands = test::rowTexts(c.db, c.tr, columns + QStringLiteral("where calisma > 0 order by kayitno"), {},
                                test::CellText::Days);
        QVERIFY(w->BitBtn11Click());
        // Fetched after BitBtn11Click(), which puts the invoice summary in place of the analysis
        // rows. The loop takes whole rows, so an additional row or column shows up in the
        // comparison.
        Dataset& shown = w->analysisPage->rows();
        for (int row = 0; row < shown.rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < shown.fieldCount(); ++col) cells << shown.value(row, col).toString();
            summary << cells.join(QLatin1Char('|'));
        }
        // The summary has replaced the brand columns, so the analysis runs once more before the
        // column titles are read from the grid.
        QVERIFY(w->Markaanalizleri1());
        for (const QString& field : {QStringLiteral("OCAK"), QStringLiteral("SUBAT"), QStringLiteral("MART")})
            titles << w->analysisPage->grid->datasetModel()
                          ->headerData(w->analysisPage->rows().fieldIndex(field), Qt::Horizontal)
                          .toString();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cari/Cari")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(stockPicker);
    QCOMPARE(rowsAfterTwoRuns, 5);  // three accounts and the totals of the last run, the other user's row
    // A1's total is 10.00 + 5.00, held as the text "15,00". Accounts without movements still get a
    // row of zeros.
    QCOMPARE(monthly, (QStringList{"Birinci|15,00|10.00|0.00|5.00", "İkinci|0|0.00|0.00|0.00",
                                   "Üçüncü|0|0.00|0.00|0.00", "AYLIK TOPLAMLAR|15|10.00|0.00|5.00"}));
    QVERIFY2(printed.contains(QStringLiteral("AYLIK TOPLAMLAR")), qPrintable(printed.join(QLatin1Char('|'))));
    // Brands of every invoice type, in brand order: the NULL brand's column stays untitled and nought.
    QCOMPARE(titles, (QStringList{"", "X", "Y"}));
    // The two February invoices of A1 make 100 + 50 = 150. The one from the year before and the
    // one of account B9 are not in it.
    QCOMPARE(summary, QStringList{"2|Birinci|2|0|150|150"});
    // The total is 20 + 30 = 50; the 40 of the line without a brand is in neither its column nor
    // the total.
    QCOMPARE(brands, (QStringList{"Birinci|0|0.00|20.00|0.00", "İkinci|0|0.00|0.00|30.00", "Üçüncü|0|0.00|0.00|0.00",
                                  "AYLIK TOPLAMLAR|50|0.00|20.00|30.00"}));
    // The row under run -5 outlived several analyses of this window, so clearing an earlier run is
    // limited to the window's own.
    QCOMPARE(test::rowTexts(c.db, c.tr, columns + QStringLiteral("where calisma < 0"), {}, test::CellText::Days),
             QStringList{"BAŞKA|<null>|1.00|<null>|<null>"});
}

// "Grafik": shown, it lists and draws the listed cards by the month of their
// record date and the company's sales invoices by month, within the panel's
// code range and K.Tarih dates. The same month of two years is two bars.
void TestAccountBulk::chartsCountTheListedCardsAndTheSalesByMonthOfTheYear()
{
    Cards c;
    const auto registered = [&](const char* code, const QDate& day) {
        // Also sets borc to 7 on each card, so the amount column of the card chart can be worked
        // out: one card gives 7, two give 14.
        Query::exec(c.db, c.tr, QStringLiteral("update firmalar set kayit_tarihi = :d, borc = 7 where carikod = :c"),
                    {{QStringLiteral("d"), QDateTime(day, QTime(0, 0))}, {QStringLiteral("c"), QLatin1String(code)}});
    };
    registered("A1", QDate(2026, 3, 2));
    registered("A2", QDate(2025, 3, 9));
    registered("A3", QDate(2026, 3, 20));
    test::addAccount(c.db, {QStringLiteral("B1"), QStringLiteral("Dışarıda"), kCompany, test::noBalance()});
    const auto invoice = [&](int key, const QString& company, const char* account, const QDate& day, double total,
                             const char* kind) {
        // Takes company and invoice type as arguments, so that the calls below can each break one
        // condition of the sales chart while the rest holds. The amount 999 marks the invoices
        // that must stay out.
        Query::exec(c.db, c.tr,
                    QStringLiteral("insert into fatura (kayitno, sirketkodu, carikod, faturatarihi, faturaturu, "
                                   "geneltoplam) values (:k, :s, :c, :d, :f, :t)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("s"), company},
                     {QStringLiteral("c"), QLatin1String(account)},
                     {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
                     {QStringLiteral("f"), QString::fromUtf8(kind)},
                     {QStringLiteral("t"), total}});
    };
    // Together with the next invoice this makes February's 150.5 from two invoices, one of them on
    // the last day of the month.
    invoice(1, kCompany, "A1", QDate(2026, 2, 3), 100, "SATIŞ FATURASI");
    invoice(2, kCompany, "A3", QDate(2026, 2, 28), 50.5, "SATIŞ FATURASI");
    invoice(3, kCompany, "A2", QDate(2025, 2, 1), 10, "SATIŞ FATURASI");  // February of the year before
    invoice(4, kCompany, "A1", QDate(2026, 2, 3), 999, "ALIM FATURASI");
    invoice(5, QStringLiteral("02"), "A1", QDate(2026, 2, 3), 999, "SATIŞ FATURASI");
    invoice(6, kCompany, "B1", QDate(2026, 2, 3), 999, "SATIŞ FATURASI");    // outside the code range
    invoice(7, kCompany, "A1", QDate(2024, 12, 31), 999, "SATIŞ FATURASI");  // before the first date
    c.tr.commitWrites();

    RecordedMessages messages;
    shell::Session session{c.db, test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    test::grantRights(c.db, QStringLiteral("cari rapor"), shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    QStringList cards, sales, titles, bars;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_rehberrapor*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        // The panel is filled before the chart page is shown, because showing the page is what
        // loads the charts.
        w->edits.value(QStringLiteral("edt_carikod1"))->setText(QStringLiteral("A1"));
        w->edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("A3"));
        w->edits.value(QStringLiteral("edt_tarih1"))->setText(QStringLiteral("01.01.2025"));
        w->edits.value(QStringLiteral("edt_tarih2"))->setText(QStringLiteral("31.12.2026"));
        w->tabs->setCurrentWidget(w->grafikPage);
        // Turns the chosen fields into plain numbers, so year, month, count and amount compare as
        // text without regard to their database types.
        const auto texts = [](Dataset& rows) {
            QStringList out;
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (const char* f : {"YIL", "AYLAR", "ADET", "TGENEL"})
                    cells << QString::number(rows.value(r, rows.fieldIndex(QLatin1String(f))).toDouble());
                out << cells.join(QLatin1Char('|'));
            }
            return out;
        };
        cards = texts(w->chartRows(0));
        sales = texts(w->chartRows(1));
        // Looks the charts up by object name, so the names are part of what the test fixes. For
        // each it keeps the title and the values of the first bar set.
        for (const char* name : {"DBChart1", "DBChart2"}) {
            auto* view = w->grafikPage->findChild<QChartView*>(QLatin1String(name));
            QVERIFY(view);
            titles << view->chart()->title();
            auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
            QVERIFY(series);
            QStringList values;
            for (int i = 0; i < series->barSets().first()->count(); ++i)
                values << QString::number(series->barSets().first()->at(i));
            bars << values.join(QLatin1Char(','));
        }
        // Shown again, the charts follow the panel.
        w->tabs->setCurrentIndex(0);
        // Changed while another page is in front. Returning to the chart page is a real page
        // change and loads the charts again; selecting a page that is already current would signal
        // nothing. With A1 alone, 100 from one invoice remains and A2's month of the year before
        // disappears.
        w->edits.value(QStringLiteral("edt_carikod2"))->setText(QStringLiteral("A1"));
        w->tabs->setCurrentWidget(w->grafikPage);
        sales << texts(w->chartRows(1));
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cari/Cari")), shell::ModuleOpener::Outcome::Opened);
    // One card in March of the earlier year and two in March of the later one: the same month
    // stays apart by year.
    QCOMPARE(cards, (QStringList{"2025|3|1|7", "2026|3|2|14"}));
    QCOMPARE(sales, (QStringList{"2025|2|1|10", "2026|2|2|150.5", "2026|2|1|100"}));
    QCOMPARE(titles, (QStringList{"Aylara Göre Müşteri Sayısı", "Aylara Göre Müşterilerin Satış Faturaları"}));
    // The card chart draws the counts, the sales chart the amounts.
    QCOMPARE(bars, (QStringList{"1,2", "10,150.5"}));
}

void TestAccountBulk::listSmsTexts_data()
{
    QTest::addColumn<bool>("relay");
    QTest::addColumn<int>("greeting");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<bool>("noGreeting");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("numbers");
    // The data column is a plain int, cast back to Greeting in the test, so the enum needs no
    // registration as a Qt meta type.
    const int title = static_cast<int>(Greeting::Title), contact = static_cast<int>(Greeting::Contact);
    // The phone number loses its blanks and its leading 0: "0532 123 45 67" becomes 5321234567.
    // The balance has a decimal comma and no thousands separator, followed by the account's side
    // letter. The two blanks before "Bakiyeniz" belong to the text.
    QTest::newRow("gateway, title, balance")
        << false << title << true << false << "Sayın ACME Ltd Ödeme  Bakiyeniz : 1234,5 B"
        << "5321234567";
    // Without the greeting the blank that followed it remains, and the two after the message stay
    // although no balance comes.
    QTest::newRow("gateway, title, no greeting: a leading blank") << false << title << false << true << " Ödeme  "
                                                                  << "5321234567";
    // The option to leave out the greeting affects the title form only.
    QTest::newRow("gateway, contact greeted even so") << false << contact << false << true << "Sayın Ali Veli Ödeme  "
                                                      << "5321234567";
    // In this form the relay text ends in "|" and the number in ";". The contact form further down
    // has neither, so the endings depend on the greeting as well as on the route.
    QTest::newRow("relay, title") << true << title << true << false << "Sayın ACME Ltd Ödeme  Bakiyeniz : 1234,5 B|"
                                  << "5321234567;";
    QTest::newRow("relay, title, no greeting") << true << title << false << true << "Ödeme |"
                                               << "5321234567;";
    QTest::newRow("relay, contact") << true << contact << false << false << "Sayın Ali Veli Ödeme "
                                    << "5321234567";
}

void TestAccountBulk::listSmsTexts()
{
    QFETCH(bool, relay);
    QFETCH(int, greeting);
    QFETCH(bool, balance);
    QFETCH(bool, noGreeting);
    QFETCH(QString, text);
    QFETCH(QString, numbers);
    // Filled by position: title, contact, phone number, a field left empty, balance and side
    // letter. A change of order in ListedAccount would shift these values.
    const ListedAccount to{
        QStringLiteral("ACME Ltd"), QStringLiteral("Ali Veli"), QStringLiteral("0532 123 45 67"), {}, 1234.5,
        QStringLiteral("B")};
    ListSmsOptions options;
    options.greeting = static_cast<Greeting>(greeting);
    options.balance = balance;
    options.noGreeting = noGreeting;
    // Both functions are called without a database or a gateway, so these cases fix the text
    // alone; the window test below covers the sending.
    QCOMPARE(AccountListMessages::smsText(relay, QStringLiteral("Ödeme"), to, options), text);
    QCOMPARE(AccountListMessages::smsNumbers(relay, to, options), numbers);
}

// "Sms Gönder" and "E-mail Gönderme" of the account reports window, as the
// main menu opens it: refused without NETUYGULAMA; one post per listed
// account (an account without a number too) with the title escaped, the
// balance as a plain number, every reply judged and the failures counted;
// "Kime" from the list, kept once edited; one mail per address, a failed
// one counted; one mail to the list through the program's e-mail window.
void TestAccountBulk::listMessagesGoToEveryListedAccountAndCountTheFailures()
{
    Cards c;
    // The title holds "<" and "&" so that the XML body has to escape them, and the balance is 0 to
    // show that a zero balance is still written out.
    Query::exec(c.db, c.tr,
                QStringLiteral("update firmalar set firma_adi = 'ACME <&', cep_tel = '0532 123 45 67', bakiye = 0, "
                               "durum = 'S', yetkili1 = 'Ali Veli', e_mail = 'acme@example.com' where carikod = 'A1'"));
    // A2 has no phone number and no e-mail address. It tells apart the two ways of counting: a
    // message is posted for it all the same, a mail is not.
    Query::exec(c.db, c.tr, QStringLiteral("update firmalar set durum = 'A', cep_tel = null where carikod = 'A2'"));
    Query::exec(c.db, c.tr,
                QStringLiteral("update firmalar set cep_tel = '05559876543', e_mail = 'uc@example.com' where carikod = "
                               "'A3'"));
    c.tr.commitWrites();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{c.db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);

    // Granted after the windows were registered and before the first open. The later grant of full
    // rights takes effect with the second open.
    test::grantRights(c.db, QStringLiteral("cari rapor"), test::rightsWithout({shell::Right::NETUYGULAMA}));
    QString refusedSms, refusedMail;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_rehberrapor*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        QVERIFY(w->listele());
        // A refused sending returns an empty summary, so the reason is read from the last message
        // shown.
        QCOMPARE(w->sendListSms(Greeting::Title), QString());
        refusedSms = messages.last();
        QCOMPARE(w->BitBtn10Click(), QString());
        refusedMail = messages.last();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cari/Cari")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(refusedSms, shell::refusal::kNotAuthorised);
    QCOMPARE(refusedMail, shell::refusal::kNotAuthorised);

    test::grantRights(c.db, QStringLiteral("cari rapor"), shell::Rights::full());
    QStringList titleBodies, contactBodies, kime, mails, shownMail;
    QString titleSummary, contactSummary, mailSummary;
    opener.setShower([&](QDialog& dialog) {
        // The e-mail window that Button1Click() opens comes through this same callback, while the
        // reports window is still being driven. It has to be recognised first, or the cast below
        // would fail for it.
        if (auto* mail = qobject_cast<messaging::Tfrm_emailgonderme*>(&dialog)) {
            shownMail << mail->Edit5->toPlainText() << mail->Edit6->text() << mail->Edit7->text()
                      << mail->Memo2->toPlainText();
            return;
        }
        auto* w = qobject_cast<Tfrm_rehberrapor*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        QVERIFY(w->listele());
        messaging::SmsOperators ops;
        // A local server with one prepared reply per account. The second, "31", is the one the
        // client must judge a failure, which is why A2 is named in the summary.
        test::HttpListener gateway(QList<QByteArray>{"<ok>1</ok>", "31", "<ok>3</ok>"});
        ops.mobildevUrl = gateway.server();
        w->smsClient = messaging::SmsGatewayClient(ops, QStringLiteral("Norelsa Test"));
        w->ComboBox2->setCurrentText(QStringLiteral("Mobildev"));
        w->edt_kullanici->setText(QStringLiteral("demo"));
        w->Memo2->setPlainText(QStringLiteral("Ödeme hatırlatma"));
        w->CheckBox14->setChecked(true);
        titleSummary = w->sendListSms(Greeting::Title);
        gateway.finish();
        for (const QByteArray& b : gateway.bodies) titleBodies << QString::fromUtf8(b);

        test::HttpListener again(QList<QByteArray>{"<ok/>", "<ok/>", "<ok/>"});
        ops.mobildevUrl = again.server();
        // The new listener has its own address, so the client is built again from the changed
        // settings.
        w->smsClient = messaging::SmsGatewayClient(ops, QStringLiteral("Norelsa Test"));
        // This box adds the balance: it was on for the title messages and is off for the contact
        // ones, whose text then ends after the two blanks.
        w->CheckBox14->setChecked(false);
        w->CheckBox16->setChecked(true);
        contactSummary = w->sendListSms(Greeting::Contact);
        again.finish();
        for (const QByteArray& b : again.bodies) contactBodies << QString::fromUtf8(b);

        w->tabs->setCurrentWidget(w->mailPage);
        // Showing the page fills the field from the list. A2's missing address leaves an empty
        // place between the commas.
        kime << w->edt_kime->toPlainText();
        w->edt_kime->setPlainText(QStringLiteral("x@example.com"));
        w->tabs->setCurrentIndex(0);
        w->tabs->setCurrentWidget(w->mailPage);
        kime << w->edt_kime->toPlainText();
        w->edt_mailkonusu->setText(QStringLiteral("Kampanya"));
        w->edt_mailaciklama->setPlainText(QStringLiteral("Yeni ürünler geldi."));
        // Takes the place of the real mail sending. It throws before it records the mail, so the
        // refused address does not appear in mails and has to turn up in the summary as a failure
        // with this reason.
        w->sendMail = [&mails](const messaging::EmailHandOver& m) {
            if (m.Edit5 == QStringLiteral("uc@example.com")) throw std::runtime_error("kutu dolu");
            mails << m.Edit5 << m.Edit6 << m.Memo2;
        };
        messages.answers = {true};
        mailSummary = w->BitBtn10Click();
        messages.answers = {true};
        QVERIFY(w->Button1Click());
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cari/Cari")), shell::ModuleOpener::Outcome::Opened);

    QCOMPARE(titleBodies.size(), 3);
    QVERIFY2(titleBodies[0].contains(QStringLiteral("<Mesgbody>Sayın ACME &lt;&amp; Ödeme hatırlatma  Bakiyeniz : 0 "
                                                    "S</Mesgbody><Numbers>5321234567</Numbers>")),
             qPrintable(titleBodies[0]));
    // The account without a number is posted with an empty Numbers element, and its negative
    // balance keeps its sign beside the side letter.
    QVERIFY2(titleBodies[1].contains(QStringLiteral("Bakiyeniz : -10 A</Mesgbody><Numbers></Numbers>")),
             qPrintable(titleBodies[1]));
    QVERIFY2(titleBodies[2].contains(QStringLiteral("<Numbers>5559876543</Numbers>")), qPrintable(titleBodies[2]));
    // The failed account is named on the line after the counts.
    QVERIFY2(titleSummary.startsWith(QStringLiteral("2 mesaj gönderildi, 1 mesaj gönderilemedi.\nİkinci")),
             qPrintable(titleSummary));
    QCOMPARE(contactBodies.size(), 3);
    QVERIFY2(contactBodies[0].contains(QStringLiteral("<Mesgbody>Sayın Ali Veli Ödeme hatırlatma  </Mesgbody>")),
             qPrintable(contactBodies[0]));
    // When no message fails, the operator's success sentence takes the place of the counts.
    QCOMPARE(contactSummary, QStringLiteral("Mobildev Operatöründen Mesajlarınız Başarıyla Gönderilmiştir"));
    QCOMPARE(kime, (QStringList{"acme@example.com, , uc@example.com, ", "x@example.com"}));
    const QString signature = session.ctx.sirketunvani + QLatin1Char('\n') + session.ctx.sirketadresi;
    QCOMPARE(mails, (QStringList{"acme@example.com", "Kampanya",
                                 "Sayın ACME <&\nYeni ürünler geldi.\n \nSaygılarımızla \n \n" + signature}));
    // One sent and one failed make two, not three: A2 has no address and is counted in neither.
    QCOMPARE(mailSummary,
             QStringLiteral("1 e-mail gönderildi, 1 e-mail gönderilemedi.\nÜçüncü (uc@example.com): kutu dolu"));
    QCOMPARE(shownMail, (QStringList{"x@example.com", "Kampanya", "", "Yeni ürünler geldi."}));
}

// "Diğer/Haciz Takip": a new seizure asks for its debtor at once; the four
// checks of a new one in their order; the debtor's title, code and identity
// number from the card; found again through the picker's search; a changed
// seizure saved without the checks; print and report chooser refused without
// RAPOR, the export without VERIVER; another company's seizure never shown.
void TestAccountBulk::seizureRegisterSavesFindsAndGuardsItsCommands()
{
    Cards c;
    Query::exec(c.db, c.tr, QStringLiteral("update firmalar set tckimlikno = '12345678901' where carikod = 'A1'"));
    // Has a negative key, so the queries below can leave it out with kayitno > 0 while a picker
    // that ignores the company would still find it.
    Query::exec(c.db, c.tr,
                QStringLiteral("insert into haciztakip (kayitno, sirketkodu, borclucarikod, borclucariunvan, dosyano) "
                               "values (-1, '02', 'X9', 'BAŞKA ŞİRKET', 'D-0')"));
    c.tr.commitWrites();
    RecordedMessages messages;
    shell::Session session{c.db, test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    // The missing rights are those the last part of the test needs refused; saving and changing
    // remain allowed.
    test::grantRights(c.db, QStringLiteral("haciztakip"),
                      test::rightsWithout({shell::Right::RAPOR, shell::Right::VERIVER}));
    const auto debtor = [&]() -> std::optional<AccountPick> {
        Dataset card(c.db, c.tr);
        // Reads the whole card, because the picked row has to carry the identity number that the
        // window copies into the seizure.
        card.setSql(QStringLiteral("select * from firmalar where carikod = 'A1'"));
        card.open();
        return AccountPick{card.value(0, card.fieldIndex(QStringLiteral("FIRMA_KODU"))).toLongLong(),
                           QStringLiteral("A1"), QStringLiteral("Birinci"), shell::PickedRow(card)};
    };
    QStringList refusals, shown;
    QString listedAfterSave, foundKey;
    bool asked = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_haciztakip*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        const auto box = [w](const char* column) { return qobject_cast<QLineEdit*>(w->editor(QLatin1String(column))); };
        QCOMPARE(w->dataset().rowCount(), 0);  // the other company's seizure stays out
        QCOMPARE(w->Degistir1->text(), QStringLiteral("Değistir  "));
        QCOMPARE(w->Degistir1->shortcut(), QKeySequence(Qt::Key_F4));
        QVERIFY(!w->btn_degistirClick());  // nothing to change yet
        // Acts as a user who closes the picker without choosing. The new seizure stays open
        // without a debtor, which the second refusal below depends on.
        w->chooseDebtor = [&asked]() -> std::optional<AccountPick> {
            asked = true;
            return std::nullopt;
        };
        QVERIFY(w->btn_yeniClick());
        QVERIFY(asked);
        QCOMPARE(box("KAYITTARIHI")->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        const auto refusedSave = [&] {
            QVERIFY(!w->btn_kaydetClick());
            refusals << messages.last();
        };
        // The four refusals come one at a time, as each step supplies what the last one missed:
        // file number, debtor, date, document number. Were the checks in another order, the list
        // of messages compared at the end would differ.
        refusedSave();
        box("DOSYANO")->setText(QStringLiteral("2026/15 E."));
        refusedSave();
        w->chooseDebtor = debtor;
        QVERIFY(w->btn_borclubulClick());
        // A new seizure starts with today's date, so the field has to be emptied to reach the date
        // check.
        box("KAYITTARIHI")->clear();
        refusedSave();
        box("KAYITTARIHI")->setText(QStringLiteral("03.02.2026"));
        refusedSave();
        box("HACIZEVRAKNO")->setText(QStringLiteral("HE-7"));
        // Typed with a thousands point and a decimal comma; it must be stored as 1250.50.
        box("BORCTUTARI")->setText(QStringLiteral("1.250,50"));
        box("ICRADAIRESI")->setText(QStringLiteral("İstanbul 3. İcra"));
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        // Joined with ";" into one text, so a second stored row would show in the comparison. The
        // paid amount was not entered and is expected as 0.00.
        listedAfterSave = test::rowTexts(c.db, c.tr,
                                         QStringLiteral("select sirketkodu, hacizevrakno, borclucarikod, "
                                                        "borclucariunvan, borclutckimlikno, borctutari, odenentutar, "
                                                        "kayittarihi, icradairesi, dosyano from haciztakip where "
                                                        "kayitno > 0"),
                                         {}, test::CellText::Days)
                              .join(QLatin1Char(';'));
        // A second seizure, then back to the first through the picker's search.
        w->chooseDebtor = [] { return std::optional<AccountPick>(); };
        QVERIFY(w->btn_yeniClick());
        box("DOSYANO")->setText(QStringLiteral("2026/16"));
        // The code is typed directly because the picker returns nothing this time; that is enough
        // for the debtor check.
        box("BORCLUCARIKOD")->setText(QStringLiteral("A2"));
        box("HACIZEVRAKNO")->setText(QStringLiteral("HE-8"));
        QVERIFY(w->btn_kaydetClick());
        // Runs the register's real picker query and only leaves out its window. "Bir" is looked
        // for in the debtor's title and must lead to the first seizure, although the second one is
        // on screen.
        w->chooseSeizure = [&]() -> std::optional<qint64> {
            shell::PickerQuery picker(c.db, c.tr, session.ctx, Seizures::pickerDefinition());
            picker.openFirstList();
            shell::PickerSearch search;
            search.text = QStringLiteral("Bir");
            search.column = QStringLiteral("BORCLUCARIUNVAN");
            picker.search(search);
            foundKey = picker.key();
            return picker.key().toLongLong();
        };
        QVERIFY(w->btn_hacizbulClick());
        QCOMPARE(box("HACIZEVRAKNO")->text(), QStringLiteral("HE-7"));
        // A changed seizure is written without the checks of a new one.
        QVERIFY(w->btn_degistirClick());
        box("DOSYANO")->clear();
        box("ODENENTUTAR")->setText(QStringLiteral("250"));
        // The same button works in two steps: the first click opened the record for changes, this
        // one saves and locks it again.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        shown << box("DOSYANO")->text() << box("ODENENTUTAR")->text();
        QVERIFY(!w->btn_yazdirClick());
        refusals << messages.last();
        QVERIFY(!w->Raporlama1Click());
        refusals << messages.last();
        // The export is started through its menu action and so returns nothing to check; its
        // refusal is seen in the message alone.
        w->ExceleAktar1->trigger();
        refusals << messages.last();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/Haciz Takip")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(refusals.mid(0, 6),
             (QStringList{Seizures::kNoFileNumber, Seizures::kNoDebtor, Seizures::kNoDate, Seizures::kNoDocument,
                          shell::refusal::kNotAuthorised, shell::refusal::kNotAuthorised}));
    // Compared by its beginning because the export's message may go on after the refusal text.
    QVERIFY2(refusals.value(6).startsWith(shell::refusal::kNotAuthorised), qPrintable(refusals.value(6)));
    QCOMPARE(listedAfterSave, QStringLiteral("%1|HE-7|A1|Birinci|12345678901|1250.50|0.00|2026-02-03|İstanbul 3. "
                                             "İcra|2026/15 E.")
                                  .arg(kCompany));
    // -1 is the key of the other company's seizure, which the search must not return.
    QVERIFY(!foundKey.isEmpty() && foundKey != QStringLiteral("-1"));
    QCOMPARE(shown, (QStringList{QString(), QStringLiteral("250,00")}));
    // The emptied file number is stored as NULL. The second seizure is unchanged, so the save
    // wrote the record that was found and not the one entered last.
    QCOMPARE(test::rowTexts(c.db, c.tr,
                            QStringLiteral("select hacizevrakno, dosyano, odenentutar from haciztakip where kayitno > "
                                           "0 order by kayitno"),
                            {}, test::CellText::Days),
             (QStringList{"HE-7|<null>|250.00", "HE-8|2026/16|0.00"}));
}

}  // namespace tst_accountbulk

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below; without it the class would lack its meta-object code and the program would not link.
NORELSA_TEST_MAIN(tst_accountbulk, TestAccountBulk)

#include "tst_accountbulk.moc"
