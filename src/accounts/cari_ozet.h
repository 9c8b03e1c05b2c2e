#pragma once

#include "accountsummary.h"
#include "logincontext.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace nor {
class Messages;
}

namespace nor::accounts {

/// "FİRMA BİLGİSİ": the card data of one account, read only, for a window
/// that wants to show whom a document is for.
///
/// The opener creates it, sets `firmabilgisi_carikod` and shows it modally
/// (exec); the input is cleared when the window closes.
class Tfrm_firmabilgisi : public QDialog {
    Q_OBJECT
public:
    Tfrm_firmabilgisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_firmabilgisi() override;

    /// The account code (`CARIKOD`) to show.
    QString firmabilgisi_carikod;

    /// Reads the card and fills the boxes; runs when the window is shown.
    void FormShow();
    /// Double-click on the e-mail box: the mail program with the address.
    void edt_emailDblClick();
    /// Double-click on the web box: the browser at the address.
    void edt_webDblClick();

    /// How addresses reach the desktop; replaceable in tests.
    std::function<bool(const QString& address)> openAddress;

    [[nodiscard]] AccountSummary& summary() { return m_summary; }
    /// The box of a shown field (a line edit or, for memos, a plain-text edit).
    [[nodiscard]] QWidget* box(const QString& field) const { return m_boxes.value(field); }
    /// The text a box shows.
    [[nodiscard]] QString boxText(const QString& field) const;

    QLabel* lbl_yas;  ///< "::  1 Yılı Geçmiş   ::"
    QPushButton* btn_kapat;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPaymentKind();

    Messages& m_messages;
    AccountSummary m_summary;
    QHash<QString, QWidget*> m_boxes;
    bool m_shown = false;
};

}  // namespace nor::accounts
