#pragma once

#include "creditcards.h"
#include "logincontext.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QStatusBar;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::cashbank {

/// @brief ".:: Kredi Kartları ::.": the credit cards of one account, the
/// numbers shown masked; a card is added, changed or deleted from the boxes
/// under the list. The security code is neither asked for nor kept.
class Tfrm_kredikartlari : public QDialog {
    Q_OBJECT
public:
    Tfrm_kredikartlari(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_kredikartlari() override;

    /// The account whose cards are listed.
    void setAccount(const QString& carikod, const QString& cariunvan);

    /// "Ekle": a new card from the boxes.
    bool EkleClick();
    /// "Kaydet": the listed card changed from the boxes (an empty number keeps the stored one).
    bool KaydetClick();
    /// "Sil": the listed card, after the user's Yes.
    bool SilClick();

    [[nodiscard]] Dataset& cards() { return *m_list; }

    QLineEdit *edt_carikodu, *edt_cariunvan;
    QLineEdit *edt_bankasi, *edt_kartno, *edt_sonkullanma, *edt_karttipi, *edt_ozelik;
    QStatusBar* statusBar;

private:
    [[nodiscard]] CreditCard typed() const;
    [[nodiscard]] qint64 currentKey() const;
    void reload(qint64 key = 0);
    bool guarded(const std::function<void()>& work);

    shell::Session& m_session;
    Messages& m_messages;
    CreditCards m_rules;
    std::unique_ptr<Dataset> m_list;
    DataGrid* m_grid;
};

}  // namespace nor::cashbank
