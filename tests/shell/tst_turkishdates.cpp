// The file chooser of a computer set to English writes a file's date with
// English month names ("5 Mar 2026"): the program starts with the system's
// date texts in Turkish.

#include "programstart.h"
#include "testregistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_turkishdates {

class TestTurkishDates : public QObject {
    Q_OBJECT
public:
    /// Runs before the application object, as the program's start does, on a
    /// computer set to English.
    static void initMain()
    {
        qputenv("LC_ALL", "en_US.UTF-8");
        nor::shell::useTurkishSystemTexts();
    }

private slots:
    void theFileChoosersDatesAreTurkishAndNumbersKeepTheSystems();
    void theFileChoosersTypesAreTurkish();
    void theFileChoosersSizesAreTurkish();
};

void TestTurkishDates::theFileChoosersDatesAreTurkishAndNumbersKeepTheSystems()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ekstre.xlsx"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 30)), QFileDevice::FileModificationTime));
    }
    QFileDialog dialog(nullptr, QStringLiteral("Dosya Seç"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    QVERIFY(files);
    QModelIndex modified = files->index(path, 3);
    QTRY_VERIFY(files->index(path, 3).data().isValid());
    modified = files->index(path, 3);
    QCOMPARE(modified.data().toString(), QStringLiteral("5.03.2026 14:30"));
    QCOMPARE(QLocale::system().monthName(3), QStringLiteral("Mart"));
    // The system's other settings stay as they were.
    QCOMPARE(QLocale::system().toString(1234.5), QStringLiteral("1,234.5"));
    dialog.close();
}

// The chooser's "Tür" column read "Folder" beside a folder and "Excel 2007
// spreadsheet" beside a workbook on a computer set to English.
void TestTurkishDates::theFileChoosersTypesAreTurkish()
{
    nor::shell::installQtTranslations();
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("YEDEK")));
    const QString workbook = folder.filePath(QStringLiteral("ekstre.xlsx"));
    {
        QFile f(workbook);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QFileDialog dialog(nullptr, QStringLiteral("Dosya Seç"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    QVERIFY(files);
    const QString yedek = folder.filePath(QStringLiteral("YEDEK"));
    QTRY_VERIFY(files->index(yedek, 2).data().isValid() && files->index(workbook, 2).data().isValid());
    QCOMPARE(files->index(yedek, 2).data().toString(), QStringLiteral("Klasör"));
    const QString type = files->index(workbook, 2).data().toString();
    QVERIFY2(type.contains(QStringLiteral("hesap çizelgesi")), qPrintable(type));
    dialog.close();
}

// The chooser's "Boyut" column read "0 bytes" beside an empty workbook on a
// computer set to English.
void TestTurkishDates::theFileChoosersSizesAreTurkish()
{
    QTemporaryDir folder;
    const QString empty = folder.filePath(QStringLiteral("bos.xlsx"));
    const QString one = folder.filePath(QStringLiteral("bir.txt"));
    for (const auto& [path, bytes] : {std::pair{empty, QByteArray()}, std::pair{one, QByteArray("x")}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QFileDialog dialog(nullptr, QStringLiteral("Dosya Seç"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* files = dialog.findChild<QFileSystemModel*>();
    QVERIFY(files);
    QTRY_VERIFY(files->index(empty, 1).data().isValid() && files->index(one, 1).data().isValid());
    QCOMPARE(files->index(empty, 1).data().toString(), QStringLiteral("0 bayt"));
    QCOMPARE(files->index(one, 1).data().toString(), QStringLiteral("1 bayt"));
    dialog.close();
}

}  // namespace tst_turkishdates

NORELSA_TEST_MAIN(tst_turkishdates, TestTurkishDates)

#include "tst_turkishdates.moc"
