#pragma once

#include "stockcardservice.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace nor {
class Messages;
}

namespace nor::shell {
struct Session;
}

namespace nor::stock {

class Tfrm_stok_girisi;

/// @brief The tools around the stock card's boxes and grid: the pick lists
/// of the list boxes and their files, the value pickers on double-click,
/// the ledger-account pickers, the net prices, the quick search under the
/// grid, the grid layouts and exports, the printed card and the hiding of
/// the price boxes. The rules are StockCardService's; this class wires the
/// card's controls to them.
class StockCardTools : public QObject {
    Q_OBJECT
public:
    StockCardTools(Tfrm_stok_girisi& card, shell::Session& session, Messages& messages);
    ~StockCardTools() override;

    /// A pick-list file and the box it fills, with the box's built-in items.
    struct PickList {
        QString caption;  ///< its item of "Çoktan Secmeli Düzenle"
        QString file;
        QString column;
        QStringList builtIn;
    };
    /// The ten pick lists in the order of "Çoktan Secmeli Düzenle".
    [[nodiscard]] static const QList<PickList>& pickLists();
    /// The column whose stored values a double-click on a box lists; empty: none.
    [[nodiscard]] static QString valueColumn(const QString& box);
    /// The account boxes that have a ledger-account picker beside them.
    [[nodiscard]] static const QStringList& ledgerAccountColumns();

    /// The distinct-value picker (table, column): the value, none when cancelled. Unset: the program's.
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;
    /// The ledger-account picker: the chosen `MUHASEBEKODU`, none when cancelled. Unset: the program's.
    std::function<std::optional<QString>()> pickLedgerAccount;
    /// Hands a file to the desktop; unset: the desktop's program for it.
    std::function<bool(const QString& path)> openDocument;

    /// At creation and "Çoktan Secmelileri Güncelle": each pick-list file of
    /// the program folder replaces its box's items; a missing file keeps them.
    void applyPickLists();
    /// Ties the boxes built since the last call to their pickers, account buttons and pick lists.
    void wireBoxes();
    /// An item of "Çoktan Secmeli Düzenle": the list's file to the desktop.
    bool editPickList(int index);
    /// A double-click on the box of `column`: the values stored for it; the
    /// chosen one goes into the box while the card is open for change.
    bool pickValue(const QString& column);
    /// A "..." beside an account box: the chosen ledger account into the box
    /// while the card is open for change.
    bool pickLedger(const QString& column);
    /// Leaving a level-1 price or discount box: the net price of its side.
    void updateNetPrice(bool sales);
    /// The quick search under the grid (when the box is left).
    bool hizliAra();
    void setQuickSearchColumn(StockCardService::QuickSearch column) { m_searchColumn = column; }
    /// "Excele Aktar": prices shown as "#.00" and the update date as a plain
    /// date from now on, then, with
    /// `EKISLEMYAP`, the card grid into a workbook the user names.
    bool ExceleAktar1Click();
    /// "Stok Kartı Bas (Resim ve Acıklamalı)" and "Stok Bilgisini Yazdır".
    bool StokKartiBas1Click();
    /// "Stok Hareket Tablo Ayarlarını Kaydet": the combined movement grid's layout.
    bool StokHareketTabloAyarlariniKaydet1Click();
    /// "Tablo Özelliklerini Ac": every card listed, the combined grid's group box shown.
    void TabloOzellikleriniAc1Click();
    /// "Stok Raporları": the stock report, only with `OZELYETKI1` and `OZELYETKI2`.
    bool StokRaporlari1Click();
    /// "Bekleyen Siparişleri": the card's pending order lines, listed.
    bool BekleyenSiparisleri1Click();

    /// "Satış Fiyatlarını Gize", "Alım Fiyatlarını Gizle", "Tüm Fiyatları Gizle".
    void hidePrices(bool sales, bool purchases);
    /// Shows the combined movement grid's saved layout (at the window's show).
    void restoreMovementLayout();
    /// Whether the export asked for the "#.00" price display.
    [[nodiscard]] bool pricesAsExported() const { return m_pricesAsExported; }

    QMenu* CoktanSecmeliDuzenle1;
    QAction *CoktanSecmelileriGuncelle1, *ExceleVeriTablosundanAt1, *DisariyaVeriVer1, *StokKartiBas1;
    QAction *TabloOzellikleriniAc1, *StokHareketTabloAyarlariniKaydet1;
    QAction *SatisFiyatlariniGizle1, *AlimFiyatlariniGizle1, *TumFiyatlariGizle1;
    QAction *StokRaporlari1, *BekleyenSiparisleri1;
    QPushButton* btn_yazdir;                     ///< "Stok Bilgisini Yazdır"
    QLineEdit* edt_hizliarama;                   ///< the quick search box under the grid
    QHash<QString, QPushButton*> ledgerButtons;  ///< "..." by account column

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void addLedgerButtons();
    /// The pick lists of the built boxes not in `applied` (which takes them).
    void applyPickLists(QSet<QString>& applied);
    [[nodiscard]] bool isOpen() const;

    Tfrm_stok_girisi& m_card;
    shell::Session& m_session;
    Messages& m_messages;
    StockCardService::QuickSearch m_searchColumn = StockCardService::QuickSearch::Name;
    bool m_pricesAsExported = false;
    QSet<QString> m_wiredLists;  ///< the pick-list boxes that have their files
};

}  // namespace nor::stock
