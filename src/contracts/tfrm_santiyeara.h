#pragma once

#include "pickerdefinition.h"
#include "pickerquery.h"
#include "sitemovementposting.h"

#include <optional>

class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::contracts {

/// "Proje - Şantiye Arama" (`Tfrm_santiyeara`): the company's sites, the
/// user's own only under `KENDIKAYDINIGOR`, searched by name first; the
/// typed text goes in capitals and meets the stored value folded alike.
[[nodiscard]] shell::PickerDefinition sitePickerDefinition();
/// "Proje Arama" (`Tfrm_proje_ara`): the company's sites, searched by
/// number first, the text as typed.
[[nodiscard]] shell::PickerDefinition projectPickerDefinition();

/// The site a picker's row names.
[[nodiscard]] SiteChoice siteChoice(const shell::PickedRow& row);

/// Shows the site picker: the chosen site, none when the user chose nothing.
std::optional<SiteChoice> pickSite(shell::Session& session, Messages& messages, QWidget* parent);
/// Shows the project picker: the chosen card's key, none when the user chose nothing.
std::optional<qint64> pickProject(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::contracts
