#pragma once

#include "invoiceline.h"
#include "reportquery.h"

#include <QList>
#include <QString>

namespace nor::invoicing {
class InvoiceWindowController;
}

/// @brief Transport jobs (`NAKLIYE`) turned into lines of the invoice open
/// for entry in the invoice window ("Nakliye Kayıt Aktarma").
namespace nor::transport {

/// The columns of one listed job that its invoice line is made of.
struct TransportJob {
    qint64 KAYITNO = 0;
    QString POZISYONNO;
    QString MALINKODU;
    QString MALINCINSI;
    QString STOKKODU;  ///< the job's invoice stock code, the line's code when the goods have none
    QString STOKADI;
    QString PLAKASI;
    QString ISNO;
    QString ARACCINSI;
    QString MODEL;
    QString SEFERNO;
    QString YUKLEMESEHIR;
    QString BOSALTMASEHIR;
    QString GUZARGAH;
    QString NAKLIYEMIKTARBIRIMI;
    QString PARABIRIMI;
    QString MUSTERICARIUNVAN;
    double NAKLIYEMMIKTARI = 0.0;
    double ALICIMIKTARI = 0.0;
    double ALINANLTBIRIMFIYATI = 0.0;
    double NAKLIYEBIRIMFIYATI = 0.0;
    double MUSTERINAKLIYETUTARI = 0.0;
    double KDVORANI = 0.0;
    double SOFORBIRIMFIYAT = 0.0;
    double SOFORNAKLIYETUTARI = 0.0;
};

/// One row of the group summary (its `MALINKODU` the goods code, else the
/// jobs' invoice stock code): the listed jobs of one receiver, material,
/// unloading address, unit price, quantity unit, VAT rate and currency (jobs
/// of different units, rates or currencies never add up into one line).
struct TransportGroup {
    QString ALICI;
    QString MALINKODU;
    QString MALINCINSI;
    QString BOSALTMA;
    qint64 SEFERADETI = 0;
    double TOPLAMTONAJ = 0.0;
    double NAKLIYEBIRIMFIYATI = 0.0;
    QString NAKLIYEMIKTARBIRIMI;
    double KDVORANI = 0.0;
    QString PARABIRIMI;
    QList<qint64> jobs;  ///< the group's job keys, ascending
};

/// The criteria panel, job grid and sort list of the transfer window.
[[nodiscard]] shell::ReportDefinition transportTransferDefinition();

/// @brief The job list of the transfer window over its criteria, and the
/// group summary over the same condition. Both read the jobs of the last
/// listing; before any listing there are none.
class TransportTransferQuery : public shell::ReportQuery {
public:
    TransportTransferQuery(Database& db, Transaction& tr, shell::LoginContext ctx);

    columns::ListStatement listele(const shell::CriteriaValues& values) override;
    [[nodiscard]] bool listed() const { return m_listed; }
    /// The group summary of the last listing (the job keys of a group in `KAYITNOLAR`).
    [[nodiscard]] columns::ListStatement groupSummary() const;
    /// The listed jobs, in list order.
    [[nodiscard]] QList<TransportJob> listedJobs();
    /// The group summary's rows, in its order.
    [[nodiscard]] QList<TransportGroup> listedGroups();

private:
    bool m_listed = false;
};

/// How "AKTAR" writes the lines.
struct TransferChoice {
    bool grouped = false;        ///< "Nakliyeleri Gruplayarak İşle": one line per group
    bool international = false;  ///< "Uluslararası Nakliyat": a job line is 1 at the job's total
};

/// A job's line: the columns the job gives (the invoice's header, user and
/// day come with the new line).
void fillJobLine(invoicing::InvoiceLine& line, const TransportJob& job, bool international);
/// A group's line.
void fillGroupLine(invoicing::InvoiceLine& line, const TransportGroup& group);

/// "AKTAR": the listed jobs (or their groups) become lines of the invoice
/// open for entry, each line carrying the keys of its jobs, and the
/// invoice's special code becomes the first job's position number. Jobs
/// a line of the invoice already carries are left out. The jobs themselves
/// change only with the invoice's save (InvoicedJobs). Nothing happens
/// unless the invoice is open for entry. Returns the number of lines added.
int transferJobs(invoicing::InvoiceWindowController& invoice, const QList<TransportJob>& jobs,
                 const QList<TransportGroup>& groups, const TransferChoice& choice);

}  // namespace nor::transport
