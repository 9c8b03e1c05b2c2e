#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;

namespace nor {
class Messages;
class Dataset;
}  // namespace nor

namespace nor::shell {

class TJXDBEdit;

/// Binds the entry controls of the notes and attachments windows to their
/// list's current row, the way their edits always behaved: typing into a
/// row that is only being looked at puts it into edit first (nothing typed
/// is lost), and a change is written into the row at once.
class NotesFieldBinding : public QObject {
    Q_OBJECT
public:
    /// `beginEdit` puts the current row into edit (or says why not).
    NotesFieldBinding(Dataset& dataset, std::function<bool()> beginEdit, QObject* parent = nullptr);

    void bind(TJXDBEdit* edit, const QString& field);
    void bind(QComboBox* box, const QString& field);
    void bind(QPlainTextEdit* edit, const QString& field);
    /// The time of a date-and-time field ("hh:mm"); the date part is kept.
    void bind(QTimeEdit* edit, const QString& field);

    /// Shows the current row in every bound control.
    void refresh();
    /// Writes what is typed in the bound edits into the row, as leaving
    /// them would; a save calls it first. Errors of the write are thrown.
    void flush();
    /// flush() before a save: false when the write was refused, with a
    /// database error shown through `messages` (an aborted write shows nothing).
    bool flushForSave(Messages& messages);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
    };
    void write(const QString& field, const QVariant& value);
    [[nodiscard]] bool hasRow() const;

    Dataset& m_dataset;
    std::function<bool()> m_beginEdit;
    QList<Binding> m_bindings;
    bool m_updating = false;
};

}  // namespace nor::shell
