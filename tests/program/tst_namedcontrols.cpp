// Commands, keys and controls as the user meets them through the program's
// opener, every window registered as the program registers it: saves that
// a value the user never typed must not refuse, the window keys pressed in
// the header boxes, the editing rows and panels that follow their list, the
// pickers' captions, the statement prints' side word and the documents made
// from an order.

#include "cari_hareket.h"
#include "docxtemplate.h"
#include "elidedlabel.h"
#include "firma_girisi.h"
#include "menucommands.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "printedtexts.h"
#include "programwindows.h"
#include "query.h"
#include "reportwindow.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "statementletter.h"
#include "stockpickerwindow.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_fatura.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_irsaliye.h"
#include "tfrm_rehberrapor.h"
#include "tfrm_siparis.h"
#include "tfrm_stok_girisi.h"
#include "tfrm_stokhareketi_detay.h"
#include "tfrm_stokhizligiris.h"
#include "transaction.h"
#include "usercommands.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace tst_namedcontrols {

using namespace nor;

namespace {

const QString& kCompany = test::kTestCompany;
const QString kLongBarcode = QStringLiteral("8690000000017");  // 13 digits, as an EAN-13 is

/// The program's opener over a fresh database: every window registered as
/// the program registers it, the shipped layouts in the program folder, a
/// customer and a stock card.
struct Program {
    test::TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();
    QTemporaryDir folder;
    RecordedMessages messages;
    shell::Session session{db, test::login(QStringLiteral("ali"), folder.path())};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    explicit Program(const QString& barcode = kLongBarcode)
    {
        const QDir shipped(QStringLiteral(NORELSA_LAYOUTS_DIR));
        for (const QString& file : shipped.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
            QFile::copy(shipped.filePath(file), QDir(folder.path()).filePath(file));
        shell::registerProgramWindows(opener, documents);
        for (const char* module : {"fatura", "irsaliye", "siparis", "stok", "cari", "cari hareket", "cari rapor",
                                   "cari hareket rapor", "stok hizli giris", "siparis rapor"})
            test::grantRights(db, QString::fromLatin1(module), shell::Rights::full());
        QVariantHash account{{QStringLiteral("musteritipi"), QStringLiteral("ALICI")},
                             {QStringLiteral("hesapparabirimi"), QStringLiteral("TL")}};
        account.insert(test::noBalance());
        test::addAccount(db, {QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), kCompany, account});
        QVariantHash card = test::openingStock(100);
        card.insert(QStringLiteral("satisfiyati1"), 10.0);
        card.insert(QStringLiteral("kdv"), 1);
        card.insert(QStringLiteral("birim"), QStringLiteral("Adet"));
        card.insert(QStringLiteral("barkodkodu"), barcode);
        test::addStock(db, {QStringLiteral("S1"), QStringLiteral("Vida"), kCompany, card});
    }

    /// A debit row of 150 TL on C1's ledger.
    void addMovement()
    {
        test::insertRow(db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                        QStringLiteral("AUTOINCCARIHAREKET"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                         {QStringLiteral("EVRAKNO"), QStringLiteral("E-1")},
                         {QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")},
                         {QStringLiteral("BORC"), 150.0},
                         {QStringLiteral("ALACAK"), 0.0},
                         {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    }

    QString text(const QString& sql) { return Query::scalar(db, tr, sql).toString(); }

    /// Runs `step` on the modal window of type W the opener shows for `item`;
    /// an account picker the window asks first takes its first card.
    template <typename W, typename Item>
    void on(const Item& item, const std::function<void(W&)>& step)
    {
        bool ran = false;
        std::function<void()> next;
        next = [&] {
            QTimer::singleShot(0, qApp, [&] {
                QWidget* shown = nullptr;
                QTRY_VERIFY((shown = QApplication::activeModalWidget()) &&
                            (qobject_cast<W*>(shown) || qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown)));
                if (auto* picker = qobject_cast<accounts::Tfrm_firmaadi_ara*>(shown)) {
                    picker->accept();
                    next();
                    return;
                }
                auto* w = qobject_cast<W*>(shown);
                step(*w);
                ran = true;
                w->close();
            });
        };
        next();
        QCOMPARE(opener.open(item), shell::ModuleOpener::Outcome::Opened);
        QVERIFY(ran);
    }
};

/// Runs `step` on the next modal window of type W once it is up.
template <typename W>
void whenShown(std::function<void(W&)> step)
{
    QTimer::singleShot(0, qApp, [step] {
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()));
        step(*qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

/// While it lives, the account and stock pickers take their first row and
/// every other window shown over `keep` is closed at once.
class Answerer {
public:
    explicit Answerer(QWidget& keep) : m_keep(keep)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || modal == &m_keep) return;
            if (qobject_cast<accounts::Tfrm_firmaadi_ara*>(modal) || qobject_cast<stock::StockPickerWindow*>(modal))
                modal->accept();
            else
                modal->reject();
        });
        m_timer.start();
    }

private:
    QWidget& m_keep;
    QTimer m_timer;
};

QAction* actionNamed(QWidget& window, const QString& caption)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text().trimmed() == caption.trimmed()) return a;
    return nullptr;
}

enum class Road { TypedCode, NamePicker, CodePicker };

/// Enters one line of S1 into a new document of window W by `road` and saves it.
template <typename W>
bool enterAndSave(W& w, Road road)
{
    Answerer answers(w);
    if (!w.controller().isOpenForEntry() && !w.btn_yeniClick()) return false;
    if (road == Road::TypedCode) {
        const int row = w.cxGrid1->rowCount() - 1;
        w.cxGrid1->item(row, W::ColStokKodu)->setText(QStringLiteral("S1"));
        w.cxGrid1->item(row, W::ColMiktar)->setText(QStringLiteral("2"));
    } else {
        w.action(road == Road::NamePicker ? QStringLiteral("MalzemeAdArama1") : QStringLiteral("MalzemeKoduArama1"))
            ->trigger();
    }
    return w.btn_kaydetClick();
}

/// A box of the header that takes typing: not in the line grid, shown and open.
bool isHeaderBox(QWidget* w, QWidget* lineGrid)
{
    const bool typed = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                       qobject_cast<QPlainTextEdit*>(w) ||
                       (qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable());
    if (!typed || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isReadOnly()) return false;
    // An editable box's own line edit is the box.
    if (qobject_cast<QLineEdit*>(w) &&
        (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        return false;
    return !lineGrid->isAncestorOf(w);
}

/// Whether a text box keeps `key` for itself (typing or editing with it)
/// unless the window says otherwise.
bool boxKeepsKey(const QKeySequence& key)
{
    const QKeyCombination c = key[0];
    QString text;
    const int k = static_cast<int>(c.key());
    if (k >= Qt::Key_Space && k <= Qt::Key_AsciiTilde &&
        !(c.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        text = c.keyboardModifiers() & Qt::ShiftModifier ? QString(QChar(k)).toUpper() : QString(QChar(k)).toLower();
    QLineEdit probe;
    QKeyEvent override(QEvent::ShortcutOverride, c.key(), c.keyboardModifiers(), text);
    override.ignore();
    QApplication::sendEvent(&probe, &override);
    return override.isAccepted();
}

/// Presses every window key a text box would keep in every header box of a
/// new document of window W: each runs its command, none types into the box.
template <typename W>
QStringList headerKeysMissed(W& w)
{
    QStringList missed;
    Answerer answers(w);
    if (!w.controller().isOpenForEntry() && !w.btn_yeniClick()) return {QStringLiteral("\"Yeni\" refused")};
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return {QStringLiteral("window not active")};
    QList<std::pair<QAction*, QKeySequence>> keys;
    for (QAction* a : w.template findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            // A line command bound to the grid alone (Shift+C "Kopyala") is a capital letter in a box.
            if (a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut &&
                a->shortcutContext() != Qt::WidgetWithChildrenShortcut && boxKeepsKey(k))
                keys.append({a, k});
    if (keys.isEmpty()) return {QStringLiteral("no key a box keeps")};
    QStringList ran;
    for (QAction* a : w.template findChildren<QAction*>())
        QObject::connect(a, &QAction::triggered, &w, [&ran, a] { ran << a->text().trimmed(); });
    int boxes = 0;
    for (QWidget* box : w.template findChildren<QWidget*>()) {
        if (!isHeaderBox(box, w.cxGrid1)) continue;
        ++boxes;
        for (const auto& [action, key] : keys) {
            if (!isHeaderBox(box, w.cxGrid1)) break;  // a command may have locked the document
            // A command's own window has come and gone: the document window is the active one again.
            if (!QTest::qWaitFor([&w] { return QApplication::activeModalWidget() == &w; }))
                return {QStringLiteral("a window stayed over the document")};
            w.activateWindow();
            if (!QTest::qWaitForWindowActive(&w)) return {QStringLiteral("window not active")};
            box->setFocus();
            ran.clear();
            QTest::keySequence(box, key);
            if (ran.value(0) != action->text().trimmed())
                missed << QStringLiteral("%1 in %2 ran [%3]")
                              .arg(key.toString(), box->objectName(), ran.join(QStringLiteral(", ")));
            else if (key == QKeySequence(QStringLiteral("Shift+G")) && !w.cxGrid1->hasFocus() &&
                     !w.cxGrid1->isAncestorOf(QApplication::focusWidget()))
                missed << QStringLiteral("Shift+G in %1 left the focus out of the lines").arg(box->objectName());
        }
    }
    if (boxes == 0) missed << QStringLiteral("no header box");
    // The new document goes, so the window closes without a question.
    w.btn_iptalClick();
    return missed;
}

/// The keys a text box edits with: a command of the whole window bound to one
/// of them takes it from every box of the window.
const QList<QKeySequence>& editingKeys()
{
    static const QList<QKeySequence> keys = [] {
        QList<QKeySequence> k;
        for (const char* s : {"Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+Y", "Home", "End", "Del",
                              "Backspace", "Shift+Home", "Shift+End"})
            k << QKeySequence(QString::fromLatin1(s));
        return k;
    }();
    return keys;
}

/// Whether `w` holds a box the user types text into (a line grid's cell
/// editor, made while a cell is edited, is not counted: the cell keeps its keys).
bool holdsATextBox(const QWidget* w)
{
    const auto typedInto = [](const QWidget* b) {
        if (const auto* e = qobject_cast<const QLineEdit*>(b)) return !e->isReadOnly();
        if (const auto* e = qobject_cast<const QPlainTextEdit*>(b)) return !e->isReadOnly();
        if (const auto* e = qobject_cast<const QTextEdit*>(b)) return !e->isReadOnly();
        if (const auto* e = qobject_cast<const QAbstractSpinBox*>(b)) return !e->isReadOnly();
        if (const auto* e = qobject_cast<const QComboBox*>(b)) return e->isEditable();
        return false;
    };
    if (typedInto(w)) return true;
    for (const QWidget* b : w->findChildren<QWidget*>())
        if (typedInto(b)) return true;
    return false;
}

/// A ShortcutOverride of `key` pressed in `box`, as Qt sends it before a
/// shortcut: accepted, the box keeps the key.
bool boxKeepsKey(QWidget* box, const QKeySequence& key)
{
    const QKeyCombination c = key[0];
    QKeyEvent override(QEvent::ShortcutOverride, c.key(), c.keyboardModifiers());
    override.ignore();
    QApplication::sendEvent(box, &override);
    return override.isAccepted();
}

/// Presses Ctrl+A in every header box of `w`'s new document and in its line
/// grid: what ran "Vade Tarihi Oluştur" (`command`) and what selected.
template <typename W>
QStringList dueDateCtrlA(W& w, const QString& command)
{
    QStringList seen;
    Answerer answers(w);
    if (!w.controller().isOpenForEntry() && !w.btn_yeniClick()) return {QStringLiteral("\"Yeni\" refused")};
    const auto discard = qScopeGuard([&w] { w.btn_iptalClick(); });
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return {QStringLiteral("window not active")};
    QAction* dueDate = w.action(command);
    if (!dueDate) return {QStringLiteral("no command")};
    int ran = 0;
    QObject::connect(dueDate, &QAction::triggered, &w, [&ran] { ++ran; });
    for (QLineEdit* box : w.template findChildren<QLineEdit*>()) {
        if (!isHeaderBox(box, w.cxGrid1)) continue;
        box->setText(QStringLiteral("12"));
        box->setFocus();
        ran = 0;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (ran > 0)
            seen << QStringLiteral("ran in ") + box->objectName();
        else if (box->selectedText() != box->text())
            seen << QStringLiteral("no select-all in ") + box->objectName();
    }
    if (!QTest::qWaitFor([&w] { return QApplication::activeModalWidget() == &w; }))
        return {QStringLiteral("a window stayed over the document")};
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) return {QStringLiteral("window not active")};
    // The lines take the focus once the document has its account.
    w.edt_carikod->setFocus();
    w.edt_carikod->setText(QStringLiteral("C1"));
    QTest::keyClick(w.edt_carikod, Qt::Key_Tab);
    w.cxGrid1->setFocus();
    if (!w.cxGrid1->hasFocus()) return {QStringLiteral("the lines took no focus")};
    ran = 0;
    QTest::keyClick(w.cxGrid1, Qt::Key_A, Qt::ControlModifier);
    seen << QStringLiteral("lines ran %1").arg(ran);
    return seen;
}

}  // namespace

class TestNamedControls : public QObject {
    Q_OBJECT
private slots:
    void documentSave_cardBarcodeNeverRefusesIt_data();
    void documentSave_cardBarcodeNeverRefusesIt();
    void windowKeys_runTheirCommandsFromEveryHeaderBox_data();
    void windowKeys_runTheirCommandsFromEveryHeaderBox();
    void quickStockEntry_editingRowShowsAfterF7();
    void stockMovementEntry_panelFollowsTheSelectedRow();
    void transferPicker_showsItsCaption();
    void statementPrints_printTheSideWord_data();
    void statementPrints_printTheSideWord();
    void accountMovementPrint_groupsTheMovementsUnderTheirCard();
    void reconciliationLetterBaBs_writesItsSumsAsAmounts();
    void documentFromOrder_opensWithItsTotals_data();
    void documentFromOrder_opensWithItsTotals();
    void orderControl_noTotalsNoteWithoutTotals_data();
    void orderControl_noTotalsNoteWithoutTotals();
    void accountTitle_enterMovesOnWithoutALineBreak();
    void orderNumber_ctrlAOutsideItsBoxKeepsTheNumber_data();
    void orderNumber_ctrlAOutsideItsBoxKeepsTheNumber();
    void noWindowCommandTakesATextBoxsEditingKey();
    void dueDateCommand_ctrlAInTheLinesOnly_data();
    void dueDateCommand_ctrlAInTheLinesOnly();
    void baBsLetter_sumsEachInvoiceInTlAtItsRate();
    void reportWindows_keepRowsOfCriteriaBesideTheList_data();
    void reportWindows_keepRowsOfCriteriaBesideTheList();
    void transferPanel_keepsTheDescriptionAndGivesBackItsHeight();
    void deliveryNote_statusTextsSideBySideNeverOverlap();
};

void TestNamedControls::documentSave_cardBarcodeNeverRefusesIt_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("barcode");  ///< the card's
    QTest::addColumn<QString>("stored");   ///< the saved line's BARKODKODU|OZELALAN
    const auto row = [](const char* name, const char* menu, Road road, const QString& barcode, const QString& stored) {
        QTest::newRow(name) << QString::fromUtf8(menu) << static_cast<int>(road) << barcode << stored;
    };
    // The note copies the barcode into its special field only when the field holds it whole.
    row("İrsaliye, typed code", "İrsaliye", Road::TypedCode, kLongBarcode, kLongBarcode + QStringLiteral("|"));
    row("İrsaliye, name picker", "İrsaliye", Road::NamePicker, kLongBarcode, kLongBarcode + QStringLiteral("|"));
    row("İrsaliye, code picker", "İrsaliye", Road::CodePicker, kLongBarcode, kLongBarcode + QStringLiteral("|"));
    row("İrsaliye, short barcode", "İrsaliye", Road::TypedCode, QStringLiteral("869001"),
        QStringLiteral("869001|869001"));
    // The order keeps the barcode in its own column and copies nothing.
    row("Sipariş, typed code", "Sipariş", Road::TypedCode, kLongBarcode, kLongBarcode + QStringLiteral("|"));
    row("Sipariş, name picker", "Sipariş", Road::NamePicker, kLongBarcode, kLongBarcode + QStringLiteral("|"));
    row("Sipariş, short barcode", "Sipariş", Road::TypedCode, QStringLiteral("869001"), QStringLiteral("869001|"));
}

void TestNamedControls::documentSave_cardBarcodeNeverRefusesIt()
{
    // A note or an order of a card with a 13-digit barcode answered "Satır 1:
    // Ozel Alan En Fazla 10 Karakter Olabilir" about a value nobody typed.
    QFETCH(QString, menu);
    QFETCH(int, road);
    QFETCH(QString, barcode);
    QFETCH(QString, stored);
    Program p(barcode);
    QString table;
    bool saved = false;
    const Road r = static_cast<Road>(road);
    if (menu == QStringLiteral("İrsaliye")) {
        table = QStringLiteral("IRSALIYEHAREKETI");
        p.on<orders::Tfrm_irsaliye>(menu, [&](orders::Tfrm_irsaliye& w) { saved = enterAndSave(w, r); });
    } else if (menu == QStringLiteral("Sipariş")) {
        table = QStringLiteral("SIPARISHAREKETI");
        p.on<orders::Tfrm_siparis>(menu, [&](orders::Tfrm_siparis& w) { saved = enterAndSave(w, r); });
    } else {
        table = QStringLiteral("FATURAHAREKETI");
        p.on<invoicing::Tfrm_fatura>(menu, [&](invoicing::Tfrm_fatura& w) { saved = enterAndSave(w, r); });
    }
    QVERIFY2(saved, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    QCOMPARE(p.text(QStringLiteral("select count(*) from ") + table), QStringLiteral("1"));
    QCOMPARE(p.text(QStringLiteral("select coalesce(barkodkodu, '') || '|' || coalesce(ozelalan, '') from ") + table),
             stored);
}

void TestNamedControls::windowKeys_runTheirCommandsFromEveryHeaderBox_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("Fatura") << QStringLiteral("Fatura");
    QTest::newRow("İrsaliye") << QStringLiteral("İrsaliye");
    QTest::newRow("Sipariş") << QStringLiteral("Sipariş");
}

void TestNamedControls::windowKeys_runTheirCommandsFromEveryHeaderBox()
{
    // Shift+G in "Fatura No" typed a "G" there instead of moving to the lines.
    QFETCH(QString, menu);
    Program p;
    QStringList missed;
    if (menu == QLatin1String("Fatura"))
        p.on<invoicing::Tfrm_fatura>(menu, [&](invoicing::Tfrm_fatura& w) { missed = headerKeysMissed(w); });
    else if (menu == QStringLiteral("İrsaliye"))
        p.on<orders::Tfrm_irsaliye>(menu, [&](orders::Tfrm_irsaliye& w) { missed = headerKeysMissed(w); });
    else
        p.on<orders::Tfrm_siparis>(menu, [&](orders::Tfrm_siparis& w) { missed = headerKeysMissed(w); });
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
}

void TestNamedControls::quickStockEntry_editingRowShowsAfterF7()
{
    // After F7 the one-row grid stayed empty for every card: the row was
    // filled while the grid's model told nobody.
    Program p;
    QVariantHash second = test::openingStock(0);
    second.insert(QStringLiteral("satisfiyati1"), 20.0);
    test::addStock(p.db, {QStringLiteral("S2"), QStringLiteral("Somun"), kCompany, second});
    p.on<stock::Tfrm_stokhizligiris>(
        QStringLiteral("Raporlar/Stok/Stok Hızlı Girişi"), [&](stock::Tfrm_stokhizligiris& w) {
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_F7);
            QCOMPARE(w.listDataset().rowCount(), 2);
            QTableView* grid = w.DBGrid2;
            int price = -1;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("S.Fiyatı 1")) price = c;
            QVERIFY(price >= 0);
            for (int card = 0; card < 2; ++card) {
                // The grid shows the row, and a price is typed into its cell.
                QCOMPARE(grid->verticalHeader()->count(), 1);
                const QModelIndex cell = grid->model()->index(0, price);
                QVERIFY(grid->visualRect(cell).isValid());
                grid->setFocus();
                grid->setCurrentIndex(cell);
                grid->edit(cell);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                QVERIFY(editor);
                editor->setText(QString::number(30 + card));
                // Down stores the row and goes on to the next card.
                QTest::keyClick(grid, Qt::Key_Down);
            }
        });
    for (const auto& [code, price] : {std::pair{"S1", 30.0}, std::pair{"S2", 31.0}})
        QCOMPARE(Query::scalar(p.db, p.tr, QStringLiteral("select satisfiyati1 from stok where stokno = :c"),
                               {{QStringLiteral("c"), QString::fromLatin1(code)}})
                     .toDouble(),
                 price);
}

void TestNamedControls::stockMovementEntry_panelFollowsTheSelectedRow()
{
    // The entry panel showed "GİRİŞ / 01.01.2000 / 0.0000" until "Değiştir"; its figures then
    // read "7.0000" in place of the program's "7,00".
    Program p;
    const auto movement = [&](const char* number, const char* direction, double in, double out, const QDate& day) {
        test::insertRow(p.db, QStringLiteral("STOKHAREKETI"), QStringLiteral("KAYIT_NO"),
                        QStringLiteral("AUTOINCSTOKHAREKETI"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("STOKNO"), QStringLiteral("S1")},
                         {QStringLiteral("EVRAKNO"), QString::fromLatin1(number)},
                         {QStringLiteral("ISLEMTURU"), QString::fromUtf8(direction)},
                         {QStringLiteral("ISLEMCINSI"), QStringLiteral("DEVİR")},
                         {QStringLiteral("GIRISMIKTAR"), in},
                         {QStringLiteral("CIKISMIKTAR"), out},
                         {QStringLiteral("ISLEMTARIHI"), QDateTime(day, QTime(0, 0))}});
    };
    movement("D-1", "GİRİŞ", 7, 0, QDate(2026, 3, 2));
    movement("D-2", "ÇIKIŞ", 0, 3, QDate(2026, 3, 9));
    QStringList panels;
    p.on<stock::Tfrm_stok_girisi>(QStringLiteral("Stok"), [&](stock::Tfrm_stok_girisi& card) {
        whenShown<stock::Tfrm_stok_detay>([&](stock::Tfrm_stok_detay& entry) {
            const auto panel = [&entry] {
                return entry.cmb_islemturu_kayit->currentText() + QLatin1Char('/') +
                       entry.edt_islemtarihi->date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('/') +
                       entry.edt_evrakno->text() + QLatin1Char('/') + entry.edt_girismiktar->text() + QLatin1Char('/') +
                       entry.edt_cikismiktar->text();
            };
            Dataset& rows = entry.qry_stokhareketi();
            QCOMPARE(rows.rowCount(), 2);
            panels << panel();
            rows.next();
            panels << panel();
            rows.first();
            panels << panel();
            QVERIFY(!entry.panel->isEnabled());
            entry.close();
        });
        QVERIFY2(test::press(card.StokDetayi1), qPrintable(test::unreachable(card.StokDetayi1)));
    });
    QCOMPARE(panels, (QStringList{QStringLiteral("GİRİŞ/02.03.2026/D-1/7,00/0,00"),
                                  QStringLiteral("ÇIKIŞ/09.03.2026/D-2/0,00/3,00"),
                                  QStringLiteral("GİRİŞ/02.03.2026/D-1/7,00/0,00")}));
}

void TestNamedControls::transferPicker_showsItsCaption()
{
    // The ledger passed "VİRMAN YAPILACAK CARI ARAMA" and the picker showed "Firma Adı Arama".
    Program p;
    p.addMovement();
    QString caption;
    p.on<accounts::Tfrm_cari_hareket>(
        accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL"),
                                      false},
        [&](accounts::Tfrm_cari_hareket& w) {
            QVERIFY2(test::press(w.VirmanYap1), qPrintable(test::unreachable(w.VirmanYap1)));
            QVERIFY2(w.transferPanelVisible(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
            whenShown<accounts::Tfrm_firmaadi_ara>([&caption](accounts::Tfrm_firmaadi_ara& picker) {
                caption = picker.windowTitle();
                picker.reject();
            });
            w.BitBtn1Click();
        });
    QCOMPARE(caption, QStringLiteral("VİRMAN YAPILACAK CARI ARAMA"));
}

void TestNamedControls::statementPrints_printTheSideWord_data()
{
    QTest::addColumn<QString>("window");   ///< "ledger", the movement reports or their chooser
    QTest::addColumn<QString>("command");  ///< the chooser's: the layout chosen
    for (const char* command : {"Rapor (Ekstre)", "Rapor (Ekstre Dar )", "Ekstre (FR3)"})
        QTest::newRow(command) << QStringLiteral("ledger") << QString::fromUtf8(command);
    for (const char* command : {"Cari Hareket Raporu", "Cari Ekstra 1", "Cari Ekstra 2"})
        QTest::newRow(command) << QStringLiteral("reports") << QString::fromUtf8(command);
    // The movement reports' "Rapor": the chooser, then the chosen layout.
    for (const char* layout : {"carihareket.fr3", "carihareket2.fr3"})
        QTest::newRow(layout) << QStringLiteral("chooser") << QString::fromUtf8(layout);
}

void TestNamedControls::statementPrints_printTheSideWord()
{
    // "Rapor (Ekstre)" printed its layout's placeholder "B/A" where the side word belongs.
    QFETCH(QString, window);
    QFETCH(QString, command);
    Program p;
    test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                     {QStringLiteral("EVRAKNO"), QStringLiteral("E-1")},
                     {QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")},
                     {QStringLiteral("BORC"), 150.0},
                     {QStringLiteral("ALACAK"), 0.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                     {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    QStringList printed;
    const auto capture = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
    if (window == QLatin1String("ledger")) {
        p.on<accounts::Tfrm_cari_hareket>(
            accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL"),
                                          false},
            [&](accounts::Tfrm_cari_hareket& w) {
                w.previewStatement = capture;
                QAction* a = actionNamed(w, command);
                QVERIFY(a);
                QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
            });
    } else {
        p.on<accounts::Tfrm_carihareketrapor>(
            QStringLiteral("Raporlar/Cari/Cari Hareket"), [&](accounts::Tfrm_carihareketrapor& w) {
                w.preview = capture;
                QVERIFY(w.listele());
                QAction* a = actionNamed(w, command);
                // The chooser's "Rapor" is an item of the menu of that name.
                if (window == QLatin1String("chooser"))
                    for (QAction* item : w.mnu_rapor->actions())
                        if (item->text() == QLatin1String("Rapor")) a = item;
                QVERIFY(a);
                w.outputs().chooseReport = [&w, &command] { w.outputs().selection().setSecilenrapor(command); };
                QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
            });
    }
    QVERIFY2(!printed.isEmpty(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    QVERIFY2(printed.contains(QStringLiteral("Borc")) && !printed.contains(QStringLiteral("B/A")),
             qPrintable(printed.join(QLatin1Char('|'))));
}

void TestNamedControls::accountMovementPrint_groupsTheMovementsUnderTheirCard()
{
    // The current card's movements came after the last card, without a
    // heading, and read as that card's.
    Program p;
    test::addAccount(p.db, {QStringLiteral("C2"), QStringLiteral("Tedarikçi Ltd."), kCompany, test::noBalance()});
    test::insertRow(p.db, QStringLiteral("CARI_HAREKET"), QStringLiteral("KAYITNO"),
                    QStringLiteral("AUTOINCCARIHAREKET"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("EVRAKNO"), QStringLiteral("E-1")},
                     {QStringLiteral("BORC"), 150.0},
                     {QStringLiteral("ALACAK"), 0.0},
                     {QStringLiteral("PARABIRIMI"), QStringLiteral("TL")},
                     {QStringLiteral("ISLEMTARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    QStringList printed;
    p.on<accounts::Tfrm_rehberrapor>(QStringLiteral("Raporlar/Cari/Cari"), [&](accounts::Tfrm_rehberrapor& w) {
        w.outputs().preview = [&printed](shell::LayoutPrint& print) { printed = test::printedTexts(print.report); };
        QVERIFY(w.listele());
        QVERIFY(w.listDataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
        QAction* a = actionNamed(w, QStringLiteral("Cari Bilgi/Hareket Raporu (Fr3)"));
        QVERIFY(a);
        QVERIFY2(test::press(a), qPrintable(test::unreachable(a)));
    });
    const auto at = [&printed](const QString& text) { return printed.indexOf(text); };
    QVERIFY2(at(QStringLiteral("E-1")) >= 0 && at(QStringLiteral("C1")) >= 0 && at(QStringLiteral("C2")) >= 0,
             qPrintable(printed.join(QLatin1Char('|'))));
    // Under its own card, before the next.
    QVERIFY2(
        at(QStringLiteral("C1")) < at(QStringLiteral("E-1")) && (at(QStringLiteral("C2")) < at(QStringLiteral("C1")) ||
                                                                 at(QStringLiteral("E-1")) < at(QStringLiteral("C2"))),
        qPrintable(printed.join(QLatin1Char('|'))));
    // Headed in words above the cards: a card's columns, then its movements' (the
    // print had no heading at all), each amount beside its currency.
    for (const char* heading : {"Cari Kodu", "Cari Ünvan", "Bakiye", "Evrak No", "Açıklama", "Borç", "Alacak"})
        QVERIFY2(at(QString::fromUtf8(heading)) >= 0 && at(QString::fromUtf8(heading)) < at(QStringLiteral("C1")) &&
                     at(QString::fromUtf8(heading)) < at(QStringLiteral("C2")),
                 qPrintable(QString::fromUtf8(heading) + QLatin1String(": ") + printed.join(QLatin1Char('|'))));
    QVERIFY2(printed.count(QStringLiteral("P.B")) == 2 &&
                 printed.mid(at(QStringLiteral("E-1"))).contains(QStringLiteral("TL")),
             qPrintable(printed.join(QLatin1Char('|'))));
}

void TestNamedControls::reconciliationLetterBaBs_writesItsSumsAsAmounts()
{
    // "Mutabakat Mektubu  (BA-BS)" wrote the month's sums as stored numbers:
    // "tutar 20,2" beside a balance of "23,84".
    Program p;
    accounts::ReconciliationLetter::writeDefaultTemplates(p.folder.path());
    p.addMovement();
    test::insertRow(p.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                    {{QStringLiteral("SIRKETKODU"), kCompany},
                     {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                     {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                     {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                     {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")},
                     {QStringLiteral("FATURATARIHI"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                     {QStringLiteral("MALZEMETUTARI"), 6020.2},
                     {QStringLiteral("KDVTUTARI"), 1204.04}});
    p.on<accounts::Tfrm_cari_hareket>(
        accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL"),
                                      false},
        [&](accounts::Tfrm_cari_hareket& w) {
            QStringList answers{QString::number(QDate::currentDate().month()), QStringLiteral("5000")};
            w.inputText = [&answers](const QString&, const QString&, const QString&) -> std::optional<QString> {
                return answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
            };
            QAction* a = actionNamed(w, QStringLiteral("Mutabakat Mektubu  (BA-BS)"));
            QVERIFY(a);
            a->trigger();
        });
    const QString letter = accounts::ReconciliationLetter::copyPath(p.folder.path(), QStringLiteral("Müşteri A.Ş."));
    QVERIFY2(QFileInfo::exists(letter), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    DocxTemplate doc;
    doc.open(letter);
    const QString text = doc.plainText();
    QVERIFY2(text.contains(QStringLiteral("1 adet, tutar 6.020,20, KDV 1.204,04")) &&
                 text.contains(QStringLiteral("150,00")),
             qPrintable(text));
}

void TestNamedControls::documentFromOrder_opensWithItsTotals_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Faturalaştır") << QStringLiteral("Faturalatr1");
    QTest::newRow("İrsaliyeleştir") << QStringLiteral("rsaliyeletir1");
}

void TestNamedControls::documentFromOrder_opensWithItsTotals()
{
    // An invoice made from a 20,20 order opened with 0,00 totals and its
    // save asked "FATURA TOPLAMI = 0,00".
    QFETCH(QString, command);
    Program p(QString{});
    double shownTotal = -1;
    p.on<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        {
            Answerer answers(w);
            QVERIFY(w.btn_yeniClick());
        }
        const int row = w.cxGrid1->rowCount() - 1;
        w.cxGrid1->item(row, orders::Tfrm_siparis::ColStokKodu)->setText(QStringLiteral("S1"));
        w.cxGrid1->item(row, orders::Tfrm_siparis::ColMiktar)->setText(QStringLiteral("2"));
        QVERIFY(w.controller().autoDocumentNumber(true));
        QVERIFY(w.controller().autoDocumentNumber(false));
        QVERIFY2(w.btn_kaydetClick(), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
        QCOMPARE(w.controller().header().GENELTOPLAM, 20.2);
        QTimer::singleShot(0, qApp, [&] {
            QWidget* shown = nullptr;
            QTRY_VERIFY((shown = QApplication::activeModalWidget()) && shown != &w);
            if (auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(shown))
                shownTotal = invoice->controller().header().GENELTOPLAM;
            else if (auto* note = qobject_cast<orders::Tfrm_irsaliye*>(shown))
                shownTotal = note->controller().header().GENELTOPLAM;
            shown->close();
        });
        w.action(command)->trigger();
    });
    QCOMPARE(shownTotal, 20.2);
}

void TestNamedControls::orderControl_noTotalsNoteWithoutTotals_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("noted");
    QTest::newRow("Sipariş Kontrol") << QStringLiteral("Raporlar/Sipariş/Sipariş Kontrol") << false;
    QTest::newRow("Sipariş") << QStringLiteral("Raporlar/Sipariş/Sipariş") << true;
}

void TestNamedControls::orderControl_noTotalsNoteWithoutTotals()
{
    // The order control screen spoke of its totals in TL on a screen without totals.
    QFETCH(QString, item);
    QFETCH(bool, noted);
    Program p;
    p.on<shell::ReportWindow>(item, [&](shell::ReportWindow& w) {
        auto* note = w.findChild<QLabel*>(QStringLiteral("lbl_toplamlar"));
        QCOMPARE(note != nullptr, noted);
    });
}

void TestNamedControls::accountTitle_enterMovesOnWithoutALineBreak()
{
    // "Cari Ünvan" took Enter as a line break into the title.
    Program p;
    QString title;
    bool movedOn = false;
    p.on<accounts::Tfrm_firma_girisi>(QStringLiteral("Cari"), [&](accounts::Tfrm_firma_girisi& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.btn_yeniClick());
        QPlainTextEdit* memo = w.edt_firma_adi;
        memo->setFocus();
        QVERIFY(memo->hasFocus());
        QTest::keyClicks(memo, QStringLiteral("ACME"));
        QTest::keyClick(memo, Qt::Key_Return);
        movedOn = QApplication::focusWidget() != memo;
        // A line break pasted in becomes a blank.
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral("\nTİC"));
        title = memo->toPlainText();
        w.btn_iptalClick();
    });
    QVERIFY(movedOn);
    QCOMPARE(title, QStringLiteral("ACME TİC"));
}

void TestNamedControls::orderNumber_ctrlAOutsideItsBoxKeepsTheNumber_data()
{
    QTest::addColumn<QString>("box");     ///< where Ctrl+A is pressed
    QTest::addColumn<QString>("typed");   ///< the number box's text before it
    QTest::addColumn<QString>("number");  ///< the number after it
    QTest::newRow("line grid") << QStringLiteral("cxGrid1") << QString() << QStringLiteral("1");
    QTest::newRow("Açıklama") << QStringLiteral("edt_aciklama") << QString() << QStringLiteral("1");
    QTest::newRow("typed prefix in the grid")
        << QStringLiteral("cxGrid1") << QStringLiteral("A") << QStringLiteral("A");
    // The number box's own command: the prefix and the count of numbers holding it, plus one.
    QTest::newRow("number box") << QStringLiteral("edt_siparisno") << QStringLiteral("A") << QStringLiteral("A1");
}

void TestNamedControls::orderNumber_ctrlAOutsideItsBoxKeepsTheNumber()
{
    // Ctrl+A pressed in the line grid to select renumbered the new order:
    // its "2" became "22", a number the user never typed.
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    Program p;
    p.on<orders::Tfrm_siparis>(QStringLiteral("Sipariş"), [&](orders::Tfrm_siparis& w) {
        Answerer answers(w);
        if (!w.controller().isOpenForEntry()) QVERIFY(w.btn_yeniClick());
        // The new order goes whatever the outcome, so the window closes without a question.
        const auto discard = qScopeGuard([&w] { w.btn_iptalClick(); });
        QCOMPARE(w.edt_siparisno->text(), QStringLiteral("1"));
        if (!typed.isNull()) w.edt_siparisno->setText(typed);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* target = box == QLatin1String("cxGrid1")        ? static_cast<QWidget*>(w.cxGrid1)
                          : box == QLatin1String("edt_aciklama") ? static_cast<QWidget*>(w.edt_aciklama)
                                                                 : static_cast<QWidget*>(w.edt_siparisno);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.edt_siparisno->text(), number);
        // The command stands on the number box's pop-up.
        QAction* next = w.action(QStringLiteral("SonrakiNo1"));
        QVERIFY(next);
        QVERIFY(w.edt_siparisno->actions().contains(next));
        QCOMPARE(w.edt_siparisno->contextMenuPolicy(), Qt::ActionsContextMenu);
    });
}

void TestNamedControls::noWindowCommandTakesATextBoxsEditingKey()
{
    // Ctrl+A, "Vade Tarihi Oluştur" of the delivery note's lines, ran from a
    // header box pressed there to select its text, and asked for a number of
    // days. Every registered window is opened: a command of the whole window
    // (or of a panel holding boxes) never carries a text box's editing key,
    // and each box keeps those keys against every command of its window.
    test::TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    QStringList keys;
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (!c.rightsKey.isEmpty()) keys << c.rightsKey;
    for (const QString& w : opener.registeredWindows())
        if (!opener.rightsKeyOf(w).isEmpty()) keys << opener.rightsKeyOf(w);
    keys.removeDuplicates();
    for (const QString& key : std::as_const(keys)) test::grantRights(t.db(), key, shell::Rights::full());

    QStringList faults;
    int opened = 0;
    int boxes = 0;
    int owned = 0;  ///< commands held to their control whose key was pressed
    const QDialog* walked = nullptr;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&walked] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal && modal != walked) modal->reject();
    });
    closer.start(20);
    opener.setShower([&](QDialog& w) {
        walked = &w;
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&w)) module->FormShow();
        w.show();
        QApplication::processEvents();
        ++opened;
        const QString name = QString::fromLatin1(w.metaObject()->className());
        const auto judge = [&](const QString& command, Qt::ShortcutContext context, const QList<QKeySequence>& bound,
                               const QWidget* owner) {
            const bool wide = context == Qt::WindowShortcut || context == Qt::ApplicationShortcut ||
                              (context == Qt::WidgetWithChildrenShortcut && owner && owner != &w &&
                               !qobject_cast<const QAbstractItemView*>(owner) && holdsATextBox(owner)) ||
                              (context == Qt::WidgetWithChildrenShortcut && owner == &w);
            if (!wide) return;
            for (const QKeySequence& k : bound)
                if (editingKeys().contains(k))
                    faults << QStringLiteral("%1: \"%2\" takes %3 from the window's boxes")
                                  .arg(name, command, k.toString());
        };
        for (QAction* a : w.findChildren<QAction*>()) {
            const QObjectList on = a->associatedObjects();
            const QWidget* owner = on.isEmpty() ? nullptr : qobject_cast<const QWidget*>(on.first());
            judge(a->text().isEmpty() ? a->objectName() : a->text(), a->shortcutContext(), a->shortcuts(), owner);
        }
        for (QShortcut* s : w.findChildren<QShortcut*>())
            judge(s->objectName(), s->context(), s->keys(), qobject_cast<const QWidget*>(s->parent()));
        // Each box of the window keeps its editing keys, whatever filter the window's frame puts before it.
        for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->isEnabled() || qobject_cast<QAbstractItemView*>(box->parentWidget()))
                continue;
            ++boxes;
            for (const QKeySequence& k :
                 {QKeySequence(QStringLiteral("Ctrl+A")), QKeySequence(QStringLiteral("Ctrl+C")),
                  QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Home"))})
                if (!boxKeepsKey(box, k))
                    faults << QStringLiteral("%1: %2 does not keep %3").arg(name, box->objectName(), k.toString());
        }
        // A command kept to its control answers its key there, and a box elsewhere keeps the key.
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) faults << name + QStringLiteral(": not active");
        for (QAction* a : w.findChildren<QAction*>()) {
            QWidget* owner = nullptr;
            for (QObject* o : a->associatedObjects())
                if (!qobject_cast<QMenu*>(o) && o != &w) owner = qobject_cast<QWidget*>(o);
            QKeySequence k;
            for (const QKeySequence& bound : a->shortcuts())
                if (editingKeys().contains(bound)) k = bound;
            if (k.isEmpty() || !owner || !a->isEnabled() || !owner->isVisible() || !owner->isEnabled()) continue;
            int ran = 0;
            const auto counted = QObject::connect(a, &QAction::triggered, [&ran] { ++ran; });
            for (QLineEdit* other : w.findChildren<QLineEdit*>()) {
                if (other == owner || owner->isAncestorOf(other) || !other->isVisible() || !other->isEnabled() ||
                    other->isReadOnly())
                    continue;
                other->setFocus();
                QTest::keySequence(other, k);
                if (ran > 0)
                    faults << QStringLiteral("%1: \"%2\" ran from %3").arg(name, a->text(), other->objectName());
                break;
            }
            ran = 0;
            owner->setFocus();
            QTest::keySequence(owner, k);
            QObject::disconnect(counted);
            if (ran != 1)
                faults << QStringLiteral("%1: \"%2\" did not answer %3 in %4")
                              .arg(name, a->text(), k.toString(), owner->objectName());
            ++owned;
        }
        w.hide();
    });
    for (const QString& w : opener.registeredWindows()) {
        shell::WindowRequest request = shell::WindowRequest::to(w);
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (c.kind == shell::EntryKind::Window && c.windowClass == w) {
                request = shell::WindowRequest::command(c.id, w);
                break;
            }
        opener.open(request);
    }
    QVERIFY2(opened > 100, qPrintable(QString::number(opened)));
    QVERIFY2(boxes > 500, qPrintable(QString::number(boxes)));
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults)) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    QVERIFY2(owned >= 1, qPrintable(QString::number(owned)));
}

void TestNamedControls::dueDateCommand_ctrlAInTheLinesOnly_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::newRow("İrsaliye") << QStringLiteral("İrsaliye") << QStringLiteral("VadeTarihiOlustur1");
    QTest::newRow("Fatura") << QStringLiteral("Fatura") << QStringLiteral("VadeTarihiOlutur1");
}

void TestNamedControls::dueDateCommand_ctrlAInTheLinesOnly()
{
    // Ctrl+A in the delivery note's number box asked "Vade Gün Sayısı" instead
    // of selecting the number: the line command took the key from every box.
    QFETCH(QString, menu);
    QFETCH(QString, command);
    Program p;
    QStringList seen;
    if (menu == QLatin1String("Fatura"))
        p.on<invoicing::Tfrm_fatura>(menu, [&](invoicing::Tfrm_fatura& w) { seen = dueDateCtrlA(w, command); });
    else
        p.on<orders::Tfrm_irsaliye>(menu, [&](orders::Tfrm_irsaliye& w) { seen = dueDateCtrlA(w, command); });
    QCOMPARE(seen, QStringList{QStringLiteral("lines ran 1")});
}

void TestNamedControls::baBsLetter_sumsEachInvoiceInTlAtItsRate()
{
    // The letter added a USD invoice's goods total to a TL one's as it stood
    // and weighed it against the TL threshold by its bare amount.
    Program p;
    p.addMovement();  // the letter is named by the listed rows' account title
    accounts::ReconciliationLetter::writeDefaultTemplates(p.folder.path());
    const QDate day = QDate::currentDate();
    const auto invoice = [&](const QString& kind, const QString& currency, double goods, double vat, double rate) {
        test::insertRow(p.db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                        {{QStringLiteral("SIRKETKODU"), kCompany},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                         {QStringLiteral("FATURATURU"), kind},
                         {QStringLiteral("FATURADURUMU"), QStringLiteral("ESKİ FATURA")},
                         {QStringLiteral("FATURATARIHI"), QDateTime(day, QTime(0, 0))},
                         {QStringLiteral("DOVIZPARABIRIMI"), currency},
                         {QStringLiteral("USDKURU"), currency == QLatin1String("USD") ? rate : 0.0},
                         {QStringLiteral("EUROKURU"), currency == QLatin1String("EURO") ? rate : 0.0},
                         {QStringLiteral("MALZEMETUTARI"), goods},
                         {QStringLiteral("KDVTUTARI"), vat}});
    };
    const QString sale = QStringLiteral("SATIŞ FATURASI");
    const QString purchase = QStringLiteral("ALIM FATURASI");
    invoice(sale, QStringLiteral("TL"), 6000.0, 1200.0, 0.0);
    invoice(sale, QStringLiteral("USD"), 200.37, 40.07, 42.5);       // 8.515,73 TL, VAT 1.702,98 TL
    invoice(sale, QStringLiteral("USD"), 150.0, 30.0, 42.5);         // 6.375,00 TL: above 5.000 in TL
    invoice(sale, QStringLiteral("USD"), 100.0, 20.0, 1.0);          // the stand-in 1 is no rate
    invoice(sale, QStringLiteral("TL"), 4999.99, 1000.0, 0.0);       // below the threshold
    invoice(purchase, QStringLiteral("EURO"), 120.59, 24.12, 49.0);  // 5.908,91 TL, VAT 1.181,88 TL
    invoice(purchase, QStringLiteral("EURO"), 100.0, 20.0, 49.0);    // 4.900,00 TL: below the threshold
    p.on<accounts::Tfrm_cari_hareket>(
        accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL"),
                                      false},
        [&](accounts::Tfrm_cari_hareket& w) {
            QStringList answers{QString::number(day.month()), QStringLiteral("5000")};
            w.inputText = [&answers](const QString&, const QString&, const QString&) -> std::optional<QString> {
                return answers.takeFirst();
            };
            QAction* a = actionNamed(w, QStringLiteral("Mutabakat Mektubu  (BA-BS)"));
            QVERIFY(a);
            a->trigger();
        });
    const QString letter = accounts::ReconciliationLetter::copyPath(p.folder.path(), QStringLiteral("Müşteri A.Ş."));
    QVERIFY2(QFileInfo::exists(letter), qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    DocxTemplate doc;
    doc.open(letter);
    const QString text = doc.plainText();
    QVERIFY2(text.contains(QStringLiteral("Form BS (size yaptığımız satışlar): 4 adet, tutar 20.890,73; kur yok: "
                                          "100,00 USD, KDV 4.177,98; kur yok: 20,00 USD")),
             qPrintable(text + QLatin1Char('|') + p.messages.shown.join(QLatin1Char('|'))));
    QVERIFY2(text.contains(QStringLiteral("Form BA (sizden yaptığımız alışlar): 1 adet, tutar 5.908,91, KDV 1.181,88")),
             qPrintable(text));
}

void TestNamedControls::reportWindows_keepRowsOfCriteriaBesideTheList_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("module");
    QTest::newRow("accounts") << "Raporlar/Cari/Cari"
                              << "cari rapor";
    QTest::newRow("stock quick entry") << "Raporlar/Stok/Stok Hızlı Girişi"
                                       << "stok hizli giris";
    QTest::newRow("stock") << "Raporlar/Stok/Stok"
                           << "stok rapor";
}

void TestNamedControls::reportWindows_keepRowsOfCriteriaBesideTheList()
{
    // At 1200x750 the criteria panel was squeezed to two rows and a half
    // while the list kept a screenful of empty rows.
    QFETCH(QString, item);
    QFETCH(QString, module);
    Program p;
    test::grantRights(p.db, module, shell::Rights::full());
    int criteriaRows = 0;
    int rowsShown = 0;
    int listRows = 0;
    whenShown<shell::ReportWindow>([&](shell::ReportWindow& w) {
        w.setWindowState(Qt::WindowNoState);
        w.resize(1200, 750);
        QApplication::processEvents();
        auto* holder = w.findChild<QWidget*>(QStringLiteral("pnl_kriterler"));
        auto* grid = holder ? qobject_cast<QGridLayout*>(holder->layout()) : nullptr;
        // The panel scrolls in its own area: its holder sits in the area's viewport.
        auto* scroll = holder ? qobject_cast<QScrollArea*>(holder->parentWidget()->parentWidget()) : nullptr;
        QVERIFY(grid && scroll);
        criteriaRows = grid->rowCount();
        const int shownHeight = scroll->viewport()->height();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->cellRect(r, 0).bottom() <= shownHeight) rowsShown = r + 1;
        const QTableView* view = w.grid().view();
        listRows = view->viewport()->height() / view->verticalHeader()->defaultSectionSize();
        w.close();
    });
    QCOMPARE(p.opener.open(item), shell::ModuleOpener::Outcome::Opened);
    QVERIFY2(rowsShown >= std::min(5, criteriaRows),
             qPrintable(QStringLiteral("%1 of %2 rows of criteria shown").arg(rowsShown).arg(criteriaRows)));
    QVERIFY2(listRows >= 5, qPrintable(QStringLiteral("%1 rows of the list").arg(listRows)));
}

void TestNamedControls::transferPanel_keepsTheDescriptionAndGivesBackItsHeight()
{
    // With the transfer panel open "Aciklama" shrank to one line with scroll
    // arrows, and the window kept the panel's height once it was closed.
    Program p;
    p.addMovement();
    int before = 0;
    int descriptionBefore = 0;
    int descriptionWithPanel = 0;
    int after = 0;
    int grown = 0;
    p.on<accounts::Tfrm_cari_hareket>(
        accounts::LedgerWindowRequest{QStringLiteral("C1"), QStringLiteral("Müşteri A.Ş."), QStringLiteral("TL"),
                                      false},
        [&](accounts::Tfrm_cari_hareket& w) {
            w.setWindowState(Qt::WindowNoState);
            // As short as the window's own layout lets it be: the panel has to make room.
            w.resize(1100, 1);
            QApplication::processEvents();
            auto* description = w.findChild<QPlainTextEdit*>(QStringLiteral("dbm_aciklama"));
            QVERIFY(description);
            before = w.height();
            descriptionBefore = description->height();
            w.VirmanYap1->trigger();
            QVERIFY(w.transferPanelVisible());
            QApplication::processEvents();
            descriptionWithPanel = description->height();
            grown = w.height();
            w.BitBtn4Click();
            QApplication::processEvents();
            after = w.height();
        });
    QCOMPARE(descriptionWithPanel, descriptionBefore);
    QVERIFY2(grown > before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(grown)));
    QCOMPARE(after, before);
}

void TestNamedControls::deliveryNote_statusTextsSideBySideNeverOverlap()
{
    // At 900 px the stock's and the account's figures were squeezed into
    // each other and cut mid-word ("Son Hark.Tarihi: 18.12.2026  S").
    Program p;
    bool saved = false;
    QRect stock, balance, bar;
    QStringList texts, shown, tips;
    p.on<orders::Tfrm_irsaliye>(QStringLiteral("İrsaliye"), [&](orders::Tfrm_irsaliye& w) {
        saved = enterAndSave(w, Road::TypedCode);
        w.setWindowState(Qt::WindowNoState);
        w.resize(900, w.height());
        QApplication::processEvents();
        stock = w.lbl_stokbilgi->geometry();
        balance = w.lbl_bakiye->geometry();
        bar = w.lbl_bakiye->parentWidget()->rect();
        for (QLabel* l : {w.lbl_stokbilgi, w.lbl_bakiye}) {
            texts << l->text();
            tips << l->toolTip();
            // What the label draws: its text whole, or cut where it ends.
            if (const auto* elided = dynamic_cast<const ElidedLabel*>(l))
                shown << elided->shownText();
            else
                shown << (l->width() >= l->sizeHint().width() ? l->text() : QStringLiteral("(kesik)"));
        }
    });
    QVERIFY2(saved, qPrintable(p.messages.shown.join(QLatin1Char('|'))));
    QVERIFY(!stock.intersects(balance));
    QVERIFY(bar.contains(stock) && bar.contains(balance));
    QVERIFY2(texts.value(0).startsWith(QStringLiteral("Stk.Bakiyesi: ")), qPrintable(texts.value(0)));
    QVERIFY2(texts.value(1).contains(QStringLiteral("Bakiye")), qPrintable(texts.value(1)));
    for (int i = 0; i < texts.size(); ++i) {
        QVERIFY2(shown.at(i) == texts.at(i) || shown.at(i).endsWith(QChar(0x2026)), qPrintable(shown.at(i)));
        // A text cut short is whole in its tool tip: the status text shows its
        // whole text when pointed at, unless another tip was set over it.
        QVERIFY2(tips.at(i).isEmpty() || tips.at(i) == texts.at(i), qPrintable(tips.at(i)));
    }
}

}  // namespace tst_namedcontrols

NORELSA_TEST_MAIN(tst_namedcontrols, TestNamedControls)

#include "tst_namedcontrols.moc"
