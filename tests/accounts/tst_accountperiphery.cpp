// The account card's periphery over a real database: which due items of
// the current account light which warning, the work programmes raised for
// the user, the caption-language files, and the card as the program opens
// it (warnings, "Gizle", the window a double click opens, captions).

#include "accountcardcaptions.h"
#include "accountcardtools.h"
#include "accountwarnings.h"
#include "accountwindows.h"
#include "cashbankwindows.h"
#include "cp1254.h"
#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "messages.h"
#include "moduleopener.h"
#include "rights.h"
#include "rowbuilders.h"
#include "steadylabel.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_odemeplani.h"
#include "transaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace tst_accountperiphery {

using namespace nor;
using namespace nor::accounts;
using nor::test::TestDatabase;

namespace {

// The company given to rows that name none, and the one AccountWarnings is asked about, so a row
// is silenced by its company only when a test sets another one.
const QString kCompany = QStringLiteral("01");
// A fixed day in place of the real one. Rows are dated by an offset from it, so expected texts can
// be written out: 20 May less four days is 16.05.2026.
const QDate kToday(2026, 5, 20);

// The database a test works on, with short helpers that each insert one row. The two references
// point into `t`, so `t` has to stay declared first: members are initialised in the order they are
// declared, and `db` and `tr` would otherwise be taken from an object not yet built.
struct Rows {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    // Inserts one row with its KAYITNO taken from the given generator, and commits it at once so
    // that no test has to remember to. `values` is passed by copy because the company may be
    // appended to it.
    void add(const QString& table, const QString& generator, test::Columns values)
    {
        // A row that brings its own SIRKETKODU keeps it; without this check the column would be
        // listed twice. The comparison is by exact, upper-case name.
        const bool company =
            std::any_of(values.cbegin(), values.cend(), [](const auto& c) { return c.first == "SIRKETKODU"; });
        if (!company) values.append({QStringLiteral("SIRKETKODU"), kCompany});
        test::insertRow(db, table, QStringLiteral("KAYITNO"), generator, values);
        tr.commitWrites();
    }
    // One helper serves notes and cheques, since the columns it fills have the same names in both
    // tables. `days` counts from kToday: 0 is due that day, -5 is five days late, 1 is tomorrow.
    void note(const QString& account, int days, const QString& status, const QString& table = "SENETLER")
    {
        // The generator follows the table, but any name other than SENETLER gets the cheque
        // generator, so a third table would need its own case here.
        add(table,
            table == QLatin1String("SENETLER") ? QStringLiteral("AUTOINCSENETLER") : QStringLiteral("AUTOINCCEKLER"),
            {{QStringLiteral("GIRISCARIKODU"), account},
             {QStringLiteral("TARIHI"), kToday.addDays(days)},
             {QStringLiteral("ODEMEDURUMU"), status}});
    }
    // Fills just the account, the date and the result. The alarm test inserts its own rows,
    // because the alarm text also needs staff, module and customer.
    void programme(const QString& account, int days, const QString& result)
    {
        add(QStringLiteral("ISPROGRAMI"), QStringLiteral("AUTOINCISPROGRAMI"),
            {{QStringLiteral("CARIKOD"), account},
             {QStringLiteral("BASLAMATARIHI"), kToday.addDays(days)},
             {QStringLiteral("SONUC"), result}});
    }
    // `result` may be an empty QString: the "every kind" row passes one and still expects the
    // payment plan warning, so an instalment without a result counts as open.
    void instalment(const QString& account, int days, const QString& result)
    {
        add(QStringLiteral("ODEMEPLANI"), QStringLiteral("AUTOINCODEMEPLANI"),
            {{QStringLiteral("CARIKOD"), account},
             {QStringLiteral("VADETARIHI"), kToday.addDays(days)},
             {QStringLiteral("SONUC"), result}});
    }
    // The date goes into TARIH2, and `ask` says whether a warning is wanted: EVET lights the
    // reminder, while HAYIR keeps it dark even when the date has passed.
    void reminder(const QString& account, int days, const QString& ask)
    {
        add(QStringLiteral("ACIKLAMALAR"), QStringLiteral("AUTOINCACIKLAMALAR"),
            {{QStringLiteral("CARIKODU"), account},
             {QStringLiteral("TARIH2"), kToday.addDays(days)},
             {QStringLiteral("UYARSINMI"), ask}});
    }
};

// Turns the flags from due() into captions, so a failed comparison names the warnings and not just
// positions. The index in `due` is read as the Kind value, so the flags must come in the order of
// that enumeration; the captions come out in the same order.
QStringList shown(const QList<bool>& due)
{
    QStringList out;
    for (int kind = 0; kind < due.size(); ++kind)
        if (due.at(kind)) out << AccountWarnings::caption(static_cast<AccountWarnings::Kind>(kind));
    return out;
}

/// Writes a caption file of `lines` (line 1 first) as the program reads them.
void writeCaptions(const QString& folder, const QString& language, const QString& file, const QStringList& lines)
{
    // QFile creates a missing file but not a missing folder, so the language's folder has to exist
    // before the open.
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("Diller/") + language));
    QFile f(QDir(folder).filePath(QStringLiteral("Diller/%1/%2").arg(language, file)));
    // QVERIFY returns from this helper only. The test is marked as failed, but the caller carries
    // on without the file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // With no lines the file is left at zero bytes, which is the "empty file" case and differs
    // from one blank line. Otherwise the text is encoded as cp1254 and the last line ends in a
    // line break like the others.
    if (!lines.isEmpty()) f.write(cp1254::encode(lines.join(QStringLiteral("\r\n"))) + "\r\n");
}

/// Lines 1..n of a caption file, each "L<n>", with some lines set.
QStringList numbered(int n, const QHash<int, QString>& set = {})
{
    QStringList lines;
    // The keys of `set` count from 1, like the line numbers: numbered(3, {{2, "X"}}) gives L1, X,
    // L3. A key above n has no effect.
    for (int i = 1; i <= n; ++i) lines << set.value(i, QStringLiteral("L%1").arg(i));
    return lines;
}

QString captionOf(const nor::accounts::CardCaptions& set, const QString& key)
{
    for (const auto& [k, text] : set.captions)
        if (k == key) return text;
    return QStringLiteral("<none>");
}

// Delivers the double click straight to the widget, which therefore need not be on screen.
// sendEvent runs the handlers before it returns and does not take ownership, so the event can live
// on the stack and the caller can check the result on the next line.
void doubleClick(QWidget* w)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

}  // namespace

using RowsMaker = std::function<void(Rows&)>;

}  // namespace tst_accountperiphery

// The metatype has to be declared at global scope, which is why the namespace is closed before
// this line and opened again after it. The test table keeps functions of this type in a column.
Q_DECLARE_METATYPE(tst_accountperiphery::RowsMaker)

namespace tst_accountperiphery {

// The class has no fields: each test builds its own Rows, session and card, so the tests do not
// depend on the order they run in. A slot ending in _data fills the table for the slot of the same
// name, which then runs once per row.
class TestAccountPeriphery : public QObject {
    Q_OBJECT

private slots:
    void due_data();
    void due();
    void workProgrammeAlarms_forTheUserEarliestFirst();
    void card_showsTheAccountsWarningsHidesAndOpensThePlan();
    void card_warningsAndStatusFiguresNeverWidenTheWindow();
    void card_warningsAreShownWholeBesideTheSearch_data();
    void card_warningsAreShownWholeBesideTheSearch();
    void captionFiles_linesByNumberAndMissingFiles();
    void card_speaksTheUsersLanguageAndTurkishNeedsTheRight();
    void phoneProvince_data();
    void phoneProvince();
    void textTools_capitalsContactsMap();
    void card_phoneFillsProvinceTitleInCapitals();
    void card_callListGetsARowEachTimeCutToItsColumns();
};

// Each row carries a function and not the data itself, because the database does not exist yet
// when the table is filled; due() creates it and then calls the function.
void TestAccountPeriphery::due_data()
{
    QTest::addColumn<RowsMaker>("make");
    QTest::addColumn<QStringList>("expected");
    using F = RowsMaker;
    // The captions are asked from AccountWarnings, so these rows check which warnings light and
    // stay valid if the wording changes.
    const QString note = AccountWarnings::caption(AccountWarnings::Note);
    const QString cheque = AccountWarnings::caption(AccountWarnings::Cheque);
    const QString plan = AccountWarnings::caption(AccountWarnings::PaymentPlan);
    // An item counts as due on the day itself. Together with the "due tomorrow" row this fixes the
    // limit: offset 0 lights the warning, offset 1 does not.
    QTest::newRow("note due today in the portfolio")
        << F([](Rows& r) { r.note("C1", 0, QStringLiteral("PORTFÖY")); }) << QStringList{note};
    // Same account and date as the row above, so the status alone makes the difference.
    QTest::newRow("same note collected") << F([](Rows& r) { r.note("C1", 0, QStringLiteral("TAHSİL")); })
                                         << QStringList{};
    QTest::newRow("note due tomorrow") << F([](Rows& r) { r.note("C1", 1, QStringLiteral("PORTFÖY")); })
                                       << QStringList{};
    QTest::newRow("another account's cheque")
        << F([](Rows& r) { r.note("C2", -3, QStringLiteral("PORTFÖY"), QStringLiteral("CEKLER")); }) << QStringList{};
    // The helper for cheques has no company argument, so this row calls add() directly. Account,
    // date and status would all light the warning; company 02 is the one reason it stays dark.
    QTest::newRow("cheque of another company") << F([](Rows& r) {
        r.add(QStringLiteral("CEKLER"), QStringLiteral("AUTOINCCEKLER"),
              {{QStringLiteral("SIRKETKODU"), QStringLiteral("02")},
               {QStringLiteral("GIRISCARIKODU"), QStringLiteral("C1")},
               {QStringLiteral("TARIHI"), kToday},
               {QStringLiteral("ODEMEDURUMU"), QStringLiteral("PORTFÖY")}});
    }) << QStringList{};
    QTest::newRow("instalment due yesterday, waiting")
        << F([](Rows& r) { r.instalment("C1", -1, QStringLiteral("BEKLEMEDE")); }) << QStringList{plan};
    QTest::newRow("instalment completed")
        << F([](Rows& r) { r.instalment("C1", -1, QStringLiteral("TAMAMLANDI")); }) << QStringList{};
    QTest::newRow("reminder not asked for")
        << F([](Rows& r) { r.reminder("C1", -1, QStringLiteral("HAYIR")); }) << QStringList{};
    // One item of each kind, all dated today or earlier. The expected list is in the order of the
    // Kind values, because shown() walks the flags by index.
    QTest::newRow("every kind") << F([](Rows& r) {
        r.note("C1", -5, QStringLiteral("PORTFÖY"));
        r.note("C1", 0, QStringLiteral("PORTFÖY"), QStringLiteral("CEKLER"));
        r.programme("C1", -2, QStringLiteral("BEKLIYOR"));
        r.instalment("C1", 0, QString());
        r.reminder("C1", 0, QStringLiteral("EVET"));
    })
                                << QStringList{note, cheque, AccountWarnings::caption(AccountWarnings::WorkProgramme),
                                               plan, AccountWarnings::caption(AccountWarnings::Reminder)};
}

void TestAccountPeriphery::due()
{
    QFETCH(RowsMaker, make);
    QFETCH(QStringList, expected);
    Rows r;
    make(r);
    // The rows must be in place before this call. The date is passed in, so the result does not
    // depend on the day the test runs.
    QCOMPARE(shown(AccountWarnings(r.db, r.tr, kCompany).due(QStringLiteral("C1"), kToday)), expected);
}

void TestAccountPeriphery::workProgrammeAlarms_forTheUserEarliestFirst()
{
    Rows r;
    // The rows differ in staff, date, customer and module only. The other columns are the same in
    // all of them, so a row missing from the alarms can be put down to one of those four.
    const auto add = [&](const QString& staff, int days, const QString& customer, const QString& module) {
        r.add(QStringLiteral("ISPROGRAMI"), QStringLiteral("AUTOINCISPROGRAMI"),
              {{QStringLiteral("PERSONELKODU"), staff},
               {QStringLiteral("BASLAMATARIHI"), kToday.addDays(days)},
               {QStringLiteral("SONUC"), QStringLiteral("BEKLIYOR")},
               {QStringLiteral("PERSONELSONUC1"), QStringLiteral("BEKLIYOR")},
               {QStringLiteral("MODULADI"), module},
               {QStringLiteral("MODULUYARISI"), QStringLiteral("E")},
               {QStringLiteral("CARIUNVAN"), customer},
               {QStringLiteral("GOREVVERENADI"), QStringLiteral("Ayşe")},
               {QStringLiteral("VERILENGUNSAYISI"), 3},
               {QStringLiteral("ISTURU"), QStringLiteral("Servis")}});
    };
    // The later programme (19 May) is inserted before the earlier one (16 May), so the expected
    // order cannot come about by insertion order.
    add(QStringLiteral("SERVIS"), -1, QStringLiteral("İkinci"), QStringLiteral("CARI KART"));
    add(QStringLiteral("SERVIS"), -4, QStringLiteral("Birinci"), QStringLiteral("CARI KART"));
    add(QStringLiteral("SERVIS"), 2, QStringLiteral("Yarın"), QStringLiteral("CARI KART"));       // not yet
    add(QStringLiteral("MUHASEBE"), -1, QStringLiteral("Başkası"), QStringLiteral("CARI KART"));  // another user
    add(QStringLiteral("SERVIS"), -1, QStringLiteral("Stok"), QStringLiteral("STOK"));            // another module
    const AccountWarnings w(r.db, r.tr, kCompany);
    const QStringList alarms = w.workProgrammeAlarms(QStringLiteral("SERVIS"), kToday);
    // The size is checked first because at(0) and at(1) below must not be reached with fewer
    // entries; a failed QCOMPARE leaves the test here.
    QCOMPARE(alarms.size(), 2);
    QVERIFY(alarms.at(0).contains(QStringLiteral("MÜŞTERİ ADI = Birinci")));
    QVERIFY(alarms.at(1).contains(QStringLiteral("MÜŞTERİ ADI = İkinci")));
    QVERIFY(alarms.at(0).startsWith(QStringLiteral("İ Ş     P R O G R A M I")));
    // Birinci starts four days before 20 May 2026, hence 16.05.2026, written day first.
    QVERIFY(alarms.at(0).contains(QStringLiteral("TARIH = 16.05.2026")));
    QVERIFY(alarms.at(0).contains(QStringLiteral("GÖREVİ SÜRESİ = 3 GÜN")));
    QVERIFY(w.workProgrammeAlarms(QString(), kToday).isEmpty());  // no title: no alarm
}

// C1 has nothing due and C2 has a late instalment, so moving between the two shows the label
// switching off and on.
void TestAccountPeriphery::card_showsTheAccountsWarningsHidesAndOpensThePlan()
{
    Rows r;
    test::addAccount(r.db, {QStringLiteral("C1"), {}, kCompany, {}});
    test::addAccount(r.db, {QStringLiteral("C2"), {}, kCompany, {}});
    r.instalment(QStringLiteral("C2"), -1, QStringLiteral("BEKLEMEDE"));
    test::grantRights(r.db, QStringLiteral("cari"), shell::Rights::full());
    // The plan window is a module with rights of its own, apart from those of the account card.
    test::grantRights(r.db, QStringLiteral("odemeplani"), shell::Rights::full());
    shell::Session session{r.db, test::login(QStringLiteral("ali"), QDir::tempPath())};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    registerAccountWindows(opener);
    cashbank::registerPlanWindows(opener);
    QStringList opened;
    // Takes the place of showing the window: the class name is noted and nothing appears on screen
    // or waits for a user.
    opener.setShower([&](QDialog& w) { opened << w.metaObject()->className(); });
    Tfrm_firma_girisi card(session, messages);
    // Set before FormShow, so that warnings worked out while the card opens already count from the
    // fixed day.
    card.today = [] { return kToday; };
    // The card is built here directly and not through the opener, so it has to be connected to the
    // opener by hand for the double click below to open a window.
    wireAccountCard(card, opener);
    card.FormShow();
    const QLabel* plan = card.warningLabels.at(AccountWarnings::PaymentPlan);
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    // isHidden() is used and not isVisible(): the card itself is not shown, so isVisible() would
    // be false for every label whatever its state.
    QVERIFY(plan->isHidden());
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")));
    QVERIFY(!plan->isHidden());
    QCOMPARE(plan->text(), QStringLiteral("Günü Gelmiş Ödeme Planı Var"));
    doubleClick(card.warningLabels.at(AccountWarnings::PaymentPlan));
    QCOMPARE(opened, QStringList{QStringLiteral("nor::cashbank::Tfrm_odemeplani")});
    // "Gizle" hides the box; the labels keep their state meanwhile.
    doubleClick(card.Label89);
    QVERIFY(card.GroupBox33->isHidden());
    // C1 has nothing due, so a refresh would hide the plan label. That it stays unhidden shows the
    // labels are not worked out again while the box is hidden.
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    QVERIFY(!plan->isHidden());
}

void TestAccountPeriphery::card_warningsAndStatusFiguresNeverWidenTheWindow()
{
    // The window's least width is what it opened with, whichever card the list
    // moves to: a card with every warning, or a wider figure in the status
    // bar, would otherwise widen the window past the screen it fills.
    Rows r;
    test::addAccount(r.db, {QStringLiteral("C1"), {}, kCompany, {}});
    test::addAccount(r.db, {QStringLiteral("C2"), {}, kCompany, {}});
    r.note("C2", -5, QStringLiteral("PORTFÖY"));
    r.note("C2", 0, QStringLiteral("PORTFÖY"), QStringLiteral("CEKLER"));
    r.programme("C2", -2, QStringLiteral("BEKLIYOR"));
    r.instalment("C2", 0, QString());
    r.reminder("C2", 0, QStringLiteral("EVET"));
    test::grantRights(r.db, QStringLiteral("cari"), shell::Rights::full());
    shell::Session session{r.db, test::login(QStringLiteral("ali"), QDir::tempPath())};
    RecordedMessages messages;
    Tfrm_firma_girisi card(session, messages);
    card.today = [] { return kToday; };
    card.FormShow();
    // Unlike the test above, this one needs a shown window: the least width is settled by the
    // layout, which does its work while events are processed.
    card.show();
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    QApplication::processEvents();
    // Measured on C1, which has no warnings, so this is the width with the box at its emptiest.
    const int opened = card.minimumWidth();
    QVERIFY(opened > 0);
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C2")));
    for (const QLabel* warning : std::as_const(card.warningLabels)) QVERIFY(!warning->isHidden());
    // Four times 28 characters makes a text of 112, far wider than a normal figure. setSteadyText
    // has to take it without passing its width on to the window.
    shell::setSteadyText(card.statusPanel(2), QStringLiteral("Borç : 999.999.999.999,99 TL").repeated(4));
    QApplication::processEvents();
    QCOMPARE(card.minimumWidth(), opened);
    // Back to the card without warnings: the least width must not change on the way back either.
    QVERIFY(card.dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
    QApplication::processEvents();
    QCOMPARE(card.minimumWidth(), opened);
}

// The work-programme warning was cut to "Günü Gelmiş İş Pr" and lay against
// the quick search: the row had no room for it at the card's own width.
void TestAccountPeriphery::card_warningsAreShownWholeBesideTheSearch_data()
{
    QTest::addColumn<int>("width");
    // Zero means no resize at all, so the width the card chose for itself is tested.
    QTest::newRow("as the card opens") << 0;
    QTest::newRow("as wide as the screen") << 1280;
    // One pixel is below the window's least width. Qt raises such a request to the minimum, so
    // this gives the narrowest card possible without naming a number.
    QTest::newRow("as narrow as it goes") << 1;
}

void TestAccountPeriphery::card_warningsAreShownWholeBesideTheSearch()
{
    QFETCH(int, width);
    Rows r;
    test::addAccount(r.db, {QStringLiteral("C1"), {}, kCompany, {}});
    r.note("C1", -5, QStringLiteral("PORTFÖY"));
    r.note("C1", 0, QStringLiteral("PORTFÖY"), QStringLiteral("CEKLER"));
    r.programme("C1", -2, QStringLiteral("BEKLIYOR"));
    r.instalment("C1", 0, QString());
    r.reminder("C1", 0, QStringLiteral("EVET"));
    test::grantRights(r.db, QStringLiteral("cari"), shell::Rights::full());
    shell::Session session{r.db, test::login(QStringLiteral("ali"), QDir::tempPath())};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    registerAccountWindows(opener);
    QStringList faults;
    // Counts the labels looked at. Without it the test would pass when the checks below were not
    // reached, since `faults` would then be empty too.
    int warnings = 0;
    // The opener builds the card and hands it over here, so all measuring takes place inside this
    // function while the window exists. A failed QVERIFY leaves this function only, not the test.
    opener.setShower([&](QDialog& w) {
        auto* card = qobject_cast<Tfrm_firma_girisi*>(&w);
        QVERIFY(card);
        card->FormShow();
        card->show();
        QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        if (width > 0) card->resize(width, card->height());
        // One round may not be enough: laying out a widget can post further layout requests, which
        // are handled in the next round.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        QWidget* row = card->GroupBox33->parentWidget();
        // Direct children only, because a nested widget lies inside its parent and would be
        // reported as overlapping it. Direct children also share one coordinate system, so their
        // geometries can be compared as they are.
        const QList<QWidget*> siblings = row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Comparing the pointers with a < b takes each pair once and leaves out a widget against
        // itself.
        for (QWidget* a : siblings)
            for (QWidget* b : siblings)
                if (a < b && a->isVisible() && b->isVisible() && a->geometry().intersects(b->geometry()))
                    faults << QStringLiteral("over: %1 %2").arg(a->objectName(), b->objectName());
        for (const QLabel* l : std::as_const(card->warningLabels)) {
            if (l->isHidden()) continue;
            ++warnings;
            // A label is cut when its text needs more pixels than its contents area has: a text of
            // 120 in an area of 100 is reported.
            if (l->contentsRect().width() < l->fontMetrics().horizontalAdvance(l->text()))
                faults << QStringLiteral("cut: ") + l->text();
            // The label sits in nested widgets, so its position is converted to the card's
            // coordinates before it is compared with the card's own rectangle.
            const QRect at(l->mapTo(card, QPoint(0, 0)), l->size());
            if (!QRect(QPoint(0, 0), card->size()).contains(at)) faults << QStringLiteral("outside: ") + l->text();
        }
        card->close();
    });
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // C1 has one due item of each of the five kinds, so five labels must have been measured.
    QCOMPARE(warnings, 5);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestAccountPeriphery::captionFiles_linesByNumberAndMissingFiles()
{
    QTemporaryDir folder;
    // Turkish: both files missing say so; the set is empty.
    CardCaptions none = AccountCardCaptions::turkish(folder.path());
    // One message for each missing file, the card's file before the menu's. Missing files are
    // reported in the result and the call still returns a set.
    QCOMPARE(none.problems, (QStringList{QStringLiteral("Dosya açma hatası!. cari.txt Dil Dosyası Bulunamadı."),
                                         QStringLiteral("Dosya açma hatası!. carimenu.txt Dil Dosyası Bulunamadı.")}));
    QVERIFY(none.captions.isEmpty());
    // Line 30 captions two labels; lines 62-64 and 24 belong to the foreign sets only.
    writeCaptions(folder.path(), QStringLiteral("TR"), QStringLiteral("cari.txt"),
                  numbered(64, {{30, QStringLiteral("Kayıt Türü")}}));
    writeCaptions(folder.path(), QStringLiteral("TR"), QStringLiteral("carimenu.txt"), numbered(24));
    const CardCaptions tr = AccountCardCaptions::turkish(folder.path());
    QVERIFY(tr.problems.isEmpty());
    QCOMPARE(captionOf(tr, QStringLiteral("KAYITTURU")), QStringLiteral("Kayıt Türü"));
    QCOMPARE(captionOf(tr, QStringLiteral("KAYIT_TARIHI")), QStringLiteral("Kayıt Türü"));
    QCOMPARE(captionOf(tr, QStringLiteral("CARIKOD")), QStringLiteral("L3"));
    QCOMPARE(captionOf(tr, QStringLiteral("SEKTOR")), QStringLiteral("<none>"));
    QCOMPARE(captionOf(tr, QStringLiteral("Tab2:0")), QStringLiteral("L12"));
    QCOMPARE(captionOf(tr, QStringLiteral("CheckBox10")), QStringLiteral("<none>"));
    // A shorter foreign file captions what it has; an empty one changes nothing.
    writeCaptions(folder.path(), QStringLiteral("EN"), QStringLiteral("customer.txt"), numbered(3));
    const CardCaptions en = AccountCardCaptions::foreign(folder.path(), QStringLiteral("English"));
    QCOMPARE(en.captions.size(), 1);
    QVERIFY(en.foreignFieldsRead);
    QVERIFY(en.problems.isEmpty());
    writeCaptions(folder.path(), QStringLiteral("DE"), QStringLiteral("abnehmer.txt"), {});
    // A file that exists but is empty counts as not read, the opposite of the three-line file
    // above.
    QVERIFY(!AccountCardCaptions::foreign(folder.path(), QStringLiteral("Deutsch")).foreignFieldsRead);
    // The Turkish files are in the folder by now, yet foreign() returns nothing for "Türkçe": that
    // language is served by turkish() alone.
    QVERIFY(AccountCardCaptions::foreign(folder.path(), QStringLiteral("Türkçe")).captions.isEmpty());
}

void TestAccountPeriphery::card_speaksTheUsersLanguageAndTurkishNeedsTheRight()
{
    Rows r;
    test::addAccount(r.db, {QStringLiteral("C1"), {}, kCompany, {}});
    QStringList menu = numbered(34);
    // Turns all 34 entries into "H" first; the pattern matches the whole entry, so L17 becomes H.
    // Index 33 below is then parameter 34, as the list counts from 0.
    menu.replaceInStrings(QRegularExpression(QStringLiteral("^L.*")), QStringLiteral("H"));
    menu[33] = QStringLiteral("E");  // main-menu parameter 34: work in another language
    test::addWindowParameterRows(r.db, QStringLiteral("menu"), QStringLiteral("SISTEM"), menu);
    shell::Rights rights = shell::Rights::full();
    // Full rights less this one, so the refusal at the end can come from nothing else.
    rights.set(shell::Right::EKISLEMYAP, QStringLiteral("H"));
    test::grantRights(r.db, QStringLiteral("cari"), rights);
    QTemporaryDir folder;
    writeCaptions(folder.path(), QStringLiteral("EN"), QStringLiteral("customer.txt"),
                  numbered(30, {{3, QStringLiteral("Customer Code")}, {30, QStringLiteral("Record")}}));
    writeCaptions(folder.path(), QStringLiteral("EN"), QStringLiteral("topmenu.txt"),
                  numbered(24, {{6, QStringLiteral("Searches")}, {12, QStringLiteral("Card")}}));
    // The folder given to the login is the one the card looks in for Diller, so it reads the files
    // written above and none from the machine.
    shell::LoginContext login = test::login(QStringLiteral("ali"), folder.path());
    // Set before the session is built from the login, because the session is what the card gets.
    login.dil = QStringLiteral("English");
    shell::Session session{r.db, login};
    RecordedMessages messages;
    Tfrm_firma_girisi card(session, messages);
    card.FormShow();
    QCOMPARE(card.findChild<QLabel*>(QStringLiteral("lbl_carikod"))->text(), QStringLiteral("Customer Code"));
    QCOMPARE(card.findChild<QLabel*>(QStringLiteral("lbl_kayitturu"))->text(), QStringLiteral("Record"));
    // A caption of a tab not built yet shows once the tab is built.
    QVERIFY(!card.pageBuilt(1));
    QCOMPARE(card.findChild<QLabel*>(QStringLiteral("lbl_kayit_tarihi")), nullptr);
    // Asking for a field on a tab not yet built makes the card build that tab. The check that the
    // label is missing therefore has to come before this line.
    QVERIFY(card.field(QStringLiteral("KAYIT_TARIHI")));
    QCOMPARE(card.findChild<QLabel*>(QStringLiteral("lbl_kayit_tarihi"))->text(), QStringLiteral("Record"));
    QCOMPARE(card.Aramalar1->title(), QStringLiteral("Searches"));
    QCOMPARE(card.PageControl2->tabText(0), QStringLiteral("Card"));
    QVERIFY(
        card.windowTitle().startsWith(QStringLiteral("CUSTOMERS             N O R E L S A             COMPANY : ")));
    QVERIFY(card.CheckBox3()->isHidden());
    // "Türkçe" needs EKISLEMYAP.
    messages.shown.clear();
    card.Turkce1->trigger();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)")});
    // A refused change leaves the captions as they were: the tab still has its English text.
    QCOMPARE(card.PageControl2->tabText(0), QStringLiteral("Card"));
}

void TestAccountPeriphery::phoneProvince_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("il");  // "-": nothing
    QTest::addColumn<QString>("code");
    // The code is the three digits after the leading zero: 0 216 5551234 gives 216.
    QTest::newRow("Istanbul Asia") << "02165551234"
                                   << "İSTANBUL"
                                   << "216";
    QTest::newRow("Izmir") << "02324445566"
                           << "İZMİR"
                           << "232";
    // A mobile number belongs to no province, so the default passed by the test is returned, with
    // no area code.
    QTest::newRow("mobile: the default province") << "05321234567"
                                                  << "BURSA"
                                                  << "";
    // One character short of the eleven in the rows above. The result is nothing at all, not the
    // default province.
    QTest::newRow("ten characters") << "0216555123"
                                    << "-"
                                    << "";
    QTest::newRow("not digits") << "0(21)5551234"
                                << "-"
                                << "";
}

void TestAccountPeriphery::phoneProvince()
{
    QFETCH(QString, phone);
    QFETCH(QString, il);
    QFETCH(QString, code);
    const std::optional<PhoneProvince> p = AccountCardTools::provinceOfPhone(phone, QStringLiteral("BURSA"));
    // A missing result is written as "-" to match the table, and a missing area code as an empty
    // text. This keeps three outcomes apart: province with code, province alone, and nothing.
    QCOMPARE(p ? p->il : QStringLiteral("-"), il);
    QCOMPARE(p && p->areaCode ? *p->areaCode : QString(), code);
}

void TestAccountPeriphery::textTools_capitalsContactsMap()
{
    // Turkish has two letters i: the dotted one becomes İ and the dotless one I. An ordinary
    // upper-casing would turn both into I.
    QCOMPARE(AccountCardTools::upperTurkish(QStringLiteral("işçi ılık abc")), QStringLiteral("İŞÇİ ILIK ABC"));
    const QHash<QString, QString> card{{"FIRMA_ADI", "ACME"}, {"YETKILI1", "Ali"},   {"TEL1", "1"},
                                       {"CEP_TEL", "2"},      {"ADRES", "Moda Cd."}, {"ILCE", "KADIKÖY"},
                                       {"IL", "İSTANBUL"},    {"E_MAIL", "a@b.c"},   {"FAX_TEL", "3"}};
    // The text is built from a function that returns a column's value, so a plain table of values
    // can take the place of a card.
    const auto field = [&](const QString& column) { return card.value(column); };
    QCOMPARE(AccountCardTools::contactText(field, false), QStringLiteral("Firma: ACME Yetkili: Ali Tel: 1 Cep: 2"));
    QCOMPARE(
        AccountCardTools::contactText(field, true),
        QStringLiteral("Firma: ACME Yetkili: Ali Tel: 1 Cep: 2 Adres: Moda Cd. KADIKÖY İSTANBUL Email: a@b.c Fax: 3"));
    // The address is one encoded value: "&" and "#" cannot start other parameters.
    const QUrl map = AccountCardTools::mapAddress(QStringLiteral("İSTANBUL"), QStringLiteral("KADIKÖY"),
                                                  QStringLiteral("No 5 & 6 #2"));
    QCOMPARE(map.host(), QStringLiteral("maps.google.com"));
    // An unencoded "&" would end the value at "No 5", and the rest would be read as another
    // parameter.
    QCOMPARE(QUrlQuery(map).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
             QStringLiteral("İSTANBUL KADIKÖY No 5 & 6 #2"));
    QCOMPARE(QUrlQuery(map).queryItemValue(QStringLiteral("z")), QStringLiteral("16"));
    // An unencoded "#2" would have become the fragment of the address, so an empty fragment shows
    // it stayed within the value.
    QVERIFY(map.fragment().isEmpty());
}

void TestAccountPeriphery::card_phoneFillsProvinceTitleInCapitals()
{
    Rows r;
    test::addAccount(r.db, {QStringLiteral("C1"), {}, kCompany, {}});
    test::grantRights(r.db, QStringLiteral("cari"), shell::Rights::full());
    shell::Session session{r.db, test::login(QStringLiteral("ali"), QDir::tempPath())};
    RecordedMessages messages;
    Tfrm_firma_girisi card(session, messages);
    card.FormShow();
    auto* tel = qobject_cast<QLineEdit*>(card.field(QStringLiteral("TEL1")));
    // A locked card is left alone.
    tel->setText(QStringLiteral("02165551234"));
    // setText does not emit editingFinished, so the signal is sent by hand, as if the user had
    // left the field.
    emit tel->editingFinished();
    QCOMPARE(card.fieldText(QStringLiteral("IL")), QString());
    // Starts a new record, which unlocks the card. The same number is then entered again and this
    // time fills the province and the area code.
    card.btn_yeni->click();
    tel->setText(QStringLiteral("02165551234"));
    emit tel->editingFinished();
    QCOMPARE(card.fieldText(QStringLiteral("IL")), QStringLiteral("İSTANBUL"));
    QCOMPARE(card.fieldText(QStringLiteral("TEL_ALAN_KODU")), QStringLiteral("216"));
    card.edt_firma_adi->setPlainText(QStringLiteral("yıldız işçi"));
    // Called directly, because setting the text moves no focus and so the exit handler would not
    // run by itself.
    card.edt_firma_adiExit();
    QCOMPARE(card.edt_firma_adi->toPlainText(), QStringLiteral("YILDIZ İŞÇİ"));
}

void TestAccountPeriphery::card_callListGetsARowEachTimeCutToItsColumns()
{
    Rows r;
    // The sector (30 characters) is longer than the call list's group column (25).
    test::addAccount(r.db, {QStringLiteral("C1"),
                            QStringLiteral("ACME"),
                            kCompany,
                            {{QStringLiteral("tel1"), QStringLiteral("555")},
                             {QStringLiteral("sektor"), QString(30, QLatin1Char('S'))}}});
    test::grantRights(r.db, QStringLiteral("cari"), shell::Rights::full());
    shell::Session session{r.db, test::login(QStringLiteral("ali"), QDir::tempPath())};
    RecordedMessages messages;
    Tfrm_firma_girisi card(session, messages);
    card.today = [] { return kToday; };
    card.FormShow();
    QAction* add = nullptr;
    // The action is found by its text. If the text changes, `add` stays null and the check below
    // stops the test before it is used.
    for (QAction* a : card.findChildren<QAction*>())
        if (a->text() == QLatin1String("Arama Listesine Ekle")) add = a;
    QVERIFY(add);
    QCOMPARE(add->shortcut(), QKeySequence(Qt::Key_F6));
    add->trigger();
    add->trigger();  // no duplicate check: two rows
    QCOMPARE(messages.shown, QStringList());
    // The seven selected columns joined by "|". The sector appears as 25 letters out of 30, and
    // the date is the fixed day set through card.today.
    const QString row =
        QStringLiteral("ACME|555|%1|GÖRÜŞÜLMEDİ|1.LİSTE|CARIDEN|2026-05-20").arg(QString(25, QLatin1Char('S')));
    QCOMPARE(
        test::rowTexts(r.db, r.tr,
                       QStringLiteral("select firmaadi, istel1, aramagrubu1, sonuc, listeturu, durumu, aramatarihi "
                                      "from calllist where sirketkodu = '01' order by kayitno"),
                       {}, test::CellText::Days),
        (QStringList{row, row}));
}

}  // namespace tst_accountperiphery

// The class is declared in this source file and not in a header, so the meta-object code generated
// for it has to be included here, after the class.
NORELSA_TEST_MAIN(tst_accountperiphery, TestAccountPeriphery)

#include "tst_accountperiphery.moc"
