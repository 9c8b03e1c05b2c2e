/*
 * Shows the stock movements of one card on three tabs: the ledger rows, the warehouse totals and
 * the monthly charts. showCard() is the entry point: it stores the card's code, which the reads
 * use, fills the total labels and refreshes the visible ledger grids. The ledger is shown either
 * as separate in and out grids or, after setCombined(true), as one grid inside the in panel.
 * Warehouse rows and charts are read only when their tab is shown. Deleting a row, opening a
 * document and opening the list are left to callbacks set by the owner.
 */
#include "stockcardledgerview.h"

#include "barchart.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "logincontext.h"
#include "messages.h"
#include "stockvocabulary.h"

#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::stock {
namespace {

// The ledger columns the in and out grids show, with their headings. The
// unit prices, amounts and VAT are in the row's document currency ("EVRAK
// P.B"); "P.B" is the currency of the card's price the line was priced at.
const QList<std::pair<const char*, const char*>> kColumns = {{"EVRAKNO", "Evrak No"},
                                                             {"ISLEMCINSI", "İ / F"},
                                                             {"ISLEMTARIHI", "İşl.Tarihi"},
                                                             {"CARIKODU", "Cari Kodu"},
                                                             {"FIRMAADI", "Cari Unvan"},
                                                             {"%MIKTAR", "Miktar"},
                                                             {"PARABIRIMI", "P.B"},
                                                             {"DOVIZKURU", "Döviz Kuru"},
                                                             {"%BIRIMFIYAT", "Birim Fiyat"},
                                                             {"%TUTAR", "Tutar"},
                                                             {"EVRAKPARABIRIMI", "EVRAK P.B"},
                                                             {"ISKONTOORANI", "İsk %"},
                                                             {"ISKONTOTUTARI", "İsk Tutarı"},
                                                             {"KDVORANI", "Kdv %"},
                                                             {"KDVTUTARI", "Kdv Tutarı"},
                                                             {"MIKTAR2", "2.Miktar"},
                                                             {"IKINCIBIRIM", "2.Birim"},
                                                             {"ACIKLAMA", "Açıklama"},
                                                             {"MARKA", "Marka"},
                                                             {"GRUPKODU", "Grup Kodu"},
                                                             {"URETICI", "Üretici"},
                                                             {"OZELALAN", "Özel Alan"},
                                                             {"DEPOKODU", "Depo"},
                                                             {"MODEL", "Model"},
                                                             {"RENK", "Renk"}};

// The combined grid's headings of the ledger's purchase, profit and due columns.
const QList<std::pair<const char*, const char*>> kLedgerHeadings = {{"ALISISKONTOOARANI", "ALIS ISK %"},
                                                                    {"ALISBIRIMFIYATI", "A.BIRIM F."},
                                                                    {"ALISDOVIZKURU", "A.D.KURU"},
                                                                    {"ALISTOPLAMTUTARI", "A.TOPLAM"},
                                                                    {"KARTUTARI", "KAR"},
                                                                    {"KARORANI", "KAR%"},
                                                                    {"ALISVADEGUN", "ALIS VADE"},
                                                                    {"SATISVADEGUN", "SATIS VADE"},
                                                                    {"VADEGUNFARKI", "VADE"},
                                                                    {"GUNVADEORANI", "VADE%"},
                                                                    {"ALIMVADETARIHI", "ALIM V.TARIH"},
                                                                    {"VADELITUTAR", "V.TUTAR"}};

// The combined grid's cells of a side with a positive value take that side's colour.
const QColor kInColour(192, 220, 192);   // money green
// Used by the colour rules in cxGrid2(), which also check the row's direction.
const QColor kOutColour(252, 226, 228);  // light pink

// Title and value name of each chart. The order must match the one in which showAnalysis() fills
// m_bars, because rebuildCharts() pairs them by index.
const std::pair<const char*, const char*> kCharts[3] = {{"Aylara Göre Satış TUTAR", "TGENEL"},
                                                        {"Aylara Göre Alım MIKTAR", "TMIKTAR"},
                                                        {"Aylara Göre Satış MIKTAR", "TMIKTAR"}};

}  // namespace

// All four datasets use the database's default transaction, the same one the ledger queries are
// given later. They are created in the initialiser list because buildPanel() attaches m_in and
// m_out to their grids in the body. Nothing is queried here; the first rows arrive with
// showCard().
StockCardLedgerView::StockCardLedgerView(shell::Session& session, Messages& messages, QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_messages(messages),
      m_in(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_out(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_warehouses(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_all(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("StockCardLedgerView"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // Must exist before buildPanel() runs, which uses it as the parent of each panel.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl2"));
    box->addWidget(tabs);
    QTabWidget* cardTabs = tabs;
    auto* movements = new QWidget(tabs);
    auto* row = new QHBoxLayout(movements);
    row->setContentsMargins(0, 0, 0, 0);
    // The second argument is filled by reference, so DBGrid2 and DBGrid3 are valid only after
    // these calls and get their object names afterwards.
    Panel5 = buildPanel(Direction::In, DBGrid2);
    Panel6 = buildPanel(Direction::Out, DBGrid3);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel6->setObjectName(QStringLiteral("Panel6"));
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    row->addWidget(Panel5);
    row->addWidget(Panel6);
    tabs->addTab(movements, QStringLiteral("Stok Hareketleri"));

    depoDurumu = new QWidget(cardTabs);
    depoDurumu->setObjectName(QStringLiteral("depoDurumu"));
    auto* depo = new QGridLayout(depoDurumu);
    // Adds one row, caption on the left and value on the right, and returns the value label, whose
    // text showCard() sets.
    const auto total = [this, depo](int line, const QString& caption) {
        auto* l = new QLabel(depoDurumu);
        depo->addWidget(new QLabel(caption, depoDurumu), line, 0);
        depo->addWidget(l, line, 1);
        return l;
    };
    lbl_toplamgiris = total(0, QStringLiteral("Toplam Giriş Miktarı"));
    lbl_toplamcikis = total(1, QStringLiteral("Toplam Çıkış Miktarı"));
    lbl_kalan = total(2, QStringLiteral("Kalan Stok Miktarı"));
    lbl_bekleyen = total(3, QStringLiteral("Bekleyen Sipariş Miktarı"));
    // Column 2 is where warehouseGrid() later puts its grid; the stretch gives it the spare width
    // instead of the labels.
    depo->setColumnStretch(2, 1);
    cardTabs->addTab(depoDurumu, QStringLiteral("Depo Durumu"));

    analiz = new QWidget(cardTabs);
    analiz->setObjectName(QStringLiteral("analiz"));
    // Installs itself as the layout of analiz; rebuildCharts() fetches it from there to add the
    // charts.
    new QHBoxLayout(analiz);
    cardTabs->addTab(analiz, QStringLiteral("Analiz"));
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged and would reach this handler during construction. Pages are compared by
    // widget and not by index, so reordering the tabs does no harm.
    connect(cardTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs->widget(index) == analiz) showAnalysis();
        if (tabs->widget(index) == depoDurumu) {
            warehouseGrid();
            readWarehouses();
        }
    });
}

StockCardLedgerView::~StockCardLedgerView() = default;

// The one place that ties a direction to its dataset; the grids and the context menu both go
// through it.
Dataset& StockCardLedgerView::rows(Direction side)
{
    return side == Direction::In ? *m_in : *m_out;
}

// Creates the combined grid on first use and returns the same one afterwards. It sits in Panel5,
// below the in grid, so Panel5 has to stay visible in combined mode.
DataGrid* StockCardLedgerView::cxGrid2()
{
    if (m_combinedGrid) return m_combinedGrid;
    m_combinedGrid = new DataGrid(Panel5);
    m_combinedGrid->setObjectName(QStringLiteral("cxGrid2"));
    m_combinedGrid->setMessages(&m_messages);
    m_combinedGrid->setDataset(m_all.get());
    m_combinedGrid->setEmptyText(QStringLiteral("Hiç Hareket Görmemiş."));
    // Follows the current mode, so asking for the grid while the side grids are in use does not
    // make it appear.
    m_combinedGrid->setVisible(m_combined);
    Panel5->layout()->addWidget(m_combinedGrid);
    // Every ledger column: the shared ones under the side grids' headings, both sides' amounts by side.
    for (const auto& [field, caption] : kColumns) {
        const QString f = QString::fromLatin1(field);
        // Entries with "%" stand for two real columns, one per side, and a shared heading such as
        // "Miktar" would not tell them apart here.
        if (!f.startsWith(QLatin1Char('%'))) m_combinedGrid->setCaption(f, QString::fromUtf8(caption));
    }
    for (const auto& [field, caption] : kLedgerHeadings)
        m_combinedGrid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    // The full names are listed because the in side's price column is spelled GIRISIBIRIMFIYAT and
    // does not follow the pattern of the others.
    for (const char* field :
         {"GIRISMIKTAR", "GIRISIBIRIMFIYAT", "GIRISTUTAR", "CIKISMIKTAR", "CIKISBIRIMFIYAT", "CIKISTUTAR"}) {
        const bool in = field[0] == 'G';
        // Captures the flag by value, since the rule runs long after this loop has ended.
        m_combinedGrid->addColourRule(QString::fromLatin1(field), [this, in](const QVariant& value, int row) {
            CellColours c;
            const QString side = m_all->value(row, m_all->fieldIndex(QStringLiteral("ISLEMTURU"))).toString();
            // Both conditions are needed: on an out row a positive CIKISMIKTAR turns pink, while a
            // positive GIRISMIKTAR on the same row stays plain. Zero, negative and empty values
            // also keep the default colours.
            if (value.toDouble() > 0 && side == directionText(in ? Direction::In : Direction::Out))
                c.background = in ? kInColour : kOutColour;
            return c;
        });
    }
    return m_combinedGrid;
}

// Built on first use like cxGrid2(), either by opening the tab or by a caller that asks for it.
DataGrid* StockCardLedgerView::warehouseGrid()
{
    if (m_warehouseGrid) return m_warehouseGrid;
    m_warehouseGrid = new DataGrid(depoDurumu);
    m_warehouseGrid->setObjectName(QStringLiteral("cxGridDepo"));
    m_warehouseGrid->setMessages(&m_messages);
    m_warehouseGrid->setDataset(m_warehouses.get());
    m_warehouseGrid->setCaption(QStringLiteral("DEPO"), QStringLiteral("Depo"));
    m_warehouseGrid->setCaption(QStringLiteral("GIRIS"), QStringLiteral("Giriş"));
    m_warehouseGrid->setCaption(QStringLiteral("CIKIS"), QStringLiteral("Çıkış"));
    m_warehouseGrid->setCaption(QStringLiteral("KALAN"), QStringLiteral("Kalan"));
    // Row 0, column 2, five rows high, so the grid stands beside all four total lines. The cast
    // holds because the constructor gives depoDurumu a QGridLayout.
    static_cast<QGridLayout*>(depoDurumu->layout())->addWidget(m_warehouseGrid, 0, 2, 5, 1);
    return m_warehouseGrid;
}

// Lets a caller get the rows without the tab having been opened; it reads them first if the
// current card's are not loaded yet.
Dataset& StockCardLedgerView::warehouseRows()
{
    readWarehouses();
    return *m_warehouses;
}

// Reads at most once per card. showCard() clears the flag, and the tab handler and warehouseRows()
// may call this as often as they like.
void StockCardLedgerView::readWarehouses()
{
    if (m_warehousesRead) return;
    // Set before the query, so a read that fails is not tried again each time the tab is opened,
    // only after the next showCard().
    m_warehousesRead = true;
    runReportingErrors(m_messages, [&] {
        const StockCardMovements ledger(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
        ledger.warehouseRows(m_code).openIn(*m_warehouses);
        m_warehouses->fetchAll();
    });
}

// Builds one side of the ledger: heading, grid and context menu. The grid is handed back through
// the reference parameter, the panel as the result.
QWidget* StockCardLedgerView::buildPanel(Direction side, DataGrid*& grid)
{
    auto* panel = new QWidget(tabs);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    const bool in = side == Direction::In;
    box->addWidget(new QLabel(in ? QStringLiteral("Stok Girişleri") : QStringLiteral("Stok Çıkışları"), panel));
    grid = new DataGrid(panel);
    grid->setMessages(&m_messages);
    grid->setDataset(&rows(side));
    box->addWidget(grid);
    QStringList visible;
    const QString prefix = in ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS");
    for (const auto& [field, caption] : kColumns) {
        QString f = QString::fromLatin1(field);
        // The quantity, price and amount columns of the grid's own side.
        if (f.startsWith(QLatin1Char('%'))) {
            // Replaces the "%" with the side's prefix: "%MIKTAR" becomes GIRISMIKTAR on the in
            // side and CIKISMIKTAR on the out side.
            f = prefix + f.mid(1);
            // The in side's unit price column has an extra "I" in its name, so the composed
            // GIRISBIRIMFIYAT must be swapped for it. The out side needs no such step.
            if (in && f == QLatin1String("GIRISBIRIMFIYAT")) f = QStringLiteral("GIRISIBIRIMFIYAT");
        }
        visible << f;
        grid->setCaption(f, QString::fromUtf8(caption));
    }
    grid->setVisibleColumns(visible);
    QTableView* view = grid->view();
    // With this policy Qt builds the context menu from the view's own actions, in the order they
    // are added below.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto action = [this, view](const QString& text, std::function<void()> slot) {
        auto* a = new QAction(text, view);
        connect(a, &QAction::triggered, this, std::move(slot));
        view->addAction(a);
        return a;
    };
    action(QStringLiteral("Sil"), [this, side] {
        Dataset& ds = rows(side);
        // The menu can open over an empty grid or one without a current row, and then there is no
        // key to read.
        if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return;
        // Only the key is passed on; the row is not removed here, and the grid shows the change
        // after the next refreshRows(). Without a callback the command does nothing.
        if (deleteRow) deleteRow(side, ds.value(QStringLiteral("KAYIT_NO")).toLongLong());
    });
    // Passes the side alone, so the receiver has to take the current row from rows(side).
    action(QStringLiteral("İşlem Kaydına Git"), [this, side] {
        if (goToDocument) goToDocument(side);
    });
    action(QStringLiteral("Gizle"), [this, side] { hidePanel(side); });
    connect(grid, &DataGrid::rowDoubleClicked, this, [this, side](int) {
        if (openList) openList(side);
    });
    return panel;
}

// Switches between the two side grids and the single combined one. In combined mode Panel5 remains
// as the host, with its own grid and heading hidden, and Panel6 goes away whole.
void StockCardLedgerView::setCombined(bool on)
{
    if (on == m_combined) return;
    // Must be set before cxGrid2() and refreshRows() are called, as both read it.
    m_combined = on;
    DBGrid2->setVisible(!on);
    // The heading is a direct child of Panel5, and findChild prefers direct children to labels
    // deeper inside the grids.
    Panel5->findChild<QLabel*>()->setVisible(!on);
    Panel6->setVisible(!on);
    if (on)
        cxGrid2()->show();
    else if (m_combinedGrid)
        m_combinedGrid->hide();
    // refreshRows() loads only the mode in use, so the grid now shown may still hold the rows of
    // an earlier card. Before the first card there is nothing to load and no query is run.
    if (!m_code.isEmpty() || m_all->isOpen()) refreshRows();
}

// Reads the rows of m_code for the current mode only: one query in combined mode, two otherwise.
void StockCardLedgerView::refreshRows()
{
    runReportingErrors(m_messages, [&] {
        const StockCardMovements ledger(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
        if (m_combined) {
            m_all->close();
            ledger.allRows(m_code).openIn(*m_all);
        } else {
            ledger.rows(m_code, Direction::In).openIn(*m_in);
            ledger.rows(m_code, Direction::Out).openIn(*m_out);
        }
    });
}

// The totals come from the card's own columns and are not summed from the ledger rows, so the
// caller must pass current values.
void StockCardLedgerView::showCard(const QString& code, const QVariantHash& cardTotals)
{
    m_code = code;
    const auto number = [&cardTotals](const char* column) {
        return displayformat::formatNumber(cardTotals.value(QString::fromLatin1(column)).toDouble(),
                                           QStringLiteral("#,##0.00"));
    };
    lbl_toplamgiris->setText(number("TOPLAMGIRISMIKTARI"));
    lbl_toplamcikis->setText(number("TOPLAMCIKISMIKTARI"));
    lbl_kalan->setText(number("KALANSTOKMIKTARI"));
    lbl_bekleyen->setText(number("BEKLEYENSIPARIMIKTARI"));
    refreshRows();
    // The warehouses of the card are read when their tab shows them.
    m_warehousesRead = false;
    // Must follow the reset of the flag, or readWarehouses() would return at once and leave the
    // previous card's rows. If another tab is open, the read waits until this one is selected.
    if (tabs->currentWidget() == depoDurumu) readWarehouses();
    if (tabs->currentWidget() == analiz) showAnalysis();
}

// Reads the monthly totals anew on each call and redraws the charts. It runs when the tab is
// selected and when the card changes while the tab is open.
void StockCardLedgerView::showAnalysis()
{
    // Cleared first and filled only after both queries have succeeded, so a failure leaves empty
    // charts and not those of the previous card.
    m_bars.clear();
    if (m_code.isEmpty()) {
        rebuildCharts();
        return;
    }
    runReportingErrors(m_messages, [&] {
        StockCardMovements ledger(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
        const QList<MonthTotals> sales = ledger.monthly(m_code, Direction::Out);
        const QList<MonthTotals> purchases = ledger.monthly(m_code, Direction::In);
        QList<std::pair<int, double>> salesAmount, purchaseQuantity, salesQuantity;
        for (const MonthTotals& m : sales) {
            // One pass over the out rows feeds two charts, amount and quantity; the in rows feed
            // only a quantity chart.
            salesAmount.append({m.AYLAR, m.TGENEL});
            salesQuantity.append({m.AYLAR, m.TMIKTAR});
        }
        for (const MonthTotals& m : purchases) purchaseQuantity.append({m.AYLAR, m.TMIKTAR});
        // Same order as kCharts: sales amount, purchase quantity, sales quantity.
        m_bars = {salesAmount, purchaseQuantity, salesQuantity};
    });
    rebuildCharts();
}

void StockCardLedgerView::rebuildCharts()
{
    // Deleting the box also deletes its child widgets and takes it out of the layout, so charts do
    // not pile up. On the first call the pointer has nothing to delete.
    delete m_chartBox;
    m_chartBox = new QWidget(analiz);
    auto* row = new QHBoxLayout(m_chartBox);
    for (int i = 0; i < 3; ++i) {
        auto* set = new QBarSet(QString::fromLatin1(kCharts[i].second));
        QStringList months;
        // After an empty code or a failed read m_bars has no entries, and the three charts are
        // still drawn, without bars.
        if (i < m_bars.size())
            for (const auto& [month, value] : m_bars.at(i)) {
                // Label and value are added together, so each bar keeps its own month. Gaps are
                // not filled here: totals for months 1 and 3 alone give two neighbouring bars
                // labelled "1" and "3".
                months << QString::number(month);
                *set << value;
            }
        QChartView* view = barChart(QString::fromUtf8(kCharts[i].first), set, months, m_chartBox);
        view->setObjectName(QStringLiteral("chart%1").arg(i));
        view->setMinimumHeight(240);
        row->addWidget(view);
    }
    analiz->layout()->addWidget(m_chartBox);
}

// Hides one side and gives its room to the other. When both are hidden the whole view hides as
// well; in combined mode Panel6 is already hidden, so hiding Panel5 is enough for that.
void StockCardLedgerView::hidePanel(Direction side)
{
    (side == Direction::In ? Panel5 : Panel6)->hide();
    // isHidden() asks whether the panel itself was hidden. isVisible() would also be false for a
    // panel on a tab that is not in front, and the view could vanish too early.
    if (Panel5->isHidden() && Panel6->isHidden()) hide();
}

// Hides the panels as well as the view, so showing the view again does not bring them back by
// itself.
void StockCardLedgerView::hideBoth()
{
    Panel5->hide();
    Panel6->hide();
    hide();
}

}  // namespace nor::stock
