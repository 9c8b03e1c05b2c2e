/*
 * Builds a printable form for one translation job: it reads the job, loads the layout, opens a
 * dataset for each block of rows and binds it to the report under the alias the layout uses. The
 * job, its customer, its notes and the seller are opened in turn, and the total in words is set
 * last. The returned object owns both the report and the datasets, so it has to be kept until
 * printing is over.
 */
#include "translationprint.h"

#include "dataset.h"
#include "recordreads.h"
#include "translationinvoicing.h"
#include "translationjobs.h"

namespace nor::translation {

// Defined here because the header only declares Dataset, and destroying the owned datasets needs
// the full type.
TranslationPrint::TranslationPrint() = default;
TranslationPrint::~TranslationPrint() = default;

std::unique_ptr<TranslationPrint> translationForm(Database& db, Transaction& tr, const QString& company,
                                                  const QString& programFolder, const QString& layoutFile, qint64 key)
{
    // Checked before the layout is loaded, so a key unknown to this company gives null and no
    // report work.
    const std::optional<columns::RecordValues> job = columns::readRecord(db, TranslationJobs::records(), key, company);
    if (!job) return nullptr;
    auto print = std::make_unique<TranslationPrint>();
    print->report.load(shell::layoutPath(programFolder, layoutFile));
    print->report.setTitle(layoutFile);
    // The report is given the dataset itself, so the dataset is kept in the print; moving the
    // pointer into the list does not move the object the report was given.
    const auto open = [&](const QString& sql, const QVariantHash& params, const QString& alias) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    const QVariantHash byKey{{QStringLiteral("k"), key}, {QStringLiteral("s"), company}};
    // The invoice line in the unit the customer's price is given for, so that
    // quantity times unit price is the amount: thousands of characters, pages.
    // (The words compared and shown are plain ASCII, written into the statement.)
    open(QStringLiteral("select t.*, case when t.musteribirimfiyat <> 0 then t.musteritutari / t.musteribirimfiyat "
                        "end as faturamiktari, cast(case t.musterifiyatturu when 'KARAKTER' then '1000 Karakter' "
                        "when 'SAYFA' then 'Sayfa' else 'Birim' end as varchar(20)) as faturabirimi, cast(case "
                        "trim(t.mparabirimi) when 'U' then 'USD' when 'E' then 'EURO' else 'TL' end as varchar(5)) "
                        "as musteriparabirimi from tercume t "
                        "where t.kayitno = :k and t.sirketkodu = :s"),
         byKey, shell::kListAlias);
    // When several cards share the customer's code, the one with the lowest firma_kodu is printed.
    open(QStringLiteral("select first 1 f.* from firmalar f join tercume t on t.mustericarikod = f.carikod and "
                        "t.sirketkodu = f.sirketkodu where t.kayitno = :k and t.sirketkodu = :s order by f.firma_kodu"),
         byKey, QStringLiteral("qry_firmalar"));
    // The kind is needed beside the key to leave out notes of other kinds with the same number;
    // the company was already checked when the job was read.
    open(QStringLiteral("select * from aciklamalar where evrakkayitno = :k and evrakturu = :t order by kayitno"),
         {{QStringLiteral("k"), key}, {QStringLiteral("t"), kTranslationNotes}}, QStringLiteral("qry_aciklamalar"));
    const shell::LayoutRows seller = shell::sellerRows(company);
    open(seller.rows.sql, seller.rows.params, seller.alias);
    // When there are no words for the amount, the object gets an empty text.
    print->report.setObjectText(QStringLiteral("Memo24"),
                                TranslationInvoicing::amountInWords(*job).value_or(QString()));
    return print;
}

}  // namespace nor::translation
