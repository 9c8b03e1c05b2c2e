#pragma once

#include "invoiceexpenses.h"
#include "invoiceexpensesettings.h"
#include "recordwindow.h"
#include "requests/invoicerequests.h"

#include <QDateTime>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nor::invoicing {

/// @brief ".:: Fatura Giderleri ::.": up to four expenses of an invoice, each
/// a percentage of its net amount, kept in `FATURAGIDERLER`. A save hands
/// the expenses' total to the invoice window's header discount box while
/// that invoice is open for editing.
///
/// Caller protocol: open an InvoiceExpensesRequest through the opener (or
/// create the window, fill `inputs`, exec()). The inputs are cleared when
/// the window closes.
class Tfrm_faturagiderleri : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_faturagiderleri(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_faturagiderleri() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    /// The invoice on screen, and its header discount box.
    InvoiceExpensesRequest inputs;

    static const QString kWhileLocked;  ///< "Kaydet" while "KAYIT KİLİTLİ"
    static const QString kNothingToChange;
    static const QString kDeleteQuestion;
    static const QString kRateNotNumber;

    /// The start-up sequence of the frame, then the opening state: the
    /// entry panel open on the invoice's first row (or on a new row when it
    /// has none) and the status label empty.
    void FormShow();

    bool btn_yenikayitClick() { return btn_yeniClick(); }
    /// While the window is in its opening state, "Yeni" and "Sil" act as on a locked window.
    bool btn_yeniClick() override;
    bool btn_degistirClick() override;
    bool btn_silClick() override;
    void btn_kapatClick();
    /// Recomputes the amounts and the total from the rates on the panel.
    void hesapla();

    [[nodiscard]] const QList<InvoiceExpenseRow>& rows() const { return m_rows; }
    [[nodiscard]] const InvoiceExpenseSettings& settings() const { return m_settings; }

    QLineEdit *edt_faturano, *edt_carikod, *edt_cariunvan, *edt_toplam;
    std::array<QLabel*, 4> lbl_gider{};
    std::array<QLineEdit*, 4> edt_oran{};
    std::array<QLineEdit*, 4> edt_tutar{};
    QPushButton *btn_yenikayit, *btn_kaydet, *btn_degistir, *btn_iptal, *btn_sil, *btn_kapat;
    QTableWidget* tbl_giderler;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override { return m_current >= 0 && !m_rows.isEmpty(); }
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    /// The invoice window's gate covers the expenses: no rights of their own.
    bool mayRun(Command) override { return true; }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    void clearCallerInputs() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel();
    void takeCommands();
    void reload(qint64 selectKey = 0);
    void showRow(const InvoiceExpenseRow& row);
    /// The panel's row; false when a rate is no number.
    bool panelRow(InvoiceExpenseRow& row) const;
    /// Leaves the opening state for a plain locked window.
    void leaveOpening();
    [[nodiscard]] InvoiceExpenses expenses();
    [[nodiscard]] InvoiceExpenseRow& current();
    /// The five inputs as the invoice a new row belongs to.
    [[nodiscard]] InvoiceHeader invoiceOnScreen() const;

    InvoiceExpenseSettings m_settings;
    QList<InvoiceExpenseRow> m_rows;
    InvoiceExpenseRow m_newRow;
    int m_current = -1;
    double m_net = 0.0;
    bool m_opening = false;
    bool m_started = false;
};

}  // namespace nor::invoicing
