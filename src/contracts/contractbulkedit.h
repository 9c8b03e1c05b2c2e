#pragma once

#include "logincontext.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor {
class Database;
}

namespace nor::contracts {

/// @brief "Toplu Değiştir": the same project-stage flags, dates, service,
/// region, building, project number, craftsman-finished flag and result
/// written into every listed contract. Only the boxes filled are written;
/// every value is read and checked before the first contract is touched,
/// and all contracts change in one unit of work or none does.
class ContractBulkEdit {
public:
    static const QString kQuestion;  ///< "Proje Bilgilerini Değiştirmek İstiyormusunuz ? "
    static const QString kDone;      ///< "Değiştirme İşlemi Tamamlandı"

    /// One box of the tab: its label, the column it writes and how its text is read.
    struct Field {
        enum class Kind { Text, Date, Number };
        QString caption;
        QString column;
        Kind kind = Kind::Text;
    };
    /// The boxes in the tab's order, "Sonuc" last.
    [[nodiscard]] static const QList<Field>& fields();

    ContractBulkEdit(Database& db, shell::LoginContext ctx);

    /// The problems of the typed values (by column), one line each; empty when all read.
    [[nodiscard]] static QStringList check(const QHash<QString, QString>& typed);
    /// Writes the filled values into the company's contracts of `keys`;
    /// returns how many changed. Nothing is written when a value does not read.
    qint64 apply(const QList<qint64>& keys, const QHash<QString, QString>& typed);

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
