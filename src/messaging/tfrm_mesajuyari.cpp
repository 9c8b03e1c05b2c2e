/*
 * Shows one new message in a window that stays on top and reports it as read when the window ends.
 * The timer and a close by hand both lead to markOnce(), which gives the key to the callback at
 * most once. The window deletes itself on close.
 */
#include "tfrm_mesajuyari.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace nor::messaging {

Tfrm_mesajuyari::Tfrm_mesajuyari(qint64 key, const QString& caption, const QString& text,
                                 std::function<void(qint64)> markRead, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_key(key), m_markRead(std::move(markRead))
{
    setObjectName(QStringLiteral("Tfrm_mesajuyari"));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(
        QStringList{QStringLiteral("Son Gelen Mesaj :"), QStringLiteral(" "), text}.join(QLatin1Char('\n')));
    // Mouse presses reach a text edit through its viewport, so the filter sits there and not on
    // Memo1.
    Memo1->viewport()->installEventFilter(this);
    layout->addWidget(Memo1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(6000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    resize(360, 200);
}

QString Tfrm_mesajuyari::text() const
{
    return Memo1->toPlainText();
}

// The key is cleared before the callback runs: close() in Timer1Timer() reaches done() while the
// window is visible, and this second call must do nothing.
void Tfrm_mesajuyari::markOnce()
{
    if (m_key == 0) return;
    const qint64 key = m_key;
    m_key = 0;
    if (m_markRead) m_markRead(key);
}

void Tfrm_mesajuyari::Timer1Timer()
{
    Timer1->stop();
    markOnce();
    close();
}

void Tfrm_mesajuyari::done(int result)
{
    Timer1->stop();
    markOnce();
    QDialog::done(result);
}

bool Tfrm_mesajuyari::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) Timer1->stop();
    return QDialog::eventFilter(watched, event);
}

}  // namespace nor::messaging
