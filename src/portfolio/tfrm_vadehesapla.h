#pragma once

#include "bordro.h"
#include "logincontext.h"
#include "tfrm_vade.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::cashbank {
struct MoneyPrint;
}

namespace nor::shell {
class ReportOutputs;
}

namespace nor::portfolio {

/// @brief "Vade": the bordro window beside the cheque or note window that
/// opened it. It lists the papers gathered into its bordro, shows their
/// average due date, reports it to the opener's status bar and hands every
/// paper over to one account or bank. Closing it empties its bordro.
class Tfrm_vadehesapla : public QDialog, public DueDateResultBoxes {
    Q_OBJECT
public:
    Tfrm_vadehesapla(shell::Session& session, Messages& messages, PaperType opener, QString number,
                     QWidget* parent = nullptr);
    ~Tfrm_vadehesapla() override;

    [[nodiscard]] Bordro& bordro() { return m_bordro; }
    [[nodiscard]] Dataset& rows() { return *m_rows; }
    /// The "Vadeler" tab: the weights of the last computation, row by row.
    [[nodiscard]] Dataset& weights() { return *m_weights; }

    /// "Listele": the bordro again, then its averages.
    bool Listele1Click();
    /// "Vade Hesapla" (F5): the averages of the bordro; reported to the opener.
    bool VadeHesapla1Click();
    /// "Hareket Sil": the current row leaves the bordro.
    bool HareketSil1Click();
    /// "Elle Vade Girişi": the bordro "300-999" of the company, typed in the
    /// grid; the hand-over controls hide.
    bool ElleVadeGirisi1Click();
    [[nodiscard]] bool manualEntry() const { return m_manual; }
    /// In manual entry, a new row with the defaults of a hand-typed line (Insert).
    bool SatirEkle1Click();
    /// In manual entry, the grid's cell typed: the row is written at once; a
    /// value its column cannot take is refused and the cell shows the stored one.
    bool setManualCell(int row, const QString& column, const QString& text);
    /// `BitBtn1`: the receiving account ("CİRO") or bank.
    void BitBtn1Click();
    /// `BitBtn2` "Evrakların Çıkışını Yap": asks, then hands every paper over.
    bool BitBtn2Click();
    /// "Rapor" > "Bodro Çıkar": the bordro's rows with the receiving party and the credit figures.
    bool BodroCikar1Click();
    /// "Excele Aktar" (Ctrl+E): the bordro's rows into a new workbook.
    bool ExceleAktar1Click();
    /// "Rapor" > "Raporlama": behind `RAPOR` of the cheque module, the report
    /// chooser, then the chosen layout over the bordro's rows.
    bool Raporlama1Click();
    /// The window's exports and report chooser.
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// Shows a print; a preview window unless a test puts its own.
    std::function<void(cashbank::MoneyPrint&)> showPrint;

    /// The pickers of the receiving party; none when cancelled.
    std::function<std::optional<ExitParty>()> pickAccount;
    std::function<std::optional<ExitParty>()> pickBank;
    /// The opener's hand-over of the papers (its rules, its list refreshed).
    std::function<BordroHandOver(const ExitParty& party, bool toBank)> handOver;
    /// The opener's status bar: "Toplam Tutar: ", "Ortalama Vade: ", "Gün Farkı: ", "Evrak Sayısı: ".
    std::function<void(const QStringList& texts)> report;

    QLineEdit *edt_bodrono, *edt_kayit_sayisi, *edt_carikod1, *edt_cariunvan, *edt_milad1;
    QComboBox* ComboBox1;
    QLabel* lbl_carikart;
    QPushButton *BitBtn1, *BitBtn2;
    QMenuBar* menuBar;
    QTabWidget* tabs;
    /// The grid of manual entry, shown in place of the bordro grid.
    QTableView* grd_elle;

protected:
    void done(int result) override;

private:
    bool guarded(const std::function<void()>& work);
    void showAverages(const DueDateAverages& a);
    /// The manual grid from the bordro's rows.
    void fillManualGrid();
    void manualItemChanged(QStandardItem* item);

    shell::Session& m_session;
    Messages& m_messages;
    PaperType m_opener;
    Bordro m_bordro;
    std::unique_ptr<Dataset> m_rows;
    std::unique_ptr<Dataset> m_weights;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
    DataGrid* m_grid;
    DataGrid* m_weightGrid;
    QStackedWidget* m_movements;
    QStandardItemModel* m_manualModel;
    QString m_paperNumber;  ///< the bordro the opener gathers papers into
    bool m_manual = false;
    bool m_fillingManual = false;
};

}  // namespace nor::portfolio
