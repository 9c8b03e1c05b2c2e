#pragma once

#include "companyrecordwindow.h"

class QCalendarWidget;
class QPushButton;

namespace nor::shell {
class PickedRow;
}

namespace nor::transport {

struct PickedParty;

/// @brief "RENT A CAR": the company's car rentals and reservations in the
/// record cycle of the frame under the rights of "arackiralama"; the renter
/// and vehicle pickers, the day count and outstanding amount as their boxes
/// are left and at every save (an end before the start or more received than
/// agreed refused), the month calendar that lists the rentals from a day on, the
/// list sorted by a column heading and the status coloured.
class TFRM_RENTACAR : public CompanyRecordWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("TFRM_RENTACAR");

    TFRM_RENTACAR(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The pickers; unset: the program's. None when nothing was chosen.
    std::function<std::optional<PickedParty>()> pickAccount;
    std::function<std::optional<shell::PickedRow>()> pickVehicle;

    /// "Cari  Bul".
    bool CariBulClick();
    /// "Arac Bul".
    bool AracBulClick();
    /// Leaving the start or end date: the day count.
    bool endDateLeft();
    /// Leaving the agreed or received amount: the outstanding amount.
    bool amountLeft();
    /// A day chosen in the calendar: the rentals from that day on, by renter.
    void showFrom(const QDate& day);
    /// A column heading clicked: the list ordered by it.
    void sortBy(const QString& column);
    /// The colour of a list cell: the status by its value.
    [[nodiscard]] QColor cellColour(int row, const QString& field);

    /// "GÜNCELLE": the list read again while the window is locked, on the same rental.
    bool GuncelleClick();

    QCalendarWidget* cal_tarih;
    QPushButton* btn_guncelle = nullptr;

protected:
    [[nodiscard]] QList<RequiredColumn> required(bool isNew) const override;
    void newValues(columns::RecordValues& row) override;
    void beforeSave(columns::RecordValues& row) override;
    [[nodiscard]] shell::RecordOutcome check(const columns::RecordValues& row) const override;
    [[nodiscard]] columns::ListStatement listStatement() const override;
    [[nodiscard]] QStringList items(const QString& column) const override;
    [[nodiscard]] bool copySavedAtOnce() const override { return false; }
    [[nodiscard]] QString copyMessage() const override;
    [[nodiscard]] QString layoutFile() const override { return QStringLiteral("rentacar1.frf"); }
    void loadData() override;

private:
    QDate m_fromDay;
    QString m_sortColumn;
};

}  // namespace nor::transport
