/*
 * Runs SQL text against Firebird through its C API and turns rows into QVariants. prepare() takes
 * a described statement from the database's cache or builds a new one, bind() fills the input
 * buffers, execute() picks the reading or writing part of the transaction, and next() fetches into
 * one flat row buffer that value() and pack() read. A finished statement goes back to the cache if
 * it can serve again. The descriptors hold raw pointers into the row and parameter buffers, so
 * those may be moved but not resized while a statement lives.
 */
#include "query.h"

#include "cp1254.h"
#include "database.h"
#include "dberror.h"
#include "fbstatus.h"
#include "transaction.h"

#include <QDate>
#include <QElapsedTimer>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace nor {
namespace {

constexpr qint64 kMjdOffset = 2400001;  // Julian day of 17 Nov 1858, Firebird's day 0

// Counts days from Firebird's day 0: 18 November 1858 has Julian day 2400002 and becomes 1.
// Earlier dates give negative numbers, which fromIscDate() turns back the same way.
ISC_DATE toIscDate(const QDate& d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - kMjdOffset);
}
QDate fromIscDate(ISC_DATE d)
{
    return QDate::fromJulianDay(d + kMjdOffset);
}
// Firebird counts time in ten-thousandths of a second: noon is 43,200,000 ms and becomes
// 432,000,000. The way back divides by 10 and drops what is finer than a millisecond.
ISC_TIME toIscTime(const QTime& t)
{
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}
QTime fromIscTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

// Indexed by the number of decimal places, 0 to 18, so a scaled integer is divided by a table
// entry instead of a computed power.
const double kPow10[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// The zeroed memory leaves every variable's pointers null. sqln tells the server how many
// variables there is room for; the number it needs comes back in sqld. Being from calloc, the
// block is released with std::free.
XSQLDA* allocSqlda(int n)
{
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<ISC_SHORT>(n);
    return da;
}

}  // namespace

// A descriptor and the memory its variables point to. The input side uses the indicators, the
// storage and the described types; the output side uses the descriptor and the connection number,
// as its data goes into the query's row. It is held by pointer, so a statement can pass to the
// cache and back without an address changing.
struct Query::Buffer {
    XSQLDA* da = nullptr;
    std::vector<short> inds;
    std::vector<QByteArray> storage;   // one per variable
    // Kept apart because setParam() overwrites the type in the descriptor with the type of the
    // value it sends; without this copy the column's own type would be lost after the first bind.
    std::vector<short> describedType;  // input: type as described by the server
    std::vector<short> describedScale;
    std::vector<short> describedSubType;
    std::vector<char> onlyName;  // input: no other parameter has this one's name
    qsizetype nextBind = 0;      // input: where the next named bind starts looking
    quint64 connection = 0;      // output: the database's connection the statement was allocated on
    ~Buffer() { std::free(da); }
    // The old descriptor's contents are lost, so a caller has to have the server describe the
    // statement again afterwards.
    void resize(int n)
    {
        std::free(da);
        da = allocSqlda(n);
    }
};

/// What a prepared statement keeps between two uses: the handle with its
/// described parameters and columns.
struct PreparedStatement {
    // Zero means that there is no statement. Query::release() and Query::adopt() leave a zero
    // behind where they took the handle, so one object at a time owns it and it is freed once.
    isc_stmt_handle stmt = 0;
    QStringList paramNames;
    bool isSelect = false;
    int stmtType = 0;
    std::unique_ptr<Query::Buffer> in;
    std::unique_ptr<Query::Buffer> out;
    std::vector<Query::Column> columns;
    std::vector<char> row;
    int rowSize = 0;
    std::vector<FieldInfo> fields;
    QHash<QString, int> fieldIndex;

    ~PreparedStatement()
    {
        if (stmt) {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &stmt, DSQL_drop);
        }
    }
};

StatementCache::StatementCache() = default;

StatementCache::~StatementCache()
{
    clear();
}

// Hands the statement over and removes it from the list, so two queries alive at once with the
// same text cannot share a handle. The second finds nothing and prepares its own.
std::unique_ptr<PreparedStatement> StatementCache::take(const QString& sql)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->first == sql) {
            std::unique_ptr<PreparedStatement> found = std::move(it->second);
            m_items.erase(it);
            return found;
        }
    }
    return nullptr;
}

void StatementCache::keep(const QString& sql, std::unique_ptr<PreparedStatement> statement)
{
    // The newest goes to the front and the limit cuts from the back, so the statement kept longest
    // ago is dropped first. The same text may be in the list twice, when two queries used it at
    // once.
    m_items.emplace_front(sql, std::move(statement));
    while (m_items.size() > kLimit) m_items.pop_back();
}

void StatementCache::clear()
{
    m_items.clear();
}

Query::Query(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

Query::~Query()
{
    freeStatement();
}

// Ends the use of the current statement: the cursor is closed first, then the handle goes to the
// cache or is dropped. The order matters, as a kept statement is executed by its next user without
// a close. With no statement it only resets flags.
void Query::freeStatement()
{
    if (m_stmt && m_out && m_out->connection != m_db.connectionNumber()) {
        // The connection it belonged to is closed and took the statement with
        // it: nothing is left to close or free, and nothing may be kept.
        if (m_cursorOpen && !m_readAhead) m_tr.removeCursor(this);
        m_stmt = 0;
        m_cursorOpen = false;
        m_readAhead = false;
        m_inWritePart = false;
        m_ahead.clear();
    }
    if (m_stmt) close();  // a close that finds the statement gone forgets it
    if (m_stmt) {
        // A statement whose preparation failed halfway has m_prepared false and is dropped here,
        // as is a schema change, which is hardly run twice.
        const bool reusable = m_prepared && m_db.isConnected() && m_stmtType != isc_info_sql_stmt_ddl;
        if (reusable) {
            m_db.statements().keep(m_sql, release());
        } else {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &m_stmt, DSQL_drop);
            m_stmt = 0;
        }
    }
    m_prepared = false;
    m_adopted = false;
    m_cursorOpen = false;
}

// Moves everything that describes the statement into an object for the cache and leaves the query
// without a statement. The handle is exchanged for zero, so the query's destructor does not free
// what the cache now owns.
std::unique_ptr<PreparedStatement> Query::release()
{
    auto p = std::make_unique<PreparedStatement>();
    p->stmt = std::exchange(m_stmt, 0);
    p->paramNames = std::move(m_paramNames);
    p->isSelect = m_isSelect;
    p->stmtType = m_stmtType;
    p->in = std::move(m_in);
    p->out = std::move(m_out);
    p->columns = std::move(m_columns);
    p->row = std::move(m_row);  // the output descriptors point into this buffer; a move keeps it in place
    p->rowSize = m_rowSize;
    p->fields = std::move(m_fields);
    p->fieldIndex = std::move(m_fieldIndex);
    m_paramNames.clear();
    m_columns.clear();
    m_row.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_rowSize = 0;
    m_prepared = false;
    m_adopted = false;
    return p;
}

// Takes a kept statement over without asking the server anything. Whether the server still knows
// the handle shows at execute(), where m_adopted is what allows the statement to be prepared anew.
void Query::adopt(std::unique_ptr<PreparedStatement> p)
{
    m_stmt = std::exchange(p->stmt, 0);
    m_paramNames = std::move(p->paramNames);
    m_isSelect = p->isSelect;
    m_stmtType = p->stmtType;
    m_in = std::move(p->in);
    m_out = std::move(p->out);
    m_columns = std::move(p->columns);
    m_row = std::move(p->row);
    m_rowSize = p->rowSize;
    // Not kept with the statement but worked out again; the formula has to stay the same as in
    // describe(), since pack() and decodePacked() choose their layout by it.
    m_wideOffsets = m_rowSize + static_cast<int>(m_columns.size()) * 2 >= 0xFFFF;
    m_fields = std::move(p->fields);
    m_fieldIndex = std::move(p->fieldIndex);
    m_prepared = true;
    m_adopted = true;
    // Nothing of the earlier use carries over: every parameter is NULL until bound.
    const int nIn = m_in->da->sqld;
    for (int i = 0; i < nIn; ++i) {
        XSQLVAR& v = m_in->da->sqlvar[i];
        m_in->inds[i] = -1;
        // A NULL is sent as an empty text with the indicator at -1, whatever the column's type.
        // The data pointer still leads to real memory, hence the store of one byte.
        v.sqltype = SQL_TEXT | 1;
        v.sqllen = 0;
        m_in->storage[i] = QByteArray(1, '\0');
        v.sqldata = m_in->storage[i].data();
        v.sqlind = &m_in->inds[i];
    }
}

// A failed call puts 1 in the first place of the status vector and the error code in the second.
// Other errors are left for fb::check().
bool Query::statementGone(const ISC_STATUS* status)
{
    return status[0] == 1 && status[1] == isc_bad_stmt_handle;
}

void Query::forgetStatement()
{
    // The server knows the handle no more: there is nothing to close or free,
    // and it must never be kept, or every later query of its text would fail
    // on it the same way until the program ends.
    if (m_cursorOpen && !m_readAhead) m_tr.removeCursor(this);
    m_stmt = 0;
    m_prepared = false;
    m_adopted = false;
    m_cursorOpen = false;
    m_readAhead = false;
    m_inWritePart = false;
    m_ahead.clear();
}

void Query::renewStatement()
{
    // A kept statement the server no longer knows: the others kept beside it
    // are not trusted either. The text is prepared anew on the connection and
    // the values bound so far stay, as the same text takes the same parameters.
    std::unique_ptr<Buffer> bound = std::move(m_in);
    forgetStatement();
    m_db.statements().clear();
    prepareNew();
    // The old buffer, with its values and described types, replaces the new one only if the number
    // of parameters agrees; otherwise the new one stays, with every parameter NULL. It is moved
    // out before the renewal because describe() makes a new m_in.
    if (bound && m_in && bound->da->sqld == m_in->da->sqld) m_in = std::move(bound);
}

// Turns named parameters into the question marks the server takes and lists their names in order.
// "a = :id and b = ':x'" becomes "a = ? and b = ':x'" with the one name ID. Literals and comments
// are copied whole, so a colon or question mark inside them is not a parameter.
QString Query::parseParameters(const QString& sql, QStringList& names)
{
    names.clear();
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal (dialect 1 reads "..." as a literal too); doubled quote escapes.
            qsizetype j = i + 1;
            // Steps over a doubled quote as a pair, so 'it''s' is one literal. A literal left open
            // runs to the end of the text.
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // The search starts after both opening characters, so the star of the opening mark is
            // not taken for the start of the closing one.
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_')) &&
                   (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            // A colon gets here only before a letter or an underscore, so 12:30 stays as written.
            // Each use of a name adds an entry, even a repeated one, to keep the list in step with
            // the server's parameter numbers.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_'))) ++j;
            names << sql.mid(i + 1, j - i - 1).toUpper();
            out += QLatin1Char('?');
            i = j - 1;
        } else if (c == QLatin1Char('?')) {
            // An unnamed marker takes a place in the list with an empty name, so the places after
            // it still match; it is bound by position.
            names << QString();
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// The old statement is given back before the cache is searched, so preparing the same text again
// can get the same handle back, without a call to the server to prepare it.
void Query::prepare(const QString& sql)
{
    freeStatement();
    m_sql = sql;
    m_fields.clear();
    m_fieldIndex.clear();
    if (std::unique_ptr<PreparedStatement> kept = m_db.statements().take(sql)) {
        adopt(std::move(kept));
        return;
    }
    prepareNew();
}

void Query::prepareNew()
{
    m_adopted = false;
    const QString text = parseParameters(m_sql, m_paramNames);
    const QByteArray bytes = cp1254::encode(text);

    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, m_db.handle(), &m_stmt);
    fb::check(status);
    m_out = std::make_unique<Buffer>();
    m_out->connection = m_db.connectionNumber();
    // Room for 20 columns to begin with; when the statement has more, describe() enlarges the
    // descriptor and asks for them again.
    m_out->resize(20);
    // Every statement is prepared in the reading part, since its type is known only afterwards.
    // execute() chooses the part it runs in.
    isc_dsql_prepare(status, m_tr.handle(Transaction::Use::Read), &m_stmt, static_cast<unsigned short>(bytes.size()),
                     bytes.constData(), static_cast<unsigned short>(m_db.dialect()), m_out->da);
    try {
        fb::check(status);
    } catch (...) {
        // m_prepared is still false here, so the handle is dropped and a statement that failed to
        // prepare does not reach the cache.
        freeStatement();
        throw;
    }
    // Statement type.
    const char item[] = {isc_info_sql_stmt_type};
    char info[16];
    isc_dsql_sql_info(status, &m_stmt, sizeof item, item, sizeof info, info);
    fb::check(status);
    // The reply is the item's code in one byte, the length of the value in two, then the value
    // itself, which is why it is read from the fourth byte on.
    if (info[0] == isc_info_sql_stmt_type) {
        const short len = static_cast<short>(isc_vax_integer(info + 1, 2));
        m_stmtType = static_cast<int>(isc_vax_integer(info + 3, len));
    }
    m_isSelect = m_stmtType == isc_info_sql_stmt_select || m_stmtType == isc_info_sql_stmt_select_for_upd;
    // A schema change may alter what a kept statement reads.
    if (m_stmtType == isc_info_sql_stmt_ddl) m_db.statements().clear();
    describe();
    m_prepared = true;
}

void Query::describe()
{
    ISC_STATUS_ARRAY status;
    // Output columns.
    if (m_out->da->sqld > m_out->da->sqln) {
        const int n = m_out->da->sqld;
        m_out->resize(n);
        isc_dsql_describe(status, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_out->da);
        fb::check(status);
    }
    const int nOut = m_out->da->sqld;
    // One contiguous row: per column a null indicator then the data, each at
    // an 8-byte boundary, so a fetched row can be copied whole and decoded later.
    m_columns.assign(static_cast<size_t>(nOut), Column{});
    // Each column takes 8 bytes for its indicator and then its data rounded up to a multiple of 8.
    // A VARCHAR of 5 bytes has 2 more for its length, so 7 round up to 8 and the next column
    // starts 16 further on.
    int offset = 0;
    for (int i = 0; i < nOut; ++i) {
        XSQLVAR& v = m_out->da->sqlvar[i];
        const short type = v.sqltype & ~1;
        int len = v.sqllen;
        if (type == SQL_VARYING) len += 2;
        Column& c = m_columns[static_cast<size_t>(i)];
        c.indOffset = offset;
        c.dataOffset = offset + 8;
        c.type = type;
        c.length = v.sqllen;
        c.scale = v.sqlscale;
        c.subType = v.sqlsubtype;
        offset += 8 + ((len + 7) / 8) * 8;
    }
    m_rowSize = offset;
    // Packed rows use 2-byte offsets while the row and its offset table stay below 65535 bytes
    // together. No real offset can then equal 0xFFFF, which marks a null.
    m_wideOffsets = m_rowSize + nOut * 2 >= 0xFFFF;
    // At least 8 bytes, so a statement without columns has a buffer too. The loop below stores
    // addresses inside m_row, so its size must not change from here on.
    m_row.assign(static_cast<size_t>(std::max(8, m_rowSize)), '\0');
    m_fields.resize(nOut);
    for (int i = 0; i < nOut; ++i) {
        XSQLVAR& v = m_out->da->sqlvar[i];
        const short type = v.sqltype & ~1;
        const Column& c = m_columns[static_cast<size_t>(i)];
        v.sqldata = m_row.data() + c.dataOffset;
        v.sqlind = reinterpret_cast<short*>(m_row.data() + c.indOffset);
        v.sqltype |= 1;  // always receive the null indicator

        FieldInfo& f = m_fields[i];
        f.name = QString::fromLatin1(v.aliasname, v.aliasname_length).toUpper();
        f.column = QString::fromLatin1(v.sqlname, v.sqlname_length).toUpper();
        f.relation = QString::fromLatin1(v.relname, v.relname_length).toUpper();
        // The server gives the scale as a power of ten: a NUMERIC column with two places arrives
        // as -2 and is shown to callers as 2.
        f.scale = -v.sqlscale;
        switch (type) {
            case SQL_TEXT:
            case SQL_VARYING:
                f.type = FieldType::Text;
                f.size = v.sqllen;
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // An integer column with a scale holds a decimal number, so it is reported as
                // Float, in step with decodeData(), which returns a double for it.
                f.type = v.sqlscale < 0 ? FieldType::Float : FieldType::Integer;
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                f.type = FieldType::Float;
                break;
            case SQL_TIMESTAMP:
                f.type = FieldType::DateTime;
                break;
            case SQL_TYPE_DATE:
                f.type = FieldType::Date;
                break;
            case SQL_TYPE_TIME:
                f.type = FieldType::Time;
                break;
            case SQL_BLOB:
                f.type = v.sqlsubtype == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
                break;
            case SQL_BOOLEAN:
                f.type = FieldType::Boolean;
                break;
            default:
                f.type = FieldType::Unknown;
                break;
        }
        // Where two columns share a name, the first one keeps it; the later one can be reached by
        // its index only.
        if (!m_fieldIndex.contains(f.name)) m_fieldIndex.insert(f.name, i);
    }

    // Input parameters.
    m_in = std::make_unique<Buffer>();
    // One variable at least, so that the descriptor is valid for a statement without parameters.
    m_in->resize(std::max<qsizetype>(1, m_paramNames.size()));
    isc_dsql_describe_bind(status, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_in->da);
    fb::check(status);
    if (m_in->da->sqld > m_in->da->sqln) {
        const int n = m_in->da->sqld;
        m_in->resize(n);
        isc_dsql_describe_bind(status, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_in->da);
        fb::check(status);
    }
    const int nIn = m_in->da->sqld;
    // The indicators and the storage get their full size before the loop takes addresses of their
    // elements; growing either later would leave the descriptor pointing at freed memory.
    m_in->inds.assign(nIn, -1);
    m_in->storage.assign(nIn, QByteArray());
    m_in->describedType.resize(nIn);
    m_in->describedScale.resize(nIn);
    m_in->describedSubType.resize(nIn);
    for (int i = 0; i < nIn; ++i) {
        XSQLVAR& v = m_in->da->sqlvar[i];
        m_in->describedType[i] = v.sqltype & ~1;
        m_in->describedScale[i] = v.sqlscale;
        m_in->describedSubType[i] = v.sqlsubtype;
        // Unbound parameters are NULL until bound.
        v.sqltype = SQL_TEXT | 1;
        v.sqllen = 0;
        m_in->storage[i] = QByteArray(1, '\0');
        v.sqldata = m_in->storage[i].data();
        v.sqlind = &m_in->inds[i];
    }
    while (m_paramNames.size() < nIn) m_paramNames << QString();
    // Which names occur once: binding such a name stops at its first match.
    m_in->onlyName.assign(static_cast<size_t>(m_paramNames.size()), 1);
    for (qsizetype i = 0; i < m_paramNames.size(); ++i)
        for (qsizetype j = i + 1; j < m_paramNames.size(); ++j)
            if (m_paramNames[i] == m_paramNames[j])
                m_in->onlyName[static_cast<size_t>(i)] = m_in->onlyName[static_cast<size_t>(j)] = 0;
}

// Gives each name once, in order of first use, and leaves out unnamed markers. The count can
// therefore be lower than parameterCount().
QStringList Query::parameterNames() const
{
    QStringList names;
    for (const QString& n : m_paramNames)
        if (!n.isEmpty() && !names.contains(n)) names << n;
    return names;
}

int Query::parameterCount() const
{
    return m_in ? m_in->da->sqld : 0;
}

template <class View>
void Query::bindNamed(View name, const QVariant& value)
{
    // Rows of 80 columns bind 80 names a row, mostly in the order the
    // statement names them: the search starts after the last name bound, and
    // a name that occurs once stops at its match. Compared in place, without
    // an upper-case copy of each name, and a name of another length at once.
    if (name.startsWith(QLatin1Char(':'))) name = name.mid(1);
    const qsizetype n = m_paramNames.size();
    bool found = false;
    // Goes round the whole list once from nextBind on. With the names A, B, A, C, binding A sets
    // places 0 and 2 and goes the full round, while binding B stops at place 1 and has the next
    // search start at 2.
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype i = (m_in->nextBind + k) % n;
        const QString& stored = m_paramNames[i];
        if (stored.size() != name.size() || QStringView(stored).compare(name, Qt::CaseInsensitive) != 0) continue;
        setParam(static_cast<int>(i), value);
        found = true;
        if (m_in->onlyName[static_cast<size_t>(i)]) {
            m_in->nextBind = (i + 1) % n;
            return;
        }
    }
    if (!found) throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(name));
}

void Query::bind(const QString& name, const QVariant& value)
{
    bindNamed(QStringView(name), value);
}

void Query::bind(QLatin1StringView name, const QVariant& value)
{
    bindNamed(name, value);
}

void Query::bindAll(const QVariantHash& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) bind(it.key(), it.value());
}

// Positions start at 0 and count every marker, named ones too. A name used twice has two
// positions, and this sets just the one given.
void Query::bind(int position, const QVariant& value)
{
    if (position < 0 || position >= parameterCount())
        throw DbError(QStringLiteral("Parametre sırası geçersiz: %1").arg(position));
    setParam(position, value);
}

// Stores one value in the form the server can take for the described column. The descriptor says
// what is sent, not what the column is: a text may go to a numeric column, and the server converts
// it. The value is copied into the parameter's own store, so it stays valid until the next bind.
void Query::setParam(int i, const QVariant& value)
{
    XSQLVAR& v = m_in->da->sqlvar[i];
    short& ind = m_in->inds[i];
    QByteArray& store = m_in->storage[i];
    const short type = m_in->describedType[i];
    if (value.isNull() || !value.isValid()) {
        ind = -1;
        v.sqltype = SQL_TEXT | 1;
        v.sqllen = 0;
        store = QByteArray(1, '\0');
        v.sqldata = store.data();
        return;
    }
    ind = 0;
    // Each call gives the store a new buffer, so the data pointer is set again at the end. An
    // empty value still gets one byte to point at, while its length stays 0. The added 1 in the
    // type says that an indicator is present.
    auto setRaw = [&](short sqltype, const void* data, int len, short scale = 0) {
        store = QByteArray(static_cast<const char*>(data), len);
        if (store.isEmpty()) store = QByteArray(1, '\0');
        v.sqltype = static_cast<short>(sqltype | 1);
        v.sqllen = static_cast<short>(len);
        v.sqlscale = scale;
        v.sqldata = store.data();
    };
    auto setText = [&](const QString& text) {
        const QByteArray bytes = cp1254::encode(text);
        setRaw(SQL_TEXT, bytes.constData(), static_cast<int>(bytes.size()));
        v.sqlsubtype = 0;
    };
    const int mt = value.metaType().id();
    const bool isText = mt == QMetaType::QString || mt == QMetaType::QChar;
    switch (type) {
        case SQL_BLOB: {
            // Bytes go in as they are, anything else as text in the program's code page. The
            // content is written at once, during the bind, and the parameter itself holds only the
            // blob's id.
            const QByteArray data =
                mt == QMetaType::QByteArray ? value.toByteArray() : cp1254::encode(value.toString());
            const ISC_QUAD id = writeBlob(data);
            setRaw(SQL_BLOB, &id, sizeof id);
            v.sqlsubtype = m_in->describedSubType[i];
            return;
        }
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            if (mt == QMetaType::QDateTime || mt == QMetaType::QDate || mt == QMetaType::QTime) {
                // The three Qt types are brought to one date and time first. A date gets midnight,
                // and a time gets 17 November 1858, which is day 0 in a timestamp. The column then
                // takes the part it needs: a date column drops the time of day.
                QDateTime dt;
                if (mt == QMetaType::QDateTime)
                    dt = value.toDateTime();
                else if (mt == QMetaType::QDate)
                    dt = QDateTime(value.toDate(), QTime(0, 0));
                else
                    dt = QDateTime(QDate(1858, 11, 17), value.toTime());
                if (type == SQL_TYPE_DATE) {
                    const ISC_DATE d = toIscDate(dt.date());
                    setRaw(SQL_TYPE_DATE, &d, sizeof d);
                } else if (type == SQL_TYPE_TIME) {
                    const ISC_TIME t = toIscTime(dt.time());
                    setRaw(SQL_TYPE_TIME, &t, sizeof t);
                } else {
                    ISC_TIMESTAMP ts{toIscDate(dt.date()), toIscTime(dt.time())};
                    setRaw(SQL_TIMESTAMP, &ts, sizeof ts);
                }
                return;
            }
            setText(value.toString());
            return;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            if (isText) {
                // The server converts the text ("3" against a numeric column).
                setText(value.toString());
                return;
            }
            // A fractional value goes as a double even to an integer or NUMERIC column, so its
            // decimals reach the server. A whole number for such a column goes as a 64-bit integer
            // of scale 0, and the server brings it to the column's scale: 5 becomes 5.00.
            if (mt == QMetaType::Double || mt == QMetaType::Float || type == SQL_DOUBLE || type == SQL_FLOAT ||
                type == SQL_D_FLOAT) {
                const double d = value.toDouble();
                setRaw(SQL_DOUBLE, &d, sizeof d);
            } else {
                const qint64 n = value.toLongLong();
                setRaw(SQL_INT64, &n, sizeof n);
            }
            return;
        case SQL_BOOLEAN: {
            const char b = value.toBool() ? 1 : 0;
            setRaw(SQL_BOOLEAN, &b, 1);
            return;
        }
        default:
            // Text columns come here. A date is sent as a timestamp, so its written form is the
            // server's and not Qt's.
            if (mt == QMetaType::QDateTime || mt == QMetaType::QDate) {
                const QDateTime dt =
                    mt == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
                ISC_TIMESTAMP ts{toIscDate(dt.date()), toIscTime(dt.time())};
                setRaw(SQL_TIMESTAMP, &ts, sizeof ts);
            } else if (mt == QMetaType::Double || mt == QMetaType::Float) {
                // Text parameter given a number: the plain decimal form, no exponent.
                setText(QString::number(value.toDouble(), 'g', 15));
            } else if (mt == QMetaType::QByteArray) {
                // Bytes are passed on unchanged, without the encoding that texts go through.
                const QByteArray b = value.toByteArray();
                setRaw(SQL_TEXT, b.constData(), static_cast<int>(b.size()));
            } else {
                setText(value.toString());
            }
            return;
    }
}

// Creates a blob, fills it and returns its id for the parameter. It is made in the same part of
// the transaction that execute() asks for, because a new blob's id is good only in the transaction
// that made it. Empty data gives an empty blob, not a NULL.
ISC_QUAD Query::writeBlob(const QByteArray& data)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, m_db.handle(), m_tr.handle(onlyReads() ? Transaction::Use::Read : Transaction::Use::Write),
                     &blob, &id, 0, nullptr);
    fb::check(status);
    qsizetype offset = 0;
    while (offset < data.size()) {
        // A segment's length is a 16-bit number, so longer data is split: 70,000 bytes go as
        // 32,000, 32,000 and 6,000.
        const unsigned short chunk = static_cast<unsigned short>(std::min<qsizetype>(32000, data.size() - offset));
        isc_put_segment(status, &blob, chunk, data.constData() + offset);
        if (status[0] == 1 && status[1]) {
            // A second status vector takes the result of the cancel, so that the error reported
            // below is still that of the failed write.
            ISC_STATUS_ARRAY s2;
            isc_cancel_blob(s2, &blob);
            fb::check(status);
        }
        offset += chunk;
    }
    isc_close_blob(status, &blob);
    fb::check(status);
    return id;
}

// Reads the whole content into memory, decoding a text only at the end, once all its segments are
// joined.
QVariant Query::readBlob(const ISC_QUAD& idIn, bool text) const
{
    ISC_QUAD id = idIn;
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    // In the part its cursor runs in: the row may be the writing part's own.
    isc_open_blob2(status, m_db.handle(), m_tr.handle(m_inWritePart ? Transaction::Use::Write : Transaction::Use::Read),
                   &blob, &id, 0, nullptr);
    fb::check(status);
    QByteArray data;
    char buffer[16384];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &got, sizeof buffer, buffer);
        if (rc == isc_segstr_eof) break;
        // isc_segment is no failure: the segment was longer than the buffer, and the next call
        // brings the rest of it. Both cases append what arrived.
        if (rc != 0 && rc != isc_segment) {
            ISC_STATUS_ARRAY s2;
            isc_close_blob(s2, &blob);
            fb::check(status);
        }
        data.append(buffer, got);
    }
    isc_close_blob(status, &blob);
    return text ? QVariant(cp1254::decode(data)) : QVariant(data);
}

bool Query::onlyReads() const
{
    // A select with lock takes its rows for an update.
    return m_isSelect && m_stmtType != isc_info_sql_stmt_select_for_upd;
}

// Runs the prepared statement with the values bound so far, closing an earlier cursor first, so it
// can be called again after new binds. The loop repeats for two cases only: a cached handle the
// server has forgotten, and a reading part that has ended. Any other error goes to fb::check().
void Query::execute()
{
    if (!m_stmt) throw DbError(QStringLiteral("Sorgu hazırlanmadı."));
    if (m_cursorOpen) close();
    const Transaction::Use use = onlyReads() ? Transaction::Use::Read : Transaction::Use::Write;
    if (m_stmtType == isc_info_sql_stmt_ddl) m_tr.releaseReading();
    ISC_STATUS_ARRAY status;
    for (int attempt = 0;; ++attempt) {
        isc_tr_handle* tr = m_tr.handle(use);
        // Asked of the handle received, not concluded from the use requested, as the cursor and
        // its blobs must be tied to the part the statement really runs in.
        const bool inWritePart = m_tr.isWritingPart(tr);
        if (m_isSelect) {
            isc_dsql_execute(status, tr, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_in->da);
        } else {
            // execute2 returns the single output row of EXECUTE PROCEDURE / RETURNING.
            XSQLDA* out = m_out->da->sqld > 0 ? m_out->da : nullptr;
            isc_dsql_execute2(status, tr, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_in->da, out);
        }
        if (statementGone(status)) {
            // Read before forgetStatement() clears it. A statement taken from the cache is
            // prepared anew and tried once more; renewing leaves m_adopted false, so a second loss
            // of the handle ends in the error.
            const bool adopted = m_adopted;
            forgetStatement();
            if (adopted) {
                renewStatement();
                continue;
            }
        }
        if (status[0] == 1 && status[1] == isc_bad_trans_handle) {
            // The server ended the part under it (a failed commit, or from
            // outside). A read simply starts a new reading part; a write's
            // earlier statements are gone, which the caller must hear.
            m_tr.forget(inWritePart ? Transaction::Use::Write : Transaction::Use::Read);
            // Only a read on the first attempt is repeated. Repeating a write in a new transaction
            // would hide that the statements before it were lost.
            if (!inWritePart && attempt == 0) continue;
        }
        fb::check(status);
        if (m_isSelect) {
            m_cursorOpen = true;
            m_inWritePart = inWritePart;
            m_tr.addCursor(this, inWritePart);
            // Marks every column null until the first row is fetched, so value() called before
            // next() gives nulls instead of what an earlier run left in the buffer.
            for (const Column& c : m_columns) *reinterpret_cast<short*>(m_row.data() + c.indOffset) = -1;
        }
        return;
    }
}

// Brings the next row into m_row, from memory after readAhead() and otherwise from the server. The
// end of the rows closes the cursor, so further calls return false. Only a select opens a cursor;
// the single output row of another statement is in m_row right after execute().
bool Query::next()
{
    if (!m_cursorOpen) return false;
    if (m_readAhead) {
        if (m_ahead.empty()) {
            close();
            return false;
        }
        std::memcpy(m_row.data(), m_ahead.front().data(), m_ahead.front().size());
        m_ahead.pop_front();
        return true;
    }
    ISC_STATUS_ARRAY status;
    const ISC_STATUS rc = isc_dsql_fetch(status, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_out->da);
    // The fetch returns 100 when there are no more rows; that is the normal end and not an error.
    if (rc == 100) {
        close();
        return false;
    }
    if (statementGone(status)) forgetStatement();
    fb::check(status);
    return true;
}

// Takes the remaining rows into memory and closes the server's cursor, while the caller goes on
// with next() as before. Each row is copied whole, and blob columns are copied as ids, so their
// content is still read from the server when the value is asked for.
void Query::readAhead()
{
    if (!m_cursorOpen || m_readAhead) return;
    // The row in hand stays the current one.
    const std::vector<char> current = m_row;
    ISC_STATUS_ARRAY status;
    while (isc_dsql_fetch(status, &m_stmt, static_cast<unsigned short>(m_db.dialect()), m_out->da) == 0)
        m_ahead.emplace_back(m_row.begin(), m_row.end());
    // The fetches above wrote over m_row, so the caller's row is put back; the bytes are copied in
    // place because the descriptor points into this buffer.
    std::memcpy(m_row.data(), current.data(), current.size());
    // A fetch that failed leaves the rows read so far: the list ends there.
    if (statementGone(status)) {
        // The rows read so far still serve; the handle is neither closed nor kept.
        m_stmt = 0;
        m_prepared = false;
        m_adopted = false;
    } else {
        isc_dsql_free_statement(status, &m_stmt, DSQL_close);
    }
    m_readAhead = true;
    m_inWritePart = false;
}

// Ends the cursor but keeps the statement prepared with its bound values, ready for another
// execute(). After readAhead() the server's cursor is closed already, so only the rows in memory
// are dropped. Calling it with no cursor open does no harm.
void Query::close()
{
    if (m_cursorOpen && m_stmt && !m_readAhead) {
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &m_stmt, DSQL_close);
        if (statementGone(status)) {
            forgetStatement();
            return;
        }
    }
    if (m_cursorOpen && !m_readAhead) m_tr.removeCursor(this);
    m_inWritePart = false;
    m_readAhead = false;
    m_ahead.clear();
    m_cursorOpen = false;
}

// Judged by the described columns, so it can be asked right after prepare(), before any row is
// read.
bool Query::hasBlobs() const
{
    for (const Column& c : m_columns)
        if (c.type == SQL_BLOB) return true;
    return false;
}

int Query::fieldIndex(const QString& name) const
{
    return m_fieldIndex.value(name.toUpper(), -1);
}

bool Query::isNull(int index) const
{
    return isNullIn(m_row.data(), index);
}

// The indicator is below 0 for a null. The row is a parameter, so any buffer with the layout of
// m_row can be read, not just the current row.
bool Query::isNullIn(const char* row, int index) const
{
    short ind;
    std::memcpy(&ind, row + m_columns[static_cast<size_t>(index)].indOffset, sizeof ind);
    return ind < 0;
}

QVariant Query::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return value(i);
}

QVariant Query::value(int index) const
{
    return decode(m_row.data(), index);
}

// Reads a row in the full layout of m_row; the column's offsets come from describe(). Packed rows
// have another layout and go through decodePacked().
QVariant Query::decode(const char* row, int index) const
{
    if (isNullIn(row, index)) return {};
    const Column& c = m_columns[static_cast<size_t>(index)];
    return decodeData(c, row + c.dataOffset);
}

// A VARCHAR counts its 2 length bytes and the bytes really used: "AB" takes 4, however wide the
// column is. Other types take their full length. The length is read from m_row, so the answer
// holds for the current row.
int Query::dataSize(const Column& c) const
{
    if (c.type != SQL_VARYING) return c.length;
    short len;
    std::memcpy(&len, m_row.data() + c.dataOffset, 2);
    return 2 + len;
}

// The number of bytes pack() writes for the current row; the caller provides a buffer of that
// size. Both must count the same way, and both must be called on the same row.
int Query::packedSize() const
{
    const int n = static_cast<int>(m_columns.size());
    int size = n * (m_wideOffsets ? 4 : 2);
    for (int i = 0; i < n; ++i)
        if (!isNullIn(m_row.data(), i)) size += dataSize(m_columns[static_cast<size_t>(i)]);
    return size;
}

// Writes a table of offsets and then the data of the columns that are not null, without gaps. For
// a SMALLINT, a null and the VARCHAR "AB", the table takes 6 bytes and holds 6, 0xFFFF and 8; the
// data takes 2 and 4 bytes, so the row is 12 bytes long.
void Query::pack(char* out) const
{
    const int n = static_cast<int>(m_columns.size());
    const int width = m_wideOffsets ? 4 : 2;
    quint32 at = static_cast<quint32>(n * width);
    for (int i = 0; i < n; ++i) {
        const Column& c = m_columns[static_cast<size_t>(i)];
        const bool null = isNullIn(m_row.data(), i);
        // A null column is marked by the largest offset the width can hold.
        const quint32 offset = null ? (m_wideOffsets ? 0xFFFFFFFFu : 0xFFFFu) : at;
        if (m_wideOffsets) {
            std::memcpy(out + i * 4, &offset, 4);
        } else {
            const quint16 narrow = static_cast<quint16>(offset);
            std::memcpy(out + i * 2, &narrow, 2);
        }
        if (null) continue;
        const int size = dataSize(c);
        std::memcpy(out + at, m_row.data() + c.dataOffset, static_cast<size_t>(size));
        at += static_cast<quint32>(size);
    }
}

// Finds one column of a packed row through its offset, without reading those before it. The row
// must come from a query with the same columns, since types and offset width are taken from this
// one.
QVariant Query::decodePacked(const char* packed, int index) const
{
    quint32 offset;
    if (m_wideOffsets) {
        std::memcpy(&offset, packed + index * 4, 4);
        if (offset == 0xFFFFFFFFu) return {};
    } else {
        quint16 narrow;
        std::memcpy(&narrow, packed + index * 2, 2);
        if (narrow == 0xFFFFu) return {};
        offset = narrow;
    }
    return decodeData(m_columns[static_cast<size_t>(index)], packed + offset);
}

// Turns raw column data into a value. Numbers are copied out with memcpy instead of read through a
// cast pointer, as data in a packed row can start at any address.
QVariant Query::decodeData(const Column& c, const char* data) const
{
    const auto scaled = [&](qint64 raw) -> QVariant {
        // The scale is negative for decimals: a stored 12345 with scale -2 gives 123.45. A column
        // without a scale stays an integer.
        if (c.scale < 0) return double(raw) / kPow10[-c.scale];
        return raw;
    };
    switch (c.type) {
        case SQL_TEXT: {
            qsizetype len = c.length;
            while (len > 0 && data[len - 1] == ' ') --len;  // CHAR(n) comes padded
            return cp1254::decode(data, len);
        }
        case SQL_VARYING: {
            short len;
            std::memcpy(&len, data, 2);
            return cp1254::decode(data + 2, len);
        }
        case SQL_SHORT: {
            short n;
            std::memcpy(&n, data, 2);
            return scaled(n);
        }
        case SQL_LONG: {
            ISC_LONG n;
            std::memcpy(&n, data, 4);
            return scaled(n);
        }
        case SQL_INT64: {
            ISC_INT64 n;
            std::memcpy(&n, data, 8);
            return scaled(n);
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, data, 4);
            return double(f);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double d;
            std::memcpy(&d, data, 8);
            return d;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, data, sizeof ts);
            return QDateTime(fromIscDate(ts.timestamp_date), fromIscTime(ts.timestamp_time));
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, data, sizeof d);
            return fromIscDate(d);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME t;
            std::memcpy(&t, data, sizeof t);
            return fromIscTime(t);
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, data, sizeof id);
            // Only the blob's id is in the row, so this goes to the server and needs the
            // transaction that the id belongs to. Sub-type 1 is text and is decoded; the others
            // come as bytes.
            return readBlob(id, c.subType == 1);
        }
        case SQL_BOOLEAN:
            return data[0] != 0;
        default:
            return {};
    }
}

// Asks the server how many rows the last execution inserted, updated and deleted, and adds the
// three. Rows merely read are not counted. A failed request gives 0 and no exception.
qint64 Query::rowsAffected() const
{
    if (!m_stmt) return 0;
    const char item[] = {isc_info_sql_records};
    char info[64];
    ISC_STATUS_ARRAY status;
    isc_dsql_sql_info(status, const_cast<isc_stmt_handle*>(&m_stmt), sizeof item, item, sizeof info, info);
    if (status[0] == 1 && status[1]) return 0;
    if (info[0] != isc_info_sql_records) return 0;
    qint64 total = 0;
    // Skips the item's code and the 2-byte length. What follows are entries of a kind in one byte,
    // a length in two and a count of that length, up to the end mark.
    const char* p = info + 3;
    while (*p != isc_info_end) {
        const char kind = *p++;
        const short len = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const qint64 count = isc_vax_integer(p, len);
        p += len;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count || kind == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

// For statements run once. The query ends with this call, but its statement goes to the cache, so
// calling again with the same text can skip the preparation.
qint64 Query::exec(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params)
{
    Query q(db, tr);
    q.prepare(sql);
    q.bindAll(params);
    q.execute();
    return q.rowsAffected();
}

// Repeats exec() while another transaction holds the rows, with pauses of 10, 20, 40, 80, 160 and
// then 200 ms. Other errors are thrown at once. The time is checked after a failed attempt, so the
// last pause and attempt may run past kLockWaitMs.
qint64 Query::execWaiting(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params)
{
    QElapsedTimer waited;
    waited.start();
    for (unsigned long pause = 10;; pause = std::min<unsigned long>(pause * 2, 200)) {
        try {
            return exec(db, tr, sql, params);
        } catch (const DbError& e) {
            if (!e.isLockConflict() || waited.elapsed() >= kLockWaitMs) throw;
        }
        QThread::msleep(pause);
    }
}

// Gives the first column of the first row and reads no further. No row and a null value both come
// back as a null QVariant, so a caller that must tell them apart needs a Query of its own.
QVariant Query::scalar(Database& db, Transaction& tr, const QString& sql, const QVariantHash& params)
{
    Query q(db, tr);
    q.prepare(sql);
    q.bindAll(params);
    q.execute();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace nor
