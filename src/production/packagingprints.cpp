/*
 * Builds two things for packaging orders: a printable form of one stored order, and the definition
 * of the report window over the packaging lines. The form loads a layout, then opens the order's
 * rows under the dataset names given to the report, all in the caller's transaction, and returns
 * the report together with the rows it reads. The report definition touches no database: it
 * describes filters, columns, sums and layouts, taking its columns from the same line table
 * description that PackagingOrders gives. That definition is also registered at program start
 * through a lambda, which builds it when called.
 */
#include "packagingprints.h"

#include "reportmoneyrules.h"

#include "dataset.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "layoutprint.h"
#include "linepictures.h"
#include "packagingorders.h"
#include "query.h"
#include "reportdatasource.h"
#include "reportlayout.h"
#include "storedtext.h"

#include <QDir>
#include <QFileInfo>

namespace nor::production {

// Constructor and destructor are defined here because the includes above make Dataset and
// LinePictureSource complete types, which a unique_ptr needs in order to delete what it holds.
PackagingPrint::PackagingPrint() = default;
PackagingPrint::~PackagingPrint() = default;

using columns::ColumnType;

// Returns null when the company has no order with this key, before any layout is loaded. Otherwise
// the caller owns the result and must keep it for as long as the report is used, since the
// datasets and the picture source live inside it.
std::unique_ptr<PackagingPrint> packagingOrderForm(Database& db, Transaction& tr, const QString& company,
                                                   const QString& programFolder, const QString& layoutFile, qint64 key)
{
    const QVariantHash byKey{{QStringLiteral("k"), key}, {QStringLiteral("s"), company}};
    const QString header = QStringLiteral("select * from siparis where kayitno = :k and sirketkodu = :s");
    if (Query::scalar(db, tr, QStringLiteral("select count(*) from siparis where kayitno = :k and sirketkodu = :s"),
                      byKey)
            .toLongLong() == 0)
        return nullptr;
    auto print = std::make_unique<PackagingPrint>();
    print->report.load(shell::layoutPath(programFolder, layoutFile));
    print->report.setTitle(QStringLiteral("NORELSA SIPARIS ") + layoutFile);
    // Opens one statement and registers the same rows under every alias given. The report receives
    // a reference to the Dataset, so ownership goes to print->datasets; moving the unique_ptr
    // there leaves the Dataset at the same address. The newest dataset is therefore
    // datasets.back() right after a call.
    const auto open = [&](const QString& sql, const QVariantHash& params, const QStringList& aliases) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        for (const QString& alias : aliases) print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    // Both statements over ambalajhareket bind the order key as a double, while the header
    // statements bind it as an integer. Whole numbers up to 2^53 stay exact in a double, so order
    // 1204 is compared as exactly 1204.
    const QVariantHash lineLink{{QStringLiteral("k"), static_cast<double>(key)}, {QStringLiteral("s"), company}};
    open(QStringLiteral("select * from ambalajhareket where sipariskayitno = :k and sirketkodu = :s order by kayitno"),
         lineLink, {shell::kListAlias, QStringLiteral("ambalajhareketi")});
    // Must follow the opening of the lines directly: back() is the line dataset only until the
    // next open call. The wrapped source is then set under the list alias, while "ambalajhareketi"
    // was given just the plain rows.
    print->lines = std::make_unique<stock::LinePictureSource>(*print->datasets.back(), programFolder);
    print->report.setDataSource(shell::kListAlias, *print->lines);
    open(header, byKey, {QStringLiteral("qry_siparis"), QStringLiteral("siparis")});
    // The account is found through the order's carikod within the same company. If several cards
    // share that code, the one with the lowest firma_kodu is taken, so the form gets one account
    // row at most.
    open(QStringLiteral("select first 1 f.* from firmalar f join siparis d on d.carikod = f.carikod and d.sirketkodu = "
                        "f.sirketkodu where d.kayitno = :k and d.sirketkodu = :s order by f.firma_kodu"),
         byKey, {QStringLiteral("qry_firmalar")});
    // The key alone is not enough here, as records of other kinds may carry the same number;
    // evrakturu narrows the notes to those of orders. The company was already checked with the
    // order itself.
    open(QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t order by kayitno"),
         {{QStringLiteral("k"), key}, {QStringLiteral("t"), QStringLiteral("Sipariş")}},
         {QStringLiteral("qry_aciklamalar")});
    const shell::LayoutRows seller = shell::sellerRows(company);
    open(seller.rows.sql, seller.rows.params, {seller.alias});
    // The per-currency sums of the packaging lines, as the order's totals take them.
    open(QStringLiteral("select parabirimi, count(*) adet, sum(kdvtutari) kdvtutari, sum(iskontotutari) iskonto1, "
                        "sum(iskontotutari2) iskonto2, sum(buruttutar) buruttutar, sum(nettutar) nettutar, "
                        "sum(toplamtutar) toplamtutar from ambalajhareket where sipariskayitno = :k and sirketkodu = "
                        ":s group by parabirimi"),
         lineLink, {QStringLiteral("pbtutarlari")});
    // The company logo, when the layout has a place for it and the file can be read.
    const QString logo = QDir(programFolder).filePath(QStringLiteral("RESIMLER/firmalogosu.bmp"));
    // Works on a copy of the loaded layout, which is handed back only if the logo was set.
    ReportLayout layout = print->report.layout();
    // An empty program folder is ruled out because QDir would then resolve the logo against the
    // current working directory.
    if (ReportObject* o = layout.findObject(QStringLiteral("Logo"));
        o && !programFolder.isEmpty() && QFileInfo(logo).isReadable()) {
        // Has to be written before the layout is moved into the report, since the object found
        // belongs to this copy.
        o->file = QFileInfo(logo).absoluteFilePath();
        print->report.setLayout(std::move(layout));
    }
    return print;
}

shell::ReportDefinition packagingReportDefinition()
{
    namespace c = shell::criteria;
    using shell::Criterion;
    shell::ReportDefinition d;
    d.title = QStringLiteral(".. Ambalaj Raporları ::.");
    d.objectName = QStringLiteral("Tfrm_ambalajraporlari");
    d.table = QStringLiteral("AMBALAJHAREKET");
    d.keyField = QStringLiteral("KAYITNO");
    // A double-click on a box offers the values its column already holds.
    const auto picked = [](Criterion criterion) {
        criterion.distinctColumn = criterion.column;
        return criterion;
    };
    const auto pickedRange = [&](QList<Criterion> range) {
        for (Criterion& r : range) r = picked(r);
        return range;
    };
    // An account or stock code picked fills both ends of its range.
    const auto bothEnds = [&](QList<Criterion> range) {
        // Expects exactly the two boxes of a from-to pair. Choosing account 120 in edt_carikod1
        // also names edt_carikod2 as a box to fill, giving the range 120 to 120, and the same
        // works from the other end.
        range = pickedRange(range);
        range[0].distinctAlsoFills = range[1].name;
        range[1].distinctAlsoFills = range[0].name;
        return range;
    };
    d.criteria << c::dates("edt_tarih1", "edt_tarih2", "Tarih", "SIPARISTARIHI")
               << bothEnds(c::texts("edt_carikod1", "edt_carikod2", "Carikod", "CARIKOD"))
               << bothEnds(c::texts("edt_stokkodu1", "edt_stokkodu2", "Stok Kodu", "STOKKODU"))
               << picked(c::text("edt_stokadi", "Stok Adı", "STOKADI")) << picked(c::text("edt_ebat", "Ebat", "EBAT"))
               << c::numbers("edt_adet1", "edt_adet2", "Adet", "ADET")
               << c::numbers("edt_paketiciadet1", "edt_paketiciadet2", "Pak. İçi Adet", "PAKETICIADET")
               << c::numbers("edt_paket1", "edt_paket2", "Paket", "PAKET")
               << c::numbers("edt_toplamadet1", "edt_toplamadet2", "Toplam Adet", "TOPLAMADET")
               << c::numbers("edt_toplamkutu1", "edt_toplamkutu2", "Toplam Kutu", "TOPLAMKUTU")
               << c::numbers("edt_bobinadeti1", "edt_bobinadeti2", "Bobin Adet", "BOBINADETI")
               << c::numbers("edt_toplambobin1", "edt_toplambobin2", "Toplam Bobin", "TOPLAMBOBIN")
               << c::numbers("edt_miktar1", "edt_miktar2", "Miktar", "MIKTAR")
               << picked(c::text("edt_birim", "Birim", "BIRIM"))
               << pickedRange(c::texts("edt_siparisno1", "edt_siparisno2", "Sipariş No", "SIPARISNO"))
               << picked(c::text("edt_grupkodu", "Grup Kodu", "GRUPKODU"))
               << picked(c::text("edt_model", "Model", "MODEL")) << picked(c::text("edt_marka", "Marka", "MARKA"))
               << picked(c::text("edt_stokturu", "S.Türü", "STOKTURU"));

    for (const columns::TableColumn& column : PackagingOrders::lines().columns()) {
        // The company code is offered neither as a column nor as a sort choice.
        if (column.name == QLatin1String("SIRKETKODU")) continue;
        d.sortColumns << column.name;
        // A figure by what its column holds: a record number or a count whole, a weight or a price with its places.
        d.columns << shell::PickerColumn{column.name, column.caption,
                                         column.type == ColumnType::Number
                                             ? displayformat::fieldPattern(column.name, QMetaType::Double)
                                             : QString()};
    }
    // Relies on KAYITNO being the first column the loop added. Putting another column ahead of it
    // in PackagingOrders::lines() would give that one this caption and take away its format.
    d.columns.first().caption = QStringLiteral("Kayıt No");
    d.columns.first().format.clear();
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    d.defaultOrder = QStringLiteral("KAYITNO");
    for (const char* summed :
         {"ADET", "MIKTAR", "BOBINADETI", "BOBINENI", "FIYAT1", "FIYAT2", "KG1", "KG2", "KOLI", "KUTU", "PAKET",
          "TOPLAMADET", "TOPLAMBOBIN", "TOPLAMKUTU", "TOPLAMPAKET", "TOPLAMTUTAR"}) {
        // One item serves both footers, so the grand total and the group totals show a column in
        // the same format.
        const SummaryItem item{QLatin1String(summed), SummaryKind::Sum,
                               displayformat::fieldPattern(QLatin1String(summed), QMetaType::Double)};
        d.footer << item;
        d.groupFooter << item;
    }
    // Each sum is named T plus its column, such as TADET for ADET. This list is separate from the
    // footer list above: PAKETICIADET is summed only here, TOPLAMTUTAR only in the footers, so a
    // new summed column has to be added to each list that needs it.
    d.groupSums = QStringList{QStringLiteral("SUM(ADET) TADET"),
                              QStringLiteral("SUM(PAKETICIADET) TPAKETICIADET"),
                              QStringLiteral("SUM(PAKET) TPAKET"),
                              QStringLiteral("SUM(KUTU) TKUTU"),
                              QStringLiteral("SUM(KOLI) TKOLI"),
                              QStringLiteral("SUM(TOPLAMADET) TTOPLAMADET"),
                              QStringLiteral("SUM(TOPLAMPAKET) TTOPLAMPAKET"),
                              QStringLiteral("SUM(TOPLAMKUTU) TTOPLAMKUTU"),
                              QStringLiteral("SUM(KG1) TKG1"),
                              QStringLiteral("SUM(MIKTAR) TMIKTAR"),
                              QStringLiteral("SUM(KG2) TKG2"),
                              QStringLiteral("SUM(TOPLAMBOBIN) TTOPLAMBOBIN")};
    d.groupLayout = packaginglayout::kGroupReport;
    d.groupCaption = QStringLiteral("Sırlamaya Göre Grup Raporu");
    d.layouts = {{QStringLiteral("Ambalaj Rapor 1"), packaginglayout::kReport1},
                 {QStringLiteral("Ambalaj Rapor 2"), packaginglayout::kReport2},
                 {QStringLiteral("Ambalaj Rapor 3"), packaginglayout::kReport3}};
    d.reportMenu = QStringLiteral("Rapor");
    d.exportCaption = QStringLiteral("Dışarıya Aktar");
    d.layoutFile = QStringLiteral("AMBALAJRAPORTABLOAYAR.ini");
    d.closeCommand = shell::shared::close();
    return d;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_ambalajraporlari", [] { return packagingReportDefinition(); }};
}  // namespace

}  // namespace nor::production
