#pragma once

#include "logincontext.h"
#include "postingrow.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// The sums of a declaration's expense lines in TL: a USD or EURO line
/// counts at the rate table's rate of the declaration's day.
struct CustomsTotals {
    double net = 0.0;     ///< `MASRAFTUTARI`
    double vat = 0.0;     ///< `KDVTUTARI`
    double total = 0.0;   ///< `TOPLAMTUTAR`
    QStringList missing;  ///< a refusal per foreign currency without a rate of the day; its lines are not in the sums
};

/// @brief The customs declarations (`GUMRUKBEYYANAME`) with their expense
/// lines (`BEYANAMEHAREKET`): a new declaration numbered by its key, the
/// save with its checks, its totals from its lines, the customer's debit
/// (kind "GMR") and the customer's balance in one unit of work; each line
/// saved or deleted with the header's totals; "Kdv Düş"; the removal.
///
/// The customer's row is replaced only inside the save: taking a
/// declaration back for change, or choosing another customer, leaves it as
/// it stands until the declaration is saved again.
class CustomsBook {
public:
    static const QString kModule;       ///< "gumruk"
    static const QString kKind;         ///< "GMR"
    static const QString kMovement;     ///< "C.Hareket"
    static const QString kWaiting;      ///< "BEKLEMEDE"
    static const QString kDuplicate;    ///< "Bu İş No Daha Önce Kullanılmıştır Başka Bir Numara Veriniz"
    static const QString kPostingText;  ///< "GÜMRÜK MASRAFLARI"

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static const columns::TableRecords& lineRecords();
    [[nodiscard]] static QStringList vocabulary(const QString& column);

    CustomsBook(Database& db, shell::LoginContext ctx);

    /// The company's declarations, newest first.
    [[nodiscard]] columns::ListStatement list() const;
    /// The declaration's lines in key order.
    [[nodiscard]] columns::ListStatement lines(qint64 key) const;
    /// The lines the declaration charges (every line but the cancelled, "İPTAL"), as its prints list them.
    [[nodiscard]] columns::ListStatement chargedLines(qint64 key) const;

    [[nodiscard]] qint64 nextKey() const;
    /// A new declaration under `key`: its job number is its key, today's dates, waiting, posted.
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// The checks (a job number no other declaration of the company holds, a
    /// job number, an account, a state), the lines' copies of the header,
    /// the totals, the row, the customer's debit (always for a new
    /// declaration, for a changed one under "CH?" "E") and the balance, in
    /// one unit of work. The debit is in TL: a USD or EURO line counts at the
    /// rate table's rate of the declaration's day (`KAYITTARIHI`, the debit's
    /// date); without one the save is refused and nothing is written.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& header, bool isNew);
    /// The declaration, its lines and its debit, in one unit of work.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// The lines of a declaration never saved (a new one given up).
    void abandon(qint64 key);
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

    /// A new line of the declaration shown: today, "TL", the zeros, the header's copies.
    [[nodiscard]] columns::RecordValues newLine(const columns::RecordValues& header,
                                                const QDate& today = QDate::currentDate()) const;
    /// The line's VAT and total from its amount and rate.
    static void computeLine(columns::RecordValues& line);
    /// "Kdv Düş": an amount that includes its VAT becomes the net amount.
    static void deductVat(columns::RecordValues& line);
    /// Writes a line (a new one under a new key) with the header's copies and
    /// refreshes the stored header's totals, in one unit of work; returns the
    /// line's key. A saved declaration whose foreign line has no rate of its
    /// day throws accounts::LedgerPostingError and nothing is written.
    qint64 saveLine(columns::RecordValues line, const columns::RecordValues& header);
    /// Deletes a line and refreshes the stored header's totals, in one unit of work (refused as saveLine is).
    void removeLine(qint64 lineKey, qint64 headerKey);
    /// The sums of the declaration's lines (0 without lines), foreign lines
    /// at the rates of `day`, the declaration's date.
    [[nodiscard]] CustomsTotals totals(qint64 key, const QDate& day) const;

    /// The customer's debit of a declaration.
    [[nodiscard]] static accounts::PostingRow debit(const columns::RecordValues& header);

private:
    [[nodiscard]] CustomsTotals totals(Transaction& tr, qint64 key, const QDate& day) const;
    void storeTotals(Transaction& tr, qint64 key);

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
