/*
 * Describes the STOK table once, as an ordered list of columns, each with its name, type, width
 * and Turkish caption. Three small helpers turn plain literals into column entries, and
 * stockCards() gathers them into a single TableRecords object together with the table's name and
 * its key column. The object is constant once built and is shared by reference; the values of a
 * card travel separately, as a StockCard.
 */
#include "stockcard.h"

namespace nor::stock {
namespace {

// The name goes through fromLatin1 because the column names are plain ASCII, while the caption
// needs fromUtf8: "Ş" is two bytes in UTF-8 and would come out as two wrong characters if read as
// Latin-1. The width is given for text columns only.
TableColumn text(const char* name, int width, const char* caption)
{
    return {QString::fromLatin1(name), ColumnType::Text, width, QString::fromUtf8(caption)};
}
// Passes 0 as the width, since a number has no text length to state; the caption still goes
// through fromUtf8 for headings such as "ÇIKAN".
TableColumn number(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), ColumnType::Number, 0, QString::fromUtf8(caption)};
}
// Same form as number(): width 0, and only the type differs.
TableColumn date(const char* name, const char* caption)
{
    return {QString::fromLatin1(name), ColumnType::Date, 0, QString::fromUtf8(caption)};
}

}  // namespace

// The returned reference stays valid until the program ends, so callers may keep it instead of
// copying the list.
const TableRecords& stockCards()
{
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even if several threads arrive together. The key entry is written out by hand
    // because the helpers cover Text, Number and Date but not Key, and kKayitNo is already a
    // QString. The same constant is passed as the key column, so the two cannot drift apart.
    static const TableRecords records(
        QStringLiteral("STOK"), stokcol::kKayitNo,
        {
            {stokcol::kKayitNo, ColumnType::Key, 0, QStringLiteral("K.No")},
            text("SIRKETKODU", 10, "Şirket Kodu"),
            text("STOKNO", 25, "Stok Kodu"),
            text("MALZEMEADI", 50, "Stok Adı"),
            text("BIRIM", 5, "Birim"),
            text("MARKA", 25, "Marka"),
            text("URETICI", 25, "Üretici"),
            text("PARABIRIMI", 5, "Para Birimi"),
            number("KDV", "Kdv"),
            text("IKINCIBIRIM", 5, "2. Birim"),
            number("BIRIMCARPANI", "B.Carpan"),
            text("KODNO", 20, "Özel Kod Nosu"),
            text("AMBALAJSEKLI", 20, "Ambalaj Şekli"),
            text("DEPOLAMAYERI", 20, "Depolama Yeri"),
            text("OZELKOD1", 15, "Özel Kod 1"),
            text("OZELKOD2", 15, "Özel Kod 2"),
            number("TOPLAMGIRISMIKTARI", "GİREN"),
            number("TOPLAMCIKISMIKTARI", "ÇIKAN"),
            number("KALANSTOKMIKTARI", "KALAN"),
            number("SATISFIYATI1", "Satış Fiyatı 1"),
            number("SATISFIYATI2", "Satış Fiyatı 2"),
            number("SATISFIYATI3", "Satış Fiyatı 3"),
            number("ALISFIYATI1", "Alış Fiyatı 1"),
            number("ALISFIYATI2", "Alış Fiyatı 2"),
            number("ALISFIYATI3", "Alış Fiyatı 3"),
            text("ACIKLAMA", 50, "Acıklama"),
            date("GUNCELLEMETARIHI", "Güncelleme Tarihi"),
            text("GRUPKODU", 20, "Grup Kodu"),
            number("MAXMIKTAR", "Max Miktar"),
            number("MINTUTAR", "Min. Miktar"),
            text("BARKODKODU", 20, "Barkod Kodu"),
            number("STOKACILISMIKTARI", "Acılış Miktarı"),
            number("ALISISKONTOORANI", "A.ISK1"),
            number("SATISISKONTOORANI", "S.ISK1"),
            text("ALIMMUHASEBEKODU", 15, "Alım Muh.Kodu"),
            text("SATISMUHASEBEKODU", 15, "Satış Muh.Kodu"),
            text("ALIMIADEMUHASEBEKODU", 15, "Alım İade Muh.Kodu"),
            text("SATISIADEMUHASEBEKODU", 15, "Satış İade Muh.Kodu"),
            number("SATISKARORANI", "Satış Kar %"),
            number("SATISFIYATI4", "Satış Fiyatı 4"),
            number("SATISFIYATI5", "Satış Fiyatı 5"),
            number("ALISFIYATI4", "Alış Fiyatı 4"),
            number("ALISFIYATI5", "Alış Fiyatı 5"),
            number("ALISVADEGUN", "Alış Vade"),
            number("SATISVADEGUN", "Satış V."),
            text("DEPOKODU", 10, "Depo Kodu"),
            date("SONKULTARIHI", "Son Kul.Tarihi"),
            number("ORTSATISTUTARI", "O.Sat.Fiyatı"),
            number("ORTALISTUTARI", "O.Aliş Fiyatı"),
            text("RENK", 15, "Renk"),
            text("MODEL", 20, "Model"),
            number("MILADGUNSAISI", "Milad Gün Sayısı"),
            number("BEKLEYENSIPARIMIKTARI", "Bek.Sip.Miktarı"),
            number("OTV", "Ötv"),
            number("BIRIMAGIRLIK", "B.Agırlık"),
            text("STOKTURU", 25, "Stok Türü"),
            text("AMBALAJSTOKKODU", 25, "Ambalaj Kodu"),
            text("WEBYAYINLA", 1, "Webde Yayınla"),
            text("SATISKDVMUHASEBEKODU", 20, "S.Kdv Muh.Kodu"),
            text("ALIMKDVMUHASEBEKODU", 20, "A.Kdv Muh.Kodu"),
            number("SATISNETTUTAR", "Satış N.Tutar"),
            number("ALISNETTUTAR", "Alış N.Tutar"),
            text("STOKACIKLAMA", 250, "Stok Acıklama"),
            text("URL1", 250, "Url 1:"),
            text("URL2", 250, "Url 2:"),
            number("SATISISK2", "S.ISK2"),
            number("SATISISK3", "S.ISK3"),
            number("ALIMISK2", "A.ISK2"),
            number("ALIMISK3", "A.ISK3"),
            text("PARABIRIMI2", 5, "P.B 2"),
            text("PARABIRIMI3", 5, "P.B 3"),
            number("EN", "En"),
            number("BOY", "Boy"),
            number("YUKSEKLIK", "Yükseklik"),
        });
    return records;
}

}  // namespace nor::stock
