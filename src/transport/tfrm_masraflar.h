#pragma once

#include "expensebook.h"
#include "pickerquery.h"
#include "recordboxes.h"
#include "recordwindow.h"
#include "reportoutputs.h"

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace nor::transport {

/// @brief "Masraflar": the vehicle and transport expenses, all of the
/// company's or one transport job's, in the record cycle of the frame under
/// the rights of "araclar"; the account, vehicle and job pickers. Saving an
/// expense posts it ("MRSF"); unlocking one writes nothing.
class Tfrm_masraflar : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_masraflar");

    /// `jobKey` and `source`: the list limited to one transport job's expenses; 0: all.
    Tfrm_masraflar(shell::Session& session, Messages& messages, qint64 jobKey = 0, QString source = {}, qint64 key = 0,
                   QWidget* parent = nullptr);
    ~Tfrm_masraflar() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] ExpenseBook book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }

    /// The pickers; unset: the program's.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;
    std::function<std::optional<shell::PickedRow>()> pickVehicle;
    std::function<std::optional<shell::PickedRow>()> pickJob;
    std::function<std::optional<shell::PickedRow>()> pickExpense;
    /// "Yeni" opens the account picker, then the vehicle picker.
    bool pickerChain = true;

    /// "Masraf Dekontu Bas": the current expense on "masrafdekontu1.frf".
    bool MasrafDekontuBasClick();
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    bool pickAccountClick();
    bool pickVehicleClick();
    bool pickJobClick();
    /// "Masraf Bul" (Ctrl+F): the expense picker; the list stands on the chosen expense.
    bool findRecord();
    /// "İşlemler" › "AKTAR": asks the first special right (`OZELYETKI1`) and moves nothing.
    bool transferClick();

    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_dekont, *btn_ara, *btn_rapor,
        *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    void openList(qint64 key = 0);
    void rowChanged();
    void followLock(bool locked);
    bool edit(const std::function<void(columns::RecordValues&)>& change);

    shell::Session& m_session;
    qint64 m_jobKey = 0;
    QString m_source;
    qint64 m_startKey = 0;
    realestate::RecordBoxes m_boxes;
    QWidget* m_entry = nullptr;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for paid expenses
};

}  // namespace nor::transport
