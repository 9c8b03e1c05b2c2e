#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief What the site ledger changes in `SANTIYEHAREKET` besides its
/// listing, under the rights of "santiye" and in the company's rows only:
/// the manual rows the user enters and edits (checked, then written in one
/// unit of work), the removal of a row, and the removal of one faulty row
/// for a user with full rights and the delete right.
class SiteLedger {
public:
    static const QString kDeleted;         ///< "Hatalı Kayıt Silindi"
    static const QString kNotAllowed;      ///< "Bu İşlem İçin Yetkili Değilsiniz"
    static const QString kNoKind;          ///< "İşlem Türü Boş Olamaz."
    static const QString kNoCurrency;      ///< "Döviz Türü Boş Olamaz"
    static const QString kNoAccount;       ///< "Cari Kodu Boş Olamaz"
    static const QString kNoDate;          ///< "Tarih Boş Olamaz"
    static const QString kRemoveQuestion;  ///< the confirmation of "Kayit Sil"
    static const QString kGone;            ///< the row is no longer there
    /// The entry panel's lists: "İşlem Türü", "Para Birimi", "Kilit", "Evrak Türü".
    static const QStringList kKinds;
    static const QStringList kCurrencies;
    static const QStringList kLocks;
    static const QStringList kCategories;

    SiteLedger(Database& db, shell::LoginContext ctx, shell::Rights rights);

    /// Done when the user holds the right, refused with kNotAllowed otherwise.
    [[nodiscard]] shell::RecordOutcome allows(shell::Right right) const;

    /// The values a manual row starts with; the site only when both its
    /// number and its name are given. Manual rows carry no posting link.
    [[nodiscard]] columns::RecordValues newRow(const QString& projectNumber, const QString& projectName,
                                               const QDate& today = QDate::currentDate()) const;
    /// The company's row of the key as stored; none when it is gone.
    [[nodiscard]] std::optional<columns::RecordValues> row(qint64 key) const;
    /// "Kaydet": `KAYIT`, then the kind; a new row (key 0) also needs its
    /// currency, account and date. The first refusal names its column. The
    /// row is written in one unit of work; a new one takes its key from
    /// `AUTOINCSANTIYEHAREKET` and `row.key` is set.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues& row);
    /// "Kayit Sil": the company's row of the key, under `SILME`.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// Removes the company's row of the key; refused without `SILME` and `OZELYETKI2`
    /// (the window opens its administrator door first).
    [[nodiscard]] shell::RecordOutcome removeFaulty(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::contracts
