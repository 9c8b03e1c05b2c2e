/*
 * Copies the account cards of one company to another and can open each copied card with its source
 * balance, one ledger row per currency. previewSql() and previewParams() turn the same filter into
 * a statement and its values; run() reads that selection in full, lets refusal() judge it, and
 * only then writes, inside a single unit of work. Balances come from ledgerSums(), are merged by
 * currency and posted as rows marked with kOpening, the mark by which a later replacing run
 * removes them. A balance that cannot be valued ends the run with nothing copied.
 */
#include "accounttransfer.h"

#include "accountbalance.h"
#include "accountcardcopy.h"
#include "currencyequivalents.h"
#include "database.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "moneycolumns.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDate>
#include <QMap>
#include <QSet>

namespace nor::admin {

using shell::sqlValue;

const QString AccountTransfer::kNoTarget = QStringLiteral("HEDEF ŞİRKET KODU BOŞ OLAMAZ ");
const QString AccountTransfer::kSameCompany = QStringLiteral("AYNI ŞİRKETE DEVİR YAPAMAZSINIZ ");
const QString AccountTransfer::kNothing = QStringLiteral("Transfer Edilecek Cari Kart Yok ");
const QString AccountTransfer::kQuestion = QStringLiteral("Cari Kartları Transfer Etmek İstiyormusunuz ? ");
const QString AccountTransfer::kTargetHasRows = QStringLiteral(
    " Şirketinde Cari Kayıtlar Var. Burdaki Tüm Önceki Kayıtların Silinmesine İşaret Koymuşunuz.Devam Ederseniz bu "
    "şirketteki tüm kayıtlar silinecektir. ");
const QString AccountTransfer::kDone = QStringLiteral("İşlem Tamam");
// Written as document number and movement type of the opening rows, and passed to removeOpenings()
// to find them again. Changing the text would leave rows of earlier transfers unmatched.
const QString AccountTransfer::kOpening = QStringLiteral("DEVİR");
// The whitelist for the sort column. A column name cannot be bound as a parameter and goes into
// the statement as text, so previewSql() accepts only these names.
const QStringList AccountTransfer::kOrderColumns = {
    QStringLiteral("FIRMA_KODU"),   QStringLiteral("CARIKOD"),   QStringLiteral("FIRMA_ADI"),
    QStringLiteral("FIRMA_ADI2"),   QStringLiteral("KAYITTURU"), QStringLiteral("CARIDURUMU"),
    QStringLiteral("KREDITUTARI"),  QStringLiteral("YETKILI1"),  QStringLiteral("YETKILI2"),
    QStringLiteral("YETKILI3"),     QStringLiteral("ILGILI"),    QStringLiteral("TEL_ALAN_KODU"),
    QStringLiteral("TEL1"),         QStringLiteral("TEL2"),      QStringLiteral("TEL3"),
    QStringLiteral("CEP_TEL"),      QStringLiteral("FAX_TEL"),   QStringLiteral("E_MAIL"),
    QStringLiteral("WEB_ADRESI"),   QStringLiteral("ADRES"),     QStringLiteral("POSTA_KODU"),
    QStringLiteral("IL"),           QStringLiteral("ILCE"),      QStringLiteral("ULKE"),
    QStringLiteral("V_NO"),         QStringLiteral("V_DAIRESI"), QStringLiteral("OZELKOD1"),
    QStringLiteral("OZELKOD2"),     QStringLiteral("OZELKOD3"),  QStringLiteral("ISKONTOORANI"),
    QStringLiteral("KAYIT_TARIHI"), QStringLiteral("NOTU"),      QStringLiteral("SIRKETKODU"),
    QStringLiteral("MUSTERITIPI"),  QStringLiteral("BANKA"),     QStringLiteral("HESAPNO")};

namespace {

// A balance the carry-over cannot open: the whole run is given up.
struct CarryRefused {
    QString message;
};

// The filters in their order: the condition and the value's name.
struct Condition {
    // Must end with its single ":name", because parameterName() takes everything after the colon.
    const char* sql;
    QString AccountTransferFilter::*value;
};
// Both preview functions walk this table, so a new filter needs just one more row. Its parameter
// name must differ from the others and from "kaynak", which is bound to the source company.
const Condition kConditions[] = {
    {"CARIKOD >= :kod1", &AccountTransferFilter::codeFrom},
    {"CARIKOD <= :kod2", &AccountTransferFilter::codeTo},
    {"DURUM = :durum", &AccountTransferFilter::balanceState},
    {"IL = :il", &AccountTransferFilter::city},
    {"ILGILI = :ilgili", &AccountTransferFilter::contact},
    {"OZELKOD1 = :ozel1", &AccountTransferFilter::special1},
    {"OZELKOD2 = :ozel2", &AccountTransferFilter::special2},
    {"KAYITTURU = :tur", &AccountTransferFilter::recordKind},
    {"CARIDURUMU = :cdurum", &AccountTransferFilter::state},
    {"HESAPPARABIRIMI = :para", &AccountTransferFilter::currency},
    {"MUSTERITIPI = :mtip", &AccountTransferFilter::customerType},
};

// "CARIKOD >= :kod1" gives "kod1", the name without the colon, as the parameter hash expects it.
QString parameterName(const char* condition)
{
    const QString text = QString::fromLatin1(condition);
    return text.mid(text.indexOf(QLatin1Char(':')) + 1);
}

}  // namespace

AccountTransfer::AccountTransfer(Database& db, Transaction& tr, QString user)
    : m_db(db), m_tr(tr), m_user(std::move(user))
{}

// Returns the first reason that applies, or an empty text when the transfer may go on: no cards,
// then no target, then the same company. Codes are compared trimmed, so "01 " and "01" count as
// the same company.
QString AccountTransfer::refusal(bool rowsToCopy, const QString& source, const QString& target,
                                 const QString& nothingText)
{
    if (!rowsToCopy) return nothingText;
    if (target.trimmed().isEmpty()) return kNoTarget;
    if (target.trimmed() == source.trimmed()) return kSameCompany;
    return {};
}

// A filter that is empty or only blanks adds no condition. previewParams() makes the same test,
// which keeps placeholders and bound values in step; change both together.
QString AccountTransfer::previewSql(const AccountTransferFilter& filter)
{
    QString sql = QStringLiteral("select * from FIRMALAR where SIRKETKODU = :kaynak");
    for (const Condition& c : kConditions)
        if (!(filter.*(c.value)).trimmed().isEmpty()) sql += QStringLiteral(" and ") + QLatin1String(c.sql);
    // An order outside the whitelist is ignored and the rows come unsorted.
    if (kOrderColumns.contains(filter.order)) sql += QStringLiteral(" order by FIRMALAR.") + filter.order;
    return sql;
}

QVariantHash AccountTransfer::previewParams(const AccountTransferFilter& filter)
{
    QVariantHash p{{QStringLiteral("kaynak"), sqlValue(filter.source)}};
    for (const Condition& c : kConditions)
        if (!(filter.*(c.value)).trimmed().isEmpty()) p.insert(parameterName(c.sql), sqlValue(filter.*(c.value)));
    return p;
}

QString AccountTransfer::copiedColumns()
{
    return accounts::AccountCardCopy::copiedColumns();
}

// run() does not call this, so asking the user before a replacing run is up to the caller.
qint64 AccountTransfer::targetAccounts(const QString& target)
{
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from FIRMALAR where SIRKETKODU = :s"),
                         {{QStringLiteral("s"), sqlValue(target)}})
        .toLongLong();
}

// Result: account key, then currency, then figures. The kept totals answer for all accounts in one
// call; without them each account is summed from its rows. An account without rows may be absent,
// which run() reads as no balance.
QHash<QString, QHash<QString, accounts::BalanceFigures>> AccountTransfer::ledgerSums(const QString& source,
                                                                                     const QList<Source>& sources)
{
    QList<accounts::AccountRef> refs;
    for (const Source& s : sources) refs << accounts::AccountRef{source, s.code};
    accounts::AccountBalance balance(m_db, m_tr);
    if (auto kept = balance.keptSums(refs)) return *kept;
    // Before the kept totals are built: each account's rows.
    QHash<QString, QHash<QString, accounts::BalanceFigures>> out;
    for (const accounts::AccountRef& a : refs)
        for (const accounts::BalanceFigures& f : balance.byCurrency(a))
            out[accounts::AccountBalance::keyOf(a)][f.currency] = f;
    return out;
}

// Cards whose code the target already has are skipped and listed in the outcome, not overwritten.
// A refusal is returned in the outcome too, with the counts at zero.
TransferOutcome AccountTransfer::run(const AccountTransferFilter& filter, const AccountTransferOptions& options)
{
    TransferOutcome outcome;
    QList<Source> sources;
    {
        Query q(m_db, m_tr);
        // The cards are read completely into a list before anything is deleted or inserted, so the
        // writes below cannot disturb the selection.
        q.prepare(QStringLiteral("select FIRMA_KODU, CARIKOD, FIRMA_ADI, HESAPPARABIRIMI, BAKIYE from (%1)")
                      .arg(previewSql(filter)));
        q.bindAll(previewParams(filter));
        q.execute();
        while (q.next())
            sources.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toDouble()});
    }
    const QString target = options.target.trimmed();
    outcome.refusal = refusal(!sources.isEmpty(), filter.source, target, kNothing);
    // Leaves before the unit of work begins, so a refused run has not touched the target, even
    // with replaceTarget set.
    if (!outcome.done()) return outcome;

    UnitOfWork unit(m_tr);
    const QVariantHash targetParam{{QStringLiteral("s"), target}};
    if (options.replaceTarget) {
        // The target's cards go, and of its ledger only the opening rows of an earlier transfer.
        accounts::AccountCardCopy(m_db, m_tr).removeCompany(target);
        accounts::LedgerPosting(m_db, m_tr, {m_user, QDate::currentDate()}).removeOpenings(target, kOpening);
    }
    // Read after the removal above, so the cards just deleted do not block their own replacements.
    QSet<QString> existing;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select CARIKOD from FIRMALAR where SIRKETKODU = :s"));
        q.bindAll(targetParam);
        q.execute();
        while (q.next()) existing.insert(q.value(0).toString());
    }
    // Every currency's balance, the card's own one too, comes from the
    // account's rows: a cached card balance may be stale or of another currency.
    QHash<QString, QHash<QString, accounts::BalanceFigures>> ledger;
    if (options.carryBalances) ledger = ledgerSums(filter.source, sources);
    accounts::AccountCardCopy copy(m_db, m_tr);
    accounts::LedgerPosting posting(m_db, m_tr, {m_user, QDate::currentDate()});
    const accounts::DocumentLink opening{target, QStringLiteral("CH"), std::nullopt, {}};
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    QList<accounts::AccountRef> opened;
    try {
        for (const Source& s : sources) {
            if (existing.contains(s.code)) {
                outcome.skipped << s.code;
                continue;
            }
            // Added at once, so a second source card with the same code is skipped as well and the
            // target gets the code once.
            existing.insert(s.code);
            copy.copy(s.key, target, options.carryBalances);
            ++outcome.copied;
            if (!options.carryBalances) continue;
            // An opening row carries a balance on the side its sign says: debit above zero, credit below.
            const auto open = [&](double value, const QString& currency) {
                // Rounded before the zero test, so a remainder such as 0.004 opens no row. A
                // balance of -12.50 gives alacak 12.50 and borc 0.
                const double balance = roundHalfAway(value, 2);
                if (balance == 0.0) return;
                accounts::PostingRow row;
                row.carikod = s.code;
                row.cariunvan = s.title;
                row.evrakno = kOpening;
                row.islemturu = kOpening;
                row.aciklama = QStringLiteral("DEVİR BAKİYE");
                row.islemtarihi = today;
                row.vadetarihi = today;
                row.borc = balance > 0 ? balance : 0.0;
                row.alacak = balance < 0 ? -balance : 0.0;
                row.parabirimi = currency;
                // A USD or EURO balance opens at today's rate; without it the
                // carry-over writes nothing.
                if (const QString refused = accounts::valueAtDayRate(m_db, m_tr, row); !refused.isEmpty())
                    throw CarryRefused{refused};
                // Reached only when the valuation above did not refuse; the throw comes before the
                // row is inserted.
                posting.insertRow(opening, row);
                ++outcome.openingRows;
            };
            // Rows kept without a currency, or in "YTL", are TL rows.
            QMap<QString, double> balances;
            const QHash<QString, accounts::BalanceFigures> sums =
                ledger.value(accounts::AccountBalance::keyOf({filter.source, s.code}));
            // Keys that mean the same currency are added up before posting. 100 without a
            // currency, 50 in "YTL" and -30 in "TL" become a single TL row of 120 instead of three
            // rows.
            for (auto it = sums.cbegin(); it != sums.cend(); ++it)
                balances[MoneyColumns::currencyOf(it.key())] += it.value().bakiye();
            for (auto it = balances.cbegin(); it != balances.cend(); ++it) open(it.value(), it.key());
            // Noted even when no opening row was needed: the target's ledger may still hold other
            // rows of this code, and the card's cached balance has to reflect them.
            opened << accounts::AccountRef{target, s.code};
        }
    } catch (const CarryRefused& refused) {
        // Nothing copied: the unit rolls back as it goes out of scope.
        TransferOutcome none;
        // A fresh outcome is returned because the counts gathered so far describe copies that are
        // being undone.
        none.refusal = refused.message;
        return none;
    }
    // The copied cards' cached balances follow their opening rows.
    if (!opened.isEmpty()) accounts::AccountBalance(m_db, m_tr).refreshAll(opened);
    // Comes after the balance refresh, so cards, opening rows and cached balances become visible
    // together.
    unit.commit();
    return outcome;
}

}  // namespace nor::admin
