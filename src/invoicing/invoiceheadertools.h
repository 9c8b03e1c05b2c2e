#pragma once

#include "distinctvaluequery.h"

#include <QString>

#include <functional>
#include <optional>

namespace nor {
class Messages;
}

namespace nor::invoicing {

class InvoiceWindowController;

/// The header columns whose editors offer the values already entered.
enum class HeaderValue {
    SevkAdresi,       ///< `edt_sevkadresi`, filtered by the account
    Aciklama,         ///< `edt_aciklama`
    OzelKod,          ///< `DBComboBox6`
    GrupKodu,         ///< `DBComboBox5` (`FOZELGRUBU`)
    OdemeSekli,       ///< `DBComboBox2`
    SatisTemsilcisi,  ///< `edt_ilgili`
    VergiDairesi,     ///< `edt_vdairesi`
    DepoKodu,         ///< `edt_depo`
    FaturaNo,         ///< `edt_faturano`, the typed text as a substring
    KdvOrani,         ///< `DBEdit12`
    SevkTuru,         ///< `DBComboBox9`
    MuhasebeKodu,     ///< `DBEdit29`
    MuhasebeKoduIsk,  ///< `DBEdit37`: the discount ledger code
    AcikKapali,       ///< `DBComboBox1`
    FaturaTuru,       ///< `edt_faturaturu`
};

/// @brief The small tools of the invoice header: the values already entered
/// in a column offered for its editor, the withholding amounts, the due date
/// from a number of days, the due date of a "MAIL ORDER" payment and the
/// ledger codes. Each works while the invoice is open for entry and changes
/// it through the controller, so the totals follow.
class InvoiceHeaderTools {
public:
    static const QString kStopajRateEmpty;    ///< "Stopaj Oranı Boş Olamaz"
    static const QString kTevkifatRateEmpty;  ///< "Tevkifat Oranı Boş Olamaz"
    static const QString kVatRateEmpty;       ///< "Kdv Oranı Boş Olamaz"
    static const QString kStopajFromTotal;    ///< "Stopajı Genel Toplam Üzerinden Hesapladı."
    static const QString kStopajFromNet;      ///< "Stopajı Net Tutar Üzerinden Hesapladı."
    static const QString kNoGrossUp;          ///< a stoppage and VAT rate that leave nothing to gross up
    static const QString kDueDaysCaption;     ///< "Vade Gün Sayısı Giriniz"
    static const QString kDueDaysPrompt;      ///< kInputLabel, "Giriniz :"
    static const QString kDueDaysNotWhole;    ///< the number of days must be a whole number
    static const QString kMailOrder;          ///< "MAIL ORDER"

    InvoiceHeaderTools(Messages& messages, InvoiceWindowController& ctl);

    /// Whether the header's VAT box is shown red: an invoice open for entry
    /// with the box empty.
    [[nodiscard]] static bool vatBoxAlert(bool openForEntry, const QString& text)
    {
        return openForEntry && text.trimmed().isEmpty();
    }

    /// A one-line input box (caption, prompt, initial text); none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    /// The distinct-value picker's request for `field`: table "fatura", its
    /// column, and the editor's text as search text or substring where the
    /// editor presets one; the shipping address lists the account's only.
    [[nodiscard]] std::optional<shell::DistinctValueRequest> valueRequest(HeaderValue field,
                                                                          const QString& editorText) const;
    /// A value chosen in the picker into the header column of `field`, as
    /// the editor would write it.
    bool takeValue(HeaderValue field, const QString& value);

    /// Double-click on "Stopaj Brüt": the stoppage grossed up from the grand
    /// total. `stopajRate` and `vatRate` are the rate fields, none when empty.
    bool stopajBrut(std::optional<double> stopajRate, std::optional<double> vatRate);
    /// Double-click on "Stopaj Tutarı": the stoppage of the net amount.
    bool stopajTutari(std::optional<double> stopajRate, std::optional<double> vatRate);
    /// Double-click on "Tevkifat Tutarı": the VAT withheld.
    bool tevkifatTutari(std::optional<double> tevkifatRate, std::optional<double> vatRate);

    /// Double-click on the due date: the due date is the invoice date plus
    /// the days asked. The answer is the due date's alone: the manager code
    /// is not touched.
    bool vadeGunSayisi();
    /// Leaving the payment form: a "MAIL ORDER" payment due on the invoice
    /// day falls due parameter-96 days later.
    bool odemeSekliExit(const QString& form);

    /// "Muhasebe Kodu Arama": the chosen ledger account's code becomes the
    /// discount ledger code (`MUHASEBEKODUISK`).
    bool iskontoMuhasebeKodu(const QString& muhasebekodu);

private:
    [[nodiscard]] bool open() const;
    /// While open: a withholding rate and the VAT rate are given, else the
    /// refusal of the one missing (`rateEmpty` for the rate).
    [[nodiscard]] bool ratesGiven(std::optional<double> rate, const QString& rateEmpty, std::optional<double> vatRate);

    Messages& m_messages;
    InvoiceWindowController& m_ctl;
};

}  // namespace nor::invoicing
