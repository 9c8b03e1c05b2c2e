/*
 * Builds captioned edit boxes for one table's columns and carries values between them and a row.
 * build creates the boxes and files them under their column names; fill and read then walk that
 * same map, so they have nothing to work on until build has run. The column's description decides
 * how a value is written out and parsed, and shown gives the text that fill puts into a box. Null
 * shows as a blank box, and a blank box reads back as null.
 */
#include "recordfields.h"

#include "dataset.h"

#include "displayformat.h"
#include "fieldkind.h"
#include "typeddate.h"
#include "windowrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace nor::contracts {

using columns::RecordValues;

namespace {
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
}  // namespace

// The table description is held by reference and has to outlive this object.
RecordFields::RecordFields(const columns::TableRecords& records, QString keyCaption)
    : m_records(records), m_keyCaption(std::move(keyCaption))
{}

// The key column takes the caption given to the constructor; a column the table does not describe
// shows its own name.
QString RecordFields::caption(const QString& column) const
{
    if (column == m_records.keyColumn()) return m_keyCaption;
    const columns::TableColumn* c = m_records.column(column);
    return c ? c->caption : column;
}

QGridLayout* RecordFields::build(QWidget* page, const QList<Field>& fields, int perRow)
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    int i = 0;
    for (const Field& f : fields) {
        const QString key = QString::fromLatin1(f.column);
        auto* label = new QLabel(f.label ? QString::fromUtf8(f.label) : caption(key), page);
        label->setObjectName(QStringLiteral("lbl_") + key);
        QWidget* editor = nullptr;
        if (f.kind == Kind::List || f.kind == Kind::Flag) {
            auto* b = new QComboBox(page);
            // Editable, so fill can show a stored value that is not among the items.
            b->setEditable(true);
            b->addItems(f.kind == Kind::Flag ? QStringList{QStringLiteral("E"), QStringLiteral("H")}
                                             : QString::fromUtf8(f.items).split(QLatin1Char('|')));
            editor = b;
        } else {
            auto* e = new QLineEdit(page);
            if (const columns::TableColumn* c = m_records.column(key)) {
                if (c->type == columns::ColumnType::Text && c->width > 0) e->setMaxLength(c->width);
                if (c->type == columns::ColumnType::Date) makeTypedBox(e);
            }
            e->setReadOnly(f.kind == Kind::ReadOnly);
            editor = e;
        }
        editor->setObjectName(key);
        label->setBuddy(editor);
        // A column listed twice keeps only its last box here, so fill and read pass the first one
        // by.
        m_editors.insert(key, editor);
        // Each field takes a label column and a box column: with perRow 3, i = 4 lands in grid row
        // 1, its label in column 2 and its box in column 3.
        grid->addWidget(label, i / perRow, (i % perRow) * 2);
        grid->addWidget(editor, i / perRow, (i % perRow) * 2 + 1);
        ++i;
    }
    return grid;
}

QString RecordFields::shown(const RecordValues& row, const QString& column) const
{
    if (column == m_records.keyColumn()) return row.key > 0 ? QString::number(row.key) : QString();
    const QVariant v = row.values.value(column);
    const columns::TableColumn* c = m_records.column(column);
    if (v.isNull()) return {};
    if (c && c->type == columns::ColumnType::Date) {
        // Accepts a plain date as well as the midnight timestamp that read stores.
        const QDate day = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        return day.toString(kDateFormat);
    }
    // A figure by its column's kind: an amount, a count, a measure.
    if (c && c->type == columns::ColumnType::Number)
        return displayformat::formatNumber(v.toDouble(), displayformat::fieldPattern(column, QMetaType::Double));
    return v.toString();
}

void RecordFields::formatList(Dataset& list) const
{
    for (const columns::TableColumn& c : m_records.columns())
        if (c.type == columns::ColumnType::Number)
            list.setDisplayFormat(c.name, displayformat::fieldPattern(c.name, QMetaType::Double));
}

void RecordFields::fill(const RecordValues& row)
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QString text = shown(row, it.key());
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(text);
        if (auto* b = qobject_cast<QComboBox*>(it.value())) b->setCurrentText(text);
    }
}

// Starts from the given row, so columns without a box keep their values. A value that fails adds a
// line to problems and reading goes on; the row is returned either way, so the caller has to look
// at problems before using it.
RecordValues RecordFields::read(RecordValues r, QStringList* problems) const
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const columns::TableColumn* c = m_records.column(it.key());
        if (!c) continue;
        const auto* e = qobject_cast<const QLineEdit*>(it.value());
        if (e && e->isReadOnly()) continue;  // read-only boxes keep what the rules put there
        QString text;
        if (e) text = e->text();
        if (const auto* b = qobject_cast<const QComboBox*>(it.value())) text = b->currentText();
        text = text.trimmed();
        const QString name = caption(it.key());
        if (c->type == columns::ColumnType::Date) {
            bool read = true;
            const QDate day = text.isEmpty() ? QDate() : displayformat::parseDate(text, QDate::currentDate(), &read);
            if (!read && problems) *problems << name + QStringLiteral(": Geçerli bir tarih giriniz");
            r.set(it.key(), day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant());
        } else if (c->type == columns::ColumnType::Number) {
            // Blank counts as readable and is stored as null, not as 0.
            bool ok = text.isEmpty();
            const double n = ok ? 0.0 : displayformat::parseNumber(text, &ok);
            if (!ok && problems) *problems << name + QStringLiteral(": Geçerli bir sayı giriniz");
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(n));
        } else {
            // Checked here as well because a combo box gets no length limit in build; text over
            // the width is reported, not cut.
            if (c->width > 0 && text.size() > c->width && problems)
                *problems << name + QStringLiteral(" en çok %1 karakter olabilir.").arg(c->width);
            r.set(it.key(), text.isEmpty() ? QVariant() : QVariant(text));
        }
    }
    return r;
}

}  // namespace nor::contracts
