#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace nor::orders {

/// A delivery-note save refused before anything of it stayed written: every
/// problem at once, as the user is told it.
class DeliveryNoteError : public std::runtime_error {
public:
    explicit DeliveryNoteError(const QStringList& problems)
        : std::runtime_error(problems.join(QLatin1Char('\n')).toStdString()), m_problems(problems)
    {}

    [[nodiscard]] const QStringList& problems() const { return m_problems; }
    [[nodiscard]] QString message() const { return m_problems.join(QLatin1Char('\n')); }

private:
    QStringList m_problems;
};

}  // namespace nor::orders
