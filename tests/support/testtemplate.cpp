// Makes the full-schema database the tests copy, once for a whole test run
// (ctest's fixture "test_template"): the path to write is the one argument.
#include "testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) qFatal("usage: norelsa_testtemplate <database file>");
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    nor::test::TestDatabase::makeTemplate(path);
    return 0;
}
