#pragma once

#include "paper.h"
#include "sitemovementposting.h"

namespace nor::portfolio {

/// @brief What a paper hands the construction-site posting dialog: its
/// entry (the paper taken from or given to its account) and its endorsement
/// (the paper passed on to the endorsee). The amounts are the paper's own,
/// in its own currency.
class PaperSitePosting {
public:
    /// The entry: a customer paper is what the site collects, an own paper what it spends.
    [[nodiscard]] static contracts::SiteMovementInputs entry(const Paper& p);
    /// The endorsement of a customer paper: what the site spends with it; none for other exits.
    [[nodiscard]] static contracts::SiteMovementInputs endorsement(const Paper& p);
    /// The kind code of a paper's exit row ("CEKC", "SNTC"): the entry's code
    /// with "C", so that the entry and the exit are two rows of the site.
    [[nodiscard]] static QString exitKind(const Paper& p);
};

}  // namespace nor::portfolio
