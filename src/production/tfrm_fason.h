#pragma once

#include "pickerdefinition.h"
#include "recordwindow.h"
#include "subcontracting.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace nor::production {

class HeaderForm;

/// "Fason Kayıt Arama" (`Tfrm_fason_ara`): the company's subcontracting
/// jobs, searched by the subcontractor's title or any listed column, the
/// text compared folded on both sides.
[[nodiscard]] shell::PickerDefinition subcontractingPickerDefinition();

/// "FAFON TAKİP": subcontracting jobs in the record cycle of the frame. Its
/// save (and the second "Değiştir") writes the job with its account, cash
/// and stock rows in one unit of work.
class Tfrm_fason : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_fason(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_fason() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] Subcontracting book() const;

    /// The job shown first when the window opens; 0: the newest.
    qint64 startKey = 0;

    [[nodiscard]] QWidget* editor(const QString& column) const;
    [[nodiscard]] const columns::RecordValues& shownJob() const { return m_job; }

    bool AramaClick();         ///< "Arama Ctrl+F": the search dialog
    bool SpeedButton3Click();  ///< "Kopyasını Oluştur"
    bool FasonCariClick();     ///< "FASON CARİ ARAMA"
    bool TedarikciClick();     ///< "TEDARİKÇİ CARİ ARAMA"
    bool VerilenUrunClick();   ///< the stock picker for the goods given
    bool AlinanUrunClick();    ///< the stock picker for the product received
    /// What the pickers do with their choice.
    bool takeAccount(const QString& carikod, const QString& title, bool supplier);
    bool takeStock(qint64 stockKey, bool received);
    /// A field was left: the amounts and quantities follow.
    void fieldLeft();

    QLabel* lbl_durum;
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *SpeedButton3, *btn_fasoncari,
        *btn_tedarikci, *btn_verilen, *btn_alinan, *btn_kapat;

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
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& job);
    [[nodiscard]] columns::RecordValues shownValues() const;

    shell::Session& m_session;
    std::unique_ptr<HeaderForm> m_general;
    std::unique_ptr<HeaderForm> m_more;
    columns::RecordValues m_job;
    bool m_filling = false;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the payment
};

}  // namespace nor::production
