#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace nor::translation {

/// The state tabs below the work-order pages, in their order.
enum class WorkOrderState {
    AllWaiting,    ///< "Tüm Bekleyen"
    WeekWaiting,   ///< "Haftalık Bekleyen"
    MonthWaiting,  ///< "Aylık Bekleyen"
    DayWaiting,    ///< "Günlük Bekleyen"
    Done,          ///< "Bitenler"
    Cancelled,     ///< "İptal Edilen"
    Postponed,     ///< "Ertelenen"
    Overdue,       ///< "Günü Geçen"
    NextService,   ///< "Sonraki Servisler": next service date passed
};

/// One box of the filter page "Raporlar": its condition on one column.
struct WorkOrderFilterBox {
    enum class Kind { Text, Date, Number };
    QString name;    ///< the box's key ("islemtarihi1")
    QString label;   ///< its caption; a range's second box has none
    QString column;  ///< the work-order column it compares
    QString op;      ///< "=", ">=" or "<="
    Kind kind = Kind::Text;
    QStringList choices;  ///< a choice box offers these; empty: a text box
};

/// @brief The lists of the work-order window that a filter makes: the eight
/// state lists and the query of the page "Raporlar". Every value is bound;
/// the columns come from the fixed box list.
class WorkOrderLists {
public:
    /// The texts of the filled boxes by box name; an empty text (or a
    /// date box's untouched mask) adds no condition.
    using Typed = QHash<QString, QString>;

    explicit WorkOrderLists(QString company);

    [[nodiscard]] static const QList<WorkOrderFilterBox>& filterBoxes();
    [[nodiscard]] static QString stateCaption(WorkOrderState state);
    [[nodiscard]] static QList<WorkOrderState> states();
    /// The columns of the state lists (and of the report window's list), with their headings.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& stateColumns();

    /// A state tab's list: its fixed conditions, then the boxes it reads
    /// ("personeltanimi", "isturu", "evrakkayitturu", "sonuc" where the tab
    /// reads it, "personeladi", "cariunvan"), by start date.
    [[nodiscard]] columns::ListStatement stateList(WorkOrderState state, const Typed& typed, const QDate& today) const;
    /// "Listele": every filled box, newest first or by key. Throws
    /// std::invalid_argument with the message for a date or number that
    /// cannot be read.
    [[nodiscard]] columns::ListStatement filtered(const Typed& typed, bool newestFirst) const;

private:
    QString m_company;
};

}  // namespace nor::translation
