#pragma once

#include "benchlandmarks.h"
#include "logincontext.h"

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The login the runner works as: the generated user in the busy
/// company, as the login window fills the context after a successful login.
class BenchLogin {
public:
    [[nodiscard]] static shell::LoginContext context(Database& db, Transaction& tr, const BenchLandmarks& landmarks);
};

}  // namespace nor::bench
