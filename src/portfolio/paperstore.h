#pragma once

#include "paper.h"
#include "rowcolumns.h"
#include "tablerecords.h"

#include <QHash>

#include <optional>

namespace nor {
class Database;
class Query;
class Transaction;
}  // namespace nor

namespace nor::portfolio {

/// The document a paper was written for (`SENETKAYITNO`/`SENETEVRAKTURU`,
/// `CEKKAYITNO`/`CEKEVRAKTURU`); a key of 0 names none.
struct PaperSource {
    qint64 key = 0;
    QString kind;
};

/// @brief The rows of `CEKLER` and `SENETLER`: one typed column list per
/// table, from which read, insert and update follow. Every read and write
/// is limited to one company.
class PaperStore {
public:
    PaperStore(Database& db, Transaction& tr, PaperType type);

    [[nodiscard]] static QString table(PaperType type);
    /// A key from the table's generator.
    [[nodiscard]] qint64 newKey();
    /// The company's paper of the key; none when the company has no such row.
    [[nodiscard]] std::optional<Paper> read(const QString& company, qint64 kayitno);
    /// The company's papers of these keys, in one read each fifty keys; a key
    /// the company has no row for is missing from the result.
    /// With `stored`, the stored values of each paper's written columns as well (for update()).
    [[nodiscard]] QHash<qint64, Paper> readMany(const QString& company, const QList<qint64>& keys,
                                                QHash<qint64, QVariantList>* stored = nullptr);
    /// Writes the values of a paper known to be stored (just read) over its
    /// row. With the values readMany() found stored, only the columns whose
    /// value changes are written; the row ends the same.
    void update(const Paper& paper, const QVariantList* stored = nullptr);
    /// Writes the paper: a new row (a new key when `kayitno` is 0, the key
    /// given otherwise) or its values over the stored row of its key.
    /// Returns the key, which `paper` carries afterwards.
    qint64 write(Paper& paper);
    /// The statement write() adds a new paper with, and the binding of a
    /// paper's values to it: a load of many new papers of known keys
    /// prepares it once and runs it for each (no read, no unit of its own).
    [[nodiscard]] QString insertStatement() const;
    void bindRow(Query& q, Paper& paper) const;
    /// Deletes the company's row of the key; returns how many went (0 or 1).
    qint64 remove(const QString& company, qint64 kayitno);
    /// "Tüm Çek (Senet) Kayıtlarını Kilitle": every paper of the company that
    /// is not locked yet (no lock value included); returns how many changed.
    qint64 lockAll(const QString& company);

    /// How many stored cheques of the company other than `paper` itself carry
    /// its due date, account, kind, branch, bank, account number and number.
    [[nodiscard]] qint64 identicalCheques(const Paper& paper);

    /// The window's list: the company's papers, only those the user saved
    /// when `ownUser` is set, only today's when `today` is valid, of one
    /// account when `carikod` is set, newest first.
    /// With a source, only the papers written for that document.
    [[nodiscard]] static columns::ListStatement list(PaperType type, const QString& company, const QString& ownUser,
                                                     const QDate& today = {}, const QString& carikod = {},
                                                     const PaperSource& source = {});
    /// The same list narrowed to one key.
    [[nodiscard]] static columns::ListStatement single(PaperType type, const QString& company, const QString& ownUser,
                                                       qint64 kayitno);

    /// The table's text columns and their widths.
    [[nodiscard]] static columns::ColumnList columnWidths(PaperType type);
    /// The paper's texts longer than their columns and amounts beyond what a
    /// column keeps to the kuruş, each with its column.
    [[nodiscard]] static QList<columns::LimitProblem> limitProblems(const Paper& paper);

private:
    Database& m_db;
    Transaction& m_tr;
    PaperType m_type;
};

}  // namespace nor::portfolio
