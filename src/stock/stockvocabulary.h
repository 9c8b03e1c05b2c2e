#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// @brief The words stored in the stock ledger (`STOKHAREKETI`). Stored values
/// are compared exactly, Turkish capitals included, so every writer takes
/// them from here.
namespace nor::stock {

/// `ISLEMTURU`: which way the quantity went.
enum class Direction {
    In,   ///< "GİRİŞ": fills `GIRISMIKTAR`, `GIRISIBIRIMFIYAT`, `GIRISTUTAR`
    Out,  ///< "ÇIKIŞ": fills `CIKISMIKTAR`, `CIKISBIRIMFIYAT`, `CIKISTUTAR`
};

[[nodiscard]] QString directionText(Direction direction);
[[nodiscard]] std::optional<Direction> directionFromText(const QString& text);

/// `ISLEMCINSI`: what wrote a row, the kind part of a document's link.
enum class SourceKind {
    Invoice,            ///< "FATURA" (also transport, hotel, work-order invoicing and the quick sale)
    DeliveryNote,       ///< "İRSALİYE"
    Production,         ///< "ÜRETİM"
    Subcontract,        ///< "FASON"
    CarriedOver,        ///< "DEVİR": opening rows entered by hand, no account needed
    WarehouseTransfer,  ///< "DEPO VİRMAN"
    Opening,            ///< "ACILIŞ"
};

[[nodiscard]] QString sourceKindText(SourceKind kind);
[[nodiscard]] std::optional<SourceKind> sourceKindFromText(const QString& text);
[[nodiscard]] QStringList sourceKindTexts();

}  // namespace nor::stock
