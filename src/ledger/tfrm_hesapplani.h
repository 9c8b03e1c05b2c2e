#pragma once

#include "chartaccount.h"
#include "modulewindow.h"

#include <QHash>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nor {
class SheetImportWindow;
}

namespace nor::ledger {

/// "TEK DÜZEN HESAP PLANI": the company's chart of accounts (`HESAPPLANI`).
/// Module key "hesapplani".
class Tfrm_hesapplani : public shell::ModuleWindow {
    Q_OBJECT
public:
    Tfrm_hesapplani(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_hesapplani() override;

    /// The ledger-account picker; "Muhasebe Kodu Arama" unless a test puts its own.
    std::function<std::optional<ChartAccount>()> pickAccount;
    /// Shows the import wizard modally; a test drives it instead.
    std::function<void(SheetImportWindow&)> showImport;

    // Handlers, as the menu and the buttons call them.
    bool btn_yeniClick();
    bool btn_kaydetClick();
    /// Locked: opens the row for change; open: saves it as "Kaydet" does.
    bool btn_degistirClick();
    void btn_iptalClick();
    bool btn_silClick();
    void btn_aramaClick();
    bool SpeedButton3Click();             ///< "Bir Kopyasını Oluştur"
    bool HesapAdnaGreKoduDeitir1Click();  ///< "Hesap Adına Göre KoduDeğiştir"
    bool KaydDirekSil1Click();            ///< "Kaydı Direk Sil"
    /// "İçeriye Veri Al": rows of a workbook into the chart (needs `VERIAL`); the rows written.
    int IceriyeVeriAl1Click();
    /// A click on a list heading: the list sorted by its column.
    void sortBy(const QString& field);

    QLineEdit* edt_hesapkodu;
    QPlainTextEdit* edt_hesapadi;
    QPlainTextEdit* DBMemo1;
    /// The twelve classification boxes by column (`ANAHESAPKODU`, …).
    QHash<QString, QComboBox*> codeBoxes;

protected:
    void loadData() override;
    /// A picked value opens a locked row for change first.
    bool openForPickedValue() override;

private:
    void list(const QString& sortColumn = {});
    void showRow();
    void showAccount(const ChartAccount& a);
    [[nodiscard]] ChartAccount readPanel() const;
    [[nodiscard]] qint64 currentKey() const;
    void locateKey(qint64 key);

    ChartAccount m_pending;
    bool m_editing = false;
};

}  // namespace nor::ledger
