#pragma once

#include "detailedsearchline.h"
#include "distinctvaluequery.h"
#include "documentwindow.h"
#include "linecolumnswitches.h"
#include "loginservice.h"
#include "opendocuments.h"
#include "ordercontroller.h"

#include <QHash>

#include <functional>
#include <memory>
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

namespace nor {
class DataGrid;
class Dataset;
class EditGridTools;
}  // namespace nor

namespace nor::shell {
class ReportOutputs;
}  // namespace nor::shell

namespace nor::orders {

class OrderTools;

/// The pickers of the order window. The registration wires them to the
/// program; a link left unset disables its commands.
struct OrderWindowLinks {
    /// The account picker ("Sipariş İçin Müşteri-Firma Seciniz").
    OrderAccountPicker pickAccount;
    /// The order picker (`Tfrm_siparis_ara`); the chosen order's key, or none.
    std::function<std::optional<qint64>(const QString& searchColumn)> pickOrder;
    /// Shows the order printed on a layout (" Sipariş Bas ").
    std::function<bool(qint64 key, const QString& layout)> printOrder;
    /// The distinct-value picker (`Tfrm_farkliolan`): the chosen value, none when cancelled.
    std::function<std::optional<QString>(const shell::DistinctValueRequest&)> pickValue;
    /// Opens a file with the desktop's program for it (the stock picture).
    std::function<bool(const QString& path)> openDocument;
};

/// @brief "Sipariş - Teklif": orders and quotations entered, saved with
/// their optional account row, changed, deleted and turned into invoices
/// and delivery notes. The window reads its controls into the controller
/// and shows what it holds.
class Tfrm_siparis : public shell::DocumentWindow, public stock::DocumentLineTarget, public stock::DetailedSearchLine {
    Q_OBJECT
public:
    Tfrm_siparis(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_siparis() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    OrderController& controller() { return m_ctl; }
    void setLinks(OrderWindowLinks links);
    /// The links as set (what the wiring test checks is filled in).
    [[nodiscard]] const OrderWindowLinks& links() const { return m_links; }
    void setOpenDocuments(stock::OpenDocuments* documents);

    [[nodiscard]] stock::DocumentKind documentKind() const override { return stock::DocumentKind::Order; }
    void addLines(const std::vector<stock::PickedStock>& lines) override;
    [[nodiscard]] stock::DetailedSearchTarget detailedSearchTarget() const override;
    void fillCurrentLine(const stock::DetailedSearchFill& fill) override;

    // Handlers, as the controls call them ("Yeni", "Kaydet", "Değiştir" and "Sil" are the frame's).
    bool btn_iptalClick() override;
    bool btn_carikodClick();
    bool btn_ilkClick();
    bool btn_geriClick();
    bool btn_ileriClick();
    bool btn_sonClick();
    bool MalzemeArama1Click();  ///< F12: the detailed stock search into this order
    bool Fiyatlandir1Click();   ///< F6
    bool KdvDus1Click();        ///< Ctrl+Q
    bool TopluIskonto1Click();  ///< Ctrl+Alt+I, "Markaya Göre Toplu İskonto Değiştirme"
    void BasaDon1Click();       ///< Ctrl+Alt+H: the focus to the order type
    bool btn_cariClick();       ///< the account cards
    bool btn_stokClick();       ///< the stock cards
    /// "Tüm Fiyatlar": the ten prices of the current line's stock into the sub-items' captions.
    bool TumFiyatlar1Click();
    /// A sub-item: the current line takes that price (`SATISFIYATI1`…, `ALISFIYATI1`…).
    bool FiyatSec1Click(const QString& column);
    bool Faturalastir1Click();
    bool Irsaliyelestir1Click();
    bool SiparisArama1Click();  ///< Ctrl+F
    bool SonrakiNo1Click();     ///< Ctrl+A on the number
    bool SiparisBas1Click();    ///< Ctrl+P
    // Copies, prints and tools (tfrm_siparistools.cpp).
    bool HizliKopyala1Click();          ///< "Siparişi Hızlı Kopyala"
    bool UstBilgiKopyasi1Click();       ///< "Üst Bilginin Kopayasını Oluştur"
    bool FarkliSirketeKopyala1Click();  ///< "Farklı Şirkete Kopyala"
    /// The company copy into a chosen company (the picker's choice).
    bool copyToCompany(const shell::CompanyRecord& company);
    bool TumKayitlariKilitle1Click();  ///< "Tüm Sipariş Kayıtlarını Kilitle"
    bool SiparisRaporlari1Click();     ///< "Sipariş Raporları"
    bool Raporlama1Click();            ///< Ctrl+Alt+W: the report chooser
    bool Rapor1Click();                ///< Ctrl+Alt+P: the chosen layout over the order's lines
    /// "2.Sipariş Formu", "Sipariş (FR3)" (`RAPOR`), the fixed and the picture form.
    bool printLayout(const QString& layout, bool needsReportRight = true);
    bool SonFaturadanFiyatlandir1Click();     ///< the current line and the lines after it
    bool DosyaYonetimi1Click();               ///< the order's files
    bool StokHareketindenSiparisBul1Click();  ///< the order of a chosen stock movement
    bool Aktarma1Click();                     ///< the document transfer window into this order
    bool SiparisAl1Click();                   ///< "Sipariş Al (Android)": the configured order-taking program
    QPushButton* SpeedButton6;                ///< "Siparişi Hızlı Kopyala"
    // Value pickers and information on the order, its account and stocks (tfrm_siparisinfo.cpp).
    /// A double-click on a header box: the picker of its column; a chosen value goes into an order open for entry.
    bool pickHeaderValue(const QString& column, const QString& typed);
    /// A double-click on a line cell: the stock pickers or the picker of the column.
    bool pickLineValue(int row, int column);
    bool StokCikislari1Click();              ///< F7: the line's stock's movements
    bool CariCikislari1Click();              ///< F8: the account's movements
    bool StokCariCikisi1Click();             ///< F9: the line's stock with the account
    bool StokResminiGoster1Click();          ///< Ctrl+Alt+R
    bool SatisSartlari1Click();              ///< Ctrl+Alt+S: the sales terms of the line's brand
    bool StokKartininTumFiyatlari1Click();   ///< Shift+F8
    bool Kurlar1Click();                     ///< Ctrl+Alt+K
    bool btn_firmabilgisiClick();            ///< the account's summary
    bool StokAciklamaNotlari1Click();        ///< Ctrl+Alt+N: the line's stock's notes
    bool ExceleAktar1Click();                ///< Ctrl+E: the lines into a workbook
    bool ListeyiGuncelle1Click();            ///< Ctrl+R: the order list read again
    bool MailGonder1Click();                 ///< the order by mail, through the e-mail window
    bool GorevAta1Click();                   ///< the order as a quick task
    bool EskiSiparis1Click();                ///< the order marked "ESKİ SİPARİŞ"
    bool editPickList(const QString& file);  ///< a header box's pick-list file opened for editing
    /// Multiple selection, the footer of the lines, their column filter and grouping.
    bool TabloOzellikleriniAc1Click();
    /// The line grid's filter and groups; none before "Tablo Özelliklerini Aç".
    [[nodiscard]] EditGridTools* lineTools() const;
    bool TabloBilgileriniDisariyaVer1Click();
    void showWorkProgramme();   ///< the pending jobs of the work programme, at opening
    void applyOrderCaptions();  ///< the captions of the login language's files
    QPushButton* btn_mailgonder = nullptr;
    /// "Tüm Siparişler": the company's orders listed when the tab is shown.
    void showAllOrders();
    /// A double-click on "Tüm Siparişler": on a locked window, that order shown on the entry tab.
    bool cxGridListeDblClick(int row);
    QPushButton* btn_firmabilgisi;
    DataGrid* grd_tumsiparisler = nullptr;  ///< the "Tüm Siparişler" tab (object name "cxGridListe")
    void cxGrid1ItemChanged(QTableWidgetItem* item);
    void headerEdited();

    enum Column {
        ColStokKodu,
        ColStokAdi,
        ColMiktar,
        ColBirim,
        ColTutar,
        ColParaBirimi,
        ColIskonto1,
        ColKdv,
        ColToplam,
        ColKalan,
        ColTeslim,
        ColSonuc,
        // The columns the window parameters show and name.
        ColIskonto2,
        ColBirimFiyati,
        ColDovizKuru,
        ColBurut,
        ColIskontoTutari1,
        ColIskontoTutari2,
        ColNet,
        ColKdvTutari,
        ColDovizli,
        ColBirimCarpani,
        ColMiktar2,
        ColIkinciBirim,
        ColMarka,
        ColGrupKodu,
        ColUretici,
        ColOzelCarpan1,
        ColOzelCarpan2,
        ColOzelCarpan3,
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
        ColDepoKodu,
        ColumnCount
    };

    QTabWidget* PageControl1;
    QLineEdit* edt_siparisno;
    QLineEdit* edt_siparistarihi;
    QComboBox* edt_siparisturu;
    QLineEdit* edt_carikod;
    QLineEdit* edt_cariunvan;
    QLineEdit* edt_cariadres;
    QLineEdit *edt_vdairesi, *edt_vno;  ///< "V.Dairesi", "V.No"
    QLineEdit* edt_sozelgrubu;          ///< "Özel Grup Kodu"
    QLineEdit* edt_satistemsilcisi;     ///< "Satış Temsilcisi"
    QPushButton* btn_carikod;
    QLineEdit* edt_faturano;
    QLineEdit* edt_faturatarihi;
    QLineEdit* edt_irsaliyeno;
    QLineEdit* edt_irsaliyetarihi;
    QLineEdit* edt_aciklama;
    QLineEdit* edt_ozelkod;
    QLineEdit* edt_konu;
    QLineEdit* edt_baslik;
    QLineEdit* edt_vadetarihi;
    QLineEdit* edt_iskonto1;
    QComboBox* edt_sonuc;
    QTabWidget* HeaderTabs;  ///< "Genel", "Acıklamalar", "Ek Bilgi"
    // "Acıklamalar"
    QLineEdit *edt_aciklama1, *edt_aciklama2, *edt_aciklama3, *edt_aciklama4, *edt_aciklama5;
    QLineEdit *edt_firmayetkilisi, *edt_firmatel, *edt_firmafax, *edt_firmemail;
    QComboBox* edt_odemesekli;
    // "Ek Bilgi"
    QLineEdit *edt_temintarihi, *edt_sevksekli, *edt_sevktarihi, *edt_onayveren, *edt_onaytarihi, *edt_uyaritarihi;
    QLineEdit *edt_depokodu, *edt_sevkadresi, *edt_olmamasebebi, *edt_ekaciklama;
    QCheckBox *chb_onay, *chb_uyarivarmi, *chb_kilit;
    QLineEdit* edt_alistoplamtutari;  ///< "Alış Toplam Tutar", shown under parameter 26
    QLineEdit* edt_kartutari;         ///< "Kar Tutarı", shown under parameter 26
    QLineEdit* edt_karorani;          ///< "Kar Orani", shown under parameter 26
    QComboBox* ComboBox1;             ///< the price column
    QCheckBox* chb_carihareket;       ///< "Sipariş Tutarını Cari Hareket Olarak İşle"
    QCheckBox* chb_stokaciklama;      ///< "Stok Adı Yerine Acıklamasını Getir"
    QCheckBox* chb_ozelkodno;         ///< "Özel Alana Stoktan Kodnoyu At"
    QCheckBox* chb_ozelaciklama;      ///< "Özel Alana Stok Acıklamasını Getir"
    QMenu* TumFiyatlar1;              ///< "Tüm Fiyatlar" of the line grid's pop-up
    QLabel* lbl_siparisdurumu;
    shell::DocumentLineGrid* cxGrid1;
    QLabel* Label27;  ///< line count
    QLabel* lbl_malzemetutari;
    QLabel* lbl_kdvtutari;
    QLabel* lbl_geneltoplam;
    QLabel* lbl_stokbilgi;      ///< the stock panels of the card a line took last
    QTableWidget* cxGridListe;  ///< "Tüm Siparişler"
    QPushButton *btn_yeni, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil;
    QPushButton *SpeedButton4, *SpeedButton5;
    QPushButton *btn_cari, *btn_stok;
    QPushButton* btn_yazdir;   ///< "Söleşme Yazdır": " Sipariş Bas "
    QComboBox* cmb_hizlimenu;  ///< "Hızlı Menu"
    [[nodiscard]] QAction* action(const QString& name) const { return m_actions.value(name); }

protected:
    void loadData() override;
    void showEvent(QShowEvent* event) override;
    std::optional<shell::NotesTarget> notesTarget() override;
    shell::DocumentFrame& document() override { return m_ctl; }
    void refresh() override;
    void newStarted() override;
    [[nodiscard]] int lineCount() const override { return static_cast<int>(m_ctl.order().lines.size()); }
    [[nodiscard]] std::optional<qint64> chooseStock(bool byName) override;
    bool addPickedStock(qint64 key, bool byName) override;
    void closing() override;
    /// "Tablo Ayarlarını Kaydet" keeps the line grid's layout.
    [[nodiscard]] QTableView* layoutGrid() const override;
    /// The navigator moves through the list of documents ("İlk", "Geri", "İleri", "Son").
    void navigateList(int where, const QString& list) override;

private:
    void buildCommands();
    void buildToolCommands();
    void buildInfoCommands();
    void buildFollowUpCommands();
    void applyPickLists();
    /// The approval box and the approver box change only for `TAMYETKI`.
    bool approvalAllowed();
    /// A copy of the shown order made by the order tools, its errors shown; the copy's key.
    std::optional<qint64> copyShown(const std::function<qint64(OrderTools&, qint64 key)>& copy);
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                        std::function<void()> slot);
    void refreshList();
    [[nodiscard]] int currentLine() const;
    /// A line's value in a column of the line grid, typed.
    [[nodiscard]] static QVariant lineValue(const OrderLine& l, int column);
    /// The line columns the window parameters hide and name.
    [[nodiscard]] static const shell::LineColumnSwitches& lineColumnSwitches();
    void applyColumnSwitches();
    /// The header boxes the window parameters show, with their labels.
    QList<shell::HeaderBoxSwitch> m_headerBoxes;

    shell::Session& m_session;
    stock::OpenDocuments* m_openDocuments = nullptr;
    OrderController m_ctl;
    OrderWindowLinks m_links;
    QHash<QString, QAction*> m_actions;
    std::unique_ptr<Dataset> m_allOrders;             ///< "Tüm Siparişler"
    std::unique_ptr<shell::ReportOutputs> m_outputs;  ///< "Raporlama" and "Rapor", made at their first use
    bool m_refreshing = false;
    // The header's boxes bound one to one to a column.
    QList<QPair<QLineEdit*, QString OrderHeader::*>> m_textBoxes;
    QList<QPair<QLineEdit*, QDateTime OrderHeader::*>> m_dateBoxes;
    QList<QPair<QCheckBox*, QString OrderHeader::*>> m_flagBoxes;  ///< "E" ticked, "H" not
};

}  // namespace nor::orders
