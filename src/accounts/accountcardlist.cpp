/*
 * Builds the SQL and parameters for the account card window's lists and decides which marks, pages
 * and captions it shows. The select methods run nothing themselves; they return a statement whose
 * filters follow the user's rights and the window's parameters. The quick search edits the text
 * produced by the list select, so the two must keep the same shape. Locking the cards is the one
 * operation that executes here, in its own unit of work.
 */
#include "accountcardlist.h"

#include "accountcardtools.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

#include <QDateTime>

namespace nor::accounts {
namespace {

// The KAYITTURU text that marks a staff card, compared exactly both in the SQL filters and in
// mayViewMovements().
const QString kStaff = QStringLiteral("PERSONEL");

}  // namespace

const QString AccountCardList::kPasswordSetField = QStringLiteral("SIFRE_VAR");

QString AccountCardList::selectColumns()
{
    QStringList names;
    // The names come from the card's table definition, so a column added there joins the selects
    // without a change here.
    for (const columns::TableColumn& c : accountCards().columns())
        if (c.name != col::kSifre) names << c.name;
    // A null and an empty password both give 0, so a reader learns whether one is kept but not its
    // text.
    names << QStringLiteral("iif(coalesce(sifre, '') = '', 0, 1) as ") + kPasswordSetField;
    return names.join(QStringLiteral(", "));
}

ListStatement AccountCardList::cards(const CardContext& ctx)
{
    ListStatement s;
    // The where clause is there from the start, so each optional filter can simply append " and
    // ...".
    s.sql =
        QStringLiteral("select ") + selectColumns() + QStringLiteral(" from firmalar where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(ctx.company()));
    if (ctx.has(shell::Right::KENDIKAYDINIGOR)) {
        s.sql += QStringLiteral(" and kullanici = :kullanici");
        s.params.insert(QStringLiteral("kullanici"), shell::sqlValue(ctx.login.kullanici));
    }
    if (ctx.params.isE(AccountCardParameters::kTodayOnly)) {
        // The day's cards, whatever time of day a date may carry.
        s.sql += QStringLiteral(" and kayit_tarihi >= :bugun and kayit_tarihi < :yarin");
        // Half-open range: for 10 May it takes 10 May 00:00 up to, but not including, 11 May
        // 00:00.
        s.params.insert(QStringLiteral("bugun"), QDateTime(ctx.today, QTime(0, 0)));
        s.params.insert(QStringLiteral("yarin"), QDateTime(ctx.today.addDays(1), QTime(0, 0)));
    }
    if (ctx.params.isE(AccountCardParameters::kHideStaff)) {
        s.sql += QStringLiteral(" and kayitturu <> :personel");
        s.params.insert(QStringLiteral("personel"), kStaff);
    }
    // Must stay the last part, since quickSearch() looks for it. A column name cannot be a bound
    // parameter, so it is joined as text; orderBy() returns just a card column or firma_kodu.
    s.sql += QStringLiteral(" order by ") + ctx.params.orderBy();
    return s;
}

ListStatement AccountCardList::quickSearch(const CardContext& ctx, const QString& typed)
{
    ListStatement s = cards(ctx);
    if (typed.isEmpty()) return s;
    // The typed text is a prefix, never a pattern: "starting with" takes it as it is.
    s.sql.replace(0, QStringLiteral("select ").size(), QStringLiteral("select first 100 "));
    // The new condition has to stand before the sorting, hence the search from the end for the
    // final " order by ".
    const qsizetype order = s.sql.lastIndexOf(QStringLiteral(" order by "));
    s.sql.insert(order, QStringLiteral(" and firma_adi starting with :ara"));
    s.params.insert(QStringLiteral("ara"), shell::sqlValue(AccountCardTools::upperTurkish(typed)));
    return s;
}

// Takes no CardContext, so none of the list's filters narrow it: staff cards and other users'
// cards are locked too.
int AccountCardList::lockAll(Database& db, Transaction& tr, const QString& company)
{
    UnitOfWork work(tr);
    Query q(db, tr);
    // In SQL a null is not "different from 'E'", so unset locks need their own test. Skipping
    // locked cards also makes the count mean newly locked ones: 10 cards with 4 already locked
    // give 6.
    q.prepare(
        QStringLiteral("update firmalar set kilit = 'E' where sirketkodu = :s and (kilit is null or kilit <> 'E')"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    const int locked = q.rowsAffected();
    work.commit();
    return locked;
}

AccountCardList::Mark AccountCardList::durumMark(const QString& durum, const QString& currentDurum)
{
    // The current card only switches the marks on or off; the colour of the row comes from its own
    // side. "B" gives Debtor when the current card has "A", and None when that card's side is
    // blank.
    if (currentDurum.trimmed().isEmpty()) return Mark::None;
    const QString side = durum.trimmed();
    if (side == QLatin1String("B")) return Mark::Debtor;
    if (side == QLatin1String("A")) return Mark::Creditor;
    if (side == QLatin1String("S")) return Mark::Settled;
    return Mark::None;
}

AccountCardList::Mark AccountCardList::unpaidMark(double odenmemisEvrakTutari)
{
    return odenmemisEvrakTutari > 0 ? Mark::Unpaid : Mark::None;
}

// Of the list's optional filters only the staff one applies, so a card entered on an earlier day
// is still found when the list is limited to today.
ListStatement AccountCardList::card(const CardContext& ctx, qint64 firmaKodu)
{
    ListStatement s;
    s.sql = QStringLiteral("select ") + selectColumns() +
            QStringLiteral(" from firmalar where sirketkodu = :sirketkodu and firma_kodu = :firma_kodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(ctx.company()));
    s.params.insert(QStringLiteral("firma_kodu"), firmaKodu);
    if (ctx.params.isE(AccountCardParameters::kHideStaff)) {
        s.sql += QStringLiteral(" and kayitturu <> :personel");
        s.params.insert(QStringLiteral("personel"), kStaff);
    }
    s.sql += QStringLiteral(" order by ") + ctx.params.orderBy();
    return s;
}

ListStatement AccountCardList::movements(const CardContext& ctx, const QString& carikod)
{
    ListStatement s;
    // The company first: so the engine walks the (company, account, date,
    // key) index alone, not first collecting every row of the account.
    s.sql = QStringLiteral(
        "select * from cari_hareket where sirketkodu = :sirketkodu and carikod = :carikod "
        "order by islemtarihi, kayitno");
    s.params.insert(QStringLiteral("carikod"), shell::sqlValue(carikod));
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(ctx.company()));
    return s;
}

ListStatement AccountCardList::priceList(const CardContext& ctx, const QString& carikod)
{
    ListStatement s;
    s.sql = QStringLiteral(
        "select * from caribazlisartlar where carikod = :carikod and sirketkodu = :sirketkodu order by kayitno");
    s.params.insert(QStringLiteral("carikod"), shell::sqlValue(carikod));
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(ctx.company()));
    return s;
}

bool AccountCardList::mayViewPriceList(const CardContext& ctx)
{
    return ctx.has(shell::Right::OZELYETKI1) && ctx.has(shell::Right::OZELYETKI2);
}

bool AccountCardList::mayViewMovements(const CardContext& ctx, const QString& kayitturu)
{
    // OZELYETKI1 is needed in every case. With that right alone, a "PERSONEL" card gives false and
    // a card of another kind gives true.
    if (!ctx.has(shell::Right::OZELYETKI1)) return false;
    return kayitturu != kStaff || ctx.has(shell::Right::OZELYETKI2);
}

QString AccountCardList::caption(const QString& company)
{
    return QStringLiteral("CARI HESAPLAR              N O R E L S A             ŞİRKET : ") + company;
}

QString AccountCardList::caption(const QString& company, const QString& title)
{
    return QStringLiteral("CARI HESAPLAR              N O R E L S A            ŞİRKET : ") + company +
           QStringLiteral("         CARI UNVAN : ") + title;
}

}  // namespace nor::accounts
