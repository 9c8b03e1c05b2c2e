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

    /// The pick-list files of the classification boxes, by column, with the captions of
    /// "Çoktan Secmeli Düzenle".
    struct PickListFile {
        QString column, caption, file;
    };
    [[nodiscard]] static QList<PickListFile> pickListFiles();

    /// The ledger-account picker; "Muhasebe Kodu Arama" unless a test puts its own.
    std::function<std::optional<ChartAccount>()> pickAccount;
    /// The distinct-value picker over a column of "hesapplani": the value, none when cancelled.
    /// The program's picker unless a test puts its own.
    std::function<std::optional<QString>(const QString& table, const QString& column)> pickDistinctValue;
    /// Opens a file with the desktop's program for it (shell::openDocument unless a test puts its own).
    std::function<bool(const QString& path)> openDocument;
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
    /// "Çoktan Secmeli Düzenle": a pick-list file in its editor (made empty when missing).
    bool editPickList(const QString& file);
    /// A double-click on an entry field: the distinct-value picker of its column.
    void fieldDblClick(QWidget* field);

    QLineEdit* edt_hesapkodu;
    QPlainTextEdit* edt_hesapadi;
    QPlainTextEdit* DBMemo1;
    /// The twelve classification boxes by column (`ANAHESAPKODU`, …).
    QHash<QString, QComboBox*> codeBoxes;

protected:
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void list(const QString& sortColumn = {});
    void showRow();
    void showAccount(const ChartAccount& a);
    [[nodiscard]] ChartAccount readPanel() const;
    [[nodiscard]] qint64 currentKey() const;
    void locateKey(qint64 key);

    QHash<QObject*, QString> m_distinctFields;  // entry field → column of its distinct-value picker
    ChartAccount m_pending;
    bool m_editing = false;
};

}  // namespace nor::ledger
