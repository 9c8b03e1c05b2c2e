/*
 * Turns a contract record into account ledger rows, a cash book income row and craftsmen's jobs in
 * the work programme. rows() only calculates, from the record and the switches; post() hands its
 * result to the ledger and the cash book, then books the jobs and completes them for a completed
 * contract, in one unit of work. Both ledgers are addressed by company, document kind and contract
 * key, so a repeated save replaces rows instead of adding to them, and remove() needs just the
 * key. A cash box chosen by the user has to be set before post(), which reads it for the down
 * payment.
 */
#include "contractposting.h"

#include "cashbook.h"
#include "cashboxes.h"
#include "database.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "unitofwork.h"
#include "workorders.h"

namespace nor::contracts {

using columns::RecordValues;

// Ledger and cash rows are found again by this text: a changed value would cut post() and remove()
// off from the rows already stored.
const QString ContractPosting::kDocumentKind = QStringLiteral("SZLSM");
// Written to a job's EVRAKKAYITTURU and searched for by bookJob(), so that a job of another source
// with the same record number is not taken for the contract's.
const QString ContractPosting::kJobKind = QStringLiteral("SÖZLEŞME");

namespace {

const QString kYes = QStringLiteral("E");
const QString kNo = QStringLiteral("H");

// A plain date becomes the start of that day. A null value gives an invalid QDateTime, which the
// fee date fallback in rows() relies on.
QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString text(const RecordValues& r, const char* column)
{
    return r.text(QString::fromLatin1(column));
}

double amount(const RecordValues& r, const char* column)
{
    return r.number(QString::fromLatin1(column));
}

// Blanks count as empty, so a padded code column does not open a ledger row without an account.
bool filled(const RecordValues& r, const char* column)
{
    return !text(r, column).trimmed().isEmpty();
}

// Keeps the order in which accounts were first met; an account with a blank code is dropped, since
// there is nothing to refresh for it.
void addUnique(QList<accounts::AccountRef>& list, const accounts::AccountRef& a)
{
    if (!a.code.trimmed().isEmpty() && !list.contains(a)) list << a;
}

}  // namespace

ContractPosting::ContractPosting(Database& db, Transaction& tr, QString company, accounts::PostingContext context)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_context(std::move(context))
{}

QString ContractPosting::documentNumber(qint64 key)
{
    return accounts::prefixedNumber(accounts::prefix::kContract, key);
}

// Takes the longest prefix that still fits ten characters. Key 123456 gives "Söz 123456", 1234567
// gives "Söz1234567" and 12345678 gives "S12345678".
QString ContractPosting::cashNumber(qint64 key)
{
    // The cash book's number holds ten letters: the prefix shortens for a long key.
    const QString digits = QString::number(key);
    // The order matters: the first prefix that fits wins, so they must run from longest to
    // shortest.
    for (const QString& prefix : {QStringLiteral("Söz "), QStringLiteral("Söz"), QStringLiteral("S")})
        if (prefix.size() + digits.size() <= kCashNumberWidth) return prefix + digits;
    // Reached from ten digits on. The last digits are kept because they are the ones that differ
    // between neighbouring keys.
    return digits.right(kCashNumberWidth);
}

// Joins the labels as they stand, in table order; the separators are part of the labels. With "H"
// in all columns but KATKALORIFERI and SUTESISATI the text is "Katkalorifer -Su Tesisatı ".
QString ContractPosting::workItemText(const RecordValues& contract)
{
    // An empty flag of an older contract counts as ordered, as any value but "H" does.
    static const std::pair<const char*, const char*> items[] = {
        {"KATKALORIFERI", "Katkalorifer -"},       {"DAIREICI", "Daire İçi -"},
        {"TADILAT", "Teknik Tadilat -"},           {"KOMBIMONTAJ", "Kombi Montajı -"},
        {"RADYATORMONTAJI", "Radyatör Montajı -"}, {"SUTESISATI", "Su Tesisatı "},
    };
    QString out;
    for (const auto& [column, label] : items)
        if (text(contract, column) != kNo) out += QString::fromUtf8(label);
    return out;
}

// Builds the rows without touching the database, so the result depends on the arguments alone. An
// amount of zero gives no row, and each ledger row carries its amount on one side, borc or alacak,
// with 0 on the other.
ContractPostingRows ContractPosting::rows(const RecordValues& contract, const ContractSwitches& switches)
{
    ContractPostingRows out;
    // The empty result still goes through post(), where it replaces what was posted: turning
    // CHATMA off and saving takes the earlier rows out.
    if (text(contract, "CHATMA") != kYes) return out;
    const QString number = documentNumber(contract.key);
    const QDateTime contractDate = dateOf(contract.values.value(QStringLiteral("SOZLESMETARIHI")));
    const QString customerName = text(contract, "CARIUNVAN");
    const QString sectorKind = accounts::movementKindText(accounts::MovementKind::CHareket);

    // Fills what the rows have in common; code and name are column names of the contract, not
    // values. The down payment changes the movement kind afterwards.
    const auto row = [&](const char* code, const char* name, const QDateTime& date, const QString& description,
                         double borc, double alacak, bool namesCustomer) {
        accounts::PostingRow r;
        r.carikod = text(contract, code);
        r.cariunvan = text(contract, name);
        r.evrakno = number;
        r.islemtarihi = date;
        // The due date stays the contract date even where the row itself is dated on a craftsman's
        // fee date.
        r.vadetarihi = contractDate;
        r.islemturu = sectorKind;
        r.aciklama = description;
        r.borc = borc;
        r.alacak = alacak;
        // Craftsman and salesman rows name the customer here, because cariunvan holds their own
        // name; on the customer's rows it would say the same thing twice.
        r.ozelkod1 = namesCustomer ? customerName : QString();
        r.ozelkod2 = text(contract, "YETKILI");
        r.parabirimi = accounts::currency::kTl;
        return r;
    };
    // A craftsman's rows are dated on his fee date, or on the contract date without one.
    const auto feeDate = [&](const char* column) {
        const QDateTime d = dateOf(contract.values.value(QString::fromLatin1(column)));
        return d.isValid() ? d : contractDate;
    };
    const QString deduction = QStringLiteral("Kesinti Bedeli");

    if (filled(contract, "USTAKODU")) {
        const double fee = amount(contract, "HAKEDIS");
        // The switch governs the fee alone; the deduction below is posted whenever it is not zero.
        if (fee != 0.0 && switches.craftsmanFee == kYes) {
            // The direction turns the side of the row: "PRJ" puts the fee in borc as a charge to
            // the craftsman, any other value puts it in alacak as his earning.
            const bool drawing = switches.feeDirection == QLatin1String("PRJ");
            out.ledger << row("USTAKODU", "YAPANUSTA", feeDate("DOGALGAZHAKEDISTARIHI"),
                              drawing ? QStringLiteral("Proje Çizim Bedeli") : workItemText(contract),
                              drawing ? fee : 0.0, drawing ? 0.0 : fee, true);
        }
        // A deduction is a row of its own rather than a smaller fee. A fee of 1000 with a
        // deduction of 150 gives 1000 in alacak and 150 in borc, which leaves 850 in the
        // craftsman's favour.
        if (const double cut = amount(contract, "DOGALGAZUSTAKESINTISI"); cut != 0.0)
            out.ledger << row("USTAKODU", "YAPANUSTA", feeDate("DOGALGAZHAKEDISTARIHI"), deduction, cut, 0.0, true);
    }
    if (filled(contract, "KOLONUSTAKODU")) {
        if (const double fee = amount(contract, "KOLONHAKEDIS"); fee != 0.0)
            out.ledger << row("KOLONUSTAKODU", "KOLONUSTAADI", feeDate("KOLONHAKEDISTARIHI"),
                              QStringLiteral("Kolon Tesisat Ücreti"), 0.0, fee, true);
        if (const double cut = amount(contract, "KOLONUSTAKESINTISI"); cut != 0.0)
            out.ledger << row("KOLONUSTAKODU", "KOLONUSTAADI", feeDate("KOLONHAKEDISTARIHI"), deduction, cut, 0.0,
                              true);
    }
    if (filled(contract, "EKUSTAKODU")) {
        if (const double fee = amount(contract, "EKUSTAHAKEDISI"); fee != 0.0)
            out.ledger << row("EKUSTAKODU", "EKUSTAADI", feeDate("EKUSTAHAKEDISTARIHI"),
                              text(contract, "EKUSTAISTANIMI"), 0.0, fee, true);
        if (const double cut = amount(contract, "EKUSTAKESINTISI"); cut != 0.0)
            out.ledger << row("EKUSTAKODU", "EKUSTAADI", feeDate("EKUSTAHAKEDISTARIHI"), deduction, cut, 0.0, true);
    }
    // The contract price is the price after its discount: the pricing lines
    // take the discount off when they set it, a typed price is typed so.
    if (const double price = amount(contract, "TOPLAMBEDEL"); price != 0.0 && switches.price == kYes)
        out.ledger << row("CARIKOD", "CARIUNVAN", contractDate, QStringLiteral("Sözleşme Bedeli"), price, 0.0, false);
    // The commission needs all three: an amount, the contract's own "E" in PRIMATMADURUMU and a
    // salesman's code to post it to.
    if (const double premium = amount(contract, "SATISCIPRIMI");
        premium != 0.0 && text(contract, "PRIMATMADURUMU") == kYes && filled(contract, "SATISCIKODU"))
        out.ledger << row("SATISCIKODU", "YETKILI", contractDate, QStringLiteral("Sözleşme Primi"), 0.0, premium, true);

    // The down payment is written twice: as income in the cash book and as alacak on the
    // customer's account. With a price of 10000 and 3000 paid down, the customer's account is left
    // owing 7000.
    const double down = amount(contract, "PESINAT");
    if (down != 0.0 && switches.downPayment == kYes) {
        cashbank::CashBookRow cash;
        // The cash row has its own shorter number, while its account row uses documentNumber();
        // the two are tied by the contract key, not by the number.
        cash.evrakno = cashNumber(contract.key);
        cash.carikod = text(contract, "CARIKOD");
        cash.cariunvan = customerName;
        cash.islemturu = QStringLiteral("Gelir");
        cash.islemtarihi = contractDate;
        cash.tutar = down;
        cash.gelir = down;
        cash.gider = 0.0;
        cash.islemcinsi = accounts::movementKindText(accounts::MovementKind::Nakit);
        cash.aciklama = QStringLiteral("Sözleşme Peşinatı");
        cash.parabirimi = accounts::currency::kTl;
        cash.dovizkuru = 1.0;
        cash.kilit = accounts::lock::kOpen;
        // The box is still unset here, as finding one needs the database; post() fills it in.
        out.cash = cash;
        accounts::PostingRow r =
            row("CARIKOD", "CARIUNVAN", contractDate, QStringLiteral("Sözleşme Peşinatı"), 0.0, down, false);
        r.islemturu = accounts::movementKindText(accounts::MovementKind::Nakit);
        out.ledger << r;
    }
    return out;
}

// Books one craftsman's job for one kind of work. The column names tell it where the contract
// keeps his code, name, dates and fee, so the same steps serve both works.
void ContractPosting::bookJob(const RecordValues& contract, const char* codeColumn, const char* nameColumn,
                              const QString& job, const char* startColumn, const char* endColumn, const char* feeColumn,
                              const QDateTime& now)
{
    const QString code = text(contract, codeColumn);
    if (code.trimmed().isEmpty() || !filled(contract, nameColumn)) return;
    // One job per work and contract, found by its work: a craftsman doing
    // both works has two, and a later save leaves the craftsman's job as it is.
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select KAYITNO, PERSONELKODU, SONUC from ISPROGRAMI where SIRKETKODU = :company and "
                       "EVRAKKAYITTURU = :kind and EVRAKKAYITNO = :key and ISTURU = :job"));
    q.bind(QStringLiteral("company"), m_company);
    q.bind(QStringLiteral("kind"), kJobKind);
    q.bind(QStringLiteral("key"), static_cast<double>(contract.key));
    q.bind(QStringLiteral("job"), job);
    q.execute();
    // The stored jobs are sorted into three: the same craftsman's job means nothing is to be
    // added, another's waiting job is replaced, and another's job in a different state stays
    // beside the new one.
    bool booked = false;
    QList<qint64> replaced;
    while (q.next()) {
        // Both codes are trimmed before comparing; without that, padding would make the craftsman
        // look new and book him twice.
        if (q.value(1).toString().trimmed() == code.trimmed())
            booked = true;
        else if (q.value(2).toString().trimmed() == translation::WorkOrders::kWaiting)
            replaced << q.value(0).toLongLong();  // another craftsman's job not yet begun: the new one takes it
    }
    // The keys are gathered first and the query closed, so the jobs are not deleted while they are
    // still being read.
    q.close();
    translation::WorkOrders::removeJobs(m_db, m_tr, replaced);
    // Tested after the removal, so another craftsman's waiting job goes even when the present one
    // already has his.
    if (booked) return;
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_company);
    r.set(QStringLiteral("PERSONELKODU"), code);
    r.set(QStringLiteral("PERSONELADI"), text(contract, nameColumn));
    r.set(QStringLiteral("PERSONELTANIMI"), QStringLiteral("USTA"));
    r.set(QStringLiteral("ISTURU"), job);
    r.set(QStringLiteral("CARIKOD"), text(contract, "CARIKOD"));
    r.set(QStringLiteral("CARIUNVAN"), text(contract, "CARIUNVAN"));
    r.set(QStringLiteral("EVRAKNO"), text(contract, "SOZLESMENO"));
    r.set(QStringLiteral("EVRAKTARIHI"), contract.values.value(QStringLiteral("SOZLESMETARIHI")));
    r.set(QStringLiteral("EVRAKKAYITNO"), static_cast<double>(contract.key));
    r.set(QStringLiteral("EVRAKKAYITTURU"), kJobKind);
    r.set(QStringLiteral("ADRES"), text(contract, "ADRES"));
    r.set(QStringLiteral("TEL1"), text(contract, "TEL1"));
    r.set(QStringLiteral("CEPTEL"), text(contract, "CEPTEL"));
    r.set(QStringLiteral("ISLEMTARIHI"), QDateTime(now.date(), QTime(0, 0)));
    // Start and end time both begin as the moment of booking; the planned days come from the
    // contract's own columns below.
    r.set(QStringLiteral("BASLAMASAATI"), now);
    r.set(QStringLiteral("BITISSAATI"), now);
    r.set(QStringLiteral("BASLAMATARIHI"), contract.values.value(QString::fromLatin1(startColumn)));
    r.set(QStringLiteral("BITISTARIHI"), contract.values.value(QString::fromLatin1(endColumn)));
    r.set(QStringLiteral("HAKEDIS"), amount(contract, feeColumn));
    r.set(QStringLiteral("FISNO"), QString::number(contract.key));
    r.set(QStringLiteral("HAKEDISCHATSINMI"), QStringLiteral("H"));
    // The waiting state is what lets a later save replace this job if the craftsman changes.
    r.set(QStringLiteral("SONUC"), translation::WorkOrders::kWaiting);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCISPROGRAMI"));
    translation::WorkOrders::records().insert(m_db, m_tr, key, r);
}

QList<accounts::AccountRef> ContractPosting::post(const RecordValues& contract, const ContractSwitches& switches,
                                                  const QDateTime& now)
{
    // Leaving by an exception skips the commit at the end, so a refused ledger or cash row does
    // not leave half of the posting behind.
    UnitOfWork unit(m_tr);
    const ContractPostingRows r = rows(contract, switches);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    // Every row of the contract, whatever its kind (the down payment's is "Nakit").
    const accounts::DocumentLink link{m_company, kDocumentKind, contract.key, {}};
    QList<accounts::AccountRef> touched;
    // The returned accounts can repeat, for example when a craftsman has both a fee and a
    // deduction, so they are reduced to one entry each.
    for (const accounts::AccountRef& a : ledger.replaceDocument(link, r.ledger)) addUnique(touched, a);
    QList<cashbank::CashBookRow> cash;
    if (r.cash) {
        // Works on a copy, because the box, the user and the change date belong to this save and
        // not to the calculated row.
        cashbank::CashBookRow c = *r.cash;
        // Only into a box the company defined: the one chosen, else the contract's own, else the default one.
        const cashbank::BoxChoice box =
            cashbank::CashBoxes(m_db, m_tr, m_company).resolve(m_box, kDocumentKind, contract.key, c.parabirimi);
        c.kasakodu = box.kasakodu;
        c.kasaadi = box.kasaadi;
        c.kullanici = m_context.kullanici;
        c.degistirmetarihi = QDateTime(m_context.today, QTime(0, 0));
        cash << c;
    }
    // Called with an empty list too: a down payment set back to zero has to take its earlier cash
    // row with it.
    cashbank::CashBook(m_db, m_tr).replaceDocument({m_company, kDocumentKind, contract.key}, cash);

    // Jobs do not depend on CHATMA or on the posting switches; a craftsman named in the contract
    // gets his job even when nothing is posted.
    bookJob(contract, "USTAKODU", "YAPANUSTA", QStringLiteral("DOĞALGAZ"), "ISEBASLAMATARIHI", "ISBITISTARIHI",
            "HAKEDIS", now);
    bookJob(contract, "KOLONUSTAKODU", "KOLONUSTAADI", QStringLiteral("KOLON"), "KOLANBASTARIHI", "KOLANBITTARIHI",
            "KOLONHAKEDIS", now);
    // Looked at after the bookings, so that a job booked in this same save is completed as well.
    const QString state = text(contract, "SONUC");
    // A completed contract completes the craftsmen's jobs booked for it.
    if (state == QLatin1String("TAMAMLANDI") || state == QLatin1String("17 TAMAMLANDI"))
        translation::WorkOrders::completeDocumentJobs(m_db, m_tr, m_company, kJobKind, contract.key);
    unit.commit();
    return touched;
}

// Works from the key alone, so it does not need the contract record or the switches it was posted
// with. Work programme jobs are not touched here.
QList<accounts::AccountRef> ContractPosting::remove(qint64 key)
{
    UnitOfWork unit(m_tr);
    accounts::LedgerPosting ledger(m_db, m_tr, m_context);
    QList<accounts::AccountRef> touched = ledger.removeDocument({m_company, kDocumentKind, key, {}});
    cashbank::CashBook(m_db, m_tr).removeDocument({m_company, kDocumentKind, key});
    unit.commit();
    return touched;
}

}  // namespace nor::contracts
