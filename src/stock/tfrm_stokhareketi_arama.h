#pragma once

#include "logincontext.h"
#include "stockmovementpickerquery.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

/// @brief "Stok Hareketi Ara": finds a stock movement and returns, by the
/// caller's mode, its account code ("CARI") or its record number ("STOK").
///
/// Caller protocol: set `inputs.stokhareketi_mod` (and, to list one
/// account's movements first, `inputs.stokhareketi_carikodu`), call
/// kayitsec(current); read further columns from qry_stokhareketi().
class Tfrm_stokhareketi_arama : public QDialog {
    Q_OBJECT
public:
    Tfrm_stokhareketi_arama(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_stokhareketi_arama() override;

    MovementPickerInputs inputs;

    /// Shows the window modally. "-1" when cancelled; otherwise the key the
    /// mode names, or `current` unchanged when the mode names none.
    QString kayitsec(const QString& current = QStringLiteral("-1"));
    /// What kayitsec returns for a dialog that ended with `code`.
    [[nodiscard]] QString resultFor(int code, const QString& current) const;

    [[nodiscard]] Dataset& qry_stokhareketi() { return m_query.qry_stokhareketi(); }

    void FormShow();
    void edt_araChange(const QString& text);
    void headerClick(const QString& field);

    QComboBox* cbx_aranacak;
    QLineEdit* edt_ara;
    QCheckBox* CheckBox1;
    DataGrid* grid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    /// The mode the confirmed row is read with.
    [[nodiscard]] virtual MovementPickerMode mode() const;
    /// The first list: the account condition applies here only.
    virtual void openFirstList();
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void guarded(const std::function<void()>& work);

    Messages& m_messages;
    StockMovementPickerQuery m_query;

private:
    MovementPickerMode m_modeAtClose = MovementPickerMode::None;
    bool m_shown = false;
};

}  // namespace nor::stock
