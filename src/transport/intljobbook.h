#pragma once

#include "frameparameters.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QStringList>

namespace nor {
class Database;
}

namespace nor::transport {

/// What the export carnet button left for the save: a job that had no
/// export carnet was given its first one, so its save makes the import
/// position of the return trip (once).
struct ImportCompanion {
    bool armed = false;
    QString plate;     ///< the job's plate when the carnet was chosen
    QString position;  ///< the job's position number when the carnet was chosen
};

/// A job's invoice figures from its customer amount.
struct IntlInvoiceFigures {
    double net = 0.0;
    double vat = 0.0;
    double total = 0.0;
};

/// @brief The international transport jobs ("positions", `NAKLIYE` rows of
/// the manner "ULUSLARARASI") as their window keeps them: the company's
/// lists, a new position's number and values under the 33 window
/// parameters, the save with its import position, the carnets it names and
/// the customer's balance in one unit of work, the copy and the removal.
/// Values bound; columns and orders from fixed lists.
class IntlJobBook {
public:
    static const QString kModule;      ///< "nakliyeint"
    static const QString kManner;      ///< "ULUSLARARASI"
    static const QString kNoCustomer;  ///< "Müşteri Olamaz"
    static const QString kNoPosition;  ///< "Pozisyon no Boş Olamaz"
    static const QString kCopied;      ///< "Kaydın Kopyası Oluşturuldu."
    static const QString kImport;      ///< "IMPORT"
    static const QString kExport;      ///< "EXPORT"

    /// The window's 33 parameters ("nakliyeint"), in position order.
    [[nodiscard]] static QList<shell::ParameterDef> parameterDefinitions();

    IntlJobBook(Database& db, shell::LoginContext ctx, shell::Rights rights, QStringList parameters = {});

    /// Which jobs a list shows.
    enum class Filter { All, Waiting, Finished, Customer, Sender, Receiver, Carrier, Plate, Day };
    /// The company's international jobs: all newest first, the waiting ones
    /// by start date, the finished by end date, one party's or plate's (by
    /// `value`), one start day's newest first.
    [[nodiscard]] columns::ListStatement list(Filter filter = Filter::All, const QString& value = {},
                                              const QDate& day = {}) const;

    [[nodiscard]] qint64 nextKey() const;
    /// "YYMMDD-(count+1)", with "EXP-" in front for an export position.
    [[nodiscard]] static QString positionNumber(const QDate& today, qint64 companyJobs, bool exportPosition);
    /// The import position of an export position: "IMP-" and the number
    /// without its "EXP-" (a number without it is kept whole).
    [[nodiscard]] static QString importNumber(const QString& exportPosition);
    /// A new position's values under `key`: its number from the company's
    /// job count, today's dates, the zeros, the defaults, the parameters
    /// that replace them and the day's rate of its currency.
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;
    /// The job's rate (`NAVLUNUCRETI`) for a job in `currency`: the login's
    /// day rate of USD or EURO (EURO when the currency is empty), 1 for TL.
    [[nodiscard]] double dayRateOf(const QString& currency) const;

    /// The checks of a new position (a customer, a position number under
    /// parameter 6), the row, the import position `companion` asks for, the
    /// carnets a new position names (each with its own place) and the
    /// customer's balance, in one unit of work. `outcome.key` is the job to
    /// show: the import position when one was made.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& job, bool isNew,
                                            const ImportCompanion& companion = {},
                                            const QDate& today = QDate::currentDate());
    /// A new position with every value of `key` but its key, committed.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// The position of that key; its carnets keep their rows.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);
    /// The company's international job of that key; key 0 when none.
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

    /// Parameter 26 "E": the amounts follow prices and quantities, and the
    /// customer amount includes its VAT.
    [[nodiscard]] bool computesAmounts() const;
    /// The amounts from prices and quantities (the customer's, the
    /// receiver's and the carrier's, each with its VAT), the carrier's remainder.
    static void computeAmounts(columns::RecordValues& job);
    /// `KDVTUTARI` from the customer amount and the rate.
    void computeVat(columns::RecordValues& job) const;
    /// The invoice's net, VAT and total of a job: a customer amount that
    /// includes its VAT (parameter 26 "E") is split, never taxed twice.
    [[nodiscard]] IntlInvoiceFigures invoiceFigures(const columns::RecordValues& job) const;

    /// Parameter n (1-based); empty beyond those given.
    [[nodiscard]] QString parameter(int position) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    QStringList m_parameters;
};

}  // namespace nor::transport
