#pragma once

#include "frameparameters.h"
#include "logincontext.h"
#include "postingrow.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// @brief The air, sea and road cargo jobs (`HAVATASIMACILIGI`) as their
/// window keeps them: the company's lists, a new job's values, the save
/// with its checks and the customer's freight row (kind "HAVA") in one unit
/// of work, the copy, the removal with every row the job owns, and the
/// commands that change only their own fields: the expense share ("% Bul"),
/// the packing totals ("Ağırlıkları Al") and the two "E"/"H" switches.
/// Values bound; columns and orders from fixed lists.
class AirJobBook {
public:
    static const QString kModule;     ///< "hava nakliye": rights and window parameters
    static const QString kKind;       ///< "HAVA": the freight row's `EVRAKCINSI` and the packing lines' module
    static const QString kMovement;   ///< "C.Hareket"
    static const QString kNotesKind;  ///< "havanakliye"
    static const QString kFinished;   ///< "TAMAMLANDI"
    static const QString kWaiting;    ///< "TAMAMLANMADI"
    static const QString kCopied;     ///< the copy's notice

    /// The window's parameter rows ("hava nakliye"), in position order.
    [[nodiscard]] static QList<shell::ParameterDef> parameterDefinitions();
    [[nodiscard]] static const columns::TableRecords& records();
    /// The fixed items of a column's box; empty for a free text.
    [[nodiscard]] static QStringList vocabulary(const QString& column);

    AirJobBook(Database& db, shell::LoginContext ctx, QStringList parameters = {});

    /// Which jobs a list shows.
    enum class Filter { All, Customer, Carrier, Finished, Waiting, Position };
    /// The company's jobs, newest first: all, one customer's or carrier's (by
    /// `value`), the finished or waiting ones, or those whose position number
    /// begins with `value` in any letter case.
    [[nodiscard]] columns::ListStatement list(Filter filter = Filter::All, const QString& value = {}) const;

    [[nodiscard]] qint64 nextKey() const;
    /// A new job's values under `key`: today's dates, the zeros, mode "GEMİ",
    /// state "TAMAMLANMADI", not invoiced, the currency of parameter 1.
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;

    /// The checks in their order (position, customer code and title, mode),
    /// the row with its VAT (vatOf) and its freight row with the customer's
    /// balance, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& job, bool isNew);
    /// A new job with every value of `key` but its key; its rows follow at its next save.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// The job with its packing lines, its expenses with their account rows
    /// and its freight row, in one unit of work.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// The company's job of that key; key 0 when none.
    [[nodiscard]] columns::RecordValues read(qint64 key) const;
    /// Whether the job of that key is stored.
    [[nodiscard]] bool stored(qint64 key) const;

    /// The freight row a job posts: none once it is invoiced ("E"), without
    /// "Mus CH" "E" or without a freight above 0. An empty invoice flag is a
    /// job not invoiced yet.
    [[nodiscard]] static QList<accounts::PostingRow> freightRows(const columns::RecordValues& job,
                                                                 const QDate& today = QDate::currentDate());
    /// `KDVTUTARI`: the freight's VAT at the job's rate, in kuruş; 0 without a rate.
    [[nodiscard]] static double vatOf(const columns::RecordValues& job);
    /// What the job's invoice comes to: the freight and its VAT.
    [[nodiscard]] static double invoiceTotal(const columns::RecordValues& job);
    /// "Yükleme ülke şehir-Boşaltma ülke şehir".
    [[nodiscard]] static QString route(const columns::RecordValues& job);

    /// "% Bul": the job's expenses in the freight currency, their share of
    /// the freight and the commission left. A missing currency or freight, or
    /// a freight of 0, is refused and nothing changes.
    [[nodiscard]] shell::RecordOutcome findCommission(columns::RecordValues& job) const;
    /// "Ağırlıkları Al": the six packing totals of the job's lines (0 without lines).
    void takeWeights(columns::RecordValues& job) const;
    /// A double-click on an "E"/"H" switch: "H" from "E", else "E".
    [[nodiscard]] static QString toggled(const QString& value);
    /// Stores only the named columns of a stored job (a command that changes
    /// only its own fields); nothing for a job not stored yet.
    void storeFields(const columns::RecordValues& job, const QStringList& columns);

    [[nodiscard]] QString parameter(int position) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    QStringList m_parameters;
};

}  // namespace nor::transport
