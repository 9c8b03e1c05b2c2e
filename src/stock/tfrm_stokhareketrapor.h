#pragma once

#include "reportwindow.h"
#include "stockmovementanalysispages.h"
#include "stockmovementreports.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

    /// A card a picker chose: its code and its name (or title).
    using PickedCard = std::optional<std::pair<QString, QString>>;
    /// The account picker of "Carı Kod Arama", "Carı Ünvan Arama" and the
    /// analysis tab's "Numune Arama Yap"; the program sets it (the account
    /// windows are not this library's). Unset: those buttons do nothing.
    std::function<PickedCard()> pickAccount;
    /// The stock picker by name; unset: this library's own.
    std::function<PickedCard()> pickStock;
    /// The lists of the "İl" and "İlçe" boxes (an empty entry first); what
    /// the boxes show stays, and any typed text is still taken.
    void setPlaceLists(const QStringList& provinces, const QStringList& districts);
    /// The picker buttons beside the criteria: "Carı Kod Arama" (1),
    /// "Carı Ünvan Arama" (2), the two "Stok kodu Arama" (3, 4) and "Stok Adı Arama" (5).
    bool pickerClick(int button);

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
    bool printSummary(const QString& layout, const shell::GroupedStatement& rows);

    std::unique_ptr<Dataset> m_summary;
    StockMovementAnalysisPages* m_analyses;
};

}  // namespace nor::stock
