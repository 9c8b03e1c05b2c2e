#include "accountcardtools.h"

#include <QHash>
#include <QUrlQuery>

namespace nor::accounts {
namespace {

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

std::optional<PhoneProvince> AccountCardTools::provinceOfPhone(const QString& phone, const QString& defaultProvince)
{
    if (phone.size() <= 10) return std::nullopt;
    const QString digits = phone.mid(1, 3);
    bool ok = false;
    const int code = digits.toInt(&ok);
    if (!ok) return std::nullopt;
    const auto it = areaCodes().constFind(code);
    if (it == areaCodes().constEnd()) return PhoneProvince{defaultProvince, std::nullopt};
    return PhoneProvince{*it, digits};
}

QString AccountCardTools::upperTurkish(const QString& text)
{
    QString out = text;
    out.replace(QChar(u'i'), QChar(u'İ')).replace(QChar(u'ı'), QChar(u'I'));
    return out.toUpper();
}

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
    url.setQuery(query);
    return url;
}

}  // namespace nor::accounts
