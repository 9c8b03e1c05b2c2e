#pragma once

#include "tablerecords.h"

#include <QString>

namespace nor::translation {

/// The grouped summaries of the page "Analiz".
enum class WorkOrderAnalysis {
    Customer,          ///< "Müşteriye Göre"
    Result,            ///< "Sonuca Göre"
    Technician,        ///< "Personele Göre"
    Product,           ///< "Ürüne Göre"
    Month,             ///< "Aylara Göre"
    Week,              ///< "Haftalara Göre"
    Day,               ///< "Günlere Göre"
    WaitingCustomers,  ///< "Personele Göre Bekleyen Müşteriler"
    WaitingProducts,   ///< "Personele Göre Bekleyen Ürünler"
};

/// @brief The company's work orders counted and summed by customer, result,
/// technician, product, month, week or day, and each technician's waiting
/// customers or products as one joined text (column `LIST`). Read only.
class WorkOrderAnalyses {
public:
    explicit WorkOrderAnalyses(QString company) : m_company(std::move(company)) {}

    /// The caption of the group box the analysis shows in.
    [[nodiscard]] static QString caption(WorkOrderAnalysis analysis);
    /// Whether the joined text is shown in the memo below the grid.
    [[nodiscard]] static bool joinsTexts(WorkOrderAnalysis analysis);
    /// The analysis's grouped query. Months and weeks carry their year
    /// (`YIL`), so that the same month of two years stays apart.
    [[nodiscard]] columns::ListStatement statement(WorkOrderAnalysis analysis) const;

private:
    QString m_company;
};

}  // namespace nor::translation
