#pragma once

#include "fixedassets.h"
#include "stockrecordwindow.h"

#include <functional>
#include <memory>
#include <optional>

namespace nor::shell {
class ReportOutputs;
}

namespace nor::stock {

/// The stock card "Ürün Arama" fills an asset from.
struct FixedAssetStock {
    QString stokno;
    QString malzemeadi;
    QString marka;
    QString model;
};

/// @brief "Demirbaş Modülü": the fixed-asset register shared by every
/// company, its entry boxes, the re-listing of the chosen rows, the
/// exports and the printed register. The menu's gate ("demirbas") is the
/// only right it asks.
class Tfrm_demirbas : public StockRecordWindow {
    Q_OBJECT
public:
    static inline const QString kLayout = QStringLiteral("demirbas1.frf");

    Tfrm_demirbas(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_demirbas() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// "Secilenleri Getir": only the selected rows, by key.
    void SecilenleriGetir1Click();
    /// "Excele Aktar (2)": the grid into an Excel file.
    void ExceleAktar21Click();
    /// "Excele Aktar ": every column into a new workbook.
    void ExceleAktar1Click();
    /// "Dışarıya Veri Aktar".
    void DisariyaVeriAktar1Click();
    /// "Yazdır": the register as shown, printed.
    bool Yazdir1Click();

    /// "Ürün Arama": the asset's number, name, type and kind from a stock
    /// card; false when cancelled. The picked values are not stored until
    /// "Kaydet".
    bool BitBtn12Click();
    /// "Firma Arama": where the asset was bought, from an account's title.
    bool BTN_HASTABULClick();

    /// The stock picker by name; set by the window's registration.
    std::function<std::optional<FixedAssetStock>()> pickStock;
    /// The account picker's title ("FİRMA ARAMA"); set by the program, the
    /// accounts being another module's.
    std::function<std::optional<QString>()> pickAccountTitle;

protected:
    /// A picked value opens the register for it: a change of the current
    /// asset, a new one when there is none.
    bool openForPickedValue() override { return startEditing(); }
    bool mayRun(Command command) override;
    shell::RecordOutcome newRow(RecordValues& row) override;
    shell::RecordOutcome saveRow(const RecordValues& row, bool isNew) override;
    shell::RecordOutcome removeRow(qint64 key) override;
    [[nodiscard]] ListStatement listStatement() const override;
    [[nodiscard]] std::optional<ListStatement> sortedList(const QString& field) const override;

private:
    /// Opens the register for the picked values: a change of the current
    /// asset, a new one when there is none; false when refused.
    bool startEditing();

    std::unique_ptr<shell::ReportOutputs> m_outputs;
    std::optional<ListStatement> m_chosen;
};

}  // namespace nor::stock
