/*
 * Lists, reads, creates, changes and deletes the company rows in SIRKETLER, and counts or deletes
 * the rows that other tables hold for a company. One column table, kColumns, shapes the select,
 * insert and update texts and their bindings, so these stay in step. Refusals are returned before
 * anything is written, and each write runs in a UnitOfWork that is committed last. remove()
 * deletes the company row alone; the company's data goes through deleteCompanyData(), which walks
 * the same table list as companyData(), so a count taken with the same withRights covers the same
 * tables.
 */
#include "companyregistry.h"

#include "database.h"
#include "query.h"
#include "rightsset.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QRegularExpression>
#include <QVariant>

namespace nor::admin {

using shell::RecordOutcome;
using shell::sqlValue;

const QString CompanyRegistry::kDuplicateCode =
    QStringLiteral("Bu  Kod ile Kayıtlı Şirket Var. Lütfen Farklı Bir Şirket Kodu Kullanınız");
const QString CompanyRegistry::kEmptyCode = QStringLiteral("Şirket Kodu Boş Olamaz.Lütfen Şirket Kodu Seciniz");
const QString CompanyRegistry::kCreated = QStringLiteral(
    "Yeni Şirket Başarıyla Oluşturuldu. Bu Kullanıcı için şirkete hak tanımları yapıldı. Sistemde kayıtlı başka "
    "kullanıcı varsa Kullanıcı Yetkilerinden(Anamenu-Sistem-Kullanıcı Yetkileri) o kullanıcılarada bu şirket için hak "
    "tanımları yapılması gerekir.");
const QString CompanyRegistry::kHasAccounts =
    QStringLiteral("Bu Şirkette Kayıt Olduğundan Şirketi Silemezsiniz.Öncelikte Şirketin Tüm Kayıtlarını Silmelisiniz");
const QString CompanyRegistry::kDeleteQuestion = QStringLiteral("Bu Şirketi Silmek İstiyormusunuz ? ");
const QString CompanyRegistry::kDeleted = QStringLiteral(" Şirket Kaydı  Silindi ");
const QString CompanyRegistry::kDataQuestion = QStringLiteral("Bu Şirketin Tüm Kayıtlarını Silmek İstiyormusunuz ? ");
const QString CompanyRegistry::kDataDeleted = QStringLiteral(" Tüm Kayıtlar  Silindi ");

namespace {

// The columns a save writes, with their widths.
struct Column {
    const char* name;
    QString CompanyRow::*member;
    int width;
};
// An entry added here reaches the select, insert, update and binding at once. SIRKETKODU is absent
// on purpose of the statements: create() writes it separately and change() leaves it as it is.
const Column kColumns[] = {
    {"SIRKETADI", &CompanyRow::name, 40},         {"ACIKLAMA", &CompanyRow::description, 40},
    {"SIRKETUNVANI", &CompanyRow::title, 40},     {"SIRKETADRESI", &CompanyRow::address, 60},
    {"VDAIRESI", &CompanyRow::taxOffice, 20},     {"VNO", &CompanyRow::taxNumber, 15},
    {"DATAYOLU", &CompanyRow::databasePath, 255},
};

void bindColumns(Query& q, const CompanyRow& row)
{
    // Values are bound under the column's own name, so the statement must have been built with
    // placeholders of the form ":%1".
    for (const Column& c : kColumns) q.bind(QLatin1StringView(c.name), sqlValue(row.*(c.member), c.width));
}

QString columnList(const QString& pattern)
{
    QStringList parts;
    // arg() replaces every %1 in the pattern, so "%1 = :%1" yields "SIRKETADI = :SIRKETADI" and so
    // on for the update.
    for (const Column& c : kColumns) parts << pattern.arg(QLatin1String(c.name));
    return parts.join(QStringLiteral(", "));
}

// Tables kept by the data deletion: the company row itself and the company's
// window parameters are settings, not the company's business data.
const QStringList kKeptTables = {QStringLiteral("SIRKETLER"), QStringLiteral("FORMPAREMETRELERI")};
const QString kRightsTable = QStringLiteral("KULLANICILAR");

}  // namespace

CompanyRegistry::CompanyRegistry(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString CompanyRegistry::listSql(bool all)
{
    QString sql = QStringLiteral("select * from SIRKETLER where 1=1 ");
    // coalesce() is needed because a comparison with null is not true in SQL: without it,
    // companies with no VDAIRESI or VNO would drop out of the list.
    if (!all) sql += QStringLiteral("and coalesce(VDAIRESI, '') <> 'GG' and coalesce(VNO, '') <> 'GG' ");
    return sql + QStringLiteral("order by KAYITNO");
}

CompanyRow CompanyRegistry::read(qint64 kayitNo)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select KAYITNO, SIRKETKODU, %1 from SIRKETLER where KAYITNO = :n")
                  .arg(columnList(QStringLiteral("%1"))));
    q.bind(QStringLiteral("n"), kayitNo);
    q.execute();
    CompanyRow row;
    // A missing row comes back as an unfilled CompanyRow; remove() recognises it by a kayitNo of
    // 0.
    if (!q.next()) return row;
    row.kayitNo = q.value(0).toLongLong();
    row.code = q.value(1).toString();
    // Positions 0 and 1 hold KAYITNO and SIRKETKODU; the rest follow the order of kColumns, which
    // also built the select.
    int i = 2;
    for (const Column& c : kColumns) row.*(c.member) = q.value(i++).toString();
    return row;
}

RecordOutcome CompanyRegistry::create(const CompanyRow& row, bool grantFullRights, const QString& userCode)
{
    const QString code = row.code.trimmed();
    if (code.isEmpty()) return RecordOutcome::refused(kEmptyCode, QStringLiteral("SIRKETKODU"));
    // The lookup uses the same sqlValue(code, 10) as the insert, so the check compares the very
    // value that would be stored.
    if (Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from SIRKETLER where SIRKETKODU = :k"),
                      {{QStringLiteral("k"), sqlValue(code, 10)}})
            .toLongLong() > 0)
        return RecordOutcome::refused(kDuplicateCode, QStringLiteral("SIRKETKODU"));
    // The rights rows and the company row stand or fall together.
    UnitOfWork unit(m_tr);
    if (grantFullRights) shell::RightsSet(m_db, m_tr).generate(userCode, code, shell::RightsFilling::full());
    // The number is drawn before the insert, so that it can be both written and returned in the
    // outcome.
    const qint64 kayitNo = m_db.genId(m_tr, QStringLiteral("AUTOINCSIRKETLER"));
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETKODU, %1) values (:n, :k, %2)")
                  .arg(columnList(QStringLiteral("%1")), columnList(QStringLiteral(":%1"))));
    q.bind(QStringLiteral("n"), kayitNo);
    q.bind(QStringLiteral("k"), sqlValue(code, 10));
    bindColumns(q, row);
    q.execute();
    unit.commit();
    return RecordOutcome::ok(kCreated, kayitNo);
}

RecordOutcome CompanyRegistry::change(const CompanyRow& row)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("update SIRKETLER set %1 where KAYITNO = :n").arg(columnList(QStringLiteral("%1 = :%1"))));
    q.bind(QStringLiteral("n"), row.kayitNo);
    bindColumns(q, row);
    q.execute();
    unit.commit();
    return RecordOutcome::ok({}, row.kayitNo);
}

bool CompanyRegistry::hasAccounts(const QString& code)
{
    // "first 1" lets the search end at the first match; no match leaves a null value, which means
    // no accounts.
    return !Query::scalar(m_db, m_tr, QStringLiteral("select first 1 1 from FIRMALAR where SIRKETKODU = :k"),
                          {{QStringLiteral("k"), sqlValue(code)}})
                .isNull();
}

RecordOutcome CompanyRegistry::remove(qint64 kayitNo)
{
    // The caller has only the record number, while hasAccounts() needs the company's code, so the
    // row is read first.
    const CompanyRow row = read(kayitNo);
    if (row.kayitNo == 0) return RecordOutcome::nothing();
    if (hasAccounts(row.code)) return RecordOutcome::refused(kHasAccounts);
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from SIRKETLER where KAYITNO = :n"),
                {{QStringLiteral("n"), kayitNo}});
    unit.commit();
    return RecordOutcome::ok(kDeleted, kayitNo);
}

QStringList CompanyRegistry::partitionedTables(bool withRights)
{
    // The tables come from the database's own catalogue; a name is used in a
    // statement only when it is a plain identifier.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QStringList tables;
    Query q(m_db, m_tr);
    // Views are left out because their rows belong to the tables behind them. trim() removes the
    // padding that the catalogue's fixed-width names can carry.
    q.prepare(QStringLiteral(
        "select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = f.RDB$RELATION_NAME "
        "where f.RDB$FIELD_NAME = 'SIRKETKODU' and r.RDB$VIEW_BLR is null and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
        "order by 1"));
    q.execute();
    while (q.next()) {
        const QString table = q.value(0).toString().trimmed();
        if (!plain.match(table).hasMatch() || kKeptTables.contains(table)) continue;
        if (table == kRightsTable && !withRights) continue;
        tables << table;
    }
    return tables;
}

QList<TableRows> CompanyRegistry::companyData(const QString& code, bool withRights)
{
    QList<TableRows> list;
    const QVariant company = sqlValue(code);
    // `=` matches nothing against null, so a null code returns before any table is queried.
    if (company.isNull()) return list;
    for (const QString& table : partitionedTables(withRights)) {
        const qint64 n =
            Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from %1 where SIRKETKODU = :k").arg(table),
                          {{QStringLiteral("k"), company}})
                .toLongLong();
        if (n > 0) list.append({table, n});
    }
    return list;
}

QList<TableRows> CompanyRegistry::deleteCompanyData(const QString& code, bool withRights)
{
    QList<TableRows> deleted;
    const QVariant company = sqlValue(code);
    if (company.isNull()) return deleted;
    UnitOfWork unit(m_tr);
    for (const QString& table : partitionedTables(withRights)) {
        // exec() supplies the number of rows deleted, so the result has the same form as
        // companyData() and lists only tables that lost rows.
        const qint64 n = Query::exec(m_db, m_tr, QStringLiteral("delete from %1 where SIRKETKODU = :k").arg(table),
                                     {{QStringLiteral("k"), company}});
        if (n > 0) deleted.append({table, n});
    }
    unit.commit();
    return deleted;
}

QString CompanyRegistry::dataQuestion(const QList<TableRows>& rows)
{
    QString text = kDataQuestion;
    if (rows.isEmpty()) return text + QStringLiteral("\n\nŞirkete ait kayıt yok.");
    text += QStringLiteral("\n\nSilinecek kayıtlar:");
    // Twelve rows in CARI_HAREKET add the line "CARI_HAREKET: 12". The chained arg() relies on
    // table names without a percent sign, which the pattern in partitionedTables() ensures for the
    // names it returns.
    for (const TableRows& r : rows) text += QStringLiteral("\n%1: %2").arg(r.table).arg(r.rows);
    return text;
}

}  // namespace nor::admin
