#pragma once

#include "cashposting.h"
#include "tablerecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::admin {

/// One row of `GMASRAFLAR`, the company's expenses.
struct ExpenseRow {
    qint64 KAYITNO = 0;  ///< 0: not stored yet
    QString SIRKETKODU;
    QString MASRAFTURU;
    QString MASRAFACIKLAMA;
    QString KAYITMODULU;
    QString EVRAKKAYITNO;
    double MASRAFTUTARI = 0.0;
    QString PARABIRIMI = QStringLiteral("TL");
    QDate ISLEMTARIHI;
    QString ODEMETURU = QStringLiteral("ACIK");
    QString CHISLENSINMI = QStringLiteral("H");
    QString FATVARMI = QStringLiteral("H");
    QString FATURANO;
    QString KULLANICI;
    QDate KAYITTARIHI;
    QDate DEGISTIRMETARIHI;
    QString KILIT = QStringLiteral("H");
    QString CARIKOD;
    QString CARIUNVAN;
    QString KARSIHESAP = QStringLiteral("H");
    QString POZISYONNO;
    /// The amount in TL, USD and EURO; none where the rate it needs is
    /// missing ("kur yok"), never a figure taken at 0 or at 1.
    std::optional<double> TLTUTARI = 0.0;
    std::optional<double> USDTUTARI = 0.0;
    std::optional<double> EUROTUTARI = 0.0;
    double USDKURU = 0.0;  ///< 0: no rate given
    double EUROKURU = 0.0;
};

/// The window's switches, read from its parameter rows ("genel masraf").
struct ExpenseSettings {
    static const QString kWindowKey;  ///< "genel masraf"
    static constexpr int kCount = 13;

    QString parabirimi = QStringLiteral("TL");     ///< 1: currency of a new row
    QString odemeturu = QStringLiteral("ACIK");    ///< 2: payment kind of a new row
    bool maximised = true;                         ///< 3
    QString masrafturu = QStringLiteral("GENEL");  ///< 4: expense type of a new row
    bool positionRequired = false;                 ///< 6
    QString chislensinmi;                          ///< 7
    QString karsihesap;                            ///< 8
    QString kayitmodulu;                           ///< 9
    bool descriptionRequired = false;              ///< 10
    QString cashAccountCode;                       ///< 11: account of the bulk cash row
    QString cashAccountTitle;                      ///< 12
    bool todayOnly = false;                        ///< 13

    /// From the values by position (index 0 is position 1).
    [[nodiscard]] static ExpenseSettings fromValues(const QStringList& values);
};

/// What the list shows.
struct ExpenseFilter {
    std::optional<QString> ownUser;  ///< only rows of this user (`KENDIKAYDINIGOR`)
    std::optional<QDate> onlyDay;    ///< only rows of this day (parameter 13)
    QList<qint64> keys;              ///< only these rows, in key order; empty: every row, newest first
};

/// A refusal of a save, with the field whose control takes the focus.
struct ExpenseProblem {
    QString message;
    QString field;
};

/// A save refused before anything is written (a foreign row without its day's rate).
class ExpenseRefusal : public std::runtime_error {
public:
    explicit ExpenseRefusal(ExpenseProblem problem)
        : std::runtime_error(problem.message.toStdString()), m_problem(std::move(problem))
    {}
    [[nodiscard]] const ExpenseProblem& problem() const { return m_problem; }

private:
    ExpenseProblem m_problem;
};

/// What the bulk cash posting wrote.
struct ExpenseCashResult {
    QString refusal;     ///< not empty: nothing was written
    qint64 kasaKey = 0;  ///< the cash row's `KAYITNO`
    double total = 0.0;  ///< in the chosen currency
    int selected = 0;    ///< rows chosen, whatever their mark
    int marked = 0;      ///< rows that entered the total and are marked "T" now
    [[nodiscard]] QString message(const QString& currency) const;
};

/// @brief The company's general expenses (`GMASRAFLAR`): new rows with
/// their defaults, the currency equivalents, the save with its one credit
/// row in the account ledger (kind "MSRF"), copies, deletes and the bulk
/// posting of chosen expenses into the cash book as one expense row.
///
/// Every save, delete and bulk posting is one unit of work: the expense
/// and its account row (or the cash row and the marks) commit together.
class GeneralExpenses {
public:
    static const QString kMovementKind;  ///< "C.Hareket"
    static const QString kDocumentKind;  ///< "MSRF"
    static const QString kBulkQuestion;
    static const QString kUnknownCurrency;
    static const QString kNothingChosen;
    static const QString kCashNotice;
    static const QString kNoRate;  ///< "kur yok"
    /// The bulk cash posting's refusal of chosen rows without a value in the currency.
    [[nodiscard]] static QString unratedRows(int count, const QString& currency);

    /// The columns of `GMASRAFLAR` as an expense panel shows them (a cargo job's expenses).
    [[nodiscard]] static const columns::TableRecords& records();

    GeneralExpenses(Database& db, Transaction& tr, QString company, QString user);

    /// The currency equivalents of the amount in its currency, each kept
    /// with 2 decimals. Another currency changes nothing; an equivalent
    /// whose rate is missing (0) has no value ("kur yok").
    static void convert(ExpenseRow& row);
    /// What a box or cell shows for an equivalent: the figure, or "kur yok".
    [[nodiscard]] static QString equivalentText(const std::optional<double>& value, const QString& pattern);

    /// A new row: company, today, the common defaults, then the settings'
    /// non-empty values and today's rates.
    [[nodiscard]] ExpenseRow newRow(const ExpenseSettings& settings, double usdRate, double euroRate) const;

    /// The first reason a row may not be saved; none when it may. The
    /// position and description checks apply to new rows only.
    [[nodiscard]] static std::optional<ExpenseProblem> problem(const ExpenseRow& row, bool isNew,
                                                               const ExpenseSettings& settings);

    /// A USD or EURO row takes its day's rate (shell::DayRate): the rate
    /// typed, else the rate table's of its day, with its equivalents
    /// computed at it; none when it may be saved, else the refusal naming
    /// the currency and the day (never stored at 1). A TL row is left as it is.
    [[nodiscard]] std::optional<ExpenseProblem> takeDayRate(ExpenseRow& row);

    /// Writes the row (new under a new key, or changed) and replaces its
    /// account row, in one unit of work. Returns the row's key. A foreign
    /// row without its day's rate throws ExpenseRefusal, nothing written.
    qint64 save(ExpenseRow& row);
    /// Deletes the row and its account row, in one unit of work.
    void remove(qint64 key);
    /// The row's copy under a new key, not saved and not posted: the mark
    /// starts at "H" so that the copy can be posted to the cash book.
    [[nodiscard]] std::optional<ExpenseRow> copyOf(qint64 key) const;

    [[nodiscard]] QList<ExpenseRow> list(const ExpenseFilter& filter) const;
    /// The statement list() runs, for the report runtime.
    [[nodiscard]] columns::ListStatement listStatement(const ExpenseFilter& filter) const;
    [[nodiscard]] std::optional<ExpenseRow> row(qint64 key) const;

    /// Totals the chosen rows still marked "H" in `currency` ("TL", "USD" or
    /// "EURO"), writes one cash expense row of that total on `day` into the
    /// box the user chose, through the cash book, and marks the rows "T",
    /// in one unit of work. A row the cash book refuses (an account code
    /// longer than its column) is reported and nothing is written.
    ExpenseCashResult postToCash(const QList<qint64>& keys, const QString& currency, const QDate& day,
                                 const cashbank::BoxChoice& box, const ExpenseSettings& settings);

private:
    void post(const ExpenseRow& row);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_user;
};

}  // namespace nor::admin
