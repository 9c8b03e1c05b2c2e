#pragma once

#include "reportdefinition.h"
#include "reportwindow.h"

#include <optional>

class QMenu;

namespace nor::transport {

/// @brief ".:: Taşıma Raporları ::." (`Tfrm_tasimaraporlari`): the company's
/// cargo jobs by position, account and place, date ranges with both days
/// included, currency and state; sorted by a column of a fixed list; three
/// list layouts.
[[nodiscard]] shell::ReportDefinition cargoReportDefinition();

/// @brief ".::Gümrük Masraf Raporlari ::." (`Tfrm_gumrukraporlari`): the
/// expense lines of the company's customs declarations by date range (both
/// days included), kind, account, state, person, office, VAT rate and
/// currency; two list layouts.
[[nodiscard]] shell::ReportDefinition customsExpenseReportDefinition();

/// The designer entries of a report: a menu of their own on the menu bar or
/// a submenu of the report menu, each item a layout of the program folder.
struct LayoutDesigns {
    QString menu;
    bool underReportMenu = false;
    QList<shell::PrintChoice> items;
};

/// The designer entries of a report window by its class; none for a report without.
[[nodiscard]] std::optional<LayoutDesigns> layoutDesigns(const QString& windowClass);

/// @brief A criteria report whose list layouts the user also opens in the
/// designer, over the rows listed, from the menu of its designer entries.
class DesignableReport : public shell::ReportWindow {
    Q_OBJECT
public:
    DesignableReport(shell::Session& session, Messages& messages, const shell::ReportDefinition& definition,
                     const LayoutDesigns& designs, QWidget* parent = nullptr);

    QMenu* mnu_duzenle;  ///< the menu of the designer entries
};

}  // namespace nor::transport
