/*
 * Wires the stock card's boxes, menus and grid to pickers, price arithmetic, searching, exports
 * and printing. The constructor runs build(), which adds the menu items, the print button and the
 * search box and then ties the form's boxes to their handlers. Boxes may be built later, so
 * wireBoxes() can run again: a property on each editor, ledgerButtons and m_wiredLists record what
 * is already tied. The pickers and the net prices write to a box only while isOpen() holds,
 * whereas the quick search needs the opposite, a locked record.
 */
#include "stockcardtools.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasettabletools.h"
#include "dberror.h"
#include "displayformat.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "layoutprint.h"
#include "ledgerpickers.h"
#include "messages.h"
#include "picklists.h"
#include "recordframe.h"
#include "reportoutputs.h"
#include "requests/orderrequests.h"
#include "requests/shellrequests.h"
#include "requests/stockrequests.h"
#include "stockcardledgerview.h"
#include "stockformfields.h"
#include "stocksheet.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stok_girisi.h"
#include "urlopener.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <vector>

namespace nor::stock {
namespace {

using shell::Right;

// Saving and restoring the movement grid's layout share this name, so a layout saved in the
// program folder is found again.
const QString kMovementLayoutFile = QStringLiteral("STOKHAREKETTABLOAYAR.ini");
// Serves as the placeholder and as a value hizliAra() refuses to search for, so the two uses have
// to stay the same text.
const QString kSearchHint = QStringLiteral("HIZLI ARAMA");

// The order matters: ExceleAktar1Click() formats the first five entries as prices, so a new price
// level has to stand before the discounts and the count there has to grow with it. hidePrices()
// uses the whole list.
const QStringList kSalePrices = {QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"),
                                 QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4"),
                                 QStringLiteral("SATISFIYATI5"), QStringLiteral("SATISISKONTOORANI"),
                                 QStringLiteral("SATISISK2"),    QStringLiteral("SATISISK3")};
// Laid out like kSalePrices, with five prices first, because the export cuts both lists at the
// same place.
const QStringList kPurchasePrices = {QStringLiteral("ALISFIYATI1"), QStringLiteral("ALISFIYATI2"),
                                     QStringLiteral("ALISFIYATI3"), QStringLiteral("ALISFIYATI4"),
                                     QStringLiteral("ALISFIYATI5"), QStringLiteral("ALISISKONTOORANI"),
                                     QStringLiteral("ALIMISK2"),    QStringLiteral("ALIMISK3")};

// A box whose double-click lists the stored values of a column, and the box
// the chosen value goes into. The long-description memo offers the short
// descriptions for the description box.
struct ValueBox {
    // The name the form knows the box by, and the key under which valueBox() finds the row.
    const char* box;
    // The column of the stok table whose distinct values are offered.
    const char* listed;
    // The field that takes the choice. It differs from `listed` where several boxes share one
    // stock of values: PARABIRIMI2 offers the values of PARABIRIMI but fills PARABIRIMI2.
    const char* written;
};
// A box needs a row here to react to a double-click. Names are looked up from the top and the
// first match wins, so a box name should appear once.
const ValueBox kValueBoxes[] = {
    {"MARKA", "MARKA", "MARKA"},
    {"GRUPKODU", "GRUPKODU", "GRUPKODU"},
    {"MODEL", "MODEL", "MODEL"},
    {"RENK", "RENK", "RENK"},
    {"URETICI", "URETICI", "URETICI"},
    {"ACIKLAMA", "ACIKLAMA", "ACIKLAMA"},
    {"STOKACIKLAMA", "ACIKLAMA", "ACIKLAMA"},
    {"DEPOKODU", "DEPOKODU", "DEPOKODU"},
    {"AMBALAJSEKLI", "AMBALAJSEKLI", "AMBALAJSEKLI"},
    {"DEPOLAMAYERI", "DEPOLAMAYERI", "DEPOLAMAYERI"},
    {"OZELKOD1", "OZELKOD1", "OZELKOD1"},
    {"OZELKOD2", "OZELKOD2", "OZELKOD2"},
    {"ALIMMUHASEBEKODU", "ALIMMUHASEBEKODU", "ALIMMUHASEBEKODU"},
    {"ALIMIADEMUHASEBEKODU", "ALIMIADEMUHASEBEKODU", "ALIMIADEMUHASEBEKODU"},
    {"ALIMKDVMUHASEBEKODU", "ALIMKDVMUHASEBEKODU", "ALIMKDVMUHASEBEKODU"},
    {"SATISMUHASEBEKODU", "SATISMUHASEBEKODU", "SATISMUHASEBEKODU"},
    {"SATISIADEMUHASEBEKODU", "SATISIADEMUHASEBEKODU", "SATISIADEMUHASEBEKODU"},
    {"SATISKDVMUHASEBEKODU", "SATISKDVMUHASEBEKODU", "SATISKDVMUHASEBEKODU"},
    {"MALZEMEADI", "MALZEMEADI", "MALZEMEADI"},
    {"BIRIM", "BIRIM", "BIRIM"},
    {"IKINCIBIRIM", "IKINCIBIRIM", "IKINCIBIRIM"},
    {"PARABIRIMI", "PARABIRIMI", "PARABIRIMI"},
    {"PARABIRIMI2", "PARABIRIMI", "PARABIRIMI2"},
    {"PARABIRIMI3", "PARABIRIMI", "PARABIRIMI3"},
    {"BIRIMCARPANI", "BIRIMCARPANI", "BIRIMCARPANI"},
    {"KDV", "KDV", "KDV"},
    {"STOKNO", "STOKNO", "STOKNO"},
    {"STOKTURU", "STOKTURU", "STOKTURU"},
};

// Compares names exactly, including case. The pointer leads into the static table and stays valid
// for the whole run; nullptr means the box has no value list.
const ValueBox* valueBox(const QString& box)
{
    for (const ValueBox& v : kValueBoxes)
        if (box == QLatin1String(v.box)) return &v;
    return nullptr;
}

// The box's own line edit (a list box's editor).
QWidget* editorOf(QWidget* box)
{
    // A double-click in an editable combo box reaches its inner line edit, not the combo, so the
    // event filter has to sit there. QComboBox has a line edit only while it is editable, which
    // wireBoxes() relies on.
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
    return box;
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 becomes "0,3", not
// "0,30000000000000004". Trailing zeros are dropped, so 12.50 becomes "12,5".
QString numberText(double value)
{
    // Every digit the arithmetic gives; the save stores it as typed.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The printed card and the datasets it reads.
struct SheetPrint : shell::LayoutPrint {
    // Held beside the report so that the rows it reads live as long as the print object.
    std::vector<std::unique_ptr<Dataset>> datasets;
};

}  // namespace

// Built once, on first use. A list's position is its identity: the menu items of build() pass it
// to editPickList(), and `column` names the box that takes the file.
const QList<StockCardTools::PickList>& StockCardTools::pickLists()
{
    static const QList<PickList> lists = [] {
        QStringList places = {QStringLiteral("RAF"), QStringLiteral("DOLAP"), QStringLiteral("Bahce"),
                              QStringLiteral("Arka Depo")};
        // Adds "1.Depo" to "25.Depo" after the four fixed places, 29 items in all.
        for (int i = 1; i <= 25; ++i) places << QStringLiteral("%1.Depo").arg(i);
        return QList<PickList>{
            {QStringLiteral("Marka"), QStringLiteral("MARKA.txt"), QStringLiteral("MARKA"), {}},
            {QStringLiteral("Üretici"), QStringLiteral("URETICI.txt"), QStringLiteral("URETICI"), {}},
            {QStringLiteral("Grup Kodu"), QStringLiteral("GRUPKODU.txt"), QStringLiteral("GRUPKODU"), {}},
            {QStringLiteral("Depolama Yeri"), QStringLiteral("DEPOYERI.txt"), QStringLiteral("DEPOLAMAYERI"), places},
            {QStringLiteral("Birim"),
             QStringLiteral("BIRIM.txt"),
             QStringLiteral("BIRIM"),
             {QStringLiteral("Adet"), QStringLiteral("Top"), QStringLiteral("Koli"), QStringLiteral("Pkt"),
              QStringLiteral("Trb"), QStringLiteral("ml"), QStringLiteral("gr"), QStringLiteral("Kg"),
              QStringLiteral("Lt"), QStringLiteral("m"), QStringLiteral("m2"), QStringLiteral("m3"),
              QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("sefer"), QStringLiteral("Mtül"),
              QStringLiteral("Boy")}},
            {QStringLiteral("Para Birimi"),
             QStringLiteral("PARABIRIMI.txt"),
             QStringLiteral("PARABIRIMI"),
             {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")}},
            {QStringLiteral("Özel Kod 1"), QStringLiteral("SOZELKOD1.txt"), QStringLiteral("OZELKOD1"), {}},
            {QStringLiteral("Özel Kod 2"), QStringLiteral("SOZELKOD2.txt"), QStringLiteral("OZELKOD2"), {}},
            {QStringLiteral("Model"), QStringLiteral("MODEL.txt"), QStringLiteral("MODEL"), {}},
            {QStringLiteral("Renk"), QStringLiteral("RENK.txt"), QStringLiteral("RENK"), {}},
        };
    }();
    return lists;
}

// Gives the column read, not the one written: "PARABIRIMI2" yields PARABIRIMI and "STOKACIKLAMA"
// yields ACIKLAMA.
QString StockCardTools::valueColumn(const QString& box)
{
    const ValueBox* v = valueBox(box);
    return v ? QString::fromLatin1(v->listed) : QString();
}

// These columns also stand in kValueBoxes, so an account box has two pickers: a double-click
// offers codes already stored on cards, the "..." button offers ledger accounts. pickLedger()
// refuses a column that is not listed here.
const QStringList& StockCardTools::ledgerAccountColumns()
{
    static const QStringList columns = {QStringLiteral("ALIMMUHASEBEKODU"),     QStringLiteral("SATISMUHASEBEKODU"),
                                        QStringLiteral("ALIMIADEMUHASEBEKODU"), QStringLiteral("SATISIADEMUHASEBEKODU"),
                                        QStringLiteral("ALIMKDVMUHASEBEKODU"),  QStringLiteral("SATISKDVMUHASEBEKODU")};
    return columns;
}

// The card has to have its fields and its Diger1 and Islemler1 menus before this runs, because
// build() uses them at once. The card is also the QObject parent.
StockCardTools::StockCardTools(Tfrm_stok_girisi& card, shell::Session& session, Messages& messages)
    : QObject(&card), m_card(card), m_session(session), m_messages(messages)
{
    // The pick lists of the built boxes are applied with their wiring.
    build();
}

StockCardTools::~StockCardTools() = default;

// Open for change means that the record is not locked. Pickers ask this just before they write.
bool StockCardTools::isOpen() const
{
    return !m_card.isRecordLocked();
}

void StockCardTools::build()
{
    StockFormFields& fields = m_card.fields();
    // With `this` as the context object, Qt drops the connection when the tools are destroyed, so
    // no slot runs on a dead object.
    const auto add = [this](QMenu* menu, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* other = m_card.Diger1;
    CoktanSecmeliDuzenle1 = other->addMenu(QStringLiteral("Çoktan Secmeli Düzenle"));
    // The index is captured by value because the loop variable is gone by the time an item is
    // clicked.
    for (int i = 0; i < pickLists().size(); ++i)
        add(CoktanSecmeliDuzenle1, pickLists().at(i).caption, [this, i] { editPickList(i); });
    CoktanSecmelileriGuncelle1 =
        add(other, QStringLiteral("Çoktan Secmelileri Güncelle"), [this] { applyPickLists(); });
    // Hands over the dataset itself together with the grid's header, while ExceleAktar1Click()
    // exports the rows the grid supplies.
    ExceleVeriTablosundanAt1 = add(other, QStringLiteral("Excele Veri Tablosundan At"), [this] {
        m_card.outputs().excelAktar2(m_card.dataset(), m_card.titleText(), m_card.cxGrid1->view()->horizontalHeader());
    });
    // Forwards to the action of this object name, looked up at each click. If no such child exists
    // the click does nothing, so renaming that action would silence this item.
    DisariyaVeriVer1 = add(other, QStringLiteral("Dışarıya Veri Ver"), [this] {
        if (auto* frameExport = m_card.findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
            frameExport->trigger();
    });
    TabloOzellikleriniAc1 =
        add(other, QStringLiteral("Tablo Özelliklerini Ac"), [this] { TabloOzellikleriniAc1Click(); });
    StokHareketTabloAyarlariniKaydet1 = add(other, QStringLiteral("Stok Hareket Tablo Ayarlarını Kaydet"),
                                            [this] { StokHareketTabloAyarlariniKaydet1Click(); });
    // The first flag stands for the sale prices, the second for the purchase prices.
    SatisFiyatlariniGizle1 = add(other, QStringLiteral("Satış Fiyatlarını Gize"), [this] { hidePrices(true, false); });
    AlimFiyatlariniGizle1 = add(other, QStringLiteral("Alım Fiyatlarını Gizle"), [this] { hidePrices(false, true); });
    TumFiyatlariGizle1 = add(other, QStringLiteral("Tüm Fiyatları Gizle"), [this] { hidePrices(true, true); });

    QMenu* tools = m_card.Islemler1;
    StokRaporlari1 = add(tools, QStringLiteral("Stok Raporları"), [this] { StokRaporlari1Click(); });
    m_card.linkWindow(StokRaporlari1, QStringLiteral("Tfrm_stokrapor"));
    BekleyenSiparisleri1 = add(tools, QStringLiteral("Bekleyen Siparişleri"), [this] { BekleyenSiparisleri1Click(); });
    m_card.linkWindow(BekleyenSiparisleri1, orders::PendingStockOrdersRequest::kWindowClass);
    StokKartiBas1 =
        add(m_card.Islemler1, QStringLiteral("Stok Kartı Bas (Resim ve Acıklamalı)"), [this] { StokKartiBas1Click(); });
    // Shares its slot with the menu item StokKartiBas1. The button and the search box get the card
    // as parent, but build() puts neither into a layout.
    btn_yazdir = new QPushButton(QStringLiteral("Stok Bilgisini Yazdır"), &m_card);
    btn_yazdir->setObjectName(QStringLiteral("btn_yazdir"));
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { StokKartiBas1Click(); });

    edt_hizliarama = new QLineEdit(&m_card);
    edt_hizliarama->setObjectName(QStringLiteral("edt_hizliarama"));
    edt_hizliarama->setPlaceholderText(kSearchHint);
    // With this policy the box's own actions form its right-click menu and replace the usual edit
    // menu.
    edt_hizliarama->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QList<std::pair<QString, StockCardService::QuickSearch>> searches = {
        {QStringLiteral("Stok Adından  Ara"), StockCardService::QuickSearch::Name},
        {QStringLiteral("Stok Kodundan Ara"), StockCardService::QuickSearch::Code},
        {QStringLiteral("Barkod Kodundan Ara"), StockCardService::QuickSearch::Barcode}};
    for (const auto& [caption, column] : searches) {
        auto* a = new QAction(caption, edt_hizliarama);
        // Before C++20 a lambda may not capture a structured binding, hence the plain copy.
        const StockCardService::QuickSearch c = column;
        // Choosing an item only switches the column; the search itself runs the next time the box
        // reports that editing is finished.
        connect(a, &QAction::triggered, this, [this, c] { setQuickSearchColumn(c); });
        edt_hizliarama->addAction(a);
    }
    // The signal comes on Enter as well as when the box loses the focus, so either one starts the
    // search.
    connect(edt_hizliarama, &QLineEdit::editingFinished, this, [this] { hizliAra(); });

    wireBoxes();

    // Connects line edits only: for a field that is absent or of another kind qobject_cast gives
    // null and the handler is left out.
    const auto onLeave = [this, &fields](const QString& column, std::function<void()> slot) {
        if (auto* e = qobject_cast<QLineEdit*>(fields.field(column)))
            connect(e, &QLineEdit::editingFinished, this, std::move(slot));
    };
    // Of the price levels and discounts, only the first price and the first discount of each side
    // recalculate the net price.
    onLeave(stokcol::kSatisFiyati1, [this] { updateNetPrice(true); });
    onLeave(QStringLiteral("SATISISKONTOORANI"), [this] { updateNetPrice(true); });
    onLeave(stokcol::kAlisFiyati1, [this] { updateNetPrice(false); });
    onLeave(QStringLiteral("ALISISKONTOORANI"), [this] { updateNetPrice(false); });
    // A new card's opening quantity is also what it has left.
    onLeave(QStringLiteral("STOKACILISMIKTARI"), [this, &fields] {
        // Only a new record copies the quantity; on a stored card the remaining quantity is left
        // as it is. Capturing `fields` by reference outlasts build() because it refers to the
        // card's own object.
        if (m_card.isNewRecord())
            fields.setText(QStringLiteral("KALANSTOKMIKTARI"), fields.text(QStringLiteral("STOKACILISMIKTARI")));
    });
}

// May be called as often as boxes are added: builtField() gives null for a box that does not exist
// yet, and boxes already tied are skipped.
void StockCardTools::wireBoxes()
{
    const StockFormFields& fields = m_card.fields();
    for (const ValueBox& v : kValueBoxes)
        if (QWidget* box = fields.builtField(QString::fromLatin1(v.box))) {
            QWidget* editor = editorOf(box);
            // The property doubles as the mark that this editor is done.
            if (editor->property("valueBox").isValid()) continue;
            // Stores the box name, not the column, because pickValue() looks the row up by box.
            // With the column, STOKACIKLAMA could not be told from ACIKLAMA.
            editor->setProperty("valueBox", QString::fromLatin1(v.box));
            editor->installEventFilter(this);
        }
    addLedgerButtons();
    applyPickLists(m_wiredLists);
}

// Moves each account box into a small holder with a "..." button beside it. A box that is not
// built, or not directly in a grid layout, is passed over and tried again on the next call, since
// only finished ones enter ledgerButtons.
void StockCardTools::addLedgerButtons()
{
    const StockFormFields& fields = m_card.fields();
    for (const QString& column : ledgerAccountColumns()) {
        QWidget* box = fields.builtField(column);
        if (ledgerButtons.contains(column)) continue;
        auto* grid = box ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
        if (!grid || grid->indexOf(box) < 0) continue;
        int row = 0, col = 0, rows = 1, cols = 1;
        // The cell and its span have to be read before the box leaves the grid; afterwards its
        // position is lost.
        grid->getItemPosition(grid->indexOf(box), &row, &col, &rows, &cols);
        grid->removeWidget(box);
        // The box and its "..." share the box's cell.
        auto* holder = new QWidget(box->parentWidget());
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        line->addWidget(box, 1);
        auto* button = new QPushButton(QStringLiteral("..."), holder);
        // Column ALIMMUHASEBEKODU gives the object name "btn_alimmuhasebekodu".
        button->setObjectName(QStringLiteral("btn_") + column.toLower());
        button->setFixedWidth(28);
        // In a dialog an auto-default button would be pressed by Enter while the user types in a
        // box.
        button->setAutoDefault(false);
        line->addWidget(button);
        grid->addWidget(holder, row, col, rows, cols);
        ledgerButtons.insert(column, button);
        connect(button, &QPushButton::clicked, this, [this, column] { pickLedger(column); });
    }
}

// Acts on editors that wireBoxes() marked. The double-click is consumed even when the picker is
// cancelled, so the line edit does not select a word as it normally would; other events pass
// through.
bool StockCardTools::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("valueBox").isValid()) {
        pickValue(watched->property("valueBox").toString());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Forgetting what was wired makes the overload read the files of all built boxes again, which is
// how edited files reach the form.
void StockCardTools::applyPickLists()
{
    m_wiredLists.clear();
    applyPickLists(m_wiredLists);
}

void StockCardTools::applyPickLists(QSet<QString>& applied)
{
    // The boxes built so far; the others take their files when they are built.
    QList<shell::picklists::Box> boxes;
    for (const PickList& list : pickLists())
        if (QWidget* box = m_card.fields().builtField(list.column); box && !applied.contains(list.column)) {
            boxes.append({box, list.file});
            // Marked before the files are read, so a later wireBoxes() does not load this box a
            // second time over its current items.
            applied.insert(list.column);
        }
    if (!boxes.isEmpty()) shell::picklists::apply(m_session.ctx.programyolu, boxes);
}

// Opens the file without touching the box; the edited items appear once applyPickLists() runs. An
// index outside pickLists() returns false.
bool StockCardTools::editPickList(int index)
{
    if (index < 0 || index >= pickLists().size()) return false;
    return shell::picklists::edit(
        m_session.ctx.programyolu, pickLists().at(index).file,
        openDocument ? openDocument : [](const QString& path) { return shell::openDocument(path); });
}

// `column` is really a box name from kValueBoxes. The lock is checked after the picker closes, so
// the values can be browsed on a locked card, and true is returned only when the box was filled.
bool StockCardTools::pickValue(const QString& column)
{
    const ValueBox* v = valueBox(column);
    if (!v) return false;
    const QString listed = QString::fromLatin1(v->listed);
    const std::optional<QString> value =
        pickDistinctValue ? pickDistinctValue(QStringLiteral("stok"), listed)
                          : shell::pickDistinctValue(m_session, m_messages, &m_card, QStringLiteral("stok"), listed);
    // A card that is not open for change keeps its values.
    if (!value || !isOpen()) return false;
    m_card.fields().setText(QString::fromLatin1(v->written), *value);
    return true;
}

// A set pickLedgerAccount replaces the program's picker completely: if it returns nothing, that
// counts as a cancel and the other is not tried. As in pickValue(), the lock is checked after
// choosing.
bool StockCardTools::pickLedger(const QString& column)
{
    if (!ledgerAccountColumns().contains(column)) return false;
    std::optional<QString> code;
    if (pickLedgerAccount) {
        code = pickLedgerAccount();
    } else if (const auto account = ledger::pickLedgerAccount(m_session, m_messages, &m_card)) {
        code = account->muhasebekodu;
    }
    if (!code || !isOpen()) return false;
    m_card.fields().setText(column, *code);
    return true;
}

// Parses the displayed texts, lets the service calculate, and writes the result with a decimal
// comma, so 90.5 appears as "90,5". On a locked card it does nothing, so leaving a box cannot
// alter the shown net price.
void StockCardTools::updateNetPrice(bool sales)
{
    if (!isOpen()) return;
    StockFormFields& fields = m_card.fields();
    const QString price = sales ? stokcol::kSatisFiyati1 : stokcol::kAlisFiyati1;
    const QString discount = sales ? QStringLiteral("SATISISKONTOORANI") : QStringLiteral("ALISISKONTOORANI");
    const double net = StockCardService::netPrice(displayformat::parseNumber(fields.text(price)),
                                                  displayformat::parseNumber(fields.text(discount)));
    fields.setText(sales ? QStringLiteral("SATISNETTUTAR") : QStringLiteral("ALISNETTUTAR"), numberText(net));
}

// Runs only on a locked record, since showing the hits replaces the listed cards and would pull
// them away from an edit in progress. An empty text is not filtered here and goes on to the
// service.
bool StockCardTools::hizliAra()
{
    const QString text = edt_hizliarama->text();
    if (!m_card.isRecordLocked() || text == kSearchHint) return false;
    m_card.showCards(StockCardService::quickSearch(m_card.context(), m_searchColumn, text));
    const bool found = m_card.dataset().isOpen() && !m_card.dataset().isEmpty();
    // Without a hit the focus returns to the box so the user can type another term.
    if (!found) edt_hizliarama->setFocus();
    return found;
}

// The display formats are set before the right is checked, so they change even when the export is
// then refused.
bool StockCardTools::ExceleAktar1Click()
{
    // The prices are exported, and shown from now on, with two decimals.
    m_pricesAsExported = true;
    // Takes the five price levels of each side, ten columns; the discounts behind them keep their
    // format.
    for (const QString& c : kSalePrices.mid(0, 5) + kPurchasePrices.mid(0, 5))
        m_card.dataset().setDisplayFormat(c, QStringLiteral("#.00"));
    m_card.dataset().setDisplayFormat(QStringLiteral("GUNCELLEMETARIHI"), QStringLiteral("DD.MM.YYYY"));
    if (!m_card.frame().require(Right::EKISLEMYAP)) return false;
    // An empty result from excelAktar counts as no export and gives false.
    return !m_card.outputs().excelAktar([this] { return m_card.cxGrid1->exportRows(); }, m_card.titleText()).isEmpty();
}

// Needs a current row, because the printed card is chosen by that row's stock code.
bool StockCardTools::StokKartiBas1Click()
{
    Dataset& cards = m_card.dataset();
    if (!cards.isOpen() || cards.isEmpty() || cards.currentRow() < 0) return false;
    const QString code = cards.asString(stokcol::kStokNo);
    // The builder captures `code` by reference, so it has to run before this method returns.
    return shell::showPrint<shell::LayoutPrint>(
        m_messages, m_card.outputs().preview, [this, &code]() -> std::unique_ptr<shell::LayoutPrint> {
            auto print = std::make_unique<SheetPrint>();
            Database& db = m_session.db;
            prepareStockSheet(print->report, print->datasets, db, db.defaultTransaction(),
                              m_session.ctx.aktifsirketkodu, m_session.ctx.programyolu, code);
            return print;
        });
}

// Without a program folder the path would be relative and the file would land in the current
// directory, hence the early return.
bool StockCardTools::StokHareketTabloAyarlariniKaydet1Click()
{
    if (m_session.ctx.programyolu.isEmpty()) return false;
    const QString path = QDir(m_session.ctx.programyolu).filePath(kMovementLayoutFile);
    // Starting without a file keeps settings of an earlier layout from carrying over into the new
    // one.
    QFile::remove(path);
    if (!m_card.ledger().cxGrid2()->saveLayout(path)) return false;
    m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
    return true;
}

void StockCardTools::restoreMovementLayout()
{
    const QString path = QDir(m_session.ctx.programyolu).filePath(kMovementLayoutFile);
    // A missing file leaves the grid as it is. The folder check matters because an empty folder
    // would make QDir search the current directory.
    if (!m_session.ctx.programyolu.isEmpty() && QFile::exists(path)) m_card.ledger().cxGrid2()->restoreLayout(path);
}

void StockCardTools::TabloOzellikleriniAc1Click()
{
    // Sorting and grouping then work on every row, not only those fetched.
    if (m_card.dataset().isOpen()) m_card.dataset().fetchAll();
    openTableTools(*m_card.ledger().cxGrid2());
}

// Both rights are required; lacking either one returns false before a window is requested.
bool StockCardTools::StokRaporlari1Click()
{
    if (!m_card.rights().has(Right::OZELYETKI1) || !m_card.rights().has(Right::OZELYETKI2)) return false;
    return m_card.openWindow(StockReportRequest{});
}

bool StockCardTools::BekleyenSiparisleri1Click()
{
    Dataset& cards = m_card.dataset();
    // Same condition as for printing: without a current row there is no stock code to put into the
    // request.
    if (!cards.isOpen() || cards.isEmpty() || cards.currentRow() < 0) return false;
    return m_card.openWindow(orders::PendingStockOrdersRequest{cards.asString(stokcol::kStokNo)});
}

// Hides the boxes and their labels but leaves their values alone. A column without a box or label
// is passed over, and nothing here shows them again.
void StockCardTools::hidePrices(bool sales, bool purchases)
{
    QStringList columns;
    if (sales) columns += kSalePrices;
    if (purchases) columns += kPurchasePrices;
    for (const QString& c : columns) {
        if (QWidget* box = m_card.fields().field(c)) box->hide();
        if (QLabel* label = m_card.fields().label(c)) label->hide();
    }
}

}  // namespace nor::stock
