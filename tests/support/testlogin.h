#pragma once

#include "logincontext.h"
#include "rights.h"
#include "rowbuilders.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace nor::test {

/// The user code of the test user: rights rows and logins use it.
inline const QString kTestUserCode = QStringLiteral("3");

/// The login of the test user (code 3) named `user` in a company, with the
/// program folder `folder`.
[[nodiscard]] shell::LoginContext login(const QString& user, const QString& folder = {},
                                        const QString& company = kTestCompany);

/// Replaces the test user's rights row of a module in a company with one
/// carrying `rights`' flags (an empty flag is stored as NULL); leaves no row
/// when `rights` is nullopt.
void grantRights(Database& db, const QString& module, const std::optional<shell::Rights>& rights,
                 const QString& company = kTestCompany);

/// Full rights with the given flags refused ("H").
[[nodiscard]] shell::Rights rightsWithout(std::initializer_list<shell::Right> refused);

/// Full rights with one flag set to `value`.
[[nodiscard]] shell::Rights fullWith(shell::Right right, const QString& value);

/// Rights granting ("E") the flags named by their columns, every other flag "H".
[[nodiscard]] shell::Rights rightsGranting(const QStringList& columns);

/// Rights setting each of the flags named by `columns`: "E" when `granted`
/// names it, else "H"; every other flag is left empty (stored as NULL).
[[nodiscard]] shell::Rights rightsAmong(const QStringList& columns, const QStringList& granted);

}  // namespace nor::test
