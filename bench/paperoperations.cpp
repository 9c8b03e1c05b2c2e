/*
 * Times the save of one customer's cheque and the cash collection of 100 or 1000 cheques, through
 * the program's rules and through hand-written statements. The cheques belong to one account,
 * taken from the thousand-line invoice, and carry the text kMark. The setup steps leave their
 * cheques in m_current or m_keys, and the timed steps take them from there. Afterwards written()
 * reads what was stored and removeMarked() deletes it. Both go by the account and the mark, so one
 * run's cheques must be gone before the next run starts, or they would be counted with it.
 */
#include "paperoperations.h"

#include "barekept.h"

#include "benchdocuments.h"

#include "cashposting.h"
#include "database.h"
#include "dberror.h"
#include "decimal.h"
#include "invoicerepository.h"
#include "ledgervocabulary.h"
#include "moneycontext.h"
#include "paperposting.h"
#include "paperrules.h"
#include "portfoliowords.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::bench {
namespace {

// The text of every cheque the runs save; the rows of a run stopped halfway are found by it.
const QString kMark = QStringLiteral("BENCH ÇEK");
// CEKLER.BORCLUSU, the debtor box's width
constexpr int kDebtorWidth = 25;

// Reserves n keys in one step. gen_id returns the generator's value after the step: from 2000 with
// n = 1000 it returns 3000, and the first key is 2001. The caller counts up from there and must
// not use more than n.
qint64 firstKeys(BarePrepared& bare, const char* generator, int n)
{
    BareStatement& s =
        bare.single(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(QLatin1String(generator)).arg(n), {});
    const auto last = static_cast<qint64>(s.number(0));
    s.close();
    return last - n + 1;
}

// Made anew for each posting or rules object, so the date is that of the moment of the call.
cashbank::MoneyContext context(const QString& company)
{
    return {company, QStringLiteral("BENCH"), QDate::currentDate()};
}

}  // namespace

PaperOperations::PaperOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{
    const std::optional<invoicing::InvoiceHeader> big =
        invoicing::InvoiceRepository(m_db, m_tr).header(m_landmarks.company, m_landmarks.bigInvoice);
    // Checked before the first use, since reading an empty optional is undefined. Without this
    // invoice there is no account to put the cheques on.
    require(big.has_value(), QStringLiteral("the thousand-line invoice is missing"));
    m_carikod = big->CARIKOD;
    m_cariunvan = big->CARIUNVAN;
    // Must come last, because the search for leftovers uses the account code set above.
    removeMarked();
}

QList<BenchOperation> PaperOperations::operations()
{
    return {save(), collectAll(100), collectAll(1000)};
}

// Fills in a cheque as a user would enter it. Currency, rates and converted amounts are not set
// here, and the result is not yet stored.
portfolio::Paper PaperOperations::newCheque(int n) const
{
    const QDate today = QDate::currentDate();
    portfolio::Paper p;
    p.type = portfolio::PaperType::Cheque;
    p.sirketkodu = m_landmarks.company;
    p.giriscarikodu = m_carikod;
    p.giriscariunvan = m_cariunvan;
    p.islemtarihi = QDateTime(today, QTime(0, 0));
    // The due date, 60 days ahead. It is one of the fields the duplicate check compares, and the
    // account row takes it as vadetarihi.
    p.tarihi = QDateTime(today.addDays(60), QTime(0, 0));
    // The window puts the account's title into the debtor box, which holds the column's 25 characters.
    p.borclusu = m_cariunvan.left(kDebtorWidth);
    // The amount differs for each n, from 1012.50 for n = 1 to 13500.00 for n = 1000, so the sums
    // in written() depend on which cheques were stored.
    p.vadelitutar = 1000.0 + n * 12.5;
    p.tur = portfolio::words::kMusteri;
    p.odemedurumu = portfolio::words::kPortfoy;
    p.aciklama = kMark;
    p.banka = QStringLiteral("ZİRAAT BANKASI");
    p.sube = QStringLiteral("KADIKÖY");
    p.hesapno = QStringLiteral("12345678");
    // Padded to six digits: n = 1 gives "B000001" and n = 1000 gives "B001000". The number is part
    // of the duplicate check and is what tells the cheques of one set apart there, as their date,
    // account and bank are the same.
    p.cekno = QStringLiteral("B%1").arg(n, 6, 10, QLatin1Char('0'));
    p.cekdurumu = portfolio::words::kYeniCek;
    return p;
}

// Stores cheques 1 to count and leaves their keys in m_keys, in that order, for the timed
// collection.
void PaperOperations::storeCheques(int count)
{
    m_keys.clear();
    // One unit of work and one balance refresh: a thousand commits would make the setup the longest part.
    UnitOfWork unit(m_tr);
    portfolio::PaperPosting posting(m_db, m_tr, context(m_landmarks.company), portfolio::PaperType::Cheque);
    portfolio::PendingBalances pending;
    portfolio::PaperSaveOptions options;
    // The options hold only a pointer, so pending must live until the last save is done.
    options.pending = &pending;
    for (int n = 1; n <= count; ++n) {
        portfolio::Paper p = newCheque(n);
        m_keys << posting.save(p, options).kayitno;
    }
    // Runs after the last save and before the commit, so the cheques and the account's new balance
    // become visible together.
    posting.refreshBalances(pending);
    unit.commit();
}

// Deletes all marked cheques of the account, whichever side or run stored them. With none found it
// only commits an empty unit of work.
void PaperOperations::removeMarked()
{
    QList<qint64> keys;
    {
        // The keys are read to the end and the query is destroyed before the removal starts, so no
        // open cursor runs over rows that are being deleted.
        Query q(m_db, m_tr);
        // The account's cheques through its index, then the mark.
        q.prepare(QStringLiteral(
            "select kayitno from cekler where sirketkodu = :s and giriscarikodu = :c and aciklama = :a"));
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.bind(QStringLiteral("c"), m_carikod);
        q.bind(QStringLiteral("a"), kMark);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    UnitOfWork unit(m_tr);
    portfolio::PaperPosting posting(m_db, m_tr, context(m_landmarks.company), portfolio::PaperType::Cheque);
    // Goes through the posting class and not a plain delete, because a cheque also has account and
    // cash rows and a share in the account's balance.
    for (qint64 key : keys) posting.remove(key);
    unit.commit();
    // The keys now point to deleted rows and must not reach another collection.
    m_keys.clear();
}

// Sums up what a side stored as text, one block per query. Keys are left out, as they differ
// between the sides. It must run before removeMarked().
QString PaperOperations::written()
{
    const QVariantHash k{
        {QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("a"), kMark}, {QStringLiteral("c"), m_carikod}};
    QStringList out;
    const auto row = [&](const QString& sql) { out << rowsText(m_db, m_tr, sql, k); };
    // Every read goes through the account's own index, the cheques by their key.
    const QString marked = QStringLiteral(
        " and exists (select 1 from cekler p where p.kayitno = r.evrakkayitno and p.sirketkodu = :s and "
        "p.aciklama = :a)");
    // Smallest and largest state are both read, so a single cheque left in another state shows up.
    // count(cikistarihi) skips nulls: it is 0 for cheques just saved and 100 once a set of 100 is
    // collected. The amounts of that set add up to 163125.
    row(QStringLiteral(
        "select count(*), sum(vadelitutar), sum(tltutari), min(odemedurumu), max(odemedurumu), "
        "min(cekdurumu), count(cikistarihi), max(borclusu) from cekler where sirketkodu = :s and giriscarikodu = :c "
        "and aciklama = :a"));
    // Keys are unique only within one kind of document, so 'CEK' must be part of the filter as
    // well as the key.
    row(QStringLiteral("select count(*), sum(borc), sum(alacak), min(islemturu), min(evrakdurumu), "
                       "max(evrakdurumu) from cari_hareket r where r.sirketkodu = :s and r.carikod = :c and "
                       "r.evrakcinsi = 'CEK'") +
        marked);
    row(QStringLiteral("select count(*), sum(tutar), sum(gelir), min(islemturu) from kasa r where r.sirketkodu = :s "
                       "and r.carikod = :c and r.evrakturu = 'CEK'") +
        marked);
    row(QStringLiteral("select borc, alacak, bakiye from firmalar where sirketkodu = :s and carikod = :c"));
    return out.join(QLatin1Char('\n'));
}

BenchOperation PaperOperations::save()
{
    BenchOperation op;
    op.name = QStringLiteral("cheque_save");
    op.caption = QStringLiteral("save, a customer's cheque into the portfolio");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "cheque save, bare: the duplicate check (same due date, account, kind, branch, bank, account and cheque "
        "number), the cheque row and its account row inserted, the account's TL balance summed from its rows "
        "and written to the card");
    // The steps keep a pointer to this object, which must therefore outlive the operations.
    op.beforeOurs = [this] { m_current = newCheque(1); };
    // The rules object is built inside the timed step, so its construction counts towards the
    // program's side.
    op.ours = [this] {
        portfolio::PaperRules rules(m_db, m_tr, context(m_landmarks.company), portfolio::PaperType::Cheque,
                                    shell::Rights::full());
        m_keys = {rules.save(m_current, false).kayitno};
    };
    op.afterOurs = [this] {
        m_oursResult = written();
        removeMarked();
    };
    op.beforeBare = [this] {
        m_current = newCheque(1);
        // The bare insert also needs fields that newCheque() leaves unset, so the cheque is
        // completed here, outside the timed step.
        portfolio::PaperPosting::complete(m_current, QStringLiteral("BENCH"), QDate::currentDate());
    };
    op.bare = [this] {
        const portfolio::Paper& p = m_current;
        // Compares eight fields, and only a cheque equal in all of them counts as a duplicate. One
        // left over from an earlier run would stop the run here.
        BareStatement& same = m_bare.single(
            QStringLiteral("select count(*) from cekler where sirketkodu = ? and tarihi = ? and giriscarikodu = ? "
                           "and cekturu = ? and sube = ? and banka = ? and hesapno = ? and cekno = ?"),
            {p.sirketkodu, p.tarihi, p.giriscarikodu, p.tur, p.sube, p.banka, p.hesapno, p.cekno});
        require(same.number(0) == 0, QStringLiteral("cheque save: a duplicate"));
        same.close();
        // Taken ahead of the insert because the account row needs it twice: in its document
        // number, "C-" and the key, and in evrakkayitno.
        const qint64 key = firstKeys(m_bare, "autoinccekler", 1);
        // Values are bound by position, so the 26 columns, question marks and values must stay in
        // the same order. Rates that are not set go in as 1.0 and converted amounts as 0.0.
        m_bare.run(QStringLiteral("insert into cekler (kayitno, sirketkodu, giriscarikodu, giriscariunvan, "
                                  "islemtarihi, tarihi, borclusu, vadelitutar, aciklama, cekturu, odemedurumu, "
                                  "parabirimi, banka, sube, hesapno, cekno, cekdurumu, usdkuru, eurokuru, tltutari, "
                                  "dolartutari, eurotutari, kullanici, degistirmetarihi, kilit, kendiciro) values "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {key,
                    p.sirketkodu,
                    p.giriscarikodu,
                    p.giriscariunvan,
                    p.islemtarihi,
                    p.tarihi,
                    p.borclusu,
                    p.vadelitutar,
                    p.aciklama,
                    p.tur,
                    p.odemedurumu,
                    p.parabirimi,
                    p.banka,
                    p.sube,
                    p.hesapno,
                    p.cekno,
                    p.cekdurumu,
                    p.usdkuru.value_or(1.0),
                    p.eurokuru.value_or(1.0),
                    p.tltutari.value_or(0.0),
                    p.dolartutari.value_or(0.0),
                    p.eurotutari.value_or(0.0),
                    p.kullanici,
                    p.degistirmetarihi,
                    p.kilit,
                    p.kendiciro});
        // A customer's cheque is a credit: debit is 0 and credit the amount. For cheque 1 that
        // lowers the account's balance, debit less credit, by 1012.50.
        m_bare.run(QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, "
                                  "cariunvan, islemturu, aciklama, borc, alacak, parabirimi, evrakkayitno, evrakcinsi, "
                                  "vadetarihi, evrakdurumu, kullanici, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?)"),
                   {firstKeys(m_bare, "autoinccarihareket", 1), p.sirketkodu, QStringLiteral("C-%1").arg(key),
                    p.islemtarihi, p.giriscarikodu, p.giriscariunvan, portfolio::words::kChequeMovement, p.aciklama,
                    0.0, p.vadelitutar, p.parabirimi, static_cast<double>(key), portfolio::words::kChequeKind, p.tarihi,
                    p.odemedurumu, p.kullanici, accounts::lock::kOpen});
        // Read after the insert above, so the sums already contain the new row.
        BareStatement& sums =
            m_bare.single(kept::kAccountSums, kept::twice({p.sirketkodu, p.giriscarikodu, accounts::currency::kTl}));
        const double debit = sums.number(0), credit = sums.number(1);
        sums.close();
        m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ? where sirketkodu = ? and "
                                  "carikod = ?"),
                   {debit, credit, debit - credit, p.sirketkodu, p.giriscarikodu});
        // The cheque, its account row and the card are committed together, inside the timed step.
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written();
        removeMarked();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// Makes the operation for a set of the given size. The count is captured by value, because the
// steps run after this call has returned.
BenchOperation PaperOperations::collectAll(int count)
{
    BenchOperation op;
    op.name = QStringLiteral("cheques_collect_%1").arg(count);
    op.caption = QStringLiteral("collect %1 listed cheques in cash").arg(count);
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "collect all, ours: one unit of work (each cheque read, checked, written, its account row and cash row "
        "replaced; each account's balance summed once at the end); bare: each cheque's row and account row "
        "updated and its cash row inserted, the account's balance summed once, one commit");
    op.beforeOurs = [this, count] { storeCheques(count); };
    op.ours = [this, count] {
        portfolio::PaperRules rules(m_db, m_tr, context(m_landmarks.company), portfolio::PaperType::Cheque,
                                    shell::Rights::full());
        const portfolio::BulkOutcome out = rules.collectAll(m_keys, cashbank::BoxChoice{});
        // A collection that stops partway is an error here and not a shorter run, since its time
        // would not stand for count cheques.
        require(out.done == count, QStringLiteral("collect all: %1").arg(out.stoppedBy.value_or(QString())));
    };
    op.afterOurs = [this] {
        m_oursResult = written();
        removeMarked();
    };
    op.beforeBare = [this, count] { storeCheques(count); };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        // One generator step covers the cash rows of the whole set, one row for each key in
        // m_keys.
        qint64 cashKey = firstKeys(m_bare, "autoinckasa", static_cast<int>(m_keys.size()));
        // The box the collections go into: the company's own, looked up once.
        BareStatement& boxes = m_bare.run(
            QStringLiteral("select first 1 kasakodu, kasaadi from kasalar where sirketkodu = ? order by kayitno"), {s});
        // The company needs at least one cash box. With several, the one with the lowest key is
        // taken.
        require(boxes.fetchOne(), QStringLiteral("collect all: no cash box"));
        const QString boxCode = boxes.text(0), boxName = boxes.text(1);
        boxes.close();
        for (qint64 key : m_keys) {
            BareStatement& paper = m_bare.run(
                QStringLiteral("select cekno, vadelitutar, giriscarikodu, giriscariunvan, parabirimi, usdkuru, "
                               "eurokuru, odemedurumu from cekler where sirketkodu = ? and kayitno = ?"),
                {s, key});
            // fetchOne() must come first: the && reads the state only when a row was found. A
            // missing cheque and one that has already left the portfolio both end the run.
            require(paper.fetchOne() && paper.text(7) == portfolio::words::kPortfoy,
                    QStringLiteral("collect all: not in the portfolio"));
            // All fields are copied out before the statement is closed, as the three statements
            // below need them.
            const QString cekno = paper.text(0), carikod = paper.text(2), cariunvan = paper.text(3),
                          currency = paper.text(4);
            const double amount = paper.number(1), usd = paper.number(5), eur = paper.number(6);
            paper.close();
            m_bare.run(QStringLiteral("update cekler set odemedurumu = ?, cikistarihi = ?, kullanici = ?, "
                                      "degistirmetarihi = ? where sirketkodu = ? and kayitno = ?"),
                       {portfolio::words::kTahsil, today, QStringLiteral("BENCH"), today, s, key});
            // Only the state of the account row changes; its debit and credit stay as they were
            // when the cheque was saved.
            m_bare.run(QStringLiteral("update cari_hareket set evrakdurumu = ? where sirketkodu = ? and "
                                      "evrakcinsi = ? and evrakkayitno = ?"),
                       {portfolio::words::kTahsil, s, portfolio::words::kChequeKind, static_cast<double>(key)});
            // The amount is bound three times, as tutar, gelir and tltutari, with gider at 0: a
            // cheque of 1012.50 is cash income of 1012.50. evrakkayitno ties the row to its
            // cheque, which is how written() finds it.
            m_bare.run(QStringLiteral("insert into kasa (kayitno, kasakodu, kasaadi, evrakno, carikod, cariunvan, "
                                      "islemcinsi, islemtarihi, tutar, parabirimi, islemturu, gelir, gider, usdkuru, "
                                      "eurokuru, tltutari, kullanici, degistirmetarihi, sirketkodu, evrakturu, "
                                      "evrakkayitno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?)"),
                       {cashKey++,
                        boxCode,
                        boxName,
                        cekno,
                        carikod,
                        cariunvan,
                        QStringLiteral("Nakit"),
                        today,
                        amount,
                        currency,
                        QStringLiteral("Gelir"),
                        amount,
                        0.0,
                        usd,
                        eur,
                        amount,
                        QStringLiteral("BENCH"),
                        today,
                        s,
                        portfolio::words::kChequeKind,
                        static_cast<double>(key)});
        }
        // One sum after the loop is enough because newCheque() puts every cheque on m_carikod.
        // Cheques of several accounts would need this once for each account.
        BareStatement& sums = m_bare.single(kept::kAccountSums, kept::twice({s, m_carikod, accounts::currency::kTl}));
        const double debit = sums.number(0), credit = sums.number(1);
        sums.close();
        m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ? where sirketkodu = ? and "
                                  "carikod = ?"),
                   {debit, credit, debit - credit, s, m_carikod});
        // The only commit of the step, so the whole set is collected or none of it.
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written();
        removeMarked();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
