/*
 * Turns a delivery note's parts into value lists for inserts by position. For the header and
 * lines, column names and values come from the same repository column list, with the row key put
 * in front of both, so they cannot drift apart. The totals and stock rows are listed by hand and
 * must keep the order of InvoiceRowValues' columns; a value moved here would land in another
 * column.
 */
#include "noterowvalues.h"

#include "deliverynoterepository.h"
#include "ordersvocabulary.h"

namespace nor::bench {
namespace {

// Names A and B give KAYITNO,A,B; header() and line() put the key first to match.
QString keyed(const QStringList& names)
{
    return QStringLiteral("KAYITNO,") + names.join(QLatin1Char(','));
}

// An unset amount becomes an empty variant, so it stays distinct from a zero.
QVariant amount(const stock::Amount& a)
{
    return a ? QVariant(*a) : QVariant();
}

}  // namespace

const QString& NoteRowValues::headerColumns()
{
    static const QString columns = keyed(orders::DeliveryNoteRepository::headerColumns().names());
    return columns;
}

const QString& NoteRowValues::lineColumns()
{
    static const QString columns = keyed(orders::DeliveryNoteRepository::lineColumns().names());
    return columns;
}

QVariantList NoteRowValues::header(const orders::DeliveryNoteHeader& h)
{
    return QVariantList{h.KAYITNO} + orders::DeliveryNoteRepository::headerColumns().values(h);
}

QVariantList NoteRowValues::line(const orders::DeliveryNoteLine& l)
{
    return QVariantList{l.KAYITNO} + orders::DeliveryNoteRepository::lineColumns().values(l);
}

QVariantList NoteRowValues::totals(qint64 key, const orders::DeliveryNoteHeader& h, const invoicing::CurrencyTotals& t)
{
    // The first value is the row's own key; the note's key follows as a number.
    return {key,
            h.SIRKETKODU,
            static_cast<double>(h.KAYITNO),
            orders::kNoteTotalsKind,
            t.PARABIRIMI,
            t.TBURUT,
            t.TISKONTO,
            t.TNET,
            t.TKDV,
            t.TTUTAR,
            t.TDOVIZLITUTAR};
}

QVariantList NoteRowValues::movement(qint64 key, const orders::DeliveryNoteHeader& h, const stock::StockMovement& m)
{
    // The link to the note is its key as text: key 1234 is written as "1234".
    return {key,
            h.SIRKETKODU,
            m.EVRAKNO,
            m.ISLEMTURU,
            m.ISLEMTARIHI,
            orders::kNoteStockKind,
            m.FIRMAADI,
            m.CARIKODU,
            m.STOKNO,
            m.MALZEMEADI,
            QString::number(h.KAYITNO),
            m.MARKA,
            amount(m.GIRISMIKTAR),
            amount(m.GIRISIBIRIMFIYAT),
            amount(m.GIRISTUTAR),
            amount(m.CIKISMIKTAR),
            amount(m.CIKISBIRIMFIYAT),
            amount(m.CIKISTUTAR),
            amount(m.ISKONTOORANI),
            amount(m.ISKONTOTUTARI),
            amount(m.KDVORANI),
            amount(m.KDVTUTARI),
            m.ACIKLAMA,
            amount(m.TUTAR),
            amount(m.DOVIZKURU),
            amount(m.BIRIMCARPANI),
            amount(m.MIKTAR2),
            m.PARABIRIMI,
            m.GRUPKODU};
}

}  // namespace nor::bench
