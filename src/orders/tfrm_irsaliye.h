#pragma once

#include "deliverynotecontroller.h"
#include "detailedsearchline.h"
#include "distinctvaluequery.h"
#include "documentwindow.h"
#include "linecolumnswitches.h"
#include "loginservice.h"
#include "opendocuments.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace nor::shell {
class ReportOutputs;
}  // namespace nor::shell

namespace nor::orders {

/// The pickers and the input box of the delivery-note window. The
/// registration wires them to the program; a link left unset disables its
/// commands. Other windows open through the window's opener.
struct NoteWindowLinks {
    /// The account picker ("İrsaliye İçin Müşteri-Firma Seciniz").
    NoteAccountPicker pickAccount;
    /// A one-line input box (caption, prompt, initial text); none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;
    /// The delivery-note picker ("İrsaliye Arama") starting on a search column; the chosen note's key, or none.
    std::function<std::optional<qint64>(const QString& column)> pickNote;
    /// The stock-movement picker ("Stok Hareketi Ara"); the chosen movement's document link, or none.
    std::function<std::optional<QString>()> pickMovementLink;
    /// The order picker ("Sipariş Arama"); the chosen order's number, or none.
    std::function<std::optional<QString>()> pickOrderNumber;
    /// The company picker ("İrsaliyeyi Farklı Şirkete Kopyala"); the chosen company, or none.
    std::function<std::optional<shell::CompanyRecord>()> pickCompany;
    /// Prints the note of the key on a layout in the preview, with its serial
    /// numbers when asked; false when nothing was shown.
    std::function<bool(qint64 key, const QString& layout, bool serials)> printNote;
    /// Hands a file (a stock's picture, a pick-list file) to the desktop.
    std::function<bool(const QString& path)> openDocument;
    /// The distinct-value picker ("GİRİLMİŞ DEĞERLER BUL"); the chosen value, none when cancelled.
    std::function<std::optional<QString>(const shell::DistinctValueRequest&)> pickValue;
    /// The rate picker ("Kur Arama") on the note's date (its box's text),
    /// starting on the rate kind of the note type; the chosen row's rate of
    /// the kind the user left it on, or none.
    std::function<std::optional<double>(const QString& tarih, const QString& irsaliyeturu)> pickRate;
};

/// @brief "İrsaliye": delivery notes entered, saved with their stock
/// movements, changed, abandoned, deleted and made into invoices. The window
/// only reads its controls into the controller and shows what it holds.
class Tfrm_irsaliye : public shell::DocumentWindow, public stock::DocumentLineTarget, public stock::DetailedSearchLine {
    Q_OBJECT
public:
    Tfrm_irsaliye(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_irsaliye() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    DeliveryNoteController& controller() { return m_ctl; }
    void setLinks(NoteWindowLinks links);
    /// The links as set (what the wiring test checks is filled in).
    [[nodiscard]] const NoteWindowLinks& links() const { return m_links; }
    /// The open document windows the stock pickers add lines to; the
    /// window is registered there while it is open.
    void setOpenDocuments(stock::OpenDocuments* documents);
    [[nodiscard]] stock::OpenDocuments* openDocuments() const { return m_openDocuments; }
    /// The note a caller opens the window on (a ledger or report row).
    std::optional<qint64> presetNote;

    // What the stock pickers and the detailed search see of the window.
    [[nodiscard]] stock::DocumentKind documentKind() const override { return stock::DocumentKind::DeliveryNote; }
    void addLines(const std::vector<stock::PickedStock>& lines) override;
    [[nodiscard]] bool acceptsLines() const override { return m_ctl.hasNote() && m_ctl.isOpenForEntry(); }
    [[nodiscard]] stock::DetailedSearchTarget detailedSearchTarget() const override;
    void fillCurrentLine(const stock::DetailedSearchFill& fill) override;

    // Handlers, as the controls call them ("Yeni", "Kaydet", "Değiştir" and "Sil" are the frame's).
    bool btn_iptalClick() override;
    bool IptalMenuClick();  ///< the menu item "İptal" (F3)
    bool btn_carikodClick();
    bool btn_ilkClick();
    bool btn_geriClick();
    bool btn_ileriClick();
    bool btn_sonClick();
    bool Faturalastir1Click();
    /// "İrsaliyeyi Farklı Şirkete Kopyala": the company picker, then the copy there.
    bool FarkliSirketeKopyala1Click();
    /// " İrsaliye Bas " (the layout of parameter 9) and "2.İrsaliye Çıktısı" ("irsaliye2.frf"); need `RAPOR`.
    bool IrsaliyeBas1Click();
    bool IkinciIrsaliyeCiktisi1Click();
    /// "Sabıt Dizayn" (the fixed form with the logo, no prices) and
    /// "Resimli İrsaliye Çıktısı" (each line with its stock's picture); need `RAPOR`.
    bool SabitDizayn1Click();
    bool ResimliIrsaliyeCiktisi1Click();
    /// "Barkod Sistemi Ac / Kapa" (Ctrl+B): with the "B" shown it is hidden;
    /// otherwise the "B" and the barcode box show, emptied and focused.
    void BarkodSistemi1Click();
    /// Leaving the barcode box: the card of the barcode as a new line (the
    /// note open for entry), then the box hides.
    bool barcodeEntered();
    /// "Secilenleri Getir": the line grid shows only the selected lines
    /// until the note's lines are shown anew (another note, a line added or
    /// removed, "Secilenleri Getir" with nothing selected).
    bool SecilenleriGetir1Click();
    /// "Secilenleri Sil": the selected lines go (`SILME`, the note open for entry).
    bool SecilenleriSil1Click();
    /// The rows of the selected lines (the entry row left out).
    [[nodiscard]] QList<int> selectedLines() const;
    /// A double click on a line cell: the stock pickers on the code and
    /// name, the values entered before on the price (of the line's stock in
    /// invoices), currency and VAT, the rate picker on the rate. Only while
    /// the note is open for entry; a cancelled picker changes nothing.
    bool pickLineValue(int row, int column);
    /// A double click on a header box with a value picker: the values the
    /// company's notes hold in its column; taken only while the note is
    /// open for entry.
    bool pickHeaderValue(const QString& column);
    /// The quantity typed into a line of an outgoing note: the stock
    /// warning of parameters 7 and 8, shown in the status bar while typing.
    void quantityTyped(const QString& text);
    /// Starts the check of a quantity typed into `row`.
    void quantityEditStarted(int row);
    /// "Diğer" › "Çoktan Secmelileri Düzenle": the pick-list file, handed to the desktop.
    bool editPickList(const QString& file);
    /// "Tablo Özelliklerini Ac": several lines can be selected, the heading's
    /// menu filters and groups the lines, a footer counts and sums them.
    bool TabloOzellikleriniAc1Click();
    /// A line's value in a column of the grid, typed (numbers stay numbers).
    [[nodiscard]] static QVariant lineValue(const DeliveryNoteLine& line, int column);
    /// "Tablo Bilgilerini Dışarıya Ver": the lines as shown into the export dialog; needs `VERIVER`.
    bool TabloBilgileriniDisariyaVer1Click();
    /// "Tablo Ayarlarını Kaydet" keeps the line grid's layout.
    [[nodiscard]] QTableView* layoutGrid() const override;
    bool MalzemeArama1Click();            ///< F12
    bool StokHareketleri1Click();         ///< F7
    bool CariTumStokHareketleri1Click();  ///< F8
    bool StokCariHareketleri1Click();     ///< F9
    bool btn_cariClick();                 ///< account cards
    bool SpeedButton1Click();             ///< account summary
    bool SpeedButton3Click();             ///< stock cards
    bool VadeTarihiOlustur1Click();       ///< Ctrl+A on a line
    bool ExceleAktar1Click();
    bool EkranParametreleriYukle1Click();
    void cxGrid1ItemChanged(QTableWidgetItem* item);
    void headerEdited();

    /// Columns of the line grid.
    enum Column {
        ColStokKodu,
        ColStokAdi,
        ColMiktar,
        ColBirim,
        ColTutar,
        ColParaBirimi,
        ColDovizKuru,
        ColIskonto1,
        ColIskonto2,
        ColKdv,
        ColToplam,
        ColDepoKodu,
        ColSiparisNo,
        // The columns the window parameters show and name.
        ColBirimFiyati,
        ColBurut,
        ColIskontoTutari1,
        ColIskontoTutari2,
        ColNet,
        ColKdvTutari,
        ColDovizli,
        ColMarka,
        ColGrupKodu,
        ColUretici,
        ColBirimCarpani,
        ColMiktar2,
        ColIkinciBirim,
        ColOzelCarpan1,
        ColOzelCarpan2,
        ColOzelCarpan3,
        ColOzelToplam,
        ColOzelAlan,
        ColVadeTarihi,
        ColAlisIskonto,
        ColAlisBirimFiyati,
        ColAlisDovizKuru,
        ColAlisToplam,
        ColAlisVadeGun,
        ColAlimVadeTarihi,
        ColVadeGunFarki,
        ColVadeliTutar,
        ColSatisVadeGun,
        ColKarTutari,
        ColKarOrani,
        ColMuhasebeKodu,
        ColumnCount
    };

    QTabWidget* PageControl1;
    QMenu* mFiyatlar1 = nullptr;  ///< the line pop-up's "Tüm Fiyatlar"
    QLineEdit* edt_irsaliyeno;
    QLineEdit* edt_irsaliyetarihi;
    QComboBox* edt_Irsaliyeturu;
    QComboBox* edt_acikkapali;
    QLineEdit* edt_carikod;
    QLineEdit* edt_cariunvan;
    QLineEdit* edt_cariadres;
    QLineEdit *edt_vdairesi, *edt_vno;  ///< "V.Dairesi", "V.No"
    QPushButton* btn_carikod;           ///< "...": the account picker
    QLineEdit* edt_faturano;
    QLineEdit* edt_faturatarihi;
    QComboBox* edt_faturaolustur;
    QLineEdit* edt_siparisno;
    QLineEdit* edt_satistemsilcisi;
    QLineEdit* edt_ozelkod;
    QLineEdit* edt_aciklama;
    QLineEdit* edt_iozelgrubu;
    QLineEdit* edt_odemesekli;
    QLineEdit* edt_vadetarihi;
    QLineEdit* edt_iskonto1;
    QLineEdit* edt_iskontotutari;        ///< "Kalem.Isk,Tutarı" (`ISKONTOTUTARI`), the lines' discounts, read-only
    QLabel* lbl_irsaliyesayisi;          ///< "İrsaliye Sayısı:" on "Tüm İrsaliyeler": the notes listed
    QLineEdit* edt_iskontoorani;         ///< "Genel Isk %" (`ISKONTOORANI`), the new lines' discount
    QLineEdit* edt_kdvorani;             ///< "Kdv %" (`KDVORANI`), the new lines' VAT rate
    QComboBox* edt_dovizparabirimi;      ///< the note's currency
    QLineEdit* edt_dovizliturar;         ///< "Dövizli Tutar" (`DOVIZLITURAR`)
    QCheckBox* chb_kilit;                ///< "Kilit": changed afterwards only with `TAMYETKI`
    QLineEdit* edt_depokodu;             ///< "Depo Kodu", with its value picker
    QLineEdit* edt_sevkadresi;           ///< "Sevk Adresi", the account's earlier addresses on a double click
    QLineEdit* edt_istenenkarorani;      ///< "İstenen Kar %"
    QLineEdit* edt_istenenIskontoorani;  ///< "İstenen İsk %"
    QLabel* lbl_irsaliyedurumu;
    QComboBox* ComboBox1;       ///< the price level
    QCheckBox* Chb_stogaat;     ///< "Stok Hareketi Olarak İşle"
    QCheckBox* chb_vademanuel;  ///< "Vade Tarihini Manuel Doldur"
    shell::DocumentLineGrid* cxGrid1;
    QWidget* Panel4;            ///< the barcode entry
    QLineEdit* edt_barkodkodu;  ///< its barcode box
    QLabel* LBL_barkod;         ///< "B": barcode entry on
    QLabel* Label27;            ///< line count
    QLabel* Label29;            ///< quantity total
    QLabel* lbl_malzemetutari;
    QLabel* lbl_kdvtutari;
    QLabel* lbl_geneltoplam;
    QTableWidget* cxGridTtutarlari;  ///< "Ek Bilgi": the per-currency totals
    QLabel* lbl_kurlar;
    QLineEdit* edt_alistoplamtutari;  ///< "Alış Toplam Tutar", shown under parameter 35
    QLineEdit* edt_kartutari;         ///< "Kar Tutarı", shown under parameter 35
    QLineEdit* edt_karorani;          ///< "Kar Orani", shown under parameter 35
    QLineEdit* edt_vadelitutar;       ///< "Vadeli Tutar", shown under parameter 39
    QLineEdit* edt_vadetutarfarki;    ///< "Vade Farkı (Tutar)", shown under parameter 39
    QLineEdit* edt_vadegunfarki;      ///< "Vade Farkı (Gün)", shown under parameter 39
    QLineEdit* edt_alimvadetarihi;    ///< "Alım Vade Tarihi", shown under parameter 39
    QLineEdit* edt_ortalamavade;      ///< "Ortalama Vade", shown under parameter 34
    QLineEdit* edt_gunsayisi;         ///< "Gün Sayısı", shown under parameter 34
    QTableWidget* cxGridListe;        ///< "Tüm İrsaliyeler"
    QLabel* lbl_bakiye;               ///< the account's balance panels
    QLabel* lbl_stokbilgi;            ///< the stock panels of the card a line took last
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil;
    QPushButton* btn_irsaliyeara;  ///< "İrsaliye Arama" (Ctrl+F)
    QPushButton *btn_cari, *SpeedButton1, *SpeedButton3;
    QPushButton* SpeedButton2;  ///< "İrsaliye Hızlı Kopyala"
    QComboBox* cmb_hizlimenu;
    // Commands that find notes and open the windows around the note.
    /// "İrsaliye Arama" (Ctrl+F).
    bool IrsaliyeArama1Click();
    /// "Stok Hareketinden İrsaliye Bul": the note of a chosen stock movement, within the list.
    bool StokHareketindenIrsaliyeBul1Click();
    /// "Dosya Yönetimi": the current note's files.
    bool DosyaYonetimi1Click();
    /// "Yönetici Kodu": asks for the manager code; true when it was right.
    bool YoneticiKodu1Click();
    /// "Raporlama": the report chooser.
    void Raporlama1Click();
    /// "Rapor": the chooser, then the chosen layout over the note's lines.
    bool Rapor1Click();
    /// "..." beside "Sipariş No": an order's number into the open note.
    bool btn_siparisnobulClick();
    /// "Aktarma": the document transfer window into this note.
    bool StokCariBazliSatisSartlari1Click();
    bool Siparisler1Click();  ///< Shift+F12: the waiting order lines of the note's account
    bool Aktarma1Click();
    /// Replaces the reports' dialogs (tests).
    [[nodiscard]] shell::ReportOutputs& outputs();
    QPushButton* btn_siparisnobul;

    static const QString kWrongManagerCode;  ///< "Yönetici Kodunu Yanlış Girdiniz"

    /// Every command action by its component name ("Faturalastir1", "StokHareketleri1" …).
    [[nodiscard]] QAction* action(const QString& name) const { return m_actions.value(name); }

protected:
    void loadData() override;
    void showEvent(QShowEvent* event) override;
    shell::DocumentFrame& document() override { return m_ctl; }
    void refresh() override;
    void newStarted() override;
    [[nodiscard]] int lineCount() const override { return static_cast<int>(m_ctl.note().lines.size()); }
    [[nodiscard]] std::optional<qint64> chooseStock(bool byName) override;
    bool addPickedStock(qint64 key, bool byName) override;
    void closing() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    /// The navigator moves through the list of documents ("İlk", "Geri", "İleri", "Son").
    void navigateList(int where, const QString& list) override;

private:
    /// The checks "Siparişler" and "Aktarma" make before another document fills the note; `noNumber`
    /// is the refusal of an empty note number.
    [[nodiscard]] bool mayFillFromOtherDocuments(const QString& noNumber);
    /// The work-programme jobs waiting for the user's title (parameter 55), one message each.
    void showWorkProgramme();
    void buildCommands();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                        std::function<void()> slot);
    void refreshList();
    void applyColumnSwitches();
    /// The line columns the window parameters hide and name.
    [[nodiscard]] static const shell::LineColumnSwitches& lineColumnSwitches();
    /// The header boxes the window parameters show, with their labels.
    QList<shell::HeaderBoxSwitch> m_headerBoxes;
    void applyLinks();
    void applyPickLists();
    /// The captions of the login language's files ("waybill.txt" and the main-menu file).
    void applyNoteCaptions();
    void paintLine(int row, const DeliveryNoteLine& line);
    [[nodiscard]] int currentLine() const;
    bool openMovements(const QString& stokno, const QString& carikod, bool intoNote);
    /// Opens another window through the opener; false when nothing was shown.
    bool open(const shell::WindowRequest& request);
    [[nodiscard]] bool mayOpen(const shell::WindowRequest& request) const;

    shell::Session& m_session;
    stock::OpenDocuments* m_openDocuments = nullptr;
    DeliveryNoteController m_ctl;
    NoteWindowLinks m_links;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    bool m_refreshing = false;
    /// Beside the line totals: "İrsaliye Yazdır" and "Mail Gönder".
    QHBoxLayout* m_linkButtons = nullptr;
    /// "Secilenleri Getir": the rows shown, of the note and line count they were chosen on.
    QList<int> m_onlyRows;
    qint64 m_onlyNote = -1;
    qsizetype m_onlyLineCount = -1;
    DeliveryNoteController::TypedQuantityCheck m_typedCheck;
};

}  // namespace nor::orders
