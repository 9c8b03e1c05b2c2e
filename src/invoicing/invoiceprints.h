#pragma once

#include "invoiceheader.h"
#include "invoiceline.h"
#include "invoicesearch.h"
#include "logincontext.h"
#include "report.h"
#include "tablerecords.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nor {
class ReportDataSource;
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::invoicing {

/// A print that cannot be made; the message is the text the user sees.
class InvoicePrintError : public std::runtime_error {
public:
    explicit InvoicePrintError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// What the invoice window passes to a print besides the invoice's key.
struct InvoicePrintOptions {
    QString layoutName = QStringLiteral("fatura.frf");  ///< parameter 9 "09-farura dizaynı"; empty: no print
    bool tlPrint = false;                               ///< "TL Fatura Çıktısı Al"
    bool serialNumbers = false;                         ///< parameter 31 is "1"
    bool paperSector = false;                           ///< parameter 103 is "E"
    QString balanceText;                                ///< the status bar's balance panels, joined by a blank
    QString priceFormat;                                ///< parameter 12, the "Dizayn" layouts' "Memo7"
    /// The grand total in words as the window shows it; none: the grand
    /// total in the invoice currency.
    std::optional<QString> amountInWords;
};

/// A prepared invoice print: the report and the rows its layout reads, which it owns.
struct InvoicePrint {
    InvoicePrint();
    ~InvoicePrint();
    Report report;
    std::vector<std::unique_ptr<Dataset>> datasets;
    QString serialNumbers;  ///< the serial-number text ("Mserino"), each number after a blank
    QString amountInWords;
    std::unique_ptr<ReportDataSource> lines;  ///< the lines with their stock pictures (the picture print)
};

/// The printed layouts of the invoice window.
enum class InvoiceLayout {
    Main,      ///< "Fatura Bas": the layout of parameter 9
    DesignA5,  ///< "Dizayn 1  A5": "fatura3.frf"
    DesignA4,  ///< "Dizayn 2  A4": "fatura2.frf"
    Second,    ///< "2.Fatura Dizaynı": "fatura4.frf"
};

/// The fixed invoice forms.
enum class InvoiceForm {
    List,       ///< "F A T U R A    R A P O R U": a list of invoices, A4 landscape ("rp_fatura.frf")
    WithLines,  ///< "Fatura/Hareket Listesi": each invoice with its lines ("rp_faturamd.frf")
    Single,     ///< one invoice with its lines, A4 portrait ("rp_fatura2.frf")
};

/// @brief Prints of one stored invoice over the report runtime: the rows the
/// layouts read (the lines as "frDBDataSet1", the header as "qry_fatura",
/// the account card, notes, balances, per-currency totals, expenses and
/// groups), the amount in words, the serial numbers, the VAT breakdown and
/// the TL print of a foreign-currency invoice put into the layout's named
/// objects. Layouts are looked up in the current folder, then in the
/// program folder. Every value reaches the database as a bound parameter.
class InvoicePrints {
public:
    static const QString kNoPrintRight;      ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:Yazdır)"
    static const QString kNoRight;           ///< "Bu İşlem İçin Yetkili Değilsiniz"
    static const QString kNoNetRight;        ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama)"
    static const QString kNoNetRightButton;  ///< the mail button's refusal, "… (Yetki:NetUygulama"
    static const QString kTaxOfficeWarning;  ///< " D İ K K A T !  Vergi Dairesi ve No Boş. …"
    static const QString kBalanceNote;       ///< "Aynı Cariye ait faturaları ard arda keserken …"
    static const QString kNoIndex;           ///< "Öncelikle İndex Secmelisiniz"
    static const QString kAuditEvent;        ///< "FATURA YAZILDI----"
    static const QString kDeletionEvent;     ///< "FATURA SİLME----"

    /// The columns "Gruplandırmış Dizayn" may group by, as `cmb_index1` lists them.
    [[nodiscard]] static const QStringList& groupColumns();
    /// `column` is one of groupColumns(), any case.
    [[nodiscard]] static bool isGroupColumn(const QString& column);
    /// The values of `column` (one of groupColumns(), any case) that more
    /// than one of the company's invoices hold, each with its count; none
    /// for an empty or unknown column.
    [[nodiscard]] static std::optional<columns::ListStatement> duplicateValues(const QString& company,
                                                                               const QString& column);

    InvoicePrints(Database& db, Transaction& tr, shell::LoginContext ctx);

    /// Prepares one of the invoice layouts over the stored invoice `key`.
    /// None when the invoice is not stored or the main layout's name is empty.
    /// Throws ReportError (layout) or DbError.
    [[nodiscard]] std::unique_ptr<InvoicePrint> print(InvoiceLayout layout, qint64 key,
                                                      const InvoicePrintOptions& options);

    /// "Gruplandırmış Dizayn": the invoice's lines summed by `column`, one of
    /// groupColumns() (any case), over "hareketgrupraporu1.frf". Throws
    /// InvoicePrintError(kNoIndex) for an empty or unknown column.
    [[nodiscard]] std::unique_ptr<InvoicePrint> grouped(qint64 key, const QString& column,
                                                        const std::optional<QString>& amountInWords = {});

    /// A list form over the invoices `list` selects (the caller's bound
    /// select over `FATURA`); the lines form reads the lines of the
    /// company's invoices as "Table1", linked by `KAYITNO` to `FATURAKAYITNO`.
    [[nodiscard]] std::unique_ptr<InvoicePrint> listForm(InvoiceForm form, const InvoiceSearchStatement& list);
    /// The single-invoice form of `key`, the amount in words in "QRLabel2".
    /// None when the invoice is not stored.
    /// "Resimli Fatura Çıktısı": the program folder's kPictureLayout over
    /// the datasets of the FR3 print; each line ("faturahareketi",
    /// "frDBDataSet1") also has the field `RESIM`, the picture of its stock
    /// ("RESIMLER/Stok<code>-1.jpg", else "RESIMLER/bos.jpg"). None when the
    /// invoice is not stored. Throws ReportError (a missing layout) or DbError.
    [[nodiscard]] std::unique_ptr<InvoicePrint> pictures(qint64 key, const QString& amountInWords);
    static const QString kPictureLayout;  ///< "faturaresimli1.fr3"
    [[nodiscard]] std::unique_ptr<InvoicePrint> singleForm(qint64 key,
                                                           const std::optional<QString>& amountInWords = {});

    /// "Rapor": the layout file at `path` (chosen in the report chooser) over
    /// the stored invoice `key`, titled with the file's name. Besides the
    /// lines ("frDBDataSet1"), the header ("qry_fatura") and the notes
    /// ("qry_aciklamalar") it reads the account card ("qry_firmalar"), the
    /// invoice's per-currency totals ("qry_ttutarlari") and the account's
    /// promissory notes ("frDBDataSet2"), cheques ("frDBDataSet3"), cash rows
    /// ("frDBDataSet4") and bank rows ("frDBDataSet5"), each also under its
    /// table's name ("qry_senetler", "qry_cekler", "qry_kasa", "qry_banka").
    /// None when the invoice is not stored. Throws ReportError (layout) or DbError.
    [[nodiscard]] std::unique_ptr<InvoicePrint> chosenLayout(qint64 key, const QString& path);

    /// The file a print of `layout` reads, found as the prints find it (the
    /// current folder, then the program folder); empty when the main layout
    /// has no name. "Gruplandırmış Dizayn" and "Sabit Dizayn" read
    /// kGroupedLayout and kSingleFormLayout.
    [[nodiscard]] QString layoutPath(InvoiceLayout layout, const InvoicePrintOptions& options) const;
    [[nodiscard]] QString layoutPath(const QString& fileName) const;
    static const QString kGroupedLayout;     ///< "hareketgrupraporu1.frf"
    static const QString kSingleFormLayout;  ///< "rp_fatura2.frf"

    /// The stored header of `key` in the current company.
    [[nodiscard]] std::optional<InvoiceHeader> header(qint64 key);

    /// Whether the invoice lacks both tax office and tax number (warn, then print).
    [[nodiscard]] static bool lacksTaxOffice(const InvoiceHeader& header);
    /// Why "TL Fatura Çıktısı Al" cannot print the invoice: a USD or EURO
    /// invoice that keeps no rate of its currency (empty, 0 or the stand-in
    /// 1) has no TL amounts to print; none when it can.
    [[nodiscard]] static std::optional<QString> tlPrintRefusal(const InvoiceHeader& header);

    /// Appends "FATURA YAZILDI----" with the account title, number, date and
    /// grand total as shown, when log.txt exists in the program folder.
    bool writeAuditLine(const InvoiceHeader& header, QString* error = nullptr,
                        const QDateTime& when = QDateTime::currentDateTime());
    /// Appends "FATURA SİLME----" with the same fields for a deleted invoice.
    bool writeDeletionLine(const InvoiceHeader& header, QString* error = nullptr,
                           const QDateTime& when = QDateTime::currentDateTime());

    /// The TL print: for a "EURO" or "USD" invoice the unit price, gross
    /// amount, goods, VAT and grand total objects print multiplied by the
    /// invoice's stored rate; any other currency keeps the amounts as the
    /// layout prints them.
    static void applyTlPrint(Report& report, const QString& currency);

    /// The grand total in words in the invoice's currency.
    [[nodiscard]] static QString amountInWords(const InvoiceHeader& header, const QStringList& lineCurrencies);

private:
    bool appendAudit(const QString& event, const InvoiceHeader& h, QString* error, const QDateTime& when);
    Dataset& open(InvoicePrint& print, const QString& sql, const QVariantHash& params, const QStringList& aliases);
    /// The header's row under `aliases`, showing its totals as printed.
    void openHeader(InvoicePrint& print, const InvoiceHeader& h, const QStringList& aliases);
    /// The lines, the header and the notes of the invoice.
    void openInvoice(InvoicePrint& print, const InvoiceHeader& h);
    void openAccountCard(InvoicePrint& print, const InvoiceHeader& h);
    void openCurrencyTotals(InvoicePrint& print, const InvoiceHeader& h, const QString& alias);
    void openCommon(InvoicePrint& print, InvoiceLayout layout, const InvoiceHeader& h,
                    const InvoicePrintOptions& options);
    QString serialNumbers(const InvoiceHeader& h);
    /// The VAT table by rate and the lines' total of the layouts that have
    /// them, in the invoice's currency (in TL, by its rate, for `tlRate`).
    void fillTotalsTables(Report& report, const InvoiceHeader& h, const QList<InvoiceLine>& lines, double tlRate);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
};

}  // namespace nor::invoicing
