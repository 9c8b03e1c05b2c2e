#pragma once

#include "duedateaverage.h"
#include "logincontext.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QComboBox;
class QGridLayout;
class QMenuBar;
class QTabWidget;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor

namespace nor::portfolio {

/// The result boxes of an average due date: debit, credit and balance, each
/// with its amount, average days and average date.
struct DueDateResultBoxes {
    QLineEdit *edt_tborc = nullptr, *edt_bortgun = nullptr, *edt_borttarih = nullptr;
    QLineEdit *edt_talacak = nullptr, *edt_aortgun = nullptr, *edt_aorttarih = nullptr;
    QLineEdit *edt_tbakiye = nullptr, *edt_bakortgun = nullptr, *edt_bakorttarih = nullptr;

protected:
    /// Makes the nine read-only boxes with their captions in a grid of `parent`.
    QGridLayout* buildResultBoxes(QWidget* parent);
};

/// @brief "Vade Hesaplama": an account's movements by their filters and the
/// amount-weighted average due dates of their debits, credits and balance
/// from a reference date. The window only reads the ledger.
class Tfrm_vade : public QDialog, public DueDateResultBoxes {
    Q_OBJECT
public:
    Tfrm_vade(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_vade() override;

    /// Sets both account-code boxes (an opener's account); the title follows.
    void setAccount(const QString& carikod, const QString& cariunvan = {});

    /// The account picker: code and title, none when cancelled. The program's picker unless a test puts its own.
    std::function<std::optional<std::pair<QString, QString>>()> pickAccount;

    // Commands, as the menu and buttons call them.
    /// "Listele" (F7): the movements of the filters.
    bool Listele1Click();
    /// "Vade Hesapla" (F5): lists, then shows the averages.
    bool VadeHesapla1Click();
    /// "Cari Kod Arama" (Ctrl+F), the button "Ara".
    void CariKodArama1Click();

    [[nodiscard]] Dataset& movements() { return *m_list; }
    [[nodiscard]] Dataset& weights() { return *m_weights; }
    [[nodiscard]] const DueDateAverages& averages() const { return m_averages; }

    QLineEdit *edt_cari_kodu, *edt_cari_kodu2, *edt_cariunvan, *edt_milad1;
    QLineEdit *edt_tarih1, *edt_tarih2, *edt_vtarih1, *edt_vtarih2, *edt_evrakno;
    QComboBox *cmb_islemturu, *edt_aciklama;
    QLabel* lbl_kayit_sayisi;
    QTabWidget* tabs;
    QMenuBar* menuBar;

private:
    /// The filters as typed; none (after the message) when a date cannot be read.
    [[nodiscard]] std::optional<DueDateCriteria> criteria();
    [[nodiscard]] std::optional<QDate> reference();
    bool guarded(const std::function<void()>& work);
    void showAverages();
    void lookUpTitle();

    shell::Session& m_session;
    Messages& m_messages;
    DueDateAverage m_rules;
    std::unique_ptr<Dataset> m_list;
    std::unique_ptr<Dataset> m_weights;
    DataGrid* m_grid;
    DataGrid* m_weightGrid;
    DueDateAverages m_averages;
};

}  // namespace nor::portfolio
