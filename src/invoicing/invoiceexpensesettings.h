#pragma once

#include "frameparameters.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace nor::invoicing {

/// @brief The invoice expenses window's parameters ("faturagiderleri"), by
/// position: the window's size, the four expense captions, their default
/// rates on a new row and the display format of the rates and amounts.
struct InvoiceExpenseSettings {
    static const QString kWindowKey;  ///< "faturagiderleri"
    static constexpr int kCount = 10;

    bool maximised = false;                ///< 1: "1" or "E"
    std::array<QString, 4> captions;       ///< 2–5; "Gider Oran k" when empty
    std::array<double, 4> defaultRates{};  ///< 6–9; a text that is no number counts as 0
    QString format;                        ///< 10; "#,##0.00" when empty

    /// The ten rows as "Ekran Parametrelerini Yükle" seeds them.
    [[nodiscard]] static QList<shell::ParameterDef> definitions();
    /// From the values by position; a missing position is an empty text.
    [[nodiscard]] static InvoiceExpenseSettings fromParameters(const QStringList& values);
};

}  // namespace nor::invoicing
