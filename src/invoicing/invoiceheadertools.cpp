/*
 * Answers the editors of an invoice header: it builds the picker's request for a column, takes the
 * chosen value back, and works out withholding amounts and due dates. It keeps no invoice data of
 * its own. Each change is handed to the controller, and the returned bool is the controller's
 * answer, or false when the step was refused here first. The public methods start from open(), the
 * three withholding ones through ratesGiven(). A picker round trip is valueRequest() followed by
 * takeValue() with the same HeaderValue.
 */
#include "invoiceheadertools.h"

#include "decimal.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoicewindowcontroller.h"
#include "messages.h"

#include <QDateTime>

#include <cmath>

namespace nor::invoicing {

namespace {

/// The column of table "fatura" each editor's picker lists.
QString pickerColumn(HeaderValue field)
{
    // The column can't be derived from the enumerator's name: GrupKodu reads FOZELGRUBU and
    // VergiDairesi reads VDAIRESI. There is no default, so the empty result below is reached only
    // by a value outside the enum.
    switch (field) {
        case HeaderValue::SevkAdresi:
            return QStringLiteral("SEVKADRESI");
        case HeaderValue::Aciklama:
            return QStringLiteral("ACIKLAMA");
        case HeaderValue::OzelKod:
            return QStringLiteral("OZELKOD");
        case HeaderValue::GrupKodu:
            return QStringLiteral("FOZELGRUBU");
        case HeaderValue::OdemeSekli:
            return QStringLiteral("ODEMESEKLI");
        case HeaderValue::SatisTemsilcisi:
            return QStringLiteral("SATISTEMSILCISI");
        case HeaderValue::VergiDairesi:
            return QStringLiteral("VDAIRESI");
        case HeaderValue::DepoKodu:
            return QStringLiteral("DEPOKODU");
        case HeaderValue::FaturaNo:
            return QStringLiteral("faturano");
        case HeaderValue::KdvOrani:
            return QStringLiteral("Kdvorani");
        case HeaderValue::SevkTuru:
            return QStringLiteral("SEVKTURU");
        case HeaderValue::MuhasebeKodu:
            return QStringLiteral("MUHASEBEKODU");
        case HeaderValue::MuhasebeKoduIsk:
            return QStringLiteral("MUHASEBEKODUISK");
        case HeaderValue::AcikKapali:
            return QStringLiteral("ACIKKAPALI");
        case HeaderValue::FaturaTuru:
            return QStringLiteral("FATURATURU");
    }
    return {};
}

}  // namespace

const QString InvoiceHeaderTools::kStopajRateEmpty = QStringLiteral("Stopaj Oranı Boş Olamaz");
const QString InvoiceHeaderTools::kTevkifatRateEmpty = QStringLiteral("Tevkifat Oranı Boş Olamaz");
const QString InvoiceHeaderTools::kVatRateEmpty = QStringLiteral("Kdv Oranı Boş Olamaz");
const QString InvoiceHeaderTools::kStopajFromTotal = QStringLiteral("Stopajı Genel Toplam Üzerinden Hesapladı.");
const QString InvoiceHeaderTools::kStopajFromNet = QStringLiteral("Stopajı Net Tutar Üzerinden Hesapladı.");
const QString InvoiceHeaderTools::kNoGrossUp =
    QStringLiteral("Stopaj ve Kdv Oranı ile Brüt Tutar Hesaplanamaz. Tutarlar Değiştirilmedi.");
const QString InvoiceHeaderTools::kDueDaysCaption = QStringLiteral("Vade Gün Sayısı Giriniz");
const QString InvoiceHeaderTools::kDueDaysPrompt = kInputLabel;
const QString InvoiceHeaderTools::kDueDaysNotWhole =
    QStringLiteral("Vade Gün Sayısı Tam Sayı Olmalıdır. Vade Tarihi Değiştirilmedi.");
const QString InvoiceHeaderTools::kMailOrder = QStringLiteral("MAIL ORDER");

InvoiceHeaderTools::InvoiceHeaderTools(Messages& messages, InvoiceWindowController& ctl)
    : m_messages(messages), m_ctl(ctl)
{}

// hasInvoice() is asked first, so isOpenForEntry() is not called without an invoice. The methods
// below read m_ctl.header() only after this has returned true.
bool InvoiceHeaderTools::open() const
{
    return m_ctl.hasInvoice() && m_ctl.isOpenForEntry();
}

std::optional<shell::DistinctValueRequest> InvoiceHeaderTools::valueRequest(HeaderValue field,
                                                                            const QString& editorText) const
{
    if (!open()) return std::nullopt;
    shell::DistinctValueRequest r;
    r.tablo = QStringLiteral("fatura");
    r.alan = pickerColumn(field);
    // SevkAdresi narrows the list by the invoice's own account and ignores the typed text. Four
    // columns pass the typed text on, and the rest send just the table and the column.
    switch (field) {
        case HeaderValue::SevkAdresi:
            r.filtrealan1 = QStringLiteral("carikod");
            r.filtredeger1 = m_ctl.header().CARIKOD;
            break;
        case HeaderValue::Aciklama:
        case HeaderValue::OzelKod:
        case HeaderValue::GrupKodu:
        case HeaderValue::FaturaNo:
            r.benzer = editorText.trimmed();
            break;
        default:
            break;
    }
    return r;
}

bool InvoiceHeaderTools::takeValue(HeaderValue field, const QString& value)
{
    if (!open()) return false;
    // Two ways to write: `text` uses the controller's setter for a HeaderText column, while
    // `column` assigns the member directly inside changeHeader(). The pointer to member lets one
    // lambda serve the three columns handled that way.
    const auto text = [this, &value](HeaderText column) { return m_ctl.setHeaderText(column, value); };
    const auto column = [this, &value](QString InvoiceHeader::*member) {
        return m_ctl.changeHeader([member, &value](InvoiceHeader& h) { h.*member = value; });
    };
    switch (field) {
        case HeaderValue::SevkAdresi:
            return text(HeaderText::SevkAdresi);
        case HeaderValue::Aciklama:
            return text(HeaderText::Aciklama);
        case HeaderValue::OzelKod:
            return text(HeaderText::OzelKod);
        case HeaderValue::GrupKodu:
            return text(HeaderText::GrupKodu);
        case HeaderValue::OdemeSekli:
            return text(HeaderText::OdemeSekli);
        case HeaderValue::SatisTemsilcisi:
            return text(HeaderText::SatisTemsilcisi);
        case HeaderValue::VergiDairesi:
            return text(HeaderText::VergiDairesi);
        case HeaderValue::DepoKodu:
            return text(HeaderText::DepoKodu);
        case HeaderValue::FaturaNo:
            return m_ctl.setNumber(value);
        case HeaderValue::KdvOrani: {
            bool ok = false;
            // Text that doesn't parse as a number is refused without a message, and the header
            // keeps its rate.
            const double rate = displayformat::parseNumber(value, &ok);
            if (!ok) return false;
            return m_ctl.setHeaderVatRate(rate);
        }
        case HeaderValue::SevkTuru:
            return column(&InvoiceHeader::SEVKTURU);
        case HeaderValue::MuhasebeKodu:
            return column(&InvoiceHeader::MUHASEBEKODU);
        case HeaderValue::MuhasebeKoduIsk:
            return column(&InvoiceHeader::MUHASEBEKODUISK);
        case HeaderValue::AcikKapali:
            return m_ctl.setPaymentType(value);
        case HeaderValue::FaturaTuru:
            return m_ctl.setKind(value);
    }
    return false;
}

// Tests whether the rates are present, not their size, so a rate of 0 counts as given. When both
// are missing, only the message for the withholding rate is shown. A closed invoice is refused
// silently. After true, the callers may dereference both optionals.
bool InvoiceHeaderTools::ratesGiven(std::optional<double> rate, const QString& rateEmpty, std::optional<double> vatRate)
{
    if (!open()) return false;
    if (!rate || !vatRate) {
        m_messages.warning(rate ? kVatRateEmpty : rateEmpty);
        return false;
    }
    return true;
}

bool InvoiceHeaderTools::stopajBrut(std::optional<double> stopajRate, std::optional<double> vatRate)
{
    if (!ratesGiven(stopajRate, kStopajRateEmpty, vatRate)) return false;
    // The grand total is what remains of the gross amount with its VAT and
    // without its stoppage: gross × (100 − stoppage % + VAT %) / 100.
    const double divisor = 100.0 - *stopajRate + *vatRate;
    // A stoppage of 120 with a VAT of 20 gives 100 − 120 + 20 = 0, and the gross amount would be a
    // division by zero.
    if (divisor == 0.0) {
        m_messages.warning(kNoGrossUp);
        return false;
    }
    // Each line uses the one before, so the order matters: the stoppage is taken from the gross
    // amount already rounded. With a stoppage of 20, a VAT of 10 and a grand total of 900, the
    // divisor is 90, the gross 900 × 100 / 90 = 1000.00 and the stoppage 200.00.
    const bool changed = m_ctl.changeHeader([&](InvoiceHeader& h) {
        h.STOPAJORANI = *stopajRate;
        h.STOPAJBURUTU = roundHalfAway(h.GENELTOPLAM * 100.0 / divisor, 2);
        h.STOPAJTUTARI = roundHalfAway(h.STOPAJORANI * h.STOPAJBURUTU / 100.0, 2);
    });
    // The message names the base that was used, so it waits until the controller has accepted the
    // change.
    if (changed) m_messages.information(kStopajFromTotal);
    return changed;
}

bool InvoiceHeaderTools::stopajTutari(std::optional<double> stopajRate, std::optional<double> vatRate)
{
    if (!ratesGiven(stopajRate, kStopajRateEmpty, vatRate)) return false;
    // The net amount is itself the base here, with no grossing up: 20 percent of 1500 is 300.00.
    // The VAT rate must be given but doesn't enter the result.
    const bool changed = m_ctl.changeHeader([&](InvoiceHeader& h) {
        h.STOPAJORANI = *stopajRate;
        h.STOPAJBURUTU = h.NETTUTAR;
        h.STOPAJTUTARI = roundHalfAway(h.STOPAJORANI * h.STOPAJBURUTU / 100.0, 2);
    });
    if (changed) m_messages.information(kStopajFromNet);
    return changed;
}

bool InvoiceHeaderTools::tevkifatTutari(std::optional<double> tevkifatRate, std::optional<double> vatRate)
{
    if (!ratesGiven(tevkifatRate, kTevkifatRateEmpty, vatRate)) return false;
    // withheldVat() receives nothing but the header, so the new rate has to be written before the
    // call.
    return m_ctl.changeHeader([&](InvoiceHeader& h) {
        h.TEVKIFATORANI = *tevkifatRate;
        h.TEVKIFATTUTARI = withheldVat(h);
    });
}

bool InvoiceHeaderTools::vadeGunSayisi()
{
    // Calling an empty std::function throws, so without an input box set in `inputText` the tool
    // does nothing.
    if (!open() || !inputText) return false;
    const std::optional<QString> answer = inputText(kDueDaysCaption, kDueDaysPrompt, QString());
    // Cancelling and a blank answer both leave the due date alone, without a warning.
    if (!answer || answer->trimmed().isEmpty()) return false;
    bool ok = false;
    // toInt() takes the whole text or nothing: " 30 " gives 30 after trimming, while "30,5" and
    // "30 gün" fail and bring the warning.
    const int days = answer->trimmed().toInt(&ok);
    if (!ok) {
        m_messages.warning(kDueDaysNotWhole);
        return false;
    }
    return m_ctl.setDueDays(days);
}

bool InvoiceHeaderTools::odemeSekliExit(const QString& form)
{
    // The form must match "MAIL ORDER" in upper case. Blanks around it don't matter.
    if (!open() || form.trimmed() != kMailOrder) return false;
    bool ok = false;
    // A parameter 96 that is not a number, is zero or is negative switches the rule off.
    const double days = displayformat::parseNumber(m_ctl.parameter(96), &ok);
    if (!ok || days <= 0.0) return false;
    // The two dates are compared by day, so the time doesn't count. An empty due date differs from
    // the invoice day too and stays empty.
    const InvoiceHeader& h = m_ctl.header();
    // Only a due date not yet moved from the invoice day.
    if (!h.FATURATARIHI.isValid() || h.VADETARIHI.date() != h.FATURATARIHI.date()) return false;
    // A fraction of a day is dropped: with 30.9 an invoice of 1 March falls due on 31 March.
    return m_ctl.setDueDate(h.FATURATARIHI.date().addDays(static_cast<qint64>(std::trunc(days))));
}

bool InvoiceHeaderTools::iskontoMuhasebeKodu(const QString& muhasebekodu)
{
    // An empty code is refused, so a search that yields nothing can't clear the column.
    // takeValue() writes the same column without this check.
    if (!open() || muhasebekodu.isEmpty()) return false;
    return m_ctl.changeHeader([&muhasebekodu](InvoiceHeader& h) { h.MUHASEBEKODUISK = muhasebekodu; });
}

}  // namespace nor::invoicing
