#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"
#include "translationposting.h"
#include "translationsettings.h"

#include <QDate>

namespace nor {
class Database;
}

namespace nor::translation {

/// @brief Translation jobs (`TERCUME`): a customer's document translated by
/// a translator, sometimes through an intermediary or a notary, with its
/// counts, prices, dates and follow-up flags. The list the window opens, a
/// new job's values with its file number, a copy's values, and the save:
/// the checks, the elapsed time, the stamps, the row, its postings and the
/// cached balances in one unit of work. Values bound, columns and orders fixed.
class TranslationJobs {
public:
    static const QString kWaiting;         ///< "BEKLEMEDE"
    static const QString kWithTranslator;  ///< "ÇEVİRMENDE"
    static const QString kDone;            ///< "TAMAMLANDI"
    static const QString kNoFileNumber;    ///< "Dosya no Boş Olamaz"
    static const QString kNoCustomer;      ///< "Müşteri Boş Olamaz"
    static const QString kSaved;           ///< the status text of a save

    TranslationJobs(Database& db, shell::LoginContext ctx, shell::Rights rights, TranslationSettings settings);

    [[nodiscard]] static const columns::TableRecords& records();
    /// The job states `SONUC` offers, in the entry box's order.
    [[nodiscard]] static QStringList states();
    /// The price bases "KELİME", "KARAKTER", "SAYFA".
    [[nodiscard]] static QStringList priceBases();
    /// The currencies the window offers: "TL", "USD", "EURO".
    [[nodiscard]] static QStringList currencies();
    /// The letter a currency is kept as ("USD" → "U"); empty for an empty text.
    [[nodiscard]] static QString currencyLetter(const QString& shown);
    /// The words of the payment means, the languages and the additional account's kinds.
    [[nodiscard]] static QStringList paymentMeans();
    [[nodiscard]] static QStringList languages();
    [[nodiscard]] static QStringList intermediaryKinds();
    /// Today as "yyMMdd".
    [[nodiscard]] static QString dateStamp(const QDate& day);
    /// The elapsed time as the DATE column keeps a count of days, and back.
    [[nodiscard]] static QDateTime elapsedValue(qint64 days);
    [[nodiscard]] static std::optional<qint64> elapsedDays(const QVariant& stored);
    /// A job saved as "TAMAMLANDI" gets its elapsed time: delivery day −
    /// receipt day + 1; without both dates it keeps what it had.
    static void complete(columns::RecordValues& job);

    /// The company's jobs, newest first (only the user's own with `KENDIKAYDINIGOR`).
    [[nodiscard]] columns::ListStatement list() const;
    /// The count and sums the list's footer shows, over every job of list().
    struct ListTotals {
        qint64 count = 0;
        double customerTotal = 0.0;  ///< `MUSTERIGENELTOPLAM`
        double characters = 0.0;     ///< `KARAKTERSAYISI`
        double fees = 0.0;           ///< `CEVIRMENTUTARI`
        double pagesIn = 0.0;        ///< `GELENSAYFASAYISI`
    };
    [[nodiscard]] ListTotals totals() const;
    /// The customer's jobs by delivery date ("Bu Müşteriye Ait Tüm Tercümeler"), under the same rights.
    [[nodiscard]] columns::ListStatement ofCustomer(const QString& code) const;
    /// The company's jobs of the status tab at `index` of TranslationLists::statusLists() in
    /// the tab's order (only the user's own with `KENDIKAYDINIGOR`); none for another index.
    [[nodiscard]] std::optional<columns::ListStatement> ofStatus(int index) const;
    /// The company's jobs of one translator, by delivery date.
    [[nodiscard]] columns::ListStatement ofTranslator(const QString& code) const;
    /// The company's job of that key alone.
    [[nodiscard]] columns::ListStatement one(qint64 key) const;
    /// The next job key (a cancelled new job keeps its key used).
    [[nodiscard]] qint64 nextKey() const;
    /// A new job's values under `key`, with its file number (none chosen customer: the key).
    [[nodiscard]] columns::RecordValues newJob(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// The file number of a new job: its key, or with parameter 16 and a
    /// customer the customer code, "-" and the count of the customer's jobs
    /// plus one (17: and "-" and the date stamp; 18: the date stamp alone).
    [[nodiscard]] QString fileNumber(qint64 key, const QString& customer, const QDate& today) const;
    /// A copy of a job under a new key: every value of the source but the
    /// key and the file number, which the copy gets anew.
    [[nodiscard]] columns::RecordValues copyOf(const columns::RecordValues& source, qint64 key,
                                               const QDate& today = QDate::currentDate()) const;
    /// The customer picker's account card (`FIRMALAR` columns by name) into
    /// the job: code, title, address, tax office and number, telephones,
    /// representative, e-mail, VAT rate, contact and currency letter (a card
    /// without a currency keeps its accounts in TL).
    static void takeCustomer(columns::RecordValues& job, const QVariantHash& card);
    /// The intermediary picker's card into the job: code, title, telephones.
    static void takeIntermediary(columns::RecordValues& job, const QVariantHash& card);
    /// The checks of a save, every problem at once.
    [[nodiscard]] QList<TranslationPosting::Problem> problems(const columns::RecordValues& job) const;
    /// The checks, the elapsed time, the user and date stamps, then the row
    /// (inserted under its key when new), its postings replaced and the
    /// balances of its accounts refreshed, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues job, bool isNew,
                                            const QDate& today = QDate::currentDate());
    /// The job and every row it posted.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key, const QDate& today = QDate::currentDate());
    /// The posting of this company's jobs, by this user on `today`.
    [[nodiscard]] TranslationPosting posting(const QDate& today) const;
    [[nodiscard]] TranslationPostingContext postingContext(const QDate& today) const;

    /// The cash box the user chose for the cash the save writes; none chosen:
    /// the box its rows already name, else the default box. Without either a
    /// save that writes cash is refused with CashBoxes::kChooseBox.
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

private:
    /// The condition of list() and totals(): the company's jobs, the user's own under `KENDIKAYDINIGOR`.
    [[nodiscard]] columns::ListStatement companyJobs(const QString& select) const;

    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    cashbank::BoxChoice m_box;
    TranslationSettings m_settings;
};

}  // namespace nor::translation
