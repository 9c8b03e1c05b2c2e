/*
 * Lists, grants, copies and edits the rights rows in KULLANICILAR and keeps the module list in
 * MODULLER. A listing of user, company and optional module is checked by checkListing() and turned
 * into SQL by listSql() and listParams(), which must be used as a pair. grant(), copy(), saveRow()
 * and addRow() ask mayGrant() before they write, and the rights rows are written through
 * RightsSet. The module list is written by direct statements, each method in its own unit of work.
 */
#include "rightsadmin.h"

#include "database.h"
#include "query.h"
#include "rights.h"
#include "rightsset.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QVariant>

namespace nor::admin {

using shell::RecordOutcome;
using shell::sqlValue;

const QString RightsAdmin::kModule = QStringLiteral("moduller");
const QString RightsAdmin::kNoUser = QStringLiteral("Kullanıcı Kodu Boş Olamaz.Lütfen Bir Kullanıcı Seciniz");
const QString RightsAdmin::kNoCompany = QStringLiteral("Şirket Kodu Boş Olamaz.Lütfen Şirket Kodu Seciniz");
const QString RightsAdmin::kGranted = QStringLiteral("İşlem Tamamlandı");
const QString RightsAdmin::kCopyQuestion = QStringLiteral("Hakları Kopyalama İşlemi Yapmak İstiyormusunuz ? ");
const QString RightsAdmin::kNothingToCopy = QStringLiteral("Kopyalanacak Kayıt Yok ");
const QString RightsAdmin::kNoTarget = QStringLiteral("KOPYALANACAK ŞİRKET KODU BOŞ OLAMAZ ");
const QString RightsAdmin::kCopied = QStringLiteral("İşlem Tamam");
const QString RightsAdmin::kDeleteQuestion = QStringLiteral("Silmek istiyormusunuz ?");

namespace {

// The user code arrives as text but is compared as a number: " 12 " becomes 12.0. Text that is not
// a number becomes 0.
QVariant userValue(const QString& code)
{
    return code.trimmed().toDouble();
}

// Turns an empty text into a null variant, so that a missing value is not written as an empty
// string.
QVariant flagValue(const QString& flag)
{
    return flag.isEmpty() ? QVariant() : QVariant(flag);
}

// The columns a header click may order by: names only from these lists.
bool isRightsColumn(const QString& field)
{
    static const QStringList others = {QStringLiteral("KAYITNO"), QStringLiteral("KULLANICI_KODU"),
                                       QStringLiteral("MODULADI"), QStringLiteral("SIRKETKODU")};
    // The comparison is exact, including case, so a name must be spelled as in the list to be
    // accepted.
    return others.contains(field) || shell::rightColumns().contains(field);
}

bool isModulesColumn(const QString& field)
{
    static const QStringList columns = {QStringLiteral("KAYITNO"), QStringLiteral("MODULNO"),
                                        QStringLiteral("FORMADI"), QStringLiteral("MODULADI"),
                                        QStringLiteral("MENUSU"),  QStringLiteral("ACIKLAMA")};
    return columns.contains(field);
}

}  // namespace

// The login context is held by reference and must outlive this object.
RightsAdmin::RightsAdmin(Database& db, Transaction& tr, const shell::LoginContext& by) : m_db(db), m_tr(tr), m_by(by) {}

// The answer is not kept here: each call loads the signed-in user's rights on kModule again.
bool RightsAdmin::mayGrant()
{
    return shell::RightsService(m_db, m_tr).load(m_by, kModule).has(shell::Right::TAMYETKI);
}

// Reports the first missing field only, the user before the company. An empty module is no error,
// it means all modules.
RecordOutcome RightsAdmin::checkListing(const RightsListing& listing)
{
    if (listing.user.trimmed().isEmpty()) return RecordOutcome::refused(kNoUser, QStringLiteral("KULLANICI_KODU"));
    if (listing.company.trimmed().isEmpty()) return RecordOutcome::refused(kNoCompany, QStringLiteral("SIRKETKODU"));
    return RecordOutcome::ok();
}

// The fields are checked before the right, so an empty company is reported even to a user who may
// not grant.
RecordOutcome RightsAdmin::grant(const QString& user, const QString& company, const shell::RightsFilling& filling)
{
    const RecordOutcome checked = checkListing({user, company, {}});
    if (!checked.done()) return checked;
    if (!mayGrant()) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    shell::RightsSet(m_db, m_tr).generate(user, company, filling);
    return RecordOutcome::ok(kGranted);
}

QString RightsAdmin::listSql(const RightsListing& listing, const QString& orderField)
{
    // "first 1" keeps the inner select to one row, since Firebird rejects a subselect that returns
    // several for one value. The coalesce is needed because joining text with null gives null:
    // without it a user with no surname would show no name at all.
    QString sql = QStringLiteral(
        "select k.*, (select first 1 trim(coalesce(e.KULLANICI_ADI, '') || ' ' || coalesce(e.KULLANICI_SOYADI, '')) "
        "from ELEMANLAR e where e.KULLANICI_KODU = k.KULLANICI_KODU) ADSOYAD "
        "from KULLANICILAR k where k.KULLANICI_KODU = :u and k.SIRKETKODU = :s");
    if (!listing.module.trimmed().isEmpty()) sql += QStringLiteral(" and k.MODULADI = :m");
    // A column name cannot be a bound parameter, so it is joined into the text, and only after the
    // list has accepted it.
    if (isRightsColumn(orderField)) sql += QStringLiteral(" order by k.") + orderField;
    return sql;
}

QVariantHash RightsAdmin::listParams(const RightsListing& listing)
{
    QVariantHash p{{QStringLiteral("u"), userValue(listing.user)}, {QStringLiteral("s"), sqlValue(listing.company)}};
    // The parameter m is added under the same test by which listSql() adds ":m". Change both
    // together, or the statement and its parameters no longer match.
    if (!listing.module.trimmed().isEmpty()) p.insert(QStringLiteral("m"), sqlValue(listing.module));
    return p;
}

// Refusals come in a fixed order: the listing, the right, no rows to copy, no target. The old rows
// of the target are removed only after all four have passed. With a module in the listing, only
// that module's rows are replaced: two listed rows of one module take the place of the user's rows
// for it in the target company, and his other modules there stay.
RecordOutcome RightsAdmin::copy(const RightsListing& listing, const QString& target)
{
    const RecordOutcome checked = checkListing(listing);
    if (!checked.done()) return checked;
    if (!mayGrant()) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // The listed rows are read first: copying into the listed company replaces them by their copies.
    struct Row {
        QString module;
        shell::RightsFilling flags;
    };
    QList<Row> rows;
    {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select MODULADI, %1 from KULLANICILAR where KULLANICI_KODU = :u and SIRKETKODU = :s%2 "
                           "order by KAYITNO")
                .arg(shell::rightColumns().join(QLatin1Char(',')),
                     listing.module.trimmed().isEmpty() ? QString() : QStringLiteral(" and MODULADI = :m")));
        // listParams() serves this select too, so its names :u, :s and :m must stay the same here
        // and in listSql().
        q.bindAll(listParams(listing));
        q.execute();
        while (q.next()) {
            Row r;
            r.module = q.value(0).toString();
            // Column 0 is the module, so flag i is read from column i + 1. The order of
            // rightColumns() must be the order of the flags, or rights would be copied into the
            // wrong columns.
            for (int i = 0; i < shell::kRightCount; ++i)
                r.flags.flags[static_cast<size_t>(i)] = q.value(i + 1).toString();
            rows.append(r);
        }
    }
    // Without this stop an empty listing would go on to clear the target and put nothing in its
    // place.
    if (rows.isEmpty()) return RecordOutcome::refused(kNothingToCopy);
    if (target.trimmed().isEmpty()) return RecordOutcome::refused(kNoTarget, QStringLiteral("HEDEF"));

    UnitOfWork unit(m_tr);
    shell::RightsSet rights(m_db, m_tr);
    // A null module stands for a listing without one, and the removal then covers all modules of
    // the user in the target company.
    rights.removeRows(userValue(listing.user), sqlValue(target),
                      listing.module.trimmed().isEmpty() ? QVariant() : sqlValue(listing.module));
    // The module name is passed through flagValue(), so a row whose module was null or empty gets
    // null again in its copy.
    for (const Row& r : rows) rights.addRow(userValue(listing.user), flagValue(r.module), sqlValue(target), r.flags);
    unit.commit();
    return RecordOutcome::ok(kCopied);
}

// The select holds only the flag columns, so flag i is column i here, without the shift that
// copy() needs. If no row has this number, the filling comes back as it was constructed.
shell::RightsFilling RightsAdmin::flags(qint64 kayitNo)
{
    shell::RightsFilling f;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select %1 from KULLANICILAR where KAYITNO = :n")
                  .arg(shell::rightColumns().join(QLatin1Char(','))));
    q.bind(QStringLiteral("n"), kayitNo);
    q.execute();
    if (q.next())
        for (int i = 0; i < shell::kRightCount; ++i) f.flags[static_cast<size_t>(i)] = q.value(i).toString();
    return f;
}

RecordOutcome RightsAdmin::saveRow(qint64 kayitNo, const QString& module, const shell::RightsFilling& flags)
{
    if (!mayGrant()) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    shell::RightsSet(m_db, m_tr).changeRow(kayitNo, sqlValue(module, 30), flags);
    return RecordOutcome::ok({}, kayitNo);
}

// The new row takes user and company from the listing but its module from the argument;
// listing.module is not used. The number of the new row is returned in the outcome.
RecordOutcome RightsAdmin::addRow(const RightsListing& listing, const QString& module)
{
    const RecordOutcome checked = checkListing(listing);
    if (!checked.done()) return checked;
    if (!mayGrant()) return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    const qint64 n = shell::RightsSet(m_db, m_tr)
                         .addRow(userValue(listing.user), sqlValue(module, 30), sqlValue(listing.company),
                                 shell::RightsFilling::newRowDefaults());
    return RecordOutcome::ok({}, n);
}

RecordOutcome RightsAdmin::removeRow(qint64 kayitNo)
{
    shell::RightsSet(m_db, m_tr).removeRow(kayitNo);
    return RecordOutcome::ok({}, kayitNo);
}

// The statement needs some column after "order by", so an empty or unknown name falls back to
// KAYITNO. As the match is exact, "modulno" also sorts by KAYITNO, while "MODULNO" sorts by
// itself.
QString RightsAdmin::modulesSql(const QString& orderField)
{
    return QStringLiteral("select * from MODULLER order by ") +
           (isModulesColumn(orderField) ? orderField : QStringLiteral("KAYITNO"));
}

// Only the menu and the description are written; MODULNO, FORMADI and MODULADI of the row keep
// their values.
RecordOutcome RightsAdmin::saveModule(qint64 kayitNo, const QString& menu, const QString& description)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("update MODULLER set MENUSU = :m, ACIKLAMA = :a where KAYITNO = :n"),
                {{QStringLiteral("m"), sqlValue(menu, 20)},
                 {QStringLiteral("a"), sqlValue(description, 40)},
                 {QStringLiteral("n"), kayitNo}});
    unit.commit();
    return RecordOutcome::ok({}, kayitNo);
}

RecordOutcome RightsAdmin::addModule(const QString& menu, const QString& description)
{
    UnitOfWork unit(m_tr);
    // The key is drawn before the insert so that it can be returned to the caller. A Firebird
    // generator is not rolled back, so a failed insert leaves a gap in the numbers.
    const qint64 n = m_db.genId(m_tr, QStringLiteral("AUTOINCMODULLER"));
    Query::exec(m_db, m_tr, QStringLiteral("insert into MODULLER (KAYITNO, MENUSU, ACIKLAMA) values (:n, :m, :a)"),
                {{QStringLiteral("n"), n},
                 {QStringLiteral("m"), sqlValue(menu, 20)},
                 {QStringLiteral("a"), sqlValue(description, 40)}});
    unit.commit();
    return RecordOutcome::ok({}, n);
}

RecordOutcome RightsAdmin::removeModule(qint64 kayitNo)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from MODULLER where KAYITNO = :n"),
                {{QStringLiteral("n"), kayitNo}});
    unit.commit();
    return RecordOutcome::ok({}, kayitNo);
}

}  // namespace nor::admin
