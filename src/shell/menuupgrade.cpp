/*
 * Runs the schema upgrade behind a warning, a question and a rights check, then writes the version
 * stamp. The upgrade uses the session's connection and the stamp the menu's own, each with its own
 * error handling.
 */
#include "menuupgrade.h"

#include "database.h"
#include "dberror.h"
#include "messages.h"
#include "moduleopenergate.h"
#include "schemarunner.h"
#include "transaction.h"
#include "versionstamp.h"

namespace nor::shell {

const QString MenuUpgrade::kWarning = QStringLiteral(
    "Size güncelleme yapmanız tavsiye edilmemişse yada size yeni exe gönderilmemişse bu işlemi yapmayınız. "
    "Güncelleme Modülü online güncelleme anlamına gelmez.Programı yeni exe üzerinden veritabanını günceller. Eğer "
    "daha önce güncelleme yapmışsanız tekrar güncelleme yapmayınız. Çünkü size özel veritabanında bazı ayarlar "
    "yapılmış ise bunlar eski haline geri gelir.Güncellemeyi NORELSA Yetkili Servis elemanın yapmasını tavsiye "
    "ederiz.");
const QString MenuUpgrade::kQuestion = QStringLiteral("Güncelleme Yapmak İstiyor musunuz ? ");
const QString MenuUpgrade::kRefusal = QStringLiteral("Bu İşleme Yetkili Değilsiniz");

MenuUpgrade::MenuUpgrade(Session& session, Database& own) : m_session(session), m_own(own) {}

bool MenuUpgrade::run(Messages& messages)
{
    messages.information(kWarning);
    if (!messages.question(kQuestion)) return false;
    try {
        Database& db = m_session.db;
        Transaction& tr = db.defaultTransaction();
        // The rights check reads the database too, so it sits inside the try block: an error there
        // is reported and nothing is upgraded.
        if (!ModuleOpenerGate(db, tr).check(m_session.ctx, GateKind::Standard, QStringLiteral("kullanicilar")).open) {
            messages.warning(kRefusal);
            return false;
        }
        const data::SchemaRunner::Result result = data::SchemaRunner(db, tr).run(data::Schema::fullList());
        // Failures the runner collected arrive in the result and are shown as its report; a thrown
        // DbError takes the catch branch instead.
        if (!result.ok()) {
            messages.warning(result.report());
            return false;
        }
        messages.information(result.report());
    } catch (const DbError& e) {
        messages.error(e.message());
        return false;
    }
    // The stamp comes last, so a refused or failed upgrade never reaches it. A stamp that fails
    // shows its own error, and run() still returns true.
    stampVersion(messages);
    return true;
}

void MenuUpgrade::stampVersion(Messages& messages)
{
    try {
        Transaction& tr = m_own.defaultTransaction();
        tr.ensureActive();
        messages.information(VersionStamp::write(m_own, tr));
    } catch (const DbError& e) {
        messages.error(e.message());
    }
}

}  // namespace nor::shell
