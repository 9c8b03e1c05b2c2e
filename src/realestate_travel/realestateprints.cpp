/*
 * Prepares the printed forms of a property record and answers a few lookups around it: the map
 * link, an account's e-mail address and the statement for picked records. One table ties each form
 * to its layout, its party column and its refusal text, and layout(), refusal() and form() all
 * read it. form() does not call refusal() itself, so a caller that wants contracts without a party
 * stopped must ask first.
 */
#include "realestateprints.h"

#include "dataset.h"
#include "query.h"
#include "realestatebook.h"
#include "recordreads.h"

namespace nor::realestate {

namespace {

/// The map service the address is searched on.
const QString kMapService = QStringLiteral("https://www.google.com/maps");

// One line of the form table. A new form needs its own line in kForms, or printedForm() treats it
// as the first one.
struct PrintedForm {
    RealEstateForm form;
    const char* layout;
    const char* partyColumn;  ///< the code whose card the form reads
    bool partyRequired;
    const char* missing;
};

const PrintedForm kForms[] = {
    {RealEstateForm::SaleContract, "emlaksatissozlesmesi1.frf", "ALANCARIKODU", true,
     "Emlak Alan Cari Kodu Boş. Alıcı Girmeden Sözleşme Basamazsınız"},
    {RealEstateForm::PurchaseContract, "emlakalimsozlesmesi1.frf", "SATANCARIKODU", true,
     "Emlak Satan Cari Kodu Boş. Satıcı Girmeden Sözleşme Basamazsınız"},
    {RealEstateForm::RentalContract, "emlakkirasozlesmesi1.frf", "ALANCARIKODU", true,
     "Emlak Kiralayan Cari Kodu Boş. Kiralayan Girmeden Sözleşme Basamazsınız"},
    {RealEstateForm::InformationCard, "emlakbilgiformu1.frf", "SATANCARIKODU", false, ""},
};

const PrintedForm& printedForm(RealEstateForm form)
{
    for (const PrintedForm& f : kForms)
        if (f.form == form) return f;
    // Gives the reference something to refer to when a form is not in the table: the sale
    // contract's entry.
    return kForms[0];
}

}  // namespace

// Constructor and destructor are defined here because the header only declares Dataset, and
// destroying the unique_ptr members needs the complete type.
RealEstatePrint::RealEstatePrint() = default;
RealEstatePrint::~RealEstatePrint() = default;

QString RealEstatePrints::layout(RealEstateForm form)
{
    return QString::fromLatin1(printedForm(form).layout);
}

std::optional<QString> RealEstatePrints::refusal(RealEstateForm form, const columns::RecordValues& record)
{
    const PrintedForm& printed = printedForm(form);
    // The information card leaves at the first test, which is why its empty message is never
    // shown. A code of spaces only counts as missing.
    if (!printed.partyRequired || !record.text(QString::fromLatin1(printed.partyColumn)).trimmed().isEmpty())
        return std::nullopt;
    return QString::fromUtf8(printed.missing);
}

std::unique_ptr<RealEstatePrint> RealEstatePrints::form(Database& db, Transaction& tr, const QString& company,
                                                        const QString& programFolder, RealEstateForm form, qint64 key)
{
    const std::optional<columns::RecordValues> record =
        columns::readRecord(db, RealEstateBook::records(), key, company);
    // The record is read with the company code, so a key of another company ends here with a null
    // pointer.
    if (!record) return nullptr;
    const PrintedForm& printed = printedForm(form);
    auto print = std::make_unique<RealEstatePrint>();
    print->report.load(shell::layoutPath(programFolder, layout(form)));
    print->report.setTitle(layout(form));
    // The report is given a reference to each dataset, so the print object keeps them all. Moving
    // the unique_ptr into the vector leaves the dataset at the same address.
    const auto open = [&](const QString& sql, const QVariantHash& params, const QString& alias) {
        auto rows = std::make_unique<Dataset>(db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        rows->fetchAll();
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    open(QStringLiteral("select * from EMLAKLAR where KAYITNO = :k and SIRKETKODU = :s"),
         {{QStringLiteral("k"), key}, {QStringLiteral("s"), company}}, shell::kListAlias);
    // A record without its party prints with no card.
    open(QStringLiteral("select * from FIRMALAR where CARIKOD = :c and SIRKETKODU = :s order by FIRMA_KODU"),
         {{QStringLiteral("c"), record->text(QString::fromLatin1(printed.partyColumn)).trimmed()},
          {QStringLiteral("s"), company}},
         QStringLiteral("qry_firmalar"));
    // The company's own record prints as the seller.
    shell::openMoreRows(*print, db, tr, shell::sellerRows(company));
    return print;
}

QUrl RealEstatePrints::mapLink(const columns::RecordValues& record)
{
    // Blank parts are left out, so no double spaces arise: "Ankara", two empty fields and "A&B
    // Sok" give q=Ankara%20A%26B%20Sok.
    QStringList parts;
    for (const char* column : {"ILI", "ILCE", "SEMT", "ADRESI"}) {
        const QString part = record.text(QString::fromLatin1(column)).trimmed();
        if (!part.isEmpty()) parts << part;
    }
    // Every byte of the address but the unreserved ones is encoded: an "&",
    // "#" or "=" in it stays part of the search.
    QUrl url(kMapService);
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(parts.join(QLatin1Char(' ')))) +
                     QStringLiteral("&hl=tr&z=16"),
                 QUrl::StrictMode);
    return url;
}

QString RealEstatePrints::accountMail(Database& db, Transaction& tr, const QString& company, const QString& code)
{
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select first 1 E_MAIL from FIRMALAR where CARIKOD = :c and SIRKETKODU = :s "
                       "order by FIRMA_KODU"));
    q.bind(QStringLiteral("c"), code);
    q.bind(QStringLiteral("s"), company);
    q.execute();
    // No card and a card without an address both give an empty string, so the caller cannot tell
    // them apart.
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

std::optional<columns::ListStatement> RealEstatePrints::selected(const QString& company, const QList<qint64>& keys)
{
    // An empty list would produce "in ()", which is not valid SQL.
    if (keys.isEmpty()) return std::nullopt;
    columns::ListStatement s;
    QStringList marks;
    // Each key gets a parameter of its own, so no value is written into the SQL text: keys 7 and 9
    // give ":k0, :k1" with k0 = 7 and k1 = 9. A repeated key still lists its record once.
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral(":k%1").arg(i);
        s.params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    s.sql = QStringLiteral("select * from EMLAKLAR where SIRKETKODU = :s and KAYITNO in (%1) order by KAYITNO")
                .arg(marks.join(QStringLiteral(", ")));
    s.params.insert(QStringLiteral("s"), company);
    return s;
}

}  // namespace nor::realestate
