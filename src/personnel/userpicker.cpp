/*
 * Describes the user list to the generic picker window and turns the picked row into a UserPick.
 * pickUser() builds a fresh definition for each call, runs the window and reads three columns back
 * by the names the definition lists.
 */
#include "userpicker.h"

#include "pickerwindow.h"

namespace nor::personnel {

shell::PickerDefinition userPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Personel Arama");
    d.table = QStringLiteral("ELEMANLAR");
    d.keyField = QStringLiteral("KULLANICI_KODU");
    d.companyField.clear();
    d.columns = {
        {QStringLiteral("KULLANICI_KODU"), QStringLiteral("Kodu")},
        {QStringLiteral("KULLANICI_ADI"), QStringLiteral("Adı")},
        {QStringLiteral("KULLANICI_SOYADI"), QStringLiteral("Soyadı")},
        {QStringLiteral("DEPERTMAN"), QStringLiteral("Departman")},
        {QStringLiteral("GOREVI"), QStringLiteral("Görevi")},
        {QStringLiteral("UNVANI"), QStringLiteral("Ünvanı")},
    };
    // Search and order use the same column, so names sharing a typed beginning stand together in
    // the list.
    d.searchColumn = QStringLiteral("KULLANICI_ADI");
    d.order = QStringLiteral("ELEMANLAR.KULLANICI_ADI");
    d.folding = shell::PickerFolding::UpperText;
    d.containsOption = false;
    d.size = {640, 420};
    return d;
}

std::optional<UserPick> pickUser(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, userPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_eleman_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    // No row means the window closed without a choice; the caller gets an empty optional, not a
    // UserPick with blank fields.
    if (!row) return std::nullopt;
    // The code is read as a number and written as plain digits, so 3 becomes "3" with no padding
    // or grouping.
    return UserPick{QString::number(row->integer(QStringLiteral("KULLANICI_KODU"))),
                    row->text(QStringLiteral("KULLANICI_ADI")), row->text(QStringLiteral("KULLANICI_SOYADI"))};
}

}  // namespace nor::personnel
