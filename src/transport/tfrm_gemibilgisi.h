#pragma once

#include "cargobook.h"
#include "pickerquery.h"
#include "recordboxes.h"
#include "recordwindow.h"

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
}
namespace nor::shell {
class NotesService;
class NotesFieldBinding;
}  // namespace nor::shell

namespace nor::transport {

/// @brief The frame both cargo windows share: the company's records in a
/// list and the current one on the entry pages, in the record cycle under
/// the rights of "gemibilgisi"; the account, stock and ship pickers.
class CargoWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    CargoWindow(shell::Session& session, Messages& messages, CargoBook::Kind kind, const QString& caption,
                QWidget* parent = nullptr);
    ~CargoWindow() override;

    [[nodiscard]] CargoBook book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }

    /// The pickers; unset: the program's.
    std::function<std::optional<shell::PickedRow>(const QString& caption)> pickAccount;
    std::function<std::optional<shell::PickedRow>()> pickStock;
    std::function<std::optional<shell::PickedRow>()> pickShip;
    std::function<std::optional<qint64>()> pickRecord;

    /// The receiver ("Alıcı Carı Kart Arama"), the sender and the ship owner.
    bool pickPartyClick(const QString& prefix);
    bool pickStockClick();
    bool pickShipClick();
    /// "Gemi Bul" / "Depo Bul" (Ctrl+F): the list moves to the chosen record.
    bool findRecord();
    /// "Kopyasını Oluştur": a new record with the values of the one shown, to be saved.
    bool copyRecord();

    QTabWidget* PageControl1;
    /// The "Rapor" page's grid; null where the window has none.
    DataGrid* grd_rapor = nullptr;
    /// The notes of the record shown; null where the window has no notes page.
    [[nodiscard]] shell::NotesService* notes() const { return m_notes.get(); }
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_kapat;
    QPushButton* btn_kopya = nullptr;  ///< the ship's "Kopyasını Oluştur"; none on the depot window

protected:
    QWidget* page(const QString& title, const QStringList& columns);
    QPushButton* pickerButton(QWidget* page, const char* name, const QString& text, std::function<void()> run);
    /// "Notlar": the notes (`ACIKLAMALAR`) of the record shown under the kind
    /// word `kind`, with their own navigator; a record not yet saved has none.
    void notesPage(const QString& kind);
    /// "Rapor": the list again, read-only, with a footer that counts the rows,
    /// sums the cargo per unit and sums the tonnage.
    void reportPage();

    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    /// The company's records, for the prints and the chosen report.
    std::optional<columns::ListStatement> reportRows() override;

    shell::Session& m_session;
    CargoBook::Kind m_kind;
    realestate::RecordBoxes m_boxes;

private:
    void openList(qint64 key = 0);
    void rowChanged();
    void followLock(bool locked);
    bool edit(const std::function<void(columns::RecordValues&)>& change);

    void showNotes();

    QList<QWidget*> m_pages;
    std::unique_ptr<shell::NotesService> m_notes;
    shell::NotesFieldBinding* m_notesBinding = nullptr;
    QWidget* m_notesPage = nullptr;
};

/// "GEMİ BİLGİSİ": the ship voyages and their cargo.
class Tfrm_gemibilgisi : public CargoWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gemibilgisi");
    Tfrm_gemibilgisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

protected:
    std::optional<shell::NotesTarget> notesTarget() override;
};

/// "DEPOLAR": the depot cargo ledger.
class Tfrm_depobilgisi : public CargoWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_depobilgisi");
    Tfrm_depobilgisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
};

}  // namespace nor::transport
