#pragma once

#include "pickerdefinition.h"
#include "printingorders.h"
#include "productionwindow.h"

#include <optional>

class QPushButton;

namespace nor::production {

/// "Matbaa-Basım Ara" (`Tfrm_matbaa_ara`): the company's print orders,
/// searched by the customer's title or any listed column, the text compared
/// folded on both sides.
[[nodiscard]] shell::PickerDefinition printingPickerDefinition();

/// "Matbaa ve Basım Sektörü Modülü": print orders in the record cycle of the frame.
class Tfrm_matbaa : public ProductionWindow {
    Q_OBJECT
public:
    Tfrm_matbaa(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_matbaa() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] PrintingOrders book() const;

    [[nodiscard]] const columns::RecordValues& shownOrder() const { return m_record; }

    bool SiparisAraClick();   ///< "Sipariş Ara": the search dialog
    bool MusteriAraClick();   ///< "Müşteri Carı Kart Arama"
    bool AraciAraClick();     ///< "Aracı Carı Kart Arama"
    bool BuCariyeAitClick();  ///< "Bu Cariye Ait Tüm Siparişler"
    /// What the account pickers do with their choice.
    bool takeAccount(qint64 firmaKodu, bool intermediary);

    QPushButton *btn_ara, *btn_musteri, *btn_araci, *btn_cariyeait;
    QPushButton* btn_stokkartlari;  ///< the stock cards window
    QPushButton* btn_carikartlar;   ///< the account cards window (its own gate: module "cari")

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    [[nodiscard]] columns::ListStatement listStatement() const override
    {
        return book().list(ownRecordsOnly(), m_customer);
    }
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands(QWidget* bar);
    QString m_customer;  ///< the account whose orders the list opens on; empty: every order
};

}  // namespace nor::production
