#pragma once

#include "menucommands.h"

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The busy check of the document openers: whether the company's last
/// invoice, delivery note or order (highest key) is still being entered.
/// Advisory only: two users opening at the same moment both pass it.
class MenuLastDocument {
public:
    /// Nothing when the company has no document of that kind yet; otherwise
    /// true when the last one still carries its "new" status.
    [[nodiscard]] static std::optional<bool> lastIsNew(Database& db, Transaction& tr, DocumentKind kind,
                                                       const QString& company);
    /// "YENİ FATURA", "YENİ İRSALİYE", "YENİ SİPARİŞ".
    [[nodiscard]] static QString newStatus(DocumentKind kind);
};

}  // namespace nor::shell
