#pragma once

#include "frameparameters.h"
#include "jobposting.h"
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

/// @brief The domestic transport jobs (`NAKLIYE`) as the job window keeps
/// them: the company's list and its filters, a new job's values under the
/// window parameters, the save with every posting of the job in one unit
/// of work, the copy, the removal and the driver's remainder settlement.
/// Values bound; columns, orders and filters from fixed lists.
class JobBook {
public:
    static const QString kModule;       ///< "nakliye"
    static const QString kSaved;        ///< "KAYIT BAŞARIYLA KAYDEDİLDİ"
    static const QString kNoJobNumber;  ///< "İş no Boş Olamaz"
    static const QString kNoSender;     ///< "Müşteri Boş Olamaz"
    static const QString kCopied;       ///< "Kaydın Kopyası Oluşturuldu."
    static const QString kSettled;      ///< "Bakiye Kapama İşlemi Başarıyla Gerçekleştirildi"
    static const QString kWaiting;      ///< "BEKLEMEDE"
    static const QString kFinished;     ///< "TAMAMLANDI"

    /// The window's 29 parameters ("nakliye"), in position order.
    [[nodiscard]] static QList<shell::ParameterDef> parameterDefinitions();

    /// The window's parameters by position (1-based), as the frame read them.
    JobBook(Database& db, shell::LoginContext ctx, shell::Rights rights, QStringList parameters = {});

    [[nodiscard]] static const columns::TableRecords& records();

    /// Which jobs a list shows.
    enum class Filter { All, Waiting, Finished, Sender, Receiver, Driver, Plate, Day };
    /// The company's jobs: all newest first, the waiting ones by dispatch
    /// date, the finished by delivery date, one party's or plate's jobs by
    /// dispatch date (`value` the code or plate), one day's by key (`value`
    /// "BASLAMATARIHI" or "VADETARIHI", `day` the day).
    [[nodiscard]] columns::ListStatement list(Filter filter = Filter::All, const QString& value = {},
                                              const QDate& day = {}) const;
    /// The company's jobs sorted by one of the job's columns (a grid title clicked); none for another name.
    [[nodiscard]] std::optional<columns::ListStatement> sortedList(const QString& column) const;

    /// The next job key (a cancelled new job keeps its key used).
    [[nodiscard]] qint64 nextKey() const;
    /// A new job's values under `key`: today's dates, the zeros, the
    /// defaults and the window parameters that replace them, and the
    /// delivery-note number (the company's job count plus parameter 21).
    [[nodiscard]] columns::RecordValues newRecord(qint64 key, const QDate& today = QDate::currentDate()) const;

    /// The checks (a new job needs a job number and a sender), the row, and
    /// every posting of the job, in one unit of work.
    [[nodiscard]] shell::RecordOutcome save(const columns::RecordValues& job, bool isNew,
                                            const QDate& today = QDate::currentDate());
    /// A new job with every value of the job `key` but its key and job
    /// number (the new key's), not posted until it is saved.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key);
    /// The job and every row it posted, in one unit of work.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key, const QDate& today = QDate::currentDate());
    /// "Şöför Kalan Tutarı Öde-Kapat": the driver's remainder paid from the
    /// cash box (a cash row and the driver's debit, linked to each other and
    /// kept by later saves of the job), the remainder set to 0.
    [[nodiscard]] shell::RecordOutcome settleDriver(qint64 key, const QDate& today = QDate::currentDate());
    /// The cash box the user chose for the job's cash rows (save, settleDriver).
    /// None chosen, they take the box the job's rows already name, else the
    /// default box; without either a command that pays cash is refused with
    /// CashBoxes::kChooseBox at "KASAADI".
    void setCashBox(const cashbank::BoxChoice& box) { m_box = box; }

    /// The job of that key of the company; key 0 when there is none.
    [[nodiscard]] columns::RecordValues read(qint64 key) const;

    [[nodiscard]] JobPostingContext postingContext(const QDate& today) const;
    [[nodiscard]] JobPostingSwitches postingSwitches() const;
    /// Parameter n (1-based); empty beyond those given.
    [[nodiscard]] QString parameter(int position) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
    QStringList m_parameters;
    cashbank::BoxChoice m_box;
};

}  // namespace nor::transport
