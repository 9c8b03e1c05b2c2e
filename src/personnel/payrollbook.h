#pragma once

#include "accountbalance.h"
#include "logincontext.h"
#include "payrollparameters.h"
#include "postingrow.h"
#include "recordoutcome.h"
#include "reportdefinition.h"
#include "rights.h"
#include "sitemovementposting.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::personnel {

/// The target of "Listedeki Bodroları Üstteki Döneme Kopyala".
struct PayrollPeriod {
    QString month;   ///< `BODROAYI`
    QString year;    ///< `BODROYILI`
    QString period;  ///< `AITOLDUGUDONEM`
    QString post;    ///< "C.H": "E" posts each copy to its account
};

/// @brief The payrolls (`BODRO`) of the current company: a new payroll's
/// defaults from the parameters, the employee taken from a personnel card,
/// the save with the net pay posted to the employee's account, the removal,
/// the copy of listed payrolls to another period and the list tab's filters.
///
/// A save is one unit of work: the payroll row, its account row (replaced
/// when "Cariye İşlesin mi ?" is "E", removed otherwise) and the account's
/// cached balance commit together or not at all.
class PayrollBook {
public:
    PayrollBook(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights,
                PayrollParameters parameters, QDate today = QDate::currentDate());

    static const QString kPostingKind;  ///< "CH"
    static const QString kPostingMark;  ///< "BODRO", the account row's `OZELKOD1`
    static const QString kSiteKind;     ///< "Bodro", the site row's `EVRAKCINSI`
    static const QString kDone;         ///< "İşlem Tamamlandı"

    /// The payrolls posted to an account (the personnel card's "BODRO").
    [[nodiscard]] columns::ListStatement ofAccount(const QString& carikodu) const;

    /// A new payroll's values: company, posting choice, result, today, the
    /// month and year (from today unless parameters 6 and 26 give them),
    /// the period built from them (parameter 23 when given) and the rates
    /// and defaults of the parameters. No key yet: the save takes it.
    shell::RecordOutcome newRow(columns::RecordValues& row) const;
    /// The 34 card columns a payroll copies from the employee's card.
    static void takeEmployee(columns::RecordValues& row, const columns::RecordValues& card);

    /// Writes the payroll and posts it, after the checks (personnel code,
    /// name, numbers). `row.key` 0 takes a new key. The outcome's key is the payroll.
    shell::RecordOutcome save(const columns::RecordValues& row, bool isNew);
    /// Deletes the payroll with its account row.
    shell::RecordOutcome remove(qint64 key);
    /// Copies every payroll of `listed` (a listing of this book) into the
    /// period, with today's date, posting each copy when asked; one unit of
    /// work. The outcome's key is the number of copies.
    shell::RecordOutcome copyToPeriod(const columns::ListStatement& listed, const PayrollPeriod& period);

    /// Every column of a payroll but its key ("Kopyasını Oluştur").
    [[nodiscard]] static columns::RecordValues copyOf(const columns::RecordValues& row);
    /// The account row of a payroll, dated `today`.
    [[nodiscard]] static accounts::PostingRow postingRow(const columns::RecordValues& row, const QDate& today);
    /// The link of a payroll's account row.
    [[nodiscard]] accounts::DocumentLink link(qint64 key) const;
    /// What the site posting dialog is filled with for a saved payroll.
    [[nodiscard]] static contracts::SiteMovementInputs siteInputs(const columns::RecordValues& row);

    /// The "Bodro Listesi" filters over `BODRO`.
    [[nodiscard]] static shell::ReportDefinition listDefinition();

private:
    /// The problems of a payroll before it is written; the first names its field.
    [[nodiscard]] shell::RecordOutcome check(const columns::RecordValues& row, bool isNew) const;
    /// Posts (or removes) the account row of a written payroll; the accounts touched.
    QList<accounts::AccountRef> post(const columns::RecordValues& row, bool fresh);
    void refresh(const QList<accounts::AccountRef>& accounts);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
    shell::Rights m_rights;
    PayrollParameters m_parameters;
    QDate m_today;
};

}  // namespace nor::personnel
