#pragma once

#include "accountbalance.h"
#include "contractposting.h"
#include "contractpricing.h"
#include "contractstates.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "requests/contractrequests.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// The values of an account card a picker chose, by `FIRMALAR` column.
using PickedAccount = QHash<QString, QString>;

/// @brief Installation contracts (`SOZLESME`) of the current company: the
/// list a window opens, a new contract's values, the values a picked
/// customer, craftsman or salesman brings, the checks of a new contract, the
/// save with its postings and the customer's balance, and the delete. Every
/// write is one unit of work; values bound, columns and orders from fixed lists.
class ContractBook {
public:
    static const QString kSortPrompt;  ///< "İndexleme  Seç", the sort box before a choice
    static const QString kNoNumber;    ///< "Sözleşme No Boş Olamaz."
    static const QString kNoDate;      ///< "Sözleşme Tarihi Boş Olamaz."
    static const QString kNumberUsed;  ///< "Bu  No ile Kayıtlı Sözleşme Var. …"
    static const QString kNoCustomer;  ///< "Müşteri Boş Olamaz"
    static const QString kSameDay;     ///< "Bu  Ustaya Aynı Gün İkinci Bir İş verilmiş. Kontrol Edin"

    ContractBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The list's columns in the grid's order; the other columns follow, hidden.
    [[nodiscard]] static QStringList gridColumns();
    /// The states of `SONUC`, in the order of the chain.
    [[nodiscard]] static QStringList states();
    /// The columns the sort box offers, as it names them.
    [[nodiscard]] static QStringList sortColumns();

    /// The contracts the window lists: those of the request's customer, or
    /// every contract of the company; with a sort column chosen, every
    /// contract of the company (only the user's own under `KENDIKAYDINIGOR`)
    /// in that column's order.
    [[nodiscard]] columns::ListStatement list(const shell::ContractWindowRequest& request,
                                              const QString& sortColumn = {}) const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new contract's values: the request's customer and the defaults the
    /// window parameters give (`parameters[0]` is row 1).
    [[nodiscard]] columns::RecordValues newContract(const shell::ContractWindowRequest& request,
                                                    const QStringList& parameters, qint64 key,
                                                    const QDateTime& now = QDateTime::currentDateTime()) const;
    /// The posting switches as the window parameters set them.
    [[nodiscard]] static ContractSwitches switches(const QStringList& parameters);
    /// `KAPORA`, which no window shows or writes, holds the switches a contract
    /// was last saved with: five digits (craftsman fee, column fee, price, down
    /// payment: 1 "E", 2 "H"; fee direction: 1 "İŞ", 2 "PRJ").
    static const QString kSwitchColumn;
    static void storeSwitches(columns::RecordValues& row, const ContractSwitches& switches);
    /// The switches stored with a contract; none for a contract saved before they were kept.
    [[nodiscard]] static std::optional<ContractSwitches> storedSwitches(const columns::RecordValues& row);

    /// A chosen customer: code, name, number, address, telephones, contact, identity, province, district.
    /// A stored contract keeps its number (`stored`); a new one takes the customer's code as number.
    static void takeCustomer(columns::RecordValues& row, const PickedAccount& card, bool stored = false);
    /// A chosen natural-gas craftsman; his start date is today when empty.
    static void takeCraftsman(columns::RecordValues& row, const PickedAccount& card, const QDate& today);
    /// A chosen column craftsman; a new contract's column start is today when empty.
    static void takeColumnCraftsman(columns::RecordValues& row, const PickedAccount& card, bool isNew,
                                    const QDate& today);
    /// A chosen salesman: his code and name, the commission and its flag from rows 15 and 14.
    static void takeSalesman(columns::RecordValues& row, const PickedAccount& card, const QStringList& parameters);

    /// A chosen appliance: its name and brand.
    static void takeAppliance(columns::RecordValues& row, const ApplianceChoice& appliance);
    /// A chosen engineer (name and surname): `MUHENDISADI`, or the refusal
    /// when the name is longer than the column (it is never cut).
    [[nodiscard]] static QString takeEngineer(columns::RecordValues& row, const QString& name);

    /// The radiator fields whose leaving adds up the rooms (the towel rail
    /// too, which is not added).
    [[nodiscard]] static QStringList radiatorFields();
    /// With `RADTOPLAMA` "E": `TOPLAMRADYOTOR` := the rooms' sum. A room that
    /// holds no number leaves the total as it was and is named in `problem`.
    static bool totalRadiators(columns::RecordValues& row, QString* problem = nullptr);
    /// The date column a milestone flag stamps; empty for other columns.
    [[nodiscard]] static QString milestoneDate(const QString& flagColumn);
    /// A milestone flag left reading "E": its date becomes today.
    /// Only a flag that becomes "E" (`before` is what it read) is stamped: a date
    /// corrected by hand stays when the field is merely left again.
    static void stampMilestone(columns::RecordValues& row, const QString& flagColumn, const QDate& today,
                               const QString& before);

    /// True when the natural-gas craftsman already has a contract starting that day.
    [[nodiscard]] bool craftsmanBusy(const columns::RecordValues& row) const;
    /// The checks of a new contract, in order: number, date, the number free
    /// in the company, customer. Done when it may be stored.
    [[nodiscard]] shell::RecordOutcome checkNew(const columns::RecordValues& row) const;
    /// True when the stored contract was made by a survey's conversion and
    /// has no notes of its own yet: its saves make them, as a new contract's
    /// does, until one save finds what they call for (the first-period date
    /// the survey does not hold is typed in the contract window).
    [[nodiscard]] bool convertedWithoutNotes(qint64 key) const;
    /// Stores the contract (a new one after checkNew), posts it and caches the
    /// customer's balance on the contract and the card, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row, bool isNew, const ContractSwitches& switches,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// A quick status command on a stored contract: the step's flag, date and
    /// state, nothing else of the row; refused when the contract is gone.
    [[nodiscard]] shell::RecordOutcome recordStep(qint64 key, const QuickStep& step,
                                                  const QDate& today = QDate::currentDate());
    /// With pricing on (window parameter row 46 "E"), a save brings the
    /// automatic pricing lines in line with the contract's fields, computes
    /// every line again and takes the contract's figures from them, inside
    /// the save's unit of work. `parameters[0]` is row 1.
    void setPricing(const QStringList& parameters) { m_pricing = parameters; }
    /// With the window parameters given, a contract's first save makes its
    /// promissory notes when they call for them (ContractNotes), in the same
    /// unit of work: the save of a new contract, or a save of one a survey's
    /// conversion stored while it has no notes (see convertedWithoutNotes).
    /// `parameters[0]` is row 1.
    void setNotes(const QStringList& parameters) { m_notes = parameters; }
    /// The cash box the user chose for the down payment (ContractPosting::setCashBox);
    /// a save refused for want of one says CashBoxes::kChooseBox at "KASAADI".
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }
    /// Sums the stored contract's customer in TL again and caches it on the
    /// contract (`BAKIYE`, `BAKIYEDURUMU`, nothing else of the row) and the
    /// card (in the card's own currency); none without the contract or a customer.
    std::optional<accounts::CardBalance> refreshBalance(qint64 key);
    /// refreshBalance for each key, in one unit of work ("Bakiye Güncelleme").
    QList<std::optional<accounts::CardBalance>> refreshBalances(const QList<qint64>& keys);
    /// Deletes the contract with its account and cash rows.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// The customer's balance as the last save summed it; none before a save
    /// or without a customer.
    [[nodiscard]] const std::optional<accounts::CardBalance>& customerBalance() const { return m_customerBalance; }

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    std::optional<accounts::CardBalance> m_customerBalance;
    std::optional<QStringList> m_pricing;
    std::optional<QStringList> m_notes;
    cashbank::BoxChoice m_box;

    accounts::CardBalance cacheBalance(Transaction& tr, qint64 key, const QString& customerCode);
};

}  // namespace nor::contracts
