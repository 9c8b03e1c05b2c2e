#pragma once

#include "reportdatasource.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace nor {
class Dataset;
}

namespace nor::stock {

/// The field of a printed document's lines that holds the picture of the line's stock.
inline const QString kLinePictureField = QStringLiteral("RESIM");

/// The picture of a stock for a printed line, as the file's bytes:
/// "RESIMLER/Stok<code>-1.jpg", "RESIMLER/bos.jpg" when there is none;
/// empty for a file that is no bitmap ("BM") or JPEG (FF D8).
[[nodiscard]] QByteArray linePicture(const QString& programFolder, const QString& stokkodu);

/// @brief A document's lines (with their `STOKKODU`, or another code
/// field such as a card list's `STOKNO`) and one more field, `RESIM`, the
/// picture of each line's stock, read once per stock when a layout asks for it.
class LinePictureSource : public ReportDataSource {
public:
    LinePictureSource(Dataset& lines, QString programFolder, QString codeField = QStringLiteral("STOKKODU"));

    [[nodiscard]] int fieldIndex(const QString& name) const override;
    [[nodiscard]] bool hasRow(int row) override;
    [[nodiscard]] QVariant value(int row, int field) const override;

private:
    mutable ReportDatasetSource m_rows;
    QString m_folder;
    QString m_codeField;
    mutable QHash<QString, QByteArray> m_pictures;
};

}  // namespace nor::stock
