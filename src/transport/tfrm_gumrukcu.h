#pragma once

#include "customsbook.h"
#include "recordboxes.h"
#include "recordwindow.h"
#include "reportoutputs.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
}  // namespace nor

namespace nor::transport {

struct PickedParty;

/// @brief ".:: Gümrük Müşavirlik ::.": the company's customs declarations
/// with their expense lines, in the record cycle of the frame under the
/// rights of "gumruk"; the lines entered while the declaration is open, "Kdv
/// Düş", the line copy, the account picker, the search and the grand total
/// in words.
class Tfrm_gumrukcu : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_gumrukcu");

    Tfrm_gumrukcu(shell::Session& session, Messages& messages, qint64 key = 0, QWidget* parent = nullptr);
    ~Tfrm_gumrukcu() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] CustomsBook book() const { return CustomsBook(m_session.db, m_session.ctx); }
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }
    [[nodiscard]] QWidget* lineEditor(const QString& column) const { return m_lineBoxes.box(column); }
    [[nodiscard]] Dataset& lines() { return *m_lines; }

    /// The account picker; unset: the program's. None when nothing was chosen.
    std::function<std::optional<PickedParty>(const QString& caption)> pickAccount;
    /// The values entered before in a column; unset: the program's. None when nothing was chosen.
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// "Yeni" opens the account picker at once.
    bool accountOnNew = true;

    bool btn_carisecClick();
    /// A double-click on a header box that offers the values entered before.
    bool pickEarlierValue(const QString& column);
    bool btn_araClick();
    /// The lines: "Yeni", "Kaydet" of the entry row, "Sil", "Kdvsını Düş", "Kopyala".
    bool btn_satiryeniClick();
    bool btn_satirkaydetClick();
    bool btn_satirsilClick();
    bool KdvDus1Click();
    bool Kopyala1Click();
    /// "Yazdır": the declaration's receipt with its grand total in words.
    bool btn_yazdirClick();
    /// "Dekont Bas" (0) or "Dekont Bas 2" (1): the declaration with its lines.
    bool printDeclaration(int form);
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    QTabWidget* pc_alt;  ///< the lines, " Tüm Kayıtlar"
    QPushButton *btn_yenikayit, *btn_kaydet, *btn_kaydetveyeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara,
        *btn_yazdir, *btn_kapat;
    QLabel* lbl_tutaryazisi;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;

private:
    QWidget* form(QWidget* parent, const QList<const char*>& columns);
    void buildCommands();
    void openList(qint64 key = 0);
    void rowChanged();
    void openLines();
    void showLine();
    void showTotals();
    [[nodiscard]] qint64 shownKey() const { return m_boxes.shown().key; }
    std::optional<PickedParty> chooseAccount(const QString& caption);

    shell::Session& m_session;
    qint64 m_startKey = 0;
    qint64 m_newKey = 0;
    realestate::RecordBoxes m_boxes;
    realestate::RecordBoxes m_lineBoxes;
    std::unique_ptr<Dataset> m_lines;
    DataGrid* m_lineGrid = nullptr;
    qint64 m_lineKey = 0;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::transport
