#pragma once

#include "accountcard.h"
#include "accountcodecolumns.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief "Cari Kodu Değiştir", "Cari Ünvanı Değiştir" and "Carinin
/// İlgilisini Değiştir": a card's new code, title or staff contact carried
/// into every row of the company that names the account.
///
/// Each command is one unit of work: every table follows and the card
/// changes with them, or, on any failure, nothing changes at all. The
/// account's rows are found by code; notes and attachments of the card are
/// found by its key and follow as well. The card's copies in other
/// companies are not touched.
class AccountCodePropagation {
public:
    AccountCodePropagation(Database& db, Transaction& tr, const CardContext& ctx);

    /// The three commands need all of `SILME`, `DEGISTIRME`, `KAYIT`,
    /// `YENIKAYIT`, `OZELYETKI1` and `OZELYETKI2` of module "cari"; without
    /// them they do nothing and say nothing.
    [[nodiscard]] static bool mayRun(const CardContext& ctx);

    /// The new code in every account-code column (cheques and notes on
    /// their exit side only where endorsed to the account), then on the
    /// card. Refused when the company has a card with the new code (the
    /// current one included).
    shell::RecordOutcome changeCode(qint64 firmaKodu, const QString& newCode);
    /// The title in every title column beside the card's code, and on the card.
    shell::RecordOutcome changeTitle(qint64 firmaKodu, const QString& newTitle);
    /// The staff contact into the account's ledger rows (`OZELKOD2` and
    /// `SATISTEMSILCISI`), and on the card. Shows nothing when done.
    shell::RecordOutcome changeContact(qint64 firmaKodu, const QString& ilgili);

    static const QString kCodeQuestion;
    static const QString kTitleQuestion;
    static const QString kContactQuestion;
    static const QString kCodeInputCaption;  ///< "Yeni Cari Kodu Girin"
    static const QString kCodeInputPrompt;   ///< kInputLabel, "Giriniz :"
    static const QString kCodeDone;          ///< "Cari Kodu Değiştirme İşlemi Tamamlandı"
    static const QString kTitleDone;         ///< "İşlem Tamamlandı"

private:
    Database& m_db;
    Transaction& m_tr;
    const CardContext& m_ctx;
};

/// Rewrites one account-code column (and its title column when a title is
/// given) from one code to another in the company's rows: the one
/// statement shape the code change, the title change and the movement
/// transfer share. Columns the database lacks are skipped; a title is cut
/// to its column. Joins the caller's transaction; throws DbError.
void rewriteAccountColumn(Database& db, Transaction& tr, const AccountCodeSchema& schema,
                          const AccountCodeColumn& column, const QString& company, const QString& oldCode,
                          const QString& newCode, const std::optional<QString>& newTitle);

}  // namespace nor::accounts
