#pragma once

#include "rowcolumns.h"
#include "voucherline.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::ledger {

struct LedgerCondition;

/// @brief The one writer of general-ledger voucher lines (`GMUHASEBE1`)
/// for every document: invoices, cash and bank rows, cheques and notes.
///
/// The protocol of the ledger postings: every line is checked first
/// (account in the company's chart, amounts, dates, and a voucher that
/// balances to the kuruş), then the document's earlier lines are replaced
/// by the new ones, all inside the caller's unit of work (on its own, each
/// call commits at its end). A refused voucher writes nothing and leaves
/// the earlier one in place; nothing is ever balanced by an extra line.
/// Journal and voucher numbers are taken under the company's number lock
/// (VoucherNumbers).
class VoucherWriter {
public:
    /// The numbering columns a renumbering rewrites.
    enum class NumberColumn {
        Journal,  ///< `YEVMIYENO`
        Voucher,  ///< `FISNO`
    };
    /// The column's name in statements.
    [[nodiscard]] static QString columnName(NumberColumn column);

    /// One voucher of a renumbering: the lines of a source document (kind
    /// and record number) or, without a document, the lines of one old number.
    struct NumberGroup {
        QString kind;       ///< `EVRAKTURU` of a document group, empty for a number group
        QVariant document;  ///< `EVRAKKAYITNO` of a document group, null for a number group
        QString old;        ///< the old number of a number group
    };
    /// Renumbered values carry this mark between the two steps of a
    /// renumbering, so that a new number never meets an old one not yet
    /// renumbered; a renumbering is refused while a number starts with it.
    static const QString kRenumberMark;

    VoucherWriter(Database& db, Transaction& tr, VoucherContext context);

    /// What is wrong with the link and the lines without reading the
    /// database, as the user is told it; empty when they may be written.
    [[nodiscard]] static QStringList problems(const VoucherLink& link, const VoucherDraft& draft);

    /// Replaces the document's voucher by `draft`: checks everything
    /// (VoucherError lists every problem and nothing changes), removes the
    /// earlier lines, takes the journal number (the draft's own, else the
    /// next one) and the voucher numbers, and writes the lines.
    PostedVoucher replaceDocument(const VoucherLink& link, const VoucherDraft& draft);

    /// Writes a voucher that belongs to no document (the quick vouchers of
    /// the voucher window): each line carries its own source kind and no
    /// record number; the accounts' codes are copied as for a document. The
    /// checks are those of replaceDocument. With `fisnoIsJournal` every line
    /// takes the journal number as its voucher number.
    PostedVoucher writeLines(const QString& company, const VoucherDraft& draft, bool fisnoIsJournal = false);

    /// Removes every line of the document; returns how many. A link without
    /// kind or key is refused (VoucherError).
    qint64 removeDocument(const VoucherLink& link);

    /// Removes every line of the company's journal voucher `yevmiyeno`
    /// (period-locked ones too: the caller asks journalLocked() first).
    qint64 removeJournal(const QString& company, const QString& yevmiyeno);

    /// Removes one line of the company by its key; returns how many went (0 or 1).
    qint64 removeLine(const QString& company, qint64 kayitno);

    /// Removes the company's lines without account code and name; with
    /// `keepPeriodLocked` the lines of a closed period stay.
    qint64 removeEmptyLines(const QString& company, bool keepPeriodLocked);

    /// Marks every line of the company's journal voucher as not balancing
    /// (`FISDURUMU` VoucherRules::kUnbalancedMark), or takes the mark away.
    void markUnbalanced(const QString& company, const QString& yevmiyeno, bool unbalanced);

    /// Gives every line of the company whose account name is `name` the
    /// code `code`; returns the lines changed. An empty name changes nothing.
    qint64 rewriteCodeByName(const QString& company, const QString& code, const QString& name);

    /// Locks the period of the lines `listed` selects (`DONEMKILIDI` "E";
    /// lines already locked stay as they are) or opens it ("H"); returns the
    /// lines changed.
    qint64 setPeriodLock(const LedgerCondition& listed, bool locked);

    /// Rounds the debit and credit of every line of the company to the kuruş.
    qint64 roundAmounts(const QString& company);

    /// Gives each line of the company (by key) its number in `column`.
    void setNumbers(const QString& company, NumberColumn column, const QList<std::pair<qint64, QString>>& lineNumbers);

    /// Numbers the groups in their order in `column` with ten digits from 1,
    /// in one unit of work: every line of a group takes its number. With
    /// `documentsFirst` a number group holds only lines without a document.
    void renumberGroups(const QString& company, NumberColumn column, const QList<NumberGroup>& groups,
                        bool documentsFirst);

    /// Fills the empty main account codes of the company's lines from their account codes.
    qint64 fillMainAccounts(const QString& company);

    /// Makes the empty debits and credits of the company's lines 0.
    void zeroEmptyAmounts(const QString& company);

    /// Copies every line's number in one column into the other (`to` takes the other's).
    qint64 copyNumbers(const QString& company, NumberColumn to);

    /// The document's lines in the order they were written.
    [[nodiscard]] QList<StoredVoucherLine> documentLines(const VoucherLink& link);

    /// Debit minus credit of the company's lines with one journal number, in
    /// whole kuruş (0 for a number without lines).
    [[nodiscard]] qint64 journalDifference(const QString& company, const QString& yevmiyeno);

    /// The message of an unbalanced journal voucher: "J Nolu Yevmiye
    /// Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: D", the
    /// difference debit minus credit in the general number format.
    [[nodiscard]] static QString unbalancedMessage(const QString& yevmiyeno, qint64 differenceKurus);

    /// Makes `lines`, a select of the lines, write the lines a window edits in
    /// place: a new line with a key from `AUTOINCGMUHASEBE1`, edits and
    /// deletes by `KAYITNO`, over the table's own columns.
    static void editLinesIn(Dataset& lines);

    /// The stored columns of a line, from which the insert and the reads follow.
    [[nodiscard]] static const columns::RowColumns<StoredVoucherLine>& rowColumns();
    /// Their text widths, for the check against the database.
    [[nodiscard]] static columns::ColumnList columnWidths();

private:
    PostedVoucher write(const QString& company, const std::optional<VoucherLink>& link, const VoucherDraft& draft,
                        bool fisnoIsJournal);

    Database& m_db;
    Transaction& m_tr;
    VoucherContext m_context;
};

}  // namespace nor::ledger
