#pragma once

#include "logincontext.h"
#include "quickentry.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nor {
class Messages;
}

namespace nor::accounts {

/// "Cari Kayıt": a new account card from a handful of fields, without the
/// account card. The opener creates it and shows it modally; the saved
/// card's code goes back to the opener's account box.
class Tfrm_insertsqlcari : public QDialog {
    Q_OBJECT
public:
    Tfrm_insertsqlcari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_insertsqlcari() override;

    /// Checks and writes the card; closes the window when it is saved.
    /// Returns the new card's `FIRMA_KODU`, 0 when nothing was saved.
    qint64 btn_kaydetClick();
    /// Leaving the code box: the highest code that contains the typed text.
    void edt_carikodExit();

    /// The saved card's code as stored; empty until a save succeeds.
    [[nodiscard]] const QString& savedCode() const { return m_savedCode; }

    /// The controls, read into the fields of a quick entry.
    [[nodiscard]] QuickAccount fields() const;

    QLineEdit* edt_carikod;
    QLabel* lbl_soncarikod;
    QLineEdit* edt_unvan;
    QLineEdit* edt_tel1;
    QLineEdit* edt_ceptel;
    QPlainTextEdit* edt_adres;
    QComboBox* cbx_ilce;
    QComboBox* cbx_il;
    QComboBox* edt_vdairesi;
    QComboBox* edt_vno;
    QLineEdit* edt_yetkili1;
    QLineEdit* edt_ilgili;
    QPushButton* btn_kaydet;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Messages& m_messages;
    QuickEntry m_entry;
    QString m_savedCode;
};

}  // namespace nor::accounts
