#pragma once

#include "productionorders.h"
#include "recordwindow.h"

#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QTabBar;

namespace nor::shell {
class DocumentLineGrid;
}

namespace nor::production {

class HeaderForm;

/// "Üretim Emri": a production order with its component lines, exploded
/// from a recipe and planned against stock, in the record cycle of the
/// frame. Its save writes the order, its lines and the "ÜRETİM" stock rows
/// its status asks for in one unit of work. The order lists by status
/// ("Tüm Üretim Emirleri", "Bekleyen Emirler", "Tamamlanan Emirler", "Onay
/// Bekleyenler") sit over the list below.
class Tfrm_uretimemri : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_uretimemri(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_uretimemri() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] ProductionOrders orders() const;

    /// The order shown first when the window opens; 0: the newest.
    qint64 startKey = 0;

    [[nodiscard]] QWidget* editor(const QString& column) const;
    [[nodiscard]] const QList<columns::RecordValues>& orderLines() const { return m_lines; }
    [[nodiscard]] const columns::RecordValues& shownOrder() const { return m_header; }

    bool SpeedButton3Click();  ///< "Kopyasını Oluştur"
    bool AramaClick();         ///< "Üretim Kaydı Ara"
    bool BitBtn2Click();       ///< "Recete Arama"
    bool BitBtn6Click();       ///< "Ürün Arama"
    bool StokAra1Click();      ///< "Stok Ara" for the current line
    bool AmbalajStokAramaClick();
    bool ReceteBilgisiClick();  ///< the recipe window on the order's recipe
    bool URClick();             ///< "Ü.R": the recipe window
    bool SatirSilClick();
    bool StokMiktarnaGoreAyarlaClick();  ///< "Stok Miktarına Göre Üretim Miktarını Ayarla"
    /// What the pickers do with their choice.
    bool takeRecipe(qint64 recipeKey);
    bool takeProduct(qint64 stockKey);
    bool takeComponent(qint64 stockKey, int row);
    bool takePackaging(qint64 stockKey);
    /// "İstenen Miktar" left: the lines, the amount, the machine runs and packages again.
    void DBEdit15Exit();
    /// Shows the list page: 0 every order, 1 in production, 2 completed, 3 awaiting approval.
    bool showPage(int page);

    shell::DocumentLineGrid* DBGrid1;
    QTabBar* tabs_liste;
    QMenu* Raporlar1 = nullptr;
    QAction* UretimRaporu1 = nullptr;  ///< "Üretim Raporu": the production report window
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *SpeedButton3, *btn_uretimara, *BitBtn2,
        *btn_recetebilgisi, *btn_ur, *BitBtn6, *btn_stokara, *btn_ambalajara, *btn_satirsil, *btn_ayarla, *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands();
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& header);
    void showLines();
    void lineEdited(int row, int column);
    [[nodiscard]] std::optional<qint64> pickStock(const QString& type);

    shell::Session& m_session;
    std::unique_ptr<HeaderForm> m_general;
    std::unique_ptr<HeaderForm> m_more;
    columns::RecordValues m_header;
    QList<columns::RecordValues> m_lines;
    int m_page = 0;
    bool m_filling = false;
};

}  // namespace nor::production
