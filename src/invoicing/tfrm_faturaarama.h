#pragma once

#include "logincontext.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::invoicing {

struct InvoiceSearchStatement;

/// @brief "Fatura Arama": the invoice picker. kayitsec() gives back the
/// chosen invoice's `KAYITNO` as text, or "-1" when cancelled. The caller
/// may read further fields of t_fatura() before freeing the window.
class Tfrm_fatura_ara : public QDialog {
    Q_OBJECT
public:
    Tfrm_fatura_ara(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_fatura_ara() override;

    /// Set by the quick-sale window: list only its invoices.
    QString hizlisatis;

    QLineEdit* edt_ara = nullptr;
    QComboBox* cbx_aranacak = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QString kayitsec();
    /// What kayitsec returns for a dialog that ended with `code`.
    [[nodiscard]] QString resultFor(int code) const;
    [[nodiscard]] Dataset& t_fatura() { return *m_fatura; }

    // Handlers, as the controls call them.
    void FormShow();
    void edt_araChange(const QString& text);
    void DBGrid1TitleClick(const QString& field);

private:
    bool load(const InvoiceSearchStatement& statement);

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_fatura;
};

}  // namespace nor::invoicing
