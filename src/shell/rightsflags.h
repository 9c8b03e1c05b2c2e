#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace nor::shell {

/// The 22 flags of a rights row (`KULLANICILAR`), in the table's column order.
enum class Right {
    KAYIT,
    YENIKAYIT,
    DEGISTIRME,
    SILME,
    FORMGIRISI,
    RAPOR,
    OZELYETKI1,
    OZELYETKI2,
    OZELYETKI3,
    OZELYETKI4,
    VERIAL,
    VERIVER,
    KENDIKAYDINIGOR,
    ANALIZGOR,
    EKVERIGIR,
    EKISLEMYAP,
    NETUYGULAMA,
    AGUYGULAMA,
    CARIBILGIGOR,
    CARITUTARGOR,
    EKRANKAPALIGELSIN,
    TAMYETKI
};
inline constexpr int kRightCount = 22;

/// The column of a flag ("KAYIT" …); the columns of all flags in order.
[[nodiscard]] QString rightColumn(Right r);
[[nodiscard]] const QStringList& rightColumns();

/// @brief One filling of the 22 flags, as the writers of rights rows use
/// them: "E" grants, "H" refuses, an empty flag is written as NULL (and
/// refuses like "H" wherever a window tests it).
struct RightsFilling {
    std::array<QString, kRightCount> flags;

    [[nodiscard]] const QString& flag(Right r) const { return flags[static_cast<size_t>(r)]; }
    void set(Right r, const QString& value) { flags[static_cast<size_t>(r)] = value; }

    /// Every flag "E" but `KENDIKAYDINIGOR` and `EKRANKAPALIGELSIN`, "H".
    [[nodiscard]] static RightsFilling full();
    /// Every flag "H".
    [[nodiscard]] static RightsFilling none();
    /// A row added by hand in the rights window: `KAYIT`, `YENIKAYIT`,
    /// `SILME`, `DEGISTIRME`, `FORMGIRISI`, `RAPOR`, `OZELYETKI1` and
    /// `OZELYETKI2` "H", the others left empty.
    [[nodiscard]] static RightsFilling newRowDefaults();
    /// The no-rights filling with the given flags "E" (the rights window's "Özel").
    [[nodiscard]] static RightsFilling granting(std::initializer_list<Right> granted);
};

}  // namespace nor::shell
