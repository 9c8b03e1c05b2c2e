#pragma once

#include "logincontext.h"

#include <QDialog>
#include <QHash>

class QLineEdit;

namespace nor {
class Messages;
}

namespace nor::invoicing {

/// @brief "Tüm Fiyatlar": every purchase and sales price of one stock card,
/// shown read-only. Set `stokkodu`, then exec(); nothing is read back.
class Tfrm_tumfiyatlar : public QDialog {
    Q_OBJECT
public:
    Tfrm_tumfiyatlar(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    QString stokkodu;

    /// Reads the company's card of `stokkodu` into the boxes; a code without
    /// a card leaves them empty.
    void FormShow();
    /// The text a box shows, by the `STOK` column it shows.
    [[nodiscard]] QString boxText(const QString& column) const;

    static const QString kPriceFormat;  ///< "#,##0.#####"

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::Session& m_session;
    Messages& m_messages;
    QHash<QString, QLineEdit*> m_boxes;
    bool m_shown = false;
};

}  // namespace nor::invoicing
