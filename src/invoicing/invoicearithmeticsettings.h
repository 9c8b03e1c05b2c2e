#pragma once

#include <QString>
#include <QStringList>

namespace nor::invoicing {

/// An operator a window parameter names for the line arithmetic.
enum class Operation {
    None,      ///< the parameter names none: the step it steers is left undone
    Multiply,  ///< "Ç"
    Divide,    ///< "B"
    Add,       ///< "T"
    Subtract,  ///< "C" (second quantity only)
    Keep,      ///< "Y": take the left value unchanged (second multiplier step only)
};

/// @brief The invoice window parameters that steer the line arithmetic
/// (`topla`). A parameter counts as "E" only when its text is exactly "E";
/// an operator text is one upper-case letter, compared exactly. The member
/// defaults are the parameters' own defaults.
struct InvoiceArithmeticSettings {
    bool ozelCarpanlariKullan = false;             ///< "74-Özel Carpanları Kullan"
    bool ozelToplamMiktarIslemi = false;           ///< "75-Özeltoplam-miktar işlemi ?"
    Operation ozelToplamMiktar = Operation::None;  ///< "76-Özeltoplam-miktar işlemi": "Ç", "B", "T"
    Operation ozelCarpan12 = Operation::None;      ///< "77-Özelcarpan1-2 arası işlem": "Ç", "B", "T"
    Operation ozelCarpan23 = Operation::None;      ///< "78-Özelcarpan2-3 arası işlem": "Ç", "B", "T", "Y"
    bool birimCarpaniXMiktar = false;              ///< "37-Birimcarpani x miktar "
    /// "38-2.Miktar işlem türü": "B" or empty divide, "Ç", "T", "C"; any
    /// other text leaves `MIKTAR2` as it is.
    Operation ikinciMiktar = Operation::Multiply;
    bool kagitSektoru = false;  ///< "103-Kagit Sektoru"

    /// The settings from the window's parameter values by position (index 0
    /// is parameter 1), as the window parameters are loaded; a missing
    /// position counts as an empty text.
    [[nodiscard]] static InvoiceArithmeticSettings fromParameters(const QStringList& values);
};

}  // namespace nor::invoicing
