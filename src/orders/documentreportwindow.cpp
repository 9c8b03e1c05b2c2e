/*
 * Builds the order and delivery-note report windows on the shared report frame, each from a report
 * definition whose query rules live in a DocumentReports object. A definition with a line table
 * gets a second grid in a splitter with the list; the others get picker buttons for their stock,
 * number and title boxes. After a listing, afterListing shows or hides the detail grid and, while
 * the box is ticked, has showLines read the lines of the current document; a change of the current
 * row leads to the same read. The delivery-note list also prints two fixed forms, each after
 * listing first.
 */
#include "documentreportwindow.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "layoutprint.h"
#include "notepicker.h"
#include "orderpicker.h"
#include "reportoutputs.h"
#include "tfrm_stokkodu_arama.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

namespace nor::orders {

DocumentReportWindow::DocumentReportWindow(shell::Session& session, Messages& messages, const QString& windowClass,
                                           QWidget* parent)
    : DocumentReportWindow(session, messages, documentReportDefinition(windowClass), parent)
{}

// The query handed to the frame must be a DocumentReports, because rules() casts query() back to
// that type without a check.
DocumentReportWindow::DocumentReportWindow(shell::Session& session, Messages& messages, shell::ReportDefinition report,
                                           QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<DocumentReports>(session.db, session.db.defaultTransaction(), session.ctx,
                                                            std::move(report)),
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
        // Removing a tab does not delete its page, so the list grid can move into the splitter,
        // and the splitter then takes its place as the first tab.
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
        // The row count as row index puts the tick box on a new row below the existing ones,
        // across two columns.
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
        // Moving through the list costs a query per row only while the detail is ticked.
        connect(&listDataset(), &Dataset::currentRowChanged, this, [this] {
            if (chk_detay->isChecked()) showLines();
        });
    }
    if (!rules().hasLines()) buildLinePickers();
    if (definition().table == QLatin1String("IRSALIYE")) {
        // The fixed forms come first in the "Rapor" menu.
        QAction* first = mnu_rapor->actions().value(0);
        QAction* general = addCommand(mnu_rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
        QAction* withLines = addCommand(mnu_rapor, QStringLiteral("İrsaliye / Hareket Raporu"),
                                        [this] { IrsaliyeHareketRaporu1Click(); });
        // Both commands were appended by addCommand; inserting an action that the menu already
        // holds moves it. Each goes directly before the former first entry, so the order becomes
        // general, with lines, then the older entries. With an empty menu `first` is null and the
        // insert appends.
        mnu_rapor->insertAction(first, general);
        mnu_rapor->insertAction(first, withLines);
    }
}

namespace {

const QString kNoteListForm = QStringLiteral("rp_irsaliye.frf");
const QString kNoteLinesForm = QStringLiteral("rp_irsaliyemd.frf");
/// The alias the fixed form reads the lines by.
const QString kFormLinesAlias = QStringLiteral("Table1");

/// A fixed form's print with the lines it reads besides the list.
struct FormPrint : shell::LayoutPrint {
    // Held by the print object, because the lambda that opens the rows has returned by the time
    // the print is used.
    std::unique_ptr<Dataset> lines;
};

}  // namespace

// Prints nothing and returns false when the listing does not succeed, so the form is not filled
// from a list that failed to open.
bool DocumentReportWindow::GenelRapor1Click()
{
    if (!listOnly()) return false;
    return outputs().printLayout(kNoteListForm, listDataset());
}

bool DocumentReportWindow::IrsaliyeHareketRaporu1Click()
{
    if (!listOnly()) return false;
    // The lines of the listed notes' key range; the form prints under each note only its own.
    Dataset& list = listDataset();
    // All rows must be in memory before the loop below, or the smallest and largest key would come
    // from only the part fetched so far.
    if (!guarded([&list] { list.fetchAll(); })) return false;
    // The range 0 to -1 holds no key, so an empty list, or one without a KAYITNO column, asks for
    // no lines.
    qint64 from = 0, to = -1;
    const int keyColumn = list.fieldIndex(QStringLiteral("KAYITNO"));
    for (int r = 0; keyColumn >= 0 && r < list.rowCount(); ++r) {
        const qint64 key = list.value(r, keyColumn).toLongLong();
        // The first row sets both ends and later rows widen them, whatever the list's sort order.
        // Keys 12, 7 and 30 give 7 to 30; lines of an unlisted note 15 are then read too, which is
        // why the form has to pair lines with notes.
        from = r == 0 ? key : std::min(from, key);
        to = r == 0 ? key : std::max(to, key);
    }
    return shell::showPrint<shell::LayoutPrint>(messages(), outputs().preview, [&] {
        auto print = std::make_unique<FormPrint>();
        print->report.load(shell::layoutPath(session().ctx.programyolu, kNoteLinesForm));
        print->report.setDataset(shell::kListAlias, list);
        print->report.setMoneyColumns(shell::kListAlias, definition().money);
        Database& db = session().db;
        print->lines = std::make_unique<Dataset>(db, db.defaultTransaction());
        // The lines are opened and fully fetched before the report is given the dataset under its
        // alias.
        rules().linesOfKeys(from, to).openIn(*print->lines);
        print->lines->fetchAll();
        print->report.setDataset(kFormLinesAlias, *print->lines);
        // The derived pointer is converted here so that the lambda returns the base type showPrint
        // is called with.
        return std::unique_ptr<shell::LayoutPrint>(std::move(print));
    });
}

// Called from the constructor only for definitions without a detail grid. The table name tells
// order lines from delivery-note lines, whose number boxes have different names.
void DocumentReportWindow::buildLinePickers()
{
    const bool order = definition().table == QLatin1String("SIPARISHAREKETI");
    // This button and the next are both attached to edt_stokkodu2; the number passed to the click
    // handler is what tells them apart.
    addPickerButton(QStringLiteral("edt_stokkodu2"), QStringLiteral("btn_stokkodu1ara"),
                    order ? QStringLiteral("Stok kodu Arama") : QStringLiteral("Stok Kodu Arama"),
                    [this] { btn_stokkoduaraClick(1); });
    addPickerButton(QStringLiteral("edt_stokkodu2"), QStringLiteral("btn_stokkodu2ara"),
                    QStringLiteral("Stok Kodu Arama"), [this] { btn_stokkoduaraClick(2); });
    addPickerButton(QStringLiteral("edt_stokadi"), QStringLiteral("btn_stokadiara"), QStringLiteral("Stok Adı Arama"),
                    [this] { btn_stokadiaraClick(); });
    addPickerButton(order ? QStringLiteral("edt_siparisno2") : QStringLiteral("edt_irsaliyeno2"),
                    QStringLiteral("btn_evraknoara"),
                    order ? QStringLiteral("Sipariş No Arama") : QStringLiteral("İrsaliye No Arama"),
                    [this] { btn_evraknoaraClick(); });
    if (!order)
        addPickerButton(QStringLiteral("edt_cariunvan"), QStringLiteral("btn_cariunvanara"),
                        QStringLiteral("Carı Ünvan Arama"), [this] { btn_cariunvanaraClick(); });
}

// For order lines, button 1 fills both boxes, which narrows the range to one code, and button 2
// then changes only the upper end. For delivery-note lines each button fills its own box. A
// cancelled pick leaves both boxes as they were.
void DocumentReportWindow::btn_stokkoduaraClick(int which)
{
    const auto card = pickStock ? pickStock() : stock::pickStockCodeAndName(session(), messages(), this);
    if (!card) return;
    const bool order = definition().table == QLatin1String("SIPARISHAREKETI");
    if (which == 2 || order) setCriterionText(QStringLiteral("edt_stokkodu2"), card->first);
    if (which == 1) setCriterionText(QStringLiteral("edt_stokkodu1"), card->first);
}

void DocumentReportWindow::btn_stokadiaraClick()
{
    const auto card = pickStock ? pickStock() : stock::pickStockCodeAndName(session(), messages(), this);
    if (card) setCriterionText(QStringLiteral("edt_stokadi"), card->second);
}

// The test hook replaces either picker; otherwise the table decides between the order and the note
// picker, which name their number column differently. The same number goes into both ends of the
// range, so the next listing is limited to that number.
void DocumentReportWindow::btn_evraknoaraClick()
{
    const bool order = definition().table == QLatin1String("SIPARISHAREKETI");
    std::optional<QString> number;
    if (pickDocumentNumber) {
        number = pickDocumentNumber();
    } else if (order) {
        if (const std::optional<OrderPick> pick = pickOrder(session(), messages(), this))
            number = pick->row.text(QStringLiteral("SIPARISNO"));
    } else if (const std::optional<shell::PickedRow> note = pickNoteRow(session(), messages(), this)) {
        number = note->text(QStringLiteral("IRSALIYEO"));
    }
    if (!number) return;
    setCriterionText(order ? QStringLiteral("edt_siparisno1") : QStringLiteral("edt_irsaliyeno1"), *number);
    setCriterionText(order ? QStringLiteral("edt_siparisno2") : QStringLiteral("edt_irsaliyeno2"), *number);
}

void DocumentReportWindow::btn_cariunvanaraClick()
{
    const auto card = pickAccount ? pickAccount() : accounts::pickAccountCodeAndTitle(session(), messages(), this);
    if (card) setCriterionText(QStringLiteral("edt_cariunvan"), card->second);
}

// The detail dataset is a member and is destroyed before the base class deletes the child widgets.
// Detaching it first keeps the grid from holding a pointer to a dataset that is gone.
DocumentReportWindow::~DocumentReportWindow()
{
    if (m_detailGrid) m_detailGrid->setDataset(nullptr);
}

// Needs a definition with both account code boxes, since they are used without a null check. The
// criteria are set before listele, which reads them; an empty sort leaves the sort box as it is.
void DocumentReportWindow::presetAccount(const QString& carikod, const QString& sort)
{
    edits.value(QStringLiteral("edt_carikod1"))->setText(carikod);
    edits.value(QStringLiteral("edt_carikod2"))->setText(carikod);
    if (!sort.isEmpty()) cmb_index1->setCurrentText(sort);
    listele();
}

void DocumentReportWindow::presetPendingStock(const QString& stokkodu)
{
    setCriterionText(QStringLiteral("edt_stokkodu1"), stokkodu);
    setCriterionText(QStringLiteral("edt_stokkodu2"), stokkodu);
    // The result box exists only in some definitions, so it is looked up and skipped when absent.
    if (QComboBox* result = combos.value(QStringLiteral("edt_sonuc")))
        result->setCurrentText(QStringLiteral("Beklemede"));
    listele();
}

void DocumentReportWindow::btn_carikodaraClick()
{
    const auto card = pickAccount ? pickAccount() : accounts::pickAccountCodeAndTitle(session(), messages(), this);
    if (!card) return;
    edits.value(QStringLiteral("edt_carikod1"))->setText(card->first);
    edits.value(QStringLiteral("edt_carikod2"))->setText(card->first);
}

// Reports without a line table have no tick box and stop here. For the others the lines are read
// anew after each listing, because the current document may have changed with it.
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

// Ticking comes first because it makes the grid visible through detailTickChanged; the room is
// then shared out along the new orientation.
void DocumentReportWindow::dockDetail(Qt::Orientation side)
{
    if (!chk_detay) return;
    chk_detay->setChecked(true);
    m_split->setOrientation(side);
    // The lines 450 wide at the right or 200 high below; the list takes the rest.
    const int total = side == Qt::Horizontal ? m_split->width() : m_split->height();
    // A small window keeps at least half of the room for the list.
    const int detail = std::min(side == Qt::Horizontal ? 450 : 200, total / 2);
    // A splitter 1000 wide gives 550 to the list and 450 to the lines; one 600 wide gives 300 to
    // each, since half the room is the upper limit for the lines.
    m_split->setSizes({std::max(total - detail, 0), detail});
}

// Replaces the content of the detail dataset with the lines of the current document.
void DocumentReportWindow::showLines()
{
    const Dataset& list = listDataset();
    // Without a current row the old lines are closed, so the grid does not go on showing those of
    // an earlier document.
    if (!list.isOpen() || list.currentRow() < 0 || list.isEmpty()) {
        if (m_detail->isOpen()) m_detail->close();
        return;
    }
    guarded([this] {
        rules().lines(listDataset().value(QStringLiteral("KAYITNO")).toLongLong()).openIn(*m_detail);
        m_detail->fetchAll();
        // Visible columns and captions are set once per window, after the first lines are open.
        // The flag is set last, so if an earlier step throws, the setup is tried again with the
        // next document.
        if (!m_detailColumnsSet) {
            const QList<shell::PickerColumn> columns =
                documentLineColumns(definition().table == QLatin1String("SIPARIS"));
            QStringList fields;
            for (const shell::PickerColumn& c : columns) fields << c.field;
            m_detailGrid->setVisibleColumns(fields);
            for (const shell::PickerColumn& c : columns) m_detailGrid->setCaption(c.field, c.caption);
            m_detailColumnsSet = true;
        }
        // The display formats, unlike the captions, are applied after each opening, and only to
        // fields the result has.
        for (const shell::PickerColumn& c : documentLineColumns(definition().table == QLatin1String("SIPARIS")))
            if (!c.format.isEmpty() && m_detail->hasField(c.field)) m_detail->setDisplayFormat(c.field, c.format);
    });
}

}  // namespace nor::orders
