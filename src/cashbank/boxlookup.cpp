/*
 * Finds the cash box a document's money belongs to, within one company. resolve() tries the
 * sources in order: the box the caller named, then the box of the document's earliest cash row,
 * then the company's box if it has just one. Whichever way is taken, the answer is read from the
 * box definitions in kasalar, so a box that is not defined there is never returned.
 */
#include "boxlookup.h"

#include "database.h"
#include "query.h"
#include "storedtext.h"
#include "transaction.h"

namespace nor::cashbank {
namespace {

// Reads by position, so every select passed here must list code, name and currency in that order.
// It moves the query on by one row, which only() counts on.
std::optional<BookBox> firstBox(Query& q)
{
    if (!q.next()) return std::nullopt;
    return BookBox{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

}  // namespace

const QString BoxLookup::kChooseBox =
    QStringLiteral("Nakit Tutarın Gireceği Kasayı Seçiniz. Tanımlı Bir Kasa Bulunamadı.");

QString BoxLookup::missingBox(const QString& name)
{
    return QStringLiteral("%1 Adlı Kasa Tanımlı Değil. Lütfen Tanımlı Bir Kasa Seçiniz.").arg(name.trimmed());
}

BoxLookup::BoxLookup(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(storedText(company).toString())
{}

// The code decides whenever there is one: the name is then ignored, even if no box has that code.
// If several boxes match, the one with the lowest kayitno is taken.
std::optional<BookBox> BoxLookup::find(const QString& kasakodu, const QString& kasaadi)
{
    const QVariant code = storedText(kasakodu);
    const QVariant name = storedText(kasaadi);
    if (code.isNull() && name.isNull()) return std::nullopt;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 kasakodu, kasaadi, parabirimi from kasalar where sirketkodu = :s and ") +
              (code.isNull() ? QStringLiteral("kasaadi = :v") : QStringLiteral("kasakodu = :v")) +
              QStringLiteral(" order by kayitno"));
    q.bind(QStringLiteral("s"), m_company);
    q.bind(QStringLiteral("v"), code.isNull() ? name : code);
    q.execute();
    return firstBox(q);
}

// Fetching two rows is enough to tell a single box from several. With none or with more than one
// the choice is not clear, and nothing is returned.
std::optional<BookBox> BoxLookup::only()
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select first 2 kasakodu, kasaadi, parabirimi from kasalar where sirketkodu = :s "
                       "order by kayitno"));
    q.bind(QStringLiteral("s"), m_company);
    q.execute();
    const std::optional<BookBox> first = firstBox(q);
    if (!first || q.next()) return std::nullopt;
    return first;
}

std::optional<BookBox> BoxLookup::ofDocument(const QString& documentKind, qint64 documentKey)
{
    // Key 0 counts as no document, so the cash book is not queried.
    if (documentKey == 0) return std::nullopt;
    // A document has a few cash rows: they are read through the (company, document key) index and the
    // first is picked here. "first 1 ... order by kayitno" would let the engine walk the company's whole
    // cash book in key order looking for them, which a document without a cash row pays in full.
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select kayitno, kasakodu, kasaadi from kasa where sirketkodu = :s and evrakturu = :t and "
                       "evrakkayitno = :k"));
    q.bind(QStringLiteral("s"), m_company);
    q.bind(QStringLiteral("t"), storedText(documentKind));
    q.bind(QStringLiteral("k"), documentKey);
    q.execute();
    std::optional<qint64> first;
    QString code, name;
    while (q.next()) {
        const qint64 key = q.value(0).toLongLong();
        // Keeps the smallest key whatever order the rows arrive in: for 42, 17, 30 it takes 42,
        // then 17, and skips 30. Code and name change together with the key, so they come from the
        // same row.
        if (first && *first <= key) continue;
        first = key;
        code = q.value(1).toString();
        name = q.value(2).toString();
    }
    if (!first) return std::nullopt;
    // The cash row supplies only code and name; the definition adds the currency. A box since
    // removed from kasalar gives nothing, and resolve() then goes on to only().
    return find(code, name);
}

// A named box that is not found ends the search with missing set, instead of silently falling back
// to a different box. An empty result with missing false means that no box was named and none
// could be inferred. The pointer may be null.
std::optional<BookBox> BoxLookup::resolve(const BookBox& wanted, const QString& documentKind, qint64 documentKey,
                                          bool* missing)
{
    if (missing) *missing = false;
    if (!wanted.kasakodu.trimmed().isEmpty() || !wanted.kasaadi.trimmed().isEmpty()) {
        const std::optional<BookBox> box = find(wanted.kasakodu, wanted.kasaadi);
        if (!box && missing) *missing = true;
        return box;
    }
    if (const auto box = ofDocument(documentKind, documentKey)) return box;
    return only();
}

}  // namespace nor::cashbank
