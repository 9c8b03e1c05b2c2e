#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>
#include <stdexcept>

namespace nor::invoicing {

/// A select over `FATURA` with its bound parameters.
struct InvoiceSearchStatement {
    QString sql;
    QVariantHash params;
};

/// @brief The company's invoice list newest first (the list prints read it;
/// the invoice picker lists the same) and the texts of the invoice picker.
class InvoiceSearch {
public:
    static const QString kQuickSale;      ///< "HIZLI SATIŞ"
    static const QString kUnknownColumn;  ///< "Bu Alanda Arama Yapılamaz"

    /// The company's invoices (only quick sales when `quickSale` is set), newest first.
    [[nodiscard]] static InvoiceSearchStatement listing(const QString& company, bool quickSale);
};

}  // namespace nor::invoicing
