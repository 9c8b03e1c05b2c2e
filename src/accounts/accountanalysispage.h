#pragma once

#include "accountanalyses.h"
#include "logincontext.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::accounts {

/// The "Analizler" page of the account reports window: the analysis panel
/// (source, side, amount or quantity, filters) above the grid of the last
/// run. The figures are AccountAnalyses'; this reads the panel and shows them.
class AccountAnalysisPage : public QWidget {
    Q_OBJECT
public:
    AccountAnalysisPage(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~AccountAnalysisPage() override;

    /// The panel as chosen.
    [[nodiscard]] AnalysisChoice choice() const;
    /// The analyses of the listed accounts (none listed: the company's
    /// figures); false when the database refused.
    bool monthly(const QList<AnalysedAccount>& accounts);
    bool byValue(bool brands, const QList<AnalysedAccount>& accounts);
    /// The monthly invoice summary of the accounts a list statement selects, in the grid.
    bool invoiceSummary(const columns::ListStatement& list);
    /// The rows the grid shows (the last run, or the invoice summary).
    [[nodiscard]] Dataset& rows() { return *m_rows; }
    [[nodiscard]] const columns::ListStatement& shown() const { return m_shown; }
    /// The year the analyses cover; unset: this year.
    std::function<int()> year;
    /// The stock picker by code, given by the program: the chosen `STOKNO`, none when cancelled.
    std::function<std::optional<QString>()> stokkodu_arama;

    QRadioButton *rb_stok, *rb_fatura, *rb_irsaliye, *rb_siparis;  ///< RadioGroup4
    QRadioButton *rb_giris, *rb_cikis;                             ///< RadioGroup3
    QRadioButton *rb_tutar, *rb_miktar;                            ///< RadioGroup2
    QLineEdit *edt_marka, *edt_grupkodu, *edt_uretici, *edt_stokno1, *edt_stokno2;
    QPushButton *btn_stokkoduara, *BitBtn5, *BitBtn11;
    DataGrid* grid;

private:
    [[nodiscard]] AccountAnalyses analyses();
    void show(const columns::ListStatement& statement, const QStringList& titles);

    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_rows;
    columns::ListStatement m_shown;
    qint64 m_run = 0;
};

}  // namespace nor::accounts
