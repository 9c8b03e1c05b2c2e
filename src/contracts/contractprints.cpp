/*
 * Builds the SQL statements and opened reports behind the contract printouts. Two fixed tables
 * describe the ready and special lists as condition, order, layout and heading; a statement
 * builder turns an entry, a set of ticked work items, chosen keys or a contract number into a
 * query limited to the login's company. The list printing opens such a query in a layout and
 * writes the heading into it. The single contract form looks the contract up first, then prints
 * those sharing its number and attaches further datasets, which the returned print object owns
 * along with the report.
 */
#include "contractprints.h"

#include "amountinwords.h"
#include "database.h"
#include "dataset.h"
#include "query.h"
#include "report.h"
#include "reporterror.h"
#include "transaction.h"

#include <QFileInfo>

namespace nor::contracts {

// Constructor and destructor are defined here, where Dataset and Report are complete types. The
// print holds its datasets through unique pointers, and destroying those needs the full type.
ContractPrint::ContractPrint() = default;
ContractPrint::~ContractPrint() = default;

const QString ContractPrints::kContractLayout = QStringLiteral("sozlesme1.frf");
// Object that receives the price in words. Unlike the heading object it is optional: a layout
// without it still prints.
const QString ContractPrints::kWordsObject = QStringLiteral("Mtutaryazisi");
const QString ContractPrints::kWorkOrderLayout = QStringLiteral("is_cikis_emri.frf");
const QString ContractPrints::kListLayout = QStringLiteral("istakibi1.frf");
// Object that receives a list's heading. A list with a non-empty heading is refused when its
// layout has no object of this name.
const QString ContractPrints::kHeadingObject = QStringLiteral("Memo29");
const QString ContractPrints::kNoHeading =
    QStringLiteral("Rapor dizaynında başlık alanı (Memo29) bulunamadı. Rapor gösterilemedi.");

namespace {

// The milestone flags the ready reports ask about, in the order "Başlanmamış
// Projeler" and "Tümüyle Bitirilmiş Projeler" list them.
const QStringList kStages = {QStringLiteral("ROLEVEDURUMU"),    QStringLiteral("PROJECIZILDIMI"),
                             QStringLiteral("SIGORTADURUMU"),   QStringLiteral("PROJEVERILDIMI"),
                             QStringLiteral("PROJEONAYI"),      QStringLiteral("SOZLESMEDURUMU"),
                             QStringLiteral("KONTROLYAPILDIMI")};

// Joins one equality per milestone column, all against the same value. The argument is a
// placeholder name, not the letter itself: ":h" gives " and ROLEVEDURUMU = :h and PROJECIZILDIMI =
// :h" and so on through the seven columns, with the value bound later in rows().
QString allStages(const QString& letter)
{
    QString s;
    for (const QString& c : kStages) s += QStringLiteral(" and ") + c + QStringLiteral(" = ") + letter;
    return s;
}

// Starts with " and " because conditions are appended straight after the company test. A null
// PROJECIZIMI is left out as well as an "H", since comparing null with <> is not true in SQL.
const QString kDrawn = QStringLiteral(" and PROJECIZIMI <> :h");

// Fills in what the ready reports share: date order with KAYITNO settling equal dates, the
// standard list layout, and permission for the parameter row to replace that layout. Only the
// condition, the texts and the title flag vary.
ContractListPrint ready(const char* caption, const QString& condition, const char* heading, bool titled = true)
{
    return {QString::fromUtf8(caption),
            condition,
            QStringLiteral(" order by SOZLESMETARIHI, KAYITNO"),
            ContractPrints::kListLayout,
            true,
            QString::fromUtf8(heading),
            titled};
}

// Unlike the ready reports, each entry here names its own order and layout and says whether the
// parameter row may replace the layout. These lists are always titled.
ContractListPrint special(const char* caption, const QString& condition, const QString& order, const char* layout,
                          bool row10, const char* heading)
{
    return {QString::fromUtf8(caption), condition, order, QString::fromLatin1(layout), row10,
            QString::fromUtf8(heading), true};
}

}  // namespace

// The list is built on the first call and shared afterwards, so references to its entries stay
// valid. It reads the layout name and condition constants defined above, so it must not be called
// from another source file's static initialisation, which may run before those constants exist.
const QList<ContractListPrint>& ContractPrints::readyReports()
{
    static const QList<ContractListPrint> reports = {
        ready("Rolevesi Cizilmeyenler", kDrawn + QStringLiteral(" and ROLEVEDURUMU = :h"),
              "Rolevesi Cizilmeyenlere Göreu"),
        ready("Projesi Cizilmeyenler", kDrawn + QStringLiteral(" and PROJECIZILDIMI = :h"),
              "Projesi Cizilmeyenlere Göre", false),
        ready("Sigortası Yapılmayanlar", kDrawn + QStringLiteral(" and SIGORTADURUMU = :h"),
              "Sigortası Yapılmayanlara Göre"),
        ready("Projesi Verilmeyenler", kDrawn + QStringLiteral(" and PROJEVERILDIMI = :h"),
              "Porjesi Verilmeyenlere Göre", false),
        ready("Projesi Onaylanmayanlar", kDrawn + QStringLiteral(" and PROJEONAYI = :h"),
              "Projesi Onaylanmayanlara Göre"),
        ready("Sözleşmesi Yapılmayanlar", kDrawn + QStringLiteral(" and SOZLESMEDURUMU = :h"),
              "Sözleşmesi Yapılmayanlara Göre"),
        ready("Kontrolü Yapılmayanlar", QStringLiteral(" and KONTROLYAPILDIMI = :h") + kDrawn,
              "Kontrolu Yapılmayanlara Göre"),
        ready("Gaz.Rand.Tarihi Alınmayanlar", kDrawn + QStringLiteral(" and GAZACRANDTARIHI is null"),
              "Gaz Randevu Tarihi Alınmayanlara Göre"),
        ready("Gazı Verilmeyenler", kDrawn + QStringLiteral(" and GAZVERILDIMI = :h"), "Gazı Verilmeyenlere Göre"),
        ready("Devreye Alınmayanlar", QStringLiteral(" and DEVREYEALMADURUMU = :h"), "Devreye Alınmayanlara Göre"),
        ready("Başlanmamış Projeler",
              kDrawn + allStages(QStringLiteral(":h")) +
                  QStringLiteral(" and GAZACRANDTARIHI is null and GAZVERILDIMI = :h and DEVREYEALMADURUMU = :h"),
              "Hiç İşlemi Başlamamışlara Göre"),
        ready("Tümüyle Bitirilmiş Projeler",
              kDrawn + allStages(QStringLiteral(":e")) +
                  QStringLiteral(" and GAZACRANDTARIHI is not null and GAZVERILDIMI = :e and DEVREYEALMADURUMU = :e"),
              "Tümüyle İşlemleri Bitirilmişlere Göre"),
        ready("Usta Çalışması Bitmişler", QStringLiteral(" and USTAISIBITTIMI = :e"), "Usta Çalışması Bitenlere  Göre"),
        ready("Usta Çalışması Bitmemişler", QStringLiteral(" and USTAISIBITTIMI = :h"),
              "Usta Çalışması Bitmeyenlere Göre"),
    };
    return reports;
}

// Built once like the ready reports. Conditions containing "or" rely on rows() putting the company
// test in front without brackets: "company and A or B" reads as "(company and A) or B", so the
// second group must repeat the company test and every other restriction it needs. A restriction
// added to one group does not reach the other.
const QList<ContractListPrint>& ContractPrints::specialReports()
{
    const QString byCraftsman = QStringLiteral(" order by YAPANUSTA, KOLONUSTAADI, ISEBASLAMATARIHI, KAYITNO");
    // An OR joins two whole groups (AND binds first); each group keeps the company.
    const QString company = QStringLiteral(" and SIRKETKODU = :company");
    // Used on both sides of the "or" in the list of all unprogrammed jobs, so both groups ask for
    // the same unassigned craftsmen and ordered work.
    const QString allOpen = QStringLiteral(
        " and YAPANUSTA is null and KOLONUSTAADI is null and EKUSTAADI is null and DAIREICI = :e and "
        "KOLONTESISATI = :e");
    const QString open = QStringLiteral(" and KOLONISIBITTIMI = :h and USTAISIBITTIMI = :h");
    // Repeated on both sides of the "or" in the combined gas and sales or assembly list; the
    // groups then differ only in asking for SATISISI or MONTAJ.
    const QString gasOpen = QStringLiteral(
        " and YAPANUSTA is null and DAIREICI = :e and USTAISIBITTIMI = :h and EKUSTAADI is null and "
        "EKUSTAISIBITTIMI = :h");
    static const QList<ContractListPrint> reports = {
        special("Program Yapılmamış Doğalgaz İşleri",
                QStringLiteral(" and YAPANUSTA is null and DAIREICI = :e and USTAISIBITTIMI = :h"), byCraftsman,
                "ustatakip1.frf", false, "Program Yapılmamış  Doğalgaz İşleri"),
        special("Program Yapılmamış Kolon İşleri",
                QStringLiteral(" and KOLONTESISATI = :e and KOLONUSTAADI is null and KOLONISIBITTIMI = :h"),
                byCraftsman, "ustatakip1.frf", false, "Program Yapılmamış  Kolon İşleri"),
        special("Program Yapılmamış Doğalgaz ve Kolon İşleri",
                QStringLiteral(" and KOLONTESISATI = :e and DAIREICI = :e and YAPANUSTA is null and KOLONUSTAADI is "
                               "null and KOLONISIBITTIMI = :h and USTAISIBITTIMI = :h"),
                byCraftsman, "ustatakip1.frf", false, "Program Yapılmamış Doğalgaz ve Kolon İşleri"),
        special("Programı Yapılmamış Tüm İşler",
                allOpen + QStringLiteral(" and EKUSTAISIBITTIMI = :h") + open + QStringLiteral(" and MONTAJ = :e") +
                    QStringLiteral(" or SATISISI = :e") + company + allOpen +
                    QStringLiteral(" and EKUSTAISIBITTIMI = :e") + open,
                QStringLiteral(" order by YAPANUSTA, ISEBASLAMATARIHI, KAYITNO"), "ustatakip1.frf", false,
                "Program Yapılmamış  Doğalgaz İşleri"),
        special("Kontrolu Yapılmamış Doğalgaz İşleri",
                QStringLiteral(" and USTAISIBITTIMI = :h and DAIREICI = :e and KONTROLYAPILDIMI = :h"),
                QStringLiteral(" order by SOZLESMETARIHI, KAYITNO"), "istakibi1.frf", true,
                "Kontrolu Yapılmamış İşlere Göre"),
        special("Program Yapılmamış Satış ve Montaj İşleri",
                QStringLiteral(" and EKUSTAADI is null and EKUSTAISIBITTIMI = :h and SATISISI = :e or MONTAJ = :e") +
                    company + QStringLiteral(" and EKUSTAADI is null and EKUSTAISIBITTIMI = :h"),
                QStringLiteral(" order by EKUSTAADI, SOZLESMETARIHI, KAYITNO"), "ustatakip5.frf", false,
                "Program Yapılmamış  Montaş veya Satış İşleri"),
        special("Program Yapılmamış Doğalgaz ve Satış-Montaj  İşleri",
                gasOpen + QStringLiteral(" and SATISISI = :e or MONTAJ = :e") + company + gasOpen,
                QStringLiteral(" order by YAPANUSTA, EKUSTAADI, ISEBASLAMATARIHI, KAYITNO"), "ustatakip6.frf", false,
                "Program Yapılmamış  Doğalgaz ve Satış-Montaj İşleri"),
    };
    return reports;
}

// Pairs each caption with its SOZLESME column. The column text goes into the SQL unquoted, so
// entries must remain literal column names; withWorkItems() accepts nothing outside this list.
const QList<ContractPrints::WorkItem>& ContractPrints::workItems()
{
    static const QList<WorkItem> items = [] {
        const auto w = [](const char* caption, const char* column) {
            return WorkItem{QString::fromUtf8(caption), QString::fromLatin1(column)};
        };
        return QList<WorkItem>{w("Kolon", "KOLONTESISATI"),      w("KatKaloriferi", "KATKALORIFERI"),
                               w("Doğalgaz", "DAIREICI"),        w("Kombi", "KOMBIMONTAJ"),
                               w("Radyatör", "RADYATORMONTAJI"), w("T.Tadılat", "TADILAT"),
                               w("Su Tesisati", "SUTESISATI"),   w("Soba", "SOBATESISATI"),
                               w("Proje", "PROJECIZIMI"),        w("Plastik Tesisat", "PLASTIKTESISATDURUMU"),
                               w("Full Tesisat", "FULLTESISAT"), w("Klima", "KLIMAMONTAJI"),
                               w("Şohben", "SOHBENMONTAJI")};
    }();
    return items;
}

// Reduces the parameter row to a bare file name. Backslashes become slashes first, so that a
// Windows path is split on any platform: " raporlar\liste.frf " gives "liste.frf". A blank row, or
// one ending in a slash, leaves no name and gives the fallback.
QString ContractPrints::layoutFile(const QString& parameterRow, const QString& fallback)
{
    // A layout is a file of the layouts folder: a folder in the row is not followed.
    const QString name = QFileInfo(parameterRow.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    return name.isEmpty() ? fallback : name;
}

ContractPrints::ContractPrints(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// The condition must start with " and " and the order with " order by", as both are appended as
// they stand. The three parameters cover every placeholder used in the two report tables; a new
// condition with another placeholder needs its value added here.
columns::ListStatement ContractPrints::rows(const ContractListPrint& list) const
{
    return {QStringLiteral("select * from SOZLESME where SIRKETKODU = :company") + list.condition + list.order,
            {{QStringLiteral("company"), m_ctx.aktifsirketkodu},
             {QStringLiteral("e"), QStringLiteral("E")},
             {QStringLiteral("h"), QStringLiteral("H")}}};
}

// Contracts must have all the ticked items, not just one: DAIREICI and KOMBIMONTAJ ticked give "
// and DAIREICI <> :h and KOMBIMONTAJ <> :h". Nothing ticked gives every contract of the company,
// and unknown column names are ignored. A contract with null in a ticked column is left out.
columns::ListStatement ContractPrints::withWorkItems(const QStringList& ticked) const
{
    columns::ListStatement s{QStringLiteral("select * from SOZLESME where SIRKETKODU = :company"),
                             {{QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
    // Columns only from the fixed list of work items.
    bool any = false;
    for (const WorkItem& item : workItems())
        if (ticked.contains(item.column)) {
            s.sql += QStringLiteral(" and ") + item.column + QStringLiteral(" <> :h");
            any = true;
        }
    // Bound only when a condition mentions it, so that the statement carries no parameter without
    // a placeholder.
    if (any) s.params.insert(QStringLiteral("h"), QStringLiteral("H"));
    s.sql += QStringLiteral(" order by KAYITNO");
    return s;
}

// Each key gets its own numbered placeholder, so two keys give "in (:k0,:k1)". The rows come in
// KAYITNO order whatever the order of the keys, and a key given twice still yields one row. Keys
// of another company match nothing.
columns::ListStatement ContractPrints::onlyKeys(const QList<qint64>& keys) const
{
    columns::ListStatement s{QStringLiteral("select * from SOZLESME where SIRKETKODU = :company and KAYITNO in ("),
                             {{QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        names << QStringLiteral(":k%1").arg(i);
        s.params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    // No key chosen: an empty list rather than a statement the database refuses.
    s.sql += (names.isEmpty() ? QStringLiteral("null") : names.join(QLatin1Char(','))) +
             QStringLiteral(") order by KAYITNO");
    return s;
}

// One number may belong to several contracts, and all of them are returned. contractForm() sums
// the price over the same selection, so both filters have to change together.
columns::ListStatement ContractPrints::byNumber(const QString& number) const
{
    return {QStringLiteral("select * from SOZLESME where SOZLESMENO = :no and SIRKETKODU = :company order by KAYITNO"),
            {{QStringLiteral("no"), number}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
}

// Settles the layout, then hands over to the overload below. The parameter row's text counts only
// for entries that allow it; the others keep their own layout whatever it says.
std::unique_ptr<ContractPrint> ContractPrints::listPrint(const ContractListPrint& list,
                                                         const QString& layoutRow10) const
{
    return listPrint(rows(list), list.layoutRow10 ? layoutFile(layoutRow10, list.layout) : list.layout, list.heading,
                     list.titled);
}

std::unique_ptr<ContractPrint> ContractPrints::listPrint(const columns::ListStatement& contracts, const QString& file,
                                                         const QString& heading, bool titled) const
{
    auto print = std::make_unique<ContractPrint>();
    shell::openCompanyPrint(*print, m_db, m_db.defaultTransaction(), m_ctx.programyolu, m_ctx.aktifsirketkodu, file,
                            contracts);
    // An empty heading skips the check, so such a list can use a layout without the heading
    // object. Otherwise a missing object raises an error rather than printing a list that does not
    // say what it selects; the half-built print is freed on the way out.
    if (!heading.isEmpty() && !print->report.setObjectText(kHeadingObject, heading))
        throw ReportError(ReportError::Kind::Expression, kNoHeading);
    if (titled) print->report.setTitle(file);
    return print;
}

// Returns null when the company has no contract with this key, so the caller must test the result.
// The key finds the number and customer; the main rows are then chosen by number, while remarks
// and promissory notes stay tied to the key alone.
std::unique_ptr<ContractPrint> ContractPrints::contractForm(qint64 key, const QString& file,
                                                            bool withPromissoryNotes) const
{
    Transaction& tr = m_db.defaultTransaction();
    const QVariantHash byKey{{QStringLiteral("k"), key}, {QStringLiteral("s"), m_ctx.aktifsirketkodu}};
    Query q(m_db, tr);
    q.prepare(QStringLiteral("select SOZLESMENO, CARIKOD from SOZLESME where KAYITNO = :k and SIRKETKODU = :s"));
    q.bindAll(byKey);
    q.execute();
    if (!q.next()) return nullptr;
    const QString number = q.value(0).toString();
    const QString customer = q.value(1).toString();
    // Summed over all contracts with this number, as all of them are printed: two of 1000 and 500
    // give the words for 1500.
    q.close();
    // The price of the contracts printed, in words: contracts are priced in TL.
    const QVariant price = Query::scalar(
        m_db, tr, QStringLiteral("select sum(TOPLAMBEDEL) from SOZLESME where SOZLESMENO = :no and SIRKETKODU = :s"),
        {{QStringLiteral("no"), number}, {QStringLiteral("s"), m_ctx.aktifsirketkodu}});
    auto print = std::make_unique<ContractPrint>();
    // The company's own record prints as the seller.
    shell::openCompanyPrint(*print, m_db, tr, m_ctx.programyolu, m_ctx.aktifsirketkodu, file, byNumber(number));
    print->report.setTitle(file);
    // Layouts that print the price in words have their place for it.
    (void)print->report.setObjectText(
        kWordsObject,
        shell::AmountInWords::tutariyaziyadonustur(price, shell::AmountInWords::Shape::Document).value_or(QString()));
    // Opens a query and registers it under the alias by which the layout refers to it. The report
    // is given a reference, so the dataset is moved into the print to live as long as the report;
    // moving the pointer leaves the dataset at the same address.
    const auto open = [&](const QString& sql, const QVariantHash& params, const QString& alias) {
        auto rows = std::make_unique<Dataset>(m_db, tr);
        rows->setSql(sql);
        rows->setParams(params);
        rows->open();
        print->report.setDataset(alias, *rows);
        print->datasets.push_back(std::move(rows));
    };
    const QVariantHash byCustomer{{QStringLiteral("c"), customer}, {QStringLiteral("s"), m_ctx.aktifsirketkodu}};
    open(QStringLiteral("select * from FIRMALAR where CARIKOD = :c and SIRKETKODU = :s"), byCustomer,
         QStringLiteral("qry_firmalar"));
    open(QStringLiteral("select * from ACIKLAMALAR where EVRAKKAYITNO = :k and EVRAKTURU = :t order by KAYITNO"),
         {{QStringLiteral("k"), key}, {QStringLiteral("t"), QStringLiteral("Sözleşme")}},
         QStringLiteral("qry_aciklamalar"));
    // Without the notes the alias qry_senetler is not registered at all, rather than being
    // registered empty. The notes must match customer, company, contract key and document kind,
    // and come in date order.
    if (withPromissoryNotes)
        open(QStringLiteral("select * from SENETLER where GIRISCARIKODU = :c and SIRKETKODU = :s and SENETKAYITNO = "
                            ":k and SENETEVRAKTURU = :t order by TARIHI, KAYITNO"),
             {{QStringLiteral("c"), customer},
              {QStringLiteral("s"), m_ctx.aktifsirketkodu},
              {QStringLiteral("k"), key},
              {QStringLiteral("t"), QStringLiteral("SÖZLEŞME")}},
             QStringLiteral("qry_senetler"));
    open(QStringLiteral("select * from EKSIKISLER where SOZLESMENO = :c and SIRKETKODU = :s order by KAYITNO"),
         byCustomer, QStringLiteral("qry_eksikisler"));
    return print;
}

}  // namespace nor::contracts
