/*
 * Builds the printable form of an order or a delivery note from a layout file and the database.
 * Both entry points go through one routine, which checks that the document exists, loads the
 * layout, and opens a dataset for each alias the layout can refer to. The datasets are kept inside
 * the returned object because the report works on them after these functions have returned. A
 * delivery note additionally gets its account card and, on request, its serial numbers as text.
 */
#include "orderprint.h"

#include "dataset.h"
#include "layoutprint.h"
#include "linepictures.h"
#include "ordersvocabulary.h"
#include "query.h"
#include "reportdatasource.h"
#include "reportlayout.h"
#include "sqltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <limits>

namespace nor::orders {

OrderPrint::OrderPrint() = default;
// Defined here, where Dataset and LinePictureSource are complete types, as the owning pointers
// need that to destroy them.
OrderPrint::~OrderPrint() = default;

namespace {

/// One document's form: its header table and line table by key, its notes of `notesKind`, and with
/// `accountCard` the account card of its `CARIKOD`.
std::unique_ptr<OrderPrint> documentForm(Database& db, Transaction& tr, const QString& company,
                                         const QString& programFolder, const QString& layoutFile, qint64 key,
                                         const QString& table, const QString& lineLink, const QString& notesKind,
                                         bool accountCard)
{
    // Tables and link columns come from the two callers' fixed texts.
    const QVariantHash byKey{{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(company)}};
    const QString header = QStringLiteral(" where kayitno = :k and sirketkodu = :s");
    // A key that doesn't exist in this company gives a null form, before any layout is loaded.
    if (Query::scalar(db, tr, QStringLiteral("select count(*) from ") + table + header, byKey).toLongLong() == 0)
        return nullptr;
    auto print = std::make_unique<OrderPrint>();
    print->report.load(shell::layoutPath(programFolder, layoutFile));
    // The report is given a reference to the dataset, so ownership moves into print->datasets.
    // Moving the pointer doesn't move the dataset itself, and the reference stays valid.
    const auto open = [&](const QString& sql, const QVariantHash& params, const QString& alias) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    // The line table's name is the header table's plus "hareketi", so siparis reads
    // siparishareketi and irsaliye reads irsaliyehareketi.
    open(QStringLiteral("select * from ") + table + QStringLiteral("hareketi where ") + lineLink +
             QStringLiteral(" = :k and sirketkodu = :s order by kayitno + 0"),
         {{QStringLiteral("k"), static_cast<double>(key)}, {QStringLiteral("s"), shell::sqlValue(company)}},
         shell::kListAlias);
    // The last dataset is the document's lines only at this point; another open before this would
    // wrap the wrong rows. The wrapper then takes over the list alias, and it too is kept in print
    // because the report refers to it.
    print->lines = std::make_unique<stock::LinePictureSource>(*print->datasets.back(), programFolder);
    print->report.setDataSource(shell::kListAlias, *print->lines);
    // The alias follows the table, giving qry_siparis for an order and qry_irsaliye for a delivery
    // note; layouts must use the matching name.
    open(QStringLiteral("select * from ") + table + header, byKey, QStringLiteral("qry_") + table);
    open(QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t order by kayitno"),
         {{QStringLiteral("k"), key}, {QStringLiteral("t"), notesKind}}, QStringLiteral("qry_aciklamalar"));
    const shell::LayoutRows seller = shell::sellerRows(company);
    open(seller.rows.sql, seller.rows.params, seller.alias);
    // The card is found through the document's carikod within the same company. If several cards
    // share that code, the one with the lowest firma_kodu is taken.
    if (accountCard)
        open(QStringLiteral("select first 1 f.* from firmalar f join ") + table +
                 QStringLiteral(" d on d.carikod = f.carikod and d.sirketkodu = f.sirketkodu where d.kayitno = :k and "
                                "d.sirketkodu = :s order by f.firma_kodu"),
             byKey, QStringLiteral("qry_firmalar"));
    // The company logo, when the layout has a place for it and the file can be read.
    const QString logo = QDir(programFolder).filePath(QStringLiteral("RESIMLER/firmalogosu.bmp"));
    // Works on a copy of the layout, which is handed back only when the logo was placed. Without a
    // "Logo" object, a program folder or a readable file, the loaded layout stays as it is.
    ReportLayout layout = print->report.layout();
    if (ReportObject* o = layout.findObject(QStringLiteral("Logo"));
        o && !programFolder.isEmpty() && QFileInfo(logo).isReadable()) {
        o->file = QFileInfo(logo).absoluteFilePath();
        print->report.setLayout(std::move(layout));
    }
    return print;
}

}  // namespace

std::unique_ptr<OrderPrint> orderForm(Database& db, Transaction& tr, const QString& company,
                                      const QString& programFolder, const QString& layoutFile, qint64 key)
{
    return documentForm(db, tr, company, programFolder, layoutFile, key, QStringLiteral("siparis"),
                        QStringLiteral("sipariskayitno"), QStringLiteral("Sipariş"), false);
}

std::unique_ptr<OrderPrint> noteForm(Database& db, Transaction& tr, const QString& company,
                                     const QString& programFolder, const QString& layoutFile, qint64 key, bool serials)
{
    std::unique_ptr<OrderPrint> print =
        documentForm(db, tr, company, programFolder, layoutFile, key, QStringLiteral("irsaliye"),
                     QStringLiteral("irsaliyekayitno"), QStringLiteral("İrsaliye"), true);
    // Passes on the null form of a missing note, since the steps below write into its report.
    if (!print) return print;
    QString text;
    if (serials) {
        // The serials "Seri No" stored for the note: its number, account and date, in the note's direction.
        Query note(db, tr);
        note.prepare(QStringLiteral(
            "select irsaliyeo, carikod, irsaliyetarihi, irsaliyeturu from irsaliye where kayitno = :k and sirketkodu = "
            ":s"));
        note.bind(QStringLiteral("k"), key);
        note.bind(QStringLiteral("s"), shell::sqlValue(company));
        note.execute();
        if (note.next()) {
            const QString type = note.value(3).toString().trimmed();
            Query q(db, tr);
            q.prepare(QStringLiteral(
                "select serino from serinolar where evrakno = :n and carikodu = :c and islemtarihi = :t and "
                "sirketkodu = :s and islemturu = :i order by serinolar.kayit_no"));
            q.bind(QStringLiteral("n"), note.value(0));
            q.bind(QStringLiteral("c"), note.value(1));
            q.bind(QStringLiteral("t"), note.value(2));
            q.bind(QStringLiteral("s"), shell::sqlValue(company));
            // kSatis and kAlimIade notes look for "ÇIKIŞ" serials, as goods leave with both; any
            // other type, a blank one included, looks for "GİRİŞ".
            q.bind(QStringLiteral("i"), type == notetype::kSatis || type == notetype::kAlimIade
                                            ? QStringLiteral("ÇIKIŞ")
                                            : QStringLiteral("GİRİŞ"));
            q.execute();
            while (q.next()) text += QLatin1Char(' ') + q.value(0).toString();
        }
    }
    // Set in every case, so without serials the object is emptied instead of showing the layout's
    // own text. Each serial is preceded by a space: A1 and A2 give " A1 A2".
    print->report.setObjectText(QStringLiteral("Mserino"), text);
    return print;
}

}  // namespace nor::orders
