#pragma once

#include <QObject>
#include <QString>

namespace nor {

/// @brief `secilenrapor`: the layout a caller's user chose in the report
/// chooser. The chooser only sets it; it is cleared when the calling window
/// closes, so a later report command without a choice prints nothing.
class ReportSelection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const QString& secilenrapor() const { return m_path; }
    [[nodiscard]] bool isEmpty() const { return m_path.isEmpty(); }
    void setSecilenrapor(const QString& path) { m_path = path; }
    void clear() { m_path.clear(); }
    /// Clears the choice when `caller` closes.
    void clearWhenClosed(QObject* caller);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_path;
};

}  // namespace nor
