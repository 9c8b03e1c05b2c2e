#pragma once

#include "pickerdefinition.h"
#include "printingorders.h"
#include "recordwindow.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace nor::production {

class HeaderForm;

/// "Matbaa-Basım Ara" (`Tfrm_matbaa_ara`): the company's print orders,
/// searched by the customer's title or any listed column, the text compared
/// folded on both sides.
[[nodiscard]] shell::PickerDefinition printingPickerDefinition();

/// "Matbaa ve Basım Sektörü Modülü": print orders in the record cycle of the frame.
class Tfrm_matbaa : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_matbaa(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_matbaa() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] PrintingOrders book() const;

    [[nodiscard]] QWidget* editor(const QString& column) const;
    [[nodiscard]] const columns::RecordValues& shownOrder() const { return m_order; }

    bool SiparisAraClick();   ///< "Sipariş Ara": the search dialog
    bool MusteriAraClick();   ///< "Müşteri Carı Kart Arama"
    bool AraciAraClick();     ///< "Aracı Carı Kart Arama"
    bool BuCariyeAitClick();  ///< "Bu Cariye Ait Tüm Siparişler"
    /// What the account pickers do with their choice.
    bool takeAccount(qint64 firmaKodu, bool intermediary);

    QLabel* lbl_durum;
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_musteri, *btn_araci,
        *btn_cariyeait, *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands(QWidget* bar);
    void openList(qint64 key = 0, const QString& customer = {});
    void rowChanged();
    void fill(const columns::RecordValues& order);

    shell::Session& m_session;
    std::unique_ptr<HeaderForm> m_form;
    columns::RecordValues m_order;
};

}  // namespace nor::production
