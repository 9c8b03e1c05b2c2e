#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "rights.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief Construction sites and projects (`SANTIYELER`) of the current
/// company: the list the card window opens, a new card's values, the checks
/// and the save, and the delete. A card's number (`PROJENO`) is what the
/// site movements, progress payments and project stock rows refer to, so it
/// is required, unique in the company, and kept while such rows exist.
/// Every write is one unit of work; values bound.
class SiteBook {
public:
    static const QString kNumberUsed;     ///< "Aynı Proje Numarasını Veremessiniz"
    static const QString kNoNumber;       ///< "Proje No Boş Olamaz"
    static const QString kNoOwner;        ///< "Firma Adı Boş Olamaz"
    static const QString kNoResponsible;  ///< " Proje Sorumlusu Boş Olamaz" (with its leading blank)
    static const QString kNoName;         ///< "Proje Adı Boş Olamaz"
    static const QString kHasRows;        ///< renumbering a site that has rows
    static const QString kRemoveHasRows;  ///< removing a site that has rows
    static const QString kGone;           ///< the card is no longer stored

    SiteBook(Database& db, shell::LoginContext ctx, shell::Rights rights);

    [[nodiscard]] static const columns::TableRecords& records();

    /// The company's cards in key order; under `KENDIKAYDINIGOR` without
    /// `TAMYETKI` only the user's own.
    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] qint64 nextKey() const;
    /// A new card: the company, its key as the proposed number, "TL", no
    /// price, the user and the day.
    [[nodiscard]] columns::RecordValues newSite(qint64 key, const QDate& today = QDate::currentDate()) const;

    /// The checks of a new card, in order: number given and free in the
    /// company, owner's title, person in charge, name.
    [[nodiscard]] shell::RecordOutcome checkNew(const columns::RecordValues& row) const;
    /// Stores the card. A changed card keeps a number (required, free in the
    /// company) and may take another only while no row refers to the old one.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues row, bool isNew);
    /// Deletes the card; refused while rows refer to its number.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

    /// True when site movements, progress payments or project stock rows of
    /// the company refer to the number.
    [[nodiscard]] bool hasRows(const QString& number) const;

private:
    [[nodiscard]] bool numberTaken(const QString& number, qint64 exceptKey) const;
    [[nodiscard]] QString storedNumber(qint64 key) const;

    Database& m_db;
    shell::LoginContext m_ctx;
    shell::Rights m_rights;
};

}  // namespace nor::contracts
