#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::personnel {

/// How a day's exit is valued: the shift's length in whole hours (the
/// "Mesai … Saattir." box) and "Fazla Mesai Yok" (the day's amount is the
/// worked days × the daily wage).
struct ShiftRules {
    int hours = 10;
    bool noOvertime = true;
    /// The shift box read: a whole number above 0, else none.
    [[nodiscard]] static std::optional<int> hoursOf(const QString& text);
    static const QString kBadShift;  ///< the refusal for a shift that is no whole number above 0
};

/// What the clock-in box did.
struct ClockInOutcome {
    enum class Kind {
        Nothing,  ///< an empty text
        NoCard,   ///< no card of that personnel code: nothing registered
        Entered,  ///< the day's entry row written
        Left,     ///< the day's open row closed
        Refused,  ///< nothing written (`message`)
    };
    Kind kind = Kind::Nothing;
    qint64 key = 0;                             ///< the row written
    std::optional<columns::RecordValues> card;  ///< the person's card
    QString message;
};

/// @brief The attendance rows (`PERSONELTAKIP`) of the current company:
/// the day a row stands for, the exit step that values it, the quick
/// clock-in box, rows entered by hand, and the monthly and leave tables
/// that copy a row over the following days.
///
/// Minutes, hours and days are rounded to the nearest whole number with a
/// half to the even neighbour. Entry and exit times hold the working day's
/// date; `SURE` is the time between them (a time of day from the day zero).
class AttendanceBook {
public:
    AttendanceBook(Database& db, Transaction& tr, shell::LoginContext login);

    static const QString kIn;     ///< "İÇERDE"
    static const QString kOut;    ///< "DIŞARDA"
    static const QString kLeave;  ///< "İZİNDE"

    /// "PAZAR" … "CUMARTESI".
    [[nodiscard]] static QString weekdayName(const QDate& day);
    /// The minute of the day of a time, rounded.
    [[nodiscard]] static double minuteOfDay(const QTime& time);
    /// A duration as the database keeps it: a time of the day zero (30.12.1899).
    [[nodiscard]] static QDateTime duration(qint64 seconds);
    /// `TARIH`, `GUN`, `GUNU`, `HAFTA`, `YIL`, `AYI` of a working day.
    static void stampDay(columns::RecordValues& row, const QDate& day);
    /// The exit step: the exit time, its minute, the minutes, hours and
    /// days worked, the state "DIŞARDA" and, without overtime, the day's
    /// amount. Refused (nothing changed) for a shift that is not above 0.
    static shell::RecordOutcome exitStep(columns::RecordValues& row, const QDateTime& exit, const ShiftRules& shift);
    /// The same with the exit minute as a device counted it.
    static shell::RecordOutcome exitStep(columns::RecordValues& row, const QDateTime& exit, double exitMinute,
                                         const ShiftRules& shift);

    /// The company's rows, newest day last.
    [[nodiscard]] columns::ListStatement list() const;
    /// One person's rows by day.
    [[nodiscard]] columns::ListStatement ofPerson(const QString& code) const;

    /// A new row: the company, today, the entry now, "İÇERDE", lock and computed flag "H".
    [[nodiscard]] columns::RecordValues newRow(const QDateTime& now) const;
    /// The person's name, number, account, daily wage, department, workplace and sex from a card.
    static void takeCard(columns::RecordValues& row, const columns::RecordValues& card);
    /// A row entered by hand made whole: its day's names and numbers, the
    /// entry minute from the entry time ("hh:mm" on the row's day) and the
    /// exit step when it holds an exit time. Refused for a day, a time or
    /// a shift it cannot read.
    static shell::RecordOutcome settle(columns::RecordValues& row, const ShiftRules& shift);
    /// Writes a row entered by hand, settled first.
    shell::RecordOutcome save(const columns::RecordValues& row, bool isNew, const ShiftRules& shift);
    shell::RecordOutcome remove(qint64 key);

    /// The clock-in box: the person's first reading of the day writes the
    /// entry, the next closes that row. One unit of work.
    ClockInOutcome clockIn(const QString& code, const QDateTime& now, const ShiftRules& shift);

    /// "Aylık Tablo Oluştur" and "İzin Tablosu Oluştur": the row copied over
    /// the `days` − 1 following days (a leave row "İZİNDE", no time worked).
    /// One unit of work; the outcome's key is the number of rows written.
    shell::RecordOutcome copyDays(qint64 key, int days, bool leave, const QTime& now);

private:
    [[nodiscard]] std::optional<columns::RecordValues> openRow(const QString& code, const QDate& day);
    qint64 insert(columns::RecordValues& row);

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
};

}  // namespace nor::personnel
