#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The production orders' operation: the save of a new "TAMAMLANDI"
/// order of 200 component lines with its "ÜRETİM" stock rows (an issue a
/// line and the product's receipt) and the recount of the 201 stock cards.
///
/// The floor is the least the client API must do for the same rows: the
/// order and its lines inserted, the 201 stock rows inserted, and each
/// card's totals read from the ledger's kept totals and written.
class ProductionOperations {
public:
    ProductionOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation orderSave();

    /// What a saved order wrote, read back outside the timed call.
    [[nodiscard]] QString written(qint64 order);
    [[nodiscard]] QString productCards(const QVariantHash& values);
    void removeOrder(qint64 order);

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QStringList m_codes;  ///< the product first, then the 200 components
    qint64 m_saved = 0;
    QString m_oursResult, m_bareResult;
};

}  // namespace nor::bench
