// The cash and bank windows as the program opens and drives them: the main
// menu, the quick menu, the account card's and the ledger window's commands
// and a ledger row's source through the real opener, a cash receipt entered,
// saved, changed and printed, the command gates, the bank window without a
// bank account, a transfer between two bank accounts, and the box card
// with its chart row and its code change.

#include "accountwindows.h"
#include "cari_hareket.h"
#include "cashbankwindows.h"
#include "cashposting.h"
#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneybook.h"
#include "moneycardwindow.h"
#include "moneyrules.h"
#include "query.h"
#include "reportdocument.h"
#include "requests/accountrequests.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_banka.h"
#include "tfrm_kasa.h"
#include "transaction.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using namespace nor;
using namespace nor::cashbank;
using nor::shell::Right;
using nor::test::TestDatabase;

namespace {

const QString kCompany = test::kTestCompany;

QStringList printedTexts(ReportDocument& doc)
{
    QStringList out;
    const int pages = doc.pageCount();
    for (int p = 1; p <= pages; ++p)
        for (const ReportItem& item : doc.page(p)->items)
            if (item.kind == ReportItem::Kind::Text) out << item.finalText(pages);
    return out;
}

/// A company with two accounts, the test user with full rights on the cash
/// and bank modules and the layouts folder as the program folder.
struct Fixture {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), QStringLiteral(NORELSA_LAYOUTS_DIR))};
    RecordedMessages messages;

    Fixture()
    {
        test::addAccount(db(), {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
        test::addAccount(db(), {QStringLiteral("C2"), QStringLiteral("Müşteri B"), kCompany, test::noBalance()});
        for (const char* module : {"kasa", "banka"})
            test::grantRights(db(), QString::fromLatin1(module), shell::Rights::full());
        session.ctx.dolarkuru = 29;
        session.ctx.eurokuru = 31;
    }

    Database& db() { return t.db(); }

    QStringList rows(const QString& sql)
    {
        return test::rowTexts(db(), db().defaultTransaction(), sql, {}, test::CellText::Days);
    }

    /// A shown window, as the opener shows it.
    template <class Window>
    std::unique_ptr<Window> shown()
    {
        auto w = std::make_unique<Window>(session, messages);
        w->show();
        return w;
    }
};

/// What a window opened through the opener showed.
struct Opened {
    QString window;  ///< class name
    MoneyWindow::Mode mode = MoneyWindow::Mode::Locked;
    qint64 key = 0;      ///< the row the form shows
    QString carikod;     ///< the form's account
    QString kind;        ///< the form's ISLEMTURU
    QStringList listed;  ///< CARIKOD of every listed row
};

/// The program's opener with the account and money windows registered; the
/// windows it shows are shown, recorded and closed instead of run modally.
/// A ledger window shown goes on to the source of its current row.
struct Opener {
    shell::ModuleOpener opener;
    QList<Opened> opened;
    std::function<void(accounts::Tfrm_cari_hareket&)> onLedger;

    Opener(shell::Session& session, Messages& messages) : opener(session, messages)
    {
        accounts::registerAccountWindows(opener);
        registerCashBankWindows(opener);
        opener.setShower([this](QDialog& w) { record(w); });
    }

    void record(QDialog& w)
    {
        w.show();
        Opened seen{QString::fromLatin1(w.metaObject()->className()), {}, 0, {}, {}, {}};
        if (auto* money = qobject_cast<MoneyWindow*>(&w)) {
            seen.mode = money->mode();
            seen.key = money->currentKey();
            seen.carikod = money->text(QStringLiteral("CARIKOD"));
            seen.kind = money->text(QStringLiteral("ISLEMTURU"));
            Dataset& rows = money->dataset();
            rows.fetchAll();
            for (int i = 0; i < rows.rowCount(); ++i)
                seen.listed << rows.value(i, rows.fieldIndex(QStringLiteral("CARIKOD"))).toString();
        }
        opened << seen;
        if (auto* ledger = qobject_cast<accounts::Tfrm_cari_hareket*>(&w); ledger && onLedger) onLedger(*ledger);
        w.close();
    }
};

/// A saved cash row of an account, with its account rows.
qint64 saveCash(Database& db, const QString& carikod, double amount)
{
    CashBookRow row;
    row.kasaadi = QStringLiteral("KASA");
    row.carikod = carikod;
    row.cariunvan = QStringLiteral("Müşteri ") + carikod;
    row.islemturu = QStringLiteral("Gelir");
    row.islemcinsi = QStringLiteral("Nakit");
    row.parabirimi = QStringLiteral("TL");
    row.tutar = amount;
    row.islemtarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
    BookRecord<CashBookRow> r{0, {}, row};
    CashPosting(db, db.defaultTransaction(), {kCompany, QStringLiteral("ali"), QDate::currentDate()}).save(r);
    db.defaultTransaction().commitRetaining();
    return r.kayitno;
}

void fill(MoneyWindow& w, const QList<QPair<QString, QString>>& values)
{
    for (const auto& [field, value] : values) w.setText(field, value);
}

}  // namespace

class TestCashBankWindows : public QObject {
    Q_OBJECT
private slots:
    void openers_data();
    void openers();
    void accountCardCommands_data();
    void accountCardCommands();
    void ledgerWindow_opensTheSourceRowAndTheAccountsWindows();
    void cashReceipt_savedChangedAndPrinted();
    void cashGates_data();
    void cashGates();
    void cashDelete_removesTheRowAndItsPostings();
    void bankWithoutBankAccount_sendsTheUserToDefineOne();
    void bankTransfer_writesTheCounterRowOnTheOtherAccount();
    void boxCard_savedWithItsChartRowAndRecoded();
};

void TestCashBankWindows::openers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("menu Kasa") << "Kasa"
                               << "nor::cashbank::Tfrm_kasa";
    QTest::newRow("menu Banka") << "Banka"
                                << "nor::cashbank::Tfrm_banka";
    QTest::newRow("quick kasa") << "quick:kasa"
                                << "nor::cashbank::Tfrm_kasa";
    QTest::newRow("quick banka") << "quick:banka"
                                 << "nor::cashbank::Tfrm_banka";
}

void TestCashBankWindows::openers()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Fixture f;
    shell::ModuleOpener opener(f.session, f.messages);
    registerCashBankWindows(opener);
    QVERIFY(opener.isAvailable(QStringLiteral("Kasa")));
    QVERIFY(opener.isAvailable(QStringLiteral("Banka")));

    QString seen;
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    const auto outcome =
        command.startsWith(QLatin1String("quick:")) ? opener.OpenQuickMenuModule(command.mid(6)) : opener.open(command);
    QCOMPARE(outcome, shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, window);
    QCOMPARE(f.messages.shown, QStringList());
}

void TestCashBankWindows::accountCardCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("musteritipi");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("mode");  // MoneyWindow::Mode
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("listed");

    const int locked = static_cast<int>(MoneyWindow::Mode::Locked);
    const int inserting = static_cast<int>(MoneyWindow::Mode::Inserting);
    QTest::newRow("Kasa: the card's cash rows")
        << "BitBtn5"
        << "ALICI"
        << "nor::cashbank::Tfrm_kasa" << locked << "Gelir" << QStringList{"C1", "C1"};
    QTest::newRow("Banka: the card's bank rows") << "BitBtn10"
                                                 << "ALICI"
                                                 << "nor::cashbank::Tfrm_banka" << locked << "" << QStringList();
    QTest::newRow("Yeni Kasa for a customer")
        << "YeniKasa1"
        << "ALICI"
        << "nor::cashbank::Tfrm_kasa" << inserting << "Gelir" << QStringList{"C2", "C1", "C1"};
    QTest::newRow("Yeni Kasa for a supplier")
        << "YeniKasa1"
        << "SATICI"
        << "nor::cashbank::Tfrm_kasa" << inserting << "Gider" << QStringList{"C2", "C1", "C1"};
}

void TestCashBankWindows::accountCardCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, musteritipi);
    QFETCH(QString, window);
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);
    Fixture f;
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update firmalar set musteritipi = :t where carikod = 'C1'"),
                {{QStringLiteral("t"), musteritipi}});
    saveCash(f.db(), QStringLiteral("C1"), 10);
    saveCash(f.db(), QStringLiteral("C1"), 20);
    saveCash(f.db(), QStringLiteral("C2"), 30);
    test::grantRights(f.db(), QStringLiteral("cari"), shell::Rights::full());
    Opener o(f.session, f.messages);
    accounts::Tfrm_firma_girisi card(f.session, f.messages);
    accounts::wireAccountCard(card, o.opener);
    card.FormShow();
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));

    if (command == QLatin1String("BitBtn5"))
        card.BitBtn5->click();
    else if (command == QLatin1String("BitBtn10"))
        card.BitBtn10->click();
    else
        card.YeniKasa1->trigger();

    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(o.opened.size(), 1);
    const Opened& seen = o.opened.first();
    QCOMPARE(seen.window, window);
    QCOMPARE(static_cast<int>(seen.mode), mode);
    QCOMPARE(seen.listed, listed);
    if (window == QLatin1String("nor::cashbank::Tfrm_kasa")) {
        QCOMPARE(seen.carikod, QStringLiteral("C1"));
        QCOMPARE(seen.kind, kind);
    }

    // Without the cash module's entry right the window stays shut.
    test::grantRights(f.db(), QStringLiteral("kasa"), test::fullWith(Right::FORMGIRISI, QStringLiteral("H")));
    test::grantRights(f.db(), QStringLiteral("banka"), test::fullWith(Right::FORMGIRISI, QStringLiteral("H")));
    o.opened.clear();
    card.BitBtn5->click();
    QVERIFY(o.opened.isEmpty());
    QCOMPARE(f.messages.last(), shell::refusal::kNoEntry);
}

void TestCashBankWindows::ledgerWindow_opensTheSourceRowAndTheAccountsWindows()
{
    Fixture f;
    saveCash(f.db(), QStringLiteral("C1"), 10);
    const qint64 key = saveCash(f.db(), QStringLiteral("C1"), 20);
    test::grantRights(f.db(), QStringLiteral("cari hareket"), shell::Rights::full());
    Opener o(f.session, f.messages);
    o.onLedger = [key, &o](accounts::Tfrm_cari_hareket& ledger) {
        o.onLedger = nullptr;
        Dataset& rows = ledger.dataset();
        QVERIFY(rows.locate(QStringLiteral("EVRAKKAYITNO"), key));
        ledger.cxGrid1DblClick();
        ledger.BitBtn5->click();
        ledger.BitBtn10->click();
    };
    QCOMPARE(o.opener.open(accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A"), {}, false}),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(o.opened.size(), 4);
    QCOMPARE(o.opened[0].window, QStringLiteral("nor::accounts::Tfrm_cari_hareket"));
    // The source row: the cash window on that very row.
    QCOMPARE(o.opened[1].window, QStringLiteral("nor::cashbank::Tfrm_kasa"));
    QCOMPARE(o.opened[1].key, key);
    // "Kasa" and "Banka": the account's rows.
    QCOMPARE(o.opened[2].window, QStringLiteral("nor::cashbank::Tfrm_kasa"));
    QCOMPARE(o.opened[2].listed, (QStringList{"C1", "C1"}));
    QCOMPARE(o.opened[3].window, QStringLiteral("nor::cashbank::Tfrm_banka"));
}

void TestCashBankWindows::cashReceipt_savedChangedAndPrinted()
{
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    // The command buttons stay usable while the entry panel is locked.
    auto* yeni = w->findChild<QPushButton*>(QStringLiteral("btn_yeni"));
    QVERIFY(yeni && yeni->isEnabled() && !w->panel->isEnabled());
    yeni->click();
    QCOMPARE(w->mode(), MoneyWindow::Mode::Inserting);
    QVERIFY(w->panel->isEnabled());
    // The new row starts from the window's defaults and the login's rates.
    QCOMPARE(w->text(QStringLiteral("ISLEMTURU")), QStringLiteral("Gelir"));
    QCOMPARE(w->text(QStringLiteral("KASAADI")), QStringLiteral("KASA"));
    fill(*w, {{"CARIKOD", "C1"},
              {"CARIUNVAN", "Müşteri A"},
              {"EVRAKNO", "M-1"},
              {"TUTAR", "100"},
              {"PARABIRIMI", "USD"},
              {"USDKURU", "30"},
              {"EUROKURU", "32"},
              {"KARSIHESAP", "E"}});
    QVERIFY(w->kaydetClick());
    QCOMPARE(w->mode(), MoneyWindow::Mode::Locked);
    QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("KASA KAYDI BAŞARIYLA KAYDEDİLDİ."));
    QCOMPARE(f.rows(QStringLiteral("select gelir, tltutari, dolartutari, eurotutari from kasa")),
             QStringList{"100.00|3000.00|100.00|93.75"});
    const QString ledger = QStringLiteral(
        "select islemturu, borc, alacak, d_alacak, e_alacak, evrakcinsi from cari_hareket order by kayitno");
    const QStringList posted{"Nakit|0.00|100.00|100.00|93.75|KASA", "C.Hareket|100.00|0.00|<null>|<null>|KASA"};
    QCOMPARE(f.rows(ledger), posted);
    // The row's rates are its own: the login keeps its rates.
    QCOMPARE(f.session.ctx.dolarkuru, 29.0);
    QCOMPARE(f.session.ctx.eurokuru, 31.0);

    // Changed and saved again: the same two account rows, never doubled.
    QVERIFY(w->degistirClick());
    QCOMPARE(w->mode(), MoneyWindow::Mode::Open);
    w->setText(QStringLiteral("ACIKLAMA"), QStringLiteral("düzeltme"));
    QVERIFY(w->kaydetClick());
    QCOMPARE(f.rows(ledger), posted);
    QCOMPARE(f.rows(QStringLiteral("select count(*), max(aciklama) from kasa")), QStringList{"1|düzeltme"});

    // The receipt prints the row with its amount in words.
    // Pages are laid out while the print and its rows live, as the preview does.
    QString texts;
    w->showPrint = [&texts](MoneyPrint& print) {
        texts = printedTexts(*print.report.prepare()).join(QLatin1Char('\n'));
    };
    QVERIFY(w->printClick());
    QVERIFY2(texts.contains(QStringLiteral("Yüz TL")), qPrintable(texts));
    QVERIFY2(texts.contains(QStringLiteral("Müşteri A")), qPrintable(texts));
}

void TestCashBankWindows::cashGates_data()
{
    QTest::addColumn<QString>("source");  // EVRAKTURU of the stored row
    QTest::addColumn<int>("ageDays");
    QTest::addColumn<QString>("kilit");
    QTest::addColumn<QString>("rights");  // "full", "noTamyetki", "noDegistirme"
    QTest::addColumn<QString>("refusal");

    QTest::newRow("own row") << "KASA" << 0 << "H"
                             << "full"
                             << "";
    QTest::newRow("exactly 365 days") << "KASA" << 365 << "H"
                                      << "full"
                                      << "";
    QTest::newRow("older than 365 days") << "KASA" << 366 << "H"
                                         << "full" << message::kTimeIsUp;
    QTest::newRow("invoice's row") << "FTR" << 0 << "H"
                                   << "full" << message::kOtherSource;
    QTest::newRow("locked, no full rights") << "KASA" << 0 << "E"
                                            << "noTamyetki" << message::kCashLockedRow;
    QTest::newRow("locked, full rights") << "KASA" << 0 << "E"
                                         << "full"
                                         << "";
}

void TestCashBankWindows::cashGates()
{
    QFETCH(QString, source);
    QFETCH(int, ageDays);
    QFETCH(QString, kilit);
    QFETCH(QString, rights);
    QFETCH(QString, refusal);
    Fixture f;
    if (rights == QLatin1String("noTamyetki"))
        test::grantRights(f.db(), QStringLiteral("kasa"), test::rightsWithout({Right::TAMYETKI}));
    CashBookRow row;
    row.kasaadi = QStringLiteral("KASA");
    row.carikod = QStringLiteral("C1");
    row.islemturu = QStringLiteral("Gelir");
    row.islemcinsi = QStringLiteral("Nakit");
    row.parabirimi = QStringLiteral("TL");
    row.tutar = 10;
    row.kilit = kilit;
    row.islemtarihi = QDateTime(QDate::currentDate().addDays(-ageDays), QTime(0, 0));
    BookRecord<CashBookRow> record{0, {kCompany, source, std::nullopt}, row};
    CashBook(f.db(), f.db().defaultTransaction()).writeRecord(record);
    f.db().defaultTransaction().commitRetaining();

    auto w = f.shown<Tfrm_kasa>();
    QCOMPARE(w->currentKey(), record.kayitno);
    const bool opened = w->degistirClick();
    QCOMPARE(opened, refusal.isEmpty());
    QCOMPARE(f.messages.shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(w->mode(), refusal.isEmpty() ? MoneyWindow::Mode::Open : MoneyWindow::Mode::Locked);
}

void TestCashBankWindows::cashDelete_removesTheRowAndItsPostings()
{
    Fixture f;
    auto w = f.shown<Tfrm_kasa>();
    QVERIFY(w->yeniClick());
    fill(*w, {{"CARIKOD", "C2"}, {"CARIUNVAN", "Müşteri B"}, {"EVRAKNO", "M-2"}, {"TUTAR", "250"}});
    QVERIFY(w->kaydetClick());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"1"});

    // Without the delete right nothing goes.
    test::grantRights(f.db(), QStringLiteral("kasa"), test::rightsWithout({Right::SILME}));
    auto limited = f.shown<Tfrm_kasa>();
    QVERIFY(!limited->silClick());
    QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);

    f.messages.shown.clear();
    QVERIFY(w->silClick());
    QCOMPARE(f.messages.shown, (QStringList{shell::RecordFrame::kDeleteQuestion, shell::RecordFrame::kDeleted}));
    QCOMPARE(f.rows(QStringLiteral("select (select count(*) from kasa), (select count(*) from cari_hareket), "
                                   "(select bakiye from firmalar where carikod = 'C2') from rdb$database")),
             QStringList{"0|0|0.00"});
}

void TestCashBankWindows::bankWithoutBankAccount_sendsTheUserToDefineOne()
{
    Fixture f;
    auto w = f.shown<Tfrm_banka>();
    QStringList opened;
    w->showWindow = [&opened](QDialog& window) { opened << QString::fromLatin1(window.metaObject()->className()); };
    QVERIFY(!w->yeniClick());
    QCOMPARE(f.messages.shown, QStringList{message::kNoBankAccount});
    QCOMPARE(opened, QStringList{QStringLiteral("nor::cashbank::Tfrm_bankagirisi")});
    QCOMPARE(w->mode(), MoneyWindow::Mode::Locked);
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{"0"});
}

void TestCashBankWindows::bankTransfer_writesTheCounterRowOnTheOtherAccount()
{
    Fixture f;
    // Two bank accounts defined in the bank-account window.
    auto banks = f.shown<Tfrm_bankagirisi>();
    for (const auto& [code, name] : {std::pair{"BA", "AKBANK"}, std::pair{"BB", "GARANTI"}}) {
        QVERIFY(banks->yeniClick());
        fill(*banks, {{"BANKAKODU", code}, {"BANKAADI", name}, {"HESAPTURU", "TL"}});
        QVERIFY2(banks->kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    }

    // Opened on an account's rows, as the account card opens it: the saved
    // transfer names no account, yet the window stays on it.
    auto w = f.shown<Tfrm_banka>();
    w->showAccount(QStringLiteral("C1"));
    QVERIFY(w->yeniClick());
    fill(*w, {{"BANKAKODU", "BA"},
              {"BANKAADI", "AKBANK"},
              {"EVRAKNO", "V-1"},
              {"ISLEMTURU", "Çıkış"},
              {"ISLEMCINSI", "Banka"},
              {"CARIKOD", "BB"},
              {"CARIUNVAN", "GARANTI"},
              {"TUTAR", "500"},
              {"OZELKOD1", "PARA BOZMA"}});
    QVERIFY2(w->kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, islemturu, giris, cikis from banka order by kayitno")),
             (QStringList{"BA|Çıkış|0.00|500.00", "BB|Giriş|500.00|0.00"}));
    QCOMPARE(f.rows(QStringLiteral("select bankakodu, gelen, giden, bakiye from bankalar order by bankakodu")),
             (QStringList{"BA|0.00|500.00|-500.00", "BB|500.00|0.00|500.00"}));
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{"0"});
    const QString saved = f.rows(QStringLiteral("select kayitno from banka where bankakodu = 'BA'")).value(0);
    QCOMPARE(QString::number(w->currentKey()), saved);
    QCOMPARE(w->dataset().rowCount(), 1);
    QCOMPARE(w->text(QStringLiteral("EVRAKNO")), QStringLiteral("V-1"));
    // A transfer touches no account card: no account balance is shown.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_bakiye"))->text(), QString());

    // The advice prints.
    QString texts;
    w->showPrint = [&texts](MoneyPrint& print) {
        texts = printedTexts(*print.report.prepare()).join(QLatin1Char('\n'));
    };
    QVERIFY(w->printClick());
    QVERIFY2(texts.contains(QStringLiteral("BeşYüz TL")) || texts.contains(QStringLiteral("BesYüz TL")),
             qPrintable(texts));
}

void TestCashBankWindows::boxCard_savedWithItsChartRowAndRecoded()
{
    Fixture f;
    auto boxes = f.shown<Tfrm_kasalar>();
    QVERIFY(boxes->yeniClick());
    fill(*boxes, {{"KASAKODU", "100.02"}, {"KASAADI", "ŞUBE KASA"}, {"PARABIRIMI", "TL"}});
    QVERIFY2(boxes->kaydetClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select muhasebekodu from hesapplani where sirketkodu = '01'")),
             QStringList{"100.02"});

    // A cash row of the box, then the box gets a new code: the row follows.
    auto cash = f.shown<Tfrm_kasa>();
    QVERIFY(cash->yeniClick());
    fill(*cash, {{"KASAKODU", "100.02"}, {"KASAADI", "ŞUBE KASA"}, {"CARIKOD", "C1"}, {"TUTAR", "5"}});
    QVERIFY(cash->kaydetClick());

    boxes->reloadList();
    boxes->askCode = [](const QString&) { return std::optional<QString>(QStringLiteral("100.03")); };
    QVERIFY2(boxes->kodDegistirClick(), qPrintable(f.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(f.rows(QStringLiteral("select kasakodu from kasalar")), QStringList{"100.03"});
    QCOMPARE(f.rows(QStringLiteral("select kasakodu from kasa")), QStringList{"100.03"});
}

QTEST_MAIN(TestCashBankWindows)
#include "tst_cashbankwindows.moc"
