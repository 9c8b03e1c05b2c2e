#pragma once

#include "dyeworks.h"
#include "productionwindow.h"

#include <optional>

class QPushButton;

namespace nor::production {

/// The batch search ("Boyahane Kayıt Arama") over the company's own batches.
[[nodiscard]] shell::PickerDefinition dyeWorksPickerDefinition();

/// "BOYAHANE": dye-works batches in the record cycle of the frame. Its save
/// (and the second "Değiştir") writes the batch with its fee recomputed and
/// the dye works' "Bhane" row in one unit of work.
class Tfrm_boyahane : public ProductionWindow {
    Q_OBJECT
public:
    Tfrm_boyahane(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_boyahane() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] DyeWorks book() const;

    [[nodiscard]] const columns::RecordValues& shownBatch() const { return m_record; }

    bool SpeedButton3Click();     ///< "Kopyasını Oluştur"
    bool KayitAraClick();         ///< "Kayıt Ara Ctrl+F": a batch found moves the list to it
    bool BoyahaneAraClick();      ///< "BOYAHANE ARAMA"
    bool KumasciSecClick();       ///< "KUMAŞCI ARAMA"
    bool StoktanKumasSecClick();  ///< the stock picker for the fabric
    /// What the pickers do with their choice.
    bool takeAccount(const QString& carikod, const QString& title, bool fabricSupplier);
    bool takeStock(qint64 stockKey);
    /// A quantity, the price, the basis or the VAT rate was left: the waste and the fee follow.
    void fieldLeft();

    QPushButton *SpeedButton3, *btn_ara, *btn_boyahane, *btn_kumasci, *btn_kumas;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    [[nodiscard]] columns::ListStatement listStatement() const override { return book().list(ownRecordsOnly()); }
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }
    [[nodiscard]] QString attachmentText() const override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands(QWidget* bar);
};

}  // namespace nor::production
