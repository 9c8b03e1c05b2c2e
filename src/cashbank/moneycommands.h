#pragma once

#include "moneylists.h"
#include "moneymessages.h"

#include <QObject>
#include <QPointer>

class QPushButton;

namespace nor::shell {
class Tfrm_detay;
}  // namespace nor::shell

namespace nor::cashbank {

class MoneyWindow;

/// @brief The commands the cash and bank windows share over the row shown
/// and the listed rows: the print key (Ctrl+P), the mail
/// and SMS of the movement in the shared dialogs, the running balance
/// ("Bakiye Güncelle"), the repair of the income and expense sides and the
/// row's ledger voucher on demand. The window wires them into its menus and
/// buttons here; the rules are `MoneyRepairs` and `MoneyMessages`.
class MoneyCommands : public QObject {
public:
    static const QString kCashMailRefused;  ///< "Bu İşlem İçin Yetkili Değilsiniz.(Yetki.NetUygulama)"

    MoneyCommands(MoneyWindow& window, MoneyLists::Book book);

    /// "Bakiye Güncelle": every listed row's running balance, in the list's order.
    bool runningBalanceClick();
    /// "Gelir-Gider Bölümünü Düzenle" / "Giriş-Çıkış Tutarını Düzenle".
    bool repairSidesClick();
    /// "Muhasebeleştir" / "Banka Kaydını Muhasebeleştir": the refusal without
    /// the two account codes, the question, then the row's voucher.
    bool voucherClick();
    /// "Kasa (Banka) Bilgilerini Mail Olarak Gönder" (`checkRight`: the menu
    /// item's `NETUYGULAMA`) and the mail button (no check).
    bool mailClick(bool checkRight);
    /// The SMS button.
    bool smsClick();
    /// At opening, under the window's "17-İş Programı Uyarı Sistemi" and with
    /// a user title: one message per pending job of the work programme
    /// addressed to the cash (bank) module; the number shown.
    int showWorkProgramme();
    /// "Senet ile İlişkilendir" (cash): the row's account's promissory notes
    /// its amount can pay, in "KAYIT DETAY", where the user marks one collected.
    /// False when no row with an account is shown.
    bool noteLinkClick();
    /// After a new row is saved: its online monitor row under the window's
    /// switch; a failure is told, and the saved row stays as it is.
    void monitorNewRow(const MoneyNotice& row, qint64 kayitno);

    QPushButton *btn_mail, *btn_smsgonder;
    QPushButton* btn_bakiyeguncelle = nullptr;  ///< the bank window's button

private:
    MoneyWindow& m_window;
    MoneyLists::Book m_book;
    QPointer<shell::Tfrm_detay> m_noteLink;  ///< made at its first use, kept by the window
};

}  // namespace nor::cashbank
