// What a user types into the document windows (the invoice, the delivery
// note, the order, the quick-sale counter), opened through the program's
// opener: every date form the invoice window reads is read the same by the
// order and note windows; a number typed with letters is refused with a
// message in every line grid and header number box, the document left as it
// was; a line typed with the keyboard walks the same cells in every grid; and
// a header text box takes no more characters than its column holds.

#include "accountwindows.h"
#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "invoicewindows.h"
#include "messages.h"
#include "moduleopener.h"
#include "opendocuments.h"
#include "orderwindows.h"
#include "query.h"
#include "requests/invoicerequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_hizlisatis.h"
#include "tfrm_irsaliye.h"
#include "tfrm_siparis.h"
#include "tfrm_stokadi_arama.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <variant>

namespace tst_documententry {

using namespace nor;
using nor::shell::Rights;
using nor::test::TestDatabase;

namespace {

const QString kCompany = QStringLiteral("01");

template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

struct Program {
    TestDatabase t;
    Database& db = t.db();
    shell::Session session{db, test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    shell::ModuleOpener opener{session, messages};
    stock::OpenDocuments documents;

    Program()
    {
        accounts::registerAccountWindows(opener);
        invoicing::registerInvoiceWindows(opener, documents);
        invoicing::registerQuickSaleWindows(opener);
        orders::registerOrderWindows(opener, documents);
        for (const char* module : {"siparis", "irsaliye", "fatura", "hizlisatis"})
            test::grantRights(db, QString::fromLatin1(module), Rights::full());
        QVariantHash account{{QStringLiteral("musteritipi"), QStringLiteral("ALICI")},
                             {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        account.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, account});
        QVariantHash card = test::openingStock(100);
        card.insert(QStringLiteral("satisfiyati1"), 2.5);
        card.insert(QStringLiteral("kdv"), 20);
        test::addStock(db, {QStringLiteral("S1"), QStringLiteral("Vida"), kCompany, card});
    }

    /// A new sales invoice for C1, open in the invoice window, handed to `step`.
    void onNewInvoice(const std::function<void(invoicing::Tfrm_fatura&)>& step)
    {
        invoicing::InvoiceWindowRequest request;
        request.newInvoiceKind = QStringLiteral("SATIŞ FATURASI");
        request.startNew = true;
        request.carikod = QStringLiteral("C1");
        // The account picker shows only when it cannot take the account at once.
        std::function<void()> nextModal;
        nextModal = [&] {
            QTimer::singleShot(0, qApp, [&] {
                QWidget* shown = nullptr;
                QTRY_VERIFY((shown = QApplication::activeModalWidget()) &&
                            (qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown) ||
                             qobject_cast<invoicing::Tfrm_fatura*>(shown)));
                if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown)) {
                    picker->accept();
                    nextModal();
                    return;
                }
                auto& invoice = *qobject_cast<invoicing::Tfrm_fatura*>(shown);
                QVERIFY(invoice.controller().isOpenForEntry());
                step(invoice);
                // Nothing of it is kept.
                messages.answers = {false};
                invoice.close();
            });
        };
        nextModal();
        QCOMPARE(opener.open(request), shell::ModuleOpener::Outcome::Opened);
    }

    /// A new document in the order or note window, opened from the menu, handed to `step`.
    template <typename W>
    void onNew(const QString& menu, const std::function<void(W&)>& step)
    {
        whenShown<W>([&](W& w) {
            whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
            QVERIFY(w.btn_yeniClick());
            step(w);
            messages.answers = {false};
            w.close();
        });
        QCOMPARE(opener.open(menu), shell::ModuleOpener::Outcome::Opened);
    }
};

/// The date forms a user types, and what each must not be read as.
const QStringList kDateForms{QStringLiteral("1.2.2026"),   QStringLiteral("01022026"),   QStringLiteral("1/2/2026"),
                             QStringLiteral("1.2"),        QStringLiteral("01.02.2026"), QStringLiteral("1-2-26"),
                             QStringLiteral("15/01/2027"), QStringLiteral("1512027"),    QStringLiteral("122026")};
const QStringList kNoDates{QStringLiteral("31.02.2026"), QStringLiteral("1.2.x"), QStringLiteral("bugün")};

/// The characters the database holds in `table`.`column`.
int fieldLength(Database& db, const QString& table, const QString& column)
{
    Query q(db, db.defaultTransaction());
    q.prepare(
        QStringLiteral("select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f on "
                       "f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = :t and "
                       "rf.rdb$field_name = :c"));
    q.bind(QStringLiteral("t"), table);
    q.bind(QStringLiteral("c"), column);
    q.execute();
    return q.next() ? q.value(0).toInt() : -1;
}

/// Types `text` into a header box and leaves it.
void leave(QLineEdit* box, const QString& text, const std::function<void()>& exit)
{
    box->setText(text);
    exit();
}

/// A key a user presses: a text typed one key at a time, or a key such as Enter or an arrow.
using Press = std::variant<QString, Qt::Key>;

/// Presses `presses` on whatever has the focus, as a keyboard does, and
/// returns where the focus went outside `grid` on the way.
QStringList pressKeys(QTableWidget* grid, const QList<Press>& presses)
{
    QStringList strayed;
    const auto press = [&](const std::function<void(QWidget*)>& key) {
        if (QWidget* focus = QApplication::focusWidget()) key(focus);
        QWidget* now = QApplication::focusWidget();
        if (now != grid && !grid->isAncestorOf(now))
            strayed << (now ? now->objectName() + QLatin1Char(' ') + QString::fromLatin1(now->metaObject()->className())
                            : QStringLiteral("none"));
    };
    for (const Press& p : presses) {
        if (const auto* text = std::get_if<QString>(&p)) {
            for (const QChar c : *text) press([c](QWidget* w) { QTest::keyClick(w, c.toLatin1()); });
        } else {
            press([key = std::get<Qt::Key>(p)](QWidget* w) { QTest::keyClick(w, key); });
        }
        // What a key leaves for the event loop (and what that leaves in turn)
        // is done before the next key, as between a user's keys.
        for (int round = 0; round < 3; ++round) QApplication::processEvents();
    }
    return strayed;
}

/// Closes, and names, every dialog that opens over `window` while it lives.
struct StrayDialogs {
    QTimer timer;
    QStringList opened;
    explicit StrayDialogs(const QWidget* window)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, window] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || modal == window) return;
            opened << QString::fromLatin1(modal->metaObject()->className());
            modal->reject();
        });
        timer.start();
    }
};

}  // namespace

class TestDocumentEntry : public QObject {
    Q_OBJECT
private slots:
    void typedDates_orderAndNoteReadEveryFormTheInvoiceReads();
    void lettersInANumber_areRefusedWithAMessageInEveryDocumentGrid();
    void keyboardLine_walksCodeQuantityPriceInEveryDocumentGrid();
    void wholeDocument_typedWithoutTheMouseInEveryDocumentGrid();
    void enterThroughTheHeader_neverPressesAPickerButtonNorChangesTheAccount();
    void pickedStock_leavesTheCursorOnItsQuantityInEveryDocumentGrid();
    void lineRates_showTwoDecimalsOnEveryRowOfTheInvoice();
    void headerTextBoxes_takeNoMoreThanTheirColumnHolds();
};

void TestDocumentEntry::typedDates_orderAndNoteReadEveryFormTheInvoiceReads()
{
    Program p;
    // What the invoice window reads of each form is the reference.
    QList<QDate> invoiceRead;
    p.onNewInvoice([&](invoicing::Tfrm_fatura& w) {
        for (const QString& form : kDateForms) {
            leave(w.edt_faturatarihi, form, [&w] { w.edt_faturatarihiEditingFinished(); });
            invoiceRead << w.controller().header().FATURATARIHI.date();
        }
    });
    QCOMPARE(invoiceRead.size(), kDateForms.size());
    QCOMPARE(invoiceRead.at(0), QDate(2026, 2, 1));
    QCOMPARE(invoiceRead.at(3), QDate(QDate::currentDate().year(), 2, 1));
    for (const QDate& d : invoiceRead) QVERIFY(d.isValid());

    QList<QDate> orderRead;
    QStringList orderRefusals;
    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        for (const QString& form : kDateForms) {
            leave(w.edt_siparistarihi, form, [&w] { w.headerEdited(); });
            orderRead << w.controller().header().SIPARISTARIHI.date();
        }
        // A text that is no date is refused at its box: the box keeps it, the order its date.
        const QDate kept = w.controller().header().SIPARISTARIHI.date();
        for (const QString& typed : kNoDates) {
            p.messages.shown.clear();
            leave(w.edt_siparistarihi, typed, [&w] { w.headerEdited(); });
            orderRefusals << p.messages.shown;
            QCOMPARE(w.edt_siparistarihi->text(), typed);
            QCOMPARE(w.controller().header().SIPARISTARIHI.date(), kept);
        }
    });
    QCOMPARE(orderRead, invoiceRead);
    QCOMPARE(orderRefusals, QStringList(kNoDates.size(), displayformat::kInvalidDate));

    QList<QDate> noteRead;
    QStringList noteRefusals;
    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        for (const QString& form : kDateForms) {
            leave(w.edt_irsaliyetarihi, form, [&w] { w.headerEdited(); });
            noteRead << w.controller().header().IRSALIYETARIHI.date();
        }
        const QDate kept = w.controller().header().IRSALIYETARIHI.date();
        for (const QString& typed : kNoDates) {
            p.messages.shown.clear();
            leave(w.edt_irsaliyetarihi, typed, [&w] { w.headerEdited(); });
            noteRefusals << p.messages.shown;
            QCOMPARE(w.edt_irsaliyetarihi->text(), typed);
            QCOMPARE(w.controller().header().IRSALIYETARIHI.date(), kept);
        }
    });
    QCOMPARE(noteRead, invoiceRead);
    QCOMPARE(noteRefusals, QStringList(kNoDates.size(), displayformat::kInvalidDate));
}

void TestDocumentEntry::lettersInANumber_areRefusedWithAMessageInEveryDocumentGrid()
{
    Program p;
    // Each grid's number cells and header number box, typed "1O" (a letter O
    // for a zero): one message each, nothing of the document changed.
    QStringList refused;
    const auto typeLetters = [&](QTableWidget* grid, int column, const std::function<QString()>& document) {
        const QString before = document();
        p.messages.shown.clear();
        grid->item(0, column)->setText(QStringLiteral("1O"));
        refused << QStringLiteral("%1:%2").arg(column).arg(p.messages.shown.join(QLatin1Char('|')));
        QCOMPARE(document(), before);
    };

    p.onNewInvoice([&](invoicing::Tfrm_fatura& w) {
        using W = invoicing::Tfrm_fatura;
        w.cxGrid1->item(0, W::ColStokKodu)->setText(QStringLiteral("S1"));
        QCOMPARE(w.controller().invoice().lines.size(), 1);
        const auto line = [&w] {
            const invoicing::InvoiceLine& l = w.controller().invoice().lines.at(0);
            return QStringLiteral("%1/%2/%3/%4/%5")
                .arg(l.MIKTAR)
                .arg(l.TUTAR)
                .arg(l.ISKONTOORANI)
                .arg(l.KDVORANI)
                .arg(w.controller().header().GENELTOPLAM);
        };
        for (const int column : {W::ColMiktar, W::ColTutar, W::ColIskonto1, W::ColIskonto2, W::ColKdv})
            typeLetters(w.cxGrid1, column, line);
    });

    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        using W = orders::Tfrm_siparis;
        w.cxGrid1->item(0, W::ColStokKodu)->setText(QStringLiteral("S1"));
        QCOMPARE(w.controller().order().lines.size(), 1);
        const auto order = [&w] {
            const orders::OrderLine& l = w.controller().order().lines.at(0);
            return QStringLiteral("%1/%2/%3/%4/%5/%6")
                .arg(l.MIKTAR)
                .arg(l.TUTAR)
                .arg(l.ISKONTOORANI)
                .arg(l.KDVORANI)
                .arg(w.controller().header().ISKONTO1)
                .arg(w.controller().header().GENELTOPLAM);
        };
        for (const int column : {W::ColMiktar, W::ColTutar, W::ColIskonto1, W::ColKdv})
            typeLetters(w.cxGrid1, column, order);
        // The header's discount box.
        p.messages.shown.clear();
        const QString before = order();
        leave(w.edt_iskonto1, QStringLiteral("1O"), [&w] { w.headerEdited(); });
        QCOMPARE(p.messages.shown, QStringList{displayformat::kInvalidNumber});
        QCOMPARE(order(), before);
    });

    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        using W = orders::Tfrm_irsaliye;
        w.cxGrid1->item(0, W::ColStokKodu)->setText(QStringLiteral("S1"));
        QCOMPARE(w.controller().note().lines.size(), 1);
        const auto note = [&w] {
            const orders::DeliveryNoteLine& l = w.controller().note().lines.at(0);
            return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                .arg(l.MIKTAR)
                .arg(l.TUTAR)
                .arg(l.DOVIZKURU)
                .arg(l.ISKONTOORANI)
                .arg(l.ISKONTOORANI2)
                .arg(l.KDVORANI)
                .arg(w.controller().header().ISKONTO1)
                .arg(w.controller().header().GENELTOPLAM);
        };
        for (const int column : {W::ColMiktar, W::ColTutar, W::ColDovizKuru, W::ColIskonto1, W::ColIskonto2, W::ColKdv})
            typeLetters(w.cxGrid1, column, note);
        p.messages.shown.clear();
        const QString before = note();
        leave(w.edt_iskonto1, QStringLiteral("1O"), [&w] { w.headerEdited(); });
        QCOMPARE(p.messages.shown, QStringList{displayformat::kInvalidNumber});
        QCOMPARE(note(), before);
    });

    // The counter's grid, its discount box and its "Adet Ekle" quantity.
    whenShown<invoicing::Tfrm_hizlisatis>([&](invoicing::Tfrm_hizlisatis& w) {
        using W = invoicing::Tfrm_hizlisatis;
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        QVERIFY(w.Yeni1Click());
        w.grid->item(0, W::ColStokNo)->setText(QStringLiteral("S1"));
        QTRY_COMPARE(w.sale().lines().size(), 1);
        const auto sale = [&w] {
            const invoicing::InvoiceLine& l = w.sale().lines().at(0);
            return QStringLiteral("%1/%2/%3/%4/%5")
                .arg(l.MIKTAR)
                .arg(l.TUTAR)
                .arg(l.ISKONTOORANI)
                .arg(l.KDVORANI)
                .arg(w.sale().header().GENELTOPLAM);
        };
        for (const int column : {W::ColMiktar, W::ColFiyat, W::ColIskonto, W::ColKdv})
            typeLetters(w.grid, column, sale);
        for (QLineEdit* box : {w.edt_iskonto, w.edt_adet}) {
            p.messages.shown.clear();
            const QString before = sale();
            box->setText(QStringLiteral("1O"));
            if (box == w.edt_iskonto) {
                emit box->editingFinished();
            } else {
                w.edt_barkod->setText(QStringLiteral("8690001"));
                (void)w.barkodbul();
            }
            QCOMPARE(p.messages.shown, QStringList{displayformat::kInvalidNumber});
            QCOMPARE(sale(), before);
        }
        p.messages.answers = {false};
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Hızlı Satış")), shell::ModuleOpener::Outcome::Opened);

    // Every cell typed said so, once: 5 invoice, 4 order, 6 note and 4 counter cells.
    QCOMPARE(refused.size(), 19);
    for (const QString& r : refused)
        QVERIFY2(r.endsWith(QLatin1Char(':') + displayformat::kInvalidNumber), qPrintable(r));
}

void TestDocumentEntry::keyboardLine_walksCodeQuantityPriceInEveryDocumentGrid()
{
    Program p;
    // Typed as a user types: the code, Enter, the quantity, Enter, the
    // price, Enter; the entry then waits on the next line's code.
    const auto typeLine = [](QTableWidget* grid, int codeColumn) {
        QWidget* window = grid->window();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
        grid->setFocus();
        grid->setCurrentCell(grid->rowCount() - 1, codeColumn);
        for (const QChar c : QStringLiteral("S1\n3\n4,5\n")) {
            QWidget* focus = QApplication::focusWidget();
            if (c == QLatin1Char('\n'))
                QTest::keyClick(focus, Qt::Key_Return);
            else
                QTest::keyClick(focus, c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return std::pair{grid->currentRow(), grid->currentColumn()};
    };
    QList<std::pair<int, int>> landed;
    QStringList lines;
    p.onNewInvoice([&](invoicing::Tfrm_fatura& w) {
        landed << typeLine(w.cxGrid1, invoicing::Tfrm_fatura::ColStokKodu);
        const invoicing::InvoiceLine& l = w.controller().invoice().lines.at(0);
        lines << QStringLiteral("%1 %2 %3").arg(l.STOKKODU).arg(l.MIKTAR).arg(l.TUTAR);
    });
    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        landed << typeLine(w.cxGrid1, orders::Tfrm_siparis::ColStokKodu);
        const orders::OrderLine& l = w.controller().order().lines.at(0);
        lines << QStringLiteral("%1 %2 %3").arg(l.STOKKODU).arg(l.MIKTAR).arg(l.TUTAR);
    });
    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        landed << typeLine(w.cxGrid1, orders::Tfrm_irsaliye::ColStokKodu);
        const orders::DeliveryNoteLine& l = w.controller().note().lines.at(0);
        lines << QStringLiteral("%1 %2 %3").arg(l.STOKKODU).arg(l.MIKTAR).arg(l.TUTAR);
    });
    QCOMPARE(lines, QStringList(3, QStringLiteral("S1 3 4.5")));
    // The code column of the empty line after the one typed.
    QCOMPARE(landed, (QList<std::pair<int, int>>{{1, invoicing::Tfrm_fatura::ColStokKodu},
                                                 {1, orders::Tfrm_siparis::ColStokKodu},
                                                 {1, orders::Tfrm_irsaliye::ColStokKodu}}));
}

// A whole document typed without the mouse: two lines by code, quantity and
// price, then the first line's quantity changed by going up to it and typing
// over it (no F2, no click). The focus never leaves the grid, no picker opens
// (Enter after a code once went to the account's "…", the next Enter opened
// the account picker) and the lines hold what was typed.
void TestDocumentEntry::wholeDocument_typedWithoutTheMouseInEveryDocumentGrid()
{
    Program p;
    QVariantHash second = test::openingStock(100);
    second.insert(QStringLiteral("satisfiyati1"), 1.25);
    second.insert(QStringLiteral("kdv"), 20);
    test::addStock(p.db, {QStringLiteral("S2"), QStringLiteral("Somun"), kCompany, second});

    // Code, quantity and price walk on Enter; Esc leaves the open cell as it is.
    const QList<Press> document{
        QStringLiteral("S1"), Qt::Key_Return,       QStringLiteral("2"), Qt::Key_Return,      QStringLiteral("4,5"),
        Qt::Key_Return,       QStringLiteral("S2"), Qt::Key_Return,      QStringLiteral("3"), Qt::Key_Return,
        Qt::Key_Return,       Qt::Key_Escape,       Qt::Key_Up,          Qt::Key_Up,          Qt::Key_Right,
        Qt::Key_Right,        QStringLiteral("7"),  Qt::Key_Return,      Qt::Key_Escape};
    const auto typeDocument = [&](QTableWidget* grid, int codeColumn) {
        QWidget* window = grid->window();
        StrayDialogs dialogs(window);
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
        grid->setFocus();
        grid->setCurrentCell(grid->rowCount() - 1, codeColumn);
        QStringList faults = pressKeys(grid, document);
        for (const QString& d : std::as_const(dialogs.opened)) faults << QStringLiteral("opened ") + d;
        return faults;
    };
    const auto text = [](const QString& code, double quantity, double price) {
        return QStringLiteral("%1 %2 %3").arg(code).arg(quantity).arg(price);
    };
    const QStringList expected{QStringLiteral("S1 7 4.5"), QStringLiteral("S2 3 1.25")};

    p.onNewInvoice([&](invoicing::Tfrm_fatura& w) {
        QCOMPARE(typeDocument(w.cxGrid1, invoicing::Tfrm_fatura::ColStokKodu), QStringList());
        QStringList lines;
        for (const invoicing::InvoiceLine& l : w.controller().invoice().lines)
            lines << text(l.STOKKODU, l.MIKTAR, l.TUTAR);
        QCOMPARE(lines, expected);
    });
    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        QCOMPARE(typeDocument(w.cxGrid1, orders::Tfrm_siparis::ColStokKodu), QStringList());
        QStringList lines;
        for (const orders::OrderLine& l : w.controller().order().lines) lines << text(l.STOKKODU, l.MIKTAR, l.TUTAR);
        QCOMPARE(lines, expected);
    });
    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        QCOMPARE(typeDocument(w.cxGrid1, orders::Tfrm_irsaliye::ColStokKodu), QStringList());
        QStringList lines;
        for (const orders::DeliveryNoteLine& l : w.controller().note().lines)
            lines << text(l.STOKKODU, l.MIKTAR, l.TUTAR);
        QCOMPARE(lines, expected);
    });

    // The counter takes one code after another (a scanner's way); the
    // quantity and the price are typed over where they stand.
    QStringList counterFaults{QStringLiteral("not opened")};
    QStringList counterLines;
    whenShown<invoicing::Tfrm_hizlisatis>([&](invoicing::Tfrm_hizlisatis& w) {
        using W = invoicing::Tfrm_hizlisatis;
        whenShown<accounts::Tfrm_firmaadi_ara>([](accounts::Tfrm_firmaadi_ara& picker) { picker.accept(); });
        if (w.Yeni1Click()) {
            StrayDialogs dialogs(&w);
            w.activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
            w.grid->setFocus();
            w.grid->setCurrentCell(w.grid->rowCount() - 1, W::ColStokNo);
            counterFaults = pressKeys(
                w.grid, {QStringLiteral("S1"), Qt::Key_Return, QStringLiteral("S2"), Qt::Key_Return, Qt::Key_Up,
                         Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, QStringLiteral("7"), Qt::Key_Return, Qt::Key_Right,
                         Qt::Key_Right, QStringLiteral("4,5"), Qt::Key_Return});
            for (const QString& d : std::as_const(dialogs.opened)) counterFaults << QStringLiteral("opened ") + d;
            for (const invoicing::InvoiceLine& l : w.sale().lines())
                counterLines << text(l.STOKKODU, l.MIKTAR, l.TUTAR);
        }
        p.messages.answers = {false};
        w.close();
    });
    QCOMPARE(p.opener.open(QStringLiteral("[Sektörel]/Hızlı Satış")), shell::ModuleOpener::Outcome::Opened);
    QCOMPARE(counterFaults, QStringList());
    QCOMPARE(counterLines, (QStringList{QStringLiteral("S1 7 4.5"), QStringLiteral("S2 1 1.25")}));
}

// Enter walked from "İrsaliye No" onto the account's "…", the next Enter
// opened the account picker on its first card and the one after put that
// card on the note. Enter goes from box to box and presses no button.
void TestDocumentEntry::enterThroughTheHeader_neverPressesAPickerButtonNorChangesTheAccount()
{
    Program p;
    // Another account the picker would list first.
    QVariantHash account{{QStringLiteral("musteritipi"), QStringLiteral("ALICI")},
                         {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
    account.insert(test::noBalance());
    test::addAccount(p.db, {QStringLiteral("A0"), QStringLiteral("Başka Müşteri"), kCompany, account});
    const auto walk = [](QWidget* first) {
        QWidget* window = first->window();
        StrayDialogs dialogs(window);
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
        first->setFocus();
        // Enter from box to box until the lines take the entry (their own keys are tested above).
        QStringList buttons;
        for (int i = 0; i < 60; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || qobject_cast<QAbstractItemView*>(focus) ||
                qobject_cast<QAbstractItemView*>(focus->parentWidget()))
                break;
            QTest::keyClick(focus, Qt::Key_Return);
            QApplication::processEvents();
            // A tick box is a box to walk through; a push button is not.
            if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget())) buttons << b->text();
        }
        // A "…" that has had the focus (a click, a pick) is neither pressed by
        // Enter nor left as the dialog's default for the next Enter to press.
        for (QPushButton* picker : window->findChildren<QPushButton*>()) {
            if (picker->text() != QLatin1String("...") || !picker->isVisible() || !picker->isEnabled()) continue;
            picker->setFocus();
            QTest::keyClick(picker, Qt::Key_Return);
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        QStringList faults = dialogs.opened;
        for (const QString& b : std::as_const(buttons)) faults << QStringLiteral("on button ") + b;
        faults.removeDuplicates();
        return faults;
    };
    // The account chosen when the document was started, and the one it has after the walk.
    QStringList accounts;
    const auto check = [&](QWidget* first, const std::function<QString()>& account) {
        const QString chosen = account();
        const QStringList faults = walk(first);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(" / "))));
        accounts << chosen + QStringLiteral(" → ") + account();
    };
    p.onNewInvoice(
        [&](invoicing::Tfrm_fatura& w) { check(w.edt_faturano, [&w] { return w.controller().header().CARIKOD; }); });
    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        check(w.edt_siparisno, [&w] { return w.controller().header().CARIKOD; });
    });
    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        check(w.edt_irsaliyeno, [&w] { return w.controller().header().CARIKOD; });
    });
    QCOMPARE(accounts.size(), 3);
    for (const QString& a : std::as_const(accounts))
        QVERIFY2(a.section(QStringLiteral(" → "), 0, 0) == a.section(QStringLiteral(" → "), 1), qPrintable(a));
}

// F10 EKMEK, F10 KITAP left the cursor on line 1, and the quantity typed
// next changed line 1. After a pick the cursor is on the picked line's quantity.
void TestDocumentEntry::pickedStock_leavesTheCursorOnItsQuantityInEveryDocumentGrid()
{
    Program p;
    QVariantHash second = test::openingStock(100);
    second.insert(QStringLiteral("satisfiyati1"), 1.25);
    second.insert(QStringLiteral("kdv"), 20);
    test::addStock(p.db, {QStringLiteral("S2"), QStringLiteral("Somun"), kCompany, second});
    // Picks S1, then S2, by name (F10), and types a quantity.
    const auto pickTwoAndType = [](auto& w, QTableWidget* grid) {
        w.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        for (const QString& code : {QStringLiteral("S1"), QStringLiteral("S2")}) {
            whenShown<stock::Tfrm_stokadi_arama>([code](stock::Tfrm_stokadi_arama& picker) {
                QVERIFY(picker.t_stok().locate(QStringLiteral("STOKNO"), code));
                picker.accept();
            });
            w.action(QStringLiteral("MalzemeAdArama1"))->trigger();
        }
        // The picker gone, the window is the active one again.
        w.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        if (QWidget* focus = QApplication::focusWidget(); focus != grid)
            return QStringLiteral("the focus is on %1 %2")
                .arg(focus ? focus->objectName() : QStringLiteral("nothing"),
                     focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
        const QString cell = QStringLiteral("%1:%2").arg(grid->currentRow()).arg(grid->currentColumn());
        for (const QChar c : QStringLiteral("17")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return cell;
    };
    const auto text = [](const QString& code, double quantity) {
        return QStringLiteral("%1 %2").arg(code).arg(quantity);
    };
    const QStringList expected{QStringLiteral("S1 1"), QStringLiteral("S2 17")};

    p.onNewInvoice([&](invoicing::Tfrm_fatura& w) {
        using W = invoicing::Tfrm_fatura;
        QCOMPARE(pickTwoAndType(w, w.cxGrid1), QStringLiteral("1:%1").arg(W::ColMiktar));
        QStringList lines;
        for (const invoicing::InvoiceLine& l : w.controller().invoice().lines) lines << text(l.STOKKODU, l.MIKTAR);
        QCOMPARE(lines, expected);
    });
    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        QCOMPARE(pickTwoAndType(w, w.cxGrid1), QStringLiteral("1:%1").arg(orders::Tfrm_siparis::ColMiktar));
        QStringList lines;
        for (const orders::OrderLine& l : w.controller().order().lines) lines << text(l.STOKKODU, l.MIKTAR);
        QCOMPARE(lines, expected);
    });
    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        QCOMPARE(pickTwoAndType(w, w.cxGrid1), QStringLiteral("1:%1").arg(orders::Tfrm_irsaliye::ColMiktar));
        QStringList lines;
        for (const orders::DeliveryNoteLine& l : w.controller().note().lines) lines << text(l.STOKKODU, l.MIKTAR);
        QCOMPARE(lines, expected);
    });
}

// A column of rates showed "42" beside "42,5".
void TestDocumentEntry::lineRates_showTwoDecimalsOnEveryRowOfTheInvoice()
{
    Program p;
    QStringList shown;
    p.onNewInvoice([&](invoicing::Tfrm_fatura& w) {
        using W = invoicing::Tfrm_fatura;
        for (const QString& rate : {QStringLiteral("42"), QStringLiteral("42,5")}) {
            const int row = w.cxGrid1->rowCount() - 1;
            w.cxGrid1->item(row, W::ColStokKodu)->setText(QStringLiteral("S1"));
            w.cxGrid1->item(row, W::ColIskonto1)->setText(rate);
        }
        for (int row = 0; row < 2; ++row) shown << w.cxGrid1->item(row, W::ColIskonto1)->text();
    });
    QCOMPARE(shown, (QStringList{QStringLiteral("42,00"), QStringLiteral("42,50")}));
}

void TestDocumentEntry::headerTextBoxes_takeNoMoreThanTheirColumnHolds()
{
    Program p;
    // Each box with the column it is saved into; a date box takes "dd.MM.yyyy".
    QStringList found;
    const auto compare = [&](const QString& table, const QList<std::pair<QLineEdit*, const char*>>& boxes) {
        for (const auto& [box, column] : boxes) {
            const int holds = column ? fieldLength(p.db, table, QString::fromLatin1(column)) : 10;
            if (box->maxLength() != holds)
                found << QStringLiteral("%1.%2: the box takes %3, the column holds %4")
                             .arg(table, QString::fromLatin1(column ? column : "date"))
                             .arg(box->maxLength())
                             .arg(holds);
        }
    };
    p.onNew<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        compare(QStringLiteral("SIPARIS"), {{w.edt_siparisno, "SIPARISNO"},
                                            {w.edt_carikod, "CARIKOD"},
                                            {w.edt_cariadres, "CARIADRES"},
                                            {w.edt_vdairesi, "VDAIRESI"},
                                            {w.edt_vno, "VNO"},
                                            {w.edt_faturano, "FATURANO"},
                                            {w.edt_irsaliyeno, "IRSALIYEO"},
                                            {w.edt_sozelgrubu, "SOZELGRUBU"},
                                            {w.edt_satistemsilcisi, "SATISTEMSILCISI"},
                                            {w.edt_aciklama, "ACIKLAMA"},
                                            {w.edt_ozelkod, "OZELKOD"},
                                            {w.edt_konu, "KONU"},
                                            {w.edt_baslik, "BASLIK"},
                                            {w.edt_aciklama1, "ACIKLAMA1"},
                                            {w.edt_aciklama5, "ACIKLAMA5"},
                                            {w.edt_firmayetkilisi, "FIRMAYETKILISI"},
                                            {w.edt_firmatel, "FIRMATEL"},
                                            {w.edt_firmafax, "FIRMAFAX"},
                                            {w.edt_firmemail, "FIRMEMAIL"},
                                            {w.edt_sevksekli, "SEVKSEKLI"},
                                            {w.edt_onayveren, "ONAYVEREN"},
                                            {w.edt_depokodu, "DEPOKODU"},
                                            {w.edt_sevkadresi, "SEVKADRESI"},
                                            {w.edt_olmamasebebi, "OLMAMASEBEBI"},
                                            {w.edt_ekaciklama, "EKACIKLAMA"},
                                            {w.edt_sonuc->lineEdit(), "SONUC"},
                                            {w.edt_odemesekli->lineEdit(), "ODEMESEKLI"},
                                            {w.edt_siparistarihi, nullptr},
                                            {w.edt_vadetarihi, nullptr},
                                            {w.edt_temintarihi, nullptr},
                                            {w.edt_uyaritarihi, nullptr}});
    });
    p.onNew<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        compare(QStringLiteral("IRSALIYE"), {{w.edt_irsaliyeno, "IRSALIYEO"},
                                             {w.edt_carikod, "CARIKOD"},
                                             {w.edt_cariadres, "CARIADRES"},
                                             {w.edt_vdairesi, "VDAIRESI"},
                                             {w.edt_vno, "VNO"},
                                             {w.edt_faturano, "FATURANO"},
                                             {w.edt_siparisno, "SIPARISNO"},
                                             {w.edt_satistemsilcisi, "SATISTEMSILCISI"},
                                             {w.edt_ozelkod, "OZELKOD"},
                                             {w.edt_aciklama, "ACIKLAMA"},
                                             {w.edt_iozelgrubu, "IOZELGRUBU"},
                                             {w.edt_odemesekli, "ODEMESEKLI"},
                                             {w.edt_irsaliyetarihi, nullptr},
                                             {w.edt_faturatarihi, nullptr},
                                             {w.edt_vadetarihi, nullptr}});
    });
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

}  // namespace tst_documententry

NORELSA_TEST_MAIN(tst_documententry, TestDocumentEntry)

#include "tst_documententry.moc"
