/*
 * Stores and removes delivery notes that may be linked to another document, and keeps the order
 * headers in SIPARIS and their lines in SIPARISHAREKETI. Notes are written from column and value
 * pairs through SQL assembled here, while orders go through two table descriptions that build the
 * insert and update. Linked notes are found again by document key, company and document kind, a
 * condition shared by the search, the removal and the marking. Each statement runs on the
 * transaction given to the constructor and none is committed here, so the caller decides whether a
 * group of changes stands.
 */
#include "orderbook.h"

#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"

#include <QStringList>

namespace nor::orders {
namespace {

using columns::ColumnType;
using columns::dateColumn;
using columns::numberColumn;
using columns::textColumn;

// Shared tail of the select, delete and update on IRSALIYE. It starts with a blank because it is
// appended directly to the statement, and its three parameter names must match the keys that
// noteLink fills.
const QString kNoteLink =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi");

// The values for kNoteLink. All three parts are needed: the same key number can occur under
// another document kind or in another company. The key is bound as a double, which holds whole
// numbers exactly up to 9007199254740992 (2 to the power 53).
QVariantHash noteLink(const QString& company, const QString& documentKind, qint64 documentKey)
{
    return {{QStringLiteral("evrakkayitno"), static_cast<double>(documentKey)},
            {QStringLiteral("sirketkodu"), storedText(company)},
            {QStringLiteral("evrakcinsi"), documentKind}};
}

/// The insert of the key and the given columns, each bound by its own name.
QString insertOf(const QString& table, QStringList names, const ColumnValues& values)
{
    // The caller's fixed names come first and the value columns follow. With KAYITNO fixed and
    // CARIKOD as the one value, the result reads "insert into irsaliye (KAYITNO, CARIKOD) values
    // (:KAYITNO, :CARIKOD)". A column given in both places would be listed twice, so the values
    // must leave out the key columns. Names go into the SQL text itself; only values are bound.
    for (const auto& [name, value] : values) names << name;
    QStringList params;
    for (const QString& n : names) params << QLatin1Char(':') + n;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

// Counterpart of insertOf: it binds under the same names that became parameters there, so both
// must be given the same set of columns. The fixed names are left to the caller.
void bindAll(Query& q, const ColumnValues& values)
{
    for (const auto& [name, value] : values) q.bind(name, value);
}

}  // namespace

// Keeps references to both objects, so the database and the transaction must outlive this object.
OrderBook::OrderBook(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Writes the header first and then the lines, each of which carries the header's key. The key is
// drawn from the generator before the insert, so it is known without reading the row back, and it
// is returned for the caller to link to. A failure partway is not undone here; that is left to the
// transaction's owner.
qint64 OrderBook::insertNote(const ColumnValues& header, const QList<ColumnValues>& lines)
{
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCIRSALIYE"));
    Query q(m_db, m_tr);
    q.prepare(insertOf(QStringLiteral("irsaliye"), {QStringLiteral("KAYITNO")}, header));
    q.bind(QStringLiteral("KAYITNO"), key);
    bindAll(q, header);
    q.execute();
    // A note without lines is allowed. The return must come before lines.first() below, which
    // needs a list that is not empty.
    if (lines.isEmpty()) return key;

    Query line(m_db, m_tr);
    // One statement, prepared from the first line's columns, serves all the lines. Each line must
    // therefore hold the same column names as the first; only the values may differ.
    line.prepare(insertOf(QStringLiteral("irsaliyehareketi"),
                          {QStringLiteral("KAYITNO"), QStringLiteral("IRSALIYEKAYITNO")}, lines.first()));
    for (const ColumnValues& l : lines) {
        // Each line gets its own key from the line generator, which is separate from the one used
        // for the note.
        line.bind(QStringLiteral("KAYITNO"), m_db.genId(m_tr, QStringLiteral("AUTOINCIRSALIYEHAREKETI")));
        // The parent key is bound as a double, as removeNotesOf does when it looks for the lines;
        // the line's own key stays an integer.
        line.bind(QStringLiteral("IRSALIYEKAYITNO"), static_cast<double>(key));
        bindAll(line, l);
        line.execute();
    }
    return key;
}

// Several notes may carry the same link, so the result is a list, in ascending key order and empty
// when nothing is linked.
QList<qint64> OrderBook::notesOf(const QString& company, const QString& documentKind, qint64 documentKey)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select kayitno from irsaliye") + kNoteLink + QStringLiteral(" order by kayitno"));
    q.bindAll(noteLink(company, documentKind, documentKey));
    q.execute();
    QList<qint64> keys;
    while (q.next()) keys << q.value(0).toLongLong();
    return keys;
}

// The keys are collected before anything is deleted, because the lines are reached through their
// note's key and not through the document link. Deleting the headers first would leave no way to
// find them. The result counts notes, not lines: two notes with five lines each give 2.
int OrderBook::removeNotesOf(const QString& company, const QString& documentKind, qint64 documentKey)
{
    const QList<qint64> notes = notesOf(company, documentKind, documentKey);
    for (qint64 note : notes)
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from irsaliyehareketi where irsaliyekayitno = :irsaliyekayitno and "
                                   "sirketkodu = :sirketkodu"),
                    {{QStringLiteral("irsaliyekayitno"), static_cast<double>(note)},
                     {QStringLiteral("sirketkodu"), storedText(company)}});
    // The headers go in one statement on the same link condition that gave the list. With no
    // linked notes it matches no row and the method returns 0.
    Query::exec(m_db, m_tr, QStringLiteral("delete from irsaliye") + kNoteLink,
                noteLink(company, documentKind, documentKey));
    return static_cast<int>(notes.size());
}

// Keeps the linked notes and their lines but writes a new state, day and user on each header. The
// three new values are added to the link's parameters, so one hash serves both the set part and
// the condition. The state is stored as passed, without a check against known states. The result
// is what Query::exec returns, narrowed to int.
int OrderBook::markNotesOf(const QString& company, const QString& documentKind, qint64 documentKey,
                           const QString& state, const QVariant& day, const QVariant& user)
{
    QVariantHash params = noteLink(company, documentKind, documentKey);
    params.insert(QStringLiteral("irsaliyedurumu"), state);
    params.insert(QStringLiteral("degistirmetarihi"), day);
    params.insert(QStringLiteral("kullanici"), user);
    return static_cast<int>(Query::exec(m_db, m_tr,
                                        QStringLiteral("update irsaliye set irsaliyedurumu = :irsaliyedurumu, "
                                                       "degistirmetarihi = :degistirmetarihi, kullanici = :kullanici") +
                                            kNoteLink,
                                        params));
}

// Description of the SIPARIS table, from which inserts and updates of order headers are made. The
// static local is built on the first call and then shared, so the returned reference stays valid
// and later calls cost nothing. Column names must match the database; the last text of each entry
// is the caption shown to users. KAYITNO appears twice on purpose, as the name of the key column
// and as an entry of type Key.
const columns::TableRecords& OrderBook::packagingHeaders()
{
    static const columns::TableRecords r(QStringLiteral("SIPARIS"), QStringLiteral("KAYITNO"),
                                         {
                                             {QStringLiteral("KAYITNO"), ColumnType::Key, 0, QStringLiteral("KAYITNO")},
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("SIPARISNO", 15, "Sipariş No"),
                                             textColumn("SIPARISTURU", 40, "Sipariş Türü"),
                                             textColumn("SIPARISDURUMU", 15, "Durumu"),
                                             dateColumn("SIPARISTARIHI", "Sipariş Tarihi"),
                                             textColumn("CARIKOD", 10, "Cari Kod"),
                                             textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                             textColumn("CARIADRES", 70, "Adres"),
                                             textColumn("VDAIRESI", 20, "V.Dairesi"),
                                             textColumn("VNO", 20, "V.No"),
                                             textColumn("FATURANO", 15, "Fat. No"),
                                             dateColumn("FATURATARIHI", "Fat. Tarihi"),
                                             textColumn("IRSALIYEO", 15, "İrs.No"),
                                             dateColumn("IRSALIYETARIHI", "İrs.Tarihi"),
                                             textColumn("OZELKOD", 20, "Özel Kod"),
                                             textColumn("ACIKLAMA", 40, "Acıklama"),
                                             textColumn("SONUC", 10, "Sonuc"),
                                             numberColumn("ISKONTOORANI", "İsk%"),
                                             numberColumn("ISKONTOTUTARI", "Kalem Isk.Tutarı"),
                                             numberColumn("ISKONTO1", "İskonto"),
                                             numberColumn("ISKONTO2", "Toplam Isk.Tutarı"),
                                             numberColumn("KDVORANI", "Kdv %"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("MALZEMETUTARI", "Toplam Tutarı"),
                                             numberColumn("GENELTOPLAM", "Genel Toplam"),
                                             textColumn("DOVIZPARABIRIMI", 5, "P.B"),
                                             numberColumn("USDKURU", "$"),
                                             numberColumn("EUROKURU", "€"),
                                             textColumn("SOZELGRUBU", 20, "Özel Grup Kodu"),
                                             textColumn("SATISTEMSILCISI", 15, "Satış Temsilcisi"),
                                             textColumn("BASLIK", 20, "Başlık"),
                                             textColumn("KONU", 50, "Konu"),
                                             textColumn("ACIKLAMA1", 60, "Aciklama 1"),
                                             textColumn("ACIKLAMA2", 60, "Aciklama 2"),
                                             textColumn("ACIKLAMA3", 60, "Aciklama 3"),
                                             textColumn("ACIKLAMA4", 60, "Aciklama 4"),
                                             textColumn("ACIKLAMA5", 60, "Aciklama 5"),
                                             textColumn("FIRMAYETKILISI", 25, "Yetkilisi"),
                                             textColumn("FIRMATEL", 15, "Telefon"),
                                             textColumn("FIRMAFAX", 15, "Fax"),
                                             textColumn("FIRMEMAIL", 50, "Email"),
                                             textColumn("EKACIKLAMA", 255, "Ek Acıklama"),
                                             textColumn("ODEMESEKLI", 10, "Ödeme Şekli"),
                                             dateColumn("VADETARIHI", "Vade Tarihi"),
                                             textColumn("SEVKADRESI", 100, "Sevk Adresi"),
                                             textColumn("DEPOKODU", 10, "Depo"),
                                             numberColumn("ALISTOPLAMTUTARI", "Alış Toplam Tutar"),
                                             numberColumn("KARTUTARI", "Kar Tutarı"),
                                             numberColumn("KARORANI", "Kar Orani"),
                                             dateColumn("TEMINTARIHI", "Temin Tarihi"),
                                             dateColumn("SEVKTARIHI", "Sevk Tarihi"),
                                             dateColumn("ONAYTARIHI", "Onay Tarihi"),
                                             textColumn("SEVKSEKLI", 20, "Sevk Türü"),
                                             textColumn("ONAY", 1, "Onay"),
                                             textColumn("ONAYVEREN", 20, "Onay Veren"),
                                             dateColumn("UYARITARIHI", "Hatırlatma Tarihi"),
                                             textColumn("UYARIVARMI", 1, "Hatırlatma"),
                                             textColumn("OLMAMASEBEBI", 30, "Olumsuzluk Sebebi"),
                                             textColumn("KILIT", 1, "Kilit"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("EVRAKCINSI", 5, "Evrak Cinsi"),
                                             numberColumn("EVRAKKAYITNO", "Evrak Kayıt No"),
                                             dateColumn("ALIMVADETARIHI", "Alım Vade Tarihi"),
                                         });
    return r;
}

// The key comes from the caller, unlike in insertNote, which draws its own. It must be taken
// before this call, and lines can then refer to it.
void OrderBook::insertPackagingHeader(qint64 key, const columns::RecordValues& header)
{
    packagingHeaders().insert(m_db, m_tr, key, header);
}

// No separate key is passed, so the header values must themselves identify the row. The company
// goes along as its own argument, and the result of the table description's update is handed back
// unchanged.
qint64 OrderBook::updatePackagingHeader(const columns::RecordValues& header, const QString& company)
{
    return packagingHeaders().update(m_db, m_tr, header, company);
}

// Deletes the header row alone; this statement does not touch SIPARISHAREKETI, so the order's
// lines have to be dealt with separately. A key that belongs to another company matches nothing.
void OrderBook::removePackagingHeader(qint64 key, const QString& company)
{
    Query::exec(m_db, m_tr, QStringLiteral("delete from SIPARIS where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), company}});
}

// Sets the lock on the company's whole set of orders, not on a selection. The test for null is
// needed because in SQL a null KILIT compared with 'E' is neither true nor false, and such rows
// would be passed over. Rows already locked are left out, so the result counts new locks: of three
// orders holding 'E', 'H' and null, two are changed and 2 is returned.
qint64 OrderBook::lockAll(const QString& company)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "update SIPARIS set KILIT = 'E' where SIRKETKODU = :company and (KILIT is null or KILIT <> 'E')"));
    q.bind(QStringLiteral("company"), company);
    q.execute();
    return q.rowsAffected();
}

// Description of SIPARISHAREKETI, built once and shared in the same way as the header's.
// SIPARISKAYITNO holds the key of the owning order. OZELALAN, MUHASEBEKODU and SIPARISTURU deserve
// care, since the removals below choose rows by them.
const columns::TableRecords& OrderBook::contractLines()
{
    static const columns::TableRecords records(
        QStringLiteral("SIPARISHAREKETI"), QStringLiteral("KAYITNO"),
        {
            {QStringLiteral("KAYITNO"), columns::ColumnType::Key, 0, QStringLiteral("K.No")},
            textColumn("SIRKETKODU", 10, "Şirket"),
            textColumn("SIPARISNO", 15, "Sözleşme"),
            numberColumn("SIPARISKAYITNO", "Sözleşme K.No"),
            dateColumn("SIPARISTARIHI", "Tarih"),
            textColumn("SIPARISTURU", 30, "Türü"),
            textColumn("OZELALAN", 10, "Özel Alan"),
            textColumn("SONUC", 10, "Sonuç"),
            textColumn("CARIKOD", 10, "Cari Kod"),
            textColumn("STOKKODU", 25, "Kodu"),
            textColumn("STOKADI", 50, "Sözleşme Kalemi"),
            textColumn("MARKA", 20, "Marka"),
            textColumn("GRUPKODU", 20, "Grup Kodu"),
            textColumn("URETICI", 25, "Üretici"),
            textColumn("BIRIM", 10, "Birim"),
            textColumn("IKINCIBIRIM", 5, "2.Birim"),
            numberColumn("BIRIMCARPANI", "Birim Çarpanı"),
            numberColumn("MIKTAR", "Miktar"),
            numberColumn("TUTAR", "Birim Fiyat"),
            textColumn("PARABIRIMI", 5, "P.B"),
            numberColumn("DOVIZKURU", "Döviz kuru"),
            numberColumn("BIRIMFIYATI", "Birim Fiyatı"),
            numberColumn("BURUTTUTAR", "Brüt Tutar"),
            numberColumn("ISKONTOORANI", "Isk%"),
            numberColumn("ISKONTOTUTARI", "İskonto Tutarı"),
            numberColumn("ISKONTOORANI2", "Isk2%"),
            numberColumn("ISKONTOTUTARI2", "İskonto Tutarı 2"),
            numberColumn("NETTUTAR", "Net Tutar"),
            numberColumn("KDVORANI", "Kdv %"),
            numberColumn("KDVTUTARI", "Kdv Tutarı"),
            numberColumn("TOPLAMTUTAR", "Toplam tutar"),
            numberColumn("DOVIZLITUTAR", "Dövizli Tutar"),
            numberColumn("KALANMIKTAR", "Kalan Miktar"),
            numberColumn("TESLIMMIKTARI", "Teslim Miktarı"),
            numberColumn("MIKTAR2", "Miktar 2"),
            numberColumn("ALISBIRIMFIYATI", "A.Birim Fiyat"),
            numberColumn("ALISISKONTOOARANI", "A.İsk %"),
            numberColumn("ALISDOVIZKURU", "A.Doviz Kuru"),
            numberColumn("ALISTOPLAMTUTARI", "A.Toplam Tutar"),
            numberColumn("KARTUTARI", "Kar Tutarı"),
            numberColumn("KARORANI", "Kar %"),
            numberColumn("SATISVADEGUN", "Satış Vade Gün"),
            numberColumn("ALISVADEGUN", "Alış Vade Gün"),
            numberColumn("VADEGUNFARKI", "Vade Gün Farkı"),
            numberColumn("GUNVADEORANI", "Günlük Vade Oranı"),
            numberColumn("VADELITUTAR", "Vadeli Tutar"),
            dateColumn("VADETARIHI", "Vade Tarihi"),
            dateColumn("ALIMVADETARIHI", "Alım Vade Tarihi"),
            dateColumn("TESLIMTARIHI", "Teslim Tarihi"),
            numberColumn("OZELCARPAN1", "Özel Çarpan 1"),
            numberColumn("OZELCARPAN2", "Özel Çarpan 2"),
            numberColumn("OZELCARPAN3", "Özel Çarpan 3"),
            textColumn("MUHASEBEKODU", 15, "Otomatik"),
            textColumn("KULLANICI", 10, "Kullanıcı"),
            dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
        });
    return records;
}

// As with the header, the caller supplies the line's key; the link to the order has to be among
// the values.
void OrderBook::insertContractLine(qint64 key, const columns::RecordValues& line)
{
    contractLines().insert(m_db, m_tr, key, line);
}

// The line's values must include its key, since only the company is passed beside them.
qint64 OrderBook::updateContractLine(const columns::RecordValues& line, const QString& company)
{
    return contractLines().update(m_db, m_tr, line, company);
}

// Removes one line, and only if order, company and mark agree with it as well. A line whose
// OZELALAN differs or is null stays, so a wrong key cannot take away a line that does not bear the
// mark. No count is returned, so the caller does not learn whether a row matched.
void OrderBook::removeMarkedLine(const QString& company, qint64 orderKey, qint64 lineKey, const QString& mark)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from SIPARISHAREKETI where KAYITNO = :k and SIPARISKAYITNO = :key and "
                               "SIRKETKODU = :company and OZELALAN = :mark"),
                {{QStringLiteral("k"), lineKey},
                 {QStringLiteral("key"), static_cast<double>(orderKey)},
                 {QStringLiteral("company"), company},
                 {QStringLiteral("mark"), mark}});
}

// Removes the order's lines that bear the mark, optionally narrowed to one trigger. With two
// marked lines whose MUHASEBEKODU is A and B, a call without a trigger deletes both, and a call
// with A deletes only the first.
void OrderBook::removeMarkedLines(const QString& company, qint64 orderKey, const QString& mark,
                                  const std::optional<QString>& trigger)
{
    QVariantHash params{{QStringLiteral("key"), static_cast<double>(orderKey)},
                        {QStringLiteral("company"), company},
                        {QStringLiteral("mark"), mark}};
    QString sql = QStringLiteral(
        "delete from SIPARISHAREKETI where SIPARISKAYITNO = :key and SIRKETKODU = :company and OZELALAN = :mark");
    // Condition and parameter are added together, so the statement and the hash stay in step.
    // Without a trigger the column is not tested at all, and lines where it is null are removed
    // too.
    if (trigger) {
        sql += QStringLiteral(" and MUHASEBEKODU = :trigger");
        params.insert(QStringLiteral("trigger"), *trigger);
    }
    Query::exec(m_db, m_tr, sql, params);
}

// Like removeMarkedLine, but the guard is the line's type in SIPARISTURU, not its mark. The
// parameter named list carries the order's key. A line of another kind under the same order stays,
// even if its key is given.
void OrderBook::removeLineOfKind(const QString& company, qint64 orderKey, qint64 lineKey, const QString& kind)
{
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from siparishareketi where kayitno = :key and sipariskayitno = :list and "
                               "sirketkodu = :company and siparisturu = :kind"),
                {{QStringLiteral("key"), lineKey},
                 {QStringLiteral("list"), static_cast<double>(orderKey)},
                 {QStringLiteral("company"), company},
                 {QStringLiteral("kind"), kind}});
}

}  // namespace nor::orders
