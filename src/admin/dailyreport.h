#pragma once

#include "requests/messagingrequests.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// The cash and bank balances of one currency, over all dates.
struct DailyBalances {
    double cash = 0.0;
    double bank = 0.0;
};

/// @brief "Günlük Rapor": the company's account movements of a date range in
/// one currency, saved as a workbook in the program's "YEDEK" folder and
/// mailed with the cash and bank balances of that currency. It writes
/// nothing to the database.
class DailyReport {
public:
    static const QString kCaption;        ///< "Günlük Rapor"
    static const QString kRecipientFile;  ///< "aramabilgisi.txt"
    /// The list's columns in grid order, with their headings.
    static const QStringList kColumns;
    static const QStringList kCaptions;

    DailyReport(Database& db, Transaction& tr, QString company);

    /// The list's statement and its bound values: the company, the dates
    /// given (an invalid date adds no condition) and the currency (an empty
    /// one adds none), ordered by date, debit and title.
    [[nodiscard]] std::pair<QString, QVariantHash> listStatement(const QDate& from, const QDate& to,
                                                                 const QString& currency) const;
    /// Cash and bank balances of the currency over all dates; an empty
    /// currency sums every currency.
    [[nodiscard]] DailyBalances balances(const QString& currency);

    /// The report file of a day: `<program>/YEDEK/<ddMMyyyy>RAPORU.xlsx`.
    [[nodiscard]] static QString reportPath(const QString& programFolder, const QDate& day);
    /// Line 2 of "aramabilgisi.txt" in the program folder; empty when the
    /// file or the line is missing.
    [[nodiscard]] static QString recipient(const QString& programFolder);
    /// A balance as the mail shows it: "#,###.00" with the Turkish separators (0 → "0,00").
    [[nodiscard]] static QString amountText(double value);
    /// The e-mail dialog's fields for the report sent at `now`.
    [[nodiscard]] static shell::EmailWindowRequest mail(const QDateTime& now, const QString& recipient,
                                                        const DailyBalances& balances, const QString& reportFile);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::admin
