// The account card as the program opens it, with every window registered:
// the windows it opens for its account and what the card shows once they
// have closed.

#include "database.h"
#include "dataset.h"
#include "firma_girisi.h"
#include "invoiceparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "transaction.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace nor;
using nor::test::TestDatabase;

namespace {

const QString& kCompany = test::kTestCompany;

/// A fresh database with customer C1 (no movements), a TL-priced stock card
/// with 20 % VAT, the user's rights and the invoice window's parameters; the
/// opener as the program builds it.
struct Program {
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        QVariantHash card = test::noBalance();
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, card});
        QVariantHash stock{{QStringLiteral("birim"), QStringLiteral("Adet")},
                           {QStringLiteral("kdv"), 20},
                           {QStringLiteral("satisfiyati1"), 10},
                           {QStringLiteral("alisfiyati1"), 10}};
        stock.insert(test::openingStock(100));
        test::addStock(db, {QStringLiteral("STK1"), {}, kCompany, stock});
        for (const QString& module : {QStringLiteral("fatura"), QStringLiteral("cari")})
            test::grantRights(db, module, shell::Rights::full());
        QVERIFY(test::seedInvoiceParameters(db, messages));
        messages.shown.clear();
        shell::registerProgramWindows(opener, documents);
    }

    double ledgerBalance(const QString& code)
    {
        return Query::scalar(
                   db, tr,
                   QStringLiteral("select coalesce(sum(borc), 0) - coalesce(sum(alacak), 0) from cari_hareket "
                                  "where carikod = :c"),
                   {{QStringLiteral("c"), code}})
            .toDouble();
    }
};

/// Runs a drive on each window of its class that comes to the front while
/// the program runs its windows modally; pickers and input boxes on the way
/// are cancelled. Each window class has a timer of its own: a timer does not
/// fire again while its own drive runs a nested window.
class Driver {
public:
    template <class W>
    void on(std::function<void(W&)> drive)
    {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        QObject::connect(timer.get(), &QTimer::timeout, [this, drive] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<accounts::Tfrm_firmaadi_ara*>(modal) || qobject_cast<QInputDialog*>(modal)) {
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            auto* window = qobject_cast<W*>(modal);
            if (!window || m_driven.contains(window)) return;
            m_driven.append(window);
            drive(*window);
        });
        timer->start();
        m_timers.push_back(std::move(timer));
    }

private:
    std::vector<std::unique_ptr<QTimer>> m_timers;
    QList<QWidget*> m_driven;
};

/// Types into whatever has the focus, as a user at the keyboard: "\n" is Enter.
void type(const QString& keys)
{
    for (const QChar c : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (c == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, c.toLatin1(), Qt::NoModifier);
    }
}

QAction* commandOf(QWidget& window, const QString& text)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

}  // namespace

class TestAccountCardRoads : public QObject {
    Q_OBJECT
private slots:
    void cardShowsTheBalanceAnInvoiceItOpenedLeft();
};

void TestAccountCardRoads::cardShowsTheBalanceAnInvoiceItOpenedLeft()
{
    Program p;
    Driver driver;
    double before = -1;
    double after = -1;
    QString balanceColumn;
    driver.on<invoicing::Tfrm_fatura>([&](invoicing::Tfrm_fatura& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.controller().header().CARIKOD, QStringLiteral("C1"));
        w.cxGrid1->setFocus();
        w.cxGrid1->setCurrentCell(w.cxGrid1->rowCount() - 1, invoicing::Tfrm_fatura::ColStokKodu);
        type(QStringLiteral("STK1\n2\n10\n"));
        p.messages.answers = {true};
        QVERIFY(w.btn_kaydetClick());
        p.messages.answers = {false, false};
        w.close();
    });
    driver.on<accounts::Tfrm_firma_girisi>([&](accounts::Tfrm_firma_girisi& card) {
        Dataset& ds = card.dataset();
        QVERIFY(ds.locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        before = ds.value(QStringLiteral("BAKIYE")).toDouble();
        QAction* newInvoice = commandOf(card, QStringLiteral("Yeni Fatura"));
        QVERIFY(newInvoice && newInvoice->isEnabled());
        newInvoice->trigger();  // runs the invoice window to its close
        after = ds.value(QStringLiteral("BAKIYE")).toDouble();
        balanceColumn = ds.value(QStringLiteral("CARIKOD")).toString();
        card.close();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    // 2 × 10 and 20 % VAT on the account's side.
    QCOMPARE(p.ledgerBalance(QStringLiteral("C1")), 24.0);
    QCOMPARE(before, 0.0);
    QCOMPARE(balanceColumn, QStringLiteral("C1"));
    QCOMPARE(after, 24.0);
}

QTEST_MAIN(TestAccountCardRoads)
#include "tst_accountcardroads.moc"
