/*
 * Describes the search window over the NAKLIYE table and runs it. The definition lists the grid's
 * fields and takes their captions from JobBook's records, so a caption changed there changes here
 * too. Each call of pickJob builds a fresh definition, hands it to a picker window, optionally
 * preselects the search column and returns the row picked.
 */
#include "jobpicker.h"

#include "jobbook.h"
#include "pickerwindow.h"

#include <QComboBox>

namespace nor::transport {

shell::PickerDefinition jobPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Nakliye Kayıt Arama");
    d.table = QStringLiteral("NAKLIYE");
    d.keyField = QStringLiteral("KAYITNO");
    const QStringList grid = {"KAYITNO",
                              "POZISYONNO",
                              "SEFERNO",
                              "ISNO",
                              "PLAKASI",
                              "SONUC",
                              "MUSTERICARIUNVAN",
                              "SOFORCARIUNVAN",
                              "ARACCINSI",
                              "MARKASI",
                              "MODEL",
                              "BASLAMATARIHI",
                              "BASLAMASAATI",
                              "BITISTARIHI",
                              "BITISSAATI",
                              "GUZARGAH",
                              "NAKLIYETURU",
                              "OZELKOD",
                              "ACIKLAMA",
                              "TESLIMADRESI",
                              "TESLIMILI",
                              "TESLIMILCESI",
                              "ALICICARIUNVAN",
                              "ODEMEKIMEAIT",
                              "ODEMESEKLI",
                              "VADETARIHI",
                              "FATURANO",
                              "FATURATARIHI",
                              "STOKADI",
                              "GEMIADI",
                              "GEMISEFERNO",
                              "MALINKODU",
                              "MALINCINSI",
                              "DEPOADI",
                              "FKESILDIMI",
                              "NAKLIYESEKLI",
                              "ARACKIMEAIT",
                              "BENZINCICRIUNVAN",
                              "MASRAFCARIUNVAN",
                              "YUKLEMETARIHI",
                              "BOSALTMATARIHI",
                              "YUKLEMEULKE",
                              "YUKLEMESEHIR",
                              "BOSALTMAULKE",
                              "BOSALTMASEHIR",
                              "GONDERENCARIKODU",
                              "GONDERENCARIUNVAN",
                              "GONDERENIL",
                              "GONDERENILCE",
                              "GONDERENADRES"};
    // Grid columns are added in the order of the list above, so moving a name there moves its
    // column.
    for (const QString& field : grid) {
        // A field that the job records don't know still gets a column, captioned K.NO. A
        // misspelled name would therefore show up under that caption instead of failing here.
        const columns::TableColumn* c = JobBook::records().column(field);
        d.columns << shell::PickerColumn{field, c ? c->caption : QStringLiteral("K.NO"), {}};
    }
    // Not limited to what the grid shows: MSUTERICARIKOD, MUSTERIADRESI, Irsaliyeno and Kdvtutari
    // can be searched but have no grid column.
    d.searchColumns = {"Malincinsi",   "Plakasi",        "Guzargah",         "seferno",       "isno",    "Faturano",
                       "Faturatarihi", "MSUTERICARIKOD", "MusteriCariunvan", "MUSTERIADRESI", "Kayitno", "Irsaliyeno",
                       "Aciklama",     "Ozelkod",        "Kdvtutari",        "Odemesekli"};
    d.searchColumn = QStringLiteral("MUSTERICARIUNVAN");
    // Read from the definition itself, so this has to stay after the loop that fills its columns.
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.containsOption = true;
    d.size = QSize(1100, 640);
    return d;
}

std::optional<shell::PickedRow> pickJob(shell::Session& session, Messages& messages, QWidget* parent,
                                        const QString& searchColumn)
{
    shell::PickerWindow picker(session, messages, jobPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_nakliye_ara"));
    // Must happen before pick() for the choice to be in place when the search starts. On a combo
    // box that is not editable, setCurrentText selects only an entry with exactly this text,
    // including case, and otherwise leaves the current choice alone. A blank name skips the step,
    // which keeps the definition's own search column.
    if (!searchColumn.trimmed().isEmpty()) picker.cbx_aranacak->setCurrentText(searchColumn.trimmed());
    // The picker lives on the stack and is gone on return, so the caller gets the row by value and
    // must handle an empty optional.
    return picker.pick();
}

}  // namespace nor::transport
