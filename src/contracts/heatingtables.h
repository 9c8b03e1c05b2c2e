#pragma once

#include "heatingcalculators.h"

#include <QList>
#include <QString>

#include <utility>

namespace nor::contracts {

/// @brief The calculators' three small tables, kept in the program folder's
/// SQLite file "isihesaplari.db" (Qt's SQLite driver), apart from the main
/// database: `BORUTONAJ` (pipe sizes, the quantities typed stay),
/// `SUTUKETIM` (daily water use per person) and `ESZAMANLAMA`
/// (simultaneity factors). A missing file is made with the sizes and values
/// the program ships. Every value is bound.
class HeatingTables {
public:
    static const QString kFileName;  ///< "isihesaplari.db"

    /// Opens (or makes) the file of `programFolder`; without a folder, tables
    /// in memory with the shipped values. Throws std::runtime_error with the reason.
    explicit HeatingTables(const QString& programFolder);
    ~HeatingTables();
    HeatingTables(const HeatingTables&) = delete;
    HeatingTables& operator=(const HeatingTables&) = delete;

    /// The sizes of one kind ("Siyah", "Galvaniz", "Dogalgaz"), in table order.
    [[nodiscard]] QList<PipeRow> pipes(const QString& kind) const;
    /// A size's quantity typed: its totals computed and stored; the row as stored.
    PipeRow setQuantity(qint64 kayitNo, double miktar);
    /// Σ total metres and Σ total kilograms of a kind; of every kind when `kind` is empty.
    [[nodiscard]] std::pair<double, double> totals(const QString& kind = {}) const;
    [[nodiscard]] QList<PlaceValue> consumption() const;
    [[nodiscard]] QList<PlaceValue> simultaneity() const;

private:
    void create();
    [[nodiscard]] QList<PlaceValue> places(const QString& table) const;

    QString m_connection;
};

}  // namespace nor::contracts
