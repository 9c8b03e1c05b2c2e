/*
 * Turns one property record into account-ledger and cash-book rows, replaces what the record
 * posted before and returns the recomputed balances. The static rows() reads just the record and
 * the context, so what will be posted can be worked out without a database. post() gives the cash
 * rows their box and day rate, replaces two sets of ledger rows and then the cash rows, and asks
 * for the balances last. The two ledger sets are found again through different links, so the
 * values rows() writes and the links used by post() and remove() must stay in step.
 */
#include "realestateposting.h"

#include "cashbook.h"
#include "cashboxes.h"
#include "commissionrules.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "moneyrules.h"
#include "unitofwork.h"

namespace nor::realestate {

using columns::RecordValues;

// Part of the link under which the deal rows and the cash rows are found again; with another value
// here, rows already posted under this one would no longer be matched by a save or a removal.
const QString RealEstatePosting::kDealKind = QStringLiteral("EMLAK");
// Differs from kDealKind in letter case alone, yet the two are not interchangeable: this one is
// written into evrakdurumu of the sector rows and repeated in sectorLink().
const QString RealEstatePosting::kSectorState = QStringLiteral("Emlak");

namespace {

const QString kTlEstatePosting = QStringLiteral("TL");

QString textEstatePosting(const RecordValues& r, const QString& column)
{
    // Trimming here means that a field holding only spaces counts as empty in every isEmpty() test
    // on a code, title or currency below.
    return r.text(column).trimmed();
}

QString textEstatePosting(const RecordValues& r, const char* column)
{
    return textEstatePosting(r, QString::fromLatin1(column));
}

double amountEstatePosting(const RecordValues& r, const QString& column)
{
    return r.number(column);
}

double amountEstatePosting(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

bool yesEstatePosting(const RecordValues& r, const char* column)
{
    // Exact match on a capital "E": an empty field, "H" or a small "e" all mean no, so an unset
    // switch posts nothing.
    return textEstatePosting(r, column) == QLatin1String("E");
}

QDateTime dateOfEstatePosting(const RecordValues& r, const char* column)
{
    // A column the record does not hold gives an empty QVariant and so an invalid QDateTime, which
    // callers test with isValid() before falling back to today. A plain date becomes midnight of
    // that day.
    const QVariant v = r.values.value(QString::fromLatin1(column));
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString currencyOr(const RecordValues& r, const char* column)
{
    const QString c = textEstatePosting(r, column);
    return c.isEmpty() ? kTlEstatePosting : c;
}

/// A staff rate as the window shows it: group 1 with two decimals, the others plain.
QString rateText(double rate, int group)
{
    // For groups other than 1 the value keeps up to 15 significant digits without trailing zeros,
    // and the point becomes a comma: 2.5 gives "2,5" and 3.0 gives "3".
    return group == 1 ? displayformat::formatNumber(rate, QStringLiteral("#,###.00"))
                      : QString::number(rate, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

void addUnique(QList<accounts::AccountRef>& list, const accounts::AccountRef& a)
{
    // An account touched by both the sector and the deal rows is kept once, so its balance is
    // asked for once. A reference without a code names no account and is dropped.
    if (!a.code.trimmed().isEmpty() && !list.contains(a)) list << a;
}

accounts::DocumentLink sectorLink(const QString& company, qint64 key)
{
    // The kind is left empty because sector rows carry none. The movement type and the state given
    // here are the same values that rows() puts into islemturu and evrakdurumu; change one side
    // alone and a save would no longer find its earlier rows.
    return {company,   QString(),
            key,       accounts::movementKindText(accounts::MovementKind::CHareket),
            QString(), RealEstatePosting::kSectorState};
}

}  // namespace

// The database and the transaction are held by reference, so both must outlive this object; the
// context is its own copy.
RealEstatePosting::RealEstatePosting(Database& db, Transaction& tr, RealEstatePostingContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

RealEstatePostingRows RealEstatePosting::rows(const RecordValues& r, const RealEstatePostingContext& context)
{
    RealEstatePostingRows out;
    const QString cHareket = accounts::movementKindText(accounts::MovementKind::CHareket);
    const QString nakit = accounts::movementKindText(accounts::MovementKind::Nakit);
    const QDateTime today(context.today, QTime(0, 0));
    const QString buyerTitle = textEstatePosting(r, "ALANCARIUNVAN");
    const QString sellerTitle = textEstatePosting(r, "SATANCARIUNVAN");

    // The office's rows: a row without a date would be refused by the
    // ledger, so an empty seller's date posts them today.
    const QDateTime sellerDate = dateOfEstatePosting(r, "SATANTARIH");
    // Builds the part all sector rows share; each caller then sets the text, the currency and one
    // side, borc for a charge or alacak for a credit. An empty seller's date falls back to today
    // in islemtarihi only, while vadetarihi stays invalid.
    const auto sector = [&](const QString& code, const QString& title, const QString& kind) {
        accounts::PostingRow p;
        p.carikod = code;
        p.cariunvan = title;
        // The bare key, while the deal and cash rows put "E-" before it: record 42 gives "42" here
        // and "E-42" there.
        p.evrakno = QString::number(r.key);
        p.islemtarihi = sellerDate.isValid() ? sellerDate : today;
        p.vadetarihi = sellerDate;
        p.islemturu = cHareket;
        p.evrakdurumu = kSectorState;
        p.ozelkod2 = kind;
        p.dBorc = 0.0;
        p.dAlacak = 0.0;
        p.eBorc = 0.0;
        p.eAlacak = 0.0;
        p.dParabirimi = kTlEstatePosting;
        p.eParabirimi = kTlEstatePosting;
        return p;
    };
    using Rules = CommissionRules;
    // Up to one credit for each staff group with an account code. Only the code is tested, so a
    // group with a zero bonus still gives a row, and a person named in two groups gets two.
    if (yesEstatePosting(r, "PERSONELPRIMISLE"))
        for (int n = 1; n <= Rules::kStaffGroups; ++n) {
            const QString code = textEstatePosting(r, Rules::staffColumn("SATICIPERSONELKODU", n));
            if (code.isEmpty()) continue;
            accounts::PostingRow p =
                sector(code, textEstatePosting(r, Rules::staffColumn("SATICIPERSONELADI", n)), QStringLiteral("SATIS"));
            p.aciklama = buyerTitle + QStringLiteral(" Satış Primi");
            p.alacak = amountEstatePosting(r, Rules::staffColumn("SATICIPERSONELPRIMI", n));
            p.parabirimi = currencyOr(r, "KOMISYONPARABIRIMI");
            p.ekaciklama = sellerTitle;
            p.ozelkod1 = rateText(amountEstatePosting(r, Rules::staffColumn("SATICIPERSONELPRIMORANI", n)), n);
            if (n == 1) {
                p.dParabirimi = QStringLiteral("USD");
                p.eParabirimi = QStringLiteral("EURO");
            }
            out.sector << p;
        }
    if (yesEstatePosting(r, "PERSONELHIZMETPRIMIISLE"))
        for (int n = 1; n <= Rules::kStaffGroups; ++n) {
            // A bonus without a staff member's account has nobody to be credited to.
            const QString code = textEstatePosting(r, Rules::staffColumn("SATICIPERSONELKODU", n));
            if (code.isEmpty()) continue;
            accounts::PostingRow p = sector(code, textEstatePosting(r, Rules::staffColumn("SATICIPERSONELADI", n)),
                                            QStringLiteral("HIZMET"));
            p.aciklama = buyerTitle + QStringLiteral(" Hizmet Primi");
            p.alacak = amountEstatePosting(r, Rules::staffColumn("SATICIPERSONELHIZMETPRIMI", n));
            p.parabirimi = currencyOr(r, "HIZMETPARABIRIMI");
            p.ekaciklama = sellerTitle;
            p.ozelkod1 = rateText(amountEstatePosting(r, Rules::staffColumn("SATICIPERSONELHIZMETPORANI", n)), n);
            out.sector << p;
        }
    const QString buyerCode = textEstatePosting(r, "ALANCARIKODU");
    if (yesEstatePosting(r, "ALICIHIZMETCARIYEISLE") && !buyerCode.isEmpty()) {
        // Spelled with a dotted İ, unlike the "HIZMET" of the staff rows above. The two strings do
        // not compare equal, so the spelling tells the buyer's fee from a staff bonus.
        accounts::PostingRow p = sector(buyerCode, buyerTitle, QStringLiteral("HİZMET"));
        p.aciklama = buyerTitle + QStringLiteral(" Satış Primi");
        p.borc = amountEstatePosting(r, "HIZMETGENELTOPLAM");
        p.parabirimi = currencyOr(r, "HIZMETPARABIRIMI");
        p.ekaciklama = buyerTitle;
        p.ozelkod1 = rateText(amountEstatePosting(r, "SATICIPERSONELPRIMORANI"), 1);
        out.sector << p;
    }
    const QString sellerCode = textEstatePosting(r, "SATANCARIKODU");
    // Unlike the bonuses and the buyer's fee, the commission has no yes/no switch: a seller's code
    // is enough to charge it.
    if (!sellerCode.isEmpty()) {
        accounts::PostingRow p = sector(sellerCode, sellerTitle, QStringLiteral("KOMISYON"));
        p.aciklama = buyerTitle + QStringLiteral(" KOMISYON");
        p.borc = amountEstatePosting(r, "KOMSGENELTOPLAM");
        p.parabirimi = currencyOr(r, "KOMISYONPARABIRIMI");
        p.ekaciklama = buyerTitle;
        out.sector << p;
    }

    // The deal: what the office owes the seller and the buyer owes the
    // office, and the cash paid down on each side.
    const QString number = QStringLiteral("E-") + QString::number(r.key);
    const QString remark = textEstatePosting(r, "ACIKLAMA").isEmpty() ? textEstatePosting(r, "EMLAKADI")
                                                                      : textEstatePosting(r, "ACIKLAMA");
    // Fills what the amount row and the down-payment row of one party have in common, taking that
    // party's own account, date and currency. The caller sets the amount and its side.
    const auto deal = [&](bool seller, const QString& movement) {
        accounts::PostingRow p;
        p.carikod = seller ? sellerCode : buyerCode;
        p.cariunvan = seller ? sellerTitle : buyerTitle;
        const QDateTime day = dateOfEstatePosting(r, seller ? "SATANTARIH" : "ALANTARIH");
        p.islemtarihi = day.isValid() ? day : today;
        p.vadetarihi = day;
        p.parabirimi = currencyOr(r, seller ? "SATANPARABIRIMI" : "ALANPARABIRIMI");
        p.islemturu = movement;
        p.evrakno = number;
        p.aciklama = remark;
        return p;
    };
    const auto cash = [&](bool seller, double value) {
        cashbank::CashBookRow c;
        c.evrakno = number;
        c.islemcinsi = nakit;
        c.aciklama = textEstatePosting(r, "EMLAKADI");
        c.islemturu = seller ? QStringLiteral("Gider") : QStringLiteral("Gelir");
        c.carikod = seller ? sellerCode : buyerCode;
        c.cariunvan = seller ? sellerTitle : buyerTitle;
        c.tutar = value;
        // The value stands in tutar and again in exactly one of gelir and gider, the other being
        // zero: money paid to the seller is an outgoing, money from the buyer an incoming.
        c.gelir = seller ? 0.0 : value;
        c.gider = seller ? value : 0.0;
        const QDateTime day = dateOfEstatePosting(r, seller ? "SATANTARIH" : "ALANTARIH");
        c.islemtarihi = day.isValid() ? day : today;
        c.parabirimi = currencyOr(r, seller ? "SATANPARABIRIMI" : "ALANPARABIRIMI");
        // A starting value that holds for TL; post() passes each cash row through valueAtDayRate()
        // for the other currencies.
        c.dovizkuru = 1.0;
        c.kullanici = context.user;
        c.degistirmetarihi = today;
        c.kilit = QStringLiteral("H");
        return c;
    };
    const double sellerAmount = amountEstatePosting(r, "SATANTUTAR");
    // All conditions must hold: the switch is on, the payment type is not "DEVİR", code and title
    // are both filled and the amount is above zero.
    if (yesEstatePosting(r, "SATANCH") && textEstatePosting(r, "ODEMESEKLI") != QStringLiteral("DEVİR") &&
        !sellerCode.isEmpty() && !sellerTitle.isEmpty() && sellerAmount > 0) {
        accounts::PostingRow p = deal(true, cHareket);
        p.alacak = sellerAmount;
        p.ozelkod2 = textEstatePosting(r, "KAYDIALAN");
        p.evrakdurumu = textEstatePosting(r, "EMLAKDURUMU");
        p.ekaciklama = buyerTitle;
        out.deal << p;
    }
    const double sellerDown = amountEstatePosting(r, "SATANPESINAT");
    if (yesEstatePosting(r, "SATANPESINATATMA") && sellerDown != 0 && !sellerCode.isEmpty()) {
        out.cash << cash(true, sellerDown);
        accounts::PostingRow p = deal(true, nakit);
        // Paying the seller reduces what the office owes. With SATANTUTAR 500000 and SATANPESINAT
        // 100000, the row above credits 500000, this one debits 100000, and the two leave 400000
        // in the seller's favour; the cash row shows the same 100000 as "Gider".
        p.borc = sellerDown;
        p.ozelkod2 = textEstatePosting(r, "SATISIYAPAN");
        out.deal << p;
    }
    const double buyerAmount = amountEstatePosting(r, "ALANTUTAR");
    if (yesEstatePosting(r, "ALANCH") && !buyerCode.isEmpty() && !buyerTitle.isEmpty() && buyerAmount > 0) {
        accounts::PostingRow p = deal(false, cHareket);
        // The buyer's side mirrors the seller's: the price is a debit here, and the down payment
        // further down is a credit together with a "Gelir" cash row.
        p.borc = buyerAmount;
        p.ozelkod1 = textEstatePosting(r, "EMLAKTURU");
        p.ozelkod2 = textEstatePosting(r, "SATISIYAPAN");
        p.evrakdurumu = textEstatePosting(r, "EMLAKDURUMU");
        p.ekaciklama = sellerTitle;
        out.deal << p;
    }
    const double buyerDown = amountEstatePosting(r, "ALANPESINAT");
    if (yesEstatePosting(r, "ALANPESINATATMA") && buyerDown != 0 && !buyerCode.isEmpty()) {
        out.cash << cash(false, buyerDown);
        accounts::PostingRow p = deal(false, nakit);
        p.alacak = buyerDown;
        p.ozelkod2 = textEstatePosting(r, "SATISIYAPAN");
        out.deal << p;
    }
    return out;
}

QList<accounts::AccountRef> RealEstatePosting::removeRows(qint64 key)
{
    // Opens no unit of work and commits nothing; remove() does both around this call. The accounts
    // are collected while deleting, since afterwards no row is left to name them.
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    QList<accounts::AccountRef> touched = ledger.removeDocument(sectorLink(m_context.company, key));
    for (const accounts::AccountRef& a : ledger.removeDocument({m_context.company, kDealKind, key, {}}))
        addUnique(touched, a);
    cashbank::CashBook(m_db, m_tr).removeDocument({m_context.company, kDealKind, key});
    return touched;
}

QList<accounts::CardBalance> RealEstatePosting::post(const RecordValues& record)
{
    UnitOfWork unit(m_tr);
    // Worked out before the ledgers are touched, from the record as passed in.
    RealEstatePostingRows r = rows(record, m_context);
    if (!r.cash.isEmpty()) {
        // Only into a box the company defined, asked before anything is replaced.
        const cashbank::BoxChoice box = cashbank::CashBoxes(m_db, m_tr, m_context.company)
                                            .resolve(m_context.box, kDealKind, record.key, r.cash.first().parabirimi);
        for (cashbank::CashBookRow& c : r.cash) {
            c.kasakodu = box.kasakodu;
            c.kasaadi = box.kasaadi;
            // A USD or EURO down payment carries its day's rate and TL value, or the save is refused.
            cashbank::valueAtDayRate(m_db, m_tr, c);
        }
    }
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    QList<accounts::AccountRef> touched = ledger.replaceDocument(sectorLink(m_context.company, record.key), r.sector);
    for (const accounts::AccountRef& a : ledger.replaceDocument({m_context.company, kDealKind, record.key, {}}, r.deal))
        addUnique(touched, a);
    // Called even when there are no cash rows, so that a down payment switched off since the last
    // save does not keep its old entry in the cash book.
    cashbank::CashBook(m_db, m_tr).replaceDocument({m_context.company, kDealKind, record.key}, r.cash);
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    // Balances come after both ledger replacements; asked for earlier, they would miss part of the
    // new rows.
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    // Reached only when every step above succeeded, since an exception leaves the function before
    // it.
    unit.commit();
    return out;
}

QList<accounts::CardBalance> RealEstatePosting::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    // Works from the key alone, so the record itself need not be readable any more.
    const QList<accounts::AccountRef> touched = removeRows(key);
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    unit.commit();
    return out;
}

}  // namespace nor::realestate
