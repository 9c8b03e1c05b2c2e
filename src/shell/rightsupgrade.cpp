/*
 * Fills newer rights columns of KULLANICILAR from the older ones, with "E" and "H" as the values.
 * The check and the upgrade are separate calls: needsQuestion only reads, and apply does not call
 * it, so the decision to go ahead lies with the caller. apply first reads the matching rows and
 * works out the new values in memory, then writes them within one unit of work. Database and
 * transaction are held by reference and must outlive the object.
 */
#include "rightsupgrade.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QStringList>

namespace nor::shell {
namespace {

// These names are pasted into the SQL text and also serve as parameter names, so they must stay
// plain identifiers.
const QStringList kAdded = {
    QStringLiteral("OZELYETKI3"),        QStringLiteral("OZELYETKI4"),      QStringLiteral("VERIAL"),
    QStringLiteral("VERIVER"),           QStringLiteral("KENDIKAYDINIGOR"), QStringLiteral("ANALIZGOR"),
    QStringLiteral("EKVERIGIR"),         QStringLiteral("EKISLEMYAP"),      QStringLiteral("NETUYGULAMA"),
    QStringLiteral("AGUYGULAMA"),        QStringLiteral("CARIBILGIGOR"),    QStringLiteral("CARITUTARGOR"),
    QStringLiteral("EKRANKAPALIGELSIN"), QStringLiteral("TAMYETKI")};
// FORMGIRISI belongs to this list, so a row with "H" there can't also pass the all-"E" test in
// apply.
const QStringList kOld = {QStringLiteral("FORMGIRISI"), QStringLiteral("YENIKAYIT"), QStringLiteral("SILME"),
                          QStringLiteral("DEGISTIRME"), QStringLiteral("KAYIT"),     QStringLiteral("RAPOR"),
                          QStringLiteral("OZELYETKI1"), QStringLiteral("OZELYETKI2")};

}  // namespace

QString RightsUpgrade::question()
{
    return QStringLiteral(
        "Güncelleme Yapmışsanız modüllere giriyor ama bazı işlemleri yapamıyor olabilirsiniz.Kullanıcı Yetkilendirme "
        "Ekranında Yeni Yetki Hakları Tanımlandı ve haklarda düzenlemeler yapıldı.Bunlar Bu Kullanıcı ve şirket için "
        "Boş Görünüyor. Otomatik Düzenlensin mi?");
}

RightsUpgrade::RightsUpgrade(Database& db, Transaction& tr, QString userCode, QString companyCode)
    : m_db(db), m_tr(tr), m_user(std::move(userCode)), m_company(std::move(companyCode))
{}

bool RightsUpgrade::needsQuestion()
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select OZELYETKI3, OZELYETKI4 from KULLANICILAR where KULLANICI_KODU = :u and "
                       "SIRKETKODU = :s"));
    q.bind(QStringLiteral("u"), sqlValue(m_user));
    q.bind(QStringLiteral("s"), sqlValue(m_company));
    q.execute();
    // With no row there is nothing to update: apply would then change nothing and return 0.
    if (!q.next()) return true;
    return q.value(0).toString().isEmpty() && q.value(1).toString().isEmpty();
}

int RightsUpgrade::apply()
{
    // The select list and the loop that reads it share this order. KAYITNO is value 0, so
    // columns[i] is value i + 1: FORMGIRISI is value 1 and OZELYETKI3, after the eight old
    // columns, is value 9.
    QStringList columns = kOld + kAdded;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select KAYITNO, %1 from KULLANICILAR where KULLANICI_KODU = :u and SIRKETKODU = :s")
                  .arg(columns.join(QLatin1Char(','))));
    q.bind(QStringLiteral("u"), sqlValue(m_user));
    q.bind(QStringLiteral("s"), sqlValue(m_company));
    q.execute();
    struct Change {
        qint64 key;
        QHash<QString, QString> values;
    };
    QList<Change> changes;
    while (q.next()) {
        QHash<QString, QString> row;
        for (int i = 0; i < columns.size(); ++i) row.insert(columns[i], q.value(i + 1).toString());
        QHash<QString, QString> set;
        if (row.value(QStringLiteral("FORMGIRISI")) == QLatin1String("H"))
            for (const QString& c : kAdded) set.insert(c, QStringLiteral("H"));
        bool allOld = true;
        for (const QString& c : kOld) allOld = allOld && row.value(c) == QLatin1String("E");
        if (allOld) {
            for (const QString& c : kAdded) set.insert(c, QStringLiteral("E"));
            // These two stay "H" even for a user with every old right. They must follow the loop,
            // since insert replaces the "E" it has just set.
            set.insert(QStringLiteral("KENDIKAYDINIGOR"), QStringLiteral("H"));
            set.insert(QStringLiteral("EKRANKAPALIGELSIN"), QStringLiteral("H"));
        }
        // A mixed row, say FORMGIRISI "E" but SILME "H", matches neither rule; it is left
        // untouched and not counted.
        if (!set.isEmpty()) changes.append({q.value(0).toLongLong(), set});
    }
    UnitOfWork unit(m_tr);
    for (const Change& c : changes) {
        QStringList sets;
        QVariantHash params{{QStringLiteral("k"), c.key}};
        // Walking kAdded instead of the hash gives the SET list a fixed column order.
        for (const QString& col : kAdded) {
            if (!c.values.contains(col)) continue;
            sets << col + QStringLiteral(" = :") + col;
            params.insert(col, c.values.value(col));
        }
        Query::exec(
            m_db, m_tr,
            QStringLiteral("update KULLANICILAR set %1 where KAYITNO = :k").arg(sets.join(QStringLiteral(", "))),
            params);
    }
    // Reached only after the last update; an exception from an earlier one skips it.
    unit.commit();
    return static_cast<int>(changes.size());
}

}  // namespace nor::shell
