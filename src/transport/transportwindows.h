#pragma once

#include "requests/transportrequests.h"

namespace nor::shell {
class ModuleOpener;
}

namespace nor::transport {

/// Registers the transport windows with the program's opener; the invoice
/// save marks the jobs its lines were made of from then on.
void registerTransportWindows(shell::ModuleOpener& opener);

}  // namespace nor::transport
