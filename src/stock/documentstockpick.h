#pragma once

#include "opendocuments.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::shell {
struct Session;
}

namespace nor::stock {

/// How a document window opens its stock picker.
struct DocumentStockPick {
    bool byName = true;  ///< "Malzeme Adı Arama"; false: "Malzeme Kodu Arama"
    /// The open documents and the kind whose window "Secilenleri Aktar"
    /// serves; none: the transfer serves no window.
    OpenDocuments* openDocuments = nullptr;
    std::optional<DocumentKind> serves;
    QString searchColumn;             ///< the column the search starts in; empty: the picker's own
    std::optional<bool> insideWords;  ///< the name picker's "İçindeki Kelimeyi Ara"; none: as it opens
    /// The display format of the picker's prices (the name picker's ten,
    /// the code picker's first sale and purchase price); empty: the list's own.
    QString priceFormat;
};

/// @brief The stock pickers as every document window opens them (the
/// invoice, the delivery note, the order, the quick sale): the name or the
/// code picker, set up for the window's transfer; the chosen card's key,
/// none when the user chose nothing.
[[nodiscard]] std::optional<qint64> pickDocumentStock(shell::Session& session, Messages& messages, QWidget* parent,
                                                      const DocumentStockPick& how);

}  // namespace nor::stock
