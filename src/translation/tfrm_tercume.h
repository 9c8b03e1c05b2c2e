#pragma once

#include "distinctvaluequery.h"
#include "jobfolders.h"
#include "layoutprint.h"
#include "recordwindow.h"
#include "reportoutputs.h"
#include "requests/translationrequests.h"
#include "translationjobs.h"
#include "translationmails.h"
#include "translationsettings.h"
#include "translationstatus.h"

#include <QHash>
#include <QVariantHash>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace nor::translation {

/// @brief "Tercüme Büro Modülü": the translation jobs in a list and the
/// current one on the entry tabs, in the record cycle of the frame (new,
/// save, change, cancel, delete under the rights of "tercume"); the
/// customer, intermediary and translator pickers, the file number of a new
/// job, the copy, the price calculation when a count or price box is left,
/// the invoice with its figures and form, the status commands, the
/// customer's SMS and the lock of every job.
class Tfrm_tercume : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_tercume(shell::Session& session, Messages& messages, shell::TranslationJobRequest request,
                 QWidget* parent = nullptr);
    ~Tfrm_tercume() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] TranslationSettings settings() const;
    [[nodiscard]] TranslationJobs book() const;
    /// The entry box of a column; nullptr when the tabs have none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    /// The job as the boxes show it; none when a typed number or date was refused (said so).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();
    /// The job the boxes show, as filled last.
    [[nodiscard]] const columns::RecordValues& shownJob() const { return m_row; }

    /// The account picker under a caption: the chosen card's `FIRMALAR`
    /// columns by name; none when cancelled. Unset: the program's picker.
    std::function<std::optional<QVariantHash>(const QString& caption)> pickCard;

    /// "Yeni": the new job, then the customer picker and the file number.
    bool btn_yeniClick() override;
    /// "Müşteri Carı Kart Arama" and "Aracı Carı Kart Arama".
    bool MusteriAraClick();
    bool AraciAraClick();
    /// "Fiyat Hesapla", and leaving a price, count or VAT box while open:
    /// the amounts computed into the boxes (stored by the save).
    bool FiyatHesaplaClick();
    /// "Kopyasını Oluştur": a new job with the current one's values.
    bool KopyasiniOlusturClick();
    /// "İlk", "Geri", "İleri", "Son".
    bool moveTo(int step);
    /// "C.H": the customer's ledger, under `CARITUTARGOR`.
    bool CariHareketClick();

    /// The translator picker for a language; none when cancelled. Unset: the program's picker.
    std::function<std::optional<ChosenTranslator>(const QString& language)> pickTranslator;
    /// The job picker under a search column; none when cancelled. Unset: the program's picker.
    std::function<std::optional<qint64>(const QString& column)> pickJob;
    /// Shows a prepared print; unset: the preview window.
    std::function<void(shell::LayoutPrint&)> previewPrint;
    /// "Tercüman Kart Arama": the translator of the job's target language into the job.
    bool TercumanAraClick();
    /// "Tercüme Kaydı Ara": the chosen job becomes the current one.
    bool BulClick();
    /// "Faturalaştır" (F6): the job's sales invoice.
    bool FaturalastirClick();
    /// "Görev Ver": the quick task dialog over the job's customer.
    bool GorevVerClick();
    /// "Tüm Bilgileri Yeniden İşle": every listed job posted anew, then "İşlem Tamamlandı".
    bool TumBilgileriYenidenIsleClick();
    /// "Müşteri Birim Fiyatını Düzenle" (Ctrl+Q).
    bool BirimFiyatDuzenleClick();
    /// Double-click on the withholding rate or gross amount.
    bool StopajHesaplaClick();
    /// "Tercümeden Fatura Bas": the job's invoice form, under `RAPOR`.
    bool FaturaBasClick();
    /// A form of the current job ("Sipariş Formu Yazdır": "tercume1.frf"), under `RAPOR`.
    bool printForm(const QString& layoutFile);
    /// The status commands of the list's pop-up.
    bool IsiTercumanaVerClick();
    bool statusCommand(TranslationStatus::Action action);
    /// "Müşteriye İş Bitti SMS Gönder".
    bool SmsGonderClick();
    /// "Tüm İşleri Kilitle".
    bool TumIsleriKilitleClick();
    /// Leaving a state box: a job done, laid out, delivered and paid closes itself.
    bool closeIfFinished();
    /// "Firma Bilgisi Göster", "Tercüman Bilgisi Göster", "Aracı Firma Bilgisi
    /// Göster": the account summary of the customer, the translator or the
    /// intermediary, under `CARIBILGIGOR`.
    bool accountSummary(const QString& codeColumn);
    /// The invoice picker ("Fatura Ara-Bul"); none when cancelled. Unset: the program's picker.
    std::function<std::optional<QVariantHash>()> pickInvoice;
    /// The stock picker ("Stok Kart Arama"): code and name; none when cancelled. Unset: the program's picker.
    std::function<std::optional<std::pair<QString, QString>>()> pickStock;
    /// "Stok Kart Arama": the stock the invoice line names, while the job is open.
    bool StokAraClick();
    /// "Fatura Ara-Bul": the job takes an existing invoice's number and date
    /// and is marked invoiced, its customer no longer charged by the job.
    bool FaturaAraClick();
    /// A record page the user may not see ("Fatura Bilgileri" without
    /// `CARITUTARGOR`, "Değerlendirme" without `OZELYETKI4`) gives way to "Genel Bilgiler".
    void pageGuard(int index);
    /// "Dosya Yönetimi": the job's files, under `EKVERIGIR`.
    bool DosyaYonetimiClick();
    /// "Klasor Oluştur": the customer's and the job's folders under the base
    /// folder of the parameters, under `EKVERIGIR`.
    bool KlasorOlusturClick();
    /// The job's mails through the e-mail window: the work order to the
    /// translator, the delivery and the notice to the customer. Through the
    /// menu (`viaMenu`) they need `NETUYGULAMA`.
    bool sendMail(TranslationMails::Kind kind, bool viaMenu);
    /// "Ftp Gönder": a chosen file of the job sent to the FTP server of the
    /// settings over TLS, named by the file number and its own extension;
    /// it becomes the job's source file. Under `NETUYGULAMA`.
    bool FtpGonderClick();
    /// The file chooser of "Ftp Gönder": the chosen path, none when cancelled. Unset: the program's chooser.
    std::function<std::optional<QString>()> chooseUploadFile;
    /// "Teklif Dosyasi Oluştur" and "İş Emri Oluştur": the job's Word
    /// document from the program folder's template, under `EKVERIGIR`.
    bool TeklifOlusturClick();
    bool IsEmriOlusturClick();
    /// "Bu Müşteriye Ait Tüm Tercümeler": the customer's jobs, while locked.
    bool MusteriIsleriClick();
    /// "Bu Çevirmene Ait Tüm Tercümeler": the company's jobs of the current translator.
    bool CevirmenIsleriClick();
    /// A value entered before in a column of the jobs; unset: the program's picker.
    std::function<std::optional<QString>(const shell::DistinctValueRequest& request)> pickValue;
    /// Double-click on a box with a value picker: its column's values, written while open.
    bool valuePicked(const QString& column);

    /// The offer picker ("Teklif Arama"): the chosen order's number; none when cancelled. Unset: the program's order
    /// picker.
    std::function<std::optional<QString>()> pickOffer;
    /// "Teklif Arama": the chosen order's number into `TEKLIFNO`, under `CARIBILGIGOR`, while the job is open.
    bool TeklifAraClick();
    /// The file chooser in a mode ("Tercüme1", "Tercüme2"): the chosen path; empty when cancelled. Unset: "Dosya Bul".
    std::function<QString(const QString& mode)> chooseFile;
    /// "Dosya Ekle" of the received (`KAYNAKDOSYAYOLU`) or delivered (`CIKANDOSYAYOLU`) file, while the job is open.
    bool DosyaEkleClick(const QString& column);
    /// "Rapor Seç" (Ctrl+P): a layout chosen in the report chooser over the current job, under `RAPOR`.
    bool RaporSecClick();
    /// The report chooser of "Rapor Seç" and its choice, cleared when the window closes.
    [[nodiscard]] shell::ReportOutputs& outputs();

    /// A tab of the lists shown: the entry list (0) or a status tab (1 to 8)
    /// reloads the jobs while the window is locked; unlocked, it changes nothing.
    bool showListTab(int index);
    /// "Tablo Özelliklerini Aç": the entry list holds every job at once.
    bool TabloOzellikleriniAcClick();
    /// "Tablo Bilgilerini Dışarıya Ver": the export dialog over the job list, under `VERIVER`.
    bool TabloDisariyaVerClick();

    QTabWidget* tabs;       ///< "Genel Bilgiler", "Ek Bilgiler", "Fatura Bilgileri", …
    QTabWidget* lists;      ///< "Tercüme Kayıt Girişi" (the entry list), then the status tabs
    QTableView* grd_durum;  ///< the status tabs' grid, on the tab shown
    QMenu* pm_tablo;        ///< "TABLO" of the entry list's pop-up
    QWidget *pnl_ek, *pnl_fatura, *pnl_dosya, *pnl_degerlendirme, *pnl_hesap;
    QGroupBox *grp_musteri, *grp_musteritutar, *grp_temsilci, *grp_is, *grp_tercuman, *grp_tercumantutar, *grp_tarih,
        *grp_araci, *grp_noter;
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ilk, *btn_geri, *btn_ileri, *btn_son,
        *btn_bul, *btn_kopya, *btn_carikart, *btn_ch, *btn_kapat;
    QPushButton *btn_musteriara, *btn_araciara, *btn_tercumanara, *btn_fiyathesapla;
    QPushButton *btn_teklifara, *btn_kaynakdosya, *btn_cikandosya;  ///< "Teklif Arama", the two "Dosya Ekle"
    QPushButton *btn_faturaara, *btn_stokara;  ///< "Fatura Ara-Bul", "Stok Kart Arama" on "Fatura Bilgileri"
    QCheckBox* chk_stopaj;                     ///< "Stopaja Göre Genel Toplam Oluştur"
    QLineEdit* edt_kdvorani2;  ///< the VAT rate of "Kdv % -Tutarı" on "Fatura Bilgileri", the job's `KDVORANI`
    QComboBox* cmb_hizlimenu;
    QLabel* lbl_toplam;  ///< the list's count and sums
    QMenu* Islemler1;
    QMenu* pm_durum;               ///< the list's pop-up: the status commands
    QPushButton* btn_tercumanlar;  ///< "Tercüman": the translator cards
    QPushButton* btn_mail;         ///< "Mail Gönder": the job notice
    QPushButton *btn_cevirmenmail, *btn_musterimail;
    QPushButton* btn_ftp;        ///< "Ftp Gönder"
    QAction* TercumeRaporlari1;  ///< "Tercüme Raporları"  ///< the two file mails of "Dosya Bilgileri"
    QLabel* lbl_yazi;            ///< the total in words

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_editors.value(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    bool makeDocument(JobFolders::Document document);
    void buildGeneralTab();
    void buildOtherTabs();
    void buildCommands();
    void buildJobCommands();
    void buildLookups();
    void buildLists();
    void arrangeStatusGrid(int statusTab);
    /// A button on the right of a column's box, the two on one row of the form.
    QPushButton* besideBox(QFormLayout* form, const char* column, const QString& label, const char* name,
                           const QString& text, const QString& hint);
    /// Saves the job as changed by a command, then shows it again.
    bool saveChanged(const columns::RecordValues& job);
    /// The job as the window holds it: the boxes while open, else the stored row; none without a job.
    std::optional<columns::RecordValues> currentJob();
    void openList(qint64 key = 0);
    void showTotals();
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    void applyRights();
    /// The list's columns the user's rights keep hidden.
    [[nodiscard]] QStringList hiddenListColumns() const;
    void arrangeList();
    std::optional<QVariantHash> pick(const QString& caption);
    /// The boxes of a column kind, for fill() and readControls().
    enum class Kind { Text, Amount, Count, Date, Time, Days, Currency };
    /// A form row `label` of a rate box and its amount box side by side.
    static void pair(QFormLayout* form, const QString& label, QWidget* rate, QWidget* amount);
    QLineEdit* line(QWidget* parent, QFormLayout* form, const char* column, const QString& label,
                    Kind kind = Kind::Text);
    QComboBox* combo(QWidget* parent, QFormLayout* form, const char* column, const QString& label,
                     const QStringList& items, bool typed = true, Kind kind = Kind::Text);
    QComboBox* yesNo(QWidget* parent, QFormLayout* form, const char* column, const QString& label);

    shell::Session& m_session;
    shell::TranslationJobRequest m_request;
    QHash<QString, QWidget*> m_editors;
    QHash<QString, Kind> m_kinds;
    /// The text each box showed when filled: a box the user left as it was keeps the stored value.
    QHash<QString, QString> m_shown;
    columns::RecordValues m_row;
    bool m_filling = false;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the job's settlements
};

}  // namespace nor::translation
