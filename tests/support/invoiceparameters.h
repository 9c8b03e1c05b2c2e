#pragma once

#include "database.h"
#include "frameparameters.h"
#include "invoicesettings.h"
#include "invoicewindowparameters.h"
#include "messages.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace nor::test {

/// The invoice window's parameters as seeded, with some changed: "41=2" sets parameter 41 to "2".
inline QStringList invoiceParameters(const QStringList& changes = {})
{
    QStringList v;
    for (const shell::ParameterDef& d : invoicing::InvoiceWindowParameters::definitions()) v << d.defaultValue;
    for (const QString& change : changes) {
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        v[change.left(eq).toInt() - 1] = change.mid(eq + 1);
    }
    return v;
}

/// The invoice settings of the seeded parameters with some changed (see invoiceParameters).
inline invoicing::InvoiceSettings invoiceSettings(const QStringList& changes = {})
{
    return invoicing::InvoiceSettings::fromParameters(invoiceParameters(changes));
}

/// Seeds the invoice window's "SISTEM" parameter rows, as "Ekran Parametrelerini
/// Yükle" does, then changes some (see invoiceParameters). False when the seed failed.
[[nodiscard]] inline bool seedInvoiceParameters(Database& db, Messages& messages, const QStringList& changes = {})
{
    Transaction& tr = db.defaultTransaction();
    if (!shell::WindowParameters(db, tr).seed(invoicing::InvoiceWindowParameters::kWindowKey,
                                              invoicing::InvoiceWindowParameters::definitions(), messages))
        return false;
    for (const QString& change : changes) {
        const qsizetype eq = change.indexOf(QLatin1Char('='));
        Query::exec(db, tr,
                    QStringLiteral("update formparemetreleri set parametredegeri = :v where formadi = :f and "
                                   "parametreadi starting with :p"),
                    {{QStringLiteral("v"), change.mid(eq + 1)},
                     {QStringLiteral("f"), invoicing::InvoiceWindowParameters::kWindowKey},
                     {QStringLiteral("p"), change.left(eq) + QLatin1Char('-')}});
    }
    tr.commitWrites();
    return true;
}

}  // namespace nor::test
