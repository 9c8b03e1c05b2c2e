#pragma once

#include "bankbookrow.h"
#include "cashbookrow.h"
#include "moneycontext.h"
#include "moneyparameters.h"
#include "rights.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

/// @brief The checks of the cash and bank windows: the rights and state gates
/// of the change, delete and save commands and the entry checks of a save,
/// as plain functions of the row, the rights and the window parameters.
namespace nor::cashbank {

/// The messages of the checks, as the windows show them.
namespace message {
extern const QString kCashLockedRow;     ///< "Kayıt Kilitli.Değiştirme …Kasa Modülünde…"
extern const QString kBankLockedRow;     ///< "Kayıt Kilitli.Değiştirme …Banka Modülünde…"
extern const QString kOtherSource;       ///< "Bu Ekranda Yanlızca Giriş Yeri Burası Olan …"
extern const QString kTimeIsUp;          ///< "Değişiklik Yapmanız İçin Tanınan Süre Dolmuştur."
extern const QString kOtherKind;         ///< " UYARI .... Farklı İşlem Türü Yazamassınız "
extern const QString kOtherMeans;        ///< " UYARI .... Farklı İşlem Cinsi Yazamassınız "
extern const QString kCashKindOnly;      ///< " UYARI .... Gelir ve Gider Dışında …"
extern const QString kCashMeansOnly;     ///< " UYARI .... Banka ,Nakit ,DEVİR ,KASA KAPAMA ,KASA ACMA …"
extern const QString kNoNumber;          ///< "Evrak No Boş Olamaz"
extern const QString kNumberUsed;        ///< "Bu  Evrak No ile Kayıtlı Kayıt Var. …"
extern const QString kNoAmount;          ///< "Tutar Boş Olamaz"
extern const QString kNoCurrency;        ///< "Para Birimi Boş Olamaz"
extern const QString kNoTargetCurrency;  ///< "Cevrilecek Para Birimi Boş Olamaz"
extern const QString kNoBox;             ///< "Kasa Adı Boş Olamaz"
extern const QString kNoAccount;         ///< "Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"
extern const QString kNoDate;            ///< "İşlem Tarihi Boş Olamaz"
extern const QString kNoBank;            ///< "Banka Boş Olamaz"
extern const QString kCashSaveLocked;    ///< " UYARI  KASA KİLİTLİ .... "
extern const QString kBankSaveLocked;    ///< " UYARI  BANKA KİLİTLİ .... "
extern const QString kCashSaveQuestion;  ///< "Bu Kasa Bilgilerini Kaydetmek İstiyormusunuz ? "
extern const QString kBankSaveQuestion;  ///< "Bu Banka Bilgilerini Kaydetmek İstiyormusunuz ? "
extern const QString kCashSaved;         ///< "KASA KAYDI BAŞARIYLA KAYDEDİLDİ."
extern const QString kNoBankAccount;     ///< "Bu Şirkette Kayıtlı Herhangi Bir Banka Tanımınız Yok. …"
extern const QString kNothingSelected;   ///< "Listeden Kayıt Seciniz." (the selected-rows list with none)
}  // namespace message

/// A problem of a save: the message and the field (column) to put the focus on.
struct SaveProblem {
    QString message;
    QString field;
    friend bool operator==(const SaveProblem&, const SaveProblem&) = default;
};

/// The state of the row a change or delete command acts on.
struct RowState {
    bool exists = false;    ///< the list has a current, saved row
    QString kilit;          ///< `KILIT`
    QString sourceKind;     ///< `KASA.EVRAKTURU` / `BANKA.EVRAKCINSI`
    QDateTime islemtarihi;  ///< `ISLEMTARIHI`
};

/// The change command's refusal in the cash window, in its order: a locked
/// row without full rights, a row of another source, a row older than the
/// days of parameter 7 (an empty list or date counts as long past), no
/// change right, a new row still in entry. None when the change may go on.
[[nodiscard]] std::optional<QString> cashChangeRefusal(const shell::Rights& rights, const RowState& row, int changeDays,
                                                       const QDate& today, bool inserting);
/// The movement kind an account's type (`MUSTERITIPI`) gives a new cash
/// row: "Gelir" from a customer ("ALICI"), "Gider" to a supplier or an
/// expense ("SATICI", "GİDER"); none for other types, which leave it.
[[nodiscard]] std::optional<QString> cashKindOfAccount(const QString& musteritipi);
/// The same for a bank row: "Giriş" or "Çıkış".
[[nodiscard]] std::optional<QString> bankKindOfAccount(const QString& musteritipi);
/// The same in the bank window: no time limit, the bank's locked-row text.
[[nodiscard]] std::optional<QString> bankChangeRefusal(const shell::Rights& rights, const RowState& row,
                                                       bool inserting);

/// The delete command's refusal: no delete right, a locked row without full
/// rights, a row of another source. `lockedText` is the window's locked-row message.
[[nodiscard]] std::optional<QString> deleteRefusal(const shell::Rights& rights, const RowState& row,
                                                   const QString& ownKind, const QString& lockedText);

/// Whether a row of this source kind belongs to the window of `ownKind` (empty counts as its own).
[[nodiscard]] bool isOwnSource(const QString& sourceKind, const QString& ownKind);

/// The entry checks of a new cash row, every problem in the window's order.
/// `numberInUse`: the company already holds a cash row with this number
/// (only asked when parameter 5 is "E").
[[nodiscard]] QList<SaveProblem> cashSaveProblems(const CashBookRow& row, const MoneyParameters& parameters,
                                                  bool numberInUse);
/// The checks of an unlocked cash row before it is posted again: its kind and its target currency.
[[nodiscard]] QList<SaveProblem> cashChangeProblems(const CashBookRow& row);
/// A currency exchange ("PARA BOZMA") also needs the currency it buys and an
/// amount of it, or its income row would be empty.
[[nodiscard]] QList<SaveProblem> exchangeProblems(const CashBookRow& row);
/// The same for a bank row of the kind "PARA BOZMA": the counter account
/// takes the second amount in the target currency, so both are needed.
[[nodiscard]] QList<SaveProblem> exchangeProblems(const BankBookRow& row);
/// A USD or EURO cash or bank row takes its day's rate (shell::DayRate) into
/// its currency's rate column; without one it is refused (MoneyRefusal, at
/// that rate box), never stored at 1. Every other rate not given (both for
/// a TL row) takes the day's from the rate table where it has one, so the
/// row's USD and EURO values are those of its day.
void takeDayRate(Database& db, Transaction& tr, const QString& currency, const QDateTime& day,
                 std::optional<double>& usdkuru, std::optional<double>& eurokuru);
/// A cash or bank row another document writes as it stands (a settled plan
/// instalment): its day's rate taken as takeDayRate does (refused without
/// one), and its TL, USD and EURO values at its rates; a value whose rate is
/// not known stays empty, never taken at 1.
void valueAtDayRate(Database& db, Transaction& tr, CashBookRow& row);
void valueAtDayRate(Database& db, Transaction& tr, BankBookRow& row);

/// The second amount of a cash row as the rate box computes it when it is
/// left: TL into USD or EURO is the amount divided by the rate, USD or EURO
/// into TL the amount times the rate, to the kuruş. None for any other pair
/// or a rate not above 0: the second amount stays as typed.
[[nodiscard]] std::optional<double> exchangedAmount(double amount, const QString& currency,
                                                    const QString& targetCurrency, double rate);

/// The entry checks of a new bank row, every problem in the window's order.
[[nodiscard]] QList<SaveProblem> bankSaveProblems(const BankBookRow& row);
/// The checks of a bank row before it is unlocked: its means and kind.
[[nodiscard]] QList<SaveProblem> bankChangeProblems(const BankBookRow& row);

/// The messages of problems joined into one text, one a line.
[[nodiscard]] QString problemText(const QList<SaveProblem>& problems);

/// An amount as the windows show it: two decimals, a comma, no thousands mark ("1250,50").
[[nodiscard]] QString shownAmount(double value);
/// A date as the windows show it ("dd.MM.yyyy"); empty for none.
[[nodiscard]] QString shownDate(const QDateTime& value);

/// The audit line of a deleted cash row: "KASA SİLME----", then its account
/// title, kind, date, amount and description as the window shows them.
extern const QString kCashDeleteEvent;
[[nodiscard]] QStringList cashAuditFields(const CashBookRow& row);
/// The audit line of a deleted bank row: "BANKA SİLME----", then its account
/// title, kind ("Giriş" or "Çıkış"), date and amount.
extern const QString kBankDeleteEvent;
[[nodiscard]] QStringList bankAuditFields(const BankBookRow& row);
/// Appends a deletion's line to "log.txt" of the context's program folder
/// when that file exists; one that exists but cannot be written throws
/// BookPostingError, so the deletion's unit of work rolls back.
void writeDeletionLine(const MoneyContext& context, const QString& event, const QStringList& fields);

}  // namespace nor::cashbank
