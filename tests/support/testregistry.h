#pragma once

// The test classes of a folder share one test program (tests/support, norelsa_test).
// A test file registers its class under the test's name, the name of the file's own
// namespace, after that namespace:
//
//     namespace tst_accounts {
//     class TestAccounts : public QObject { ... };
//     }  // namespace tst_accounts
//     NORELSA_TEST_MAIN(tst_accounts, TestAccounts)
//     #include "tst_accounts.moc"
//
// and the program runs the class its first argument names, with QtTest's own
// arguments after it ("tests_accounts tst_accounts -v2 someFunction"). Each class
// runs in a process of its own, as a program of its own would: the application it
// makes is the one QTEST_MAIN or QTEST_GUILESS_MAIN would make, and its name is the
// test's name.

#include <QApplication>
#include <QCoreApplication>
#include <QtTest>

namespace nor::test {

// A test's main: it makes its application and runs its class(es).
using TestMain = int (*)(int argc, char** argv);

// Adds a test to the program's list; true, for a static initializer.
bool registerTest(const char* name, TestMain main);

}  // namespace nor::test

#define NORELSA_TEST_MAIN_WITH_(name, TestClass, App)     \
    static int name##_main(int argc, char** argv)         \
    {                                                     \
        QTest::Internal::callInitMain<name::TestClass>(); \
        App app(argc, argv);                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);          \
        name::TestClass tc;                               \
        QTEST_SET_MAIN_SOURCE_PATH                        \
        return QTest::qExec(&tc, argc, argv);             \
    }                                                     \
    [[maybe_unused]] static const bool name##_registered = nor::test::registerTest(#name, name##_main);

// In place of QTEST_MAIN: the class runs under a QApplication.
#define NORELSA_TEST_MAIN(name, TestClass) NORELSA_TEST_MAIN_WITH_(name, TestClass, QApplication)
// In place of QTEST_GUILESS_MAIN: the class runs under a QCoreApplication.
#define NORELSA_TEST_GUILESS_MAIN(name, TestClass) NORELSA_TEST_MAIN_WITH_(name, TestClass, QCoreApplication)
// A test with a main of its own, name::function(argc, argv).
#define NORELSA_TEST_ENTRY(name, function) \
    [[maybe_unused]] static const bool name##_registered = nor::test::registerTest(#name, name::function);
