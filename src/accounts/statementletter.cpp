/*
 * Fills Word templates with an account's balance and, on request, with a month's sales and
 * purchase invoice totals. The whole run is in write: it checks the typed threshold, looks for the
 * template, words the balance, gathers invoice figures through baBsFigures, then replaces the
 * placeholders and saves a copy named after the account. The template must exist by then;
 * writeDefaultTemplates can create both kinds. The static helpers work out names, paths and texts
 * without the database, while write and baBsFigures read through the transaction given to the
 * constructor.
 */
#include "statementletter.h"

#include "accountbalance.h"
#include "amountformat.h"
#include "amountinwords.h"
#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "docxtemplate.h"
#include "ledgervocabulary.h"
#include "moneycolumns.h"
#include "query.h"
#include "sqltext.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace nor::accounts {

const QString ReconciliationLetter::kThresholdMissing = QStringLiteral("Öncelikle Tutar Giriniz.");

namespace {

// Shared by the template path and the copy path, so letters are saved beside their templates.
const QString kFolder = QStringLiteral("YEDEK");

}  // namespace

ReconciliationLetter::ReconciliationLetter(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString ReconciliationLetter::templateFile(bool baBs)
{
    return kFolder + (baBs ? QStringLiteral("/mektupbabs.docx") : QStringLiteral("/mektup.docx"));
}

QString ReconciliationLetter::templatePath(const QString& programFolder, bool baBs)
{
    return QDir(programFolder).filePath(templateFile(baBs));
}

void ReconciliationLetter::writeDefaultTemplates(const QString& programFolder)
{
    // The TXT_ names must match those in write letter for letter, since it replaces exactly these
    // texts.
    const QStringList opening{
        QStringLiteral("MUTABAKAT MEKTUBU"),
        QStringLiteral("Tarih: TXT_TARIH"),
        QStringLiteral("Sayın TXT_FIRMA,"),
        QStringLiteral("Kayıtlarımıza göre TXT_TARIH tarihi itibarıyla cari hesabınızın bakiyesi TXT_BAKIYE "
                       "(TXT_TUTARYAZISI) TXT_DURUM olarak görünmektedir."),
    };
    const QStringList closing{
        QStringLiteral("Bu bakiyenin kayıtlarınıza uygun olup olmadığını bildirmenizi, uygun değilse hesap "
                       "ekstrenizi göndermenizi rica ederiz."),
        QStringLiteral("Saygılarımızla,"),
        QString(),
        QStringLiteral("Mutabıkız  /  Mutabık Değiliz"),
        QStringLiteral("Kaşe - İmza"),
    };
    const QStringList baBs{
        QStringLiteral("Bu ayın Form BA ve Form BS bildirimlerine giren faturalarımız:"),
        QStringLiteral("Form BS (size yaptığımız satışlar): TXT_BSADET adet, tutar TXT_BSTUTAR, KDV TXT_BSKDV"),
        QStringLiteral("Form BA (sizden yaptığımız alışlar): TXT_BAADET adet, tutar TXT_BATUTAR, KDV TXT_BAKDV"),
    };
    // Both letters share opening and closing; the second puts the invoice paragraphs between them.
    DocxTemplate::writeNew(templatePath(programFolder, false), opening + closing);
    DocxTemplate::writeNew(templatePath(programFolder, true), opening + baBs + closing);
}

// Works in stages: forbidden and control characters become "_", runs of dots shrink to one, then
// dots and blanks are cut from both ends. "A/B..C." becomes "A_B..C.", then "A_B.C.", then
// "A_B.C".
QString ReconciliationLetter::safeFileName(const QString& accountTitle)
{
    QString name;
    for (QChar c : accountTitle) {
        static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
        if (c.unicode() < 0x20 || forbidden.contains(c))
            name += QLatin1Char('_');
        else
            name += c;
    }
    while (name.contains(QLatin1String(".."))) name.replace(QLatin1String(".."), QLatin1String("."));
    // Leading dots would hide the file; trailing dots and blanks are dropped by some systems.
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace())) name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace())) name.chop(1);
    // A title such as "..." shrinks to a single dot, loses that too and ends up here as "mektup".
    return name.isEmpty() ? QStringLiteral("mektup") : name;
}

QString ReconciliationLetter::copyPath(const QString& programFolder, const QString& accountTitle)
{
    // Cleaned like the full path below, so that the comparison of the two folders is between like
    // forms.
    const QString folder = QDir::cleanPath(QDir(programFolder).filePath(kFolder));
    const QString path =
        QDir::cleanPath(folder + QLatin1Char('/') + safeFileName(accountTitle) + QStringLiteral(".docx"));
    // Whatever the title held, the copy stays in the letters' folder.
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return QDir(folder).filePath(QStringLiteral("mektup.docx"));
    return path;
}

QString ReconciliationLetter::balanceWords(double balance, const QString& currencyShown)
{
    // An empty currency and the six dots both mean that none is chosen, and count as lira.
    const QString currency =
        currencyShown.isEmpty() || currencyShown == QLatin1String("......") ? currency::kTl : currencyShown;
    // The sign is dropped because the letter names the side separately, in TXT_DURUM or beside
    // each amount.
    return shell::AmountInWords::tutariyaziyadonustur(std::fabs(balance), shell::AmountInWords::Shape::Document,
                                                      currency);
}

QString ReconciliationLetter::balanceText(double balance)
{
    return displayformat::formatAmount(std::fabs(balance));
}

QString ReconciliationLetter::missingTemplateMessage(const QString& path)
{
    return QStringLiteral("Orjinal Dosya Bulunamadı.Öncelikle Oluşturunuz.[ ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" ]");
}

QString ReconciliationLetter::createdMessage(const QString& path)
{
    return QStringLiteral("Bilgisayarınızdaki yolu (konumu) ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" olan word dosyası oluşturuldu ve gerekli değişiklikler yapıldı.");
}

BaBsFigures ReconciliationLetter::baBsFigures(const AccountRef& account, const QString& faturaturu, int month,
                                              double threshold)
{
    // One figure over all of the account's invoices, whatever title they were
    // written with. The figures are lira: each invoice counts at its TL value
    // at its own rate, never its bare amount beside another currency's.
    Query q(m_db, m_tr);
    // The values are read by position below, 0 goods, 1 VAT, 2 currency, 3 dollar rate, 4 euro
    // rate, so the select order must stay in step.
    q.prepare(
        QStringLiteral("select malzemetutari, kdvtutari, dovizparabirimi, usdkuru, eurokuru "
                       "from fatura where sirketkodu = :s and carikod = :c and faturadurumu = :d and "
                       "faturaturu = :t and extract(month from faturatarihi) = :ay"));
    q.bind(QStringLiteral("s"), shell::sqlValue(account.company));
    q.bind(QStringLiteral("c"), shell::sqlValue(account.code));
    q.bind(QStringLiteral("d"), QStringLiteral("ESKİ FATURA"));
    q.bind(QStringLiteral("t"), faturaturu);
    q.bind(QStringLiteral("ay"), month);
    q.execute();
    int count = 0;
    MoneySum goods, vat;
    while (q.next()) {
        const QString currency = MoneyColumns::currencyOf(q.value(2));
        // Only dollar and euro invoices have a rate column here; lira and any other currency go on
        // with an empty rate.
        const QVariant rate = currency == currency::kUsd    ? q.value(3)
                              : currency == currency::kEuro ? q.value(4)
                                                            : QVariant();
        // Only the goods amount is weighed against the threshold: with 5000 as threshold, a lira
        // invoice of 4900 goods and 980 VAT is left out, and one of exactly 5000 goods is counted.
        const Money g = invoiceMoney(q.value(0), currency, rate);
        // An invoice without its rate has no TL value to weigh: it is counted,
        // and its amount stands beside the figure rather than vanishing.
        if (const auto tl = g.inTl(); tl && toKurus(*tl) < toKurus(threshold)) continue;
        ++count;
        goods.add(g);
        // The VAT uses the same currency and rate as the goods, and is added only for invoices
        // that were counted.
        vat.add(invoiceMoney(q.value(1), currency, rate));
    }
    BaBsFigures f;
    // With no invoice the three texts stay empty, so the letter shows blanks and not zeros.
    if (count > 0) {
        f.adet = QString::number(count);
        f.tutar = goods.tlFigure().text(QStringLiteral("#,##0.00"));
        f.kdv = vat.tlFigure().text(QStringLiteral("#,##0.00"));
    }
    return f;
}

Money ReconciliationLetter::invoiceMoney(const QVariant& amount, const QString& currency, const QVariant& rate)
{
    // Empty, 0 and the login's stand-in 1 are no rate: such an invoice has no
    // TL value. With one, its TL value is its amount at that rate (Money::inTl).
    const bool given = !rate.isNull() && shell::DayRate::isGiven(rate.toDouble());
    // Each amount is rounded before it is summed, and a rate that does not count as given is
    // passed on as empty.
    return Money::of(roundMoney(amount.toDouble()), currency, given ? rate : QVariant());
}

QString ReconciliationLetter::write(const LetterRequest& request, const std::optional<BaBsRequest>& baBs)
{
    double threshold = 0.0;
    // The threshold is checked first, so a blank or unreadable entry ends the call before any file
    // or database access.
    if (baBs) {
        bool ok = false;
        threshold = displayformat::parseNumber(baBs->threshold.trimmed(), &ok);
        if (baBs->threshold.trimmed().isEmpty() || !ok) throw LetterError(kThresholdMissing);
    }
    const QString source = templatePath(request.programFolder, baBs.has_value());
    if (!QFileInfo::exists(source)) throw LetterError(missingTemplateMessage(source));

    // The panel's figures are the starting point, and they stand unless several open currencies
    // are found below.
    const double balance = request.balance.bakiye();
    QString bakiye = balanceText(balance);
    QString durum = balanceSideWord(request.balance.side());
    QString words = balanceWords(balance, request.currencyShown);
    // An account with open balances in several currencies: the letter states
    // each, from the account's rows, never the bottom panel's one currency alone.
    QList<BalanceFigures> open;
    // Without an account code there are no rows to look up. A balance that rounds to 0.00, such as
    // 0.004, does not count as open.
    if (!request.account.code.trimmed().isEmpty())
        for (const BalanceFigures& f : AccountBalance(m_db, m_tr).byCurrency(request.account))
            if (roundHalfAway(f.bakiye(), 2) != 0.0) open << f;
    if (open.size() > 1) {
        // The lira first, then the other currencies, as the program's sums name them.
        std::stable_sort(open.begin(), open.end(), [](const BalanceFigures& a, const BalanceFigures& b) {
            // True sorts above false, which puts lira in front; the stable sort leaves the others
            // in the order byCurrency gave.
            return (a.currency == currency::kTl) > (b.currency == currency::kTl);
        });
        // When all balances are on one side, TXT_DURUM names it once. With 100 TL on one side and
        // 50 of another currency on the other, each amount carries its own side word and TXT_DURUM
        // is left empty.
        bool oneSide = true;
        for (const BalanceFigures& f : std::as_const(open)) oneSide = oneSide && f.side() == open.first().side();
        QStringList amounts, inWords;
        for (const BalanceFigures& f : std::as_const(open)) {
            QString amount = balanceText(f.bakiye()) + QLatin1Char(' ') + f.currency;
            if (!oneSide) amount += QLatin1Char(' ') + balanceSideWord(f.side());
            amounts << amount;
            inWords << balanceWords(f.bakiye(), f.currency);
        }
        bakiye = amounts.join(QStringLiteral("; "));
        durum = oneSide ? balanceSideWord(open.first().side()) : QString();
        words = inWords.join(QStringLiteral("; "));
    }
    // The account's title goes in last, so that a title that happens to hold
    // a placeholder's text is not filled in its turn.
    QList<std::pair<QString, QString>> values{
        {QStringLiteral("TXT_BAKIYE"), bakiye},
        {QStringLiteral("TXT_DURUM"), durum},
        {QStringLiteral("TXT_TARIH"), displayformat::formatDate(request.today)},
        {QStringLiteral("TXT_TUTARYAZISI"), words},
    };
    if (baBs) {
        // Sales fill the BS fields and purchases the BA fields, under the same month and
        // threshold.
        const BaBsFigures sales =
            baBsFigures(request.account, QStringLiteral("SATIŞ FATURASI"), baBs->month, threshold);
        const BaBsFigures purchases =
            baBsFigures(request.account, QStringLiteral("ALIM FATURASI"), baBs->month, threshold);
        values << std::pair{QStringLiteral("TXT_BSADET"), sales.adet}
               << std::pair{QStringLiteral("TXT_BSTUTAR"), sales.tutar}
               << std::pair{QStringLiteral("TXT_BSKDV"), sales.kdv}
               << std::pair{QStringLiteral("TXT_BAADET"), purchases.adet}
               << std::pair{QStringLiteral("TXT_BATUTAR"), purchases.tutar}
               << std::pair{QStringLiteral("TXT_BAKDV"), purchases.kdv};
    }
    values << std::pair{QStringLiteral("TXT_FIRMA"), request.accountTitle};
    DocxTemplate doc;
    doc.open(source);
    // Replaces in list order, which is why the values are kept as a list of pairs and not in a
    // hash.
    for (const auto& [placeholder, value] : values) doc.replace(placeholder, value);
    const QString target = copyPath(request.programFolder, request.accountTitle);
    doc.saveAs(target);
    // The path of the saved copy, in the form createdMessage takes.
    return target;
}

}  // namespace nor::accounts
