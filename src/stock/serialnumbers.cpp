/*
 * Lists, checks, writes and deletes the serial numbers recorded for document lines. The service
 * takes the line, the company, the rights and the switched-on rules from one shared context.
 * Adding and changing follow the same path: rights, then an empty-serial test, then check, and
 * only then a write in a unit of work. The two free functions at the end work on a whole document
 * instead of a single row: one deletes its exits, the other all its rows.
 */
#include "serialnumbers.h"

#include "database.h"
#include "frameparameters.h"
#include "query.h"
#include "sqltext.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "typeddate.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::stock {
namespace {

using shell::Right;

// Reads the document's record number as a double: " 12 " gives 12.0, while "" or "abc" gives a
// null value. Bound in a condition, null matches no row, because SQL equality with null is never
// true.
QVariant documentKey(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// Text that does not parse to a valid date becomes null; a valid date is stored at midnight.
QVariant dateOf(const QString& text)
{
    const QDate d = displayformat::parseDate(text);
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

}  // namespace

const QString SerialRules::kWindowKey = QStringLiteral("serino");

SerialRules SerialRules::load(Database& db, Transaction& tr)
{
    const QStringList values = shell::WindowParameters(db, tr).load(kWindowKey, 4);
    // A position past the end of the list yields an empty string, so a missing parameter row
    // leaves its rule off. The positions follow the member order of SerialRules, so reordering the
    // members would swap the rules.
    const auto on = [&values](int i) { return values.value(i) == QLatin1String("1"); };
    return {on(0), on(1), on(2), on(3)};
}

const TableRecords& serialRecords()
{
    static const TableRecords records(
        QStringLiteral("SERINOLAR"), QStringLiteral("KAYIT_NO"),
        {
            {QStringLiteral("KAYIT_NO"), ColumnType::Key, 0, QStringLiteral("K.No")},
            textColumn("SIRKETKODU", 10, "Şirket"),
            textColumn("STOKNO", 25, "Stok Kodu"),
            textColumn("MALZEMEADI", 50, "Stok Adı"),
            textColumn("MARKA", 25, "Marka"),
            textColumn("SERINO", 40, "Seri No"),
            textColumn("EVRAKNO", 10, "Evrak No"),
            textColumn("EVRAKTURU", 25, "Evrak"),
            {QStringLiteral("EVRAKKAYITNO"), ColumnType::Number, 0, QStringLiteral("Evrak K.No")},
            textColumn("ISLEMTURU", 10, "İşlem"),
            {QStringLiteral("ISLEMTARIHI"), ColumnType::Date, 0, QStringLiteral("Tarih")},
            textColumn("CARIKODU", 10, "Cari K."),
            textColumn("FIRMAADI", 60, "Cari Unvan"),
            textColumn("ACIKLAMA", 30, "Acıklama"),
        });
    return records;
}

QString serialtext::duplicateInDocument(const QString& direction)
{
    // A single arg call fills both %1 markers with the same direction word.
    return QStringLiteral("H A T A ! Bu Seri No ile %1 olduğundan Yeni Bir %1 yapılamaz").arg(direction);
}

// The context is held by reference: it must outlive the service, and a change to it, such as the
// manager code being entered, counts from the next call.
SerialNumberService::SerialNumberService(Database& db, Transaction& tr, const SerialContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

ListStatement SerialNumberService::lineSerials(bool newestFirst) const
{
    // Age is judged by the row key, not by ISLEMTARIHI, so a row entered later with an earlier
    // date still counts as newer.
    return {QStringLiteral("select * from serinolar where stokno = :stokno and sirketkodu = :sirketkodu order by "
                           "serinolar.kayit_no") +
                (newestFirst ? QStringLiteral(" desc") : QString()),
            {{QStringLiteral("stokno"), shell::sqlValue(m_ctx.inputs.serino_stokno)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.login.aktifsirketkodu)}}};
}

ListStatement SerialNumberService::bySerial(const QString& serino) const
{
    return {QStringLiteral("select * from serinolar where serino = cast(:serino as varchar(250)) and sirketkodu = "
                           ":sirketkodu"),
            {{QStringLiteral("serino"), shell::sqlValue(serino)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.login.aktifsirketkodu)}}};
}

// There is no company condition here, unlike in lineSerials and bySerial, so the list spans all
// companies.
ListStatement SerialNumberService::byAccount(const QString& carikodu)
{
    return {QStringLiteral("select * from serinolar where carikodu = cast(:c as varchar(250)) order by "
                           "serinolar.kayit_no desc"),
            {{QStringLiteral("c"), shell::sqlValue(carikodu)}}};
}

ListStatement SerialNumberService::byStock(const QString& stokno, const QString& sirketkodu)
{
    if (sirketkodu.isEmpty())
        return {QStringLiteral("select * from serinolar where stokno = cast(:s as varchar(250)) order by "
                               "serinolar.kayit_no desc"),
                {{QStringLiteral("s"), shell::sqlValue(stokno)}}};
    return {
        QStringLiteral("select * from serinolar where stokno = cast(:s as varchar(250)) and sirketkodu = "
                       ":sirketkodu order by serinolar.kayit_no desc"),
        {{QStringLiteral("s"), shell::sqlValue(stokno)}, {QStringLiteral("sirketkodu"), shell::sqlValue(sirketkodu)}}};
}

std::optional<ListStatement> SerialNumberService::sortedBy(const QString& column) const
{
    // A column name cannot be a bound parameter and has to be joined into the SQL text. Only the
    // name that known returns is used for that, and an empty answer gives nullopt instead of a
    // statement.
    const QString field = serialRecords().known(column);
    if (field.isEmpty()) return std::nullopt;
    return ListStatement{
        QStringLiteral("select * from serinolar where sirketkodu = :sirketkodu order by serinolar.") + field,
        {{QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.login.aktifsirketkodu)}}};
}

// The conditions go into the SQL as they are, so callers pass fixed text and put user values in
// the parameters. The name "changing" is reserved for the key added here.
qint64 SerialNumberService::count(const QString& conditions, const QVariantHash& params, std::optional<qint64> changing)
{
    QString sql = QStringLiteral("select count(*) from serinolar where ") + conditions;
    QVariantHash bound = params;
    if (changing) {
        sql += QStringLiteral(" and kayit_no <> :changing");
        bound.insert(QStringLiteral("changing"), *changing);
    }
    return Query::scalar(m_db, m_tr, sql, bound).toLongLong();
}

// Runs the rules in a fixed order and returns the text of the first one that fails, so a serial
// breaking several rules reports just one. Rules that are switched off cost no query.
QString SerialNumberService::check(const QString& serino, std::optional<qint64> changing)
{
    const SerialInputs& in = m_ctx.inputs;
    const QVariantHash line{{QStringLiteral("stokno"), shell::sqlValue(in.serino_stokno)},
                            {QStringLiteral("evrak"), documentKey(in.serino_evrakkayitno)},
                            {QStringLiteral("sirket"), shell::sqlValue(in.serino_sirketkodu)},
                            {QStringLiteral("tur"), shell::sqlValue(in.serino_islemturu)}};
    const QString lineConditions =
        QStringLiteral("stokno = :stokno and evrakkayitno = :evrak and sirketkodu = :sirket and islemturu = :tur");
    const QVariant serial = shell::sqlValue(serino);
    const SerialRules& rules = m_ctx.rules;
    // The test runs before the write, hence >=. With a quantity of 3 and 3 rows stored, a fourth
    // serial is refused; changing one of those three counts only the other 2 and passes.
    if (rules.quantityLimit && count(lineConditions, line, changing) >= in.serino_miktar)
        return serialtext::kQuantityExceeded;
    if (rules.oncePerDocument) {
        // Narrows the line's own conditions by the serial, so the same serial in another document
        // or in the other direction does not count here.
        QVariantHash p = line;
        p.insert(QStringLiteral("serino"), serial);
        if (count(lineConditions + QStringLiteral(" and serino = cast(:serino as varchar(250))"), p, changing) > 0)
            return serialtext::duplicateInDocument(in.serino_islemturu);
    }
    // The remaining two rules concern exits only; an entry is accepted at this point.
    if (in.serino_islemturu != directionText(Direction::Out)) return {};
    // The document number is left out on purpose: an entry usually comes from a different document
    // than the exit, so these counts span all documents of the company for this stock.
    const QString anyDocument = QStringLiteral(
        "stokno = :stokno and serino = cast(:serino as varchar(250)) and sirketkodu = :sirket and islemturu = :tur");
    const auto countOf = [&](Direction d) {
        return count(anyDocument,
                     {{QStringLiteral("stokno"), shell::sqlValue(in.serino_stokno)},
                      {QStringLiteral("serino"), serial},
                      {QStringLiteral("sirket"), shell::sqlValue(in.serino_sirketkodu)},
                      {QStringLiteral("tur"), directionText(d)}},
                     changing);
    };
    // Any entry row is enough, whatever its date, since dates are not compared.
    if (rules.entryBeforeExit && countOf(Direction::In) == 0) return serialtext::kNoEntry;
    // A serial that went in, out and in again still has one exit row and is refused. Deleting that
    // exit row, as releaseDocumentExits does, frees it.
    if (rules.singleExit && countOf(Direction::Out) > 0) return serialtext::kAlreadyOut;
    return {};
}

shell::RecordOutcome SerialNumberService::add(const QString& serino)
{
    if (!m_ctx.rights.has(Right::YENIKAYIT) || !m_ctx.rights.has(Right::KAYIT))
        return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // Has to come before check: a null serial equals no stored one, so the duplicate rule would
    // let it through.
    if (shell::sqlValue(serino).isNull())
        return shell::RecordOutcome::refused(serialtext::kSerialEmpty, QStringLiteral("SERINO"));
    const QString refused = check(serino);
    if (!refused.isEmpty()) return shell::RecordOutcome::refused(refused, QStringLiteral("SERINO"));
    const SerialInputs& in = m_ctx.inputs;
    // Everything but the serial itself comes from the context's line, so the row carries the same
    // stock, document, company and direction that check counts by.
    RecordValues row;
    row.set(QStringLiteral("ISLEMTURU"), in.serino_islemturu);
    row.set(QStringLiteral("ISLEMTARIHI"), dateOf(in.serino_tarih));
    row.set(QStringLiteral("CARIKODU"), in.serino_carikod);
    row.set(QStringLiteral("FIRMAADI"), in.serino_cariunvan);
    row.set(QStringLiteral("EVRAKNO"), in.serino_evrakno);
    row.set(QStringLiteral("EVRAKTURU"), in.serino_evrakturu);
    row.set(QStringLiteral("EVRAKKAYITNO"), documentKey(in.serino_evrakkayitno));
    row.set(QStringLiteral("ACIKLAMA"), in.serino_aciklama);
    row.set(QStringLiteral("SIRKETKODU"), in.serino_sirketkodu);
    row.set(QStringLiteral("STOKNO"), in.serino_stokno);
    row.set(QStringLiteral("MALZEMEADI"), in.serino_malzemeadi);
    row.set(QStringLiteral("MARKA"), in.serino_marka);
    row.set(QStringLiteral("SERINO"), serino);
    UnitOfWork unit(m_tr);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCSERINOLAR"));
    serialRecords().insert(m_db, m_tr, key, row);
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

shell::RecordOutcome SerialNumberService::change(qint64 key, const QString& serino)
{
    if (!m_ctx.rights.has(Right::DEGISTIRME) || !m_ctx.rights.has(Right::KAYIT))
        return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    if (shell::sqlValue(serino).isNull())
        return shell::RecordOutcome::refused(serialtext::kSerialEmpty, QStringLiteral("SERINO"));
    // Passing the key keeps the row from being counted against itself; otherwise saving a serial
    // unchanged would be refused as a duplicate.
    const QString refused = check(serino, key);
    if (!refused.isEmpty()) return shell::RecordOutcome::refused(refused, QStringLiteral("SERINO"));
    // Only the key and the serial are handed to the update; the line's other columns are not taken
    // from the context again.
    RecordValues row;
    row.key = key;
    row.set(QStringLiteral("SERINO"), serino);
    UnitOfWork unit(m_tr);
    serialRecords().update(m_db, m_tr, row);
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

bool SerialNumberService::mayDelete() const
{
    const shell::Rights& r = m_ctx.rights;
    // Full rights replace the special right and the manager code, but SILME is still asked for.
    // Without full rights all three conditions must hold, so SILME and OZELYETKI2 alone do not
    // open deleting.
    if (r.has(Right::TAMYETKI)) return r.has(Right::SILME);
    return r.has(Right::SILME) && r.has(Right::OZELYETKI2) && m_ctx.managerCodeEntered;
}

shell::RecordOutcome SerialNumberService::remove(qint64 key)
{
    if (!mayDelete()) return shell::RecordOutcome::refused(shell::refusal::kNotAuthorised);
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from serinolar where kayit_no = :k"), {{QStringLiteral("k"), key}});
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

qint64 releaseDocumentExits(Database& db, Transaction& tr, const SerialDocument& document)
{
    UnitOfWork unit(tr);
    // The record number is bound as a double, as documentKey does for the rows that add writes.
    // Kind and company are part of the condition because an invoice and a delivery note may share
    // a number.
    const qint64 released = Query::exec(
        db, tr,
        QStringLiteral("delete from serinolar where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and "
                       "evrakturu = :evrakturu and islemturu = :islemturu"),
        {{QStringLiteral("evrakkayitno"), static_cast<double>(document.evrakkayitno)},
         {QStringLiteral("sirketkodu"), shell::sqlValue(document.sirketkodu)},
         {QStringLiteral("evrakturu"), shell::sqlValue(document.evrakturu)},
         {QStringLiteral("islemturu"), directionText(Direction::Out)}});
    unit.commit();
    return released;
}

qint64 removeDocumentSerials(Database& db, Transaction& tr, const SerialDocument& document)
{
    // Opens no unit of work and commits nothing, so the deletion stands or falls with the caller's
    // transaction. Leaving out the direction is what makes it take entries along with exits.
    return Query::exec(db, tr,
                       QStringLiteral("delete from serinolar where evrakkayitno = :evrakkayitno and sirketkodu = "
                                      ":sirketkodu and evrakturu = :evrakturu"),
                       {{QStringLiteral("evrakkayitno"), static_cast<double>(document.evrakkayitno)},
                        {QStringLiteral("sirketkodu"), shell::sqlValue(document.sirketkodu)},
                        {QStringLiteral("evrakturu"), document.evrakturu}});
}

}  // namespace nor::stock
