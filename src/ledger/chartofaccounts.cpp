/*
 * Keeps one company's chart of accounts: saving, deleting, importing from a sheet and listing its
 * rows. Writes run inside a UnitOfWork that is committed at the end. Rule violations come back as
 * message texts for the window to show, while the sheet import reuses save and turns a refusal
 * into an exception. Voucher lines refer to an account by its code and not by its key, which is
 * why the deletion checks count lines by code.
 */
#include "chartofaccounts.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "voucherwriter.h"

#include <QSet>

#include <memory>

namespace nor::ledger {
namespace {

// Widths of HESAPPLANI's text columns.
constexpr int kCodeWidth = 30;
constexpr int kNameWidth = 120;
constexpr int kDescriptionWidth = 255;

// The importer and save both take the widths from here, so a sheet value and a typed one meet the
// same limit. HIYERARSIKODU gets 15, the two OZELKOD columns 20 and the remaining codes 10.
int attributeWidth(const QString& column)
{
    if (column == QLatin1String("HIYERARSIKODU")) return 15;
    if (column.startsWith(QLatin1String("OZELKOD"))) return 20;
    return 10;
}

}  // namespace

const QString ChartOfAccounts::kEmptyCode = QStringLiteral("Hesap Kodu Boş Olamaz");
const QString ChartOfAccounts::kEmptyName = QStringLiteral("Hesap Adı Boş Olamaz");
// save returns this text as a warning after the row is stored, whereas the sheet import refuses
// the row with it.
const QString ChartOfAccounts::kDuplicateCode =
    QStringLiteral("Bu  Kod ile Kayıtlı Hesap K0du Var. Farklı Bir Hesap Kodu Kullanınız");
const QString ChartOfAccounts::kInUse = QStringLiteral(
    "Bu Kod Hareket Gördüğünden Silemezsiniz. Kartı silmek için öncelikle tüm hareketlerini genel "
    "muhasebe modülünden silmeniz gerekir");
const QString ChartOfAccounts::kAskDelete = QStringLiteral("Bu Hesap Plan Kaydını Silmek İstiyormusunuz ? ");
const QString ChartOfAccounts::kAskDirectDelete =
    QStringLiteral("Bu Kod ile Hareket Olabilir. Yinede  Kaydı Silmek İstiyormusunuz ? ");
const QString ChartOfAccounts::kCopied = QStringLiteral(
    "Kaydın Kopyası Oluşturuldu.Stok Kodunu Değiştirmeyi Unutmayınız.Sonrasında Kaydete Basarak İşlemi Tamamlayınız");
const QString ChartOfAccounts::kAskRewrite = QStringLiteral("Tüm Fişlerde Değiştirmek İstiyormusunuz ? ");
const QString ChartOfAccounts::kRewritten = QStringLiteral("Değiştirme İşlemi Tamamlandı");

// The company passes through sqlValue once here, so the queries below can bind m_company as it is.
ChartOfAccounts::ChartOfAccounts(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString())
{}

// Checks the row, writes it, then looks for a doubled code. A key of 0 means a new row, and the
// key drawn for it is written back into the caller's row, so that saving the same row again
// updates it.
ChartOfAccounts::SaveResult ChartOfAccounts::save(ChartAccount& row)
{
    SaveResult r;
    const QString code = shell::sqlValue(row.muhasebekodu).toString();
    if (code.isEmpty()) {
        r.refusal = kEmptyCode;
        return r;
    }
    if (shell::sqlValue(row.hesapadi).toString().isEmpty()) {
        r.refusal = kEmptyName;
        return r;
    }
    // A code that is too long is refused and not shortened, since a cut code could match another
    // account: 30 characters pass, 31 do not.
    if (code.size() > kCodeWidth) {
        r.refusal = QStringLiteral("Hesap Kodu En Fazla %1 Karakter Olabilir").arg(kCodeWidth);
        return r;
    }
    UnitOfWork unit(m_tr);
    const bool isNew = row.kayitno == 0;
    if (isNew) row.kayitno = m_db.genId(m_tr, QStringLiteral("AUTOINCHESAPPLANI"));
    QVariantHash p{{QStringLiteral("k"), row.kayitno},
                   {QStringLiteral("s"), m_company},
                   {QStringLiteral("kod"), code},
                   {QStringLiteral("ad"), shell::sqlValue(row.hesapadi, kNameWidth)},
                   {QStringLiteral("aciklama"), shell::sqlValue(row.aciklama, kDescriptionWidth)}};
    QStringList sets;
    QStringList columns;
    // One pass prepares the attributes for both statements: sets serves the update, columns the
    // insert. The parameter name is the column name in lower case, and the insert's markers are
    // built by the same rule.
    for (qsizetype i = 0; i < chartAttributeColumns().size(); ++i) {
        const QString column = chartAttributeColumns().at(i);
        const QString name = column.toLower();
        p.insert(name, shell::sqlValue(chartAttribute(row, i), attributeWidth(column)));
        sets << QStringLiteral("%1 = :%2").arg(column, name);
        columns << column;
    }
    if (isNew) {
        QStringList markers;
        // Walking columns again keeps the markers in the order of the column list, so each value
        // lands in its own column.
        for (const QString& c : columns) markers << QLatin1Char(':') + c.toLower();
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi, aciklama, %1) "
                                   "values (:k, :s, :kod, :ad, :aciklama, %2)")
                        .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                    p);
    } else {
        Query::exec(m_db, m_tr,
                    QStringLiteral("update hesapplani set muhasebekodu = :kod, hesapadi = :ad, aciklama = :aciklama, "
                                   "%1 where kayitno = :k and sirketkodu = :s")
                        .arg(sets.join(QStringLiteral(", "))),
                    p);
    }
    // Counted after the write and inside the same unit, so the row just saved is included: 1 means
    // the code is unique, 2 or more that another row has it.
    const qint64 sameCode =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from hesapplani where sirketkodu = :s and muhasebekodu = :c"),
                      {{QStringLiteral("s"), m_company}, {QStringLiteral("c"), code}})
            .toLongLong();
    unit.commit();
    // The row is already committed at this point; a doubled code only warns.
    if (sameCode > 1) r.warning = kDuplicateCode;
    r.key = row.kayitno;
    return r;
}

// Counts the company's voucher lines booked on the code. An empty code counts as unused without a
// query.
qint64 ChartOfAccounts::linesUsing(const QString& code)
{
    const QVariant c = shell::sqlValue(code);
    if (c.isNull()) return 0;
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from gmuhasebe1 where sirketkodu = :s and hesapkodu = :c"),
                         {{QStringLiteral("s"), m_company}, {QStringLiteral("c"), c}})
        .toLongLong();
}

// Returns the refusal text, or an empty string when the row was deleted. A key that finds no row
// also gives the empty string, as there is nothing left to delete.
QString ChartOfAccounts::remove(qint64 key)
{
    const std::optional<ChartAccount> row = ChartLookup(m_db, m_tr).byKey(m_company, key);
    if (!row) return {};
    // The check goes by code, so when two rows share a used code neither of them can be deleted
    // this way.
    if (linesUsing(row->muhasebekodu) > 0) return kInUse;
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from hesapplani where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), m_company}});
    unit.commit();
    return {};
}

// Deletes by key without looking at the voucher lines; kAskDirectDelete is the question that fits
// this path.
void ChartOfAccounts::removeDirect(qint64 key)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from hesapplani where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), key}, {QStringLiteral("s"), m_company}});
    unit.commit();
}

// Deletes by code, so doubled rows go together. False means the code is empty or has voucher
// lines; true does not tell whether the chart held the code at all.
bool ChartOfAccounts::removeUnusedCode(const QString& code)
{
    const QVariant c = shell::sqlValue(code);
    if (c.isNull() || linesUsing(code) > 0) return false;
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from hesapplani where muhasebekodu = :c and sirketkodu = :s"),
                {{QStringLiteral("c"), c}, {QStringLiteral("s"), m_company}});
    unit.commit();
    return true;
}

ChartAccount ChartOfAccounts::copyOf(const ChartAccount& row)
{
    ChartAccount copy = row;
    // A key of 0 makes save insert the copy as a new row. The code is still that of the original,
    // so it has to be changed first or save will warn of a doubled code.
    copy.kayitno = 0;
    return copy;
}

qint64 ChartOfAccounts::rewriteCodeInLines(const QString& code, const QString& name)
{
    return VoucherWriter(m_db, m_tr, {}).rewriteCodeByName(m_company, code, name);
}

// Adds a bare account when the chart lacks the code, and returns true only if it inserted one. An
// existing account is left as it is, even when its name differs.
bool ChartOfAccounts::ensureAccount(const QString& code, const QString& name)
{
    const QString c = shell::sqlValue(code).toString();
    if (c.isEmpty()) return false;
    UnitOfWork unit(m_tr);
    // One row is enough to prove that the code exists, hence the limit of 1.
    const bool exists = !ChartLookup(m_db, m_tr).byCode(m_company, c, 1).isEmpty();
    if (!exists)
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into hesapplani (kayitno, hesapadi, muhasebekodu, sirketkodu, anahesapkodu) "
                                   "values (:k, :ad, :m, :s, :ana)"),
                    {{QStringLiteral("k"), m_db.genId(m_tr, QStringLiteral("AUTOINCHESAPPLANI"))},
                     {QStringLiteral("ad"), shell::sqlValue(name, kNameWidth)},
                     {QStringLiteral("m"), c.left(kCodeWidth)},
                     {QStringLiteral("s"), m_company.left(10)},
                     {QStringLiteral("ana"), c.left(3)}});
    unit.commit();
    return !exists;
}

// Describes the sheet's columns and supplies the three steps of an import: beforeCheck loads the
// known codes, check judges a row against them, and write saves it. The steps hold copies of this
// object and not a pointer to it, but the copies still refer to the same database and transaction,
// which must outlive the returned import.
SheetImport ChartOfAccounts::importer() const
{
    using Field = SheetImportField;
    QList<Field> fields{
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("HESAP KODU"), Field::Type::Text, kCodeWidth},
        {QStringLiteral("HESAPADI"), QStringLiteral("HESAP ADI"), Field::Type::Text, kNameWidth},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), Field::Type::Text, kDescriptionWidth},
    };
    static const QHash<QString, QString> captions{
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("ANA H.KODU")},
        {QStringLiteral("MUAVINHESAPKODU"), QStringLiteral("MUAVIN H.KODU")},
        {QStringLiteral("GRUPKODU"), QStringLiteral("GRUP KODU")},
        {QStringLiteral("SINIFKODU"), QStringLiteral("SINIF KODU")},
        {QStringLiteral("HESAPTIPI"), QStringLiteral("HESAP TIPI")},
        {QStringLiteral("HESAPCINSI"), QStringLiteral("HESAP CINSI")},
        {QStringLiteral("EFLASYONHTIPI"), QStringLiteral("EFLASYON H TIPI")},
        {QStringLiteral("EFLASYONHCINSI"), QStringLiteral("EFLASYON H CINSI")},
        {QStringLiteral("ALTTALIKODU"), QStringLiteral("ALT TALI KODU")},
        {QStringLiteral("HIYERARSIKODU"), QStringLiteral("HIYERARSI KODU")},
        {QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("OZELKOD 2")},
    };
    // Built from the shared column list, so a new attribute gets a field by itself; without an
    // entry in captions its column name serves as the caption.
    for (const QString& c : chartAttributeColumns())
        fields << Field{c, captions.value(c, c), Field::Type::Text, attributeWidth(c)};
    SheetImport import(fields);
    import.uniqueColumn = QStringLiteral("MUHASEBEKODU");
    // The chart's codes, read once a conversion: a row is checked against them, not by a query each.
    auto codes = std::make_shared<QSet<QString>>();
    // The shared pointer lets beforeCheck and check work on one set even when the lambdas are
    // copied.
    ChartOfAccounts chart = *this;
    import.beforeCheck = [ chart, codes ]() mutable { codes->clear();
    // The set was emptied just before, so a second conversion sees the chart as it is then and not
    // the codes of the first.
    Query q(chart.m_db, chart.m_tr);
    q.prepare(QStringLiteral("select muhasebekodu from hesapplani where sirketkodu = :s and muhasebekodu is not null"));
    q.bindAll(chart.listParams());
    q.execute();
    while (q.next()) codes->insert(q.value(0).toString());
};
import.check = [codes](const QVariantHash& v) {
    // The code is normalised as in save, so the comparison uses the form in which save stores it.
    const QString code = shell::sqlValue(v.value(QStringLiteral("MUHASEBEKODU")).toString()).toString();
if (code.isEmpty()) return kEmptyCode;
if (shell::sqlValue(v.value(QStringLiteral("HESAPADI")).toString()).toString().isEmpty()) return kEmptyName;
// Stricter than save, which would store the row and warn.
if (codes->contains(code)) return kDuplicateCode;
return QString();
};  // namespace nor::ledger
import.write = [chart](const QVariantHash& v) mutable { ChartAccount a;
// The key stays 0, so save inserts a new row for each sheet row.
a.muhasebekodu = v.value(QStringLiteral("MUHASEBEKODU")).toString();
a.hesapadi = v.value(QStringLiteral("HESAPADI")).toString();
a.aciklama = v.value(QStringLiteral("ACIKLAMA")).toString();
for (qsizetype i = 0; i < chartAttributeColumns().size(); ++i)
    chartAttribute(a, i) = v.value(chartAttributeColumns().at(i)).toString();
const SaveResult r = chart.save(a);
// The step has no result to return, so a refusal by save, such as a code that is too long, leaves
// as an exception carrying its text.
if (!r.saved()) throw std::runtime_error(r.refusal.toStdString());
}
;
return import;
}

// These names are the ones listSql accepts for its order clause.
const QStringList& ChartOfAccounts::sortColumns()
{
    static const QStringList columns{
        QStringLiteral("MUHASEBEKODU"),   QStringLiteral("HESAPADI"),    QStringLiteral("HESAPTIPI"),
        QStringLiteral("ANAHESAPKODU"),   QStringLiteral("GRUPKODU"),    QStringLiteral("MUAVINHESAPKODU"),
        QStringLiteral("SINIFKODU"),      QStringLiteral("ALTTALIKODU"), QStringLiteral("HIYERARSIKODU"),
        QStringLiteral("ACIKLAMA"),       QStringLiteral("HESAPCINSI"),  QStringLiteral("EFLASYONHTIPI"),
        QStringLiteral("EFLASYONHCINSI"), QStringLiteral("OZELKOD1"),    QStringLiteral("OZELKOD2")};
    return columns;
}

QString ChartOfAccounts::listSql(const QString& sortColumn) const
{
    // A column name cannot be bound as a parameter and goes into the SQL text itself, so a name
    // outside the list is replaced by MUHASEBEKODU. The comparison is case-sensitive: "hesapadi"
    // would sort by code.
    const QString column = sortColumns().contains(sortColumn) ? sortColumn : QStringLiteral("MUHASEBEKODU");
    // kayitno as the second key gives rows with equal values a fixed order.
    return QStringLiteral("select * from hesapplani where sirketkodu = :s order by %1, kayitno").arg(column);
}

// Holds the :s that listSql expects; the importer binds its code query with it as well.
QVariantHash ChartOfAccounts::listParams() const
{
    return {{QStringLiteral("s"), m_company}};
}

}  // namespace nor::ledger
