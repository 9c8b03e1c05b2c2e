/*
 * Writes and deletes the rows of KULLANICILAR that hold users' rights. Each public method opens a
 * UnitOfWork on the shared transaction, runs its statements and commits as its last database step,
 * so an exception on the way skips the commit. The flag columns come from rightColumns(), which
 * keeps SQL text and bound values in the same order. generate(), removeUser() and removeCompany()
 * take codes as text and check them, while the row methods bind the caller's values as given.
 */
#include "rightsset.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QVariant>

namespace nor::shell {
namespace {

// The user code is a number in the table ("3" is 3.0).
QVariant userValue(const QString& code)
{
    // Spaces around the code are dropped, so " 3 " gives 3.0; an empty text fails the conversion
    // and is refused like "abc".
    bool ok = false;
    const double v = code.trimmed().toDouble(&ok);
    if (!ok) throw std::invalid_argument("rights: user code is not a number");
    return v;
}

QString companyValue(const QString& code)
{
    // A code of nothing but spaces counts as empty, and the trimmed form is the one stored and
    // compared.
    const QString c = code.trimmed();
    if (c.isEmpty()) throw std::invalid_argument("rights: empty company code");
    return c;
}

QVariant flagValue(const QString& flag)
{
    // An empty flag becomes SQL NULL rather than an empty text; "E" and "H" pass unchanged.
    return flag.isEmpty() ? QVariant() : QVariant(flag);
}

}  // namespace

RightsSet::RightsSet(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

int RightsSet::generate(const QString& userCode, const QString& companyCode, const RightsFilling& filling)
{
    // Both codes are checked before the unit starts, so a bad one throws before any row is
    // deleted.
    const QVariant user = userValue(userCode);
    const QString company = companyValue(companyCode);
    UnitOfWork unit(m_tr);
    // Clearing the old rows first means a repeated run replaces the set instead of adding a second
    // row per module.
    Query::exec(m_db, m_tr, QStringLiteral("delete from KULLANICILAR where KULLANICI_KODU = :u and SIRKETKODU = :s"),
                {{QStringLiteral("u"), user}, {QStringLiteral("s"), company}});
    // The module names are collected in full, and the reading query goes out of scope, before the
    // first insert runs.
    QStringList modules;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select MODULADI from MODULLER"));
        q.execute();
        while (q.next()) modules << q.value(0).toString();
    }
    // Placeholders :f0 to :f21 stand in the same order as the columns joined into the insert, so
    // :f3 feeds SILME.
    QStringList markers;
    for (int i = 0; i < kRightCount; ++i) markers << QStringLiteral(":f%1").arg(i);
    // Prepared once and run per module; every parameter is bound again on each pass, with a fresh
    // KAYITNO from the generator.
    Query ins(m_db, m_tr);
    ins.prepare(QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, %1) "
                               "values (:n, :u, :m, :s, %2)")
                    .arg(rightColumns().join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
    for (const QString& module : modules) {
        ins.bind(QStringLiteral("n"), m_db.genId(m_tr, QStringLiteral("AUTOINCKULLANICILAR")));
        ins.bind(QStringLiteral("u"), user);
        ins.bind(QStringLiteral("m"), module.isEmpty() ? QVariant() : QVariant(module));
        ins.bind(QStringLiteral("s"), company);
        for (int i = 0; i < kRightCount; ++i)
            ins.bind(QStringLiteral("f%1").arg(i), flagValue(filling.flags[static_cast<size_t>(i)]));
        ins.execute();
    }
    unit.commit();
    return static_cast<int>(modules.size());
}

namespace {

void bindFlags(Query& q, const RightsFilling& flags)
{
    // Here the placeholders carry the column names, so the statement must contain one for each
    // entry of rightColumns(), as those in addRow() and changeRow() do.
    for (int i = 0; i < kRightCount; ++i) q.bind(rightColumns().at(i), flagValue(flags.flags[static_cast<size_t>(i)]));
}

}  // namespace

qint64 RightsSet::addRow(const QVariant& user, const QVariant& module, const QVariant& company,
                         const RightsFilling& flags)
{
    UnitOfWork unit(m_tr);
    // The key is drawn before the insert so that it can be both bound and returned.
    const qint64 n = m_db.genId(m_tr, QStringLiteral("AUTOINCKULLANICILAR"));
    Query q(m_db, m_tr);
    // The flag columns are the rights model's own list; every value is bound.
    q.prepare(QStringLiteral("insert into KULLANICILAR (KAYITNO, KULLANICI_KODU, MODULADI, SIRKETKODU, %1) values "
                             "(:n, :u, :modul, :s, :%2)")
                  .arg(rightColumns().join(QLatin1Char(',')), rightColumns().join(QStringLiteral(", :"))));
    q.bind(QStringLiteral("n"), n);
    q.bind(QStringLiteral("u"), user);
    q.bind(QStringLiteral("modul"), module);
    q.bind(QStringLiteral("s"), company);
    bindFlags(q, flags);
    q.execute();
    unit.commit();
    return n;
}

void RightsSet::changeRow(qint64 kayitNo, const QVariant& module, const RightsFilling& flags)
{
    QStringList assignments;
    // Both %1 take the same name, giving "KAYIT = :KAYIT". All flags are rewritten, so one left
    // empty in the filling turns the stored value into NULL; user and company stay as they were.
    for (const QString& c : rightColumns()) assignments << QStringLiteral("%1 = :%1").arg(c);
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("update KULLANICILAR set MODULADI = :modul, %1 where KAYITNO = :n")
                  .arg(assignments.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("modul"), module);
    q.bind(QStringLiteral("n"), kayitNo);
    bindFlags(q, flags);
    q.execute();
    unit.commit();
}

void RightsSet::removeRow(qint64 kayitNo)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from KULLANICILAR where KAYITNO = :n"),
                {{QStringLiteral("n"), kayitNo}});
    unit.commit();
}

qint64 RightsSet::removeRows(const QVariant& user, const QVariant& company, const QVariant& module)
{
    QVariantHash values{{QStringLiteral("u"), user}, {QStringLiteral("s"), company}};
    // The value is added only when the condition on MODULADI is in the statement too. A null
    // module therefore means all modules, not the rows whose MODULADI is NULL; a given name never
    // matches those, since SQL equality with NULL is not true.
    if (!module.isNull()) values.insert(QStringLiteral("m"), module);
    UnitOfWork unit(m_tr);
    const qint64 n =
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from KULLANICILAR where KULLANICI_KODU = :u and SIRKETKODU = :s%1")
                        .arg(module.isNull() ? QString() : QStringLiteral(" and MODULADI = :m")),
                    values);
    unit.commit();
    return n;
}

qint64 RightsSet::removeUser(const QString& userCode)
{
    UnitOfWork unit(m_tr);
    // The code is converted while the arguments are built, so one that is not a number throws
    // before the delete runs.
    const qint64 n = Query::exec(m_db, m_tr, QStringLiteral("delete from KULLANICILAR where KULLANICI_KODU = :u"),
                                 {{QStringLiteral("u"), userValue(userCode)}});
    unit.commit();
    return n;
}

qint64 RightsSet::removeCompany(const QString& companyCode)
{
    UnitOfWork unit(m_tr);
    const qint64 n = Query::exec(m_db, m_tr, QStringLiteral("delete from KULLANICILAR where SIRKETKODU = :s"),
                                 {{QStringLiteral("s"), companyValue(companyCode)}});
    unit.commit();
    return n;
}

}  // namespace nor::shell
