#pragma once

#include "accountcard.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The code a new account card is offered (`CARIKOD`), chosen by the
/// card window's parameters, and the next free code for a typed prefix.
/// Codes are proposals: the save refuses one the company already uses.
class AccountCodeNumbering {
public:
    AccountCodeNumbering(Database& db, Transaction& tr, const CardContext& ctx);

    /// The proposal for a new card whose running key is `firmaKodu`, in the
    /// order the new-record step applies them, each one overwriting the
    /// earlier: the key when "Oto. Kod" is ticked; the company's card count
    /// + 1 (parameters 41 and 35 "E"); the key (35 "E", 41 other); the list's
    /// card count + parameter 16 + 1 unless parameter 16 is "0". Empty when
    /// none applies. nullopt when parameter 16 is not a whole number: no new
    /// card is started then (see kBadStartNumber).
    [[nodiscard]] std::optional<QString> propose(qint64 firmaKodu, bool autoCodeTicked, int listCount);
    static const QString kBadStartNumber;

    /// "Kullanılan Cari Koda Göre Bir Sonraki Kodu Ver": the typed text
    /// followed by the number of the company's cards whose code contains it,
    /// plus one ("ABC" with "ABC1" and "XABC" → "ABC3"). The text is matched
    /// as typed: "%" and "_" in it are no wildcards. Empty for an empty text.
    [[nodiscard]] QString nextCode(const QString& typed);

    /// The code of the company's most recently created card (highest key).
    [[nodiscard]] QString lastCode();
    /// "Son Kod:" and that code, as the card shows it while a new card is entered.
    [[nodiscard]] QString lastCodeText();

    [[nodiscard]] qint64 companyCardCount();

private:
    Database& m_db;
    Transaction& m_tr;
    const CardContext& m_ctx;
};

}  // namespace nor::accounts
