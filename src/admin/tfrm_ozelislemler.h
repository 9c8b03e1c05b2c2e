#pragma once

#include "specialoperations.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::admin {

/// The bank account "Banka Ara" puts into the closing's three boxes.
struct ClosingBank {
    QString code;
    QString name;
    QString currency;  ///< its `HESAPTURU`
};

/// "Özel İşlemler": the two spreadsheet jobs, "Fatura Hesap Kapama" and
/// "Stok Fiyat Değiştirme" (shown first). The window reads its boxes and a
/// workbook, SpecialOperations does the work, the summary is shown.
class Tfrm_ozelislemler : public QDialog {
    Q_OBJECT
public:
    Tfrm_ozelislemler(shell::Session& session, Messages& messages, QWidget* parent = nullptr);

    /// "Banka Ara": the chosen bank account into the three boxes.
    void bankaAra();
    /// "Excel Dosyası Ac ve Hesap Kapat"; false when nothing ran.
    bool hesapKapat();
    /// "Excel Dosyası Ac ve Fiyatları Değiştir"; false when nothing ran.
    bool fiyatlariDegistir();

    /// The workbook to read; empty when the user cancels. A file dialog
    /// unless a test puts its own.
    std::function<QString()> chooseFile;
    /// The company's bank account picker; the program's unless a test puts its own.
    std::function<std::optional<ClosingBank>()> pickBank;

    QTabWidget* tabs;
    // "Fatura Hesap Kapama"
    QComboBox* cmb_alan;
    QCheckBox* chk_seciliAlan;
    QLineEdit* edt_seciliAlanSutun;
    QCheckBox* chk_firmaAdi;
    QLineEdit* edt_firmaAdiSutun;
    QComboBox* cmb_kapamaSekli;
    QLineEdit* edt_bankakodu;
    QLineEdit* edt_bankaadi;
    QLineEdit* edt_hesapturu;
    QPushButton* btn_bankaAra;
    QPushButton* btn_hesapKapat;
    // "Stok Fiyat Değiştirme"
    QLineEdit* edt_stokSutun;
    QLineEdit* edt_fiyatSutun;
    QLineEdit* edt_iskontoSutun;
    QComboBox* cmb_fiyat;
    QComboBox* cmb_iskonto;
    QCheckBox* chk_fiyatSifir;
    QPushButton* btn_fiyatDegistir;
    QPushButton* btn_kapat;

private:
    QWidget* buildClosingPage();
    QWidget* buildPricePage();
    [[nodiscard]] std::optional<int> columnNumber(QLineEdit* box);
    /// Reads the workbook and runs a job over it, with the summary or the error shown.
    bool run(const std::function<SheetRunSummary(SpecialOperations&, const QList<QVariantList>&)>& job);

    shell::Session& m_session;
    Messages& m_messages;
};

}  // namespace nor::admin
