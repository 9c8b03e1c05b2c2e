#pragma once

#include <QString>
#include <QVariantHash>

/// @brief The one rule by which every cash and bank figure is summed: the
/// window's totals and carried-forward balance, the analysis tab, the
/// reports and their summaries, the daily report and the kept totals. A row
/// counts its amount (`TUTAR`) on the side its kind (`ISLEMTURU`) names:
/// "Gelir" / "Giriş" in, "Gider" / "Çıkış" out; a row of another kind counts
/// on neither. The writers keep a row's `GELIR`/`GIDER` (`GIRIS`/`CIKIS`)
/// on the side of its kind, so the columns add up to the same figures.
namespace nor::cashbank::sides {

/// The amount a row adds to the in side, as a column expression; the
/// statement binds params().
[[nodiscard]] inline QString inAmount(const QString& amount = QStringLiteral("tutar"))
{
    return QStringLiteral("case when islemturu = :sidein then %1 else 0 end").arg(amount);
}

/// The amount a row adds to the out side.
[[nodiscard]] inline QString outAmount(const QString& amount = QStringLiteral("tutar"))
{
    return QStringLiteral("case when islemturu = :sideout then %1 else 0 end").arg(amount);
}

/// The kind words the expressions compare with: the cash book's or the bank book's.
[[nodiscard]] inline QVariantHash params(bool cash)
{
    return {{QStringLiteral("sidein"), cash ? QStringLiteral("Gelir") : QStringLiteral("Giriş")},
            {QStringLiteral("sideout"), cash ? QStringLiteral("Gider") : QStringLiteral("Çıkış")}};
}

/// A row's net movement by the same rule: its amount in, out, or neither.
[[nodiscard]] inline double net(bool cash, const QString& kind, double amount)
{
    if (kind == (cash ? QStringLiteral("Gelir") : QStringLiteral("Giriş"))) return amount;
    if (kind == (cash ? QStringLiteral("Gider") : QStringLiteral("Çıkış"))) return -amount;
    return 0.0;
}

}  // namespace nor::cashbank::sides
