#pragma once

#include <QDate>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// What the invoice header holds of an account not yet on file.
struct NewAccountFields {
    QString carikod;
    QString unvan;
    QString adres;
    QString vdairesi;
    QString vno;
    QString il;
    QString ilce;
    QString ilgili;  ///< the sales representative
};

/// @brief "Bilgileri Kaydet": a new account card made from the header of an
/// invoice being entered, a buyer with an open account and no limits.
class InvoiceNewAccount {
public:
    static const QString kLabel;    ///< "Bilgileri Kaydet"
    static const QString kHint;     ///< the label's hint
    static const QString kTooLong;  ///< a code longer than the card's column
    static constexpr int kCodeWidth = 10;

    InvoiceNewAccount(Database& db, Transaction& tr, QString company, QDate today);

    /// Why the card cannot be made (empty code or title, a code too long for
    /// the card, a code already used in the company); empty when it can.
    [[nodiscard]] QString refusal(const NewAccountFields& f);
    /// Writes the card as one unit of work; `currency` is the card's account
    /// currency. Returns its key. The caller has checked `refusal`.
    qint64 create(const NewAccountFields& f, const QString& currency);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QDate m_today;
};

}  // namespace nor::invoicing
