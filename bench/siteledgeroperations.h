#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"

#include <QString>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The site ledger ("Proje-Şantiye Cari Hareketleri") of the busy
/// site, a tenth of the site rows: the window opened as the site card opens
/// it (outside the time), the time from "Listele" to the painting of the
/// first screen with each row's running balance, the count and the totals.
///
/// The bare side reads the site's rows of the currency in the ledger's order
/// and runs the balance itself over the first screen, with one statement for
/// the count and the sums; both sides leave a digest (count, totals in kuruş,
/// the first screen's keys with their balances) the runner compares.
class SiteLedgerOperations {
public:
    SiteLedgerOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx);
    ~SiteLedgerOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation firstScreen();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
    struct OpenWindow;  // the ledger window open between the runs
    std::unique_ptr<OpenWindow> m_window;
};

}  // namespace nor::bench
