#pragma once

#include "logincontext.h"
#include "sitemovementposting.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace nor {
class Messages;
}

namespace nor::contracts {

/// @brief "ŞANTİYE KAYDI": records a document of another module as a
/// movement of a construction site. The row of the document is found again
/// by its link and refreshed, or started anew; the user picks the site,
/// adjusts a few fields and confirms.
///
/// Caller protocol: create the dialog, clear both amounts, fill `inputs`,
/// exec(). Nothing is returned; the inputs are cleared whichever way the
/// dialog closes.
class Tfrm_santiye_kaydi : public QDialog {
    Q_OBJECT
public:
    Tfrm_santiye_kaydi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_santiye_kaydi() override;

    SiteMovementInputs inputs;
    /// The site picker; nullopt when cancelled. Unset: the program's site picker (`Tfrm_santiyeara`).
    std::function<std::optional<SiteChoice>()> santiyeara;

    /// Looks the document's row up and fills the controls; runs once, at
    /// the first show (tests call it directly).
    void FormShow();
    /// "..." ("Şantiye Bul").
    void btn_santiyearaClick();
    /// "Kaydı Onayla": writes the row and closes; false when it stays open.
    bool OKBtnClick();
    /// "İptal": drops the changes and closes.
    void CancelBtnClick();

    [[nodiscard]] const SiteDraft& draft() const { return m_draft; }

    QLineEdit *edt_projeno, *edt_projeadi, *edt_carikod, *edt_cariunvan, *edt_islemtarihi, *edt_evrakno, *edt_islemturu,
        *edt_vadetarihi;
    QToolButton* btn_santiyeara;
    QComboBox *cbx_evrakturu, *cbx_parabirimi, *cbx_kilit;
    QLineEdit *edt_ekaciklama, *edt_santiyeturu, *edt_ozelkod1, *edt_ozelkod2, *edt_borc, *edt_alacak, *edt_evrakdurumu,
        *edt_muhasebekodu;
    QPlainTextEdit* mem_aciklama;
    /// The site movements already written for the document.
    QTableWidget* tbl_hareketler;
    QPushButton *OKBtn, *CancelBtn;

    static const QString kAmountNotNumber;
    static const QString kNoSite;  ///< "Kaydı Onayla" on a row without a site

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    /// The look-up and the controls, without asking for the site.
    void prepare();
    void showRow();
    void applySite(const SiteChoice& site);
    void listDocumentRows();
    [[nodiscard]] SiteMovementPosting posting() const;

    shell::Session& m_session;
    Messages& m_messages;
    SiteDraft m_draft;
    QString m_borcShown, m_alacakShown;
    bool m_shown = false;
};

}  // namespace nor::contracts
