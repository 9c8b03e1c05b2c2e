/*
 * Keeps a document's note in aciklamalar through bound statements run on the caller's transaction;
 * nothing here commits. The document key, kind and marker are fixed at construction: find and
 * remove select by all three, and insert writes them into the new row. update goes by kayitno
 * alone, so its caller passes the key that find or insert returned.
 */
#include "documentnoterow.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

#include <utility>

namespace nor::shell {

// Both references are kept, so the database and the transaction must outlive this object.
DocumentNoteRow::DocumentNoteRow(Database& db, Transaction& tr, qint64 evrakkayitno, QString evrakturu, QString marker)
    : m_db(db), m_tr(tr), m_key(evrakkayitno), m_kind(std::move(evrakturu)), m_marker(std::move(marker))
{}

std::optional<DocumentNoteRow::Row> DocumentNoteRow::find()
{
    Query q(m_db, m_tr);
    // The ordering makes the pick stable when several rows match: of keys 12 and 15, 12 is
    // returned.
    q.prepare(
        QStringLiteral("select first 1 kayitno, aciklama1, aciklama2 from aciklamalar where evrakkayitno = :k and "
                       "evrakturu = :t and kullanici = :m order by kayitno"));
    q.bind(QStringLiteral("k"), static_cast<double>(m_key));
    q.bind(QStringLiteral("t"), m_kind);
    q.bind(QStringLiteral("m"), m_marker);
    q.execute();
    if (!q.next()) return std::nullopt;
    // A NULL text comes back as an empty string, so the caller cannot tell the two apart.
    return Row{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

qint64 DocumentNoteRow::insert(const QString& aciklama1, const std::optional<QString>& aciklama2,
                               const QVariant& tarih1)
{
    // The key is drawn before the insert, so it can be returned without reading the row back.
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCACIKLAMALAR"));
    QVariantHash values{{QStringLiteral("n"), key},    {QStringLiteral("k"), static_cast<double>(m_key)},
                        {QStringLiteral("t"), m_kind}, {QStringLiteral("a1"), aciklama1},
                        {QStringLiteral("d"), tarih1}, {QStringLiteral("m"), m_marker}};
    // An empty text that is given is still written; only a missing one drops the column from the
    // statement.
    if (aciklama2) {
        values.insert(QStringLiteral("a2"), *aciklama2);
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into aciklamalar (kayitno, evrakkayitno, evrakturu, aciklama1, aciklama2, "
                                   "tarih1, kullanici) values (:n, :k, :t, :a1, :a2, :d, :m)"),
                    values);
    } else {
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into aciklamalar (kayitno, evrakkayitno, evrakturu, aciklama1, tarih1, "
                                   "kullanici) values (:n, :k, :t, :a1, :d, :m)"),
                    values);
    }
    return key;
}

void DocumentNoteRow::update(qint64 kayitno, const QString& aciklama1, const std::optional<QString>& aciklama2,
                             const std::optional<QVariant>& tarih1)
{
    // Fixed column names; every value is bound.
    QStringList assignments{QStringLiteral("aciklama1 = :a1")};
    QVariantHash values{{QStringLiteral("a1"), aciklama1}, {QStringLiteral("n"), kayitno}};
    if (aciklama2) {
        assignments << QStringLiteral("aciklama2 = :a2");
        values.insert(QStringLiteral("a2"), *aciklama2);
    }
    // A null QVariant that is given is still assigned, while no value leaves the stored date
    // alone.
    if (tarih1) {
        assignments << QStringLiteral("tarih1 = :d");
        values.insert(QStringLiteral("d"), *tarih1);
    }
    // With a date but no second text this runs "set aciklama1 = :a1, tarih1 = :d where kayitno =
    // :n".
    Query::exec(m_db, m_tr,
                QStringLiteral("update aciklamalar set ") + assignments.join(QStringLiteral(", ")) +
                    QStringLiteral(" where kayitno = :n"),
                values);
}

qint64 DocumentNoteRow::remove()
{
    // Unlike find, this takes every matching row: with keys 12 and 15, both go.
    return Query::exec(
        m_db, m_tr,
        QStringLiteral("delete from aciklamalar where evrakkayitno = :k and evrakturu = :t and kullanici = :m"),
        {{QStringLiteral("k"), static_cast<double>(m_key)},
         {QStringLiteral("t"), m_kind},
         {QStringLiteral("m"), m_marker}});
}

}  // namespace nor::shell
