#pragma once

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// Money documents of one kind that carry no voucher line.
struct UnvoucheredDocuments {
    QString kind;  ///< `EVRAKTURU` of their vouchers: "KASA", "BANKA", "CEK", "SENET"
    qint64 count = 0;
};

/// @brief The money documents of a company that are not in the general
/// ledger: the cash, bank, cheque and note windows write a voucher only while
/// their window parameter "Genel Muhasebe" is "E", which it is not by
/// default. A company keeping a chart of accounts is told so: each money
/// window once in a session, and the trial balance names what it lacks.
class UnvoucheredMoney {
public:
    UnvoucheredMoney(Database& db, Transaction& tr, QString company);

    /// Whether the company keeps a chart of accounts (any `HESAPPLANI` row).
    [[nodiscard]] bool hasChart();

    /// What a money window says while its switch is off, naming the switch
    /// by its position in the window's parameters.
    [[nodiscard]] static QString switchOffNotice(int position);

    /// Per kind (cash, bank, cheque, note, in this order) the documents of the
    /// company without any voucher line of their own; kinds without any are left out.
    [[nodiscard]] QList<UnvoucheredDocuments> documents();

    /// The trial balance's line: "Muhasebe Fişi Yazılmamış Evraklar: Kasa 2,
    /// Çek 1"; empty when every document has its voucher.
    [[nodiscard]] static QString summary(const QList<UnvoucheredDocuments>& documents);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::ledger
