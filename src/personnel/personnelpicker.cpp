/*
 * Describes two search pickers, one over `EKBILGI` and one over `INSANKAYNAKLARI`, and runs each
 * of them. The definition functions hold what can be seen and searched: grid columns, search
 * columns, starting column, order and case folding. The pick functions hand a fresh definition to
 * a PickerWindow and translate the chosen row, into a key with a filled card for personnel and
 * into a bare key for applicants. Both give an empty optional when the window returns no row, so
 * callers test that before they use a key.
 */
#include "personnelpicker.h"

#include "personnelrecords.h"
#include "pickerwindow.h"

namespace nor::personnel {

shell::PickerDefinition personnelPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Personel  Ara");
    d.table = QStringLiteral("EKBILGI");
    d.keyField = QStringLiteral("KAYITNO");
    // Captions are decoded as UTF-8 below, as they carry Turkish letters that Latin-1 decoding
    // would garble; field names are plain ASCII.
    const char* const grid[][2] = {
        {"UYENO", "Per.Kodu"},
        {"ADSOYAD", "Adı Soyadı"},
        {"MESLEK", "Meslek"},
        {"BABAADI", "Baba Adı"},
        {"TCKIMLIKNO", "Tc Kimlik No"},
        {"CINSIYET", "Cinsiyet"},
        {"MEDENIDURUM", "Medeni D."},
        {"ADRES2", "Adres"},
        {"EKTEL1", "Tel1"},
        {"EKTEL2", "Tel2"},
        {"REFERANS", "Referans"},
        {"ACIKLAMA", "Acıklama"},
        {"ANNEADI", "Anne Adı"},
        {"DOGUMTARIHI", "Doğum Tarihi"},
        {"DOGUMYERI", "Doğum Yeri"},
        {"AYLIKGELIR", "Maaş"},
        {"CIKISNEDENI", "Çıkış Nedeni"},
        {"SICILNO", "Sicil No"},
        {"DEPARTMAN", "Departman"},
        {"CALISMADURUMU", "Çalışma Durumu"},
        {"ESADI", "Eş Adı"},
        {"ESTCKIMLIKNO", "Eş Tc Kimlik No"},
        {"COCUKADI1", "Çocuk Adı 1"},
        {"COCUKADI2", "Çocuk Adı 2"},
        {"COCUKADI3", "Çocuk Adı 3"},
        {"COCUKADI4", "Çocuk Adı 4"},
    };
    for (const auto& c : grid) {
        const QString field = QString::fromLatin1(c[0]);
        // Only the pay column gets a number format, with grouped thousands and two decimals; the
        // others pass an empty one.
        d.columns << shell::PickerColumn{field, QString::fromUtf8(c[1]),
                                         field == QLatin1String("AYLIKGELIR") ? QStringLiteral("#,##0.00") : QString()};
    }
    // The text columns of the search list: a number or a date is not searched by its beginning.
    for (const char* c :
         {"UYENO",       "ADSOYAD",      "MEDENIDURUM", "ADRES2",        "EKTEL1",         "EKTEL2",
          "REFERANS",    "KANGRUBU",     "ACIKLAMA",    "ANNEADI",       "BABAADI",        "DOGUMYERI",
          "REFERANSTEL", "TCKIMLIKNO",   "CINSIYET",    "MESLEK",        "CIKISNEDENI",    "SICILNO",
          "DEPARTMAN",   "VARDIYA",      "MAASGRUBU",   "CALISMADURUMU", "SAKATLIKDURUMU", "HASTALIKDURUMU",
          "ESADI",       "ESTCKIMLIKNO", "COCUKADI1",   "COCUKADI2",     "COCUKADI3",      "COCUKADI4"})
        d.searchColumns << QString::fromLatin1(c);
    // The starting column is one of the searchable ones above. Some of those, such as `KANGRUBU`
    // and `VARDIYA`, can be searched although the grid has no column for them.
    d.searchColumn = QStringLiteral("ADSOYAD");
    d.order = QStringLiteral("EKBILGI.KAYITNO");
    // The typed text keeps its case here, unlike in the applicant picker, which looks for
    // capitals.
    d.folding = shell::PickerFolding::AsTyped;
    d.size = {1000, 600};
    return d;
}

std::optional<PersonnelPick> pickPersonnel(shell::Session& session, Messages& messages, QWidget* parent,
                                           const QString& title)
{
    shell::PickerWindow picker(session, messages, personnelPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_personel_ara"));
    // An empty title leaves the definition's own caption on the window.
    if (!title.isEmpty()) picker.setWindowTitle(title);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    PersonnelPick pick;
    pick.key = row->integer(QStringLiteral("KAYITNO"));
    // The copy follows the table's column list and not the grid's, so a column the grid doesn't
    // show still reaches the card when the row has it. A column the row lacks is left unset.
    for (const columns::TableColumn& c : cardRecords().columns())
        if (row->has(c.name)) pick.card.set(c.name, row->value(c.name));
    // Set outright so that the pick and its card carry the same key.
    pick.card.key = pick.key;
    return pick;
}

shell::PickerDefinition applicantPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("İnsan Kaynakları (İK) Kayıt Arama");
    d.table = QStringLiteral("INSANKAYNAKLARI");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {{QStringLiteral("KAYITNO"), QStringLiteral("K.NO")},
                 {QStringLiteral("BASVURUTARIHI"), QStringLiteral("B.TARIHI")},
                 {QStringLiteral("BASVURUREFNO"), QStringLiteral("B.NO")},
                 {QStringLiteral("BASVURULANBOLUM"), QStringLiteral("BAS.BOLUM")},
                 {QStringLiteral("ADISOYADI"), QStringLiteral("ADISOYADI")},
                 {QStringLiteral("TCKIMLIKNO"), QStringLiteral("TCKIMLIKNO")},
                 {QStringLiteral("CALISMAKISTEDIGIBOLUM1"), QStringLiteral("CALISMAKISTEDIGIBOLUM1")},
                 {QStringLiteral("CEPTEL"), QStringLiteral("CEPTEL")},
                 {QStringLiteral("IL"), QStringLiteral("IL")},
                 {QStringLiteral("SONUC"), QStringLiteral("SONUC")}};
    // The row number can be searched here, while the personnel picker leaves `KAYITNO` out of its
    // search columns.
    d.searchColumns = {QStringLiteral("ADISOYADI"), QStringLiteral("BASVURUREFNO"), QStringLiteral("KAYITNO"),
                       QStringLiteral("TCKIMLIKNO")};
    d.searchColumn = QStringLiteral("ADISOYADI");
    d.order = QStringLiteral("INSANKAYNAKLARI.KAYITNO");
    // Names are kept in capitals: what is typed is looked for in capitals.
    d.folding = shell::PickerFolding::UpperText;
    // Goes with the folding above: the box shows the same capitals that are searched for.
    d.upperCaseTyping = true;
    return d;
}

std::optional<qint64> pickApplicant(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, applicantPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_insankaynaklari_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // Nothing but the key is handed back; a caller that needs the application's other columns has
    // to read them itself.
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::personnel
