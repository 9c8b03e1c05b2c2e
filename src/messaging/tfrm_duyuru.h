#pragma once

#include "announcements.h"
#include "recordwindow.h"

#include <QHash>

#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::messaging {

/// "DUYURU": the company's announcements in the record cycle of the frame
/// (new, save, change, cancel, delete under the module's rights), the copy,
/// the lock of all, the print and the export.
class Tfrm_duyuru : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_duyuru(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_duyuru() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] Announcements book() const;
    /// The editor of a column; nullptr when the form has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    /// The record as the boxes hold it; none when the date does not read (refused there).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    bool SpeedButton3Click();  ///< "Kopyasını Oluştur"
    void TumKayitlariKilitle1Click();
    bool Yazdir1Click();
    bool ExceleAktar2Click();
    bool DuyuruRaporlari1Click();  ///< "Duyuru Raporları", under `RAPOR`

    QPlainTextEdit* mem_aciklama;
    QComboBox* cmb_durum;
    QPushButton* SpeedButton3;
    QPushButton* btn_yazdir;

protected:
    bool mayRun(Command command) override;
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;

private:
    void openList(qint64 key = 0);
    void fill(const columns::RecordValues& row);
    void rowChanged();
    [[nodiscard]] bool mayReport();

    shell::Session& m_session;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::messaging
