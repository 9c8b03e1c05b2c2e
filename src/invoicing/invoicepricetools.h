#pragma once

#include "logincontext.h"

#include <QString>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::invoicing {

class InvoiceWindowController;

/// @brief The price tools of the invoice's lines: one second discount or one
/// currency for every line, the first discount from its amount, a line's
/// price from a wanted grand total and the prices of the account's last
/// invoice. Each works while the invoice is open for entry and goes through
/// the controller, so every changed line is recomputed with the totals. A
/// cancelled input box changes nothing.
class InvoicePriceTools {
public:
    static const QString kDiscount2Caption;  ///< "Tüm Hareketlerde Uygulanacak İskonto Oranını Giriniz"
    static const QString kDiscount2Prompt;   ///< " O R A N  "
    static const QString kCurrencyCaption;   ///< "Tüm Stokta Uygulanacak Para Birimini Girin"
    static const QString kCurrencyPrompt;    ///< " Para Birimi  "
    static const QString kCurrencyRefused;   ///< a currency other than TL, USD, EURO
    static const QString kDiscountCaption;   ///< the first discount's amount is asked
    static const QString kDiscountPrompt;
    static const QString kTotalCaption;  ///< the wanted grand total is asked
    static const QString kTotalPrompt;
    static const QString kNoAmount;  ///< a line without gross amount, quantity or with VAT −100 %

    InvoicePriceTools(Database& db, Messages& messages, shell::LoginContext login, InvoiceWindowController& ctl);

    /// A one-line input box (caption, prompt, initial text); none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    /// "İskonto 2 Uygula": every line's second discount; an empty answer is 0.
    bool iskonto2Uygula();
    /// The commands of "Özel İşlemler" that write one value into many lines.
    enum class BulkChange {
        Iskonto1,          ///< "İskonto 1 Uygula": every line's first discount
        Kdv,               ///< "Kdv Uygula": every line's VAT rate
        UsdKuru,           ///< "USD Kuru Uygula": the rate of the "USD" lines
        EuroKuru,          ///< "Euro Kuru Uygula": the rate of the "EURO" lines
        MarkaIskonto,      ///< "Markaya Göre İskonto Uygula": lines of the current line's brand
        GrupIskonto,       ///< "Grup Koduna Göre İskonto Uygula": lines of its group code
        MarkaGrupIskonto,  ///< "Marka ve Grup Koduna Göre İskonto Uygula": of both
        FiyatArtir,        ///< "Fiyatları % Olarak Artır": every price raised by the rate
    };
    /// The value asked (its box's caption, prompt and proposal, the current
    /// line `row` naming brand and group), written into the lines it concerns;
    /// an empty answer is the proposal, a cancelled box or a text that is no
    /// number changes nothing. The number of lines changed.
    int bulkChange(BulkChange change, int row);
    /// "Markaya Göre Toplu İskonto Değiştirme": after the question, every line
    /// of the current line's group code takes its first discount. Lines changed.
    int grubaIskontoKopyala(int row);

    /// "Para Birimini Değiştir": every line's currency ("TL", "USD" or
    /// "EURO"), at that currency's rate in the invoice.
    bool paraBiriminiDegistir();
    /// "Tutara Göre İsk Oranını  Bul": line `row`'s first discount rate from
    /// the discount amount asked: amount / gross amount × 100.
    bool iskontoOraniBul(int row);
    /// "Genel Toplama Göre Fiyat Oluştur": line `row`'s unit price so that
    /// the grand total becomes the amount asked, the other lines as they stand.
    bool genelToplamaGoreFiyat(int row);
    /// "Son Faturadan Fiyatlandır": each line of a stock the account had on
    /// another invoice takes that latest line's price, discounts and VAT.
    /// Returns how many lines changed.
    int sonFaturadanFiyatlandir();

    /// "Aynı Stok Kartının Miktarını Birleştir": the lines of one stock become
    /// its first line with their summed quantity, whatever their order.
    /// Returns how many lines were joined into others.
    int miktarBirlestir();

    /// The first discount rate that `amount` is of `gross`; none for a zero gross.
    [[nodiscard]] static std::optional<double> discountRate(double amount, double gross);
    /// The unit price giving `lineTotal` with VAT for `quantity` at `vatRate`
    /// and the line's `rate` into the invoice's currency; none when it cannot.
    [[nodiscard]] static std::optional<double> priceForTotal(double lineTotal, double quantity, double vatRate,
                                                             double rate);

private:
    [[nodiscard]] std::optional<double> askNumber(const QString& caption, const QString& prompt, double initial);

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext m_login;
    InvoiceWindowController& m_ctl;
};

}  // namespace nor::invoicing
