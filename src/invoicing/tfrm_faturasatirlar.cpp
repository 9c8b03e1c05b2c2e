// The invoice window's line grid: its columns, the cells a user types into,
// and the keyboard walk of line entry (code, Enter, quantity, Enter, price,
// Enter, the next line's code). Each typed cell goes to the controller, which
// recomputes the line and the totals; the grid then shows what it holds.

#include "tfrm_fatura.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "invoicelinecells.h"
#include "measuredheader.h"
#include "messages.h"
#include "tabletools.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

namespace nor::invoicing {

namespace {

const QString kAmount = QStringLiteral("#,##0.00");
// A column of rates shows two decimals on every row ("42,00" beside "42,50", never "42" beside "42,5").
const QString kRate = QStringLiteral("#,##0.00");
// Quantities as every list shows them ("20,20" and "1,00" as the delivery note does, never "20,2" or "1").
const QString kQuantity = displayformat::kindPattern(displayformat::FieldKind::Quantity);
const QString kCurrencyRate = QStringLiteral("#,##0.0000");

QString numberLines(double v, const QString& pattern)
{
    return displayformat::formatNumber(v, pattern);
}

}  // namespace

void Tfrm_fatura::buildLineGrid()
{
    // The line grid stays usable on a locked invoice (its current line
    // serves the line's commands); only its cells lock.
    const QStringList captions{
        QStringLiteral("Stok Kodu"),     QStringLiteral("Malzeme Adı"),   QStringLiteral("Miktar"),
        QStringLiteral("Birim"),         QStringLiteral("Fiyat"),         QStringLiteral("Para Birimi"),
        QStringLiteral("Döviz Kuru"),    QStringLiteral("Birim Fiyatı"),  QStringLiteral("İsk.1 %"),
        QStringLiteral("İsk.2 %"),       QStringLiteral("KDV %"),         QStringLiteral("Brüt Tutar"),
        QStringLiteral("İsk.1 Tutarı"),  QStringLiteral("İsk.2 Tutarı"),  QStringLiteral("Net Tutar"),
        QStringLiteral("KDV Tutarı"),    QStringLiteral("Toplam Tutar"),  QStringLiteral("Dövizli Tutar"),
        QStringLiteral("Marka"),         QStringLiteral("Birim Çarpanı"), QStringLiteral("2.Miktar"),
        QStringLiteral("2.Birim"),       QStringLiteral("Özel Çarpan 1"), QStringLiteral("Özel Çarpan 2"),
        QStringLiteral("Özel Çarpan 3"), QStringLiteral("Özel Toplam"),   QStringLiteral("Özel Alan"),
        QStringLiteral("Depo Kodu"),     QStringLiteral("Sipariş No")};
    cxGrid1 = lineGridOf({}, {ColStokKodu, ColMiktar, ColTutar}, this);
    // A header that keeps its captions' measures: every open of the window
    // measures the same twenty-nine captions again otherwise, once for each
    // column the parameters hide.
    cxGrid1->setHorizontalHeader(MeasuredHeader::forTable(Qt::Horizontal, cxGrid1));
    cxGrid1->setColumnCount(ColumnCount);
    cxGrid1->setHorizontalHeaderLabels(captions);
    cxGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->verticalHeader()->setDefaultSectionSize(22);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cxGrid1->setColumnWidth(ColStokKodu, 110);
    cxGrid1->setColumnWidth(ColStokAdi, 220);
    // A few lines even on a small screen; the window opens with room for ten.
    cxGrid1->setMinimumHeight(5 * 22 + 30);
    connect(cxGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { cxGrid1ItemChanged(i); });

    // The button inside the current cell of the columns that offer a picker.
    btn_hucre = new QToolButton(cxGrid1->viewport());
    btn_hucre->setObjectName(QStringLiteral("btn_hucre"));
    btn_hucre->setText(QStringLiteral("..."));
    btn_hucre->setFocusPolicy(Qt::NoFocus);
    btn_hucre->setCursor(Qt::ArrowCursor);
    btn_hucre->hide();
    connect(btn_hucre, &QToolButton::clicked, this,
            [this] { cellButtonClick(cxGrid1->currentRow(), cxGrid1->currentColumn()); });
    connect(cxGrid1, &QTableWidget::currentCellChanged, this, [this] { placeCellButton(); });
    connect(cxGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCellButton(); });
    connect(cxGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCellButton(); });
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeCellButton(); });
}

namespace {

bool hasCellButton(int column)
{
    switch (column) {
        case Tfrm_fatura::ColStokKodu:
        case Tfrm_fatura::ColStokAdi:
        case Tfrm_fatura::ColKdv:
        case Tfrm_fatura::ColParaBirimi:
        case Tfrm_fatura::ColTutar:
        case Tfrm_fatura::ColDepoKodu:
        case Tfrm_fatura::ColDovizKuru:
        case Tfrm_fatura::ColSiparisNo:
            return true;
        default:
            return false;
    }
}

}  // namespace

void Tfrm_fatura::placeCellButton()
{
    if (!btn_hucre) return;
    const int row = cxGrid1->currentRow();
    const int column = cxGrid1->currentColumn();
    // The value pickers write into a line; the stock pickers also start one.
    const bool line = row >= 0 && row < m_ctl.invoice().lines.size();
    const bool stockColumn = column == ColStokKodu || column == ColStokAdi;
    if (!m_ctl.isOpenForEntry() || row < 0 || shell::isLineGroupRow(cxGrid1, row) || !hasCellButton(column) ||
        (!line && !stockColumn) || (column == ColTutar && !isEditableColumn(ColTutar))) {
        btn_hucre->hide();
        return;
    }
    const QRect cell = cxGrid1->visualRect(cxGrid1->model()->index(row, column));
    const int side = cell.height();
    btn_hucre->setGeometry(cell.right() - side + 1, cell.top(), side, side);
    btn_hucre->show();
    btn_hucre->raise();
}

namespace {

/// The editor of the line grid's cell being typed, if any.
QWidget* openCellEditor(QTableWidget* grid)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus != grid && grid->viewport()->isAncestorOf(focus) ? focus : nullptr;
}

}  // namespace

bool Tfrm_fatura::Kaydet2Click()
{
    QWidget* editor = openCellEditor(cxGrid1);
    if (!m_ctl.isOpenForEntry() || !editor) return false;
    // Leaving the editor hands its text to the cell, which posts the line.
    editor->clearFocus();
    cxGrid1->setFocus();
    return true;
}

bool Tfrm_fatura::ptal2Click()
{
    QWidget* editor = openCellEditor(cxGrid1);
    if (!m_ctl.isOpenForEntry() || !editor) return false;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &escape);
    cxGrid1->setFocus();
    return true;
}

bool Tfrm_fatura::cellButtonClick(int row, int column)
{
    if (!m_ctl.isOpenForEntry() || row < 0) return false;
    if (column == ColStokAdi) return MalzemeAdArama1Click();
    if (column == ColStokKodu) return MalzemeKoduArama1Click();
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    if (row >= lines.size()) return false;
    if (column == ColDovizKuru) {
        if (!m_links.pickRate) return false;
        const std::optional<double> rate = m_links.pickRate(edt_faturatarihi->text(), m_ctl.header().FATURATURU);
        if (!rate) return false;
        // Taken whole: the cell shows four decimals, the line keeps the rate as stored.
        const bool taken = m_ctl.changeLine(row, [&](InvoiceLine& l) { l.DOVIZKURU = *rate; });
        refresh();
        return taken;
    }
    if (column == ColSiparisNo) {
        if (!m_links.pickOrderNumber) return false;
        const std::optional<QString> number = m_links.pickOrderNumber();
        if (!number) return false;
        QTableWidgetItem* item = cxGrid1->item(row, column);
        if (!item) return false;
        item->setText(*number);
        return true;
    }
    if (!m_links.pickValue) return false;
    LineValue value = LineValue::KdvOrani;
    if (column == ColParaBirimi)
        value = LineValue::ParaBirimi;
    else if (column == ColTutar && isEditableColumn(ColTutar))
        value = LineValue::Fiyat;
    else if (column == ColDepoKodu)
        value = LineValue::DepoKodu;
    else if (column != ColKdv)
        return false;
    const std::optional<QString> chosen = m_links.pickValue(lineValueRequest(value, lines.at(row).STOKKODU));
    if (!chosen) return false;
    // The value goes in as if typed into the cell: the line's own checks and arithmetic follow.
    QTableWidgetItem* item = cxGrid1->item(row, column);
    if (!item) return false;
    item->setText(*chosen);
    return true;
}

bool Tfrm_fatura::isEditableColumn(int column) const
{
    switch (column) {
        case ColStokKodu:
        case ColMiktar:
        case ColParaBirimi:
        case ColDovizKuru:
        case ColIskonto1:
        case ColIskonto2:
        case ColKdv:
        case ColBirimCarpani:
        case ColOzelCarpan1:
        case ColOzelCarpan2:
        case ColOzelCarpan3:
        case ColOzelAlan:
        case ColDepoKodu:
        case ColSiparisNo:
            return true;
        case ColTutar:
            // "94-Özelkod3=H ise Tutar değişmez": without the third special
            // right the price stays as the card gives it.
            return m_ctl.parameter(94) == QLatin1String("E") || m_ctl.rights().has(shell::Right::OZELYETKI3);
        default:
            return false;
    }
}

void Tfrm_fatura::cxGrid1ItemChanged(QTableWidgetItem* item)
{
    if (m_refreshing || !item) return;
    const int row = item->row();
    const bool newRow = row >= m_ctl.invoice().lines.size();
    const int column = item->column();
    if (column == ColStokKodu) {
        const QString code = item->text().trimmed();
        if (!code.isEmpty()) {
            if (newRow)
                m_ctl.addLine(code);
            else if (code != m_ctl.invoice().lines.at(row).STOKKODU)
                m_ctl.setStockCode(row, code);
        }
        refresh();
        return;
    }
    if (newRow) {
        refresh();
        return;
    }
    const QString text = item->text().trimmed();
    if (column == ColParaBirimi) {
        const std::optional<double> rate = m_ctl.lineRate(text);
        m_ctl.changeLine(row, [&](InvoiceLine& l) {
            l.PARABIRIMI = text;
            if (rate) l.DOVIZKURU = *rate;
        });
        refresh();
        return;
    }
    if (column == ColOzelAlan) {
        m_ctl.changeLine(row, [&](InvoiceLine& l) { l.OZELALAN = text; });
        refresh();
        return;
    }
    if (column == ColDepoKodu) {
        m_ctl.changeLine(row, [&](InvoiceLine& l) { l.DEPOKODU = text; });
        refresh();
        return;
    }
    if (column == ColSiparisNo) {
        m_ctl.changeLine(row, [&](InvoiceLine& l) { l.SIPARISNO = text; });
        refresh();
        return;
    }
    // A value that is no number is refused at its cell, never read as 0.
    const std::optional<double> value = shell::DocumentLineGrid::typedNumber(item, messages());
    if (!value) {
        refresh();
        return;
    }
    const double v = *value;
    const InvoiceLine& l = m_ctl.invoice().lines.at(row);
    switch (column) {
        case ColMiktar:
            m_ctl.setQuantity(row, v);
            break;
        case ColTutar:
            m_ctl.setPrice(row, v);
            break;
        case ColKdv:
            m_ctl.setVatRate(row, v);
            break;
        case ColIskonto1:
            m_ctl.setLineDiscounts(row, v, l.ISKONTOORANI2);
            break;
        case ColIskonto2:
            m_ctl.setLineDiscounts(row, l.ISKONTOORANI, v);
            break;
        case ColDovizKuru:
            m_ctl.changeLine(row, [v](InvoiceLine& x) { x.DOVIZKURU = v; });
            break;
        case ColBirimCarpani:
            m_ctl.changeLine(row, [v](InvoiceLine& x) { x.BIRIMCARPANI = v; });
            break;
        case ColOzelCarpan1:
            m_ctl.changeLine(row, [v](InvoiceLine& x) { x.OZELCARPAN1 = v; });
            break;
        case ColOzelCarpan2:
            m_ctl.changeLine(row, [v](InvoiceLine& x) { x.OZELCARPAN2 = v; });
            break;
        case ColOzelCarpan3:
            m_ctl.changeLine(row, [v](InvoiceLine& x) { x.OZELCARPAN3 = v; });
            break;
        default:
            break;
    }
    refresh();
}

void Tfrm_fatura::refreshLines(bool open)
{
    const QSignalBlocker blockGrid(cxGrid1);
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    const QString price = m_ctl.parameter(12).isEmpty() ? kAmount : m_ctl.parameter(12);
    // An invoice open for entry ends in an empty line for the next code.
    const int rows = static_cast<int>(lines.size()) + (open ? 1 : 0);
    EditGridTools* tools = shell::lineToolsOf(cxGrid1);
    if (tools) tools->beforeFill();
    cxGrid1->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const bool stored = r < lines.size();
        const InvoiceLine l = stored ? lines[r] : InvoiceLine{};
        const auto cell = [&](int column) -> QString {
            if (!stored) return {};
            switch (column) {
                case ColStokKodu:
                    return l.STOKKODU;
                case ColStokAdi:
                    return l.STOKADI;
                case ColMiktar:
                    return numberLines(l.MIKTAR, kQuantity);
                case ColBirim:
                    return l.BIRIM;
                case ColTutar:
                    return numberLines(l.TUTAR, price);
                case ColParaBirimi:
                    return l.PARABIRIMI;
                case ColDovizKuru:
                    return numberLines(l.DOVIZKURU, kCurrencyRate);
                case ColBirimFiyati:
                    return numberLines(l.BIRIMFIYATI, price);
                case ColIskonto1:
                    return numberLines(l.ISKONTOORANI, kRate);
                case ColIskonto2:
                    return numberLines(l.ISKONTOORANI2, kRate);
                case ColKdv:
                    return numberLines(l.KDVORANI, kRate);
                case ColBurut:
                    return numberLines(l.BURUTTUTAR, kAmount);
                case ColIskontoTutari1:
                    return numberLines(l.ISKONTOTUTARI, kAmount);
                case ColIskontoTutari2:
                    return numberLines(l.ISKONTOTUTARI2, kAmount);
                case ColNet:
                    return numberLines(l.NETTUTAR, kAmount);
                case ColKdvTutari:
                    return numberLines(l.KDVTUTARI, kAmount);
                case ColToplam:
                    return numberLines(l.TOPLAMTUTAR, kAmount);
                case ColDovizli:
                    return numberLines(l.DOVIZLITUTAR, kAmount);
                case ColMarka:
                    return l.MARKA;
                case ColBirimCarpani:
                    return numberLines(l.BIRIMCARPANI, kQuantity);
                case ColMiktar2:
                    return numberLines(l.MIKTAR2, kQuantity);
                case ColIkinciBirim:
                    return l.IKINCIBIRIM;
                case ColOzelCarpan1:
                    return numberLines(l.OZELCARPAN1, QStringLiteral("#,##0.####"));
                case ColOzelCarpan2:
                    return numberLines(l.OZELCARPAN2, QStringLiteral("#,##0.####"));
                case ColOzelCarpan3:
                    return numberLines(l.OZELCARPAN3, QStringLiteral("#,##0.####"));
                case ColOzelToplam:
                    return numberLines(l.OZELTOPLAM, QStringLiteral("#,##0.####"));
                case ColOzelAlan:
                    return l.OZELALAN;
                case ColDepoKodu:
                    return l.DEPOKODU;
                case ColSiparisNo:
                    return l.SIPARISNO;
                default:
                    return {};
            }
        };
        for (int c = 0; c < ColumnCount; ++c) {
            const QString text = cell(c);
            const bool textual = c == ColStokKodu || c == ColStokAdi || c == ColBirim || c == ColParaBirimi ||
                                 c == ColMarka || c == ColIkinciBirim || c == ColOzelAlan || c == ColDepoKodu ||
                                 c == ColSiparisNo;
            const Qt::Alignment alignment =
                textual ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
            // The empty last line takes only its code; a stored line its typed cells.
            const bool editable = open && isEditableColumn(c) && (stored || c == ColStokKodu);
            // A line without a price or a quantity shows it in red.
            const bool noPrice = stored && c == ColTutar && l.TUTAR == 0.0;
            const bool noQuantity = stored && c == ColMiktar && l.MIKTAR == 0.0;
            const QBrush background = noPrice ? QBrush(kNoPrice) : noQuantity ? QBrush(kNoQuantity) : QBrush();
            QTableWidgetItem* item = cxGrid1->item(r, c);
            const bool fresh = !item;
            // A new cell is filled before it joins the grid; a shown one is
            // told only what changed (each change repaints it).
            if (fresh) item = new QTableWidgetItem;
            if (fresh || item->text() != text) item->setText(text);
            if (fresh || item->data(Qt::TextAlignmentRole).value<Qt::Alignment>() != alignment)
                item->setTextAlignment(alignment);
            const Qt::ItemFlags flags =
                editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable;
            if (fresh || item->flags() != flags) item->setFlags(flags);
            if (fresh || item->background() != background) item->setBackground(background);
            if (fresh) cxGrid1->setItem(r, c, item);
        }
    }
    // "Secilenleri Getir" holds while the invoice and its number of lines stay.
    if (!m_onlyLines.isEmpty() &&
        (m_onlyLinesOf != m_ctl.header().KAYITNO || m_onlyLinesCount != static_cast<int>(lines.size())))
        m_onlyLines.clear();
    // The table tools show the lines their filter keeps, under their groups; the selected lines narrow them further.
    if (tools) tools->apply();
    for (int r = 0; r < rows; ++r) {
        const bool left = r < lines.size() && !m_onlyLines.isEmpty() && !m_onlyLines.contains(r);
        if (left || !tools) cxGrid1->setRowHidden(r, left);
    }
    placeCellButton();
}

const QColor Tfrm_fatura::kNoPrice(255, 85, 85);
const QColor Tfrm_fatura::kNoQuantity(255, 151, 151);

}  // namespace nor::invoicing
