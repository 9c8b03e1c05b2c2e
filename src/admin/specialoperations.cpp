/*
 * Applies the rows of a spreadsheet to the database, either closing invoices or writing prices and
 * discounts to stock cards. Both jobs check the chosen column names first, then take their rows
 * from readRows, open a UnitOfWork for each and go on only when the lookup finds exactly one
 * record. An invoice row passes from findInvoices to close, which posts the money row and the
 * account row, and then to the balance calculation before the commit. A row that is passed over
 * counts as read but not as processed, so the summary reports it as the difference.
 */
#include "specialoperations.h"

#include "accountbalance.h"
#include "bankbook.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "invoiceprints.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "stockcardprices.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QLocale>

#include <cmath>

namespace nor::admin {

using shell::sqlValue;

const QString SpecialOperations::kClosingText = QStringLiteral("HESAP KAPAMA");
const QString SpecialOperations::kChooseField = QStringLiteral("ALAN SECIN");

namespace {

// closingKinds offers these texts and closingKind compares against them, so both must go on using
// the same constants: a text changed in one place alone would turn a chosen closing into
// ClosingKind::None.
const QString kCashSpecial = QStringLiteral("Kapalı");
const QString kBankSpecial = QStringLiteral("Banka");
const QString kLedgerOnly = QStringLiteral("C.hareket");

// A sheet cell by 1-based column; a column outside the row (or 0) reads as empty.
QString cell(const QVariantList& row, int column)
{
    if (column < 1 || column > row.size()) return {};
    return SpecialOperations::cellText(row.at(column - 1));
}

// The rows the jobs visit: sheet rows 2 to 3000 whose first cell holds something.
QList<const QVariantList*> readRows(const QList<QVariantList>& sheet)
{
    // The list holds pointers into the caller's sheet, not copies, so the sheet must outlive it
    // and stay unchanged while a job walks the rows.
    QList<const QVariantList*> out;
    // Sheet rows count from 1 and the list from 0, so row 2 is sheet.at(1). A sheet with the
    // heading row alone gives last = 1 and the loop does not run; one with 5000 rows stops after
    // row 3000.
    const int last = std::min<int>(SpecialOperations::kLastRow, static_cast<int>(sheet.size()));
    for (int r = SpecialOperations::kFirstRow; r <= last; ++r) {
        const QVariantList& row = sheet.at(r - 1);
        // Column A decides whether a row is visited, whichever columns the job reads later: a row
        // with an empty first cell is not even counted as read.
        if (!cell(row, 1).isEmpty()) out << &row;
    }
    return out;
}

// A number as a cell holds it: a number cell as it is, a text as the Turkish
// locale writes numbers (or with a decimal point); an empty text is 0.
double number(const QVariant& cellValue, const QString& text)
{
    // Number cells bypass the text parsing, so the locale rules below apply to typed text alone.
    if (cellValue.typeId() == QMetaType::Double || cellValue.typeId() == QMetaType::Int ||
        cellValue.typeId() == QMetaType::LongLong)
        return cellValue.toDouble();
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    // The Turkish reading must come first because a dot groups thousands there: "1.250" gives 1250
    // and "1.234,50" gives 1234.5. A text such as "12.50" does not fit that grouping, so it falls
    // through to the C locale and gives 12.5.
    double v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(text, &ok);
    if (!ok) v = QLocale::c().toDouble(text, &ok);
    if (!ok) throw SpecialOperationError(QStringLiteral("'%1' sayıya çevrilemedi. Geçerli bir sayı giriniz").arg(text));
    return v;
}

// Returns the cell with its type kept, which number needs to tell a number cell from a text. A
// column of 0 or past the row's end gives a null value, whose text is empty and whose number is
// therefore 0.
QVariant cellAt(const QVariantList& row, int column)
{
    if (column < 1 || column > row.size()) return {};
    return row.at(column - 1);
}

}  // namespace

// The FATURA columns a closing needs, read once by findInvoices so that close can fill the bank,
// cash and account rows without another query.
struct SpecialOperations::Invoice {
    qint64 kayitno = 0;
    QString faturano;
    QDate faturatarihi;
    QString carikod;
    QString cariunvan;
    double geneltoplam = 0.0;
    QString aciklama;
    QDate vadetarihi;
    QString ozelkod;
    QString satistemsilcisi;
    QString dovizparabirimi;
    QString faturaturu;
    QString acikkapali;
};

QString SheetRunSummary::message() const
{
    // With 10 rows read and 7 processed, the text reports 10, 7 and 3.
    return QStringLiteral("Excel den Veri İşleme Başarı ile Tamamlandı.Toplam  ") + QString::number(read) +
           QStringLiteral("  Kayıttan ") + QStringLiteral("  ") + QString::number(processed) +
           QStringLiteral("  Tanesi İşlemdi. İşlenmeyen Kayıt Adeti =  ") + QString::number(read - processed);
}

// closeInvoices accepts a match column only if it is in this list, and then writes the name into
// the SQL text, so whatever is added to the list becomes part of a statement.
QStringList SpecialOperations::matchColumns()
{
    // The invoice columns of the invoice window's index list.
    return invoicing::InvoicePrints::groupColumns();
}

QStringList SpecialOperations::closingKinds()
{
    return {kCashSpecial, kBankSpecial, kLedgerOnly};
}

// The comparison is exact, including case. A text that is not one of the three, an empty one
// included, gives None, with which close posts nothing.
ClosingKind SpecialOperations::closingKind(const QString& text)
{
    if (text == kCashSpecial) return ClosingKind::Cash;
    if (text == kBankSpecial) return ClosingKind::Bank;
    if (text == kLedgerOnly) return ClosingKind::LedgerOnly;
    return ClosingKind::None;
}

QStringList SpecialOperations::priceFields()
{
    QStringList out;
    for (const char* side : {"SatisFiyati", "AlisFiyati"})
        for (int i = 1; i <= 5; ++i) out << QLatin1String(side) + QString::number(i);
    return out;
}

QStringList SpecialOperations::discountFields()
{
    return {QStringLiteral("ALISISKONTOORANI"), QStringLiteral("SATISISKONTOORANI")};
}

QString SpecialOperations::cellText(const QVariant& cellValue)
{
    if (cellValue.isNull()) return {};
    if (cellValue.typeId() == QMetaType::Double) {
        const double v = cellValue.toDouble();
        // Sheets hold whole numbers as doubles, so a code 1200.0 must become "1200" to match a
        // stored code. Below 1e15 a double holds whole numbers exactly and the cast loses nothing;
        // larger, fractional and non-finite values take the 15-digit form, which turns 0.1 + 0.2
        // into "0.3".
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(static_cast<qint64>(v));
        return QString::number(v, 'g', 15);
    }
    return cellValue.toString().trimmed();
}

SpecialOperations::SpecialOperations(Database& db, Transaction& tr, QString company, QString user)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_user(std::move(user))
{}

// The condition is appended to the statement as it stands and must contain the parameter :v
// exactly when bound is true. The result is empty, one invoice, or two, where two means "more than
// one".
QList<SpecialOperations::Invoice> SpecialOperations::findInvoices(const QString& condition, const QString& value,
                                                                  bool bound)
{
    // Two rows at most: a row closes an invoice only when exactly one matches.
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 2 KAYITNO, FATURANO, FATURATARIHI, CARIKOD, CARIUNVAN, GENELTOPLAM, "
                             "ACIKLAMA, VADETARIHI, OZELKOD, SATISTEMSILCISI, DOVIZPARABIRIMI, FATURATURU, "
                             "ACIKKAPALI from FATURA where SIRKETKODU = :s") +
              condition);
    q.bind(QStringLiteral("s"), m_company);
    if (bound) q.bind(QStringLiteral("v"), sqlValue(value));
    q.execute();
    QList<Invoice> out;
    while (q.next()) {
        // The values are read by position, so a change to the select list must be carried into
        // these indexes.
        Invoice i;
        i.kayitno = q.value(0).toLongLong();
        i.faturano = q.value(1).toString();
        i.faturatarihi = q.value(2).toDate();
        i.carikod = q.value(3).toString();
        i.cariunvan = q.value(4).toString();
        i.geneltoplam = q.value(5).toDouble();
        i.aciklama = q.value(6).toString();
        i.vadetarihi = q.value(7).toDate();
        i.ozelkod = q.value(8).toString();
        i.satistemsilcisi = q.value(9).toString();
        i.dovizparabirimi = q.value(10).toString();
        i.faturaturu = q.value(11).toString();
        i.acikkapali = q.value(12).toString();
        out << i;
    }
    return out;
}

SheetRunSummary SpecialOperations::closeInvoices(const QList<QVariantList>& sheet, const InvoiceClosingOptions& o)
{
    QString condition;
    if (o.byMatch) {
        // The column name comes from the fixed list only.
        if (!matchColumns().contains(o.matchColumn))
            throw SpecialOperationError(QStringLiteral("Eşleştirilecek alan listeden seçilmedi: ") + o.matchColumn);
        // A column name cannot be a bound parameter, so it goes into the text after the check
        // above, while the cell's value travels as :v. When both choices are set, byMatch wins
        // here and again where the sheet column is picked; the two must agree.
        condition = QStringLiteral(" and ") + o.matchColumn.toUpper() + QStringLiteral(" = ") +
                    shell::wideText(QStringLiteral(":v"));
    } else if (o.byTitle) {
        condition = QStringLiteral(" and CARIUNVAN = ") + shell::wideText(QStringLiteral(":v"));
    }
    // A closing in cash goes into a box the company defined, known before the first row.
    InvoiceClosingOptions options = o;
    // Resolving the box before the loop means a refused box stops the job with no row done. The
    // refusal is rethrown as SpecialOperationError so that callers get the job's own error type
    // with the same message.
    if (o.kind == ClosingKind::Cash) {
        try {
            options.box = cashbank::CashBoxes(m_db, m_tr, m_company).resolve(o.box);
        } catch (const cashbank::MoneyRefusal& e) {
            throw SpecialOperationError(e.message());
        }
    }
    SheetRunSummary summary;
    for (const QVariantList* row : readRows(sheet)) {
        ++summary.read;
        const QString value = cell(*row, o.byMatch ? o.matchSheetColumn : o.titleSheetColumn);
        UnitOfWork unit(m_tr);
        const QList<Invoice> found = findInvoices(condition, value, !condition.isEmpty());
        // No match and several matches are treated alike: nothing has been written at this point,
        // and the unit is left without a commit.
        if (found.size() != 1) continue;
        const Invoice& invoice = found.first();
        // An invoice paid at its own save (in cash, by card or bank) is closed
        // already: closing it again would count its payment twice, and its
        // money rows are the invoice's, not this job's.
        if ((o.kind == ClosingKind::Cash || o.kind == ClosingKind::Bank) &&
            (invoice.acikkapali == invoicing::payment::kKapali || invoicing::paysByBank(invoice.acikkapali)))
            continue;
        close(invoice, options);
        // The balance is calculated after close and inside the same unit, so that it takes in the
        // rows just posted and commits with them. For None and LedgerOnly close returns at once,
        // yet this step still runs and the row counts as processed.
        accounts::AccountBalance(m_db, m_tr).bakiye_hesabi(accounts::AccountRef{m_company, invoice.carikod});
        unit.commit();
        ++summary.processed;
    }
    return summary;
}

void SpecialOperations::close(const Invoice& invoice, const InvoiceClosingOptions& o)
{
    if (o.kind != ClosingKind::Cash && o.kind != ClosingKind::Bank) return;
    // The job's earlier closing of this invoice goes, whichever way it was
    // closed: an invoice is closed once. Only the job's own account rows
    // carry its text; the invoice's other rows stay.
    accounts::LedgerPosting(m_db, m_tr, accounts::PostingContext{m_user})
        .removeNotedRows(m_company, invoicing::kDocumentKind, invoice.kayitno, kClosingText);

    // A sale (and a purchase return, an income invoice) is paid to us; the
    // other kinds are paid by us.
    const bool incoming = invoicing::isInvoiceKind(invoice.faturaturu) &&
                          invoicing::direction(invoice.faturaturu) == invoicing::InvoiceDirection::Incoming;
    // The postings bear the invoice's own date, while today's date goes into degistirmetarihi
    // alone. A missing due date stays an invalid QDateTime.
    const QDateTime day(invoice.faturatarihi, QTime(0, 0));
    const QDateTime due = invoice.vadetarihi.isValid() ? QDateTime(invoice.vadetarihi, QTime(0, 0)) : QDateTime();
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const bool byBank = o.kind == ClosingKind::Bank;
    const QString currency = byBank ? o.bankCurrency : invoice.dovizparabirimi;

    QList<cashbank::BankBookRow> bankRows;
    QList<cashbank::CashBookRow> cashRows;
    if (byBank) {
        cashbank::BankBookRow b;
        b.parabirimi = currency;
        b.evrakno = invoice.faturano;
        b.islemtarihi = day;
        b.bankakodu = o.bankCode;
        b.bankaadi = o.bankName;
        b.carikod = invoice.carikod;
        b.cariunvan = invoice.cariunvan;
        b.islemturu = incoming ? QStringLiteral("Çıkış") : QStringLiteral("Giriş");
        b.islemcinsi = QStringLiteral("Nakit");
        b.giris = incoming ? 0.0 : invoice.geneltoplam;
        b.cikis = incoming ? invoice.geneltoplam : 0.0;
        b.degistirmetarihi = today;
        b.kullanici = m_user;
        b.aciklama = invoice.aciklama;
        b.tutar = invoice.geneltoplam;
        b.vadetarihi = due;
        b.ozelkod1 = invoice.ozelkod;
        b.satistemsilcisi = invoice.satistemsilcisi;
        bankRows << b;
    } else {
        cashbank::CashBookRow c;
        c.kasakodu = o.box.kasakodu;
        c.kasaadi = o.box.kasaadi;
        c.evrakno = invoice.faturano;
        c.carikod = invoice.carikod;
        c.cariunvan = invoice.cariunvan;
        c.islemcinsi = QStringLiteral("Nakit");
        c.islemtarihi = day;
        c.tutar = invoice.geneltoplam;
        c.parabirimi = currency;
        c.islemturu = incoming ? QStringLiteral("Gider") : QStringLiteral("Gelir");
        c.aciklama = invoice.aciklama;
        c.ozelkod1 = invoice.ozelkod;
        c.gelir = incoming ? 0.0 : invoice.geneltoplam;
        c.gider = incoming ? invoice.geneltoplam : 0.0;
        c.kilit = QStringLiteral("H");
        c.kullanici = m_user;
        c.degistirmetarihi = today;
        c.satistemsilcisi = invoice.satistemsilcisi;
        cashRows << c;
    }
    // Every money row linked to the invoice is the job's: an invoice that
    // paid itself never gets here.
    const cashbank::BookLink link{m_company, invoicing::kDocumentKind, invoice.kayitno};
    // Both books are called whichever way the invoice is closed, one of them with an empty list.
    // An invoice closed by bank earlier and in cash now thus has its bank row replaced by nothing,
    // instead of keeping two payments.
    cashbank::BankBook(m_db, m_tr).replaceDocument(link, bankRows);
    cashbank::CashBook(m_db, m_tr).replaceDocument(link, cashRows);

    accounts::PostingRow p;
    p.carikod = invoice.carikod;
    p.cariunvan = invoice.cariunvan;
    p.evrakno = invoice.faturano;
    p.islemtarihi = day;
    p.islemturu = accounts::movementKindText(byBank ? accounts::MovementKind::Havale : accounts::MovementKind::Nakit);
    p.aciklama = invoice.aciklama;
    p.alacak = incoming ? 0.0 : invoice.geneltoplam;
    p.borc = incoming ? invoice.geneltoplam : 0.0;
    // The account row falls back to "TL" when the currency is empty; the bank and cash rows above
    // take the currency as it is.
    p.parabirimi = currency.isEmpty() ? QStringLiteral("TL") : currency;
    p.vadetarihi = due;
    // This text marks the row as the job's own, and the next closing of the same invoice finds it
    // by that mark.
    p.ekaciklama = kClosingText;
    p.ozelkod2 = invoice.ozelkod;
    p.satistemsilcisi = invoice.satistemsilcisi;
    accounts::LedgerPosting(m_db, m_tr, accounts::PostingContext{m_user})
        .insertRow(accounts::DocumentLink{m_company, invoicing::kDocumentKind, invoice.kayitno, {}}, p);
}

SheetRunSummary SpecialOperations::changePrices(const QList<QVariantList>& sheet, const PriceChangeOptions& o)
{
    // Column names come from the fixed lists only.
    if (!o.priceField.isEmpty() && !priceFields().contains(o.priceField))
        throw SpecialOperationError(QStringLiteral("Değiştirilecek fiyat listeden seçilmedi: ") + o.priceField);
    if (!o.discountField.isEmpty() && !discountFields().contains(o.discountField))
        throw SpecialOperationError(QStringLiteral("Değiştirilecek iskonto listeden seçilmedi: ") + o.discountField);
    SheetRunSummary summary;
    for (const QVariantList* row : readRows(sheet)) {
        ++summary.read;
        const QString code = cell(*row, o.codeColumn);
        const QString priceText = cell(*row, o.priceColumn);
        const QString discountText = cell(*row, o.discountColumn);
        // Both cells are converted before the card is looked up and whether or not their field was
        // chosen, so a text that is no number stops the run here, with earlier rows already
        // committed. A column of 0 gives 0.0.
        const double price = number(cellAt(*row, o.priceColumn), priceText);
        const double discount = number(cellAt(*row, o.discountColumn), discountText);

        UnitOfWork unit(m_tr);
        Query find(m_db, m_tr);
        find.prepare(QStringLiteral("select first 2 KAYIT_NO from STOK where SIRKETKODU = :s and STOKNO = ") +
                     shell::wideText(QStringLiteral(":c")));
        find.bind(QStringLiteral("s"), m_company);
        find.bind(QStringLiteral("c"), sqlValue(code));
        find.execute();
        QList<qint64> keys;
        while (find.next()) keys << find.value(0).toLongLong();
        // A code that is unknown, or that two cards of the company share, changes nothing, since
        // it would not be clear which card is meant.
        if (keys.size() != 1) continue;

        // With "Fiyat 0 ise işlem yapma" only an empty or zero price is left out.
        const bool writePrice = !o.priceField.isEmpty() && !(o.skipZeroPrice && price == 0.0);
        // A figure passed as nullopt is one not to be written, which differs from writing 0. With
        // skipZeroPrice on, a price of 0 and a discount of 10 pass only the discount; a discount
        // of 0 is still passed as a value. The row counts as processed even when both are nullopt.
        stock::writeCardFigures(
            m_db, m_tr, m_company, keys.first(), QDate::currentDate(),
            writePrice ? std::optional<stock::CardFigure>(stock::CardFigure{o.priceField, price}) : std::nullopt,
            o.discountField.isEmpty() ? std::nullopt
                                      : std::optional<stock::CardFigure>(stock::CardFigure{o.discountField, discount}));
        unit.commit();
        ++summary.processed;
    }
    return summary;
}

}  // namespace nor::admin
