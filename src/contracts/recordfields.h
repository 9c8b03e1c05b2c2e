#pragma once

#include "tablerecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QGridLayout;
class QWidget;

namespace nor {
class Dataset;
}

namespace nor::contracts {

/// @brief The captioned boxes of a record window's pages over one table:
/// built from a list of fields, filled from a row and read back into one
/// with every value that is no number or date named. Dates read "dd.MM.yyyy",
/// amounts "#,##0.00".
class RecordFields {
public:
    enum class Kind { Line, ReadOnly, Flag, List };
    struct Field {
        const char* column;
        Kind kind = Kind::Line;
        const char* items = nullptr;  ///< a List's items, separated by '|'
        const char* label = nullptr;  ///< the box's label where it differs from the list's heading
    };

    /// `keyCaption` names the key column's box.
    RecordFields(const columns::TableRecords& records, QString keyCaption);

    /// Adds the fields' labels and boxes to `page`, `perRow` to a row.
    QGridLayout* build(QWidget* page, const QList<Field>& fields, int perRow);
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    [[nodiscard]] const QHash<QString, QWidget*>& editors() const { return m_editors; }
    [[nodiscard]] QString caption(const QString& column) const;
    /// The row's value of a column as its box shows it.
    [[nodiscard]] QString shown(const columns::RecordValues& row, const QString& column) const;

    void fill(const columns::RecordValues& row);
    /// The window's list shows the amounts as the boxes do.
    void formatList(Dataset& list) const;
    /// `base` with every box that is not read-only read back.
    [[nodiscard]] columns::RecordValues read(columns::RecordValues base, QStringList* problems = nullptr) const;

private:
    const columns::TableRecords& m_records;
    QString m_keyCaption;
    QHash<QString, QWidget*> m_editors;
};

}  // namespace nor::contracts
