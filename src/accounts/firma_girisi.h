#pragma once

#include "accountcard.h"
#include "accountcardparameters.h"
#include "distinctvaluequery.h"
#include "recordwindow.h"

#include <QHash>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTableView;
class QTableWidget;

namespace nor {
class Dataset;
class DatasetModel;
}  // namespace nor

namespace nor::shell {
class ReportOutputs;
}

namespace nor::accounts {

struct CardCaptions;
class CustomerAnalysisPage;
struct ListStatement;

using ReportOutputs = shell::ReportOutputs;

/// @brief The account card window: the company's cards in a list, the
/// current card in entry tabs, and the commands that create, save, find,
/// delete and rename cards and post their opening and closing rows.
///
/// The window only reads its controls into an AccountCard (or a posting's
/// input), calls one rules function and shows the outcome; the rules live
/// in AccountCardService, AccountCodeNumbering, AccountCodePropagation,
/// AccountPostings and MovementTransfer.
class Tfrm_firma_girisi : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_firma_girisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_firma_girisi() override;

    /// Module and window keys, the 47 parameters, the lock texts.
    [[nodiscard]] static shell::ModuleWindowDefinition moduleDefinition();

    /// The account picker, given by the opener: shows it (leaving staff
    /// cards out when asked) and returns the chosen card's `FIRMA_KODU`, none
    /// when the user cancels. Unset: every pick is a cancel.
    std::function<std::optional<QString>(bool personelHaric)> firmaadi_ara;
    /// A one-line input box (caption, prompt, initial text); nullopt when
    /// cancelled. Unset: the platform's input dialog.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;
    /// The stock picker by code, given by the program: the chosen stock's
    /// `STOKNO`, none when cancelled. Unset: every pick is a cancel.
    std::function<std::optional<QString>()> stokkodu_arama;
    /// The picture file chosen for the card; empty when cancelled. Unset: a file dialog.
    std::function<QString()> choosePictureFile;
    /// The ledger-account picker, given by the opener: the chosen account's
    /// code, none when the user cancels. Unset: every pick is a cancel.
    std::function<std::optional<QString>()> pickLedgerCode;
    /// Hands an address to the desktop's mail program (shell::openWebAddress).
    std::function<bool(const QString& address)> openAddress;
    /// The stock-movement picker, given by the program: the chosen
    /// movement's account code, none when cancelled. Unset: "Stok
    /// Hareketinden Firma Bul" stays off.
    std::function<std::optional<QString>()> stokhareketi_arama;

    /// The login, the user's rights on "cari", the parameters, today.
    [[nodiscard]] CardContext context() const;
    [[nodiscard]] const AccountCardParameters& parameters() const { return m_params; }
    /// The card the entry tabs show, as typed (new or current).
    [[nodiscard]] AccountCard readControls();
    /// The entry control of a `FIRMALAR` column, or nullptr; a control of
    /// a page not built yet builds its page first.
    [[nodiscard]] QWidget* field(const QString& column);
    /// The text a column's control shows (or, while its page is not built,
    /// the text it will show: the same, cut to the control's length).
    [[nodiscard]] QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    /// Whether the entry tab `index` has its controls (the first always; the
    /// others from their first showing or the first use of one of them).
    [[nodiscard]] bool pageBuilt(int index) const;
    /// Status panel 1 to 6.
    [[nodiscard]] QLabel* statusPanel(int n) const;

    // Commands, as the buttons and menu items call them.
    bool btn_bulClick();
    void BitBtn11Click();
    void CheckBox3Click();
    void CheckBox1Exit();
    void BakiyeyiDekontlaKapat1Click();
    void BakiyeyiNakitOlarakKapat1Click();
    void mCariHareketleriniTransferEt1Click();
    void CariKoduDegistir1Click();
    void CariUnvaniDegistir1Click();
    void CarininIlgilisiniDegistir1Click();
    void SonrakiCariKoduVer1Click();
    void BakiyeGuncelle1Click();
    /// "C.H": the ledger of the current card.
    void btn_carihareketClick();
    /// The cash and bank windows on the current card's rows.
    void BitBtn5Click();
    void BitBtn10Click();
    void BitBtn6Click();  ///< the cheque window on the card's account
    void BitBtn9Click();  ///< the note window on the card's account
    /// "Yeni Kasa": a new cash row for the current card, income for a customer, expense for a supplier.
    void YeniKasa1Click();
    /// "Kredi Kartları": the card's credit cards (needs `EKVERIGIR`).
    void KrediKartlar1Click();
    /// "Carı Hareket Raporları" and "Günlük Cari Hareket Listesi" (today's cash rows).
    void CariHareketRaporlari1Click(bool gunluk);
    /// "Cari Raporları".
    void CariRaporlari1Click();
    /// "Dosya Yönetimi": the attachments of the current card.
    void DosyaYonetimi1Click();
    /// "Kameradan Resim Çek": the camera window for the card's picture; only
    /// with `EKVERIGIR`, a listed card and a code (otherwise nothing).
    bool KameradanResimek1Click();
    /// "Stok Hareketinden Firma Bul": the list moves to the first loaded card
    /// of the chosen movement's account; false when none moved.
    bool StokHareketindenFirmaBul1Click();
    /// "Fiyat Listesi Gir": the account-based price list of the current card (`EKVERIGIR`).
    void FiyatListesiGir1Click();
    /// "Fiyat Listesini Excele At": the price list's rows into a workbook.
    void FiyatListesiniExceleAt1Click();
    /// "Excele Aktar": the card list, every column it reads, into a new workbook (`VERIVER`).
    void ExceleAktar1Click();
    /// "Muhasebe Kodu Arama": the chosen ledger account's code into the sales ledger code.
    void BitBtn4Click();
    /// Double click on the e-mail box: a new mail to the address.
    void E_MAILDblClick();
    /// "Cari Ekstre Yazdır": the narrow statement of the current card's ledger.
    bool CariEkstreYazdir1Click();
    /// "Raporlama": the report chooser, then the chosen layout over the card list.
    bool Raporlama1Click();
    /// The statement print and the report chooser (their dialogs are replaceable).
    [[nodiscard]] ReportOutputs& outputs() { return *m_outputs; }
    /// Sums the current card's balance again and shows it in the status bar.
    void bakiye_hesabi();
    /// Shows a tab of the lower page ("Cari Hareketi", "Ödeme Bilgileri").
    void showLowerTab(int index);
    /// The quick search: the cards whose title starts with the text (the whole list for an empty text).
    void edt_araChange(const QString& text);
    /// "Tüm Cari Kartları Kilitle": every card of the company locked.
    void mCariKartlarKilitle1Click();
    /// "Cari Bakiyelerini Güncelle": the shared work committed, the current card read again.
    void BitBtn12Click();
    /// "Tabloyu Bilgi Girişine Aç": the list takes typed values in the
    /// contact, place, kind and code columns, each saved as the card's own
    /// save saves it.
    void abloyuBilgiGiriineA1Click();
    /// "Tablo Ayarlarını Ac": the list holds every row its statement
    /// selects, and the grid's own tools work on them: a heading's click
    /// sorts (again: the other way round), the heading's menu filters and
    /// groups, the group band shows the groups; all hold when the list is
    /// read again.
    void abloAyarlarnAc1Click();
    /// "Cari Listeyi Kapat" and "Tam Ekran Cari Liste" (a toggle).
    void CariListeyiKapat1Click();
    void amEkranCariListe1Click();
    /// The movement grid beside the list (560 wide) or under it (150 high).
    void BitBtn13Click();
    void BitBtn14Click();
    /// "Cari Hareketini Göster" ticked or not: the movement grid shown or hidden.
    void CheckBox5Exit();
    /// The warning box: which due items the current card has (shown while the box is visible).
    void caribazliuyari();
    /// Double click on a shown warning: the window of those items for the current card.
    void warningDoubleClicked(int kind);
    /// The work programmes waiting for the user, each in a message of its own.
    void isprogramionuyarisi();
    /// "İş Programı": the work-order window on the account's work orders,
    /// a new one taking the card's customer and source values.
    [[nodiscard]] shell::WindowRequest workOrderRequest();
    /// "Bu Cariye Ait İş Emri- Servisler": the account's work orders by registration.
    [[nodiscard]] shell::WindowRequest workServicesRequest();
    /// "Sözleşmeler": the contracts of the current card, a new one starting with its values.
    [[nodiscard]] shell::WindowRequest contractRequest();
    /// "Ek Bilgiler": the personnel card of the current account; none
    /// without `EKVERIGIR` or a card.
    [[nodiscard]] shell::WindowRequest personnelRequest();
    /// "Bekleyen Tüm İş Programlarım": the work orders the alarm raises for
    /// the user, when there are any (EKISLEMYAP).
    void BekleyenTmProgramlarm1Click();
    /// "Diller" > "Türkçe": the captions of the Turkish files (needs `EKISLEMYAP`).
    void turkcedilyamasi();
    /// The captions of the user's interface language (at opening, or "Diller" > "İngilizce").
    void ingilizcedilyamasi();
    /// Leaving "Tel 1" on an open card: the province (and area code) of the number.
    void EditTELEFONExit();
    /// Leaving the title on an open card: the title in capitals.
    void edt_firma_adiExit();
    /// The contact data to the clipboard, in full or short.
    void copyContacts(bool longForm);
    /// "Adresi Google Haritada Aç": the card's address on the public map, in the browser.
    void AdresiGoogleHaritadaA1Click();
    /// "Arama Listesine Ekle" (F6): the current card into the call list.
    void AramaListesineEkle1Click();
    /// "Alış Muhasebe Kodu Arama": the chosen ledger account's code into the purchase ledger code.
    void BitBtn8Click();
    /// "Stok kodu Arama": the chosen stock's code into the automatic stock code.
    void btn_numunearaClick();
    /// Double click on the web address or the contact's e-mail.
    void edt_webDblClick();
    void DBEdit2DblClick();
    /// Leaving the code of a new card: the greatest code in use that contains it, beside it.
    void edt_carikodExit();
    /// Double click on the record date of a new card: it may be typed.
    void edt_kayit_tarihiDblClick();
    /// "Resim Ekle-Düzenle" and a double click on the picture: a picture file
    /// copied over the card's picture.
    void ResimEkleDzenle1Click();

    // Controls the commands and the tests reach.
    QPushButton *btn_kaydet, *btn_yeni, *btn_sil, *btn_iptal, *btn_degistir, *btn_kapat, *btn_bul, *btn_yazdir,
        *btn_carihareket, *BitBtn2, *BitBtn5, *BitBtn6, *BitBtn9, *BitBtn10;
    QPushButton* BitBtn7;  ///< "Bu Cariye Ait İş Emri- Servisler"
    QComboBox* cmb_hizlimenu;
    QLineEdit* edt_carikod;
    QPlainTextEdit* edt_firma_adi;
    QLineEdit* edt_ara;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox4, *CheckBox10;
    QLabel *lbl_soncarikod, *Label32, *img_resim;
    QPushButton *BitBtn12, *BitBtn13, *BitBtn14;  ///< balance refresh, movements beside / under the list
    /// The current card's movements beside or under the list, built at its first use.
    QTableView* cxGrid2();
    // The controls of the entry tabs behind the first: each builds its tab
    // when first asked for.
    QLineEdit* edt_sifre();     ///< "Ek Bilgiler": the web password
    QPushButton* BitBtn4();     ///< "Ek Bilgiler": "Muhasebe Kodu Arama"
    QWidget* pnl_bakiye();      ///< "Bakiye Bilgileri": the balance fields
    QCheckBox* CheckBox3();     ///< "Bakiye Bilgileri": "Açılışta Devir Bakiye Gir"
    QGroupBox* GroupBox2();     ///< "Bakiye Bilgileri": the opening balance entry
    QRadioButton* rb_borc();    ///< the opening balance's side
    QRadioButton* rb_alacak();  ///< the opening balance's side
    QLineEdit* edt_TUTAR();
    QLineEdit* edt_tarih();
    QLineEdit* edt_evrakno();
    QLineEdit* edt_cariaciklamasi();
    QComboBox* EDT_PARABIRIMI();
    QPushButton* BitBtn11();  ///< "İşlemi Yap"
    QTabWidget *PageControl1, *PageControl2;
    QTableView* grid_carihareket();  ///< "Cari Hareketi": the card's movements, built at its first use
    QWidget* TabSheet3 = nullptr;    ///< "Müşteri Analizi": the analysis page, built when first needed
    /// The page of "Müşteri Analizi", built on its tab at its first use.
    CustomerAnalysisPage& analysisPage();
    QToolButton *btn_mail, *cxButton1;  ///< the mail and SMS drop-down buttons
    QWidget* TabSheet9;                 ///< "Fiyat Listesi"
    QTableView* DBGrid4();              ///< the account's special sale conditions, built at its first use
    QMenu* pm_fiyatlistesi;
    QAction* FiyatListesiniExceleAt1;
    /// "Ödeme Bilgileri": built when its tab is first shown.
    QTableWidget *grid_dovizler = nullptr, *grid_islemturleri = nullptr;
    QGroupBox* GroupBox33;                                   ///< the due-item warnings beside the list
    QList<QLabel*> warningLabels;                            ///< by AccountWarnings::Kind
    QLabel* Label89;                                         ///< "Gizle"
    QAction *Ingilizce1, *Turkce1, *AdresiGoogleHaritadaA1;  ///< "Diller" > "İngilizce", "Türkçe"
    std::function<QDate()> today;                            ///< the day the warnings are reckoned on; unset: today
    QMenu *Aramalar1, *Raporlar1, *Islemler1, *pm_kartlar;
    QAction *FirmaAra1, *SonrakiCariKoduVer1, *CariKoduDegistir1, *CariUnvaniDegistir1, *CarininIlgilisiniDegistir1,
        *mCariHareketleriniTransferEt1, *BakiyeGuncelle1, *BakiyeyiDekontlaKapat1, *BakiyeyiNakitOlarakKapat1,
        *Sozlesmeler1, *CariHareket1, *CariHareketRaporlari1, *GunlukCariHareketListesi1, *CariRaporlari1,
        *DosyaYonetimi1, *Raporlama1, *CariEkstreYazdir1, *YeniKasa1, *KrediKartlari1, *StokHareketindenFirmaBul1,
        *FiyatListesiGir1, *KameradanResimek1, *SiparisKabuller1, *ResimEkleDzenle1;
    QAction *CariListeyiKapat1, *amEkranCariListe1, *mCariKartlarKilitle1, *abloyuBilgiGiriineA1, *abloAyarlarnAc1;
    Dataset& qry_cari_hareket() { return *m_movements; }
    Dataset& qry_CARIBAZLISARTLAR() { return *m_priceList; }

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& column) override { return field(column); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    /// A locked card offers no value picker and takes no value: only an open card does.
    [[nodiscard]] bool offersPickedValue() override { return !isRecordLocked(); }
    bool openForPickedValue() override { return !isRecordLocked(); }
    void loadData() override;
    void done(int result) override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    enum class FieldKind { Line, Memo, Combo, ReadOnly, Amount, Password };
    struct FieldSpec {
        const char* column;
        FieldKind kind;
    };
    static constexpr int kEntryPages = 4;
    /// The entry tabs' fields, tab by tab, in their order on the tab.
    static const std::array<QList<FieldSpec>, kEntryPages>& entryPages();
    /// The tab and kind of a `FIRMALAR` column the tabs show.
    static std::optional<std::pair<int, FieldKind>> placeOf(const QString& column);
    /// The text a column's control shows for `card`, and a text as the control keeps it.
    [[nodiscard]] static QString shownText(const AccountCard& card, const QString& column, FieldKind kind);
    [[nodiscard]] static QString kept(const QString& column, FieldKind kind, const QString& text);
    void buildForm();
    /// Builds entry tab `index` (1 to 3) once, with the texts, captions and
    /// states given while it was not built.
    void buildPage(int index);
    /// The grids of "Ödeme Bilgileri", on their page at its first showing.
    void buildPaymentsPage();
    QWidget* m_paymentsPage = nullptr;
    /// A lower list's grid, read-only, over `model`.
    static QTableView* lowerGrid(const char* name, QAbstractItemModel* model);
    QWidget* m_movementsPage = nullptr;
    QTableView *m_besideGrid = nullptr, *m_movementGrid = nullptr, *m_priceGrid = nullptr;
    int flow(QWidget* p, QGridLayout* g, const QList<FieldSpec>& fields, int columns, int firstRow = 0);
    void buildExtraPage(QWidget* p, QGridLayout* g);
    void buildAccountPage(QWidget* p, QGridLayout* g);
    void buildBalancePage(QWidget* p, QGridLayout* g);
    void setCaption(const QString& column, const QString& text);
    void showPasswordHint();
    void buildCommands();
    void buildListTools();
    /// A value typed into the list opened for entry: saved, and the row shows what is stored.
    bool listValueTyped(int row, const QString& field, const QVariant& value);
    QWidget* addField(QWidget* page, QGridLayout* grid, int row, int column, const QString& name, FieldKind kind);
    /// The double clicks and exits of a field's control, as it is built.
    void attachFieldTools(const QString& column, QWidget* control);
    void applyCardLock(bool locked);
    void applyParameters();
    void applyCaptions(const CardCaptions& set);
    void applyGridColumns();
    void openList();
    /// Opens a window for the current account. The windows are modal: once
    /// it has closed, the card lists the cards again, so the balance, the
    /// warnings and the lower lists show what the window left.
    bool openForAccount(const shell::WindowRequest& request);
    /// A command that opens a window for the account through openForAccount;
    /// live while the window is registered.
    void linkAccountWindow(QObject* command, const QString& windowClass, std::function<shell::WindowRequest()> request);
    void reloadList(qint64 key);
    void cardChanged();
    void fillControls(const AccountCard& card);
    void showPosition();
    void showPicture(qint64 key);
    void loadMovements();
    void loadPaymentInfo();
    void loadPriceList();
    /// The analysis page on the current card, in the card's account currency.
    void loadAnalysis();
    /// The mail and SMS buttons: the shared dialog with the prepared message.
    void sendCardMail(int kind);
    void sendCardSms(int kind);
    /// Opens a dataset of the lower pages on its statement; an error is shown.
    void openLowerList(Dataset& target, const ListStatement& list);
    void loadKindBreakdown(int currencyRow);
    [[nodiscard]] qint64 currentKey();

    shell::Session& m_session;
    AccountCardParameters m_params;
    bool m_menuListClosed = false;       // main-menu parameter 31
    AccountCard m_newCard;               // the card "Yeni" started
    QHash<QString, QWidget*> m_fields;   // the built controls
    QHash<QString, QLabel*> m_captions;  // their captions
    std::array<QWidget*, kEntryPages> m_pages{};
    std::array<bool, kEntryPages> m_pageBuilt{true, false, false, false};
    AccountCard m_shownCard;                    // the card the tabs show
    QHash<QString, QString> m_pendingTexts;     // texts set on controls not built yet
    QHash<QString, QString> m_pendingCaptions;  // captions given to controls not built yet
    bool m_showAmounts = true;                  // the balance fields (OZELYETKI1)
    bool m_openingBalanceOff = false;           // the caption files leave the opening balance out
    QLineEdit* m_sifre = nullptr;
    QPushButton* m_ledgerPick = nullptr;
    QWidget* m_balancePanel = nullptr;
    QCheckBox* m_openingTick = nullptr;
    QGroupBox* m_openingBox = nullptr;
    QRadioButton *m_openingBorc = nullptr, *m_openingAlacak = nullptr;
    QLineEdit *m_openingTutar = nullptr, *m_openingTarih = nullptr, *m_openingEvrakno = nullptr,
              *m_openingAciklama = nullptr;
    QComboBox* m_openingParabirimi = nullptr;
    QPushButton* m_openingPost = nullptr;
    QList<QLabel*> m_status;
    std::unique_ptr<Dataset> m_movements;
    std::unique_ptr<ReportOutputs> m_outputs;
    CustomerAnalysisPage* m_analysis = nullptr;  // on TabSheet3, once built
    std::unique_ptr<DatasetModel> m_movementModel;
    QSplitter* m_listSplitter = nullptr;  // the card list and the docked movement grid
    std::unique_ptr<Dataset> m_priceList;
    std::unique_ptr<DatasetModel> m_priceListModel;
    bool m_passwordSet = false;
    quint64 m_cardsShown = 0;     // times a card was shown, so the opening shows it once
    int m_positionSizedFor = -1;  // the list's row count the position label was sized for
};

}  // namespace nor::accounts
