#include "headerform.h"

#include "dataset.h"
#include "datasetmodel.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "messages.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>

namespace nor::production {

using columns::RecordValues;

namespace {

const QString kTimeFormat = QStringLiteral("HH:mm");

QString boxText(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
    return {};
}

/// Letters a text box shows at the least: a code whole, the start of a title.
constexpr int kTextLetters = 10;
/// A rate beside its amount: "100,00".
const QString kRateSample = QStringLiteral("100,00");

/// The least width of `box` that shows the widest of `samples` whole in its font, with the box's own
/// frame, the two pixels a line edit keeps either side of its text and the cursor.
int widthShowing(QWidget* box, const QStringList& samples)
{
    const QFontMetrics fm = box->fontMetrics();
    int text = 0;
    for (const QString& s : samples) text = qMax(text, fm.horizontalAdvance(s));
    const QSize contents(text + 2 * 2 + 1, fm.height());
    QStyle* style = box->style();
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.frame = combo->hasFrame();
        return style->sizeFromContents(QStyle::CT_ComboBox, &opt, contents, combo).width();
    }
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.state |= QStyle::State_Sunken;
    return style->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, box).width();
}

/// What a box of a kind must show whole: a date, a time, an amount in the millions, a code of its
/// column's width up to `kTextLetters`, and the items it offers.
QStringList samplesOf(HeaderForm::Box box, const columns::TableColumn* column, const QStringList& items)
{
    using Box = HeaderForm::Box;
    switch (box) {
        case Box::Date:
            return {displayformat::formatDate(QDate(2026, 12, 31)), QStringLiteral("gg.aa.yyyy")};
        case Box::Time:
            return {QStringLiteral("23:59"), QStringLiteral("ss:dd")};
        case Box::Number:
        case Box::Total:
            return {displayformat::formatNumber(9999999.99, QStringLiteral("#,##0.00"))};
        case Box::Fixed:
            return items;
        case Box::Text:
        case Box::List: {
            const int letters = column && column->width > 0 ? qMin(column->width, kTextLetters) : kTextLetters;
            return items + QStringList{QString(letters, QLatin1Char('X'))};
        }
    }
    return {};
}

}  // namespace

HeaderForm::HeaderForm(const columns::TableRecords& table, QWidget* parent, int pairsPerRow)
    : m_table(table), m_parent(parent), m_grid(new QGridLayout(parent)), m_pairs(pairsPerRow)
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The labels keep their own width; the boxes share what the row has beyond it.
    for (int pair = 0; pair < m_pairs; ++pair) m_grid->setColumnStretch(pair * 2 + 1, 1);
}

QWidget* HeaderForm::add(const QString& column, Box box, const QStringList& items)
{
    QWidget* w = makeBox(column, box, items);
    const columns::TableColumn* c = m_table.column(column);
    const int row = m_place / m_pairs;
    const int col = (m_place % m_pairs) * 2;
    m_grid->addWidget(new QLabel(m_labels.value(column, c ? c->caption : column), m_parent), row, col);
    m_grid->addWidget(w, row, col + 1);
    ++m_place;
    return w;
}

void HeaderForm::addPair(const QString& label, const QString& rate, Box rateBox, const QString& amount, Box amountBox)
{
    QWidget* first = makeBox(rate, rateBox, {});
    QWidget* second = makeBox(amount, amountBox, {});
    // The rate is narrow beside its amount, yet shows a rate whole.
    first->setMinimumWidth(widthShowing(first, {kRateSample}));
    first->setMaximumWidth(qMax(70, first->minimumWidth()));
    auto* both = new QHBoxLayout;
    both->setContentsMargins(0, 0, 0, 0);
    both->addWidget(first);
    both->addWidget(second, 1);
    const int row = m_place / m_pairs;
    const int col = (m_place % m_pairs) * 2;
    m_grid->addWidget(new QLabel(label, m_parent), row, col);
    m_grid->addLayout(both, row, col + 1);
    ++m_place;
}

QWidget* HeaderForm::makeBox(const QString& column, Box box, const QStringList& items)
{
    const columns::TableColumn* c = m_table.column(column);
    QWidget* w = nullptr;
    if (box == Box::List || box == Box::Fixed) {
        auto* combo = new QComboBox(m_parent);
        combo->setEditable(box == Box::List);
        if (box == Box::Fixed) combo->addItem(QString());
        combo->addItems(items);
        if (box == Box::List && c && c->width > 0) combo->lineEdit()->setMaxLength(c->width);
        w = combo;
    } else {
        auto* e = new QLineEdit(m_parent);
        if (box == Box::Text && c && c->width > 0) e->setMaxLength(c->width);
        if (box == Box::Total) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        if (box == Box::Number || box == Box::Total) e->setAlignment(Qt::AlignRight);
        // A typed figure takes its column's form when the box is left.
        if (box == Box::Number && c && c->type == columns::ColumnType::Number)
            shell::showTypedFigures(e, displayformat::fieldPattern(column, QMetaType::Double));
        if (box == Box::Date) makeTypedBox(e);
        if (box == Box::Time) makeTypedBox(e, TypedBox::Time);
        w = e;
    }
    // Without a least width a crowded row squeezes its boxes until a date no longer shows.
    w->setMinimumWidth(widthShowing(w, samplesOf(box, c, items)));
    w->setObjectName(column);
    m_editors.insert(column, w);
    m_boxes.insert(column, box);
    return w;
}

void HeaderForm::addAll(const QStringList& columns, Box box)
{
    for (const QString& c : columns) add(c, box);
}

void HeaderForm::setShown(const QString& column, bool shown)
{
    QWidget* box = m_editors.value(column);
    if (!box) return;
    const int at = m_grid->indexOf(box);
    int row = 0;
    int col = 0;
    int rowSpan = 0;
    int colSpan = 0;
    m_grid->getItemPosition(at, &row, &col, &rowSpan, &colSpan);
    if (QLayoutItem* label = m_grid->itemAtPosition(row, col - 1); label && label->widget())
        label->widget()->setVisible(shown);
    box->setVisible(shown);
}

void HeaderForm::newRow()
{
    if (m_place % m_pairs != 0) m_place += m_pairs - m_place % m_pairs;
}

void HeaderForm::show(const QString& column, const QVariant& v)
{
    QWidget* w = m_editors.value(column);
    if (!w) return;
    QString text;
    // A date column shows as a date whatever box it is given.
    Box shownAs = m_boxes.value(column);
    const columns::TableColumn* c = m_table.column(column);
    if ((shownAs == Box::Number || shownAs == Box::Total) && c && c->type == columns::ColumnType::Date)
        shownAs = Box::Date;
    if (!v.isNull()) {
        switch (shownAs) {
            case Box::Number:
            case Box::Total:
                // A key is a whole number, shown without the amounts' decimals; a
                // figure by its column's kind (an amount, a quantity, a rate).
                text = c && c->type == columns::ColumnType::Key
                           ? v.toString()
                           : displayformat::formatNumber(v.toDouble(),
                                                         displayformat::fieldPattern(column, QMetaType::Double));
                break;
            case Box::Date:
                text = v.toDateTime().isValid() ? displayformat::formatDate(v.toDateTime().date()) : QString();
                break;
            case Box::Time:
                text = v.toDateTime().isValid() ? v.toDateTime().toString(kTimeFormat) : QString();
                break;
            default:
                text = v.toString();
        }
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        // A text longer than its box shows from its first letter, not its last.
        e->setCursorPosition(0);
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(text);
}

void HeaderForm::fill(const RecordValues& record)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) show(it.key(), record.values.value(it.key()));
}

std::optional<RecordValues> HeaderForm::read(const RecordValues& base, Messages& messages) const
{
    RecordValues r = base;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const Box box = m_boxes.value(it.key());
        if (box == Box::Total) continue;
        const QString text = boxText(it.value());
        const auto refuse = [&] {
            it.value()->setFocus();
            return std::nullopt;
        };
        switch (box) {
            case Box::Number: {
                if (text.isEmpty()) {
                    r.set(it.key(), QVariant());
                    break;
                }
                const std::optional<double> v = shell::typedinput::number(text, messages);
                if (!v) return refuse();
                r.set(it.key(), *v);
                break;
            }
            case Box::Date: {
                const std::optional<QDate> d = shell::typedinput::date(text, messages);
                if (!d) return refuse();
                r.set(it.key(), d->isValid() ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant());
                break;
            }
            case Box::Time: {
                if (text.isEmpty()) {
                    r.set(it.key(), QVariant());
                    break;
                }
                const QTime t = QTime::fromString(text, kTimeFormat);
                if (!t.isValid()) {
                    messages.warning(QStringLiteral("Geçerli bir saat giriniz"));
                    return refuse();
                }
                // A time of day is kept on the day of the stored value, or on the order's day.
                const QDateTime old = base.values.value(it.key()).toDateTime();
                r.set(it.key(), QDateTime(old.isValid() ? old.date() : QDate::currentDate(), t));
                break;
            }
            default:
                r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return r;
}

RecordValues HeaderForm::readQuietly(const RecordValues& base) const
{
    RecordValues r = base;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const Box box = m_boxes.value(it.key());
        const QString text = boxText(it.value());
        if (box == Box::Number) {
            bool ok = false;
            const double v = displayformat::parseNumber(text, &ok);
            if (ok)
                r.set(it.key(), v);
            else if (text.isEmpty())
                r.set(it.key(), QVariant());
        } else if (box == Box::Text || box == Box::List || box == Box::Fixed) {
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return r;
}

}  // namespace nor::production

namespace nor::production {

void HeaderForm::captionList(QTableView* list, const columns::TableRecords& table,
                             const QHash<QString, QString>& headings, const QStringList& shown)
{
    auto* model = list ? qobject_cast<DatasetModel*>(list->model()) : nullptr;
    if (!model || !model->dataset()) return;
    for (const columns::TableColumn& c : table.columns()) model->setCaption(c.name, headings.value(c.name, c.caption));
    const Dataset& ds = *model->dataset();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const QString name = ds.fieldInfo(i).name;
        const columns::TableColumn* c = table.column(name);
        const bool hidden = shown.isEmpty()
                                ? !c || c->type == columns::ColumnType::Key || name == QLatin1String("SIRKETKODU") ||
                                      name.endsWith(QLatin1String("KAYITNO"))
                                : !shown.contains(name);
        list->setColumnHidden(i, hidden);
    }
    // The listed columns stand in the given order, whatever order the statement reads them in.
    QHeaderView* header = list->horizontalHeader();
    for (int place = 0; place < shown.size(); ++place) {
        const int field = ds.fieldIndex(shown.at(place));
        if (field >= 0) header->moveSection(header->visualIndex(field), place);
    }
}

}  // namespace nor::production
