#pragma once

#include "frameparameters.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::personnel {

/// @brief The payroll window's 34 parameter rows (`FORMPAREMETRELERI`,
/// window "bodro", company "SISTEM"): the defaults a new personnel card
/// and a new payroll start from, the minimum wage of the allowance base,
/// whether meal and travel belong to the premium base, the account and the
/// site posting switches. Positions are 1-based; positions 3 and 24 hold
/// their value in `ACIKLAMA`. A missing or empty stored value stays empty: a
/// new card leaves its field empty and the computation refuses an empty
/// minimum wage.
class PayrollParameters {
public:
    static const QString kWindowKey;  ///< "bodro"
    static constexpr int kCount = 34;

    /// Positions with a meaning of their own.
    enum Position {
        EmployerTitle = 3,
        TaxOffice = 4,
        TaxNumber = 5,
        PayrollYear = 6,
        MinimumWage = 7,
        DailyWage = 8,
        HazardClass = 9,
        Period = 23,
        EmployerRegistration = 24,
        PostToAccount = 25,
        PayrollMonth = 26,
        Result = 27,
        MealTravelInBase = 33,
        SitePosting = 34,
    };

    /// The rows "Bodro Ekran Parametrelerini Yükle" writes, in position order.
    [[nodiscard]] static const QList<shell::ParameterDef>& definitions();
    /// Positions read from `ACIKLAMA`.
    [[nodiscard]] static QSet<int> longPositions();

    /// The stored values as they are; none stored: every value empty.
    static PayrollParameters load(Database& db, Transaction& tr);
    /// The rows' defaults, as "Bodro Ekran Parametrelerini Yükle" writes them.
    static PayrollParameters defaults();
    /// Values by position (index 0 is position 1); missing ones are empty.
    explicit PayrollParameters(const QStringList& values);

    [[nodiscard]] QString text(int position) const;
    /// "E" at the position.
    [[nodiscard]] bool yes(int position) const;
    /// The value as a number (decimal comma); none when it is empty or not one.
    [[nodiscard]] std::optional<double> number(int position) const;
    /// "07-Asgari Maaş Tutarı": the row's name, for a message about its value.
    [[nodiscard]] static QString name(int position);
    /// The refusal for a value that is not a number.
    [[nodiscard]] QString notANumber(int position) const;

private:
    QStringList m_values;
};

}  // namespace nor::personnel
