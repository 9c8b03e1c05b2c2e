#pragma once

#include "detailedsearchline.h"
#include "documentwindow.h"
#include "emailhandover.h"
#include "invoicebrowselist.h"
#include "invoiceheadertools.h"
#include "invoicelinecommands.h"
#include "invoicepricetools.h"
#include "invoiceprints.h"
#include "invoicesidelists.h"
#include "invoicesms.h"
#include "invoicewindowcommands.h"
#include "invoicewindowcontroller.h"
#include "invoicewindowoutputs.h"
#include "loginservice.h"
#include "opendocuments.h"
#include "requests/shellrequests.h"
#include "smshandover.h"

#include <QColor>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QTabWidget;
class QToolButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QTabBar;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::shell {
class LineColumnSwitches;
}  // namespace nor::shell

namespace nor::invoicing {

class InvoiceCopies;

/// What the invoice window reaches outside itself: other windows, the
/// report preview, the mail and SMS windows, the desktop and the user's
/// answers. The registration wires them to the program; tests to recorders.
/// A link left unset disables the commands that need it.
struct InvoiceWindowLinks {
    /// Opens another window; false when it could not be opened.
    std::function<bool(const shell::WindowRequest&)> openWindow;
    /// Whether a window can be opened here (its subsystem registered it).
    std::function<bool(const shell::WindowRequest&)> windowAvailable;
    /// Shows a prepared print: the preview, or the printer when `direct`.
    std::function<void(InvoicePrint&, bool direct)> showReport;
    /// The report chooser at a layout path; the chosen layout's path, or empty.
    std::function<QString(const QString& location)> chooseReport;
    /// The e-mail and SMS windows, filled.
    std::function<void(messaging::EmailHandOver&)> showMail;
    std::function<void(messaging::SmsHandOver&)> showSms;
    /// Opens a file as a document (pictures, pick-list files).
    std::function<bool(const QString&)> openDocument;
    /// Chooses a workbook to read; empty when cancelled.
    std::function<QString()> chooseWorkbook;
    /// One item of a list ("Kasa Arama", "Banka Arama"): its index, none when cancelled.
    std::function<std::optional<int>(const QString& caption, const QStringList& items)> chooseItem;
    /// The site-posting dialog of a saved invoice ("72-santiye eklentisi").
    std::function<void(const InvoiceHeader&)> sitePosting;
    /// A one-line input box (caption, prompt, initial text); none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;
    /// The invoice picker with its search column preset; the chosen key, none when cancelled.
    std::function<std::optional<qint64>(const QString& searchColumn)> pickInvoice;
    /// The stock-movement picker: the chosen movement's document key and
    /// its kind; none when nothing was chosen.
    std::function<std::optional<std::pair<QString, QString>>()> pickMovement;
    /// The distinct-value picker ("GİRİLMİŞ DEĞERLER BUL"): the chosen value, none when cancelled.
    std::function<std::optional<QString>(const shell::DistinctValueRequest&)> pickValue;
    /// The ledger-account picker ("Muhasebe Kodu Arama"): the chosen code, empty when none.
    std::function<QString()> pickLedgerCode;
    /// The company picker ("Faturayı Farklı  Şirkete Kopyala"); none when cancelled.
    std::function<std::optional<shell::CompanyRecord>()> pickCompany;
    /// The rate picker ("Kur Arama") on the invoice's date (its box's text),
    /// starting on the rate kind of the invoice type; the chosen row's rate
    /// of the kind the user left it on, none when nothing was chosen.
    std::function<std::optional<double>(const QString& tarih, const QString& faturaturu)> pickRate;
    /// The order picker ("Sipariş Arama"): the chosen order's `SIPARISNO`,
    /// none when nothing was chosen. The orders subsystem fills it in.
    std::function<std::optional<QString>()> pickOrderNumber;
};

/// @brief "Fatura": sales, purchase, return, income and expense invoices
/// entered, saved, changed and cancelled. The window only reads its
/// controls into the controller and the invoice commands and shows what
/// they hold.
class Tfrm_fatura : public shell::DocumentWindow, public stock::DocumentLineTarget, public stock::DetailedSearchLine {
    Q_OBJECT
public:
    /// `events`: the session's document events, which the invoice's save,
    /// cancellation and removal publish to (the opener's); none: no other
    /// module hears of them.
    Tfrm_fatura(shell::Session& session, Messages& messages, QWidget* parent = nullptr,
                std::shared_ptr<const shell::DocumentEvents> events = {});
    ~Tfrm_fatura() override;
    void setVisible(bool visible) override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    InvoiceWindowController& controller() { return m_ctl; }
    InvoiceBrowseList& invoiceList() { return m_list; }
    /// The account picker ("Firma Adı Arama"); set by whoever opens the window.
    AccountPicker firmaadi_ara;
    /// The kind a preset opener asks for; a new invoice of it starts when shown.
    QString presetKind;
    /// The invoice a caller opens the window on (a delivery note's invoice,
    /// a report's row): the list holds it alone.
    std::optional<qint64> presetInvoice;
    /// The account the started invoice is for; empty: none.
    QString presetAccount;
    /// Set when the instalment sale opened the window: a save (or a change's
    /// save) hands the grand total, number and date back and closes the window.
    std::function<void(double total, const QString& number, const QDateTime& date)> taksitlisatistanacildi;
    /// The open document windows the stock pickers add lines to; the
    /// window is registered there while it is open.
    void setOpenDocuments(stock::OpenDocuments* documents);
    [[nodiscard]] stock::OpenDocuments* openDocuments() const { return m_openDocuments; }
    /// The window's ways out; commands whose window cannot be reached are disabled.
    void setLinks(InvoiceWindowLinks links);
    /// The links as set (what the wiring test checks is filled in).
    [[nodiscard]] const InvoiceWindowLinks& links() const { return m_links; }

    // What the stock pickers see of the window.
    [[nodiscard]] stock::DocumentKind documentKind() const override { return stock::DocumentKind::Invoice; }
    /// New lines from a picker's transfer; refused (nothing added) while locked.
    void addLines(const std::vector<stock::PickedStock>& lines) override;
    [[nodiscard]] bool acceptsLines() const override { return m_ctl.hasInvoice() && m_ctl.isOpenForEntry(); }
    [[nodiscard]] stock::RecordValues headerValues() const override;
    /// A transfer's header values: the delivery-note number and date, the description, the discounts, the VAT
    /// rate and the ledger codes; nothing while locked.
    void takeHeaderValues(const stock::RecordValues& values) override;
    // What the detailed material search sees of the window: the current line.
    [[nodiscard]] stock::DetailedSearchTarget detailedSearchTarget() const override;
    void fillCurrentLine(const stock::DetailedSearchFill& fill) override;

    /// `ComboBox1`: the price column lines take their price from.
    QComboBox* ComboBox1;

    /// The company has no invoice yet: the window starts on a new one when shown.
    bool startNewDocument = false;
    /// Another user's new invoice of the company is still being entered:
    /// the list is not loaded.
    bool otherNewInvoice = false;
    /// The invoice of a row that names it as its source ("FTR" by its key,
    /// a delivery note's "IRSLY" row by number, day and account): the list
    /// holds it alone, none when it is gone. A row with its account code
    /// (the account ledger's rows) refuses "Yeni" and "Değiştir"; a report's
    /// row without one leaves every command working.
    std::optional<shell::SourceDocumentRequest> ledgerRow;

    // Handlers, as the controls call them.
    bool btn_yeniClick() override;
    bool btn_kaydetClick() override;
    bool btn_degistirClick() override;
    /// "İptal" (F3) abandons the new invoice being entered; a stored one is
    /// cancelled by "Faturayı İptal Et".
    bool btn_iptalClick() override { return IslemiIptal1Click(); }
    bool FaturayiIptalEt1Click();
    bool btn_silClick() override;
    bool IslemiIptal1Click();
    /// "Değişikliklerden Vazgeç": a new invoice that goes gives the window
    /// back to the invoice of the list.
    bool VazgecClick() override;
    bool EskiFaturaOlarakKaydet1Click();
    bool btn_carikodClick();
    void edt_carikodEditingFinished();
    void edt_faturaturuActivated();
    void edt_acikkapaliActivated();
    void edt_iskonto1EditingFinished();
    void edt_faturanoEditingFinished();
    void edt_faturatarihiEditingFinished();
    void headerTextEditingFinished(HeaderText field);
    void edt_irsaliyetarihiEditingFinished();
    void DBComboBox3Exit();
    void cxGrid1ItemChanged(QTableWidgetItem* item);
    /// Opens a stored invoice ("Fatura Arama", the viewers of other windows).
    bool openInvoice(qint64 key);

    // Commands of the menus and buttons (see takeCommands for captions and keys).
    bool btn_ilkClick();
    bool btn_geriClick();
    bool btn_ileriClick();
    bool btn_sonClick();
    bool btn_araClick();
    bool StokHakeketindenFaturaBulma1Click();
    bool MalzemeArama1Click();
    bool btn_cariClick();
    /// "Yeni Cari Kart Aç": the quick account entry; a saved card becomes
    /// the account of the invoice being entered.
    bool btn_yenicariClick();
    bool Sipariler1Click();
    bool VadeHesapla1Click();
    bool StokHareketleri1Click();
    bool CariTumStokHareketleri1Click();
    bool StokCariHareketleri1Click();
    bool SeriNo1Click();
    bool AcklamaNotlar1Click();
    bool StokAcklamaNotlar2Click();
    bool StokResminiGoster1Click();
    bool YoneticiKodu1Click();
    bool Aktarma1Click();
    bool BilgileriKaydetClick();        ///< "Bilgileri Kaydet"
    bool IrsaliyeFaturalastir1Click();  ///< "İrsaliye Faturalaştır"
    bool NakliyeAktarma1Click();        ///< "Nakliye Aktarma" (line menu)
    bool GorevAta1Click();              ///< "Görev Ata": the quick task of the invoice
    bool IskontoBulma1Click();          ///< "İskonto Bulma": the discount finder
    bool CokluIrsaliyeFaturalastirma1Click();
    bool Kurlar1Click();
    bool FaturaRaporlari1Click();
    bool FaturaHareketRaporlar1Click();
    bool SpeedButton3Click();
    bool GenelMuhasebeBilgileri1Click();
    bool FaturaGiderleri1Click();
    /// The header discount box (`ISKONTO1`) filled from outside (the expenses' total).
    void setHeaderDiscountBox(double amount);
    bool CokluSecenekDuzenle(HeaderPickList list);
    bool BitBtn5Click();  ///< "Excelden Veri Al"
    // Prints, mail and SMS.
    bool Raporla1Click();  ///< "Fatura Bas"
    bool Dizayn1A51Click();
    bool Dizayn2A41Click();
    bool N2FaturaDizayn1Click();
    bool GruplandrmDizayn1Click();
    bool SabitDizayn1Click();
    /// "Fatura (FR3)": "fatura.fr3" whatever the print settings choose.
    bool FaturaFR31Click();
    bool ResimliFaturaCiktisi1Click();  ///< "Resimli Fatura Çıktısı"
    bool Rapor1Click();                 ///< "Rapor": the layout chosen in the report chooser
    bool Raporlama1Click();             ///< "Raporlama" (Ctrl+Alt+W): the report chooser
    /// "Seri Bas" (`BitBtn3` on "Tüm Faturalar"): every design ticked on
    /// "Yazdırma Ayarları" for every invoice of the list from the one shown
    /// to the last, one design after the other; the window then shows the
    /// last invoice. Nothing unless "Seri Bas" is ticked and the window is locked.
    bool BitBtn3Click();
    /// `BitBtn2` beside `cmb_index1`: the values of the chosen column that
    /// more than one invoice of the company holds, with their counts, into a
    /// new workbook.
    bool BitBtn2Click();
    /// "Dosya Yönetimi" ("Detaylar"): the files of the stored invoice; needs `EKVERIGIR`.
    bool DosyaYonetimi1Click();
    /// The button inside the current cell of "Stok Kodu", "Malzeme Adı",
    /// "KDV %", "Para Birimi", "Fiyat" and "Depo Kodu" while the invoice is open: the
    /// stock pickers, or the values entered before in that column (for the
    /// price, those of the line's stock), written into the cell as typed;
    /// of "Döviz Kuru" the rate picker on the invoice's date, of "Sipariş No"
    /// the order picker.
    bool cellButtonClick(int row, int column);
    /// The line menu's "Kaydet": the cell being typed goes into its line, as
    /// leaving the cell takes it; nothing on a locked invoice or outside a cell.
    bool Kaydet2Click();
    /// The line menu's "İptal": the cell being typed is closed and its line
    /// keeps what it had, as Esc does; nothing on a locked invoice or outside a cell.
    bool ptal2Click();
    /// "Sipariş Arama" (`btn_siparisara` beside the order number): the
    /// chosen order's number becomes the header's `SIPARISNO`; while open for entry.
    bool btn_siparisaraClick();
    QToolButton* btn_hucre = nullptr;  ///< the cell's button
    /// "Listeyi Güncelle" (Ctrl+R): the invoice list and the invoice shown
    /// read again as they are stored now; nothing while an invoice is being entered.
    bool ListeyiGuncelle1Click();
    /// "Stok Bilgilerini Göster" (line menu → "Stok İşlemleri"): the stock
    /// sheet with its picture of the current line's stock; nothing without lines.
    bool StokBilgileriniGoster1Click();
    /// "Diller" → "İngilizce": the captions and the title in the login's
    /// language from the "Diller" files; a Turkish login changes nothing.
    /// True when the caption file was read.
    bool ingilizcedilyamasi();
    bool FaturaBilgileriniMailOlarakGnder1Click(bool fromButton = false);
    bool FaturaBilgileriniSMSOlarakGnder1Click();
    /// "SMS Gönder" → one of the prepared texts about the invoice shown.
    bool smsTextClick(InvoiceSmsText kind);
    bool ExceleAktar1Click();  ///< "Excel e Aktar" (Ctrl+E): the lines to a workbook
    // Line prices.
    void mFiyatlar1Click();  ///< the "Tüm Fiyatlar" sub-menu opens: its captions
    bool priceItemClick(const QString& column);
    bool Fiyatllandr1Click();
    bool StokKartnnTmFiyatlar1Click();
    bool utarMiktaraBlBirimFiyatBul1Click();
    bool Satisartlar1Click();
    bool KdvD1Click();
    bool DBEdit15DblClick();
    // Price tools and the account's conditions.
    bool Iskonto2Uygula1Click();  ///< "İskonto 2 Uygula"
    /// One of the "Özel İşlemler" that write one value into many lines; the lines changed.
    int bulkLineChange(InvoicePriceTools::BulkChange change);
    bool ParaBiriminiDegistir1Click();     ///< "Para Birimini Değiştir"
    bool IskOraniBul1Click();              ///< "Tutara Göre İsk Oranını  Bul" / "İsk Oranı Bul"
    bool GenelToplamaGoreFiyat1Click();    ///< "Genel Toplama Göre Fiyat Oluştur"
    bool SonFaturadanFiyatlandir1Click();  ///< "Son Faturadan Fiyatlandır"
    bool MiktarBirlestir1Click();          ///< "Aynı Stok Kartının Miktarını Birleştir"
    /// "Cari-Stok Bazlı Satış Şartları": the condition chosen in the picker
    /// gives the line its sales price and purchase unit price.
    bool CariStokBazliSatisSartlari1Click();

    /// Columns of the line grid.
    enum Column {
        ColStokKodu,
        ColStokAdi,
        ColMiktar,
        ColBirim,
        ColTutar,
        ColParaBirimi,
        ColDovizKuru,
        ColBirimFiyati,
        ColIskonto1,
        ColIskonto2,
        ColKdv,
        ColBurut,
        ColIskontoTutari1,
        ColIskontoTutari2,
        ColNet,
        ColKdvTutari,
        ColToplam,
        ColDovizli,
        ColMarka,
        ColBirimCarpani,
        ColMiktar2,
        ColIkinciBirim,
        ColOzelCarpan1,
        ColOzelCarpan2,
        ColOzelCarpan3,
        ColOzelToplam,
        ColOzelAlan,
        ColDepoKodu,
        ColSiparisNo,
        ColumnCount
    };
    /// Whether a column takes typed values (while the invoice is open).
    [[nodiscard]] bool isEditableColumn(int column) const;

    // Header controls of the invoice's currency, discounts, VAT, due date,
    // addresses and postings.
    void headerNumberEditingFinished(QLineEdit* box);
    void edt_dovizActivated();
    void CheckBox2Toggled(bool on);
    void postingBoxesToggled();
    bool BitBtn8Click();  ///< "Kasa Arama": the cash box of a cash payment
    /// "Banka Arama" (`btn_bankaara`, the menu's item): the header's bank
    /// account from the bank picker.
    bool btn_bankaaraClick();
    /// "Vade Tarihi Oluştur" (Ctrl+A): the current line's due date from a number of days.
    bool VadeTarihiOlutur1Click();
    /// "Ödeme Planı Oluştur": the invoice total in monthly instalments.
    bool demePlanOlutur1Click();

    // Header tools: the values already entered, the withholding amounts,
    // the due date from days, the ledger codes.
    /// A double click on a header editor: the values of its column offered.
    bool headerValueDblClick(HeaderValue field);
    /// The withholding amounts of "Ek Tutarlar", by the field double-clicked.
    enum class ExtraAmount { StopajBrut, StopajTutari, TevkifatTutari };
    bool ekTutarDblClick(ExtraAmount amount);
    /// The typed withholding rates into the header.
    bool ekTutarOranlariExit();
    /// A double click on the due date: the due date from a number of days.
    bool vadeTarihiDblClick();
    /// "Muhasebe Kodu Arama": the discount ledger code from the ledger-account picker.
    bool MuhasebeKoduArama1Click();
    // Copies of the invoice shown (locked, stored) as new invoices.
    bool HizliKopyala1Click();          ///< "Fatura Hızlı Kopyala": header and lines
    bool UstBilgidenKopyala1Click();    ///< "Faturayı Üst Bilgisinden Kopyala"
    bool TersiniOlustur1Click();        ///< "Faturanın Tersini Oluştur (Alım-Satım)"
    bool FarkliSirketeKopyala1Click();  ///< "Faturayı Farklı  Şirkete Kopyala"
    QPushButton* btn_hizlikopyala;
    /// "Tüm Faturları Kilitle" ("Diğer"): every invoice of the company locked; needs `TAMYETKI`.
    bool TumFaturalariKilitle1Click();
    static const QString kAllLocked;  ///< "Tüm Faturalar Kilitlendi."

    // Other ways of filling lines.
    static const QString kEditFirst;  ///< "Öncelikle Değiştir-Düzenle Yapınız."
    static constexpr int kQuickProducts = 10;
    /// "Barkod Sistemi Ac / Kapa" (Ctrl+B): the barcode panel shown or hidden.
    bool BarkodSistemiAcKapa1Click();
    /// The barcode typed or scanned into `edt_barkod`: a line of the
    /// quantity in "Adet Ekle"; the box is then ready for the next code.
    bool barkodbul();
    /// "Hizli Ürün Girme": the quick-product buttons set up and shown.
    bool HizliUrunGirme1Click();
    /// Quick-product button `n` (1 to 10): a line of its stock.
    bool HizliUrun1Click(int n);
    /// "Kopyala" (Shift+C in the lines): the current line once more.
    bool Kopyala1Click();
    /// "Secilenleri Getir": only the selected lines are shown, until the
    /// invoice or its number of lines changes.
    bool SecilenleriGetir1Click();
    /// "Tablo Özelliğini Ac": several lines can be selected.
    bool TabloOzelliginiAc1Click();
    /// The cell colours of the line grid: a price or quantity of 0 is shown in red.
    static const QColor kNoPrice;     ///< (255, 85, 85)
    static const QColor kNoQuantity;  ///< (255, 151, 151)
    QGroupBox* GroupBoxBarkod;        ///< "Barkodlu Sistem"
    QLineEdit* edt_barkod;
    QLineEdit* edt_barkodmiktar;  ///< "Adet Ekle"
    QCheckBox* CheckBox13;        ///< "Barkod Kodu Alanında Çıkınca Ara"
    QWidget* Panel12;             ///< the quick-product buttons
    QList<QPushButton*> btn_Stok;

    /// "Ek Bilgi" of the header: "Ek Tutarlar" and the ledger codes.
    struct ExtraPage {
        QLineEdit *edt_tevkifatorani, *edt_tevkifattutari, *edt_stopajorani, *edt_stopajtutari, *edt_stopajburutu;
        QLineEdit* DBEdit29;  ///< `MUHASEBEKODU`
        QLineEdit* DBEdit37;  ///< `MUHASEBEKODUISK`
        QPushButton* btn_muhasebekoduara;
        QComboBox* DBComboBox9;  ///< `SEVKTURU`
    };
    /// The page's boxes, built the first time the page is shown or reached.
    ExtraPage& extras();
    QWidget* TabSheetEkBilgi;

    QTabWidget* PageControl1;  ///< "Fatura Bilgileri", "Ödemeler", "Ek Bilgi"
    QLineEdit* edt_cariadres;
    QComboBox* edt_doviz;  ///< `DOVIZPARABIRIMI`
    QLineEdit* edt_usdkuru;
    QLineEdit* edt_eurokuru;
    QLineEdit* edt_iskontoorani;  ///< "Genel Isk %"
    QLineEdit* edt_kdvorani;
    QLineEdit* edt_istenenkarorani;      ///< `ISTENENKARORANI`, the requested profit rate
    QLineEdit* edt_istenenIskontoorani;  ///< `ISTENENISKONTOORANI`, the requested discount rate
    QLineEdit* edt_vadetarihi;
    QCheckBox* CheckBox2;  ///< "Vade Tarihini Manuel Doldur"
    QLineEdit* edt_vadegun;
    QLineEdit* edt_sevkadresi;
    QComboBox* edt_vdairesi;
    QLineEdit* edt_vno;
    QLineEdit* edt_siparisno;
    QPushButton* btn_siparisara;  ///< "...": "Sipariş Arama"
    QCheckBox* Chb_stokat;        ///< "Stok Hareketi Olarak İşle"
    QCheckBox* Chb_cariiselem;    ///< "Cari Hareket Olarak İşle"
    QCheckBox* CheckBox9;         ///< "Ödeme Planına İşle"
    QCheckBox* CheckBox14;        ///< "Genel Hatırlatmaya İşle"
    /// "Ödemeler": the cash box, the payment amounts and the bank.
    struct PaymentPage {
        QComboBox* edt_kasakodu;
        QPushButton* BitBtn8;
        QLineEdit *edt_nakittutar, *edt_bankatutari, *edt_kkkesintisi, *edt_taksitadeti, *edt_toplamodeme;
        QComboBox* edt_odemeleriisle;
        QLabel* lbl_banka;
        QPushButton* btn_bankaara;
    };
    /// The page's boxes, built the first time the page is shown or reached.
    PaymentPage& payments();
    QWidget* TabSheetOdemeler;
    // Totals.
    QLabel *lbl_nettutar, *lbl_iskontotutari, *lbl_iskonto2, *lbl_tltutari;
    QLabel* Label81;  ///< parameter 98 + " Tutarı"
    QLabel *Label35, *Label36;
    QLabel *edt_ortalamavade, *edt_gunsayisi;
    QTabWidget* PageControl2;  ///< "Ek Bilgi", "Yazdırma Ayarları"
    QWidget* TabSheet2;        ///< "Ek Bilgi"
    QLineEdit* edt_faturano;
    QLineEdit* edt_faturatarihi;
    QComboBox* edt_faturaturu;
    QComboBox* edt_acikkapali;
    QLineEdit* edt_carikod;
    QLineEdit* edt_cariunvan;
    QPushButton* btn_carikod;   ///< "...": the account picker
    QPushButton* btn_yenicari;  ///< "Yeni Cari Kart Aç"
    /// "Bilgileri Kaydet": a new account card from the header; shown while an
    /// invoice being entered has no account.
    QPushButton* lbl_bilgilerikaydet;
    QLineEdit* edt_iskonto1;
    QLineEdit* edt_irsaliyeno;
    QLineEdit* edt_irsaliyetarihi;
    QComboBox* DBComboBox3;  ///< `IRSALIYEOLUSTUR`
    QComboBox* edt_ilgili;
    QComboBox* DBComboBox5;  ///< `FOZELGRUBU`
    QComboBox* edt_ozelkod;
    QComboBox* edt_aciklama;
    QComboBox* edt_odemesekli;
    QComboBox* edt_depokodu;
    QLabel* lbl_faturadurumu;
    QLabel* Label94;        ///< "Son F.No:"
    QGroupBox* GroupBox33;  ///< the account's warnings
    QLabel *Label146, *Label147, *Label148, *Label149, *Label150;
    shell::DocumentLineGrid* cxGrid1;
    QLabel* lbl_malzemetutari;
    QLabel* lbl_kdvtutari;
    QLabel* lbl_geneltoplam;  ///< `DBEdit15`: a double-click asks for the wanted total
    QLabel* lbl_tutaryazisi;
    QTableWidget* cxGridTtutarlari;  ///< "Ek Bilgi": the stored invoice's per-currency totals
    QRadioButton* rb_frf;            ///< `RadioGroup1` "Fatura Türü"
    QRadioButton* rb_fr3;
    QCheckBox* CheckBox3;   ///< "TL Fatura Çıktısı Al"
    QCheckBox* CheckBox4;   ///< "Tablodan Direk Yazdır (Fatura)"
    QCheckBox* CheckBox5;   ///< "Tablodan Direk Yazdır ( 2.Fatura Dizaynı )"
    QCheckBox* CheckBox12;  ///< "Yeni Yevmiye No Ver"
    QCheckBox* CheckBox6;   ///< "Seri Bas"
    QCheckBox* CheckBox7;   ///< "Tablodan Direk Yazdır (1. Dizayn )"
    QCheckBox* CheckBox8;   ///< "Tablodan Direk Yazdır (2. Dizayn )"
    /// The column "Gruplandırmış Dizayn" groups by and `BitBtn2` checks for values used more than once.
    QComboBox* cmb_index1;
    QPushButton* BitBtn2;            ///< beside `cmb_index1`
    QPushButton* BitBtn3 = nullptr;  ///< "Seri Bas" on "Tüm Faturalar", built with its tab
    /// The record buttons: "Yeni" (F2), "Kaydet" (F5), "Değiştir" (F4), "İptal" (F3).
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal;
    QPushButton *btn_ara, *btn_sil, *BitBtn4, *BitBtn5, *BitBtn6;
    QPushButton *btn_cari, *SpeedButton3;
    QMenu* mFiyatlar1;  ///< "Tüm Fiyatlar"
    QMenu* lineMenu;    ///< the line grid's pop-up menu
    // The side panel beside the lines: stock and movement lists that lines are taken from.
    QPushButton* btn_panel;  ///< ">" shows the panel, "<" hides it
    struct SidePanel {
        QWidget* panel;
        QLabel* title;
        QLineEdit* search;
        QTabBar* tabs;  ///< "Stok", "S.Fat.Har", "Cari-Stok Har.", "Stok-Cari Har.", "Stk.Ort"
        DataGrid* grid;
        std::unique_ptr<Dataset> list;  ///< one list, re-read by every tab and the search
        SideList shown = SideList::Stok;
    };
    /// The side panel; none until it is first shown.
    [[nodiscard]] SidePanel* sidePanel() const { return m_side.get(); }
    /// ">" / "<": the panel shown on the stock list with the focus in its search box, or hidden.
    bool PanelToggleClick();
    /// A side tab: its list read into the panel.
    bool showSideList(SideList list);
    /// The side search box's text: the stocks whose name begins with it.
    bool sideSearchChanged(const QString& text);
    /// A double click in the side list: a line of the stock ("Stok") or like
    /// the earlier line ("S.Fat.Har"); nothing while locked or in other lists.
    bool sideListDblClick(int datasetRow);
    /// The lower tabs' lists, each read when its tab is shown.
    [[nodiscard]] DataGrid* tabGrid(InvoiceTab tab) const { return m_tabGrids.value(static_cast<int>(tab)); }
    bool showTab(InvoiceTab tab);
    /// A double click in "Tüm Faturalar" while locked: that invoice shown on "Fatura Bilgileri".
    bool TumFaturalarDblClick(int datasetRow);
    QWidget* TabSheet1;  ///< "Fatura Bilgileri"

    /// Every command action by its component name ("Raporla1", "Kurlar1" …).
    [[nodiscard]] QAction* action(const QString& name) const { return m_actions.value(name); }

protected:
    void loadData() override;
    /// The window on `presetInvoice` or `ledgerRow` alone.
    void showOneInvoice();
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    shell::DocumentFrame& document() override { return m_ctl; }
    /// Shows the controller's state: lock, header, lines, totals, status.
    void refresh() override;
    [[nodiscard]] int lineCount() const override { return static_cast<int>(m_ctl.invoice().lines.size()); }
    /// The stock pickers: parameter 43 names the column their search starts in.
    [[nodiscard]] std::optional<qint64> chooseStock(bool byName) override;
    bool addPickedStock(qint64 key, bool byName) override;
    void closing() override;
    /// The navigator moves through the invoice list ("İlk", "Geri", "İleri", "Son").
    void navigateList(int where, const QString& list) override;

private:
    void buildCommandControls();
    void buildHeaderControls(QWidget* page);
    void buildPaymentControls();
    void buildExtraControls();
    /// Puts a page built late into the focus chain where its tab stands.
    void chainPage(QWidget* after, const QList<QWidget*>& boxes);
    void refreshPayments();
    void addCopyCommands(QMenu* tools);
    void buildLineTools(QMenu* tools);
    void buildOtherCommands(QMenu* stockTools);
    /// Main-menu parameter 34 "E": the window opens in the login's language.
    void captionsAtOpening();
    /// What each line of the caption file captions here (empty for an
    /// element the window does not show), found once by the Turkish captions.
    QList<std::function<void(const QString&)>> captionTargets();
    [[nodiscard]] QTableView* layoutGrid() const override;
    [[nodiscard]] bool mayCopy();
    std::optional<qint64> copyShown(const std::function<qint64(InvoiceCopies&, qint64 key)>& copy);
    bool showCopy(qint64 key, bool chooseAccount);
    void wireHeaderTools();
    void refreshExtra();
    /// The header VAT box: red while an open invoice leaves it empty.
    void paintVatBox();
    void buildLineGrid();
    /// The cell button over the current cell when its column has one, else hidden.
    void placeCellButton();
    void applyDisplayParameters();
    /// The line columns the window parameters hide and name.
    [[nodiscard]] static const shell::LineColumnSwitches& lineColumnSwitches();
    void takeCommands();
    /// The window's steps after the commit of "Kaydet" and of a change's
    /// save (`change`), once the controller's (SMS, voucher) have run: the
    /// site posting, the instalment sale's return, and for "Kaydet" the prints.
    void afterSave(bool change);
    void refreshLines(bool open);
    void restoreWindowSize();
    void saveWindowSize();
    void applyLinks();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                        std::function<void()> slot);
    /// The account's warnings beside the header: the invoice's account, or `account` when given.
    void refreshWarnings(const QString& account = {});
    void refreshCurrencyTotals();
    [[nodiscard]] int currentLine() const;
    /// Opens what a command asked for through the links.
    template <class Request>
    bool open(const std::optional<Request>& request)
    {
        return request && openRequest(shell::WindowRequest(*request));
    }
    bool openRequest(const shell::WindowRequest& request);
    bool showPrint(std::unique_ptr<InvoicePrint> print, bool direct);
    [[nodiscard]] PrintChoice printChoice() const;
    bool navigate(std::optional<qint64> key);

    shell::Session& m_session;
    stock::OpenDocuments* m_openDocuments = nullptr;
    InvoiceWindowController m_ctl;
    InvoiceWindowCommands m_commands;
    InvoiceLineCommands m_lines;
    InvoicePriceTools m_prices;
    InvoiceHeaderTools m_headerTools;
    InvoiceWindowOutputs m_outputs;
    InvoiceBrowseList m_list;
    QList<std::function<void(const QString&)>> m_captionTargets;
    InvoiceWindowLinks m_links;
    // The code and title typed for an account not on file yet ("Bilgileri Kaydet").
    QString m_typedCode;
    QString m_typedTitle;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<InvoiceSmsSender> m_smsSender;
    bool m_refreshing = false;
    bool m_started = false;
    bool m_filledBeforeShow = false;  ///< the first showing filled the window before its layout
    bool m_freshlyFilled = false;     ///< until the show event of that showing
    bool m_menuModulesClosed = false;
    QStringList m_quickProducts;   ///< the stock code of each quick-product button
    QMenu* m_toolsMenu = nullptr;  ///< "  İşlemler "
    // The header's later pages, built on their first showing: an invoice
    // opened to be looked at or printed never builds them.
    std::unique_ptr<PaymentPage> m_payments;
    std::unique_ptr<ExtraPage> m_extras;
    QWidget* m_lastHeaderBox = nullptr;  ///< where the later pages join the focus chain
    void buildSideControls(QBoxLayout* linesRow);
    void buildTabPages();
    [[nodiscard]] SideListContext sideContext() const;
    void refreshShownTab();
    QBoxLayout* m_linesRow = nullptr;
    std::unique_ptr<SidePanel> m_side;
    QHash<int, QWidget*> m_tabPages;  ///< the lower tabs' pages by `InvoiceTab`
    QHash<int, DataGrid*> m_tabGrids;
    std::vector<std::unique_ptr<Dataset>> m_tabLists;
    bool m_allInvoicesRead = false;
    // "Secilenleri Getir": the lines shown alone, of which invoice and of how many lines.
    QSet<int> m_onlyLines;
    qint64 m_onlyLinesOf = 0;
    int m_onlyLinesCount = 0;
};

}  // namespace nor::invoicing
