#pragma once

#include "logincontext.h"
#include "moneycolumns.h"
#include "moneylists.h"
#include "reportquery.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// Income and expense (bank: incoming and outgoing) of a set of rows.
/// Each in TL at the row's own rate; a foreign row without a rate is in
/// neither figure but named beside it ("kur yok: 200,37 USD").
struct MoneyFigures {
    double gelir = 0.0;
    double gider = 0.0;
    CurrencyAmounts gelirWithoutRate;  ///< income rows left out of `gelir` for want of a rate
    CurrencyAmounts giderWithoutRate;  ///< expense rows left out of `gider`
    [[nodiscard]] double bakiye() const { return gelir - gider; }
    [[nodiscard]] TlFigure gelirFigure() const { return {gelir, gelirWithoutRate}; }
    [[nodiscard]] TlFigure giderFigure() const { return {gider, giderWithoutRate}; }
    [[nodiscard]] TlFigure bakiyeFigure() const { return {bakiye(), gelirWithoutRate - giderWithoutRate}; }
    /// A figure as the boxes show it: the amount ("#,###.00"), then what it leaves out.
    [[nodiscard]] static QString text(const TlFigure& figure);
};

/// Who lists: the user's own rows only (`KENDIKAYDINIGOR` of the report's
/// module), and the report's rights module, whose rights rows name the
/// companies a company range may reach.
struct ReportReader {
    bool ownRowsOnly = false;
    QString module;  ///< "kasa raporu", "banka raporu"
};

/// The company boxes of a report ("Şirket Kodu" from and to) and the
/// conditions every listing of the reader starts with: without a range the
/// current company; with one, only the companies in it that the user holds a
/// rights row of the report for; the user's own rows under `ownRowsOnly`.
[[nodiscard]] QList<shell::Criterion> reportCompanyCriteria(const shell::LoginContext& ctx, const ReportReader& reader);

/// The cash report window `Tfrm_kasarapor` ("Kasa Raporu") over `KASA`.
[[nodiscard]] shell::ReportDefinition cashReportDefinition(const shell::LoginContext& ctx, const ReportReader& reader);
/// The bank report window `Tfrm_bankarapor` ("Banka Raporu") over `BANKA`.
[[nodiscard]] shell::ReportDefinition bankReportDefinition(const shell::LoginContext& ctx, const ReportReader& reader);

/// @brief The rules of the cash and bank report windows over their
/// definitions: the listing (a company range reaches only the companies
/// the user holds a rights row of the report for; the list and its totals
/// always cover the same rows), the income and expense of the listing, the
/// carried-forward figures and the company's overall balance (cash), the
/// running balance written into the listed rows, and the fixed balance
/// form's statement.
class MoneyReports : public shell::ReportQuery {
public:
    static const QString kNoSort;         ///< "SIRALAMA SECIN"
    static const QString kIndexRequired;  ///< "Öncelikle İndex Secmelisiniz"

    MoneyReports(Database& db, Transaction& tr, shell::LoginContext ctx, MoneyLists::Book book,
                 const ReportReader& reader);

    [[nodiscard]] MoneyLists::Book book() const { return m_book; }

    /// The listing: also forgets the figures of the one before.
    columns::ListStatement listele(const shell::CriteriaValues& values) override;
    /// The number of rows of the last listing.
    [[nodiscard]] qint64 count() override;
    /// The count and the footer's figures of the last listing, from its one pass.
    [[nodiscard]] shell::ReportTotals listingTotals(const Dataset& rows, const QList<SummaryItem>& footer) override;
    /// The footer's counts, sums and averages of the amount columns over the
    /// last listing; any other item as the base report takes it.
    [[nodiscard]] std::optional<QHash<QString, QVariant>> footerTotals(const Dataset& rows,
                                                                       const QList<SummaryItem>& items) const override;

    /// Income and expense of the last listing's rows (bank: incoming, outgoing).
    [[nodiscard]] MoneyFigures figures();
    /// "Devir": the rows before the start date of the last listing that meet
    /// every other criterion of it; nothing without a start date.
    [[nodiscard]] MoneyFigures broughtForward();
    /// "Genel Bakiye": every row of the current company, in the listing's
    /// currency when one was chosen, whatever the other criteria say.
    [[nodiscard]] MoneyFigures overall();
    /// "Bakiye Güncelle": `BAKIYE` of each row of the list := the running sum
    /// of income less expense in the list's order; one unit of work. Returns
    /// the rows written.
    int updateRunningBalance(const columns::ListStatement& rows);

    /// The words of the sort box.
    [[nodiscard]] static QStringList sortWords(MoneyLists::Book book);
    /// "#,###.00", or "0" for a zero sum.
    [[nodiscard]] static QString amountText(double value);

private:
    /// What the first screen of a listing shows, read in one pass over its rows.
    struct ListingPass {
        qint64 count = 0;
        MoneyFigures figures;
        /// Amount column → currency → its sum and non-empty cells.
        QHash<QString, QHash<QString, std::pair<double, qint64>>> columns;
    };
    [[nodiscard]] const ListingPass& listingPass() const;
    [[nodiscard]] QStringList amountColumns() const;
    [[nodiscard]] MoneyFigures sums(const QString& sql, const QVariantHash& params);
    /// Whether the last listing holds every row of the current company but
    /// for its currency (the overall balance is then its own figures).
    [[nodiscard]] bool listsWholeCompany() const;

    MoneyLists::Book m_book;
    mutable std::optional<ListingPass> m_listing;
};

}  // namespace nor::cashbank
