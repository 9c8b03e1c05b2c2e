/*
 * Builds a printable work-order form by loading a layout and attaching to it the rows it reads
 * from the database. workOrderForm() first checks that the company owns the work order, then loads
 * the layout, then opens one dataset after another and registers each under the alias the layout
 * uses. The result keeps the datasets alive next to the report that refers to them. workOrderRow()
 * only hands back a statement and its parameters for the caller to run.
 */
#include "workorderprint.h"

#include "dataset.h"
#include "layoutprint.h"
#include "materiallist.h"
#include "query.h"

namespace nor::translation {

// Defined here and not in the header, because the header only forward-declares Dataset and
// destroying the unique_ptr members needs the complete type.
WorkOrderPrint::WorkOrderPrint() = default;
WorkOrderPrint::~WorkOrderPrint() = default;

std::unique_ptr<WorkOrderPrint> workOrderForm(Database& db, Transaction& tr, const QString& company,
                                              const QString& programFolder, const QString& layoutFile, qint64 key)
{
    const QVariantHash byKey{{QStringLiteral("k"), key}, {QStringLiteral("s"), company}};
    if (Query::scalar(db, tr, QStringLiteral("select count(*) from isprogrami where kayitno = :k and sirketkodu = :s"),
                      byKey)
            .toLongLong() == 0)
        return nullptr;
    auto print = std::make_unique<WorkOrderPrint>();
    // Loaded only after the key check, so an unknown work order returns null without the layout
    // being read.
    print->report.load(shell::layoutPath(programFolder, layoutFile));
    // The report gets a reference to the dataset before the pointer moves into the vector. The
    // object stays at the same heap address, so the reference holds even when the vector grows.
    const auto open = [&](const QString& sql, const QVariantHash& params, const QString& alias) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    // The list is the first header of the work order's number, kind and company.
    const QVariantHash list{{QStringLiteral("n"), QString::number(key)},
                            {QStringLiteral("s"), company},
                            {QStringLiteral("t"), MaterialList::kKind},
                            {QStringLiteral("c"), MaterialList::kDocumentKind}};
    // The number is bound as text because siparisno is compared with QString::number(key). Without
    // a matching header the subselect gives null, so both queries built on it return no rows.
    const QString firstList = QStringLiteral(
        "(select first 1 kayitno from siparis where siparisno = :n and sirketkodu = :s and siparisturu = :t and "
        "evrakcinsi = :c order by kayitno)");
    open(QStringLiteral("select * from siparishareketi where sipariskayitno = ") + firstList +
             QStringLiteral(" and sirketkodu = :s and siparisturu = :t order by kayitno"),
         list, shell::kListAlias);
    open(QStringLiteral("select * from isprogrami where kayitno = :k and sirketkodu = :s"), byKey,
         QStringLiteral("qry_isprogrami"));
    // The company's own record prints as the seller.
    shell::openMoreRows(*print, db, tr, shell::sellerRows(company));
    // Several cards can share one carikod; the lowest firma_kodu wins, so the same card prints
    // each time.
    open(QStringLiteral("select first 1 f.* from firmalar f join isprogrami i on i.carikod = f.carikod and "
                        "i.sirketkodu = f.sirketkodu where i.kayitno = :k and i.sirketkodu = :s order by f.firma_kodu"),
         byKey, QStringLiteral("qry_firmalar"));
    open(QStringLiteral("select * from siparis where kayitno = ") + firstList, list, QStringLiteral("qry_siparis"));
    // The kind keeps out notes of other records that happen to have the same key number.
    open(QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t order by kayitno"),
         {{QStringLiteral("k"), key}, {QStringLiteral("t"), kWorkOrderNotes}}, QStringLiteral("qry_aciklamalar"));
    return print;
}

columns::ListStatement workOrderRow(const QString& company, qint64 key)
{
    return {QStringLiteral("select * from isprogrami where kayitno = :k and sirketkodu = :s"),
            {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}}};
}

}  // namespace nor::translation
