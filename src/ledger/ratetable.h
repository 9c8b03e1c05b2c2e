#pragma once

#include "rights.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// One row of the rate table `KURTAKIBI` (shared by all companies).
struct RateRow {
    qint64 kayitNo = 0;           ///< `KAYIT_NO`; 0 for a row not yet stored
    QString dovizAciklamasi;      ///< `DOVIZ_ACIKLAMASI`, the source
    QString dovizBirimi;          ///< `DOVIZ_BIRIMI`, the currency
    QString dovizTuru;            ///< `DOVIZ_TURU`, "NORMAL" or "EFEKTİF"
    std::optional<double> alis;   ///< `ALISTUTARI`, TL per unit
    std::optional<double> satis;  ///< `SATISTUTARI`
    QDateTime tarih;              ///< `TARIH`, the day of the quote
    QDateTime saat;               ///< `SAAT`, when the row was made
};

/// Which of a rate row's two rates a document takes.
enum class RateKind { Alis, Satis };

/// The kind a document of the type starts with: the buying rate
/// (`ALISTUTARI`) for purchases and expenses ("ALIM …", "GİDER …"), the
/// selling rate (`SATISTUTARI`) for sales and income; a return stays on the
/// side of the document it returns.
[[nodiscard]] RateKind rateKindOf(const QString& documentType);

/// A list statement with its bound values.
struct RateList {
    QString sql;
    QVariantHash params;
};

/// Criteria of the detailed rate search; empty fields add nothing.
struct RateSearch {
    QString fromDate;  ///< "Tarıhı1", as typed
    QString toDate;    ///< "Tarihi 2"
    QString source;    ///< "Döviz Aciklama"
    QString currency;  ///< "Döviz Birimi"
    QString type;      ///< "Döviz Türü"
    bool all = false;  ///< "Hepsini Getir"
};

/// @brief The rules of the rate window and its picker: hand entry, the
/// lists and the searches over `KURTAKIBI`.
class RateTable {
public:
    static const QStringList& sources();     ///< the source combo's items
    static const QStringList& currencies();  ///< the currency combo's items
    static const QStringList& types();       ///< "NORMAL", "EFEKTİF"

    RateTable(Database& db, Transaction& tr);

    /// A new row: today, now, "NORMAL", "USD", "SERBEST PİYASA", no rates.
    [[nodiscard]] static RateRow newRow(const QDateTime& now = QDateTime::currentDateTime());

    /// Saves a new row after the checks of " Kaydet": the `KAYIT` right,
    /// no twin of the same day, currency, type and source, a date. Returns
    /// the refusal, or empty with the row stored (its key set).
    QString saveNew(RateRow& row, const shell::Rights& rights);
    /// Saves a changed row; only the `KAYIT` right is checked.
    QString saveChanged(const RateRow& row, const shell::Rights& rights);
    /// Deletes a row; needs `SILME`.
    QString remove(qint64 kayitNo, const shell::Rights& rights);

    [[nodiscard]] std::optional<RateRow> row(qint64 kayitNo);

    /// Every row, newest first: the window's list.
    [[nodiscard]] static RateList all();
    /// The detailed search; `problem` is set for a date that cannot be read.
    [[nodiscard]] static RateList search(const RateSearch& criteria, QString* problem);
    /// The picker's opening list: the rows of one day (all rows without a day), by day.
    [[nodiscard]] static RateList pickerList(const QDate& day);
    /// The picker's search: rows whose currency begins with the text, by day.
    [[nodiscard]] static RateList pickerSearch(const QString& text);
    /// The day whose rates a document of `day` takes: `day` when the table
    /// holds rates of it, else the nearest earlier day that does; none when
    /// every rate is later or there is none.
    [[nodiscard]] std::optional<QDate> rateDayFor(const QDate& day);

private:
    Database& m_db;
    Transaction& m_tr;
};

}  // namespace nor::ledger
