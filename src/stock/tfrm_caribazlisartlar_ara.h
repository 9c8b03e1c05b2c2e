#pragma once

#include "customerconditions.h"
#include "logincontext.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::stock {

/// @brief "LO": the picker of customer-based conditions. kayitsec returns
/// the chosen row's `KAYITNO` or "-1"; the caller reads any column of the
/// current row of t_liste(). The filters are cleared when it closes.
class Tfrm_caribazlisartlar_ara : public QDialog {
    Q_OBJECT
public:
    Tfrm_caribazlisartlar_ara(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_caribazlisartlar_ara() override;

    QString caribazlisartlar_ara_carikod;
    QString caribazlisartlar_ara_stokkodu;

    QString kayitsec();
    [[nodiscard]] QString resultFor(int code) const;
    [[nodiscard]] Dataset& t_liste() { return *m_list; }

    void FormShow();
    void edt_araChange(const QString& text);
    void headerClick(const QString& field);

    QComboBox* cbx_aranacak;
    QLineEdit* edt_ara;
    QCheckBox* CheckBox1;
    DataGrid* grid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void open(const ListStatement& list);
    shell::Session& m_session;
    Messages& m_messages;
    ConditionContext m_ctx;
    std::unique_ptr<Dataset> m_list;
    bool m_shown = false;
};

}  // namespace nor::stock
