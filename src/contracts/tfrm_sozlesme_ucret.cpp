// The contract window's pricing: the lines' grid edited in place, the stock
// cards picked into it (by hand, for the stove and for the radiators), the
// third craftsman's picker, the totals the lines give while the contract is
// open, and the work-item boxes shown green while they are ordered.

#include "contractpricing.h"
#include "database.h"
#include "displayformat.h"
#include "documentstockpick.h"
#include "messages.h"
#include "tfrm_sozlesme.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::contracts {

using columns::RecordValues;

namespace {

// Amounts show two decimals and rates four; showLine picks between them by the column's rate flag,
// so 12.5 gets two decimal places as money and four as a rate.
const QString kMoney = QStringLiteral("#,##0.00");
const QString kRate = QStringLiteral("#,##0.0000");
const QColor kOrdered(0, 128, 0);

// The parent owns the button. Auto-default is turned off so that Enter pressed in a field of a
// dialog cannot set off a pick or a delete.
QPushButton* addButton(QWidget* parent, QBoxLayout* row, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

}  // namespace

// Builds the stove button, the lines' grid with its two buttons, and the grid's context menu. It
// has to run before showLines, which uses these widgets without checking them for null.
void Tfrm_sozlesme::buildPricingBox(QWidget* page, QVBoxLayout* pageLayout)
{
    // "Soba Arama" next to the work items: a stove priced as a line.
    auto* picks = new QHBoxLayout;
    btn_sobaara = addButton(page, picks, "btn_sobaara", QStringLiteral("Soba Arama"));
    picks->addStretch(1);
    pageLayout->addLayout(picks);
    connect(btn_sobaara, &QPushButton::clicked, this, [this] { SobaAra1Click(); });

    // "Ücretlendirme": the contract's pricing lines, typed in place while the contract is open.
    box_ucretlendirme = new QWidget(page);
    box_ucretlendirme->setObjectName(QStringLiteral("box_ucretlendirme"));
    auto* boxLayout = new QVBoxLayout(box_ucretlendirme);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(new QLabel(QStringLiteral("Ücretlendirme"), box_ucretlendirme));
    tbl_ucretlendirme = new QTableWidget(box_ucretlendirme);
    tbl_ucretlendirme->setObjectName(QStringLiteral("tbl_ucretlendirme"));
    tbl_ucretlendirme->setSelectionBehavior(QAbstractItemView::SelectItems);
    tbl_ucretlendirme->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click picks a stock card for the line; typing edits the cell.
    tbl_ucretlendirme->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                       QAbstractItemView::SelectedClicked);
    boxLayout->addWidget(tbl_ucretlendirme, 1);
    auto* lineButtons = new QHBoxLayout;
    btn_kalemekle = addButton(box_ucretlendirme, lineButtons, "btn_kalemekle", QStringLiteral("Yeni Ekle"));
    btn_kalemsil = addButton(box_ucretlendirme, lineButtons, "btn_kalemsil", QStringLiteral("Kaydı Sil"));
    lineButtons->addStretch(1);
    boxLayout->addLayout(lineButtons);
    pageLayout->addWidget(box_ucretlendirme, 1);
    connect(btn_kalemekle, &QPushButton::clicked, this, [this] { KalemEkleClick(); });
    connect(btn_kalemsil, &QPushButton::clicked, this, [this] { KalemSilClick(); });
    // itemChanged fires for changes made by code as well as by typing. Whatever fills the grid
    // must therefore block its signals, as showLines and showLine do, or each cell drawn would be
    // taken for an edit and sent to lineEdited.
    connect(tbl_ucretlendirme, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { lineEdited(item); });
    // The clicked cell's position is dropped here: KalemSecClick asks the grid for its current
    // row, which the mouse press has already set.
    connect(tbl_ucretlendirme, &QTableWidget::cellDoubleClicked, this, [this] { KalemSecClick(); });

    pm_ucretlendirme = new QMenu(this);
    pm_ucretlendirme->setObjectName(QStringLiteral("pm_ucretlendirme"));
    connect(pm_ucretlendirme->addAction(QStringLiteral("Yeni Ekle")), &QAction::triggered, this,
            [this] { KalemEkleClick(); });
    connect(pm_ucretlendirme->addAction(QStringLiteral("Kaydı Sil")), &QAction::triggered, this,
            [this] { KalemSilClick(); });
    // The position a scroll area reports for its context menu is relative to the viewport, not to
    // the outer widget. Mapping through the viewport keeps the menu under the pointer, with no
    // offset for the headers.
    tbl_ucretlendirme->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbl_ucretlendirme, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_ucretlendirme->popup(tbl_ucretlendirme->viewport()->mapToGlobal(at)); });
}

// Hooks up the work-item boxes, so the editors must already be in m_editors. A column whose editor
// is absent or is not a combo box is passed over.
void Tfrm_sozlesme::connectWorkItems()
{
    for (const QString& column : ContractPricing::workItemBoxes()) {
        auto* box = qobject_cast<QComboBox*>(m_editors.value(column));
        if (!box) continue;
        connect(box, &QComboBox::currentTextChanged, this, [this, box] { colourWorkItem(box); });
        // In an editable combo box the double-click lands on the inner line edit, so the filter is
        // installed there and eventFilter compares against that same widget.
        if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
    }
    // Ordering a stove installation opens the stove search.
    if (auto* stove = qobject_cast<QComboBox*>(m_editors.value(QStringLiteral("SOBATESISATI"))))
        connect(stove, &QComboBox::textActivated, this, [this](const QString& text) {
            // textActivated comes only from a choice the user makes in the list. Loading a record,
            // or the double-click toggle with setCurrentText, changes the text without opening the
            // stove search.
            if (pricingOn() && !isRecordLocked() && ContractPricing::ordered(text, parameter(19))) SobaAra1Click();
        });
    // Recalculating reads the lines again from the database, so it waits until the discount has
    // been entered instead of running at each keystroke.
    if (auto* discount = qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("ISKONTOTUTARI"))))
        connect(discount, &QLineEdit::editingFinished, this, [this] { showLineTotals(); });
}

// A double-click on a work item swaps its text between the values of parameters 19 and 20. When
// toggled offers no other value, the event goes on to the base class and the box keeps its usual
// behaviour. This depends on the record being unlocked, not on pricing being switched on.
bool Tfrm_sozlesme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && !isRecordLocked()) {
        for (const QString& column : ContractPricing::workItemBoxes()) {
            auto* box = qobject_cast<QComboBox*>(m_editors.value(column));
            if (!box || watched != box->lineEdit()) continue;
            if (const std::optional<QString> other =
                    ContractPricing::toggled(box->currentText(), parameter(19), parameter(20))) {
                // Setting the text raises currentTextChanged, which recolours the box. Returning
                // true then consumes the double-click, so the line edit does not also select a
                // word.
                box->setCurrentText(*other);
                return true;
            }
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// Green when the text counts as ordered against parameter 19, otherwise white. White is set
// explicitly so that a box leaving the ordered state loses its green.
void Tfrm_sozlesme::colourWorkItem(QComboBox* box)
{
    const bool ordered = ContractPricing::ordered(box->currentText(), parameter(19));
    QPalette p = box->palette();
    const QColor colour = ordered ? kOrdered : QColor(Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        p.setColor(role, colour);
    box->setPalette(p);
    // The inner line edit paints its own background, so it needs the same palette as the box
    // around it.
    if (QLineEdit* line = box->lineEdit()) line->setPalette(p);
}

// Colours the boxes in one pass, for when no text change has been signalled for them.
void Tfrm_sozlesme::colourWorkItems()
{
    for (const QString& column : ContractPricing::workItemBoxes())
        if (auto* box = qobject_cast<QComboBox*>(m_editors.value(column))) colourWorkItem(box);
}

// Only an exact capital E switches pricing on; an empty parameter or any other text leaves it off.
bool Tfrm_sozlesme::pricingOn() const
{
    return parameter(ContractPricing::kSwitchRow) == QLatin1String("E");
}

// The customer code is read from the controls and not from m_row, so a code typed but not yet
// saved already counts. A contract without a positive key has nothing for lines to hang on. The
// handlers that change lines ask this before they write.
bool Tfrm_sozlesme::linesOpen()
{
    // Lines belong to a contract with a key and a customer, and change only while it is open.
    return pricingOn() && !isRecordLocked() && m_row.key > 0 &&
           !readControls().text(QStringLiteral("CARIKOD")).trimmed().isEmpty();
}

// Each use gets its own rules object, bound to the session's default transaction and context; the
// window keeps none between events.
ContractPricing Tfrm_sozlesme::pricing() const
{
    return ContractPricing(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
}

// Rebuilds the whole grid from the stored lines. With pricing off it hides the boxes and stops
// with an empty grid; if the lines cannot be read, the error is reported and no rows are shown.
void Tfrm_sozlesme::showLines()
{
    const bool on = pricingOn();
    box_ucretlendirme->setVisible(on);
    box_maliyet->setVisible(on);
    btn_sobaara->setVisible(on);
    const QSignalBlocker quiet(tbl_ucretlendirme);
    tbl_ucretlendirme->clear();
    tbl_ucretlendirme->setRowCount(0);
    // The keys are dropped together with the rows, so a handler that looks up a row after an early
    // return cannot find the key of a line no longer shown.
    m_lineKeys.clear();
    if (!on) return;
    const QList<ContractPricing::GridColumn>& shown = ContractPricing::gridColumns();
    QStringList captions;
    for (const ContractPricing::GridColumn& c : shown) captions << c.caption;
    tbl_ucretlendirme->setColumnCount(static_cast<int>(captions.size()));
    tbl_ucretlendirme->setHorizontalHeaderLabels(captions);
    QList<RecordValues> lines;
    RecordValues contract = m_row;
    // While the contract is open, the customer code on screen replaces the stored one in the copy
    // handed to the pricing rules; a locked contract uses its stored row unchanged.
    if (!isRecordLocked()) contract.set(QStringLiteral("CARIKOD"), readControls().text(QStringLiteral("CARIKOD")));
    if (!runReportingErrors(messages(), [&] { lines = pricing().lines(contract); })) return;
    const bool editable = linesOpen();
    tbl_ucretlendirme->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        // Entry r of m_lineKeys belongs to table row r. Editing, filling and deleting find their
        // line through this pairing, so rows must not be sorted or moved without moving the keys
        // too.
        m_lineKeys << lines[r].key;
        showLine(r, lines[r], editable);
    }
    for (QPushButton* b : {btn_kalemekle, btn_kalemsil}) b->setEnabled(editable);
}

// Writes one line into its row, reusing cells that already exist. showLines calls it for each row,
// and lineEdited calls it to redraw a single line.
void Tfrm_sozlesme::showLine(int row, const RecordValues& line, bool editable)
{
    // lineEdited calls this with signals live, so the blocker is needed here as well. It restores
    // the earlier state when it goes, so the outer blocker in showLines stays in force.
    const QSignalBlocker quiet(tbl_ucretlendirme);
    const QList<ContractPricing::GridColumn>& shown = ContractPricing::gridColumns();
    for (int c = 0; c < shown.size(); ++c) {
        const QVariant v = line.values.value(shown[c].column);
        // Only a double is formatted and right-aligned. Other values go in as plain text, and an
        // unset value gives a blank cell.
        const bool number = v.typeId() == QMetaType::Double;
        const QString text = number ? displayformat::formatValue(v, shown[c].rate ? kRate : kMoney) : v.toString();
        QTableWidgetItem* item = tbl_ucretlendirme->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            tbl_ucretlendirme->setItem(row, c, item);
        }
        item->setText(text);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable && shown[c].editable) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The line's total is computed: shaded.
        if (shown[c].column == QLatin1String("TOPLAMTUTAR")) item->setBackground(QColor(230, 230, 230));
    }
}

// Refreshes four total boxes from what is on screen and the lines as stored. Nothing is saved: the
// totals are applied to a local copy of the record and then written to the editors. If a control
// cannot be read, the boxes keep their figures.
void Tfrm_sozlesme::showLineTotals()
{
    if (!pricingOn() || isRecordLocked() || m_row.key <= 0) return;
    QStringList problems;
    RecordValues r = readControls(&problems);
    if (!problems.isEmpty()) return;  // the save names what cannot be read
    QList<RecordValues> lines;
    if (!runReportingErrors(messages(), [&] { lines = pricing().lines(r); })) return;
    // The figures the save will store, shown as the lines stand now.
    ContractPricing::applyTotals(r, ContractPricing::totals(lines));
    for (const char* column : {"GENELTOPLAM", "TOPLAMBEDEL", "SOZLESMEMALIYETI", "SOZLESMEKARTUTARI"}) {
        const QVariant v = r.values.value(QString::fromLatin1(column));
        if (auto* e = qobject_cast<QLineEdit*>(m_editors.value(QString::fromLatin1(column))))
            e->setText(v.isNull() ? QString() : displayformat::formatValue(v, kMoney));
    }
}

// Takes a typed cell through reading, storing and redrawing. For example, "abc" in a number column
// gives no value: a warning appears, changeLine is skipped, and the stored line is read back and
// drawn over the typed text.
void Tfrm_sozlesme::lineEdited(QTableWidgetItem* item)
{
    const int row = item->row();
    const QList<ContractPricing::GridColumn>& shown = ContractPricing::gridColumns();
    if (row < 0 || row >= m_lineKeys.size() || item->column() >= shown.size() || !linesOpen()) return;
    const ContractPricing::GridColumn& column = shown.at(item->column());
    const columns::TableColumn* c = ContractPricing::records().column(column.column);
    const QString typed = item->text().trimmed();
    // What was typed, read as the column's type; none when it is no number.
    std::optional<QVariant> value;
    // An emptied cell is a valid edit in any column type: it passes an unset value to changeLine,
    // unlike an unreadable number, which passes nothing.
    if (typed.isEmpty()) {
        value = QVariant();
    } else if (c && c->type == columns::ColumnType::Number) {
        bool ok = false;
        const double n = displayformat::parseNumber(typed, &ok);
        if (ok) value = QVariant(n);
    } else {
        value = QVariant(typed);
    }
    if (!value) messages().warning(column.caption + QStringLiteral(": geçerli bir sayı değil."));
    const RecordValues contract = readControls();
    const qint64 key = m_lineKeys.at(row);
    QString refused;
    QList<RecordValues> lines;
    // The lines are read again even when there was no value to store or the change was refused,
    // because the redraw below needs the stored figures in either case.
    const bool ran = runReportingErrors(messages(), [&] {
        ContractPricing rules = pricing();
        if (value) refused = rules.changeLine(contract, key, column.column, *value);
        lines = rules.lines(contract);
    });
    if (ran && !refused.isEmpty()) messages().warning(refused);
    // The line as stored, in place: computed again, or as it was when refused.
    for (const RecordValues& l : lines)
        if (l.key == key) showLine(row, l, true);
    showLineTotals();
}

// A pickStockKey function, when set, answers in place of the picker window. No value means that no
// card was chosen.
std::optional<qint64> Tfrm_sozlesme::pickStock()
{
    if (pickStockKey) return pickStockKey();
    return stock::pickDocumentStock(m_session, messages(), this, stock::DocumentStockPick{});
}

// The shared path for adding a line from a stock card, true only when a line was added. The
// callers test linesOpen before the picker appears; it is tested again here because the answer may
// have changed by the time a card is chosen.
bool Tfrm_sozlesme::addPicked(double quantity)
{
    const std::optional<qint64> key = pickStock();
    if (!key || !linesOpen()) return false;
    const RecordValues contract = readControls();
    std::optional<qint64> line;
    if (!runReportingErrors(messages(), [&] { line = pricing().addPickedLine(contract, *key, quantity); }))
        return false;
    if (!line) {
        messages().warning(ContractPricing::kNoStock);
        return false;
    }
    showLines();
    showLineTotals();
    return true;
}

bool Tfrm_sozlesme::KalemEkleClick()
{
    if (!linesOpen()) return false;
    return addPicked(1.0);
}

// Puts the picked card into the current line. On an empty grid the current row is -1, so the pick
// becomes a new line with quantity 1 instead.
bool Tfrm_sozlesme::KalemSecClick()
{
    if (!linesOpen()) return false;
    const int row = tbl_ucretlendirme->currentRow();
    // No line to fill: the card starts a new one.
    if (row < 0 || row >= m_lineKeys.size()) return addPicked(1.0);
    const std::optional<qint64> key = pickStock();
    if (!key) return false;
    const RecordValues contract = readControls();
    bool filled = false;
    if (!runReportingErrors(messages(), [&] { filled = pricing().fillLine(contract, m_lineKeys.at(row), *key); }))
        return false;
    if (!filled) {
        messages().warning(ContractPricing::kNoStock);
        return false;
    }
    showLines();
    showLineTotals();
    return true;
}

bool Tfrm_sozlesme::KalemSilClick()
{
    const int row = tbl_ucretlendirme->currentRow();
    if (!linesOpen() || row < 0 || row >= m_lineKeys.size()) return false;
    // The key is taken out before the removal, since showLines afterwards clears m_lineKeys and
    // builds it again.
    const qint64 line = m_lineKeys.at(row);
    const RecordValues contract = readControls();
    if (!runReportingErrors(messages(), [&] { pricing().removeLine(contract, line); })) return false;
    showLines();
    showLineTotals();
    return true;
}

// Reached from the button and from ordering a stove in its work-item box. On a contract whose
// lines are not open, such as one without a key yet, it does nothing and gives no message.
bool Tfrm_sozlesme::SobaAra1Click()
{
    if (!linesOpen()) return false;
    return addPicked(1.0);
}

// Sets the contract's radiator brand from a stock card and, if the lines are open, also prices the
// radiators. With pricing off or no customer, the brand is still taken.
bool Tfrm_sozlesme::RadyatorAra1Click()
{
    const std::optional<qint64> key = pickStock();
    if (!key) return false;
    std::optional<ApplianceChoice> radiator;
    if (!runReportingErrors(messages(), [&] { radiator = pricing().stockCard(*key); }) || !radiator) return false;
    RecordValues contract = readControls();
    if (linesOpen()) {
        // The radiators are priced as one line of the contract's radiator count.
        const double count = contract.number(QStringLiteral("TOPLAMRADYOTOR"));
        std::optional<qint64> line;
        // The contract's radiator count becomes the quantity: 7 radiators give one line of 7,
        // while a count of 0 gives a line of 1.
        if (!runReportingErrors(messages(),
                                [&] { line = pricing().addPickedLine(contract, *key, count > 0.0 ? count : 1.0); }))
            return false;
    }
    // A card with a blank brand lends its material name instead, so the brand field is not left
    // empty for want of a brand on the card.
    const QString brand = radiator->marka.trimmed().isEmpty() ? radiator->malzemeadi : radiator->marka;
    if (!takePicked([&](RecordValues& r) { r.set(QStringLiteral("RADYATORMARKASI"), brand); })) return false;
    showLines();
    showLineTotals();
    return true;
}

// Code and name are set in the same step so that they stay a pair. Repricing comes after the pick
// is taken, because repriceCraftsman reads the contract back from the controls.
bool Tfrm_sozlesme::EkUstaAra1Click()
{
    const auto card = pick(QStringLiteral("3. USTA ARAMA"), parameter(16));
    if (!card) return false;
    if (!takePicked([&](RecordValues& r) {
            r.set(QStringLiteral("EKUSTAKODU"), card->value(QStringLiteral("CARIKOD")));
            r.set(QStringLiteral("EKUSTAADI"), card->value(QStringLiteral("FIRMA_ADI")));
        }))
        return false;
    repriceCraftsman(44);
    return true;
}

// Has the pricing rules replace the automatic line tied to the given parameter row. If no stock
// card can price it, a warning is shown, yet the grid and totals are still refreshed to match what
// is stored.
void Tfrm_sozlesme::repriceCraftsman(int row)
{
    if (!linesOpen()) return;
    const RecordValues contract = readControls();
    bool priced = true;
    if (!runReportingErrors(messages(), [&] { priced = pricing().replaceAutomatic(contract, parameters(), row); }))
        return;
    if (!priced) messages().warning(ContractPricing::kNoStock);
    showLines();
    showLineTotals();
}

}  // namespace nor::contracts
