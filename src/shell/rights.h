#pragma once

#include "logincontext.h"
#include "rightsflags.h"

#include <QString>

#include <array>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The refusal texts of the rights gate.
namespace refusal {
inline const QString kNotAuthorised = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
inline const QString kNoEntry = QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz");
}  // namespace refusal

/// A user's rights on one module in one company. "E" grants; anything else,
/// empty included, refuses. A missing row gives all flags empty.
struct Rights {
    std::array<QString, kRightCount> flags;
    bool rowExists = false;

    [[nodiscard]] bool has(Right r) const { return flags[static_cast<size_t>(r)] == QLatin1String("E"); }
    [[nodiscard]] const QString& flag(Right r) const { return flags[static_cast<size_t>(r)]; }
    void set(Right r, const QString& v) { flags[static_cast<size_t>(r)] = v; }
    /// The module window may be opened: a row exists and FORMGIRISI is "E"
    /// (an empty flag counts as "H").
    [[nodiscard]] bool mayEnter() const { return rowExists && has(Right::FORMGIRISI); }
    /// Full rights on every flag (tests, the first administrator).
    static Rights full();
};

/// Reads rights rows: the one rights service every opener and window uses.
class RightsService {
public:
    RightsService(Database& db, Transaction& tr);
    /// The first rights row of the user for the module in the current company.
    [[nodiscard]] Rights load(const LoginContext& ctx, const QString& module);
    [[nodiscard]] static QString columnName(Right r);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::shell
