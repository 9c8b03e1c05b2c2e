/*
 * Answers questions about a report's rows from a dataset, which is fetched only as far as hasRow()
 * is asked to reach, or from a table held in memory; a dataset row is there to read once hasRow()
 * has said so.
 */
#include "reportdatasource.h"

#include "dataset.h"

namespace nor {

int ReportDatasetSource::fieldIndex(const QString& name) const
{
    return m_dataset.fieldIndex(name);
}

int ReportDatasetSource::readField(const QString& name)
{
    const int f = m_dataset.fieldIndex(name);
    // A refused read gives back f, which is -1 here. After a successful one the name is looked up
    // again, since f was taken before the column was there.
    return f >= 0 || !m_dataset.readColumn(name) ? f : m_dataset.fieldIndex(name);
}

bool ReportDatasetSource::hasRow(int row)
{
    if (row < 0) return false;
    // Each batch either adds rows or closes the cursor, so this ends.
    while (row >= m_dataset.rowCount() && !m_dataset.isAllFetched()) m_dataset.fetchMore();
    return row < m_dataset.rowCount();
}

QVariant ReportDatasetSource::value(int row, int field) const
{
    return m_dataset.value(row, field);
}

int ReportTableSource::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant ReportTableSource::value(int row, int field) const
{
    if (row < 0 || row >= rowCount()) return {};
    const QVariantList& r = m_rows[static_cast<size_t>(row)];
    return field >= 0 && field < r.size() ? r.at(field) : QVariant();
}

}  // namespace nor
