#pragma once

#include "paper.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {
struct Session;
}

namespace nor::portfolio {

/// @brief "Analiz" of the cheque and note windows: the four summary grids
/// of the company's papers in the currency chosen, refreshed on demand.
class PaperAnalysisWindow : public QDialog {
    Q_OBJECT
public:
    PaperAnalysisWindow(shell::Session& session, Messages& messages, PaperType type, QWidget* parent = nullptr);
    ~PaperAnalysisWindow() override;

    /// Lists the four grids again for the currency chosen; false when a statement failed (it was shown).
    bool refresh();
    [[nodiscard]] Dataset& grid(int index) { return *m_rows.at(static_cast<size_t>(index)); }

    QComboBox* cmb_parabirimi;

private:
    shell::Session& m_session;
    Messages& m_messages;
    PaperType m_type;
    std::vector<std::unique_ptr<Dataset>> m_rows;
    std::vector<DataGrid*> m_grids;
};

}  // namespace nor::portfolio
