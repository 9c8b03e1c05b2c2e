// The invoice window's runs over many invoices: the series print of
// "Tüm Faturalar" and the check for values used more than once.

#include "tfrm_fatura.h"

#include "columnchoices.h"
#include "database.h"
#include "dataset.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "invoiceprints.h"
#include "messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

namespace nor::invoicing {

bool Tfrm_fatura::BitBtn3Click()
{
    if (!CheckBox6->isChecked() || m_ctl.isOpenForEntry()) return false;
    // The ticked designs, in the order the boxes are read.
    QList<bool (Tfrm_fatura::*)()> designs;
    if (CheckBox4->isChecked()) designs << &Tfrm_fatura::Raporla1Click;
    if (CheckBox5->isChecked()) designs << &Tfrm_fatura::N2FaturaDizayn1Click;
    if (CheckBox7->isChecked()) designs << &Tfrm_fatura::Dizayn1A51Click;
    if (CheckBox8->isChecked()) designs << &Tfrm_fatura::Dizayn2A41Click;
    const QList<qint64> run = m_list.fromCurrent();
    if (designs.isEmpty() || run.isEmpty()) return false;
    // Every design starts again at the invoice the run started from, so
    // each prints every invoice of the run.
    int printed = 0;
    for (const auto design : designs) {
        for (const qint64 key : run) {
            if (!m_list.locate(key)) continue;
            if (m_ctl.header().KAYITNO != key && !navigate(key)) return printed > 0;
            // A refused or failed print (the right, a missing layout) stops the run.
            if (!(this->*design)()) return printed > 0;
            ++printed;
            QApplication::processEvents();
        }
    }
    return printed > 0;
}

bool Tfrm_fatura::BitBtn2Click()
{
    if (!m_links.openDocument) return false;
    const std::optional<columns::ListStatement> statement =
        InvoicePrints::duplicateValues(m_session.ctx.aktifsirketkodu, chosenColumn(cmb_index1));
    if (!statement) {
        messages().warning(InvoicePrints::kNoIndex);
        cmb_index1->setFocus();
        return false;
    }
    std::optional<GridExport> rows;
    if (!runReportingErrors(messages(), [&] {
            Dataset values(m_session.db, m_session.db.defaultTransaction());
            statement->openIn(values);
            values.fetchAll();
            rows = ExportTable::fromDataset(values);
        }))
        return false;
    return !ExportWorkbook(messages(), m_links.openDocument).open(*rows, cmb_index1->currentText()).isEmpty();
}

}  // namespace nor::invoicing
