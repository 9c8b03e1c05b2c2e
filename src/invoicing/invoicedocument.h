#pragma once

#include "invoiceheader.h"
#include "invoiceline.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace nor::shell {
class DocumentEvents;
}

namespace nor::invoicing {

/// @brief One invoice as its window holds it: the header and its lines, in
/// line order. A header with `KAYITNO` 0 has not been stored yet; a line
/// with `KAYITNO` 0 likewise.
struct InvoiceDocument {
    InvoiceHeader header;
    QList<InvoiceLine> lines;
    /// The number is the one proposed for a new invoice: its save takes the
    /// next free number in its place. Typing a number clears it.
    bool autoNumber = false;
};

/// Who saves and on which day: the current company, the user's short name
/// (`KULLANICI`) and the date stored as `DEGISTIRMETARIHI`.
struct InvoiceContext {
    QString sirketkodu;
    QString kullanici;
    QDate today = QDate::currentDate();
    /// The session's document events: the invoice's save and removal publish
    /// to them inside their unit of work. None: no other module hears of it.
    std::shared_ptr<const shell::DocumentEvents> events;
};

}  // namespace nor::invoicing
