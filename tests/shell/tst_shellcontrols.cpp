// Runs the test classes of the shell's shared controls (amount in words,
// data-aware edits, clock panel) in one executable.

#include <QApplication>
#include <QtTest>

int runTestAmountInWords(int argc, char** argv);
int runTestDataAwareEdits(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = runTestAmountInWords(argc, argv);
    failed += runTestDataAwareEdits(argc, argv);
    return failed;
}
