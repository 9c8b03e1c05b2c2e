#pragma once

#include "recordwindow.h"
#include "stockcardservice.h"
#include "stockformfields.h"
#include "stockvocabulary.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPixmap;
class QPushButton;
class QTabWidget;
class QTableView;

namespace nor {
class DataGrid;
class WrappingRow;
}  // namespace nor

namespace nor::shell {
class PickerWindow;
class ReportOutputs;
}  // namespace nor::shell

namespace nor::stock {

class ManagerCodeState;
class OpenDocuments;
class StockCardLedgerView;
class StockCardTools;
struct PropagatedField;

/// @brief The stock card window "Stok": the company's cards in a grid, the
/// current card in entry tabs, and the commands that create, save, change,
/// cancel and delete cards, number their codes and open the pickers, the
/// serial numbers and the customer-based conditions.
///
/// The window reads its boxes into a StockCard, calls StockCardService and
/// shows the outcome.
class Tfrm_stok_girisi : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_stok_girisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stok_girisi() override;

    /// Module and window keys, the 47 parameters, the lock texts, the layout file.
    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    /// The columns of the "Genel Bilgiler" boxes, in the card's order.
    [[nodiscard]] static const QStringList& generalBoxes();

    /// The stock pickers; each returns the chosen card's `KAYIT_NO`, none when
    /// nothing was chosen. Unset: the pickers of this library, shown modally.
    std::function<std::optional<qint64>()> stokadi_ara;
    std::function<std::optional<qint64>()> stokkodu_ara;
    /// Opens a card's stored address; reached only with http(s) addresses.
    std::function<bool(const QString&)> openAddress;
    /// The picture file "Resmi Ekle - Düzenle" copies; empty: cancelled.
    std::function<QString()> choosePicture;
    /// The program run's manager codes, handed to the serial window; may stay null.
    ManagerCodeState* managerCodes = nullptr;
    /// The open document windows the pickers add lines to; may stay null.
    OpenDocuments* openDocuments = nullptr;

    [[nodiscard]] StockCardContext context() const;
    [[nodiscard]] const StockCardParameters& parameters() const { return m_params; }
    [[nodiscard]] StockFormFields& fields() { return m_fields; }
    /// The card the tabs show, as typed.
    [[nodiscard]] StockCard readControls() const;
    [[nodiscard]] QString statusText() const;

    /// "Sonraki Stok Kodunu Ver".
    void SonrakiStokKodunuVer1Click();
    /// "Stok Adı Arama   F10" and "Stok Kodu Ara   F11".
    void btn_stokadiaraClick();
    void btn_stokkoduaraClick();
    /// Double-click on a URL box (1 or 2).
    bool urlDblClick(int which);
    /// "Resmi Ekle - Düzenle".
    bool ResmiEkleDuzenle1Click();
    /// Showing the "Ürün Resmi" tab: "RESIMLER/Stok<code>.jpg", or the placeholder.
    void showProductPicture();
    /// "Kamera": the camera window for the card's picture; only with
    /// `EKVERIGIR`, a listed card and a record number (otherwise nothing).
    bool btn_kameraClick();
    /// "Seri No": the card's opening serials.
    void SeriNo1Click();
    /// "Özel Satış Sözleşmeleri".
    void OzelSatisSozlesmeleri1Click();
    /// "Stok Kodu Değiştir": asks, takes the new code, renames it everywhere.
    void StokKoduDegistir1Click();
    /// An item of "Tüm Hareketlerde Değiştir": the field as typed into the rows.
    void propagateField(const PropagatedField& field);
    /// "Satış Muhasebe Kodu" of "Tüm Hareketlerde Değiştir".
    void SatisMuhasebeKodu1Click();
    /// "Yönetici Kodu" (menu "Diğer").
    void YoneticiKodu1Click();
    /// "Sil" of the in or out grid on its current row.
    void deleteLedgerRow(Direction side, qint64 kayitNo);
    /// "İşlem Kaydına Git" of the in or out grid.
    bool goToDocument(Direction side);
    /// Double-click on the in or out grid: the movement list of the card.
    bool openMovementList(Direction side);
    /// "Stok Hareket Yürüyen Bakiye Hesapla".
    void YuruyenBakiye1Click();
    /// "Kdv Düş (Kdvsız Fiyatı Bul)": the first sale price without its VAT, while unlocked.
    void KdvDus1Click();
    /// "Bakiyeli Stok Raporu": the card's movements by date with their running quantity.
    bool BakiyeliStokRaporu1Click();
    /// The prints of the card (their preview is replaceable).
    [[nodiscard]] shell::ReportOutputs& outputs();
    /// "Kalan Stok Güncelle ve Kaydı Düzelt": the current card and those after it.
    void KalanStokGuncelle1Click();
    /// "Secilenleri Getir" (card grid pop-up): only the selected cards listed.
    bool SecilenleriGetir1Click();
    /// The movement entry window on the current card: "Stok Detayı", the
    /// card grid's double-click and its pop-up items; with `right` (the
    /// "Stok Hareketleri" button, "Devir Gir") only under `OZELYETKI1`.
    bool openMovementEntry(bool right);
    /// The lines of the language's stock file the card was shown with
    /// (empty in Turkish).
    [[nodiscard]] const QStringList& languageLines() const { return m_languageLines; }

    /// The input boxes (caption, prompt, preset); nullopt: cancelled.
    /// Unset: the program's input dialog.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;
    [[nodiscard]] StockCardLedgerView& ledger() { return *ledgerView; }
    /// The pick lists, value and account pickers, quick search, exports and prints around the card.
    [[nodiscard]] StockCardTools& tools() { return *m_tools; }
    /// Shows the cards of a statement in the grid (the quick search's).
    void showCards(const ListStatement& cards);
    [[nodiscard]] QTableView* layoutGrid() const override;

    DataGrid* cxGrid1;
    QTabWidget* PageControl1;
    QCheckBox* CheckBox_otokod;  ///< "Oto. Kod"
    QCheckBox* CheckBox_hizli;   ///< "Hızlı Giriş"
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *btn_stokadiara, *btn_stokkoduara;
    QPushButton* btn_kamera;           ///< "Kamera"
    QPushButton* btn_stokhareketleri;  ///< "Stok Hareketleri"
    QGroupBox* GroupBox_net;           ///< the net prices, on the first tab with parameter 33
    QLabel* lbl_kdvlifiyat;
    QLabel* lbl_kalan2miktar;
    QLabel* img_resim;
    QLabel* img_urun;           ///< the "Ürün Resmi" tab's picture
    QLabel* img_resim1;         ///< the first tab's picture
    QCheckBox* CheckBox_resim;  ///< "Resim Göster": the first tab's picture shown
    QAction *SonrakiStokKodunuVer1, *SeriNo1, *OzelSatisSozlesmeleri1, *ResmiEkleDuzenle1;
    QAction *BakiyeliStokRaporu1, *KdvDus1, *ResmiGizle1, *ResmiGoster1;
    QAction *StokKoduDegistir1, *YoneticiKodu1, *YuruyenBakiye1, *KalanStokGuncelle1, *StokHareketleriniKapat1;
    QMenu* TumHareketlerdeDegistir1;
    QMenu* Islemler1;   ///< "İşlemler"
    QMenu* AramaMenu1;  ///< " Arama "
    QAction *MalzemeAdiAra1, *StokDetayi1, *DevirGir1;
    /// The card grid's pop-up items.
    QAction *StokHareketEkraniniAc1, *StokHareketleri1, *StokHareketEkranlariniKapat1, *SecilenleriGetir1;
    /// The tabs' pop-up items.
    QAction *StokHareketEkranlariniKapat2, *StokTablosunuGizle1;
    StockCardLedgerView* ledgerView;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override { return currentKey() > 0; }
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override { cardChanged(); }
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    /// "Dosya Yönetimi": the files of the card shown; none without a listed card.
    std::optional<shell::AttachmentTarget> attachmentTarget() override;
    /// "Rapor": the card list.
    std::optional<columns::ListStatement> reportRows() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The command bar, going on in a second line on a narrow screen.
    WrappingRow* m_buttonRow = nullptr;

    void buildForm();
    /// The boxes of `columns`, two to a row, into `grid`.
    void addBoxes(QGridLayout* grid, const QStringList& columns);
    /// Builds the boxes of the detail or the ledger-account tab, once.
    void buildPage(int index);
    void takeCommands();
    void applyParameters();
    /// The card grid's pop-up menu and double-click, the movement entry commands.
    void addMovementCommands();
    /// The stock and menu files of the login's language (main menu switch 34).
    void applyForeignCaptions();
    void openList(qint64 key = 0);
    void cardChanged();
    void applyCardLock();
    void setCardPicture(const QPixmap& picture);
    void locate(const std::optional<qint64>& key);
    /// What a picker of this library chose: its card's `KAYIT_NO`.
    [[nodiscard]] static std::optional<qint64> pickedKey(shell::PickerWindow& picker);
    [[nodiscard]] qint64 currentKey() const;
    [[nodiscard]] std::optional<QString> ask(const QString& caption, const QString& prompt, const QString& preset);
    [[nodiscard]] ManagerCodeState& codes();
    void reportOutcome(const shell::RecordOutcome& outcome);

    shell::Session& m_session;
    StockFormFields m_fields;
    StockCardParameters m_params;
    StockCard m_newCard;
    std::unique_ptr<ManagerCodeState> m_ownCodes;
    StockCardTools* m_tools = nullptr;
    QGridLayout* m_generalGrid = nullptr;
    QGridLayout* m_detailGrid = nullptr;
    QGridLayout* m_ledgerGrid = nullptr;
    static constexpr int kDetailPage = 1;
    static constexpr int kLedgerPage = 2;
    bool m_pageBuilt[3] = {true, false, false};
    QStringList m_languageLines;
};

}  // namespace nor::stock
