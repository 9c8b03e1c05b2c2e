#pragma once

#include "realestatebook.h"
#include "realestateprints.h"
#include "recordboxes.h"
#include "recordwindow.h"

#include <QHash>
#include <QVariantHash>

#include <functional>
#include <optional>

class QComboBox;
class QMenu;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nor::shell {
class CommandBar;
class LayoutPrint;
class ReportOutputs;
}  // namespace nor::shell

namespace nor::realestate {

/// The account a party picker chose: its code, title and currency.
struct PickedAccount {
    QString code;
    QString title;
    QString currency;
};

/// @brief "EMLAKLAR": the office's property records in a list and the
/// current one on the entry pages, in the record cycle of the frame (new,
/// save, change, cancel, delete under the rights of "emlak"); the seller,
/// buyer and staff pickers, the account cards made from a record, the
/// find command and the commission rules run when a box of theirs is left.
class TFRM_EMLAKLAR : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("TFRM_EMLAKLAR");

    TFRM_EMLAKLAR(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~TFRM_EMLAKLAR() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] RealEstateBook book() const;
    /// The entry box of a column; nullptr when the pages have none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }
    /// The record as the boxes show it; none when a typed number or date was refused (said so).
    [[nodiscard]] std::optional<columns::RecordValues> readControls();
    /// The title as the record shown makes it.
    [[nodiscard]] QString titleFor(const QString& propertyName) const;

    /// The account picker. Unset: the program's picker.
    std::function<std::optional<PickedAccount>()> pickAccount;
    /// The real-estate picker. Unset: the program's picker.
    std::function<std::optional<qint64>()> pickRecord;
    /// The values entered before in a column. Unset: the program's picker.
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// The file chosen for picture n; empty when cancelled. Unset: the program's file dialog.
    std::function<QString(int n)> choosePicture;

    /// A double-click on a box of a column with earlier values: the chosen value into the record.
    bool pickEarlierValue(const QString& column);

    /// The seller's and the buyer's search buttons; staff group 1 to 5's "...".
    bool pickParty(Party party);
    bool pickStaff(int group);
    /// "+" beside a party's code: an account card made from the record.
    bool createCard(Party party);
    /// "Emlak Ara" (Ctrl+F): the list moves to the chosen record.
    bool findRecord();
    /// Leaving a box the rules read while the window is open.
    bool recompute();
    /// "Resim1 Ekle" … "Resim4 Ekle": a picture file copied as picture n of the record shown.
    bool addPicture(int n);
    /// "Ekran Parametrelerini Yükle": the window's 13 "SISTEM" rows, under `TAMYETKI`.
    bool seedParameters();
    /// "Dışarıya Veri Aktar": the export of the list, under `VERIVER`.
    bool exportList();

    /// "Satış Sözleşmesi", "Alım Sözleşmesi", "Kıra Sözleşmesi" and "Emlak
    /// Bilgi Kartı Bas": the record shown on its form, under `RAPOR`; a
    /// contract needs its party.
    bool printForm(RealEstateForm form);
    /// "Adresi Google Map'de Aç": the property's address on the web map.
    bool openMap();
    /// "Secilenleri Getir": the list holds the company's selected records only; nothing selected, nothing changes.
    bool SecilenleriGetirClick();
    /// "Raporlama" (Ctrl+Alt+W): a layout of the report chooser over the record shown, under `RAPOR`.
    bool RaporlamaClick();
    /// "Dosya Yönetimi": the record's files, under `EKVERIGIR`.
    bool DosyaYonetimiClick();
    /// "Mail Gönder": the e-mail window to the buyer's address.
    bool MailGonderClick();
    /// Shows a prepared print; unset: the preview window.
    std::function<void(shell::LayoutPrint&)> previewPrint;
    /// Opens a web address; unset: the desktop's browser.
    std::function<bool(const QString&)> openAddress;
    /// The report chooser of "Raporlama", cleared when the window closes.
    [[nodiscard]] shell::ReportOutputs& outputs();

    QTabWidget* PageControl1;
    QPushButton *btn_bilgikarti, *btn_harita, *btn_mail;
    QPushButton* btn_personel;  ///< "Personel Bilgileri  Ctrl+ Alt+E": the staff member's personnel card
    QPushButton *btn_kasa, *btn_cek, *btn_senet, *btn_banka, *btn_masraf;
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_kapat;
    QPushButton *btn_saticiara, *btn_aliciara, *btn_saticikart, *btn_alicikart;
    QList<QPushButton*> btn_personelara;  ///< "1.Personel Ara" … "5.Personel Ara"
    QComboBox* cmb_hizlimenu;
    QList<QLabel*> Image;  ///< the pictures 1 to 4 on "Resimler"
    QLabel* img_buyuk;     ///< picture 1, large, on "Emlak Bilgisi"
    QList<QPushButton*> btn_resimekle;
    QAction* EmlakRaporlari1;  ///< "Emlak Raporları"

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    QWidget* page(const QString& title, const QStringList& columns, int formColumns = 3);
    QWidget* box(QWidget* parent, const QString& column);
    void buildPartiesPage();
    void buildStaffPage();
    void buildCommands();
    void buildTools(shell::CommandBar* bar, QMenu* report);
    /// The account the module buttons open on: the buyer, else the seller.
    [[nodiscard]] std::pair<QString, QString> partyAccount() const;
    void buildPicturesPage();
    void showPictures(qint64 key);
    void openList(qint64 key = 0);
    void rowChanged();
    void fill(const columns::RecordValues& row);
    void followLock(bool locked);
    /// The record in the boxes with `change` applied, shown again; false when a box was refused.
    bool edit(const std::function<void(columns::RecordValues&)>& change);

    shell::Session& m_session;
    qint64 m_startKey = 0;
    RecordBoxes m_boxes;
    QList<QWidget*> m_pages;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the down payments
};

}  // namespace nor::realestate
