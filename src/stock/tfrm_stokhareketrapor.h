#pragma once

#include "reportwindow.h"
#include "stockmovementanalysispages.h"
#include "stockmovementreports.h"

#include <memory>

namespace nor::stock {

/// @brief "Stok Hareket Raporu" on the report frame: the movements of the
/// criteria with the entry and exit totals and their differences, the
/// carry-over from before the date range, the movement prints and grouped
/// summaries, the movement check against the document lines and the repair
/// of empty amounts.
class Tfrm_stokhareketrapor : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_stokhareketrapor(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stokhareketrapor() override;

    [[nodiscard]] StockMovementReports& rules() { return static_cast<StockMovementReports&>(query()); }
    /// The rows of the last summary ("Özel Raporu Excele Aktar" exports them).
    [[nodiscard]] Dataset& summaryRows() { return *m_summary; }

    /// "Stok Hareketlerini Kontrol Et": the listed movements from the
    /// current one; returns how many were reported.
    int StokHareketleriniKontrolEt1Click();
    /// "Boş Tutarları 0 Yap".
    void BosTutarlari0Yap1Click();
    /// "Stok Hareket Raporu 1" / "2": a layout over the movements as listed.
    bool printListed(const QString& fileName);
    /// "Bakiyeli Stok Raporu": the listed movements after their carry-over.
    bool BakiyeliStokRaporu1Click();
    /// "Bakiyeli Stok Hareket Raporu (Sabıt Dizayn)": lists, then the fixed movement form.
    bool SabitDizayn1Click();
    /// An item of "Özel Raporlar" grouping by one column: lists, then prints the groups.
    bool ozelRapor(const QString& column);
    /// "Stok Kodu ve Adına Göre Grup Rapor".
    bool StokKoduVeAdinaGoreGrupRapor1Click();
    /// "Özel Raporu Excele Aktar": the last summary into a new workbook.
    void OzelRaporuExceleAktar1Click();
    /// "Analizler" › "Excele Aktar": the rows of the analysis run last into a new workbook.
    void AnalizExceleAktar1Click();

    /// The tabs "Analiz Kriterleri", "Analiz Raporu" and "Grafik".
    [[nodiscard]] StockMovementAnalysisPages& analyses() { return *m_analyses; }

    /// The nine boxes of the totals row by caption.
    QHash<QString, QLineEdit*> totals;
    /// The six boxes of the carry-over row, by the caption above them.
    QHash<QString, QLineEdit*> carryOverBoxes;

protected:
    void afterListing() override;

private:
    bool printSummary(const QString& layout, const columns::ListStatement& rows);

    std::unique_ptr<Dataset> m_summary;
    StockMovementAnalysisPages* m_analyses;
};

}  // namespace nor::stock
