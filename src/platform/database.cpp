/*
 * Opens, creates and closes one Firebird connection, and runs generator reads and immediate
 * statements on it. attach() packs the parameters into a block and keeps the handle; create()
 * makes the database first, then goes through attach(). Both begin by detaching a live connection.
 * detach() takes a zero m_handle as nothing to close; otherwise it ends the default transaction
 * and drops the kept statements before the connection goes.
 */
#include "database.h"

#include "cp1254.h"
#include "dberror.h"
#include "fbstatus.h"
#include "query.h"
#include "transaction.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <utility>

namespace nor {
namespace {

// An entry is the tag, one length byte and the value, so a value may have at most 255 bytes.
void addDpbString(QByteArray& dpb, char tag, const QByteArray& value)
{
    dpb.append(tag);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

QByteArray buildDpb(const ConnectParams& p)
{
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    addDpbString(dpb, isc_dpb_user_name, cp1254::encode(p.user));
    addDpbString(dpb, isc_dpb_password, cp1254::encode(p.password));
    addDpbString(dpb, isc_dpb_lc_ctype, p.charset.toLatin1());
    dpb.append(static_cast<char>(isc_dpb_sql_dialect));
    dpb.append(char(4));
    const qint32 dialect = p.dialect;
    // The bytes are copied in memory order; on a little-endian machine dialect 3 goes in as 03 00
    // 00 00, the order the block expects.
    dpb.append(reinterpret_cast<const char*>(&dialect), 4);
    if (p.pageBuffers > 0) {
        dpb.append(static_cast<char>(isc_dpb_set_page_buffers));
        dpb.append(char(4));
        const qint32 buffers = p.pageBuffers;
        dpb.append(reinterpret_cast<const char*>(&buffers), 4);
    }
    return dpb;
}

// Text inside an SQL string literal: apostrophes doubled.
QString literal(const QString& text)
{
    // "O'Neil" becomes 'O''Neil', so the apostrophe does not end the literal.
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

std::function<void()>& onSignal()
{
    static std::function<void()> work;
    return work;
}

int refuseSignalShutdown(const int reason, const int mask, void*)
{
    // Returning 0 lets every other kind of shutdown go ahead.
    if (mask != fb_shut_confirmation || reason != fb_shutrsn_signal) return 0;
    if (const std::function<void()>& work = onSignal()) work();
    return 1;  // the client keeps its connections
}

}  // namespace

void Database::keepConnectionsOnSignal(std::function<void()> instead)
{
    // The callback is registered once per process; later calls only replace the work it runs.
    static const bool registered = [] {
        ISC_STATUS_ARRAY status;
        fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
        return status[0] != 1 || status[1] == 0;
    }();
    if (!registered) qWarning("the Firebird client took no shutdown callback");
    onSignal() = std::move(instead);
}

Database::Database() : m_default(std::make_unique<Transaction>(*this)) {}

Database::~Database()
{
    // An exception leaving a destructor would end the program, so a failed detach stops here.
    try {
        detach();
    } catch (...) {
    }
}

void Database::attach(const QString& path, const ConnectParams& params)
{
    if (isConnected()) detach();
    const QByteArray name = path.toLocal8Bit();
    ISC_STATUS_ARRAY status;
    const auto tryAttach = [&](const ConnectParams& p) {
        const QByteArray dpb = buildDpb(p);
        isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &m_handle,
                            static_cast<short>(dpb.size()), dpb.constData());
        // A leading 1 with a nonzero code means an error. The second attempt needs an empty
        // handle.
        if (status[0] == 1 && status[1]) m_handle = 0;
    };
    tryAttach(params);
    if (!m_handle && params.pageBuffers > 0 && status[1] != isc_login) {
        // A database that cannot take the cache size (a read-only file) still
        // opens as it is; a refused login is not tried a second time.
        ConnectParams plain = params;
        plain.pageBuffers = 0;
        tryAttach(plain);
    }
    // Judges the last attempt made. Path and parameters are stored only after it, and m_params
    // keeps the requested cache size even if the plain attempt succeeded.
    fb::check(status);
    m_path = path;
    m_params = params;
}

void Database::create(const QString& path, const ConnectParams& params, int pageSize)
{
    if (isConnected()) detach();
    // Joined, not substituted: a "%1" inside a path or password must stay as typed.
    if (!isIdentifier(params.charset)) throw DbError(QStringLiteral("Geçersiz karakter seti: ") + params.charset);
    const QString sql = QStringLiteral("CREATE DATABASE ") + literal(path) + QStringLiteral(" USER ") +
                        literal(params.user) + QStringLiteral(" PASSWORD ") + literal(params.password) +
                        QStringLiteral(" PAGE_SIZE ") + QString::number(pageSize) +
                        QStringLiteral(" DEFAULT CHARACTER SET ") + params.charset;
    const QByteArray text = sql.toLocal8Bit();
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status;
    // Length 0 makes the client read up to the terminating null. The new attachment comes back in
    // db, not in m_handle.
    isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), static_cast<unsigned short>(params.dialect),
                               nullptr);
    fb::check(status);
    // The creating attachment has no connection character set; attach anew.
    isc_detach_database(status, &db);
    attach(path, params);
}

void Database::detach()
{
    if (!m_handle) return;
    // While the flag is set, afterWrite() returns at once. A commit that fails with DbError is
    // rolled back, so closing can go on.
    if (m_default->isActive()) {
        // Nothing runs after this commit: the connection is closing.
        const bool inAfterWrite = std::exchange(m_inAfterWrite, true);
        try {
            m_default->commit();
        } catch (const DbError&) {
            m_default->rollback();
        }
        m_inAfterWrite = inAfterWrite;
    }
    m_statements.clear();
    ++m_closedConnections;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &m_handle);
    // Zeroed before the check, so the object counts as disconnected even if the detach reports an
    // error.
    m_handle = 0;
    fb::check(status);
}

// If the hook's own work leads back here, the flag ends that inner call. A standard exception from
// the hook is only logged, since the commit already stands.
void Database::afterWrite()
{
    if (!m_afterWrite || m_inAfterWrite || !isConnected()) return;
    m_inAfterWrite = true;
    try {
        m_afterWrite(*this);
    } catch (const std::exception& e) {
        qWarning("after a commit: %s", e.what());
    }
    m_inAfterWrite = false;
}

bool Database::isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

qint64 Database::genId(const QString& generator, int step)
{
    m_default->ensureActive();
    return genId(*m_default, generator, step);
}

qint64 Database::genId(Transaction& tr, const QString& generator, int step)
{
    // A generator name cannot be bound as a parameter, so it is checked before it joins the SQL
    // text.
    if (!isIdentifier(generator)) throw DbError(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
    Query q(*this, tr);
    // RDB$DATABASE holds exactly one row, so the generator advances once. Step 0 reads the value
    // without advancing it, and a rollback does not take a step back.
    q.prepare(QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(generator).arg(step));
    q.execute();
    q.next();
    return q.value(0).toLongLong();
}

// The statement runs inside the caller's transaction and is not committed here.
void Database::executeImmediate(Transaction& tr, const QString& sql)
{
    // A schema change may alter what a kept statement reads, and cannot
    // change what the transaction's reading part has used.
    m_statements.clear();
    tr.releaseReading();
    const QByteArray text = cp1254::encode(sql);
    ISC_STATUS_ARRAY status;
    isc_dsql_execute_immediate(status, &m_handle, tr.handle(Transaction::Use::Write),
                               static_cast<unsigned short>(text.size()), text.constData(),
                               static_cast<unsigned short>(m_params.dialect), nullptr);
    fb::check(status);
}

}  // namespace nor
