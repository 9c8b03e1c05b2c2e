#pragma once

#include "companyrecordwindow.h"

namespace nor::transport {

struct PickedParty;

/// @brief "Nakliye İşemri": the company's transport work orders, a new
/// order numbered by the day and the order count, the customer, receiver
/// and customs broker taken from account cards.
class Tfrm_nakliyeisemri : public CompanyRecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeisemri");

    Tfrm_nakliyeisemri(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The account picker; unset: the program's. None when nothing was chosen.
    std::function<std::optional<PickedParty>(const QString& caption)> pickAccount;

    bool pickCustomerClick();
    bool pickReceiverClick();
    bool pickBrokerClick();

protected:
    [[nodiscard]] QList<RequiredColumn> required(bool isNew) const override;
    void newValues(columns::RecordValues& row) override;
    [[nodiscard]] bool copySavedAtOnce() const override { return true; }
    [[nodiscard]] QString copyMessage() const override;
    [[nodiscard]] QString layoutFile() const override { return QStringLiteral("nakliyeisemri1.fr3"); }
    [[nodiscard]] QString layoutAlias() const override { return QStringLiteral("nakliyeisemri"); }

private:
    std::optional<PickedParty> chooseAccount(const QString& caption);
};

}  // namespace nor::transport
