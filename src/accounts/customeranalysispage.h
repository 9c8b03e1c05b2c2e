#pragma once

#include "customeranalysis.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
class Messages;
}  // namespace nor

namespace nor::shell {
struct Session;
class ReportOutputs;
}  // namespace nor::shell

namespace nor::accounts {

/// @brief The account card's page "Müşteri Analizi": the account's figures
/// in one currency (notes, cheques, cash, bank, ledger, invoices by type and
/// by month) in seven grids and the monthly invoices as a bar chart, with a
/// refresh button and the page's print.
class CustomerAnalysisPage : public QWidget {
    Q_OBJECT
public:
    CustomerAnalysisPage(shell::Session& session, Messages& messages, shell::ReportOutputs& outputs,
                         QWidget* parent = nullptr);
    ~CustomerAnalysisPage() override;

    /// The page shown for a card: the currency box takes the card's account currency.
    void showFor(const QString& carikod, const QString& kayitturu, const QString& currency,
                 const shell::Rights& rights);
    /// Runs the analysis again for the box's currency; false when the rights
    /// refuse it (the page keeps what it showed).
    bool mustarianalizi();
    /// "Müşteri Analizi Yazdır": the monthly figures in "carihesapozeti.frf".
    bool printAnalysis();

    [[nodiscard]] Dataset& rows(CustomerAnalysis::Set set) { return *m_sets[set]; }
    /// The chart's bars as "label=value", in order.
    [[nodiscard]] QStringList bars() const { return m_bars; }

    QComboBox* ComboBox1;       ///< the currency
    QPushButton* SpeedButton3;  ///< refresh
    QPushButton* btn_yazdir;    ///< "Müşteri Analizi Yazdır"
    QWidget* DBChart1;          ///< "Aylara Göre Fatura Durumu"

private:
    void rebuildChart();

    shell::Session& m_session;
    Messages& m_messages;
    shell::ReportOutputs& m_outputs;
    std::array<std::unique_ptr<Dataset>, CustomerAnalysis::SetCount> m_sets;
    std::array<std::unique_ptr<DatasetModel>, CustomerAnalysis::SetCount> m_models;
    QString m_carikod;
    QString m_kayitturu;
    shell::Rights m_rights;
    QStringList m_bars;
};

}  // namespace nor::accounts
