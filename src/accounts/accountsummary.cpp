/*
 * Reads one account's card from the database and hands its fields out as display text, together
 * with a flag for cards registered more than 364 days ago. A single column list drives both the
 * select statement and the boxes, so a field is shown and read under the same name. The data lives
 * in one dataset: opening fills it for a code, and the text and the age flag are then taken from
 * its current row. Before a successful open, or after closing, the texts are empty and the flag is
 * off.
 */
#include "accountsummary.h"

#include "dataset.h"
#include "displayformat.h"
#include "sqltext.h"

#include <QStringList>

namespace nor::accounts {

// The names go straight into the select of `open`, so each must be a real column of `firmalar`;
// one wrong name fails the whole statement. `KAYIT_TARIHI` has to stay listed because
// `showsAgeFlag` reads it from the same row. The list is built on the first call and lives until
// the program ends, so callers may keep the reference.
const QList<SummaryField>& AccountSummary::shownFields()
{
    static const QList<SummaryField> list = {
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kodu")},
        {QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma "), true},
        {QStringLiteral("FIRMA_ADI2"), QStringLiteral("Ünvan")},
        {QStringLiteral("KAYITTURU"), QStringLiteral("Kayıt Türü")},
        {QStringLiteral("MUSTERITIPI"), QStringLiteral("Cari Tipi")},
        {QStringLiteral("TCKIMLIKNO"), QStringLiteral("TC Kimlik No")},
        {QStringLiteral("YETKILI1"), QStringLiteral("Yetkilisi")},
        {QStringLiteral("YETKILI2"), QStringLiteral("Yetkili 2")},
        {QStringLiteral("YETKILI3"), QStringLiteral("Yetkili 3")},
        {QStringLiteral("YETKILICEPNO"), QStringLiteral("Yetkili Cep No")},
        {QStringLiteral("ILGILI"), QStringLiteral("İlgili Kişi")},
        {QStringLiteral("TEL1"), QStringLiteral("Tel 1")},
        {QStringLiteral("TEL2"), QStringLiteral("Tel 2")},
        {QStringLiteral("TEL3"), QStringLiteral("Tel 3")},
        {QStringLiteral("CEP_TEL"), QStringLiteral("Cep Tel")},
        {QStringLiteral("FAX_TEL"), QStringLiteral("Fax Tel")},
        {QStringLiteral("TEL_ALAN_KODU"), QStringLiteral("İl Kodu")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres"), true},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe ")},
        {QStringLiteral("IL"), QStringLiteral("İl")},
        {QStringLiteral("ULKE"), QStringLiteral("Ülke")},
        {QStringLiteral("POSTA_KODU"), QStringLiteral("P.Kodu")},
        {QStringLiteral("SEVKADRESI"), QStringLiteral("Sevk Adresi"), true},
        {QStringLiteral("V_DAIRESI"), QStringLiteral("V.Dairesi")},
        {QStringLiteral("V_NO"), QStringLiteral("V.No")},
        {QStringLiteral("E_MAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("WEB_ADRESI"), QStringLiteral("Web")},
        {QStringLiteral("NOTU"), QStringLiteral("Not"), true},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1")},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2")},
        {QStringLiteral("OZELKOD3"), QStringLiteral("Özel Kod 3")},
        {QStringLiteral("BANKA"), QStringLiteral("Banka")},
        {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
        {QStringLiteral("KDVORANI"), QStringLiteral("Kdv %")},
        {QStringLiteral("HESAPPARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("CHESAPTURU"), QStringLiteral("Ödeme ")},
        {QStringLiteral("KAYIT_TARIHI"), QStringLiteral("Kayıt Tarihi")},
        {QStringLiteral("SONFATURATARIHI"), QStringLiteral("Son Fatura")},
    };
    return list;
}

AccountSummary::AccountSummary(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_card(std::make_unique<Dataset>(db, tr)), m_ctx(std::move(ctx))
{}

// Defined here because the header only forward-declares `Dataset`, and the `unique_ptr` needs the
// complete type to delete it.
AccountSummary::~AccountSummary() = default;

bool AccountSummary::open(const QString& carikod)
{
    // Only the shown columns are read: the summary never carries balances
    // or the card's password.
    QStringList columns{QStringLiteral("FIRMA_KODU")};
    for (const SummaryField& f : shownFields()) columns << f.name;
    // Column names cannot be bound, so they are joined into the text, while company and code stay
    // parameters. The cast gives the code parameter its own length instead of the column's.
    m_card->setSql(QStringLiteral("select first 1 %1 from firmalar where sirketkodu = :sirketkodu and carikod = "
                                  "cast(:carikod as varchar(250)) order by firmalar.firma_kodu")
                       .arg(columns.join(QStringLiteral(", "))));
    m_card->clearParams();
    m_card->setParam(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    // An empty code binds NULL and finds no card: a document without an
    // account must not show some other account as its own.
    m_card->setParam(QStringLiteral("carikod"), shell::sqlValue(carikod));
    m_card->open();
    return found();
}

void AccountSummary::close()
{
    m_card->close();
}

bool AccountSummary::found() const
{
    // The open check comes first, so the row count is asked only of an open dataset.
    return m_card->isOpen() && !m_card->isEmpty();
}

QString AccountSummary::text(const QString& field) const
{
    if (!found()) return {};
    return displayformat::formatValue(m_card->value(field));
}

bool AccountSummary::registeredOverAYearAgo(const QVariant& kayitTarihi, const QDate& today)
{
    if (kayitTarihi.isNull()) return true;
    // Going through `toDateTime` accepts both a plain date and a timestamp; a value that converts
    // to neither gives an invalid date and counts as old below.
    const QDate registered = kayitTarihi.toDateTime().date();
    // The comparison is strict: a card of 1 January 2023 plus 364 days is 31 December 2023, so it
    // is first flagged on 1 January 2024.
    return !registered.isValid() || registered.addDays(364) < today;
}

bool AccountSummary::showsAgeFlag(const QDate& today) const
{
    // `found` has to be asked first, since the date rule answers true for a null date.
    return found() && registeredOverAYearAgo(m_card->value(QStringLiteral("KAYIT_TARIHI")), today);
}

}  // namespace nor::accounts
