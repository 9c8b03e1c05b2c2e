/*
 * Describes a search dialog over the CALLLIST table and turns the user's choice into a number. The
 * first function builds the description as plain data: columns, captions, search options and size.
 * The second takes that description, may replace its title, runs the picker window and converts
 * the key of the picked row. No choice and an unusable key both come back as an empty optional, so
 * callers have one case to test.
 */
#include "tfrm_calllist_ara.h"

#include "calllist.h"
#include "pickerwindow.h"

namespace nor::messaging {

shell::PickerDefinition callListPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Call List Kayıt Arama");
    d.table = QStringLiteral("CALLLIST");
    d.keyField = QStringLiteral("KAYITNO");
    const QStringList fields = QStringLiteral(
                                   "KAYITNO LISTETURU ADISOYADI MESLEGI FIRMAADI ISTEL1 ISTEL2 ISFAX ISDAHILI CEPTEL1 "
                                   "ISADRES EKUNVAN ISEMAIL VDAIRESI VNO WEBADRESI EVADRES EVIL EVILCE EVULKE EVTEL1 "
                                   "EVTEL2 EVFAX CEPTEL2 OZELMAIL ARAMANEDENI ACIKLAMA KAYITTARIHI ARAMATARIHI ISIL "
                                   "ISILCE ISULKE KAYDIALANKODU KAYDIALANADI ARAYANKODU ARAYANADI ARAMAGRUBU1 "
                                   "ARAMAGRUBU2 ARAMAGRUBU3 OZELKOD1 OZELKOD2 OZELKOD3 DURUMU MUSTERITIPI TCKIMLIKNO "
                                   "SONUC")
                                   .split(QLatin1Char(' '));
    for (const QString& f : fields) {
        // A name that records() does not know gives a null column: it gets the caption "Kayıt No"
        // and no format. A date column gets day.month.year.
        const columns::TableColumn* c = CallList::records().column(f);
        const QString format = c && c->type == columns::ColumnType::Date ? QStringLiteral("dd.MM.yyyy") : QString();
        d.columns.append({f, c ? c->caption : QStringLiteral("Kayıt No"), format});
    }
    d.searchColumns = {QStringLiteral("ADISOYADI"), QStringLiteral("FIRMAADI"),  QStringLiteral("ISTEL1"),
                       QStringLiteral("CEPTEL1"),   QStringLiteral("EKUNVAN"),   QStringLiteral("MESLEGI"),
                       QStringLiteral("ISIL"),      QStringLiteral("ISILCE"),    QStringLiteral("ARAYANADI"),
                       QStringLiteral("SONUC"),     QStringLiteral("LISTETURU"), QStringLiteral("OZELKOD1")};
    d.searchColumn = QStringLiteral("ADISOYADI");
    d.moreSearchable = fields;
    d.order = QStringLiteral("CALLLIST.KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.containsOption = true;
    d.size = {960, 560};
    return d;
}

std::optional<qint64> pickCallListEntry(shell::Session& session, Messages& messages, QWidget* parent,
                                        const QString& caption)
{
    shell::PickerDefinition d = callListPickerDefinition();
    // The definition is a fresh local object, so a caption given here affects this one call.
    if (!caption.isEmpty()) d.title = caption;
    shell::PickerWindow picker(session, messages, d, parent);
    picker.setObjectName(QStringLiteral("Tfrm_calllist_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    bool ok = false;
    const qint64 key = row->key.toLongLong(&ok);
    // A key that is not a whole number, such as "12a", clears ok and is refused, and so is a
    // negative one like -5; 0 passes.
    if (!ok || key < 0) return std::nullopt;
    return key;
}

}  // namespace nor::messaging
