/*
 * Defines four record pickers as data and runs them through one shared window class. Each
 * definition function passes its title, table, grid columns and search columns to base(), which
 * adds the settings they have in common. The matching row function builds that definition anew,
 * gives it to pick() with the window's object name, and returns the chosen row or nothing. No
 * state is kept between two calls.
 */
#include "transportpickers.h"

#include "pickerwindow.h"

namespace nor::transport {

namespace {

// Turns the literal lists into a definition keyed and ordered by KAYITNO. Titles and captions are
// read as UTF-8 because they hold Turkish letters; table and field names are plain Latin-1.
shell::PickerDefinition base(const char* title, const char* table,
                             std::initializer_list<std::pair<const char*, const char*>> columns,
                             std::initializer_list<const char*> search)
{
    shell::PickerDefinition d;
    d.title = QString::fromUtf8(title);
    d.table = QString::fromLatin1(table);
    d.keyField = QStringLiteral("KAYITNO");
    // The third member of each grid column stays empty here; a picker that needs a number format
    // sets it on the returned definition, as the expense picker does.
    for (const auto& [field, caption] : columns)
        d.columns << shell::PickerColumn{QString::fromLatin1(field), QString::fromUtf8(caption), {}};
    for (const char* s : search) d.searchColumns << QString::fromLatin1(s);
    // The first name in `search` is the column the search starts on, so the order of that list
    // matters. An empty list would give an empty name.
    d.searchColumn = d.searchColumns.value(0);
    // Asked for after the columns are filled in, so that grid fields missing from `search` can be
    // searched too. In the vehicle picker SOFORCARIUNVAN is such a field.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    // The search box writes capitals; the stored values are compared as they are.
    d.folding = shell::PickerFolding::AsTyped;
    d.upperCaseTyping = true;
    d.containsOption = true;
    d.size = QSize(1000, 600);
    return d;
}

// The window lives on the stack and is gone when this returns; the result is handed back by value.
// Having a parent does no harm, since a destroyed Qt child removes itself from its parent.
std::optional<shell::PickedRow> pick(shell::Session& session, Messages& messages, QWidget* parent,
                                     const shell::PickerDefinition& d, const char* name)
{
    shell::PickerWindow picker(session, messages, d, parent);
    // Named before pick() runs, so the window already bears its name while it is open.
    picker.setObjectName(QString::fromLatin1(name));
    return picker.pick();
}

}  // namespace

// The search starts on the plate, though the grid begins with the record number. Seven search
// columns, KILOMETRE to AIRBAG without ARACDURUMU and YAKITTURU, have no grid column, so a match
// on them is not visible in the list.
shell::PickerDefinition vehiclePickerDefinition()
{
    return base("Arac Ara", "ARACLAR",
                {{"KAYITNO", "Arac No"},
                 {"ARACCINSI", "Arac Cinsi"},
                 {"PLAKASI", "Plakası"},
                 {"ARACKIMEAIT", "Araç Kimin"},
                 {"MARKASI", "Markası"},
                 {"TIPI", "Arac Tipi"},
                 {"MODEL", "Modeli"},
                 {"SOFORCARIUNVAN", "Şoför Adı"},
                 {"ARACSAHIBICARIUNVAN", "Arac Sahibi"},
                 {"RENK", "Rengi"},
                 {"ARACDURUMU", "Arac Durumu"},
                 {"YAKITTURU", "Yakıt Türü"},
                 {"MOTORNO", "Motor No"},
                 {"SASINO", "Şase No"}},
                {"PLAKASI", "ARACCINSI", "MARKASI", "MODEL", "RENK", "TIPI", "MOTORNO", "SASINO", "KAYITNO",
                 "ARACDURUMU", "YAKITTURU", "KILOMETRE", "SILINDIRHACMI", "IMALATTURU", "HASARDURUMU", "FRENSISTEMI",
                 "ARACAGIRLIGI", "AIRBAG"});
}

// Names three search columns, beginning with GEMIADI; the other grid fields come in through
// moreSearchable. Tonnages and unit prices keep the empty format of base().
shell::PickerDefinition shipPickerDefinition()
{
    return base("Gemi Ara", "GEMIBILGISI",
                {{"KAYITNO", "K.No"},
                 {"GEMIADI", "Gemi Adı"},
                 {"SEFERNO", "Sefer No"},
                 {"GEMIIMONO", "IMO No"},
                 {"BAYRAKULKESI", "Bayrak"},
                 {"DEPOADI", "Depo Adı"},
                 {"MALINKODU", "Malın Kodu"},
                 {"MALINCINSI", "Malın Cinsi"},
                 {"GIRENTONAJ", "Giren Tonaj"},
                 {"CIKANTONAJ", "Çıkan Tonaj"},
                 {"KALANTONAJ", "Kalan Tonaj"},
                 {"MUSTERIBIRIMFIYATI", "Müşteri B.Fiyat"},
                 {"KOOPBIRIMFIYATI", "Koop. B.Fiyat"},
                 {"LIMANBIRIMFIYATI", "Liman B.Fiyat"},
                 {"BIZIMBIRIMFIYATI", "Bizim B.Fiyat"}},
                {"GEMIADI", "GEMIIMONO", "SEFERNO"});
}

// The rows are cargo entries, so one depot may appear several times with different ships or goods;
// the ship, IMO and voyage columns are searchable to tell them apart.
shell::PickerDefinition depotPickerDefinition()
{
    return base("Depo Ara", "DEPOBILGISI",
                {{"KAYITNO", "Depo Kayit No"},
                 {"DEPOADI", "Depo Adı"},
                 {"ISLEMTURU", "İşlem Türü"},
                 {"GEMIIMONO", "IMO No"},
                 {"GEMIADI", "Gemi Adı"},
                 {"GIRENTONAJ", "Giren Tonaj"},
                 {"CIKANTONAJ", "Çıkan Tonaj"},
                 {"KALANTONAJ", "Kalan Tonaj"},
                 {"SEFERNO", "Sefer No"},
                 {"MALINKODU", "Malın Kodu"},
                 {"MALINCINSI", "Malın Adı"}},
                {"DEPOADI", "GEMIADI", "GEMIIMONO", "SEFERNO"});
}

// Searches by CARIUNVAN first. MUSTERIFIYATI is the one grid field absent from the search list and
// is reached through moreSearchable.
shell::PickerDefinition expensePickerDefinition()
{
    shell::PickerDefinition d =
        base("Masraf Ara", "MASRAFLAR",
             {{"KAYITNO", "Kayıt No"},
              {"CARIKOD", "Cari Kod"},
              {"CARIUNVAN", "Cari Ünvan"},
              {"ARACPLAKASI", "Plakası"},
              {"ARACSAHIBIADI", "Arac Sahibi"},
              {"ISLEMTARIHI", "İşlem Tarihi"},
              {"TUTAR", "Tutar"},
              {"MASRAFTURU", "Masraf Türü"},
              {"ACIKLAMA1", "Açıklama"},
              {"ARACNO", "Arac No"},
              {"ODEMETURU", "Ödeme Türü"},
              {"PARABIRIMI", "P.B"},
              {"MUSTERIFIYATI", "Müşteri Fiyatı"},
              {"EVRAKNO", "Evrak No"},
              {"OZELKOD1", "Özel Kod"}},
             {"CARIUNVAN", "KAYITNO", "CARIKOD", "ARACPLAKASI", "ARACSAHIBIADI", "ISLEMTARIHI", "TUTAR", "MASRAFTURU",
              "ACIKLAMA1", "ARACNO", "ODEMETURU", "PARABIRIMI", "EVRAKNO", "OZELKOD1"});
    // Runs after base(), which leaves formats empty. The two amounts are found by field name, so
    // reordering the grid does not disturb them; 1234.5 gets a thousands separator and two
    // decimals.
    for (shell::PickerColumn& c : d.columns)
        if (c.field == QLatin1String("TUTAR") || c.field == QLatin1String("MUSTERIFIYATI"))
            c.format = QStringLiteral("#,##0.00");
    return d;
}

// The object name given here belongs to this picker alone; anything that looks a window up by name
// depends on it, so it should stay as it is.
std::optional<shell::PickedRow> pickVehicleRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pick(session, messages, parent, vehiclePickerDefinition(), "Tfrm_arac_ara");
}

// Differs from the vehicle picker only in the definition and the object name; window handling
// stays in pick().
std::optional<shell::PickedRow> pickShipRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pick(session, messages, parent, shipPickerDefinition(), "Tfrm_gemi_ara");
}

std::optional<shell::PickedRow> pickDepotRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pick(session, messages, parent, depotPickerDefinition(), "Tfrm_depo_ara");
}

// Takes the formatted definition, so both amounts appear with two decimals while the user chooses.
std::optional<shell::PickedRow> pickExpenseRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pick(session, messages, parent, expensePickerDefinition(), "Tfrm_masraf_ara");
}

}  // namespace nor::transport
