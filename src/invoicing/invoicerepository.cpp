/*
 * Reads and writes invoices in the tables fatura and faturahareketi, and passes their currency
 * totals on to CurrencyTotalsTable. Two column tables tie database columns to struct fields; the
 * width check, the reading of rows and the storing all go through them. Every statement runs in
 * the transaction handed to the constructor, and nothing here commits or rolls back, so a group of
 * calls holds or fails with the caller's transaction. Lines take their company and key from the
 * header when they are written, so the header must have its key by then. Lookups that find nothing
 * return an empty optional.
 */
#include "invoicerepository.h"

#include "currencytotalstable.h"
#include "database.h"
#include "documentrows.h"
#include "invoicevocabulary.h"
#include "linearithmetic.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace nor::invoicing {
namespace {

using H = InvoiceHeader;
using L = InvoiceLine;

// The header's columns by kind of field: texts with their greatest width, then amounts, then
// KDVORANI in a group of its own, then dates. A column added to InvoiceHeader must be entered here
// too, or header() will not fill it and writeHeader will not be told of it. KAYITNO is left out on
// purpose of the table's users: header() reads it by hand.
const columns::RowColumns<H>& headerColumns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const columns::RowColumns<H> c{
        {
            {"SIRKETKODU", &H::SIRKETKODU, 10},
            {"FATURANO", &H::FATURANO, 15},
            {"FATURANOSERISI", &H::FATURANOSERISI, 5},
            {"FATURATURU", &H::FATURATURU, 30},
            {"FATURADURUMU", &H::FATURADURUMU, 15},
            {"ACIKKAPALI", &H::ACIKKAPALI, 10},
            {"ODEMESEKLI", &H::ODEMESEKLI, 10},
            {"CARIKOD", &H::CARIKOD, 10},
            {"CARIUNVAN", &H::CARIUNVAN, 60},
            {"CARIADRES", &H::CARIADRES, 70},
            {"VDAIRESI", &H::VDAIRESI, 20},
            {"VNO", &H::VNO, 20},
            {"ILI", &H::ILI, 20},
            {"ILCE", &H::ILCE, 20},
            {"SEVKADRESI", &H::SEVKADRESI, 100},
            {"SEVKTURU", &H::SEVKTURU, 20},
            {"IRSALIYEO", &H::IRSALIYEO, 15},
            {"IRSALIYEOLUSTUR", &H::IRSALIYEOLUSTUR, 1},
            {"SIPARISNO", &H::SIPARISNO, 20},
            {"DEPOKODU", &H::DEPOKODU, 10},
            {"SATISTEMSILCISI", &H::SATISTEMSILCISI, 15},
            {"OZELKOD", &H::OZELKOD, 25},
            {"FOZELGRUBU", &H::FOZELGRUBU, 20},
            {"ACIKLAMA", &H::ACIKLAMA, 40},
            {"MUHASEBEKODU", &H::MUHASEBEKODU, 15},
            {"MUHASEBEKODUISK", &H::MUHASEBEKODUISK, 20},
            {"GMFISNO", &H::GMFISNO, 20},
            {"GM", &H::GM, 1},
            {"BANKAKODU", &H::BANKAKODU, 10},
            {"BANKAADI", &H::BANKAADI, 20},
            {"KASAKODU", &H::KASAKODU, 15},
            {"ODEMELERIISLE", &H::ODEMELERIISLE, 1},
            {"TUTARYAZISI", &H::TUTARYAZISI, 60},
            {"FYAZILDI", &H::FYAZILDI, 1},
            {"FATURABARKODU", &H::FATURABARKODU, 30},
            {"FKAPANDIMI", &H::FKAPANDIMI, 1},
            {"EVRAKCINSI", &H::EVRAKCINSI, 5},
            {"KULLANICI", &H::KULLANICI, 10},
            {"KILIT", &H::KILIT, 1},
            {"DOVIZPARABIRIMI", &H::DOVIZPARABIRIMI, 5},
        },
        {
            {"ISKONTOORANI", &H::ISKONTOORANI},
            {"ISKONTO1", &H::ISKONTO1},
            {"ISKONTOTUTARI", &H::ISKONTOTUTARI},
            {"ISKONTO2", &H::ISKONTO2},
            {"NETTUTAR", &H::NETTUTAR},
            {"MALZEMETUTARI", &H::MALZEMETUTARI},
            {"KDVTUTARI", &H::KDVTUTARI},
            {"OTVTUTARI", &H::OTVTUTARI},
            {"TEVKIFATORANI", &H::TEVKIFATORANI},
            {"TEVKIFATTUTARI", &H::TEVKIFATTUTARI},
            {"STOPAJORANI", &H::STOPAJORANI},
            {"STOPAJTUTARI", &H::STOPAJTUTARI},
            {"STOPAJBURUTU", &H::STOPAJBURUTU},
            {"GENELTOPLAM", &H::GENELTOPLAM},
            {"TLTUTARI", &H::TLTUTARI},
            {"DOLARTUTARI", &H::DOLARTUTARI},
            {"EUROTUTARI", &H::EUROTUTARI},
            {"ALISTOPLAMTUTARI", &H::ALISTOPLAMTUTARI},
            {"KARTUTARI", &H::KARTUTARI},
            {"KARORANI", &H::KARORANI},
            {"VADELITUTAR", &H::VADELITUTAR},
            {"VADEGUNFARKI", &H::VADEGUNFARKI},
            {"VADETUTARFARKI", &H::VADETUTARFARKI},
            {"FATURAAGIRLIGI", &H::FATURAAGIRLIGI},
            {"BANKATUTARI", &H::BANKATUTARI},
            {"TOPLAMODEME", &H::TOPLAMODEME},
            {"KKKESINTISI", &H::KKKESINTISI},
            {"TAKSITADETI", &H::TAKSITADETI},
            {"DOVIZLITURAR", &H::DOVIZLITURAR},
            {"NAKITTUTAR", &H::NAKITTUTAR},
            {"ISTENENKARORANI", &H::ISTENENKARORANI},
            {"ISTENENISKONTOORANI", &H::ISTENENISKONTOORANI},
            {"EVRAKKAYITNO", &H::EVRAKKAYITNO},
            {"USDKURU", &H::USDKURU},
            {"EUROKURU", &H::EUROKURU},
        },
        {{"KDVORANI", &H::KDVORANI}},
        {
            {"FATURATARIHI", &H::FATURATARIHI},
            {"IRSALIYETARIHI", &H::IRSALIYETARIHI},
            {"VADETARIHI", &H::VADETARIHI},
            {"ALIMVADETARIHI", &H::ALIMVADETARIHI},
            {"DEGISTIRMETARIHI", &H::DEGISTIRMETARIHI},
        },
    };
    return c;
}

// The same arrangement for a line, with the third group empty: here KDVORANI stands among the
// amounts, unlike in the header. FATURAKAYITNO, the link to the header, is also an amount and so a
// double. The line's own KAYITNO is not listed, and lines() reads it separately.
const columns::RowColumns<L>& lineColumns()
{
    static const columns::RowColumns<L> c{
        {
            {"SIRKETKODU", &L::SIRKETKODU, 10},
            {"FATURANO", &L::FATURANO, 15},
            {"FATURATURU", &L::FATURATURU, 30},
            {"CARIKOD", &L::CARIKOD, 10},
            {"CARIUNVAN", &L::CARIUNVAN, 60},
            {"STOKKODU", &L::STOKKODU, 25},
            {"STOKADI", &L::STOKADI, 50},
            {"STOKTURU", &L::STOKTURU, 25},
            {"BARKODKODU", &L::BARKODKODU, 20},
            {"MARKA", &L::MARKA, 20},
            {"MODEL", &L::MODEL, 20},
            {"RENK", &L::RENK, 15},
            {"URETICI", &L::URETICI, 25},
            {"GRUPKODU", &L::GRUPKODU, 20},
            {"BIRIM", &L::BIRIM, 10},
            {"IKINCIBIRIM", &L::IKINCIBIRIM, 5},
            {"PARABIRIMI", &L::PARABIRIMI, 5},
            {"OZELALAN", &L::OZELALAN, kOzelAlanWidth},
            {"DEPOKODU", &L::DEPOKODU, 10},
            {"SIPARISNO", &L::SIPARISNO, 15},
            {"SATISTEMSILCISI", &L::SATISTEMSILCISI, 15},
            {"ILI", &L::ILI, 20},
            {"ILCE", &L::ILCE, 20},
            {"MUHASEBEKODU", &L::MUHASEBEKODU, 15},
            {"MUHASEBEKODUKDV", &L::MUHASEBEKODUKDV, 20},
            {"MUHASEBEKODUSTOK", &L::MUHASEBEKODUSTOK, 20},
            {"KULLANICI", &L::KULLANICI, 10},
        },
        {
            {"FATURAKAYITNO", &L::FATURAKAYITNO},
            {"MIKTAR", &L::MIKTAR},
            {"MIKTAR2", &L::MIKTAR2},
            {"BIRIMCARPANI", &L::BIRIMCARPANI},
            {"TUTAR", &L::TUTAR},
            {"DOVIZKURU", &L::DOVIZKURU},
            {"BIRIMFIYATI", &L::BIRIMFIYATI},
            {"BURUTTUTAR", &L::BURUTTUTAR},
            {"ISKONTOORANI", &L::ISKONTOORANI},
            {"ISKONTOTUTARI", &L::ISKONTOTUTARI},
            {"ISKONTOORANI2", &L::ISKONTOORANI2},
            {"ISKONTOTUTARI2", &L::ISKONTOTUTARI2},
            {"NETTUTAR", &L::NETTUTAR},
            {"OTV", &L::OTV},
            {"OTVTUTARI", &L::OTVTUTARI},
            {"KDVORANI", &L::KDVORANI},
            {"KDVTUTARI", &L::KDVTUTARI},
            {"TOPLAMTUTAR", &L::TOPLAMTUTAR},
            {"DOVIZLITUTAR", &L::DOVIZLITUTAR},
            {"OZELCARPAN1", &L::OZELCARPAN1},
            {"OZELCARPAN2", &L::OZELCARPAN2},
            {"OZELCARPAN3", &L::OZELCARPAN3},
            {"OZELTOPLAM", &L::OZELTOPLAM},
            {"BIRIMAGIRLIK", &L::BIRIMAGIRLIK},
            {"ALISBIRIMFIYATI", &L::ALISBIRIMFIYATI},
            {"ALISDOVIZKURU", &L::ALISDOVIZKURU},
            {"ALISISKONTOOARANI", &L::ALISISKONTOOARANI},
            {"ALISTOPLAMTUTARI", &L::ALISTOPLAMTUTARI},
            {"KARTUTARI", &L::KARTUTARI},
            {"KARORANI", &L::KARORANI},
            {"SATISVADEGUN", &L::SATISVADEGUN},
            {"ALISVADEGUN", &L::ALISVADEGUN},
            {"VADEGUNFARKI", &L::VADEGUNFARKI},
            {"GUNVADEORANI", &L::GUNVADEORANI},
            {"VADELITUTAR", &L::VADELITUTAR},
        },
        {},
        {
            {"FATURATARIHI", &L::FATURATARIHI},
            {"VADETARIHI", &L::VADETARIHI},
            {"ALIMVADETARIHI", &L::ALIMVADETARIHI},
            {"DEGISTIRMETARIHI", &L::DEGISTIRMETARIHI},
        },
    };
    return c;
}

// Every read and delete of an invoice's rows goes by its key and company.
const QString kHeaderCondition = QStringLiteral("KAYITNO = :KAYITNO and SIRKETKODU = :SIRKETKODU");
// The placeholder names must match those in bindLines, which fills them for both the read and the
// delete of lines.
const QString kLinesCondition = QStringLiteral("faturakayitno = :faturakayitno and sirketkodu = :sirketkodu");
// Company codes in the conditions of this file are bound through this one conversion, so that each
// statement compares them in the same form.
QVariant company(const QString& text)
{
    return shell::sqlValue(text);
}

// The key is bound as a double because FATURAKAYITNO is a double in the line as well; whole
// numbers stay exact in a double up to 2^53.
void bindLines(Query& q, const QString& sirketkodu, qint64 key)
{
    q.bind(QStringLiteral("faturakayitno"), static_cast<double>(key));
    q.bind(QStringLiteral("sirketkodu"), company(sirketkodu));
}

}  // namespace

// The header table comes first and the line table second.
QList<columns::ColumnList> InvoiceRepository::columnWidths()
{
    return {headerColumns().widths(QStringLiteral("FATURA")), lineColumns().widths(QStringLiteral("FATURAHAREKETI"))};
}

// Header problems come before those of the lines, which follow in list order. The prefix counts
// from 1, so a problem in the line at index 0 begins with "Satır 1: ". An invoice without lines
// yields the header's problems alone.
QStringList InvoiceRepository::limitProblems(const InvoiceDocument& invoice)
{
    QStringList out = headerColumns().limitProblems(invoice.header);
    for (qsizetype i = 0; i < invoice.lines.size(); ++i)
        out << lineColumns().limitProblems(invoice.lines.at(i), QStringLiteral("Satır %1: ").arg(i + 1));
    return out;
}

// Works on the caller's own line, by the same column table that limitProblems checks against.
void InvoiceRepository::fitLineTexts(InvoiceLine& line)
{
    lineColumns().fitTexts(line);
}

InvoiceRepository::InvoiceRepository(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Finds the invoice by the document it came from: company, kind of document and that document's
// key. When several match, the lowest invoice key wins. The status is not part of the condition,
// so an invoice cancelled by cancelMadeFrom is still found.
std::optional<qint64> InvoiceRepository::madeFrom(const QString& sirketkodu, const QString& evrakcinsi,
                                                  qint64 evrakkayitno)
{
    // Ordered by an expression: ordered by the column, the optimiser walks the
    // company's invoices in key order through (company, key) until one
    // matches, a read of every invoice when none does; so the document's own
    // index finds the few candidates and they are sorted.
    const QVariant key = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select first 1 kayitno from fatura where sirketkodu = "
                                                      ":sirketkodu and evrakkayitno = :evrakkayitno and "
                                                      "evrakcinsi = :evrakcinsi order by kayitno + 0"),
                                       {{QStringLiteral("sirketkodu"), company(sirketkodu)},
                                        {QStringLiteral("evrakkayitno"), static_cast<double>(evrakkayitno)},
                                        {QStringLiteral("evrakcinsi"), evrakcinsi}});
    // A null value means that no row matched.
    if (key.isNull()) return std::nullopt;
    return key.toLongLong();
}

// Changes every invoice made from the document, not just the one madeFrom would return. The rows
// and their lines stay; only the status, the change date and the user are set. The result is the
// one Query::exec gives.
qint64 InvoiceRepository::cancelMadeFrom(const QString& sirketkodu, const QString& evrakcinsi, qint64 evrakkayitno,
                                         const QDateTime& day, const QString& user)
{
    return Query::exec(
        m_db, m_tr,
        QStringLiteral("update fatura set faturadurumu = :durum, degistirmetarihi = :today, kullanici = :user "
                       "where sirketkodu = :sirketkodu and evrakkayitno = :evrakkayitno and evrakcinsi = :kind"),
        {{QStringLiteral("durum"), status::kIptal},
         {QStringLiteral("today"), day},
         {QStringLiteral("user"), user},
         {QStringLiteral("evrakkayitno"), static_cast<double>(evrakkayitno)},
         {QStringLiteral("sirketkodu"), company(sirketkodu)},
         {QStringLiteral("kind"), evrakcinsi}});
}

// The company is checked along with the key, so a key that belongs to another company gives
// nullopt, just as an unknown key does.
std::optional<InvoiceHeader> InvoiceRepository::header(const QString& sirketkodu, qint64 key)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from fatura where ") + kHeaderCondition);
    q.bind(QStringLiteral("KAYITNO"), key);
    q.bind(QStringLiteral("SIRKETKODU"), company(sirketkodu));
    q.execute();
    if (!q.next()) return std::nullopt;
    InvoiceHeader h;
    // The key is not in headerColumns(), so without this line a later write of the header or its
    // lines would not know its row.
    h.KAYITNO = q.value(QStringLiteral("KAYITNO")).toLongLong();
    headerColumns().read(q, h);
    // An empty rate counts as 1, the value the posting stores for it; a stored 0 stays 0.
    if (q.value(QStringLiteral("USDKURU")).isNull()) h.USDKURU = 1.0;
    if (q.value(QStringLiteral("EUROKURU")).isNull()) h.EUROKURU = 1.0;
    return h;
}

// Finds the newest invoice with the number, that is, the one with the highest key. A blank account
// means any account: "  " is trimmed to nothing and the condition on carikod is dropped.
std::optional<qint64> InvoiceRepository::keyOfNumber(const QString& sirketkodu, const QString& number,
                                                     const QString& account)
{
    const QString code = account.trimmed();
    QVariantHash params{{QStringLiteral("sirketkodu"), company(sirketkodu)},
                        {QStringLiteral("faturano"), number.trimmed()}};
    // The parameter is added under the same test that adds ":carikod" to the statement below; the
    // two must stay in step, or a value and its placeholder no longer match.
    if (!code.isEmpty()) params.insert(QStringLiteral("carikod"), code);
    const QVariant key = Query::scalar(
        m_db, m_tr,
        QStringLiteral("select first 1 kayitno from fatura where sirketkodu = :sirketkodu and faturano = :faturano") +
            (code.isEmpty() ? QString() : QStringLiteral(" and carikod = :carikod")) +
            QStringLiteral(" order by kayitno + 0 desc"),  // the number's index, as keyOf
        params);
    if (key.isNull()) return std::nullopt;
    return key.toLongLong();
}

// Stricter than keyOfNumber: the day and the account always count, neither text is trimmed, and
// among several matches the lowest key is taken, not the highest.
std::optional<qint64> InvoiceRepository::keyOf(const QString& sirketkodu, const QString& number, const QDate& day,
                                               const QString& account)
{
    // The day is a half-open range, so an invoice with a time of day is found too: for 15 March it
    // runs from 15 March 00:00 up to, but not including, 16 March 00:00.
    const QVariant key = Query::scalar(
        m_db, m_tr,
        QStringLiteral("select first 1 kayitno from fatura where sirketkodu = :sirketkodu and faturano = :faturano "
                       "and faturatarihi >= :gun and faturatarihi < :ertesi and carikod = :carikod order by "
                       "kayitno + 0"),  // as madeFrom: the number's index, not a walk in key order
        {{QStringLiteral("sirketkodu"), company(sirketkodu)},
         {QStringLiteral("faturano"), number},
         {QStringLiteral("gun"), QDateTime(day, QTime(0, 0))},
         {QStringLiteral("ertesi"), QDateTime(day.addDays(1), QTime(0, 0))},
         {QStringLiteral("carikod"), account}});
    if (key.isNull()) return std::nullopt;
    return key.toLongLong();
}

// Lines come in the order of their keys; an invoice without lines gives an empty list.
QList<InvoiceLine> InvoiceRepository::lines(const QString& sirketkodu, qint64 key)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from faturahareketi where ") + kLinesCondition +
              QStringLiteral(" order by kayitno"));
    bindLines(q, sirketkodu, key);
    q.execute();
    QList<InvoiceLine> out;
    while (q.next()) {
        InvoiceLine l;
        l.KAYITNO = q.value(QStringLiteral("KAYITNO")).toLongLong();
        lineColumns().read(q, l);
        out << l;
    }
    return out;
}

// The header decides whether the invoice exists, so the lines are not queried when it is missing.
// Currency totals are not part of the result and are read through currencyTotals.
std::optional<InvoiceDocument> InvoiceRepository::document(const QString& sirketkodu, qint64 key)
{
    std::optional<InvoiceHeader> h = header(sirketkodu, key);
    if (!h) return std::nullopt;
    return InvoiceDocument{*h, lines(sirketkodu, key)};
}

// kDocumentKind goes with the key here and in the write and the delete below; all three must use
// the same kind to reach the same totals.
QList<CurrencyTotals> InvoiceRepository::currencyTotals(const QString& sirketkodu, qint64 key)
{
    return CurrencyTotalsTable(m_db, m_tr).read(sirketkodu, kDocumentKind, key);
}

// Draws from the generator that writeHeader and writeHeaderOver also name, so keys taken in
// advance and keys given on storing come from one sequence.
qint64 InvoiceRepository::newKey()
{
    return m_db.genId(m_tr, QStringLiteral("AUTOINCFATURA"));
}

// Comes before writeLines unless the header already has its key, since the lines copy h.KAYITNO.
void InvoiceRepository::writeHeader(InvoiceHeader& h)
{
    columns::storeHeader(m_db, m_tr, QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"), headerColumns(), h);
}

namespace {

// Makes the lines belong to the header: with KAYITNO 120 each line gets FATURAKAYITNO 120.0 and
// the header's company, the two values lines() later searches by. Whatever the lines held in those
// fields is overwritten, in the caller's list itself.
void linkLines(const InvoiceHeader& h, QList<InvoiceLine>& lines)
{
    for (InvoiceLine& l : lines) {
        l.SIRKETKODU = h.SIRKETKODU;
        l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
        // Rounding here covers both ways of writing lines, and the caller's list ends up with the
        // same amounts that are handed on for storing.
        roundAmounts(l);
    }
}

}  // namespace

// Hands over the header as it stood beside the new one; the stored header is not changed.
void InvoiceRepository::writeHeaderOver(InvoiceHeader& h, const InvoiceHeader& stored)
{
    columns::storeHeaderOver(m_db, m_tr, QStringLiteral("FATURA"), QStringLiteral("AUTOINCFATURA"), headerColumns(), h,
                             stored);
}

// Linking must come first, so that the lines already carry the header's key and company when they
// are stored.
void InvoiceRepository::writeLines(const InvoiceHeader& h, QList<InvoiceLine>& lines)
{
    linkLines(h, lines);
    columns::storeLines(m_db, m_tr, QStringLiteral("FATURAHAREKETI"), QStringLiteral("AUTOINCFATURAHAREKETI"),
                        QStringLiteral("faturakayitno"), lineColumns(), h.SIRKETKODU, h.KAYITNO, lines);
}

// Links and rounds only the new lines. The stored list is passed on as changeable, so a caller
// should not count on finding it as it was.
void InvoiceRepository::writeLinesOver(const InvoiceHeader& h, QList<InvoiceLine>& lines, QList<InvoiceLine>& stored)
{
    linkLines(h, lines);
    columns::storeLinesOver(m_db, m_tr, QStringLiteral("FATURAHAREKETI"), QStringLiteral("AUTOINCFATURAHAREKETI"),
                            QStringLiteral("faturakayitno"), lineColumns(), h.SIRKETKODU, h.KAYITNO, lines, stored);
}

// Removes the line rows alone. Removing a whole invoice also takes deleteCurrencyTotals and
// deleteHeader, each its own call in the caller's transaction.
void InvoiceRepository::deleteLines(const QString& sirketkodu, qint64 key)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("delete from faturahareketi where ") + kLinesCondition);
    bindLines(q, sirketkodu, key);
    q.execute();
}

void InvoiceRepository::deleteHeader(const QString& sirketkodu, qint64 key)
{
    Query::exec(m_db, m_tr, QStringLiteral("delete from fatura where ") + kHeaderCondition,
                {{QStringLiteral("KAYITNO"), key}, {QStringLiteral("SIRKETKODU"), company(sirketkodu)}});
}

// Sets the amount in words and the printed mark only; the change date and user stay as they are,
// unlike in cancelMadeFrom. The 60 is the width that headerColumns() gives TUTARYAZISI and must
// follow it.
void InvoiceRepository::markPrinted(const QString& sirketkodu, qint64 key, const QString& words)
{
    Query::exec(
        m_db, m_tr,
        QStringLiteral("update fatura set tutaryazisi = :TUTARYAZISI, fyazildi = 'E' where ") + kHeaderCondition,
        {{QStringLiteral("TUTARYAZISI"), shell::sqlValue(words, 60)},
         {QStringLiteral("KAYITNO"), key},
         {QStringLiteral("SIRKETKODU"), company(sirketkodu)}});
}

// Locks the company's invoices that are not locked yet and returns how many there were. With KILIT
// values 'E', 'H' and null the result is 2, and a second call in the same transaction gives 0.
qint64 InvoiceRepository::lockAll(const QString& sirketkodu)
{
    // An empty KILIT counts as 'H'. Without the coalesce, comparing null with 'E' would be neither
    // true nor false, and such invoices would be skipped. The update below repeats this condition,
    // so a change to one must be made to the other.
    const QString unlocked = QStringLiteral(" from fatura where sirketkodu = :s and coalesce(kilit, 'H') <> 'E'");
    const QVariantHash params{{QStringLiteral("s"), company(sirketkodu)}};
    // Counted before the update, because afterwards no row meets the condition any more.
    const qint64 count = Query::scalar(m_db, m_tr, QStringLiteral("select count(*)") + unlocked, params).toLongLong();
    Query::exec(m_db, m_tr,
                QStringLiteral("update fatura set kilit = 'E' where sirketkodu = :s and coalesce(kilit, 'H') <> 'E'"),
                params);
    return count;
}

// The header's key must be known by now, as the totals are filed under it.
void InvoiceRepository::writeCurrencyTotals(const QString& sirketkodu, qint64 key, const QList<CurrencyTotals>& totals)
{
    CurrencyTotalsTable(m_db, m_tr).write(sirketkodu, kDocumentKind, key, totals);
}

void InvoiceRepository::deleteCurrencyTotals(const QString& sirketkodu, qint64 key)
{
    CurrencyTotalsTable(m_db, m_tr).remove(sirketkodu, kDocumentKind, key);
}

// Gives the number of the invoice with the highest key, not the highest number: if key 7 has "A9"
// and key 8 has "A2", the answer is "A2". A company without invoices gives an empty string.
// Ordering by the bare column suits this query, unlike madeFrom, since the first row in key order
// is already the answer.
QString InvoiceRepository::lastNumber(const QString& sirketkodu)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select first 1 faturano from fatura where sirketkodu = :sirketkodu "
                                        "order by kayitno desc"),
                         {{QStringLiteral("sirketkodu"), company(sirketkodu)}})
        .toString();
}

}  // namespace nor::invoicing
