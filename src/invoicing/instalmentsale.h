#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// One `TAKSITLISATIS` row: a sale paid partly at once and partly by
/// monthly promissory notes.
struct InstalmentSaleRow {
    qint64 KAYITNO = 0;  ///< 0 before the first save
    QDate ISLEMTARIHI;
    QString SIRKETKODU;
    QString CARIKOD;
    QString CARIUNVAN;
    QString CARIADRES;
    QString CARITELEFON;
    QString OZELKOD;
    QString ACIKLAMA;
    double TAKSITADETI = 1.0;
    double TASITTUTARI = 0.0;
    double GENELTUTAR = 0.0;
    double FATURATUTARI = 0.0;
    double BORCDEKONTTUTARI = 0.0;
    double NAKITTUTARI = 0.0;
    double SENETTUTARI = 0.0;
    double CEKTUTARI = 0.0;
    double HAVELETUTARI = 0.0;
    double KASAKAYITNO = 0.0;   ///< the cash down payment's row, once written
    double SENETKAYITNO = 0.0;  ///< the first note of the plan, once written
    QString FATURANO;
    QDate FATURATARIHI;
    QString SATICI;
    QString KEFILADI;
    QString KEFILTEL;
    QDate TAKSITBASLAMATARIHI;
};

/// A command refused before anything was written; the text is the user's message.
class InstalmentSaleRefusal : public std::runtime_error {
public:
    explicit InstalmentSaleRefusal(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    [[nodiscard]] const QString& text() const { return m_text; }

private:
    QString m_text;
};

/// @brief "Taksitli Satış": the instalment sales of the company, their
/// remaining debt and instalment amount, the cash down payment and the plan
/// of promissory notes with their account rows.
///
/// The cash payment and the notes are each one unit of work with the row
/// they belong to: the row is stored, the rows made from it are written and
/// linked to it, and the accounts' cached balances refreshed, all or none.
/// A row keeps the link of what it made, so a second press writes no second set.
class InstalmentSales {
public:
    /// `homeCurrency`: the money word of the rows written (the invoice window's parameter 98).
    InstalmentSales(Database& db, Transaction& tr, QString company, QString user, QString homeCurrency,
                    QDate today = QDate::currentDate());

    /// A new row: today, the company, one instalment, every amount 0.
    [[nodiscard]] InstalmentSaleRow fresh() const;
    /// The list: the company's rows, newest first.
    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] std::optional<InstalmentSaleRow> read(qint64 kayitno) const;
    /// Inserts or updates the row (its key from `AUTOINCTAKSITLISATIS`), committed.
    void save(InstalmentSaleRow& row);
    /// Deletes the company's row, committed; the notes and cash rows it made stay
    /// (they belong to the portfolio and the cash book).
    void remove(qint64 kayitno);

    /// Invoice + debit note − (cash + cheque + transfer).
    [[nodiscard]] static double remaining(const InstalmentSaleRow& row);
    /// Recomputes `GENELTUTAR` and the instalment amount (the remaining debt
    /// over the number of instalments, in kuruş). Refused for a count below 1.
    static void recompute(InstalmentSaleRow& row);
    /// The amount of each note: the remaining debt split into whole kuruş,
    /// the last note taking what the division leaves.
    [[nodiscard]] static QList<double> instalments(const InstalmentSaleRow& row);

    /// "Senet Oluştur": one note per instalment ("<count>-<i>", customer note in
    /// the portfolio, due one month after the one before, the first one month
    /// after the start date), each with its account row; `SENETTUTARI` their
    /// sum. Refused without a start date, an account or a count of 1 or more,
    /// and when the row's notes were already written. The keys of the notes.
    QList<qint64> createNotes(InstalmentSaleRow& row, const QString& description);
    /// "Nakit Ödeme": the cash down payment into the box "KASA" with its
    /// account row (a receipt). Refused without an amount or an account, and
    /// when the row's cash payment was already written. The cash row's key.
    qint64 payCash(InstalmentSaleRow& row);

    static const QString kNoStartDate;  ///< "Taksit Başlangıc Tarihini Boş Gecemezsiniz. Tarih Girmelisiniz"
    static const QString kNotesWritten;
    static const QString kCashWritten;
    static const QString kCountBelowOne;
    static const QString kNoAccount;
    static const QString kNoCash;
    static const QString kLinkKind;  ///< "TAKSITLISATIS": the notes' link back to the sale

private:
    void store(InstalmentSaleRow& row);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_user;
    QString m_currency;
    QDate m_today;
};

}  // namespace nor::invoicing
