#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::personnel {

class PayrollParameters;

/// What the account card (or the translators' window) opens the personnel
/// card with: the account's code, number and title. With a code the window
/// works on that account's cards.
struct PersonnelCardInputs {
    QString carikod;
    qint64 firmakodu = 0;
    QString cariunvan;
    [[nodiscard]] bool accountMode() const { return !carikod.trimmed().isEmpty(); }
};

/// The account a card is tied to, as the account picker hands it over.
struct AccountChoice {
    qint64 firmaKodu = 0;
    QString carikod;
    QString firmaAdi;
    QString adres;
    QString ilce;
    QString il;
    QString tel1;
    QString tel2;
    QString cepTel;
};

/// @brief The personnel cards (`EKBILGI`) of the current company: the
/// list, a new card's defaults from the payroll parameters, the save with
/// its checks, the removal and the account a card posts to.
class PersonnelCards {
public:
    PersonnelCards(Database& db, Transaction& tr, shell::LoginContext login, shell::Rights rights,
                   QDate today = QDate::currentDate());

    static const QString kNotesKind;      ///< "PERSONEL": the cards' notes in `ACIKLAMALAR`
    static const QString kPicturePrefix;  ///< "PER": "RESIMLER/PER" + key + ".jpg"
    static const QString kCodeEmpty;      ///< "Personel Kodu Boş Olamaz."
    static const QString kNameEmpty;      ///< "Personel Adı Boş Olamaz."
    static const QString kCodeUsed;       ///< "Bu  Personel Kodu ile Kayıtlı Personel Var. …"

    /// The company's cards in key order; in account mode only the account's.
    [[nodiscard]] columns::ListStatement list(const PersonnelCardInputs& inputs) const;

    /// A new card's values (key taken from the generator): the code, number
    /// and title of the account it is opened for, the company, and the
    /// payroll defaults. A default a number field cannot read is refused.
    shell::RecordOutcome newCard(const PersonnelCardInputs& inputs, const PayrollParameters& parameters,
                                 columns::RecordValues& card);
    /// Writes a card: a new one after the checks (code, name, the code not
    /// used by another card of the company), a changed one as it stands.
    shell::RecordOutcome save(const columns::RecordValues& card, bool isNew);
    /// Deletes the card (its notes and payrolls stay).
    shell::RecordOutcome remove(qint64 key);

    /// Ties the card to an account: number, name, codes, address and telephones.
    static void takeAccount(columns::RecordValues& card, const AccountChoice& account);

    /// The company's card with this personnel code; none when there is none.
    [[nodiscard]] std::optional<columns::RecordValues> byCode(const QString& uyeno);
    /// The company's card of this key.
    [[nodiscard]] std::optional<columns::RecordValues> byKey(qint64 key);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
    shell::Rights m_rights;
    QDate m_today;
};

}  // namespace nor::personnel
