#pragma once

#include "productionorders.h"
#include "productionwindow.h"

#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nor::production {

/// "Üretim Emri": a production order with its component lines, exploded
/// from a recipe and planned against stock, in the record cycle of the
/// frame. Its save writes the order, its lines and the "ÜRETİM" stock rows
/// its status asks for in one unit of work. Its first page "Üretim Emri
/// Bilgileri" holds the order; the pages after it ("Tüm Üretim Emirleri",
/// "Bekleyen Emirler", "Tamamlanan Emirler", "Onay Bekleyenler") list the
/// orders by status.
class Tfrm_uretimemri : public ProductionWindow {
    Q_OBJECT
public:
    Tfrm_uretimemri(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_uretimemri() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] ProductionOrders orders() const;

    [[nodiscard]] const QList<columns::RecordValues>& orderLines() const { return m_lines; }
    [[nodiscard]] const columns::RecordValues& shownOrder() const { return m_record; }

    bool SpeedButton3Click();  ///< "Kopyasını Oluştur"
    bool AramaClick();         ///< "Üretim Kaydı Ara"
    bool BitBtn2Click();       ///< "Recete Arama"
    bool BitBtn6Click();       ///< "Ürün Arama"
    bool StokAra1Click();      ///< "Stok Ara" for the current line
    bool AmbalajStokAramaClick();
    bool ReceteBilgisiClick();  ///< the recipe window on the order's recipe
    bool URClick();             ///< "Ü.R": the recipe window
    bool SatirSilClick();
    bool StokMiktarnaGoreAyarlaClick();
    bool SiparisAramaClick();       ///< "Sipariş Arama": the sales order the production serves
    bool UreticiFirmaAramaClick();  ///< "Üretici Firma Arama": the producer's account  ///< "Stok Miktarına Göre Üretim
                                    ///< Miktarını Ayarla"
    /// What the pickers do with their choice.
    bool takeRecipe(qint64 recipeKey);
    bool takeProduct(qint64 stockKey);
    bool takeComponent(qint64 stockKey, int row);
    bool takePackaging(qint64 stockKey);
    /// "İstenen Miktar" left: the lines, the amount, the machine runs and packages again.
    void DBEdit15Exit();
    /// Shows page `page`: 0 the order (every order listed), then the lists: 1 every order, 2 in
    /// production, 3 completed, 4 awaiting approval. While an order is open only its own page shows.
    bool showPage(int page);

    shell::DocumentLineGrid* DBGrid1;
    QTabWidget* PageControl1;
    QMenu* Raporlar1 = nullptr;
    QAction* UretimRaporu1 = nullptr;  ///< "Üretim Raporu": the production report window
    QPushButton *SpeedButton3, *btn_uretimara, *BitBtn2, *btn_recetebilgisi, *btn_ur, *BitBtn6, *btn_stokara,
        *btn_ambalajara, *btn_satirsil, *btn_ayarla, *btn_siparisara, *btn_ureticiara;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void afterChangeStarted() override;
    [[nodiscard]] columns::ListStatement listStatement() const override;
    shell::RecordOutcome removeStored(qint64 key) override { return orders().remove(key); }
    void recordShown() override;
    [[nodiscard]] QString attachmentText() const override;

    void showLines() override;

private:
    /// The window's print commands; the print button, for its bar.
    QPushButton* addPrintCommands();
    void lineEdited(int row, int column);
    /// Brings page `page` forward without listing again; a list page takes the order list.
    void turnTo(int page);

    int m_page = 0;
    bool m_turning = false;
};

}  // namespace nor::production
