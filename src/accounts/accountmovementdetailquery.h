#pragma once

#include "postingrow.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// @brief The rules of the movement detail window `Tfrm_cari_detay`: one
/// account's `CARI_HAREKET` rows in date and key order, and the totals of
/// its own currency as the account card's status bar shows them.
class AccountMovementDetailQuery {
public:
    AccountMovementDetailQuery(Database& db, Transaction& tr);
    ~AccountMovementDetailQuery();
    AccountMovementDetailQuery(const AccountMovementDetailQuery&) = delete;
    AccountMovementDetailQuery& operator=(const AccountMovementDetailQuery&) = delete;

    [[nodiscard]] Dataset& qry_cari_hareket() { return *m_list; }

    /// Lists the account's movements and sums them in `currency` (the
    /// card's `HESAPPARABIRIMI`; blank: "TL").
    void open(const AccountRef& account, const QString& currency);
    void close();

    /// "C.Kodu: …", "T.Borc: …", "T.Alacak: …", "Bakiye: …", the side word
    /// and "K.Sayısı: …", the number of the account's movements in that currency.
    [[nodiscard]] const QStringList& statusPanels() const { return m_panels; }

private:
    Database& m_db;
    Transaction& m_tr;
    std::unique_ptr<Dataset> m_list;
    QStringList m_panels;
};

}  // namespace nor::accounts
