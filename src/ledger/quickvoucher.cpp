/*
 * Builds the three or five lines of an invoice voucher from one grand total and hands them to
 * VoucherWriter. The order matters: the total and the accounts are checked first, then the amounts
 * are split, then a key is drawn, because the lines' texts contain it. Sales and purchase use the
 * same lines with debit and credit exchanged. The payment pair moves the whole total between the
 * counter-party and the cash or bank account.
 */
#include "quickvoucher.h"

#include "chartaccount.h"
#include "database.h"
#include "decimal.h"
#include "sqltext.h"
#include "transaction.h"
#include "vouchererror.h"
#include "voucherwriter.h"

#include <cmath>

namespace nor::ledger {

const QString QuickVoucher::kTotalCaption = QStringLiteral("Fatura Genel Toplamını Giriniz");
const QString QuickVoucher::kTotalPreset = QStringLiteral("0");

QuickVoucher::QuickVoucher(Database& db, Transaction& tr, QString company, QString kullanici,
                           VoucherEntrySettings settings)
    : m_db(db),
      m_tr(tr),
      m_company(std::move(company)),
      m_kullanici(std::move(kullanici)),
      m_settings(std::move(settings))
{}

QuickAmounts QuickVoucher::amounts(double total, double rate)
{
    QuickAmounts a;
    a.total = roundHalfAway(total, 2);
    a.vat = roundHalfAway(total * rate / (100.0 + rate), 2);
    // The net is what remains after the rounded VAT, taken in whole kuruş so that no rounding gap
    // can open. For 100.00 at 18 the VAT is 1800 / 118 = 15.254, rounded to 15.25, and the net is
    // 10000 - 1525 = 8475 kuruş, or 84.75.
    a.net = fromKurus(toKurus(a.total) - toKurus(a.vat));
    return a;
}

PostedVoucher QuickVoucher::write(const Input& in)
{
    // NaN, infinity and negative totals are refused; zero passes.
    if (!std::isfinite(in.total) || in.total < 0) throw VoucherError({QStringLiteral("Fatura Genel Toplamı Geçersiz")});
    const bool sales = in.kind == Kind::Sales;
    const QString mainAccount = sales ? m_settings.salesAccount : m_settings.purchaseAccount;
    const QString vatAccount = sales ? m_settings.salesVatAccount : m_settings.purchaseVatAccount;
    const QString payAccount = in.payment == Payment::Cash ? m_settings.cashAccount : m_settings.bankAccount;

    // The accounts are checked before anything is written.
    ChartLookup chart(m_db, m_tr);
    QStringList missing;
    QList<QString> codes{in.counterAccount, mainAccount, vatAccount};
    if (in.payment != Payment::None) codes << payAccount;
    const std::optional<ChartAccount> counter = chart.first(m_company, in.counterAccount);
    // All missing codes are gathered into one message, and a blank code is shown as "(boş)". The
    // counter account is among the codes, which is why the counter can be dereferenced further
    // down without a test.
    for (const QString& code : codes)
        if (!chart.first(m_company, code))
            missing << (shell::sqlValue(code).toString().isEmpty() ? QStringLiteral("(boş)") : code);
    if (!missing.isEmpty())
        throw VoucherError(
            {QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: ") + missing.join(QStringLiteral(", "))});

    const QuickAmounts a = amounts(in.total);
    // The typed date counts only when the settings allow old dates and it is valid; otherwise the
    // voucher is dated today.
    const QDate date = m_settings.oldDatesAllowed && in.top.date.isValid() ? in.top.date : QDate::currentDate();
    const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
    const QString name = counter->hesapadi;

    // Keys first: the lines' document numbers and descriptions name them.
    const qint64 firstKey = m_db.genId(m_tr, QStringLiteral("AUTOINCGMUHASEBE1"));
    const QString e = QString::number(firstKey);
    const QString d = day + QLatin1Char(' ') + e + QLatin1Char(' ') + name;

    VoucherDraft draft;
    draft.yevmiyeno = in.top.yevmiyeno;
    auto line = [&](const QString& code, const QString& fisturu, const QString& evrakturu, double borc, double alacak,
                    int sira) {
        VoucherLine l;
        l.hesapkodu = code;
        l.fistarihi = QDateTime(date, QTime(0, 0));
        l.fisturu = fisturu;
        l.evrakturu = evrakturu;
        l.borc = borc;
        l.alacak = alacak;
        l.evraksirano = sira;
        l.aciklama = d;
        l.evrakno = e;
        return l;
    };
    // A sale of 118.00 debits the counter-party 118.00 and credits 100.00 and 18.00; a purchase
    // swaps the sides.
    VoucherLine first =
        line(in.counterAccount, voucherkind::kMahsup, source::kInvoice, sales ? a.total : 0, sales ? 0 : a.total, 1);
    // The key already drawn must become this line's record number, since the document number and
    // description quote it.
    first.kayitno = firstKey;
    draft.lines << first
                << line(mainAccount, voucherkind::kMahsup, source::kInvoice, sales ? 0 : a.net, sales ? a.net : 0, 2)
                << line(vatAccount, voucherkind::kMahsup, source::kInvoice, sales ? 0 : a.vat, sales ? a.vat : 0, 3);
    if (in.payment != Payment::None) {
        const QString fisturu = sales ? voucherkind::kTahsil : voucherkind::kTediye;
        const QString evrakturu = in.payment == Payment::Cash ? source::kCash : source::kBank;
        // The payment reverses the counter-party's side: a sale debits cash or bank here and
        // credits the counter-party in the next line.
        draft.lines << line(payAccount, fisturu, evrakturu, sales ? a.total : 0, sales ? 0 : a.total, 4);
        VoucherLine last = line(in.counterAccount, fisturu, evrakturu, sales ? 0 : a.total, sales ? a.total : 0, 5);
        // The closing line has a key of its own, so its document number and description are
        // rebuilt from that key instead of the shared one.
        last.kayitno = m_db.genId(m_tr, QStringLiteral("AUTOINCGMUHASEBE1"));
        last.evrakno = QString::number(*last.kayitno);
        last.aciklama = day + QLatin1Char(' ') + last.evrakno + QLatin1Char(' ') + name;
        draft.lines << last;
    }
    return VoucherWriter(m_db, m_tr, {m_kullanici}).writeLines(m_company, draft, m_settings.voucherNumberIsJournal);
}

}  // namespace nor::ledger
