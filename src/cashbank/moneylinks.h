#pragma once

#include "entryaids.h"
#include "moneylists.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QPushButton;

namespace nor::cashbank {

class MoneyWindow;

/// @brief The windows and small tools the cash and bank windows reach with
/// the row shown: the account's summary, movements and the account cards,
/// the source document of a cash row (a double-click on the list), the
/// report window, locking every row of the company, the pick-list files and
/// the value pickers of the entry boxes. Windows open through the program's
/// opener, which runs their own gates after the rights checked here.
class MoneyLinks : public QObject {
public:
    static const QString kNoAccount;  ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"

    MoneyLinks(MoneyWindow& window, MoneyLists::Book book);

    /// The account summary of the row's account, behind `CARIBILGIGOR`.
    bool summaryClick();
    /// "Bu Carinin Tüm Carı Hareketleri": nothing without a row or `OZELYETKI1`.
    bool ledgerClick();
    /// "Cari Kartlar".
    bool cardsClick();
    /// The cash list's double-click: the source document of the row, behind `EKISLEMYAP`.
    bool sourceClick();
    /// "Kasa Raporları" (needs `OZELYETKI1` and `OZELYETKI2`) / "Banka Raporları".
    bool reportsClick();
    /// "Tüm Kasa (Banka) Kayıtlarını Kilitle".
    bool lockAllClick();

    QPushButton *btn_caribilgi, *btn_carihareket, *btn_carikartlar;
    /// The pick-list files ("Çoktan Secmeli Düzenle", the bank window's behind
    /// `EKISLEMYAP`) and the value pickers of the entry boxes.
    EntryAids* aids;

private:
    MoneyWindow& m_window;
    MoneyLists::Book m_book;
};

}  // namespace nor::cashbank
