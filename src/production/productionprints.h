#pragma once

#include "layoutprint.h"
#include "tablerecords.h"

#include <QList>
#include <QString>

namespace nor::production {

/// What a production print lays out: its layout file, its main rows and the
/// rows it reads besides them by alias.
struct ProductionPrint {
    QString layout;
    columns::ListStatement rows;
    QList<shell::LayoutRows> more;
};

/// @brief The single-document prints of the production windows: a recipe
/// with its lines, a production order with its lines, a subcontracting job.
/// The lists (dye-works batches, printing orders, subcontracting reports)
/// print the rows their windows list.
class ProductionPrints {
public:
    static inline const QString kRecipe = QStringLiteral("urunrecetesi1.frf");
    static inline const QString kProductionOrder = QStringLiteral("uretimemri1.frf");
    static inline const QString kSubcontractingJob = QStringLiteral("fason1.frf");
    static inline const QString kSubcontractingReport1 = QStringLiteral("fasonraporu1.frf");
    static inline const QString kSubcontractingReport2 = QStringLiteral("fasonraporu2.frf");
    static inline const QString kDyeWorksSlip = QStringLiteral("boyahane1.frf");
    static inline const QString kPrintingOrderForm = QStringLiteral("matbaa1.frf");

    /// The recipe `key` of the company: its lines, its header as "qry_recete".
    [[nodiscard]] static ProductionPrint recipe(const QString& company, qint64 key);
    /// The production order `key`: its component lines, its header as "qry_uretimemri".
    [[nodiscard]] static ProductionPrint productionOrder(const QString& company, qint64 key);
    /// The subcontracting job `key` alone.
    [[nodiscard]] static ProductionPrint subcontractingJob(const QString& company, qint64 key);
};

}  // namespace nor::production
