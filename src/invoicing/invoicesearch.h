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

/// A search the picker refuses; the message is the text the user sees.
class InvoiceSearchError : public std::runtime_error {
public:
    explicit InvoiceSearchError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// @brief The invoice picker's lists: the company's invoices newest first,
/// the typed search on one column and the list sorted by a column title.
/// Columns come from the picker's fixed list only; every value is bound.
class InvoiceSearch {
public:
    static const QString kQuickSale;      ///< "HIZLI SATIŞ"
    static const QString kUnknownColumn;  ///< "Bu Alanda Arama Yapılamaz"

    /// The search columns as `cbx_aranacak` lists them.
    [[nodiscard]] static const QStringList& searchColumns();
    /// The grid's columns in order, as `DBGrid1` shows them.
    [[nodiscard]] static const QStringList& gridColumns();
    /// The column named `text` (any case) in upper case, when it is one of
    /// the search or grid columns; none otherwise.
    [[nodiscard]] static std::optional<QString> column(const QString& text);

    /// The opening list: the company's invoices (only quick sales when
    /// `quickSale` is set), newest first.
    [[nodiscard]] static InvoiceSearchStatement listing(const QString& company, bool quickSale);
    /// The typed search: `column` begins with the typed text, or contains it
    /// with `contains`; the typed text is upper-cased by the database, the
    /// column is not. Newest first. Throws InvoiceSearchError for a column
    /// not in the list.
    [[nodiscard]] static InvoiceSearchStatement search(const QString& company, const QString& column,
                                                       const QString& text, bool contains);
    /// The list sorted by a column title. Throws InvoiceSearchError for a column not in the list.
    [[nodiscard]] static InvoiceSearchStatement sorted(const QString& company, bool quickSale, const QString& column);
};

}  // namespace nor::invoicing
