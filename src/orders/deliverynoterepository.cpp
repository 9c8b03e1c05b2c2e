/*
 * Moves delivery notes between memory and the tables IRSALIYE and IRSALIYEHAREKETI, and answers
 * questions about note numbers. Two column lists drive loading, storing, width reports and limit
 * checks alike, so a new stored field has to be added there. Lines belong to a header through
 * irsaliyekayitno and the company, which means a header must have its key before its lines are
 * written. Everything runs on the transaction passed in; apart from the unit in remove, committing
 * is left to the caller.
 */
#include "deliverynoterepository.h"

#include "database.h"
#include "deliverynotesettings.h"
#include "documentarithmetic.h"
#include "documentrows.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::orders {
namespace {

using H = DeliveryNoteHeader;
using L = DeliveryNoteLine;

}  // namespace

// Lists the stored header fields in groups: texts, numbers, an unused group and dates. The number
// beside a text is the width limitProblems checks, so a note number may have 15 characters and one
// of 16 is refused. The header's column is spelled IRSALIYEO, the lines' IRSALIYENO, and SQL
// written by hand has to follow that.
const columns::RowColumns<H>& DeliveryNoteRepository::headerColumns()
{
    // Built once, at the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const columns::RowColumns<H> c{
        {
            {"SIRKETKODU", &H::SIRKETKODU, 10},
            {"IRSALIYEO", &H::IRSALIYEO, 15},
            {"IRSALIYETURU", &H::IRSALIYETURU, 40},
            {"IRSALIYEDURUMU", &H::IRSALIYEDURUMU, 15},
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
            {"OZELKOD", &H::OZELKOD, 25},
            {"ACIKKAPALI", &H::ACIKKAPALI, 10},
            {"FATURAOLUSTUR", &H::FATURAOLUSTUR, 1},
            {"MUHASEBEKODU", &H::MUHASEBEKODU, 15},
            {"DOVIZPARABIRIMI", &H::DOVIZPARABIRIMI, 5},
            {"SATISTEMSILCISI", &H::SATISTEMSILCISI, 15},
            {"IOZELGRUBU", &H::IOZELGRUBU, 20},
            {"ODEMESEKLI", &H::ODEMESEKLI, 10},
            {"DEPOKODU", &H::DEPOKODU, 10},
            {"SIPARISNO", &H::SIPARISNO, 20},
            {"KILIT", &H::KILIT, 1},
            {"EVRAKCINSI", &H::EVRAKCINSI, 5},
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
            {"IRSALIYETARIHI", &H::IRSALIYETARIHI},
            {"FATURATARIHI", &H::FATURATARIHI},
            {"VADETARIHI", &H::VADETARIHI},
            {"ALIMVADETARIHI", &H::ALIMVADETARIHI},
            {"DEGISTIRMETARIHI", &H::DEGISTIRMETARIHI},
        },
    };
    return c;
}

// Gathers the problems of the whole note, header first, without touching the database; an empty
// list means nothing exceeds its column. Line numbers start at 1, so the line at index 0 is
// reported with the prefix "Satır 1: ".
QStringList DeliveryNoteRepository::limitProblems(const DeliveryNote& note)
{
    QStringList out = headerColumns().limitProblems(note.header);
    for (qsizetype i = 0; i < note.lines.size(); ++i)
        out << lineColumns().limitProblems(note.lines.at(i), QStringLiteral("Satır %1: ").arg(i + 1));
    return out;
}

// The type is 30 wide here against 40 in the header, and a save copies the header's type into the
// lines, so the narrower width decides. The quoted names address database columns and must keep
// spellings such as ALISISKONTOOARANI. The field orderLineKey is not listed, so it is not stored
// with the line; the save hands it to OrderLineLinks.
const columns::RowColumns<L>& DeliveryNoteRepository::lineColumns()
{
    static const columns::RowColumns<L> c{
        {
            {"SIRKETKODU", &L::SIRKETKODU, 10},
            {"IRSALIYENO", &L::IRSALIYENO, 15},
            {"IRSALIYETURU", &L::IRSALIYETURU, 30},
            {"CARIKOD", &L::CARIKOD, 10},
            {"CARIUNVAN", &L::CARIUNVAN, 60},
            {"STOKKODU", &L::STOKKODU, 25},
            {"STOKADI", &L::STOKADI, 50},
            {"MARKA", &L::MARKA, 20},
            {"BIRIM", &L::BIRIM, 10},
            {"IKINCIBIRIM", &L::IKINCIBIRIM, 5},
            {"PARABIRIMI", &L::PARABIRIMI, 5},
            {"GRUPKODU", &L::GRUPKODU, 20},
            {"URETICI", &L::URETICI, 25},
            {"BARKODKODU", &L::BARKODKODU, 20},
            {"RENK", &L::RENK, 15},
            {"MODEL", &L::MODEL, 20},
            {"STOKTURU", &L::STOKTURU, 25},
            {"OZELALAN", &L::OZELALAN, kOzelAlanWidth},
            {"DEPOKODU", &L::DEPOKODU, 10},
            {"SIPARISNO", &L::SIPARISNO, 15},
            {"MUHASEBEKODU", &L::MUHASEBEKODU, 15},
            {"MUHASEBEKODUKDV", &L::MUHASEBEKODUKDV, 20},
            {"MUHASEBEKODUSTOK", &L::MUHASEBEKODUSTOK, 20},
            {"ILI", &L::ILI, 20},
            {"ILCE", &L::ILCE, 20},
            {"SATISTEMSILCISI", &L::SATISTEMSILCISI, 15},
            {"KULLANICI", &L::KULLANICI, 10},
        },
        {
            {"IRSALIYEKAYITNO", &L::IRSALIYEKAYITNO},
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
            {"KDVORANI", &L::KDVORANI},
            {"KDVTUTARI", &L::KDVTUTARI},
            {"TOPLAMTUTAR", &L::TOPLAMTUTAR},
            {"DOVIZLITUTAR", &L::DOVIZLITUTAR},
            {"OTV", &L::OTV},
            {"BIRIMAGIRLIK", &L::BIRIMAGIRLIK},
            {"OZELCARPAN1", &L::OZELCARPAN1},
            {"OZELCARPAN2", &L::OZELCARPAN2},
            {"OZELCARPAN3", &L::OZELCARPAN3},
            {"OZELTOPLAM", &L::OZELTOPLAM},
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
            {"IRSALIYETARIHI", &L::IRSALIYETARIHI},
            {"VADETARIHI", &L::VADETARIHI},
            {"ALIMVADETARIHI", &L::ALIMVADETARIHI},
            {"DEGISTIRMETARIHI", &L::DEGISTIRMETARIHI},
        },
    };
    return c;
}

namespace {

// Both conditions name the company beside the key, so a key from another company matches nothing.
// The parameter names must agree with those bound in remove.
const QString kHeaderCondition = QStringLiteral("kayitno = :kayitno and sirketkodu = :sirketkodu");
const QString kLinesCondition = QStringLiteral("irsaliyekayitno = :irsaliyekayitno and sirketkodu = :sirketkodu");

}  // namespace

// Comes from the same lists as limitProblems, so a width changed there changes here too.
QList<columns::ColumnList> DeliveryNoteRepository::columnWidths()
{
    return {headerColumns().widths(QStringLiteral("IRSALIYE")),
            lineColumns().widths(QStringLiteral("IRSALIYEHAREKETI"))};
}

DeliveryNoteRepository::DeliveryNoteRepository(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

std::optional<DeliveryNoteHeader> DeliveryNoteRepository::header(const QString& company, qint64 key)
{
    return columns::loadHeader(m_db, m_tr, QStringLiteral("IRSALIYE"), headerColumns(), company, key);
}

QList<DeliveryNoteLine> DeliveryNoteRepository::lines(const QString& company, qint64 key)
{
    return columns::loadLines(m_db, m_tr, QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("irsaliyekayitno"),
                              lineColumns(), company, key);
}

// The header decides whether the note exists: without it the lines are not read and nothing is
// returned, while a note that has no lines comes back with an empty list.
std::optional<DeliveryNote> DeliveryNoteRepository::document(const QString& company, qint64 key)
{
    std::optional<DeliveryNoteHeader> h = header(company, key);
    if (!h) return std::nullopt;
    return DeliveryNote{*h, lines(company, key)};
}

// The header is not const because a new note, one with key 0, gets its key here; irsaliyekaydi and
// copyNote go on with that key at once. There is no commit here.
void DeliveryNoteRepository::writeHeader(DeliveryNoteHeader& h)
{
    columns::storeHeader(m_db, m_tr, QStringLiteral("IRSALIYE"), QStringLiteral("AUTOINCIRSALIYE"), headerColumns(), h);
}

// Company and link are overwritten from the header whatever the lines carried before, which is how
// copied lines come to belong to the copy. The header must already have its key.
void DeliveryNoteRepository::writeLines(const DeliveryNoteHeader& h, QList<DeliveryNoteLine>& lines)
{
    for (DeliveryNoteLine& l : lines) {
        l.SIRKETKODU = h.SIRKETKODU;
        l.IRSALIYEKAYITNO = static_cast<double>(h.KAYITNO);
        // Rounds in the caller's own list, so steps that use the lines after this call, such as
        // the stock rows of a save, work with the stored figures.
        roundAmounts(l);
    }
    columns::storeLines(m_db, m_tr, QStringLiteral("IRSALIYEHAREKETI"), QStringLiteral("AUTOINCIRSALIYEHAREKETI"),
                        QStringLiteral("irsaliyekayitno"), lineColumns(), h.SIRKETKODU, h.KAYITNO, lines);
}

// Deletes the lines before the header, in one unit, so neither is left without the other. Stock,
// invoice and order links are not handled here; deleteNote has them taken back first.
void DeliveryNoteRepository::remove(const QString& company, qint64 key)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from irsaliyehareketi where ") + kLinesCondition,
                {{QStringLiteral("irsaliyekayitno"), static_cast<double>(key)},
                 {QStringLiteral("sirketkodu"), shell::sqlValue(company)}});
    Query::exec(m_db, m_tr, QStringLiteral("delete from irsaliye where ") + kHeaderCondition,
                {{QStringLiteral("kayitno"), key}, {QStringLiteral("sirketkodu"), shell::sqlValue(company)}});
    unit.commit();
}

// Derives the number from a count of stored notes. With an offset of 1000 and 25 sales notes, the
// next sale gets 1026; without an offset, 40 notes of all types give 41. It reserves nothing: two
// calls with no note stored in between give the same number.
QString DeliveryNoteRepository::nextNumber(const QString& company, const QString& noteType,
                                           const DeliveryNoteSettings& settings)
{
    // Tests whether an offset is set, not its value: an offset of 0 still numbers sales by their
    // own count, so 25 sales notes give 26. Other types use the count of all notes below.
    if (const std::optional<int> offset = settings.noBaslangic(); offset && noteType == notetype::kSatis) {
        const qint64 sales = Query::scalar(m_db, m_tr,
                                           QStringLiteral("select count(*) from irsaliye where sirketkodu = "
                                                          ":sirketkodu and irsaliyeturu = :irsaliyeturu"),
                                           {{QStringLiteral("sirketkodu"), shell::sqlValue(company)},
                                            {QStringLiteral("irsaliyeturu"), notetype::kSatis}})
                                 .toLongLong();
        return QString::number(sales + *offset + 1);
    }
    const qint64 count =
        Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from irsaliye where sirketkodu = :sirketkodu"),
                      {{QStringLiteral("sirketkodu"), shell::sqlValue(company)}})
            .toLongLong();
    return QString::number(count + 1);
}

// An empty type counts the number across all types. A note already stored under the number is
// counted too, so a check made for that note itself finds at least 1.
qint64 DeliveryNoteRepository::countWithNumber(const QString& company, const QString& number, const QString& noteType)
{
    QString sql = QStringLiteral("select count(*) from irsaliye where irsaliyeo = :irsaliyeo and sirketkodu = :s");
    QVariantHash params{{QStringLiteral("irsaliyeo"), shell::sqlValue(number)},
                        {QStringLiteral("s"), shell::sqlValue(company)}};
    if (!noteType.isEmpty()) {
        sql += QStringLiteral(" and irsaliyeturu = :irsaliyeturu");
        params.insert(QStringLiteral("irsaliyeturu"), shell::sqlValue(noteType));
    }
    return Query::scalar(m_db, m_tr, sql, params).toLongLong();
}

// The table and the date column are what is particular to delivery notes here; the rest of the
// list comes from the filter through the shared documentListSource.
invoicing::KeyListSource DeliveryNoteRepository::listSource(const NoteListFilter& filter)
{
    return documentListSource(QStringLiteral("irsaliye"), QStringLiteral("irsaliyetarihi"), filter);
}

}  // namespace nor::orders
