#include "measuredcombobox.h"

#include <QApplication>
#include <QEvent>
#include <QHash>

namespace nor {

namespace {

// Qt's hints by key: the size hint and the minimum size hint.
QHash<QString, std::pair<QSize, QSize>>& measured()
{
    static QHash<QString, std::pair<QSize, QSize>> hints;
    return hints;
}

}  // namespace

MeasuredComboBox::MeasuredComboBox(QWidget* parent) : QComboBox(parent) {}

QString MeasuredComboBox::currentKey() const
{
    if (sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow || minimumContentsLength() != 0) return {};
    QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|")
                      .arg(font().key())
                      .arg(reinterpret_cast<quintptr>(style()))
                      .arg(isEditable() ? 1 : 0)
                      .arg(hasFrame() ? 1 : 0)
                      .arg(static_cast<int>(layoutDirection()))
                      .arg(placeholderText())
                      .arg(count());
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, Qt::DecorationRole).isValid()) return {};
        key += itemText(i);
        key += QChar(0x1f);
    }
    return key;
}

const std::pair<QSize, QSize>& MeasuredComboBox::hints(const QString& key) const
{
    auto& table = measured();
    auto it = table.constFind(key);
    if (it != table.cend()) return *it;
    // Measured by Qt on a new box of the same kind holding the box's items as
    // they stand: a box's own hints may still be those of its items at its
    // first showing.
    QComboBox probe;
    probe.setFont(font());
    if (style() != QApplication::style()) probe.setStyle(style());
    probe.setLayoutDirection(layoutDirection());
    probe.setEditable(isEditable());
    probe.setFrame(hasFrame());
    probe.setPlaceholderText(placeholderText());
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i) items << itemText(i);
    probe.addItems(items);
    return *table.insert(key, {probe.sizeHint(), probe.minimumSizeHint()});
}

QSize MeasuredComboBox::sizeHint() const
{
    // Until the first showing the box follows its items; then it keeps the
    // size of the items it was shown with, as Qt does.
    const QString key = m_shownOnce ? m_shownKey : currentKey();
    return key.isEmpty() ? QComboBox::sizeHint() : hints(key).first;
}

QSize MeasuredComboBox::minimumSizeHint() const
{
    const QString key = m_shownOnce ? m_shownKey : currentKey();
    return key.isEmpty() ? QComboBox::minimumSizeHint() : hints(key).second;
}

void MeasuredComboBox::showEvent(QShowEvent* event)
{
    if (!m_shownOnce) {
        m_shownKey = currentKey();
        if (!m_shownKey.isEmpty()) hints(m_shownKey);
        m_shownOnce = true;
    }
    QComboBox::showEvent(event);
}

void MeasuredComboBox::changeEvent(QEvent* event)
{
    // A new font or style measures the items as they stand, in Qt too.
    if (m_shownOnce && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        m_shownKey = currentKey();
        if (!m_shownKey.isEmpty()) hints(m_shownKey);
    }
    QComboBox::changeEvent(event);
}

}  // namespace nor
