#pragma once

#include "craftsmanschedule.h"
#include "modulewindow.h"
#include "requests/contractrequests.h"

#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::contracts {

class SchedulePanel;

/// @brief "İş Programı" (`Tfrm_ustalar`): the 30-day craftsman schedule of
/// the company's open contracts from the date in its box (today when it
/// opens), less the request's offset, built in memory for this window alone
/// (CraftsmanSchedule), with the customers of the period and the jobs still
/// waiting for a craftsman.
class Tfrm_ustalar : public shell::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_ustalar");

    Tfrm_ustalar(shell::Session& session, Messages& messages, shell::CraftsmanScheduleRequest request = {},
                 QWidget* parent = nullptr);
    ~Tfrm_ustalar() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    /// "Usta Programı": the schedule from the date in the box less the offset;
    /// false without a date or with an offset that is no whole number.
    bool UstaProgramiClick();
    static const QString kBadOffset;  ///< the offset is no whole number of days
    [[nodiscard]] const Schedule& schedule() const { return m_schedule; }
    /// "Müşteri-Usta Programı Bas": the customers of the period last built,
    /// under the report right; nothing before a build.
    bool MusteriUstaProgramiBas1Click();
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    static const QString kNoPrintRight;  ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Yazdır)"

    QLineEdit* edt_tarih;
    QPushButton* btn_ustaprogrami;
    QTableWidget* tbl_program;  ///< one row per craftsman, one column per day
    QListWidget *lst_musteriler, *lst_dogalgaz, *lst_kolon;
    QAction* MusteriUstaProgramiBas1;

protected:
    void loadData() override;

private:
    shell::CraftsmanScheduleRequest m_request;
    Schedule m_schedule;
    SchedulePanel* m_panel;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::contracts
