#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Messages;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// @brief The main menu's analysis panel without its widgets: the twenty
/// accounts, products, brands, product groups or cash partners of the
/// company with the most rows or the highest amount over a period.
///
/// Every value is bound and every table and column comes from the fixed
/// list of kinds. A period is a range of dates of the current year, so
/// "BU AY" and "BU HAFTA" never count the same month or week of other years.
class MenuAnalysis {
public:
    /// The refusal of both desktop panels (analysis and planner).
    static const QString kRefused;
    /// The rights module both desktop panels need.
    static const QString kRightsModule;

    /// The analysis kinds in the list's order, the empty item last.
    [[nodiscard]] static QStringList kindItems();
    [[nodiscard]] static QStringList periodItems();
    [[nodiscard]] static QStringList rankingItems();

    /// Whether the user may use the desktop panels: a rights row of module
    /// "cari hareket" whose `FORMGIRISI` is "E".
    [[nodiscard]] static bool mayUse(Database& db, Transaction& tr, const LoginContext& ctx);
    /// The panels' gate on a connection of their own: mayUse over its
    /// transaction; a refusal ("kRefused") or a database error is told.
    [[nodiscard]] static bool mayOpen(Database& db, const LoginContext& ctx, Messages& messages);

    /// The statement of an analysis as of `today`: result fields `ACIKLAMA`,
    /// `TTOPLAM` and `ADET`, at most 20 groups, the highest count ("ADET") or
    /// sum ("TUTAR") first. Nullopt for a kind that runs nothing ("EN ÇOK
    /// SİPARİŞİ VERİLEN ÜRÜNLER", the empty item) and for an unknown period
    /// or ranking.
    [[nodiscard]] static std::optional<columns::ListStatement> statement(const QString& kind, const QString& period,
                                                                         const QString& ranking, const QString& company,
                                                                         const QDate& today);
};

}  // namespace nor::shell
