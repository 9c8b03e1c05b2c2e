#pragma once

#include "logincontext.h"
#include "packinglines.h"
#include "tablerecords.h"

#include <QDate>

namespace nor {
class Database;
}

namespace nor::shell {
class PickedRow;
}

namespace nor::transport {

/// @brief The packing list of one road transport job ("Çeki Listesi"): the
/// job's lines of module "KARA", each saved or deleted at once, "Düzenle"
/// over all of them, the account or stock movement a line takes its owner
/// and goods from, and the lines "Toplu Aktar" makes from every movement of
/// a delivery document. Values bound; the company's rows only.
class RoadPackingList {
public:
    /// The grid's columns in their order.
    static const QStringList kGridColumns;

    RoadPackingList(Database& db, shell::LoginContext ctx, qint64 jobKey);

    [[nodiscard]] qint64 jobKey() const { return m_jobKey; }
    [[nodiscard]] PackingLines& lines() { return m_lines; }
    [[nodiscard]] columns::ListStatement list() const { return m_lines.list(m_jobKey); }
    /// A new line of the job: today, the user, unlocked, "KARA", the zeros.
    [[nodiscard]] columns::RecordValues newLine(const QDate& today = QDate::currentDate()) const;

    /// The account a line's goods belong to.
    static void takeAccount(columns::RecordValues& line, const QString& code, const QString& title);
    /// A stock movement's owner, document number, goods and entry quantity
    /// (0 for a pure exit) into the line.
    static void takeMovement(columns::RecordValues& line, const shell::PickedRow& movement);

    /// "Toplu Aktar": a line for every stock movement of the document number
    /// (and of the account, when one is given), in their order, in one unit
    /// of work; the number of lines made. An empty number makes none.
    int transfer(const QString& documentNo, const QString& account);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
    qint64 m_jobKey;
    PackingLines m_lines;
};

}  // namespace nor::transport
