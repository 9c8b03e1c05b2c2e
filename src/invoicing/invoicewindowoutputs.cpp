/*
 * Turns the invoice held by the window's controller into prints, a mail, an SMS or an export of
 * its lines, and tells the user of refusals through Messages. The print methods share one path:
 * their own checks, then the layout file, then markPrinted(), which commits the amount in words
 * and the printed mark, and last InvoicePrints, which builds the print. That order matters because
 * the layout reads the stored header, and a print that fails after the mark leaves the invoice
 * marked. A refusal or a reported error comes back as an empty pointer or optional. Between calls
 * only the print note and the chosen report are kept here.
 */
#include "invoicewindowoutputs.h"

#include "database.h"
#include "dberror.h"
#include "invoicemail.h"
#include "invoiceposting.h"
#include "invoicerepository.h"
#include "invoicewindowcontroller.h"
#include "messages.h"
#include "reporterror.h"
#include "transaction.h"

#include <QDir>
#include <QFileInfo>

namespace nor::invoicing {

const QString InvoiceWindowOutputs::kNoExportRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:VeriVer");
const QString InvoiceWindowOutputs::kPrintedBefore = QStringLiteral("Bu Fatura Daha Önce Yazdırılmış.");

// Database, Messages and the controller are held as references, so they must outlive this object;
// the login is its own copy.
InvoiceWindowOutputs::InvoiceWindowOutputs(Database& db, Messages& messages, shell::LoginContext login,
                                           InvoiceWindowController& ctl)
    : m_db(db), m_messages(messages), m_login(std::move(login)), m_ctl(ctl)
{}

// hasInvoice() is tested first, so the header is read only when there is one. A KAYITNO of 0
// counts as not stored, which keeps the later calls from using 0 as the invoice's key.
bool InvoiceWindowOutputs::printable() const
{
    // The print buttons are off while the invoice is open for entry.
    return m_ctl.hasInvoice() && m_ctl.header().KAYITNO != 0 && !m_ctl.isOpenForEntry();
}

QString InvoiceWindowOutputs::balanceText()
{
    // A DbError from the balance routine is not caught here; it travels through options() to the
    // handler in print() or mail().
    const InvoiceHeader& h = m_ctl.header();
    if (m_ctl.parameter(25) != QLatin1String("1") || h.CARIKOD.trimmed().isEmpty()) return {};
    const QList<accounts::CardBalance> balances =
        InvoicePosting(m_db, m_db.defaultTransaction(), m_ctl.context(), m_ctl.settings()).bakiye_hesabi(h, {});
    if (balances.isEmpty()) return {};
    const QStringList panels = balances.first().statusPanels();
    // value() yields an empty string for a missing index, so a shorter panel list gives a shorter
    // text instead of an out-of-range access.
    return panels.value(3) + QLatin1Char(' ') + panels.value(4);
}

// Fills the options in stages and returns early for layouts that need less: the FR3 main layout
// stops before the balance, the two design layouts stop after it, and the rest also get the TL and
// serial number settings. A new option has to be set above the return of each layout that needs
// it.
InvoicePrintOptions InvoiceWindowOutputs::options(InvoiceLayout layout, const PrintChoice& choice)
{
    InvoicePrintOptions o;
    // "Fatura Bas" prints the layout the parameters name, else the shipped "fatura.frf".
    const QString named = m_ctl.parameter(9).trimmed();
    // The FR3 choice wins over parameter 9, but only for the main layout. With parameter 9 holding
    // " ozel.frf ", a main print with FR3 takes "fatura.fr3" and one without takes "ozel.frf"; a
    // parameter of blanks alone is trimmed to empty and gives "fatura.frf".
    o.layoutName = layout == InvoiceLayout::Main && choice.fr3 ? QStringLiteral("fatura.fr3")
                   : named.isEmpty()                           ? QStringLiteral("fatura.frf")
                                                               : named;
    o.priceFormat = m_ctl.parameter(12);
    o.paperSector = m_ctl.parameter(103) == QLatin1String("E");
    // The flag is true only for a TL print on a layout that supports it. With `tlPrint` ticked on
    // DesignA5 it is false, in step with the early return below that skips o.tlPrint for the same
    // layouts.
    o.amountInWords =
        m_ctl.amountInWords(choice.tlPrint && layout != InvoiceLayout::DesignA5 && layout != InvoiceLayout::DesignA4 &&
                            !(layout == InvoiceLayout::Main && choice.fr3));
    if (layout == InvoiceLayout::Main && choice.fr3) {
        // The FR3 layout reads its datasets itself (the amount in words from
        // the stored header): no serials, balance or breakdown objects.
        return o;
    }
    o.balanceText = balanceText();
    if (layout == InvoiceLayout::DesignA5 || layout == InvoiceLayout::DesignA4) return o;
    o.tlPrint = choice.tlPrint;
    o.serialNumbers = m_ctl.parameter(31) == QLatin1String("1");
    return o;
}

// An empty path passes as found, so the caller goes on and leaves that case to the print itself.
bool InvoiceWindowOutputs::layoutFound(const QString& path)
{
    // A print whose layout is missing is told before anything is marked.
    if (path.isEmpty() || QFileInfo::exists(path)) return true;
    m_messages.error(QStringLiteral("Rapor dosyası bulunamadı: %1").arg(path));
    return false;
}

bool InvoiceWindowOutputs::markPrinted(const QString& words)
{
    // `tutariyaziyadonustur`: every print stores the amount in words and the
    // printed mark before the layout reads the header.
    const InvoiceHeader& h = m_ctl.header();
    // An earlier print only informs the user; the words and the mark are then stored again.
    if (h.FYAZILDI == QLatin1String("E")) m_messages.information(kPrintedBefore);
    Transaction& tr = m_db.defaultTransaction();
    try {
        InvoiceRepository(m_db, tr).markPrinted(m_login.aktifsirketkodu, h.KAYITNO, words);
        tr.commitWrites();
    } catch (const DbError& e) {
        tr.rollbackWrites();
        m_messages.error(e.message());
        return false;
    }
    // The controller hears of the print only after the commit, so a rolled back store never shows
    // as printed in the window.
    m_ctl.printed(words);
    return true;
}

std::unique_ptr<InvoicePrint> InvoiceWindowOutputs::print(InvoiceLayout layout, const PrintChoice& choice)
{
    // Cleared before any check, so a refused print does not leave the note of the one before.
    m_note.clear();
    const bool main = layout == InvoiceLayout::Main;
    // The main layout tests the right before printable(), so a user without it is told even when
    // no invoice can be printed. The other layouts test it afterwards and stay silent in that
    // case.
    if (main && !m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(InvoicePrints::kNoPrintRight);
        return nullptr;
    }
    if (!printable()) return nullptr;
    if (!main && !m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(InvoicePrints::kNoRight);
        return nullptr;
    }
    const InvoiceHeader& h = m_ctl.header();
    InvoicePrints prints(m_db, m_db.defaultTransaction(), m_login);
    try {
        // Built once and used for the refusal, the layout path, the mark and the print, so all
        // four agree. It sits inside the try because the balance lookup can throw DbError.
        const InvoicePrintOptions o = options(layout, choice);
        // Refused before anything is logged or marked: the words would name a TL amount the invoice does not have.
        if (o.tlPrint)
            if (const std::optional<QString> refusal = InvoicePrints::tlPrintRefusal(h)) {
                m_messages.warning(*refusal);
                return nullptr;
            }
        if (main) {
            if (InvoicePrints::lacksTaxOffice(h)) m_messages.information(InvoicePrints::kTaxOfficeWarning);
            QString error;
            // A failed audit line warns at most; the print goes on.
            if (!prints.writeAuditLine(h, &error) && !error.isEmpty()) m_messages.warning(error);
        }
        if (!layoutFound(prints.layoutPath(layout, o))) return nullptr;
        // Stores the words the layout will show when the options carry them, else the controller's
        // default wording.
        if (!markPrinted(o.amountInWords.value_or(m_ctl.amountInWords()))) return nullptr;
        std::unique_ptr<InvoicePrint> out = prints.print(layout, h.KAYITNO, o);
        if (out && main && !choice.fr3) m_note = InvoicePrints::kBalanceNote;
        return out;
    } catch (const InvoicePrintError& e) {
        m_messages.warning(e.message());
    } catch (const ReportError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return nullptr;
}

std::unique_ptr<InvoicePrint> InvoiceWindowOutputs::grouped(const PrintChoice& choice)
{
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(InvoicePrints::kNoRight);
        return nullptr;
    }
    if (!printable()) return nullptr;
    // The column is checked before markPrinted(), so a wrong choice does not leave the invoice
    // marked.
    if (!InvoicePrints::isGroupColumn(choice.groupColumn)) {
        m_messages.warning(InvoicePrints::kNoIndex);
        return nullptr;
    }
    const InvoicePrints prints(m_db, m_db.defaultTransaction(), m_login);
    if (!layoutFound(prints.layoutPath(InvoicePrints::kGroupedLayout))) return nullptr;
    if (!markPrinted(m_ctl.amountInWords())) return nullptr;
    try {
        return InvoicePrints(m_db, m_db.defaultTransaction(), m_login)
            .grouped(m_ctl.header().KAYITNO, choice.groupColumn, m_ctl.amountInWords());
    } catch (const InvoicePrintError& e) {
        m_messages.warning(e.message());
    } catch (const ReportError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return nullptr;
}

std::unique_ptr<InvoicePrint> InvoiceWindowOutputs::pictures()
{
    if (!printable()) return nullptr;
    // The path is built straight from the program folder here, not through layoutPath().
    if (!layoutFound(QDir(m_login.programyolu).filePath(InvoicePrints::kPictureLayout))) return nullptr;
    if (!markPrinted(m_ctl.amountInWords())) return nullptr;
    try {
        return InvoicePrints(m_db, m_db.defaultTransaction(), m_login)
            .pictures(m_ctl.header().KAYITNO, m_ctl.amountInWords());
    } catch (const ReportError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return nullptr;
}

std::unique_ptr<InvoicePrint> InvoiceWindowOutputs::sabitDizayn()
{
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(InvoicePrints::kNoRight);
        return nullptr;
    }
    if (!printable()) return nullptr;
    const InvoicePrints prints(m_db, m_db.defaultTransaction(), m_login);
    // Resolved first, because markPrinted() commits and a missing form could no longer undo the
    // mark.
    if (!layoutFound(prints.layoutPath(InvoicePrints::kSingleFormLayout))) return nullptr;
    if (!markPrinted(m_ctl.amountInWords())) return nullptr;
    try {
        return InvoicePrints(m_db, m_db.defaultTransaction(), m_login)
            .singleForm(m_ctl.header().KAYITNO, m_ctl.amountInWords());
    } catch (const ReportError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return nullptr;
}

bool InvoiceWindowOutputs::raporlama()
{
    if (!m_ctl.rights().has(shell::Right::EKISLEMYAP)) {
        m_messages.warning(InvoicePrints::kNoRight);
        return false;
    }
    // Calling an unset std::function would throw, so without a chooser the result rests on the
    // selection already held.
    if (chooseReport) {
        // Closing the chooser without a choice keeps the one made before.
        const QString chosen = chooseReport(QDir(m_login.programyolu).filePath(QStringLiteral("fatura.frf")));
        if (!chosen.isEmpty()) m_selection.setSecilenrapor(chosen);
    }
    return !m_selection.isEmpty();
}

std::unique_ptr<InvoicePrint> InvoiceWindowOutputs::rapor()
{
    m_note.clear();
    if (!printable()) return nullptr;
    if (!m_ctl.rights().has(shell::Right::RAPOR)) {
        m_messages.warning(InvoicePrints::kNoRight);
        return nullptr;
    }
    // The chooser opens on each call, and raporlama() adds its own EKISLEMYAP check to the RAPOR
    // one above. Closing it without a choice still prints a layout kept from an earlier
    // "Raporlama".
    if (!raporlama()) return nullptr;
    const QString path = m_selection.secilenrapor();
    // Used up before the remaining checks, so after a missing file or a failed mark the user has
    // to choose again. The path is copied out first because clear() empties the selection.
    m_selection.clear();
    if (!layoutFound(InvoicePrints(m_db, m_db.defaultTransaction(), m_login).layoutPath(path))) return nullptr;
    if (!markPrinted(m_ctl.amountInWords())) return nullptr;
    try {
        return InvoicePrints(m_db, m_db.defaultTransaction(), m_login).chosenLayout(m_ctl.header().KAYITNO, path);
    } catch (const ReportError& e) {
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return nullptr;
}

std::optional<messaging::EmailHandOver> InvoiceWindowOutputs::mail(bool fromButton, const QString& attachmentFolder)
{
    if (!m_ctl.rights().has(shell::Right::NETUYGULAMA)) {
        m_messages.warning(fromButton ? InvoicePrints::kNoNetRightButton : InvoicePrints::kNoNetRight);
        return std::nullopt;
    }
    if (!printable()) return std::nullopt;
    const qint64 key = m_ctl.header().KAYITNO;
    InvoiceMail mail(m_db, m_db.defaultTransaction(), m_login);
    try {
        std::optional<messaging::EmailHandOver> out =
            mail.faturamailgonderme(key, QString::number(m_ctl.invoice().lines.size()));
        if (!out) return std::nullopt;
        // With an empty folder the mail goes without a PDF. Otherwise the default PrintChoice
        // applies, with FR3 and TL both off, so the layout is the one parameter 9 names or
        // "fatura.frf". markPrinted() is not called on this way.
        if (!attachmentFolder.isEmpty()) {
            // The inner handler takes ReportError alone. A DbError while attaching reaches the
            // outer one, and then no mail is returned at all.
            try {
                mail.attachPdf(*out, key, options(InvoiceLayout::Main, PrintChoice{}), attachmentFolder);
            } catch (const ReportError&) {
                // Without its layout the invoice goes as the summary alone.
            }
        }
        return out;
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return std::nullopt;
}

// Takes the same right as mail() and, like it, does not call markPrinted().
std::optional<messaging::SmsHandOver> InvoiceWindowOutputs::sms()
{
    if (!m_ctl.rights().has(shell::Right::NETUYGULAMA)) {
        m_messages.warning(InvoicePrints::kNoNetRight);
        return std::nullopt;
    }
    if (!printable()) return std::nullopt;
    try {
        return InvoiceMail(m_db, m_db.defaultTransaction(), m_login).smsgonder(m_ctl.header().KAYITNO);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return std::nullopt;
}

// Reads the lines from the controller's invoice in memory and does not ask printable(), so an
// invoice still open for entry can be exported too.
std::optional<GridExport> InvoiceWindowOutputs::linesForExport(const QStringList& captions)
{
    if (!m_ctl.rights().has(shell::Right::VERIVER)) {
        m_messages.warning(kNoExportRight);
        return std::nullopt;
    }
    GridExport out;
    out.fields = {QStringLiteral("STOKKODU"), QStringLiteral("STOKADI"),  QStringLiteral("MIKTAR"),
                  QStringLiteral("TUTAR"),    QStringLiteral("KDVORANI"), QStringLiteral("TOPLAMTUTAR")};
    // Captions are taken only as a full set: five captions for the six fields would shift the
    // headings, so the field names are used for all columns instead.
    out.captions = captions.size() == out.fields.size() ? captions : out.fields;
    const QString amount = m_ctl.parameter(12).isEmpty() ? QStringLiteral("#,##0.00") : m_ctl.parameter(12);
    // Matched to the fields by index, as are the row values below; a new column must go into all
    // three at the same place. The two text columns have no format.
    out.formats = {QString(), QString(), QStringLiteral("#,##0.00"), amount, QStringLiteral("#,##0.00"), amount};
    for (const InvoiceLine& l : m_ctl.invoice().lines) {
        GridExport::Row row;
        row.values = {l.STOKKODU, l.STOKADI, l.MIKTAR, l.TUTAR, l.KDVORANI, l.TOPLAMTUTAR};
        out.rows << row;
    }
    return out;
}

}  // namespace nor::invoicing
