// The installed program folder holds every file a command opens by name:
// the layouts, caption files and templates the registered windows declare on
// their commands, and every layout or template the program's code names.

#include "firma_girisi.h"
#include "frameparameters.h"
#include "menucommands.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programfiles.h"
#include "programwindows.h"
#include "query.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_menu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

namespace tst_shippedfiles {

using namespace nor;

// Checks the program folder from two sides: that files the program opens by name are there, and
// that the shipped caption files really change what windows show. The opening tests build a test
// database, a session and a module opener, register the program's windows, then replace the
// opener's shower with a lambda that reads each dialog instead of leaving it to a user. Rights
// have to be granted and parameters stored before a window is opened, because the reading happens
// during that call. The source scan needs no window at all and compares file names found in the
// code with those on disk. The data-driven tests pair a window and language with expected
// captions.
class TestShippedFiles : public QObject {
    Q_OBJECT
private slots:
    void everyFileARegisteredWindowsCommandOpensIsInTheProgramFolder();
    void everyLayoutAndTemplateTheProgramNamesIsInTheProgramFolder();
    void theAccountCardsLanguagesComeFromTheShippedCaptionFiles();
    // QtTest ties a slot ending in _data to the slot of the same name without the suffix and runs
    // the latter once per row, so the two names have to be changed together.
    void everyWindowShowsTheShippedCaptionsOfItsLanguage_data();
    void everyWindowShowsTheShippedCaptionsOfItsLanguage();
    void aForeignLoginStaysTurkishWhileTheMainMenuSaysNo_data();
    void aForeignLoginStaysTurkishWhileTheMainMenuSaysNo();
    void theMainMenuShowsTheShippedCaptionsOfItsLanguage_data();
    void theMainMenuShowsTheShippedCaptionsOfItsLanguage();
};

namespace {

// The root for relative names such as "Diller/TR/cari.txt": filePath() joins them to it for the
// existence checks, and its path is handed to the logins of the caption tests.
const QDir kProgram(QStringLiteral(NORELSA_PROGRAM_DIR));

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    // The first matching command wins, so a window class with several menu commands is opened
    // through the earliest one in the list. Entries of another kind are passed over even if they
    // carry the same class name.
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass)
            return shell::WindowRequest::command(c.id, windowClass);
    // A window registered without a menu command of its own is still reachable, by its class name
    // alone.
    return shell::WindowRequest::to(windowClass);
}

/// Every file of the program folder by its name, wherever it lies.
QSet<QString> installedNames()
{
    // Folders are dropped and names are kept once: two files of the same name in different
    // subfolders become one entry. The lookup is case-sensitive, whatever the file system does.
    QSet<QString> names;
    QDirIterator it(kProgram.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) names.insert(QFileInfo(it.next()).fileName());
    return names;
}

}  // namespace

// Works in three steps: grant every rights key that can be found, open each registered window and
// collect what its commands declare, then look up each collected path under the program folder.
// Unlike the source scan, this compares the relative path, so a file lying in the wrong subfolder
// counts as missing.
void TestShippedFiles::everyFileARegisteredWindowsCommandOpensIsInTheProgramFolder()
{
    test::TestDatabase t;
    RecordedMessages messages;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    // Rights keys come from two places, the menu commands and the opener's registrations, since a
    // window may be registered without a menu command. Empty keys are left out, and duplicates are
    // removed so each module is granted once.
    QStringList modules;
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (!c.rightsKey.isEmpty()) modules << c.rightsKey;
    for (const QString& w : opener.registeredWindows())
        if (!opener.rightsKeyOf(w).isEmpty()) modules << opener.rightsKeyOf(w);
    modules.removeDuplicates();
    // Has to come before the opening loop, so that no window is turned away for want of rights.
    for (const QString& m : modules) test::grantRights(t.db(), m, shell::Rights::full());

    // What each window, opened as the program opens it, declares its commands open.
    QMap<QString, QStringList> declared;  ///< file → the windows naming it
    // Takes the place of the normal showing, so a dialog is read without waiting for a user.
    // FormShow() is called by hand for module windows, so that what they set up there is in place
    // before the declarations are read; other dialogs are read as they stand.
    opener.setShower([&](QDialog& window) {
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        for (const QString& file : shell::ProgramFiles::declaredIn(window))
            declared[file] << QString::fromLatin1(window.metaObject()->className());
    });
    // A window that does not open adds nothing to the map and raises no failure here. The count
    // and the named files checked after the loop are what show that the sweep really reached the
    // windows.
    for (const QString& w : opener.registeredWindows()) {
        opener.open(requestFor(w));
        // A window the opener shows modeless (the ledger) is left open: it is read and closed.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QDialog*>(top); window && window->isVisible()) {
                for (const QString& file : shell::ProgramFiles::declaredIn(*window))
                    declared[file] << QString::fromLatin1(window->metaObject()->className());
                // Closing takes the window out of the visible ones; left open, it would be read
                // again on each later pass and its class name repeated in the failure text.
                window->close();
            }
    }

    // The sweep reached the frames' prints, the record windows' prints, the
    // account card's caption files and the ledger's letters.
    QVERIFY2(declared.size() > 100, qPrintable(QString::number(declared.size())));
    // Each of these stands for one kind of declaring window. If one kind stopped declaring its
    // files, the missing list below would simply grow shorter and still pass, so their presence is
    // asserted separately.
    for (const QString& reached : {QStringLiteral("stokraporu1.frf"), QStringLiteral("rentacar1.frf"),
                                   QStringLiteral("Diller/TR/cari.txt"), QStringLiteral("YEDEK/mektup.docx")})
        QVERIFY2(declared.contains(reached), qPrintable(reached));
    // Every window that reads caption files of the other languages declares them, menu files too.
    for (const char* reached :
         {"Diller/EN/cash.txt",          "Diller/FR/argent.txt",    "Diller/DE/kasse.txt",   "Diller/EN/bank.txt",
          "Diller/FR/banque.txt",        "Diller/DE/bank.txt",      "Diller/EN/check.txt",   "Diller/FR/cheque.txt",
          "Diller/DE/bankanweisung.txt", "Diller/EN/bond.txt",      "Diller/EN/effet.txt",   "Diller/EN/beleg.txt",
          "Diller/EN/stock.txt",         "Diller/FR/stock.txt",     "Diller/DE/stock.txt",   "Diller/EN/invoice.txt",
          "Diller/FR/invoice.txt",       "Diller/DE/invoice.txt",   "Diller/EN/waybill.txt", "Diller/FR/waybill.txt",
          "Diller/DE/waybill.txt",       "Diller/EN/order.txt",     "Diller/FR/order.txt",   "Diller/DE/order.txt",
          "Diller/EN/payment.txt",       "Diller/FR/payment.txt",   "Diller/DE/payment.txt", "Diller/EN/air.txt",
          "Diller/FR/air.txt",           "Diller/DE/air.txt",       "Diller/EN/work.txt",    "Diller/FR/work.txt",
          "Diller/DE/work.txt",          "Diller/EN/customer2.txt", "Diller/FR/client2.txt", "Diller/DE/abnehmer2.txt",
          "Diller/EN/topmenu.txt",       "Diller/FR/menuhaut.txt",  "Diller/DE/toptmenu.txt"})
        QVERIFY2(declared.contains(QString::fromLatin1(reached)), reached);

    // Gaps are gathered first and reported together, one line per file with the window classes
    // that declare it in brackets. isFile() makes a folder of the same name count as missing.
    QStringList missing;
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
        if (!QFileInfo(kProgram.filePath(it.key())).isFile())
            missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value().join(QStringLiteral(", ")));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

// Reads the sources as plain text, so a name in a comment or in code that never runs counts as
// much as one in a live command. It finds names that no window declares, which the sweep over the
// registered windows cannot see.
void TestShippedFiles::everyLayoutAndTemplateTheProgramNamesIsInTheProgramFolder()
{
    // Every layout and document template named in the program's code, by its
    // file name: a command answering "Rapor dosyası bulunamadı" on a new
    // installation is a file named here and shipped nowhere.
    static const QRegularExpression named(QStringLiteral("\"([A-Za-z0-9_/]*[A-Za-z0-9_]\\.(?:frf|fr3|docx))\""));
    // Built once before the scan, since it walks the whole program folder. Matching is by bare
    // file name, because the code may name a file with or without its subfolder.
    const QSet<QString> installed = installedNames();
    QMap<QString, QStringList> missing;
    // Counts every occurrence, repeats included, not distinct files.
    int names = 0;
    QDirIterator it(QStringLiteral(NORELSA_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The pattern needs the whole literal between the quotes to be letters, digits,
        // underscores and slashes, ending in one of three lower-case extensions.
        // "YEDEK/mektup.docx" is captured, while "%1.frf" is not because of the percent sign, so
        // names put together at run time stay outside this check.
        for (auto m = named.globalMatch(text); m.hasNext();) {
            // Cuts the captured path to its last part, so "YEDEK/mektup.docx" is looked up as
            // "mektup.docx" and may lie in any subfolder.
            const QString file = QFileInfo(m.next().captured(1)).fileName();
            ++names;
            if (!installed.contains(file)) missing[file] << QFileInfo(path).fileName();
        }
    }
    // Guards against an empty scan: with a wrong source folder or a broken pattern nothing would
    // be found, nothing would be missing, and the test would pass without having checked anything.
    QVERIFY(names > 250);
    QStringList lines;
    for (auto m = missing.cbegin(); m != missing.cend(); ++m)
        lines << QStringLiteral("%1 (%2)").arg(m.key(), m.value().join(QStringLiteral(", ")));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

// Opens the account card and triggers its two language actions in turn, checking after each that
// no message appeared and that a label and a tab both changed. Going to English first proves that
// the Turkish captions seen afterwards were put back, not merely left alone.
void TestShippedFiles::theAccountCardsLanguagesComeFromTheShippedCaptionFiles()
{
    // "İşlemler › Diller" on a new installation: the English set, then the
    // Turkish one back, with no "Dil Dosyası Bulunamadı".
    test::TestDatabase t;
    RecordedMessages messages;
    shell::LoginContext login = test::login(QStringLiteral("mehmet"), kProgram.path());
    login.dil = QStringLiteral("English");
    shell::Session session{t.db(), login};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(t.db(), QStringLiteral("cari"), shell::Rights::full());
    // Set as the last statement of the shower. It stays false if the shower is never called, in
    // which case none of the checks inside would have run.
    bool ran = false;
    // A failed QVERIFY or QCOMPARE in here returns from the lambda only, not from the test; the
    // failure is recorded, but the code after open() still runs.
    opener.setShower([&](QDialog& window) {
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&window);
        QVERIFY(card);
        card->FormShow();
        // Looks the label up and reads it anew at each call, so the same helper serves before and
        // after a language change.
        const auto caption = [card] { return card->findChild<QLabel*>(QStringLiteral("lbl_carikod"))->text(); };
        // Drops whatever was reported while the card opened, so the empty-list checks below
        // concern the language actions alone.
        messages.shown.clear();
        card->Ingilizce1->trigger();
        QCOMPARE(messages.shown, QStringList());
        QCOMPARE(caption(), QStringLiteral("Customer Code"));
        QCOMPARE(card->PageControl2->tabText(0), QStringLiteral("Account Card Details"));
        card->Turkce1->trigger();
        QCOMPARE(messages.shown, QStringList());
        // Compared letter for letter, dotless ı included, so a changed spelling in the shipped
        // Turkish file has to be followed here.
        QCOMPARE(caption(), QStringLiteral("Carı Kodu"));
        QCOMPARE(card->PageControl2->tabText(0), QStringLiteral("Carı Kart Bilgileri"));
        ran = true;
    });
    // The shower has to run before open() returns, since `ran` is read straight afterwards.
    QCOMPARE(opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(ran);
}

namespace {

/// The caption a control shows: a label's or a button's text, a group's
/// title, or a tab's text ("tab:<tab widget>:<index>"); never `lock`'s, the
/// frame's lock caption, which shares its name with the label of the lock box.
QString captionOf(const QWidget& window, const QString& control, const QWidget* lock)
{
    // A tab page's caption belongs to its tab widget and not to a named control, hence the
    // separate notation: "tab:pgc_sayfalar:1" reads the second tab of pgc_sayfalar. Indexes count
    // from 0.
    if (control.startsWith(QStringLiteral("tab:"))) {
        const QStringList parts = control.split(QLatin1Char(':'));
        const auto* tabs = window.findChild<QTabWidget*>(parts.value(1));
        return tabs ? tabs->tabText(parts.value(2).toInt()) : QStringLiteral("(no tabs)");
    }
    // Several widgets may share a name, so the search goes on past the lock caption and past
    // widgets of types that have no caption here, and stops at the first label, button or group
    // box. With a null `lock` nothing is skipped.
    for (const QWidget* w : window.findChildren<QWidget*>(control)) {
        if (w == lock) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    }
    // A missing control gives a readable text instead of a null dereference, so the comparison in
    // the test fails and names the control.
    return QStringLiteral("(no %1)").arg(control);
}

}  // namespace

void TestShippedFiles::everyWindowShowsTheShippedCaptionsOfItsLanguage_data()
{
    // The column names are what QFETCH looks up, and their order is the order in which `row`
    // streams its values; a change to one needs the same change to the other.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("captions");
    const QString en = QStringLiteral("English"), fr = QStringLiteral("Français"), de = QStringLiteral("Deutsch");
    // Pairs controls and captions by position: in "cash EN", "lbl_tahsilatiyapan" is the second
    // control and "Collector" the second caption. The title is only the expected beginning of the
    // window's title, while captions must match in full.
    const auto row = [](const char* name, const QString& window, const QString& language, const QString& title,
                        const QStringList& controls, const QStringList& captions) {
        QTest::newRow(name) << window << language << title << controls << captions;
    };
    // The first and the last line a window reads, and lines its reader once passed over.
    const QStringList cash{"lbl_carikod", "lbl_tahsilatiyapan", "lbl_parasaldegerler"};
    row("cash EN", "Tfrm_kasa", en, "Cash ", cash, {"Account / Bank Code", "Collector", "Amounts of the Transaction"});
    row("cash FR", "Tfrm_kasa", fr, "Argent ", cash, {"Code client / banque", "Encaisseur", "Montants de l'opération"});
    row("cash DE", "Tfrm_kasa", de, "Kasse ", cash, {"Kunden- / Bankcode", "Kassierer", "Beträge des Vorgangs"});
    const QStringList bank{"lbl_bankakodu", "lbl_dovizkuru", "lbl_muhasebekodu", "lbl_parasaldegerler"};
    row("bank EN", "Tfrm_banka", en, "Bank ", bank,
        {"Bank Code", "Exchange Rate", "Ledger Code", "Amounts of the Transaction"});
    row("bank FR", "Tfrm_banka", fr, "Banque ", bank,
        {"Code banque", "Taux de change", "Code comptable", "Montants de l'opération"});
    row("bank DE", "Tfrm_banka", de, "Bank ", bank, {"Bankcode", "Wechselkurs", "Sachkonto", "Beträge des Vorgangs"});
    // Contains lbl_kilit, the name shared by two labels, which is why captionOf is told which one
    // to pass over. The expected texts keep their trailing space, as in "Record Lock ", because
    // the comparison is exact.
    const QStringList cheque{"lbl_giriscarikodu", "lbl_satistemsilcisi", "lbl_kilit", "lbl_kullanici",
                             "lbl_parasaldegerler"};
    row("cheque EN", "Tfrm_cekler", en, "Check Document ", cheque,
        {"Account Code", "Sales Representative", "Record Lock ", "Recorded By", "Amounts of the Transaction"});
    row("cheque FR", "Tfrm_cekler", fr, "Cheque ", cheque,
        {"Code client", "Représentant", "Verrouillage ", "Saisi par", "Montants de l'opération"});
    row("cheque DE", "Tfrm_cekler", de, "Bankanweisung ", cheque,
        {"Kundennummer", "Vertreter", "Datensatzsperre ", "Erfasst von", "Beträge des Vorgangs"});
    // Mixes labels with tabs of two different tab widgets: the fifth entry reads the second tab of
    // pgc_sayfalar ("Analysis" in English), the sixth the third tab of pgc_giris ("Additional
    // Info").
    const QStringList note{"lbl_giriscarikodu",   "lbl_vadeli_vadefarki", "lbl_eskisenettutari",
                           "lbl_parasaldegerler", "tab:pgc_sayfalar:1",   "tab:pgc_giris:2"};
    row("note EN", "Tfrm_senetler", en, "Bond ", note,
        {"Account Code", "Term Charge", "Previous Amount", "Amounts of the Transaction", "Analysis",
         "Additional Info"});
    row("note FR", "Tfrm_senetler", fr, "Effet ", note,
        {"Code client", "Agio", "Ancien montant", "Montants de l'opération", "Analyse", "Infos supplémentaires"});
    row("note DE", "Tfrm_senetler", de, "Beleg ", note,
        {"Kundennummer", "Zinsaufschlag", "Vorheriger Betrag", "Beträge des Vorgangs", "Analyse", "Zusatzinfo"});
    const QStringList plan{"lbl_kayitno", "lbl_sonuc", "tab:tabs:5"};
    // The expected title is the same in all three languages here, so only the captions tell
    // whether the right file was read. The same holds for the stock, invoice, delivery note, order
    // and work order rows.
    row("payment plan EN", "Tfrm_odemeplani", en, "Payment Plan ", plan, {"Record No", "Result", "Reports"});
    row("payment plan FR", "Tfrm_odemeplani", fr, "Payment Plan ", plan,
        {"N° d'enregistrement", "Résultat", "Rapports"});
    row("payment plan DE", "Tfrm_odemeplani", de, "Payment Plan ", plan, {"Satznr.", "Ergebnis", "Berichte"});
    // GroupBox_net is read through its title, so these rows cover the group box branch of
    // captionOf as well as the tab branch.
    const QStringList stock{"tab:PageControl1:0", "tab:PageControl1:3", "GroupBox_net"};
    row("stock EN", "Tfrm_stok_girisi", en, "Stock ", stock, {"General Info", "Product Picture", "Net Price"});
    row("stock FR", "Tfrm_stok_girisi", fr, "Stock ", stock,
        {"Informations générales", "Image du produit", "Prix net"});
    row("stock DE", "Tfrm_stok_girisi", de, "Stock ", stock, {"Allgemeine Angaben", "Produktbild", "Nettopreis"});
    const QStringList invoice{"CheckBox9", "tab:PageControl2:4", "tab:PageControl2:5"};
    row("invoice EN", "Tfrm_fatura", en, "Invoice ", invoice, {"Post to Payment Plan", "Balance", "All Invoices"});
    row("invoice FR", "Tfrm_fatura", fr, "Invoice ", invoice,
        {"Passer à l'échéancier", "Solde", "Toutes les factures"});
    row("invoice DE", "Tfrm_fatura", de, "Invoice ", invoice, {"In Zahlungsplan buchen", "Saldo", "Alle Rechnungen"});
    const QStringList waybill{"btn_cari", "chb_kilit"};
    // The tab character is part of the expected title prefix; a space in its place would not
    // match. The order rows have the same ending.
    row("delivery note EN", "Tfrm_irsaliye", en, "Waybill\t", waybill, {"Account Code", "Lock"});
    row("delivery note FR", "Tfrm_irsaliye", fr, "Waybill\t", waybill, {"Code client", "Verrou"});
    row("delivery note DE", "Tfrm_irsaliye", de, "Waybill\t", waybill, {"Kundennummer", "Sperre"});
    row("order EN", "Tfrm_siparis", en, "Order\t", {"btn_cari"}, {"Account Code"});
    row("order FR", "Tfrm_siparis", fr, "Order\t", {"btn_cari"}, {"Code client"});
    row("order DE", "Tfrm_siparis", de, "Order\t", {"btn_cari"}, {"Kundennummer"});
    const QStringList work{"tab:pages:0", "tab:pages:9"};
    row("work order EN", "Tfrm_isprogrami", en, "Work Order ", work, {"General Info", "Plan"});
    row("work order FR", "Tfrm_isprogrami", fr, "Work Order ", work, {"Informations générales", "Planning"});
    row("work order DE", "Tfrm_isprogrami", de, "Work Order ", work, {"Allgemeine Angaben", "Plan"});
    const QStringList ledger{"lbl_DBComboBox4", "BitBtn2"};
    // The prefix check is case-sensitive: English expects "Current Action ", French and German
    // "Current action ".
    row("ledger EN", "Tfrm_cari_hareket", en, "Current Action ", ledger, {"Lock", "Calculate"});
    row("ledger FR", "Tfrm_cari_hareket", fr, "Current action ", ledger, {"Verrou", "Calculer"});
    row("ledger DE", "Tfrm_cari_hareket", de, "Current action ", ledger, {"Sperre", "Berechnen"});
    const QStringList air{"lbl_pozisyonno", "lbl_masrafkilit"};
    row("air EN", "Tfrm_havatasimaciligi", en, "AIR Document ", air, {"Position No", "Lock"});
    row("air FR", "Tfrm_havatasimaciligi", fr, "AIR ", air, {"N° position", "Verrou"});
    row("air DE", "Tfrm_havatasimaciligi", de, "AIR ", air, {"Positionsnr.", "Sperre"});
}

namespace {

/// The window opened as the program opens it on a new installation, for a
/// login in `language`, with the main menu's "Faklı Dilde Çalış" (parameter
/// 34) on or off: its title, then the captions of `controls`.
QStringList openedCaptions(const QString& window, const QString& language, bool otherLanguages,
                           const QStringList& controls)
{
    // Each call builds its own database, session and opener, so the language and the parameter of
    // one row cannot reach the next. A failure on the way returns a list with a single bracketed
    // text, which the callers' checks reject and print.
    test::TestDatabase t;
    RecordedMessages messages;
    shell::LoginContext login = test::login(QStringLiteral("mehmet"), kProgram.path());
    login.dil = language;
    shell::Session session{t.db(), login};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    test::grantRights(t.db(), opener.rightsKeyOf(window), shell::Rights::full());
    // Seeding has to come before the update below, which only changes rows that already exist; on
    // an unseeded table it would touch nothing and the switch would keep no stored value.
    if (!shell::WindowParameters(t.db(), t.db().defaultTransaction())
             .seed(QStringLiteral("menu"), shell::MenuParameters::defaults(), messages))
        return {QStringLiteral("(menu parameters not seeded)")};
    // "E" turns the parameter on and "H" turns it off. The dash belongs to the prefix, so a name
    // beginning with "340-" would not be changed along with number 34.
    Query::exec(t.db(), t.db().defaultTransaction(),
                QStringLiteral("update FORMPAREMETRELERI set PARAMETREDEGERI = :value where FORMADI = 'menu' and "
                               "PARAMETREADI starting with '34-'"),
                {{QStringLiteral("value"), otherLanguages ? QStringLiteral("E") : QStringLiteral("H")}});
    // Committed before the window is opened, so the setting is already stored when the window
    // comes to read it.
    t.db().defaultTransaction().commitWrites();
    QStringList shown;
    // Fills the list in the order the callers rely on: the title at position 0, then one entry per
    // control in the order asked. FormShow() comes first, so that title and captions are read
    // after the window has prepared itself.
    opener.setShower([&](QDialog& w) {
        auto* module = qobject_cast<shell::ModuleWindow*>(&w);
        if (module) module->FormShow();
        shown << w.windowTitle();
        // Only a module window has the lock caption to be passed over; for other dialogs null is
        // given and captionOf skips nothing.
        for (const QString& control : controls) shown << captionOf(w, control, module ? module->lbl_kilit : nullptr);
    });
    if (opener.open(requestFor(window)) != shell::ModuleOpener::Outcome::Opened)
        return {QStringLiteral("(not opened)")};
    return shown;
}

}  // namespace

// One run per row. The title is taken off the front of the returned list so that what remains
// lines up with `captions`; a differing number of entries fails the comparison too.
void TestShippedFiles::everyWindowShowsTheShippedCaptionsOfItsLanguage()
{
    // A new installation, a foreign login and the main menu's "Faklı Dilde Çalış"
    // on: the window opened as the program opens it reads its own shipped
    // file, line by line, onto the controls the line names.
    QFETCH(QString, window);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, captions);
    QStringList shown = openedCaptions(window, language, true, controls);
    // takeFirst() must not be called on an empty list, and the list is empty if the window was
    // opened without the shower being called.
    QVERIFY(!shown.isEmpty());
    const QString windowTitle = shown.takeFirst();
    // Only the beginning is compared, so whatever follows the prefix in the title is left open. If
    // opening failed, the bracketed text stands here as the title and is printed.
    QVERIFY2(windowTitle.startsWith(title), qPrintable(windowTitle));
    QCOMPARE(shown, captions);
}

void TestShippedFiles::aForeignLoginStaysTurkishWhileTheMainMenuSaysNo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("turkish");
    QTest::newRow("cheque") << QStringLiteral("Tfrm_cekler") << QStringLiteral("lbl_giriscarikodu")
                            << QStringLiteral("Cari Kod");
    QTest::newRow("ledger") << QStringLiteral("Tfrm_cari_hareket") << QStringLiteral("lbl_DBComboBox4")
                            << QStringLiteral("Kilit");
    QTest::newRow("cash") << QStringLiteral("Tfrm_kasa") << QStringLiteral("lbl_carikod")
                          << QStringLiteral("Cari / Banka Kod");
    QTest::newRow("note") << QStringLiteral("Tfrm_senetler") << QStringLiteral("lbl_giriscarikodu")
                          << QStringLiteral("Cari Kod");
}

// The counterpart of the test above: same helper, same kind of login, but with the parameter off.
// Together they show that the parameter decides, and not the login's language alone.
void TestShippedFiles::aForeignLoginStaysTurkishWhileTheMainMenuSaysNo()
{
    // An English login with the main menu's "Faklı Dilde Çalış" "H": the
    // window opens with its Turkish captions and title, though its caption
    // files are shipped ("İngilizce" of its menu still translates it).
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, turkish);
    const QStringList shown = openedCaptions(window, QStringLiteral("English"), false, {control});
    // One title and one caption. The bracketed failure lists hold a single entry, so this also
    // stops the test before at(1) would reach past the end.
    QCOMPARE(shown.size(), 2);
    // The title is only checked for the absence of this word; the caption below is compared
    // exactly.
    QVERIFY2(!shown.at(0).contains(QStringLiteral("COMPANY")), qPrintable(shown.at(0)));
    QCOMPARE(shown.at(1), turkish);
}

// The third caption of each row is also what the test searches the menu bar for, so the order
// within the list matters.
void TestShippedFiles::theMainMenuShowsTheShippedCaptionsOfItsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions");  ///< line 1's button, line 12's button, line 20's menu
    QTest::newRow("English") << QStringLiteral("English")
                             << QStringList{QStringLiteral("Order"), QStringLiteral("Close"),
                                            QStringLiteral("Companies")};
    QTest::newRow("Français") << QStringLiteral("Français")
                              << QStringList{QStringLiteral("Commande"), QStringLiteral("Fermer"),
                                             QStringLiteral("Sociétés")};
    QTest::newRow("Deutsch") << QStringLiteral("Deutsch")
                             << QStringList{QStringLiteral("Auftrag"), QStringLiteral("Schließen"),
                                            QStringLiteral("Firmen")};
}

// Builds the main menu itself instead of opening a window through the opener, triggers one action
// and reads two buttons and a menu bar entry. The same action is used for all three rows: with a
// Deutsch login it has to give "Auftrag", with a Français one "Commande".
void TestShippedFiles::theMainMenuShowsTheShippedCaptionsOfItsLanguage()
{
    // "Sistem › Diller › İngilizce" on a new installation: the main menu's
    // twenty groups from the shipped file of the login's language.
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    test::TestDatabase t;
    RecordedMessages messages;
    shell::LoginContext login = test::login(QStringLiteral("mehmet"), kProgram.path());
    login.dil = language;
    shell::Session session{t.db(), login};
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};
    shell::registerProgramWindows(opener, documents);
    shell::Tfrm_menu menu(session, opener, messages);
    // Found by its visible text, so a renamed menu entry ends in the check below instead of a null
    // dereference.
    QAction* english = nullptr;
    for (QAction* a : menu.findChildren<QAction*>())
        if (a->text() == QStringLiteral("İngilizce")) english = a;
    QVERIFY(english);
    for (const QString& file : shell::ProgramFiles::declaredIn(*english))
        QVERIFY2(QFileInfo(kProgram.filePath(file)).isFile(), qPrintable(file));
    // One action declares the files of all three foreign languages, whatever the login's own
    // language is. The loop above would pass on an empty list, so the number is checked as well.
    QCOMPARE(shell::ProgramFiles::declaredIn(*english).size(), 3);
    english->trigger();
    QStringList shown{menu.findChild<QAbstractButton*>(QStringLiteral("cxButton3"))->text(),
                      menu.findChild<QAbstractButton*>(QStringLiteral("cxButton10"))->text()};
    // The menu bar's "Şirketler", the file's last line.
    QString companies = QStringLiteral("(Şirketler not translated)");
    // Searches by the expected caption instead of a position, so the entry may stand anywhere in
    // the menu bar.
    for (QAction* a : menu.menuBar()->actions())
        if (a->text() == captions.constLast()) companies = a->text();
    shown << companies;
    QCOMPARE(shown, captions);
    QVERIFY2(menu.windowTitle().startsWith(QStringLiteral("NORELSA SOFTWARE ")), qPrintable(menu.windowTitle()));
}

}  // namespace tst_shippedfiles

// The test class carries Q_OBJECT inside a .cpp file, so the moc output has to be included at the
// end of this same file; without it the class's meta-object code would be undefined when linking.
NORELSA_TEST_MAIN(tst_shippedfiles, TestShippedFiles)

#include "tst_shippedfiles.moc"
