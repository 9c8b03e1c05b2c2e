#pragma once

#include "modulewindow.h"
#include "recordboxes.h"
#include "reportoutputs.h"
#include "requests/transportrequests.h"

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QMenu;
class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::shell {
class PickedRow;
}

namespace nor::transport {

struct PickedParty;
class RoadPackingList;

/// @brief "Çeki Listesi": the packing lines of one road transport job, a
/// line entered in the boxes above the list and saved or deleted at once;
/// the account and stock movement a line takes its owner and goods from,
/// "Düzenle", "Toplu Aktar" from a delivery document, and the packing list
/// and hand-over form prints with the job.
class Tfrm_cekilistesi : public shell::ModuleWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_cekilistesi");

    Tfrm_cekilistesi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_cekilistesi() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// `cekilistesi_pozisyonno`, `cekilistesi_evrakkayitno`: set before the window shows.
    QString cekilistesi_pozisyonno;
    qint64 cekilistesi_evrakkayitno = 0;

    [[nodiscard]] Dataset& lines() { return *m_lines; }
    [[nodiscard]] QWidget* lineEditor(const QString& column) const { return m_boxes.box(column); }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// The pickers; unset: the program's. None when nothing was chosen.
    std::function<std::optional<PickedParty>()> pickAccount;
    std::function<std::optional<shell::PickedRow>()> pickMovement;
    /// The invoice's number and account code.
    std::function<std::optional<std::pair<QString, QString>>()> pickInvoice;

    // Commands, as the program calls them.
    bool YeniClick();
    bool KaydetClick();
    bool SilClick();
    /// "Cari Bul" / "Gönderen Arama".
    bool CariBulClick();
    /// "Stoktan Bul" / "Stoktan Seç".
    bool StoktanBulClick();
    /// "Düzenle".
    bool btn_duzenleClick();
    /// "Fatura ara".
    bool btn_faturaaraClick();
    /// "Toplu Aktar".
    bool btn_topluaktarClick();
    /// "Çeki Listesi" (0) or "Zimmet Formu" (1).
    bool printList(int form);

    QLineEdit *edt_pozisyonno, *edt_evrakno, *edt_carikod;
    QPushButton *btn_gonderen, *btn_stoktansec, *btn_duzenle, *btn_faturaara, *btn_topluaktar, *btn_cekilistesi,
        *btn_zimmetformu;
    QMenu* pm_satir;

protected:
    void loadData() override;
    void clearCallerInputs() override;
    /// A double-click on the document number opens it for typing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] RoadPackingList list() const;
    void openLines(qint64 key = 0);
    void showLine();
    /// Puts a change into the line on screen (a new one when none is shown).
    void change(const std::function<void(columns::RecordValues&)>& apply);

    shell::Session& m_session;
    realestate::RecordBoxes m_boxes;
    std::unique_ptr<Dataset> m_lines;
    DataGrid* m_grid = nullptr;
    qint64 m_lineKey = 0;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::transport
