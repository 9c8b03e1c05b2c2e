#pragma once

#include "dialer.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace nor::messaging {

/// "Numara Çevirici": dials a number through the computer's line (Dialer)
/// and shows the call's progress.
class TfrmTAPICall : public QDialog {
    Q_OBJECT
public:
    TfrmTAPICall(std::unique_ptr<Dialer> dialer, QWidget* parent = nullptr);
    ~TfrmTAPICall() override;

    void BitBtn1Click();  ///< "&Çevir"
    void BitBtn2Click();  ///< "&İptal"
    [[nodiscard]] Dialer& dialer() { return *m_dialer; }

    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QRadioButton* rb_voice;
    QRadioButton* rb_modem;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

private:
    std::unique_ptr<Dialer> m_dialer;
};

}  // namespace nor::messaging
