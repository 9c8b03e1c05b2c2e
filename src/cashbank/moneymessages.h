#pragma once

#include "moneylists.h"
#include "requests/messagingrequests.h"

#include <QDateTime>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// The movement a notice speaks of: the row shown in the cash or bank window.
struct MoneyNotice {
    QString carikod;
    QString cariunvan;
    QString bankaadi;  ///< the bank row's bank account
    QDateTime islemtarihi;
    double tutar = 0.0;
    QString parabirimi;
    QString islemturu;  ///< "Gelir"/"Gider", "Giriş"/"Çıkış"
};

/// @brief The e-mail and SMS about a cash or bank movement, for the shared
/// dialogs: addressed to the `E_MAIL` (the number to the `CEP_TEL`) of the
/// row's account card in the current company, with the movement's date,
/// amount and currency and a line for its direction.
class MoneyMessages {
public:
    MoneyMessages(Database& db, Transaction& tr, QString company, MoneyLists::Book book);

    /// "Kasa (Banka) Bilgilerini Mail Olarak Gönder": subject "Ödeme Bilgisi" ("Havale Bilgisi").
    [[nodiscard]] shell::EmailWindowRequest mail(const MoneyNotice& row, const QString& companyTitle,
                                                 const QString& companyAddress);
    /// The SMS button.
    [[nodiscard]] shell::SmsWindowRequest sms(const MoneyNotice& row);

    /// The automatic SMS of a new cash income: "Sayın " + the account's
    /// title + " " + the day + " tarihinde " + the amount + " tutarında nakit
    /// ödeme yaptığınız için teşekkür ederiz.".
    [[nodiscard]] static QString thanksText(const MoneyNotice& row);
    /// It goes after a new income when the window's switch (9) is on, its
    /// operator (10) is named and a mobile number is kept from the account
    /// picked; a kept number serves one such row.
    [[nodiscard]] static bool thanksDue(const MoneyNotice& row, bool windowSwitch, const QString& smsOperator,
                                        const QString& mobile);

    /// The online monitor's text of a new row: the account's title, " Carisinden ",
    /// (the bank account and " ile "), the amount, currency and kind, " Kaydedildi.".
    [[nodiscard]] QString monitorText(const MoneyNotice& row) const;
    /// After a new row is saved: its online monitor row, when the window's
    /// switch and the main menu's parameter 33 are both "E"; committed at
    /// its end. Returns whether a row was written.
    bool monitor(const MoneyNotice& row, qint64 kayitno, bool windowSwitch, const QString& user);

private:
    struct Card {
        QString title, email, mobile;
    };
    [[nodiscard]] Card card(const QString& carikod);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    MoneyLists::Book m_book;
};

}  // namespace nor::cashbank
