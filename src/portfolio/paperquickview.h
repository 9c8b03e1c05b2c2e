#pragma once

#include "logincontext.h"
#include "paper.h"
#include "paperlists.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::portfolio {

/// @brief "ÇEKLERE HIZLI BAKIŞ" / "SENETLERE HIZLI BAKIŞ": the papers of
/// one category in a list of their own, by currency and a chosen sort
/// column; the due papers can be collected from there.
class PaperQuickView : public QDialog {
    Q_OBJECT
public:
    PaperQuickView(shell::Session& session, Messages& messages, PaperType type, PaperListScope scope, QString account,
                   QWidget* parent = nullptr);
    ~PaperQuickView() override;

    /// Lists the chosen category again.
    bool refresh();
    /// "Çeki Tahsil Et" / "Senedi Tahsil Et" on the current row (the due category).
    bool collectClick();
    /// How the current paper is collected (the opener's collect command on its key).
    std::function<bool(qint64 kayitno)> collect;

    [[nodiscard]] Dataset& rows() { return *m_rows; }

    QComboBox* ComboBox3;       ///< the category
    QComboBox* cmb_parabirimi;  ///< the currency; empty: all
    QComboBox* cmb_index;       ///< the sort column

private:
    shell::Session& m_session;
    Messages& m_messages;
    PaperType m_type;
    PaperListScope m_scope;
    QString m_account;
    std::unique_ptr<Dataset> m_rows;
    DataGrid* m_grid;
};

}  // namespace nor::portfolio
