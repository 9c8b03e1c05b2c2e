#pragma once

#include "bookingwindow.h"
#include "counterticketsale.h"

#include <QVariantHash>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace nor::realestate {

/// @brief "Hızlı Bilet Satış": the ticket counter's income and expense
/// lines of a day, entered in the record cycle of the frame under the rights
/// of "biletsatis"; the day and range lists with their footer totals, the
/// day's totals per kind and currency, and the day's income or expense
/// transfer into the cash book.
class Tfrm_hizlibiletsatis : public BookingWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_hizlibiletsatis");

    Tfrm_hizlibiletsatis(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_hizlibiletsatis() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] CounterTicketSale counter() const;

    /// The stock picker by name, the card's columns; none when cancelled. Unset: the program's picker.
    std::function<std::optional<QVariantHash>()> pickStock;

    /// A double-click on the ticket name or the remarks: the chosen earlier value into the line.
    bool pickEarlierValue(const QString& column);

    /// "Getir": the lines of the kind and day of the toolbar's boxes.
    bool GetirClick();
    /// "Listele": the lines of the bottom panel's range, ticket name and kind.
    bool ListeleClick();
    /// "Hesapla": the day's totals per kind and currency.
    bool HesaplaClick();
    /// "Gelirleri Kasaya Aktar", "Giderleri Kasaya Aktar".
    bool transferClick(const QString& kind);
    /// "Bilet Ara".
    bool pickTicket();
    /// The totals row the user selected; none before "Hesapla" or without a selection.
    [[nodiscard]] std::optional<CounterDayTotals> selectedTotals() const;

    QComboBox* cmb_tur;          ///< the toolbar's kind box, "GELİR" at start
    QLineEdit* edt_listetarihi;  ///< the toolbar's day box
    QLineEdit *edt_tarih1, *edt_tarih2, *edt_biletadi;
    QComboBox* cmb_islemturu;
    QLineEdit* edt_toplamtarihi;  ///< the totals' day box
    QTableWidget* grd_toplamlar;  ///< the day's totals per kind
    QLabel* lbl_toplam;           ///< the list's count and sums
    QPushButton *btn_getir, *btn_listele, *btn_hesapla, *btn_geliraktar, *btn_gideraktar, *btn_biletara;
    QComboBox* cmb_hizlimenu;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void loadData() override;
    shell::RecordOutcome removeStored(qint64 key) override;
    void reopen(qint64 key) override { openList(m_list, key); }

private:
    void buildEntry();
    void buildCommands();
    void buildBottom();
    void openList(const columns::ListStatement& list, qint64 key = 0);
    void showTotals();

    columns::ListStatement m_list;
    QList<CounterDayTotals> m_totals;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the day's transfers
};

}  // namespace nor::realestate
