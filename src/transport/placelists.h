#pragma once

#include <QStringList>

#include <optional>

namespace nor::transport {

/// @brief The pick lists of the loading and unloading places of a
/// position: the countries and the provinces of Turkey the program
/// knows, replaced by the program folder's "ULKELER.txt" and "ILLER.txt"
/// (one item a line) where those files exist.
class PlaceLists {
public:
    /// The 140 country names, in the order they are offered.
    [[nodiscard]] static QStringList builtInCountries();
    /// The 81 provinces in licence-plate order and an empty item.
    [[nodiscard]] static QStringList builtInCities();
    [[nodiscard]] static QStringList countries(const QString& programFolder);
    /// The countries of the world by their English names, as the system's
    /// own territory names spell them (Turkey as "Türkiye"), in alphabetical
    /// order: the air cargo job's country boxes.
    [[nodiscard]] static QStringList worldCountries();
    [[nodiscard]] static QStringList cities(const QString& programFolder);
};

}  // namespace nor::transport
