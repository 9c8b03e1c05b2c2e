#pragma once

#include "loginservice.h"
#include "pickerdefinition.h"

#include <QList>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {

/// "Şirket Seç": the companies of `SIRKETLER` by name, searched by name or code.
[[nodiscard]] shell::PickerDefinition companyPickerDefinition();

/// Shows the company picker over the companies offered (those of
/// LoginService::companies()); the chosen one, none when the user chose nothing.
std::optional<shell::CompanyRecord> pickCompany(shell::Session& session, Messages& messages, QWidget* parent,
                                                const QList<shell::CompanyRecord>& offered);

}  // namespace nor::shell
