#pragma once

#include "recordoutcome.h"
#include "rights.h"

#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// A describing field of a card that "Tüm Hareketlerde Değiştir" carries
/// into the rows already written.
struct PropagatedField {
    QString caption;       ///< menu item ("Marka")
    QString cardColumn;    ///< the card's column the value comes from
    QString ledgerColumn;  ///< column of `STOKHAREKETI`; empty: the ledger is left alone
    QString lineColumn;    ///< column of the invoice, delivery-note and order lines
    QString question;
    QString doneMessage;   ///< empty: none is shown
    bool numeric = false;  ///< the value is a rate, stored as a number
};

/// The card's ledger accounts as "Satış Muhasebe Kodu" carries them.
struct CardLedgerAccounts {
    QString SATISMUHASEBEKODU;
    QString SATISKDVMUHASEBEKODU;
    QString ALIMMUHASEBEKODU;
    QString ALIMKDVMUHASEBEKODU;
};

/// @brief "Stok Kodu Değiştir" and "Tüm Hareketlerde Değiştir": a card's
/// new code, or one of its describing fields, carried into every row of the
/// company that copied it.
///
/// The code change renames the code in every table of a fixed list that
/// holds stock codes (ledger, invoice, delivery-note and order lines, serial
/// numbers, customer conditions, recipes, production, packing, projects,
/// translation, transport, reservations and the packing code of other cards)
/// together with the card, as one unit of work: all rows move or none do.
/// A code already on a card of the company, or one too long for a column
/// holding rows of the old code, is refused before anything is written.
/// Rows of other companies are never touched. Tables or columns an older
/// database lacks hold no rows to rename and are passed over.
class StockCodeChange {
public:
    static const QString kAskChange;     ///< the code change's question
    static const QString kInputCaption;  ///< "Yeni Stok Kodu Girin"
    static const QString kEmptyCode;     ///< "Stok Kod Boş Olamaz"
    static const QString kCodeExists;    ///< refusal of a code already used
    static const QString kChanged;       ///< "Stok Kodu Değiştirme İşlemi Tamamlandı"
    static const QString kAskAccounts;   ///< the ledger accounts' question
    static const QString kAccountsDone;  ///< "Muhasebe Kod Değiştirme İşlemi Tamamlandı"

    StockCodeChange(Database& db, Transaction& tr, QString company);

    /// Both commands need "E" in `SILME`, `DEGISTIRME`, `KAYIT`,
    /// `YENIKAYIT`, `OZELYETKI1` and `OZELYETKI2` of the "stok" rights.
    [[nodiscard]] static bool mayRun(const shell::Rights& rights);

    /// The tables and columns the code change renames, besides the card.
    [[nodiscard]] static const QList<std::pair<QString, QString>>& codeColumns();
    /// The items of "Tüm Hareketlerde Değiştir" in menu order.
    [[nodiscard]] static const QList<PropagatedField>& fields();

    /// Renames the card `cardKey` from `oldCode` to `newCode` and every row
    /// of the company carrying `oldCode`. Refused (nothing written) for an
    /// empty code, a code on a card of the company (the card's own
    /// included) and a code wider than a column holding rows to rename.
    shell::RecordOutcome rename(qint64 cardKey, const QString& oldCode, const QString& newCode);

    /// Carries one field's value as typed into the ledger and the three
    /// line tables of the stock `code`; an empty value clears the column.
    /// One unit of work. Refused for a rate that is no number.
    shell::RecordOutcome propagate(const PropagatedField& field, const QString& code, const QString& value);

    /// Carries the sales and purchase accounts into the sales and purchase
    /// invoice and delivery-note lines of the stock; returns and orders
    /// keep theirs. One unit of work.
    shell::RecordOutcome propagateAccounts(const QString& code, const CardLedgerAccounts& accounts);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::stock
