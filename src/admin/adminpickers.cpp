/*
 * Lets the administration's windows choose a user or a company through the shared picker window
 * and hands back plain values instead of picker rows. Each function builds its window from a
 * definition, waits for pick() and passes a missing row on as std::nullopt, so callers must test
 * the result before using it.
 */
#include "adminpickers.h"

#include "companypicker.h"
#include "pickerwindow.h"

namespace nor::admin {

std::optional<PickedUser> pickUser(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Kullanıcılar");
    d.table = QStringLiteral("ELEMANLAR");
    d.keyField = QStringLiteral("KULLANICI_KODU");
    d.companyField.clear();
    d.columns = {{QStringLiteral("KULLANICI_KODU"), QStringLiteral("Kullanıcı Kodu")},
                 {QStringLiteral("KULLANICI_ADI"), QStringLiteral("Kullanıcı Adı")},
                 {QStringLiteral("KULLANICI_SOYADI"), QStringLiteral("Kullanıcı Soyadı")}};
    d.searchColumn = QStringLiteral("KULLANICI_ADI");
    d.order = QStringLiteral("ELEMANLAR.KULLANICI_KODU");
    d.folding = shell::PickerFolding::CaseAttempts;
    d.containsOption = false;
    d.size = {520, 380};
    shell::PickerWindow picker(session, messages, d, parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    // The blank is added even when one of the names is empty, and trimmed() then takes it off
    // again: "" and "B" give "B", not " B".
    return PickedUser{row->key, (row->text(QStringLiteral("KULLANICI_ADI")) + QLatin1Char(' ') +
                                 row->text(QStringLiteral("KULLANICI_SOYADI")))
                                    .trimmed()};
}

std::optional<QString> pickCompanyCode(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, shell::companyPickerDefinition(), parent);
    // The limit has to be set before pick() runs the list. Without coalesce a null VDAIRESI or VNO
    // would make the comparison unknown and drop that company.
    picker.query().limitBy(shell::PickerScope::EveryList,
                           QStringLiteral("coalesce(VDAIRESI, '') <> 'GG' and coalesce(VNO, '') <> 'GG'"), {});
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("SIRKETKODU"));
}

}  // namespace nor::admin
