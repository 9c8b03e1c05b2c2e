#include "documentreportwindow.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>

namespace nor::orders {

DocumentReportWindow::DocumentReportWindow(shell::Session& session, Messages& messages, const QString& windowClass,
                                           QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<DocumentReports>(session.db, session.db.defaultTransaction(), session.ctx,
                                                            documentReportDefinition(windowClass)),
                          parent)
{
    addPanelButton(QStringLiteral("btn_carikodara"), QStringLiteral("..."), [this] {
        btn_carikodaraClick();
    })->setToolTip(QStringLiteral("Carı Kod Arama"));
    if (rules().hasLines()) {
        const bool order = definition().table == QLatin1String("SIPARIS");
        const QString word = order ? QStringLiteral("Sipariş") : QStringLiteral("İrsaliye");
        m_detail = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
        m_split = new QSplitter(Qt::Vertical, this);
        tabs->removeTab(0);
        m_split->addWidget(&grid());
        grid().show();  // a page taken out of the tabs is hidden
        m_detailGrid = new DataGrid(m_split);
        m_detailGrid->setObjectName(QStringLiteral("cxGrid2"));
        m_detailGrid->setMultiSelect(true);
        m_detailGrid->setDataset(m_detail.get());
        m_detailGrid->setVisible(false);
        tabs->insertTab(0, m_split, QStringLiteral("Genel "));
        tabs->setCurrentIndex(0);
        chk_detay = new QCheckBox(word + QStringLiteral(" Detayı Getir"), this);
        chk_detay->setObjectName(QStringLiteral("chk_detay"));
        panel()->addWidget(chk_detay, panel()->rowCount(), 0, 1, 2);
        QWidget* right = addPanelButton(QStringLiteral("btn_sagda"), QStringLiteral("Sağda"),
                                        [this] { dockDetail(Qt::Horizontal); });
        QWidget* below =
            addPanelButton(QStringLiteral("btn_altta"), QStringLiteral("Altta"), [this] { dockDetail(Qt::Vertical); });
        if (order) {
            right->setToolTip(QStringLiteral("Sağda Sipariş Detayı Göster"));
            below->setToolTip(QStringLiteral("Altta Sipariş Detayı Göster"));
        }
        connect(chk_detay, &QCheckBox::toggled, this, [this] { detailTickChanged(); });
        connect(&listDataset(), &Dataset::currentRowChanged, this, [this] {
            if (chk_detay->isChecked()) showLines();
        });
    }
    addCommand(
        nullptr, QStringLiteral("   Kapat"), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_K));
}

DocumentReportWindow::~DocumentReportWindow()
{
    if (m_detailGrid) m_detailGrid->setDataset(nullptr);
}

void DocumentReportWindow::presetAccount(const QString& carikod, const QString& sort)
{
    edits.value(QStringLiteral("edt_carikod1"))->setText(carikod);
    edits.value(QStringLiteral("edt_carikod2"))->setText(carikod);
    if (!sort.isEmpty()) cmb_index1->setCurrentText(sort);
    listele();
}

void DocumentReportWindow::btn_carikodaraClick()
{
    const auto card = pickAccount ? pickAccount() : accounts::pickAccountCodeAndTitle(session(), messages(), this);
    if (!card) return;
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

void DocumentReportWindow::afterListing()
{
    if (!chk_detay) return;
    m_detailGrid->setVisible(chk_detay->isChecked());
    if (chk_detay->isChecked()) showLines();
}

void DocumentReportWindow::detailTickChanged()
{
    if (m_detailGrid) m_detailGrid->setVisible(chk_detay->isChecked());
}

void DocumentReportWindow::dockDetail(Qt::Orientation side)
{
    if (!chk_detay) return;
    chk_detay->setChecked(true);
    m_split->setOrientation(side);
    // The lines 450 wide at the right or 200 high below; the list takes the rest.
    const int total = side == Qt::Horizontal ? m_split->width() : m_split->height();
    const int detail = side == Qt::Horizontal ? 450 : 200;
    m_split->setSizes({std::max(total - detail, 0), detail});
}

void DocumentReportWindow::showLines()
{
    const Dataset& list = listDataset();
    if (!list.isOpen() || list.currentRow() < 0 || list.isEmpty()) {
        if (m_detail->isOpen()) m_detail->close();
        return;
    }
    guarded([this] {
        rules().lines(listDataset().value(QStringLiteral("KAYITNO")).toLongLong()).openIn(*m_detail);
        m_detail->fetchAll();
        if (!m_detailColumnsSet) {
            const QList<shell::PickerColumn> columns =
                documentLineColumns(definition().table == QLatin1String("SIPARIS"));
            QStringList fields;
            for (const shell::PickerColumn& c : columns) fields << c.field;
            m_detailGrid->setVisibleColumns(fields);
            for (const shell::PickerColumn& c : columns) m_detailGrid->setCaption(c.field, c.caption);
            m_detailColumnsSet = true;
        }
        for (const shell::PickerColumn& c : documentLineColumns(definition().table == QLatin1String("SIPARIS")))
            if (!c.format.isEmpty() && m_detail->hasField(c.field)) m_detail->setDisplayFormat(c.field, c.format);
    });
}

}  // namespace nor::orders
