#pragma once

#include "logincontext.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// A card field the summary shows.
struct SummaryField {
    QString name;       ///< `FIRMALAR` column
    QString caption;    ///< label beside the box
    bool memo = false;  ///< several lines
};

/// @brief The rules of the account summary `Tfrm_firmabilgisi`: the card
/// data of one account of the current company, read only, without balances
/// or the card's password, and whether the card is more than a year old.
class AccountSummary {
public:
    AccountSummary(Database& db, Transaction& tr, shell::LoginContext ctx);
    ~AccountSummary();
    AccountSummary(const AccountSummary&) = delete;
    AccountSummary& operator=(const AccountSummary&) = delete;

    /// Reads the card with this code (`firmabilgisi_carikod`); when several
    /// cards share it, the one with the lowest `FIRMA_KODU`. An empty code
    /// shows no card. True when a card was found.
    bool open(const QString& carikod);
    void close();

    [[nodiscard]] Dataset& t_firmalar() { return *m_card; }
    [[nodiscard]] bool found() const;
    /// The found card's value of a shown field, as a box shows it.
    [[nodiscard]] QString text(const QString& field) const;

    /// "::  1 Yılı Geçmiş   ::" is shown: a card was found and was
    /// registered more than 364 days before `today`.
    [[nodiscard]] bool showsAgeFlag(const QDate& today) const;
    /// A card without a registration date counts as older than a year.
    [[nodiscard]] static bool registeredOverAYearAgo(const QVariant& kayitTarihi, const QDate& today);

    /// The boxes of the window, in order.
    [[nodiscard]] static const QList<SummaryField>& shownFields();

private:
    std::unique_ptr<Dataset> m_card;
    shell::LoginContext m_ctx;
};

}  // namespace nor::accounts
