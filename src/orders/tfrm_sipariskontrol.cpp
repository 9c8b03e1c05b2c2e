#include "tfrm_sipariskontrol.h"

#include "reportmoneyrules.h"

#include "accountpicker.h"
#include "columnchoices.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "documentreports.h"
#include "listmoney.h"
#include "messages.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::orders {
namespace {

/// The order list's definition as this window lists it: no totals, no grid layout file.
shell::ReportDefinition controlDefinition()
{
    shell::ReportDefinition d = orderReportDefinition();
    d.title = QStringLiteral("Sipariş Kontrol Raporu");
    d.objectName = Tfrm_sipariskontrol::kWindowClass;
    d.totals.clear();
    d.layoutFile.clear();
    return d;
}

// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered{Tfrm_sipariskontrol::kWindowClass, [] { return controlDefinition(); }};

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

const QString kAmount = QStringLiteral("#,###.00");

}  // namespace

Tfrm_sipariskontrol::Tfrm_sipariskontrol(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<DocumentReports>(session.db, session.db.defaultTransaction(), session.ctx,
                                                            controlDefinition()),
                          parent),
      m_control(session.db, session.db.defaultTransaction(), session.ctx),
      m_lines(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    // The orders at the left with their buttons, the lines and the missing products at the right.
    auto* split = new QSplitter(Qt::Horizontal, this);
    tabs->removeTab(0);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    QPushButton* next = button(QStringLiteral("btn_ileri"), QStringLiteral(">"), left);
    top->addWidget(next);
    leftLayout->addLayout(top);
    leftLayout->addWidget(&grid(), 1);
    grid().show();  // a page taken out of the tabs is hidden
    auto* orderButtons = new QHBoxLayout;
    QPushButton* take = button(QStringLiteral("btn_secilenlerigetir"), QStringLiteral("Secilenleri Getir"), left);
    QPushButton* listPrint = button(QStringLiteral("btn_listebas"), QStringLiteral("Liste Bas"), left);
    QPushButton* merge = button(QStringLiteral("btn_urunbirlestir"), QStringLiteral("Ürün Birleştir"), left);
    QPushButton* vehicles = button(QStringLiteral("btn_araclistesi"), QStringLiteral("Araç Listesi"), left);
    for (QPushButton* b : {take, listPrint, merge, vehicles}) orderButtons->addWidget(b);
    leftLayout->addLayout(orderButtons);

    pc_detay = new QTabWidget(split);
    auto* detail = new QWidget(pc_detay);
    auto* detailLayout = new QVBoxLayout(detail);
    m_linesGrid = new DataGrid(detail);
    m_linesGrid->setObjectName(QStringLiteral("grd_hareket"));
    m_linesGrid->setMessages(&messages);
    m_linesGrid->setMultiSelect(true);
    m_linesGrid->setDataset(m_lines.get());
    m_linesGrid->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    m_linesGrid->addFooterSummary(QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, kAmount);
    m_linesGrid->addFooterSummary(QStringLiteral("MIKTAR"), SummaryKind::Sum);
    m_linesGrid->addFooterSummary(QStringLiteral("KALANMIKTAR"), SummaryKind::Sum);
    m_linesGrid->addFooterSummary(QStringLiteral("TUTAR"), SummaryKind::Average, kAmount);
    m_linesGrid->addGroupSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    m_linesGrid->addGroupSummary(QStringLiteral("MIKTAR"), SummaryKind::Sum, QStringLiteral("#,###.##"));
    m_linesGrid->addGroupSummary(QStringLiteral("TOPLAMTUTAR"), SummaryKind::Sum, kAmount);
    m_linesGrid->addGroupSummary(QStringLiteral("TUTAR"), SummaryKind::Average, kAmount);
    m_linesGrid->addGroupSummary(QStringLiteral("KALANMIKTAR"), SummaryKind::Sum);
    detailLayout->addWidget(m_linesGrid, 1);
    m_linesGrid->setEmptyText(QStringLiteral("<Gösterilecek kayıt yok>"));
    auto* lineButtons = new QGridLayout;
    QPushButton* takeLines =
        button(QStringLiteral("btn_secilenhareketlerigetir"), QStringLiteral("Secilenleri Getir"), detail);
    edt_stok = new QLineEdit(QStringLiteral("0"), detail);
    edt_stok->setObjectName(QStringLiteral("edt_stok"));
    edt_stok->setReadOnly(true);
    lbl_miktar = new QLabel(QStringLiteral("0"), detail);
    lbl_miktar->setObjectName(QStringLiteral("lbl_miktar"));
    edt_barkod = new QLineEdit(detail);
    edt_barkod->setObjectName(QStringLiteral("edt_barkod"));
    edt_barkod->installEventFilter(this);
    lbl_durum = new QLabel(QStringLiteral("ÜRÜN DURUMU"), detail);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    QPushButton* missing = button(QStringLiteral("btn_eksikstokbul"), QStringLiteral("Eksik Stok Bul"), detail);
    lineButtons->addWidget(takeLines, 0, 0);
    lineButtons->addWidget(new QLabel(QStringLiteral("Stok"), detail), 0, 1);
    lineButtons->addWidget(edt_stok, 0, 2);
    lineButtons->addWidget(lbl_miktar, 1, 2);
    lineButtons->addWidget(new QLabel(QStringLiteral("Barkod Kodu: "), detail), 0, 3);
    lineButtons->addWidget(edt_barkod, 0, 4);
    lineButtons->addWidget(lbl_durum, 1, 4);
    lineButtons->addWidget(missing, 0, 5);
    detailLayout->addLayout(lineButtons);
    pc_detay->addTab(detail, QStringLiteral("Sipariş Detay"));
    lst_eksik = new QListWidget(pc_detay);
    lst_eksik->setObjectName(QStringLiteral("lst_eksik"));
    pc_detay->addTab(lst_eksik, QStringLiteral("Eksik Ürünler"));
    tabs->insertTab(0, split, QStringLiteral("Genel "));
    tabs->setCurrentIndex(0);

    addPanelButton(QStringLiteral("btn_carikodara"), QStringLiteral("..."), [this] {
        const auto card = accounts::pickAccountCodeAndTitle(this->session(), this->messages(), this);
        if (!card) return;
        edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
        edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
    })->setToolTip(QStringLiteral("Carı Kod Arama"));
    QMenu* lineMenu = menuBar->addMenu(QStringLiteral("Sipariş Hareket Yazdır"));
    addCommand(lineMenu, QStringLiteral("Araç Listesi Bas"), [this] { printLines(kVehicleList); });
    addCommand(lineMenu, QStringLiteral("Stok Adına Göre Toplu Rapor"), [this] { UrunBirlestirClick(); });
    addCommand(lineMenu, QStringLiteral("Sipariş Grup Raporu"), [this] { SiparisGrupRaporuClick(); });
    addCommand(lineMenu, QStringLiteral("Sipariş Hareket Raporu 1"),
               [this] { listAndPrintLines(QStringLiteral("siparishareketraporu1.frf")); });
    addCommand(lineMenu, QStringLiteral("Sipariş Hareket Raporu 2"),
               [this] { listAndPrintLines(QStringLiteral("siparishareketraporu2.frf")); });

    connect(take, &QPushButton::clicked, this, [this] { SecilenleriGetirClick(); });
    connect(next, &QPushButton::clicked, this, [this] { btn_ileriClick(); });
    connect(listPrint, &QPushButton::clicked, this, [this] { printLines(kPickList); });
    connect(merge, &QPushButton::clicked, this, [this] { UrunBirlestirClick(); });
    connect(vehicles, &QPushButton::clicked, this, [this] { printLines(kVehicleList); });
    connect(takeLines, &QPushButton::clicked, this, [this] { SecilenHareketleriGetirClick(); });
    connect(missing, &QPushButton::clicked, this, [this] { EksikStokBulClick(); });
    connect(edt_barkod, &QLineEdit::textChanged, this, [this](const QString& t) { barcodeChanged(t); });
    connect(m_lines.get(), &Dataset::currentRowChanged, this, [this] {
        if (!m_walking) checkCurrentLine();
    });
}

Tfrm_sipariskontrol::~Tfrm_sipariskontrol()
{
    m_linesGrid->setDataset(nullptr);
}

qint64 Tfrm_sipariskontrol::currentOrder() const
{
    const Dataset& orders = const_cast<Tfrm_sipariskontrol*>(this)->listDataset();
    if (!orders.isOpen() || orders.currentRow() < 0 || orders.isEmpty()) return -1;
    return orders.value(QStringLiteral("KAYITNO")).toLongLong();
}

void Tfrm_sipariskontrol::showLineColumns()
{
    if (m_lineColumnsSet || !m_lines->isOpen()) return;
    // The columns the dispatch needs, in the order it reads them.
    const QList<std::pair<const char*, const char*>> columns{
        {"KAYITNO", "Kayıt No"}, {"SIPARISNO", "Sipariş No"}, {"CARIUNVAN", "Cari Ünvan"},    {"STOKKODU", "Stok Kodu"},
        {"STOKADI", "Stok Adı"}, {"BARKODKODU", "Barkod"},    {"MIKTAR", "Miktar"},           {"KALANMIKTAR", "Kalan"},
        {"BIRIM", "Birim"},      {"TUTAR", "Tutar"},          {"TOPLAMTUTAR", "Toplam Tutar"}};
    QStringList fields;
    for (const auto& [field, caption] : columns) fields << QString::fromLatin1(field);
    m_linesGrid->setVisibleColumns(fields);
    for (const auto& [field, caption] : columns)
        m_linesGrid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
    m_lineColumnsSet = true;
}

void Tfrm_sipariskontrol::openLines(const columns::ListStatement& rows)
{
    m_walking = true;
    const bool ok = guarded([&] {
        rows.openIn(*m_lines);
        m_lines->fetchAll();
        showLineColumns();
    });
    m_walking = false;
    if (!ok) return;
    m_linesShown = rows;
    // A re-query lands on its first line, which gets its check.
    if (!m_lines->isEmpty()) checkCurrentLine();
}

void Tfrm_sipariskontrol::SecilenleriGetirClick()
{
    QList<qint64> keys;
    for (const QVariant& k : grid().selectedKeys(QStringLiteral("KAYITNO"))) keys << k.toLongLong();
    const auto [orders, lines] = m_control.takeOrders(keys);
    if (!guarded([&] { openList(orders); })) return;
    openLines(lines);
}

void Tfrm_sipariskontrol::SecilenHareketleriGetirClick()
{
    QList<qint64> keys;
    for (const QVariant& k : m_linesGrid->selectedKeys(QStringLiteral("KAYITNO"))) keys << k.toLongLong();
    openLines(m_control.takeLines(keys));
}

QList<ControlLine> Tfrm_sipariskontrol::allLines()
{
    QList<ControlLine> out;
    if (!m_lines->isOpen()) return out;
    m_lines->fetchAll();
    const auto text = [this](int row, const char* field) {
        return m_lines->value(row, m_lines->fieldIndex(QLatin1String(field))).toString();
    };
    for (int r = 0; r < m_lines->rowCount(); ++r)
        out << ControlLine{text(r, "STOKKODU"), text(r, "SIPARISNO"), text(r, "CARIUNVAN"), text(r, "STOKADI")};
    return out;
}

void Tfrm_sipariskontrol::btn_ileriClick()
{
    const qint64 order = currentOrder();
    if (order < 0) return;
    m_walking = true;
    guarded([&] {
        m_control.orderLines(order).openIn(*m_lines);
        m_lines->fetchAll();
        showLineColumns();
    });
    m_linesShown = m_control.orderLines(order);
    guarded([&] {
        for (const ControlLine& l : allLines()) showCheck(m_control.check(l, order));
    });
    m_walking = false;
    lst_eksik->clear();
    lst_eksik->addItems(m_control.missing());
}

void Tfrm_sipariskontrol::EksikStokBulClick()
{
    const QList<ControlLine> lines = allLines();
    if (lines.isEmpty()) return;
    guarded([&] { m_control.findMissing(lines, currentOrder()); });
    lst_eksik->clear();
    lst_eksik->addItems(m_control.missing());
    pc_detay->setCurrentWidget(lst_eksik);
}

void Tfrm_sipariskontrol::checkCurrentLine()
{
    if (!m_lines->isOpen() || m_lines->currentRow() < 0 || m_lines->isEmpty()) return;
    const ControlLine line{
        m_lines->asString(QStringLiteral("STOKKODU")), m_lines->asString(QStringLiteral("SIPARISNO")),
        m_lines->asString(QStringLiteral("CARIUNVAN")), m_lines->asString(QStringLiteral("STOKADI"))};
    if (line.STOKKODU.trimmed().isEmpty()) return;
    guarded([&] { showCheck(m_control.check(line, currentOrder())); });
    lst_eksik->clear();
    lst_eksik->addItems(m_control.missing());
}

void Tfrm_sipariskontrol::showCheck(const StockCheck& check)
{
    lbl_miktar->setText(QString::number(check.ordered));
    if (!check.stock) return;
    edt_stok->setText(QString::number(*check.stock));
    edt_stok->setStyleSheet(check.shortOfStock() ? QStringLiteral("background-color: red; color: white;")
                                                 : QStringLiteral("background-color: lime;"));
}

void Tfrm_sipariskontrol::barcodeChanged(const QString& text)
{
    if (text.isEmpty()) return;  // the label keeps its last answer
    bool listed = false;
    if (!guarded([&] { listed = m_control.barcodeListed(text); })) return;
    lbl_durum->setText(listed ? OrderControl::kListed : OrderControl::kNotListed);
    lbl_durum->setStyleSheet(listed ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
}

bool Tfrm_sipariskontrol::printLines(const QString& layout)
{
    if (m_linesShown.sql.isEmpty()) m_linesShown = m_control.takeLines({});
    return outputs().printLayout(layout, OrderControl::printedLines(m_linesShown), shell::kListAlias, {},
                                 shell::printedOrderLineMoney());
}

bool Tfrm_sipariskontrol::listAndPrintLines(const QString& layout)
{
    if (!listOnly()) return false;
    return printLines(layout);
}

bool Tfrm_sipariskontrol::SiparisGrupRaporuClick()
{
    // The grid shows the filter's result even when the report is refused.
    if (!listOnly()) return false;
    const std::optional<columns::ListStatement> grouped = m_control.groupedLines(chosenColumn(cmb_index1));
    if (!grouped) {
        messages().warning(QStringLiteral("Öncelikle İndex Secmelisiniz"));
        cmb_index1->setFocus();
        return false;
    }
    return outputs().printLayout(kLineGroups, *grouped);
}

bool Tfrm_sipariskontrol::UrunBirlestirClick()
{
    return outputs().printLayout(kLineGroups, m_control.linesByStockName());
}

bool Tfrm_sipariskontrol::eventFilter(QObject* watched, QEvent* event)
{
    // A double click empties the barcode box.
    if (watched == edt_barkod && event->type() == QEvent::MouseButtonDblClick) {
        edt_barkod->clear();
        return true;
    }
    return shell::ReportWindow::eventFilter(watched, event);
}

}  // namespace nor::orders
