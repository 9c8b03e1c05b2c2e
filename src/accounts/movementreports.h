#pragma once

#include "balancefigures.h"
#include "logincontext.h"
#include "postingrow.h"
#include "reportquery.h"
#include "statementprints.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>
#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// A criterion the database cannot read (an amount that is no number, a date that is no date).
using CriteriaError = shell::CriteriaError;

/// The grouped reports of the "Yazdır" and "Özel" menus.
enum class GroupedReport {
    BorcAlacakListesi,   ///< by title
    IslemCinsineGore,    ///< by movement kind
    IslemTarihineGore,   ///< by date
    ParaBirimineGore,    ///< by currency
    OzelKod1Gore,        ///< by special code 1
    OzelKod2Gore,        ///< by special code 2
    OzelKod2BorcAlacak,  ///< by title, then special code 2
    IslemTarihiVeCinsi   ///< by title, date and kind
};

/// Where a row's source document opens.
struct SourceDocument {
    QString windowClass;  ///< "Tfrm_fatura", …
    QString table;        ///< "fatura", …
    qint64 key = 0;       ///< the document's `KAYITNO`
};

/// What a maintenance command did.
struct MaintenanceResult {
    bool refused = false;  ///< the user lacks the change right of "cari hareket"
    int rowsChanged = 0;
    QList<AccountRef> accounts;  ///< whose cached balances were refreshed
};

/// The movement reports window `Tfrm_carihareketrapor`: the company's
/// ledger rows by the panel's criteria (the movement-kind ticks one group,
/// so that every other criterion still holds), their totals, the group
/// report by the order column.
[[nodiscard]] shell::ReportDefinition movementReportDefinition();

/// @brief The rules of the movement reports window over its definition:
/// the brought-forward figures of each listing, the grouped reports and the
/// two maintenance commands. The condition and the figures of the last
/// listing are kept for the reports that follow it.
class MovementReports : public shell::ReportQuery {
public:
    static const QString kNoIndex;        ///< "İndex Secin"
    static const QString kIndexRequired;  ///< "Öncelikle İndex Secmelisiniz"
    static const QString kStartDateRequired;
    static const QString kCurrencyRequired;  ///< "Para Birimi Boş Olamaz"
    static const QString kCurrencyDefault;   ///< "PARA BİRİMİ"
    static const QString kRoundingQuestion;
    static const QString kRoundingDone;
    static const QString kCurrencyQuestion;

    MovementReports(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// Builds the condition from the criteria and returns the list
    /// statement; with "Ekstrede Önceki Bakiyeyi Göster" it takes the
    /// brought-forward figures at once. Throws CriteriaError.
    columns::ListStatement listele(const shell::CriteriaValues& values) override;
    /// The start of the transaction-date range of the last listing (invalid: none).
    [[nodiscard]] QDate startDate() const;

    /// Debit, credit and balance of the last listing's rows.
    [[nodiscard]] BalanceFigures figures();
    /// Sums of the rows before the start date that meet every other criterion
    /// but the kind ticks (every row meeting them when no start date is given),
    /// of the last listing: taken by the listing when it shows them, otherwise
    /// at the first call after it, so that a report never prints the figures
    /// of an older listing and a listing without them reads no history.
    const BalanceFigures& broughtForward();
    /// Brought forward plus the listing's own totals, of the TL rows.
    [[nodiscard]] BalanceFigures runningTotals();
    /// The brought-forward texts of the short statement's opening line:
    /// each currency's figure apart ("1.250,75 TL; 100,00 USD"), a figure of
    /// TL rows alone as the plain number; `between` parts the currencies.
    [[nodiscard]] BroughtForward broughtForwardTexts(const QString& between = QStringLiteral("; "));
    /// Brought forward plus the listing's own totals, as texts per currency.
    [[nodiscard]] BroughtForward runningTotalTexts(const QString& between = QStringLiteral("; "));
    /// The money rules of the grouped reports' rows (their `PARABIRIMI`).
    [[nodiscard]] static MoneyColumns groupedMoney();

    /// The grouped report's statement over the last listing's condition.
    [[nodiscard]] StatementList grouped(GroupedReport report, bool positiveOnly) const;
    [[nodiscard]] static QString groupedLayout(GroupedReport report);

    /// "Kusuratları Düzelt": debit and credit of every ledger row of the
    /// company rounded to two decimals (halves away from zero), the cached
    /// balances of the accounts whose rows changed refreshed; one unit of
    /// work. Needs the change right of "cari hareket".
    MaintenanceResult fixRounding();
    /// "Secili Cari hareketlerin para birimini Değiştir": the currency of
    /// these rows of the company, the cached balances refreshed; one unit of
    /// work. Needs the change right of "cari hareket". Throws CriteriaError
    /// for an empty code or the unchanged default.
    MaintenanceResult changeCurrency(const QList<qint64>& keys, const QString& code);

    /// Where a row's source document opens; none for kinds without a window.
    [[nodiscard]] static std::optional<SourceDocument> sourceDocument(const QString& evrakcinsi, qint64 evrakkayitno);
    /// The words of the order box.
    [[nodiscard]] static QStringList orderWords();
    /// The movement kinds of the tick group, in their order.
    [[nodiscard]] static QStringList kindWords();

private:
    [[nodiscard]] bool mayChangeLedger();
    MaintenanceResult refresh(const QList<AccountRef>& accounts, int rows);

    // The brought-forward statement of the last listing, and its figures once taken.
    columns::ListStatement m_before;
    bool m_previousTaken = false;
    BalanceFigures m_previous;  // the TL rows'
    CurrencyAmounts m_previousBorc;
    CurrencyAmounts m_previousAlacak;
};

}  // namespace nor::accounts
