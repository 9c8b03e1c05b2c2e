#include "stockpickerwindow.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "opendocuments.h"
#include "stockcard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace nor::stock {
namespace {

QColor remainingBackground(RemainingColour c, const QPalette& palette)
{
    switch (c) {
        case RemainingColour::Pink:
            return {251, 179, 189};
        case RemainingColour::LightGrey:
            return {230, 230, 230};
        case RemainingColour::Lavender:
            return {205, 208, 235};
        case RemainingColour::GreyText:
            return palette.color(QPalette::Disabled, QPalette::Text);
        case RemainingColour::Red:
            return Qt::red;
        case RemainingColour::Olive:
            return {128, 128, 0};
        case RemainingColour::Blue:
            return Qt::blue;
        case RemainingColour::DarkShadow:
            return palette.color(QPalette::Dark);
        case RemainingColour::None:
            break;
    }
    return {};
}

const QString kNotANumber = QStringLiteral("'%1' Geçerli Bir Miktar Değil");

}  // namespace

StockPickerWindow::StockPickerWindow(shell::Session& session, Messages& messages, StockPickerKind kind, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_query(session.db, session.db.defaultTransaction(), session.ctx, kind),
      m_movements(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    m_searchBar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_searchBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(QStringLiteral("Aranacak Alan"), m_searchBar));
    cbx_aranacak = new QComboBox(m_searchBar);
    cbx_aranacak->setEditable(true);
    cbx_aranacak->addItems(StockPickerQuery::searchColumnNames());
    cbx_aranacak->setCurrentText(kind == StockPickerKind::ByName ? QStringLiteral("Malzemeadi")
                                                                 : QStringLiteral("Stokno"));
    bar->addWidget(cbx_aranacak);
    bar->addWidget(new QLabel(QStringLiteral("Bul"), m_searchBar));
    edt_ara = new QLineEdit(m_searchBar);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    // Wide enough to read a material name, however many boxes the bar holds.
    edt_ara->setMinimumWidth(edt_ara->fontMetrics().averageCharWidth() * 30);
    bar->addWidget(edt_ara, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("İçindeki Kelimeyi Ara"), m_searchBar);
    bar->addWidget(CheckBox1);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setMessages(&m_messages);
    cxGrid1->setMultiSelect(true);
    for (const TableColumn& c : stockCards().columns()) cxGrid1->setCaption(c.name, c.caption);
    cxGrid1->setCaption(QStringLiteral("PARABIRIMI"), QStringLiteral("P.B"));
    cxGrid1->addColourRule(stokcol::kKalan, [this, kind](const QVariant& value, int row) {
        const Dataset& ds = m_query.t_stok();
        const QVariant minimum = ds.value(row, ds.fieldIndex(stokcol::kMinTutar));
        CellColours c;
        const QColor colour = remainingBackground(StockPickerQuery::remainingColour(kind, value, minimum), palette());
        if (colour.isValid()) c.background = colour;
        return c;
    });
    grid_hareket = new DataGrid(this);
    grid_hareket->setDataset(m_movements.get());

    PageControl1 = new QTabWidget(this);
    addTab(cxGrid1, QStringLiteral("Stok Listesi"));
    addTab(grid_hareket, QStringLiteral("Stok Hareketi"));

    SpeedButton2 = new QPushButton(QStringLiteral("Secilenleri Aktar"), this);
    SpeedButton2->setToolTip(QStringLiteral("Yanlızca Fatura Modülü İçin Birden Fazla Stok Secip Aktarıabilirsiniz"));
    OKBtn = new QPushButton(QStringLiteral("&Evet"), this);
    CancelBtn = new QPushButton(QStringLiteral("&Hayır"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton2);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_searchBar);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    connect(edt_ara, &QLineEdit::textEdited, this, [this](const QString& t) { edt_araChange(t); });
    connect(cxGrid1, &DataGrid::headerFieldClicked, this, [this](const QString& f) { headerClick(f); });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this](int) { accept(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == grid_hareket) showMovements();
    });
    capsLock = [] { return LetterCase::Lower; };
    resize(1000, 620);
}

StockPickerWindow::~StockPickerWindow() = default;

QColor StockPickerWindow::colour(RemainingColour c, const QPalette& palette)
{
    return remainingBackground(c, palette);
}

void StockPickerWindow::addTab(QWidget* page, const QString& caption)
{
    PageControl1->addTab(page, caption);
}

void StockPickerWindow::guarded(const std::function<void()>& work)
{
    runReportingErrors(m_messages, work);
}

void StockPickerWindow::FormShow()
{
    if (m_shown) return;
    m_shown = true;
    guarded([this] {
        m_query.openFirstList();
        cxGrid1->setDataset(&m_query.t_stok());
        listChanged();
    });
    edt_ara->setFocus();
}

void StockPickerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

QString StockPickerWindow::kayitsec()
{
    return resultFor(exec());
}

QString StockPickerWindow::resultFor(int code) const
{
    return code == QDialog::Accepted ? m_query.key() : QStringLiteral("-1");
}

StockSearch StockPickerWindow::currentSearch() const
{
    StockSearch s;
    s.text = edt_ara->text();
    s.column = cbx_aranacak->currentText();
    s.contains = CheckBox1->isChecked();
    s.firstAttempt = capsLock ? capsLock() : LetterCase::Lower;
    return s;
}

void StockPickerWindow::listChanged()
{
    cxGrid1->setDataset(&m_query.t_stok());
}

void StockPickerWindow::edt_araChange(const QString& text)
{
    PageControl1->setCurrentIndex(0);
    if (text.isEmpty()) return;  // clearing the text does not reload the list
    StockSearch search = currentSearch();
    search.text = text;
    guarded([&] {
        if (m_query.search(search) == 0) return;
        listChanged();
        if (m_query.t_stok().isEmpty())
            edt_ara->setFocus();
        else if (m_query.currentMatches(search.column, text))
            cxGrid1->view()->setFocus();
    });
}

void StockPickerWindow::headerClick(const QString& field)
{
    const QString column = StockPickerQuery::cardColumn(field);
    if (column.isEmpty()) return;
    guarded([&] {
        if (!m_query.sortBy(column)) return;
        cbx_aranacak->setCurrentText(column.left(1) + column.mid(1).toLower());
        listChanged();
    });
    edt_ara->setFocus();
}

void StockPickerWindow::showMovements()
{
    guarded([this] {
        const Dataset& ds = m_query.t_stok();
        if (!ds.isOpen() || ds.isEmpty()) {
            m_movements->close();
            return;
        }
        StockPickerQuery::movements(m_session.ctx.aktifsirketkodu, ds.asString(stokcol::kStokNo)).openIn(*m_movements);
        m_movements->fetchAll();
        grid_hareket->setDataset(m_movements.get());
    });
}

void StockPickerWindow::SpeedButton2Click()
{
    const std::optional<DocumentKind> kind = documentKindFromKey(stokaktarimhedefi);
    DocumentLineTarget* target = openDocuments ? openDocuments->find(stokaktarimhedefi) : nullptr;
    const bool byName = m_query.kind() == StockPickerKind::ByName;
    guarded([&] {
        QList<int> rows;
        if (byName) {
            // The name picker narrows the list to the selected cards and adds
            // them in ascending key, whatever the order of the selection.
            QList<qint64> keys;
            for (const QVariant& k : cxGrid1->selectedKeys(stokcol::kKayitNo)) keys << k.toLongLong();
            if (keys.isEmpty()) return;
            const QString remembered = m_query.key();
            if (!m_query.narrowTo(keys)) return;
            listChanged();
            for (int r = 0; r < m_query.t_stok().rowCount(); ++r) rows << r;
            if (target && kind) {
                const PickedLines picked = m_query.linesFor(rows, *kind, quantityQuestion());
                try {
                    if (!picked.lines.empty()) target->addLines(picked.lines);
                } catch (const std::exception& e) {
                    m_messages.warning(QString::fromUtf8(e.what()));
                }
                if (!picked.refusedQuantity.isNull()) m_messages.error(kNotANumber.arg(picked.refusedQuantity));
            }
            if (remembered != QLatin1String("-1"))
                m_query.t_stok().locate(stokcol::kKayitNo, QVariant(remembered.toLongLong()));
            return;
        }
        // The code picker adds the selected rows in the list's order and leaves the list as it is.
        if (!target || !kind) return;
        rows = cxGrid1->selectedDatasetRows();
        if (rows.isEmpty()) return;
        std::sort(rows.begin(), rows.end());
        const PickedLines picked = m_query.linesFor(rows, *kind);
        try {
            if (!picked.lines.empty()) target->addLines(picked.lines);
        } catch (const std::exception& e) {
            m_messages.warning(QString::fromUtf8(e.what()));
        }
        m_query.t_stok().setCurrentRow(rows.last());
    });
}

}  // namespace nor::stock
