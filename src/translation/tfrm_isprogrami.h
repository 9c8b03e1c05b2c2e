#pragma once

#include "recordwindow.h"
#include "requests/translationrequests.h"
#include "tablerecords.h"
#include "workorders.h"

#include <QHash>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace nor::translation {

/// A card the customer or staff picker chose.
struct PickedCard {
    QString carikod;
    QString firmaAdi;
    QHash<QString, QVariant> values;  ///< the card's `FIRMALAR` columns
};

/// @brief "İş Programı": the work orders in a list and the current one on
/// the entry page, in the record cycle of the frame (new, save, change,
/// cancel, delete under the rights of "isemri"); the customer and staff
/// pickers; the state commands "Tamamlandı", "İptal", "Ertelendi".
class Tfrm_isprogrami : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_isprogrami(shell::Session& session, Messages& messages, shell::WorkOrderRequest request,
                    QWidget* parent = nullptr);
    ~Tfrm_isprogrami() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] WorkOrders book() const;
    [[nodiscard]] const shell::WorkOrderRequest& request() const { return m_request; }
    /// The editor of a column; nullptr when the page has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    [[nodiscard]] columns::RecordValues readControls() const;

    /// The account picker (caption, code pre-filter, kind filter "PERSONEL"
    /// or none); none when cancelled. Unset: the program's account picker.
    std::function<std::optional<PickedCard>(const QString& caption, const QString& code, const QString& kind)> pickCard;

    /// "Yeni": the new row, then the customer picker (unless the opener gave
    /// the customer or "Yeni Müşteri" is ticked) and the staff picker.
    bool btn_yeniClick() override;
    bool MusteriAra1Click();   ///< "Müşteri Ara"
    bool PersonelAra1Click();  ///< "Personel Ara"
    /// "Tamamlandı", "İptal", "Ertelendi" on the current row of a locked window.
    bool setState(const QString& state);

    QLabel *lbl_garanti, *lbl_uyari;
    QCheckBox* CheckBox1;  ///< "Yeni Müşteri"
    QMenu* pm_liste;
    QAction *MusteriAra1, *PersonelAra1, *Tamamlandi1, *Iptal2, *Ertelendi1;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_editors.value(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;

private:
    void openList(qint64 key = 0);
    void fill(const columns::RecordValues& row);
    void rowChanged();
    void showFlags(const columns::RecordValues& row);
    std::optional<PickedCard> pick(const QString& caption, const QString& code, const QString& kind);

    shell::Session& m_session;
    shell::WorkOrderRequest m_request;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;
};

}  // namespace nor::translation
