#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QTimer;

namespace nor::messaging {

/// "Yeni Bir Mesajınız Var": the pop-up of one new message. After 6000 ms
/// (or when closed by hand) the message is marked read through `markRead`;
/// a click in the text keeps it open until the user closes it.
class Tfrm_mesajuyari : public QDialog {
    Q_OBJECT
public:
    Tfrm_mesajuyari(qint64 key, const QString& caption, const QString& text, std::function<void(qint64)> markRead,
                    QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    /// The timer's end: marks the message read and closes.
    void Timer1Timer();

    QPlainTextEdit* Memo1;
    QTimer* Timer1;

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markOnce();

    qint64 m_key;
    std::function<void(qint64)> m_markRead;
};

}  // namespace nor::messaging
