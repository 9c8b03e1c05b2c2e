#pragma once

#include "logincontext.h"
#include "rights.h"
#include "stockcard.h"
#include "tablerecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// The `CARIBAZLISARTLAR` columns.
[[nodiscard]] const TableRecords& conditionRecords();

/// Who edits the conditions: the login, the rights of module "satis sarti", the day.
struct ConditionContext {
    shell::LoginContext login;
    shell::Rights rights;
    QDate today = QDate::currentDate();
    [[nodiscard]] QString company() const { return login.aktifsirketkodu; }
};

/// A line's prices from the account's condition row for the stock.
struct AccountPrice {
    qint64 kayitNo = 0;
    double fiyat = 0.0;
    double iskonto1 = 0.0;
    double iskonto2 = 0.0;
    QString parabirimi;
    double kdvorani = 0.0;
    double dovizkuru = 0.0;
};

/// Which side of a condition a document reads: sale (sale and income
/// invoices) or purchase (purchase and expense invoices).
enum class ConditionSide { Sale, Purchase };

/// @brief The special sale and purchase conditions agreed with one account
/// for one stock (`CARIBAZLISARTLAR`): the editor's lists and rows, and
/// what documents read and write back.
class CustomerConditions {
public:
    CustomerConditions(Database& db, Transaction& tr, const ConditionContext& ctx);

    /// The editor's list: the company's rows (of the account when given) by key.
    [[nodiscard]] ListStatement list(const QString& carikod = {}) const;
    /// A header click of the editor: the company's rows by that column.
    [[nodiscard]] std::optional<ListStatement> sortedBy(const QString& column) const;

    /// A new row: needs `YENIKAYIT`; the company, the account of the
    /// inputs, zero prices, discounts, terms and VAT, "TL" and rate 1 on both sides.
    /// A side in USD or EURO is kept at its rate in TL, never at 1: a save
    /// takes the rate typed, else the rate table's of the day, else it is
    /// refused naming the currency and the day.
    shell::RecordOutcome newCondition(const QString& carikod, const QString& cariunvan, RecordValues& row);
    /// "Kaydet": a new row needs `YENIKAYIT`, a changed one `DEGISTIRME`;
    /// the start date becomes the day of the save.
    shell::RecordOutcome save(const RecordValues& row, bool isNew);
    /// "Sil": needs `SILME`.
    shell::RecordOutcome remove(qint64 key);

    /// The account-based price of a document line: the company's first row
    /// (lowest key) for the account and the stock, whatever its dates.
    [[nodiscard]] std::optional<AccountPrice> accountPrice(const QString& carikod, const QString& stokkodu,
                                                           ConditionSide side);
    /// The write-back after a posted "SATIŞ FATURASI" or "ALIM FATURASI"
    /// line: the account's row for the stock (created with the new-row
    /// defaults when missing) gets the line's price, discount, currency and
    /// VAT on its side, today and the user, and the line's rate in TL
    /// (`dovizkuru`; none for a foreign line without one). One unit of
    /// work. A new row's other side takes `newRowCurrency` (a window's home
    /// currency), "TL" when it is empty, rate 1 for TL and none for a
    /// foreign currency: never a stand-in 1.
    void writeBack(const QString& carikod, const QString& cariunvan, const QString& stokkodu, const QString& stokadi,
                   ConditionSide side, const AccountPrice& line, const QString& newRowCurrency = {});

private:
    void fillDefaults(RecordValues& row, const QString& carikod, const QString& cariunvan,
                      const QString& currency = {}) const;

    Database& m_db;
    Transaction& m_tr;
    const ConditionContext& m_ctx;
};

}  // namespace nor::stock
