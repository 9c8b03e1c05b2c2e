/*
 * Translates between the enum values and the words stored in the ledger. Source kinds go both ways
 * through one table, and directionFromText() compares with what directionText() returns, so
 * reading and writing use the same spelling.
 */
#include "stockvocabulary.h"

#include <array>
#include <utility>

namespace nor::stock {
namespace {

const std::array<std::pair<SourceKind, const char*>, 7> kKinds{{
    {SourceKind::Invoice, "FATURA"},
    {SourceKind::DeliveryNote, "İRSALİYE"},
    {SourceKind::Production, "ÜRETİM"},
    {SourceKind::Subcontract, "FASON"},
    {SourceKind::CarriedOver, "DEVİR"},
    {SourceKind::WarehouseTransfer, "DEPO VİRMAN"},
    {SourceKind::Opening, "ACILIŞ"},
}};

}  // namespace

QString directionText(Direction direction)
{
    return direction == Direction::In ? QStringLiteral("GİRİŞ") : QStringLiteral("ÇIKIŞ");
}

std::optional<Direction> directionFromText(const QString& text)
{
    if (text == directionText(Direction::In)) return Direction::In;
    if (text == directionText(Direction::Out)) return Direction::Out;
    return std::nullopt;
}

QString sourceKindText(SourceKind kind)
{
    for (const auto& [k, text] : kKinds)
        if (k == kind) return QString::fromUtf8(text);
    // A kind without a table row gives a null string.
    return {};
}

std::optional<SourceKind> sourceKindFromText(const QString& text)
{
    // The match is exact: "FATURA" gives Invoice, while "Fatura" gives no kind.
    for (const auto& [k, t] : kKinds)
        if (text == QString::fromUtf8(t)) return k;
    return std::nullopt;
}

QStringList sourceKindTexts()
{
    // The texts come out in table order, "FATURA" first and "ACILIŞ" last.
    QStringList out;
    for (const auto& entry : kKinds) out << QString::fromUtf8(entry.second);
    return out;
}

}  // namespace nor::stock
