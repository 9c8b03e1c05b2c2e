// The order window's follow-ups: the order by mail, the quick task, the
// monitoring note of a save, the work-programme warning, the pick lists,
// the captions of another language and the line grid's table tools.

#include "cp1254.h"
#include "database.h"
#include "datagridgrouppanel.h"
#include "editgridtools.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderfollowups.h"
#include "orderprint.h"
#include "orderrepository.h"
#include "ordersettings.h"
#include "ordersvocabulary.h"
#include "orderwindows.h"
#include "query.h"
#include "reportchooserwindow.h"
#include "reportdocument.h"
#include "reportpreviewwindow.h"
#include "requests/messagingrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_siparis.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_orderfollowups {

using namespace nor;
using namespace nor::orders;
using nor::shell::Right;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

// The company the test orders are written under and read back from. The work-programme row of the
// window test spells out the same 01, and the window caption is expected to end with it, so the
// three have to change together.
const QString kCompany = QStringLiteral("01");

// The member order matters: db refers into t, tr into db, and session is built over db, and C++
// initialises members in the order they are declared. Moving one above the member it leans on
// would bind it to something not yet constructed. The test that builds a Fixture owns it, so its
// rows don't reach the next test.
struct Fixture {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    shell::Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;

    // These two values come back as the last two lines of the mail body, which mail() checks
    // literally.
    Fixture()
    {
        session.ctx.sirketunvani = QStringLiteral("Norelsa Ticaret");
        session.ctx.sirketadresi = QStringLiteral("Kızılay / Ankara");
    }

    /// A saved order "S-7" of account C1 with one line, locked on screen.
    qint64 order(const QString& status = orderstatus::kEski)
    {
        Order o;
        OrderHeader& h = o.header;
        h.SIRKETKODU = kCompany;
        h.SIPARISNO = QStringLiteral("S-7");
        h.SIPARISTARIHI = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        h.SIPARISTURU = ordertype::kSatisSiparisi;
        h.SIPARISDURUMU = status;
        h.SONUC = orderresult::kBeklemede;
        h.CARIKOD = QStringLiteral("C1");
        h.CARIUNVAN = QStringLiteral("Müşteri A.Ş.");
        h.FIRMAYETKILISI = QStringLiteral("Ayşe Kaya");
        h.FIRMATEL = QStringLiteral("0312 000 00 00");
        h.ODEMESEKLI = QStringLiteral("HAVALE");
        h.ACIKLAMA1 = QStringLiteral("Hafta içi teslim");
        h.VDAIRESI = QStringLiteral("Kızılbey");
        h.KILIT = QStringLiteral("H");
        // The totals are set by hand to agree with the single line and each other: 10 x 125 =
        // 1250, and 1250 - 50 + 240 = 1440. The mail test expects them as 1.250,00, 50,00 and
        // 1.440,00, so a change here has to be carried over there.
        h.MALZEMETUTARI = 1250;
        h.ISKONTO2 = 50;
        h.KDVTUTARI = 240;
        h.GENELTOPLAM = 1440;
        OrderLine l;
        l.STOKKODU = QStringLiteral("S1");
        l.STOKADI = QStringLiteral("Beyaz Peynir");
        l.MIKTAR = 10;
        l.KALANMIKTAR = 10;
        l.BIRIM = QStringLiteral("AD");
        l.BIRIMFIYATI = 125;
        l.TUTAR = 125;
        // The line gets its order number from the header by hand, before either is written.
        l.SIPARISNO = h.SIPARISNO;
        o.lines << l;
        // KAYITNO isn't set above; it is read from the header only after the writes, and the tests
        // use it as the order's key.
        OrderRepository repository(db, tr);
        repository.writeHeader(o.header);
        repository.writeLines(o.header, o.lines);
        tr.commitWrites();
        return o.header.KAYITNO;
    }

    /// The account C1 in the company, and the same code in another company.
    void accounts(const QString& email)
    {
        test::addAccount(db, {QStringLiteral("C1"),
                              QStringLiteral("Müşteri A.Ş."),
                              kCompany,
                              {{QStringLiteral("E_MAIL"), email},
                               {QStringLiteral("YETKILI1"), QStringLiteral("Ayşe Kaya")},
                               {QStringLiteral("IL"), QStringLiteral("ANKARA")},
                               {QStringLiteral("CEP_TEL"), QStringLiteral("0532 000 00 00")}}});
        test::addAccount(db, {QStringLiteral("C1"),
                              QStringLiteral("Başka"),
                              QStringLiteral("02"),
                              {{QStringLiteral("E_MAIL"), QStringLiteral("baska@ornek.com")}}});
    }

    // Writes the whole set of menu parameters as "H" and then replaces two by their zero-based
    // position: 32 switches the monitoring note of a save, 33 the captions of another language. A
    // parameter inserted before them would shift both positions.
    void menu(const QString& monitor, const QString& otherLanguage = QStringLiteral("H"))
    {
        QStringList values(shell::MenuParameters::kCount, QStringLiteral("H"));
        values[32] = monitor;
        values[33] = otherLanguage;
        test::addWindowParameterRows(db, QStringLiteral("menu"), QStringLiteral("SISTEM"), values);
    }

    // Built anew on each call over the current session context, so a test may change session.ctx
    // first and still see the change take effect.
    OrderFollowUps followUps() { return OrderFollowUps(db, tr, session.ctx); }
    // Reads the order back from the database, so a comparison is against what was saved, not
    // against what a window or a local copy holds. The result is dereferenced unchecked: key must
    // belong to an order of kCompany.
    Order stored(qint64 key) { return *OrderRepository(db, tr).document(kCompany, key); }
};

// Writes the lines in code page 1254 with CRLF after each one, the last included, and creates the
// parent folders first, which nested paths such as Diller/EN need. A failed QVERIFY marks the
// running test as failed but returns only from this helper, not from its caller.
void writeFile(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(cp1254::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

/// A program folder with the order forms and the pictures: S1 has its own
/// picture, S3's file is no picture, every other stock the placeholder.
void programFolder(const QString& folder)
{
    // QFile::copy doesn't overwrite, so the folder has to be a fresh one; the callers pass a new
    // QTemporaryDir.
    for (const QString& layout : {kFixedOrderLayout, kPictureOrderLayout})
        QVERIFY(QFile::copy(QStringLiteral(NORELSA_LAYOUTS_DIR "/") + layout, folder + QLatin1Char('/') + layout));
    // The folder must exist before the pictures are saved, because QImage::save creates no
    // directories.
    QDir(folder).mkpath(QStringLiteral("RESIMLER"));
    // One flat colour per picture lets a test tell from a single pixel which file was printed. BMP
    // keeps the colour exactly, so the logo is compared for equality; JPG is lossy, so the red one
    // is checked with limits.
    const auto picture = [&](const QString& name, const char* format, Qt::GlobalColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(folder + QStringLiteral("/RESIMLER/") + name, format));
    };
    picture(QStringLiteral("StokS1-1.jpg"), "JPG", Qt::red);
    picture(QStringLiteral("bos.jpg"), "JPG", Qt::gray);
    picture(QStringLiteral("firmalogosu.bmp"), "BMP", Qt::blue);
    writeFile(folder + QStringLiteral("/RESIMLER/StokS3-1.jpg"), {QStringLiteral("not a picture")});
}

}  // namespace

// The slots up to the forms test call the follow-up functions directly; the two window tests go
// through the module opener and drive the real order window. Each slot builds its own fixture or
// temporary folder, so the slots can run singly or in another order. A slot ending in _data feeds
// its rows to the slot of the same name, which runs once per row.
class TestOrderFollowUps : public QObject {
    Q_OBJECT
private slots:
    void mail_data();
    void mail();
    void task_takesTheAccountCardOfTheCompany();
    void monitoringNote_data();
    void monitoringNote();
    void pickLists_fileReplacesTheBuiltInList();
    void linePicture_data();
    void linePicture();
    void forms_logoAndLinePictures();
    void window_followUpsThroughTheProgram();
    void window_raporlamaChoosesAndRaporPrintsTheOrderLines();
};

void TestOrderFollowUps::mail_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("account with an address") << QStringLiteral("alici@ornek.com");
    // A missing address doesn't stop the mail: the request is still built, with an empty recipient
    // and the same body.
    QTest::newRow("account without one") << QString();
}

// Checks the request in layers: recipient and subject, then the frame around the body, then the
// order text between. The text must equal what mailMemo() gives for the same order and format,
// after which its lines are checked against literals.
void TestOrderFollowUps::mail()
{
    QFETCH(QString, email);
    Fixture f;
    f.accounts(email);
    const Order order = f.stored(f.order());
    const shell::EmailWindowRequest r = f.followUps().mail(order, QStringLiteral("#,##0.00"));
    // The recipient is the account's of the current company, never another company's.
    QCOMPARE(r.Edit5, email);
    QCOMPARE(r.Edit6, QStringLiteral("Siparis Bilgisi"));
    const QStringList body = r.Memo2.split(QLatin1Char('\n'));
    QCOMPARE(body.mid(0, 4), (QStringList{QStringLiteral("Sayın Müşteri A.Ş."), QStringLiteral("Ayşe Kaya"),
                                          QStringLiteral("0312 000 00 00"), QStringLiteral(" ")}));
    // The body is 4 heading lines, the memo and 2 closing lines, hence the 6 taken off: 39 lines
    // in all leave the 33 of the memo.
    const QStringList memo = body.mid(4, body.size() - 6);
    QCOMPARE(memo, OrderFollowUps::mailMemo(order, QStringLiteral("#,##0.00")));
    QCOMPARE(body.mid(body.size() - 2),
             (QStringList{QStringLiteral("Norelsa Ticaret"), QStringLiteral("Kızılay / Ankara")}));
    // The checks below go by line position, so a line added to or dropped from the memo moves
    // every later index and the final count of 33.
    QCOMPARE(memo.value(0), ordertype::kSatisSiparisi);
    QCOMPARE(memo.value(2), QStringLiteral("Siparis No       : S-7"));
    QCOMPARE(memo.value(3), QStringLiteral("Siparis Tarihi   : 05.01.2024"));
    QCOMPARE(memo.value(5), QStringLiteral("Odeme Sekli     : HAVALE"));
    // The three separators: 48, 47 and 46 characters.
    QCOMPARE(memo.value(12).size(), 48);
    QCOMPARE(memo.value(13), QStringLiteral("Urun Bilgleri"));
    QCOMPARE(memo.value(14).size(), 47);
    // The line prints as name, quantity, unit and price. The format's comma and point stand for
    // the grouping and decimal signs, and the text comes out in Turkish style: 10 becomes 10,00
    // and 1250 becomes 1.250,00.
    QCOMPARE(memo.value(15), QStringLiteral("Beyaz Peynir     10,00     AD     125,00"));
    QCOMPARE(memo.value(17).size(), 47);
    QCOMPARE(memo.value(18), QStringLiteral("Toplam Tutar    : 1.250,00"));
    QCOMPARE(memo.value(19), QStringLiteral("İskonto Tutarı  : 50,00"));
    QCOMPARE(memo.value(21), QStringLiteral("Genel Toplam    : 1.440,00"));
    QCOMPARE(memo.value(22).size(), 46);
    QCOMPARE(memo.value(24), QStringLiteral("Notlar: "));
    QCOMPARE(memo.value(25), QStringLiteral("Hafta içi teslim"));
    QCOMPARE(memo.value(31), QStringLiteral("Bilgilerinize Sunarız.  "));
    QCOMPARE(memo.size(), 33);
}

void TestOrderFollowUps::task_takesTheAccountCardOfTheCompany()
{
    Fixture f;
    f.accounts(QStringLiteral("alici@ornek.com"));
    const qint64 key = f.order();
    const shell::TaskWindowRequest t = f.followUps().task(f.stored(key).header);
    QCOMPARE(t.gorev_evrakturu, QStringLiteral("SİPARİŞ"));
    // The document number of a task is the order's record key, not the printed number S-7.
    QCOMPARE(t.gorev_evrakno, QString::number(key));
    QCOMPARE(t.gorev_carikod, QStringLiteral("C1"));
    QCOMPARE(t.gorev_cariunvan, QStringLiteral("Müşteri A.Ş."));
    // The order header written by the fixture has no e-mail, province or mobile number, so these
    // values can only come from the account card.
    QCOMPARE(t.gorev_email, QStringLiteral("alici@ornek.com"));
    QCOMPARE(t.gorev_yetkili, QStringLiteral("Ayşe Kaya"));
    QCOMPARE(t.gorev_il, QStringLiteral("ANKARA"));
    QCOMPARE(t.gorev_ceptel, QStringLiteral("0532 000 00 00"));
    // An order whose account has no card still becomes a task, without contact data.
    OrderHeader h = f.stored(key).header;
    // Only the local copy of the header changes. No account row has the code YOK, so the card
    // lookup finds nothing.
    h.CARIKOD = QStringLiteral("YOK");
    QCOMPARE(f.followUps().task(h).gorev_email, QString());
}

void TestOrderFollowUps::monitoringNote_data()
{
    QTest::addColumn<QString>("setting");
    // The count doubles as the expected return value: 1 means a note was written and true came
    // back, 0 means no note and false.
    QTest::addColumn<int>("rows");
    QTest::newRow("monitor on") << QStringLiteral("E") << 1;
    QTest::newRow("monitor off") << QStringLiteral("H") << 0;
}

void TestOrderFollowUps::monitoringNote()
{
    QFETCH(QString, setting);
    QFETCH(int, rows);
    Fixture f;
    f.menu(setting);
    const qint64 key = f.order();
    QCOMPARE(f.followUps().monitoringNote(f.stored(key).header), rows == 1);
    Query q(f.db, f.tr);
    // The select has no condition on purpose: the table is expected to hold nothing but this note,
    // so the second next() at the end proves that one call writes exactly one row.
    q.prepare(
        QStringLiteral("select sirketkodu, evrakturu, evrakkayitno, aciklama1, kullanici, carikodu, uyarsinmi "
                       "from aciklamalar"));
    q.execute();
    if (rows == 0) {
        QVERIFY(!q.next());
        return;
    }
    QVERIFY(q.next());
    // The note is filed under the company code ONLINE instead of the order's own company; the
    // record key and the account code below tie it to the order.
    QCOMPARE(q.value(0).toString(), QStringLiteral("ONLINE"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("SİPARİŞ"));
    QCOMPARE(q.value(2).toLongLong(), key);
    // The text is put together from the account name and the order type, both taken from the
    // header.
    QCOMPARE(q.value(3).toString(), QStringLiteral("Müşteri A.Ş. Firmasının SATIŞ SİPARİŞİ Kaydedildi."));
    QCOMPARE(q.value(4).toString(), QStringLiteral("mehmet"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("C1"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("H"));
    QVERIFY(!q.next());
}

void TestOrderFollowUps::pickLists_fileReplacesTheBuiltInList()
{
    QTemporaryDir folder;
    const QList<OrderPickList>& lists = OrderFollowUps::pickLists();
    // Relies on the order types being the first pick list; the file name check below catches a
    // changed order before the rest is compared.
    const OrderPickList& types = lists.first();
    QCOMPARE(types.file, QStringLiteral("SIPARISTURU.txt"));
    // No file: the built-in list; a file: its lines, empty ones dropped.
    QCOMPARE(OrderFollowUps::pickListItems(folder.path(), types), types.builtIn);
    // The same call gave the built-in list a moment ago and must now give the file's lines, so the
    // file has to be looked at on each call. Three lines go in and two come out, in file order,
    // without any built-in entry added.
    writeFile(folder.filePath(types.file), {QStringLiteral("İHRAÇ SİPARİŞİ"), QString(), QStringLiteral("NUMUNE")});
    QCOMPARE(OrderFollowUps::pickListItems(folder.path(), types),
             (QStringList{QStringLiteral("İHRAÇ SİPARİŞİ"), QStringLiteral("NUMUNE")}));
    // Without a program folder the built-in list is used, even though the file written above still
    // exists.
    QCOMPARE(OrderFollowUps::pickListItems(QString(), types), types.builtIn);
}

void TestOrderFollowUps::linePicture_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");  ///< the file whose bytes are printed; empty: no picture
    QTest::newRow("own picture") << QStringLiteral("S1") << QStringLiteral("StokS1-1.jpg");
    QTest::newRow("none: the placeholder") << QStringLiteral("S2") << QStringLiteral("bos.jpg");
    // A file that exists but can't be read as a picture gives no bytes at all; the placeholder
    // stands in only where no picture is found, as for S2.
    QTest::newRow("no picture file") << QStringLiteral("S3") << QString();
    // A code made of path parts is handled like a stock without a picture and ends at the
    // placeholder.
    QTest::newRow("code reaching outside") << QStringLiteral("../../etc/x") << QStringLiteral("bos.jpg");
}

void TestOrderFollowUps::linePicture()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    programFolder(folder.path());
    QByteArray bytes;
    // The expected value is the raw content of the file, so the function must hand the bytes on as
    // stored, without decoding and saving them again.
    if (!expected.isEmpty()) {
        QFile f(folder.filePath(QStringLiteral("RESIMLER/") + expected));
        QVERIFY(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    QCOMPARE(orders::linePicture(folder.path(), code), bytes);
}

void TestOrderFollowUps::forms_logoAndLinePictures()
{
    Fixture f;
    QTemporaryDir folder;
    programFolder(folder.path());
    const qint64 key = f.order();
    for (const QString& layout : {kFixedOrderLayout, kPictureOrderLayout}) {
        // The form owns the report the document is prepared from. Being declared first, it is also
        // destroyed after the document in each pass.
        std::unique_ptr<OrderPrint> print = orderForm(f.db, f.tr, kCompany, folder.path(), layout, key);
        QVERIFY(print);
        auto doc = print->report.prepare();
        QVERIFY(doc->pageCount() >= 1);
        QStringList texts;
        QList<QColor> pictures;
        for (const ReportItem& item : doc->page(1)->items) {
            if (item.kind == ReportItem::Kind::Text) texts << item.finalText(doc->pageCount());
            // Pixel (4, 4) lies in the middle of the 8 x 8 test pictures, and items without an
            // image are skipped. For the order's stock S1 the picture is the red one, for the logo
            // the blue one.
            if (item.kind == ReportItem::Kind::Picture && !item.image.isNull()) pictures << item.image.pixelColor(4, 4);
        }
        QVERIFY2(texts.contains(QStringLiteral("Beyaz Peynir")), qPrintable(layout));
        QVERIFY2(!pictures.isEmpty(), qPrintable(layout));
        // The fixed form shows the logo; the picture form the line's stock picture.
        if (layout == kFixedOrderLayout)
            QCOMPARE(pictures.first(), QColor(Qt::blue));
        else
            QVERIFY(pictures.first().red() > 200 && pictures.first().blue() < 60);
    }
}

// Parameters, texts and rows are all put in place before the window opens, since the warning,
// captions and pick lists are checked right after opening. The walk through the window runs from a
// timer, because opener.open() at the end returns only once the window is closed.
void TestOrderFollowUps::window_followUpsThroughTheProgram()
{
    Fixture f;
    QTemporaryDir program;
    f.session.ctx.programyolu = program.path();
    f.session.ctx.dil = QStringLiteral("English");
    f.session.ctx.unvan = QStringLiteral("SATIŞ");
    f.accounts(QStringLiteral("alici@ornek.com"));
    f.menu(QStringLiteral("E"), QStringLiteral("E"));
    QStringList settings;
    // Starts from the default of each setting in the order of definitions(), so the position
    // changed next is an index into that same list.
    for (const auto& d : OrderSettings::definitions()) settings << d.defaultValue;
    settings[42] = QStringLiteral("E");  // the work-programme warning
    test::addWindowParameterRows(f.db, kOrderModule, QStringLiteral("SISTEM"), settings);
    // A pending job of the order module, with its warning switched on, for the same 'SATIŞ' that
    // session.ctx.unvan holds. It began yesterday with 2 days given, and the date is counted from
    // today so that the result doesn't depend on when the test runs.
    Query::exec(f.db, f.tr,
                QStringLiteral("insert into isprogrami (kayitno, sirketkodu, cariunvan, baslamatarihi, sonuc, "
                               "personelkodu, personelsonuc1, moduladi, moduluyarisi, gorevverenadi, "
                               "verilengunsayisi, isturu, aciklama, sikayet) values (1, '01', 'Müşteri A.Ş.', :d, "
                               "'BEKLIYOR', 'SATIŞ', 'BEKLIYOR', 'SIPARIS', 'E', 'Ali', 2, 'Teklif', 'Ara', '-')"),
                {{QStringLiteral("d"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0))}});
    const qint64 key = f.order();
    writeFile(program.filePath(QStringLiteral("SIPARISTURU.txt")), {QStringLiteral("NUMUNE SİPARİŞİ")});
    writeFile(program.filePath(QStringLiteral("VDAIRELERI.txt")), {QStringLiteral("Çankaya"), QStringLiteral("Ulus")});
    writeFile(program.filePath(QStringLiteral("ILGILI.txt")), {QStringLiteral("Ayşe Kaya")});
    writeFile(program.filePath(QStringLiteral("Diller/EN/order.txt")),
              {QStringLiteral("Order Type"), QStringLiteral("Order No")});
    // The menu captions go by line position: entry 25, the 26th line, is the caption of
    // SiparisBas1. Its outer blanks are part of the text and must survive the reading; the check
    // below expects them.
    QStringList menu(26, QStringLiteral("-"));
    menu[0] = QStringLiteral("Save");
    menu[25] = QStringLiteral(" Print Order ");
    writeFile(program.filePath(QStringLiteral("Diller/EN/topmenu.txt")), menu);

    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    Rights rights = Rights::full();
    // Only the right to add data is missing, so that the task command can be seen refusing first
    // and working once the right is given.
    rights.set(Right::EKVERIGIR, QStringLiteral("H"));
    test::grantRights(f.db, kOrderModule, rights);
    QList<shell::WindowRequest> asked;
    for (const QString& windowClass : {shell::EmailWindowRequest::kWindowClass, shell::TaskWindowRequest::kWindowClass})
        opener.registerWindow(windowClass, [&asked](const shell::ModuleRequest& r) -> QDialog* {
            asked << r.request;
            return new QDialog(r.parent);
        });
    // A failed check inside the timer's lambda leaves only the lambda. The flag is set on its last
    // line, so the check after open() also catches a walk that never started or stopped halfway.
    bool walked = false;
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_siparis*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_siparis*>(QApplication::activeModalWidget());
        // Runs on every way out of the lambda, a failed check included; otherwise the window would
        // stay open and open() would never return. The answers turn down questions that closing
        // may ask.
        const auto closeAtEnd = qScopeGuard([&w, &f] {
            f.messages.answers = {false, false, false};
            w.close();
        });
        // From here on windows opened through the opener are created but not shown, so the mail
        // and task commands return at once. It can't be set earlier, because the order window
        // itself has to be really shown.
        opener.setShower([](QDialog&) {});
        // At opening: the pending job of the order module, the captions and the pick list.
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(f.messages.shown.first().contains(QStringLiteral("MÜŞTERİ ADI = Müşteri A.Ş.")));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Order\t            N O R E L S A")));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral("COMPANY : 01")));
        QCOMPARE(w.action(QStringLiteral("SiparisBas1"))->text(), QStringLiteral(" Print Order "));
        QVERIFY(!w.findChildren<QLabel*>().isEmpty());
        bool typeCaption = false;
        for (QLabel* l : w.findChildren<QLabel*>()) typeCaption |= l->text() == QStringLiteral("Order Type");
        QVERIFY(typeCaption);
        QCOMPARE(w.edt_siparisturu->count(), 1);
        QCOMPARE(w.edt_siparisturu->itemText(0), QStringLiteral("NUMUNE SİPARİŞİ"));
        // The tax office and the sales representative offer their lists' lines.
        for (const auto& [box, first] : {std::pair{w.edt_vdairesi, QStringLiteral("Çankaya")},
                                         std::pair{w.edt_satistemsilcisi, QStringLiteral("Ayşe Kaya")}}) {
            // Index 0 is the first line of the list file, so "Çankaya" is expected and not "Ulus".
            QVERIFY(box->completer());
            QCOMPARE(box->completer()->model()->index(0, 0).data().toString(), first);
        }

        QVERIFY(w.controller().open(key));
        // The stored tax office isn't among the lines of VDAIRELERI.txt. The list only offers
        // values: the order's own one is shown as it is and must still be there after the save
        // below.
        QCOMPARE(w.edt_vdairesi->text(), QStringLiteral("Kızılbey"));
        // Mail: the e-mail window with the account's address; the button is the same command.
        w.btn_mailgonder->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].as<shell::EmailWindowRequest>()->Edit5, QStringLiteral("alici@ornek.com"));
        // The task needs the right to add data.
        f.messages.shown.clear();
        // The refused command must open nothing: the list of requests stays at 1 and reaches 2
        // only with the trigger after the rights are raised. The new rights take effect in the
        // open window.
        QVERIFY(!w.GorevAta1Click());
        QCOMPARE(f.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"));
        w.controller().setRights(Rights::full());
        w.action(QStringLiteral("GorevAta1"))->trigger();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].as<shell::TaskWindowRequest>()->gorev_evrakno, QString::number(key));

        // Marking old needs the order open for change; its save leaves the monitor a note.
        QVERIFY(!w.EskiSiparis1Click());
        QVERIFY(w.btn_degistirClick());
        QVERIFY(w.EskiSiparis1Click());
        QCOMPARE(w.lbl_siparisdurumu->text(), orderstatus::kEski);
        w.edt_satistemsilcisi->setText(QStringLiteral("Ayşe Kaya"));
        // Setting the text from code doesn't make QLineEdit emit editingFinished, so it is emitted
        // by hand, as if the user had left the field.
        emit w.edt_satistemsilcisi->editingFinished();
        QVERIFY(w.btn_kaydetClick());
        QCOMPARE(f.stored(key).header.SATISTEMSILCISI, QStringLiteral("Ayşe Kaya"));
        QCOMPARE(f.stored(key).header.VDAIRESI, QStringLiteral("Kızılbey"));
        // The fixture stores its order through the repository directly and leaves no note, so the
        // one counted here comes from the window's save.
        QCOMPARE(Query::scalar(f.db, f.tr,
                               QStringLiteral("select count(*) from aciklamalar where sirketkodu = 'ONLINE' and "
                                              "evrakkayitno = :k"),
                               {{QStringLiteral("k"), key}})
                     .toInt(),
                 1);

        // Table tools: the footer sums the lines; the layout is kept for users with full rights only.
        QVERIFY(w.TabloOzellikleriniAc1Click());
        QCOMPARE(w.cxGrid1->selectionMode(), QAbstractItemView::ExtendedSelection);
        // The lines group under a heading row after them and filter by their own values.
        QVERIFY(w.lineTools() && !w.lineTools()->groupBand->isHidden());
        w.lineTools()->setGroupColumns({Tfrm_siparis::ColBirim});
        // The order has one line, at row 0, so the heading of its group is row 1 of the table.
        // Rows keep their numbers and only the display order changes: the heading is shown first,
        // which is why visual position 0 maps to row 1 below.
        QVERIFY(w.lineTools()->isGroupRow(1));
        QCOMPARE(w.cxGrid1->item(1, 0)->text(), QStringLiteral("Birim : AD"));
        QCOMPARE(w.cxGrid1->verticalHeader()->logicalIndex(0), 1);
        // The comparison is strict: the line's quantity is exactly 10, so "greater than 10" hides
        // it.
        w.lineTools()->setFilter(Tfrm_siparis::ColMiktar, GridFilter::Op::Greater, QStringLiteral("10"));
        QVERIFY(w.cxGrid1->isRowHidden(0));
        w.lineTools()->clearFilter();
        QVERIFY(!w.cxGrid1->isRowHidden(0));
        // Works here because the rights were raised to full earlier in the walk; the layout file
        // lands in the program folder.
        w.action(QStringLiteral("TabloAyarlariniKaydet1"))->trigger();
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("SIPARISTABLOAYAR.ini"))));
        walked = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

// "Raporlama" (Ctrl+Alt+W) shows the report chooser over the program
// folder; "Rapor" (Ctrl+Alt+P) the chosen layout over the order's lines in
// the preview, and nothing without the report right.
void TestOrderFollowUps::window_raporlamaChoosesAndRaporPrintsTheOrderLines()
{
    Fixture f;
    // The layout folder itself serves as the program folder, so the chooser can find siparis.frf
    // there.
    f.session.ctx.programyolu = QStringLiteral(NORELSA_LAYOUTS_DIR);
    const qint64 key = f.order();
    shell::ModuleOpener opener{f.session, f.messages};
    stock::OpenDocuments documents;
    registerOrderWindows(opener, documents);
    test::grantRights(f.db, kOrderModule, Rights::full());
    // A log of the windows that came up, in order: one entry from "Raporlama", then chooser and
    // preview from "Rapor", three in all.
    QStringList seen;
    // Has to be called before the command that opens the chooser. The command doesn't return while
    // the chooser is up, so the queued step runs inside the chooser's own event loop.
    const auto choose = [&seen] {
        QTimer::singleShot(0, qApp, [&seen] {
            QTRY_VERIFY(qobject_cast<Tfrm_freeMainForm*>(QApplication::activeModalWidget()));
            auto& chooser = *qobject_cast<Tfrm_freeMainForm*>(QApplication::activeModalWidget());
            seen << chooser.windowTitle();
            // The preview that follows a "Rapor" choice, closed once it is up.
            auto* watch = new QTimer(qApp);
            QObject::connect(watch, &QTimer::timeout, qApp, [watch, &seen, ticks = 0]() mutable {
                auto* preview = qobject_cast<ReportPreviewWindow*>(QApplication::activeModalWidget());
                if (preview) {
                    seen << QStringLiteral("önizleme");
                    preview->close();
                }
                // Polls every 20 ms and stops at the preview or after 101 ticks, about two
                // seconds. The limit is needed because "Raporlama" brings up no preview to wait
                // for.
                if (preview || ++ticks > 100) watch->deleteLater();
            });
            // The watch has to be running before the button is clicked, since the "Rapor" call
            // returns only after the preview has been closed.
            watch->start(20);
            chooser.selectItem(QStringLiteral("siparis.frf"));
            chooser.findChild<QPushButton*>(QStringLiteral("btn_sec"))->click();
        });
    };
    bool walked = false;
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<Tfrm_siparis*>(QApplication::activeModalWidget()));
        auto& w = *qobject_cast<Tfrm_siparis*>(QApplication::activeModalWidget());
        const auto closeAtEnd = qScopeGuard([&w, &f] {
            f.messages.answers = {false, false, false};
            w.close();
        });
        QVERIFY(w.controller().open(key));
        QCOMPARE(w.action(QStringLiteral("Raporlama1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+W")));
        QCOMPARE(w.action(QStringLiteral("Rapor1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
        choose();
        w.action(QStringLiteral("Raporlama1"))->trigger();
        QCOMPARE(seen, QStringList{QStringLiteral("Rapor   Sec - Düzenle - Oluştur")});
        choose();
        QVERIFY2(w.Rapor1Click(), qPrintable(f.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(seen.mid(1),
                 (QStringList{QStringLiteral("Rapor   Sec - Düzenle - Oluştur"), QStringLiteral("önizleme")}));
        // Without the report right "Rapor" refuses before the chooser.
        w.controller().setRights(test::rightsWithout({Right::RAPOR}));
        // No choose() is queued this time, so nothing would answer a chooser; the count staying at
        // 3 shows that none came up.
        QVERIFY(!w.Rapor1Click());
        QCOMPARE(f.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz"));
        QCOMPARE(seen.size(), 3);
        walked = true;
    });
    QCOMPARE(opener.open(QStringLiteral("Sipariş")), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(walked);
}

}  // namespace tst_orderfollowups

// The test class is declared in a .cpp with Q_OBJECT, so its moc output has to be included below
// for the program to link.
NORELSA_TEST_MAIN(tst_orderfollowups, TestOrderFollowUps)

#include "tst_orderfollowups.moc"
