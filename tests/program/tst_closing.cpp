// Closing a window that holds entry not yet saved, through every road a user
// has (Esc, the title bar's close box, "Kapat"): every registered window is
// opened through the program's own opener, a new record is started and typed
// into, and the close either asks (with "Hayır" first when "Evet" drops the
// entry) or refuses; it never drops what was typed without a word.

#include "documentlinegrid.h"
#include "documentwindow.h"
#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "moneycardwindow.h"
#include "moneywindow.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "recordframe.h"
#include "recordwindow.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_hizlisatis.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_closing {

using namespace nor;
using nor::test::TestDatabase;

namespace {

/// The opener as the program builds it, over a fresh database, for a user with every right;
/// its questions answered from a list, or shown in real message boxes.
template <class Answers>
struct ProgramWith {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    Answers messages;
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    ProgramWith()
    {
        shell::registerProgramWindows(opener, documents);
        QStringList keys;
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (!c.rightsKey.isEmpty()) keys << c.rightsKey;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) keys << opener.rightsKeyOf(w);
        keys.removeDuplicates();
        for (const QString& key : std::as_const(keys)) test::grantRights(t.db(), key, shell::Rights::full());
        // A bank account: the bank window starts a new row only for a company that has one.
        test::insertRow(
            t.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
            {{"SIRKETKODU", test::kTestCompany}, {"BANKAKODU", "B1"}, {"BANKAADI", "AKBANK"}, {"HESAPTURU", "TL"}});
        t.db().defaultTransaction().commitWrites();
    }
};
using Program = ProgramWith<RecordedMessages>;

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass)
            return shell::WindowRequest::command(c.id, windowClass);
    return shell::WindowRequest::to(windowClass);
}

/// Closes whatever modal dialog a window opens over itself (a new row's
/// picker): the walk looks at the window being closed, not at its pickers.
struct ModalCloser {
    QTimer timer;
    const QWidget* walked = nullptr;
    ModalCloser()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal != walked) modal->reject();
        });
        timer.start();
    }
};

/// "Yeni" as the window's own button runs it: the record frame's, the document cycle's, or the plain frame's.
bool startNew(shell::ModuleWindow& w)
{
    if (auto* document = qobject_cast<shell::DocumentWindow*>(&w)) return document->btn_yeniClick();
    if (auto* record = qobject_cast<shell::RecordWindow*>(&w)) return record->btn_yeniClick();
    return w.btn_yeniClick();
}

/// Types into the first box of the entry that takes typing, as a user would.
void typeSomething(shell::ModuleWindow& w)
{
    for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(&w) || !box->isEnabled() || box->isReadOnly()) continue;
        if (qobject_cast<QAbstractItemView*>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr))
            continue;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("555"));
        return;
    }
}

/// The three roads a user closes a window by.
const QList<std::pair<QString, std::function<void(shell::ModuleWindow&)>>> kRoads = {
    {QStringLiteral("Esc"), [](shell::ModuleWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    {QStringLiteral("title bar"), [](shell::ModuleWindow& w) { w.close(); }},
    {QStringLiteral("Kapat"), [](shell::ModuleWindow& w) { w.Kapat1->trigger(); }},
};

/// Whether the window's close refuses a row in entry instead of asking: the
/// movement windows of the money frame (not their card windows).
bool refusesRowInEntry(QObject& w)
{
    return qobject_cast<cashbank::MoneyWindow*>(&w) && !qobject_cast<cashbank::MoneyCardWindow*>(&w);
}

}  // namespace

class TestClosing : public QObject {
    Q_OBJECT
private slots:
    void everyWindowWithEntryAsksOrRefusesBeforeClosing();
    void answeringYesDropsTheEntryAndCloses();
    void theMoneyWindowsCloseOnceTheRowIsSavedOrCancelled_data();
    void theMoneyWindowsCloseOnceTheRowIsSavedOrCancelled();
    void escInALineCellLeavesTheCellNotTheWindow_data();
    void escInALineCellLeavesTheCellNotTheWindow();
    void leavingTheChangesOfADocumentDoesNotDefaultToYes();
    void escOnTheCloseQuestionKeepsTheDocument_data();
    void escOnTheCloseQuestionKeepsTheDocument();
    void enterOnAQuestionThatDropsEntryKeepsIt_data();
    void enterOnAQuestionThatDropsEntryKeepsIt();
    void theQuestionsThatDropEntryAreKnownByTheirWords_data();
    void theQuestionsThatDropEntryAreKnownByTheirWords();
};

// The cash and bank windows dropped a new row typed with an amount on every
// road; the progress-payment window lost its payment on Esc; no record window
// asked before its entry went.
void TestClosing::everyWindowWithEntryAsksOrRefusesBeforeClosing()
{
    Program p;
    QStringList failures;
    QStringList walked;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::ModuleWindow*>(&dialog);
        if (!w) return;
        closer.walked = w;
        const QString name = QString::fromLatin1(w->metaObject()->className());
        w->FormShow();
        w->show();
        QApplication::processEvents();
        if (!startNew(*w) || w->frame().isLocked()) {
            w->hide();
            return;
        }
        QApplication::processEvents();
        typeSomething(*w);
        walked << name;
        const bool document = qobject_cast<shell::DocumentWindow*>(w) != nullptr;
        for (const auto& [road, close] : kRoads) {
            p.messages.shown.clear();
            p.messages.askedNoFirst.clear();
            // "Hayır" to whatever the close asks: the entry stays.
            p.messages.answers = {false, false, false};
            close(*w);
            QApplication::processEvents();
            if (p.messages.shown.isEmpty()) {
                failures << QStringLiteral("%1: %2 closed it without a word").arg(name, road);
                break;
            }
            if (document) break;  // its own close question answered "Hayır" gives the new document up
            if (!w->isVisible()) {
                failures << QStringLiteral("%1: %2 closed it after \"Hayır\"").arg(name, road);
                break;
            }
            if (refusesRowInEntry(*w)) {
                if (!p.messages.shown.contains(shell::RecordFrame::kSaveFirst))
                    failures
                        << QStringLiteral("%1: %2 did not refuse: %3").arg(name, road, p.messages.shown.join(" | "));
            } else if (!p.messages.askedNoFirst.contains(shell::ModuleWindow::kCloseWithEntryQuestion)) {
                failures << QStringLiteral("%1: %2 did not ask with \"Hayır\" first: %3")
                                .arg(name, road, p.messages.shown.join(" | "));
            }
            if (w->frame().isLocked()) {
                failures << QStringLiteral("%1: %2 dropped the entry").arg(name, road);
                break;
            }
        }
        p.messages.answers.clear();
        w->hide();
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    for (const char* expected : {"nor::cashbank::Tfrm_kasa", "nor::cashbank::Tfrm_banka",
                                 "nor::contracts::Tfrm_hakedis", "nor::orders::Tfrm_irsaliye"})
        QVERIFY2(walked.contains(QString::fromLatin1(expected)), expected);
    for (const QString& f : std::as_const(failures)) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(failures.size())));
}

// "Evet" to the question closes the window and the entry goes with it, as the
// user chose; the window is locked again.
void TestClosing::answeringYesDropsTheEntryAndCloses()
{
    Program p;
    bool seen = false;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::RecordWindow*>(&dialog);
        QVERIFY(w);
        closer.walked = w;
        w->FormShow();
        w->show();
        QVERIFY(w->btn_yeniClick());
        typeSomething(*w);
        p.messages.answers = {true};
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(p.messages.askedNoFirst, QStringList{shell::ModuleWindow::kCloseWithEntryQuestion});
        QVERIFY(w->isRecordLocked());
        seen = true;
    });
    p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_hakedis")));
    QVERIFY(seen);
}

void TestClosing::theMoneyWindowsCloseOnceTheRowIsSavedOrCancelled_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("cash") << QStringLiteral("Tfrm_kasa");
    QTest::newRow("bank") << QStringLiteral("Tfrm_banka");
    QTest::newRow("cheque") << QStringLiteral("Tfrm_cekler");
    QTest::newRow("note") << QStringLiteral("Tfrm_senetler");
    QTest::newRow("payment plan") << QStringLiteral("Tfrm_odemeplani");
}

// The refusal holds until the row is cancelled; then the same close closes.
void TestClosing::theMoneyWindowsCloseOnceTheRowIsSavedOrCancelled()
{
    QFETCH(QString, window);
    Program p;
    bool seen = false;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<cashbank::MoneyWindow*>(&dialog);
        QVERIFY(w);
        closer.walked = w;
        w->FormShow();
        w->show();
        if (!w->btn_yeniClick()) return;
        typeSomething(*w);
        w->Kapat1->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(p.messages.last(), shell::RecordFrame::kSaveFirst);
        QVERIFY(w->isNewRecord());
        QVERIFY(w->btn_iptalClick());
        p.messages.shown.clear();
        w->Kapat1->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(p.messages.shown.isEmpty());
        seen = true;
    });
    p.opener.open(shell::WindowRequest::to(window));
    QVERIFY2(seen, qPrintable(p.messages.shown.join(QStringLiteral(" | "))));
}

void TestClosing::escInALineCellLeavesTheCellNotTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("invoice") << QStringLiteral("Tfrm_fatura");
    QTest::newRow("delivery note") << QStringLiteral("Tfrm_irsaliye");
    QTest::newRow("order") << QStringLiteral("Tfrm_siparis");
}

// Esc typed in a line's cell brought the save-and-close question: it leaves
// the cell first, and the window stays as it was.
void TestClosing::escInALineCellLeavesTheCellNotTheWindow()
{
    QFETCH(QString, window);
    Program p;
    bool seen = false;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::DocumentWindow*>(&dialog);
        QVERIFY(w);
        closer.walked = w;
        w->FormShow();
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(w->btn_yeniClick());
        QApplication::processEvents();
        auto* grid = w->findChild<shell::DocumentLineGrid*>();
        QVERIFY(grid);
        QVERIFY(grid->rowCount() > 0);
        const int code = grid->entryColumns().code;
        grid->setCurrentCell(0, code);
        grid->setFocus();
        grid->editItem(grid->item(0, code));
        QWidget* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY2(editor, "no cell editor opened");
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("AB"));
        p.messages.shown.clear();
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY2(p.messages.shown.isEmpty(), qPrintable(p.messages.shown.join(QStringLiteral(" | "))));
        QVERIFY(w->isVisible());
        QVERIFY(!w->frame().isLocked());
        seen = true;
        p.messages.answers = {false};
    });
    p.opener.open(shell::WindowRequest::to(window));
    QVERIFY(seen);
}

// "Değişikliklerden Vazgeç" drops what was typed: Enter and Esc answer "Hayır".
void TestClosing::leavingTheChangesOfADocumentDoesNotDefaultToYes()
{
    Program p;
    bool seen = false;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::DocumentWindow*>(&dialog);
        QVERIFY(w);
        closer.walked = w;
        w->FormShow();
        w->show();
        QVERIFY(w->btn_yeniClick());
        typeSomething(*w);
        p.messages.answers = {false};
        w->VazgecClick();
        QCOMPARE(p.messages.askedNoFirst.size(), 1);
        QVERIFY(!w->frame().isLocked());
        seen = true;
        p.messages.answers = {false};
    });
    p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_irsaliye")));
    QVERIFY(seen);
}

void TestClosing::escOnTheCloseQuestionKeepsTheDocument_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("invoice") << QStringLiteral("Tfrm_fatura");
    QTest::newRow("delivery note") << QStringLiteral("Tfrm_irsaliye");
    QTest::newRow("order") << QStringLiteral("Tfrm_siparis");
}

// Esc on "Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? " answered
// "Hayır": the window closed and the new invoice with its lines was deleted.
// Esc now keeps the window open with what was typed; "Hayır" still gives it up.
void TestClosing::escOnTheCloseQuestionKeepsTheDocument()
{
    QFETCH(QString, window);
    ProgramWith<DialogMessages> p;
    bool seen = false;
    ModalCloser closer;
    // Answers the close question shown in a real box: a key or the button of that caption.
    const auto answer = [](Qt::Key key, const QString& button) {
        QTimer::singleShot(0, [key, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (button.isEmpty()) {
                QTest::keyClick(box, key);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) b->click();
        });
    };
    p.opener.setShower([&](QDialog& dialog) {
        auto* w = qobject_cast<shell::DocumentWindow*>(&dialog);
        QVERIFY(w);
        closer.walked = w;
        w->FormShow();
        w->show();
        QVERIFY(w->btn_yeniClick());
        QApplication::processEvents();
        closer.timer.stop();
        typeSomething(*w);
        auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(typed);
        const QString entry = typed->text();
        QVERIFY(entry.contains(QStringLiteral("555")));
        for (const auto& [road, close] : kRoads) {
            answer(Qt::Key_Escape, {});
            close(*w);
            QApplication::processEvents();
            QVERIFY2(w->isVisible(), qPrintable(road));
            QVERIFY2(!w->frame().isLocked(), qPrintable(road));
            QCOMPARE(typed->text(), entry);
        }
        answer(Qt::Key_unknown, QStringLiteral("&Hayır"));
        w->Kapat1->trigger();
        QApplication::processEvents();
        QVERIFY(!w->isVisible());
        seen = true;
    });
    p.opener.open(shell::WindowRequest::to(window));
    QVERIFY(seen);
}

void TestClosing::enterOnAQuestionThatDropsEntryKeepsIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("invoice") << QStringLiteral("Tfrm_fatura");
    QTest::newRow("delivery note") << QStringLiteral("Tfrm_irsaliye");
    QTest::newRow("quick sale") << QStringLiteral("Tfrm_hizlisatis");
}

// "İptal" on a new delivery note asked "Bu Yeni İrsaliye Kaydından Vazgeçmek
// İstiyormusunuz ? " with "Evet" as the default, so Enter threw the typed note
// away. Every question whose "Evet" gives up the entry answers "Hayır" to
// Enter, shown in a real box over the real window.
void TestClosing::enterOnAQuestionThatDropsEntryKeepsIt()
{
    QFETCH(QString, window);
    ProgramWith<DialogMessages> p;
    bool seen = false;
    QString asked;
    ModalCloser closer;
    const auto pressEnter = [&asked] {
        QTimer::singleShot(0, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    p.opener.setShower([&](QDialog& dialog) {
        closer.walked = &dialog;
        if (auto* counter = qobject_cast<invoicing::Tfrm_hizlisatis*>(&dialog)) {
            counter->FormShow();
            counter->show();
            QVERIFY(counter->Yeni1Click());
            QApplication::processEvents();
            closer.timer.stop();
            counter->edt_aciklama->setFocus();
            QTest::keyClicks(counter->edt_aciklama, QStringLiteral("555"));
            pressEnter();
            counter->btn_iptalClick();
            QApplication::processEvents();
            QVERIFY2(!counter->isLocked(), qPrintable(asked));
            QCOMPARE(counter->edt_aciklama->text(), QStringLiteral("555"));
        } else {
            auto* w = qobject_cast<shell::DocumentWindow*>(&dialog);
            QVERIFY(w);
            w->FormShow();
            w->show();
            QVERIFY(w->btn_yeniClick());
            QApplication::processEvents();
            closer.timer.stop();
            typeSomething(*w);
            auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(typed);
            const QString entry = typed->text();
            pressEnter();
            w->btn_iptalClick();
            QApplication::processEvents();
            QVERIFY2(!w->frame().isLocked(), qPrintable(asked));
            QCOMPARE(typed->text(), entry);
        }
        QVERIFY2(asked.contains(QStringLiteral("Vazgeçmek")), qPrintable(asked));
        seen = true;
        dialog.hide();
    });
    p.opener.open(shell::WindowRequest::to(window));
    QVERIFY(seen);
}

void TestClosing::theQuestionsThatDropEntryAreKnownByTheirWords_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("drops");
    QTest::newRow("abandon new") << QStringLiteral("Bu Yeni İrsaliye Kaydından Vazgeçmek İstiyormusunuz ? ") << true;
    QTest::newRow("cancel old") << QStringLiteral("Bu Eski İrsaliyeyi İPTAL Etmek İstiyormusunuz ? ") << true;
    QTest::newRow("cancel lower") << QStringLiteral("Bu Fatura Bilgilerini İPTAL etmek İstiyormusunuz ? ") << true;
    QTest::newRow("delete") << QStringLiteral("Bu  Kaydı Silmek İstiyormusunuz ? ") << true;
    QTest::newRow("delete lower") << QStringLiteral("Silmek istiyormusunuz ?") << true;
    QTest::newRow("be deleted") << QStringLiteral("Kayıt silinsin mi ?") << true;
    QTest::newRow("will be deleted") << QStringLiteral("Seçili Şantiye Hareketi Silinecek. Emin misiniz ? ") << true;
    QTest::newRow("invoiced") << QStringLiteral("Fat.Kesildi mi ?") << false;
    QTest::newRow("invoiced again")
        << QStringLiteral(
               "Bu Rezervasyonun Faturası Daha Önceden Kesilmiş. Tekrardan Faturalaştırmak İstiyormusunuz ? ")
        << false;
    QTest::newRow("save") << QStringLiteral("Bu Yeni İrsaliyeyi Kaydetmek İstiyormusunuz ? ") << false;
}

// The shared question box takes its default from the words of the question:
// a delete, a cancel or a giving-up answers "Hayır" to Enter, others "Evet".
void TestClosing::theQuestionsThatDropEntryAreKnownByTheirWords()
{
    QFETCH(QString, question);
    QFETCH(bool, drops);
    QCOMPARE(questionDropsEntry(question), drops);
    DialogMessages messages;
    QString pressed;
    QTimer::singleShot(0, [&pressed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        pressed = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(messages.question(question), !drops);
    QCOMPARE(pressed, drops ? QStringLiteral("&Hayır") : QStringLiteral("&Evet"));
}

}  // namespace tst_closing

NORELSA_TEST_MAIN(tst_closing, TestClosing)

#include "tst_closing.moc"
