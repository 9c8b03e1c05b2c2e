#pragma once

#include "reportdefinition.h"
#include "reportwindow.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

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

/// A picker button beside a criterion box of a report: the chosen account
/// card's code (or title), or with `stock` the chosen stock card's code, goes
/// into the box and, for a range, into its other end.
struct AccountPickerButton {
    QString box;         ///< the criterion box it fills
    QString otherEnd;    ///< the other end of a range; empty: none
    QString name;        ///< the button's object name
    QString hint;        ///< the button's tool tip
    QString caption;     ///< the picker's caption
    bool title = false;  ///< the card's title (`FIRMA_ADI`) instead of its code
    bool stock = false;  ///< the stock picker by name (`STOKNO`) instead of the account picker
};

/// The picker buttons of a report window by its class; empty for a report without.
[[nodiscard]] QList<AccountPickerButton> accountPickerButtons(const QString& windowClass);

/// @brief A criteria report of the transport windows: the account picker
/// buttons beside its account boxes and, where it has them, the designer
/// entries that open its list layouts in the designer over the rows listed.
class DesignableReport : public shell::ReportWindow {
    Q_OBJECT
public:
    DesignableReport(shell::Session& session, Messages& messages, const shell::ReportDefinition& definition,
                     const std::optional<LayoutDesigns>& designs, const QList<AccountPickerButton>& pickers,
                     QWidget* parent = nullptr);

    /// The account picker under a caption: the card's code and title, none
    /// when cancelled. The program's picker unless a test puts its own.
    std::function<std::optional<std::pair<QString, QString>>(const QString& caption)> pickAccount;
    /// The stock picker by name: the chosen card's code, none when cancelled.
    /// The program's picker unless a test puts its own.
    std::function<std::optional<QString>()> pickStock;
    /// The picker button `name`: the chosen card into its boxes; false when nothing was chosen.
    bool pickAccountClick(const QString& name);

    QMenu* mnu_duzenle = nullptr;  ///< the menu of the designer entries; none without

private:
    QList<AccountPickerButton> m_pickers;
};

}  // namespace nor::transport
