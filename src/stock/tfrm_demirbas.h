#pragma once

#include "fixedassets.h"
#include "stockrecordwindow.h"

#include <memory>

namespace nor::shell {
class ReportOutputs;
}

namespace nor::stock {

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

protected:
    bool mayRun(Command command) override;
    shell::RecordOutcome newRow(RecordValues& row) override;
    shell::RecordOutcome saveRow(const RecordValues& row, bool isNew) override;
    shell::RecordOutcome removeRow(qint64 key) override;
    [[nodiscard]] ListStatement listStatement() const override;
    [[nodiscard]] std::optional<ListStatement> sortedList(const QString& field) const override;

private:
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    std::optional<ListStatement> m_chosen;
};

}  // namespace nor::stock
