#pragma once

#include "calllist.h"
#include "messagingwindowparts.h"
#include "recordwindow.h"
#include "smsgatewayclient.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace nor {
class SheetImportWindow;
class DataGrid;
class Dataset;
}  // namespace nor
namespace nor::shell {
class ReportOutputs;
}

namespace nor::messaging {

class GridCellEditor;

/// "Arama Listesi - İş Görüşmeleri- Potansiyel Müşterler": the people and
/// firms the company calls, in the record cycle of the frame under the
/// rights of "calllist"; each entry's calls beside it, the call log, the
/// work order and quick task of an entry, the filter and prints of the
/// "Raporlar" tab and one SMS or e-mail to every listed entry.
class Tfrm_calllist : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_calllist(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_calllist() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] CallList book() const;
    [[nodiscard]] ColumnEditors& editors() { return m_editors; }
    [[nodiscard]] Dataset& calls() { return *m_calls; }
    /// The in-place editor of the entry's calls.
    [[nodiscard]] GridCellEditor& callCells() { return *m_callCells; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// The current entry as the panel shows it.
    /// The entry as its boxes hold it; none when a date does not read (refused there).
    [[nodiscard]] std::optional<columns::RecordValues> currentEntry();

    // Commands, as the buttons and menu items call them.
    bool btn_bulClick();            ///< "Ara" / "Kayıt Bul"
    bool GorusmeAc1Click();         ///< "Görüşme Aç", "Görüş"
    bool Gorusuldu1Click();         ///< "Görüşüldü"
    bool IsEmriOlustur1Click();     ///< "İş Emri Oluştur"
    bool GorevOlustur1Click();      ///< "Görev Oluştur"
    bool CariKartOlustur1Click();   ///< "Cari Kart Oluştur": an account card from the entry
    int IceriyeVeriAl1Click();      ///< "İçeriye Veri Al", "Veri Al": entries from a workbook; how many
    bool KayitlariDuzenle1Click();  ///< "Kayıtları Düzenle"
    void ListeyiGuncelle1Click();   ///< "Listeyi Güncelle"
    void btn_carikodClick();        ///< the account's values into the entry
    void BitBtn5Click();            ///< the caller from a user
    void BitBtn2Click();            ///< "Listele" by the filter
    bool SecilenleriGetir1Click();  ///< "Secilenleri Getir"
    bool CallListBas1Click();       ///< "Call List Bas"
    bool AramaListesi1Click();      ///< "Arama Listesi"
    QString BitBtn3Click();         ///< "Sms Gönder" to every listed entry; the summary
    int BitBtn10Click();            ///< "E-mail Gönder" to every listed entry; mails sent
    /// A double-click on a field with a value list: the chosen value into it.
    void pickValue(const QString& column);
    /// The filter the "Raporlar" tab states.
    /// The list's criteria; none when a date box does not read (refused there).
    [[nodiscard]] std::optional<CallListFilter> filter();

    /// The account picker: the card's columns by name; none when cancelled.
    std::function<std::optional<QHash<QString, QString>>(const QString& caption, bool staffOnly)> pickAccount;
    /// The distinct-value picker of a column: the value, none when cancelled.
    std::function<std::optional<QString>(const QString& column)> pickDistinct;
    /// The call-list picker: the chosen entry's number.
    std::function<std::optional<qint64>()> pickEntry;
    /// Shows the import wizard; modal unless a test drives it.
    std::function<void(SheetImportWindow&)> showImport;
    /// The user picker: code and full name.
    std::function<std::optional<std::pair<QString, QString>>()> pickCaller;
    /// Sends the mail of one entry; true when it went.
    std::function<bool(const shell::EmailWindowRequest&)> sendMail;
    /// The wait after each e-mail of the bulk run.
    int mailPauseMs = 3000;
    /// The wait after each relay post of the bulk SMS run.
    int relayPauseMs = 2000;

    QTabWidget* PageControl1;
    DataGrid* grd_arama;  ///< the current entry's calls
    QPushButton* btn_carikod;
    QPushButton* BitBtn5;
    QPushButton* btn_gorus;
    QPushButton* btn_verial;
    QPushButton* btn_yazdir;
    // "Raporlar"
    QComboBox* edt_kayitturu;
    QComboBox* edt_musteritipi;
    QComboBox* ComboBox3;
    QLineEdit* edt_firma_kodu1;
    QLineEdit* edt_firma_kodu2;
    QLineEdit* edt_SONFATURATARIHI1;
    QLineEdit* edt_SONFATURATARIHI2;
    QLineEdit* edt_tarih1;
    QLineEdit* edt_tarih2;
    QComboBox* ComboBox4;
    QComboBox* ComboBox8;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* edt_ilgili;
    QComboBox* edt_ozelkod1;
    QLineEdit* edt_ozelkod2;
    QLineEdit* edt_ozelkod3;
    QComboBox* edt_durumu;
    QComboBox* ComboBox5;
    QCheckBox* chk_mailli;
    QCheckBox* chk_cepli;
    QCheckBox* chk_aramatarihibos;
    QCheckBox* chk_ozelkodfarkli;
    QPushButton* BitBtn2;
    QPlainTextEdit* Memo2;
    QLabel* Label69;
    QLabel* Label70;
    QLabel* Label73;
    QLineEdit* edt_mailkonusu;
    QCheckBox* CheckBox4;
    QComboBox* ComboBox6;
    QLineEdit* edt_kullanici;
    QLineEdit* edt_sifre;
    QLineEdit* edt_clientkodu;
    QLineEdit* edt_imza;
    QPlainTextEdit* mem_cevap;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn10;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void buildReportsTab();
    void buildCommands();
    void openList(const columns::ListStatement& statement, qint64 key = 0);
    void rowChanged();
    /// The entry's calls beside it, on the call `key` when it is among them.
    void showCalls(qint64 key = 0);
    /// One call's cell typed in place: the change right, then the write.
    bool changeCallCell(int row, const QString& field, const QString& text);
    [[nodiscard]] bool mayReport();
    [[nodiscard]] QList<qint64> listedKeys();
    /// Opens the current entry for change unless it is new or open; false when refused.
    bool editCurrent();

    shell::Session& m_session;
    ColumnEditors m_editors;
    columns::RecordValues m_row;
    columns::ListStatement m_listed;  ///< the statement of the list shown
    std::unique_ptr<Dataset> m_calls;
    GridCellEditor* m_callCells = nullptr;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    SmsGatewayClient m_client;
    SmsAccountBoxes m_accountBoxes;
    bool m_filling = false;
};

}  // namespace nor::messaging
