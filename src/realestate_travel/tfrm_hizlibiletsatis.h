#pragma once

#include "counterticketsale.h"
#include "recordboxes.h"
#include "recordwindow.h"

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
class Tfrm_hizlibiletsatis : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_hizlibiletsatis");

    Tfrm_hizlibiletsatis(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_hizlibiletsatis() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] CounterTicketSale counter() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }

    /// The stock picker by name, the card's columns; none when cancelled. Unset: the program's picker.
    std::function<std::optional<QVariantHash>()> pickStock;

    /// The values entered before in a column. Unset: the program's picker.
    std::function<std::optional<QString>(const QString& column)> pickValue;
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
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_kapat, *btn_getir, *btn_listele,
        *btn_hesapla, *btn_geliraktar, *btn_gideraktar, *btn_biletara;
    QComboBox* cmb_hizlimenu;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;

private:
    void buildEntry();
    void buildCommands();
    void buildBottom();
    void openList(const columns::ListStatement& list, qint64 key = 0);
    void showTotals();
    void rowChanged();

    shell::Session& m_session;
    RecordBoxes m_boxes;
    columns::ListStatement m_list;
    QList<CounterDayTotals> m_totals;
    cashbank::BoxChoice m_cashBox;  ///< the box the user picked for the day's transfers
};

}  // namespace nor::realestate
