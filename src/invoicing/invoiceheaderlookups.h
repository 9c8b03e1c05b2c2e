#pragma once

#include "invoiceduedates.h"
#include "invoiceledgerrows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

struct InvoiceHeader;

/// The pick-list files of the invoice header's boxes, in the program folder.
enum class HeaderPickList {
    OdemeSekli,    ///< "ODEMESEKLI.txt": payment form (`ODEMESEKLI`)
    Ilgili,        ///< "ILGILI.txt": sales representative (`SATISTEMSILCISI`)
    VergiDairesi,  ///< "VDAIRELERI.txt": tax office (`VDAIRESI`)
    OzelKod,       ///< "FOZELKOD.txt": special code (`OZELKOD`)
    Aciklama,      ///< "FACIKLAMA.txt": description (`ACIKLAMA`)
    GrupKodu,      ///< "FGRPKODU.txt": group code (`FOZELGRUBU`)
    DepoKodu,      ///< "DEPOKODU.txt": warehouse (`DEPOKODU`)
};

/// What the account's records hold that is due by today: the five warning
/// labels of the invoice header.
struct AccountWarnings {
    bool senet = false;       ///< "Vadesi Gelmiş Senedi Var": a note in the portfolio
    bool cek = false;         ///< "Vadesi Gelmiş Çeki Var": a cheque in the portfolio
    bool isProgrami = false;  ///< "Günü Gelmiş İş Programı Var": a waiting job
    bool odemePlani = false;  ///< "Günü Gelmiş Ödeme Planı Var": an open payment-plan row
    bool hatirlatma = false;  ///< "Günü Gelmiş Hatırlatma Var": a note asking to remind

    [[nodiscard]] bool any() const { return senet || cek || isProgrami || odemePlani || hatirlatma; }
};

/// @brief Values the invoice header takes from other records: the postal
/// barcode written into the special code of a "PTT" invoice, the account's
/// due warnings, the delivery note an invoice already has, and the pick
/// lists of the header's boxes.
class InvoiceHeaderLookups {
public:
    InvoiceHeaderLookups(Database& db, Transaction& tr);

    /// The postal barcode of the n-th "PTT" invoice: "2780015", the number
    /// in five digits and the EAN-13 check digit. Empty when n does not fit
    /// in five digits.
    [[nodiscard]] static QString postalBarcode(qint64 n);
    /// The barcode the next "PTT" invoice gets: the highest postal barcode
    /// of "PTT" invoices of every company + 1 (the first without one).
    [[nodiscard]] QString nextPostalBarcode() const;

    /// `caribazliuyari`: what of the account's notes, cheques, jobs, payment
    /// plan and reminders is due by `today` in the company. Nothing for an
    /// empty account code.
    [[nodiscard]] AccountWarnings caribazliuyari(const QString& company, const QString& accountCode,
                                                 const QDate& today) const;
    /// A delivery note of the account with this number and date exists in the company.
    [[nodiscard]] bool deliveryNoteExists(const QString& company, const QString& accountCode, const QString& number,
                                          const QDate& date) const;

    /// The currency the account `accountCode` is kept in (`HESAPPARABIRIMI`),
    /// which its cached balance counts: an invoice to it stands in it. "TL"
    /// for a card without one; `fallback` when the company has no such card.
    [[nodiscard]] QString accountCurrency(const QString& company, const QString& accountCode,
                                          const QString& fallback) const;

    /// Today's selling rate of `currency` ("USD", "EURO") of kind "NORMAL"
    /// in the rate table; none when the day has no such row or its rate is 0.
    [[nodiscard]] std::optional<double> dayRate(const QDate& today, const QString& currency) const;
    /// The header's USD and EURO rates (`USDKURU`, `EUROKURU`) of `day`:
    /// the selling rates of the rate table (dayRate); a currency without a
    /// row that day takes its fallback (the rate the login took) when that
    /// is a rate, else none (0), never a stand-in 1. The refusal naming the
    /// currency and the day when the invoice's own currency (`DOVIZPARABIRIMI`)
    /// is USD or EURO and has no rate; empty when it may be saved.
    [[nodiscard]] QStringList takeDayRates(InvoiceHeader& header, const QDate& day, double usdFallback,
                                           double euroFallback) const;
    /// takeDayRates for a road that writes the invoice at once (a transport
    /// job, a translation job, a work order's material): the refusal is
    /// thrown as an InvoicePostingError, so nothing of the invoice is written.
    void requireDayRates(InvoiceHeader& header, const QDate& day, double usdFallback, double euroFallback) const;
    /// The company's cash boxes ("Kasa Arama"), by code.
    [[nodiscard]] QList<CashBox> cashBoxes(const QString& company) const;
    /// The company's bank accounts ("Banka Arama"), by code.
    [[nodiscard]] QList<InstalmentBank> banks(const QString& company) const;

    /// The file of a pick list.
    [[nodiscard]] static QString pickListFile(HeaderPickList list);
    /// The program folder's file of a pick list (the file "Çoklu Secenekleri Düzenle" opens).
    [[nodiscard]] static QString pickListPath(const QString& programFolder, HeaderPickList list);
    /// The items of a box: the file's lines (Windows-1254) when the file
    /// exists, else `builtIn`.
    [[nodiscard]] static QStringList pickList(const QString& programFolder, HeaderPickList list,
                                              const QStringList& builtIn = {});
    /// The payment forms the box offers when no file replaces them.
    [[nodiscard]] static QStringList paymentForms();

    static const QString kPostalDescription;  ///< "PTT"
    static const QString kPostalPrefix;       ///< "2780015", the fixed start of a postal barcode
    static const QString kSenetWarning;       ///< `Label146`
    static const QString kCekWarning;         ///< `Label147`
    static const QString kIsProgramiWarning;  ///< `Label148`
    static const QString kOdemePlaniWarning;  ///< `Label149`
    static const QString kHatirlatmaWarning;  ///< `Label150`

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::invoicing
