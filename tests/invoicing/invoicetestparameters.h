#pragma once

#include "invoicewindowparameters.h"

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

}  // namespace nor::test
