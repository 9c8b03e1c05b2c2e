/*
 * Stores the credit cards kept for an account in KREDIKARTLARI and hands out a masked listing of
 * them. Card numbers are reduced to their digits before they are written, while the listing
 * statement masks the number inside the SQL, so a full number isn't among the listed columns.
 * Adding, changing and deleting each run in their own unit of work, committed only after the
 * statement has executed. Listing, changing and deleting filter on both account code and company,
 * so a row key alone doesn't reach another account's card.
 */
#include "creditcards.h"

#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

namespace nor::cashbank {

const QString CreditCards::kWarning = QStringLiteral(
    "Kredi Kartı Bilgilerinin Saklanması-Depolanmasını Firmamız Önermemektedir. HerTürlü Yasal Sorumluluk "
    "Kullanıcıya Aittir.");
const QString CreditCards::kNumberRequired = QStringLiteral("Kart No Boş Olamaz");

CreditCards::CreditCards(Database& db, Transaction& tr, QString company, QString user)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_user(std::move(user))
{}

// Keeps the digits in their order and drops spaces, dashes and letters: "1234-5678 90" gives
// "1234567890". Text without a digit gives an empty string, which masked() and change() treat as
// no number.
QString CreditCards::digits(const QString& typed)
{
    QString out;
    for (const QChar c : typed)
        if (c.isDigit()) out += c;
    return out;
}

// The prefix has the same form as the one in list(), so both show a card alike: "1111 2222 3333
// 4444" becomes "**** **** **** 4444".
QString CreditCards::masked(const QString& number)
{
    const QString d = digits(number);
    if (d.isEmpty()) return {};
    return QStringLiteral("**** **** **** ") + d.right(4);
}

columns::ListStatement CreditCards::list(const QString& carikod) const
{
    // The number leaves the database masked: the full number is never shown.
    return {QStringLiteral("select KAYITNO, BANKASI, '**** **** **** ' || right(trim(KARTNO), 4) KARTNO, "
                           "SONKULANMATARIHI, KARTTIPI, CARIUNVAN, OZELIK, KAYITTARIHI from KREDIKARTLARI "
                           "where CARIKODU = :carikodu and SIRKETKODU = :sirketkodu order by KAYITNO"),
            {{QStringLiteral("carikodu"), shell::sqlValue(carikod)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(m_company)}}};
}

qint64 CreditCards::add(const QString& carikod, const QString& cariunvan, const CreditCard& card)
{
    UnitOfWork unit(m_tr);
    // The key is drawn before the insert so that it can be both bound and returned. Generator
    // values aren't rolled back, so a failed insert leaves a gap in the keys.
    const qint64 key =
        Query::scalar(m_db, m_tr, QStringLiteral("select gen_id(AUTOINCKARTLAR, 1) from RDB$DATABASE")).toLongLong();
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "insert into KREDIKARTLARI (KAYITNO, SIRKETKODU, CARIKODU, CARIUNVAN, BANKASI, KARTNO, SONKULANMATARIHI, "
        "KARTTIPI, OZELIK, KAYITTARIHI, KULLANICI, KILIT) values (:k, :s, :c, :u, :b, :n, :t, :tip, :o, :d, "
        ":kul, 'H')"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    // Texts are cut to a fixed length here and below; the excess is dropped without an error.
    q.bind(QStringLiteral("u"), shell::sqlValue(cariunvan.left(70)));
    q.bind(QStringLiteral("b"), shell::sqlValue(card.bankasi.left(40)));
    q.bind(QStringLiteral("n"), shell::sqlValue(digits(card.kartno).left(25)));
    q.bind(QStringLiteral("t"), shell::sqlValue(card.sonKullanma.left(5)));
    q.bind(QStringLiteral("tip"), shell::sqlValue(card.kartTipi.left(10)));
    q.bind(QStringLiteral("o"), shell::sqlValue(card.ozellik.left(10)));
    q.bind(QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    q.bind(QStringLiteral("kul"), shell::sqlValue(m_user.left(10)));
    q.execute();
    unit.commit();
    return key;
}

// An empty number keeps the stored one. Pass either that or the whole number: masked text still
// holds four digits, which would replace the stored number.
bool CreditCards::change(const QString& carikod, qint64 kayitno, const CreditCard& card)
{
    UnitOfWork unit(m_tr);
    const QString number = digits(card.kartno);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("update KREDIKARTLARI set BANKASI = :b, SONKULANMATARIHI = :t, KARTTIPI = :tip, "
                             "OZELIK = :o%1 where KAYITNO = :k and CARIKODU = :c and SIRKETKODU = :s")
                  .arg(number.isEmpty() ? QString() : QStringLiteral(", KARTNO = :n")));
    q.bind(QStringLiteral("b"), shell::sqlValue(card.bankasi.left(40)));
    q.bind(QStringLiteral("t"), shell::sqlValue(card.sonKullanma.left(5)));
    q.bind(QStringLiteral("tip"), shell::sqlValue(card.kartTipi.left(10)));
    q.bind(QStringLiteral("o"), shell::sqlValue(card.ozellik.left(10)));
    // Bound only when the statement was built with the :n placeholder, so this condition must
    // match the one above.
    if (!number.isEmpty()) q.bind(QStringLiteral("n"), number.left(25));
    q.bind(QStringLiteral("k"), kayitno);
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.execute();
    // False when no row matches key, account and company together; the unit of work is committed
    // either way.
    const bool changed = q.rowsAffected() > 0;
    unit.commit();
    return changed;
}

bool CreditCards::remove(const QString& carikod, qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("delete from KREDIKARTLARI where KAYITNO = :k and CARIKODU = :c and SIRKETKODU = :s"));
    q.bind(QStringLiteral("k"), kayitno);
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.execute();
    const bool removed = q.rowsAffected() > 0;
    unit.commit();
    return removed;
}

}  // namespace nor::cashbank
