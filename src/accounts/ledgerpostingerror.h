#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace nor::accounts {

/// A posting refused before anything was written: every problem of the
/// rows at once, in the order of the rows.
class LedgerPostingError : public std::runtime_error {
public:
    explicit LedgerPostingError(const QStringList& problems)
        : std::runtime_error(problems.join(QLatin1Char('\n')).toStdString()), m_problems(problems)
    {}

    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    [[nodiscard]] QString message() const { return m_problems.join(QLatin1Char('\n')); }

private:
    QStringList m_problems;
};

}  // namespace nor::accounts
