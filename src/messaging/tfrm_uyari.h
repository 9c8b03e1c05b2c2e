#pragma once

#include "reminderboard.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
class ModuleOpener;
class ReportOutputs;
struct Session;
}  // namespace nor::shell

namespace nor::messaging {

/// The reminder board: one row for every area of the company that has
/// something due, each with its "Ayrıntılar" print. Opened by the main
/// menu's "Uyarı Sistemi" and by its timer; changes no data.
class Tfrm_uyari : public QDialog {
    Q_OBJECT
public:
    Tfrm_uyari(shell::Session& session, Messages& messages, shell::ModuleOpener& opener, QWidget* parent = nullptr);
    ~Tfrm_uyari() override;

    /// Reads the day counts and shows the rows that have something due.
    void refresh();
    /// "Ayrıntılar" of a row: rows 1 to 20 print their list, 21 opens the
    /// announcements, 22 the tasks (each through its rights).
    bool details(int row);
    [[nodiscard]] bool isRowShown(int row) const;
    /// Whether any row is shown.
    [[nodiscard]] bool hasAnythingDue() const;

    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    [[nodiscard]] ReminderBoard& board() { return *m_board; }

    QPushButton* btn_kapat;
    QLineEdit* edt_tarih;
    std::array<QWidget*, ReminderBoard::kRows + 1> rows{};
    std::array<QPushButton*, ReminderBoard::kRows + 1> buttons{};

private:
    shell::Session& m_session;
    Messages& m_messages;
    shell::ModuleOpener& m_opener;
    std::unique_ptr<ReminderBoard> m_board;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::messaging
