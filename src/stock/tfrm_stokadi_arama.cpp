/*
 * Lets the user find a stock card by name, narrow the list with six attribute boxes and see the
 * current card's warehouses and pending orders on two further tabs. Typing in a box or clicking
 * the best-seller label changes the list through m_stock, and listChanged() follows. The tabs
 * query only when they are selected, each into its own dataset, using the stock number of the
 * current record in t_stok(). These list and tab queries run inside guarded().
 */
#include "tfrm_stokadi_arama.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "messages.h"
#include "stockcard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::stock {

Tfrm_stokadi_arama::Tfrm_stokadi_arama(shell::Session& session, Messages& messages, QWidget* parent)
    : StockPickerWindow(session, messages, StockPickerKind::ByName, parent),
      m_warehouses(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_orders(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("frm_stokadi_arama"));
    // "Miktar Sor" stands before the first-fifty option on the picker's option row.
    auto* bar = findChild<QHBoxLayout*>(QStringLiteral("optionBar"));
    CheckBox2 = new QCheckBox(QStringLiteral("Miktar Sor"), this);
    // Inserting at the index of chk_ilk50 pushes that box one place right: if it stood at 2, the
    // new box takes 2 and it moves to 3. The base constructor must already have built the
    // "optionBar" row.
    bar->insertWidget(bar->indexOf(chk_ilk50), CheckBox2);

    auto* filterBar = new QWidget(this);
    auto* filterLayout = new QGridLayout(filterBar);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    // Each caption and box take two grid columns, so index 3 uses columns 6 and 7. textEdited
    // fires only for the user's typing, so setting a box from code does not run the filter.
    const auto edit = [&](const QString& caption, const QString& column, int index) {
        auto* e = new QLineEdit(filterBar);
        e->setObjectName(QStringLiteral("edt_") + column);
        filterLayout->addWidget(new QLabel(caption, filterBar), 0, index * 2);
        filterLayout->addWidget(e, 0, index * 2 + 1);
        connect(e, &QLineEdit::textEdited, this, [this] { filterChange(); });
        return e;
    };
    edt_stokturu = edit(QStringLiteral("Stok Türü"), QStringLiteral("stokturu"), 0);
    edt_marka = edit(QStringLiteral("Marka"), QStringLiteral("marka"), 1);
    edt_grupkodu = edit(QStringLiteral("Grup Kodu"), QStringLiteral("grupkodu"), 2);
    edt_renk = edit(QStringLiteral("Renk"), QStringLiteral("renk"), 3);
    edt_model = edit(QStringLiteral("Model"), QStringLiteral("model"), 4);
    edt_uretici = edit(QStringLiteral("Üretici"), QStringLiteral("uretici"), 5);
    // At the end of the filter row: on the search row the picker grew wider
    // than a 1280-pixel screen.
    Label8 = new QLabel(QStringLiteral("Çok Satana Göre Listeye"), filterBar);
    // The six pairs fill columns 0 to 11, which makes 12 the first free one.
    filterLayout->addWidget(Label8, 0, 12);
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter().
    Label8->installEventFilter(this);
    body()->insertWidget(0, filterBar);

    grid->setIncrementalSearch(true, stokcol::kMalzemeAdi);
    grid_depo = new DataGrid(this);
    grid_depo->setDataset(m_warehouses.get());
    grid_siparis = new DataGrid(this);
    grid_siparis->setDataset(m_orders.get());
    addTab(grid_depo, QStringLiteral("Depo Durumları"));
    addTab(grid_siparis, QStringLiteral("Bekleyen Siparişler "));
    // Tabs are recognised by their widget, not their index, so reordering them does not break the
    // loading.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == grid_depo) showWarehouses();
        if (PageControl1->widget(index) == grid_siparis) showPendingOrders();
    });
}

Tfrm_stokadi_arama::~Tfrm_stokadi_arama() = default;

// The values are matched by position: type, producer, colour, model, brand, group. This differs
// from the order of the boxes on screen, so keep it in step with StockFilters.
StockFilters Tfrm_stokadi_arama::filters() const
{
    return {edt_stokturu->text(), edt_uretici->text(), edt_renk->text(),
            edt_model->text(),    edt_marka->text(),   edt_grupkodu->text()};
}

shell::PickerSearch Tfrm_stokadi_arama::currentSearch() const
{
    // A typed search keeps the attribute filters but the type.
    shell::PickerSearch s = StockPickerWindow::currentSearch();
    s.filters = StockPickerQuery::searchFilters(filters());
    return s;
}

// An empty function means no question is asked. Otherwise askQuantity, when set, takes the place
// of the dialog. Cancelling the dialog gives "1"; an accepted text is returned as typed, without
// being checked as a number.
QuantityQuestion Tfrm_stokadi_arama::quantityQuestion()
{
    if (!CheckBox2->isChecked()) return {};
    if (askQuantity) return askQuantity;
    return [this](const RecordValues&) {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, QStringLiteral("Stok Mıktarı Giriniz"), kInputLabel,
                                                    QLineEdit::Normal, QStringLiteral("1"), &ok);
        return ok ? typed : QStringLiteral("1");
    };
}

// listChanged() runs only when filter() reports true.
void Tfrm_stokadi_arama::filterChange()
{
    guarded([this] {
        if (m_stock.filter(filters(), searchColumn())) listChanged();
    });
}

// Returning true ends the handling of the label's release here; other events go on to the base
// picker.
bool Tfrm_stokadi_arama::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) {
        Label8Click();
        return true;
    }
    return StockPickerWindow::eventFilter(watched, event);
}

void Tfrm_stokadi_arama::Label8Click()
{
    guarded([this] {
        m_stock.bestSellers();
        listChanged();
    });
    // Clicking a plain label does not move the focus, so it is given to the grid explicitly.
    grid->setFocus();
}

void Tfrm_stokadi_arama::showWarehouses()
{
    guarded([this] {
        // isOpen() and isEmpty() are tested before the field is read. No current card and a card
        // with a blank number both give an empty code, and then no query is run.
        const QString code = t_stok().isOpen() && !t_stok().isEmpty() ? t_stok().asString(stokcol::kStokNo) : QString();
        if (code.isEmpty()) return;
        StockPickerQuery::warehouses(m_session.ctx.aktifsirketkodu, code).openIn(*m_warehouses);
        grid_depo->setDataset(m_warehouses.get());
    });
}

void Tfrm_stokadi_arama::showPendingOrders()
{
    guarded([this] {
        // Without a current card the dataset is closed, so the orders of an earlier card do not
        // stay listed.
        if (!t_stok().isOpen() || t_stok().isEmpty()) {
            m_orders->close();
            return;
        }
        StockPickerQuery::pendingOrders(m_session.ctx.aktifsirketkodu, t_stok().asString(stokcol::kStokNo))
            .openIn(*m_orders);
        // Reads the remaining rows at once, before the grid is given the dataset.
        m_orders->fetchAll();
        grid_siparis->setDataset(m_orders.get());
    });
}

}  // namespace nor::stock
