#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace nor {

/// The answer to the question asked before a window closes over entry not saved.
enum class CloseAnswer { Save, Discard, Stay };

/// How rules and windows talk to the user: message boxes in the program, a
/// recorder in tests. Windows take one by reference instead of calling
/// QMessageBox themselves.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    /// A Yes/No question; true for Yes.
    virtual bool question(const QString& text) = 0;
    /// The question before a delete: as question(), but Enter answers "Hayır".
    virtual bool confirmDelete(const QString& text) { return question(text); }
    /// A question whose "Evet" drops what the user entered (closing without
    /// saving, leaving the changes): as confirmDelete(), Enter answers "Hayır".
    virtual bool confirmLoss(const QString& text) { return confirmDelete(text); }
    /// The Yes/No question before a window closes over entry not saved:
    /// "Evet" saves, "Hayır" gives the entry up, and Esc (or the box's own
    /// close) answers neither: the window stays open with its entry.
    virtual CloseAnswer askBeforeClose(const QString& text)
    {
        return question(text) ? CloseAnswer::Save : CloseAnswer::Discard;
    }
};

/// Whether "Evet" to the question deletes a record or gives up what was
/// entered ("... Silmek İstiyormusunuz ?", "... Vazgeçmek ...", "... İPTAL
/// Etmek ...", "Kayıt Silinsin mi?"): such a question is asked with "Hayır"
/// as the answer Enter gives, whichever routine asks it.
bool questionDropsEntry(const QString& text);

/// The label of a one-line input box, under the title that says what to type.
inline const QString kInputLabel = QStringLiteral("Giriniz :");

/// Message boxes over a parent window.
class DialogMessages : public Messages {
public:
    explicit DialogMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;
    bool confirmDelete(const QString& text) override;
    CloseAnswer askBeforeClose(const QString& text) override;

private:
    QWidget* m_parent;
};

/// Records every message and answers questions from a queue (Yes when empty).
class RecordedMessages : public Messages {
public:
    QStringList shown;                ///< every text, in order
    QList<bool> answers;              ///< answers to the next questions
    QStringList askedNoFirst;         ///< the questions asked with "Hayır" as the default answer
    QStringList askedBeforeClose;     ///< the questions asked before a close, Esc keeping the window
    QList<CloseAnswer> closeAnswers;  ///< answers to the next of those; empty: as `answers`
    void information(const QString& text) override { shown << text; }
    void warning(const QString& text) override { shown << text; }
    void error(const QString& text) override { shown << text; }
    bool question(const QString& text) override
    {
        shown << text;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    bool confirmDelete(const QString& text) override
    {
        askedNoFirst << text;
        return question(text);
    }
    CloseAnswer askBeforeClose(const QString& text) override
    {
        askedBeforeClose << text;
        if (closeAnswers.isEmpty()) return Messages::askBeforeClose(text);
        shown << text;
        return closeAnswers.takeFirst();
    }
    [[nodiscard]] QString last() const { return shown.isEmpty() ? QString() : shown.last(); }
};

/// Runs a window's work: a database or report error (a layout missing or
/// unreadable) is shown as an error and an aborted operation ends quietly.
/// False when any of them happened; other exceptions pass to the caller.
bool runReportingErrors(Messages& messages, const std::function<void()>& work);

}  // namespace nor
