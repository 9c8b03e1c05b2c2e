/*
 * Loads, stores and deletes orders, one header row in SIPARIS and its line rows in
 * SIPARISHAREKETI, through two tables that tie each database column to a struct field. The shared
 * column helpers do the reading and writing from those tables, so a field reaches the database
 * only when it is listed there. A line finds its order by SIPARISKAYITNO together with the
 * company, which is why a new header has to be stored, and so have its key, before its lines are.
 * The instance methods work in the one transaction given to the constructor; the column tables,
 * the limit check and the list source are static and need no database.
 */
#include "orderrepository.h"

#include "database.h"
#include "documentarithmetic.h"
#include "documentrows.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {
namespace {

using H = OrderHeader;
using L = OrderLine;

// The company stands beside the key in each condition, so a key that belongs to another company
// matches no row. The parameter names must agree with the ones bound in remove().
const QString kHeaderCondition = QStringLiteral("kayitno = :kayitno and sirketkodu = :sirketkodu");
// SIPARISKAYITNO is held as a number with a decimal type in OrderLine, so the key is bound to this
// condition as a double, unlike the header's own KAYITNO, which is bound as an integer.
const QString kLinesCondition = QStringLiteral("sipariskayitno = :sipariskayitno and sirketkodu = :sirketkodu");

}  // namespace

// Each text entry gives the column, the field and the greatest length; the numbers and dates have
// no length. KAYITNO is not in the table because the key is handed to the helpers separately. A
// new header field must be added here, or it is neither loaded nor stored.
const columns::RowColumns<H>& OrderRepository::headerColumns()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers that hold it.
    static const columns::RowColumns<H> c{
        {
            {"SIRKETKODU", &H::SIRKETKODU, 10},
            {"SIPARISNO", &H::SIPARISNO, 15},
            {"SIPARISTURU", &H::SIPARISTURU, 40},
            {"SIPARISDURUMU", &H::SIPARISDURUMU, 15},
            {"IRSALIYEO", &H::IRSALIYEO, 15},
            {"FATURANO", &H::FATURANO, 15},
            {"CARIKOD", &H::CARIKOD, 10},
            {"CARIUNVAN", &H::CARIUNVAN, 60},
            {"CARIADRES", &H::CARIADRES, 70},
            {"VDAIRESI", &H::VDAIRESI, 20},
            {"VNO", &H::VNO, 20},
            {"ILI", &H::ILI, 20},
            {"ILCE", &H::ILCE, 20},
            {"SEVKADRESI", &H::SEVKADRESI, 100},
            {"ACIKLAMA", &H::ACIKLAMA, 40},
            {"OZELKOD", &H::OZELKOD, 20},
            {"ACIKLAMA1", &H::ACIKLAMA1, 60},
            {"ACIKLAMA2", &H::ACIKLAMA2, 60},
            {"ACIKLAMA3", &H::ACIKLAMA3, 60},
            {"ACIKLAMA4", &H::ACIKLAMA4, 60},
            {"ACIKLAMA5", &H::ACIKLAMA5, 60},
            {"KONU", &H::KONU, 50},
            {"BASLIK", &H::BASLIK, 20},
            {"FIRMAYETKILISI", &H::FIRMAYETKILISI, 25},
            {"FIRMATEL", &H::FIRMATEL, 15},
            {"FIRMAFAX", &H::FIRMAFAX, 15},
            {"FIRMEMAIL", &H::FIRMEMAIL, 50},
            {"SONUC", &H::SONUC, 10},
            {"DOVIZPARABIRIMI", &H::DOVIZPARABIRIMI, 5},
            {"SATISTEMSILCISI", &H::SATISTEMSILCISI, 15},
            {"SOZELGRUBU", &H::SOZELGRUBU, 20},
            {"ODEMESEKLI", &H::ODEMESEKLI, 10},
            {"DEPOKODU", &H::DEPOKODU, 10},
            {"KILIT", &H::KILIT, 1},
            {"EVRAKCINSI", &H::EVRAKCINSI, 5},
            {"ONAY", &H::ONAY, 1},
            {"ONAYVEREN", &H::ONAYVEREN, 20},
            {"EKACIKLAMA", &H::EKACIKLAMA, 255},
            {"SEVKSEKLI", &H::SEVKSEKLI, 20},
            {"OLMAMASEBEBI", &H::OLMAMASEBEBI, 30},
            {"UYARIVARMI", &H::UYARIVARMI, 1},
            {"MUHASEBEKODUISK", &H::MUHASEBEKODUISK, 20},
            {"GMFISNO", &H::GMFISNO, 20},
            {"GM", &H::GM, 1},
            {"KULLANICI", &H::KULLANICI, 10},
        },
        {
            {"ISKONTOORANI", &H::ISKONTOORANI},
            {"ISKONTO1", &H::ISKONTO1},
            {"ISKONTOTUTARI", &H::ISKONTOTUTARI},
            {"ISKONTO2", &H::ISKONTO2},
            {"MALZEMETUTARI", &H::MALZEMETUTARI},
            {"KDVORANI", &H::KDVORANI},
            {"KDVTUTARI", &H::KDVTUTARI},
            {"GENELTOPLAM", &H::GENELTOPLAM},
            {"ALISTOPLAMTUTARI", &H::ALISTOPLAMTUTARI},
            {"KARTUTARI", &H::KARTUTARI},
            {"KARORANI", &H::KARORANI},
            {"ISTENENKARORANI", &H::ISTENENKARORANI},
            {"ISTENENISKONTOORANI", &H::ISTENENISKONTOORANI},
            {"DOVIZLITURAR", &H::DOVIZLITURAR},
            {"VADELITUTAR", &H::VADELITUTAR},
            {"VADEGUNFARKI", &H::VADEGUNFARKI},
            {"VADETUTARFARKI", &H::VADETUTARFARKI},
            {"EVRAKKAYITNO", &H::EVRAKKAYITNO},
            {"USDKURU", &H::USDKURU},
            {"EUROKURU", &H::EUROKURU},
        },
        {},
        {
            {"SIPARISTARIHI", &H::SIPARISTARIHI},
            {"IRSALIYETARIHI", &H::IRSALIYETARIHI},
            {"FATURATARIHI", &H::FATURATARIHI},
            {"VADETARIHI", &H::VADETARIHI},
            {"ALIMVADETARIHI", &H::ALIMVADETARIHI},
            {"TEMINTARIHI", &H::TEMINTARIHI},
            {"SEVKTARIHI", &H::SEVKTARIHI},
            {"ONAYTARIHI", &H::ONAYTARIHI},
            {"UYARITARIHI", &H::UYARITARIHI},
            {"DEGISTIRMETARIHI", &H::DEGISTIRMETARIHI},
        },
    };
    return c;
}

// Collects every problem instead of stopping at the first, so the user can correct the whole order
// in one go. An empty list means that the order fits its columns. It only reads the order, and
// nothing in the write methods calls it, so the caller has to ask before storing.
QStringList OrderRepository::limitProblems(const Order& order)
{
    QStringList out = headerColumns().limitProblems(order.header);
    // The index starts at 0 but the user counts from 1: the line at index 1 is reported with the
    // prefix "Satır 2: ".
    for (qsizetype i = 0; i < order.lines.size(); ++i)
        out << lineColumns().limitProblems(order.lines.at(i), QStringLiteral("Satır %1: ").arg(i + 1));
    return out;
}

// Differs from the header's table in some widths for the same name: SIPARISTURU holds 30
// characters here and 40 in the header, so a text copied from header to line must fit the smaller
// one. SIPARISKAYITNO is listed as an ordinary number, so the link to the order is written with
// the other columns and must be filled in before a line is stored.
const columns::RowColumns<L>& OrderRepository::lineColumns()
{
    static const columns::RowColumns<L> c{
        {
            {"SIRKETKODU", &L::SIRKETKODU, 10},
            {"SIPARISNO", &L::SIPARISNO, 15},
            {"SIPARISTURU", &L::SIPARISTURU, 30},
            {"CARIKOD", &L::CARIKOD, 10},
            {"CARIUNVAN", &L::CARIUNVAN, 60},
            {"STOKKODU", &L::STOKKODU, 25},
            {"STOKADI", &L::STOKADI, 50},
            {"MARKA", &L::MARKA, 20},
            {"BIRIM", &L::BIRIM, 10},
            {"IKINCIBIRIM", &L::IKINCIBIRIM, 5},
            {"PARABIRIMI", &L::PARABIRIMI, 5},
            {"SONUC", &L::SONUC, 10},
            {"GRUPKODU", &L::GRUPKODU, 20},
            {"URETICI", &L::URETICI, 25},
            {"BARKODKODU", &L::BARKODKODU, 20},
            {"RENK", &L::RENK, 15},
            {"MODEL", &L::MODEL, 20},
            {"STOKTURU", &L::STOKTURU, 25},
            {"OZELALAN", &L::OZELALAN, kOzelAlanWidth},
            {"DEPOKODU", &L::DEPOKODU, 10},
            {"MUHASEBEKODU", &L::MUHASEBEKODU, 15},
            {"MUHASEBEKODUKDV", &L::MUHASEBEKODUKDV, 20},
            {"MUHASEBEKODUSTOK", &L::MUHASEBEKODUSTOK, 20},
            {"ILI", &L::ILI, 20},
            {"ILCE", &L::ILCE, 20},
            {"SATISTEMSILCISI", &L::SATISTEMSILCISI, 15},
            {"KULLANICI", &L::KULLANICI, 10},
        },
        {
            {"SIPARISKAYITNO", &L::SIPARISKAYITNO},
            {"MIKTAR", &L::MIKTAR},
            {"MIKTAR2", &L::MIKTAR2},
            {"TESLIMMIKTARI", &L::TESLIMMIKTARI},
            {"KALANMIKTAR", &L::KALANMIKTAR},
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
            {"KDVORANI", &L::KDVORANI},
            {"KDVTUTARI", &L::KDVTUTARI},
            {"TOPLAMTUTAR", &L::TOPLAMTUTAR},
            {"DOVIZLITUTAR", &L::DOVIZLITUTAR},
            {"OTV", &L::OTV},
            {"BIRIMAGIRLIK", &L::BIRIMAGIRLIK},
            {"OZELCARPAN1", &L::OZELCARPAN1},
            {"OZELCARPAN2", &L::OZELCARPAN2},
            {"OZELCARPAN3", &L::OZELCARPAN3},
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
            {"SIPARISTARIHI", &L::SIPARISTARIHI},
            {"TESLIMTARIHI", &L::TESLIMTARIHI},
            {"TEMINTARIHI", &L::TEMINTARIHI},
            {"VADETARIHI", &L::VADETARIHI},
            {"ALIMVADETARIHI", &L::ALIMVADETARIHI},
            {"DEGISTIRMETARIHI", &L::DEGISTIRMETARIHI},
        },
    };
    return c;
}

// Takes the widths from the same two tables that drive loading and storing, so a width changed
// there changes here too. The names given must be those of the real tables, as they label the
// lists.
QList<columns::ColumnList> OrderRepository::columnWidths()
{
    return {headerColumns().widths(QStringLiteral("SIPARIS")), lineColumns().widths(QStringLiteral("SIPARISHAREKETI"))};
}

// Keeps references only: the database and the transaction must outlive the repository.
OrderRepository::OrderRepository(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Gives no value when the company has no order with this key, which document() relies on to tell a
// missing order from one without lines.
std::optional<OrderHeader> OrderRepository::header(const QString& company, qint64 key)
{
    return columns::loadHeader(m_db, m_tr, QStringLiteral("SIPARIS"), headerColumns(), company, key);
}

// Names the linking column explicitly, because the lines are searched by their order's key and not
// by their own.
QList<OrderLine> OrderRepository::lines(const QString& company, qint64 key)
{
    return columns::loadLines(m_db, m_tr, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("sipariskayitno"),
                              lineColumns(), company, key);
}

// Reads the header first and stops there when it is missing, so the lines are not queried for
// nothing. An order that exists without lines comes back with an empty list, not as none.
std::optional<Order> OrderRepository::document(const QString& company, qint64 key)
{
    std::optional<OrderHeader> h = header(company, key);
    if (!h) return std::nullopt;
    return Order{*h, lines(company, key)};
}

// Takes the header by reference because a new one receives its key here, drawn from
// AUTOINCSIPARIS. Call it before writeLines(), which copies that key into the lines.
void OrderRepository::writeHeader(OrderHeader& h)
{
    columns::storeHeader(m_db, m_tr, QStringLiteral("SIPARIS"), QStringLiteral("AUTOINCSIPARIS"), headerColumns(), h);
}

// Changes the caller's lines as well as the stored ones: after the call they carry the order's
// company and key and rounded amounts. The header must already have its key.
void OrderRepository::writeLines(const OrderHeader& h, QList<OrderLine>& lines)
{
    for (OrderLine& l : lines) {
        // Overwrites whatever the line held, so lines copied from another order or company end up
        // under this one.
        l.SIRKETKODU = h.SIRKETKODU;
        // The field is a double; whole numbers up to 2^53 pass through it unchanged, so the key
        // compares equal afterwards.
        l.SIPARISKAYITNO = static_cast<double>(h.KAYITNO);
        // Rounding comes before the store, so the amounts in memory and in the table agree.
        roundAmounts(l);
    }
    columns::storeLines(m_db, m_tr, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("AUTOINCSIPARISHAREKETI"),
                        QStringLiteral("sipariskayitno"), lineColumns(), h.SIRKETKODU, h.KAYITNO, lines);
}

// Stores a single row through the header helper, which works with any row type that has a column
// table. Unlike writeLines() it does not set the company or SIPARISKAYITNO, so the line must
// already carry both, or it would be rewritten without its link to the order.
void OrderRepository::writeLine(OrderLine& l)
{
    roundAmounts(l);
    columns::storeHeader(m_db, m_tr, QStringLiteral("SIPARISHAREKETI"), QStringLiteral("AUTOINCSIPARISHAREKETI"),
                         lineColumns(), l);
}

// Asks for line key, order key and company together, so a line key from another order deletes
// nothing. The header's totals are left as they are; a caller that needs them to follow has to
// recalculate and store the header.
void OrderRepository::removeLine(const QString& company, qint64 orderKey, qint64 lineKey)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from siparishareketi where kayitno = :key and sipariskayitno = :list and "
                               "sirketkodu = :company"),
                {{QStringLiteral("key"), lineKey},
                 {QStringLiteral("list"), static_cast<double>(orderKey)},
                 {QStringLiteral("company"), shell::sqlValue(company)}});
}

// Both deletes belong to one unit of work, so an order is not left half removed. The lines go
// first, while the header they refer to still exists. Ledger rows of the order are not touched
// here.
void OrderRepository::remove(const QString& company, qint64 key)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from siparishareketi where ") + kLinesCondition,
                {{QStringLiteral("sipariskayitno"), static_cast<double>(key)},
                 {QStringLiteral("sirketkodu"), shell::sqlValue(company)}});
    Query::exec(m_db, m_tr, QStringLiteral("delete from siparis where ") + kHeaderCondition,
                {{QStringLiteral("kayitno"), key}, {QStringLiteral("sirketkodu"), shell::sqlValue(company)}});
    // Reached only when both deletes ran; an exception from either leaves the method before this
    // point.
    unit.commit();
}

// Looks for the highest key, not the latest order date.
std::optional<qint64> OrderRepository::lastKey(const QString& company)
{
    const QVariant v =
        Query::scalar(m_db, m_tr, QStringLiteral("select max(kayitno) from siparis where sirketkodu = :s"),
                      {{QStringLiteral("s"), shell::sqlValue(company)}});
    // max() over no rows still returns one row, holding NULL. Without this test a company without
    // orders would report key 0 as its last order.
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// Supplies only the table and the date column; the filter's conditions and order are put together
// by the shared document list.
invoicing::KeyListSource OrderRepository::listSource(const OrderListFilter& filter)
{
    return documentListSource(QStringLiteral("siparis"), QStringLiteral("siparistarihi"), filter);
}

}  // namespace nor::orders
