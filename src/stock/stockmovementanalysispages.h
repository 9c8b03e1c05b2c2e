#pragma once

#include "logincontext.h"
#include "reportdefinition.h"
#include "stockmovementanalyses.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

class StockMovementReports;

/// @brief The analysis tabs of "Stok Hareket Raporu": "Analiz Kriterleri"
/// (the accounts and values a pivot crosses, its measure), "Analiz Raporu"
/// (the rows of the analysis run last) and "Grafik" (the monthly entries
/// and exits of the panel's criteria). The rules are StockMovementAnalyses.
class StockMovementAnalysisPages : public QObject {
    Q_OBJECT
public:
    /// Adds the three tabs to `tabs`; `criteria` reads the report's panel.
    StockMovementAnalysisPages(shell::Session& session, Messages& messages, StockMovementReports& report,
                               std::function<shell::CriteriaValues()> criteria, QTabWidget* tabs);
    ~StockMovementAnalysisPages() override;

    /// The brand's input box (caption, prompt, preset); nullopt: cancelled. The program's box unless a test puts its
    /// own.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputText;

    /// The account picker behind "Numune Arama Yap": the chosen card's code
    /// and title, none when nothing was chosen; unset: the button does nothing.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;
    /// "Numune Arama Yap": both account code boxes take the chosen code.
    bool btn_numunearaClick();

    /// "Müşteri-Marka-Miktar Analizi".
    bool MusteriMarkaMiktarAnalizi1Click() { return customerBrandAnalysis(false); }
    /// "Müşteri-Marka-Tutar Analizi": the same with the exit amounts.
    bool MusteriMarkaTutarAnalizi1Click() { return customerBrandAnalysis(true); }
    /// "Marka-Miktar Analizi": the exit quantities of each brand of the
    /// movements listed, month by month.
    bool MarkaMiktarAnalizi1Click() { return brandAnalysis(false); }
    /// "Marka-Tutar  Analizi": the same with the exit amounts.
    bool MarkaTutarAnalizi1Click() { return brandAnalysis(true); }
    /// The account list button: the accounts of the filters.
    bool cariListele();
    /// The button beside "Alan": the distinct values of the chosen column.
    bool alanListele();
    /// "-->", "<--", "T", "->>", "<<-" of the account list (accounts) or the value list.
    void ekle(bool accounts);
    void cikar(bool accounts);
    void tumu(bool accounts);
    void sonunaKadarEkle(bool accounts);
    void temizle(bool accounts);
    /// "Oluştur =>": the pivot into the "Analiz Raporu" tab.
    bool olustur();
    /// Showing the "Grafik" tab: the monthly charts again.
    void grafikleriHesapla();

    /// The rows the "Analiz Raporu" tab shows.
    [[nodiscard]] Dataset& rapor() { return *m_rapor; }
    /// The monthly figures of the charts: entry quantity, exit amount, exit quantity.
    [[nodiscard]] const QList<QList<std::pair<int, double>>>& bars() const { return m_bars; }

    // The controls of "Analiz Kriterleri".
    QLineEdit* edt_carikod1;
    QLineEdit* edt_carikod2;
    QLineEdit* edt_musteritipi;
    QLineEdit* edt_ilgili;
    QLineEdit* edt_ozelkod3;
    QLabel* lbl_carisayisi;
    QPushButton* btn_numuneara;  ///< "Numune Arama Yap"
    QComboBox* cmb_alan;
    QListWidget* lst_cariler;   ///< the accounts chosen
    QListWidget* lst_degerler;  ///< the values chosen
    QRadioButton* rb_giris;
    QRadioButton* rb_cikis;
    QRadioButton* rb_tutar;
    QRadioButton* rb_miktar;
    DataGrid* grd_cariler;  ///< the listed accounts
    QListWidget* lst_alan;  ///< the listed values
    QWidget* analizRaporu;  ///< the "Analiz Raporu" tab
    QWidget* grafik;        ///< the "Grafik" tab

private:
    bool customerBrandAnalysis(bool amounts);
    bool brandAnalysis(bool amounts);
    void showRows(const QString& table, const QStringList& captions);
    void rebuildCharts();

    shell::Session& m_session;
    Messages& m_messages;
    StockMovementReports& m_report;
    std::function<shell::CriteriaValues()> m_criteria;
    QTabWidget* m_tabs;
    std::unique_ptr<Dataset> m_cariler;
    std::unique_ptr<Dataset> m_rapor;
    DataGrid* m_raporGrid;
    QList<QPointer<DataGrid>> m_grids;
    QWidget* m_chartBox = nullptr;
    qint64 m_customerRun = 0;
    qint64 m_pivotRun = 0;
    QList<QList<std::pair<int, double>>> m_bars;
};

}  // namespace nor::stock
