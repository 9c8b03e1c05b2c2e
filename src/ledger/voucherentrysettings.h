#pragma once

#include "frameparameters.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::ledger {

/// @brief The voucher window's twelve parameters (`FORMADI` "gmuhasebe1"),
/// each with its fallback when the row is missing or empty.
struct VoucherEntrySettings {
    static const QString kWindowKey;  ///< "gmuhasebe1", also the rights key
    static constexpr int kCount = 12;

    QString parabirimi = QStringLiteral("TL");                     ///< 1, read only
    QString fisTuru = QStringLiteral("MAHSUP");                    ///< 2, the top voucher kind
    bool oldDatesAllowed = true;                                   ///< 4, "H": the top date is today's
    QString accountSearchColumn = QStringLiteral("MUHASEBEKODU");  ///< 5
    QString salesVatAccount = QStringLiteral("391.01.018");        ///< 6
    QString salesAccount = QStringLiteral("600.01.018");           ///< 7
    QString purchaseVatAccount = QStringLiteral("191.01.018");     ///< 8
    QString purchaseAccount = QStringLiteral("153.01.018");        ///< 9
    QString cashAccount = QStringLiteral("100.01.001");            ///< 10
    QString bankAccount = QStringLiteral("102.01.001");            ///< 11
    bool voucherNumberIsJournal = false;                           ///< 12 "E": FISNO = the top journal number

    /// From the values by position (index 0 is position 1).
    [[nodiscard]] static VoucherEntrySettings fromParameters(const QStringList& values);
    /// The rows "Ekran Parametrelerini Yükle" writes.
    [[nodiscard]] static QList<shell::ParameterDef> defaults();
};

}  // namespace nor::ledger
