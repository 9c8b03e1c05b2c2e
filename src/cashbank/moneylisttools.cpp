/*
 * Builds the tabbed area of a money window and answers its search box, filter menu and analysis
 * boxes. The constructor moves the window's own entry panel and grid onto the first page and adds
 * an analysis page whose grid has a separate dataset. The list commands of the first page take a
 * statement from m_lists() and give it to the window to open. Those of the second go through
 * showAnalysis, which reads the three boxes, and showInAnalysis, which opens the statement in
 * m_analysis and sets the footer. The chosen group and m_months then decide what a double-click on
 * an analysis line does.
 */
#include "moneylisttools.h"

#include "cashbankwords.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "moneylistfilter.h"
#include "moneyrules.h"
#include "moneywindow.h"
#include "recordframe.h"
#include "tabletools.h"
#include "transaction.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::cashbank {
namespace {

// The cell colours of the lists.
const QColor kIncome(153, 180, 209);  // the classic active-title colour
const QColor kExpense(248, 196, 190);
const QColor kToday(192, 220, 192);  // money green

/// Captions that differ between the cash and the bank window.
struct Captions {
    // accountRowsName and todayName become object names of menu actions; the other fields are
    // texts the user sees. captionsOf fills the fields by position, so a new order here must be
    // carried into both of its lists, and since every field is a QString the compiler would not
    // notice a mix-up.
    QString accountRows, accountRowsName, today, todayName, quickLook, tableProperties, exportRows;
};

Captions captionsOf(MoneyLists::Book book)
{
    if (book == MoneyLists::Book::Cash)
        return {QStringLiteral("Bu Cariye Ait Tüm Kasa İşlemleri"),  QStringLiteral("BuCariyeAitTmKasalemleri1"),
                QStringLiteral("Bu Günün Kasa Hareketlerini Getir"), QStringLiteral("BuGnnKasaHareketleriniGeitir1"),
                QStringLiteral("KASA HAREKETLERİNE HIZLI BAKIŞ"),    QStringLiteral("Tablo Özelliklerini Ac"),
                QStringLiteral("Tablo Bilgilerini Dışarıya Ver")};
    return {QStringLiteral("Bu Cariye Ait Tüm Banka Hareketleri"), QStringLiteral("BuCariyeAitTmBankaHareketleri1"),
            QStringLiteral("Bu Günün Banka Hareketlerini Getir"),  QStringLiteral("BuGnnBankaHareketleriniGetir1"),
            QStringLiteral("BANKA HESAPLARINA HIZLI BAKIŞ"),       QStringLiteral("Tablo Özelliğini Ac"),
            QStringLiteral("Tablo Bilgilerini Dışarı Ver")};
}

/// The analysis groups, in the order of their box.
QStringList groupItems(MoneyLists::Book book)
{
    // The position carries the meaning: showAnalysis switches on the index, from 0 for no group to
    // 4 for the summary, and analysisDoubleClick tests for 4. A new item needs a case there, and
    // one put before the last would shift the 4.
    return {QString(), QStringLiteral("İşlem Cinsine Göre"), QStringLiteral("İşlem Türüne Göre"),
            QStringLiteral("Aylara Göre"),
            book == MoneyLists::Book::Cash ? QStringLiteral("Para Birimine Göre") : QStringLiteral("Banka Hesapları")};
}

/// The figures the analysis footer sums, where the list has them.
const QStringList kSummed{QStringLiteral("TUTAR"),   QStringLiteral("GELIR"),  QStringLiteral("GIDER"),
                          QStringLiteral("GIRIS"),   QStringLiteral("CIKIS"),  QStringLiteral("GELEN"),
                          QStringLiteral("GIDEN"),   QStringLiteral("BAKIYE"), QStringLiteral("ADET"),
                          QStringLiteral("TOPLAMI"), QStringLiteral("TGELEN"), QStringLiteral("TGIDEN"),
                          QStringLiteral("TBAKIYE")};

}  // namespace

// Rearranges widgets the window has already made, so its panel, grid, layout and menu bar must
// exist before this runs. The object is a QObject child of the window and is deleted with it. The
// lists function is kept and called again for each command, so a command works with the sort and
// row scope that hold at that moment.
MoneyListTools::MoneyListTools(MoneyWindow& window, MoneyLists::Book book, std::function<MoneyLists()> lists)
    : QObject(&window),
      m_window(window),
      m_book(book),
      m_lists(std::move(lists)),
      m_analysis(std::make_unique<Dataset>(window.session().db, window.session().db.defaultTransaction()))
{
    const Captions c = captionsOf(book);

    // The entry page: the entry panel, the quick search and the window's list.
    tabs = new QTabWidget(&window);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* listPage = new QWidget(tabs);
    listPage->setObjectName(QStringLiteral("tab_bilgigirisi"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // The panel leaves the window's main layout before it changes parent, so that only the page's
    // layout places it from here on.
    if (auto* main = qobject_cast<QVBoxLayout*>(window.layout())) main->removeWidget(window.panel);
    window.panel->setParent(listPage);
    listLayout->addWidget(window.panel);
    auto* searchRow = new QHBoxLayout;
    edt_ara = new QLineEdit(listPage);
    edt_ara->setObjectName(QStringLiteral("edt_ara"));
    edt_ara->setPlaceholderText(QStringLiteral("HIZLI ARAMA"));
    edt_ara->setToolTip(QStringLiteral("Hızlı Arama Yap"));
    btn_bul = new QPushButton(QStringLiteral("Ara"), listPage);
    btn_bul->setObjectName(QStringLiteral("btn_bul"));
    btn_bul->setToolTip(book == MoneyLists::Book::Cash ? QStringLiteral("Kasa Hareketi Arama Ctrl+F")
                                                       : QStringLiteral("Banka Hareketi Arama Ctrl+F"));
    searchRow->addWidget(edt_ara, 1);
    searchRow->addWidget(btn_bul);
    listLayout->addLayout(searchRow);
    filter = new MoneyListFilter(window, book, m_lists, listPage);
    listLayout->addWidget(filter);
    // replaceWidget looks for the grid in the main layout and puts the tabs in its place. It has
    // to run before the grid gets its new parent, because that takes the grid out of the layout
    // and the tabs would then find no place.
    if (auto* main = qobject_cast<QVBoxLayout*>(window.layout())) main->replaceWidget(window.grid, tabs);
    window.grid->setParent(listPage);
    listLayout->addWidget(window.grid, 1);
    tabs->addTab(listPage, QStringLiteral("Bilgi Girişi "));
    // A row entered or opened for change is typed on the entry page.
    connect(&window.frame(), &shell::RecordFrame::lockChanged, tabs, [this](bool locked) {
        if (!locked) tabs->setCurrentIndex(0);
    });
    // textEdited fires only for what the user types, so a text set by code does not open a list.
    connect(edt_ara, &QLineEdit::textEdited, this, &MoneyListTools::typeAhead);
    connect(btn_bul, &QPushButton::clicked, this, [this] { m_window.searchClick(); });

    // The analysis page.
    auto* analysisPage = new QWidget(tabs);
    analysisPage->setObjectName(QStringLiteral("tab_analiz"));
    auto* analysisLayout = new QVBoxLayout(analysisPage);
    auto* boxes = new QHBoxLayout;
    ComboBox3 = new QComboBox(analysisPage);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    // The empty first item stands for no quick look; group() returns to it by index 0.
    ComboBox3->addItems(QStringList{QString()} + MoneyLists::quickLookItems(book));
    cmb_analizparabirimi = new QComboBox(analysisPage);
    cmb_analizparabirimi->setObjectName(QStringLiteral("cmb_analizparabirimi"));
    // The empty first item stands for every currency. The groups by means, kind and month then
    // show no money totals, see the end of showAnalysis.
    cmb_analizparabirimi->addItems(QStringList{QString()} + words::currencies());
    cmb_gruplar = new QComboBox(analysisPage);
    cmb_gruplar->setObjectName(QStringLiteral("cmb_gruplar"));
    cmb_gruplar->addItems(groupItems(book));
    boxes->addWidget(new QLabel(c.quickLook, analysisPage));
    boxes->addWidget(ComboBox3, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Para Birimi"), analysisPage));
    boxes->addWidget(cmb_analizparabirimi);
    boxes->addWidget(new QLabel(QStringLiteral("Gruplar"), analysisPage));
    boxes->addWidget(cmb_gruplar, 1);
    analysisLayout->addLayout(boxes);
    lbl_analizbaslik = new QLabel(analysisPage);
    lbl_analizbaslik->setObjectName(QStringLiteral("lbl_analizbaslik"));
    analysisLayout->addWidget(lbl_analizbaslik);
    grd_analiz = new DataGrid(analysisPage);
    grd_analiz->setObjectName(QStringLiteral("grd_analiz"));
    grd_analiz->setMessages(&window.messages());
    // The grid gets a plain pointer while m_analysis stays the owner. The dataset is reopened in
    // place for each statement, so this one binding is enough.
    grd_analiz->setDataset(m_analysis.get());
    // The bank accounts' summary: an account's "HESAPTURU" is its currency.
    grd_analiz->setCaption(QStringLiteral("HESAPTURU"), QStringLiteral("Para Birimi"));
    analysisLayout->addWidget(grd_analiz, 1);
    tabs->addTab(analysisPage, QStringLiteral("Analiz"));
    // The activated signals come only from a choice by the user. quickLook and group can therefore
    // set each other's box without calling one another in a loop.
    connect(ComboBox3, &QComboBox::textActivated, this, &MoneyListTools::quickLook);
    connect(cmb_gruplar, &QComboBox::activated, this, &MoneyListTools::group);
    // A new currency runs the current choice again. It also leaves the months of a summary line,
    // since showAnalysis starts from the boxes.
    connect(cmb_analizparabirimi, &QComboBox::activated, this, [this] { showAnalysis(); });
    connect(grd_analiz, &DataGrid::rowDoubleClicked, this, [this](int row) { analysisDoubleClick(row); });
    // The figures of the filter are there from the window's first show, once
    // the window has listed its rows and shows its first one (the bank's
    // figures are those of the bank on screen until one is searched for).
    connect(
        &window, &MoneyWindow::shown, this, [this] { filter->refreshTotals(); }, Qt::SingleShotConnection);

    // The kind and date cells take their colours in both lists.
    auto* delegate = new DataGridDelegate(
        [this](const QModelIndex& index) {
            // The grid's column number is used as the field number of the window's dataset, so a
            // column beyond the last field gets default colours. The edit role asks for the value
            // itself, which colours() needs for its date test, and not for the formatted text.
            const Dataset& ds = m_window.dataset();
            if (!index.isValid() || index.column() >= ds.fieldCount()) return CellColours{};
            return colours(ds.fieldInfo(index.column()).name, index.data(Qt::EditRole), QDate::currentDate());
        },
        window.grid);
    // A Qt view takes no ownership of its delegate; the grid owns this one because it was passed
    // as the parent.
    window.grid->setItemDelegate(delegate);
    // The rule holds the field name by value, as the loop's reference is gone by the time a cell
    // is drawn.
    for (const QString& field : {QStringLiteral("ISLEMTURU"), QStringLiteral("ISLEMTARIHI")})
        grd_analiz->addColourRule(
            field, [field](const QVariant& value, int) { return colours(field, value, QDate::currentDate()); });

    // The quick filters.
    Listele1 = window.menuBar->addMenu(QStringLiteral("Listele"));
    Listele1->setObjectName(QStringLiteral("Listele1"));
    // Adds one action to the Listele menu. An action with a key is added to the window as well, so
    // that the key belongs to the whole window and not just to the menu; an empty key skips that
    // step.
    const auto item = [this](const QString& text, const QString& name, const QKeySequence& key, auto slot) {
        QAction* a = Listele1->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            m_window.addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item(c.accountRows, c.accountRowsName, {}, [this] { accountRows(); });
    item(c.today, c.todayName, {}, [this] { todayRows(); });
    item(QStringLiteral("Secilenleri Getir"), QStringLiteral("SecilenleriGetir1"), {}, [this] { selectedRows(); });
    item(QStringLiteral("Listeyi Güncelle"), QStringLiteral("ListeyiGncelle1"), QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { refresh(); });

    // The list grid's pop-up menu.
    gridMenu = new QMenu(window.grid);
    gridMenu->setObjectName(QStringLiteral("gridMenu"));
    gridMenu->addAction(c.tableProperties, this, [this] { shell::openListTools(m_window); });
    gridMenu->addAction(QStringLiteral("Tablo Ayarlarını Kaydet"), this, [this] { m_window.saveGridLayout(); });
    gridMenu->addAction(QStringLiteral("Tablo Ayarlarını Yükle"), this, [this] { m_window.restoreGridLayout(true); });
    // The export item only triggers an action the window already has under this name. Without such
    // an action at this point, the pop-up menu gets no export item.
    if (auto* exportAction = window.findChild<QAction*>(QStringLiteral("TabloBilgileriniDisariyaVer1")))
        gridMenu->addAction(c.exportRows, exportAction, &QAction::trigger);
    window.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt gives this point in viewport coordinates for scrolling views, so the viewport must map
    // it. Mapping by the grid itself would shift the menu by the size of the headers. The signal
    // comes only under the custom policy set above.
    connect(window.grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridMenu->popup(m_window.grid->viewport()->mapToGlobal(at)); });
}

// Defined here and not in the header because the unique_ptr needs the complete Dataset type to
// delete it, and the header only declares that class.
MoneyListTools::~MoneyListTools() = default;

// Each call appends one more item at the end of the menu, so a second call would show the import
// twice.
void MoneyListTools::addImport(std::function<void()> run)
{
    QAction* a = gridMenu->addAction(QStringLiteral("İçeriye Veri Al"), this, std::move(run));
    a->setObjectName(QStringLiteral("IceriyeVeriAl1"));
}

// Works from its arguments alone, with the day passed in, so both grids get the same answer for
// the same value. Field names are compared exactly, capitals included, and any field other than
// the two tested returns default colours.
CellColours MoneyListTools::colours(const QString& field, const QVariant& value, const QDate& today)
{
    CellColours c;
    if (field == QLatin1String("ISLEMTURU")) {
        const QString kind = value.toString().trimmed();
        if (kind == words::kGelir || kind == words::kGiris)
            c.background = kIncome;
        else if (kind == words::kGider || kind == words::kCikis)
            c.background = kExpense;
        // Black text goes only with a background set here; a kind that matches none of the four
        // words keeps the grid's own colours.
        if (c.background.isValid()) c.foreground = Qt::black;
    } else if (field == QLatin1String("ISLEMTARIHI")) {
        // Only a row dated today at midnight; one stored with a time of day is left as it is.
        const QDateTime at = value.toDateTime();
        // Both date and time must match: for 5 March a value of 5 March 00:00 is coloured and one
        // of 5 March 08:30 is not.
        if (at.isValid() && at == QDateTime(today, QTime(0, 0))) c.background = kToday;
    }
    return c;
}

void MoneyListTools::typeAhead(const QString& text)
{
    m_window.openList(m_lists().typeAhead(text));
    // When nothing matches, the search box takes the focus so that the user can go on typing.
    if (m_window.dataset().rowCount() == 0) edt_ara->setFocus();
}

void MoneyListTools::accountRows()
{
    m_window.openList(m_lists().ofAccount(m_window.text(QStringLiteral("CARIKOD"))));
}

void MoneyListTools::todayRows()
{
    m_window.openList(m_lists().today());
}

bool MoneyListTools::selectedRows()
{
    QList<qint64> keys;
    const Dataset& ds = m_window.dataset();
    // The keys are read from the list now open, before openList puts another in its place. A list
    // without a KAYITNO field leaves the keys empty and ends in the same warning as an empty
    // selection.
    const int key = ds.fieldIndex(QStringLiteral("KAYITNO"));
    if (key >= 0)
        for (const int row : shell::selectedDatasetRows(m_window.grid)) keys << ds.value(row, key).toLongLong();
    const std::optional<columns::ListStatement> list = m_lists().selected(keys);
    if (!list) {
        m_window.messages().warning(message::kNothingSelected);
        return false;
    }
    m_window.openList(*list);
    return true;
}

void MoneyListTools::refresh()
{
    // The commit comes first, so that the reload reads after it. The current key is taken before
    // the reload begins and passed along, so that the list can return to the same row.
    m_window.session().db.defaultTransaction().commitWrites();
    m_window.reloadList(m_window.currentKey());
}

void MoneyListTools::quickLook(const QString& item)
{
    // The group must go back to 0 first, because showAnalysis looks at the quick-look item only
    // when no group is chosen. An item the box does not hold leaves its selection as it was.
    cmb_gruplar->setCurrentIndex(0);
    ComboBox3->setCurrentText(item);
    showAnalysis();
}

void MoneyListTools::group(int index)
{
    cmb_gruplar->setCurrentIndex(index);
    // A group and a quick look exclude each other on screen. Going back to index 0 leaves the
    // quick-look box alone.
    if (index > 0) ComboBox3->setCurrentIndex(0);
    showAnalysis();
}

void MoneyListTools::showAnalysis()
{
    const MoneyLists lists = m_lists();
    const QString currency = cmb_analizparabirimi->currentText();
    columns::ListStatement statement;
    // The cases follow the order of groupItems. Only the quick look is narrowed to the handed-over
    // account; the groups take no account, and the summary takes no currency either.
    switch (cmb_gruplar->currentIndex()) {
        case 1:
            statement = lists.byMeans(currency);
            break;
        case 2:
            statement = lists.byKind(currency);
            break;
        case 3:
            statement = lists.byMonth(currency);
            break;
        case 4:
            statement = lists.summary();
            break;
        default:
            statement = lists.quickLook(ComboBox3->currentText(), m_window.handedAccount(), currency);
    }
    // A group's money is summed only within one currency: the per-currency
    // and per-account lists, and any group over every currency, sum their counts alone.
    const int grouping = cmb_gruplar->currentIndex();
    // The grid is about to show a first-level list again, whose lines may be double-clicked; while
    // the flag is set, analysisDoubleClick refuses every line.
    m_months = false;
    // The group's heading names the book and, for the groups within a currency, the currency.
    const QString word = m_book == MoneyLists::Book::Cash ? QStringLiteral("Kasa") : QStringLiteral("Banka");
    switch (grouping) {
        case 1:
            lbl_analizbaslik->setText(word + QStringLiteral(" İşlem Cinsine Göre - ") + currency);
            break;
        case 2:
            lbl_analizbaslik->setText(word + QStringLiteral(" İşlem Türüne Göre - ") + currency);
            break;
        case 4:
            lbl_analizbaslik->setText(m_book == MoneyLists::Book::Cash
                                          ? QStringLiteral("Para Birimlerine Göre Kasa Özeti ")
                                          : QStringLiteral("Banka Hesap Özeti "));
            break;
        default:
            lbl_analizbaslik->clear();
    }
    // Group 2 with a currency passes true and group 2 without one passes false. Group 4 passes
    // false whatever the currency box says, as its lines are not limited by it.
    showInAnalysis(statement, grouping == 0 || (grouping < 4 && !currency.isEmpty()));
}

bool MoneyListTools::showInAnalysis(const columns::ListStatement& statement, bool moneySums)
{
    // The old footer goes first, since the next statement may lack the fields it summed.
    grd_analiz->clearFooterSummaries();
    try {
        statement.openIn(*m_analysis);
        // Both calls stand inside the try, so a DbError from opening or from fetching ends as a
        // message and a false result.
        m_analysis->fetchAll();
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
        return false;
    }
    // One list of names serves all statements: a field the open statement lacks is skipped. ADET
    // is a count, so it is summed even without moneySums and shown without decimals.
    for (const QString& field : kSummed) {
        if (!m_analysis->hasField(field)) continue;
        if (field == QLatin1String("ADET"))
            grd_analiz->addFooterSummary(field, SummaryKind::Sum, QStringLiteral("#,##0"));
        else if (moneySums)
            grd_analiz->addFooterSummary(field, SummaryKind::Sum, QStringLiteral("#,##0.00"));
    }
    if (m_analysis->hasField(QStringLiteral("KAYITNO")))
        grd_analiz->addFooterSummary(QStringLiteral("KAYITNO"), SummaryKind::Count);
    return true;
}

bool MoneyListTools::analysisDoubleClick(int row)
{
    // Months are the last level, so their lines lead nowhere. The range test also covers a row of
    // -1.
    if (m_months || row < 0 || row >= m_analysis->rowCount()) return false;
    // Gives an empty text for a field the list does not have, so the callers need no test of their
    // own.
    const auto value = [this, row](const char* field) {
        const int index = m_analysis->fieldIndex(QString::fromLatin1(field));
        return index < 0 ? QString() : m_analysis->value(row, index).toString().trimmed();
    };
    if (cmb_gruplar->currentIndex() == 4) {
        // A summary line: its months, in one currency.
        QString caption;
        columns::ListStatement months;
        if (m_book == MoneyLists::Book::Cash) {
            const QString currency = value("PARABIRIMI");
            months = m_lists().monthsOf(currency);
            caption = QStringLiteral("Aylara Göre ") + currency + QStringLiteral("Kasa Raporu ");
        } else {
            // Without an analysis currency the account's own currency is taken.
            QString currency = cmb_analizparabirimi->currentText();
            if (currency.isEmpty()) currency = value("HESAPTURU");
            months = m_lists().monthsOf(currency, value("BANKAKODU"));
            caption = QStringLiteral("Aylara Göre ") + value("BANKAADI") + QStringLiteral(" Rapor ");
        }
        // On failure m_months stays false and the heading stays as it was. The flag is set only
        // once the months are really in the grid.
        if (!showInAnalysis(months, true)) return false;
        m_months = true;
        lbl_analizbaslik->setText(caption);
        return true;
    }
    // A movement: the window's own list goes to it, while no row is in entry.
    const int key = m_analysis->fieldIndex(QStringLiteral("KAYITNO"));
    // A line without a KAYITNO is no single movement and cannot be found in the window's list.
    if (key < 0 || !m_window.isRecordLocked()) return false;
    const qint64 kayitno = m_analysis->value(row, key).toLongLong();
    // The open list is searched first and keeps its filter when it holds the row. Only otherwise
    // is the list reloaded with this key.
    if (!m_window.dataset().locate(QStringLiteral("KAYITNO"), kayitno)) m_window.reloadList(kayitno);
    tabs->setCurrentIndex(0);
    // The reload may not end on the row, so success is judged by the key the window really stands
    // on.
    return m_window.currentKey() == kayitno;
}

}  // namespace nor::cashbank
