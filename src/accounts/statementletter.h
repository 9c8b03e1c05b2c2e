#pragma once

#include "balancefigures.h"
#include "moneycolumns.h"
#include "postingrow.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// A letter that could not be made; the message is the text the user sees.
class LetterError : public std::runtime_error {
public:
    explicit LetterError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// Count, goods total and VAT total of an account's invoices of one kind in
/// a month, as the letter prints them; all empty when there is none.
struct BaBsFigures {
    QString adet;
    QString tutar;
    QString kdv;
};

/// The month and threshold the user typed for the BA-BS letter.
struct BaBsRequest {
    int month = 0;      ///< 1..12; the year is not compared
    QString threshold;  ///< the goods total an invoice must reach, as typed
};

/// What the ledger window holds when it writes a letter.
struct LetterRequest {
    QString programFolder;
    AccountRef account;
    QString accountTitle;
    BalanceFigures balance;  ///< the bottom panel's figures (currency included)
    QString currencyShown;   ///< the bottom panel's currency; "......" or empty: "TL"
    QDate today = QDate::currentDate();
};

/// @brief Reconciliation letters ("Mutabakat Mektubu"): a copy of the
/// word-processor template "YEDEK/mektup.docx" (or "mektupbabs.docx" with the
/// monthly BA and BS figures) named after the account, with its placeholders
/// filled: `TXT_FIRMA`, `TXT_BAKIYE`, `TXT_DURUM`, `TXT_TARIH`,
/// `TXT_TUTARYAZISI` and, in the BA-BS letter, `TXT_BSADET`, `TXT_BSTUTAR`,
/// `TXT_BSKDV`, `TXT_BAADET`, `TXT_BATUTAR`, `TXT_BAKDV`.
class ReconciliationLetter {
public:
    static const QString kThresholdMissing;  ///< "Öncelikle Tutar Giriniz."

    ReconciliationLetter(Database& db, Transaction& tr);

    /// Writes the letter and returns the copy's path. Throws LetterError
    /// (missing template, a threshold that is no amount) or DocxTemplateError.
    QString write(const LetterRequest& request, const std::optional<BaBsRequest>& baBs = std::nullopt);

    /// The account's sales ("SATIŞ FATURASI") or purchase ("ALIM FATURASI")
    /// invoices of the month that are no longer new ("ESKİ FATURA") and whose
    /// goods total in TL reaches the threshold: each invoice in TL at its own
    /// rate, a foreign one without a rate counted and named beside the figure.
    [[nodiscard]] BaBsFigures baBsFigures(const AccountRef& account, const QString& faturaturu, int month,
                                          double threshold);
    /// An invoice's amount to the kuruş in its currency and, for a foreign
    /// invoice with a given rate, that rate: its TL value is the amount at it
    /// (Money::inTl), to the kuruş.
    [[nodiscard]] static Money invoiceMoney(const QVariant& amount, const QString& currency, const QVariant& rate);

    [[nodiscard]] static QString templatePath(const QString& programFolder, bool baBs);
    /// The template's place in the program folder: "YEDEK/mektup.docx" or "YEDEK/mektupbabs.docx".
    [[nodiscard]] static QString templateFile(bool baBs);
    /// The two letters' templates a new installation ships, with every
    /// placeholder the letter fills, written to "YEDEK" of the program
    /// folder. Throws DocxTemplateError.
    static void writeDefaultTemplates(const QString& programFolder);
    /// "YEDEK/" + the account title made safe as a file name + ".docx".
    [[nodiscard]] static QString copyPath(const QString& programFolder, const QString& accountTitle);
    /// The title without path separators, "..", characters no file name may
    /// hold or leading and trailing dots and blanks; "mektup" when nothing is left.
    [[nodiscard]] static QString safeFileName(const QString& accountTitle);
    /// The balance in words for every side: a debit or a credit balance by
    /// its amount, a zero balance as zero ("Sifir TL"); " Kr" after the
    /// kuruş of "TL", " Cent" after those of any other currency.
    [[nodiscard]] static QString balanceWords(double balance, const QString& currencyShown);
    /// The balance without sign as the bottom panel shows it ("#,##0.00", "0,00" for zero).
    [[nodiscard]] static QString balanceText(double balance);
    /// "Orjinal Dosya Bulunamadı.Öncelikle Oluşturunuz.[ " + path + " ]".
    [[nodiscard]] static QString missingTemplateMessage(const QString& path);
    /// "Bilgisayarınızdaki yolu (konumu) " + path + " olan word dosyası oluşturuldu ve gerekli değişiklikler yapıldı."
    [[nodiscard]] static QString createdMessage(const QString& path);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::accounts
