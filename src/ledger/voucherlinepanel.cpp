/*
 * Shows one voucher line in tabbed fields above a grid of the loaded lines, both on the same
 * dataset. The first keystroke or list choice in a field asks the voucher entry to open the line,
 * and a refusal puts the stored value back; typed text then reaches the dataset through
 * updateRecord(). Leaving the account code starts its look-up, while the account and code pickers
 * are callbacks that may be unset. Grid and dataset follow each other's current row, the grid
 * leading only while no line is being edited.
 */
#include "voucherlinepanel.h"

#include "datagridfooter.h"
#include "datagridview.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "decimal.h"
#include "displayformat.h"
#include "ledgerwindowparts.h"
#include "ledgerwords.h"
#include "messages.h"
#include "tjxdbdateedit.h"
#include "tjxdbedit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::ledger {

namespace {

// Pairs of dataset column and caption, built once at the first call. listChanged() hands them to
// the grid.
const QList<GridColumn>& lineColumns()
{
    static const QList<GridColumn> columns{
        {QStringLiteral("FISTARIHI"), QStringLiteral("Fiş Tarihi")},
        {QStringLiteral("YEVMIYENO"), QStringLiteral("Yevmiye No")},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No")},
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu")},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı")},
        {QStringLiteral("BORC"), QStringLiteral("Borç")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("FISTURU"), QStringLiteral("Fiş Türü")},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana H.Kodu")},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("Muavin H.Kodu")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu")},
        {QStringLiteral("SINIFKODU"), QStringLiteral("Sınıf Kodu")},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("Hesap Tipi")},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("Hesap Cinsi")},
        {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2")},
        {QStringLiteral("DONEMKILIDI"), QStringLiteral("Dönem Kilidi")},
    };
    return columns;
}

}  // namespace

// The top bar comes as a function, not a value, so each account look-up takes the bar as it stands
// at that moment.
VoucherLinePanel::VoucherLinePanel(Dataset& lines, VoucherEntry& entry, Messages& messages,
                                   std::function<VoucherTopBar()> topBar, QWidget* parent)
    : QWidget(parent), m_lines(lines), m_entry(entry), m_messages(messages), m_topBar(std::move(topBar))
{
    m_model = std::make_unique<DatasetModel>(&m_lines);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* fields = new QWidget(pages);
    pages->addTab(fields, QStringLiteral("Genel"));
    auto* fl = new QGridLayout(fields);
    // Each field takes two grid columns, the label at `col` and the edit at `col + 1`. Column 4
    // stays free in the first row for the account button of the second.
    const auto field = [this, fields, fl](int row, int col, const QString& caption, const QString& name, bool date) {
        fl->addWidget(new QLabel(caption, fields), row, col);
        shell::TJXDBEdit* e = bound(fields, name, date);
        fl->addWidget(e, row, col + 1);
        return e;
    };
    const auto box = [this](QWidget* page, QGridLayout* grid, int row, int col, const QString& caption,
                            const QString& name, const QStringList& items) {
        grid->addWidget(new QLabel(caption, page), row, col);
        grid->addWidget(boundBox(page, name, items), row, col + 1);
    };
    box(fields, fl, 0, 0, QStringLiteral("Fiş Türü"), QStringLiteral("FISTURU"), voucherkind::all());
    field(0, 2, QStringLiteral("Tarih"), QStringLiteral("FISTARIHI"), true);
    field(0, 5, QStringLiteral("Fiş No"), QStringLiteral("FISNO"), false);
    // This name replaces the "edt_yevmiyeno" that bound() gave the edit, so a search by the usual
    // pattern does not find it.
    field(0, 7, QStringLiteral("Yevmiye No"), QStringLiteral("YEVMIYENO"), false)
        ->setObjectName(QStringLiteral("DBEdit3"));
    field(1, 0, QStringLiteral("Evrak No"), QStringLiteral("EVRAKNO"), false)
        ->setToolTip(QStringLiteral("Fatura, Makbuz vs Numarasını Giriniz"));
    DBEdit1 = field(1, 2, QStringLiteral("Hesap Kodu"), QStringLiteral("HESAPKODU"), false);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    auto* pick = new QPushButton(QStringLiteral("..."), fields);
    pick->setObjectName(QStringLiteral("btn_hesapara"));
    pick->setToolTip(QStringLiteral("Hesap Planı Arama  F10"));
    pick->setMaximumWidth(30);
    pick->setAutoDefault(false);
    fl->addWidget(pick, 1, 4);
    // An empty search column makes pickFor() use the one from the settings.
    connect(pick, &QPushButton::clicked, this, [this] { pickFor({}); });
    field(1, 5, QStringLiteral("Hesap Adı"), QStringLiteral("HESAPACIKLAMASI"), false);
    field(2, 0, QStringLiteral("BORC"), QStringLiteral("BORC"), false);
    field(2, 2, QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), false);
    field(2, 5, QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), false);
    const std::pair<const char*, const char*> general[] = {
        {"Ana H.Kodu", "ANAHESAPKODU"},   {"Muavin H.Kodu", "MUAVINHESAPKODU"}, {"Grup Kodu", "GRUPKODU"},
        {"Alt Tali Kodu", "ALTTALIKODU"}, {"Sınıf Kodu", "SINIFKODU"},          {"Hiyerarşi Kodu", "HIYERARSIKODU"}};
    int at = 0;
    // Three boxes to a row, from row 3 on, in the same columns as the fields above. "Sınıf Kodu"
    // has index 4: row 3 + 4 / 3 = 4 and kColumns[4 % 3] = 2.
    for (const auto& [caption, column] : general) {
        constexpr int kColumns[] = {0, 2, 5};
        box(fields, fl, 3 + at / 3, kColumns[at % 3], QString::fromUtf8(caption), QString::fromLatin1(column), {});
        ++at;
    }

    auto* detail = new QWidget(pages);
    pages->addTab(detail, QStringLiteral("Detay"));
    auto* dl = new QGridLayout(detail);
    const std::pair<const char*, const char*> details[] = {{"HESAP TIPI", "HESAPTIPI"},
                                                           {"HESAP CINSI", "HESAPCINSI"},
                                                           {"EFLASYON H.TIPI", "EFLASYONHTIPI"},
                                                           {"EFLASYON H.CINSI", "EFLASYONHCINSI"},
                                                           {"OZELKOD 1", "OZELKOD1"},
                                                           {"OZELKOD 2", "OZELKOD2"}};
    at = 0;
    // Three pairs to a row without the button's gap: index 5 goes to row 1, column 4.
    for (const auto& [caption, column] : details) {
        box(detail, dl, at / 3, (at % 3) * 2, QString::fromLatin1(caption), QString::fromLatin1(column), {});
        ++at;
    }
    dl->addWidget(new QLabel(QStringLiteral("ACIKLAMA"), detail), 2, 0);
    // A second edit on a column that "Genel" shows too, as with EVRAKNO on "Diğer". Both edits are
    // in m_edits, so takeTyped() and resetFields() reach each of them.
    dl->addWidget(bound(detail, QStringLiteral("ACIKLAMA"), false), 2, 1, 1, 5);

    auto* other = new QWidget(pages);
    pages->addTab(other, QStringLiteral("Diğer"));
    auto* ol = new QGridLayout(other);
    ol->addWidget(new QLabel(QStringLiteral("Evrak No"), other), 0, 0);
    ol->addWidget(bound(other, QStringLiteral("EVRAKNO"), false), 0, 1);
    ol->addWidget(new QLabel(QStringLiteral("Fiş Sıra No"), other), 0, 2);
    ol->addWidget(bound(other, QStringLiteral("EVRAKSIRANO"), false), 0, 3);
    box(other, ol, 1, 0, QStringLiteral("Fiş Durum"), QStringLiteral("FISDURUMU"), kVoucherStates);
    box(other, ol, 1, 2, QStringLiteral("Dönem Kapama"), QStringLiteral("DONEMKILIDI"), {kYes, kNo});
    box(other, ol, 1, 4, QStringLiteral("Kilit"), QStringLiteral("KILIT"), {kYes, kNo});
    layout->addWidget(pages);
    // editingFinished also comes when the field is left without a change, so accountLeft() decides
    // whether there is anything to do.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { accountLeft(); });

    grid = new DataGridView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(m_model.get());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is for choosing a line only. Changes go through the fields, where the period lock
    // is asked first.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(grid, 1);
    // The lines' count and their debit and credit sums, in whole kuruş, as the list holds them now.
    footer = new DataGridFooter(
        grid,
        [this](int column, bool* number) {
            // The column number is checked before fieldInfo() is asked, as a closed or changed
            // list may have fewer columns. An unknown column gives an empty name and so an empty
            // cell.
            const QString field =
                column >= 0 && column < m_lines.fieldCount() ? m_lines.fieldInfo(column).name.toUpper() : QString();
            *number = field == QLatin1String("BORC") || field == QLatin1String("ALACAK");
            // The count of lines stands under the date column and is not marked as a number.
            if (field == QLatin1String("FISTARIHI")) return QString::number(m_lines.rowCount());
            if (!*number) return QString();
            // Adding whole kuruş keeps the sum free of binary rounding: 0.10 and 0.20 add up as 10
            // + 20 = 30, shown as 0.30. Each call walks all loaded rows, since no total is kept.
            qint64 kurus = 0;
            for (int row = 0; row < m_lines.rowCount(); ++row) kurus += toKurus(m_lines.value(row, column).toDouble());
            return displayformat::formatNumber(fromKurus(kurus), QStringLiteral("#,##0.00"));
        },
        this);
    footer->setObjectName(QStringLiteral("pnl_fistoplamlari"));
    layout->addWidget(footer);
    // The footer is only told to repaint and asks for its texts again then. A dataset signal left
    // out here could leave old totals on screen.
    connect(&m_lines, &Dataset::reset, footer, qOverload<>(&QWidget::update));
    connect(&m_lines, &Dataset::stateChanged, footer, qOverload<>(&QWidget::update));
    connect(&m_lines, &Dataset::rowsAppended, footer, qOverload<>(&QWidget::update));
    connect(&m_lines, &Dataset::rowRemoved, footer, qOverload<>(&QWidget::update));
    connect(&m_lines, &Dataset::rowChanged, footer, qOverload<>(&QWidget::update));
    // Must follow setModel(), which gives the grid a new selection model. While a line is being
    // edited the dataset stays on it, whatever row is clicked.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_lines.state() == Dataset::State::Browse) m_lines.setCurrentRow(i.row());
    });
    // The comparison of rows stops the two connections from calling each other without end.
    connect(&m_lines, &Dataset::currentRowChanged, this, [this](int row) {
        if (row >= 0 && grid->currentIndex().row() != row) grid->selectRow(row);
    });
}

// The edits are child widgets, deleted by the QWidget destructor only after this class's members
// are gone, so they are detached here while m_edits still exists.
VoucherLinePanel::~VoucherLinePanel()
{
    // The edits let go of the dataset before it goes.
    for (shell::TJXDBEdit* e : m_edits) e->setDataField(nullptr, {});
}

// Creates an edit on a dataset column and enters it in m_edits, the list that saving, resetting
// and the destructor walk through. An edit made without this function would be missed by them.
shell::TJXDBEdit* VoucherLinePanel::bound(QWidget* parent, const QString& field, bool date)
{
    shell::TJXDBEdit* e = date ? new shell::TJXDBDateEdit(parent) : new shell::TJXDBEdit(parent);
    e->setObjectName(QStringLiteral("edt_") + field.toLower());
    e->setDataField(&m_lines, field);
    e->setMessages(&m_messages);
    // textEdited comes from the user's typing and not from setText(), so showing stored values
    // never opens a line.
    connect(e, &QLineEdit::textEdited, this, [this, e](const QString& typed) {
        if (!m_lines.isOpen() || m_lines.currentRow() < 0 || m_lines.state() != Dataset::State::Browse) return;
        // Taken before the line is opened, because a refresh of the text moves the cursor to the
        // end.
        const int cursor = e->cursorPosition();
        if (!m_entry.ensureEditing()) {
            e->reset();
            return;
        }
        // Opening the line shows its stored values again: the typed text stays.
        if (e->text() != typed) e->setText(typed);
        // Without this, a letter typed in the middle of a text would send the next one to its end.
        e->setCursorPosition(cursor);
        // setText() clears the modified flag. It is set again so that the edit still counts as
        // changed by the user.
        e->setModified(true);
    });
    m_edits << e;
    return e;
}

// Puts a bound edit inside an editable box, so that the text is handled as in a plain field and
// the list only offers values. The box is kept under its column name, so a column can have one box
// only.
QComboBox* VoucherLinePanel::boundBox(QWidget* parent, const QString& field, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmb_") + field.toLower());
    box->setEditable(true);
    // A typed value that is not in the list is accepted for the line but not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(110);
    box->addItems(items);
    shell::TJXDBEdit* e = bound(box, field, false);
    box->setLineEdit(e);
    // setLineEdit() copies the box's current text, such as its first item, into the edit. The
    // reset brings back the dataset's value.
    e->reset();
    // An item taken from the list counts as typed: it opens the line as typing does.
    connect(box, &QComboBox::textActivated, this, [this, e](const QString& text) {
        if (!m_lines.isOpen() || m_lines.currentRow() < 0) return;
        // Unlike typing, a choice goes on when the line is already open, because the text below
        // must still be marked as changed.
        if (m_lines.state() == Dataset::State::Browse && !m_entry.ensureEditing()) {
            e->reset();
            return;
        }
        // Set again because opening the line may have put the stored value back into the edit.
        e->setText(text);
        e->setModified(true);
    });
    // The edit receives the mouse events of the text area, so the filter for the double click sits
    // on it and not on the box.
    e->installEventFilter(this);
    m_boxes.insert(field, box);
    return box;
}

// Replaces the items of each box whose column has a pick-list file; the other boxes keep the items
// they were built with.
void VoucherLinePanel::loadPickLists(const QString& folder)
{
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        const QString file = pickListFileOf(it.key());
        if (file.isEmpty()) continue;
        QComboBox* box = it.value();
        // Clearing and refilling changes the shown text, so it is kept and put back. setEditText()
        // does not count as typing and opens no line.
        const QString shown = box->currentText();
        box->clear();
        box->addItems(readPickList(folder, file));
        box->setEditText(shown);
    }
}

QStringList VoucherLinePanel::distinctPickerColumns()
{
    return {QStringLiteral("ANAHESAPKODU"), QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("GRUPKODU"),
            QStringLiteral("ALTTALIKODU"),  QStringLiteral("SINIFKODU"),       QStringLiteral("HIYERARSIKODU"),
            QStringLiteral("HESAPTIPI"),    QStringLiteral("HESAPCINSI"),      QStringLiteral("OZELKOD1"),
            QStringLiteral("OZELKOD2")};
}

// Returns true only when a value was chosen and written to the current line. An unknown column, no
// current line, a cancelled choice or a refused edit gives false.
bool VoucherLinePanel::pickDistinct(const QString& column)
{
    QComboBox* box = m_boxes.value(column);
    if (!box || !distinctPickerColumns().contains(column) || !pickDistinctValue || !m_lines.isOpen() ||
        m_lines.currentRow() < 0)
        return false;
    // The user chooses first and the line is opened after, so a cancelled choice leaves it in
    // browse state.
    const std::optional<QString> value = pickDistinctValue(QStringLiteral("gmuhasebe1"), column);
    if (!value) return false;
    if (m_lines.state() == Dataset::State::Browse && !m_entry.ensureEditing()) return false;
    // The cast holds because boundBox() puts a TJXDBEdit into each box it makes.
    auto* e = static_cast<shell::TJXDBEdit*>(box->lineEdit());
    e->setText(*value);
    e->setModified(true);
    // The value goes to the dataset at once, without waiting for the field to be left or for
    // takeTyped().
    e->updateRecord();
    return true;
}

// A double click in one of the picker columns is used up even when nothing is chosen, so the edit
// does not also select a word. In the other boxes it works as usual.
bool VoucherLinePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
            if (it.value()->lineEdit() == watched && distinctPickerColumns().contains(it.key())) {
                pickDistinct(it.key());
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void VoucherLinePanel::takeTyped()
{
    // Each edit writes only what the user changed in it.
    for (shell::TJXDBEdit* e : m_edits) e->updateRecord();
}

// Shows the dataset's values again in each edit, dropping text that was typed but not yet written.
void VoucherLinePanel::resetFields()
{
    for (shell::TJXDBEdit* e : m_edits) e->reset();
}

// The constructor sets no grid columns, so they come from lineColumns() only through this call.
void VoucherLinePanel::listChanged()
{
    showColumns(grid, lineColumns());
}

// In browse state nothing was typed, since the first keystroke opens the line. While a picker or a
// copy fills the line the codes are already being written, so no look-up starts.
void VoucherLinePanel::accountLeft()
{
    if (!m_lines.isOpen() || m_lines.state() == Dataset::State::Browse || m_entry.isFilling()) return;
    // Must come before accountTyped(), which is given only the top bar and reads the code from the
    // current line.
    DBEdit1->updateRecord();
    runReportingErrors(m_messages, [&] { m_entry.accountTyped(m_topBar()); });
}

// Does nothing without a current line or a set callback. The chosen account fills the line but
// does not save it.
void VoucherLinePanel::pickFor(const QString& searchColumn)
{
    if (!m_lines.isOpen() || m_lines.currentRow() < 0 || !pickAccount) return;
    // An empty `searchColumn` takes the settings' column, MUHASEBEKODU unless a parameter changes
    // it.
    const std::optional<ChartAccount> account =
        pickAccount(searchColumn.isEmpty() ? m_entry.settings().accountSearchColumn : searchColumn);
    if (!account) return;
    runReportingErrors(m_messages, [&] { m_entry.fillAccount(*account); });
}

}  // namespace nor::ledger
