#pragma once

#include "documentreportwindow.h"
#include "requests/orderrequests.h"

#include <QSet>

namespace nor::stock {
class OpenDocuments;
}

namespace nor::orders {

/// @brief "İrsaliyeler": the delivery-note lines the invoice open for entry
/// may take (its account's saved notes without an invoice), listed by the
/// line report's criteria, with its prints and exports; "Secilenleri Aktar"
/// copies the selected lines into that invoice through the open-document
/// registry. The invoice window adds them by its own line rules; its save
/// marks the notes ("TOPLU İRSALİYE", the invoice's number and date) in the
/// same unit of work as its postings.
class Tfrm_irsaliyeler : public DocumentReportWindow {
    Q_OBJECT
public:
    Tfrm_irsaliyeler(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                     const NoteLinesRequest& request, QWidget* parent = nullptr);

    /// "Secilenleri Aktar": the selected lines, by key, into the open
    /// invoice; the list then shows only them. The invoice's note number
    /// and date become those of the lowest-key line's note.
    bool SecilenleriAktar1Click();
    /// "Secilenleri Getir": only the selected lines, by key.
    void SecilenleriGetir1Click();

    [[nodiscard]] const NoteLinesRequest& request() const { return m_request; }

private:
    stock::OpenDocuments& m_documents;
    NoteLinesRequest m_request;
    QSet<qint64> m_taken;  ///< lines this window put into the open invoice
};

}  // namespace nor::orders
