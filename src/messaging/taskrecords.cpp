/*
 * Describes the GOREVLER table once, as a column list with captions, and offers the ordered
 * importance values for its ONEMSEVIYESI column. Code that reads, inserts, updates or imports
 * tasks works from this one list, so a change here reaches all of them.
 */
#include "taskrecords.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::numberColumn;
using columns::textColumn;

const columns::TableRecords& taskRecords()
{
    // Built on the first call and shared afterwards; initialisation of a local static is
    // thread-safe in C++. KAYITNO is named as the key and is not among the columns, so a reader
    // has to set the record's key itself, as TaskBook::read does. The order matters: the sheet
    // import maps columns by position, so a column inserted before DEGISTIRMETARIHI would shift
    // the imported values after it. A new column belongs after KILIT. The names are used in
    // statements as they are spelled here, MSUTERIEMAIL included, so they must match the table.
    static const columns::TableRecords records(QStringLiteral("GOREVLER"), QStringLiteral("KAYITNO"),
                                               {
                                                   textColumn("SIRKETKODU", 10, "Şirket"),
                                                   textColumn("MUSTERITURU", 10, "Müşteri Türü"),
                                                   textColumn("CARIKOD", 10, "Cari Kod"),
                                                   textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                                   textColumn("YETKILIADI", 25, "Yetkili"),
                                                   dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                                   dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                                   textColumn("PERSONELKODU", 10, "Personel Kodu"),
                                                   textColumn("PERSONELADI", 25, "Personel Adı"),
                                                   textColumn("MUSTERIADRES", 100, "Adres"),
                                                   textColumn("MUSTERIIL", 30, "İl"),
                                                   textColumn("MUSTERIILCE", 30, "İlçe"),
                                                   textColumn("MUSTERITEL1", 15, "Tel"),
                                                   textColumn("MUSTERICEPTEL", 15, "Cep Tel"),
                                                   textColumn("MSUTERIEMAIL", 50, "E-Mail"),
                                                   textColumn("ISIVERENKODU", 10, "İşi Veren Kodu"),
                                                   textColumn("ISIVERENADI", 25, "İşi Veren"),
                                                   textColumn("ONEMSEVIYESI", 10, "Önem S."),
                                                   textColumn("ISTURU", 20, "İş Türü"),
                                                   textColumn("ISACIKLAMA", 150, "İş Açıklama"),
                                                   textColumn("YAPILANIS", 250, "Yapılan İş"),
                                                   textColumn("DURUMU", 25, "Durumu"),
                                                   textColumn("SONUC", 25, "Sonuç"),
                                                   numberColumn("ORJINALKAYITNO", "Orj. Kayıt No"),
                                                   numberColumn("EVRAKKAYITNO", "Evrak Kayıt No"),
                                                   textColumn("EVRAKKAYITTURU", 12, "Evrak Türü"),
                                                   textColumn("DEGERLENDIRME", 100, "Değerlendirme"),
                                                   numberColumn("PERFORMANS", "Performans"),
                                                   textColumn("OZELKOD", 40, "Özel Kod"),
                                                   textColumn("KULLANICI", 10, "Kullanıcı"),
                                                   dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                                   textColumn("KILIT", 1, "Kilit"),
                                               });
    // The reference stays valid until the program ends, so callers may keep it or pointers to its
    // columns.
    return records;
}

QStringList taskvalues::importance()
{
    // Ordered from lowest to highest. The middle value is the shared constant, so code that uses
    // kNormal has the same text as this list. Each call builds a new list.
    return {QStringLiteral("DÜŞÜK"), QStringLiteral("ORTA"), kNormal, QStringLiteral("YÜKSEK"), QStringLiteral("ACİL")};
}

}  // namespace nor::messaging
