#pragma once

#include "distinctvaluequery.h"
#include "logincontext.h"

#include <QDialog>

#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nor {
class Dataset;
class DatasetModel;
class Messages;
}  // namespace nor

namespace nor::shell {

/// "GİRİLMİŞ DEĞERLER BUL": the values already entered in one column of one
/// table, with how often each is used. The caller sets `inputs`, calls
/// kayitsec and gets the chosen value, or "-1" when the user cancelled;
/// special lists are read further from t_ara() before the dialog goes.
class Tfrm_farkliolan : public QDialog {
    Q_OBJECT
public:
    Tfrm_farkliolan(Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_farkliolan() override;

    /// Table, column, filters and special list; set before kayitsec.
    DistinctValueRequest inputs;

    /// Shows the dialog modally: the value of the chosen row's column (empty
    /// when the list is empty), or "-1" when cancelled.
    QString kayitsec();
    /// What kayitsec returns for a dialog that ended with `code`.
    [[nodiscard]] QString resultFor(int code) const;
    /// Shows the dialog modally: the value of the chosen row's column (empty
    /// when the list is empty), none when cancelled.
    std::optional<QString> pick();

    /// The list the dialog shows.
    Dataset& t_ara() { return *m_list; }

    /// Builds the list from the inputs; runs when the dialog is shown.
    void FormShow();
    /// Type-ahead search of the "Ara" box.
    void edt_araChange(const QString& text);
    void TumGirilmisleriGoster1Click();
    void TumSirketlerdekiKayitlariGoster1Click();

    QLineEdit* edt_ara;
    QTableView* grid;
    QPushButton* btn_evet;
    QPushButton* btn_hayir;
    QAction* TumSirketlerdekiKayitlariGoster1;
    QAction* TumGirilmisleriGoster1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool run(const std::optional<DistinctValueStatement>& statement, const QString& error);

    Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<DatasetModel> m_model;
    DistinctValueQuery m_query;
    bool m_shown = false;
};

/// "GİRİLMİŞ DEĞERLER BUL" over one table's column: the chosen value, none
/// when the user cancelled.
std::optional<QString> pickDistinctValue(Session& session, Messages& messages, QWidget* parent,
                                         const DistinctValueRequest& request);
/// The same over the values entered in one column of one table.
std::optional<QString> pickDistinctValue(Session& session, Messages& messages, QWidget* parent, const QString& table,
                                         const QString& column);

}  // namespace nor::shell
