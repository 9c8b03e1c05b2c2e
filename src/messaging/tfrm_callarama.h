#pragma once

#include "calllog.h"
#include "messagingwindowparts.h"
#include "recordwindow.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::messaging {

class GridCellEditor;

/// "CALL ARAMA": the call log. "Yeni (Başla)" starts a call with the time,
/// "Kaydet (Bitir)" ends it with its length; the customer from an account
/// or the call list, the caller from a staff account. Opened from a
/// call-list entry with that entry's calls, or from the menu empty.
class Tfrm_callarama : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_callarama(shell::Session& session, Messages& messages, qint64 entry, QString customer,
                   QWidget* parent = nullptr);
    ~Tfrm_callarama() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] CallLog book() const;
    [[nodiscard]] ColumnEditors& editors() { return m_editors; }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    [[nodiscard]] bool callRunning() const;
    /// The in-place editor of the grid's cells.
    [[nodiscard]] GridCellEditor& cells() { return *m_cells; }

    bool btn_kaydetClick() override;
    void TumunuListele1Click();              ///< "Tümünü Listele"
    void headerClick(const QString& field);  ///< a grid column title: all calls by it
    bool AciklamaNotListesi1Click();         ///< "Aciklama-Not Listesi"
    void btn_carikodClick();                 ///< "C": the customer from an account
    void BitBtn1Click();                     ///< "L": the customer from the call list
    void BTN_DOKTORBULClick();               ///< the caller from a staff account

    /// The account picker (code, title, mobile); none when cancelled.
    std::function<std::optional<QHash<QString, QString>>(const QString& caption, bool staffOnly)> pickAccount;
    /// The call-list picker: the chosen entry's number.
    std::function<std::optional<qint64>()> pickEntry;
    /// The clock the start and end of a call read.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QLabel* lbl_sure;     ///< "ARAMA SÜRÜYOR"
    QLabel* lbl_uzunluk;  ///< the call's length in minutes
    QPushButton* btn_carikod;
    QPushButton* BitBtn1;
    QPushButton* BTN_DOKTORBUL;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;

private:
    void openList(const columns::ListStatement& statement, qint64 key = 0);
    void rowChanged();
    void showRow(const columns::RecordValues& row);
    bool editCurrent();
    /// One call's cell typed in place, written at once.
    bool changeCell(int row, const QString& field, const QString& text);

    shell::Session& m_session;
    qint64 m_entry;
    QString m_customer;
    ColumnEditors m_editors;
    columns::RecordValues m_row;
    columns::ListStatement m_listed;
    GridCellEditor* m_cells = nullptr;
    bool m_listAll = false;  ///< the list holds every call of the company
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::messaging
