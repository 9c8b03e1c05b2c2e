#pragma once

#include "datagridexport.h"
#include "emailhandover.h"
#include "invoiceprints.h"
#include "logincontext.h"
#include "reportselection.h"
#include "smshandover.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::invoicing {

class InvoiceWindowController;

/// What the window's print controls say.
struct PrintChoice {
    bool fr3 = false;      ///< "FR3" in "Fatura Türü" (`RadioGroup1`)
    bool tlPrint = false;  ///< "TL Fatura Çıktısı Al" (`CheckBox3`)
    QString groupColumn;   ///< `cmb_index1`, the column "Gruplandırmış Dizayn" groups by
};

/// @brief What the invoice window sends out of the invoice it shows: its
/// prints over the layouts ("Fatura Bas", the two "Dizayn" layouts, "2.Fatura
/// Dizaynı", "Gruplandırmış Dizayn", "Sabit Dizayn"), its mail and its SMS.
/// Each checks the window's right, writes what the print writes (the audit
/// line of "Fatura Bas", the balance the layouts show) and hands back what
/// the window then shows. Only a stored invoice shown locked is sent: an
/// invoice being entered has nothing stored to print yet. Every print
/// stores the amount in words (`TUTARYAZISI`) and marks the invoice printed
/// (`FYAZILDI` "E").
class InvoiceWindowOutputs {
public:
    InvoiceWindowOutputs(Database& db, Messages& messages, shell::LoginContext login, InvoiceWindowController& ctl);

    /// One of the invoice layouts; none when refused, when the window shows
    /// no stored invoice or (the main layout) when parameter 9 names none.
    [[nodiscard]] std::unique_ptr<InvoicePrint> print(InvoiceLayout layout, const PrintChoice& choice);
    /// "Gruplandırmış Dizayn".
    [[nodiscard]] std::unique_ptr<InvoicePrint> grouped(const PrintChoice& choice);
    /// "Sabit Dizayn": the fixed single-invoice form.
    [[nodiscard]] std::unique_ptr<InvoicePrint> sabitDizayn();
    /// "Resimli Fatura Çıktısı": the invoice with its lines' stock pictures,
    /// on the program folder's "faturaresimli1.fr3" (a missing file is told).
    [[nodiscard]] std::unique_ptr<InvoicePrint> pictures();
    /// The report chooser shown at a layout path: the path of the layout the
    /// user chose, or empty when none. The window sets it from its links.
    std::function<QString(const QString& location)> chooseReport;
    /// "Raporlama" (Ctrl+Alt+W): the report chooser, starting at the program
    /// folder's "fatura.frf"; needs `EKISLEMYAP`. A layout chosen there is
    /// kept for "Rapor". True when a layout is chosen (now or before).
    bool raporlama();
    /// "Rapor": needs `RAPOR`, runs "Raporlama" and prints the chosen layout
    /// over the invoice and its account's card, cash, bank, note and cheque
    /// rows, titled with its file name; the choice is used up. None when
    /// refused, when the window shows no stored invoice or when no layout was
    /// chosen.
    [[nodiscard]] std::unique_ptr<InvoicePrint> rapor();
    /// `secilenrapor`: the layout chosen in the report chooser and not yet printed.
    [[nodiscard]] const ReportSelection& selection() const { return m_selection; }
    ReportSelection& selection() { return m_selection; }

    /// The text "Fatura Bas" leaves under the print (the FRF layouts only).
    [[nodiscard]] QString printNote() const { return m_note; }

    /// "Fatura Bilgilerini Mail Olarak Gönder" (the menu item, or the button
    /// "Mail Gönder"): the filled mail, the invoice printed as a PDF into
    /// `attachmentFolder` attached when its layout prints.
    [[nodiscard]] std::optional<messaging::EmailHandOver> mail(bool fromButton, const QString& attachmentFolder);
    /// "Fatura Bilgilerini SMS Olarak Gönder" and "Fatura Kesildi".
    [[nodiscard]] std::optional<messaging::SmsHandOver> sms();

    /// "Excel e Aktar": every line of the invoice under the line grid's
    /// columns (`captions`, in the grid's order); none without `VERIVER`.
    [[nodiscard]] std::optional<GridExport> linesForExport(const QStringList& captions);

    static const QString kNoExportRight;  ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:VeriVer"
    static const QString kPrintedBefore;  ///< "Bu Fatura Daha Önce Yazdırılmış."

private:
    [[nodiscard]] bool printable() const;
    /// Stores the amount in words and the printed mark (warning first when
    /// the invoice was printed before); false when the store failed.
    bool markPrinted(const QString& words);
    /// False, with the user told, when the layout file at `path` is missing.
    bool layoutFound(const QString& path);
    [[nodiscard]] InvoicePrintOptions options(InvoiceLayout layout, const PrintChoice& choice);
    /// The account's balance as the balance routine leaves it in the status
    /// bar ("Bakiye: …" and its side), when parameter 25 asks for it.
    [[nodiscard]] QString balanceText();

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext m_login;
    InvoiceWindowController& m_ctl;
    QString m_note;
    ReportSelection m_selection;
};

}  // namespace nor::invoicing
