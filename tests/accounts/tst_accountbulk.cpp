// The bulk commands of the account reports window over a real database:
// a manual row for every listed account, one card column changed for all,
// the cached balances recomputed, the list moved into the call list; and
// the window as the main menu opens it.

#include "accountanalysispage.h"
#include "accountbulkoperations.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dbchecks.h"
#include "layoutprint.h"
#include "ledgerpostingerror.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportoutputs.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_rehberrapor.h"
#include "transaction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using namespace nor;
using namespace nor::accounts;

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
};

namespace {

const QString& kCompany = test::kTestCompany;

/// Three listed cards: A1 (balance 40, special code 1 "2,5"), A2 (balance -10), A3 (USD, locked).
struct Cards {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::LoginContext ctx = test::login(QStringLiteral("ali"));
    QList<qint64> keys;

    Cards()
    {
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
    AccountBulkOperations bulk() { return AccountBulkOperations(db, tr, ctx, QDate(2026, 3, 5)); }
    QStringList ledger()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select carikod, cariunvan, borc, alacak, parabirimi, islemturu, "
                                             "evrakcinsi, evrakno, islemtarihi, vadetarihi from cari_hareket order by "
                                             "carikod"),
                              {}, test::CellText::Days);
    }
    QStringList cards(const QString& columns)
    {
        return test::rowTexts(db, tr, QStringLiteral("select carikod, %1 from firmalar order by carikod").arg(columns),
                              {}, test::CellText::Days);
    }
};

}  // namespace

void TestAccountBulk::manualRows_data()
{
    QTest::addColumn<QVariantHash>("panel");
    QTest::addColumn<QStringList>("rows");  ///< the ledger; one entry: the refusal
    const QStringList all{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    QTest::newRow("credit 100 on every listed account, dated today")
        << QVariantHash{{"side", "A"}, {"tutar", "100"}, {"aciklama", "Kampanya"}}
        << QStringList{"A1|Birinci|0.00|100.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A2|İkinci|0.00|100.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A3|Üçüncü|0.00|100.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05"};
    QTest::newRow("the listed balance twice, a negative one included")
        << QVariantHash{{"fromResult", true}, {"carpan1", "BAKIYE"},        {"carpan2", "2"},
                        {"evrakno", "T-1"},   {"islem", QDate(2026, 1, 2)}, {"vade", QDate(2026, 2, 3)}}
        << QStringList{"A1|Birinci|80.00|0.00|TL|C.Hareket|CH|T-1|2026-01-02|2026-02-03",
                       "A2|İkinci|-20.00|0.00|TL|C.Hareket|CH|T-1|2026-01-02|2026-02-03",
                       "A3|Üçüncü|0.00|0.00|TL|C.Hareket|CH|T-1|2026-01-02|2026-02-03"};
    QTest::newRow("a special code as a number; an empty one gives 0")
        << QVariantHash{{"fromResult", true}, {"carpan1", "OZELKOD1"}, {"carpan2", "2"}, {"carpan3", "3"}}
        << QStringList{"A1|Birinci|15.00|0.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A2|İkinci|0.00|0.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05",
                       "A3|Üçüncü|0.00|0.00|TL|C.Hareket|CH|<null>|2026-03-05|2026-03-05"};
    QTest::newRow("no amount") << QVariantHash{{"tutar", ""}} << QStringList{"Tutar Boş Olamaz"};
    QTest::newRow("no currency") << QVariantHash{{"tutar", "5"}, {"para", ""}} << QStringList{"Para Birimi Boş Olamaz"};
    QTest::newRow("an amount that is no number") << QVariantHash{{"tutar", "1O0"}} << QStringList{"Sayı Değil: 1O0"};
}

void TestAccountBulk::manualRows()
{
    QFETCH(QVariantHash, panel);
    QFETCH(QStringList, rows);
    Cards c;
    BulkRowInput in;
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
    try {
        QCOMPARE(c.bulk().postRows(c.keys, in).done, 3);
    } catch (const LedgerPostingError& e) {
        refusal = e.message();
    }
    if (rows.size() == 1) {
        QCOMPARE(refusal, rows.first());
        QCOMPARE(c.ledger(), QStringList{});
        return;
    }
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
    const QStringList before = c.cards(QStringLiteral("firma_adi, bakiye, ozelkod1, kdvorani, ilgili"));
    const auto refusal = [&](BulkColumn column, const QString& value, const shell::Rights& rights) {
        try {
            c.bulk().changeColumn(c.keys, column, value, rights);
        } catch (const LedgerPostingError& e) {
            return e.message();
        }
        return QString();
    };
    const shell::Rights full = shell::Rights::full();
    QCOMPARE(refusal(BulkColumn::Currency, QStringLiteral("PARA BİRİMİ"), full),
             QStringLiteral("Para Birimi Boş Olamaz"));
    QCOMPARE(refusal(BulkColumn::Contact, QStringLiteral("  "), full), QStringLiteral("İlgili Adı Boş Olamaz"));
    QCOMPARE(refusal(BulkColumn::VatRate, QStringLiteral("yirmi"), full), QStringLiteral("Sayı Değil: yirmi"));
    QCOMPARE(refusal(BulkColumn::Contact, QStringLiteral("Ayşe"), test::rightsWithout({shell::Right::DEGISTIRME})),
             QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
    QCOMPARE(c.cards(QStringLiteral("firma_adi, bakiye, ozelkod1, kdvorani, ilgili")), before);

    // Without full rights the locked card keeps its value.
    const BulkOutcome partly = c.bulk().changeColumn(c.keys, BulkColumn::VatRate, QStringLiteral("18"),
                                                     test::rightsWithout({shell::Right::TAMYETKI}));
    QCOMPARE(partly.done, 2);
    QCOMPARE(partly.skipped, 1);
    QCOMPARE(c.cards(QStringLiteral("kdvorani")),
             (QStringList{QStringLiteral("A1|18.00"), QStringLiteral("A2|18.00"), QStringLiteral("A3|<null>")}));
    QCOMPARE(c.bulk().changeColumn(c.keys, BulkColumn::Contact, QStringLiteral("Ayşe Yılmaz"), full).done, 3);
    QCOMPARE(c.cards(QStringLiteral("ilgili, firma_adi, bakiye, ozelkod1")),
             (QStringList{QStringLiteral("A1|Ayşe Yılmaz|Birinci|40.00|2,5"),
                          QStringLiteral("A2|Ayşe Yılmaz|İkinci|-10.00|<null>"),
                          QStringLiteral("A3|Ayşe Yılmaz|Üçüncü|0.00|<null>")}));
}

void TestAccountBulk::balanceRefreshSumsTheCardsOwnCurrency()
{
    Cards c;
    Query::exec(c.db, c.tr, QStringLiteral("update firmalar set hesapparabirimi = null where carikod = 'A2'"), {});
    BulkRowInput tl;
    tl.tutar = QStringLiteral("30");
    c.bulk().postRows(c.keys, tl);
    BulkRowInput usd = tl;
    usd.paraBirimi = QStringLiteral("USD");
    usd.tutar = QStringLiteral("7");
    c.bulk().postRows(c.keys, usd);
    // Cached figures made stale on purpose.
    Query::exec(c.db, c.tr, QStringLiteral("update firmalar set borc = 1, alacak = 1, bakiye = 99, durum = 'B'"), {});
    const BulkOutcome o = c.bulk().refreshBalances(c.keys);
    QCOMPARE(o.done, 2);
    QCOMPARE(o.skipped, 1);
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
    c.bulk().addToCallList({c.keys.first()}, panel);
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
    bool driven = false;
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
        w->rb_alacak->setChecked(true);
        w->edt_TUTAR->setText(QStringLiteral("100"));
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
    movement(1, kCompany, QStringLiteral("A1"), QDate(2026, 1, 5), 10.004, 0);
    movement(2, kCompany, QStringLiteral("A1"), QDate(2026, 3, 31), 5, 7);
    movement(3, kCompany, QStringLiteral("A1"), QDate(2025, 1, 5), 100, 0);
    movement(4, QStringLiteral("02"), QStringLiteral("A1"), QDate(2026, 1, 5), 1000, 0);
    const auto line = [&](int key, const QString& account, const QVariant& brand, double amount, const char* kind) {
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
    line(1, QStringLiteral("A1"), QStringLiteral("X"), 20, "SATIŞ FATURASI");
    line(2, QStringLiteral("A2"), QStringLiteral("Y"), 30, "ALIM FATURASI");
    line(3, QStringLiteral("A2"), QVariant(), 40, "SATIŞ FATURASI");
    const auto invoice = [&](int key, const QString& account, const QDate& day, double total) {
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
    c.tr.commitRetaining();

    RecordedMessages messages;
    shell::Session session{c.db, test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    for (const QString& module : {QStringLiteral("cari rapor"), QStringLiteral("cari")})
        test::grantRights(c.db, module, shell::Rights::full());
    shell::registerProgramWindows(opener, documents);
    const QString columns = QStringLiteral("select aciklama1, aciklama2, ocak, subat, mart from analiz1 ");
    QStringList monthly, brands, titles, printed, summary;
    int rowsAfterTwoRuns = 0;
    bool stockPicker = false;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_rehberrapor*>(&dialog);
        QVERIFY(w);
        w->show();
        const auto closeAtEnd = qScopeGuard([w] { w->close(); });
        stockPicker = static_cast<bool>(w->analysisPage->stokkodu_arama);
        w->analysisPage->year = [] { return 2026; };
        w->outputs().preview = [&](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        QVERIFY(w->listele());
        QVERIFY(w->Musterianalizleri1());
        QVERIFY(w->Musterianalizleri1());  // the window's earlier run goes
        rowsAfterTwoRuns = Query::scalar(c.db, c.tr, QStringLiteral("select count(*) from analiz1"), {}).toInt();
        monthly = test::rowTexts(c.db, c.tr, columns + QStringLiteral("where calisma > 0 order by kayitno"), {},
                                 test::CellText::Days);
        QVERIFY(w->AnaliziBas1Click());
        QCOMPARE(w->analysisPage->grid->columnOrder().last(), QStringLiteral("ACIKLAMA2"));
        w->analysisPage->rb_fatura->setChecked(true);
        QVERIFY(w->Markaanalizleri1());
        brands = test::rowTexts(c.db, c.tr, columns + QStringLiteral("where calisma > 0 order by kayitno"), {},
                                test::CellText::Days);
        QVERIFY(w->BitBtn11Click());
        Dataset& shown = w->analysisPage->rows();
        for (int row = 0; row < shown.rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < shown.fieldCount(); ++col) cells << shown.value(row, col).toString();
            summary << cells.join(QLatin1Char('|'));
        }
        QVERIFY(w->Markaanalizleri1());
        for (const QString& field : {QStringLiteral("OCAK"), QStringLiteral("SUBAT"), QStringLiteral("MART")})
            titles << w->analysisPage->grid->datasetModel()
                          ->headerData(w->analysisPage->rows().fieldIndex(field), Qt::Horizontal)
                          .toString();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/Cari/Cari")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(stockPicker);
    QCOMPARE(rowsAfterTwoRuns, 5);  // three accounts and the totals of the last run, the other user's row
    QCOMPARE(monthly, (QStringList{"Birinci|15,00|10.00|0.00|5.00", "İkinci|0|0.00|0.00|0.00",
                                   "Üçüncü|0|0.00|0.00|0.00", "AYLIK TOPLAMLAR|15|10.00|0.00|5.00"}));
    QVERIFY2(printed.contains(QStringLiteral("AYLIK TOPLAMLAR")), qPrintable(printed.join(QLatin1Char('|'))));
    // Brands of every invoice type, in brand order: the NULL brand's column stays untitled and nought.
    QCOMPARE(titles, (QStringList{"", "X", "Y"}));
    QCOMPARE(summary, QStringList{"2|Birinci|2|0|150|150"});
    QCOMPARE(brands, (QStringList{"Birinci|0|0.00|20.00|0.00", "İkinci|0|0.00|0.00|30.00", "Üçüncü|0|0.00|0.00|0.00",
                                  "AYLIK TOPLAMLAR|50|0.00|20.00|30.00"}));
    QCOMPARE(test::rowTexts(c.db, c.tr, columns + QStringLiteral("where calisma < 0"), {}, test::CellText::Days),
             QStringList{"BAŞKA|<null>|1.00|<null>|<null>"});
}

QTEST_MAIN(TestAccountBulk)
#include "tst_accountbulk.moc"
