#pragma once

#include "documentheader.h"
#include "loginservice.h"
#include "materiallist.h"
#include "recordwindow.h"
#include "reportoutputs.h"
#include "requests/translationrequests.h"
#include "tablerecords.h"
#include "workorderanalyses.h"
#include "workorderfollowups.h"
#include "workorders.h"
#include "workordershortcuts.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCalendarWidget;
class QPrinter;
class QComboBox;
class QGroupBox;
namespace nor {
class Dataset;
}
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace nor::shell {
class PlannerWeekModel;
}

namespace nor::translation {

class Tfrm_mysqlisprogrami;

/// A card the customer or staff picker chose.
struct PickedCard {
    QString carikod;
    QString firmaAdi;
    QHash<QString, QVariant> values;  ///< the card's `FIRMALAR` columns
};

/// @brief "İş Programı": the work orders in a list and the current one on
/// the entry page, in the record cycle of the frame (new, save, change,
/// cancel, delete under the rights of "isemri"); the customer and staff
/// pickers; the state commands "Tamamlandı", "İptal", "Ertelendi".
class Tfrm_isprogrami : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_isprogrami(shell::Session& session, Messages& messages, shell::WorkOrderRequest request,
                    QWidget* parent = nullptr);
    ~Tfrm_isprogrami() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] WorkOrders book() const;
    [[nodiscard]] const shell::WorkOrderRequest& request() const { return m_request; }
    /// The editor of a column; nullptr when the page has none.
    [[nodiscard]] QWidget* editor(const QString& column) const;
    [[nodiscard]] columns::RecordValues readControls() const;

    /// The account picker (caption, code pre-filter, kind filter "PERSONEL"
    /// or none); none when cancelled. Unset: the program's account picker.
    std::function<std::optional<PickedCard>(const QString& caption, const QString& code, const QString& kind)> pickCard;
    /// The stock picker by name: the chosen card's `KAYIT_NO`, none when
    /// cancelled. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickStock;

    /// "Yeni": the new row, then the customer picker (unless the opener gave
    /// the customer or "Yeni Müşteri" is ticked) and the staff picker.
    bool btn_yeniClick() override;
    bool MusteriAra1Click();   ///< "Müşteri Ara"
    bool PersonelAra1Click();  ///< "Personel Ara"
    /// "Tamamlandı", "İptal", "Ertelendi" on the current row of a locked window.
    bool setState(const QString& state);

    /// Double click on the material grid: the list made when the work order
    /// has none (after the question), then a stock as a new line.
    bool grd_malzemeDblClick();
    /// "Mazleme Listesi Oluştur" (hidden): the list's header after a question.
    bool btn_malzemeolusturClick();
    /// "Malzeme Listesi Ara" (F10): a stock into the current line (its
    /// quantity kept), or into a new line when the list has none.
    bool MalzemeListesiAra1Click(bool newLine = false);
    /// "Satır Sil": the current material line deleted.
    bool btn_satirsilClick();
    /// A typed cell of the material grid: the line computed and stored.
    bool materialCellEdited(int row, int column);
    /// "Malzeme Listesini Faturalaştır" (both buttons).
    bool btn_faturalastirClick();
    /// Leaving the labour, material or outside-purchase box: the grand total.
    void recomputeTotal();
    /// A form of the current work order ("Servis Formu", "Servis İş Emri",
    /// the two offers) in the preview; `needsRight`: only with `RAPOR`.
    bool printForm(const QString& layoutFile, bool needsRight);
    /// "Servis Listesi": the listed work orders on their list layout.
    bool ServisListesi1Click();
    /// "Servis Formu Fr3": the current work order on "servisformu1.fr3".
    bool ServisFormuFr31Click();
    /// "Raporlama": the report chooser; true when a layout was chosen.
    bool Raporlama1Click();
    /// "Rapor": the chooser, then the chosen layout over what the last
    /// print read: the current work order's material lines, or the listed
    /// work orders after "Servis Listesi".
    bool Rapor1Click();
    /// "Personele Mail Gönder": the job mailed to its technician.
    bool emrimailgonder();
    /// "Müşteriye Bilgilendirme Maili Gönderin": the service summary to the customer.
    bool MusteriyeMail1Click();
    /// "Listele" (page "Raporlar", F7): the main list by the filled filter boxes.
    bool btn_listeleClick();
    /// "Yazdır" of the page "Raporlar": "Listele", then the list printed.
    bool btn_raporyazdirClick();
    /// "Aktar": the main list into a new workbook, under `VERIVER`.
    bool btn_aktarClick();
    /// A state tab shown: its list below the pages.
    void showStateList(int stateTab);
    /// The filter box of that name (WorkOrderLists::filterBoxes()).
    [[nodiscard]] QWidget* filterBox(const QString& name) const { return m_filterBoxes.value(name); }
    /// The list of the state tabs.
    [[nodiscard]] Dataset& stateRows() { return *m_stateRows; }
    /// "Arama": a work order chosen in the picker becomes the current row
    /// (loaded alone when the list does not hold it).
    bool Arama1Click();
    /// The work-order picker: the chosen key, none when cancelled. Unset: the program's picker.
    std::function<std::optional<qint64>(const QString& searchColumn)> pickWorkOrder;
    /// The distinct-value picker over a work-order column: the chosen value,
    /// none when cancelled. Unset: the program's picker. A box that offers
    /// the customer's own values asks with "column|customer code"; the
    /// product answers "name|code|brand|model|serial".
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// Double click on a box with a value list: on a record page the chosen
    /// value goes into the work order (a complaint gets it as a new line),
    /// on "Raporlar" into the filter box.
    bool valueBoxDblClick(QWidget* box);
    /// "Dosya Yönetimi": the work order's files, under `EKVERIGIR`.
    bool DosyaYonetimi1Click();
    /// "Firma Bilgisi Göster": the customer's summary, under `CARIBILGIGOR`.
    bool FirmaBilgisiGoster1Click();
    /// "Bu Carinin Tüm Carı Hareketleri": the customer's ledger, under `OZELYETKI1`.
    bool CariHareketleri1Click();
    /// The chooser, the preview and the export dialog of the window.
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// "Resmi Ekle - Düzenle" of picture n (1 … 4): the picture browser on
    /// that picture of the stored work order, under `OZELYETKI1`.
    bool ResmiEkleClick(int slot);
    /// "Tam Ekran" of picture n: the file in the desktop's picture viewer.
    bool TamEkranClick(int slot);
    /// The four boxes of "Resimler" loaded from the work order's files.
    void resimlerigoster();
    /// The file box n shows; empty when it shows nothing.
    [[nodiscard]] QString shownPicture(int slot) const { return m_shownPictures.value(slot - 1); }
    /// The material lines the grid shows, in list order.
    [[nodiscard]] const QList<orders::OrderLine>& materialLines() const { return m_lines; }

    QLabel *lbl_garanti, *lbl_uyari;
    QLabel* lbl_teslim;    ///< "Zamanında Tesim Alınmadı"
    QCheckBox* CheckBox1;  ///< "Yeni Müşteri"
    QMenu* pm_liste;
    QAction *MusteriAra1, *PersonelAra1, *Tamamlandi1, *Iptal2, *Ertelendi1, *MalzemeListesiAra1;
    QTabWidget* pages;
    QScrollArea* pnl_ust;              ///< the band the pages sit in above the list
    QWidget *pnl_cikis, *pnl_malzeme;  ///< "Çıkış İşlemi", "Malzeme Listesi"
    QTableView* grd_malzeme = nullptr;
    QLabel* lbl_satirsayisi;  ///< "Sipariş" n "Adettir"
    QPushButton *btn_faturalastir1, *btn_faturalastir2, *btn_satirsil;
    QPushButton* btn_malzemeolustur;  ///< "Mazleme Listesi Oluştur", hidden
    QPushButton* btn_yazdir;          ///< "İş Emri Yazdır"
    QPushButton* btn_ara;             ///< the search button, as "Arama"
    QAction *ServisFormu1, *ServisIsEmri1, *TeklifFormu11, *TeklifFormu21, *ServisListesi1, *ServisFormuFr31;
    QMenu* Raporlar1;
    QTabWidget* lists;  ///< "Tüm İşler", the state tabs, "Sonraki Servisler"
    QTableView* grd_durum;
    QWidget* pnl_raporlar;    ///< "Raporlar"
    QLabel* lbl_kayitsayisi;  ///< "Kayıt :" n "Adet"
    QPushButton *btn_listele, *btn_raporyazdir, *btn_aktar;
    QAction* Listele1;
    QAction *DosyaYonetimi1, *FirmaBilgisiGoster1, *CariHareketleri1;
    QPushButton* btn_personelmail;  ///< "Personele Mail Gönder"
    QAction *PersoneleMail1, *MusteriyeMail1;
    QAction *Rapor1, *Raporlama1, *IsProgramiRaporlari1;
    QWidget* pnl_resimler;                            ///< "Resimler"
    QList<QLabel*> img_resimler;                      ///< the four picture boxes
    QList<QPushButton*> btn_resimekle, btn_tamekran;  ///< "Resmi Ekle - Düzenle", "Tam Ekran"

    // The list's shortcuts, the page "Analiz", the follow-up commands.
    /// How the window's parameters and the user's rights shape its lists.
    [[nodiscard]] WorkOrderListOptions listOptions() const;
    /// A shortcut's list below the pages; its first row becomes current and
    /// the count goes into the status bar.
    bool showList(const columns::ListStatement& statement);
    /// The quick search of the box "ARA" (`leaving`: the search on leaving the box).
    bool edt_araChange(bool leaving = false);
    /// The quick-search column the box's pop-up chose.
    void chooseSearchColumn(const QString& column) { m_searchColumn = column; }
    /// The calendar of "Analiz": the chosen date column on that day.
    bool takvimClick(const QDate& day);
    /// "İndexe Göre Listele".
    bool IndexeGoreListele1Click();
    bool MusterininTumIsleri1Click();  ///< "Bu Müşteriye Ait Tüm İşler"
    bool PersonelinTumIsleri1Click();  ///< "Bu Personele  Ait Tüm  İşler"
    bool SecilenleriGetir1Click();     ///< "Secilenleri Getir"
    bool UrununTumIsleri1Click();      ///< "Bu Ürünün Tüm İşleri"
    bool SeriNoTumIsleri1Click();      ///< "Bu SeriNoya Ait Tüm  İşleri"
    bool MusteriTumSirketler1Click();  ///< "Bu Müşteriye Ait Tüm Şirketlerdeki İşler"
    bool TumKayitlariGetir1Click();    ///< "Tüm Kayıtlatı Getir"
    bool TumIsler1Click();             ///< the tab "Tüm İşler"
    /// Page "Analiz": the four summaries, or an analysis in the first grid.
    void isprogramiANALIZLERI();
    bool runAnalysis(WorkOrderAnalysis analysis);
    /// The rows of the grid an analysis shows in (0 … 3).
    [[nodiscard]] Dataset& analysisRows(int grid) { return *m_analysisRows.at(grid); }
    bool SeriNoTakibi1Click();            ///< "SeriNo Takibi"
    bool ListeyiGuncelle1Click();         ///< "Listeyi Güncelle"
    bool TumIsEmirleriniKilitle1Click();  ///< "Tüm İş Emirlerini Kilitle"
    bool DisariyaVer1Click();             ///< "Dışarıya Ver"
    bool smsClick(WorkOrderSms kind);     ///< the items of "SMS Gönder"
    bool GorevAta1Click();                ///< "Görev Ata"
    void gorevlerShown();                 ///< the tab "Görevler"
    [[nodiscard]] Dataset& taskRows() { return *m_taskRows; }
    bool MusteriCariKartOlustur1Click();  ///< "+" beside the customer
    bool YeniCariKart1Click();            ///< "Yeni Cari Kart Aç"
    bool KopyasiniOlustur1Click();        ///< "Kopyasını Oluştur"
    bool FarkliSirketeKopyala1Click();    ///< "Farklı Şirkete Kopyala"
    /// The company picker of "Farklı Şirkete Kopyala"; none when cancelled. Unset: the program's picker.
    std::function<std::optional<shell::CompanyRecord>()> pickCompany;
    void setListFullScreen(bool full);  ///< "Tabloyu Tam Ekran Aç" / "Tabloyu Normal Ekran Aç"

    QLineEdit* edt_ara;  ///< quick search "ARA"
    QMenu* pm_ara;       ///< its column choice
    QWidget* pnl_analiz;
    QCalendarWidget* takvim;
    QComboBox *cmb_tarihalani, *cmb_index;
    QList<QGroupBox*> grp_analiz;
    QList<QTableView*> grd_analiz;
    QPlainTextEdit* memo_analiz;
    QList<QPushButton*> btn_analiz;  ///< the five analysis buttons, in order
    QAction *MusterininTumIsleri1, *PersonelinTumIsleri1, *SecilenleriGetir1, *UrununTumIsleri1, *SeriNoTumIsleri1,
        *MusteriTumSirketler1, *TabloTamEkran1, *TabloNormalEkran1, *TabloKaydet1, *TabloYukle1, *TabloDisariya1,
        *TabloOzellikleriniAc1;
    QAction *SeriNoTakibi1, *ListeyiGuncelle1, *TumIsEmirleriniKilitle1, *GorevAta1, *KopyasiniOlustur1,
        *FarkliSirketeKopyala1, *YeniCariKart1;
    QAction *TumKayitlariGetir1, *DisariyaVer1;
    QPushButton *btn_sms, *btn_gorevata, *btn_musterikart, *btn_yenicarikart;
    QMenu* pm_sms;
    QWidget* pnl_gorevler;
    QTableView* grd_gorevler;

    // The planner page "Plan" and the pickers of the sub-customer and the task giver.
    void planShown();                      ///< the page shown: the calendar on today, the week from it
    void showPlan(const QDate& firstDay);  ///< the seven days from that day
    bool PlaniHtmKaydet1Click();           ///< "Planı Htm Olarak Kaydet": "test.htm" here, then opened
    bool PlaniYazdir1Click();              ///< "Planı Yazdır"
    /// The print dialog of "Planı Yazdır": false when cancelled. Unset: the program's dialog.
    std::function<bool(QPrinter&)> confirmPrint;
    /// Opens the saved plan page. Unset: the desktop's browser.
    std::function<bool(const QString& path)> openPlan;
    [[nodiscard]] shell::PlannerWeekModel& planModel() { return *m_planModel; }
    bool AltMusteriAra1Click();  ///< "..." "Alt Müşteri Arama"
    bool GorevVerenAra1Click();  ///< "Görev Veren Arama"
    QWidget* pnl_plan;
    QCalendarWidget* takvim_plan;
    QTableView* DBPlanner1;
    QPushButton *btn_plangeri, *btn_planileri, *btn_altmusteri, *btn_gorevveren;
    QAction *PlaniHtmKaydet1, *PlaniYazdir1;
    QComboBox* cmb_hizlimenu;

    // The pages "Ürün Bilgisi" and "Detay Bilgiler" with their pickers.
    /// The delivery button ("Kaydı Alan Arama"): a staff card as the one who
    /// delivered, today as the delivery date, "TESLİM EDİLDİ".
    bool TeslimEdenAra1Click();
    /// "Ürün Arama": a stock movement of the work order's customer gives the
    /// product's code, name, brand, model and serial number.
    bool UrunAra1Click();
    /// "..." beside the product: the product's serial numbers, to look at, under `EKISLEMYAP`.
    bool UrunSeriNolari1Click();
    bool Personel2Ara1Click();                          ///< "2.Personel Arama"
    bool Personel3Ara1Click();                          ///< "3.Personel Arama"
    QWidget *pnl_urun = nullptr, *pnl_detay = nullptr;  ///< "Ürün Bilgisi", "Detay Bilgiler"
    /// The pages' own controls: built with the pages, when either is first shown or a box of theirs is needed.
    QPushButton *btn_teslimeden = nullptr, *btn_urunara = nullptr, *btn_urunserino = nullptr, *btn_personel2 = nullptr,
                *btn_personel3 = nullptr;
    QGroupBox *grp_musteri, *grp_evrak;  ///< "Genel Bilgiler": "Müşteri Bilgileri", "Evrak Bilgileri"
    QGroupBox *grp_sikayet = nullptr, *grp_cozum = nullptr, *grp_uyari = nullptr;
    /// The second box of a column shown on two pages (complaint, solution,
    /// progress); it and the first always hold the same text.
    [[nodiscard]] QWidget* secondEditor(const QString& column) const;
    /// Hidden: every line the language files gave, emptied before each file.
    QPlainTextEdit* memo_mail;

    /// "MySql Transfer": the copy window (made once) on the current work order.
    bool MySqlTransfer1Click();
    [[nodiscard]] Tfrm_mysqlisprogrami& mysqlWindow();
    /// Shows the copy window. Unset: modally.
    std::function<void(Tfrm_mysqlisprogrami&)> showTransfer;
    QAction* MySqlTransfer1;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return editor(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openList(qint64 key = 0);
    void fill(const columns::RecordValues& row);
    void rowChanged();
    void showFlags(const columns::RecordValues& row);
    std::optional<PickedCard> pick(const QString& caption, const QString& code, const QString& kind);
    [[nodiscard]] MaterialList materials() const;
    void loadMaterials();
    void showMaterials();
    void takeTotals(const MaterialTotals& totals);
    /// The work order whose list the pages may change: stored and open for change.
    [[nodiscard]] bool materialsEditable();
    QLineEdit* addEditor(QWidget* page, QGridLayout* layout, int row, int column, const char* name,
                         const QString& label, bool readOnly = false);

    shell::Session& m_session;
    shell::WorkOrderRequest m_request;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;
    std::optional<orders::OrderHeader> m_list;
    QList<orders::OrderLine> m_lines;
    QStandardItemModel* m_materialModel = nullptr;
    bool m_showingMaterials = false;
    QStringList m_shownPictures;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    QHash<QString, QWidget*> m_filterBoxes;
    /// Boxes with a value list: the column offered and whether the box is a filter.
    QHash<QObject*, std::pair<QString, bool>> m_valueBoxes;
    void offerValues(QWidget* box, const QString& column, bool filter);
    std::unique_ptr<Dataset> m_stateRows;
    [[nodiscard]] QHash<QString, QString> typedFilters() const;
    void showListCount();
    /// A page the user's rights keep him out of goes back to "Genel Bilgiler".
    void pageShown();
    /// The customer code a command needs; false (told) when there is none.
    bool needCustomer();
    /// "Rapor" prints over the listed work orders once "Servis Listesi" has printed.
    bool m_listPrinted = false;
    void buildShortcuts(QMenu* tools);
    /// Opened for one account: the customer and technician shortcuts stay off.
    [[nodiscard]] bool openedForAccount() const;
    [[nodiscard]] WorkOrderShortcuts shortcuts() const;
    [[nodiscard]] WorkOrderFollowUps followUps() const;
    /// The statement the list below the pages shows; a save reads it again.
    std::optional<columns::ListStatement> m_listStatement;
    QString m_searchColumn;
    std::vector<std::unique_ptr<Dataset>> m_analysisRows;
    std::unique_ptr<Dataset> m_taskRows;
    void buildPlan();
    /// The layout of the active page: the wide pages hide the lists below.
    void followPage();
    /// Parameters 1 … 10: the captions of the boxes they name.
    void applyParameterCaptions();
    bool m_listFullScreen = false;
    /// Another language's captions (main-menu parameter 34 "E").
    void applyForeignCaptions();
    QMenu *m_searchMenu = nullptr, *m_toolsMenu = nullptr, *m_printMenu = nullptr;
    shell::PlannerWeekModel* m_planModel = nullptr;
    std::unique_ptr<Tfrm_mysqlisprogrami> m_mysql;
    /// "Ürün Bilgisi" and "Detay Bilgiler" in their tabs, still empty.
    void addProductPages();
    /// Their boxes, once: they take the current row, the lock, the captions and the value lists.
    void buildProductPages();
    /// The number boxes built so far show a typed figure in their column's form when left.
    void showTypedFiguresInNumberBoxes();
    bool m_productPagesBuilt = false;
    /// The columns of those pages, each with whether its box is a one-line box.
    [[nodiscard]] static const QList<std::pair<QString, bool>>& productPageColumns();
    /// The text a box shows for a column of the row.
    [[nodiscard]] static QString shownText(const QString& column, const columns::RecordValues& row);
    void offerRecordValues();
    bool pickStaff(int n);
    /// A second box of a column on another page, kept equal to the first.
    void addSecondEditor(const QString& column, QWidget* box);
    QHash<QString, QWidget*> m_secondEditors;
    bool m_copyingText = false;
    bool m_savedNew = false;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the customer's payment
};

}  // namespace nor::translation
