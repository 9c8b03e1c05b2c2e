#pragma once

#include "reportwindow.h"
#include "stockmovementreports.h"

namespace nor::stock {

/// @brief "Stok Hareket Raporu" on the report frame: the movements of the
/// criteria with the entry and exit totals and their differences, the
/// movement check against the document lines and the repair of empty
/// amounts.
class Tfrm_stokhareketrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_stokhareketrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stokhareketrapor() override;

    [[nodiscard]] StockMovementReports& rules() { return static_cast<StockMovementReports&>(query()); }

    /// "Stok Hareketlerini Kontrol Et": the listed movements from the
    /// current one; returns how many were reported.
    int StokHareketleriniKontrolEt1Click();
    /// "Boş Tutarları 0 Yap".
    void BosTutarlari0Yap1Click();

    /// The nine boxes of the totals row by caption.
    QHash<QString, QLineEdit*> totals;

protected:
    void afterListing() override;
};

}  // namespace nor::stock
