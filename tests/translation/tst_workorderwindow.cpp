// The work-order window as the main menu opens it, with every window of the
// program registered: a work order saved with its postings, its material
// list filled and invoiced, the invoice window opened on the new invoice.

#include "database.h"
#include "dataset.h"
#include "dbchecks.h"
#include "invoiceparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "reportdocument.h"
#include "reportselection.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_emailgonderme.h"
#include "tfrm_isprogrami.h"
#include "tfrm_isprogramiraporu.h"
#include "tfrm_resimgoster.h"
#include "transaction.h"
#include "workorderreport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace nor;
using translation::Tfrm_isprogrami;

class TestWorkOrderWindow : public QObject {
    Q_OBJECT
private slots:
    void aWorkOrderIsPostedFilledWithMaterialAndInvoiced();
    void picturesAreBoundToTheStoredWorkOrderThroughTheBrowser();
    void theFastFormAndTheChosenReportReadTheWorkOrderOrTheList();
    void theReportWindowListsByItsFilterInKeyOrderAndPrints();
};

namespace {

const QString& kCompany = test::kTestCompany;

void setText(Tfrm_isprogrami& w, const char* column, const QString& text)
{
    auto* e = qobject_cast<QLineEdit*>(w.editor(QString::fromLatin1(column)));
    QVERIFY2(e, column);
    e->setText(text);
    emit e->editingFinished();
}

QString text(Tfrm_isprogrami& w, const char* column)
{
    auto* e = qobject_cast<QLineEdit*>(w.editor(QString::fromLatin1(column)));
    return e ? e->text() : QStringLiteral("<none>");
}

}  // namespace

void TestWorkOrderWindow::aWorkOrderIsPostedFilledWithMaterialAndInvoiced()
{
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    for (const char* code : {"C1", "P1"})
        test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
    QVariantHash stock = test::openingStock(10);
    stock.insert(QStringLiteral("satisfiyati1"), 100);
    stock.insert(QStringLiteral("kdv"), 20);
    const qint64 stockKey = test::addStock(db, {QStringLiteral("STK1"), {}, kCompany, stock});
    for (const QString& module : {QStringLiteral("isemri"), QStringLiteral("fatura"), QStringLiteral("cari")})
        test::grantRights(db, module, shell::Rights::full());
    QVERIFY(test::seedInvoiceParameters(db, messages));
    messages.shown.clear();
    shell::registerProgramWindows(opener, documents);
    const QString today = QDate::currentDate().toString(Qt::ISODate);

    QStringList shownWindows;
    opener.setShower([&](QDialog& dialog) {
        shownWindows << QString::fromLatin1(dialog.metaObject()->className());
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            dialog.close();  // the invoice window opened on the new invoice
            return;
        }
        w->show();
        w->pickCard = [](const QString&, const QString&, const QString& kind) {
            return std::optional<translation::PickedCard>(
                kind.isEmpty() ? translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}}
                               : translation::PickedCard{QStringLiteral("P1"), QStringLiteral("Usta"), {}});
        };
        w->pickStock = [stockKey] { return std::optional<qint64>(stockKey); };

        // A new work order: labour 100 charged to the customer, premium 30 to the staff member.
        QVERIFY(w->btn_yeniClick());
        QCOMPARE(text(*w, "CARIKOD"), QStringLiteral("C1"));
        QCOMPARE(text(*w, "PERSONELKODU"), QStringLiteral("P1"));
        setText(*w, "ISCILIKTUTARI", QStringLiteral("100"));
        QCOMPARE(text(*w, "TOPLAMTUTAR"), QStringLiteral("100"));
        setText(*w, "MUSTERICH", QStringLiteral("E"));
        setText(*w, "HAKEDIS", QStringLiteral("30"));
        setText(*w, "HAKEDISCHATSINMI", QStringLiteral("E"));
        // The material list waits for the stored work order.
        QVERIFY(!w->grd_malzemeDblClick());
        QCOMPARE(messages.last(), QStringLiteral("Önce İşlemi Kaydetmelisiniz ! "));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(test::rowTexts(db, tr,
                                QStringLiteral("select carikod, borc, alacak, evrakcinsi from cari_hareket order by "
                                               "carikod"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("C1|100.00|0.00|İSPRG"), QStringLiteral("P1|0.00|30.00|İSPRG")}));

        // Locked: the pages refuse the list; "Değiştir" opens it, and the
        // postings stay in place while the work order is open.
        QVERIFY(!w->pnl_malzeme->isEnabled());
        QVERIFY(!w->MalzemeListesiAra1Click());
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->pnl_malzeme->isEnabled());
        QCOMPARE(Query::scalar(db, tr, QStringLiteral("select count(*) from cari_hareket"), {}).toInt(), 2);

        // Double click: the list is made after the question, the stock becomes a line.
        w->pages->setCurrentWidget(w->pnl_malzeme);
        messages.answers = {true};
        QVERIFY(w->grd_malzemeDblClick());
        QCOMPARE(w->materialLines().size(), 1);
        // The quantity typed in the grid: 2 × 100 with 20 % VAT.
        auto* model = qobject_cast<QStandardItemModel*>(w->grd_malzeme->model());
        model->item(0, 2)->setText(QStringLiteral("2"));
        QCOMPARE(w->materialLines().first().TOPLAMTUTAR, 240.0);
        QCOMPARE(model->item(0, 10)->text(), QStringLiteral("240"));
        QCOMPARE(text(*w, "MALZEMEGENELTUTAR"), QStringLiteral("240"));
        QCOMPARE(text(*w, "TOPLAMTUTAR"), QStringLiteral("340"));

        // Invoiced: the invoice window comes up on the new invoice.
        messages.answers = {true};
        QVERIFY(w->btn_faturalastirClick());
        QVERIFY(messages.shown.contains(QStringLiteral("İş Emri Faturalaştırıldı.")));
        QCOMPARE(text(*w, "FATURAKESILDIMI"), QStringLiteral("E"));
        QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select geneltoplam, faturatarihi from fatura"), {},
                                test::CellText::Days),
                 QStringList{QStringLiteral("240.00|") + today});
        QCOMPARE(Query::scalar(db, tr, QStringLiteral("select kalanstokmiktari from stok"), {}).toDouble(), 8.0);

        // The second press of "Değiştir" saves the work order as it now
        // stands: charged 340, its invoice marks kept.
        QVERIFY(w->btn_degistirClick());
        QVERIFY(w->isRecordLocked());
        QCOMPARE(test::rowTexts(db, tr, QStringLiteral("select toplamtutar, faturakesildimi, durumu from isprogrami"),
                                {}, test::CellText::Days),
                 QStringList{QStringLiteral("340.00|E|FATURALAŞTIRILDI")});
        QCOMPARE(test::rowTexts(db, tr,
                                QStringLiteral("select carikod, borc, alacak, evrakcinsi from cari_hareket order by "
                                               "carikod, evrakcinsi"),
                                {}, test::CellText::Days),
                 (QStringList{QStringLiteral("C1|240.00|0.00|FTR"), QStringLiteral("C1|340.00|0.00|İSPRG"),
                              QStringLiteral("P1|0.00|30.00|İSPRG")}));
        for (const char* code : {"C1", "P1"})
            QCOMPARE(test::cacheMismatch(db, kCompany, QString::fromLatin1(code)), QString());
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(shownWindows, (QStringList{QStringLiteral("nor::translation::Tfrm_isprogrami"),
                                        QStringLiteral("nor::invoicing::Tfrm_fatura")}));
}

// "Resimler": each "Resmi Ekle - Düzenle" needs OZELYETKI1 and a stored
// work order, then binds the browser's file as that work order's picture n;
// the page shows it in box n and the placeholder in the others.
void TestWorkOrderWindow::picturesAreBoundToTheStoredWorkOrderThroughTheBrowser()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::addAccount(db, {QStringLiteral("C1"), {}, kCompany, test::noBalance()});
    const QDir pictures(QDir(folder.path()).filePath(QStringLiteral("RESIMLER")));
    QVERIFY(QDir().mkpath(pictures.path()));
    const QString placeholder = pictures.filePath(QStringLiteral("servisbos.jpg"));
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral("cihaz.png"));
    for (const QString& file : {placeholder, chosen}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(file == chosen ? Qt::red : Qt::white);
        QVERIFY(image.save(file, "PNG"));
    }

    QStringList browsed;
    bool mayAddPictures = false;
    opener.setShower([&](QDialog& dialog) {
        if (auto* browser = qobject_cast<shell::Tfrm_resimgoster*>(&dialog)) {
            browsed << browser->binding().prefix() + browser->binding().key();
            browser->show();
            browser->select(chosen);
            browser->btn_iliskilendir->click();
            return;
        }
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        QVERIFY(w);
        w->show();
        w->pickCard = [](const QString&, const QString&, const QString& kind) {
            if (!kind.isEmpty()) return std::optional<translation::PickedCard>();
            return std::optional<translation::PickedCard>(
                translation::PickedCard{QStringLiteral("C1"), QStringLiteral("Müşteri"), {}});
        };
        QVERIFY(w->btn_yeniClick());
        if (!mayAddPictures) {
            QVERIFY(!w->btn_resimekle.at(0)->isHidden());
            w->btn_resimekle.at(0)->click();
            QCOMPARE(messages.last(), shell::refusal::kNotAuthorised);
            // Without EKISLEMYAP: "Raporlar" refused, the material list open through EKVERIGIR.
            w->pages->setCurrentWidget(w->pnl_raporlar);
            QCOMPARE(w->pages->currentIndex(), 0);
            QCOMPARE(w->statusBar->currentMessage(), QStringLiteral("Olmayan Yetki: eiyap"));
            w->pages->setCurrentWidget(w->pnl_malzeme);
            QCOMPARE(w->pages->currentWidget(), w->pnl_malzeme);
            w->close();
            return;
        }
        // Value lists: a complaint gets the chosen one as a further line, a
        // filter box takes it as its text, a cancelled list changes nothing.
        w->pickValue = [](const QString& column) {
            return column == QLatin1String("SIKAYET") ? QStringLiteral("Su akıtıyor")
                   : column == QLatin1String("MARKA") ? QStringLiteral("Vaillant")
                                                      : QStringLiteral("-1");
        };
        auto* complaint = qobject_cast<QPlainTextEdit*>(w->editor(QStringLiteral("SIKAYET")));
        complaint->setPlainText(QStringLiteral("Ses yapıyor"));
        QTest::mouseDClick(complaint->viewport(), Qt::LeftButton);
        QCOMPARE(complaint->toPlainText(), QStringLiteral("Ses yapıyor\nSu akıtıyor"));
        auto* brand = qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("marka")));
        QTest::mouseDClick(brand, Qt::LeftButton);
        QCOMPARE(brand->text(), QStringLiteral("Vaillant"));
        auto* job = qobject_cast<QLineEdit*>(w->editor(QStringLiteral("ISTURU")));
        job->setText(QStringLiteral("BAKIM"));
        QVERIFY(!w->valueBoxDblClick(job));
        QCOMPARE(job->text(), QStringLiteral("BAKIM"));
        // Not stored yet: no key to name the picture after.
        w->btn_resimekle.at(1)->click();
        QCOMPARE(messages.last(), QStringLiteral("Öncelikle Genel Bilgileri Kaydedin "));
        messages.answers = {true};
        QVERIFY(w->btn_kaydetClick());
        w->pages->setCurrentWidget(w->pnl_resimler);
        for (int slot = 1; slot <= 4; ++slot) QCOMPARE(w->shownPicture(slot), placeholder);
        w->btn_resimekle.at(1)->click();
        const qint64 key =
            Query::scalar(db, db.defaultTransaction(), QStringLiteral("select kayitno from isprogrami"), {})
                .toLongLong();
        const QString stored = pictures.filePath(QStringLiteral("servis%1_2.jpg").arg(key));
        QVERIFY(QFile::exists(stored));
        QCOMPARE(w->shownPicture(2), stored);
        for (int slot : {1, 3, 4}) QCOMPARE(w->shownPicture(slot), placeholder);
        w->close();
    });

    // Without OZELYETKI1 the buttons refuse and no browser opens.
    test::grantRights(db, QStringLiteral("isemri"),
                      test::rightsWithout({shell::Right::OZELYETKI1, shell::Right::EKISLEMYAP}));
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(browsed.isEmpty());

    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    mayAddPictures = true;
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(browsed.size(), 1);
    QVERIFY(browsed.first().startsWith(QStringLiteral("servis")));
    QVERIFY(browsed.first().endsWith(QStringLiteral("_2")));
}

// "Servis Formu Fr3" prints the current work order by the name
// "isprogrami"; "Rapor" prints the chosen layout over the current work order
// until "Servis Listesi" has printed, then over the listed work orders. The
// menu "Raporlar" waits for the locked window.
void TestWorkOrderWindow::theFastFormAndTheChosenReportReadTheWorkOrderOrTheList()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    for (const char* module : {"isemri", "cari", "cari hareket"})
        test::grantRights(db, QString::fromLatin1(module), shell::Rights::full());
    for (const char* code : {"C1", "C2"})
        test::addAccount(db, {QString::fromLatin1(code), {}, kCompany, test::noBalance()});
    const QDir layouts(QStringLiteral(NORELSA_LAYOUTS_DIR));
    for (const char* file : {"servisformu1.fr3", "isprogramirapor1.frf", "isemri1.frf"})
        QVERIFY(QFile::copy(layouts.filePath(QString::fromLatin1(file)),
                            QDir(folder.path()).filePath(QString::fromLatin1(file))));

    QStringList mailed;
    opener.setShower([&](QDialog& dialog) {
        if (auto* mail = qobject_cast<messaging::Tfrm_emailgonderme*>(&dialog)) {
            mailed << mail->Edit6->text() + QLatin1Char('|') +
                          mail->Memo2->toPlainText().section(QLatin1Char('\n'), 0, 0);
            return;
        }
        auto* w = qobject_cast<Tfrm_isprogrami*>(&dialog);
        if (!w) {
            mailed << QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1);
            return;
        }
        w->show();
        QStringList customers{QStringLiteral("Ahmet Usta"), QStringLiteral("Berk Elektrik")};
        w->pickCard = [&](const QString&, const QString&, const QString& kind) {
            if (!kind.isEmpty() || customers.isEmpty()) return std::optional<translation::PickedCard>();
            const QString title = customers.takeFirst();
            return std::optional<translation::PickedCard>(translation::PickedCard{
                title.startsWith(QLatin1Char('A')) ? QStringLiteral("C1") : QStringLiteral("C2"), title, {}});
        };
        QString chosen;
        w->outputs().chooseReport = [&] { w->outputs().selection().setSecilenrapor(chosen); };
        QStringList shown;
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            QString seen;
            for (const QString& title : {QStringLiteral("Ahmet Usta"), QStringLiteral("Berk Elektrik")})
                if (document->find(title, 0, 0)) seen += title.left(1);
            shown << seen;
        };
        for (int i = 0; i < 2; ++i) {
            QVERIFY(w->btn_yeniClick());
            QVERIFY(!w->Raporlar1->menuAction()->isEnabled());
            messages.answers = {true};
            QVERIFY(w->btn_kaydetClick());
        }
        QVERIFY(w->Raporlar1->menuAction()->isEnabled());
        QVERIFY(w->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));

        QVERIFY(w->ServisFormuFr31Click());
        chosen = QDir(folder.path()).filePath(QStringLiteral("isemri1.frf"));
        QVERIFY(w->Rapor1Click());
        QVERIFY(w->ServisListesi1Click());
        chosen = QDir(folder.path()).filePath(QStringLiteral("isprogramirapor1.frf"));
        QVERIFY(w->Rapor1Click());
        // Cancelled in the chooser: nothing printed.
        chosen.clear();
        w->outputs().selection().setSecilenrapor({});
        QVERIFY(!w->Rapor1Click());
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("AB")}));

        // The two mails of the current work order go through the e-mail window.
        QVERIFY(w->btn_personelmail->isEnabled());
        w->btn_personelmail->click();
        w->MusteriyeMail1->trigger();
        QCOMPARE(mailed, (QStringList{QStringLiteral("SERVIS BILGISI-Ahmet Usta|SERVIS BILGISI"),
                                      QStringLiteral("SERVIS BILGISI-Ahmet Usta|SERVİS BİLGİLERİNİZ")}));
        // The customer's files, summary and ledger.
        mailed.clear();
        for (QAction* command : {w->DosyaYonetimi1, w->FirmaBilgisiGoster1, w->CariHareketleri1}) command->trigger();
        QCOMPARE(mailed, (QStringList{QStringLiteral("Tfrm_dosyayonetimi"), QStringLiteral("Tfrm_firmabilgisi"),
                                      QStringLiteral("Tfrm_cari_hareket")}));

        // The page "Raporlar" narrows the main list; a state tab lists below it.
        qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("cariunvan")))->setText(QStringLiteral("Berk Elektrik"));
        QVERIFY(w->btn_listeleClick());
        QCOMPARE(w->dataset().rowCount(), 1);
        QCOMPARE(w->lbl_kayitsayisi->text(), QStringLiteral("Kayıt : 1 Adet"));
        w->lists->setCurrentIndex(1);  // "Tüm Bekleyen", the customer box applied
        QCOMPARE(w->stateRows().rowCount(), 1);
        w->lists->setCurrentIndex(5);  // "Bitenler"
        QCOMPARE(w->stateRows().rowCount(), 0);
        qobject_cast<QLineEdit*>(w->filterBox(QStringLiteral("islemtarihi2")))->setText(QStringLiteral("99.99.2026"));
        QVERIFY(!w->btn_listeleClick());
        QCOMPARE(messages.last(), QStringLiteral("Geçersiz Tarih : 99.99.2026"));
        // "Arama": a work order the narrowed list does not hold comes alone.
        const qint64 first = Query::scalar(db, db.defaultTransaction(),
                                           QStringLiteral("select kayitno from isprogrami where carikod = 'C1'"), {})
                                 .toLongLong();
        w->pickWorkOrder = [first](const QString& column) {
            return column == QLatin1String("Cariunvan") ? std::optional<qint64>(first) : std::nullopt;
        };
        QVERIFY(w->Arama1Click());
        QCOMPARE(w->dataset().rowCount(), 1);
        QCOMPARE(w->dataset().asString(QStringLiteral("CARIKOD")), QStringLiteral("C1"));
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Diğer/İş Programı")), shell::ModuleOpener::Outcome::Opened);
}

// "Raporlar/İş Programı": the customer and end-date boxes narrow the list,
// listed by key; "İş Raporu 1" prints the list.
void TestWorkOrderWindow::theReportWindowListsByItsFilterInKeyOrderAndPrints()
{
    test::TestDatabase t;
    Database& db = t.db();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(db, QStringLiteral("isemri"), shell::Rights::full());
    QVERIFY(QFile::copy(QDir(QStringLiteral(NORELSA_LAYOUTS_DIR)).filePath(translation::kWorkReportLayout1),
                        QDir(folder.path()).filePath(translation::kWorkReportLayout1)));
    const QDateTime day(QDate(2026, 12, 10), QTime(0, 0));
    for (const auto& [customer, endIn] :
         {std::pair{"Acme", 0}, std::pair{"Beta", 0}, std::pair{"Acme", 5}, std::pair{"Acme", 1}})
        test::insertRow(db, QStringLiteral("ISPROGRAMI"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCISPROGRAMI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIUNVAN"), QString::fromLatin1(customer)},
                         {QStringLiteral("BITISTARIHI"), day.addDays(endIn)}});
    QStringList printed;
    opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<translation::Tfrm_isprogramiraporu*>(&dialog);
        QVERIFY(w);
        w->show();
        w->outputs().preview = [&](shell::LayoutPrint& print) {
            const auto document = print.report.prepare();
            printed << (document->find(QStringLiteral("Acme"), 0, 0) ? QStringLiteral("Acme") : QStringLiteral("-"));
        };
        w->edits.value(QStringLiteral("edt_cariunvan"))->setText(QStringLiteral("Acme"));
        w->edits.value(QStringLiteral("edt_bitistarihi2"))->setText(QStringLiteral("11.12.2026"));
        QVERIFY(w->listele());
        QStringList keys;
        for (int i = 0; i < w->listDataset().rowCount(); ++i) {
            w->listDataset().setCurrentRow(i);
            keys << w->listDataset().asString(QStringLiteral("KAYITNO"));
        }
        QCOMPARE(keys, (QStringList{QStringLiteral("1"), QStringLiteral("4")}));
        QCOMPARE(w->lbl_kayit->text(), QStringLiteral("2 Adet"));
        w->mnu_ozel->actions().first()->trigger();
        w->close();
    });
    QCOMPARE(opener.open(QStringLiteral("Raporlar/İş Programı")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(printed, QStringList{QStringLiteral("Acme")});

    // The work-order picker lists the company's work orders and searches its columns.
    shell::PickerWindow picker(session, messages, translation::workOrderPickerDefinition());
    picker.FormShow();
    QCOMPARE(picker.list().rowCount(), 4);
    picker.cbx_aranacak->setCurrentText(QStringLiteral("Cariunvan"));
    picker.edt_araChange(QStringLiteral("Be"));
    QCOMPARE(picker.list().rowCount(), 1);
}

QTEST_MAIN(TestWorkOrderWindow)
#include "tst_workorderwindow.moc"
