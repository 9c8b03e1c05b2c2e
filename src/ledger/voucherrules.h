#pragma once

#include <QString>

namespace nor::ledger {

/// What becomes of a typed voucher line or of a voucher the user leaves.
enum class VoucherVerdict {
    Store,              ///< the line is stored as it is
    RefuseEmptyLine,    ///< both sides 0: the line stays on screen, unsaved
    GiveJournalNumber,  ///< the line takes the voucher's journal number (a new one when none is open), then is stored
    Leave,              ///< the voucher balances: the user may go
    AskUnbalanced,      ///< the sides differ: the user fixes it or keeps it marked unbalanced
};

/// @brief The rules that keep a typed ledger voucher whole: no line with
/// both sides 0 is stored, every line carries its journal number, and a
/// voucher whose sides differ is not left without the user's word. Amounts
/// are compared in whole kuruş, never with a tolerance.
class VoucherRules {
public:
    /// `FISDURUMU` of the lines of a voucher the user left unbalanced.
    static const QString kUnbalancedMark;  ///< "TUTMUYOR"
    static const QString kEmptyLine;

    /// The check of a line about to be stored.
    [[nodiscard]] static VoucherVerdict lineVerdict(qint64 borcKurus, qint64 alacakKurus, const QString& yevmiyeno);
    /// The check of the voucher the user is about to leave, by its debit minus its credit.
    [[nodiscard]] static VoucherVerdict leaveVerdict(qint64 differenceKurus);
    /// The question put when an unbalanced voucher is left: yes keeps it marked unbalanced.
    [[nodiscard]] static QString leaveQuestion(const QString& yevmiyeno, qint64 differenceKurus);
};

}  // namespace nor::ledger
