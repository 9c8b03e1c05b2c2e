#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// @brief The arithmetic of a production order: its number, the quantities
/// a recipe line explodes into, the machine runs and packages, the order's
/// amount and the product's receipt after waste. Plain functions of plain
/// values; nothing is rounded but where a rule says so.
namespace nor::production {

/// `FIRETURU`: "ADET" a count per unit of product, "YÜZDE" a percentage;
/// any other text counts no waste.
enum class WasteKind { None, Count, Percent };
[[nodiscard]] WasteKind wasteKindOf(const QString& text);

/// A new order's number: two digits each of year, month and day, a hyphen
/// and two digits each of hour, minute and second ("240305-140709").
[[nodiscard]] QString productionNumber(const QDateTime& begun);

/// One component line of an order, from the recipe line's quantity per unit
/// of product, the order's requested quantity, the line's waste and the
/// component's stock.
struct LineQuantities {
    double net = 0.0;                   ///< recipe quantity × requested quantity
    std::optional<double> FIRETOPLAMI;  ///< the waste; none for a kind that counts none
    double requirement = 0.0;           ///< net + waste: `ISTENENMIKTAR`, `URETIMMIKTARI`, `SONUCMIKTARI`
    double STOKKARSILANANMIKTAR = 0.0;  ///< the part the stock covers
    double EKSIKMIKTAR = 0.0;           ///< the part missing
};
[[nodiscard]] LineQuantities lineQuantities(double birimMiktari, double istenenMiktar, double fireMiktari,
                                            WasteKind kind, double stock);

/// Whole machine runs that fit in the requested quantity, and what they make.
struct MachineRuns {
    std::optional<double> MAKINAADETI;  ///< none when no run fits
    double TMAKINAMIKTARI = 0.0;
};
/// None when the quantity of one run is not above 0.
[[nodiscard]] std::optional<MachineRuns> machineRuns(double istenenMiktar, double makinaMiktari);

/// Packages: the requested quantity over the package size, to the nearest
/// whole number (halves away from zero); none for a size not above 0 or no package.
[[nodiscard]] std::optional<double> packages(double istenenMiktar, double ambalajBirimMiktari);

/// A quantity as the stock rows' notes write it: no trailing zeros, a
/// decimal comma ("2,5").
[[nodiscard]] QString generalNumber(double value);

/// The order's amount and the VAT it contains.
struct OrderAmount {
    double TUTAR = 0.0;
    double KDVTUTARI = 0.0;
};
[[nodiscard]] OrderAmount orderAmount(double istenenMiktar, double birimFiyat, double kdv);

/// The product received: the requested quantity less the order's waste,
/// and the waste text the receipt row keeps ("FİRE :2"; empty without a kind).
struct ReceiptQuantity {
    double GIRISMIKTAR = 0.0;
    QString OZELALAN;
};
[[nodiscard]] ReceiptQuantity receiptQuantity(double istenenMiktar, double fireMiktari, WasteKind kind);

}  // namespace nor::production
