#pragma once

#include "reportwindow.h"
#include "requests/contractrequests.h"
#include "rights.h"
#include "statementmail.h"
#include "windowrequest.h"

#include <functional>
#include <optional>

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
    /// "Hatalı Cari Hareket Silme" on the current row.
    bool HataliHareketSil1Click();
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

    QAction *HataliHareketSil1, *CariHareketBul1, *MailGonder1, *AciklamaNotlar1;
    static const QString kNotFound;  ///< the search found no row

protected:
    void afterListing() override;

private:
    shell::SiteLedgerRequest m_request;
    shell::Rights m_rights;
    bool m_warned = false;
};

}  // namespace nor::contracts
