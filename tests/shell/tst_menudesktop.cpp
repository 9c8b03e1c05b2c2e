// The main menu's desktop: the sales totals by period, the quick search over
// the company's accounts and documents, the online monitor's list, the
// command that locks every record of the company, and the layout designer.

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "lockall.h"
#include "menucaptions.h"
#include "menudesktop.h"
#include "menudesktoppanels.h"
#include "menulayoutdesigner.h"
#include "messages.h"
#include "moduleopener.h"
#include "onlinemonitor.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_menu.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

const QString kOther = QStringLiteral("02");

void exec(Database& db, const QString& sql, const QVariantHash& params = {})
{
    Query::exec(db, db.defaultTransaction(), sql, params);
}

void addInvoice(Database& db, int key, const QString& company, const char* kind, const char* status, const QDate& day,
                double total)
{
    exec(db,
         QStringLiteral("insert into fatura (kayitno, sirketkodu, faturaturu, faturadurumu, faturatarihi, geneltoplam) "
                        "values (:k, :s, :t, :d, :g, :tutar)"),
         {{QStringLiteral("k"), key},
          {QStringLiteral("s"), company},
          {QStringLiteral("t"), QString::fromUtf8(kind)},
          {QStringLiteral("d"), QString::fromUtf8(status)},
          {QStringLiteral("g"), QDateTime(day, QTime(0, 0))},
          {QStringLiteral("tutar"), total}});
}

// A press at `from`, one move by `by`, and the release, sent to the control as the mouse would.
void drag(QWidget* control, QPoint from, QPoint by)
{
    const auto send = [control](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), control->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(control, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
}

QStringList fileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList texts(Database& db, const QString& sql)
{
    return test::rowTexts(db, db.defaultTransaction(), sql);
}

}  // namespace

class TestMenuDesktop : public QObject {
    Q_OBJECT
private slots:
    void salesTotals_sumEachPeriodOfTheCurrentYearOnly_data();
    void salesTotals_sumEachPeriodOfTheCurrentYearOnly();
    void salesTotals_refusedWithoutTheInvoiceReportRight();
    void quickSearch_bindsTheTextAndKeepsToTheCompany_data();
    void quickSearch_bindsTheTextAndKeepsToTheCompany();
    void panels_searchMonitorAndTotalsOnTheMenu();
    void dayRates_readIntoTheLoginAtTheMenusShow();
    void captions_comeFromTheLanguageFile_data();
    void captions_comeFromTheLanguageFile();
    void backgroundPicture_replacedOnlyByAPicture();
    void layoutDesigner_dragsSavesAndPlacesAtTheNextStart();
    void layoutDesigner_aMissingSectionOrValueKeepsTheDesignedPlace();
    void lockAll_locksOnlyTheCompanysOpenRecords();
    void lockAll_refusedWithoutFullRightsAndOnNo();
};

void TestMenuDesktop::salesTotals_sumEachPeriodOfTheCurrentYearOnly_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<double>>("figures");  // today, week, month, year, purchases of the month
    // Wednesday: the week runs from Monday the 2nd; the 1st is last week's Sunday.
    QTest::newRow("4 March 2026") << QDate(2026, 3, 4) << QList<double>{100, 120, 123, 623, 7};
    // A week that began last year: its days of December count in the week, not in the year.
    QTest::newRow("1 January 2026") << QDate(2026, 1, 1) << QList<double>{0, 9, 500, 623, 0};
}

void TestMenuDesktop::salesTotals_sumEachPeriodOfTheCurrentYearOnly()
{
    QFETCH(QDate, today);
    QFETCH(QList<double>, figures);
    TestDatabase t;
    Database& db = t.db();
    test::grantRights(db, QStringLiteral("fatura rapor"), Rights::full());
    const char* sale = "SATIŞ FATURASI";
    const char* saved = "ESKİ FATURA";
    addInvoice(db, 1, test::kTestCompany, sale, saved, {2026, 3, 4}, 100);
    addInvoice(db, 2, test::kTestCompany, sale, saved, {2026, 3, 2}, 20);
    addInvoice(db, 3, test::kTestCompany, sale, saved, {2026, 3, 1}, 3);
    addInvoice(db, 4, test::kTestCompany, sale, saved, {2025, 3, 4}, 4000);  // this month, last year
    addInvoice(db, 5, test::kTestCompany, sale, saved, {2026, 1, 15}, 500);
    addInvoice(db, 6, test::kTestCompany, sale, "İPTAL", {2026, 3, 4}, 60000);
    addInvoice(db, 7, test::kTestCompany, "ALIM FATURASI", saved, {2026, 3, 3}, 7);
    addInvoice(db, 8, kOther, sale, saved, {2026, 3, 4}, 800000);
    addInvoice(db, 9, test::kTestCompany, sale, saved, {2025, 12, 30}, 9);
    addInvoice(db, 10, test::kTestCompany, sale, "YENİ FATURA", {2026, 3, 4}, 70000);

    const std::optional<SalesTotals> s =
        MenuDesktop(db, db.defaultTransaction(), test::login(QStringLiteral("mehmet"))).salesTotals(today);
    QVERIFY(s);
    QCOMPARE((QList<double>{s->today, s->thisWeek, s->thisMonth, s->thisYear, s->purchasesMonth}), figures);
}

void TestMenuDesktop::salesTotals_refusedWithoutTheInvoiceReportRight()
{
    TestDatabase t;
    test::grantRights(t.db(), QStringLiteral("fatura rapor"), test::rightsWithout({Right::FORMGIRISI}));
    QVERIFY(!MenuDesktop(t.db(), t.db().defaultTransaction(), test::login(QStringLiteral("mehmet")))
                 .salesTotals(QDate(2026, 3, 4)));
    QCOMPARE(MenuDesktop::totalText(0.0), QStringLiteral("0"));
    QCOMPARE(MenuDesktop::totalText(1234567.5), QStringLiteral("1.234.567,50"));
}

void TestMenuDesktop::quickSearch_bindsTheTextAndKeepsToTheCompany_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("found");  // first column of each row; "-" when no search runs
    QTest::newRow("title, Turkish capitals") << "CARI"
                                             << "ali"
                                             << "" << QStringList{"A1"};
    QTest::newRow("title typed in small letters") << "CARI"
                                                  << "yılmaz"
                                                  << "" << QStringList{"A3"};
    QTest::newRow("empty selector is CARI") << ""
                                            << "VEL"
                                            << "" << QStringList{"A2"};
    QTest::newRow("clicked column") << "CARI"
                                    << "555"
                                    << "TEL1" << QStringList{"A2"};
    QTest::newRow("column outside the list: the default") << "CARI"
                                                          << "ALİ"
                                                          << "FIRMA_ADI) or (1=1" << QStringList{"A1"};
    QTest::newRow("quote and percent are text") << "CARI"
                                                << "\"%"
                                                << "" << QStringList{};
    QTest::newRow("stock") << "STOK"
                           << "vida"
                           << "" << QStringList{"S1"};
    QTest::newRow("online runs no search") << "ONLINE"
                                           << "ALİ"
                                           << "" << QStringList{"-"};
    QTest::newRow("empty text runs no search") << "CARI"
                                               << " "
                                               << "" << QStringList{"-"};
}

void TestMenuDesktop::quickSearch_bindsTheTextAndKeepsToTheCompany()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QStringList, found);
    TestDatabase t;
    Database& db = t.db();
    for (const QString& module : {QStringLiteral("cari"), QStringLiteral("stok")})
        test::grantRights(db, module, Rights::full());
    test::addAccount(db, {QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"), test::kTestCompany, {}});
    test::addAccount(db, {QStringLiteral("A2"),
                          QStringLiteral("VELİ İNŞAAT"),
                          test::kTestCompany,
                          {{QStringLiteral("tel1"), QStringLiteral("0555 1")}}});
    test::addAccount(db, {QStringLiteral("A3"), QStringLiteral("Yılmaz Ticaret"), test::kTestCompany, {}});
    test::addAccount(db, {QStringLiteral("B1"), QStringLiteral("ALİ DIŞ"), kOther, {}});
    test::addStock(db, {QStringLiteral("S1"), QStringLiteral("VİDA"), test::kTestCompany});
    test::addStock(db, {QStringLiteral("S2"), QStringLiteral("VİDA"), kOther});

    const std::optional<columns::ListStatement> s =
        MenuDesktop(db, db.defaultTransaction(), test::login(QStringLiteral("mehmet"))).search(item, text, column);
    if (found == QStringList{"-"}) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    QVERIFY(!s->sql.contains(text.trimmed()));
    Dataset ds(db, db.defaultTransaction());
    s->openIn(ds);
    QStringList keys;
    for (int r = 0; r < ds.rowCount(); ++r) keys << ds.value(r, 0).toString();
    QCOMPARE(keys, found);
}

// Through the menu: the totals at show, a typed search listing its rows, the
// selector's "ONLINE" listing today's online rows; a user without the
// account module's right gets no rows and no message.
void TestMenuDesktop::panels_searchMonitorAndTotalsOnTheMenu()
{
    TestDatabase t;
    Database& db = t.db();
    for (const QString& module : {QStringLiteral("cari"), QStringLiteral("fatura rapor")})
        test::grantRights(db, module, Rights::full());
    addInvoice(db, 1, test::kTestCompany, "SATIŞ FATURASI", "ESKİ FATURA", QDate::currentDate(), 1250.5);
    test::addAccount(db, {QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"), test::kTestCompany, {}});
    OnlineMonitor::record(db, db.defaultTransaction(),
                          {QStringLiteral("FATURA"), 1, QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"),
                           QStringLiteral("SATIŞ FATURASI"), QStringLiteral("mehmet")});
    OnlineMonitor::record(db, db.defaultTransaction(),
                          {QStringLiteral("KASA"), 2, QStringLiteral("A1"), QStringLiteral("ALİ TİCARET"),
                           QStringLiteral("TAHSİLAT"), QStringLiteral("mehmet")},
                          QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)));
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    menu.FormShow();
    messages.shown.clear();
    MenuDesktopPanels& p = *menu.pnl_masaustu;
    QCOMPARE(p.Label13->text(), QStringLiteral("1.250,50"));
    QCOMPARE(p.Label5->text(), QStringLiteral("0"));

    QTest::keyClicks(p.edt_ara, QStringLiteral("ali"));
    QCOMPARE(p.edt_ara->text(), QStringLiteral("ALİ"));
    QVERIFY(!p.ComboBox1->isHidden());
    QVERIFY(!p.DBGrid1->isHidden());
    QCOMPARE(p.Query2().rowCount(), 1);
    QCOMPARE(p.Query2().value(QStringLiteral("CARIKOD")).toString(), QStringLiteral("A1"));

    menu.runCommand(QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"));
    QCOMPARE(p.ComboBox1->currentText(), QStringLiteral("ONLINE"));
    QCOMPARE(p.qry_aciklamalar().rowCount(), 1);  // yesterday's row is left out
    QCOMPARE(p.qry_aciklamalar().value(QStringLiteral("EVRAKTURU")).toString(), QStringLiteral("FATURA"));
    QVERIFY(p.Timer3->isActive());
    p.ComboBox1->setCurrentText(QStringLiteral("CARI"));
    QVERIFY(!p.Timer3->isActive());
    QVERIFY(p.DBGrid1->isHidden());

    test::grantRights(db, QStringLiteral("cari"), test::rightsWithout({Right::FORMGIRISI}));
    p.Query2().close();
    p.edt_ara->setText(QStringLiteral("VELİ"));
    QVERIFY(!p.Query2().isOpen());
    QVERIFY(messages.shown.isEmpty());
}

// Today's latest buying rate of the rate table; yesterday's rows and the
// banknote rows are left alone; a currency without a row keeps 1.
void TestMenuDesktop::dayRates_readIntoTheLoginAtTheMenusShow()
{
    TestDatabase t;
    Database& db = t.db();
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        int key;
        QDateTime day;
        const char* currency;
        const char* kind;
        double buying;
    } rows[] = {
        {1, now, "USD", "NORMAL", 34.1},
        {2, now, "USD", "NORMAL", 34.2},
        {3, now, "USD", "EFEKTİF", 34.9},
        {4, now.addDays(-1), "EURO", "NORMAL", 36.5},
    };
    for (const auto& r : rows)
        exec(db,
             QStringLiteral("insert into kurtakibi (kayit_no, tarih, doviz_birimi, doviz_turu, alistutari) "
                            "values (:k, :t, :b, :tur, :a)"),
             {{QStringLiteral("k"), r.key},
              {QStringLiteral("t"), QDateTime(r.day.date(), QTime(0, 0))},
              {QStringLiteral("b"), QString::fromLatin1(r.currency)},
              {QStringLiteral("tur"), QString::fromUtf8(r.kind)},
              {QStringLiteral("a"), r.buying}});
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    menu.FormShow();
    QCOMPARE(session.ctx.dolarkuru, 34.2);
    QCOMPARE(session.ctx.eurokuru, 1.0);
    QCOMPARE(menu.lbl_usd->text(), QStringLiteral("34,2"));
}

void TestMenuDesktop::captions_comeFromTheLanguageFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("file");  // written as Diller/EN/mainmenu.txt
    QTest::addColumn<bool>("translated");
    const QByteArray lines = "Order\r\nDelivery\r\nInvoice\r\n";
    QTest::newRow("English, three lines") << "English" << lines << true;
    QTest::newRow("Türkçe changes nothing") << "Türkçe" << lines << false;
    QTest::newRow("empty file") << "English" << QByteArray() << false;
}

void TestMenuDesktop::captions_comeFromTheLanguageFile()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, file);
    QFETCH(bool, translated);
    TestDatabase t;
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Diller/EN")));
    QFile f(QDir(program.path()).filePath(QStringLiteral("Diller/EN/mainmenu.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    session.ctx.dil = language;
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    const QString title = menu.windowTitle();
    menu.runCommand(QStringLiteral("Sistem/Diller/İngilizce"));
    const auto button = [&menu](const char* name) {
        return menu.findChild<QAbstractButton*>(QString::fromLatin1(name))->text();
    };
    if (!translated) {
        QCOMPARE(button("cxButton3"), QStringLiteral("Si&pariş"));
        QCOMPARE(menu.windowTitle(), title);
        return;
    }
    QCOMPARE(button("cxButton3"), QStringLiteral("Order"));
    QCOMPARE(menu.menuAction(QStringLiteral("Sipariş"))->text(), QStringLiteral("Order"));
    QCOMPARE(menu.menuAction(QStringLiteral("Raporlar/Sipariş/Sipariş"))->text(), QStringLiteral("Order"));
    QCOMPARE(menu.menuAction(QStringLiteral("Raporlar/Fatura/Fatura"))->text(), QStringLiteral("Invoice"));
    // Group 4 has no line: Turkish.
    QCOMPARE(button("BitBtn1"), QStringLiteral("S&tok"));
    QCOMPARE(menu.windowTitle(), MenuCaptions::title(test::kTestCompany));
}

// A picture is copied over the background (its folder made) and shown; a
// file that is no picture is refused and the old picture stays; a cancel
// changes nothing.
void TestMenuDesktop::backgroundPicture_replacedOnlyByAPicture()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    const QString picture = QDir(program.path()).filePath(QStringLiteral("secilen.png"));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture, "PNG"));
    const QString text = QDir(program.path()).filePath(QStringLiteral("not.txt"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    const QString stored = QDir(program.path()).filePath(QStringLiteral("RESIMLER/arkaplan.jpg"));

    QString chosen;
    menu.choosePicture = [&chosen] { return chosen; };
    menu.ArkaPlanResimiYkle1->trigger();  // cancelled
    QVERIFY(!QFile::exists(stored));
    chosen = picture;
    menu.ArkaPlanResimiYkle1->trigger();
    QCOMPARE(QImage(stored).size(), QSize(8, 4));
    QVERIFY(messages.shown.isEmpty());
    chosen = text;
    menu.ArkaPlanResimiYkle1->trigger();
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.last().startsWith(QStringLiteral("Seçilen dosya bir resim değil")));
    QCOMPARE(QImage(stored).size(), QSize(8, 4));
}

// Design mode: a press drags the launcher instead of pressing it; saving
// writes every movable control the menu has, in the file's order, "Top" before
// "Left"; the next menu places the launcher there and the search box, which
// can be dragged but is never kept, where it was designed.
void TestMenuDesktop::layoutDesigner_dragsSavesAndPlacesAtTheNextStart()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    const QString file = QDir(program.path()).filePath(QStringLiteral("ControlsPos.Ini"));
    QPoint moved;
    QPoint searchBox;
    {
        Tfrm_menu menu(session, opener, messages);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        messages.shown.clear();  // the start-up's questions of a fresh database
        auto* fatura = menu.findChild<QAbstractButton*>(QStringLiteral("cxButton1"));
        QVERIFY(fatura);
        const QPoint designed = fatura->pos();
        searchBox = menu.pnl_masaustu->edt_ara->pos();
        QCOMPARE(menu.designer().dizaynmodu(), QStringLiteral("H"));

        menu.AnaMenDizaynnKaydet1->trigger();
        QCOMPARE(menu.designer().dizaynmodu(), QStringLiteral("E"));
        QSignalSpy pressed(fatura, &QAbstractButton::clicked);
        drag(fatura, QPoint(5, 5), QPoint(30, 0));  // the launcher row is as high as its buttons
        drag(menu.pnl_masaustu->edt_ara, QPoint(3, 3), QPoint(20, 20));
        QCOMPARE(pressed.count(), 0);
        moved = fatura->pos();
        QCOMPARE(moved, designed + QPoint(30, 0));
        QVERIFY(menu.pnl_masaustu->edt_ara->pos() != searchBox);

        menu.DizaynAyarlarnKaydet1->trigger();
        QCOMPARE(menu.designer().dizaynmodu(), QStringLiteral("H"));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('|'))));
        drag(fatura, QPoint(5, 5), QPoint(30, 0));  // a press again, no drag
        QCOMPARE(fatura->pos(), moved);
    }
    const QStringList lines = fileLines(file);
    QStringList sections;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1Char('['))) sections << line.mid(1, line.size() - 2);
    // The menu has every movable control but the desktop shortcut and the two side panels.
    QStringList expected = menulayoutfile::sections();
    for (const char* absent : {"BitBtn12", "AdvSmoothExpanderPanel1", "AdvSmoothExpanderPanel7"})
        expected.removeAll(QString::fromLatin1(absent));
    QCOMPARE(sections, expected);
    QCOMPARE(lines.size(), 3 * sections.size());
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("[cxButton1]"), QStringLiteral("Top=%1").arg(moved.y()),
                                           QStringLiteral("Left=%1").arg(moved.x())}));
    QVERIFY(!lines.contains(QStringLiteral("[edt_ara]")));

    Tfrm_menu again(session, opener, messages);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.findChild<QWidget*>(QStringLiteral("cxButton1"))->pos(), moved);
    QLayout* searchRow = again.pnl_masaustu->GroupBox2->layout()->itemAt(0)->layout();
    QVERIFY(searchRow && searchRow->indexOf(again.pnl_masaustu->edt_ara) >= 0);
}

// A control without a section stays in its designed place; a value that is
// not a number keeps that coordinate; a file of nonsense places nothing.
void TestMenuDesktop::layoutDesigner_aMissingSectionOrValueKeepsTheDesignedPlace()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    QFile f(QDir(program.path()).filePath(QStringLiteral("ControlsPos.Ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[cxButton3]\r\nTop=abc\r\nLeft=140\r\n\r\n[BitBtn60]\r\nTop=7\r\n");
    f.close();
    Tfrm_menu menu(session, opener, messages);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    auto* siparis = menu.findChild<QWidget*>(QStringLiteral("cxButton3"));
    auto* irsaliye = menu.findChild<QWidget*>(QStringLiteral("cxButton2"));
    auto* kurlar = menu.findChild<QWidget*>(QStringLiteral("BitBtn60"));
    QCOMPARE(siparis->x(), 140);
    QCOMPARE(siparis->parentWidget()->layout()->indexOf(siparis), -1);
    QVERIFY(irsaliye->parentWidget()->layout()->indexOf(irsaliye) >= 0);
    QCOMPARE(kurlar->y(), 7);
}

void TestMenuDesktop::lockAll_locksOnlyTheCompanysOpenRecords()
{
    TestDatabase t;
    Database& db = t.db();
    for (const LockAll::Target& target : LockAll::targets()) test::grantRights(db, target.moduleKey, Rights::full());
    const std::pair<int, const char*> invoices[] = {{1, nullptr}, {2, "H"}, {3, "E"}};
    for (const auto& [key, lock] : invoices)
        exec(db, QStringLiteral("insert into fatura (kayitno, sirketkodu, kilit) values (:k, :s, :l)"),
             {{QStringLiteral("k"), key},
              {QStringLiteral("s"), test::kTestCompany},
              {QStringLiteral("l"), lock ? QVariant(QString::fromLatin1(lock)) : QVariant()}});
    exec(db, QStringLiteral("insert into fatura (kayitno, sirketkodu) values (4, '02')"));
    exec(db, QStringLiteral("insert into odemeplani (kayitno, sirketkodu, kilitdurumu) values (1, '01', null)"));
    exec(db, QStringLiteral("insert into odemeplani (kayitno, sirketkodu, kilitdurumu) values (2, '01', 'H')"));
    exec(db, QStringLiteral("insert into siparis (kayitno, sirketkodu) values (1, '01')"));
    test::addAccount(db, {QStringLiteral("A1"), {}, test::kTestCompany, {}});

    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    messages.answers = {true};
    menu.runCommand(QStringLiteral("Diğer/Yönetim/Tüm Kayıtları Kilitle"));
    QCOMPARE(messages.shown, (QStringList{LockAll::kQuestion, LockAll::kDone}));
    db.defaultTransaction().commitRetaining();
    QCOMPARE(texts(db, QStringLiteral("select kayitno, sirketkodu, kilit from fatura order by kayitno")),
             (QStringList{"1|01|E", "2|01|E", "3|01|E", "4|02|<null>"}));
    QCOMPARE(texts(db, QStringLiteral("select kayitno, kilitdurumu from odemeplani order by kayitno")),
             (QStringList{"1|<null>", "2|E"}));
    QCOMPARE(texts(db, QStringLiteral("select kilit from siparis")), QStringList{"E"});
    QCOMPARE(texts(db, QStringLiteral("select kilit from firmalar where carikod = 'A1'")), QStringList{"E"});
}

void TestMenuDesktop::lockAll_refusedWithoutFullRightsAndOnNo()
{
    TestDatabase t;
    Database& db = t.db();
    for (const LockAll::Target& target : LockAll::targets())
        test::grantRights(
            db, target.moduleKey,
            target.moduleKey == QStringLiteral("kasa") ? test::rightsWithout({Right::TAMYETKI}) : Rights::full());
    exec(db, QStringLiteral("insert into fatura (kayitno, sirketkodu) values (1, '01')"));
    Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    Tfrm_menu menu(session, opener, messages);
    // No cash row to lock: the cash module's right is not asked for.
    messages.answers = {false};
    menu.mKaytlarKilitle1Click();
    QCOMPARE(messages.shown, QStringList{LockAll::kQuestion});
    messages.shown.clear();
    exec(db, QStringLiteral("insert into kasa (kayitno, sirketkodu, kilit) values (1, '01', 'H')"));
    menu.mKaytlarKilitle1Click();
    QCOMPARE(messages.shown, QStringList{LockAll::kRefused + QStringLiteral("kasa")});

    test::grantRights(db, QStringLiteral("kasa"), Rights::full());
    messages.shown.clear();
    messages.answers = {false};
    menu.mKaytlarKilitle1Click();
    QCOMPARE(messages.shown, QStringList{LockAll::kQuestion});
    QCOMPARE(texts(db, QStringLiteral("select kilit from fatura")), QStringList{"<null>"});
}

QTEST_MAIN(TestMenuDesktop)
#include "tst_menudesktop.moc"
