/*
 * Runs SQL directly on the Firebird client API and keeps prepared statements for reuse. A
 * statement is prepared once, then bound, executed and fetched as often as needed; each fetch
 * overwrites the one row buffer that the column readers look at. Closing ends only the cursor,
 * while freeing drops the statement and its descriptors. BarePrepared holds one statement for each
 * SQL text, so two uses of the same text share a cursor and a row buffer, and the first must be
 * read out before the second starts.
 */
#include "barestatement.h"

#include "cp1254.h"
#include "database.h"
#include "fbstatus.h"
#include "transaction.h"

#include <QDate>
#include <QDateTime>

#include <cstdlib>
#include <cstring>

namespace nor::bench {
namespace {

// Zeroed memory leaves the pointers and lengths in the descriptor empty until a describe fills
// them. `sqln` is the room available, while the engine reports the number needed in `sqld`. The
// block is released with std::free.
XSQLDA* allocate(int n)
{
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    da->version = SQLDA_VERSION1;
    da->sqln = static_cast<short>(n);
    return da;
}

// Points each column at its own buffer and null flag. The descriptor keeps raw pointers into both
// vectors, so they must not be resized while it is in use.
void buffers(XSQLDA* da, std::vector<std::vector<char>>& data, std::vector<short>& nulls)
{
    data.assign(static_cast<size_t>(da->sqld), {});
    nulls.assign(static_cast<size_t>(da->sqld), 0);
    for (int i = 0; i < da->sqld; ++i) {
        XSQLVAR& v = da->sqlvar[i];
        // The two extra bytes hold the length that precedes the characters of a varying text
        // column, which `sqllen` does not count.
        data[static_cast<size_t>(i)].resize(static_cast<size_t>(v.sqllen) + 2);
        v.sqldata = data[static_cast<size_t>(i)].data();
        v.sqlind = &nulls[static_cast<size_t>(i)];
    }
}

}  // namespace

BareStatement::BareStatement(Database& db, Transaction& tr) : m_db(db.handle()), m_tr(tr) {}

BareStatement::~BareStatement()
{
    free();
}

// Also called at the start of prepare, so it must leave the object reusable: the handle and
// pointers are reset, and a second call does nothing.
void BareStatement::free()
{
    ISC_STATUS_ARRAY st;
    if (m_stmt) isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
    m_stmt = 0;
    std::free(m_out);
    std::free(m_in);
    m_out = m_in = nullptr;
    m_open = false;
}

void BareStatement::prepare(const QString& sql)
{
    free();
    ISC_STATUS_ARRAY st;
    isc_dsql_allocate_statement(st, m_db, &m_stmt);
    fb::check(st);
    const QByteArray text = cp1254::encode(sql);
    // Room for 20 columns avoids a second describe for ordinary statements. A select of 25 reports
    // `sqld` 25 against `sqln` 20, and is then described again below into a descriptor of 25.
    m_out = allocate(20);
    isc_dsql_prepare(st, m_tr.handle(Transaction::Use::Read), &m_stmt, 0, text.constData(), 1, m_out);
    fb::check(st);
    // A plain select runs where the program's reads run; anything else in
    // the transaction's writing part.
    const char item = isc_info_sql_stmt_type;
    char info[16] = {};
    isc_dsql_sql_info(st, &m_stmt, 1, &item, sizeof info, info);
    fb::check(st);
    // The reply is one item byte, a two-byte length and then the value, which is why the length is
    // read at offset 1 and the type at offset 3. A select for update has a type of its own and so
    // counts as writing.
    m_select = info[0] == isc_info_sql_stmt_type &&
               isc_vax_integer(info + 3, static_cast<short>(isc_vax_integer(info + 1, 2))) == isc_info_sql_stmt_select;
    if (m_out->sqld > m_out->sqln) {
        const int n = m_out->sqld;
        std::free(m_out);
        m_out = allocate(n);
        isc_dsql_describe(st, &m_stmt, 1, m_out);
        fb::check(st);
    }
    buffers(m_out, m_outData, m_outNull);
    m_in = allocate(20);
    isc_dsql_describe_bind(st, &m_stmt, 1, m_in);
    fb::check(st);
    if (m_in->sqld > m_in->sqln) {
        const int n = m_in->sqld;
        std::free(m_in);
        m_in = allocate(n);
        isc_dsql_describe_bind(st, &m_stmt, 1, m_in);
        fb::check(st);
    }
    // The input buffers start empty and get their memory in bind, so every placeholder must be
    // bound before the first execute. A position not bound again keeps its last value.
    m_inData.assign(static_cast<size_t>(m_in->sqld), {});
    m_inNull.assign(static_cast<size_t>(m_in->sqld), 0);
}

// Describes the value by its own type instead of the column's and leaves the conversion to the
// engine. Positions count from 0 and are not checked against the number of placeholders.
void BareStatement::bind(int position, const QVariant& value)
{
    XSQLVAR& v = m_in->sqlvar[position];
    std::vector<char>& data = m_inData[static_cast<size_t>(position)];
    short& null = m_inNull[static_cast<size_t>(position)];
    v.sqlind = &null;
    // The describe may have left the column's scale here. Under a scale of -2 the whole number 5
    // would be taken as 0.05.
    v.sqlscale = 0;
    const auto raw = [&](short type, const void* bytes, size_t size) {
        data.assign(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + size);
        // An empty string still needs a valid address, so one byte is stored while the length
        // stays 0.
        if (data.empty()) data.push_back('\0');
        // The low bit of the type tells the engine to look at the null flag.
        v.sqltype = static_cast<short>(type | 1);
        v.sqllen = static_cast<short>(size);
        v.sqldata = data.data();
        null = 0;
    };
    switch (value.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            raw(SQL_TEXT, "", 0);
            null = -1;
            return;
        case QMetaType::Double: {
            const double d = value.toDouble();
            raw(SQL_DOUBLE, &d, sizeof d);
            break;
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            const ISC_INT64 n = value.toLongLong();
            raw(SQL_INT64, &n, sizeof n);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const QDateTime when =
                value.metaType().id() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
            ISC_TIMESTAMP ts;
            // The engine counts days from 17 November 1858, so 1 January 2000 is day 51544.
            ts.timestamp_date = static_cast<ISC_DATE>(QDate(1858, 11, 17).daysTo(when.date()));
            // Time is in tenths of a millisecond: 10:30 is 37,800,000 ms and is sent as
            // 378,000,000.
            ts.timestamp_time = static_cast<ISC_TIME>(when.time().msecsSinceStartOfDay() * 10);
            raw(SQL_TIMESTAMP, &ts, sizeof ts);
            break;
        }
        default: {
            const QByteArray bytes = cp1254::encode(value.toString());
            raw(SQL_TEXT, bytes.constData(), static_cast<size_t>(bytes.size()));
            // For text this field is the character set; 0 means none, so the encoded bytes are
            // passed as they are.
            v.sqlsubtype = 0;
            break;
        }
    }
    // A variant with a type but no value has gone through the switch like a real one, and is
    // turned into a null here.
    if (value.isNull()) null = -1;
}

void BareStatement::execute()
{
    ISC_STATUS_ARRAY st;
    // A cursor from the last run must be closed before the statement can run again.
    if (m_open) close();
    isc_dsql_execute(st, m_tr.handle(m_select ? Transaction::Use::Read : Transaction::Use::Write), &m_stmt, 1,
                     m_in->sqld ? m_in : nullptr);
    fb::check(st);
    // Judged by the output columns and not by the rows, so a select that finds nothing still has a
    // cursor to close.
    m_open = m_out->sqld > 0;
}

// A negative limit reads to the end. The buffers keep the last row fetched, so a limit of 1 is the
// way to read a single row.
qint64 BareStatement::fetch(qint64 limit)
{
    ISC_STATUS_ARRAY st;
    qint64 n = 0;
    ISC_STATUS result = 0;
    while ((limit < 0 || n < limit) && (result = isc_dsql_fetch(st, &m_stmt, 1, m_out)) == 0) ++n;
    // 100 is the engine's code for no more rows and not an error.
    if (result != 0 && result != 100) fb::check(st);
    return n;
}

void BareStatement::close()
{
    if (!m_open) return;
    ISC_STATUS_ARRAY st;
    // DSQL_close ends the cursor but keeps the statement prepared, unlike the DSQL_drop in free.
    isc_dsql_free_statement(st, &m_stmt, DSQL_close);
    m_open = false;
}

double BareStatement::number(int column) const
{
    const XSQLVAR& v = m_out->sqlvar[column];
    // The null flag counts only when the type's low bit is set; a null reads as 0, so callers that
    // must tell them apart ask isNull.
    if ((v.sqltype & 1) && *v.sqlind < 0) return 0.0;
    double scale = 1.0;
    // The scale is a negative power of ten: a stored 12345 with scale -2 gives 123.45.
    for (int i = 0; i < -v.sqlscale; ++i) scale *= 10.0;
    switch (v.sqltype & ~1) {
        case SQL_SHORT:
            return *reinterpret_cast<const short*>(v.sqldata) / scale;
        case SQL_LONG:
            return *reinterpret_cast<const ISC_LONG*>(v.sqldata) / scale;
        case SQL_INT64:
            return static_cast<double>(*reinterpret_cast<const ISC_INT64*>(v.sqldata)) / scale;
        case SQL_DOUBLE:
            return *reinterpret_cast<const double*>(v.sqldata);
        case SQL_FLOAT:
            return *reinterpret_cast<const float*>(v.sqldata);
        default:
            return 0.0;
    }
}

// Reads on from the current row, so a loop over it visits each row once; false means the end, and
// other codes go to fb::check.
bool BareStatement::fetchOne()
{
    ISC_STATUS_ARRAY st;
    const ISC_STATUS result = isc_dsql_fetch(st, &m_stmt, 1, m_out);
    if (result == 100) return false;
    if (result != 0) fb::check(st);
    return true;
}

int BareStatement::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        const XSQLVAR& v = m_out->sqlvar[i];
        // The alias is not zero-terminated, so its length is passed along. Case is ignored, and
        // the first of two equal names wins.
        if (QString::fromLatin1(v.aliasname, v.aliasname_length).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool BareStatement::isNull(int column) const
{
    const XSQLVAR& v = m_out->sqlvar[column];
    return (v.sqltype & 1) && *v.sqlind < 0;
}

QDate BareStatement::date(int column) const
{
    if (isNull(column)) return {};
    const XSQLVAR& v = m_out->sqlvar[column];
    qint64 days = 0;
    switch (v.sqltype & ~1) {
        case SQL_TIMESTAMP:
            days = reinterpret_cast<const ISC_TIMESTAMP*>(v.sqldata)->timestamp_date;
            break;
        case SQL_TYPE_DATE:
            days = *reinterpret_cast<const ISC_DATE*>(v.sqldata);
            break;
        default:
            return {};
    }
    // The reverse of the day count in bind. A null or a column without a date part has already
    // returned an invalid date.
    return QDate(1858, 11, 17).addDays(days);
}

QTime BareStatement::time(int column) const
{
    if (isNull(column)) return {};
    const XSQLVAR& v = m_out->sqlvar[column];
    ISC_TIME t = 0;
    switch (v.sqltype & ~1) {
        case SQL_TIMESTAMP:
            t = reinterpret_cast<const ISC_TIMESTAMP*>(v.sqldata)->timestamp_time;
            break;
        case SQL_TYPE_TIME:
            t = *reinterpret_cast<const ISC_TIME*>(v.sqldata);
            break;
        default:
            return {};
    }
    // The engine counts tenths of a millisecond.
    return QTime(0, 0).addMSecs(static_cast<int>(t / 10));
}

QString BareStatement::text(int column) const
{
    if (isNull(column)) return {};
    const XSQLVAR& v = m_out->sqlvar[column];
    switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short len;
            // The length is copied out because the buffer is plain bytes and need not be aligned
            // for a short.
            std::memcpy(&len, v.sqldata, 2);
            return cp1254::decode(v.sqldata + 2, len);
        }
        case SQL_TEXT: {
            qsizetype len = v.sqllen;
            while (len > 0 && v.sqldata[len - 1] == ' ') --len;
            // Fixed-width text comes padded with blanks, so those at the end are dropped,
            // including any that belonged to the value.
            return cp1254::decode(v.sqldata, len);
        }
        default:
            // Numbers get six decimals, so 5 becomes "5.000000". Date and time columns also land
            // here and come out as zero; they need date or time instead.
            return QString::number(number(column), 'f', 6);
    }
}

qint64 BareStatement::select(Database& db, Transaction& tr, const QString& sql, const QVariantList& values,
                             qint64 limit)
{
    // The statement lives only for this call, so its preparation is paid each time and its
    // destructor drops it.
    BareStatement s(db, tr);
    s.prepare(sql);
    for (int i = 0; i < values.size(); ++i) s.bind(i, values.at(i));
    s.execute();
    return s.fetch(limit);
}

}  // namespace nor::bench

namespace nor::bench {

// The key is the exact SQL text, so a difference in spacing prepares another statement. The map
// holds pointers, so a returned reference stays valid while more statements are added.
BareStatement& BarePrepared::get(const QString& sql)
{
    std::unique_ptr<BareStatement>& s = m_statements[sql];
    if (!s) {
        s = std::make_unique<BareStatement>(m_db, m_tr);
        s->prepare(sql);
    }
    return *s;
}

// Leaves a select's cursor open; the caller reads the rows and closes it.
BareStatement& BarePrepared::run(const QString& sql, const QVariantList& values)
{
    BareStatement& s = get(sql);
    for (int i = 0; i < values.size(); ++i) s.bind(i, values.at(i));
    s.execute();
    return s;
}

// Reads the rows only to count them, up to the limit, and closes the cursor so the statement is
// ready for its next use.
qint64 BarePrepared::select(const QString& sql, const QVariantList& values, qint64 limit)
{
    BareStatement& s = run(sql, values);
    const qint64 n = s.fetch(limit);
    s.close();
    return n;
}

// Meant for statements that yield a row, such as a sum, since it does not report whether one came.
// The cursor stays open until it is closed or the statement runs again.
BareStatement& BarePrepared::single(const QString& sql, const QVariantList& values)
{
    BareStatement& s = run(sql, values);
    s.fetchOne();
    return s;
}

}  // namespace nor::bench
