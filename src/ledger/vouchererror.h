#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace nor::ledger {

/// A voucher refused before anything was written: every problem at once, in
/// the order of the lines.
class VoucherError : public std::runtime_error {
public:
    explicit VoucherError(const QStringList& problems)
        : std::runtime_error(problems.join(QLatin1Char('\n')).toStdString()), m_problems(problems)
    {}

    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    [[nodiscard]] QString message() const { return m_problems.join(QLatin1Char('\n')); }

private:
    QStringList m_problems;
};

}  // namespace nor::ledger
