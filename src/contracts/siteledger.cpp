#include "siteledger.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

const QString SiteLedger::kDeleteQuestion =
    QStringLiteral("Seçili Şantiye Hareketi Hatalı Kayıt Olarak Silinecek. Emin misiniz ? ");
const QString SiteLedger::kDeleted = QStringLiteral("Hatalı Kayıt Silindi");
const QString SiteLedger::kNotAllowed = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");

SiteLedger::SiteLedger(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

shell::RecordOutcome SiteLedger::removeFaulty(qint64 key)
{
    if (!m_rights.has(shell::Right::TAMYETKI) || !m_rights.has(shell::Right::SILME))
        return shell::RecordOutcome::refused(kNotAllowed);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 gone = Query::exec(
        m_db, tr, QStringLiteral("delete from SANTIYEHAREKET where KAYITNO = :key and SIRKETKODU = :company"),
        {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    if (gone == 0)
        return shell::RecordOutcome::refused(
            QStringLiteral("Hareket bulunamadı: başka bir kullanıcı silmiş olabilir."));
    return shell::RecordOutcome::ok(kDeleted, key);
}

}  // namespace nor::contracts
