/*
 * Translates the quick kind chosen in the cash or bank window into field values on a row, and
 * tells how a cash row of that kind is to be saved. Kinds are recognised by comparing the whole
 * text with the constants in words, so the choice boxes must offer exactly those constants. The
 * functions keep no state and change only the fields a kind names; the caller's other values
 * survive.
 */
#include "quickkinds.h"

#include "cashbankwords.h"

namespace nor::cashbank {
namespace {

// Code and title are always set as a pair, so a preset never leaves the title of an earlier
// account beside a new code.
void setAccount(CashBookRow& row, const QString& code, const QString& title)
{
    row.carikod = code;
    row.cariunvan = title;
}

/// The description of a daily closing or opening: the day's date and the kind.
QString dailyText(const CashBookRow& row, const QString& means)
{
    // The row's own date is used when it has one, today otherwise. The caller should therefore set
    // ISLEMTARIHI before asking for the preset.
    const QDate day = row.islemtarihi.isValid() ? row.islemtarihi.date() : QDate::currentDate();
    return day.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + means;
}

}  // namespace

// A kind that matches no branch leaves the row as it came in, which lets callers pass current
// values and write them back.
void QuickKinds::presetCash(const QString& kind, CashBookRow& row, double cashBalance)
{
    namespace q = words::cashquick;
    if (kind == q::kIncomeFromAccount) {
        row.islemcinsi = words::kNakit;
        row.islemturu = words::kGelir;
    } else if (kind == q::kExpenseToAccount) {
        row.islemcinsi = words::kNakit;
        row.islemturu = words::kGider;
    } else if (kind == q::kExchange) {
        row.islemcinsi = words::kNakit;
        row.islemturu = words::kGider;
        setAccount(row, words::kKasaMarker, words::kKasaMarker);
    } else if (kind == q::kToBank) {
        row.islemcinsi = words::kBanka;
        row.islemturu = words::kGider;
    } else if (kind == q::kDailyClosing) {
        row.islemcinsi = words::kKasaKapama;
        row.islemturu = words::kGider;
        row.parabirimi = QStringLiteral("TL");
        // The closing is an expense of the whole balance: with 1200 in the box the row takes out
        // 1200. The opening below sets no amount.
        row.tutar = cashBalance;
        setAccount(row, words::kDailyBoxCode, words::kKasaMarker);
        row.aciklama = dailyText(row, words::kKasaKapama);
    } else if (kind == q::kDailyOpening) {
        row.islemcinsi = words::kKasaAcma;
        row.islemturu = words::kGelir;
        row.parabirimi = QStringLiteral("TL");
        setAccount(row, words::kDailyBoxCode, words::kKasaMarker);
        row.aciklama = dailyText(row, words::kKasaAcma);
    } else if (kind == q::kExpenseWithoutAccount) {
        row.islemcinsi = words::kNakit;
        row.islemturu = words::kGider;
        row.parabirimi = QStringLiteral("TL");
        setAccount(row, words::kMasraf, words::kMasraflar);
        row.ozelkod1 = words::kMasraf;
    }
}

// Kinds other than the exchange and the transfer are saved as a single row.
QuickKinds::CashSave QuickKinds::cashSave(const QString& kind)
{
    if (kind == words::cashquick::kExchange) return CashSave::Exchange;
    if (kind == words::cashquick::kTransfer) return CashSave::Transfer;
    return CashSave::Single;
}

// The transfer counts here although presetCash gives it no account; the other four kinds get
// theirs from that preset.
bool QuickKinds::cashNamesItsAccount(const QString& kind)
{
    namespace q = words::cashquick;
    return kind == q::kExchange || kind == q::kDailyClosing || kind == q::kDailyOpening ||
           kind == q::kExpenseWithoutAccount || kind == q::kTransfer;
}

// Transfer and exchange get the same means and direction. They part only at saving, where the bank
// window looks at the chosen kind again.
void QuickKinds::presetBank(const QString& kind, BankBookRow& row)
{
    namespace q = words::bankquick;
    if (kind == q::kIncoming) {
        row.islemcinsi = words::kNakit;
        row.islemturu = words::kGiris;
    } else if (kind == q::kOutgoing) {
        row.islemcinsi = words::kNakit;
        row.islemturu = words::kCikis;
    } else if (kind == q::kToCash) {
        row.islemcinsi = words::kKasaya;
        row.islemturu = words::kCikis;
    } else if (kind == q::kTransfer || kind == q::kExchange) {
        row.islemcinsi = words::kBanka;
        row.islemturu = words::kCikis;
    }
}

}  // namespace nor::cashbank
