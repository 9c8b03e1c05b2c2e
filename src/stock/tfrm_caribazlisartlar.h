#pragma once

#include "customerconditions.h"
#include "stockrecordwindow.h"

#include <functional>
#include <optional>

class QPushButton;

namespace nor::stock {

/// A picked account or stock: its code and its title or name.
struct PickedCode {
    QString code;
    QString name;
};

/// @brief "CARI BAZLI SATIŞ ŞARTLARI": the special conditions of accounts
/// for stocks. Opened from an account card with that account (a new row
/// then asks for the stock at once), or without inputs (a new row asks for
/// the account).
class Tfrm_caribazlisartlar : public StockRecordWindow {
    Q_OBJECT
public:
    Tfrm_caribazlisartlar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_caribazlisartlar() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// Caller inputs, cleared when the window closes.
    QString caribazlisartlar_carikod;
    QString caribazlisartlar_cariunvan;

    /// The stock picker; unset: the picker by name of this library.
    std::function<std::optional<PickedCode>()> pickStock;
    /// The account picker, given by the opener; unset: no account is picked.
    std::function<std::optional<PickedCode>()> pickAccount;

    [[nodiscard]] ConditionContext context() const;
    /// "Stok Kodu Arama" and "Cari Kod Ara".
    void btn_numunearaClick();
    void BitBtn1Click();
    QPushButton* BitBtn1;        ///< "Cari Kod Ara"
    QPushButton* btn_numuneara;  ///< "Stok Kodu Arama"
    /// "Ara": the picker; the list moves to the chosen row.
    void Ara1Click();

protected:
    shell::RecordOutcome newRow(RecordValues& row) override;
    shell::RecordOutcome saveRow(const RecordValues& row, bool isNew) override;
    shell::RecordOutcome removeRow(qint64 key) override;
    [[nodiscard]] ListStatement listStatement() const override;
    [[nodiscard]] std::optional<ListStatement> sortedList(const QString& field) const override;
    void afterNew() override;
    void clearCallerInputs() override;
};

}  // namespace nor::stock
