#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace nor::invoicing {

/// One list statement of the invoice window's side panel or lower tabs,
/// every value bound.
struct SideListStatement {
    QString title;  ///< the panel's title ("Stok Listesi" …); empty for a tab
    QString sql;
    QVariantHash params;
    /// False: the list stays empty (no invoice key or account to list by).
    bool listed = true;
};

/// The lists of the side panel beside the lines.
enum class SideList { Stok, SonFaturaHareketleri, CariStokHareketleri, StokCariHareketleri, StokOrtalamalari };

/// The lists of the window's lower tabs, each loaded when it is shown.
enum class InvoiceTab { KdvOranlari, GruplanmisHareketler, EkAciklamalar, BakiyeDurumu, TumFaturalar };

/// What the lists are read by: the company, the invoice shown and its current line.
struct SideListContext {
    QString company;
    QString account;      ///< the header's `CARIKOD`
    QString stockCode;    ///< the current line's `STOKKODU`
    QString invoiceKind;  ///< the kind box's text
    qint64 invoiceKey = 0;
    bool open = false;     ///< the invoice is open for entry
    bool ownOnly = false;  ///< `KENDIKAYDINIGOR`: only the user's own invoices
    QString user;          ///< the user's short name
    bool vatOnly = false;  ///< parameter 27 "1": only invoices with VAT
};

/// @brief The statements of the invoice window's side panel and lower tabs.
class InvoiceSideLists {
public:
    /// The side panel's tab captions, in `SideList` order.
    [[nodiscard]] static QStringList sideCaptions();
    [[nodiscard]] static SideListStatement side(SideList list, const SideListContext& context);
    /// The side panel's search: the company's stocks whose name begins with
    /// `typed` (in capitals), by name.
    [[nodiscard]] static SideListStatement search(const QString& typed, const QString& company);
    /// The lower tabs' captions, in `InvoiceTab` order.
    [[nodiscard]] static QStringList tabCaptions();
    [[nodiscard]] static SideListStatement tab(InvoiceTab tab, const SideListContext& context);
};

}  // namespace nor::invoicing
