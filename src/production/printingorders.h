#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::production {

/// @brief Print orders of a printing house (`MAATBAA`): the customer and an
/// intermediary copied from their account cards, the print's features and
/// money figures as typed. An order posts nothing.
class PrintingOrders {
public:
    static const QString kSaved;  ///< "KAYIT BAŞARIYLA KAYDEDİLDİ"

    PrintingOrders(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& orders();
    [[nodiscard]] static QStringList paymentTypes();

    /// The company's orders, newest first; with `ownOnly` only the user's;
    /// with `customer` only that customer's, oldest first.
    [[nodiscard]] columns::ListStatement list(bool ownOnly, const QString& customer = {}) const;
    /// A new order with its key drawn and the key as its number (not stored yet).
    [[nodiscard]] columns::RecordValues newOrder(const QDateTime& now = QDateTime::currentDateTime()) const;
    [[nodiscard]] std::optional<columns::RecordValues> order(qint64 key) const;

    /// The customer (or the intermediary) picked: code, title and telephone
    /// ("tel1-cep"), for the customer also the address (address, district,
    /// province), tax office and number and the representative. False when
    /// the card is not the company's.
    [[nodiscard]] bool takeAccount(columns::RecordValues& order, qint64 firmaKodu, bool intermediary) const;

    /// Checks and writes the order.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues order,
                                            const QDateTime& now = QDateTime::currentDateTime());
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::production
