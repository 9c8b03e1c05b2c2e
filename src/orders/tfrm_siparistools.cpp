// The order window's copies, prints and tools: the quick, header and
// company copies, the extra order forms, the lock of every order and the
// report windows it opens.

#include "companypicker.h"
#include "connectionsettings.h"
#include "database.h"
#include "displayformat.h"
#include "documentreports.h"
#include "messages.h"
#include "orderprint.h"
#include "ordersvocabulary.h"
#include "ordertools.h"
#include "reportoutputs.h"
#include "reportselection.h"
#include "requests/orderrequests.h"
#include "requests/shellrequests.h"
#include "secondconnection.h"
#include "sqltext.h"
#include "stockmovementpicker.h"
#include "tablerecords.h"
#include "tfrm_siparis.h"
#include "wrappingrow.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

namespace nor::orders {
namespace {

// Shown by mayCopy when the order is still open for entry, is not there, or has no key yet.
const QString kLockFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");

// Looks for a menu with exactly this title and adds one only if there is none, so commands built
// in different places share one menu. A title spelled differently, even by a space, gives a second
// menu.
QMenu* menuNamed(QMenuBar* bar, const QString& title)
{
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == title) return a->menu();
    return bar->addMenu(title);
}

}  // namespace

// Adds to widgets that already exist: menuBar, Diger1, cxGrid1 and SpeedButton5 have to be created
// before this runs, since they are used without a null check. The info and follow-up commands are
// built last, after the menus made here.
void Tfrm_siparis::buildToolCommands()
{
    QMenu* tools = menuNamed(menuBar, QStringLiteral("İşlemler"));
    QMenu* prints = tools->addMenu(QStringLiteral("Sipariş Çıktıları"));
    addCommand(prints, QStringLiteral("SiparisFormu21"), QStringLiteral("2.Sipariş Formu"), {},
               [this] { printLayout(QStringLiteral("siparis2.frf")); });
    // The false lets this form print without the RAPOR right; the picture form below does the
    // same, while the other layouts leave the argument at its default.
    addCommand(prints, QStringLiteral("SabitSiparisDizayni1"), QStringLiteral("Sabıt Sipariş Dizaynı"), {},
               [this] { printLayout(kFixedOrderLayout, false); });
    addCommand(prints, QStringLiteral("SiparisFR31"), QStringLiteral("Sipariş (FR3)"), {},
               [this] { printLayout(QStringLiteral("siparis.fr3")); });
    addCommand(prints, QStringLiteral("ResimliSiparisFormu1"), QStringLiteral("Resimli Sipariş Formu"), {},
               [this] { printLayout(kPictureOrderLayout, false); });
    QMenu* copies = tools->addMenu(QStringLiteral("Kopyalama"));
    QMenu* details = menuNamed(menuBar, QStringLiteral("Detaylar"));
    addCommand(copies, QStringLiteral("UstBilgiKopyasi1"), QStringLiteral("Üst Bilginin Kopayasını Oluştur"), {},
               [this] { UstBilgiKopyasi1Click(); });
    addCommand(copies, QStringLiteral("FarkliSirketeKopyala1"), QStringLiteral("Farklı Şirkete Kopyala"), {},
               [this] { FarkliSirketeKopyala1Click(); });
    addCommand(details, QStringLiteral("SiparisRaporlari1"), QStringLiteral("Sipariş Raporları"), {},
               [this] { SiparisRaporlari1Click(); });
    addCommand(details, QStringLiteral("Raporlama1"), QStringLiteral("Raporlama"),
               QKeySequence(QStringLiteral("Ctrl+Alt+W")), [this] { Raporlama1Click(); });
    addCommand(details, QStringLiteral("Rapor1"), QStringLiteral("Rapor"), QKeySequence(QStringLiteral("Ctrl+Alt+P")),
               [this] { Rapor1Click(); });
    addCommand(details, QStringLiteral("TumKayitlariKilitle1"), QStringLiteral("Tüm Sipariş Kayıtlarını Kilitle"), {},
               [this] { TumKayitlariKilitle1Click(); });
    linkWindow(addCommand(Diger1, QStringLiteral("SiparisKontrol1"), QStringLiteral("Sipariş Kontrol"), {},
                          [this] { openWindow(OrderControlRequest{}); }),
               reportwindows::kOrderControl);

    QMenu* searches = menuNamed(menuBar, QStringLiteral("Arama"));
    addCommand(searches, QStringLiteral("StokHareketindenSiparisBul1"), QStringLiteral("Stok Hareketinden Sipariş Bul"),
               {}, [this] { StokHareketindenSiparisBul1Click(); });
    addCommand(details, QStringLiteral("DosyaYonetimi1"), QStringLiteral("Dosya Yönetimi"), {},
               [this] { DosyaYonetimi1Click(); });
    linkWindow(addCommand(copies, QStringLiteral("Aktarma1"), QStringLiteral("Aktarma"),
                          QKeySequence(QStringLiteral("Ctrl+Alt+A")), [this] { Aktarma1Click(); }),
               DocumentTransferRequest::kWindowClass);
    addCommand(Diger1, QStringLiteral("SiparisAl1"), QStringLiteral("Sipariş Al (Android)"), {},
               [this] { SiparisAl1Click(); });
    // The hand terminal has no command of its own: the item is shown, greyed.
    QAction* terminal = Diger1->addAction(QStringLiteral("El Terminalı"));
    terminal->setObjectName(QStringLiteral("ElTerminali1"));
    terminal->setEnabled(false);
    // The line grid's pop-up.
    QAction* lastPrices =
        addCommand(Diger1, QStringLiteral("SonFaturadanFiyatlandir1"), QStringLiteral("Son Faturadan Fiyatlandır"), {},
                   [this] { SonFaturadanFiyatlandir1Click(); });
    // addCommand needs a menu to put the action in, but this one belongs to the line grid. QMenu's
    // removeAction takes it off the menu without deleting it, so its handler still works once it
    // is added to the grid.
    Diger1->removeAction(lastPrices);
    cxGrid1->addAction(lastPrices);
    // Under this policy Qt builds the pop-up from the widget's own actions, so adding an action to
    // cxGrid1 is enough to show it there.
    cxGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    SpeedButton6 = new QPushButton(QStringLiteral("Kopyala"), SpeedButton5->parentWidget());
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setToolTip(QStringLiteral("Siparişi Hızlı Kopyala"));
    SpeedButton6->setAutoDefault(false);
    // Places the button directly after SpeedButton5: if that is at index 4, the new one goes to 5.
    // With another kind of layout the cast gives null and the button is left as a plain child,
    // with no place in the row.
    if (auto* row = dynamic_cast<WrappingRow*>(SpeedButton5->parentWidget()->layout()))
        row->insertWidget(row->indexOf(SpeedButton5) + 1, SpeedButton6);
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { HizliKopyala1Click(); });
    buildInfoCommands();
    buildFollowUpCommands();
}

namespace {

/// The copies need `YENIKAYIT` and a saved order on a locked screen.
bool mayCopy(OrderController& ctl, Messages& messages)
{
    // The right is tested first, so a user without it gets that message whatever state the order
    // is in. Each refusal shows its own warning, so callers just return false.
    if (!ctl.rights().has(shell::Right::YENIKAYIT)) {
        messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // hasOrder is tested before the header is read. A key of 0 means the order has not been saved,
    // so there is no stored record to copy from.
    if (ctl.isOpenForEntry() || !ctl.hasOrder() || ctl.header().KAYITNO == 0) {
        messages.warning(kLockFirst);
        return false;
    }
    return true;
}

}  // namespace

// Runs one copy step on the shown order with a fresh OrderTools and reports errors in one place.
// The result is the new order's key, or empty when the step threw, because made is assigned only
// after copy returns. It does not check rights itself; callers run mayCopy first.
std::optional<qint64> Tfrm_siparis::copyShown(const std::function<qint64(OrderTools&, qint64 key)>& copy)
{
    std::optional<qint64> made;
    const qint64 key = m_ctl.header().KAYITNO;
    runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        OrderTools tools(db, db.defaultTransaction(),
                         {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici, QDate::currentDate()});
        made = copy(tools, key);
    });
    return made;
}

// The key of the copy is needed by both the list and the controller, so nothing on screen changes
// until the copy has succeeded. The result is true once the copy exists, whatever happens in the
// account picker afterwards.
bool Tfrm_siparis::HizliKopyala1Click()
{
    if (!mayCopy(m_ctl, messages())) return false;
    if (!messages().question(QStringLiteral("Bu Siparişin Kopyasını Oluşturmak İstiyor musunuz ? "))) return false;
    const std::optional<qint64> copy = copyShown([](OrderTools& t, qint64 key) { return t.quickCopy(key); });
    if (!copy) return false;
    // The copy is shown on its own, open for entry, and takes its account from the picker.
    m_ctl.list().openOn(*copy);
    m_ctl.open(*copy);
    refresh();
    btn_carikodClick();
    return true;
}

// Unlike the quick copy, this asks no question first and adds the new key to the list instead of
// opening the list on it alone. The closing message tells the user that the copy still has to be
// edited and saved.
bool Tfrm_siparis::UstBilgiKopyasi1Click()
{
    if (!mayCopy(m_ctl, messages())) return false;
    const std::optional<qint64> copy = copyShown([](OrderTools& t, qint64 key) { return t.headerCopy(key); });
    if (!copy) return false;
    m_ctl.list().add(*copy);
    m_ctl.open(*copy);
    refresh();
    messages().information(QStringLiteral(
        "Kaydın Kopyası Oluşturuldu.Siparişi Değiştirip sonrasında Kaydete Basarak İşlemi Tamamlayınız"));
    return true;
}

// Checks before offering companies, so nobody picks one only to be refused. copyToCompany checks
// again, which also covers a call that does not come through here. Closing the picker without a
// choice returns false with no message.
bool Tfrm_siparis::FarkliSirketeKopyala1Click()
{
    if (!mayCopy(m_ctl, messages())) return false;
    Database& db = m_session.db;
    QList<shell::CompanyRecord> offered;
    if (!runReportingErrors(messages(),
                            [&] { offered = shell::LoginService(db, db.defaultTransaction()).companies(); }))
        return false;
    const std::optional<shell::CompanyRecord> picked = shell::pickCompany(m_session, messages(), this, offered);
    return picked && copyToCompany(*picked);
}

bool Tfrm_siparis::copyToCompany(const shell::CompanyRecord& company)
{
    if (!mayCopy(m_ctl, messages())) return false;
    // Choosing the active company is allowed: the message only announces the changed number, and
    // the copy goes on.
    if (company.code == m_session.ctx.aktifsirketkodu)
        messages().information(
            QStringLiteral("Seçtiğiniz şirket şuan kullandığınız şirket olduğundan siparis "
                           "numarasının başına K harfi eklenecektir."));
    const std::optional<qint64> copy = copyShown([&](OrderTools& t, qint64 key) {
        // A company kept in another database is written through the second connection, signed on as the
        // settings file says.
        Database& db = m_session.db;
        // The settings are loaded and the connection is made inside the lambda, so a failure in
        // either is reported like a failed copy. second has to outlive the copy because target may
        // refer to a database it holds; both are dropped when the lambda returns.
        shell::SecondConnection second(shell::ConnectionSettings::load(m_session.ctx.programyolu).params);
        Database& target = second.targetFor(db, company.databasePath, db.path());
        return t.copyToCompany(key, company.code, target, target.defaultTransaction());
    });
    if (!copy) return false;
    messages().information(QStringLiteral("Kaydın Kopyası ") + company.code +
                           QStringLiteral(" Şirketinde Oluşturuldu."));
    return true;
}

bool Tfrm_siparis::TumKayitlariKilitle1Click()
{
    if (!OrderTools::mayLockAll(m_ctl.rights())) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            (void)OrderTools(db, db.defaultTransaction(),
                             {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici, QDate::currentDate()})
                .lockAll();
        }))
        return false;
    messages().information(QStringLiteral("Tüm Kayıtlar Kilitlendi."));
    // The order on screen was loaded before the lock, so it is opened again by its key before the
    // widgets are refreshed. Without an order there is only the refresh.
    if (m_ctl.hasOrder()) m_ctl.open(m_ctl.header().KAYITNO);
    refresh();
    return true;
}

bool Tfrm_siparis::SiparisRaporlari1Click()
{
    // For users with both special rights; others get nothing, not even a message.
    const shell::Rights& r = m_ctl.rights();
    if (!r.has(shell::Right::OZELYETKI1) || !r.has(shell::Right::OZELYETKI2)) return false;
    return openWindow(OrderReportRequest{});
}

bool Tfrm_siparis::Raporlama1Click()
{
    // Created on first use and then kept, because Rapor1Click reads the chosen layout from this
    // same object after the dialog has closed.
    if (!m_outputs) m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    return m_outputs->raporlama();
}

bool Tfrm_siparis::Rapor1Click()
{
    // Without a saved order or a connected print function there is nothing to print, so this ends
    // silently; only the missing right gives a message.
    if (!m_ctl.hasOrder() || m_ctl.header().KAYITNO == 0 || !m_links.printOrder) return false;
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // This call must come before m_outputs is read below: it creates the object on first use and
    // sets the selection. A false result ends here, so an earlier choice is not printed by
    // mistake.
    if (!Raporlama1Click()) return false;
    // The chosen layout prints over the order's header and lines, as the order's own forms do.
    return m_links.printOrder(m_ctl.header().KAYITNO, m_outputs->selection().secilenrapor());
}

// Prints one fixed layout over the shown order, with the same silent checks as Rapor1Click but no
// dialog. needsReportRight decides whether the RAPOR right is tested; the caller sets it for each
// form.
bool Tfrm_siparis::printLayout(const QString& layout, bool needsReportRight)
{
    if (!m_ctl.hasOrder() || m_ctl.header().KAYITNO == 0 || !m_links.printOrder) return false;
    if (needsReportRight && !m_ctl.rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return m_links.printOrder(m_ctl.header().KAYITNO, layout);
}

namespace {

/// The outside order-taking program: only a path the settings file names, never a fixed one.
const QString kOrderProgramSetting = QStringLiteral("Siparis/SiparisAlProgrami");

}  // namespace

// Prices the current line and all lines below it, each from the last invoice price for its stock
// code and the order's account. With five lines and the third one current, rows 2, 3 and 4 are
// handled and rows 0 and 1 stay as they are.
bool Tfrm_siparis::SonFaturadanFiyatlandir1Click()
{
    // Lines change only while the order is open for entry.
    if (!m_ctl.isOpenForEntry()) return false;
    const int from = cxGrid1->currentRow();
    const QList<OrderLine>& lines = m_ctl.order().lines;
    // Catches -1, which the grid gives when no cell is current, and a grid row with no order line
    // behind it.
    if (from < 0 || from >= lines.size()) return false;
    const QString account = m_ctl.header().CARIKOD;
    bool any = false;
    const bool ok = runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        const OrderTools tools(db, db.defaultTransaction(),
                               {m_session.ctx.aktifsirketkodu, m_session.ctx.kullanici, QDate::currentDate()});
        // The lines are fetched from the controller on each pass instead of being held, because
        // changeLine works on the same order during the loop.
        for (int row = from; row < m_ctl.order().lines.size(); ++row) {
            const std::optional<OrderTools::InvoicePrice> price =
                tools.lastInvoicePrice(m_ctl.order().lines[row].STOKKODU, account);
            // A line without an earlier invoice price keeps the price it has. any is set only when
            // changeLine accepted the change, so a refused line does not count.
            if (price && m_ctl.changeLine(row, [&](OrderLine& l) { OrderTools::takePrice(l, *price); })) any = true;
        }
    });
    // Refreshed even after an error, since lines handled before it may already carry new prices.
    refresh();
    // True needs both an error-free run and at least one changed line, so a run that found no
    // prices returns false without a message.
    return ok && any;
}

bool Tfrm_siparis::DosyaYonetimi1Click()
{
    const OrderHeader& h = m_ctl.header();
    // Attachments are tied to the order's key, so an order without a positive key cannot have any
    // yet.
    if (!m_ctl.hasOrder() || h.KAYITNO <= 0) return false;
    // The last value is a title built from number and date: order S12 gives "S12-", then the
    // formatted date, then " Tarihli Sipariş".
    const shell::AttachmentTarget target{h.KAYITNO, QStringLiteral("Siparis"), h.CARIKOD, h.CARIUNVAN,
                                         h.SIPARISNO + QLatin1Char('-') +
                                             displayformat::formatDate(h.SIPARISTARIHI.date()) +
                                             QStringLiteral(" Tarihli Sipariş")};
    return openWindow(shell::AttachmentsWindowRequest{target});
}

bool Tfrm_siparis::StokHareketindenSiparisBul1Click()
{
    const std::optional<stock::StockMovementPick> pick = stock::pickStockMovement(m_session, messages(), this);
    if (!pick) return false;
    // A movement's link is its document's key; the order of that key, when the list holds it.
    bool numeric = false;
    // The link is text and need not be a number: " 1500 " gives key 1500, while "A12" or an empty
    // link leaves numeric false and ends the search.
    const qint64 key = pick->link.trimmed().toLongLong(&numeric);
    // The order of these tests matters: the key is used only if it was numeric, and the list is
    // searched only if it is open. A key outside the list returns false and leaves the shown order
    // in place.
    if (!numeric || !m_ctl.list().isOpen() || !m_ctl.list().locate(key)) return false;
    // The refresh runs whether or not the order could be opened, so the screen follows the
    // controller; the caller still gets the result of open.
    const bool shown = m_ctl.open(key);
    refresh();
    return shown;
}

// The checks run from the order's own data to the user's right, and the first failure ends the
// call with its own message. For a missing number or account the focus moves to the box to fill
// in.
bool Tfrm_siparis::Aktarma1Click()
{
    const OrderHeader& h = m_ctl.header();
    if (!m_ctl.hasOrder()) return false;
    if (edt_siparisno->text().trimmed().isEmpty()) {
        messages().warning(ordertext::kNumberRequired);
        edt_siparisno->setFocus();
        return false;
    }
    if (h.CARIKOD.trimmed().isEmpty()) {
        messages().warning(ordertext::kAccountRequired);
        edt_carikod->setFocus();
        return false;
    }
    if (!m_ctl.rights().has(shell::Right::OZELYETKI2)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    DocumentTransferRequest request;
    request.kaynakSecimi = 2;
    request.kaynak = QStringLiteral("Sipariş");
    return openWindow(request);
}

bool Tfrm_siparis::SiparisAl1Click()
{
    const QSettings ini(shell::ConnectionSettings::iniPath(m_session.ctx.programyolu), QSettings::IniFormat);
    // A missing entry and one holding only spaces both become an empty string, so both count as
    // not configured.
    const QString configured = ini.value(kOrderProgramSetting).toString().trimmed();
    if (configured.isEmpty()) {
        messages().warning(QStringLiteral("Sipariş alma programı ayarlarda tanımlı değil."));
        return false;
    }
    // A bare name is looked for in the program folder; the window does not wait for the program.
    const QString program =
        QFileInfo(configured).isAbsolute() ? configured : QDir(m_session.ctx.programyolu).filePath(configured);
    // The path is passed apart from the empty argument list, so spaces in it do not split it. A
    // true result means only that the program was started, not that it finished or took any
    // orders.
    if (!QProcess::startDetached(program, {})) {
        messages().warning(QStringLiteral("Sipariş alma programı başlatılamadı: ") + program);
        return false;
    }
    return true;
}

}  // namespace nor::orders
