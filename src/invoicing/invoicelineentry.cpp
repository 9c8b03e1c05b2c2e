/*
 * Finds stock cards and copies them into invoice lines. Cards are looked up by code, barcode or
 * key, within one company and on the transaction given at construction; createCard adds a card
 * when a code has none. fillFromCard then sets a line's texts, price, discounts, currency, rates
 * and ledger codes from the card and the LineEntryOptions. Those options must be complete
 * beforehand: takeParameters fills part of them from the settings, and the price level, rates,
 * account values and invoice kind come from the caller.
 */
#include "invoicelineentry.h"

#include "database.h"
#include "frameparameters.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "stockcard.h"
#include "transaction.h"

#include <QSet>

namespace nor::invoicing {

using stock::RecordValues;

const QString InvoiceLineEntry::kCreateQuestion =
    QStringLiteral(" Bu Kodu İle Herhangi Bir Stok Kartı Yok. Bu Kod ile Yeni Stok Kartı Acılsın mı ? ");
const QString InvoiceLineEntry::kNamePrompt = QStringLiteral("Stok Adı Giriniz");
const QString InvoiceLineEntry::kDefaultName = QStringLiteral("STOK ADI");
const QString InvoiceLineEntry::kNoBarcode =
    QStringLiteral("Bu Ürünün Barkod Kodu YOK. Barkod Kodu Girip Yeniden Deneyin");

// Sets four options and leaves the others as they are, so it can run before or after the caller
// fills in rates and account values.
void LineEntryOptions::takeParameters(const InvoiceSettings& settings)
{
    accountVatOnLines = settings.is(65, QStringLiteral("E"));
    paperSector = settings.is(103, QStringLiteral("E"));
    barcodeMode = settings.is(45, QStringLiteral("E"));
    // A setting of blanks becomes empty here, which makes findByCode skip the extra column and
    // search by STOKNO.
    searchColumn = settings.value(43).trimmed();
}

InvoiceLineEntry::InvoiceLineEntry(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// Besides naming the levels, this list decides which texts levelColumn accepts as a card column,
// so a new level has no price until it is added here in capitals.
const QStringList& InvoiceLineEntry::priceLevels()
{
    static const QStringList levels{
        QStringLiteral("SATISFIYATI1"),  QStringLiteral("SATISFIYATI2"), QStringLiteral("SATISFIYATI3"),
        QStringLiteral("SATISFIYATI4"),  QStringLiteral("SATISFIYATI5"), QStringLiteral("ORTSATISTUTARI"),
        QStringLiteral("SATISNETTUTAR"), QStringLiteral("ALISFIYATI1"),  QStringLiteral("ALISFIYATI2"),
        QStringLiteral("ALISFIYATI3"),   QStringLiteral("ALISFIYATI4"),  QStringLiteral("ALISFIYATI5"),
        QStringLiteral("ORTALISTUTARI"), QStringLiteral("ALISNETTUTAR")};
    return levels;
}

QString InvoiceLineEntry::levelColumn(const QString& level)
{
    // "AlisFiyati1" becomes "ALISFIYATI1" and is found. The upper-casing does not follow the
    // user's locale, so a plain "i" gives "I" and not the Turkish dotted capital. Any text not in
    // the list returns empty, which callers price as 0.
    const QString upper = level.trimmed().toUpper();
    return priceLevels().contains(upper) ? upper : QString();
}

// Returns no card, one card or two. Two means that the code is not unique; it is not the full set
// of matches, so the result must not be used as a complete list.
QList<RecordValues> InvoiceLineEntry::select(const QString& column, const QString& code) const
{
    // `column` is STOKNO or a text column of the card's fixed list. Ordered by
    // an expression: the few cards of the code come through the code's index
    // and are sorted, never by a walk over a key index through every card.
    Query q(m_db, m_tr);
    // A column name cannot be a bound parameter, so it is joined into the text, while the company
    // and the code are bound.
    q.prepare(QStringLiteral("select * from stok where sirketkodu = :sirketkodu and ") + column +
              QStringLiteral(" = :kod order by kayit_no + 0"));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("kod"), shell::sqlValue(code));
    q.execute();
    QList<RecordValues> cards;
    while (q.next()) {
        RecordValues r;
        r.values.reserve(q.fieldCount());
        for (int i = 0; i < q.fieldCount(); ++i) r.values.insert(q.field(i).name, q.value(i));
        // The record's key is set apart from its values, so later steps can use it without knowing
        // the key column.
        r.key = r.values.value(stock::stokcol::kKayitNo).toLongLong();
        cards << r;
        if (cards.size() > 1) break;  // one is enough to know the code is not unique
    }
    q.close();
    return cards;
}

QList<RecordValues> InvoiceLineEntry::findByCode(const QString& code, const LineEntryOptions& options) const
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) return {};
    if (options.barcodeMode && !options.searchColumn.isEmpty()) {
        // The column name comes from a setting, so it is looked up in the card's own column list
        // first; an unknown or non-text column is ignored, and the list's spelling goes into the
        // statement.
        const stock::TableColumn* c = stock::stockCards().column(options.searchColumn);
        if (c && c->type == stock::ColumnType::Text) {
            // A match in this column ends the search, even if another card has the same text as
            // its STOKNO. Without a match the text is tried as a STOKNO.
            const QList<RecordValues> found = select(c->name, wanted);
            if (!found.isEmpty()) return found;
        }
    }
    return select(stock::stokcol::kStokNo, wanted);
}

QList<QuickProduct> InvoiceLineEntry::quickProducts(Database& db, Transaction& tr)
{
    // The parameters are numbered from 1 and the lists from 0: rows 18 to 27 are indexes 17 to 26.
    // Both loads therefore ask for 27 rows, and `at` needs them all to be there.
    constexpr int kFirst = 18, kCount = 10;
    shell::WindowParameters rows(db, tr);
    const QString window = QStringLiteral("hizlisatis");
    const QStringList codes = rows.load(window, kFirst + kCount - 1);
    QSet<int> captionRows;
    for (int p = kFirst; p < kFirst + kCount; ++p) captionRows.insert(p);
    // The same rows are loaded a second time with their numbers in the set, which gives the
    // captions that pair with the codes by index.
    const QStringList captions = rows.load(window, kFirst + kCount - 1, captionRows);
    QList<QuickProduct> out;
    for (int i = kFirst - 1; i < kFirst - 1 + kCount; ++i) out << QuickProduct{codes.at(i).trimmed(), captions.at(i)};
    return out;
}

QList<RecordValues> InvoiceLineEntry::findByBarcode(const QString& barcode) const
{
    const QString wanted = barcode.trimmed();
    // A blank barcode is turned away here, since a search for it could match cards that simply
    // have none.
    if (wanted.isEmpty()) return {};
    return select(QStringLiteral("BARKODKODU"), wanted);
}

// The company is part of the condition, so a key that belongs to another company's card gives
// nullopt as an unknown key does.
std::optional<RecordValues> InvoiceLineEntry::cardByKey(qint64 key) const
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from stok where kayit_no = :k and sirketkodu = :sirketkodu"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_company));
    q.execute();
    if (!q.next()) return std::nullopt;
    RecordValues r;
    for (int i = 0; i < q.fieldCount(); ++i) r.values.insert(q.field(i).name, q.value(i));
    r.key = key;
    q.close();
    return r;
}

QHash<qint64, RecordValues> InvoiceLineEntry::cardsByKeys(const QList<qint64>& keys) const
{
    // One statement prepared once and run for each key: a long "in" list
    // costs the engine a comparison with every item for every row it reads.
    QHash<qint64, RecordValues> out;
    // Remembers keys that found nothing as well, so a repeated key costs one read either way. Keys
    // without a card in this company are absent from the result, and callers must check for them.
    QSet<qint64> tried;
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from stok where kayit_no = :k and sirketkodu = :sirketkodu"));
    for (qint64 key : keys) {
        if (tried.contains(key)) continue;
        tried.insert(key);
        q.bind(QStringLiteral("k"), key);
        q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_company));
        q.execute();
        if (q.next()) {
            RecordValues r;
            for (int i = 0; i < q.fieldCount(); ++i) r.values.insert(q.field(i).name, q.value(i));
            r.key = key;
            out.insert(key, r);
        }
        // Ends this key's result before the statement is bound and run again for the next.
        q.close();
    }
    return out;
}

// The caller has to make sure the code is free and not blank, as neither is checked here. The card
// starts with the unit "Adet", VAT 18 and factor 1.
qint64 InvoiceLineEntry::createCard(const QString& code, const QString& name, const QString& currency)
{
    RecordValues card;
    card.set(stock::stokcol::kStokNo, code.trimmed());
    card.set(stock::stokcol::kSirketKodu, m_company);
    card.set(stock::stokcol::kMalzemeAdi, name);
    card.set(stock::stokcol::kBirim, QStringLiteral("Adet"));
    card.set(QStringLiteral("IKINCIBIRIM"), QStringLiteral("Adet"));
    card.set(stock::stokcol::kKdv, 18.0);
    card.set(stock::stokcol::kParaBirimi, currency);
    card.set(stock::stokcol::kBirimCarpani, 1.0);
    // These six prices are written as 0; the remaining price columns are not set here, and num
    // reads a blank one as 0.
    for (const char* c : {"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "ALISFIYATI1", "ALISFIYATI2", "ALISFIYATI3"})
        card.set(QString::fromLatin1(c), 0.0);
    try {
        const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCSTOK"));
        stock::stockCards().insert(m_db, m_tr, key, card);
        // The commit acts on the transaction this object shares with its caller, so it should not
        // be called in the middle of other unfinished writes there.
        m_tr.commitWrites();
        return key;
    } catch (...) {
        // Anything thrown after the key is drawn undoes the writes and is passed on, so a returned
        // key means a committed card.
        m_tr.rollbackWrites();
        throw;
    }
}

namespace {

// Blank and 0 are the same to the line's arithmetic, so a blank column is answered here without
// being read as a number.
double num(const RecordValues& card, const QString& column)
{
    return card.isBlank(column) ? 0.0 : card.number(column);
}

}  // namespace

// Overwrites what the card and options decide and leaves the quantity, amounts and totals alone,
// so the line has to be recomputed afterwards. The path matters for the discounts and the
// currency; the rest is the same for both.
void InvoiceLineEntry::fillFromCard(InvoiceLine& line, const RecordValues& card, const LineEntryOptions& o,
                                    FillPath path)
{
    const auto text = [&](const char* c) { return card.text(QString::fromLatin1(c)).trimmed(); };
    const auto number = [&](const char* c) { return num(card, QString::fromLatin1(c)); };
    line.STOKKODU = text("STOKNO");
    line.STOKADI = text("MALZEMEADI");
    line.BIRIM = text("BIRIM");
    line.MARKA = text("MARKA");
    const double factor = number("BIRIMCARPANI");
    line.BIRIMCARPANI = factor == 0.0 ? 1.0 : factor;
    line.IKINCIBIRIM = text("IKINCIBIRIM");
    line.GRUPKODU = text("GRUPKODU");
    line.URETICI = text("URETICI");
    // A card without a depot leaves the one already on the line, unlike the other texts, which a
    // blank card column clears.
    if (!text("DEPOKODU").isEmpty()) line.DEPOKODU = text("DEPOKODU");
    line.BARKODKODU = text("BARKODKODU");
    line.MODEL = text("MODEL");
    line.RENK = text("RENK");
    line.STOKTURU = text("STOKTURU");
    line.OTV = number("OTV");
    line.BIRIMAGIRLIK = number("BIRIMAGIRLIK");
    // The cost comes from the first purchase price whatever the selling level is; its rate further
    // down follows the same rule.
    line.ALISBIRIMFIYATI = number("ALISFIYATI1");
    line.KARORANI = number("SATISKARORANI");
    line.OZELCARPAN1 = number("EN");
    line.OZELCARPAN2 = number("BOY");
    line.OZELCARPAN3 = number("YUKSEKLIK");
    // A copy the user never typed goes in only when the special field holds it
    // whole (a longer code number is no paper mark anyway): it never refuses the save.
    if (o.paperSector && text("KODNO").size() <= kOzelAlanWidth) line.OZELALAN = text("KODNO");

    // Unit price: the level's column; an empty price counts as 0.
    const QString column = levelColumn(o.priceLevel);
    // The level goes through levelColumn and so may differ in case; the discount and currency
    // choices below compare it exactly.
    line.TUTAR = column.isEmpty() ? 0.0 : num(card, column);

    line.KDVORANI = number("KDV");
    // With this option the account's rate replaces the card's even when it is 0.
    if (o.accountVatOnLines) line.KDVORANI = o.accountVat;

    // Discounts and currency by the level; the comparisons are exact texts.
    const QString level = o.priceLevel;
    const double a = o.accountDiscount;
    QString currency = text("PARABIRIMI");
    // The picker path keeps a sale and a purchase discount side by side, because both end up on
    // the line. Levels not named below keep the card's first discounts and main currency.
    if (path == FillPath::Picker) {
        double s = number("SATISISKONTOORANI");
        double p = number("ALISISKONTOORANI");
        QString levelCurrency = currency;
        if (level == QLatin1String("SATISFIYATI2")) {
            s = number("SATISISK2");
            levelCurrency = text("PARABIRIMI2");
        } else if (level == QLatin1String("SATISFIYATI3")) {
            s = number("SATISISK3");
            levelCurrency = text("PARABIRIMI3");
        } else if (level == QLatin1String("ALISFIYATI2")) {
            p = number("ALIMISK2");
            levelCurrency = text("PARABIRIMI2");
        } else if (level == QLatin1String("ALISFIYATI3")) {
            p = number("ALIMISK3");
            levelCurrency = text("PARABIRIMI3");
        }
        const bool purchaseFirst = level == QLatin1String("AlisFiyati1") || level == QLatin1String("ALISFIYATI1");
        // The account's discount is added in percentage points, not applied on the remainder:
        // SATISFIYATI2 with SATISISK2 10 and an account discount of 5 gives 15.
        line.ISKONTOORANI = (purchaseFirst ? p : s) + a;
        line.ALISISKONTOOARANI = p + a;
        // A second or third price without a currency of its own is taken to be in the card's main
        // currency.
        if (!levelCurrency.isEmpty()) currency = levelCurrency;
    } else {
        // Here one discount is chosen by the level and the account's is added: ALISFIYATI2 with
        // ALIMISK2 8 and an account discount of 5 gives 13. The purchase discount stays the card's
        // first one, without the account's share.
        double d = number("SATISISKONTOORANI");
        if (level == QLatin1String("AlisFiyati1") || level == QLatin1String("ALISFIYATI1"))
            d = number("ALISISKONTOORANI");
        else if (level == QLatin1String("SATISFIYATI2"))
            d = number("SATISISK2");
        else if (level == QLatin1String("SATISFIYATI3"))
            d = number("SATISISK3");
        else if (level == QLatin1String("ALISFIYATI2"))
            d = number("ALIMISK2");
        else if (level == QLatin1String("ALISFIYATI3"))
            d = number("ALIMISK3");
        line.ISKONTOORANI = a + d;
        line.ALISISKONTOOARANI = number("ALISISKONTOORANI");
        if (level == QLatin1String("SATISFIYATI2") || level == QLatin1String("ALISFIYATI2"))
            currency = text("PARABIRIMI2");
        if (level == QLatin1String("SATISFIYATI3") || level == QLatin1String("ALISFIYATI3"))
            currency = text("PARABIRIMI3");
    }
    line.PARABIRIMI = currency;
    // These are the three currencies with a rate in the options. For any other text the line keeps
    // the rate it had, so the caller must set it.
    if (currency == QLatin1String("TL"))
        line.DOVIZKURU = o.tlRate;
    else if (currency == QLatin1String("USD"))
        line.DOVIZKURU = o.usdRate;
    else if (currency == QLatin1String("EURO"))
        line.DOVIZKURU = o.euroRate;
    // The purchase price is the card's first one, in the card's own
    // currency: its rate puts the cost in the document's currency as the sale is.
    const QString cardCurrency = text("PARABIRIMI");
    // Unlike the line's own rate, this one is set in every case: a blank or other currency on the
    // card takes the TL rate.
    line.ALISDOVIZKURU = cardCurrency == QLatin1String("USD")    ? o.usdRate
                         : cardCurrency == QLatin1String("EURO") ? o.euroRate
                                                                 : o.tlRate;

    // Ledger codes by the invoice kind.
    const QString& k = o.invoiceKind;
    // Returns have their own goods code but share the VAT code of their side: a sale return uses
    // the sale VAT code, a purchase return the purchase one. Expenses are coded as purchases.
    QString goods, vat;
    bool write = true;
    if (k == kind::kSatis) {
        goods = text("SATISMUHASEBEKODU");
        vat = text("SATISKDVMUHASEBEKODU");
    } else if (k == kind::kSatisIade) {
        goods = text("SATISIADEMUHASEBEKODU");
        vat = text("SATISKDVMUHASEBEKODU");
    } else if (k == kind::kAlimIade) {
        goods = text("ALIMIADEMUHASEBEKODU");
        vat = text("ALIMKDVMUHASEBEKODU");
    } else if (k == kind::kAlim || k == kind::kGider) {
        goods = text("ALIMMUHASEBEKODU");
        vat = text("ALIMKDVMUHASEBEKODU");
    } else
        write = false;
    // An invoice kind not listed above leaves the line's codes untouched. For a listed kind a
    // blank code on the card is written too and clears the old one.
    if (write) {
        line.MUHASEBEKODU = goods;
        line.MUHASEBEKODUSTOK = goods;
        line.MUHASEBEKODUKDV = vat;
    }
}

}  // namespace nor::invoicing
