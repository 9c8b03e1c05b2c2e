#pragma once

#include <QString>

namespace nor::shell {
class ModuleOpener;
}

namespace nor::transport {

/// The expenses of one transport job ("Masraflar" of the job window).
struct ExpenseListRequest {
    qint64 jobKey = 0;
    QString source;  ///< "NAKLİYE"
};

/// Registers the transport windows with the program's opener; the invoice
/// save marks the jobs its lines were made of from then on.
void registerTransportWindows(shell::ModuleOpener& opener);

}  // namespace nor::transport
