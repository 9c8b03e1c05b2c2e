#pragma once

#include "documentsums.h"
#include "reportdatasource.h"

#include <QString>

namespace nor {
class Dataset;
}

namespace nor::stock {

/// A stock row's document currency and its one rate (`EVRAKKURU`), by the
/// rule data::KeptTotals::kStockRowTlRate states: the sums of the movement
/// reports and of the movement window's statistics.
inline const shell::DocumentSums kStockRowSums{
    QStringLiteral("EVRAKPARABIRIMI"), {}, {}, {}, QStringLiteral("EVRAKKURU")};

/// @brief Stock movement rows (`STOKHAREKETI`) with their amounts in TL, for
/// a print whose figures run on in TL: each row's entry and exit amount at
/// its document's rate by the money model (a TL row as it stands, a USD or
/// EURO row to the kuruş at its rate), the same rule the reports' TL sums
/// and carry-over take. A row of a foreign document without a rate has no
/// TL amount: it adds nothing and says so ("kur yok") in its rate field.
class StockRowsInTl : public ReportDataSource {
public:
    static inline const QString kGirisTl = QStringLiteral("GIRISTUTARTL");
    static inline const QString kCikisTl = QStringLiteral("CIKISTUTARTL");
    /// The document's currency and rate as the print names them: empty for a
    /// TL row, "USD 42,5000", or "USD kur yok".
    static inline const QString kRate = QStringLiteral("BELGEKURU");

    explicit StockRowsInTl(Dataset& rows);

    [[nodiscard]] int fieldIndex(const QString& name) const override;
    [[nodiscard]] int readField(const QString& name) override;
    [[nodiscard]] bool hasRow(int row) override;
    [[nodiscard]] QVariant value(int row, int field) const override;

private:
    [[nodiscard]] QVariant cell(int row, const QString& field) const;

    mutable ReportDatasetSource m_rows;
};

}  // namespace nor::stock
