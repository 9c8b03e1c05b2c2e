#pragma once

#include "gridlayout.h"

#include <QList>
#include <QStringList>

#include <functional>

class QHeaderView;

namespace nor {

/// The data grid's columns by field name: their order, widths and
/// visibility as the grid keeps them. A header forgets its sections whenever
/// its model is reset or replaced (a dataset reopened, rows grouped); the
/// kept arrangement is put back onto the header each time, and what the user
/// changes in the header is recorded into it.
class DataGridColumns {
public:
    /// Width of a column nobody has sized, by its logical index.
    using DefaultWidth = std::function<int(int logical)>;

    DataGridColumns(QHeaderView* header, DefaultWidth defaultWidth);

    /// Reads the fields of the header's columns from its model and puts the
    /// kept arrangement onto them: known fields in their order, then fields
    /// not seen before (hidden when only listed fields are to show).
    void apply();
    /// The model is about to change its columns: what the header shows no
    /// longer belongs to the fields known.
    void forget() { m_fields.clear(); }
    /// Records what the header shows (after the user moved, resized or hid a column).
    void capture();

    [[nodiscard]] QString fieldAt(int logical) const { return m_fields.value(logical); }
    /// Logical index of a field's column; -1 when the header has none.
    [[nodiscard]] int logicalOf(const QString& field) const;
    /// The header's fields in display order, hidden ones included.
    [[nodiscard]] QStringList order() const;
    /// The arrangement; with a model present only its fields.
    [[nodiscard]] QList<GridColumnLayout> arrangement() const;

    /// Shows these fields in this order and hides every other field.
    void showOnly(const QStringList& fields);
    void setVisible(const QString& field, bool visible);
    [[nodiscard]] bool isVisible(const QString& field) const;
    void setWidth(const QString& field, int width);
    [[nodiscard]] int width(const QString& field) const;
    void move(const QString& field, int position);
    /// Puts a saved arrangement over the kept one: its columns first in its
    /// order (those that pass `exists`), every other column after them as it was.
    void restore(const QList<GridColumnLayout>& saved, const std::function<bool(const QString&)>& exists);

private:
    [[nodiscard]] QList<GridColumnLayout> live() const;
    [[nodiscard]] GridColumnLayout* find(const QString& field);
    [[nodiscard]] const GridColumnLayout* find(const QString& field) const;

    QHeaderView* m_header;
    DefaultWidth m_defaultWidth;
    QList<GridColumnLayout> m_columns;  // display order
    QStringList m_fields;               // field of each logical column
    bool m_hideUnlisted = false;
    bool m_applying = false;
};

}  // namespace nor
