#pragma once

#include <QString>

namespace nor::stock {

/// @brief The stock pictures of the program folder's "RESIMLER" folder:
/// "Stok" + code + "-1.jpg" (the card's picture, written by "Resmi Ekle -
/// Düzenle" and the camera), "Stok" + code + ".jpg" (the product picture of
/// the tab and the printed card) and "bos.jpg" (the placeholder).
///
/// A stock code is typed by users; a name built from it must stay a file
/// directly in "RESIMLER". A code that would make it reach elsewhere
/// (separators, "..", a drive) gives no picture name at all.
class StockPictures {
public:
    explicit StockPictures(QString programFolder);

    [[nodiscard]] QString folder() const;
    /// "RESIMLER/Stok<code>-1.jpg"; empty for a code that cannot name a file there.
    [[nodiscard]] QString cardPicture(const QString& stokno) const;
    /// "RESIMLER/Stok<code>.jpg"; empty likewise.
    [[nodiscard]] QString productPicture(const QString& stokno) const;
    /// "RESIMLER/bos.jpg".
    [[nodiscard]] QString placeholder() const;
    /// The picture to show: the file when it exists, else the placeholder.
    [[nodiscard]] QString shown(const QString& picture) const;
    /// "Resmi Ekle - Düzenle": copies the chosen file over the card's
    /// picture. False when the code names no picture or the copy fails.
    bool replaceCardPicture(const QString& stokno, const QString& sourceFile) const;
    /// A file directly in "RESIMLER"; empty for a name that would reach elsewhere.
    [[nodiscard]] QString inFolder(const QString& name) const;

private:
    QString m_programFolder;
};

}  // namespace nor::stock
