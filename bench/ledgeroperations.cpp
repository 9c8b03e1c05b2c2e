#include "ledgeroperations.h"

#include "barestatement.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "kepttotals.h"
#include "ledgercriteria.h"
#include "ledgergenerator.h"
#include "query.h"
#include "transaction.h"
#include "trialbalance.h"
#include "unitofwork.h"
#include "vouchernumbers.h"

#include <QDateTime>

namespace nor::bench {
namespace {

constexpr qint64 kFirstScreen = 200;

std::pair<QString, QVariantList> positional(const QString& sql, const QVariantHash& params)
{
    QStringList names;
    const QString text = Query::parseParameters(sql, names);
    QVariantList values;
    // The parser gives the names as the statement spells them; the hash may differ in case.
    for (const QString& name : names) {
        QVariant v;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) v = it.value();
        values << v;
    }
    return {text, values};
}

void expect(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected result").arg(QString::fromLatin1(what)));
}

}  // namespace

LedgerOperations::LedgerOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(db, tr)
{}

QList<BenchOperation> LedgerOperations::operations()
{
    return {trialBalance(), subsidiaryLedgerFirstScreen(), journalNumber()};
}

BenchOperation LedgerOperations::trialBalance()
{
    BenchOperation op;
    op.name = QStringLiteral("trial_balance");
    op.caption = QStringLiteral("trial balance of the company into GMRAPOR");
    op.goalRatio = 1.2;
    op.largeLimitMs = 2000;
    const QString company = m_landmarks.company;
    // Each run leaves its report; they go before and after the runs.
    const auto clear = [this, company] {
        Query::exec(m_db, m_tr, QStringLiteral("delete from gmrapor where sirketkodu = :s"),
                    {{QStringLiteral("s"), company}});
        m_tr.commitWrites();
    };
    op.beforeOurs = clear;
    op.afterOurs = clear;
    op.beforeBare = clear;
    op.afterBare = clear;
    op.ours = [this, company] {
        const ledger::TrialBalanceResult r =
            ledger::TrialBalance(m_db, m_tr, company).build(ledger::LedgerReports::condition({}, company), {});
        expect(r.rows > 0, "trial_balance");
    };
    op.bare = [this, company] {
        // The sums per account code from the kept monthly totals (base and
        // deltas added up), the chart, and one insert per account (the
        // roll-up to the accounts is left to the client); then the count of
        // money documents without a voucher the report names.
        expect(m_bare.select(QStringLiteral("select HESAPKODU, sum(BORC), sum(ALACAK) from (select HESAPKODU, BORC, "
                                            "ALACAK, ADET from GM_TOPLAM where SIRKETKODU = ? union all select "
                                            "HESAPKODU, BORC, ALACAK, ADET from GM_TOPLAM_DELTA where SIRKETKODU = ?) "
                                            "group by 1 having sum(ADET) <> 0"),
                             {company, company}) > 0,
               "trial_balance");
        const qint64 accounts =
            m_bare.select(QStringLiteral("select muhasebekodu, hesapadi, hesaptipi, ozelkod1, anahesapkodu, "
                                         "muavinhesapkodu from hesapplani where sirketkodu = ? order by muhasebekodu"),
                          {company});
        BareStatement& insert =
            m_bare.get(QStringLiteral("insert into gmrapor (kayitno, hesapkodu, borc, alacak, borcbakiye, "
                                      "alacakbakiye, sirketkodu, raporno) values (gen_id(AUTOINCGMRAPOR, 1), ?, ?, "
                                      "?, ?, ?, ?, ?)"));
        for (qint64 i = 0; i < accounts; ++i) {
            insert.bind(0, QStringLiteral("X"));
            insert.bind(1, 1.0);
            insert.bind(2, 1.0);
            insert.bind(3, 0.0);
            insert.bind(4, 0.0);
            insert.bind(5, company);
            insert.bind(6, 1.0);
            insert.execute();
        }
        m_tr.commitWrites();
        // The money documents without a voucher, per kind, from their kept
        // count: its base rows and the documents the deltas not folded yet name.
        static const QString unvouchered =
            data::KeptTotals::figuresSql(data::KeptTotals::of(QStringLiteral("FISSIZ_EVRAK")),
                                         {QStringLiteral("EVRAKTURU")}, QStringLiteral(" and SIRKETKODU = ?"));
        m_bare.select(unvouchered, QVariantList(unvouchered.count(QLatin1Char('?')), company));
    };
    return op;
}

BenchOperation LedgerOperations::subsidiaryLedgerFirstScreen()
{
    BenchOperation op;
    op.name = QStringLiteral("subsidiary_ledger_first_screen");
    op.caption = QStringLiteral("subsidiary ledger of the heavy account, first screen");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    ledger::LedgerCriteria k;
    k.hesapKodu1 = LedgerGenerator::kHeavyAccount;
    k.hesapKodu2 = LedgerGenerator::kHeavyAccount;
    const ledger::LedgerCondition c = ledger::LedgerReports::condition(k, m_landmarks.company);
    const QString sql = ledger::LedgerReports::listSql(c, QStringLiteral("FISTARIHI"));
    op.ours = [this, sql, c] {
        Dataset list(m_db, m_tr);
        list.setSql(sql);
        list.setParams(c.params);
        list.open();
        expect(list.rowCount() > 0, "subsidiary_ledger_first_screen (ours)");
    };
    const auto [text, values] = positional(sql, c.params);
    op.bare = [this, text, values] {
        expect(m_bare.select(text, values, kFirstScreen) > 0, "subsidiary_ledger_first_screen (bare)");
    };
    return op;
}

BenchOperation LedgerOperations::journalNumber()
{
    BenchOperation op;
    op.name = QStringLiteral("journal_number");
    op.caption = QStringLiteral("next journal number under the lock");
    op.goalRatio = 2.0;
    op.largeLimitMs = 100;
    const QString company = m_landmarks.company;
    op.ours = [this, company] {
        UnitOfWork unit(m_tr);
        m_oursResult = ledger::VoucherNumbers(m_db, m_tr, company).nextJournalNumber();
        // Not committed: the number is not written anywhere.
    };
    op.bare = [this, company] {
        // The least the number needs is the program's own way: the company's
        // lock row written, the number last given read from it, and one step
        // down the descending index over the numbers padded with zeros (past
        // any text that is no number), all in one round trip.
        UnitOfWork unit(m_tr);
        BareStatement& s = m_bare.run(
            QStringLiteral(
                "execute block (s varchar(15) = ?, lo varchar(40) = ?, hi varchar(40) = ?) "
                "returns (highest varchar(20), given double precision) as "
                "begin "
                "  update gmnumarakilidi set kilitsayisi = coalesce(kilitsayisi, 0) + 1 where sirketkodu = :s "
                "  returning sonyevmiyeno into :given; "
                "  if (row_count = 0) then insert into gmnumarakilidi (sirketkodu, kilitsayisi) values (:s, 1); "
                "  for select yevmiyeno from gmuhasebe1 "
                "      where sirketkodu || '|' || lpad(trim(yevmiyeno), 20, '0') between :lo and :hi "
                "      order by sirketkodu || '|' || lpad(trim(yevmiyeno), 20, '0') desc into :highest do "
                "    if (trim(highest) similar to '[0-9]+') then begin suspend; exit; end "
                "  highest = null; "
                "  suspend; "
                "end"),
            {company, company + QStringLiteral("|") + QString(20, QLatin1Char('0')),
             company + QStringLiteral("|") + QString(20, QLatin1Char('9'))});
        expect(s.fetchOne(), "journal_number");
        const qint64 highest = s.isNull(0) ? 0 : s.text(0).trimmed().toLongLong();
        const auto given = static_cast<qint64>(s.number(1));
        s.close();
        m_bareResult = ledger::VoucherNumbers::journalText(qMax(highest, given) + 1);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
