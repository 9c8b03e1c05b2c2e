#pragma once

#include "reportwindow.h"
#include "requests/translationrequests.h"
#include "rights.h"

#include <functional>
#include <optional>

namespace nor::translation {

/// @brief "Tercüme Raporları": the translation jobs on the criteria-report
/// frame, with the customer, translator and intermediary pickers of the code
/// ranges and the five list prints and the group print under `RAPOR`.
class Tfrm_tercumeraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::TranslationReportRequest::kWindowClass;

    Tfrm_tercumeraporlari(shell::Session& session, Messages& messages, shell::Rights rights, QWidget* parent = nullptr);

    /// A print of the list under `RAPOR`; the group print with an empty file name.
    bool printList(const QString& fileName);

    /// The account picker of the three code ranges: the card's code, none
    /// when cancelled. Unset: the program's picker.
    std::function<std::optional<QString>(const QString& caption)> pickAccount;

    QMenu* mnu_listeler;  ///< "Listeler"

private:
    shell::Rights m_rights;
};

}  // namespace nor::translation
