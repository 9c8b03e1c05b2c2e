#pragma once

#include "boxlookup.h"
#include "logincontext.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace nor {
class Dataset;
class Messages;
}  // namespace nor

namespace nor::accounts {

/// @brief "Senet Tahsil Et": collects a promissory note in cash from its
/// ledger row. The note becomes "TAHSİL", the ledger row's `OZELKOD1` says
/// so, and a cash income row is written; the account's balance does not
/// change (the note's ledger row already carries the amount).
///
/// The three writes are one unit of work: a failure leaves the note, the
/// ledger row and the cash book as they were.
class LedgerNoteCollection {
public:
    LedgerNoteCollection(shell::Session& session, Messages& messages, QDate today = QDate::currentDate());

    static const QString kAlreadyCollected;  ///< "Bu Senet Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ"
    static const QString kEndorsed;          ///< "Bu Senet CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz"
    static const QString kAtBank;            ///< "Bu Senet BANKADA Görünüyor. …"
    static const QString kQuestion;          ///< "Bu Senedi TAHSİL Etmek İstiyor musunuz ? "
    static const QString kNotFound;          ///< "Bu Senedin Senet Modülünde Kaydı Bulunamadığından …"
    static const QString kCollected;         ///< "SENET TAHSİL EDİLDİ"

    /// Why a row with this `OZELKOD1` cannot be collected; empty when it can.
    [[nodiscard]] static QString refusal(const QString& ozelkod1);

    /// Collects the note of the list's current row after the question.
    /// Refusals and the outcome are told through the messages; true when
    /// collected. The caller refreshes the list. Database errors are thrown.
    bool collect(Dataset& list);

    /// Asks the user for the cash box when the note's cash has none to take
    /// (no box of its own, the company has several); none picked: nothing is collected.
    std::function<std::optional<cashbank::BookBox>()> chooseBox;

private:
    shell::Session& m_session;
    Messages& m_messages;
    QDate m_today;
};

}  // namespace nor::accounts
