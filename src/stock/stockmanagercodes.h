#pragma once

#include "rights.h"

#include <QString>

namespace nor::stock {

/// @brief The manager codes of the stock windows: the serial-number window's
/// code that unlocks deleting serial rows, and the stock card's code that
/// unlocks deleting ledger rows.
///
/// Each code is a setting of the program folder's "norelsa.ini" (section
/// "Stok"), kept only as a salted hash; until an administrator sets another,
/// the installation's historic code opens. A user with full rights
/// (`TAMYETKI`) on the window's module passes without a code. A code entered
/// right stays valid while the program runs (see ManagerCodeState).
class StockManagerCodes {
public:
    enum class Code {
        SerialDeletion,  ///< "Stok/SeriNoYoneticiKodu": the serial-number window
        LedgerDeletion,  ///< "Stok/StokYoneticiKodu": the stock card's ledger rows
    };

    static const QString kInputCaption;  ///< "Yönetici Kodu Girin"
    static const QString kInputPrompt;   ///< kInputLabel, "Giriniz :"
    static const QString kInputPreset;   ///< "######"
    static const QString kWrongCode;     ///< "Yönetici Kodunu Yanlış Girdiniz"

    /// The settings file the codes are kept in: "norelsa.ini" of the program folder.
    explicit StockManagerCodes(const QString& programFolder);

    [[nodiscard]] static QString settingKey(Code code);
    /// True when the typed code is the code (exact, case-sensitive). A code
    /// written into the file in clear is accepted once and replaced by its hash.
    [[nodiscard]] bool verify(Code code, const QString& typed) const;
    /// Stores a new code, as a hash.
    void setCode(Code code, const QString& value) const;
    /// Full rights on the module open without a code.
    [[nodiscard]] static bool opensWithoutCode(const shell::Rights& rights);

private:
    QString m_file;
};

/// Whether a manager code has been entered right in this run of the
/// program: one per code, shared by every window that asks for it.
class ManagerCodeState {
public:
    /// "Yönetici Kodu": a right code unlocks, a wrong one locks again.
    /// Returns whether the code was right.
    bool enter(const StockManagerCodes& codes, StockManagerCodes::Code code, const QString& typed);
    [[nodiscard]] bool isUnlocked(StockManagerCodes::Code code) const;
    void lock(StockManagerCodes::Code code);

private:
    bool m_serial = false;
    bool m_ledger = false;
};

}  // namespace nor::stock
