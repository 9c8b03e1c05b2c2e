#pragma once

#include "accounttransfer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// The filters of the contracts to carry over; an empty one adds no condition.
struct ContractTransferFilter {
    QString source;  ///< the source company
    QString accountFrom, accountTo;
    QString keyFrom, keyTo;     ///< "Kayıt No" range, as typed
    QString result;             ///< "Sonuc"
    bool otherResults = false;  ///< "Farklı Olanlar": every result but the chosen one
    QString order;              ///< a column of orderColumns(); empty: none
};

struct ContractTransferOptions {
    QString target;
    bool replaceTarget = true;  ///< "Hedef Şirketteki Tüm Kayıtları Sil"
    bool closeLedger = true;    ///< "C.H Atmayı Kapat": the copies post nothing to the account ledger
};

/// What a contract run did: the copies written and, when a contract could
/// not be copied, where the run stopped (the row to resume at).
struct ContractTransferOutcome {
    TransferOutcome outcome;
    int stoppedAt = -1;  ///< preview row of the contract that failed; -1 when the run went through
    QString error;       ///< the database's message for it
};

/// @brief "Devir İşlemleri", page "Diğer" / "Sözleşme": copies installation
/// contracts of one company into another with a fixed set of columns; the
/// others stay empty. Each contract is copied as one unit of work, so a run
/// that stops keeps the contracts before it and can resume at the one that
/// failed ("Kalan Yerden Başla").
class ContractTransfer {
public:
    static const QString kQuestion;          ///< "SOZLESME Kartları Transfer Etmek İstiyormusunuz ? "
    static const QString kNothing;           ///< "Transfer Edilecek SOZLESME Kartı Yok "
    static const QStringList kResults;       ///< the "Sonuc" list
    static const QStringList kOrderColumns;  ///< the "Sıralama" list

    [[nodiscard]] static QString previewSql(const ContractTransferFilter& filter);
    [[nodiscard]] static QVariantHash previewParams(const ContractTransferFilter& filter);

    ContractTransfer(Database& db, Transaction& tr);

    /// Copies the previewed contracts `keys` (in preview order) from row
    /// `start` on; checks first, in the window's order.
    ContractTransferOutcome run(const QString& source, const QList<qint64>& keys, int start,
                                const ContractTransferOptions& options);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::admin
