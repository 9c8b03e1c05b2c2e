#pragma once

#include "attendancebook.h"
#include "deviceimport.h"
#include "personnelrecordwindow.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nor::personnel {

/// @brief "PERSONEL TAKIP": the company's daily attendance rows. A person's
/// number read into the clock-in box (Enter, as a card reader ends its
/// reading) writes the day's entry and, at the next reading, the exit; rows
/// are also entered by hand, copied over a month or a leave, and imported
/// from an attendance device's database.
class Tfrm_personeltakip : public PersonnelRecordWindow {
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

    /// The shift rules of the boxes; none (and said why) for a shift that is no whole number above 0.
    [[nodiscard]] std::optional<ShiftRules> shiftRules();
    /// The row as the boxes show it over the stored row (a new row's values while it is new).
    [[nodiscard]] columns::RecordValues shownRow() const override;

    QLineEdit* Edit1;  ///< the clock-in box
    QLabel* img_resim;
    QLineEdit *edt_mesaisaati, *edt_database;
    QComboBox* edt_tabloadi;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QPushButton *btn_aktar, *btn_database, *btn_personelara;
    QGroupBox* grp_yer;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    /// The window has no rights of its own: the main menu's entry decides.
    bool mayRun(Command command) override;
    void loadData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }
    void rowChanged() override;
    void listOpened(qint64 key) override;

private:
    void buildPanels();
    void buildMenus();
    void show(const columns::RecordValues& row);
    void showPicture(const QString& personnelCode);
    void exitLeft();
    [[nodiscard]] AttendanceBook book();
};

}  // namespace nor::personnel
