#include "unvoucheredmoney.h"

#include "database.h"
#include "frameparameters.h"
#include "kepttotals.h"
#include "ledgerwords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

#include <QHash>

#include <array>

namespace nor::ledger {
namespace {

/// A kind of money document: its table, which of its rows are the window's
/// own documents (the cash and bank books also hold rows other documents
/// wrote, whose vouchers are those documents': a bank transfer's or
/// exchange's row on the other account carries its writer's key), and its
/// name to the user.
struct MoneyKind {
    const QString& kind;
    const char* table;
    const char* ownRows;
    const char* name;
};

const std::array<MoneyKind, 4>& moneyKinds()
{
    static const std::array<MoneyKind, 4> kinds{{
        {source::kCash, "kasa", " and d.evrakturu = 'KASA'", "Kasa"},
        {source::kBank, "banka", " and d.evrakcinsi = 'BANKA' and d.evrakkayitno is null", "Banka"},
        {source::kCheque, "cekler", "", "Çek"},
        {source::kNote, "senetler", "", "Senet"},
    }};
    return kinds;
}

}  // namespace

UnvoucheredMoney::UnvoucheredMoney(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString())
{}

bool UnvoucheredMoney::hasChart()
{
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from hesapplani where sirketkodu = :s"),
                         {{QStringLiteral("s"), m_company}})
               .toLongLong() > 0;
}

QString UnvoucheredMoney::switchOffNotice(int position)
{
    return QStringLiteral(
               "Bu ekranın kayıtları için muhasebe fişi yazılmıyor: ekran parametresi \"%1\" \"E\" "
               "olmadıkça kayıtlar genel muhasebeye işlenmez.")
        .arg(shell::WindowParameters::parameterName(position, QStringLiteral("Genel Muhasebe")));
}

QList<UnvoucheredDocuments> UnvoucheredMoney::documents()
{
    QHash<QString, qint64> byKind;
    // The count the database keeps per company and kind; until it is built,
    // each kind's rows are looked up in the voucher lines.
    const data::KeptTotal& total = data::KeptTotals::of(QStringLiteral("FISSIZ_EVRAK"));
    const bool kept = data::KeptTotals::read(m_db, m_tr, total, [&] {
        byKind.clear();
        Query q(m_db, m_tr);
        q.prepare(
            data::KeptTotals::figuresSql(total, {QStringLiteral("EVRAKTURU")}, QStringLiteral(" and SIRKETKODU = :s")));
        q.bind(QStringLiteral("s"), m_company);
        q.execute();
        while (q.next()) byKind.insert(q.value(0).toString(), q.value(1).toLongLong());
    });
    QList<UnvoucheredDocuments> out;
    for (const MoneyKind& k : moneyKinds()) {
        if (!kept) {
            // The table and the narrowing come from the fixed list above, never from input.
            const QString sql = QStringLiteral(
                                    "select count(*) from %1 d where d.sirketkodu = :s%2 and not exists (select 1 "
                                    "from gmuhasebe1 g where g.evrakkayitno = d.kayitno and g.sirketkodu = "
                                    "d.sirketkodu and g.evrakturu = :k)")
                                    .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.ownRows));
            byKind.insert(k.kind, Query::scalar(m_db, m_tr, sql,
                                                {{QStringLiteral("s"), m_company}, {QStringLiteral("k"), k.kind}})
                                      .toLongLong());
        }
        const qint64 count = byKind.value(k.kind);
        if (count > 0) out << UnvoucheredDocuments{k.kind, count};
    }
    return out;
}

QString UnvoucheredMoney::summary(const QList<UnvoucheredDocuments>& documents)
{
    QStringList parts;
    for (const UnvoucheredDocuments& d : documents)
        for (const MoneyKind& k : moneyKinds())
            if (k.kind == d.kind) parts << QString::fromUtf8(k.name) + QLatin1Char(' ') + QString::number(d.count);
    if (parts.isEmpty()) return {};
    return QStringLiteral("Muhasebe Fişi Yazılmamış Evraklar: ") + parts.join(QStringLiteral(", "));
}

}  // namespace nor::ledger
