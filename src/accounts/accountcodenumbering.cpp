/*
 * Works out code proposals for new cards from the running key, from card counts and from the
 * window's parameters. It only reads: nothing is reserved or written, so two callers can be given
 * the same proposal. Each count is taken afresh within the caller's transaction and limited to the
 * context's company.
 */
#include "accountcodenumbering.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::accounts {

const QString AccountCodeNumbering::kBadStartNumber =
    QStringLiteral("Ekran Parametresi \"16-Cari Kod Başlangıc Sayısı\" Bir Tam Sayı Olmalı");

// Only references are kept, so the database, transaction and context must outlive this object.
AccountCodeNumbering::AccountCodeNumbering(Database& db, Transaction& tr, const CardContext& ctx)
    : m_db(db), m_tr(tr), m_ctx(ctx)
{}

qint64 AccountCodeNumbering::companyCardCount()
{
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from firmalar where sirketkodu = :s"),
                         {{QStringLiteral("s"), shell::sqlValue(m_ctx.company())}})
        .toLongLong();
}

// Later rules overwrite earlier ones. With key 57, the box ticked, both parameters "E", 12 company
// cards, 12 listed cards and start number 100, the code becomes "57", then "13", and finally
// "113".
std::optional<QString> AccountCodeNumbering::propose(qint64 firmaKodu, bool autoCodeTicked, int listCount)
{
    using P = AccountCardParameters;
    const std::optional<int> start = m_ctx.params.codeStartNumber();
    const bool byStart = m_ctx.params.value(P::kCodeStart) != QLatin1String("0");
    if (byStart && !start) return std::nullopt;

    QString code;
    if (autoCodeTicked) code = QString::number(firmaKodu);
    const bool autoCode = m_ctx.params.isE(P::kAutoCode);
    const bool fromCount = m_ctx.params.isE(P::kCodeFromCount);
    if (autoCode && fromCount) code = QString::number(companyCardCount() + 1);
    if (autoCode && !fromCount) code = QString::number(firmaKodu);
    // Widening to 64 bits before adding keeps a large start number from overflowing int.
    if (byStart) code = QString::number(static_cast<qint64>(listCount) + *start + 1);
    return code;
}

QString AccountCodeNumbering::nextCode(const QString& typed)
{
    // Emptiness is judged on the value as the database would receive it, but the result is built
    // on the text as typed.
    if (shell::sqlValue(typed).toString().isEmpty()) return {};
    const qint64 count =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*) from firmalar where carikod like :p escape '\\' and "
                                     "sirketkodu = :s"),
                      {{QStringLiteral("p"), shell::likePattern(typed, shell::Match::Contains)},
                       {QStringLiteral("s"), shell::sqlValue(m_ctx.company())}})
            .toLongLong();
    return typed + QString::number(count + 1);
}

QString AccountCodeNumbering::lastCode()
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select first 1 carikod from firmalar where sirketkodu = :s "
                                        "order by firma_kodu desc"),
                         {{QStringLiteral("s"), shell::sqlValue(m_ctx.company())}})
        .toString();
}

QString AccountCodeNumbering::lastCodeText()
{
    return QStringLiteral("Son Kod:") + lastCode();
}

}  // namespace nor::accounts
