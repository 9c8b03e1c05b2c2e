/*
 * Sets the lock flag on a company's rows across a fixed list of tables. That list drives both
 * steps: missingRights walks it to name the modules that still have unlocked rows and whose full
 * right the user lacks, and run walks it again to update the rows. Both use the same pending
 * condition, so the rows asked about are the rows updated. run checks no rights itself, so a
 * caller asks missingRights first and goes on only when the answer is empty.
 */
#include "lockall.h"

#include "query.h"
#include "rights.h"
#include "sqltext.h"
#include "unitofwork.h"

namespace nor::shell {

const QString LockAll::kQuestion = QStringLiteral("Tüm Modüllerdeki Kayıtları KİLİTLEMEK İstiyor musunuz ? ");
const QString LockAll::kDone = QStringLiteral("Tüm Kayıtlar Kilitlendi.");
const QString LockAll::kRefused =
    QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:TamYetki) Tam yetkiniz olmayan modüller: ");

namespace {

// The rows still to lock, an empty flag among them; table and column names come from the fixed list.
QString pendingCondition(const LockAll::Target& t)
{
    // In SQL a null compared with <> gives null, not true, so without the first test the rows
    // whose flag is null would be skipped. The caller has to bind :e.
    return QStringLiteral("(%1 is null or %1 <> :e)").arg(t.lockColumn);
}

}  // namespace

const QList<LockAll::Target>& LockAll::targets()
{
    static const QList<Target> list = {
        {QStringLiteral("BANKA"), QStringLiteral("KILIT"), QStringLiteral("banka")},
        {QStringLiteral("KASA"), QStringLiteral("KILIT"), QStringLiteral("kasa")},
        {QStringLiteral("CEKLER"), QStringLiteral("KILIT"), QStringLiteral("cek")},
        {QStringLiteral("SENETLER"), QStringLiteral("KILIT"), QStringLiteral("senet")},
        {QStringLiteral("FATURA"), QStringLiteral("KILIT"), QStringLiteral("fatura")},
        {QStringLiteral("FIRMALAR"), QStringLiteral("KILIT"), QStringLiteral("cari")},
        {QStringLiteral("IRSALIYE"), QStringLiteral("KILIT"), QStringLiteral("irsaliye")},
        {QStringLiteral("SIPARIS"), QStringLiteral("KILIT"), QStringLiteral("siparis")},
        {QStringLiteral("ISPROGRAMI"), QStringLiteral("KILIT"), QStringLiteral("isemri")},
        {QStringLiteral("ODEMEPLANI"), QStringLiteral("KILITDURUMU"), QStringLiteral("odemeplani")},
    };
    return list;
}

LockAll::LockAll(Database& db, Transaction& tr, LoginContext ctx) : m_db(db), m_tr(tr), m_ctx(std::move(ctx)) {}

QStringList LockAll::missingRights()
{
    QStringList missing;
    RightsService rights(m_db, m_tr);
    for (const Target& t : targets()) {
        // The full right settles a module before its table is queried, and a key already listed is
        // not added twice should two targets share a module.
        if (missing.contains(t.moduleKey) || rights.load(m_ctx, t.moduleKey).has(Right::TAMYETKI)) continue;
        // A module with nothing to lock asks for no right (a module the
        // company does not use has no rights rows at all).
        const QVariant pending =
            Query::scalar(m_db, m_tr,
                          QStringLiteral("select first 1 1 from %1 where sirketkodu = :sirketkodu and %2")
                              .arg(t.table, pendingCondition(t)),
                          {{QStringLiteral("e"), QStringLiteral("E")},
                           {QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu)}});
        // The scalar is null when no row matched, which means nothing to lock.
        if (!pending.isNull()) missing << t.moduleKey;
    }
    return missing;
}

qint64 LockAll::run()
{
    UnitOfWork unit(m_tr);
    qint64 locked = 0;
    for (const Target& t : targets()) {
        // The single bound e serves both the new value and the condition; rows already at E
        // neither change nor count.
        locked += Query::exec(m_db, m_tr,
                              QStringLiteral("update %1 set %2 = :e where sirketkodu = :sirketkodu and %3")
                                  .arg(t.table, t.lockColumn, pendingCondition(t)),
                              {{QStringLiteral("e"), QStringLiteral("E")},
                               {QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu)}});
    }
    unit.commit();
    return locked;
}

}  // namespace nor::shell
