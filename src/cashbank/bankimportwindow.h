#pragma once

#include "bankimport.h"
#include "moneycontext.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::cashbank {

/// @brief "İçeriye Veri Al" of the bank window: a file is chosen, each field
/// of a bank row is fed by a column of the file (guessed from its header),
/// the rows are shown as they would be written, and "İçeri Al" appends the
/// good ones to the bank book; the others go to "error.log" in the program folder.
class BankImportWindow : public QDialog {
    Q_OBJECT
public:
    BankImportWindow(shell::Session& session, Messages& messages, MoneyContext context, QWidget* parent = nullptr);
    ~BankImportWindow() override;

    /// Reads a file and guesses its mapping; false, with a message, when it cannot be read.
    bool loadFile(const QString& path);
    /// The mapping as the boxes show it.
    [[nodiscard]] ImportMapping mapping() const;
    /// Converts the rows again with the mapping shown and lists them.
    void preview();
    /// Writes the rows that can be written; false when there is nothing to write.
    bool importClick();
    /// Rows written by the last import.
    [[nodiscard]] int written() const { return m_written; }

    /// Asks for the file; the default is the open-file dialog.
    std::function<QString()> chooseFile;

    QLineEdit* edt_dosya;
    QPushButton* btn_dosya;
    QCheckBox* chk_baslik;
    QTableWidget* tbl_eslesme;   ///< one row per field: its caption and the column that feeds it
    QTableWidget* tbl_onizleme;  ///< the rows as they would be written
    QPushButton* btn_iceral;

private:
    void fillMapping(const ImportMapping& guess);
    [[nodiscard]] QComboBox* sourceBox(int fieldRow) const;

    shell::Session& m_session;
    Messages& m_messages;
    MoneyContext m_context;
    QList<QVariantList> m_cells;
    QList<ImportRow> m_rows;
    int m_written = 0;
};

}  // namespace nor::cashbank
