#pragma once

#include "companyrecordwindow.h"
#include "pickerquery.h"
#include "requests/transportrequests.h"

namespace nor::transport {

/// @brief ".:: Nakliye CMR ::.": the CMR notes of the company, or of one
/// position when opened for it, with the position picker that fills the
/// note from the job and the note picker.
class Tfrm_nakliyeintcmr : public CompanyRecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeintcmr");

    Tfrm_nakliyeintcmr(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// `nakliyeintcmr_pozisyonno`: the position whose notes are listed; empty: all.
    QString nakliyeintcmr_pozisyonno;

    /// The pickers; unset: the program's. None when nothing was chosen.
    std::function<std::optional<shell::PickedRow>()> pickJob;
    std::function<std::optional<qint64>()> pickNote;

    /// "Pozisyon Seç".
    bool pickPositionClick();
    bool findRecord() override;

protected:
    [[nodiscard]] QList<RequiredColumn> required(bool isNew) const override;
    [[nodiscard]] std::optional<std::pair<QString, QString>> listFilter() const override;
    [[nodiscard]] bool copySavedAtOnce() const override { return false; }
    [[nodiscard]] QString copyMessage() const override;
    [[nodiscard]] QString layoutFile() const override { return QStringLiteral("nakliyeintcmr1.frf"); }
};

}  // namespace nor::transport
