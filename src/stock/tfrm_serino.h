#pragma once

#include "recordwindow.h"
#include "serialnumbers.h"
#include "stockmanagercodes.h"

#include <functional>
#include <optional>

class QLineEdit;

namespace nor {
class DataGrid;
}

namespace nor::stock {

/// @brief "Seri No": the serial numbers of one document line (or of a
/// card's opening), entered one by one under the four switchable rules,
/// with the serial search, the account's and the stock's serial history,
/// and deletion behind the manager code.
///
/// Caller protocol: create the window, fill `inputs`, exec(). The inputs'
/// texts and quantity are cleared when the window closes.
class Tfrm_serino : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_serino(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_serino() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    SerialInputs inputs;
    /// The invoice lists the line's serials newest first; the delivery note and the card oldest first.
    bool newestFirst = true;
    /// Lists every serial number of this account instead of the line's; empty: the line's.
    QString accountCode;
    /// Lists every serial number of this stock in the current company instead of the line's; empty: the line's.
    QString stockCode;
    /// Only to look at: the record commands and the entry box are gone.
    bool readOnly = false;
    /// The program run's manager codes; unset: this window's own.
    ManagerCodeState* managerCodes = nullptr;
    /// A one-line input box (caption, prompt, initial text); nullopt when
    /// cancelled. Unset: the platform's input dialog.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    [[nodiscard]] SerialContext context() const;
    [[nodiscard]] const SerialRules& rules() const { return m_rules; }

    /// "Serino Bul".
    void SerinoBul1Click();
    /// "Bu Cairye Ait Tüm SeriNolar (Tüm Yıllar)" and "Bu Stoğa Ait Tüm  SeriNolar (Tüm  Yıllar)".
    void BuCariyeAit1Click();
    void BuStogaAit1Click();
    /// "Yönetici Kodu".
    bool YoneticiKodu1Click();
    void headerClick(const QString& field);

    QLineEdit* edt_serino;
    DataGrid* cxGrid1;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    /// Every refusal is about the serial number.
    [[nodiscard]] QWidget* fieldControl(const QString&) override;
    /// Deleting needs the manager code, not the delete right.
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    void clearCallerInputs() override;

private:
    void takeCommands();
    void open(const ListStatement& list, qint64 key = 0);
    [[nodiscard]] ManagerCodeState& codes();
    [[nodiscard]] std::optional<QString> ask(const QString& caption, const QString& prompt, const QString& text);

    shell::Session& m_session;
    SerialRules m_rules;
    ManagerCodeState m_ownCodes;
};

}  // namespace nor::stock
