#pragma once

#include "rights.h"

#include <QString>

namespace nor::translation {

/// The height of the band the work-order pages keep above the list of work
/// orders; the wide pages ("Plan", "Analiz", "Malzeme Listesi", "Görevler")
/// hide the list and take the whole window.
inline constexpr int kUpperPagesHeight = 300;

/// The work-order pages a right keeps users out of.
enum class WorkOrderPage { Exit, Detail, Reports, Product, Materials };

/// @brief Why the user may not open the page (the status text), or empty
/// when he may: "Çıkış İşlemi" needs `EKISLEMYAP` or `CARITUTARGOR`,
/// "Detay Bilgiler" and "Ürün Bilgisi" `EKVERIGIR`, "Raporlar" `EKISLEMYAP`,
/// "Malzeme Listesi" `EKISLEMYAP` or `EKVERIGIR`.
[[nodiscard]] inline QString pageRefusal(WorkOrderPage page, const shell::Rights& rights)
{
    using shell::Right;
    switch (page) {
        case WorkOrderPage::Exit:
            return rights.has(Right::EKISLEMYAP) || rights.has(Right::CARITUTARGOR)
                       ? QString()
                       : QStringLiteral("Olmayan Yetki: eiyap ve ctgor");
        case WorkOrderPage::Detail:
        case WorkOrderPage::Product:
            return rights.has(Right::EKVERIGIR) ? QString() : QStringLiteral("Olmayan Yetki: evgir");
        case WorkOrderPage::Reports:
            return rights.has(Right::EKISLEMYAP) ? QString() : QStringLiteral("Olmayan Yetki: eiyap");
        case WorkOrderPage::Materials:
            return rights.has(Right::EKISLEMYAP) || rights.has(Right::EKVERIGIR)
                       ? QString()
                       : QStringLiteral("Olmayan Yetki: eiyap ve evgir");
    }
    return {};
}

}  // namespace nor::translation
