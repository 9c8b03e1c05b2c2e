#include "cashboxes.h"

#include "cashbankwords.h"
#include "database.h"
#include "moneycards.h"
#include "moneyparameters.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::cashbank {

const QString CashBoxes::kChooseBox =
    QStringLiteral("Nakit Tutarın Gireceği Kasayı Seçiniz. Tanımlı Bir Kasa Bulunamadı.");
const QString CashBoxes::kNoBoxChosen =
    QStringLiteral("Kasa Seçilmedi. Nakit Tutar İçin Bir Kasa Seçiniz; İşlem Yapılmadı.");

QString CashBoxes::missingBox(const QString& name)
{
    return QStringLiteral("%1 Adlı Kasa Tanımlı Değil. Lütfen Tanımlı Bir Kasa Seçiniz.").arg(name.trimmed());
}

CashBoxes::CashBoxes(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString())
{}

namespace {

std::optional<BoxChoice> firstBox(Query& q)
{
    if (!q.next()) return std::nullopt;
    return BoxChoice{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

}  // namespace

std::optional<BoxChoice> CashBoxes::find(const BoxChoice& wanted)
{
    const QVariant code = shell::sqlValue(wanted.kasakodu);
    const QVariant name = shell::sqlValue(wanted.kasaadi);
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

bool CashBoxes::any()
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select first 1 kayitno from kasalar where sirketkodu = :s"));
    q.bind(QStringLiteral("s"), m_company);
    q.execute();
    return q.next();
}

bool CashBoxes::holds(const QString& kasakodu, const QString& kasaadi)
{
    if (find({kasakodu, kasaadi, {}})) return true;
    return !kasakodu.trimmed().isEmpty() && !kasaadi.trimmed().isEmpty() && find({{}, kasaadi, {}});
}

QList<SaveProblem> CashBoxes::rowProblems(const CashBookRow& row, bool exchange)
{
    QList<SaveProblem> out;
    if (!row.kasaadi.trimmed().isEmpty() && !holds(row.kasakodu, row.kasaadi))
        out.append({missingBox(row.kasaadi), QStringLiteral("KASAADI")});
    if (exchange && !row.parabirimi2.trimmed().isEmpty()) {
        const QString target = words::kBoxTl + row.parabirimi2.trimmed();
        if (!find({{}, target, {}})) out.append({missingBox(target), QStringLiteral("PARABIRIMI2")});
    }
    return out;
}

std::optional<BoxChoice> CashBoxes::defaultBox()
{
    const MoneyParameters cash = MoneyParameters::load(m_db, m_tr, MoneyParameters::Window::Cash);
    if (const auto box = find({cash.boxCode(), cash.boxName(), {}})) return box;
    // Without a box of the window's, a company with one box has no choice to make.
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select first 2 kasakodu, kasaadi, parabirimi from kasalar where sirketkodu = :s "
                       "order by kayitno"));
    q.bind(QStringLiteral("s"), m_company);
    q.execute();
    const std::optional<BoxChoice> only = firstBox(q);
    if (!only || q.next()) return std::nullopt;
    return only;
}

std::optional<BoxChoice> CashBoxes::ofDocument(const QString& documentKind, qint64 documentKey)
{
    if (documentKey == 0) return std::nullopt;
    // A document has a few cash rows: they are read through the (company, document key) index and the
    // first is picked here. "first 1 ... order by kayitno" would let the engine walk the company's whole
    // cash book in key order looking for them, which a document without a cash row pays in full.
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select kayitno, kasakodu, kasaadi from kasa where sirketkodu = :s and evrakturu = :t and "
                       "evrakkayitno = :k"));
    q.bind(QStringLiteral("s"), m_company);
    q.bind(QStringLiteral("t"), shell::sqlValue(documentKind));
    q.bind(QStringLiteral("k"), documentKey);
    q.execute();
    std::optional<qint64> first;
    QString code, name;
    while (q.next()) {
        const qint64 key = q.value(0).toLongLong();
        if (first && *first <= key) continue;
        first = key;
        code = q.value(1).toString();
        name = q.value(2).toString();
    }
    if (!first) return std::nullopt;
    return find({code, name, {}});
}

std::optional<BoxChoice> CashBoxes::shown(const QString& documentKind, qint64 documentKey)
{
    if (const auto box = ofDocument(documentKind, documentKey)) return box;
    return defaultBox();
}

BoxChoice CashBoxes::resolve(const BoxChoice& wanted, const QString& documentKind, qint64 documentKey)
{
    if (!wanted.kasakodu.trimmed().isEmpty() || !wanted.kasaadi.trimmed().isEmpty()) {
        if (const auto box = find(wanted)) return *box;
        throw MoneyRefusal({{missingBox(wanted.kasaadi.trimmed().isEmpty() ? wanted.kasakodu : wanted.kasaadi),
                             QStringLiteral("KASAADI")}});
    }
    if (const auto box = ofDocument(documentKind, documentKey)) return *box;
    if (const auto box = defaultBox()) return *box;
    throw MoneyRefusal({{kChooseBox, QStringLiteral("KASAADI")}});
}

}  // namespace nor::cashbank
