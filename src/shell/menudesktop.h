#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The sums of the sales panel in one currency.
struct SalesFigures {
    double today = 0.0;           ///< "Bugünkü Satış Tutarı"
    double thisWeek = 0.0;        ///< "Bu Haftaki Satış Tutarı": Monday to Sunday of today's week
    double thisMonth = 0.0;       ///< "Bu Ayki Satış Tutarı"
    double thisYear = 0.0;        ///< "Yıllık Satış Tutarı": the current calendar year
    double purchasesMonth = 0.0;  ///< "Bu Ayki Alış Tutarı"
};

/// The sales panel of the main menu: saved ("ESKİ FATURA") invoices of the
/// company, summed by period: those in TL (or without a currency) here, those
/// in another currency each apart, never added to the TL figures.
struct SalesTotals : SalesFigures {
    QMap<QString, SalesFigures> otherCurrencies;  ///< by currency code

    /// A figure of the panel: the TL figure, then each other currency's
    /// that is not 0, with its code; once another stands beside it the TL
    /// figure names its currency too ("1.250,50 TL; 1.200,00 EURO").
    [[nodiscard]] QString text(double SalesFigures::*figure) const;
};

/// One item of the quick-search selector.
struct QuickSearchKind {
    QString item;           ///< "CARI", "STOK", …
    QString moduleKey;      ///< the module whose entry right the search needs
    QString table;          ///< the table searched
    QString defaultColumn;  ///< compared unless the user clicked another column's title
    QStringList columns;    ///< what the result grid shows; also the columns a search may compare
    int first = 0;          ///< at most this many rows; 0: all
    QString orderBy;
};

/// @brief The main menu's desktop panels without their widgets: the sales
/// totals, the quick search over accounts, stock and documents, and the
/// online monitor's list. Every typed text is bound; every column comes from
/// a fixed list; every search keeps to the current company.
class MenuDesktop {
public:
    static const QString kOnline;  ///< "ONLINE": the selector item of the monitor

    MenuDesktop(Database& db, Transaction& tr, LoginContext ctx);

    /// The five sums of the sales panel as of `today`, in one pass over the
    /// company's invoices of the periods; nullopt when the user may not
    /// enter the invoice reports (module "fatura rapor").
    [[nodiscard]] std::optional<SalesTotals> salesTotals(const QDate& today);
    /// A panel figure: "0" for nothing, else "#,###.00" (Turkish separators).
    [[nodiscard]] static QString totalText(double amount);

    /// The selector's items in order: "ONLINE", then the searches.
    [[nodiscard]] static QStringList selectorItems();
    /// The search of a selector item ("CARI" also for an empty item); nullptr
    /// for "ONLINE" and unknown items.
    [[nodiscard]] static const QuickSearchKind* kind(const QString& item);
    /// The statement of a quick search: rows of the company whose `column`
    /// (the kind's default when empty or not one of its columns) contains
    /// the typed text in capitals. Nullopt when there is nothing to search
    /// (empty text, "ONLINE") or the user may not enter the kind's module.
    [[nodiscard]] std::optional<columns::ListStatement> search(const QString& item, const QString& text,
                                                               const QString& column);
    /// Which of a day's two rates.
    enum class RateSide { Buying, Selling };
    /// Today's rate of a currency ("USD", "EURO") from the rate table: the
    /// buying (or selling) rate of the day's latest "NORMAL" row; nullopt when there is none.
    [[nodiscard]] std::optional<double> dayRate(const QString& currency, const QDate& today,
                                                RateSide side = RateSide::Buying);
    /// The rates panel's text of a currency: the day's rate of the table,
    /// else the login's when it is a rate at all; "-" without either, never
    /// the stand-in 1 the login holds when the day had no rate.
    [[nodiscard]] static QString shownRate(std::optional<double> ofDay, double login);

    /// The online monitor: what the users recorded since `today` began, newest first.
    [[nodiscard]] static columns::ListStatement monitor(const QDate& today);

private:
    [[nodiscard]] bool mayEnter(const QString& moduleKey);

    Database& m_db;
    Transaction& m_tr;
    LoginContext m_ctx;
};

}  // namespace nor::shell
