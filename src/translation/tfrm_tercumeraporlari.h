#pragma once

#include "reportwindow.h"
#include "requests/translationrequests.h"
#include "rights.h"

#include <functional>
#include <memory>
#include <optional>

namespace nor {
class Dataset;
}

namespace nor::translation {

/// @brief "Tercüme Raporları": the translation jobs on the criteria-report
/// frame, with the customer, translator and intermediary pickers of the code
/// ranges and the five list prints and the group print under `RAPOR`.
class Tfrm_tercumeraporlari : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::TranslationReportRequest::kWindowClass;

    Tfrm_tercumeraporlari(shell::Session& session, Messages& messages, shell::Rights rights, QWidget* parent = nullptr);
    ~Tfrm_tercumeraporlari() override;

    /// A print of the list under `RAPOR`; the group print with an empty file name.
    bool printList(const QString& fileName);

    /// The picker of the three code ranges: the card's code, none when
    /// cancelled. Unset: the program's account picker, for the translators
    /// the translator picker.
    std::function<std::optional<QString>(const QString& caption)> pickAccount;

    /// The tab "Grafik" shown: lists, then charts the listed jobs by month
    /// (count and customer total) and by source and target language (count).
    bool showCharts();
    /// The rows of chart `chart` (0: by month, 1: by source, 2: by target language).
    [[nodiscard]] Dataset& chartRows(int chart) { return *m_charts[chart]; }

    QMenu* mnu_listeler;  ///< "Listeler"
    QWidget* grafik;      ///< the tab "Grafik"

private:
    shell::Rights m_rights;
    std::unique_ptr<Dataset> m_charts[3];
    QWidget* m_chartBox = nullptr;
};

}  // namespace nor::translation
