#pragma once

#include "query.h"
#include "rowcolumns.h"

#include <QList>
#include <QStringList>
#include <QVariant>

/// @brief Rewriting a stored row column by column: a batch that has just read
/// a row writes only the columns whose new value differs from the stored
/// one, so the row ends exactly as a full rewrite would leave it with less
/// work for the server.
namespace nor::columns {

/// The position of each column of a column list in a statement's row (-1
/// for a column it lacks), for reading many rows without a search by name.
template <typename Row>
[[nodiscard]] QList<int> positionsIn(const RowColumns<Row>& columns, const Query& q)
{
    QList<int> out;
    for (const QString& name : columns.names()) out << q.fieldIndex(name);
    return out;
}

/// RowColumns::read() at the positions positionsIn() gave; a column the
/// statement lacks fails as read() does.
template <typename Row>
void readAt(const RowColumns<Row>& columns, const Query& q, Row& row, const QList<int>& at)
{
    qsizetype i = 0;
    const auto value = [&](const char* name) {
        const int position = at.at(i++);
        return position < 0 ? q.value(QLatin1String(name)) : q.value(position);
    };
    for (const auto& c : columns.texts) row.*(c.member) = value(c.name).toString();
    for (const auto& c : columns.amounts) row.*(c.member) = value(c.name).toDouble();
    for (const auto& c : columns.optionalAmounts) {
        const QVariant v = value(c.name);
        row.*(c.member) = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    for (const auto& c : columns.dates) row.*(c.member) = value(c.name).toDateTime();
}

/// The stored values at these positions of the current row (positions
/// looked up once for a statement), NULL and a missing column as an empty QVariant.
inline QVariantList storedValues(const Query& q, const QList<int>& positions)
{
    QVariantList out;
    out.reserve(positions.size());
    for (const int i : positions) out << (i < 0 || q.isNull(i) ? QVariant() : q.value(i));
    return out;
}

/// Whether a stored value equals the value a writer would bind (NULL only equals NULL).
inline bool sameStored(const QVariant& stored, const QVariant& written)
{
    if (!stored.isValid() || !written.isValid()) return !stored.isValid() && !written.isValid();
    switch (written.typeId()) {
        case QMetaType::QString:
            return stored.toString() == written.toString();
        case QMetaType::Double:
            return stored.toDouble() == written.toDouble();
        case QMetaType::QDateTime:
            return stored.toDateTime() == written.toDateTime();
        default:
            return stored == written;
    }
}

/// The positions whose written value differs from the stored one; every
/// position when the stored values are not those of the written list.
inline QList<int> changedPositions(const QVariantList& stored, const QVariantList& written)
{
    QList<int> out;
    const bool known = stored.size() == written.size();
    for (int i = 0; i < written.size(); ++i)
        if (!known || !sameStored(stored.at(i), written.at(i))) out << i;
    return out;
}

/// "update TABLE set A = ?, B = ? where " + condition for the chosen columns;
/// the names come from fixed column lists, never from data. The chosen
/// values bind first, by position, then the condition's.
inline QString partialUpdate(const QString& table, const QStringList& names, const QList<int>& which,
                             const QString& condition)
{
    QStringList sets;
    sets.reserve(which.size());
    for (const int i : which) sets << names.at(i) + QStringLiteral(" = ?");
    return QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), condition);
}

}  // namespace nor::columns
