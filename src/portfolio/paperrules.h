#pragma once

#include "moneycontext.h"
#include "moneyrules.h"
#include "paper.h"
#include "paperposting.h"
#include "rights.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The exit party of an endorsement or a bank hand-over, as a picker returns it.
struct ExitParty {
    QString code;        ///< account code or bank code
    QString name;        ///< account title or bank name
    QString ledgerCode;  ///< the account's ledger code (endorsements)
};

/// What a walk over the listed papers did.
struct BulkOutcome {
    int done = 0;
    std::optional<QString> stoppedBy;  ///< the refusal that ended the walk
};

/// @brief The commands of the cheque and note windows on stored papers:
/// the checks of a save, the save of a new or changed paper, the state
/// transitions (collect, collect at the bank, endorse, give to a bank,
/// clear the exit, collect every listed paper), the series, the note
/// instalments and re-organisation, the payment-plan row and the delete.
/// Each command checks first and throws cashbank::MoneyRefusal with the
/// message the user is shown; each writes one unit of work per paper.
class PaperRules {
public:
    PaperRules(Database& db, Transaction& tr, cashbank::MoneyContext context, PaperType type, shell::Rights rights);

    /// "Çek" or "Senet", as the messages name the paper.
    [[nodiscard]] static QString noun(PaperType type);

    /// The entry checks of a paper before it is saved, in the window's order.
    [[nodiscard]] static QList<cashbank::SaveProblem> entryProblems(const Paper& p);
    /// Refuses a stored paper that may not be opened for change: locked without full rights, never saved.
    [[nodiscard]] std::optional<QString> changeRefusal(const Paper& p) const;
    /// Refuses a delete: no `SILME`, a locked paper without full rights.
    [[nodiscard]] std::optional<QString> deleteRefusal(const Paper& p) const;

    /// Saves a paper: a new one after its entry checks, the duplicate check
    /// (cheques) and, with `blackList`, the black-list rules of its account;
    /// a stored one after its entry checks. Warnings of the black list come
    /// back among the notices.
    PaperSaveResult save(Paper& p, bool blackList, const PaperSaveOptions& options = {});

    /// The stored paper of the key; refused when the company has none.
    [[nodiscard]] Paper stored(qint64 kayitno);

    // ---- state transitions ----
    [[nodiscard]] std::optional<QString> collectRefusal(const Paper& p) const;
    /// "Tahsil Et / Ödesini Yap": the paper is collected (or paid) in cash into the box.
    PaperSaveResult collect(qint64 kayitno, const cashbank::BoxChoice& box, const QString& collector = {});
    [[nodiscard]] std::optional<QString> bankCollectRefusal(const Paper& p) const;
    /// Collected through the bank it was given to, or through `bank` when it was not given to one.
    PaperSaveResult bankCollect(qint64 kayitno, const std::optional<ExitParty>& bank);
    [[nodiscard]] std::optional<QString> endorseRefusal(const Paper& p) const;
    /// Endorsed to an account. A cancelled picker (none) writes nothing.
    std::optional<PaperSaveResult> endorse(qint64 kayitno, const std::optional<ExitParty>& account);
    /// Given to a bank for collection. A cancelled picker writes nothing.
    std::optional<PaperSaveResult> giveToBank(qint64 kayitno, const std::optional<ExitParty>& bank);
    /// The exit cleared: back to the portfolio (or "FİRMA" for an own paper), posted again.
    PaperSaveResult clearExit(qint64 kayitno);
    /// Clears the exit columns of a paper in hand, as the exit tab's button does.
    static void clearExitOf(Paper& p, const QString& user, const QDate& today);
    /// Collects the listed papers from the first key on: "PORTFÖY" into
    /// "TAHSİL", "BANKA" into "BANKA TAH."; a note without a collector gets
    /// `collector`. A refusal ends the walk and keeps the papers collected
    /// before it. The walk is one unit of work that refreshes each account's
    /// balance once at its end; a failure midway leaves every paper as it was.
    BulkOutcome collectAll(const QList<qint64>& keys, const cashbank::BoxChoice& box, const QString& collector = {});

    // ---- series ----
    /// "Seri Çek Oluştur": `count` cheques after the stored one, numbered on
    /// from its number, each due a calendar month after the one before.
    QList<qint64> chequeSeries(qint64 kayitno, int count);
    /// The note series: the stored note becomes "total-1" and `total` − 1
    /// notes follow ("total-2" …), each due a calendar month after the one before.
    QList<qint64> noteSeries(qint64 kayitno, int total, const QString& separator = QStringLiteral("-"));
    /// An amount split into `count` parts of whole kuruş; the remainder goes to the last part.
    [[nodiscard]] static QList<double> splitAmount(double total, int count);
    /// The instalment notes of a new note: `total` split into `count` notes,
    /// the first due on `first`, each next a calendar month later, numbered
    /// "count-k" with the separator.
    QList<qint64> instalments(Paper first, double total, int count, const QString& separator = QStringLiteral("-"));
    /// "Senetleri Yeniden Organize Et" on one account's portfolio notes: the
    /// notes due in one month become one note due on `day` of that month
    /// (the month's last day when shorter), carrying their sum; the others
    /// are deleted with their rows. Returns how many notes remain.
    int reorganise(const QString& carikod, int day);

    /// "Seri Senet Çık": the note of `next` takes the exit of the note of
    /// `from` (exit party, date, kind and state) and is posted with it.
    /// Refused for a collected note or one at the bank.
    PaperSaveResult exitLike(qint64 from, qint64 next);

    /// The close-time check of a paper against its entry account's rows: a
    /// returned paper owns two rows there, any other one, and a carried-over
    /// "DEVİR" paper is not checked. The repair message when they differ.
    [[nodiscard]] std::optional<QString> ledgerMismatch(const Paper& p);

    /// The late charge of a dated-note sale ("Hesapla"), in whole kuruş:
    /// "V1" count × total × rate / 100, "V2" (rate / 10 + 1) × total − total.
    [[nodiscard]] static double lateCharge(const QString& method, int count, double total, double rate);
    /// "İşle": the notes of a dated-note sale (`instalments`) and, with
    /// `chargeRow` and a charge above 0, the charge as an account row of the
    /// buyer ("A-" + the last note's key, debit for a customer, credit for an
    /// own note). The charge row carries its own movement kind under the last
    /// note's link, so saving that note again keeps it. One unit of work.
    QList<qint64> datedNotes(Paper first, double total, int count, const QString& separator, double charge,
                             bool chargeRow);

    /// The warning after a note's save when its account still owes a balance
    /// in TL; none when the account is settled or in credit.
    [[nodiscard]] static std::optional<QString> openBalanceWarning(const accounts::CardBalance& balance);

    /// "Ödeme Planına İşle": one pending plan row for the paper; the message
    /// for the status bar (written, or a plan exists already).
    QString writePlanRow(const Paper& p);

    /// "Çeki Farklı Şirkete Kopyala": a copy of the stored paper in another
    /// company, with every column but its key, entered today; nothing is
    /// posted (a user there posts it by changing and saving it). Refused
    /// without the right to add rows there (`targetRights`); none for the
    /// current company or an empty code. Returns the copy's key.
    std::optional<qint64> copyToCompany(qint64 kayitno, const QString& company, const shell::Rights& targetRights);

    /// "Sil": the paper and everything it posted.
    void remove(qint64 kayitno);

    [[nodiscard]] PaperPosting posting() const;

private:
    [[nodiscard]] QString lockedText() const;
    [[nodiscard]] bool locked(const Paper& p) const;
    PaperSaveResult post(Paper& p, const PaperSaveOptions& options = {});

    Database& m_db;
    Transaction& m_tr;
    cashbank::MoneyContext m_context;
    PaperType m_type;
    shell::Rights m_rights;
};

}  // namespace nor::portfolio
