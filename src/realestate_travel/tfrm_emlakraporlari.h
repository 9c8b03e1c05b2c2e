#pragma once

#include "reportwindow.h"
#include "requests/realestaterequests.h"

#include <functional>
#include <optional>
#include <utility>

namespace nor {
class Report;
}

namespace nor::realestate {

/// @brief "Emlak Raporları ": the real-estate report on the criteria-report
/// frame; the account pickers of the code and name boxes, the sales reports
/// and the designer of the five layouts. It changes no record.
class Tfrm_emlakraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::RealEstateReportRequest::kWindowClass;

    Tfrm_emlakraporlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "Kayıtno Göster": the record-number column shown again.
    void KayitnoGoster1Click();

    /// The account picker of the "..." buttons: the card's code and title,
    /// none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    QMenu* mnu_satis;   ///< "Satış Raporu"
    QMenu* mnu_dizayn;  ///< "Dizayn Et"

private:
    /// A "..." button beside `field`: the chosen card's code (or title) into the boxes named.
    void addAccountButton(const QString& field, const QString& name, bool title, const QStringList& boxes);
};

}  // namespace nor::realestate
