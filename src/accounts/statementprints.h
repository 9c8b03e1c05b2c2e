#pragma once

#include "layoutprint.h"
#include "logincontext.h"
#include "postingrow.h"
#include "report.h"
#include "tablerecords.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Messages;
class ReportTableSource;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The ledger rows a statement prints: a select over `CARI_HAREKET` with
/// its bound parameters, as the window that lists them holds it.
struct StatementList {
    StatementList() = default;
    StatementList(QString text, QVariantHash values) : sql(std::move(text)), params(std::move(values)) {}
    StatementList(const columns::ListStatement& list) : sql(list.sql), params(list.params) {}

    QString sql;
    QVariantHash params;

    /// The same statement as every list window's statement.
    operator columns::ListStatement() const { return {sql, params}; }

    /// An account's ledger in ledger order (`ISLEMTARIHI`, `KAYITNO`).
    [[nodiscard]] static StatementList ofAccount(const AccountRef& account);
};

/// The fixed statement forms.
enum class StatementForm {
    Wide,            ///< "Ekstre ( Bakiyeli Geniş-Sabıt )", landscape
    Narrow,          ///< "Ekstre ( Bakiyeli Dar -Sabıt)", portrait, with the brought-forward line
    Detailed,        ///< "Detaylı Cari Ekstre", landscape, invoice lines under each movement
    DetailedNarrow,  ///< "Detaylı Cari Ekstre (Dar)", portrait, invoice lines under each movement
    MovementNarrow   ///< the narrow form of the movement reports
};

/// The opening line of a statement: what the account owed before its first row.
struct BroughtForward {
    QDate from;    ///< the start date of the listing
    QString borc;  ///< texts as the totals show them ("#,###.00", or "0")
    QString alacak;
    QString bakiye;
};

/// What a window puts into a fixed form besides the rows.
struct StatementTexts {
    QString sideWord;         ///< the side word of the footer ("Borc", "Alacak", "Sıfır")
    QString ozelkod1Caption;  ///< special-code column titles (the ledger's captions); empty: the form's own
    QString ozelkod2Caption;
    QString title;                                 ///< the form's title; empty: its own
    QStringList headerTexts;                       ///< up to three header lines of the detailed form
    std::optional<BroughtForward> broughtForward;  ///< the narrow form's opening line; none: blank
};

/// A prepared print and the rows it reads, which it owns; the detailed
/// forms also own the invoice lines they print.
struct StatementPrint : shell::LayoutPrint {
    StatementPrint();
    ~StatementPrint() override;
    std::unique_ptr<ReportTableSource> invoiceLines;
};

/// @brief Statements and receipts of the current-account ledger over the
/// report runtime: the five fixed forms, the ledger's free layouts and the
/// receipt of one movement. Layouts are looked up by file name in the
/// current folder, then in the program folder. The running balance of a
/// line is the sum of debit − credit of every line printed so far, and the
/// footer's totals are carried over from page to page.
class StatementPrints {
public:
    /// The alias the free layouts read the rows by.
    static inline const QString kListAlias = shell::kListAlias;  ///< "frDBDataSet1"
    static const QString kFastReportAlias;                       ///< "carihareket"
    static const QString kInvoiceLinesAlias;                     ///< "faturahareketi"

    StatementPrints(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// A fixed form over the list.
    [[nodiscard]] std::unique_ptr<StatementPrint> form(StatementForm form, const StatementList& list,
                                                       const StatementTexts& texts);
    /// A layout file over the list, titled with the file name.
    [[nodiscard]] std::unique_ptr<StatementPrint> layout(const QString& fileName, const StatementList& list,
                                                         const QString& alias = kListAlias);
    /// The same for a statement layout: its footer's side word ("Label14")
    /// is the window's, never the layout's placeholder.
    [[nodiscard]] std::unique_ptr<StatementPrint> layout(const QString& fileName, const StatementList& list,
                                                         const StatementTexts& texts,
                                                         const QString& alias = kListAlias);
    /// What a statement layout prints besides its rows: the footer's side
    /// word ("Label14"), whichever command or chooser prints it.
    static void giveTexts(Report& report, const StatementTexts& texts);
    /// "Dekont Bas": the receipt of one movement of the company, from "dekont1.frf".
    [[nodiscard]] std::unique_ptr<StatementPrint> receipt(qint64 kayitno);

    /// The one row a receipt prints: the movement of the company with this key.
    [[nodiscard]] static StatementList receiptRow(qint64 kayitno, const QString& company);

    /// The layout file of a fixed form.
    [[nodiscard]] static QString formFile(StatementForm form);

    /// The receipt's title: "BORC DEKONTU", "ALACAK DEKONTU" or "SENET TAHSİL
    /// DEKONTU" by the row's amounts, kind and special code 1 (later rules win).
    [[nodiscard]] static QString receiptTitle(double borc, double alacak, const QString& islemturu,
                                              const QString& ozelkod1);
    /// The receipt's amount in words in the row's currency: the credit when
    /// above zero, else the debit when above zero ("BinIkiYüzOtuzDört TL
    /// Elli  Kr", "Elli ABD Doları  "); none for a row without an amount.
    [[nodiscard]] static std::optional<QString> receiptWords(double borc, double alacak, const QString& currency);

private:
    /// Opens the layout over the list, reading the columns the layout names
    /// and `codeColumns` (what this class reads of the rows itself).
    [[nodiscard]] std::unique_ptr<StatementPrint> open(const QString& fileName, const StatementList& list,
                                                       const QString& alias, const QStringList& codeColumns = {});
    /// open(), titled with the file name when the layout has no title.
    [[nodiscard]] std::unique_ptr<StatementPrint> titled(const QString& fileName, const StatementList& list,
                                                         const QString& alias, const QStringList& codeColumns);
    void addInvoiceLines(StatementPrint& print);
    void setLogo(Report& report) const;

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

/// Makes a print and shows it through `preview`; a layout or database error
/// is shown as a message instead. True when the print was shown.
bool showStatementPrint(Messages& messages, const std::function<void(StatementPrint&)>& preview,
                        const std::function<std::unique_ptr<StatementPrint>()>& make);

}  // namespace nor::accounts
