#pragma once

#include "cashposting.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
}

namespace nor::realestate {

/// One kind's sums of a day's counter lines, per currency.
struct CounterDayTotals {
    QString kind;  ///< `BILETURU`: "GELİR", "GİDER" or a ticket window's type
    double tl = 0.0;
    double usd = 0.0;
    double euro = 0.0;
    double pound = 0.0;
};

/// @brief The ticket counter's quick lines (`BILETSATIS` rows whose kind is
/// "GELİR" or "GİDER", with their amounts in TL, USD, EURO and POUND): a
/// new line, the day and range lists, the save, the day's totals per kind
/// and currency, and the day's transfer into the cash book: one cash row per
/// currency whose sum is above 0, written through the cash book's writer
/// under the day and kind, so that a second transfer of the same day and
/// kind replaces the first.
class CounterTicketSale {
public:
    static const QString kIncome;   ///< "GELİR"
    static const QString kExpense;  ///< "GİDER"

    CounterTicketSale(Database& db, shell::LoginContext ctx, shell::Rights rights);

    /// A new line under `key`: the kind and day of the list shown, quantity 1, no amounts.
    [[nodiscard]] columns::RecordValues newLine(qint64 key, const QString& kind, const QDate& day,
                                                const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The ticket stock item picked into a line (`STOKNO`, `MALZEMEADI`,
    /// `SATISFIYATI1`, `ALISFIYATI1`, `KDV`, `PARABIRIMI` by name): its code
    /// and name, and in the stock's currency (TL, USD, EURO) the quantity
    /// times its sale price for an income line, its purchase price otherwise;
    /// the other currencies keep their amounts.
    static void takeStock(columns::RecordValues& line, const QVariantHash& stock);
    /// The company's lines of one kind (empty: every kind) and day (invalid: every day), newest first.
    [[nodiscard]] columns::ListStatement dayList(const QString& kind, const QDate& day) const;
    /// The company's lines between two days (invalid: open), of a ticket name and a kind when given.
    [[nodiscard]] columns::ListStatement rangeList(const QDate& from, const QDate& to, const QString& ticketName,
                                                   const QString& kind) const;
    /// A new line's checks (number, quantity, kind; a number no other line of the kind holds), then the row.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues line, bool isNew);
    /// The day's sums per kind (invalid day: every day), in kind order.
    [[nodiscard]] QList<CounterDayTotals> totals(const QDate& day) const;

    /// The cash book's link of a day's transfer of one kind: kind "KASA" and
    /// a key no document can carry (the day's number and the kind's digit,
    /// negative).
    [[nodiscard]] static qint64 transferKey(const QDate& day, const QString& kind);
    /// The transfer of the day's lines of `wanted` ("GELİR" or "GİDER") when
    /// the totals row the user selected is of that kind: the day's sums read
    /// again, the day's earlier transfer of the kind replaced, in one unit of work.
    [[nodiscard]] shell::RecordOutcome transfer(const std::optional<CounterDayTotals>& selected, const QString& wanted,
                                                const QDate& day, const QDate& today = QDate::currentDate());
    /// The cash box the user chose for the transfers; none chosen: the box the
    /// day's transfer went into, else the default box. Without either the
    /// transfer is refused with CashBoxes::kChooseBox.
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    /// The sums per kind of a day (invalid: every day), of one kind when given.
    [[nodiscard]] QList<CounterDayTotals> sums(const QDate& day, const QString& kind) const;

    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::realestate
