#include "propertypicker.h"

#include "pickerwindow.h"

namespace nor::realestate {

shell::PickerDefinition propertyPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Emlak Arama");
    d.table = QStringLiteral("EMLAKLAR");
    d.keyField = QStringLiteral("KAYITNO");
    const QString amount = QStringLiteral("#,###.00");
    d.columns = {
        {QStringLiteral("KAYITNO"), QStringLiteral("K.NO")},
        {QStringLiteral("EMLAKKODU"), QStringLiteral("Emlak Kodu")},
        {QStringLiteral("EMLAKADI"), QStringLiteral("Emlak Adı")},
        {QStringLiteral("EMLAKTURU"), QStringLiteral("Emlak Türü")},
        {QStringLiteral("EMLAKDURUMU"), QStringLiteral("Emlak Durumu")},
        {QStringLiteral("KAYITTURU"), QStringLiteral("Kayıt Türü")},
        {QStringLiteral("ILI"), QStringLiteral("İli")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçesi")},
        {QStringLiteral("SEMT"), QStringLiteral("Semt")},
        {QStringLiteral("EMLAKFIYATI"), QStringLiteral("Emlak Fiyatı"), amount},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("SATANCARIUNVAN"), QStringLiteral("Satan")},
        {QStringLiteral("ALANCARIUNVAN"), QStringLiteral("Alan")},
    };
    d.searchColumns = {
        QStringLiteral("EMLAKADI"),      QStringLiteral("EMLAKKODU"),     QStringLiteral("EMLAKTURU"),
        QStringLiteral("EMLAKDURUMU"),   QStringLiteral("KAYITTURU"),     QStringLiteral("ILI"),
        QStringLiteral("ILCE"),          QStringLiteral("SEMT"),          QStringLiteral("MAHALLE"),
        QStringLiteral("CADDE"),         QStringLiteral("ADRESI"),        QStringLiteral("SATANCARIUNVAN"),
        QStringLiteral("ALANCARIUNVAN"), QStringLiteral("EMLAKISLEMTURU")};
    d.searchColumn = QStringLiteral("EMLAKADI");
    d.moreSearchable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::AsTyped;
    d.containsOption = true;
    return d;
}

std::optional<qint64> pickProperty(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, propertyPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_emlakara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::realestate
