/*
 * Translates between the ledger's enums and the words stored for them. Movement kinds and document
 * kinds each have one table that serves both directions, so a word cannot be written one way and
 * read another. Lookups compare exactly; a value without an entry gives an empty string in one
 * direction and nullopt in the other. Balance sides use switches instead, and the way back from a
 * letter goes through the forward function.
 */
#include "ledgervocabulary.h"

#include <array>
#include <utility>

namespace nor::accounts {
namespace {

// A local static is built on the first call, so initialisers in other sources can use it too. The
// size must equal the number of entries: a spare slot would hold Fatura with an empty text, and an
// empty word would then be read as Fatura.
const std::array<std::pair<MovementKind, QString>, 8>& movementKinds()
{
    static const std::array<std::pair<MovementKind, QString>, 8> kinds{{
        {MovementKind::Fatura, QStringLiteral("Fatura")},
        {MovementKind::Nakit, QStringLiteral("Nakit")},
        {MovementKind::Havale, QStringLiteral("Havale")},
        {MovementKind::Cek, QStringLiteral("Çek")},
        {MovementKind::Senet, QStringLiteral("Senet")},
        {MovementKind::CHareket, QStringLiteral("C.Hareket")},
        {MovementKind::Devir, QStringLiteral("DEVİR")},
        {MovementKind::Virman, QStringLiteral("VİRMAN")},
    }};
    return kinds;
}

// Entries stand in the order of the enum because documentKindCodes hands them out as they lie
// here.
const std::array<std::pair<DocumentKind, QString>, 24>& documentKinds()
{
    static const std::array<std::pair<DocumentKind, QString>, 24> kinds{{
        {DocumentKind::Invoice, QStringLiteral("FTR")},        {DocumentKind::DeliveryNote, QStringLiteral("IRSLY")},
        {DocumentKind::Order, QStringLiteral("SİP")},          {DocumentKind::CashVoucher, QStringLiteral("KASA")},
        {DocumentKind::BankVoucher, QStringLiteral("BANKA")},  {DocumentKind::Cheque, QStringLiteral("CEK")},
        {DocumentKind::PromissoryNote, QStringLiteral("SNT")}, {DocumentKind::PaymentPlan, QStringLiteral("OPLN")},
        {DocumentKind::Transfer, QStringLiteral("VRMN")},      {DocumentKind::AccountCard, QStringLiteral("CH")},
        {DocumentKind::RoadTransport, QStringLiteral("NAK")},  {DocumentKind::AirCargo, QStringLiteral("HAVA")},
        {DocumentKind::Customs, QStringLiteral("GMR")},        {DocumentKind::VehicleExpense, QStringLiteral("MRSF")},
        {DocumentKind::Expense, QStringLiteral("MSRF")},       {DocumentKind::ProgressPayment, QStringLiteral("HKDS")},
        {DocumentKind::Project, QStringLiteral("PRJ")},        {DocumentKind::Contract, QStringLiteral("SZLSM")},
        {DocumentKind::Translation, QStringLiteral("TRCM")},   {DocumentKind::WorkOrder, QStringLiteral("İSPRG")},
        {DocumentKind::Hotel, QStringLiteral("OTEL")},         {DocumentKind::RealEstate, QStringLiteral("EMLAK")},
        {DocumentKind::Subcontract, QStringLiteral("FASON")},  {DocumentKind::DyeHouse, QStringLiteral("Bhane")},
    }};
    return kinds;
}

}  // namespace

QString movementKindText(MovementKind kind)
{
    for (const auto& [k, text] : movementKinds())
        if (k == kind) return text;
    return {};
}

// The variants "DEVIR" and "VIRMAN" are not in the table and give nullopt, though
// isManualMovementKind accepts them; test for a manual row with that function, not through the
// enum.
std::optional<MovementKind> movementKindFromText(const QString& text)
{
    for (const auto& [k, t] : movementKinds())
        if (t == text) return k;
    return std::nullopt;
}

// The text is not trimmed here, so "C.Hareket" followed by a blank is not manual.
bool isManualMovementKind(const QString& text)
{
    return text == movementKindText(MovementKind::Devir) || text == movementKindText(MovementKind::CHareket) ||
           text == movementKindText(MovementKind::Virman) || text == QLatin1String("DEVIR") ||
           text == QLatin1String("VIRMAN");
}

QString documentKindCode(DocumentKind kind)
{
    for (const auto& [k, code] : documentKinds())
        if (k == kind) return code;
    return {};
}

std::optional<DocumentKind> documentKindFromCode(const QString& code)
{
    for (const auto& [k, c] : documentKinds())
        if (c == code) return k;
    return std::nullopt;
}

QStringList documentKindCodes()
{
    QStringList codes;
    for (const auto& entry : documentKinds()) codes << entry.second;
    return codes;
}

// No separator is added, because the prefixes carry their own dash: "-" and 45 give "-45".
QString prefixedNumber(const QString& prefix, qint64 key)
{
    return prefix + QString::number(key);
}

QString balanceSideLetter(BalanceSide side)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a side is added.
    switch (side) {
        case BalanceSide::Debit:
            return QStringLiteral("B");
        case BalanceSide::Credit:
            return QStringLiteral("A");
        case BalanceSide::Zero:
            return QStringLiteral("S");
    }
    return {};
}

QString balanceSideWord(BalanceSide side)
{
    switch (side) {
        case BalanceSide::Debit:
            return QStringLiteral("Borc");
        case BalanceSide::Credit:
            return QStringLiteral("Alacak");
        case BalanceSide::Zero:
            return QStringLiteral("Sıfır");
    }
    return {};
}

std::optional<BalanceSide> balanceSideFromLetter(const QString& letter)
{
    // Only the stored letters are recognised: "A" gives Credit, while "a" or the word "Alacak"
    // gives nullopt.
    for (BalanceSide side : {BalanceSide::Debit, BalanceSide::Credit, BalanceSide::Zero})
        if (balanceSideLetter(side) == letter) return side;
    return std::nullopt;
}

}  // namespace nor::accounts
