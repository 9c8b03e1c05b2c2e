// Runs the test classes of the shell's shared controls (amount in words,
// data-aware edits, clock panel) in one process.

#include "testregistry.h"

#include <QApplication>
#include <QtTest>

namespace tst_amountinwords {
int runTestAmountInWords(int argc, char** argv);
}
namespace tst_dataawareedits {
int runTestDataAwareEdits(int argc, char** argv);
}

namespace tst_shellcontrols {

int runTests(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = tst_amountinwords::runTestAmountInWords(argc, argv);
    failed += tst_dataawareedits::runTestDataAwareEdits(argc, argv);
    return failed;
}

}  // namespace tst_shellcontrols

NORELSA_TEST_ENTRY(tst_shellcontrols, runTests)
