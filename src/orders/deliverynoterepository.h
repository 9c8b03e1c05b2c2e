#pragma once

#include "documentheader.h"
#include "documentkeylist.h"
#include "documentlistsource.h"
#include "rowcolumns.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

struct DeliveryNoteSettings;

/// Which notes the window's list holds.
/// The notes the window lists (parameter 56 "E": only notes dated today).
using NoteListFilter = DocumentListFilter;

/// @brief Reads and writes a delivery note's own rows: the header
/// (`IRSALIYE`) and its lines (`IRSALIYEHAREKETI`, linked by the header's
/// `KAYITNO`), each by the note's key and company; numbers new notes.
///
/// Texts are stored as every writer of the program stores them (trimmed,
/// apostrophes as back-quotes, empty as NULL) within their column's width.
/// Writes join the caller's unit of work.
class DeliveryNoteRepository {
public:
    DeliveryNoteRepository(Database& db, Transaction& tr);

    [[nodiscard]] std::optional<DeliveryNoteHeader> header(const QString& company, qint64 key);
    /// The note's lines in key order.
    [[nodiscard]] QList<DeliveryNoteLine> lines(const QString& company, qint64 key);
    [[nodiscard]] std::optional<DeliveryNote> document(const QString& company, qint64 key);

    /// Stores the header: one without key gets a new one from
    /// `AUTOINCIRSALIYE`, a stored one is rewritten with every column.
    void writeHeader(DeliveryNoteHeader& header);
    /// Makes the stored lines those of `lines` (see columns::storeLines);
    /// each line is linked to the header and its company first.
    void writeLines(const DeliveryNoteHeader& header, QList<DeliveryNoteLine>& lines);
    /// Deletes the note's lines and header.
    void remove(const QString& company, qint64 key);

    /// The number of a new note: the count of the company's notes + 1; with
    /// parameter 14 set, a "SATIŞ İRSALİYESİ" takes the count of the
    /// company's sales notes + the parameter + 1.
    [[nodiscard]] QString nextNumber(const QString& company, const QString& noteType,
                                     const DeliveryNoteSettings& settings);
    /// How many notes of the company carry `number`, of `noteType` only when given.
    [[nodiscard]] qint64 countWithNumber(const QString& company, const QString& number, const QString& noteType = {});

    /// The header's and the lines' text columns with their widths, for the check against the database.
    [[nodiscard]] static QList<columns::ColumnList> columnWidths();
    /// The column lists the header and the lines are stored by.
    [[nodiscard]] static const columns::RowColumns<DeliveryNoteHeader>& headerColumns();
    [[nodiscard]] static const columns::RowColumns<DeliveryNoteLine>& lineColumns();
    /// The refusals of a note whose texts or amounts its columns cannot
    /// keep, the header's first, then each line's ("Satır 2: …").
    [[nodiscard]] static QStringList limitProblems(const DeliveryNote& note);

    /// The list's rows: the company's notes under the filter.
    [[nodiscard]] static invoicing::KeyListSource listSource(const NoteListFilter& filter);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::orders
