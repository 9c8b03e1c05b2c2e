/*
 * Gives the rows an invoice writes to the database in two matching halves: a comma-separated
 * column list and a QVariantList of values in the same order. A caller joins a column list with a
 * table name through insertSql and binds the matching value list by position. Nothing but that
 * order ties the halves together, so a column added, dropped or moved in one needs the same change
 * at the same place in the other. The functions run no SQL and keep no state beyond the constant
 * column texts.
 */
#include "invoicerowvalues.h"

#include "invoicevocabulary.h"
#include "ledgervocabulary.h"
#include "stockvocabulary.h"

#include <QStringList>

namespace nor::bench {

using invoicing::InvoiceHeader;
using invoicing::InvoiceLine;

// Names 44 columns, filled by header(). The text is built on the first call and lives until the
// program ends, so the returned reference can be kept.
const QString& InvoiceRowValues::headerColumns()
{
    static const QString columns = QStringLiteral(
        "KAYITNO,SIRKETKODU,FATURANO,FATURATARIHI,FATURATURU,FATURADURUMU,ACIKKAPALI,CARIKOD,CARIUNVAN,CARIADRES,"
        "VDAIRESI,VNO,ILI,ILCE,VADETARIHI,ISKONTOORANI,ISKONTO1,ISKONTOTUTARI,ISKONTO2,NETTUTAR,MALZEMETUTARI,"
        "KDVORANI,KDVTUTARI,OTVTUTARI,GENELTOPLAM,TLTUTARI,DOLARTUTARI,EUROTUTARI,ALISTOPLAMTUTARI,KARTUTARI,"
        "KARORANI,VADELITUTAR,VADEGUNFARKI,VADETUTARFARKI,FATURAAGIRLIGI,TEVKIFATTUTARI,DOVIZPARABIRIMI,USDKURU,"
        "EUROKURU,EVRAKCINSI,EVRAKKAYITNO,KULLANICI,DEGISTIRMETARIHI,KILIT");
    return columns;
}

// Names 44 columns for line(), as many as the header list, so pairing it with header() by mistake
// would not show in the number of values.
const QString& InvoiceRowValues::lineColumns()
{
    static const QString columns = QStringLiteral(
        "KAYITNO,SIRKETKODU,FATURAKAYITNO,FATURANO,FATURATARIHI,FATURATURU,CARIKOD,CARIUNVAN,STOKKODU,STOKADI,"
        "MARKA,GRUPKODU,BIRIM,MIKTAR,MIKTAR2,BIRIMCARPANI,TUTAR,PARABIRIMI,DOVIZKURU,BIRIMFIYATI,BURUTTUTAR,"
        "ISKONTOORANI,ISKONTOTUTARI,ISKONTOORANI2,ISKONTOTUTARI2,NETTUTAR,KDVORANI,KDVTUTARI,TOPLAMTUTAR,"
        "DOVIZLITUTAR,ALISBIRIMFIYATI,ALISDOVIZKURU,ALISTOPLAMTUTARI,KARTUTARI,KARORANI,SATISVADEGUN,"
        "VADEGUNFARKI,VADETARIHI,ALIMVADETARIHI,VADELITUTAR,OTV,OTVTUTARI,KULLANICI,DEGISTIRMETARIHI");
    return columns;
}

// Eleven columns for totals(). EVRAKKAYITNO and EVRAKCINSI tie the row to its document, while
// KAYITNO is the row's own key.
const QString& InvoiceRowValues::totalsColumns()
{
    static const QString columns = QStringLiteral(
        "KAYITNO,SIRKETKODU,EVRAKKAYITNO,EVRAKCINSI,PARABIRIMI,TBURUT,TISKONTO,TNET,TKDV,TTUTAR,TDOVIZLITUTAR");
    return columns;
}

// Twenty-nine columns for movement(). The key is spelled KAYIT_NO here, unlike in the other lists,
// and the GIRIS and CIKIS columns form two blocks of three.
const QString& InvoiceRowValues::movementColumns()
{
    static const QString columns = QStringLiteral(
        "KAYIT_NO,SIRKETKODU,EVRAKNO,ISLEMTURU,ISLEMTARIHI,ISLEMCINSI,FIRMAADI,CARIKODU,STOKNO,MALZEMEADI,"
        "STOKHAREKETKODU,MARKA,GIRISMIKTAR,GIRISIBIRIMFIYAT,GIRISTUTAR,CIKISMIKTAR,CIKISBIRIMFIYAT,CIKISTUTAR,"
        "ISKONTOORANI,ISKONTOTUTARI,KDVORANI,KDVTUTARI,ACIKLAMA,TUTAR,DOVIZKURU,BIRIMCARPANI,MIKTAR2,PARABIRIMI,"
        "GRUPKODU");
    return columns;
}

// Takes the key from the header itself, so KAYITNO must be set before the call; the other row
// functions get theirs as an argument. The last value, for KILIT, is a constant and does not
// depend on the invoice.
QVariantList InvoiceRowValues::header(const InvoiceHeader& h)
{
    // The rate is optional: without one the column gets an empty QVariant, while a rate that is
    // set to 0 still goes in as 0.
    const QVariant kdvOrani = h.KDVORANI ? QVariant(*h.KDVORANI) : QVariant();
    return {h.KAYITNO,
            h.SIRKETKODU,
            h.FATURANO,
            h.FATURATARIHI,
            h.FATURATURU,
            h.FATURADURUMU,
            h.ACIKKAPALI,
            h.CARIKOD,
            h.CARIUNVAN,
            h.CARIADRES,
            h.VDAIRESI,
            h.VNO,
            h.ILI,
            h.ILCE,
            h.VADETARIHI,
            h.ISKONTOORANI,
            h.ISKONTO1,
            h.ISKONTOTUTARI,
            h.ISKONTO2,
            h.NETTUTAR,
            h.MALZEMETUTARI,
            kdvOrani,
            h.KDVTUTARI,
            h.OTVTUTARI,
            h.GENELTOPLAM,
            h.TLTUTARI,
            h.DOLARTUTARI,
            h.EUROTUTARI,
            h.ALISTOPLAMTUTARI,
            h.KARTUTARI,
            h.KARORANI,
            h.VADELITUTAR,
            h.VADEGUNFARKI,
            h.VADETUTARFARKI,
            h.FATURAAGIRLIGI,
            h.TEVKIFATTUTARI,
            h.DOVIZPARABIRIMI,
            h.USDKURU,
            h.EUROKURU,
            h.EVRAKCINSI,
            h.EVRAKKAYITNO,
            h.KULLANICI,
            h.DEGISTIRMETARIHI,
            accounts::lock::kOpen};
}

// The link to the invoice (FATURAKAYITNO), the company, number, date and account are read from the
// line, not from a header, so they must be filled in on the line beforehand.
QVariantList InvoiceRowValues::line(qint64 key, const InvoiceLine& l)
{
    return {key,
            l.SIRKETKODU,
            l.FATURAKAYITNO,
            l.FATURANO,
            l.FATURATARIHI,
            l.FATURATURU,
            l.CARIKOD,
            l.CARIUNVAN,
            l.STOKKODU,
            l.STOKADI,
            l.MARKA,
            l.GRUPKODU,
            l.BIRIM,
            l.MIKTAR,
            l.MIKTAR2,
            l.BIRIMCARPANI,
            l.TUTAR,
            l.PARABIRIMI,
            l.DOVIZKURU,
            l.BIRIMFIYATI,
            l.BURUTTUTAR,
            l.ISKONTOORANI,
            l.ISKONTOTUTARI,
            l.ISKONTOORANI2,
            l.ISKONTOTUTARI2,
            l.NETTUTAR,
            l.KDVORANI,
            l.KDVTUTARI,
            l.TOPLAMTUTAR,
            l.DOVIZLITUTAR,
            l.ALISBIRIMFIYATI,
            l.ALISDOVIZKURU,
            l.ALISTOPLAMTUTARI,
            l.KARTUTARI,
            l.KARORANI,
            l.SATISVADEGUN,
            l.VADEGUNFARKI,
            l.VADETARIHI,
            l.ALIMVADETARIHI,
            l.VADELITUTAR,
            l.OTV,
            l.OTVTUTARI,
            l.KULLANICI,
            l.DEGISTIRMETARIHI};
}

QVariantList InvoiceRowValues::totals(qint64 key, const InvoiceHeader& h, const invoicing::CurrencyTotals& t)
{
    // The invoice's key goes into EVRAKKAYITNO as a double, which holds whole numbers exactly up
    // to 2^53.
    return {key,
            h.SIRKETKODU,
            static_cast<double>(h.KAYITNO),
            invoicing::kDocumentKind,
            t.PARABIRIMI,
            t.TBURUT,
            t.TISKONTO,
            t.TNET,
            t.TKDV,
            t.TTUTAR,
            t.TDOVIZLITUTAR};
}

// Document data comes from the header and the item from the line. The invoice's key is stored as
// text in STOKHAREKETKODU, and ACIKLAMA carries the invoice type.
QVariantList InvoiceRowValues::movement(qint64 key, const InvoiceHeader& h, const InvoiceLine& l)
{
    // Every direction other than Outgoing is written as incoming.
    const bool out = invoicing::direction(h.FATURATURU) == invoicing::InvoiceDirection::Outgoing;
    // The side that does not apply stays empty rather than zero. An outgoing line with MIKTAR 5,
    // BIRIMFIYATI 10 and TOPLAMTUTAR 60 puts 5, 10 and 60 into the CIKIS columns and leaves the
    // three GIRIS columns empty.
    const QVariant qty = l.MIKTAR, price = l.BIRIMFIYATI, amount = l.TOPLAMTUTAR, none;
    return {key,
            h.SIRKETKODU,
            h.FATURANO,
            stock::directionText(out ? stock::Direction::Out : stock::Direction::In),
            h.FATURATARIHI,
            stock::sourceKindText(stock::SourceKind::Invoice),
            h.CARIUNVAN,
            h.CARIKOD,
            l.STOKKODU,
            l.STOKADI,
            QString::number(h.KAYITNO),
            l.MARKA,
            out ? none : qty,
            out ? none : price,
            out ? none : amount,
            out ? qty : none,
            out ? price : none,
            out ? amount : none,
            l.ISKONTOORANI,
            l.ISKONTOTUTARI,
            l.KDVORANI,
            l.KDVTUTARI,
            h.FATURATURU,
            l.TUTAR,
            l.DOVIZKURU,
            l.BIRIMCARPANI,
            l.MIKTAR2,
            l.PARABIRIMI,
            l.GRUPKODU};
}

QString InvoiceRowValues::insertSql(const QString& table, const QString& columns)
{
    QStringList marks;
    // One mark per column, counted from the commas: "A,B,C" has two, which gives "?,?,?". A
    // trailing comma would therefore add a mark without a column.
    for (qsizetype i = 0, n = columns.count(QLatin1Char(',')) + 1; i < n; ++i) marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks.join(QLatin1Char(',')));
}

}  // namespace nor::bench
