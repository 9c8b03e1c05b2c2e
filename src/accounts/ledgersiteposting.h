#pragma once

#include "sitemovementposting.h"

namespace nor {
class Dataset;
}

namespace nor::accounts {

/// @brief "Proje-Şantiyeye İşle" of the account ledger: the site-posting
/// dialog's inputs from the ledger row the dataset stands on, kind word
/// "C.Hareket" and source kind "CH", the row's own amounts.
[[nodiscard]] contracts::SiteMovementInputs ledgerSiteInputs(const Dataset& row);

}  // namespace nor::accounts
