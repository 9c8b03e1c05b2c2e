/*
 * Carries out the statement commands: fixed forms, layout files, receipts, reconciliation letters
 * and statement mail. The print commands test the right, build a StatementPrints for the one call
 * and hand a lambda to show, so the print is made inside showStatementPrint and then goes to the
 * preview hook. Both letter commands go through writeLetter, and mail goes through the second
 * mailGonder overload, which turns failures into messages and a false result. The owner has to
 * fill the public rights field before a command is run, because require reads it at the moment of
 * the call.
 */
#include "ekstrekomutlari.h"

#include "database.h"
#include "dberror.h"
#include "docxtemplate.h"
#include "messages.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "reportpreviewwindow.h"

#include <QDate>
#include <QInputDialog>

namespace nor::accounts {

EkstreKomutlari::EkstreKomutlari(shell::Session& session, Messages& messages, QWidget* parent)
    : m_session(session), m_messages(messages), m_parent(parent)
{
    // The default preview blocks until its window is closed. The window is given a pointer to the
    // print's report, so the print has to outlive the exec call.
    preview = [this](StatementPrint& print) {
        ReportPreviewWindow window(print.report.prepare(), &print.report, m_messages, m_parent);
        window.exec();
    };
    // The ok flag separates a cancelled box, which gives nullopt, from an accepted empty text,
    // which comes back as an empty string.
    ask = [this](const QString& caption, const QString& prompt, const QString& value) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) return std::nullopt;
        return text;
    };
}

bool EkstreKomutlari::require(shell::Right right)
{
    if (rights.has(right)) return true;
    m_messages.warning(shell::refusal::kNotAuthorised);
    return false;
}

bool EkstreKomutlari::show(const std::function<std::unique_ptr<StatementPrint>()>& make)
{
    return showStatementPrint(m_messages, preview, make);
}

bool EkstreKomutlari::sabitEkstre(StatementForm form, const StatementList& list, const StatementTexts& texts)
{
    if (!require(shell::Right::RAPOR)) return false;
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    return show([&] { return prints.form(form, list, texts); });
}

bool EkstreKomutlari::rapor(const QString& fileName, const StatementList& list, const StatementTexts& texts)
{
    if (!require(shell::Right::RAPOR)) return false;
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    // The alias follows the file extension without regard to case, so "X.FR3" gets the FastReport
    // alias and "carihareket2.frf" the list alias.
    const QString alias = fileName.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive)
                              ? StatementPrints::kFastReportAlias
                              : StatementPrints::kListAlias;
    return show([&] { return prints.layout(fileName, list, texts, alias); });
}

bool EkstreKomutlari::dekontBas(qint64 kayitno)
{
    if (!require(shell::Right::RAPOR)) return false;
    StatementPrints prints(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
    return show([&] { return prints.receipt(kayitno); });
}

bool EkstreKomutlari::mutabakatMektubu(const LetterRequest& request)
{
    return writeLetter([&](ReconciliationLetter& letter) { return letter.write(request); });
}

bool EkstreKomutlari::mutabakatMektubuBaBs(const LetterRequest& request)
{
    // The box proposes the current month, for example "3" in March. Cancelling this box or the
    // next one ends the command without a message.
    const std::optional<QString> month =
        ask(QStringLiteral("Hangi Ay"), QStringLiteral("Ay"), QString::number(QDate::currentDate().month()));
    if (!month) return false;
    const std::optional<QString> threshold =
        ask(QStringLiteral("Ba-Bs Tutarı Giriniz"), QStringLiteral("Tutar"), QStringLiteral("5000"));
    if (!threshold) return false;
    bool ok = false;
    // Spaces around the number are accepted, so " 7 " gives 7, while "13" or "abc" is refused with
    // the text as typed. The threshold is passed on as text and is not examined here.
    const int m = month->trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12) {
        m_messages.warning(QStringLiteral("Geçersiz ay: %1").arg(*month));
        return false;
    }
    return writeLetter([&](ReconciliationLetter& letter) { return letter.write(request, BaBsRequest{m, *threshold}); });
}

bool EkstreKomutlari::writeLetter(const std::function<QString(ReconciliationLetter&)>& write)
{
    // The created message needs the path that write returns, so it appears only when the letter
    // was written without an exception. A LetterError is shown as a warning, template and database
    // failures as errors.
    try {
        ReconciliationLetter letter(m_session.db, m_session.db.defaultTransaction());
        m_messages.information(ReconciliationLetter::createdMessage(write(letter)));
        return true;
    } catch (const LetterError& e) {
        m_messages.warning(e.message());
    } catch (const DocxTemplateError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

bool EkstreKomutlari::mailGonder(const AccountRef& account, const StatementList& list, const BalanceFigures& totals)
{
    // The right is tested before the settings are read, so a refused user causes no query. The
    // overload called at the end tests it again because it can also be called directly.
    if (!require(shell::Right::NETUYGULAMA)) return false;
    StatementMailSettings settings;
    try {
        settings = StatementMail(m_session.db, m_session.db.defaultTransaction(), m_session.ctx).settings();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return mailGonder(settings, account, list, totals);
}

bool EkstreKomutlari::mailGonder(const StatementMailSettings& settings, const AccountRef& account,
                                 const StatementList& list, const BalanceFigures& totals,
                                 const StatementMail::Sender& sender)
{
    if (!require(shell::Right::NETUYGULAMA)) return false;
    try {
        StatementMail mail(m_session.db, m_session.db.defaultTransaction(), m_session.ctx);
        const QString result = mail.send(settings, account, list, totals, sender);
        // The send reports by text: only the kSent text counts as success, and another text is the
        // reason, shown as a warning.
        if (result == StatementMail::kSent) {
            m_messages.information(result);
            return true;
        }
        m_messages.warning(result);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

}  // namespace nor::accounts
