// The ledger's windows as the program reaches them: the main menu's
// commands open them through the program's opener, and the road a user
// walks (rates from the bank's page, a chart, a balanced voucher, the
// subsidiary ledger printed, the trial balance, the period lock) runs
// through their handlers.

#include "dataset.h"
#include "httplistener.h"
#include "ledgerfixture.h"
#include "ledgerpickers.h"
#include "ledgerwindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "pickerwindow.h"
#include "report.h"
#include "reportdocument.h"
#include "requests/ledgerrequests.h"
#include "testlogin.h"
#include "tfrm_gmuhasebe1.h"
#include "tfrm_gmuhasebe2.h"
#include "tfrm_hesapplani.h"
#include "tfrm_kurtakibi.h"
#include "tfrm_muavinrapor.h"
#include "tjxdbedit.h"
#include "voucherlinepanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using namespace nor;
using namespace nor::ledger;
using namespace nor::test;

namespace {

const QString kUnbalanced =
    QStringLiteral("0000000001 Nolu Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: 40");
const QString kLocked = QStringLiteral(
    "Kayıt için Dönem Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme yapabilmek için Raporlardan Dönem "
    "Kapamayı Ac işlemi yapın.");

/// The texts a prepared print shows.
QStringList printedTexts(Report& report)
{
    const std::shared_ptr<ReportDocument> doc = report.prepare();
    QStringList out;
    const int pages = doc->pageCount();
    for (int p = 1; p <= pages; ++p)
        for (const ReportItem& item : doc->page(p)->items)
            if (item.kind == ReportItem::Kind::Text) out << item.finalText(pages);
    return out;
}

struct Program : LedgerBooks {
    shell::Session session{db, login(kUser, QStringLiteral(NORELSA_LAYOUTS_DIR), kCompany)};
    RecordedMessages messages;

    Program()
    {
        for (const char* module : {"kurlar", "gmuhasebe1", "hesapplani"})
            grantRights(db, QString::fromLatin1(module), shell::Rights::full(), kCompany);
    }

    /// Types a text into a bound field and leaves it.
    static void type(QWidget* window, const QString& field, const QString& text)
    {
        shell::TJXDBEdit* e = nullptr;
        for (shell::TJXDBEdit* c : window->findChildren<shell::TJXDBEdit*>())
            if (c->dataField() == field) e = c;
        QVERIFY2(e, qPrintable(field));
        e->setText(text);
        e->setModified(true);  // as typed by the user
        e->updateRecord();
    }
};

/// Answers the next modal window the opener shows: records its class and closes it.
struct ModalWatch {
    QStringList seen;
    QStringList statementAccounts;  ///< `HESAPKODU` of the lines a statement window listed
    QTimer timer;
    ModalWatch()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                seen << QString::fromLatin1(w->metaObject()->className());
                if (auto* s = qobject_cast<Tfrm_gmuhasebe2*>(w)) {
                    Dataset& l = s->lines();
                    for (int i = 0; i < l.rowCount(); ++i) {
                        l.setCurrentRow(i);
                        statementAccounts << l.asString(QStringLiteral("HESAPKODU"));
                    }
                }
                w->close();
            }
        });
        timer.start();
    }
};

}  // namespace

class TestLedgerWindows : public QObject {
    Q_OBJECT
private slots:
    void menuCommandsOpenTheLedgerWindows_data();
    void menuCommandsOpenTheLedgerWindows();
    void statementRequest_listsOneJournalVoucher();
    void chartWindow_savesChecksAndGuardsDeletes();
    void accountPicker_searchesTheCompanysChart();
    void rateWindow_importsTheBanksPage();
    void voucherWindow_typesABalancedVoucher();
    void reportsWindow_listPrintTrialBalanceAndPeriodLock();
};

void TestLedgerWindows::menuCommandsOpenTheLedgerWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("rates") << QStringLiteral("Kurlar") << QStringLiteral("nor::ledger::Tfrm_kurtakibi");
    QTest::newRow("voucher") << QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi")
                             << QStringLiteral("nor::ledger::Tfrm_gmuhasebe1");
    QTest::newRow("chart") << QStringLiteral("[Sektörel]/Muhasebe/Hesap Planı")
                           << QStringLiteral("nor::ledger::Tfrm_hesapplani");
    QTest::newRow("reports") << QStringLiteral("[Sektörel]/Muhasebe/Raporlar")
                             << QStringLiteral("nor::ledger::Tfrm_muavinrapor");
}

void TestLedgerWindows::menuCommandsOpenTheLedgerWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    Program p;
    p.messages.answers = {false};  // the rate window's download question
    shell::ModuleOpener opener(p.session, p.messages);
    QVERIFY(!opener.isAvailable(command));
    registerLedgerWindows(opener);
    QVERIFY(opener.isAvailable(command));
    ModalWatch watch;
    QCOMPARE(opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(watch.seen, QStringList{window});
}

void TestLedgerWindows::statementRequest_listsOneJournalVoucher()
{
    Program p;
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("120.01.001"), .borc = 118});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("600.01.001"), .alacak = 118});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 5});
    shell::ModuleOpener opener(p.session, p.messages);
    registerLedgerWindows(opener);
    ModalWatch watch;
    // An invoice's "Genel Muhasebe Bilgileri": the lines of its journal number.
    QCOMPARE(opener.open(StatementRequest{{}, QStringLiteral("0000000001"), {}, {}}),
             shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(watch.statementAccounts, (QStringList{QStringLiteral("120.01.001"), QStringLiteral("600.01.001")}));
    // An invoice without a ledger voucher: nothing listed.
    watch.statementAccounts.clear();
    QCOMPARE(opener.open(StatementRequest{}), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(watch.statementAccounts.isEmpty());
    // The voucher window's "Hesap Ekstresi" goes through the same opener.
    watch.timer.stop();
    Tfrm_gmuhasebe1* voucher = nullptr;
    QTimer::singleShot(0, [&] {
        voucher = qobject_cast<Tfrm_gmuhasebe1*>(QApplication::activeModalWidget());
        QVERIFY(voucher);
        QCOMPARE(voucher->lines().rowCount(), 1);  // opened on its voucher
        watch.timer.start();
        QVERIFY(voucher->HesapEkstresi1Click());
        voucher->close();
    });
    QCOMPARE(opener.open(VoucherRequest{QStringLiteral("0000000002")}), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(watch.statementAccounts, QStringList{QStringLiteral("100.01.001")});
}

void TestLedgerWindows::chartWindow_savesChecksAndGuardsDeletes()
{
    Program p;
    Tfrm_hesapplani w(p.session, p.messages);
    w.FormShow();
    // An empty code is refused, nothing saved.
    QVERIFY(w.btn_yeniClick());
    w.edt_hesapadi->setPlainText(QStringLiteral("KASA"));
    QVERIFY(!w.btn_kaydetClick());
    QCOMPARE(p.messages.last(), QStringLiteral("Hesap Kodu Boş Olamaz"));
    w.edt_hesapkodu->setText(QStringLiteral("100.01.001"));
    w.codeBoxes.value(QStringLiteral("ANAHESAPKODU"))->setEditText(QStringLiteral("100"));
    QVERIFY(w.btn_kaydetClick());
    QVERIFY(w.frame().isLocked());
    QCOMPARE(p.rows(QStringLiteral("select muhasebekodu, hesapadi, anahesapkodu from hesapplani")),
             QStringList{QStringLiteral("100.01.001|KASA|100")});
    QCOMPARE(w.dataset().rowCount(), 1);
    // "Değiştir" opens the row; on an open row it saves with the checks.
    QVERIFY(w.btn_degistirClick());
    w.edt_hesapadi->setPlainText(QString());
    QVERIFY(!w.btn_degistirClick());
    QCOMPARE(p.messages.last(), QStringLiteral("Hesap Adı Boş Olamaz"));
    w.edt_hesapadi->setPlainText(QStringLiteral("MERKEZ KASA"));
    QVERIFY(w.btn_degistirClick());
    QCOMPARE(p.rows(QStringLiteral("select hesapadi from hesapplani")), QStringList{QStringLiteral("MERKEZ KASA")});
    // An account used by a line stays.
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 5});
    QVERIFY(!w.btn_silClick());
    QCOMPARE(p.messages.last(),
             QStringLiteral("Bu Kod Hareket Gördüğünden Silemezsiniz. Kartı silmek için öncelikle tüm hareketlerini "
                            "genel muhasebe modülünden silmeniz gerekir"));
    QCOMPARE(p.rows(QStringLiteral("select count(*) from hesapplani")), QStringList{QStringLiteral("1")});
    // The copy is a new unsaved row until it is saved under its own code.
    QVERIFY(w.SpeedButton3Click());
    w.edt_hesapkodu->setText(QStringLiteral("100.01.002"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(p.rows(QStringLiteral("select muhasebekodu, hesapadi from hesapplani order by muhasebekodu")),
             (QStringList{QStringLiteral("100.01.001|MERKEZ KASA"), QStringLiteral("100.01.002|MERKEZ KASA")}));
}

void TestLedgerWindows::accountPicker_searchesTheCompanysChart()
{
    Program p;
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("A100"), QStringLiteral("DİĞER"));
    p.addAccount(QStringLiteral("100.09.001"), QStringLiteral("BAŞKA ŞİRKET"), kOtherCompany);
    shell::PickerWindow picker(p.session, p.messages, ledgerAccountPickerDefinition());
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 2);
    const auto codes = [&picker] {
        QStringList out;
        Dataset& l = picker.list();
        l.fetchAll();
        for (int i = 0; i < l.rowCount(); ++i) {
            l.setCurrentRow(i);
            out << l.asString(QStringLiteral("MUHASEBEKODU"));
        }
        return out;
    };
    picker.edt_ara->setText(QStringLiteral("100"));
    QCOMPARE(codes(), QStringList{QStringLiteral("100.01.001")});
    picker.chk_icinde->setChecked(true);
    picker.edt_araChange(QStringLiteral("100"));
    QCOMPARE(codes().size(), 2);
}

void TestLedgerWindows::rateWindow_importsTheBanksPage()
{
    Program p;
    QTemporaryDir folder;
    p.session.ctx.programyolu = folder.path();
    const QString line = QStringLiteral("USD/TRY").leftJustified(46, QLatin1Char(' ')) + QStringLiteral("1.5191") +
                         QStringLiteral("       1.5264");
    test::HttpListener server(QByteArray("Kurlar\r\n") + line.toLatin1() + "\r\n");
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("norelsa.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Kurlar]\nSunucu=" + server.server().toLatin1() + "\n");
    ini.close();
    Tfrm_kurtakibi w(p.session, p.messages);
    w.FormShow();
    QVERIFY(w.btn_kuraktarClick());
    server.finish();
    QCOMPARE(p.messages.last(), QStringLiteral("Merkez Bankasından Günlük Kurları Alma İşlemi Başarılıyla TAMAMLANDI"));
    QCOMPARE(p.session.ctx.dolarkuru, 1.5191);
    QCOMPARE(w.dataset().rowCount(), 1);
    QCOMPARE(w.edt_kayitsayisi->text(), QStringLiteral("1"));
    QCOMPARE(w.cmb_birim->currentText(), QStringLiteral("USD"));
    // The bank out of reach: told, rows and rates kept.
    QVERIFY(!w.btn_kuraktarClick());
    QCOMPARE(p.messages.last(), QStringLiteral("Dosya indirilemedi!"));
    QCOMPARE(w.dataset().rowCount(), 1);
    QCOMPARE(p.session.ctx.dolarkuru, 1.5191);
    // "Dosya Olarak İndir" opens the bank's address, never a local file.
    QString opened;
    w.openAddress = [&opened](const QString& a) {
        opened = a;
        return true;
    };
    QVERIFY(w.btn_dosyaindirClick());
    QVERIFY(opened.startsWith(server.server()));
    // Hand entry: a new row saved, a twin of the same day refused.
    QVERIFY(w.btn_yeniClick());
    w.cmb_birim->setEditText(QStringLiteral("EURO"));
    w.edt_alis->setText(QStringLiteral("1,9"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(w.dataset().rowCount(), 2);
    QVERIFY(w.btn_yeniClick());
    w.cmb_birim->setEditText(QStringLiteral("EURO"));
    QVERIFY(!w.btn_kaydetClick());
    w.btn_iptalClick();
    QCOMPARE(w.dataset().rowCount(), 2);
}

void TestLedgerWindows::voucherWindow_typesABalancedVoucher()
{
    Program p;
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("600.01.001"), QStringLiteral("SATIŞLAR"));
    Tfrm_gmuhasebe1 w(p.session, p.messages);
    w.FormShow();
    w.btn_yeniyevmiyeClick();
    QCOMPARE(w.EDT_yevmiyeno->text(), QStringLiteral("0000000001"));
    const auto typeLine = [&](const QString& code, const QString& borc, const QString& alacak) {
        QVERIFY(w.btn_yeniClick());
        Program::type(&w, QStringLiteral("BORC"), borc);
        Program::type(&w, QStringLiteral("ALACAK"), alacak);
        Program::type(&w, QStringLiteral("HESAPKODU"), code);
        w.panel->accountLeft();
    };
    typeLine(QStringLiteral("100.01.001"), QStringLiteral("100"), QStringLiteral("0"));
    typeLine(QStringLiteral("600.01.001"), QStringLiteral("0"), QStringLiteral("60"));
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(p.messages.last(), kUnbalanced);
    // The credit typed over on the saved line: balanced, nothing more said.
    shell::TJXDBEdit* credit = nullptr;
    for (shell::TJXDBEdit* c : w.findChildren<shell::TJXDBEdit*>())
        if (c->dataField() == QLatin1String("ALACAK")) credit = c;
    QVERIFY(credit);
    credit->selectAll();
    QTest::keyClicks(credit, QStringLiteral("100"));
    QCOMPARE(credit->text(), QStringLiteral("100"));
    const qsizetype said = p.messages.shown.size();
    QVERIFY(w.btn_kaydetClick());
    QCOMPARE(p.messages.shown.size(), said);
    QCOMPARE(p.rows(QStringLiteral("select yevmiyeno, hesapkodu, hesapaciklamasi, borc, alacak from gmuhasebe1 "
                                   "order by kayitno"),
                    {}, CellText::Plain),
             (QStringList{QStringLiteral("0000000001|100.01.001|KASA|100|0"),
                          QStringLiteral("0000000001|600.01.001|SATIŞLAR|0|100")}));
    // A code not in the chart is told and the line is not filled.
    QVERIFY(w.btn_yeniClick());
    Program::type(&w, QStringLiteral("HESAPKODU"), QStringLiteral("999"));
    w.panel->accountLeft();
    QCOMPARE(p.messages.last(), VoucherEntry::kNoAccount);
    w.btn_iptalClick();
    // "Bul" finds the journal; the print shows its lines.
    w.Edit1->setText(QStringLiteral("0000000001"));
    w.btn_bulClick();
    QCOMPARE(w.lines().rowCount(), 2);
    QStringList printed;
    w.preview = [&printed](Report& r) { printed = printedTexts(r); };
    QVERIFY(w.btn_yazdirClick());
    QVERIFY(printed.contains(QStringLiteral("MUHASEBE FİŞİ")));
    QVERIFY(printed.contains(QStringLiteral("SATIŞLAR")));
    // "Hesap Ekstresi" opens the statement of the current line's account.
    StatementInputs asked;
    w.openWindow = [&asked](const QString& cls, const QVariantHash& in) {
        QCOMPARE(cls, QStringLiteral("Tfrm_gmuhasebe2"));
        asked.hesapkodu = in.value(QStringLiteral("hesapkodu")).toString();
    };
    QVERIFY(w.HesapEkstresi1Click());
    QCOMPARE(asked.hesapkodu, w.lines().asString(QStringLiteral("HESAPKODU")));
    Tfrm_gmuhasebe2 statement(p.session, p.messages);
    statement.inputs = asked;
    statement.FormShow();
    QCOMPARE(statement.lines().rowCount(), 1);
    QVERIFY(statement.lbl_toplam->text().contains(QStringLiteral("Kayıt Sayısı : 1")));
}

void TestLedgerWindows::reportsWindow_listPrintTrialBalanceAndPeriodLock()
{
    Program p;
    p.addAccount(QStringLiteral("100"), QStringLiteral("KASA"));
    p.addAccount(QStringLiteral("100.01.001"), QStringLiteral("MERKEZ KASA"));
    p.addAccount(QStringLiteral("120.100.01"), QStringLiteral("ALICI"));
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("100.01.001"), .borc = 300});
    p.addLine({.yevmiyeno = QStringLiteral("0000000001"), .hesapkodu = QStringLiteral("120.100.01"), .alacak = 300});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"),
               .hesapkodu = QStringLiteral("100.01.001"),
               .alacak = 100,
               .donemkilidi = QString()});
    p.addLine({.yevmiyeno = QStringLiteral("0000000002"), .hesapkodu = QStringLiteral("120.100.01"), .borc = 100});
    Tfrm_muavinrapor w(p.session, p.messages);
    w.setCriterion(QStringLiteral("hesapKodu1"), QStringLiteral("100.01.001"));
    w.setCriterion(QStringLiteral("hesapKodu2"), QStringLiteral("100.01.001"));
    QVERIFY(w.Listele1Click());
    QCOMPARE(w.list().rowCount(), 2);
    QCOMPARE(w.lbl_toplamborc->text(), QStringLiteral("300,00"));
    QCOMPARE(w.lbl_toplamalacak->text(), QStringLiteral("100,00"));
    QStringList printed;
    w.preview = [&printed](Report& r) { printed = printedTexts(r); };
    QVERIFY(w.printList(QStringLiteral("muavindefteri1.frf")));
    QVERIFY(printed.contains(QStringLiteral("MUAVİN DEFTERİ")));
    QCOMPARE(printed.count(QStringLiteral("100.01.001")), 2);
    // A date that cannot be read is told; the list stays as it was.
    w.setCriterion(QStringLiteral("fisTarihi1"), QStringLiteral("31.02.x"));
    QVERIFY(!w.Listele1Click());
    w.setCriterion(QStringLiteral("fisTarihi1"), QString());

    // The trial balance of the listed lines: "100" takes its own code and
    // the codes below it, not "120.100.01".
    QVERIFY(w.MizanOlustur1Click());
    QCOMPARE(p.messages.last(), QStringLiteral("Mizan Başarıyla Oluşturuldu."));
    QCOMPARE(p.rows(QStringLiteral("select hesapkodu, borc, alacak, borcbakiye, alacakbakiye from gmrapor order by "
                                   "hesapkodu"),
                    {}, CellText::Plain),
             (QStringList{QStringLiteral("100|300|100|200|0"), QStringLiteral("100.01.001|300|100|200|0"),
                          QStringLiteral("120.100.01|0|0|0|0")}));
    QCOMPARE(w.trialRows().rowCount(), 3);
    QVERIFY(w.MizanYazdir(QStringLiteral("mizan1.frf")));
    QVERIFY(printed.contains(QStringLiteral("MİZAN")));

    // The period lock of the listed lines (an empty lock included), then undone.
    QVERIFY(w.Listele1Click());
    QVERIFY(w.maintenance(QStringLiteral("Listeledeki Kayıtları Dönem Kapama İşlemi Yap")));
    QCOMPARE(p.rows(QStringLiteral("select count(*) from gmuhasebe1 where donemkilidi = 'E'")),
             QStringList{QStringLiteral("2")});
    Tfrm_gmuhasebe1 voucher(p.session, p.messages);
    voucher.FormShow();
    voucher.Edit1->setText(QStringLiteral("0000000002"));
    voucher.btn_bulClick();
    QVERIFY(voucher.lines().locate(QStringLiteral("HESAPKODU"), QStringLiteral("100.01.001")));
    QVERIFY(!voucher.btn_degistirClick());
    QCOMPARE(p.messages.last(), kLocked);
    QVERIFY(w.maintenance(QStringLiteral("Listeledeki Kayıtların Düzenlemesine İznini Ac")));
    voucher.btn_bulClick();
    QVERIFY(voucher.lines().locate(QStringLiteral("HESAPKODU"), QStringLiteral("100.01.001")));
    QVERIFY(voucher.btn_degistirClick());
}

QTEST_MAIN(TestLedgerWindows)
#include "tst_ledgerwindows.moc"
