#pragma once

#include <QString>
#include <QStringList>

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

/// @brief The values the account card's boxes offer. Every box also keeps
/// a typed value; the lists only help.
namespace nor::accounts::firmagirisilists {

/// The built-in items of the box of a `FIRMALAR` column (empty: a plain box).
[[nodiscard]] QStringList items(const QString& column);

/// The pick-list file in the program folder that replaces a box's items
/// ("KAYITTURU.txt" for `KAYITTURU` …), empty for boxes without one.
[[nodiscard]] QString fileFor(const QString& column);

/// The items a box shows: the file's lines when the file exists, else the built-in items.
[[nodiscard]] QStringList itemsIn(const QString& programFolder, const QString& column);

/// The headings of the card's lower pages: the movements under the movement
/// detail's captions, their amounts as the card list shows them; the price
/// list as its editor names the columns.
void captionLowerLists(Dataset& movements, DatasetModel& movementModel, DatasetModel& priceListModel);

}  // namespace nor::accounts::firmagirisilists
