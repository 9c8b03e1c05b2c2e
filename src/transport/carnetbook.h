#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::transport {

/// @brief The TIR carnet register (`NAKLIYEKARNE`): the company's carnets,
/// a new carnet's values, the save with its checks (a number no carnet has
/// anywhere), the renumbering that follows the number into the company's
/// jobs, and a carnet put on a position. Each command one committed unit
/// of work; values bound.
class CarnetBook {
public:
    static const QString kNoNumber;      ///< "Karne No Boş Olamaz"
    static const QString kNoPlace;       ///< "Konumu Boş Olamaz"
    static const QString kNoReceived;    ///< "Alındığı Tarih Boş Olamaz"
    static const QString kNoVolet;       ///< "Volet Boş Olamaz"
    static const QString kNumberUsed;    ///< "Bu Karne No İle Kayıt Var Farklı Bir Karne No Kullanınız"
    static const QString kRenumberUsed;  ///< "Bu  No ile Kayıtlı Karne Var. …"
    static const QString kRenumbered;    ///< "Karne No Değiştirme İşlemi Tamamlandı"
    static const QString kOnPosition;    ///< "POZISYONDA"
    static const QString kCopied;        ///< the copy's reminder to change its number

    CarnetBook(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static QStringList vocabulary(const QString& column);

    /// The company's carnets in key order.
    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new carnet: the company, the user, the running number (`rowsListed` + 1), today, place "BOŞ".
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, int rowsListed,
                                                  const QDate& today = QDate::currentDate()) const;
    /// The checks (number, place, received date, volet; a new number no
    /// carnet has), then the row; a changed carnet gets today's change date.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& carnet, bool isNew,
                                            const QDate& today = QDate::currentDate());
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// "Karne No Değiştir": the carnet `key` and the import, export and extra
    /// carnet numbers of the company's jobs that named it take `newNumber`.
    [[nodiscard]] shell::RecordOutcome renumber(qint64 key, const QString& newNumber);
    [[nodiscard]] columns::RecordValues read(qint64 key) const;
    /// The key of the company's carnet of that number; 0 when none.
    [[nodiscard]] qint64 keyOf(const QString& number) const;

    /// The carnet `number` of the company travels on a position: its plate,
    /// position number and, when given, its place; state "POZISYONDA".
    /// Joins the caller's unit of work. Returns the rows changed.
    qint64 assign(Transaction& tr, const QString& number, const QString& plate, const QString& position,
                  const std::optional<QString>& place);
    /// As assign, committed on its own (the ":::" labels of the job window).
    qint64 assign(const QString& number, const QString& plate, const QString& position,
                  const std::optional<QString>& place);

    /// True when a carnet received on `received` is shown red on `today`:
    /// more than 50 days ago.
    [[nodiscard]] static bool overdue(const QDate& received, const QDate& today = QDate::currentDate());

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
