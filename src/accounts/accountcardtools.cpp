/*
 * Stateless helpers for the account card: fixed tables of area codes and column lists, builders
 * for contact text and a map address, and two operations on the database. codeHint only reads
 * `firmalar`, while addToCallList writes one call-list entry in a unit of work of its own.
 * contactText and addToCallList get card values through a callback from column name to text, so
 * they do not depend on where the card is held. The tables are built on first use and handed out
 * by reference.
 */
#include "accountcardtools.h"

#include "calllist.h"
#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QHash>
#include <QUrlQuery>

#include <array>
#include <tuple>

namespace nor::accounts {
namespace {

// Keyed by the three digits without a leading 0. A province may have several codes, as İSTANBUL
// has 212 and 216, so the table cannot be turned round to give one code per province.
const QHash<int, QString>& areaCodes()
{
    static const QHash<int, QString> codes{
        {212, "İSTANBUL"},  {216, "İSTANBUL"},      {222, "ESKİŞEHİR"},     {224, "BURSA"},      {226, "YALOVA"},
        {228, "BİLECİK"},   {232, "İZMİR"},         {236, "MANİSA"},        {242, "ANTALYA"},    {246, "ISPARTA"},
        {248, "BURDUR"},    {256, "AYDIN"},         {258, "DENİZLİ"},       {262, "KOCAELİ"},    {264, "SAKARYA"},
        {266, "BALIKESİR"}, {272, "AFYON"},         {274, "KÜTAHYA"},       {276, "UŞAK"},       {282, "TEKİRDAĞ"},
        {284, "EDİRNE"},    {286, "ÇANAKKALE"},     {288, "KIRKLARELİ"},    {312, "ANKARA"},     {318, "KIRIKKALE"},
        {322, "ADANA"},     {324, "İÇEL (MERSİN)"}, {326, "HATAY"},         {328, "OSMANİYE"},   {332, "KONYA"},
        {338, "KARAMAN"},   {342, "GAZİANTEP"},     {344, "KAHRAMANMARAŞ"}, {346, "SİVAS"},      {348, "KİLİS"},
        {352, "KAYSERİ"},   {354, "YOZGAT"},        {356, "TOKAT"},         {358, "AMASYA"},     {362, "SAMSUN"},
        {364, "ÇORUM"},     {366, "KASTAMONU"},     {368, "SİNOP"},         {370, "KARABÜK"},    {372, "ZONGULDAK"},
        {374, "BOLU"},      {376, "ÇANKIRI"},       {378, "BARTIN"},        {380, "DÜZCE"},      {382, "AKSARAY"},
        {384, "NEVŞEHİR"},  {386, "KIRŞEHİR"},      {388, "NİĞDE"},         {412, "DİYARBAKIR"}, {414, "ŞANLIURFA"},
        {416, "ADIYAMAN"},  {422, "MALATYA"},       {424, "ELAZIĞ"},        {426, "BİNGÖL"},     {428, "TUNCELİ"},
        {432, "VAN"},       {434, "BİTLİS"},        {436, "MUŞ"},           {438, "HAKKARİ"},    {442, "ERZURUM"},
        {446, "ERZİNCAN"},  {452, "ORDU"},          {454, "GİRESUN"},       {456, "GÜMÜŞHANE"},  {458, "BAYBURT"},
        {462, "TRABZON"},   {464, "RİZE"},          {466, "ARTVİN"},        {472, "AĞRI"},       {474, "KARS"},
        {476, "IĞDIR"},     {478, "ARDAHAN"},       {482, "MARDİN"},        {484, "SİİRT"},      {486, "ŞIRNAK"},
        {488, "BATMAN"},
    };
    return codes;
}

}  // namespace

// The three flags are set by position and are all bool, so reordering the members of PickListField
// would change the meaning of each row without a compile error. Names are matched by exact
// spelling in a plain QString comparison, which matters for "Carikod".
const QList<PickListField>& AccountCardTools::pickListFields()
{
    static const QList<PickListField> fields{
        {"MUSTERITIPI", false, false, false},
        {"IL", true, false, false},
        {"ILCE", false, true, false},
        {"ULKE", false, false, false},
        {"V_DAIRESI", true, true, false},
        {"TEL_ALAN_KODU", false, true, false},
        {"OZELKOD1", false, false, false},
        {"OZELKOD2", false, false, false},
        {"OZELKOD3", false, false, false},
        {"MUHASEBEKODU", false, false, false},
        {"ALIMMUHASEBEKODU", false, false, false},
        {"BANKA", false, false, false},
        {"HESAPPARABIRIMI", false, false, false},
        {"KDVORANI", false, false, false},
        {"CHESAPTURU", false, false, false},
        {"FKAPALIACIK", false, false, false},
        {"VADEGUNSAYISI", false, false, false},
        {"OTOSTOKKODU", false, false, false},
        {"KAYITTURU", false, false, false},
        {"FIRMA_ADI2", false, false, false},
        {"Carikod", true, false, true},  // so spelled, the picker lists the codes newest first
        {"FIRMA_ADI", false, false, false},
        {"SEKTOR", true, false, false},
        {"ILGILI", false, false, false},
    };
    return fields;
}

// Each row is a caption followed by its column. Both are strings, so swapping them would still
// compile. The seven columns also appear in pickListFields().
const QList<ItemListFile>& AccountCardTools::itemListFiles()
{
    static const QList<ItemListFile> files{
        {"Kayıt Türü", "KAYITTURU"},     {"İlgili", "ILGILI"},       {"Vergi Daireleri", "V_DAIRESI"},
        {"Özel Kod 1", "OZELKOD1"},      {"Özel Kod 2", "OZELKOD2"}, {"Özel Kod 3", "OZELKOD3"},
        {"Müşteri Tipi", "MUSTERITIPI"},
    };
    return files;
}

// Finds the typed text anywhere in a code and returns the last match in text order. With codes
// 0012, 0120 and 0312, typing "12" matches all three and gives 0312. No match and empty input both
// give an empty string, the latter without a query.
QString AccountCardTools::codeHint(Database& db, Transaction& tr, const QString& company, const QString& typed)
{
    if (typed.isEmpty()) return {};
    // The typed text is a value, never a pattern: a '%' in it is only a '%'.
    Query q(db, tr);
    q.prepare(
        QStringLiteral("select first 1 carikod from firmalar where position(:t in carikod) > 0 and sirketkodu = :s "
                       "order by 1 desc"));
    q.bind(QStringLiteral("t"), typed);
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    return q.next() ? q.value(0).toString() : QString();
}

// Skips the first character and reads the next three as the area code: "02121234567" gives 212 and
// İSTANBUL. The length test needs that leading character, so the ten digits "2121234567" give
// nullopt, and so does "0(212)1234567", where "(21" is no number.
std::optional<PhoneProvince> AccountCardTools::provinceOfPhone(const QString& phone, const QString& defaultProvince)
{
    if (phone.size() <= 10) return std::nullopt;
    const QString digits = phone.mid(1, 3);
    bool ok = false;
    const int code = digits.toInt(&ok);
    if (!ok) return std::nullopt;
    const auto it = areaCodes().constFind(code);
    // A readable but unlisted code, such as 555 from "05551234567", yields the default province
    // without an area code. This differs from nullopt, which means no code could be read.
    if (it == areaCodes().constEnd()) return PhoneProvince{defaultProvince, std::nullopt};
    return PhoneProvince{*it, digits};
}

// Both letters are replaced before toUpper, which would turn "i" into "I" and lose the dot. So
// "izmir" becomes "İZMİR" and "ığdır" becomes "IĞDIR".
QString AccountCardTools::upperTurkish(const QString& text)
{
    QString out = text;
    out.replace(QChar(u'i'), QChar(u'İ')).replace(QChar(u'ı'), QChar(u'I'));
    return out.toUpper();
}

// Labels are written even when their value is empty, so a card without a phone still shows " Tel:
// " with nothing after it. The long form only appends, so its beginning equals the short form.
QString AccountCardTools::contactText(const std::function<QString(const QString&)>& field, bool longForm)
{
    const auto f = [&](const char* column) { return field(QString::fromLatin1(column)); };
    QString text = QStringLiteral("Firma: ") + f("FIRMA_ADI") + QStringLiteral(" Yetkili: ") + f("YETKILI1") +
                   QStringLiteral(" Tel: ") + f("TEL1") + QStringLiteral(" Cep: ") + f("CEP_TEL");
    if (longForm)
        text += QStringLiteral(" Adres: ") + f("ADRES") + QLatin1Char(' ') + f("ILCE") + QLatin1Char(' ') + f("IL") +
                QStringLiteral(" Email: ") + f("E_MAIL") + QStringLiteral(" Fax: ") + f("FAX_TEL");
    return text;
}

QUrl AccountCardTools::mapAddress(const QString& il, const QString& ilce, const QString& adres)
{
    QUrl url(QStringLiteral("http://maps.google.com/maps"));
    QUrlQuery query;
    // The first pair spells out its type so that the element type of the list can be deduced; the
    // bare braces after it convert to that type.
    for (const auto& [key, value] : {std::pair<QString, QString>{"f", "q"},
                                     {"source", "s_q"},
                                     {"hl", "tr"},
                                     {"geocode", ""},
                                     {"q", il + QLatin1Char(' ') + ilce + QLatin1Char(' ') + adres},
                                     {"sll", ""},
                                     {"sspn", ""},
                                     {"ie", ""},
                                     {"ll", ""},
                                     {"spn", ""},
                                     {"z", "16"},
                                     {"iwloc", "addr"},
                                     {"om", "1"}})
        query.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    // Values were percent-encoded before they were added because QUrlQuery takes "%XX" in a value
    // as already encoded. A "%", "+" or "&" in the address thus travels as %25, %2B or %26 and
    // stays part of the search text.
    url.setQuery(query);
    return url;
}

// Builds the entry in layers: four fixed values, then the table of card texts, then the panel's
// values over both. Later layers replace earlier ones, so their order decides the result. Returns
// the key that addEntry gives the entry, after the commit.
qint64 AccountCardTools::addToCallList(Database& db, Transaction& tr, const QString& company, const QDate& today,
                                       const std::function<QString(const QString&)>& field,
                                       const std::optional<CallListPanel>& panel)
{
    // Call-list column, its width, and the card column or fixed text it takes.
    const std::array<std::tuple<const char*, int, QString>, 20> texts{{
        {"SIRKETKODU", 20, company},
        {"MESLEGI", 25, field(QStringLiteral("FIRMA_ADI2"))},
        {"ADISOYADI", 40, field(QStringLiteral("YETKILI1"))},
        {"FIRMAADI", 60, field(QStringLiteral("FIRMA_ADI"))},
        {"ISADRES", 70, field(QStringLiteral("ADRES"))},
        {"ISTEL1", 15, field(QStringLiteral("TEL1"))},
        {"ISTEL2", 15, field(QStringLiteral("TEL2"))},
        {"CEPTEL1", 15, field(QStringLiteral("CEP_TEL"))},
        {"ISEMAIL", 40, field(QStringLiteral("E_MAIL"))},
        {"OZELMAIL", 40, field(QStringLiteral("YETKILIEMAILI"))},
        {"ISIL", 20, field(QStringLiteral("IL"))},
        {"ISILCE", 20, field(QStringLiteral("ILCE"))},
        {"ISULKE", 20, field(QStringLiteral("ULKE"))},
        {"VDAIRESI", 20, field(QStringLiteral("V_DAIRESI"))},
        {"VNO", 20, field(QStringLiteral("V_NO"))},
        {"TCKIMLIKNO", 20, field(QStringLiteral("TCKIMLIKNO"))},
        {"CEPTEL2", 15, field(QStringLiteral("YETKILICEPNO"))},
        {"OZELKOD1", 25, field(QStringLiteral("OZELKOD1"))},
        {"ARAMAGRUBU1", 25, field(QStringLiteral("SEKTOR"))},
        {"SONUC", 20, QStringLiteral("GÖRÜŞÜLMEDİ")},
    }};
    UnitOfWork unit(tr);
    QStringList columns{QStringLiteral("LISTETURU"), QStringLiteral("DURUMU"), QStringLiteral("KAYITTARIHI"),
                        QStringLiteral("ARAMATARIHI")};
    QVariantHash values{{QStringLiteral("LISTETURU"), QStringLiteral("1.LİSTE")},
                        {QStringLiteral("DURUMU"), QStringLiteral("CARIDEN")},
                        {QStringLiteral("KAYITTARIHI"), today},
                        {QStringLiteral("ARAMATARIHI"), today}};
    for (const auto& [column, width, text] : texts) {
        const QString name = QString::fromLatin1(column);
        columns << name;
        // Over-long text is cut without a message, unlike on the card itself: a 70-character
        // FIRMA_ADI arrives as its first 60. Empty text becomes null, but a text of spaces is kept
        // here, as only the panel's values are trimmed.
        values.insert(name, text.isEmpty() ? QVariant() : QVariant(text.left(width)));
    }
    // Without a panel the entry keeps "1.LİSTE", "CARIDEN" and the card's own texts.
    if (panel) {
        const auto put = [&values, &columns](const QString& name, const QString& text, int width) {
            // A column already listed is not added again, so the statement does not name it twice;
            // the insert below then replaces its value in the hash.
            if (!columns.contains(name)) columns << name;
            const QString t = text.trimmed();
            values.insert(name, t.isEmpty() ? QVariant() : QVariant(t.left(width)));
        };
        // A blank panel field also replaces the earlier value: if the list type is left empty, the
        // column becomes null and does not fall back to "1.LİSTE". ARAMAGRUBU1 likewise loses the
        // card's SEKTOR.
        put(QStringLiteral("LISTETURU"), panel->listeTuru, 40);
        put(QStringLiteral("ARAMANEDENI"), panel->aramaNedeni, 150);
        put(QStringLiteral("ARAYANADI"), panel->arayanAdi, 25);
        put(QStringLiteral("MUSTERITIPI"), panel->musteriTipi, 15);
        put(QStringLiteral("ARAMAGRUBU1"), panel->aramaGrubu, 25);
        put(QStringLiteral("ACIKLAMA"), panel->aciklama, 150);
        // These three calls pass no text in order to clear what the earlier layers set, so the
        // entry gets null for them. The widths have no effect here.
        put(QStringLiteral("DURUMU"), {}, 10);
        put(QStringLiteral("OZELMAIL"), {}, 40);
        put(QStringLiteral("OZELKOD1"), {}, 25);
    }
    const qint64 key = messaging::CallList::addEntry(db, tr, columns, values);
    // If addEntry throws, this line is not reached and the entry stays uncommitted.
    unit.commit();
    return key;
}

}  // namespace nor::accounts
