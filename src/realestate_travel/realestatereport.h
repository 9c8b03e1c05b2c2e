#pragma once

#include "datagridfilter.h"
#include "reportquery.h"

namespace nor::realestate {

/// The layouts of the real-estate report: the three of "Yazdır" and the
/// summary and full sales reports.
inline const QString kPropertyReportLayout1 = QStringLiteral("emlakraporu1.frf");
inline const QString kPropertyReportLayout2 = QStringLiteral("emlakraporu2.frf");
inline const QString kPropertyReportLayout3 = QStringLiteral("emlakraporu3.frf");
inline const QString kPropertySummaryLayout = QStringLiteral("emlakozetraporu1.frf");
inline const QString kPropertyFullLayout = QStringLiteral("emlaktamraporu1.frf");

/// @brief "Emlak Raporları": the company's real-estate records by seller,
/// buyer, notary and title-deed data, property, staff codes, collection
/// marks and deal dates; ordered by a column of a fixed list, by record
/// number while none is chosen, descending while "Artan - Azalan" is ticked.
[[nodiscard]] shell::ReportDefinition realEstateReportDefinition();

/// The report's listing: the definition's conditions (every value bound) in
/// the chosen order and direction.
class RealEstateReportQuery : public shell::ReportQuery {
public:
    /// The tick "Artan - Azalan".
    static inline const QString kDescending = QStringLiteral("chk_artanazalan");

    using shell::ReportQuery::ReportQuery;
    columns::ListStatement listele(const shell::CriteriaValues& values) override;
    /// "Grid Sql Uygula": the company's records that meet the grid's column
    /// filter, given as conditions with bound values (GridFilter::toSql); every
    /// record of the company when it has none.
    [[nodiscard]] columns::ListStatement gridFilterListing(const GridFilter::Sql& filter) const;
};

}  // namespace nor::realestate
