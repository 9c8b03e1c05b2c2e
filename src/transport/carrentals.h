#pragma once

#include "companyrecords.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDate>

#include <optional>

namespace nor::shell {
class PickedRow;
}

namespace nor::transport {

/// @brief The car rentals and reservations (`RENTECAR`): the renter, the
/// vehicle, the dates and their day count, the route, the kind of rental,
/// the agreed, received and outstanding amounts and the status. A plain
/// register: it posts nothing. A new rental is "KIRADA", "ÖZEL KULLANIM",
/// from today to tomorrow, amounts 0; the outstanding amount follows the
/// agreed and received ones. The company's rows only; sort columns from a
/// fixed list.
class CarRentals {
public:
    static const QString kModule;     ///< "arackiralama": rights and window parameters
    static const QString kGenerator;  ///< "AUTOINCRENECAR"
    static const QString kOnRent;     ///< "KIRADA"
    static const QString kReserved;   ///< "REZERVASYON"
    static const QString kEnded;      ///< "KIRALAMA BİTTİ"
    /// The columns the list shows and may be sorted by, in their order.
    static const QStringList kListColumns;

    [[nodiscard]] static const columns::TableRecords& records();
    static const QString kEndBeforeStart;  ///< "Bitiş Tarihi Başlama Tarihinden Önce Olamaz."
    static const QString kReceivedAbove;   ///< "Alınan Tutar Tutardan Büyük Olamaz."

    /// The items of a column's box: the statuses, the kinds, the vehicle
    /// register's makes, the model years from 1999 to `today`'s year.
    [[nodiscard]] static QStringList vocabulary(const QString& column, const QDate& today = QDate::currentDate());
    /// A new rental, its day count (1) included.
    static void newValues(columns::RecordValues& row, const QDate& today = QDate::currentDate());
    /// The checks of a save: an end date before the start, an amount received
    /// above the agreed one. Done when none refuses.
    [[nodiscard]] static shell::RecordOutcome check(const columns::RecordValues& row);
    /// `GUNSAYISI`: the days from the start to the end date (none without both).
    static void countDays(columns::RecordValues& row);
    /// `KALANTUTAR`: the agreed amount less the amount received.
    static void remaining(columns::RecordValues& row);
    /// The renter's account card: title, code, address with district and province, mobile number.
    static void takeRenter(columns::RecordValues& row, const QString& code, const QString& title,
                           const shell::PickedRow& card);
    /// The vehicle's make, plate, kind (as its name) and model.
    static void takeVehicle(columns::RecordValues& row, const shell::PickedRow& vehicle);

    /// The company's rentals in key order; from a day on: those starting then
    /// or later, by renter; `sortColumn` (one of kListColumns) orders them.
    [[nodiscard]] static columns::ListStatement list(const QString& company, const QDate& fromDay = {},
                                                     const QString& sortColumn = {});
};

}  // namespace nor::transport
