#pragma once

#include <QHash>
#include <QHeaderView>
#include <QPointer>

class QAbstractItemModel;

namespace nor {

/// A table's column header that measures each section's contents once.
///
/// Qt's header measures every shown section again whenever one section is
/// hidden, shown or given a new caption, and a list of a hundred columns
/// that hides most of them at opening measures them hundreds of times. This
/// header keeps each section's measure until its own data or the model
/// changes, and every header of the program reuses the measure of a
/// caption already taken in its font and style (a list listed again or
/// opened again measures nothing again); it combines the measures as Qt
/// does (the first and the last hundred shown sections), so the size is
/// the same.
class MeasuredHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit MeasuredHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// A header as a table view makes its own: clickable sections that
    /// highlight with the selection.
    static MeasuredHeader* forTable(Qt::Orientation orientation, QWidget* parent);

    void setModel(QAbstractItemModel* model) override;
    /// The width section `logical` needs for its heading, as sectionSizeHint()
    /// gives it, hidden or not: a column about to be shown is sized before.
    [[nodiscard]] int headingWidth(int logical) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    /// A section's measure, as Qt's header takes it, from the measures kept:
    /// Qt's own sectionSizeHint() and the sizing to contents come here too.
    [[nodiscard]] QSize sectionSizeFromContents(int logical) const override;
    void changeEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void forget() { m_measures.clear(); }
    [[nodiscard]] const QString& keyPrefix() const;
    [[nodiscard]] QSize measure(int logical) const;
    [[nodiscard]] QSize measureCaption(int logical) const;
    [[nodiscard]] bool columnsLookTheSame(const QItemSelection& selected, const QItemSelection& deselected) const;

    mutable QHash<int, QSize> m_measures;  // by section, until the sections change
    mutable bool m_sortIndicatorShown = false;
    // The font, style, sort indicator and orientation part of a caption's
    // key in the shared measures; made again after a font or style change.
    mutable QString m_keyPrefix;
    mutable bool m_keySortIndicator = false;
    QPointer<QAbstractItemModel> m_watched;
};

}  // namespace nor
