#pragma once

#include "reportlayout.h"

#include <QPointF>

namespace nor {

/// @brief The designer's edits on a layout, without a window: bands and
/// objects added with unique names, removed, moved and resized, and where
/// everything lies in the design view (bands stacked, each under a caption strip).
class ReportLayoutEditor {
public:
    static constexpr double kCaptionMm = 5.0;  ///< height of a band's caption strip in the design view

    explicit ReportLayoutEditor(ReportLayout layout = {});

    [[nodiscard]] ReportLayout& layout() { return m_layout; }
    [[nodiscard]] const ReportLayout& layout() const { return m_layout; }
    [[nodiscard]] bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    /// Adds a band where its kind belongs (title first, page footer last); returns its index.
    int addBand(ReportBand::Type type);
    void removeBand(int band);
    /// Adds an object at a point of the band (millimetres); returns its index in the band.
    int addObject(int band, ReportObject::Kind kind, QPointF at = {});
    void removeObject(int band, int object);
    /// Moves an object's top left corner, kept inside its band, on a half-millimetre grid.
    void moveObject(int band, int object, QPointF topLeft);
    [[nodiscard]] ReportObject& object(int band, int object);
    [[nodiscard]] ReportBand& band(int band);
    /// Marks the layout changed after a property was set through object() or band().
    void touch() { m_modified = true; }

    /// Top of a band's area (below its caption) in the design view, millimetres.
    [[nodiscard]] double bandTop(int band) const;
    [[nodiscard]] double designHeight() const;
    struct Hit {
        int band = -1;
        int object = -1;  ///< -1: the band itself
    };
    /// What lies at a point of the design view (objects over bands, last drawn first).
    [[nodiscard]] Hit hitTest(QPointF mm) const;

private:
    [[nodiscard]] QString uniqueName(const QString& stem) const;
    ReportLayout m_layout;
    bool m_modified = false;
};

}  // namespace nor
