#include "orderprint.h"

#include "dataset.h"
#include "layoutprint.h"
#include "query.h"
#include "sqltext.h"

namespace nor::orders {

OrderPrint::OrderPrint() = default;
OrderPrint::~OrderPrint() = default;

std::unique_ptr<OrderPrint> orderForm(Database& db, Transaction& tr, const QString& company,
                                      const QString& programFolder, const QString& layoutFile, qint64 key)
{
    const QVariantHash byOrder{{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(company)}};
    if (Query::scalar(db, tr, QStringLiteral("select count(*) from siparis where kayitno = :k and sirketkodu = :s"),
                      byOrder)
            .toLongLong() == 0)
        return nullptr;
    auto print = std::make_unique<OrderPrint>();
    print->report.load(shell::layoutPath(programFolder, layoutFile));
    print->report.setTitle(QStringLiteral("NORELSA SIPARIS ") + layoutFile);
    const auto open = [&](const QString& sql, const QVariantHash& params, const QString& alias) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    open(QStringLiteral(
             "select * from siparishareketi where sipariskayitno = :k and sirketkodu = :s order by kayitno + 0"),
         {{QStringLiteral("k"), static_cast<double>(key)}, {QStringLiteral("s"), shell::sqlValue(company)}},
         shell::kListAlias);
    open(QStringLiteral("select * from siparis where kayitno = :k and sirketkodu = :s"), byOrder,
         QStringLiteral("qry_siparis"));
    open(QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t order by kayitno"),
         {{QStringLiteral("k"), key}, {QStringLiteral("t"), QStringLiteral("Sipariş")}},
         QStringLiteral("qry_aciklamalar"));
    return print;
}

}  // namespace nor::orders
