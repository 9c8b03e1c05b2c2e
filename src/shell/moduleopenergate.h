#pragma once

#include "logincontext.h"
#include "menucommands.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The rights gate in front of every module window: reads the user's rights
/// row through RightsService and decides whether the window may open.
class ModuleOpenerGate {
public:
    struct Decision {
        bool open = false;
        bool rowExists = false;
        QString formGirisi;  ///< the decisive FORMGIRISI, "H" when empty or missing
    };

    ModuleOpenerGate(Database& db, Transaction& tr);

    /// Standard: the first row of the user for the key in the current company
    /// opens when its FORMGIRISI is "E"; an empty flag and a missing row refuse.
    /// EmptyAllowed: a row is needed, its empty flag counts as "E".
    /// EitherPersonel: the rows of "ekbilgi" and "personel" in the company;
    /// at least one must exist and none may refuse.
    [[nodiscard]] Decision check(const LoginContext& ctx, GateKind kind, const QString& key);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::shell
