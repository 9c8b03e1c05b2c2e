#pragma once

#include "attendancebook.h"
#include "deviceimport.h"
#include "recordwindow.h"
#include "stockformfields.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor {
class DataGrid;
}

namespace nor::personnel {

/// @brief "PERSONEL TAKIP": the company's daily attendance rows. A person's
/// number read into the clock-in box (Enter, as a card reader ends its
/// reading) writes the day's entry and, at the next reading, the exit; rows
/// are also entered by hand, copied over a month or a leave, and imported
/// from an attendance device's database.
class Tfrm_personeltakip : public shell::RecordWindow {
    Q_OBJECT
public:
    Tfrm_personeltakip(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_personeltakip() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The time a reading is taken at; the clock unless a test puts its own.
    std::function<QDateTime()> now;
    /// The personnel picker: the chosen card.
    std::function<std::optional<columns::RecordValues>()> pickCard;
    /// The number box of the monthly and leave tables (title, default): none when cancelled.
    std::function<std::optional<int>(const QString& title, int preset)> askDays;
    /// The file dialog of the device database.
    std::function<QString()> chooseDatabase;
    /// The distinct-value picker over a column: the value, or "-1".
    std::function<std::optional<QString>(const QString& column)> pickValue;

    // Commands, as the controls call them.
    /// The clock-in box read.
    ClockInOutcome Edit1Enter();
    /// "..." (Personel Ara).
    void btn_personelaraClick();
    /// "Aylık Tablo Oluştur" (leave false) and "İzin Tablosu Oluştur".
    bool tabloOlustur(bool leave);
    /// "AKTAR".
    DeviceImportOutcome btn_aktarClick();
    void btn_databaseClick();
    /// "Yer Bilgisi Göster".
    void YerBilgisiGoster1Click();
    void valueDblClick(const QString& column);

    /// The shift rules of the boxes; none (and said why) for a shift that is no whole number above 0.
    [[nodiscard]] std::optional<ShiftRules> shiftRules();
    [[nodiscard]] stock::StockFormFields& fields() { return m_fields; }

    QLineEdit* Edit1;  ///< the clock-in box
    QLabel* img_resim;
    QLineEdit *edt_mesaisaati, *edt_database;
    QComboBox* edt_tabloadi;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *btn_aktar, *btn_database, *btn_personelara;
    QGroupBox* grp_yer;
    DataGrid* cxGrid1;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    shell::RecordOutcome removeRecord() override;
    [[nodiscard]] bool hasRecord() override;
    [[nodiscard]] QWidget* fieldControl(const QString& field) override;
    /// The window has no rights of its own: the main menu's entry decides.
    bool mayRun(Command command) override;
    void afterSave(const shell::RecordOutcome& outcome) override;
    void afterRemove(const shell::RecordOutcome& outcome) override;
    void afterCancel() override;
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildMenus();
    void open(const columns::ListStatement& list, qint64 key = 0);
    void rowChanged();
    void show(const columns::RecordValues& row);
    void showPicture(const QString& personnelCode);
    void exitLeft();
    [[nodiscard]] columns::RecordValues shownRow() const;
    [[nodiscard]] AttendanceBook book();

    stock::StockFormFields m_fields;
    columns::RecordValues m_new;
    columns::ListStatement m_list;
};

}  // namespace nor::personnel
