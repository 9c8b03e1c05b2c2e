#pragma once

#include "frameparameters.h"

#include <QList>
#include <QSet>

namespace nor::invoicing {

/// @brief The invoice window's 103 parameter rows ("fatura") as
/// "Ekran Parametrelerini Yükle" seeds them: labels without their position
/// prefix, defaults in position order. Positions 67 to 70 are read from
/// `ACIKLAMA`.
struct InvoiceWindowParameters {
    static const QString kWindowKey;  ///< "fatura"
    static constexpr int kCount = 103;
    [[nodiscard]] static QList<shell::ParameterDef> definitions();
    [[nodiscard]] static QSet<int> longPositions();
};

}  // namespace nor::invoicing
