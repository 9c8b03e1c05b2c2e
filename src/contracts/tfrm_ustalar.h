#pragma once

#include "craftsmanschedule.h"
#include "modulewindow.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace nor::contracts {

/// @brief "İş Programı" (`Tfrm_ustalar`): the 30-day craftsman schedule of
/// the company's open contracts from the date in its box (today when it
/// opens), built in memory for this window alone (CraftsmanSchedule), with
/// the customers of the period and the jobs still waiting for a craftsman.
class Tfrm_ustalar : public shell::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_ustalar");

    Tfrm_ustalar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    /// "Usta Programı": the schedule from the date in the box; false without a date.
    bool UstaProgramiClick();
    [[nodiscard]] const Schedule& schedule() const { return m_schedule; }

    QLineEdit* edt_tarih;
    QPushButton* btn_ustaprogrami;
    QTableWidget* tbl_program;  ///< one row per craftsman, one column per day
    QListWidget *lst_musteriler, *lst_dogalgaz, *lst_kolon;

protected:
    void loadData() override;

private:
    Schedule m_schedule;
};

}  // namespace nor::contracts
