/*
 * Holds the column list of FIRMALAR and moves cards between table rows and AccountCard values. The
 * list from makeColumns drives the rest: fromQuery and fromDataset walk it to pick and convert the
 * fields a row has, loadAccountCard builds its select from it, and addAccountCard takes a column
 * only if the list knows it. A card read this way holds values of the column's type, and its
 * accessors fall back to empty text, 0 or an invalid date. The functions that reach the database
 * work on the caller's transaction.
 */
#include "accountcard.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "query.h"
#include "sqltext.h"

#include <cmath>
#include <stdexcept>

namespace nor::accounts {

using columns::ColumnType;
using columns::TableColumn;

namespace {

// Text entries give name, width and label; number and date entries have no width. An entry added
// here also enters the select of loadAccountCard, so the table must have that column.
QList<TableColumn> makeColumns()
{
    const auto text = columns::textColumn;
    const auto number = columns::numberColumn;
    const auto date = columns::dateColumn;
    return {
        {QStringLiteral("FIRMA_KODU"), ColumnType::Key, 0, QStringLiteral("K.No")},
        text("SIRKETKODU", 10, "Sirket Kodu"),
        text("CARIKOD", 10, "Cari Kodu"),
        text("FIRMA_ADI", 60, "Cari Ünvan"),
        text("FIRMA_ADI2", 20, "Ek Ünvan"),
        text("ADRES", 70, "Adres"),
        text("POSTA_KODU", 7, "P.Kodu"),
        text("TEL1", 15, "Tel 1"),
        text("TEL2", 15, "Tel 2"),
        text("FAX_TEL", 15, "Fax"),
        text("TEL3", 15, "Tel 3"),
        text("CEP_TEL", 15, "Cep No"),
        text("E_MAIL", 40, "Email"),
        text("V_DAIRESI", 20, "V.Dairesi"),
        text("V_NO", 20, "V.No"),
        text("WEB_ADRESI", 40, "Web"),
        text("NOTU", 120, "Aciklama"),
        date("KAYIT_TARIHI", "Kayit Tarihi"),
        text("IL", 20, "İl"),
        text("ILCE", 20, "İlçe"),
        text("ULKE", 20, "Ülke"),
        text("ILGILI", 25, "İlgili"),
        text("TEL_ALAN_KODU", 5, "İl Kodu"),
        text("YETKILI1", 25, "Yetkili 1"),
        text("YETKILI2", 25, "Yetkili 2"),
        text("YETKILI3", 25, "Yetkili 3"),
        text("OZELKOD1", 15, "Özel Kod 1"),
        text("OZELKOD2", 15, "Özel Kod 2"),
        text("OZELKOD3", 15, "Özel Kod 3"),
        text("CARIDURUMU", 10, "C.Durum"),
        text("KAYITTURU", 15, "K.Türü"),
        number("ISKONTOORANI", "İsk%"),
        number("KREDITUTARI", "Kredi Tutarı"),
        text("BANKA", 20, "Banka"),
        text("HESAPNO", 20, "HesapNo"),
        text("MUSTERITIPI", 15, "Müşteri Tipi"),
        text("MUHASEBEKODU", 15, "Muh.Kodu"),
        number("BORC", "Borc"),
        number("ALACAK", "Alacak"),
        number("BAKIYE", "Bakiye"),
        text("DURUM", 1, "Durum"),
        text("TCKIMLIKNO", 20, "TcKimlikNo"),
        text("FKAPALIACIK", 6, "F.Kapalımı"),
        number("KDVORANI", "Kdv%"),
        number("VADEGUNSAYISI", "VadeGün"),
        text("CHESAPTURU", 6, "Hesap Türü"),
        text("HESAPPARABIRIMI", 5, "P.B"),
        date("SONFATURATARIHI", "SonFatura"),
        date("SONODEMETARIHI", "SonÖdeme"),
        text("YETKILICEPNO", 15, "YetkiliCepNo"),
        text("OTOSTOKKODU", 20, "Oto.StokKodu"),
        text("KILIT", 1, "Kilit"),
        text("ALIMMUHASEBEKODU", 15, "Al.Muh.Kodu"),
        number("ODENMEMISEVRAKTUTARI", "Ödenmemiş Evrak"),
        text("SATISFIYATITURU", 15, "Sat.Fiyat Türü"),
        text("ALISFIYATITURU", 15, "Al.Fiyat Türü"),
        number("KARORANI", "Kar%"),
        text("SEVKADRESI", 100, "SevkAdresi"),
        date("DOGUMTARIHI", "Dogum Tarihi"),
        date("EVLILIKYILDONUMU", "Evlilik Tarihi"),
        text("YETKILIEMAILI", 40, "Yetkili Email"),
        date("VADETARIHI", "Vade Tarihi"),
        text("SEKTOR", 30, "Sektör"),
        text("SIFRE", 10, "Şifresi"),
        date("MUTABAKATTARIHI", "MutabakatT."),
        text("KULLANICI", 10, "Kullanıcı"),
        date("DEGISTIRMETARIHI", "DeğiştirmeT."),
        text("IBANNO", 40, "Iban No"),
        text("IBANNO2", 40, "Iban No 2"),
    };
}

// Converts to the column's type, so cards from a query and from a list hold the same kinds of
// value. A null stays null instead of turning into 0 or empty text, which keeps NULL distinct when
// the card is written. A date loses its time: 5 March 14:30 becomes 5 March.
QVariant normalised(const TableColumn& c, const QVariant& v)
{
    if (v.isNull()) return {};
    switch (c.type) {
        case ColumnType::Key:
            return v.toLongLong();
        case ColumnType::Number:
            return v.toDouble();
        case ColumnType::Date:
            return v.toDateTime().date();
        case ColumnType::Text:
            return v.toString();
    }
    return v;
}

}  // namespace

const columns::TableRecords& accountCards()
{
    // Built on the first call; later calls return a reference to the same object.
    static const columns::TableRecords records(QStringLiteral("FIRMALAR"), col::kFirmaKodu, makeColumns());
    return records;
}

// A missing column and a null value both read as empty text; has() tells them apart.
QString AccountCard::text(const QString& column) const
{
    return values.value(column).toString();
}

double AccountCard::number(const QString& column) const
{
    // A missing, null or unreadable value gives 0. Infinity and NaN are turned into 0 as well,
    // since they would spoil any sum they enter.
    const double v = values.value(column).toDouble();
    return std::isfinite(v) ? v : 0.0;
}

QDate AccountCard::date(const QString& column) const
{
    // fromQuery and fromDataset store a QDate, but set() accepts any QVariant, so other types are
    // read through QDateTime.
    const QVariant v = values.value(column);
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

AccountCard AccountCard::fromQuery(const Query& q)
{
    AccountCard card;
    for (const TableColumn& c : accountCards().columns()) {
        const int i = q.fieldIndex(c.name);
        // A column the query did not select stays absent and is not stored as null, because an
        // absent column is left alone on writing while a null one writes NULL.
        if (i < 0) continue;
        card.values.insert(c.name, normalised(c, q.value(i)));
    }
    card.firmaKodu = card.values.value(col::kFirmaKodu).toLongLong();
    return card;
}

AccountCard AccountCard::fromDataset(const Dataset& ds)
{
    AccountCard card;
    // Without a current row the result is an empty card with firmaKodu 0.
    if (ds.isEmpty() || ds.currentRow() < 0) return card;
    for (const TableColumn& c : accountCards().columns()) {
        if (!ds.hasField(c.name)) continue;
        card.values.insert(c.name, normalised(c, ds.value(c.name)));
    }
    card.firmaKodu = card.values.value(col::kFirmaKodu).toLongLong();
    return card;
}

qint64 addAccountCard(Database& db, Transaction& tr, const QString& company,
                      const QList<std::pair<QString, QVariant>>& values)
{
    const qint64 key = db.genId(tr, QStringLiteral("AUTOINCFIRMALAR"));
    // Key and company take p0 and p1 themselves, which is why the loop refuses them among the
    // given values.
    QStringList names{col::kFirmaKodu, col::kSirketKodu};
    QStringList markers{QStringLiteral(":p0"), QStringLiteral(":p1")};
    QVariantHash bound{{QStringLiteral("p0"), key}, {QStringLiteral("p1"), company}};
    for (const auto& [column, value] : values) {
        const QString name = accountCards().known(column);
        if (name.isEmpty() || name == col::kFirmaKodu || name == col::kSirketKodu)
            throw std::logic_error("not a column of a new account card");
        // The number is the count of names before this one is added, so the first given column
        // gets p2. CARIKOD and FIRMA_ADI lead to the columns FIRMA_KODU, SIRKETKODU, CARIKOD,
        // FIRMA_ADI with the markers :p0, :p1, :p2, :p3.
        const QString marker = QStringLiteral("p%1").arg(names.size());
        names << name;
        markers << QLatin1Char(':') + marker;
        bound.insert(marker, value);
    }
    // The names are the card's own columns; every value is bound.
    Query::exec(db, tr,
                QStringLiteral("insert into FIRMALAR (%1) values (%2)")
                    .arg(names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                bound);
    return key;
}

std::optional<qint64> accountCardKey(Database& db, Transaction& tr, const QString& company, const QString& carikod)
{
    // Blanks around the given code are dropped before the comparison, and the order makes the pick
    // repeatable when cards share a code.
    const QVariant key = Query::scalar(
        db, tr,
        QStringLiteral("select first 1 FIRMA_KODU from FIRMALAR where CARIKOD = :code and SIRKETKODU = :company order "
                       "by FIRMA_KODU"),
        {{QStringLiteral("code"), carikod.trimmed()}, {QStringLiteral("company"), company}});
    if (key.isNull()) return std::nullopt;
    return key.toLongLong();
}

std::optional<AccountCard> loadAccountCard(Database& db, Transaction& tr, const QString& company, qint64 firmaKodu)
{
    // Since SIFRE is not selected, the loaded card has no entry for it, and writing that card back
    // leaves the stored value as it is.
    QStringList names;
    for (const TableColumn& c : accountCards().columns())
        if (c.name != col::kSifre) names << c.name;
    Query q(db, tr);
    q.prepare(QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
              QStringLiteral(" from firmalar where firma_kodu = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), firmaKodu);
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    if (!q.next()) return std::nullopt;
    return AccountCard::fromQuery(q);
}

shell::RecordOutcome failureOutcome(const DbError& error)
{
    shell::RecordOutcome o = shell::RecordOutcome::refused(error.isLockConflict() ? cardtext::kBusy : error.message());
    // The flag lets a caller tell a lock conflict from other failures without comparing message
    // texts.
    o.busy = error.isLockConflict();
    return o;
}

}  // namespace nor::accounts
