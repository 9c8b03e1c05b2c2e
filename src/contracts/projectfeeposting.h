#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief The drawing fee of a contract's project: one "PRJ" credit to the
/// firm that drew it, linked to the contract. The firm is the account whose
/// title the firm box holds (the one picked while the box still shows it); posting again, under the same or a new
/// project number, replaces the contract's earlier "PRJ" row in one unit of work.
class ProjectFeePosting {
public:
    static const QString kDocumentKind;        ///< "PRJ"
    static const QString kNoNumber;            ///< "Proje No Boş Olamaz."
    static const QString kNoDate;              ///< "Proje Cizim Tarihi Boş Olamaz."
    static const QString kNoFirm;              ///< "Proje Cizen Firma Boş Olamaz."
    static const QString kNoFee;               ///< "Proje Tutarı Boş Olamaz."
    static const QString kFirmUnknown;         ///< "Proje Cizen Firma Caride Bulunamadı. …"
    static const QString kFirmHint;            ///< "Firma Adı En Fazla 20 Karekter Olmalı."
    static const QString kPickCaption;         ///< "PROJEYİ CİZEN FİRMA ARAMA"
    static constexpr int kFirmBoxLength = 20;  ///< the firm box holds this many characters of a title

    ProjectFeePosting(Database& db, shell::LoginContext ctx);

    /// Posts the fee of the contract as the pages show it (`contract.key` stored).
    /// `firmCode` is the firm picked, which counts only while `PROJEACIKLAMA` still holds its
    /// title as picked; otherwise (or empty) the firm is the one whose title `PROJEACIKLAMA` holds.
    /// Done with "Proje Tutarı … Firmasının Carisine Alacak Olarak İşlendi.".
    [[nodiscard]] shell::RecordOutcome post(const columns::RecordValues& contract, const QString& firmCode,
                                            const QDate& today = QDate::currentDate());

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
