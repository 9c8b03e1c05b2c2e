#pragma once

#include <QString>

#include <random>

namespace nor::bench {

/// @brief Names, places and texts for generated cards and rows, drawn from
/// Turkish word lists that hold every Turkish letter in both cases (ç ğ ı
/// ö ş ü i, Ç Ğ I İ Ö Ş Ü). Titles and stock names are upper case, as
/// such cards are usually kept; people's names and descriptions are mixed
/// case. Every draw comes from the caller's generator, so a seed gives the
/// same database every time.
class TurkishNames {
public:
    using Random = std::mt19937_64;

    /// An account title, at most 60 characters: "ÖZTÜRK GIDA SAN. VE TİC. LTD. ŞTİ.".
    [[nodiscard]] static QString accountTitle(Random& r);
    /// A person, at most 25 characters: "Çağrı Işıkoğlu".
    [[nodiscard]] static QString person(Random& r);
    [[nodiscard]] static QString city(Random& r);
    [[nodiscard]] static QString district(Random& r);
    [[nodiscard]] static QString street(Random& r);
    [[nodiscard]] static QString taxOffice(Random& r);
    /// A stock name, at most 50 characters: "ŞEKER KÜP 1 KG".
    [[nodiscard]] static QString stockName(Random& r);
    [[nodiscard]] static QString brand(Random& r);
    [[nodiscard]] static QString stockGroup(Random& r);
    [[nodiscard]] static QString unit(Random& r);
    /// The text of a manual ledger row: "Masraf yansıtması".
    [[nodiscard]] static QString ledgerText(Random& r);
    /// A company of the database: its title.
    [[nodiscard]] static QString companyTitle(int index);

    /// A number in [0, n).
    [[nodiscard]] static int below(Random& r, int n);
    /// An amount in TL with kuruş, spread like real invoices and vouchers:
    /// most a few hundred, some tens of thousands (log-normal around `median`).
    [[nodiscard]] static double amount(Random& r, double median, double spread);
};

}  // namespace nor::bench
