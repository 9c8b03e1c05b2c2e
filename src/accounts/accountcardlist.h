#pragma once

#include "accountcard.h"

#include <QString>
#include <QVariantHash>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// A select for a window's dataset: the statement and its parameters.
struct ListStatement {
    QString sql;
    QVariantHash params;
};

/// @brief The selects of the account card window: the card list, one card,
/// the card's movements. The list never carries the card's web password:
/// it selects every column but `SIFRE` and a flag `SIFRE_VAR` (1 when a
/// password is kept) in its place.
class AccountCardList {
public:
    /// Flag column standing in for `SIFRE`.
    static const QString kPasswordSetField;

    /// The company's cards as the window lists them: only the user's own
    /// when the own-records right says so, only today's when parameter 40
    /// is "E", without staff cards when parameter 46 is "E", in the order of
    /// parameters 42 and 43.
    [[nodiscard]] static ListStatement cards(const CardContext& ctx);
    /// The quick search: the list's cards whose title starts with the typed
    /// text in capitals (Turkish rules), at most 100; an empty text is the list itself.
    [[nodiscard]] static ListStatement quickSearch(const CardContext& ctx, const QString& typed);
    /// "Tüm Cari Kartları Kilitle": every card of the company that is not locked yet; the cards locked.
    static int lockAll(Database& db, Transaction& tr, const QString& company);

    /// How the list marks a card: by its side (`DURUM` "B", "A", "S") while
    /// the current card has a side, and a card with unpaid documents.
    enum class Mark { None, Debtor, Creditor, Settled, Unpaid };
    [[nodiscard]] static Mark durumMark(const QString& durum, const QString& currentDurum);
    [[nodiscard]] static Mark unpaidMark(double odenmemisEvrakTutari);

    /// The one card of the company with this key (the list after "Firma Ara"
    /// when it is not loaded); staff cards are left out as in the list.
    [[nodiscard]] static ListStatement card(const CardContext& ctx, qint64 firmaKodu);
    /// The account's ledger rows in ledger order.
    [[nodiscard]] static ListStatement movements(const CardContext& ctx, const QString& carikod);
    /// The movement view is allowed: `OZELYETKI1`, and for a staff card also `OZELYETKI2`.
    [[nodiscard]] static bool mayViewMovements(const CardContext& ctx, const QString& kayitturu);

    /// The account's special sale conditions ("Fiyat Listesi") by key.
    [[nodiscard]] static ListStatement priceList(const CardContext& ctx, const QString& carikod);
    /// The price-list page is filled: `OZELYETKI1` and `OZELYETKI2`.
    [[nodiscard]] static bool mayViewPriceList(const CardContext& ctx);

    /// The caption of the window: at show, and with the current card's title.
    [[nodiscard]] static QString caption(const QString& company);
    [[nodiscard]] static QString caption(const QString& company, const QString& title);

    /// The columns the list selects.
    [[nodiscard]] static QString selectColumns();
};

}  // namespace nor::accounts
