/*
 * Checks and changes the two manager codes in the settings file and remembers in memory which one
 * was entered right. StockManagerCodes holds only the file's path and passes key and default hash
 * to shell::ManagerCode on each call; ManagerCodeState::enter() asks it and keeps the answer in
 * one flag per code. Whatever is not SerialDeletion is treated as the ledger code, so a further
 * Code value needs a branch in each method that chooses.
 */
#include "stockmanagercodes.h"

#include "managercode.h"

#include "connectionsettings.h"
#include "messages.h"

namespace nor::stock {
namespace {

// The codes the program always had, so that existing installations keep
// their doors; only their hashes are kept here.
const QString kSerialDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$bLoa2OkBgiZpCtslMsyWEg==$9R55MJ2+tPirxak5hcBZe9EFwyghXhT2EX4a0bCun88=");
const QString kLedgerDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$8LH4B9eJy1yOFiWAH2Qn+g==$wMITsoRp9X31Kfw0mab0n7w+2ptT1ks4jVTgFfL/QHM=");

}  // namespace

const QString StockManagerCodes::kInputCaption = QStringLiteral("Yönetici Kodu Girin");
const QString StockManagerCodes::kInputPrompt = kInputLabel;
const QString StockManagerCodes::kInputPreset = QStringLiteral("######");
const QString StockManagerCodes::kWrongCode = QStringLiteral("Yönetici Kodunu Yanlış Girdiniz");

StockManagerCodes::StockManagerCodes(const QString& programFolder)
    : m_file(shell::ConnectionSettings::iniPath(programFolder))
{}

QString StockManagerCodes::settingKey(Code code)
{
    return code == Code::SerialDeletion ? QStringLiteral("Stok/SeriNoYoneticiKodu")
                                        : QStringLiteral("Stok/StokYoneticiKodu");
}

bool StockManagerCodes::verify(Code code, const QString& typed) const
{
    return shell::ManagerCode(m_file, settingKey(code),
                              code == Code::SerialDeletion ? kSerialDefaultHash : kLedgerDefaultHash)
        .verify(typed);
}

// Must use the same key as verify(), or the new code would not be found.
void StockManagerCodes::setCode(Code code, const QString& value) const
{
    shell::ManagerCode(m_file, settingKey(code), code == Code::SerialDeletion ? kSerialDefaultHash : kLedgerDefaultHash)
        .setCode(value);
}

// enter() and isUnlocked() know nothing of rights, so a window has to ask this separately.
bool StockManagerCodes::opensWithoutCode(const shell::Rights& rights)
{
    return rights.has(shell::Right::TAMYETKI);
}

bool ManagerCodeState::enter(const StockManagerCodes& codes, StockManagerCodes::Code code, const QString& typed)
{
    // The result is stored either way: a wrong serial code clears m_serial and leaves m_ledger as
    // it was.
    const bool right = codes.verify(code, typed);
    (code == StockManagerCodes::Code::SerialDeletion ? m_serial : m_ledger) = right;
    return right;
}

bool ManagerCodeState::isUnlocked(StockManagerCodes::Code code) const
{
    return code == StockManagerCodes::Code::SerialDeletion ? m_serial : m_ledger;
}

void ManagerCodeState::lock(StockManagerCodes::Code code)
{
    (code == StockManagerCodes::Code::SerialDeletion ? m_serial : m_ledger) = false;
}

}  // namespace nor::stock
