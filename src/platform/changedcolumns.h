#pragma once

#include "query.h"

#include <QList>
#include <QStringList>
#include <QVariant>

/// @brief Rewriting a stored row column by column: a batch that has just read
/// a row writes only the columns whose new value differs from the stored
/// one, so the row ends exactly as a full rewrite would leave it with less
/// work for the server.
namespace nor::columns {

/// The stored values of the named columns of the current row, NULL as an empty QVariant.
inline QVariantList storedValues(const Query& q, const QStringList& names)
{
    QVariantList out;
    out.reserve(names.size());
    for (const QString& name : names) {
        const int i = q.fieldIndex(name);
        out << (i < 0 || q.isNull(i) ? QVariant() : q.value(i));
    }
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
