#pragma once

#include "recordwindow.h"
#include "seizures.h"

#include <QHash>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::accounts {

struct AccountPick;

/// "HACİZ TAKIP": the seizure register of the company in the record cycle
/// of the frame (new, save, change, cancel, delete under the rights of
/// "haciztakip"), the debtor chosen from the account cards, the search,
/// the print and the report chooser.
class Tfrm_haciztakip : public shell::RecordWindow {
    Q_OBJECT
public:
    static inline const QString kLayout = QStringLiteral("haciztakipformu1.frf");

    Tfrm_haciztakip(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_haciztakip() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] Seizures seizures() const;
    /// The editor of a column; nullptr when the form has none.
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_editors.value(column); }
    [[nodiscard]] columns::RecordValues readControls() const;
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// "Borclu Cari  Bul": the debtor's title, code and identity number from the chosen card.
    bool btn_borclubulClick();
    /// "Haciz Bul" / "Haciz Arama": the register moves to the chosen seizure.
    bool btn_hacizbulClick();
    /// "Tüm Haciz Takipler": the company's seizures listed again.
    void TumHacizTakipler1Click();
    /// "Masraf Dekontu Bas": the register with its layout, under `RAPOR`.
    bool btn_yazdirClick();
    /// "Raporlama": the report chooser, then the chosen layout, under `RAPOR`.
    bool Raporlama1Click();

    /// The account picker of the debtor; the program's picker unless a test puts its own.
    std::function<std::optional<AccountPick>()> chooseDebtor;
    /// The seizure picker: the chosen key, none when cancelled; the program's picker unless a test puts its own.
    std::function<std::optional<qint64>()> chooseSeizure;

    QPushButton *btn_borclubul, *btn_hacizbul, *btn_yazdir;
    QPlainTextEdit* mem_aciklama;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterChangeStarted() override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;

private:
    void openList(qint64 key = 0);
    void fill(const columns::RecordValues& row);
    void rowChanged();
    [[nodiscard]] bool mayReport();

    shell::Session& m_session;
    QHash<QString, QWidget*> m_editors;
    columns::RecordValues m_row;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::accounts
