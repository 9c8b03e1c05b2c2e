#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace nor::shell {

/// @brief Amounts in Turkish words, as receipts, cheques, notes, invoices and
/// statements print them. Number words are joined without blanks, by groups
/// of three digits ("BinIkiYüzOtuzDört"); the currency and cents words follow
/// in one of two shapes. The one place where amounts become words: windows
/// pass the amount and the currency and show the text.
class AmountInWords {
public:
    /// How the currency and the cents are laid after the number words.
    enum class Shape {
        /// Vouchers: cash, bank, cheques, promissory notes, note reports, the
        /// account ledger, site movements. "BinIkiYüzOtuzDört TL  Elli  Kr";
        /// with no cents "BinIkiYüzOtuzDört TL  " (two trailing blanks). A
        /// foreign amount takes its currency's words (voucherCurrencyWord) and
        /// "Cent": "Elli ABD Doları  ", "On Euro  Bes  Cent".
        Voucher,
        /// Documents in a currency: invoice, quick sale, translation jobs,
        /// transport, air cargo, customs, the ledger's balance text.
        /// "BinIkiYüzOtuzDört TL Elli  Kr", "IkiYüzElli USD On  Cent"; with no
        /// cents "BirMilyon TL".
        Document,
    };

    /// Words of a whole number from 0 to 999: 7 "Yedi", 15 "OnBes", 100 "Yüz",
    /// 999 "DokuzYüzDoksanDokuz". 0 gives the empty text, and so does a number
    /// outside 0..999 (larger numbers go through sayiyiyaziyacevir).
    [[nodiscard]] static QString ucbasamakyaziya(int n);

    /// Words of an amount's whole part, the amount taken to the nearest whole
    /// number (halves away from zero): 0 "Sifir", 1000 "Bin", 1001 "BinBir",
    /// 1001000 "BirMilyonBin". A negative amount starts with "Eksi". An amount
    /// that is not finite or reaches 10^18 (past the last group word,
    /// "Katrilyon") gives the empty text.
    [[nodiscard]] static QString sayiyiyaziyacevir(double amount);

    /// The amount with its currency and cents in words, rounded to two
    /// decimals. `currency` is the currency word ("TL", "USD", "EURO", …).
    /// `subunit` is the cents word; empty takes the shape's own: "Kr" for a
    /// voucher, centsWord(currency) for a document. Site movements pass "Ykr".
    [[nodiscard]] static QString tutariyaziyadonustur(double amount, Shape shape,
                                                      const QString& currency = QStringLiteral("TL"),
                                                      const QString& subunit = QString());

    /// The same for an amount field's value: nothing when the field is empty,
    /// so that the window leaves its label as it was.
    [[nodiscard]] static std::optional<QString> tutariyaziyadonustur(const QVariant& amount, Shape shape,
                                                                     const QString& currency = QStringLiteral("TL"),
                                                                     const QString& subunit = QString());

    /// Cents word of a document currency: "Kr" for "TL", "Cent" for any other.
    [[nodiscard]] static QString centsWord(const QString& currency);

    /// The currency as a voucher writes it out: "TL" for "TL", "YTL" and an
    /// empty code, "ABD Doları" for "USD", "Euro" for "EURO"; any other code
    /// as it stands.
    [[nodiscard]] static QString voucherCurrencyWord(const QString& currency);

    /// Currency word of a one-letter code (translation jobs): "T" "TL",
    /// "U" "USD", "E" "EURO"; any other code "TL".
    [[nodiscard]] static QString currencyOfCode(const QString& code);

    /// Currency word of an invoice: its single currency when all lines carry
    /// the same one, "TL" when they carry several or none (empty codes do not
    /// count) or when the amount is converted to TL.
    [[nodiscard]] static QString invoiceCurrency(const QStringList& lineCurrencies, bool convertedToTl);

    /// An amount converted to TL by a rate, to two decimals, for the words of
    /// a document whose TL conversion is switched on (the words then use "TL").
    [[nodiscard]] static double inTl(double amount, double rate);

    /// The account ledger's amount for the words: the debit when it is
    /// greater than 0, else the credit when greater than 0, else nothing.
    [[nodiscard]] static std::optional<double> ledgerAmount(const QVariant& borc, const QVariant& alacak);
};

}  // namespace nor::shell
