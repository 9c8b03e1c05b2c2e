#pragma once

#include "logincontext.h"
#include "rights.h"
#include "statementletter.h"
#include "statementmail.h"
#include "statementprints.h"

#include <functional>
#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::accounts {

/// @brief The statement commands of the ledger window ("Ekstreler" and the
/// receipt, letter and mail commands), shared with the movement reports
/// window: each checks its right, runs one rules call and shows the preview,
/// the result or the error.
class EkstreKomutlari {
public:
    /// Shows a prepared print; the preview window unless a test puts its own.
    using Preview = std::function<void(StatementPrint&)>;
    /// An input box: caption, prompt, default; none when cancelled.
    using Ask = std::function<std::optional<QString>(const QString&, const QString&, const QString&)>;

    EkstreKomutlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// The rights of the window the commands belong to.
    shell::Rights rights;
    Preview preview;
    Ask ask;

    /// A fixed form (`RAPOR`).
    bool sabitEkstre(StatementForm form, const StatementList& list, const StatementTexts& texts);
    /// A layout file over the list (`RAPOR`): "carihareket2.frf", "carihareket_dar.frf", … ; the
    /// ".fr3" layouts read the rows by the alias "carihareket".
    bool rapor(const QString& fileName, const StatementList& list, const StatementTexts& texts = {});
    /// "Dekont Bas" (`RAPOR`).
    bool dekontBas(qint64 kayitno);
    /// "Mutabakat Mektubu" (no right needed).
    bool mutabakatMektubu(const LetterRequest& request);
    /// "Mutabakat Mektubu  (BA-BS)": asks the month and the threshold first.
    bool mutabakatMektubuBaBs(const LetterRequest& request);
    /// "Ekstreyi Mail Olarak Gönder" (`NETUYGULAMA`) with the ledger window's
    /// mail settings, read when the right is there.
    bool mailGonder(const AccountRef& account, const StatementList& list, const BalanceFigures& totals);
    /// "Ekstreyi Mail Olarak Gönder" (`NETUYGULAMA`) with these settings.
    bool mailGonder(const StatementMailSettings& settings, const AccountRef& account, const StatementList& list,
                    const BalanceFigures& totals, const StatementMail::Sender& sender = {});

private:
    bool require(shell::Right right);
    bool show(const std::function<std::unique_ptr<StatementPrint>()>& make);
    /// Writes a reconciliation letter and says where it went, or why not.
    bool writeLetter(const std::function<QString(ReconciliationLetter&)>& write);

    shell::Session& m_session;
    Messages& m_messages;
    QWidget* m_parent;
};

}  // namespace nor::accounts
