#pragma once

#include "accountstatement.h"
#include "chartaccount.h"
#include "logincontext.h"
#include "windowrequest.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;

namespace nor {
class Dataset;
class Messages;
}  // namespace nor

namespace nor::ledger {

class VoucherLinePanel;

/// "Genel Muhasebe" (statement): the voucher lines of one account or one
/// journal voucher, corrected, added and deleted in place. Its openers
/// check the rights; the window checks none of its own.
class Tfrm_gmuhasebe2 : public QDialog {
    Q_OBJECT
public:
    Tfrm_gmuhasebe2(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_gmuhasebe2() override;

    StatementInputs inputs;

    [[nodiscard]] Dataset& lines() { return *m_lines; }
    [[nodiscard]] AccountStatement& statement() { return *m_statement; }

    /// Lists the lines the inputs name; once, at the first show.
    void FormShow();

    bool btn_yeniClick();
    bool btn_kaydetClick();
    bool btn_degistirClick();
    void btn_iptalClick();
    bool btn_silClick();
    /// "Excele Aktar": the listed lines into a new workbook; the file, or empty.
    QString ExceleAktar1Click();
    /// "Hesap Plan": the chart of accounts, through openWindow.
    void HesapPlan1Click();

    /// Opens another window; set by the window's registration.
    std::function<void(const shell::WindowRequest& request)> openWindow;
    /// Hands a new workbook to the desktop; the desktop's program unless a test puts its own.
    std::function<bool(const QString& path)> workbookOpener;

    QComboBox* cmb_fisturu;  ///< "FİŞ TÜRÜ"
    QLabel* lbl_toplam;
    VoucherLinePanel* panel;

    /// Closing leaves the open voucher: refused while the user fixes it.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTotals();

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_lines;
    std::unique_ptr<AccountStatement> m_statement;
    bool m_shown = false;
};

}  // namespace nor::ledger
