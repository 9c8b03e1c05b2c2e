#pragma once

#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace nor::translation {

/// How the window's parameters shape its lists.
struct WorkOrderListOptions {
    bool newestFirst = true;   ///< parameter 24 "E": each list in its own order; otherwise by the first column
    bool ownOnly = false;      ///< `KENDIKAYDINIGOR`: the user's own rows where a list is the whole company's
    QString user;              ///< the user those rows carry in `KULLANICI`
    bool aroundNow = false;    ///< parameter 12 "E": operation dates from a day before to a day after now
    bool waitingOnly = false;  ///< parameter 13 "E": waiting work orders only
    bool startEmpty = false;   ///< parameter 21 "E": the opening list and the emptied quick search are empty
};

/// @brief The lists the work-order window's shortcuts put below its pages:
/// the quick search, the calendar day, the index order, the customer's,
/// technician's, product's and serial number's jobs, the chosen rows and
/// the whole company. Every value is bound; columns come from fixed lists.
class WorkOrderShortcuts {
public:
    WorkOrderShortcuts(QString company, WorkOrderListOptions options);

    /// The quick-search columns with their pop-up items, in menu order.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& searchColumns();
    /// The date columns of the calendar, the first shown first.
    [[nodiscard]] static const QStringList& calendarColumns();
    /// The columns of the index box.
    [[nodiscard]] static const QStringList& indexColumns();
    /// The column the quick search reads: parameter 15 when set (any case),
    /// else the chosen one, else "kayitno"; a name outside the list: "kayitno".
    [[nodiscard]] static QString searchColumn(const QString& parameter15, const QString& chosen);

    /// The company's work orders: "Tüm Kayıtlatı Getir" (`limited` false) or
    /// the opening list and "Tüm İşler" (`limited`: parameters 12, 13 and, for
    /// the opening, 21 apply).
    [[nodiscard]] columns::ListStatement all(bool limited, bool opening, const QDateTime& now) const;
    /// The quick search: the column starting with the typed text (its own
    /// "%" and "_" still match as patterns), at most `first` rows when given;
    /// an empty text: the company's list (own rows, or empty by parameter 21).
    [[nodiscard]] columns::ListStatement quickSearch(const QString& column, const QString& text, int first = 0) const;
    /// The calendar: the date column (from calendarColumns) on that day at midnight.
    [[nodiscard]] columns::ListStatement onDay(const QString& column, const QDate& day) const;
    /// "İndexe Göre Listele": the company's work orders by an index column
    /// (none or unknown: no order).
    [[nodiscard]] columns::ListStatement byIndex(const QString& column) const;
    /// "Bu Müşteriye Ait Tüm İşler".
    [[nodiscard]] columns::ListStatement ofCustomer(const QString& carikod) const;
    /// "Bu Personele  Ait Tüm  İşler".
    [[nodiscard]] columns::ListStatement ofTechnician(const QString& personelkodu) const;
    /// "Bu Ürünün Tüm İşleri".
    [[nodiscard]] columns::ListStatement ofProduct(const QString& urunkodu) const;
    /// "Bu SeriNoya Ait Tüm  İşleri".
    [[nodiscard]] columns::ListStatement ofSerial(const QString& serino) const;
    /// "Bu Müşteriye Ait Tüm Şirketlerdeki İşler": the customer code in every company.
    [[nodiscard]] columns::ListStatement ofCustomerEverywhere(const QString& carikod) const;
    /// "Secilenleri Getir": the chosen keys, of any company.
    [[nodiscard]] columns::ListStatement chosen(const QList<qint64>& keys) const;

private:
    [[nodiscard]] columns::ListStatement company() const;
    void order(columns::ListStatement& s, const QString& ownOrder) const;
    void ownRows(columns::ListStatement& s) const;

    QString m_company;
    WorkOrderListOptions m_options;
};

}  // namespace nor::translation
