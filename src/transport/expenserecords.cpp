/*
 * Holds the single description of the MASRAFLAR table through which expense rows are read and
 * written. It is built once, on the first call, and handed out by constant reference, so callers
 * of expenseRecords() share one column list and cannot change it. A column missing from the list
 * is unknown to whoever works through this description.
 */
#include "expenserecords.h"

namespace nor::transport {

using columns::dateColumn;
using columns::numberColumn;
using columns::textColumn;

// The returned object lives until the program ends, so a caller may keep the reference instead of
// copying the list.
const columns::TableRecords& expenseRecords()
{
    // A function-local static is initialised on first use, and the language makes that safe when
    // two threads arrive together. KAYITNO is passed apart from the column list because it is the
    // row's key, not one of its ordinary values.
    static const columns::TableRecords r(QStringLiteral("MASRAFLAR"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("CARIKOD", 10, "Carı Kod"),
                                             textColumn("CARIUNVAN", 60, "Carı Unvan"),
                                             dateColumn("ISLEMTARIHI", "İşlem Tarihi"),
                                             numberColumn("TUTAR", "Tutar"),
                                             textColumn("MASRAFTURU", 30, "Masraf Türü"),
                                             textColumn("ACIKLAMA1", 100, "Acıklama"),
                                             numberColumn("ARACNO", "Arac No"),
                                             textColumn("ARACPLAKASI", 15, "Plakası"),
                                             textColumn("ODEMETURU", 10, "Ödeme Türü"),
                                             textColumn("PARABIRIMI", 5, "P.B"),
                                             numberColumn("MUSTERIFIYATI", "Müşteri Fiyatı"),
                                             textColumn("EVRAKNO", 10, "Evrak No"),
                                             textColumn("ARACSAHIBIADI", 30, "Arac Sahibi"),
                                             textColumn("OZELKOD1", 20, "Özel Kod"),
                                             textColumn("ODEMESEKLI", 6, "Ödeme Şekli"),
                                             numberColumn("ILKKM", "İlk Km"),
                                             numberColumn("SONKM", "Son Km"),
                                             numberColumn("YAPILANKM", "Yapılan Km"),
                                             textColumn("EVRAKTURU", 10, "Kaynak Türü"),
                                             numberColumn("EVRAKKAYITNO", "Kaynak No"),
                                         });
    // No copy is made here; repeated calls give the same object.
    return r;
}

}  // namespace nor::transport
