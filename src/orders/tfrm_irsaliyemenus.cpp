// The delivery-note window's menus, buttons and the commands that open
// other windows.

#include "conditionpicker.h"
#include "connectionsettings.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentreports.h"
#include "documentstockpick.h"
#include "documentwindowcommands.h"
#include "exportdialog.h"
#include "frameparameters.h"
#include "invoicelineentry.h"
#include "menuparameters.h"
#include "messages.h"
#include "moduleopener.h"
#include "notemessages.h"
#include "orderprint.h"
#include "ordersvocabulary.h"
#include "quickmenu.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/invoicerequests.h"
#include "requests/orderrequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "secondconnection.h"
#include "sqltext.h"
#include "tablerecords.h"
#include "tfrm_irsaliye.h"
#include "tfrm_santiye_kaydi.h"
#include "windowcommand.h"
#include "wrappingrow.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::orders {
namespace {

/// The account and stock cards open as their main-menu commands do.
shell::WindowRequest accountCards()
{
    return shell::WindowRequest::command(QStringLiteral("Cari"), QStringLiteral("Tfrm_firma_girisi"));
}

shell::WindowRequest stockCards()
{
    return shell::WindowRequest::command(QStringLiteral("Stok"), QStringLiteral("Tfrm_stok_girisi"));
}

using toolbar::button;

}  // namespace

// Registers one command. The action is created in the menu, which owns it, and is then added to
// the window as well, so its key also answers when the menu is a pop-up that isn't on screen.
// m_actions keeps it by name, and later lookups in buildCommands and applyLinks go by that name; a
// second command of the same name would take the entry over. An empty slot leaves the command
// visible but disabled.
QAction* Tfrm_irsaliye::addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                                   std::function<void()> slot)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    if (slot)
        connect(a, &QAction::triggered, this, std::move(slot));
    else
        a->setEnabled(false);  // a command whose window is not built yet
    m_actions.insert(name, a);
    return a;
}

// Needs lbl_kilit in the window's layout, and the shared menus and actions it uses (menuBar,
// Diger1, Notlar1, Arama1, ExceleAktar1, ptal1) in place, since it rewires them without a null
// check. The order inside counts too: a command has to be added before a button, a pop-up or an
// alias looks it up by name, so moving a block up can make action() or m_actions come back empty.
void Tfrm_irsaliye::buildCommands()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl_komutlar"));
    // The bar goes on in a second line where the screen is too narrow for it.
    auto* row = new WrappingRow(bar);
    row->setContentsMargins(0, 0, 0, 0);
    btn_yeni = button(bar, QStringLiteral("btn_yeni"), QStringLiteral("Yeni"), QStringLiteral("Yeni İrsaliye F2"));
    btn_kaydet = button(bar, QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet"), QStringLiteral("Kaydet F5"));
    btn_degistir =
        button(bar, QStringLiteral("btn_degistir"), QStringLiteral("Değiştir"), QStringLiteral("Değiştir F4"));
    btn_iptal = button(bar, QStringLiteral("btn_iptal"), QStringLiteral("İptal"), QStringLiteral("İrsaliye İptal F3"));
    btn_sil = button(bar, QStringLiteral("btn_sil"), QStringLiteral("Sil"), QStringLiteral("İrsaliye Sil  Ctrl+ Del"));
    // The navigator (a shared command) after the record buttons.
    auto* navigator = new QWidget(bar);
    navigator->setObjectName(QStringLiteral("pnl_gezinti"));
    btn_irsaliyeara =
        button(bar, QStringLiteral("btn_irsaliyeara"), QStringLiteral("Ara"), QStringLiteral("İrsaliye Ara    Ctrl+F"));
    btn_cari = button(bar, QStringLiteral("btn_cari"), QStringLiteral("Cari"), QStringLiteral("Carı Kartlar"));
    SpeedButton1 =
        button(bar, QStringLiteral("SpeedButton1"), QStringLiteral("Firma"), QStringLiteral("Firma Bilgisi"));
    SpeedButton3 = button(bar, QStringLiteral("SpeedButton3"), QStringLiteral("Stok"),
                          QStringLiteral("Stok Kartları - Yeni Stok Kart Açma - Düzeltme"));
    SpeedButton2 = button(bar, QStringLiteral("SpeedButton2"), QStringLiteral("Kopyala"),
                          QStringLiteral("İrsaliye Hızlı Kopyala"));
    cmb_hizlimenu = toolbar::quickMenuBox(*this, bar);
    // "Kapat" (a shared command) at the end of the bar.
    auto* closing = new QWidget(bar);
    closing->setObjectName(QStringLiteral("pnl_kapat"));
    for (QWidget* w : std::initializer_list<QWidget*>{btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil, navigator,
                                                      btn_irsaliyeara, btn_cari, SpeedButton1, SpeedButton3,
                                                      SpeedButton2, cmb_hizlimenu, closing})
        row->addWidget(w);
    // The window's own layout has to be a QVBoxLayout, as the cast isn't checked. The bar goes
    // directly under the lock label: with lbl_kilit at index 2 it is inserted at 3. Were the label
    // not in the layout, indexOf would give -1 and the bar would land at 0, the top.
    auto* windowLayout = static_cast<QVBoxLayout*>(layout());
    windowLayout->insertWidget(windowLayout->indexOf(lbl_kilit) + 1, bar);

    // The handlers stand in the same order as the buttons: new, save, change, cancel, delete. Keep
    // the two lists in step when one of them changes.
    toolbar::connectRecordButtons(
        this, {btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil},
        {[this] { btn_yeniClick(); }, [this] { btn_kaydetClick(); }, [this] { btn_degistirClick(); },
         [this] { btn_iptalClick(); }, [this] { btn_silClick(); }});
    connect(btn_cari, &QPushButton::clicked, this, [this] { btn_cariClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });

    // The menu's "İptal" lets a new note go without the remove right; the button does not.
    takeCommand(ptal1, [this] { IptalMenuClick(); });
    takeCommand(ExceleAktar1, [this] { ExceleAktar1Click(); });
    ExceleAktar1->setText(QStringLiteral("Excel e Aktar"));
    Arama1->setText(QStringLiteral("İrsaliye Arama"));
    takeCommand(Arama1, [this] { IrsaliyeArama1Click(); });
    // The search button runs the menu's command and is live while it is.
    connect(btn_irsaliyeara, &QPushButton::clicked, Arama1, &QAction::trigger);
    connect(Arama1, &QAction::changed, btn_irsaliyeara, [this] { btn_irsaliyeara->setEnabled(Arama1->isEnabled()); });
    // The entry is found by its caption, letter for letter. If that caption changed, nothing here
    // would match and the window's own parameter command would never be attached. The new caption
    // differs from the one searched for, so a second pass would find nothing.
    for (QAction* a : Diger1->actions())
        if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) {
            a->setText(QStringLiteral("Ekran Parametreleri Yükle"));
            takeCommand(a, [this] { EkranParametreleriYukle1Click(); });
        }
    // An empty text gives an empty key sequence, which addCommand takes as "no shortcut". The card
    // price items rely on this when one of them has no key.
    const auto key = [](const QString& text) { return QKeySequence(text); };

    QMenu* search = menuBar->addMenu(QStringLiteral("Arama"));
    search->addAction(Arama1);
    addCommand(search, QStringLiteral("StokHareketindenIrsaliyeBul1"), QStringLiteral("Stok Hareketinden İrsaliye Bul"),
               {}, [this] { StokHareketindenIrsaliyeBul1Click(); });
    addCommand(search, QStringLiteral("MalzemeAdArama1"), QStringLiteral("Malzeme Adı Arama"),
               key(QStringLiteral("F10")), [this] { MalzemeAdArama1Click(); });
    addCommand(search, QStringLiteral("MalzemeKoduArama1"), QStringLiteral("Malzeme Kodu Arama"),
               key(QStringLiteral("F11")), [this] { MalzemeKoduArama1Click(); });
    addCommand(search, QStringLiteral("MalzemeArama1"), QStringLiteral("Malzeme Arama"), key(QStringLiteral("F12")),
               [this] { MalzemeArama1Click(); });

    QMenu* details = menuBar->addMenu(QStringLiteral("Detaylar"));
    addCommand(details, QStringLiteral("StokHareketleri1"), QStringLiteral("Stok Hareketleri"),
               key(QStringLiteral("F7")), [this] { StokHareketleri1Click(); });
    addCommand(details, QStringLiteral("CariTumStokHareketleri1"), QStringLiteral("Carı Tüm Stok Hareketleri"),
               key(QStringLiteral("F8")), [this] { CariTumStokHareketleri1Click(); });
    addCommand(details, QStringLiteral("StokCariHareketleri1"), QStringLiteral("Stok Carı  Hareketleri"),
               key(QStringLiteral("F9")), [this] { StokCariHareketleri1Click(); });
    details->addAction(Notlar1);
    addCommand(details, QStringLiteral("DosyaYonetimi1"), QStringLiteral("Dosya Yönetimi"), {},
               [this] { DosyaYonetimi1Click(); });
    // One function serves both report entries below, which differ in name, caption and key. Each
    // command stores its own copy, so the local variable may go when this method ends.
    const auto lineReport = [this] { open(NoteLineReportRequest{}); };
    addCommand(details, QStringLiteral("IrsaliyeHareketleri1"), QStringLiteral("İrsaliye Hareketleri"),
               key(QStringLiteral("Shift+F1")), lineReport);
    addCommand(details, QStringLiteral("IrsaliyeHareketRaporlari1"), QStringLiteral("İrsaliye Hareket Raporları"),
               key(QStringLiteral("Ctrl+R")), lineReport);
    addCommand(details, QStringLiteral("IrsaliyeRaporlari1"), QStringLiteral("İrsaliye Raporları"), {}, [this] {
        // The note list report is for users with both special rights; others get nothing, not even a message.
        const shell::Rights& r = m_ctl.rights();
        // Both rights are asked, and a refusal is silent, unlike most refusals in this window,
        // which warn with kNotAuthorised.
        if (r.has(shell::Right::OZELYETKI1) && r.has(shell::Right::OZELYETKI2)) open(NoteReportRequest{});
    });
    addCommand(details, QStringLiteral("YoneticiKodu1"), QStringLiteral("Yönetici Kodu"), {},
               [this] { YoneticiKodu1Click(); });

    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(tools, QStringLiteral("Faturalastir1"), QStringLiteral(" Faturalaştır "), {},
               [this] { Faturalastir1Click(); });
    // The whole-note commands: the window shows the note as the command left it.
    const auto onNote = [this](bool (DeliveryNoteController::*command)()) {
        // Returns a function that carries the member pointer by value, so it outlives onNote. The
        // command's result isn't looked at: list and window are redrawn even after a refusal,
        // which costs a redraw but never leaves the screen behind the controller.
        return [this, command] {
            (m_ctl.*command)();
            refreshList();
            refresh();
        };
    };
    addCommand(tools, QStringLiteral("IrsaliyeyiIptalEt1"), QStringLiteral("İrsaliyeyi İptal Et"), {},
               onNote(&DeliveryNoteController::IrsaliyeyiIptalEt1Click));
    addCommand(tools, QStringLiteral("Vazgec1"), kDiscardCaption, {}, [this] { VazgecClick(); });
    addCommand(tools, QStringLiteral("EskiIrsaliyeOlarakKaydet1"),
               QStringLiteral("İrsaliyeyi Eski İrsaliye Olarak Kaydet"), {},
               onNote(&DeliveryNoteController::EskiIrsaliyeOlarakKaydet1Click));
    addCommand(tools, QStringLiteral("IrsaliyeBas1"), QStringLiteral(" İrsaliye Bas "), key(QStringLiteral("Ctrl+P")),
               [this] { IrsaliyeBas1Click(); });
    QMenu* prints = tools->addMenu(QStringLiteral("İrsaliye Çıktıları"));
    addCommand(prints, QStringLiteral("IkinciIrsaliyeCiktisi1"), QStringLiteral("2.İrsaliye Çıktısı"), {},
               [this] { IkinciIrsaliyeCiktisi1Click(); });
    addCommand(prints, QStringLiteral("SabitDizayn1"), QStringLiteral("Sabıt Dizayn"), {},
               [this] { SabitDizayn1Click(); });
    addCommand(prints, QStringLiteral("ResimliIrsaliyeCiktisi1"), QStringLiteral("Resimli İrsaliye Çıktısı"), {},
               [this] { ResimliIrsaliyeCiktisi1Click(); });
    addCommand(tools, QStringLiteral("Siparisler1"), QStringLiteral("Siparişler"), key(QStringLiteral("Shift+F12")),
               [this] { Siparisler1Click(); });
    addCommand(tools, QStringLiteral("Raporlama1"), QStringLiteral("Raporlama"), key(QStringLiteral("Ctrl+Alt+W")),
               [this] { Raporlama1Click(); });
    addCommand(tools, QStringLiteral("Rapor1"), QStringLiteral("Rapor"), key(QStringLiteral("Ctrl+Alt+P")),
               [this] { Rapor1Click(); });
    QMenu* copies = tools->addMenu(QStringLiteral("Kopyalama"));
    // Live once the transfer window is registered.
    linkWindow(addCommand(copies, QStringLiteral("Aktarma1"), QStringLiteral("Aktarma"),
                          key(QStringLiteral("Ctrl+Alt+A")), [this] { Aktarma1Click(); }),
               DocumentTransferRequest::kWindowClass);
    addCommand(copies, QStringLiteral("FarkliSirketeKopyala1"), QStringLiteral("İrsaliyeyi Farklı Şirkete Kopyala"), {},
               [this] { FarkliSirketeKopyala1Click(); });
    addCommand(copies, QStringLiteral("TersineKopyala1"), QStringLiteral("İrsaliyeyi Tersine Kopyala (Alım-Satım)"), {},
               onNote(&DeliveryNoteController::TersineKopyala1Click));
    connect(SpeedButton2, &QPushButton::clicked, this, onNote(&DeliveryNoteController::HizliKopyalaClick));
    addCommand(Diger1, QStringLiteral("TumIrsaliyeleriKilitle1"), QStringLiteral("Tüm İrsaliyeleri Kilitle"), {},
               onNote(&DeliveryNoteController::TumIrsaliyeleriKilitle1Click));
    // The current line's stock and brand, as the order window passes them.
    const auto line = [this]() -> const DeliveryNoteLine* {
        // The row is -1 when the grid has no current cell, and a row past the last line has no
        // data behind it: with three lines, row 3 gives nullptr. The pointer leads into the
        // controller's own list, so use it at once and don't keep it over a change of the lines.
        const int row = cxGrid1->currentRow();
        const QList<DeliveryNoteLine>& lines = m_ctl.note().lines;
        return row >= 0 && row < lines.size() ? &lines[row] : nullptr;
    };
    linkWindow(addCommand(tools, QStringLiteral("StokKartiTumFiyatlar1"), QStringLiteral("Stok Kartı Tüm Fıyatlar"),
                          key(QStringLiteral("Shift+F8")),
                          [this, line] {
                              // Without a line at the cursor the command still runs and passes an
                              // empty stock code; rights and the presence of a note are handed to
                              // the helper instead of being tested here.
                              const DeliveryNoteLine* l = line();
                              linecommands::allPrices(*this, m_ctl.rights(), m_ctl.hasNote(),
                                                      l ? l->STOKKODU : QString());
                          }),
               invoicing::AllPricesRequest::kWindowClass);
    // Gives the code as a copy, empty when there is no current line. Callers therefore hold no
    // pointer into the line list while another window is open.
    const auto lineStock = [line] {
        const DeliveryNoteLine* l = line();
        return l ? l->STOKKODU : QString();
    };
    linkWindow(addCommand(Diger1, QStringLiteral("StokAciklamaNotlari1"), QStringLiteral("Stok Acıklama-Notları"),
                          key(QStringLiteral("Ctrl+Alt+N")),
                          [this, lineStock] { linecommands::stockNotes(*this, lineStock()); }),
               shell::NotesWindowRequest::kWindowClass);
    addCommand(Diger1, QStringLiteral("StokResminiGoster1"), QStringLiteral("Stok Resmini Göster"),
               key(QStringLiteral("Ctrl+Alt+R")), [this, lineStock] {
                   // The link is read when the command runs, not when it is built, so m_links may
                   // be filled after buildCommands. This command depends on no registered window
                   // and so isn't passed through linkWindow.
                   linecommands::stockPicture(m_session.ctx.programyolu, lineStock(), m_links.openDocument);
               });
    linkWindow(addCommand(tools, QStringLiteral("SatisSartlari1"), QStringLiteral("Satiş Şartları"),
                          key(QStringLiteral("Ctrl+Alt+S")),
                          [this, line] {
                              const DeliveryNoteLine* l = line();
                              linecommands::salesTerms(*this, m_ctl.rights(), m_ctl.hasNote(),
                                                       l ? l->MARKA : QString());
                          }),
               stock::SalesTermsRequest::kWindowClass);
    addCommand(tools, QStringLiteral("KdvDus1"), QStringLiteral("Kdv Düş"), key(QStringLiteral("Ctrl+Q")), [this] {
        // Locked: nothing happens.
        if (m_ctl.isOpenForEntry() && m_ctl.kdvDus(cxGrid1->currentRow())) refresh();
    });
    // The note to the shared mail and quick task dialogs, with its account card's contact data.
    const auto contact = [this] {
        // The card is built empty before the guarded read. If the read fails, the error is
        // reported and the empty card is returned, so the mail or task window still opens, just
        // without contact data.
        NoteContact card;
        runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            card =
                NoteContact::read(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu, m_ctl.header().CARIKOD);
        });
        return card;
    };
    linkWindow(
        addCommand(tools, QStringLiteral("MailGonder1"), QStringLiteral("İrsaliye Bilgilerini Mail Olarak Gönder"), {},
                   [this, contact] {
                       // The mail needs no more than a note on screen; unlike the task command
                       // further down, it doesn't ask for a record key.
                       if (!m_ctl.hasNote()) return;
                       open(NoteMessages::mail(m_ctl.note(), contact(), m_session.ctx.sirketunvani,
                                               m_session.ctx.sirketadresi));
                   }),
        shell::EmailWindowRequest::kWindowClass);
    // "İrsaliye Yazdır" and "Mail Gönder" beside the line totals are the same commands as the menu's.
    for (const auto& [name, caption, command] : {std::tuple{"btn_yazdir", "İrsaliye Yazdır", "IrsaliyeBas1"},
                                                 std::tuple{"btn_mailgonder", "Mail Gönder", "MailGonder1"}}) {
        // The action is looked up by name and used unchecked, so this loop must stay below the
        // lines that add IrsaliyeBas1 and MailGonder1. The click goes to the action itself, which
        // keeps one handler for both ways in.
        QAction* a = m_actions.value(QString::fromLatin1(command));
        QPushButton* b = button(this, QString::fromLatin1(name), QString::fromUtf8(caption));
        m_linkButtons->addWidget(b);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // The signal tells only of later changes. The state the action already has, for instance
        // disabled by linkWindow, is therefore copied once by hand on the next line.
        connect(a, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        b->setEnabled(a->isEnabled());
    }
    linkWindow(addCommand(Diger1, QStringLiteral("GorevAta1"), QStringLiteral("Görev Ata"), {},
                          [this, contact] {
                              // The right is tested before the note, so a user without it gets the
                              // warning even when no note is shown. A missing note or a KAYITNO of
                              // 0 then ends without a message, since the task is made from the
                              // note's record.
                              if (!m_ctl.rights().has(shell::Right::EKVERIGIR)) {
                                  messages().warning(NoteMessages::kTaskNeedsRight);
                                  return;
                              }
                              if (!m_ctl.hasNote() || m_ctl.header().KAYITNO == 0) return;
                              open(NoteMessages::task(m_ctl.header(), contact()));
                          }),
               shell::TaskWindowRequest::kWindowClass);
    addCommand(tools, QStringLiteral("BasaDon1"), QStringLiteral("Başa Dön"), key(QStringLiteral("Ctrl+Alt+H")),
               [this] { edt_Irsaliyeturu->setFocus(); });
    tools->addAction(ExceleAktar1);

    // The line grid's pop-up menu.
    auto* lineTools = new QMenu(QStringLiteral("Özel İşlemler"), this);
    addCommand(lineTools, QStringLiteral("VadeTarihiOlustur1"), QStringLiteral("Vade Tarihi Oluştur"),
               key(QStringLiteral("Ctrl+A")), [this] { VadeTarihiOlustur1Click(); });
    // The rate tools ask for their rate first; a cancelled question changes nothing.
    const auto rateTool = [this](DeliveryNoteController::LineRate tool, const QString& caption, const QString& prompt) {
        // Everything the tool needs is captured by value, because rateTool's arguments are gone
        // when the command finally runs. The question offers 0 as its answer.
        return [this, tool, caption, prompt] {
            // The lock and the input link are tested before asking, so a locked note doesn't show
            // a question whose answer could not be used.
            if (!m_ctl.isOpenForEntry() || !m_links.inputText) return;
            const std::optional<QString> typed = m_links.inputText(caption, prompt, QStringLiteral("0"));
            if (!typed) return;
            // The typed text goes over as it is; reading it as a number is left to applyRate. Its
            // result isn't used, and the window is redrawn in either case.
            m_ctl.applyRate(tool, *typed);
            refresh();
        };
    };
    addCommand(
        lineTools, QStringLiteral("FiyatlariArtir1"), QStringLiteral("Fiyatları % Olarak Otomatik Artır"), {},
        rateTool(DeliveryNoteController::LineRate::PriceRaise,
                 QStringLiteral("Tüm Hareketlerde Uygulanacak Kar Oranını Giriniz"), QStringLiteral(" O R A N  ")));
    addCommand(
        lineTools, QStringLiteral("TopluIskonto1"), QStringLiteral("Toplu İskonto Yap"), {},
        rateTool(DeliveryNoteController::LineRate::Discount,
                 QStringLiteral("Tüm Hareketlerde Uygulanacak İskonto Oranını Giriniz"), QStringLiteral(" O R A N  ")));
    // "Kdv Düş" of "İşlemler", the same command and key.
    lineTools->addAction(action(QStringLiteral("KdvDus1")));
    addCommand(lineTools, QStringLiteral("KdvUygula1"), QStringLiteral("Kdv Uygula"), {},
               rateTool(DeliveryNoteController::LineRate::Vat,
                        QStringLiteral("Tüm Hareketlerde Uygulanacak KDV Oranı Giriniz"), QStringLiteral(" K D V  ")));
    addCommand(lineTools, QStringLiteral("Birlestir1"), QStringLiteral("Aynı Ürünlerin Miktarlarını Birleştir"), {},
               [this] {
                   // mergeSameStock answers whether it changed the lines; when it didn't, the grid
                   // keeps its state without a redraw.
                   if (m_ctl.isOpenForEntry() && m_ctl.mergeSameStock()) refresh();
               });
    linkWindow(
        addCommand(lineTools, QStringLiteral("SeriNo1"), QStringLiteral("Seri No"), key(QStringLiteral("Ctrl+S")),
                   [this] {
                       const int row = cxGrid1->currentRow();
                       const QList<DeliveryNoteLine>& lines = m_ctl.note().lines;
                       // The quiet conditions come first: no note, no line at the cursor, or a
                       // line without a stock code ends without a message. A user lacking the
                       // right is warned only when there is a line the command could work on.
                       if (!m_ctl.hasNote() || row < 0 || row >= lines.size() ||
                           lines[row].STOKKODU.trimmed().isEmpty())
                           return;
                       if (!m_ctl.rights().has(shell::Right::OZELYETKI2)) {
                           messages().warning(shell::refusal::kNotAuthorised);
                           return;
                       }
                       // Calls openWindow directly instead of open, so the redraw that open adds
                       // doesn't take place here.
                       openWindow(NoteMessages::serials(m_ctl.header(), lines[row], m_session.ctx.aktifsirketkodu));
                   }),
        stock::SerialWindowRequest::kWindowClass);
    addCommand(lineTools, QStringLiteral("ProjeyeIsle1"), QStringLiteral("Projeye İşle"), {}, [this] {
        if (!m_ctl.hasNote()) return;
        // A number of blanks counts as none, because it is trimmed first. The test precedes the
        // dialog, so the user isn't led through an entry for a note that has no invoice yet.
        if (m_ctl.header().FATURANO.trimmed().isEmpty()) {
            messages().warning(NoteMessages::kSiteNeedsInvoice);
            return;
        }
        contracts::Tfrm_santiye_kaydi dialog(m_session, messages(), this);
        // The inputs have to be filled before exec, which returns only when the dialog is closed.
        dialog.inputs = NoteMessages::siteInputs(m_ctl.header());
        dialog.exec();
    });
    addCommand(lineTools, QStringLiteral("BarkodSistemi1"), QStringLiteral("Barkod Sistemi Ac / Kapa"),
               key(QStringLiteral("Ctrl+B")), [this] { BarkodSistemi1Click(); });
    // "Tüm Fiyatlar": the current line's card prices, read as the submenu opens.
    mFiyatlar1 = new QMenu(QStringLiteral("Tüm Fiyatlar"), this);
    mFiyatlar1->setObjectName(QStringLiteral("mFiyatlar1"));
    // Each command copies its column, as the loop's item can't be relied on afterwards. The
    // caption given here is a first one; the handler below replaces it with the current line's
    // price when the submenu opens.
    for (const CardPriceItem& item : cardPriceItems())
        addCommand(mFiyatlar1, item.name, item.designCaption, key(item.key), [this, column = item.column] {
            if (m_ctl.takeCardPrice(cxGrid1->currentRow(), column)) refresh();
        });
    connect(mFiyatlar1, &QMenu::aboutToShow, this, [this] {
        // Stays empty when the current line has no card or the read fails. In both cases the
        // captions are left as they were, and the submenu still opens.
        std::optional<stock::RecordValues> card;
        runReportingErrors(messages(), [&] { card = m_ctl.lineCard(cxGrid1->currentRow()); });
        if (!card) return;
        // Reading the card anew at each opening keeps the captions in step with the cursor. They
        // only inform: choosing an entry goes through takeCardPrice with the column, not through
        // the price in the text.
        for (const CardPriceItem& item : cardPriceItems())
            if (QAction* a = action(item.name)) a->setText(cardPriceCaption(item, *card));
    });
    cxGrid1->addAction(mFiyatlar1->menuAction());
    QMenu* stockTools = new QMenu(QStringLiteral("Stok İşlemleri"), this);
    addCommand(stockTools, QStringLiteral("StokCariBazliSatisSartlari1"),
               QStringLiteral("Stok-Cari Bazlı Satış Şartları"), {}, [this] { StokCariBazliSatisSartlari1Click(); });
    // The line's stock: the main menu's commands, under the pop-up's own captions (the keys stay the menu's).
    for (const auto& [name, caption] :
         {std::pair{"StokHareketleri1", "Stok Hareketleri"}, std::pair{"StokCariHareketleri1", "Stok Cari Hareketleri"},
          std::pair{"MalzemeKoduArama1", "Malzeme Kodu Arama"}, std::pair{"StokResminiGoster1", "Stok Resmi Göster"},
          std::pair{"StokAciklamaNotlari1", "Stok Acıklama-Notları"}}) {
        // The originals must have been added by now; a name that isn't found is passed over. The
        // aliases carry no key of their own, because Qt triggers neither of two enabled actions
        // that claim the same key in one window.
        if (QAction* command = action(QString::fromLatin1(name)))
            linecommands::alias(*command, QString::fromUtf8(caption), *stockTools);
    }
    cxGrid1->addAction(action(QStringLiteral("MalzemeAdArama1")));
    cxGrid1->addAction(stockTools->menuAction());
    // This menu is never shown. It is there because addCommand creates its action inside a menu;
    // the action is then placed on the grid, and the menu, owned by the window, keeps it alive.
    auto* lastPrices = new QMenu(this);
    addCommand(lastPrices, QStringLiteral("EnSonVerilenFiyatlar1"), QStringLiteral("En Son  Verilen Fiyatları Kullan"),
               {}, [this] {
                   // Starts at 0 and stays there if the work fails, so an error leads to a message
                   // but no redraw.
                   int changed = 0;
                   runReportingErrors(messages(), [&] { changed = m_ctl.lastGivenPrices(); });
                   if (changed > 0) refresh();
               });
    cxGrid1->addAction(action(QStringLiteral("EnSonVerilenFiyatlar1")));
    // "TABLO": the line grid's saved layout and its export.
    QMenu* table = lineTools->addMenu(QStringLiteral("TABLO"));
    addCommand(table, QStringLiteral("TabloAyarlariniKaydet1"), QStringLiteral("Tablo Ayarlarını Kaydet"), {},
               [this] { saveGridLayout(); });
    addCommand(table, QStringLiteral("TabloOzellikleriniYukle1"), QStringLiteral("Tablo Özelliklerini Yükle"), {},
               [this] { restoreGridLayout(true); });
    addCommand(table, QStringLiteral("TabloOzellikleriniAc1"), QStringLiteral("Tablo Özelliklerini Ac"), {},
               [this] { TabloOzellikleriniAc1Click(); });
    addCommand(table, QStringLiteral("TabloBilgileriniDisariyaVer1"), QStringLiteral("Tablo Bilgilerini Dışarıya Ver"),
               {}, [this] { TabloBilgileriniDisariyaVer1Click(); });
    // The line's own "Kaydet", "Yeni", "Sil" and "İptal"; nothing while locked.
    const auto lineCommand = [this](const char* name, const char* caption, std::function<void()> run) {
        // These actions are made without addCommand: they belong to the grid's pop-up alone and
        // have no menu and no key. They are still entered in m_actions, because the final ordering
        // of the pop-up finds them by name.
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            // The lock is tested at the moment of the click, so the four commands need no entry in
            // applyLinks. They stay clickable on a locked note and simply do nothing.
            if (m_ctl.isOpenForEntry()) run();
        });
        cxGrid1->addAction(a);
        m_actions.insert(a->objectName(), a);
    };
    // "Kaydet" and "İptal" use the same helper on the cell being edited; the flag tells them
    // apart, true to keep the entry and false to drop it.
    lineCommand("SatirKaydet1", "Kaydet", [this] { linecommands::endCellEntry(*cxGrid1, true); });
    lineCommand("SatirYeni1", "Yeni", [this] { linecommands::newLine(*cxGrid1, ColStokKodu); });
    lineCommand("SatirSil1", "Sil", [this] {
        if (m_ctl.removeLine(cxGrid1->currentRow())) refresh();
    });
    lineCommand("SatirIptal1", "İptal", [this] { linecommands::endCellEntry(*cxGrid1, false); });
    // The selected lines: shown alone, or deleted.
    for (const auto& [name, caption, slot] :
         {std::tuple{"SecilenleriGetir1", "Secilenleri Getir", &Tfrm_irsaliye::SecilenleriGetir1Click},
          std::tuple{"SecilenleriSil1", "Secilenleri Sil", &Tfrm_irsaliye::SecilenleriSil1Click}}) {
        // Both slots must have the same signature, since the list holds their pointers in tuples
        // of one type. Unlike the four commands above, these have no lock test here; that is left
        // to the methods themselves.
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        // The slot is captured under its own name with an initialiser because a structured binding
        // can't be captured plainly before C++20.
        connect(a, &QAction::triggered, this, [this, slot = slot] { (this->*slot)(); });
        cxGrid1->addAction(a);
        m_actions.insert(a->objectName(), a);
    }
    cxGrid1->addAction(lineTools->menuAction());
    // A line's command: Ctrl+A answers in the line grid (a cell being edited
    // included), and selects as usual in a header box.
    shell::ownCommand(cxGrid1, action(QStringLiteral("VadeTarihiOlustur1")));
    // The merge, the serial numbers and the barcode entry stand on the pop-up itself, in this order.
    for (const char* name : {"Birlestir1", "SeriNo1", "BarkodSistemi1"})
        lineTools->removeAction(action(QString::fromLatin1(name)));
    // This list decides the order of the pop-up. Each name must have been registered above.
    // Birlestir1, SeriNo1 and BarkodSistemi1 appear here after leaving lineTools; removing them
    // there didn't delete them, as the menu still owns them.
    const QList<QAction*> popup{action(QStringLiteral("SatirKaydet1")),
                                action(QStringLiteral("SatirYeni1")),
                                action(QStringLiteral("SatirSil1")),
                                action(QStringLiteral("SecilenleriSil1")),
                                action(QStringLiteral("SatirIptal1")),
                                action(QStringLiteral("Birlestir1")),
                                action(QStringLiteral("EnSonVerilenFiyatlar1")),
                                mFiyatlar1->menuAction(),
                                action(QStringLiteral("MalzemeAdArama1")),
                                stockTools->menuAction(),
                                lineTools->menuAction(),
                                action(QStringLiteral("SecilenleriGetir1")),
                                action(QStringLiteral("SeriNo1")),
                                action(QStringLiteral("BarkodSistemi1"))};
    // Taking an action off and adding it again moves it to the end. Doing so once per entry leaves
    // the list's order, whatever order the code above added them in. A grid action that is missing
    // from the list would end up before all of these.
    for (QAction* a : popup) {
        cxGrid1->removeAction(a);
        cxGrid1->addAction(a);
    }

    // "Diğer" › "Çoktan Secmelileri Düzenle": the header boxes' pick-list files.
    QMenu* lists = Diger1->addMenu(QStringLiteral("Çoktan Secmelileri Düzenle"));
    // The file names must match those in applyPickLists; otherwise the user would edit a file that
    // no box reads.
    for (const auto& [name, caption, file] :
         {std::tuple{"IrsaliyeGrupKodu1", "İrsaliye Grup Kodu", "IGRPKODU.txt"},
          std::tuple{"SatisTemsilcisi1", "Satış Temsilcisi", "ILGILI.txt"},
          std::tuple{"OzelKod1", "Özel Kod", "IOZELKOD.txt"}, std::tuple{"Aciklama1", "Acıklama", "IACIKLAMA.txt"}})
        addCommand(lists, QString::fromLatin1(name), QString::fromUtf8(caption), {},
                   [this, file = QString::fromLatin1(file)] { editPickList(file); });
    applyPickLists();
}

// Ties each header box to its list file in the program folder. Four of the files can be edited
// from the "Diğer" submenu; VDAIRELERI.txt has a box here but no entry there. A new list needs its
// pair here and, to be editable, a tuple in buildCommands.
void Tfrm_irsaliye::applyPickLists()
{
    picklists::apply(m_session.ctx.programyolu, {{edt_satistemsilcisi, QStringLiteral("ILGILI.txt")},
                                                 {edt_ozelkod, QStringLiteral("IOZELKOD.txt")},
                                                 {edt_aciklama, QStringLiteral("IACIKLAMA.txt")},
                                                 {edt_iozelgrubu, QStringLiteral("IGRPKODU.txt")},
                                                 {edt_vdairesi, QStringLiteral("VDAIRELERI.txt")}});
}

bool Tfrm_irsaliye::editPickList(const QString& file)
{
    return picklists::edit(m_session.ctx.programyolu, file, m_links.openDocument);
}

// Works as a switch on the label's own hidden flag. isHidden is asked rather than isVisible
// because the latter is also false while the window itself isn't on screen. Opening empties the
// box first, so an earlier code can't be entered twice by accident.
void Tfrm_irsaliye::BarkodSistemi1Click()
{
    if (!LBL_barkod->isHidden()) {
        LBL_barkod->hide();
        return;
    }
    LBL_barkod->show();
    Panel4->show();
    edt_barkodkodu->clear();
    edt_barkodkodu->setFocus();
}

// Turns the typed or scanned code into a line. Blank text, a hidden entry panel or a locked note
// ends it before the controller is asked. If addBarcodeLine refuses, text and panel stay as they
// are, so the code can be corrected; after success the panel closes and the cursor returns to the
// grid.
bool Tfrm_irsaliye::barcodeEntered()
{
    const QString barcode = edt_barkodkodu->text().trimmed();
    if (barcode.isEmpty() || Panel4->isHidden() || !m_ctl.isOpenForEntry()) return false;
    if (!m_ctl.addBarcodeLine(barcode)) return false;
    edt_barkodkodu->clear();
    Panel4->hide();
    refresh();
    cxGrid1->setFocus();
    return true;
}

// Exports what the grid displays, whereas ExceleAktar1Click takes its values from the note's
// lines. It also asks for another right, VERIVER instead of RAPOR. The result true means the
// dialog was shown, not that something was written.
bool Tfrm_irsaliye::TabloBilgileriniDisariyaVer1Click()
{
    if (!m_ctl.rights().has(shell::Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki.VeriVer)"));
        return false;
    }
    // The lines as the grid shows them, column by column.
    const auto rows = [this] {
        // Each column adds one entry to fields, captions and formats, even without a header item,
        // so position c means the same column in the three lists and in each row. The formats stay
        // empty because the cells already hold formatted text.
        GridExport out;
        for (int c = 0; c < cxGrid1->columnCount(); ++c) {
            const QString caption =
                cxGrid1->horizontalHeaderItem(c) ? cxGrid1->horizontalHeaderItem(c)->text() : QString();
            out.fields << caption;
            out.captions << caption;
            out.formats << QString();
        }
        // A cell without an item counts as empty text. Skipping it would shift the values after it
        // under the wrong captions.
        for (int r = 0; r < cxGrid1->rowCount(); ++r) {
            GridExport::Row row;
            for (int c = 0; c < cxGrid1->columnCount(); ++c)
                row.values << (cxGrid1->item(r, c) ? cxGrid1->item(r, c)->text() : QString());
            out.rows << row;
        }
        return out;
    };
    ExportDialog dialog(rows, windowTitle(), messages(), this);
    dialog.exec();
    return true;
}

QTableView* Tfrm_irsaliye::layoutGrid() const
{
    return cxGrid1;
}

// Sets what may be used in the note's present state. With an unlocked note, the material searches
// by name and code and the due date command are on, while invoicing, "Yeni" and "Sil" are off;
// with a locked one it is the reverse. The movement lists need a note and an available window, in
// either state.
void Tfrm_irsaliye::applyLinks()
{
    const bool open = m_ctl.isOpenForEntry();
    const bool listed = m_ctl.hasNote();
    const auto enable = [this](const char* name, bool on) {
        // A name that isn't in m_actions yields a null pointer and is passed over without a
        // message, so a misspelt name here shows up only as a command that keeps its old state.
        if (QAction* a = m_actions.value(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("MalzemeAdArama1", open);
    enable("MalzemeKoduArama1", open);
    enable("MalzemeArama1", mayOpen(stock::DetailedSearchRequest{}));
    const bool movements = listed && mayOpen(stock::StockMovementsRequest{});
    enable("StokHareketleri1", movements);
    enable("CariTumStokHareketleri1", movements);
    enable("StokCariHareketleri1", movements);
    enable("Faturalastir1", listed && !open);
    enable("VadeTarihiOlustur1", open);
    // These buttons depend on whether their window can be opened, not on the note. They ask with
    // the same request their click handlers use, apart from the account code the summary gets
    // later.
    btn_cari->setEnabled(mayOpen(accountCards()));
    SpeedButton1->setEnabled(mayOpen(accounts::AccountSummaryRequest{}));
    SpeedButton3->setEnabled(mayOpen(stockCards()));
    cmb_hizlimenu->setEnabled(opener() != nullptr);
    // An open note is saved or abandoned before another one is started, deleted or shown.
    for (QPushButton* b : {btn_yeni, btn_sil}) b->setEnabled(!open);
}

// A window without an opener answers false for each request, which turns off the commands that
// applyLinks decides this way.
bool Tfrm_irsaliye::mayOpen(const shell::WindowRequest& request) const
{
    return opener() && opener()->isAvailable(request);
}

// The redraw follows in both cases, because the window that was opened may have written into this
// note, as the movement list can. The result is openWindow's alone.
bool Tfrm_irsaliye::open(const shell::WindowRequest& request)
{
    const bool ok = openWindow(request);
    refresh();
    return ok;
}

// Only asks the user; the note isn't touched. addPickedStock is the step that turns a stock key
// into a line. The kind and the registry of open documents tell the picker which document it
// serves.
std::optional<qint64> Tfrm_irsaliye::chooseStock(bool byName)
{
    stock::DocumentStockPick how;
    how.byName = byName;
    how.openDocuments = m_openDocuments;
    how.serves = stock::DocumentKind::DeliveryNote;
    // Parameter 46: the name picker searches inside the words.
    if (byName) how.insideWords = m_ctl.parameter(46) == QLatin1String("E");
    return stock::pickDocumentStock(m_session, messages(), this, how);
}

// Reads the card again by its key for the active company and passes it to the controller. The
// result is false when the card isn't found, when addPickedCard refuses it, or when the read
// fails; a failure is also reported. How the card was picked makes no difference here.
bool Tfrm_irsaliye::addPickedStock(qint64 key, bool /*byName*/)
{
    bool added = false;
    runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        const std::optional<stock::RecordValues> card =
            invoicing::InvoiceLineEntry(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu).cardByKey(key);
        added = card && m_ctl.addPickedCard(*card);
    });
    return added;
}

bool Tfrm_irsaliye::MalzemeArama1Click()
{
    return open(stock::DetailedSearchRequest{this});
}

// Common way to the movement list for three commands: "Stok Hareketleri" passes a stock code and
// true, "Carı Tüm Stok Hareketleri" an account code alone, "Stok Carı Hareketleri" both codes.
// Without a note nothing opens.
bool Tfrm_irsaliye::openMovements(const QString& stokno, const QString& carikod, bool intoNote)
{
    if (!m_ctl.hasNote()) return false;
    stock::StockMovementsRequest request{m_session.ctx.aktifsirketkodu, stokno, carikod, {}, false};
    // Only "Stok Hareketleri" lets the movement list write into this note.
    if (intoNote) {
        // The target and its lock state are fixed when the request is made: a note locked at that
        // moment is passed on as locked.
        request.aktarimhedefi = kNoteModule;
        request.hedefKilitli = !m_ctl.isOpenForEntry();
    }
    return open(request);
}

bool Tfrm_irsaliye::StokHareketleri1Click()
{
    // currentLine has to give 0 or more, as only the upper end is tested. A row past the last
    // line, such as row 2 of a note with two lines, gives an empty code, and the list opens
    // without a stock.
    const int row = currentLine();
    const QString code = row < m_ctl.note().lines.size() ? m_ctl.note().lines.at(row).STOKKODU : QString();
    return openMovements(code, {}, true);
}

bool Tfrm_irsaliye::CariTumStokHareketleri1Click()
{
    return openMovements({}, m_ctl.header().CARIKOD, false);
}

bool Tfrm_irsaliye::StokCariHareketleri1Click()
{
    const int row = currentLine();
    const QString code = row < m_ctl.note().lines.size() ? m_ctl.note().lines.at(row).STOKKODU : QString();
    return openMovements(code, m_ctl.header().CARIKOD, false);
}

bool Tfrm_irsaliye::btn_cariClick()
{
    return open(accountCards());
}

bool Tfrm_irsaliye::SpeedButton1Click()
{
    // The summary is made for one account, so a blank code is refused here and the cursor is put
    // where it has to be entered.
    if (m_ctl.header().CARIKOD.trimmed().isEmpty()) {
        messages().warning(notetext::kAccountRequired);
        edt_carikod->setFocus();
        return false;
    }
    return open(accounts::AccountSummaryRequest{m_ctl.header().CARIKOD});
}

bool Tfrm_irsaliye::SpeedButton3Click()
{
    return open(stockCards());
}

// Sets the due date from a number of days typed by the user. A cancelled question returns before
// the controller is called. Otherwise the window is redrawn whether or not the days were accepted,
// and the result tells which it was.
bool Tfrm_irsaliye::VadeTarihiOlustur1Click()
{
    if (!m_ctl.isOpenForEntry() || !m_links.inputText) return false;
    const std::optional<QString> days =
        m_links.inputText(QStringLiteral("Vade Gün Sayısı "), kInputLabel, QStringLiteral("0"));
    if (!days) return false;
    const bool ok = m_ctl.vadeTarihiOlustur(cxGrid1->currentRow(), *days);
    refresh();
    return ok;
}

bool Tfrm_irsaliye::ExceleAktar1Click()
{
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The exported table has eight fixed columns. fields, formats and each row's values are
    // matched by position, so a new column has to be put at the same place in the three lists.
    // TUTAR, the fifth, takes the price format of the settings; MIKTAR, KDVORANI and TOPLAMTUTAR
    // have two decimals.
    GridExport out;
    out.fields = {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"),    QStringLiteral("MIKTAR"),
                  QStringLiteral("BIRIM"),    QStringLiteral("TUTAR"),      QStringLiteral("PARABIRIMI"),
                  QStringLiteral("KDVORANI"), QStringLiteral("TOPLAMTUTAR")};
    out.captions = out.fields;
    out.formats = {QString(),
                   QString(),
                   QStringLiteral("#,##0.00"),
                   QString(),
                   m_ctl.settings().fiyatFormati(),
                   QString(),
                   QStringLiteral("#,##0.00"),
                   QStringLiteral("#,##0.00")};
    for (const DeliveryNoteLine& l : m_ctl.note().lines) {
        GridExport::Row row;
        row.values = {l.STOKKODU, l.STOKADI, l.MIKTAR, l.BIRIM, l.TUTAR, l.PARABIRIMI, l.KDVORANI, l.TOPLAMTUTAR};
        out.rows << row;
    }
    // An empty result from saveAsWorkbook is turned into false. The lambda holds its own copy of
    // the table.
    return !ExportDialog::saveAsWorkbook(
                this, messages(), [out] { return out; }, titleText())
                .isEmpty();
}

bool Tfrm_irsaliye::EkranParametreleriYukle1Click()
{
    return toolbar::seedParameters(*this, m_ctl.rights(), kNoteModule, DeliveryNoteSettings::definitions());
}

const QString Tfrm_irsaliye::kWrongManagerCode = QStringLiteral("Yönetici Kodunu Yanlış Girdiniz");

// Created at the first call and then kept, so "Raporlama" and "Rapor" work on the same object and
// a window that never reports doesn't build one. Call this instead of using m_outputs directly,
// which may still be null.
shell::ReportOutputs& Tfrm_irsaliye::outputs()
{
    if (!m_outputs) m_outputs = std::make_unique<shell::ReportOutputs>(m_session, messages(), this);
    return *m_outputs;
}

bool Tfrm_irsaliye::IrsaliyeArama1Click()
{
    if (!m_links.pickNote) return false;
    // Parameter 48: the search column the picker starts on.
    const std::optional<qint64> key = m_links.pickNote(m_ctl.parameter(48).trimmed());
    if (!key) return false;
    // The menu parameter is read from the database at each search, not kept. If that read fails,
    // the method ends before showFound and the window stays on the note it had.
    bool modulesClosed = false;
    if (!runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            modulesClosed = shell::MenuParameters::load(db, db.defaultTransaction()).value(31) == QLatin1String("E");
        }))
        return false;
    const bool shown = m_ctl.showFound(*key, modulesClosed);
    refresh();
    refreshList();
    return shown;
}

bool Tfrm_irsaliye::StokHareketindenIrsaliyeBul1Click()
{
    if (!m_links.pickMovementLink) return false;
    const std::optional<QString> link = m_links.pickMovementLink();
    if (!link) return false;
    // A movement's link is its document's key: a note's, or another document's that no note has.
    bool ok = false;
    // Blanks around the number are dropped, so " 125 " is key 125, while an empty or non-numeric
    // link sets ok to false and ends without a message.
    const qint64 key = link->trimmed().toLongLong(&ok);
    if (!ok) return false;
    const bool shown = m_ctl.showNoteOfMovement(key);
    refresh();
    return shown;
}

bool Tfrm_irsaliye::DosyaYonetimi1Click()
{
    const DeliveryNoteHeader& h = m_ctl.header();
    // The attachments are tied to the note's record key, so a note whose KAYITNO isn't above 0 has
    // nothing to attach them to.
    if (!m_ctl.hasNote() || h.KAYITNO <= 0) return false;
    // The last text is the caption of the target: with IRSALIYEO "A15" it reads "A15-", then the
    // date as formatDate writes it, then " Tarihli İrsaliye".
    shell::AttachmentTarget target{h.KAYITNO, QStringLiteral("İrsaliye"), h.CARIKOD, h.CARIUNVAN,
                                   h.IRSALIYEO + QLatin1Char('-') + displayformat::formatDate(h.IRSALIYETARIHI.date()) +
                                       QStringLiteral(" Tarihli İrsaliye")};
    return open(shell::AttachmentsWindowRequest{target});
}

// Only answers whether the user passes the manager's check; it opens and changes nothing. SILME
// and OZELYETKI2 are both required first, and only then does TAMYETKI spare the user the code.
bool Tfrm_irsaliye::YoneticiKodu1Click()
{
    const shell::Rights& r = m_ctl.rights();
    if (!r.has(shell::Right::SILME) || !r.has(shell::Right::OZELYETKI2)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // Full rights open the door without the code.
    if (r.has(shell::Right::TAMYETKI)) return true;
    // A missing input link is treated like a cancelled question: false, without a message. A wrong
    // code, in contrast, gives the warning below.
    const std::optional<QString> typed = m_links.inputText ? m_links.inputText(QStringLiteral("Yönetici Kodu Girin"),
                                                                               kInputLabel, QStringLiteral("######"))
                                                           : std::nullopt;
    if (!typed) return false;
    if (!m_ctl.isManagerCode(*typed)) {
        messages().warning(kWrongManagerCode);
        return false;
    }
    return true;
}

void Tfrm_irsaliye::Raporlama1Click()
{
    outputs().raporlama();
}

// The lines come from the table by the note's key and the company, not from m_ctl.note(), so the
// report shows what IRSALIYEHAREKETI holds. Both values are passed beside the statement as named
// parameters rather than written into its text.
bool Tfrm_irsaliye::Rapor1Click()
{
    if (!m_ctl.hasNote()) return false;
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    // The chosen layout reads the note's lines.
    const columns::ListStatement lines{
        QStringLiteral(
            "select * from IRSALIYEHAREKETI where IRSALIYEKAYITNO = :k and SIRKETKODU = :s order by KAYITNO"),
        {{QStringLiteral("k"), m_ctl.header().KAYITNO},
         {QStringLiteral("s"), shell::sqlValue(m_session.ctx.aktifsirketkodu)}}};
    return outputs().rapor(lines);
}

bool Tfrm_irsaliye::btn_siparisnobulClick()
{
    if (!m_links.pickOrderNumber) return false;
    const std::optional<QString> number = m_links.pickOrderNumber();
    if (!number) return false;
    // The header takes it like a typed number: only while the note is open for entry.
    const bool taken = m_ctl.changeHeader([&](DeliveryNoteHeader& h) { h.SIPARISNO = *number; });
    // Redraws after a refusal too, so the box goes on showing the number the header really has.
    refresh();
    return taken;
}

// Checks shared by "Siparişler" and "Aktarma", in this order: a note, its number, its account, the
// OZELYETKI2 right. The first one missing ends it, and for a missing number or account the cursor
// goes to that box. The caller supplies the wording for the number, which is read from the box,
// while the account is read from the header.
bool Tfrm_irsaliye::mayFillFromOtherDocuments(const QString& noNumber)
{
    if (!m_ctl.hasNote()) return false;
    if (edt_irsaliyeno->text().trimmed().isEmpty()) {
        messages().warning(noNumber);
        edt_irsaliyeno->setFocus();
        return false;
    }
    if (m_ctl.header().CARIKOD.trimmed().isEmpty()) {
        messages().warning(QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"));
        edt_carikod->setFocus();
        return false;
    }
    if (!m_ctl.rights().has(shell::Right::OZELYETKI2)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return true;
}

bool Tfrm_irsaliye::StokCariBazliSatisSartlari1Click()
{
    const int row = cxGrid1->currentRow();
    const QList<DeliveryNoteLine>& lines = m_ctl.note().lines;
    // The row is fixed here and used again after the picker closes, so the prices go to the line
    // whose stock code the picker was asked about.
    if (!m_ctl.isOpenForEntry() || row < 0 || row >= lines.size()) return false;
    stock::ConditionPickRequest request;
    request.carikod = m_ctl.header().CARIKOD;
    request.stokkodu = lines.at(row).STOKKODU;
    const std::optional<shell::PickedRow> picked = stock::pickCondition(m_session, messages(), this, request);
    if (!picked) return false;
    // Both prices of the picked row go to takeCondition along with the row number; nothing is
    // chosen between them here.
    const bool taken = m_ctl.takeCondition(row, picked->number(QStringLiteral("SATISFIYATI1")),
                                           picked->number(QStringLiteral("ALISFIYATI1")));
    refresh();
    return taken;
}

bool Tfrm_irsaliye::Siparisler1Click()
{
    // The waiting orders of the note's account go into the note open for entry.
    if (!mayFillFromOtherDocuments(QStringLiteral("Irsaliye No Boş Gecemezsiniz.Irsaliye Numarası Vermelisiniz")))
        return false;
    const DeliveryNoteHeader& h = m_ctl.header();
    // The header's account fills both account places of the request, so the list is asked for this
    // one account. The note's own dollar and euro rates travel with it.
    return open(OrderListRequest{orderresult::kBeklemede, m_ctl.usdRate(), m_ctl.euroRate(), h.CARIKOD, h.CARIKOD});
}

bool Tfrm_irsaliye::Aktarma1Click()
{
    if (!mayFillFromOtherDocuments(QStringLiteral("İrsaliye No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz")))
        return false;
    DocumentTransferRequest request;
    request.kaynakSecimi = 1;
    request.kaynak = QStringLiteral("İrsaliye");
    return open(request);
}

// Without a pick nothing is copied. After a pick the list and the window are redrawn even if the
// copy failed, and the result tells whether it went through. Errors inside the block are reported
// by runReportingErrors and leave copied at false.
bool Tfrm_irsaliye::FarkliSirketeKopyala1Click()
{
    if (!m_links.pickCompany) return false;
    const std::optional<shell::CompanyRecord> company = m_links.pickCompany();
    if (!company) return false;
    bool copied = false;
    runReportingErrors(messages(), [&] {
        // A company kept in another database is written through the second connection, signed on as the
        // settings file says; its code there is asked, the picked one offered.
        Database& db = m_session.db;
        // Has to live until the copy is done, because target below may refer to the connection it
        // holds.
        shell::SecondConnection second(shell::ConnectionSettings::load(m_session.ctx.programyolu).params);
        const QString path = company->databasePath.trimmed();
        // The paths are compared trimmed and without regard to case, so "D:\DATA\A.FDB" and
        // "d:\data\a.fdb " count as the same database and the present connection is used.
        Database& target = path.compare(m_session.ctx.datayolu.trimmed(), Qt::CaseInsensitive) == 0
                               ? db
                               : second.targetFor(db, path, db.path());
        // Asked after targetFor has had its chance to turn to the second connection. When it isn't
        // in use, the company is in the present database and its picked code is enough.
        if (!second.usesSecond()) {
            copied = m_ctl.copyToCompany(company->code);
            return;
        }
        // Without an input link the picked code is taken as it is. With one, a cancelled or blank
        // answer ends here with nothing copied.
        const std::optional<QString> code =
            m_links.inputText ? m_links.inputText(QStringLiteral("Şirket Kodu"), QStringLiteral("Kod"), company->code)
                              : std::optional<QString>(company->code);
        if (!code || code->trimmed().isEmpty()) return;
        // Passes the code in the other database, that database, and last the code as picked here,
        // which may differ from the first.
        copied = m_ctl.copyToCompany(code->trimmed(), &target, company->code);
    });
    refreshList();
    refresh();
    return copied;
}

namespace {

/// The print commands' common checks: a note shown, the print link, `RAPOR`.
bool mayPrint(const DeliveryNoteController& ctl, const NoteWindowLinks& links, Messages& messages)
{
    // The print link receives the record key, so a note with KAYITNO 0 can't be printed. These
    // cases and a missing link end silently; only the missing right is reported.
    if (!ctl.hasNote() || ctl.header().KAYITNO == 0 || !links.printNote) return false;
    if (!ctl.rights().has(shell::Right::RAPOR)) {
        messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    return true;
}

}  // namespace

bool Tfrm_irsaliye::IrsaliyeBas1Click()
{
    if (!mayPrint(m_ctl, m_links, messages())) return false;
    // Parameter 9 names the layout; a database whose parameters were never
    // loaded prints the shipped one, as the invoice window does. Parameter 25 adds the serials.
    const QString named = m_ctl.parameter(9).trimmed();
    return m_links.printNote(m_ctl.header().KAYITNO, named.isEmpty() ? kNoteLayout : named,
                             m_ctl.parameter(25) == QLatin1String("1"));
}

// The layout is fixed here, whatever parameter 9 says, but parameter 25 still decides on the
// serials. mayPrint stands first because it also makes sure that printNote is set before it is
// called.
bool Tfrm_irsaliye::IkinciIrsaliyeCiktisi1Click()
{
    return mayPrint(m_ctl, m_links, messages()) &&
           m_links.printNote(m_ctl.header().KAYITNO, kNoteLayout2, m_ctl.parameter(25) == QLatin1String("1"));
}

// The fixed layout, like the picture layout below, always passes false for the serials and doesn't
// look at parameter 25.
bool Tfrm_irsaliye::SabitDizayn1Click()
{
    return mayPrint(m_ctl, m_links, messages()) && m_links.printNote(m_ctl.header().KAYITNO, kFixedNoteLayout, false);
}

bool Tfrm_irsaliye::ResimliIrsaliyeCiktisi1Click()
{
    return mayPrint(m_ctl, m_links, messages()) && m_links.printNote(m_ctl.header().KAYITNO, kPictureNoteLayout, false);
}

}  // namespace nor::orders
