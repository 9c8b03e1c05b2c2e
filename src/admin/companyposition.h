#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// The filters of the ledger block ("Liste Ekranı"); an empty bound is no bound.
struct PositionFilter {
    QDate from, to;
    QString fromCode, toCode;
    QString currency = QStringLiteral("TL");
};

/// What the company position shows, in amounts (the window formats them).
struct PositionFigures {
    /// The ledger block by `ISLEMTURU` ("Nakit", "Çek", …): debit and credit sums.
    struct Side {
        double debit = 0, credit = 0;
    };
    QHash<QString, Side> byKind;
    double debitTotal = 0, creditTotal = 0;
    /// Debit minus credit, in the filter's currency.
    [[nodiscard]] double balance() const { return debitTotal - creditTotal; }

    double cashTl = 0, cashUsd = 0, cashEuro = 0;
    double bankTl = 0, bankUsd = 0, bankEuro = 0;
    // Customer cheques and notes (assets).
    double portfolioCheques = 0, bankCheques = 0, portfolioNotes = 0, bankNotes = 0, pledgedNotes = 0,
           creditCheques = 0;
    double stockValue = 0;
    double fixedAssets = 0;
    // The company's own cheques and notes (debts).
    double unpaidCheques = 0, ownCreditCheques = 0, unpaidNotes = 0, ownPledgedNotes = 0;

    double usdRate = 1, euroRate = 1;
    QString ledgerCurrency = QStringLiteral("TL");

    [[nodiscard]] double assets() const;
    [[nodiscard]] double debts() const;
    /// The ledger balance in TL: a USD or EURO ledger by today's rate.
    [[nodiscard]] double balanceInTl() const;
    /// Assets minus debts, plus the ledger balance (in TL) when `withLedger`.
    [[nodiscard]] double position(bool withLedger) const;
};

/// @brief The company position: the account ledger summed by kind of
/// movement, the company's assets (cash, bank, customer cheques and notes,
/// stock, fixed assets) and debts (its own unpaid and pledged cheques and
/// notes), and the position, for the current company. Each block is one
/// statement over its kept totals (or its table, while they are not built);
/// nothing is written but the fold of the totals' deltas.
class CompanyPosition {
public:
    /// The ledger kinds in the order the screen shows them.
    static const QStringList kKinds;
    static const QString kNoUsd;   ///< "Bugün USD Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır"
    static const QString kNoEuro;  ///< the same for EURO

    CompanyPosition(Database& db, Transaction& tr, QString company);

    /// Today's selling rate of a currency ("USD", "EURO") from the rate
    /// table's "NORMAL" rows; nothing when the day has none.
    [[nodiscard]] std::optional<double> todaysRate(const QString& currency, const QDate& today) const;

    /// Every figure at this moment; the rates are the caller's (read once
    /// when the window opens).
    [[nodiscard]] PositionFigures compute(const PositionFilter& filter, double usdRate, double euroRate) const;

private:
    void ledger(PositionFigures& f, const PositionFilter& filter) const;
    void money(PositionFigures& f) const;
    void papers(PositionFigures& f) const;
    void stock(PositionFigures& f) const;

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::admin
