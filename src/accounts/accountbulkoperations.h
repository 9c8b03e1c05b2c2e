#pragma once

#include "accountbalance.h"
#include "accountcardtools.h"
#include "logincontext.h"
#include "rights.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// The panel "Toplu Cari Harekete İşleme": one manual row for each listed account.
struct BulkRowInput {
    QString side = QStringLiteral("B");  ///< "B": debit, "A": credit
    QString tutar;                       ///< "Tutar" as typed
    bool fromResult = false;             ///< "İşlem Sonucunu Al": the multiplier group gives the amount
    QString carpan1;                     ///< the card column of "Carpan 1"; empty: none
    QString carpan2 = QStringLiteral("1");
    QString carpan3 = QStringLiteral("1");
    QDate islemTarihi;  ///< invalid: today
    QDate vadeTarihi;   ///< invalid: today
    QString evrakNo;
    QString paraBirimi = QStringLiteral("TL");
    QString aciklama;
};

/// The card columns the bulk column change may set.
enum class BulkColumn {
    Currency,  ///< `HESAPPARABIRIMI`
    Contact,   ///< `ILGILI`
    VatRate,   ///< `KDVORANI`
};

/// What a bulk command did, for the window to show.
struct BulkOutcome {
    int done = 0;     ///< accounts written
    int skipped = 0;  ///< accounts left as they were (locked cards, cards without currency)
};

/// @brief The commands of the account reports window that change every
/// listed account (by `FIRMA_KODU`): a manual ledger row each, a new value
/// in one card column, the cached balance recomputed, a call-list row each.
///
/// Each command is one unit of work over the whole list: it commits at its
/// end or leaves nothing. The column change and the balance refresh write
/// only the columns they change; the manual rows refresh the cached balance
/// of every account they post to. Column names come from fixed lists.
class AccountBulkOperations {
public:
    static const QString kNoAmount;                        ///< "Tutar Boş Olamaz"
    static const QString kNoCurrency;                      ///< "Para Birimi Boş Olamaz"
    static const QString kWrongNumber;                     ///< a typed number that is none
    static const QString kRowsQuestion;                    ///< the question before the manual rows
    static const QString kDone;                            ///< " İşlem Tamamlandı "
    static const QString kNoChangeRight;                   ///< the refusal without `DEGISTIRME` of the card
    [[nodiscard]] static QStringList multiplierColumns();  ///< "Carpan 1": "BAKIYE", "OZELKOD1" … "KREDITUTARI"

    /// The confirmation, the input box's title and default text, and the
    /// message for an empty answer of a column change.
    struct ColumnTexts {
        QString question, title, preset, empty;
    };
    [[nodiscard]] static ColumnTexts columnTexts(BulkColumn column);

    AccountBulkOperations(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today = QDate::currentDate());

    /// Everything wrong with the panel, in the order the user is told; empty when the rows may be written.
    [[nodiscard]] static QStringList problems(const BulkRowInput& input);
    /// One manual row ("C.Hareket", "CH", linked to the card's `FIRMA_KODU`)
    /// per account, then the cached balances. Throws LedgerPostingError for a
    /// refused row (nothing written then).
    BulkOutcome postRows(const QList<qint64>& cards, const BulkRowInput& input);
    /// Sets the column of every card; a card locked against change (`KILIT`
    /// "E") only with `TAMYETKI`. An empty answer, the preset text or a VAT
    /// rate that is no number is refused (nothing written).
    BulkOutcome changeColumn(const QList<qint64>& cards, BulkColumn column, const QString& value,
                             const shell::Rights& cardRights);
    /// "Bakiye Güncelle": every card with an account currency gets the sums
    /// of its rows in that currency; a card without one is left as it is.
    BulkOutcome refreshBalances(const QList<qint64>& cards);
    /// A call-list row ("GÖRÜŞÜLMEDİ") for every card, with the panel's values.
    BulkOutcome addToCallList(const QList<qint64>& cards, const CallListPanel& panel);

private:
    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    QDate m_today;
};

}  // namespace nor::accounts
