#pragma once

#include "contractbook.h"
#include "layoutprint.h"
#include "recordwindow.h"
#include "requests/contractrequests.h"
#include "tablerecords.h"

#include <QHash>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::contracts {

class SchedulePanel;

struct ContractListPrint;

/// @brief "Sözleşmeler": the company's installation contracts in the grid
/// and the current one on eight pages, in the record cycle of the frame
/// (new, save, change, cancel, delete under the rights of "sozlesme"). The
/// save posts the contract (ContractBook::save). The customer, craftsman and
/// salesman pickers, the contract finder, the customer's movements, the
/// notes and the missing works of the contract.
class Tfrm_sozlesme : public shell::RecordWindow {
    Q_OBJECT
public:
    static const QString kSaveQuestion;  ///< "Bu Sözleşme Bilgilerini Kaydetmek İstiyormusunuz ? "
    static const QString kNeedsExtra;    ///< "… (Yetki.EkİşlemYap)"
    /// The caption once a contract is current, the customer's name after it.
    static const QString kCustomerCaption;  ///< "Doğalgaz Taahhut Takibi           Müşteri Adı : "

    Tfrm_sozlesme(shell::Session& session, Messages& messages, shell::ContractWindowRequest request,
                  QWidget* parent = nullptr);
    ~Tfrm_sozlesme() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] ContractBook book() const;
    [[nodiscard]] const shell::ContractWindowRequest& request() const { return m_request; }
    /// The editor of a column; nullptr when no page has one.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    /// The contract as the pages show it; `problems` gets every value that is no number or date.
    [[nodiscard]] columns::RecordValues readControls(QStringList* problems = nullptr) const;
    /// The 57 window parameters, row 1 first.
    [[nodiscard]] QStringList parameters() const;
    /// The posting switches as the boxes now read.
    [[nodiscard]] ContractSwitches switches() const;

    /// The account picker (caption, special-code-3 filter): the chosen
    /// card's columns, none when cancelled. Unset: the program's picker.
    std::function<std::optional<PickedAccount>(const QString& caption, const QString& ozelkod3)> pickCard;
    /// The user picker: the chosen engineer's name and surname. Unset: the program's picker.
    std::function<std::optional<QString>()> pickEngineer;
    /// The stock-name picker of the appliance: the chosen card's key. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickApplianceKey;
    /// The contract picker: the chosen contract's key. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickContractKey;

    bool btn_kaydetClick() override;
    /// "Yeni": the new contract, then the customer picker when no customer was handed over.
    bool btn_yeniClick() override;
    bool MusteriAra1Click();    ///< the customer's "..."
    bool UstaAra1Click();       ///< the natural-gas craftsman's "..."
    bool KolonUstaAra1Click();  ///< the column craftsman's "..."
    bool SaticiAra1Click();     ///< the salesman's "..."
    bool SaticiAra2Click();     ///< the second salesman button on "Kontrol", under the picker's own caption
    bool CihazAra1Click();      ///< the appliance "..." ("Cihaz Arama"): the stock-name picker
    bool MuhendisAra1Click();   ///< the engineer's "..."
    bool SozlesmeBul1Click();   ///< "Sözleşme Bul" (Ctrl+F)
    bool CariHareketi1Click();  ///< "C.H": the customer's account movements
    bool EksikIsler1Click();    ///< "Eksik İşler" (Ctrl+Alt+E)
    /// "Senet": the note window on the notes the contract was paid by.
    /// "Usta Programı": under the extra-operations right, the craftsman
    /// schedule starting the days of parameter 18 before the chosen day.
    bool UstaProgramiClick();
    /// The schedule panel's choice of a contract: while locked, the list
    /// moves to it and shows "Genel Bilgiler"; with `forCraftsman` the
    /// contract is then opened for change on "Usta Bilgileri".
    bool scheduleContract(qint64 key, bool forCraftsman);
    /// "Raporlar" > "Müşteri-Usta Programı Bas": the customers of the period
    /// last built in the panel, under the report right.
    bool MusteriUstaProgramiBas1Click();
    bool Senet1Click();
    /// "Bakiye Güncelleme": every listed contract's customer balance summed and cached again.
    bool BakiyeGuncelleme1Click();
    /// "..." beside "Proje Açıklama" ("Projeyi Cizen Firma Ekle"): the firm that drew the project.
    bool ProjeFirmaAra1Click();
    /// "Proje Tutarını Cariye Alacak İşle": the drawing fee credited to that firm.
    bool ProjeTutari1Click();
    /// "Sözleşme Raporları" (Ctrl+R): the contract reports, with `RAPOR` or `VERIVER`.
    bool SozlesmeRaporlari1Click();
    /// "Sözleşme Bilgilerini Mail Olarak Gönder": the contract's summary to its customer (`NETUYGULAMA`).
    bool MailGonder1Click();
    /// "Seri Sözleşme Oluştur" (Ctrl+Alt+S): numbered copies of the stored contract (`YENIKAYIT`).
    bool SeriSozlesmeOlustur1Click();
    /// "Roleve Tarihi Değiştir": with `DEGISTIRME`, `OZELYETKI1` and `OZELYETKI2` on a locked contract, the
    /// contract opened for change with its survey date typed in.
    bool RoleveTarihiDegistir1Click();
    /// "Sms İşlemleri": a customer text (0 to 5 in the menu's order) or, 6
    /// and 7, the craftsman's two, handed to the SMS window (`NETUYGULAMA`).
    bool smsCommand(int item);
    /// The copy-count box ("Sözleşme Sayısını Giriniz", 1 at first): none when
    /// cancelled or not a whole number. Unset: the program's input box.
    std::function<std::optional<int>()> askSeriesCount;
    /// Moves in the list: 0 first, 1 previous, 2 next, 3 last.
    void move(int where);
    /// A quick status command of the list's pop-up on the current contract:
    /// only with `OZELYETKI2` and the window locked, silently otherwise.
    bool quickStep(const QString& caption);
    // Pricing lines (window parameter 46 "E"), changed while the contract is open.
    /// The stock-name picker of a pricing line: the chosen card's key. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickStockKey;
    /// "Kaydı Sil" under the pricing lines and in their pop-up: the chosen line goes.
    bool KalemSilClick();
    /// "Yeni Ekle": a new line of the stock card picked.
    bool KalemEkleClick();
    /// A double-click on the lines: the stock card picked over the current line (a new one on an empty list).
    bool KalemSecClick();
    /// "Soba Arama" (also when the stove installation is ordered): a line of the stove picked.
    bool SobaAra1Click();
    /// "Radyatör Arama": a line of the radiator picked for the contract's radiator count, and its brand.
    bool RadyatorAra1Click();
    /// The third craftsman's "..." ("Usta Arama"): code and name, and his pricing line made again.
    bool EkUstaAra1Click();
    /// The list's pop-up as it opens on the current contract: the steps already recorded hidden.
    void prepareListMenu();
    /// A double-click on "Radyator Miktarlarını Topla": "E" and "H" swap while the contract is open for entry.
    bool RadyatorToplaDblClick();
    /// How the list draws a cell: the state's colours, an ordered work item's green.
    [[nodiscard]] std::optional<CellStyle> cellStyle(const QModelIndex& index) const;

    // Prints and list filters.
    /// "Sözleşme Bas" (Ctrl+P), the print button: the contract with its companion rows (`RAPOR`).
    bool SozlesmeBas1Click();
    /// "İş Emri Çıkar": the contract's work order (`RAPOR`).
    bool IsEmriCikar1Click();
    /// "Rapor" (Ctrl+Alt+P): the report chooser, then the chosen layout over the list (`RAPOR`, `TAMYETKI`).
    bool Rapor1Click();
    /// "Raporlama": the report chooser alone (`TAMYETKI`).
    bool Raporlama1Click();
    /// A printed list of "Hazır Raporlar" or "Özel Raporlar"; the full list of the company after it.
    bool listPrint(const ContractListPrint& list);
    /// "Raporlar" > "Sözleşme Listesi", "Özel Rapor 1": the list as it stands (`RAPOR`).
    bool SozlesmeListesi1Click();
    bool OzelRapor11Click();
    /// "Raporlar" > "Kolon Sözleşmesi": the contracts of the number shown (`RAPOR`).
    bool KolonSozlesmesi1Click();
    /// "Listele F7": the contracts with every ticked work item.
    void Listele1Click();
    /// "Sadece Secilenleri Getir": the rows selected in the grid.
    void SadeceSecilenleriGetir1Click();
    /// Shows a prepared print; the preview window unless a test puts its own.
    std::function<void(shell::LayoutPrint&)> previewPrint;
    /// The program's report chooser and preview of the window.
    shell::ReportOutputs& outputs();

    // Tools.
    static const QString kIgdasAddress;     ///< "İgdaş Web Sitesine Gir"
    static const QString kBursaGazAddress;  ///< "BursaGaz Web Sitesine Gir"
    /// The quick search: the company's contracts whose customer title begins with the text.
    void quickSearch(const QString& typed);
    /// "Tüm Sözleşmeleri Kilitle": every contract of the company locked (`TAMYETKI`, a question).
    bool TumSozlesmeleriKilitle1Click();
    /// "Kopyasını Oluştur": a new contract with the values of the current one (`YENIKAYIT`).
    bool KopyasiniOlustur1Click();
    /// "İş Programı": the work-programme window on the contract's jobs (`EKISLEMYAP`).
    bool IsProgrami1Click();
    /// "Bu Sözleşmenin İş Emrindeki İlgili Kayıtları Sil": the contract's jobs removed (`EKISLEMYAP`).
    bool IsProgramiSil1Click();
    /// Hands a web address to the desktop. Unset: the desktop's browser.
    std::function<void(const QString&)> openAddress;
    /// "Ekle" of the drawing: the picture browser on the contract's drawing of the chosen type (`EKISLEMYAP`).
    bool CizimEkleClick();
    /// "Göster": the contract's drawing of the chosen type, else the placeholder, opened by the desktop.
    bool CizimGosterClick();
    /// The file "Göster" opens; empty for a type that is none of the five.
    [[nodiscard]] QString drawingFile() const;
    /// Hands a file to the desktop. Unset: the desktop's program for it.
    std::function<bool(const QString&)> openFile;
    /// "Değişikleri Uygula" of "Toplu Değiştir": the filled boxes into every listed contract (`EKISLEMYAP`).
    bool DegisiklikleriUygulaClick();
    /// The boxes of "Toplu Değiştir" by the column they write.
    [[nodiscard]] QWidget* bulkBox(const QString& column) const { return m_bulkBoxes.value(column); }
    QPushButton* btn_degisikleriuygula = nullptr;
    QAction* SecilenleriDegistir1 = nullptr;  ///< "Seçilenleri Değiştir" (Ctrl+D)
    /// "Proje Acıklama-Notları": the notes window on the project's notes (kind "Proje").
    bool ProjeNotlari1Click();
    /// "Dosya Yönetimi": the files of the contract (`EKISLEMYAP`).
    bool DosyaYonetimi1Click();
    /// "Kriter Hesabı": the contract's material list, for users whose rights
    /// grant `DEGISTIRME`, `OZELYETKI1` and `OZELYETKI2`; nothing otherwise.
    bool KriterHesabi1Click();
    /// The button without caption beside the customer: the contract's material list, without the special code.
    bool MalzemeListesi1Click();
    /// The material list's request for the contract shown; none without a contract.
    [[nodiscard]] std::optional<shell::MaterialListRequest> materialList(bool withSalesman) const;
    QPushButton *btn_kriterhesabi = nullptr, *btn_malzemelistesi = nullptr;
    /// A double-click on a box of ContractTools::distinctColumns: a value
    /// stored before in its column, while the contract is open for entry.
    bool distinctValueInto(const QString& column);
    /// The value picker of a column: the chosen value, none when cancelled. Unset: the program's picker.
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// Leaving the gas work's start date: its days from the end date, the
    /// dates' order and the craftsman's other job that day, as warnings.
    void startDateLeft();
    /// "..." beside "2.Cihaz" and "3.Cihaz": the stock's name into `column` (no pricing line).
    bool extraApplianceClick(const QString& column);
    /// The button beside the customer ("Yeni Cari Kart Aç"): the quick account entry (`EKISLEMYAP`).
    bool YeniCariKartClick();
    /// "Özel İşlemler" > "Tablo Bilgilerini Dışarı Ver": the export dialog on the list (`VERIVER`).
    bool TabloBilgileriniDisariVer1Click();
    /// "Raporlar" > "Tablodan Excele Aktar": the list into a new workbook, money as "#.00" (`VERIVER`).
    bool TablodanExceleAktar1Click();
    QPushButton *btn_cihazara2 = nullptr, *btn_cihazara3 = nullptr, *btn_yenicari = nullptr;
    QAction *TabloAyarlariniKaydet1 = nullptr, *TabloBilgileriniDisariVer1 = nullptr, *TablodanExceleAktar1 = nullptr;
    QPushButton* btn_projenotlari = nullptr;
    QAction *ProjeNotlari1 = nullptr, *DosyaYonetimi1 = nullptr;
    QComboBox* cmb_cizimturu = nullptr;
    QPushButton *btn_cizimekle = nullptr, *btn_cizimgoster = nullptr;

    QLineEdit* edt_hizliarama = nullptr;
    QPushButton *btn_kopya = nullptr, *btn_isprogrami = nullptr, *btn_isprogramisil = nullptr;
    QAction *TumSozlesmeleriKilitle1 = nullptr, *IsProgrami1 = nullptr, *IgdasWeb1 = nullptr, *BursaGazWeb1 = nullptr,
            *WebIslemleri1 = nullptr, *YetkilendirmeNasil1 = nullptr;

    QMenu *HazirRaporlar1 = nullptr, *OzelRaporlar1 = nullptr, *Detaylar1 = nullptr;
    QAction *SozlesmeBas1 = nullptr, *IsEmriCikar1 = nullptr, *Rapor1 = nullptr, *Raporlama1 = nullptr,
            *Listele1 = nullptr, *SadeceSecilenleriGetir1 = nullptr, *SozlesmeListesi1 = nullptr,
            *OzelRapor11 = nullptr, *KolonSozlesmesi1 = nullptr;
    QPushButton *btn_yazdir = nullptr, *btn_listele = nullptr;
    QList<QCheckBox*> chk_isler;  ///< the work items of "Listele", in the list's order

    QTabWidget* pages;   ///< the eight pages of the current contract
    QTabWidget* extras;  ///< "Ek Özellikler"
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *cmb_index1, *cmb_hizlimenu;
    QLabel* lbl_musteri;  ///< "Müşteri Bilgisi", the heading of the customer's fields
    QPushButton *btn_kapat, *btn_sil, *btn_yeni, *btn_kaydet, *btn_degistir, *btn_ilk, *btn_onceki, *btn_sonraki,
        *btn_son, *btn_bul, *btn_iptal, *btn_ch, *btn_eksikisler, *btn_notlar;
    QMenu *Ara1 = nullptr, *Islemler1, *Raporlar1, *SmsIslemleri1 = nullptr;
    QAction *RoleveTarihiDegistir1 = nullptr, *UcretlendirmeKalemiArama1 = nullptr;
    QAction *SozlesmeBul1, *EksikIsler1, *SozlesmeNotlar1, *CariHareketi1, *SozlesmeRaporlari1, *MailGonder1,
        *SeriSozlesmeOlustur1;
    QAction *Senet1 = nullptr, *BakiyeGuncelleme1 = nullptr, *UstaProgram1 = nullptr;
    QPushButton* btn_senet = nullptr;
    QLineEdit* edt_ustaprogramtarihi = nullptr;  ///< the schedule's chosen day, today when the window opens
    SchedulePanel* pnl_ustaprogrami = nullptr;   ///< the schedule under the list, hidden until built
    QAction* MusteriUstaProgramiBas1 = nullptr;
    QPushButton* btn_ustaprogrami = nullptr;  ///< "Usta Programı": the schedule from parameter 18's days before
    QPushButton *btn_projefirma = nullptr, *btn_projetutari = nullptr;
    QMenu* pm_liste;                        ///< the contract list's pop-up with the quick status commands
    QWidget* box_ucretlendirme = nullptr;   ///< the pricing lines, shown with window parameter 46 "E"
    QWidget* box_maliyet = nullptr;         ///< "Sözleşme Maliyeti", shown with the pricing lines
    QLineEdit* txt_maliyetbedel = nullptr;  ///< the contract's price in the cost box
    QTableWidget* tbl_ucretlendirme = nullptr;
    QMenu* pm_ucretlendirme = nullptr;  ///< the lines' pop-up: "Yeni Ekle", "Kaydı Sil"
    QPushButton *btn_kalemsil = nullptr, *btn_kalemekle = nullptr, *btn_sobaara = nullptr, *btn_radyatorara = nullptr,
                *btn_ekustaara = nullptr;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] bool mayRun(Command command) override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_editors.value(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    /// A double-click on a work-item box toggles its yes and no words.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void buildCommands();
    void openList(qint64 key = 0);
    void rowChanged();
    void showSwitches(const ContractSwitches& switches);
    /// Another contract (or a new one's key) is shown: the caption, and the work page's colours when it is open.
    void followCurrent();
    void showLines();
    /// The pricing box on "Yapılacak İşler", under the work items.
    void buildPricingBox(QWidget* page, QVBoxLayout* pageLayout);
    /// The work-item boxes' colours and the stove search follow what the boxes hold.
    void connectWorkItems();
    void colourWorkItem(QComboBox* box);
    void colourWorkItems();
    [[nodiscard]] bool pricingOn() const;
    /// True when the contract's lines may change: pricing on, the contract open, with a key and a customer.
    [[nodiscard]] bool linesOpen();
    [[nodiscard]] ContractPricing pricing() const;
    /// The contract's figures as its lines now give them, in their boxes.
    void showLineTotals();
    void lineEdited(QTableWidgetItem* item);
    /// One line's cells, typed in place when `editable`.
    void showLine(int row, const columns::RecordValues& line, bool editable);
    std::optional<qint64> pickStock();
    /// A line of a picked stock card; false when cancelled or the card is gone.
    bool addPicked(double quantity);
    /// A craftsman picked: the pricing line of his trigger row (42, 43, 44) made again.
    void repriceCraftsman(int row);
    void fill(const columns::RecordValues& row);
    void applyRights();
    void followLock(bool locked);
    void showBalance(const accounts::CardBalance& balance);
    /// The commands on the contract's notes, balance and follow-up windows, on `extra` and the menus.
    void buildFollowUpCommands(QWidget* extra);
    /// The prints, the ready reports and the list filters, on the menus and the "Listele" tab.
    void buildPrintCommands(QWidget* tools);
    /// A print made by `make`, shown; its error as a message.
    bool showContractPrint(const std::function<std::unique_ptr<shell::LayoutPrint>()>& make);
    /// After a print: the full list of the company, on `key` when given.
    void putBackList(qint64 key = 0);
    /// The quick search, the lock, the copy, the contract's jobs and the outside helps.
    void buildToolCommands();
    /// The double-clicks and exits of the boxes, the appliance and account buttons, the list's export commands.
    void buildFieldTools();
    void openWebPage(const QString& address);
    /// The due job reminders of the contract module, one message each (window-parameter row 57).
    void showReminders();
    /// Another contract became current: the drawing firm picked is forgotten and,
    /// with parameter row 23 "E", the locked contract gets its balance summed again.
    void followUpsOnRowChange();
    /// Shows the cached balance just written on the pages and in the status bar.
    void showRefreshed(const accounts::CardBalance& balance);
    void radiatorLeft();
    void milestoneLeft(const QString& column);
    std::optional<PickedAccount> pick(const QString& caption, const QString& ozelkod3);
    /// Runs a picker's rule on the contract the pages show, opening a stored one for change first.
    bool takePicked(const std::function<void(columns::RecordValues&)>& take);

    shell::Session& m_session;
    shell::ContractWindowRequest m_request;
    QHash<QString, QWidget*> m_editors;
    QList<QWidget*> m_customerControls;  ///< hidden without `CARIBILGIGOR`
    columns::RecordValues m_row;
    std::optional<ContractSwitches> m_switchDefaults;
    QList<qint64> m_lineKeys;                            ///< the keys of the pricing lines shown
    QString m_projectFirm;                               ///< the account code of the firm picked for the drawing fee
    std::optional<columns::ListStatement> m_listFilter;  ///< the list filter chosen; none: the window's own list
    columns::ListStatement m_shownList;                  ///< the statement the list shows
    bool m_stateColumnSized = false;                     ///< the state column took its width
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    QHash<QString, QWidget*> m_bulkBoxes;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the down payment
};

}  // namespace nor::contracts
