#include "tfrm_irsaliyeler.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "documentreports.h"
#include "documenttransfer.h"
#include "invoicednotes.h"
#include "messages.h"
#include "opendocuments.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace nor::orders {

Tfrm_irsaliyeler::Tfrm_irsaliyeler(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                                   const NoteLinesRequest& request, QWidget* parent)
    : DocumentReportWindow(session, messages, noteLinesForInvoiceDefinition(), parent),
      m_documents(documents),
      m_request(request)
{
    setObjectName(NoteLinesRequest::kWindowClass);
    // "Secilenleri Aktar" is the menu's first item.
    QAction* take = addCommand(nullptr, QStringLiteral("Secilenleri Aktar"), [this] { SecilenleriAktar1Click(); });
    take->setObjectName(QStringLiteral("SecilenleriAktar1"));
    menuBar->insertAction(menuBar->actions().value(0), take);
    addCommand(mnu_rapor, QStringLiteral("Secilenleri Getir"), [this] {
        SecilenleriGetir1Click();
    })->setObjectName(QStringLiteral("SecilenleriGetir1"));
    for (const char* box : {"edt_carikod1", "edt_carikod2"})
        if (QLineEdit* edit = edits.value(QString::fromLatin1(box))) edit->setText(request.carikod);
}

void Tfrm_irsaliyeler::SecilenleriGetir1Click()
{
    reselect(QStringLiteral("KAYITNO"));
}

bool Tfrm_irsaliyeler::SecilenleriAktar1Click()
{
    QSet<qint64> chosen;
    for (const QVariant& k : grid().selectedKeys(QStringLiteral("KAYITNO"))) chosen.insert(k.toLongLong());
    if (chosen.isEmpty()) return false;
    // The invoice must be open for entry in its window.
    stock::DocumentLineTarget* target = m_documents.find(stock::DocumentKind::Invoice);
    if (!target || !target->acceptsLines()) return false;
    // The list shows the chosen lines, by key: the first gives the invoice its note.
    reselect(QStringLiteral("KAYITNO"));
    Dataset& list = listDataset();
    if (!list.isOpen() || list.isEmpty()) return false;
    const int keyField = list.fieldIndex(QStringLiteral("KAYITNO"));
    const int numberField = list.fieldIndex(QStringLiteral("IRSALIYENO"));
    // A re-listing that failed left the previous list: only chosen lines go over.
    for (int r = 0; r < list.rowCount(); ++r)
        if (!chosen.contains(list.value(r, keyField).toLongLong())) return false;
    for (int r = 0; r < list.rowCount(); ++r)
        if (m_taken.contains(list.value(r, keyField).toLongLong())) {
            messages().warning(InvoicedNotes::kAlreadyInvoiced + list.value(r, numberField).toString().trimmed());
            return false;
        }
    bool done = false;
    guarded([&] {
        Database& db = session().db;
        InvoiceTransfer transfer(db, db.defaultTransaction(), session().ctx.aktifsirketkodu);
        // The list has just read the chosen lines, every column: they go over as it holds them.
        const std::vector<stock::PickedStock> lines = transfer.noteLines(list);
        if (lines.empty()) return;
        stock::RecordValues header;
        InvoiceTransfer::noteHeader(header, list.value(0, numberField).toString().trimmed(),
                                    list.value(0, list.fieldIndex(QStringLiteral("IRSALIYETARIHI"))).toDateTime());
        target->takeHeaderValues(header);
        target->addLines(lines);
        for (int r = 0; r < list.rowCount(); ++r) m_taken.insert(list.value(r, keyField).toLongLong());
        done = true;
    });
    return done;
}

}  // namespace nor::orders
