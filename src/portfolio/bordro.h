#pragma once

#include "duedateaverage.h"
#include "paper.h"
#include "paperrules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {
struct MoneyPrint;
}

namespace nor::portfolio {

/// What handing a bordro's papers over came to.
struct BordroHandOver {
    int handed = 0;
    QStringList skipped;  ///< one line per paper left as it was, with the reason
    std::optional<QString> stoppedBy;
};

/// What the printed bordro shows above its rows: the receiving party and the
/// credit side's figures, as the window's boxes show them.
struct BordroPrintTexts {
    QString cikiscarikod;    ///< "Mm_cikiscarikod"
    QString cikiscariunvan;  ///< "Mm_cikiscariunvan"
    QString tutar;           ///< "mm_tutar"
    QString vade;            ///< "mm_vade"
    QString gun;             ///< "mm_gun"
    QString kayitsayisi;     ///< "mm_kayitsayisi"
};

/// @brief A bordro: portfolio papers gathered (rows of `VADEHAREKET` under
/// one bordro number of the company) to be handed over together to an
/// account or a bank, with their amount-weighted average due date.
///
/// Every statement holds the company and the bordro number, so bordros of
/// other users and companies are never read, emptied or counted. The averages
/// come from one aggregate over the bordro's rows, in memory.
class Bordro {
public:
    static const QString kCheque;   ///< "CEK", the row kind of a cheque
    static const QString kNote;     ///< "SENET"
    static const QString kTwice;    ///< "Daha Önceden Secmişsiniz. İki Kere Secemezsiniz"
    static const QString kNoParty;  ///< "Çıkış Yapacağınız Carı Kartı Secmelisiniz"

    /// The number of a bordro opened at `time`: the time of day as a date-time
    /// whose date part is zero ("30.12.1899 14:35:07").
    [[nodiscard]] static QString numberAt(const QTime& time);
    /// The number of a bordro this connection opens at `time`: numberAt() and
    /// the connection's own number ("30.12.1899 14:35:07 /12"), so that two
    /// users opening a bordro in the same second never share its rows.
    [[nodiscard]] static QString sessionNumber(Database& db, Transaction& tr, const QTime& time);

    static const QString kManualNumber;  ///< "300-999", the bordro of "Elle Vade Girişi"

    Bordro(Database& db, Transaction& tr, QString company, QString number);
    [[nodiscard]] const QString& number() const { return m_number; }
    /// Works on another bordro of the company from now on ("Elle Vade Girişi").
    void setNumber(QString number) { m_number = std::move(number); }

    /// "Ekrana Aktar": the paper joins the bordro; the refusal otherwise.
    [[nodiscard]] std::optional<QString> add(const Paper& p);
    /// The bordro's rows, as the grid lists them (last added last).
    [[nodiscard]] columns::ListStatement list() const;
    [[nodiscard]] int count();
    /// "Hareket Sil": one row of this bordro.
    void remove(qint64 kayitno);
    /// Empties this bordro (its window closes).
    void clear();
    /// The averages of the bordro's rows from `reference`.
    [[nodiscard]] DueDateAverages figures(const QDate& reference);
    /// Per row, the weights of the averages ("Vadeler"): `CARI_NO` (the
    /// bordro number), `TOPLAM_BORC`, `TOPLAM_ALACAK`, `GUN_FARKI`.
    [[nodiscard]] columns::ListStatement weights(const QDate& reference) const;

    /// The columns a row entered by hand may change, as the grid shows them.
    [[nodiscard]] static const QStringList& manualColumns();
    /// A row entered by hand: the defaults of a new line ("300", "DENEME
    /// VADE", "000", "CH", 0, 0, "YTL", today as entry and due date); its key.
    qint64 addManual(const QDate& today);
    /// One cell of a row of this bordro, typed by hand: a date column takes a
    /// date, `BORC` and `ALACAK` a number, the rest text cut to the column's
    /// width. Returns the refusal of a value that does not fit its column.
    [[nodiscard]] std::optional<QString> setCell(qint64 kayitno, const QString& column, const QString& text);
    /// "Evrakların Çıkışını Yap": every paper of the kind in the bordro is
    /// endorsed to the account or given to the bank, each its own unit of
    /// work. A paper no longer found, locked or out of the portfolio is left
    /// as it is and reported; a refusal of the rules stops the walk.
    BordroHandOver handOver(PaperRules& rules, PaperType type, const ExitParty& party, bool toBank);

    static const QString kPrintLayout;  ///< "senetvadebodrosu.frf"
    /// "Bodro Çıkar": the bordro's rows (`qry_vadehareket`) on the layout of
    /// the program folder, with the texts above them. A missing layout throws
    /// ReportError; nothing is printed.
    [[nodiscard]] std::unique_ptr<cashbank::MoneyPrint> print(const QString& programFolder,
                                                              const BordroPrintTexts& texts) const;

private:
    [[nodiscard]] columns::ListStatement from() const;
    /// The TL rate of a bordro row (its paper's rate of its currency).
    [[nodiscard]] static QString rate();

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    QString m_number;
};

}  // namespace nor::portfolio
