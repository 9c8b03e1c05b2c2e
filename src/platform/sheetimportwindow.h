#pragma once

#include "sheetimport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nor {

class Messages;
class Transaction;

/// @brief "İçeriye Veri Al": the import wizard over a SheetImport. A file is
/// chosen, each field is fed by a column of the file (guessed from its
/// header, changed in the boxes), the rows are shown as they would be
/// written, and "İçeri Al" writes the ready ones in one unit of work; the
/// refused ones are named and go to the error log.
class SheetImportWindow : public QDialog {
    Q_OBJECT
public:
    SheetImportWindow(const SheetImport& import, Transaction& tr, Messages& messages, QString errorLog,
                      QWidget* parent = nullptr);
    ~SheetImportWindow() override;

    /// Reads a file and guesses its mapping; false, with a message, when it cannot be read.
    bool loadFile(const QString& path);
    /// The mapping as the boxes show it.
    [[nodiscard]] SheetImportMapping mapping() const;
    /// Shows the file column feeding a field (0-based; -1: none) and the preview again.
    void setSource(const QString& column, int fileColumn);
    /// Converts the rows again with the mapping shown and lists them.
    void preview();
    /// Writes the ready rows; false when nothing was written.
    bool importClick();
    /// Rows written by the imports of this window.
    [[nodiscard]] int written() const { return m_written; }

    /// Asks for the file; the open-file dialog unless a test puts its own. Empty: cancelled.
    std::function<QString()> chooseFile;

    QLineEdit* edt_dosya;
    QPushButton* btn_dosya;
    QCheckBox* chk_baslik;
    QTableWidget* tbl_eslesme;   ///< one row per field: its caption and the file column that feeds it
    QTableWidget* tbl_onizleme;  ///< the rows as they would be written
    QPushButton* btn_iceral;

private:
    void fillMapping(const SheetImportMapping& guess);
    [[nodiscard]] QComboBox* sourceBox(int fieldRow) const;

    const SheetImport& m_import;
    Transaction& m_tr;
    Messages& m_messages;
    QString m_errorLog;
    QList<QVariantList> m_cells;
    QList<SheetImportRow> m_rows;
    int m_written = 0;
};

}  // namespace nor
