/*
 * Turns the kuruş amounts and journal number of a typed line or voucher into a verdict, and words
 * the question for a voucher left unbalanced.
 */
#include "voucherrules.h"

#include "voucherwriter.h"

namespace nor::ledger {

const QString VoucherRules::kUnbalancedMark = QStringLiteral("TUTMUYOR");
const QString VoucherRules::kEmptyLine =
    QStringLiteral("Borç ve Alacak Tutarı Sıfır Olan Satır Kaydedilmez. Lütfen Tutarı Giriniz.");

VoucherVerdict VoucherRules::lineVerdict(qint64 borcKurus, qint64 alacakKurus, const QString& yevmiyeno)
{
    // The empty test comes first, so a line with both sides 0 is refused before a missing number
    // asks for a new one.
    if (borcKurus == 0 && alacakKurus == 0) return VoucherVerdict::RefuseEmptyLine;
    if (yevmiyeno.trimmed().isEmpty()) return VoucherVerdict::GiveJournalNumber;
    return VoucherVerdict::Store;
}

VoucherVerdict VoucherRules::leaveVerdict(qint64 differenceKurus)
{
    return differenceKurus == 0 ? VoucherVerdict::Leave : VoucherVerdict::AskUnbalanced;
}

QString VoucherRules::leaveQuestion(const QString& yevmiyeno, qint64 differenceKurus)
{
    return VoucherWriter::unbalancedMessage(yevmiyeno, differenceKurus) +
           QStringLiteral("\nFiş tutmuyor olarak işaretlenip bırakılsın mı? (Hayır: fişe dönüp düzeltin)");
}

}  // namespace nor::ledger
