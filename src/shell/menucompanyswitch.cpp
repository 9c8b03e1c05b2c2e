/*
 * Moves a running session to another company. apply checks the password against the current
 * database, lets repoint move the shared and the menu's connection when the company names a
 * database path, and only then writes the company into the session context. After such a move it
 * authenticates a second time in the new database to replace the user data in the context. The
 * order matters: both earlier checks return before the context is touched, so a refused switch
 * leaves the session in its old company.
 */
#include "menucompanyswitch.h"

#include "database.h"
#include "dberror.h"
#include "transaction.h"

namespace nor::shell {

const QString MenuCompanySwitch::kUserNotInNewDatabase =
    QStringLiteral("Kullanıcı Adı ve Şifreniz Yeni Seçtiğiniz Şirkette Tanımlı Değil.Kullanıcı Değiştirebilirsiniz. ");

MenuCompanySwitch::MenuCompanySwitch(Session& session, Database& own) : m_session(session), m_own(own) {}

std::optional<QString> MenuCompanySwitch::repoint(Database& shared, Database* own, const QString& path)
{
    // Parameters and paths are copied before the first attach, because the way back needs them
    // once the connections have moved. A menu connection that is not open yet borrows the shared
    // one's parameters.
    const ConnectParams params = shared.params();
    const bool ownWasConnected = own && own->isConnected();
    const ConnectParams ownParams = ownWasConnected ? own->params() : params;
    const QString oldPath = shared.path();
    const QString oldOwnPath = own ? own->path() : QString();
    try {
        // A throwaway connection tries the path first, so an unreachable database throws while
        // both live connections are still untouched.
        Database probe;
        probe.attach(path, params);
        probe.detach();
        shared.attach(path, params);
        shared.defaultTransaction().start();
        if (own) {
            own->attach(path, ownParams);
            own->defaultTransaction().start();
        }
    } catch (const DbError& e) {
        // Puts back only what has moved. When the probe failed, path and connection are as before
        // and nothing is attached again; when the menu's connection failed after the shared one
        // had moved, the shared path differs and goes back.
        if (shared.path() != oldPath || !shared.isConnected()) {
            shared.attach(oldPath, params);
            shared.defaultTransaction().start();
        }
        if (ownWasConnected && (own->path() != oldOwnPath || !own->isConnected())) {
            own->attach(oldOwnPath, ownParams);
            own->defaultTransaction().start();
        }
        return e.message();
    }
    return std::nullopt;
}

MenuCompanySwitch::Result MenuCompanySwitch::apply(const CompanyRecord& company, const QString& password)
{
    Result result;
    Database& shared = m_session.db;
    LoginContext& ctx = m_session.ctx;

    const LoginService::Result check =
        LoginService(shared, shared.defaultTransaction()).authenticate(ctx.kullaniciadi, password);
    // The name and password must also lead to the user code of this session; a match on another
    // user's record counts as a wrong password.
    if (!check.ok() || check.user.code != ctx.kullanicikodu) {
        result.outcome = Outcome::WrongPassword;
        // Built from a fresh Result because check itself may be ok here, when only the user code
        // differs.
        result.message = LoginService::Result{LoginService::Outcome::WrongPassword, {}}.message();
        return result;
    }

    // Reach the company's database before anything changes: a path that
    // cannot be opened must not leave the program without its connections.
    const QString path = company.databasePath.trimmed();
    if (!path.isEmpty()) {
        if (const std::optional<QString> failed = repoint(shared, &m_own, path)) {
            result.outcome = Outcome::ConnectionFailed;
            result.message = *failed;
            return result;
        }
        ctx.datayolu = path;
        result.repointed = true;
    }

    // Without a path the switch ends with these fields: the database is the same, so the user code
    // stays valid.
    ctx.aktifsirketkodu = company.code;
    ctx.sirketunvani = company.title;
    ctx.sirketadresi = company.address;
    result.outcome = Outcome::Switched;
    if (!result.repointed) return result;

    // The same person in the other database: take over his user code there so
    // that the rights rows read from now on are his.
    const LoginService::Result there =
        LoginService(shared, shared.defaultTransaction()).authenticate(ctx.kullaniciadi, password);
    if (there.ok()) {
        ctx = LoginService::context(there.user, company, ctx.dil, ctx);
    } else {
        // The outcome stays Switched and the context keeps the user code of the former database;
        // only the message tells the user.
        result.userInNewDatabase = false;
        result.message = kUserNotInNewDatabase;
    }
    return result;
}

}  // namespace nor::shell
