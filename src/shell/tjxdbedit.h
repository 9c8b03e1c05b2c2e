#pragma once

#include "dataset.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace nor {
class Messages;
}

namespace nor::shell {

/// A line edit bound to a field of a dataset. It shows the field of the
/// current row, writes the typed text back when the user leaves it or presses
/// Enter (only while the dataset is editing or inserting; otherwise the
/// typed text is dropped), colours itself while focused, and with `Pass`
/// moves the focus on Enter and Down (next control) and Up (previous one).
/// Escape brings back the field's text. A text field takes no more
/// characters than its column holds; a text that is not a number (a number
/// field) or not a date (a date field) is refused with a message, the field
/// unchanged and the typed text kept in the edit for correction.
class TJXDBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool Pass READ Pass WRITE setPass)
    Q_PROPERTY(bool UseColor READ UseColor WRITE setUseColor)
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE setActiveColor)
    Q_PROPERTY(QColor DeActiveColor READ DeActiveColor WRITE setDeActiveColor)
public:
    explicit TJXDBEdit(QWidget* parent = nullptr);
    ~TJXDBEdit() override;

    /// Binds the edit to a field of `dataset` (which must outlive the binding
    /// or be destroyed first); shows the field at once.
    void setDataField(Dataset* dataset, const QString& field);
    [[nodiscard]] Dataset* dataSet() const { return m_dataset; }
    [[nodiscard]] const QString& dataField() const { return m_field; }

    /// Where errors of a field write are shown (message boxes by default).
    void setMessages(Messages* messages) { m_messages = messages; }

    [[nodiscard]] bool Pass() const { return m_pass; }
    void setPass(bool on) { m_pass = on; }
    [[nodiscard]] bool UseColor() const { return m_useColor; }
    void setUseColor(bool on);
    [[nodiscard]] QColor ActiveColor() const { return m_activeColor; }
    void setActiveColor(const QColor& c);
    [[nodiscard]] QColor DeActiveColor() const { return m_deActiveColor; }
    void setDeActiveColor(const QColor& c);

    /// Writes the typed text into the field when the user changed it; an
    /// error of the field write is thrown to the caller.
    void updateRecord();
    /// Shows the field's text again, dropping what was typed.
    void reset();

protected:
    /// Stores a typed text in the field; called only while the dataset is
    /// editing or inserting. A text field takes the text (empty clears it),
    /// a number field the number it reads as, a date field the date. False,
    /// with the field unchanged and the user told, when the text does not
    /// read as the field's type.
    virtual bool setFieldText(Dataset& dataset, const QString& text);
    /// Stores a typed date (see DateInput) in the field as the field's own
    /// type; an empty text clears it. False, with the field unchanged, when
    /// the text is no date.
    bool writeDate(Dataset& dataset, const QString& text);
    [[nodiscard]] Messages& messages();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField();
    void paintBase(const QColor& c);
    void updateRecordReporting();

    QPointer<Dataset> m_dataset;
    QString m_field;
    Messages* m_messages = nullptr;
    std::unique_ptr<Messages> m_ownMessages;
    bool m_pass = true;
    bool m_useColor = true;
    QColor m_activeColor{245, 245, 181};
    QColor m_deActiveColor{Qt::white};
};

}  // namespace nor::shell
