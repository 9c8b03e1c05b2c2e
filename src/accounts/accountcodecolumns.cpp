/*
 * Supplies the two inputs that account rewrites combine: a fixed list of code and title columns,
 * built once per process, and a snapshot of the columns the connected database really has. The
 * list says what could be rewritten, and the snapshot says what exists and how wide it is. Nothing
 * here joins the two, so a caller walks the list and asks has() before it puts a name into SQL,
 * since naming a missing column would make the statement fail. Both sides of a lookup pass through
 * key(), which makes letter case irrelevant.
 */
#include "accountcodecolumns.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

namespace nor::accounts {
namespace {

// The order of the entries is the order in which callers walk them. Because the table and column
// names are pasted into SQL as they stand, they must remain fixed identifiers from this list and
// never come from user input.
QList<AccountCodeColumn> makeColumns()
{
    // The flags are taken in the reverse order of the struct's members: "moved" comes first here
    // because many rows need it alone, while "endorsed" is the rarer addition. So (kMoved, true)
    // marks a column as both moved by a transfer and limited to endorsed paper.
    const auto c = [](const char* table, const char* code, const char* title, bool moved = false,
                      bool endorsed = false) {
        // The initialisation is positional, so these values must follow the member order of
        // AccountCodeColumn. Both flags are bool, and swapping them would compile without
        // complaint. An empty title literal gives an empty QString, which marks the entry as
        // having no title column.
        return AccountCodeColumn{QString::fromLatin1(table), QString::fromLatin1(code), QString::fromLatin1(title),
                                 endorsed, moved};
    };
    constexpr bool kMoved = true;
    // A table appears once per code column, not once per table. EMLAKLAR has seven entries, so a
    // row naming the same account as seller and buyer is reached through two of them, each with
    // its own title column. Entries with an empty title, such as BODRO, take part in code changes
    // only.
    return {
        // Ledger, documents and their lines.
        c("CARI_HAREKET", "CARIKOD", "CARIUNVAN", kMoved),
        c("FATURA", "CARIKOD", "CARIUNVAN", kMoved),
        c("IRSALIYE", "CARIKOD", "CARIUNVAN", kMoved),
        c("SIPARIS", "CARIKOD", "CARIUNVAN", kMoved),
        c("BANKA", "CARIKOD", "CARIUNVAN", kMoved),
        c("KASA", "CARIKOD", "CARIUNVAN", kMoved),
        c("SOZLESME", "CARIKOD", "CARIUNVAN", kMoved),
        c("ISPROGRAMI", "CARIKOD", "CARIUNVAN"),
        c("FATURAHAREKETI", "CARIKOD", "CARIUNVAN", kMoved),
        c("IRSALIYEHAREKETI", "CARIKOD", "CARIUNVAN", kMoved),
        c("SIPARISHAREKETI", "CARIKOD", "CARIUNVAN", kMoved),
        c("STOKHAREKETI", "CARIKODU", "FIRMAADI", kMoved),
        // Cheques and notes: the account that gave them, and the one they were endorsed to.
        c("SENETLER", "GIRISCARIKODU", "GIRISCARIUNVAN", kMoved),
        c("CEKLER", "GIRISCARIKODU", "GIRISCARIUNVAN", kMoved),
        c("SENETLER", "CIKISCARIKODU", "CIKISCARIUNVAN", kMoved, true),
        c("CEKLER", "CIKISCARIKODU", "CIKISCARIUNVAN", kMoved, true),
        // Sector records.
        c("EMLAKLAR", "SATANCARIKODU", "SATANCARIUNVAN"),
        c("EMLAKLAR", "ALANCARIKODU", "ALANCARIUNVAN"),
        c("EMLAKLAR", "SATICIPERSONELKODU", "SATICIPERSONELADI"),
        c("EMLAKLAR", "SATICIPERSONELKODU2", "SATICIPERSONELADI2"),
        c("EMLAKLAR", "SATICIPERSONELKODU3", "SATICIPERSONELADI3"),
        c("EMLAKLAR", "SATICIPERSONELKODU4", "SATICIPERSONELADI4"),
        c("EMLAKLAR", "SATICIPERSONELKODU5", "SATICIPERSONELADI5"),
        c("NAKLIYE", "MSUTERICARIKOD", "MUSTERICARIUNVAN"),  // spelled so in the database
        c("TERCUME", "MUSTERICARIKOD", "MUSTERICARIUNVAN"),
        // Payment plans, black list, seizures.
        c("ODEMEPLANI", "CARIKOD", "CARIUNVAN"),
        c("KARALISTE", "CARIKOD", "CARIUNVAN"),
        c("HACIZTAKIP", "BORCLUCARIKOD", "BORCLUCARIUNVAN"),
        // Every further table that names an account.
        c("ACIKLAMALAR", "CARIKODU", "CARIUNVAN"),
        c("DOKUMANLAR", "CARIKOD", "CARIUNVAN"),
        c("ALTDEPARTMAN", "CARIKOD", "CARIUNVAN"),
        c("AMBALAJHAREKET", "CARIKOD", "CARIUNVAN"),
        c("ARACLAR", "ARACSAHIBICARIKOD", "ARACSAHIBICARIUNVAN"),
        c("ARACLAR", "SOFORCARIKOD", "SOFORCARIUNVAN"),
        c("BEYANAMEHAREKET", "CARIKOD", "CARIUNVAN"),
        c("BILETSATIS", "ACENTECARIKOD", "ACENTECARIUNVAN"),
        c("BILETSATIS", "CARIKOD", "CARIUNVAN"),
        c("BODRO", "CARIKODU", ""),
        c("BOYAHANE", "BOYAHANECARIKODU", "BOYAHANECARIUNVAN"),
        c("BOYAHANE", "KUMASCICARIKOD", "KUMASCICARIUNVAN"),
        c("CARIBAZLISARTLAR", "CARIKOD", "CARIUNVAN"),
        c("DEPOBILGISI", "ALICICARIKOD", "ALICICARIUNVAN"),
        c("DEPOBILGISI", "SOFORCARIKOD", "SOFORCARIUNVAN"),
        c("EKBILGI", "CARIKODU", ""),
        c("FASON", "FASONCARIKODU", "FASONCARIUNVAN"),
        c("FASON", "TEDARIKCICARIKODU", "TEDARIKCICARIUNVAN"),
        c("FATURAGIDERLER", "CARIKOD", "CARIUNVAN"),
        c("GEMIBILGISI", "ALICICARIKOD", "ALICICARIUNVAN"),
        c("GEMIBILGISI", "GEMISAHIBICARIKOD", "GEMISAHIBICARIUNVAN"),
        c("GEMIBILGISI", "GONDERENCARIKOD", "GONDERENCARIUNVAN"),
        c("GENELHATIRLATMA", "CARIKODU", "CARIUNVAN"),
        c("GMASRAFLAR", "CARIKOD", "CARIUNVAN"),
        c("GOREVLER", "CARIKOD", "CARIUNVAN"),
        c("GUMRUKBEYYANAME", "CARIKOD", "CARIUNVAN"),
        c("HAKEDIS", "SANTIYECARIKODU", "SANTIYECARIUNVAN"),
        c("HAVATASIMACILIGI", "ALICICARIKOD", "ALICICARIUNVAN"),
        c("HAVATASIMACILIGI", "HAVAYOLUCARIKOD", "HAVAYOLUCARIUNVAN"),
        c("HAVATASIMACILIGI", "MUSTERICARIKOD", "MUSTERICARIUNVAN"),
        c("KREDIKARTLARI", "CARIKODU", "CARIUNVAN"),
        c("MAATBAA", "ARACICARIKOD", "ARACICARIUNVAN"),
        c("MAATBAA", "CARIKOD", "CARIUNVAN"),
        c("MASRAFLAR", "CARIKOD", "CARIUNVAN"),
        c("NAKLIYE", "ALICICARIKODU", "ALICICARIUNVAN"),
        c("NAKLIYE", "BENZINCICARIKOD", "BENZINCICRIUNVAN"),  // spelled so in the database
        c("NAKLIYE", "GONDERENCARIKODU", "GONDERENCARIUNVAN"),
        c("NAKLIYE", "MASRAFCARIKODU", "MASRAFCARIUNVAN"),
        c("NAKLIYE", "SOFORCARIKOD", "SOFORCARIUNVAN"),
        c("NAKLIYEISEMRI", "CARIKOD", "FIRMAADI"),
        c("OTELREZERVASYON", "CARIKOD", "CARIUNVAN"),
        c("PACKINGLIST", "CARIKOD", "CARIUNVAN"),
        c("PERSONELTAKIP", "CARIKODU", ""),
        c("PROJEHAREKET", "CARIKOD", "CARIUNVAN"),
        c("RENTECAR", "CARIKOD", ""),
        c("SANTIYEHAREKET", "CARIKOD", "CARIUNVAN"),
        c("SANTIYELER", "PROJESAHIBICARIKODU", "PROJESAHIBICARIUNVAN"),
        c("SERINOLAR", "CARIKODU", "FIRMAADI"),
        c("TAKSITLISATIS", "CARIKOD", "CARIUNVAN"),
        c("TERCUMANLAR", "CARIKOD", "CARIUNVAN"),
        c("TERCUME", "ARACICARIKOD", "ARACICARIUNVAN"),
        c("TERCUME", "CEVIRMENCARIKOD", "CEVIRMENCARIUNVAN"),
        c("URETIMEMRI", "SIPARISCARIKOD", "SIPARISCARIUNVAN"),
        c("URETIMEMRI", "URETENCARIKOD", "URETENCARIUNVAN"),
        c("VADEHAREKET", "CARIKOD", "CARIUNVAN"),
    };
}

// The dot keeps table and column apart, so "AB" with "C" and "A" with "BC" give different keys.
// Upper case matches the way Firebird stores unquoted names in its catalogue.
QString key(const QString& table, const QString& column)
{
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Initialisation of a local static is thread-safe in C++.
const QList<AccountCodeColumn>& accountCodeColumns()
{
    static const QList<AccountCodeColumn> columns = makeColumns();
    return columns;
}

// One catalogue query serves all later lookups, which matters because a rewrite asks about dozens
// of columns. The result is a snapshot: a column added afterwards is not seen until read() is
// called again.
AccountCodeSchema AccountCodeSchema::read(Database& db, Transaction& tr)
{
    AccountCodeSchema schema;
    Query q(db, tr);
    // Catalogue names are blank-padded, so without trim the keys would not match. The character
    // length comes first because the field length counts bytes: a 60-character UTF-8 column has
    // 240 bytes. Columns that are not text have no character length and fall back to the byte
    // size. The system flag may be null, which counts as a user column.
    q.prepare(
        QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), "
                       "coalesce(f.rdb$character_length, f.rdb$field_length) "
                       "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where coalesce(rf.rdb$system_flag, 0) = 0"));
    q.execute();
    while (q.next()) schema.m_columns.insert(key(q.value(0).toString(), q.value(1).toString()), q.value(2).toInt());
    return schema;
}

bool AccountCodeSchema::has(const QString& table, const QString& column) const
{
    return m_columns.contains(key(table, column));
}

// The default also covers a column that is absent, so 0 does not prove that the column exists;
// has() answers that.
int AccountCodeSchema::width(const QString& table, const QString& column) const
{
    return m_columns.value(key(table, column), 0);
}

}  // namespace nor::accounts
