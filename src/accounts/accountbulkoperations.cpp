/*
 * Runs one command over a list of card keys of the login's company and counts the cards it
 * handled. Each command opens a UnitOfWork, takes the keys one by one and commits as its last
 * step, so an exception on the way leaves before the commit. postRows and changeColumn check their
 * input before the unit opens. postRows, refreshBalances and addToCallList first read each card
 * through cardOf, while changeColumn goes straight to an update and learns from the changed row
 * count whether the card took the value.
 */
#include "accountbulkoperations.h"

#include "accountcardtools.h"
#include "currencyequivalents.h"
#include "database.h"
#include "displayformat.h"
#include "ledgerposting.h"
#include "ledgerpostingerror.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "unitofwork.h"

#include <QHash>

namespace nor::accounts {

const QString AccountBulkOperations::kNoAmount = QStringLiteral("Tutar Boş Olamaz");
const QString AccountBulkOperations::kNoCurrency = QStringLiteral("Para Birimi Boş Olamaz");
const QString AccountBulkOperations::kWrongNumber = QStringLiteral("Sayı Değil: %1");
const QString AccountBulkOperations::kRowsQuestion =
    QStringLiteral("Secilenlere Toplu Olarak Carı Hareket İşlemek İstiyor musunuz ? ");
const QString AccountBulkOperations::kDone = QStringLiteral(" İşlem Tamamlandı ");
const QString AccountBulkOperations::kNoChangeRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");

namespace {

/// A typed number, read the program's one way; none when it is no number.
std::optional<double> typedNumber(const QString& text)
{
    bool ok = false;
    const double v = displayformat::parseNumber(text, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

/// The column a bulk change writes; the statement is built from this fixed list only.
QString columnName(BulkColumn column)
{
    switch (column) {
        case BulkColumn::Currency:
            return QStringLiteral("HESAPPARABIRIMI");
        case BulkColumn::Contact:
            return QStringLiteral("ILGILI");
        case BulkColumn::VatRate:
            return QStringLiteral("KDVORANI");
    }
    return {};
}

// Characters kept of a typed answer, equal to the widths of HESAPPARABIRIMI (5) and ILGILI (25) in
// accountCards(). VatRate gets 25 too, but changeColumn replaces its text with the parsed number.
int columnWidth(BulkColumn column)
{
    return column == BulkColumn::Currency ? 5 : 25;
}

/// The columns of a listed card the commands read, by name.
QHash<QString, QVariant> cardOf(Database& db, Transaction& tr, const QString& company, qint64 key)
{
    Query q(db, tr);
    q.prepare(QStringLiteral("select * from firmalar where firma_kodu = :key and sirketkodu = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), company);
    q.execute();
    QHash<QString, QVariant> card;
    if (!q.next()) return card;
    // Names are stored in upper case because the callers look them up that way and QHash keys are
    // case-sensitive.
    for (int i = 0; i < q.fieldCount(); ++i) card.insert(q.field(i).name.toUpper(), q.value(i));
    return card;
}

}  // namespace

QStringList AccountBulkOperations::multiplierColumns()
{
    return {QStringLiteral("BAKIYE"), QStringLiteral("OZELKOD1"), QStringLiteral("OZELKOD2"),
            QStringLiteral("OZELKOD3"), QStringLiteral("KREDITUTARI")};
}

// The preset doubles as a refused answer: changeColumn compares the trimmed input with it, so an
// input box left untouched writes nothing. A preset must therefore have no blanks at its ends.
AccountBulkOperations::ColumnTexts AccountBulkOperations::columnTexts(BulkColumn column)
{
    switch (column) {
        case BulkColumn::Currency:
            return {QStringLiteral("Secili Kartların Para Birimini Değiştirmek İstiyor musunuz ? "),
                    QStringLiteral("Yeni Para Birimi Girin"), QStringLiteral("PARA BİRİMİ"),
                    QStringLiteral("Para Birimi Boş Olamaz")};
        case BulkColumn::Contact:
            return {QStringLiteral("Secili Kartların İlgilisini Değiştirmek İstiyor musunuz ? "),
                    QStringLiteral("Yeni İlgili Adı Girin"), QStringLiteral("İLGİLİ ADI"),
                    QStringLiteral("İlgili Adı Boş Olamaz")};
        case BulkColumn::VatRate:
            return {QStringLiteral("Secili Kartların Kdv Oranını Değiştirmek İstiyor musunuz ? "),
                    QStringLiteral("Yeni Kdv Oranı Girin"), QStringLiteral("KDV ORANI"),
                    QStringLiteral("Kdv Oranı Boş Olamaz")};
    }
    return {};
}

// The day is fixed here, so an object kept past midnight goes on using the day it was given.
AccountBulkOperations::AccountBulkOperations(Database& db, Transaction& tr, shell::LoginContext ctx, QDate today)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_today(today)
{}

// With fromResult only the two factors are checked, and a blank one passes; otherwise tutar must
// be present and a number. postRows relies on that when it dereferences typedNumber(input.tutar)
// without a test.
QStringList AccountBulkOperations::problems(const BulkRowInput& input)
{
    QStringList out;
    if (!input.fromResult) {
        if (input.tutar.trimmed().isEmpty())
            out << kNoAmount;
        else if (!typedNumber(input.tutar))
            out << kWrongNumber.arg(input.tutar.trimmed());
    } else {
        for (const QString& factor : {input.carpan2, input.carpan3})
            if (!factor.trimmed().isEmpty() && !typedNumber(factor)) out << kWrongNumber.arg(factor.trimmed());
    }
    if (input.paraBirimi.trimmed().isEmpty()) out << kNoCurrency;
    return out;
}

BulkOutcome AccountBulkOperations::postRows(const QList<qint64>& cards, const BulkRowInput& input)
{
    if (const QStringList refused = problems(input); !refused.isEmpty()) throw LedgerPostingError(refused);
    const QString company = m_ctx.aktifsirketkodu;
    const QDateTime today(m_today, QTime(0, 0));
    // Only a listed column is used. With fromResult, an empty or unlisted one leaves the amount of
    // every row at 0.
    const QString column = multiplierColumns().contains(input.carpan1) ? input.carpan1 : QString();
    BulkOutcome out;
    UnitOfWork unit(m_tr);
    LedgerPosting ledger(m_db, m_tr, {m_ctx.kullanici, m_today});
    QList<AccountRef> touched;
    // Refusals are collected over the whole list, so the user is told all of them at once.
    QStringList refused;
    // Every row is of one day: its rates are read once.
    const ExchangeRates known = dayRates(m_db, m_tr, input.islemTarihi.isValid() ? input.islemTarihi : today.date());
    for (const qint64 key : cards) {
        const QHash<QString, QVariant> card = cardOf(m_db, m_tr, company, key);
        // A key without a card in this company is passed over and counted neither as done nor as
        // skipped.
        if (card.isEmpty()) continue;
        double amount = 0.0;
        if (!input.fromResult) {
            amount = *typedNumber(input.tutar);
        } else if (!column.isEmpty() && !input.carpan2.trimmed().isEmpty() && !card.value(column).isNull() &&
                   !card.value(column).toString().trimmed().isEmpty()) {
            // Columns such as OZELKOD1 hold text that need not be a number, so the card's value
            // goes through the same parser as typed input. A null or blank value does not get here
            // and leaves the amount at 0.
            const std::optional<double> value = typedNumber(card.value(column).toString());
            if (!value) {
                refused << QStringLiteral("%1: ").arg(card.value(QStringLiteral("CARIKOD")).toString()) +
                               kWrongNumber.arg(card.value(column).toString().trimmed());
                continue;
            }
            // A card value of 200 with the factors 2 and 3 gives 1200.
            amount = *value * typedNumber(input.carpan2).value_or(0.0) * typedNumber(input.carpan3).value_or(0.0);
        }
        PostingRow row;
        row.carikod = card.value(QStringLiteral("CARIKOD")).toString();
        row.cariunvan = card.value(QStringLiteral("FIRMA_ADI")).toString();
        row.evrakno = input.evrakNo.trimmed();
        // This is the same fallback as for the rates read above, so a row's day and the day of its
        // rates agree; change both together.
        row.islemtarihi = input.islemTarihi.isValid() ? QDateTime(input.islemTarihi, QTime(0, 0)) : today;
        row.vadetarihi = input.vadeTarihi.isValid() ? QDateTime(input.vadeTarihi, QTime(0, 0)) : today;
        row.islemturu = movementKindText(MovementKind::CHareket);
        row.aciklama = input.aciklama.trimmed();
        row.parabirimi = input.paraBirimi.trimmed();
        if (input.side == QLatin1String("A"))
            row.alacak = amount;
        else
            row.borc = amount;
        // At the day's rates; a USD or EURO row on a day without its rate is not written.
        if (const QString noRate = valueAtRates(row, known); !noRate.isEmpty()) {
            if (!refused.contains(noRate)) refused << noRate;
            continue;
        }
        ledger.insertRow({company, documentKindCode(DocumentKind::AccountCard), key, {}}, row);
        const AccountRef account{company, row.carikod};
        // Cards that share a CARIKOD are one account here, so its balance is recomputed once, not
        // once per row.
        if (!touched.contains(account)) touched << account;
        ++out.done;
    }
    // This must stand before the commit: one refused card drops the whole list. With ten cards and
    // one wrong OZELKOD1, nine rows have been inserted by now and none is kept.
    if (!refused.isEmpty()) throw LedgerPostingError(refused);
    AccountBalance balance(m_db, m_tr);
    // The balances are recomputed after the last insert and in the same unit, so rows and cached
    // balances are committed together.
    for (const AccountRef& a : touched) balance.bakiye_hesabi(BalanceRequest(a));
    unit.commit();
    return out;
}

BulkOutcome AccountBulkOperations::changeColumn(const QList<qint64>& cards, BulkColumn column, const QString& value,
                                                const shell::Rights& cardRights)
{
    const ColumnTexts texts = columnTexts(column);
    if (!cardRights.has(shell::Right::DEGISTIRME)) throw LedgerPostingError({kNoChangeRight});
    const QString answer = value.trimmed();
    if (answer.isEmpty() || answer == texts.preset) throw LedgerPostingError({texts.empty});
    // Longer text is cut without a message: a currency typed as "DOLARLAR" is stored as "DOLAR".
    QVariant stored = answer.left(columnWidth(column));
    if (column == BulkColumn::VatRate) {
        const std::optional<double> rate = typedNumber(answer);
        if (!rate) throw LedgerPostingError({kWrongNumber.arg(answer)});
        stored = *rate;
    }
    // Without TAMYETKI the update carries the lock condition itself, so the lock is tested by the
    // statement that writes. The "kilit is null" part is needed because in SQL null <> 'E' is not
    // true, and cards with a null KILIT would be left out.
    const bool mayChangeLocked = cardRights.has(shell::Right::TAMYETKI);
    BulkOutcome out;
    UnitOfWork unit(m_tr);
    // Only the one column changes: another user's change of the card's other columns stays.
    const QString sql =
        QStringLiteral("update firmalar set %1 = :value where firma_kodu = :key and sirketkodu = :company")
            .arg(columnName(column)) +
        (mayChangeLocked ? QString() : QStringLiteral(" and (kilit is null or kilit <> 'E')"));
    for (const qint64 key : cards) {
        const qint64 changed = Query::exec(m_db, m_tr, sql,
                                           {{QStringLiteral("value"), stored},
                                            {QStringLiteral("key"), key},
                                            {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
        // No changed row means that the card is locked for this user or that the company has no
        // such card; both count as skipped.
        if (changed > 0)
            ++out.done;
        else
            ++out.skipped;
    }
    unit.commit();
    return out;
}

BulkOutcome AccountBulkOperations::refreshBalances(const QList<qint64>& cards)
{
    BulkOutcome out;
    UnitOfWork unit(m_tr);
    AccountBalance balance(m_db, m_tr);
    for (const qint64 key : cards) {
        const QHash<QString, QVariant> card = cardOf(m_db, m_tr, m_ctx.aktifsirketkodu, key);
        const QString currency = card.value(QStringLiteral("HESAPPARABIRIMI")).toString().trimmed();
        // A missing card counts as skipped here, unlike in postRows and addToCallList, which do
        // not count it.
        if (card.isEmpty() || currency.isEmpty()) {
            ++out.skipped;
            continue;
        }
        BalanceRequest request({m_ctx.aktifsirketkodu, card.value(QStringLiteral("CARIKOD")).toString()});
        request.currency = currency;
        balance.bakiye_hesabi(request);
        ++out.done;
    }
    unit.commit();
    return out;
}

BulkOutcome AccountBulkOperations::addToCallList(const QList<qint64>& cards, const CallListPanel& panel)
{
    BulkOutcome out;
    UnitOfWork unit(m_tr);
    for (const qint64 key : cards) {
        const QHash<QString, QVariant> card = cardOf(m_db, m_tr, m_ctx.aktifsirketkodu, key);
        if (card.isEmpty()) continue;
        // The lambda gives card values as text by upper-case column name, and an absent column
        // reads as empty. It borrows card, which lives only for this pass of the loop.
        AccountCardTools::addToCallList(
            m_db, m_tr, m_ctx.aktifsirketkodu, m_today,
            [&card](const QString& column) { return card.value(column).toString(); }, panel);
        ++out.done;
    }
    unit.commit();
    return out;
}

}  // namespace nor::accounts
