#pragma once

#include "logincontext.h"
#include "statementmail.h"
#include "tablerecords.h"

#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// @brief The site statement mailed from the site ledger ("Mail Gönder"):
/// the listed rows of the site to the address on its card, with the total
/// debit under "TOPLAM BORC", the total credit under "TOPLAM ALACAK" and the
/// balance, every value escaped. It goes through the account ledger's mail
/// settings (that window's parameters 6 to 9).
class SiteLedgerMail {
public:
    static const QString kSubject;    ///< "ŞANTİYE CARİ EKSTRE BİLGİLERİNİZ"
    static const QString kNoAddress;  ///< "Bu Şantiyeye E-mail Tanımlanmamış. Şantiye Modülden E-Mailiniz Giriniz."

    SiteLedgerMail(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// Checks the settings and the site card's address, then mails the rows
    /// of `list` (the ledger's list as shown) with their totals; the text to
    /// show: "E-Mail İletilmiştir", the refusal or the server's error.
    [[nodiscard]] QString send(const accounts::StatementMailSettings& settings, const QString& projectNumber,
                               const columns::ListStatement& list, const accounts::StatementMail::Sender& sender = {});

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
