#include "reportwindow.h"

#include "sharedcommands.h"

#include "columnchoices.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "datasettabletools.h"
#include "dberror.h"
#include "decimal.h"
#include "displayformat.h"
#include "documentsums.h"
#include "exporttable.h"
#include "messages.h"
#include "programfiles.h"
#include "reportdesignerwindow.h"
#include "reporterror.h"
#include "reportmoneyrules.h"
#include "tfrm_farkliolan.h"

#include "windowrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace nor::shell {
namespace {

const QString kAmountPattern = QStringLiteral("#,###.00");
constexpr int kPanelRows = 14;    // rows of one column of the panel before the next column starts
constexpr int kTotalsPerRow = 4;  // total boxes side by side under the list
constexpr int kListRows = 20;     // rows the list shows at the opening, before the panel takes its room
constexpr int kPanelLeast = 5;    // rows of criteria the panel keeps however short the window

}  // namespace

ReportWindow::ReportWindow(Session& session, Messages& messages, std::unique_ptr<ReportQuery> query, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_query(std::move(query)),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_outputs(std::make_unique<ReportOutputs>(session, messages, this))
{
    const ReportDefinition& def = definition();
    setObjectName(def.objectName);
    setWindowTitle(def.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_outputs->fastReportAlias = def.fastReportAlias;
    m_outputs->money = def.money;

    menuBar = new QMenuBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    // The criteria keep their natural widths, their labels whole: a panel
    // wider than the window scrolls instead of squeezing them over each other.
    auto* panelHolder = new QWidget;
    panelHolder->setObjectName(QStringLiteral("pnl_kriterler"));
    m_panel = new QGridLayout(panelHolder);
    m_panel->setSizeConstraint(QLayout::SetMinimumSize);
    m_panelScroll = new QScrollArea(this);
    m_panelScroll->setWidget(panelHolder);
    m_panelScroll->setWidgetResizable(true);
    m_panelScroll->setFrameShape(QFrame::NoFrame);
    // The panel and the list share the window's height; the user moves the
    // line between them, and a panel cut short scrolls.
    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("spl_kriterler"));
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_panelScroll);
    layout->addWidget(m_split);
    buildPanel();

    auto* bodyHolder = new QWidget;
    m_body = new QVBoxLayout(bodyHolder);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_split->addWidget(bodyHolder);
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    connect(m_split, &QSplitter::splitterMoved, this, [this] { m_panelMoved = true; });
    tabs = new QTabWidget(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setMessages(&m_messages);
    m_grid->setMultiSelect(true);
    m_grid->setEmptyText(def.emptyText);
    m_grid->setDataset(m_list.get());
    m_grid->setGroupPanelVisible(def.groupPanel);
    for (const SummaryItem& f : def.footer) m_grid->addFooterSummary(f.field, f.kind, f.format);
    m_grid->setMoneyColumns(def.money);
    // A foreign row kept without a rate has no TL value: its cell says so rather than stay blank.
    if (!def.money.currency.isEmpty() && m_grid->datasetModel())
        m_grid->datasetModel()->setTextRule(
            [currency = def.money.currency](const Dataset& rows, int row, int column) -> std::optional<QString> {
                if (rows.fieldInfo(column).name.compare(QLatin1String("TLTUTARI"), Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                const int c = rows.fieldIndex(currency);
                if (c < 0 || MoneyColumns::currencyOf(rows.value(row, c)) == QLatin1String("TL")) return std::nullopt;
                const QVariant tl = rows.value(row, column);
                if (!tl.isNull() && tl.toDouble() != 0.0) return std::nullopt;
                return DocumentSums::kNoRate;
            });
    if (def.listOnDemand)
        m_grid->setFooterTotals([this](const QList<SummaryItem>& items) -> std::optional<QHash<QString, QVariant>> {
            if (!m_onDemand) return std::nullopt;
            // The first footer of a listing was asked with its count and totals;
            // the footer is asked again after a refresh, and then the server sums anew.
            if (std::exchange(m_footerFromTotals, false)) {
                const ReportTotals& t = listingTotals();
                if (t.footer && items == m_totalsFooter) return t.footer;
            }
            return m_query->footerTotals(*m_list, items);
        });
    for (const SummaryItem& f : def.groupFooter) m_grid->addGroupSummary(f.field, f.kind, f.format);
    for (auto it = def.summaryRules.cbegin(); it != def.summaryRules.cend(); ++it)
        m_grid->setSummaryRule(it.key(), it.value());
    tabs->addTab(m_grid, QStringLiteral("Genel "));
    m_body->addWidget(tabs, 1);
    buildTotals();
    buildMenus();

    pickDistinctValue = [this](const QString& table, const QString& column) {
        return shell::pickDistinctValue(m_session, m_messages, this, table, column);
    };
    // A report is read over many rows: it opens as large as the screen.
    resize(1200, 750);
    setWindowState(windowState() | Qt::WindowMaximized);
}

ReportWindow::~ReportWindow()
{
    m_grid->setDataset(nullptr);
}

void ReportWindow::buildPanel()
{
    const ReportDefinition& def = definition();
    int row = -1;
    int column = 0;
    int block = 0;  // the panel's columns of criteria, side by side
    int tickRow = 0;
    const auto startRow = [&](const QString& caption) {
        if (++row >= kPanelRows) {
            row = 0;
            ++block;
        }
        column = block * 6;
        m_panel->addWidget(new QLabel(caption, this), row, column++);
    };
    const auto place = [&](QWidget* w) { m_panel->addWidget(w, std::max(row, 0), column++); };
    QList<QWidget*> tickWidgets;
    for (const Criterion& c : def.criteria) {
        switch (c.kind) {
            case CriterionKind::Text:
            case CriterionKind::Number:
            case CriterionKind::Date:
            case CriterionKind::Contains:
            case CriterionKind::TextOrContains:
            case CriterionKind::Input: {
                auto* e = new QLineEdit(this);
                e->setObjectName(c.name);
                // A panel wider than the window gives its columns their least
                // widths; every box still shows a whole date's width, the
                // second box of a range included. A text box alone in its
                // column fell to a few characters (about 37 px).
                e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
                // A day typed as its digits is shown as the day it was read as.
                if (c.kind == CriterionKind::Date) makeTypedBox(e);
                edits.insert(c.name, e);
                if (!c.caption.isEmpty() || row < 0) startRow(c.caption);
                place(e);
                if (!c.distinctColumn.isEmpty() || !c.rangeTo.isEmpty()) {
                    e->installEventFilter(this);
                    m_doubleClicks.insert(e, c.name);
                }
                break;
            }
            case CriterionKind::Choice: {
                auto* box = new QComboBox(this);
                box->setObjectName(c.name);
                box->setEditable(true);
                box->addItems(c.items);
                // As wide as a date box and its arrow: a list alone in its
                // column fell to its arrow and a letter.
                box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16 +
                                     box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box));
                combos.insert(c.name, box);
                startRow(c.caption);
                place(box);
                if (!c.distinctColumn.isEmpty()) {
                    box->lineEdit()->installEventFilter(this);
                    m_doubleClicks.insert(box->lineEdit(), c.name);
                }
                break;
            }
            case CriterionKind::Flag:
            case CriterionKind::Option: {
                auto* tick = new QCheckBox(c.caption, this);
                tick->setObjectName(c.name);
                ticks.insert(c.name, tick);
                tickWidgets << tick;
                break;
            }
            case CriterionKind::Ticks: {
                auto* group = new QWidget(this);
                auto* line = new QHBoxLayout(group);
                line->setContentsMargins(0, 0, 0, 0);
                if (!c.caption.isEmpty()) line->addWidget(new QLabel(c.caption, group));
                for (int i = 0; i < c.items.size(); ++i) {
                    auto* tick = new QCheckBox(i < c.itemCaptions.size() ? c.itemCaptions[i] : c.items[i], group);
                    ticks.insert(c.name + QLatin1Char('/') + c.items[i], tick);
                    line->addWidget(tick);
                }
                tickWidgets << group;
                break;
            }
            case CriterionKind::Custom:
                break;
        }
    }
    const int tickColumn = (block + 1) * 6;
    for (QWidget* w : tickWidgets) m_panel->addWidget(w, tickRow++, tickColumn, 1, 2);
    cmb_index1 = new QComboBox(this);
    cmb_index1->setObjectName(QStringLiteral("cmb_index1"));
    cmb_index1->setEditable(true);
    // A date's width at the least, as every criteria box, and its first
    // item ("SIRALAMA SECIN") whole: beside a wide panel the work-order
    // report's box fell to a few pixels.
    cmb_index1->setMinimumContentsLength(std::max<int>(10, def.noSort.size()));
    // The sort columns under their words ("Stok Açılış Miktarı", not "Stokacilismiktari");
    // the column is the item's data, and a column name typed is read as well.
    cmb_index1->addItem(def.noSort);
    addColumnChoices(cmb_index1, def.sortColumns);
    m_panel->addWidget(new QLabel(QStringLiteral("Sıralama"), this), tickRow, tickColumn);
    m_panel->addWidget(cmb_index1, tickRow, tickColumn + 1);
}

QWidget* ReportWindow::addPanelButton(const QString& name, const QString& caption, std::function<void()> slot)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [slot = std::move(slot)] { slot(); });
    // Beside the panel's last column.
    m_panel->addWidget(button, m_panel->rowCount(), 0);
    return button;
}

QWidget* ReportWindow::addPickerButton(const QString& field, const QString& name, const QString& hint,
                                       std::function<void()> slot)
{
    QLineEdit* box = edits.value(field);
    if (!box) return nullptr;
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setMaximumWidth(30);
    connect(button, &QPushButton::clicked, this, [slot = std::move(slot)] { slot(); });
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    m_panel->getItemPosition(m_panel->indexOf(box), &row, &column, &rowSpan, &columnSpan);
    int free = column + 1;
    while (m_panel->itemAtPosition(row, free)) ++free;
    m_panel->addWidget(button, row, free);
    return button;
}

void ReportWindow::setCriterionText(const QString& field, const QString& text)
{
    if (QLineEdit* box = edits.value(field)) box->setText(text);
}

void ReportWindow::buildTotals()
{
    const ReportDefinition& def = definition();
    // The count, then the totals at most four to a row: a report of many
    // totals keeps within the screen's width instead of widening the window
    // past it, and a longer count never moves the rest of the window.
    auto* line = new QGridLayout;
    line->addWidget(new QLabel(def.countCaption, this), 0, 0);
    lbl_kayit = new QLabel(this);
    lbl_kayit->setObjectName(QStringLiteral("lbl_kayit"));
    lbl_kayit->setMinimumWidth(lbl_kayit->fontMetrics().horizontalAdvance(QStringLiteral("99999999")));
    line->addWidget(lbl_kayit, 0, 1);
    line->setColumnStretch(2, 1);
    int row = 0;
    int column = 3;
    for (qsizetype i = 0; i < def.totals.size(); ++i) {
        const ReportTotal& t = def.totals[i];
        row = static_cast<int>(i / kTotalsPerRow);
        column = 3 + static_cast<int>(i % kTotalsPerRow) * 2;
        auto* box = new QLineEdit(this);
        box->setObjectName(t.name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        // Room for a total in the millions, whole; one by currency for two currencies.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(
                                 t.money.isSet() ? QStringLiteral("99.999.999,99 TL; 99.999.999,99 EURO")
                                                 : QStringLiteral("99.999.999,99")) +
                             16);
        totalBoxes.insert(t.name, box);
        line->addWidget(new QLabel(t.caption, this), row, column, Qt::AlignRight);
        line->addWidget(box, row, column + 1);
    }
    // The note speaks of the total boxes: a report without them does not show it.
    if (!def.totalsNote.isEmpty() && !def.totals.isEmpty()) {
        auto* note = new QLabel(def.totalsNote, this);
        note->setObjectName(QStringLiteral("lbl_toplamlar"));
        line->addWidget(note, row + 1, 0, 1, column + 2);
    }
    if (!def.balanceTotal.isEmpty()) {
        lbl_durum = new QLabel(QStringLiteral("B/A"), this);
        lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
        // As wide as its longest side word from the start, and no wider by
        // what it shows: a listing that writes "Alacak" over "B/A" does not
        // widen the window.
        int widest = lbl_durum->fontMetrics().horizontalAdvance(lbl_durum->text());
        for (const QString& word : def.sideWords)
            widest = std::max(widest, lbl_durum->fontMetrics().horizontalAdvance(word));
        lbl_durum->setMinimumWidth(widest);
        line->addWidget(lbl_durum, row, column + 2);
    }
    m_body->addLayout(line);
}

void ReportWindow::addTotalsNote(QBoxLayout* under)
{
    const QString& text = definition().totalsNote;
    if (text.isEmpty() || findChild<QLabel*>(QStringLiteral("lbl_toplamlar"))) return;
    auto* note = new QLabel(text, this);
    note->setObjectName(QStringLiteral("lbl_toplamlar"));
    under->addWidget(note);
}

QAction* ReportWindow::addCommand(QMenu* menu, const QString& text, std::function<void()> slot, const QKeySequence& key)
{
    // A report that still makes its own close command keeps it: the frame's is not built beside it.
    if (m_shared && !key.isEmpty() && key == keyOf(definition().closeCommand)) m_shared->forgo(SharedKind::Close);
    QAction* a = menu ? menu->addAction(text) : menuBar->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    addAction(a);
    connect(a, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
    return a;
}

void ReportWindow::buildMenus()
{
    const ReportDefinition& def = definition();
    mnu_rapor = menuBar->addMenu(def.reportMenu);
    addCommand(
        mnu_rapor, def.excelCaption, [this] { ExceleAktar1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    addCommand(mnu_rapor, QStringLiteral("Excele Aktar 2"), [this] { ExceleAktar21Click(); });
    addCommand(mnu_rapor, QStringLiteral("Raporlama"), [this] { Raporlama1Click(); });
    SharedCommandHost host;
    host.window = this;
    host.menuBar = menuBar;
    host.defaultMenu = mnu_rapor;
    host.rows = [this] { return std::optional<columns::ListStatement>(m_shown); };
    host.outputs = m_outputs.get();
    host.tableTools = [this](const QString&) { TabloOzellikleriniAc1Click(); };
    QList<SharedCommand> declared = {def.chooseCommand, def.closeCommand};
    declared += def.shared;
    m_shared = new SharedCommands(m_session, m_messages, std::move(host), declared);
    m_shared->build(SharedKind::Report);
    addCommand(mnu_rapor, def.exportCaption, [this] { DisariyaVer1Click(); });
    addCommand(mnu_rapor, QStringLiteral("Tablo Ayarlarını Kaydet"), [this] { TabloAyarlariniKaydet1Click(); });
    mnu_yazdir = menuBar->addMenu(QStringLiteral("Yazdır"));
    for (const PrintChoice& p : definition().layouts) {
        const QString file = p.file;
        ProgramFiles::declare(*addCommand(mnu_yazdir, p.caption, [this, file] { yazdir(file); }), {file});
    }
    if (!definition().groupSums.isEmpty())
        ProgramFiles::declare(
            *addCommand(mnu_yazdir, definition().groupCaption, [this] { IndexeGoreGrupRaporu1Click(); }),
            {definition().groupLayout});
    for (const auto& [caption, column] : definition().groupLists) {
        const QString by = column;
        addCommand(mnu_yazdir, caption, [this, by] { groupList(by); });
    }
    addCommand(
        nullptr, QStringLiteral("Listele [F7]"), [this] { listele(); }, QKeySequence(Qt::Key_F7));
}

bool ReportWindow::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const CriteriaError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    } catch (const ReportError& e) {
        // A layout missing or unreadable ("Rapor dosyası bulunamadı: …") is said, and the window stays.
        m_messages.error(e.message());
    }
    return false;
}

QString ReportWindow::layoutPath() const
{
    return QDir(m_session.ctx.programyolu).filePath(definition().layoutFile);
}

void ReportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    applyWindowRules(this);
}

void ReportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Until the user moves the line between the panel and the list, the
    // window's height is shared anew at each resize (a maximised window
    // reaches its size after it is shown).
    if (!m_panelMoved) fitPanel();
}

void ReportWindow::fitPanel()
{
    // The whole panel's height, and room for the scroll bar when it is wider than the window.
    const int whole =
        m_panelScroll->widget()->sizeHint().height() + m_panelScroll->horizontalScrollBar()->sizeHint().height() + 2;
    m_panelScroll->setMaximumHeight(whole);
    // The list keeps room for a screenful of rows besides its headings,
    // footer and totals; the panel takes what is left, up to its whole
    // height, and scrolls when cut short; any height beyond goes to the list.
    const int listNeed = m_split->widget(1)->minimumSizeHint().height() +
                         kListRows * m_grid->view()->verticalHeader()->defaultSectionSize();
    // The least is whole rows of criteria above the scroll bar, never a row cut in two.
    const int rowHeight = m_panelScroll->widget()->sizeHint().height() / std::max(1, m_panel->rowCount());
    const int least =
        std::min(whole, kPanelLeast * rowHeight + m_panelScroll->horizontalScrollBar()->sizeHint().height() + 2);
    const int total = m_split->height() - m_split->handleWidth();
    const int panel = std::clamp(total - listNeed, least, whole);
    m_split->setSizes({panel, std::max(0, total - panel)});
}

void ReportWindow::FormShow()
{
    if (m_started) return;
    m_started = true;
    // "Kapat" last, after the menus the report adds to the frame's.
    m_shared->build();
    for (const Criterion& c : definition().criteria)
        if (!c.initial.isEmpty() && edits.contains(c.name)) edits.value(c.name)->setText(c.initial);
    if (!definition().companyField.isEmpty()) {
        // Rows of another company never show, whatever a statement returns.
        const QString company = m_session.ctx.aktifsirketkodu;
        const QString field = definition().companyField;
        m_list->setFilter([company, field](const Dataset& ds, int sourceRow) {
            const int column = ds.fieldIndex(field);
            return column < 0 || ds.sourceValue(sourceRow, column).toString() == company;
        });
    }
}

CriteriaValues ReportWindow::criteriaValues() const
{
    CriteriaValues v;
    for (auto it = edits.cbegin(); it != edits.cend(); ++it) v.texts.insert(it.key(), it.value()->text());
    for (auto it = combos.cbegin(); it != combos.cend(); ++it) v.texts.insert(it.key(), it.value()->currentText());
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it) v.ticks.insert(it.key(), it.value()->isChecked());
    v.texts.insert(QStringLiteral("cmb_index1"), cmb_index1->currentText());
    return v;
}

void ReportWindow::openList(const columns::ListStatement& rows, bool onDemand)
{
    m_onDemand = onDemand;
    m_listingTotals.reset();
    m_footerFromTotals = onDemand;
    // The columns the list shows are named before its first opening: the
    // grid then sizes only those, and the table's other columns open hidden.
    if (!m_columnsSet) m_grid->setVisibleColumns(definition().gridFields());
    rows.openIn(*m_list);
    if (!onDemand) m_list->fetchAll();
    m_shown = rows;
    if (!m_columnsSet) {
        QList<std::pair<QString, QString>> captions;
        captions.reserve(definition().columns.size());
        for (const PickerColumn& c : definition().columns) captions.append({c.field, c.caption});
        m_grid->setCaptions(captions);
        // The saved layout, once the grid has its columns.
        if (!definition().layoutFile.isEmpty() && !m_session.ctx.programyolu.isEmpty() && QFile::exists(layoutPath()))
            m_grid->restoreLayout(layoutPath());
        m_columnsSet = true;
    }
    for (const PickerColumn& c : definition().columns)
        if (!c.format.isEmpty() && m_list->hasField(c.field)) m_list->setDisplayFormat(c.field, c.format);
    lbl_kayit->setText(definition().countText.arg(onDemand ? listingTotals().count : m_list->rowCount()));
}

bool ReportWindow::listOnly()
{
    FormShow();
    return guarded([this] {
        openList(m_query->listele(criteriaValues()), definition().listOnDemand);
        afterListing();
    });
}

bool ReportWindow::listele()
{
    if (!listOnly()) return false;
    showStatementWhenTicked(m_shown);
    return guarded([this] { showTotals(); });
}

const QString ReportWindow::kShowStatement = QStringLiteral("chk_sqlgoster");

void ReportWindow::showStatementWhenTicked(const columns::ListStatement& rows)
{
    if (!criteriaValues().ticked(kShowStatement)) return;
    m_messages.information(statementText(rows));
}

QString ReportWindow::statementText(const columns::ListStatement& rows)
{
    QStringList names = rows.params.keys();
    names.sort();
    QString text = rows.sql;
    for (const QString& name : names)
        text += QStringLiteral("\n:") + name + QStringLiteral(" = ") + rows.params.value(name).toString();
    return text;
}

bool ReportWindow::design(const QString& fileName)
{
    // The layout is the program folder's; the designer previews it over the rows listed.
    LayoutPrint print;
    const QString path = QDir(m_session.ctx.programyolu).filePath(fileName);
    const bool ok = guarded([&] {
        openCompanyPrint(print, m_session.db, m_session.db.defaultTransaction(), m_session.ctx.programyolu,
                         m_session.ctx.aktifsirketkodu, path, m_query->list());
    });
    if (!ok) return false;
    if (openDesigner) {
        openDesigner(print.report);
    } else {
        ReportDesignerWindow designer(print.report, m_messages, this);
        designer.exec();
    }
    return true;
}

QString ReportWindow::amountText(double value) const
{
    if (toKurus(value) == 0 && definition().bareZeroTotals) return QStringLiteral("0");
    return displayformat::formatNumber(value, kAmountPattern);
}

const ReportTotals& ReportWindow::listingTotals()
{
    if (!m_listingTotals) {
        if (m_onDemand && m_list->isOpen()) {
            // One pass for all the first screen shows besides its rows: the grid's footer too.
            m_totalsFooter = m_grid->footerSummaries();
            m_listingTotals = m_query->listingTotals(*m_list, m_totalsFooter);
        } else {
            m_listingTotals = m_query->totals();
        }
    }
    return *m_listingTotals;
}

void ReportWindow::showTotals()
{
    showTotals(listingTotals());
}

void ReportWindow::showTotals(const ReportTotals& t)
{
    const ReportDefinition& def = definition();
    for (int i = 0; i < def.totals.size() && i < t.values.size(); ++i) {
        const ReportTotal& total = def.totals[i];
        const double value = t.values[i];
        const bool balance = total.name == def.balanceTotal;
        QLineEdit* box = totalBoxes.value(total.name);
        if (const auto found = t.byCurrency.constFind(i); found != t.byCurrency.cend()) {
            // Each currency apart; amounts all in TL as the plain figure. A
            // balance shows each currency's amount without sign and its side
            // beside it, in the same order.
            const CurrencyAmounts amounts = balance ? found->map([](double v) { return std::fabs(v); }) : *found;
            box->setText(amounts.onlyTl() ? amountText(amounts.of(QStringLiteral("TL")))
                                          : amounts.text(kAmountPattern, QStringLiteral("; ")));
            if (balance && lbl_durum && def.sideWords.size() == 3) {
                QStringList sides;
                for (const auto& part : found->parts()) {
                    const qint64 kurus = toKurus(part.second);
                    sides << def.sideWords[kurus > 0 ? 0 : kurus < 0 ? 1 : 2];
                }
                if (sides.isEmpty()) sides << def.sideWords[2];
                lbl_durum->setText(sides.join(QStringLiteral("; ")));
            }
            box->setToolTip(box->text());
            // A box as wide as its figures: a third currency widens it.
            box->setMinimumWidth(std::max(box->minimumWidth(), box->fontMetrics().horizontalAdvance(box->text()) + 16));
            box->setCursorPosition(0);
            continue;
        }
        box->setText(amountText(balance ? std::fabs(value) : value));
        // A TL figure names the foreign amounts it left out for want of a rate.
        if (const auto left = t.withoutRate.constFind(i); left != t.withoutRate.cend()) {
            box->setText(box->text() + QStringLiteral("; ") + TlFigure::noRateNote(*left));
            box->setToolTip(box->text());
            box->setMinimumWidth(std::max(box->minimumWidth(), box->fontMetrics().horizontalAdvance(box->text()) + 16));
            box->setCursorPosition(0);
        } else {
            box->setToolTip(QString());
        }
        if (balance && lbl_durum && def.sideWords.size() == 3) {
            const qint64 kurus = toKurus(value);
            lbl_durum->setText(def.sideWords[kurus > 0 ? 0 : kurus < 0 ? 1 : 2]);
        }
    }
}

bool ReportWindow::yazdir(const QString& fileName)
{
    if (!listOnly()) return false;
    return m_outputs->printLayout(fileName, m_shown, kListAlias, {}, definition().money);
}

bool ReportWindow::IndexeGoreGrupRaporu1Click()
{
    const QString column = m_query->sortColumn(cmb_index1->currentText());
    if (column.isEmpty()) {
        m_messages.warning(QStringLiteral("Öncelikle İndex Secmelisiniz"));
        cmb_index1->setFocus();
        return false;
    }
    return groupList(column);
}

bool ReportWindow::groupList(const QString& column)
{
    if (!listOnly()) return false;
    // The column must be one of the definition's sort columns.
    const std::optional<GroupedStatement> grouped = m_query->groupedReport(column);
    if (!grouped) return false;
    showStatementWhenTicked(grouped->grouped);
    // A line per group and currency: the layout's totals add up per currency too.
    MoneyColumns money;
    if (!definition().groupCurrency.isEmpty()) {
        money.currency = QStringLiteral("PARABIRIMI");
        money.amounts = reportmoney::groupAmounts(definition());
    }
    if (!definition().groupTl)
        return m_outputs->printLayout(definition().groupLayout, grouped->grouped, kListAlias, {}, money);
    // The statement sums the TL rows; each group's foreign documents add
    // their own TL figures, so that a group's figure is the sum of its
    // documents' figures to the kuruş.
    Dataset rows(m_session.db, m_session.db.defaultTransaction());
    const bool read = guarded([&] { grouped->openIn(rows); });
    return read && m_outputs->printLayout(definition().groupLayout, rows, kListAlias, money);
}

void ReportWindow::ExceleAktar1Click()
{
    m_outputs->excelAktar([this] { return m_grid->exportRows(); }, windowTitle());
}

void ReportWindow::ExceleAktar21Click()
{
    m_outputs->excelAktar2(*m_list, windowTitle());
}

void ReportWindow::DisariyaVer1Click()
{
    m_outputs->disariyaVer([this] { return ExportTable::fromDataset(*m_list); }, windowTitle());
}

void ReportWindow::Raporlama1Click()
{
    m_outputs->raporlama();
}

bool ReportWindow::Rapor1Click()
{
    // Before any listing there is no list to print over: the chooser only.
    return m_shared->run(0);
}

void ReportWindow::TabloAyarlariniKaydet1Click()
{
    QFile::remove(layoutPath());
    if (m_grid->saveLayout(layoutPath())) m_messages.information(QStringLiteral("Ayarlar Başarıyla Kaydedildi."));
}

void ReportWindow::TabloOzellikleriniAc1Click()
{
    guarded([this] { openTableTools(*m_grid); });
}

void ReportWindow::reselect(const QString& orderColumn)
{
    QList<qint64> keys;
    for (const QVariant& k : m_grid->selectedKeys(definition().keyField)) keys << k.toLongLong();
    const std::optional<columns::ListStatement> rows = m_query->selected(keys, orderColumn);
    if (!rows) return;  // nothing selected: the list stays as it is
    // The totals follow the list: they sum the rows it shows now.
    guarded([&] {
        openList(*rows);
        showTotals(m_query->totals(keys));
    });
}

void ReportWindow::distinctValueDblClick(const QString& control)
{
    const Criterion* c = definition().criterion(control);
    if (!c || c->distinctColumn.isEmpty()) return;
    const QString table = definition().distinctTable.isEmpty() ? definition().table : definition().distinctTable;
    const std::optional<QString> value = pickDistinctValue ? pickDistinctValue(table, c->distinctColumn) : std::nullopt;
    if (!value) return;
    for (const QString& name : {control, c->distinctAlsoFills}) {
        if (QLineEdit* edit = edits.value(name))
            edit->setText(*value);
        else if (QComboBox* box = combos.value(name))
            box->setCurrentText(*value);
    }
}

void ReportWindow::monthRange(const QString& control)
{
    const Criterion* c = definition().criterion(control);
    if (!c || c->rangeTo.isEmpty() || !edits.contains(c->rangeTo)) return;
    const QDate today = QDate::currentDate();
    edits.value(control)->setText(displayformat::formatDate(QDate(today.year(), today.month(), 1)));
    edits.value(c->rangeTo)
        ->setText(displayformat::formatDate(QDate(today.year(), today.month(), today.daysInMonth())));
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_doubleClicks.contains(watched)) {
        const QString name = m_doubleClicks.value(watched);
        const Criterion* c = definition().criterion(name);
        if (c && !c->rangeTo.isEmpty())
            monthRange(name);
        else
            distinctValueDblClick(name);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::shell
