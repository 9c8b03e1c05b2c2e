#pragma once

#include "rights.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;

namespace nor::cashbank {

class MoneyWindow;

/// @brief The entry aids of a money or paper window: the pick-list files the
/// user edits from a menu ("Çoktan Secmeli Düzenle") and the distinct-value
/// picker a double-click on an entry box opens over the values its column
/// already holds.
class EntryAids : public QObject {
public:
    /// A pick-list file of the program folder, by its menu item.
    struct PickFile {
        QString caption;
        QString file;
    };
    /// An entry box with a value picker; `searched`: its text is the picker's search text.
    struct PickerBox {
        QString field;
        bool searched = false;
    };

    /// `table` is the window's own table; `fileRight`, when given, gates the files.
    EntryAids(MoneyWindow& window, QString table, QList<PickFile> files, QList<PickerBox> boxes, QMenu* menu,
              const QString& menuCaption, std::optional<shell::Right> fileRight = std::nullopt);

    /// An item of the menu: the file of the program folder handed to the desktop.
    bool editPickList(const QString& file);
    /// A double-click on an entry box: the value picked goes into the box
    /// while a row is being entered or changed.
    bool pickValue(const QString& field);

    /// How a file is handed to the desktop; the desktop's own unless a test puts its own.
    std::function<bool(const QString& path)> openFile;
    /// How a distinct value is picked (table, column, search text); none when cancelled.
    std::function<std::optional<QString>(const QString& table, const QString& column, const QString& text)>
        pickDistinct;

    QMenu* CoktanSecmeliDuzenle1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MoneyWindow& m_window;
    QString m_table;
    QList<PickFile> m_files;
    QList<PickerBox> m_boxes;
    std::optional<shell::Right> m_fileRight;
};

}  // namespace nor::cashbank
