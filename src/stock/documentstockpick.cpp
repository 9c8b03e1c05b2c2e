/*
 * Opens the name or the code picker for a document window, sets it up and returns the key of the
 * card the user picked. All settings are made before pick() is called, since its result ends the
 * function.
 */
#include "documentstockpick.h"

#include "pickerquery.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokkodu_arama.h"

#include <QCheckBox>
#include <QComboBox>

#include <memory>

namespace nor::stock {

std::optional<qint64> pickDocumentStock(shell::Session& session, Messages& messages, QWidget* parent,
                                        const DocumentStockPick& how)
{
    std::unique_ptr<StockPickerWindow> picker;
    if (how.byName) {
        auto names = std::make_unique<Tfrm_stokadi_arama>(session, messages, parent);
        // The box belongs to the name picker's own type, so it is set before the pointer moves
        // into the base-class one.
        if (how.insideWords && names->CheckBox1) names->CheckBox1->setChecked(*how.insideWords);
        picker = std::move(names);
    } else {
        picker = std::make_unique<Tfrm_stokkodu_arama>(session, messages, parent);
    }
    picker->openDocuments = how.openDocuments;
    if (how.serves) picker->stokaktarimhedefi = documentKey(*how.serves);
    if (!how.searchColumn.isEmpty()) picker->setSearchColumn(how.searchColumn);
    if (!how.priceFormat.isEmpty()) {
        const int levels = how.byName ? 5 : 1;
        // With five levels the two patterns give ten columns, with one level just SATISFIYATI1 and
        // ALISFIYATI1.
        for (int n = 1; n <= levels; ++n)
            for (const char* price : {"SATISFIYATI%1", "ALISFIYATI%1"})
                picker->query().setColumnFormat(QString::fromLatin1(price).arg(n), how.priceFormat);
    }
    const std::optional<shell::PickedRow> row = picker->pick();
    if (!row) return std::nullopt;
    return row->key.toLongLong();
}

}  // namespace nor::stock
