#pragma once

#include "detailedsearchline.h"
#include "logincontext.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

/// @brief "Mal Detaylı Ara": a word search over stock names that writes the
/// chosen stock into the current line of the window that opened it.
///
/// Opener protocol: construct with the window's line (its own key is the
/// line's document kind), exec(); nothing is read back.
class Tfrm_like_arama : public QDialog {
    Q_OBJECT
public:
    Tfrm_like_arama(shell::Session& session, Messages& messages, DetailedSearchLine* line, QWidget* parent = nullptr);
    ~Tfrm_like_arama() override;

    void FormShow();
    void BitBtn1Click();  ///< "Ara"
    void OKBtnClick();    ///< "Evet"

    [[nodiscard]] Dataset& qry_stok() { return *m_stocks; }

    QLineEdit* edt_ara;
    DataGrid* DBGrid1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void guarded(const std::function<void()>& work);

    shell::Session& m_session;
    Messages& m_messages;
    DetailedSearchLine* m_line;
    std::unique_ptr<Dataset> m_stocks;
    bool m_shown = false;
};

}  // namespace nor::stock
