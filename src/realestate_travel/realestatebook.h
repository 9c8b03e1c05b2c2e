#pragma once

#include "logincontext.h"
#include "realestateposting.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>

namespace nor {
class Database;
}

namespace nor::realestate {

/// The two parties of a deal, whose account cards a save may create.
enum class Party { Seller, Buyer };

/// What the user answered to a save's questions.
struct SaveAnswers {
    bool createSeller = false;  ///< the seller's code has no card: create it with the save
    bool createBuyer = false;
};

/// @brief The real-estate records (`EMLAKLAR`): a property the office lists
/// for sale, rent or exchange, with the whole deal made on it. The list the
/// window opens, a new record's values, the account cards made from a
/// record, and the save: the checks, the commission rules, the sale's
/// completion, the row and its postings in one unit of work. Values bound,
/// columns and orders fixed.
class RealEstateBook {
public:
    static const QString kModule;         ///< "emlak"
    static const QString kWaiting;        ///< "BEKLİYOR"
    static const QString kSaved;          ///< "EMLAK KAYDI BAŞARIYLA KAYDEDİLDİ."
    static const QString kNoName;         ///< "Emlak Adı Boş Olamaz.Lütfen Emlak Adı Giriniz"
    static const QString kNoCode;         ///< "Emlak Kodu Boş Olamaz.Lütfen Emlak Kodu Giriniz"
    static const QString kNoKind;         ///< "Emlak Türü Olamaz.Lütfen Emlak Türü Giriniz"
    static const QString kDuplicateCode;  ///< "Bu  Kod ile Kayıtlı Emlak Var"
    static const QString kCardExists;     ///< the "+" button on a code that has a card
    static const QString kCodeTooLong;    ///< a party's code longer than the ledger's code column

    RealEstateBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The vocabulary a column's pick list offers, in list order; empty: none.
    [[nodiscard]] static QStringList vocabulary(const QString& column);

    /// The company's records, newest first (only the user's own with `KENDIKAYDINIGOR`).
    [[nodiscard]] columns::ListStatement list() const;
    /// The next record key (a cancelled new record keeps its key used).
    [[nodiscard]] qint64 nextKey() const;
    /// A new record's values under `key`.
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// The account card a party picked into the record: code, title, the
    /// price's currency and, for a seller or buyer, the deal's date today.
    static void takeParty(columns::RecordValues& record, Party party, const QString& code, const QString& title,
                          const QString& currency, const QDate& today = QDate::currentDate());
    /// The same for staff group `group` (1 to 5): code and name.
    static void takeStaff(columns::RecordValues& record, int group, const QString& code, const QString& title);

    /// The party's code when it has no account card of the company; empty otherwise.
    [[nodiscard]] QString missingCard(const columns::RecordValues& record, Party party) const;
    /// The "+" buttons: an account card made from the record's party (its
    /// code, title and the price's currency), in its own unit of work.
    [[nodiscard]] shell::RecordOutcome createCard(const columns::RecordValues& record, Party party,
                                                  const QDate& today = QDate::currentDate());

    /// The checks, the rules, the row (inserted under its key and stamped with
    /// the user when new), its postings and the balances, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues record, bool isNew, const SaveAnswers& answers = {},
                                            const QDate& today = QDate::currentDate());
    /// The record and every row it posted, in one unit of work; the audit log's line after the commit.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key, const QDate& today = QDate::currentDate());
    /// Marks the company's records of these keys locked (`KILIT` "E"), in
    /// one unit of work; a key of another company is passed over. The
    /// number of records locked.
    int lock(const QList<qint64>& keys);
    /// The record of that key of the company; key 0 when there is none.
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

    [[nodiscard]] RealEstatePostingContext postingContext(const QDate& today) const;
    /// The cash box the user chose for the down payments (RealEstatePostingContext::box).
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    void insertCard(const columns::RecordValues& record, Party party, const QDate& today);

    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::realestate
