// What a user sees of every registered window, opened through the program's
// own opener as the program builds it: each fits a 1280×900 screen with
// nothing cut or lying over another control.

#include "dataset.h"
#include "datasetmodel.h"
#include "displayformat.h"
#include "elidingstatusbar.h"
#include "menucommands.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "rights.h"
#include "screenfit.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_firmaadi_ara.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokkodu_arama.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace tst_screen {

using namespace nor;
using nor::test::TestDatabase;

namespace {

// A maximised window on a 1280×900 screen, under its title bar.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 870;

/// The opener as the program builds it, over a fresh database, for a user with every right.
struct Program {
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    Program()
    {
        shell::registerProgramWindows(opener, documents);
        QStringList keys;
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (!c.rightsKey.isEmpty()) keys << c.rightsKey;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) keys << opener.rightsKeyOf(w);
        keys.removeDuplicates();
        for (const QString& key : std::as_const(keys)) test::grantRights(t.db(), key, shell::Rights::full());
    }
};

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass)
            return shell::WindowRequest::command(c.id, windowClass);
    return shell::WindowRequest::to(windowClass);
}

QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) return l->text();
    return QString::fromLatin1(w->metaObject()->className());
}

/// Whether `w` is shown and every widget above it is too (a page of a
/// stack that is not the current one is left out).
bool seen(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->isVisible()) return false;
    return true;
}

/// The rectangle a widget's parents leave visible of it (a scroll area's
/// contents are seen through its viewport), in the window's coordinates.
QRect visiblePart(const QWidget* w, const QWidget* window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r;
}

/// What is wrong with the window as it is now: controls outside it, cut
/// button or label texts, buttons lying over each other.
QStringList faultsOf(QDialog& w)
{
    QStringList faults;
    const QRect inside(QPoint(0, 0), w.size());
    QList<std::pair<const QWidget*, QRect>> buttons;
    QList<std::pair<const QWidget*, QRect>> texts;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!seen(c, &w) || c->isWindow()) continue;
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        // A control scrolled out of its page's sight is not outside the window.
        const QRect shown = visiblePart(c, &w);
        if (!shown.isEmpty() && !inside.contains(shown))
            faults << QStringLiteral("outside: %1 %2,%3 %4×%5")
                          .arg(nameOf(c))
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height());
        // A tab bar's own scroll buttons lie one over the other by design.
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !qobject_cast<QTabBar*>(b->parentWidget())) {
            // The "&" of a shortcut letter is not drawn.
            QString text = b->text();
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            if (!text.isEmpty() && b->width() < b->fontMetrics().horizontalAdvance(text))
                faults << QStringLiteral("cut: ") + nameOf(b);
            for (const auto& [other, at] : std::as_const(buttons))
                if (at.intersects(r) && other->parentWidget() == b->parentWidget())
                    faults << QStringLiteral("over: %1 %2").arg(nameOf(b), nameOf(other));
            buttons.append({b, r});
        }
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty() &&
                                                l->textFormat() != Qt::RichText &&
                                                !l->text().contains(QLatin1Char('<'))) {
            const int need = l->fontMetrics().horizontalAdvance(l->text().split(QLatin1Char('\n')).constFirst());
            if (l->contentsRect().width() < need) faults << QStringLiteral("cut: ") + nameOf(l);
            // Two texts side by side must not be written over each other.
            for (const auto& [other, at] : std::as_const(texts))
                if (at.intersects(r) && other->parentWidget() == l->parentWidget())
                    faults << QStringLiteral("over: %1 %2").arg(nameOf(l), nameOf(other));
            texts.append({l, r});
        }
    }
    return faults;
}

/// A fault the walk still finds, to be mended; it fails the test once gone.
const QStringList kStillOverlapping = {
    QStringLiteral("nor::stock::Tfrm_stokhareketrapor: over: btn_cari1 btn_numuneara")};

/// Closes whatever modal dialog a window opens over itself as it is shown
/// (a new document's account picker, a question): the walk looks at the
/// windows, not at what they ask.
struct ModalCloser {
    QTimer timer;
    const QWidget* walked = nullptr;  ///< the window being looked at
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

}  // namespace

class TestScreen : public QObject {
    Q_OBJECT
private slots:
    void everyWindowFitsA1280By900Screen();
    void aLockedWindowIsLookedAtNotTypedInto();
    void everyHeadingIsInWords();
    void statusMessagesEndBeforeTheTextsBesideThem();
    void aWindowThatGrowsAfterItIsShownStaysInsideTheScreen();
    void theStockPickerByNameWasWiderThanTheScreen();
};

void TestScreen::everyWindowFitsA1280By900Screen()
{
    Program p;
    QStringList failures;
    QStringList measured;
    QStringList stillFound;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& w) {
        closer.walked = &w;
        const QString name = QString::fromLatin1(w.metaObject()->className());
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&w)) module->FormShow();
        // Every page built once: a page is built when first shown.
        for (auto* tabs : w.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) tabs->setCurrentIndex(i);
        w.show();
        QApplication::processEvents();
        QStringList faults;
        if (w.width() > kScreenWidth || w.height() > kScreenHeight)
            faults << QStringLiteral("opens at %1×%2").arg(w.width()).arg(w.height());
        w.setWindowState(Qt::WindowNoState);
        w.resize(kScreenWidth, kScreenHeight);
        QApplication::processEvents();
        if (w.width() > kScreenWidth || w.height() > kScreenHeight)
            faults << QStringLiteral("cannot be smaller than %1×%2").arg(w.width()).arg(w.height());
        faults << faultsOf(w);
        for (auto* tabs : w.findChildren<QTabWidget*>()) {
            if (!seen(tabs, &w)) continue;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                faults << faultsOf(w);
            }
        }
        faults.removeDuplicates();
        for (const QString& f : std::as_const(faults))
            if (!kStillOverlapping.contains(name + QStringLiteral(": ") + f))
                failures << name + QStringLiteral(": ") + f;
            else
                stillFound << name + QStringLiteral(": ") + f;
        measured << name;
        w.hide();
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    QVERIFY(measured.contains(QStringLiteral("nor::stock::Tfrm_stok_girisi")));
    QVERIFY(measured.contains(QStringLiteral("nor::invoicing::Tfrm_hizlisatis")));
    QVERIFY(measured.contains(QStringLiteral("nor::stock::Tfrm_stokhareketrapor")));
    for (const QString& f : kStillOverlapping)
        if (!stillFound.contains(f)) failures << f + QStringLiteral(" (mended: leave kStillOverlapping)");
    for (const QString& f : std::as_const(failures)) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(failures.size())));
}

// Locking a record disabled its whole panel, tab bars with it: a saved
// invoice's "Ödemeler" and "Ek Bilgi" could not be looked at.
void TestScreen::aLockedWindowIsLookedAtNotTypedInto()
{
    Program p;
    QStringList failures;
    int withTabs = 0;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& w) {
        closer.walked = &w;
        auto* module = qobject_cast<shell::ModuleWindow*>(&w);
        if (!module) return;
        module->FormShow();
        w.show();
        module->frame().ekranikilitle();
        QApplication::processEvents();
        const QString name = QString::fromLatin1(w.metaObject()->className());
        for (QTabWidget* tabs : module->panel->findChildren<QTabWidget*>()) {
            if (!seen(tabs, &w)) continue;
            ++withTabs;
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i)) continue;
                if (!tabs->tabBar()->isEnabled()) {
                    failures << QStringLiteral("%1: the tab bar of %2 is locked").arg(name, nameOf(tabs));
                    break;
                }
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                // Looking, not typing: every box of the page shown is closed for entry.
                for (QLineEdit* box : tabs->currentWidget()->findChildren<QLineEdit*>())
                    if (seen(box, &w) && box->isEnabled() && !box->isReadOnly() &&
                        !qobject_cast<QAbstractSpinBox*>(box->parentWidget()) &&
                        !qobject_cast<QComboBox*>(box->parentWidget()))
                        failures << QStringLiteral("%1: %2 takes typing while locked").arg(name, nameOf(box));
            }
        }
        w.hide();
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    QVERIFY(withTabs > 0);
    failures.removeDuplicates();
    for (const QString& f : std::as_const(failures)) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(failures.size())));
}

namespace {

/// Windows whose own grids still carry column names as headings (captions
/// typed in capitals by the window, totals named after their columns); each
/// leaves the list once its headings read as words, and the test says so.
const QStringList kHeadingsStillToWord = {
    QStringLiteral("nor::realestate::TFRM_EMLAKLAR"),    QStringLiteral("nor::admin::Tfrm_analizler"),
    QStringLiteral("nor::messaging::Tfrm_callarama"),    QStringLiteral("nor::accounts::Tfrm_cari_hareket"),
    QStringLiteral("nor::invoicing::Tfrm_faturadetay"),  QStringLiteral("nor::accounts::Tfrm_firma_girisi"),
    QStringLiteral("nor::admin::Tfrm_genelmasraflar"),   QStringLiteral("nor::admin::Tfrm_gunlukrapor"),
    QStringLiteral("nor::accounts::Tfrm_haciztakip"),    QStringLiteral("nor::realestate::Tfrm_hizlibiletsatis"),
    QStringLiteral("nor::translation::Tfrm_isprogrami"), QStringLiteral("nor::shell::Tfrm_notlar"),
    QStringLiteral("nor::contracts::Tfrm_sozlesme"),     QStringLiteral("nor::stock::Tfrm_stok_girisi"),
    QStringLiteral("nor::translation::Tfrm_tercume"),    QStringLiteral("nor::production::Tfrm_uretimemri"),
    QStringLiteral("nor::production::Tfrm_urunrecetesi")};

/// Short headings that are words as they are written.
const QStringList kWrittenInCapitals = {
    QStringLiteral("KDV"), QStringLiteral("USD"), QStringLiteral("EURO"), QStringLiteral("TL"), QStringLiteral("ALIŞ"),
    QStringLiteral("SATIŞ"), QStringLiteral("GBP"), QStringLiteral("CHF"), QStringLiteral("OTV"), QStringLiteral("ÖTV"),
    QStringLiteral("SMS"), QStringLiteral("IBAN"), QStringLiteral("FAKS"), QStringLiteral("FAX"), QStringLiteral("TC"),
    QStringLiteral("NO"), QStringLiteral("ADET"), QStringLiteral("GSM"), QStringLiteral("TONAJ"),
    QStringLiteral("ALICI"), QStringLiteral("BRM"), QStringLiteral("MIKTARI"), QStringLiteral("TUTAR"),
    QStringLiteral("DURUMU"),
    // The subcontracting and dye-works lists' headings, words in capitals as those windows give them.
    QStringLiteral("KUMASCI"), QStringLiteral("FIRE"), QStringLiteral("BOYAHANE"), QStringLiteral("DEGISTIRME"),
    QStringLiteral("FASONCU"), QStringLiteral("TEDARIKCI"), QStringLiteral("MIKTAR"), QStringLiteral("TARIHI"),
    // The car-rental desk's list headings.
    QStringLiteral("GUN"), QStringLiteral("PLAKASI"),
    // The ship window's report page heads its unit column so.
    QStringLiteral("BIRIM")};

/// What is wrong with a heading: a column's name as it is stored
/// ("FIRMA_ADI", "KDVORANI") or the name merely capitalised where it reads
/// as words ("Kasaadi" for KASAADI).
QString headingFault(const QString& heading, const QString& field)
{
    static const QRegularExpression raw(QStringLiteral("^[A-Z0-9_]{2,}$"));
    if (raw.match(heading).hasMatch() && !kWrittenInCapitals.contains(heading)) return QStringLiteral("raw name");
    if (!field.isEmpty() && heading.compare(field, Qt::CaseInsensitive) == 0 &&
        displayformat::columnCaption(field).compare(heading, Qt::CaseInsensitive) != 0)
        return QStringLiteral("name, not words (%1)").arg(displayformat::columnCaption(field));
    return {};
}

/// Every heading a window shows: its grids' columns and its pickers' search list.
QStringList headingFaultsOf(QDialog& w)
{
    QStringList faults;
    for (QTableView* view : w.findChildren<QTableView*>()) {
        if (!view->isVisibleTo(&w) || !view->model()) continue;
        const QAbstractItemModel* m = view->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const QString heading = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
            const QString field = m->headerData(c, Qt::Horizontal, DatasetModel::FieldNameRole).toString();
            if (const QString fault = headingFault(heading, field); !fault.isEmpty())
                faults << QStringLiteral("%1 heading \"%2\": %3").arg(nameOf(view), heading, fault);
        }
    }
    if (auto* picker = qobject_cast<shell::PickerWindow*>(&w))
        for (int i = 0; i < picker->cbx_aranacak->count(); ++i) {
            const QString item = picker->cbx_aranacak->itemText(i);
            if (const QString fault = headingFault(item, picker->cbx_aranacak->itemData(i).toString());
                !fault.isEmpty())
                faults << QStringLiteral("search column \"%1\": %2").arg(item, fault);
        }
    return faults;
}

}  // namespace

// Lists, reports and pickers showed column names as headings ("ACIKLAMA",
// "FIRMA_ADI", "Kasaadi"): every heading reads as words.
void TestScreen::everyHeadingIsInWords()
{
    Program p;
    QStringList failures;
    int grids = 0;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& w) {
        closer.walked = &w;
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&w)) module->FormShow();
        w.show();
        QApplication::processEvents();
        const QString name = QString::fromLatin1(w.metaObject()->className());
        QStringList faults = headingFaultsOf(w);
        for (auto* tabs : w.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                faults << headingFaultsOf(w);
            }
        grids += static_cast<int>(w.findChildren<QTableView*>().size());
        faults.removeDuplicates();
        if (kHeadingsStillToWord.contains(name)) {
            if (faults.isEmpty()) failures << name + QStringLiteral(": in words now, leave kHeadingsStillToWord");
        } else {
            for (const QString& f : std::as_const(faults)) failures << name + QStringLiteral(": ") + f;
        }
        w.hide();
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    QVERIFY(grids > 100);
    for (const QString& f : std::as_const(failures)) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(failures.size())));
}

// A long status message ran on under the texts a window keeps in its status
// bar (the delivery note's balance and stock figures, the cheque window's
// message reply): it ends, cut, before the first of them.
void TestScreen::statusMessagesEndBeforeTheTextsBesideThem()
{
    Program p;
    QStringList failures;
    QStringList withTexts;
    ModalCloser closer;
    const QString message = QStringLiteral("Ortalama Vade: 30.01.2027 ").repeated(12);
    p.opener.setShower([&](QDialog& w) {
        closer.walked = &w;
        auto* module = qobject_cast<shell::ModuleWindow*>(&w);
        if (!module) return;
        module->FormShow();
        w.show();
        w.setWindowState(Qt::WindowNoState);
        w.resize(kScreenWidth, kScreenHeight);
        const QString name = QString::fromLatin1(w.metaObject()->className());
        auto* bar = dynamic_cast<ElidingStatusBar*>(module->statusBar);
        if (!bar) {
            failures << name + QStringLiteral(": its status bar lets a message run on");
            w.hide();
            return;
        }
        const QList<QLabel*> texts = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* l : texts) l->setText(QStringLiteral("Bakiye: 1.950,00 (B)"));
        bar->showMessage(message);
        QApplication::processEvents();
        if (!texts.isEmpty()) withTexts << name;
        QString shown = bar->shownMessage();
        if (shown == message || !shown.endsWith(QChar(0x2026)) || bar->toolTip() != message)
            failures << name + QStringLiteral(": the message is not cut");
        const int drawn = bar->messageRect().left() + bar->fontMetrics().horizontalAdvance(shown);
        for (QLabel* l : texts)
            if (l->isVisible() && drawn > l->x())
                failures << QStringLiteral("%1: the message runs under %2").arg(name, nameOf(l));
        w.hide();
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    QVERIFY2(withTexts.contains(QStringLiteral("nor::orders::Tfrm_irsaliye")), qPrintable(withTexts.join(' ')));
    QVERIFY2(withTexts.contains(QStringLiteral("nor::portfolio::Tfrm_cekler")), qPrintable(withTexts.join(' ')));
    failures.removeDuplicates();
    for (const QString& f : std::as_const(failures)) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(failures.size())));
}

// A document window grew after Qt had placed it, centred over the main
// window at its first size, and ended past the screen's right edge. The
// program keeps every window inside the screen's free area, shrinking it
// where its layout allows.
void TestScreen::aWindowThatGrowsAfterItIsShownStaysInsideTheScreen()
{
    shell::ScreenFit fit;
    qApp->installEventFilter(&fit);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    const auto inside = [&free](const QWidget& w) {
        const QRect f = w.frameGeometry();
        return f.left() >= free.left() && f.top() >= free.top() &&
               (f.right() <= free.right() || f.left() == free.left()) &&
               (f.bottom() <= free.bottom() || f.top() == free.top());
    };

    QDialog grows;
    grows.resize(free.width() / 2, free.height() / 2);
    grows.move(free.center());
    grows.show();
    settle();
    QVERIFY2(inside(grows), qPrintable(QStringLiteral("%1,%2").arg(grows.x()).arg(grows.y())));
    grows.resize(free.width() - 10, free.height() - 10);
    settle();
    QVERIFY(inside(grows));
    QCOMPARE(grows.width(), free.width() - 10);
    // Wider than the screen with nothing keeping it so: as wide as the screen.
    grows.resize(free.width() + 300, free.height() / 2);
    settle();
    QVERIFY(inside(grows));
    QCOMPARE(grows.frameGeometry().width(), free.width());

    // The document windows, opened through the program's opener.
    Program p;
    QStringList failures;
    ModalCloser closer;
    p.opener.setShower([&](QDialog& w) {
        closer.walked = &w;
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&w)) module->FormShow();
        w.move(free.right() - 100, free.bottom() - 100);
        w.show();
        settle();
        if (!inside(w))
            failures << QStringLiteral("%1 at %2,%3 (%4×%5)")
                            .arg(QString::fromLatin1(w.metaObject()->className()))
                            .arg(w.frameGeometry().left())
                            .arg(w.frameGeometry().top())
                            .arg(w.frameGeometry().width())
                            .arg(w.frameGeometry().height());
        w.hide();
    });
    int opened = 0;
    for (const QString& w : {QStringLiteral("Tfrm_irsaliye"), QStringLiteral("Tfrm_fatura"),
                             QStringLiteral("Tfrm_siparis"), QStringLiteral("Tfrm_firma_girisi")})
        if (p.opener.open(requestFor(w)) == shell::ModuleOpener::Outcome::Opened) ++opened;
    QCOMPARE(opened, 4);
    qApp->removeEventFilter(&fit);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

// The stock picker by name, opened by F10 from every document grid, needed
// more than 1280 pixels for its search row and ran off the screen.
void TestScreen::theStockPickerByNameWasWiderThanTheScreen()
{
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    RecordedMessages messages;
    const std::unique_ptr<QDialog> pickers[] = {
        std::make_unique<stock::Tfrm_stokadi_arama>(session, messages),
        std::make_unique<stock::Tfrm_stokkodu_arama>(session, messages),
        std::make_unique<accounts::Tfrm_firmaadi_ara>(session, messages),
    };
    for (const auto& picker : pickers) {
        picker->show();
        QApplication::processEvents();
        picker->resize(kScreenWidth, kScreenHeight);
        QApplication::processEvents();
        QVERIFY2(picker->width() <= kScreenWidth,
                 qPrintable(QStringLiteral("%1: %2 pixels")
                                .arg(QString::fromLatin1(picker->metaObject()->className()))
                                .arg(picker->width())));
        picker->hide();
    }
}

}  // namespace tst_screen

NORELSA_TEST_MAIN(tst_screen, TestScreen)

#include "tst_screen.moc"
