#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace nor::messaging {

/// "Mail Gönderiliyor...": the small window beside the e-mail dialog that
/// shows the sending's status lines, the newest on top.
class Tfrm_maildurumu : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_maildurumu(QWidget* parent = nullptr);

    /// "Durum : " and the text, as the first line.
    void status(const QString& text);
    /// "Hata : " and the reason, as the first line.
    void failure(const QString& reason);
    void clear();
    [[nodiscard]] QString text() const;

    QPlainTextEdit* Memo1;

private:
    void insertFirst(const QString& line);
};

}  // namespace nor::messaging
