// Every test program gets a temporary folder of its own for the system's
// temporary files: the code under test writes there what outlives its call on
// purpose (a workbook handed to the spreadsheet program, a mail's attachments),
// and the folder goes, with all of it, when the program ends.
#include <QDir>
#include <QTemporaryDir>

namespace {

struct OwnTemporaryFolder {
    QTemporaryDir dir{QDir(QDir::tempPath()).filePath(QStringLiteral("norelsa-test-XXXXXX"))};
    // QDir::tempPath() reads TMPDIR on every call.
    OwnTemporaryFolder()
    {
        if (dir.isValid()) qputenv("TMPDIR", QFile::encodeName(dir.path()));
    }
};

const OwnTemporaryFolder folder;

}  // namespace
