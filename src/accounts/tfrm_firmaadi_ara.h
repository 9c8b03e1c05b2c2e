#pragma once

#include "accountpicker.h"
#include "pickerwindow.h"

#include <QHash>

class QAction;
class QLineEdit;

namespace nor::accounts {

/// "Firma Adı Arama": the account picker on the picker frame, with what
/// only it has: the read-only detail panel of the current card, the
/// coloured balance side and payment kind, and "Cari Hareketini Göster"
/// (Ctrl+H). Callers use pickAccount(); the window is public for the
/// windows that drive it in tests.
class Tfrm_firmaadi_ara : public shell::PickerWindow {
    Q_OBJECT
public:
    Tfrm_firmaadi_ara(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_firmaadi_ara() override;

    /// The caller's request; cleared when the picker closes, so each call starts clean.
    AccountPickRequest inputs;

    /// "Cari Hareketini Göster": the current card's movements.
    void CariHareketiniGster1Click();

    QAction* CariHareketiniGster1;
    /// Read-only boxes of the detail panel, by field.
    QHash<QString, QLineEdit*> detay;

protected:
    void openFirstList() override;
    void listChanged() override;
    void done(int result) override;

private:
    void showDetail();
};

}  // namespace nor::accounts
