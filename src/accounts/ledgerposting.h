#pragma once

#include "balancefigures.h"
#include "postingrow.h"
#include "rowcolumns.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

#include <utility>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

struct RowBalance;

/// A stored row of a document: its key and its account.
struct StoredPosting {
    qint64 kayitno = 0;  ///< `KAYITNO`
    QString carikod;     ///< `CARIKOD`
    /// The stored values of the columns a rewrite in place writes, when a
    /// batch read them (storedRows()); empty otherwise.
    QVariantList values;
};

/// @brief The posting link into the current-account ledger `CARI_HAREKET`,
/// the one routine set through which every document posts its account rows.
///
/// Saving a document deletes every row that carries its link and writes its
/// rows anew with fresh keys; cancelling it deletes them. Each call runs as
/// a unit of work on the given transaction: inside the caller's UnitOfWork
/// it joins it (the document's save with all its postings commits or rolls
/// back whole), on its own it commits at its end. The cached balances of
/// the cards are not touched here: the caller refreshes the accounts the
/// calls report (AccountBalance).
class LedgerPosting {
public:
    LedgerPosting(Database& db, Transaction& tr, PostingContext context);

    /// Everything wrong with a document's rows, as the user is told it; empty when they may be written.
    [[nodiscard]] static QStringList problems(const DocumentLink& link, const QList<PostingRow>& rows);

    /// Deletes every row of the document and returns the accounts those rows
    /// belonged to. A link without kind or key is refused (LedgerPostingError).
    QList<AccountRef> removeDocument(const DocumentLink& link);

    /// Deletes one row of the company by its key (a row entered by hand in
    /// the account ledger, which no document owns); returns how many went (0 or 1).
    qint64 removeRow(const QString& company, qint64 kayitno);

    /// Writes one row under the link with a new key from `AUTOINCCARIHAREKET`,
    /// the link's company, the user, today as change date and `KILIT` "H".
    /// A link without key writes no `EVRAKKAYITNO` (transfers), a link
    /// without kind no `EVRAKCINSI`. Returns the new `KAYITNO`.
    /// Throws LedgerPostingError for a row that problems() refuses.
    qint64 insertRow(const DocumentLink& link, const PostingRow& row);

    /// Delete-and-repost: the document's old rows go and `rows` are written
    /// with new keys, all or nothing. Returns the accounts whose balances may
    /// have changed: those of the old rows and those of the new ones, so that
    /// an account the document no longer posts to is refreshed too. Every row
    /// is checked first: a refusal (LedgerPostingError) lists all problems and
    /// leaves the old rows in place.
    QList<AccountRef> replaceDocument(const DocumentLink& link, const QList<PostingRow>& rows);

    /// The same result as replaceDocument (the document's rows are `rows`
    /// afterwards, checked first, all or nothing), with the stored rows kept
    /// under their keys: the first stored rows (in key order) take the new
    /// rows' values in place, stored rows beyond the new ones go, new rows
    /// beyond the stored ones are inserted. A row rewritten in place holds
    /// exactly what an inserted row would (its running balances empty).
    /// `known` are the document's rows as storedRows() read them for a batch;
    /// without it they are read here.
    QList<AccountRef> rewriteDocument(const DocumentLink& link, const QList<PostingRow>& rows,
                                      const QList<StoredPosting>* known = nullptr);

    /// The stored rows of many documents of one company, kind and movement
    /// kind at once, by document key, each document's rows in key order.
    [[nodiscard]] QHash<qint64, QList<StoredPosting>> storedRows(const QString& company, const QString& kind,
                                                                 const QString& movementKind,
                                                                 const QList<qint64>& keys);

    /// The document's rows in ledger order (`ISLEMTARIHI`, `KAYITNO`); none for a link without key.
    [[nodiscard]] QList<LedgerRow> documentRows(const DocumentLink& link);
    /// The document's debit and credit totals, one entry per currency, in currency order.
    [[nodiscard]] QList<BalanceFigures> documentTotals(const DocumentLink& link);
    /// The document's totals on one account in one currency.
    [[nodiscard]] BalanceFigures documentTotals(const DocumentLink& link, const QString& carikod,
                                                const QString& currency);

    // ---- rows changed in place: numbers, marks and repairs ----

    /// Makes `rows`, a select of ledger rows, write the rows a window edits
    /// in place (rows entered by hand, which no document owns): a new row
    /// with a key from `AUTOINCCARIHAREKET`, edits and deletes by `KAYITNO`,
    /// over the table's own columns.
    static void editRowsIn(Dataset& rows);

    /// Gives a row its own key as document number (`EVRAKNO`): a voucher
    /// numbered by the row that holds it.
    void numberByKey(qint64 kayitno);
    /// Sets the mark (`OZELKOD1`) of one row of the company; returns how many changed (0 or 1).
    qint64 markRow(const QString& company, qint64 kayitno, const QVariant& ozelkod1);
    /// Gives the company's rows with these keys their account name as description; returns how many changed.
    qint64 copyNameToDescription(const QString& company, const QList<qint64>& keys);
    /// Sets the currency (`PARABIRIMI`) of the company's rows with these keys; returns how many changed.
    qint64 setCurrency(const QString& company, const QList<qint64>& keys, const QVariant& currency);
    /// Debit and credit a row is given (null stays null).
    struct RowAmounts {
        qint64 kayitno = 0;
        QVariant borc, alacak;
    };
    /// Writes the debit and credit of the company's rows by their keys.
    void setAmounts(const QString& company, const QList<RowAmounts>& rows);
    /// Writes the running balances (`BAKIYE`, `D_BAKIYE`, `E_BAKIYE`) of the
    /// rows marked changed; returns how many were written.
    int writeRunningBalances(const QList<RowBalance>& balances);
    /// Gives the account's rows without a date or a due date `today`; returns
    /// how many dates and how many due dates were filled.
    std::pair<qint64, qint64> fillEmptyDates(const AccountRef& account, const QDate& today);
    /// Sets the contact of every row of the account: `OZELKOD2` and
    /// `SATISTEMSILCISI`, each already fitted to its column.
    qint64 setContact(const AccountRef& account, const QVariant& ozelkod2, const QVariant& satistemsilcisi);
    /// Deletes the company's opening rows of a transfer: account-card rows
    /// whose movement kind and document number are both `opening`.
    qint64 removeOpenings(const QString& company, const QString& opening);
    /// What a document made by another one writes into its rows after they are
    /// posted: where they came from. A column left empty (none) keeps its value;
    /// a null value empties it.
    struct RowNotes {
        std::optional<QVariant> evrakdurumu;   ///< `EVRAKDURUMU`
        std::optional<QVariant> ekaciklama;    ///< `EKACIKLAMA`
        std::optional<QVariant> ozelkod1;      ///< `OZELKOD1`
        std::optional<QVariant> ozelkod2;      ///< `OZELKOD2`
        std::optional<QVariant> muhasebekodu;  ///< `MUHASEBEKODU`
    };
    /// Writes `notes` into every row of the document; returns how many rows changed.
    qint64 noteDocument(const DocumentLink& link, const RowNotes& notes);
    /// Deletes the document's rows on one account (`CARIKOD`), leaving its
    /// rows on the others; returns how many went.
    qint64 removeAccountRows(const DocumentLink& link, const QString& carikod);
    /// Deletes the document's rows that carry `ekaciklama` (`EKACIKLAMA`),
    /// leaving its other rows; returns how many went.
    qint64 removeNotedRows(const QString& company, const QString& kind, qint64 key, const QString& ekaciklama);

    /// The text columns of a posted row and their widths, as the posting stores them.
    [[nodiscard]] static columns::ColumnList columnWidths();

private:
    /// One `update cari_hareket set <assignment>` for each key of the company, in one unit of work.
    qint64 updateEach(const QString& company, const QList<qint64>& keys, const QString& assignment,
                      const QVariantHash& values);
    /// Writes over a stored row, read with its values, only the columns whose value changes.
    void rewriteChanged(const DocumentLink& link, const StoredPosting& stored, const PostingRow& row);

    Database& m_db;
    Transaction& m_tr;
    PostingContext m_context;
};

}  // namespace nor::accounts
