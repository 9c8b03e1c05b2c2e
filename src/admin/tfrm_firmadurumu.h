#pragma once

#include "companyposition.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor {
class Messages;
}
namespace nor::shell {
struct LayoutPrint;
struct Session;
}  // namespace nor::shell

namespace nor::admin {

/// "F İ R M A    D U R U M U ": the current company's totals at the moment
/// it is opened or refreshed — the account ledger by kind of movement, the
/// assets, the debts and the position — and their printout. The figures
/// are CompanyPosition's; the window formats and prints them.
class Tfrm_firmadurumu : public QDialog {
    Q_OBJECT
public:
    static const QString kLayoutFile;  ///< "firmadurumu.frf"

    Tfrm_firmadurumu(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_firmadurumu() override;

    /// Reads today's rates (a missing one is said, and its currency's amounts
    /// stay out of the TL figures), then refreshes.
    void FormShow();
    /// "Güncelle" (F7): every figure anew, under the filters.
    bool guncelle();
    /// "Toplama Kat" changed: the position with or without the ledger balance.
    void showPosition();
    /// "Firma Durum Raporu": the screen into the layout, in the preview.
    bool yazdir();

    /// The text a printout object receives (names matched without regard to case).
    [[nodiscard]] QString shownText(const QString& objectName) const;
    [[nodiscard]] const PositionFigures& figures() const { return m_figures; }

    /// Shows the prepared printout; the preview window unless a test puts its own.
    std::function<void(shell::LayoutPrint&)> preview;

    QGroupBox* pnl_filtre;
    QDateEdit* edt_tarih1;
    QDateEdit* edt_tarih2;
    QLineEdit* edt_carikod1;
    QLineEdit* edt_carikod2;
    QPushButton* btn_cari1;
    QPushButton* btn_cari2;
    QComboBox* cmb_parabirimi;
    QPushButton* btn_guncelle;
    QCheckBox* chk_toplamakat;
    QPushButton* btn_yazdir;
    QLabel* lbl_kuryok;  ///< "kur yok: …": the foreign amounts the position leaves out
    QAction* ListeEkrani1;
    QAction* FirmaDurumRaporu1;
    QAction* Guncelle1;
    QAction* Kapat1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* field(const QString& objectName);
    void addLine(QWidget* box, const QString& caption, const QString& objectName);
    void pickAccount(QLineEdit* into);
    void showFigures();

    shell::Session& m_session;
    Messages& m_messages;
    QHash<QString, QLineEdit*> m_fields;  ///< by lower-case object name
    PositionFigures m_figures;
    bool m_shown = false;
    bool m_dateFilter = false;
};

}  // namespace nor::admin
