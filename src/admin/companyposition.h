#pragma once

#include "moneycolumns.h"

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
    /// The cards' value in TL: the TL cards, and the USD and EURO cards at today's rate.
    double stockValue = 0;
    /// The USD and EURO cards' value without a rate of today, in their own currencies.
    CurrencyAmounts stockUnrated;
    double fixedAssets = 0;
    // The company's own cheques and notes (debts).
    double unpaidCheques = 0, ownCreditCheques = 0, unpaidNotes = 0, ownPledgedNotes = 0;

    /// Today's rates; none when the day has no rate (never a stand-in 1).
    std::optional<double> usdRate, euroRate;
    QString ledgerCurrency = QStringLiteral("TL");

    /// Today's rate of "USD" or "EURO"; none for another currency or without a rate.
    [[nodiscard]] std::optional<double> rateOf(const QString& currency) const;
    /// The assets in TL. A USD or EURO amount without today's rate is left
    /// out (unrated() lists it), never counted at 1.
    [[nodiscard]] double assets() const;
    [[nodiscard]] double debts() const;
    /// The ledger balance in TL: a USD or EURO ledger by today's rate; none without it.
    [[nodiscard]] std::optional<double> balanceInTl() const;
    /// Assets minus debts, plus the ledger balance (in TL) when `withLedger` and it has a TL value.
    [[nodiscard]] double position(bool withLedger) const;
    /// The foreign amounts the TL figures leave out for want of today's
    /// rate: cash, bank and stock, and the ledger balance when `withLedger`.
    [[nodiscard]] CurrencyAmounts unrated(bool withLedger) const;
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
    /// "Bugün USD Kuru Girmemişsiniz. …": the USD amounts stay out of the TL figures.
    static const QString kNoUsd;
    static const QString kNoEuro;  ///< the same for EURO
    /// The note under the position naming what it leaves out: "kur yok: 10,00 USD; …".
    [[nodiscard]] static QString unratedNote(const CurrencyAmounts& unrated);

    CompanyPosition(Database& db, Transaction& tr, QString company);

    /// Today's selling rate of a currency ("USD", "EURO") from the rate
    /// table's "NORMAL" rows; nothing when the day has none.
    [[nodiscard]] std::optional<double> todaysRate(const QString& currency, const QDate& today) const;

    /// Every figure at this moment; the rates are the caller's (read once
    /// when the window opens). A rate that is none, 0 or 1 is no rate.
    [[nodiscard]] PositionFigures compute(const PositionFilter& filter, std::optional<double> usdRate,
                                          std::optional<double> euroRate) const;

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
