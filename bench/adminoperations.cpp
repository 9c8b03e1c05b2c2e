/*
 * Builds two benchmark operations, each pairing the program's own code with hand-written SQL for
 * the same job. The account transfer writes into a reserved target company that is emptied around
 * the runs, and what was written is read back just before the clean-up. The company position
 * writes nothing: both sides reduce their figures to one text, in the same order and in whole
 * kuruş, so a plain text comparison shows any difference. The lambdas keep their results in shared
 * pointers but reach the database and transaction through this object, which must outlive the
 * operations.
 */
#include "adminoperations.h"

#include "accounttransfer.h"
#include "barestatement.h"
#include "benchdocuments.h"
#include "companyposition.h"
#include "database.h"
#include "dberror.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace nor::bench {
namespace {

// The company the transfer writes into; no generated company has this code.
const QString kTarget = QStringLiteral("DEVIRBNC");

// Turns an unmet condition into a DbError, so a run with a wrong outcome ends with an exception
// instead of passing as a result. The text is read as Latin-1, so keep it to those characters.
void expect(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected result").arg(QString::fromLatin1(what)));
}

// Nearest whole kuruş, halves away from zero, so sums that differ by floating-point residue still
// give equal digits: 1234.5600001 and 1234.56 both become 123456.
qint64 kurus(double v)
{
    return std::llround(v * 100.0);
}

// The position's figures in kuruş: the ledger's kinds (in kind order), then the single figures.
QString figuresDigest(QStringList ledger, const std::vector<double>& figures)
{
    // One side lists the kinds in the order of its map, the other as the database returns its
    // groups. Sorting the finished texts makes the order the same for both.
    ledger.sort();
    // Commas separate the kinds and bars the figures: the kinds "B 5 0" and "A 100 250" with the
    // figures 1.5 and 2 give "A 100 250,B 5 0|150|200". Without kinds the text starts with a bar.
    QStringList out{ledger.join(QLatin1Char(','))};
    for (double f : figures) out << QString::number(kurus(f));
    return out.join(QLatin1Char('|'));
}

}  // namespace

// The database and transaction are kept by reference and used whenever an operation runs, not just
// while it is being built.
AdminOperations::AdminOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks))
{}

QList<BenchOperation> AdminOperations::operations()
{
    return {accountTransfer(), companyPosition()};
}

// Both sides fill the same target company, so their runs cannot overlap: each needs the target
// emptied before it starts, and its own rows counted before they are deleted.
BenchOperation AdminOperations::accountTransfer()
{
    BenchOperation op;
    op.name = QStringLiteral("account_transfer");
    op.caption = QStringLiteral("transfer of the busy company's account cards with opening rows into a new company");
    op.goalRatio = 2.0;
    const QString company = m_landmarks.company;
    // Today's rates, once: a foreign balance is carried at the day's rate, or the transfer is refused.
    op.prepare = [this] { ensureDayRates(m_db, m_tr, QDate::currentDate(), 42.5, 49.8); };
    // Each run starts with an empty target and leaves it empty.
    const auto clear = [this] {
        // Ledger rows and cards are both found by the target's company code alone, so this must
        // stay a code that no real data uses.
        const QVariantHash target{{QStringLiteral("s"), kTarget}};
        Query::exec(m_db, m_tr, QStringLiteral("delete from CARI_HAREKET where SIRKETKODU = :s"), target);
        Query::exec(m_db, m_tr, QStringLiteral("delete from FIRMALAR where SIRKETKODU = :s"), target);
        // Committed here, so the deletes are not left pending for the run that follows to commit
        // as part of its own work.
        m_tr.commitWrites();
    };
    op.beforeOurs = clear;
    op.afterOurs = clear;
    op.beforeBare = clear;
    op.afterBare = clear;
    // What a run wrote: cards, opening rows and their balance in kuruş (read before the clean-up).
    auto written = std::make_shared<QString>();
    // Counts from the tables rather than from what a run reports, so both sides are measured by
    // the same reading. The lambda is copied into the hooks below and therefore captures the
    // shared pointer by value.
    const auto count = [this, written] {
        const QVariantHash target{{QStringLiteral("s"), kTarget}};
        const qint64 cards =
            Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from FIRMALAR where SIRKETKODU = :s"), target)
                .toLongLong();
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select count(*), sum(BORC), sum(ALACAK) from CARI_HAREKET where SIRKETKODU = :s"));
        q.bindAll(target);
        q.execute();
        // A count without grouping returns exactly one row, even for an empty target. The sums are
        // null in that case and read as 0.
        q.next();
        *written = QStringLiteral("%1 cards, %2 opening rows, %3/%4 kuruş")
                       .arg(cards)
                       .arg(q.value(0).toLongLong())
                       .arg(kurus(q.value(1).toDouble()))
                       .arg(kurus(q.value(2).toDouble()));
    };
    // The count writes to one shared text that the next count overwrites, so each side copies it
    // into a text of its own straight away.
    auto oursWritten = std::make_shared<QString>(), bareWritten = std::make_shared<QString>();
    // The order matters: counting after the clean-up would report zero cards and zero opening rows
    // for either side.
    op.afterOurs = [clear, count, written, oursWritten] {
        count();
        *oursWritten = *written;
        clear();
    };
    op.afterBare = [clear, count, written, bareWritten] {
        count();
        *bareWritten = *written;
        clear();
    };
    op.oursResult = [oursWritten] { return *oursWritten; };
    op.bareResult = [bareWritten] { return *bareWritten; };
    // The filter names just the source company and leaves its other fields at their defaults.
    // Balances are carried over, because the bare side writes opening rows as well.
    op.ours = [this, company] {
        admin::AccountTransferFilter filter;
        filter.source = company;
        admin::AccountTransferOptions options;
        options.target = kTarget;
        options.carryBalances = true;
        options.replaceTarget = true;
        const admin::TransferOutcome outcome =
            admin::AccountTransfer(m_db, m_tr, QStringLiteral("BENCH")).run(filter, options);
        // At least one card must have been copied. A source company without cards would otherwise
        // pass as a very fast transfer.
        expect(outcome.done() && outcome.copied > 0, "account_transfer");
    };
    op.bare = [this, company] {
        // The column list is taken from the program's own transfer, so both sides copy the same
        // columns, also after that list changes.
        const QString columns = admin::AccountTransfer::copiedColumns();
        BareStatement cards(m_db, m_tr);
        // The list is put in twice, once as the insert's columns and once as the select's, which
        // keeps the two in step. The numeric columns are named apart from it because a null in
        // them is stored as 0.
        cards.prepare(QStringLiteral("insert into FIRMALAR (FIRMA_KODU, SIRKETKODU, %1, KDVORANI, VADEGUNSAYISI, "
                                     "KARORANI, BORC, ALACAK, BAKIYE, DURUM) select gen_id(AUTOINCFIRMALAR, 1), ?, %1, "
                                     "coalesce(KDVORANI, 0), coalesce(VADEGUNSAYISI, 0), coalesce(KARORANI, 0), "
                                     "coalesce(BORC, 0), coalesce(ALACAK, 0), coalesce(BAKIYE, 0), DURUM from FIRMALAR "
                                     "where SIRKETKODU = ?")
                          .arg(columns));
        cards.bind(0, kTarget);
        cards.bind(1, company);
        cards.execute();
        // Midnight of the current day serves as transaction date, due date and change date of the
        // opening rows.
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        BareStatement opening(m_db, m_tr);
        // Works from the cards just inserted into the target, so it must run after the statement
        // above. The sign picks the side: a balance of 150 gives BORC 150 and ALACAK 0, while
        // -80.5 gives BORC 0 and ALACAK 80.5. A balance such as 0.004 rounds to zero and gets no
        // row. A blank account currency counts as TL.
        opening.prepare(QStringLiteral(
            "insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, EVRAKNO, ISLEMTURU, ACIKLAMA, "
            "ISLEMTARIHI, VADETARIHI, BORC, ALACAK, PARABIRIMI, EVRAKCINSI, KULLANICI, DEGISTIRMETARIHI, KILIT) "
            "select gen_id(AUTOINCCARIHAREKET, 1), SIRKETKODU, CARIKOD, FIRMA_ADI, 'DEVİR', 'DEVİR', 'DEVİR BAKİYE', "
            "?, ?, case when round(BAKIYE, 2) > 0 then round(BAKIYE, 2) else 0 end, case when round(BAKIYE, 2) < 0 "
            "then -round(BAKIYE, 2) else 0 end, coalesce(nullif(trim(HESAPPARABIRIMI), ''), 'TL'), 'CH', 'BENCH', ?, "
            "'H' from FIRMALAR where SIRKETKODU = ? and round(BAKIYE, 2) <> 0"));
        opening.bind(0, today);
        opening.bind(1, today);
        opening.bind(2, today);
        opening.bind(3, kTarget);
        opening.execute();
        // The account's other currencies, from its ledger's sums, each on a row of its own.
        BareStatement others(m_db, m_tr);
        // The account's own currency is left out, since the statement above has already carried
        // it, and so are ledger rows with a blank currency. An account kept in TL with USD debits
        // of 100 and credits of 30 gets one more row here, with BORC 70 in USD.
        others.prepare(QStringLiteral(
            "insert into CARI_HAREKET (KAYITNO, SIRKETKODU, CARIKOD, CARIUNVAN, EVRAKNO, ISLEMTURU, ACIKLAMA, "
            "ISLEMTARIHI, VADETARIHI, BORC, ALACAK, PARABIRIMI, EVRAKCINSI, KULLANICI, DEGISTIRMETARIHI, KILIT) "
            "select gen_id(AUTOINCCARIHAREKET, 1), f.SIRKETKODU, f.CARIKOD, f.FIRMA_ADI, 'DEVİR', 'DEVİR', "
            "'DEVİR BAKİYE', ?, ?, case when round(h.BAKIYE, 2) > 0 then round(h.BAKIYE, 2) else 0 end, case when "
            "round(h.BAKIYE, 2) < 0 then -round(h.BAKIYE, 2) else 0 end, h.PARABIRIMI, 'CH', 'BENCH', ?, 'H' from "
            "(select CARIKOD, PARABIRIMI, coalesce(sum(BORC), 0) - coalesce(sum(ALACAK), 0) as BAKIYE from "
            "CARI_HAREKET where SIRKETKODU = ? group by CARIKOD, PARABIRIMI) h join FIRMALAR f on f.SIRKETKODU = ? "
            "and f.CARIKOD = h.CARIKOD where trim(h.PARABIRIMI) <> '' and trim(h.PARABIRIMI) <> "
            "coalesce(nullif(trim(f.HESAPPARABIRIMI), ''), 'TL') and round(h.BAKIYE, 2) <> 0"));
        others.bind(0, today);
        others.bind(1, today);
        others.bind(2, today);
        // Two different companies: the ledger summed is the source's, while the cards joined to it
        // are the target's. As the target code is the one written, the new rows belong to the
        // target.
        others.bind(3, company);
        others.bind(4, kTarget);
        others.execute();
        // One commit covers the cards and both kinds of opening rows, so they become visible to
        // others together.
        m_tr.commitWrites();
    };
    return op;
}

// Both sides must produce the same eighteen figures in the same order: three for cash, three for
// the bank, five for cheques, five for notes, then the stock value and the fixed assets. A figure
// added to one side has to be added at the same place on the other.
BenchOperation AdminOperations::companyPosition()
{
    // The day's rates both runs value the foreign stock at (a rate of 1 is none).
    static constexpr double kPositionUsd = 42.5;
    // Being static constants, the two rates can be used inside the lambdas without a capture, even
    // after this method has returned.
    static constexpr double kPositionEuro = 46.25;
    BenchOperation op;
    op.name = QStringLiteral("company_position");
    op.caption = QStringLiteral("company position of the busy company");
    op.goalRatio = 1.5;
    op.largeLimitMs = 2000;
    const QString company = m_landmarks.company;
    auto oursFigures = std::make_shared<QString>(), bareFigures = std::make_shared<QString>();
    op.ours = [this, company, oursFigures] {
        const admin::PositionFigures f =
            admin::CompanyPosition(m_db, m_tr, company).compute(admin::PositionFilter{}, kPositionUsd, kPositionEuro);
        // Each kind becomes its name, debit and credit, the amounts in kuruş. The bare side builds
        // its texts with the same pattern, and the two must stay alike to the last space.
        QStringList ledger;
        for (auto it = f.byKind.cbegin(); it != f.byKind.cend(); ++it)
            ledger
                << QStringLiteral("%1 %2 %3").arg(it.key()).arg(kurus(it.value().debit)).arg(kurus(it.value().credit));
        *oursFigures = figuresDigest(
            ledger, {f.cashTl, f.cashUsd, f.cashEuro, f.bankTl, f.bankUsd, f.bankEuro, f.portfolioCheques,
                     f.bankCheques, f.creditCheques, f.unpaidCheques, f.ownCreditCheques, f.portfolioNotes, f.bankNotes,
                     f.pledgedNotes, f.unpaidNotes, f.ownPledgedNotes, f.stockValue, f.fixedAssets});
    };
    // Prepared once, as the program keeps its statements. The ledger by kind
    // (the kinds are the window's lines), the cash, bank and stock by
    // currency and the papers' five sums, each from its kept totals.
    const auto prepared = std::make_shared<BarePrepared>(m_db, m_tr);
    // The lambda holds a share of the prepared statements, so they live as long as the operation
    // and are reused from one run to the next.
    op.bare = [this, company, bareFigures, prepared] {
        BarePrepared& bare = *prepared;
        const QString tl = QStringLiteral("TL");
        QStringList ledger;
        // The ledger by kind from the kept totals by currency, kind and month.
        BareStatement& kinds = bare.run(
            QStringLiteral("select ISLEMTURU, sum(BORC), sum(ALACAK) from (select ISLEMTURU, BORC, ALACAK, ADET from "
                           "CARI_TUR_AY where SIRKETKODU = ? and PARABIRIMI = ? union all select ISLEMTURU, BORC, "
                           "ALACAK, ADET from CARI_TUR_AY_DELTA where SIRKETKODU = ? and PARABIRIMI = ?) group by 1 "
                           "having sum(ADET) <> 0"),
            {company, tl, company, tl});
        // The totals table and its delta table are joined with union all, because a plain union
        // would merge two equal rows and lose one amount. A kind whose counts cancel out across
        // the two tables is dropped by the having clause.
        while (kinds.fetchOne())
            ledger << QStringLiteral("%1 %2 %3")
                          .arg(kinds.text(0))
                          .arg(kurus(kinds.number(1)))
                          .arg(kurus(kinds.number(2)));
        kinds.close();
        std::vector<double> figures;
        // TL, USD and EURO, one row each.
        const auto byCurrency = [&](const QString& sql, const QVariantList& values) {
            // Starts at zero, so a currency without a row still fills its place and the later
            // figures do not shift.
            std::array<double, 3> sums{};
            BareStatement& s = bare.run(sql, values);
            while (s.fetchOne()) {
                // The code must match exactly. A row in any other currency gets -1 and is skipped.
                const QString currency = s.text(0);
                const int at = currency == QLatin1String("TL")     ? 0
                               : currency == QLatin1String("USD")  ? 1
                               : currency == QLatin1String("EURO") ? 2
                                                                   : -1;
                if (at >= 0) sums.at(static_cast<size_t>(at)) = s.number(1);
            }
            s.close();
            return sums;
        };
        // The table name fills both places, so KASA_TOPLAM also reads KASA_TOPLAM_DELTA. The first
        // kind bound is added and the second subtracted: Gelir 500 and Gider 120 give 380.
        const QString book = QStringLiteral(
            "select PARABIRIMI, sum(case when ISLEMTURU = ? then TUTAR else 0 end) - sum(case when ISLEMTURU = ? "
            "then TUTAR else 0 end) from (select PARABIRIMI, ISLEMTURU, TUTAR from %1 where SIRKETKODU = ? union all "
            "select PARABIRIMI, ISLEMTURU, TUTAR from %1_DELTA where SIRKETKODU = ?) group by PARABIRIMI");
        for (const auto& f : byCurrency(book.arg(QStringLiteral("KASA_TOPLAM")),
                                        {QStringLiteral("Gelir"), QStringLiteral("Gider"), company, company}))
            figures.push_back(f);
        for (const auto& f : byCurrency(book.arg(QStringLiteral("BANKA_TOPLAM")),
                                        {QStringLiteral("Giriş"), QStringLiteral("Çıkış"), company, company}))
            figures.push_back(f);
        const QString portfoy = QStringLiteral("PORTFÖY"), musteri = QStringLiteral("MÜŞTERİ"),
                      banka = QStringLiteral("BANKA"), firma = QStringLiteral("FİRMA");
        // The papers' five sums from their kept sums by currency, kind, state and exit.
        const auto papers = [&](const QString& total, const QString& kind, const QString& out) {
            // The column that holds the paper's kind differs between the two tables, and a column
            // name cannot be a parameter, so it is put into the text. The values follow the order
            // of the question marks: eleven for the five conditions, then company and currency for
            // the totals table and again for its delta. Only papers in TL are summed.
            BareStatement& s = bare.single(
                QStringLiteral(
                    "select sum(case when ODEMEDURUMU = ? and %2 = ? then TUTAR end), sum(case when ODEMEDURUMU = ? "
                    "and %2 = ? then TUTAR end), sum(case when ODEMEDURUMU = ? and CIKISTURU = ? and %2 = ? then TUTAR "
                    "end), sum(case when ODEMEDURUMU = ? and CIKISTURU is null and %2 = ? then TUTAR end), sum(case "
                    "when CIKISTURU = ? and %2 = ? then TUTAR end) from (select %2, ODEMEDURUMU, CIKISTURU, TUTAR from "
                    "%1 where SIRKETKODU = ? and PARABIRIMI = ? union all select %2, ODEMEDURUMU, CIKISTURU, TUTAR "
                    "from %1_DELTA where SIRKETKODU = ? and PARABIRIMI = ?)")
                    .arg(total, kind),
                {portfoy, musteri, banka, musteri, out, out, musteri, firma, firma, out, firma, company, tl, company,
                 tl});
            for (int i = 0; i < 5; ++i) figures.push_back(s.number(i));
            s.close();
        };
        // Cheques come before notes, as in our list. The exit word differs as well: KREDİ for
        // cheques, TEMİNAT for notes.
        papers(QStringLiteral("CEK_TOPLAM"), QStringLiteral("CEKTURU"), QStringLiteral("KREDİ"));
        papers(QStringLiteral("SENET_TOPLAM"), QStringLiteral("SENETTURU"), QStringLiteral("TEMİNAT"));
        // The stock's value at the compared run's rates, from its kept value per currency.
        const auto stock = byCurrency(QStringLiteral("select PARABIRIMI, sum(DEGER) from (select PARABIRIMI, DEGER, "
                                                     "ADET from STOK_DEGER where SIRKETKODU = ? union all select "
                                                     "PARABIRIMI, DEGER, ADET from STOK_DEGER_DELTA where SIRKETKODU "
                                                     "= ?) group by PARABIRIMI having sum(ADET) <> 0"),
                                      {company, company});
        // The array is in the order TL, USD, EURO: 1000 TL, 10 USD and 20 EURO give 1000 + 425 +
        // 925 = 2350. Our side is given the same two rates, otherwise this figure could not agree.
        figures.push_back(stock[0] + stock[1] * kPositionUsd + stock[2] * kPositionEuro);
        BareStatement& assets = bare.single(QStringLiteral("select sum(GIRISTUTARI) from DEMIRBAS"), {});
        figures.push_back(assets.number(0));
        assets.close();
        *bareFigures = figuresDigest(ledger, figures);
    };
    op.oursResult = [oursFigures] { return *oursFigures; };
    op.bareResult = [bareFigures] { return *bareFigures; };
    return op;
}

}  // namespace nor::bench
