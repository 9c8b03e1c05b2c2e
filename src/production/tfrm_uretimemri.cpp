/*
 * Runs the production order window: a header edited in boxes on two inner pages, its lines in
 * DBGrid1, and four list tabs that share one order grid. Header values are read with
 * shownValues(), passed with m_lines to ProductionOrders for planning, copying or saving, and
 * shown again with fill() and showLines(). listStatement() filters by m_page, so m_page must be
 * set before openList(). m_filling and m_turning keep the window's own grid writes and tab turns
 * from being taken for user input. Changing an order needs an open record, changing the list a
 * locked one.
 */
#include "tfrm_uretimemri.h"

#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "documentlinegrid.h"
#include "fieldkind.h"
#include "headerform.h"
#include "messages.h"
#include "orderpicker.h"
#include "pickerwindow.h"
#include "productionreports.h"
#include "recipebook.h"
#include "recipepicker.h"
#include "requests/productionrequests.h"
#include "tfrm_stokadi_arama.h"
#include "windowbutton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::production {

using columns::ColumnType;
using columns::RecordValues;
using shell::RecordOutcome;
using BoxProduction = HeaderForm::Box;

namespace {

const QString kNewStatusProduction = QStringLiteral("YENİ KAYIT ... BİLGİLERİ GİRİP SONRA KAYDETE BASINIZ. ");
const QString kChangeStatusProduction =
    QStringLiteral("ŞİMDİ KAYDI DEĞİŞTİRME-DÜZENLEME İŞLEMİ YAPABİLİRSİNİZ.SONRA KAYDETE BASINIZ");
const QString kSaveQuestionProduction = QStringLiteral("Bu Üretim Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString kFinishFirst = QStringLiteral("Öncelikle Yeni veya Kayit Düzenleme-Değiştirme işlemini Tamamlayınız ");

// The line columns the planning computes; the user types into the others.
bool lineEditableProduction(const QString& column)
{
    static const QStringList computed{QStringLiteral("ISTENENMIKTAR"), QStringLiteral("STOKKARSILANANMIKTAR"),
                                      QStringLiteral("EKSIKMIKTAR"), QStringLiteral("SONUCMIKTARI"),
                                      QStringLiteral("FIRETOPLAMI")};
    // A name not in the list counts as editable, so a new computed column must be added above or
    // showLines() will open its cells. BIRIMMIKTARI gives true, EKSIKMIKTAR false.
    return !computed.contains(column);
}

// The statuses the pages list, in their order: the order's own page and "Tüm Üretim Emirleri" list
// every order.
const QStringList& pageStatuses()
{
    // The index is the tab index of PageControl1, so this order must match the addTab() calls in
    // the constructor: tab 3, "Tamamlanan Emirler", takes kCompleted. The size, five, is also the
    // upper bound that showPage() checks.
    static const QStringList s{QString(), QString(), ProductionOrders::kInProduction, ProductionOrders::kCompleted,
                               ProductionOrders::kAwaitingApproval};
    return s;
}

/// The place of the line navigator, under the line grid.
const QString kLineBar = QStringLiteral("pnl_satirgezinti");

}  // namespace

// Static, as the constructor hands the result to the base class before this window's members
// exist. Widgets are therefore referred to by name.
shell::ModuleWindowDefinition Tfrm_uretimemri::windowDefinition()
{
    shell::ModuleWindowDefinition d = moduleDefinition(QStringLiteral("uretimemri"), QStringLiteral("Üretim Emri"));
    d.texts.saved = ProductionOrders::kSaved;
    d.texts.deleteQuestion =
        QStringLiteral("Bu Üretim Emrini Satırları ve Stok Hareketleriyle Birlikte Silmek İstiyormusunuz ? ");
    const QString table = QStringLiteral("uretimemri");
    const QString tools = QStringLiteral("İşlemler");
    // Two navigators: one for the orders and one for the lines, tied to DBGrid1 and placed on the
    // bar named kLineBar. The constructor gives that same name to the widget under the grid; the
    // two must stay equal.
    d.shared = {shell::shared::navigator({}), shell::shared::navigator(kLineBar, QStringLiteral("DBGrid1")),
                shell::shared::quickMenu({}),
                shell::shared::reporting().inMenu(tools).withKey({}).withRight(shell::kNoRight),
                shell::shared::fileManagement().inMenu(tools).withRight(shell::kNoRight)};
    // One name serves as both the box and the column of the table whose values are offered, so an
    // entry here must be spelled like the box added in the constructor.
    for (const char* column :
         {"URETIMACIKLAMA", "URUNTURU", "URETIMASAMASI", "SONUC", "URETIMEMRIVEREN", "URETIMSORUMLUSU", "URETIMEYERI",
          "URETIMTURU", "URETIMGRUPKODU", "URETIMOZELKOD", "MAKINAADI", "ACIKLAMA", "BIRIM"})
        d.shared << shell::shared::valuePicker(QLatin1String(column), table, QLatin1String(column));
    return d;
}

Tfrm_uretimemri::Tfrm_uretimemri(shell::Session& session, Messages& messages, QWidget* parent)
    : ProductionWindow(session, messages, windowDefinition(), ProductionOrders::headers(), parent)
{
    setObjectName(QStringLiteral("Tfrm_uretimemri"));
    m_notes = Notes{QStringLiteral("uretimemri"), QStringLiteral("URETIMFISNO"), QStringLiteral("URETIMACIKLAMA")};
    m_listHeadings = {{QStringLiteral("URETIMEMRIVEREN"), QStringLiteral("EMRİ VEREN")},
                      {QStringLiteral("URETIMSORUMLUSU"), QStringLiteral("Ü.SORUMLUSU")},
                      {QStringLiteral("BASLAMATARIHI"), QStringLiteral("BAŞ.TARİHİ")},
                      {QStringLiteral("BITISTARIHI"), QStringLiteral("BİT. TARİHİ")}};

    // The pages come back in the order of their captions: index 0 takes the general boxes, index 1
    // the additional ones.
    const QList<QWidget*> pages =
        addPages(QStringLiteral("PageControl2"), {QStringLiteral("Genel Bilgiler"), QStringLiteral("Ek Bilgiler")});
    HeaderForm& g = addForm(pages.at(0), 4);
    g.add(QStringLiteral("URETIMFISNO"), BoxProduction::Text);
    g.add(QStringLiteral("ISLEMTARIHI"), BoxProduction::Date);
    g.add(QStringLiteral("SONUC"), BoxProduction::List, ProductionOrders::statuses());
    g.add(QStringLiteral("URETIMACIKLAMA"), BoxProduction::Text);
    g.addAll({QStringLiteral("URUNKODU"), QStringLiteral("URUNADI"), QStringLiteral("URUNTURU"),
              QStringLiteral("URETIMASAMASI"), QStringLiteral("MARKA"), QStringLiteral("GRUPKODU")},
             BoxProduction::Text);
    g.add(QStringLiteral("ISTENENMIKTAR"), BoxProduction::Number);
    g.add(QStringLiteral("URETIMMIKTARI"), BoxProduction::Number);
    g.add(QStringLiteral("STOKKARSILANANMIKTAR"), BoxProduction::Number);
    g.add(QStringLiteral("EKSIKMIKTAR"), BoxProduction::Number);
    g.add(QStringLiteral("BIRIM"), BoxProduction::List, RecipeBook::units());
    g.add(QStringLiteral("KDV"), BoxProduction::Number);
    g.add(QStringLiteral("BIRIMFIYAT"), BoxProduction::Number);
    g.add(QStringLiteral("TUTAR"), BoxProduction::Total);
    g.add(QStringLiteral("KDVTUTARI"), BoxProduction::Total);
    g.add(QStringLiteral("RECETENO"), BoxProduction::Text);
    g.add(QStringLiteral("RECETEADI"), BoxProduction::Text);
    g.add(QStringLiteral("FIREMIKTARI"), BoxProduction::Number);
    g.add(QStringLiteral("FIRETURU"), BoxProduction::Fixed, {QStringLiteral("ADET"), QStringLiteral("YÜZDE")});
    g.add(QStringLiteral("MAKINAADI"), BoxProduction::Text);
    g.add(QStringLiteral("MAKINAMIKTARI"), BoxProduction::Number);
    g.add(QStringLiteral("MAKINAADETI"), BoxProduction::Total);
    g.add(QStringLiteral("TMAKINAMIKTARI"), BoxProduction::Total);
    g.add(QStringLiteral("BASLAMATARIHI"), BoxProduction::Date);
    g.add(QStringLiteral("BASLAMASAATI"), BoxProduction::Time);
    g.add(QStringLiteral("BITISTARIHI"), BoxProduction::Date);
    g.add(QStringLiteral("BITISSAATI"), BoxProduction::Time);
    g.addAll({QStringLiteral("URETIMEMRIVEREN"), QStringLiteral("URETIMSORUMLUSU"), QStringLiteral("URETIMEYERI"),
              QStringLiteral("URETIMTURU"), QStringLiteral("URETIMGRUPKODU"), QStringLiteral("URETIMOZELKOD"),
              QStringLiteral("ACIKLAMA")},
             BoxProduction::Text);

    HeaderForm& m = addForm(pages.at(1), 4);
    m.add(QStringLiteral("DOVIZKURU"), BoxProduction::Number);
    m.add(QStringLiteral("DOVIZTUTARI"), BoxProduction::Number);
    m.add(QStringLiteral("PARABIRIMI"), BoxProduction::Fixed, RecipeBook::currencies());
    m.newRow();
    m.add(QStringLiteral("SIPARISNO"), BoxProduction::Text);
    m.add(QStringLiteral("SIPARISTARIHI"), BoxProduction::Date);
    m.add(QStringLiteral("SIPARISCARIKOD"), BoxProduction::Text);
    m.add(QStringLiteral("SIPARISCARIUNVAN"), BoxProduction::Text);
    m.add(QStringLiteral("URETENCARIKOD"), BoxProduction::Text);
    m.add(QStringLiteral("URETENCARIUNVAN"), BoxProduction::Text);
    m.newRow();
    m.add(QStringLiteral("AMBALAJSTOKKODU"), BoxProduction::Text);
    m.add(QStringLiteral("AMBALAJSTOKADI"), BoxProduction::Text);
    m.add(QStringLiteral("AMBALAKBIRIMMIKTARI"), BoxProduction::Number);
    m.add(QStringLiteral("TAMBALAJMIKTARI"), BoxProduction::Total);
    m.newRow();
    // The row count is read after the last box, so the buttons land on the first free row. With
    // rows 0 to 4 in use it is 5: the buttons take row 5, two columns each, and row 6 gets the
    // stretch that pushes everything up.
    const int pickRow = m.layout()->rowCount();
    btn_siparisara = shell::addButton(this, QStringLiteral("btn_siparisara"), QStringLiteral("Sipariş Arama"),
                                      [this] { SiparisAramaClick(); });
    btn_ureticiara = shell::addButton(this, QStringLiteral("btn_ureticiara"), QStringLiteral("Üretici Firma Arama"),
                                      [this] { UreticiFirmaAramaClick(); });
    m.layout()->addWidget(btn_siparisara, pickRow, 0, 1, 2);
    m.layout()->addWidget(btn_ureticiara, pickRow, 2, 1, 2);
    m.layout()->setRowStretch(pickRow + 1, 1);

    // Leaving the requested quantity or a size plans the order again.
    for (const char* c : {"ISTENENMIKTAR", "MAKINAMIKTARI", "AMBALAKBIRIMMIKTARI", "BIRIMFIYAT", "KDV"})
        if (auto* e = qobject_cast<QLineEdit*>(editor(QLatin1String(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { DBEdit15Exit(); });

    // Headings come from the column definitions, whose result is dereferenced at once, so each
    // name in lineGridColumns() must exist in lines(). The position in this list is also the
    // grid's column number, on which showLines() and lineEdited() rely.
    QStringList captions;
    const QStringList gridColumns = ProductionOrders::lineGridColumns();
    for (const QString& c : gridColumns) captions << ProductionOrders::lines().column(c)->caption;
    // The count callback returns the stored lines, not the grid's rows, which include one blank
    // row more while the record is open.
    DBGrid1 = addLineGrid(
        gridColumns, captions, ProductionOrders::lines(), QStringLiteral("BIRIMMIKTARI"), QStringLiteral("BIRIMFIYAT"),
        [this] { return static_cast<int>(m_lines.size()); }, [this](int row, int column) { lineEdited(row, column); });
    DBGrid1->setMinimumHeight(150);

    // The buttons are created as children of the window and only later put into layouts; the first
    // argument becomes the object name.
    const auto button = [this](const char* name, const QString& caption, auto slot) {
        return shell::addButton(this, QString::fromLatin1(name), caption, slot);
    };
    btn_yeni = button("btn_yeni", QStringLiteral("Yeni Kayit"), [this] { btn_yeniClick(); });
    btn_kaydet = button("btn_kaydet", QStringLiteral("Kaydet"), [this] { btn_kaydetClick(); });
    btn_degistir = button("btn_degistir", QStringLiteral("Değiştir"), [this] { btn_degistirClick(); });
    btn_iptal = button("btn_iptal", QStringLiteral("İptal"), [this] { btn_iptalClick(); });
    btn_sil = button("btn_sil", QStringLiteral("Kayit Sil"), [this] { btn_silClick(); });
    SpeedButton3 = button("SpeedButton3", QStringLiteral("Kopyasını Oluştur"), [this] { SpeedButton3Click(); });
    btn_uretimara = button("btn_uretimara", QStringLiteral("Üretim Kaydı Ara"), [this] { AramaClick(); });
    BitBtn2 = button("BitBtn2", QStringLiteral("Recete Arama"), [this] { BitBtn2Click(); });
    btn_recetebilgisi = button("btn_recetebilgisi", QStringLiteral("Recete Bilgisi"), [this] { ReceteBilgisiClick(); });
    btn_ur = button("btn_ur", QStringLiteral("Ü.R"), [this] { URClick(); });
    btn_ur->setToolTip(QStringLiteral("Ürün Recetesi"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Ürün Arama"), [this] { BitBtn6Click(); });
    BitBtn6->setToolTip(QStringLiteral("Üün Arama"));
    btn_stokara = button("btn_stokara", QStringLiteral("Stok Ara"), [this] { StokAra1Click(); });
    btn_ambalajara =
        button("btn_ambalajara", QStringLiteral("Ambalaj Stok Arama"), [this] { AmbalajStokAramaClick(); });
    btn_satirsil = button("btn_satirsil", QStringLiteral("Satır Sil"), [this] { SatirSilClick(); });
    btn_ayarla = button("btn_ayarla", QStringLiteral("Stok Miktarına Göre Üretim Miktarını Ayarla"),
                        [this] { StokMiktarnaGoreAyarlaClick(); });
    btn_kapat = button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    // No request builder is passed for these two buttons: their click handlers open the recipe
    // window themselves, one with the recipe number and one without.
    linkWindow(btn_recetebilgisi, shell::RecipeWindowRequest::kWindowClass);
    linkWindow(btn_ur, shell::RecipeWindowRequest::kWindowClass);

    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {btn_yeni, btn_kaydet, btn_degistir, btn_iptal, btn_sil, SpeedButton3, btn_uretimara})
        bar->addWidget(b);
    bar->addStretch();
    for (QPushButton* b : {addPrintCommands(), btn_recetebilgisi, btn_ur, btn_kapat}) bar->addWidget(b);
    auto* picks = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn6, btn_stokara, btn_ambalajara, btn_satirsil, btn_ayarla})
        picks->addWidget(b);
    picks->addStretch();

    // Five pages: the order itself (its header pages, the pick buttons and the line grid), then the
    // order list by status. The list pages share the one order list, which moves to the page shown.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* orderPage = new QWidget(PageControl1);
    orderPage->setObjectName(QStringLiteral("UretimEmriBilgileri"));
    PageControl1->addTab(orderPage, QStringLiteral("Üretim Emri Bilgileri"));
    // These captions follow pageStatuses() from index 1 on; a tab added or moved here needs the
    // same change there.
    for (const QString& t : {QStringLiteral("Tüm Üretim Emirleri"), QStringLiteral("Bekleyen Emirler"),
                             QStringLiteral("Tamamlanan Emirler"), QStringLiteral("Onay Bekleyenler")}) {
        // Each list page gets its layout now because turnTo() adds the shared grid to the layout
        // of whichever page is shown, without creating one.
        auto* listPage = new QWidget(PageControl1);
        (new QVBoxLayout(listPage))->setContentsMargins(2, 2, 2, 2);
        PageControl1->addTab(listPage, t);
    }
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) {
        // The position of panel must be read before replaceWidget() takes panel out of this
        // layout; afterwards indexOf() would return -1. The tabs then take the panel's old place,
        // and panel moves into the first tab with the lines below it.
        main->insertLayout(main->indexOf(panel), bar);
        main->replaceWidget(panel, PageControl1);
        main->setStretchFactor(PageControl1, 1);
        auto* pageLayout = new QVBoxLayout(orderPage);
        pageLayout->setContentsMargins(4, 2, 4, 2);
        pageLayout->addWidget(panel);
        pageLayout->addLayout(picks);
        pageLayout->addWidget(DBGrid1, 2);
        // The line navigator (a shared command) under the lines.
        auto* lineBar = new QWidget(orderPage);
        lineBar->setObjectName(kLineBar);
        auto* lineRow = new QHBoxLayout;
        lineRow->addWidget(lineBar);
        lineRow->addStretch();
        pageLayout->addLayout(lineRow);
        if (grid) {
            // The grid leaves the window's layout and starts on the first list tab; from then on
            // turnTo() moves it between the tabs.
            main->removeWidget(grid);
            grid->setParent(PageControl1->widget(1));
            PageControl1->widget(1)->layout()->addWidget(grid);
        }
    }
    // The signal comes from a user's click as well as from setCurrentIndex() in turnTo(). The flag
    // filters out the second case, otherwise showPage() would be entered again from within itself.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_turning) showPage(page);
    });
    // A double-clicked order is shown on the first page, and stays current there.
    if (grid) connect(grid, &QTableView::doubleClicked, this, [this] { showPage(0); });

    connect(Arama1, &QAction::triggered, this, [this] { AramaClick(); });
    // "Raporlar" → "Üretim Raporu": the report's own gate ("uretimraporu") decides.
    Raporlar1 = menuBar->addMenu(QStringLiteral("Raporlar"));
    Raporlar1->setObjectName(QStringLiteral("Raporlar1"));
    UretimRaporu1 = Raporlar1->addAction(QStringLiteral("Üretim Raporu"));
    linkWindow(UretimRaporu1, shell::ProductionReportRequest::kWindowClass,
               [] { return shell::WindowRequest(shell::ProductionReportRequest{}); });
    // The first list is for a locked record, the second for an open one: searching, starting and
    // deleting against everything that changes header or lines.
    followLock(
        {}, {}, false, {btn_uretimara, btn_yeni, btn_sil},
        {BitBtn2, BitBtn6, btn_stokara, btn_ambalajara, btn_satirsil, btn_ayarla, btn_siparisara, btn_ureticiara});
    // The blank entry row and the editable cells depend on the lock, so the grid has to be drawn
    // again whenever the lock changes.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this] { showLines(); });
    connect(&dataset(), &Dataset::currentRowChanged, this, [this](int) { rowChanged(); });
}

Tfrm_uretimemri::~Tfrm_uretimemri() = default;

// Made anew for each call and keeps nothing in between; header and lines live in this window and
// are passed in.
ProductionOrders Tfrm_uretimemri::orders() const
{
    return ProductionOrders(m_session.db, m_session.ctx);
}

columns::ListStatement Tfrm_uretimemri::listStatement() const
{
    // value() gives an empty string for an index outside the list instead of failing.
    return orders().list(pageStatuses().value(m_page));
}

// Number 12 with the description "Kapak" gives "12-Kapak Üretim Emri".
QString Tfrm_uretimemri::attachmentText() const
{
    return m_record.text(QStringLiteral("URETIMFISNO")) + QLatin1Char('-') +
           m_record.text(QStringLiteral("URETIMACIKLAMA")) + QStringLiteral(" Üretim Emri");
}

bool Tfrm_uretimemri::SiparisAramaClick()
{
    if (isRecordLocked()) return false;
    const std::optional<orders::OrderPick> order = orders::pickOrder(m_session, messages(), this, {});
    if (!order) return false;
    // The boxes are read after the dialog has closed and only the four order columns are replaced,
    // so the other entries not yet saved survive fill().
    RecordValues record = shownValues();
    record.set(QStringLiteral("SIPARISCARIUNVAN"), order->row.text(QStringLiteral("CARIUNVAN")));
    record.set(QStringLiteral("SIPARISCARIKOD"), order->row.text(QStringLiteral("CARIKOD")));
    record.set(QStringLiteral("SIPARISNO"), order->row.text(QStringLiteral("SIPARISNO")));
    // The date is copied as a value, not as text like the other three, so it does not pass through
    // a text format.
    record.set(QStringLiteral("SIPARISTARIHI"), order->row.value(QStringLiteral("SIPARISTARIHI")));
    fill(record);
    return true;
}

bool Tfrm_uretimemri::UreticiFirmaAramaClick()
{
    // The picked card's code and title go into the producer's pair of columns; the customer's pair
    // belongs to SiparisAramaClick().
    return pickAccountFor(QStringLiteral("Firma Seciniz"), [this](const accounts::AccountPick& card) {
        return putAccount(QStringLiteral("URETENCARIKOD"), QStringLiteral("URETENCARIUNVAN"), card.carikod,
                          card.firmaAdi);
    });
}

// Answers a tab click or a direct call. With an order open for entry, a click on tab 3 turns back
// to tab 0, shows the warning and returns false, and neither m_page nor the list changes. With a
// locked record the page's own list is opened.
bool Tfrm_uretimemri::showPage(int page)
{
    if (page < 0 || page >= pageStatuses().size()) return false;
    if (!isRecordLocked()) {
        // The order being entered stays on its own page, its entries kept.
        turnTo(0);
        if (page == 0) return true;
        messages().warning(kFinishFirst);
        return false;
    }
    // The order of these steps matters: openList() builds its statement through listStatement(),
    // which reads m_page, and the grid should already stand on the page being shown. The current
    // key is passed so that the same order can stay selected.
    m_page = page;
    turnTo(page);
    openList(m_record.key);
    return true;
}

// Turns the tab and brings the grid along, without loading anything; the caller opens the list if
// that is needed.
void Tfrm_uretimemri::turnTo(int page)
{
    m_turning = true;
    PageControl1->setCurrentIndex(page);
    // Page 0 has no order list, so the grid stays on its last tab until another list tab is shown.
    if (page > 0 && grid && grid->parentWidget() != PageControl1->widget(page)) {
        grid->setParent(PageControl1->widget(page));
        PageControl1->widget(page)->layout()->addWidget(grid);
        // In Qt, setParent() hides the widget it moves, so the grid must be shown again.
        grid->show();
    }
    m_turning = false;
}

void Tfrm_uretimemri::recordShown()
{
    // The query is passed as a function of the key, so loadLines() supplies the key and the lines
    // are read through a newly built ProductionOrders.
    loadLines([this](qint64 key) { return orders().linesOf(key); });
}

// Draws the whole grid from m_lines, which remains the source of the data: a change to the lines
// becomes visible only after this call.
void Tfrm_uretimemri::showLines()
{
    // Filling cells can raise the same change callback as typing. Without the flag lineEdited()
    // would treat each written cell as input and plan the order again in the middle of the
    // drawing.
    m_filling = true;
    const QStringList columns = ProductionOrders::lineGridColumns();
    const bool open = !isRecordLocked();
    // An open record gets one blank row for typing a new line: three lines give four rows when
    // open and three when locked.
    DBGrid1->setRowCount(static_cast<int>(m_lines.size()) + (open ? 1 : 0));
    // If the column is not in the grid this is -1, item() then finds no cell and the colouring is
    // skipped.
    const int missing = static_cast<int>(columns.indexOf(QStringLiteral("EKSIKMIKTAR")));
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        const RecordValues line = row < m_lines.size() ? m_lines.at(row) : RecordValues{};
        for (int col = 0; col < columns.size(); ++col) {
            const QString& c = columns.at(col);
            DBGrid1->put(row, col, lineCellText(line.values.value(c), c, ProductionOrders::lines().column(c)->type),
                         open && lineEditableProduction(c));
        }
        // A requirement the stock does not cover shows its missing part in red.
        if (QTableWidgetItem* item = DBGrid1->item(row, missing)) {
            // With 10 required and 7 covered the cell turns red; with 10 covered it does not. The
            // blank row reads both numbers from an empty record, so it is not marked either.
            const bool short_ =
                line.number(QStringLiteral("ISTENENMIKTAR")) > line.number(QStringLiteral("STOKKARSILANANMIKTAR"));
            // The default brush is set explicitly, so a cell that was red before loses the colour
            // once the stock covers the need.
            item->setForeground(short_ ? QBrush(Qt::red) : QBrush());
        }
    }
    m_filling = false;
}

// Plans the order again from what the boxes show. Besides the boxes connected in the constructor,
// lineEdited() calls it after a change that affects the quantities.
void Tfrm_uretimemri::DBEdit15Exit()
{
    if (m_filling || isRecordLocked()) return;
    RecordValues header = shownValues();
    // The result is not tested: after a reported error the boxes and the grid are still drawn
    // again from header and m_lines, so the screen matches what the window holds.
    runReportingErrors(messages(), [&] { orders().plan(header, m_lines); });
    fill(header);
    showLines();
}

void Tfrm_uretimemri::lineEdited(int row, int column)
{
    if (m_filling || isRecordLocked()) return;
    const QStringList columns = ProductionOrders::lineGridColumns();
    if (column < 0 || column >= columns.size()) return;
    const QString c = columns.at(column);
    // The function passed last supplies the line for text typed into the blank row. It starts from
    // the shown header with a quantity of one per unit, the same start that takeComponent() gives.
    const std::optional<int> typed = takeCell(DBGrid1, ProductionOrders::lines(), row, column, c, [this] {
        RecordValues line = ProductionOrders::newLine(shownValues());
        line.set(QStringLiteral("BIRIMMIKTARI"), 1.0);
        return line;
    });
    // No value means that the cell was not taken over, so there is nothing to plan or draw.
    if (!typed) return;
    // A quantity per unit or a waste changed: the requirement and the cover follow.
    if (c == QLatin1String("BIRIMMIKTARI") || c == QLatin1String("FIREMIKTARI") || c == QLatin1String("FIRETURU") ||
        c == QLatin1String("STOKKODU")) {
        // This call already ends with showLines(), hence the return. Edits in the remaining
        // columns skip the planning and only redraw the grid, which also adds the next blank row.
        DBEdit15Exit();
        return;
    }
    showLines();
}

RecordOutcome Tfrm_uretimemri::newRecord()
{
    return startNew([this] { return orders().newOrder(); },
                    [this] {
                        // The lines of the order shown before must go, or they would be saved with
                        // the new one. The redraw then leaves only the blank row of an open
                        // record.
                        m_lines.clear();
                        showLines();
                        statusBar->showMessage(kNewStatusProduction);
                    });
}

// Saves header and lines in one call. The flag for a new record is not used, so save() has to work
// from the header's values.
RecordOutcome Tfrm_uretimemri::saveRecord(bool)
{
    return saveAsked(kSaveQuestionProduction, [this](RecordValues& header) { return orders().save(header, m_lines); });
}

// Called for a normal change and directly by SpeedButton3Click(), so both ways into editing end
// with the same message and grid.
void Tfrm_uretimemri::afterChangeStarted()
{
    statusBar->showMessage(kChangeStatusProduction);
    showLines();
}

bool Tfrm_uretimemri::SpeedButton3Click()
{
    // When no copy was made the window stays as it was and editing does not start.
    if (!copyShown([this](qint64 key) { return orders().copy(key); })) return false;
    // ekraniac() has to run before afterChangeStarted(), whose showLines() offers the blank row
    // and editable cells only if the record is no longer locked.
    frame().ekraniac();
    afterChangeStarted();
    return true;
}

bool Tfrm_uretimemri::AramaClick()
{
    if (!isRecordLocked()) return false;
    const std::optional<qint64> key = search(orderPickerDefinition(), QStringLiteral("Tfrm_uretimara"));
    if (!key) return false;
    // The open list is tried first, so an order found there needs no reload. If tab 3 lists the
    // completed orders and the one picked is still in production, locate() fails and the
    // unfiltered list of page 0 is opened on its key.
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) {
        // The order may stand on another list page: every order is listed.
        m_page = 0;
        turnTo(0);
        openList(*key);
    }
    return true;
}

bool Tfrm_uretimemri::BitBtn2Click()
{
    if (isRecordLocked()) return false;
    const std::optional<qint64> key = pickRecipe(m_session, messages(), this);
    // A cancelled picker leaves no key and the right side is not run, so header and lines stay
    // untouched.
    return key && takeRecipe(*key);
}

bool Tfrm_uretimemri::BitBtn6Click()
{
    return pickStockFor([this](qint64 key) { return takeProduct(key); });
}

bool Tfrm_uretimemri::StokAra1Click()
{
    // The current row is read when the stock card has been picked, not when the button was
    // pressed; takeComponent() decides whether it names a line or a new one is needed.
    return pickStockFor([this](qint64 key) { return takeComponent(key, DBGrid1->currentRow()); });
}

bool Tfrm_uretimemri::AmbalajStokAramaClick()
{
    return pickStockFor([this](qint64 key) { return takePackaging(key); });
}

// Hands header and m_lines to the book to be filled from the recipe. An error ends the call before
// the boxes are refilled; a refusal comes back as an outcome instead.
bool Tfrm_uretimemri::takeRecipe(qint64 recipeKey)
{
    RecordValues header = shownValues();
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().takeRecipe(recipeKey, header, m_lines); })) return false;
    // Done even when the outcome is a refusal, so boxes and grid show whatever header and m_lines
    // hold by then. The message follows after that, and only if there is one.
    fill(header);
    showLines();
    if (!out.done() && !out.message.isEmpty()) messages().warning(out.message);
    return out.done();
}

// Same course as takeRecipe(), with a stock key: an error leaves the boxes alone, a refusal
// refreshes them and then warns.
bool Tfrm_uretimemri::takeProduct(qint64 stockKey)
{
    RecordValues header = shownValues();
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().takeProduct(stockKey, header, m_lines); })) return false;
    fill(header);
    showLines();
    if (!out.done() && !out.message.isEmpty()) messages().warning(out.message);
    return out.done();
}

bool Tfrm_uretimemri::takeComponent(qint64 stockKey, int row)
{
    const std::optional<RecordValues> card = stockCard(stockKey);
    if (!card) return false;
    RecordValues header = shownValues();
    // Covers both no current row, which is -1, and the blank entry row. With three lines, row 3 is
    // the blank one: a line is appended and row becomes 3 again, now a valid index.
    if (row < 0 || row >= m_lines.size()) {
        m_lines << ProductionOrders::newLine(header);
        row = static_cast<int>(m_lines.size()) - 1;
    }
    // A reference into the list, taken only after the possible append, since growing the list
    // could leave it dangling.
    RecordValues& line = m_lines[row];
    line.set(QStringLiteral("STOKKODU"), card->text(QStringLiteral("STOKNO")));
    line.set(QStringLiteral("STOKADI"), card->text(QStringLiteral("MALZEMEADI")));
    // The quantity per unit also goes back to one when an existing line gets another stock card: a
    // line that had 4 continues with 1.
    line.set(QStringLiteral("BIRIMMIKTARI"), 1.0);
    // These columns have the same name on the card and the line and are copied as values, so
    // numbers such as KDV do not turn into text.
    for (const char* c : {"BIRIM", "MARKA", "KDV", "PARABIRIMI", "GRUPKODU"})
        line.set(QLatin1String(c), card->values.value(QLatin1String(c)));
    // The component is already on its line, so it stays and the method returns true even if
    // planning reports an error.
    runReportingErrors(messages(), [&] { orders().plan(header, m_lines); });
    fill(header);
    showLines();
    return true;
}

bool Tfrm_uretimemri::takePackaging(qint64 stockKey)
{
    const std::optional<RecordValues> card = stockCard(stockKey);
    if (!card) return false;
    RecordValues header = shownValues();
    header.set(QStringLiteral("AMBALAJSTOKKODU"), card->text(QStringLiteral("STOKNO")));
    header.set(QStringLiteral("AMBALAJSTOKADI"), card->text(QStringLiteral("MALZEMEADI")));
    // The card's BIRIMCARPANI becomes the quantity per package, so it has to be set before plan()
    // runs on the header.
    header.set(QStringLiteral("AMBALAKBIRIMMIKTARI"), card->values.value(QStringLiteral("BIRIMCARPANI")));
    runReportingErrors(messages(), [&] { orders().plan(header, m_lines); });
    fill(header);
    return true;
}

bool Tfrm_uretimemri::ReceteBilgisiClick()
{
    // The number is read from the boxes, so a recipe chosen but not yet saved is already the one
    // requested.
    return openWindow(shell::RecipeWindowRequest{shownValues().text(QStringLiteral("RECETENO"))});
}

bool Tfrm_uretimemri::URClick()
{
    return openWindow(shell::RecipeWindowRequest{});
}

bool Tfrm_uretimemri::SatirSilClick()
{
    // If no line was removed, the grid is left as it is.
    if (!removeCurrentLine(DBGrid1)) return false;
    showLines();
    return true;
}

// Passes the grid's current row, header and lines to the book. The row may be -1 or the blank
// entry row, as neither is filtered out here.
bool Tfrm_uretimemri::StokMiktarnaGoreAyarlaClick()
{
    if (isRecordLocked()) return false;
    RecordValues header = shownValues();
    RecordOutcome out;
    if (!runReportingErrors(messages(), [&] { out = orders().adjustToStock(DBGrid1->currentRow(), header, m_lines); }))
        return false;
    // Unlike takeRecipe(), a refusal returns before fill(), so the boxes keep what the user
    // entered.
    if (!out.done()) {
        if (!out.message.isEmpty()) messages().warning(out.message);
        return false;
    }
    fill(header);
    showLines();
    return true;
}

}  // namespace nor::production
