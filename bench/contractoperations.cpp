/*
 * Benchmarks the saving of a contract whose price comes from 50 order lines, once through
 * ContractBook and once through hand-written statements. Each run goes through the same cycle:
 * prepareLines() draws a new key into m_key and stores the typed lines under it, the save works on
 * that key, written() records the resulting figures as text, and eraseCurrent() removes the
 * contract and its lines. The two recorded texts are handed to the runner, so the sides can be
 * checked for equal results. Since m_key is the state that links these steps, they cannot be
 * reordered or interleaved.
 */
#include "contractoperations.h"

#include "accountbalance.h"
#include "barekept.h"
#include "benchdocuments.h"
#include "contractbook.h"
#include "contractposting.h"
#include "contractpricing.h"
#include "database.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"

namespace nor::bench {
namespace {

using contracts::ContractPricing;

// The number of every contract the runs save, and the code of their lines:
// the rows of a run stopped halfway are found by them.
const QString kNumber = QStringLiteral("BENCHSZ50");
const QString kLineCode = QStringLiteral("BENCHSZ");
// The operation's name, its caption and the contract number spell out 50 as text, so they have to
// be changed along with this count.
constexpr int kLines = 50;
// Used by newContract() and by the bare postings alike, so both sides book the same amounts.
constexpr double kDownPayment = 1000.0;
constexpr double kDiscount = 100.0;

// The first of `n` keys taken from a generator in one step.
qint64 firstKeys(BarePrepared& bare, const char* generator, int n)
{
    // gen_id returns the last key of the block it reserves. With n = 2 and a generator at 700 it
    // gives 702, and the first key is 702 - 2 + 1 = 701.
    BareStatement& s =
        bare.single(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(QLatin1String(generator)).arg(n), {});
    const auto last = static_cast<qint64>(s.number(0));
    s.close();
    return last - n + 1;
}

// The contract window's parameters with pricing on and no automatic line.
QStringList pricingParameters()
{
    // The list counts from 0 and kSwitchRow from 1, hence the subtraction; by the same count,
    // index 18 is row 19. Entries not set here stay empty.
    QStringList p(57);
    p[18] = QStringLiteral("E");
    p[19] = QStringLiteral("H");
    p[ContractPricing::kSwitchRow - 1] = QStringLiteral("E");
    return p;
}

// The columns the line arithmetic fills, in the order the bare update binds them.
const char* const kComputed[] = {"BIRIMFIYATI",      "BURUTTUTAR",  "ISKONTOTUTARI",  "ISKONTOTUTARI2", "NETTUTAR",
                                 "KDVTUTARI",        "TOPLAMTUTAR", "DOVIZLITUTAR",   "KALANMIKTAR",    "TESLIMMIKTARI",
                                 "VADEGUNFARKI",     "VADETARIHI",  "ALIMVADETARIHI", "VADELITUTAR",    "MIKTAR2",
                                 "ALISTOPLAMTUTARI", "KARTUTARI",   "KARORANI"};
// The typed columns the arithmetic reads, in the order the bare select names them.
const char* const kTyped[] = {"MIKTAR",       "TUTAR",        "DOVIZKURU",       "ISKONTOORANI",      "ISKONTOORANI2",
                              "KDVORANI",     "BIRIMCARPANI", "ALISBIRIMFIYATI", "ALISISKONTOOARANI", "ALISDOVIZKURU",
                              "SATISVADEGUN", "ALISVADEGUN",  "GUNVADEORANI"};

}  // namespace

// Works on its own copy of the login context, with the benchmark's company and user put in. Both
// are set before removeLeftovers(), because erasing a contract opens ContractBook with this
// context.
ContractOperations::ContractOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{
    m_ctx.aktifsirketkodu = m_landmarks.company;
    m_ctx.kullanici = QStringLiteral("BENCH");
    removeLeftovers();
}

QList<BenchOperation> ContractOperations::operations()
{
    return {save()};
}

// Clears what an interrupted run has left, in two passes: contracts with the benchmark's number,
// then lines that no contract led to. The second pass is needed because prepareLines() commits its
// lines before a contract exists.
void ContractOperations::removeLeftovers()
{
    QList<qint64> keys;
    {
        // The keys are collected first and the query ends with this block, since eraseCurrent()
        // commits the same transaction while the loop below is still going.
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select kayitno from sozlesme where sirketkodu = :s and sozlesmeno = :n"));
        q.bind(QStringLiteral("s"), m_landmarks.company);
        q.bind(QStringLiteral("n"), kNumber);
        q.execute();
        while (q.next()) keys << q.value(0).toLongLong();
    }
    for (qint64 key : keys) {
        // eraseCurrent() takes its key from the member, not from an argument.
        m_key = key;
        eraseCurrent();
    }
    // The mark and the code prefix together limit this to the benchmark's own lines and keep other
    // order lines of the company out of it.
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from siparishareketi where sirketkodu = :s and ozelalan = :m and stokkodu "
                               "starting with :c"),
                {{QStringLiteral("s"), m_landmarks.company},
                 {QStringLiteral("m"), ContractPricing::kMark},
                 {QStringLiteral("c"), kLineCode}});
    m_tr.commitWrites();
}

// Stores the lines as a user would have typed them, before any contract row exists. The new key
// goes into m_key and ties everything together: newContract(), both saves, written() and
// eraseCurrent() all use it.
void ContractOperations::prepareLines()
{
    m_key = m_db.genId(m_tr, QStringLiteral("AUTOINCSOZLESME"));
    const QDateTime today(m_today, QTime(0, 0));
    for (int i = 0; i < kLines; ++i) {
        columns::RecordValues l;
        const auto put = [&l](const char* column, const QVariant& v) { l.set(QString::fromLatin1(column), v); };
        put("SIRKETKODU", m_landmarks.company);
        put("SIPARISNO", QString::number(m_key));
        // The key is stored twice, as text in the number column and as a double in the key column;
        // the selects and deletes here look it up by the latter.
        put("SIPARISKAYITNO", static_cast<double>(m_key));
        put("SIPARISTARIHI", today);
        put("SIPARISTURU", ContractPricing::kOrderKind);
        put("OZELALAN", ContractPricing::kMark);
        put("SONUC", ContractPricing::kWaiting);
        put("CARIKOD", m_landmarks.heavyAccount);
        put("STOKKODU", kLineCode + QString::number(i + 1));
        put("STOKADI", QStringLiteral("Sözleşme Kalemi %1").arg(i + 1));
        put("BIRIM", QStringLiteral("ADET"));
        // Quantities repeat from 1 to 5, so the line with i = 4 has 5 and the next one starts
        // again at 1.
        put("MIKTAR", static_cast<double>(i % 5 + 1));
        // Prices differ from line to line, from 100.00 up to 100 + 49 × 7.25 = 455.25.
        put("TUTAR", 100.0 + i * 7.25);
        put("PARABIRIMI", QStringLiteral("TL"));
        put("DOVIZKURU", 1.0);
        // Evaluated from left to right as (i % 3) * 5, which gives discounts of 0, 5 and 10 per
        // cent in turn.
        put("ISKONTOORANI", static_cast<double>(i % 3 * 5));
        put("ISKONTOORANI2", 0.0);
        // Lines with an even i get 8 per cent and the others 18, so the totals mix two tax rates.
        put("KDVORANI", i % 2 ? 18.0 : 8.0);
        put("BIRIMCARPANI", 1.0);
        put("ALISBIRIMFIYATI", 60.0 + i);
        put("ALISISKONTOOARANI", 0.0);
        put("ALISDOVIZKURU", 1.0);
        for (const char* zero : {"SATISVADEGUN", "ALISVADEGUN", "GUNVADEORANI", "VADEGUNFARKI", "VADELITUTAR"})
            put(zero, 0.0);
        for (const char* one : {"OZELCARPAN1", "OZELCARPAN2", "OZELCARPAN3"}) put(one, 1.0);
        put("KULLANICI", m_ctx.kullanici);
        ContractPricing::records().insert(m_db, m_tr, m_db.genId(m_tr, QStringLiteral("AUTOINCSIPARISHAREKETI")), l);
    }
    // ContractBook is handed the database but not this transaction, so the lines have to be
    // committed before another transaction can see them.
    m_tr.commitWrites();
}

// The contract as entered, for both saves. It relies on prepareLines() having set m_key, and
// carries no price of its own.
columns::RecordValues ContractOperations::newContract() const
{
    columns::RecordValues r;
    r.key = m_key;
    const auto put = [&r](const char* column, const QVariant& v) { r.set(QString::fromLatin1(column), v); };
    put("SIRKETKODU", m_landmarks.company);
    put("SOZLESMENO", kNumber);
    put("SOZLESMETARIHI", QDateTime(m_today, QTime(0, 0)));
    put("CARIKOD", m_landmarks.heavyAccount);
    put("CARIUNVAN", QStringLiteral("Sözleşme Müşterisi"));
    put("YETKILI", QStringLiteral("Temsilci"));
    put("KOMBI", QStringLiteral("Kombi"));
    put("SONUC", QStringLiteral("01 BEKLEMEDE"));
    put("CHATMA", QStringLiteral("E"));
    put("PESINAT", kDownPayment);
    put("ISKONTOTUTARI", kDiscount);
    // Both totals start at 0 and have to be filled from the lines. The bare save does so with
    // applyTotals(); a total still at 0 after a save means that pricing did not run.
    put("TOPLAMBEDEL", 0.0);
    put("GENELTOPLAM", 0.0);
    return r;
}

// The typed lines read and computed, each written back; the contract stored
// with the figures the lines give; the customer's price and down payment
// posted with the down payment's cash row; the customer's balance summed
// from the kept totals and written to the card and the contract.
void ContractOperations::bareSave()
{
    const QString s = m_landmarks.company;
    const QDateTime today(m_today, QTime(0, 0));
    // The check looks for the fixed contract number, so a contract that an earlier run did not
    // erase stops the run here instead of being counted twice.
    BareStatement& used = m_bare.single(
        QStringLiteral("select count(*) from sozlesme where sozlesmeno = ? and sirketkodu = ?"), {kNumber, s});
    require(used.number(0) == 0, QStringLiteral("contract save: the number is taken"));
    used.close();

    // The key comes first, so the typed columns start at index 1 when the rows are read below.
    // Select and reading loop both follow kTyped, which keeps names and positions in step.
    QString select = QStringLiteral("select kayitno");
    for (const char* c : kTyped) select += QStringLiteral(", ") + QString::fromLatin1(c);
    select += QStringLiteral(" from siparishareketi where sipariskayitno = ? and sirketkodu = ? and ozelalan = ?");
    BareStatement& read = m_bare.run(select, {static_cast<double>(m_key), s, ContractPricing::kMark});
    QList<columns::RecordValues> lines;
    while (read.fetchOne()) {
        columns::RecordValues l;
        l.key = static_cast<qint64>(read.number(0));
        int i = 1;
        for (const char* c : kTyped) l.set(QString::fromLatin1(c), read.number(i++));
        // computeLine() reports a problem as text, so an empty answer means the line was computed.
        // It changes the line in memory; the table is updated after the cursor has been closed.
        require(ContractPricing::computeLine(l, m_today).isEmpty(), QStringLiteral("contract save: a line"));
        lines << l;
    }
    read.close();
    // Takes 23 values: the 18 of kComputed in their order, then two dates and the user, and last
    // the company and key that select the row. The value list in the loop has to keep this order.
    QString update = QStringLiteral("update siparishareketi set ");
    for (const char* c : kComputed) update += QString::fromLatin1(c) + QStringLiteral(" = ?, ");
    // Each line through the (company, key) index.
    update +=
        QStringLiteral("siparistarihi = ?, degistirmetarihi = ?, kullanici = ? where sirketkodu = ? and kayitno = ?");
    for (const columns::RecordValues& l : lines) {
        QVariantList values;
        for (const char* c : kComputed) values << l.values.value(QString::fromLatin1(c));
        values << today << today << m_ctx.kullanici << s << l.key;
        m_bare.run(update, values);
    }

    // The price has to be read after applyTotals(), as newContract() delivers it as 0.
    columns::RecordValues contract = newContract();
    ContractPricing::applyTotals(contract, ContractPricing::totals(lines));
    const double price = contract.number(QStringLiteral("TOPLAMBEDEL"));
    m_bare.run(
        QStringLiteral("insert into sozlesme (kayitno, sirketkodu, sozlesmeno, sozlesmetarihi, carikod, "
                       "cariunvan, yetkili, kombi, sonuc, chatma, pesinat, iskontotutari, geneltoplam, "
                       "toplambedel, sozlesmemaliyeti, sozlesmekartutari, kullanici, degistirmetarihi) values "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {m_key, s, kNumber, today, m_landmarks.heavyAccount, contract.text(QStringLiteral("CARIUNVAN")),
         contract.text(QStringLiteral("YETKILI")), contract.text(QStringLiteral("KOMBI")),
         contract.text(QStringLiteral("SONUC")), QStringLiteral("E"), kDownPayment, kDiscount,
         contract.number(QStringLiteral("GENELTOPLAM")), price, contract.number(QStringLiteral("SOZLESMEMALIYETI")),
         contract.number(QStringLiteral("SOZLESMEKARTUTARI")), m_ctx.kullanici, QDateTime::currentDateTime()});

    const QString number = contracts::ContractPosting::documentNumber(m_key);
    const QString ledger = QStringLiteral(
        "insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, vadetarihi, carikod, cariunvan, "
        "islemturu, aciklama, borc, alacak, ozelkod2, parabirimi, evrakkayitno, evrakcinsi, kullanici, "
        "degistirmetarihi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Reserves two consecutive keys in one step. The first insert takes ledgerKey and moves it on,
    // and the second uses the next one.
    qint64 ledgerKey = firstKeys(m_bare, "autoinccarihareket", 2);
    const QString title = contract.text(QStringLiteral("CARIUNVAN"));
    // The price is a debit of the customer. Together with the credit below, a price of 5000 and
    // the down payment of 1000 raise the balance by 4000.
    m_bare.run(ledger, {ledgerKey++, s, number, today, today, m_landmarks.heavyAccount, title,
                        accounts::movementKindText(accounts::MovementKind::CHareket), QStringLiteral("Sözleşme Bedeli"),
                        price, 0.0, contract.text(QStringLiteral("YETKILI")), accounts::currency::kTl,
                        static_cast<double>(m_key), contracts::ContractPosting::kDocumentKind, m_ctx.kullanici, today});
    m_bare.run(ledger, {ledgerKey, s, number, today, today, m_landmarks.heavyAccount, title,
                        accounts::movementKindText(accounts::MovementKind::Nakit), QStringLiteral("Sözleşme Peşinatı"),
                        0.0, kDownPayment, contract.text(QStringLiteral("YETKILI")), accounts::currency::kTl,
                        static_cast<double>(m_key), contracts::ContractPosting::kDocumentKind, m_ctx.kullanici, today});
    // The money side of the down payment: the same 1000 that the account row credits is entered as
    // income in the cash table, under the same document key and kind.
    m_bare.run(
        QStringLiteral("insert into kasa (kayitno, sirketkodu, kasaadi, evrakno, carikod, cariunvan, islemturu, "
                       "islemtarihi, tutar, islemcinsi, aciklama, evrakkayitno, evrakturu, parabirimi, "
                       "dovizkuru) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {firstKeys(m_bare, "autoinckasa", 1), s, QStringLiteral("KASA"), contracts::ContractPosting::cashNumber(m_key),
         m_landmarks.heavyAccount, title, QStringLiteral("Gelir"), today, kDownPayment,
         accounts::movementKindText(accounts::MovementKind::Nakit), QStringLiteral("Sözleşme Peşinatı"),
         static_cast<double>(m_key), contracts::ContractPosting::kDocumentKind, accounts::currency::kTl, 1.0});

    // Runs after both account rows are in, so the sums include them. The figures are copied out
    // before the statement is closed.
    BareStatement& sums =
        m_bare.single(kept::kAccountSums, kept::twice({s, m_landmarks.heavyAccount, accounts::currency::kTl}));
    const accounts::BalanceFigures figures{accounts::currency::kTl, sums.number(0), sums.number(1),
                                           static_cast<qint64>(sums.number(2))};
    sums.close();
    const QString side = accounts::balanceSideLetter(figures.side());
    // The customer's card and, in the next statement, the contract receive the same balance and
    // side letter. The contract was inserted without them because the balance depends on the
    // account rows posted after it.
    m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ? where sirketkodu = ? "
                              "and carikod = ?"),
               {figures.borc, figures.alacak, figures.bakiye(), side, s, m_landmarks.heavyAccount});
    m_bare.run(QStringLiteral("update sozlesme set bakiye = ?, bakiyedurumu = ? where kayitno = ? and sirketkodu = ?"),
               {figures.bakiye(), side, m_key, s});
    m_tr.commitWrites();
}

// Removes the contract of m_key through ContractBook and then deletes its lines directly. If the
// removal fails, require() stops before the lines are touched, so contract and lines stay
// together. It serves both sides as well as the clearing of leftovers.
void ContractOperations::eraseCurrent()
{
    const shell::RecordOutcome removed = contracts::ContractBook(m_db, m_ctx, shell::Rights::full()).remove(m_key);
    require(removed.done(), QStringLiteral("contract erase: %1").arg(removed.message));
    Query::exec(m_db, m_tr,
                QStringLiteral("delete from siparishareketi where sipariskayitno = :k and sirketkodu = :s and "
                               "ozelalan = :m"),
                {{QStringLiteral("k"), static_cast<double>(m_key)},
                 {QStringLiteral("s"), m_landmarks.company},
                 {QStringLiteral("m"), ContractPricing::kMark}});
    m_tr.commitWrites();
}

// Describes a finished save as text, one part for each of the contract, its lines, its account
// rows, its cash row and the customer's card. It reads figures and counts but no keys, because
// each run draws new ones and the two sides could then not be equal. It has to run before
// eraseCurrent().
QString ContractOperations::written()
{
    // One set of parameters serves all five selects, though none of them uses all four names.
    const QVariantHash k{{QStringLiteral("s"), m_landmarks.company},
                         {QStringLiteral("k"), m_key},
                         {QStringLiteral("c"), m_landmarks.heavyAccount},
                         {QStringLiteral("m"), ContractPricing::kMark}};
    QStringList out;
    const auto row = [&](const QString& sql) { out << rowsText(m_db, m_tr, sql, k); };
    row(
        QStringLiteral("select geneltoplam, toplambedel, sozlesmemaliyeti, sozlesmekartutari, bakiye, bakiyedurumu "
                       "from sozlesme where sirketkodu = :s and kayitno = :k"));
    row(
        QStringLiteral("select count(*), sum(toplamtutar), sum(nettutar), sum(kdvtutari), sum(alistoplamtutari), "
                       "sum(kartutari) from siparishareketi where sirketkodu = :s and sipariskayitno = :k and "
                       "ozelalan = :m"));
    // The kind is written out here and in the cash select, while the bare save takes it from
    // ContractPosting::kDocumentKind. The two have to agree, or the bare rows would not be found.
    row(
        QStringLiteral("select count(*), sum(borc), sum(alacak) from cari_hareket where sirketkodu = :s and "
                       "evrakkayitno = :k and evrakcinsi = 'SZLSM'"));
    row(
        QStringLiteral("select count(*), sum(tutar) from kasa where sirketkodu = :s and evrakkayitno = :k and "
                       "evrakturu = 'SZLSM'"));
    // The card's figures cover the whole account, not just this contract, so the sides can match
    // only if the previous run's postings were erased first.
    row(QStringLiteral("select borc, alacak, bakiye, durum from firmalar where sirketkodu = :s and carikod = :c"));
    return out.join(QLatin1Char('\n'));
}

BenchOperation ContractOperations::save()
{
    BenchOperation op;
    op.name = QStringLiteral("contract_save_50");
    op.caption = QStringLiteral("save, contract priced by 50 lines with its postings");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "contract save, bare: the number checked unused, the typed lines read, computed and each updated, the "
        "contract inserted with the figures its lines give, the price and down-payment account rows and the cash "
        "row inserted, the customer's balance summed from the kept totals and written to the card and the contract");
    // New lines under a new key for each run, since the step after the save deletes them.
    op.beforeOurs = [this] { prepareLines(); };
    op.ours = [this] {
        // The parameters have to be given to the book before save(), as they switch on the pricing
        // by lines.
        contracts::ContractBook book(m_db, m_ctx, shell::Rights::full());
        book.setPricing(pricingParameters());
        const shell::RecordOutcome saved = book.save(newContract(), true, contracts::ContractSwitches{});
        require(saved.done(), QStringLiteral("contract save: %1").arg(saved.message));
    };
    // The result is kept as text first, because nothing of the contract is left to read after the
    // erase.
    op.afterOurs = [this] {
        m_oursResult = written();
        eraseCurrent();
    };
    op.beforeBare = [this] { prepareLines(); };
    op.bare = [this] { bareSave(); };
    op.afterBare = [this] {
        m_bareResult = written();
        eraseCurrent();
    };
    // These return the texts of the latest run of each side, and are empty until that side has run
    // once.
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
