#pragma once

#include "pickerquery.h"
#include "recordboxes.h"
#include "recordwindow.h"
#include "vehiclebook.h"

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nor::transport {

struct PickedParty;

/// @brief "ARACLAR": the company's vehicles in a list and the current one
/// on the entry pages, in the record cycle of the frame under the rights of
/// "araclar"; the owner and driver pickers, the driver's account card made
/// with a new vehicle, and the inspection and insurance warnings.
class Tfrm_araclar : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_araclar");

    Tfrm_araclar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_araclar() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] VehicleBook book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }

    /// The account picker (code, title); unset: the program's.
    std::function<std::optional<std::pair<QString, QString>>(const QString& caption)> pickAccount;
    std::function<std::optional<qint64>()> pickVehicle;

    bool pickOwnerClick();
    bool pickDriverClick();
    /// "Arac Bul" (Ctrl+F).
    bool findRecord();
    /// The warnings of the vehicle shown.
    void showWarnings();

    QTabWidget* PageControl1;
    QCheckBox* chk_soforkarti;  ///< "Otomatik Şöför Cari Kartı Oluştur"
    QLabel *lbl_muayene, *lbl_sigorta, *lbl_kasko;
    QLineEdit* edt_aracno;  ///< the vehicle number ("Arac No"), read-only
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_carikart, *btn_masraf,
        *btn_mail, *btn_ekbilgi, *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    /// The company's vehicles, for "Rapor".
    std::optional<columns::ListStatement> reportRows() override;

private:
    QWidget* page(const QString& title, const QStringList& columns);
    /// A page of boxed groups of boxes, side by side; the groups in order.
    QList<QGroupBox*> groupedPage(const QString& title, const QList<std::pair<QString, QStringList>>& groups);
    /// The owner and driver with their pickers and the vehicle number in the vehicle group.
    void vehicleGroup(QGroupBox* group);
    void openList(qint64 key = 0);
    void rowChanged();
    void followLock(bool locked);
    bool edit(const std::function<void(columns::RecordValues&)>& change);

    shell::Session& m_session;
    realestate::RecordBoxes m_boxes;
    QList<QWidget*> m_pages;
};

}  // namespace nor::transport
