#pragma once

#include "announcements.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor
namespace nor::shell {
class ReportOutputs;
struct Session;
}  // namespace nor::shell

namespace nor::messaging {

/// "DUYURU RAPORLARI": the company's announcements by date, subject, name,
/// creator, department, text and state; printed with two layouts or
/// exported. It opens with an empty list.
class Tfrm_duyuraporlari : public QDialog {
    Q_OBJECT
public:
    Tfrm_duyuraporlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_duyuraporlari() override;

    [[nodiscard]] Dataset& list() { return *m_list; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    /// The criteria; none when a date box does not read (refused there).
    [[nodiscard]] std::optional<AnnouncementFilter> filter() const;

    void Listele1Click();                ///< "Listele"
    bool DuyuruRaporu1Click(int which);  ///< "Duyuru Raporu 1" / "Duyuru Raporu 2"

    QLineEdit* edt_tarih1;
    QLineEdit* edt_tarih2;
    QLineEdit* edt_konu;
    QLineEdit* edt_adi;
    QLineEdit* edt_olusturan;
    QLineEdit* edt_departman;
    QPlainTextEdit* mem_aciklama;
    QCheckBox* chk_icinde;
    QComboBox* cmb_durum;
    DataGrid* DBGrid1;
    QMenuBar* menuBar;

private:
    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::messaging
