#pragma once

#include "accountbalance.h"
#include "postingrow.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::realestate {

/// @brief The account rows of a hotel booking (kind "OTEL", movement kind
/// "C.Hareket", linked to the booking's key): the customer's debit for the
/// customer total when "Müşteri Tutarı Carisine İşlensin mi?" is "E", and
/// the hotel's credit for the hotel total when "Otel Tutarı Carisine
/// İşlensin mi?" is "E", each in the booking's currency and only above 0
/// with an account to post to. A save replaces the booking's rows, a
/// removal takes them; both run inside the caller's unit of work and
/// refresh the cached balance of every account concerned.
class HotelPosting {
public:
    static const QString kKind;  ///< "OTEL"

    HotelPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context);

    [[nodiscard]] static accounts::DocumentLink link(const QString& company, qint64 key);
    /// The rows of the booking as it stands: the customer's, then the hotel's.
    [[nodiscard]] static QList<accounts::PostingRow> rows(const columns::RecordValues& booking);
    /// True when the booking's customer is invoiced and its total still posted
    /// to the account as well: the account would be debited twice.
    [[nodiscard]] static bool debitsTwice(const columns::RecordValues& booking);

    /// Replaces the booking's rows with rows(); throws LedgerPostingError for a refused row.
    QList<accounts::CardBalance> post(const columns::RecordValues& booking);
    /// Removes every row the booking posted.
    QList<accounts::CardBalance> remove(qint64 key);

private:
    QList<accounts::CardBalance> refresh(const QList<accounts::AccountRef>& touched);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    accounts::PostingContext m_context;
};

}  // namespace nor::realestate
