#pragma once

#include "detailedsearch.h"
#include "invoicelineimport.h"
#include "logincontext.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::invoicing {

class InvoiceWindowController;

/// What "Excelden Veri Al" did: the status-bar text and the lines it added.
struct LineImportOutcome {
    QString status;
    qsizetype added = 0;
};

/// @brief The invoice window's commands on its lines and totals besides
/// entry: the card's prices ("Tüm Fiyatlar"), "Kdv Düş", the unit price
/// from an amount, "Fiyatlandır", the wanted grand total, the detailed
/// material search's fill and the spreadsheet import. Each changes the
/// invoice through the controller, so every changed line is recomputed and
/// checked as a posted line is, and nothing changes while it is locked.
class InvoiceLineCommands {
public:
    static const QString kZeroQuantity;   ///< the unit price of an amount needs a quantity
    static const QString kWantedPrompt;   ///< "İstenen Tutarı Giriniz"
    static const QString kWantedCaption;  ///< "TUTAR"

    InvoiceLineCommands(Database& db, Messages& messages, shell::LoginContext login, InvoiceWindowController& ctl);

    /// A one-line input box (caption, prompt, initial text); none when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    /// `mFiyatlar1Click`: the captions of the twelve price items for line
    /// `row`'s stock card, in menu order; none (captions stay as they were)
    /// without an invoice, a stock code or a card.
    [[nodiscard]] std::optional<QStringList> priceMenuCaptions(int row);
    /// A price item: the line's unit price from the card's column.
    bool choosePrice(int row, const QString& column);
    /// "Kdv Düş": the line's unit price without its VAT.
    bool kdvDus(int row);
    /// "Tutarı Miktara Böl-Birim Fiyat Bul": the amount typed as unit price
    /// divided by the quantity; a zero quantity leaves the price.
    bool tutariMiktaraBol(int row);
    /// "Fiyatlandır": the line's stock, unit and price again from its card
    /// at the window's price column; the rate 1 for a TL line.
    bool fiyatlandir(int row);
    /// Double-click on the grand total: asks for the wanted total and sets
    /// the header discount that gives it.
    bool istenenTutar();

    /// The current line as the detailed material search reads it.
    [[nodiscard]] stock::DetailedSearchTarget detailedSearchTarget(int row) const;
    /// The search's choice into line `row`, or into a new line when `row`
    /// is past the last line.
    bool fillFromDetailedSearch(int row, const stock::DetailedSearchFill& fill);

    /// "Excelden Veri Al": on an invoice open for entry, the workbook
    /// `chooseFile` gives (empty: none chosen); the sheet's lines join the
    /// invoice. Returns the status-bar text (the success text only when
    /// lines were added) and how many lines joined.
    LineImportOutcome exceldenVeriAl(const std::function<QString()>& chooseFile);

private:
    /// The stock card of a line (nullopt when there is none, or after
    /// showing the error that kept it from being read).
    [[nodiscard]] std::optional<stock::RecordValues> lineCard(int row);

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext m_login;
    InvoiceWindowController& m_ctl;
};

}  // namespace nor::invoicing
