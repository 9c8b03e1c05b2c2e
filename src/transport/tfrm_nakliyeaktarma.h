#pragma once

#include "reportwindow.h"
#include "requests/invoicerequests.h"
#include "transporttransfer.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::transport {

/// @brief "Nakliye Kayıt Aktarma": the transport jobs by their criteria
/// (the report frame's panel, list and exports), the group summary under
/// them, and "AKTAR [ F5 ]", which writes the listed jobs, one line each or
/// one per group, into the invoice open for entry in the invoice window
/// that opened it. The jobs are marked with the invoice's save.
class Tfrm_nakliyeaktarma : public shell::ReportWindow {
    Q_OBJECT
public:
    Tfrm_nakliyeaktarma(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_nakliyeaktarma() override;

    [[nodiscard]] TransportTransferQuery& rules() { return static_cast<TransportTransferQuery&>(query()); }

    /// The invoice window's request: the sender range, "Fatura Kesildi mi?" and the invoice.
    void preset(const invoicing::TransportTransferRequest& request);

    // Handlers, as the menus and controls call them.
    bool Listele1Click() { return listele(); }
    /// "AKTAR [ F5 ]": asks, then writes the listed jobs into the invoice;
    /// the number of lines written (0 when the invoice is not open for entry).
    int AktarClick();
    /// "İşlemler" → "Kaydı Excele Aktar", "Detayını Excele Aktar".
    void KaydiExceleAktar1Click();
    void DetayiniExceleAktar1Click();

    /// The account and stock pickers of the panel; the program's pickers, replaceable in tests.
    std::function<std::optional<QString>(const QString& caption)> pickAccountCode;
    std::function<std::optional<QString>()> pickStockCode;

    DataGrid* grd_grup;   ///< the group summary
    QLabel* lbl_uyari;    ///< the fixed warning
    QLabel* lbl_aktarim;  ///< what the last "AKTAR" wrote

protected:
    void afterListing() override;

private:
    void addPickers();
    std::unique_ptr<Dataset> m_groups;
    invoicing::InvoiceWindowController* m_invoice = nullptr;
};

}  // namespace nor::transport
