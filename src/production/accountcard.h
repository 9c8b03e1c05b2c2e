#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace nor {
class Database;
}

namespace nor::production {

/// @brief The columns of one account card (`FIRMALAR`) that the production
/// windows copy into their records when an account is picked, by column
/// name, texts trimmed; none when the company has no card with that key.
[[nodiscard]] std::optional<QHash<QString, QString>> accountCard(Database& db, const QString& company,
                                                                 qint64 firmaKodu);

}  // namespace nor::production
