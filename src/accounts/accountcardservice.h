#pragma once

#include "accountcard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// One thing wrong with a card that is being saved.
struct CardProblem {
    QString message;
    QString field;  ///< column whose control takes the focus
};

/// What "Yeni" starts from.
struct NewCardRequest {
    bool autoCodeTicked = false;  ///< "Oto. Kod"
    int listCount = 0;            ///< cards the list holds (parameter 16's numbering)
    /// "Hızlı Giriş": the card that was current; the new card copies 34 of its values.
    std::optional<AccountCard> quickEntrySource;
};

/// @brief The account card's own life: a new card with its defaults and
/// proposed code, the save checks, the save with everything that belongs
/// to it, and the delete.
///
/// A save is one unit of work: the card row, its copy into the other
/// company (parameters 17 to 19) and the chart-of-accounts row of its
/// ledger code (parameter 21) commit together or not at all.
class AccountCardService {
public:
    AccountCardService(Database& db, Transaction& tr, const CardContext& ctx);

    /// "Yeni": needs `YENIKAYIT`. Takes the new card's key from the
    /// generator and fills the defaults (or the quick-entry copy). Refused
    /// when parameter 16 is not a whole number.
    shell::RecordOutcome newCard(const NewCardRequest& request, AccountCard& card);

    /// Every problem of a card about to be saved, in the order the user is
    /// told them: kind, code, title, ledger code (parameter 38), values
    /// that are not numbers or dates, and the code already used in the
    /// company. For a card that exists, its stored code is checked against
    /// the company's other cards.
    [[nodiscard]] QList<CardProblem> problems(const AccountCard& card, bool isNew);

    /// "Kaydet". `isNew` for a card started with "Yeni". The web password
    /// `SIFRE` is written only when the card carries one (a new one typed).
    shell::RecordOutcome save(const AccountCard& card, bool isNew);

    /// "Sil": needs `SILME`; a card whose account still has ledger rows is
    /// refused. The audit line (with the title as shown) is written first.
    shell::RecordOutcome remove(qint64 firmaKodu, const QString& shownTitle);

    /// One value typed into the card list opened for entry: the stored card
    /// with that column changed, saved as "Kaydet" saves a card (its right,
    /// its lock, its checks, one unit of work). Only the columns of
    /// listEntryColumns() are taken.
    shell::RecordOutcome saveListValue(qint64 firmaKodu, const QString& column, const QVariant& value);

    /// The 16 columns the card list takes typed values in ("Tabloyu Bilgi Girişine Aç").
    [[nodiscard]] static const QStringList& listEntryColumns();

    /// The 34 columns a "Hızlı Giriş" card copies.
    [[nodiscard]] static const QStringList& quickEntryColumns();
    /// The 34 columns a card's copy in the other company takes.
    [[nodiscard]] static const QStringList& companyCopyColumns();

    static const QString kDeleted;
    /// After the card was saved, when the other company already has its code.
    [[nodiscard]] static QString copyRefusedText(const QString& company);

private:
    [[nodiscard]] bool codeUsed(const QString& code, std::optional<qint64> except);
    void insertCard(const AccountCard& card, qint64 key, const QString& company, const QStringList& columns);
    QString copyToOtherCompany(const AccountCard& saved);

    Database& m_db;
    Transaction& m_tr;
    const CardContext& m_ctx;
};

}  // namespace nor::accounts
