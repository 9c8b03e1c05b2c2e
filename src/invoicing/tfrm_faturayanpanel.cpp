// The invoice window's side panel (stock and movement lists beside the
// lines, lines taken from them by a double click) and the lists of its
// lower tabs. Each is built, and each list read, when first shown.

#include "tfrm_fatura.h"
#include "vatbreakdown.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "invoiceline.h"
#include "messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace nor::invoicing {

namespace {

/// A list's statement read into its dataset; false (and said) on a database error.
bool readList(Dataset& list, const SideListStatement& statement, Messages& messages)
{
    try {
        // The list is closed before the statement is looked at, so one that lists nothing leaves
        // an empty grid instead of the rows read before. That case still counts as success.
        list.close();
        if (!statement.listed) return true;
        // The same dataset serves statements with different parameters, so those of the previous
        // statement are dropped before the new text is set.
        list.clearParams();
        list.setSql(statement.sql);
        list.setParams(statement.params);
        list.open();
    } catch (const DbError& e) {
        messages.error(e.message());
        return false;
    }
    return true;
}

}  // namespace

// Builds just the narrow toggle button, at position 0 of the row. PanelToggleClick later inserts
// the panel at position 1, which puts it between this button and the lines; a widget added in
// front of either would shift that order.
void Tfrm_fatura::buildSideControls(QBoxLayout* linesRow)
{
    btn_panel = new QPushButton(QStringLiteral(">"), this);
    btn_panel->setObjectName(QStringLiteral("btn_panel"));
    btn_panel->setToolTip(QStringLiteral("Stok Listesi"));
    btn_panel->setFixedWidth(18);
    btn_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Clicking the button takes no focus, so a field being typed in keeps it.
    btn_panel->setFocusPolicy(Qt::NoFocus);
    btn_panel->setAutoDefault(false);
    linesRow->insertWidget(0, btn_panel);
    connect(btn_panel, &QPushButton::clicked, this, [this] { PanelToggleClick(); });
}

// Gathers what the list statements depend on. It is built anew for each read, so a list follows
// the header and the current line at that moment rather than those at the time the panel was
// opened.
SideListContext Tfrm_fatura::sideContext() const
{
    const InvoiceHeader& h = m_ctl.header();
    SideListContext c;
    c.company = m_session.ctx.aktifsirketkodu;
    c.account = h.CARIKOD;
    const int line = currentLine();
    // With no current line, or one past the stored lines, stockCode stays empty.
    if (line >= 0 && line < m_ctl.invoice().lines.size()) c.stockCode = m_ctl.invoice().lines.at(line).STOKKODU;
    c.invoiceKind = edt_faturaturu->currentText();
    // Zero stands for no invoice; the header's KAYITNO is not used until there is one.
    c.invoiceKey = m_ctl.hasInvoice() ? h.KAYITNO : 0;
    c.open = m_ctl.isOpenForEntry();
    c.ownOnly = ownRecordsOnly();
    c.user = m_session.ctx.kullanici;
    c.vatOnly = m_ctl.parameter(27) == QLatin1String("1");
    return c;
}

// Closes the panel if it shows, otherwise builds it if needed and opens it. The first click builds
// the widgets, the second hides them, the third shows the same widgets again and reads the stock
// list afresh, whichever list was in view before. Hiding returns true; opening returns whether the
// list could be read.
bool Tfrm_fatura::PanelToggleClick()
{
    if (m_side && m_side->panel->isVisible()) {
        m_side->panel->hide();
        m_side->list->close();
        btn_panel->setText(QStringLiteral(">"));
        return true;
    }
    if (!m_side) {
        m_side = std::make_unique<SidePanel>();
        SidePanel& p = *m_side;
        p.panel = new QWidget(this);
        p.panel->setObjectName(QStringLiteral("Panel_yan"));
        p.panel->setMinimumWidth(320);
        auto* column = new QVBoxLayout(p.panel);
        column->setContentsMargins(0, 0, 0, 0);
        p.title = new QLabel(p.panel);
        p.title->setStyleSheet(QStringLiteral("font-weight: bold"));
        p.search = new QLineEdit(p.panel);
        p.search->setObjectName(QStringLiteral("edt_yanara"));
        p.search->setPlaceholderText(QStringLiteral("Stok Adı"));
        p.tabs = new QTabBar(p.panel);
        p.tabs->setObjectName(QStringLiteral("TabSet_yan"));
        p.tabs->setExpanding(false);
        // The tab's position is cast to SideList on a click, so the captions must come in the
        // order of that enum.
        for (const QString& caption : InvoiceSideLists::sideCaptions()) p.tabs->addTab(caption);
        p.list = std::make_unique<Dataset>(m_session.db, m_session.db.defaultTransaction());
        p.grid = new DataGrid(p.panel);
        p.grid->setObjectName(QStringLiteral("cxGrid_yan"));
        p.grid->setMessages(&messages());
        // The grid gets a bare pointer while m_side owns the dataset, so the dataset must not be
        // replaced without giving the grid the new one.
        p.grid->setDataset(p.list.get());
        column->addWidget(p.title);
        column->addWidget(p.search);
        column->addWidget(p.tabs);
        column->addWidget(p.grid, 1);
        m_linesRow->insertWidget(1, p.panel);
        // The click signal is used and not the one for a changed tab: showSideList sets the
        // current tab itself and would otherwise be called back. A click on the tab already in
        // view also reads its list again.
        connect(p.tabs, &QTabBar::tabBarClicked, this,
                [this](int index) { showSideList(static_cast<SideList>(index)); });
        connect(p.search, &QLineEdit::textChanged, this, [this](const QString& text) { sideSearchChanged(text); });
        connect(p.grid, &DataGrid::rowDoubleClicked, this, [this](int row) { sideListDblClick(row); });
    }
    m_side->panel->show();
    btn_panel->setText(QStringLiteral("<"));
    m_side->search->setFocus();
    return showSideList(SideList::Stok);
}

bool Tfrm_fatura::showSideList(SideList list)
{
    if (!m_side) return false;
    SidePanel& p = *m_side;
    const SideListStatement statement = InvoiceSideLists::side(list, sideContext());
    // The kind of list is kept because sideListDblClick decides by it how to read a row.
    p.shown = list;
    p.title->setText(statement.title);
    p.tabs->setCurrentIndex(static_cast<int>(list));
    const bool ok = readList(*p.list, statement, messages());
    // Each list starts at its first row and column.
    p.grid->view()->scrollToTop();
    p.grid->startAtFirstColumn();
    return ok;
}

// Reads the stocks matching the typed text. Clearing the box leaves the last result in the grid
// and returns false.
bool Tfrm_fatura::sideSearchChanged(const QString& text)
{
    if (!m_side || text.isEmpty()) return false;
    // The rows found are stock rows, so a double click must treat them as such even when a
    // movement list was in view before the search.
    m_side->shown = SideList::Stok;
    return readList(*m_side->list, InvoiceSideLists::search(text, m_session.ctx.aktifsirketkodu), messages());
}

// Turns the row into an invoice line and returns true only if one was added. This needs an invoice
// open for entry and a row inside the dataset; rows of lists other than the two handled below add
// nothing.
bool Tfrm_fatura::sideListDblClick(int datasetRow)
{
    if (!m_side || !m_ctl.hasInvoice() || !m_ctl.isOpenForEntry()) return false;
    Dataset& list = *m_side->list;
    if (datasetRow < 0 || datasetRow >= list.rowCount()) return false;
    list.setCurrentRow(datasetRow);
    bool added = false;
    if (m_side->shown == SideList::Stok) {
        // A line of the stock as its card gives it, at the price column chosen.
        added = m_ctl.addQuickProductLine(list.asString(QStringLiteral("STOKNO")));
    } else if (m_side->shown == SideList::SonFaturaHareketleri) {
        // The movement is copied field by field, with its own price, discount and VAT rate, so the
        // new line repeats the earlier sale instead of taking the card's present values. Fields
        // not named here keep the defaults of InvoiceLine.
        InvoiceLine from;
        const auto text = [&list](const char* field) { return list.asString(QString::fromLatin1(field)); };
        const auto number = [&list](const char* field) { return list.asDouble(QString::fromLatin1(field)); };
        from.STOKKODU = text("STOKKODU");
        from.STOKADI = text("STOKADI");
        from.MIKTAR = number("MIKTAR");
        from.BIRIM = text("BIRIM");
        from.BIRIMFIYATI = number("BIRIMFIYATI");
        from.TUTAR = number("TUTAR");
        from.KDVORANI = number("KDVORANI");
        from.PARABIRIMI = text("PARABIRIMI");
        from.IKINCIBIRIM = text("IKINCIBIRIM");
        from.BIRIMCARPANI = number("BIRIMCARPANI");
        from.ISKONTOORANI = number("ISKONTOORANI");
        from.GRUPKODU = text("GRUPKODU");
        from.URETICI = text("URETICI");
        from.MARKA = text("MARKA");
        added = m_ctl.addLineLike(from);
    }
    if (!added) return false;
    refresh();
    // The stock's balance, prices and name in the status bar.
    if (m_side->shown == SideList::Stok) statusBar->showMessage(m_ctl.lastStockTexts().join(QStringLiteral("   ")));
    return true;
}

// Adds empty pages; showTab fills one when it is first selected. m_tabPages maps the InvoiceTab
// number to its page, so the captions must follow the order of that enum.
void Tfrm_fatura::buildTabPages()
{
    const QStringList captions = InvoiceSideLists::tabCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(PageControl2);
        m_tabPages.insert(i, page);
        PageControl2->addTab(page, captions[i]);
    }
    // Connected after the pages are added, since adding the first page to an empty tab widget also
    // changes the current one and would read a list at once.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        // The page is looked up by its widget and not by position. A page that is not in the map
        // gives -1 and is ignored.
        const int tab = m_tabPages.key(PageControl2->widget(index), -1);
        if (tab >= 0) showTab(static_cast<InvoiceTab>(tab));
    });
}

// Builds the tab's grid at the first call and reads its list; later calls go straight to the
// reading.
bool Tfrm_fatura::showTab(InvoiceTab tab)
{
    const int index = static_cast<int>(tab);
    DataGrid* grid = m_tabGrids.value(index);
    if (!grid) {
        QWidget* page = m_tabPages.value(index);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        m_tabLists.push_back(std::make_unique<Dataset>(m_session.db, m_session.db.defaultTransaction()));
        grid = new DataGrid(page);
        grid->setObjectName(QStringLiteral("cxGridTab%1").arg(index));
        grid->setMessages(&messages());
        grid->setDataset(m_tabLists.back().get());
        // Datasets are stored in the order the tabs are first opened, so the position is kept on
        // the grid. If tab 3 is opened first and tab 1 second, their lists are at 0 and 1.
        grid->setProperty("listIndex", static_cast<int>(m_tabLists.size()) - 1);
        // The lines keep the window's height: a tab shows a few rows and scrolls.
        grid->setMaximumHeight(140);
        layout->addWidget(grid);
        m_tabGrids.insert(index, grid);
        if (tab == InvoiceTab::TumFaturalar) {
            connect(grid, &DataGrid::rowDoubleClicked, this, [this](int row) { TumFaturalarDblClick(row); });
            // The run of prints the boxes of "Yazdırma Ayarları" choose.
            BitBtn3 = new QPushButton(QStringLiteral("Seri Bas"), page);
            BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
            BitBtn3->setAutoDefault(false);
            layout->addWidget(BitBtn3, 0, Qt::AlignLeft);
            connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
        }
        if (tab == InvoiceTab::EkAciklamalar) {
            // The notes are written in the invoice's notes window; the list follows it.
            auto* notes = new QPushButton(QStringLiteral("Acıklama-Notlar"), page);
            notes->setObjectName(QStringLiteral("btn_aciklamalar"));
            notes->setAutoDefault(false);
            layout->addWidget(notes, 0, Qt::AlignLeft);
            connect(notes, &QPushButton::clicked, this, [this] {
                AcklamaNotlar1Click();
                showTab(InvoiceTab::EkAciklamalar);
            });
        }
    }
    Dataset& list = *m_tabLists.at(grid->property("listIndex").toInt());
    const SideListContext c = sideContext();
    // A stamp of what the list was read for, for example "120|A1|1" for invoice 120 of account A1
    // open for entry. refreshShownTab builds the same text and compares, so the two formats must
    // change together.
    grid->setProperty("readFor", QStringLiteral("%1|%2|%3").arg(c.invoiceKey).arg(c.account).arg(c.open));
    // "Tüm Faturalar" is read once while the window is open.
    if (tab == InvoiceTab::TumFaturalar && m_allInvoicesRead) return true;
    const bool ok = readList(list, InvoiceSideLists::tab(tab, c), messages());
    // The flag is set only by a successful read; after a database error the next visit to the tab
    // tries again.
    if (tab == InvoiceTab::TumFaturalar) m_allInvoicesRead = ok;
    // The VAT by rate as the invoice stores and prints it: after the header discount's share.
    if (ok && tab == InvoiceTab::KdvOranlari) {
        // The remaining rows are fetched first, so that the loop corrects the whole list and not
        // just the part already loaded.
        list.fetchAll();
        for (int row = 0; row < list.rowCount(); ++row) {
            list.setCurrentRow(row);
            const RateVat v =
                invoiceVatRow(m_ctl.header(), m_ctl.invoice().lines, list.asDouble(QStringLiteral("KDVORANI")),
                              list.asDouble(QStringLiteral("KDVTUTARI")), list.asDouble(QStringLiteral("NETTUTAR")));
            list.showStoredValues({{QStringLiteral("KDVTUTARI"), v.vat}, {QStringLiteral("NETTUTAR"), v.base}});
        }
        // The loop leaves the dataset on its last row.
        if (list.rowCount() > 0) list.setCurrentRow(0);
    }
    // Sums show as amounts.
    for (const char* field : {"KDVTUTARI", "NETTUTAR", "BURUTTUTAR", "TOPLAMTUTAR", "FIYAT", "TOPLAMBORC",
                              "TOPLAMALACAK", "BAKIYE", "GENELTOPLAM"})
        if (list.isOpen() && list.hasField(QString::fromLatin1(field)))
            list.setDisplayFormat(QString::fromLatin1(field), QStringLiteral("#,##0.00"));
    return ok;
}

void Tfrm_fatura::refreshShownTab()
{
    // The tab in view follows the invoice shown: another invoice, account or
    // state reads it again; the same one is left as read.
    const int tab = m_tabPages.key(PageControl2->currentWidget(), -1);
    // A page without a list, or one whose list was not built yet, has no grid here and needs no
    // reading.
    DataGrid* grid = m_tabGrids.value(tab);
    if (!grid || static_cast<InvoiceTab>(tab) == InvoiceTab::TumFaturalar) return;
    const SideListContext c = sideContext();
    if (grid->property("readFor").toString() != QStringLiteral("%1|%2|%3").arg(c.invoiceKey).arg(c.account).arg(c.open))
        showTab(static_cast<InvoiceTab>(tab));
}

bool Tfrm_fatura::TumFaturalarDblClick(int datasetRow)
{
    // Only a locked window moves to another invoice.
    DataGrid* grid = tabGrid(InvoiceTab::TumFaturalar);
    if (!grid || m_ctl.isOpenForEntry()) return false;
    Dataset& list = *m_tabLists.at(grid->property("listIndex").toInt());
    if (datasetRow < 0 || datasetRow >= list.rowCount()) return false;
    list.setCurrentRow(datasetRow);
    // The key is taken before openInvoice moves the window. If that call refuses, the tab with the
    // list stays in view.
    const qint64 key = list.asInteger(QStringLiteral("KAYITNO"));
    if (!openInvoice(key)) return false;
    PageControl1->setCurrentWidget(TabSheet1);
    return true;
}

}  // namespace nor::invoicing
