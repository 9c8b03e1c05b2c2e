#pragma once

#include "moneycolumns.h"

#include "moneycontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// @brief Every list statement of the cash window (over `KASA`) and the bank
/// window (over `BANKA`): the list the window opens with, the type-ahead
/// search on the account title, all rows of an account, today's rows, the
/// selected rows, one found row, the quick looks and the analysis groups.
///
/// Values are bound, column names come only from fixed lists, and every
/// list and search of a user who may see only his own records
/// (`KENDIKAYDINIGOR`) holds only his rows: the one place that decides it.
class MoneyLists {
public:
    enum class Book { Cash, Bank };

    /// The cash window's own list filter ("Listele"): an invalid date, an
    /// empty currency or kind adds no condition; `sort` is one of
    /// `cashFilterSorts()`, any other text ("SIRALAMA SECIN") keeps the key order.
    struct CashFilter {
        QDate from;
        QDate to;
        QString currency;
        QString kind;
        QString sort;
    };
    /// The bank window's own list filter: one bank account in one currency, by
    /// movement and due date.
    struct BankFilter {
        QString bankakodu;
        QString currency;
        QDate from;
        QDate to;
        QDate dueFrom;
        QDate dueTo;
    };

    /// "Tüm Kasa (Banka) Kayıtlarını Kilitle": every row of the company's book
    /// not locked yet (no lock value included); returns how many changed.
    static qint64 lockAll(Database& db, Transaction& tr, Book book, const QString& company);
    /// The window that keeps the source document of a cash row of this kind
    /// ("FTR", "CEK", "SNT", "BANKA"); empty for the cash window's own rows and any other kind.
    [[nodiscard]] static QString sourceWindow(const QString& evrakturu);

    /// `ownRowsOnly`: only the user's own rows. `sortColumn`: the cash
    /// list's sort column (window parameter 19, any case), taken only when it
    /// is a column of the book, else the key; the bank lists order by key.
    MoneyLists(Book book, MoneyContext context, bool ownRowsOnly, const QString& sortColumn = {},
               bool descending = true);

    /// The columns the list may be ordered by: those of the book's table.
    [[nodiscard]] static QStringList sortableColumns(Book book);
    /// The order the lists use, "KAYITNO DESC" for instance.
    [[nodiscard]] QString order() const;

    /// The window's first list: the company's rows (today's only with `todayOnly`).
    [[nodiscard]] columns::ListStatement first(bool todayOnly) const;
    /// The rows of one account, in date order (the account card's list and
    /// "Bu Cariye Ait Tüm … Hareketleri").
    [[nodiscard]] columns::ListStatement ofAccount(const QString& carikod) const;
    /// "HIZLI ARAMA": rows whose account title begins with the typed text in
    /// capitals; an empty text gives the first list.
    [[nodiscard]] columns::ListStatement typeAhead(const QString& text) const;
    /// Today's rows, ordered by kind.
    [[nodiscard]] columns::ListStatement today() const;
    /// "Secilenleri Getir": the rows of these keys; none when no row is selected.
    [[nodiscard]] std::optional<columns::ListStatement> selected(const QList<qint64>& keys) const;
    /// One row by its key (a found row when the list shows only today's or was left closed).
    [[nodiscard]] columns::ListStatement single(qint64 kayitno) const;

    /// The sort items of the cash filter, in the order of its box.
    [[nodiscard]] static QStringList cashFilterSorts();
    /// "Listele" of the cash window: the company's rows of the filter, whole days.
    [[nodiscard]] columns::ListStatement cashFilter(const CashFilter& filter) const;
    /// "Listele" of the bank window: the rows of the bank account in the
    /// currency (an empty currency matches no row), in date order.
    [[nodiscard]] columns::ListStatement bankFilter(const BankFilter& filter) const;
    /// The incoming and outgoing sums of the rows a filter lists (in the
    /// filter's currency, the user's rows only where the list is).
    [[nodiscard]] columns::ListStatement cashFilterSums(const CashFilter& filter) const;
    [[nodiscard]] columns::ListStatement bankFilterSums(const BankFilter& filter) const;
    /// Runs a statement of sums: the in and out sides per currency (its
    /// first column), each currency apart; nothing for no rows.
    [[nodiscard]] static QPair<CurrencyAmounts, CurrencyAmounts> sums(Database& db, Transaction& tr,
                                                                      const columns::ListStatement& statement);
    /// "Tümü" of the bank window: every row of the company in key order.
    [[nodiscard]] columns::ListStatement allRows() const;

    /// The items of the analysis tab's quick-look box.
    [[nodiscard]] static QStringList quickLookItems(Book book);
    /// A quick look: rows of the item (an unknown item: no further condition),
    /// of the handed-over account when given, in the currency when given,
    /// newest first.
    [[nodiscard]] columns::ListStatement quickLook(const QString& item, const QString& carikod,
                                                   const QString& currency) const;

    /// The analysis groups, each in the currency when given.
    [[nodiscard]] columns::ListStatement byMeans(const QString& currency) const;
    [[nodiscard]] columns::ListStatement byKind(const QString& currency) const;
    [[nodiscard]] columns::ListStatement byMonth(const QString& currency) const;
    /// The months of one currency (cash) or of one bank account in a currency
    /// (bank): the drill-down of the summary's row.
    [[nodiscard]] columns::ListStatement monthsOf(const QString& currency, const QString& bankakodu = {}) const;
    /// Cash: income, expense and balance per currency. Bank: the company's bank accounts with their totals.
    [[nodiscard]] columns::ListStatement summary() const;

private:
    /// " where sirketkodu = :sirketkodu" and the own-rows condition.
    [[nodiscard]] QString scope(QVariantHash& params) const;
    [[nodiscard]] QString table() const;
    [[nodiscard]] QString filterWhere(const CashFilter& filter, QVariantHash& params) const;
    [[nodiscard]] QString filterWhere(const BankFilter& filter, QVariantHash& params) const;
    [[nodiscard]] columns::ListStatement sumsOf(const QString& where, QVariantHash params) const;
    /// The select of the monthly lines, up to the table.
    [[nodiscard]] QString monthsSql() const;

    Book m_book;
    MoneyContext m_context;
    bool m_own;
    QString m_sort;
    bool m_descending;
};

}  // namespace nor::cashbank
