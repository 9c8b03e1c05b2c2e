// The cheque, note and plan windows as the program opens and drives them:
// the main menu's and the quick menu's commands, the account card's and the
// ledger window's buttons and a ledger row's source through the program's
// opener; a customer cheque taken from the account card, seen in the ledger
// and collected into the cash box; a note of twelve instalments with one
// collected in part; a plan instalment settled and opened again; the prints
// of a paper and the instalment-sale document of a note's account.

#include "accountwindows.h"
#include "cari_hareket.h"
#include "database.h"
#include "dataset.h"
#include "datednotebox.h"
#include "firma_girisi.h"
#include "frameparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "paperanalysiswindow.h"
#include "paperprints.h"
#include "paperwindow.h"
#include "portfoliowords.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "requests/accountrequests.h"
#include "requests/cashbankrequests.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_cekler.h"
#include "tfrm_odemeplani.h"
#include "tfrm_santiye_kaydi.h"
#include "tfrm_senetler.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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

/// Runs a command of a paper window (a menu item or a button by its name)
/// and returns what it printed, laid out while the print lives.
QStringList printBy(PaperWindow& w, const QString& command)
{
    QStringList texts;
    w.showPrint = [&texts](cashbank::MoneyPrint& print) { texts = test::printedTexts(*print.report.prepare()); };
    if (auto* action = w.findChild<QAction*>(command))
        action->trigger();
    else if (auto* button = w.findChild<QPushButton*>(command))
        button->click();
    return texts;
}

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
    void paperPrintedOnItsLayout_data();
    void paperPrintedOnItsLayout();
    void instalmentSaleDocumentOfTheNotesAccount();
    void reportChooserOfBothWindows();
    void datedNoteBoxMakesTheNotesAndSeriesExitWalksThem();
    void closingWithAMissingAccountRowKeepsTheWindowOpen();
    void sitePostingsWarningsAndAnalysisFollowTheWindow();
    void chequeCaptionsInEnglish();
    void planCardModeAndCompletedFromThePopup();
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

void TestPortfolioWindows::paperPrintedOnItsLayout_data()
{
    QTest::addColumn<bool>("cheque");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("rapor");
    QTest::addColumn<QStringList>("printed");  // texts the print must show
    QTest::addColumn<QString>("absent");       // a text it must not show

    const QString words = QStringLiteral("BinBesYüz TL");
    QTest::newRow("cheque advice, Ctrl+P")
        << true << "CekDekontuBas1" << true << QStringList{"ÇEK DEKONTU", "ZİRAAT / KADIKÖY", "1.500,00", words} << "#";
    QTest::newRow("cheque advice, button") << true << "btn_yazdir" << true << QStringList{"ÇEK DEKONTU", words} << "#";
    QTest::newRow("note, Ctrl+P") << false << "SenetBas1" << true
                                  << QStringList{"# " + words + "   #", "Firma Adı :Deneme Ltd.  Adres :Kadıköy"}
                                  << "SENET DEKONTU";
    QTest::newRow("note advice") << false << "DekontYazdir1" << true
                                 << QStringList{"SENET DEKONTU", "# " + words + "   #"} << "BONO";
    QTest::newRow("no report right") << true << "CekDekontuBas1" << false << QStringList{} << "ÇEK DEKONTU";
}

void TestPortfolioWindows::paperPrintedOnItsLayout()
{
    QFETCH(bool, cheque);
    QFETCH(QString, command);
    QFETCH(bool, rapor);
    QFETCH(QStringList, printed);
    QFETCH(QString, absent);

    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    f.session.ctx.sirketunvani = QStringLiteral("Deneme Ltd.");
    f.session.ctx.sirketadresi = QStringLiteral("Kadıköy");
    const QString module = cheque ? QStringLiteral("cek") : QStringLiteral("senet");
    if (!rapor) test::grantRights(f.db(), module, test::rightsWithout({shell::Right::RAPOR}));
    std::unique_ptr<PaperWindow> w;
    if (cheque) {
        auto c = f.shown<Tfrm_cekler>();
        QVERIFY(enterCheque(*c, QStringLiteral("901")));
        w = std::move(c);
    } else {
        w = f.shown<Tfrm_senetler>();
        QVERIFY(w->yeniClick());
        fill(*w, {{"GIRISCARIKODU", "C1"},
                  {"GIRISCARIUNVAN", "Müşteri A"},
                  {"TARIHI", "31.05.2026"},
                  {"VADELITUTAR", "1500"}});
        QVERIFY(w->kaydetClick());
    }

    const QString texts = printBy(*w, command).join(QLatin1Char('\n'));
    for (const QString& t : printed) QVERIFY2(texts.contains(t), qPrintable(t + QStringLiteral(" in:\n") + texts));
    QVERIFY2(!texts.contains(absent), qPrintable(texts));
    if (!rapor) QCOMPARE(f.messages.last(), shell::refusal::kNotAuthorised);
}

void TestPortfolioWindows::reportChooserOfBothWindows()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    QStringList locations;
    // The cheque window offers the chooser on its advice and prints nothing after it.
    auto c = f.shown<Tfrm_cekler>();
    QVERIFY(enterCheque(*c, QStringLiteral("88")));
    c->chooseReport = [&](const QString& location) {
        locations << QFileInfo(location).fileName();
        return QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(PaperPrints::kChequeAdvice);
    };
    QVERIFY(printBy(*c, QStringLiteral("Raporlama1")).isEmpty());
    // The note window prints the note shown on the layout chosen.
    auto n = f.shown<Tfrm_senetler>();
    QVERIFY(n->yeniClick());
    fill(*n,
         {{"GIRISCARIKODU", "C1"}, {"GIRISCARIUNVAN", "Müşteri A"}, {"TARIHI", "31.05.2026"}, {"VADELITUTAR", "90"}});
    QVERIFY(n->kaydetClick());
    n->chooseReport = [&](const QString& location) {
        locations << QFileInfo(location).fileName();
        return QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(PaperPrints::kNoteAdvice);
    };
    const QString texts = printBy(*n, QStringLiteral("Raporlama1")).join(QLatin1Char('\n'));
    QVERIFY2(texts.contains(QStringLiteral("SENET DEKONTU")), qPrintable(texts));
    QCOMPARE(locations, (QStringList{PaperPrints::kChequeAdvice, PaperPrints::kNote}));
}

void TestPortfolioWindows::instalmentSaleDocumentOfTheNotesAccount()
{
    Fixture f;
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    // Three notes of the buyer, one note of another account.
    auto w = f.shown<Tfrm_senetler>();
    QVERIFY(w->yeniClick());
    fill(*w,
         {{"GIRISCARIKODU", "C2"}, {"GIRISCARIUNVAN", "Müşteri B"}, {"TARIHI", "10.01.2026"}, {"VADELITUTAR", "77"}});
    QVERIFY(w->kaydetClick());
    QVERIFY(w->yeniClick());
    fill(*w, {{"GIRISCARIKODU", "C1"},
              {"GIRISCARIUNVAN", "Müşteri A"},
              {"TARIHI", "31.01.2026"},
              {"VADELITUTAR", "400"},
              {"SENETSAYISI", "3"},
              {"SERIYAP", "E"}});
    QVERIFY(w->kaydetClick());
    // An older invoice and the latest one of the buyer; the latest one's lines are printed.
    auto line = [&](const char* number, const char* day, const char* item) {
        test::insertRow(f.db(), QStringLiteral("FATURAHAREKETI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCFATURAHAREKETI"),
                        {{"SIRKETKODU", kCompany},
                         {"CARIKOD", "C1"},
                         {"FATURANO", number},
                         {"FATURATARIHI", QDate::fromString(QString::fromLatin1(day), Qt::ISODate)},
                         {"STOKADI", QString::fromUtf8(item)},
                         {"MIKTAR", 1.0},
                         {"TOPLAMTUTAR", 1200.0}});
    };
    line("A-1", "2025-12-01", "Eski Mal");
    line("A-2", "2026-01-15", "Buzdolabı");
    line("A-2", "2026-01-15", "Fırın");
    test::insertRow(f.db(), QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{"SIRKETKODU", kCompany}, {"CARIKOD", "C1"}, {"EVRAKNO", "P-55"}, {"OZELKOD2", "PORTFÖY"}});

    const QString texts = printBy(*w, QStringLiteral("TaksitliSatisEvragi1")).join(QLatin1Char('\n'));
    for (const QString& t :
         {QStringLiteral("TAKSİTLİ SATIŞ EVRAKI"), QStringLiteral("Buzdolabı"), QStringLiteral("Fırın"),
          QStringLiteral("3. Taksit  3-3"), QStringLiteral("P-55"), QStringLiteral("1.200,00")})
        QVERIFY2(texts.contains(t), qPrintable(t + QStringLiteral(" in:\n") + texts));
    QVERIFY2(!texts.contains(QStringLiteral("Eski Mal")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("4. Taksit")), qPrintable(texts));
    QVERIFY2(!texts.contains(QStringLiteral("77,00")), qPrintable(texts));

    // Without the layout in the program folder nothing is printed and the user is told.
    f.session.ctx.programyolu = f.t.folder();
    QVERIFY(printBy(*w, QStringLiteral("TaksitliSatisEvragi1")).isEmpty());
    QVERIFY(f.messages.last().contains(PaperPrints::kInstalmentSale));
}

void TestPortfolioWindows::datedNoteBoxMakesTheNotesAndSeriesExitWalksThem()
{
    Fixture f;
    auto w = f.shown<Tfrm_senetler>();
    DatedNoteBox* box = w->datedNoteBox();
    QVERIFY(box && !box->isVisible());
    QVERIFY(w->yeniClick());
    QVERIFY(box->isVisible());
    fill(*w, {{"GIRISCARIKODU", "C1"}, {"GIRISCARIUNVAN", "Müşteri A"}});
    box->edt_senettarihi->setText(QStringLiteral("31.01.2026"));
    box->edt_senetadeti->setText(QStringLiteral("3"));
    box->edt_toplamtutar->setText(QStringLiteral("900"));
    box->edt_vadeorani->setText(QStringLiteral("2"));
    box->chk_c->setChecked(true);
    box->findChild<QPushButton*>(QStringLiteral("btn_hesapla"))->click();
    QCOMPARE(box->edt_vadefarki->text(), QStringLiteral("54,00"));
    QCOMPARE(box->edt_vadelitutar->text(), QStringLiteral("954,00"));
    box->findChild<QPushButton*>(QStringLiteral("btn_isle"))->click();
    QCOMPARE(w->mode(), cashbank::MoneyWindow::Mode::Locked);
    QVERIFY(!box->isVisible());
    QCOMPARE(f.rows(QStringLiteral("select senetsayisi, tarihi, vadelitutar from senetler order by kayitno")),
             (QStringList{QStringLiteral("3-1|2026-01-31|318.00"), QStringLiteral("3-2|2026-02-28|318.00"),
                          QStringLiteral("3-3|2026-03-28|318.00")}));
    QCOMPARE(f.rows(QStringLiteral("select borc from cari_hareket where islemturu = 'C.Hareket'")),
             QStringList{QStringLiteral("54.00")});

    // The first note is endorsed; "Seri Senet Çık" hands the same exit to the next listed note.
    const QStringList keys = f.rows(QStringLiteral("select kayitno from senetler order by kayitno desc"));
    QVERIFY(w->showKey(keys.first().toLongLong()));
    QVERIFY(w->endorseTo(ExitParty{QStringLiteral("C2"), QStringLiteral("Müşteri B"), {}}));
    QVERIFY(w->findChild<QAction*>(QStringLiteral("SeriSenetCik1")));
    QVERIFY(w->seriesExitClick());
    QCOMPARE(w->currentKey(), keys.at(1).toLongLong());
    QCOMPARE(f.rows(QStringLiteral("select senetsayisi, odemedurumu, cikiscarikodu from senetler order by kayitno")),
             (QStringList{QStringLiteral("3-1|PORTFÖY|<null>"), QStringLiteral("3-2|CİRO|C2"),
                          QStringLiteral("3-3|CİRO|C2")}));
}

void TestPortfolioWindows::closingWithAMissingAccountRowKeepsTheWindowOpen()
{
    Fixture f;
    auto w = f.shown<Tfrm_cekler>();
    QVERIFY(enterCheque(*w, QStringLiteral("404")));
    Query::exec(f.db(), f.db().defaultTransaction(), QStringLiteral("delete from cari_hareket"));
    w->close();
    QVERIFY(w->isVisible());
    QVERIFY(f.messages.last().startsWith(QStringLiteral("Cari Hareket ile Çek Modülü arasında sorun oluşmuş.")));
    // Saved again through "Değiştir", the cheque has its row back and the window closes.
    QVERIFY(w->degistirClick());
    QVERIFY(w->kaydetClick());
    w->close();
    QVERIFY(!w->isVisible());
}

void TestPortfolioWindows::sitePostingsWarningsAndAnalysisFollowTheWindow()
{
    Fixture f;
    f.session.ctx.unvan = QStringLiteral("P1");
    // Two waiting jobs of the cheque module for this title (shown oldest first), one of another module.
    auto job = [&](qint64 key, const char* module, const char* customer, int daysAgo) {
        test::insertRow(f.db(), QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"), {},
                        {{"SIRKETKODU", kCompany},
                         {"BASLAMATARIHI", QDate::currentDate().addDays(-daysAgo)},
                         {"SONUC", "BEKLIYOR"},
                         {"PERSONELKODU", "P1"},
                         {"PERSONELSONUC1", "BEKLIYOR"},
                         {"MODULADI", module},
                         {"MODULUYARISI", "E"},
                         {"CARIUNVAN", customer}},
                        key);
    };
    job(1, "CEK", "İkinci", 1);
    job(2, "FATURA", "Fatura İşi", 2);
    job(3, "CEK", "Birinci", 3);
    // Seeded as "Ekran Parametrelerini Yükle" does, the warning is off; the site posting and the warning are then
    // switched on.
    QVERIFY(shell::WindowParameters(f.db(), f.db().defaultTransaction())
                .seed(QStringLiteral("cek"), PaperParameters::definitions(PaperType::Cheque), f.messages));
    f.shown<Tfrm_cekler>();
    QVERIFY(!f.messages.shown.join(QString()).contains(QStringLiteral("P R O G R A M")));
    Query::exec(f.db(), f.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = 'E' where FORMADI = 'cek' and "
                               "(PARAMETREADI starting with '14-' or PARAMETREADI starting with '16-')"));
    f.db().defaultTransaction().commitRetaining();

    auto w = f.shown<Tfrm_cekler>();
    QStringList warnings;
    for (const QString& m : f.messages.shown)
        if (m.contains(QStringLiteral("P R O G R A M"))) warnings << m.section(QLatin1Char('\n'), 2, 2);
    QCOMPARE(warnings, (QStringList{QStringLiteral("MÜŞTERİ ADI = Birinci"), QStringLiteral("MÜŞTERİ ADI = İkinci")}));

    QList<contracts::SiteMovementInputs> sites;
    QStringList windows;
    w->showWindow = [&](QDialog& d) {
        windows << QString::fromLatin1(d.metaObject()->className());
        if (auto* site = qobject_cast<contracts::Tfrm_santiye_kaydi*>(&d)) sites << site->inputs;
        if (auto* analysis = qobject_cast<PaperAnalysisWindow*>(&d)) {
            analysis->grid(2).fetchAll();
            QCOMPARE(analysis->grid(2).rowCount(), 1);
        }
    };
    const qint64 key = enterCheque(*w, QStringLiteral("606"));
    QVERIFY(key);
    QCOMPARE(sites.size(), 1);
    QCOMPARE(sites[0].santiye_carikod, QStringLiteral("C1"));
    QCOMPARE(sites[0].santiye_evrakno, QStringLiteral("606"));
    QCOMPARE(sites[0].santiye_evrakcinsi, QStringLiteral("CEK"));
    QCOMPARE(sites[0].santiye_evrakkayitno, QString::number(key));
    QCOMPARE(sites[0].santiye_alacak, 1500.0);
    QCOMPARE(sites[0].santiye_borc, 0.0);
    // The endorsement hands the endorsee's side to the site.
    QVERIFY(w->endorseTo(ExitParty{QStringLiteral("C2"), QStringLiteral("Müşteri B"), {}}));
    QCOMPARE(sites.size(), 2);
    QCOMPARE(sites[1].santiye_carikod, QStringLiteral("C2"));
    QCOMPARE(sites[1].santiye_borc, 1500.0);
    QCOMPARE(sites[1].santiye_evrakturu, QStringLiteral("CİRO"));

    QVERIFY(w->analysisClick());
    QCOMPARE(windows.last(), QStringLiteral("nor::portfolio::PaperAnalysisWindow"));
}

void TestPortfolioWindows::chequeCaptionsInEnglish()
{
    Fixture f;
    const QString folder = f.t.folder();
    QVERIFY(QDir(folder).mkpath(QStringLiteral("Diller/EN")));
    auto write = [&](const QString& name, const QByteArray& lines) {
        QFile file(folder + QStringLiteral("/Diller/EN/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    };
    write(QStringLiteral("check.txt"), "Account Code\nAccount Title\nCheque Kind\n");
    write(QStringLiteral("topmenu.txt"), "Save\nNew\nDelete\nCancel\nChange\n-\nOther\n-\nOperations\nClose\nSearch\n");
    f.session.ctx.programyolu = folder;
    f.session.ctx.dil = QStringLiteral("English");
    auto w = f.shown<Tfrm_cekler>();
    QStringList names;
    for (QLabel* l : w->findChildren<QLabel*>()) names << l->objectName() + "=" + l->text();
    QVERIFY2(w->findChild<QLabel*>(QStringLiteral("lbl_giriscarikodu")), qPrintable(names.join(", ")));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_giriscarikodu"))->text(), QStringLiteral("Account Code"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_cekturu"))->text(), QStringLiteral("Cheque Kind"));
    // A line the file does not have leaves the Turkish caption.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lbl_borclusu"))->text(), QStringLiteral("Borclusu"));
    QCOMPARE(w->Kaydet1->text(), QStringLiteral("Save"));
    QCOMPARE(w->Islemler1->title(), QStringLiteral("Operations"));
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Check Document             N O R E L S A             COMPANY : ") + kCompany);

    // Turkish keeps every caption.
    f.session.ctx.dil = QStringLiteral("Türkçe");
    auto tr = f.shown<Tfrm_cekler>();
    QCOMPARE(tr->findChild<QLabel*>(QStringLiteral("lbl_giriscarikodu"))->text(), QStringLiteral("Cari Kod"));
    QCOMPARE(tr->Kaydet1->text().contains(QStringLiteral("Save")), false);
}

void TestPortfolioWindows::planCardModeAndCompletedFromThePopup()
{
    Fixture f;
    const QDate today = QDate::currentDate();
    auto row = [&](const char* number, const char* account, int dueIn, const char* sonuc) {
        return test::insertRow(f.db(), QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"),
                               QStringLiteral("AUTOINCODEMEPLANI"),
                               {{"SIRKETKODU", kCompany},
                                {"CARIKOD", account},
                                {"CARIUNVAN", "Müşteri"},
                                {"EVRAKNO", number},
                                {"EVRAKTURU", "K"},
                                {"ISLEMTURU", "Gelir"},
                                {"BORC", 100.0},
                                {"ALACAK", 0.0},
                                {"PARABIRIMI", "TL"},
                                {"ISLEMTARIHI", today},
                                {"VADETARIHI", today.addDays(dueIn)},
                                {"ONAYDURUMU", "E"},
                                {"KILITDURUMU", "H"},
                                {"SONUC", sonuc}});
    };
    const qint64 due = row("P2", "C1", -1, "BEKLEMEDE");
    row("P1", "C1", -5, "BEKLEMEDE");
    row("P3", "C1", 3, "BEKLEMEDE");
    row("P4", "C1", -2, "TAMAMLANDI");
    row("P5", "C2", -2, "BEKLEMEDE");

    // The account card's way in lists the account's due, uncompleted rows by due date and takes no new row.
    Opener o(f);
    QStringList listed;
    bool newTaken = true;
    o.opener.setShower([&](QDialog& d) {
        d.show();
        if (auto* plan = qobject_cast<cashbank::Tfrm_odemeplani*>(&d)) {
            Dataset& rows = plan->dataset();
            rows.fetchAll();
            for (int i = 0; i < rows.rowCount(); ++i)
                listed << rows.value(i, rows.fieldIndex(QStringLiteral("EVRAKNO"))).toString();
            newTaken = plan->yeniClick();
        }
        d.close();
    });
    o.opener.open(cashbank::PlanWindowRequest{QStringLiteral("C1")});
    QCOMPARE(listed, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    QVERIFY(!newTaken);
    QCOMPARE(f.messages.last(), cashbank::Tfrm_odemeplani::kCardModeRefusal);

    // "Tamamlandı" marks the approved row completed and settles nothing.
    auto w = f.shown<cashbank::Tfrm_odemeplani>();
    QVERIFY(w->showKey(due));
    QAction* tamamlandi = w->findChild<QAction*>(QStringLiteral("Tamamlandi1"));
    QVERIFY(tamamlandi);
    tamamlandi->trigger();
    QCOMPARE(f.rows(QStringLiteral("select sonuc from odemeplani where evrakno = 'P2'")),
             QStringList{QStringLiteral("TAMAMLANDI")});
    QCOMPARE(f.rows(QStringLiteral("select count(*) from cari_hareket")), QStringList{QStringLiteral("0")});
}

QTEST_MAIN(TestPortfolioWindows)
#include "tst_portfoliowindows.moc"
