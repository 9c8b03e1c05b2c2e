/*
 * Describes the picker for the company table and runs it over a limited set. pickCompany() builds
 * the window from the definition, narrows its query to the offered codes and only then calls
 * kayitsec(); the limit has to be in place by that call. The key that comes back is matched to the
 * offered records, so the caller gets a full record and not just a code.
 */
#include "companypicker.h"

#include "pickerwindow.h"

namespace nor::shell {

shell::PickerDefinition companyPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Şirket Seç");
    d.table = QStringLiteral("SIRKETLER");
    d.keyField = QStringLiteral("SIRKETKODU");
    d.numericKey = false;
    d.companyField.clear();  // the list of companies belongs to none
    d.columns = {{QStringLiteral("SIRKETKODU"), QStringLiteral("Şirket Kodu")},
                 {QStringLiteral("SIRKETADI"), QStringLiteral("Şirket Adı")},
                 {QStringLiteral("SIRKETUNVANI"), QStringLiteral("Ünvan")}};
    d.searchColumns = {QStringLiteral("Sirketadi"), QStringLiteral("Sirketkodu")};
    d.searchColumn = QStringLiteral("Sirketadi");
    d.order = QStringLiteral("SIRKETLER.SIRKETADI");
    d.searchOrderedByColumn = true;
    d.folding = shell::PickerFolding::CaseAttempts;
    d.containsOption = false;
    d.acceptCaption = QStringLiteral("&Seç");
    d.cancelCaption = QStringLiteral("&Vazgeç");
    d.size = {520, 380};
    return d;
}

std::optional<shell::CompanyRecord> pickCompany(shell::Session& session, Messages& messages, QWidget* parent,
                                                const QList<shell::CompanyRecord>& offered)
{
    // An empty list would make the condition "in ()", which is not valid SQL.
    if (offered.isEmpty()) return std::nullopt;
    shell::PickerWindow picker(session, messages, companyPickerDefinition(), parent);
    // Only the companies offered, whatever is searched.
    QStringList names;
    QVariantHash params;
    // Two companies give "SIRKETKODU in (:c0, :c1)"; the codes are bound, not written into the
    // text.
    for (int i = 0; i < offered.size(); ++i) {
        names << QStringLiteral(":c%1").arg(i);
        params.insert(QStringLiteral("c%1").arg(i), offered.at(i).code);
    }
    picker.query().limitBy(shell::PickerScope::EveryList,
                           QStringLiteral("SIRKETKODU in (%1)").arg(names.join(QStringLiteral(", "))), params);
    const QString key = picker.kayitsec();
    for (const shell::CompanyRecord& c : offered)
        if (c.code == key) return c;
    return std::nullopt;
}

}  // namespace nor::shell
