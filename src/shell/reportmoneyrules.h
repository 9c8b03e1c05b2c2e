#pragma once

#include "reportdefinition.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace nor::shell {

/// A report definition that would add money of several currencies, count a
/// cancelled document or sum a unit price: a fault of the program, refused
/// before any window shows it.
class ReportMoneyError : public std::logic_error {
public:
    explicit ReportMoneyError(QStringList faults)
        : std::logic_error(kMessage.toStdString()), m_faults(std::move(faults))
    {}
    /// What the definition breaks, one line each (for the program's tests and logs).
    [[nodiscard]] const QStringList& faults() const { return m_faults; }

    static inline const QString kMessage =
        QStringLiteral("Bu raporun toplamları para birimine göre alınmıyor; rapor açılmadı.");

private:
    QStringList m_faults;
};

/// @brief The money rules every criteria report's definition keeps: a
/// footer, total box, group total or print that sums an amount names the
/// rows' currency column (and their cancelled-state column where the table
/// has one), or sums in TL at each row's own rate (`DocumentSums`); a unit
/// price, rate or multiplier column is never summed. The amount columns are
/// those of the table's money rules (`tableMoney`) and of the definition's
/// own `money`.
namespace reportmoney {

/// Every breach of the rules, one line each naming the report and the
/// figure; empty when the definition keeps them.
[[nodiscard]] QStringList faults(const ReportDefinition& definition);
/// The aliases of the group sums that add money ("sum(TUTAR) MASRAFTOPLAMI"
/// → MASRAFTOPLAMI): the group report's amounts.
[[nodiscard]] QStringList groupAmounts(const ReportDefinition& definition);
/// Throws ReportMoneyError when `faults` finds any.
void check(const ReportDefinition& definition);
/// True for a column that is a unit price, a rate or a multiplier: its sum means nothing.
[[nodiscard]] bool isPerUnit(const QString& column);
/// The columns an aggregate expression ("sum(BORC) - sum(ALACAK)") sums or
/// averages, in capitals; `bare`: only those summed as a column alone.
[[nodiscard]] QStringList summedColumns(const QString& expression, bool bare = false);

/// @brief Every criteria report's definition the program holds, by its
/// window class: each report's own file enters it (a `Registered` at file
/// scope), so that the program checks them all when it starts, before any
/// window is built.
class Catalogue {
public:
    using Definition = std::function<ReportDefinition()>;
    static void add(const QString& windowClass, Definition definition);
    /// The window classes entered, sorted.
    [[nodiscard]] static QStringList windows();
    [[nodiscard]] static ReportDefinition definitionOf(const QString& windowClass);
    /// Checks every definition entered (when the program starts): the
    /// faults are logged, and the window of a definition that has any is
    /// refused from then on (`isRefused`). Returns the faults.
    static QStringList checkAll();
    /// Whether checkAll refused the window's definition.
    [[nodiscard]] static bool isRefused(const QString& windowClass);
};

/// Enters a report's definition into the catalogue where it is defined.
struct Registered {
    Registered(const QString& windowClass, Catalogue::Definition definition)
    {
        Catalogue::add(windowClass, std::move(definition));
    }
    Registered(const char* windowClass, Catalogue::Definition definition)
        : Registered(QString::fromLatin1(windowClass), std::move(definition))
    {}
};

}  // namespace reportmoney
}  // namespace nor::shell
