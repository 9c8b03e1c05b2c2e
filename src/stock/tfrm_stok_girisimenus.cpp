// The stock card's movement commands, its card grid pop-up and its captions
// in another language.

#include "tfrm_stok_girisi.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "recordframe.h"
#include "stockcardcaptions.h"
#include "stockcardledgerview.h"
#include "stockcardtools.h"
#include "stockmovementwindowservice.h"
#include "transaction.h"
#include "wrappingrow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace nor::stock {

using shell::Right;

// Adds the movement commands to the button row, the "İşlemler" menu, the card grid and the tabs.
// m_buttonRow, Islemler1, cxGrid1 and PageControl1 are used at once, so they must exist before
// this runs; ledgerView, m_tools and CheckBox_resim are reached only when a command fires. The
// entry commands all end in openMovementEntry(), and its argument decides whether the user's right
// is checked first.
void Tfrm_stok_girisi::addMovementCommands()
{
    btn_stokhareketleri = new QPushButton(QStringLiteral("Stok Hareketleri"), this);
    btn_stokhareketleri->setObjectName(QStringLiteral("btn_stokhareketleri"));
    m_buttonRow->addWidget(btn_stokhareketleri);
    connect(btn_stokhareketleri, &QPushButton::clicked, this, [this] { openMovementEntry(true); });

    StokDetayi1 = Islemler1->addAction(QStringLiteral("Stok Detayı"));
    StokDetayi1->setShortcut(QKeySequence(Qt::Key_F7));
    connect(StokDetayi1, &QAction::triggered, this, [this] { openMovementEntry(false); });
    DevirGir1 = Islemler1->addAction(QStringLiteral("Devir Gir"));
    DevirGir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(DevirGir1, &QAction::triggered, this, [this] { openMovementEntry(true); });
    // A shortcut works through the widgets that hold its action, so the window holds both actions
    // too and F7 and Ctrl+D do not depend on the menu alone.
    addAction(StokDetayi1);
    addAction(DevirGir1);

    // The card grid's pop-up menu and double-click.
    QTableView* view = cxGrid1->view();
    // With this policy Qt builds the pop-up from the view's own actions, so the order of the
    // item() calls below is the order of the menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The view is the parent of each action and deletes it. The window is the context of the
    // connection, so the handler is dropped when the window goes.
    const auto item = [this, view](const QString& text, const char* name, std::function<void()> run) {
        auto* a = new QAction(text, view);
        a->setObjectName(QString::fromLatin1(name));
        view->addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    StokHareketEkraniniAc1 = item(QStringLiteral("Stok Hareket Ekranını Ac"), "StokHareketEkraniniAc1",
                                  [this] { openMovementEntry(false); });
    StokHareketleri1 =
        item(QStringLiteral("Stok Hareketleri"), "StokHareketleri1", [this] { openMovementEntry(false); });
    StokHareketEkranlariniKapat1 = item(QStringLiteral("Stok Hareket Ekranlarını  Kapat"),
                                        "StokHareketEkranlariniKapat1", [this] { ledgerView->hideBoth(); });
    SecilenleriGetir1 =
        item(QStringLiteral("Secilenleri Getir"), "SecilenleriGetir1", [this] { SecilenleriGetir1Click(); });
    // The row number is ignored because openMovementEntry() reads the dataset's current record.
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { openMovementEntry(false); });

    // The tabs' pop-up menu.
    PageControl1->setContextMenuPolicy(Qt::ActionsContextMenu);
    StokHareketEkranlariniKapat2 = new QAction(QStringLiteral("Stok Hareket Ekranlarını  Kapat"), PageControl1);
    connect(StokHareketEkranlariniKapat2, &QAction::triggered, this, [this] { ledgerView->hideBoth(); });
    StokTablosunuGizle1 = new QAction(QStringLiteral("Stok Tablosunu Gizle"), PageControl1);
    StokTablosunuGizle1->setObjectName(QStringLiteral("StokTablosunuGizle1"));
    // The list names its element type because the three pointers have different classes and share
    // only the QWidget base.
    connect(StokTablosunuGizle1, &QAction::triggered, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{cxGrid1, m_tools->edt_hizliarama, CheckBox_resim}) w->hide();
    });
    PageControl1->addAction(StokHareketEkranlariniKapat2);
    PageControl1->addAction(StokTablosunuGizle1);
}

// Returns false and leaves the list as it is when no row is selected; otherwise the grid is
// reloaded with a statement built from the selected keys.
bool Tfrm_stok_girisi::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QVariant& key : cxGrid1->selectedKeys(stokcol::kKayitNo)) keys << key.toLongLong();
    if (keys.isEmpty()) return false;
    showCards(StockCardService::selectedCards(context(), keys));
    return true;
}

// Copies the current record into a request, opens the entry window with it and then reloads the
// card list. Returns false when the right is refused, otherwise what openWindow() reported, even
// if the reload afterwards fails.
bool Tfrm_stok_girisi::openMovementEntry(bool right)
{
    // The right is asked for only when `right` is set: "Devir Gir" (Ctrl+D) passes through the
    // check, while "Stok Detayı" (F7) skips it.
    if (right && !frame().require(Right::OZELYETKI1, stocktext::kNoMovementRight)) return false;
    // The card's values the entry window starts its rows from.
    const StockCard card = stockCards().fromDataset(dataset());
    // `in` refers to the inputs inside the request, so the assignments below fill the request
    // itself. The values come from the dataset's record, not from what is typed in the tabs.
    StockMovementEntryRequest request;
    StockMovementInputs& in = request.inputs;
    in.STOKNO = card.text(stokcol::kStokNo);
    in.MALZEMEADI = card.text(stokcol::kMalzemeAdi);
    in.SATISFIYATI1 = card.number(stokcol::kSatisFiyati1);
    in.MARKA = card.text(stokcol::kMarka);
    in.PARABIRIMI = card.text(stokcol::kParaBirimi);
    in.BIRIM = card.text(QStringLiteral("BIRIM"));
    in.DEPOKODU = card.text(QStringLiteral("DEPOKODU"));
    in.BIRIMCARPANI = card.number(stokcol::kBirimCarpani);
    in.IKINCIBIRIM = card.text(QStringLiteral("IKINCIBIRIM"));
    in.GRUPKODU = card.text(QStringLiteral("GRUPKODU"));
    in.URETICI = card.text(QStringLiteral("URETICI"));
    in.BARKODKODU = card.text(QStringLiteral("BARKODKODU"));
    in.MODEL = card.text(QStringLiteral("MODEL"));
    in.RENK = card.text(QStringLiteral("RENK"));
    in.OTV = card.number(QStringLiteral("OTV"));
    in.KDV = card.number(stokcol::kKdv);
    in.BIRIMAGIRLIK = card.number(QStringLiteral("BIRIMAGIRLIK"));
    in.STOKTURU = card.text(QStringLiteral("STOKTURU"));
    const bool shown = openWindow(request);
    // The entry recounts the card: the list as it was, with the new quantities and rows.
    if (shown && card.key > 0) {
        // The refresh can move the current record, so the card is found again by its key rather
        // than by row position. The key was copied before the window opened and does not change
        // with the dataset.
        try {
            dataset().refresh();
            dataset().locate(stokcol::kKayitNo, card.key);
        } catch (const DbError& e) {
            messages().error(e.message());
        }
        // Runs after a database error as well, so the tabs are brought in line with whatever
        // record the dataset then stands on.
        cardChanged();
    }
    return shown;
}

// Replaces captions by line position in two lists, one for the form and one for the menus. Each
// position is checked against the length of its list, so a short list leaves the remaining
// captions as they were. The controls must already be built.
void Tfrm_stok_girisi::applyForeignCaptions()
{
    if (!opensInLoginLanguage()) return;
    const shell::LoginContext& ctx = m_session.ctx;
    // The four classes do not derive from one another, so at most one cast succeeds; an object of
    // another class is left unchanged.
    const auto set = [](QObject* target, const QString& text) {
        if (auto* l = qobject_cast<QLabel*>(target)) l->setText(text);
        if (auto* b = qobject_cast<QAbstractButton*>(target)) b->setText(text);
        if (auto* g = qobject_cast<QGroupBox*>(target)) g->setTitle(text);
        if (auto* a = qobject_cast<QAction*>(target)) a->setText(text);
    };
    const QStringList lines = StockCardCaptions::lines(ctx);
    if (!lines.isEmpty()) {
        m_languageLines = lines;
        using C = StockCardCaptions;
        for (int line = 0; line < lines.size(); ++line) {
            const QString text = lines.at(line);
            // One line can serve twice: it is offered to the box label of its column and, inside
            // the tab range, also becomes a tab title.
            m_fields.setCaption(C::labelColumn(line), text);
            // Line kFirstTab names tab 0 and kFirstTab + 1 names tab 1. The count() test stops the
            // range early when the window has fewer tabs than kTabCount.
            if (line >= C::kFirstTab && line < C::kFirstTab + C::kTabCount &&
                line - C::kFirstTab < PageControl1->count())
                PageControl1->setTabText(line - C::kFirstTab, text);
        }
        // Captions the loop above does not set by column or tab. A line may appear more than once,
        // as kCurrency does for two labels, and an entry whose target is null is skipped.
        const QList<QPair<int, QObject*>> others = {{C::kCurrency, m_fields.label(QStringLiteral("PARABIRIMI2"))},
                                                    {C::kCurrency, m_fields.label(QStringLiteral("PARABIRIMI3"))},
                                                    {C::kDiscounts, m_fields.label(QStringLiteral("ALISISKONTOORANI"))},
                                                    {C::kAutoCode, CheckBox_otokod},
                                                    {C::kNetPrices, GroupBox_net},
                                                    {C::kShowPicture, ResmiGoster1},
                                                    {C::kHidePicture, ResmiGizle1},
                                                    {C::kAddPicture, ResmiEkleDuzenle1}};
        for (const auto& [line, target] : others)
            if (line < lines.size() && target) set(target, lines.at(line));
        setWindowTitle(StockCardCaptions::title(ctx));
    }
    // Read outside the block above, so the menus are still translated when the form has no lines.
    const QStringList menu = StockCardCaptions::menuLines(ctx);
    using C = StockCardCaptions;
    // A QMenu takes its title from its menuAction(), which lets menus and plain actions share one
    // list.
    const QList<QPair<int, QAction*>> items = {{C::kSave, Kaydet1},
                                               {C::kNew, Yeni1},
                                               {C::kDelete, Sil1},
                                               {C::kCancel, ptal1},
                                               {C::kChange, Degistir1},
                                               {C::kSearch, AramaMenu1->menuAction()},
                                               {C::kOther, Diger1->menuAction()},
                                               {C::kTools, Islemler1->menuAction()},
                                               {C::kClose, Kapat1},
                                               {C::kFindByName, MalzemeAdiAra1}};
    // Here the action is not tested for null, so each one listed must exist by now. With three
    // menu lines, only entries at positions 0 to 2 change.
    for (const auto& [line, action] : items)
        if (line < menu.size()) action->setText(menu.at(line));
}

}  // namespace nor::stock
