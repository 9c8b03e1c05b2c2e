#pragma once

#include "ratepage.h"

#include <QDateTime>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {
struct LoginContext;
}

namespace nor::ledger {

/// Which imported rate becomes the day's rate of the login context.
enum class RateSide {
    Buying,   ///< "ALIŞ"
    Selling,  ///< "SATIŞ"
    None,     ///< the login context keeps its rates
};

struct RateImportOptions {
    RateColumns columns = RateColumns::Forex;  ///< "DÖVİZ" or "EFEKTİF"
    RateSide contextRate = RateSide::Buying;
};

struct RateImportResult {
    enum class Outcome {
        Stored,          ///< today's rows were replaced by the page's rates
        DownloadFailed,  ///< the page could not be fetched; nothing changed
        NoRates,         ///< the page holds no USD or EUR line; nothing changed
        Unreadable,      ///< a rate line could not be read; nothing changed
    };
    Outcome outcome = Outcome::DownloadFailed;
    QList<PageRate> rates;
    QString detail;  ///< the download error, or the lines that could not be read

    [[nodiscard]] bool stored() const { return outcome == Outcome::Stored; }
    /// What the user is told.
    [[nodiscard]] QString message() const;
};

/// @brief The daily import of the central bank's rates into `KURTAKIBI`,
/// the one routine of the rate window and of the main menu.
///
/// The page is fetched and read first; only a page with readable USD or
/// EUR lines changes anything: in one unit of work, today's central-bank
/// rows of those currencies and of the imported type ("NORMAL" for the
/// forex columns, "EFEKTİF" for the banknote columns) are replaced by one
/// row per rate line, and after the commit the login context takes the
/// chosen rates. A failed download or an unreadable page leaves the rows
/// and the login context as they were.
class RateImport {
public:
    static const QString kSource;          ///< "MERKEZ BANKASI"
    static const QString kPagePath;        ///< "/kurlar/today.html"
    static const QString kDefaultServer;   ///< the bank's web server
    static const QString kDone;            ///< the success message
    static const QString kDownloadFailed;  ///< "Dosya indirilemedi!"

    RateImport(Database& db, Transaction& tr);

    /// The page's address: the server from the program's settings
    /// ("norelsa.ini", [Kurlar] Sunucu=, the bank's HTTPS server by
    /// default) and the fixed path.
    [[nodiscard]] static QString pageAddress(const QString& programFolder);
    /// Where the downloaded page is kept: "PRG/dovizkuru.html" in the program folder.
    [[nodiscard]] static QString localCopy(const QString& programFolder);

    /// Fetches the page at `address` (a copy goes to `localCopy` when that
    /// is not empty), then stores its rates as of `now`.
    RateImportResult run(const QString& address, const QString& localCopy, shell::LoginContext& ctx,
                         const RateImportOptions& options, const QDateTime& now = QDateTime::currentDateTime());

    /// Stores the rates of a page already fetched (see run()).
    RateImportResult store(const QString& pageText, shell::LoginContext& ctx, const RateImportOptions& options,
                           const QDateTime& now);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::ledger
