#pragma once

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
    /// An item of "Çoktan Secmeli Düzenle": the pick-list file of the program
    /// folder handed to the desktop (the bank window's behind `EKISLEMYAP`).
    bool editPickList(const QString& file);
    /// A double-click on an entry box: the distinct values of its column; the
    /// value picked goes into the box while a row is being entered or changed.
    bool pickValue(const QString& field);

    /// The pick-list files of a book, by their menu item.
    [[nodiscard]] static QList<std::pair<QString, QString>> pickListFiles(MoneyLists::Book book);

    /// How a file is handed to the desktop; the desktop's own unless a test puts its own.
    std::function<bool(const QString& path)> openFile;
    /// How a distinct value is picked (table, column, search text); none when cancelled.
    std::function<std::optional<QString>(const QString& table, const QString& column, const QString& text)>
        pickDistinct;

    QPushButton *btn_caribilgi, *btn_carihareket, *btn_carikartlar;
    QMenu* CoktanSecmeliDuzenle1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MoneyWindow& m_window;
    MoneyLists::Book m_book;
};

}  // namespace nor::cashbank
