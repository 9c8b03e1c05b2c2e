// The cheque, note and plan windows as the program opens and drives them:
// the main menu's and the quick menu's commands, the account card's and the
// ledger window's buttons and a ledger row's source through the program's
// opener; a customer cheque taken from the account card, seen in the ledger
// and collected into the cash box; a note of twelve instalments with one
// collected in part; a plan instalment settled and opened again.

#include "accountwindows.h"
#include "cari_hareket.h"
#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "paperwindow.h"
#include "portfoliowords.h"
#include "programwindows.h"
#include "requests/accountrequests.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_cekler.h"
#include "tfrm_odemeplani.h"
#include "tfrm_senetler.h"
#include "transaction.h"

#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

using namespace nor;
using namespace nor::portfolio;
using nor::test::TestDatabase;

namespace {

const QString kCompany = test::kTestCompany;

struct Fixture {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"))};
    RecordedMessages messages;
    stock::OpenDocuments documents;

    Fixture()
    {
        test::addAccount(db(), {QStringLiteral("C1"), QStringLiteral("Müşteri A"), kCompany, test::noBalance()});
        test::addAccount(db(), {QStringLiteral("C2"), QStringLiteral("Müşteri B"), kCompany, test::noBalance()});
        for (const char* module : {"cek", "senet", "odemeplani", "cari", "cari hareket", "kasa", "banka"})
            test::grantRights(db(), QString::fromUtf8(module), shell::Rights::full());
    }

    Database& db() { return t.db(); }

    QStringList rows(const QString& sql)
    {
        return test::rowTexts(db(), db().defaultTransaction(), sql, {}, test::CellText::Days);
    }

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
    QString window;
    qint64 key = 0;
    cashbank::MoneyWindow::Mode mode = cashbank::MoneyWindow::Mode::Locked;
    QStringList listed;  ///< the account code of every listed paper
    QString newAccount;  ///< the account a new paper starts on
};

/// The program's opener as the program builds it; the windows it shows are
/// recorded and closed instead of run modally.
struct Opener {
    shell::ModuleOpener opener;
    QList<Opened> opened;
    std::function<void(accounts::Tfrm_cari_hareket&)> onLedger;

    Opener(Fixture& f) : opener(f.session, f.messages)
    {
        shell::registerProgramWindows(opener, f.documents);
        opener.setShower([this](QDialog& w) { record(w); });
    }

    void record(QDialog& w)
    {
        w.show();
        Opened seen{QString::fromLatin1(w.metaObject()->className()), 0, {}, {}, {}};
        if (auto* paper = qobject_cast<PaperWindow*>(&w)) {
            seen.key = paper->currentKey();
            seen.mode = paper->mode();
            Dataset& rows = paper->dataset();
            rows.fetchAll();
            for (int i = 0; i < rows.rowCount(); ++i)
                seen.listed << rows.value(i, rows.fieldIndex(QStringLiteral("GIRISCARIKODU"))).toString();
            if (paper->mode() == cashbank::MoneyWindow::Mode::Locked && paper->yeniClick())
                seen.newAccount = paper->text(QStringLiteral("GIRISCARIKODU"));
        }
        opened << seen;
        if (auto* ledger = qobject_cast<accounts::Tfrm_cari_hareket*>(&w); ledger && onLedger) onLedger(*ledger);
        w.close();
    }
};

void fill(cashbank::MoneyWindow& w, const QList<QPair<QString, QString>>& values)
{
    for (const auto& [field, value] : values) w.setText(field, value);
}

/// A customer cheque typed into the cheque window and saved.
qint64 enterCheque(Tfrm_cekler& w, const QString& number)
{
    if (!w.yeniClick()) return 0;
    fill(w, {{"GIRISCARIKODU", "C1"},
             {"GIRISCARIUNVAN", "Müşteri A"},
             {"BORCLUSU", "Ahmet Yılmaz"},
             {"BANKA", "ZİRAAT"},
             {"SUBE", "KADIKÖY"},
             {"HESAPNO", "12345"},
             {"CEKNO", number},
             {"TARIHI", "31.05.2026"},
             {"VADELITUTAR", "1500"}});
    return w.kaydetClick() ? w.currentKey() : 0;
}

}  // namespace

class TestPortfolioWindows : public QObject {
    Q_OBJECT
private slots:
    void menuCommandsOpenTheWindows_data();
    void menuCommandsOpenTheWindows();
    void accountButtonsListTheAccountsPapers_data();
    void accountButtonsListTheAccountsPapers();
    void chequeFromTheCardSeenInTheLedgerAndCollected();
    void noteOfTwelveCollectedInPart();
    void planInstalmentSettledAndOpenedAgain();
};

void TestPortfolioWindows::menuCommandsOpenTheWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("menu Çek") << "Çek"
                              << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("menu Senet") << "Senet"
                                << "nor::portfolio::Tfrm_senetler";
    QTest::newRow("menu Ödeme Planı") << "Ödeme Planı"
                                      << "nor::cashbank::Tfrm_odemeplani";
    QTest::newRow("quick cek") << "quick:cek"
                               << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("quick senet") << "quick:senet"
                                 << "nor::portfolio::Tfrm_senetler";
}

void TestPortfolioWindows::menuCommandsOpenTheWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Fixture f;
    Opener o(f);
    const auto outcome = command.startsWith(QLatin1String("quick:")) ? o.opener.OpenQuickMenuModule(command.mid(6))
                                                                     : o.opener.open(command);
    QCOMPARE(outcome, shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(o.opened.size(), 1);
    QCOMPARE(o.opened.first().window, window);
    QCOMPARE(f.messages.shown, QStringList());

    // Without the module's entry right the window stays shut.
    const QString module = window.contains(QLatin1String("cekler"))     ? QStringLiteral("cek")
                           : window.contains(QLatin1String("senetler")) ? QStringLiteral("senet")
                                                                        : QStringLiteral("odemeplani");
    test::grantRights(f.db(), module, test::fullWith(shell::Right::FORMGIRISI, QStringLiteral("H")));
    o.opened.clear();
    QCOMPARE(command.startsWith(QLatin1String("quick:")) ? o.opener.OpenQuickMenuModule(command.mid(6))
                                                         : o.opener.open(command),
             shell::ModuleOpener::Outcome::Refused);
    QVERIFY(o.opened.isEmpty());
}

void TestPortfolioWindows::accountButtonsListTheAccountsPapers_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("card Çek") << "card"
                              << "BitBtn6"
                              << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("card Senet") << "card"
                                << "BitBtn9"
                                << "nor::portfolio::Tfrm_senetler";
    QTest::newRow("ledger Çek") << "ledger"
                                << "BitBtn6"
                                << "nor::portfolio::Tfrm_cekler";
    QTest::newRow("ledger Senet") << "ledger"
                                  << "BitBtn9"
                                  << "nor::portfolio::Tfrm_senetler";
}

void TestPortfolioWindows::accountButtonsListTheAccountsPapers()
{
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, window);
    Fixture f;
    {
        auto cheques = f.shown<Tfrm_cekler>();
        QVERIFY(enterCheque(*cheques, QStringLiteral("1")));
        auto notes = f.shown<Tfrm_senetler>();
        QVERIFY(notes->yeniClick());
        fill(*notes, {{"GIRISCARIKODU", "C1"},
                      {"GIRISCARIUNVAN", "Müşteri A"},
                      {"TARIHI", "30.04.2026"},
                      {"VADELITUTAR", "200"}});
        QVERIFY(notes->kaydetClick());
        // Another account's papers are not listed for C1.
        QVERIFY(notes->yeniClick());
        fill(*notes, {{"GIRISCARIKODU", "C2"},
                      {"GIRISCARIUNVAN", "Müşteri B"},
                      {"TARIHI", "30.04.2026"},
                      {"VADELITUTAR", "300"}});
        QVERIFY(notes->kaydetClick());
    }
    f.messages.shown.clear();
    Opener o(f);
    if (from == QLatin1String("card")) {
        accounts::Tfrm_firma_girisi card(f.session, f.messages);
        accounts::wireAccountCard(card, o.opener);
        card.FormShow();
        QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        QVERIFY(card.findChild<QPushButton*>(button)->isEnabled());
        card.findChild<QPushButton*>(button)->click();
        QCOMPARE(o.opened.size(), 1);
    } else {
        o.onLedger = [&](accounts::Tfrm_cari_hareket& ledger) {
            o.onLedger = nullptr;
            ledger.findChild<QPushButton*>(button)->click();
        };
        o.opener.open(accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A"), {}, false});
        QCOMPARE(o.opened.size(), 2);
    }
    QCOMPARE(f.messages.shown, QStringList());
    QCOMPARE(o.opened.last().window, window);
    QCOMPARE(o.opened.last().listed, QStringList{QStringLiteral("C1")});
    QCOMPARE(o.opened.last().newAccount, QStringLiteral("C1"));
}

void TestPortfolioWindows::chequeFromTheCardSeenInTheLedgerAndCollected()
{
    Fixture f;
    Opener o(f);
    // The account card opens the cheque window on the account; a cheque is taken there.
    auto w = f.shown<Tfrm_cekler>();
    w->showAccount(QStringLiteral("C1"));
    QVERIFY(w->newForAccount(QStringLiteral("C1"), QStringLiteral("Müşteri A")));
    QCOMPARE(w->text(QStringLiteral("BORCLUSU")), QStringLiteral("Müşteri A"));
    fill(*w, {{"BANKA", "ZİRAAT"},
              {"SUBE", "KADIKÖY"},
              {"HESAPNO", "12345"},
              {"TARIHI", "31.05.2026"},
              {"VADELITUTAR", "1500"}});
    // No number: refused at the field.
    QVERIFY(!w->kaydetClick());
    QVERIFY(f.messages.shown.contains(QStringLiteral("Çek No Boş Olamaz")));
    w->setText(QStringLiteral("CEKNO"), QStringLiteral("777"));
    w->setText(QStringLiteral("ODEMEPLANI"), words::kYes);
    QVERIFY(w->kaydetClick());
    QCOMPARE(w->statusBar->currentMessage(), message::kChequeSaved);
    QVERIFY(f.messages.shown.contains(message::kPlanWritten));
    const qint64 key = w->currentKey();
    QVERIFY(key != 0);
    QCOMPARE(f.rows(QStringLiteral("select evrakturu, alacak, sonuc from odemeplani")),
             QStringList{QStringLiteral("Ç|1500.00|BEKLEMEDE")});

    // The ledger shows the cheque's row and opens the cheque from it.
    o.onLedger = [&](accounts::Tfrm_cari_hareket& ledger) {
        o.onLedger = nullptr;
        QVERIFY(ledger.dataset().locate(QStringLiteral("EVRAKCINSI"), QStringLiteral("CEK")));
        QCOMPARE(ledger.dataset().value(QStringLiteral("ALACAK")).toDouble(), 1500.0);
        ledger.cxGrid1DblClick();
    };
    o.opener.open(accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A"), {}, false});
    QCOMPARE(o.opened.size(), 2);
    QCOMPARE(o.opened[1].window, QStringLiteral("nor::portfolio::Tfrm_cekler"));
    QCOMPARE(o.opened[1].key, key);

    // Collected into the cash box.
    f.messages.shown.clear();
    QVERIFY(w->collectClick());
    QCOMPARE(f.rows(QStringLiteral("select odemedurumu from cekler")), QStringList{QStringLiteral("TAHSİL")});
    QCOMPARE(f.rows(QStringLiteral("select islemturu, kasaadi, tutar, evrakno from kasa")),
             QStringList{QStringLiteral("Gelir|KASA|1500.00|777")});
    QVERIFY(!w->collectClick());
    QCOMPARE(f.messages.last(), QStringLiteral("Bu Çek Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"));
}

void TestPortfolioWindows::noteOfTwelveCollectedInPart()
{
    Fixture f;
    auto w = f.shown<Tfrm_senetler>();
    QVERIFY(w->yeniClick());
    fill(*w, {{"GIRISCARIKODU", "C1"},
              {"GIRISCARIUNVAN", "Müşteri A"},
              {"TARIHI", "31.01.2026"},
              {"VADELITUTAR", "1000"},
              {"SENETSAYISI", "12"},
              {"SERIYAP", "E"}});
    QVERIFY(w->kaydetClick());
    const QStringList notes = f.rows(QStringLiteral("select senetsayisi, tarihi from senetler order by kayitno"));
    QCOMPARE(notes.size(), 12);
    QCOMPARE(notes.first(), QStringLiteral("12-1|2026-01-31"));
    QCOMPARE(notes.last(), QStringLiteral("12-12|2026-12-28"));

    // The first note is paid in part through "Değiştir".
    QVERIFY(w->showKey(f.rows(QStringLiteral("select min(kayitno) from senetler")).first().toLongLong()));
    QVERIFY(w->degistirClick());
    fill(*w, {{"TUTAR", "400"}, {"KISMIODEMETARIHI", "10.02.2026"}});
    QVERIFY(w->kaydetClick());
    QVERIFY(f.messages.shown.contains(message::kPartlyCollected));
    QCOMPARE(f.rows(QStringLiteral("select kalansenettutari, odemedurumu from senetler where senetsayisi = '12-1'")),
             QStringList{QStringLiteral("600.00|PORTFÖY")});
    QCOMPARE(f.rows(QStringLiteral("select tutar from kasa")), QStringList{QStringLiteral("400.00")});
    QCOMPARE(f.rows(QStringLiteral("select count(*), sum(alacak) from cari_hareket")),
             QStringList{QStringLiteral("12|12000.00")});
}

void TestPortfolioWindows::planInstalmentSettledAndOpenedAgain()
{
    Fixture f;
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->yeniClick());
    fill(*w, {{"CARIKOD", "C2"},
              {"CARIUNVAN", "Müşteri B"},
              {"EVRAKTURU", "B"},
              {"ISLEMTURU", "Çıkış"},
              {"BANKAKODU", "B1"},
              {"BANKAADI", "Vakıf"},
              {"BORC", "1000"},
              {"ALINANVADEFARKI", "5"},
              {"ONAYDURUMU", "E"},
              {"SONUC", "TAMAMLANDI"}});
    QVERIFY(w->kaydetClick());
    QCOMPARE(f.rows(QStringLiteral("select cikis, tutar, evrakcinsi from banka")),
             QStringList{QStringLiteral("1000.00|1050.00|OPLN")});
    QCOMPARE(f.rows(QStringLiteral("select borc, evrakcinsi from cari_hareket")),
             QStringList{QStringLiteral("1000.00|OPLN")});
    // Opened for change: the settlement goes until the row is saved again.
    QVERIFY(w->changeClick());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("0")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
    QVERIFY(w->changeClick());
    QCOMPARE(f.rows(QStringLiteral("select count(*) from banka")), QStringList{QStringLiteral("1")});
}

QTEST_MAIN(TestPortfolioWindows)
#include "tst_portfoliowindows.moc"
