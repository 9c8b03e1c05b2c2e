#pragma once

#include "notecollection.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenuBar;
class QTableView;

namespace nor {
class DatasetModel;
}

namespace nor::shell {

/// "KAYIT DETAY": the cash window's list of promissory notes to mark
/// collected. The cash window keeps one and shows it with showFor.
class Tfrm_detay : public QDialog {
    Q_OBJECT
public:
    Tfrm_detay(Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_detay() override;

    NoteCollection& collection() { return *m_collection; }

    /// "Senet ile İlişkilendir": the account's notes the cash amount can pay,
    /// under the caption that asks for one; shown modally.
    void showFor(const QString& accountCode, double cashAmount);
    /// Fills the list and the caption without showing the dialog.
    bool prepare(const QString& accountCode, double cashAmount);

    /// "Onayla (F5)".
    bool Onayla1Click();

    QMenuBar* menuBar;
    QAction* Onayla1;
    QAction* Kapat1;
    QTableView* grid;

protected:
    void done(int result) override;

private:
    std::unique_ptr<NoteCollection> m_collection;
    std::unique_ptr<DatasetModel> m_model;
};

}  // namespace nor::shell
