#pragma once

#include "companyrecords.h"
#include "layoutprint.h"
#include "recordboxes.h"
#include "recordwindow.h"
#include "reportoutputs.h"

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QTabWidget;

namespace nor::transport {

/// A page of entry boxes and the picker buttons beside some of them.
struct EntryPage {
    QString title;
    QStringList columns;
};
struct EntryPicker {
    QString column;
    QString name;  ///< the button's object name
    QString hint;
    std::function<bool()> run;
};

/// @brief The frame of the transport periphery's plain records (the CMR
/// notes, the work orders): pages of boxes over one company table, the list
/// newest first, the record cycle, the copy and the list print. A window
/// gives its pages, pickers, checks and what its copy does.
class CompanyRecordWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    CompanyRecordWindow(shell::Session& session, Messages& messages, shell::ModuleWindowDefinition definition,
                        const columns::TableRecords& records, QString generator, QWidget* parent = nullptr);
    ~CompanyRecordWindow() override;

    [[nodiscard]] CompanyRecords book() const;
    [[nodiscard]] QWidget* editor(const QString& column) const { return m_boxes.box(column); }
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }
    [[nodiscard]] std::optional<columns::RecordValues> readControls() { return m_boxes.read(messages()); }

    /// "Kopyasını Oluştur".
    bool KopyasiniOlusturClick();
    /// "Yazdır": the window's layout over its list.
    bool YazdirClick();
    /// The distinct-value picker of a column; unset: the program's. None when cancelled.
    std::function<std::optional<QString>(const QString& column)> pickValue;
    /// A value used before in the column, into the row open for entry.
    bool pickEarlierValue(const QString& column);

    /// Moves the list to the row of that key; false when it holds none.
    bool showRecord(qint64 key);

    QTabWidget* PageControl1;
    QPushButton *btn_kaydet, *btn_yeni, *btn_degistir, *btn_iptal, *btn_sil, *btn_ara, *btn_kopya, *btn_yazdir,
        *btn_kapat;

protected:
    /// Builds the pages; call once from the derived constructor. A double
    /// click on the boxes of `earlierValues` offers the values used before.
    void buildPages(const QList<EntryPage>& pages, const QList<EntryPicker>& pickers,
                    const QStringList& earlierValues = {});
    /// The checks of a save.
    [[nodiscard]] virtual QList<RequiredColumn> required(bool isNew) const = 0;
    /// The values a new row starts with beyond the company, user and day.
    virtual void newValues(columns::RecordValues& row) { Q_UNUSED(row); }
    /// What a save derives from the row before its checks.
    virtual void beforeSave(columns::RecordValues& row) { Q_UNUSED(row); }
    /// The window's own checks of a save after beforeSave; a refused outcome stops it.
    [[nodiscard]] virtual shell::RecordOutcome check(const columns::RecordValues& row) const
    {
        Q_UNUSED(row);
        return shell::RecordOutcome::ok();
    }
    /// The list's filter; none: all of the company's rows.
    [[nodiscard]] virtual std::optional<std::pair<QString, QString>> listFilter() const { return std::nullopt; }
    /// The list's statement; by default the company's rows under listFilter(), newest first.
    [[nodiscard]] virtual columns::ListStatement listStatement() const { return book().list(listFilter()); }
    /// The items a column's box offers; none: a plain box.
    [[nodiscard]] virtual QStringList items(const QString& column) const
    {
        Q_UNUSED(column);
        return {};
    }
    /// True when a copy saved at once is opened for change at once.
    [[nodiscard]] virtual bool copyOpensForChange() const { return false; }
    /// True when the copy is saved at once; otherwise it waits, unsaved, for "Kaydet".
    [[nodiscard]] virtual bool copySavedAtOnce() const = 0;
    [[nodiscard]] virtual QString copyMessage() const = 0;
    [[nodiscard]] virtual QString layoutFile() const = 0;
    /// The name the layout reads the list by.
    [[nodiscard]] virtual QString layoutAlias() const { return shell::kListAlias; }
    /// "Arama".
    virtual bool findRecord() { return false; }
    /// Changes the row shown while it is open for entry.
    bool edit(const std::function<void(columns::RecordValues&)>& change);

    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return m_boxes.box(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;

    shell::Session& m_session;
    realestate::RecordBoxes m_boxes;

    /// Lists again, standing on the row of `key` when given.
    void openList(qint64 key = 0);

private:
    void rowChanged();

    const columns::TableRecords& m_records;
    QString m_generator;
    std::optional<columns::RecordValues> m_copy;
    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::transport
