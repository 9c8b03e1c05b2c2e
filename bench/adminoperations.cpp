#include "adminoperations.h"

#include "accounttransfer.h"
#include "barestatement.h"
#include "companyposition.h"
#include "database.h"
#include "dberror.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>

#include <cmath>

namespace nor::bench {
namespace {

// The company the transfer writes into; no generated company has this code.
const QString kTarget = QStringLiteral("DEVIRBNC");

void expect(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected result").arg(QString::fromLatin1(what)));
}

qint64 kurus(double v)
{
    return std::llround(v * 100.0);
}

}  // namespace

AdminOperations::AdminOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks))
{}

QList<BenchOperation> AdminOperations::operations()
{
    return {accountTransfer(), companyPosition()};
}

BenchOperation AdminOperations::accountTransfer()
{
    BenchOperation op;
    op.name = QStringLiteral("account_transfer");
    op.caption = QStringLiteral("transfer of the busy company's account cards with opening rows into a new company");
    op.goalRatio = 2.0;
    const QString company = m_landmarks.company;
    // Each run starts with an empty target and leaves it empty.
    const auto clear = [this] {
        const QVariantHash target{{QStringLiteral("s"), kTarget}};
        Query::exec(m_db, m_tr, QStringLiteral("delete from CARI_HAREKET where SIRKETKODU = :s"), target);
        Query::exec(m_db, m_tr, QStringLiteral("delete from FIRMALAR where SIRKETKODU = :s"), target);
        m_tr.commitRetaining();
    };
    op.beforeOurs = clear;
    op.afterOurs = clear;
    op.beforeBare = clear;
    op.afterBare = clear;
    // What a run wrote: cards, opening rows and their balance in kuruş (read before the clean-up).
    auto written = std::make_shared<QString>();
    const auto count = [this, written] {
        const QVariantHash target{{QStringLiteral("s"), kTarget}};
        const qint64 cards =
            Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from FIRMALAR where SIRKETKODU = :s"), target)
                .toLongLong();
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select count(*), sum(BORC), sum(ALACAK) from CARI_HAREKET where SIRKETKODU = :s"));
        q.bindAll(target);
        q.execute();
        q.next();
        *written = QStringLiteral("%1 cards, %2 opening rows, %3/%4 kuruş")
                       .arg(cards)
                       .arg(q.value(0).toLongLong())
                       .arg(kurus(q.value(1).toDouble()))
                       .arg(kurus(q.value(2).toDouble()));
    };
    auto oursWritten = std::make_shared<QString>(), bareWritten = std::make_shared<QString>();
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
    op.ours = [this, company] {
        admin::AccountTransferFilter filter;
        filter.source = company;
        admin::AccountTransferOptions options;
        options.target = kTarget;
        options.carryBalances = true;
        options.replaceTarget = true;
        const admin::TransferOutcome outcome =
            admin::AccountTransfer(m_db, m_tr, QStringLiteral("BENCH")).run(filter, options);
        expect(outcome.done() && outcome.copied > 0, "account_transfer");
    };
    op.bare = [this, company] {
        const QString columns = admin::AccountTransfer::copiedColumns();
        BareStatement cards(m_db, m_tr);
        cards.prepare(QStringLiteral("insert into FIRMALAR (FIRMA_KODU, SIRKETKODU, %1, KDVORANI, VADEGUNSAYISI, "
                                     "KARORANI, BORC, ALACAK, BAKIYE, DURUM) select gen_id(AUTOINCFIRMALAR, 1), ?, %1, "
                                     "coalesce(KDVORANI, 0), coalesce(VADEGUNSAYISI, 0), coalesce(KARORANI, 0), "
                                     "coalesce(BORC, 0), coalesce(ALACAK, 0), coalesce(BAKIYE, 0), DURUM from FIRMALAR "
                                     "where SIRKETKODU = ?")
                          .arg(columns));
        cards.bind(0, kTarget);
        cards.bind(1, company);
        cards.execute();
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        BareStatement opening(m_db, m_tr);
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
        m_tr.commitRetaining();
    };
    return op;
}

BenchOperation AdminOperations::companyPosition()
{
    BenchOperation op;
    op.name = QStringLiteral("company_position");
    op.caption = QStringLiteral("company position of the busy company");
    op.goalRatio = 1.5;
    op.largeLimitMs = 2000;
    const QString company = m_landmarks.company;
    auto oursTotal = std::make_shared<qint64>(0), bareTotal = std::make_shared<qint64>(0);
    op.ours = [this, company, oursTotal] {
        const admin::PositionFigures f =
            admin::CompanyPosition(m_db, m_tr, company).compute(admin::PositionFilter{}, 1.0, 1.0);
        qint64 ledger = 0;
        for (auto it = f.byKind.cbegin(); it != f.byKind.cend(); ++it)
            ledger += kurus(it.value().debit) - kurus(it.value().credit);
        *oursTotal = ledger + kurus(f.cashTl) + kurus(f.bankTl);
    };
    op.bare = [this, company, bareTotal] {
        // The grouped sums, one statement per table, as the position needs them;
        // the compared figure (ledger balance, cash and bank in TL) comes from their rows.
        const char* const statements[] = {
            "select ISLEMTURU, sum(BORC), sum(ALACAK) from CARI_HAREKET where SIRKETKODU = ? and PARABIRIMI = 'TL' "
            "group by ISLEMTURU",
            "select PARABIRIMI, sum(case when ISLEMTURU = 'Gelir' then TUTAR else 0 end) - sum(case when ISLEMTURU = "
            "'Gider' then TUTAR else 0 end) from KASA where SIRKETKODU = ? group by PARABIRIMI",
            "select PARABIRIMI, sum(case when ISLEMTURU = 'Giriş' then TUTAR else 0 end) - sum(case when ISLEMTURU = "
            "'Çıkış' then TUTAR else 0 end) from BANKA where SIRKETKODU = ? group by PARABIRIMI",
            "select ODEMEDURUMU, CEKTURU, CIKISTURU, sum(VADELITUTAR) from CEKLER where SIRKETKODU = ? and PARABIRIMI "
            "= 'TL' group by ODEMEDURUMU, CEKTURU, CIKISTURU",
            "select ODEMEDURUMU, SENETTURU, CIKISTURU, sum(VADELITUTAR) from SENETLER where SIRKETKODU = ? and "
            "PARABIRIMI = 'TL' group by ODEMEDURUMU, SENETTURU, CIKISTURU",
            "select PARABIRIMI, sum(ALISFIYATI1 * KALANSTOKMIKTARI) from STOK where SIRKETKODU = ? and "
            "KALANSTOKMIKTARI > 0 group by PARABIRIMI"};
        qint64 total = 0;
        for (int i = 0; i < 6; ++i) {
            BareStatement s(m_db, m_tr);
            s.prepare(QString::fromUtf8(statements[i]));
            s.bind(0, company);
            s.execute();
            while (s.fetchOne()) {
                if (i == 0) total += kurus(s.number(1)) - kurus(s.number(2));
                if ((i == 1 || i == 2) && s.text(0) == QLatin1String("TL")) total += kurus(s.number(1));
            }
        }
        *bareTotal = total;
    };
    op.oursResult = [oursTotal] { return QString::number(*oursTotal); };
    op.bareResult = [bareTotal] { return QString::number(*bareTotal); };
    return op;
}

}  // namespace nor::bench
