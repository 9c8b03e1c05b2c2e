#pragma once

#include "pickerdefinition.h"
#include "productionwindow.h"
#include "subcontracting.h"

#include <optional>

class QPushButton;

namespace nor::production {

/// "Fason Kayıt Arama" (`Tfrm_fason_ara`): the company's subcontracting
/// jobs, searched by the subcontractor's title or any listed column, the
/// text compared folded on both sides.
[[nodiscard]] shell::PickerDefinition subcontractingPickerDefinition();

/// "FAFON TAKİP": subcontracting jobs in the record cycle of the frame. Its
/// save (and the second "Değiştir") writes the job with its account, cash
/// and stock rows in one unit of work.
class Tfrm_fason : public ProductionWindow {
    Q_OBJECT
public:
    Tfrm_fason(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_fason() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] Subcontracting book() const;

    [[nodiscard]] const columns::RecordValues& shownJob() const { return m_record; }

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

    QPushButton *btn_ara, *SpeedButton3, *btn_fasoncari, *btn_tedarikci, *btn_verilen, *btn_alinan;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    [[nodiscard]] columns::ListStatement listStatement() const override { return book().list(ownRecordsOnly()); }
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands(QWidget* bar);
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the payment
};

}  // namespace nor::production
