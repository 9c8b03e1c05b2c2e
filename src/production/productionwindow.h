#pragma once

#include "accountpicker.h"
#include "headerform.h"
#include "pickerdefinition.h"
#include "recordwindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace nor {
class WrappingRow;
}

namespace nor::shell {
class DocumentLineGrid;
}

namespace nor::production {

/// A search over the company's own records of a production table (`d` names the table, its columns and
/// its search columns): sorted by key, every listed column sortable, texts compared folded, behind
/// `rightsModule`'s own-records right.
[[nodiscard]] shell::PickerDefinition ownRecordSearch(shell::PickerDefinition d, const QString& rightsModule);

/// A "C.H" or "Firma Bilgisi Göster" of a production window that refuses an empty account code with `text`.
[[nodiscard]] inline shell::SharedCommand noAccountText(shell::SharedCommand command, const QString& text)
{
    command.text = text;
    return command;
}

/// @brief The shape of the production documents (production order,
/// recipe, packaging order, subcontracting, dye works, printing house): the
/// header's boxes on one or more forms over the list of the window's
/// table, the record cycle over the window's book, the row's own lock
/// ("KILIT"), the account and stock pickers, the search, the copy, the row
/// of command buttons with the lock caption, and for the documents with
/// lines, the line grid's typed cells. A window adds its boxes, its own
/// commands and what its book does differently.
class ProductionWindow : public shell::RecordWindow {
    Q_OBJECT
public:
    ~ProductionWindow() override;

    /// The header box of a column; nullptr when the window has none.
    [[nodiscard]] virtual QWidget* editor(const QString& column) const;

    /// The record shown first when the window opens; 0: the first of the list.
    qint64 startKey = 0;

    QPushButton *btn_yeni = nullptr, *btn_kaydet = nullptr, *btn_degistir = nullptr, *btn_iptal = nullptr,
                *btn_sil = nullptr, *btn_kapat = nullptr;
    /// The lock caption of the command row ("KAYIT KİLİTLİ" / "KAYIT DÜZENLE"), where the window has one.
    QLabel* lbl_durum = nullptr;

protected:
    /// The kind a record's notes are kept under, and the columns that name its account.
    struct Notes {
        QString kind;
        QString code;
        QString title;
    };

    ProductionWindow(shell::Session& session, Messages& messages, const shell::ModuleWindowDefinition& definition,
                     const columns::TableRecords& table, QWidget* parent);

    /// The definition of a production window whose module and window keys are `module`.
    [[nodiscard]] static shell::ModuleWindowDefinition moduleDefinition(const QString& module, const QString& caption);
    /// The lock captions of the command row.
    static const QString kRowLocked;  ///< "KAYIT KİLİTLİ"
    static const QString kRowOpen;    ///< "KAYIT DÜZENLE"
    /// A line's cell as a box of its column shows it (a count whole, a quantity,
    /// price or rate with its places, an amount with two), or in `format` when
    /// one is given.
    [[nodiscard]] static QString lineCellText(const QVariant& value, const QString& column, columns::ColumnType type,
                                              const QString& format = {});

    // What the window's book does.
    [[nodiscard]] virtual columns::ListStatement listStatement() const = 0;
    virtual shell::RecordOutcome removeStored(qint64 key) = 0;
    /// What follows the header shown from the list (the lines of a document with lines).
    virtual void recordShown() {}
    /// The lines into the line grid, with the entry row while the record is open (a document with lines).
    virtual void showLines() {}

    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] bool recordLocked() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override { return editor(field); }
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    std::optional<shell::NotesTarget> notesTarget() override;
    /// "Dosya Yönetimi": the files of the record shown, under its notes' kind and account.
    std::optional<shell::AttachmentTarget> attachmentTarget() override;
    /// The description a file of the record shown is kept under.
    [[nodiscard]] virtual QString attachmentText() const { return {}; }
    /// The record commands' right checks, each refusal with the window's note (`m_rightNotes`).
    bool mayRun(Command command) override;
    /// "Rapor" and the prints go over the records the list holds.
    std::optional<columns::ListStatement> reportRows() override { return listStatement(); }

    /// A form of the header's boxes in `parent`, `pairsPerRow` label-box pairs a row.
    HeaderForm& addForm(QWidget* parent, int pairsPerRow);
    /// Tab pages (`titles`) filling the entry panel, the tab widget named `objectName`.
    QList<QWidget*> addPages(const QString& objectName, const QStringList& titles);
    /// Shows a record in the forms.
    virtual void fill(const columns::RecordValues& record);
    /// The record with what the boxes show, a box that does not read keeping the record's value.
    [[nodiscard]] columns::RecordValues shownValues() const;
    /// The record with the boxes' values; none when a number or a date does not read (said at its box).
    [[nodiscard]] virtual std::optional<columns::RecordValues> readForms();

    /// "Yeni": the record `make` starts shown, then `then` (the picker a new record opens with).
    shell::RecordOutcome startNew(const std::function<columns::RecordValues()>& make,
                                  const std::function<void()>& then = {});
    /// "Kaydet": `question` asked (not on the second "Değiştir"), the boxes read, `save` run on the record.
    shell::RecordOutcome saveAsked(const QString& question,
                                   const std::function<shell::RecordOutcome(columns::RecordValues&)>& save);

    /// The list opened again standing on `key` (0: the first record).
    void openList(qint64 key = 0);
    /// The list's current record shown (nothing while the record is open for entry).
    void rowChanged();
    /// The list stands on a record a search found, opened again when it does not hold it.
    bool showFound(std::optional<qint64> key);
    /// A record chosen in the search window of `definition`, named `objectName`; none when cancelled.
    std::optional<qint64> search(const shell::PickerDefinition& definition, const QString& objectName);

    /// "Kopyasını Oluştur": the stored record copied by `copy` once it is saved and the right is there;
    /// none when the copy did not run.
    std::optional<shell::RecordOutcome> runCopy(const std::function<shell::RecordOutcome(qint64)>& copy);
    /// The same, its outcome reported and the list standing on the copy.
    bool copyShown(const std::function<shell::RecordOutcome(qint64)>& copy);
    /// The account picker under `caption`; none when nothing was chosen.
    std::optional<accounts::AccountPick> chooseAccount(const QString& caption);
    /// The account picker under `caption` while the record is open for entry, its choice handed to `take`.
    bool pickAccountFor(const QString& caption, const std::function<bool(const accounts::AccountPick&)>& take);
    /// An account put into the record open for entry: its code and title into these columns.
    bool putAccount(const QString& codeColumn, const QString& titleColumn, const QString& code, const QString& title);
    /// The stock search, its type box holding `type`; the chosen card's key, none when nothing was chosen.
    std::optional<qint64> chooseStock(const QString& type = {});
    /// The stock search while the record is open for entry, the chosen card's key handed to `take`.
    bool pickStockFor(const std::function<bool(qint64)>& take, const QString& type = {});
    /// The stock card of a key; none when it was not read (said so).
    std::optional<columns::RecordValues> stockCard(qint64 stockKey);
    /// A stock card put into the record: its code and name into these columns.
    bool putStock(qint64 stockKey, const QString& codeColumn, const QString& nameColumn);

    /// The row of command buttons above the entry panel, wrapping on a narrow screen, with the record
    /// cycle's buttons first ("Yeni" or `newText`, "Kaydet", "Değiştir", "İptal", `removeText`).
    WrappingRow* startCommandRow(const QString& newText, const QString& removeText);
    /// A button of the row.
    QPushButton* rowButton(WrappingRow* row, const char* name, const QString& text, const std::function<void()>& run);
    /// "Kapat" and the lock caption close the row.
    void finishCommandRow(WrappingRow* row, const QString& lockedText);
    /// The lock caption follows the lock (red while locked with `red`); buttons usable only while locked
    /// or only while open follow it too.
    void followLock(const QString& lockedText, const QString& openText, bool red, const QList<QWidget*>& whenLocked,
                    const QList<QWidget*>& whenOpen);

    /// The line grid of a document with lines over `columns` of `lines`, the code, quantity and price
    /// columns named for the grid's entry keys; its edits reach `edited`.
    shell::DocumentLineGrid* addLineGrid(const QStringList& columns, const QStringList& captions,
                                         const columns::TableRecords& lines, const QString& quantity,
                                         const QString& price, const std::function<int()>& lineCount,
                                         const std::function<void(int row, int column)>& edited);
    /// The text of the grid's cell (`row`, `column`) taken into the line column `field` of `lines`: a
    /// number read through the shared reader, an empty cell a null; the row after the last starts a line
    /// made by `newLine`. The line taken; none for an empty cell of the row after the last, or a number
    /// that does not read (said so, the lines shown again).
    std::optional<int> takeCell(shell::DocumentLineGrid* grid, const columns::TableRecords& table, int row, int column,
                                const QString& field, const std::function<columns::RecordValues()>& newLine);
    /// The lines of the record shown, read by `linesOf` (none without a record), shown in the line grid.
    void loadLines(const std::function<QList<columns::RecordValues>(qint64 key)>& linesOf);
    /// The grid's current line removed from the record open for entry; false when there is none.
    bool removeCurrentLine(shell::DocumentLineGrid* grid);

    shell::Session& m_session;
    const columns::TableRecords& m_table;
    columns::RecordValues m_record;
    /// The lines of a document with lines.
    QList<columns::RecordValues> m_lines;
    std::vector<std::unique_ptr<HeaderForm>> m_forms;
    std::optional<Notes> m_notes;
    /// What a refusal of a record command adds to "Bu İşlem İçin Yetkili Değilsiniz" (".(Yetki:Kayıt)").
    QHash<Command, QString> m_rightNotes;
    /// The list's headings where they differ from the columns' captions.
    QHash<QString, QString> m_listHeadings;
    /// The list's columns in order, where the window names them; empty: every column but the key and company.
    QStringList m_listColumns;
    /// A row whose "KILIT" is "E" refuses changes.
    bool m_rowLocks = false;
    bool m_filling = false;
};

}  // namespace nor::production
