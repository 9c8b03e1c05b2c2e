/*
 * Computes the figures shown for an account in one currency, refreshes the balance on its card,
 * and rebuilds the running balances of a ledger list. The first path goes from the request through
 * AccountBalance to formatted texts. The second copies the list into plain rows, accumulates them
 * in runningBalances and hands the results to LedgerPosting. Both use the same database and
 * transaction references, which must outlive the object. Running balances depend on row order, so
 * the list must arrive in the order they are to accumulate.
 */
#include "ledgerbalances.h"

#include "amountformat.h"
#include "dataset.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>

namespace nor::accounts {
namespace {

// The running sums of one currency column family, kept in whole kuruş so a
// long ledger does not drift.
class Running {
public:
    /// `carryEmpty`: a row without an amount in this family (a TL row in the
    /// foreign columns) carries the last running value forward instead of
    /// showing the empty currency's 0.
    explicit Running(bool carryEmpty) : m_carryEmpty(carryEmpty) {}

    // Debits raise and credits lower the sum of the row's own currency. TL 100.00 debit, USD 50.00
    // debit, TL 30.00 credit return 100.00, 50.00 and 70.00.
    double add(const QString& currency, double borc, double alacak)
    {
        // Tested before the map is touched, so an empty row adds no currency entry and leaves
        // m_last alone. The value carried is that of the last row with an amount, whatever its
        // currency.
        if (m_carryEmpty && toKurus(borc) == 0 && toKurus(alacak) == 0) return fromKurus(m_last);
        // A currency met for the first time starts at 0; trimming lets a padded "USD " share the
        // sum of "USD".
        qint64& sum = m_sums[currency.trimmed()];
        sum += toKurus(borc) - toKurus(alacak);
        m_last = sum;
        return fromKurus(sum);
    }

private:
    QHash<QString, qint64> m_sums;
    qint64 m_last = 0;
    bool m_carryEmpty;
};

bool differs(const std::optional<double>& stored, double computed)
{
    // A NULL balance counts as different even when the computed one is 0, so it gets filled.
    // Comparing kuruş keeps floating-point noise from causing writes.
    return !stored || toKurus(*stored) != toKurus(computed);
}

std::optional<double> storedAmount(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

}  // namespace

LedgerBalances::LedgerBalances(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

LedgerBalanceView LedgerBalances::bakiye_hesabi(const LedgerBalanceRequest& request)
{
    LedgerBalanceView view;
    const AccountRef account{request.company, request.carikod};
    AccountBalance balance(m_db, m_tr);
    if (request.listHasRows) {
        const QString currency =
            request.rowCurrency.trimmed().isEmpty() ? currency::kTl : request.rowCurrency.trimmed();
        std::optional<LedgerDateLimit> limit;
        if (request.leaveOutNotDue) limit = LedgerDateLimit{LedgerDate::Due, request.today};
        const auto known = request.knownSums.constFind(currency);
        // Known sums are full sums, so they cannot serve when rows not yet due are left out; then,
        // or when the currency is not among them, the database is asked.
        view.shown = !limit && known != request.knownSums.cend() ? *known : balance.sum(account, currency, limit);
    } else {
        // No sum is read here, but the currency is still needed as the card's default below.
        view.shown.currency = currency::kTl;
    }
    const BalanceSide side = view.shown.side();
    view.tborc = displayformat::formatAmount(view.shown.borc);
    view.talacak = displayformat::formatAmount(view.shown.alacak);
    view.side = balanceSideWord(side);
    // The sign is dropped because the side word carries the direction: debit 100.00 against credit
    // 250.00 shows 150.00 on the credit side.
    view.bakiye = displayformat::formatAmount(side == BalanceSide::Zero     ? 0.0
                                              : side == BalanceSide::Credit ? -view.shown.bakiye()
                                                                            : view.shown.bakiye());

    // The card keeps the full balance in its own currency; a card without
    // one is summed in the currency the window shows.
    BalanceRequest card(account);
    card.defaultCurrency = view.shown.currency;
    // Passed on even when the shown figures leave out rows not due, as the card needs the full
    // sums.
    card.knownSums = request.knownSums;
    view.card = balance.bakiye_hesabi(card);
    return view;
}

QList<RowBalance> LedgerBalances::runningBalances(const QList<RowAmounts>& rows)
{
    // A row without main amounts shows its own currency's sum; in the two foreign families it
    // repeats the last value.
    Running main(false), second(true), third(true);
    QList<RowBalance> out;
    out.reserve(rows.size());
    for (const RowAmounts& r : rows) {
        RowBalance b;
        b.kayitno = r.kayitno;
        b.bakiye = main.add(r.parabirimi, r.borc, r.alacak);
        b.dBakiye = second.add(r.dParabirimi, r.dBorc, r.dAlacak);
        b.eBakiye = third.add(r.eParabirimi, r.eBorc, r.eAlacak);
        // One flag covers all three families, so a difference in any of them marks the whole row.
        b.changed = differs(r.bakiye, b.bakiye) || differs(r.dBakiye, b.dBakiye) || differs(r.eBakiye, b.eBakiye);
        out << b;
    }
    return out;
}

int LedgerBalances::bakiyeborcalacak(Dataset& list)
{
    if (!list.isOpen()) return 0;
    // Must come before the rows are counted, or the unfetched ones would be missing from the
    // result.
    list.fetchAll();
    const auto column = [&](const char* name) { return list.fieldIndex(QString::fromLatin1(name)); };
    const int cKey = column("KAYITNO"), cPb = column("PARABIRIMI"), cDpb = column("D_PARABIRIMI"),
              cEpb = column("E_PARABIRIMI"), cB = column("BORC"), cA = column("ALACAK"), cDb = column("D_BORC"),
              cDa = column("D_ALACAK"), cEb = column("E_BORC"), cEa = column("E_ALACAK"), cBak = column("BAKIYE"),
              cDbak = column("D_BAKIYE"), cEbak = column("E_BAKIYE");
    // A column the list lacks reads as NULL: an amount becomes 0, and a stored balance becomes
    // none, which marks the row as changed.
    const auto cell = [&](int row, int col) { return col >= 0 ? list.value(row, col) : QVariant(); };

    QList<RowAmounts> rows;
    rows.reserve(list.rowCount());
    for (int r = 0; r < list.rowCount(); ++r) {
        RowAmounts a;
        a.kayitno = cell(r, cKey).toLongLong();
        a.parabirimi = cell(r, cPb).toString();
        a.dParabirimi = cell(r, cDpb).toString();
        a.eParabirimi = cell(r, cEpb).toString();
        a.borc = cell(r, cB).toDouble();
        a.alacak = cell(r, cA).toDouble();
        a.dBorc = cell(r, cDb).toDouble();
        a.dAlacak = cell(r, cDa).toDouble();
        a.eBorc = cell(r, cEb).toDouble();
        a.eAlacak = cell(r, cEa).toDouble();
        a.bakiye = storedAmount(cell(r, cBak));
        a.dBakiye = storedAmount(cell(r, cDbak));
        a.eBakiye = storedAmount(cell(r, cEbak));
        rows << a;
    }

    return LedgerPosting(m_db, m_tr, {}).writeRunningBalances(runningBalances(rows));
}

}  // namespace nor::accounts
