// Record pictures in the program folder's "RESIMLER": the picture browser's
// binding command, and the camera window as the account and stock cards open
// it through the program's opener, with a camera double for the hardware.

#include "cameracapture.h"
#include "cameradevice.h"
#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "picturebinding.h"
#include "programwindows.h"
#include "requests/shellrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "shellwindows.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fotografcek.h"
#include "tfrm_resimgoster.h"
#include "tfrm_stok_girisi.h"
#include "transaction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_pictures {

using namespace nor;
using namespace nor::shell;
using nor::test::TestDatabase;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void write(const QString& path, const QByteArray& bytes)
{
    // The bytes are on disk once this returns, since QFile flushes and closes when f goes out of
    // scope. The QVERIFY leaves only this helper: a failed open is recorded, but the calling test
    // goes on.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// A camera that gives frames of one colour, the next frame another one.
class CameraDouble : public CameraDevice {
public:
    // The names are the whole hardware of the double: an empty list stands for a machine without a
    // camera.
    explicit CameraDouble(QStringList names) : m_names(std::move(names)) {}

    QStringList devices() const override { return m_names; }
    int currentDevice() const override { return m_device; }
    // Accepts only an index within the names, so with an empty list even index 0 is refused.
    bool selectDevice(int index) override
    {
        m_device = index;
        return index >= 0 && index < m_names.size();
    }
    // Index 0, the size in force until selectSize() is called, is 16 x 12. The account test counts
    // on that when it checks the size of the stored picture.
    QList<QSize> sizes() const override { return {QSize(16, 12), QSize(32, 24)}; }
    int currentSize() const override { return m_size; }
    // Takes the index unchecked, and grab() looks it up with at(), so only 0 and 1 may be passed.
    bool selectSize(int index) override
    {
        m_size = index;
        return true;
    }
    // value() gives an empty string for an index outside the list, so this holds before a device
    // is selected, when m_device is still -1.
    QString describe() const override { return m_names.value(m_device); }
    bool start() override { return m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    // The counter is read before it is raised: frame 0 is red, frame 1 blue, frame 2 red. A test
    // can therefore tell from a stored picture's colour which grab it came from. Frames come
    // whether or not start() was called.
    std::optional<QImage> grab() override
    {
        QImage frame(sizes().at(m_size), QImage::Format_RGB32);
        frame.fill(m_frames++ % 2 ? Qt::blue : Qt::red);
        return frame;
    }
    QString lastError() const override { return {}; }

private:
    QStringList m_names;
    int m_device = -1;
    int m_size = 0;
    int m_frames = 0;
    bool m_running = false;
};

}  // namespace

// QtTest runs the private slots and feeds the first test the rows of its _data slot. Each run
// works in its own temporary program folder, so no picture of one run is seen by another.
class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void binding_putsTheFileUnderTheRecordsName_data();
    void binding_putsTheFileUnderTheRecordsName();
    void browser_aFailedCopyIsReportedAndTheWindowStays();
    void camera_bindsAFrameFromTheAccountAndStockCards();
    void camera_withoutADeviceTheCommandSaysSo();
};

void TestPictures::binding_putsTheFileUnderTheRecordsName_data()
{
    QTest::addColumn<bool>("folderView");  // false: the file view, where the caller's type decides
    QTest::addColumn<QString>("type");     // the caller's type, or the folder view's type box
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("source");  // "picture", "drawing", "missing" or "" (nothing selected)
    QTest::addColumn<bool>("blocked");    // "RESIMLER" is a file, so no folder can be made
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("written");  // the file of the folder then holding the source's bytes
    using O = PictureBinding::Outcome;
    // The test puts "old picture" under servis12_1.jpg beforehand, so this row shows the
    // overwriting. The source is a drawing, and its bytes must arrive unchanged: the .jpg is only
    // a name here, nothing is converted.
    QTest::newRow("empty type: .jpg whatever the source, over the old file")
        << false << ""
        << "12_1"
        << "drawing" << false << int(O::Bound) << "servis12_1.jpg";
    // The type comes in capitals and the extension is written in small letters: "PDF" gives
    // servis12.pdf.
    QTest::newRow("the type's extension") << false << "PDF"
                                          << "12"
                                          << "drawing" << false << int(O::Bound) << "servis12.pdf";
    // Nothing differs from Failed in that no message comes with it.
    QTest::newRow("another type does nothing") << false << "TIFF"
                                               << "12"
                                               << "picture" << false << int(O::Nothing) << "";
    QTest::newRow("no key does nothing") << false << ""
                                         << ""
                                         << "picture" << false << int(O::Nothing) << "";
    // "missing" leads to yok.jpg, a path the test never creates.
    QTest::newRow("a missing source is reported") << false << ""
                                                  << "12"
                                                  << "missing" << false << int(O::Failed) << "";
    QTest::newRow("no folder: reported") << false << ""
                                         << "12"
                                         << "picture" << true << int(O::Failed) << "";
    // The key is refused with a message instead of being passed over silently, and the file lists
    // before and after must be equal.
    QTest::newRow("a key reaching outside names no file") << false << ""
                                                          << "../../dışarı"
                                                          << "picture" << false << int(O::Failed) << "";
    // The selected path is the drawing, yet the picture on display is what gets saved. The result
    // must read back as a 5 x 3 image, which a copy of the drawing's bytes would not.
    QTest::newRow("folder view JPG saves the picture shown") << true << "JPG"
                                                             << "7"
                                                             << "drawing" << false << int(O::Bound) << "servis7.jpg";
    QTest::newRow("folder view DWG copies the file") << true << "DWG"
                                                     << "7"
                                                     << "drawing" << false << int(O::Bound) << "servis7.dwg";
    // This entry of the type box names no single type, so there is no extension to bind under.
    QTest::newRow("folder view, all files: nothing") << true << "All files (*.*)"
                                                     << "7"
                                                     << "drawing" << false << int(O::Nothing) << "";
    // An empty path reaches the copy and is reported, unlike an empty key or an unknown type,
    // which end in Nothing.
    QTest::newRow("folder view DWG with nothing selected") << true << "DWG"
                                                           << "7"
                                                           << "" << false << int(O::Failed) << "";
}

// Lists the files before and after one binding and checks outcome, message, list and bytes against
// the row. A row with an empty "written" must leave both folders as they were.
void TestPictures::binding_putsTheFileUnderTheRecordsName()
{
    QFETCH(bool, folderView);
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, source);
    QFETCH(bool, blocked);
    QFETCH(int, outcome);
    QFETCH(QString, written);
    QTemporaryDir program;
    const QDir dir(program.path());
    // The odd size of 5 x 3 serves as a mark by which the saved picture is recognised later.
    QImage shown(5, 3, QImage::Format_RGB32);
    shown.fill(Qt::green);
    QVERIFY(shown.save(dir.filePath(QStringLiteral("secilen.png")), "PNG"));
    write(dir.filePath(QStringLiteral("cizim.dwg")), "a drawing");
    if (blocked) {
        write(dir.filePath(QStringLiteral("RESIMLER")), "not a folder");
    } else {
        QVERIFY(dir.mkpath(QStringLiteral("RESIMLER")));
        write(dir.filePath(QStringLiteral("RESIMLER/servis12_1.jpg")), "old picture");
    }
    // Any other word, the empty one of the last row included, gives an empty path: nothing is
    // selected.
    const QString path = source == QLatin1String("picture")   ? dir.filePath(QStringLiteral("secilen.png"))
                         : source == QLatin1String("drawing") ? dir.filePath(QStringLiteral("cizim.dwg"))
                         : source == QLatin1String("missing") ? dir.filePath(QStringLiteral("yok.jpg"))
                                                              : QString();
    // Both levels are listed, so a file that lands beside RESIMLER instead of inside it shows too.
    // When RESIMLER is itself a file, the second list is empty and the first one holds it.
    const QStringList before =
        dir.entryList(QDir::Files) + QDir(dir.filePath(QStringLiteral("RESIMLER"))).entryList(QDir::Files);

    PictureBinding binding(program.path(), QStringLiteral("servis"), key, type);
    const PictureBinding::Result r =
        folderView ? binding.bindFromFolderView(type, shown, path) : binding.bindFile(path);
    QCOMPARE(int(r.outcome), outcome);
    // A message is present exactly when the outcome is Failed; Bound and Nothing stay silent.
    QCOMPARE(r.message.isEmpty(), r.outcome != PictureBinding::Outcome::Failed);
    const QStringList after =
        dir.entryList(QDir::Files) + QDir(dir.filePath(QStringLiteral("RESIMLER"))).entryList(QDir::Files);
    // Equal lists prove only that no name came or went, so the old picture's bytes are compared as
    // well.
    if (written.isEmpty()) {
        QCOMPARE(after, before);
        if (!blocked)
            QCOMPARE(contents(dir.filePath(QStringLiteral("RESIMLER/servis12_1.jpg"))), QByteArray("old picture"));
        QCOMPARE(binding.key(), key);  // nothing acted: the window may try again
        return;
    }
    const QString target = dir.filePath(QStringLiteral("RESIMLER/") + written);
    QCOMPARE(r.target, target);
    // The picture is encoded anew as JPEG here, so its bytes match no source and only the size can
    // be compared. Every other bound row is a plain copy.
    if (type == QLatin1String("JPG") && folderView)
        QCOMPARE(QImage(target).size(), shown.size());
    else
        QCOMPARE(contents(target), contents(path));
    // Bound once: the key is spent, a second press does nothing.
    QVERIFY(binding.key().isEmpty());
    QCOMPARE(int(binding.bindFile(path).outcome), int(PictureBinding::Outcome::Nothing));
}

// Through the opener: a copy that fails keeps the window open with the
// reason; the same window then binds a file that exists and closes.
void TestPictures::browser_aFailedCopyIsReportedAndTheWindowStays()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    registerShellWindows(opener);
    const QString picture = QDir(program.path()).filePath(QStringLiteral("foto.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QVERIFY(image.save(picture, "PNG"));
    bool stayedOpen = false;
    // -1 is neither Rejected (0) nor Accepted (1), so a shower that never ran cannot pass for
    // either.
    int result = -1;
    // The shower runs inside open(), while the locals it captures are alive. A QVERIFY failing in
    // it leaves only the lambda, so the findings are carried out in stayedOpen and result and
    // checked after open() returns.
    opener.setShower([&](QDialog& w) {
        auto* browser = qobject_cast<Tfrm_resimgoster*>(&w);
        QVERIFY(browser);
        w.show();
        QCOMPARE(browser->PageControl1->currentIndex(), 0);
        // The copy must exist while it is selected and be gone at the press, so that the failure
        // comes from the copying and not from the selection.
        QVERIFY(QFile::copy(picture, picture + QStringLiteral(".eski")));
        browser->select(picture + QStringLiteral(".eski"));
        QFile::remove(picture + QStringLiteral(".eski"));  // gone before the press
        browser->btn_iliskilendir->click();
        // Read before the second press: result() is still 0, as accept() would have set it to 1.
        stayedOpen = w.isVisible() && w.result() == 0;
        browser->select(picture);
        QVERIFY(browser->showPicture(picture));
        browser->btn_iliskilendir->click();
        result = w.result();
    });
    // The empty third field is the type, so the PNG is stored as PER42.jpg, byte for byte. The
    // test makes no RESIMLER folder itself; the binding has to create it.
    QCOMPARE(opener.open(PictureBrowserRequest{QStringLiteral("PER"), QStringLiteral("42"), {}}),
             ModuleOpener::Outcome::Opened);
    QVERIFY(stayedOpen);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.last().startsWith(QStringLiteral("Seçilen dosya bulunamadı")));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(contents(QDir(program.path()).filePath(QStringLiteral("RESIMLER/PER42.jpg"))), contents(picture));
}

// The account card's "Kameradan Resim Çek" and the stock card's "Kamera"
// open the camera window for their record; "İlişkilendir" writes the frame
// as prefix + key + "-1.jpg" and logs it, a second frame overwrites it;
// without EKVERIGIR nothing opens.
void TestPictures::camera_bindsAFrameFromTheAccountAndStockCards()
{
    TestDatabase t;
    Database& db = t.db();
    QTemporaryDir program;
    // The picture is named by this returned number, not by the account code "C1".
    const qint64 firmaKodu =
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri"), test::kTestCompany, {}});
    test::addStock(db, {QStringLiteral("STK1"), {}, test::kTestCompany, {}});
    for (const QString& module : {QStringLiteral("cari"), QStringLiteral("stok")})
        test::grantRights(db, module, Rights::full());
    db.defaultTransaction().commitWrites();
    Session session{db, test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    stock::OpenDocuments documents;
    registerProgramWindows(opener, documents);
    int cameras = 0;
    // Each call hands out a new double whose frames start at red again. The count shows how often
    // a camera was asked for, and so whether a command got that far.
    registerPictureWindows(opener, [&cameras] {
        ++cameras;
        return std::make_unique<CameraDouble>(QStringList{QStringLiteral("Test Kamerası")});
    });
    const QString folder = QDir::toNativeSeparators(QDir(program.path()).filePath(QStringLiteral("RESIMLER")));
    QStringList log;
    QColor second;
    bool took = false;
    // Takes one frame and binds twice. Each binding press grabs a frame of its own, so the three
    // presses use frames 0, 1 and 2, and the file ends up with the last. The log is copied before
    // the window closes.
    const auto driveCamera = [&](Tfrm_fotografcek& camera) {
        QCOMPARE(camera.windowTitle(), QStringLiteral("Norelsa Cari Fotoğraf İlişkilendirme"));
        camera.btn_resmicek->click();
        took = !camera.Image1->pixmap().isNull();
        camera.btn_iliskilendir->click();
        camera.btn_iliskilendir->click();
        log = camera.log();
        camera.close();
    };
    bool pressed = false;
    // This shower is entered twice in one open(): first for the card, then, while the card's
    // command is still running, for the camera window that the command opens through the same
    // opener.
    opener.setShower([&](QDialog& w) {
        if (auto* camera = qobject_cast<Tfrm_fotografcek*>(&w)) return driveCamera(*camera);
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w)) {
            card->FormShow();
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            QVERIFY(card->KameradanResimek1->isEnabled());
            card->KameradanResimek1->trigger();
            // trigger() returns only after the camera window has closed, so the picture is
            // complete here.
            second = QImage(folder + QStringLiteral("/CARI%1-1.jpg").arg(firmaKodu)).pixelColor(1, 1);
            // Withdrawn only after the picture was bound; the next opening of the card runs
            // without the right. The "stok" rights stay full for the last part.
            test::grantRights(db, QStringLiteral("cari"), test::rightsWithout({Right::EKVERIGIR}));
            card->close();
        }
    });
    QCOMPARE(opener.open(WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))), ModuleOpener::Outcome::Opened);
    const QString accountPicture = folder + QStringLiteral("/CARI%1-1.jpg").arg(firmaKodu);
    // One line for the folder, then one for each binding. The second binding is logged as
    // "created" too, although it replaces the first one's file.
    QCOMPARE(log, (QStringList{QStringLiteral("storage: ") + folder, accountPicture + QStringLiteral(" created"),
                               accountPicture + QStringLiteral(" created")}));
    QVERIFY(took);
    QCOMPARE(QImage(accountPicture).size(), QSize(16, 12));
    // Frames alternate red and blue: "Resmi Çek" took red, then blue, then red again.
    QVERIFY(second.red() > 200 && second.blue() < 60);
    QCOMPARE(cameras, 1);

    // Without EKVERIGIR the command does nothing.
    opener.setShower([&](QDialog& w) {
        if (qobject_cast<Tfrm_fotografcek*>(&w)) QFAIL("the camera opened without the right");
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&w)) {
            card->FormShow();
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            // Called directly and not through the menu item, so the refusal proved is the
            // command's own and not merely that of a disabled item.
            QVERIFY(!card->KameradanResimek1Click());
            card->close();
        }
    });
    QCOMPARE(opener.open(WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))), ModuleOpener::Outcome::Opened);
    QCOMPARE(cameras, 1);

    opener.setShower([&](QDialog& w) {
        if (auto* camera = qobject_cast<Tfrm_fotografcek*>(&w)) return driveCamera(*camera);
        if (auto* card = qobject_cast<stock::Tfrm_stok_girisi*>(&w)) {
            card->FormShow();
            QVERIFY(card->dataset().locate(QStringLiteral("STOKNO"), QStringLiteral("STK1")));
            QVERIFY(card->btn_kamera->isEnabled());
            pressed = card->btn_kameraClick();
            card->close();
        }
    });
    QCOMPARE(opener.open(WindowRequest::to(QStringLiteral("Tfrm_stok_girisi"))), ModuleOpener::Outcome::Opened);
    QVERIFY(pressed);
    // Entry 0 is the folder, entry 1 the first binding. Stock pictures carry the stock number
    // itself: "Stok" + "STK1" + "-1.jpg". value() gives an empty string if the log is too short,
    // so a camera that never opened fails the comparison instead of crashing.
    QCOMPARE(log.value(1), folder + QStringLiteral("/StokSTK1-1.jpg created"));
    QVERIFY(QFile::exists(folder + QStringLiteral("/StokSTK1-1.jpg")));
    // Covers all three openings: even the refused camera command shows no message.
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('|'))));
}

void TestPictures::camera_withoutADeviceTheCommandSaysSo()
{
    TestDatabase t;
    QTemporaryDir program;
    Session session{t.db(), test::login(QStringLiteral("mehmet"), program.path())};
    RecordedMessages messages;
    ModuleOpener opener(session, messages);
    // The factory still returns an object; that there is no camera is learned from its empty
    // device list, not from a null pointer.
    registerPictureWindows(opener, [] { return std::make_unique<CameraDouble>(QStringList{}); });
    opener.setShower([](QDialog&) { QFAIL("a camera window without a camera"); });
    QCOMPARE(opener.open(CameraWindowRequest{QStringLiteral("CARI"), QStringLiteral("5")}),
             ModuleOpener::Outcome::Failed);
    QCOMPARE(messages.shown, QStringList{CameraCapture::kNoCamera});
}

}  // namespace tst_pictures

NORELSA_TEST_MAIN(tst_pictures, TestPictures)

#include "tst_pictures.moc"
