#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"

#include <optional>
#include <utility>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::realestate {

/// "Cari Bazlı Şartlar Arama" (`Tfrm_caribazlisartlar_ara`): the company's
/// price agreements per account and stock (`CARIBAZLISARTLAR`) in key order.
[[nodiscard]] shell::PickerDefinition priceAgreementPickerDefinition();

/// Shows the agreements of an account and a stock (each limit only when
/// given); the chosen agreement's first sales and purchase prices (an empty
/// price counts as 0), none when the user chose nothing.
std::optional<std::pair<double, double>> pickPriceAgreement(shell::Session& session, Messages& messages,
                                                            QWidget* parent, const QString& carikod,
                                                            const QString& stokkodu);

}  // namespace nor::realestate
