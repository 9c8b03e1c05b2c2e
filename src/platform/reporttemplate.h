#pragma once

#include "reportexpression.h"

#include <QString>

#include <memory>
#include <vector>

namespace nor {

/// @brief The text of a report object: literal text with expressions in
/// square brackets ("Sayfa [PAGE] / [TOTALPAGES]", "[BORC]",
/// "[[BORC] - [ALACAK]]"). An opening bracket without its closing one is
/// kept as text.
class ReportTemplate {
public:
    ReportTemplate() = default;
    /// Parses the text; throws ReportError when an expression in it is malformed.
    explicit ReportTemplate(const QString& text);

    void bind(ReportResolver& resolver);
    /// The text with every expression's value formatted by `format`.
    [[nodiscard]] QString render(const ReportEvalContext& context, const ReportFormat& format) const;

    [[nodiscard]] bool isEmpty() const { return m_parts.empty(); }
    [[nodiscard]] bool isLiteral() const;
    /// The expression when the whole text is exactly one of them (its value
    /// then goes to spreadsheets as it is), else null.
    [[nodiscard]] const ReportExpression* singleExpression() const;
    [[nodiscard]] bool usesTotalPages() const;

private:
    struct Part {
        QString text;
        std::unique_ptr<ReportExpression> expression;
    };
    std::vector<Part> m_parts;
};

}  // namespace nor
