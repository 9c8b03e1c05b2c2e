#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace nor::invoicing {

/// @brief The invoice window in another language: "invoice.txt" of the
/// language's "Diller" folder gives, line by line, the captions of the
/// window's elements in a fixed order, and the menu file the captions of
/// some main-menu items. A line beyond the file's end leaves its element
/// in Turkish.
class InvoiceCaptions {
public:
    /// The elements' Turkish captions in the order of "invoice.txt" (97 lines).
    [[nodiscard]] static const QStringList& elements();
    /// The menu file's lines the window uses, with the Turkish caption of
    /// the item each names.
    [[nodiscard]] static const QList<QPair<int, QString>>& menuLines();
    /// The caption file of the elements: "invoice.txt".
    static const QString kFile;
    /// The menu file of a language folder ("EN", "FR", "DE"); empty for none.
    [[nodiscard]] static QString menuFile(const QString& folder);
    /// The window's title in the language of `folder`, for `company`.
    [[nodiscard]] static QString title(const QString& folder, const QString& company);
};

}  // namespace nor::invoicing
