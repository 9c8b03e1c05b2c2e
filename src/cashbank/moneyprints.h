#pragma once

#include "logincontext.h"
#include "report.h"
#include "tablerecords.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// A prepared print and the rows it reads, which it owns.
struct MoneyPrint {
    MoneyPrint();
    ~MoneyPrint();
    Report report;
    std::unique_ptr<Dataset> list;     ///< the window's list: `qry_kasa` / `qry_banka`
    std::unique_ptr<Dataset> account;  ///< the row's account card: `qry_firmalar`
    std::unique_ptr<Dataset> row;      ///< the printed row alone: `QRY_KASA2` / `QRY_BANKA2`
};

/// @brief The receipt of a cash row ("Makbuz", layout "kasa.frf") and the
/// advice of a bank row ("Dekont Bas", "bankadekontu1.frf"), with the amount
/// in words. Layouts are read from the program folder only, by their bare
/// file name; a missing layout is reported (ReportError), nothing printed.
/// Layout designers read the rows by the aliases named in MoneyPrint.
class MoneyPrints {
public:
    static const QString kCashReceipt;  ///< "kasa.frf"
    static const QString kBankAdvice;   ///< "bankadekontu1.frf"

    MoneyPrints(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// The path of a layout of the program folder; a name with a folder in
    /// it is taken by its file name only. Throws ReportError (FileMissing)
    /// when the program folder has no such file.
    [[nodiscard]] static QString layoutPath(const QString& programFolder, const QString& fileName);

    /// The amount in words in its own currency, as the receipt and the
    /// advice print it ("OnBes TL  ", "Yüz TL  On  Kr", "Elli ABD Doları  ");
    /// none for an empty amount.
    [[nodiscard]] static std::optional<QString> words(const QVariant& amount, const QString& currency);
    /// The receipt's title by the row's kind: "TAHSİLAT MAKBUZU" for "Gelir",
    /// "TEDİYE MAKBUZU" for "Gider", empty otherwise.
    [[nodiscard]] static QString receiptTitle(const QString& islemturu);

    /// "Makbuz": the cash row of the company with this key over the window's list.
    [[nodiscard]] std::unique_ptr<MoneyPrint> cashReceipt(qint64 kayitno, const columns::ListStatement& list);
    /// "Dekont Bas": the bank row of the company with this key over the window's list.
    [[nodiscard]] std::unique_ptr<MoneyPrint> bankAdvice(qint64 kayitno, const columns::ListStatement& list);

    /// A print of the company's row of `table` with this key over a list: the
    /// list under `listAlias`, the row alone under `rowAlias`, the account card
    /// of the row's `accountColumn` under "qry_firmalar".
    [[nodiscard]] std::unique_ptr<MoneyPrint> open(const QString& layout, const QString& table, qint64 kayitno,
                                                   const columns::ListStatement& list, const QString& listAlias,
                                                   const QString& rowAlias,
                                                   const QString& accountColumn = QStringLiteral("CARIKOD"));

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::cashbank
