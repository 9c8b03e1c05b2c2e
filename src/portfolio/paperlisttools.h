#pragma once

#include "datagriddelegate.h"
#include "paper.h"

#include <QObject>

class QLineEdit;
class QMenu;
class QPushButton;

namespace nor::portfolio {

class PaperWindow;

/// @brief What the cheque and note windows add to their paper list: the
/// quick search box and the search button above it, the menu "TABLO" (all
/// rows, the saved layout, the export dialog), locking every paper of the
/// company, the grid's empty text and the colours of the state, due-date and
/// partial-payment cells.
class PaperListTools : public QObject {
    Q_OBJECT
public:
    explicit PaperListTools(PaperWindow& window);

    /// The colour of a list cell: `odemedurumu` is the row's own state;
    /// `note` adds the note window's rules (overdue in the portfolio, partly collected).
    [[nodiscard]] static CellColours colours(const QString& field, const QVariant& value, const QString& odemedurumu,
                                             const QDate& today, bool note);
    /// The list's text while it has no rows.
    [[nodiscard]] static QString emptyText(PaperType type);

    /// The quick search box, on every change: the papers whose search column
    /// begins with the text, newest first (every paper for an empty text).
    void typeAhead(const QString& text);
    /// "Tüm Çek (Senet) Kayıtlarını Kilitle".
    bool lockAllClick();

    QLineEdit* edt_ara;
    QPushButton* btn_bul;
    QMenu* TABLO1;

private:
    PaperWindow& m_window;
};

}  // namespace nor::portfolio
