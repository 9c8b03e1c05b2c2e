#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "reportdefinition.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::personnel {

/// "Personel Takip Raporu": the company's attendance rows by the panel's
/// filters, with their minutes, hours, days and amounts.
[[nodiscard]] shell::ReportDefinition attendanceReportDefinition();
/// "Personel Raporu": the company's personnel cards by almost every card field.
[[nodiscard]] shell::ReportDefinition personnelReportDefinition();

/// What "Cari Harekete İşle" of the personnel report is asked for.
struct BulkPostingRequest {
    bool credit = true;      ///< side "A" (credit); false: "B" (debit)
    bool monthlyPay = true;  ///< each card's monthly pay; false: the amount typed
    QString amount;          ///< "Tutar", for the typed amount
    QString date;            ///< "Tarih" (dd.mm.yyyy); empty: today
    QString note;            ///< "Not"
};

/// @brief The personnel report's bulk posting: one manual movement ("CH",
/// document number "M") on the current account of every listed card, for
/// its monthly pay or a typed amount, on the debit or the credit side.
///
/// It needs the right to add account movements ("cari hareket",
/// `YENIKAYIT`), checks the amount and the date before anything is written,
/// posts to each card's account code `CARIKODU` (a card without one is
/// passed over and counted), and writes every row and the accounts' cached
/// balances in one unit of work.
class PersonnelAccountPosting {
public:
    static const QString kQuestion;      ///< "Secili Personellere Carı Hareket İşlemek İstiyor musunuz ? "
    static const QString kDone;          ///< " İşlem Tamamlandı "
    static const QString kRightsModule;  ///< "cari hareket"

    PersonnelAccountPosting(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights,
                            QDate today = QDate::currentDate());

    /// Posts the cards of `listed` (the report's listing). The outcome's key
    /// is the number of movements written; its notice counts the cards passed over.
    shell::RecordOutcome post(const columns::ListStatement& listed, const BulkPostingRequest& request);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
    shell::Rights m_rights;
    QDate m_today;
};

}  // namespace nor::personnel
