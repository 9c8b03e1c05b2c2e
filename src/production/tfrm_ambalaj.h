#pragma once

#include "distinctvaluequery.h"
#include "packagingorders.h"
#include "packagingprints.h"
#include "productionwindow.h"

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

class QTableView;
class QTableWidget;

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

namespace nor::production {

/// "AMBALAJ-PLASTİK SİPARİŞ MODÜLÜ": a packaging order (an order header with
/// its packaging lines) in the record cycle of the frame. Its save writes
/// the order, its lines and its totals in one unit of work; "Faturalaştır"
/// turns the saved order into an invoice and opens it in the invoice window.
class Tfrm_ambalaj : public ProductionWindow {
    Q_OBJECT
public:
    Tfrm_ambalaj(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_ambalaj() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] PackagingOrders orders() const;

    [[nodiscard]] const QList<columns::RecordValues>& orderLines() const { return m_lines; }
    [[nodiscard]] const columns::RecordValues& shownOrder() const { return m_record; }

    bool FirmaAraClick();         ///< the account picker ("Numune Arama Yap")
    bool MalzemeAdiAramaClick();  ///< "Malzeme Adı Arama" (F10) for the current line
    bool SatirSilClick();
    bool FaturalastirClick();    ///< "Faturalaştır"
    bool IrsaliyelestirClick();  ///< "İrsaliyeleştir": the order as a posted delivery note, opened
    /// A double-click on "İrs.No-Tarihi": while the order is open, "SIP" + its number and today.
    bool IrsaliyeNoDoubleClick();
    /// "Sipariş Çıktıları": the order on a layout in the preview; nothing
    /// without an order, and refused without `RAPOR` where `needsReportRight`.
    bool printOrder(const QString& layoutFile, bool needsReportRight);
    /// "Ambalaj Raporları": under "Detaylar" (`fromDetails`) only with both
    /// `OZELYETKI1` and `OZELYETKI2`, under "Diğer" for everybody.
    bool AmbalajRaporlariClick(bool fromDetails);
    bool SiparisAramaClick();             ///< "Sipariş Arama" (Ctrl+F): only while locked
    bool SonrakiSiparisNoClick();         ///< "Sonraki Sipariş Nosunu Ver" (Ctrl+A): only while open
    bool UstBilgiKopyasiClick();          ///< "Üst Bilginin Kopayasını Oluştur"
    bool EskiSiparisOlarakKaydetClick();  ///< "Sipariş Durumunu  Eski Sipariş Olarak Kaydet"
    bool TumSiparisleriKilitleClick();    ///< "Tüm Sipariş Kayıtlarını Kilitle"
    bool ListeyiGuncelleClick();          ///< "Listeyi Güncelle" (Ctrl+R)
    /// "Tüm Siparişler": the company's orders read again (each time the page is shown).
    bool showAllOrders();
    /// A double-click on a row of "Tüm Siparişler": while locked, that order on "Genel".
    bool allOrdersRowChosen(int row);
    bool TabloBilgileriniDisariyaVerClick();  ///< the line grid's "Tablo Bilgilerini Dışarıya Ver"
    /// The line grid's "Tablo Özelliklerini Aç": several lines selectable, the column filter and
    /// groups over the lines, a footer counting the lines and summing their amounts.
    bool TabloOzellikleriniAcClick();
    /// "Çoktan Secmelileri Düzenle": a pick-list file of the program folder handed to the desktop.
    bool editPickList(const QString& file);
    /// A double-click on a header box: a value entered before in its column, while the order is open.
    bool pickValue(const QString& column);

    /// The order picker ("Sipariş Arama"), with its first search column; none when cancelled.
    std::function<std::optional<qint64>(const QString& searchColumn)> pickOrder;
    /// The distinct-value picker over the orders' column; none when cancelled.
    std::function<std::optional<QString>(const shell::DistinctValueRequest& request)> pickDistinct;
    /// How a file is handed to the desktop.
    std::function<bool(const QString& path)> openFile;
    /// Shows a prepared order print; the preview window unless a test puts its own.
    std::function<void(PackagingPrint&)> showPrint;
    /// The switches the window parameters gave when the window was shown.
    [[nodiscard]] const PackagingSettings& settings() const { return m_settings; }
    /// The line grid's column of a table column; -1 when it has none.
    [[nodiscard]] int lineColumn(const QString& column) const;
    /// What the pickers do with their choice.
    bool takeAccount(qint64 firmaKodu);
    bool takeStock(qint64 stockKey, int row);

    shell::DocumentLineGrid* DBGrid1;
    QTableWidget* grd_toplamlar;    ///< "Toplamlar": the per-currency totals of the order shown
    QTableView* grd_tumsiparisler;  ///< "Tüm Siparişler": every order of the company
    [[nodiscard]] Dataset& allOrders() { return *m_allOrders; }
    QComboBox* cmb_fiyatlandirma;  ///< "Fiyatlandırma": the stock card's price column the search takes
    QLabel* lbl_satir;             ///< "Sipariş" n "Adettir"
    QPushButton *btn_firma, *btn_malzeme, *btn_satirsil, *btn_faturalastir, *btn_irsaliyelestir, *btn_stok;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    /// Taking a stored order back for change: refused for one another window wrote or a cancelled one, then asked.
    bool mayRun(Command command) override;
    void afterChangeStarted() override;
    void loadData() override;
    [[nodiscard]] QTableView* layoutGrid() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    [[nodiscard]] columns::ListStatement listStatement() const override { return orders().list(ownRecordsOnly()); }
    shell::RecordOutcome removeStored(qint64 key) override { return orders().remove(key); }
    void recordShown() override;
    /// "Toplamlar": the per-currency totals the order's save wrote, read while the page is shown.
    void showCurrencyTotals();

    void showLines() override;
    void openTableToolsOf(const QString& list) override;
    /// The line grid opens with its tools ("Tablo Özelliklerini Aç") once the window shows.
    void showEvent(QShowEvent* event) override;

private:
    void showTotals();
    void lineEdited(int row, int column);
    void applySettings();
    void applyCaptions();

    PackagingSettings m_settings;
    std::unique_ptr<Dataset> m_allOrders;
    std::unique_ptr<DatasetModel> m_allOrdersModel;
    std::optional<columns::RecordValues> m_pendingCopy;  ///< the header copy "Yeni" starts with
    QAction* m_search = nullptr;
};

}  // namespace nor::production
