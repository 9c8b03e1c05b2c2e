#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHeaderView;

namespace nor {

/// The band above the data grid's header that shows how the rows are grouped:
/// the hint text while they are not, otherwise one box per grouping column,
/// outermost first. A column header dragged onto it groups by that column; a
/// box dragged onto another place of the band moves that grouping level, and
/// dragged off the band ends it.
class DataGridGroupPanel : public QWidget {
    Q_OBJECT
public:
    explicit DataGridGroupPanel(QWidget* parent = nullptr);

    /// Drag data carrying a field name from the header or the band.
    static QString mimeType();
    /// The grouping after `field` was dropped at `position`: moved there when
    /// it was already grouped (the position counted as the band showed it).
    [[nodiscard]] static QStringList droppedAt(QStringList groups, const QString& field, int position);

    void setHint(const QString& text);
    [[nodiscard]] const QString& hint() const { return m_hint; }
    /// The grouping fields and the captions shown for them.
    void setGroups(const QStringList& fields, const QStringList& captions);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    /// A field was dropped at a grouping position (0 outermost).
    void fieldDropped(const QString& field, int position);
    /// A grouping box was dragged away from the band.
    void fieldRemoved(const QString& field);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    [[nodiscard]] QList<QRect> boxes() const;
    [[nodiscard]] int positionAt(const QPoint& pos) const;

    QString m_hint;
    QStringList m_fields, m_captions;
    int m_pressed = -1;
    QPoint m_pressPos;
};

/// A heading pulled up out of a grid's header goes to the group band as a
/// drag carrying `payload(logical)` (what the band's fieldDropped hands
/// back), rather than moving among the columns; the header forgets the press,
/// so the column is neither moved nor clicked. Installed on the header's
/// viewport; it drags only while `active()` (the band is shown).
class HeadingDragToBand : public QObject {
public:
    HeadingDragToBand(QHeaderView* header, std::function<QString(int logical)> payload, std::function<bool()> active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHeaderView* m_header;
    // Kept apart from the header: the viewport still sends events while the
    // header's destructor deletes it, when the header is no scroll area any more.
    QObject* m_viewport;
    std::function<QString(int)> m_payload;
    std::function<bool()> m_active;
    int m_pressed = -1;
    QPoint m_pressPos;
};

}  // namespace nor
