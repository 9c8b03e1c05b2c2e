#pragma once

#include "logincontext.h"
#include "requests/stockrequests.h"
#include "rights.h"
#include "stockcard.h"
#include "tablerecord.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The four consistency rules, each switched on by its window-parameter row.
struct SerialRules {
    bool quantityLimit = false;    ///< row 1: no more serials than the line's quantity
    bool oncePerDocument = false;  ///< row 2: no serial twice in one document and direction
    bool entryBeforeExit = false;  ///< row 3: no exit without an earlier entry
    bool singleExit = false;       ///< row 4: no second exit

    static const QString kWindowKey;  ///< "serino"
    /// The "SISTEM" rows of window "serino" by position; "1" switches a rule on.
    [[nodiscard]] static SerialRules load(Database& db, Transaction& tr);
};

/// The `SERINOLAR` columns.
[[nodiscard]] const TableRecords& serialRecords();

namespace serialtext {
inline const QString kQuantityExceeded =
    QStringLiteral("H A T A ! Evraktaki Miktardan Daha Fazla Seri No İşlemi Yapılamaz");
/// Rule 2's text for a direction word ("GİRİŞ" or "ÇIKIŞ").
[[nodiscard]] QString duplicateInDocument(const QString& direction);
inline const QString kNoEntry = QStringLiteral("Bu Seri No ile Herhangi Bir GİRİŞ olmadığından ÇIKIŞ yapılamaz");
inline const QString kAlreadyOut =
    QStringLiteral("Bu Seri No ile Daha Önceden ÇIKIŞ Yapıldığından Tekrardan ÇIKIŞ yapılamaz");
inline const QString kSerialEmpty = QStringLiteral("Seri No Boş Olamaz");
}  // namespace serialtext

/// Who enters serials: the login, the rights of module "serino", the rule
/// switches, the line, and whether the manager code was entered right.
struct SerialContext {
    shell::LoginContext login;
    shell::Rights rights;
    SerialRules rules;
    SerialInputs inputs;
    bool managerCodeEntered = false;
};

/// @brief The serial numbers of a document line: the lists the window
/// shows, the new row's values, the four rules checked before a row is
/// written, and the delete gate.
///
/// The rules count the rows of the line's stock, document, company and
/// direction as the database holds them, leaving out the row being changed:
/// changing a serial of a full line is a change, not one serial more.
class SerialNumberService {
public:
    SerialNumberService(Database& db, Transaction& tr, const SerialContext& ctx);

    /// Every serial of the line's stock in the company, newest first or oldest first.
    [[nodiscard]] ListStatement lineSerials(bool newestFirst) const;
    /// "Serino Bul": every row of that serial in the company.
    [[nodiscard]] ListStatement bySerial(const QString& serino) const;
    /// Every row of the account, in every company (the different years), newest first.
    [[nodiscard]] static ListStatement byAccount(const QString& carikodu);
    /// Every row of the stock, newest first: in one company, or in every
    /// company when none is given.
    [[nodiscard]] static ListStatement byStock(const QString& stokno, const QString& sirketkodu = {});
    /// A header click: the company's rows ordered by that column; nullopt for no column.
    [[nodiscard]] std::optional<ListStatement> sortedBy(const QString& column) const;

    /// The first rule that refuses the serial for the line, as its text;
    /// empty when the serial may be written. `changing` is the key of the
    /// row being changed, left out of every count.
    [[nodiscard]] QString check(const QString& serino, std::optional<qint64> changing = std::nullopt);

    /// "Yeni" and "Kaydet" of a new row: needs `YENIKAYIT` and `KAYIT`.
    shell::RecordOutcome add(const QString& serino);
    /// "Kaydet" of a changed row: needs `DEGISTIRME` and `KAYIT`.
    shell::RecordOutcome change(qint64 key, const QString& serino);
    /// "Sil": needs `SILME`, `OZELYETKI2` and the manager code entered (or full rights).
    shell::RecordOutcome remove(qint64 key);
    /// Deleting is open now.
    [[nodiscard]] bool mayDelete() const;

private:
    [[nodiscard]] qint64 count(const QString& conditions, const QVariantHash& params, std::optional<qint64> changing);

    Database& m_db;
    Transaction& m_tr;
    const SerialContext& m_ctx;
};

/// The serial rows one document wrote: its company, its kind in
/// `EVRAKTURU` ("FATURA", "İRSALİYE") and its record number in `EVRAKKAYITNO`.
struct SerialDocument {
    QString sirketkodu;
    QString evrakturu;
    qint64 evrakkayitno = 0;
};

/// @brief Gives back the serials a cancelled document had taken out: deletes
/// its exit ("ÇIKIŞ") rows, so that the serials may leave again with another
/// document (the single-exit rule would refuse them otherwise). Its entry
/// rows stay, as do the rows of every other document and company. Joins the
/// caller's unit of work (a document's cancel is one unit); returns the rows
/// released.
qint64 releaseDocumentExits(Database& db, Transaction& tr, const SerialDocument& document);

/// @brief Deletes every serial row a removed document wrote, entries and
/// exits, on the caller's transaction; returns the rows deleted.
qint64 removeDocumentSerials(Database& db, Transaction& tr, const SerialDocument& document);

}  // namespace nor::stock
