#pragma once

#include "dyeworks.h"
#include "recordwindow.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace nor::production {

class HeaderForm;

/// "BOYAHANE": dye-works batches in the record cycle of the frame. Its save
/// (and the second "Değiştir") writes the batch with its fee recomputed and
/// the dye works' "Bhane" row in one unit of work.
class Tfrm_boyahane : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_boyahane(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_boyahane() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] DyeWorks book() const;

    /// The batch shown first when the window opens; 0: the newest.
    qint64 startKey = 0;

    [[nodiscard]] QWidget* editor(const QString& column) const;
    [[nodiscard]] const columns::RecordValues& shownBatch() const { return m_batch; }

    bool SpeedButton3Click();     ///< "Kopyasını Oluştur"
    bool BoyahaneAraClick();      ///< "BOYAHANE ARAMA"
    bool KumasciSecClick();       ///< "KUMAŞCI ARAMA"
    bool StoktanKumasSecClick();  ///< the stock picker for the fabric
    /// What the pickers do with their choice.
    bool takeAccount(const QString& carikod, const QString& title, bool fabricSupplier);
    bool takeStock(qint64 stockKey);
    /// A quantity, the price, the basis or the VAT rate was left: the waste and the fee follow.
    void fieldLeft();

    QLabel* lbl_durum;
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *SpeedButton3, *btn_boyahane, *btn_kumasci,
        *btn_kumas, *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands(QWidget* bar);
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& batch);
    [[nodiscard]] columns::RecordValues shownValues() const;

    shell::Session& m_session;
    std::unique_ptr<HeaderForm> m_first;
    std::unique_ptr<HeaderForm> m_second;
    columns::RecordValues m_batch;
    bool m_filling = false;
};

}  // namespace nor::production
