// The translation window as the main menu opens it, with every window of the
// program registered: a job priced, saved with its postings, changed,
// copied; the rights of its commands; the ledger rows of jobs and work
// orders opening the window that keeps them.

#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_isprogrami.h"
#include "tfrm_tercume.h"
#include "transaction.h"
#include "workorders.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace nor;
using translation::Tfrm_tercume;

class TestTranslationWindow : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensAWindowOnlyWithItsRightsRow_data();
    void theMenuOpensAWindowOnlyWithItsRightsRow();
    void aJobIsPricedSavedChangedAndCopied();
    void theCommandsAskTheirRights_data();
    void theCommandsAskTheirRights();
    void aLedgerRowOpensTheJobOrWorkOrderItCameFrom();
};

namespace {

const QString& kCompany = test::kTestCompany;

/// The program's opener over a fresh database with customer C1 (VAT 18, TL).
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
        card.insert(QStringLiteral("KDVORANI"), 18);
        card.insert(QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL"));
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        shell::registerProgramWindows(opener, documents);
    }

    QStringList ledger()
    {
        return test::rowTexts(
            db, tr,
            QStringLiteral("select kayitno, carikod, borc, alacak, parabirimi, evrakno, evrakkayitno, "
                           "evrakcinsi, islemtarihi from cari_hareket order by kayitno"),
            {}, test::CellText::Days);
    }
    QStringList jobs()
    {
        return test::rowTexts(db, tr,
                              QStringLiteral("select kayitno, dosyano, mustericarikod, musterigeneltoplam, "
                                             "karaktersayisi, sonuc from tercume order by kayitno"),
                              {}, test::CellText::Days);
    }
};

void type(Tfrm_tercume& w, const char* column, const QString& text)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    QVERIFY2(box, column);
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        e->setText(text);
        emit e->editingFinished();
    } else if (auto* c = qobject_cast<QComboBox*>(box)) {
        c->setCurrentText(text);
    }
}

QString shown(Tfrm_tercume& w, const char* column)
{
    QWidget* box = w.editor(QString::fromLatin1(column));
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(box)) return c->currentText();
    return QStringLiteral("<none>");
}

QVariantHash customerCard()
{
    return {{QStringLiteral("CARIKOD"), QStringLiteral("C1")},
            {QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri A.Ş.")},
            {QStringLiteral("KDVORANI"), 18},
            {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("TL")},
            {QStringLiteral("TEL1"), QStringLiteral("0212")},
            {QStringLiteral("CEP_TEL"), QStringLiteral("0532")}};
}

}  // namespace

void TestTranslationWindow::theMenuOpensAWindowOnlyWithItsRightsRow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("window");
    QTest::newRow("Tercüme") << "[Sektörel]/Tercüme"
                             << "tercume"
                             << "nor::translation::Tfrm_tercume";
    QTest::newRow("İş Programı") << "Diğer/İş Programı"
                                 << "isemri"
                                 << "nor::translation::Tfrm_isprogrami";
}

void TestTranslationWindow::theMenuOpensAWindowOnlyWithItsRightsRow()
{
    QFETCH(QString, command);
    QFETCH(QString, module);
    QFETCH(QString, window);
    Program p;
    QStringList seen;
    p.opener.setShower([&](QDialog& w) {
        w.show();
        seen << QString::fromLatin1(w.metaObject()->className()) + QLatin1Char('|') + w.windowTitle().left(20);
        w.close();
    });
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Refused);
    QCOMPARE(p.messages.shown,
             QStringList{QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:%1)").arg(module)});
    test::grantRights(p.db, module, shell::Rights::full());
    QCOMPARE(p.opener.open(command), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(window), qPrintable(seen.first()));
    if (module == QLatin1String("tercume")) QCOMPARE(seen.first(), window + QStringLiteral("|Tercüme Büro Modülü"));
}

void TestTranslationWindow::aJobIsPricedSavedChangedAndCopied()
{
    Program p;
    test::grantRights(p.db, QStringLiteral("tercume"), shell::Rights::full());
    test::grantRights(p.db, QStringLiteral("cari hareket"), shell::Rights::full());
    QStringList opened;
    p.opener.setShower([&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        if (!w) {
            dialog.close();  // the customer's ledger
            return;
        }
        w->show();
        bool chooses = false;
        w->pickCard = [&chooses](const QString& caption) {
            return chooses && caption == QStringLiteral("Tercume İçin Müşteri-Firma Seciniz")
                       ? std::optional<QVariantHash>(customerCard())
                       : std::nullopt;
        };

        // A new job, the customer picker cancelled: its key is its file
        // number, pricing it stores nothing, and the save is refused.
        QVERIFY(w->btn_yeniClick());
        const qint64 first = w->shownJob().key;
        QCOMPARE(shown(*w, "DOSYANO"), QString::number(first));
        type(*w, "MUSTERIBIRIMFIYAT", QStringLiteral("50"));
        type(*w, "KARAKTERSAYISI", QStringLiteral("2500"));
        QCOMPARE(shown(*w, "MUSTERITUTARI"), QStringLiteral("125,00"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("0,00"));
        QCOMPARE(p.jobs(), QStringList{});
        p.messages.answers = {true};
        QVERIFY(!w->btn_kaydetClick());
        QCOMPARE(p.messages.last(), translation::TranslationJobs::kNoCustomer);
        QVERIFY(w->isNewRecord());
        QVERIFY(w->btn_iptalClick());

        // With the customer: his VAT rate and currency; the price on leaving the boxes.
        chooses = true;
        QVERIFY(w->btn_yeniClick());
        const qint64 key = w->shownJob().key;
        QVERIFY(key > first);
        QCOMPARE(shown(*w, "MUSTERICARIKOD"), QStringLiteral("C1"));
        QCOMPARE(shown(*w, "MPARABIRIMI"), QStringLiteral("TL"));
        QCOMPARE(shown(*w, "MUSTERITEL"), QStringLiteral("0212-0532"));
        type(*w, "MUSTERIBIRIMFIYAT", QStringLiteral("50"));
        type(*w, "KARAKTERSAYISI", QStringLiteral("2500"));
        QCOMPARE(shown(*w, "MUSTERIKDVTUTARI"), QStringLiteral("22,50"));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("147,50"));
        p.messages.shown.clear();
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(p.messages.shown, QStringList{QStringLiteral("Bu Tercume Bilgilerini Kaydetmek İstiyormusunuz ? ")});
        QVERIFY(w->isRecordLocked());
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), key);
        QCOMPARE(p.jobs(), QStringList{QStringLiteral("%1|%1|C1|147.50|2500.00|BEKLEMEDE").arg(key)});
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QStringList posted = p.ledger();
        QCOMPARE(posted.size(), 1);
        QVERIFY2(posted.first().endsWith(QStringLiteral("|C1|147.50|0.00|TL|%1|%1.00|TRCM|%2").arg(key).arg(today)),
                 qPrintable(posted.first()));
        QCOMPARE(test::cacheMismatch(p.db, kCompany, QStringLiteral("C1")), QString());
        QVERIFY(w->lbl_toplam->text().startsWith(QStringLiteral("Kayıt Sayısı: 1     M.TUTARI: 147,50")));
        // The list reopened after the save keeps the office's order of columns.
        QCOMPARE(w->grid->horizontalHeader()->logicalIndex(1), w->dataset().fieldIndex(QStringLiteral("DOSYANO")));

        // "Değiştir" writes nothing; "İptal" leaves the job and its rows as they were.
        QVERIFY(w->btn_degistirClick());
        type(*w, "KARAKTERSAYISI", QStringLiteral("3000"));
        QCOMPARE(p.ledger(), posted);
        QVERIFY(w->btn_iptalClick());
        QCOMPARE(shown(*w, "KARAKTERSAYISI"), QStringLiteral("2500"));
        QCOMPARE(p.ledger(), posted);
        QCOMPARE(p.jobs().first().section(QLatin1Char('|'), 3, 3), QStringLiteral("147.50"));

        // The second press of "Değiştir" saves what was changed, without asking.
        QVERIFY(w->btn_degistirClick());
        type(*w, "KARAKTERSAYISI", QStringLiteral("3000"));
        p.messages.shown.clear();
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        QVERIFY(!p.messages.shown.contains(QStringLiteral("Bu Tercume Bilgilerini Kaydetmek İstiyormusunuz ? ")));
        QCOMPARE(p.jobs(), QStringList{QStringLiteral("%1|%1|C1|177.00|3000.00|BEKLEMEDE").arg(key)});
        const QStringList changed = p.ledger();
        QCOMPARE(changed.size(), 1);
        QVERIFY(changed.first().contains(QStringLiteral("|C1|177.00|0.00|TL|")));
        QCOMPARE(test::cacheMismatch(p.db, kCompany, QStringLiteral("C1")), QString());

        // The copy: a new job with a file number of its own; its save leaves the source's row alone.
        QVERIFY(w->KopyasiniOlusturClick());
        QCOMPARE(p.messages.last(),
                 QStringLiteral("Kaydın Kopyası Oluşturuldu.Üzerinde Şimdi Değişiklik Yapabilirsiniz"));
        QVERIFY(w->isNewRecord());
        const qint64 copyKey = w->shownJob().key;
        QCOMPARE(shown(*w, "DOSYANO"), QString::number(copyKey));
        QCOMPARE(shown(*w, "MUSTERIGENELTOPLAM"), QStringLiteral("177,00"));
        type(*w, "KARAKTERSAYISI", QStringLiteral("1000"));
        p.messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QCOMPARE(p.ledger().first(), changed.first());
        QCOMPARE(p.ledger().size(), 2);
        QCOMPARE(p.jobs().size(), 2);

        // "C.H": the customer's ledger.
        QVERIFY(w->CariHareketClick());
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, (QStringList{"nor::translation::Tfrm_tercume", "nor::accounts::Tfrm_cari_hareket"}));
}

void TestTranslationWindow::theCommandsAskTheirRights_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("refused");  ///< the right taken away
    QTest::addColumn<bool>("locked");  ///< the job's KILIT is "E"
    QTest::addColumn<QString>("message");
    using R = shell::Right;
    QTest::newRow("new without YENIKAYIT")
        << "Yeni" << int(R::YENIKAYIT) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)";
    QTest::newRow("copy without YENIKAYIT")
        << "Kopya" << int(R::YENIKAYIT) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:YeniKayıt)";
    QTest::newRow("change without DEGISTIRME")
        << "Değiştir" << int(R::DEGISTIRME) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Değiştirme)";
    QTest::newRow("change of a locked job without TAMYETKI")
        << "Değiştir" << int(R::TAMYETKI) << true
        << "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Tam Yetki Sahibi Yetkilidir.";
    QTest::newRow("second press of Değiştir without KAYIT")
        << "Değiştir2" << int(R::KAYIT) << false << "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Kayıt)";
}

void TestTranslationWindow::theCommandsAskTheirRights()
{
    QFETCH(QString, command);
    QFETCH(int, refused);
    QFETCH(bool, locked);
    QFETCH(QString, message);
    Program p;
    const qint64 key =
        test::insertRow(p.db, QStringLiteral("TERCUME"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCTERCUME"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("DOSYANO"), QStringLiteral("D1")},
                         {QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("KILIT"), locked ? QStringLiteral("E") : QStringLiteral("H")}});
    test::grantRights(p.db, QStringLiteral("tercume"), test::rightsWithout({static_cast<shell::Right>(refused)}));
    const QStringList before = p.jobs();
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<Tfrm_tercume*>(&dialog);
        QVERIFY(w);
        w->show();
        QCOMPARE(w->dataset().asInteger(QStringLiteral("KAYITNO")), key);
        bool done = true;
        if (command == QLatin1String("Yeni"))
            done = w->btn_yeniClick();
        else if (command == QLatin1String("Kopya"))
            done = w->KopyasiniOlusturClick();
        else if (command == QStringLiteral("Değiştir"))
            done = w->btn_degistirClick();
        else {
            QVERIFY(w->btn_degistirClick());
            done = w->btn_degistirClick();
            QVERIFY(!w->isRecordLocked());
        }
        QVERIFY(!done);
        QCOMPARE(p.messages.last(), message);
        w->close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Tercüme")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(p.jobs(), before);
}

void TestTranslationWindow::aLedgerRowOpensTheJobOrWorkOrderItCameFrom()
{
    Program p;
    for (const char* module : {"tercume", "isemri", "cari hareket rapor"})
        test::grantRights(p.db, QString::fromLatin1(module), shell::Rights::full());
    // A saved job and a saved work order, each charging C1; other jobs and work orders beside them.
    translation::TranslationJobs jobs(p.db, p.session.ctx, shell::Rights::full(), {});
    qint64 job = 0;
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = jobs.newJob(jobs.nextKey());
        r.set(QStringLiteral("MUSTERICARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MPARABIRIMI"), QStringLiteral("T"));
        r.set(QStringLiteral("MUSTERIGENELTOPLAM"), i == 1 ? 300.0 : 0.0);
        const shell::RecordOutcome saved = jobs.save(r, true);
        QVERIFY(saved.done());
        if (i == 1) job = saved.key;
    }
    translation::WorkOrders orders(p.db, p.session.ctx, shell::Rights::full());
    qint64 workOrder = 0;
    for (int i = 0; i < 3; ++i) {
        columns::RecordValues r = orders.newWorkOrder({}, orders.nextKey());
        r.set(QStringLiteral("CARIKOD"), QStringLiteral("C1"));
        r.set(QStringLiteral("MUSTERICH"), QStringLiteral("E"));
        r.set(QStringLiteral("TOPLAMTUTAR"), i == 1 ? 250.0 : 0.0);
        const shell::RecordOutcome saved = orders.save(r, true);
        QVERIFY(saved.done());
        if (i == 1) workOrder = saved.key;
    }
    QStringList opened;
    p.opener.setShower([&](QDialog& dialog) {
        dialog.show();
        if (auto* report = qobject_cast<accounts::Tfrm_carihareketrapor*>(&dialog)) {
            Dataset& rows = report->qry_cari_hareket();
            rows.fetchAll();
            for (const char* kind : {"TRCM", "İSPRG"}) {
                QVERIFY(rows.locate(QStringLiteral("EVRAKCINSI"), QString::fromUtf8(kind)));
                report->gridDblClick();
            }
        } else if (auto* w = qobject_cast<Tfrm_tercume*>(&dialog)) {
            opened << QStringLiteral("job %1").arg(w->dataset().asInteger(QStringLiteral("KAYITNO")));
        } else if (auto* w = qobject_cast<translation::Tfrm_isprogrami*>(&dialog)) {
            opened << QStringLiteral("work order %1").arg(w->dataset().asInteger(QStringLiteral("KAYITNO")));
        }
        dialog.close();
    });
    accounts::MovementReportsRequest request;
    request.listAtOnce = true;
    QCOMPARE(p.opener.open(request), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(opened, (QStringList{QStringLiteral("job %1").arg(job), QStringLiteral("work order %1").arg(workOrder)}));
}

QTEST_MAIN(TestTranslationWindow)
#include "tst_translationwindow.moc"
