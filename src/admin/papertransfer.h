#pragma once

#include "accounttransfer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// The filters of the papers to carry over; an empty one adds no condition.
struct PaperTransferFilter {
    QString source;                  ///< the source company, required
    QString accountFrom, accountTo;  ///< GIRISCARIKODU range
    QDate dateFrom, dateTo;          ///< TARIHI range
    QString currency, type, state, exitKind;
    bool withoutExit = false, withExit = false, collected = false, notCollected = false;
    QString order;  ///< a column of the sort list; empty: none
};

struct PaperTransferOptions {
    QString target;
    QString carryAccount, carryTitle;  ///< the target's account the papers are received from; both or none
    bool numberFromKey = false;        ///< the source's record number becomes the paper's number
    bool replaceTarget = true;         ///< "Hedef Şirketteki Tüm Kayıtları Sil"
};

/// @brief "Devir İşlemleri", pages "Senet" and "Cek": copies promissory
/// notes or cheques of one company into another, state and amounts kept,
/// marked "DEVİR", optionally received from one carry-over account of the
/// target. The run is one unit of work; no account, cash or bank row is written.
class PaperTransfer {
public:
    enum class Kind { Note, Cheque };

    PaperTransfer(Database& db, Transaction& tr, Kind kind);

    [[nodiscard]] static QString nothingText(Kind kind);
    [[nodiscard]] static QString question(Kind kind);
    [[nodiscard]] static QString targetHasRows(Kind kind);
    [[nodiscard]] static QString doneText(Kind kind);
    [[nodiscard]] static QStringList orderColumns(Kind kind);

    [[nodiscard]] static QString previewSql(Kind kind, const PaperTransferFilter& filter);
    [[nodiscard]] static QVariantHash previewParams(Kind kind, const PaperTransferFilter& filter);
    [[nodiscard]] qint64 targetRows(const QString& target);

    TransferOutcome run(const PaperTransferFilter& filter, const PaperTransferOptions& options);

private:
    Database& m_db;
    Transaction& m_tr;
    Kind m_kind;
};

}  // namespace nor::admin
