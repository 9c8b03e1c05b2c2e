#pragma once

#include "logincontext.h"
#include "movementreports.h"
#include "reportquery.h"
#include "rights.h"
#include "statementprints.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>
#include <utility>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The totals panel: sums of the cached figures of the listed cards.
struct AccountReportTotals {
    double borc = 0.0;
    double alacak = 0.0;
    double bakiye = 0.0;                       ///< sum of the cards' `BAKIYE`
    QString borcText, alacakText, bakiyeText;  ///< "#,##0.00" ("0,00" for zero), the balance without sign
    QString sideWord;                          ///< "Borc", "Alacak" or "Sıfır"
};

/// The account reports window `Tfrm_rehberrapor`: the company's cards by
/// some sixty criteria (every value bound, the order column from a fixed
/// list), their totals, the group report by the order column.
[[nodiscard]] shell::ReportDefinition accountReportDefinition();

/// @brief The rules of the account reports window over its definition: the
/// totals panel of the listed cards, the movement pane of the current card,
/// the re-listing of chosen cards and the gate of the ledger.
class AccountReports : public shell::ReportQuery {
public:
    AccountReports(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// `alttoplamlar`: sums of the last condition, without the client filter.
    [[nodiscard]] AccountReportTotals alttoplamlar();

    /// The movement pane of a card: its ledger rows in the company.
    [[nodiscard]] StatementList movements(const QString& carikod) const;
    /// The movement pane's columns in order, each with its heading.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& movementColumns();
    /// The cards with these keys ("Secilen Carileri Getir" by key,
    /// "Secilenleri Getir" by title); none when nothing is selected.
    [[nodiscard]] std::optional<StatementList> reselect(const QList<qint64>& keys, bool byTitle) const;

    /// "Aylara Göre Müşteri Sayısı": the cards of the last listing by the
    /// year and month of their record date (`YIL`, `AYLAR`), with `ADET`
    /// and the debit sum `TGENEL`, in time order.
    [[nodiscard]] columns::ListStatement accountsByMonth() const;
    /// "Aylara Göre Müşterilerin Satış Faturaları": the company's sales
    /// invoices by year and month (`YIL`, `AYLAR`, `ADET`, `TGENEL` the sum
    /// of `GENELTOPLAM`), within the "Carı Kod" range and the "K.Tarih"
    /// dates (as invoice dates) of the last listing's panel.
    [[nodiscard]] columns::ListStatement salesByMonth() const;

    /// Whether a double-click opens the ledger: `OZELYETKI1` for every card
    /// but staff, `OZELYETKI1` and `OZELYETKI2` for staff ("PERSONEL").
    [[nodiscard]] static bool mayOpenLedger(const shell::Rights& rights, const QString& kayitturu);
    /// The 42 columns of the order box.
    [[nodiscard]] static const QStringList& indexColumns();
    /// A pick list: the file's lines when it exists in the folder, else the built-in items.
    [[nodiscard]] static QStringList pickList(const QString& programFolder, const QString& file,
                                              const QStringList& builtIn);
    /// The built-in province list: "İSTANBUL" first, the others in order, and a blank item.
    [[nodiscard]] static QStringList provinces();
};

}  // namespace nor::accounts
