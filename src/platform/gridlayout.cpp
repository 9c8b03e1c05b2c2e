/*
 * Stores a grid's arrangement in one section of an INI file and reads it back. save clears the
 * section, writes the lists as QSettings arrays and reports the state after flushing; load walks
 * the same keys and replaces or drops entries it cannot use rather than failing. Both sides, and
 * the two summary helpers they call, must agree on the key names, since a key that is not found
 * quietly reads as a default.
 */
#include "gridlayout.h"

#include <QFileInfo>
#include <QSettings>

namespace nor {
namespace {

const QString kSection = QStringLiteral("GridView");
constexpr int kVersion = 1;

// The kind is stored by name, not by number, so saved files keep their meaning when the enum's
// values shift.
void writeSummaries(QSettings& s, const QString& name, const QList<SummaryItem>& items)
{
    s.beginWriteArray(name, static_cast<int>(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("Field"), items[i].field);
        s.setValue(QStringLiteral("Kind"), summaryKindName(items[i].kind));
        s.setValue(QStringLiteral("Format"), items[i].format);
    }
    s.endArray();
}

QList<SummaryItem> readSummaries(QSettings& s, const QString& name)
{
    QList<SummaryItem> items;
    // Zero when the file has no such array, so the list comes back empty.
    const int n = s.beginReadArray(name);
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        SummaryItem item;
        item.field = s.value(QStringLiteral("Field")).toString().toUpper();
        item.format = s.value(QStringLiteral("Format")).toString();
        // An unknown kind comes from a newer program; leave that item out.
        if (!item.field.isEmpty() && summaryKindFromName(s.value(QStringLiteral("Kind")).toString(), &item.kind))
            items << item;
    }
    s.endArray();
    return items;
}

}  // namespace

bool GridLayout::save(const QString& path) const
{
    QSettings s(path, QSettings::IniFormat);
    // Without this a shorter list would leave old entries behind: after a save of five columns,
    // saving three would keep rows 4 and 5 in the file. Other sections stay as they are.
    s.remove(kSection);
    s.beginGroup(kSection);
    s.setValue(QStringLiteral("Version"), kVersion);
    s.beginWriteArray(QStringLiteral("Columns"), static_cast<int>(columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("Field"), columns[i].field);
        s.setValue(QStringLiteral("Width"), columns[i].width);
        s.setValue(QStringLiteral("Visible"), columns[i].visible);
    }
    s.endArray();
    s.beginWriteArray(QStringLiteral("GroupBy"), static_cast<int>(groupFields.size()));
    for (int i = 0; i < groupFields.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("Field"), groupFields[i]);
    }
    s.endArray();
    writeSummaries(s, QStringLiteral("FooterSummaries"), footerSummaries);
    writeSummaries(s, QStringLiteral("GroupSummaries"), groupSummaries);
    s.setValue(QStringLiteral("SortField"), sortField);
    s.setValue(QStringLiteral("SortOrder"),
               sortOrder == Qt::DescendingOrder ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
    s.endGroup();
    // QSettings holds changes in memory; only after sync does the status tell whether the file was
    // written.
    s.sync();
    return s.status() == QSettings::NoError;
}

std::optional<GridLayout> GridLayout::load(const QString& path)
{
    if (!QFileInfo::exists(path)) return std::nullopt;
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError || !s.childGroups().contains(kSection)) return std::nullopt;
    s.beginGroup(kSection);
    GridLayout layout;
    const int n = s.beginReadArray(QStringLiteral("Columns"));
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        GridColumnLayout c;
        // Names are upper-cased on reading, not on writing: a field saved as "kod" comes back as
        // "KOD", and the loaded layout then does not compare equal to the saved one.
        c.field = s.value(QStringLiteral("Field")).toString().toUpper();
        bool ok = false;
        const int width = s.value(QStringLiteral("Width")).toInt(&ok);
        // A stored 120 stays 120; 0, a negative number or text such as "abc" becomes -1, the
        // grid's own width.
        c.width = ok && width > 0 ? width : -1;
        c.visible = s.value(QStringLiteral("Visible"), true).toBool();
        if (!c.field.isEmpty()) layout.columns << c;
    }
    s.endArray();
    const int groups = s.beginReadArray(QStringLiteral("GroupBy"));
    for (int i = 0; i < groups; ++i) {
        s.setArrayIndex(i);
        const QString f = s.value(QStringLiteral("Field")).toString().toUpper();
        if (!f.isEmpty()) layout.groupFields << f;
    }
    s.endArray();
    layout.footerSummaries = readSummaries(s, QStringLiteral("FooterSummaries"));
    layout.groupSummaries = readSummaries(s, QStringLiteral("GroupSummaries"));
    layout.sortField = s.value(QStringLiteral("SortField")).toString().toUpper();
    // Anything but this exact word, a missing key included, sorts ascending.
    layout.sortOrder = s.value(QStringLiteral("SortOrder")).toString() == QLatin1String("Descending")
                           ? Qt::DescendingOrder
                           : Qt::AscendingOrder;
    s.endGroup();
    return layout;
}

}  // namespace nor
