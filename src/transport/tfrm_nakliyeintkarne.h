#pragma once

#include "carnetbook.h"
#include "recordboxes.h"
#include "recordwindow.h"
#include "reportoutputs.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace nor::transport {

/// @brief ".::Nakliye Karne::": the company's TIR carnets in a list and the
/// current one in the entry panel, in the record cycle of the frame; the
/// search through the carnet picker, the copy that waits for a new number,
/// the renumbering that follows the number into the jobs, the received
/// date shown red after 50 days, the list print and the carnet report.
class Tfrm_nakliyeintkarne : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_nakliyeintkarne");

    Tfrm_nakliyeintkarne(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_nakliyeintkarne() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] CarnetBook book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// The carnet picker; unset: the program's. None when nothing was chosen.
    std::function<std::optional<QString>()> pickCarnet;
    /// The input box of a new number (caption, prompt, the current number); none when cancelled.
    std::function<std::optional<QString>(const QString& current)> askNumber;

    /// "Arama" (Ctrl+F): the list moves to the chosen carnet.
    bool findRecord();
    /// "Kopyasını Oluştur".
    bool KopyasiniOlusturClick();
    /// "Karne No Değiştir".
    bool KarneNoDegistirClick();
    /// "Yazdır": "nakliyeintkarne1.frf" over the list.
    bool YazdirClick();
    /// "İşlemler" › "Yazdır" (Ctrl+P): the carnet list on "karneraporu1.fr3", its rows read as "nakliyeintkarne".
    bool KarneListesiYazdirClick();
    /// "İşlemler" › "Rapor 1": "nakliyeintkarne1.frf" in the designer over the carnet list.
    bool Rapor1Click();
    /// The colour of a list cell: the returned state green, a plate yellow,
    /// a received date more than 50 days old red; invalid for none.
    [[nodiscard]] QColor cellColour(int row, const QString& field);

    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_yazdir, *btn_kopya,
        *btn_kapat;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;

private:
    void openList(qint64 key = 0);
    void rowChanged();

    shell::Session& m_session;
    realestate::RecordBoxes m_boxes;
    std::optional<columns::RecordValues> m_copy;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::transport
