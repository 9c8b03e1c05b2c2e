#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"

#include <QString>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief What the site ledger changes in `SANTIYEHAREKET` besides its
/// listing: the removal of one faulty row, for a user with full rights and
/// the delete right, of the company's rows only.
class SiteLedger {
public:
    static const QString kDeleteQuestion;  ///< the confirmation of the faulty-row removal
    static const QString kDeleted;         ///< "Hatalı Kayıt Silindi"
    static const QString kNotAllowed;      ///< "Bu İşlem İçin Yetkili Değilsiniz"

    SiteLedger(Database& db, shell::LoginContext ctx, shell::Rights rights);

    /// Removes the company's row of the key; refused without `TAMYETKI` and `SILME`.
    [[nodiscard]] shell::RecordOutcome removeFaulty(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::contracts
