// The program's own wiring: the opener built with every subsystem's
// registration, exactly as the program builds it. Every registered window
// opens for a user with full rights and is refused to a user without them;
// every command that opens another window is live exactly when that window
// is registered; every main-menu and quick-menu item is live exactly when
// its window is registered and opens it; every door a window holds to
// another window or picker is filled in. Each failure is listed by window
// and command.

#include "cameracapture.h"
#include "cari_hareket.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "firma_girisi.h"
#include "hizlicari.h"
#include "karaliste.h"
#include "lockall.h"
#include "loginservice.h"
#include "menucommands.h"
#include "menudesktoppanels.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "moneywindow.h"
#include "newdatabase.h"
#include "opendocuments.h"
#include "pickerwindow.h"
#include "programwindows.h"
#include "query.h"
#include "quickmenu.h"
#include "recordwindow.h"
#include "reportoutputs.h"
#include "reportwindow.h"
#include "requests/contractrequests.h"
#include "requests/productionrequests.h"
#include "requests/stockrequests.h"
#include "requests/transportrequests.h"
#include "rights.h"
#include "rowbuilders.h"
#include "sharedcommands.h"
#include "testdatabase.h"
#include "testlogin.h"
#include "testregistry.h"
#include "tfrm_about.h"
#include "tfrm_aktarma.h"
#include "tfrm_altdepartman.h"
#include "tfrm_callarama.h"
#include "tfrm_calllist.h"
#include "tfrm_caribazlisartlar.h"
#include "tfrm_carihareketrapor.h"
#include "tfrm_demirbas.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_eksikisler.h"
#include "tfrm_fatura.h"
#include "tfrm_gmuhasebe1.h"
#include "tfrm_gorevatama.h"
#include "tfrm_hesapplani.h"
#include "tfrm_hizlisatis.h"
#include "tfrm_irsaliye.h"
#include "tfrm_menu.h"
#include "tfrm_muavinrapor.h"
#include "tfrm_notlar.h"
#include "tfrm_odemeplani.h"
#include "tfrm_rehberrapor.h"
#include "tfrm_siparis.h"
#include "tfrm_smsgonderme.h"
#include "transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace tst_wiring {

using namespace nor;
using nor::test::TestDatabase;

namespace {

/// The opener as the program builds it, over a fresh database.
struct Program {
    // Members are built in the order they stand and destroyed in reverse. The session needs the
    // database, and the opener needs the session and the messages, so moving the opener up would
    // hand it objects not yet constructed. On the way down the opener goes first, before what was
    // handed to it.
    TestDatabase t;
    shell::Session session{t.db(), test::login(QStringLiteral("mehmet"))};
    // Collects the texts the program shows in `shown`, in order, and takes the replies to
    // questions from `answers`. Tests that compare exact messages clear `shown` just before the
    // step they judge, since it grows over the whole life of the Program.
    RecordedMessages messages;
    stock::OpenDocuments documents;
    shell::ModuleOpener opener{session, messages};

    // Runs after the members are complete, so the registrations can take the documents by name.
    // Rights are not touched here: a test that wants windows to open must grant them first, by
    // grantAll or test::grantRights.
    Program() { shell::registerProgramWindows(opener, documents); }

    /// Every rights module a menu command or a registered window names.
    QStringList modules() const
    {
        // The menu's keys come first, then those of the registrations. Commands and windows with
        // an empty key are passed over, as there is nothing to grant for them. Many keys turn up
        // from both sources, which is why duplicates are dropped at the end.
        QStringList keys;
        for (const shell::MenuCommand& c : shell::MenuCommands::all())
            if (!c.rightsKey.isEmpty()) keys << c.rightsKey;
        for (const QString& w : opener.registeredWindows())
            if (!opener.rightsKeyOf(w).isEmpty()) keys << opener.rightsKeyOf(w);
        keys.removeDuplicates();
        return keys;
    }
    // Works on the modules known at the moment of the call. With true each gets full rights; with
    // false each is handed an empty optional, which is how the open-and-refuse test takes the
    // rights back between its two passes over the same database.
    void grantAll(bool granted)
    {
        for (const QString& key : modules())
            test::grantRights(t.db(), key, granted ? std::optional(shell::Rights::full()) : std::nullopt);
    }
};

/// The main-menu command that opens a window, or nullptr.
const shell::MenuCommand* commandOf(const QString& windowClass)
{
    // The first match in table order wins, and entries of another kind are passed over even if
    // they name the class. The pointer leads into the table that MenuCommands::all() gives out, so
    // callers read it and do not own it. Nullptr tells them the window has no entry in the main
    // menu.
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && c.windowClass == windowClass) return &c;
    return nullptr;
}

/// The request the opener is asked with: the window's menu command when it has one.
shell::WindowRequest requestFor(const QString& windowClass)
{
    // Matters for the gate: a request made by command carries the command's id, so the opener can
    // judge it as a choice in the main menu, while a request by class alone leaves the
    // registration's gate to decide. The rights walk compares the two gates.
    if (const shell::MenuCommand* c = commandOf(windowClass)) return shell::WindowRequest::command(c->id, windowClass);
    return shell::WindowRequest::to(windowClass);
}

/// Windows that every opener gates itself: the record's own `EKVERIGIR` right
/// decides, and no module row exists for them; the document transfer's
/// openers (invoice, delivery note, order) check their own rights first; the
/// missing works are opened by the contract window under its `EKISLEMYAP`;
/// the transport, carnet, cargo, customs and expense reports follow the
/// windows that open them.
const QStringList kCallerGated = {QStringLiteral("Tfrm_dosyayonetimi"),
                                  QStringLiteral("Tfrm_insertsqlcari"),
                                  QStringLiteral("Tfrm_aktarma"),
                                  QStringLiteral("Tfrm_irsaliyeler"),
                                  QStringLiteral("Tfrm_resimgoster"),
                                  QStringLiteral("Tfrm_fotografcek"),
                                  QStringLiteral("Tfrm_eksikisler"),
                                  QStringLiteral("Tfrm_nakliyerapor"),
                                  QStringLiteral("Tfrm_nakliyeintkarnerapor"),
                                  QStringLiteral("Tfrm_tasimaraporlari"),
                                  QStringLiteral("Tfrm_gumrukraporlari"),
                                  QStringLiteral("Tfrm_masrafraporu"),
                                  QStringLiteral("Tfrm_malzemelistesi"),
                                  QStringLiteral("Tfrm_kasaara")};

/// Registered windows no menu entry or tagged command reaches, each with the
/// window's code that opens it through the opener.
const QStringList kOpenedByCode = {
    QStringLiteral("Tfrm_kasalar"),      // the cash window's "Kasa Tanımlama"
    QStringLiteral("Tfrm_bankagirisi"),  // the bank window's "Çalışılan Bankalar", and a bank row without an account
    QStringLiteral("Tfrm_faturagiderleri"),  // the invoice window's "Fatura Giderleri"
    QStringLiteral("Tfrm_gmuhasebe2"),       // the voucher window's statement, the invoice's "Genel Muhasebe Bilgileri"
    QStringLiteral("Tfrm_irsaliyeler"),      // the invoice window's delivery-note transfer
    QStringLiteral("Tfrm_like_arama"),       // the invoice window's "Malzeme Arama"
    QStringLiteral("Tfrm_siparisler"),       // the invoice window's "Siparişler"
    QStringLiteral("Tfrm_nakliyeaktarma"),   // the invoice window's transport transfer
    QStringLiteral("Tfrm_stok_detay"),       // the stock card's movement entry
    QStringLiteral("Tfrm_kasaara"),          // a save that pays cash without a box to take (shell::withCashBox)
};

/// Registered windows whose only opener belongs to a window not built yet.
const QHash<QString, QString> kAwaitingOpener = {};

/// What a window that needs a device the machine may lack says, and opens
/// nothing, without it; empty for the other windows. (Read at run time: the
/// message is another library's constant.)
QString missingDeviceMessage(const QString& windowClass)
{
    // Used in two ways. The full-rights pass forgives a failed opening when this very text is the
    // last message, and the rights walk leaves out the failure for a window that has such a text.
    // For the other classes the result is empty, so nothing is forgiven there.
    return windowClass == QLatin1String("Tfrm_fotografcek") ? shell::CameraCapture::kNoCamera : QString();
}

/// A hook a window holds to another window or picker, which the program must fill in.
struct Door {
    QString window;  ///< the holder's class, as its meta object names it
    QString name;
    QString target;  ///< the window it opens, when it must be registered first; empty: always
    std::function<bool(QObject&)> isSet;
};

// Window and Hook are both deduced from the member pointer, so most rows need no template
// arguments. The hook must be declared by the very class the row is to name: the address of an
// inherited member has the base class's type, and the row would then carry the base class's name
// and match no window.
template <class Window, class Hook>
Door door(const char* name, Hook Window::*member, const QString& target = {})
{
    // The cast to bool asks whether the hook holds something, and works for a std::function as for
    // a pointer. The cast of the object is unchecked, so isSet may be called only with an instance
    // of the class in `window`; the door test compares the class names before it calls.
    return {QString::fromLatin1(Window::staticMetaObject.className()), QString::fromLatin1(name), target,
            [member](QObject& w) { return static_cast<bool>(static_cast<Window&>(w).*member); }};
}

/// A hook a window keeps among its links (`links()`).
template <class Window, class Links, class Hook>
Door linkDoor(const char* name, Hook Links::*member, const QString& target = {})
{
    // The member pointer here belongs to the links structure and says nothing about the window
    // that keeps it, so Window cannot be deduced and each row names it, as in linkDoor<Fatura>.
    // The hook is read through links() at the time of the check, not when the row is made.
    return {QString::fromLatin1(Window::staticMetaObject.className()), QString::fromLatin1(name), target,
            [member](QObject& w) { return static_cast<bool>(static_cast<Window&>(w).links().*member); }};
}

// Built at the first call and then shared by three tests: the one that checks the hooks, the one
// that looks for a live opener of each window, and the rights walk, which follows the rows that
// have a target.
const QList<Door>& doors()
{
    using namespace nor::accounts;
    using namespace nor::ledger;
    using nor::shell::Tfrm_about;
    using nor::shell::Tfrm_dosyayonetimi;
    using nor::shell::Tfrm_notlar;
    using Fatura = nor::invoicing::Tfrm_fatura;
    using InvoiceLinks = nor::invoicing::InvoiceWindowLinks;
    using Irsaliye = nor::orders::Tfrm_irsaliye;
    using NoteLinks = nor::orders::NoteWindowLinks;
    using Siparis = nor::orders::Tfrm_siparis;
    using OrderLinks = nor::orders::OrderWindowLinks;
    // A row without a target must be filled in whatever is registered. A row with one is checked
    // once that window is registered, and also counts as a way to reach it. The invoice's pickBank
    // is written out by hand, because that hook sits on the window's controller and neither helper
    // can point to it.
    static const QList<Door> list = {
        door("firmaadi_ara", &Tfrm_firma_girisi::firmaadi_ara),
        door("stokhareketi_arama", &Tfrm_firma_girisi::stokhareketi_arama),
        door("pickAccount", &nor::stock::Tfrm_caribazlisartlar::pickAccount),
        door("pickStock", &nor::stock::Tfrm_caribazlisartlar::pickStock),
        door("pickStock", &nor::stock::Tfrm_demirbas::pickStock),
        door("pickAccountTitle", &nor::stock::Tfrm_demirbas::pickAccountTitle),
        door("pickAccount", &Tfrm_cari_hareket::pickAccount),
        door("openLedger", &Tfrm_rehberrapor::openLedger, QStringLiteral("Tfrm_cari_hareket")),
        door("openSourceDocument", &Tfrm_carihareketrapor::openSourceDocument),
        door("pickAccount", &Tfrm_karaliste::pickAccount),
        door("pickAccount", &Tfrm_notlar::pickAccount),
        door("showAccountSummary", &Tfrm_notlar::showAccountSummary, QStringLiteral("Tfrm_firmabilgisi")),
        door("pickAccount", &Tfrm_dosyayonetimi::pickAccount),
        door("openDataControlPanel", &Tfrm_about::openDataControlPanel, QStringLiteral("Tfrm_select")),
        door("pickAccount", &Tfrm_muavinrapor::pickAccount),
        door("openStatement", &Tfrm_muavinrapor::openStatement),
        door("pickAccount", &Tfrm_gmuhasebe1::pickAccount),
        door("openWindow", &Tfrm_gmuhasebe1::openWindow),
        door("pickAccount", &Tfrm_hesapplani::pickAccount),
        door("firmaadi_ara", &Fatura::firmaadi_ara),
        linkDoor<Fatura>("openWindow", &InvoiceLinks::openWindow),
        linkDoor<Fatura>("windowAvailable", &InvoiceLinks::windowAvailable),
        linkDoor<Fatura>("showReport", &InvoiceLinks::showReport),
        linkDoor<Fatura>("chooseReport", &InvoiceLinks::chooseReport),
        linkDoor<Fatura>("showMail", &InvoiceLinks::showMail, QStringLiteral("Tfrm_emailgonderme")),
        linkDoor<Fatura>("showSms", &InvoiceLinks::showSms, QStringLiteral("Tfrm_smsgonderme")),
        linkDoor<Fatura>("openDocument", &InvoiceLinks::openDocument),
        linkDoor<Fatura>("chooseWorkbook", &InvoiceLinks::chooseWorkbook),
        linkDoor<Fatura>("chooseItem", &InvoiceLinks::chooseItem),
        linkDoor<Fatura>("sitePosting", &InvoiceLinks::sitePosting),
        linkDoor<Fatura>("inputText", &InvoiceLinks::inputText),
        linkDoor<Fatura>("pickInvoice", &InvoiceLinks::pickInvoice),
        linkDoor<Fatura>("pickMovement", &InvoiceLinks::pickMovement),
        linkDoor<Fatura>("pickValue", &InvoiceLinks::pickValue),
        linkDoor<Fatura>("pickLedgerCode", &InvoiceLinks::pickLedgerCode),
        linkDoor<Fatura>("pickCompany", &InvoiceLinks::pickCompany),
        linkDoor<Fatura>("pickRate", &InvoiceLinks::pickRate),
        linkDoor<Fatura>("pickOrderNumber", &InvoiceLinks::pickOrderNumber),
        linkDoor<Irsaliye>("pickAccount", &NoteLinks::pickAccount),
        linkDoor<Irsaliye>("inputText", &NoteLinks::inputText),
        linkDoor<Irsaliye>("pickNote", &NoteLinks::pickNote),
        linkDoor<Irsaliye>("pickMovementLink", &NoteLinks::pickMovementLink),
        linkDoor<Irsaliye>("pickOrderNumber", &NoteLinks::pickOrderNumber),
        linkDoor<Irsaliye>("pickValue", &NoteLinks::pickValue),
        linkDoor<Irsaliye>("pickRate", &NoteLinks::pickRate),
        linkDoor<Irsaliye>("pickCompany", &NoteLinks::pickCompany),
        linkDoor<Siparis>("pickAccount", &OrderLinks::pickAccount),
        linkDoor<Siparis>("pickOrder", &OrderLinks::pickOrder),
        linkDoor<Siparis>("printOrder", &OrderLinks::printOrder),
        linkDoor<Siparis>("pickValue", &OrderLinks::pickValue),
        linkDoor<Siparis>("openDocument", &OrderLinks::openDocument),
        door<orders::Tfrm_aktarma>("pickAccountCode", &orders::Tfrm_aktarma::pickAccountCode),
        door<orders::Tfrm_aktarma>("pickCompanyCode", &orders::Tfrm_aktarma::pickCompanyCode),
        {QStringLiteral("nor::invoicing::Tfrm_fatura"),
         QStringLiteral("pickBank"),
         {},
         [](QObject& w) { return static_cast<bool>(static_cast<invoicing::Tfrm_fatura&>(w).controller().pickBank); }},
        door<invoicing::Tfrm_hizlisatis>("pickBank", &invoicing::Tfrm_hizlisatis::pickBank),
        door<invoicing::Tfrm_hizlisatis>("opener", &invoicing::Tfrm_hizlisatis::opener),
        door<messaging::Tfrm_calllist>("pickAccount", &messaging::Tfrm_calllist::pickAccount),
        door<messaging::Tfrm_calllist>("pickDistinct", &messaging::Tfrm_calllist::pickDistinct),
        door<messaging::Tfrm_calllist>("pickEntry", &messaging::Tfrm_calllist::pickEntry),
        door<messaging::Tfrm_calllist>("pickCaller", &messaging::Tfrm_calllist::pickCaller),
        door<messaging::Tfrm_calllist>("sendMail", &messaging::Tfrm_calllist::sendMail),
        door<messaging::Tfrm_callarama>("pickAccount", &messaging::Tfrm_callarama::pickAccount),
        door<messaging::Tfrm_callarama>("pickEntry", &messaging::Tfrm_callarama::pickEntry),
        door<messaging::Tfrm_altdepartman>("pickAccount", &messaging::Tfrm_altdepartman::pickAccount),
        door<messaging::Tfrm_eksikisler>("pickCraftsman", &messaging::Tfrm_eksikisler::pickCraftsman),
        door<messaging::Tfrm_eksikisler>("pickContract", &messaging::Tfrm_eksikisler::pickContract),
    };
    return list;
}

/// The main-menu entries shown disabled on purpose, each with the reason:
/// an entry disabled without its window being missing is listed here.
const QHash<QString, QString>& disabledOnPurpose()
{
    // The keys are the ids of menu commands, with submenus separated by slashes, and must be
    // spelled exactly as in the menu table. The list is held against the table in both directions,
    // so an entry that becomes enabled has to leave it. The test that runs the menu's actions
    // passes over the ids listed here.
    static const QHash<QString, QString> list = {
        {QStringLiteral("Sistem/Güncelleme Yap"),
         QStringLiteral("the schema upgrade runs at every start; the item is shown disabled and nothing enables it")},
        {QStringLiteral("Sistem/Yedekleme"),
         QStringLiteral("the backup batch file of the program folder; the item is shown disabled and nothing enables "
                        "it")},
        {QStringLiteral("Sistem/Diller/Fransızca"), QStringLiteral("the French menu item does nothing")},
        {QStringLiteral("[Sektörel]/Sesli Komut"), QStringLiteral("the voice command item (F1) does nothing")},
    };
    return list;
}

/// What each main-menu window entry opens: the class the opener shows, written
/// out here rather than read from the menu table, so that an entry mapped to
/// another window fails.
const QHash<QString, QString>& expectedWindows()
{
    // Keyed by command id; the values are meta-object names with their namespace, where the menu
    // table and the registrations use the bare class. Entries can share a class: the four order
    // and delivery-note lists all expect nor::orders::DocumentReportWindow, since the class is
    // what the test compares.
    static const QHash<QString, QString> map = {
        {QStringLiteral("Sipariş"), QStringLiteral("nor::orders::Tfrm_siparis")},
        {QStringLiteral("İrsaliye"), QStringLiteral("nor::orders::Tfrm_irsaliye")},
        {QStringLiteral("Fatura"), QStringLiteral("nor::invoicing::Tfrm_fatura")},
        {QStringLiteral("Stok"), QStringLiteral("nor::stock::Tfrm_stok_girisi")},
        {QStringLiteral("Cari"), QStringLiteral("nor::accounts::Tfrm_firma_girisi")},
        {QStringLiteral("Kasa"), QStringLiteral("nor::cashbank::Tfrm_kasa")},
        {QStringLiteral("Çek"), QStringLiteral("nor::portfolio::Tfrm_cekler")},
        {QStringLiteral("Senet"), QStringLiteral("nor::portfolio::Tfrm_senetler")},
        {QStringLiteral("Banka"), QStringLiteral("nor::cashbank::Tfrm_banka")},
        {QStringLiteral("Ödeme Planı"), QStringLiteral("nor::cashbank::Tfrm_odemeplani")},
        {QStringLiteral("Kurlar"), QStringLiteral("nor::ledger::Tfrm_kurtakibi")},
        {QStringLiteral("Masraf"), QStringLiteral("nor::admin::Tfrm_genelmasraflar")},
        {QStringLiteral("[Sektörel]/Muhasebe/Muhasebe Fişi"), QStringLiteral("nor::ledger::Tfrm_gmuhasebe1")},
        {QStringLiteral("[Sektörel]/Muhasebe/Hesap Planı"), QStringLiteral("nor::ledger::Tfrm_hesapplani")},
        {QStringLiteral("[Sektörel]/Muhasebe/Raporlar"), QStringLiteral("nor::ledger::Tfrm_muavinrapor")},
        {QStringLiteral("[Sektörel]/Hızlı Satış"), QStringLiteral("nor::invoicing::Tfrm_hizlisatis")},
        {QStringLiteral("[Sektörel]/Nakliye/Nakliye"), QStringLiteral("nor::transport::Tfrm_nakliye")},
        {QStringLiteral("[Sektörel]/Nakliye/Uluslararası Nakliye"), QStringLiteral("nor::transport::Tfrm_nakliyeint")},
        {QStringLiteral("[Sektörel]/Nakliye/Hava Taşımacılığı"),
         QStringLiteral("nor::transport::Tfrm_havatasimaciligi")},
        {QStringLiteral("[Sektörel]/Gümrük Müşavirlik"), QStringLiteral("nor::transport::Tfrm_gumrukcu")},
        {QStringLiteral("[Sektörel]/Turizm/Araç Kıralama"), QStringLiteral("nor::transport::TFRM_RENTACAR")},
        {QStringLiteral("[Sektörel]/Taşıt Bilgisi"), QStringLiteral("nor::transport::Tfrm_araclar")},
        {QStringLiteral("[Sektörel]/Üretim Modülü/Ürün Recetesi"),
         QStringLiteral("nor::production::Tfrm_urunrecetesi")},
        {QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Emri"), QStringLiteral("nor::production::Tfrm_uretimemri")},
        {QStringLiteral("[Sektörel]/Üretim Modülü/Üretim Raporları"),
         QStringLiteral("nor::production::Tfrm_uretimrapor")},
        {QStringLiteral("[Sektörel]/Ambalaj-Plastik"), QStringLiteral("nor::production::Tfrm_ambalaj")},
        {QStringLiteral("[Sektörel]/Üretim Modülü/Fason Takip"), QStringLiteral("nor::production::Tfrm_fason")},
        {QStringLiteral("[Sektörel]/Üretim Modülü/Boyahane"), QStringLiteral("nor::production::Tfrm_boyahane")},
        {QStringLiteral("[Sektörel]/Matbaa-Basım"), QStringLiteral("nor::production::Tfrm_matbaa")},
        {QStringLiteral("[Sektörel]/Personel Takip"), QStringLiteral("nor::personnel::Tfrm_personeltakip")},
        {QStringLiteral("[Sektörel]/Ofis Yönetimi/Görev Takibi"), QStringLiteral("nor::messaging::Tfrm_gorevformu")},
        {QStringLiteral("[Sektörel]/Ofis Yönetimi/Call (Arama) Listesi"),
         QStringLiteral("nor::messaging::Tfrm_calllist")},
        {QStringLiteral("[Sektörel]/Ofis Yönetimi/Call Arama"), QStringLiteral("nor::messaging::Tfrm_callarama")},
        {QStringLiteral("[Sektörel]/Ofis Yönetimi/Evrak Takibi"), QStringLiteral("nor::messaging::Tfrm_faxposta")},
        {QStringLiteral("[Sektörel]/Ofis Yönetimi/Duyurular"), QStringLiteral("nor::messaging::Tfrm_duyuru")},
        {QStringLiteral("[Sektörel]/Tercüme"), QStringLiteral("nor::translation::Tfrm_tercume")},
        {QStringLiteral("[Sektörel]/Tercümanlar"), QStringLiteral("nor::translation::Tfrm_tercumanlar")},
        {QStringLiteral("[Sektörel]/Proje- Şantiye"), QStringLiteral("nor::contracts::Tfrm_santiyeler")},
        {QStringLiteral("[Sektörel]/Hakediş"), QStringLiteral("nor::contracts::Tfrm_hakedis")},
        {QStringLiteral("[Sektörel]/Emlak"), QStringLiteral("nor::realestate::TFRM_EMLAKLAR")},
        {QStringLiteral("[Sektörel]/Turizm/Otel Rezervasyon"), QStringLiteral("nor::realestate::Tfrm_otelrezervasyon")},
        {QStringLiteral("[Sektörel]/Turizm/Bilet Satış"), QStringLiteral("nor::realestate::Tfrm_biletsatis")},
        {QStringLiteral("[Sektörel]/Turizm/Hizli Bilet Satışı"),
         QStringLiteral("nor::realestate::Tfrm_hizlibiletsatis")},
        {QStringLiteral("Diğer/Personel Modülü"), QStringLiteral("nor::personnel::Tfrm_ekbilgiler")},
        {QStringLiteral("Diğer/İş Programı"), QStringLiteral("nor::translation::Tfrm_isprogrami")},
        {QStringLiteral("Diğer/İnsan Kaynakları"), QStringLiteral("nor::personnel::Tfrm_insankaynaklari")},
        {QStringLiteral("Diğer/Genel Hatırlatmalar"), QStringLiteral("nor::messaging::Tfrm_genelhatirlatmalar")},
        {QStringLiteral("Diğer/Kara Liste"), QStringLiteral("nor::accounts::Tfrm_karaliste")},
        {QStringLiteral("Diğer/Taksitli Satış"), QStringLiteral("nor::invoicing::Tfrm_taksitlisatis")},
        {QStringLiteral("Diğer/Sms Gönder"), QStringLiteral("nor::messaging::Tfrm_sms1")},
        {QStringLiteral("Diğer/Demirbaş"), QStringLiteral("nor::stock::Tfrm_demirbas")},
        {QStringLiteral("Diğer/Haciz Takip"), QStringLiteral("nor::accounts::Tfrm_haciztakip")},
        {QStringLiteral("Diğer/Özel Satış Sözleşmeleri"), QStringLiteral("nor::stock::Tfrm_caribazlisartlar")},
        {QStringLiteral("Diğer/Satış Şartları"), QStringLiteral("nor::stock::Tfrm_satissartlari")},
        {QStringLiteral("Diğer/Vade"), QStringLiteral("nor::portfolio::Tfrm_vade")},
        {QStringLiteral("Diğer/Özel İşlemler"), QStringLiteral("nor::admin::Tfrm_ozelislemler")},
        {QStringLiteral("Diğer/Mesaj"), QStringLiteral("nor::messaging::Tfrm_mesajlar3")},
        {QStringLiteral("Diğer/Hesap Makinesi"), QStringLiteral("nor::shell::Tfrm_hesapmakinesi")},
        {QStringLiteral("Diğer/Uyarı Sistemi"), QStringLiteral("nor::messaging::Tfrm_uyari")},
        {QStringLiteral("Diğer/Acıklama-Not"), QStringLiteral("nor::shell::Tfrm_notlar")},
        {QStringLiteral("Diğer/Yönetim/Firma Durumu"), QStringLiteral("nor::admin::Tfrm_firmadurumu")},
        {QStringLiteral("Diğer/Yönetim/Cari Analizler"), QStringLiteral("nor::admin::Tfrm_analizler")},
        {QStringLiteral("Diğer/Yönetim/Günlük Hareketleri Yazdır"), QStringLiteral("nor::ReportPreviewWindow")},
        {QStringLiteral("Raporlar/Sipariş/Sipariş"), QStringLiteral("nor::orders::DocumentReportWindow")},
        {QStringLiteral("Raporlar/Sipariş/Sipariş Hareket"), QStringLiteral("nor::orders::DocumentReportWindow")},
        {QStringLiteral("Raporlar/Sipariş/Sipariş Kontrol"), QStringLiteral("nor::orders::Tfrm_sipariskontrol")},
        {QStringLiteral("Raporlar/İrsaliye/İrsaliye"), QStringLiteral("nor::orders::DocumentReportWindow")},
        {QStringLiteral("Raporlar/İrsaliye/İrsaliye Hareket"), QStringLiteral("nor::orders::DocumentReportWindow")},
        {QStringLiteral("Raporlar/Fatura/Fatura"), QStringLiteral("nor::invoicing::InvoiceReportWindow")},
        {QStringLiteral("Raporlar/Fatura/Fatura Hareket"), QStringLiteral("nor::invoicing::InvoiceReportWindow")},
        {QStringLiteral("Raporlar/Stok/Stok"), QStringLiteral("nor::stock::Tfrm_stokrapor")},
        {QStringLiteral("Raporlar/Stok/Stok Hareket"), QStringLiteral("nor::stock::Tfrm_stokhareketrapor")},
        {QStringLiteral("Raporlar/Stok/Stok Hızlı Girişi"), QStringLiteral("nor::stock::Tfrm_stokhizligiris")},
        {QStringLiteral("Raporlar/Cari/Cari"), QStringLiteral("nor::accounts::Tfrm_rehberrapor")},
        {QStringLiteral("Raporlar/Cari/Cari Hareket"), QStringLiteral("nor::accounts::Tfrm_carihareketrapor")},
        {QStringLiteral("Raporlar/Kasa"), QStringLiteral("nor::cashbank::Tfrm_kasarapor")},
        {QStringLiteral("Raporlar/Cek"), QStringLiteral("nor::portfolio::Tfrm_cekrapor")},
        {QStringLiteral("Raporlar/Senet"), QStringLiteral("nor::portfolio::Tfrm_senetrapor")},
        {QStringLiteral("Raporlar/Banka"), QStringLiteral("nor::cashbank::Tfrm_bankarapor")},
        {QStringLiteral("Raporlar/İş Programı"), QStringLiteral("nor::translation::Tfrm_isprogramiraporu")},
        {QStringLiteral("Raporlar/Personel"), QStringLiteral("nor::personnel::Tfrm_personelrapor")},
        {QStringLiteral("Raporlar/Günlük Rapor"), QStringLiteral("nor::admin::Tfrm_gunlukrapor")},
        {QStringLiteral("Raporlar/Çok Kullanılan Raporlar/Borc Alacak Raporu"),
         QStringLiteral("nor::ReportPreviewWindow")},
        {QStringLiteral("Raporlar/Çok Kullanılan Raporlar/Eksi Stok Raporu"),
         QStringLiteral("nor::ReportPreviewWindow")},
        {QStringLiteral("Raporlar/Çok Kullanılan Raporlar/Artı Stok Raporu"),
         QStringLiteral("nor::ReportPreviewWindow")},
        {QStringLiteral("Raporlar/Çok Kullanılan Raporlar/Portföydeki Çekler Raporu"),
         QStringLiteral("nor::ReportPreviewWindow")},
        {QStringLiteral("Raporlar/Çok Kullanılan Raporlar/Portföydeki Senetler Raporu"),
         QStringLiteral("nor::ReportPreviewWindow")},
        {QStringLiteral("Sistem/Kullanıcılar"), QStringLiteral("nor::admin::Tfrm_kullanici")},
        {QStringLiteral("Sistem/Kullanıcı Yetkileri"), QStringLiteral("nor::admin::Tfrm_module")},
        {QStringLiteral("Sistem/Şirket Oluştur"), QStringLiteral("nor::admin::Tfrm_sirketgirisi")},
        {QStringLiteral("Sistem/Veri Kontrol İşlemleri"), QStringLiteral("nor::admin::Tfrm_select")},
        {QStringLiteral("Sistem/Ekran Parametleri"), QStringLiteral("nor::admin::Tfrm_formparametreleri")},
        {QStringLiteral("Sistem/Devir İşlemleri"), QStringLiteral("nor::admin::Tfrm_devir")},
        {QStringLiteral("Sistem/Veri Tabanı Sec"), QStringLiteral("nor::admin::Tfrm_veritabanisec")},
        {QStringLiteral("Sistem/Kullanıcı Şifresi Değiştirme"), QStringLiteral("nor::admin::Tfrm_sifredegistirme")},
        {QStringLiteral("Sistem/Kullanıcı Değiştir"), QStringLiteral("nor::admin::Tfrm_kullanicidegistirme")},
        {QStringLiteral("Yardım/Hakkımızda/Hakkımızda"), QStringLiteral("nor::shell::Tfrm_about")},
    };
    return map;
}

/// What each quick-menu item opens, written out as the menu's are.
const QHash<QString, QString>& expectedQuickWindows()
{
    // Keyed by the text of the quick menu's item, which is also the key its entry is found by. An
    // item without a row here yields an empty expected name, which no opened window matches, so a
    // new item fails until its window is written down.
    static const QHash<QString, QString> map = {
        {QStringLiteral("fatura"), QStringLiteral("nor::invoicing::Tfrm_fatura")},
        {QStringLiteral("irsaliye"), QStringLiteral("nor::orders::Tfrm_irsaliye")},
        {QStringLiteral("siparis"), QStringLiteral("nor::orders::Tfrm_siparis")},
        {QStringLiteral("cari"), QStringLiteral("nor::accounts::Tfrm_firma_girisi")},
        {QStringLiteral("stok"), QStringLiteral("nor::stock::Tfrm_stok_girisi")},
        {QStringLiteral("cek"), QStringLiteral("nor::portfolio::Tfrm_cekler")},
        {QStringLiteral("senet"), QStringLiteral("nor::portfolio::Tfrm_senetler")},
        {QStringLiteral("kasa"), QStringLiteral("nor::cashbank::Tfrm_kasa")},
        {QStringLiteral("banka"), QStringLiteral("nor::cashbank::Tfrm_banka")},
        {QStringLiteral("sozlesme"), QStringLiteral("nor::contracts::Tfrm_sozlesme")},
        {QStringLiteral("fatura rapor"), QStringLiteral("nor::invoicing::InvoiceReportWindow")},
        {QStringLiteral("cari rapor"), QStringLiteral("nor::accounts::Tfrm_rehberrapor")},
        {QStringLiteral("stok rapor"), QStringLiteral("nor::stock::Tfrm_stokrapor")},
        {QStringLiteral("irsaliye rapor"), QStringLiteral("nor::orders::DocumentReportWindow")},
        {QStringLiteral("satis sarti"), QStringLiteral("nor::stock::Tfrm_satissartlari")},
        {QStringLiteral("vade"), QStringLiteral("nor::portfolio::Tfrm_vade")},
        {QStringLiteral("veri kontrol"), QStringLiteral("nor::admin::Tfrm_select")},
        {QStringLiteral("moduller"), QStringLiteral("nor::admin::Tfrm_module")},
        {QStringLiteral("kullanicilar"), QStringLiteral("nor::admin::Tfrm_kullanici")},
        {QStringLiteral("kurlar"), QStringLiteral("nor::ledger::Tfrm_kurtakibi")},
    };
    return map;
}

// Serves the failure messages alone. An action and a button have no common base with a text, hence
// the two casts; what is neither is named by its object name. The pointer must not be null, since
// the last line uses it unchecked.
QString commandText(const QObject* command)
{
    if (const auto* a = qobject_cast<const QAction*>(command)) return a->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(command)) return b->text();
    return command->objectName();
}

}  // namespace

// Tests that need the program build their own Program, so rights, rows and messages do not pass
// from one to the next and each can be run alone. A slot whose name ends in _data fills the table
// of the slot named before it, and Qt Test calls it first.
class TestWiring : public QObject {
    Q_OBJECT
private slots:
    void everyWindowOpensWithFullRightsAndIsRefusedWithout();
    void everyCommandIsLiveExactlyWhenItsWindowIsRegistered();
    void everyMainMenuAndQuickMenuItemIsLiveExactlyWhenItsWindowIsRegisteredAndOpensIt();
    void everyDoorToAnotherWindowIsFilledIn();
    void everyRegisteredWindowHasALiveOpener();
    void everyDisabledMenuEntryIsListedWithItsReason();
    void everyActionEntryRuns();
    void everyRightsModuleIsListedInANewDatabase();
    void accountCard_findsACardByStockMovementAndOpensItsPriceList();
    void quickAccountEntry_newCardComesBackIntoTheOpenersAccountBox_data();
    void quickAccountEntry_newCardComesBackIntoTheOpenersAccountBox();
    void everyCardsTabOrderFollowsTheScreen();
    void invoiceWindow_takesItsBankFromTheBankPicker();
    void documentEvents_areSubscribedPerSessionByTheModulesRegistration();
    void smsAccountBoxes_nameTheClientCode_data();
    void smsAccountBoxes_nameTheClientCode();
    void moneyWindows_openTheOtherMoneyWindows_data();
    void moneyWindows_openTheOtherMoneyWindows();
    void moneyWindows_runTheRecordFrameAndRefuseWhatDoesNotRead_data();
    void moneyWindows_runTheRecordFrameAndRefuseWhatDoesNotRead();
    void invoiceWindow_opensTaskDiscountFinderAndNoteTransfer();
    void rightsWalk_aUserWithOneModuleReachesNoWindowOfAnother();
    void moneyWindows_accountCardsButtonAsksTheAccountRight();
    void sideWindows_skippedNoRightOnTheirRoads_data();
    void sideWindows_skippedNoRightOnTheirRoads();
    void typedRequests_openTheWindowTheyName();
    void everySharedCommandIsBuiltAsDeclaredRunsAndIsRefusedWithoutItsRight();
    void cardAndLedgerWindows_valuePickersAskTheirColumn_data();
    void cardAndLedgerWindows_valuePickersAskTheirColumn();
    void cardAndLedgerWindows_menuCommandsSitWhereDeclaredAndRun_data();
    void cardAndLedgerWindows_menuCommandsSitWhereDeclaredAndRun();
    void reminderBoard_fromTheTimerComesOverTheWindowInFrontAndOneEscCloses_data();
    void reminderBoard_fromTheTimerComesOverTheWindowInFrontAndOneEscCloses();
};

/// The shared dialogs other windows open with what they hand over; the
/// opening command has checked its own right.
const QStringList kSharedDialogs = {QStringLiteral("Tfrm_smsgonderme"), QStringLiteral("Tfrm_emailgonderme"),
                                    QStringLiteral("Tfrm_gorevatama"), QStringLiteral("TfrmTAPICall"),
                                    QStringLiteral("Tfrm_mailgonder")};

// Two passes over one list of windows and one database: first with full rights, where a window has
// to open, then with the rights taken back, where it has to be refused. Failures are gathered and
// reported together, so one bad window does not hide the others.
void TestWiring::everyWindowOpensWithFullRightsAndIsRefusedWithout()
{
    Program p;
    QStringList shown;
    // The callback takes the place of showing the dialog. It notes the class and returns, so no
    // modal loop waits for a user, and an empty list afterwards means that no window came up.
    p.opener.setShower([&shown](QDialog& window) { shown << window.metaObject()->className(); });
    QStringList failures;
    const QStringList windows = p.opener.registeredWindows();
    // Guards the loops below: with an empty or half-filled registry they would find nothing wrong.
    QVERIFY(windows.contains(QStringLiteral("Tfrm_firma_girisi")));

    p.grantAll(true);
    for (const QString& w : windows) {
        shown.clear();
        const auto outcome = p.opener.open(requestFor(w));
        // A computer without the device is no fault of the wiring, but the failure is forgiven
        // only when the last message is the one expected for this window; another reason for
        // failing still counts. value() is used because with no message at all the index is -1,
        // for which it gives an empty text.
        if (outcome == shell::ModuleOpener::Outcome::Failed && !missingDeviceMessage(w).isEmpty() &&
            p.messages.shown.value(p.messages.shown.size() - 1) == missingDeviceMessage(w))
            continue;
        // Outcome and callback must agree: an opener that reports Opened without having shown a
        // window fails as well. The last message is put in the report because it usually tells why
        // the window was refused or failed.
        if (outcome != shell::ModuleOpener::Outcome::Opened || shown.isEmpty())
            failures << QStringLiteral("%1: does not open for a user with full rights (%2)")
                            .arg(w, p.messages.shown.value(p.messages.shown.size() - 1));
    }

    p.grantAll(false);
    for (const QString& w : windows) {
        // The order of the exemptions matters. The menu command is looked at first, and the lists
        // of windows gated by their callers apply only to a class without a command. A window on
        // such a list that later gets a menu entry is thereby tested like the rest.
        const shell::MenuCommand* c = commandOf(w);
        // The about box and the calculator open for everyone, as their menu commands say.
        if (c && c->gate == shell::GateKind::None) continue;
        if (!c && (kCallerGated.contains(w) || kSharedDialogs.contains(w))) continue;
        // With no command, no place on the lists and no rights key there is nothing that could
        // refuse the window. It is reported for that reason and not opened, as a second message
        // about the same window would add nothing.
        if (!c && p.opener.rightsKeyOf(w).isEmpty()) {
            failures << QStringLiteral("%1: opens with no rights gate").arg(w);
            continue;
        }
        shown.clear();
        // Refused must be the outcome and the callback must have stayed silent. A window that was
        // shown and then reported as refused would have been seen by the user all the same.
        if (p.opener.open(requestFor(w)) != shell::ModuleOpener::Outcome::Refused || !shown.isEmpty())
            failures << QStringLiteral("%1: opens for a user without the right").arg(w);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestWiring::everyCommandIsLiveExactlyWhenItsWindowIsRegistered()
{
    Program p;
    p.grantAll(true);
    QStringList failures;
    QStringList inspected;
    // The inspection has to happen in here, while the window exists. The outcome of the openings
    // below is not looked at; windows that fail to open are the matter of the test before.
    p.opener.setShower([&](QDialog& window) {
        const QString name = window.metaObject()->className();
        inspected << name;
        // FormShow is called by hand, since the callback does not show the window. The commands
        // are thus judged in the state they have after it, the state a user would meet.
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        QList<QObject*> commands;
        // Menu items and buttons are gathered into one list of QObject because their nearest
        // common base is that class. Both have an isEnabled of their own, so the loop must cast
        // back to the right one before asking.
        for (QAction* a : window.findChildren<QAction*>()) commands << a;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) commands << b;
        for (QObject* command : commands) {
            // The dynamic property is the tag by which a command names the window it opens. Where
            // it is not set the variant is invalid and turns into an empty text, and the command
            // is left alone.
            const QString target = command->property("opensWindow").toString();
            if (target.isEmpty()) continue;
            const bool live = qobject_cast<QAction*>(command) ? qobject_cast<QAction*>(command)->isEnabled()
                                                              : qobject_cast<QWidget*>(command)->isEnabled();
            // Both directions are faults: a live command whose window is not registered would lead
            // nowhere, and a disabled one whose window is there keeps the user out. For example,
            // an enabled button tagged with an unregistered class reads "enabled while ... is not
            // registered".
            if (live != p.opener.isRegistered(target))
                failures << QStringLiteral("%1 / %2: %3 while %4 is %5")
                                .arg(name, commandText(command), live ? "enabled" : "disabled", target,
                                     p.opener.isRegistered(target) ? "registered" : "not registered");
        }
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    // Proves that the callback ran for a known window. If no window opened, nothing would be
    // inspected and the failure list would stay empty.
    QVERIFY(inspected.contains(QStringLiteral("nor::accounts::Tfrm_firma_girisi")));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestWiring::everyMainMenuAndQuickMenuItemIsLiveExactlyWhenItsWindowIsRegisteredAndOpensIt()
{
    Program p;
    p.grantAll(true);
    // The quick reports preview layouts of the program folder.
    QTemporaryDir program;
    // The folder comes from a macro set by the build. Copying into a temporary folder keeps the
    // previews away from the source layouts, and each copy is verified, so a layout that cannot be
    // copied stops the test here and not later as a window that did not open.
    const QDir layouts(QStringLiteral(NORELSA_LAYOUTS_DIR));
    for (const QString& name : layouts.entryList({QStringLiteral("*.frf"), QStringLiteral("*.fr3")}, QDir::Files))
        QVERIFY(QFile::copy(layouts.filePath(name), QDir(program.path()).filePath(name)));
    // Set before the menu is built and before anything is opened. The temporary folder is declared
    // ahead of the menu, so it outlives it and is deleted after the menu is gone.
    p.session.ctx.programyolu = program.path();
    shell::Tfrm_menu menu(p.session, p.opener, p.messages);
    QStringList shown;
    p.opener.setShower([&shown](QDialog& window) { shown << window.metaObject()->className(); });
    QStringList failures;
    // A window was shown modally (a quick report shows its preview), or a
    // modeless one was left open: it is found among the windows and closed.
    // Its class, empty when nothing opened.
    const auto opened = [&shown, &menu]() -> QString {
        // Windows that came through the opener's callback are preferred, and of several the first
        // counts, that is the one the entry itself asked for. The list must therefore be cleared
        // before each trigger, or the answer would be the window of the entry before.
        if (!shown.isEmpty()) return shown.constFirst();
        // Catches windows shown past the callback. The menu itself is left out, and what is found
        // is closed at once: left open, it would be taken for the window of the next entry that
        // opens nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &menu && w->isVisible() && qobject_cast<QDialog*>(w)) {
                const QString name = QString::fromLatin1(w->metaObject()->className());
                w->close();
                return name;
            }
        return {};
    };
    // Filled with the ids that were triggered and held against expectedWindows() after the loop,
    // which finds rows for entries the menu has dropped or disabled.
    QStringList seenEntries;

    int live = 0;
    for (const shell::MenuCommand& c : shell::MenuCommands::all()) {
        if (c.kind != shell::EntryKind::Window) continue;
        QAction* item = menu.menuAction(c.id);
        if (!item) continue;  // reached only from a button
        // Three facts decide whether the item should be live: the window is registered, the entry
        // is not disabled by design, and the item is not hidden. Visibility is asked for only in
        // entries flagged Contract or Hidden, so an ordinary item that vanished from the menu is
        // still expected to be enabled.
        const bool registered = p.opener.isRegistered(c.windowClass);
        // A contract item hidden by the menu's parameter 18, and an item hidden
        // for good, is disabled with it (a hidden action never acts).
        const bool hiddenByParameter =
            (c.flags.testFlag(shell::EntryFlag::Contract) || c.flags.testFlag(shell::EntryFlag::Hidden)) &&
            !item->isVisible();
        // A registered contract entry whose item is hidden gives true, true and false, so it is
        // expected disabled; the same entry made visible is expected enabled.
        const bool expected = registered && !c.flags.testFlag(shell::EntryFlag::DisabledByDesign) && !hiddenByParameter;
        if (item->isEnabled() != expected) {
            failures << QStringLiteral("menu %1: %2 while %3 is %4")
                            .arg(c.id, item->isEnabled() ? "enabled" : "disabled", c.windowClass,
                                 registered ? "registered" : "not registered");
            // An item in the wrong state is not triggered as well. It is already reported, and a
            // disabled action would do nothing when triggered, which would only add a second
            // message.
            continue;
        }
        if (!item->isEnabled()) continue;
        ++live;
        shown.clear();
        item->trigger();
        const QString window = opened();
        // Noted even if the window turns out not to open, so such an entry is reported once as
        // failing and not a second time as listed but never opened.
        seenEntries << c.id;
        // Either nothing came up, and the last message is quoted as the likely reason, or a window
        // did and its class is compared. An entry without a row in the table fails with "(no
        // expected window)", which makes a new menu entry add its row.
        if (window.isEmpty())
            failures << QStringLiteral("menu %1: %2 did not open (%3)")
                            .arg(c.id, c.windowClass, p.messages.shown.value(p.messages.shown.size() - 1));
        else if (window != expectedWindows().value(c.id))
            failures << QStringLiteral("menu %1: opened %2, not %3")
                            .arg(c.id, window, expectedWindows().value(c.id, QStringLiteral("(no expected window)")));
    }
    // Without this a menu whose items were all rightly or wrongly expected disabled would pass
    // with no window opened.
    QVERIFY(live > 20);
    // The table names no entry the menu no longer opens.
    for (auto it = expectedWindows().cbegin(); it != expectedWindows().cend(); ++it)
        if (!seenEntries.contains(it.key())) failures << QStringLiteral("menu %1: listed, never opened").arg(it.key());

    // A combo box enables its items one by one in its model, and the widget itself has no call to
    // ask for that state. The test depends on the model being a standard item model, so this is
    // verified before the loop uses it.
    auto* items = qobject_cast<QStandardItemModel*>(menu.cmb_hizlimenu->model());
    QVERIFY(items);
    for (int i = 0; i < menu.cmb_hizlimenu->count(); ++i) {
        const QString key = menu.cmb_hizlimenu->itemText(i);
        // The empty line and the closing item name no window, so they have neither an entry nor an
        // expected class.
        if (key.isEmpty() || key == shell::QuickMenu::kClose) continue;
        const shell::QuickMenuEntry* entry = shell::QuickMenu::find(key);
        // A text that find() does not know gives a null entry and counts as not registered: such
        // an item must stand disabled. It follows that `entry` is not null once the enabled check
        // below is passed, and the messages after it may use it.
        const bool registered = entry && p.opener.isRegistered(entry->windowClass);
        const bool enabled = items->item(i)->isEnabled();
        if (enabled != registered) {
            failures << QStringLiteral("quick menu %1: %2 while its window is %3")
                            .arg(key, enabled ? "enabled" : "disabled", registered ? "registered" : "not registered");
            continue;
        }
        if (!enabled) continue;
        shown.clear();
        // The signal is emitted by hand because Qt sends activated only for a choice made by the
        // user; setting the current index from code would run nothing.
        emit menu.cmb_hizlimenu->activated(i);
        const QString window = opened();
        if (window.isEmpty()) {
            failures << QStringLiteral("quick menu %1: %2 did not open").arg(key, entry->windowClass);
            continue;
        }
        if (window != expectedQuickWindows().value(key))
            failures << QStringLiteral("quick menu %1: opened %2, not %3")
                            .arg(key, window,
                                 expectedQuickWindows().value(key, QStringLiteral("(no expected window)")));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestWiring::everyDoorToAnotherWindowIsFilledIn()
{
    Program p;
    p.grantAll(true);
    QStringList failures;
    // Holds the class of each holder met. A row for a window that does not open, or whose class
    // was renamed, would otherwise be skipped in silence; the loop at the end reports it.
    QSet<QString> seen;
    p.opener.setShower([&](QDialog& window) {
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        const QString name = QString::fromLatin1(window.metaObject()->className());
        // The name comparison also protects isSet, which casts without checking. The holder is
        // noted before the target is looked at, so it counts as reached even when the window
        // behind the door is not registered and the hook may stay empty.
        for (const Door& d : doors()) {
            if (d.window != name) continue;
            seen << name;
            if (!d.target.isEmpty() && !p.opener.isRegistered(d.target)) continue;
            // Looks at whether the hook was filled in, not at what it does; the doors are not
            // opened here. The hooks are read after FormShow, so one that is filled in during that
            // call counts as well.
            if (!d.isSet(window)) failures << QStringLiteral("%1 / %2: never filled in").arg(name, d.name);
        }
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    // Every holder the table names is reached through the opener.
    for (const Door& d : doors())
        if (!seen.contains(d.window)) failures << QStringLiteral("%1: not reached through the opener").arg(d.window);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// A registered window no command, menu entry, quick-menu item or door can
// reach is dead code to the user: every one has at least one live opener.
void TestWiring::everyRegisteredWindowHasALiveOpener()
{
    // Gathers the ways to a window into one set: the menu table, the quick menu, the doors with a
    // target and the tagged commands of the opened windows. What is in neither this set nor one of
    // the two lists of exceptions has no opener.
    Program p;
    p.grantAll(true);
    QSet<QString> reached;
    // An entry disabled by design cannot be chosen by the user, so it does not count as a way to
    // its window. Whether the other entries are live is checked by the menu test and taken for
    // granted here.
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && !c.flags.testFlag(shell::EntryFlag::DisabledByDesign))
            reached << c.windowClass;
    for (const shell::QuickMenuEntry& e : shell::QuickMenu::entries()) reached << e.windowClass;
    for (const Door& d : doors())
        if (!d.target.isEmpty()) reached << d.target;
    // The commands of every window that name the window they open.
    p.opener.setShower([&reached](QDialog& window) {
        // Some commands may get their tag or be built only in FormShow, so it comes before the
        // search. The enabled state is not asked for, since another test ties it to the
        // registration of the target.
        if (auto* module = qobject_cast<shell::ModuleWindow*>(&window)) module->FormShow();
        QList<QObject*> commands;
        for (QAction* a : window.findChildren<QAction*>()) commands << a;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) commands << b;
        for (QObject* command : commands)
            if (const QString target = command->property("opensWindow").toString(); !target.isEmpty())
                reached << target;
    });
    // Has to run before the comparison, as it fills the set through the callback. The order of the
    // windows does not matter.
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    QStringList unreached;
    // A class in kOpenedByCode is taken at the list's word, as no tag or table shows that road. An
    // entry there should be removed by hand once the code that opens the window is gone.
    for (const QString& w : p.opener.registeredWindows())
        if (!reached.contains(w) && !kOpenedByCode.contains(w) && !kAwaitingOpener.contains(w)) unreached << w;
    // A window listed as awaiting its opener that has one now leaves the list.
    for (auto it = kAwaitingOpener.cbegin(); it != kAwaitingOpener.cend(); ++it)
        if (reached.contains(it.key())) unreached << it.key() + QStringLiteral(" (has an opener now: leave the list)");
    QVERIFY2(unreached.isEmpty(),
             qPrintable(QStringLiteral("no live opener: ") + unreached.join(QStringLiteral(", "))));
}

void TestWiring::everyDisabledMenuEntryIsListedWithItsReason()
{
    QStringList failures;
    QSet<QString> disabled;
    for (const shell::MenuCommand& c : shell::MenuCommands::all()) {
        // An entry counts as disabled in two ways: its kind says that nothing was built for it, or
        // it has a window or action but carries the flag that keeps it disabled. Only the static
        // table is read, so no program is built for this test.
        if (c.kind != shell::EntryKind::NotBuilt && !c.flags.testFlag(shell::EntryFlag::DisabledByDesign)) continue;
        disabled << c.id;
        if (!disabledOnPurpose().contains(c.id))
            failures << QStringLiteral("menu %1: disabled, no reason given").arg(c.id);
    }
    // The other direction: a row whose entry is no longer disabled, or no longer exists, is
    // reported, and so is a reason made of blanks. The list therefore stays equal to the set of
    // disabled entries.
    for (auto it = disabledOnPurpose().cbegin(); it != disabledOnPurpose().cend(); ++it) {
        if (!disabled.contains(it.key())) failures << QStringLiteral("menu %1: listed, not disabled").arg(it.key());
        if (it.value().trimmed().isEmpty()) failures << QStringLiteral("menu %1: no reason").arg(it.key());
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// The main menu's own commands run: each leaves what it is for to be seen.
void TestWiring::everyActionEntryRuns()
{
    Program p;
    p.grantAll(true);
    // The targets of the lock-all action carry module keys of their own. They are granted one by
    // one, because grantAll covers only the keys that menu commands and registrations name, and a
    // target outside those would be left without rights.
    for (const shell::LockAll::Target& target : shell::LockAll::targets())
        test::grantRights(p.t.db(), target.moduleKey, shell::Rights::full());
    // Gives the lock-all action a row to work on. The row is written without a lock state, so the
    // "E" found later must have come from the action. The commit makes it visible beyond the
    // transaction that wrote it.
    Query::exec(p.t.db(), p.t.db().defaultTransaction(),
                QStringLiteral("insert into odemeplani (kayitno, sirketkodu) values (1, '01')"));
    p.t.db().defaultTransaction().commitWrites();
    shell::Tfrm_menu menu(p.session, p.opener, p.messages);
    menu.show();
    QStringList companiesOffered;
    // Replaces the choice of a company: the codes offered are kept as proof that the command got
    // that far, and the empty answer chooses nothing, so the session stays in its company for the
    // commands that follow.
    menu.setCompanyPicker(
        [&companiesOffered](const QList<shell::CompanyRecord>& companies) -> std::optional<shell::CompanyRecord> {
            for (const shell::CompanyRecord& c : companies) companiesOffered << c.code;
            return std::nullopt;
        });
    // What each action shows; the languages are the caption files' own tests.
    using Check = std::function<bool()>;
    // One check for each action id, evaluated after the command has run. The captures are
    // references, so a check sees the state at that moment and not the state when the table was
    // made. For the two language entries it comes down to the command returning.
    const QHash<QString, Check> checks = {
        {QStringLiteral("Diğer/Yönetim/Tüm Kayıtları Kilitle"), Check([&] {
             // Message and row are both asked for: the message alone would also appear if nothing
             // had been written. The query needs no condition, because the one row in the table is
             // the row inserted above.
             return p.messages.shown.contains(shell::LockAll::kDone) &&
                    Query::scalar(p.t.db(), p.t.db().defaultTransaction(),
                                  QStringLiteral("select kilitdurumu from odemeplani"))
                            .toString() == QLatin1String("E");
         })},
        {QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"),
         Check([&] { return menu.pnl_masaustu->Timer3->isActive() && !menu.pnl_masaustu->DBGrid1->isHidden(); })},
        {QStringLiteral("Sistem/Versiyon Öğren"), Check([&] { return !p.messages.shown.isEmpty(); })},
        {QStringLiteral("Şirketler"), Check([&] { return !companiesOffered.isEmpty(); })},
        {QStringLiteral("Sistem/Diller/Türkçe"), Check([] { return true; })},
        {QStringLiteral("Sistem/Diller/İngilizce"), Check([] { return true; })},
        {QStringLiteral("Kapat"), Check([&] { return !menu.isVisible(); })},
    };
    QStringList failures;
    for (const shell::MenuCommand& c : shell::MenuCommands::all()) {
        if (c.kind != shell::EntryKind::Action || disabledOnPurpose().contains(c.id)) continue;
        // An action without a check is a failure, so a new entry cannot be added to the menu
        // without saying here how its effect is seen.
        if (!checks.contains(c.id)) {
            failures << QStringLiteral("menu %1: an action this test does not run").arg(c.id);
            continue;
        }
        if (c.id == QLatin1String("Kapat")) continue;  // last, below
        // Cleared before each command because some checks only ask whether a message came.
        // "Sistem/Versiyon Öğren" would otherwise pass on a text left by the command before it.
        p.messages.shown.clear();
        // Assigning a fresh list with one positive answer covers a command that asks for
        // confirmation, and drops what an earlier command may have left unused.
        p.messages.answers = {true};
        menu.runCommand(c.id);
        if (!checks.value(c.id)()) failures << QStringLiteral("menu %1: ran without its effect").arg(c.id);
    }
    // Run after the loop whatever its place in the table, since it closes the menu that the other
    // checks look at.
    menu.runCommand(QStringLiteral("Kapat"));
    if (!checks.value(QStringLiteral("Kapat"))()) failures << QStringLiteral("menu Kapat: the menu stays open");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestWiring::everyRightsModuleIsListedInANewDatabase()
{
    // The first administrator's rights are filled from the modules a new
    // database lists (and start-up adds to an older one): a module missing
    // there refuses even that administrator.
    const Program p;
    const QStringList listed = data::NewDatabase::defaultModules();
    QStringList missing;
    // An empty key means a window without a module and is fine. The text in brackets tells where
    // the key was met, a menu id or a class name, so the missing module can be traced to its user.
    const auto check = [&](const QString& key, const QString& window) {
        if (!key.isEmpty() && !listed.contains(key)) missing << QStringLiteral("%1 (%2)").arg(key, window);
    };
    // Both sources are needed: the command's key gates the road through the menu, the
    // registration's key the other roads. Commands of unregistered windows are left out, since
    // nobody can open those yet.
    for (const shell::MenuCommand& c : shell::MenuCommands::all())
        if (c.kind == shell::EntryKind::Window && p.opener.isRegistered(c.windowClass)) check(c.rightsKey, c.id);
    for (const QString& w : p.opener.registeredWindows()) check(p.opener.rightsKeyOf(w), w);
    // Drops equal texts, not equal keys. One absent module can still be listed twice, for instance
    // as "cari (Cari)" from the menu and "cari (Tfrm_firma_girisi)" from the registration.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestWiring::accountCard_findsACardByStockMovementAndOpensItsPriceList()
{
    Program p;
    p.grantAll(true);
    // Three cards, so that the one searched for is neither the first nor the last. The titles are
    // left empty here, and the last comparison shows the title the helper then gives: "Ünvan B2".
    for (const char* code : {"A1", "B2", "C3"})
        test::addAccount(p.t.db(), {QString::fromLatin1(code), {}, test::kTestCompany, {}});
    QStringList opened;
    QString priceListAccount;
    bool movementSearchLive = false;
    QStringList located;
    // Runs twice, the second time from inside the first: the card's command at the end opens the
    // price list, which comes back through the same callback. The price list is therefore handled
    // first and returns before the part that drives the card.
    p.opener.setShower([&](QDialog& window) {
        opened << window.metaObject()->className();
        if (auto* prices = qobject_cast<stock::Tfrm_caribazlisartlar*>(&window)) {
            priceListAccount = prices->caribazlisartlar_carikod + QLatin1Char('/') + prices->caribazlisartlar_cariunvan;
            return;
        }
        auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&window);
        if (!card) return;
        card->FormShow();
        // Read before the hook is replaced below, so it tells whether the program's own wiring
        // left the command enabled.
        movementSearchLive = card->StokHareketindenFirmaBul1->isEnabled();
        // The picker's answer: the chosen movement's account, or a cancel.
        QString answer;
        // The hook gets a function that reads `answer` by reference, so changing the variable is
        // enough to change what the next search returns. It is replaced after FormShow, so nothing
        // done there can put the real picker back.
        card->stokhareketi_arama = [&answer] { return answer; };
        // Traced: "B2" moves the list from wherever it stood to the second card; "-1" is the
        // answer of a cancelled picker; "YOK" is a code that no card has. After each of them the
        // card's code is read, which should be B2 three times; a fall back to the first card would
        // show as A1.
        for (const char* code : {"B2", "-1", "YOK"}) {
            answer = QString::fromLatin1(code);
            card->StokHareketindenFirmaBul1->trigger();
            located << card->dataset().value(QStringLiteral("CARIKOD")).toString();
        }
        // The list still stands on B2, so the price list must come up with that code and title.
        // This is the one window the card opens here, which makes two in all.
        card->FiyatListesiGir1->trigger();
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(QStringLiteral("Tfrm_firma_girisi"))),
             shell::ModuleOpener::Outcome::Opened);
    QVERIFY(movementSearchLive);
    // A cancel or an account without a loaded card leaves the list where it was.
    QCOMPARE(located, (QStringList{"B2", "B2", "B2"}));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(priceListAccount, QStringLiteral("B2/Ünvan B2"));
}

void TestWiring::quickAccountEntry_newCardComesBackIntoTheOpenersAccountBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("granted");
    // Each window gives two rows, one with full rights and one without the right for extra work.
    // The rows are named after the window, for example "Tfrm_fatura" and "Tfrm_fatura without
    // EKISLEMYAP", so either can be run by itself.
    for (const auto& [window, module] : {std::pair{"Tfrm_fatura", "fatura"}, {"Tfrm_odemeplani", "odemeplani"}}) {
        QTest::addRow("%s", window) << QString::fromLatin1(window) << QString::fromLatin1(module) << true;
        QTest::addRow("%s without EKISLEMYAP", window)
            << QString::fromLatin1(window) << QString::fromLatin1(module) << false;
    }
}

// The opener's "Yeni Cari Kart Aç" opens the quick entry through the
// program's opener; the saved card is taken into the document being entered.
void TestWiring::quickAccountEntry_newCardComesBackIntoTheOpenersAccountBox()
{
    QFETCH(QString, window);
    QFETCH(QString, module);
    QFETCH(bool, granted);
    Program p;
    p.grantAll(true);
    // Overwrites the full grant for the opening window's own module and leaves the others as they
    // are. The quick entry is gated by its caller, so the refusal expected later has to come from
    // the button of the window that was opened first.
    if (!granted) test::grantRights(p.t.db(), module, test::rightsWithout({shell::Right::EKISLEMYAP}));
    QStringList opened;
    QString accountBox;
    QString titleBox;
    bool buttonLive = false;
    p.opener.setShower([&](QDialog& shown) {
        // Cuts the namespace: section with -1 takes what follows the last "::", so
        // "nor::invoicing::Tfrm_fatura" becomes "Tfrm_fatura", the form used by the test data and
        // the requests.
        opened << QString::fromLatin1(shown.metaObject()->className()).section(QStringLiteral("::"), -1);
        // This branch runs inside the button's click further down, when the opener brings up the
        // quick entry. It fills in and saves the new card as a user would, and its return ends the
        // dialog, after which the first window takes the card over.
        if (auto* entry = qobject_cast<accounts::Tfrm_insertsqlcari*>(&shown)) {
            entry->edt_carikod->setText(QStringLiteral("Q1"));
            entry->edt_unvan->setText(QStringLiteral("Hızlı Ticaret"));
            entry->btn_kaydetClick();
            return;
        }
        auto* moduleWindow = qobject_cast<shell::ModuleWindow*>(&shown);
        if (!moduleWindow) return;
        moduleWindow->FormShow();
        auto* button = shown.findChild<QAbstractButton*>(QStringLiteral("btn_yenicari"));
        // A failed check inside the callback leaves the callback alone, not the test function. Qt
        // Test still records the failure, and the comparisons after the opening run on what was
        // gathered so far.
        QVERIFY(button);
        // The hook is copied by value before it is replaced, because the replacement calls it. An
        // empty code means that the picker was opened for a choice and gets none; a typed code
        // such as "Q1" goes on to the program's picker, which has to find the card just saved.
        if (auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&shown)) {
            // The user closes the picker of the new invoice without a choice;
            // the program's picker still serves a typed code.
            const invoicing::AccountPicker real = invoice->firmaadi_ara;
            invoice->firmaadi_ara = [real](const QString& code) -> std::optional<invoicing::AccountChoice> {
                if (code.isEmpty()) return std::nullopt;
                return real(code);
            };
            // The document must be in entry before the button is pressed, since the new card is
            // taken into it.
            QVERIFY(invoice->btn_yeniClick());
            // Noted in both kinds of rows, and expected true in both: the right is asked when the
            // button is pressed, and a user without it gets the refusal and not a dead button.
            buttonLive = button->isEnabled();
            button->click();
            accountBox = invoice->controller().header().CARIKOD;
            titleBox = invoice->controller().header().CARIUNVAN;
        } else if (auto* plan = qobject_cast<cashbank::Tfrm_odemeplani*>(&shown)) {
            // The payment plan shows its account in two edit boxes, which are read by object name,
            // while the invoice is asked through its controller's header.
            QVERIFY(plan->btn_yeniClick());
            buttonLive = button->isEnabled();
            button->click();
            accountBox = shown.findChild<QLineEdit*>(QStringLiteral("edt_carikod"))->text();
            titleBox = shown.findChild<QLineEdit*>(QStringLiteral("edt_cariunvan"))->text();
        }
    });
    QCOMPARE(p.opener.open(shell::WindowRequest::to(window)), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(buttonLive);
    // Counts the stored card by itself, apart from what the windows show: one row proves that the
    // save reached the database, and none proves that the refused user wrote nothing.
    const qint64 cards = Query::scalar(p.t.db(), p.t.db().defaultTransaction(),
                                       QStringLiteral("select count(*) from firmalar where carikod = 'Q1'"))
                             .toLongLong();
    // With the right the two windows come up in order and code and title arrive in the document.
    // Without it the list holds the first window alone, the message names the right that was
    // lacking, and the account box has stayed empty.
    if (granted) {
        QCOMPARE(opened, (QStringList{window, QStringLiteral("Tfrm_insertsqlcari")}));
        QCOMPARE(cards, qint64(1));
        QCOMPARE(accountBox, QStringLiteral("Q1"));
        QCOMPARE(titleBox, QStringLiteral("Hızlı Ticaret"));
    } else {
        QCOMPARE(opened, QStringList{window});
        QCOMPARE(p.messages.last(), QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)"));
        QCOMPARE(cards, qint64(0));
        QVERIFY(accountBox.isEmpty());
    }
}

// Tab goes on to the right on a line, down to the next line, or up to the top
// of the next column; never back to the left on the same line, nor up and
// to the left. The cards are laid out at their opening size, not shown.
void TestWiring::everyCardsTabOrderFollowsTheScreen()
{
    Program p;
    p.grantAll(true);
    QStringList failures;
    QStringList cards;
    p.opener.setShower([&](QDialog& window) {
        auto* module = qobject_cast<shell::ModuleWindow*>(&window);
        if (!module) return;
        module->FormShow();
        QWidget* panel = module->panel;
        // The window is never shown, so what showing would do is done by hand, from the outside
        // in: apply the style, on which the size hints depend, enlarge the window to its hint,
        // then run the layouts. Without this the boxes would have default positions and the
        // comparison would mean nothing.
        window.ensurePolished();
        window.resize(window.size().expandedTo(window.sizeHint()));
        if (window.layout()) window.layout()->activate();
        for (QLayout* l : window.findChildren<QLayout*>()) l->activate();
        // A panel on a page of tabs gets its size only when the tabs are shown: lay it out at its own size.
        if (panel->layout() && panel->height() < panel->sizeHint().height()) {
            // Enlarges the panel to its hint in both directions without shrinking it, then places
            // its children in the new size.
            panel->resize(panel->sizeHint().expandedTo(panel->size()));
            panel->layout()->setGeometry(panel->rect());
        }
        // Groups on the panel place their boxes in the sizes they were just given (a hidden
        // widget lays out its children only when shown).
        for (QWidget* inner : panel->findChildren<QWidget*>())
            if (inner->layout()) inner->layout()->setGeometry(inner->rect());
        // Page tabs and their scroll arrows are not fields.
        const auto takesTab = [panel](QWidget* w) {
            // Picks what a user reaches with Tab: inside the panel, not the panel itself, taking
            // focus by Tab and not passing it to another widget. isVisibleTo is used because
            // isVisible is false for everything in a window that is not shown; it tells whether a
            // box would be seen if the panel were.
            return w && w != panel && panel->isAncestorOf(w) && w->isVisibleTo(panel) &&
                   (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<QTabBar*>(w) &&
                   !qobject_cast<QTabBar*>(w->parentWidget());
        };
        QList<QWidget*> chain;
        // The focus chain is a ring, so the walk ends when it is back at the panel. The limit of
        // 500 fields is a second end, and a widget already in the list is not added again.
        for (QWidget* w = panel->nextInFocusChain(); w && w != panel && chain.size() < 500; w = w->nextInFocusChain())
            if (takesTab(w) && !chain.contains(w)) chain << w;
        // With fewer than two fields there is no step to judge, and the window is not counted
        // among the cards.
        if (chain.size() < 2) return;
        const QString name = QString::fromLatin1(window.metaObject()->className());
        cards << name;
        for (int i = 0; i + 1 < chain.size(); ++i) {
            // The fields may lie in different groups, so their own positions cannot be compared.
            // Both rectangles are taken into the panel's coordinates first.
            const QRect a(chain[i]->mapTo(panel, QPoint(0, 0)), chain[i]->size());
            const QRect b(chain[i + 1]->mapTo(panel, QPoint(0, 0)), chain[i + 1]->size());
            // Two fields share a line when the middle of the next one lies within the height of
            // the present one. With the present field from 10 to 30 and the next from 12 to 32,
            // the middle is 22 and the line is the same, though the tops differ by two.
            const bool sameLine = b.center().y() >= a.top() && b.center().y() <= a.bottom();
            // On one line it is a step back when the next field's middle lies left of the present
            // field's left edge. Otherwise it is one when the next field ends above the present
            // one and starts no further right: from left edge 200, a field above at 200 fails,
            // while one above at 400 is the top of the next column.
            const bool back = sameLine ? b.center().x() < a.left() : (b.bottom() < a.top() && b.left() <= a.left());
            if (back)
                failures << QStringLiteral("%1: Tab from %2 (%3) goes back to %4 (%5)")
                                .arg(name, chain[i]->objectName(), chain[i]->metaObject()->className(),
                                     chain[i + 1]->objectName(), chain[i + 1]->metaObject()->className());
        }
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    // Shows that a well-known card was really walked; the list printed on failure tells which
    // cards were.
    QVERIFY2(cards.contains(QStringLiteral("nor::accounts::Tfrm_firma_girisi")), qPrintable(cards.join(' ')));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

// Each module that keeps rows on invoices subscribes to the session's
// document events when the program registers its windows, and the invoice
// window the opener builds publishes to those events.
void TestWiring::documentEvents_areSubscribedPerSessionByTheModulesRegistration()
{
    Program p;
    // The whole list is compared, order included. A module that stops subscribing, subscribes
    // twice or is registered at another place among the modules changes it, and a new subscriber
    // has to be added here.
    QCOMPARE(p.opener.events()->subscribers(QStringLiteral("FTR")),
             (QStringList{QStringLiteral("online monitor"), QStringLiteral("order deliveries"),
                          QStringLiteral("payment plans"), QStringLiteral("general reminders"),
                          QStringLiteral("work orders"), QStringLiteral("site movements"),
                          QStringLiteral("transport jobs")}));
    // The invoice window the opener builds publishes to those events.
    std::shared_ptr<const shell::DocumentEvents> published;
    p.grantAll(true);
    // The context's pointer is copied into a shared pointer outside, so the events object can
    // still be compared after the window has gone.
    p.opener.setShower([&published](QDialog& window) {
        if (auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&window))
            published = invoice->controller().context().events;
    });
    QCOMPARE(p.opener.open(requestFor(QStringLiteral("Tfrm_fatura"))), shell::ModuleOpener::Outcome::Opened);
    // Compares addresses and not contents: two separate objects with equal subscribers would look
    // alike, yet what the window publishes on one would not reach the subscribers of the other.
    QCOMPARE(published.get(), p.opener.events().get());
    // Another session on the same database hears nothing of this one's documents.
    shell::Session other{p.t.db(), test::login(QStringLiteral("mehmet"))};
    // Built on the same database and messages but without registerProgramWindows. Its list is
    // empty, which shows that subscriptions belong to one opener's events and are not kept in the
    // database or shared between openers.
    const shell::ModuleOpener otherOpener{other, p.messages};
    QVERIFY(otherOpener.events()->subscribers(QStringLiteral("FTR")).isEmpty());
}

// The invoice header's "Banka Arama" opens the bank subsystem's picker:
// the chosen account fills the header, a cancel changes nothing.
void TestWiring::invoiceWindow_takesItsBankFromTheBankPicker()
{
    Program p;
    p.grantAll(true);
    // One bank account is enough: the picker has to find it by code, and its type and number of
    // instalments are values the header is expected to take over. The commit comes before the
    // window opens, so the picker's query finds the row.
    test::insertRow(p.t.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("BANKAKODU"), QStringLiteral("102.01")},
                     {QStringLiteral("BANKAADI"), QStringLiteral("AKBANK")},
                     {QStringLiteral("HESAPTURU"), QStringLiteral("TL")},
                     {QStringLiteral("HESAPTIPI"), QStringLiteral("K.KARTI")},
                     {QStringLiteral("TAKSITADETI"), 3}});
    p.t.db().defaultTransaction().commitWrites();
    bool cancel = false;
    // The picker is modal and runs its own event loop inside command->trigger(), so code after the
    // trigger cannot answer it. The timer fires within that loop every 20 milliseconds and does
    // what the user would; as long as the window in front is not a picker it waits for its next
    // turn.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&cancel] {
        auto* picker = qobject_cast<shell::PickerWindow*>(QApplication::activeModalWidget());
        if (!picker) return;
        if (cancel) {
            picker->reject();
            return;
        }
        // Moves to the row first and then accepts, because accepting takes the row the list stands
        // on.
        picker->list().locate(QStringLiteral("BANKAKODU"), QStringLiteral("102.01"));
        picker->OKBtnClick();
    });
    bool offWhileLocked = false;
    QStringList seen;
    p.opener.setShower([&](QDialog& window) {
        auto* invoice = qobject_cast<invoicing::Tfrm_fatura*>(&window);
        if (!invoice) return;
        invoice->FormShow();
        auto* command = invoice->findChild<QAction*>(QStringLiteral("BankaArama1"));
        QVERIFY(command);
        // Read before a new invoice is begun. The menu item and the button beside the box must
        // both be disabled, since the header cannot be changed then.
        offWhileLocked = !command->isEnabled() && !invoice->payments().btn_bankaara->isEnabled();
        // An empty choice lets the new invoice start without an account, so no second picker comes
        // up that the timer would answer by mistake.
        invoice->firmaadi_ara = [](const QString&) { return std::optional<invoicing::AccountChoice>(); };
        QVERIFY(invoice->btn_yeniClick());
        QVERIFY(command->isEnabled());
        answer.start();
        // A reference, so each reading in the loop below sees the header as it is after that
        // trigger.
        const invoicing::InvoiceHeader& h = invoice->controller().header();
        // Cancel, choose, cancel: the first cancel shows that an empty header stays empty, the
        // last one that it does not wipe out a bank already chosen. The flag is set before the
        // trigger, as the timer reads it while the trigger is still running.
        for (bool cancelled : {true, false, true}) {
            cancel = cancelled;
            command->trigger();
            seen << QStringLiteral("%1|%2|%3|%4").arg(h.BANKAKODU, h.BANKAADI, h.ACIKKAPALI).arg(h.TAKSITADETI);
        }
        // Stopped before the entry is given up, so the timer answers no window that may come up
        // later.
        answer.stop();
        QCOMPARE(invoice->payments().lbl_banka->text(), QStringLiteral("102.01 - AKBANK"));
        invoice->IslemiIptal1Click();
    });
    QCOMPARE(p.opener.open(requestFor(QStringLiteral("Tfrm_fatura"))), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(offWhileLocked);
    // The open-or-closed value of a fresh invoice is not prescribed here but taken from the first
    // reading. That reading has the form "||X|0", and its third field, index 2, is X; the expected
    // text is put together with it, so the test holds for whatever a new invoice starts with.
    const QString kapali = seen.value(0).section(QLatin1Char('|'), 2, 2);
    QCOMPARE(seen, (QStringList{"||" + kapali + "|0", "102.01|AKBANK|K.Kartı|3", "102.01|AKBANK|K.Kartı|3"}));
}

void TestWiring::smsAccountBoxes_nameTheClientCode_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // The five windows share one caption with a colon; the row name is the class, so a failure
    // names the window directly.
    for (const char* w : {"Tfrm_rehberrapor", "Tfrm_senetrapor", "Tfrm_sozlesmerapor", "Tfrm_sms1", "Tfrm_smsgonderme"})
        QTest::newRow(w) << QString::fromLatin1(w) << QStringLiteral("Client Kodu :");
    // The call list's account boxes are captioned without a colon, as its others are.
    QTest::newRow("Tfrm_calllist") << QStringLiteral("Tfrm_calllist") << QStringLiteral("Client Kodu");
}

// The SMS gateway's client code box was captioned "Müşteri Kodu :", which
// reads as the account's code; it is the operator's "Client Kodu".
void TestWiring::smsAccountBoxes_nameTheClientCode()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    Program p;
    p.grantAll(true);
    bool seen = false;
    p.opener.setShower([&](QDialog& w) {
        const QString name = QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
        // Other windows that might come through the callback are ignored; `seen` then shows
        // whether the wanted one came.
        if (name != window) return;
        seen = true;
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("edt_clientkodu"));
        QVERIFY2(box, qPrintable(window));
        QStringList captions;
        // Goes over all labels of the window, for the box could be captioned by a label that is
        // not tied to it. The old caption may appear nowhere, a label that has the box as its
        // buddy must carry the new one, and the count below demands that exactly one label does.
        for (const QLabel* l : w.findChildren<QLabel*>()) {
            if (l->text() == caption) captions << l->text();
            QVERIFY2(!l->text().startsWith(QStringLiteral("Müşteri Kodu :")), qPrintable(window));
            if (l->buddy() == box) QCOMPARE(l->text(), caption);
        }
        QCOMPARE(captions.size(), 1);
    });
    QCOMPARE(p.opener.open(requestFor(window)), shell::ModuleOpener::Outcome::Opened);
    // The checks above run inside the callback. If the window never came there, none of them would
    // have run and the test would pass without this line.
    QVERIFY(seen);
}

void TestWiring::moneyWindows_openTheOtherMoneyWindows_data()
{
    // Window and opened are bare class names, compared after the namespace is cut; item is the
    // caption in the window's menu, letter for letter. The ten rows are three each from the cash
    // and bank windows and two each from the cheque and note windows.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("opened");
    QTest::newRow("cash: Çek") << "Tfrm_kasa"
                               << "Çek"
                               << "Tfrm_cekler";
    QTest::newRow("cash: Senet") << "Tfrm_kasa"
                                 << "Senet"
                                 << "Tfrm_senetler";
    QTest::newRow("cash: Banka") << "Tfrm_kasa"
                                 << "Banka"
                                 << "Tfrm_banka";
    QTest::newRow("bank: Çek") << "Tfrm_banka"
                               << "Çek"
                               << "Tfrm_cekler";
    QTest::newRow("bank: Senet") << "Tfrm_banka"
                                 << "Senet"
                                 << "Tfrm_senetler";
    QTest::newRow("bank: Kasa") << "Tfrm_banka"
                                << "Kasa"
                                << "Tfrm_kasa";
    QTest::newRow("cheque: Kasa") << "Tfrm_cekler"
                                  << "Kasa"
                                  << "Tfrm_kasa";
    QTest::newRow("cheque: Senet") << "Tfrm_cekler"
                                   << "Senet"
                                   << "Tfrm_senetler";
    QTest::newRow("note: Çek") << "Tfrm_senetler"
                               << "Çek"
                               << "Tfrm_cekler";
    QTest::newRow("note: Banka") << "Tfrm_senetler"
                                 << "Banka"
                                 << "Tfrm_banka";
}

// The cash and bank windows' "Diğer" items open the other money windows
// through the program's quick menu.
void TestWiring::moneyWindows_openTheOtherMoneyWindows()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QString, opened);
    Program p;
    p.grantAll(true);
    QStringList shown;
    p.opener.setShower([&](QDialog& w) {
        const QString name = QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
        shown << name;
        // The second window comes through the same callback, is noted and goes no further. Without
        // this return it would be searched for the menu item as well, and two windows that lead to
        // each other could open one another without end.
        if (name != window) return;
        auto* money = qobject_cast<shell::ModuleWindow*>(&w);
        QVERIFY(money);
        money->FormShow();
        QAction* command = nullptr;
        // Looks through the direct entries of that one menu, so an item that has moved to another
        // menu or into a submenu is not found.
        for (QAction* a : money->Diger1->actions())
            if (a->text() == item) command = a;
        QVERIFY2(command, qPrintable(item));
        QVERIFY(command->isEnabled());
        command->trigger();
    });
    QCOMPARE(p.opener.open(requestFor(window)), shell::ModuleOpener::Outcome::Opened);
    // The exact list shows that the command opened one window, the right one, after its own. The
    // empty list of messages shows that no refusal or question came on the way.
    QCOMPARE(shown, (QStringList{window, opened}));
    QCOMPARE(p.messages.shown, QStringList());
}

void TestWiring::moneyWindows_runTheRecordFrameAndRefuseWhatDoesNotRead_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("typed");    // field=text pairs typed into the new row
    QTest::addColumn<QStringList>("refusal");  // the save's message, by line
    // The two endings a refused box gets after its caption. Taken from the program's constants, so
    // the rows check which boxes are named and in what order, not the wording of the reason.
    const QString date = QStringLiteral(" : ") + displayformat::kInvalidDate;
    const QString number = QStringLiteral(" : ") + displayformat::kInvalidNumber;
    // 31.02.2026 is a day that does not exist, and the letter O stands for a zero in "1O0" and
    // "3O,5", a slip that is hard to see on screen. All three boxes are expected in one message,
    // in the order they have on the panel.
    QTest::newRow("cash") << "Tfrm_kasa"
                          << "KASA" << QStringList{"ISLEMTARIHI=31.02.2026", "TUTAR=1O0", "USDKURU=3O,5"}
                          << QStringList{"İşlem Tarihi" + date, "Tutar" + number, "USD Kuru" + number};
    // "1.13" names a thirteenth month, and "abc" has no digit at all.
    QTest::newRow("bank") << "Tfrm_banka"
                          << "BANKA" << QStringList{"VADETARIHI=1.13", "TUTAR=abc"}
                          << QStringList{"Vade Tarihi" + date, "Tutar" + number};
    // Nothing unreadable is typed here, so the list of refusals is empty and the save is left out:
    // the row runs the start of a new entry, the refused change and the cancel.
    QTest::newRow("boxes") << "Tfrm_kasalar"
                           << "KASALAR" << QStringList{"KASAKODU=K9"} << QStringList{};
    QTest::newRow("bank accounts") << "Tfrm_bankagirisi"
                                   << "BANKALAR" << QStringList{"BANKAKODU=B9", "KOMISYONORANI=%2"}
                                   << QStringList{"K.Kart Kom%" + number};
    // The amount is refused with a sentence of its own instead of caption and ending, so it is
    // written out.
    QTest::newRow("cheque") << "Tfrm_cekler"
                            << "CEKLER" << QStringList{"TARIHI=32.01.2027", "VADELITUTAR=1.5OO"}
                            << QStringList{"Vade Tarihi" + date, "Tutar Sayı Olmalı"};
    // The message names boxes by their caption: what is typed into TUTAR is refused under "Kısmı
    // Ödeme". The amount stands first in the message as it does on the panel.
    QTest::newRow("note") << "Tfrm_senetler"
                          << "SENETLER" << QStringList{"TUTAR=1O", "KISMIODEMETARIHI=yarın"}
                          << QStringList{"Kısmı Ödeme" + number, "Kısmı Ö.Tarihi" + date};
    QTest::newRow("payment plan") << "Tfrm_odemeplani"
                                  << "ODEMEPLANI" << QStringList{"VADETARIHI=30.2", "ALACAK=5OO"}
                                  << QStringList{"Vade Tarihi" + date, "Alacak" + number};
}

// The cash, bank, card, cheque, note and payment-plan windows, opened by the
// program's opener, run the record frame's cycle from their menu commands:
// "Değiştir" on a row still being entered says it must be saved first, a
// date or number typed so that it does not read is refused at its box with
// nothing written, and "İptal" locks the window again.
void TestWiring::moneyWindows_runTheRecordFrameAndRefuseWhatDoesNotRead()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, refusal);
    Program p;
    p.grantAll(true);
    // The bank window takes new rows only once the company has a bank account.
    test::insertRow(p.t.db(), QStringLiteral("BANKALAR"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKALAR"),
                    {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                     {QStringLiteral("BANKAKODU"), QStringLiteral("102.01")},
                     {QStringLiteral("BANKAADI"), QStringLiteral("AKBANK")},
                     {QStringLiteral("HESAPTURU"), QStringLiteral("TL")}});
    p.t.db().defaultTransaction().commitWrites();
    // Asks the database anew at each call. The table's name is joined into the statement, which
    // works because it comes from the rows above.
    const auto count = [&p, &table] {
        return Query::scalar(p.t.db(), p.t.db().defaultTransaction(), QStringLiteral("select count(*) from ") + table)
            .toLongLong();
    };
    // The starting number is kept because it need not be zero: the row just inserted is already
    // counted when the table under test is BANKALAR.
    const qint64 before = count();
    bool seen = false;
    p.opener.setShower([&](QDialog& shown) {
        if (QString::fromLatin1(shown.metaObject()->className()).section(QStringLiteral("::"), -1) != window) return;
        seen = true;
        auto* money = qobject_cast<cashbank::MoneyWindow*>(&shown);
        QVERIFY(money);
        QVERIFY(qobject_cast<shell::RecordWindow*>(&shown));
        shown.show();
        money->FormShow();
        using State = shell::RecordFrame::State;
        QVERIFY(money->Yeni1->isEnabled());
        // Starts a new row. From here the frame must stay in Inserting until the cancel, through a
        // refused change and, where there is one, a refused save.
        money->Yeni1->trigger();
        QCOMPARE(money->state(), State::Inserting);
        // Clears whatever the start of the entry may have said, so the comparison below sees the
        // answer to the change command alone.
        p.messages.shown.clear();
        money->Degistir1->trigger();
        QCOMPARE(p.messages.shown, QStringList{shell::RecordFrame::kSaveFirst});
        QCOMPARE(money->state(), State::Inserting);

        // Splits at the first equals sign: "TUTAR=1O0" gives the field TUTAR and the text 1O0, and
        // a further equals sign would stay in the text. Typing goes through the window's setText,
        // by field name.
        for (const QString& pair : typed)
            money->setText(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        if (!refusal.isEmpty()) {
            p.messages.shown.clear();
            // After a refused save the frame has to be where it was: still in entry, so the user
            // can correct the box, and with the table's count unchanged.
            money->Kaydet1->trigger();
            // The question, then every box that does not read, in the panel's order.
            QCOMPARE(p.messages.shown.size(), 2);
            QCOMPARE(p.messages.last().split(QLatin1Char('\n')), refusal);
            QCOMPARE(money->state(), State::Inserting);
            QCOMPARE(count(), before);
        }
        // Gives the entry up. The window is locked again and the count is the one from the start,
        // so neither the attempt nor the cancel left a row behind.
        money->ptal1->trigger();
        QCOMPARE(money->state(), State::Locked);
        QCOMPARE(count(), before);
    });
    QCOMPARE(p.opener.open(requestFor(window)), shell::ModuleOpener::Outcome::Opened);
    QVERIFY(seen);
}

void TestWiring::invoiceWindow_opensTaskDiscountFinderAndNoteTransfer()
{
    Program p;
    p.grantAll(true);
    Database& db = p.t.db();
    // The card carries what the prepared text and the task take from it: mobile number, e-mail,
    // contact and telephone. The address stands on the invoice alone, so the stored task shows
    // from which of the two each value came.
    test::addAccount(db, {QStringLiteral("C1"),
                          QStringLiteral("Müşteri A.Ş."),
                          test::kTestCompany,
                          {{QStringLiteral("E_MAIL"), QStringLiteral("info@musteri.com.tr")},
                           {QStringLiteral("YETKILI1"), QStringLiteral("Ayşe Kaya")},
                           {QStringLiteral("TEL1"), QStringLiteral("0212 555 00 00")},
                           {QStringLiteral("CEP_TEL"), QStringLiteral("0532 555 00 00")}}});
    // The helper returns the new record's number, which is used three times: in the request, to
    // check which invoice the window shows, and in the expected task.
    const qint64 invoice =
        test::insertRow(db, QStringLiteral("FATURA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCFATURA"),
                        {{QStringLiteral("SIRKETKODU"), test::kTestCompany},
                         {QStringLiteral("FATURANO"), QStringLiteral("A-100")},
                         {QStringLiteral("FATURATURU"), QStringLiteral("SATIŞ FATURASI")},
                         {QStringLiteral("CARIKOD"), QStringLiteral("C1")},
                         {QStringLiteral("CARIUNVAN"), QStringLiteral("Müşteri A.Ş.")},
                         {QStringLiteral("CARIADRES"), QStringLiteral("Bağdat Cad. 5")},
                         {QStringLiteral("ILI"), QStringLiteral("İSTANBUL")},
                         {QStringLiteral("ILCE"), QStringLiteral("KADIKÖY")},
                         {QStringLiteral("FATURATARIHI"), QDateTime(QDate(2026, 3, 10), QTime())},
                         {QStringLiteral("KILIT"), QStringLiteral("E")}});
    db.defaultTransaction().commitWrites();
    QStringList shown;
    QStringList smsShown;
    p.opener.setShower([&](QDialog& w) {
        // Each window is noted before anything else, so the final list holds them in the order
        // they came, including those the callback does nothing with.
        shown << QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
        if (auto* task = qobject_cast<messaging::Tfrm_gorevatama*>(&w)) {
            // The user creates the task, picks a staff member and stores it.
            task->pickStaff = [](QWidget*) { return std::optional(messaging::StaffChoice{"P1", "Veli Can"}); };
            // The staff choice is answered by the hook set just before, so creating the task opens
            // no further picker. Storing must succeed, since the row is read at the end of the
            // test.
            task->btn_olusturClick();
            QVERIFY(task->btn_kaydetClick());
            return;
        }
        if (auto* sms = qobject_cast<messaging::Tfrm_smsgonderme*>(&w)) {
            // Receiver and text are kept as one string. The dialog is closed without sending by
            // simply returning.
            smsShown << sms->edt_cepnolari->text() + QLatin1Char('|') + sms->Memo3->toPlainText();
            return;
        }
        auto* window = qobject_cast<invoicing::Tfrm_fatura*>(&w);
        if (!window) return;
        window->show();
        // Makes sure the typed request led to the record it named and not to the first or last
        // one.
        QCOMPARE(window->controller().header().KAYITNO, invoice);
        // A prepared text goes to the shared SMS dialog.
        window->action(QStringLiteral("YeniMusteriyeTesekkur1"))->trigger();
        // The transport jobs' window comes with the transport subsystem.
        QVERIFY(window->action(QStringLiteral("NakliyeAktarma1"))->isEnabled());
        // The order of the names is the order the windows are expected in at the end. Each command
        // must be enabled before it is triggered, as a disabled action would do nothing and show
        // up only as a gap in the list.
        for (const char* name : {"GorevAta1", "IskontoBulma1", "IrsaliyeFaturalastir1"}) {
            QAction* command = window->action(QString::fromLatin1(name));
            QVERIFY2(command && command->isEnabled(), name);
            command->trigger();
        }
        // Without the right to enter extra data no task is offered.
        shell::Rights rights = shell::Rights::full();
        // Full rights with one turned off, "H" meaning no, so the refusal can come from this right
        // alone. The task command is then triggered a second time: no second task window may be
        // noted and no second task stored.
        rights.set(shell::Right::EKVERIGIR, QStringLiteral("H"));
        window->controller().setRights(rights);
        window->action(QStringLiteral("GorevAta1"))->trigger();
    });
    invoicing::InvoiceWindowRequest request;
    request.invoice = invoice;
    QCOMPARE(p.opener.open(shell::WindowRequest(request)), shell::ModuleOpener::Outcome::Opened);
    // Five windows, each once. A task window opened in spite of the withdrawn right would stand at
    // the end of this list.
    QCOMPARE(shown, (QStringList{"Tfrm_fatura", "Tfrm_smsgonderme", "Tfrm_gorevatama", "Tfrm_iskontobul",
                                 "Tfrm_irsaliyeler"}));
    QCOMPARE(smsShown, QStringList{"0532 555 00 00|Sayin Müşteri A.Ş.\n10.03.2026 Tarih ve A-100 nolu 0,00  Tutarinda\n"
                                   "fatura ile firmamizdan urun-hizmet satin aldiginiz icin tesekkur ederiz."});
    // The one message of the whole run is the last step's refusal, so the commands before it
    // passed without complaint.
    QCOMPARE(p.messages.shown, QStringList{"Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)"});
    QCOMPARE(
        test::rowTexts(db, db.defaultTransaction(),
                       QStringLiteral("select carikod, cariunvan, evrakkayitturu, ozelkod, musteriadres, musteriil, "
                                      "musteriilce, msuteriemail, yetkiliadi, musteritel1, mustericeptel from "
                                      "gorevler")),
        QStringList{"C1|Müşteri A.Ş.|FATURA|" + QString::number(invoice) +
                    "|Bağdat Cad. 5|İSTANBUL|KADIKÖY|info@musteri.com.tr|Ayşe Kaya|0212 555 00 00|0532 555 00 00"});
}

// The rights walk: a user whose one right is the module of the window he
// opened meets the gate wherever that window leads to a window of another
// module, by a command, a door or the quick menu; the windows without a
// module of their own (its record's, its helpers) pass its gate and the
// windows open to all open. A window of a record is opened from the account
// card, whose module is then the one granted.
void TestWiring::rightsWalk_aUserWithOneModuleReachesNoWindowOfAnother()
{
    Program p;
    Database& db = p.t.db();
    const QString card = QStringLiteral("Tfrm_firma_girisi");
    // The user table is emptied before the grant, so no right from an earlier round survives and
    // the user holds exactly one module. An empty key leaves him with none. The commit comes
    // before the grant, so the helper starts from the emptied table.
    const auto grantOnly = [&db](const QString& module) {
        Query::exec(db, db.defaultTransaction(), QStringLiteral("delete from KULLANICILAR"));
        db.defaultTransaction().commitWrites();
        if (!module.isEmpty()) test::grantRights(db, module, shell::Rights::full());
    };
    // The module a window belongs to: the one the main menu opens it under,
    // else its registration's.
    const auto moduleOf = [&p](const QString& window) {
        // A menu command's gate takes the place of the registration's, unless the registration
        // says that the caller decides; then the registration stands. The third member is that
        // caller flag, false for a window judged by its menu command.
        const shell::WindowGate g = p.opener.gateOf(window);
        if (const shell::MenuCommand* c = commandOf(window); c && !g.caller)
            return shell::WindowGate{c->gate, c->rightsKey, false};
        return g;
    };
    // Whether a user with only `module` may open the window.
    const auto allowed = [&moduleOf](const QString& target, const QString& module) {
        // Three roads to yes: the caller answers for the window, it has no gate at all, or its
        // module is the one granted. For anything else the walk expects a refusal.
        const shell::WindowGate g = moduleOf(target);
        return g.caller || g.kind == shell::GateKind::None || g.key == module;
    };
    // Where a built window leads: the windows its commands and doors open.
    const auto targetsOf = [&p](QDialog& w) {
        QStringList targets;
        // All child objects are searched for the tag, not just actions and buttons. Targets that
        // are not registered are left out, because opening them would fail for another reason than
        // a right, and duplicates are dropped so that each target is tried once for each window.
        for (const QObject* o : w.findChildren<QObject*>()) {
            const QString t = o->property("opensWindow").toString();
            if (!t.isEmpty() && p.opener.isRegistered(t)) targets << t;
        }
        const QString name = QString::fromLatin1(w.metaObject()->className());
        // The information window's administrator door is opened by the administrator code, not by a module.
        for (const Door& d : doors())
            if (d.window == name && !d.target.isEmpty() && p.opener.isRegistered(d.target) &&
                d.name != QLatin1String("openDataControlPanel"))
                targets << d.target;
        targets.removeDuplicates();
        return targets;
    };

    QStringList failures;
    // Every window carries its module: its own, its menu command's (open to
    // all only where the menu says so), or its opener's record's.
    const QStringList recordWindows = kCallerGated + kSharedDialogs + QStringList{QStringLiteral("Tfrm_notlar")};
    // A window that leaves the question to its caller and has no gate of its own. It can be
    // reached properly only from another window, which is why the loop below opens it through the
    // account card.
    const auto isRecord = [](const shell::WindowGate& g) { return g.caller && g.kind == shell::GateKind::None; };
    for (const QString& w : p.opener.registeredWindows()) {
        const shell::WindowGate g = p.opener.gateOf(w);
        // Such a window must be on the list of known ones or have a menu command that says how it
        // is gated. A new registration that forgot its module is caught here.
        if (isRecord(g) && !recordWindows.contains(w) && !commandOf(w))
            failures << QStringLiteral("%1: registered without a rights module").arg(w);
    }
    // The account cards ask their own module wherever they are opened from.
    if (const shell::WindowGate g = p.opener.gateOf(card); g.caller || g.key != QLatin1String("cari"))
        failures << QStringLiteral("%1: module %2 only from the main menu").arg(card, g.key);
    // The menu and the typed requests ask one gate for one window.
    for (const shell::MenuCommand& c : shell::MenuCommands::all()) {
        // Two roads to one window must ask the same question. If the menu named one module and the
        // registration another, a user with the first could open the window from the menu and be
        // refused it from a button.
        if (c.kind != shell::EntryKind::Window || !p.opener.isRegistered(c.windowClass)) continue;
        const shell::WindowGate g = p.opener.gateOf(c.windowClass);
        if (!isRecord(g) && (g.key != c.rightsKey || g.kind != c.gate))
            failures << QStringLiteral("menu %1: module %2, the window's %3").arg(c.id, c.rightsKey, g.key);
    }

    // The counters say how much was really walked. They are printed at the end, and two of them
    // have a lower limit there, because a walk that opened nothing would report no failure.
    int windows = 0, commands = 0, refused = 0, opened = 0, shownCount = 0;
    // A queue of what to do with the next windows: each window shown takes the first job, and a
    // window that finds the queue empty is just counted. A job is taken off before it runs, so a
    // window it opens gets the following job and not the same one again.
    QList<std::function<void(QDialog&)>> next;  // what the next windows shown do
    p.opener.setShower([&](QDialog& w) {
        ++shownCount;
        if (!next.isEmpty()) next.takeFirst()(w);
    });
    // One round for each registered window: grant its module and nothing else, open it, then try
    // to go on from it to each window it leads to.
    for (const QString& first : p.opener.registeredWindows()) {
        const shell::WindowGate gate = moduleOf(first);
        const bool fromCard = isRecord(gate);
        // A window of a record has no module, so the round is run under the account card's, the
        // module of the window it is opened from.
        const QString module = fromCard ? moduleOf(card).key : gate.key;
        grantOnly(module);
        // The window's name and the module are captured by value, as the job belongs to this
        // round; the counters and the failure list are shared by reference.
        const auto walk = [&, first, module](QDialog& w) {
            ++windows;
            if (auto* m = qobject_cast<shell::ModuleWindow*>(&w)) m->FormShow();
            for (const QString& target : targetsOf(w)) {
                ++commands;
                // The count before the attempt tells whether a window came up, apart from the
                // outcome the opener reports. Both must agree, in the case of an opening as in the
                // case of a refusal.
                const int before = shownCount;
                const auto outcome = p.opener.open(shell::WindowRequest::to(target), &w);
                const bool shown = shownCount > before;
                // A target the user may open must open, except one that needs a device. For the
                // others three things are asked: the outcome Refused, no window shown, and the
                // plain refusal as the last message, so that a failure of another kind is not
                // taken for a working gate.
                if (allowed(target, module)) {
                    if (outcome == shell::ModuleOpener::Outcome::Opened && shown)
                        ++opened;
                    else if (missingDeviceMessage(target).isEmpty())
                        failures << QStringLiteral("%1 → %2: refused to a user with %3").arg(first, target, module);
                } else if (outcome == shell::ModuleOpener::Outcome::Refused && !shown &&
                           p.messages.last() == shell::MenuCommands::plainRefusal()) {
                    ++refused;
                } else {
                    failures << QStringLiteral("%1 → %2 (module %3): opens for a user with only %4")
                                    .arg(first, target, moduleOf(target).key, module);
                }
            }
        };
        // Example: for Tfrm_dosyayonetimi the queue holds two jobs. The account card is opened and
        // takes the first, which opens the file window with the card as its parent; the file
        // window takes the second, the walk, and the queue is empty. For a window with a module of
        // its own the walk is the only job.
        if (fromCard)
            next = {[&p, first](QDialog& opener) { p.opener.open(shell::WindowRequest::to(first), &opener); }, walk};
        else
            next = {walk};
        p.opener.open(requestFor(fromCard ? card : first));
        // A job left over means that the window it was meant for never came up. The queue is then
        // emptied, or the next round's window would run this round's job.
        if (!next.isEmpty() && missingDeviceMessage(first).isEmpty())
            failures << QStringLiteral("%1: does not open for a user with %2").arg(first, module);
        next.clear();
    }

    // The quick menu: each key opens its own module's window and no other.
    int keys = 0;
    // Each entry's key is also the name of its window's module, which is checked first. Then every
    // key is tried with that one module granted: with "kasa" granted, "kasa" has to open and each
    // of the others has to be refused, and not to fail for some other reason.
    for (const shell::QuickMenuEntry& entry : shell::QuickMenu::entries()) {
        if (!p.opener.isRegistered(entry.windowClass)) continue;
        ++keys;
        if (p.opener.gateOf(entry.windowClass).key != entry.key)
            failures << QStringLiteral("quick menu %1: its window's module is %2")
                            .arg(entry.key, p.opener.gateOf(entry.windowClass).key);
        grantOnly(entry.key);
        for (const shell::QuickMenuEntry& other : shell::QuickMenu::entries()) {
            if (!p.opener.isRegistered(other.windowClass)) continue;
            const auto outcome = p.opener.OpenQuickMenuModule(other.key);
            const bool expected = other.key == entry.key;
            if ((outcome == shell::ModuleOpener::Outcome::Opened) != expected ||
                (!expected && outcome != shell::ModuleOpener::Outcome::Refused))
                failures << QStringLiteral("quick menu %1 for a user with %2").arg(other.key, entry.key);
        }
    }

    qInfo("rights walk: %d windows, %d commands to other windows (%d refused, %d opened), %d quick-menu keys", windows,
          commands, refused, opened, keys);
    // The failures are written one by one, and the verdict after them gives just their number, so
    // a long list stays readable.
    for (const QString& f : failures) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    // Lower limits for a walk that was worth the name. Should registrations or tags be lost on a
    // large scale, these fail although no single step did.
    QVERIFY(windows > 80);
    QVERIFY(refused > 20);
}

// The cash window's "Cari Kartlar" opens the account cards only for a user
// with the "cari" right, whatever right the cash window itself needed.
void TestWiring::moneyWindows_accountCardsButtonAsksTheAccountRight()
{
    Program p;
    // Grants one module and does not call grantAll, so the account cards' right is lacking when
    // the button is first pressed.
    test::grantRights(p.t.db(), QStringLiteral("kasa"), shell::Rights::full());
    QStringList shown;
    p.opener.setShower([&](QDialog& w) {
        const QString name = QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
        shown << name;
        // The account card opened by the second click comes through here as well, is noted, and
        // has nothing more to do.
        if (name != QLatin1String("Tfrm_kasa")) return;
        auto* cash = qobject_cast<shell::ModuleWindow*>(&w);
        QVERIFY(cash);
        cash->FormShow();
        auto* cards = cash->findChild<QPushButton*>(QStringLiteral("btn_carikartlar"));
        QVERIFY(cards);
        // The same button of the same open window, before and after the grant. The first click
        // must be refused and the second must open the cards, so the right is read from the
        // database at each opening and not remembered from when the cash window opened.
        cards->click();
        test::grantRights(p.t.db(), QStringLiteral("cari"), shell::Rights::full());
        cards->click();
    });
    QCOMPARE(p.opener.open(requestFor(QStringLiteral("Tfrm_kasa"))), shell::ModuleOpener::Outcome::Opened);
    // One card window for two clicks, and one refusal for the other click; together they account
    // for both.
    QCOMPARE(shown, (QStringList{"Tfrm_kasa", "Tfrm_firma_girisi"}));
    QCOMPARE(p.messages.shown, QStringList{shell::MenuCommands::plainRefusal()});
}

void TestWiring::sideWindows_skippedNoRightOnTheirRoads_data()
{
    // The window opened first under its module, the window its command opens and that window's module.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("targetModule");
    // Reads: with the right "cari" alone the card opens; its way to Tfrm_ekbilgiler is refused
    // until "personel" is granted too. The other rows follow the same pattern, and the module keys
    // are written as the rights table has them, blanks included.
    QTest::newRow("account card: Ek Bilgiler") << "Tfrm_firma_girisi"
                                               << "cari"
                                               << "Tfrm_ekbilgiler"
                                               << "personel";
    QTest::newRow("account card: Fiyat Listesi Gir") << "Tfrm_firma_girisi"
                                                     << "cari"
                                                     << "Tfrm_caribazlisartlar"
                                                     << "satis sarti";
    QTest::newRow("stock card: Özel Satış Sözleşmeleri") << "Tfrm_stok_girisi"
                                                         << "stok"
                                                         << "Tfrm_caribazlisartlar"
                                                         << "satis sarti";
    QTest::newRow("stock card: Seri No") << "Tfrm_stok_girisi"
                                         << "stok"
                                         << "Tfrm_serino"
                                         << "serino";
    QTest::newRow("delivery note: Satiş Şartları") << "Tfrm_irsaliye"
                                                   << "irsaliye"
                                                   << "Tfrm_satissartlari"
                                                   << "satis sarti";
    QTest::newRow("invoice: Vade Hesapla") << "Tfrm_fatura"
                                           << "fatura"
                                           << "Tfrm_vade"
                                           << "vade";
    QTest::newRow("account ledger: Vade Hesapları") << "Tfrm_cari_hareket"
                                                    << "cari hareket"
                                                    << "Tfrm_vade"
                                                    << "vade";
}

// The account card opened the personnel data, the cards and documents the
// sales conditions and the due-date calculator, each under the opener's own
// module: every window asks its own, whichever window opens it.
void TestWiring::sideWindows_skippedNoRightOnTheirRoads()
{
    QFETCH(QString, first);
    QFETCH(QString, module);
    QFETCH(QString, target);
    QFETCH(QString, targetModule);
    Program p;
    // Only the first window's module is granted at the start; the target's follows between the two
    // attempts.
    test::grantRights(p.t.db(), module, shell::Rights::full());
    QStringList shown;
    QList<shell::ModuleOpener::Outcome> outcomes;
    p.opener.setShower([&](QDialog& w) {
        const QString name = QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
        shown << name;
        if (name != first) return;
        if (auto* m = qobject_cast<shell::ModuleWindow*>(&w)) m->FormShow();
        // The window's own command where it has one that needs nothing chosen, else its door.
        QObject* command = nullptr;
        // For one pair, the stock card and the sales agreements, the window's own menu command is
        // used. In the other rows the command may need a chosen record or an open entry first, so
        // the target is asked from the opener directly with this window as parent.
        for (QObject* o : w.findChildren<QObject*>())
            if (o->property("opensWindow").toString() == target && qobject_cast<QAction*>(o) &&
                target == QLatin1String("Tfrm_caribazlisartlar") && first == QLatin1String("Tfrm_stok_girisi"))
                command = o;
        // Run twice, once without the target's right and once with it. Outcomes are collected on
        // the direct road alone, because triggering an action returns nothing.
        const auto open = [&] {
            if (command) {
                qobject_cast<QAction*>(command)->trigger();
                return;
            }
            outcomes << p.opener.open(shell::WindowRequest::to(target), &w);
        };
        open();
        test::grantRights(p.t.db(), targetModule, shell::Rights::full());
        open();
    });
    QCOMPARE(p.opener.open(requestFor(first)), shell::ModuleOpener::Outcome::Opened);
    // The target stands in the list once: the attempt without its right brought up no window, the
    // second one did. This holds for both roads, by command and by the opener.
    QCOMPARE(shown, (QStringList{first, target}));
    QCOMPARE(p.messages.shown.value(0), shell::MenuCommands::plainRefusal());
    // Empty when the menu command was used; the list of windows and the refusal message are then
    // the proof.
    if (!outcomes.isEmpty())
        QCOMPARE(outcomes, (QList{shell::ModuleOpener::Outcome::Refused, shell::ModuleOpener::Outcome::Opened}));
}

// The typed requests other windows open the transport, stock, production and
// contract windows with: each names a registered window, and the opener shows
// that window (a report by its definition's name) for a user with full rights.
void TestWiring::typedRequests_openTheWindowTheyName()
{
    // Each request is made with its default values, so no record is chosen and the window must
    // open without one. The typed structures turn into a WindowRequest as they enter the list.
    const QList<shell::WindowRequest> requests = {transport::ExpenseListRequest{},
                                                  transport::CmrNotesRequest{},
                                                  transport::PackingListRequest{},
                                                  transport::CarnetRegisterRequest{},
                                                  transport::TransportWorkOrdersRequest{},
                                                  transport::VehiclesRequest{},
                                                  transport::FreightPricesRequest{},
                                                  transport::ShipVoyagesRequest{},
                                                  transport::DepotLedgerRequest{},
                                                  transport::TransportReportRequest{},
                                                  transport::CarnetReportRequest{},
                                                  transport::CargoReportRequest{},
                                                  transport::CustomsExpenseReportRequest{},
                                                  transport::ExpenseReportRequest{},
                                                  stock::StockCardsRequest{},
                                                  shell::ProductionReportRequest{},
                                                  shell::ContractReportRequest{},
                                                  shell::SurveyReportRequest{},
                                                  shell::CraftsmanScheduleRequest{}};
    Program p;
    p.grantAll(true);
    QStringList failures;
    for (const shell::WindowRequest& request : requests) {
        QStringList shown;
        // Set anew in each round, because the callback writes into that round's own list.
        p.opener.setShower([&shown](QDialog& w) {
            // Class and object name are both noted. Several reports share one window class, and
            // such a window is recognised by its object name, the name of its definition; for the
            // others the class is what matches.
            shown << QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1)
                  << w.objectName();
        });
        if (!p.opener.isRegistered(request.windowClass())) {
            failures << request.windowClass() + QStringLiteral(": not registered");
            continue;
        }
        const auto outcome = p.opener.open(request);
        // The window shown must carry the name the request asked for, as class or as object name.
        // An opening that brought up some other window is reported with both names found.
        if (outcome != shell::ModuleOpener::Outcome::Opened || !shown.contains(request.windowClass()))
            failures << QStringLiteral("%1: opened %2").arg(request.windowClass(), shown.join(QLatin1Char('/')));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

namespace {

/// What a user does to run a built shared command: a double-click on a value
/// picker's box, a choice in the quick menu, a click or a menu item.
void runControl(QObject* control, shell::SharedKind kind)
{
    // The box gets the double-click as an event sent to it directly, so it need not be visible on
    // the screen, and the event has been handled when sendEvent returns. The point lies just
    // inside the box's corner.
    if (kind == shell::SharedKind::ValuePicker) {
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(control, &click);
    } else if (kind == shell::SharedKind::QuickMenu) {
        // The choice is sent as the signal a user's choice would cause, with the key of the cash
        // window. The control must be a combo box here, for the result of the cast is used
        // unchecked.
        emit qobject_cast<QComboBox*>(control)->textActivated(QStringLiteral("kasa"));
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->trigger();
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->click();
    }
}

/// The caption and key a built control shows; empty where it has none.
std::pair<QString, QKeySequence> captionAndKey(const QObject* control)
{
    // Buttons and actions each have a text and a key; a combo box has its present text and no key.
    // Boxes of another kind give two empty values, and the caller does not compare those.
    if (const auto* a = qobject_cast<const QAction*>(control)) return {a->text(), a->shortcut()};
    if (const auto* b = qobject_cast<const QAbstractButton*>(control)) return {b->text(), b->shortcut()};
    if (const auto* c = qobject_cast<const QComboBox*>(control)) return {c->currentText(), {}};
    return {};
}

}  // namespace

// Each shared command a registered window's definition declares, found
// through the window's own list of declarations: built with its caption and
// key, run as a user runs it (its dialogs answered by stand-ins), and refused
// to a user without its right.
void TestWiring::everySharedCommandIsBuiltAsDeclaredRunsAndIsRefusedWithoutItsRight()
{
    Program p;
    p.grantAll(true);
    QStringList failures;
    QStringList walked;
    // Running a command can open another window, which comes through the same callback. While one
    // window is being walked the flag turns such windows away; the rollback below resets it on
    // each way out, the early returns included.
    bool inside = false;  // a window a command opens is not walked again
    p.opener.setShower([&](QDialog& window) {
        if (inside) return;
        const QScopedValueRollback<bool> busy(inside, true);
        auto* module = qobject_cast<shell::ModuleWindow*>(&window);
        if (module) module->FormShow();
        // Report windows are asked for separately, since the cast to ModuleWindow need not succeed
        // for them. Further down `module` may therefore be null, and the part that changes rights
        // checks it.
        if (auto* report = qobject_cast<shell::ReportWindow*>(&window)) report->FormShow();
        // Searches the direct children only, so that the object found is the window's own and not
        // one that belongs to a part embedded in it. A window that declares nothing is left here
        // and is not counted as walked.
        auto* commands = window.findChild<shell::SharedCommands*>(QString(), Qt::FindDirectChildrenOnly);
        if (!commands || commands->declared().isEmpty()) return;
        const QString name = QString::fromLatin1(window.metaObject()->className()).section(QStringLiteral("::"), -1);
        walked << name;
        // A box on a tab the window makes when it is first opened: the user opens the tabs.
        for (int i = 0; i < commands->declared().size(); ++i)
            if (commands->declared()[i].kind == shell::SharedKind::ValuePicker && commands->controlsOf(i).isEmpty()) {
                // Turning to each page of each tab widget makes the window build what it puts off
                // until a page is first seen. One round is enough for all boxes, hence the break
                // after the first one found without a control.
                for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
                    for (int tab = 0; tab < tabs->count(); ++tab) tabs->setCurrentIndex(tab);
                break;
            }
        // From here on the commands' own dialogs are answered at once: no value chosen, the
        // document taken as opened, no report chosen, no preview. Otherwise a command would wait
        // for a user or start another program.
        commands->pickDistinctValue = [](const shell::DistinctValueRequest&, const QString&) {
            return std::optional<QString>();
        };
        commands->openDocument = [](const QString&) { return true; };
        commands->outputs().chooseReport = [] {};
        commands->outputs().preview = [](shell::LayoutPrint&) {};
        // Holds the index of the command that last reported having run, and -1 for none. It is set
        // back before each attempt, so a signal from an earlier one cannot count for the present
        // one.
        int ran = -1;
        QObject::connect(commands, &shell::SharedCommands::ran, commands, [&ran](int index) { ran = index; });
        // "Kapat" last: it closes the window.
        QList<int> order;
        // Closing commands are appended and the others put in front, so the others run in reverse
        // order of declaration and the closing one comes last. Declared 0 ordinary, 1 close, 2
        // ordinary, the order grows as 0, then 0 1, then 2 0 1.
        for (int i = 0; i < commands->declared().size(); ++i)
            if (commands->declared()[i].kind == shell::SharedKind::Close)
                order.append(i);
            else
                order.prepend(i);
        for (const int i : order) {
            const shell::SharedCommand& c = commands->declared()[i];
            // One declaration may have several controls, such as a menu item and a button. The
            // first is compared and run; the others are looked at only where a command must stand
            // disabled.
            const QList<QObject*> controls = commands->controlsOf(i);
            const QString what =
                QStringLiteral("%1 / %2").arg(name, shell::captionOf(c).isEmpty() ? c.control : shell::captionOf(c));
            if (controls.isEmpty()) {
                failures << what + QStringLiteral(": not built");
                continue;
            }
            const auto [caption, key] = captionAndKey(controls.first());
            // Value pickers and emptying commands show no caption of their own, so they are not
            // compared. For the quick menu the caption is compared and the key is not, as a combo
            // box has none.
            if (c.kind != shell::SharedKind::ValuePicker && c.kind != shell::SharedKind::EmptyText &&
                (caption != shell::captionOf(c) || (c.kind != shell::SharedKind::QuickMenu && key != shell::keyOf(c))))
                failures << QStringLiteral("%1: shows \"%2\" %3").arg(what, caption, key.toString());
            if (c.kind == shell::SharedKind::EmptyText) continue;
            // A command shown with nothing behind it stands disabled and runs nothing.
            if (c.withoutAction) {
                for (QObject* control : controls)
                    if (control->property("enabled").toBool())
                        failures << what + QStringLiteral(": enabled with nothing to run");
                // Even called directly, past the disabled control, the command must report that it
                // did nothing.
                if (commands->run(i)) failures << what + QStringLiteral(": runs with nothing to run");
                continue;
            }
            // The first attempt, with full rights: the signal must come with this very index, so a
            // control wired to a neighbour's command fails as well. Commands that ask no right are
            // finished after it.
            ran = -1;
            runControl(controls.first(), c.kind);
            if (ran != i) failures << what + QStringLiteral(": does not run");
            if (!shell::rightOf(c)) continue;
            if (!module) {
                failures << what + QStringLiteral(": asks a right its window does not keep");
                continue;
            }
            // The window's present rights are kept, one right is turned off in a copy, and the
            // copy is given to the record frame. The same control is run again under it.
            const shell::Rights had = module->rights();
            shell::Rights without = had;
            without.set(*shell::rightOf(c), QStringLiteral("H"));
            module->frame().setRights(without);
            ran = -1;
            // Three things make a proper refusal: the command did not report running, a new
            // message came, and it begins with the words for a lacking right. Counting the
            // messages first keeps an older refusal from being taken for this one.
            const qsizetype before = p.messages.shown.size();
            runControl(controls.first(), c.kind);
            if (ran == i || p.messages.shown.size() == before ||
                !p.messages.shown.last().startsWith(shell::refusal::kNotAuthorised))
                failures << what + QStringLiteral(": runs without its right");
            // The full rights are put back, because the commands still to come in this window are
            // first run with them.
            module->frame().setRights(had);
        }
    });
    for (const QString& w : p.opener.registeredWindows()) p.opener.open(requestFor(w));
    // Windows without declarations are passed over silently, so a window that lost its
    // declarations would go unnoticed. The ones named here must have been walked.
    for (const char* w : {"Tfrm_odemeplani", "Tfrm_cari_hareket", "Tfrm_stok_girisi", "Tfrm_kasarapor",
                          "Tfrm_urunrecetesi", "Tfrm_uretimemri", "Tfrm_fason", "Tfrm_boyahane", "Tfrm_matbaa",
                          "Tfrm_sozlesme", "Tfrm_hakedis", "Tfrm_kasa", "Tfrm_banka", "Tfrm_cekler", "Tfrm_senetler"})
        QVERIFY2(walked.contains(QLatin1String(w)), w);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

namespace {

/// Puts a text into a box, whatever its kind.
void putText(QWidget* box, const QString& text)
{
    // At most one of the three casts succeeds, and a widget of another kind is left as it is. A
    // combo box that cannot be edited takes the text only if its list has it.
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(box)) c->setCurrentText(text);
    if (auto* m = qobject_cast<QPlainTextEdit*>(box)) m->setPlainText(text);
}

/// Opens a registered window through the program's opener, the account card
/// with a card open for change, and runs `use` on it while it is shown.
void withWindow(Program& p, const QString& windowClass, const std::function<void(shell::ModuleWindow&)>& use)
{
    // The account is added before the window opens, for all windows alike, though only the account
    // card uses it. The helper replaces the opener's callback, so a test must not set one of its
    // own before calling it.
    test::addAccount(p.t.db(), {QStringLiteral("C1"), QStringLiteral("ACME"), test::kTestCompany, {}});
    bool shown = false;
    p.opener.setShower([&](QDialog& window) {
        auto* module = qobject_cast<shell::ModuleWindow*>(&window);
        // Handles the first module window alone. Windows that `use` opens in turn come through
        // here too and are left without further action.
        if (!module || shown) return;
        shown = true;
        window.show();
        if (auto* card = qobject_cast<accounts::Tfrm_firma_girisi*>(&window)) {
            // The card is put on the known account and opened for change, so its boxes can be
            // written and its commands behave as they do for a saved record.
            QVERIFY(card->dataset().locate(QStringLiteral("CARIKOD"), QStringLiteral("C1")));
            QVERIFY(card->btn_degistirClick());
        }
        use(*module);
        window.close();
    });
    p.opener.open(requestFor(windowClass));
    // A window that never came would leave the caller's lists empty, which some rows expect; this
    // makes it a failure. The check returns from the helper alone, and the caller goes on to its
    // own comparisons.
    QVERIFY2(shown, qPrintable(windowClass));
}

}  // namespace

void TestWiring::cardAndLedgerWindows_valuePickersAskTheirColumn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("asked");  // table.column|filter column=value|contains|search; empty: no picker
    const QString card = QStringLiteral("Tfrm_firma_girisi");
    // Example: "firmalar.ILCE|IL=İSTANBUL||" asks table firmalar for column ILCE where IL is
    // İSTANBUL, with no contained text and no search. An unused filter leaves its equals sign, as
    // in "|=||". Rows with own text end in K, the letter the test types into the box.
    QTest::newRow("card district, in the card's province") << card << "edt_ilce"
                                                           << "firmalar.ILCE|IL=İSTANBUL||";
    QTest::newRow("card tax office, province and own text") << card << "edt_v_dairesi"
                                                            << "firmalar.V_DAIRESI|IL=İSTANBUL||K";
    QTest::newRow("card area code, province") << card << "edt_tel_alan_kodu"
                                              << "firmalar.TEL_ALAN_KODU|IL=İSTANBUL||";
    QTest::newRow("card sector, own text") << card << "edt_sektor"
                                           << "firmalar.SEKTOR|=||K";
    QTest::newRow("card contact") << card << "edt_ilgili"
                                  << "firmalar.ILGILI|=||";
    QTest::newRow("card special code, a later tab") << card << "edt_ozelkod1"
                                                    << "firmalar.OZELKOD1|=||";
    QTest::newRow("card bank, a later tab") << card << "edt_banka"
                                            << "firmalar.BANKA|=||";
    // The box has a declared picker that must not ask when the card is already saved. The test
    // still demands that the declaration exists and is built, so the empty expectation is not met
    // by a picker that is absent.
    QTest::newRow("card code of a saved card: none") << card << "edt_carikod"
                                                     << "";
    QTest::newRow("fixed asset location, own text") << "Tfrm_demirbas"
                                                    << "edt_bulunduguyer"
                                                    << "demirbas.Bulunduguyer|=||K";
    QTest::newRow("chart account type") << "Tfrm_hesapplani"
                                        << "cmb_hesaptipi"
                                        << "hesapplani.hesaptipi|=||";
    QTest::newRow("chart description memo") << "Tfrm_hesapplani"
                                            << "DBMemo1"
                                            << "hesapplani.ACIKLAMA|=||";
    QTest::newRow("chart code") << "Tfrm_hesapplani"
                                << "edt_hesapkodu"
                                << "hesapplani.MUHASEBEKODU|=||";
    QTest::newRow("expense currency") << "Tfrm_genelmasraflar"
                                      << "cmb_parabirimi"
                                      << "GMASRAFLAR.PARABIRIMI|=||";
    QTest::newRow("expense description") << "Tfrm_genelmasraflar"
                                         << "edt_aciklama"
                                         << "GMASRAFLAR.MASRAFACIKLAMA|=||";
}

// A double-click on a declared box, as a user gives it: the picker is asked
// for the box's table and column, narrowed and searched as the window says.
void TestWiring::cardAndLedgerWindows_valuePickersAskTheirColumn()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, asked);
    Program p;
    p.grantAll(true);
    QStringList seen;
    withWindow(p, window, [&](shell::ModuleWindow& w) {
        // The boxes of the tabs made when they are first opened.
        for (QTabWidget* tabs : w.findChildren<QTabWidget*>())
            for (int tab = 0; tab < tabs->count(); ++tab) tabs->setCurrentIndex(tab);
        // Writes the request down in the form of the test data and returns no value, so the box
        // keeps its text. It also stands between the double-click and the real dialog, which would
        // wait for a user.
        w.sharedCommands().pickDistinctValue = [&seen](const shell::DistinctValueRequest& r, const QString& search) {
            seen << QStringLiteral("%1.%2|%3=%4|%5|%6")
                        .arg(r.tablo, r.alan, r.filtrealan1, r.filtredeger1, r.benzer, search);
            return std::optional<QString>();
        };
        // The province is put in first, where the window has such a box, because the narrowed
        // pickers read it at the time of the double-click. Windows without one go on unchanged.
        if (QWidget* il = w.findChild<QWidget*>(QStringLiteral("edt_il"))) putText(il, QStringLiteral("İSTANBUL"));
        QWidget* control = w.findChild<QWidget*>(box);
        QVERIFY2(control, qPrintable(box));
        // A text in the box itself shows which pickers hand it on: the request ends in K where
        // they do and is empty there where they do not.
        putText(control, QStringLiteral("K"));
        int declared = -1;
        // Finds the declaration that names this box and demands a built control for it. Without
        // this a box with no picker would answer the double-click with silence, which the row
        // expecting none would accept.
        for (int i = 0; i < w.sharedCommands().declared().size(); ++i)
            if (w.sharedCommands().declared()[i].kind == shell::SharedKind::ValuePicker &&
                w.sharedCommands().declared()[i].control == box)
                declared = i;
        QVERIFY2(declared >= 0 && !w.sharedCommands().controlsOf(declared).isEmpty(), "declared and built");
        runControl(control, shell::SharedKind::ValuePicker);
    });
    // One request or none. Two equal requests from one double-click, as from a box connected
    // twice, would fail here too.
    QCOMPARE(seen, asked.isEmpty() ? QStringList() : QStringList{asked});
}

void TestWiring::cardAndLedgerWindows_menuCommandsSitWhereDeclaredAndRun_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("path");  // menu, submenu …, caption
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("opens");  // the file handed to the editor; empty: none
    const QString card = QStringLiteral("Tfrm_firma_girisi");
    const QString chart = QStringLiteral("Tfrm_hesapplani");
    // Reads: in the menu İşlemler, submenu "Çoktan Secmelileri Düzenle", the entry "Vergi
    // Daireleri" hands VDAIRELERI.txt to the editor and has no key. Captions must match letter for
    // letter, so the spelling is that of the menu.
    QTest::newRow("card tax offices list")
        << card << QStringList{"İşlemler", "Çoktan Secmelileri Düzenle", "Vergi Daireleri"} << QKeySequence()
        << "VDAIRELERI.txt";
    QTest::newRow("card special code 2 list")
        << card << QStringList{"İşlemler", "Çoktan Secmelileri Düzenle", "Özel Kod 2"} << QKeySequence()
        << "COZELKOD2.txt";
    QTest::newRow("card customer type list")
        << card << QStringList{"İşlemler", "Çoktan Secmelileri Düzenle", "Müşteri Tipi"} << QKeySequence()
        << "MUSTERITIPI.txt";
    QTest::newRow("chart main codes list")
        << chart << QStringList{"İşlemler", "Çoktan Secmeli Düzenle", "Ana hesap Kodları"} << QKeySequence()
        << "GM_ANAHKODU.txt";
    QTest::newRow("chart hierarchy list")
        << chart << QStringList{"İşlemler", "Çoktan Secmeli Düzenle", "Hiyerarsi Kodları"} << QKeySequence()
        << "GM_HIYERARSIKODU.txt";
    // These two hand no file to the editor. For them it is enough that the command stands in its
    // place and reports that it ran.
    QTest::newRow("expense reports") << "Tfrm_genelmasraflar" << QStringList{"Diğer", "Raporlama"} << QKeySequence()
                                     << "";
    QTest::newRow("expense files") << "Tfrm_genelmasraflar" << QStringList{"Diğer", "Dosya Yönetimi"} << QKeySequence()
                                   << "";
}

// Each declared menu command where its window's menu names it, with its key,
// and running from there.
void TestWiring::cardAndLedgerWindows_menuCommandsSitWhereDeclaredAndRun()
{
    QFETCH(QString, window);
    QFETCH(QStringList, path);
    QFETCH(QKeySequence, key);
    QFETCH(QString, opens);
    Program p;
    p.grantAll(true);
    QTemporaryDir folder;
    // Set before the window opens. The lists are files of the program folder, and an empty
    // temporary folder keeps the test away from a real one.
    p.session.ctx.programyolu = folder.path();
    QStringList handed;
    bool ran = false;
    withWindow(p, window, [&](shell::ModuleWindow& w) {
        shell::SharedCommands& commands = w.sharedCommands();
        commands.openDocument = [&handed](const QString& file) {
            // Only the file name is kept, because the folder in front of it is a different
            // temporary one at each run. Returning true tells the command that the file was
            // opened.
            handed << QFileInfo(file).fileName();
            return true;
        };
        commands.outputs().chooseReport = [] {};
        QObject::connect(&commands, &shell::SharedCommands::ran, &commands, [&ran] { ran = true; });
        // Starts with the menu bar and goes one caption deeper in each step: the found entry's own
        // submenu becomes the next level. The last caption has no submenu, and the loop ends with
        // `found` on the command itself.
        QList<QAction*> level = w.menuBar->actions();
        QAction* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            for (QAction* a : level)
                if (a->text() == caption) found = a;
            QVERIFY2(found, qPrintable(caption));
            if (found->menu()) level = found->menu()->actions();
        }
        // An empty key in the row demands that the entry has no shortcut, so one added in the
        // wrong place is noticed.
        QCOMPARE(found->shortcut(), key);
        found->trigger();
    });
    // Set by the signal of the window's shared commands, so the menu entry really leads to a
    // declared command and not to an action that merely has the same caption.
    QVERIFY(ran);
    QCOMPARE(handed, opens.isEmpty() ? QStringList() : QStringList{opens});
}

void TestWiring::reminderBoard_fromTheTimerComesOverTheWindowInFrontAndOneEscCloses_data()
{
    QTest::addColumn<bool>("moduleWindowOpen");  // a modeless module window in front of the menu
    QTest::newRow("menu alone") << false;
    QTest::newRow("module window over the menu") << true;
}

// The board the main menu's timer opens after login ("Günü Gelmiş BANKA
// İşleminiz var") went under the window in front, where nobody saw it, and
// took the clicks until Esc closed it unseen.
void TestWiring::reminderBoard_fromTheTimerComesOverTheWindowInFrontAndOneEscCloses()
{
    QFETCH(bool, moduleWindowOpen);
    Program p;
    for (const QString& key : p.modules()) test::grantRights(p.t.db(), key, shell::Rights::full());
    // A bank movement due today gives the board something to remind of; without a due row there
    // would be no reason for it to come up.
    test::insertRow(p.t.db(), QStringLiteral("BANKA"), QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCBANKA"),
                    {{"SIRKETKODU", test::kTestCompany},
                     {"VADETARIHI", QDateTime(QDate::currentDate(), QTime(10, 0))},
                     {"TUTAR", 100.0}});
    p.t.db().defaultTransaction().commitWrites();
    shell::Tfrm_menu menu(p.session, p.opener, p.messages);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCoreApplication::processEvents();
    // A plain dialog is enough to play the part of a module window: what matters is that it is a
    // modeless child of the menu and in front of it. It is built in both rows but shown in one.
    QDialog module(&menu);
    QWidget* front = &menu;
    if (moduleWindowOpen) {
        module.show();
        front = &module;
    }
    // The window system activates windows in its own time, so the test waits until the wanted one
    // is really active. Starting the board earlier would leave open which window it should come
    // over.
    front->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), front);

    // Filled in while the board is up and compared after it has closed. The result starts at -1,
    // which is neither Rejected nor Accepted, so a board that was never run cannot pass for one
    // closed by Esc.
    struct Seen {
        QString title;
        QWidget* parent = nullptr;
        bool active = false;
        int result = -1;
    } seen;
    p.opener.setShower([&seen](QDialog& w) {
        // Queued before exec() is called and run by the loop that exec() starts, so it finds the
        // board on the screen. With the dialog as its context the call is dropped if the dialog is
        // gone by then.
        QTimer::singleShot(0, &w, [&seen, &w] {
            seen.title = w.windowTitle();
            seen.parent = w.parentWidget();
            // Waits for the board to become the active window and keeps the answer. If it stays
            // under another window the wait runs out and gives false, and the Esc below still ends
            // the loop instead of leaving the test hanging.
            seen.active = QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; });
            QWidget* keys = QApplication::focusWidget();
            // The key goes where a user's key would go, to the widget with the focus, as long as
            // that lies in the board; otherwise to the board itself. One Esc is sent, so a board
            // that needs a second one would not return from exec().
            QTest::keyClick(keys && keys->window() == &w ? keys : &w, Qt::Key_Escape);
        });
        seen.result = w.exec();
    });
    p.messages.shown.clear();
    // Calls the timer's handler directly instead of waiting for the timer. It returns only after
    // the board has been closed, since the callback runs the dialog to its end.
    menu.Timer1Timer();
    QCOMPARE(seen.title, QStringLiteral("Uyarı -  Hatırlatma Sistemi"));
    // The parent must be the window in front, not the menu in every case: a dialog stays above its
    // parent, so with the menu as parent it could lie under the module window.
    QCOMPARE(seen.parent, front);
    QVERIFY(seen.active);
    QCOMPARE(seen.result, int(QDialog::Rejected));
    // Nothing is left over the window in front.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The board itself is the reminder; no message box may come before or after it.
    QVERIFY(p.messages.shown.isEmpty());
}

}  // namespace tst_wiring

NORELSA_TEST_MAIN(tst_wiring, TestWiring)

#include "tst_wiring.moc"
