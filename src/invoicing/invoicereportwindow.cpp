/*
 * Runs the window that lists invoices or invoice lines and prints, charts and processes what is
 * listed. The window class given to the constructor picks the report definition, and the invoice
 * list alone gets the lines grid, the charts and the tools. The summary reports, the list prints
 * and the charts first go through listOnly() and stop when it returns false; then the rules object
 * supplies a statement, which is opened into a Dataset for a layout or a chart. The tools that
 * fix, close or check invoices work on the keys of the listed rows instead, after a check of the
 * change right. The lines grid follows the current row of the list while its check box is on.
 */
#include "invoicereportwindow.h"

#include "accountpicker.h"
#include "barchart.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "displayformat.h"
#include "invoicelisttools.h"
#include "invoicepicker.h"
#include "layoutprint.h"
#include "messages.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "rights.h"
#include "tfrm_stokkodu_arama.h"

#include <algorithm>

#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::invoicing {
namespace {

const QString kListForm = QStringLiteral("rp_fatura.frf");
const QString kLinesForm = QStringLiteral("rp_faturamd.frf");
// The name under which rp_faturamd.frf gets the invoice lines; the Fr3 forms get the same lines as
// "faturahareket", so the alias has to go with the layout.
const QString kFormLinesAlias = QStringLiteral("Table1");
const QString kBabsLayout = QStringLiteral("faturababsraporu1.frf");

/// The chart tabs: caption and invoice kind.
const std::pair<const char*, const char*> kCharts[3] = {
    {"Aylara Göre Satış Faturaları", "SATIŞ FATURASI"},
    {"Aylara Göre Alım Faturaları", "ALIM FATURASI"},
    {"Aylara Göre Gider Faturaları", "GİDER FATURASI"},
};

/// A fixed form's print with the lines it reads besides the list.
struct FormPrint : shell::LayoutPrint {
    // Held beside the report so that the lines stay available for as long as the print object that
    // reads them.
    std::unique_ptr<Dataset> lines;
};

}  // namespace

// Any window class other than kInvoiceLines gives the invoice list. The definition chosen here
// also settles isLineReport(), on which the pickers, menu captions and extra commands depend.
InvoiceReportWindow::InvoiceReportWindow(shell::Session& session, Messages& messages, const QString& windowClass,
                                         QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<InvoiceReports>(session.db, session.db.defaultTransaction(), session.ctx,
                                                           windowClass == invoicereportwindows::kInvoiceLines
                                                               ? invoiceLineReportDefinition()
                                                               : invoiceReportDefinition()),
                          parent)
{
    Database& db = session.db;
    // One dataset shared by the monthly, weekly and BA-BS reports; each run opens its own
    // statement into it.
    m_summary = std::make_unique<Dataset>(db, db.defaultTransaction());
    buildPickers();
    // "Özel": the listed rows by month and by week.
    m_special = menuBar->addMenu(QStringLiteral("Özel"));
    QMenu* special = m_special;
    addCommand(special, isLineReport() ? QStringLiteral("Aylara Göre Rapor") : QStringLiteral("Aylara Göre Raporu"),
               [this] { AylaraGoreRapor1Click(); });
    addCommand(special,
               isLineReport() ? QStringLiteral("Haftalara Göre Rapor") : QStringLiteral("Haftalara Göre  Rapor"),
               [this] { HaftalaraGoreRapor1Click(); });
    // Must follow the creation of m_special, as the BA-BS command is added to that menu. In the
    // line report this step is skipped, so the lines grid and its check box don't exist there and
    // shared code has to test for them.
    if (!isLineReport()) buildInvoiceCommands();
}

InvoiceReportWindow::~InvoiceReportWindow()
{
    // The grid is a child widget and is destroyed by the QWidget base, after the members of this
    // class. Detaching it here keeps it from pointing at m_lines once that dataset is gone. The
    // line report has no such grid, hence the test.
    if (DBGrid1) DBGrid1->setDataset(nullptr);
}

bool InvoiceReportWindow::isLineReport() const
{
    // Relies on invoiceLineReportDefinition() carrying this class name as its objectName; a
    // different name there would turn the line report into the invoice list.
    return definition().objectName == invoicereportwindows::kInvoiceLines;
}

// Each button writes its pick into the criteria fields and doesn't start a listing. A pick that
// returns nothing leaves the fields as they were.
void InvoiceReportWindow::buildPickers()
{
    // A pickAccount hook, when set, replaces the dialog; pickStock and pickInvoiceNumber work the
    // same way. The pair holds the code first and the title or name second.
    const auto account = [this] {
        return pickAccount ? pickAccount() : accounts::pickAccountCodeAndTitle(session(), messages(), this);
    };
    const auto stockCard = [this] {
        return pickStock ? pickStock() : stock::pickStockCodeAndName(session(), messages(), this);
    };
    addPickerButton(QStringLiteral("edt_faturano2"), QStringLiteral("btn_numuneara"), QStringLiteral("Fatura No Arama"),
                    [this] {
                        std::optional<QString> number;
                        if (pickInvoiceNumber)
                            number = pickInvoiceNumber();
                        else if (const std::optional<InvoicePick> pick = pickInvoice(session(), messages(), this))
                            number = pick->row.text(QStringLiteral("FATURANO"));
                        if (!number) return;
                        // One pick fills both ends of the range, so picking number 15 asks for 15
                        // to 15, that is, one invoice number. The account code button does the
                        // same.
                        setCriterionText(QStringLiteral("edt_faturano1"), *number);
                        setCriterionText(QStringLiteral("edt_faturano2"), *number);
                    });
    addPickerButton(QStringLiteral("edt_carikod2"), QStringLiteral("BitBtn1"), QStringLiteral("Carı Kod Arama"),
                    [this, account] {
                        if (const auto card = account()) {
                            setCriterionText(QStringLiteral("edt_carikod1"), card->first);
                            setCriterionText(QStringLiteral("edt_carikod2"), card->first);
                        }
                    });
    addPickerButton(QStringLiteral("edt_cariunvan"), QStringLiteral("BitBtn2"), QStringLiteral("Carı Ünvan Arama"),
                    [this, account] {
                        if (const auto card = account())
                            setCriterionText(QStringLiteral("edt_cariunvan"), card->second);
                    });
    // The remaining buttons serve stock criteria, which are used in the line report only.
    if (!isLineReport()) return;
    // This button and the next are both attached to edt_stokno2, but this one fills edt_stokno1
    // and the next edt_stokno2, so a range of two stock codes takes two picks.
    addPickerButton(QStringLiteral("edt_stokno2"), QStringLiteral("btn_stokkodu1ara"),
                    QStringLiteral("Stok kodu Arama"), [this, stockCard] {
                        if (const auto card = stockCard()) setCriterionText(QStringLiteral("edt_stokno1"), card->first);
                    });
    addPickerButton(QStringLiteral("edt_stokno2"), QStringLiteral("BitBtn4"), QStringLiteral("Stok kodu Arama"),
                    [this, stockCard] {
                        if (const auto card = stockCard()) setCriterionText(QStringLiteral("edt_stokno2"), card->first);
                    });
    addPickerButton(QStringLiteral("edt_malzemeadi"), QStringLiteral("BitBtn3"), QStringLiteral("Stok Adı Arama"),
                    [this, stockCard] {
                        if (const auto card = stockCard())
                            setCriterionText(QStringLiteral("edt_malzemeadi"), card->second);
                    });
}

void InvoiceReportWindow::buildInvoiceCommands()
{
    // The fixed forms come first in the "Rapor" menu.
    QAction* first = mnu_rapor->actions().value(0);
    QAction* general = addCommand(mnu_rapor, QStringLiteral("Genel Rapor"), [this] { GenelRapor1Click(); });
    QAction* withLines =
        addCommand(mnu_rapor, QStringLiteral("Fatura / Hareket Raporu"), [this] { FaturaHareketRaporu1Click(); });
    // addCommand() has already put both actions in the menu; insertAction() moves them in front of
    // the former first entry. Inserting them in this order leaves "Genel Rapor" on top. With no
    // former entry, first is null and they stay at the end.
    mnu_rapor->insertAction(first, general);
    mnu_rapor->insertAction(first, withLines);
    // The FastReport forms read the list as "fatura" and its lines as "faturahareket".
    addCommand(mnu_yazdir, QStringLiteral("Fatura Raporu (Fr3)"), [this] {
        printWithLines(QStringLiteral("faturaraporu1.fr3"), QStringLiteral("fatura"), QStringLiteral("faturahareket"));
    });
    addCommand(mnu_yazdir, QStringLiteral("Fatura/Stok Detaylı Rapor (Fr3)"), [this] {
        printWithLines(QStringLiteral("faturastokraporu1.fr3"), QStringLiteral("fatura"),
                       QStringLiteral("faturahareket"));
    });
    addCommand(m_special, QStringLiteral("Ba-Bs Form Raporu"), [this] { BaBsFormRaporu1Click(); });
    QMenu* other = menuBar->addMenu(QStringLiteral("Diğer"));
    addCommand(other, QStringLiteral("Kusurat Düzelt"), [this] { KusuratDuzelt1Click(); });
    addCommand(other, QStringLiteral("Faturanın Cariye İşlemesini Kontrol Et"), [this] { CariKontrol1Click(); });
    addCommand(other, QStringLiteral("Listedeki Faturaları Kapat"), [this] { ListedekiFaturalariKapat1Click(); });
    addCommand(other, QStringLiteral("Cari hareketini İncele"), [this] { CariHareketiniIncele1Click(); });
    connect(&grid(), &DataGrid::rowDoubleClicked, this, [this] { CariHareketiniIncele1Click(); });

    // The lines of the current invoice, under or beside the list.
    Database& db = session().db;
    m_lines = std::make_unique<Dataset>(db, db.defaultTransaction());
    m_split = new QSplitter(Qt::Vertical, this);
    // removeTab() takes the page off without deleting it, so the list grid can move into the
    // splitter, which then becomes the first tab.
    tabs->removeTab(0);
    m_split->addWidget(&grid());
    // Qt hides a page taken out of a tab widget, so the grid has to be shown again explicitly.
    grid().show();
    // A QSplitter takes in widgets created as its children, so this grid lands after the list
    // grid: below it when vertical, to its right when horizontal.
    DBGrid1 = new DataGrid(m_split);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMultiSelect(true);
    DBGrid1->setDataset(m_lines.get());
    DBGrid1->setVisible(false);
    tabs->insertTab(0, m_split, QStringLiteral("Genel "));
    tabs->setCurrentIndex(0);
    CheckBox4 = new QCheckBox(QStringLiteral("Fatura Detayı Getir"), this);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    panel()->addWidget(CheckBox4, panel()->rowCount(), 0, 1, 2);
    addPanelButton(QStringLiteral("SpeedButton1"), QStringLiteral("Altta"), [this] { dockLines(Qt::Vertical); });
    addPanelButton(QStringLiteral("SpeedButton2"), QStringLiteral("Sağda"), [this] { dockLines(Qt::Horizontal); });
    // Switching the box on loads the lines at once, since row changes made while it was off were
    // not followed.
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) {
        DBGrid1->setVisible(on);
        if (on) showLines();
    });
    connect(&listDataset(), &Dataset::currentRowChanged, this, [this] {
        if (CheckBox4->isChecked()) showLines();
    });

    // "Analiz": three bar charts, read when the tab is shown.
    analiz = new QWidget(tabs);
    analiz->setObjectName(QStringLiteral("Analiz"));
    new QVBoxLayout(analiz);
    // One dataset per entry of kCharts, matched by index; they are opened in showCharts(), not
    // here.
    for (auto& rows : m_charts) rows = std::make_unique<Dataset>(db, db.defaultTransaction());
    tabs->addTab(analiz, QStringLiteral("Analiz"));
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs->widget(index) == analiz) showCharts();
    });
}

// Sets the same code at both ends of the range and the sort field before listing, because
// listele() works from the criteria as they stand.
void InvoiceReportWindow::presetAccount(const QString& carikod)
{
    setCriterionText(QStringLiteral("edt_carikod1"), carikod);
    setCriterionText(QStringLiteral("edt_carikod2"), carikod);
    cmb_index1->setCurrentText(QStringLiteral("Faturatarihi"));
    listele();
}

void InvoiceReportWindow::afterListing()
{
    // The check box is null in the line report, so its existence is tested first.
    if (CheckBox4 && CheckBox4->isChecked()) showLines();
}

void InvoiceReportWindow::showLines()
{
    const Dataset& list = listDataset();
    // With no current row there is no invoice to read, so lines left from the previous one are
    // closed rather than shown beside an empty list.
    if (!list.isOpen() || list.isEmpty() || list.currentRow() < 0) {
        if (m_lines->isOpen()) m_lines->close();
        return;
    }
    guarded([this] {
        rules().lines(listDataset().value(QStringLiteral("KAYITNO")).toLongLong()).openIn(*m_lines);
        m_lines->fetchAll();
        const QList<shell::PickerColumn> columns = invoiceLineColumns();
        // Column choice and captions belong to the grid and are set once, on the first successful
        // load. The display formats belong to the dataset and are set again after each opening,
        // for the fields the result really has.
        if (!m_lineColumnsSet) {
            QStringList fields;
            for (const shell::PickerColumn& c : columns) fields << c.field;
            DBGrid1->setVisibleColumns(fields);
            for (const shell::PickerColumn& c : columns) DBGrid1->setCaption(c.field, c.caption);
            m_lineColumnsSet = true;
        }
        for (const shell::PickerColumn& c : columns)
            if (!c.format.isEmpty() && m_lines->hasField(c.field)) m_lines->setDisplayFormat(c.field, c.format);
    });
}

void InvoiceReportWindow::dockLines(Qt::Orientation side)
{
    // Turning the box on shows the grid and loads the lines through its toggled signal; if it is
    // already on, no signal comes and only the layout changes.
    CheckBox4->setChecked(true);
    m_split->setOrientation(side);
    const int total = side == Qt::Horizontal ? m_split->width() : m_split->height();
    // A small window keeps at least half of the room for the list.
    const int detail = std::min(side == Qt::Horizontal ? 450 : 200, total / 2);
    m_split->setSizes({std::max(total - detail, 0), detail});
}

bool InvoiceReportWindow::printSummary(const shell::GroupedStatement& rows, const QString& layout)
{
    // A statement that fails to open ends the run here, so the layout isn't printed from an
    // unopened result.
    if (!guarded([&] { rows.openIn(*m_summary); })) return false;
    return outputs().printLayout(layout, *m_summary);
}

bool InvoiceReportWindow::AylaraGoreRapor1Click()
{
    if (!listOnly()) return false;
    return printSummary(rules().periodReport(InvoiceReports::Period::Month), definition().groupLayout);
}

bool InvoiceReportWindow::HaftalaraGoreRapor1Click()
{
    if (!listOnly()) return false;
    return printSummary(rules().periodReport(InvoiceReports::Period::Week), definition().groupLayout);
}

bool InvoiceReportWindow::BaBsFormRaporu1Click()
{
    // The suggested amount also stands in when the dialog is cancelled: the report then runs with
    // 5000 instead of stopping.
    const QString preset = QStringLiteral("5000");
    QString typed = preset;
    if (askAmount) {
        typed = askAmount(preset);
    } else {
        bool ok = false;
        typed = QInputDialog::getText(this, QStringLiteral("Tutar Giriniz"), QStringLiteral("Tutar"), QLineEdit::Normal,
                                      preset, &ok);
        if (!ok) typed = preset;
    }
    if (!listOnly()) return false;
    // Empty text is tested before parsing so that it gets its own message; other text that isn't a
    // number gets the invalid number warning.
    if (typed.trimmed().isEmpty()) {
        messages().warning(InvoiceReports::kNoAmount);
        return false;
    }
    bool number = false;
    const double threshold = displayformat::parseNumber(typed.trimmed(), &number);
    if (!number) {
        messages().warning(displayformat::kInvalidNumber);
        return false;
    }
    return printSummary(rules().babsReport(threshold), kBabsLayout);
}

QList<qint64> InvoiceReportWindow::listedKeys()
{
    QList<qint64> keys;
    Dataset& list = listDataset();
    if (!list.isOpen()) return keys;
    // Loads the remaining rows first, so that the keys cover the whole listing and not just the
    // rows fetched so far. A closed list or one without KAYITNO gives no keys.
    list.fetchAll();
    const int column = list.fieldIndex(QStringLiteral("KAYITNO"));
    for (int r = 0; column >= 0 && r < list.rowCount(); ++r) keys << list.value(r, column).toLongLong();
    return keys;
}

bool InvoiceReportWindow::GenelRapor1Click()
{
    if (!listOnly()) return false;
    return outputs().printLayout(kListForm, listDataset());
}

bool InvoiceReportWindow::FaturaHareketRaporu1Click()
{
    return printWithLines(kLinesForm, shell::kListAlias, kFormLinesAlias);
}

// Prints a form that reads two datasets, the list and its lines, under the alias names its layout
// expects.
bool InvoiceReportWindow::printWithLines(const QString& layout, const QString& listAlias, const QString& linesAlias)
{
    if (!listOnly()) return false;
    const QList<qint64> keys = listedKeys();
    // The lines are read by one key range, not by a list of keys: listed keys 12, 7 and 30 give 7
    // to 30. Lines of unlisted invoices in between may come along and are left to the form's
    // pairing. Without keys the range is 0 to -1, which no key can meet.
    const qint64 from = keys.isEmpty() ? 0 : *std::min_element(keys.cbegin(), keys.cend());
    const qint64 to = keys.isEmpty() ? -1 : *std::max_element(keys.cbegin(), keys.cend());
    return shell::showPrint<shell::LayoutPrint>(messages(), outputs().preview, [&] {
        auto print = std::make_unique<FormPrint>();
        print->report.load(shell::layoutPath(session().ctx.programyolu, layout));
        print->report.setDataset(listAlias, listDataset());
        print->report.setMoneyColumns(listAlias, definition().money);
        Database& db = session().db;
        // A fresh dataset for each print, owned by the print object, so it is independent of
        // m_lines and of the invoice shown in the window.
        print->lines = std::make_unique<Dataset>(db, db.defaultTransaction());
        rules().linesOfKeys(from, to).openIn(*print->lines);
        print->lines->fetchAll();
        print->report.setDataset(linesAlias, *print->lines);
        return std::unique_ptr<shell::LayoutPrint>(std::move(print));
    });
}

namespace {

/// The invoice module's change right, read for the tools that write.
bool mayChangeInvoices(shell::Session& session, Messages& messages)
{
    shell::Rights rights;
    // If the rights can't be read, the answer is no and the refusal message is left out, because
    // the error has already been reported.
    if (!runReportingErrors(messages, [&] {
            rights = shell::RightsService(session.db, session.db.defaultTransaction())
                         .load(session.ctx, QStringLiteral("fatura"));
        }))
        return false;
    if (InvoiceListTools::mayChange(rights)) return true;
    messages.warning(shell::refusal::kNotAuthorised);
    return false;
}

}  // namespace

bool InvoiceReportWindow::KusuratDuzelt1Click()
{
    if (!mayChangeInvoices(session(), messages())) return false;
    const QList<qint64> keys = listedKeys();
    const bool ok = runReportingErrors(messages(), [&] {
        Database& db = session().db;
        (void)InvoiceListTools(db, db.defaultTransaction(), session().ctx.aktifsirketkodu).kusuratDuzelt(keys);
    });
    // Reads the list again to show the changed values, but only after success. The return value
    // tells how the correction went, whatever the refresh does.
    if (ok && listDataset().isOpen()) guarded([this] { listDataset().refresh(); });
    return ok;
}

bool InvoiceReportWindow::ListedekiFaturalariKapat1Click()
{
    if (!mayChangeInvoices(session(), messages())) return false;
    const QList<qint64> keys = listedKeys();
    const bool ok = runReportingErrors(messages(), [&] {
        Database& db = session().db;
        InvoiceListTools(db, db.defaultTransaction(), session().ctx.aktifsirketkodu).kapat(keys);
    });
    // The closing message appears only when the tool finished without an error, and after the list
    // has been refreshed.
    if (!ok) return false;
    if (listDataset().isOpen()) guarded([this] { listDataset().refresh(); });
    messages().information(InvoiceListTools::kClosed);
    return true;
}

bool InvoiceReportWindow::CariKontrol1Click()
{
    if (!mayChangeInvoices(session(), messages())) return false;
    const QList<qint64> keys = listedKeys();
    QStringList found;
    if (!runReportingErrors(messages(), [&] {
            Database& db = session().db;
            found = InvoiceListTools(db, db.defaultTransaction(), session().ctx.aktifsirketkodu).cariKontrol(keys);
        }))
        return false;
    // Findings are shown one at a time, through the hook when it is set. The result true means
    // that the check ran, not that it found nothing; the list isn't refreshed.
    for (const QString& m : found) showCheckMessage ? showCheckMessage(m) : messages().warning(m);
    return true;
}

bool InvoiceReportWindow::CariHareketiniIncele1Click()
{
    // Also runs on a double click in the list. It returns false without a current row or when no
    // openWindow hook is set; otherwise the result is the hook's own.
    Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty() || list.currentRow() < 0) return false;
    accounts::LedgerWindowRequest request;
    request.carikod = list.asString(QStringLiteral("CARIKOD"));
    request.cariunvan = list.asString(QStringLiteral("CARIUNVAN"));
    return openWindow && openWindow(shell::WindowRequest(request));
}

bool InvoiceReportWindow::showCharts()
{
    if (!listOnly()) return false;
    return guarded([this] {
        // The three statements are opened before anything is drawn, so an error in one of them
        // leaves the charts already on screen in place.
        for (int i = 0; i < 3; ++i) {
            rules().monthlyOfKind(QString::fromUtf8(kCharts[i].second)).openIn(*m_charts[i]);
        }
        rebuildCharts();
    });
}

void InvoiceReportWindow::rebuildCharts()
{
    // The old box goes together with the chart views in it, so returning to the tab replaces the
    // charts instead of adding three more. On the first call the pointer is null and delete does
    // nothing.
    delete m_chartBox;
    m_chartBox = new QWidget(analiz);
    auto* row = new QHBoxLayout(m_chartBox);
    for (int i = 0; i < 3; ++i) {
        Dataset& rows = *m_charts[i];
        auto* set = new QBarSet(QStringLiteral("Genel Toplam"));
        QStringList months;
        const int monthColumn = rows.fieldIndex(QStringLiteral("AYLAR"));
        const int totalColumn = rows.fieldIndex(QStringLiteral("TGENEL"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Month label and bar value are appended in the same pass, so the bar at position r
            // belongs to the label at position r.
            months << rows.value(r, monthColumn).toString();
            *set << rows.value(r, totalColumn).toDouble();
        }
        QChartView* view = barChart(QString::fromUtf8(kCharts[i].first), set, months, m_chartBox);
        view->setObjectName(QStringLiteral("chart%1").arg(i));
        row->addWidget(view);
    }
    analiz->layout()->addWidget(m_chartBox);
}

}  // namespace nor::invoicing
