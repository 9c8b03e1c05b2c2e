/*
 * Prepares printable reports over ledger rows by opening a layout file, attaching the rows and
 * writing texts into the layout's named objects. Each print starts in open(): form() calls it
 * directly and then adds logo, captions, brought-forward line and invoice lines, while layout()
 * and receipt() pass through titled(), which supplies a title if the layout has none. The returned
 * StatementPrint owns the rows its report reads, so it must be kept until the report has been
 * shown or written.
 */
#include "statementprints.h"

#include "amountinwords.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "query.h"
#include "reportdatasource.h"
#include "reporterror.h"
#include "sqltext.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace nor::accounts {

const QString StatementPrints::kFastReportAlias = QStringLiteral("carihareket");
const QString StatementPrints::kInvoiceLinesAlias = QStringLiteral("faturahareketi");

namespace {

// The invoice-line columns the detailed forms print, and the movement key they hang from.
const QStringList kLineColumns = {
    QStringLiteral("STOKKODU"),     QStringLiteral("STOKADI"),       QStringLiteral("MARKA"),
    QStringLiteral("MIKTAR"),       QStringLiteral("BIRIM"),         QStringLiteral("BIRIMFIYATI"),
    QStringLiteral("ISKONTOORANI"), QStringLiteral("ISKONTOORANI2"), QStringLiteral("TOPLAMTUTAR"),
    QStringLiteral("KDVORANI"),     QStringLiteral("GRUPKODU"),      QStringLiteral("URETICI"),
    QStringLiteral("OZELALAN"),     QStringLiteral("PARABIRIMI")};
// Filled from the movement's KAYITNO in addInvoiceLines(), not read from the invoice table like
// the columns above.
const QString kLineKey = QStringLiteral("CHKAYITNO");

// The movement's key; the columns that find a movement's invoice lines; the columns a receipt's title and words read.
const QString kKey = QStringLiteral("KAYITNO");
// Requested for the detailed forms even if the layout prints none of them, because
// addInvoiceLines() binds them in its query.
const QStringList kInvoiceKey = {QStringLiteral("SIRKETKODU"), QStringLiteral("EVRAKNO"), QStringLiteral("ISLEMTARIHI"),
                                 QStringLiteral("CARIKOD")};
const QStringList kReceiptColumns = {QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("ISLEMTURU"),
                                     QStringLiteral("OZELKOD1")};

}  // namespace

StatementPrint::StatementPrint() = default;
// `report` belongs to the base class and `invoiceLines` to this one, so the lines are destroyed
// first. The destructor body runs before both, which is the last moment the report can drop its
// reference to them.
StatementPrint::~StatementPrint()
{
    // The report reads the invoice lines too: let go of it before they go.
    report.clearData();
}

// KAYITNO settles the order of movements on the same day, so a running balance comes out the same
// on each print.
StatementList StatementList::ofAccount(const AccountRef& account)
{
    // The company first: in this order the engine walks the (company, account,
    // date, key) index alone, without first collecting every row of the
    // account from the (company, account) index.
    return {QStringLiteral("select * from cari_hareket where sirketkodu = :sirketkodu and carikod = :carikod "
                           "order by cari_hareket.islemtarihi, cari_hareket.kayitno"),
            {{QStringLiteral("carikod"), shell::sqlValue(account.code)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(account.company)}}};
}

StatementPrints::StatementPrints(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{}

QString StatementPrints::formFile(StatementForm form)
{
    // There is no default branch, so a compiler can warn about a new form without a case. A value
    // outside the enum gives an empty name.
    switch (form) {
        case StatementForm::Wide:
            return QStringLiteral("rp_cariextresi.frf");
        case StatementForm::Narrow:
            return QStringLiteral("rp_cariextresi2.frf");
        case StatementForm::Detailed:
            return QStringLiteral("rp_cariextresimd.frf");
        case StatementForm::DetailedNarrow:
            return QStringLiteral("rp_cariextresimd2.frf");
        case StatementForm::MovementNarrow:
            return QStringLiteral("rp_cariextredar.frf");
    }
    return {};
}

std::unique_ptr<StatementPrint> StatementPrints::open(const QString& fileName, const StatementList& list,
                                                      const QString& alias, const QStringList& codeColumns)
{
    auto print = std::make_unique<StatementPrint>();
    // A ledger of 100,000 rows read whole for a PDF: the dozen columns a
    // layout prints, not the forty of the table. The key always comes.
    shell::openLayoutPrint(*print, m_db, m_tr, m_ctx.programyolu, fileName, list, alias,
                           QStringList{kKey} + codeColumns);
    return print;
}

std::unique_ptr<StatementPrint> StatementPrints::form(StatementForm form, const StatementList& list,
                                                      const StatementTexts& texts)
{
    const bool detailed = form == StatementForm::Detailed || form == StatementForm::DetailedNarrow;
    // Only the detailed forms look up invoice lines, so the other forms do not ask for the columns
    // of that lookup.
    auto print = open(formFile(form), list, kListAlias, detailed ? kInvoiceKey : QStringList{});
    Report& r = print->report;
    setLogo(r);
    // Set even when empty, unlike the captions below: an empty side word blanks the object, while
    // an empty caption leaves the layout's own text.
    r.setObjectText(QStringLiteral("Label14"), texts.sideWord);
    if (!texts.ozelkod1Caption.isEmpty()) r.setObjectText(QStringLiteral("Label15"), texts.ozelkod1Caption);
    if (!texts.ozelkod2Caption.isEmpty()) r.setObjectText(QStringLiteral("Label16"), texts.ozelkod2Caption);
    if (!texts.title.isEmpty()) {
        r.setObjectText(QStringLiteral("Mm_baslik"), texts.title);
        r.setTitle(texts.title);
    }
    // Index 0 goes to Mm_ust1 and index 2 to Mm_ust3; further texts are ignored. With fewer than
    // three, the remaining objects keep what the layout holds.
    for (int i = 0; i < texts.headerTexts.size() && i < 3; ++i)
        r.setObjectText(QStringLiteral("Mm_ust%1").arg(i + 1), texts.headerTexts[i]);
    // Without a brought-forward value the Mm_devir objects are not touched and show the layout's
    // own content.
    if (texts.broughtForward) {
        const BroughtForward& b = *texts.broughtForward;
        // A start date of 1 March 2024 gives "01.03.2024", which also opens the description below.
        // An invalid date leaves both without a date.
        const QString from = b.from.isValid() ? b.from.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        r.setObjectText(QStringLiteral("Mm_devirsira"), QStringLiteral("0"));
        r.setObjectText(QStringLiteral("Mm_devirtarih"), from);
        r.setObjectText(QStringLiteral("Mm_devirtur"), QStringLiteral("BAKIYE"));
        r.setObjectText(QStringLiteral("Mm_deviraciklama"),
                        from + QStringLiteral(" Tarihinden Önceki Bakiye Bilgileri "));
        // The three amounts arrive as formatted texts and are written unchanged.
        r.setObjectText(QStringLiteral("Mm_devirborc"), b.borc);
        r.setObjectText(QStringLiteral("Mm_deviralacak"), b.alacak);
        r.setObjectText(QStringLiteral("Mm_devirbakiye"), b.bakiye);
    }
    if (detailed) addInvoiceLines(*print);
    return print;
}

std::unique_ptr<StatementPrint> StatementPrints::layout(const QString& fileName, const StatementList& list,
                                                        const QString& alias)
{
    return titled(fileName, list, alias, {});
}

std::unique_ptr<StatementPrint> StatementPrints::layout(const QString& fileName, const StatementList& list,
                                                        const StatementTexts& texts, const QString& alias)
{
    // The default title and the rows are in place before the side word is written, so this differs
    // from the plain overload by that one text.
    auto print = layout(fileName, list, alias);
    giveTexts(print->report, texts);
    return print;
}

// Only the side word is used. Captions, title, header lines and the brought-forward line in
// `texts` have no effect on a free layout; form() handles those.
void StatementPrints::giveTexts(Report& report, const StatementTexts& texts)
{
    report.setObjectText(QStringLiteral("Label14"), texts.sideWord);
}

// A title in the layout wins. Otherwise the folder and the last suffix are cut from the file name:
// "forms/ekstre.frf" becomes "ekstre", and "a.b.frf" becomes "a.b".
std::unique_ptr<StatementPrint> StatementPrints::titled(const QString& fileName, const StatementList& list,
                                                        const QString& alias, const QStringList& codeColumns)
{
    auto print = open(fileName, list, alias, codeColumns);
    // Named after the report (its layout's title), never the file.
    if (print->report.title().isEmpty()) print->report.setTitle(QFileInfo(fileName).completeBaseName());
    return print;
}

void StatementPrints::addInvoiceLines(StatementPrint& print)
{
    // The key comes first and kLineColumns follow; addRow() below must supply its values in this
    // same order.
    print.invoiceLines = std::make_unique<ReportTableSource>(QStringList{kLineKey} + kLineColumns);
    Dataset& rows = *print.rows;
    // The loop needs every movement, so the rows are loaded in full before rowCount() is used.
    rows.fetchAll();
    Query q(m_db, m_tr);
    // Prepared once and executed again for each movement with new values. An invoice matches only
    // if company, number, date and account all agree, so a movement dated differently from its
    // invoice prints no lines.
    q.prepare(
        QStringLiteral("select * from faturahareketi where sirketkodu = :s and faturano = :n and "
                       "faturatarihi = :t and carikod = :c order by kayitno"));
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QVariant number = rows.value(i, rows.fieldIndex(QStringLiteral("EVRAKNO")));
        // A movement without a document number has no invoice to look for and costs no query.
        if (number.toString().isEmpty()) continue;
        q.bind(QStringLiteral("s"), rows.value(i, rows.fieldIndex(QStringLiteral("SIRKETKODU"))));
        q.bind(QStringLiteral("n"), number);
        q.bind(QStringLiteral("t"), rows.value(i, rows.fieldIndex(QStringLiteral("ISLEMTARIHI"))));
        q.bind(QStringLiteral("c"), rows.value(i, rows.fieldIndex(QStringLiteral("CARIKOD"))));
        q.execute();
        // This key ties the lines to their movement: movement 12 with three invoice lines adds
        // three rows that start with 12. Two movements that match the same invoice each get their
        // own copy of its lines.
        const QVariant key = rows.value(i, rows.fieldIndex(QStringLiteral("KAYITNO")));
        while (q.next()) {
            QVariantList values{key};
            for (const QString& c : kLineColumns) values << q.value(c);
            print.invoiceLines->addRow(values);
        }
        // Ends this movement's result before the next one binds and executes the same query.
        q.close();
    }
    // The report is given a reference, not ownership; the print keeps the source alive, and its
    // destructor clears the report first.
    print.report.setDataSource(kInvoiceLinesAlias, *print.invoiceLines);
}

void StatementPrints::setLogo(Report& report) const
{
    // With an empty program folder the path below would be relative and be looked up in the
    // current folder.
    if (m_ctx.programyolu.isEmpty()) return;
    const QString logo = QDir(m_ctx.programyolu).filePath(QStringLiteral("RESIMLER/firmalogosu.bmp"));
    // `l` is a separate copy, so the new logo path takes effect only through setLayout() below.
    // `o` points into `l` and must not be used after the move.
    ReportLayout l = report.layout();
    ReportObject* o = l.findObject(QStringLiteral("Logo"));
    // A missing or unreadable logo is passed over.
    if (!o || !QFileInfo(logo).isReadable()) return;
    o->file = QFileInfo(logo).absoluteFilePath();
    report.setLayout(std::move(l));
}

// The company is part of the condition, so a key that belongs to another company finds no row.
StatementList StatementPrints::receiptRow(qint64 kayitno, const QString& company)
{
    return {QStringLiteral("select * from cari_hareket where kayitno = :kayitno and sirketkodu = :sirketkodu"),
            {{QStringLiteral("kayitno"), kayitno}, {QStringLiteral("sirketkodu"), shell::sqlValue(company)}}};
}

std::unique_ptr<StatementPrint> StatementPrints::receipt(qint64 kayitno)
{
    auto print =
        titled(QStringLiteral("dekont1.frf"), receiptRow(kayitno, m_ctx.aktifsirketkodu), kListAlias, kReceiptColumns);
    Dataset& row = *print->rows;
    QString words;
    QString title;
    // If the movement is not found, both texts stay empty and are still written below, so the
    // receipt shows blanks in place of the layout's own texts.
    if (row.first()) {
        const double borc = row.asDouble(QStringLiteral("BORC"));
        const double alacak = row.asDouble(QStringLiteral("ALACAK"));
        // A row without a positive amount has no words and prints an empty text.
        words = receiptWords(borc, alacak, row.asString(QStringLiteral("PARABIRIMI"))).value_or(QString());
        title = receiptTitle(borc, alacak, row.asString(QStringLiteral("ISLEMTURU")),
                             row.asString(QStringLiteral("OZELKOD1")));
    }
    print->report.setObjectText(QStringLiteral("Mm_yaziylatutar"), words);
    print->report.setObjectText(QStringLiteral("Memo3"), title);
    print->report.setObjectText(QStringLiteral("Memo7"),
                                m_ctx.sirketunvani + QStringLiteral(" --  ") + m_ctx.sirketadresi);
    return print;
}

QString StatementPrints::receiptTitle(double borc, double alacak, const QString& islemturu, const QString& ozelkod1)
{
    // Both comparisons are exact, including case. "TAHSİL" cannot be a QLatin1String because İ
    // lies outside Latin-1.
    const bool noteCollection = islemturu == QLatin1String("Senet") && ozelkod1 == QStringLiteral("TAHSİL");
    QString title;
    // The last matching rule decides. Debit 100 alone gives "BORC DEKONTU", and debit 100 with
    // credit 50 gives "ALACAK DEKONTU". A note collection gets its own title whatever the amounts,
    // and any other row without a positive amount gets an empty one.
    if (borc > 0) title = QStringLiteral("BORC DEKONTU");
    if (alacak > 0 && !noteCollection) title = QStringLiteral("ALACAK DEKONTU");
    if (noteCollection) title = QStringLiteral("SENET TAHSİL DEKONTU");
    return title;
}

std::optional<QString> StatementPrints::receiptWords(double borc, double alacak, const QString& currency)
{
    std::optional<double> amount;
    // Credit is tested second and so replaces the debit: 100 and 250 give the words for 250. If
    // neither is above zero, the result is nullopt, not the words for zero.
    if (borc > 0) amount = borc;
    if (alacak > 0) amount = alacak;
    if (!amount) return std::nullopt;
    return shell::AmountInWords::tutariyaziyadonustur(*amount, shell::AmountInWords::Shape::Voucher, currency);
}

bool showStatementPrint(Messages& messages, const std::function<void(StatementPrint&)>& preview,
                        const std::function<std::unique_ptr<StatementPrint>()>& make)
{
    // `make` is handed over uncalled, so that the layout is opened inside showPrint(), where an
    // error can become a message. A print made beforehand would throw in the caller instead.
    return shell::showPrint<StatementPrint>(messages, preview, make);
}

}  // namespace nor::accounts
