/*
 * Books a work order into the account ledger and the cash book. rows() works out from the record
 * what is to be booked; post() finds the cash box, clears the earlier rows with removeRows(),
 * writes the new ones and has refresh() recalculate the accounts touched. remove() only clears and
 * recalculates. Both run in a unit of work that is committed last, after the balances. The work
 * order's key ties it together: it links the ledger rows and the cash row, whose own key links the
 * payment's account row.
 */
#include "workorderposting.h"

#include <algorithm>

#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "materiallist.h"
#include "query.h"
#include "unitofwork.h"

namespace nor::translation {

using columns::RecordValues;

const QString WorkOrderPosting::kDocumentKind = QStringLiteral("İSPRG");
const QString WorkOrderPosting::kCashKind = QStringLiteral("KASA");

namespace {

const QString kYesWorkOrderPosting = QStringLiteral("E");

// A plain date becomes midnight of that day; a null value gives an invalid date-time.
QDateTime dateOfWorkOrderPosting(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Leaves out blank codes and accounts already listed, so that refresh() need not calculate the
// same balance twice.
void addUniqueWorkOrderPosting(QList<accounts::AccountRef>& list, const accounts::AccountRef& a)
{
    if (!a.code.trimmed().isEmpty() && !list.contains(a)) list << a;
}

}  // namespace

WorkOrderPosting::WorkOrderPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_context(std::move(context))
{}

// The number is written into the cash row and is part of the search in removeRows(); with another
// prefix, cash rows saved before would no longer be found.
QString WorkOrderPosting::documentNumber(qint64 key)
{
    return accounts::prefixedNumber(accounts::prefix::kWorkOrder, key);
}

WorkOrderPostingRows WorkOrderPosting::rows(const RecordValues& job, const QDate& today, bool materialInvoiced)
{
    WorkOrderPostingRows out;
    // An "E" here means nothing is booked. post() still clears the old rows, so setting it on a
    // job booked earlier takes that booking back.
    if (job.text(QStringLiteral("GARANTIDURUMU")) == kYesWorkOrderPosting) return out;
    const QString number = documentNumber(job.key);
    const QDateTime registered = dateOfWorkOrderPosting(job.values.value(QStringLiteral("ISLEMTARIHI")));
    const QString customer = job.text(QStringLiteral("CARIKOD"));
    const QString staff = job.text(QStringLiteral("PERSONELKODU"));
    const double premium = job.number(QStringLiteral("HAKEDIS"));
    const double total = job.number(QStringLiteral("TOPLAMTUTAR"));

    // Fills what the account rows have in common and leaves the amount open: the caller sets
    // either borc or alacak. The due date equals the registration date.
    const auto base = [&](const QString& code, const QString& title, const QString& kind) {
        accounts::PostingRow r;
        r.carikod = code;
        r.cariunvan = title;
        r.evrakno = number;
        r.islemtarihi = registered;
        r.vadetarihi = registered;
        r.islemturu = kind;
        r.aciklama = job.text(QStringLiteral("ISTURU"));
        r.ozelkod2 = job.text(QStringLiteral("COZUM"));
        r.ekaciklama = job.text(QStringLiteral("DEGERLENDIRME"));
        r.parabirimi = accounts::currency::kTl;
        return r;
    };
    const QString sectorKind = accounts::movementKindText(accounts::MovementKind::CHareket);
    // The technician's premium is a credit on his own account and needs the flag, an amount and an
    // account code. ozelkod1 names the other party: the customer here, the technician in the
    // customer's rows.
    if (job.text(QStringLiteral("HAKEDISCHATSINMI")) == kYesWorkOrderPosting && premium != 0.0 &&
        !staff.trimmed().isEmpty()) {
        accounts::PostingRow r = base(staff, job.text(QStringLiteral("PERSONELADI")), sectorKind);
        r.alacak = premium;
        r.ozelkod1 = job.text(QStringLiteral("CARIUNVAN"));
        out.ledger << r;
    }
    const bool payable = total != 0.0 && !customer.trimmed().isEmpty();
    // The material's invoice carries its charge; a total typed below the
    // material leaves nothing more to charge.
    const double charge =
        materialInvoiced ? std::max(0.0, total - job.number(QStringLiteral("MALZEMEGENELTUTAR"))) : total;
    // With a total of 500 and invoiced material of 200, the customer is charged 300; without the
    // invoice, 500. A total of 150 against 200 of material gives 0, and no row is written.
    if (job.text(QStringLiteral("MUSTERICH")) == kYesWorkOrderPosting && payable && charge != 0.0) {
        accounts::PostingRow r = base(customer, job.text(QStringLiteral("CARIUNVAN")), sectorKind);
        r.borc = charge;
        r.ozelkod1 = job.text(QStringLiteral("PERSONELADI"));
        out.ledger << r;
    }
    // The payment is the whole total, not the reduced charge: in the case of 500 with 200
    // invoiced, 500 is received, against 300 charged here and 200 on the invoice.
    if (job.text(QStringLiteral("MUSTERIODEMEATMA")) == kYesWorkOrderPosting && payable) {
        cashbank::CashBookRow cash;
        cash.parabirimi = accounts::currency::kTl;
        cash.evrakno = number;
        cash.carikod = customer;
        cash.cariunvan = job.text(QStringLiteral("CARIUNVAN"));
        cash.islemcinsi = accounts::movementKindText(accounts::MovementKind::Nakit);
        cash.islemtarihi = QDateTime(today, QTime(0, 0));
        cash.tutar = total;
        cash.aciklama = job.text(QStringLiteral("ISTURU"));
        cash.ozelkod1 = job.text(QStringLiteral("PERSONELADI"));
        cash.islemturu = QStringLiteral("Gelir");
        cash.gider = 0.0;
        cash.gelir = total;
        cash.kilit = accounts::lock::kOpen;
        cash.degistirmetarihi = QDateTime(today, QTime(0, 0));
        out.cash = cash;
        accounts::PostingRow r = base(customer, job.text(QStringLiteral("CARIUNVAN")),
                                      accounts::movementKindText(accounts::MovementKind::Nakit));
        r.alacak = total;
        r.ozelkod1 = job.text(QStringLiteral("PERSONELADI"));
        // cash and cashOpposite are set together; post() relies on this and reads cashOpposite
        // whenever cash is there.
        out.cashOpposite = r;
    }
    return out;
}

// Returns the accounts whose rows were removed. Their balances change even when the new posting no
// longer names them, so the caller must pass them on to refresh().
QList<accounts::AccountRef> WorkOrderPosting::removeRows(qint64 key)
{
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    QList<accounts::AccountRef> touched = ledger.removeDocument(
        {m_company, kDocumentKind, key, accounts::movementKindText(accounts::MovementKind::CHareket)});
    // The cash rows are found by the work order's key and number; the account
    // row of each hangs on the cash row's own key, whatever customer it names
    // now, so a customer changed since the last save leaves nothing behind.
    QList<qint64> cashKeys;
    {
        // The keys are collected first and the query ends with this block, so no row is deleted
        // while the select is still being read.
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select kayitno from kasa where evrakkayitno = :key and sirketkodu = :company and "
                           "evrakno = :number and evrakturu = :kind"));
        q.bind(QStringLiteral("key"), static_cast<double>(key));
        q.bind(QStringLiteral("company"), m_company);
        q.bind(QStringLiteral("number"), documentNumber(key));
        q.bind(QStringLiteral("kind"), kCashKind);
        q.execute();
        while (q.next()) cashKeys << q.value(0).toLongLong();
    }
    for (const qint64 cashKey : cashKeys) {
        // The account row can only be reached through the cash row's key, so it is removed
        // together with the cash row, whose key would otherwise be lost.
        for (const accounts::AccountRef& a : ledger.removeDocument({m_company, kCashKind, cashKey, {}}))
            addUniqueWorkOrderPosting(touched, a);
        cashbank::CashBook(m_db, m_tr).removeRecord(m_company, cashKey);
    }
    return touched;
}

bool WorkOrderPosting::materialInvoiced(qint64 key)
{
    shell::LoginContext company;
    company.aktifsirketkodu = m_company;
    const std::optional<orders::OrderHeader> list = MaterialList(m_db, m_tr, company).header(key);
    // A work order without a material list counts as not invoiced, and rows() then charges the
    // full total.
    return list && list->SONUC.trimmed() == MaterialList::kInvoiced;
}

QList<accounts::CardBalance> WorkOrderPosting::post(const RecordValues& job)
{
    UnitOfWork unit(m_tr);
    WorkOrderPostingRows r = rows(job, m_context.today, materialInvoiced(job.key));
    if (r.cash) {
        // Only into a box the company defined, asked before anything is replaced.
        const cashbank::BoxChoice box =
            cashbank::CashBoxes(m_db, m_tr, m_company).resolve(m_box, kCashKind, job.key, r.cash->parabirimi);
        // rows() takes no part in choosing the box, so its code and name are filled in here,
        // before the row is stored.
        r.cash->kasakodu = box.kasakodu;
        r.cash->kasaadi = box.kasaadi;
    }
    // Must come before the inserts, or the new rows would be removed with the old. If the customer
    // changed from A to B, this gives A and the new rows add B, so both balances are recalculated.
    QList<accounts::AccountRef> touched = removeRows(job.key);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    const accounts::DocumentLink link{m_company, kDocumentKind, job.key,
                                      accounts::movementKindText(accounts::MovementKind::CHareket)};
    for (const accounts::AccountRef& a : ledger.replaceDocument(link, r.ledger)) addUniqueWorkOrderPosting(touched, a);
    if (r.cash) {
        cashbank::CashBookRow cash = *r.cash;
        cash.kullanici = m_context.kullanici;
        // The cash row goes in first because its new key becomes the link of the account row
        // below. Its own link, cash kind and work-order key, is what removeRows() searches for at
        // the next save.
        const qint64 cashKey = cashbank::CashBook(m_db, m_tr).insertRow({m_company, kCashKind, job.key}, cash);
        ledger.insertRow({m_company, kCashKind, cashKey, {}}, *r.cashOpposite);
        addUniqueWorkOrderPosting(touched, {m_company, r.cashOpposite->carikod});
    }
    // Runs after the last row is written, so the balances include the new booking, and before the
    // commit, so rows and balances belong to one unit.
    QList<accounts::CardBalance> balances = refresh(touched);
    unit.commit();
    return balances;
}

QList<accounts::CardBalance> WorkOrderPosting::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    // removeRows() runs first as the argument, so the balances are calculated without the removed
    // rows.
    QList<accounts::CardBalance> balances = refresh(removeRows(key));
    unit.commit();
    return balances;
}

QList<accounts::CardBalance> WorkOrderPosting::refresh(const QList<accounts::AccountRef>& touched)
{
    accounts::AccountBalance balance(m_db, m_tr);
    QList<accounts::CardBalance> out;
    // Gives one balance for each entry, in the order of the list; an empty list gives none.
    for (const accounts::AccountRef& a : touched) out << balance.bakiye_hesabi(accounts::BalanceRequest(a));
    return out;
}

}  // namespace nor::translation
