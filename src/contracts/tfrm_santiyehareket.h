#pragma once

#include "reportwindow.h"
#include "requests/contractrequests.h"
#include "rights.h"
#include "sitemovementposting.h"
#include "statementmail.h"
#include "tablerecords.h"
#include "windowrequest.h"

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor::contracts {

/// The site ledger's report: the site's rows (the current company's) by
/// date range, currency and category, each with its running balance in its
/// own currency (computed for display, never stored), the totals of the
/// chosen currency, the statements and the group report.
[[nodiscard]] shell::ReportDefinition siteLedgerDefinition(const shell::LoginContext& ctx,
                                                           const QString& projectNumber);

/// @brief "Proje-Şantiye Cari Hareketleri" (`Tfrm_santiyehareket`): the
/// ledger of one site on the criteria-report frame. A double-click opens the
/// row's source document in its own window, by its key; "Hatalı Cari Hareket
/// Silme" removes the chosen row after a confirmation, for a user with full
/// rights and the delete right of "santiye". "Cari Hareket Bul" finds a
/// listed row by its text; "Mail Gönder" mails the listed rows to the site.
///
/// The entry panel above the list shows the current row while locked
/// ("KAYIT KİLİTLİ"); "Yeni Kayit" (F2) starts a manual row, "Değiştir/
/// Düzenle" (F4) takes the current row for change and saves it at its
/// second press, "Kaydet" (F5) saves (SiteLedger checks and writes),
/// "İptal" (F3) drops the entry and "Kayit Sil" (Ctrl+Del) removes the
/// current row after a question. Enter moves to the next control and the
/// focused one shows aqua.
class Tfrm_santiyehareket : public shell::ReportWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = shell::SiteLedgerRequest::kWindowClass;

    Tfrm_santiyehareket(shell::Session& session, Messages& messages, shell::SiteLedgerRequest request,
                        QWidget* parent = nullptr);

    /// Opens another window through the program's opener; set by the registration.
    std::function<bool(const shell::WindowRequest&)> openWindow;

    /// A double-click on a row: its source document; false for a row of none.
    bool openSource(int row);
    /// "Yönetici Kodu": the administrator code (the account ledger's, a
    /// setting kept as a hash) opens the faulty-row removal until the window
    /// is shown again; full rights open it without the code. Then runs it.
    void YoneticiKodu1Click();
    /// "Hatalı Cari Hareket Silme" on the current row: deletion and second
    /// special right, the administrator door, then the row's Ref.No typed.
    bool HataliHareketSil1Click();
    /// A one-line input box (caption, label, preset): the text, none when
    /// cancelled. Unset: the program's input box.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;
    /// "Cari Hareket Bul" (Ctrl+F): the first listed row after the current
    /// one (then from the top) whose document number, account, description
    /// or category holds the text asked, made current; false when none does.
    bool CariHareketBul1Click();
    /// "Mail Gönder": the listed rows to the site card's address.
    bool MailGonder1Click();
    /// "Acıklama-Notlar" (Ctrl+N): the notes of the current row ("SC.Hareket"), under its site.
    bool AciklamaNotlar1Click();

    /// The text box of the search: the text, none when cancelled.
    std::function<std::optional<QString>()> askSearchText;
    /// Sends the composed mail; the mail server unless a test puts its own.
    accounts::StatementMail::Sender sendMail;

    QAction *YoneticiKodu1, *HataliHareketSil1, *CariHareketBul1, *MailGonder1, *AciklamaNotlar1;
    static const QString kNotFound;  ///< the search found no row

    // The entry of manual rows.
    bool YeniKayitClick();   ///< "Yeni Kayit" (F2)
    bool KaydetClick();      ///< "Kaydet" (F5)
    void IptalClick();       ///< "İptal" (F3)
    bool DegistirClick();    ///< "Değiştir/Düzenle" (F4)
    bool KayitSilClick();    ///< "Kayit Sil" (Ctrl+Del)
    bool CariAraClick();     ///< "..." beside the account
    bool SantiyeAraClick();  ///< "..." beside the site ("Şantiye Bul")
    /// Double-click on "Evrak Türü", "Acıklaması", "Şantiye Türü", "Özel
    /// kod 1" or "Özel kod 2": the distinct-value picker over that column.
    bool distinctPick(const QString& column);
    /// The panel is locked: it shows the current row and takes no entry.
    [[nodiscard]] bool isLocked() const { return m_entry == Entry::Locked; }
    static const QString kSaveFirst;  ///< "Önce İşlemi Kaydetmelisiniz ! "

    /// The account picker: code, title, contact person, ledger code; none
    /// when cancelled. Unset: the program's account picker.
    std::function<std::optional<QStringList>()> pickAccount;
    /// The site picker; none when cancelled. Unset: the program's site picker.
    std::function<std::optional<SiteChoice>()> pickSite;

    QGroupBox* pnl_giris;
    QLabel* lbl_kilit;
    QLineEdit *edt_islemtarihi, *edt_vadetarihi, *edt_evrakno, *edt_borc, *edt_alacak, *edt_aciklama, *edt_carikod,
        *edt_cariunvan, *edt_projeno, *edt_projeadi, *edt_santiyeturu, *edt_ozelkod1, *edt_ozelkod2, *edt_ekaciklama;
    QComboBox *cbx_islemturu, *cbx_hparabirimi, *cbx_kilit, *cbx_evrakturu;
    QPushButton *btn_yeni, *btn_kaydet, *btn_iptal, *btn_degistir, *btn_sil, *btn_cariara, *btn_santiyeara;

protected:
    void afterListing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Entry { Locked, New, Edit };
    void buildEntryPanel();
    void setLocked(bool locked);
    /// The panel shows a row: the one being entered, or the list's current row.
    void showRow(const columns::RecordValues& row);
    void showCurrentRow();
    /// The panel's values into the row being entered; false when a date or
    /// number does not read (refused at its box).
    bool readControls();
    [[nodiscard]] QWidget* editorOf(const QString& column) const;
    [[nodiscard]] qint64 currentKey();
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& preset);

    shell::SiteLedgerRequest m_request;
    shell::Rights m_rights;
    bool m_warned = false;
    bool m_adminUnlocked = false;  ///< "Yönetici Kodu" passed
    Entry m_entry = Entry::Locked;
    columns::RecordValues m_row;          ///< the row being entered or changed
    QHash<QObject*, QString> m_distinct;  ///< double-click boxes → their column
};

}  // namespace nor::contracts
