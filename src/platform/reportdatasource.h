#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace nor {

class Dataset;

/// @brief Rows a report prints, bound to the layout by an alias. Rows are
/// asked for in order and fetched only when asked for, so a preview's first
/// page needs only the first rows.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    [[nodiscard]] virtual int fieldIndex(const QString& name) const = 0;
    /// The index of a field a layout names, read in first when the rows can
    /// have it but were opened without it (a layout changed since); -1 when
    /// they cannot.
    [[nodiscard]] virtual int readField(const QString& name) { return fieldIndex(name); }
    /// True when the row exists, fetching further rows as needed.
    [[nodiscard]] virtual bool hasRow(int row) = 0;
    [[nodiscard]] virtual QVariant value(int row, int field) const = 0;
};

/// A dataset's rows (as its filter shows them), fetched batch by batch.
class ReportDatasetSource : public ReportDataSource {
public:
    explicit ReportDatasetSource(Dataset& dataset) : m_dataset(dataset) {}
    [[nodiscard]] int fieldIndex(const QString& name) const override;
    [[nodiscard]] int readField(const QString& name) override;
    [[nodiscard]] bool hasRow(int row) override;
    [[nodiscard]] QVariant value(int row, int field) const override;

private:
    Dataset& m_dataset;
};

/// Rows held in memory: for reports over figures the program computes.
class ReportTableSource : public ReportDataSource {
public:
    explicit ReportTableSource(QStringList fields) : m_fields(std::move(fields)) {}
    void addRow(QVariantList values) { m_rows.push_back(std::move(values)); }
    [[nodiscard]] int rowCount() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] int fieldIndex(const QString& name) const override;
    [[nodiscard]] bool hasRow(int row) override { return row >= 0 && row < rowCount(); }
    [[nodiscard]] QVariant value(int row, int field) const override;

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

}  // namespace nor
