// The order window's follow-ups: the order by mail, the quick task, the
// order marked old, the pick lists of the header boxes and their files,
// the line grid's table tools, the work-programme warning at opening and
// the captions of another language.

#include "documentwindowcommands.h"

#include "captionfiles.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "editgridtools.h"
#include "exportdialog.h"
#include "fieldkind.h"
#include "menuparameters.h"
#include "messages.h"
#include "orderfollowups.h"
#include "ordersvocabulary.h"
#include "ordertools.h"
#include "requests/messagingrequests.h"
#include "tabletools.h"
#include "tfrm_siparis.h"
#include "wrappingrow.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace nor::orders {
namespace {

// Menus are found by their shown title and made only when missing, so commands built in separate
// steps gather in one menu. The match is exact and on the present text: once a caption has been
// translated, the Turkish title no longer finds its menu and a new, empty one is added at the end
// of the bar.
QMenu* menuNamed(QMenuBar* bar, const QString& title)
{
    // A bar entry without a menu is passed over even when its text matches, since there is nothing
    // to put commands into.
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == title) return a->menu();
    return bar->addMenu(title);
}

/// The captions a language file replaces, by line: the text the window
/// shows in Turkish. Lines naming a control this window does not have are
/// read and skipped.
const QStringList& captionLines()
{
    // Built on the first call and shared afterwards. An entry counts by its place, not by its
    // text: "Genel" stands at 59 and again at 62, counted from 0. Removing, sorting or inserting
    // an entry shifts the ones after it onto other captions.
    static const QStringList lines{QStringLiteral("Sipariş Türü"),
                                   QStringLiteral("Sipariş No"),
                                   QStringLiteral("Sipariş Tarihi"),
                                   QStringLiteral("Cari"),
                                   QStringLiteral("Ünvan"),
                                   QStringLiteral("Adres"),
                                   QStringLiteral("V.Dairesi"),
                                   QStringLiteral("V.No"),
                                   QStringLiteral("Genel Isk %"),
                                   QStringLiteral("Kalem Isk.Tutarı"),
                                   QStringLiteral("Iskonto1"),
                                   QStringLiteral("Toplam Isk.Tutarı"),
                                   QStringLiteral("Toplam Tutarı"),
                                   QStringLiteral("Kdv %"),
                                   QStringLiteral("Kdv Tutarı"),
                                   QStringLiteral("Genel Toplam"),
                                   QStringLiteral("Fat. No-Tarih"),
                                   QStringLiteral("İrs.No-Tarihi"),
                                   QStringLiteral("Özel Grup Kodu"),
                                   QStringLiteral("Satış Temsilcisi"),
                                   QStringLiteral("Özel Kod"),
                                   QStringLiteral("Acıklama"),
                                   QStringLiteral("Sonuc"),
                                   QStringLiteral("Fiyat"),
                                   QStringLiteral("P.B"),
                                   QStringLiteral("Sipariş Tutarını Cari Hareket Olarak İşle"),
                                   QStringLiteral("Stok Adı Yerine Acıklamasını Getir"),
                                   QStringLiteral("Özel Alana Stoktan Kodnoyu At"),
                                   QStringLiteral("Özel Alana Stok Acıklamasını Getir"),
                                   QStringLiteral("Başlık"),
                                   QStringLiteral("Konu"),
                                   QStringLiteral("Acıklama 1"),
                                   QStringLiteral("Acıklama 2"),
                                   QStringLiteral("Acıklama 3"),
                                   QStringLiteral("Acıklama 4"),
                                   QStringLiteral("Acıklama 5"),
                                   QStringLiteral("Ek Acıklama"),
                                   QStringLiteral("Yetkili"),
                                   QStringLiteral("Telefon"),
                                   QStringLiteral("Fax"),
                                   QStringLiteral("E-Mail"),
                                   QStringLiteral("Ödeme Şekli"),
                                   QStringLiteral("Vade Tarihi"),
                                   QStringLiteral("Temin Tarihi"),
                                   QStringLiteral("Depo Kodu"),
                                   QStringLiteral("Sevk Tarihi"),
                                   QStringLiteral("Sevk Şekli"),
                                   QStringLiteral("Sevk Adresi"),
                                   QStringLiteral("Onay Tarihi"),
                                   QStringLiteral("Onaylandı"),
                                   QStringLiteral("Onay"),
                                   QStringLiteral("Uyarı"),
                                   QStringLiteral("Olmama Sebebi"),
                                   QStringLiteral("Alış Toplam Tutar"),
                                   QStringLiteral("Kar Tutarı"),
                                   QStringLiteral("Kar Orani"),
                                   QStringLiteral("Kilitli"),
                                   QStringLiteral("Kayıt Girişi"),
                                   QStringLiteral("Tüm Siparişler"),
                                   QStringLiteral("Genel"),
                                   QStringLiteral("Acıklamalar"),
                                   QStringLiteral("Ek Bilgi"),
                                   QStringLiteral("Genel"),
                                   QStringLiteral("Toplamlar")};
    return lines;
}

}  // namespace

// Runs after buildInfoCommands, which creates the btn_firmabilgisi that the mail button is placed
// against, and needs Diger1, btn_cari and cxGrid1 to exist. The pick lists are applied last.
void Tfrm_siparis::buildFollowUpCommands()
{
    QMenu* tools = menuNamed(menuBar, QStringLiteral("İşlemler"));
    QMenu* details = menuNamed(menuBar, QStringLiteral("Detaylar"));
    // The action is kept because the button below is driven by it: menu item and button then share
    // one handler and one enabled state.
    QAction* mail =
        addCommand(tools, QStringLiteral("SiparisBilgileriniMail1"),
                   QStringLiteral("Sipariş Bilgilerini Mail Olarak Gönder"), {}, [this] { MailGonder1Click(); });
    linkWindow(mail, shell::EmailWindowRequest::kWindowClass);
    btn_mailgonder = new QPushButton(QStringLiteral("Mail Gönder"), btn_cari->parentWidget());
    btn_mailgonder->setObjectName(QStringLiteral("btn_mailgonder"));
    // In a dialog, Enter in an edit box could otherwise press this button and start the mail.
    btn_mailgonder->setAutoDefault(false);
    // The button is already a child of the panel; only its place in the row is set here. With
    // indexOf + 1 it stands directly after btn_firmabilgisi, and under any other kind of layout
    // this step is left out.
    if (auto* row = dynamic_cast<WrappingRow*>(btn_cari->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btn_firmabilgisi) + 1, btn_mailgonder);
    // The click goes through the action and not straight to MailGonder1Click, so whatever holds
    // for the menu item holds for the button.
    connect(btn_mailgonder, &QPushButton::clicked, mail, &QAction::trigger);
    connect(mail, &QAction::enabledChanged, btn_mailgonder, &QPushButton::setEnabled);
    // enabledChanged reports later changes only, so the state the action has now is copied once by
    // hand.
    btn_mailgonder->setEnabled(mail->isEnabled());

    linkWindow(
        addCommand(details, QStringLiteral("GorevAta1"), QStringLiteral("Görev Ata"), {}, [this] { GorevAta1Click(); }),
        shell::TaskWindowRequest::kWindowClass);
    addCommand(tools, QStringLiteral("EskiSiparis1"), QStringLiteral("Sipariş Durumunu  Eski Sipariş Olarak Kaydet"),
               {}, [this] { EskiSiparis1Click(); });

    QMenu* lists = Diger1->addMenu(QStringLiteral("Çoktan Secmelileri Düzenle"));
    // One table drives the whole submenu. The captions hold Turkish letters and are read as UTF-8,
    // while the file names are plain ASCII. Each file named here must be spelled as in
    // applyPickLists, or the user edits a list that no box reads.
    for (const auto& [caption, file] : {std::pair{"Sipariş Türü", "SIPARISTURU.txt"},
                                        std::pair{"Özel Kod", "TOZELKOD.txt"}, std::pair{"Acıklama", "TACIKLAMA.txt"},
                                        std::pair{"Sonuc", "TSONUC.txt"}, std::pair{"Başlık", "TBASLIK.txt"}}) {
        const QString name = QString::fromLatin1(file);
        // The action's name is built from the file name up to the dot: "TSONUC.txt" gives
        // "CoktanTSONUC". The lambda copies the name because the loop variable is gone by the time
        // the command is clicked.
        addCommand(lists, QStringLiteral("Coktan") + name.section(QLatin1Char('.'), 0, 0), QString::fromUtf8(caption),
                   {}, [this, name] { editPickList(name); });
    }

    // The line grid's table tools.
    QMenu* table = new QMenu(QStringLiteral("TABLO"), this);
    addCommand(table, QStringLiteral("TabloOzellikleriniAc1"), QStringLiteral("Tablo Özelliklerini Aç"), {},
               [this] { TabloOzellikleriniAc1Click(); });
    addCommand(table, QStringLiteral("TabloBilgileriniDisariyaVer1"), ExportDialog::kCaption, {},
               [this] { TabloBilgileriniDisariyaVer1Click(); });
    addCommand(table, QStringLiteral("TabloAyarlariniKaydet1"), QStringLiteral("Tablo Ayarlarını Kaydet"), {},
               [this] { saveGridLayout(); });
    // The grid receives the menu through its menuAction, so the three tools stand as one "TABLO"
    // entry among the grid's own actions.
    cxGrid1->addAction(table->menuAction());
    // Comes at the end of building, when the header boxes are there to be filled.
    applyPickLists();
}

// Fills nine header boxes from files in the program folder. Five of these files also have an edit
// command in buildFollowUpCommands; those for payment form, depot, tax office and sales
// representative do not. A further editable list needs an entry in both places.
void Tfrm_siparis::applyPickLists()
{
    // Without its file a box keeps the items the window gave it.
    picklists::apply(m_session.ctx.programyolu, {{edt_siparisturu, QStringLiteral("SIPARISTURU.txt")},
                                                 {edt_sonuc, QStringLiteral("TSONUC.txt")},
                                                 {edt_odemesekli, QStringLiteral("ODEMESEKLI.txt")},
                                                 {edt_ozelkod, QStringLiteral("TOZELKOD.txt")},
                                                 {edt_aciklama, QStringLiteral("TACIKLAMA.txt")},
                                                 {edt_baslik, QStringLiteral("TBASLIK.txt")},
                                                 {edt_depokodu, QStringLiteral("DEPOKODU.txt")},
                                                 {edt_vdairesi, QStringLiteral("VDAIRELERI.txt")},
                                                 {edt_satistemsilcisi, QStringLiteral("ILGILI.txt")}});
}

// Uses the same folder as applyPickLists, so the file opened is the one the boxes are filled from.
// The opening itself is left to the window's openDocument link, and the result is passed on
// unchanged.
bool Tfrm_siparis::editPickList(const QString& file)
{
    return picklists::edit(m_session.ctx.programyolu, file, m_links.openDocument);
}

// Works in two steps: the request is built from the database under error reporting, then handed to
// the mail window. The whole order goes in, lines included, with the price format from the
// settings, whereas the task command passes the header only.
bool Tfrm_siparis::MailGonder1Click()
{
    // The order must have been stored. One with KAYITNO 0 ends here with false and without a
    // message.
    if (!m_ctl.hasOrder() || m_ctl.header().KAYITNO <= 0) return false;
    // Declared outside the lambda so that the result survives it, and optional because nothing is
    // in it when the building fails. It may be dereferenced only after runReportingErrors has
    // returned true.
    std::optional<shell::EmailWindowRequest> request;
    if (!runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            request = OrderFollowUps(db, db.defaultTransaction(), m_session.ctx)
                          .mail(m_ctl.order(), m_ctl.settings().fiyatFormati());
        }))
        return false;
    return openWindow(*request);
}

// The right is tested before the order, so a user without EKVERIGIR gets the refusal even when no
// order is on screen. A missing or unsaved order, by contrast, ends the command silently.
bool Tfrm_siparis::GorevAta1Click()
{
    if (!m_ctl.rights().has(shell::Right::EKVERIGIR)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral(".(Yetki:EkVeriGir)"));
        return false;
    }
    if (!m_ctl.hasOrder() || m_ctl.header().KAYITNO <= 0) return false;
    // Empty until the lambda has finished; a failed read returns before the dereference below.
    std::optional<shell::TaskWindowRequest> request;
    if (!runReportingErrors(messages(), [&] {
            Database& db = m_session.db;
            request = OrderFollowUps(db, db.defaultTransaction(), m_session.ctx).task(m_ctl.header());
        }))
        return false;
    return openWindow(*request);
}

QTableView* Tfrm_siparis::layoutGrid() const
{
    return cxGrid1;
}

// The window is refreshed whether or not the controller accepted the change, so the boxes show the
// state the order really has.
bool Tfrm_siparis::EskiSiparis1Click()
{
    const bool done = m_ctl.markOld();
    refresh();
    return done;
}

// The tools receive the grid together with a reader for its values, and work on the order's lines
// through that reader.
bool Tfrm_siparis::TabloOzellikleriniAc1Click()
{
    // Values come from the controller's line, not from the cell's text. This relies on grid row n
    // showing line n of the order; sorting the grid alone would pair cells with the wrong lines.
    // Of the four columns listed, ColToplam gets an empty pattern and the other three get the
    // quantity pattern.
    shell::openLineTools(
        *cxGrid1, [this](int row, int column) { return lineValue(m_ctl.order().lines.at(row), column); },
        {ColMiktar, ColToplam, ColKalan, ColTeslim}, ColStokKodu,
        [](int column) {
            // The quantities sum as their lines show them; the total is an amount.
            return column == ColToplam ? QString() : displayformat::kindPattern(displayformat::FieldKind::Quantity);
        });
    return true;
}

// Asks for VERIVER, while ExceleAktar1Click, which exports the same lines, asks for RAPOR. The two
// rights are independent, so a user may have one export without the other.
bool Tfrm_siparis::TabloBilgileriniDisariyaVer1Click()
{
    if (!m_ctl.rights().has(shell::Right::VERIVER)) {
        messages().warning(shell::refusal::kNotAuthorised + QStringLiteral("(Yetki.VeriVer)"));
        return false;
    }
    QStringList captions;
    // The captions are taken from the grid as it stands, so changed headings reach the export too.
    // Each column must have a header item, because Qt returns null for a column without one.
    for (int c = 0; c < cxGrid1->columnCount(); ++c) captions << cxGrid1->horizontalHeaderItem(c)->text();
    const GridExport rows = OrderTools::linesForExport(m_ctl.order().lines, captions, m_ctl.settings().fiyatFormati());
    // The lambda holds its own copy of the rows, made before the dialog opens. exec() blocks until
    // the dialog closes, so the dialog can live on the stack.
    ExportDialog dialog([rows] { return rows; }, windowTitle(), messages(), this);
    dialog.exec();
    return true;
}

// Gathers first and shows afterwards: the warnings are read inside the try and displayed once it
// is left.
void Tfrm_siparis::showWorkProgramme()
{
    // Both conditions are needed: a non-blank unvan and setting 43 equal to "E". Otherwise the
    // database is not asked at all.
    if (m_session.ctx.unvan.trimmed().isEmpty() || !m_ctl.settings().is(43, QStringLiteral("E"))) return;
    QStringList warnings;
    // The warning shows no error of its own.
    try {
        Database& db = m_session.db;
        warnings =
            OrderFollowUps(db, db.defaultTransaction(), m_session.ctx).workProgrammeWarnings(QDate::currentDate());
    } catch (const DbError&) {
        // A failed read ends the check quietly. Only DbError is treated so; another exception
        // passes through to the caller.
        return;
    }
    // One message for each warning, in the order they were read; an empty list shows nothing.
    for (const QString& w : warnings) messages().information(w);
}

// Must run after the menus and commands are built and while the bar still has its Turkish titles,
// because menuNamed finds the menus by those titles.
void Tfrm_siparis::applyOrderCaptions()
{
    QMenu* tools = menuNamed(menuBar, QStringLiteral("İşlemler"));
    QMenu* details = menuNamed(menuBar, QStringLiteral("Detaylar"));
    windowcaptions::Captions c;
    c.windowFile = QStringLiteral("order.txt");
    c.titleWord = QStringLiteral("Order");
    c.turkish = captionLines();
    // Each item carries its own number, and the numbers have gaps: 7 and 11 to 23 are not used
    // here. They must not be closed up or derived from the position in this list.
    c.menuItems = {{0, Kaydet1},
                   {1, Yeni1},
                   {2, Sil1},
                   {3, ptal1},
                   {4, Degistir1},
                   {5, menuNamed(menuBar, QStringLiteral("Arama"))->menuAction()},
                   {6, Diger1->menuAction()},
                   {8, tools->menuAction()},
                   {9, Kapat1},
                   {10, Arama1},
                   {24, details->menuAction()},
                   {25, action(QStringLiteral("SiparisBas1"))}};
    windowcaptions::apply(*this, m_session, c);
}

}  // namespace nor::orders
