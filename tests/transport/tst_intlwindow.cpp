// The international transport window as the main menu opens it, with every
// window of the program registered: the gate of "nakliyeint", an export
// position entered through its pickers, given its first carnet and saved
// with its import position, the amounts as their boxes are left, and the
// refusals that leave nothing written.

#include "database.h"
#include "dataset.h"
#include "intljobbook.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_nakliye.h"
#include "tfrm_nakliyeint.h"
#include "transaction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace nor;
using transport::Tfrm_nakliyeint;

class TestIntlWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheWindowOnlyWithItsRightsRow();
    void anExportPositionWithItsFirstCarnetMakesItsImportPosition();
    void aCancelledCarnetPickerAndAMissingCustomerChangeNothing();
    void amountsFollowTheBoxesUnderParameter26();
};

namespace {

const QString& kCompany = test::kTestCompany;
const QString kCommand = QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye");

struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        QVariantHash card = test::noBalance();
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        test::grantRights(db, QStringLiteral("nakliyeint"), shell::Rights::full());
        shell::registerProgramWindows(opener, documents);
    }

    /// The window's parameter rows: the seeded defaults with `set` by position.
    void parameters(const QHash<int, QString>& set)
    {
        QStringList values;
        for (const shell::ParameterDef& d : transport::IntlJobBook::parameterDefinitions()) values << d.defaultValue;
        values[2] = QStringLiteral("H");
        for (auto it = set.cbegin(); it != set.cend(); ++it) values[it.key() - 1] = it.value();
        test::addWindowParameterRows(db, QStringLiteral("nakliyeint"), QStringLiteral("SISTEM"), values);
    }

    /// Opens the window through the main menu and runs `work` on it.
    void run(const std::function<void(Tfrm_nakliyeint&)>& work)
    {
        bool ran = false;
        opener.setShower([&](QDialog& dialog) {
            auto* w = qobject_cast<Tfrm_nakliyeint*>(&dialog);
            QVERIFY(w);
            w->customerOnNew = false;
            w->show();
            work(*w);
            ran = true;
            w->close();
        });
        QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(ran);
    }

    QStringList rows(const QString& sql) { return test::rowTexts(db, tr, sql, {}, test::CellText::Days); }
};

void type(Tfrm_nakliyeint& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        c->setCurrentText(text);
        emit c->activated(c->currentIndex());
    }
}

QString shown(Tfrm_nakliyeint& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

std::optional<transport::PickedParty> customer()
{
    return transport::PickedParty{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), {}};
}

}  // namespace

void TestIntlWindow::theMenuOpensTheWindowOnlyWithItsRightsRow()
{
    test::TestDatabase t;
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    QStringList seen;
    opener.setShower([&](QDialog& w) {
        seen << QString::fromLatin1(w.metaObject()->className());
        w.close();
    });
    QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:nakliyeint)")});
    test::grantRights(t.db(), QStringLiteral("nakliyeint"), shell::Rights::full());
    QCOMPARE(opener.open(kCommand), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen, QStringList{QStringLiteral("nor::transport::Tfrm_nakliyeint")});
}

void TestIntlWindow::anExportPositionWithItsFirstCarnetMakesItsImportPosition()
{
    Program p;
    p.parameters({{33, QStringLiteral("E")}});
    test::insertRow(p.db, QStringLiteral("NAKLIYEKARNE"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCNAKLIYEKARNE"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("KARNENO"), QStringLiteral("K100")},
                     {QStringLiteral("KONUMU"), QStringLiteral("BOŞ")}});
    const QString number = transport::IntlJobBook::positionNumber(QDate::currentDate(), 0, true);
    const QString back = transport::IntlJobBook::importNumber(number);
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickAccount = [](const QString& caption) -> std::optional<transport::PickedParty> {
            return caption == QStringLiteral("M Ü Ş T E R İ") ? customer() : std::nullopt;
        };
        w.pickCarnet = [] { return std::optional<QString>(QStringLiteral("K100")); };
        QVERIFY(w.btn_yeniClick());
        QCOMPARE(shown(w, "POZISYONNO"), number);
        QCOMPARE(shown(w, "POZISYONKONUMU"), QStringLiteral("EXPORT"));
        QVERIFY(w.pickCustomerClick());
        type(w, "PLAKASI", QStringLiteral("34 TIR 1"));
        type(w, "YUKLEMEULKE", QStringLiteral("TÜRKİYE"));
        type(w, "BOSALTMAULKE", QStringLiteral("ALMANYA"));
        QVERIFY(w.pickExportCarnetClick());
        QCOMPARE(shown(w, "EXPORTKARNENO"), QStringLiteral("K100"));
        QVERIFY(w.btn_kaydetClick());
        QVERIFY(w.isRecordLocked());
        // The import position of the return trip is the job shown now.
        QCOMPARE(shown(w, "POZISYONNO"), back);
        QCOMPARE(shown(w, "POZISYONKONUMU"), QStringLiteral("IMPORT"));
        QCOMPARE(w.dataset().rowCount(), 2);
    });
    QCOMPARE(p.rows(QStringLiteral("select pozisyonno, pozisyonkonumu, plakasi, msutericarikod, yuklemeulke, "
                                   "bosaltmaulke, exportkarneno from nakliye order by kayitno")),
             (QStringList{number + QStringLiteral("|EXPORT|34 TIR 1|C1|TÜRKİYE|ALMANYA|K100"),
                          back + QStringLiteral("|IMPORT|34 TIR 1|<null>|<null>|<null>|<null>")}));
    QCOMPARE(p.rows(QStringLiteral("select karneno, konumu, karnedurumu, plaka, pozisyonno from nakliyekarne")),
             QStringList{QStringLiteral("K100|EXPORT|POZISYONDA|34 TIR 1|") + number});
}

void TestIntlWindow::aCancelledCarnetPickerAndAMissingCustomerChangeNothing()
{
    Program p;
    p.parameters({{33, QStringLiteral("E")}});
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickCarnet = [] { return std::optional<QString>(); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(!w.pickExportCarnetClick());
        QCOMPARE(shown(w, "EXPORTKARNENO"), QString());
        p.messages.shown.clear();
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(p.messages.shown, (QStringList{QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? "),
                                                QStringLiteral("Müşteri Olamaz")}));
        QVERIFY(w.isNewRecord());
        // "No" to the question ends the save silently.
        p.messages.shown.clear();
        p.messages.answers = {false};
        QVERIFY(!w.btn_kaydetClick());
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Nakliye Bilgilerini Kaydetmek İstiyormusunuz ? ")});
        QVERIFY(w.btn_iptalClick());
    });
    QCOMPARE(p.rows(QStringLiteral("select count(*) from nakliye")), QStringList{QStringLiteral("0")});
}

void TestIntlWindow::amountsFollowTheBoxesUnderParameter26()
{
    Program p;
    p.parameters({{26, QStringLiteral("E")}, {25, QStringLiteral("H")}, {15, QStringLiteral("18")}});
    p.run([&](Tfrm_nakliyeint& w) {
        w.pickAccount = [](const QString&) { return customer(); };
        QVERIFY(w.btn_yeniClick());
        QVERIFY(w.editor(QStringLiteral("NAKLIYEBIRIMFIYATI"))->isVisibleTo(&w));
        QVERIFY(w.pickCustomerClick());
        type(w, "NAKLIYEMMIKTARI", QStringLiteral("10"));
        type(w, "NAKLIYEBIRIMFIYATI", QStringLiteral("100"));
        QCOMPARE(shown(w, "MUSTERINAKLIYETUTARI"), QStringLiteral("1.180,00"));
        QCOMPARE(w.readControls()->number(QStringLiteral("KDVTUTARI")), 180.0);
        QVERIFY(w.btn_kaydetClick());
    });
    QCOMPARE(p.rows(QStringLiteral("select musterinakliyetutari, kdvtutari, nakliyesekli from nakliye")),
             QStringList{QStringLiteral("1180.00|180.00|ULUSLARARASI")});
}

QTEST_MAIN(TestIntlWindow)
#include "tst_intlwindow.moc"
