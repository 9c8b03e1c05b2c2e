#pragma once

#include "detailedsearch.h"

namespace nor::stock {

/// @brief What a document window offers the detailed material search: its
/// current line as the search reads it, and the fill of that line, which the
/// window puts into edit through its own line dataset (and may refuse by
/// throwing: locked document, rights). The line is left in edit, not posted.
class DetailedSearchLine {
public:
    virtual ~DetailedSearchLine() = default;
    [[nodiscard]] virtual DetailedSearchTarget detailedSearchTarget() const = 0;
    virtual void fillCurrentLine(const DetailedSearchFill& fill) = 0;
};

}  // namespace nor::stock
