#pragma once

#include "accountbalance.h"
#include "logincontext.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace nor::accounts {

/// What the transfer panel ("VIRMAN BİLGİLERİ") holds when "Virman Yap" is
/// pressed, with the listed account it starts from.
struct TransferInput {
    QString sourceCode;   ///< the listed account (current row's `CARIKOD`)
    QString sourceTitle;  ///< its `CARIUNVAN`
    QString targetCode;   ///< the account chosen in the panel
    QString targetTitle;
    QString evrakno;
    QString islemturu = QStringLiteral("VİRMAN");  ///< the target row's kind: "VİRMAN", "DEVİR" or "C.Hareket"
    QDateTime islemtarihi;
    QDateTime vadetarihi;
    double borc = 0.0;    ///< the panel's "Borc": the target's debit, the source's credit
    double alacak = 0.0;  ///< the panel's "Alacak": the target's credit, the source's debit
    QString parabirimi = QStringLiteral("TL");
    QString aciklama = QStringLiteral("VİRMAN");
    /// The special code 2 a new manual row gets (window parameter 3 not "YOK": "0").
    QString ozelkod2;
};

/// The two rows written and the cached balances refreshed.
struct TransferOutcome {
    QString refusal;  ///< why nothing was written (a USD or EURO day without its rate); empty when done
    qint64 targetKey = 0;
    qint64 sourceKey = 0;
    CardBalance target;
    CardBalance source;
};

/// @brief "Virman Yap": moves an amount from the listed account to another
/// account with two rows of `EVRAKCINSI` "VRMN" and no `EVRAKKAYITNO`, the
/// amounts on opposite sides, each row carrying the other account's code in
/// `OZELKOD1`.
///
/// Both rows and both cached balances are one unit of work: a failure
/// leaves neither row.
class LedgerTransfer {
public:
    explicit LedgerTransfer(shell::Session& session, QDate today = QDate::currentDate());

    static const QString kNoMovements;    ///< "Hiç Carı Hareket Olmayan Firmadan Virman Yapamassınız. …"
    static const QString kTargetEmpty;    ///< "Virman Yapılacak Firmanın Cari Kodu Boş Olamaz"
    static const QString kDone;           ///< "Virman İşlemi Başarıyla Tamamlandı"
    static const QString kPickerCaption;  ///< "VİRMAN YAPILACAK CARI ARAMA"

    /// Writes both rows and refreshes both cards. Throws LedgerPostingError
    /// for rows the posting link refuses and DbError for the database's
    /// failures; nothing stays written then.
    TransferOutcome run(const TransferInput& input);

private:
    shell::Session& m_session;
    QDate m_today;
};

}  // namespace nor::accounts
