/*
 * Gives the document benchmarks their common input and a common way to compare results. The input
 * starts with bigInvoice(), whose account and lines are copied into the shape of other documents
 * and can then be put together by salesNote(). Results become plain text through rowsText(),
 * keysOf() and bareKeys(), so that two sides are equal when their strings are. Missing data ends
 * in a DbError through require(), and nothing here commits what it writes.
 */
#include "benchdocuments.h"

#include "barestatement.h"
#include "dataset.h"

#include "dberror.h"
#include "decimal.h"
#include "ordersvocabulary.h"
#include "query.h"

#include <QDateTime>

#include <utility>

namespace nor::bench {

QString rowsText(Database& db, Transaction& tr, const QString& sql, const QVariantHash& values, bool trimmed)
{
    Query q(db, tr);
    q.prepare(sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key())) q.bind(it.key(), it.value());
    q.execute();
    QStringList cells;
    // The cells of all rows go into one list with no mark between rows: two rows of three columns
    // give six cells. No rows at all give an empty text.
    while (q.next())
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QVariant v = q.value(c);
            // Doubles are written as whole kuruş, 12.34 as 1234, so a difference in the last
            // binary digits does not make two results unequal.
            if (v.typeId() == QMetaType::Double)
                cells << QString::number(toKurus(v.toDouble()));
            else
                cells << (trimmed ? v.toString().trimmed() : v.toString());
        }
    return cells.join(QLatin1Char('|'));
}

void require(bool ok, const QString& what)
{
    if (!ok) throw DbError(what);
}

void ensureDayRates(Database& db, Transaction& tr, const QDate& day, double usd, double euro)
{
    // The day is stored and looked up as midnight, and the lookup tests for equality, so a row
    // with another time of day does not count as that day's rate.
    const QDateTime at(day, QTime(0, 0));
    for (const auto& [currency, rate] : {std::pair{"USD", usd}, std::pair{"EURO", euro}}) {
        QVariantHash row{{QStringLiteral("d"), at}, {QStringLiteral("b"), QString::fromLatin1(currency)}};
        // A currency that already has a row keeps its rate, even when it differs from the one
        // passed in.
        if (Query::scalar(db, tr,
                          QStringLiteral("select count(*) from kurtakibi where tarih = :d and doviz_birimi = :b "
                                         "and doviz_turu = 'NORMAL'"),
                          row)
                .toLongLong() > 0)
            continue;
        // The rate joins the values only now because the count above uses the same set and has no
        // :r in its statement. The insert writes it as both the buying and the selling rate.
        row.insert(QStringLiteral("r"), rate);
        Query::exec(db, tr,
                    QStringLiteral("insert into kurtakibi (kayit_no, doviz_birimi, doviz_turu, alistutari, "
                                   "satistutari, tarih) values (gen_id(AUTOINCKURTAKIBI, 1), :b, 'NORMAL', :r, "
                                   ":r, :d)"),
                    row);
    }
}

invoicing::InvoiceDocument bigInvoice(Database& db, Transaction& tr, const BenchLandmarks& landmarks, int lines)
{
    std::optional<invoicing::InvoiceDocument> big =
        invoicing::InvoiceRepository(db, tr).document(landmarks.company, landmarks.bigInvoice);
    // Must come before the dereference below: it throws both when there is no invoice and when it
    // has too few lines.
    require(big && big->lines.size() >= lines, QStringLiteral("the thousand-line invoice is missing"));
    return *big;
}

void copyAccount(const invoicing::InvoiceHeader& from, orders::DocumentHeader& to)
{
    to.CARIKOD = from.CARIKOD;
    to.CARIUNVAN = from.CARIUNVAN;
    to.CARIADRES = from.CARIADRES;
    to.VDAIRESI = from.VDAIRESI;
    to.VNO = from.VNO;
}

// Currency, rates and factors are set to fixed values instead of being read from the invoice.
// Fields not named here keep what the target line already held.
void copyLine(const invoicing::InvoiceLine& from, orders::DocumentLine& to)
{
    to.STOKKODU = from.STOKKODU;
    to.STOKADI = from.STOKADI;
    to.MARKA = from.MARKA;
    to.GRUPKODU = from.GRUPKODU;
    to.BIRIM = from.BIRIM;
    to.MIKTAR = from.MIKTAR;
    to.TUTAR = from.TUTAR;
    to.PARABIRIMI = QStringLiteral("TL");
    to.DOVIZKURU = 1.0;
    to.ALISDOVIZKURU = 1.0;
    to.BIRIMCARPANI = 1.0;
    to.OZELCARPAN1 = to.OZELCARPAN2 = to.OZELCARPAN3 = 1.0;
    to.ISKONTOORANI = from.ISKONTOORANI;
    to.KDVORANI = from.KDVORANI;
}

orders::DeliveryNote salesNote(const orders::DeliveryNoteHeader& account, const orders::DocumentContext& context,
                               const QString& number, const QList<orders::DeliveryNoteLine>& lines,
                               const orders::DocumentArithmetic& arithmetic)
{
    orders::DeliveryNote note;
    orders::DeliveryNoteHeader& h = note.header;
    // The whole account header is copied first, so the assignments below replace whatever it held
    // in those fields.
    h = account;
    h.SIRKETKODU = context.sirketkodu;
    h.IRSALIYEO = number;
    h.IRSALIYETARIHI = QDateTime(context.today, QTime(0, 0));
    h.IRSALIYETURU = orders::notetype::kSatis;
    h.IRSALIYEDURUMU = orders::notestatus::kYeni;
    h.ACIKKAPALI = orders::notepayment::kAcik;
    h.EVRAKCINSI = orders::kNoteKind;
    h.FATURAOLUSTUR = QStringLiteral("H");
    h.DOVIZPARABIRIMI = QStringLiteral("TL");
    h.KILIT = QStringLiteral("H");
    h.USDKURU = h.EUROKURU = 1.0;
    h.KULLANICI = context.kullanici;
    h.DEGISTIRMETARIHI = h.IRSALIYETARIHI;
    note.lines = lines;
    // Runs after the header is filled, since every line takes its company, number, date, type and
    // account from it.
    for (orders::DeliveryNoteLine& l : note.lines) {
        l.SIRKETKODU = h.SIRKETKODU;
        l.IRSALIYENO = h.IRSALIYEO;
        l.IRSALIYETARIHI = h.IRSALIYETARIHI;
        l.IRSALIYETURU = h.IRSALIYETURU;
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
        orders::topla(l, arithmetic, context.today);
    }
    // The header is totalled last, from lines that topla() has already worked through.
    orders::toplama1(h, note.lines, orders::DocumentKind::DeliveryNote);
    return note;
}

QString keysOf(const Dataset& ds, const QString& keyField, qint64 limit)
{
    QStringList keys;
    const int col = ds.fieldIndex(keyField);
    for (int r = 0; r < ds.rowCount() && r < limit; ++r) keys << ds.value(r, col).toString();
    return keys.join(QLatin1Char(','));
}

QString bareKeys(BareStatement& s, const QString& keyField, qint64 limit)
{
    const int column = s.columnIndex(keyField);
    QStringList keys;
    // The limit is tested before the fetch, so no row beyond it is read. The cast writes the key
    // as a plain whole number.
    for (qint64 n = 0; n < limit && s.fetchOne(); ++n) keys << QString::number(static_cast<qint64>(s.number(column)));
    s.close();
    return keys.join(QLatin1Char(','));
}

}  // namespace nor::bench
